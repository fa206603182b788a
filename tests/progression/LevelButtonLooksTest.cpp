// The level buttons' shared looks on a stepped clock: the event badge rules, the wand's scale by
// theme, which look shows, and the one look-change timeline with its put-back and particle.
#include <gtest/gtest.h>

#include "base/const/AppConst.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/RectNodes.h"
#include "progression/LevelButtonLooks.h"

namespace tessavel::testing {
namespace {

using level_button::EventBadge;
using level_button::EventState;

// One row of the badge table: the event state, the level's index and its difficulty go in; the
// three item flags and the count text are what must come out.
struct BadgeCase {
    const char* name;
    EventState state;
    int levelIndex;
    int difficulty;
    bool dig, merge, christmas;
    const char* text;
};

// Builds a state with fixed unlock levels, dig 20, merge 22 and board game 25, so the rows only
// choose which events are open and which loop event runs.
EventState Events(bool dig, bool merge, bool christmas, LoopActvityId loop) {
    EventState s;
    s.digOpen = dig, s.mergeOpen = merge, s.christmasOpen = christmas, s.loopId = loop;
    s.digUnlockLevel = 20, s.mergeUnlockLevel = 22, s.christmasUnlockLevel = 25;
    return s;
}

// Indexes count from 0 and unlock levels from 1, so an event counts once levelIndex + 1 reaches
// its unlock level: with dig at 20, index 19 passes and index 18 does not. The count in these rows
// is the difficulty plus one, so Hard (1) gives "+2" and SuperHard (2) gives "+3".
TEST(LevelButtonRules, TheEventBadgeCountsOpenEventsFromTheirUnlockLevelInOrderDigMergeBoardGame) {
    const BadgeCase cases[] = {
        {"nothing open", Events(false, false, false, LoopActvityId::None), 30, 0, false, false, false, ""},
        {"dig at its unlock level - 1, Hard", Events(true, false, false, LoopActvityId::Wabao), 19, 1, true, false,
         false, "+2"},
        {"dig one level early", Events(true, false, false, LoopActvityId::Wabao), 18, 1, false, false, false, ""},
        {"dig open but another loop event", Events(true, false, false, LoopActvityId::Merge), 30, 0, false, false,
         false, ""},
        {"merge SuperHard", Events(false, true, false, LoopActvityId::Merge), 21, 2, false, true, false, "+3"},
        {"board game needs no loop event", Events(false, false, true, LoopActvityId::None), 24, 0, false, false, true,
         "+1"},
        {"board game early", Events(false, false, true, LoopActvityId::None), 23, 0, false, false, false, ""},
        {"dig and board game: dig's count", Events(true, false, true, LoopActvityId::Wabao), 40, 0, true, false, true,
         "+1"},
    };
    for (const BadgeCase& c : cases) {
        // The rows share the same expectations, so the trace is what tells which row failed.
        SCOPED_TRACE(c.name);
        const EventBadge b = level_button::PathLevelEventBadge(c.state, c.levelIndex, c.difficulty);
        EXPECT_EQ(b.dig, c.dig);
        EXPECT_EQ(b.merge, c.merge);
        EXPECT_EQ(b.christmas, c.christmas);
        EXPECT_EQ(b.countText, c.text);
        // any() must agree with the three flags, so a badge with no item can't claim to have one.
        EXPECT_EQ(b.any(), c.dig || c.merge || c.christmas);
    }
}

TEST(LevelButtonRules, TheWandScaleFollowsTheThemeWithEachButtonsNumbers) {
    // The first number serves themes 10001 and 10002, the second theme 10003. The two sets differ
    // only in the second, so 10003 is the theme that tells them apart.
    const level_button::WandScales home{0.27f, 0.3f}, next{0.27f, 0.27f};
    EXPECT_FLOAT_EQ(level_button::WandScale(10001, home), 0.27f);
    EXPECT_FLOAT_EQ(level_button::WandScale(10002, home), 0.27f);
    EXPECT_FLOAT_EQ(level_button::WandScale(10003, home), 0.3f);
    EXPECT_FLOAT_EQ(level_button::WandScale(10003, next), 0.27f);
    // A theme that matches none of the three, such as 0, leaves the wand at full size instead of
    // taking either number.
    EXPECT_FLOAT_EQ(level_button::WandScale(0, next), 1.0f);
}

class LevelButtonLooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas_ = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        LevelButtonTemplate tpl;
        tpl.params.baseScale = 1.0f;
        // The button hangs under the canvas, the one object TearDown destroys. looks_ is a plain
        // pointer and does not keep the button alive.
        looks_ = BuildLevelButton(canvas_->transform(), tpl);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use looks_
        // without checking it.
        ASSERT_NE(looks_, nullptr);
        frames_.Step();
    }
    void TearDown() override { engine::DestroyImmediate(canvas_); }

