#pragma once
// The label beside every text of the game's screens: shows the text of its key in the current
// language and font, refreshes when the language changes ("ChangeLanguage"), and wraps Arabic by
// measured widths, since wrapping shaped right-to-left text in display order breaks at the wrong end.
//
// Feature code talks to this component, not to the text: SetText(text, true) for literal texts
// (right-to-left handling on), SetKey(key) for table texts. Without a text on its node every
// operation does nothing and getters give their defaults.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "framework/EventManager.h"
#include "framework/StringBuilder.h"

namespace tessavel {

class LocalizationText : public engine::Behaviour {
public:
    void Init();

    void SetKey(std::string_view key);
    void SetKey(int key);
    // The key as a number; throws std::invalid_argument when it is none.
    int GetKey() const;
    const std::string& key() const { return mKey; }
    void SetIgnoreKeyNullWarning(bool value) { mIgnoreKeyNullWarning = value; }

    void UpdateContent();
    // The key stays, so a language change shows the key's text again.
    void SetText(std::string_view text, bool rtl);
    void UpdateFont();
    std::string GetText();

    engine::Color Color();
    void SetColor(engine::Color color);
    void SetOutLineColor(engine::Color color);
    // The "CircleOutline" effect on this node, when one is registered and present.
    void SetCircleOutLineEnable(bool enable);
    int FontSize();
    void SetFontSize(int fontSize);
    void SetFontSizeWithAnim(int fontSize, float time, std::function<void()> callback);
    void SetSizeDeltaX(float x);
    void DoText(const std::string& context, float time, float delayTime, std::function<void()> callback);
    void SetBestFitDisable();
    void SetAlignment(engine::TextAnchor anchor);
    void SetMinSize(int minSize);

    void UpdateArabic();
    static StringBuilder& ReverseString(StringBuilder& builder);

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override { Init(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnChangeLanguage(const EventObject& data);
    engine::Text* Target();

    engine::Ref<engine::Text> _text;
    std::string mKey;
    bool mIgnoreKeyNullWarning = false;
    bool _init = false;
};

}  // namespace tessavel
