// The next-level button on the loaded path: the look change from a won Normal level to a Hard one,
// the same difficulty, the idle animations switched off, the dig wand's scale, and the tap on the
// leaderboard's unlock level.
#include <gtest/gtest.h>

#include <algorithm>

#include "level/finish/FinishServices.h"
#include "progression/PathContinueFixture.h"
#include "support/LevelEventDoubles.h"

namespace tessavel::testing {
namespace {

// Drives the next-level button by hand: Button() stores the index shown last, wins a level, builds
// the looks under a canvas and attaches the component, and Fire() then sends the event that lets
// the button finish and take taps. Frames are stepped by the tests, so animation times can be
// checked from both sides. SummerLooks is lent to the looks services, which outlive a test and are
// cleared in TearDown.
class SummerLooks final : public ILoopMergeLooks, public IDigLooks {
public:
    int LoopEventThemeId() const override { return 10003; }
    std::string WaBaoMagicSpriteKey() const override { return "Sprites/Common/Star"; }
    std::string MergeItemSpriteKey() const override { return "Sprites/Common/Star"; }
};

class NextLevelBtnTest : public PathContinueFixture {
protected:
    void SetUp() override {
        PathContinueFixture::SetUp();
        canvas_ = engine::GameObject::CreateWith<engine::RectTransform>("NextCanvas");
    }
    void TearDown() override {
        if (canvas_) engine::DestroyImmediate(canvas_.get());
        FinishServices::Instance().SetLoopMergeLooks(nullptr);
        FinishServices::Instance().SetDigLooks(nullptr);
        PathContinueFixture::TearDown();
    }
    // The button after the level at `won` was won, the button having shown `lastShown`.
    ActivityNextLevelBtn* Button(int won, int lastShown, bool bubbles = true) {
        // Has to be in place before the component runs, since the starting look depends on it:
        // with 14 stored and 14 won, the button first shows "Level 15" and then changes to index
        // 15.
        gdm().FragmentData->LastShowLevelIndex = lastShown;
        WonPath(won, 3, 5);
        LevelButtonTemplate tpl;
        tpl.params = ActivityNextLevelBtn::LookParams();
        LevelButtonLooks* looks = BuildLevelButton(canvas_->transform(), tpl);
        auto* button = looks->gameObject()->AddComponent<ActivityNextLevelBtn>();
        // The flag goes in before CheckHideTagAnim, which leaves the tag still when bubbles are
        // off; the frame stepped afterwards lets the new component run before a test looks at it.
        button->SetCanShowBubbleAnim(bubbles);
        button->CheckHideTagAnim();
        frames_.Step();
        return button;
    }
    static void Fire() { EventManager::Instance().FireNameEvent(EventName::CheckShowLevelBtnChangeAnim); }
    // Each look has its own text view, so the caller names the look it expects: 1 reads the middle
    // text, 2 the hard one, other values the normal one.
    static std::string LevelText(const ActivityNextLevelBtn* b, int difficulty) {
        const LevelButtonViews& v = b->looks()->views();
        LocalizationText* t = difficulty == 1   ? v.middleLevelText.get()
                              : difficulty == 2 ? v.hardLevelText.get()
                                                : v.normalLevelText.get();
        return t->GetText();
    }

