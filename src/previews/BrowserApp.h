#pragma once
// The mock desktop's browser: a search bar that never loads anything (any entry shows the fixed
// no-internet page), up to three tabs from app level 2 and a panel of favourite links at level 3.
// The search text is plain text of at most 100 characters; it is never fetched, opened or logged.
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace engine {
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace engine

class OSApp;

class BrowserApp : public engine::Component {
public:
    static constexpr int MaxTabs = 3;
    static constexpr int SearchLimit = 100;
    // The favourites panel: a title and the link each one enters.
    struct FavouriteLink {
        std::string link, icon;
    };
    // From resources/MockDesktop/browser.json.
    static std::vector<FavouriteLink> LoadFavourites();

    static BrowserApp* Build(OSApp* window, engine::GameObject* content);

    std::array<engine::Ref<engine::Text>, MaxTabs> _tabTitles;
    std::array<engine::Ref<engine::Image>, MaxTabs> _tabBackgrounds;
    std::array<engine::Ref<engine::Image>, MaxTabs> _tabCloseButtons;
    std::array<std::string, MaxTabs> _tabLinks;
    std::array<bool, MaxTabs> _tabOpened{};
    std::array<engine::Ref<engine::Image>, 2> _addTabButtons;
    int _tabsOpened = 1;
    int _selTab = 0;
    engine::Ref<engine::InputField> searchInput;
    engine::Ref<engine::Text> searchText, searchPlaceholder;
    engine::Ref<engine::Image> searchImage, searchIcon, noInternetImage, backButton, backGlyph;
    engine::Ref<engine::Image> tabsPanel, favouritesPanel;
    std::vector<engine::Ref<engine::Text>> favouriteTitles;
    int _level = 1, _designLevel = 0;
    bool _isLight = true;
    std::array<unsigned char, 4> _tabColor{}, _tabSelectColor{};
    engine::Ref<OSApp> _osApp;

    void OpenApp(int appDesignLevel, bool isLight);
    void CloseApp();
    void SearchEnter();
    void BackButtonClick();
    void AddTabClick();
    void CloseTabClick(int id);
    void ClickTab(int id);
    void FavouriteClick(const std::string& link);

    static engine::Color FromBytes(const std::array<unsigned char, 4>& c);
    bool PageShown() const;

private:
    engine::Color PageColor() const;
    void FadeTab(int id, const std::array<unsigned char, 4>& colour);
    void MoveTabsDown(int from);
    engine::Tween _backShow, _page;
};
