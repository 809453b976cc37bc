// The taskbar's buttons from the settings, the fly-in of an added app and the app market panel.
#include "core/Data.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutElement.h"
#include "engine/LayoutGroup.h"
#include "engine/Canvas.h"
#include "engine/Tween.h"
#include "shell/AppItem.h"
#include "shell/TaskbarDrag.h"
#include "shell/UIController.h"

namespace shell {

namespace {
constexpr engine::Ease Smooth = engine::Ease::InOutQuad;
constexpr float ButtonSize = 90.0f;

// The handle is passed by value, so it lives in the coroutine through the wait, and it is resolved
// only afterwards in case the drag object has gone.
engine::Routine UpdateSidesLater(engine::Ref<TaskbarDrag> drag, float seconds) {
    co_await engine::WaitSeconds(seconds);
    if (auto* d = drag.Get()) d->UpdateSidePanelsSizes();
}
}  // namespace

// The index i ties together the button, its icon and its \"AppAdded\" setting. A repeated call
// restores the buttons' size and colour and initializes the market rows again without creating new
// ones.
void UIController::StartApps() {
    for (size_t i = 0; i < taskbarButtons.size(); ++i) {
        auto* button = taskbarButtons[i].Get();
        if (!button) continue;
        button->Owner()->SetActive(Data::GetBoolSetting("AppAdded" + std::to_string(i), false));
        if (i < appIcons.size()) button->SetSprite(appIcons[i]);
        button->Transform().SetSizeDelta({ButtonSize, ButtonSize});
        button->SetColor({1, 1, 1, 1});
    }
    if (_addApps.empty() && appItemTemplate && addAppsParent) {
        for (int i = 0; i < TaskbarSlots; ++i) _addApps.emplace_back(appItemTemplate(addAppsParent.Get()));
    }
    for (size_t i = 0; i < _addApps.size(); ++i)
        if (auto* row = _addApps[i].Get()) row->Initialize(static_cast<int>(i));
    if (Owner()->ActiveInHierarchy()) StartRoutine(UpdateSidesLater(taskbarDrag.Get(), 0.25f));
}

void UIController::AddApp(int slot) {
    auto* button = TaskbarButton(slot);
    if (!button) return;
    Data::SetBoolSetting("AppAdded" + std::to_string(slot), true);
    auto& rect = button->Transform();
    // A shrink still running from RemoveApp would otherwise end by switching off the button that
    // is being added.
    engine::Tweens::Kill(&rect);
    engine::Tweens::Kill(button);
    button->Owner()->SetActive(true);
    // The button must be active and full size before the layout is rebuilt, because the position
    // read next is where the flying icon lands. It is shrunk to nothing only after that.
    rect.SetSizeDelta({ButtonSize, ButtonSize});
    if (auto* layout = taskbarAppsLayout.Get()) engine::LayoutGroup::ForceRebuildLayoutImmediate(layout->Transform());
    const engine::Vector2 target = rect.WorldPosition();

    // A stand-in icon flies from the market row to the button's new place.
    AppItem* row = slot < static_cast<int>(_addApps.size()) ? _addApps[static_cast<size_t>(slot)].Get() : nullptr;
    if (auto* parent = taskbarParent.Get()) {
        auto* flying = engine::GameObject::Create("Image", parent);
        // Keeps the flying icon from claiming a place of its own in a layout of the parent.
        flying->AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
        flying->Transform().SetLocalScale({1, 1});
        flying->Transform().SetAnchors({0, 1}, {0, 1});
        auto* image = flying->AddComponent<engine::Image>();
        image->SetRaycastTarget(false);
        if (slot < static_cast<int>(appIcons.size())) image->SetSprite(appIcons[static_cast<size_t>(slot)]);
        flying->Transform().SetSizeDelta({85, 85});
        if (row && row->icon) flying->Transform().SetWorldPosition(row->icon->Transform().WorldPosition());
        else flying->Transform().SetWorldPosition(target);
        engine::Ref<engine::GameObject> ref = flying;
        // The flight takes 0.4 seconds and the icon goes 0.05 later, at 0.45. The real button
        // turns visible at 0.3 + 0.1 = 0.4, so the two overlap briefly and no gap shows.
        engine::Tweens::Move(&flying->Transform(), target, 0.4f).SetEase(engine::Ease::OutQuad).OnComplete([ref] {
            engine::Tweens::NewSequence().AppendInterval(0.05f).AppendCallback([ref] {
                if (auto* o = ref.Get()) engine::GameObject::Destroy(o);
            });
        });
        engine::Tweens::SizeDelta(&flying->Transform(), {ButtonSize, ButtonSize}, 0.2f).SetEase(Smooth);
    }
    rect.SetSizeDelta({0, 0});
    // The button grows unseen while the icon is in flight; the callback below restores its alpha.
    button->SetColor({1, 1, 1, 0});
    engine::Ref<engine::Image> ref = button;
    engine::Ref<TaskbarDrag> drag = taskbarDrag.Get();
    engine::Tweens::SizeDelta(&rect, {ButtonSize, ButtonSize}, 0.3f).SetEase(Smooth).OnComplete([ref, drag] {
        engine::Tweens::NewSequence().AppendInterval(0.1f).AppendCallback([ref, drag] {
            if (auto* b = ref.Get()) b->SetColor({1, 1, 1, 1});
            if (auto* d = drag.Get()) d->UpdateSidePanelsSizes();
        });
    });
}

// The setting is cleared even when the slot has no button. The object stays active until the
// shrink ends and is switched off before the side panels are measured, so that they no longer find
// it active.
void UIController::RemoveApp(int slot) {
    Data::SetBoolSetting("AppAdded" + std::to_string(slot), false);
    auto* button = TaskbarButton(slot);
    if (!button) return;
    engine::Ref<engine::Image> ref = button;
    engine::Ref<TaskbarDrag> drag = taskbarDrag.Get();
    engine::Tweens::SizeDelta(&button->Transform(), {0, 0}, 0.25f).SetEase(Smooth).OnComplete([ref, drag] {
        if (auto* b = ref.Get()) b->Owner()->SetActive(false);
        if (auto* d = drag.Get()) d->UpdateSidePanelsSizes();
    });
}

// Flips the open state on each click, even when the panel is missing.
void UIController::ClickAddApps() {
    auto* panel = addAppsPanel.Get();
    auto* button = addAppsButton.Get();
    _addAppsPanelOpened = !_addAppsPanelOpened;
    if (!panel) return;
    auto& rect = panel->Transform();
    // On a quick second click the old tween must stop, or the end of a closing would switch off
    // the panel just reopened.
    engine::Tweens::Kill(&rect);
    if (_addAppsPanelOpened) {
        panel->SetActive(true);
        // AddApp and RemoveApp do not update the rows, so they are refreshed at each opening.
        for (auto& row : _addApps)
            if (auto* r = row.Get()) r->Refresh();
        // The panel starts at the button with scale 0, so it seems to grow out of it; closing
        // plays the same path backwards.
        if (button) rect.SetWorldPosition(button->Transform().WorldPosition());
        rect.SetLocalScale({0, 0});
        engine::Tweens::AnchorPos(&rect, {0, 25}, 0.25f).SetEase(engine::Ease::OutQuad);
        engine::Tweens::Scale(&rect, engine::Vector2{1, 1}, 0.25f).SetEase(engine::Ease::OutQuad);
        if (auto* group = addAppsCg.Get()) {
            group->SetAlpha(0.0f);
            engine::Tweens::Fade(group, 1.0f, 0.05f).SetEase(Smooth);
        }
    } else {
        engine::Ref<engine::GameObject> ref = panel;
        if (button) engine::Tweens::Move(&rect, button->Transform().WorldPosition(), 0.25f).SetEase(engine::Ease::InQuad);
        engine::Tweens::Scale(&rect, engine::Vector2{0, 0}, 0.25f).SetEase(engine::Ease::InQuad).OnComplete([ref] {
            if (auto* o = ref.Get()) o->SetActive(false);
        });
        // The fade waits 0.2 seconds and takes 0.05, so it ends together with the 0.25 second
        // shrink.
        if (auto* group = addAppsCg.Get()) engine::Tweens::Fade(group, 0.0f, 0.05f).SetDelay(0.2f).SetEase(Smooth);
    }
}

}  // namespace shell
