// The tile-swap builders: each shape's tiles cut through their template's mask at their slot's
// window, numbered over the templates in order, keyed "0", "1", ... with their records (i, i)
// untouched, the picture stretched to 1024 x 1024 and every texture uploaded, progress 4 to 7, the
// milestones, then the in-level panel and the entry sequence; and every fault of the row, the
// masks, the records or the picture ending the entry on the way home.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TileBuilderFixture.h"
#include "gamedata/board/tables/TukuaiSlots.h"

namespace tessavel::testing {
namespace {

using engine::Color32;
using engine::Vector2;

// The mask every fixture tile uses: inside but for its left column, shaded by +30, alpha 200.
Color32 FixtureMask(int x, int) {
    return x == 0 ? Color32(125, 90, 0, 255) : Color32(126, 40, 10, 200);
}

// A row of one shape with templates "fx0", "fx1", ... of w x h, `counts` tiles each (a square
// row: one template and TotalCount counts[0]); ID 99 has no slot layout, so every window starts at
// the picture's centre.
TukuaiDifficultyData FixtureRow(TukuaiType shape, std::vector<int> counts, int w, int h) {
    TukuaiDifficultyData row;
    row.ID = 99;
    row.TotalCount = 0;
    for (size_t t = 0; t < counts.size(); ++t) {
        row.TemplateName.push_back("fx" + std::to_string(t));
        row.ImageSizeWidth.push_back(w);
        row.ImageSizeHeight.push_back(h);
        row.TotalCount += counts[t];
    }
    if (shape != TukuaiType::Square) row.UseTemplatePieceCount = counts;
    return row;
}

engine::Routine RoutineOf(GameManager& m, TukuaiType shape) {
    switch (shape) {
        case TukuaiType::Square:
            return m.EnterSquareTukuaiGame(false);
        case TukuaiType::Rectangle:
            return m.EnterRectangleTukuaiGame(false);
        case TukuaiType::EquilateralTriangle:
            return m.EnterEquilateralTrangleTukuaiGame(false);
    }
    return m.EnterSquareTukuaiGame(false);
}

// The tile texture's pixel (x, y), y from the bottom.
Color32 TilePixel(const engine::Texture2D& texture, int x, int y) {
    return texture.image().At(x, texture.height() - 1 - y);
}

struct BoardCase {
    const char* name;
    int state;
    int (*slotOf)(int, int);
};
void PrintTo(const BoardCase& c, std::ostream* os) {
    *os << c.name;
}

class TukuaiBuilderTest : public TileBuilderTest, public ::testing::WithParamInterface<BoardCase> {};

// The shipped 3 x 3 square layout (ID 5, layout 1, tiles of 336): every tile shows the picture of
// its own slot's window through the mask, whatever its record says.
TEST_P(TukuaiBuilderTest, ASquareLevelCutsEveryTileAtItsSlotAndLeavesTheRecordsAlone) {
    const BoardCase board = GetParam();
    TukuaiDifficultyData row = FixtureRow(TukuaiType::Square, {9}, 336, 336);
    row.ID = 5;
    row.LayoutType = 1;
    WriteMask("MaskTukuai/0/fx0", 336, 336, FixtureMask);
    LevelGameData* level = MakeTileLevel(TukuaiType::Square, row, Records(9, board.state, board.slotOf));
    ASSERT_NE(level, nullptr);
    std::vector<std::pair<Vector2, int>> before;
    for (const auto& [key, record] : *level->LevelGameSaveData->PieceDataMap)
        before.emplace_back(record.Position, record.PieceState);
    Build(manager().EnterSquareTukuaiGame(false));
    ASSERT_TRUE(ReachesTheBoard());

    EXPECT_EQ(ProgressThroughEntry(), (std::vector<int>{4, 5, 6, 7, 8}));
    EXPECT_EQ(SentEventsOf("EnterSquareTukuaiGame"),
              (std::vector<std::string>{
                  "EnterSquareTukuaiGame_LoadGameTextureOver", "EnterSquareTukuaiGame_LoadMaskOver",
                  "EnterSquareTukuaiGame_ScaleGameTextureOver", "EnterSquareTukuaiGame_GeneratePiecesOver",
                  "EnterSquareTukuaiGame_ShowGame"}));
    ASSERT_TRUE(level->GameTexture);
    EXPECT_EQ(level->GameTexture->width(), 1024);
    EXPECT_EQ(level->GameTexture->name(), std::to_string(kLevelId));
    EXPECT_FALSE(level->GameTexture->isReadable()) << "uploaded, its CPU copy freed";
    EXPECT_EQ(level->PictureSize, Vector2(1024, 1024));

    ASSERT_EQ(level->PieceTextureMap->size(), 9u);
    ASSERT_EQ(level->TukuaiPieceTable->size(), 9u);
    std::set<std::pair<int, int>> starts;
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const Vector2 key{float(i), float(i)};
        const auto* found = level->TukuaiPieceTable->find(key);
        ASSERT_TRUE(found && found->get());
        EXPECT_EQ((*found)->Index, i);
        EXPECT_EQ((*found)->LevelData, &level->LevelGameSaveData->PieceDataMap->at(key));
        const engine::Texture2D* texture = level->PieceTextureMap->at(std::to_string(i)).get();
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->name(), "GamePieceTexture_" + std::to_string(i));
        EXPECT_FALSE(texture->isReadable());
        EXPECT_EQ(texture->filterMode(), engine::FilterMode::Trilinear);
        EXPECT_EQ(texture->wrapMode(), engine::TextureWrapMode::Clamp);

