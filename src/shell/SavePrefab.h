#pragma once
#include <array>

#include "core/HookToken.h"
#include "engine/GameObject.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace shell {

} // namespace shell
namespace engine {
class InputField;
class Selectable;
}
namespace shell {

// One row of the save-slot list: the slot's number, date, balance and game mode, a mark on the
// current slot, and its buttons (select, rename, logo, copy, delete).
class SavePrefab : public engine::Component {
public:
    int id = 0;
    bool inEdit = false;
    engine::Text* titleText = nullptr;
    engine::Text* dateText = nullptr;
    engine::Text* balanceText = nullptr;
    engine::GameObject* selectedImage = nullptr;
    engine::CanvasGroup* defaultCg = nullptr;
    engine::CanvasGroup* editCg = nullptr;
    engine::InputField* companyNameInputField = nullptr;
    engine::Selectable* selectable = nullptr;  // the row's own focusable part
    engine::Image* companyIcon = nullptr;
    std::array<engine::GameObject*, 3> gameModeIcons{};

    void SetDifficulty(int mode);
    void OnClick();
    void EditClick();
    // False while the typed name is blank (the rename view stays open).
    bool ConfirmEditClick();
    void EditLogoClick();
    void DeleteClick();
    void CopyClick();
    void OnDestroy() override;

private:
    void ShowLogo();
    void ReleaseLogoHook();
    HookToken logoHook_;  // while set, a gallery logo that finishes loading shows on this row's icon
};

}  // namespace shell
