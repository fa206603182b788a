// The features' home pop-ups: each dispatched type's action, its panel by name (stand-in panels
// that close with an answer), the type leaving the queue through its pop-up's close or at once when
// it cannot appear, the monthly notice on a pinned clock, the timed events' end notices with their
// leftovers, and the daily-task board's check.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/seams/AppServices.h"
#include "gameui/shell/AppUiServices.h"
#include "gameui/shell/AppUiTemplates.h"
#include "gameui/shell/Evaluation.h"
#include "gameui/shell/SystemDialogs.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/NetClock.h"
#include "framework/TimeUtility.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/PopQueueManager.h"
#include "home/HomeButtonsTestSupport.h"
#include "home/HomePopActions.h"
#include "home/HomePopPanels.h"
#include "home/HomePopServices.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel::testing {
namespace {

// A pop-up panel that is not built yet: it closes as the real ones do, its close callbacks first
// (with the player's answer), then its removal.
class StandInPopPanel : public UIPanel {
public:
    // Both callbacks run while the panel is still registered with UIManager, because RemovePanel
    // comes last. The whole answer path is synchronous, so a test may check the queue straight
    // after Close without a step in between.
    void Close(bool answer) {
        // The callbacks are moved into locals before either runs. One that opens the same panel
        // again, or sets new callbacks, then cannot disturb the ones being called.
        BoolAction boolClosed = std::move(BoolCloseCallback);
        Action closed = std::move(CloseCallback);
        // Moving from a callable does not promise to leave it empty, so both members are cleared
        // explicitly. A second Close would then call nothing.
        BoolCloseCallback = nullptr;
        CloseCallback = nullptr;
        if (boolClosed) boolClosed(answer);
        if (closed) closed();
        UIManager::Instance().RemovePanel(panelName(), {}, false);
    }
};

// The features the test locks or hides; every other one shows and is unlocked.
class PopTestUnlocks final : public IFeatureUnlocks {
public:
    // The two sets are independent: a type in `locked` alone still shows, and one in `hidden`
    // alone still counts as unlocked. This lets a test close one gate at a time.
    bool CheckCanShow(FunctionType type) const override { return !hidden.count(type); }
    bool CheckCanUnlock(FunctionType type) const override { return !locked.count(type); }
    std::set<FunctionType> hidden, locked;
};

// The loop event's theme the test sets.
class PopTestLoop final : public ILoopActivities {
public:
    LoopActvityId GetLoopActvityId() override { return LoopActvityId::None; }
    int GetThemeId() override { return theme; }
    // Answers within the call and with success for whatever theme is asked, so code waiting on
    // this callback goes on without a step.
    void CheckRemoveOldAndDownloadNewWithThemeId(int, std::function<void(bool)> done) override {
        if (done) done(true);
    }
    // Read when an action asks for it, so a test must set it before Run. The tests then expect the
    // same number in an event's `themesPrepared`.
    int theme = 0;
};

// Each name becomes the template "Main/<name>", and a panel is found again by that same string. A
// pop-up whose panel name is missing here would have no test panel to open, so the odd spellings
// must match those the actions use.
constexpr const char* kStandInPanels[] = {
    "VersionCheckUIPanel",    "DailyTaskUIPanel",   "RankUIPanel",
    "DailyNewMonthUIPanel",   "DailyBonusUIPanel",  "Black5UIPanel",
    "LevelPromotitonUIPanel", "EvaluationUIPanel",  "LimitRemoveAdUIPanel",
    "RemoveAdUIPanel",        "WaBaoEndUIPanel",    "NewMergeEndUIPanel",
    "ChristmasEndUIPanel",    "WaBaoUIPanel",       "MergeBoardTestPanel",
    "MonoPolyMainWnd",        "WaBaoNoticeUIPanel", "NewMergeNoticeUIPanel",
    "ChristmasNoticeUIPanel", "WaBaoOpenUIPanel",   "NewMergeOpenUIPanel",
    "ChristmasOpenUIPanel",   "WaBaoGiftUIPanel",   "NewMergeGiftUIPanel",
    "ChristmasGiftUIPanel",
};

// Sets the pop-up actions up on process-wide services and gives them back at the end. Inputs go in
// through `unlocks`, `loop`, `clock`, Flags() and the event objects; results are read from the
// queue, the open panels, `fired`, `values` and `analytics`.
class HomePopActionsTest : public HomeButtonsTest {
protected:
    // The services receive the addresses of this fixture's members. That works because members are
    // constructed before the constructor body runs, and it obliges the destructor to take the
    // addresses out again.
    HomePopActionsTest() {
        HomePopActions::AddTo(actions);
        PopQueueManager::Instance().ResetForTests();
        HomePopServices::Instance().ResetForTests();
        // Each test starts with default-constructed flags. Flags() dereferences this pointer
        // without a check, so it has to be set before an action or a test touches the flags.
        GameDataManager::Instance().FragmentData = std::make_unique<FragmentData>();
        AppServices::Instance().SetAnalytics(&analytics);
        AppUiServices::Instance().SetLoopActivities(&loop);
        GameDataServices::Instance().SetFeatureUnlocks(&unlocks);
        // The source reads `clock` at each call and does not keep a copy, so assigning to `clock`
        // in the middle of a test moves the time for the code under test.
        NetClock::Instance().SetSource([this] { return clock; });
        for (const char* name : kStandInPanels)
            engine::AssetStore::Instance().RegisterTemplate(
                std::string("Main/") + name, [name](engine::Transform* parent) {
                    // `name` is captured as a pointer, which stays valid because it points to a
                    // string literal. The node gets its name from it and carries the closable test
                    // panel.
                    engine::RectTransform* rt = StretchedRectNode(name, parent);
                    rt->gameObject()->AddComponent<StandInPopPanel>();
                    return rt->gameObject();
                });
    }
    // The destructor body runs before the members are destroyed, so the services let go of
    // `analytics`, `loop`, `unlocks` and the clock lambda while these are still alive.
    ~HomePopActionsTest() override {
        PopQueueManager::Instance().ResetForTests();
        HomePopServices::Instance().ResetForTests();
        GameDataManager::Instance().FragmentData.reset();
        AppServices::Instance().SetAnalytics(nullptr);
        AppUiServices::Instance().ResetForTests();
        GameDataServices::Instance().SetFeatureUnlocks(nullptr);
        NetClock::Instance().SetSource({});
    }

