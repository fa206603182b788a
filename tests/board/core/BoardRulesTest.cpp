/*
 * Checks the GameTools rules for the snap size and for whether a group of pieces passes the
 * CanOver test. The rules take no level argument: they read the level that EnterLevel put in play,
 * so a test changes fields through the returned reference and calls the rule again. Tests that
 * skip EnterLevel fix the answers given without a level. A grid piece counts as frame through a
 * neighbour position of (-1, -1), a shaped piece through a border flag on its template.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BoardCoreFixture.h"
#include "board/core/BoardRules.h"

namespace tessavel {
namespace {

using engine::Vector2;
using testing::BoardCoreTest;

class BoardRulesTest : public BoardCoreTest {};

// Runs 11 ids, 9 level kinds and 2 modes against each other, 198 combinations, on one level whose
// fields are overwritten each time.
TEST_F(BoardRulesTest, SnapRadiusByDifficultyBoardKindAndLevelKind) {
    // The four numbers are factors on the piece size: the grid pair for GameMode::Normal, the
    // shaped pair for Round, and the Activity one of each pair for any kind other than Normal.
    struct Row {
        int id;
        float grid, gridActivity, shaped, shapedActivity;
    };
    // Ids 0, 1 and 2 use one factor throughout; for the others it can depend on the board or the
    // level kind. Ids 7 and -9 are expected to behave like -1.
    const Row rows[] = {
        {-2, 0.5f, 0.5f, 1, 0.75f},      {-1, 1, 0.75f, 1, 0.75f},    {0, 0.6f, 0.6f, 0.6f, 0.6f},
        {1, 0.75f, 0.75f, 0.75f, 0.75f}, {2, 0.8f, 0.8f, 0.8f, 0.8f}, {3, 0.8f, 0.8f, 1, 0.75f},
        {4, 0.85f, 0.85f, 1, 0.75f},     {5, 1, 1, 1, 0.75f},         {6, 0.8f, 0.8f, 1, 0.75f},
        {7, 1, 0.75f, 1, 0.75f},         {-9, 1, 0.75f, 1, 0.75f},
    };
    // Every variant but Normal is an activity level, the stage-mode ones too.
    const ActivityLevelType kinds[] = {ActivityLevelType::Normal,
                                       ActivityLevelType::Canju,
                                       ActivityLevelType::Tukuai,
                                       ActivityLevelType::Block,
                                       ActivityLevelType::Blank,
                                       ActivityLevelType::CanjuBlock,
                                       ActivityLevelType::Ring,
                                       ActivityLevelType::CompAllLevelGamePlayBlank,
                                       ActivityLevelType::CompAllLevelGamePlayRing};
    LevelGameData& level = EnterLevel();
    // Unequal sides, so that swapped axes would show.
    level.PieceSize = {100, 120};
    for (const Row& row : rows)
        for (ActivityLevelType kind : kinds)
            for (GameMode mode : {GameMode::Normal, GameMode::Round}) {
                SCOPED_TRACE(::testing::Message() << "id " << row.id << " kind " << static_cast<int>(kind)
                                                  << " mode " << static_cast<int>(mode));
                level.LevelDifficultyData.ID = row.id;
                level.ActivityLevelType = kind;
                const bool activity = kind != ActivityLevelType::Normal;
                // For example, id 3 with kind Ring and mode Round takes 0.75, so the size is 75 by
                // 90. The level's own record stays in Normal mode throughout, so it is the
                // argument that selects the board kind.
                const float factor = mode == GameMode::Normal ? (activity ? row.gridActivity : row.grid)
                                                              : (activity ? row.shapedActivity : row.shaped);
                const Vector2 size = GameTools::GetAdsorptionSize(mode);
                EXPECT_FLOAT_EQ(size.x, 100 * factor);
                EXPECT_FLOAT_EQ(size.y, 120 * factor);
            }
}

// The factor for id 0 is 0.6: 100 * 0.6 = 60 and 120 * 0.6 = 72.
TEST_F(BoardRulesTest, SixOnAGridOfHundredByHundredTwentyGivesSixtyBySeventyTwo) {
    LevelGameData& level = EnterLevel();
    level.PieceSize = {100, 120};
    level.LevelDifficultyData.ID = 0;
    const Vector2 size = GameTools::GetAdsorptionSize(GameMode::Normal);
    EXPECT_FLOAT_EQ(size.x, 60);
    EXPECT_FLOAT_EQ(size.y, 72);
}

// Without a level there is no piece size to scale, and the answer is zero on both axes.
TEST_F(BoardRulesTest, NoLevelInPlayHasNoSnapRadius) {
    const Vector2 size = GameTools::GetAdsorptionSize(GameMode::Normal);
    EXPECT_EQ(size.x, 0);
    EXPECT_EQ(size.y, 0);
}

// The frame piece gets (-1, -1) as its left neighbour from MakePiece, while the inner ones have
// real cells on all four sides. One frame piece anywhere in the list is enough, and the preview
// flag lets any list pass, even an empty one.
TEST_F(BoardRulesTest, BorderRule) {
    Piece* frame = MakePiece({0, 3}, true);
    Piece* inner1 = MakePiece({1, 1}, false);
    Piece* inner2 = MakePiece({2, 1}, false);
    using List = std::vector<engine::Ref<Piece>>;
    struct Case {
        const char* name;
        bool preview;
        List pieces;
        bool canOver;
    };
    const Case cases[] = {
        {"inner pieces only", false, {inner1, inner2}, false},
        {"with a frame piece", false, {inner1, frame, inner2}, true},
        {"empty list", false, {}, false},
        {"preview, inner pieces", true, {inner1, inner2}, true},
        {"preview, empty list", true, {}, true},
    };
    LevelGameData& level = EnterLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag is read from the board record on each call, so one level serves all cases.
        level.LevelGameSaveData->InPreview = c.preview;
        EXPECT_EQ(GameTools::CheckPiecesCanOver(c.pieces), c.canOver);
    }
}

// Only BottomBorder is set, which shows that a single flag makes a piece part of the frame. A
// piece with an untouched template counts as inner.
TEST_F(BoardRulesTest, ShapedBorderRuleReadsTheFourFlags) {
    auto* bottom = engine::GameObject::Create()->AddComponent<PieceForRound>();
    bottom->TemplateData.BottomBorder = true;
    auto* inner = engine::GameObject::Create()->AddComponent<PieceForRound>();
    LevelGameData& level = EnterLevel(GameMode::Round);
    EXPECT_FALSE(GameTools::CheckPiecesForRoundCanOver({inner}));
    EXPECT_TRUE(GameTools::CheckPiecesForRoundCanOver({inner, bottom}));
    EXPECT_FALSE(GameTools::CheckPiecesForRoundCanOver({}));
    // As on the grid, preview overrides the border check, even for an empty list.
    level.LevelGameSaveData->InPreview = true;
    EXPECT_TRUE(GameTools::CheckPiecesForRoundCanOver({}));
}

// With no record there is no preview flag to read, so the outcome rests on the pieces alone.
TEST_F(BoardRulesTest, WithoutALevelOnlyTheFrameCounts) {
    Piece* frame = MakePiece({0, 0}, true);
    Piece* inner = MakePiece({1, 1}, false);
    EXPECT_TRUE(GameTools::CheckPiecesCanOver({inner, frame}));
    EXPECT_FALSE(GameTools::CheckPiecesCanOver({inner}));
}

// Alive, this frame piece would make the group pass. The reference stays in the list after its
// object is destroyed, so the expected false shows that the rule steps over a dead entry instead
// of reading its template.
TEST_F(BoardRulesTest, APieceAlreadyGoneIsSkipped) {
    Piece* frame = MakePiece({0, 0}, true);
    std::vector<engine::Ref<Piece>> group{frame};
    engine::DestroyImmediate(frame->gameObject());
    EnterLevel();
    EXPECT_FALSE(GameTools::CheckPiecesCanOver(group));
}

}  // namespace
}  // namespace tessavel
