// The stage level's complete screen: the step after the title without and with an interstitial,
// the next-level button inside a stage and on its last level, the event item icons, the coin bar
// and the stage shine, and the files that stay when the panel goes.
#include <gtest/gtest.h>

#include "board/core/LevelFlow.h"
#include "board/core/LevelFlowServices.h"
#include "framework/assets/AssetTypeOf.h"
#include "level/finish/FinishServices.h"
#include "persistence/FileConfig.h"
#include "progression/CompAllLevelContinueUIPanel.h"
#include "progression/CompAllLevelGamePlayManager.h"
#include "progression/PathContinueFixture.h"
#include "support/LevelEventDoubles.h"
#include "level/session/LevelSession.h"

namespace tessavel::testing {
namespace {

constexpr const char* kLoadingPanel = LevelSession::kLoadingPanel;

// Ads that allow an interstitial and record what was asked.
class StageAds final : public IInterstitialAds {
public:
    // Answers both questions below, so one switch makes the interstitial wholly available or
    // wholly refused.
    bool allow = true;
    std::vector<bool> asked;  // the ignore-time flag of every question
    int shown = 0;
    // Stays -1 until an ad is shown with a clock attached, so a missing ad cannot pass for one
    // shown at time 0.
    float shownAt = -1;
    std::string place, point;
    // Borrowed, not owned: the test points it at the fixture's clock_. With null, ShowIntAd still
    // counts the ad but leaves shownAt alone.
    const float* clock = nullptr;

    bool CheckIntAdUnlock() const override { return allow; }
    bool CanPlayIntAd(bool ignoreTime) const override {
        // The interface makes this question const, so recording it needs the cast. The write is
        // valid because the tests create their StageAds as non-const locals.
        const_cast<StageAds*>(this)->asked.push_back(ignoreTime);
        return allow;
    }
    void ShowIntAd(std::string_view p, std::string_view e) override {
        ++shown;
        place = p, point = e;
        if (clock) shownAt = *clock;
    }
};

// One object answers for both look interfaces, and SetUp hands the same instance to both setters.
// The two keys name different sprites, so an icon that took the other event's picture would fail
// the comparison in the icon test.
class StageLooks final : public ILoopMergeLooks, public IDigLooks {
public:
    int theme = 0;
    int LoopEventThemeId() const override { return theme; }
    static constexpr const char* kWand = "Sprites/Common/Button_Blue";
    static constexpr const char* kBox = "Sprites/Common/Button_Green";
    std::string WaBaoMagicSpriteKey() const override { return kWand; }
    std::string MergeItemSpriteKey() const override { return kBox; }
};

// A loading screen that records the level the entry asks for.
class StageLoadingStandIn final : public UIPanel {
public:
    // Stays 0 until StartCheck arrives. Stage ids start at 9000, so 0 can never match an expected
    // level.
    int levelId = 0;

protected:
    // The handler captures this, so it is registered only while the panel is enabled. OnDisable
    // passes the same handler_ object back, which is why it is kept as a member.
    void OnEnable() override {
        handler_ = EventManager::ValueHandler<StartCheckData>::From(
            [this](const StartCheckData& d) { levelId = d.LevelId; });
        EventManager::Instance().RegisterEvent<StartCheckData>(EventName::StartCheck, handler_);
    }
    void OnDisable() override {
        EventManager::Instance().UnRegisterEvent<StartCheckData>(EventName::StartCheck, handler_);
    }

private:
    EventManager::ValueHandler<StartCheckData> handler_;
};

// Puts a stage run of nine levels under the complete screen. A test wins a level through
// OpenStage, steps frames until the panel reaches the phase it wants, and then reads the panel's
// views or the record. The manager, the services and the UI are singletons, so SetUp and TearDown
// both reset them.
class StageContinueFixture : public PathContinueFixture {
protected:
    static int StageId(int row) { return 9000 + row; }

