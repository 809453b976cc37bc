#include "previews/MobileOSPreview.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/CompanyLogoImage.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/Variables.h"
#include "ui/DesignFonts.h"
#include "ui/DeviceParts.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Gradient.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectMask2D.h"
#include "engine/Resources.h"
#include "engine/RoundedImage.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

constexpr int kApps = 20;          // characteristics 16..35 are the system's apps
constexpr float kDim = 0.078f;     // a view button not shown
constexpr float kLit = 0.294f;     // the view button shown

template <class T>
const T& Clamped(const std::vector<T>& list, int index) {
    return list[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

int At(const std::vector<int>& v, std::size_t i) { return i < v.size() ? v[i] : 0; }

Color ColorAt(const std::vector<Color>& v, std::size_t i) { return i < v.size() ? v[i] : Color::White(); }

Color ReadColor(const nlohmann::json& j) {
    if (!j.is_array() || j.size() != 4) return Color::White();
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

engine::CanvasGroup* Group(GameObject* o) {
    auto* g = o->GetComponent<engine::CanvasGroup>();
    return g ? g : o->AddComponent<engine::CanvasGroup>();
}

void Anchor(GameObject* o, Vector2 anchor) { o->Transform().SetAnchors(anchor, anchor); }

}  // namespace

std::optional<MobileOSPreview::OsData> MobileOSPreview::GetOsData(int company, int id) {
    if (company < -1) return std::nullopt;
    OsData data;
    if (company == -1) {
        const auto names = Data::GetStringArray("OSNames");
        const int series = Data::GetInt("OSSeries" + std::to_string(id), 0);
        data.seriesName = series >= 0 && series < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(series)] : "";
        data.versionName = Data::GetString("OSVersionName" + std::to_string(id), "");
        data.designString = Data::GetString("OSDesign" + std::to_string(id), "");
        data.addValues = Data::GetIntArray("OSValues" + std::to_string(id));
        data.logo = CompanyLogoImage::SpriteOf(Data::LogoSprite);
        return data;
    }
    if (id < 0 || id >= Data::GetComponentsNumber(3, company)) return std::nullopt;
    const auto& product = Data::GetNewComponent(3, company, id);
    // A rival's system is named "<series words> <version>".
    const auto space = product.name.find_last_of(' ');
    data.seriesName = space == std::string::npos ? "" : product.name.substr(0, space);
    data.versionName = space == std::string::npos ? product.name : product.name.substr(space + 1);
    data.designString = companyDesigns ? companyDesigns(3, company) : std::string();
    data.addValues = product.Values().value_or(std::vector<int>{});
    data.logo = CompanyLogoImage::SpriteOf(Data::Logo{Data::Logo::Source::Rival, company, nullptr});
    return data;
}

void MobileOSPreview::LoadTables() {
    const auto text = engine::Resources::LoadText("Devices/os-wallpapers");
    const auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!doc.is_object()) {
        engine::Log::Error("Devices/os-wallpapers is missing or unreadable: the system preview shows a plain screen");
    } else {
        for (const auto& logo : doc.value("logos", nlohmann::json::array())) osLogos.push_back(engine::Sprite::Load(logo.get<std::string>()));
        for (const auto& panel : doc.value("voiceAssistants", nlohmann::json::array()))
            voiceAssistants.push_back(engine::Sprite::Load(panel.get<std::string>()));
        for (const auto& w : doc.value("wallpapers", nlohmann::json::array())) {
            Wallpaper wp;
            wp.sprite = engine::Sprite::Load(w.value("sprite", ""));
            wp.lightThemeColor = ReadColor(w.value("lightThemeColor", nlohmann::json()));
            wp.darkThemeColor = ReadColor(w.value("darkThemeColor", nlohmann::json()));
            wp.lightThemeBackgroundElementsColor = ReadColor(w.value("lightThemeBackgroundElementsColor", nlohmann::json()));
            wp.lightThemeTextAndIconsColor = ReadColor(w.value("lightThemeTextAndIconsColor", nlohmann::json()));
            wp.darkThemeBackgroundElementsColor = ReadColor(w.value("darkThemeBackgroundElementsColor", nlohmann::json()));
            wp.darkThemeTextAndIconsColor = ReadColor(w.value("darkThemeTextAndIconsColor", nlohmann::json()));
            wallpapers.push_back(std::move(wp));
        }
    }
    if (osLogos.empty()) osLogos.push_back(nullptr);
    if (wallpapers.empty()) wallpapers.push_back(Wallpaper{});
}

