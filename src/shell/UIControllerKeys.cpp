// The desktop's keyboard and pad links, kept in step with what is shown every frame (notices come and go,
// cards are added, removed and sorted, the taskbar hides): the header is a row over a column of the
// notices, the tutorial step and the taskbar; the two side lists and the taskbar are list selectables
// that hand the keys to their cards and buttons.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Navigation.h"
#include "engine/Selectable.h"
#include "shell/MenuDevelopment.h"
#include "shell/SellingComponent.h"
#include "shell/App.h"
#include "ui/InputController.h"
#include "ui/InputListSelector.h"
#include "ui/InputPanel.h"
#include "shell/TaskbarDrag.h"
#include "shell/TrainingController.h"
#include "shell/UIController.h"
#include "ui/PanelStack.h"

namespace shell {

namespace {

using engine::Selectable;

bool Usable(const Selectable* s) { return s && s->IsInteractable() && engine::Canvas::IsDrawn(*s->Owner()); }

void Link(Selectable* s, Selectable* up, Selectable* down, Selectable* left, Selectable* right) {
    if (!s) return;
    auto& nav = s->Nav();
    nav.mode = engine::NavigationLinks::Mode::Explicit;
    nav.up = up;
    nav.down = down;
    nav.left = left;
    nav.right = right;
}

// The list's elements in their drawn order (by the sibling place of `order`, the object each element
// stands for); the list's own selectable is usable only with one of them shown.
void Fill(ui::InputListSelector* list, std::vector<std::pair<Selectable*, engine::GameObject*>> items) {
    if (!list) return;
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a.second->SiblingIndex() < b.second->SiblingIndex(); });
    list->selectables.clear();
    bool any = false;
    for (auto& [s, order] : items) {
        list->selectables.emplace_back(s);
        any = any || s->Owner()->ActiveInHierarchy();
    }
    list->Relink();
    if (auto* own = list->Owner()->GetComponent<Selectable>(); own && own->Interactable() != any) own->SetInteractable(any);
}

bool NavigationKeyDown() {
    return std::abs(engine::Input::GetAxisRaw("Horizontal")) > 0.5f || std::abs(engine::Input::GetAxisRaw("Vertical")) > 0.5f ||
           engine::Input::GetButtonDown("Submit");
}

}  // namespace

void UIController::KeysStep() {
    if (ui::InputController::IsMobile) return;
    const bool covered = InPresentation && *InPresentation;
    if (covered != _keysCovered) CoverDesktopKeys(covered);
    if (covered) return;
    LinkLists();
    LinkDesktop();
    TutorialFocus();
    CardFocus();
    StartKeys();
}

void UIController::LinkLists() {
    std::vector<std::pair<Selectable*, engine::GameObject*>> items;
    for (auto& card : _developments)
        if (auto* c = card.Get(); c && c->selectable) items.emplace_back(c->selectable.Get(), c->Owner());
    Fill(developmentsList.Get(), items);

    items.clear();
    for (auto& card : _sellingComponents)
        if (auto* c = card.Get(); c && c->selectable) items.emplace_back(c->selectable.Get(), c->Owner());  // sorted by revenue
    Fill(sellingsList.Get(), items);

    // The open side panels: their buttons in a wrapping column beside the card.
    for (auto& card : _sellingComponents) {
        auto* c = card.Get();
        if (!c || !c->SidePanelActive() || !c->sidePanel) continue;
        std::vector<Selectable*> buttons;
        for (auto* s : c->sidePanel->Owner()->GetComponentsInChildren<Selectable>())
            if (s->Owner()->ActiveInHierarchy()) buttons.push_back(s);
        const std::size_t n = buttons.size();
        for (std::size_t i = 0; i < n; ++i)
            Link(buttons[i], buttons[(i + n - 1) % n], buttons[(i + 1) % n], defaultSelectable.Get(), c->selectable.Get());
    }

    items.clear();
    if (taskbarDrag && !taskbarDrag->Opened()) {
        if (auto* handle = taskbarHandleSelectable.Get()) items.emplace_back(handle, handle->Owner());
    } else {
        for (auto& image : taskbarButtons)
            if (auto* i = image.Get())
                if (auto* s = i->Owner()->GetComponent<Selectable>()) items.emplace_back(s, s->Owner());
        if (auto* market = addAppsButton.Get())
            if (auto* s = market->GetComponent<Selectable>()) items.emplace_back(s, s->Owner());
    }
    Fill(taskbarList.Get(), items);
}

