#pragma once
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace ui {
class PanelStack;
}

namespace shell {

// The main menu's buttons, panels and notices, the first-launch language flow and the cloud icon.
class MainMenuUI : public engine::Singleton<MainMenuUI> {
public:
    static inline bool FirstOpen = false;

    // Notices requested while no menu exists wait for the next menu's start.
    static void ShowLogoNotLoaded();
    static void ShowSaveFileTooBig();
    // An upload that fits withdraws a save-too-big request still waiting: the save is no longer too big.
    static void SaveFileFits();
    // A fresh start of the menu's state (all data deleted, tests): nothing waits any more.
    static void ClearPendingNotices();
    static bool LogoNotLoadedPending() { return showLogoNotLoaded_; }
    static bool SaveFileTooBigPending() { return showSaveFileTooBig_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void MenuButtonClick(int id);
    void InfoClick();
    void RatingClick();
    void QuitButtonClick();
    void LoadFromCloudClick();
    void SaveToCloudClick();
    void ShowSaveSelectionUI();
    void ManuallySignInClick();
    void ChangeAuthStatus(bool signedIn);
    void ShowCloudSaveIcon(bool success);
    void ShowLanguageAfterSplash();
    void ShowLanguagePanel();
    void CloseLanguagePanel();
    void ShowCgAfterLanguage(engine::CanvasGroup* group);
    void ShowPollAfterSplash() { showPoll_ = true; }
    // Hides the menu's groups, waits 4 s, removes the splash panel, then shows the language panel
    // (waiting while a first launch chooses) or else the poll, and fades the groups in. Nothing in the
    // game starts it today.
    void RevealMenu();
    // The poll's answer buttons: the answer is kept in setting "poll_answer".
    void AnswerPoll(int answer);

    bool LanguageShown() const { return showLanguage_; }
    bool PollRequested() const { return showPoll_; }
    int CloudFlashes() const { return cloudFlashes_; }
    bool SaveTooBigShown() const { return saveTooBigShown_; }
    // The store's notices shown when the menu started, as the player read them.
    const std::vector<std::string>& StoreNoticesShown() const { return storeNotices_; }
    int LogoNoticesShown() const { return logoNoticesShown_; }

    // Scene data, set by the menu's builder.
    engine::GameObject* cloudSaveButtons = nullptr;
    engine::GameObject* signInButton = nullptr;
    engine::Text* logoNotLoadedText = nullptr;
    engine::CanvasGroup* saveFileTooBigPanel = nullptr;
    engine::Image* blackHider = nullptr;
    engine::Image* cloudSaveIcon = nullptr;
    engine::Color cloudSaveSuccessColor{0.28f, 0.85f, 0.52f, 1};
    engine::Color cloudSaveFailColor{1.0f, 0.39f, 0.39f, 1};
    engine::CanvasGroup* companyNamePanel = nullptr;
    engine::CanvasGroup* editorPanel = nullptr;
    engine::CanvasGroup* savesPanel = nullptr;
    engine::CanvasGroup* settingsPanel = nullptr;
    engine::CanvasGroup* feedbackPanel = nullptr;  // the feedback form, opened from the settings
    engine::CanvasGroup* infoPanel = nullptr;
    engine::CanvasGroup* languagePanel = nullptr;
    engine::CanvasGroup* pollPanel = nullptr;
    engine::CanvasGroup* storeNoticesPanel = nullptr;
    engine::Text* storeNoticesText = nullptr;
    engine::GameObject* splashPanel = nullptr;
    std::vector<engine::CanvasGroup*> menuGroups;  // what the reveal fades in
    ui::PanelStack* panels = nullptr;              // the screen's open panels (Cancel closes the top one)

private:
    void ShowLogoNotice();
    void ShowSaveTooBigPanel();
    void ShowStoreNotices();
    engine::Routine RevealRoutine();

    static inline bool showLogoNotLoaded_ = false;
    static inline bool showSaveFileTooBig_ = false;
    bool showLanguage_ = false;
    bool showPoll_ = false;
    int cloudFlashes_ = 0;
    bool saveTooBigShown_ = false;
    std::vector<std::string> storeNotices_;
    int logoNoticesShown_ = 0;
    std::size_t authListener_ = 0;
    bool listening_ = false;
};

}  // namespace shell