MobileOSPreview* MobileOSPreview::Build(GameObject* parent, bool tablets) {
    auto* root = DeviceParts::Stretched(parent, tablets ? "TabletOS" : "SmartphoneOS");
    root->AddComponent<engine::RectMask2D>();
    auto* preview = root->AddComponent<MobileOSPreview>();
    preview->forTablets = tablets;
    preview->_ownArea = parent;

    auto* wallpaper = DeviceParts::Stretched(root, "Wallpaper")->AddComponent<engine::Image>();
    wallpaper->SetRaycastTarget(false);
    preview->_wallpaper = wallpaper;

    // Home screen: the app grid and the dock.
    auto* home = DeviceParts::Stretched(root, "HomeScreen");
    Group(home);
    preview->_views[0] = home;
    auto* grid = DeviceParts::Stretched(home, "Apps");
    preview->_appsGrid = grid;
    const int columns = tablets ? 8 : 4;
    for (int i = 0; i < kApps; ++i) {
        auto* app = DeviceParts::Child(grid, "App" + std::to_string(i), {}, {84, 110});
        Anchor(app, {0.5f, 1.0f});
        const int row = i / columns, column = i % columns;
        app->Transform().SetAnchoredPosition({(column - (columns - 1) * 0.5f) * 112.0f, -110.0f - row * 128.0f});
        DeviceParts::Rounded(app, "Icon", {0, 12}, {80, 80}, 22);
        DeviceParts::Label(app, "Letter", "", 38, {0, 12}, {80, 80});
        DeviceParts::Label(app, "Name", "", 14, {0, -44}, {108, 20});
    }
    auto* dock = DeviceParts::Rounded(home, "Dock", {0, 70}, {460, 110}, 40);
    Anchor(dock->Owner(), {0.5f, 0.0f});
    preview->_dock = dock->Owner();

    // Lock screen: the time and date over a dimmed wallpaper.
    auto* lock = DeviceParts::Stretched(home->Parent(), "LockScreen");
    Group(lock);
    preview->_views[1] = lock;
    auto* backdrop = DeviceParts::Stretched(lock, "Backdrop")->AddComponent<engine::Image>();
    backdrop->SetRaycastTarget(false);
    preview->_lockBackdrop = backdrop;
    auto* clock = DeviceParts::Label(lock, "Clock", "09:41", 120, {0, -210}, {480, 150});
    Anchor(clock->Owner(), {0.5f, 1.0f});
    preview->_clockText = clock;
    auto* date = DeviceParts::Label(lock, "Date", "27.03", 30, {0, -310}, {480, 40});
    Anchor(date->Owner(), {0.5f, 1.0f});
    preview->_dateText = date;

    // Installer: the system's logo and a progress bar.
    auto* installer = DeviceParts::Stretched(root, "Installer");
    Group(installer);
    preview->_views[2] = installer;
    DeviceParts::Stretched(installer, "Shade")->AddComponent<engine::Image>()->SetColor(Color{0, 0, 0, 0.55f});
    auto* installerLogo = DeviceParts::Picture(installer, "Logo", "", {0, 60}, {180, 180});
    installerLogo->SetPreserveAspect(true);
    auto* installerText = DeviceParts::Label(installer, "Name", "", 34, {0, -70}, {460, 50});
    preview->_installerText = installerText;
    DeviceParts::Rounded(installer, "Track", {0, -140}, {300, 12}, 6, Color{1, 1, 1, 0.25f});
    auto* bar = DeviceParts::Child(installer, "Bar", {0, -140}, {300, 12})->AddComponent<engine::Image>();
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.62f);
    preview->_installerBar = bar;

    // Logo panel: the logo on its gradient and the names, each movable in the design editor.
    auto* logoPanel = DeviceParts::Stretched(root, "LogoPanel");
    Group(logoPanel);
    preview->_views[3] = logoPanel;
    auto* logoBackground = DeviceParts::Stretched(logoPanel, "Background")->AddComponent<engine::Image>();
    logoBackground->SetRaycastTarget(false);
    logoBackground->Owner()->AddComponent<engine::Gradient>();
    preview->_logoBackground = logoBackground;
    auto* logo = DeviceParts::Picture(logoPanel, "Logo", "", {0, 0}, {300, 300});
    logo->SetPreserveAspect(true);
    logo->Owner()->AddComponent<engine::Gradient>();
    preview->logoImage = logo;
    preview->osNameText = DeviceParts::Label(logoPanel, "SystemName", "", 52, {0, -250}, {350, 100});
    preview->osSeriesText = DeviceParts::Label(logoPanel, "SeriesName", "", 40, {0, -225}, {350, 75});
    preview->osVersionText = DeviceParts::Label(logoPanel, "VersionName", "", 40, {0, -325}, {200, 75});
    for (auto* t : {preview->osNameText.Get(), preview->osSeriesText.Get(), preview->osVersionText.Get()}) t->SetBestFit(true, 10, 60);

    for (std::size_t level = 0; level < 5; ++level) {
        auto* panel = DeviceParts::Picture(root, "VoiceAssistant" + std::to_string(level + 1), "", {0, 120}, {320, 120});
        Anchor(panel->Owner(), {0.5f, 0.0f});
        Group(panel->Owner())->SetAlpha(0.0f);
        panel->Owner()->SetActive(false);
        preview->_voicePanels.push_back(panel->Owner());
    }

    // View buttons and the logo panel's handles; the design view moves them into its own areas.
    auto* buttons = DeviceParts::Child(root, "ViewButtons", {0, 40}, {300, 60});
    Anchor(buttons, {0.5f, 0.0f});
    preview->buttonsGroup = buttons;
    for (int type = 0; type < 4; ++type) {
        auto* b = DeviceParts::Rounded(buttons, "View" + std::to_string(type), {(type - 1.5f) * 72.0f, 0}, {60, 60}, 30,
                                       Color{1, 1, 1, type == 0 ? kLit : kDim});
        b->SetRaycastTarget(true);
        DeviceParts::Picture(b->Owner(), "Icon", "sprites/devices/os/view-" + std::to_string(type), {}, {36, 36})
            ->SetPreserveAspect(true);
        auto* button = b->Owner()->AddComponent<engine::Button>();
        button->onClick.AddListener([preview, type] { preview->ClickPreviewTypeButton(type); });
        preview->_buttons[static_cast<std::size_t>(type)] = b;
    }
    auto* handles = DeviceParts::Stretched(root, "Handles");
    handles->SetActive(false);
    preview->handlesGroup = handles;

    preview->LoadTables();
    for (std::size_t level = 0; level < preview->_voicePanels.size(); ++level)
        if (level < preview->voiceAssistants.size())
            preview->_voicePanels[level]->GetComponent<engine::Image>()->SetSprite(preview->voiceAssistants[level]);
    preview->ChangePreviewTypeInstantly(0);
    for (int type = 1; type < 4; ++type) preview->_views[static_cast<std::size_t>(type)]->SetActive(false);
    preview->Redraw();
    return preview;
}

