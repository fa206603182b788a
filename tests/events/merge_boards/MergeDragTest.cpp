// The egg and farm boards opened by name and played with the mouse through the event system:
// dragging an item over its twin lights the twin, letting go merges them; on the egg board a drop
// beside the twin (or over the item's own cell) merges with the nearest matching neighbour, on the
// farm board the item goes back; a drop off the board glides the item back and writes nothing; a
// covered item does not lift; a tap selects.
#include "BoardFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransformUtility.h"
#include "events/merge_boards/egg/EasterMergeView.h"
#include "events/merge_boards/farm/NewMergeView.h"
#include "framework/TimeUtility.h"

namespace tessavel::testing {
namespace {

class DragTest : public MergeBoardTest {
protected:
    DragTest(int theme, int cells) : MergeBoardTest(theme, cells, cells) {
        for (int i = 0; i < cells; ++i) Raw(i).ItemId = -1;
        // The day's pass was shown: nothing opens over the board.
        Merge().SetLastShowProgressGiftTime(TimeUtility::GetTodayStartTimestamp() + 1);
        Merge().SetLevelIndex(20);
    }
    ~DragTest() override { engine::Input::Device::SetMouseButton(0, false); }
    void Mouse(engine::Vector2 p, bool down) {
        engine::Input::Device::SetMousePosition(p);
        engine::Input::Device::SetMouseButton(0, down);
        Step();
    }
    static engine::Vector2 ScreenOf(MergeItemView* v) {
        return engine::RectTransformUtility::WorldToScreenPoint(nullptr, v->transform()->position());
    }
    // Presses at `from`, moves in steps to `to` (calling `over` on the way there) and lets go.
    void Drag(engine::Vector2 from, engine::Vector2 to, const std::function<void()>& over = {}) {
        Mouse(from, true);
        for (int k = 1; k <= 8; ++k) Mouse(from + (to - from) * (float(k) / 8.0f), true);
        if (over) over();
        Mouse(to, false);
    }
    static MergeItemView* At(MergeBoardPanel* b, int i) { return b->newMergeItems[size_t(i)].get(); }
};

class EggDragTest : public DragTest {
protected:
    EggDragTest() : DragTest(20002, 48) {}
    EasterMergeView* Open() {
        EasterMergeView* board = OpenAs<EasterMergeView>("EasterMergeView");
        Advance(0.6f);
        return board;
    }
};

class FarmDragTest : public DragTest {
protected:
    FarmDragTest() : DragTest(20000, 49) {}
};

// Letting go over the item's own cell, near its twin: the egg board merges the two, the farm
// board puts the item back.
TEST_F(EggDragTest, LettingGoOverTheOwnCellBesideTheTwinMerges) {
    Raw(0).ItemId = 4;
    Raw(1).ItemId = 4;
    EasterMergeView* board = Open();
    ASSERT_TRUE(board);
    const engine::Vector2 own = ScreenOf(At(board, 0)), twin = ScreenOf(At(board, 1));
    Drag(own, own + (twin - own) * 0.3f);
    EXPECT_EQ(Raw(0).ItemId, -1);
    EXPECT_EQ(Raw(1).ItemId, 5);
}

TEST_F(FarmDragTest, LettingGoOverTheOwnCellBesideTheTwinPutsTheItemBack) {
    Raw(0).ItemId = 4;
    Raw(1).ItemId = 4;
    NewMergeView* board = OpenAs<NewMergeView>(NewMergeView::kPanelName);
    ASSERT_TRUE(board);
    Advance(0.6f);
    const engine::Vector2 own = ScreenOf(At(board, 0)), twin = ScreenOf(At(board, 1));
    bool lit = false;
    Drag(own, twin, [&] { lit = At(board, 1)->lightOpen(); });
    EXPECT_TRUE(lit) << "the farm lights its partner too";
    Advance(0.3f);
    EXPECT_EQ(Raw(1).ItemId, 5) << "a drop on the twin merges";
    Raw(2).ItemId = 5;
    At(board, 2)->Init(board, 2, 5, 0);
    const engine::Vector2 from = ScreenOf(At(board, 1)), next = ScreenOf(At(board, 2));
    Drag(from, from + (next - from) * 0.3f);
    EXPECT_EQ(Raw(1).ItemId, 5);
    EXPECT_EQ(Raw(2).ItemId, 5);
    EXPECT_EQ(At(board, 1)->childTransform()->parent(), At(board, 1)->parentTransform.get());
}

TEST_F(EggDragTest, DraggingOntoATwinLightsItAndLettingGoMergesThem) {
    Raw(0).ItemId = 4;
    Raw(2).ItemId = 4;
    Raw(2).WaitJumpCount = 1;
    EasterMergeView* board = Open();
    ASSERT_TRUE(board);
    MergeItemView* twin = At(board, 2);
    bool litOver = false;
    Drag(ScreenOf(At(board, 0)), ScreenOf(twin), [&] {
        litOver = twin->lightOpen() && board->showLightMergeItem() == twin;
        EXPECT_FALSE(board->CanTouchAndDrag()) << "touches wait while a drag runs";
    });
    EXPECT_TRUE(litOver) << "the twin's lights come on under the finger";
    EXPECT_EQ(Raw(0).ItemId, -1);
    EXPECT_EQ(Raw(2).ItemId, 5);
    EXPECT_EQ(Raw(2).WaitJumpCount, 1);
    EXPECT_FALSE(twin->lightOpen()) << "the drop turns the lights off";
    EXPECT_TRUE(board->side->activeSelf());
    Advance(0.3f);
    EXPECT_TRUE(board->CanTouchAndDrag()) << "the drop holds touches for a fifth of a second only";
    // A tap without a move selects the item under it.
    board->SetSide(false, nullptr);
    Mouse(ScreenOf(twin), true);
    Mouse(ScreenOf(twin), false);
    EXPECT_EQ(board->selectItem(), twin);
    EXPECT_TRUE(board->side->activeSelf());
}

TEST_F(EggDragTest, ADropBesideTheTwinMergesWithItAndADropOffTheBoardGoesBack) {
    Raw(0).ItemId = 4;
    Raw(8).ItemId = 4;
    Raw(9).ItemId = 6;
    EasterMergeView* board = Open();
    ASSERT_TRUE(board);
    // Let go over cell 9 (another id) near its left edge: its neighbour 8 holds the twin.
    const engine::Vector2 nine = ScreenOf(At(board, 9)), eight = ScreenOf(At(board, 8));
    Drag(ScreenOf(At(board, 0)), nine + (eight - nine) * 0.4f);
    EXPECT_EQ(Raw(8).ItemId, 5) << "merged with the neighbour nearest the drop";
    EXPECT_EQ(Raw(9).ItemId, 6);
    EXPECT_EQ(Raw(0).ItemId, -1);
    Advance(0.3f);
    // Off the board: back into its cell in a tenth of a second, the record untouched.
    const NewMergeCellData before = Raw(8);
    Drag(ScreenOf(At(board, 8)), {4, 4});
    EXPECT_EQ(Raw(8), before);
    MergeItemView* item = At(board, 8);
    EXPECT_EQ(item->childTransform()->parent(), item->parentTransform.get());
    Advance(0.15f);
    EXPECT_NEAR(item->childTransform()->localPosition().magnitude(), 0.0f, 0.5f);
    // A covered item does not lift.
    Advance(0.3f);
    Raw(20).ItemId = 3;
    Raw(20).CoverCount = 1;
    Raw(21).ItemId = -1;
    At(board, 20)->Init(board, 20, 3, 0);
    Drag(ScreenOf(At(board, 20)), ScreenOf(At(board, 21)));
    EXPECT_EQ(Raw(20).ItemId, 3);
    EXPECT_EQ(Raw(21).ItemId, -1);
    EXPECT_FALSE(At(board, 20)->canMove());
}

}  // namespace
}  // namespace tessavel::testing
