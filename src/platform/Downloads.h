#pragma once
// File downloads of the game benchmark (logos, stills, videos). A link is either "bundled:" + a path under
// the game's resources (files that ship with the game, served by the local stand-in at 1 MB/s of frame
// time, as a slow network would) or an https link fetched with the engine's HTTP client; nothing else is
// fetched. Answers and progress arrive on the main thread, from Poll().
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace platform {

class Downloads {
public:
    using Id = std::uint64_t;
    struct Result {
        std::vector<std::uint8_t> bytes;  // the whole body; empty on a failure
        std::string error;                // empty on success
        bool Ok() const { return error.empty(); }
    };
    using Progress = std::function<void(float fraction)>;  // 0..1
    using Done = std::function<void(const Result&)>;

    virtual ~Downloads() = default;
    // Starts a download of at most maxBytes; a larger body, a refused link, a non-2xx answer fail it.
    virtual Id Get(const std::string& link, std::size_t maxBytes, Progress onProgress, Done onDone) = 0;
    virtual void Cancel(Id id) = 0;
    // Moves downloads on by the frame's time.
    virtual void Poll(double deltaSeconds) = 0;

    // "bundled:" + a relative path of letters, digits, '_', '-', '.' and '/' without "..".
    static bool IsBundledLink(const std::string& link);
    static bool IsAllowedLink(const std::string& link);

    static Downloads& Instance();
    static void SetInstance(Downloads* service);  // nullptr restores the local stand-in
};

// The local stand-in: bundled files at `bytesPerSecond`, https through engine::HttpClient::Instance().
// Tests use its switches: fail a link, or serve bytes of their own for one.
class LocalDownloads : public Downloads {
public:
    static constexpr double BundledBytesPerSecond = 1024.0 * 1024.0;

    Id Get(const std::string& link, std::size_t maxBytes, Progress onProgress, Done onDone) override;
    void Cancel(Id id) override;
    void Poll(double deltaSeconds) override;

    void SetRate(double bytesPerSecond) { rate_ = bytesPerSecond; }
    void Fail(const std::string& link) { failing_.insert(link); }
    void Serve(const std::string& link, std::vector<std::uint8_t> bytes) { served_[link] = std::move(bytes); }
    void Reset();
    int GetCount(const std::string& link) const;
    std::size_t Pending() const { return running_.size(); }

private:
    struct Running {
        std::string link;
        std::vector<std::uint8_t> bytes;
        std::string error;
        double sent = 0;
        Progress onProgress;
        Done onDone;
        std::uint64_t http = 0;
        bool overHttp = false;
        bool answered = false;  // the HTTP answer came (its bytes are in `bytes`)
    };
    double rate_ = BundledBytesPerSecond;
    Id next_ = 1;
    std::map<Id, Running> running_;
    std::set<std::string> failing_;
    std::map<std::string, std::vector<std::uint8_t>> served_;
    std::map<std::string, int> counts_;
};

}  // namespace platform