    // The base comes first, then templates and services, and the run last, because StartStageRun
    // already steps frames and needs everything else in place. The services are reset before the
    // neutral ones and the looks go in, otherwise the reset would drop them again.
    void SetUp() override {
        PathContinueFixture::SetUp();
        RegisterCompAllLevelContinueTemplate();
        engine::AssetStore::Instance().RegisterTemplate(
            std::string(UIManager::kTemplatePrefix) + kLoadingPanel, [](engine::Transform* parent) {
                auto* rt = StretchedRectNode(kLoadingPanel, parent);
                rt->gameObject()->AddComponent<StageLoadingStandIn>();
                return rt->gameObject();
            });
        FinishServices::Instance().ResetForTests();
        FinishServices::Instance().InstallNeutral();
        FinishServices::Instance().SetLoopMergeLooks(&looks_);
        FinishServices::Instance().SetDigLooks(&looks_);
        LevelFlowServices::Instance().ResetForTests();
        events_.Install();
        // Gives the manager's Update its slot in the frame driver, so the frames the tests step
        // also run the manager.
        ManagerFrameDriver::Instance().SetStep(ManagerSlot::CompAllLevelGamePlayManager,
                                               [] { CompAllLevelGamePlayManager::Instance().Update(); });
        ASSERT_TRUE(StartStageRun(0));
    }
    void TearDown() override {
        // The panels go first, while the services and the run they may still use are in place. The
        // services are reset before the fixture ends because they were given the address of
        // looks_, a member of this fixture.
        UIManager::Instance().ResetForTests();
        stages().ResetForTests();
        LevelFlowServices::Instance().ResetForTests();
        FinishServices::Instance().ResetForTests();
        // The last-level case leaves this flag true; clearing it keeps it out of the next test.
        gdm().KeepGameData.JumpToCompAllLevel = false;
        PathContinueFixture::TearDown();
    }
    // A run on a fresh record over a stage level list of 18 rows from id 9000 + `firstRow`, its first
    // stage built; true once it stands.
    bool StartStageRun(int firstRow) {
        // Dropping the former run first lets a test call this again for every case and start from
        // nothing each time.
        stages().ResetForTests();
        auto levels = std::make_unique<CompAllLevelGamePlayManager::LevelList>();
        // Eighteen rows are two stages of nine. With firstRow 20 the ids run from 9020 to 9037.
        for (int i = 0; i < 18; ++i) levels->push_back(LevelInfoBaseData{StageId(firstRow + i), 7, 0, 0, 0});
        auto loops = std::make_unique<CompAllLevelGamePlayManager::LoopTable>();
        // Rows 0, 9, 18 and so on up to 81 carry award 500, the one key in the award map below;
        // the others carry 0. The second value alternates, 20 on even rows and 21 on odd ones.
        for (int r = 0; r < 90; ++r) loops->push_back({r % 9 == 0 ? 500 : 0, r % 2 ? 21 : 20, 0, 0});
        auto awards = std::make_unique<CompAllLevelGamePlayManager::AwardMap>();
        (*awards)[500] = {ItemData{1, 1, 0}};
        stages().SetTablesForTests(std::move(levels), std::move(loops), std::move(awards));
        bool loaded = false;
        stages().LoadCompAllLevelGamePlayData([&] { loaded = true; });
        if (!StepUntil([&] { return loaded; })) return false;
        stages().SetLevelStartIndex(0);
        // ClearData empties the run before CheckLevels builds the stage, so the result holds
        // nothing from before.
        stages().ClearData();
        stages().CheckLevels();
        // The empty check must stand first: Stage() takes back() of the list, which is undefined
        // on an empty one.
        return !stages().GetAllLevels().empty() && Stage().size() == 9u;
    }
    static CompAllLevelGamePlayManager& stages() { return CompAllLevelGamePlayManager::Instance(); }
    // The newest stage, by reference into the manager's list. Valid only while a stage stands, so
    // it must not be called after ClearData or a reset.
    const std::vector<int>& Stage() const { return stages().GetAllLevels().back(); }
    void WinStageLevel(int position) {
        // Only writes the record, with default save data; no panel opens. Tests use it to mark
        // other positions as won before the screen appears.
        gdm().levelSaveDataMgr()->UpdateCompleteLevelList(Stage()[size_t(position)], LevelGameSaveData{});
    }

