// The rules of a level's win: the completion test of each board kind with the progress count it
// stores, the join progress, the coin award of each level kind, the level-complete panel by kind
// and the finish reports with the keys each carries.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "board/core/BoardCoreFixture.h"
#include "board/modes/RingPiece.h"
#include "board/modes/TukuaiPiece.h"
#include "level/screen/WinCheck.h"
#include "level/session/LevelSession.h"

namespace tessavel::testing {
namespace {

using engine::Vector2;
using T = ActivityLevelType;

// Builds boards straight into the level's piece tables, so a test chooses which pieces exist and
// which are complete without playing the level. The piece state travels through a separate record
// that each piece points to.
class WinCheckTest : public BoardCoreTest {
protected:
    // The record's state field is a plain int, so the enum values are converted once here for use
    // by the helpers and tests below.
    static constexpr int kComplete = int(PieceStateID::Complete);
    static constexpr int kNormal = int(PieceStateID::Normal);

    // A Six grid level of that kind with an empty piece table.
    LevelGameData& GridLevel(T type) {
        LevelGameData& level = EnterLevel(GameMode::Normal);
        level.ActivityLevelType = type;
        // Six rows by six columns make 36 cells, the number the grid tests count up to when they
        // expect a win.
        level.LevelDifficultyData.RowCount = 6;
        level.LevelDifficultyData.ColumnCount = 6;
        return level;
    }
    // A shaped level gets no row or column count here. Its difficulty id is what the completion
    // test goes by, so each case passes it in.
    LevelGameData& RoundLevel(T type, int difficultyId) {
        LevelGameData& level = EnterLevel(GameMode::Round);
        level.ActivityLevelType = type;
        level.LevelDifficultyData.ID = difficultyId;
        return level;
    }
    // The returned pointer stays valid while further records are added, because a deque's
    // push_back does not move its existing elements. A vector could reallocate and leave earlier
    // pieces with dangling LevelData.
    PieceGameData* Record(int state) {
        records_.push_back({});
        records_.back().PieceState = state;
        return &records_.back();
    }
    // `count` grid pieces in table order from cell index `first`, in that state.
    std::vector<Piece*> AddGrid(LevelGameData& level, int first, int count, int state) {
        std::vector<Piece*> made;
        for (int i = first; i < first + count; ++i) {
            // The index runs along a row first: index 16 gives column 16 % 6 = 4 and row 16 / 6 =
            // 2. Ranges passed to separate calls must not overlap, or two pieces would claim the
            // same cell.
            Piece* p = MakePiece({float(i % 6), float(i / 6)}, false);
            p->LevelData = Record(state);
            (*level.PieceTable)[p->Key()] = engine::Ref<Piece>(p);
            made.push_back(p);
        }
        // The pieces come back in index order, which lets a caller link direct neighbours by
        // walking the vector.
        return made;
    }
    // Places pieces eight to a row, so index 43 lands at column 3, row 5. Each call starts again
    // at index 0, so a second call on the same level would repeat image positions already used.
    void AddRound(LevelGameData& level, int count, int state) {
        for (int i = 0; i < count; ++i) {
            auto* p = engine::GameObject::Create()->AddComponent<PieceForRound>();
            p->TemplateData.ImagePos = {i % 8, i / 8};
            p->LevelData = Record(state);
            (*level.PieceTableForRound)[p->Key()] = engine::Ref<PieceForRound>(p);
        }
    }
    // The first `complete` rings are complete and the rest normal. The diagonal positions (i, i)
    // serve just as distinct table keys, not as a board layout.
    void AddRings(LevelGameData& level, int complete, int total) {
        for (int i = 0; i < total; ++i) {
            auto* ring = engine::GameObject::Create()->AddComponent<RingPiece>();
            ring->LevelData = Record(i < complete ? kComplete : kNormal);
            (*level.RingPieceTable)[Vector2(float(i), float(i))] = engine::Ref<RingPiece>(ring);
        }
    }
    // Same scheme as AddRings, but filling the tile table, so one case list can drive both kinds.
    void AddTiles(LevelGameData& level, int complete, int total) {
        for (int i = 0; i < total; ++i) {
            auto* tile = engine::GameObject::Create()->AddComponent<TukuaiPiece>();
            tile->LevelData = Record(i < complete ? kComplete : kNormal);
            (*level.TukuaiPieceTable)[Vector2(float(i), float(i))] = engine::Ref<TukuaiPiece>(tile);
        }
    }