void MobileOSPreview::Awake() {
    if (forTablets) TabletOS = this;
    else SmartphoneOS = this;
}

void MobileOSPreview::OnDestroy() {
    if (SmartphoneOS == this) SmartphoneOS = nullptr;
    if (TabletOS == this) TabletOS = nullptr;
}

void MobileOSPreview::Update() {
    if (_voiceHide <= 0.0f) return;
    _voiceHide -= engine::Time::DeltaTime();
    if (_voiceHide > 0.0f) return;
    _voiceHide = 0.0f;
    for (auto& panel : _voicePanels)
        if (panel && panel->ActiveSelf()) {
            GameObject* p = panel.Get();
            engine::Tweens::Fade(Group(p), 0.0f, 0.25f).OnComplete([ref = engine::Ref<GameObject>(p)] {
                if (ref) ref->SetActive(false);
            });
        }
}

void MobileOSPreview::UpdateDesign(const std::string& seriesName, const std::string& versionName, const std::vector<int>& levels,
                                   const std::vector<int>& designValues, const std::vector<Color>& colors,
                                   GameObject* previewArea, GameObject* buttonArea, GameObject* handleArea) {
    GameObject* area = previewArea ? previewArea : _ownArea.Get();
    if (area && Owner()->Parent() != area && !_onDevice) {
        Owner()->SetParent(area, false);
        Owner()->Transform().Stretch();
    }
    if (buttonsGroup) {
        buttonsGroup->SetActive(buttonArea != nullptr && !_onDevice);
        if (buttonArea) buttonsGroup->SetParent(buttonArea, false);
    }
    if (handlesGroup) {
        if (handleArea) handlesGroup->SetParent(handleArea, false);
        handlesGroup->SetActive(handleArea != nullptr && _previewType == 3 && !_onDevice);
    }
    _seriesName = seriesName;
    _versionName = versionName;
    _levels = levels;
    _levels.resize(36, 0);
    _designValues = designValues;
    _designValues.resize(8, 0);
    _colors = colors;
    _colors.resize(8, Color::White());
    Redraw();
}

