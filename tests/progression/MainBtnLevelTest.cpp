// The home level button on the composed game, in a canvas of its own: the level it shows when it
// starts, the look changes on a stepped clock, the piece and event badges, the stage look and the
// gates of its tap; and a picture of its four looks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "gameui/FunctionUnlcokManager.h"
#include "level/finish/FinishServices.h"
#include "level/launch/LaunchFixture.h"
#include "gamedata/game/GameDataManager.h"
#include "progression/ActivityLoadingUIPanel.h"
#include "progression/ActivityManager.h"
#include "progression/CompAllLevelGamePlayManager.h"
#include "progression/HomeLevelButtonRules.h"
#include "progression/MainBtn_Level.h"

namespace tessavel::testing {
namespace {

namespace rules = home_level_button;

// ---- The rules on their own ---------------------------------------------------------------------------

TEST(HomeLevelButtonRules, TheStartRuleAgainstTheLastShownLevel) {
    // Rows 0..9 with difficulties 0, 1, 2, 0, 1, ...; no row from 10 on.
    auto difficultyAt = [](int index) -> std::optional<int> {
        // An index without a row answers nullopt, which the rule must tell apart from difficulty
        // 0.
        if (index < 0 || index > 9) return std::nullopt;
        return index % 3;
    };
    struct Case {
        const char* name;
        int canPlay, lastShown;
        // The level to show at the start, and whether a look change still has to wait.
        rules::StartShow expected;
    };
    // Going from 3 to 4 changes the difficulty from 0 to 1, so the button stays on 3 and waits.
    // Going from 3 to 6 keeps difficulty 0, so 6 shows at once. Index 40 has no row to compare
    // with, so 4 shows without a change.
    const Case cases[] = {
        {"same index", 4, 4, {4, false}},
        {"first start ever", 0, 0, {0, false}},
        {"finished path shows the last row", -1, 7, {9, false}},
        {"difficulty change waits on the last shown level", 4, 3, {3, true}},
        {"same difficulty shows the new level", 6, 3, {6, false}},
        {"a missing row at the last shown index counts as the same difficulty", 4, 40, {4, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 9 is the last row's index, which the rule falls back on when no level can be played
        // (-1).
        EXPECT_EQ(rules::StartRule(c.canPlay, c.lastShown, 9, difficultyAt), c.expected);
    }
}

TEST(HomeLevelButtonRules, StageProgressAndTheStageBadgeItems) {
    const rules::StageProgress four = rules::StageProgressOf(4);
    EXPECT_EQ(four.text, "4/9");
    // The full bar is 380 wide for 9 levels: 380 * 4 / 9 = 168.89.
    EXPECT_NEAR(four.width, 168.9f, 0.05f);
    EXPECT_FLOAT_EQ(rules::StageProgressOf(9).width, 380.0f);
    EXPECT_FLOAT_EQ(rules::StageProgressOf(0).width, 0.0f);

    level_button::EventState s;
    s.digOpen = s.mergeOpen = s.christmasOpen = true;
    s.loopId = LoopActvityId::Wabao;
    // No unlock level applies on the stage badge.
    s.digUnlockLevel = s.mergeUnlockLevel = s.christmasUnlockLevel = 500;
    // All three events are open, but only one loop event runs at a time, so dig shows and merge
    // does not; the board game does not depend on the loop event.
    rules::StageItems items = rules::StageItemsOf(s);
    EXPECT_TRUE(items.dig);
    EXPECT_FALSE(items.merge) << "only the repeating event's item";
    EXPECT_TRUE(items.christmas);
    // Changing loopId alone swaps dig for merge; both events' open flags stay true.
    s.loopId = LoopActvityId::Merge;
    s.christmasOpen = false;
    items = rules::StageItemsOf(s);
    EXPECT_FALSE(items.dig);
    EXPECT_TRUE(items.merge);
    EXPECT_FALSE(items.christmas);
    EXPECT_FLOAT_EQ(level_button::WandScale(10002, rules::kStageWandScales), 0.27f);
    // The stage badge enlarges the 10003 wand to 0.4, where the path button uses 0.3; the other
    // theme here keeps 0.27.
    EXPECT_FLOAT_EQ(level_button::WandScale(10003, rules::kStageWandScales), 0.4f);
}

// ---- The button ----------------------------------------------------------------------------------------

class ThemedLooks final : public ILoopMergeLooks, public IDigLooks {
public:
    int LoopEventThemeId() const override { return theme; }
    // Both sprite keys name the same picture, so these tests can tell items apart by node and
    // scale but not by image.
    std::string WaBaoMagicSpriteKey() const override { return "Sprites/Common/Star"; }
    std::string MergeItemSpriteKey() const override { return "Sprites/Common/Star"; }
    // Read at each call, so a test can change the theme while the button exists.
    int theme = 0;
};

class MainBtnLevelTest : public LaunchTest {
protected:
    void SetUp() override {
        LaunchTest::SetUp();
        PopQueueManager::Instance().ResetForTests();
        // One object stands in for both services. TearDown takes it out of both, because it dies
        // with the fixture.
        FinishServices::Instance().SetLoopMergeLooks(&themes_);
        FinishServices::Instance().SetDigLooks(&themes_);
        // The tests search the real path for rows by difficulty, so a missing or tiny table must
        // stop them here.
        ASSERT_GT(path().GetTotalLevelCount(), 20) << "the shipped path is loaded";
    }
    void TearDown() override {
        // The button goes while its services are still in place. Some tests never set button_,
        // hence the check.
        if (button_) engine::DestroyImmediate(button_->gameObject());
        FinishServices::Instance().SetLoopMergeLooks(nullptr);
        FinishServices::Instance().SetDigLooks(nullptr);
        PopQueueManager::Instance().ResetForTests();
        LaunchTest::TearDown();
    }

    static ActivityManager& path() { return ActivityManager::Instance(); }
    static FragmentData& flags() { return *GameDataManager::Instance().FragmentData; }
    // The row is dereferenced unchecked, so the index must lie within the path.
    static int DifficultyAt(int index) { return path().GetLevelInfo(index)->LevelDifficulty; }
    static std::string LevelText(int index) {
        // Indexes start at 0 and shown levels at 1, so index 0 reads "Level 1".
        return GameTools::GetFormatStr(level_button::kLevelFormatKey, index + 1);
    }
    static bool Active(const engine::Transform* t) { return t && t->gameObject()->activeSelf(); }

    // The first index at or after `from` whose row has difficulty `d` and whose next row has `next`.
    static int FindPair(int d, int next, int from = 0) {
        // Stops one row early because the next row is read as well. With no match it returns -1,
        // which callers must rule out before using it as an index.
        for (int i = from; i + 1 < path().GetTotalLevelCount(); ++i)
            if (DifficultyAt(i) == d && DifficultyAt(i + 1) == next) return i;
        return -1;
    }

    // The path at `canPlay` with `lastShown` as the last shown level, and the button started.
    MainBtn_Level* StartAt(int canPlay, int lastShown) {
        // Both values are set before the button is built, because its start compares them to
        // choose the level it shows.
        path().SetCurIndex(canPlay);
        flags().LastShowLevelIndex = lastShown;
        button_ = BuildMainBtnLevel(canvas_->transform());
        // One frame lets the button's start run; before it the shown look means nothing.
        frames_->Step();
        return button_.get();
    }
    const LevelButtonViews& v() const { return button_->looks()->views(); }
    // Gives the difficulty whose look is showing, or -1 when all three are hidden, which is the
    // expected answer in stage mode.
    int ShownLook() const {
        for (int d : {0, 1, 2})
            if (button_->looks()->LookShown(d)) return d;
        return -1;
    }

    ThemedLooks themes_;
    // Set only by StartAt; a test that builds buttons itself leaves it null.
    engine::Ref<MainBtn_Level> button_;
};

TEST_F(MainBtnLevelTest, TheFirstStartShowsLevelOneAndIsTappableASecondLater) {
    MainBtn_Level* button = StartAt(0, 0);
    EXPECT_EQ(ShownLook(), DifficultyAt(0));
    EXPECT_EQ(
        button->looks()->GetShowNode(DifficultyAt(0))->GetComponentInChildren<LocalizationText>()->GetText(),
        LevelText(0));
    EXPECT_EQ(LevelText(0), "Level 1");
    EXPECT_FALSE(button->waitShowChangeAnim());
    EXPECT_FALSE(Active(v().compAllLevelGamePlayState.get())) << "the path hides the stage look";
    // Taps are off from the start and come on after a second: still off at 0.9 s, on at 1.1 s.
    EXPECT_FALSE(button->touchEnabled());
    StepSeconds(0.9f);
    EXPECT_FALSE(button->touchEnabled());
    StepSeconds(0.2f);
    EXPECT_TRUE(button->touchEnabled());
}

TEST_F(MainBtnLevelTest, ANewDifficultyWaitsForTheHomeScreenThenSwapsOnTheTimeline) {
    const int won = FindPair(0, 1);
    ASSERT_NE(won, -1) << "a Normal row followed by a Hard one";
    // The path has moved on to the Hard level while the Normal one was shown last, so the start
    // keeps the old look and text and only notes that a change is due.
    MainBtn_Level* button = StartAt(won + 1, won);
    EXPECT_TRUE(button->waitShowChangeAnim());
    EXPECT_EQ(ShownLook(), 0) << "still the won level's normal look";
    EXPECT_EQ(v().normalLevelText->GetText(), LevelText(won));
    EXPECT_FALSE(Active(v().rewardRoot.get())) << "a Normal level shows no piece badge";

    // The home screen's signal starts the waiting change. The steps after it bring its clock to
    // 0.30, 0.33, 0.43, 2.38 and 2.43 s.
    EventManager::Instance().FireNameEvent(EventName::CheckShowLevelBtnChangeAnim);
    EXPECT_TRUE(Active(v().changeAnimRoot.get()));
    StepSeconds(0.30f);
    EXPECT_EQ(ShownLook(), 0) << "not before 0.3167 s";
    StepSeconds(0.03f);
    EXPECT_EQ(ShownLook(), 1);
    EXPECT_EQ(v().middleLevelText->GetText(), LevelText(won + 1));
    EXPECT_TRUE(Active(v().hardReward.get()));
    // The expected number comes from the row itself, so the test holds when the path's rewards
    // change.
    EXPECT_EQ(v().hardRewardText->GetText(), "+" + std::to_string(path().GetLevelInfo(won + 1)->PieceAward));
    // The last shown level is recorded at the swap and not at the start, so until then the record
    // still names the old level.
    EXPECT_EQ(flags().LastShowLevelIndex, won + 1);
    EXPECT_TRUE(Active(v().changeAnimParticle.get()));
    // The idle animations wait for the put-back; at the swap the look still sits in its holder.
    EXPECT_FALSE(button->IsInvoking("PlayBubbleAnim"));
    StepSeconds(0.1f);
    EXPECT_FALSE(Active(v().changeAnimRoot.get())) << "put back at 0.4167 s";
    EXPECT_TRUE(button->IsInvoking("PlaySaoguangAnim"));
    EXPECT_TRUE(button->IsInvoking("PlayBubbleAnim"));
    StepSeconds(1.95f);
    EXPECT_TRUE(Active(v().changeAnimParticle.get()));
    StepSeconds(0.05f);
    EXPECT_FALSE(Active(v().changeAnimParticle.get())) << "hidden at about 2.42 s";
    // The waiting flag has to be down once the change is over, or the same change could be asked
    // for again.
    EXPECT_FALSE(button->waitShowChangeAnim());
}

TEST_F(MainBtnLevelTest, TheSameDifficultyShowsTheNewLevelAtOnceAndTheCheckOnlyRestartsTheIdle) {
    const int won = FindPair(0, 0);
    ASSERT_NE(won, -1);
    MainBtn_Level* button = StartAt(won + 1, won);
    EXPECT_FALSE(button->waitShowChangeAnim());
    EXPECT_EQ(v().normalLevelText->GetText(), LevelText(won + 1));
    // Without a change to wait for, the start itself records the new level.
    EXPECT_EQ(flags().LastShowLevelIndex, won + 1);
    // The start alone leaves the path button's idle animation off; the home screen's signal starts
    // it.
    EXPECT_FALSE(button->IsInvoking("PlaySaoguangAnim"));
    EventManager::Instance().FireNameEvent(EventName::CheckShowLevelBtnChangeAnim);
    // With the same difficulty there is nothing to swap, so the signal only starts the two idle
    // animations.
    EXPECT_FALSE(button->looks()->changing());
    EXPECT_TRUE(button->IsInvoking("PlaySaoguangAnim"));
    EXPECT_TRUE(button->IsInvoking("PlayBubbleAnim"));
}

TEST_F(MainBtnLevelTest, AFinishedPathShowsTheLastRowAndNoLevelIsNeverTappable) {
    const int last = path().GetLastLevelIndex();
    // The index is one past the last row, so no level can be played; the start falls back on the
    // last row and records that.
    MainBtn_Level* button = StartAt(path().GetTotalLevelCount(), 3);
    EXPECT_EQ(flags().LastShowLevelIndex, last) << "the last row shown";
    button->ShowLevel(-1);
    EXPECT_EQ(ShownLook(), 0);
    EXPECT_EQ(v().normalLevelText->GetText(), LocalizationManager::Instance().GetLocalizationString(3000008));
    // Two empty strings would also satisfy the line above, so the text is checked for content.
    EXPECT_FALSE(v().normalLevelText->GetText().empty());
    EXPECT_FALSE(Active(v().rewardRoot.get()));
    EXPECT_FALSE(Active(v().activityTransform.get()));
    // An ordinary start is tappable after one second, so at 1.5 s the button is being held back
    // and not merely late.
    StepSeconds(1.5f);
    EXPECT_FALSE(button->touchEnabled());
}

TEST_F(MainBtnLevelTest, TheEventBadgeOfAHardLevelAtTheDigUnlockLevelByTheme) {
    const int unlock = FunctionUnlcokManager::Instance().GetUnlockLevel(FunctionType::WaBao);
    int hard = -1;
    // Index unlock - 1 is the unlock level itself. The max keeps the search from starting at -1
    // when the unlock level is 0.
    for (int i = std::max(unlock - 1, 0); i < path().GetTotalLevelCount() && hard < 0; ++i)
        if (DifficultyAt(i) == 1) hard = i;
    ASSERT_NE(hard, -1);
    events_.waBaoOpen = true;
    events_.loopId = LoopActvityId::Wabao;
    struct Case {
        int theme;
        float scale;
    };
    for (const Case& c : {Case{10001, 0.27f}, Case{10002, 0.27f}, Case{10003, 0.3f}}) {
        SCOPED_TRACE(c.theme);
        themes_.theme = c.theme;
        // The button is built once, after the first theme is set; later rounds only refresh the
        // badge, so the refresh must ask for the theme again.
        if (!button_) StartAt(hard, hard);
        button_->UpdateActivityAward(hard);
        EXPECT_TRUE(Active(v().activityTransform.get()));
        EXPECT_TRUE(Active(v().wabaoImageTransform.get()));
        EXPECT_FLOAT_EQ(v().wabaoImage->transform()->localScale().x, c.scale);
        // Hard is difficulty 1, so the count is 1 + 1.
        EXPECT_EQ(v().acivityAwardCountText->GetText(), "+2");
    }
    // One level below the unlock level the wand does not count.
    if (unlock >= 2) {
        // Index unlock - 2 is the level just below the unlock level: for an unlock level of 20,
        // index 18 is level 19. The guard keeps the index from going negative.
        button_->UpdateActivityAward(unlock - 2);
        // Active reads each node's own flag, so the wand counts as shown only when both it and the
        // badge around it are on.
        EXPECT_FALSE(Active(v().wabaoImageTransform.get()) && Active(v().activityTransform.get()));
    }
}

class StageButtonTest : public MainBtnLevelTest {
protected:
    void SetUp() override {
        // The path fixture has to be complete first; stage mode is then switched on over it for
        // each test.
        MainBtnLevelTest::SetUp();
        CompAllLevelGamePlayManager& stages = CompAllLevelGamePlayManager::Instance();
        // Stays empty until the callback answers, so waiting on has_value() ends with either
        // answer.
        std::optional<bool> ready;
        stages.LoadConfigAndCheckRes([&](bool ok) { ready = ok; });
        ASSERT_TRUE(StepUntil([&] { return ready.has_value(); }));
        stages.SetInGamePlay(true);
        stages.SetCurrStage(1);
        stages.CheckLevels();
    }
    // Wins `count` levels of the current stage.
    void WinStageLevels(int count) {
        CompAllLevelGamePlayManager& stages = CompAllLevelGamePlayManager::Instance();
        for (int i = 0; i < count; ++i) {
            // Asked again in each round: the level just completed is recorded, and the next call
            // moves on to the following one.
            auto entry = stages.GetNextLevelEntry();
            ASSERT_TRUE(entry);
            GameDataManager::Instance().AddTargetLevelComplete(
                entry->levelId, LevelType::Discover, LevelDifficultyType::Six, false, 10, GameMode::Normal);
        }
    }
};

TEST_F(StageButtonTest, TheStageLookShowsTheStageAndItsProgress) {
    // Four wins of nine give the "4/9" and the 168.9 wide bar checked below.
    ASSERT_NO_FATAL_FAILURE(WinStageLevels(4));
    ASSERT_EQ(CompAllLevelGamePlayManager::Instance().GetCompleteLevelCount(), 4);
    // The path is finished and its last row was shown last, so nothing on the path is left to
    // compete with the stage look.
    MainBtn_Level* button = StartAt(path().GetTotalLevelCount(), path().GetLastLevelIndex());
    EXPECT_EQ(ShownLook(), -1) << "the difficulty looks hidden";
    EXPECT_TRUE(Active(v().compAllLevelGamePlayState.get())) << "the stage look as the scene has it";
    EXPECT_EQ(v().compAllLevelGamePlayText->GetText(), GameTools::GetFormatStr(2000041, 1));
    // The line above compares two results of the same format call and would pass even if the text
    // left the number out; this one looks for the digit.
    EXPECT_NE(v().compAllLevelGamePlayText->GetText().find('1'), std::string::npos);
    EXPECT_EQ(v().compAllLevelGamePlayProgressText->GetText(), "4/9");
    EXPECT_NEAR(v().compAllLevelGamePlayProgress->sizeDelta().x, 168.9f, 0.05f);
    // In stage mode the start sets off the idle animation itself; on the path that waits for the
    // home screen's signal.
    EXPECT_TRUE(button->IsInvoking("PlaySaoguangAnim"));
    EXPECT_TRUE(Active(v().rewardRoot.get()));
    EXPECT_TRUE(Active(v().compAllLevelGamePlayRewardGameObject.get()));
    EXPECT_FALSE(Active(v().hardReward.get()));

    // The next stage.
    CompAllLevelGamePlayManager::Instance().SetCurrStage(2);
    // Setting the stage does not touch the button; the event does, and the new text is there
    // without a frame in between.
    EventManager::Instance().FireNameEvent(EventName::RefreshCompStage);
    EXPECT_EQ(v().compAllLevelGamePlayText->GetText(), GameTools::GetFormatStr(2000041, 2));
}

TEST_F(StageButtonTest, TheStageBadgeShowsTheRunningEventsItems) {
    events_.waBaoOpen = true;
    events_.christmasOpen = true;
    events_.loopId = LoopActvityId::Wabao;
    struct Case {
        int theme;
        float scale;
        bool upright;
    };
    StartAt(path().GetTotalLevelCount(), path().GetLastLevelIndex());
    for (const Case& c : {Case{10001, 0.27f, false}, Case{10003, 0.4f, true}}) {
        SCOPED_TRACE(c.theme);
        themes_.theme = c.theme;
        // The image is tilted by hand before each round, so the check can tell a theme that
        // straightens it (10003) from one that leaves the angle alone (10001).
        v().wabaoRewardImage->transform()->SetLocalEulerAngles({0, 0, 20});
        // There is no path level in stage mode, so the index is -1 and the items come from the
        // stage rule.
        button_->UpdateActivityAward(-1);
        EXPECT_TRUE(Active(v().wabaoRewardImage->transform()));
        EXPECT_FALSE(Active(v().newMergeRewardImage->transform()));
        EXPECT_TRUE(Active(v().christmasRewardImage->transform()));
        EXPECT_FLOAT_EQ(v().wabaoRewardImage->transform()->localScale().x, c.scale);
        EXPECT_EQ(std::abs(v().wabaoRewardImage->transform()->localEulerAngles().z) < 0.01f, c.upright);
        EXPECT_FALSE(Active(v().activityTransform.get())) << "no path event badge in stage mode";
    }
}

TEST_F(StageButtonTest, PathToStageAndBackOnTheOneTimeline) {
    // SetUp switched stage mode on; the test needs the button to start on the path.
    CompAllLevelGamePlayManager::Instance().SetInGamePlay(false);
    const int last = path().GetLastLevelIndex();
    MainBtn_Level* button = StartAt(path().GetTotalLevelCount(), last);
    ASSERT_EQ(ShownLook(), DifficultyAt(last));
    CompAllLevelGamePlayManager::Instance().SetInGamePlay(true);
    // Asks for the bubble before the change starts. The request is kept until the put-back, which
    // restarts the bubble and clears it.
    EventManager::Instance().FireNameEvent(EventName::ShowMainLevelBubbleAnim);
    EventManager::Instance().FireNameEvent(EventName::NormalToStateLevelBtnChangeAnim);
    // Clock of the change: 0.30 s here, then 0.33 s past the swap and 0.43 s past the put-back.
    StepSeconds(0.30f);
    EXPECT_FALSE(Active(v().compAllLevelGamePlayState.get()));
    StepSeconds(0.03f);
    EXPECT_TRUE(Active(v().compAllLevelGamePlayState.get()));
    EXPECT_EQ(ShownLook(), -1);
    EXPECT_FALSE(button->IsInvoking("PlaySaoguangAnim")) << "cancelled at the swap";
    StepSeconds(0.1f);
    // The stage look travels through the holders like the difficulty looks and must end up under
    // looksRoot again.
    EXPECT_EQ(v().compAllLevelGamePlayState->parent(), v().looksRoot.get());
    EXPECT_FALSE(button->forceShowBubbleAnim());
    EXPECT_TRUE(button->IsInvoking("PlayBubbleAnim")) << "restarted because the bubble was asked for";
    // Brings the clock to 2.43 s, past the particle's end at 2.4167 s, so the change back starts
    // on an idle timeline.
    StepSeconds(2.0f);

    // Back to new path levels: the can-play level's look.
    CompAllLevelGamePlayManager::Instance().SetInGamePlay(false);
    // Makes the last row playable again, so the change back has a level to show.
    path().SetCurIndex(last);
    EventManager::Instance().FireNameEvent(EventName::StateToNormalLevelBtnChangeAnim);
    // 0.34 s is past the swap; the 0.1 s step below then passes the put-back.
    StepSeconds(0.34f);
    EXPECT_FALSE(Active(v().compAllLevelGamePlayState.get()));
    EXPECT_EQ(ShownLook(), DifficultyAt(last));
    EXPECT_EQ(flags().LastShowLevelIndex, last);
    StepSeconds(0.1f);
    EXPECT_TRUE(button->IsInvoking("PlaySaoguangAnim"));
}

TEST_F(MainBtnLevelTest, AQueuedPopUpHoldsThePathTapUntilTheGuideLetsItPass) {
    MainBtn_Level* button = StartAt(0, 0);
    PopQueueManager::Instance().AddPopType(PopType::HelpEntranceGuide);
    button->OnClick();
    // Time for a tap to take effect; without it the missing panel could just mean that it was not
    // open yet.
    StepSeconds(0.1f);
    EXPECT_EQ(UIManager::Instance().FindPanel(ActivityLoadingUIPanel::kPanelName), nullptr)
        << "the tap is ignored";
    // The pop-up stays queued; only this flag lets the next tap through.
    button->SetIgnorePopTypes();
    button->OnClick();
    // The panel does not have to appear on the tap's own frame, so the test steps until it does.
    EXPECT_TRUE(StepUntil([] {
        return UIManager::Instance().FindPanel(ActivityLoadingUIPanel::kPanelName) != nullptr;
    })) << "the path level is entered through CheckCanEnterNextLevel";
    EXPECT_TRUE(button->ignorePopType()) << "only the stage board's opening clears the flag";
}

TEST_F(StageButtonTest, TheStageTapAsksForTheBoardsResourcesAndClearsThePass) {
    MainBtn_Level* button = StartAt(path().GetTotalLevelCount(), path().GetLastLevelIndex());
    PopQueueManager::Instance().AddPopType(PopType::HelpEntranceGuide);
    // The blocker panel is the sign that a tap got through, so its absence shows that the queue
    // held this one.
    button->OnClick();
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(MainBtn_Level::kIgnoreTouchPanel))
        << "held by the queue";
    int stopped = 0;
    // Kept in a variable because the same handler has to be unregistered later. It writes to a
    // local, so it must be gone before the test returns.
    auto stop = EventManager::Handler::From([&](const EventObject&) { ++stopped; });
    EventManager::Instance().RegisterEvent(EventName::StopCompAllLevelGamePlayBubbleAnim, stop);
    button->SetIgnorePopTypes();
    button->OnClick();
    EXPECT_FALSE(button->ignorePopType());
    // Still 0 right after the tap; the count changes with the next frame, so a listener must not
    // expect the event within the click itself.
    EXPECT_EQ(stopped, 0) << "posted, delivered the next frame";
    frames_->Step();
    EXPECT_EQ(stopped, 1);
    EventManager::Instance().UnRegisterEvent(EventName::StopCompAllLevelGamePlayBubbleAnim, stop);
    // The resources answered at once (loaded in SetUp): the board opens and the blocker goes.
    EXPECT_TRUE(
        StepUntil([] { return !UIManager::Instance().CheckPanelIsShow(MainBtn_Level::kIgnoreTouchPanel); }));
}

TEST_F(MainBtnLevelTest, TheFourLooksLookLikeButtons) {
    constexpr int kWidth = 1080, kHeight = 1920;
    auto backend = std::make_unique<engine::OffscreenBackend>(kWidth, kHeight);
    // The UI system takes ownership below, so this plain pointer is kept for reading pixels.
    engine::OffscreenBackend* offscreen = backend.get();
    engine::UISystem::Instance().SetBackend(std::move(backend));
    auto* bg = StretchedRectNode("Bg", static_cast<engine::RectTransform*>(canvas_->transform()));
    bg->gameObject()->AddComponent<engine::Image>()->SetColor({0.49f, 0.78f, 0.66f, 1});

    // Normal, Hard and SuperHard path levels, and the stage look, one above the other.
    const int normal = FindPair(0, 1), middle = normal + 1;
    int hard = -1;
    for (int i = 0; i < path().GetTotalLevelCount() && hard < 0; ++i)
        if (DifficultyAt(i) == 2) hard = i;
    ASSERT_GT(normal, -1);
    ASSERT_GT(hard, -1) << "a SuperHard row";
    std::vector<engine::Ref<MainBtn_Level>> buttons;
    // 400 apart, so the four buttons stand clear of each other in the 1920 high picture.
    const float ys[] = {600, 200, -200, -600};
    auto build = [&](int i) {
        MainBtn_Level* b = BuildMainBtnLevel(bg);
        static_cast<engine::RectTransform*>(b->transform())->SetAnchoredPosition({0, ys[i]});
        // These buttons never go into button_, so TearDown does not destroy them one by one; they
        // hang under the canvas through the background.
        buttons.push_back(b);
    };
    for (int i = 0; i < 3; ++i) build(i);
    // The first three buttons start in path mode. ShowLevel then replaces whatever the start
    // chose, so each shows the difficulty wanted.
    frames_->Step();
    buttons[0]->ShowLevel(normal);
    buttons[1]->ShowLevel(middle);
    buttons[2]->ShowLevel(hard);
    // The stage look as the button starts in stage mode.
    CompAllLevelGamePlayManager::Instance().SetInGamePlay(true);
    // Built only after the switch, because a button picks its look when it starts; the mode is
    // switched off again once that frame has run.
    build(3);
    frames_->Step();
    CompAllLevelGamePlayManager::Instance().SetInGamePlay(false);
    StepSeconds(0.2f);
    // The picture is written only when the variable is set; the pixel checks run either way.
    if (const char* dir = std::getenv("TESSAVEL_SCREENSHOT_DIR"))
        offscreen->SavePng(std::string(dir) + "/home-level-button.png");

    // u and w are fractions of the button's width and height, measured from corner 0 to the
    // opposite corner 2.
    auto pixelAt = [&](MainBtn_Level* b, float u, float w) {
        const auto corners = static_cast<engine::RectTransform*>(b->transform())->GetWorldCorners();
        const float x = corners[0].x + (corners[2].x - corners[0].x) * u;
        const float y = corners[0].y + (corners[2].y - corners[0].y) * w;
        // World y grows upwards while pixel rows count from the top, so the row is flipped: y = 0
        // reads row 1919.
        return offscreen->ReadPixel(int(x), kHeight - 1 - int(y));
    };
    // Each face in its own colour: green, blue, crimson, orange; the background around them.
    const engine::Color32 faces[] = {
        pixelAt(buttons[0].get(), 0.1f, 0.3f), pixelAt(buttons[1].get(), 0.1f, 0.3f),
        pixelAt(buttons[2].get(), 0.1f, 0.3f), pixelAt(buttons[3].get(), 0.1f, 0.3f)};
    // The margin of 60 tests which channel leads and not an exact shade, so shading on the face
    // does not break it.
    EXPECT_GT(faces[0].g, faces[0].r + 60);
    EXPECT_GT(faces[1].b, faces[1].r + 60);
    EXPECT_GT(faces[2].r, faces[2].g + 60);
    EXPECT_GT(faces[3].r, faces[3].b + 60);
    // Red leads on both the SuperHard and the stage face; the extra green is what makes this one
    // orange.
    EXPECT_GT(faces[3].g, faces[3].b + 30) << "orange, not crimson";
    // A point near the picture's corner, clear of the buttons, gives the background to compare
    // with.
    const engine::Color32 paper = offscreen->ReadPixel(20, 20);
    for (const engine::Color32& f : faces) EXPECT_NE(f.g, paper.g);
    // The level number in white on the face's middle row: some light pixels there.
    int light = 0;
    // About forty samples across the middle of the Hard button. Text covers only some of them, so
    // more than two near-white ones are enough.
    for (float u = 0.3f; u < 0.7f; u += 0.01f) {
        const engine::Color32 p = pixelAt(buttons[1].get(), u, 0.5f);
        if (p.r > 220 && p.g > 220 && p.b > 220) ++light;
    }
    EXPECT_GT(light, 2) << "the level text";
    // The stage number in white above the stage's progress bar.
    int stageLight = 0;
    // The progress bar takes the lower part of this face, so the samples are a grid of about
    // thirty columns by five rows over the upper part.
    for (float u = 0.35f; u < 0.65f; u += 0.01f)
        for (float w = 0.6f; w < 0.8f; w += 0.04f) {
            const engine::Color32 p = pixelAt(buttons[3].get(), u, w);
            if (p.r > 220 && p.g > 220 && p.b > 220) ++stageLight;
        }
    EXPECT_GT(stageLight, 2) << "the stage text";
}

}  // namespace
}  // namespace tessavel::testing
