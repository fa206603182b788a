// The dig event's record and tables: a new and an old save file, the debounced write (also while
// another loop event runs), a new loop's reset, and the theme's three tables with the rows and
// tables that cannot be played refused.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "WaBaoFixture.h"
#include "framework/EventName.h"
#include "persistence/FileUtility.h"
#include "support/LogCapture.h"

namespace tessavel::testing {
namespace {

// The record as a build before the downloaded-themes list wrote it.
struct OldWaBaoSaveData {
    bool HaveShowNoticePop = false;
    std::int32_t MagicWandCount = 0;
    std::int32_t MagicWandShowCount = 0;
    std::int32_t LevelIndex = 0;
    std::int32_t GuideStep = 0;
    bool EndCanShowIcon = false;
    bool BaseResDownloadOver = false;

    static constexpr auto NrbfLayout() {
        using T = OldWaBaoSaveData;
        // The class name and member names written to the file are those of the current record, so
        // the loader takes this for a WaBaoSaveData that merely has fewer members.
        return nrbf::Class<T>("WaBaoSaveData", nrbf::Member("HaveShowNoticePop", &T::HaveShowNoticePop),
                              nrbf::Member("MagicWandCount", &T::MagicWandCount),
                              nrbf::Member("MagicWandShowCount", &T::MagicWandShowCount),
                              nrbf::Member("LevelIndex", &T::LevelIndex), nrbf::Member("GuideStep", &T::GuideStep),
                              nrbf::Member("EndCanShowIcon", &T::EndCanShowIcon),
                              nrbf::Member("BaseResDownloadOver", &T::BaseResDownloadOver));
    }
};

// Adds loading to the shared fixture: the record from its save file and the theme's tables from
// files written into the content folder. Both helpers step frames until the callback comes,
// because the loads may finish in a later frame.
class WaBaoRecordTest : public WaBaoTest {
protected:
    bool LoadRecord() {
        // Drops whatever record the manager holds, so the values seen afterwards come from the
        // load.
        Dig().ResetForTests();
        bool done = false;
        Dig().LoadWaBaoData([&done] { done = true; });
        return StepUntil([&] { return done; });
    }
    // Loads the tables of theme 10000; the answer.
    std::optional<bool> LoadTables() {
        std::optional<bool> answer;
        Dig().LoadWaBaoConfig(10000, [&answer](bool ok) { answer = ok; });
        StepUntil([&] { return answer.has_value(); });
        // Stays empty if no answer came in time, which compares unequal to both true and false and
        // so fails either expectation.
        return answer;
    }
    // Builds one table row with one cover on each cell. `ids` fills the grid, so a playable row
    // needs rows * cols of them.
    static nlohmann::json Level(int level, int rows, int cols, const std::vector<std::string>& ids) {
        nlohmann::json cells = nlohmann::json::array();
        nlohmann::json placed = nlohmann::json::object();
        for (const std::string& id : ids) {
            cells.push_back({{"ID", id}, {"CoverCount", 1}});
            // Empty cells get no placement, and a sticker spanning several cells gets a single one
            // because the object is keyed by its ID: {"1.1", "0", "3.2", "3.2"} gives two
            // placements.
            if (id != "0") placed[id] = {{"X", 1.5}, {"Y", -2}, {"rotation", 10}, {"scale", 0.8}};
        }
        return {{"Level", level},     {"RowCount", rows},
                {"ColumnCount", cols}, {"CellList", cells},
                {"AwardList", nlohmann::json::array({{{"ID", 2}, {"Value", 50}}})}, {"TieZhiDic", placed}};
    }
    // The file names carry theme 10000, the same theme that LoadTables asks for.
    void WriteTables(const std::string& items, const std::string& levels, const std::string& library) {
        WriteContent("Config/WaBao/WaBaoItemList_10000.txt", items);
        WriteContent("Config/WaBao/WaBaoLevelList_10000.txt", levels);
        WriteContent("Config/WaBao/WaBaoLibrary_10000.txt", library);
    }
    static std::string GoodItems() {
        return R"([{"ID":"1.1","CellCount":1,"IconScale":1.2,"IconRot":1,"ParticleScale":2,"Key":7101},)"
               R"({"ID":"3.2","CellCount":3,"IconScale":1,"IconRot":0,"ParticleScale":1,"Key":7102}])";
    }
    static std::string GoodLevels() {
        // The cell counts match the grids: 2 x 2 takes four IDs and 1 x 2 takes two. Every ID
        // other than "0" is in GoodItems, so both rows are kept.
        return nlohmann::json::array({Level(1, 2, 2, {"1.1", "0", "3.2", "3.2"}), Level(2, 1, 2, {"1.1", "0"})})
            .dump();
    }
};

// With no save file the manager makes a starting record itself, and that record already counts as
// a change waiting to be written.
TEST_F(WaBaoRecordTest, ANewRecordHasOneWandAndTheEndIconAndIsWrittenASecondLater) {
    ASSERT_TRUE(LoadRecord());
    EXPECT_EQ(Dig().MagicWandCount(), 1);
    EXPECT_EQ(Dig().MagicWandShowCount(), 1);
    EXPECT_TRUE(Dig().EndCanShowIcon());
    EXPECT_FALSE(Dig().BaseResDownloadOver());
    EXPECT_GT(Dig().saveLeftTime(), 0.0f);
    // Just over the one-second delay, so the write has started; Drain then waits for it before the
    // file is read.
    frames_.StepSeconds(1.05f);
    ASSERT_TRUE(Drain());
    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, *Dig().record());
}

TEST_F(WaBaoRecordTest, ASaveWithoutTheDownloadedThemesLoadsWithAnEmptyList) {
    // Values that differ from a new record's, such as 6 wands instead of 1, so a record rebuilt
    // from scratch cannot pass for a loaded one.
    OldWaBaoSaveData old;
    old.MagicWandCount = 6;
    old.MagicWandShowCount = 4;
    old.LevelIndex = 3;
    old.GuideStep = 2;
    old.BaseResDownloadOver = true;
    // Written to the path the manager loads from, so LoadRecord goes through the normal loading of
    // a save.
    ASSERT_TRUE(FileUtility::SerializeBinaryToFile(old, FileConfig::GetWaBaoSaveDataPath(true)));
    ASSERT_TRUE(LoadRecord());
    EXPECT_EQ(Dig().MagicWandCount(), 6);
    EXPECT_EQ(Dig().MagicWandShowCount(), 4);
    EXPECT_EQ(Dig().LevelIndex(), 3);
    EXPECT_EQ(Dig().GuideStep(), 2);
    EXPECT_TRUE(Dig().record()->ThemeDownloadResList.empty());
    // The old flag says the base art was downloaded, but a theme is ready only if it is in the
    // list, which this save lacks.
    EXPECT_FALSE(Dig().IsReady(10000));
    // The next change writes the whole record with the list.
    Dig().AddThemeDownloadRes(10000);
    frames_.StepSeconds(1.05f);
    ASSERT_TRUE(Drain());
    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->ThemeDownloadResList, std::vector<std::int32_t>{10000});
    // The values read from the old file are carried over into the newly written one.
    EXPECT_EQ(saved->MagicWandCount, 6);
}

