/*
 * Shows a made-up disk in a file explorer window, from a flat list where Layer gives the depth and
 * Type 0 marks a folder. Build loads that list and creates a fixed pool of folder rows and file
 * rows, which later listings only refill. OpenApp chooses the layout by level: one flat list at 1,
 * a folder panel from 2, and kind sections with favourites at 3. Three numberings meet here: an
 * entry's index in files, a folder's ordinal among folders, and a visible row. _shown links rows
 * to entries, and clicks are translated through it.
 */
#include "previews/FileExplorerApp.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Button.h"
#include "engine/ContentSizeFitter.h"
#include "engine/GameObject.h"
#include "engine/Gradient.h"
#include "engine/Image.h"
#include "engine/LayoutElement.h"
#include "engine/Log.h"
#include "engine/RectMask2D.h"
#include "engine/Resources.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/VerticalLayoutGroup.h"
#include "previews/FilePreviewRow.h"
#include "previews/OSApp.h"
#include "previews/OSDesktopParts.h"
#include "previews/OSPreview.h"
#include "previews/RouteFolderRow.h"

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::TextAnchor;
using engine::Vector2;
using P = OSDesktopParts;

namespace {
constexpr float kFolderRowHeight = 30, kFolderRowStep = 34;
constexpr float kPanelWidth = 250;
const Color kGrey{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1};
}  // namespace

std::vector<FileExplorerApp::File> FileExplorerApp::LoadTree() {
    std::vector<File> tree;
    const auto text = engine::Resources::LoadText("MockDesktop/files");
    // Exceptions are turned off for the parse, so broken text yields a discarded value. That is
    // not an object, and neither is the null used when the resource is missing, so both end in the
    // error branch with an empty tree.
    const auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!doc.is_object() || !doc.contains("files") || !doc["files"].is_array()) {
        engine::Log::Error("MockDesktop/files.json is missing or unreadable: the file explorer shows an empty tree");
        return tree;
    }
    for (const auto& e : doc["files"]) {
        if (!e.is_object()) continue;
        File f;
        // Type is later used as an index into the icon lists, so it is forced into 0..6: 9 becomes
        // 6, and -1 becomes 0, a folder.
        f.Type = std::clamp(e.value("type", 0), 0, 6);
        f.Name = e.value("name", std::string());
        f.Size = e.value("size", std::string("?"));
        // A negative depth is raised to 0, so the entry is listed at the root.
        f.Layer = std::max(0, e.value("layer", 0));
        tree.push_back(std::move(f));
    }
    return tree;
}

