#pragma once
// The mock desktop's antivirus: a fast scan that writes six fixed progress lines while a bar fills, a
// cloud-security switch and a 3-second cleaning. Nothing is scanned or found, nothing is stored. It
// sits on the mock layer's always-active root with its window by reference, so a scan or a cleaning
// goes on while the window is hidden or closed.
#include <array>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

class OSApp;

class AntivirusApp : public engine::Component {
public:
    static constexpr std::array<const char*, 6> _fastScanStrings{
        "• Updating database...\n",         "• Checking local files...\n",       "• Analyzing system files...\n",
        "• Checking the system registry...\n", "• Scanning network connections...\n", "• Checking running services..."};
    static constexpr const char* FinishedText = "Scan complete: no threats found.\nYour computer is protected.";
    static constexpr const char* CloudOnText = "Cloud security enabled";
    static constexpr const char* CloudOffText = "Cloud security disabled";
    // Typed characters per second at animation level 2.
    static constexpr float TypingRate = 50.0f;

    // The characters of a line (UTF-8 code points, not bytes).
    static std::size_t Characters(std::string_view line);
    // The first `count` characters of a line.
    static std::string FirstCharacters(std::string_view line, std::size_t count);
    // The pause after a line of the scan at an animation level.
    static float LinePause(std::string_view line, int animationsLevel);

    static AntivirusApp* Build(OSApp* window, engine::GameObject* content, engine::GameObject* host);

    int _level = 0;
    int _selSection = 0;
    bool _fastScan = false, _cloudSecurityEnabled = false, _cleaning = false;
    std::array<engine::Ref<engine::Image>, 3> sectionButtons;
    std::array<engine::Ref<engine::CanvasGroup>, 3> sectionPanels;
    engine::Ref<engine::GameObject> sectionsPanel;
    engine::Ref<engine::Image> fastScanButton, fastScanProgressBar;
    engine::Ref<engine::GameObject> fastScanPanel;
    engine::Ref<engine::Text> fastScanProgressText, fastScanFinishedText;
    engine::Ref<engine::Image> cloudSecurityButton, cloudSecurityStroke, cloudSecurityIcon;
    engine::Ref<engine::Text> cloudSecurityText;
    engine::Ref<engine::Image> cleaningButton, cleaningProgressBar, cleaningIcon;
    engine::Color accentColor{0.16f, 0.55f, 1.0f, 1}, lightBlueColor{0.35f, 0.78f, 1.0f, 1}, lightRedColor{1.0f, 0.45f, 0.45f, 1},
        lightOrangeColor{1.0f, 0.7f, 0.3f, 1};
    engine::Ref<OSApp> _osApp;

    void OpenApp(int appDesignLevel, bool isLight);
    void CloseApp() {}
    void SelectSection(int id) { SelectSection(id, 0.25f); }
    void SelectSection(int id, float time);
    void FastScan();
    void CloudSecurity();
    void Cleaning();
    void OnDisable() override;

private:
    int AnimationsLevel() const;
    void Bounce(engine::Image* button);
    engine::Routine ScanRoutine();
    engine::Routine CleaningRoutine();
    float _fillTarget = 0.0f;
    bool _slid = false;
};