TEST_F(WaBaoRecordTest, SeveralChangesInASecondWriteOnceASecondAfterTheLast) {
    Dig().SetMagicWandCount(4);
    // Update is called with chosen times to place the changes exactly. After 0.5 + 0.6 = 1.1
    // seconds the first change is more than a second old, but the second one restarted the wait
    // and is only 0.6 old, so nothing is written yet.
    Dig().Update(0.5f);
    Dig().SetGuideStep(2);
    Dig().Update(0.6f);
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(Saved()) << "the second change waits a second of its own";
    Dig().SetFireworkBouquetProgressCount(5);
    // The third change restarts the wait again: 0.9 seconds is too short, and the 0.2 added below
    // brings it to 1.1.
    Dig().Update(0.9f);
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(Saved());
    Dig().Update(0.2f);
    ASSERT_TRUE(Drain());
    auto saved = Saved();
    ASSERT_TRUE(saved);
    // All three changes arrive in the same write, since the whole record is saved.
    EXPECT_EQ(saved->MagicWandCount, 4);
    EXPECT_EQ(saved->GuideStep, 2);
    EXPECT_EQ(saved->FireworkBouquetProgressCount, 5);
}

// Wands bought after the loop turned to another event are written all the same.
TEST_F(WaBaoRecordTest, ChangesAreWrittenWhateverLoopEventIsCurrent) {
    for (LoopActvityId current : {LoopActvityId::Merge, LoopActvityId::None}) {
        SCOPED_TRACE(static_cast<int>(current));
        // Makes another event, and then none, the current one; the pending write must not depend
        // on the dig event being current.
        loop_.id = current;
        // Counting up from the present value makes the second pass expect a number that the first
        // pass did not write, so a file left over from it cannot satisfy the check.
        const int wands = Dig().MagicWandCount() + 3;
        Dig().UpdateMagicWandCountWithoutNotify(wands);
        Dig().Update(1.0f);
        ASSERT_TRUE(Drain());
        auto saved = Saved();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->MagicWandCount, wands);
    }
}