    // The pop-up's panel cannot be loaded any more.
    static void Unregister(const std::string& panel) {
        // An empty builder replaces the test panel's under the same key. The change lasts for the
        // rest of the test; the next fixture's constructor registers the test panels again.
        engine::AssetStore::Instance().RegisterTemplate("Main/" + panel, {});
    }
    // The reference is good until the fixture's destructor resets the flags.
    static FragmentData& Flags() { return *GameDataManager::Instance().FragmentData; }
    static bool Queued(PopType type) { return PopQueueManager::Instance().HavePopType(type); }
    static void Queue(PopType type) { PopQueueManager::Instance().AddPopType(type); }
    // These five helpers reach the event objects held by HomePopServices. Tests write the state an
    // action will read into them, then read back what the action recorded.
    // HomePopServices::ResetForTests clears both, so a test sets its inputs after a reset.
    static NoDailyTaskBoard& Tasks() { return HomePopServices::Instance().neutralDailyTasks(); }
    static NoDigEvent& Dig() { return HomePopServices::Instance().neutralDigEvent(); }
    static NoMergeEvent& Merge() { return HomePopServices::Instance().neutralMergeEvent(); }
    static NoBoardGameEvent& BoardGame() { return HomePopServices::Instance().neutralBoardGameEvent(); }
    static int LoopEnds() { return HomePopServices::Instance().neutralLoopEventEnd().ends; }
    // The touch blocker is itself looked up as a panel by name, so this tells whether it is up at
    // this moment.
    bool Blocked() const { return Shown(homepop::kIgnoreTouchPanel); }
    // Follows `clock`, so a test that moves the clock gets the new day's start. The recorded days
    // are compared with it exactly, in milliseconds.
    std::int64_t TodayStartMs() const { return TimeUtility::GetTargetStartTimeStamp(clock); }

    // Queues the type and runs its action, as the dispatch does when its turn comes.
    void Run(PopType type) {
        // The type has to be in the queue before its action runs: the tests judge an action by
        // whether the type is still there afterwards.
        Queue(type);
        actions.Run(type);
    }
    // Steps until the stand-in is open and its opening effect is over (the blocker gone).
    StandInPopPanel* OpenedPanel(const std::string& name) {
        StandInPopPanel* panel = nullptr;
        // The panel is looked up anew on each step, since it may not exist yet. On a timeout the
        // helper records a failure but still returns its last lookup, which can be null, so
        // callers check the result before using it.
        EXPECT_TRUE(StepUntil(
            [&] {
                panel = dynamic_cast<StandInPopPanel*>(UIManager::Instance().FindPanel(name));
                return panel && !Blocked();
            },
            2.0f))
            << name;
        return panel;
    }
    void CloseOpened(const std::string& name, bool answer) {
        // ASSERT_NE leaves this helper alone and not the calling test, so after a failure here the
        // test goes on with its later checks.
        StandInPopPanel* panel = OpenedPanel(name);
        ASSERT_NE(panel, nullptr) << name;
        panel->Close(answer);
        Step();
    }
    // Records each value of a bool value event.
    void Watch(std::string_view name) {
        // The handler outlives this call, so it keeps its own string and not the view. Handlers
        // stay until the event manager is destroyed, which is why tests that watch once per case
        // call Destroy between cases.
        std::string key(name);
        EventManager::Instance().RegisterEvent<bool>(
            name,
            EventManager::ValueHandler<bool>::From([this, key](const bool& v) { values[key].push_back(v); }));
    }
    std::vector<std::string> Sent() const { return analytics.SentNames(); }