FileExplorerApp* FileExplorerApp::Build(OSApp* window, GameObject* content) {
    auto* app = window->Owner()->AddComponent<FileExplorerApp>();
    app->_osApp = window;
    app->files = LoadTree();
    // Both icon lists follow the order of KindNames, and FillRow indexes them directly by Type.
    // The order of the names therefore has to match the type numbers.
    for (const char* kind : KindNames) {
        app->whiteIcons.push_back(P::Sprite(std::string("files/white-") + kind));
        app->colorIcons.push_back(P::Sprite(std::string("files/color-") + kind));
    }
    // The callbacks below check this Ref before use, so an event that arrives after the component
    // is gone has no effect.
    Ref<FileExplorerApp> ref(app);
    window->OnAppOpenedAction.AddListener([ref](int level, bool light) {
        if (auto* a = ref.Get()) a->OpenApp(level, light);
    });
    window->OnAppClosedAction.AddListener([ref] {
        if (auto* a = ref.Get()) a->CloseApp();
    });

    // The folder panel on the left, scrolled when the window is low.
    auto* panel = P::Child(content, "Folders", {0, 0}, {0, 0});
    panel->Transform().SetAnchors({0, 0}, {0, 1});
    panel->Transform().SetOffsetMin({5, 5});
    panel->Transform().SetOffsetMax({5 + 240, -6});
    panel->AddComponent<engine::RectMask2D>();
    auto* folderRows = P::Child(panel, "Rows", {0, 0}, {0, FolderRows * kFolderRowStep + 4}, {0.5f, 1});
    folderRows->Transform().SetAnchors({0, 1}, {1, 1});
    folderRows->Transform().SetPivot({0.5f, 1});
    folderRows->Transform().SetSizeDelta({0, FolderRows * kFolderRowStep + 4});
    auto* folderScroll = panel->AddComponent<engine::ScrollRect>();
    folderScroll->SetContent(&folderRows->Transform());
    folderScroll->SetHorizontal(false);
    app->folderPanel = panel;
    for (int k = 0; k < FolderRows; ++k) {
        // Rows are 34 apart and measured to their centre: row 0 is at -17 and row 1 at -51.
        auto* bg = P::Sliced(folderRows, "Folder" + std::to_string(k), {0, -(kFolderRowHeight / 2 + 2 + static_cast<float>(k) * kFolderRowStep)},
                             {240, kFolderRowHeight}, 6, Color::White(), {1, 1});
        // The pivot is on the right edge, so when OpenApp narrows a row for a deeper folder its
        // left edge moves in and the row looks indented.
        bg->Owner()->Transform().SetPivot({1, 0.5f});
        auto* row = bg->Owner()->AddComponent<RouteFolderRow>();
        row->background = bg;
        row->app = ref;
        // k is the folder's ordinal among folders, the number ClickFolder expects, and not its
        // index in files.
        row->id = k;
        row->icon = P::Picture(bg->Owner(), "Icon", nullptr, {16, 0}, {18, 18}, Color::White(), {0, 0.5f});
        auto* title = P::Label(bg->Owner(), "Title", "", 14, {32, 0}, {200, kFolderRowHeight}, Color::Black(), TextAnchor::MiddleLeft, {0, 0.5f});
        title->Owner()->Transform().SetPivot({0, 0.5f});
        title->SetTruncateVertical(true);
        row->title = title;
        Ref<RouteFolderRow> rowRef(row);
        // The button's own tint is off because the background colour is used to show the
        // selection, through OpenApp and FadeFolderRow.
        P::MakeButton(bg, [rowRef] {
            if (auto* r = rowRef.Get()) r->Click();
        })->SetUseColorTint(false);
        app->_folderRows.emplace_back(row);
    }

    // The sections: favourites, then one button per kind.
    auto* sections = P::Sliced(content, "Sections", {0, 0}, {0, 0}, 3, Color::White());
    sections->Owner()->Transform().SetAnchors({0, 1}, {1, 1});
    sections->Owner()->Transform().SetOffsetMin({kPanelWidth, -50});
    sections->Owner()->Transform().SetOffsetMax({-10, -6});
    app->sectionPanel = sections->Owner();
    app->sectionPanelBackground = sections;
    for (int i = 0; i < 7; ++i) {
        auto* button = P::Sliced(sections->Owner(), "Section" + std::to_string(i), {28 + static_cast<float>(i) * 50, 0}, {44, 36}, 3,
                                 Color{1, 1, 1, 0}, {0, 0.5f});
        // Only the star is set here. The other six icons depend on the design level, so OpenApp
        // fills them in.
        auto* glyph = P::Picture(button->Owner(), "Icon", i == 0 ? P::Sprite("star") : nullptr, {0, 0}, {24, 24});
        if (i == 0) {
            auto* gradient = glyph->Owner()->AddComponent<engine::Gradient>();
            gradient->SetColors(Color{1.0f, 0.86f, 0.3f, 1}, Color{1.0f, 0.45f, 0.15f, 1});
            gradient->SetAngle(90);
            app->favouritesGradient = gradient;
        }
        // Section 0 is favourites and sections 1 to 6 stand for the Type of the same number, so
        // folders have no section of their own.
        P::MakeButton(button, [ref, i] {
            if (auto* a = ref.Get()) a->ClickSection(i);
        });
        app->sectionButtons.emplace_back(button);
        app->sectionIcons.emplace_back(glyph);
    }

    // The file list.
    auto* list = P::Child(content, "Files", {0, 0}, {0, 0});
    list->Transform().SetAnchors({0, 0}, {1, 1});
    list->AddComponent<engine::RectMask2D>();
    auto* rows = P::Child(list, "Rows", {0, 0}, {0, 0}, {0.5f, 1});
    rows->Transform().SetAnchors({0, 1}, {1, 1});
    rows->Transform().SetPivot({0.5f, 1});
    auto* layout = rows->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(4);
    layout->SetPadding({0, 0, 2, 6});
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(true);
    layout->SetChildForceExpandHeight(false);
    // The content's height follows the rows' preferred heights, so the scroll range adapts to the
    // length of the listing.
    rows->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    scroll->SetContent(&rows->Transform());
    scroll->SetHorizontal(false);
    app->fileList = list;
    app->fileScroll = scroll;
    for (int i = 0; i < FileRows; ++i) {
        auto* bg = P::Sliced(rows, "Row" + std::to_string(i), {0, 0}, {0, FilePreviewRow::Height}, 3, Color{0, 0, 0, 0.12f});
        auto* row = bg->Owner()->AddComponent<FilePreviewRow>();
        row->background = bg;
        auto* element = bg->Owner()->AddComponent<engine::LayoutElement>();
        element->SetPreferredHeight(FilePreviewRow::Height);
        row->layout = element;
        row->icon = P::Picture(bg->Owner(), "Icon", nullptr, {28, 0}, {28, 28}, Color::White(), {0, 0.5f});
        auto* name = P::Label(bg->Owner(), "Name", "", 16, {54, 0}, {380, 40}, Color::Black(), TextAnchor::MiddleLeft, {0, 0.5f});
        name->Owner()->Transform().SetPivot({0, 0.5f});
        name->SetTruncateVertical(true);
        row->nameText = name;
        auto* size = P::Label(bg->Owner(), "Size", "", 15, {-62, 0}, {100, 40}, Color::Black(), TextAnchor::MiddleRight, {1, 0.5f});
        row->sizeText = size;
        auto* mark = P::Picture(bg->Owner(), "Favourite", P::Sprite("star"), {-135, 0}, {26, 26}, Color::White(), {1, 0.5f});
        row->favouriteIcon = mark;
        Ref<FilePreviewRow> rowRef(row);
        P::MakeButton(mark, [rowRef] {
            if (auto* r = rowRef.Get()) r->FavouriteClick();
        })->SetUseColorTint(false);
        P::MakeButton(bg, [rowRef] {
            if (auto* r = rowRef.Get()) r->Click();
        })->SetUseColorTint(false);
        // Both callbacks report the fixed row number i. What that row stands for changes with each
        // listing, so ClickFile and Favourite look the entry up when called.
        row->StartInit([ref](int id) {
            if (auto* a = ref.Get()) a->ClickFile(id);
        },
                       [ref](int id, bool b) {
                           if (auto* a = ref.Get()) a->Favourite(id, b);
                       },
                       i);
        app->_rows.emplace_back(row);
        // Pool rows stay hidden until FillRow gives them an entry.
        bg->Owner()->SetActive(false);
    }
    return app;
}

