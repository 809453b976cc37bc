#pragma once
// The mock desktop's file explorer: a fixed tree of 67 entries on two disks, shown as one flat list
// (app level 1), a folder panel beside the list (2), and sections by kind with favourite marks (3).
// Favourites last as long as the screen; nothing is stored.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Gradient;
class Image;
class RectTransform;
class ScrollRect;
class Sprite;
}  // namespace engine

class FilePreviewRow;
class OSApp;
class RouteFolderRow;

class FileExplorerApp : public engine::Component {
public:
    struct File {
        int Type = 0;  // 0 folder, 1 image, 2 text file, 3 music, 4 video, 5 application, 6 archive
        std::string Name;
        std::string Size;  // "?" for folders
        int Layer = 0;
    };
    static constexpr int FileRows = 67;
    static constexpr int FolderRows = 18;
    static constexpr std::array<const char*, 7> KindNames{"folder", "image", "text_file", "music", "video", "application", "archive"};

    // The built-in tree, from resources/MockDesktop/files.json.
    static std::vector<File> LoadTree();

    static FileExplorerApp* Build(OSApp* window, engine::GameObject* content);

    std::vector<File> files;
    std::vector<engine::Ref<FilePreviewRow>> _rows;
    std::vector<engine::Ref<RouteFolderRow>> _folderRows;
    std::vector<int> favourites;  // in marking order
    bool _isSection = false;
    std::vector<int> _sectionFileIds;
    int _selFolder = -1;
    int _selFolderFileID = -1;
    int _level = 1, _appDesignLevel = 0;
    bool _isLight = true;
    engine::Color _routeFolderDefaultColor, _routeFolderSelectedColor;
    std::vector<std::shared_ptr<engine::Sprite>> whiteIcons, colorIcons;
    engine::Ref<engine::GameObject> folderPanel, sectionPanel;
    engine::Ref<engine::GameObject> fileList;
    engine::Ref<engine::ScrollRect> fileScroll;
    engine::Ref<engine::Image> sectionPanelBackground;
    std::vector<engine::Ref<engine::Image>> sectionButtons, sectionIcons;
    engine::Ref<engine::Gradient> favouritesGradient;
    engine::Ref<OSApp> _osApp;

    void OpenApp(int appDesignLevel, bool isLight);
    void CloseApp();
    void ClickFolder(int id);
    void ClickFile(int id);
    void ClickSection(int id);
    void Favourite(int id, bool b);

    // The entries the rows show now, in row order.
    const std::vector<int>& Shown() const { return _shown; }
    bool IsFavourite(int entry) const;
    // The number of folder entries before `entry` in array order (its folder-panel row when a folder).
    int FolderOrdinal(int entry) const;
    // The entries directly inside `folder` (an entry index; -1 for the root: the disks).
    std::vector<int> Children(int folder) const;

private:
    const std::vector<std::shared_ptr<engine::Sprite>>& Icons() const;
    engine::Color TextColor() const;
    engine::Color IconTint() const;
    void FlatListing();
    void Fill(const std::vector<int>& entries);
    void FillRow(int row, int entry, const std::string& name);
    void FadeFolderRow(int row, engine::Color color);
    int FolderEntry(int ordinal) const;
    std::vector<int> _shown;
};
