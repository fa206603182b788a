// The merge theme's six tables: the joined load (at once when held, false with the others kept
// when one is missing, the missing one retried), the starting board by theme, the lookups, the
// picture names that may become asset keys, and the theme's fixed facts.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "NewMergeFixture.h"
#include "events/loop_merge/NewMergeThemeRules.h"

namespace tessavel::testing {
namespace {

class NewMergeTablesTest : public NewMergeTest {
protected:
    // LoadNewMergeConfig's answer once it came.
    std::optional<bool> LoadConfig(int theme) {
        // Shared with the callback, which may outlive the wait. If no answer comes, the unset
        // value is returned, which equals neither true nor false in the tests' comparisons.
        auto answer = std::make_shared<std::optional<bool>>();
        Merge().LoadNewMergeConfig(theme, [answer](bool ok) { *answer = ok; });
        StepUntil([&] { return answer->has_value(); });
        return *answer;
    }
    void RemoveContent(const std::string& relative) {
        std::filesystem::remove(content_ / relative);
        // Has the store look at the content again after the removal, so that the next load meets
        // the missing file.
        engine::AssetStore::Instance().Refresh();
    }
};

TEST_F(NewMergeTablesTest, HeldTablesAnswerWithinTheCall) {
    FreshRecord();
    WriteTables(20000);
    ASSERT_EQ(LoadConfig(20000), std::optional<bool>(true));
    ASSERT_TRUE(Merge().AllTablesLoaded());
    // Two flags, because a callback that never ran and one that answered false would look the same
    // in one. No frame is stepped between the call and the checks.
    bool answered = false, answer = false;
    Merge().LoadNewMergeConfig(20000, [&](bool ok) {
        answered = true;
        answer = ok;
    });
    EXPECT_TRUE(answered);
    EXPECT_TRUE(answer);
}

TEST_F(NewMergeTablesTest, AMissingTableAnswersFalseKeepsTheOthersAndIsTriedAgain) {
    FreshRecord();
    WriteTables(20000);
    // One table of the six is taken away, so the joined load as a whole must fail while the other
    // five remain usable.
    RemoveContent("Config/NewMerge/NewMergeBookTypeData_20000.txt");
    EXPECT_EQ(LoadConfig(20000), std::optional<bool>(false));
    EXPECT_FALSE(Merge().AllTablesLoaded());
    EXPECT_EQ(Merge().GetBookTypeList(), nullptr);
    EXPECT_NE(Merge().GetMergeItemData(5), nullptr) << "the tables that loaded stay";
    EXPECT_NE(Merge().GetProgressGiftList(), nullptr);
    EXPECT_NE(Merge().GetRewardListWithType(2), nullptr);
    // The five held ones are not read again: their files may go, the missing one comes.
    RemoveContent("Config/NewMerge/NewMergeItem_20000.txt");
    // Were the item table read again, its removed file would make this load answer false. The new
    // file has a single row, which the size of 1 below confirms as the one loaded.
    WriteContent("Config/NewMerge/NewMergeBookTypeData_20000.txt", R"([{"Type":2,"Key":1,"Count":5}])");
    EXPECT_EQ(LoadConfig(20000), std::optional<bool>(true));
    ASSERT_NE(Merge().GetBookTypeList(), nullptr);
    EXPECT_EQ(Merge().GetBookTypeList()->size(), 1u);
}

TEST_F(NewMergeTablesTest, AnEmptyBoardGetsTheThemesStartingCells) {
    struct Case {
        int theme;
        int cells;
    };
    // Three board sizes occur: 49 cells for 20000, 25 for 20001 and 20003, and 48 for 20005 and
    // 20006.
    for (const Case c : {Case{20000, 49}, Case{20001, 25}, Case{20003, 25}, Case{20005, 48}, Case{20006, 48}}) {
        SCOPED_TRACE(c.theme);
        // Both the record in memory and its file have to go, or the next theme would find the last
        // one's board and keep it, since only an empty board is filled.
        Merge().ResetForTests();
        FileUtility::RemoveFile(FileConfig::GetNewMergeSaveDataPath(true));
        RunMerge(c.theme);
        FreshRecord();
        WriteTables(c.theme);
        ASSERT_EQ(LoadConfig(c.theme), std::optional<bool>(true));
        ASSERT_EQ(Merge().GetCellCount(), c.cells);
        // Each cell must equal the table's default at the same index, so the order is checked
        // along with the count.
        for (int i = 0; i < c.cells; ++i) ASSERT_EQ(Merge().GetCells()[size_t(i)], Merge().GetDefualtCellData(i));
        EXPECT_FALSE(Merge().HasPendingSave()) << "the board is written with the next change";
    }
}

TEST_F(NewMergeTablesTest, ABoardInPlayKeepsItsCells) {
    FreshRecord();
    // The cell is added before the tables load, so the load meets a board that is not empty. One
    // cell is enough to keep the 49 starting ones out.
    Merge().AddCell(NewMergeCellData{3, 0, 9, true, 0, 0, 0, false});
    WriteTables(20000);
    ASSERT_EQ(LoadConfig(20000), std::optional<bool>(true));
    ASSERT_EQ(Merge().GetCellCount(), 1);
    EXPECT_EQ(Merge().GetCells()[0].ItemId, 9);
}

TEST_F(NewMergeTablesTest, LookupsAnswerFromTheTablesAndNothingOutsideThem) {
    FreshRecord();
    EXPECT_EQ(Merge().GetMergeItemData(1), nullptr) << "no table yet";
    EXPECT_EQ(Merge().GetIdsCount(), 0);
    EXPECT_EQ(Merge().GetDefualtCellData(0), NewMergeCellData::Fallback());
    // With 60 given here, indexes 0 to 59 exist. The checks below take both sides of that edge: 59
    // answers from the table, while 60 and -1 give the same fallback cell.
    WriteTables(20000, 60);
    ASSERT_EQ(LoadConfig(20000), std::optional<bool>(true));
    ASSERT_NE(Merge().GetMergeItemData(12), nullptr);
    EXPECT_TRUE(Merge().GetMergeItemData(12)->Highest);
    EXPECT_TRUE(Merge().CheckHaveId(33));
    EXPECT_FALSE(Merge().CheckHaveId(34));
    auto grass = Merge().GetIdsWithType(2);
    EXPECT_EQ(*grass, (std::vector<int>{13, 14, 15, 16, 17}));
    // The list is handed back to the cache by move, so it must not be used after this line.
    ListCache::RecycleList(std::move(grass));
    // Pages for types 2 and 3: five grass and nine food items.
    EXPECT_EQ(Merge().GetIdsCount(), 14);
    EXPECT_EQ(Merge().GetRewardListWithType(3)->at(0).itemId, 14);
    EXPECT_EQ(Merge().GetRewardListWithType(4), nullptr);
    EXPECT_EQ(Merge().GetAreaUnlockTable()->at(5), 3);
    EXPECT_EQ(Merge().GetDefualtCellData(59).AreaId, 6);
    const NewMergeCellData outside = Merge().GetDefualtCellData(60);
    EXPECT_EQ(outside.ItemId, -1);
    EXPECT_TRUE(outside.Unlock);
    EXPECT_EQ(Merge().GetDefualtCellData(-1), outside);
    EXPECT_EQ(Merge().GetItemSpriteKey(4), "Textures/Texture/NewMerge/20000/item_4");
    // An unknown id gives an empty key, not a path to a picture that is not there.
    EXPECT_EQ(Merge().GetItemSpriteKey(99), "");
}

TEST_F(NewMergeTablesTest, ItemsWhosePictureNameIsNoAssetKeyAreDropped) {
    RunMerge(20001);
    FreshRecord();
    WriteTables(20001);
    // Written after WriteTables, so that it replaces the item table from there.
    WriteContent("Config/NewMerge/NewMergeItem_20001.txt",
                 R"({"0":{"Id":0,"Type":0,"Icon":"door_shut|door_open"},)"
                 R"("1":{"Id":1,"Type":1,"Icon":"../../Config/LoopActivity"},)"
                 R"("2":{"Id":2,"Type":1,"Icon":"a|b|c"},)"
                 R"("3":{"Id":3,"Type":1,"Icon":"ring/3"},)"
                 R"("4":{"Id":4,"Type":1,"Icon":""},)"
                 R"("5":{"Id":5,"Type":1,"Icon":"ribbon-5.v2"}})");
    ASSERT_EQ(LoadConfig(20001), std::optional<bool>(true));
    // Each is refused for its own reason: 1 climbs out of the picture folder, 2 has two bars, 3
    // has a slash and 4 is empty. The load still answers true, so a bad row costs only that row.
    for (int dropped : {1, 2, 3, 4}) EXPECT_FALSE(Merge().CheckHaveId(dropped)) << dropped;
    // In this theme one bar joins two pictures: the first is the default and the second is given
    // when the flag is true.
    EXPECT_EQ(Merge().GetItemSpriteKey(0), "Textures/Texture/NewMerge/20001/door_shut");
    EXPECT_EQ(Merge().GetItemSpriteKey(0, true), "Textures/Texture/NewMerge/20001/door_open");
    EXPECT_EQ(Merge().GetItemSpriteKey(5), "Textures/Texture/NewMerge/20001/ribbon-5.v2");
    // Outside a door theme a bar is refused too.
    EXPECT_FALSE(newmerge::ValidIcon(20000, "a|b"));
}

TEST_F(NewMergeTablesTest, ItemTypesFollowTheThemesIdRanges) {
    struct Case {
        int theme;
        int id;
        int type;
    };
    // The pairs sit on the edges of the ranges. In theme 20000, ids 13 to 17 are type 2, 18 to 26
    // type 3, 27 to 31 type 4, and 34 falls back to 1. Theme 20001 starts type 2 at 14, one later.
    // Themes 19999 and 20007 give 1.
    const Case cases[] = {
        {20000, 32, 5}, {20001, 32, 1}, {20002, 32, 1}, {20003, 32, 4}, {20004, 32, 4}, {20005, 32, 4},
        {20006, 32, 4}, {20002, 21, 0}, {20005, 21, 0}, {20006, 21, 0}, {20002, 0, 1},  {20005, 0, 1},
        {20000, 0, 0},  {20001, 0, 0},  {20004, 0, 0},  {20000, 12, 1}, {20000, 13, 2}, {20000, 17, 2},
        {20000, 18, 3}, {20000, 26, 3}, {20000, 27, 4}, {20000, 31, 4}, {20000, 33, 5}, {20000, 34, 1},
        {20001, 13, 1}, {20001, 14, 2}, {20001, 21, 2}, {20001, 22, 3}, {20001, 31, 4}, {20002, 12, 1},
        {20002, 13, 2}, {20002, 20, 2}, {20002, 22, 3}, {20002, 31, 4}, {20003, -1, 1}, {19999, 0, 1},
        {20007, 32, 1},
    };
    for (const Case& c : cases) {
        // Only the current event is set; this test loads neither a record nor tables, so the type
        // has to come from the theme and the id alone.
        RunMerge(c.theme);
        EXPECT_EQ(Merge().GetItemType(c.id), c.type) << "theme " << c.theme << " id " << c.id;
    }
}

TEST_F(NewMergeTablesTest, PanelNamesLevelsAndRewardPagesFollowTheTheme) {
    struct Case {
        int theme;
        const char* view;
        int maxLevel;
        int page0, page1, page2;
    };
    // Theme 20000 orders its reward pages 2, 3, 1 and the other merge themes 3, 2, 1. The last two
    // rows, 10001 and 0, are no merge themes: they get the default panel, level 12 and type 1 on
    // every page.
    const Case cases[] = {
        {20000, "NewMergeView", 12, 2, 3, 1},        {20001, "OpenDoorMergeView", 13, 3, 2, 1},
        {20002, "EasterMergeView", 12, 3, 2, 1},     {20003, "OpenDoorMergeView2", 13, 3, 2, 1},
        {20004, "OpenDoorMergeView3", 13, 3, 2, 1},  {20005, "EasterMergeView2", 12, 3, 2, 1},
        {20006, "EasterMergeView3", 12, 3, 2, 1},    {10001, "NewMergeView", 12, 1, 1, 1},
        {0, "NewMergeView", 12, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        RunMerge(c.theme);
        EXPECT_EQ(Merge().GetMainViewName(), c.view);
        EXPECT_EQ(Merge().GetMaxLevel(), c.maxLevel);
        EXPECT_EQ(Merge().GetRewardType(0), c.page0);
        EXPECT_EQ(Merge().GetRewardType(1), c.page1);
        EXPECT_EQ(Merge().GetRewardType(2), c.page2);
    }
}

}  // namespace
}  // namespace tessavel::testing