const std::vector<std::shared_ptr<engine::Sprite>>& FileExplorerApp::Icons() const { return _appDesignLevel == 2 ? colorIcons : whiteIcons; }

Color FileExplorerApp::TextColor() const { return _isLight ? (_appDesignLevel == 0 ? Color::Black() : kGrey) : Color::White(); }

// The coloured icons are multiplied by white and keep their own colours, while the white set takes
// on the text colour.
Color FileExplorerApp::IconTint() const { return _appDesignLevel == 2 ? Color::White() : TextColor(); }

bool FileExplorerApp::IsFavourite(int entry) const { return std::find(favourites.begin(), favourites.end(), entry) != favourites.end(); }

// Counts the folders before the entry, the reverse of FolderEntry. With types 0, 2, 0, 0, entry 2
// has ordinal 1, and FolderEntry(1) gives 2 again.
int FileExplorerApp::FolderOrdinal(int entry) const {
    int n = 0;
    for (int i = 0; i < entry && i < static_cast<int>(files.size()); ++i)
        if (files[static_cast<std::size_t>(i)].Type == 0) ++n;
    return n;
}

int FileExplorerApp::FolderEntry(int ordinal) const {
    int n = 0;
    // n goes up only for folders, because the type test comes first and cuts the expression short.
    // An ordinal with no folder, negative ones included, gives -1.
    for (int i = 0; i < static_cast<int>(files.size()); ++i)
        if (files[static_cast<std::size_t>(i)].Type == 0 && n++ == ordinal) return i;
    return -1;
}

