// The grid demo driven by a scripted mouse, headless: a joined group is lifted, dragged across
// the board and dropped, and every member is found where the pointer left it, in the lifted
// layout round the dragged piece.
#include <gtest/gtest.h>

#include <algorithm>

#include "DragFixture.h"
#include "board/core/DragGesture.h"
#include "board/core/JigsawMain.h"
#include "board/view/GameView.h"
#include "demos/BoardDemo.h"

namespace tessavel {
namespace {

using engine::Vector2;
using engine::Vector3;

class DemoDragTest : public testing::DragFixture {
protected:
    void TearDown() override {
        engine::Input::Device::SetMouseButton(0, false);
        DragFixture::TearDown();
        JigsawMain::ResetForTests();
    }
    LevelGameData* StartDemo() {
        int built = -1;
        BuildBoardDemo({.round = false, .difficulty = 0, .ready = nullptr, .done = [&](bool ok) {
                            built = ok ? 1 : 0;
                        }});
        EXPECT_TRUE(StepUntilBuilt(built));
        EXPECT_EQ(built, 1);
        frames_.StepFrames(2);
        return CurrentLevelGameData();
    }
    void Mouse(Vector2 p, bool down) {
        engine::Input::Device::SetMousePosition(p);
        engine::Input::Device::SetMouseButton(0, down);
        frames_.Step();
    }
};

TEST_F(DemoDragTest, AGroupDraggedAcrossTheBoardLiesWhereThePointerLeftIt) {
    LevelGameData* level = StartDemo();
    ASSERT_TRUE(level);
    const Vector2 size = level->PieceSize;
    // Two loose neighbours; the right one is brought to fit and the join test glues them.
    Piece* left = nullptr;
    Piece* right = nullptr;
    for (auto& [cell, piece] : *level->PieceTable) {
        Piece* r = PieceAt(cell + Vector2(1, 0));
        if (piece && r && piece->LevelData->PieceState == int(PieceStateID::Normal) &&
            r->LevelData->PieceState == int(PieceStateID::Normal)) {
            left = piece.get();
            right = r;
            break;
        }
    }
    ASSERT_TRUE(left && right);
    // Away from home: a cell two columns over (or back) and one row up (or down).
    const Vector2 home = left->Key();
    const Vector2 away{home.x >= 3 ? home.x - 2 : home.x + 2, home.y >= 3 ? home.y - 1 : home.y + 1};
    const Vector2 at = left->Pos2LocalPosition(away);
    left->transform()->SetLocalPosition({at.x, at.y, 0});
    right->transform()->SetLocalPosition({at.x + size.x + 4, at.y - 3, 0});
    left->StateMachine->SwitchState(PieceStateID::Normal, -1);
    ASSERT_GE(left->JointPieces().size(), 2u);
    ASSERT_TRUE(In<PieceStateNormal>(left));
    std::vector<Piece*> group;
    for (auto& [cell, member] : left->JointPieces()) group.push_back(member.get());

    // Pressed, dragged across the board in steps and let go.
    const Vector2 grab = ScreenOf(left->transform());
    Mouse(grab, true);
    for (int i = 1; i <= 20; ++i) Mouse(grab + Vector2(-12.0f * float(i), 15.0f * float(i)), true);
    ASSERT_TRUE(In<PieceStateDrag>(left));
    const Vector2 drop = grab + Vector2(-240, 300);
    Mouse(drop, true);
    joinTestScreens.clear();
    Mouse(drop, false);
    frames_.Step();

    // The drop puts the group down: it was held where the pointer left it when the put decision
    // ran, and lies on the board afterwards.
    const Vector2 offset = DragGesture::Current().Offset;
    EXPECT_EQ(level->PutPiece.get(), left) << "a drop runs the put decision";
    ASSERT_FALSE(joinTestScreens.empty());
    EXPECT_NEAR((joinTestScreens.front() - (drop - offset)).magnitude(), 0, 1e-2);
    EXPECT_NEAR(offset.magnitude(), 0, 30) << "a group keeps its grab point";
    frames_.StepSeconds(0.4f);
    const size_t size0 = group.size();
    const Vector3 o = left->transform()->localPosition();
    if (left->JointPieces().size() == size0) {
        EXPECT_NEAR((ScreenOf(left->transform()) - (drop - offset)).magnitude(), 0, 1e-2);
    }
    for (Piece* p : group) {
        ASSERT_TRUE(p);
        EXPECT_EQ(p->transform()->parent(), level->ScaleRoot.get());
        EXPECT_FLOAT_EQ(p->transform()->localScale().x, 1.0f);
        EXPECT_TRUE(In<PieceStateNormal>(p) || In<PieceStateComplete>(p));
        const Vector2 d = p->Key() - left->Key();
        const Vector3 expected{o.x + d.x * size.x, o.y + d.y * size.y, 0};
        EXPECT_NEAR((p->transform()->localPosition() - expected).magnitude(), 0, 1e-3);
    }
    // Put down, the group casts no shadows.
    auto* pickUp = level->GameViewTransform->gameObject()->GetComponent<GameView>();
    ASSERT_TRUE(pickUp);
    EXPECT_TRUE(pickUp->shownShadows().empty());
}

}  // namespace
}  // namespace tessavel
