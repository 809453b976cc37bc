#include "shell/Setting.h"

#include "core/AudioController.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "engine/Text.h"

#include <algorithm>

namespace shell {

int Setting::Count() const {
    return static_cast<int>(type == Type::String ? stringValues.size() : values.size());
}

void Setting::Start() {
    selValue_ = -1;
    switch (type) {
        case Type::Bool: {
            float stored = Data::GetBoolSetting(key, defaultValue != 0) ? 1.0f : 0.0f;
            for (size_t i = 0; i < values.size(); ++i)
                if ((values[i] != 0 ? 1.0f : 0.0f) == stored) { selValue_ = static_cast<int>(i); break; }
            break;
        }
        case Type::Int: {
            int stored = Data::GetIntSetting(key, static_cast<int>(defaultValue));
            for (size_t i = 0; i < values.size(); ++i)
                if (static_cast<int>(values[i]) == stored) { selValue_ = static_cast<int>(i); break; }
            break;
        }
        case Type::Float: {
            float stored = Data::GetFloatSetting(key, defaultValue);
            for (size_t i = 0; i < values.size(); ++i)
                if (values[i] == stored) { selValue_ = static_cast<int>(i); break; }
            break;
        }
        case Type::String: {
            auto stored = Data::GetStringSetting(key, defaultStringValue);
            auto it = std::find(stringValues.begin(), stringValues.end(), stored);
            if (it != stringValues.end()) selValue_ = static_cast<int>(it - stringValues.begin());
            break;
        }
    }
    ChangeSetting(0);  // a stored value that is not a choice selects, and stores, the last choice
}

void Setting::ChangeSetting(int add) {
    const int count = Count();
    if (count == 0) return;
    selValue_ += add;
    if (selValue_ < 0) selValue_ = count - 1;
    else if (selValue_ >= count) selValue_ = 0;
    if (Owner() && Owner()->ActiveInHierarchy() && add != 0) AudioController::PlaySound("select");
    if (valueText && selValue_ < static_cast<int>(valueStrings.size())) {
        const auto& label = valueStrings[static_cast<size_t>(selValue_)];
        valueText->SetText(useKeys ? LanguageController::GetCapString(label) : label);
    }
    switch (type) {
        case Type::Bool: Data::SetBoolSetting(key, values[static_cast<size_t>(selValue_)] != 0); break;
        case Type::Int: Data::SetIntSetting(key, static_cast<int>(values[static_cast<size_t>(selValue_)])); break;
        case Type::Float: Data::SetFloatSetting(key, values[static_cast<size_t>(selValue_)]); break;
        case Type::String: Data::SetStringSetting(key, stringValues[static_cast<size_t>(selValue_)]); break;
    }
    if (changedEvent) changedEvent();
}

}  // namespace shell