TEST_F(WaBaoRecordTest, ANewLoopStartsOverButKeepsTheGuideTheSkipAndTheThemes) {
    // Gives the fields values that differ from those expected after the reset, so a field that is
    // wrongly kept or wrongly cleared shows up in the comparison below.
    WaBaoSaveData& r = Record();
    r.HaveShowNoticePop = r.HaveShowOpenPop = r.HaveShowEnd = true;
    r.MagicWandCount = 9;
    r.MagicWandShowCount = 7;
    r.AutoShowWaBaoGiftTime = 5;
    r.LevelIndex = 4;
    r.CellDataIndex = 2;
    r.Cells = {{"1.1", 1}};
    r.UseLibraryIndexs = {1, 2};
    r.HistoryLevelData = {{false, 0, {"1.1"}}};
    r.CollectTieZhis = {"1.1"};
    r.FireworkBouquetProgressCount = r.FireworkBouquetLeftCount = 3;
    r.WatchRvGetMagicCount = 2;
    r.CurrStageTieZhiCount = r.UseMagnetWandCount = r.CurrStageUseMagnetWandCount = 6;
    r.EndCanShowIcon = false;
    r.GuideStep = 2;
    r.JumpOverGuide = true;
    r.BaseResDownloadOver = true;
    r.ThemeDownloadResList = {10000, 10001};
    r.LastAutoShowBuyMagicWandTime = 8;
    // These two flags live outside the dig record, in the game's fragment data, and the reset has
    // to clear them as well.
    FragmentData& flags = *GameDataManager::Instance().FragmentData;
    flags.HaveEnterWaBao = flags.HaveShowWaBaoIconGuide = true;
    // Gives the manager tables to hold, so that the checks for dropped tables below mean
    // something.
    Dig().SetTablesForTests(Items({"1.1"}), {Row(1, 1, 1, {{"1.1", 1}})}, {Row(1, 1, 1, {{"1.1", 1}})});
    int redPoints = 0;
    auto onRedPoint = EventManager::ValueHandler<FunctionType>::From(
        [&redPoints](const FunctionType& type) { redPoints += type == FunctionType::WaBao; });
    EventManager::Instance().RegisterEvent<FunctionType>(EventName::UpdateFunctionBtnRedPoint, onRedPoint);

    Dig().ClearLoopData();

    // Starts from a default record and names just the exceptions: the starting values of a new
    // loop, and the guide step, the guide skip, the base art flag and the theme list carried over.
    // Comparing whole records catches any other field that survives.
    WaBaoSaveData expected;
    expected.MagicWandCount = expected.MagicWandShowCount = 1;
    expected.CanWatchAdGetMagicWand = true;
    expected.EndCanShowIcon = true;
    expected.GuideStep = 2;
    expected.JumpOverGuide = true;
    expected.BaseResDownloadOver = true;
    expected.ThemeDownloadResList = {10000, 10001};
    EXPECT_EQ(*Dig().record(), expected);
    EXPECT_FALSE(flags.HaveEnterWaBao);
    EXPECT_FALSE(flags.HaveShowWaBaoIconGuide);
    EXPECT_EQ(redPoints, 1);
    EXPECT_FALSE(Dig().TablesHeld()) << "the loop's theme loads its own tables";
    EXPECT_EQ(Dig().GetTieZhiTotalCount(), 0);
    // The reset itself counts as a change and is waiting to be written.
    EXPECT_GT(Dig().saveLeftTime(), 0.0f);
    // The handler refers to the local counter, so it must be gone before the test ends.
    EventManager::Instance().UnRegisterEvent<FunctionType>(EventName::UpdateFunctionBtnRedPoint, onRedPoint);
}

