/*
 * Builds and runs the boot screen. Awake fades it in from black, Start settles the first-run
 * settings, and Update turns the ring and counts time until HandOver fades to black and loads the
 * menu. The cloud step is followed by polling the static flags of CloudConnection.
 * CloudConnectionStarted both keeps CloudStatus running and holds the hand-over back, up to the
 * time limit, so CloudStatus has to clear it once an outcome is known.
 */
#include "shell/InitializationController.h"

#include "core/BlurDisabler.h"
#include "core/Data.h"
#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/Image.h"
#include "engine/PreferenceStore.h"
#include "engine/Screens.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "shell/CloudConnection.h"
#include "shell/SceneController.h"
#include "ui/Builders.h"

namespace shell {

using engine::Color;
using CC = CloudConnection;

namespace {
engine::Tween ColourTo(engine::Graphic* g, Color c, float time) {
    return engine::Tweens::Colour([g] { return g->GetColor(); }, [g](Color v) { g->SetColor(v); }, c, time, g, g, "color");
}
}  // namespace

bool InitializationController::OnBeforeSplashScreen() {
    return engine::PreferenceStore::Instance().GetInt("FullScreen", 1) == 1;
}

void InitializationController::CheckInitSettings() { CheckInitSettings(engine::Device::SystemMemoryMB()); }

// A stored value is kept whatever the memory. On a first run 2047 MB stores true and false, 3072
// MB stores false for both, and 4096 MB stores false and true.
void InitializationController::CheckInitSettings(int memoryMB) {
    if (!Data::HasBoolSetting("disable_app_open_animation")) Data::SetBoolSetting("disable_app_open_animation", memoryMB < 2048);
    if (!Data::HasBoolSetting("use_new_graphs")) Data::SetBoolSetting("use_new_graphs", memoryMB > 4095);
}

void InitializationController::Build() {
    auto* root = engine::GameObject::Create("Canvas");
    root->Transform().Stretch();
    root->AddComponent<engine::Canvas>();
    auto* background = root->AddComponent<engine::Image>();
    background->SetSprite(engine::Sprite::Load("sprites/screens/boot"));

    auto* controller = root->AddComponent<InitializationController>();
    const engine::Vector2 centre{0.5f, 0.5f};
    auto* ring = ui::Picture(root, {.name = "ProgressRing", .sprite = "sprites/icons/ring", .anchor = centre, .position = {0, -230},
                                    .size = {64, 64}, .color = ui::palette::AccentCyan});
    ring->SetType(engine::Image::Type::Filled);
    ring->SetFillMethod(engine::Image::FillMethod::Radial360);
    controller->loadingProgressBar = ring;
    controller->loadedCheckmark = ui::Picture(root, {.name = "Checkmark", .sprite = "sprites/icons/check", .anchor = centre,
                                                     .position = {0, -230}, .size = {36, 36}});
    controller->cloudIcon = ui::Picture(root, {.name = "CloudIcon", .sprite = "sprites/icons/cloud", .anchor = {1, 0},
                                               .position = {-70, 60}, .size = {56, 56}});
    controller->connectionStatusText =
        ui::Label(root, {.name = "ConnectionStatus", .anchor = {1, 0}, .position = {-360, 60}, .size = {520, 40},
                         .fontSize = ui::type::Small, .color = ui::palette::TextDim, .align = engine::TextAnchor::MiddleRight});

    auto* cover = ui::Child(root, "BlackCover");
    controller->blackImage = cover->AddComponent<engine::Image>();
    controller->blackImage->SetRaycastTarget(true);
}

// The ring starts three quarters full, so its turning can be seen and HandOver has a last quarter
// to close.
void InitializationController::Awake() {
    if (blackImage) {
        blackImage->SetColor(Color{0, 0, 0, 1});
        ColourTo(blackImage, Color{0, 0, 0, 0}, 0.5f);
    }
    if (loadedCheckmark) loadedCheckmark->SetColor(Color{1, 1, 1, 0});
    if (cloudIcon) cloudIcon->SetColor(Color{1, 1, 1, 0});
    if (loadingProgressBar) loadingProgressBar->SetFillAmount(0.75f);
    if (connectionStatusText) connectionStatusText->SetText("");
}

void InitializationController::Start() {
    BlurDisabler::CheckBlurDisable();
    CheckInitSettings();
}

// The splash timer runs before the cloud poll, so an outcome found in this frame can release the
// hand-over in the next one at the earliest.
void InitializationController::Update() {
    SplashUpdate();
    if (CC::CloudConnectionStarted) CloudStatus();
}

void InitializationController::SplashUpdate() {
    const float dt = engine::Time::DeltaTime();
    if (loadingProgressBar) {
        auto& rect = loadingProgressBar->Transform();
        rect.SetRotation(rect.Rotation() - 700.0f * dt);
    }
    // The ring above keeps turning during the closing fades; only the timer stops here, which
    // keeps HandOver to a single call.
    if (splashFinished_) return;
    timePassed_ += dt;
    // A cloud step that ends after 1 s still waits for the 2.5 s mark; one that ends after 6 s
    // hands over on the next frame.
    if ((timePassed_ > 2.5f && !CC::CloudConnectionStarted) || timePassed_ >= 20.0f) HandOver();
}

void InitializationController::HandOver() {
    splashFinished_ = true;
    if (loadingProgressBar) {
        auto* ring = loadingProgressBar;
        engine::Tweens::Float([ring] { return ring->FillAmount(); }, [ring](float v) { ring->SetFillAmount(v); }, 1.0f, 0.25f, ring,
                              ring, "fill")
            .SetEase(engine::Ease::InOutSine);
    }
    if (loadedCheckmark) ColourTo(loadedCheckmark, Color{1, 1, 1, 200.0f / 255.0f}, 0.25f);
    auto toMenu = [] {
        // The boot screen hands over by itself: nothing to save, no loading screen.
        engine::Screens::Load("SampleScene");
        SceneController::CurrentScene = 1;
    };
    // The half-second delay leaves time for the 0.25 s ring and check mark tweens to be seen. The
    // menu loads when the screen is fully black, about 1 s after HandOver began, or at once when
    // there is no cover.
    if (blackImage) ColourTo(blackImage, Color{0, 0, 0, 1}, 0.5f).SetDelay(0.5f).OnComplete(toMenu);
    else toMenu();
}

void InitializationController::CloudStatus() {
    if (connectionStatusText) connectionStatusText->SetText(CC::ConnectionStatus);
    Color target;
    // The order sets the priority: a failure wins if several outcome flags are set. Cancelling
    // fades the icon out instead of colouring it.
    if (CC::CloudConnectionFailed) target = cloudFailColor;
    else if (CC::CloudConnectionSucceded) target = cloudSuccessColor;
    else if (CC::CloudConnectionCanceled) target = Color{1, 1, 1, 0};
    else {
        if (!cloudIcon) return;
        Color c = cloudIcon->GetColor();
        // While the step is pending the alpha swings between about 0.2 and 0.8 at 0.75 per second,
        // so 0.8 s each way. The direction is kept between the limits, and the first rise starts
        // from the 0 set in Awake.
        if (c.a >= 0.8f) cloudColorUp_ = false;
        else if (c.a <= 0.2f && !cloudColorUp_) cloudColorUp_ = true;
        c.a += (cloudColorUp_ ? 0.75f : -0.75f) * engine::Time::DeltaTime();
        cloudIcon->SetColor(c);
        return;
    }
    if (cloudIcon) ColourTo(cloudIcon, target, 0.25f);
    // Reached only with a final outcome. Clearing the flag stops further polling, so the colour
    // tween starts once and the last status text stays on screen.
    CC::CloudConnectionStarted = false;
}

}  // namespace shell