void UIController::LinkDesktop() {
    // The header's row; its ends lead to the side lists.
    std::vector<Selectable*> header;
    for (auto& ref : headerSelectables)
        if (Usable(ref.Get())) header.push_back(ref.Get());
    Selectable* top = header.empty() ? nullptr : header[header.size() / 2];  // the column's way up: the middle of the row

    // Under it, top to bottom: the general or progress notice, the tutorial's step, the app notice, the taskbar.
    struct Row {
        Selectable* main;   // where the column's up and down lead
        Selectable* aside;  // left of it (the tutorial's skip), or null
    };
    std::vector<Row> column;
    for (engine::CanvasGroup* group : {notificationCg.Get(), progressNotificationCg.Get()})
        if (auto* s = group ? group->Owner()->GetComponent<Selectable>() : nullptr; Usable(s)) column.push_back({s, nullptr});
    if (_tutorialShown >= 0) {
        const auto& step = tutorialKeys[static_cast<std::size_t>(_tutorialShown)];
        Selectable* skip = Usable(step.skip.Get()) ? step.skip.Get() : nullptr;
        Selectable* next = Usable(step.next.Get()) ? step.next.Get() : nullptr;
        if (next) column.push_back({next, skip});
        else if (skip) column.push_back({skip, nullptr});
    }
    if (auto* s = appNotificationCanvasGroup ? appNotificationCanvasGroup->Owner()->GetComponent<Selectable>() : nullptr; Usable(s))
        column.push_back({s, nullptr});

    Selectable* bottom = defaultSelectable.Get();
    Selectable* below = column.empty() ? bottom : column.front().main;
    for (std::size_t i = 0; i < header.size(); ++i)
        Link(header[i], nullptr, below, i == 0 ? developmentsListSelectable.Get() : header[i - 1],
             i + 1 == header.size() ? sellingsListSelectable.Get() : header[i + 1]);
    for (std::size_t i = 0; i < column.size(); ++i) {
        Selectable* up = i == 0 ? top : column[i - 1].main;
        Selectable* down = i + 1 < column.size() ? column[i + 1].main : bottom;
        const Row& row = column[i];
        Link(row.main, up, down, row.aside ? row.aside : developmentsListSelectable.Get(), sellingsListSelectable.Get());
        if (row.aside) Link(row.aside, up, down, developmentsListSelectable.Get(), row.main);
    }
    // The taskbar's buttons lead up to the last row above them.
    Selectable* aboveTaskbar = column.empty() ? top : column.back().main;
    if (auto* list = taskbarList.Get())
        for (auto& ref : list->selectables)
            if (auto* s = ref.Get()) {
                s->Nav().up = aboveTaskbar;
                s->Nav().down = nullptr;
            }
}

void UIController::TutorialFocus() {
    // A tutorial step that shows takes a key user's focus onto its continue button; over an app its
    // buttons lead back to where the player was.
    int shown = -1;  // the newest of the shown steps (the one before may still be fading out)
    for (std::size_t i = 0; i < tutorialKeys.size(); ++i)
        if (auto* p = tutorialKeys[i].panel.Get(); p && p->ActiveInHierarchy()) shown = static_cast<int>(i);
    auto& events = engine::EventSystem::Instance();
    if (shown != _tutorialShown) {
        _tutorialShown = shown;
        engine::GameObject* selected = events.CurrentSelectedGameObject();
        Selectable* next = shown >= 0 ? tutorialKeys[static_cast<std::size_t>(shown)].next.Get() : nullptr;
        const bool keyUser = (selected && selected->ActiveInHierarchy()) || engine::Navigation::KeysDriving();
        if (next && keyUser) {
            const bool inTutorial = selected && selected->IsChildOf(tutorialKeys[static_cast<std::size_t>(shown)].panel->Parent());
            if (selected && selected->ActiveInHierarchy() && !inTutorial) _tutorialBack = selected;
            events.SetSelectedGameObject(next->Owner());
        }
    }
    if (shown < 0 || !appOpened) return;
    auto& step = tutorialKeys[static_cast<std::size_t>(shown)];
    Selectable* back = nullptr;
    if (auto* o = _tutorialBack.Get(); o && o->ActiveInHierarchy() && engine::Canvas::IsDrawn(*o)) back = o->GetComponent<Selectable>();
    if (!back)
        if (App* app = GetApp(openedApp); app && app->canvas) back = ui::PanelStack::FirstControl(app->canvas.Get());
    for (Selectable* s : {step.skip.Get(), step.next.Get()})
        if (s) {
            s->Nav().up = back;
            s->Nav().down = back;
        }
    // Cancel never closes a panel during the tutorial: there it moves the keys to the step and back.
    if (!TrainingController::IsTraining || !engine::Navigation::Enabled() || !engine::Input::GetButtonDown("Cancel")) return;
    if (InPresentation && *InPresentation) return;  // the release screen steps back on Cancel
    engine::GameObject* selected = events.CurrentSelectedGameObject();
    engine::GameObject* panel = step.panel.Get();
    if (selected && (selected == panel || selected->IsChildOf(panel))) {
        if (back) events.SetSelectedGameObject(back->Owner());
    } else if (Selectable* next = Usable(step.next.Get()) ? step.next.Get() : step.skip.Get()) {
        if (selected && selected->ActiveInHierarchy()) _tutorialBack = selected;
        events.SetSelectedGameObject(next->Owner());
    }
}

