// The dig event's levels, covers, stickers, special rewards, wands and window: the fixed list in
// order and then the library without repeats, the book's rows for levels to come, the covers and
// stickers of a grid, and the window's edges.
#include <gtest/gtest.h>

#include <set>

#include "WaBaoFixture.h"
#include "framework/EventName.h"

namespace tessavel::testing {
namespace {

// Drives the dig manager through tables injected by `Tables` and a record the tests read and edit
// directly, so no file is loaded here. The rows are built to identify themselves: list rows carry
// Level numbers from 1 and library rows from 100, so the number answered tells which table and
// which row was used. A level is played by building its cells, reading its row and then ending it,
// and that order matters because ending it moves the manager on. History, used library rows, cells
// and collected stickers all live in the one record that the tests compare.
class WaBaoLevelsTest : public WaBaoTest {
protected:
    // A fixed list of `levels` rows (row i: one cell "1.1" with i + 1 covers, awards `awards(i)`) and a
    // library of `library` rows (row j: one cell "3.2" with j + 1 covers, Level 100 + j).
    void Tables(int levels, int library, std::function<std::vector<WaBaoAwardData>(int)> awards = {}) {
        std::vector<WaBaoLevelData> list, lib;
        for (int i = 0; i < levels; ++i)
            list.push_back(Row(i + 1, 1, 1, {{"1.1", i + 1}}, awards ? awards(i) : std::vector<WaBaoAwardData>{}));
        // Library row j has Level 100 + j, so subtracting 100 from an answered Level gives the row
        // index kept in UseLibraryIndexs.
        for (int j = 0; j < library; ++j) lib.push_back(Row(100 + j, 1, 1, {{"3.2", j + 1}}));
        Dig().SetTablesForTests(Items({"1.1", "3.2", "4.1"}), std::move(list), std::move(lib));
    }
    // Builds the current level and moves on from it; the row's Level number.
    int PlayLevel() {
        // Building comes first: it chooses the row for the level and writes the history entry, and
        // for a library level the row is not known before it.
        Dig().GetWabaoCells();
        // Taken before CurrentLevelOver, after which the current row is another one. The pointer
        // is read again afterwards, so it has to point into the tables, which stay in place.
        const WaBaoLevelData* row = Dig().GetCurrLevelData();
        Dig().CurrentLevelOver();
        return row ? row->Level : -1;
    }
};

TEST_F(WaBaoLevelsTest, TheListPlaysInOrderThenTheLibrary) {
    Tables(15, 3);
    for (int level = 0; level < 15; ++level) {
        SCOPED_TRACE(level);
        const std::vector<WaBaoCellData>& cells = Dig().GetWabaoCells();
        ASSERT_EQ(cells.size(), 1u);
        // Row i has i + 1 covers, so the cover count proves which row was built: level 4 must show
        // 5 covers.
        EXPECT_EQ(cells[0], (WaBaoCellData{"1.1", level + 1}));
        EXPECT_EQ(Dig().CellDataIndex(), level);
        EXPECT_FALSE(Dig().CheckUseLibrary());
        ASSERT_TRUE(Dig().HaveHistoryData(level));
        // A list level is recorded as not from the library, with its own index as the row and no
        // stickers yet.
        EXPECT_EQ(Dig().GetHistoryData(level), (WaBaoHistoryLevelData{false, level, {}}));
        Dig().CurrentLevelOver();
    }
    EXPECT_TRUE(Dig().CheckUseLibrary());
    const std::vector<WaBaoCellData>& cells = Dig().GetWabaoCells();
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].ID, "3.2");
    // The history is indexed by the overall level, 15 here, while the entry's Level is the row's
    // index inside the library, 0 to 2.
    const WaBaoHistoryLevelData entry = Dig().GetHistoryData(15);
    EXPECT_TRUE(entry.UseLibrary);
    EXPECT_EQ(entry.Level, Dig().CellDataIndex());
    EXPECT_EQ(Record().UseLibraryIndexs, std::vector<std::int32_t>{Dig().CellDataIndex()});
    // The library pick is random, so the expected Level is derived from the chosen index: index 2
    // must give Level 102.
    EXPECT_EQ(Dig().GetCurrLevelData()->Level, 100 + Dig().CellDataIndex());
}

TEST_F(WaBaoLevelsTest, ALevelInProgressKeepsItsCovers) {
    Tables(2, 2);
    Dig().GetWabaoCells();
    Dig().RemoveCover(0);
    // Asking again in the middle of a level must hand back the cells as played. A rebuild would
    // restore the cover removed above.
    const std::vector<WaBaoCellData>& again = Dig().GetWabaoCells();
    EXPECT_EQ(again[0].CoverCount, 0);
    EXPECT_EQ(Record().HistoryLevelData.size(), 1u) << "no second entry for the same level";
}

