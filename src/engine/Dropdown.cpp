/*
 * Keeps a chosen index into a list of options and, on demand, builds a popup to change it. Show
 * creates two separate canvases, a full-screen blocker and the list above it, and limits key
 * navigation to the list. A row's click goes through Choose, which closes the popup before it
 * changes the value. Closing paths meet in Hide, which restores the navigation scope and destroys
 * both objects. The list reference doubles as the open state, and the value is kept within the
 * options, or at 0 when there are none.
 */
#include "engine/Dropdown.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/LayoutElement.h"
#include "engine/Navigation.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/VerticalLayoutGroup.h"

namespace engine {

namespace {
constexpr int kListSortOrder = 30000;  // above every screen's canvases

GameObject* Child(GameObject* parent, const char* name) {
    GameObject* o = GameObject::Create(name, parent);
    o->Transform().SetAnchors({0, 0}, {0, 0});
    o->Transform().SetPivot({0, 0});
    return o;
}
}  // namespace

void Dropdown::SetOptions(std::vector<Option> options) {
    options_ = std::move(options);
    // The old value is clamped against the new options, so they must be stored first. Value 5 with
    // three new options becomes 2, and listeners are not told.
    Set(value_, false);
    RefreshCaption();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    // Options are only appended, so the current value stays in range. If there were none before,
    // value 0 now refers to the first one added and the caption has to follow.
    for (const auto& text : texts) options_.push_back({text, nullptr});
    RefreshCaption();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshCaption();
}

void Dropdown::SetValue(int value) { Set(value, true); }
void Dropdown::SetValueWithoutNotify(int value) { Set(value, false); }

void Dropdown::Set(int value, bool notify) {
    // Empty options are handled apart because std::clamp needs a lower bound no greater than the
    // upper, which would be -1 here.
    const int clamped = options_.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
    const bool changed = clamped != value_;
    value_ = clamped;
    // The value and caption are updated before listeners run, so a listener sees the new state.
    RefreshCaption();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::SetCaptionText(Text* caption) {
    caption_ = caption;
    RefreshCaption();
}

void Dropdown::SetListColors(Color background, Color item, Color chosen, Color text) {
    listColor_ = background;
    itemColor_ = item;
    chosenColor_ = chosen;
    textColor_ = text;
}

// Indexing relies on the value being in range, so changes to the options or value must settle that
// before calling this.
void Dropdown::RefreshCaption() {
    if (Text* caption = caption_.Get())
        caption->SetText(options_.empty() ? std::string() : options_[static_cast<std::size_t>(value_)].text);
}

// Builds a row out of a background, an optional picture and a label. It returns the row itself, so
// Show puts the button on the same object as the background.
GameObject* Dropdown::DefaultItem(GameObject* parent, const Option& option, int, bool chosen) const {
    auto* background = parent->AddComponent<Image>();
    background->SetColor(chosen ? chosenColor_ : itemColor_);
    float textLeft = 16.0f;
    // With the default row height of 48 the picture is 36 wide and the label starts at 12 + 36 +
    // 10 = 58 instead of 16. The side never goes below 8.
    if (option.image) {
        // The option's picture at the left, as tall as the row allows.
        const float side = std::max(itemHeight_ - 12.0f, 8.0f);
        GameObject* icon = GameObject::Create("Image", parent);
        auto& t = icon->Transform();
        t.SetAnchors({0, 0.5f}, {0, 0.5f});
        t.SetPivot({0, 0.5f});
        t.SetAnchoredPosition({12, 0});
        t.SetSizeDelta({side, side});
        auto* image = icon->AddComponent<Image>();
        image->SetSprite(option.image);
        image->SetPreserveAspect(true);
        // The picture and label ignore the pointer, leaving clicks to the row's background.
        image->SetRaycastTarget(false);
        textLeft = 12.0f + side + 10.0f;
    }
    GameObject* label = GameObject::Create("Label", parent);
    label->Transform().Stretch();
    label->Transform().SetOffsetMin({textLeft, 0});
    label->Transform().SetOffsetMax({-16, 0});
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(fontSize_);
    text->SetAlignment(TextAnchor::MiddleLeft);
    text->SetRichText(false);
    text->SetRaycastTarget(false);
    text->SetColor(textColor_);
    text->SetText(option.text);
    return parent;
}

void Dropdown::Show() {
    if (IsExpanded() || !IsInteractable() || options_.empty()) return;
    const Rect own = Transform().WorldRect();
    const Rect root = LayoutSpace::RootRect();
    // As tall as its rows up to the limit: with the default sizes, three options give 144 and ten
    // give 320 instead of 480.
    const float listHeight = std::min(maxListHeight_, itemHeight_ * static_cast<float>(options_.size()));

    // A click anywhere outside the list closes it.
    GameObject* blocker = GameObject::Create("Dropdown Blocker");
    // One step under the list, so the blocker catches clicks meant for the screen but not those on
    // the rows.
    blocker->AddComponent<Canvas>()->SetSortOrder(kListSortOrder - 1);
    blocker->Transform().Stretch();
    blocker->AddComponent<Image>()->SetColor(Color::Clear());
    // The click handlers hold a Ref and test it before use instead of capturing a bare pointer to
    // this control.
    Ref<Dropdown> self(this);
    blocker->AddComponent<Button>()->onClick.AddListener([self] {
        if (self) self->Hide();
    });
    blocker_ = blocker;

    GameObject* list = GameObject::Create("Dropdown List");
    list->AddComponent<Canvas>()->SetSortOrder(kListSortOrder);
    auto& lt = list->Transform();
    lt.SetAnchors({0, 0}, {0, 0});
    lt.SetPivot({0, 0});
    lt.SetSizeDelta({own.width, listHeight});
    // Below the control, or above it when the screen ends first.
    const float below = own.y - listHeight;
    // Positions count from the root's lower-left corner, hence the subtraction. With the root at
    // 0, a control at y 100 and 48 tall, and a list 144 tall, below is -44, so the list goes on
    // top at y 148.
    lt.SetAnchoredPosition({own.x - root.x, (below >= root.y ? below : own.y + own.height) - root.y});
    list->AddComponent<Image>()->SetColor(listColor_);
    list_ = list;

    GameObject* viewport = Child(list, "Viewport");
    viewport->Transform().Stretch();
    viewport->AddComponent<RectMask2D>();
    GameObject* content = Child(viewport, "Content");
    auto& ct = content->Transform();
    // Anchored and pivoted at the top edge, so the content starts at the first row and extends
    // downward past the viewport.
    ct.SetAnchors({0, 1}, {1, 1});
    ct.SetPivot({0.5f, 1});
    ct.SetAnchoredPosition({0, 0});
    ct.SetSizeDelta({0, itemHeight_ * static_cast<float>(options_.size())});
    auto* group = content->AddComponent<VerticalLayoutGroup>();
    group->SetChildControlWidth(true);
    group->SetChildControlHeight(true);
    group->SetChildForceExpandHeight(false);
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->SetViewport(&viewport->Transform());
    scroll->SetContent(&ct);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);

    Button* chosenButton = nullptr;
    for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
        GameObject* row = GameObject::Create("Item " + std::to_string(i), content);
        row->AddComponent<LayoutElement>()->SetPreferredHeight(itemHeight_);
        // A builder may return null, in which case the whole row is clickable, or an object that
        // already has a Button, which is reused below.
        GameObject* clickable = builder_ ? builder_(row, options_[static_cast<std::size_t>(i)], i, i == value_)
                                         : DefaultItem(row, options_[static_cast<std::size_t>(i)], i, i == value_);
        if (!clickable) clickable = row;
        Button* button = clickable->GetComponent<Button>();
        if (!button) button = clickable->AddComponent<Button>();
        button->onClick.AddListener([self, i] {
            if (self) self->Choose(i);
        });
        if (i == value_) chosenButton = button;
    }
    // Lays the rows out now, before the scroll position is set and a row may be selected.
    LayoutGroup::ForceRebuildLayoutImmediate(ct);
    // Show the chosen option, and hand it the keys.
    if (options_.size() > 1) {
        const float hidden = ct.GetRect().height - listHeight;
        const float top = itemHeight_ * static_cast<float>(value_);
        if (hidden > 0.0f && top + itemHeight_ > listHeight) {
            // Off the first page: bring the chosen row to the middle of the list.
            const float offset = std::clamp(top - (listHeight - itemHeight_) * 0.5f, 0.0f, hidden);
            scroll->SetVerticalNormalizedPosition(1.0f - offset / hidden);
        }
    }
    // The keys move among the rows while the list is open.
    previousScope_ = Navigation::Scope();
    // A separate flag is needed because the saved scope may itself be null, which could not be
    // told apart from having nothing to restore.
    scoped_ = true;
    Navigation::SetScope(list);
    // Selection moves into the list only if this control held it; opening the list otherwise
    // leaves the selection where it is.
    if (chosenButton && EventSystem::Instance().CurrentSelectedGameObject() == Owner()) chosenButton->Select();
}

