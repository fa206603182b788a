// The in-level screen's table decisions and its per-frame countdowns.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "framework/EventName.h"
#include "level/screen/GameScreenRules.h"

namespace tessavel {
namespace {

using T = ActivityLevelType;
using namespace GameScreenRules;

// A height of 0 and no height at all are different answers: the Tukuai and ring kinds expect 0.0f,
// while a kind the table does not know, here T(99), expects nullopt with no tray and no resizing.
TEST(GameScreenRulesTest, TraysAndBottomHeightsFollowTheKind) {
    struct Case {
        T type;
        TrayKind tray;
        std::optional<float> height;
        bool resizes;
    };
    const Case cases[] = {
        {T::Normal, TrayKind::Piece, 200.0f, true},
        {T::Canju, TrayKind::Piece, 200.0f, true},
        {T::Blank, TrayKind::Piece, 200.0f, true},
        {T::CompAllLevelGamePlayBlank, TrayKind::Piece, 200.0f, true},
        {T::Tukuai, TrayKind::Tukuai, 0.0f, false},
        {T::Ring, TrayKind::None, 0.0f, false},
        {T::CompAllLevelGamePlayRing, TrayKind::None, 0.0f, false},
        {T::Block, TrayKind::Block, 367.0f, true},
        {T::CanjuBlock, TrayKind::Block, 367.0f, true},
        {T(99), TrayKind::None, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        EXPECT_EQ(TrayOf(c.type), c.tray);
        EXPECT_EQ(BottomBarHeight(c.type), c.height);
        EXPECT_EQ(BottomBarResizes(c.type), c.resizes);
    }
}

TEST(GameScreenRulesTest, SpacerHeightsTable) {
    struct Case {
        const char* what;
        SpacerInput in;
        std::optional<float> top, bottom;
    };
    // The leaderboard counts as open unless a row passes false as the last argument. The flags are
    // positional, in the order pad, longScreen, newCombo, rank, so a row that needs a later one
    // must spell out those before it.
    auto in = [](T type, int id, int row, int column, bool pad = false, bool longScreen = false,
                 bool newCombo = false, bool rank = true) {
        SpacerInput s;
        s.rankOpen = rank;
        s.type = type;
        s.difficultyId = id;
        s.areaRow = row;
        s.areaColumn = column;
        s.pad = pad;
        s.longScreen = longScreen;
        s.newCombo = newCombo;
        return s;
    };
    // The new combo adds 20 to the top spacer, 200 to 220, and with areas also to the bottom, 110
    // to 130. For tiles and rings only the top rises. A 1 by 1 split takes 50 at the bottom even
    // at difficulty 2, so the single area is decided before the difficulty; nullopt means that
    // spacer is left as it is.
    const Case cases[] = {
        {"leaderboard locked keeps both", in(T::Normal, 3, 2, 2, false, false, true, false), std::nullopt,
         std::nullopt},
        {"single area", in(T::Normal, 1, 1, 1), 200.0f, 50.0f},
        {"one row of two areas is not single", in(T::Normal, 3, 1, 2), 200.0f, 110.0f},
        {"areas", in(T::Blank, 3, 2, 2), 200.0f, 110.0f},
        {"areas with the new combo", in(T::CompAllLevelGamePlayBlank, 3, 2, 2, false, false, true), 220.0f,
         130.0f},
        {"difficulty 2 with areas keeps the bottom", in(T::Normal, 2, 2, 2), 200.0f, std::nullopt},
        {"difficulty 2 single area", in(T::Normal, 2, 1, 1), 200.0f, 50.0f},
        {"tiles on a tablet", in(T::Tukuai, 0, 1, 1, true, false, true), 220.0f, 110.0f},
        {"rings on a phone, no +20", in(T::Ring, 0, 1, 1, false, false, true), 220.0f, 200.0f},
        {"ring stage on a phone", in(T::CompAllLevelGamePlayRing, 0, 1, 1), 200.0f, 200.0f},
        {"blocks on a long phone", in(T::Block, 0, 1, 1, false, true), 200.0f, 200.0f},
        {"blocks on a long tablet", in(T::CanjuBlock, 0, 1, 1, true, true), 200.0f, 50.0f},
        {"blocks on a short phone", in(T::Block, 0, 1, 1), 200.0f, 50.0f},
        {"endgame", in(T::Canju, 3, 2, 2), 200.0f, 50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Spacers s = ComboSpacers(c.in);
        // Comparing optionals also checks that a value is present, so a spacer wrongly set to 0
        // fails where nullopt is expected.
        EXPECT_EQ(s.top, c.top);
        EXPECT_EQ(s.bottom, c.bottom);
    }
}

TEST(GameScreenRulesTest, ClickGuideEventByKind) {
    const std::map<T, std::string_view> expected = {
        {T::Normal, EventName::ShowFirstLevelClickGuide},  {T::Canju, EventName::ShowFirstLevelClickGuide},
        {T::Tukuai, EventName::ShowTukuaiClickGuide},      {T::Block, EventName::ShowBlockClickGuide},
        {T::CanjuBlock, EventName::ShowBlockClickGuide},   {T::Blank, EventName::ShowBlankClickGuide},
        {T::CompAllLevelGamePlayBlank, EventName::ShowBlankClickGuide},
        {T::Ring, EventName::ShowRingClickGuide},          {T::CompAllLevelGamePlayRing, EventName::ShowRingClickGuide},
        {T(7), std::string_view{}},
    };
    // The kind's number goes into the failure message because this loop has no trace of its own.
    for (const auto& [type, event] : expected) EXPECT_EQ(ClickGuideEvent(type), event) << int(type);
    EXPECT_EQ(RoundClickGuideEvent(), EventName::ShowFirstLevelClickGuide);
}

TEST(GameScreenRulesTest, SliceEndsOnceTheLoadPassesTheFrameLessTheMargin) {
    // Both budgets here fit a margin of 15 ms: 16.67 - 15 gives 1.67 and 33.33 - 15 gives 18.33.
    // The loads tried lie just below and just above each budget.
    const float frame = 1.0f / 60.0f;  // the budget is about 1.67 ms
    EXPECT_FALSE(SliceIsFull(0.0f, frame));
    EXPECT_FALSE(SliceIsFull(0.0016f, frame));
    EXPECT_TRUE(SliceIsFull(0.0017f, frame));
    // At 30 fps the budget grows to about 18.3 ms.
    EXPECT_FALSE(SliceIsFull(0.018f, 1.0f / 30.0f));
    EXPECT_TRUE(SliceIsFull(0.019f, 1.0f / 30.0f));
}

TEST(GameScreenRulesTest, AreaLockByKindAndSplit) {
    // A split in either direction is enough, 2 by 1 or 1 by 2, but 1 by 1 leaves nothing to lock
    // to. Canju and Block stay unlocked even at 2 by 2.
    EXPECT_TRUE(LocksToArea(T::Normal, 2, 1));
    EXPECT_TRUE(LocksToArea(T::Blank, 1, 2));
    EXPECT_TRUE(LocksToArea(T::CompAllLevelGamePlayBlank, 2, 2));
    EXPECT_FALSE(LocksToArea(T::Normal, 1, 1));
    EXPECT_FALSE(LocksToArea(T::Canju, 2, 2));
    EXPECT_FALSE(LocksToArea(T::Block, 2, 2));
}

TEST(GameScreenRulesTest, SavedLockedAreaResumes) {
    struct Case {
        const char* what;
        int saved;
        std::set<int> complete;
        int index;
        bool endLock;
    };
    // Areas count from 1. Only the saved area and the one after it decide: with 1 complete the
    // lock moves to 2, but with 2 and 3 both complete the lock ends and the index stays at the
    // saved 2 instead of moving to 3.
    const Case cases[] = {
        {"open area kept", 2, {1}, 2, false},
        {"negative means the first", -1, {}, 1, false},
        {"complete area moves on", 1, {1}, 2, false},
        {"complete area and the next end the lock", 2, {2, 3}, 2, true},
        {"the next but one does not matter", 1, {1, 3}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The resume rule learns about finished areas only through this callback, so a plain set
        // can play the board.
        const AreaResume r = ResumeLockedArea(c.saved, [&](int a) { return c.complete.contains(a); });
        EXPECT_EQ(r.index, c.index);
        EXPECT_EQ(r.endLock, c.endLock);
    }
}

TEST(GameScreenRulesTest, IdleWinCheckWaitsForTheFirstTouch) {
    // One clock runs through the whole test, so each step depends on the state left by those
    // before it. Step takes the touch, whether the board is solved, and the frame time.
    IdleWinClock clock;
    // A minute of no touch before the first: no check.
    for (int i = 0; i < 3600; ++i) ASSERT_FALSE(clock.Step(false, false, 1.0f / 60.0f));
    // A touch on an unsolved board starts the 5 s period.
    EXPECT_FALSE(clock.Step(true, false, 1.0f / 60.0f));
    // The frame of the touch sets the full period and takes nothing off it.
    EXPECT_FLOAT_EQ(clock.left(), 5.0f);
    int checks = 0, frames = 0;
    // 660 frames are 11 s, so checks fall due at about 5 s and 10 s and the next only at 15 s. The
    // extra second keeps rounding in the summed frame times from changing the count.
    for (; frames < 60 * 11; ++frames) checks += clock.Step(false, false, 1.0f / 60.0f);
    EXPECT_EQ(checks, 2);
    // A finger held on a solved board asks on every frame.
    EXPECT_TRUE(clock.Step(true, true, 1.0f / 60.0f));
    EXPECT_TRUE(clock.Step(true, true, 1.0f / 60.0f));
}

TEST(GameScreenRulesTest, FirstClickCountdownPausesUnderAFinger) {
    FirstClickClock clock;
    // Ten seconds pass without effect: an unarmed clock is never due, however long the step.
    EXPECT_FALSE(clock.Step(false, 10.0f));  // not armed
    clock.Arm(3.0f);
    EXPECT_FALSE(clock.Step(false, 1.0f));
    EXPECT_FALSE(clock.Step(true, 5.0f));  // held: nothing counts
    // 3 s less the one untouched second leaves 2; the 5 s under the finger are not taken off.
    EXPECT_FLOAT_EQ(clock.left(), 2.0f);
    EXPECT_FALSE(clock.Step(false, 1.0f));
    EXPECT_TRUE(clock.Step(false, 1.0f));
    // Coming due disarms the clock, so one Arm gives one answer of true.
    EXPECT_FALSE(clock.armed());
    // Zero seconds left must therefore not be read as unarmed; the armed state is kept apart from
    // the time.
    clock.Arm(0.0f);  // armed at zero: due on the next untouched frame
    EXPECT_FALSE(clock.Step(true, 0.016f));
    EXPECT_TRUE(clock.Step(false, 0.016f));
}

TEST(GameScreenRulesTest, PlayTimeCountsWholeSecondsWithoutLosingAny) {
    PlayTimeClock clock;
    int seconds = 0;
    // 150 frames at 60 fps make 2.5 s: two whole seconds are reported and half a second stays
    // pending. The checks on pending allow a tolerance because the frame times are summed as
    // floats.
    for (int i = 0; i < 150; ++i) seconds += clock.Step(1.0f / 60.0f);
    EXPECT_EQ(seconds, 2);
    EXPECT_NEAR(clock.pending(), 0.5f, 1e-3f);
    // A 2.6 s hitch adds one second now and carries the rest.
    EXPECT_TRUE(clock.Step(2.6f));
    // 0.5 pending plus 2.6 is 3.1, and one call hands out at most one second, which leaves 2.1.
    EXPECT_NEAR(clock.pending(), 2.1f, 1e-3f);
    // Steps of no time pay out the backlog, 2.1 to 1.1 to 0.1, and the third finds less than a
    // second and returns false.
    EXPECT_TRUE(clock.Step(0.0f));
    EXPECT_TRUE(clock.Step(0.0f));
    EXPECT_FALSE(clock.Step(0.0f));
}

}  // namespace
}  // namespace tessavel
