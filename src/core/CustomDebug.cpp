/*
 * Sends log lines to the platform log and to an on-screen console that belongs to the current
 * screen. The console pointer, the debug flag and the held-back lines are static, so they outlast
 * a single console. Lines logged while the current console has no container wait in two lists, and
 * the next console that starts with a container and debug on shows them.
 */
#include "core/CustomDebug.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "core/Data.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"

CustomDebug* CustomDebug::_instance = nullptr;
bool CustomDebug::_debug = false;
#ifdef PF_DEVELOPER_BUILD
bool CustomDebug::_development = true;
#else
bool CustomDebug::_development = false;
#endif
std::vector<std::string> CustomDebug::_messages;
std::vector<std::string> CustomDebug::_errors;

namespace {
std::string TypeName(const std::exception& error) {
    const char* mangled = typeid(error).name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, so the pointer must release it with free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    // When demangling fails, the raw type name is used.
    return status == 0 && demangled ? demangled.get() : mangled;
}
}  // namespace

void CustomDebug::Log(std::string_view message) {
    if (_development || _debug) engine::Log::Info(message);
    // Before the store has initialised a line still reaches an existing console.
    if (Data::Inited && !_debug) return;
    if (!_instance) return;
    if (!_instance->messagesParent) {
        _messages.emplace_back(message);
        return;
    }
    _instance->AddLine(std::string(message), false);
}

void CustomDebug::LogError(std::string_view message, const engine::GameObject* context) {
    if (_development || _debug) {
        if (context)
            engine::Log::Error(std::string(message) + " (in " + context->Name() + ")");
        else
            engine::Log::Error(message);
    }
    // Stricter than Log: without debug on, an error never reaches the console, not even before the
    // store is ready.
    if (!_debug || !_instance) return;
    if (!_instance->messagesParent) {
        _errors.emplace_back(message);
        return;
    }
    _instance->AddLine(std::string(message), true);
}

void CustomDebug::LogError(const std::exception& error, const engine::GameObject* context) {
    LogError(TypeName(error) + ": " + error.what(), context);
}

void CustomDebug::CheckDebug() { _debug = Data::GetBoolSetting("debug", false); }

void CustomDebug::SetDevelopmentEnvironment(bool development) { _development = development; }

void CustomDebug::ResetState() {
    _instance = nullptr;
    _debug = false;
    _messages.clear();
    _errors.clear();
}

void CustomDebug::Start() {
    _instance = this;
    CheckDebug();
    // An early return leaves the held-back lines in place for a later console.
    if (!messagesParent || !_debug) return;
    // Plain lines first, then errors, each oldest first.
    auto messages = std::move(_messages);
    auto errors = std::move(_errors);
    // A moved-from vector has no guaranteed content, so both lists are emptied explicitly.
    _messages.clear();
    _errors.clear();
    for (const auto& message : messages) AddLine(message, false);
    for (const auto& message : errors) AddLine(message, true);
}

void CustomDebug::OnDestroy() {
    // Leaves the pointer alone when another console has already started in its place.
    if (_instance == this) _instance = nullptr;
}

void CustomDebug::AddLine(const std::string& message, bool error) {
    // Recorded before the container check, so Lines() also holds a line that could not be drawn.
    _lines.push_back({message, error});
    engine::GameObject* container = messagesParent.Get();
    if (!container) return;
    auto* line = engine::GameObject::Create("ConsoleLine", container);
    auto* text = line->AddComponent<engine::Text>();
    if (const engine::Text* look = firstMessage.Get()) {
        text->SetSettings(look->Settings());
        text->SetColor(look->GetColor());
        line->Transform().SetSizeDelta(look->Owner()->Transform().SizeDelta());
    }
    // Red has to come after the template's look, which would otherwise overwrite it.
    if (error) text->SetColor(engine::Color(1, 0, 0, 1));
    text->SetText(message);
}
