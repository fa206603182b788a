// The pull-back of loose pieces after a zoom to a locked area, and the clear tool's rule.
#include <gtest/gtest.h>

#include "board/core/AreaData.h"
#include "board/core/PiecePositionRecalc.h"
#include "board/hints/HintFixture.h"
#include "engine/core/FrameStepper.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransformUtility.h"

namespace tessavel {
namespace {

using engine::Vector2;
using engine::Vector3;

const int kNormal = int(PieceStateID::Normal), kComplete = int(PieceStateID::Complete),
          kInBox = int(PieceStateID::InBox), kDrag = int(PieceStateID::Drag);

class RecalcTest : public testing::HintFixture {
protected:
    // The visible board's left and right edges in the board layer's space.
    static float Edge(const LevelGameData& level, float screenX) {
        Vector2 local;
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            level.ScaleRoot.get(), {screenX, float(engine::Screen::height() / 2)}, nullptr, local);
        return local.x;
    }
    static float Left(const LevelGameData& level) { return Edge(level, 0) + level.PieceSize.x / 2; }
    static float Right(const LevelGameData& level) {
        return Edge(level, float(engine::Screen::width())) - level.PieceSize.x / 2;
    }
    static testing::PieceSpec At(int state, Vector2 position, const char* links = "") {
        testing::PieceSpec d = Loose({0, 0}, {}, links);
        d.state = state;
        d.position = position;
        return d;
    }
    static Vector2 Local(Piece* p) {
        const Vector3 l = p->transform()->localPosition();
        return {l.x, l.y};
    }
    // Runs the pass each frame for 0.2 s, as the zoom to an area does.
    void RunForZoom() {
        for (float t = 0; t < 0.2f; t += 1.0f / 60.0f) {
            GameTools::ReCalculatePiecePosition();
            frames_.Step();
        }
    }
};

TEST_F(RecalcTest, WithoutALockEveryLoosePieceComesBackAndNothingElseMoves) {
    struct Case {
        int state;
        bool moves;
    } cases[] = {{kNormal, true}, {kComplete, false}, {kInBox, false}, {kDrag, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        LevelGameData* level =
            SixBoard({{{1, 1}, At(kNormal, {-5000, 0})}, {{3, 3}, At(kNormal, {5000, 10})}});
        ASSERT_TRUE(level);
        Piece* far = PieceAt({3, 3});
        // Set after loading: a locked piece is placed home by its load.
        far->LevelData->PieceState = c.state;
        far->transform()->SetLocalPosition({5000, 10, 0});
        GameTools::ReCalculatePiecePosition();
        EXPECT_NEAR(Local(PieceAt({1, 1})).x, Left(*level), 1e-3f);
        if (c.moves)
            EXPECT_NEAR(Local(far).x, Right(*level), 1e-3f);
        else
            EXPECT_EQ(Local(far), Vector2(5000, 10));
        Leave();
    }
}

TEST_F(RecalcTest, ALonePieceInsideKeepsItsPlace) {
    ASSERT_TRUE(SixBoard({{{2, 2}, At(kNormal, {37.5f, -12.25f})}}));
    RunForZoom();
    EXPECT_EQ(Local(PieceAt({2, 2})), Vector2(37.5f, -12.25f));
}

TEST_F(RecalcTest, WithALockOnlyTheAreasPiecesAreCheckedAndShown) {
    LevelGameData* level = SixBoard({{{0, 0}, At(kNormal, {-5000, 0})},
                                     {{1, 0}, At(kNormal, {-5000, 100})},
                                     {{4, 4}, At(kComplete, {})}});
    ASSERT_TRUE(level);
    level->AreaData->SetAreaPoses(1, {{0, 0}, {4, 4}});
    level->AreaData->SetLockAreaIndex(1);
    level->AreaData->SetLockArea(true);
    // The zoom first hides what lies outside its area, then recalculates.
    for (Vector2 cell : {Vector2(0, 0), Vector2(1, 0), Vector2(4, 4)})
        PieceAt(cell)->gameObject()->SetActive(false);
    RunForZoom();
    EXPECT_NEAR(Local(PieceAt({0, 0})).x, Left(*level), 1e-3f);
    EXPECT_TRUE(PieceAt({0, 0})->gameObject()->activeSelf());
    EXPECT_EQ(Local(PieceAt({1, 0})), Vector2(-5000, 100));
    EXPECT_FALSE(PieceAt({1, 0})->gameObject()->activeSelf());
    // Shown though locked.
    EXPECT_TRUE(PieceAt({4, 4})->gameObject()->activeSelf());
}

TEST_F(RecalcTest, AGroupFarFromTheOriginComesBackByItsLowestColumn) {
    // An Eight board (cells of 75): columns 5 to 7 of row 5 and column 7 of row 6, listed from
    // column 5, with only column 5 over the left edge. Its lowest column and row are its own, not
    // its size, so column 5 takes the horizontal check.
    auto record = NewRecord();
    const std::vector<std::pair<Vector2, const char*>> cells = {
        {{5, 5}, "r"}, {{6, 5}, "lr"}, {{7, 5}, "lu"}, {{7, 6}, "d"}};
    for (auto& [cell, links] : cells) (*record->PieceDataMap)[cell] = At(kNormal, {}, links).Make();
    LevelGameData* level = Build(LevelDifficultyType::Eight, std::move(record));
    ASSERT_TRUE(level);
    Piece* first = PieceAt({5, 5});
    ASSERT_TRUE(first);
    // The group listed from column 5, as a walk from it lists it.
    first->FindJointPieces();
    ASSERT_EQ(first->JointPieces().size(), 4u);
    ASSERT_EQ(first->JointPieces().begin()->first, Vector2(5, 5));
    const float left = Left(*level), cell = level->PieceSize.x;
    for (auto& [c, links] : cells)
        PieceAt(c)->transform()->SetLocalPosition({left - 30 + (c.x - 5) * cell, 40 + (c.y - 5) * cell, 0});
    GameTools::ReCalculatePiecePosition();
    for (auto& [c, links] : cells) {
        SCOPED_TRACE(c.x * 10 + c.y);
        EXPECT_NEAR(Local(PieceAt(c)).x, left + (c.x - 5) * cell, 1e-3f);
        EXPECT_NEAR(Local(PieceAt(c)).y, 40 + (c.y - 5) * cell, 1e-3f);
    }
}

// The same group listed from its far column: column 7 (inside the board) is on the highest x, but
// column 5 over the left edge must still be checked. Before, only the first member on either
// extreme was, and the group was left hanging.
TEST_F(RecalcTest, AGroupListedFromItsFarColumnComesBackByItsLowestColumnToo) {
    auto record = NewRecord();
    const std::vector<std::pair<Vector2, const char*>> cells = {
        {{7, 5}, "lu"}, {{7, 6}, "d"}, {{6, 5}, "lr"}, {{5, 5}, "r"}};
    for (auto& [cell, links] : cells) (*record->PieceDataMap)[cell] = At(kNormal, {}, links).Make();
    LevelGameData* level = Build(LevelDifficultyType::Eight, std::move(record));
    ASSERT_TRUE(level);
    Piece* far = PieceAt({7, 5});
    ASSERT_TRUE(far);
    // The group listed from column 7, as a walk from it lists it: every member shares that list.
    far->FindJointPieces();
    ASSERT_EQ(far->JointPieces().size(), 4u);
    ASSERT_EQ(PieceAt({5, 5})->JointPieces().begin()->first, Vector2(7, 5));
    const float left = Left(*level), cell = level->PieceSize.x;
    for (auto& [c, links] : cells)
        PieceAt(c)->transform()->SetLocalPosition({left - 30 + (c.x - 5) * cell, 40 + (c.y - 5) * cell, 0});
    GameTools::ReCalculatePiecePosition();
    for (auto& [c, links] : cells) {
        SCOPED_TRACE(c.x * 10 + c.y);
        EXPECT_NEAR(Local(PieceAt(c)).x, left + (c.x - 5) * cell, 1e-3f);
        EXPECT_NEAR(Local(PieceAt(c)).y, 40 + (c.y - 5) * cell, 1e-3f);
    }
}

TEST_F(RecalcTest, AGroupOverTheRightEdgeComesBackWhole) {
    LevelGameData* level = SixBoard({{{3, 1}, At(kNormal, {}, "r")}, {{4, 1}, At(kNormal, {}, "l")}});
    ASSERT_TRUE(level);
    const float right = Right(*level), cell = level->PieceSize.x;
    PieceAt({3, 1})->transform()->SetLocalPosition({right - cell + 50, 0, 0});
    PieceAt({4, 1})->transform()->SetLocalPosition({right + 50, 0, 0});
    RunForZoom();
    EXPECT_NEAR(Local(PieceAt({4, 1})).x, right, 1e-3f);
    EXPECT_NEAR(Local(PieceAt({3, 1})).x, right - cell, 1e-3f);
}

TEST_F(RecalcTest, ClearRuleOnAGridBoard) {
    LevelGameData* level = SixBoard({{{0, 0}, At(kNormal, {})}});
    ASSERT_TRUE(level);
    level->AreaData->SetAreaPoses(1, {{0, 0}, {1, 0}});
    level->AreaData->SetLockAreaIndex(1);
    struct Case {
        bool locked;
        Vector2 pos;
        bool clears;
    } cases[] = {{false, {0, 0}, true}, {false, {5, 5}, true}, {true, {1, 0}, true}, {true, {5, 5}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.locked) + " " + std::to_string(c.pos.x));
        level->AreaData->SetLockArea(c.locked);
        PieceMaskData t;
        t.Pos = c.pos;
        EXPECT_EQ(GameTools::CanClearPiece(t), c.clears);
    }
}

TEST_F(RecalcTest, ClearRuleOnAShapedBoardGoesByTheImageCell) {
    auto record = NewRecord(GameMode::Round);
    auto templates = RoundTemplates(0);
    ASSERT_TRUE(templates && templates->size() >= 2);
    auto it = templates->begin();
    const PieceMaskDataForRound& inside = it->second;
    const PieceMaskDataForRound& outside = (++it)->second;
    (*record->PieceDataMap)[it->first] = At(kNormal, outside.Pos).Make();
    LevelGameData* level = Build(LevelDifficultyType::Six, std::move(record));
    ASSERT_TRUE(level);
    level->AreaData->SetAreaPoses(2, {{float(inside.ImagePos.x), float(inside.ImagePos.y)}});
    level->AreaData->SetLockAreaIndex(2);
    level->AreaData->SetLockArea(false);
    EXPECT_TRUE(GameTools::CanClearPieceForRound(inside));
    EXPECT_TRUE(GameTools::CanClearPieceForRound(outside));
    level->AreaData->SetLockArea(true);
    EXPECT_TRUE(GameTools::CanClearPieceForRound(inside));
    EXPECT_FALSE(GameTools::CanClearPieceForRound(outside));
    // The home position is not what counts: a template whose Pos equals the area's cell but whose
    // image cell does not is refused.
    PieceMaskDataForRound moved;
    moved.Pos = {float(inside.ImagePos.x), float(inside.ImagePos.y)};
    moved.ImagePos = outside.ImagePos;
    EXPECT_FALSE(GameTools::CanClearPieceForRound(moved));
}

TEST_F(RecalcTest, ShapedLoosePiecesComeBackInsideTheBoard) {
    auto templates = RoundTemplates(0);
    ASSERT_TRUE(templates);
    auto record = NewRecord(GameMode::Round);
    Vector2 key;
    for (auto& [k, t] : *templates)
        if (!t.IsBorder()) key = k;
    (*record->PieceDataMap)[key] = At(kNormal, {-5000, 0}).Make();
    LevelGameData* level = Build(LevelDifficultyType::Six, std::move(record));
    ASSERT_TRUE(level);
    PieceForRound* p = level->PieceTableForRound->find(key)->get();
    GameTools::ReCalculatePiecePosition();
    EXPECT_NEAR(p->transform()->localPosition().x, Left(*level), 1e-3f);
}

}  // namespace
}  // namespace tessavel
