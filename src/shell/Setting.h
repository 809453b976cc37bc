#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace engine {
class Text;
}

namespace shell {

// A cycling option bound to one settings key: it shows the current choice's label, steps through the
// choices with its buttons, writes the chosen value at once and fires `changedEvent`.
class Setting : public engine::Component {
public:
    enum class Type { Bool, Int, Float, String };

    Type type = Type::Bool;
    std::string key;
    std::vector<float> values;
    std::vector<std::string> stringValues;
    std::vector<std::string> valueStrings;
    bool useKeys = false;
    float defaultValue = 0;
    std::string defaultStringValue;
    engine::Text* valueText = nullptr;
    std::function<void()> changedEvent;

    void Start() override;
    void ChangeSetting(int add);
    int SelectedIndex() const { return selValue_; }

private:
    int Count() const;
    int selValue_ = -1;
};

}  // namespace shell