TEST_F(WaBaoLevelsTest, AThreeRowLibraryUsesEveryRowBeforeStartingOver) {
    // Several seeds are tried because one lucky order could visit all three rows even if repeats
    // were possible.
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        RandomU::Seed(seed);
        // The level index and the used library rows live in the record, so each seed needs a fresh
        // one.
        Record() = WaBaoSaveData{};
        Tables(1, 3);
        // Uses up the single list row, so the next picks come from the library.
        PlayLevel();
        std::set<int> first;
        // A set drops duplicates, so it reaches three members only if no row came twice.
        for (int i = 0; i < 3; ++i) first.insert(PlayLevel());
        EXPECT_EQ(first, (std::set<int>{100, 101, 102}));
        const int fourth = PlayLevel();
        EXPECT_GE(fourth, 100);
        EXPECT_LE(fourth, 102);
        // The fourth pick finds all three rows used, so the set starts over and holds just that
        // pick: Level 101 leaves {1}.
        EXPECT_EQ(Record().UseLibraryIndexs, std::vector<std::int32_t>{fourth - 100})
            << "the used set was emptied before the fourth pick";
    }
}

TEST_F(WaBaoLevelsTest, TheBookRowOfALevelPastPresentAndToCome) {
    Tables(15, 4);
    // Two levels played: the first of the list, then (as a test sets it) library row 2.
    Record().HistoryLevelData = {{false, 0, {}}, {true, 2, {}}};
    struct Case {
        int level;
        int rowLevel;  // the Level number of the row answered
    };
    // Level 1 answers 102 from the history although list row 1 has Level 2, since a played level
    // keeps the row it was played with. Past the 15 list rows the library repeats by its size of
    // 4: level 19 is (19 - 15) % 4 = 0, so 100, and level 33 is 18 % 4 = 2, so 102.
    const Case cases[] = {
        {0, 1}, {1, 102},  // from the history
        {2, 3},  {14, 15},  // from the list
        {15, 100}, {16, 101}, {18, 103}, {19, 100}, {33, 102},  // the library, over its own size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const WaBaoLevelData* row = Dig().GetHistoryLevelData(c.level);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Level, c.rowLevel);
    }
    EXPECT_EQ(Dig().GetHistoryData(5), WaBaoHistoryLevelData{}) << "no entry: an empty one";
}

TEST_F(WaBaoLevelsTest, CoversComeOffOneATimeAndNeverBelowZero) {
    // Sticker 3.2 lies in three cells, one of them already uncovered; the "0" cell has a cover but
    // no sticker.
    Record().Cells = {{"3.2", 2}, {"3.2", 1}, {"0", 1}, {"3.2", 0}};
    struct Step {
        int index;
        int covers[4];
        bool stickerClear;
    };
    // The third step hits a cell already at 0 and must leave it there; 9 and -1 lie outside the
    // grid and change nothing. The sticker counts as clear only at the last step, when cell 1, its
    // last covered cell, reaches 0.
    const Step steps[] = {
        {0, {1, 1, 1, 0}, false}, {0, {0, 1, 1, 0}, false}, {0, {0, 1, 1, 0}, false},
        {9, {0, 1, 1, 0}, false}, {-1, {0, 1, 1, 0}, false}, {1, {0, 0, 1, 0}, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.index);
        Dig().RemoveCover(s.index);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Dig().GetCellData(i).CoverCount, s.covers[i]);
        EXPECT_EQ(Dig().CheckIdCoverEqualZero("3.2"), s.stickerClear);
    }
    EXPECT_EQ(Dig().GetAllCoverCount(), 1);
    EXPECT_EQ(Dig().GetCellData(7), WaBaoCellData{}) << "outside the grid: an empty cell";
    // Sticker 3.2 is fully uncovered but still lies in the grid, and that alone keeps the level
    // open.
    EXPECT_FALSE(Dig().CheckAllOver());
    Dig().ResetCellDataWithId("3.2");
    // Collecting turns the sticker's three cells into empty "0" cells and leaves the cover on the
    // other cell alone.
    EXPECT_EQ(Record().Cells, (std::vector<WaBaoCellData>{{"0", 0}, {"0", 0}, {"0", 1}, {"0", 0}}));
    EXPECT_TRUE(Dig().CheckAllOver()) << "a cover over no sticker does not hold the level";
    EXPECT_TRUE(Dig().CheckIdCoverEqualZero("4.1")) << "a sticker not in the grid";
}

TEST_F(WaBaoLevelsTest, AStickerCollectedTwiceIsInTheBookOnceAndInTheLevelTwice) {
    Tables(2, 1);
    Dig().GetWabaoCells();
    ASSERT_FALSE(Dig().CheckHaveCollectTieZhi("3.2"));
    Dig().AddColletTieZhi("3.2");
    Dig().AddColletTieZhi("3.2");
    Dig().AddColletTieZhi("1.1");
    EXPECT_TRUE(Dig().CheckHaveCollectTieZhi("3.2"));
    // The book holds distinct stickers in the order they were first found, while the level's
    // history entry keeps repeats, which gives 2 against 3 below.
    EXPECT_EQ(Record().CollectTieZhis, (std::vector<std::string>{"3.2", "1.1"}));
    EXPECT_EQ(Dig().GetHistoryData(0).CollectTieZhi, (std::vector<std::string>{"3.2", "3.2", "1.1"}));
    EXPECT_EQ(Dig().CurrStageTieZhiCount(), 3);
    EXPECT_EQ(Dig().GetCollectTieZhiSetCount(), 2);
}