    // Stable addresses for the pieces' records.
    std::deque<PieceGameData> records_;
};

// ---- Completion --------------------------------------------------------------------------------

TEST_F(WinCheckTest, RingsAndTilesCompleteWhenEveryOneIsAndStoreTheirCountOtherwise) {
    struct Case {
        const char* name;
        T type;
        // Selects which table is filled and has to agree with `type`, since GridCompletion
        // receives the level alone.
        bool rings;
        int complete, total;
        bool won;
    };
    // The last row guards the empty board: with 0 of 0 complete, a bare "none is incomplete" test
    // would call it won. It must instead be not won, with a stored count of 0.
    const std::vector<Case> cases = {
        {"main-path rings, 7 of 9", T::Ring, true, 7, 9, false},
        {"main-path rings, all 9", T::Ring, true, 9, 9, true},
        {"stage rings, 2 of 3", T::CompAllLevelGamePlayRing, true, 2, 3, false},
        {"tiles, 4 of 5", T::Tukuai, false, 4, 5, false},
        {"tiles, all 5", T::Tukuai, false, 5, 5, true},
        {"no rings at all", T::Ring, true, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelGameData& level = GridLevel(c.type);
        if (c.rings)
            AddRings(level, c.complete, c.total);
        else
            AddTiles(level, c.complete, c.total);
        const WinCheck::Completion got = WinCheck::GridCompletion(level);
        EXPECT_EQ(got.complete, c.won);
        EXPECT_EQ(got.borderRibbon, c.won) << "the ribbon comes with the win only";
        if (c.won) {
            // On a ring or tile win the optional count is left unset. The grid kinds tested
            // further down differ: a main-path grid stores its count even when won.
            EXPECT_FALSE(got.progressCount);
        } else {
            ASSERT_TRUE(got.progressCount);
            EXPECT_EQ(*got.progressCount, c.complete);
        }
        // The level is left before the session is reset, so the next case starts with its own
        // level and tables. The records stay in the deque until the fixture goes, so no piece
        // loses its record midway.
        level.ExitGame();
        LevelSession::Instance().ResetForTests();
    }
}

TEST_F(WinCheckTest, AGridBoardCountsItsLooseGroupsInTheJoinProgress) {
    // Ten pieces home, one loose group of five (cells 0..4 of the third row), the rest loose alone:
    // 10 + (5 - 1).
    LevelGameData& level = GridLevel(T::Canju);
    AddGrid(level, 0, 10, kComplete);
    AddGrid(level, 10, 2, kNormal);
    std::vector<Piece*> group = AddGrid(level, 12, 5, kNormal);
    // Links each piece to the next, four links for five pieces. FindJointPieces is then started
    // from the first piece alone, and the check on group[3] shows that the other members see the
    // whole group too.
    for (std::size_t i = 1; i < group.size(); ++i) group[i - 1]->AddNewJoinPiece(group[i]);
    group[0]->FindJointPieces();
    // Fills cells 17 to 35, which brings the table to 10 + 2 + 5 + 19 = 36 pieces. The board is
    // therefore full, and it fails to complete because pieces are loose, not because any are
    // absent.
    AddGrid(level, 17, 19, kNormal);
    ASSERT_EQ(group[3]->JointPieces().size(), 5u);
    // A group adds its size less one, and is counted once rather than per member. A piece lying
    // alone adds 1 - 1 = 0, so the 21 single pieces leave the total at 14.
    EXPECT_EQ(WinCheck::GridJoinProgress(level), 14);
    const WinCheck::Completion got = WinCheck::GridCompletion(level);
    EXPECT_FALSE(got.complete);
    ASSERT_TRUE(got.progressCount);
    EXPECT_EQ(*got.progressCount, 14);
    EXPECT_FALSE(got.borderRibbon);
}

TEST_F(WinCheckTest, AGridBoardIsCompleteOnlyWithEveryPieceOfItsGridHome) {
    struct Case {
        const char* name;
        T type;
        int home, loose;
        bool won;
        bool storesProgress;
    };
    // The third row has 35 pieces, all complete, and still must not win: the test compares against
    // the 36 cells of the grid, not against the size of the table.
    const std::vector<Case> cases = {
        {"list level, all 36 home", T::Normal, 36, 0, true, false},
        {"list level, 35 home", T::Normal, 35, 1, false, false},
        {"list level, 35 pieces in the table", T::Normal, 35, 0, false, false},
        {"main-path level, all 36 home", T::Canju, 36, 0, true, true},
        {"block level, 30 of 36", T::Block, 30, 6, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelGameData& level = GridLevel(c.type);
        AddGrid(level, 0, c.home, kComplete);
        // Starts where the home pieces end, so no cell is used twice. With 35 home, the one loose
        // piece takes index 35, the last cell.
        AddGrid(level, c.home, c.loose, kNormal);
        const WinCheck::Completion got = WinCheck::GridCompletion(level);
        EXPECT_EQ(got.complete, c.won);
        EXPECT_EQ(got.progressCount.has_value(), c.storesProgress) << "a list level stores no progress here";
        if (c.storesProgress) {
            // None of the loose pieces is joined, so they add nothing and the progress equals the
            // home count: 30 for the block level, 36 for the won main-path level.
            EXPECT_EQ(*got.progressCount, c.home);
        }
        EXPECT_FALSE(got.borderRibbon);
        level.ExitGame();
        LevelSession::Instance().ResetForTests();
    }
}

TEST_F(WinCheckTest, AShapedBoardNeedsItsDifficultysPieceCountAndStoresItsProgressLessFour) {
    struct Case {
        const char* name;
        T type;
        int difficultyId, home, loose;
        bool won;
    };
    // The needed count comes from the difficulty id: 28 for 0, 44 for 1 and 64 for 2. Rows just
    // below those counts cover both ways to fall short, a piece absent from the table (43 of 44)
    // and a piece still loose (63 + 1). Id 5 has no count to reach, so even 28 complete pieces do
    // not win.
    const std::vector<Case> cases = {
        {"main path, 12 home and nothing joined", T::Canju, 0, 12, 16, false},
        {"difficulty 1 with 43 pieces, all home", T::Canju, 1, 43, 0, false},
        {"difficulty 1 with 44 pieces, all home", T::Canju, 1, 44, 0, true},
        {"difficulty 0, all 28 home", T::Normal, 0, 28, 0, true},
        {"difficulty 2, one of 64 loose", T::Normal, 2, 63, 1, false},
        {"difficulty 5 never completes", T::Normal, 5, 28, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelGameData& level = RoundLevel(c.type, c.difficultyId);
        AddRound(level, c.home, kComplete);
        for (int i = 0; i < c.loose; ++i) {
            auto* p = engine::GameObject::Create()->AddComponent<PieceForRound>();
            // Columns from 100 up lie outside the 0 to 7 that AddRound uses, so loose pieces
            // cannot replace home ones in the table.
            p->TemplateData.ImagePos = {100 + i, 0};
            p->LevelData = Record(kNormal);
            (*level.PieceTableForRound)[p->Key()] = engine::Ref<PieceForRound>(p);
        }
        const WinCheck::Completion got = WinCheck::RoundCompletion(level);
        EXPECT_EQ(got.complete, c.won);
        if (c.type == T::Normal) {
            EXPECT_FALSE(got.progressCount);
        } else {
            ASSERT_TRUE(got.progressCount);
            // The stored value is four below the home count, won or not: 12 home gives 8, and the
            // won board of 44 gives 40.
            EXPECT_EQ(*got.progressCount, c.home - 4);
        }
        EXPECT_FALSE(got.borderRibbon) << "never on the shaped twin";
        level.ExitGame();
        LevelSession::Instance().ResetForTests();
    }
}

// ---- Award, panel, reports ---------------------------------------------------------------------

TEST(WinRules, TheCoinAwardFollowsTheLevelKind) {
    LevelDifficultyData row;
    // The three amounts differ, so an award read from the wrong source shows up as a wrong number.
    row.NormalAward = 40;
    row.RotateAward = 60;
    LevelInfoActivityData path;
    path.LevelType = int(LevelType::Activity);
    path.CoinAward = 25;
    struct Case {
        const char* name;
        T type;
        bool rotated;
        const LevelInfoActivityData* path;
        int award;
    };
    // The last two rows pass a descriptor worth 25, and one is also rotated, yet expect 0: a stage
    // level takes neither the path's award nor the difficulty row's. A main-path level with a null
    // descriptor also yields 0 instead of falling back to the row's 40.
    const std::vector<Case> cases = {
        {"list level", T::Normal, false, nullptr, 40},
        {"list level rotated", T::Normal, true, nullptr, 60},
        {"main-path ring level", T::Ring, false, &path, 25},
        {"main-path level without its descriptor", T::Canju, false, nullptr, 0},
        {"stage blank level", T::CompAllLevelGamePlayBlank, false, &path, 0},
        {"stage ring level", T::CompAllLevelGamePlayRing, true, &path, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(WinCheck::CoinAward(c.type, c.rotated, row, c.path), c.award) << c.name;

    // Only a path descriptor is read as one.
    EXPECT_EQ(WinCheck::AsPathLevel(&path), &path);
    LevelInfoBaseData listLevel;
    // The LevelType value decides whether the descriptor is accepted, and a null input gives null
    // back.
    listLevel.LevelType = int(LevelType::Others);
    EXPECT_EQ(WinCheck::AsPathLevel(&listLevel), nullptr);
    EXPECT_EQ(WinCheck::AsPathLevel(nullptr), nullptr);
}

TEST(WinRules, EachLevelKindHandsOverToItsOwnLevelCompletePanel) {
    // The two ring kinds go to different panels, so being a ring board does not settle the choice;
    // belonging to a stage does.
    const std::vector<std::pair<T, std::string>> cases = {
        {T::Normal, "ContinueUIPanel"},
        {T::Canju, "ActivityContinueUIPanel"},
        {T::Tukuai, "ActivityContinueUIPanel"},
        {T::Ring, "ActivityContinueUIPanel"},
        {T::CompAllLevelGamePlayBlank, "CompAllLevelContinueUIPanel"},
        {T::CompAllLevelGamePlayRing, "CompAllLevelContinueUIPanel"},
    };
    for (const auto& [type, panel] : cases) EXPECT_EQ(WinCheck::ContinuePanelOf(type), panel) << int(type);
}

using Keys = std::map<std::string, std::string>;
// Despite its name this keeps the reports in their sent order, which the tests compare. Just the
// keys inside each report are put in a map, so their order does not matter.
std::vector<std::pair<std::string, Keys>> Sorted(const std::vector<WinCheck::Report>& reports) {
    std::vector<std::pair<std::string, Keys>> out;
    for (const auto& r : reports) out.push_back({r.name, Keys(r.parameters.begin(), r.parameters.end())});
    return out;
}

TEST(WinRules, AListLevelReportsItsPassTimeAndCombosWithThePicturesKind) {
    WinCheck::FinishFacts f;
    f.type = T::Normal;
    f.piecesNum = 36;
    f.pictureType = "calendar";
    f.date = "20261230";
    f.firstCalendarPass = true;
    f.totalTime = 95;
    f.sumCombo = 7;
    const Keys first = {{"pieces_num", "36"}, {"type", "calendar"}, {"date", "20261230"}};
    // Both copies start from the pass report, so the time report carries no combo and the combo
    // report no time.
    Keys withTime = first, withCombo = first;
    withTime["time"] = "95";
    withCombo["sum_combo"] = "7";
    const std::vector<std::pair<std::string, Keys>> expected = {
        {"puzzle_pass", first},
        {"puzzle_time", withTime},
        {"puzzle_sumcombo", withCombo},
        {"calendar_firstpuzzlepass", {{"pieces_num", "36"}}},
    };
    EXPECT_EQ(Sorted(WinCheck::FinishReports(f)), expected);

    // A gallery picture: no kind, no date, no calendar report.
    f.pictureType.clear();
    f.date.clear();
    f.firstCalendarPass = false;
    const auto plain = Sorted(WinCheck::FinishReports(f));
    // Stops the test before plain[0] and plain[2] are indexed if the number of reports is wrong.
    ASSERT_EQ(plain.size(), 3u);
    EXPECT_EQ(plain[0].second, (Keys{{"pieces_num", "36"}}));
    EXPECT_EQ(plain[2].second, (Keys{{"pieces_num", "36"}, {"sum_combo", "7"}}));
}

TEST(WinRules, PathAndStageLevelsCarryTheirKeysFromReportToReport) {
    WinCheck::FinishFacts f;
    // All facts are filled in for both kinds. The stage and level id set here must therefore be
    // left out of the path reports, while the stage reports carry them as "stage" and "image_id".
    f.levelNum = 12;
    f.home = true;
    f.maxCombo = 30;
    f.sumCombo = 18;
    f.totalTime = 200;
    f.abTest = 1;
    f.stage = 3;
    f.levelId = 5005;

    f.type = T::Ring;
    const Keys pass = {{"level_num", "12"}, {"max_combo", "30"}, {"test", "1"}};
    Keys combo = pass, time = pass;
    combo["sum_combo"] = "18";
    time["time"] = "200";
    // Here the combo report comes before the time report, the reverse of a list level. The opening
    // pass_level report has its own two keys and shares none of the later ones except level_num.
    const std::vector<std::pair<std::string, Keys>> path = {
        {"pass_level", {{"level_num", "12"}, {"home", "1"}}},
        {"level_pass", pass},
        {"level_sumcombo", combo},
        {"level_time", time},
    };
    EXPECT_EQ(Sorted(WinCheck::FinishReports(f)), path);

    // The same facts are reused, so the values not reassigned here, such as the combos and the
    // time, carry over into the stage reports.
    f.type = T::CompAllLevelGamePlayBlank;
    f.home = false;
    f.abTest = 2;  // outside the test groups: no "test"
    const Keys stagePass = {{"level_num", "12"}, {"stage", "3"}, {"image_id", "5005"}, {"max_combo", "30"}};
    Keys stageCombo = stagePass, stageTime = stagePass;
    stageCombo["sum_combo"] = "18";
    stageTime["time"] = "200";
    const std::vector<std::pair<std::string, Keys>> stage = {
        {"pass_level", {{"level_num", "12"}, {"home", "0"}}},
        {"stagelevel_pass", stagePass},
        {"stagelevel_sumcombo", stageCombo},
        {"stagelevel_time", stageTime},
    };
    EXPECT_EQ(Sorted(WinCheck::FinishReports(f)), stage);
}

}  // namespace
}  // namespace tessavel::testing
