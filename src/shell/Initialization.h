#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "platform/Gallery.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace shell {

class MainMenuUI;
} // namespace shell
namespace engine {
class InputField;
}
namespace shell {

// The new-game wizard of the menu: company name, logo, game mode and first product line, then the
// founding of the new slot and the switch to the game screen. Also decides what "Play" does.
class Initialization : public engine::Singleton<Initialization> {
public:

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnPlayClick();
    void ApplyCompanyName();
    void SelectLogo(int id);
    void GetImageFromGallery();
    void PickGalleryPicture(int index);
    void ConfirmLogo();
    void EditLogoClick();
    void ClickMode(int id);
    void SelectMode(int id);
    void DeselectMode();
    void SelectComponent(int id);
    void SelectComponentClick();
    void ApplyNewGame(int component);

    int SelectedMode() const { return selectedMode_; }
    int SelectedComponent() const { return selectedComponent_; }
    int LogoId() const { return logoId_; }
    bool FromGallery() const { return fromGallery_; }
    bool GalleryPictureLoading() const { return galleryLoading_; }
    bool HardModeAvailable() const { return hardModeAvailable_; }
    const std::string& CompanyName() const { return companyName_; }
    static int LinePrice(int office);  // gems to open a locked line

    // Scene data.
    MainMenuUI* menu = nullptr;
    engine::CanvasGroup* newGamePanel = nullptr;
    engine::InputField* nameField = nullptr;
    engine::CanvasGroup* logoPanel = nullptr;
    engine::Image* logoPreview = nullptr;
    std::vector<engine::Image*> logoButtons;
    engine::GameObject* galleryStroke = nullptr;
    engine::GameObject* logoConfirm = nullptr;  // takes the keys when the chosen logo is chosen again
    engine::CanvasGroup* galleryPanel = nullptr;
    std::vector<engine::Text*> galleryEntries;
    engine::Text* galleryWhereText = nullptr;    // where the pictures come from
    engine::Text* galleryNothingText = nullptr;  // shown when none was found
    engine::CanvasGroup* modePanel = nullptr;
    std::array<engine::Image*, 3> modeImages{};
    engine::GameObject* hardLock = nullptr;
    engine::CanvasGroup* productPanel = nullptr;
    std::array<engine::Image*, 4> productButtons{};
    std::array<engine::Image*, 4> productIcons{};
    engine::Text* productTitle = nullptr;
    engine::Text* priceLabel = nullptr;
    std::function<void()> onLogoEdited;  // the save list refreshes the current slot's icon

private:
    void Switch(engine::CanvasGroup* from, engine::CanvasGroup* to);
    void ShowGalleryPicture(engine::Bitmap bitmap);

    int selectedMode_ = -1;
    int selectedComponent_ = -1;
    int logoId_ = -1;
    bool fromGallery_ = false;
    bool editLogo_ = false;
    bool hardModeAvailable_ = false;
    std::string companyName_;
    std::optional<engine::Bitmap> galleryPicture_;
    std::vector<platform::GalleryPicture> galleryPictures_;  // as listed when the chooser opened
    int galleryTicket_ = 0;       // the latest pick; older decodes are dropped
    bool galleryLoading_ = false;
};

}  // namespace shell