    // Used for the checks that tests call directly, such as CheckAddNewPop. The dispatched pop-ups
    // go through `actions` instead.
    HomePopActions pops;
    // The actions the home's dispatch runs, as the home registers them.
    HomePopActionList actions;
    KeptAnalytics analytics;
    PopTestLoop loop;
    PopTestUnlocks unlocks;
    // The date lies after April 2026, so with empty flags the monthly notice is due unless a test
    // moves the clock or records May.
    DateTime clock{2026, 5, 20, 10, 30};
    // Keyed by event name, with the values in the order they arrived. Indexing creates an empty
    // list for an event not heard yet, and a reference to a list stays valid while other names are
    // added, as std::map guarantees.
    std::map<std::string, std::vector<bool>> values;
};

// ---- Guides -------------------------------------------------------------------------------------

TEST_F(HomePopActionsTest, AGuideTypeShowsItsGuideAndStaysQueuedForItsButton) {
    // `posted` separates the two ways of firing. A posted event has not been heard when Run
    // returns, while the others have been heard within the call.
    struct Case {
        PopType type;
        const char* event;
        bool posted;
    };
    const Case cases[] = {
        {PopType::HelpEntranceGuide, "ShowHelpGameEntranceGuide", true},
        {PopType::CompAllLevelGamePlayEntranceGuide, "ShowCompAllLevelGamePlayEntranceGuide", true},
        {PopType::RankUnlock, "ShowRankUnlockGuide", false},
        {PopType::NewDailyUnlock, "ShowDailyUnForceGuide", false},
        {PopType::DailyTaskUnlock, "ShowDailyTaskUnlockGuide", false},
        {PopType::RankEntranceGuide, "ShowRankEntranceGuide", false},
        {PopType::MyPuzzleUnlock, "ShowMyPuzzleUnlockGuide", false},
        {PopType::DailyUnlock, "ShowDailyUnlockGuide", false},
        {PopType::CollectionsUnlock, "ShowCollectionsUnlockGuide", false},
        {PopType::PhotoUnlock, "ShowPhotoUnlockGuide", false},
        {PopType::NewHeadGuide, "ShowNewHeadGuide", false},
        {PopType::GalleryGuide, "ShowGalleryGuide", false},
        {PopType::WaBaoUnlock, "ShowWaBaoUnlockGuide", false},
        {PopType::NewMergeUnlock, "ShowNewMergeUnlockGuide", false},
        {PopType::ChristmasUnlock, "ShowChristmasUnlockGuide", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // The listener has to be there before Run: without one the action takes its type out of
        // the queue, as the next test shows.
        Count(c.event);
        fired.clear();
        Run(c.type);
        // Fired at once, or posted: heard on the next frame.
        EXPECT_EQ(fired[c.event].size(), c.posted ? 0u : 1u);
        // After this step both kinds must stand at one: the posted event has now arrived, and one
        // fired at once must not be heard a second time.
        Step();
        EXPECT_EQ(fired[c.event].size(), 1u);
        // Showing the guide does not finish the type, so nothing has taken it out of the queue
        // yet. It is removed by hand below to give the next case an empty start.
        EXPECT_TRUE(Queued(c.type));
        EXPECT_FALSE(Blocked());
        PopQueueManager::Instance().RemovePopType(c.type);
    }
}

// No listener is registered here. The loop covers a posted guide (HelpEntranceGuide) as well as
// guides fired at once, and for each the type must be gone before a frame has passed, with an
// error recorded.
TEST_F(HomePopActionsTest, AGuideNobodyShowsLeavesTheQueueAtOnce) {
    for (PopType type : {PopType::HelpEntranceGuide, PopType::RankUnlock, PopType::GalleryGuide}) {
        SCOPED_TRACE(int(type));
        errors.clear();
        Run(type);
        EXPECT_FALSE(Queued(type));
        EXPECT_FALSE(errors.empty());
    }
}

// A subsystem that lands adds its own action for its types, in place of the stand-in's; a type
// nobody added stays with the dispatch, which runs nothing for it.
TEST(HomePopActionListTest, AnOwnersActionTakesItsTypeOverAndAnUnaddedTypeRunsNothing) {
    HomePopActionList list;
    // The order matters: the owner's Add comes after AddTo and replaces the action already held
    // for RankEnd. `ran` holding RankEnd once shows that the earlier action does not run as well.
    HomePopActions::AddTo(list);
    std::vector<PopType> ran;
    list.Add(PopType::RankEnd, [&](PopType type) { ran.push_back(type); });
    EXPECT_TRUE(list.Run(PopType::RankEnd));
    EXPECT_EQ(ran, std::vector<PopType>{PopType::RankEnd});
    // Run's result tells whether an action was found. The value 45 has none even with the full set
    // added, and after Clear the same answer comes back for RankEnd.
    EXPECT_FALSE(list.Run(static_cast<PopType>(45)));
    list.Clear();
    EXPECT_FALSE(list.Run(PopType::RankEnd));
    EXPECT_EQ(ran.size(), 1u);
}

// Nothing may happen for these values: no change to the queue, no panel and no error.
TEST_F(HomePopActionsTest, TheHomePanelsOwnTypesAndUnknownOnesDoNothing) {
    for (int raw : {0, 3, 4, 5, 6, 7, 9, 45, -1}) {
        SCOPED_TRACE(raw);
        const PopType type = static_cast<PopType>(raw);
        Queue(type);
        // The state after queuing is remembered and not taken to be true, so the test holds
        // whether or not the queue accepts a value such as -1.
        const bool queuedBefore = Queued(type);
        actions.Run(type);
        Step();
        EXPECT_EQ(Queued(type), queuedBefore);
        EXPECT_EQ(UIManager::Instance().openPanelCount(), 0u);
        PopQueueManager::Instance().RemovePopType(type);
    }
    EXPECT_TRUE(errors.empty());
}

// ---- Pop-ups that open one panel ------------------------------------------------------------------

TEST_F(HomePopActionsTest, APanelPopUpOpensBehindTheBlockerAndLeavesWithItsClose) {
    // Each type's whole life is followed here: the blocker is up as soon as Run returns, the type
    // stays queued while its panel is open, and the close takes it out.
    struct Case {
        PopType type;
        const char* panel;
    };
    const Case cases[] = {
        {PopType::VersionCheck, "VersionCheckUIPanel"},      {PopType::RankEnd, "RankUIPanel"},
        {PopType::DailyBonusUnlock, "DailyBonusUIPanel"},    {PopType::Black5, "Black5UIPanel"},
        {PopType::LevelPromotion, "LevelPromotitonUIPanel"}, {PopType::Evaluation, "EvaluationUIPanel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        Run(c.type);
        EXPECT_TRUE(Blocked());
        StandInPopPanel* panel = OpenedPanel(c.panel);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(Queued(c.type));
        panel->Close(false);
        // Checked before a step is made, so the removal has to happen inside the panel's close
        // callback and not on a later frame.
        EXPECT_FALSE(Queued(c.type));
        Step();
    }
    EXPECT_TRUE(errors.empty());
}

// The app shell's update and rating dialogs, as the game builds them, with the shipped texts.
class HomeShellPopsTest : public HomePopActionsTest {
protected:
    // The base constructor has already registered the test panels, so the real dialogs registered
    // here take over their names. Registering them earlier would let the test panels win.
    HomeShellPopsTest() {
        engine::AssetStore::Instance().AddRoot(std::string(TESSAVEL_SOURCE_DIR) + "/assets");
        RegisterAppUiTemplates(engine::AssetStore::Instance());
    }
    ~HomeShellPopsTest() override { LocalizationManager::Instance().ResetForTests(); }
    // Gives false when the shipped tasks do not load or the texts are not there within five
    // seconds, and the test stops on that.
    bool LoadTexts() {
        if (!LoadShippedTasks()) return false;
        bool loaded = false;
        LocalizationManager::Instance().LoadLocalizationFile([&] { loaded = true; });
        return StepUntil([&] { return loaded; }, 5.0f);
    }
    // The screen pixel at the centre of a panel's content.
    engine::Color32 CentreOf(UIPanel* panel) const {
        // The content node is used when the panel has one, since it may lie away from the panel's
        // own centre; otherwise the panel's own position serves.
        engine::Transform* node = panel->transform()->Find("AnimiNode");
        const engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(
            nullptr, (node ? node : panel->transform())->position());
        // Screen points count upwards from the bottom and the pixel rows downwards from the top,
        // so y is turned over: y = 0 reads row kHeight - 1, and y = kHeight - 1 reads row 0.
        return offscreen->ReadPixel(int(p.x), kHeight - 1 - int(p.y));
    }
};

TEST_F(HomeShellPopsTest, TheUpdateAndRatingDialogsOpenFromTheQueueAndLeaveItWithTheirClose) {
    ASSERT_TRUE(LoadTexts());
    // Read before a dialog opens, as the colour both dialogs are compared with. Taken later it
    // could be the dialog's own colour, and the comparison would prove nothing.
    const engine::Color32 ground = offscreen->ReadPixel(kWidth / 2, kHeight / 2);

    Run(PopType::VersionCheck);
    EXPECT_TRUE(Blocked());
    auto* version =
        dynamic_cast<VersionCheckUIPanel*>(UIManager::Instance().FindPanel(VersionCheckUIPanel::kPanelName));
    // The panel is looked up again on each step because the lookup right after Run may have found
    // nothing yet.
    ASSERT_TRUE(StepUntil(
        [&] {
            version = dynamic_cast<VersionCheckUIPanel*>(
                UIManager::Instance().FindPanel(VersionCheckUIPanel::kPanelName));
            return version && !Blocked();
        },
        3.0f));
    Advance(0.6f);
    // A step of zero length runs one more frame without moving time on, before the picture is
    // saved and the pixel read.
    frames.Step(0.0f);
    Shot("home-pop-version-check.png");
    EXPECT_NE(CentreOf(version), ground);
    EXPECT_TRUE(Queued(PopType::VersionCheck));
    // The dialog's close runs once its closing effect has ended.
    version->closeButton()->onClick().Invoke();
    ASSERT_TRUE(StepUntil([] { return !Queued(PopType::VersionCheck); }, 2.0f));

    Run(PopType::Evaluation);
    EvaluationUIPanel* rating = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            rating = dynamic_cast<EvaluationUIPanel*>(
                UIManager::Instance().FindPanel(EvaluationUIPanel::kPanelName));
            // This dialog has an animation of its own that can outlast the blocker, so the wait
            // also covers inAnim() and gets a longer limit than the one above.
            return rating && !Blocked() && !rating->inAnim();
        },
        5.0f));
    frames.Step(0.0f);
    Shot("home-pop-rating.png");
    EXPECT_NE(CentreOf(rating), ground);
    EXPECT_TRUE(Queued(PopType::Evaluation));
    rating->closeButton()->onClick().Invoke();
    // Unlike the update dialog, this one leaves the queue within the click itself. Its panel goes
    // later, which the wait below covers.
    EXPECT_FALSE(Queued(PopType::Evaluation));
    ASSERT_TRUE(
        StepUntil([] { return !UIManager::Instance().FindPanel(EvaluationUIPanel::kPanelName); }, 2.0f));
    // The message is built when the check fails, and then `errors` has at least one entry, so
    // front() is valid.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// For these two offers the queue entry ends when the panel appears, not when it closes. The type
// is therefore checked while the panel is still open, and the close that follows merely clears the
// screen for the next offer.
TEST_F(HomePopActionsTest, TheRemoveAdOffersLeaveTheQueueAsSoonAsTheirPanelExists) {
    for (auto [type, panel] : {std::pair{PopType::LimitRemoveAd, "LimitRemoveAdUIPanel"},
                               std::pair{PopType::OldPlayerRemoveAd, "RemoveAdUIPanel"}}) {
        SCOPED_TRACE(panel);
        Run(type);
        ASSERT_TRUE(StepUntil([&] { return Shown(panel); }, 2.0f));
        EXPECT_FALSE(Queued(type));
        CloseOpened(panel, false);
    }
}

TEST_F(HomePopActionsTest, APopUpWhosePanelCannotOpenLeavesTheQueueWithItsBlocker) {
    for (auto [type, panel] : {std::pair{PopType::VersionCheck, "VersionCheckUIPanel"},
                               std::pair{PopType::Evaluation, "EvaluationUIPanel"},
                               std::pair{PopType::LimitRemoveAd, "LimitRemoveAdUIPanel"}}) {
        SCOPED_TRACE(panel);
        // The builder has to go before Run, so that the action meets a panel that cannot be built.
        // `errors` is cleared too, so that the error found below belongs to this case.
        Unregister(panel);
        errors.clear();
        Run(type);
        // Half a second leaves room for a load that fails some frames later. After it the type,
        // the panel and the blocker must all be gone, since a blocker left behind would go on
        // swallowing touches.
        Advance(0.5f);
        EXPECT_FALSE(Shown(panel));
        EXPECT_FALSE(Queued(type));
        EXPECT_FALSE(Blocked());
        EXPECT_FALSE(errors.empty());
    }
}

TEST_F(HomePopActionsTest, TheLeaderboardsEndHidesTheHomeOnceItHasOpened) {
    Watch(EventName::UpdateHelpGameVisibleState);
    // The entry is created here, empty, and the reference then sees the values as the handler
    // appends them.
    const std::vector<bool>& visible = values[std::string(EventName::UpdateHelpGameVisibleState)];
    Run(PopType::RankEnd);
    // The home stays visible while the leaderboard is still loading. Hiding it already here would
    // leave an empty screen if the panel took long to open.
    EXPECT_TRUE(visible.empty());
    ASSERT_NE(OpenedPanel("RankUIPanel"), nullptr);
    Step();
    // The single `false` means one request to hide the home. The type is still queued, because
    // hiding the home does not end the pop-up.
    EXPECT_EQ(visible, std::vector<bool>{false});
    EXPECT_TRUE(Queued(PopType::RankEnd));
}

TEST_F(HomePopActionsTest, TheDailyBonusAndTheOfferRecordTheirDay) {
    Run(PopType::DailyBonusUnlock);
    // The day is recorded within Run, before the panel has opened, so a close is not needed for it
    // to count.
    EXPECT_EQ(Flags().DailyBonusLastAutoShowTime, TodayStartMs());
    CloseOpened("DailyBonusUIPanel", false);

    // Counting starts before the offer's first run and is not cleared before the second, so the
    // size of one at the end covers both runs together.
    Count(EventName::ShowBlack5Anim);
    Run(PopType::Black5);
    EXPECT_TRUE(Flags().CanShowBlack5Anim);
    CloseOpened("Black5UIPanel", false);
    // The offer's animation is asked for once, the first time only.
    Run(PopType::Black5);
    CloseOpened("Black5UIPanel", false);
    EXPECT_EQ(fired[std::string(EventName::ShowBlack5Anim)].size(), 1u);
}

// ---- The daily-task board -----------------------------------------------------------------------

TEST_F(HomePopActionsTest, TheDailyTaskBoardAnswersBothItsTypesAndItsCloseRemovesBoth) {
    for (PopType dispatched : {PopType::DailyTask, PopType::DailyNewTask}) {
        SCOPED_TRACE(int(dispatched));
        // Both types are queued by hand and the action is run directly, because Run would queue
        // the dispatched type once more.
        Queue(PopType::DailyTask);
        Queue(PopType::DailyNewTask);
        actions.Run(dispatched);
        StandInPopPanel* board = OpenedPanel("DailyTaskUIPanel");
        ASSERT_NE(board, nullptr);
        EXPECT_TRUE(Queued(PopType::DailyTask));
        EXPECT_TRUE(Queued(PopType::DailyNewTask));
        board->Close(false);
        // Whichever type opened the board, one close must clear both. A type left in the queue
        // would bring up the board the player has just closed.
        EXPECT_FALSE(Queued(PopType::DailyTask));
        EXPECT_FALSE(Queued(PopType::DailyNewTask));
        Step();
    }
}

// DailyTask is queued but DailyNewTask is the one dispatched, so this proves that the failure also
// removes the type whose action did not run.
TEST_F(HomePopActionsTest, ABoardThatCannotOpenTakesBothItsTypesAway) {
    Unregister("DailyTaskUIPanel");
    Queue(PopType::DailyTask);
    Run(PopType::DailyNewTask);
    Advance(0.5f);
    EXPECT_FALSE(Queued(PopType::DailyTask));
    EXPECT_FALSE(Queued(PopType::DailyNewTask));
    EXPECT_FALSE(Blocked());
}

// The default of no finished tasks gives false, and two tasks with awards give true.
TEST_F(HomePopActionsTest, DailyTaskAwardsWaitWhileAFinishedTaskHasOne) {
    EXPECT_FALSE(pops.DailyTaskAwardsWaiting());
    Tasks().awardTasks = 2;
    EXPECT_TRUE(pops.DailyTaskAwardsWaiting());
}

TEST_F(HomePopActionsTest, TheBoardCheckWaitsForTheFeatureAndItsFirstVisit) {
    struct Case {
        const char* name;
        bool hidden, locked, entered;
    };
    // Each row closes one of the three gates and leaves the other two open, so a missing check
    // fails in exactly one row.
    const Case cases[] = {
        {"not shown yet", true, false, true},
        {"locked", false, true, true},
        {"never entered", false, false, false},
    };
    // A new day would queue the board if the gates were open, so an empty queue below is the
    // gate's doing.
    Tasks().autoShow = AutoShowTaskState::NewDay;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unlocks.hidden.clear();
        unlocks.locked.clear();
        if (c.hidden) unlocks.hidden.insert(FunctionType::DailyTask);
        if (c.locked) unlocks.locked.insert(FunctionType::DailyTask);
        Flags().HaveEnterDailyTask = c.entered;
        pops.CheckAddNewPop();
        // The board is not even asked for its state while a gate is closed: the check has to
        // return before that question.
        EXPECT_TRUE(Tasks().autoShowAsked.empty());
        EXPECT_FALSE(Queued(PopType::DailyTask));
    }
}

