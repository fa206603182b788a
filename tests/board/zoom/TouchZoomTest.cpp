// The board's zoom and pan driven through the event system with fingers, the mouse wheel and the
// board view's events, on stepped frames.
#include <gtest/gtest.h>

#include <cmath>

#include "ZoomFixture.h"
#include "board/core/BoardPlayServices.h"
#include "board/view/CheckPiecePosition.h"
#include "engine/tween/Tween.h"

namespace tessavel::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kTol = 1e-3f;
// The band quoted further down, 510 to 1410 at scale 1.5, is centred on this height, so fingers
// placed here are inside it.
const Vector2 kMiddle(540, 960);

// Pieces away from the middle of the board, where the fingers go.
const std::vector<std::pair<Vector2, PieceSpec>> kCornerPieces = {
    {{0, 0}, {int(PieceStateID::Normal), {-200, -200}}},
    {{2, 2}, {int(PieceStateID::Normal), {200, 200}}},
};

class TouchZoomTest : public ZoomFixture {};

TEST_F(TouchZoomTest, StepLimitsFollowTheLockedArea) {
    struct Case {
        const char* name;
        bool locked;
        float lockScale;
        float expectMin, expectMax;
    };
    // Without a lock the limits are 1 and 3 and the area's scale is ignored, as the first row's
    // 2.0 shows. Under a lock the minimum is the area's scale and the maximum is the larger of 3
    // and 1.5 times that scale: 1.5 gives 2.25, so 3 stands, while 2.5 gives 3.75.
    const Case cases[] = {
        {"no lock", false, 2.0f, 1.0f, 3.0f},
        {"locked, small area scale", true, 1.5f, 1.5f, 3.0f},
        {"locked, area scale beyond the maximum", true, 2.5f, 2.5f, 3.75f},
    };
    ASSERT_TRUE(BuildBoard({}));
    UseCameraCanvas();
    MakeZoom();
    // One zoom serves all rows, and only the area's values change between them. The limits
    // therefore have to be worked out on each call and not kept from when the zoom was made.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        areas.locked = c.locked;
        areas.lockScale = c.lockScale;
        EXPECT_FLOAT_EQ(zoom->GetStepMinScale(), c.expectMin);
        EXPECT_FLOAT_EQ(zoom->GetStepMaxScale(), c.expectMax);
    }
}

