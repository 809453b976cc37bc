/*
 * Moves the program from one screen to another behind a fading cover with a progress bar. A
 * request saves, then either switches at once or starts the Switch coroutine, with switching_
 * admitting one run at a time. Coroutine and per-frame Update work as a pair: the coroutine writes
 * targetProgress_, Update moves the bar's fill towards it while isLoading_ is set, and the
 * coroutine waits until both load and bar are finished. Create has to run before a request for the
 * cover to appear.
 */
#include "shell/SceneController.h"

#include "core/Data.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "ui/Style.h"

#include <algorithm>

namespace shell {

using engine::Vector2;

int SceneController::SceneIndex(std::string_view scene) {
    for (size_t i = 0; i < ScenesList.size(); ++i)
        if (ScenesList[i] == scene) return static_cast<int>(i);
    return -1;
}

void SceneController::LoadScene(const std::string& scene) {
    Data::Save();  // skipped while saving is locked; the switch goes on
    auto* self = Instance();
    if (!self) {
        // No loading screen in this run (tools, tests): switch at once.
        engine::Screens::Load(scene);
        CurrentScene = SceneIndex(scene);
        return;
    }
    // A second request is dropped, not queued, though the save above has already been asked for.
    if (self->switching_) {
        engine::Log::Warning("Screen switch to " + scene + " ignored: a switch is running");
        return;
    }
    self->switching_ = true;
    // Switch takes its own copy of the name, because the coroutine outlives this call and may
    // outlive the caller's string.
    self->StartRoutine(self->Switch(scene));
}

SceneController* SceneController::Create() {
    if (Instance()) return Instance();
    auto* root = engine::GameObject::Create("SceneController");
    root->Transform().Stretch();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetSortOrder(1000);  // over everything
    // The controller sits on the root, not on the cover, so hiding the cover leaves its Update
    // running.
    auto* controller = root->AddComponent<SceneController>();

    auto* cover = engine::GameObject::Create("LoadingScreen", root);
    cover->Transform().Stretch();
    auto* group = cover->AddComponent<engine::CanvasGroup>();
    auto* background = cover->AddComponent<engine::Image>();
    background->SetSprite(engine::Sprite::Load("sprites/screens/loading"));
    background->SetColor(engine::Color{1, 1, 1, 1});

    auto* track = engine::GameObject::Create("ProgressTrack", cover);
    track->Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    track->Transform().SetSizeDelta({640, 34});  // tall enough to carry its percentage inside the fill
    track->Transform().SetAnchoredPosition({0, -40});
    auto* trackImage = track->AddComponent<engine::Image>();
    ui::RoundedImage(trackImage, engine::Color{1, 1, 1, 0.12f});

    auto* bar = engine::GameObject::Create("ProgressBar", track);
    bar->Transform().Stretch();
    auto* barImage = bar->AddComponent<engine::Image>();
    ui::RoundedImage(barImage, ui::palette::Accent);
    barImage->SetType(engine::Image::Type::Filled);
    barImage->SetFillMethod(engine::Image::FillMethod::Horizontal);
    barImage->SetFillAmount(0);
    barImage->SetSlicedFill(true);  // the fill keeps its rounded ends at any amount

    auto* label = engine::GameObject::Create("ProgressText", track);
    label->Transform().SetAnchors({0, 0.5f}, {0, 0.5f});
    label->Transform().SetSizeDelta({90, 30});
    label->Transform().SetAnchoredPosition({-35, 0});
    auto* text = label->AddComponent<engine::Text>();
    ui::TextStyle(text, 20, engine::Color{1, 1, 1, 0.9f});
    text->SetAlignment(engine::TextAnchor::MiddleCenter);

    controller->backgroundCg = group;
    controller->progressBar = barImage;
    controller->progressText = text;
    cover->SetActive(false);
    return controller;
}

void SceneController::Awake() {
    if (!ClaimInstance()) return;
}

float SceneController::Fill() const { return progressBar ? progressBar->FillAmount() : 0.0f; }

std::string SceneController::ProgressLabel() const { return progressText ? progressText->GetText() : std::string(); }

void SceneController::Update() {
    if (!isLoading_ || !progressBar) return;
    float fill = progressBar->FillAmount();
    if (fill < targetProgress_ || targetProgress_ == 0.0f) {
        // Never faster than one full bar per second, so even a fast load shows the bar fill.
        fill = std::clamp(fill + engine::Time::DeltaTime(), 0.0f, 1.0f);
        progressBar->SetFillAmount(fill);
        if (progressText) {
            auto& rect = progressText->Transform();
            // The anchor follows the fill's edge and the label hangs 50 to its left: at fill 0.5
            // on the 640 wide track that is 320 - 50 = 270 from the left end. The percentage is
            // cut, not rounded: 0.459 reads 45%.
            rect.SetAnchors({fill, 0.5f}, {fill, 0.5f});
            rect.SetAnchoredPosition({-50, 0});
            progressText->SetText(std::to_string(static_cast<int>(fill * 100)) + "%");
        }
    }
}

engine::Routine SceneController::Switch(std::string scene) {
    auto* cover = backgroundCg ? backgroundCg->Owner() : nullptr;
    if (cover) {
        backgroundCg->SetAlpha(0);
        cover->SetActive(true);
        // Update leaves the bar alone until isLoading_ is set, so it starts to fill once the cover
        // is fully opaque.
        engine::Tweens::Fade(backgroundCg, 1, 0.25f).SetEase(engine::Ease::InOutSine).OnComplete([this] { isLoading_ = true; });
    } else {
        isLoading_ = true;
    }
    targetProgress_ = 0;
    if (progressBar) progressBar->SetFillAmount(0);
    if (progressText) {
        progressText->Transform().SetAnchors({0, 0.5f}, {0, 0.5f});
        progressText->Transform().SetAnchoredPosition({-35, 0});
        progressText->SetText("0%");
    }

    // This matches the fade-in, so the old screen is covered by the time the load begins.
    co_await engine::WaitSeconds(0.25);
    load_ = engine::Screens::LoadAsync(scene);
    while (true) {
        // Leaving needs both halves. An invalid load counts as finished, and without a bar the
        // load alone decides.
        if ((!load_.Valid() || load_.IsDone()) && (Fill() >= 1.0f || !progressBar)) {
            co_await engine::WaitSeconds(0.25);
            break;
        }
        // Progress of 0.9 already means a full bar: 0.45 gives a target of 0.5, 0.9 gives 1. An
        // invalid load aims straight at 1, so the bar still runs to its end and the loop can
        // finish.
        targetProgress_ = load_.Valid() ? load_.Progress() / 0.9f : 1.0f;
        co_await engine::NextFrame();
    }
    if (cover) {
        engine::Tweens::Fade(backgroundCg, 0, 0.25f).SetEase(engine::Ease::InOutSine).OnComplete([cover] { cover->SetActive(false); });
    }
    // Until this point CurrentScene still holds the index of the screen being left; a name outside
    // ScenesList sets it to -1.
    CurrentScene = SceneIndex(scene);
    isLoading_ = false;
    switching_ = false;
    load_ = {};
}

}  // namespace shell
