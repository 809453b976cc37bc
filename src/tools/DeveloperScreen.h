#pragma once
// Developer builds only: the fourth screen, "DeveloperScene": the console with its output and the
// on-screen log, the timed quit, and the data screen (component database, preference import,
// translation). F12 on the menu and the game screens opens it through the scene switcher, which saves.
#ifdef PF_DEVELOPER_BUILD
#include <array>
#include <functional>
#include <string>

#include "core/LanguageController.h"
#include "operations/RandomEvents.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "tools/DatabaseInitializer.h"

namespace engine {
class Image;
class InputField;
class Text;
class Toggle;
}  // namespace engine

namespace Utils {

// The data screen's component: the fields and switches of the database builder, the preference import
// and the translation tool, and their buttons.
class DataScreen : public engine::Component {
public:
    DatabaseInitializer initializer;

    engine::Ref<engine::InputField> resourcesFolderInput, pathInput, preferenceNameInput, preferenceFileInput;
    engine::Ref<engine::InputField> folderInput, sourceLangInput, langSaveInput;
    engine::Ref<engine::Toggle> rewriteToggle, debugToggle;
    std::array<engine::Ref<engine::Toggle>, LanguageController::LanguageCount> translateToggles, markToggles;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::Text> progressText, statusText;

    static DataScreen* Instance() { return _instance; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void InitializeDatabase();
    void ImportPreferenceFromFile();
    void Translate();

private:
    void ReadFields();
    static inline DataScreen* _instance = nullptr;
};

class DeveloperKey;

// The developer screen's events strip: one of the 25 random events chosen with the arrows, forced on
// the game's next day, or a hacker attack started at once (stake 0). Both go back to the game.
class EventForcing : public engine::Component {
public:
    static const std::array<const char*, RandomEvents::EventsCount> Names;

    engine::Ref<engine::Text> nameText, statusText;
    int selected = 0;

    void Start() override;
    void Step(int delta);
    void Force();
    void Attack();

private:
    bool FromGame();
    void Show();
    // The request is kept for the game screen, which the switch then goes back to.
    void GoBack(const std::function<void(DeveloperKey&)>& request);
};

// F12 on the menu and the game screens opens the developer screen. Long-lived: it keeps the screen it
// was opened from, and hands the events strip's request to the game screen once that has started.
class DeveloperKey : public engine::Singleton<DeveloperKey> {
public:
    static DeveloperKey* Create();
    void Awake() override;
    void Update() override;

    int openedFrom = -1;       // the switcher's index of the screen F12 left, -1 when none
    int requestedEvent = -1;   // forced on the game's next day
    bool requestedAttack = false;

private:
    void ApplyRequest();
};

class DeveloperScreen {
public:
    static constexpr const char* SceneName = "DeveloperScene";
    static void Build();
    // The commands list that "commands" shows.
    static std::string CommandsList();
};

}  // namespace Utils
#endif
