/*
 * Checks the jigsaw content under the build's content directory against the gridtemplate functions
 * and the area split. The fixture adds that directory as an asset root, so the difficulty table
 * and the mask templates come in through LevelDifficultyConfigMgr and GameTools, and the tests
 * step frames until the load callbacks have run. One test goes round the loaders and compares the
 * mask files with the text grid::Json returns for the same size and seed. The GridTemplateTest
 * cases need no assets and call the grid functions directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/core/AreaSplit.h"
#include "board/core/GridTemplate.h"
#include "gamedata/board/templates/PieceMaskLoader.h"
#include "gamedata/board/templates/Vector2Ex.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "gamedata/game/DifficultyTables.h"
#include "gamedata/records/SteppedContentTest.h"

namespace tessavel {
namespace {

using engine::Vector2;
namespace grid = gridtemplate;

std::string ContentDir() {
    return std::string(TESSAVEL_BINARY_DIR) + "/content";
}

// Binary mode keeps the line endings as stored, so the text compares byte for byte; a file that
// cannot be opened reads as an empty string.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Host : engine::Behaviour {};

// The generated content in the asset store, loaded through the game's own loaders.
class GridContentTest : public testing::SteppedContentTest {
protected:
    void SetUp() override {
        SteppedContentTest::SetUp();
        engine::AssetStore::Instance().AddRoot(ContentDir());
    }
    std::unique_ptr<PieceMaskTable> LoadTemplate(int id) {
        std::unique_ptr<PieceMaskTable> table;
        // A flag of its own ends the wait, because a load that hands over a null table has to end
        // it too.
        bool called = false;
        auto* host = engine::GameObject::Create()->AddComponent<Host>();
        host->StartCoroutine(
            GameTools::GetLevelDifficultyMaskConfig(id, [&](std::unique_ptr<PieceMaskTable> t) {
                table = std::move(t);
                called = true;
            }));
        EXPECT_TRUE(StepUntil([&] { return called; }));
        return table;
    }
};

// Splits at the commas, so "10,50,100" gives {10, 50, 100} and empty text gives an empty vector;
// std::stoi throws on a part that does not begin with a number.
std::vector<int> Numbers(const std::string& text) {
    std::vector<int> out;
    std::stringstream s(text);
    for (std::string part; std::getline(s, part, ',');) out.push_back(std::stoi(part));
    return out;
}

// The shipped rows split as the board areas do: Ten 1 x 2, Fifteen and Twelve 2 x 2, Twenty 2 x 3,
// TwentyFive 3 x 3, every other 1 x 1; a split row's areas cover exactly its grid.
TEST_F(GridContentTest, EveryShippedRowsAreasMatchTheAreaSplit) {
    LevelDifficultyConfigMgr table;
    bool loaded = false;
    table.LoadData([&] { loaded = true; });
    ASSERT_TRUE(StepUntil([&] { return loaded; }));
    for (const grid::Difficulty& d : grid::Difficulties()) {
        SCOPED_TRACE(d.name);
        auto row = table.FindLevelDifficultyData(static_cast<LevelDifficultyType>(d.id));
        ASSERT_TRUE(row);
        const engine::Vector2Int layout = area::GridAreaLayout(d.id);
        // A layout with x == 0 marks a difficulty that is not split; its row still has to say 1 x
        // 1, not 0 x 0.
        if (layout.x == 0) {
            EXPECT_EQ(row->AreaRow, 1);
            EXPECT_EQ(row->AreaColumn, 1);
            continue;
        }
        EXPECT_EQ(row->AreaRow, layout.x);
        EXPECT_EQ(row->AreaColumn, layout.y);
        auto split = area::SplitGrid(d.id, row->RowCount, row->ColumnCount, row->AreaRow, row->AreaColumn);
        ASSERT_TRUE(split);
        size_t cells = 0;
        for (const auto& area : *split) cells += area.size();
        EXPECT_EQ(cells, size_t(row->RowCount * row->ColumnCount));
    }
}

TEST_F(GridContentTest, EveryShippedTemplateCoversItsGridAndPairsItsEdges) {
    LevelDifficultyConfigMgr table;
    bool loaded = false;
    table.LoadData([&] { loaded = true; });
    ASSERT_TRUE(StepUntil([&] { return loaded; }));
    ASSERT_EQ(table.rowCount(), grid::Difficulties().size());

    for (const grid::Difficulty& d : grid::Difficulties()) {
        SCOPED_TRACE(d.name);
        auto row = table.FindLevelDifficultyData(static_cast<LevelDifficultyType>(d.id));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->RowCount, d.size);
        EXPECT_EQ(row->ColumnCount, d.size);
        EXPECT_EQ(row->AreaRow, d.areaRow);
        EXPECT_EQ(row->AreaColumn, d.areaColumn);
        EXPECT_GT(row->NormalAward, 0);
        EXPECT_GT(row->RotateAward, 0);
        EXPECT_GT(row->ImageWidth, 0);
        EXPECT_LE(row->MinScale, row->MaxScale);
        // The four columns are read side by side: entry i of each belongs to the same step.
        const auto progress = Numbers(row->Progress), counts = Numbers(row->ProgressPieceCount);
        const auto normal = Numbers(row->ProgressNormalAward), rotate = Numbers(row->ProgressRotateAward);
        ASSERT_FALSE(progress.empty());
        EXPECT_LE(progress.size(), 5u);
        EXPECT_EQ(counts.size(), progress.size());
        EXPECT_EQ(normal.size(), progress.size());
        EXPECT_EQ(rotate.size(), progress.size());
        // The last step is the finished picture: a grid of size 10 has to end at 100 pieces and
        // progress 100.
        EXPECT_EQ(counts.back(), d.size * d.size);
        EXPECT_EQ(progress.back(), 100);
        for (size_t i = 0; i < counts.size(); ++i) {
            EXPECT_GT(normal[i], 0);
            EXPECT_GT(rotate[i], 0);
            if (i) {
                EXPECT_GT(counts[i], counts[i - 1]);
            }
        }

        auto templates = LoadTemplate(d.id);
        ASSERT_TRUE(templates);
        // The keys are distinct, so this count and the range check in the loop together leave no
        // cell of the grid out.
        ASSERT_EQ(templates->size(), static_cast<size_t>(row->RowCount * row->ColumnCount));
        const Vector2 max(static_cast<float>(d.size), static_cast<float>(d.size));
        for (const auto& [cell, t] : *templates) {
            SCOPED_TRACE(::testing::Message() << cell.x << "_" << cell.y);
            ASSERT_TRUE(Vector2Ex::IsValid(cell, max));
            EXPECT_EQ(t.Pos, cell);
            // One side of a piece: the neighbour the file names, the neighbour the grid implies,
            // the shape of the edge, and the member that holds the facing edge in the neighbour's
            // entry.
            struct Side {
                Vector2 neighbour, expected;
                int shape;
                int PieceMaskData::*facing;
            };
            const Side sides[] = {
                {t.LeftPos, {cell.x - 1, cell.y}, t.LeftType, &PieceMaskData::RightType},
                {t.RightPos, {cell.x + 1, cell.y}, t.RightType, &PieceMaskData::LeftType},
                {t.UpPos, {cell.x, cell.y + 1}, t.UpType, &PieceMaskData::DownType},
                {t.DownPos, {cell.x, cell.y - 1}, t.DownType, &PieceMaskData::UpType},
            };
            for (const Side& side : sides) {
                // The left side of cell (0, 0) expects (-1, 0), which lies outside the grid, so
                // the file has to name the null cell there.
                if (!Vector2Ex::IsValid(side.expected, max)) {
                    EXPECT_TRUE(Vector2Ex::IsNull(side.neighbour));
                    EXPECT_EQ(side.shape, 0) << "a frame edge is straight";
                    continue;
                }
                EXPECT_EQ(side.neighbour, side.expected);
                EXPECT_TRUE(side.shape == 1 || side.shape == 2 || side.shape == -1 || side.shape == -2);
                // Both cells of an inner edge describe it, and the two shapes have to cancel out:
                // 2 on one side needs -2 on the other. A pair of zeros would cancel as well, which
                // is why the line above rules 0 out.
                EXPECT_EQ(templates->at(side.expected).*side.facing, -side.shape) << "tab meets its hole";
            }
        }
    }
}

TEST_F(GridContentTest, TheShippedFilesAreTheGeneratorsBytes) {
    for (const grid::Difficulty& d : grid::Difficulties()) {
        const auto path =
            std::filesystem::path(ContentDir()) / "Config/Mask" / (std::to_string(d.id) + ".txt");
        // A change to the generator, a size or a seed fails here until the files are produced
        // again.
        EXPECT_EQ(ReadText(path), grid::Json(d.size, d.size, grid::SeedOf(d.id))) << path;
    }
}

TEST(GridTemplateTest, TheSameSeedGivesTheSameBytesAndAnotherSeedOtherShapes) {
    EXPECT_EQ(grid::Json(45, 45, 7), grid::Json(45, 45, 7));
    EXPECT_NE(grid::Json(45, 45, 7), grid::Json(45, 45, 8));
    const auto cells = grid::Cells(45, 45, 7);
    ASSERT_EQ(cells.size(), 45u * 45u);
    EXPECT_EQ(cells.back().x, 44);
    EXPECT_EQ(cells.back().y, 44);
    EXPECT_TRUE(grid::Cells(0, 5, 1).empty());
    // A single cell has frame edges only, so its four neighbours are the null cell and its shapes
    // 0. The literal also pins the spacing, the order of the keys and the closing newline.
    EXPECT_EQ(grid::Json(1, 1, 3),
              "{\n \"0_0\": {\"Pos\": \"0_0\", \"LeftPos\": \"-1_-1\", \"RightPos\": \"-1_-1\", "
              "\"UpPos\": \"-1_-1\", \"DownPos\": \"-1_-1\", \"UpType\": 0, \"DownType\": 0, "
              "\"RightType\": 0, \"LeftType\": 0}\n}\n");
}

TEST(GridTemplateTest, EveryShippedDifficultyHasItsOwnSeed) {
    // Keyed by seed: emplace reports false for a seed that is already there, so two difficulties
    // sharing one fail.
    std::map<std::uint64_t, int> seeds;
    for (const grid::Difficulty& d : grid::Difficulties())
        EXPECT_TRUE(seeds.emplace(grid::SeedOf(d.id), d.id).second);
}

}  // namespace
}  // namespace tessavel
