/*
 * Edits one line of text held twice: chars_ as code points, which the caret and anchor index, and
 * text_ as UTF-8, which callers and listeners receive. Store is the single place that writes the
 * pair, and Filter vets what SetText, typing and pasting hand it. Update drives a focused field:
 * it ends the edit on a press elsewhere, otherwise ProcessInput turns the frame's key presses and
 * typed text into Replace, SetSelection or the end of the edit. Listeners run in the middle of
 * these methods and may destroy the field, so a Ref to itself is tested before members are used
 * again.
 */
#include "engine/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/LayoutElement.h"
#include "engine/Log.h"
#include "engine/Navigation.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/TextLayout.h"
#include "engine/Time.h"
#include "engine/Utf8.h"

namespace engine {

namespace {

// UTF-8 to code points; malformed bytes are dropped.
std::u32string Decode(std::string_view utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the sequence length: 0xC3 is 110 in its top three bits, so 2 bytes.
        // A stray continuation byte gives 0 and is skipped alone, as is a lead byte whose sequence
        // would run past the end.
        int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > utf8.size()) {
            ++i;
            continue;
        }
        // Keeps just the payload bits of the lead byte. For 0xC3 0xA9 the mask is 0xFF >> 3 =
        // 0x1F, leaving 3; the next byte adds 0x29, so (3 << 6) | 0x29 = 0xE9.
        char32_t cp = length == 1 ? c : c & (0xFF >> (length + 1));
        bool ok = true;
        for (int k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(utf8[i + k]);
            if ((next >> 6) != 0x2) ok = false;
            cp = (cp << 6) | (next & 0x3F);
        }
        // An overlong form spells a small code point with more bytes than it needs. It is dropped
        // together with surrogates and values above 0x10FFFF, so chars_ gets valid code points
        // from here.
        const bool overlong = (length == 2 && cp < 0x80) || (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
        if (ok && !overlong && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) out.push_back(cp);
        // After a broken continuation byte just the lead byte is skipped, so a valid character
        // that starts inside the failed sequence is still found.
        i += ok ? length : 1;
    }
    return out;
}

std::string Encode(std::u32string_view chars) {
    std::string out;
    for (char32_t cp : chars) AppendUtf8(out, cp);
    return out;
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// Makes the bar used for both the caret and the selection. It stays out of the parent's layout and
// lets pointer presses through to the field. The pivot at the left middle lets UpdateVisuals place
// it by its left edge and grow it to the right.
GameObject* MakeDecoration(GameObject* parent, const char* name, Color color) {
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    auto* image = object->AddComponent<Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    auto& t = object->Transform();
    t.SetPivot({0, 0.5f});
    t.SetSizeDelta({0, 0});
    object->SetActive(false);
    return object;
}

// Upper bound on onValueChanged calls for one outer Notify, so two listeners that keep undoing
// each other's text cannot loop forever.
constexpr int kMaxNotifyRounds = 8;

}  // namespace

void InputField::Awake() {
    Selectable::Awake();
    // A label assigned beforehand is kept. Otherwise the first direct child with a Text that is
    // not the placeholder is taken, so the placeholder has to be set by then to be told apart.
    if (!text_component_.Get())
        for (const auto& child : Owner()->Children())
            if (auto* text = child->GetComponent<Text>(); text && text != placeholder_.Get()) {
                SetTextComponent(text);
                break;
            }
    Refresh();
}

void InputField::SetTextComponent(Text* text) {
    text_component_ = text;
    if (text) {
        text->SetRichText(false);  // what the player types is shown as typed, never as markup
        text->SetInlineIcons(false);
        text->SetWrap(false);
        text->SetRaycastTarget(false);
    }
    Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    if (placeholder) placeholder->SetRaycastTarget(false);
    Refresh();
}

void InputField::SetCharacterLimit(int limit) {
    limit_ = std::max(limit, 0);
    // The first characters are kept and the tail is cut; this counts as a change and is announced.
    // Zero or a negative limit cuts nothing.
    if (limit_ > 0 && static_cast<int>(chars_.size()) > limit_) Store(chars_.substr(0, static_cast<std::size_t>(limit_)), true);
}

void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    // The present text is passed through the new rules as if typed into an empty field, so "a1b2"
    // turned into IntegerNumber becomes "12".
    Store(Filter({}, 0, chars_), true);
}

