#pragma once
// The network date of the daily features: the "Date" header of a public web server (its address is the
// build setting "network_date_url"), one request at a time, answered later on the main thread. With
// $POCKET_FOUNDRY_NETWORK_DATE=device the device's own UTC clock answers instead (offline play). Tests
// install a ScriptedNetworkDate, so no test reaches the network.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/HttpClient.h"

namespace platform {

struct NetworkDateAnswer {
    enum class Kind { Header, NoHeader, Failed };
    Kind kind = Kind::Failed;
    std::string header;  // the "Date" header's text (Kind::Header)
};

// A calendar instant in UTC, to the second.
struct UtcDateTime {
    int year = 1, month = 1, day = 1;  // month 1..12
    int hour = 0, minute = 0, second = 0;
    bool operator==(const UtcDateTime&) const = default;

    // Seconds since 1970-01-01 00:00:00 UTC (negative before).
    std::int64_t ToUnixSeconds() const;
    static UtcDateTime FromUnixSeconds(std::int64_t seconds);
    // The smallest date, 0001-01-01 00:00:00: "no date held".
    static UtcDateTime Min() { return {}; }
    bool IsMin() const { return *this == Min(); }
};

class NetworkDate {
public:
    using Done = std::function<void(const NetworkDateAnswer& answer)>;
    static constexpr double TimeoutSeconds = 10.0;

    virtual ~NetworkDate() = default;
    // Starts a fetch; false (and nothing starts) while one is outstanding.
    virtual bool Fetch(Done done) = 0;
    virtual bool Pending() const = 0;
    // Called by the owner once a frame.
    virtual void Update() {}

    static NetworkDate& Instance();
    // Replaces the source (tests); nullptr restores the one the build and environment choose.
    static void Set(std::unique_ptr<NetworkDate> source);

    // RFC 7231's fixed GMT form only ("Tue, 15 Nov 1994 08:12:31 GMT"), the weekday checked against the date.
    static std::optional<UtcDateTime> ParseHttpDate(std::string_view text);
    static std::string FormatHttpDate(const UtcDateTime& date);
    // "2026-12-27T10:00:00Z" exactly; anything else does not read.
    static std::optional<UtcDateTime> ParseIso8601(std::string_view text);
    static std::string FormatIso8601(const UtcDateTime& date);
};

// HTTPS through the engine's client, 10 s time-out, only "Date" read.
class HttpNetworkDate : public NetworkDate {
public:
    explicit HttpNetworkDate(std::string url, engine::HttpClient* client = nullptr);
    ~HttpNetworkDate() override;
    bool Fetch(Done done) override;
    bool Pending() const override { return pending_; }

private:
    std::string url_;
    engine::HttpClient* client_;
    engine::HttpClient::RequestId request_ = 0;
    bool pending_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The device's UTC clock, answered on the next frame.
class DeviceNetworkDate : public NetworkDate {
public:
    bool Fetch(Done done) override;
    bool Pending() const override { return static_cast<bool>(done_); }
    void Update() override;

private:
    Done done_;
};

// The test double: each fetch takes the next scripted answer (a failure once the script is empty) and
// answers it after its number of frames.
class ScriptedNetworkDate : public NetworkDate {
public:
    void Answer(NetworkDateAnswer answer, int frames = 1);
    void Header(std::string header, int frames = 1) { Answer({NetworkDateAnswer::Kind::Header, std::move(header)}, frames); }
    void NoHeader(int frames = 1) { Answer({NetworkDateAnswer::Kind::NoHeader, {}}, frames); }
    void Failure(int frames = 1) { Answer({NetworkDateAnswer::Kind::Failed, {}}, frames); }

    bool Fetch(Done done) override;
    bool Pending() const override { return static_cast<bool>(done_); }
    void Update() override;
    int Fetches() const { return fetches_; }
    std::size_t ScriptLeft() const { return script_.size(); }

private:
    std::deque<std::pair<NetworkDateAnswer, int>> script_;
    Done done_;
    NetworkDateAnswer current_;
    int framesLeft_ = 0;
    int fetches_ = 0;
};

}  // namespace platform
