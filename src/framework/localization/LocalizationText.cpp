/*
 * Keeps one text component in step with the current language: picks the font, looks up the string
 * of the stored key, passes it through right-to-left handling and, in Arabic, breaks the lines
 * itself. Target looks the component up on first use, so the setters work before Awake has run.
 * UpdateContent is the full refresh, run on enable, on a new key and on a language change. Its
 * order matters: font first, then string, then wrapping, because the wrapping measures the text
 * with the font that is in place.
 */
#include "framework/localization/LocalizationText.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/text/Shadow.h"
#include "engine/text/Utf8.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventName.h"
#include "framework/Utils.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/widgets/TextWidgets.h"

namespace tessavel {

// The lookup is made once, even when it finds nothing: a text added to the node later goes
// unnoticed until OnDestroy has lowered _init.
void LocalizationText::Init() {
    if (_init) return;
    _init = true;
    // The extended text widgets derive from the engine's text, so this finds them too.
    _text = gameObject()->GetComponent<engine::Text>();
}

engine::Text* LocalizationText::Target() {
    Init();
    return _text.get();
}

// Only the key and the flag are visited; _text and _init are runtime state that Init rebuilds.
void LocalizationText::VisitFields(engine::FieldVisitor& v) {
    engine::Behaviour::VisitFields(v);
    v.Field("mKey", mKey);
    v.Field("mIgnoreKeyNullWarning", mIgnoreKeyNullWarning);
}

void LocalizationText::OnEnable() {
    EventManager::Instance().RegisterEvent(EventName::ChangeLanguage, this, &LocalizationText::OnChangeLanguage);
    // No event arrives while the label is disabled, so it catches up here with a language change
    // it may have missed.
    UpdateContent();
}

void LocalizationText::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::ChangeLanguage, this, &LocalizationText::OnChangeLanguage);
}

void LocalizationText::OnDestroy() {
    // Read directly, not through Target, so that a label that was never initialised does not start
    // a lookup while it is being destroyed.
    if (engine::Text* t = _text.get()) t->SetFont(nullptr);
    _text.reset();
    // Lowered together with the reference; otherwise Init would return early and leave _text
    // empty.
    _init = false;
    mKey.clear();
}

void LocalizationText::OnChangeLanguage(const EventObject& /*data*/) {
    UpdateContent();
}

void LocalizationText::SetKey(std::string_view key) {
    // The same key does not refresh anything. To bring the key's text back after SetText has
    // replaced it, call UpdateContent.
    if (key == mKey) return;
    mKey = std::string(key);
    UpdateContent();
}

void LocalizationText::SetKey(int key) {
    SetKey(std::to_string(key));
}

// The whole key must be consumed: "12" gives 12, while "12a" stops after two of three characters
// and throws. An empty key throws from stoi itself, and a number too large for int throws
// std::out_of_range instead.
int LocalizationText::GetKey() const {
    size_t used = 0;
    int value = std::stoi(mKey, &used);
    if (used != mKey.size()) throw std::invalid_argument("LocalizationText key is not a number: " + mKey);
    return value;
}

void LocalizationText::UpdateContent() {
    // With the flag set, an empty key still gets the font and the wrapping applied to whatever
    // text is there; without it the label stays untouched.
    if (mKey.empty() && !mIgnoreKeyNullWarning) return;
    UpdateFont();
    engine::Text* t = Target();
    if (!mKey.empty() && t) {
        auto& manager = LocalizationManager::Instance();
        std::string text = manager.HandleRTL(manager.GetLocalizationString(mKey));
        // A label wrapped by UpdateArabic holds line breaks that the looked-up string lacks, so it
        // compares as different, is set whole again and is then wrapped afresh for the current
        // width.
        if (text != t->text()) {
            t->SetText(text);
            // The picture tags of a TextPro's text become its inline pictures.
            if (dynamic_cast<TextPro*>(t))
                if (auto* quad = gameObject()->GetComponent<TextProQuad>()) quad->Sync();
        }
    }
    UpdateArabic();
}

void LocalizationText::SetText(std::string_view text, bool rtl) {
    UpdateFont();
    engine::Text* t = Target();
    if (!t) return;
    std::string shown = rtl ? LocalizationManager::Instance().HandleRTL(text) : std::string(text);
    if (shown != t->text()) t->SetText(shown);
}

void LocalizationText::UpdateFont() {
    engine::Text* t = Target();
    if (!t) return;
    auto font = LocalizationManager::Instance().GetFontAsset(LanguageCode::Current);
    if (font != t->font()) t->SetFont(std::move(font));
}

std::string LocalizationText::GetText() {
    engine::Text* t = Target();
    return t ? t->text() : std::string();
}

engine::Color LocalizationText::Color() {
    engine::Text* t = Target();
    return t ? t->color() : engine::Color(1, 1, 1, 1);
}