        const engine::Vector2Int start =
            GameTools::GetSquareTukuaiTargetLocalPosition(row, i) + engine::Vector2Int{512, 512};
        starts.insert({start.x, start.y});
        // Outside (the left column): the picture's colour at alpha 0; inside: shaded by +30.
        const Color32 picture = PictureAt(start.x + 7, start.y + 5);
        const Color32 inside = TilePixel(*texture, 7, 5);
        EXPECT_EQ(inside.r, std::min(255, picture.r + 30));
        EXPECT_EQ(inside.g, std::min(255, picture.g + 30));
        EXPECT_EQ(inside.a, 200);
        const Color32 outside = TilePixel(*texture, 0, 335);
        EXPECT_EQ(outside.r, PictureAt(start.x, start.y + 335).r);
        EXPECT_EQ(outside.g, PictureAt(start.x, start.y + 335).g);
        EXPECT_EQ(outside.a, 0);
    }
    EXPECT_EQ(starts.size(), 9u) << "nine distinct windows";
    std::vector<std::pair<Vector2, int>> after;
    for (const auto& [key, record] : *level->LevelGameSaveData->PieceDataMap)
        after.emplace_back(record.Position, record.PieceState);
    EXPECT_EQ(after, before) << "the builder writes no board data";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Boards, TukuaiBuilderTest,
                         ::testing::Values(BoardCase{"NewBoard", int(PieceStateID::Normal),
                                                     &TileBuilderTest::OneOn},
                                           BoardCase{"ContinuedBoardAllHome", int(PieceStateID::Complete),
                                                     &TileBuilderTest::Home}),
                         [](const auto& info) { return std::string(info.param.name); });

// Rectangles and triangles number their tiles over the templates in order, each cut with its own
// template's mask (told apart by alpha); a template of no tiles still has its mask loaded.
TEST_F(TileBuilderTest, TemplatesAreCutInOrderEachThroughItsOwnMask) {
    struct Case {
        TukuaiType shape;
        const char* part;
    };
    for (const Case c :
         {Case{TukuaiType::Rectangle, "rectangle_"}, Case{TukuaiType::EquilateralTriangle, "triangle_"}}) {
        SCOPED_TRACE(c.part);
        const std::string folder = "MaskTukuai/" + std::to_string(int(c.shape)) + "/" + c.part;
        WriteMask(folder + "fx0", 6, 4, Color32(255, 0, 0, 100));
        WriteMask(folder + "fx1", 6, 4, Color32(255, 0, 0, 150));
        WriteMask(folder + "fx2", 6, 4, Color32(255, 0, 0, 250));
        LevelGameData* level = MakeTileLevel(c.shape, FixtureRow(c.shape, {1, 0, 2}, 6, 4),
                                             Records(3, int(PieceStateID::Normal), &OneOn));
        ASSERT_NE(level, nullptr);
        loadingOvers = 0;
        progress.clear();
        Build(RoutineOf(manager(), c.shape));
        ASSERT_TRUE(ReachesTheBoard());
        EXPECT_EQ(ProgressThroughEntry(), (std::vector<int>{4, 5, 6, 7, 8}));
        ASSERT_EQ(level->PieceTextureMap->size(), 3u);
        const std::vector<int> alpha{100, 250, 250};
        for (int i = 0; i < 3; ++i) {
            const engine::Texture2D* texture = level->PieceTextureMap->at(std::to_string(i)).get();
            ASSERT_TRUE(texture);
            EXPECT_EQ(texture->width(), 6);
            EXPECT_FALSE(texture->isReadable());
            EXPECT_EQ(TilePixel(*texture, 2, 1).a, alpha[size_t(i)]) << "tile " << i;
            EXPECT_EQ(TilePixel(*texture, 2, 1).r, PictureAt(514, 513).r) << "tile " << i;
        }
        EXPECT_EQ(level->TukuaiPieceTable->size(), 3u);
    }
}