TEST_F(WaBaoLevelsTest, TheGuideLayoutIsNineSingleCovers) {
    Tables(2, 1);
    // Builds level 0 first, so that its history entry exists before the guide layout replaces the
    // cells; the size check at the end shows that no second entry is added.
    Dig().GetWabaoCells();
    const std::vector<WaBaoCellData>& cells = Dig().GetWabaoCells_Level1_D1();
    ASSERT_EQ(cells.size(), 9u);
    EXPECT_EQ(Dig().GetAllCoverCount(), 9);
    EXPECT_EQ(cells[0].ID, "3.2");
    EXPECT_EQ(cells[3].ID, "0");
    EXPECT_EQ(cells[8].ID, "4.1");
    EXPECT_EQ(Record().HistoryLevelData.size(), 1u);
}

TEST_F(WaBaoLevelsTest, TheSpecialRewardsFollowTheClearedFixedLevels) {
    // Row 1 awards the frame (11), row 3 the gallery picture (13); the avatar (10) never comes.
    Tables(5, 1, [](int row) {
        if (row == 1) return std::vector<WaBaoAwardData>{{2, 100}, {11, 1}};
        if (row == 3) return std::vector<WaBaoAwardData>{{13, 1}};
        return std::vector<WaBaoAwardData>{{2, 50}};
    });
    struct Case {
        int levelIndex;
        bool picture, frame, avatar;
    };
    // LevelIndex counts the cleared levels, so an award in row r is held once LevelIndex is above
    // r. The frame in row 1 is still missing at 1 and held at 2; the picture in row 3 is held at
    // 4.
    const Case cases[] = {
        {0, false, false, false}, {1, false, false, false}, {2, false, true, false},
        {4, true, true, false},   {5, true, true, true},  // the whole list cleared
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelIndex);
        Record().LevelIndex = c.levelIndex;
        EXPECT_EQ(Dig().CheckGetReward(0), c.picture);
        EXPECT_EQ(Dig().CheckGetReward(1), c.frame);
        EXPECT_EQ(Dig().CheckGetReward(2), c.avatar);
        // A reward that no row awards is reported only when all 5 list levels are cleared, and an
        // unknown index behaves the same way.
        EXPECT_EQ(Dig().CheckGetReward(3), c.levelIndex >= 5) << "no such reward";
    }
}

TEST_F(WaBaoLevelsTest, TheWindowHoldsFromItsStartToJustBeforeItsEnd) {
    struct Case {
        std::int64_t at;
        bool unlocked;
        bool inTime, open;
    };
    // The start second is inside the window and the end second is outside. The last case is within
    // the window but locked: in time, yet not open.
    const Case cases[] = {
        {loop_.start - 1, true, false, false}, {loop_.start, true, true, true},
        {loop_.end - 1, true, true, true},     {loop_.end, true, false, false},
        {loop_.start + 5, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at - loop_.start);
        At(c.at);
        unlocks_.open = c.unlocked;
        EXPECT_EQ(Dig().CheckInTime(), c.inTime);
        EXPECT_EQ(Dig().CheckIsOpen(), c.open);
    }
}

TEST_F(WaBaoLevelsTest, TheWandCountsTellTheirViews) {
    int countPosts = 0;
    auto onCount = EventManager::Handler::From([&countPosts](const EventObject&) { ++countPosts; });
    EventManager::Instance().RegisterEvent(EventName::UpdateMagicWandCount, onCount);
    int redPoints = 0;
    auto onRedPoint = EventManager::ValueHandler<FunctionType>::From(
        [&redPoints](const FunctionType& type) { redPoints += type == FunctionType::WaBao; });
    EventManager::Instance().RegisterEvent<FunctionType>(EventName::UpdateFunctionBtnRedPoint, onRedPoint);

    // Setting the count queues its event until EventManager::Update, whereas the shown count
    // further down notifies inside the call.
    Dig().SetMagicWandCount(5);
    EXPECT_EQ(countPosts, 0) << "posted: delivered with the next frame";
    EventManager::Instance().Update();
    EXPECT_EQ(countPosts, 1);
    Dig().UpdateMagicWandCountWithoutNotify(6);
    EventManager::Instance().Update();
    EXPECT_EQ(countPosts, 1);
    EXPECT_EQ(Dig().MagicWandCount(), 6);
    EXPECT_EQ(redPoints, 0);
    Dig().SetMagicWandShowCount(6);
    EXPECT_EQ(redPoints, 1) << "fired at once";
    EXPECT_EQ(Dig().MagicWandShowCount(), 6);
    // Both handlers capture locals by reference and the EventManager outlives the test, so they
    // have to be removed before the function returns.
    EventManager::Instance().UnRegisterEvent(EventName::UpdateMagicWandCount, onCount);
    EventManager::Instance().UnRegisterEvent<FunctionType>(EventName::UpdateFunctionBtnRedPoint, onRedPoint);
}

}  // namespace
}  // namespace tessavel::testing