    const LevelButtonViews& v() const { return looks_->views(); }
    // Null reads as not active, so EXPECT_FALSE alone does not prove that the node exists. Only
    // the object's own flag is read, not its parents'.
    static bool Active(const engine::Transform* t) { return t && t->gameObject()->activeSelf(); }

    engine::testing::FrameStepper frames_;
    engine::GameObject* canvas_ = nullptr;
    LevelButtonLooks* looks_ = nullptr;
};

TEST_F(LevelButtonLooksTest, OneLookShowsAtATimeAndTheNoLevelLookHidesBothBadges) {
    // Ending on 2 leaves the SuperHard look showing, so the later ShowNoLevel has a real switch
    // back to the normal look to make.
    for (int difficulty : {0, 1, 2}) {
        looks_->ShowLook(difficulty, "Level 16");
        EXPECT_EQ(looks_->LookShown(0), difficulty == 0);
        EXPECT_EQ(looks_->LookShown(1), difficulty == 1);
        EXPECT_EQ(looks_->LookShown(2), difficulty == 2);
    }
    EXPECT_EQ(looks_->GetShowNode(7), v().normalState.get()) << "an unknown difficulty takes the normal look";
    // Both badges are turned on first; otherwise the checks that ShowNoLevel hides them would pass
    // without it doing anything.
    looks_->ShowPieceReward(true, 4);
    EXPECT_TRUE(Active(v().hardReward.get()));
    EXPECT_EQ(v().hardRewardText->GetText(), "+4");
    EventBadge badge;
    badge.christmas = true;
    badge.countText = "+1";
    // Only the board game's flag is set, so its image must show and the dig image must stay off.
    looks_->ShowEventBadge(badge, 0);
    EXPECT_TRUE(Active(v().activityTransform.get()));
    EXPECT_TRUE(Active(v().christmasImageTransform.get()));
    EXPECT_FALSE(Active(v().wabaoImageTransform.get()));
    looks_->ShowNoLevel(3000057);
    EXPECT_TRUE(looks_->LookShown(0));
    EXPECT_FALSE(looks_->LookShown(2));
    EXPECT_FALSE(Active(v().hardReward.get()));
    EXPECT_FALSE(Active(v().activityTransform.get()));
}

TEST_F(LevelButtonLooksTest, TheDigWandTakesTheButtonsScaleForTheTheme) {
    LevelButtonLookParams home;
    home.wandScales = {0.27f, 0.3f};
    // Assigns the same views again with new parameters, so the scales below come from `home` and
    // not from the template used in SetUp.
    looks_->Assign(v(), home);
    EventBadge badge;
    badge.dig = true;
    badge.countText = "+2";
    // Theme 10003 picks the second wand scale, 0.3; with 10001 the expected value would be 0.27.
    looks_->ShowEventBadge(badge, 10003);
    EXPECT_FLOAT_EQ(v().wabaoImage->transform()->localScale().x, 0.3f);
    EXPECT_EQ(v().acivityAwardCountText->GetText(), "+2");
    EXPECT_TRUE(Active(v().wabaoImageTransform.get()));
}