// No tiles: the picture is still stretched (from any size) and uploaded, and the board opens.
TEST_F(TileBuilderTest, ALevelWithoutTilesStillOpensItsBoard) {
    for (TukuaiType shape : {TukuaiType::Square, TukuaiType::Rectangle}) {
        SCOPED_TRACE(int(shape));
        WriteMask(tilecut::TukuaiMaskKey(shape, "fx0"), 4, 4, Color32(255, 0, 0, 255));
        const TukuaiDifficultyData row =
            shape == TukuaiType::Square ? FixtureRow(shape, {0}, 4, 4) : FixtureRow(shape, {}, 4, 4);
        LevelGameData* level = MakeTileLevel(shape, row, Records(0, 0, &Home), Picture(97, 130));
        ASSERT_NE(level, nullptr);
        loadingOvers = 0;
        progress.clear();
        Build(RoutineOf(manager(), shape));
        ASSERT_TRUE(ReachesTheBoard());
        EXPECT_EQ(ProgressThroughEntry(), (std::vector<int>{4, 5, 6, 7, 8}));
        ASSERT_TRUE(level->GameTexture);
        EXPECT_EQ(level->GameTexture->width(), 1024);
        EXPECT_EQ(level->GameTexture->height(), 1024);
        EXPECT_TRUE(level->PieceTextureMap->empty());
    }
}

// Each fault ends the entry through the loading screen's way home, logged; nothing hangs. Every
// case has a template name of its own, so no case sees another's mask.
TEST_F(TileBuilderTest, EveryFaultOfTheBuildGoesHome) {
    struct Case {
        const char* name;
        int maskW;  // 0: no mask written
        void (*spoil)(TukuaiDifficultyData& row, LevelGameSaveData& record);
        const char* logged;
    };
    const std::vector<Case> cases{
        {"a missing mask", 0, [](TukuaiDifficultyData&, LevelGameSaveData&) {}, "did not load"},
        {"a mask of the wrong size", 5, [](TukuaiDifficultyData&, LevelGameSaveData&) {},
         "is 5 x 4, not 4 x 4"},
        {"a template name the store refuses", 4,
         [](TukuaiDifficultyData& row, LevelGameSaveData&) { row.TemplateName[0] = "../../Config/x"; },
         "refused"},
        {"a short size list", 4,
         [](TukuaiDifficultyData& row, LevelGameSaveData&) { row.ImageSizeHeight.clear(); },
         "fewer template names or sizes"},
        {"a tile without its record", 4,
         [](TukuaiDifficultyData&, LevelGameSaveData& record) { record.PieceDataMap->erase(Vector2(1, 1)); },
         "no entry for tile 1"},
        {"a window outside the picture", 600,
         [](TukuaiDifficultyData& row, LevelGameSaveData&) { row.ImageSizeWidth[0] = 600; },
         "leaves the picture"},
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.name);
        errors.clear();
        loadingOvers = 0;
        TukuaiDifficultyData row = FixtureRow(TukuaiType::Rectangle, {2}, 4, 4);
        row.TemplateName[0] = "fault" + std::to_string(k);
        if (c.maskW > 0)
            WriteMask(tilecut::TukuaiMaskKey(TukuaiType::Rectangle, row.TemplateName[0]), c.maskW, 4,
                      Color32(255, 0, 0, 255));
        auto record = Records(2, 0, &OneOn);
        c.spoil(row, *record);
        ASSERT_NE(MakeTileLevel(TukuaiType::Rectangle, row, std::move(record)), nullptr);
        Build(manager().EnterRectangleTukuaiGame(false));
        EXPECT_TRUE(GoesHome());
        EXPECT_TRUE(LoggedError(c.logged)) << (errors.empty() ? "nothing logged" : errors.back());
    }
}

// A picture that never reaches memory (none in memory, none on disk) ends within the wait's limit,
// with the network tip, on the way home.
TEST_F(TileBuilderTest, APictureThatNeverArrivesGoesHomeWithTheNetworkTip) {
    WriteMask("MaskTukuai/0/fx0", 4, 4, Color32(255, 0, 0, 255));
    ASSERT_NE(MakeTileLevel(TukuaiType::Square, FixtureRow(TukuaiType::Square, {1}, 4, 4),
                            Records(1, 0, &Home), nullptr),
              nullptr);
    Build(manager().EnterSquareTukuaiGame(false));
    StepSeconds(9.0f);
    ASSERT_NE(CurrentLevelGameData(), nullptr) << "still waiting within the limit";
    EXPECT_EQ(tips_.networkTips, 0);
    StepSeconds(1.5f);
    EXPECT_EQ(tips_.networkTips, 1);
    EXPECT_TRUE(GoesHome());
    EXPECT_TRUE(LoggedError("did not arrive"));
}

}  // namespace
}  // namespace tessavel::testing