void LocalizationText::SetColor(engine::Color color) {
    engine::Text* t = Target();
    if (!t) return;
    engine::Color c = t->color();
    float dr = c.r - color.r, dg = c.g - color.g, db = c.b - color.b, da = c.a - color.a;
    // Squared distance over the four channels: a change of 0.001 in one channel gives 0.000001 and
    // is applied, while equal colors give 0 and skip the write.
    if (dr * dr + dg * dg + db * db + da * da >= 9.9999994e-11f) t->SetColor(color);
}

void LocalizationText::SetOutLineColor(engine::Color color) {
    engine::Text* t = Target();
    if (!t) return;
    for (engine::Shadow* shadow : t->gameObject()->GetComponents<engine::Shadow>()) shadow->SetEffectColor(color);
}

void LocalizationText::SetCircleOutLineEnable(bool enable) {
    // Found by its registered name, so this code needs no header of the effect. A null from get
    // passes through the cast as null and nothing is switched.
    const auto* entry = engine::ComponentRegistry::Instance().Find("CircleOutline");
    if (!entry || !entry->get) return;
    if (auto* behaviour = dynamic_cast<engine::Behaviour*>(entry->get(gameObject()))) behaviour->SetEnabled(enable);
}

int LocalizationText::FontSize() {
    engine::Text* t = Target();
    return t ? t->fontSize() : 0;
}

// The upper limit of best fit moves along with the size. The two are compared separately, since
// one may already match while the other does not.
void LocalizationText::SetFontSize(int fontSize) {
    engine::Text* t = Target();
    if (!t) return;
    if (t->fontSize() != fontSize) t->SetFontSize(fontSize);
    if (t->resizeTextMaxSize() != fontSize) t->SetResizeTextMaxSize(fontSize);
}

// Each step goes through SetFontSize, so the best-fit limit follows the animation. Without a text
// the method returns before a tween exists, and the callback does not run.
void LocalizationText::SetFontSizeWithAnim(int fontSize, float time, std::function<void()> callback) {
    engine::Text* t = Target();
    if (!t) return;
    engine::Ref<LocalizationText> self(this);
    engine::Tween::To([self] { return self ? self->FontSize() : 0; },
                      [self](int v) {
                          if (self) self->SetFontSize(v);
                      },
                      fontSize, time)
        ->SetTarget(t)
        ->OnComplete([callback = std::move(callback)] {
            if (callback) callback();
        });
}

void LocalizationText::SetSizeDeltaX(float x) {
    engine::Text* t = Target();
    if (t) Utils::SetSizeDeltaX(t->rectTransform(), x);
}

void LocalizationText::DoText(const std::string& context, float time, float delayTime, std::function<void()> callback) {
    engine::Text* t = Target();
    if (!t) return;
    // Tweens are addressed by their target, and SetFontSizeWithAnim sets the same text as its
    // target, so a running size animation is addressed here as well as an earlier DoText.
    engine::Tween::Kill(t);
    engine::Tween::DOText(t, context, time, true, engine::ScrambleMode::None)
        ->SetDelay(delayTime)
        ->OnComplete([callback = std::move(callback)] {
            if (callback) callback();
        });
}

void LocalizationText::SetBestFitDisable() {
    if (engine::Text* t = Target()) t->SetResizeTextForBestFit(false);
}

void LocalizationText::SetAlignment(engine::TextAnchor anchor) {
    if (engine::Text* t = Target()) t->SetAlignment(anchor);
}

void LocalizationText::SetMinSize(int minSize) {
    if (engine::Text* t = Target()) t->SetResizeTextMinSize(minSize);
}

// Reverses code points, not bytes, which would tear multi-byte characters apart; a combining mark
// therefore ends up before its base letter. The view is converted before Clear empties the
// builder, and the same builder is returned for chaining.
StringBuilder& LocalizationText::ReverseString(StringBuilder& builder) {
    std::u32string s = engine::utf8::ToUtf32(builder.View());
    std::reverse(s.begin(), s.end());
    builder.Clear().Append(engine::utf8::FromUtf32(s));
    return builder;
}

namespace {

// A half-open range of positions within one line, tags included: "aa bb" has the words 0 to 2 and
// 3 to 5, and the space at 2 belongs to neither.
struct Word {
    int start;
    int end;  // one past the last character
};

}  // namespace

