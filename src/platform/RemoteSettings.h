#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/DelayedAnswers.h"

namespace platform {

// Remote settings: string values set by the developers (such as "app_version"), fetched on request
// and made visible by an activation. Answers arrive from Poll(), once per frame, on the main thread.
class RemoteSettings {
public:
    enum class TaskEnd { Canceled, Faulted, Completed };
    enum class FetchStatus { Success, Failure, Pending };
    enum class FailureReason { None, Throttled, Other };
    struct LastFetch {
        FetchStatus status = FetchStatus::Pending;
        FailureReason reason = FailureReason::None;
        std::string fetchTime;       // when the last fetch succeeded (ISO 8601)
        std::string throttledUntil;  // end of a throttling (ISO 8601)
    };

    virtual ~RemoteSettings() = default;

    virtual void SetDefaults(const std::map<std::string, std::string>& defaults, std::function<void()> done) = 0;
    // Fetches the values; a cache lifetime of 0 always asks the service.
    virtual void Fetch(double cacheSeconds, std::function<void(TaskEnd)> done) = 0;
    virtual LastFetch LastFetchInfo() const = 0;
    // Makes the fetched values the active ones; answers whether anything changed.
    virtual void Activate(std::function<void(bool)> done) = 0;
    // The active value, else the default, else empty.
    virtual std::string GetString(const std::string& key) const = 0;
    virtual void Poll() = 0;

    static RemoteSettings& Instance();
    static void SetInstance(RemoteSettings* service);  // nullptr restores the local stand-in
};

// The local stand-in reads the values from an optional JSON object file ("remote-settings.json" in the
// data folder by default, e.g. {"app_version": "1.4.2"}) at every fetch; without the file a fetch
// succeeds with no values, so the defaults stay.
// Tests use its switches: answer late, fail, or announce a value without a file.
class LocalRemoteSettings : public RemoteSettings {
public:
    explicit LocalRemoteSettings(std::filesystem::path file = {});

    void SetDefaults(const std::map<std::string, std::string>& defaults, std::function<void()> done) override;
    void Fetch(double cacheSeconds, std::function<void(TaskEnd)> done) override;
    LastFetch LastFetchInfo() const override { return last_; }
    void Activate(std::function<void(bool)> done) override;
    std::string GetString(const std::string& key) const override;
    void Poll() override;

    void SetAnswerDelay(int polls) { answers_.SetDelay(polls); }          // answers wait this many polls (default 1)
    void SetFailure(std::optional<FailureReason> reason) { failure_ = reason; }  // fetches fail (Faulted)
    void SetCanceled(bool canceled) { canceled_ = canceled; }         // fetches end canceled
    void Announce(const std::string& key, const std::string& value) { announced_[key] = value; }  // served by every fetch
    int FetchCount() const { return fetches_; }

private:
    void Answer(std::function<void()> answer);
    std::filesystem::path File() const;

    std::filesystem::path file_;
    std::map<std::string, std::string> defaults_, fetched_, active_, announced_;
    bool hasFetched_ = false;
    LastFetch last_;
    int fetches_ = 0;
    bool canceled_ = false;
    std::optional<FailureReason> failure_;
    DelayedAnswers answers_;
};

}  // namespace platform