// Can be called at any time, even when the list is already closed, since each step checks its own
// condition first.
void Dropdown::Hide() {
    if (scoped_) {
        Navigation::SetScope(previousScope_.Get());
        scoped_ = false;
    }
    // Must be worked out before the list is destroyed, while the selected object can still be
    // tested as its descendant.
    const bool hadKeys = list_.Get() && EventSystem::Instance().CurrentSelectedGameObject() &&
                         EventSystem::Instance().CurrentSelectedGameObject()->IsChildOf(list_.Get());
    if (GameObject* list = list_.Get()) GameObject::Destroy(list);
    if (GameObject* blocker = blocker_.Get()) GameObject::Destroy(blocker);
    // Cleared at once, so IsExpanded turns false without depending on when the destroyed objects
    // go away.
    list_ = nullptr;
    blocker_ = nullptr;
    if (hadKeys && IsInteractable()) Select();  // the keys come back to the control
}

// Closing first means listeners run with the list gone and the old navigation scope back. Picking
// the current option again closes the list without firing the event.
void Dropdown::Choose(int index) {
    Hide();
    SetValue(index);
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable()) return;
    if (IsExpanded()) Hide();
    else Show();
}

// Needs no interactable check of its own, because Show makes it and closing is allowed either way.
void Dropdown::OnSubmit() {
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::OnCancel() { Hide(); }

void Dropdown::Update() {
    Selectable::Update();
    // Cancel closes the open list wherever the selection is inside it.
    if (IsExpanded() && Navigation::Enabled() && Input::GetButtonDown("Cancel")) Hide();
}
void Dropdown::OnDisable() {
    // The list and blocker are not children of this control, so they would stay on screen if they
    // were not closed here.
    Hide();
    Selectable::OnDisable();
}
// Also gives back the navigation scope if the control is destroyed with its list open.
void Dropdown::OnDestroy() { Hide(); }

}  // namespace engine
