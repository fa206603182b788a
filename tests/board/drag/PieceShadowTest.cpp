// The drop shadows of lifted pieces: where a shadow sits for each turn, what it copies of its piece
// in either drawing mode, how it follows a piece the tray enlarges, and the board view's pool.
#include <gtest/gtest.h>

#include "DragFixture.h"
#include "board/core/JigsawPieceGraphic.h"
#include "board/core/PieceShadow.h"
#include "board/view/GameView.h"
#include "engine/ui/RawImage.h"

namespace tessavel {
namespace {

using engine::Vector2;
using engine::Vector3;

// Binds drop shadows to pieces of small grid boards and checks what they take over: offset, scale,
// picture and rotation. A shadow is updated by two routes, the frame step after BindPiece and the
// drag events a test fires itself, and the tests keep them apart because their offsets differ.
// Shadows come from the board view's pool; one handed back can still be read but no longer follows
// its piece. The loops leave each level and run a frame before they build the next board.
class PieceShadowTest : public testing::DragFixture {
protected:
    // A grid board is the board view's, shadows and all.
    GameView* pickUp() const { return view->gridView(); }
    static engine::RectTransform* RectOf(const engine::Component* c) {
        return static_cast<engine::RectTransform*>(c->transform());
    }
    // A piece with a 300 x 150 image, so a quarter turn shows in the shadow's step.
    Piece* WideImagePiece(int direction, Vector2 position = {120, 80}) {
        if (!BuildBoard(kThree, {{{0, 0}, {.position = position, .direction = direction}}})) return nullptr;
        Piece* piece = PieceAt({0, 0});
        // Only the image is resized, after the board is built; unequal sides make a swap of width
        // and height show in the offset.
        RectOf(piece->refPiece())->SetSizeDelta({300, 150});
        return piece;
    }
};

// Offsets of the frame step. A quarter turn swaps the extents, yet the shadow stays right and
// below: 300 / 15 = 20 and 150 / 15 = 10 give (20, -10) at 0 and 180 but (10, -20) at 90 and 270.
// At 45 degrees no position is set.
struct StepCase {
    int direction;
    bool placed;
    Vector2 step;  // from the piece, by 1/15 of the 300 x 150 image
};

TEST_F(PieceShadowTest, TheShadowSitsRightOfAndBelowTheTurnedPiece) {
    const StepCase cases[] = {
        {0, true, {20, -10}},   {90, true, {10, -20}}, {180, true, {20, -10}},
        {270, true, {10, -20}}, {45, false, {}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.direction);
        Piece* piece = WideImagePiece(c.direction);
        ASSERT_TRUE(piece);
        // The shadow takes this scale but its offset does not: it is still 20, not 21, and the
        // 1e-3 tolerance would catch the difference.
        piece->transform()->SetLocalScale({1.05f, 1.05f, 1.05f});
        PieceShadow* shadow = pickUp()->GetOnePieceShadow();
        ASSERT_TRUE(shadow);
        // A marker no placed case expects, so finding it again at 45 degrees proves that the step
        // wrote no position.
        shadow->transform()->SetLocalPosition({-7, -7, 0});
        shadow->BindPiece(piece);
        EXPECT_TRUE(shadow->gameObject()->activeSelf());
        EXPECT_FALSE(shadow->refIcon()->enabled()) << "hidden until its first step";
        EXPECT_EQ(RectOf(shadow->refIcon())->sizeDelta(), Vector2(300, 150));
        frames_.Step();
        EXPECT_TRUE(shadow->refIcon()->enabled());
        const Vector3 at = shadow->transform()->localPosition();
        const Vector3 expected = c.placed ? Vector3(120 + c.step.x, 80 + c.step.y, 0) : Vector3(-7, -7, 0);
        EXPECT_NEAR((at - expected).magnitude(), 0, 1e-3);
        EXPECT_FLOAT_EQ(shadow->transform()->localScale().x, 1.05f);
        Leave();
        frames_.Step();
    }
}

// Offsets of the drag event, which turn with the piece and count its scale, unlike those of the
// frame step. Each 90 degrees takes (x, y) to (y, -x): (10, -5) becomes (-5, -10), then (-10, 5),
// then (5, 10).
struct DragStepCase {
    int direction;
    Vector2 step;  // w = 300 x 0.5 / 15 = 10, h = 150 x 0.5 / 15 = 5
};

TEST_F(PieceShadowTest, AShadowFollowsAPieceTheTrayEnlarges) {
    const DragStepCase cases[] = {{0, {10, -5}}, {90, {-5, -10}}, {180, {-10, 5}}, {270, {5, 10}}};
    for (const DragStepCase& c : cases) {
        SCOPED_TRACE(c.direction);
        Piece* piece = WideImagePiece(c.direction);
        ASSERT_TRUE(piece);
        PieceShadow* shadow = pickUp()->GetOnePieceShadow();
        shadow->BindPiece(piece);
        frames_.Step();
        // The tray grows the piece while it is pulled out: the shadow takes its scale.
        piece->RectTrans->SetLocalScale({0.5f, 0.5f, 0.5f});
        // No frame runs between the event and the check, so the shadow has to answer while the
        // event is being fired.
        EventManager::Instance().FireObjectEvent(EventName::UpdateDragPieceShadowScale,
                                                 EventObject(engine::Ref<Piece>(piece)));
        EXPECT_FLOAT_EQ(shadow->transform()->localScale().x, 0.5f);
        EventManager::Instance().FireObjectEvent(EventName::UpdateDragPieceShadowPositionAndScale,
                                                 EventObject(engine::Ref<Piece>(piece)));
        const Vector3 at = shadow->transform()->localPosition();
        EXPECT_NEAR((at - Vector3(120 + c.step.x, 80 + c.step.y, 0)).magnitude(), 0, 1e-3);

        // A pooled shadow no longer answers.
        pickUp()->RecyclePieceShadows();
        piece->RectTrans->SetLocalScale({0.8f, 0.8f, 0.8f});
        EventManager::Instance().FireObjectEvent(EventName::UpdateDragPieceShadowScale,
                                                 EventObject(engine::Ref<Piece>(piece)));
        EXPECT_FLOAT_EQ(shadow->transform()->localScale().x, 0.5f);
        Leave();
        frames_.Step();
    }
}

TEST_F(PieceShadowTest, InShaderModeTheShadowCopiesThePieceGraphic) {
    Piece* piece = WideImagePiece(0);
    ASSERT_TRUE(piece);
    LevelGameData* level = CurrentLevelGameData();
    // The test keeps ownership of the texture, so Leave has to come before the end of the scope
    // destroys it.
    auto picture = std::make_unique<engine::Texture2D>(8, 8);
    level->GameTexture = picture.get();
    piece->pieceGraphic->sliceIndices = {1, 2, 3, 4};
    piece->pieceGraphic->gameRect = {100, 100, 200, 300};
    piece->pieceGraphic->activeRegion = {5, 6, 7, 8};
    PieceShadow* shadow = pickUp()->GetOnePieceShadow();
    ASSERT_TRUE(shadow->_icon);
    EXPECT_EQ(shadow->iconRawImage(), nullptr);
    shadow->BindPiece(piece);
    EXPECT_EQ(shadow->_icon->sliceIndices, engine::Vector4(1, 2, 3, 4));
    EXPECT_EQ(shadow->_icon->gameRect, engine::Vector4(100, 100, 200, 300));
    EXPECT_EQ(shadow->_icon->activeRegion, engine::Vector4(5, 6, 7, 8));
    EXPECT_EQ(shadow->_icon->gameTexture(), picture.get());
    Leave();
}

TEST_F(PieceShadowTest, InAtlasModeTheShadowShowsThePieceCellOfTheAtlas) {
    // Chosen before the board is built; the atlasMode assert below confirms that the piece took
    // it.
    GameDataManager::Instance().KeepGameData.UseUnitPieceTemplate = false;
    LevelGameData* level = BuildBoard(kThree, {{{2, 1}, {.position = {100, 100}, .direction = 90}}});
    ASSERT_TRUE(level);
    level->PieceTexture = std::make_unique<engine::Texture2D>(8, 8);
    Piece* piece = PieceAt({2, 1});
    ASSERT_TRUE(piece->atlasMode());
    PieceShadow* shadow = pickUp()->GetOnePieceShadow();
    EXPECT_FALSE(shadow->_icon) << "the shader image gave way";
    ASSERT_TRUE(shadow->iconRawImage());
    shadow->BindPiece(piece);
    const engine::Rect uv = piece->GetUVRect();
    // Without this, two empty rects would pass the comparison below.
    EXPECT_GT(uv.width, 0);
    EXPECT_EQ(shadow->iconRawImage()->uvRect(), uv);
    EXPECT_EQ(shadow->iconRawImage()->texture(), level->PieceTexture.get());
    EXPECT_EQ(RectOf(shadow->refIcon())->rotation(), piece->GetRotation());
    Leave();
}

TEST_F(PieceShadowTest, EveryLiftedPieceCastsAPooledShadow) {
    LevelGameData* level = BuildBoard(kThree, {{{0, 0}, {.position = {0, 0}, .right = true}},
                                               {{1, 0}, {.position = {200, 0}, .left = true}}});
    ASSERT_TRUE(level);
    Piece* dragged = PieceAt({0, 0});
    BeginDrag(ScreenOf(dragged->transform()));
    ASSERT_TRUE(In<PieceStateDrag>(dragged));
    // One piece is touched, but its joined neighbour is lifted with it, hence two shadows.
    ASSERT_EQ(pickUp()->shownShadows().size(), 2u);
    frames_.Step();
    for (auto& shadow : pickUp()->shownShadows()) {
        ASSERT_TRUE(shadow);
        Piece* p = shadow->bindPiece();
        ASSERT_TRUE(p);
        const Vector3 step = shadow->transform()->localPosition() - p->transform()->localPosition();
        EXPECT_NEAR(step.x, 20, 1e-3);
        EXPECT_NEAR(step.y, -20, 1e-3);
    }
    // The shadow layer moves with the lifted group.
    frames_.StepSeconds(0.3f);
    Finger(ScreenOf(dragged->transform()) + Vector2(50, 90), true);
    EXPECT_EQ(pickUp()->shadowLayer()->localPosition(), dragged->RectParent->localPosition());

    // Taken back down, the shadows go back to the pool and the next lift reuses them.
    EventManager::Instance().FireNameEvent(EventName::CheckPieceOnDrag);
    EXPECT_TRUE(pickUp()->shownShadows().empty());
    EXPECT_TRUE(In<PieceStateNormal>(dragged));
    EXPECT_EQ(dragged->transform()->parent(), level->ScaleRoot.get());
    EXPECT_EQ(pickUp()->shadowsMade(), 2);
    // The event ended the drag with the finger still down; clearing the input lets the next
    // BeginDrag start from a new press.
    engine::Input::ResetForTests();
    frames_.StepSeconds(0.3f);
    BeginDrag(ScreenOf(dragged->transform()));
    EXPECT_EQ(pickUp()->shownShadows().size(), 2u);
    // A total still at 2 after the second lift means that no shadow was created for it.
    EXPECT_EQ(pickUp()->shadowsMade(), 2);
}

}  // namespace
}  // namespace tessavel