// Only the change from begin to to is counted; the move from from to begin just starts the
// gesture. For the clamped rows, 80 pixels add 0.4, so 2.9 would reach 3.3 and stops at 3, and 140
// pixels take off 0.7, so 1.1 would fall to 0.4 and stops at 1.
TEST_F(TouchZoomTest, PinchStepsScaleClampAndGrowTheBoard) {
    struct Case {
        const char* name;
        float start;
        float from, begin, to;  // finger distances
        bool locked;
        float expectScale;
    };
    // A step adds frame time x distance change x 0.3: 40 pixels in a 1/60 s frame is 0.2.
    const Case cases[] = {
        {"spread", 1.0f, 80, 100, 140, false, 1.2f},
        {"pinch above the minimum", 2.0f, 200, 180, 140, false, 1.8f},
        {"pinch at the minimum does nothing", 1.0f, 200, 180, 140, false, 1.0f},
        {"clamped at the maximum", 2.9f, 80, 100, 180, false, 3.0f},
        {"clamped at the minimum", 1.1f, 300, 280, 140, false, 1.0f},
        {"locked: limits from the area", 1.6f, 80, 100, 140, true, 1.8f},
        {"locked at the area's scale: no zoom", 1.5f, 80, 100, 140, true, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(BuildBoard(kCornerPieces));
        UseCameraCanvas();
        MakeZoom();
        areas.locked = c.locked;
        zoom->SetScale(c.start);
        // Cleared after SetScale, so the counts below come from the pinch alone.
        fired.clear();
        Pinch(kMiddle, c.from, c.begin, c.to);
        EXPECT_NEAR(zoom->CurrScale(), c.expectScale, kTol);
        EXPECT_NEAR(zoom->target->localScale().x, c.expectScale, kTol);
        EXPECT_NEAR(zoom->target->localScale().y, c.expectScale, kTol);
        const float stepMin = zoom->GetStepMinScale(), stepMax = zoom->GetStepMaxScale();
        if (c.expectScale != c.start) {
            // The content grows with the zoom so that it can be panned to its edges.
            const float r = (c.expectScale - stepMin) / stepMax;
            Vector2 size(1080 + 200 * r, 1080 + 200 * r);
            if (c.locked) {
                // A locked area adds a fixed margin on each axis, and the other axis's margin
                // times the growth. Here w is 100 and h is 200; at scale 1.8 r is 0.3 / 3 = 0.1,
                // so the content becomes 1080 + 100 + 20 = 1200 wide and 1080 + 200 + 10 = 1290
                // high.
                const float w = (160 - 10) / 1.5f, h = (320 - 20) / 1.5f;
                size = {1080 + w + h * r, 1080 + h + w * r};
            }
            EXPECT_NEAR(zoom->target->sizeDelta().x, size.x, 0.01f);
            EXPECT_NEAR(zoom->target->sizeDelta().y, size.y, 0.01f);
            // The scale button is told once per pinch that changed the scale, and not at all when
            // the pinch was refused at a limit.
            EXPECT_EQ(fired["UpdateScaleButtonVisible"], 1);
            EXPECT_EQ(lastBool["UpdateScaleButtonVisible"], c.expectScale > stepMin);
        } else {
            EXPECT_EQ(fired["UpdateScaleButtonVisible"], 0);
        }
        // Fired in the refused rows as well, so this event follows the pinch gesture and not a
        // change of scale.
        EXPECT_EQ(fired["CheckPieceOnDrag"] > 0, true);
        Lift();
        Leave();
    }
}

TEST_F(TouchZoomTest, PinchIsRefusedWhileTheBoardMayNotMove) {
    struct Case {
        const char* name;
        // A plain function pointer, which a lambda converts to only if it captures nothing.
        // Whatever a row needs to change is therefore handed in as an argument.
        void (*prepare)(LevelGameData&, TouchZoom&, ZoomFixture&);
        Vector2 centre;
    };
    const Case cases[] = {
        {"equal limits", [](LevelGameData&, TouchZoom& z, ZoomFixture&) { z.MaxScale = z.MinScale; },
         kMiddle},
        {"touch mask shown",
         [](LevelGameData&, TouchZoom&, ZoomFixture&) {
             EventManager::Instance().FireObjectEvent(EventName::ShowTouchMask, EventObject(true));
         },
         kMiddle},
        {"input lock", [](LevelGameData& l, TouchZoom&, ZoomFixture&) { l.IsPlayAnim = true; }, kMiddle},
        {"level over", [](LevelGameData& l, TouchZoom&, ZoomFixture&) { l.GameEnd = true; }, kMiddle},
        {"a piece in the drag layer",
         [](LevelGameData& l, TouchZoom&, ZoomFixture&) {
             engine::GameObject::CreateWith<engine::RectTransform>("Lifted", l.LayerUp.get());
         },
         kMiddle},
        // The band is the board between its markers: 510 to 1410 on screen at scale 1.5.
        {"fingers below the band", [](LevelGameData&, TouchZoom&, ZoomFixture&) {}, {540, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelGameData* level = BuildBoard(kCornerPieces);
        ASSERT_TRUE(level);
        UseCameraCanvas();
        MakeZoom();
        // 1.5 lies between the usual limits of 1 and 3, so neither of them can explain a pinch
        // that does nothing. If a row's condition were ignored, the last move, 60 pixels wider,
        // would add 0.3 and give 1.8.
        zoom->SetScale(1.5f);
        const Vector3 position = zoom->target->localPosition();
        // Set once the gesture began: its start puts lifted pieces down.
        Fingers(c.centre, 80);
        Fingers(c.centre - Vector2(0, 12), 100);
        // In the equal-limits row the current 1.5 is now above MaxScale. It must still stay as it
        // is: the pinch is refused outright and does not clamp the scale to the new limit.
        c.prepare(*level, *zoom, *this);
        Fingers(c.centre, 160);
        EXPECT_FLOAT_EQ(zoom->CurrScale(), 1.5f);
        EXPECT_FLOAT_EQ(zoom->target->localScale().x, 1.5f);
        EXPECT_NEAR((zoom->target->localPosition() - position).magnitude(), 0, kTol);
        Lift();
        level->IsPlayAnim = false;
        Leave();
    }
}

// The zoom works by moving the pivot under the fingers, without shifting the board, and then
// scaling about it. The test checks both halves: where the pivot lies on screen, and where a point
// that was under the fingers before the pinch has gone.
TEST_F(TouchZoomTest, ThePointUnderTheFingersStaysStill) {
    struct Case {
        const char* name;
        bool mirrored;
        Vector2 centre;
    };
    const Case cases[] = {
        {"plain parent, right of the middle", false, {700, 1000}},
        {"plain parent, left and high", false, {330, 1100}},
        {"mirrored parent", true, {700, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(BuildBoard(kCornerPieces));
        UseCameraCanvas();
        LevelGameData* level = CurrentLevelGameData();
        engine::RectTransform* board = level->GameViewTransform.get();
        // The board is hung under a parent scaled by -1 in x before the zoom is made. Screen right
        // is then local left, so a pivot computed without the parent's sign would land on the
        // wrong side of the middle.
        if (c.mirrored) {
            auto* mirror = static_cast<engine::RectTransform*>(
                engine::GameObject::CreateWith<engine::RectTransform>("Mirror", canvas)->transform());
            mirror->SetAnchorMin({0.5f, 0.5f});
            mirror->SetAnchorMax({0.5f, 0.5f});
            mirror->SetSizeDelta({1080, 1080});
            mirror->SetLocalScale({-1, 1, 1});
            board->SetParent(mirror, false);
            board->SetLocalPosition({0, 0, 0});
        }
        MakeZoom();
        // Measured in the board layer: the target's own space moves with its pivot.
        engine::RectTransform* layer = level->ScaleRoot.get();
        const Vector2 under = LocalOfScreen(layer, c.centre);
        Pinch(c.centre, 80, 100, 140);
        ASSERT_NEAR(zoom->CurrScale(), 1.2f, kTol);
        // The pivot went under the fingers without moving the board, and the board grew about it.
        const Vector2 pivot = engine::RectTransformUtility::WorldToScreenPoint(camera, board->position());
        EXPECT_NEAR(pivot.x, c.centre.x, 0.5f);
        EXPECT_NEAR(pivot.y, c.centre.y, 0.5f);
        // The content's growth about that pivot shifts its centre, where the layer hangs, a little:
        // (0.5 - pivot) x 13.3 units of growth x 1.2.
        const Vector2 now = ScreenOfLocal(layer, under);
        // Four pixels cover that shift in each row. The largest offset is 210 pixels on a 1080
        // board, about 0.19 of the pivot range, and 0.19 x 13.3 x 1.2 is about 3.1.
        EXPECT_NEAR(now.x, c.centre.x, 4.0f);
        EXPECT_NEAR(now.y, c.centre.y, 4.0f);
        Lift();
        Leave();
    }
}

TEST_F(TouchZoomTest, ZoomingInPullsLoosePiecesIntoTheBandByWholeGroups) {
    // The band for piece centres on the 600-unit board layer: x within 540 - 100 of the middle,
    // y within 300 - 100.
    const std::vector<std::pair<Vector2, PieceSpec>> pieces = {
        {{0, 0}, {int(PieceStateID::Normal), {-700, 0}, 0, false, false, false, true}},
        {{1, 0}, {int(PieceStateID::Normal), {-500, 0}, 0, false, true, false, false}},
        {{2, 2}, {int(PieceStateID::Normal), {600, 250}}},
        {{1, 2}, {int(PieceStateID::Normal), {0, -500}}},
        {{2, 0}, {int(PieceStateID::Normal), {0, 100}}},
    };
    struct Want {
        Vector2 cell;
        Vector2 at;
    };
    // The limits are 440 in x and 200 in y. Pieces (0,0) and (1,0) move as one group: the first
    // needs 260 to get from -700 to -440, and the second takes the same 260 and ends at -240,
    // though 60 would have brought it in alone. Piece (2,2) is held in on both axes, and (2,0) is
    // already inside and does not move.
    const Want wants[] = {
        {{0, 0}, {-440, 0}}, {{1, 0}, {-240, 0}}, {{2, 2}, {440, 200}},
        {{1, 2}, {0, -200}}, {{2, 0}, {0, 100}},
    };
    ASSERT_TRUE(BuildBoard(pieces));
    // Called directly, without a zoom or a gesture, so the positions depend only on the pieces and
    // the scale passed in.
    GameTools::CheckPiecePosition(nullptr, 1.0f);
    for (const Want& w : wants) {
        SCOPED_TRACE(::testing::Message() << "piece " << w.cell.x << "," << w.cell.y);
        Piece* piece = PieceAt(w.cell);
        ASSERT_TRUE(piece);
        EXPECT_NEAR(piece->transform()->localPosition().x, w.at.x, 0.01f);
        EXPECT_NEAR(piece->transform()->localPosition().y, w.at.y, 0.01f);
    }
}

TEST_F(TouchZoomTest, OnlyZoomingInMovesPieces) {
    const std::vector<std::pair<Vector2, PieceSpec>> pieces = {
        {{0, 0}, {int(PieceStateID::Normal), {-200, -200}}},
        {{2, 2}, {int(PieceStateID::Normal), {250, 280}}},
    };
    ASSERT_TRUE(BuildBoard(pieces));
    UseCameraCanvas();
    MakeZoom();
    zoom->SetScale(2.0f);
    Piece* high = PieceAt({2, 2});
    ASSERT_TRUE(high);
    // Zooming out leaves the piece where it lies, though it is out of the band.
    Pinch(kMiddle, 200, 180, 140);
    ASSERT_LT(zoom->CurrScale(), 2.0f);
    EXPECT_NEAR(high->transform()->localPosition().y, 280, 0.01f);
    Lift();
    Pinch(kMiddle, 80, 100, 140);
    ASSERT_GT(zoom->CurrScale(), 1.8f);
    // Only a downward move of more than one unit is asked for, because the test does not fix where
    // the band's edge lies at the new scale.
    EXPECT_LT(high->transform()->localPosition().y, 280 - 1);
}

TEST_F(TouchZoomTest, OneFingerPansOnlyWhenZoomedIn) {
    ASSERT_TRUE(BuildBoard(kCornerPieces));
    UseCameraCanvas();
    MakeZoom();
    // One frame with the finger down starts the drag, then five frames of equal moves, then the
    // lift at the end point. For the drags below each move is 20 pixels.
    auto drag = [&](Vector2 from, Vector2 to) {
        engine::Input::Device::SetFinger(0, from, true);
        frames_.Step(kDt);
        for (int i = 1; i <= 5; ++i) {
            engine::Input::Device::SetFinger(0, Vector2::Lerp(from, to, i / 5.0f), true);
            frames_.Step(kDt);
        }
        engine::Input::Device::SetFinger(0, to, false);
        frames_.Step(kDt);
    };
    const Vector3 start = zoom->target->localPosition();
    drag(kMiddle, kMiddle + Vector2(100, 0));
    // At the minimum scale the same drag must leave the board exactly where it was. The
    // expectation after zooming in asks for just half of the finger's 100 pixels, so it proves a
    // pan without fixing its exact length.
    EXPECT_NEAR((zoom->target->localPosition() - start).magnitude(), 0, kTol);
    zoom->SetScale(2.0f);
    const Vector3 zoomed = zoom->target->localPosition();
    drag(kMiddle, kMiddle + Vector2(100, 0));
    EXPECT_GT(zoom->target->localPosition().x - zoomed.x, 50);
    EXPECT_TRUE(zoom->CanUseArea());
}

TEST_F(TouchZoomTest, WheelStepsZoomAtThePointer) {
    ASSERT_TRUE(BuildBoard(kCornerPieces));
    UseCameraCanvas();
    MakeZoom();
    const Vector2 at(600, 1000);
    engine::Input::Device::SetMousePosition(at);
    engine::RectTransform* layer = CurrentLevelGameData()->ScaleRoot.get();
    const Vector2 under = LocalOfScreen(layer, at);
    // The step is one wheel unit divided by the frame time, and the pinch rule multiplies by the
    // frame time again, so the length of the frame drops out. One step up gives 1.3, and the step
    // down further on returns to 1.0.
    engine::Input::Device::AddScroll({0, 1});
    frames_.Step(kDt);
    // One wheel step is a pinch step of one step's change per frame time: 0.3 a step.
    EXPECT_NEAR(zoom->CurrScale(), 1.3f, kTol);
    const Vector2 pivot = engine::RectTransformUtility::WorldToScreenPoint(camera, zoom->target->position());
    EXPECT_NEAR(pivot.x, at.x, 0.5f);
    EXPECT_NEAR(pivot.y, at.y, 0.5f);
    const Vector2 now = ScreenOfLocal(layer, under);
    EXPECT_NEAR(now.x, at.x, 4.0f);
    EXPECT_NEAR(now.y, at.y, 4.0f);
    engine::Input::Device::AddScroll({0, -1});
    frames_.Step(kDt);
    EXPECT_NEAR(zoom->CurrScale(), 1.0f, kTol);
}

// The game's own canvas is camera-drawn, so a level's wheel steps keep to the board's limits (not
// the overlay's tenths between 0.5 and 3) and tell the scale button whether the board is zoomed.
TEST_F(TouchZoomTest, OnTheGameCanvasTheWheelKeepsToTheBoardsLimits) {
    ASSERT_TRUE(BuildBoard(kCornerPieces));
    UseGameCanvas();
    MakeZoom();
    // A maximum of 2 tells the two rules apart. Eight board steps of 0.3 would reach 3.4 and stop
    // at 2, while eight overlay tenths would end at 1.8. On the way down, board steps stop at 1,
    // and tenths would leave 1.2.
    zoom->MaxScale = 2.0f;
    engine::Input::Device::SetMousePosition(kMiddle);
    for (int i = 0; i < 8; ++i) {
        engine::Input::Device::AddScroll({0, 1});
        frames_.Step(kDt);
    }
    EXPECT_NEAR(zoom->CurrScale(), 2.0f, kTol);
    EXPECT_NEAR(zoom->target->localScale().x, 2.0f, kTol);
    EXPECT_TRUE(lastBool["UpdateScaleButtonVisible"]);
    for (int i = 0; i < 8; ++i) {
        engine::Input::Device::AddScroll({0, -1});
        frames_.Step(kDt);
    }
    EXPECT_NEAR(zoom->CurrScale(), 1.0f, kTol);
    EXPECT_NEAR(zoom->target->localScale().x, 1.0f, kTol);
    EXPECT_FALSE(lastBool["UpdateScaleButtonVisible"]);
}

TEST_F(TouchZoomTest, AWheelStepInAFrameWithoutTimeChangesNothing) {
    ASSERT_TRUE(BuildBoard(kCornerPieces));
    UseCameraCanvas();
    MakeZoom();
    zoom->SetScale(1.5f);
    engine::Input::Device::SetMousePosition({600, 1000});
    engine::Input::Device::AddScroll({0, 1});
    // With a frame time of zero, one wheel step per frame time is a division by zero, and
    // multiplying by that time again gives no number at all. Such a value would stay in the
    // recorded scale, so the step has to be dropped.
    frames_.Step(0.0f);
    EXPECT_FLOAT_EQ(zoom->CurrScale(), 1.5f);
    EXPECT_FLOAT_EQ(zoom->target->localScale().x, 1.5f);
}

TEST_F(TouchZoomTest, CtrlDragPinchesAboutTheDragStart) {
    ASSERT_TRUE(BuildBoard(kCornerPieces));
    UseCameraCanvas();
    MakeZoom();
    engine::RectTransform* layer = CurrentLevelGameData()->ScaleRoot.get();
    const Vector2 under = LocalOfScreen(layer, kMiddle);
    engine::Input::Device::SetKey(engine::KeyCode::LeftControl, true);
    engine::Input::Device::SetMousePosition(kMiddle);
    engine::Input::Device::SetMouseButton(0, true);
    frames_.Step(kDt);
    // The pointer moves 60 pixels in six frames, and each frame's distance from the drag's start
    // acts as the distance between two fingers. The test asks only for a scale above 1.1, since
    // the exact sum depends on which frame starts the pinch.
    for (int i = 1; i <= 6; ++i) {
        engine::Input::Device::SetMousePosition(kMiddle + Vector2(10.0f * i, 0));
        frames_.Step(kDt);
    }
    engine::Input::Device::SetMouseButton(0, false);
    engine::Input::Device::SetKey(engine::KeyCode::LeftControl, false);
    frames_.Step(kDt);
    EXPECT_GT(zoom->CurrScale(), 1.1f);
    // A pinch about the drag's start, not a pan: the board point there stays there.
    const Vector2 now = ScreenOfLocal(layer, under);
    // The tolerance is tighter than in the two-finger test because the drag starts at the board's
    // middle. The pivot stays at 0.5 there, so the content's growth does not shift the layer.
    EXPECT_NEAR(now.x, kMiddle.x, 0.5f);
    EXPECT_NEAR(now.y, kMiddle.y, 0.5f);
}

// --- the area lock

struct LockCase {
    const char* name;
    LockTouchData data;
    bool startLocked;
    bool animated;
};

// Two classes with the same parameter type, because test cases are instantiated per fixture class:
// each suite gets its own list of rows.
class AreaLockTest : public ZoomFixture, public ::testing::WithParamInterface<LockCase> {};
class AreaUnlockTest : public ZoomFixture, public ::testing::WithParamInterface<LockCase> {};

// A lock unfolds over several frames. The event itself sets the lock and hides the scale button;
// the next frame asks for the combo check; the frame after that has the pivot on the area and the
// area's scale recorded. The steps between the checks follow this order.
TEST_P(AreaLockTest, LockFocusesTheArea) {
    const LockCase& c = GetParam();
    LevelGameData* level = BuildBoard(kCornerPieces);
    ASSERT_TRUE(level);
    UseCameraCanvas();
    MakeZoom();
    areas.locked = c.startLocked;
    EventManager::Instance().FireValueEvent(EventName::UpdateLockTouchState, c.data);
    EXPECT_TRUE(areas.locked);
    EXPECT_EQ(fired["UpdateScaleButtonVisible"], 1);
    EXPECT_FALSE(lastBool["UpdateScaleButtonVisible"]);
    EXPECT_FLOAT_EQ(zoom->target->localScale().x, zoom->MinScale);
    frames_.Step(kDt);
    EXPECT_EQ(fired["CheckComboFitShow"], 1);
    frames_.Step(kDt);
    EXPECT_EQ(zoom->target->pivot(), Vector2(0.25f, 0.75f));
    // The same margins as in the pinch test with no growth, since the board stands exactly at the
    // area's scale: 1180 by 1280.
    const Vector2 size(1080 + 150 / 1.5f, 1080 + 300 / 1.5f);
    // The recorded scale is already the final 1.5 while an animated board is still growing towards
    // it, so CurrScale() runs ahead of the target's localScale during the tween.
    EXPECT_FLOAT_EQ(zoom->CurrScale(), 1.5f);
    EXPECT_TRUE(level->IsPlayAnim);
    // With OnlyScale the view moves to the area but the tray keeps showing the pieces of all
    // areas.
    EXPECT_EQ(level->pieceAreaType(), c.data.OnlyScale ? PieceAreaType::All : PieceAreaType::Single);
    // When animated, the mask appears only once the tween is over, and the hint check is sent then
    // too. When still, the mask is already up by now and no hint check is sent.
    if (c.animated) {
        EXPECT_EQ(fired["SetAreaMaskShow"], 0);
        EXPECT_LT(zoom->target->localScale().x, 1.5f);
        // The extra 0.05 s covers the tween's start and its rounding up to whole frames.
        frames_.StepSeconds(TouchZoom::kTweenSeconds + 0.05f);
        EXPECT_EQ(fired["CheckAutoHint"], 1);
        EXPECT_FALSE(level->CanAutoHint);
    } else {
        EXPECT_EQ(fired["CheckAutoHint"], 0);
    }
    EXPECT_EQ(fired["SetAreaMaskShow"], 1);
    EXPECT_TRUE(lastBool["SetAreaMaskShow"]);
    EXPECT_EQ(fired["UpdateComboShowPosition"], 1);
    EXPECT_NEAR(zoom->target->localScale().x, 1.5f, kTol);
    EXPECT_NEAR(zoom->target->sizeDelta().x, size.x, 0.01f);
    EXPECT_NEAR(zoom->target->sizeDelta().y, size.y, 0.01f);
    // At the step minimum of a locked area one finger neither pans nor zooms.
    frames_.StepSeconds(0.5f);
    const Vector3 position = zoom->target->localPosition();
    Pinch(kMiddle, 200, 180, 140);
    EXPECT_FLOAT_EQ(zoom->CurrScale(), 1.5f);
    EXPECT_NEAR((zoom->target->localPosition() - position).magnitude(), 0, 0.05f);
}

// Everything the unlock has to put back is first moved away from its resting value: the scale, the
// content size and the tray's area type. Otherwise a handler that did nothing could pass.
TEST_P(AreaUnlockTest, UnlockShowsTheWholeBoard) {
    const LockCase& c = GetParam();
    LevelGameData* level = BuildBoard(kCornerPieces);
    ASSERT_TRUE(level);
    UseCameraCanvas();
    MakeZoom();
    areas.locked = c.startLocked;
    // Set to 1.2 so that the recorded scale, which becomes 1, can be told from the scale the board
    // is shown at.
    zoom->MinScale = 1.2f;
    zoom->SetScale(2.0f);
    zoom->target->SetSizeDelta({1300, 1400});
    level->SetPieceAreaType(PieceAreaType::Single, false, false, false);
    EventManager::Instance().FireValueEvent(EventName::UpdateLockTouchState, c.data);
    EXPECT_FALSE(areas.locked);
    // The mask goes down within the event itself, before any frame, unlike in a lock, where it
    // waits for the board to arrive.
    EXPECT_EQ(fired["SetAreaMaskShow"], 1);
    EXPECT_FALSE(lastBool["SetAreaMaskShow"]);
    // Recorded as 1 after an unlock, whatever MinScale is.
    EXPECT_FLOAT_EQ(zoom->CurrScale(), 1.0f);
    // The pivot is placed on the area and not on the board's middle, so an animated unlock shrinks
    // away from the area that was in focus.
    EXPECT_EQ(zoom->target->pivot(), Vector2(0.25f, 0.75f));
    EXPECT_TRUE(level->IsPlayAnim);
    EXPECT_EQ(level->pieceAreaType(), c.data.OnlyScale ? PieceAreaType::Single : PieceAreaType::All);
    if (c.animated) {
        EXPECT_GT(zoom->target->localScale().x, zoom->MinScale);
        EXPECT_EQ(fired["CheckAutoHint"], 0);
        // The hint check comes one frame after the event and does not wait for the tween, which
        // still has to run.
        frames_.Step(kDt);
        EXPECT_EQ(fired["CheckAutoHint"], 1);
        frames_.StepSeconds(TouchZoom::kTweenSeconds + 0.05f);
    } else {
        EXPECT_FLOAT_EQ(zoom->target->localScale().x, zoom->MinScale);
    }
    EXPECT_NEAR(zoom->target->localScale().x, zoom->MinScale, kTol);
    EXPECT_NEAR(zoom->target->sizeDelta().x, 1080, 0.01f);
    EXPECT_NEAR(zoom->target->sizeDelta().y, 1080, 0.01f);
}

// The first flag is the lock itself. A repeated lock is normally shown still, and the fourth flag
// makes it animate again. When the fourth and fifth flags are both set, as in ForcedStill, the
// still one wins.
INSTANTIATE_TEST_SUITE_P(
    Changes, AreaLockTest,
    ::testing::Values(LockCase{"Animated", {true, false, false, false, false}, false, true},
                      LockCase{"ForcedStill", {true, false, false, true, true}, false, false},
                      LockCase{"AgainStill", {true, false, false, false, false}, true, false},
                      LockCase{"AgainForcedAnimated", {true, false, false, true, false}, true, true},
                      LockCase{"OnlyScale", {true, false, true, false, false}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The row names become part of the test names, and GoogleTest accepts only letters, digits and
// underscores there and no duplicates. AgainForcedAnimated unlocks a board that was not locked,
// and the fourth flag still makes it play the animation.
INSTANTIATE_TEST_SUITE_P(
    Changes, AreaUnlockTest,
    ::testing::Values(LockCase{"Animated", {false, false, false, false, false}, true, true},
                      LockCase{"Still", {false, false, false, false, true}, true, false},
                      LockCase{"AgainForcedAnimated", {false, false, false, true, false}, false, true},
                      LockCase{"OnlyScale", {false, false, true, false, false}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// With a single area column there is nothing to focus on, so even a lock that forces the animation
// is dropped. Twenty frames are far more than the two a lock needs to take hold, so a late
// reaction would show up here.
TEST_F(TouchZoomTest, OneAreaColumnIgnoresLockChanges) {
    LevelGameData* level = BuildBoard(kCornerPieces, 1);
    ASSERT_TRUE(level);
    UseCameraCanvas();
    MakeZoom();
    zoom->SetScale(2.0f);
    EventManager::Instance().FireValueEvent(EventName::UpdateLockTouchState,
                                            LockTouchData{true, false, false, true, false});
    frames_.StepFrames(20, kDt);
    EXPECT_FALSE(areas.locked);
    EXPECT_FLOAT_EQ(zoom->CurrScale(), 2.0f);
    EXPECT_EQ(fired["UpdateScaleButtonVisible"], 0);
    EXPECT_EQ(fired["SetAreaMaskShow"], 0);
    EXPECT_FALSE(level->IsPlayAnim);
}

// --- resets

TEST_F(TouchZoomTest, AnimatedResetWaitsASecondAndKeepsTheRecordedScale) {
    ASSERT_TRUE(BuildBoard(kCornerPieces));
    UseCameraCanvas();
    MakeZoom();
    zoom->SetScale(2.5f);
    zoom->target->SetPivot({0.2f, 0.3f});
    zoom->target->SetLocalPosition({40, -30, 0});
    EventManager::Instance().FireObjectEvent(EventName::ResetTouchArea, EventObject(true));
    // A second request restarts the wait rather than queueing another reset.
    frames_.StepSeconds(0.5f);
    EventManager::Instance().FireObjectEvent(EventName::ResetTouchArea, EventObject(true));
    // 1.4 s have now passed since the first request and 0.9 s since the second. If the first wait
    // were still running, the reset would have begun at 1 s; the board still at 2.5 shows that the
    // wait was restarted. The next 0.2 s take it past the second request's full second.
    frames_.StepSeconds(0.9f);
    EXPECT_FLOAT_EQ(zoom->target->localScale().x, 2.5f);
    frames_.StepSeconds(0.2f);
    EXPECT_EQ(zoom->target->pivot(), Vector2(0.5f, 0.5f));
    frames_.StepSeconds(TouchZoom::kTweenSeconds + 0.05f);
    EXPECT_NEAR(zoom->target->localScale().x, zoom->MinScale, kTol);
    EXPECT_NEAR(zoom->target->localPosition().magnitude(), 0, kTol);
    // The animated reset brings the board back on screen but does not touch the recorded scale,
    // while the immediate reset below records 1.
    EXPECT_FLOAT_EQ(zoom->CurrScale(), 2.5f);
}

TEST_F(TouchZoomTest, ImmediateResetRecordsOne) {
    ASSERT_TRUE(BuildBoard(kCornerPieces));
    UseCameraCanvas();
    MakeZoom();
    // 1.2 shows which value goes where: the board is drawn at MinScale, while the recorded scale
    // becomes a plain 1. All of it happens inside the event, with no frame stepped.
    zoom->MinScale = 1.2f;
    zoom->SetScale(2.5f);
    zoom->target->SetSizeDelta({1500, 1500});
    zoom->target->SetPivot({0.2f, 0.3f});
    EventManager::Instance().FireObjectEvent(EventName::ResetTouchArea, EventObject(false));
    EXPECT_FLOAT_EQ(zoom->target->localScale().x, 1.2f);
    EXPECT_EQ(zoom->target->sizeDelta(), Vector2(1080, 1080));
    EXPECT_EQ(zoom->target->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(zoom->CurrScale(), 1.0f);
}

TEST_F(TouchZoomTest, ScaleToMinShrinksToTheStepMinimum) {
    struct Case {
        const char* name;
        bool locked;
        float expectScale;
        Vector2 expectPivot;
    };
    // Without a lock the pivot stays where it was; under a lock it moves to the area, and the
    // board stops at the area's 1.5 instead of 1.
    const Case cases[] = {
        {"no lock", false, 1.0f, {0.2f, 0.3f}},
        {"locked", true, 1.5f, {0.25f, 0.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelGameData* level = BuildBoard(kCornerPieces);
        ASSERT_TRUE(level);
        UseCameraCanvas();
        MakeZoom();
        areas.locked = c.locked;
        // The scroll view's own pull on an off-centre board is not what is tested here.
        scroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
        zoom->SetScale(2.5f);
        zoom->target->SetSizeDelta({1500, 1500});
        zoom->target->SetPivot({0.2f, 0.3f});
        zoom->target->SetLocalPosition({40, -30, 0});
        EventManager::Instance().FireNameEvent(EventName::ScaleToMinGameContent);
        // The content goes back to its plain size within the event, even under a lock, where the
        // lock itself would give 1180 by 1280. Only the scale and the position are left to the
        // tween.
        EXPECT_EQ(zoom->target->sizeDelta(), Vector2(1080, 1080));
        EXPECT_EQ(zoom->target->pivot(), c.expectPivot);
        EXPECT_TRUE(level->IsPlayAnim);
        frames_.StepSeconds(TouchZoom::kTweenSeconds + 0.05f);
        EXPECT_NEAR(zoom->target->localScale().x, c.expectScale, kTol);
        EXPECT_NEAR(zoom->target->localPosition().magnitude(), 0, kTol);
        EXPECT_FLOAT_EQ(zoom->CurrScale(), 2.5f);
        Leave();
    }
}

// --- without a level: the photo crop

class CropZoomTest : public ZoomFixture {
protected:
    // Builds a frame, the picture in it and a mark in the picture, and stores the mark in the
    // member below. It has to run before a test measures with mark, which is null until then.
    engine::RectTransform* Picture() {
        auto* frame = static_cast<engine::RectTransform*>(
            engine::GameObject::CreateWith<engine::RectTransform>("CropFrame", canvas)->transform());
        frame->SetAnchorMin({0.5f, 0.5f});
        frame->SetAnchorMax({0.5f, 0.5f});
        frame->SetSizeDelta({1080, 1080});
        auto* picture = static_cast<engine::RectTransform*>(
            engine::GameObject::CreateWith<engine::RectTransform>("Picture", frame)->transform());
        picture->SetAnchorMin({0.5f, 0.5f});
        picture->SetAnchorMax({0.5f, 0.5f});
        picture->SetSizeDelta({1080, 1080});
        // A mark whose space does not move with the picture's pivot.
        auto* mark = static_cast<engine::RectTransform*>(
            engine::GameObject::CreateWith<engine::RectTransform>("Mark", picture)->transform());
        mark->SetAnchorMin({0.5f, 0.5f});
        mark->SetAnchorMax({0.5f, 0.5f});
        this->mark = mark;
        return picture;
    }
    engine::RectTransform* mark = nullptr;
};

TEST_F(CropZoomTest, PinchingBelowTheMinimumGivesWayAndSpringsBack) {
    UseCameraCanvas();
    MakeZoom(Picture());
    zoom->cropImage = true;
    // Fingers far below any board band: without a level the band does not apply.
    Fingers({540, 700}, 400);
    float last = zoom->CurrScale();
    // Each step brings the fingers 20 pixels closer. The scale may pass below the minimum, which a
    // board pinch never does, but must never rise on the way and never drop under 0.7 of the
    // minimum. The small 1e-6 allows for rounding.
    for (float apart = 380; apart >= 100; apart -= 20) {
        Fingers({540, 700}, apart);
        EXPECT_LE(zoom->CurrScale(), last + 1e-6f);
        EXPECT_GE(zoom->CurrScale(), 0.7f * zoom->MinScale - 1e-6f);
        last = zoom->CurrScale();
    }
    ASSERT_LT(zoom->CurrScale(), zoom->MinScale);
    Lift();
    // Back at 3 scale units a second, never past the minimum.
    const float below = zoom->CurrScale();
    frames_.Step(0.05f);
    // If MinScale is 1 and the pinch ended at the floor of 0.7, the first 0.05 s adds 0.15 and
    // gives 0.85. The min covers a pinch that ended less than 0.15 below the minimum and so is
    // back already.
    EXPECT_NEAR(zoom->CurrScale(), std::min(below + 3 * 0.05f, zoom->MinScale), 1e-4f);
    frames_.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(zoom->CurrScale(), zoom->MinScale);
    EXPECT_FLOAT_EQ(zoom->target->localScale().x, zoom->MinScale);
}

TEST_F(CropZoomTest, CropPivotKeepsThePointUnderTheFingers) {
    UseCameraCanvas();
    engine::RectTransform* picture = Picture();
    MakeZoom(picture);
    zoom->cropImage = true;
    // So high that the pinch cannot be cut short by the maximum: the point is tested under the
    // full 60 pixels of spread.
    zoom->MaxScale = 1000;
    const Vector2 centre(300, 600);
    const Vector2 under = LocalOfScreen(mark, centre);
    Pinch(centre, 80, 100, 160);
    ASSERT_GT(zoom->CurrScale(), 1.1f);
    const Vector2 now = ScreenOfLocal(mark, under);
    // Half a pixel is enough here although the fingers are well off the middle, where the board's
    // test has to allow four for its growing content.
    EXPECT_NEAR(now.x, centre.x, 0.5f);
    EXPECT_NEAR(now.y, centre.y, 0.5f);
}

// --- an overlay canvas

TEST_F(TouchZoomTest, OverlayCanvasStepsByATenthBetweenHalfAndThree) {
    struct Case {
        const char* name;
        float start;
        bool spread;
        float expectTarget, expectRecorded;
    };
    // On an overlay canvas a pinch moves the scale by 0.1 whatever the finger distance. Near the
    // ends the two values part: from 2.95 the step would give 3.05, so 3.0 is recorded but the
    // picture stays at 2.95, and from 0.55 the record becomes 0.5 while the board stays at 0.55.
    const Case cases[] = {
        {"in", 1.0f, true, 1.1f, 1.1f},
        {"out", 1.0f, false, 0.9f, 0.9f},
        {"in at the top", 2.95f, true, 2.95f, 3.0f},
        {"out at the bottom", 0.55f, false, 0.55f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(BuildBoard(kCornerPieces));
        MakeZoom();
        // Lowered so that the outward rows have room to shrink: with a minimum of 1, a start at
        // 1.0 would already be at the limit.
        zoom->MinScale = 0.5f;
        zoom->SetScale(c.start);
        if (c.spread)
            Pinch(kMiddle, 80, 100, 140);
        else
            Pinch(kMiddle, 200, 180, 140);
        EXPECT_NEAR(zoom->target->localScale().x, c.expectTarget, kTol);
        EXPECT_NEAR(zoom->CurrScale(), c.expectRecorded, kTol);
        Lift();
        Leave();
    }
}

}  // namespace
}  // namespace tessavel::testing
