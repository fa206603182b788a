/*
 * Checks what the UI manager keeps track of as panels open and close: one open instance per name,
 * loads in progress, the order of back-key receivers and the references held on templates. A name
 * can be opened once a template is registered for it; opening then enters the panel, and removal
 * takes the name out of the registry before any closing effect has run. Many tests therefore
 * compare three views that change at different moments: the manager's answers, the objects alive
 * in the scene and the asset store's counts. Callbacks are recorded in counters or lists, so both
 * their number and their order are checked.
 */
#include "framework/ui/UIManager.h"

#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "framework/TimeUtility.h"

namespace {

using paneltest::PanelShape;
using paneltest::PanelTest;
using paneltest::RegisterPanel;
using paneltest::TestPanel;
using tessavel::UIManager;
using tessavel::UIPanel;
using tessavel::UIStyle;

class UIManagerTest : public PanelTest {
protected:
    // These templates exist before each test body runs. "Late" is left out on purpose: loading it
    // fails until a test registers it.
    UIManagerTest() {
        RegisterPanel("A");
        RegisterPanel("B");
        RegisterPanel("Scaled", {UIStyle::Scale, UIStyle::Scale});
    }
    UIManager& ui() { return UIManager::Instance(); }
    // The store knows a panel's template under "Main/" plus the panel's name, so the prefix has to
    // match the one used when registering.
    int TemplateRefs(const std::string& name) {
        return engine::AssetStore::Instance().RefCount("Main/" + name, engine::AssetType::Template);
    }
    // Counts the objects in the scene, not the manager's entries, so a duplicate that the manager
    // lost sight of still shows.
    size_t LivePanels() { return engine::GameObject::FindObjectsOfType<UIPanel>(true).size(); }
    // Gives up silently after `maxFrames`, so the caller has to assert the condition afterwards.
    void StepUntil(const std::function<bool()>& done, int maxFrames = 30) {
        for (int i = 0; i < maxFrames && !done(); ++i) frames.Step();
    }
};

TEST_F(UIManagerTest, ShowPanelCreatesFillsTheCanvasAndPutsTheNewestOnTop) {
    int shown = 0;
    UIPanel* a = ui().ShowPanel(
        "A", [&] { ++shown; }, false);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(a->gameObject()->name(), "A");
    EXPECT_EQ(a->transform()->parent(), canvasRect);
    auto* rect = static_cast<engine::RectTransform*>(a->transform());
    // Anchors at opposite corners with a size delta of zero make the rect exactly as large as its
    // parent, whatever the canvas size.
    EXPECT_EQ(rect->anchorMin(), engine::Vector2(0, 0));
    EXPECT_EQ(rect->anchorMax(), engine::Vector2(1, 1));
    EXPECT_EQ(rect->sizeDelta(), engine::Vector2(0, 0));
    EXPECT_EQ(ui().keyBackTop(), a);

    UIPanel* b = ui().ShowPanel("B", {}, false);
    EXPECT_EQ(b->transform()->GetSiblingIndex(), canvasRect->childCount() - 1);

    // Opening again gives the open instance: not moved, not entered again.
    int again = 0;
    EXPECT_EQ(ui().ShowPanel(
                  "A", [&] { ++again; }, false),
              a);
    // The completion callback of a repeated open is dropped, not called late. Code that has to go
    // on in either case should use the returned pointer.
    EXPECT_EQ(again, 0);
    EXPECT_LT(a->transform()->GetSiblingIndex(), b->transform()->GetSiblingIndex());
    EXPECT_EQ(ui().openPanelCount(), 2u);
    EXPECT_EQ(LivePanels(), 2u);
}

TEST_F(UIManagerTest, AsyncOpenEntersThenHandsThePanelOverAndDropsASecondRequest) {
    std::vector<std::string> got;
    UIPanel* created = nullptr;
    ui().ShowPanelAsync(
        "A", [&] { got.push_back("complete1"); }, false, {}, {},
        [&](UIPanel* p) {
            created = p;
            got.push_back("created1");
        });
    // While the first request is loading, a second one for the same name is discarded along with
    // both of its callbacks.
    ui().ShowPanelAsync(
        "A", [&] { got.push_back("complete2"); }, false, {}, {},
        [&](UIPanel*) { got.push_back("created2"); });
    EXPECT_TRUE(ui().IsLoading("A"));
    EXPECT_TRUE(got.empty());
    StepUntil([&] { return created != nullptr; });
    ASSERT_NE(created, nullptr);
    // Without animation, entering completes on the spot, so the completion callback runs before
    // the panel is handed over.
    EXPECT_EQ(got, (std::vector<std::string>{"complete1", "created1"}));
    EXPECT_FALSE(ui().IsLoading("A"));

    // Open already: nothing is entered again, createComplete comes within the call.
    got.clear();
    UIPanel* handed = nullptr;
    ui().ShowPanelAsync(
        "A", [&] { got.push_back("complete3"); }, false, {}, {}, [&](UIPanel* p) { handed = p; });
    EXPECT_EQ(handed, created);
    EXPECT_TRUE(got.empty());
    frames.StepFrames(3);
    EXPECT_EQ(LivePanels(), 1u);
}

TEST_F(UIManagerTest, RemovingANameStillLoadingCallsBackAtOnceAndThePanelStillOpens) {
    ui().ShowPanelAsync("A", {}, false);
    int removed = 0;
    // Nothing is open yet, so there is nothing to close and the callback runs immediately. The
    // load is not cancelled: whoever wants the panel gone has to remove it again once it has
    // opened.
    ui().RemovePanel("A", [&] { ++removed; });
    EXPECT_EQ(removed, 1);
    StepUntil([&] { return ui().CheckPanelIsShow("A"); });
    EXPECT_TRUE(ui().CheckPanelIsShow("A"));
}

TEST_F(UIManagerTest, RemovalWithoutAnimationIsImmediateAndTheTemplateGoesTheNextFrame) {
    UIPanel* a = ui().ShowPanel("A", {}, false);
    engine::Ref<UIPanel> ref(a);
    EXPECT_EQ(TemplateRefs("A"), 1);
    int removed = 0;
    ui().RemovePanel(
        "A", [&] { ++removed; }, false);
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(ui().CheckPanelIsShow("A"));
    EXPECT_EQ(ui().keyBackTop(), nullptr);
    // Destruction is deferred to the frame step, which is why `a` may still be read here. After
    // the step below, only the Ref can be asked, and it tests false once its object is gone.
    EXPECT_TRUE(a->gameObject()->IsDestroyPending());
    frames.Step();
    EXPECT_FALSE(ref);
    frames.Step();
    EXPECT_EQ(TemplateRefs("A"), 0);
}

TEST_F(UIManagerTest, RemovalDuringTheOpeningEffectClosesAtOnceAndASecondRemovalCallsBackAtOnce) {
    bool opened = false;
    UIPanel* p = ui().ShowPanel(
        "Scaled", [&] { opened = true; }, true);
    engine::Ref<UIPanel> ref(p);
    // 0.1 s of the 0.5 s that the Scale style takes to open.
    frames.StepFrames(5, 0.02f);  // in the middle of the opening
    ASSERT_TRUE(p->IsAnim);
    std::vector<std::string> got;
    ui().RemovePanel(
        "Scaled", [&] { got.push_back("first"); }, true);
    ui().RemovePanel(
        "Scaled", [&] { got.push_back("second"); }, true);
    // The first removal has already taken the name out of the registry, so the second finds
    // nothing to wait for and reports first. The first callback has to wait for the closing
    // effect.
    EXPECT_EQ(got, std::vector<std::string>{"second"});
    EXPECT_FALSE(ui().CheckPanelIsShow("Scaled"));
    frames.StepFrames(5, 0.02f);  // 0.1 s of the 0.2 s close
    EXPECT_TRUE(ref);
    EXPECT_EQ(got.size(), 1u);
    // Brings the close to 0.26 s, past its 0.2 s, so the first callback must have arrived.
    frames.StepFrames(8, 0.02f);
    EXPECT_EQ(got, (std::vector<std::string>{"second", "first"}));
    frames.Step();
    EXPECT_FALSE(ref);
}

TEST_F(UIManagerTest, BackKeyGoesToTheTopReceiverOncePerMillisecond) {
    int64_t steady = 1'000'000;
    // The clock reads `steady` by reference, so assigning to the variable moves time on for the
    // manager.
    tessavel::DeviceClock::Instance().SetSteadyForTests([&] { return steady; });
    auto* a = static_cast<TestPanel*>(ui().ShowPanel("A", {}, false));
    auto* b = static_cast<TestPanel*>(ui().ShowPanel("B", {}, false));
    PressBack();
    PressBack();  // same millisecond: dropped
    EXPECT_EQ(b->keyBacks.size(), 1u);
    steady = 1'000'250;
    ui().MoveKeyBackToLast(a);
    PressBack();
    ASSERT_EQ(a->keyBacks.size(), 1u);
    // The receiver is given the milliseconds since the last accepted press: 1,000,250 - 1,000,000
    // = 250. A press after 0 ms is the one dropped above.
    EXPECT_EQ(a->keyBacks[0], 250);
    EXPECT_EQ(b->keyBacks.size(), 1u);

    // Last in the order is the top and first is the bottom, so moving `a` to first uncovers `b`.
    ui().MoveKeyBackToFirst(a);
    EXPECT_EQ(ui().keyBackTop(), b);
    // Registering is not deduplicated: `b` now has two entries, and one unregistration takes away
    // just one of them. Calls have to be paired.
    ui().RegisterOnKeyBack(b);
    EXPECT_EQ(ui().keyBackCount(b), 2u);
    ui().UnRegisterOnKeyBack(b);
    EXPECT_EQ(ui().keyBackCount(b), 1u);
}

TEST_F(UIManagerTest, BackKeyKeepsWorkingWhenTheLocalClockGoesBack) {
    struct Case {
        const char* name;
        int64_t utcStep;         // of the wall clock between the presses
        int offsetMinutesAfter;  // the zone's offset at the second press
    };
    // The offset is 120 minutes at the first press, and each row changes either the offset or the
    // UTC time, never both. Going to 60 turns local time back by one hour, to 0 by two.
    const Case cases[] = {
        {"daylight saving ends", 0, 60},
        {"a move two zones to the west", 0, 0},
        {"the device's time set back an hour", -tessavel::TimeUtility::OneHourTime, 120},
        {"the device's time set back a day", -tessavel::TimeUtility::OneDayTime, 120},
    };
    int64_t utc = 1'700'000'000'000;
    int offsetMinutes = 120;
    tessavel::DeviceClock::Instance().SetForTests([&] { return utc; },
                                                  [&](int64_t) { return int64_t{offsetMinutes} * 60'000; });
    auto* a = static_cast<TestPanel*>(ui().ShowPanel("A", {}, false));
    ASSERT_NE(a, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the offset is put back for the next row. The UTC steps add up, which does no harm
        // because each row compares just its own two presses.
        offsetMinutes = 120;
        const size_t before = a->keyBacks.size();
        PressBack();
        utc += c.utcStep;
        offsetMinutes = c.offsetMinutesAfter;
        PressBack();
        ASSERT_EQ(a->keyBacks.size(), before + 2);
        // An interval taken from local time would be near -3,600,000 in the first row. Two frames
        // of 1/60 s give 33.3 ms, whatever the wall clock does.
        EXPECT_NEAR(a->keyBacks.back(), 33, 1) << "two frames of the steady clock";
    }
}

TEST_F(UIManagerTest, SinglePanelTests) {
    for (const char* name :
         {"HelpGameUIPanel", "SettingsUIPanel", "OtherUIPanel", "GameUIPanel", "GameForRoundUIPanel"})
        RegisterPanel(name);
    struct Case {
        std::vector<std::string> open;
        std::string ignore;
        bool main, game;
    };
    // Each check asks whether its own panel is open with nothing else beside it except the ignored
    // name. HelpGameUIPanel counts as main, GameUIPanel and GameForRoundUIPanel as game. Help and
    // Settings with Settings ignored leave Help alone, so main is true; with Other in place of
    // Settings, something remains and it is false. The ignored panel need not be open, and being
    // open alone does not satisfy either check.
    const Case cases[] = {
        {{"HelpGameUIPanel"}, "", true, false},
        {{"HelpGameUIPanel"}, "SettingsUIPanel", true, false},
        {{"HelpGameUIPanel", "SettingsUIPanel"}, "SettingsUIPanel", true, false},
        {{"HelpGameUIPanel", "OtherUIPanel"}, "SettingsUIPanel", false, false},
        {{"HelpGameUIPanel", "SettingsUIPanel"}, "", false, false},
        {{"SettingsUIPanel"}, "SettingsUIPanel", false, false},
        {{"GameUIPanel"}, "", false, true},
        {{"GameForRoundUIPanel", "SettingsUIPanel"}, "SettingsUIPanel", false, true},
        {{}, "", false, false},
    };
    for (const Case& c : cases) {
        for (const auto& n : c.open) ui().ShowPanel(n, {}, false);
        std::string label = c.ignore + " with " + std::to_string(c.open.size()) + " open";
        EXPECT_EQ(ui().CheckIsMainSinglePanel(c.ignore), c.main) << label;
        EXPECT_EQ(ui().CheckIsGameSinglePanel(c.ignore), c.game) << label;
        // The manager outlives a row, so its panels have to go before the next row opens its own.
        // Naming the vector type selects the form of the call that takes a list.
        ui().RemoveAllPsnelExcept(std::vector<std::string>{});
        EXPECT_EQ(ui().openPanelCount(), 0u);
    }
}

TEST_F(UIManagerTest, RemoveAllExceptKeepsTheNamedPanels) {
    ui().ShowPanel("A", {}, false);
    ui().ShowPanel("B", {}, false);
    ui().ShowPanel("Scaled", {}, false);
    // No frame is stepped before the checks: even "Scaled", which has a closing style, must be out
    // of the registry when the call returns.
    ui().RemoveAllPsnelExcept("B");
    EXPECT_FALSE(ui().CheckPanelIsShow("A"));
    EXPECT_TRUE(ui().CheckPanelIsShow("B"));
    EXPECT_FALSE(ui().CheckPanelIsShow("Scaled"));
}

TEST_F(UIManagerTest, AFailedAsyncLoadIsLoggedAndLetsTheNextRequestThrough) {
    bool created = false;
    ui().ShowPanelAsync("Late", {}, false, {}, {}, [&](UIPanel*) { created = true; });
    // A failed load must clear the loading mark as well; if it stayed, the second request below
    // would be taken for a duplicate and dropped.
    StepUntil([&] { return !ui().IsLoading("Late"); });
    EXPECT_FALSE(ui().IsLoading("Late"));
    EXPECT_FALSE(created);
    EXPECT_FALSE(errors.empty());

    RegisterPanel("Late");
    ui().ShowPanelAsync("Late", {}, false, {}, {}, [&](UIPanel*) { created = true; });
    StepUntil([&] { return created; });
    EXPECT_TRUE(created);
}

TEST_F(UIManagerTest, AFailedAsyncOpenRunsItsFailureCallbackOnce) {
    int failed = 0;
    bool created = false;
    ui().ShowPanelAsync("Late", {}, false, {}, {}, [&](UIPanel*) { created = true; }, {}, [&] { ++failed; });
    StepUntil([&] { return failed > 0; });
    // The extra frames give a second run of the failure callback time to show up.
    frames.StepFrames(3);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(created);
    EXPECT_FALSE(ui().IsLoading("Late"));

    // A template that makes no panel fails the same way.
    engine::AssetStore::Instance().RegisterTemplate("Main/NoPanelAsync", [](engine::Transform* parent) {
        return engine::GameObject::CreateWith<engine::RectTransform>("NoPanelAsync", parent);
    });
    ui().ShowPanelAsync("NoPanelAsync", {}, false, {}, {}, [&](UIPanel*) { created = true; }, {}, [&] { ++failed; });
    StepUntil([&] { return failed > 1; });
    EXPECT_EQ(failed, 2);
    EXPECT_FALSE(created);

    // A panel that opens never calls it.
    RegisterPanel("Late");
    // The counter keeps its 2 from the failures before; a success must leave it there.
    ui().ShowPanelAsync("Late", {}, false, {}, {}, [&](UIPanel*) { created = true; }, {}, [&] { ++failed; });
    StepUntil([&] { return created; });
    frames.StepFrames(3);
    EXPECT_TRUE(created);
    EXPECT_EQ(failed, 2);
}

TEST_F(UIManagerTest, AFailedSynchronousLoadReturnsNullAndIsTriedAgain) {
    EXPECT_EQ(ui().ShowPanel("Late"), nullptr);
    EXPECT_FALSE(errors.empty());
    RegisterPanel("Late");
    // A failure is not remembered, so the same name opens as soon as its template exists. Callers
    // have to test the result of each call for null.
    EXPECT_NE(ui().ShowPanel("Late", {}, false), nullptr);
}

TEST_F(UIManagerTest, ATemplateWithoutAPanelFailsCleanly) {
    engine::AssetStore::Instance().RegisterTemplate("Main/NoPanel", [](engine::Transform* parent) {
        return engine::GameObject::CreateWith<engine::RectTransform>("NoPanel", parent);
    });
    EXPECT_EQ(ui().ShowPanel("NoPanel"), nullptr);
    EXPECT_FALSE(errors.empty());
    // The object that the template made was parented to the canvas, so it has to be removed again
    // when no panel is found on it, or it would stay there unowned.
    EXPECT_EQ(canvasRect->childCount(), 0);
}

TEST_F(UIManagerTest, ASynchronousOpenDuringAnAsyncOneMakesOneInstance) {
    UIPanel* handed = nullptr;
    int entered = 0;
    ui().ShowPanelAsync(
        "A", [&] { ++entered; }, false, {}, {}, [&](UIPanel* p) { handed = p; });
    // The direct call creates the instance while the load is pending, and the async request is
    // then handed that same one. Both completion callbacks raise `entered`, so 1 shows that the
    // panel was entered once. A template count of 1 shows that the second load left no extra
    // reference.
    UIPanel* direct = ui().ShowPanel(
        "A", [&] { ++entered; }, false);
    ASSERT_NE(direct, nullptr);
    StepUntil([&] { return handed != nullptr; });
    EXPECT_EQ(handed, direct);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(LivePanels(), 1u);
    EXPECT_EQ(TemplateRefs("A"), 1);
    EXPECT_FALSE(ui().IsLoading("A"));
}

TEST_F(UIManagerTest, TheTemplateIsKeptWhileANewerInstanceLives) {
    UIPanel* first = ui().ShowPanel("Scaled", {}, false);
    engine::Ref<UIPanel> firstRef(first);
    // The name is free at once although the object lives on through its closing effect, so the
    // next call builds a second instance beside it.
    ui().RemovePanel("Scaled", {}, true);
    UIPanel* second = ui().ShowPanel("Scaled", {}, false);  // while the first one closes
    ASSERT_NE(second, first);
    // 0.6 s lets the first instance finish closing and be destroyed. Its end must not release the
    // template that the second one still uses; the count falls to 0 only when that one goes too.
    frames.StepFrames(30, 0.02f);
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(TemplateRefs("Scaled"), 1);
    ui().RemovePanel("Scaled", {}, false);
    frames.StepFrames(3);
    EXPECT_EQ(TemplateRefs("Scaled"), 0);
}

TEST_F(UIManagerTest, APanelDestroyedDirectlyLeavesTheRegistryAndTheBackKeyStack) {
    UIPanel* a = ui().ShowPanel("A", {}, false);
    // This bypasses RemovePanel, so the manager has to drop its entries when the object dies. A
    // leftover entry would make the next ShowPanel return a dead panel instead of building a new
    // one.
    engine::Destroy(a->gameObject());
    frames.Step();
    EXPECT_FALSE(ui().CheckPanelIsShow("A"));
    EXPECT_EQ(ui().keyBackTop(), nullptr);
    UIPanel* again = ui().ShowPanel("A", {}, false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(ui().keyBackTop(), again);
    EXPECT_EQ(ui().openPanelCount(), 1u);
}

TEST_F(UIManagerTest, TheCanvasRegistersAndRunsTheStartLogicOnce) {
    EXPECT_TRUE(ui().InitOver());
    EXPECT_EQ(ui().rootCanvas(), canvasRect);
    int runs = 0;
    ui().SetCanvasStartLogic([&] { ++runs; });
    // Several frames are needed to tell once from once per frame, which would give 3.
    frames.StepFrames(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(UIManagerTest, IgnoreTouchPanelOpensOnceAndOneRemovalClosesIt) {
    engine::AssetStore::Instance().RegisterTemplate("Main/IgnoreTouchPanel", [](engine::Transform* parent) {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("IgnoreTouchPanel", parent);
        // Built by hand because RegisterPanel's templates carry a TestPanel, while this test needs
        // the real component.
        go->AddComponent<tessavel::IgnoreTouchPanel>();
        return go;
    });
    UIPanel* first = ui().ShowPanel("IgnoreTouchPanel", {}, false);
    EXPECT_EQ(ui().ShowPanel("IgnoreTouchPanel", {}, false), first);
    // Opens are not counted: this one removal undoes both calls above, so two users of the panel
    // cannot each rely on their own open.
    ui().RemovePanel("IgnoreTouchPanel", {}, false);
    EXPECT_FALSE(ui().CheckPanelIsShow("IgnoreTouchPanel"));
}

}  // namespace
