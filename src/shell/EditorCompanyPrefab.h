#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class InputField;
}

namespace ui {
class ScrollViewNavigation;
}  // namespace ui

namespace shell {
// One row of the rival-name editor: the rival's name in a field, stored when the edit ends.
class EditorCompanyPrefab : public engine::Component {
public:
    engine::InputField* input = nullptr;
    int id = 0;

    // Keeps the row in sight of the editor's scroll view when its field takes the keys, and shows
    // the rival's current name.
    void Initialize(int rival, ui::ScrollViewNavigation* scrollView);
    // A blank name keeps the stored one; any other text renames the rival at once.
    void ConfirmName();

    void Update() override;

private:
    bool typing_ = false;  // the field had the keyboard last frame already
};

}  // namespace shell
