#pragma once
// One item of the achievements list: title, progress bar and text, gem reward with its collect button,
// the collected mark, the default or secret icon, and the keys' item of the list's scroll view.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace ui {
class ScrollViewNavigationItem;
}

class AchievementRow : public engine::Component {
public:
    int id = 0;  // the achievement's number
    engine::Ref<engine::Text> title, progressText, rewardText;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::GameObject> progressBarBackground, collectButton, collectedMark, defaultIcon, secretIcon;
    engine::Ref<engine::Button> selectable;  // what the keys and the pad stand on
    engine::Ref<ui::ScrollViewNavigationItem> navigationItem;

    // The collect button: the achievement's gems into the wallet.
    void Click();
};
