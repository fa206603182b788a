/*
 * Edits a single line of UTF-8 text, with one field in focus at a time. A click gives focus, and
 * Update then turns Backspace and typed text into a new string for SetText, which redraws the
 * field and reports the change. g_focused is shared by all fields and changes together with the
 * request for device text input. The string helpers work on whole UTF-8 characters, not bytes.
 */
#include "engine/text/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/TextInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

Ref<InputField> g_focused;

constexpr float kCaretBlinkSeconds = 0.5f;
constexpr float kCaretWidth = 4.0f;

// UTF-8 bytes after the first have the form 10xxxxxx. In "é" (C3 A9), A9 passes and C3 doesn't, so
// counting the bytes that fail counts characters.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

bool PressBegan() {
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).phase == TouchPhase::Began) return true;
    return false;
}

int CountCharacters(std::string_view s) {
    int n = 0;
    for (unsigned char c : s) n += IsContinuation(c) ? 0 : 1;
    return n;
}

// Splits UTF-8 text into characters; a broken sequence stays with the byte before it.
template <class Fn>
void ForEachCharacter(std::string_view s, Fn fn) {
    size_t i = 0;
    while (i < s.size()) {
        // j starts past i, so even a stray continuation byte at the start makes progress.
        size_t j = i + 1;
        while (j < s.size() && IsContinuation(static_cast<unsigned char>(s[j]))) ++j;
        fn(s.substr(i, j - i));
        i = j;
    }
}

}  // namespace

std::string InputField::Append(std::string_view current, std::string_view typed, ContentType type,
                               int limit) {
    std::string out(current);
    int count = CountCharacters(out);
    // Each return skips one character and the loop goes on. With "12", typed "a34", integers only
    // and a limit of 3, "a" is refused, "3" makes "123" and "4" is over the limit. Current text
    // already past the limit is kept whole.
    ForEachCharacter(typed, [&](std::string_view ch) {
        if (limit > 0 && count >= limit) return;
        // Control characters never enter a one-line field.
        if (ch.size() == 1 && static_cast<unsigned char>(ch[0]) < 0x20) return;
        if (type == ContentType::IntegerNumber) {
            const bool digit = ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9';
            const bool sign = ch == "-" && out.empty();
            if (!digit && !sign) return;
        }
        out.append(ch);
        ++count;
    });
    return out;
}

std::string InputField::Displayed(std::string_view text, ContentType type) {
    if (type != ContentType::Password) return std::string(text);
    return std::string(static_cast<size_t>(CountCharacters(text)), '*');
}

std::string InputField::DropLast(std::string_view current) {
    size_t end = current.size();
    if (end == 0) return {};
    // For "né" (6E C3 A9) end goes from 3 to 2, then back over A9 to 1, leaving "n".
    --end;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(current[end]))) --end;
    return std::string(current.substr(0, end));
}

void InputField::SetText(std::string_view value) {
    if (text_ == value) {
        Refresh();
        return;
    }
    text_ = std::string(value);
    Refresh();
    onValueChanged_.Invoke(text_);
}

void InputField::SetTextComponent(Text* t) {
    textComponent_ = t;
    Refresh();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = g;
    Refresh();
}

void InputField::SetCaret(Image* caret) {
    caret_ = caret;
}

int InputField::caretPosition() const {
    return CountCharacters(text_);
}

InputField* InputField::focusedField() {
    return g_focused.get();
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    // The other field ends first: its deactivation turns text input off, so the request below has
    // to come afterwards.
    if (InputField* other = g_focused.get(); other && other != this) other->DeactivateInputField();
    focused_ = true;
    g_focused = this;
    focusTime_ = Time::unscaledTime();
    TextInput::SetRequested(true);
    UpdateCaret();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event fires, so a handler that ends the edit again returns at once.
    focused_ = false;
    if (g_focused.get() == this) {
        g_focused.reset();
        TextInput::SetRequested(false);
    }
    UpdateCaret();
    onEndEdit_.Invoke(text_);
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // Update compares this with its own frame to tell a press on this field from one elsewhere,
    // which relies on the event arriving before Update runs.
    pressFrame_ = Time::frameCount();
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    ActivateInputField();
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    // A press that began elsewhere this frame ends the edit.
    if (PressBegan() && pressFrame_ != Time::frameCount()) {
        DeactivateInputField();
        return;
    }
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // Both edits build one string, so they lead to a single SetText: Backspace and "x" on "ab" in
    // one frame give "ax". Return is handled last, so text typed in the same frame is already in
    // what onEndEdit receives.
    std::string next = text_;
    if (Input::GetKeyDown(KeyCode::Backspace)) next = DropLast(next);
    if (!TextInput::inputString().empty())
        next = Append(next, TextInput::inputString(), contentType_, characterLimit_);
    if (next != text_) {
        SetText(next);
        // Restarting the blink keeps the caret lit while typing.
        focusTime_ = Time::unscaledTime();
    }
    if (Input::GetKeyDown(KeyCode::Return)) {
        DeactivateInputField();
        return;
    }
    UpdateCaret();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnDestroy() {
    // This path gives up focus without firing onEndEdit.
    if (g_focused.get() == this) {
        g_focused.reset();
        TextInput::SetRequested(false);
    }
    Selectable::OnDestroy();
}

void InputField::Refresh() {
    if (Text* t = textComponent_.get()) t->SetText(Displayed(text_, contentType_));
    if (Graphic* p = placeholder_.get()) p->gameObject()->SetActive(text_.empty());
    UpdateCaret();
}

void InputField::UpdateCaret() {
    Text* t = textComponent_.get();
    if (!caret_ && focused_ && t) {
        auto* go = GameObject::CreateWith<RectTransform>("Caret", t->transform());
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetAnchorMin({0, 0.15f});
        rt->SetAnchorMax({0, 0.85f});
        rt->SetPivot({0, 0.5f});
        rt->SetSizeDelta({kCaretWidth, 0});
        auto* image = go->AddComponent<Image>();
        image->SetColor(t->color());
        image->SetRaycastTarget(false);
        caret_ = image;
    }
    Image* caret = caret_.get();
    if (!caret) return;
    // The caret is lit for the first half of each one-second cycle: 0.3 s or 1.3 s after
    // focusTime_ it shows, at 0.7 s it doesn't.
    const bool on =
        focused_ && std::fmod(Time::unscaledTime() - focusTime_, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
    if (caret->gameObject()->activeSelf() != on) caret->gameObject()->SetActive(on);
    if (on && t) {
        auto* rt = static_cast<RectTransform*>(caret->transform());
        // The width is that of the displayed string, so in a password field the caret follows the
        // asterisks.
        rt->SetAnchoredPosition({text_.empty() ? 0.0f : t->preferredWidth(), 0});
    }
}

void InputField::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v.Field("text", text_);
    v.Field("contentType", contentType_);
    v.Field("characterLimit", characterLimit_);
    v.Field("textComponent", textComponent_);
    v.Field("placeholder", placeholder_);
    // A visitor may write the fields directly, bypassing SetText, so the display is brought in
    // line here without firing onValueChanged.
    Refresh();
}

}  // namespace engine
