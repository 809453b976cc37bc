#pragma once
// The game's log. Log and LogError write a plain English line to the platform log in developer builds
// or when setting "debug" is on; with "debug" on the line also goes to the on-screen console of the current
// screen, errors in red. Lines logged while the console has no container are held back until one starts.
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Text;
}

class CustomDebug : public engine::Component {
public:
    struct Line {
        std::string message;
        bool error = false;
    };

    // The container that receives console lines (may be absent) and the template line whose look every
    // console line copies.
    engine::Ref<engine::GameObject> messagesParent;
    engine::Ref<engine::Text> firstMessage;

    static void Log(std::string_view message);
    static void LogError(std::string_view message, const engine::GameObject* context = nullptr);
    static void LogError(const std::exception& error, const engine::GameObject* context = nullptr);
    // Reads setting "debug" again (the developer console calls this after switching it).
    static void CheckDebug();

    // Developer builds always write to the platform log; tests switch this to check both cases.
    static void SetDevelopmentEnvironment(bool development);
    static bool DebugOn() { return _debug; }
    static CustomDebug* Current() { return _instance; }
    static std::size_t HeldBackCount() { return _messages.size() + _errors.size(); }
    // Forgets the console, the held-back lines and the cached setting (tests).
    static void ResetState();

    // The lines this console has shown, oldest first.
    const std::vector<Line>& Lines() const { return _lines; }

    void Start() override;
    void OnDestroy() override;

private:
    void AddLine(const std::string& message, bool error);

    static CustomDebug* _instance;
    static bool _debug;
    static bool _development;
    static std::vector<std::string> _messages;
    static std::vector<std::string> _errors;

    std::vector<Line> _lines;
};
