#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Selectable.h"

namespace engine {

class Sprite;
class Text;

// A choice among options. Clicking or submitting opens a list over everything else (on its own
// canvas, below the control or above it when there is no room), scrolling when it is taller than
// `maxListHeight`; choosing an item sets the value and closes it, a click outside or Cancel closes
// it unchanged. The caption shows the chosen option's text.
class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
public:
    struct Option {
        std::string text;
        std::shared_ptr<Sprite> image;
    };
    // Builds one row of the list under `parent` (already sized and placed by the list) and
    // returns the object that takes the click (it gets a Button if it has none).
    using ItemBuilder = std::function<GameObject*(GameObject* parent, const Option& option, int index, bool chosen)>;

    const std::vector<Option>& Options() const { return options_; }
    void SetOptions(std::vector<Option> options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    int Value() const { return value_; }
    void SetValue(int value);               // clamped; fires onValueChanged when it changes
    void SetValueWithoutNotify(int value);

    Text* CaptionText() const { return caption_.Get(); }
    void SetCaptionText(Text* caption);
    float ItemHeight() const { return itemHeight_; }
    void SetItemHeight(float height) { itemHeight_ = height; }
    float MaxListHeight() const { return maxListHeight_; }
    void SetMaxListHeight(float height) { maxListHeight_ = height; }
    void SetItemBuilder(ItemBuilder builder) { builder_ = std::move(builder); }
    // Colours of the default rows.
    void SetListColors(Color background, Color item, Color chosen, Color text);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }

    bool IsExpanded() const { return list_.Get() != nullptr; }
    void Show();
    void Hide();
    GameObject* List() const { return list_.Get(); }

    Listeners<int> onValueChanged;

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;
    void OnCancel() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(int value, bool notify);
    void RefreshCaption();
    void Choose(int index);
    GameObject* DefaultItem(GameObject* parent, const Option& option, int index, bool chosen) const;

    std::vector<Option> options_;
    int value_ = 0;
    Ref<Text> caption_;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
    Ref<GameObject> previousScope_;
    bool scoped_ = false;
    float itemHeight_ = 48.0f;
    float maxListHeight_ = 320.0f;
    int fontSize_ = 24;
    ItemBuilder builder_;
    Color listColor_{0.12f, 0.13f, 0.17f, 0.98f};
    Color itemColor_{0.18f, 0.19f, 0.24f, 1.0f};
    Color chosenColor_{0.25f, 0.45f, 0.85f, 1.0f};
    Color textColor_{0.95f, 0.95f, 0.97f, 1.0f};
};

}  // namespace engine