// Within the switch, break means the content type accepts the character and return 0 refuses it.
// The custom validator runs last, so it sees just what the content type let through, and whatever
// it returns is inserted without another check.
char32_t InputField::Validate(const std::u32string& text, int position, char32_t c) const {
    if (c < 0x20 || c == 0x7F) return 0;  // one line: no control characters, no line breaks
    switch (contentType_) {
        case ContentType::Standard: break;
        case ContentType::IntegerNumber:
            if (IsDigit(c)) break;
            if (c == U'-' && position == 0 && text.find(U'-') == std::u32string::npos) break;
            return 0;
        case ContentType::DecimalNumber:
            if (IsDigit(c)) break;
            if (c == U'-' && position == 0 && text.find(U'-') == std::u32string::npos) break;
            if (c == U'.' && text.find(U'.') == std::u32string::npos) break;
            return 0;
        case ContentType::Alphanumeric:
            if (IsDigit(c) || IsLetter(c)) break;
            return 0;
    }
    // A minus sign may not sit in front of the caret's insertion when text already starts there.
    if ((contentType_ == ContentType::IntegerNumber || contentType_ == ContentType::DecimalNumber) && position == 0 &&
        !text.empty() && text[0] == U'-')
        return 0;
    if (validator_) return validator_(text, position, c);
    return c;
}

// Returns the part of incoming that may go in at position; current itself is left alone. For
// DecimalNumber, "1-2.5.3" into an empty field gives "12.53": the minus is not at position 0, and
// the second point finds one already there.
std::u32string InputField::Filter(const std::u32string& current, int position, const std::u32string& incoming) const {
    // Each accepted character is checked against the text as it will be when it goes in.
    std::u32string text = current;
    int at = position;
    std::u32string accepted;
    for (char32_t c : incoming) {
        // The limit counts what is already in the text as well: with a limit of 5 and "abc"
        // present, pasting "defg" adds "de".
        if (limit_ > 0 && static_cast<int>(text.size()) >= limit_) break;
        const char32_t ok = Validate(text, at, c);
        if (ok == 0) continue;
        text.insert(text.begin() + at, ok);
        accepted.push_back(ok);
        ++at;
    }
    return accepted;
}

void InputField::SetText(std::string_view text) { Store(Filter({}, 0, Decode(text)), true); }
void InputField::SetTextWithoutNotify(std::string_view text) { Store(Filter({}, 0, Decode(text)), false); }

// The caret and anchor are clamped before anything is drawn or announced, because a shorter text
// could leave them past its end. Notify comes last, so listeners find text, caret and label in
// agreement. Storing equal text still refreshes the label but stays silent.
void InputField::Store(std::u32string chars, bool notify) {
    const bool changed = chars != chars_;
    chars_ = std::move(chars);
    text_ = Encode(chars_);
    const int size = static_cast<int>(chars_.size());
    caret_ = std::clamp(caret_, 0, size);
    anchor_ = std::clamp(anchor_, 0, size);
    Refresh();
    if (changed && notify) Notify();
}

void InputField::Notify() {
    // A listener that sets the text again (a filter, a formatter) makes one more round with the
    // newer text once this one is over; the rounds stop when the text settles.
    if (notifying_) {
        // A nested change has already been stored by now; just its announcement waits for the
        // outer loop, which keeps listeners from recursing.
        notifyAgain_ = true;
        return;
    }
    notifying_ = true;
    Ref<InputField> self(this);
    int rounds = 0;
    do {
        notifyAgain_ = false;
        // A copy, since a listener may replace text_ while others are still being handed this
        // value.
        const std::string current = text_;
        onValueChanged.Invoke(current);
        if (!self) return;  // a listener destroyed the field
    } while (notifyAgain_ && ++rounds < kMaxNotifyRounds);
    if (notifyAgain_) Log::Warning("Input field text kept changing inside its own listeners; stopped");
    notifying_ = false;
    notifyAgain_ = false;
}