TEST_F(WaBaoRecordTest, TheTablesLoadOnceAndHoldEveryField) {
    // The library's single row has Level 7 and sticker 3.2, which GoodItems knows, so all three
    // tables are playable.
    WriteTables(GoodItems(), GoodLevels(), nlohmann::json::array({Level(7, 1, 1, {"3.2"})}).dump());
    ASSERT_EQ(LoadTables(), true);
    EXPECT_EQ(Dig().GetItemData("1.1"), (WaBaoItemData{"1.1", 1, 1.2f, 1, 2, 7101}));
    EXPECT_EQ(Dig().GetItemData("9.9"), WaBaoItemData{}) << "an unknown sticker gives the all-zero row";
    // Counts the rows of the item table, not the stickers placed in levels.
    EXPECT_EQ(Dig().GetTieZhiTotalCount(), 2);
    const WaBaoLevelData* first = Dig().GetHistoryLevelData(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->CellList.size(), 4u);
    // The cells keep the order of the file, so index 2 is the first of the two 3.2 cells in
    // {"1.1", "0", "3.2", "3.2"}.
    EXPECT_EQ(first->CellList[2], (WaBaoCellData{"3.2", 1}));
    EXPECT_EQ(first->AwardList, (std::vector<WaBaoAwardData>{{2, 50}}));
    EXPECT_EQ(first->TieZhiDic.at("3.2"), (WaBaoTieZhiData{1.5f, -2, 10, 0.8f}));
    // Held: a second load answers at once without the store.
    WriteTables("{ not json", "{ not json", "{ not json");
    std::optional<bool> again;
    Dig().LoadWaBaoConfig(10000, [&again](bool ok) { again = ok; });
    // Checked without stepping a frame, so the answer came inside the call; reading the broken
    // files would have given false.
    EXPECT_EQ(again, true);
}

