#pragma once
// A single-line text field. A tap focuses it (text input starts through the InputSystem's
// hook); typed text is appended, "\b" erases one character, "\n" submits; tapping elsewhere
// or the back key ends editing. The text is shown in textComponent; the placeholder shows
// while the text is empty.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Event.h"
#include "platform/engine/ui/InputSystem.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Text;

class InputField : public Selectable, public IPointerClickHandler, public ITextInputReceiver {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;  // editing ended (submitted or not)
    Event<const std::string&> onSubmit;   // "\n" typed; followed by onEndEdit

    const std::string& text() const { return text_; }
    void set_text(const std::string& t) { SetText(t, true); }
    void SetTextWithoutNotify(const std::string& t) { SetText(t, false); }
    // Characters (code points), 0 = no limit.
    int characterLimit() const { return limit_; }
    void set_characterLimit(int n);
    ContentType contentType() const { return contentType_; }
    void set_contentType(ContentType t);
    bool readOnly = false;

    Text* textComponent() const;
    void set_textComponent(Text* t);
    Graphic* placeholder() const;
    void set_placeholder(Graphic* g);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnTextInput(const std::string& text) override;
    void OnTextInputBack() override;
    void OnEnable() override;
    void OnDisable() override;

    // The text a field of this type keeps from `input` (limit applied).
    static std::string Sanitize(const std::string& input, ContentType type, int limit);

private:
    void SetText(const std::string& t, bool notify);
    void Submit();
    void UpdateLabel();

    std::string text_;
    int limit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
};

}  // namespace engine
