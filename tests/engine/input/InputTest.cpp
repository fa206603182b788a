/*
 * Feeds raw mouse, key, finger, wheel and text events in through the Device interfaces, as a
 * platform would, and checks what the game-facing queries then report. Events are collected until
 * Input::Update turns them into the state of one frame, so a test changes the device, steps a
 * frame and then asks. Phases and down/up flags depend on how many frames have passed, which makes
 * the number and order of steps part of what is tested. The state is static and outlives a test,
 * so it is reset around them.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/TextInput.h"

using engine::Input;
using engine::KeyCode;
using engine::TextInput;
using engine::TouchPhase;
using engine::Vector2;

namespace {

struct InputTest : ::testing::Test {
    // Reset on both sides: a button left held by one test would otherwise show up as a touch in
    // the next.
    void SetUp() override { Input::ResetForTests(); }
    void TearDown() override { Input::ResetForTests(); }
    void Frame() { Input::Update(1.0f / 60.0f); }
};

TEST_F(InputTest, MouseIsTouchZeroThroughItsPhases) {
    Input::Device::SetMousePosition({10, 20});
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    Input::Device::SetMouseButton(0, true);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // The move of 5 shows in deltaPosition for this frame, while rawPosition stays where the press
    // began, at (10, 20).
    Input::Device::SetMousePosition({15, 20});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 0));
    EXPECT_EQ(Input::GetTouch(0).rawPosition, Vector2(10, 20));
    Input::Device::SetMouseButton(0, false);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// A tap shorter than a frame is spread over two: the press is reported in the first frame and the
// release in the second, so neither edge is lost.
TEST_F(InputTest, PressAndReleaseBetweenFramesStillCountsOnce) {
    Input::Device::SetMouseButton(0, true);
    Input::Device::SetMouseButton(0, false);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Input::Device::SetKey(KeyCode::Escape, true);
    Input::Device::SetKey(KeyCode::Escape, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(InputTest, SimulatedSecondFingerPinchesAndPans) {
    Input::Device::SetKey(KeyCode::LeftControl, true);
    Input::Device::SetMousePosition({500, 500});
    Input::Device::SetMouseButton(0, true);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    Input::Device::SetMousePosition({600, 550});
    Frame();
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(400, 450));  // mirrored around the press
    // Letting go of Ctrl ends the second finger alone. It is still listed for one frame as Ended,
    // hence the count of 2.
    Input::Device::SetKey(KeyCode::LeftControl, false);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    // Shift starts a new second finger while the mouse is still down: 700 - 600 gives an offset of
    // (100, 0).
    Input::Device::SetKey(KeyCode::LeftShift, true);
    Frame();
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(700, 550));  // the pan finger follows at an offset
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(InputTest, CtrlPressedMidDragPinchesAboutTheDragStart) {
    Input::Device::SetMousePosition({500, 500});
    Input::Device::SetMouseButton(0, true);
    Frame();
    Input::Device::SetMousePosition({560, 500});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    Input::Device::SetKey(KeyCode::LeftControl, true);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // The pivot is the press at (500, 500), not the mouse position when Ctrl went down: 2 * 500 -
    // 560 = 440.
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(440, 500));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    Input::Device::SetMousePosition({600, 520});
    Frame();
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(400, 480));
}

TEST_F(InputTest, InjectedFingersOverrideTheMouseAndCancelAllEndsThem) {
    // The mouse button is held as well, yet just the two injected fingers are counted.
    Input::Device::SetMouseButton(0, true);
    Input::Device::SetFinger(3, {1, 1}, true);
    Input::Device::SetFinger(5, {2, 2}, true);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 5);
    Input::Device::CancelAll();
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    // Out of range reads are harmless.
    EXPECT_EQ(Input::GetTouch(7).fingerId, 0);
    EXPECT_FALSE(Input::GetMouseButton(9));
    // A negative finger id is ignored and creates no touch.
    Input::Device::SetFinger(-1, {0, 0}, true);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, WheelStepsLastOneFrame) {
    // Steps within a frame add up, 1 + 2 = 3, and the sum is cleared by the next update.
    Input::Device::AddScroll({0, 1});
    Input::Device::AddScroll({0, 2});
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
}

}  // namespace

namespace engine {
namespace {

// A plain TEST without the fixture, so it resets the state itself. The second piece is a
// multi-byte UTF-8 sequence, which must come through byte for byte behind the first.
TEST(InputTextTest, TypedTextLastsOneFrame) {
    Input::ResetForTests();
    TextInput::Device::AddText("ab");
    TextInput::Device::AddText("\xE4\xBD\xA0");
    EXPECT_EQ(TextInput::inputString(), "") << "collected until the next frame";
    Input::Update(0.016f);
    EXPECT_EQ(TextInput::inputString(), "ab\xE4\xBD\xA0");
    Input::Update(0.016f);
    EXPECT_EQ(TextInput::inputString(), "");
    TextInput::SetRequested(true);
    Input::ResetForTests();
    EXPECT_FALSE(TextInput::requested());
}

// Name lookup finds the fixture in the outer unnamed namespace, so this belongs to the same suite.
// UseKey hides the key at once, and the hiding covers the release too; it ends when the key goes
// down again.
TEST_F(InputTest, AKeyTakenByAnOverlayStaysTakenUntilLetGo) {
    Input::Device::SetKey(KeyCode::Escape, true);
    Frame();
    ASSERT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Input::UseKey(KeyCode::Escape);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    // Still held: not a new press.
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Input::Device::SetKey(KeyCode::Escape, false);
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    Input::Device::SetKey(KeyCode::Escape, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "the next press is the game's again";
}

}  // namespace
}  // namespace engine