// Erasing comes before filtering, so the selected characters no longer count toward the limit or
// block a second minus or point. With "12345" and 1..3 selected, "9" gives "145", then "1945",
// with the caret at 2. If the selection is removed but all of the new text is refused, the removal
// still stands.
void InputField::Replace(const std::u32string& with) {
    std::u32string text = chars_;
    const int start = SelectionStart(), end = SelectionEnd();
    text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    const std::u32string accepted = Filter(text, start, with);
    text.insert(static_cast<std::size_t>(start), accepted);
    caret_ = anchor_ = start + static_cast<int>(accepted.size());
    if (accepted.empty() && end == start) return;  // nothing went in, nothing went out
    Store(std::move(text), true);
}

void InputField::SetCaretPosition(int position) { SetSelection(position, position); }

// Out-of-range indices are clamped, which lets the arrow keys pass caret_ - 1 or caret_ + 1
// unchecked. Restarting the blink shows the caret at once after each move.
void InputField::SetSelection(int anchor, int caret) {
    const int size = static_cast<int>(chars_.size());
    anchor_ = std::clamp(anchor, 0, size);
    caret_ = std::clamp(caret, 0, size);
    caretBlinkStart_ = Time::UnscaledNow();
    UpdateVisuals();
}

void InputField::SelectAll() { SetSelection(0, static_cast<int>(chars_.size())); }

std::string InputField::SelectedText() const {
    return Encode(std::u32string_view(chars_).substr(static_cast<std::size_t>(SelectionStart()),
                                                     static_cast<std::size_t>(SelectionEnd() - SelectionStart())));
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    if (!focused_) {
        // Set before Select below, because OnSelect calls this method again; the second pass then
        // skips this block, and original_ keeps the text that Escape brings back.
        focused_ = true;
        focusedThisFrame_ = true;
        original_ = chars_;
        Input::SetTextInput(true);
        SelectAll();
    }
    if (!IsSelected()) Select();
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the listeners run, so a listener that deactivates or deselects the field
    // finds nothing left to end and onEndEdit is not fired twice for one edit.
    focused_ = false;
    Input::SetTextInput(false);
    anchor_ = caret_;
    Refresh();
    Ref<InputField> self(this);
    const std::string current = text_;
    onEndEdit.Invoke(current);
    if (!self) return;
}

void InputField::OnPointerDown(PointerEventData& e) {
    const bool wasFocused = focused_;  // before the press selects (and so focuses) the field
    Selectable::OnPointerDown(e);
    if (e.button != 0 || !IsInteractable()) return;
    ActivateInputField();
    // A press on a focused field places the caret; the first press keeps the whole text selected.
    if (wasFocused) {
        const int index = IndexAt(e.position);
        if (Input::Shift()) SetSelection(anchor_, index);
        else SetCaretPosition(index);
    }
}

void InputField::OnPointerClick(PointerEventData&) {}

void InputField::OnBeginDrag(PointerEventData& e) {
    if (e.button != 0 || !focused_) return;
}

void InputField::OnDrag(PointerEventData& e) {
    if (e.button != 0 || !focused_) return;
    // Just the caret follows the pointer; the anchor stays where the selection began.
    SetSelection(anchor_, IndexAt(e.position));
}

