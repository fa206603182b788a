// The alert dialogs and the language panel, opened through the panel manager on a real canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/text/Font.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/EventName.h"
#include "framework/localization/LocalizationTestSupport.h"
#include "framework/localization/LocalizationText.h"
#include "framework/localization/ui/AlertUIPanels.h"
#include "framework/localization/ui/LanguageUIPanel.h"
#include "framework/localization/ui/LocalizationUiTemplates.h"
#include "framework/ui/PanelTestSupport.h"

namespace {

using tessavel::DoubleBtnAlertUIPanel;
using tessavel::LanguageCode;
using tessavel::LanguageItem;
using tessavel::LanguageUIPanel;
using tessavel::LocalizationManager;
using tessavel::SingleBtnAlertUIPanel;
using tessavel::UIManager;

// Adds localization to the panel fixture, which provides the canvas, the frame stepper, the back
// key and the recorded sounds and errors used below.
class LocalizationPanelsTest : public paneltest::PanelTest {
protected:
    // The base fixture has already been set up when this runs. The templates are registered in the
    // asset store so that panels can be opened by name, and the content folder gives the language
    // list its entries.
    LocalizationPanelsTest() {
        LocalizationManager::Instance().ResetForTests();
        l10ntest::StartWorker();
        content = std::make_unique<l10ntest::ContentFolder>();
        tessavel::RegisterLocalizationUiTemplates(engine::AssetStore::Instance());
    }
    ~LocalizationPanelsTest() override {
        l10ntest::StopWorker();
        LocalizationManager::Instance().ResetForTests();
    }

    // Opens a panel by name and lets the caller fill it in the callback, at the point where real
    // code would call SetInfo. Returns null when the panel did not open or is not of the requested
    // type.
    template <class Panel>
    Panel* Open(const char* name, std::function<void(Panel*)> fill) {
        Panel* opened = nullptr;
        UIManager::Instance().ShowPanelAsync(name, {}, true, {}, {}, [&](tessavel::UIPanel* p) {
            opened = dynamic_cast<Panel*>(p);
            if (opened && fill) fill(opened);
        });
        // The callback writes to a local variable, so the panel has to be ready within these
        // frames.
        frames.StepFrames(3);
        return opened;
    }
    engine::Button* ButtonAt(tessavel::UIPanel* p, const char* path) {
        auto* t = p->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    }
    // Returns a marker for a missing node or text component, so that a wrong path is not mistaken
    // for an empty text.
    std::string TextAt(tessavel::UIPanel* p, const char* path) {
        auto* t = p->transform()->Find(path);
        auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    // Invokes the button's handlers directly, without a pointer position or hit test. The
    // assertion leaves only this helper when the button is missing, and the calling test goes on
    // with its own checks.
    void Click(engine::Button* b) {
        ASSERT_TRUE(b);
        b->onClick().Invoke();
    }
    // Lets the closing effect finish.
    void Settle() { frames.StepSeconds(1.0f); }

    std::unique_ptr<l10ntest::ContentFolder> content;
};

TEST_F(LocalizationPanelsTest, SingleButtonDialogShowsItsTextsAndClosesOnce) {
    int calls = 0;
    auto* dialog = Open<SingleBtnAlertUIPanel>("SingleBtnAlertUIPanel", [&](SingleBtnAlertUIPanel* d) {
        d->SetInfo("Title", "Message", "OK", [&] { ++calls; });
    });
    ASSERT_TRUE(dialog);
    EXPECT_EQ(TextAt(dialog, "AnimiNode/GameObject/Title"), "Title");
    EXPECT_EQ(TextAt(dialog, "AnimiNode/GameObject/Content"), "Message");
    EXPECT_EQ(TextAt(dialog, "AnimiNode/GameObject/Confirm/Text"), "OK");
    // Opening the dialog plays its sound once, and the clicks below are counted under a different
    // sound name.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "SoundCommon/PopUp"), 1);
    auto* confirm = ButtonAt(dialog, "AnimiNode/GameObject/Confirm");
    Click(confirm);
    Click(confirm);  // a second tap during the closing effect
    // Both taps reach the button and play the click sound, but only the first runs the callback.
    // The count is checked again after closing, in case the end of the effect called it a second
    // time.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "SoundCommon/Click"), 2);
    Settle();
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow("SingleBtnAlertUIPanel"));
    EXPECT_EQ(calls, 1);
}

TEST_F(LocalizationPanelsTest, DialogButtonsAndBackKey) {
    struct Case {
        const char* panel;
        const char* action;  // a button path, or "back"
        int confirms;
        int cancels;
    };
    // The back key stands for the button that ends the dialog without a choice: Confirm when it is
    // the only button, Cancel when there are two. Exactly one callback is expected in each case.
    const Case cases[] = {
        {"SingleBtnAlertUIPanel", "AnimiNode/GameObject/Confirm", 1, 0},
        {"SingleBtnAlertUIPanel", "back", 1, 0},
        {"DoubleBtnAlertUIPanel", "AnimiNode/GameObject/Confirm", 1, 0},
        {"DoubleBtnAlertUIPanel", "AnimiNode/GameObject/Cancel", 0, 1},
        {"DoubleBtnAlertUIPanel", "back", 0, 1},
    };
    for (const auto& c : cases) {
        int confirms = 0, cancels = 0;
        tessavel::UIPanel* dialog = nullptr;
        if (std::string(c.panel) == "SingleBtnAlertUIPanel") {
            dialog = Open<SingleBtnAlertUIPanel>(c.panel, [&](SingleBtnAlertUIPanel* d) {
                d->SetInfo("t", "c", "ok", [&] { ++confirms; });
            });
        } else {
            dialog = Open<DoubleBtnAlertUIPanel>(c.panel, [&](DoubleBtnAlertUIPanel* d) {
                d->SetInfo("t", "c", "yes", "no", [&] { ++confirms; }, [&] { ++cancels; });
            });
        }
        ASSERT_TRUE(dialog) << c.panel;
        if (std::string(c.action) == "back") PressBack();
        else Click(ButtonAt(dialog, c.action));
        // The closing effect must be over before the checks, because the panel counts as shown
        // until then. It also ends each dialog before the counters its callbacks refer to go out
        // of scope.
        Settle();
        EXPECT_EQ(confirms, c.confirms) << c.panel << " " << c.action;
        EXPECT_EQ(cancels, c.cancels) << c.panel << " " << c.action;
        EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(c.panel)) << c.panel << " " << c.action;
    }
}

