/*
 * Runs HTTP GET requests on curl's multi interface and hands the results to callbacks. GetText and
 * GetImage wrap GetBytes, which checks the link, sets up an easy handle and stores the request in
 * a map; nothing is transferred until Poll runs. Poll drives curl, whose callbacks fill the
 * response, then sorts out finished, failed and timed-out requests and runs their handlers last.
 * With the frame pump on, SchedulePump posts a Poll to the main thread queue while requests are
 * pending; otherwise the caller has to poll. The map and curl handles have no lock, so calls
 * belong on one thread.
 */
#include "engine/HttpClient.h"

#include "engine/Device.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Png.h"
#include "engine/Time.h"

namespace engine {

namespace {

std::string ToLower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return std::string(text.substr(begin, end - begin));
}

// curl's global setup has to precede its other calls and is needed once per process, however many
// clients are made.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// OnHeader stores names in lower case, so the lookup ignores case. A missing header and an empty
// one both give an empty string.
std::string HttpResponse::Header(std::string_view name) const {
    auto it = headers.find(ToLower(name));
    return it == headers.end() ? std::string() : it->second;
}

struct HttpClient::Impl {
    // One request from GetBytes until Finish or Cancel. curl holds raw pointers to it, so it lives
    // behind a unique_ptr and keeps its address while the map changes.
    struct Request {
        RequestId id = 0;
        CURL* easy = nullptr;
        curl_slist* headerList = nullptr;
        HttpRequestOptions options;
        ResponseHandler onDone;
        HttpResponse response;
        double elapsed = 0.0;
        std::size_t expected = 0;
        // Starts at a value no body size reaches, so the first progress report goes out even at 0
        // bytes.
        std::size_t reportedReceived = static_cast<std::size_t>(-1);
        bool tooLarge = false;
        bool refused = false;  // never started; finishes on the next Poll
    };

    CURLM* multi = nullptr;
    std::map<RequestId, std::unique_ptr<Request>> requests;
    RequestId nextId = 1;
    bool allowLoopbackHttp = false;
    bool framePump = false;
    bool pumpScheduled = false;
    std::uint64_t pumpFrame = 0;
    // Queued pumps hold a weak reference to this token; once the client is gone it has expired and
    // they return before touching the client.
    std::shared_ptr<char> alive = std::make_shared<char>(0);

    // curl calls this for each piece of the body. With a cap of 1000 bytes and 900 received, a
    // piece of 200 is refused, while one of 100 still fits. Returning fewer bytes than given makes
    // curl fail the transfer, and tooLarge lets Poll name the real cause.
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto* request = static_cast<Request*>(user);
        const std::size_t bytes = size * count;
        if (request->response.body.size() + bytes > request->options.maxBytes) {
            request->tooLarge = true;
            return 0;  // aborts the transfer
        }
        request->response.body.insert(request->response.body.end(), data, data + bytes);
        return bytes;
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto* request = static_cast<Request*>(user);
        const std::size_t bytes = size * count;
        std::string_view line(data, bytes);
        if (line.rfind("HTTP/", 0) == 0) {
            request->response.headers.clear();  // a new answer after a redirect
            return bytes;
        }
        // Splits at the first colon, so a value such as a link keeps its own colons. The blank
        // closing line has none and is skipped; a repeated name keeps the last value.
        const auto colon = line.find(':');
        if (colon != std::string_view::npos) {
            request->response.headers[ToLower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
        }
        return bytes;
    }

    static int OnProgress(void* user, curl_off_t dltotal, curl_off_t, curl_off_t, curl_off_t) {
        auto* request = static_cast<Request*>(user);
        if (dltotal > 0) {
            request->expected = static_cast<std::size_t>(dltotal);
            if (request->expected > request->options.maxBytes) {
                request->tooLarge = true;
                return 1;  // announced size is already over the cap
            }
        }
        return 0;
    }

