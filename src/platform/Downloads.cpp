/*
 * Serves downloads from bytes set for a link, from bundled files and over HTTPS, through one table
 * of running entries. Get settles the source and any refusal at once but only records them; Poll
 * delivers the result later. Local bytes are released at rate_ per second of the time given to
 * Poll, while an HTTP entry waits until the client's answer marks it.
 */
#include "platform/Downloads.h"

#include <algorithm>
#include <cctype>

#include "engine/FileSystem.h"
#include "engine/HttpClient.h"
#include "engine/Resources.h"

namespace platform {

namespace {
constexpr std::string_view BundledPrefix = "bundled:";
Downloads* installed = nullptr;
}  // namespace

bool Downloads::IsBundledLink(const std::string& link) {
    if (link.rfind(BundledPrefix, 0) != 0) return false;
    const std::string path = link.substr(BundledPrefix.size());
    // A leading slash would make the path absolute, and joining it would then discard the resource
    // root; ".." would climb out of it. "bundled:logos/a.png" passes, "bundled:/logos/a.png" does
    // not.
    if (path.empty() || path.size() > 200 || path.front() == '/' || path.find("..") != std::string::npos) return false;
    return std::all_of(path.begin(), path.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) || c == '_' || c == '-' || c == '.' || c == '/';
    });
}

bool Downloads::IsAllowedLink(const std::string& link) {
    return IsBundledLink(link) || (link.rfind("https://", 0) == 0 && link.size() > 8);
}

Downloads& Downloads::Instance() {
    static LocalDownloads local;
    return installed ? *installed : local;
}

void Downloads::SetInstance(Downloads* service) { installed = service; }

Downloads::Id LocalDownloads::Get(const std::string& link, std::size_t maxBytes, Progress onProgress, Done onDone) {
    const Id id = next_++;
    ++counts_[link];
    Running run;
    run.link = link;
    run.onProgress = std::move(onProgress);
    run.onDone = std::move(onDone);
    // The order decides: a link set to fail does so even if bytes are served for it, and served
    // bytes win over a bundled file or a web request.
    if (failing_.count(link)) {
        run.error = "download failed";
    } else if (auto served = served_.find(link); served != served_.end()) {
        run.bytes = served->second;
    } else if (IsBundledLink(link)) {
        auto bytes = engine::FileSystem::ReadBytes(engine::Resources::Root() / link.substr(BundledPrefix.size()));
        if (bytes) run.bytes = std::move(*bytes);
        else run.error = "no such file: " + link;
    } else if (IsAllowedLink(link)) {
        run.overHttp = true;
        engine::HttpRequestOptions options;
        options.maxBytes = maxBytes;
        // Looks the entry up by id because run is moved into the table afterwards and may be
        // cancelled meanwhile. An expected size of 0 gives no progress, as there is nothing to
        // divide by.
        options.onProgress = [this, id](std::size_t received, std::size_t expected) {
            auto it = running_.find(id);
            if (it != running_.end() && it->second.onProgress && expected > 0)
                it->second.onProgress(std::min(1.0f, static_cast<float>(received) / static_cast<float>(expected)));
        };
        run.http = engine::HttpClient::Instance().GetBytes(link, [this, id](const engine::HttpResponse& response) {
            auto it = running_.find(id);
            if (it == running_.end()) return;
            it->second.answered = true;
            if (!response.Ok()) it->second.error = response.error.empty() ? "download failed" : response.error;
            else if (response.status < 200 || response.status > 299) it->second.error = "HTTP " + std::to_string(response.status);
            else it->second.bytes = response.body;
        }, options);
    } else {
        run.error = "refused link";
    }
    // HTTP gets its limit through the options; local bytes are checked here, and exactly maxBytes
    // still passes.
    if (run.error.empty() && !run.overHttp && run.bytes.size() > maxBytes) {
        run.bytes.clear();
        run.error = "too large: " + link;
    }
    running_.emplace(id, std::move(run));
    return id;
}

void LocalDownloads::Cancel(Id id) {
    auto it = running_.find(id);
    if (it == running_.end()) return;
    // Zero means there is no HTTP request to stop. Erasing the entry drops its handlers, so a
    // cancelled download reports nothing more.
    if (it->second.http) engine::HttpClient::Instance().Cancel(it->second.http);
    running_.erase(it);
}

void LocalDownloads::Poll(double deltaSeconds) {
    std::vector<Id> finished;
    for (auto& [id, run] : running_) {
        if (run.overHttp) {
            if (run.answered) finished.push_back(id);
            continue;
        }
        if (!run.error.empty()) {
            finished.push_back(id);
            continue;
        }
        // At 1048576 bytes per second a poll of 0.016 s releases about 16777 bytes, so a file of
        // 100000 bytes finishes on the sixth poll. Negative time counts as zero, and an empty body
        // finishes on its first poll, before any division by total.
        run.sent += std::max(0.0, deltaSeconds) * rate_;
        const double total = static_cast<double>(run.bytes.size());
        if (run.sent >= total) finished.push_back(id);
        else if (run.onProgress) run.onProgress(static_cast<float>(run.sent / total));
    }
    for (Id id : finished) {
        auto it = running_.find(id);
        if (it == running_.end()) continue;  // a handler cancelled it
        // Taken out of the table before the call, so the handler may start or cancel downloads
        // without touching the entry in use.
        Running run = std::move(it->second);
        running_.erase(it);
        Result result;
        result.error = run.error;
        if (result.error.empty()) result.bytes = std::move(run.bytes);
        if (run.onDone) run.onDone(result);
    }
}

// Running downloads end without a call to their handlers. next_ is kept, so an old id cannot match
// a newer download.
void LocalDownloads::Reset() {
    for (auto& [id, run] : running_)
        if (run.http) engine::HttpClient::Instance().Cancel(run.http);
    running_.clear();
    failing_.clear();
    served_.clear();
    counts_.clear();
    rate_ = BundledBytesPerSecond;
}

int LocalDownloads::GetCount(const std::string& link) const {
    auto it = counts_.find(link);
    return it == counts_.end() ? 0 : it->second;
}

}  // namespace platform