    // The stage level at `position` just won, its screen open and fed as the win does.
    CompAllLevelContinueUIPanel* OpenStage(int position, int made = 2, int possible = 5) {
        // The win is recorded before the panel opens, so the level just won already counts as done
        // when the panel looks for the next open one.
        WinStageLevel(position);
        auto level = std::make_unique<LevelGameData>();
        level->ID = Stage()[size_t(position)];
        level->ActivityLevelType = ActivityLevelType::CompAllLevelGamePlayBlank;
        level->LevelGameSaveData = std::make_unique<LevelGameSaveData>();
        level->LevelGameSaveData->TotalComoboCount = made;
        level->LevelGameSaveData->MaxComboCount = possible;
        LevelSession::Instance().Begin(std::move(level));
        auto* panel = dynamic_cast<CompAllLevelContinueUIPanel*>(
            UIManager::Instance().ShowPanel(CompAllLevelContinueUIPanel::kPanelName, {}, false));
        EXPECT_NE(panel, nullptr);
        // A function that returns a value cannot use ASSERT, so the failure is noted and null
        // returned. Callers need their own ASSERT_NE before they touch the panel.
        if (!panel) return nullptr;
        auto info = std::make_shared<LevelInfoBaseData>();
        info->ID = Stage()[size_t(position)];
        info->LevelType = 7;
        // Both events follow ShowPanel, since the panel has to exist to hear them. The cost time
        // names std::int64_t because a plain 42 would deduce int and fire an event of another
        // type.
        EventManager::Instance().FireObjectEvent(EventName::ContinueLevelInfo,
                                                 EventObject(std::shared_ptr<const LevelInfoBaseData>(info)));
        EventManager::Instance().FireValueEvent<std::int64_t>(EventName::ContinueCostTime, 42);
        return panel;
    }
    // Steps 1/60 s frames until `done`, counting the time from the panel's entrance.
    bool StepFromEntrance(const std::function<bool()>& done, float limit = 12.0f) {
        // The condition is tested before a frame is stepped, so one that already holds costs no
        // time. The limit is compared with clock_, which runs on from call to call: after 8 s of
        // earlier steps, the default of 12 leaves 4 s. A test that opens several panels therefore
        // sets clock_ to zero for each.
        while (!done()) {
            if (clock_ > limit) return false;
            frames_.Step(1.0f / 60);
            clock_ += 1.0f / 60;
        }
        return true;
    }
    void UntilStageButtons(CompAllLevelContinueUIPanel* panel) {
        // The ASSERT ends only this helper, not the test that called it, so the checks after a
        // failed wait still run.
        ASSERT_TRUE(StepFromEntrance([&] { return panel->continueRisen(); })) << "the buttons never arrived";
    }

    // The sprite the store holds under `key` (the panel keeps it loaded while it lives).
    static engine::Sprite* LoadedSprite(const char* key) {
        auto asset = engine::AssetStore::Instance().Load(key, AssetTypeOf<engine::Sprite>::type);
        engine::Sprite* sprite = asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
        // Gives back the reference the Load above took, so the helper leaves the count as it found
        // it. The returned pointer is only good while the panel is alive.
        if (asset) engine::AssetStore::Instance().Release(key, AssetTypeOf<engine::Sprite>::type);
        EXPECT_NE(sprite, nullptr) << key;
        return sprite;
    }

    StageLooks looks_;
    TestLevelEvents events_;
    // Seconds summed by StepFromEntrance alone; frames stepped through Seconds, StepUntil or
    // frames_ are not counted here.
    float clock_ = 0;
};

TEST_F(StageContinueFixture, AfterTheTitleNoAwardPanelOpensAndTheNextStepComesAtOnceWithOrWithoutAnAd) {
    gdm().FragmentData->HaveShowRankIconUnlockAnim = false;
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "interstitial allowed" : "interstitial not unlocked");
        StageAds ads;
        ads.allow = allowed;
        ads.clock = &clock_;
        // In the first pass the neutral service stays installed, and its own counter proves below
        // that no ad was shown.
        if (allowed) FinishServices::Instance().SetInterstitial(&ads);
        clock_ = 0;
        CompAllLevelContinueUIPanel* panel = OpenStage(3);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(StepFromEntrance([&] { return panel->showAnimStarted(); }));
        const float start = clock_;
        ASSERT_TRUE(StepFromEntrance([&] { return panel->nextStepOver(); }));
        const float nextAt = clock_;
        const float I = panel->titleLandTime();
        // The tolerance of 0.05 s is three frames at 1/60 s, since both moments are only seen at
        // frame ends.
        EXPECT_NEAR(nextAt - start, I + 1.9f, 0.05f) << "the combo step follows the title by 1.9 s";
        EXPECT_EQ(Award(), nullptr) << "a stage screen opens no award panel";
        EXPECT_TRUE(analytics.Heard("CompAllLevelContinueUIPanel_OnContinueGoonNextStep"));
        // Waits 0.3 s past the step, well beyond the 0.1 s at which the ad is due, so an ad that
        // has not shown by then counts as missing.
        const float until = clock_ + 0.3f;
        ASSERT_TRUE(StepFromEntrance([&] { return clock_ >= until; }));
        if (allowed) {
            ASSERT_EQ(ads.shown, 1);
            // Comparing the whole list also proves that the question was asked exactly once.
            EXPECT_EQ(ads.asked, std::vector<bool>{true}) << "asked without the time rule";
            EXPECT_EQ(ads.place, "FinishGetAwardUIPanel");
            EXPECT_EQ(ads.point, "puzzle_pass");
            // Recorded inside its frame, before the clock counts that frame.
            EXPECT_NEAR(ads.shownAt + 1.0f / 60 - nextAt, 0.1f, 0.02f)
                << "0.1 s after the step, not before it";
        } else {
            EXPECT_EQ(FinishServices::Instance().neutralInterstitial().interstitials, 0);
            EXPECT_FALSE(panel->intAdPlanned());
        }
        UntilStageButtons(panel);
        // The service holds the address of ads, a local of this pass, so it must be taken out
        // before the scope ends; the neutral one then goes back in for whatever follows.
        FinishServices::Instance().SetInterstitial(nullptr);
        FinishServices::Instance().InstallNeutral();
        UIManager::Instance().RemovePanel(CompAllLevelContinueUIPanel::kPanelName, {}, false);
        frames_.Step();
    }
}