// On a new day the open board is removed, the day's start is stored in `lashShowTime` and
// DailyTask is queued so that a fresh board opens. No new round is made, which sets this apart
// from a new week.
TEST_F(HomePopActionsTest, ANewDayReplacesAnOpenBoardWithTheDaysBoard) {
    Flags().HaveEnterDailyTask = true;
    Open<StandInPopPanel>("DailyTaskUIPanel");
    Tasks().autoShow = AutoShowTaskState::NewDay;
    pops.CheckAddNewPop();
    EXPECT_EQ(Tasks().autoShowAsked, std::vector<bool>{false});
    EXPECT_FALSE(Shown("DailyTaskUIPanel"));
    EXPECT_EQ(Tasks().lashShowTime, TodayStartMs());
    EXPECT_TRUE(Queued(PopType::DailyTask));
    EXPECT_EQ(Tasks().newRounds, 0);
}

// The same NewWeek state is checked twice. With the board open a new round would change the tasks
// under the player, so the check just sets `waitCreateTask`; once the board is gone it makes the
// round.
TEST_F(HomePopActionsTest, ANewWeekIsOnlyFlaggedUnderAnOpenBoard) {
    Flags().HaveEnterDailyTask = true;
    Tasks().autoShow = AutoShowTaskState::NewWeek;
    Open<StandInPopPanel>("DailyTaskUIPanel");
    pops.CheckAddNewPop();
    EXPECT_TRUE(Tasks().waitCreateTask);
    EXPECT_EQ(Tasks().newRounds, 0);
    EXPECT_TRUE(Shown("DailyTaskUIPanel"));

    UIManager::Instance().RemovePanel("DailyTaskUIPanel", {}, false);
    // Cleared by hand so that the later check on this flag shows what the second call did and not
    // what the first one left behind.
    Tasks().waitCreateTask = false;
    pops.CheckAddNewPop();
    EXPECT_EQ(Tasks().newRounds, 1);
    EXPECT_FALSE(Tasks().waitCreateTask);
    // The new week queues its board itself.
    EXPECT_FALSE(Queued(PopType::DailyTask));

    // With nothing to show, a further check must leave the round count at one and the queue empty.
    Tasks().autoShow = AutoShowTaskState::None;
    pops.CheckAddNewPop();
    EXPECT_EQ(Tasks().newRounds, 1);
    EXPECT_FALSE(Queued(PopType::DailyTask));
}