void InputField::OnSubmit() {
    // Return ends the edit without deselecting the field, so a later submit on the still selected
    // field starts editing again.
    if (!focused_) ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::OnMove(AxisEventData& e) {
    // While typing, the arrows move the caret, not the selection of controls.
    if (focused_ && (e.moveDir == MoveDirection::Left || e.moveDir == MoveDirection::Right)) {
        e.used = true;
        return;
    }
    Selectable::OnMove(e);
}

void InputField::OnDisable() {
    // Ends the edit first, so a disabled field does not leave text input switched on.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // A press elsewhere ends the edit.
    if (Input::GetMouseButtonDown(0) && !focusedThisFrame_ && !Transform().ContainsScreenPoint(Input::MousePosition())) {
        DeactivateInputField();
        return;
    }
    // The key that focused the field (Return on a selected field) is not also its first key press.
    const bool fresh = focusedThisFrame_;
    // Cleared after the outside-press test above, so a field focused from code in the same frame
    // as a press elsewhere keeps its focus.
    focusedThisFrame_ = false;
    if (!fresh) ProcessInput();
    if (focused_) UpdateVisuals();  // the caret blinks
}

void InputField::ProcessInput() {
    if (!focused_) return;
    Ref<InputField> self(this);
    const int size = static_cast<int>(chars_.size());
    for (const KeyPress& press : Input::KeyPresses()) {
        if (!self || !focused_) return;
        // Worked out anew for each press, since an earlier key in the same frame may have moved
        // the caret or removed the selection.
        const bool hasSelection = anchor_ != caret_;
        switch (press.key) {
            case Key::Backspace:
                if (readOnly_) break;
                // With nothing selected, the character before the caret is selected and then
                // replaced by nothing: "abc" with the caret at 3 erases 2..3 and leaves "ab". At
                // position 0 the selection stays empty and Replace returns early.
                if (!hasSelection && caret_ > 0) anchor_ = caret_ - 1;
                Replace({});
                break;
            case Key::Delete:
                if (readOnly_) break;
                if (!hasSelection && caret_ < static_cast<int>(chars_.size())) anchor_ = caret_ + 1;
                Replace({});
                break;
            // Without Shift, an arrow collapses a selection to its edge on that side: with 2..5
            // selected, Left goes to 2 and Right to 5.
            case Key::Left:
                if (press.shift) SetSelection(anchor_, caret_ - 1);
                else SetCaretPosition(hasSelection ? SelectionStart() : caret_ - 1);
                break;
            case Key::Right:
                if (press.shift) SetSelection(anchor_, caret_ + 1);
                else SetCaretPosition(hasSelection ? SelectionEnd() : caret_ + 1);
                break;
            case Key::Up:
            case Key::Down: {
                // One line has no up or down: these lead on to the control above or below (ending
                // the edit), as the navigation would, so a column of fields plays with the arrows.
                if (press.repeat || !Navigation::Enabled()) break;
                AxisEventData move{press.key == Key::Up ? MoveDirection::Up : MoveDirection::Down, {0, press.key == Key::Up ? 1.0f : -1.0f}, false};
                // Reaches this field's own OnMove, which swallows just left and right while
                // focused and hands up and down to Selectable. If that moves the selection away,
                // OnDeselect has ended the edit, and the rest of the frame's keys and text are
                // dropped.
                EventSystem::Execute<IMoveHandler>(Owner(), [&move](IMoveHandler& h) { h.OnMove(move); });
                if (!self || !focused_) return;
                break;
            }
            case Key::Home:
                SetSelection(press.shift ? anchor_ : 0, 0);
                break;
            case Key::End:
                SetSelection(press.shift ? anchor_ : static_cast<int>(chars_.size()), static_cast<int>(chars_.size()));
                break;
            // The shortcut letters do nothing here without Ctrl; as plain characters they arrive
            // through InputString below.
            case Key::A:
                if (press.ctrl) SelectAll();
                break;
            case Key::C:
                if (press.ctrl && hasSelection) Input::SetClipboard(SelectedText());
                break;
            case Key::X:
                if (press.ctrl && hasSelection) {
                    Input::SetClipboard(SelectedText());
                    // In a read-only field, cutting only copies.
                    if (!readOnly_) Replace({});
                }
                break;
            case Key::V:
                if (press.ctrl && !readOnly_) Replace(Decode(Input::Clipboard()));
                break;
            case Key::Return:
            case Key::KeypadEnter: {
                // Taken before the edit ends, because an onEndEdit listener may change the text;
                // onSubmit reports what stood there when Return was pressed.
                const std::string current = text_;
                DeactivateInputField();
                if (self) onSubmit.Invoke(current);
                return;
            }
            case Key::Escape:
                // Restored while still focused, so onValueChanged comes before onEndEdit and
                // onEndEdit carries the restored text.
                if (!readOnly_) Store(original_, true);
                if (self) DeactivateInputField();
                return;
            default: break;
        }
    }
    (void)size;
    if (!self || !focused_) return;
    // Typed text (with Ctrl held it was a shortcut, already handled).
    const std::string& typed = Input::InputString();
    if (!typed.empty() && !readOnly_ && !Input::Ctrl()) Replace(Decode(typed));
}

// Gives the x of the gap before character index, in the label's local space. caretXs_[i] is the
// width of the first i characters, hence one entry more than there are characters; the table is
// kept until the text changes, as measuring every prefix is costly.
float InputField::CaretX(int index) const {
    Text* text = text_component_.Get();
    if (!text) return 0.0f;
    if (caretXsFor_ != text_ || caretXs_.size() != chars_.size() + 1) {
        caretXs_.assign(chars_.size() + 1, 0.0f);
        for (std::size_t i = 1; i <= chars_.size(); ++i)
            caretXs_[i] = TextLayout::PreferredWidth(Encode(std::u32string_view(chars_).substr(0, i)), text->Settings());
        caretXsFor_ = text_;
    }
    const Rect r = text->Transform().GetRect();
    const float full = caretXs_.back();
    float start = r.x;
    const TextAnchor a = text->Alignment();
    // The label's alignment decides where the text begins. With r.x = -100, a width of 200 and
    // text 60 wide, centred text starts at -100 + 70 = -30 and right-aligned text at 40.
    if (a == TextAnchor::UpperCenter || a == TextAnchor::MiddleCenter || a == TextAnchor::LowerCenter) start = r.x + (r.width - full) * 0.5f;
    if (a == TextAnchor::UpperRight || a == TextAnchor::MiddleRight || a == TextAnchor::LowerRight) start = r.x + r.width - full;
    return start + caretXs_[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(chars_.size())))];
}

