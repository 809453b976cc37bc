/*
 * Turns each text into one web request and hands the joined translation to callbacks. Translate
 * queues a request whose address is already built; StartNext sends from the queue while slots are
 * free. Each reply frees its slot, runs the callbacks and calls StartNext again, so the queue
 * drains without a per-frame update. The queue and the counter have no lock and rely on replies
 * arriving on the main thread.
 */
#include "tools/GoogleTranslator.h"

#ifdef PF_DEVELOPER_BUILD
#include <nlohmann/json.hpp>

#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "platform/BuildSettings.h"

namespace Utils {

void GoogleTranslator::Awake() { Instance = this; }

void GoogleTranslator::OnDestroy() {
    // A component that woke later may have taken the place; it must not be cleared by this one.
    if (Instance == this) Instance = nullptr;
    // Reply handlers hold weak references to this; dropping the only owner makes late replies
    // return early.
    _alive.reset();
}

std::string GoogleTranslator::Endpoint() const {
    return endpoint.empty() ? platform::BuildSettings::Get().translationEndpoint : endpoint;
}

std::string GoogleTranslator::Escape(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because a negative char would index outside the digit table. "é" is the bytes C3
    // A9 and becomes "%C3%A9".
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

std::string GoogleTranslator::RequestUrl(std::string_view base, std::string_view sourceCode, std::string_view targetCode,
                                         std::string_view text) {
    return std::string(base) + "translate_a/single?client=gtx&sl=" + std::string(sourceCode) + "&tl=" + std::string(targetCode) +
           "&dt=t&q=" + Escape(text);
}

bool GoogleTranslator::ParseReply(std::string_view reply, std::string& result) {
    // With exceptions off, malformed text gives a discarded value, which the array test below
    // rejects.
    const auto json = nlohmann::json::parse(reply, nullptr, false);
    if (!json.is_array() || json.empty() || !json[0].is_array() || json[0].empty()) return false;
    // Collected apart, so `result` stays untouched when a later segment is bad. Segments "Hallo "
    // and "Welt" give "Hallo Welt".
    std::string joined;
    for (const auto& segment : json[0]) {
        if (!segment.is_array() || segment.empty() || !segment[0].is_string()) return false;
        joined += segment[0].get<std::string>();
    }
    result = std::move(joined);
    return true;
}

void GoogleTranslator::Translate(const std::string& text, std::string_view targetCode, std::string_view sourceCode,
                                 std::function<void(const std::string&)> onResult, std::function<void()> onDone,
                                 std::function<void(const std::string&)> onFailed) {
    engine::Log::Info("Translate method called");
    _waiting.push_back({RequestUrl(Endpoint(), sourceCode, targetCode, text), std::move(onResult), std::move(onDone), std::move(onFailed)});
    StartNext();
}

void GoogleTranslator::Translate(const std::string& text, std::string_view targetCode, std::string_view sourceCode, engine::Text* label,
                                 std::function<void()> onDone) {
    // The label may be destroyed before the reply; then the text is dropped but `onDone` still
    // runs. A failure leaves the label as it was.
    engine::Ref<engine::Text> target(label);
    Translate(text, targetCode, sourceCode, [target](const std::string& result) {
        if (auto* l = target.Get()) l->SetText(result);
    }, std::move(onDone));
}

void GoogleTranslator::StartNext() {
    while (_inFlight < MaxInFlight && !_waiting.empty()) {
        Request request = std::move(_waiting.front());
        _waiting.pop_front();
        ++_inFlight;
        engine::Log::Info("Translation request started");
        auto& http = client ? *client : engine::HttpClient::Instance();
        std::weak_ptr<char> alive = _alive;
        http.GetText(request.url, [this, alive, request](const engine::HttpResponse& response, const std::string& text) {
            if (alive.expired()) return;
            // Freed before the callbacks, so one that calls Translate can use the slot at once.
            --_inFlight;
            std::string result;
            if (!response.Ok()) {
                if (request.onFailed) request.onFailed(response.error);
            } else if (!ParseReply(text, result)) {
                if (request.onFailed) request.onFailed("the reply is not a list of translated segments");
            } else {
                lastResult = result;
                if (isDebug) engine::Log::Info("Translation: " + result);
                if (request.onResult) request.onResult(result);
                if (request.onDone) request.onDone();
            }
            // Reached after failures too; otherwise one bad reply could leave waiting texts stuck.
            StartNext();
        });
    }
}

}  // namespace Utils
#endif