TEST_F(StageContinueFixture, TheButtonsArriveWithTheShineTheCoinBarStaysHiddenAndTheBackKeyWaitsForThem) {
    gdm().FragmentData->HaveShowRankIconUnlockAnim = false;
    CompAllLevelContinueUIPanel* panel = OpenStage(0);
    ASSERT_NE(panel, nullptr);
    const ActivityContinueViews& p = panel->pathViews();
    ASSERT_TRUE(StepFromEntrance([&] { return panel->showAnimStarted(); }));
    EXPECT_TRUE(Shown(p.homeParent.get()));
    EXPECT_LT(p.nextLevelBtn->transform()->localPosition().y, -1.0f) << "lowered while the entrance runs";
    EXPECT_FLOAT_EQ(p.nextCanvasGroup->alpha(), 0.0f);
    ASSERT_TRUE(StepFromEntrance([&] { return panel->nextStepOver(); }));
    EXPECT_FLOAT_EQ(panel->views().coinBarCanvasGroup->alpha(), 0.0f) << "no coin bar on a stage screen";
    // Pressed after the next step but before the buttons have risen. The 0.3 s that follow would
    // be enough for a wrongly accepted press to show the home panel.
    panel->OnKeyBack(1000);
    Seconds(0.3f);
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow("HelpGameUIPanel"))
        << "busy: the back key does nothing";

    int changes = 0;
    auto heard = EventManager::Handler::From([&](const EventObject&) { ++changes; });
    // Listens only while the buttons arrive, so the expected count of 1 covers that moment alone.
    // It is unregistered again because the handler writes to a local variable.
    EventManager::Instance().RegisterEvent(EventName::CheckShowLevelBtnChangeAnim, heard);
    UntilStageButtons(panel);
    EventManager::Instance().UnRegisterEvent(EventName::CheckShowLevelBtnChangeAnim, heard);
    EXPECT_EQ(changes, 1);
    EXPECT_NEAR(p.nextLevelBtn->transform()->localPosition().y, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(p.nextCanvasGroup->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(p.homeCanvasGroup->alpha(), 1.0f);
    EXPECT_TRUE(analytics.Heard("CompAllLevelContinueUIPanel_DoNext end_mainnext"));
    EXPECT_FALSE(analytics.Heard("show_home"));
    EXPECT_EQ(panel->stageShines(), 1) << "the shine plays as the buttons arrive";
    // 5.1 s after the first shine takes in the repeat at 5 s but not the one at 10 s, so the total
    // must be exactly 2.
    Seconds(5.1f);
    EXPECT_EQ(panel->stageShines(), 2) << "and again every 5 s";

    // The Ref turns null when the panel is destroyed, which the raw pointer cannot show. From here
    // on neither panel nor p may be read once ref is empty.
    engine::Ref<CompAllLevelContinueUIPanel> ref(panel);
    panel->OnKeyBack(1000);
    ASSERT_TRUE(StepUntil([&] { return !ref; })) << "home replaces the screen";
    EXPECT_TRUE(UIManager::Instance().CheckPanelIsShow("HelpGameUIPanel"));
    // Leaving by the back key does not ask for the board; the next test shows that finishing the
    // stage does.
    EXPECT_FALSE(gdm().KeepGameData.JumpToCompAllLevel);
}

TEST_F(StageContinueFixture, TheNextLevelButtonEntersTheFirstOpenLevelOrOnTheStagesLastGoesHomeToTheBoard) {
    gdm().FragmentData->HaveShowRankIconUnlockAnim = false;
    struct Case {
        const char* name;
        // Position 4 is never listed, because OpenStage(4) records that win itself.
        std::vector<int> wonBefore;  // positions won before the level just won (position 4)
        int entered;                 // the position entered, -1 for home, -2 for no way in (offline)
        bool online = true;
    };
    // In the first case only 4 is won, and the button goes to 0 and not to 5: the search starts at
    // the beginning of the stage. In the second, 3 is the one level left. In the third all nine
    // are won. The fourth equals the first except for the network, so only that can block the
    // entry.
    const Case cases[] = {
        {"first of the stage open", {}, 0},
        {"a gap before the won level", {0, 1, 2, 5, 6, 7, 8}, 3},
        {"the stage's last open level", {0, 1, 2, 3, 5, 6, 7, 8}, -1},
        {"offline without the next picture", {}, -2, false},
    };
    // Each case starts 20 rows further on, more than the 18 rows of a list, so the ids never
    // overlap (9000 to 9017, then 9020 to 9037) and wins recorded by one case do not count in the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh run for each case, on levels of its own.
        ASSERT_TRUE(StartStageRun(20 * int(&c - cases)));
        gdm().KeepGameData.JumpToCompAllLevel = false;
        device_.f.reach = c.online ? platform::NetworkReachability::ReachableViaLocalAreaNetwork
                                   : platform::NetworkReachability::NotReachable;
        for (int w : c.wonBefore) WinStageLevel(w);

        CompAllLevelContinueUIPanel* panel = OpenStage(4);
        ASSERT_NE(panel, nullptr);
        // No frame has been stepped since OpenStage, so the time still counts from the panel's
        // entrance.
        clock_ = 0;
        UntilStageButtons(panel);
        const ActivityContinueViews& p = panel->pathViews();
        // The click may lead to the panel's destruction, so the checks on p below run only where
        // ref still holds.
        engine::Ref<CompAllLevelContinueUIPanel> ref(panel);
        p.nextLevelBtn->onClick().Invoke();
        if (c.entered == -2) {
            Seconds(0.5f);
            ASSERT_TRUE(ref) << "the screen stays";
            EXPECT_EQ(UIManager::Instance().FindPanel(kLoadingPanel), nullptr);
            EXPECT_TRUE(p.nextLevelBtn->interactable()) << "the buttons take taps again";
            EXPECT_TRUE(p.homeBtn->interactable());
        } else if (ref) {
            // Both buttons are locked as soon as one is taken, so a second tap cannot start
            // another way out.
            EXPECT_FALSE(p.nextLevelBtn->interactable());
            EXPECT_FALSE(p.homeBtn->interactable());
        }
        if (c.entered >= 0) {
            ASSERT_TRUE(StepUntil([] { return UIManager::Instance().FindPanel(kLoadingPanel) != nullptr; }));
            auto* loading =
                dynamic_cast<StageLoadingStandIn*>(UIManager::Instance().FindPanel(kLoadingPanel));
            ASSERT_NE(loading, nullptr);
            EXPECT_EQ(loading->levelId, Stage()[size_t(c.entered)]);
            EXPECT_FALSE(gdm().KeepGameData.JumpToCompAllLevel);
        } else if (c.entered == -1) {
            ASSERT_TRUE(StepUntil([&] { return !ref; })) << "home replaces the screen";
            EXPECT_TRUE(UIManager::Instance().CheckPanelIsShow("HelpGameUIPanel"));
            EXPECT_TRUE(gdm().KeepGameData.JumpToCompAllLevel) << "the home panel reopens the board";
            EXPECT_EQ(UIManager::Instance().FindPanel(kLoadingPanel), nullptr);
        }
        UIManager::Instance().ResetForTests();
        frames_.Step();
    }
}