TEST_F(LocalizationPanelsTest, DialogsWithoutInfoCloseQuietly) {
    for (const char* name : {"SingleBtnAlertUIPanel", "DoubleBtnAlertUIPanel"}) {
        // With no fill function SetInfo is not called, so the dialog has no callbacks to run.
        // Asking for the base type lets one loop serve both panels.
        auto* dialog = Open<tessavel::UIPanel>(name, nullptr);
        ASSERT_TRUE(dialog) << name;
        PressBack();
        Settle();
        EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(name)) << name;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(LocalizationPanelsTest, ArabicDialogTextsAreShaped) {
    // Shaping depends on the current language, so Arabic must be loaded before SetInfo passes the
    // texts on.
    ASSERT_TRUE(l10ntest::LoadLanguage(frames, LanguageCode::Arabic));
    const std::string title = "مرحبا بكم";
    auto* dialog = Open<DoubleBtnAlertUIPanel>("DoubleBtnAlertUIPanel", [&](DoubleBtnAlertUIPanel* d) {
        d->SetInfo(title, "<b>" + title + "</b>", "نعم", "لا", {}, {});
    });
    ASSERT_TRUE(dialog);
    EXPECT_EQ(TextAt(dialog, "AnimiNode/GameObject/Title"), LocalizationManager::ShapeRtl(title));
    // Only the words between the tags are shaped. If the whole string were treated as one run, the
    // tags would no longer be readable as markup.
    EXPECT_EQ(TextAt(dialog, "AnimiNode/GameObject/Content"), "<b>" + LocalizationManager::ShapeRtl(title) + "</b>");
    EXPECT_EQ(TextAt(dialog, "AnimiNode/GameObject/Cancel/Text"), LocalizationManager::ShapeRtl("لا"));
}

// ---- Language panel ---------------------------------------------------------------------------------

std::vector<LanguageItem*> Rows(tessavel::UIPanel* panel) {
    // A missing container gives an empty list, so the size checks fail instead of a null pointer
    // being followed.
    auto* box = panel->transform()->Find("AnimiNode/ScrollView/Content");
    return box ? box->GetComponentsInChildren<LanguageItem>() : std::vector<LanguageItem*>{};
}

// Looks at the child's own active flag and not at its parents. A missing child counts as hidden,
// so an expected false does not prove that the child exists.
bool Shown(LanguageItem* row, const char* child) {
    auto* t = row->transform()->Find(child);
    return t && t->gameObject()->activeSelf();
}

TEST_F(LocalizationPanelsTest, LanguagePanelBuildsOneRowPerFrame) {
    ASSERT_TRUE(l10ntest::LoadLanguage(frames, LanguageCode::ChineseSimplified));
    auto* panel = UIManager::Instance().ShowPanel("LanguageUIPanel", {}, false);
    ASSERT_TRUE(panel);
    frames.Step();  // the panel starts: the first row
    EXPECT_EQ(Rows(panel).size(), 1u);
    frames.Step();
    EXPECT_EQ(Rows(panel).size(), 2u);
    // The test list has six languages. Two rows exist after two frames, and four more frames add
    // the rest.
    frames.StepFrames(4);
    auto rows = Rows(panel);
    ASSERT_EQ(rows.size(), 6u);
    for (size_t i = 0; i < rows.size(); ++i) {
        // The separator line belongs between rows: with six rows, indices 0 to 4 show it and the
        // last row does not.
        EXPECT_EQ(Shown(rows[i], "Line"), i + 1 < rows.size()) << i;
        EXPECT_EQ(Shown(rows[i], "CheckState"), rows[i]->languageType() == LanguageCode::ChineseSimplified) << i;
    }
    // Rows follow the order of the list, so index 1 is Simplified Chinese. Its name is written in
    // its own language and needs that language's font, whatever language is in use.
    auto* name = rows[1]->transform()->Find("Name")->gameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(name->text(), "简体中文");
    EXPECT_EQ(name->font(), LocalizationManager::Instance().GetFontAsset(LanguageCode::ChineseSimplified));
}

// Counts what the language list asks of the reminders.
struct CountingReminders final : tessavel::ILanguageReminders {
    int clears = 0;
    void ClearReminders() override { ++clears; }
};

TEST_F(LocalizationPanelsTest, TappingARowSwitchesTheLanguage) {
    CountingReminders reminders;
    tessavel::LanguagePanelServices::Instance().SetReminders(&reminders);
    ASSERT_TRUE(l10ntest::LoadLanguage(frames, LanguageCode::English));
    auto* panel = UIManager::Instance().ShowPanel("LanguageUIPanel", {}, false);
    ASSERT_TRUE(panel);
    // Six frames build the six rows, and one more leaves a margin before they are collected.
    frames.StepFrames(7);
    auto rows = Rows(panel);
    ASSERT_EQ(rows.size(), 6u);
    int posts = 0;
    // The handler is registered after English has been loaded, so the count covers only what the
    // taps cause.
    auto handler = tessavel::EventManager::Handler::From([&](const tessavel::EventObject&) { ++posts; });
    tessavel::EventManager::Instance().RegisterEvent(tessavel::EventName::ChangeLanguage, handler);
    // The row of Arabic.
    LanguageItem* arabic = nullptr;
    LanguageItem* english = nullptr;
    for (auto* r : rows) {
        if (r->languageType() == LanguageCode::Arabic) arabic = r;
        if (r->languageType() == LanguageCode::English) english = r;
    }
    ASSERT_TRUE(arabic && english);
    Click(arabic->gameObject()->GetComponent<engine::Button>());
    // A tap only starts the switch. The event follows once the table is loaded, so the language
    // and the check marks are read after it. LoadLanguage keeps the choice in a shared value that
    // the tap can overwrite.
    ASSERT_TRUE(l10ntest::StepUntil(frames, [&] { return posts == 1; }));
    EXPECT_EQ(LocalizationManager::Instance().GetCurrLanguage(), LanguageCode::Arabic);
    EXPECT_TRUE(Shown(arabic, "CheckState"));
    EXPECT_FALSE(Shown(english, "CheckState"));
    EXPECT_EQ(reminders.clears, 1) << "reminders in the old language are cleared";
    // The current language again: reloaded and posted all the same.
    Click(arabic->gameObject()->GetComponent<engine::Button>());
    ASSERT_TRUE(l10ntest::StepUntil(frames, [&] { return posts == 2; }));
    EXPECT_TRUE(UIManager::Instance().CheckPanelIsShow("LanguageUIPanel"));
    EXPECT_EQ(reminders.clears, 2);
    tessavel::EventManager::Instance().UnRegisterEvent(tessavel::EventName::ChangeLanguage, handler);
    // The panel services hold a plain pointer to the local counter, so it is withdrawn before the
    // counter goes away.
    tessavel::LanguagePanelServices::Instance().SetReminders(nullptr);
}

TEST_F(LocalizationPanelsTest, ClosingReleasesTheOtherScriptsFonts) {
    struct Case {
        int current;
        std::set<int> released;
    };
    // Of these three fonts, the one of the current language stays and the other two are released,
    // English included when it is not in use.
    const Case cases[] = {
        {LanguageCode::English, {LanguageCode::Japanese, LanguageCode::Korean}},
        {LanguageCode::Japanese, {LanguageCode::English, LanguageCode::Korean}},
        {LanguageCode::Korean, {LanguageCode::English, LanguageCode::Japanese}},
    };
    auto& m = LocalizationManager::Instance();
    for (const auto& c : cases) {
        ASSERT_TRUE(l10ntest::LoadLanguage(frames, LanguageCode::English));
        auto* panel = UIManager::Instance().ShowPanel("LanguageUIPanel", {}, false);
        ASSERT_TRUE(panel);
        frames.StepFrames(7);
        // Requests all three fonts so that each is held before closing. Without this, a font that
        // was not loaded at all would look like a released one.
        for (int code : {LanguageCode::English, LanguageCode::Japanese, LanguageCode::Korean}) m.GetFontAsset(code);
        // The current language decides, as it stands when the fonts are released.
        LocalizationManager::LanguageSettings settings;
        // The code is copied into the callback because the manager keeps it after this pass of the
        // loop.
        settings.getLanguage = [code = c.current] { return code; };
        m.SetLanguageSettings(settings);
        bool loaded = false;
        // The language changes while the panel is open, so a choice made from the language at
        // opening time would release the wrong fonts for Japanese and Korean.
        m.LoadLocalizationFile([&] { loaded = true; });
        ASSERT_TRUE(l10ntest::StepUntil(frames, [&] { return loaded; }));
        PressBack();
        frames.StepSeconds(0.3f);
        // The fonts must last through the closing effect, since the rows that use them are still
        // on screen. At 0.3 seconds Japanese is still held, and the full check follows after
        // another second.
        EXPECT_TRUE(m.HasFontAsset(LanguageCode::Japanese)) << c.current;  // not yet
        frames.StepSeconds(1.0f);
        EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow("LanguageUIPanel"));
        for (int code : {LanguageCode::English, LanguageCode::Japanese, LanguageCode::Korean})
            EXPECT_EQ(m.HasFontAsset(code), c.released.count(code) == 0) << c.current << " " << code;
    }
}