std::vector<int> FileExplorerApp::Children(int folder) const {
    std::vector<int> out;
    const int count = static_cast<int>(files.size());
    // A negative folder stands for the root, whose children are the entries on layer 0.
    if (folder < 0) {
        for (int i = 0; i < count; ++i)
            if (files[static_cast<std::size_t>(i)].Layer == 0) out.push_back(i);
        return out;
    }
    const int layer = files[static_cast<std::size_t>(folder)].Layer;
    // A folder's contents are the unbroken run of deeper entries after it. With layers 0, 1, 2, 1,
    // 0, folder 0 yields entries 1 and 3: entry 2 lies one level too deep, and entry 4 ends the
    // run. This relies on files keeping parents ahead of their contents.
    for (int i = folder + 1; i < count && files[static_cast<std::size_t>(i)].Layer > layer; ++i)
        if (files[static_cast<std::size_t>(i)].Layer == layer + 1) out.push_back(i);
    return out;
}

void FileExplorerApp::OpenApp(int appDesignLevel, bool isLight) {
    _appDesignLevel = appDesignLevel;
    _isLight = isLight;
    auto* shell = OSPreview::Instance;
    // This app's level is entry 1 of the shell's list; when it is missing the simplest layout, 1,
    // is used.
    _level = std::clamp(shell && shell->appLevels.size() > 1 ? shell->appLevels[1] : 1, 1, 3);
    const std::string font = shell ? shell->font : std::string("Sans");
    if (isLight) {
        _routeFolderDefaultColor = Color::White();
        _routeFolderSelectedColor = Color{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1};
    } else {
        _routeFolderDefaultColor = Color{1, 1, 1, 20.0f / 255.0f};
        _routeFolderSelectedColor = Color{1, 1, 1, 50.0f / 255.0f};
    }
    const Color text = TextColor(), tint = IconTint();
    const Color rowBackground = isLight ? Color{0, 0, 0, 30.0f / 255.0f} : Color{1, 1, 1, 20.0f / 255.0f};
    const float rowCorners = appDesignLevel == 0 ? 100.0f : 3.0f;
    for (auto& r : _rows) {
        auto* row = r.Get();
        if (!row) continue;
        row->nameText->SetFont(font);
        row->sizeText->SetFont(font);
        row->background->SetPixelsPerUnitMultiplier(rowCorners);
        P::Paint(row->background.Get(), rowBackground);
        row->nameText->SetColor(text);
        row->sizeText->SetColor(text);
        row->icon->SetColor(tint);
        row->favouriteIcon->Owner()->SetActive(_level == 3);
    }
    // The old selection is dropped before ClickFolder(-1) runs below, so that call starts no fade
    // on a row that is about to be repainted.
    _selFolder = -1;
    _selFolderFileID = -1;
    _isSection = false;
    if (_level == 1) {
        folderPanel->SetActive(false);
        fileList->Transform().SetOffsetMin({10, 5});
        fileList->Transform().SetOffsetMax({-10, -6});
        FlatListing();
    } else {
        folderPanel->SetActive(true);
        fileList->Transform().SetOffsetMin({kPanelWidth, 5});
        // At level 3 the list starts 56 below the top, clear of the section bar, which reaches
        // down to 50.
        fileList->Transform().SetOffsetMax({-10, _level == 3 ? -56.0f : -6.0f});
        ClickFolder(-1);
        for (int k = 0; k < static_cast<int>(_folderRows.size()); ++k) {
            auto* row = _folderRows[static_cast<std::size_t>(k)].Get();
            const int entry = FolderEntry(k);
            // There can be more pool rows than folders; the spare ones are hidden.
            if (!row || entry < 0) {
                if (row) row->Owner()->SetActive(false);
                continue;
            }
            const File& f = files[static_cast<std::size_t>(entry)];
            row->Owner()->SetActive(true);
            row->title->SetFont(font);
            row->title->SetColor(text);
            // A fade left from the last session would keep writing its own colour, so it is
            // stopped before the default is painted.
            engine::Tweens::Kill(row->background.Get());
            P::Paint(row->background.Get(), _routeFolderDefaultColor);
            row->background->SetPixelsPerUnitMultiplier(appDesignLevel == 0 ? 200.0f : 6.0f);
            row->icon->SetSprite(Icons()[0]);
            row->icon->SetColor(tint);
            row->title->SetText(f.Name);
            // Each layer takes 40 off the width: a folder on layer 2 is 160 wide and its title
            // 120.
            row->Owner()->Transform().SetSizeDelta({240.0f - 40.0f * static_cast<float>(f.Layer), kFolderRowHeight});
            row->title->Owner()->Transform().SetSizeDelta({row->Owner()->Transform().SizeDelta().x - 40, kFolderRowHeight});
        }
    }
    if (_level == 3) {
        sectionPanelBackground->SetPixelsPerUnitMultiplier(rowCorners);
        P::Paint(sectionPanelBackground.Get(), _routeFolderDefaultColor);
        for (int i = 0; i < static_cast<int>(sectionIcons.size()); ++i) {
            auto* icon = sectionIcons[static_cast<std::size_t>(i)].Get();
            if (i > 0) icon->SetSprite(Icons()[static_cast<std::size_t>(i)]);
            icon->SetColor(tint);
        }
        if (favouritesGradient) favouritesGradient->SetEnabled(appDesignLevel == 2);
    }
    sectionPanel->SetActive(_level == 3);
    // 1 is the top of the list. FlatListing does not scroll by itself, so level 1 depends on this
    // line.
    if (fileScroll) fileScroll->SetVerticalNormalizedPosition(1);
}

