// The themes' facts by the running theme: item sprites, product ids with their misses logged,
// analytics names, open colours, the frame colours by the given theme, and the neutral answers
// with no event.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "LoopScheduleFixture.h"
#include "events/loop_merge/LoopActivityThemeAssets.h"
#include "events/loop_merge/ScheduleAnswers.h"
#include "support/LogCapture.h"

namespace tessavel::testing {
namespace {

using A = LoopActivityThemeAssets;

// The lookups take the running theme from the schedule's record, so a case is set up by putting a
// record in place. No schedule table is filled and no check is run.
class ThemeAssetsTest : public LoopScheduleTest {
protected:
    // The window reaches one day to each side of nowMs_, so the event counts as running at the
    // pinned time. Theme and kind are stored as given, with no check that they belong together;
    // the profile test below relies on this to pair a merge theme with a dig event.
    void Theme(int theme, LoopActvityId kind) {
        Current(EventRow(1, nowMs_ - kDayMs, nowMs_ + kDayMs, kind, theme));
    }
};

TEST_F(ThemeAssetsTest, LookupsByTheRunningTheme) {
    struct Case {
        int theme;
        LoopActvityId kind;
        // Held as a callable because the answer depends on the record: the loop first puts the
        // case's theme in place and only then asks. A plain value would be computed while the
        // table is built, under whatever record SetUp left.
        std::function<std::string()> ask;
        std::string want;
        // An empty answer alone doesn't tell which lookup missed, so the line is checked as well.
        // Null is a demand too: nothing may be logged as an error.
        const char* wantLog;  // a miss's line; null: none
    };
    // A product can be missing for one tier of a theme and present for another: 20000 answers
    // Item1 but misses Item3. With a theme running, the missed line names theme and tier, as in
    // (Thanksgiving, Item3); with no event it has 0 in the theme's place. Two themes may share an
    // analytics name, as 20003 and 20004 do, so a repeated expectation here is intended.
    const Case cases[] = {
        {20004, LoopActvityId::Merge, [] { return A::MergeItemSpriteRef().Name; }, "icon_BowTie", nullptr},
        {20001, LoopActvityId::Merge, [] { return A::MergeItemSpriteRef().Atlas; }, "SpriteAtlas/Common",
         nullptr},
        {20000, LoopActvityId::Merge, [] { return A::MergeItemSpriteRef().Name; }, "icon_sickle", nullptr},
        {20000, LoopActvityId::Merge, [] { return A::GetMergeIap(A::MergeIapTier::Item1); },
         "quorvane.tessavel.thanksgiving.sickle1", nullptr},
        {20000, LoopActvityId::Merge, [] { return A::GetMergeIap(A::MergeIapTier::Item3); }, "",
         "[ThemeAssets] missing mergeIap for (Thanksgiving, Item3)"},
        {20000, LoopActvityId::Merge, [] { return A::GetMergeIap(A::MergeIapTier::ProgressGift); }, "",
         "[ThemeAssets] missing mergeIap for (Thanksgiving, ProgressGift)"},
        {20004, LoopActvityId::Merge, [] { return A::GetMergeIap(A::MergeIapTier::Item2Pre); },
         "quorvane.tessavel.makeup.item2.original", nullptr},
        {20002, LoopActvityId::Merge, [] { return A::GetMergeIap(A::MergeIapTier::ProgressGift); },
         "quorvane.tessavel.easter", nullptr},
        {10003, LoopActvityId::Wabao, [] { return A::GetWabaoIap(A::WabaoIapTier::Wand3); },
         "quorvane.tessavel.stickerhunt.shovel3", nullptr},
        {10000, LoopActvityId::Wabao, [] { return A::GetWabaoIap(A::WabaoIapTier::Wand3); }, "",
         "[ThemeAssets] missing wabaoIap for (Halloween, Wand3)"},
        {10002, LoopActvityId::Wabao, [] { return A::GetWabaoIap(A::WabaoIapTier::Wand3Pre); }, "",
         "[ThemeAssets] missing wabaoIap for (Spring, Wand3Pre)"},
        {10001, LoopActvityId::Wabao, [] { return A::WabaoMagicSpriteRef().Name; }, "winter_icon_magic",
         nullptr},
        {20003, LoopActvityId::Merge, [] { return A::GetMergeOpenEvent(); }, "valentine_event_open", nullptr},
        {20004, LoopActvityId::Merge, [] { return A::GetMergeOpenEvent(); }, "valentine_event_open", nullptr},
        {20006, LoopActvityId::Merge, [] { return A::GetMergeItemGetEvent(); }, "easter_item_get", nullptr},
        {20005, LoopActvityId::Merge, [] { return A::GetMergeOpenUIColor(); }, "#387aff", nullptr},
        {10003, LoopActvityId::Wabao, [] { return A::GetWabaoOpenUIColor(); }, "#40b0fd", nullptr},
        // No event: every lookup's miss and its neutral answer.
        {0, LoopActvityId::None, [] { return A::MergeItemSpriteRef().Name; }, "",
         "[ThemeAssets] missing mergeItemSprite for 0"},
        {0, LoopActvityId::None, [] { return A::WabaoMagicSpriteRef().Name; }, "",
         "[ThemeAssets] missing wabaoMagicSprite for 0"},
        {0, LoopActvityId::None, [] { return A::GetMergeOpenUIColor(); }, "#6A6A6A", "mergeOpenUIColor"},
        {0, LoopActvityId::None, [] { return A::GetWabaoOpenUIColor(); }, "#6A6A6A", "wabaoOpenUIColor"},
        {0, LoopActvityId::None, [] { return A::GetMergeOpenEvent(); }, "",
         "[ThemeAssets] missing mergeOpenEvent for 0"},
        {0, LoopActvityId::None, [] { return A::GetMergeItemGetEvent(); }, "",
         "[ThemeAssets] missing mergeItemGetEvent for 0"},
        {0, LoopActvityId::None, [] { return A::GetMergeIap(A::MergeIapTier::Item1); }, "",
         "[ThemeAssets] missing mergeIap for (0, Item1)"},
        {0, LoopActvityId::None, [] { return A::GetWabaoIap(A::WabaoIapTier::Wand1); }, "",
         "[ThemeAssets] missing wabaoIap for (0, Wand1)"},
    };
    for (const Case& c : cases) {
        // Every row fails on the same source line, so the trace is what tells the rows apart.
        SCOPED_TRACE(std::to_string(c.theme) + " → " + c.want);
        // Theme 0 stands for no event and gets a default record. Going through Theme would instead
        // store a record with ID 1 and a window around now.
        if (c.theme == 0)
            Schedule().SetRecordForTests(std::make_unique<LoopActivitySaveData>());
        else
            Theme(c.theme, c.kind);
        // Opened after the record is in place and anew for each case, so it holds only what this
        // one lookup logs and an earlier row's miss can't satisfy or spoil a later one.
        engine::testing::LogCapture log(engine::testing::LogCapture::ErrorsOnly);
        EXPECT_EQ(c.ask(), c.want);
        // The failure message tests for an empty list before it takes the first text, since a
        // lookup that logged nothing is one of the ways to fail here.
        if (c.wantLog)
            EXPECT_TRUE(log.Has(c.wantLog)) << (log.Texts().empty() ? "nothing logged" : log.Texts()[0]);
        else
            EXPECT_TRUE(log.Texts().empty());
    }
}

// No event comes in two forms, a default record and no record at all, and both must give null.
// Unlike MergeItemSpriteRef with no event, this lookup is silent.
TEST_F(ThemeAssetsTest, NoEventHasNoItemSpriteAndSaysNothing) {
    Schedule().SetRecordForTests(std::make_unique<LoopActivitySaveData>());
    engine::testing::LogCapture log(engine::testing::LogCapture::ErrorsOnly);
    EXPECT_EQ(A::GetLoopActivitySprite(), nullptr);
    Schedule().SetRecordForTests(nullptr);
    EXPECT_EQ(A::GetLoopActivitySprite(), nullptr);
    // One capture spans both calls, so this covers the default record and the null one.
    EXPECT_TRUE(log.Texts().empty());
}

// No theme is set to run here: the record stays the empty one from SetUp, so the colours can come
// only from the theme id passed in.
TEST_F(ThemeAssetsTest, FrameColoursByTheGivenTheme) {
    const engine::Color white{1, 1, 1, 1};
    // One step of an 8-bit channel is 1/255, about 0.0039. The tolerance of 0.003 lies below that,
    // so it absorbs float rounding but still fails a channel that is off by a single step.
    auto near = [](engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 0.003f && std::abs(a.g - b.g) < 0.003f && std::abs(a.b - b.b) < 0.003f &&
               std::abs(a.a - b.a) < 0.003f;
    };
    struct Case {
        bool merge;
        int theme;
        engine::Color bg, piece;
    };
    // Background and piece are separate answers: 20000 has a coloured background, 0xE1 / 255 being
    // about 0.882 for green, with a white piece. White is also a valid result for a dig theme, as
    // 10000 and 10001 show, so white alone doesn't mean an unknown id.
    const Case cases[] = {
        {true, 20000, {0xFF / 255.f, 0xE1 / 255.f, 0xBA / 255.f, 1}, white},
        {true,
         20005,
         {0xbd / 255.f, 0xe2 / 255.f, 0xfe / 255.f, 1},
         {0x92 / 255.f, 0xc8 / 255.f, 0xf1 / 255.f, 1}},
        {false, 10000, white, white},
        {false, 10001, white, white},
        {false,
         10003,
         {0xdf / 255.f, 0xfe / 255.f, 0xff / 255.f, 1},
         {0xbb / 255.f, 0xed / 255.f, 0xef / 255.f, 1}},
        // A theme of the other event, or none: white.
        {true, 10002, white, white},
        {false, 0, white, white},
    };
    engine::testing::LogCapture log(engine::testing::LogCapture::ErrorsOnly);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        // Declared inside the loop so that colours left from the previous case can't pass for this
        // one's.
        engine::Color bg, piece;
        if (c.merge)
            A::GetMergeHeadFrameColors(c.theme, bg, piece);
        else
            A::GetWabaoHeadFrameColors(c.theme, bg, piece);
        EXPECT_TRUE(near(bg, c.bg));
        EXPECT_TRUE(near(piece, c.piece));
    }
    EXPECT_TRUE(log.Texts().empty()) << "a colour miss is not logged";
}

// The profile's previews take the running event's frame colours: the dig or the merge theme's by the
// kind of event that runs, white with none.
TEST_F(ThemeAssetsTest, TheProfileGetsTheRunningEventsFrameColours) {
    // Alpha is left out of this comparison; the tolerance is again below one 8-bit step.
    auto same = [](engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 0.003f && std::abs(a.g - b.g) < 0.003f && std::abs(a.b - b.b) < 0.003f;
    };
    struct Case {
        int theme;
        LoopActvityId kind;
    };
    const Case cases[] = {{20000, LoopActvityId::Merge}, {20005, LoopActvityId::Merge}, {10003, LoopActvityId::Wabao}};
    // One object serves all cases, so it has to follow the record at each call and not keep the
    // first theme it saw.
    ScheduleFrameColours answer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        Theme(c.theme, c.kind);
        engine::Color plate, piece;
        // The expected colours come from the lookups by theme id, whose values the test above
        // pins. What is tested here is the choice between the merge and the dig lookup.
        if (c.kind == LoopActvityId::Merge)
            A::GetMergeHeadFrameColors(c.theme, plate, piece);
        else
            A::GetWabaoHeadFrameColors(c.theme, plate, piece);
        // White is also the answer with no event, so a white theme would pass even if the wrong
        // lookup were asked. A theme added to the cases needs a coloured plate.
        ASSERT_FALSE(same(plate, engine::Color::white())) << "the case needs a coloured theme";
        const HeadFrameColours got = answer.RunningEventFrameColours();
        EXPECT_TRUE(same(got.plate, plate));
        EXPECT_TRUE(same(got.piece, piece));
    }
    // A merge theme's colours are not taken for a dig event of the same theme id, nor with no event.
    Theme(20000, LoopActvityId::Wabao);
    // As a merge theme 20000 has a coloured plate, so white here shows that the event's kind is
    // looked at, not just the theme id.
    EXPECT_TRUE(same(answer.RunningEventFrameColours().plate, engine::Color::white()));
    Theme(20000, LoopActvityId::None);
    EXPECT_TRUE(same(answer.RunningEventFrameColours().plate, engine::Color::white()));
}

TEST_F(ThemeAssetsTest, Hex) {
    // Six digits carry no alpha, and the colour comes out opaque.
    const engine::Color red = A::Hex("#ff0000");
    EXPECT_FLOAT_EQ(red.r, 1.0f);
    EXPECT_FLOAT_EQ(red.g, 0.0f);
    EXPECT_FLOAT_EQ(red.a, 1.0f);
    // Each string breaks one rule: empty, no leading # though it has the seven characters of a
    // good one, too few digits, and digits that aren't hex.
    for (const char* bad : {"", "ff0000x", "#12", "#gg0000"}) {
        SCOPED_TRACE(bad);
        const engine::Color c = A::Hex(bad);
        // Alpha is in the sum, so a bad string gives a fully transparent colour and can't be
        // mistaken for opaque black, whose sum would be 1.
        EXPECT_EQ(c.r + c.g + c.b + c.a, 0.0f);
    }
}

}  // namespace
}  // namespace tessavel::testing
