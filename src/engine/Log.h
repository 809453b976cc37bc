#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The platform log: plain lines on standard error. Tests can install a sink to capture lines.
class Log {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(Level level, std::string_view line);

    // Replaces the standard-error writer; an empty sink restores it.
    static void SetSink(Sink sink);
};

}  // namespace engine
