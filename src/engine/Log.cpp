/*
 * Sends each line through Write to the installed sink or, without one, to standard error, with one
 * mutex guarding both the sink and the output.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
}  // namespace

void Log::Info(std::string_view line) { Write(Level::Info, line); }
void Log::Warning(std::string_view line) { Write(Level::Warning, line); }
void Log::Error(std::string_view line) { Write(Level::Error, line); }

void Log::Write(Level level, std::string_view line) {
    std::lock_guard lock(LogMutex());
    // The sink runs with the mutex held, so it must not log or call SetSink itself.
    if (auto& sink = CurrentSink()) {
        sink(level, line);
        return;
    }
    const char* tag = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    // The explicit length is needed because a string_view may lack a terminating zero.
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(line.size()), line.data());
}

void Log::SetSink(Sink sink) {
    std::lock_guard lock(LogMutex());
    CurrentSink() = std::move(sink);
}

}  // namespace engine