// Splits each stored line into words, measures them, and refills lines from the last word
// backwards until the width is used up. It works on the text as it stands, so breaks already
// present are kept.
void LocalizationText::UpdateArabic() {
    if (LocalizationManager::Instance().GetCurrLanguage() != LanguageCode::Arabic) return;
    engine::Text* t = Target();
    if (!t || t->text().empty() || !t->font()) return;
    float width = t->rectTransform() ? t->rectTransform()->rect().width : 0.0f;
    // Written as a negation so that a NaN width is turned away too, along with a node that has no
    // extent yet.
    if (!(width > 0.0f)) return;

    const int size = t->fontSize();
    const engine::FontStyle style = t->fontStyle();
    const bool rich = t->supportRichText();
    const std::shared_ptr<engine::Font> font = t->font();
    // Requested with the same size and style that the GetCharacterInfo calls below ask for.
    font->RequestCharactersInTexture(t->text(), size, style);

    std::u32string all = engine::utf8::ToUtf32(t->text());
    std::u32string result;
    result.reserve(all.size() + 8);
    bool changed = false;
    size_t lineStart = 0;
    bool firstLine = true;
    std::vector<Word> words;
    std::vector<float> w;
    // Runs up to and including the size, so a text that ends in a line break still yields its
    // empty last line and keeps that break.
    while (lineStart <= all.size()) {
        size_t lineEnd = all.find(U'\n', lineStart);
        if (lineEnd == std::u32string::npos) lineEnd = all.size();
        std::u32string_view line(all.data() + lineStart, lineEnd - lineStart);
        if (!firstLine) result += U'\n';
        firstLine = false;
        lineStart = lineEnd + 1;
        const int n = static_cast<int>(line.size());
        if (n == 0) continue;

        words.clear();
        // Spaces inside a tag pair do not split, so a tagged phrase moves as one word. The depth
        // starts again at zero on each line, and a stray closing tag cannot push it below zero.
        int depth = 0;
        int wordStart = 0;
        for (int p = 0; p <= n;) {
            if (p < n && rich && line[static_cast<size_t>(p)] == U'<') {
                int end = LocalizationManager::FindRichTextTagEnd(line, p);
                if (end >= 0) {
                    if (line[static_cast<size_t>(p) + 1] == U'/') depth = depth > 0 ? depth - 1 : 0;
                    else ++depth;
                    p = end + 1;
                    continue;
                }
            }
            // Position n counts as a separator, which closes the last word. Two spaces in a row
            // make no empty word, because p then equals wordStart.
            if (p == n || (line[static_cast<size_t>(p)] == U' ' && depth == 0)) {
                if (p > wordStart) words.push_back({wordStart, p});
                wordStart = p + 1;
            }
            ++p;
        }
        if (words.empty()) continue;

        // w[p] is the width of everything before position p, so a stretch from a to b measures
        // w[b] - w[a]. Tags add nothing, and neither does a character the font has no data for.
        w.assign(static_cast<size_t>(n) + 1, 0.0f);
        for (int p = 0; p < n;) {
            if (rich && line[static_cast<size_t>(p)] == U'<') {
                int end = LocalizationManager::FindRichTextTagEnd(line, p);
                if (end >= 0) {
                    for (int k = p + 1; k <= end + 1; ++k) w[static_cast<size_t>(k)] = w[static_cast<size_t>(p)];
                    p = end + 1;
                    continue;
                }
            }
            engine::CharacterInfo info;
            float advance = font->GetCharacterInfo(line[static_cast<size_t>(p)], info, size, style) ? info.advance : 0.0f;
            w[static_cast<size_t>(p) + 1] = w[static_cast<size_t>(p)] + advance;
            ++p;
        }

        // A single word is kept whole even when it is too wide, as there is no space to break at.
        if (words.size() == 1 || w[static_cast<size_t>(n)] <= width) {
            result += line;
            continue;
        }
        // Display order: the stored line ends where reading begins, so the first shown line is cut
        // from the last words.
        bool firstStretch = true;
        // With a width of 50 and 10 per character, "aa bb cc" measures 80. From the end, "bb cc"
        // takes 80 - 30 = 50 and fits, adding "aa" would make 80, so the result is "bb cc" above
        // "aa". Each pass takes at least word d, even an overlong one, so the loop always
        // advances. The space at a cut is dropped.
        for (int d = static_cast<int>(words.size()) - 1; d >= 0;) {
            int e = d;
            float right = w[static_cast<size_t>(words[static_cast<size_t>(d)].end)];
            while (e > 0 && right - w[static_cast<size_t>(words[static_cast<size_t>(e) - 1].start)] <= width) --e;
            if (!firstStretch) result += U'\n';
            firstStretch = false;
            int from = words[static_cast<size_t>(e)].start;
            int to = words[static_cast<size_t>(d)].end;
            result += line.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
            d = e - 1;
        }
        changed = true;
    }
    // With nothing broken the text is left exactly as it was, including lines of spaces only,
    // which the rebuilt string has dropped.
    if (!changed) return;
    std::string text = engine::utf8::FromUtf32(result);
    if (rich) text = LocalizationManager::BalanceTagsAcrossLineBreaks(text);
    t->SetText(text);
}

}  // namespace tessavel
