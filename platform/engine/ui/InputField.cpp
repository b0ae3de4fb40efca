/*
 * Holds filtered text and an editing state that starts by click or selection and ends by submit,
 * back, deselection or disabling. Every text change goes through SetText, which filters it,
 * refreshes the label and raises the change event only if the stored text differs. Starting and
 * ending also tell the InputSystem, which routes typed text to the focused field.
 */
#include "platform/engine/ui/InputField.h"

#include "platform/engine/render/Utf8.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Text.h"

namespace engine {
namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// Whether `c` may follow `current` in a field of this type.
bool Accepts(const std::u32string& current, char32_t c, InputField::ContentType type) {
    // Control characters are refused for every type, including Standard.
    if (c < 0x20 || c == 0x7f) return false;
    switch (type) {
        case InputField::ContentType::Standard: return true;
        case InputField::ContentType::Alphanumeric: return IsDigit(c) || IsAsciiLetter(c);
        case InputField::ContentType::IntegerNumber:
            // A minus is accepted only as the first character kept.
            return IsDigit(c) || (c == U'-' && current.empty());
        case InputField::ContentType::DecimalNumber:
            if (IsDigit(c)) return true;
            if (c == U'-') return current.empty();
            // Only one point is kept, so "1.5.2" becomes "1.52".
            return c == U'.' && current.find(U'.') == std::u32string::npos;
    }
    return false;
}

}  // namespace

std::string InputField::Sanitize(const std::string& input, ContentType type, int limit) {
    std::u32string kept;
    for (char32_t c : utf8::Decode(input)) {
        // Counts kept code points, so refused characters use up none of the limit.
        if (limit > 0 && static_cast<int>(kept.size()) >= limit) break;
        if (Accepts(kept, c, type)) kept.push_back(c);
    }
    return utf8::Encode(kept);
}

void InputField::set_characterLimit(int n) {
    limit_ = n < 0 ? 0 : n;
    // Filters the existing text again: a new limit of 3 cuts "hello" to "hel" and notifies.
    SetText(text_, true);
}

void InputField::set_contentType(ContentType t) {
    contentType_ = t;
    SetText(text_, true);
}

Text* InputField::textComponent() const { return textComponent_.get(); }
void InputField::set_textComponent(Text* t) {
    textComponent_ = t;
    UpdateLabel();
}
Graphic* InputField::placeholder() const { return placeholder_.get(); }
void InputField::set_placeholder(Graphic* g) {
    placeholder_ = g;
    UpdateLabel();
}

void InputField::SetText(const std::string& t, bool notify) {
    std::string clean = Sanitize(t, contentType_, limit_);
    if (clean == text_) {
        UpdateLabel();
        return;
    }
    text_ = std::move(clean);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    // A tap may arrive as both a click and a selection; the focus test makes the second call do
    // nothing.
    if (focused_ || !IsActive() || !IsInteractable()) return;
    focused_ = true;
    InputSystem::Ensure().BeginTextInput(this);
    UpdateLabel();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the calls below, so an onEndEdit listener that disables the field doesn't
    // raise the event again.
    focused_ = false;
    // Skipped when no engine is current, since there is then no input system to tell.
    if (Engine::TryCurrent()) InputSystem::Ensure().EndTextInput(this);
    UpdateLabel();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnSelect(BaseEventData&) { ActivateInputField(); }
void InputField::OnDeselect(BaseEventData&) { DeactivateInputField(); }

void InputField::OnTextInput(const std::string& typed) {
    if (!focused_ || readOnly) return;
    // Edits a local copy and stores it once, so a batch of characters raises at most one change
    // event. With limit 3, "abc" and typed "\bd" give "abd".
    std::u32string current = utf8::Decode(text_);
    bool submit = false;
    for (char32_t c : utf8::Decode(typed)) {
        if (c == U'\b') {
            if (!current.empty()) current.pop_back();
        } else if (c == U'\n' || c == U'\r') {
            submit = true;
            // Anything typed after the line break in the same batch is dropped.
            break;
        } else if ((limit_ == 0 || static_cast<int>(current.size()) < limit_) && Accepts(current, c, contentType_)) {
            current.push_back(c);
        }
    }
    SetText(utf8::Encode(current), true);
    if (submit) Submit();
}

void InputField::Submit() {
    // Listeners may close the screen holding this field; keep the text for onEndEdit.
    Ref<InputField> self(this);
    // A copy, so a listener that clears the field doesn't alter the string being passed around.
    std::string submitted = text_;
    onSubmit.Invoke(submitted);
    // The reference is empty if a listener destroyed the field. If one merely ended the editing,
    // this call returns at once.
    if (self) DeactivateInputField();
}

void InputField::OnTextInputBack() { DeactivateInputField(); }

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Disabling a focused field ends its editing, so onEndEdit can fire from here.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent_.get()) {
        // Typed text is shown exactly as written.
        label->set_supportRichText(false);
        // The caret is added to the label only and never enters text_.
        label->set_text(focused_ ? text_ + "|" : text_);
    }
    if (Graphic* ph = placeholder_.get()) ph->set_enabled(text_.empty() && !focused_);
}

}  // namespace engine