void MobileOSPreview::Redraw() {
    const Color wallTint = ColorAt(_colors, 0), elements = ColorAt(_colors, 1), ink = ColorAt(_colors, 2);
    const Wallpaper& wp = Clamped(wallpapers, At(_designValues, 1));
    if (_wallpaper) {
        _wallpaper->SetSprite(wp.sprite);
        _wallpaper->SetColor(wallTint);
    }
    const std::string& font = DesignFonts::Font(At(_designValues, 2));
    const std::string name = _seriesName.empty() ? _versionName : _versionName.empty() ? _seriesName : _seriesName + " " + _versionName;

    // Home screen: the apps the system has, drawn rounder and the dock fuller as their design levels rise.
    const int appsDesign = At(_levels, 0), homeDesign = At(_levels, 1);
    if (_appsGrid) {
        int shown = 0;
        const int columns = forTablets ? 8 : 4;
        for (int i = 0; i < kApps; ++i) {
            GameObject* app = _appsGrid->Child(static_cast<std::size_t>(i));
            const bool available = At(_levels, static_cast<std::size_t>(16 + i)) > 0;
            app->SetActive(available);
            if (!available) continue;
            const int row = shown / columns, column = shown % columns;
            ++shown;
            app->Transform().SetAnchoredPosition({(column - (columns - 1) * 0.5f) * 112.0f, -110.0f - row * 128.0f});
            auto* icon = app->Find("Icon")->GetComponent<engine::RoundedImage>();
            icon->SetColor(elements);
            icon->SetRadius(std::clamp(10.0f + appsDesign * 4.0f, 10.0f, 40.0f));
            const std::string& key = Variables::CHAR_KEYS()[3][static_cast<std::size_t>(16 + i)];
            const std::string title = LanguageController::GetCapString(key);
            auto* letter = app->Find("Letter")->GetComponent<engine::Text>();
            letter->SetText(title.substr(0, title.empty() ? 0 : 1));
            letter->SetFont(font);
            letter->SetColor(ink);
            auto* label = app->Find("Name")->GetComponent<engine::Text>();
            label->SetText(title);
            label->SetFont(font);
            label->SetColor(ink);
            label->SetBestFit(true, 8, 14);
        }
    }
    if (_dock) {
        _dock->SetActive(homeDesign > 0);
        _dock->GetComponent<engine::RoundedImage>()->SetColor(elements);
    }
    // Lock screen.
    if (_lockBackdrop) {
        _lockBackdrop->SetColor(Color{elements.r, elements.g, elements.b, 0.18f + 0.04f * std::min(At(_levels, 2), 5)});
    }
    for (auto* t : {_clockText.Get(), _dateText.Get()}) {
        if (!t) continue;
        t->SetFont(font);
        t->SetColor(ink);
    }
    if (_dateText) _dateText->Owner()->SetActive(At(_levels, 2) > 0);
    // Installer.
    if (_installerText) {
        _installerText->SetText(name);
        _installerText->SetFont(font);
        if (auto* l = _installerText->Owner()->Parent()->Find("Logo")) {
            auto* image = l->GetComponent<engine::Image>();
            image->SetSprite(Clamped(osLogos, At(_designValues, 4)));
            image->SetColor(ColorAt(_colors, 5));
        }
    }
    if (_installerBar) _installerBar->SetColor(elements.WithAlpha(1.0f));
    // Logo panel.
    if (_logoBackground) {
        _logoBackground->SetColor(Color::White());
        auto* g = _logoBackground->Owner()->GetComponent<engine::Gradient>();
        g->SetColors(ColorAt(_colors, 3), ColorAt(_colors, 4));
        g->SetAngle(static_cast<float>(At(_designValues, 3)));
    }
    if (logoImage) {
        logoImage->SetSprite(Clamped(osLogos, At(_designValues, 4)));
        logoImage->SetColor(Color::White());
        auto* g = logoImage->Owner()->GetComponent<engine::Gradient>();
        g->SetColors(ColorAt(_colors, 5), ColorAt(_colors, 6));
        g->SetAngle(static_cast<float>(At(_designValues, 5)));
    }
    // Logo text style: 0 the system name, 1 series and version, 2 the series alone, 3 no text.
    const int style = At(_designValues, 6);
    const std::string& logoFont = DesignFonts::Font(At(_designValues, 7));
    const Color logoInk = ColorAt(_colors, 7);
    auto setText = [&](engine::Ref<engine::Text>& t, const std::string& s, bool shown) {
        if (!t) return;
        t->SetText(s);
        t->SetFont(logoFont);
        t->SetColor(logoInk);
        t->Owner()->SetActive(shown && !s.empty());
    };
    setText(osNameText, name, style == 0);
    setText(osSeriesText, _seriesName, style == 1 || style == 2);
    setText(osVersionText, _versionName, style == 1);
}