TEST_F(LocalizationPanelsTest, ClosingBeforeTheMainSceneDestroysAndReports) {
    // With no root canvas the panel manager has nowhere to put panels, so the test creates the
    // panel straight from its template.
    UIManager::Instance().SetRootCanvas(nullptr);
    std::vector<bool> reports;
    tessavel::EventManager::ValueHandler<bool> handler =
        tessavel::EventManager::ValueHandler<bool>::From([&](const bool& v) { reports.push_back(v); });
    tessavel::EventManager::Instance().RegisterEvent<bool>(tessavel::EventName::LoadingChangeLanguageOver, handler);
    auto tmpl = engine::AssetStore::Instance().Load<engine::Template>("Main/LanguageUIPanel");
    ASSERT_TRUE(tmpl);
    auto* go = tmpl->Instantiate(canvasRect);
    // The reference becomes false once the object is destroyed, which the plain pointer could not
    // show.
    engine::Ref<engine::GameObject> ref(go);
    frames.StepFrames(2);
    // The report is sent during ClosePanel itself, before another frame runs, while the object is
    // gone only after the next step.
    go->GetComponent<LanguageUIPanel>()->ClosePanel();
    EXPECT_EQ(reports, std::vector<bool>{true});
    frames.Step();
    EXPECT_FALSE(ref);
    tessavel::EventManager::Instance().UnRegisterEvent<bool>(tessavel::EventName::LoadingChangeLanguageOver, handler);
}

