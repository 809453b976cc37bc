#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Texture.h"

namespace engine {

// A decoded picture from the network: RGBA rows from the top (Texture::FromBitmap takes it).
using HttpImage = Bitmap;

// The outcome of one GET. `status` is the HTTP status (0 when no answer came); `error` is empty
// only for a 2xx answer that was received whole.
struct HttpResponse {
    std::string url;
    long status = 0;
    std::map<std::string, std::string> headers;  // names in lower case; a repeated header keeps its last value
    std::vector<std::uint8_t> body;
    std::string error;

    bool Ok() const { return error.empty(); }
    std::string Text() const { return std::string(body.begin(), body.end()); }
    // A header by name, any case; empty when absent.
    std::string Header(std::string_view name) const;
};

struct HttpRequestOptions {
    double timeoutSeconds = 30.0;                     // measured in frame time passed to Poll
    std::size_t maxBytes = 32u * 1024u * 1024u;       // a larger body fails the request
    std::map<std::string, std::string> headers;       // extra request headers
    // Downloaded and expected bytes (expected 0 while unknown); called from Poll on the main thread.
    std::function<void(std::size_t received, std::size_t expected)> onProgress;
};

// GET requests over libcurl's multi interface. Nothing blocks: Poll moves the transfers on and
// delivers results and progress on the calling (main) thread. The shared Instance() polls itself
// once per frame through the main-thread queue while requests run (time-outs then count frame
// time); other clients are polled by their owner. Certificate and host-name checks are always on and only https links are accepted;
// plain http is allowed for 127.0.0.1 alone, and only after AllowLoopbackHttp(true) (tests).
class HttpClient {
public:
    using RequestId = std::uint64_t;
    using ResponseHandler = std::function<void(const HttpResponse&)>;
    using TextHandler = std::function<void(const HttpResponse&, const std::string& text)>;
    using ImageHandler = std::function<void(const HttpResponse&, const HttpImage* image)>;

    HttpClient();
    ~HttpClient();  // cancels what is still running; no handler is called
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The game's shared client.
    static HttpClient& Instance();

    // Each returns a request id, or 0 when the link is refused (the handler is then called on the
    // next Poll with the reason in `error`, so callers have one path for every failure).
    RequestId GetBytes(const std::string& url, ResponseHandler onDone, HttpRequestOptions options = {});
    RequestId GetText(const std::string& url, TextHandler onDone, HttpRequestOptions options = {});
    // PNG or JPEG; `image` is null when the download or the decoding failed (see `error`).
    RequestId GetImage(const std::string& url, ImageHandler onDone, HttpRequestOptions options = {});

    // Drops a request; its handler is never called.
    void Cancel(RequestId id);
    void CancelAll();

    // Moves the transfers on; `deltaSeconds` is the frame's unscaled time and drives the time-outs.
    // `waitMilliseconds` > 0 lets a test or a tool wait for network activity; the frame loop passes 0.
    void Poll(double deltaSeconds, int waitMilliseconds = 0);

    std::size_t PendingCount() const;

    // Whether this client polls itself each frame through the main-thread queue (Instance() does).
    void SetFramePump(bool enabled);

    // Plain http to 127.0.0.1 for tests that run a local server.
    void AllowLoopbackHttp(bool allow);

    // Whether a link may be fetched; `reason` says why not.
    bool IsAllowedUrl(std::string_view url, std::string* reason = nullptr) const;

    // Decodes PNG or JPEG bytes; false when they are not a picture.
    static bool DecodeImage(const std::vector<std::uint8_t>& bytes, HttpImage& out);

private:
    void SchedulePump();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