void MobileOSPreview::SwitchType(int type, float fade) {
    const int old = _previewType;
    _previewType = type;
    for (int t = 0; t < 4; ++t) {
        GameObject* view = _views[static_cast<std::size_t>(t)].Get();
        if (!view) continue;
        auto* group = Group(view);
        if (t == type) {
            view->SetActive(true);
            if (fade > 0.0f) {
                group->SetAlpha(0.0f);
                engine::Tweens::Fade(group, 1.0f, fade);
            } else {
                group->SetAlpha(1.0f);
            }
        } else if (t == old && fade > 0.0f) {
            engine::Tweens::Fade(group, 0.0f, fade).OnComplete([ref = engine::Ref<GameObject>(view), this, t] {
                if (ref && _previewType != t) ref->SetActive(false);
            });
        } else {
            engine::Tweens::Kill(group);
            view->SetActive(false);
        }
    }
    for (int t = 0; t < 4; ++t) {
        engine::RoundedImage* disc = _buttons[static_cast<std::size_t>(t)].Get();
        if (!disc) continue;
        const float alpha = t == type ? kLit : kDim;
        if (fade > 0.0f) engine::Tweens::GraphicAlpha(disc, alpha, 0.25f);
        else disc->SetAlpha(alpha);
    }
    if (type == 1 && _views[1]) _views[1]->Transform().SetAnchoredPosition({0, 0});
}

