/*
 * Runs the main menu: it opens panels, shows passing notices and forwards cloud and quit clicks.
 * Notices raised while no menu exists wait in static flags, which Start consumes when the next
 * menu appears. RevealRoutine holds the menu groups back behind the splash, and showLanguage_ and
 * FirstOpen tie it to the language panel. Tween and sign-in callbacks that can run late check an
 * engine::Ref before they touch an object.
 */
#include "shell/MainMenuUI.h"

#include "core/Animations.h"
#include "core/CloudSave.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "platform/BuildSettings.h"
#include "shell/Initialization.h"
#include "shell/SocialPlatformsController.h"
#include "ui/PanelStack.h"

#include <algorithm>

namespace shell {

using engine::Color;

namespace {
bool DesktopEdition() { return !engine::Device::IsMobilePlatform(); }
}  // namespace

// Can be called with no menu on screen: the notice is then remembered and Start shows it. Repeated
// calls before that still give one notice.
void MainMenuUI::ShowLogoNotLoaded() {
    if (Instance()) Instance()->ShowLogoNotice();
    else showLogoNotLoaded_ = true;
}

void MainMenuUI::ShowSaveFileTooBig() {
    if (Instance()) Instance()->ShowSaveTooBigPanel();
    else showSaveFileTooBig_ = true;
}

// Withdraws only a notice that is still waiting; a panel already open stays open.
void MainMenuUI::SaveFileFits() { showSaveFileTooBig_ = false; }

void MainMenuUI::ClearPendingNotices() {
    showLogoNotLoaded_ = false;
    showSaveFileTooBig_ = false;
}

void MainMenuUI::Awake() {
    FirstOpen = false;
    ClaimScreenInstance();
    // The cover is made opaque here so the menu is hidden before Start begins to fade it.
    if (blackHider) {
        blackHider->Owner()->SetActive(true);
        blackHider->SetColor(Color{0, 0, 0, 1});
    }
}

void MainMenuUI::Start() {
    if (blackHider) {
        auto* hider = blackHider;
        auto ref = engine::Ref<engine::Image>(hider);
        engine::Tweens::Colour([hider] { return hider->GetColor(); }, [hider](Color c) { hider->SetColor(c); },
                               Color{0, 0, 0, 0}, 0.5f, hider, hider, "color")
            .SetDelay(0.5f)
            .OnComplete([ref] {
                // Once transparent, the cover is switched off so it no longer lies over the menu.
                // The reference is checked because the image may be gone by then.
                if (auto* h = ref.Get()) h->Owner()->SetActive(false);
            });
    }
    if (showLogoNotLoaded_) {
        // Cleared before showing, so the next menu does not repeat the notice.
        showLogoNotLoaded_ = false;
        ShowLogoNotice();
    }
    if (showSaveFileTooBig_) {
        showSaveFileTooBig_ = false;
        ShowSaveTooBigPanel();
    }
    ShowStoreNotices();
    // The subscription belongs to another class and could call back after this menu is destroyed,
    // so the callback holds a checked reference instead of a plain pointer.
    auto self = engine::Ref<MainMenuUI>(this);
    authListener_ = static_cast<std::size_t>(SocialPlatformsController::SubscribeAuth([self](bool signedIn) {
        if (auto* menu = self.Get()) menu->ChangeAuthStatus(signedIn);
    }));
    // Tells OnDestroy that the stored id is real; a menu destroyed before Start has nothing to
    // unsubscribe.
    listening_ = true;
    // Sets the buttons from the present state, without waiting for the next sign-in change.
    ChangeAuthStatus(SocialPlatformsController::Authentificated);
}

void MainMenuUI::OnDestroy() {
    if (listening_) SocialPlatformsController::UnsubscribeAuth(static_cast<int>(authListener_));
}

// On mobile exactly one of the two is active: the cloud buttons when signed in, the sign-in button
// when not. On desktop both are hidden. Without the cloud buttons the sign-in button is left
// untouched too.
void MainMenuUI::ChangeAuthStatus(bool signedIn) {
    if (!cloudSaveButtons) return;
    cloudSaveButtons->SetActive(signedIn && !DesktopEdition());
    if (signInButton) signInButton->SetActive(!signedIn && engine::Device::IsMobilePlatform());
}

void MainMenuUI::ShowCloudSaveIcon(bool success) {
    ++cloudFlashes_;
    if (!cloudSaveIcon) return;
    auto* icon = cloudSaveIcon;
    Color full = success ? cloudSaveSuccessColor : cloudSaveFailColor;
    // Starts one full step of alpha below the target colour, so a colour with alpha 1 starts at 0.
    icon->SetColor(full.WithAlpha(full.a - 1));
    icon->Owner()->SetActive(true);
    // Stops colour tweens left from an earlier flash, which would otherwise compete with the new
    // ones for the icon's colour.
    engine::Tweens::Kill(icon);
    auto get = [icon] { return icon->GetColor(); };
    auto set = [icon](Color c) { icon->SetColor(c); };
    auto ref = engine::Ref<engine::Image>(icon);
    // Fades in for 0.25 s, holds for 2 s and fades out for 0.5 s, so the icon is switched off
    // after 2.75 s.
    auto seq = engine::Tweens::NewSequence();
    seq.Append(engine::Tweens::Colour(get, set, full, 0.25f, icon, icon, "color"));
    seq.AppendInterval(2.0f);
    seq.Append(engine::Tweens::Colour(get, set, full.WithAlpha(full.a - 1), 0.5f, icon, icon, "color"));
    seq.OnComplete([ref] {
        if (auto* i = ref.Get()) i->Owner()->SetActive(false);
    });
}

void MainMenuUI::ShowLogoNotice() {
    ++logoNoticesShown_;
    if (!logoNotLoadedText) return;
    auto* label = logoNotLoadedText;
    label->SetText("< " + LanguageController::GetCapString("logo_not_loaded"));
    label->SetColor(Color{1, 1, 1, 0});
    label->Owner()->SetActive(true);
    auto get = [label] { return label->GetColor(); };
    auto set = [label](Color c) { label->SetColor(c); };
    auto ref = engine::Ref<engine::Text>(label);
    auto seq = engine::Tweens::NewSequence();
    // When Start shows the notice, this wait matches the delay of the black cover, so the text
    // appears while the cover clears. The whole notice takes 2.5 s.
    seq.AppendInterval(0.5f);
    seq.Append(engine::Tweens::Colour(get, set, Color{1, 1, 1, 1}, 0.25f, label, label, "color"));
    seq.AppendInterval(1.5f);
    seq.Append(engine::Tweens::Colour(get, set, Color{1, 1, 1, 0}, 0.25f, label, label, "color"));
    seq.OnComplete([ref] {
        if (auto* l = ref.Get()) l->Owner()->SetActive(false);
    });
}

void MainMenuUI::ShowSaveTooBigPanel() {
    saveTooBigShown_ = true;
    if (saveFileTooBigPanel && panels) panels->Open(saveFileTooBigPanel);
}

void MainMenuUI::ShowStoreNotices() {
    // Every notice the store left since the last menu: one paragraph each, in the order they happened.
    for (const auto& notice : Data::TakeNotices()) {
        storeNotices_.push_back(notice.Text());
    }
    // The lines are already stored at this point, so they are kept even when there is no panel to
    // show them.
    if (storeNotices_.empty() || !storeNoticesPanel) return;
    std::string all;
    // The blank line goes in front of each paragraph but the first: "A" and "B" become "A", an
    // empty line, then "B".
    for (const auto& line : storeNotices_) all += (all.empty() ? "" : "\n\n") + line;
    if (storeNoticesText) storeNoticesText->SetText(all);
    if (panels) panels->Open(storeNoticesPanel);
}

// The id is the button's number in the scene. Play goes to the wizard, which decides what happens;
// 1 to 4 open their panels, and other ids do nothing.
void MainMenuUI::MenuButtonClick(int id) {
    switch (id) {
        case 0:
            if (auto* wizard = Initialization::Instance()) wizard->OnPlayClick();
            break;
        case 1: if (panels) panels->OpenBehindBlack(companyNamePanel); break;
        case 2: if (panels) panels->OpenBehindBlack(editorPanel); break;
        case 3: if (panels) panels->OpenBehindBlack(savesPanel); break;
        case 4: if (panels) panels->OpenBehindBlack(settingsPanel); break;
        default: break;
    }
}

void MainMenuUI::InfoClick() {
    if (panels) panels->OpenBehindBlack(infoPanel);
}

void MainMenuUI::RatingClick() {
    const auto& build = platform::BuildSettings::Get();
    // Only an iPhone uses the link from the build settings; every other platform, desktop
    // included, opens the Google Play page for the application's identifier.
    if (engine::Device::CurrentPlatform() == engine::Device::Platform::IPhone) engine::Device::OpenURL(build.Link("app_store_page"));
    else engine::Device::OpenURL("https://play.google.com/store/apps/details?id=" + engine::Device::ApplicationIdentifier());
}

void MainMenuUI::QuitButtonClick() {
    // The local save comes before the cloud request, and quitting comes last.
    Data::Save();
    if (auto* cloud = SocialPlatformsController::Instance()) cloud->SaveToCloud();
    engine::Device::Quit();
}

void MainMenuUI::LoadFromCloudClick() {
    if (auto* cloud = SocialPlatformsController::Instance()) cloud->OpenSavedGameForLoading(SocialPlatformsController::SavedGameName);
}

void MainMenuUI::SaveToCloudClick() {
    if (auto* cloud = SocialPlatformsController::Instance()) cloud->SaveToCloud();
}

void MainMenuUI::ShowSaveSelectionUI() {
    if (auto* cloud = SocialPlatformsController::Instance()) cloud->ShowSelectUI();
}

void MainMenuUI::ManuallySignInClick() {
    if (auto* cloud = SocialPlatformsController::Instance()) cloud->ManuallySignIn();
}

// Call it after Awake, which resets FirstOpen. FirstOpen blocks ShowCgAfterLanguage, while
// showLanguage_ makes RevealRoutine wait until CloseLanguagePanel clears both.
void MainMenuUI::ShowLanguageAfterSplash() {
    FirstOpen = true;
    ShowLanguagePanel();
    showLanguage_ = true;
}

void MainMenuUI::ShowLanguagePanel() {
    if (!languagePanel || !panels) return;
    panels->Show(languagePanel);
}

void MainMenuUI::CloseLanguagePanel() {
    engine::Log::Info("Closing language panel");
    showLanguage_ = false;
    FirstOpen = false;
    if (panels) panels->Close(languagePanel);
}

void MainMenuUI::RevealMenu() { StartRoutine(RevealRoutine()); }

engine::Routine MainMenuUI::RevealRoutine() {
    // The groups are hidden and disabled before the first wait, so nothing behind the splash can
    // be seen or used early.
    for (auto* group : menuGroups) {
        if (!group) continue;
        group->SetAlpha(0);
        group->SetInteractable(false);
    }
    co_await engine::WaitSeconds(4.0);
    if (splashPanel) {
        engine::GameObject::Destroy(splashPanel);
        splashPanel = nullptr;
    }
    // The language choice comes before the poll: if it was shown, the poll is not opened in this
    // run. The menu waits for the language panel to close but does not wait for a poll answer.
    if (showLanguage_) {
        ShowLanguagePanel();
        while (showLanguage_) co_await engine::NextFrame();
    } else if (showPoll_) {
        if (panels) panels->Open(pollPanel);
    }
    for (auto* group : menuGroups) {
        if (!group) continue;
        // Input is enabled as the fade begins, so the menu can be used during the last 0.25 s.
        group->SetInteractable(true);
        engine::Tweens::Fade(group, 1, 0.25f);
    }
}

void MainMenuUI::AnswerPoll(int answer) {
    Data::SetIntSetting("poll_answer", answer);
    showPoll_ = false;
    if (panels) panels->Close(pollPanel);
}

void MainMenuUI::ShowCgAfterLanguage(engine::CanvasGroup* group) {
    // A request made while the first language choice is pending is dropped, not queued, so the
    // caller has to ask again.
    if (FirstOpen || !group || !panels) return;
    panels->Open(group);
}

}  // namespace shell