// ---- The monthly daily-puzzle notice ------------------------------------------------------------

TEST_F(HomePopActionsTest, TheMonthlyNoticeIsDueOncePerMonthFromAprilWhileTheDailyPuzzlesAreOpen) {
    struct Case {
        const char* name;
        DateTime now;
        int recordedYear, recordedMonth;
        bool dailyLocked;
        bool due;
    };
    // The notice is due when the clock is at April 2026 or later, the recorded year and month are
    // not both the current ones, and Daily is unlocked. The row for May 2027 against a recorded
    // May 2026 is why the year counts: by month alone the notice would stay away.
    const Case cases[] = {
        {"before the new rules", {2026, 3, 31, 23, 59}, 0, 0, false, false},
        {"the first month of the new rules", {2026, 4, 1}, 0, 0, false, true},
        {"already shown this month", {2026, 5, 20}, 2026, 5, false, false},
        {"shown last month", {2026, 5, 20}, 2026, 4, false, true},
        {"the same month a year on", {2027, 5, 2}, 2026, 5, false, true},
        {"the daily puzzles locked", {2026, 6, 1}, 2026, 5, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock source reads this member, so the assignment alone moves the action to the
        // case's date.
        clock = c.now;
        Flags().NewDailyNewMonthYear = c.recordedYear;
        Flags().NewDailyNewMonthMonth = c.recordedMonth;
        unlocks.locked.clear();
        if (c.dailyLocked) unlocks.locked.insert(FunctionType::Daily);
        Run(PopType::DailyNewMonth);
        // When the notice is not due the type leaves within Run and the recorded month stays as it
        // was. Overwriting the record here could use up a month whose notice was never shown.
        if (!c.due) {
            EXPECT_FALSE(Queued(PopType::DailyNewMonth));
            EXPECT_FALSE(Blocked());
            EXPECT_EQ(Flags().NewDailyNewMonthYear, c.recordedYear);
            EXPECT_EQ(Flags().NewDailyNewMonthMonth, c.recordedMonth);
            Step();
            EXPECT_FALSE(Shown("DailyNewMonthUIPanel"));
            continue;
        }
        // The month is recorded as soon as the notice is started, before its panel has opened. The
        // second Run at the end of the case finds this record and drops the type.
        EXPECT_EQ(Flags().NewDailyNewMonthYear, c.now.Year());
        EXPECT_EQ(Flags().NewDailyNewMonthMonth, c.now.Month());
        StandInPopPanel* notice = OpenedPanel("DailyNewMonthUIPanel");
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(Queued(PopType::DailyNewMonth));
        notice->Close(false);
        Step();
        PopQueueManager::Instance().RemovePopType(PopType::NewDailyUnlock);
        // Later the same month it is not due again.
        Run(PopType::DailyNewMonth);
        EXPECT_FALSE(Queued(PopType::DailyNewMonth));
    }
}

TEST_F(HomePopActionsTest, TheMonthlyNoticesAnswerLeadsToTheDailyGuideOrAwayFromIt) {
    struct Case {
        const char* name;
        bool answer;
        bool guideWaits;  // the daily guide's completion check still waits
        bool guideHeard;  // the daily button is on the home
        bool newDailyQueued, noticeQueued, blocked;
        const char* guideFired;  // null: none
    };
    // A yes normally fires the daily button's guide, which keeps both types and the blocker in
    // place while it runs; with no button to hear it, all three go. When the completion check
    // waits, a yes fires the other guide instead and a no clears the check, and both take both
    // types away. A plain no removes just the notice.
    const Case cases[] = {
        {"yes: the daily button's guide", true, false, true, true, true, true, "ShowDailyUnForceGuide"},
        {"yes without a daily button", true, false, false, false, false, false, nullptr},
        {"yes with the check waiting", true, true, true, false, false, false, "ShowNewDailyUnlockGuide"},
        {"no with the check waiting", false, true, true, false, false, false, nullptr},
        {"no", false, false, true, true, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the listeners of the case before. Without this the daily button would still be
        // heard in the row that is meant to have none.
        EventManager::Instance().Destroy();
        fired.clear();
        if (c.guideHeard) Count(EventName::ShowDailyUnForceGuide);
        Count(EventName::ShowNewDailyUnlockGuide);
        // The case before has recorded the current month, so the year is put back to make the
        // notice due again.
        Flags().NewDailyNewMonthYear = 0;
        Flags().NewWaitCheckCompleteDailyAllGuide = c.guideWaits;
        Queue(PopType::NewDailyUnlock);
        Run(PopType::DailyNewMonth);
        CloseOpened("DailyNewMonthUIPanel", c.answer);
        EXPECT_EQ(Queued(PopType::NewDailyUnlock), c.newDailyQueued);
        EXPECT_EQ(Queued(PopType::DailyNewMonth), c.noticeQueued);
        EXPECT_EQ(Blocked(), c.blocked);
        // Each guide is looked at in every case, so firing the wrong one fails as well as firing
        // none. A null `guideFired` stops the condition before a string is built from it.
        for (const char* guide : {"ShowDailyUnForceGuide", "ShowNewDailyUnlockGuide"})
            EXPECT_EQ(fired[guide].size(), c.guideFired && std::string(guide) == c.guideFired ? 1u : 0u)
                << guide;
        // Only a refusal clears the waiting check.
        EXPECT_EQ(Flags().NewWaitCheckCompleteDailyAllGuide, c.guideWaits && c.answer);
        // The first row ends with the blocker up and both types queued, so all of it is taken away
        // by hand before the next row.
        homepop::RemoveTouchBlocker();
        PopQueueManager::Instance().RemovePopType(PopType::NewDailyUnlock);
        PopQueueManager::Instance().RemovePopType(PopType::DailyNewMonth);
        Step();
    }
}

// ---- The timed events' end ----------------------------------------------------------------------

// One event's end as the tests drive it.
struct EndCase {
    const char* name;
    PopType type;
    const char* notice;
    // Carries a bool to the notice: true when there are leftovers to offer, false when this is the
    // final notice.
    std::string_view stateEvent;
    // Fired when the event's icon on the home has to be brought up to date, which these tests
    // expect once the icon is to go.
    std::string_view iconEvent;
    // The screen that opens when the player chooses to use the leftovers.
    const char* mainScreen;
    // Gives the event something left over (or nothing).
    std::function<void(bool)> leftover;
    // Whether the event has recorded that its end was shown; this has to be true as soon as Run
    // returns.
    std::function<bool()> endShown;
    std::function<bool()> iconShown;
    // The report sent when the player declines; null for none.
    const char* report;
    // Whether the loop event is ended after the final notice that follows declined leftovers.
    bool endsLoopEvent;
};

// The functions fetch the event object at each call and hold no pointer to it, so a case stays
// usable after Begin has reset the services. The order counts too: the merge tests take the second
// entry by its index.
std::vector<EndCase> EndCases() {
    return {
        {"dig", PopType::WaBaoEnd, "WaBaoEndUIPanel", EventName::WaBaoEndShowState,
         EventName::UpdateWaBaoIconShow, "WaBaoUIPanel",
         [](bool left) { HomePopServices::Instance().neutralDigEvent().magicWandCount = left ? 3 : 0; },
         [] { return HomePopServices::Instance().neutralDigEvent().haveShowEnd; },
         [] { return HomePopServices::Instance().neutralDigEvent().endCanShowIcon; }, "halloween_event_end",
         true},
        {"merge", PopType::NewMergeEnd, "NewMergeEndUIPanel", EventName::NewMergeEndShowState,
         EventName::UpdateNewMergeIconShow, "MergeBoardTestPanel",
         [](bool left) { HomePopServices::Instance().neutralMergeEvent().saveCellDataCount = left ? 1 : 0; },
         [] { return HomePopServices::Instance().neutralMergeEvent().haveShowEnd; },
         [] { return HomePopServices::Instance().neutralMergeEvent().endCanShowIcon; }, "valentine_event_end",
         true},
        {"board game", PopType::ChristmasEnd, "ChristmasEndUIPanel", EventName::ChristmasEndShowState,
         EventName::UpdateChristmasIconShow, "MonoPolyMainWnd",
         [](bool left) { HomePopServices::Instance().neutralBoardGameEvent().diceCount = left ? 5 : 0; },
         [] { return HomePopServices::Instance().neutralBoardGameEvent().haveShowEnd; },
         [] { return HomePopServices::Instance().neutralBoardGameEvent().endCanShowIcon; }, nullptr, false},
    };
}

class HomeEventEndTest : public HomePopActionsTest {
protected:
    // The merge event's report depends on the theme. Theme 20001 sends "valentine_event_end", the
    // name the merge case expects.
    HomeEventEndTest() { loop.theme = 20001; }
    // Starts one case. The reset comes first, because it would wipe the leftovers and the ready
    // marks set after it. Listeners are not touched, so a test registers them before calling this,
    // and what they recorded earlier is cleared here.
    void Begin(const EndCase& c, bool leftover) {
        HomePopServices::Instance().ResetForTests();
        Dig().ready = true;
        Merge().ready = true;
        // The merge event names its own main screen, so it is given the test panel that the case
        // lists as `mainScreen`.
        Merge().mainViewName = "MergeBoardTestPanel";
        analytics.Clear();
        values.clear();
        fired.clear();
        c.leftover(leftover);
        Run(c.type);
        EXPECT_TRUE(c.endShown());
    }
    std::vector<bool>& States(const EndCase& c) { return values[std::string(c.stateEvent)]; }
    // Counts the case's own report among all the names sent. A case without a report counts zero,
    // as the null check comes before the comparison.
    size_t Reports(const EndCase& c) const {
        size_t n = 0;
        for (const std::string& name : Sent()) n += c.report && name == c.report;
        return n;
    }
};

TEST_F(HomeEventEndTest, WithNothingLeftTheNoticeClosesStraightToItsReport) {
    for (const EndCase& c : EndCases()) {
        SCOPED_TRACE(c.name);
        Watch(c.stateEvent);
        Count(c.iconEvent);
        Begin(c, false);
        StandInPopPanel* notice = OpenedPanel(c.notice);
        ASSERT_NE(notice, nullptr);
        // With nothing left to offer the first notice is already the final one, so it is told
        // `false` once and no second notice follows.
        EXPECT_EQ(States(c), std::vector<bool>{false});
        // The home icon goes at once when nothing is left over.
        EXPECT_FALSE(c.iconShown());
        EXPECT_EQ(fired[std::string(c.iconEvent)].size(), 1u);
        EXPECT_TRUE(Queued(c.type));
        notice->Close(false);
        EXPECT_FALSE(Queued(c.type));
        // Gives a second notice time to appear, if one were wrongly asked for, before the checks
        // below.
        Advance(0.5f);
        EXPECT_EQ(Reports(c), c.report ? 1u : 0u);
        EXPECT_FALSE(Shown(c.notice));
        EXPECT_FALSE(Blocked());
        // The loop event is not ended on this path; that belongs to declined leftovers.
        EXPECT_EQ(LoopEnds(), 0);
        EventManager::Instance().Destroy();
    }
}

TEST_F(HomeEventEndTest, LeftoversDeclinedShowTheFinalNoticeAndEndTheLoopEventAfterIt) {
    for (const EndCase& c : EndCases()) {
        SCOPED_TRACE(c.name);
        Watch(c.stateEvent);
        Begin(c, true);
        // Declining does three things: the type leaves the queue, the report goes out, and the
        // notice opens a second time without being queued again.
        CloseOpened(c.notice, false);
        EXPECT_FALSE(Queued(c.type));
        EXPECT_EQ(Reports(c), c.report ? 1u : 0u);
        // The same notice again, told it is the final one.
        StandInPopPanel* final = OpenedPanel(c.notice);
        ASSERT_NE(final, nullptr);
        // The two values belong to the two openings: `true` for the first, which offers the
        // leftovers, then `false` for the final one.
        EXPECT_EQ(States(c), (std::vector<bool>{true, false}));
        EXPECT_FALSE(c.iconShown());
        final->Close(false);
        // The end of the loop event comes a moment after the final close: not yet after 0.05
        // seconds, but done once another 0.1 has passed, about 0.15 in all.
        Advance(0.05f);
        EXPECT_EQ(LoopEnds(), 0);
        Advance(0.1f);
        EXPECT_EQ(LoopEnds(), c.endsLoopEvent ? 1 : 0);
        Advance(0.5f);
        EXPECT_FALSE(Shown(c.notice));
        EXPECT_FALSE(Blocked());
        // Still one report, so closing the final notice must not send it a second time.
        EXPECT_EQ(Reports(c), c.report ? 1u : 0u);
        EventManager::Instance().Destroy();
    }
}

TEST_F(HomeEventEndTest, LeftoversUsedOpenTheEventsScreenOverAHiddenHome) {
    for (const EndCase& c : EndCases()) {
        SCOPED_TRACE(c.name);
        Watch(EventName::UpdateHelpGameVisibleState);
        Begin(c, true);
        // The answer `true` means the player wants to use the leftovers. The event goes on, so
        // neither the report nor the end of the loop event may follow.
        CloseOpened(c.notice, true);
        EXPECT_FALSE(Queued(c.type));
        EXPECT_TRUE(OpenedPanel(c.mainScreen));
        Step();
        // One request to hide the home, made when the event's screen has opened over it.
        EXPECT_EQ(values[std::string(EventName::UpdateHelpGameVisibleState)], std::vector<bool>{false});
        EXPECT_FALSE(Shown(c.notice));
        EXPECT_EQ(Reports(c), 0u);
        Advance(0.5f);
        EXPECT_EQ(LoopEnds(), 0);
        UIManager::Instance().RemovePanel(c.mainScreen, {}, false);
        EventManager::Instance().Destroy();
    }
}

TEST_F(HomeEventEndTest, TheMergeIconStaysUntilThePlayerDeclinesTheLeftovers) {
    const EndCase merge = EndCases()[1];
    Count(EventName::UpdateNewMergeIconShow);
    Begin(merge, true);
    ASSERT_NE(OpenedPanel(merge.notice), nullptr);
    // While the first notice waits for an answer the leftovers can still be used, so the icon
    // stays and no update is fired. The refusal below then drops it with a single update.
    EXPECT_TRUE(Merge().endCanShowIcon);
    EXPECT_TRUE(fired[std::string(EventName::UpdateNewMergeIconShow)].empty());
    CloseOpened(merge.notice, false);
    EXPECT_FALSE(Merge().endCanShowIcon);
    EXPECT_EQ(fired[std::string(EventName::UpdateNewMergeIconShow)].size(), 1u);
}

// Rewards the final notice still owes keep the icon (and with it the event for the next start)
// until their payment drops it: a kill while either notice shows finds the end again.
TEST_F(HomeEventEndTest, TheMergeIconStaysWhileTheFinalNoticeOwesRewards) {
    EndCase merge = EndCases()[1];
    // The lambda keeps a copy of the old function, taken before the assignment, so calling `left`
    // does not call itself. The debt is set here because Begin resets the services first and calls
    // this afterwards.
    merge.leftover = [left = merge.leftover](bool leftover) {
        left(leftover);
        HomePopServices::Instance().neutralMergeEvent().owesEndRewards = true;
    };
    for (bool leftover : {false, true}) {
        SCOPED_TRACE(leftover ? "leftovers declined" : "nothing left over");
        Count(EventName::UpdateNewMergeIconShow);
        Begin(merge, leftover);
        // With leftovers the first notice has to be declined to reach the final one; without them
        // the notice Begin opened is already the final one.
        if (leftover) CloseOpened(merge.notice, false);
        ASSERT_NE(OpenedPanel(merge.notice), nullptr) << "the final notice";
        EXPECT_TRUE(Merge().endCanShowIcon);
        EXPECT_TRUE(fired[std::string(EventName::UpdateNewMergeIconShow)].empty());
        CloseOpened(merge.notice, false);
        Advance(0.5f);
        EventManager::Instance().Destroy();
    }
}

TEST_F(HomeEventEndTest, AnEventThatIsNotReadyDropsItsEndNotice) {
    for (const EndCase& c : EndCases()) {
        if (c.type == PopType::ChristmasEnd) continue;  // prepares nothing
        SCOPED_TRACE(c.name);
        // Begin is not used here, because it marks the events as ready. After the plain reset they
        // are not, which is the state this test needs.
        HomePopServices::Instance().ResetForTests();
        c.leftover(true);
        Run(c.type);
        // The end counts as shown even though its notice is dropped, since it is recorded before
        // the theme turns out not to be ready.
        EXPECT_TRUE(c.endShown());
        // The cast gives both branches the common base type, without which the conditional could
        // not join the two unrelated event classes.
        const KeptEventPops& event =
            c.type == PopType::WaBaoEnd ? static_cast<KeptEventPops&>(Dig()) : Merge();
        // The theme was asked for once, with the number the loop event gave, so the notice was
        // dropped after the attempt to prepare it and not before.
        EXPECT_EQ(event.themesPrepared, std::vector<int>{20001});
        EXPECT_FALSE(Queued(c.type));
        EXPECT_FALSE(Blocked());
        Advance(0.5f);
        EXPECT_FALSE(Shown(c.notice));
    }
}

TEST_F(HomePopActionsTest, TheMergeEndReportFollowsTheTheme) {
    struct Case {
        int theme;
        int levelIndex, maxLevel, unlockArea, lockAreas, sideId;
        const char* name;  // null: nothing sent
        EventParameters parameters;
    };
    // `main_num` is the level index kept between 1 and the highest level: 0 is sent as 1, and 15
    // of 13 as 13. `side_num` is left out for -1 and 0. `total_zone` is the unlocked area for
    // 20001, 0 for 20003 and 20004, and the count of locked areas for 20000, which sends nothing
    // else. The last two themes send no report at all.
    const Case cases[] = {
        {20001,
         5,
         12,
         4,
         0,
         3,
         "valentine_event_end",
         {{"main_num", "5"}, {"total_zone", "4"}, {"side_num", "3"}}},
        {20003, 2, 12, 4, 0, -1, "valentine_event_end", {{"main_num", "2"}, {"total_zone", "0"}}},
        {20004, 0, 12, 4, 0, 0, "valentine_event_end", {{"main_num", "1"}, {"total_zone", "0"}}},
        {20001,
         15,
         13,
         6,
         0,
         1,
         "valentine_event_end",
         {{"main_num", "13"}, {"total_zone", "6"}, {"side_num", "1"}}},
        {20002, 7, 12, 4, 0, 2, "easter_event_end", {{"main_num", "7"}, {"side_num", "2"}}},
        {20005, 0, 12, 4, 0, -1, "easter_event_end", {{"main_num", "1"}}},
        {20006, 20, 12, 4, 0, -1, "easter_event_end", {{"main_num", "12"}}},
        {20000, 9, 12, 4, 7, 5, "thanksgiving_event_end", {{"total_zone", "7"}}},
        {10001, 9, 12, 4, 7, 5, nullptr, {}},
        {0, 9, 12, 4, 7, 5, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        analytics.Clear();
        NoMergeEvent& merge = Merge();
        merge.levelIndex = c.levelIndex;
        merge.maxLevel = c.maxLevel;
        merge.haveUnlockAreaId = c.unlockArea;
        merge.lockAreaCount = c.lockAreas;
        merge.maxSideUnlockId = c.sideId;
        // The theme is passed in directly, so `loop` plays no part in this test.
        HomePopActions::SendNewMergeEndEvent(c.theme);
        if (!c.name) {
            EXPECT_TRUE(analytics.sent().empty());
            continue;
        }
        // An assertion and not an expectation, because the lines below index the first entry.
        ASSERT_EQ(analytics.sent().size(), 1u);
        EXPECT_EQ(analytics.sent()[0].name, c.name);
        EXPECT_EQ(analytics.sent()[0].parameters, c.parameters);
    }
}

// ---- Notice, start and gift offers ----------------------------------------------------------------

TEST_F(HomePopActionsTest, AnEventOfferRecordsItsShowAndLeavesWithItsClose) {
    struct Case {
        PopType type;
        const char* panel;
        // Tells whether the show was recorded. Some offers keep a plain flag, others the start of
        // the day, which is passed in for the comparison.
        std::function<bool(std::int64_t today)> recorded;
        // The event whose theme is prepared first; none for the offers that need nothing.
        KeptEventPops* prepared;
    };
    HomePopServices& events = HomePopServices::Instance();
    // The event addresses are taken once, before the resets in the loop, so the table relies on
    // ResetForTests clearing those objects in place. NewMergeGift has no prepared event although
    // it belongs to the merge event, so it must open whether that event is ready or not.
    const Case cases[] = {
        {PopType::WaBaoNotice, "WaBaoNoticeUIPanel", [&](std::int64_t) { return Dig().haveShowNoticePop; },
         &Dig()},
        {PopType::NewMergeNotice, "NewMergeNoticeUIPanel",
         [&](std::int64_t) { return Merge().haveShowNoticePop; }, &Merge()},
        {PopType::ChristmasNotice, "ChristmasNoticeUIPanel",
         [&](std::int64_t) { return BoardGame().haveShowNoticePop; }, nullptr},
        {PopType::WaBaoOpen, "WaBaoOpenUIPanel", [&](std::int64_t) { return Dig().haveShowOpenPop; }, &Dig()},
        {PopType::NewMergeOpen, "NewMergeOpenUIPanel",
         [&](std::int64_t today) { return Merge().lastShowOpenTime == today; }, &Merge()},
        {PopType::ChristmasOpen, "ChristmasOpenUIPanel",
         [&](std::int64_t today) { return BoardGame().lastShowOpenTime == today; }, nullptr},
        {PopType::WaBaoGift, "WaBaoGiftUIPanel",
         [&](std::int64_t today) { return Dig().autoShowGiftTime == today; }, &Dig()},
        {PopType::NewMergeGift, "NewMergeGiftUIPanel",
         [&](std::int64_t today) { return Merge().autoShowGiftTime == today; }, nullptr},
        {PopType::ChristmasGift, "ChristmasGiftUIPanel",
         [&](std::int64_t today) { return BoardGame().autoShowGiftTime == today; }, nullptr},
    };
    loop.theme = 10002;
    for (bool ready : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.panel) + (ready ? " ready" : " not ready"));
            // Empties the recorded shows and `themesPrepared`, so each case sees its own theme
            // alone. The ready marks are wiped as well and are set again right after.
            events.ResetForTests();
            Dig().ready = ready;
            Merge().ready = ready;
            Run(c.type);
            // Checked for both values of `ready`: an offer whose event is not ready is still
            // recorded as shown.
            EXPECT_TRUE(c.recorded(TodayStartMs()));
            if (c.prepared) {
                EXPECT_EQ(c.prepared->themesPrepared, std::vector<int>{10002});
            }
            // An offer that needs its event drops out within Run when the event is not ready,
            // leaving neither type nor blocker. The short wait then shows that its panel does not
            // turn up later.
            if (c.prepared && !ready) {
                EXPECT_FALSE(Queued(c.type));
                EXPECT_FALSE(Blocked());
                Advance(0.2f);
                EXPECT_FALSE(Shown(c.panel));
                continue;
            }
            EXPECT_TRUE(Blocked());
            StandInPopPanel* offer = OpenedPanel(c.panel);
            ASSERT_NE(offer, nullptr);
            EXPECT_TRUE(Queued(c.type));
            offer->Close(false);
            EXPECT_FALSE(Queued(c.type));
            Step();
        }
    }
}

}  // namespace
}  // namespace tessavel::testing
