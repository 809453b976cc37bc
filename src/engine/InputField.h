#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Selectable.h"

namespace engine {

class Text;
class Image;

// A one-line text field. Clicking or selecting it focuses it (typed text, including committed
// IME text, arrives through SDL text input); Return ends the edit, Escape restores the text it had
// when focused; clicking elsewhere or deselecting ends the edit too. The caret and the selection
// move with the mouse (press and drag) and the keys (arrows, Home, End, Shift to select,
// Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V through the system clipboard). Up and down, which one line has no
// use for, move on to the control above or below as the navigation does, ending the edit.
//
// Every character that enters, typed, pasted or set from code, passes the content type and then
// the validation hook; the character limit counts characters, not bytes. The label shows the text
// as plain text (no rich-text tags from the player). Setting the text from inside a value-changed
// listener is safe: the listeners hear the newer text right after the current round.
class InputField : public Selectable,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public ISubmitHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };
    // Returns the character to insert, or 0 to refuse it. `text` is the text so far, `position`
    // the character index where it goes.
    using Validator = std::function<char32_t(const std::u32string& text, int position, char32_t character)>;

    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text);               // filtered; fires onValueChanged when it changes
    void SetTextWithoutNotify(std::string_view text);

    Text* TextComponent() const { return text_component_.Get(); }
    void SetTextComponent(Text* text);
    // Shown while the field is empty; keeps its own colour.
    Graphic* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    int CharacterLimit() const { return limit_; }
    void SetCharacterLimit(int limit);  // 0: none
    ContentType GetContentType() const { return contentType_; }
    void SetContentType(ContentType type);
    void SetValidator(Validator validator) { validator_ = std::move(validator); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    Color SelectionColor() const { return selectionColor_; }
    void SetSelectionColor(Color color) { selectionColor_ = color; }
    Color CaretColor() const { return caretColor_; }
    void SetCaretColor(Color color) { caretColor_ = color; }

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Caret and selection as character indices; the selection runs between anchor and caret.
    int CaretPosition() const { return caret_; }
    int SelectionAnchor() const { return anchor_; }
    void SetCaretPosition(int position);
    void SetSelection(int anchor, int caret);
    void SelectAll();
    std::string SelectedText() const;

    Listeners<const std::string&> onValueChanged;
    Listeners<const std::string&> onEndEdit;
    // Return (or keypad Enter) ended the edit: the player confirmed the text. Heard after onEndEdit.
    Listeners<const std::string&> onSubmit;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnSubmit() override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnMove(AxisEventData& e) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // Runs one frame's keys and typed text (Update does it while focused; tools may call it).
    void ProcessInput();

private:
    std::u32string Filter(const std::u32string& current, int position, const std::u32string& incoming) const;
    char32_t Validate(const std::u32string& text, int position, char32_t character) const;
    void Replace(const std::u32string& with);  // the selection (or nothing at the caret) by `with`
    void Store(std::u32string chars, bool notify);
    void Notify();
    void Refresh();
    void UpdateVisuals();
    float CaretX(int index) const;
    int IndexAt(Vector2 screenPoint) const;
    int SelectionStart() const { return std::min(anchor_, caret_); }
    int SelectionEnd() const { return std::max(anchor_, caret_); }

    std::string text_;
    std::u32string chars_;
    std::u32string original_;
    Ref<Text> text_component_;
    Ref<Graphic> placeholder_;
    Ref<GameObject> caretObject_;
    Ref<GameObject> selectionObject_;
    int limit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    Validator validator_;
    bool readOnly_ = false;
    bool focused_ = false;
    bool focusedThisFrame_ = false;
    int caret_ = 0;
    int anchor_ = 0;
    Color selectionColor_{0.66f, 0.81f, 1.0f, 0.75f};
    Color caretColor_{0.2f, 0.2f, 0.2f, 1.0f};
    double caretBlinkStart_ = 0;
    bool notifying_ = false;
    bool notifyAgain_ = false;
    mutable std::vector<float> caretXs_;
    mutable std::string caretXsFor_;
};

}  // namespace engine
