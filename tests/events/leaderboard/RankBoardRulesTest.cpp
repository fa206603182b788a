// What the leaderboard's button, rows and screen show, as tables: the countdown forms and colours,
// the names by tier, the screen's cells and zone borders, the rows' geometry and the rows' looks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/leaderboard/RankRules.h"

namespace tessavel::testing {
namespace {

using rank::CellKind;

// The texts are handed to the rules as arguments, with {0} for days and {1} for hours, so these
// tests need no language tables.
constexpr const char* kDaysHours = "{0} days {1} hours";
constexpr const char* kOver = "Week over";

// Compares red, green and blue and leaves alpha out. The tolerance is far below one step of an
// 8-bit channel (1/255, about 0.004), so two different hex colours never pass as equal.
bool Same(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
}

TEST(RankCountdownTest, TheButtonAndTheScreenShowEachFormInItsColour) {
    struct Case {
        std::int64_t left;
        const char* button;
        bool buttonRed;
        bool running;
        const char* internet;
        const char* screen;
        bool screenRed;
    };
    // Times are in milliseconds. 381,600,000 is 4 days and 10 hours and shows as 11 in all three
    // places, because the hour that has started is counted; one millisecond over a day likewise
    // shows 1 hour. The clock form cuts the other way: 1 ms shows 00:00:00, yet the countdown is
    // still running. It stops only at 0 or below.
    const Case cases[] = {
        // A fresh run: FormatTime3 adds an hour, the periodic label shows 0 hours at five days.
        {432'000'000, "5 days 0 hours", false, true, "5 days 1 hours", "5 days 1 hours", false},
        {381'600'000, "4 days 11 hours", false, true, "4 days 11 hours", "4 days 11 hours", false},
        {86'400'001, "1 days 1 hours", false, true, "1 days 1 hours", "1 days 1 hours", false},
        // Exactly one day left: hours, minutes and seconds in red.
        {86'400'000, "24:00:00", true, true, "24:00:00", "24:00:00", true},
        {61'000, "00:01:01", true, true, "00:01:01", "00:01:01", true},
        {1, "00:00:00", true, true, "00:00:00", "00:00:00", true},
        {0, kOver, false, false, kOver, kOver, false},
        {-5'000, kOver, false, false, kOver, kOver, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        const rank::Countdown button = rank::ButtonCountdown(c.left, kDaysHours, kOver);
        EXPECT_EQ(button.text, c.button);
        // The button and the screen each have their own pair of colours, so a row states red or
        // not for each of them.
        EXPECT_TRUE(Same(button.color, c.buttonRed ? rank::kButtonRed : rank::kBlue));
        EXPECT_EQ(button.running, c.running);
        // This form returns only the text, with no colour or running flag to check.
        EXPECT_EQ(rank::InternetCountdown(c.left, kDaysHours, kOver), c.internet);
        const rank::Countdown screen = rank::ScreenCountdown(c.left, kDaysHours, kOver);
        EXPECT_EQ(screen.text, c.screen);
        EXPECT_TRUE(Same(screen.color, c.screenRed ? rank::kScreenRed : rank::kScreenGrey));
        EXPECT_EQ(screen.running, c.running);
    }
}

TEST(RankButtonLookTest, NamesSkeletonsCupsAndTitlesFollowTheTier) {
    struct Case {
        int tier;
        int onlineName, offlineName;
        const char* animation;
        const char* cup;
        int title;
    };
    // Tier −1 borrows the lowest tier's animation and cup but has its own title, and it is the one
    // row whose name depends on being online. The animations count down as the tiers go up (tier 0
    // is idle4, tier 3 is idle1), while the cups and titles count up.
    const Case cases[] = {
        {-1, 4010000, 1000025, "idle4", "Texture/Rank/ranking_img_cup_01", 4010005},
        {0, 4010001, 4010001, "idle4", "Texture/Rank/ranking_img_cup_01", 4010006},
        {1, 4010002, 4010002, "idle3", "Texture/Rank/ranking_img_cup_02", 4010007},
        {2, 4010003, 4010003, "idle2", "Texture/Rank/ranking_img_cup_03", 4010008},
        {3, 4010004, 4010004, "idle1", "Texture/Rank/ranking_img_cup_04", 4010009},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tier);
        EXPECT_EQ(rank::ButtonNameKey(c.tier, true), c.onlineName);
        EXPECT_EQ(rank::ButtonNameKey(c.tier, false), c.offlineName);
        EXPECT_EQ(rank::SkeletonAnimation(c.tier), c.animation);
        EXPECT_EQ(rank::CupPictureKey(c.tier), c.cup);
        EXPECT_EQ(rank::OpenTitleKey(c.tier), c.title);
    }
    // A tier outside the four names nothing.
    EXPECT_EQ(rank::ButtonNameKey(4, true), 0);
    EXPECT_EQ(rank::OpenTitleKey(7), 0);
}

TEST(RankListCellsTest, HundredRowsMakeTheCellsWithZoneBordersWhereTheTierCanMove) {
    // The list starts at place 4, so 100 rows leave 97 places with 96 separators between them: 97
    // + 96 = 193. Five rows leave places 4 and 5 with one separator, which makes 3.
    EXPECT_EQ(rank::CellCount(100), 193);
    EXPECT_EQ(rank::CellCount(5), 3);
    // Fewer rows than the podium holds: no cells, never a negative count.
    EXPECT_EQ(rank::CellCount(3), 0);
    EXPECT_EQ(rank::CellCount(0), 0);

    struct Case {
        int cell;
        bool up, down;
        CellKind kind;
        int place;
        float size;
    };
    // Even cells are rows and odd ones separators. Cell 52 is place 4 + 52 / 2 = 30, and cell 53,
    // right after it, is the separator that belongs to place 30. Zone borders can stand only after
    // places 30 and 70 (cells 53 and 133), and there only if the tier can move that way. Otherwise
    // the cell is a plain line, 6 high where a border is 50.
    const Case cases[] = {
        {0, true, true, CellKind::Row, 4, 150},
        {1, true, true, CellKind::Line, 4, 6},
        {52, true, true, CellKind::Row, 30, 150},
        {53, true, true, CellKind::Zone, 30, 50},
        {54, true, true, CellKind::Row, 31, 150},
        {133, true, true, CellKind::Zone, 70, 50},
        {192, true, true, CellKind::Row, 100, 150},
        {191, true, true, CellKind::Line, 99, 6},
        // Supreme: no promotion border; Bronze: no demotion border.
        {53, false, true, CellKind::Line, 30, 6},
        {133, false, true, CellKind::Zone, 70, 50},
        {133, true, false, CellKind::Line, 70, 6},
        {53, true, false, CellKind::Zone, 30, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        const rank::Cell cell = rank::CellAt(c.cell, c.up, c.down);
        EXPECT_EQ(cell.kind, c.kind);
        EXPECT_EQ(cell.place, c.place);
        EXPECT_FLOAT_EQ(cell.size, c.size);
    }
    // The inverse of the row rule above: a place's cell is 2 · (place − 4), so 100 gives 192, the
    // last of the 193.
    EXPECT_EQ(rank::RowCellIndex(4), 0);
    EXPECT_EQ(rank::RowCellIndex(100), 192);
    // At Supreme every separator above place 70 is a line.
    for (int c = 1; c < 133; c += 2) EXPECT_EQ(rank::CellAt(c, false, true).kind, CellKind::Line) << c;
}

TEST(RankListGeometryTest, RowsSitWhereTheCellsPutThem) {
    // A view 1000 high with both zone borders. Each place takes 156, a row of 150 and a line of 6.
    const rank::ListGeometry g{1000, true, true};
    // Place 7's centre is at 156 · 7 − 549 = 543, the first one beyond the middle at 500; place
    // 6's is at 387. For the count, six places fill 936 of the 1000, so part of a seventh is in
    // view.
    EXPECT_EQ(g.GetCenterRank(), 7);
    EXPECT_EQ(g.GetMaxShowRankListCount(), 7);
    // Places whose centre lies above the middle don't move the list, as it can't scroll above its
    // top: place 5 would give 231 − 500, which is held at 0.
    EXPECT_FLOAT_EQ(g.GetMoveDistance(3), 0);
    EXPECT_FLOAT_EQ(g.GetMoveDistance(5), 0);
    // Place 12's centre at 156·12 − 549 = 1323, put in the list's middle.
    EXPECT_FLOAT_EQ(g.GetMoveDistance(12), 1323 - 500);
    // Below each zone border the rows move 44 further down.
    EXPECT_FLOAT_EQ(g.GetTopShowDistance(31), 156 * 31 + 44 - 624);
    // A border is 50 high in place of a 6 high line, 44 more. Place 71 is below both borders,
    // hence 88.
    EXPECT_FLOAT_EQ(g.GetTopShowDistance(71), 156 * 71 + 88 - 624);
    // The scroll that puts the row's lower edge on the view's lower edge: 156 · 12 − 624 = 1248
    // for its top, plus 150, less the 1000 of the view, makes 398.
    EXPECT_FLOAT_EQ(g.GetBottomShowDistance(12), 156 * 12 - 624 - 1000 + 150);
    EXPECT_FLOAT_EQ(g.TargetItemLocalY(4), 500 - 75);
    // The formulas agree with the cells: place r's row starts at the sum of the sizes before it.
    for (bool up : {false, true})
        for (bool down : {false, true}) {
            // All four combinations are walked, because the extra 44 may be added only for a
            // border that is really there. Changing a cell's size without the formulas fails here.
            const rank::ListGeometry h{1000, up, down};
            float start = 0;
            for (int c = 0; c < 193; ++c) {
                const rank::Cell cell = rank::CellAt(c, up, down);
                if (cell.kind == CellKind::Row) {
                    EXPECT_FLOAT_EQ(start, 156.0f * float(cell.place) + h.Extra(cell.place) - 624)
                        << cell.place;
                }
                start += cell.size;
            }
        }
    // A list too short to centre any place centres the first.
    EXPECT_EQ((rank::ListGeometry{100, true, true}).GetCenterRank(), 4);
    EXPECT_EQ((rank::ListGeometry{0, true, true}).GetMaxShowRankListCount(), 0);
}

// A hundred rows whose names give their position, so a look's name tells which record it was made
// from. Positions start at 0, so place 13 is "R12".
std::vector<RankShowData> Board() {
    std::vector<RankShowData> rows;
    for (int i = 0; i < 100; ++i) rows.push_back({i, i % 7, 1000 + i % 3, "R" + std::to_string(i), 300 - i});
    return rows;
}

TEST(RankRowLookTest, PodiumAndListStylesForThePlayerAndTheOthers) {
    const std::vector<RankShowData> list = Board();
    // The Id of −1 marks the player's own row. The two records differ in every field, so a mix-up
    // would show.
    const RankShowData self{-1, 3, 1001, "Me", 77};
    const RankShowData other{12, 2, 1002, "Opp", 66};
    struct Case {
        const char* what;
        int index;
        const RankShowData* record;
        int tier;
        const char* bg;
        std::uint32_t tint;
        const char* badge;
        const char* box;
        bool coins;
    };
    // On the podium the player's tint follows the place, while an opponent's follows the tier of
    // the board. From place 4 down there is one look for the player and one for the others, with
    // neither badge nor box, and the rank is written as a number. Coins show from place 4 to 30,
    // so 30 has them and 31 does not.
    const Case cases[] = {
        {"player on 2", 2, &self, 0, "ranking_frame_bg_02", 0x7aa0b0, "ranking_icon_badge_02",
         "ranking_icon_box_02", false},
        {"player on 1", 1, &self, 3, "ranking_frame_bg_01", 0xcc831e, "ranking_icon_badge_01",
         "ranking_icon_box_01", false},
        {"player on 3", 3, &self, 1, "ranking_frame_bg_03", 0xc67562, "ranking_icon_badge_03",
         "ranking_icon_box_03", false},
        {"opponent on 2, Silver", 2, &other, 1, "", 0xaaccda, "ranking_icon_badge_02", "ranking_icon_box_02",
         false},
        {"opponent on 1, Supreme", 1, &other, 3, "", 0xdfbaea, "ranking_icon_badge_01", "ranking_icon_box_01",
         false},
        {"player on 30", 30, &self, 2, "ranking_frame_bg_04", 0x4baf5b, "", "", true},
        {"player on 31", 31, &self, 2, "ranking_frame_bg_04", 0x4baf5b, "", "", false},
        {"opponent on 30", 30, &other, 0, "", 0xdadce0, "", "", true},
        {"opponent on 4", 4, &other, 0, "", 0xdadce0, "", "", true},
        {"opponent on 100", 100, &other, 0, "", 0xdadce0, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const rank::RowLook look =
            rank::LookForRow(c.index, *c.record, false, false, false, &list, c.tier, 150);
        EXPECT_EQ(look.index, c.index);
        EXPECT_EQ(look.bgSprite, c.bg);
        EXPECT_TRUE(Same(look.comboTint, rank::Hex(c.tint)));
        EXPECT_EQ(look.badgeSprite, c.badge);
        EXPECT_EQ(look.boxSprite, c.box);
        EXPECT_EQ(look.showRankText, c.index >= 4);
        EXPECT_EQ(look.showCoins, c.coins);
        EXPECT_EQ(look.coinsText, c.coins ? "150" : "");
        EXPECT_EQ(look.data.Name, c.record->Name);
        EXPECT_FLOAT_EQ(look.alpha, 1);
    }
    // An opponent's podium row under an unknown tier keeps the tint it had.
    EXPECT_TRUE(rank::LookForRow(2, other, false, false, false, &list, -1, 0).keepComboTint);
}

TEST(RankRowLookTest, ShiftedNumberingAndTheRowInTheRise) {
    const std::vector<RankShowData> list = Board();
    const RankShowData self{-1, 3, 1001, "Me", 77};
    const RankShowData other{40, 2, 1002, "Opp", 66};
    // An opponent passed by the rise shows its old place and keeps its record.
    rank::RowLook look = rank::LookForRow(12, other, false, true, false, &list, 1, 0);
    // The number drops from 12 to 11, and the name and combo come from the list's entry at
    // position 11, not from the "Opp" record passed in.
    EXPECT_EQ(look.index, 11);
    EXPECT_EQ(look.data.Name, "R11");
    EXPECT_EQ(look.data.ComboCount, list[11].ComboCount);
    // With normalData the number stays and the record is place 13's.
    look = rank::LookForRow(12, other, false, true, true, &list, 1, 0);
    EXPECT_EQ(look.index, 12);
    EXPECT_EQ(look.data.Name, "R12");
    EXPECT_EQ(look.data.HeadId, list[12].HeadId);
    EXPECT_EQ(look.data.HeadFrameId, list[12].HeadFrameId);
    // The Id still comes from the record passed in, though the name, head and frame are the
    // list's. A caller can't use it to find the record that is shown.
    EXPECT_EQ(look.data.Id, 40);
    // The player's row never shifts.
    look = rank::LookForRow(12, self, false, true, false, &list, 1, 0);
    EXPECT_EQ(look.index, 12);
    EXPECT_EQ(look.data.Name, "Me");
    // Past the list's end the record stays as given.
    look = rank::LookForRow(100, other, false, true, true, &list, 1, 0);
    // Position 100 would be one past the last entry, 99, so the list must not be read here.
    EXPECT_EQ(look.data.Name, "Opp");
    // While the moving copy travels, the player's row in the list is invisible; others are not.
    EXPECT_FLOAT_EQ(rank::LookForRow(20, self, true, false, false, &list, 1, 0).alpha, 0);
    EXPECT_FLOAT_EQ(rank::LookForRow(20, other, true, false, false, &list, 1, 0).alpha, 1);
}

TEST(RankSeparatorLookTest, LinesZonesAndBubbles) {
    engine::Color tint{0, 0, 0, 1};
    // The result says whether a tint was written. The colour starts black, so a missing write
    // would show. Place 4 needs no tier: below the podium the line is always the same grey.
    ASSERT_TRUE(rank::LineTint(4, -1, &tint));
    EXPECT_TRUE(Same(tint, rank::Hex(0xd5d8dd)));
    // Indexed by tier, from 0 to 3: lines on the podium take the colour of the tier.
    const std::uint32_t podium[4] = {0xdca18f, 0x9fc3d1, 0xe3b373, 0xd6aee4};
    for (int tier = 0; tier < 4; ++tier) {
        ASSERT_TRUE(rank::LineTint(2, tier, &tint));
        EXPECT_TRUE(Same(tint, rank::Hex(podium[tier]))) << tier;
    }
    // A podium line without a known tier answers false, and the caller keeps the colour it has.
    EXPECT_FALSE(rank::LineTint(1, -1, &tint));

    // The border after place 30 is the one for moving up, with the arrow as drawn; the one after
    // 70 turns the same arrow by 180 degrees to point down.
    const rank::ZoneLook up = rank::LookForZone(30);
    EXPECT_EQ(up.key, 4010021);
    EXPECT_TRUE(Same(up.color, rank::Hex(0x0fac1b)));
    EXPECT_FLOAT_EQ(up.arrowZ, 0);
    const rank::ZoneLook down = rank::LookForZone(70);
    EXPECT_EQ(down.key, 4010022);
    EXPECT_TRUE(Same(down.color, rank::Hex(0xe04646)));
    EXPECT_FLOAT_EQ(down.arrowZ, 180);

    struct Case {
        int place;
        std::string sprite;
        int key;
    };
    // Both sides of each border are checked: 30 still belongs to the top zone and 70 to the middle
    // one. The sprite numbers don't follow the order of the zones, as the middle one uses 03 and
    // the bottom one 02.
    const Case bubbles[] = {{4, "ranking_tips_01", 4010018},  {30, "ranking_tips_01", 4010018},
                            {31, "ranking_tips_03", 4010019}, {70, "ranking_tips_03", 4010019},
                            {71, "ranking_tips_02", 4010020}, {100, "ranking_tips_02", 4010020}};
    for (const Case& c : bubbles) {
        EXPECT_EQ(rank::LookForTip(c.place).sprite, c.sprite) << c.place;
        EXPECT_EQ(rank::LookForTip(c.place).key, c.key) << c.place;
    }
}

}  // namespace
}  // namespace tessavel::testing
