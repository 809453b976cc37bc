#pragma once
// A label that shows the text of one key and follows language changes by itself.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Text;
}

class TextLanguage : public engine::Component {
public:
    std::string key;
    bool isCap = false;    // capital first letter
    bool isUpper = false;  // whole text in upper case (ignored when isCap is on)
    bool bestFit = true;   // let the label shrink long texts to fit
    std::string ending;    // appended unchanged, e.g. a colon

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows the label's text again in the current language.
    void UpdateString();
    // What the label shows now.
    const std::string& Shown() const { return _shown; }

private:
    engine::Ref<engine::Text> _text;
    bool _registered = false;
    std::string _shown;
};