    // The easy handle leaves the multi handle before it is cleaned up, and the header list is
    // freed last because curl only keeps a pointer to it. Moving the handler out lets it run after
    // the request is erased.
    void Finish(Request& request, std::vector<std::pair<ResponseHandler, HttpResponse>>& done) {
        if (request.easy) {
            curl_multi_remove_handle(multi, request.easy);
            curl_easy_cleanup(request.easy);
            request.easy = nullptr;
        }
        if (request.headerList) {
            curl_slist_free_all(request.headerList);
            request.headerList = nullptr;
        }
        done.emplace_back(std::move(request.onDone), std::move(request.response));
    }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    GlobalInit();
    impl_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    CancelAll();
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

HttpClient& HttpClient::Instance() {
    static HttpClient* client = [] {
        auto* shared = new HttpClient();  // never destroyed: queued pumps may outlive static destruction
        shared->SetFramePump(true);
        return shared;
    }();
    return *client;
}

// Schedules at once, so requests already waiting are picked up. After switching off, a pump
// already in the queue still polls once and posts no successor.
void HttpClient::SetFramePump(bool enabled) {
    impl_->framePump = enabled;
    SchedulePump();
}

void HttpClient::SchedulePump() {
    if (!impl_->framePump || impl_->requests.empty()) return;
    // A pump posted more than a couple of frames ago (or before the clock was reset) was dropped
    // with the queue: post again.
    const std::uint64_t frame = Time::FrameCount();
    // A pump posted at frame 100 is taken as pending through frame 102; at 103, or at frame 5
    // after a clock reset, a new one is posted.
    if (impl_->pumpScheduled && frame >= impl_->pumpFrame && frame <= impl_->pumpFrame + 2) return;
    impl_->pumpScheduled = true;
    impl_->pumpFrame = Time::FrameCount();
    std::weak_ptr<char> alive = impl_->alive;
    MainThreadQueue::Post([this, alive] {
        if (alive.expired()) return;
        // Cleared before Poll, so a handler that starts a request can schedule the next pump
        // itself; the call after Poll then finds it pending.
        impl_->pumpScheduled = false;
        Poll(Time::UnscaledDeltaTime());
        SchedulePump();
    });
}

void HttpClient::AllowLoopbackHttp(bool allow) { impl_->allowLoopbackHttp = allow; }

bool HttpClient::IsAllowedUrl(std::string_view url, std::string* reason) const {
    auto refuse = [&](const char* why) {
        if (reason) *reason = why;
        return false;
    };
    for (char c : url) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return refuse("link contains spaces or control characters");
    }
    // The link is read by curl's own parser, the one the request will use, so the host compared here
    // is the host connected to: "http://127.0.0.1:x@127.0.0.2/" names 127.0.0.2, not the loopback.
    CURLU* parsed = curl_url();
    if (!parsed) return refuse("link cannot be read");
    const std::string text(url);
    std::string scheme, host;
    if (curl_url_set(parsed, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
        char* part = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &part, 0) == CURLUE_OK && part) scheme = ToLower(part);
        curl_free(part);
        part = nullptr;
        if (curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK && part) host = ToLower(part);
        curl_free(part);
    }
    curl_url_cleanup(parsed);
    if (scheme == "https") {
        if (host.empty()) return refuse("link has no host");
        return true;
    }
    if (scheme == "http" && host == "127.0.0.1" && impl_->allowLoopbackHttp) return true;
    if (scheme.empty() && ToLower(url).rfind("https://", 0) == 0) return refuse("link has no host");
    return refuse("only https links are allowed");
}

// A refused request is stored as well, so its handler runs from a later Poll and not inside this
// call. The id 0 returned for it names no entry in the map, as ids start at 1.
HttpClient::RequestId HttpClient::GetBytes(const std::string& url, ResponseHandler onDone, HttpRequestOptions options) {
    auto request = std::make_unique<Impl::Request>();
    request->id = impl_->nextId++;
    request->options = std::move(options);
    request->onDone = std::move(onDone);
    request->response.url = url;

    std::string reason;
    if (!IsAllowedUrl(url, &reason)) {
        request->refused = true;
        request->response.error = reason;
        Log::Warning("HTTP request refused (" + reason + ")");
        impl_->requests.emplace(request->id, std::move(request));
        SchedulePump();
        return 0;
    }

    CURL* easy = curl_easy_init();
    if (!easy || !impl_->multi) {
        request->refused = true;
        request->response.error = "network is not available";
        if (easy) curl_easy_cleanup(easy);
        impl_->requests.emplace(request->id, std::move(request));
        return 0;
    }
    request->easy = easy;
    Impl::Request* raw = request.get();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, impl_->allowLoopbackHttp ? "https,http" : "https");
    // Redirects stay on https even when loopback http is allowed for the first link.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // Built once and kept. A space would split the product name, so "My App" at version 1.2
    // becomes MyApp/1.2.
    static const std::string agent = [] {
        std::string name;
        for (char c : Device::ApplicationName())
            if (c != ' ') name += c;
        return name + "/" + Device::ApplicationVersion();
    }();
    curl_easy_setopt(easy, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(raw->options.maxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, raw);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, raw);
    // curl calls the progress function only with NOPROGRESS off.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Impl::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, raw);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, raw);
    for (const auto& [name, value] : raw->options.headers) {
        const std::string line = name + ": " + value;
        if (line.find_first_of("\r\n") != std::string::npos) continue;  // no header injection
        // The append copies the line, but the list itself has to outlive the transfer, so the
        // request owns it.
        raw->headerList = curl_slist_append(raw->headerList, line.c_str());
    }
    if (raw->headerList) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, raw->headerList);

    // Only registers the transfer; curl_multi_perform in Poll starts it.
    curl_multi_add_handle(impl_->multi, easy);
    const RequestId id = raw->id;
    impl_->requests.emplace(id, std::move(request));
    SchedulePump();
    return id;
}

HttpClient::RequestId HttpClient::GetText(const std::string& url, TextHandler onDone, HttpRequestOptions options) {
    return GetBytes(
        url,
        [onDone = std::move(onDone)](const HttpResponse& response) {
            if (onDone) onDone(response, response.Text());
        },
        std::move(options));
}