TEST_F(LocalizationPanelsTest, LanguagePanelScreenshot) {
    engine::Screen::SetSize(540, 960);
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // The screen is half the reference size in both directions, so a layout of 1080 by 1920 is
    // drawn at a scale of 0.5 without distortion.
    scaler->SetReferenceResolution({1080, 1920});
    auto backend = std::make_unique<engine::OffscreenBackend>(540, 960);
    // The UI system takes ownership of the backend below, so a plain pointer is kept for reading
    // the pixels.
    auto* offscreen = backend.get();
    ASSERT_TRUE(offscreen->valid());
    engine::UISystem::Instance().SetBackend(std::move(backend));
    engine::UISystem::Instance().SetClearColor(engine::Color(0.55f, 0.75f, 0.85f, 1));

    ASSERT_TRUE(l10ntest::LoadLanguage(frames, LanguageCode::English));
    ASSERT_TRUE(UIManager::Instance().ShowPanel("LanguageUIPanel", {}, false));
    // Leaves two frames beyond the six that build the rows, so the finished list is drawn.
    frames.StepFrames(8);
    const std::string path = std::string(TESSAVEL_BINARY_DIR) + "/language_panel.png";
    ASSERT_TRUE(offscreen->SavePng(path));
    // The card is drawn over the backdrop, and the first row's name is inked on the card.
    auto card = offscreen->ReadPixel(270, 480);
    auto backdrop = offscreen->ReadPixel(10, 10);
    EXPECT_GT(card.r, backdrop.r + 60);
    // Counts dark pixels in a strip of 340 by 40, which is 13600 in all. The text needs only a
    // small share of them, so the limit of 50 holds without depending on exact glyph shapes.
    int inked = 0;
    for (int x = 60; x < 400; ++x) {
        for (int y = 200; y < 240; ++y) {
            auto p = offscreen->ReadPixel(x, y);
            inked += p.r < 160 && p.g < 160;
        }
    }
    EXPECT_GT(inked, 50);
}

}  // namespace