    engine::Ref<engine::GameObject> canvas_;
};

TEST_F(NextLevelBtnTest,
       AfterANormalLevelWithAHardOneNextTheLooksSwapAtTheirTimeAndTheButtonWaitsForTheChange) {
    ActivityNextLevelBtn* button = Button(14, 14);
    LevelButtonLooks* looks = button->looks();
    EXPECT_TRUE(button->waitShowChangeAnim());
    EXPECT_TRUE(looks->LookShown(0));
    EXPECT_EQ(LevelText(button, 0), "Level 15");
    EXPECT_FALSE(button->tappable());
    Seconds(1.0f);
    EXPECT_FALSE(button->tappable()) << "only the change makes it tappable";

    Fire();
    EXPECT_FALSE(button->waitShowChangeAnim());
    // 0.30 s stays short of the swap, and 0.03 s more makes 0.33 s, just past 0.3167 s. Another
    // 0.47 s gives 0.80 s, still before 0.8367 s, and the last 0.04 s reaches 0.84 s.
    frames_.StepSeconds(0.30f);
    EXPECT_TRUE(looks->LookShown(0)) << "no swap before 0.3167 s";
    frames_.StepSeconds(0.03f);
    EXPECT_TRUE(looks->LookShown(1));
    EXPECT_FALSE(looks->LookShown(0));
    EXPECT_EQ(LevelText(button, 1), "Level 16");
    EXPECT_EQ(looks->views().hardRewardText->GetText(), "+" + std::to_string(PiecesOf(15)));
    EXPECT_EQ(gdm().FragmentData->LastShowLevelIndex, 15);
    frames_.StepSeconds(0.47f);
    EXPECT_FALSE(button->tappable()) << "not before 0.8367 s";
    frames_.StepSeconds(0.04f);
    EXPECT_TRUE(button->tappable());
    EXPECT_FALSE(looks->views().changeAnimParticle->gameObject()->activeSelf());
    EXPECT_TRUE(button->IsInvoking(ActivityNextLevelBtn::kSaoguang));
}

TEST_F(NextLevelBtnTest, TheSameDifficultyShowsTheNextLevelAtOnceAndTheEventMakesItTappable) {
    ActivityNextLevelBtn* button = Button(20, 20);
    EXPECT_FALSE(button->waitShowChangeAnim());
    // Winning index 20 leads to index 21, and labels count from one, hence 22; with no look to
    // swap, the label of the level just won is skipped.
    EXPECT_EQ(LevelText(button, 0), "Level 22");
    EXPECT_FALSE(button->looks()->views().hardReward->gameObject()->activeSelf())
        << "no piece badge on Normal";
    EXPECT_FALSE(button->tappable());
    Fire();
    // No frame runs between the event and this check: without a look change, the event itself must
    // release the button.
    EXPECT_TRUE(button->tappable());
    EXPECT_FALSE(button->looks()->changing());
    EXPECT_TRUE(button->IsInvoking(ActivityNextLevelBtn::kBubble));
}

TEST_F(NextLevelBtnTest, WithoutBubblesTheIdleAnimationsNeverStartAndTheTagStops) {
    ActivityNextLevelBtn* button = Button(14, 14, false);
    EXPECT_FALSE(button->looks()->tagAnimating());
    Fire();
    // Six seconds go far beyond the 0.8367 s change, so an idle animation scheduled late would
    // still be caught.
    Seconds(6.0f);
    EXPECT_FALSE(button->IsInvoking(ActivityNextLevelBtn::kSaoguang));
    EXPECT_FALSE(button->IsInvoking(ActivityNextLevelBtn::kBubble));
    EXPECT_TRUE(button->tappable());
}

TEST_F(NextLevelBtnTest, TheDigWandKeepsScaleZeroPointTwoSevenOnThisButtonForTheSummerTheme) {
    SummerLooks summer;
    FinishServices::Instance().SetLoopMergeLooks(&summer);
    FinishServices::Instance().SetDigLooks(&summer);
    TestLevelEvents events;
    events.waBaoOpen = true;
    events.loopId = LoopActvityId::Wabao;
    events.Install();
    ActivityNextLevelBtn* button = Button(20, 20);
    const LevelButtonViews& v = button->looks()->views();
    // The views are filled by now, so neutral services can replace events, a local of this test,
    // without changing what is checked below.
    LevelFlowServices::Instance().InstallNeutral();
    EXPECT_TRUE(v.activityTransform->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(v.wabaoImage->transform()->localScale().x, 0.27f);
    EXPECT_EQ(v.acivityAwardCountText->GetText(), "+1");
}

TEST_F(NextLevelBtnTest, ATapOnTheLeaderboardsUnlockLevelEntersItAndOpensTheLeaderboardOnce) {
    device_.f.reach = platform::NetworkReachability::ReachableViaLocalAreaNetwork;
    struct Case {
        int won;
        int opens;
    };
    // The leaderboard unlocks with level 17: entered after winning index 15.
    for (Case c : {Case{15, 1}, Case{19, 0}}) {
        SCOPED_TRACE("won " + std::to_string(c.won));
        // These records outlive an iteration: without the resets, the second case would still see
        // the opening, flag and analytics of the first.
        PlayCountServices::Instance().countedLeaderboard() = {};
        gdm().FragmentData->HaveShowRankIconUnlockAnim = false;
        analytics.names.clear();
        // Passing won + 1 marks the next level as already shown, so no look change is pending and
        // the event alone makes the button tappable. Winning 15 leads to index 16, level 17;
        // winning 19 leads to level 21, where nothing opens.
        ActivityNextLevelBtn* button = Button(c.won, c.won + 1);
        Fire();
        ASSERT_TRUE(button->tappable());
        button->looks()->views().clickBtn->Press();
        EXPECT_FALSE(button->tappable()) << "one tap";
        const CountedLeaderboard& board = PlayCountServices::Instance().countedLeaderboard();
        EXPECT_EQ(board.opens, c.opens);
        EXPECT_EQ(board.rebuilds, c.opens) << "the empty standings are rebuilt";
        EXPECT_EQ(int(std::count(analytics.names.begin(), analytics.names.end(), "combo_unlock")), c.opens);
        EXPECT_TRUE(analytics.Heard("show_home"));
        EXPECT_EQ(gdm().FragmentData->HaveShowRankIconUnlockAnim, c.opens == 1);
        engine::DestroyImmediate(button->gameObject());
        frames_.Step();
    }
}

}  // namespace
}  // namespace tessavel::testing
