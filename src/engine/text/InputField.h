#pragma once
// A one-line text field: a tap gives it focus (and asks the device for text input), typed text is
// inserted at the caret, Backspace deletes the character before it, Return ends the edit. A press
// anywhere else, or another field taking focus, ends it too. The caret is at the end of the text;
// it blinks as a thin bar after the last glyph. While the text is empty the placeholder shows.
#include <string>
#include <string_view>

#include "engine/text/Text.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Image;

class InputField : public Selectable, public IPointerClickHandler {
public:
    // Integer: digits, and one minus sign as the first character. Password: any text, shown as one
    // "*" per character (text() still answers what was typed).
    enum class ContentType { Standard = 0, IntegerNumber = 2, Password = 7 };

    const std::string& text() const { return text_; }
    // Sets the text as given (already validated by the caller); fires onValueChanged when it differs.
    void SetText(std::string_view value);

    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType t) {
        contentType_ = t;
        Refresh();
    }
    // What the text component shows for `text` under the content type.
    static std::string Displayed(std::string_view text, ContentType type);
    // 0: no limit; counted in characters, not bytes.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int n) { characterLimit_ = n < 0 ? 0 : n; }

    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* g);
    // The bar drawn at the caret; made on first focus when not given.
    void SetCaret(Image* caret);

    bool isFocused() const { return focused_; }
    // The character index of the caret (always the text's length).
    int caretPosition() const;
    void ActivateInputField();
    // Ends the edit: fires onEndEdit with the text.
    void DeactivateInputField();
    // The field that has focus, or null.
    static InputField* focusedField();

    UIEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
    UIEvent<const std::string&>& onEndEdit() { return onEndEdit_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

    // The text after inserting `typed` at the end of `current` under the content type and limit.
    static std::string Append(std::string_view current, std::string_view typed, ContentType type, int limit);
    // The text without its last UTF-8 character.
    static std::string DropLast(std::string_view current);

    void VisitFields(FieldVisitor& v) override;

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Refresh();
    void UpdateCaret();

    std::string text_;
    ContentType contentType_ = ContentType::Standard;
    int characterLimit_ = 0;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    Ref<Image> caret_;
    bool focused_ = false;
    int pressFrame_ = -1;
    float focusTime_ = 0;
    UIEvent<const std::string&> onValueChanged_;
    UIEvent<const std::string&> onEndEdit_;
};

}  // namespace engine