void MobileOSPreview::ChangePreviewTypeInstantly(int type) {
    if (type == _previewType && _views[static_cast<std::size_t>(std::clamp(type, 0, 3))] &&
        _views[static_cast<std::size_t>(std::clamp(type, 0, 3))]->ActiveSelf())
        return;
    if (type < 0 || type > 3) return;
    SwitchType(type, 0.0f);
    if (handlesGroup) handlesGroup->SetActive(type == 3 && !_onDevice && handlesGroup->Parent() != Owner());
}

void MobileOSPreview::ClickPreviewTypeButton(int type) {
    if (type == _previewType || type < 0 || type > 3) return;
    const int animations = At(_levels, 6);
    const float fade = animations >= 2 ? 0.15f : animations == 1 ? 0.25f : 0.0f;
    SwitchType(type, fade);
    if (animations >= 2 && (type == 1 || type == 2) && _wallpaper) {
        auto& rt = _wallpaper->Owner()->Transform();
        rt.SetLocalScale({1.25f, 1.25f});
        engine::Tweens::Scale(&rt, 1.0f, 0.3f).SetEase(engine::Ease::OutCubic);
    }
    if (handlesGroup) {
        handlesGroup->SetActive(false);
        if (type == 3 && !_onDevice && handlesGroup->Parent() != Owner()) {
            const float delay = animations >= 2 ? 0.3f : animations == 1 ? 0.25f : 0.0f;
            if (delay <= 0.0f) {
                handlesGroup->SetActive(true);
            } else {
                engine::Tweens::Float([] { return 0.0f; }, [](float) {}, 1.0f, delay, Owner())
                    .OnComplete([ref = handlesGroup, this] {
                        if (ref && _previewType == 3) ref->SetActive(true);
                    });
            }
        }
    }
}

void MobileOSPreview::ShowVoiceAssistant(int level) {
    if (level <= 0 || _voicePanels.empty()) return;
    const std::size_t index = static_cast<std::size_t>(std::min(level, static_cast<int>(_voicePanels.size())) - 1);
    for (std::size_t i = 0; i < _voicePanels.size(); ++i)
        if (i != index && _voicePanels[i]) _voicePanels[i]->SetActive(false);
    GameObject* panel = _voicePanels[index].Get();
    panel->SetActive(true);
    panel->SetAsLastSibling();
    engine::Tweens::Fade(Group(panel), 1.0f, 0.25f);
    _voiceHide = 1.5f + 0.25f;
    _voiceLevel = level;
}

void MobileOSPreview::RunOnDevice(GameObject* area) {
    if (!area) return;
    _onDevice = true;
    auto& rt = Owner()->Transform();
    Owner()->SetParent(area, false);
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.SetAnchoredPosition({0, 0});
    const Vector2 size = area->Transform().Size();
    _areaSize = size;
    const float a = size.x > 0.0f ? size.y / size.x : 16.0f / 9.0f;
    const Vector2 own = a > 1.7777778f ? Vector2{505.0f, 505.0f * a} : Vector2{900.0f / a, 900.0f};
    rt.SetSizeDelta(own);
    const float scale = own.x > 0.0f ? size.x / own.x : 1.0f;
    rt.SetLocalScale({scale, scale});
    if (buttonsGroup) buttonsGroup->SetActive(false);
    if (handlesGroup) handlesGroup->SetActive(false);
    SwitchType(1, 0.0f);
}

void MobileOSPreview::DisableOnDevice() {
    _onDevice = false;
    GameObject* area = _ownArea.Get();
    if (!area) return;
    auto& rt = Owner()->Transform();
    Owner()->SetParent(area, false);
    rt.Stretch();
    rt.SetLocalScale({1, 1});
    _areaSize = area->Transform().Size();
}