// Picks the gap nearest the pointer, so pressing the right half of a character lands after it:
// with gaps at 0, 10 and 20, x = 14 gives 1. An exact tie goes to the lower index.
int InputField::IndexAt(Vector2 screenPoint) const {
    Text* text = text_component_.Get();
    if (!text) return static_cast<int>(chars_.size());
    const float x = text->Transform().ScreenToLocal(screenPoint).x;
    int best = 0;
    float bestDistance = 1e30f;
    for (int i = 0; i <= static_cast<int>(chars_.size()); ++i) {
        const float d = std::abs(CaretX(i) - x);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void InputField::Refresh() {
    if (Text* text = text_component_.Get()) text->SetText(text_);
    if (Graphic* placeholder = placeholder_.Get()) placeholder->SetEnabled(chars_.empty());
    UpdateVisuals();
}

void InputField::UpdateVisuals() {
    Text* text = text_component_.Get();
    // Setters may run before the field is awake or has a label; the caret and selection objects
    // are created on the first call that has both.
    if (!text || !Owner() || !Awoken()) return;
    GameObject* label = text->Owner();
    GameObject* parent = label->Parent() ? label->Parent() : Owner();
    // Both sit beside the label: the selection behind it, the caret in front.
    if (!selectionObject_.Get()) {
        selectionObject_ = MakeDecoration(parent, "Selection", selectionColor_);
        selectionObject_->SetSiblingIndex(label->SiblingIndex());
    }
    if (!caretObject_.Get()) {
        caretObject_ = MakeDecoration(parent, "Caret", caretColor_);
        caretObject_->SetSiblingIndex(label->SiblingIndex() + 1);
    }
    GameObject* caret = caretObject_.Get();
    GameObject* selection = selectionObject_.Get();
    const bool hasSelection = anchor_ != caret_;
    const Rect r = text->Transform().GetRect();
    const Rect parentRect = parent->Transform().GetRect();
    // The bars are children of the label's parent, so a label position goes through world space
    // into the parent's. Subtracting the parent's centre matches the anchors set at its middle.
    auto place = [&](GameObject* o, float fromX, float width) {
        const Vector2 world = text->Transform().LocalToWorld({fromX, r.Center().y});
        const Vector2 local = parent->Transform().WorldToLocal(world);
        auto& t = o->Transform();
        t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        t.SetAnchoredPosition(local - parentRect.Center());
        t.SetSizeDelta({std::max(width, 0.0f), r.height * 0.8f});
    };
    // One blink lasts 1.06 seconds, visible for the first half. Unscaled time keeps it going at
    // any time scale.
    const bool blinkOn = std::fmod(Time::UnscaledNow() - caretBlinkStart_, 1.06) < 0.53;
    caret->SetActive(focused_ && !hasSelection && !readOnly_ && blinkOn);
    selection->SetActive(focused_ && hasSelection);
    // The caret is 2 wide, so starting it 1 to the left centres it on the gap.
    if (focused_ && !hasSelection) place(caret, CaretX(caret_) - 1.0f, 2.0f);
    if (focused_ && hasSelection) place(selection, CaretX(SelectionStart()), CaretX(SelectionEnd()) - CaretX(SelectionStart()));
}

}  // namespace engine