// The image pointer is null on failure and otherwise points to a local that is gone once the
// handler returns, so the handler must copy what it keeps.
HttpClient::RequestId HttpClient::GetImage(const std::string& url, ImageHandler onDone, HttpRequestOptions options) {
    return GetBytes(
        url,
        [onDone = std::move(onDone)](const HttpResponse& response) {
            if (!onDone) return;
            if (!response.Ok()) {
                onDone(response, nullptr);
                return;
            }
            HttpImage image;
            if (!DecodeImage(response.body, image)) {
                HttpResponse failed = response;
                failed.error = "not a PNG or JPEG picture";
                onDone(failed, nullptr);
                return;
            }
            onDone(response, &image);
        },
        std::move(options));
}

// Drops a request without calling its handler; unknown ids, 0 included, are ignored. A handler
// that Poll has already collected still runs.
void HttpClient::Cancel(RequestId id) {
    auto it = impl_->requests.find(id);
    if (it == impl_->requests.end()) return;
    auto& request = *it->second;
    if (request.easy) {
        curl_multi_remove_handle(impl_->multi, request.easy);
        curl_easy_cleanup(request.easy);
    }
    if (request.headerList) curl_slist_free_all(request.headerList);
    impl_->requests.erase(it);
}

void HttpClient::CancelAll() {
    // Cancel erases from the map, which would invalidate the loop's iterator, so the ids are
    // copied first.
    std::vector<RequestId> ids;
    for (const auto& entry : impl_->requests) ids.push_back(entry.first);
    for (RequestId id : ids) Cancel(id);
}

std::size_t HttpClient::PendingCount() const { return impl_->requests.size(); }

void HttpClient::Poll(double deltaSeconds, int waitMilliseconds) {
    if (impl_->requests.empty()) return;
    if (waitMilliseconds > 0 && impl_->multi) curl_multi_poll(impl_->multi, nullptr, 0, waitMilliseconds, nullptr);
    int running = 0;
    if (impl_->multi) curl_multi_perform(impl_->multi, &running);

    std::vector<std::pair<ResponseHandler, HttpResponse>> done;
    // Transfers curl has finished.
    int queued = 0;
    // Finished handles stay attached until Finish, because removing one would invalidate the
    // message being read.
    while (CURLMsg* message = impl_->multi ? curl_multi_info_read(impl_->multi, &queued) : nullptr) {
        if (message->msg != CURLMSG_DONE) continue;
        Impl::Request* request = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        if (!request) continue;
        curl_easy_getinfo(request->easy, CURLINFO_RESPONSE_CODE, &request->response.status);
        const CURLcode code = message->data.result;
        // Checked before the general failure, since a callback that stops the transfer shows up in
        // curl as a write or abort error.
        if (request->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            request->response.error = "response is larger than " + std::to_string(request->options.maxBytes) + " bytes";
            request->response.body.clear();
        } else if (code != CURLE_OK) {
            request->response.error = curl_easy_strerror(code);
        } else if (request->response.status < 200 || request->response.status >= 300) {
            request->response.error = "HTTP status " + std::to_string(request->response.status);
        }
        request->elapsed = -1.0;  // marks it finished
    }

    // Progress, time-outs and refused links.
    std::vector<RequestId> finished;
    std::vector<std::function<void()>> progress;
    for (auto& [id, request] : impl_->requests) {
        if (request->elapsed < 0.0 || request->refused) {
            finished.push_back(id);
            continue;
        }
        // Time-outs add up the caller's deltaSeconds, so they stand still between calls; a
        // negative step counts as 0.
        request->elapsed += std::max(0.0, deltaSeconds);
        if (request->elapsed >= request->options.timeoutSeconds) {
            request->response.error = "timed out after " + std::to_string(static_cast<int>(request->options.timeoutSeconds)) + " s";
            request->response.body.clear();
            finished.push_back(id);
            continue;
        }
        const std::size_t received = request->response.body.size();
        if (request->options.onProgress && received != request->reportedReceived) {
            request->reportedReceived = received;
            // Queued as a copy with its numbers, because running it here could start or cancel
            // requests and break the walk over the map.
            progress.push_back([callback = request->options.onProgress, received, expected = request->expected] {
                callback(received, expected);
            });
        }
    }
    for (RequestId id : finished) {
        auto it = impl_->requests.find(id);
        impl_->Finish(*it->second, done);
        // Finish has just appended this request's entry, so done.back() is its response. A last
        // report with both numbers equal marks completion even when the total was never known.
        if (it->second->options.onProgress && !it->second->refused && done.back().second.Ok()) {
            const std::size_t size = done.back().second.body.size();
            progress.push_back([callback = it->second->options.onProgress, size] { callback(size, size); });
        }
        impl_->requests.erase(it);
    }
    // Handlers run last: they may start or cancel requests.
    for (auto& report : progress) report();
    for (auto& [handler, response] : done) {
        if (handler) handler(response);
    }
}

// Leaves out untouched unless decoding gives a non-empty picture.
bool HttpClient::DecodeImage(const std::vector<std::uint8_t>& bytes, HttpImage& out) {
    if (bytes.empty()) return false;
    auto decoded = Png::Decode(bytes);
    if (!decoded || decoded->Empty()) return false;
    out = std::move(*decoded);
    return true;
}

}  // namespace engine
