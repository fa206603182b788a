/*
 * Feeds LevelGameData::Create hand-made setups and checks which levels are made and which are
 * refused. The fixture first loads a small difficulty table through the game data manager, and
 * Create looks up its grid size there. A setup owns its templates and is moved into Create, so a
 * setup or table can be used for one call only. A refusal must give its reason in the error string
 * and return a grid table to the DictionaryCache pool. A level that was made is closed with
 * ExitGame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BoardCoreFixture.h"
#include "board/core/BoardRules.h"
#include "board/core/GridTemplate.h"

namespace tessavel {
namespace {

using engine::Vector2;
using testing::BoardCoreTest;
using testing::LogCapture;

// A difficulty table with a 2 x 3 grid for Six and Twelve's row left out.
class BoardBuildTest : public BoardCoreTest {
protected:
    // The order matters: the table is written before any loading starts, and each load is waited
    // for before the next one begins. An ASSERT stops the set-up at the first step that fails.
    void SetUp() override {
        BoardCoreTest::SetUp();
        WriteContent(
            "Config/Levels/LevelDifficulty.json",
            R"([{"ID": 0, "Name": "Six", "RowCount": 3, "ColumnCount": 2, "AreaRow": 1, "AreaColumn": 1},
                         {"ID": -2, "Name": "Four", "RowCount": 0, "ColumnCount": 0}])");
        ASSERT_TRUE(Run(&GameDataManager::LoadLocalConfig));
        bool initOver = false;
        gdm().InitData([&] { initOver = true; });
        ASSERT_TRUE(StepUntil([&] { return initOver; }));
        ASSERT_TRUE(Run(&GameDataManager::LoadLevelDifficultyConfigData));
    }

    // The table comes from the DictionaryCache pool, which is what lets the refusal test count it
    // when it comes back. Each cell is stored under its own position: Grid(2, 3) holds six
    // entries, (0, 0) to (1, 2). Grid(0, 0) gives an empty table, which is not the same case as a
    // null one.
    static std::unique_ptr<PieceMaskTable> Grid(int columns, int rows) {
        auto table = DictionaryCache::GetFreeDictionary<Vector2, PieceMaskData>(16);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x) {
                PieceMaskData t;
                t.Pos = {static_cast<float>(x), static_cast<float>(y)};
                (*table)[t.Pos] = t;
            }
        return table;
    }
    // The record is left at its defaults; a test that wants a shaped board sets GameMode on it
    // before calling Create.
    static LevelSetup Setup(LevelDifficultyType difficulty, std::unique_ptr<PieceMaskTable> grid,
                            ActivityLevelType type = ActivityLevelType::Normal) {
        LevelSetup setup;
        setup.ID = 42;
        setup.Type = type;
        setup.Difficulty = difficulty;
        setup.Templates = std::move(grid);
        setup.Record = std::make_unique<LevelGameSaveData>();
        return setup;
    }
};

// Six has 2 columns and 3 rows in the table above, so the six templates of Grid(2, 3) cover it
// exactly.
TEST_F(BoardBuildTest, ALevelWhoseTemplatesCoverItsGridIsMade) {
    std::string error;
    auto level = LevelGameData::Create(Setup(LevelDifficultyType::Six, Grid(2, 3)), error);
    ASSERT_TRUE(level) << error;
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(level->LevelDifficultyData.ColumnCount, 2);
    EXPECT_TRUE(level->AreaData);
    EXPECT_EQ(level->LevelDifficultyMaskData->size(), 6u);
    level->ExitGame();
}

TEST_F(BoardBuildTest, ALevelThatCannotBeBuiltIsRefusedWithAReason) {
    struct Case {
        const char* name;
        LevelDifficultyType difficulty;
        std::unique_ptr<PieceMaskTable> grid;
        const char* reason;
    };
    auto missingCell = Grid(2, 3);
    missingCell->erase({1, 2});
    // All six cells stay covered, so only the extra entry at (5, 0) can be the reason for the
    // refusal.
    auto outside = Grid(2, 3);
    (*outside)[{5, 0}] = PieceMaskData{};
    // The last two cases bring a filled table, so the refusal has to come from the difficulty row
    // and not from missing templates.
    Case cases[] = {
        {"a failed template load hands over an empty table", LevelDifficultyType::Six, Grid(0, 0),
         "no piece templates"},
        {"no table at all", LevelDifficultyType::Six, nullptr, "no piece templates"},
        {"a cell without a template", LevelDifficultyType::Six, std::move(missingCell),
         "no template for cell 1_2"},
        {"a template off the grid", LevelDifficultyType::Six, std::move(outside), "outside the grid at 5_0"},
        {"a difficulty without a row", LevelDifficultyType::Twelve, Grid(12, 12), "has no row 6"},
        {"a row of zeros", LevelDifficultyType::Four, Grid(4, 4), "no difficulty row with a grid"},
    };
    // A non-const reference, because the grid is moved out of the case.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // Empties the pool, so the count at the end of the round covers this case's table alone.
        DictionaryCache::Clear();
        // Has to be read before the move below, which leaves c.grid null.
        const bool handedATable = c.grid != nullptr;
        std::string error;
        auto level = LevelGameData::Create(Setup(c.difficulty, std::move(c.grid)), error);
        EXPECT_FALSE(level);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(log.HasError(c.reason));
        // What was handed over goes back to the pool.
        EXPECT_EQ((DictionaryCache::PooledCount<Vector2, PieceMaskData>()), handedATable ? 1u : 0u);
    }
}

// Twelve has no row in this table and no templates are given, either of which refuses a normal
// level. The ring type gets through both and ends up with the row of ID 0, which is Six.
TEST_F(BoardBuildTest, StageRingLevelsPlayOnTheSixRowWithoutTemplates) {
    std::string error;
    auto level = LevelGameData::Create(
        Setup(LevelDifficultyType::Twelve, nullptr, ActivityLevelType::CompAllLevelGamePlayRing), error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->LevelDifficultyData.ID, 0);
    level->ExitGame();
}

TEST_F(BoardBuildTest, AShapedLevelNeedsShapedTemplates) {
    std::string error;
    LevelSetup setup = Setup(LevelDifficultyType::Six, nullptr);
    setup.Record->GameMode = static_cast<int>(GameMode::Round);
    EXPECT_FALSE(LevelGameData::Create(std::move(setup), error));
    EXPECT_NE(error.find("no shaped piece templates"), std::string::npos);
    // The first setup was moved into Create, so it is built anew.
    setup = Setup(LevelDifficultyType::Six, nullptr);
    setup.Record->GameMode = static_cast<int>(GameMode::Round);
    // A single shaped piece is enough here, although Six has six cells: the cell-by-cell cover
    // asked of a grid board is not asked of a shaped one.
    setup.TemplatesForRound = std::make_unique<PieceMaskTableForRound>();
    PieceMaskDataForRound piece;
    piece.Id = "B1";
    (*setup.TemplatesForRound)[{0, 0}] = std::move(piece);
    auto level = LevelGameData::Create(std::move(setup), error);
    ASSERT_TRUE(level) << error;
    level->ExitGame();
}

}  // namespace
}  // namespace tessavel
