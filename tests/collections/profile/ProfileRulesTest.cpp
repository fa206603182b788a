/*
 * Checks the profile's rules as plain functions, without a panel, frames or a clock: every input,
 * also the owned items, the event windows and the remaining time, is passed in. Most tests walk a
 * table of cases and name the failing row in the message. The list tests share two small
 * catalogues whose order differs on purpose from the expected one, so a result that merely copies
 * the catalogue fails. The panel tests meet the same rules with real timing.
 */
#include "collections/profile/ProfileRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tessavel::profile {
namespace {

using H = HeadUnlockType;
using F = HeadFrameUnlockType;

TEST(ProfileNicknameTest, TrimLimitAndCleaning) {
    struct Case {
        const char* name;
        std::string text;
        bool valid;         // of the trimmed text
        std::string clean;  // what may be stored
    };
    // The limit of 16 counts characters, not bytes: seventeen two-byte letters take 34 bytes and
    // are cut to sixteen letters in 32. The pair c2 85 is one C1 control character and goes as a
    // whole. In the last case the cut after 16 characters leaves 15 letters and a space, so the
    // end has to be trimmed after the cut as well.
    const Case cases[] = {
        {"plain", "Alice", true, "Alice"},
        {"spaces around", "  Bob \t", true, "Bob"},
        {"sixteen letters", "abcdefghijklmnop", true, "abcdefghijklmnop"},
        {"seventeen letters", "abcdefghijklmnopq", false, "abcdefghijklmnop"},
        {"seventeen two-byte letters", "ééééééééééééééééé", false, "éééééééééééééééé"},
        {"a control character", "Al\x01ice", false, "Alice"},
        {"delete and a C1 control",
         "Al\x7f"
         "i\xc2\x85"
         "ce",
         false, "Alice"},
        {"a broken byte", "Al\xffice", false, "Alice"},
        {"only spaces", "    ", true, ""},
        {"cut leaves a trailing space", "abcdefghijklmno pq", false, "abcdefghijklmno"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Validity is asked of the trimmed text, while cleaning takes the raw text and trims it
        // itself. Empty text is valid, which is why a name of spaces only passes and cleans to
        // nothing.
        EXPECT_EQ(IsValidNickname(Trim(c.text)), c.valid);
        EXPECT_EQ(CleanNickname(c.text), c.clean);
        // Whatever goes in, the cleaned name must pass the check, or a stored name could be
        // refused later.
        EXPECT_TRUE(IsValidNickname(CleanNickname(c.text)));
    }
    // The word has six bytes but five characters.
    EXPECT_EQ(CharacterCount("héllo"), 5);
}

// The change rule and the end of an edit, as the panel meets them.
TEST(ProfileNicknameTest, ChangeRuleAndEndOfEdit) {
    struct Case {
        const char* name;
        std::string field, stored;
        bool firstVisit;  // never saved a name: the field started empty
        bool changed;
        // No value means that the field is left alone; on a first visit there is no saved name to
        // put back.
        std::optional<std::string> shownLater;
    };
    // The two functions answer different questions. An emptied field after a rename differs from
    // "Alice", so it counts as changed, yet the text to show is "Alice" again. For "  Alice "
    // nothing changed, but the field still gets the name without its spaces.
    const Case cases[] = {
        {"first visit untouched", "", "Guest", true, false, std::nullopt},
        {"first visit, typed then cleared", "  ", "Guest", true, false, std::nullopt},
        {"first visit, a name typed", "Alice", "Guest", true, true, "Alice"},
        // Counted as a change until the stored name is put back a frame later.
        {"cleared after a rename", "", "Alice", false, true, "Alice"},
        {"only spaces after a rename", "   ", "Alice", false, true, "Alice"},
        {"the stored name with spaces", "  Alice ", "Alice", false, false, "Alice"},
        {"a new name after a rename", "Bob ", "Alice", false, true, "Bob"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NicknameChanged(c.field, c.stored, c.firstVisit), c.changed);
        EXPECT_EQ(EndEditText(c.field, c.stored, c.firstVisit), c.shownLater);
    }
}

TEST(ProfileTabsTest, FirstTabOpensOnAWaitingFrameOnlyWhenNoAvatarWaits) {
    struct Case {
        // Only a positive id counts as waiting: with -1 for the avatar and 1301 for the frame, the
        // frame tab opens.
        int newHead, newFrame, tab;
    } const cases[] = {{0, 0, 0}, {0, 1100, 1}, {101, 1100, 0}, {101, 0, 0}, {-1, 1301, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(FirstTabIndex(c.newHead, c.newFrame), c.tab) << c.newHead << " " << c.newFrame;
}

// A small catalogue in the shipped one's shape: free avatars first, chapters out of order, events.
const std::vector<AppHeadData> kHeads = {
    {0, H::Default, 0, 0},           {1, H::Common, 0, 0},           {2, H::Common, 0, 0},
    {100, H::Chapter, 1, 0},         {102, H::Chapter, 3, 0},        {101, H::Chapter, 2, 0},
    {202, H::Christmas, 4060001, 0}, {203, H::NewMerge, 4060002, 0}, {204, H::WaBao, 4060003, 0},
};

// Reduces a list to its ids, so one comparison covers content, order and duplicates.
std::vector<int> Ids(const std::vector<AppHeadData>& list) {
    std::vector<int> ids;
    for (const auto& e : list) ids.push_back(e.Id);
    return ids;
}
std::vector<int> Ids(const std::vector<AppHeadFrameData>& list) {
    std::vector<int> ids;
    for (const auto& e : list) ids.push_back(e.Id);
    return ids;
}

TEST(ProfileGridListsTest, AvatarsUsableFirstThenLockedInTheirOrders) {
    struct Case {
        const char* name;
        OwnList owned;
        EventWindows windows;
        std::vector<int> ids;
        int usable;
    };
    // Usable avatars come first, by unlock type, and owned chapters run from the latest down: 102
    // before 100. Locked ones follow, running events first and then the chapters upwards, although
    // the catalogue has 102 before 101. An event avatar is listed while its event runs or when it
    // is owned: 202 appears in the fifth case with no window open, between the default avatar and
    // the common ones.
    const Case cases[] = {
        {"nothing owned, no event", {}, {}, {0, 1, 2, 100, 101, 102}, 3},
        {"the board-game event runs", {}, {true, false, false}, {0, 1, 2, 202, 100, 101, 102}, 3},
        {"every event runs", {}, {true, true, true}, {0, 1, 2, 204, 203, 202, 100, 101, 102}, 3},
        // Unlock type order puts the free avatars and the events before the chapters.
        {"owned chapters latest first", {{100, -1}, {102, -1}}, {}, {0, 1, 2, 102, 100, 101}, 5},
        {"an owned event avatar", {{202, -1}, {101, -1}}, {}, {0, 202, 1, 2, 101, 100, 102}, 5},
        {"an owned record not in the catalogue", {{999, -1}}, {}, {0, 1, 2, 100, 101, 102}, 3},
        {"a free avatar owned as well is listed once", {{1, -1}}, {}, {0, 1, 2, 100, 101, 102}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto list = BuildHeadList(kHeads, &c.owned, c.windows);
        EXPECT_EQ(Ids(list), c.ids);
        // The count alone would accept a mixed list, so the loop below also checks each position:
        // with 3 usable entries, indexes 0 to 2 must be usable and all later ones locked.
        int usable = 0;
        for (const auto& e : list) usable += HeadUsable(e, &c.owned) ? 1 : 0;
        EXPECT_EQ(usable, c.usable);
        // Usable entries all come before the locked ones.
        for (size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(HeadUsable(list[i], &c.owned), int(i) < c.usable) << i;
    }
}

const std::vector<AppHeadFrameData> kFrames = {
    {1000, F::Default, 0, 0}, {1001, F::Default, 0, 0}, {1301, F::BandAccount, 1010078, 0},
    {1100, F::Rank, 0, 1},    {1101, F::Rank, 0, 2},    {1202, F::Christmas, 4060001, 0},
};

TEST(ProfileGridListsTest, FramesDefaultThenOwnedThenLocked) {
    struct Case {
        const char* name;
        OwnList owned;
        EventWindows windows;
        std::vector<int> ids;
    };
    // The locked event frame 1202 is listed only in its window, between the account frame and the
    // leaderboard frames. In the last case 1301 and 1101 are owned and come before the locked
    // 1100, with the account frame first although the owned list names it second.
    const Case cases[] = {
        {"nothing owned", {}, {}, {1000, 1001, 1301, 1100, 1101}},
        {"event frame in its window", {}, {true, false, false}, {1000, 1001, 1301, 1202, 1100, 1101}},
        {"owned rank and account frames", {{1101, 5000}, {1301, -1}}, {}, {1000, 1001, 1301, 1101, 1100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Ids(BuildHeadFrameList(kFrames, &c.owned, c.windows)), c.ids);
    }
}

// Every column of a row counts for its height (and so for its cells' tall places).
TEST(ProfileGridRowsTest, ARowIsTallWhenAnyOfItsFramesExpires) {
    // Seven frames make three rows of three columns: 1000, 1001, 1100, then 1101, 1102, 1301, and
    // 1103 alone. The last row is there to check that the rule stops at the end of the list and
    // does not read the two missing columns.
    const std::vector<AppHeadFrameData> frames = {
        {1000, F::Default, 0, 0}, {1001, F::Default, 0, 0}, {1100, F::Rank, 0, 1},
        {1101, F::Rank, 0, 2},    {1102, F::Rank, 0, 3},    {1301, F::BandAccount, 1010078, 0},
        {1103, F::Rank, 1, 1}};
    struct Case {
        const char* name;
        OwnList owned;
        std::vector<bool> tall;  // rows 0, 1, 2
    };
    // An owned frame with any end time other than -1 makes its row tall. The catalogue entry alone
    // does not: in the first case the same leaderboard frames are there, but locked, and all rows
    // stay short.
    const Case cases[] = {
        {"nothing owned", {}, {false, false, false}},
        {"an expiring frame in the third column", {{1100, 9000}}, {true, false, false}},
        {"an expiring frame in the first column", {{1101, 9000}}, {false, true, false}},
        {"an expiring frame in the second column", {{1102, 9000}}, {false, true, false}},
        {"a permanent frame", {{1301, -1}}, {false, false, false}},
        {"an expiring frame alone in the last row", {{1103, 9000}}, {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(IsTallFrameRow(row, frames, &c.owned), c.tall[size_t(row)]) << row;
    }
    EXPECT_EQ(RowCount(0), 0);
    // A started row counts as a whole one: seven items need three rows, as do nine.
    EXPECT_EQ(RowCount(7), 3);
    EXPECT_EQ(RowCount(9), 3);
}

// The target is the height of the rows before, plus their spacing and 230, less half of the 880
// high view. For the third short row that is 760 + 230 - 440 = 550. The first row would give -210
// and is held at 0. There is no such bound at the far end: the last case gives 670, though its
// content of 1260 could scroll only by 380.
TEST(ProfileGridRowsTest, TheJumpSumsTheRowsRealHeights) {
    struct Case {
        const char* name;
        std::vector<float> heights;
        float spacing;
        int row;
        float target;
    } const cases[] = {
        {"first row", {380, 380, 380}, 0, 0, 0},
        {"third row of short rows", {380, 380, 380, 380}, 0, 2, 380 * 2 + 230 - 440},
        {"behind a tall row", {480, 480, 380, 380}, 0, 2, 960 + 230 - 440},
        {"with spacing", {380, 480, 380}, 10, 2, 380 + 480 + 20 + 230 - 440},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(JumpTarget(c.heights, c.spacing, c.row, 880), c.target) << c.name;
}

TEST(ProfileCountdownTest, DaysThenHoursInRed) {
    struct Case {
        const char* name;
        int64_t remaining;
        int key, days;
        std::string text;
        bool urgent;
    };
    // The number of days is the whole days left plus one: exactly 4 days gives 5, and a day and a
    // second gives 2. Exactly one day already belongs to the hours and shows 24:00:00 in the
    // urgent look. Time that has run out shows zeros and no negative value.
    const Case cases[] = {
        {"4 days 1 ms", 4 * kDayMs + 1, kDaysLeftKey, 5, "", false},
        {"exactly 4 days", 4 * kDayMs, kDaysLeftKey, 5, "", false},
        {"exactly 2 days", 2 * kDayMs, kFewDaysLeftKey, 3, "", false},
        {"a day and a second", kDayMs + 1000, kFewDaysLeftKey, 2, "", false},
        {"exactly a day", kDayMs, 0, 0, "24:00:00", true},
        {"23 hours", 23 * 3600 * 1000LL, 0, 0, "23:00:00", true},
        {"gone", -1, 0, 0, "00:00:00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Countdown look = CountdownFor(c.remaining);
        // A key of 0 means that no message key applies and the text is shown as it is; with a key,
        // the text stays empty and the days fill the message.
        EXPECT_EQ(look.key, c.key);
        EXPECT_EQ(look.days, c.days);
        EXPECT_EQ(look.text, c.text);
        EXPECT_EQ(look.urgent, c.urgent);
    }
}

TEST(ProfileLockTipTest, ToastsByUnlockType) {
    struct Case {
        const char* name;
        LockTip tip;
        int key, argKey;
        std::optional<int> number;
    };
    // The catalogue's number is used in three ways. For an event item it is a second key put into
    // a shared message, for a chapter avatar it is the chapter shown, here 3, and for an account
    // frame it is itself the key of the toast. A leaderboard frame uses none of it and gets a
    // fixed message.
    const Case cases[] = {
        {"event avatar", LockTipForHead({202, H::Christmas, 4060001, 0}), kEventItemTipKey, 4060001,
         std::nullopt},
        {"dig avatar", LockTipForHead({204, H::WaBao, 4060003, 0}), kEventItemTipKey, 4060003, std::nullopt},
        {"chapter avatar", LockTipForHead({102, H::Chapter, 3, 0}), kChapterAvatarTipKey, 0, 3},
        {"event frame", LockTipForFrame({1202, F::NewMerge, 4060002, 0}), kEventItemTipKey, 4060002,
         std::nullopt},
        {"account frame", LockTipForFrame({1301, F::BandAccount, 1010078, 0}), 1010078, 0, std::nullopt},
        {"leaderboard frame", LockTipForFrame({1100, F::Rank, 0, 1}), kRankFrameTipKey, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.tip.key, c.key);
        EXPECT_EQ(c.tip.argKey, c.argKey);
        EXPECT_EQ(c.tip.number, c.number);
    }
}

}  // namespace
}  // namespace tessavel::profile