TEST_F(LevelButtonLooksTest, TheChangeSwapsAtItsTimesPutsTheLooksBackAndHidesTheParticleAtItsEnd) {
    looks_->ShowLook(0, "Level 15");
    int swapped = 0, putBack = 0, ended = 0;
    // These are the look nodes themselves, not copies. The change moves them under its two holders
    // and has to return them to looksRoot.
    engine::RectTransform* from = looks_->GetShowNode(0);
    engine::RectTransform* to = looks_->GetShowNode(1);
    // The three callbacks are, in order, the swap at 0.3167 s, the put-back at 0.4167 s and the
    // end at 2.4167 s. The steps below bring the clock to 0.30, 0.33, 0.43, 2.33, 2.43 and 3.43 s,
    // so each time is checked from both sides.
    looks_->StartLookChange(from, to,
                            {[&] {
                                 // The caller's callback switches the look; the LookShown check
                                 // after the swap depends on this ShowLook call.
                                 ++swapped;
                                 looks_->ShowLook(1, "Level 16");
                             },
                             [&] { ++putBack; }, [&] { ++ended; }});
    EXPECT_TRUE(Active(v().changeAnimRoot.get()));
    EXPECT_EQ(from->parent(), v().changeAnimPreNode.get());
    EXPECT_EQ(to->parent(), v().changeAnimNowNode.get());

    frames_.StepSeconds(0.30f);
    EXPECT_EQ(swapped, 0) << "not before 0.3167 s";
    EXPECT_FALSE(Active(v().changeAnimParticle.get()));
    // At 0.33 s the swap has run and the particle has started with it, while the nodes still sit
    // in their holders.
    frames_.StepSeconds(0.03f);
    EXPECT_EQ(swapped, 1);
    EXPECT_TRUE(Active(v().changeAnimParticle.get()));
    EXPECT_TRUE(looks_->LookShown(1));
    EXPECT_EQ(to->parent(), v().changeAnimNowNode.get()) << "still in its holder until 0.4167 s";

    // At 0.43 s the put-back is due: both nodes return to looksRoot, the new one at index 0, and
    // the root of the change is hidden.
    frames_.StepSeconds(0.1f);
    EXPECT_EQ(putBack, 1);
    EXPECT_EQ(from->parent(), v().looksRoot.get());
    EXPECT_EQ(to->parent(), v().looksRoot.get());
    EXPECT_EQ(to->GetSiblingIndex(), 0) << "the new look first";
    EXPECT_FALSE(Active(v().changeAnimRoot.get()));
    // The node must come back at its full scale, whatever the change did to it while it was in the
    // holder.
    EXPECT_FLOAT_EQ(to->localScale().x, 1.0f);
    // The change counts as running until the particle ends, not just until the looks are back in
    // place.
    EXPECT_TRUE(looks_->changing());

    frames_.StepSeconds(1.9f);
    EXPECT_EQ(ended, 0) << "the particle lasts until 2.4167 s";
    EXPECT_TRUE(Active(v().changeAnimParticle.get()));
    frames_.StepSeconds(0.1f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Active(v().changeAnimParticle.get()));
    EXPECT_FALSE(looks_->changing());
    frames_.StepSeconds(1.0f);
    // Each counter was seen at 1 before, so a sum of 3 after another second means that none of the
    // steps ran again.
    EXPECT_EQ(swapped + putBack + ended, 3) << "each step once";
}

TEST_F(LevelButtonLooksTest, AButtonsOwnParticleEndAndADestroyedButtonStopsTheTimeline) {
    LevelButtonLookParams next;
    // Replaces the end time, so this button's particle stops at 0.8367 s: not yet at 0.82 s, done
    // at 0.85 s.
    next.particleEndAt = 0.8367f;
    looks_->Assign(v(), next);
    int ended = 0;
    // The swap and put-back callbacks are empty here and their times pass on the way, so the
    // timeline must accept steps without a callback.
    looks_->StartLookChange(looks_->GetShowNode(0), looks_->GetShowNode(2), {{}, {}, [&] { ++ended; }});
    frames_.StepSeconds(0.82f);
    EXPECT_EQ(ended, 0);
    frames_.StepSeconds(0.03f);
    EXPECT_EQ(ended, 1);

    int swapped = 0;
    looks_->StartLookChange(looks_->GetShowNode(2), looks_->GetShowNode(0), {[&] { ++swapped; }, {}, {}});
    // The button goes before the swap at 0.3167 s. looks_ dangles from here on, so nothing below
    // may use it; TearDown only needs canvas_.
    engine::DestroyImmediate(looks_->gameObject());
    // One second covers the swap, the put-back and this button's end time, so any step that
    // outlived the button would have run by now.
    frames_.StepSeconds(1.0f);
    EXPECT_EQ(swapped, 0) << "the timeline ends with the button";
}

TEST_F(LevelButtonLooksTest, TheLevelTagAnimatorTurnsOffAndOn) {
    EXPECT_TRUE(looks_->tagAnimating());
    looks_->SetTagAnimating(false);
    EXPECT_FALSE(looks_->tagAnimating());
    EXPECT_EQ(v().levelTag->gameObject()->name(), "Level_Tag");
    // The tag sits under the piece badge's node, not directly under the button.
    EXPECT_EQ(v().levelTag->transform()->parent(), v().hardReward.get());
}

}  // namespace
}  // namespace tessavel::testing
