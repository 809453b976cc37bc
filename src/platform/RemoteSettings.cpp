/*
 * Keeps settings in stages: a fetch fills fetched_, an activation copies it to active_, and
 * GetString reads active_ before the defaults. Each request queues its work as an answer that Poll
 * delivers, so values do not change at the call itself. Only the fetch count and the Pending
 * status are set at once.
 */
#include "platform/RemoteSettings.h"

#include "engine/FileSystem.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {
RemoteSettings* installed = nullptr;
}

RemoteSettings& RemoteSettings::Instance() {
    static LocalRemoteSettings local;
    return installed ? *installed : local;
}

void RemoteSettings::SetInstance(RemoteSettings* service) { installed = service; }

LocalRemoteSettings::LocalRemoteSettings(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path LocalRemoteSettings::File() const {
    return file_.empty() ? engine::FileSystem::DataFolder() / "remote-settings.json" : file_;
}

void LocalRemoteSettings::Answer(std::function<void()> answer) { answers_.Add(std::move(answer)); }

void LocalRemoteSettings::Poll() { answers_.Poll(); }

void LocalRemoteSettings::SetDefaults(const std::map<std::string, std::string>& defaults, std::function<void()> done) {
    Answer([this, defaults, done = std::move(done)] {
        // Defaults are merged: keys from earlier calls stay unless they are named again.
        for (const auto& [k, v] : defaults) defaults_[k] = v;
        if (done) done();
    });
}

// The cache lifetime is ignored; a fetch that succeeds has looked for the file anew.
void LocalRemoteSettings::Fetch(double, std::function<void(TaskEnd)> done) {
    ++fetches_;
    last_.status = FetchStatus::Pending;
    Answer([this, done = std::move(done)] {
        // The switches are read when the answer runs, so they also affect a fetch already waiting.
        // Cancellation wins over failure, and both leave fetched_ as it was.
        if (canceled_) {
            last_ = {FetchStatus::Failure, FailureReason::Other, last_.fetchTime, ""};
            if (done) done(TaskEnd::Canceled);
            return;
        }
        if (failure_) {
            last_.status = FetchStatus::Failure;
            last_.reason = *failure_;
            last_.throttledUntil = *failure_ == FailureReason::Throttled ? "2026-01-01T01:00:00Z" : "";
            if (done) done(TaskEnd::Faulted);
            return;
        }
        std::map<std::string, std::string> values;
        if (auto text = engine::FileSystem::ReadText(File())) {
            // With exceptions turned off, malformed text yields a discarded value, which fails the
            // object test below.
            auto json = nlohmann::json::parse(*text, nullptr, false);
            if (json.is_object()) {
                // Strings are stored without quotes, other values as their JSON text: true becomes
                // "true".
                for (const auto& [k, v] : json.items())
                    values[k] = v.is_string() ? v.get<std::string>() : v.dump();
            } else {
                engine::Log::Warning("Remote settings file is not a JSON object: " + File().string());
            }
        }
        // Announced values come last and so override the file's.
        for (const auto& [k, v] : announced_) values[k] = v;
        // The whole map is replaced, so a key gone from the file falls back to its default after
        // the next activation.
        fetched_ = std::move(values);
        hasFetched_ = true;
        last_ = {FetchStatus::Success, FailureReason::None, "2026-01-01T00:00:00Z", ""};
        if (done) done(TaskEnd::Completed);
    });
}

void LocalRemoteSettings::Activate(std::function<void(bool)> done) {
    Answer([this, done = std::move(done)] {
        // Compared before the copy; a second activation without a new fetch therefore answers
        // false.
        bool changed = hasFetched_ && fetched_ != active_;
        if (hasFetched_) active_ = fetched_;
        if (done) done(changed);
    });
}

std::string LocalRemoteSettings::GetString(const std::string& key) const {
    // An active value wins even when it is an empty string.
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return {};
}

}  // namespace platform
