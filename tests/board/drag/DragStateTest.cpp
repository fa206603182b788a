// A finger on a loose piece: when a drag may begin, where the lifted group hangs under the finger,
// how a second finger ends the drag, and where a drop goes (tray, board, put).
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "DragFixture.h"
#include "board/core/DragGesture.h"

namespace tessavel {
namespace {

using engine::Vector2;
using engine::Vector3;

// Adds nothing to the fixture. A test that loops over cases builds a new board for each one in the
// same fixture, so each round has to undo its own input, locks and counts.
class DragStateTest : public testing::DragFixture {};

// Cell (0, 0) of the three by three board. With cells 200 wide its home is at (-200, -200) on the
// board layer, and the distances below are measured from there.
constexpr Vector2 kCorner(0, 0);

struct RefusalCase {
    const char* name;
    // Sets up the obstacle. It runs after the board is built and before the press, so the piece is
    // already at rest when the finger meets it.
    std::function<void()> before;
    bool begins;
};

TEST_F(DragStateTest, ADragBeginsWithOneFreeFingerOnly) {
    const RefusalCase cases[] = {
        {"one finger", [] {}, true},
        {"two fingers",
         [this] {
             // Finger 1 is down a frame before finger 0 presses the piece, so the press itself is
             // already the second touch.
             Finger({60, 60}, true, 1);
         },
         false},
        {"input lock", [] { PlayInputLock(5.0f); }, false},
        {"clicks locked", [] { GameDataManager::Instance().KeepGameData.LockButtonClick = true; }, false},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelGameData* level = BuildBoard(kThree, {{kCorner, {.position = {150, 150}}}});
        ASSERT_TRUE(level);
        Piece* piece = PieceAt(kCorner);
        ASSERT_TRUE(In<PieceStateNormal>(piece));
        c.before();
        BeginDrag(ScreenOf(piece->transform()));
        EXPECT_EQ(In<PieceStateDrag>(piece), c.begins);
        // Checked both ways: a refused drag must also leave the piece out of the lift layer, with
        // no pick-up or shadow event fired.
        EXPECT_EQ(piece->transform()->parent() == level->LayerUp.get(), c.begins);
        EXPECT_EQ(Fired(EventName::PickUpGameView), c.begins ? 1 : 0);
        EXPECT_EQ(Fired(EventName::ShowAllShadow), c.begins ? 1 : 0);
        if (c.begins) {
            EXPECT_EQ(piece->LevelData->PieceState, int(PieceStateID::Drag));
            EXPECT_TRUE(level->IsPlayAnim);
        }
        // What one case leaves behind would decide the next. The five second input lock would
        // still be running in the "clicks locked" case and refuse the drag by itself, and the
        // first case's PickUpGameView count of 1 would fail the 0 expected of the second.
        engine::Input::ResetForTests();
        GameDataManager::Instance().KeepGameData.LockButtonClick = false;
        BoardPlayServices::Instance().countdownLock().Reset();
        fired.clear();
        Leave();
        frames_.Step();
    }
}

TEST_F(DragStateTest, ASecondFingerEndsTheDragOnceWithoutTheFinalMove) {
    LevelGameData* level = BuildBoard(kThree, {{kCorner, {.position = {150, 150}}}});
    ASSERT_TRUE(level);
    Piece* piece = PieceAt(kCorner);
    const Vector2 start = ScreenOf(piece->transform());
    BeginDrag(start);
    // Waits out the input lock of the pick-up; the move after it is the last one the drag should
    // follow.
    frames_.StepSeconds(0.3f);
    Finger(start + Vector2(-40, -80), true);
    ASSERT_TRUE(In<PieceStateDrag>(piece));
    const Vector2 held = ScreenOf(piece->transform());
    // Emptied so that the first entry from here on is the join test run by the drop.
    joinTestScreens.clear();

    // The first finger moves on in the frame the second one lands: that move is not made.
    engine::Input::Device::SetFinger(0, start + Vector2(-200, -200), true);
    // Set on the device directly, because Finger() steps a frame: both changes have to arrive in
    // the same frame, or the first finger's move would be made before the second one lands.
    engine::Input::Device::SetFinger(1, {60, 60}, true);
    frames_.Step();
    EXPECT_EQ(Asked("IsOverTray"), 1);
    // Put on, where the group was held: the put decision ran and took it out of Drag.
    EXPECT_EQ(level->PutPiece.get(), piece);
    EXPECT_FALSE(In<PieceStateDrag>(piece));
    ASSERT_FALSE(joinTestScreens.empty());
    // The refused move would have put the piece (-160, -120) from here, 200 pixels off, so the
    // small tolerance tells the two apart clearly.
    EXPECT_NEAR((joinTestScreens.front() - held).magnitude(), 0, 1e-2);

    // The first finger goes on moving and then both lift in one frame. The tray count staying at 1
    // shows that neither the move nor the release runs the drop again.
    Finger(start + Vector2(-300, -100), true);
    engine::Input::Device::SetFinger(1, {60, 60}, false);
    Finger(start + Vector2(-300, -100), false);
    frames_.Step();
    EXPECT_EQ(Asked("IsOverTray"), 1);
    EXPECT_FALSE(In<PieceStateDrag>(piece));
}

struct LiftCase {
    const char* name;
    int screenWidth, screenHeight;
    // Canvas units per screen pixel, made by giving the UI root a size of the screen times this
    // factor.
    float scaleFactor;
    Vector2 position;  // board-layer position of the corner piece, home at (-200, -200)
    float lift;        // 0: keeps its grab point
};

TEST_F(DragStateTest, ALonePieceFarFromHomeRisesAboveTheFinger) {
    // Distance from home decides the lift. {200, 200} is 400 away on both axes, {200, -200} is 400
    // on x alone, which is exactly two cells of 200 and still counts as far, and {-150, -100} is
    // only about 112 away.
    const LiftCase cases[] = {
        {"far, phone", 1080, 1920, 1.0f, {200, 200}, 60},
        {"far, tablet", 1536, 2048, 1.0f, {200, 200}, 30},
        {"far, phone, canvas at twice the screen", 1080, 1920, 2.0f, {200, 200}, 60},
        {"exactly two widths away", 1080, 1920, 1.0f, {200, -200}, 60},
        {"near home", 1080, 1920, 1.0f, {-150, -100}, 0},
    };
    for (const LiftCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Screen::SetSize(c.screenWidth, c.screenHeight);
        auto* rootObject = engine::GameObject::CreateWith<engine::RectTransform>("UIRoot");
        static_cast<engine::RectTransform*>(rootObject->transform())
            ->SetSizeDelta({float(c.screenWidth) * c.scaleFactor, float(c.screenHeight) * c.scaleFactor});
        rootObject->AddComponent<UIRoot>();
        // Guards the setup: the offsets expected below are divided by this factor, so a root of
        // the wrong size would make them meaningless.
        ASSERT_FLOAT_EQ(UIRoot::Instance()->ScaleFactor().x, c.scaleFactor);

        LevelGameData* level = BuildBoard(kThree, {{kCorner, {.position = c.position}}});
        ASSERT_TRUE(level);
        Piece* piece = PieceAt(kCorner);
        const Vector2 grabbed = ScreenOf(piece->transform());
        BeginDrag(grabbed);
        ASSERT_TRUE(In<PieceStateDrag>(piece));
        // Where BeginDrag leaves the finger: its second step moves 30 up from the press.
        const Vector2 pointer = grabbed + Vector2(0, 30);
        const Vector2 offset = DragGesture::Current().Offset;
        if (c.lift > 0) {
            EXPECT_NEAR(offset.x, 0, 1e-3);
            // The piece is drawn at the pointer minus the offset, so a negative y holds it above
            // the finger. On the phone that is -(100 + 60) = -160, on the tablet -130, and with
            // the canvas at twice the screen -160 / 2 = -80.
            EXPECT_NEAR(offset.y, -(100 + c.lift) / c.scaleFactor, 1e-3);
        } else {
            // Pointer minus grab point is (0, 30), which puts the piece back exactly where it was
            // grabbed: it does not jump when lifted.
            EXPECT_NEAR((offset - (pointer - grabbed)).magnitude(), 0, 1e-3);
        }
        frames_.StepSeconds(0.3f);
        const Vector2 to = pointer + Vector2(-120, 50);
        Finger(to, true);
        // The offset read at the lift still holds after the move; it is fixed once for the whole
        // drag.
        EXPECT_NEAR((ScreenOf(piece->transform()) - (to - offset)).magnitude(), 0, 1e-2);
        EXPECT_GT(Fired(EventName::RealPieceOnDrag), 0);

        engine::Input::ResetForTests();
        // The next case makes a root of its own with its own scale, so both the object and the
        // registered instance go first.
        engine::DestroyImmediate(rootObject);
        UIRoot::ResetForTests();
        fired.clear();
        Leave();
        frames_.Step();
    }
}

TEST_F(DragStateTest, ATurnedGroupIsLiftedInItsTurnedLayout) {
    // An L of three pieces turned by 90 degrees: (1, 0) lies above (0, 0), (0, 1) to its left.
    LevelGameData* level =
        BuildBoard(kThree, {{{0, 0}, {.position = {0, 0}, .direction = 90, .up = true, .right = true}},
                            {{1, 0}, {.position = {0, 200}, .direction = 90, .left = true}},
                            {{0, 1}, {.position = {-200, 0}, .direction = 90, .down = true}}});
    ASSERT_TRUE(level);
    Piece* dragged = PieceAt({0, 0});
    // The joins are given as matching flags on both sides (up with down, right with left). This
    // makes sure they produced one group before its layout is tested.
    ASSERT_EQ(dragged->JointPieces().size(), 3u);
    BeginDrag(ScreenOf(dragged->transform()));
    ASSERT_TRUE(In<PieceStateDrag>(dragged));
    const float s = GameDataManager::Instance().KeepGameData.PiecePickUpScale;
    ASSERT_FLOAT_EQ(s, 1.05f);
    // The other members are measured from the dragged piece. All share the lift layer as parent,
    // so local positions compare directly.
    const Vector3 o = dragged->transform()->localPosition();
    struct Expect {
        Vector2 cell;
        // The cell step turned by 90 degrees: (1, 0) becomes (0, 1) and (0, 1) becomes (-1, 0). A
        // lifted cell is 200 * 1.05 = 210, so the second piece lies 210 above the dragged one and
        // the third 210 to its left.
        Vector2 step;  // in lifted cells
    } expected[] = {{{0, 0}, {0, 0}}, {{1, 0}, {0, 1}}, {{0, 1}, {-1, 0}}};
    for (const Expect& e : expected) {
        Piece* p = PieceAt(e.cell);
        SCOPED_TRACE(::testing::PrintToString(e.cell.x) + "," + ::testing::PrintToString(e.cell.y));
        EXPECT_EQ(p->transform()->parent(), level->LayerUp.get());
        EXPECT_FLOAT_EQ(p->transform()->localScale().x, s);
        const Vector3 at = p->transform()->localPosition();
        EXPECT_NEAR(at.x, o.x + e.step.x * 200 * s, 1e-3);
        EXPECT_NEAR(at.y, o.y + e.step.y * 200 * s, 1e-3);
    }
}

TEST_F(DragStateTest, APiecePulledOutOfTheTrayRisesStraightOutOfItsCell) {
    // Gives the same cell position whatever it is asked, so an x of 333 can only have come from
    // the tray cell and not from the pointer.
    struct Cells final : ITrayCells {
        std::optional<Vector2> CellScreenPosition(const LevelGameData&, bool, int) override {
            return Vector2(333, 100);
        }
    } cells;
    BoardCoreServices::Instance().SetTrayCells(&cells);
    LevelGameData* level = BuildBoard(kThree, {{kCorner, {.position = {150, 150}}}});
    ASSERT_TRUE(level);
    Piece* piece = PieceAt(kCorner);
    // No finger takes part in this test: the dragged piece, the offset and the x lock are written
    // into the shared gesture by hand, and the state is switched directly.
    DragGesture::Current().Grid.Dragged = piece;
    // Set to true first, so that finding it false afterwards shows the lift cleared it.
    level->CanAutoHint = true;
    piece->StateMachine->SwitchState(PieceStateID::Drag, 0);
    auto* drag = dynamic_cast<PieceStateDrag*>(piece->StateMachine->CurState.get());
    ASSERT_TRUE(drag);
    EXPECT_EQ(Fired(EventName::PickUpGameViewSingle), 1);
    EXPECT_EQ(Fired(EventName::PickUpGameView), 0);
    EXPECT_EQ(Fired(EventName::ShowAllShadow), 0);
    EXPECT_EQ(piece->transform()->parent(), level->LayerUp.get());
    EXPECT_EQ(piece->LevelData->PieceState, int(PieceStateID::Drag));
    EXPECT_FALSE(level->CanAutoHint);

    // Written after the switch, so these are the values the updates below read. The y is 500 -
    // (-40) = 540 in both rounds; x is the cell's 333 while locked and the pointer's 700 - 0 = 700
    // when free.
    DragGesture::Current().Offset = {0, -40};
    engine::PointerEventData e;
    e.position = {700, 500};
    for (bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "x locked" : "free");
        DragGesture::Current().Grid.LockX = locked;
        drag->UpdatePiecePosition(e, true);
        const Vector2 at = ScreenOf(piece->RectParent.get());
        EXPECT_NEAR(at.x, locked ? 333 : 700, 1e-2);
        EXPECT_NEAR(at.y, 540, 1e-2);
    }
    // One event for each of the two position updates, and none from the lift itself.
    EXPECT_EQ(Fired(EventName::RealPieceOnDrag), 2);
    // The service was given the address of a local object, which must not stay installed once this
    // test returns.
    BoardCoreServices::Instance().SetTrayCells(nullptr);
}

struct DropCase {
    const char* name;
    bool trayTakesIt;     // the tray's check says the piece is over it
    bool nearHome;        // dropped within the snap radius of home
    bool templateListed;  // the tray still lists its template
    // Compared by its text. Null means that the tray hears nothing more after IsOverTray.
    const char* call;     // the one call on the tray after its check, or null
    bool put;             // whether it goes on to Put
    bool staysOnBoard;
};

TEST_F(DragStateTest, ADropGoesToTheTrayOrOnToPut) {
    // Being near home wins over being on the tray: the second case is over the tray too, yet only
    // gives up its slot and goes on to Put.
    const DropCase cases[] = {
        {"over the tray, far from home", true, false, false, "TakeBack", false, false},
        {"over the tray, within snap radius of home", true, true, false, "GiveUpSlot", true, true},
        {"on the board, template still listed", false, false, true, "ForgetEntry", true, true},
        {"on the board", false, false, false, nullptr, true, true},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelGameData* level = BuildBoard(kThree, {{kCorner, {.position = {200, 200}}}});
        ASSERT_TRUE(level);
        Piece* piece = PieceAt(kCorner);
        // The test tray: every piece it is asked about lies over it, or none does.
        tray.over = c.trayTakesIt;
        // A listing left over from the tray, which is what makes the drop ask for ForgetEntry; the
        // last case differs only in lacking it.
        if (c.templateListed) level->CurrInBoxPieceData->push_back(piece->TemplateData);

        const Vector2 start = ScreenOf(piece->transform());
        BeginDrag(start);
        frames_.StepSeconds(0.3f);
        const Vector2 offset = DragGesture::Current().Offset;
        // Adding a board-layer position to the root's screen point takes one board unit as one
        // pixel, which holds at this screen size and scale.
        const Vector2 home = ScreenOf(level->ScaleRoot.get()) + HomeOf(kCorner);
        const Vector2 target = c.nearHome ? home + Vector2(30, -20) : home + Vector2(300, 420);
        // The pointer goes to target plus offset because the piece hangs at pointer minus offset,
        // so the piece itself ends up on the target.
        Finger(target + offset, true);
        joinTestScreens.clear();
        Finger(target + offset, false);

        EXPECT_EQ(Asked("IsOverTray"), 1);
        // All three calls are checked in each case, so a drop that makes a second call on the tray
        // fails as well. The null test comes first because a string cannot be compared with a null
        // pointer.
        for (std::string call : {"TakeBack", "GiveUpSlot", "ForgetEntry"})
            EXPECT_EQ(Asked(call), c.call && call == c.call ? 1 : 0) << call;
        // Back in the tray its record says so; left on the board it is not.
        EXPECT_EQ(piece->LevelData->PieceState == int(PieceStateID::InBox), !c.staysOnBoard);
        // Put runs the put decision, which names the piece and switches it on at once.
        EXPECT_EQ(level->PutPiece.get() == piece, c.put);
        if (!c.put) {
            // The recording tray only counts TakeBack and moves nothing, so the state seen here is
            // the one the drag itself left.
            EXPECT_TRUE(In<PieceStateDrag>(piece)) << "no switch after the tray took it";
        }
        EXPECT_EQ(level->PieceTable->contains(kCorner), c.staysOnBoard);
        if (c.put && c.nearHome) {
            // Dropped over its home cell, the frame piece locks there without a join test.
            frames_.StepSeconds(0.35f);
            EXPECT_TRUE(In<PieceStateComplete>(piece));
            EXPECT_TRUE(piece->IsAtCompletePosition());
        } else if (c.put) {
            // The join test must see the piece where it was dropped, before anything moves it on.
            ASSERT_FALSE(joinTestScreens.empty());
            EXPECT_NEAR((joinTestScreens.front() - target).magnitude(), 0, 1e-2);
        }

        engine::Input::ResetForTests();
        fired.clear();
        tray.calls.clear();
        Leave();
        frames_.Step();
    }
}

}  // namespace
}  // namespace tessavel
