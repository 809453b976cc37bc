#pragma once
// One row of the mock app store's list: icon, title, developer and category (and the rating at app
// level 3), the price on the install button, a progress bar while installing, and the installed
// app's open and remove buttons.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RoundedImage;
class Sprite;
class Text;
}  // namespace engine

class OSAppStoreAppRow : public engine::Component {
public:
    static constexpr float Height = 74.0f;

    engine::Ref<engine::Image> background;
    engine::Ref<engine::RoundedImage> icon;  // its rounded corners are the icon mask
    engine::Ref<engine::Text> title, additionalInfo, price;
    engine::Ref<engine::CanvasGroup> buyButton, installedButtons;
    engine::Ref<engine::Image> progressBar, progressBackground;
    // The row's own control leads the keys right to its install button, or to its open button once installed.
    engine::Ref<engine::Button> rowButton, buyControl, openControl;
    int _id = 0;
    bool _downloaded = false;
    std::string _addInfo;
    float _rating = 0;

    // The rating in its shortest form: "9.8", "9".
    static std::string RatingText(float rating);

    void Initialize(int id, const std::string& titleText, const std::string& addInfo, float rating, std::shared_ptr<engine::Sprite> iconSprite,
                    const std::string& priceText, int designLevel, bool isLight, int appLevel);
    void UpdateDesign(int designLevel, bool isLight, int appLevel);
    void DownloadAppClick();
    void DeleteAppClick();
    void AppClick();

private:
    void LinkKeys();
};