// Nothing to undo: OpenApp resets the selection and the listing, and favourites are kept for the
// next opening.
void FileExplorerApp::CloseApp() {}

// The name is passed separately from the entry because FlatListing puts a folder in front of it.
// Both indices have to be in range, as neither is checked.
void FileExplorerApp::FillRow(int row, int entry, const std::string& name) {
    auto* r = _rows[static_cast<std::size_t>(row)].Get();
    if (!r) return;
    const File& f = files[static_cast<std::size_t>(entry)];
    r->Initialize(name, f.Size, Icons()[static_cast<std::size_t>(f.Type)], _isLight, IsFavourite(entry));
    r->Owner()->SetActive(true);
}

// Every listing goes through here: a collapse still on its way from the last one stops, so its
// delayed hide cannot blank a row of this one.
void FileExplorerApp::Fill(const std::vector<int>& entries) {
    // Cleared before entries is read, so _shown itself must not be passed in.
    _shown.clear();
    const int rows = static_cast<int>(_rows.size());
    for (int i = 0; i < rows; ++i)
        if (auto* r = _rows[static_cast<std::size_t>(i)].Get()) r->CancelCollapse();
    for (int entry : entries) {
        // Entries beyond the row pool are left out. _shown grows by one for each row filled, which
        // keeps row i and _shown[i] on the same entry.
        if (static_cast<int>(_shown.size()) >= rows) break;
        FillRow(static_cast<int>(_shown.size()), entry, files[static_cast<std::size_t>(entry)].Name);
        _shown.push_back(entry);
    }
    for (int i = static_cast<int>(_shown.size()); i < rows; ++i)
        if (auto* r = _rows[static_cast<std::size_t>(i)].Get()) r->Owner()->SetActive(false);
    if (fileScroll) fileScroll->SetVerticalNormalizedPosition(1);
}

void FileExplorerApp::FlatListing() {
    for (auto& r : _rows)
        if (r) r->CancelCollapse();
    _shown.clear();
    // Walking down the list, each file is labelled with the nearest folder entry before it, or
    // with this disk name if none has come yet. Folders supply the label but get no row.
    std::string folder = "Disk (C:)";
    const int rows = static_cast<int>(_rows.size());
    for (int i = 0; i < static_cast<int>(files.size()); ++i) {
        const File& f = files[static_cast<std::size_t>(i)];
        if (f.Type == 0) {
            folder = f.Name;
            continue;
        }
        if (static_cast<int>(_shown.size()) >= rows) break;
        FillRow(static_cast<int>(_shown.size()), i, folder + " / " + f.Name);
        _shown.push_back(i);
    }
    for (int i = static_cast<int>(_shown.size()); i < rows; ++i)
        if (auto* r = _rows[static_cast<std::size_t>(i)].Get()) r->Owner()->SetActive(false);
}