void UIController::CardFocus() {
    // A card's button that hides under the keys (pause folds away, the discount panel closes and the
    // card offers no second discount) gives the focus back to its card.
    engine::GameObject* selected = engine::EventSystem::Instance().CurrentSelectedGameObject();
    ui::InputController* controller = ui::InputController::Instance;
    const bool panelKeys = controller && controller->panel && controller->panel.Get() != controller->defaultPanel.Get();
    if (selected && selected->ActiveInHierarchy()) {
        for (engine::GameObject* o = selected; o; o = o->Parent()) {
            if (auto* c = o->GetComponent<MenuDevelopment>()) _keysCard = c->selectable.Get();
            else if (auto* c = o->GetComponent<SellingComponent>()) _keysCard = c->selectable.Get();
            else continue;
            return;
        }
        if (!panelKeys) _keysCard = nullptr;  // elsewhere on the desktop; a panel opened from a card keeps it
        return;
    }
    if (panelKeys || !engine::Navigation::KeysDriving()) return;
    if (Selectable* card = _keysCard.Get(); Usable(card)) card->Select();
}

void UIController::CoverDesktopKeys(bool covered) {
    // Under the release screen the desktop's controls are out of the keys' reach: the screen's own
    // search for a neighbour would find them behind it.
    _keysCovered = covered;
    if (!covered) {
        for (auto& [ref, mode] : _coveredModes)
            if (auto* s = ref.Get()) s->Nav().mode = static_cast<engine::NavigationLinks::Mode>(mode);
        _coveredModes.clear();
        return;
    }
    std::vector<engine::GameObject*> roots;
    for (auto* o : {leftPanel.Get(), sellingsMaskRectTransform.Get(), taskbarParent.Get()}) roots.push_back(o);
    if (auto* h = taskbarHandleSelectable.Get()) roots.push_back(h->Owner());
    for (auto& ref : headerSelectables)
        if (auto* h = ref.Get()) roots.push_back(h->Owner());
    for (engine::CanvasGroup* g : {notificationCg.Get(), progressNotificationCg.Get(), appNotificationCanvasGroup.Get()})
        if (g) roots.push_back(g->Owner());
    for (auto& step : tutorialKeys)
        if (auto* p = step.panel.Get()) roots.push_back(p);
    for (engine::GameObject* root : roots) {
        if (!root) continue;
        for (auto* s : root->GetComponentsInChildren<Selectable>(true)) {
            _coveredModes.emplace_back(s, static_cast<int>(s->Nav().mode));
            s->Nav().mode = engine::NavigationLinks::Mode::None;
        }
    }
}

void UIController::StartKeys() {
    // The keys need somewhere to start on the desktop: the first arrow or Submit with nothing selected
    // gives the focus to its default control.
    if (!engine::Navigation::Enabled() || !NavigationKeyDown()) return;
    auto& events = engine::EventSystem::Instance();
    engine::GameObject* selected = events.CurrentSelectedGameObject();
    if (selected && selected->ActiveInHierarchy()) return;
    if (ui::PanelStack* stack = ui::PanelStack::Current(); stack && stack->Top()) return;  // the stack's own panel
    if (InPresentation && *InPresentation) return;
    // A panel or an app that has the keys starts them itself.
    ui::InputController* controller = ui::InputController::Instance;
    if (controller && controller->panel && controller->panel.Get() != controller->defaultPanel.Get()) return;
    if (auto* s = defaultSelectable.Get(); s && s->IsInteractable()) events.SetSelectedGameObject(s->Owner());
}

}  // namespace shell
