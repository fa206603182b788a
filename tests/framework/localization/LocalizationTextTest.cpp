/*
 * Checks the component that keeps a text's string and font in step with the chosen language, using
 * real singletons and real frames instead of mocks. The fixture resets the shared managers,
 * installs the frame driver, starts the worker and builds a canvas; the tests then load a
 * language, make labels and step frames until work has finished. A language change reaches the
 * labels through the event manager, so the checks that depend on one wait for that event first.
 * Text writes are counted, because a needless refresh leaves the same string and would otherwise
 * go unseen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/text/Shadow.h"
#include "engine/text/Utf8.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ManagerFrameDriver.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/widgets/TextWidgets.h"
#include "framework/localization/LocalizationTestSupport.h"

namespace {

using tessavel::LanguageCode;
using tessavel::LocalizationManager;
using tessavel::LocalizationText;

// Counts what reaches the text, to tell a refresh from none.
class CountingText : public engine::Text {
public:
    int sets = 0;
    // Counts the call even when the value equals the present text, then passes it on so that the
    // text still behaves as usual.
    void SetText(std::string_view value) override {
        ++sets;
        engine::Text::SetText(value);
    }
};

// Sets up the process-wide managers for each test. They outlive a test, so state is cleared at
// both ends.
class LocalizationTextTest : public ::testing::Test {
protected:
    LocalizationTextTest() {
        // Must come before the steps are added, since Reset also clears the driver's steps.
        Reset();
        tessavel::ManagerFrameDriver::AddFrameworkSteps();
        tessavel::ManagerFrameDriver::Instance().Install();
        l10ntest::StartWorker();
        content = std::make_unique<l10ntest::ContentFolder>();
        canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    // The worker stops before the managers it may be using are reset. The content folder is a
    // member, so it is destroyed only after this body has run and is still there during the whole
    // teardown.
    ~LocalizationTextTest() override {
        l10ntest::StopWorker();
        tessavel::ManagerFrameDriver::Instance().Uninstall();
        Reset();
    }
    static void Reset() {
        tessavel::ManagerFrameDriver::Instance().ClearSteps();
        tessavel::EventManager::Instance().Destroy();
        LocalizationManager::Instance().ResetForTests();
        engine::AssetStore::Instance().ResetForTests();
        engine::Tween::ResetForTests();
    }

    struct Label {
        CountingText* text;
        LocalizationText* l10n;
    };
    // Builds a label under the canvas. The active state is set before the components are added, so
    // a hidden label has never been enabled when it gets its key. The key comes last, when the
    // text it writes to is already there; an empty key makes a label without localized content.
    Label MakeLabel(const std::string& key, float width = 400.0f, bool active = true) {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Label", canvas->transform());
        go->SetActive(active);
        static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({width, 100});
        auto* text = go->AddComponent<CountingText>();
        auto* l10n = go->AddComponent<LocalizationText>();
        l10n->SetKey(key);
        return {text, l10n};
    }
    // Switches the language and returns once the change event has been seen, so callers can check
    // the labels directly afterwards.
    void ChangeLanguage(int code) {
        LocalizationManager::Instance().SetLocalization(code);
        int posted = 0;
        auto handler = tessavel::EventManager::Handler::From([&](const tessavel::EventObject&) { ++posted; });
        // Registered after SetLocalization, so this counts on the event being posted during a
        // later frame; one posted inside that call would be missed.
        tessavel::EventManager::Instance().RegisterEvent(tessavel::EventName::ChangeLanguage, handler);
        ASSERT_TRUE(l10ntest::StepUntil(frames, [&] { return posted > 0; }));
        // The handler refers to the local counter, so it has to go before this function returns.
        tessavel::EventManager::Instance().UnRegisterEvent(tessavel::EventName::ChangeLanguage, handler);
    }

    engine::testing::FrameStepper frames;
    std::unique_ptr<l10ntest::ContentFolder> content;
    engine::GameObject* canvas = nullptr;
};

TEST_F(LocalizationTextTest, LanguageChangeRefreshesEveryLiveLabel) {
    ASSERT_TRUE(l10ntest::LoadLanguage(frames, LanguageCode::English));
    auto a = MakeLabel("1");
    auto b = MakeLabel("1");
    // Gets its English text from SetKey although its object is inactive; only the later event
    // passes it by.
    auto hidden = MakeLabel("1", 400, false);
    auto gone = MakeLabel("1");
    EXPECT_EQ(a.text->text(), "Hello");
    // Destroyed at once, before the event goes out, so the change also runs with a former listener
    // gone.
    engine::DestroyImmediate(gone.text->gameObject());
    ChangeLanguage(LanguageCode::ChineseSimplified);
    EXPECT_EQ(a.text->text(), "你好");
    EXPECT_EQ(b.text->text(), "你好");
    EXPECT_EQ(a.text->font(), LocalizationManager::Instance().GetFontAsset(LanguageCode::ChineseSimplified));
    // A disabled label misses the event and catches up when it is enabled again.
    EXPECT_EQ(hidden.text->text(), "Hello");
    hidden.text->gameObject()->SetActive(true);
    EXPECT_EQ(hidden.text->text(), "你好");
}

// With no key there is nothing to look up, so a language change must leave a text and font set by
// hand alone.
TEST_F(LocalizationTextTest, EmptyKeyKeepsTextAndFont) {
    ASSERT_TRUE(l10ntest::LoadLanguage(frames, LanguageCode::English));
    auto label = MakeLabel("");
    label.text->SetText("set by hand");
    auto font = engine::Font::CreateFromName("DejaVu Sans");
    label.text->SetFont(font);
    ChangeLanguage(LanguageCode::ChineseSimplified);
    EXPECT_EQ(label.text->text(), "set by hand");
    EXPECT_EQ(label.text->font(), font);
    // With the warning ignored the font follows the language; the text still stays.
    label.l10n->SetIgnoreKeyNullWarning(true);
    // Called by hand because the language has already changed and no further event will come.
    label.l10n->UpdateContent();
    EXPECT_EQ(label.text->font(), LocalizationManager::Instance().GetFontAsset(LanguageCode::ChineseSimplified));
    EXPECT_EQ(label.text->text(), "set by hand");
}

// The number 1 and the string "1" are the same key, so the second call must not write to the text
// again.
TEST_F(LocalizationTextTest, SameKeyTwiceRefreshesOnce) {
    ASSERT_TRUE(l10ntest::LoadLanguage(frames, LanguageCode::English));
    auto label = MakeLabel("");
    label.l10n->SetKey(1);
    // Read after the first SetKey, so that only writes by the second one would show.
    int sets = label.text->sets;
    label.l10n->SetKey("1");
    EXPECT_EQ(label.text->sets, sets);
    EXPECT_EQ(label.l10n->GetKey(), 1);
    label.l10n->SetKey("x");
    // GetKey reads the key as a number, and "x" is none. Callers with such keys have to use key()
    // instead.
    EXPECT_THROW(label.l10n->GetKey(), std::invalid_argument);
}

// SetText shapes the string only when its flag is true, even though the language is Arabic in both
// calls. It leaves the stored key as it was.
TEST_F(LocalizationTextTest, SetTextRtlOnlyWhenAsked) {
    ASSERT_TRUE(l10ntest::LoadLanguage(frames, LanguageCode::Arabic));
    auto label = MakeLabel("");
    label.l10n->SetText("مرحبا", false);
    EXPECT_EQ(label.text->text(), "مرحبا");
    label.l10n->SetText("مرحبا", true);
    EXPECT_EQ(label.text->text(), LocalizationManager::ShapeRtl("مرحبا"));
    EXPECT_EQ(label.l10n->key(), "");
    // The key's text comes back on a language change.
    label.l10n->SetKey(1);
    // Covers the text of key 1 without replacing the key, which is why the change to English
    // brings back "Hello" and not the literal.
    label.l10n->SetText("literal", true);
    ChangeLanguage(LanguageCode::English);
    EXPECT_EQ(label.text->text(), "Hello");
}

TEST_F(LocalizationTextTest, PropertiesAndTheirThresholds) {
    auto label = MakeLabel("");
    label.l10n->SetColor({1, 0, 0, 1});
    EXPECT_EQ(label.l10n->Color(), engine::Color(1, 0, 0, 1));
    label.l10n->SetColor({1, 0.000001f, 0, 1});  // too small a change
    EXPECT_EQ(label.text->color(), engine::Color(1, 0, 0, 1));
    label.l10n->SetColor({1, 0.5f, 0, 1});
    EXPECT_EQ(label.text->color(), engine::Color(1, 0.5f, 0, 1));

    // The size also sets the upper limit for automatic resizing; with only one of the two changed,
    // a resized text could keep its old size.
    label.l10n->SetFontSize(33);
    EXPECT_EQ(label.text->fontSize(), 33);
    EXPECT_EQ(label.text->resizeTextMaxSize(), 33);
    EXPECT_EQ(label.l10n->FontSize(), 33);

    auto* shadow = label.text->gameObject()->AddComponent<engine::Shadow>();
    auto* outline = label.text->gameObject()->AddComponent<engine::Outline>();
    // One call colours both effects. They were added after the label was made, so they cannot have
    // been looked up at its creation.
    label.l10n->SetOutLineColor({0, 0, 1, 1});
    EXPECT_EQ(shadow->effectColor(), engine::Color(0, 0, 1, 1));
    EXPECT_EQ(outline->effectColor(), engine::Color(0, 0, 1, 1));

    // Without a text every operation is harmless and getters give their defaults.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<LocalizationText>();
    bare->SetText("x", true);
    bare->SetFontSize(20);
    EXPECT_EQ(bare->GetText(), "");
    EXPECT_EQ(bare->FontSize(), 0);
    EXPECT_EQ(bare->Color(), engine::Color(1, 1, 1, 1));
}

TEST_F(LocalizationTextTest, AnimationsCallBackOnce) {
    auto label = MakeLabel("");
    int typed = 0;
    label.l10n->DoText("typed out", 0.2f, 0.1f, [&] { ++typed; });
    // At 0.15 s the typing is still under way. The next step leads to 0.65 s, well past the end,
    // so a callback that fired again would be counted too.
    frames.StepSeconds(0.15f);
    EXPECT_NE(label.text->text(), "typed out");
    frames.StepSeconds(0.5f);
    EXPECT_EQ(label.text->text(), "typed out");
    EXPECT_EQ(typed, 1);

    int sized = 0;
    // A start size other than the target, so that reaching 30 proves the animation ran.
    label.l10n->SetFontSize(10);
    label.l10n->SetFontSizeWithAnim(30, 0.2f, [&] { ++sized; });
    frames.StepSeconds(0.5f);
    EXPECT_EQ(label.text->fontSize(), 30);
    EXPECT_EQ(label.text->resizeTextMaxSize(), 30);
    EXPECT_EQ(sized, 1);
}

// The text is in display order, so the words read first stand at the end. Lines are therefore
// filled from the last word backwards: with room for two, "abcd bcda cdab" becomes "bcda cdab" and
// then "abcd" below it.
TEST_F(LocalizationTextTest, ArabicWrapsFromTheLastWord) {
    ASSERT_TRUE(l10ntest::LoadLanguage(frames, LanguageCode::Arabic));
    auto label = MakeLabel("");
    auto font = label.text->font();
    label.text->SetFontSize(20);
    // Adds up the advances at size 20, the size given to the label above; another size here would
    // make the rectangle too wide or too narrow. Characters the font lacks add nothing.
    auto width = [&](const std::string& s) {
        float w = 0;
        for (char32_t c : engine::utf8::ToUtf32(s)) {
            engine::CharacterInfo info;
            if (font->GetCharacterInfo(c, info, 20)) w += info.advance;
        }
        return w;
    };
    // Three words in display order; the rectangle holds two of them.
    // The same letters in each word, so that every word is as wide as the others.
    const std::string w1 = "abcd", w2 = "bcda", w3 = "cdab";
    float two = width(w2 + " " + w3);
    // One unit of slack, so that rounding cannot push the second word off the line, yet far too
    // little for a third.
    static_cast<engine::RectTransform*>(label.text->transform())->SetSizeDelta({two + 1, 100});

    label.text->SetText(w1 + " " + w2 + " " + w3);
    int sets = label.text->sets;
    label.l10n->UpdateArabic();
    EXPECT_EQ(label.text->text(), w2 + " " + w3 + "\n" + w1);
    EXPECT_EQ(label.text->sets, sets + 1);

    // Lines that fit are not reassigned.
    label.text->SetText(w1 + " " + w2 + "\n" + w3);
    sets = label.text->sets;
    label.l10n->UpdateArabic();
    EXPECT_EQ(label.text->sets, sets);

    // A tagged run is never broken; the tags are closed and reopened around the new break.
    label.text->SetText(w1 + " <color=#ff0000>" + w2 + " " + w3 + "</color>");
    // The tagged run counts as one unit as wide as its two words, since the tags take no room. It
    // fills the first line and "abcd" moves below.
    label.l10n->UpdateArabic();
    EXPECT_EQ(label.text->text(), "<color=#ff0000>" + w2 + " " + w3 + "</color>\n" + w1);
    label.text->SetText("<b>" + w1 + " " + w2 + " " + w3 + "</b>");
    label.l10n->UpdateArabic();
    EXPECT_EQ(label.text->text(), "<b>" + w1 + " " + w2 + " " + w3 + "</b>");  // one tagged word, never split

    // A single word wider than the rectangle stands alone.
    static_cast<engine::RectTransform*>(label.text->transform())->SetSizeDelta({width(w1) / 2, 100});
    label.text->SetText(w1 + " " + w2);
    label.l10n->UpdateArabic();
    EXPECT_EQ(label.text->text(), w2 + "\n" + w1);
}

// The rectangle is only 10 wide, so the text would wrap if width alone decided; the current
// language must rule it out.
TEST_F(LocalizationTextTest, NoWrappingOutsideArabic) {
    ASSERT_TRUE(l10ntest::LoadLanguage(frames, LanguageCode::English));
    auto label = MakeLabel("", 10);
    label.text->SetText("aaaa bbbb cccc");
    label.l10n->UpdateArabic();
    EXPECT_EQ(label.text->text(), "aaaa bbbb cccc");
}

// The middle character takes three bytes in UTF-8. Reversing byte by byte would tear it apart, so
// the reversal has to go by character.
TEST(LocalizationTextStatics, ReverseStringKeepsCharactersWhole) {
    tessavel::StringBuilder sb;
    sb.Append("ab中c");
    EXPECT_EQ(LocalizationText::ReverseString(sb).ToString(), "c中ba");
}

TEST_F(LocalizationTextTest, AKeyedTextProShowsItsPictureTags) {
    ASSERT_TRUE(l10ntest::LoadLanguage(frames, LanguageCode::English));
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Label", canvas->transform());
    static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({600, 100});
    auto* pro = go->AddComponent<tessavel::TextPro>();
    pro->SetFontSize(60);
    auto* quad = go->AddComponent<tessavel::TextProQuad>();
    auto coin = engine::Sprite::Create(std::make_shared<engine::PixelTexture>(96, 96));
    coin->SetName("Coin");
    // Registered before the key is set, so that the picture's name can be resolved when the text
    // arrives.
    quad->AddSprite("Coin", coin.get());
    auto* l10n = go->AddComponent<LocalizationText>();
    l10n->SetKey(5);
    EXPECT_EQ(pro->text(), "Get <quad material=1 size=0096 width=1.000 /> now");
    ASSERT_EQ(pro->spriteInfos().size(), 1u);
    // Compares pointers: the entry must hold this very sprite, not an equal one.
    EXPECT_EQ(pro->spriteInfos()[0].Sprite.get(), coin.get());
    // A key without tags hides the picture.
    l10n->SetKey(1);
    EXPECT_EQ(pro->text(), "Hello");
    EXPECT_TRUE(pro->spriteInfos().empty());
}

}  // namespace