// With the run cleared there is no open level to enter and the stage does not count as over
// either, so neither of the usual branches fits. The button must then still close the screen and
// go home, without asking for the board.
TEST_F(StageContinueFixture, WithoutAStageTheNextLevelButtonStillLeadsHome) {
    gdm().FragmentData->HaveShowRankIconUnlockAnim = false;
    CompAllLevelContinueUIPanel* panel = OpenStage(2);
    ASSERT_NE(panel, nullptr);
    UntilStageButtons(panel);
    stages().ClearData();  // the run is gone while the screen shows
    ASSERT_FALSE(stages().CheckCurStageAllOver());
    engine::Ref<CompAllLevelContinueUIPanel> ref(panel);
    panel->OnNextLevelClick();
    ASSERT_TRUE(StepUntil([&] { return !ref; })) << "no dead screen";
    EXPECT_TRUE(UIManager::Instance().CheckPanelIsShow("HelpGameUIPanel"));
    EXPECT_FALSE(gdm().KeepGameData.JumpToCompAllLevel);
}

TEST_F(StageContinueFixture, TheEventItemIconsShowForTheRunningEventsOnly) {
    struct Case {
        const char* name;
        LoopActvityId loop;
        bool wabao, merge, christmas;
        int theme;
        bool showWand, showMerge, showDice;
        float wandScale;
    };
    // An icon needs its event both open and running as the loop: the second case has the dig event
    // open while the loop is Merge, and since the merge event is closed, nothing shows. The dice
    // follow their own flag, beside any loop. Themes 10001 and 10002 shrink the wand to 0.27,
    // while 10004 keeps it at 1.
    const Case cases[] = {
        {"no event", LoopActvityId::None, false, false, false, 0, false, false, false, 1},
        {"dig event open but not the running loop", LoopActvityId::Merge, true, false, false, 0, false, false,
         false, 1},
        {"dig event, spring theme", LoopActvityId::Wabao, true, false, false, 10002, true, false, false,
         0.27f},
        {"dig event, theme 10004", LoopActvityId::Wabao, true, false, false, 10004, true, false, false, 1},
        {"merge event", LoopActvityId::Merge, false, true, false, 0, false, true, false, 1},
        {"board game beside the dig event", LoopActvityId::Wabao, true, false, true, 10001, true, false, true,
         0.27f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The event doubles and the theme are set before the panel opens, because its icons are
        // checked after a single frame.
        events_.loopId = c.loop;
        events_.waBaoOpen = c.wabao;
        events_.newMergeOpen = c.merge;
        events_.christmasOpen = c.christmas;
        looks_.theme = c.theme;
        CompAllLevelContinueUIPanel* panel = OpenStage(1);
        ASSERT_NE(panel, nullptr);
        frames_.Step();  // the start step
        const CompAllLevelContinueViews& s = panel->stageViews();
        // The root shows exactly when at least one icon does, so no empty frame is left on the
        // screen.
        EXPECT_EQ(Shown(s.rewardRoot.get()), c.showWand || c.showMerge || c.showDice);
        EXPECT_EQ(Shown(s.wabaoRewardImage.get()), c.showWand);
        EXPECT_EQ(Shown(s.newMergeRewardImage.get()), c.showMerge);
        EXPECT_EQ(Shown(s.christmasRewardImage.get()), c.showDice);
        if (c.showWand) {
            EXPECT_EQ(s.wabaoRewardImage->sprite(), LoadedSprite(StageLooks::kWand));
            EXPECT_NEAR(s.wabaoRewardImage->transform()->localScale().x, c.wandScale, 1e-4f);
        }
        if (c.showMerge) {
            EXPECT_EQ(s.newMergeRewardImage->sprite(), LoadedSprite(StageLooks::kBox));
        }
        UIManager::Instance().RemovePanel(CompAllLevelContinueUIPanel::kPanelName, {}, false);
        frames_.Step();
    }
}

TEST_F(StageContinueFixture, DestroyingThePanelKeepsTheStageLevelsFiles) {
    const int id = Stage()[0];
    const std::vector<uint8_t> bytes{1, 2, 3};
    // The stored image, the activity config and the level data of the level just won. Three
    // arbitrary bytes are enough, since only the files' existence is checked.
    const std::string files[] = {FileConfig::GetLevelImagePersistentPath(id, false),
                                 FileConfig::GetActivityLevelConfigPersistentPath(id),
                                 FileConfig::GetLevelDataFilePersistentPath(id, true)};
    for (const std::string& f : files) WriteFile(f, bytes);
    CompAllLevelContinueUIPanel* panel = OpenStage(0);
    ASSERT_NE(panel, nullptr);
    // Destroys the panel within the call, so whatever its destroy step does to the files has
    // happened by the next line without stepping a frame.
    engine::DestroyImmediate(panel->gameObject());
    for (const std::string& f : files) EXPECT_TRUE(std::filesystem::exists(f)) << f;
}

}  // namespace
}  // namespace tessavel::testing
