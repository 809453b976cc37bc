#pragma once
// The live preview of an operating system: wallpaper, home screen, lock screen, installer and logo panel
// drawn from a system's levels, design values and colours. One preview serves phones and one tablets;
// the design wizard draws the system in design on it and a drawn device runs it on its screen.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RoundedImage;
class Sprite;
class Text;
}  // namespace engine

class MobileOSPreview : public engine::Component {
public:
    // What a drawn device needs to run a system: its names, design string, values and logo.
    struct OsData {
        std::string seriesName;
        std::string versionName;
        std::string designString;
        std::vector<int> addValues;
        std::shared_ptr<engine::Sprite> logo;
    };
    struct Wallpaper {
        std::shared_ptr<engine::Sprite> sprite;
        engine::Color lightThemeColor, darkThemeColor;
        engine::Color lightThemeBackgroundElementsColor, lightThemeTextAndIconsColor;
        engine::Color darkThemeBackgroundElementsColor, darkThemeTextAndIconsColor;
    };

    static inline MobileOSPreview* SmartphoneOS = nullptr;
    static inline MobileOSPreview* TabletOS = nullptr;
    // The house design string a rival keeps for a line; filled by the rivals' news when it starts.
    static inline std::function<std::string(int officeID, int company)> companyDesigns;

    // company -1 the player, 0..11 a rival; nothing below -1.
    static std::optional<OsData> GetOsData(int company, int id);
    // Builds a preview under `parent` (its own preview area) with its tables loaded.
    static MobileOSPreview* Build(engine::GameObject* parent, bool forTablets);

    bool forTablets = false;
    std::vector<std::shared_ptr<engine::Sprite>> osLogos;
    std::vector<Wallpaper> wallpapers;
    std::vector<std::shared_ptr<engine::Sprite>> voiceAssistants;  // by level - 1

    engine::Ref<engine::Image> logoImage;
    engine::Ref<engine::Text> osNameText, osSeriesText, osVersionText;
    engine::Ref<engine::GameObject> buttonsGroup, handlesGroup;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Levels int[36], design values int[8], colours [8]; an absent area keeps the preview in its own.
    void UpdateDesign(const std::string& seriesName, const std::string& versionName, const std::vector<int>& levels,
                      const std::vector<int>& designValues, const std::vector<engine::Color>& colors,
                      engine::GameObject* previewArea, engine::GameObject* buttonArea, engine::GameObject* handleArea);
    // 0 home screen, 1 lock screen, 2 installer, 3 logo panel.
    void ChangePreviewTypeInstantly(int type);
    void ClickPreviewTypeButton(int type);
    int PreviewType() const { return _previewType; }
    void ShowVoiceAssistant(int level);
    void RunOnDevice(engine::GameObject* area);
    void DisableOnDevice();
    bool OnDevice() const { return _onDevice; }
    engine::Vector2 AreaSize() const { return _areaSize; }
    engine::GameObject* View(int type) const { return _views[static_cast<std::size_t>(type)].Get(); }

private:
    void LoadTables();
    void Redraw();
    void SwitchType(int type, float fade);

    std::array<engine::Ref<engine::GameObject>, 4> _views;
    std::array<engine::Ref<engine::RoundedImage>, 4> _buttons;
    engine::Ref<engine::Image> _wallpaper, _logoBackground, _installerBar, _lockBackdrop;
    engine::Ref<engine::Text> _clockText, _dateText, _installerText;
    engine::Ref<engine::GameObject> _appsGrid, _dock;
    std::vector<engine::Ref<engine::GameObject>> _voicePanels;
    engine::Ref<engine::GameObject> _ownArea;

    std::string _seriesName, _versionName;
    std::vector<int> _levels = std::vector<int>(36, 0);
    std::vector<int> _designValues = std::vector<int>(8, 0);
    std::vector<engine::Color> _colors = std::vector<engine::Color>(8, engine::Color::White());
    int _previewType = 0;
    bool _onDevice = false;
    engine::Vector2 _areaSize;
    float _voiceHide = 0.0f;
    int _voiceLevel = 0;
};