// A table that gives nothing to play fails the load (the screen would divide by its size); rows
// that cannot be laid out are dropped with a logged error, the others kept.
TEST_F(WaBaoRecordTest, TablesWithoutPlayableRowsFailTheLoad) {
    const std::string library = nlohmann::json::array({Level(7, 1, 1, {"3.2"})}).dump();
    struct Case {
        const char* name;
        std::string items, levels, library;
        bool loads;
        size_t levelsKept;
        const char* logged;
    };
    // `levelsKept` is how many list rows survive. In the grid case 2 x 2 needs four cells and the
    // row has three, so one of the two rows is kept. Dropping rows does not fail the load by
    // itself, but a library left with no rows does.
    const Case cases[] = {
        {"not json", "{ not json", GoodLevels(), library, false, 0, "JSON"},
        {"no stickers", "[]", GoodLevels(), library, false, 0, "WaBaoItemList"},
        {"no levels", GoodItems(), "[]", library, false, 0, "WaBaoLevelList"},
        {"no library", GoodItems(), GoodLevels(), "[]", false, 0, "WaBaoLibraryList"},
        {"a row's cells do not fill its grid",
         GoodItems(), nlohmann::json::array({Level(1, 2, 2, {"1.1", "0", "3.2"}), Level(2, 1, 1, {"1.1"})}).dump(),
         library, true, 1, "格子数不对"},
        {"a row names an unknown sticker",
         GoodItems(), nlohmann::json::array({Level(1, 1, 2, {"1.1", "8.8"}), Level(2, 1, 1, {"1.1"})}).dump(),
         library, true, 1, "8.8"},
        {"every library row names an unknown sticker", GoodItems(), GoodLevels(),
         nlohmann::json::array({Level(7, 1, 1, {"8.8"})}).dump(), false, 0, "8.8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Tables already held would answer the next load at once and hide this case's files. The
        // reset also drops the record, so a new one is set.
        Dig().ResetForTests();
        Dig().SetRecordForTests(std::make_unique<WaBaoSaveData>());
        WriteTables(c.items, c.levels, c.library);
        // Created before the load, so that the errors logged during it are captured.
        engine::testing::LogCapture errors(engine::testing::LogCapture::ErrorsOnly);
        EXPECT_EQ(LoadTables(), c.loads);
        EXPECT_TRUE(errors.Has(c.logged));
        EXPECT_EQ(Dig().TablesHeld(), c.loads);
        if (c.loads) {
            ASSERT_NE(Dig().GetHistoryLevelData(0), nullptr);
            // The bad row was first in the file, so the surviving row, Level 2, moves up to index
            // 0.
            EXPECT_EQ(Dig().GetHistoryLevelData(0)->Level, 2) << "the bad row is gone";
            EXPECT_EQ(Dig().CheckUseLibrary(), false);
            // The library takes over as soon as the level index reaches the number of kept rows:
            // with one row kept, level 0 is still from the list and level 1 is not.
            Dig().SetLevel(int(c.levelsKept));
            EXPECT_TRUE(Dig().CheckUseLibrary());
        }
    }
}

TEST_F(WaBaoRecordTest, AMissingTableFailsAndARetryLoadsOnlyIt) {
    WriteTables(GoodItems(), GoodLevels(), nlohmann::json::array({Level(7, 1, 1, {"3.2"})}).dump());
    // The other two files stay in place, so the failure can come from the library table alone.
    std::filesystem::remove(content_ / "Config/WaBao/WaBaoLibrary_10000.txt");
    engine::AssetStore::Instance().Refresh();
    engine::testing::LogCapture errors(engine::testing::LogCapture::ErrorsOnly);
    EXPECT_EQ(LoadTables(), false);
    EXPECT_TRUE(errors.Has("10000 WaBaoLibraryList 加载失败"));
    // The item table is kept after the failed load, so the retry needs no more than the missing
    // table.
    EXPECT_EQ(Dig().GetTieZhiTotalCount(), 2) << "the tables that loaded stay";
    WriteContent("Config/WaBao/WaBaoLibrary_10000.txt",
                 nlohmann::json::array({Level(7, 1, 1, {"3.2"})}).dump());
    // The manager is not reset in between: the retry continues from the two tables already held.
    EXPECT_EQ(LoadTables(), true);
    EXPECT_TRUE(Dig().TablesHeld());
}

TEST_F(WaBaoRecordTest, TheBookProgressAndItsShare) {
    // With no stickers the total is 0, so the share has to be answered as 0 without dividing.
    EXPECT_EQ(Dig().GetPercent(), 0.0f) << "a theme without stickers";
    EXPECT_EQ(Dig().GetBookProgress(), "0/0");
    std::vector<std::string> ids;
    // Gives forty distinct IDs, "1.1" to "40.1"; the three put in the book below are among them,
    // which makes 3 / 40 = 0.075.
    for (int i = 1; i <= 40; ++i) ids.push_back(std::to_string(i) + ".1");
    Dig().SetTablesForTests(Items(ids), {}, {});
    Record().CollectTieZhis = {"1.1", "2.1", "3.1"};
    EXPECT_EQ(Dig().GetBookProgress(), "3/40");
    EXPECT_FLOAT_EQ(Dig().GetPercent(), 3.0f / 40.0f);
}

}  // namespace
}  // namespace tessavel::testing