void FileExplorerApp::FadeFolderRow(int row, Color color) {
    // A folder may have an ordinal beyond the panel's rows; it can still be opened, just without a
    // highlight.
    if (row < 0 || row >= static_cast<int>(_folderRows.size())) return;
    auto* r = _folderRows[static_cast<std::size_t>(row)].Get();
    if (!r || !r->background) return;
    Ref<engine::Image> bg(r->background.Get());
    // The fade reads and writes through a Ref, since the image can disappear during the quarter
    // second it runs. The image is also handed over as the tween's target, which is what OpenApp
    // uses to stop it.
    engine::Tweens::Colour([bg] { return bg ? bg->GetColor() : Color::White(); },
                           [bg](Color c) {
                               if (bg) P::Paint(bg.Get(), c);
                           },
                           color, 0.25f, bg.Get(), bg.Get(), "colour")
        .SetEase(engine::Ease::InOutSine);
}

void FileExplorerApp::ClickFolder(int id) {
    _isSection = false;
    // The old row fades back first, while _selFolder still names it.
    if (_selFolder >= 0) FadeFolderRow(_selFolder, _routeFolderDefaultColor);
    // Clicking the selected folder again closes it and returns to the root, just as a negative id
    // does.
    if (id < 0 || id == _selFolder) {
        _selFolder = -1;
        _selFolderFileID = -1;
        Fill(Children(-1));
        return;
    }
    const int entry = FolderEntry(id);
    if (entry < 0) return;
    FadeFolderRow(id, _routeFolderSelectedColor);
    _selFolderFileID = entry;
    _selFolder = id;
    Fill(Children(entry));
}

void FileExplorerApp::ClickFile(int id) {
    if (_level == 1) return;
    if (id < 0 || id >= static_cast<int>(_shown.size())) return;
    // In a section the row number counts into _sectionFileIds, otherwise into _shown. Fill copies
    // the section's entries in order, so both agree for the visible rows.
    const int entry = _isSection ? (id < static_cast<int>(_sectionFileIds.size()) ? _sectionFileIds[static_cast<std::size_t>(id)] : -1)
                                 : _shown[static_cast<std::size_t>(id)];
    // Only folders open. In a section that means a favourite folder, because the kind sections
    // hold no folders.
    if (entry < 0 || files[static_cast<std::size_t>(entry)].Type != 0) return;
    _isSection = false;
    _selFolderFileID = entry;
    // ClickFolder takes an ordinal, so the entry index is converted first. It also moves the
    // highlight in the panel to the folder opened from the list.
    ClickFolder(FolderOrdinal(entry));
}

void FileExplorerApp::ClickSection(int id) {
    _isSection = true;
    // The folder highlight is released before _selFolder is cleared, as a section spans the whole
    // disk and no single folder is selected.
    if (_selFolder >= 0) FadeFolderRow(_selFolder, _routeFolderDefaultColor);
    _selFolder = -1;
    _selFolderFileID = -1;
    // Rebuilt from all files on each click, so favourites changed since the last visit are taken
    // in.
    _sectionFileIds.clear();
    for (int i = 0; i < static_cast<int>(files.size()); ++i) {
        const File& f = files[static_cast<std::size_t>(i)];
        if (id == 0 ? IsFavourite(i) : f.Type == id) _sectionFileIds.push_back(i);
    }
    Fill(_sectionFileIds);
}

void FileExplorerApp::Favourite(int id, bool b) {
    if (id < 0 || id >= static_cast<int>(_shown.size())) return;
    // Favourites are stored as entry indices, so a mark survives a change of listing even though
    // the row number does not.
    const int entry = _isSection ? _sectionFileIds[static_cast<std::size_t>(id)] : _shown[static_cast<std::size_t>(id)];
    if (b) {
        // The check keeps an entry from being listed twice in the favourites section.
        if (!IsFavourite(entry)) favourites.push_back(entry);
        return;
    }
    std::erase(favourites, entry);
    // In a section the row folds away in place instead of the list being refilled. _shown and
    // _sectionFileIds keep the removed entry, so the numbers of the rows below still lead to the
    // right files.
    if (_isSection)
        if (auto* r = _rows[static_cast<std::size_t>(id)].Get()) r->Collapse();
}
