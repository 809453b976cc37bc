#pragma once
// Developer builds only: the client of the machine-translation web service the translation tool uses.
// One GET per text to the build setting "translation_endpoint" + "translate_a/single?...", at most four at
// a time (the rest wait their turn); a reply that is not the service's array of segments is a failed
// request. Results and failures come back on the main thread.
#ifdef PF_DEVELOPER_BUILD
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace engine {
class HttpClient;
class Text;
}  // namespace engine

namespace Utils {

class GoogleTranslator : public engine::Component {
public:
    static constexpr std::size_t MaxInFlight = 4;

    static inline GoogleTranslator* Instance = nullptr;

    bool isDebug = false;           // log each result
    std::string endpoint;           // base address ending in "/"; empty: the build setting
    engine::HttpClient* client = nullptr;  // null: the game's shared client
    std::string lastResult;

    void Awake() override;
    void OnDestroy() override;

    // Starts one request; `onResult` gets the translation, then `onDone` runs. On a failure only
    // `onFailed` runs, with the reason. Nothing runs once this component is gone.
    void Translate(const std::string& text, std::string_view targetCode, std::string_view sourceCode,
                   std::function<void(const std::string&)> onResult, std::function<void()> onDone = nullptr,
                   std::function<void(const std::string&)> onFailed = nullptr);
    // The same, writing the result into a label.
    void Translate(const std::string& text, std::string_view targetCode, std::string_view sourceCode, engine::Text* label,
                   std::function<void()> onDone = nullptr);

    std::size_t InFlight() const { return _inFlight; }
    std::size_t Waiting() const { return _waiting.size(); }
    std::string Endpoint() const;

    // The request's address; the text is percent-encoded as UTF-8, every byte but A-Z a-z 0-9 - _ . ~.
    static std::string RequestUrl(std::string_view base, std::string_view sourceCode, std::string_view targetCode,
                                  std::string_view text);
    static std::string Escape(std::string_view text);
    // The joined segments of a reply; false when the reply is not an array whose first element is a
    // list of segments that each start with a text.
    static bool ParseReply(std::string_view reply, std::string& result);

private:
    struct Request {
        std::string url;
        std::function<void(const std::string&)> onResult;
        std::function<void()> onDone;
        std::function<void(const std::string&)> onFailed;
    };
    void StartNext();

    std::deque<Request> _waiting;
    std::size_t _inFlight = 0;
    std::shared_ptr<char> _alive = std::make_shared<char>(0);
};

}  // namespace Utils
#endif
