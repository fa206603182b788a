/*
 * Runs short scripts against a small UI scene and checks what they did to it. A test hands its
 * text to the fixture's Run, which parses it and lets it drive the fixture's frame clock;
 * recorders and fakes note what reached the game, and the ScriptResult gives the exit code,
 * message and frame count. Code 0 means passed, 1 an unwritable screenshot, 2 a malformed script
 * or a point off the screen, and 3 a line that failed. Frames and game time run on between runs
 * within one test, so recorded input is compared relative to a starting frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ScriptPhotos.h"
#include "framework/testing/GameScript.h"
#include "framework/testing/ScriptBoard.h"
#include "framework/testing/ScriptClock.h"
#include "engine/assets/ImageCodec.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/TextInput.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/PanelTestSupport.h"
#include "support/TempDir.h"

using tessavel::testing::GameScript;
using tessavel::testing::ScriptResult;

namespace {

// Pointer presses and releases as the UI's event system delivers them, by frame.
class PointerRecorder : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
public:
    // Frame numbers, one entry per event, so a test can check both how often and exactly when the
    // events arrived.
    std::vector<int> downs, ups;
    void OnPointerDown(engine::PointerEventData&) override { downs.push_back(engine::Time::frameCount()); }
    void OnPointerUp(engine::PointerEventData&) override { ups.push_back(engine::Time::frameCount()); }
};

// Every touch and every key press of each frame, as game code reads them.
class InputRecorder : public engine::Behaviour {
public:
    // One string per event, with the frame number first. A touch reads `frame finger id phase
    // x,y`, with the position from the bottom left and cut to whole pixels.
    std::vector<std::string> log;

protected:
    void Update() override {
        int frame = engine::Time::frameCount();
        for (int i = 0; i < engine::Input::touchCount(); ++i) {
            engine::Touch t = engine::Input::GetTouch(i);
            log.push_back(std::to_string(frame) + " finger " + std::to_string(t.fingerId) + " " +
                          std::to_string(int(t.phase)) + " " + std::to_string(int(t.position.x)) + "," +
                          std::to_string(int(t.position.y)));
        }
        // Only these keys are watched. A test that presses another one must add it here, or the
        // press leaves no trace in the log.
        const std::pair<engine::KeyCode, const char*> keys[] = {{engine::KeyCode::Escape, "escape"},
                                                                {engine::KeyCode::Return, "return"},
                                                                {engine::KeyCode::Backspace, "backspace"},
                                                                {engine::KeyCode::F12, "f12"},
                                                                {engine::KeyCode::A, "a"},
                                                                {engine::KeyCode::Z, "z"}};
        for (auto [key, name] : keys) {
            if (engine::Input::GetKeyDown(key)) log.push_back(std::to_string(frame) + " down " + name);
            if (engine::Input::GetKeyUp(key)) log.push_back(std::to_string(frame) + " up " + name);
        }
        // Frames without typed text add nothing, so an empty log also proves that no text arrived.
        if (!engine::TextInput::inputString().empty())
            log.push_back(std::to_string(frame) + " text " + engine::TextInput::inputString());
    }
};

// Activates its target once half a second of game time has passed.
class LateActivator : public engine::Behaviour {
public:
    // While this is null the behaviour does nothing, which lets a test attach it first and arm it
    // later.
    engine::GameObject* target = nullptr;

protected:
    void Update() override {
        // Runs again in each later frame as well, so a target that is hidden after this time
        // becomes active again in the next update.
        if (target && engine::Time::time() >= 0.5f) target->SetActive(true);
    }
};

// Quits the game with code 7 in frame 3.
class QuitAtFrameThree : public engine::Behaviour {
protected:
    void Update() override {
        // Compares for equality, so the quit is requested once and not again in the frames after
        // it.
        if (engine::Time::frameCount() == 3) engine::Application::Instance().Quit(7);
    }
};

// A 1080x1920 overlay canvas with the panel framework, a blue backdrop, a red square, a button and a
// scrolled list. Rects are placed in pixels from the bottom left; scripts speak from the top left.
class ScriptRunTest : public paneltest::PanelTest {
protected:
    // Scripts count y from the top, so a rect here is turned over for them: the button spans 1620
    // to 1820 from the bottom of a 1920 pixel screen, which is 1920 - 1820 = 100 to 1920 - 1620 =
    // 300 from the top. The red square spans 120 to 320 in the same way.
    ScriptRunTest() {
        // Created first, so that the images made after it are drawn on top. It takes no raycasts,
        // which leaves points beside the button and the list without a UI target.
        Image("Backdrop", {0, 0}, {1080, 1920}, {0, 0, 1, 1})->SetRaycastTarget(false);
        Image("Red", {600, 1600}, {200, 200}, {1, 0, 0, 1})->SetRaycastTarget(false);
        auto* buttonImage = Image("Btn", {100, 1620}, {200, 200}, {0, 1, 0, 1});
        buttonImage->gameObject()->AddComponent<engine::Button>()->onClick().AddListener(
            [this] { ++clicks; });
        // On the same object as the button, so it gets the pointer events that lead to a click.
        pointer = buttonImage->gameObject()->AddComponent<PointerRecorder>();
        input = canvasObject->AddComponent<InputRecorder>();

        // In script coordinates the list covers x 100 to 700 and y 920 to 1720.
        auto* scroll = Image("Scroll", {100, 200}, {600, 800}, {1, 1, 1, 1});
        auto* content = engine::GameObject::CreateWith<engine::RectTransform>("Content", scroll->transform());
        list = static_cast<engine::RectTransform*>(content->transform());
        // Anchored to the top edge and stretched across the width: a size delta of 0 means as wide
        // as the viewport. At 3000 pixels tall in an 800 pixel viewport, the content has 2200
        // pixels to scroll.
        list->SetAnchorMin({0, 1});
        list->SetAnchorMax({1, 1});
        list->SetPivot({0.5f, 1});
        list->SetSizeDelta({0, 3000});
        scrollRect = scroll->gameObject()->AddComponent<engine::ScrollRect>();
        scrollRect->SetContent(list);
        scrollRect->SetViewport(static_cast<engine::RectTransform*>(scroll->transform()));
        scrollRect->SetHorizontal(false);
        // Without inertia the list stops when the pointer is released, so a position read after a
        // run stays the same in later frames.
        scrollRect->SetInertia(false);
    }

    // Anchors and pivot all sit at the bottom left corner, so the anchored position is simply that
    // corner in canvas pixels and the size delta is the full size.
    engine::Image* Image(const std::string& name, engine::Vector2 bottomLeft, engine::Vector2 size,
                         engine::Color c) {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, canvasRect);
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(bottomLeft);
        auto* img = go->AddComponent<engine::Image>();
        img->SetColor(c);
        return img;
    }

    ScriptResult Run(const std::string& text, const std::string& name = "run.script",
                     std::function<bool()> busy = {}) {
        GameScript script = GameScript::Parse(text, name);
        // Not fatal, because this method returns a value. A script that does not parse is still
        // run and then gives exit code 2, so a faulty test text also shows in the checks that
        // follow.
        EXPECT_TRUE(script.ok()) << script.error();
        // The clock belongs to the fixture, so a second Run in the same test goes on from the
        // frame and game time where the first one stopped.
        return script.Run(frames.clock(), std::move(busy));
    }

    // Raised by the button's listener and not reset by Run, so a test with several runs must clear
    // it itself.
    int clicks = 0;
    PointerRecorder* pointer = nullptr;
    InputRecorder* input = nullptr;
    engine::RectTransform* list = nullptr;
    engine::ScrollRect* scrollRect = nullptr;
};

TEST_F(ScriptRunTest, ATapPressesInOneFrameAndReleasesInTheNext) {
    struct Case {
        const char* line;
        int clicks;
    };
    // The button covers x 100..300 and y 100..300 from the top left.
    const Case cases[] = {
        {"tap 200 200", 1},     {"tap 110 290", 1},
        {"tap @Canvas/Btn", 1}, {"tap 200 1720", 0},  // the button's place if y were counted from the bottom
        {"tap 400 200", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The cases share one scene, so the counter and the recorded frames are cleared before
        // each one.
        clicks = 0;
        pointer->downs.clear();
        pointer->ups.clear();
        int before = engine::Time::frameCount();
        ScriptResult r = Run(c.line);
        EXPECT_EQ(r.exitCode, 0) << r.message;
        // One frame for the press and one for the release, also when the point hits nothing.
        EXPECT_EQ(r.frames, 2);
        EXPECT_EQ(clicks, c.clicks);
        if (c.clicks) {
            // The first frame a script runs is before + 1, since before is the last frame that was
            // already over.
            EXPECT_EQ(pointer->downs, std::vector<int>{before + 1});
            EXPECT_EQ(pointer->ups, std::vector<int>{before + 2});
        }
    }
}

TEST_F(ScriptRunTest, HoldKeepsThePointerDownForItsFrames) {
    ScriptResult r = Run("hold 200 200 30");
    EXPECT_EQ(r.exitCode, 0) << r.message;
    // The press falls in the first frame and the release 30 frames later, so the release adds one
    // frame: 30 + 1 = 31.
    EXPECT_EQ(r.frames, 31);
    ASSERT_EQ(pointer->downs.size(), 1u);
    ASSERT_EQ(pointer->ups.size(), 1u);
    EXPECT_EQ(pointer->ups[0] - pointer->downs[0], 30);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptRunTest, DragMovesAScrollRect) {
    // One frame passes before the starting position is read, so that it is taken from a scene that
    // has already been updated.
    frames.Step();
    float start = list->anchoredPosition().y;
    // Up the screen by 400 pixels, inside the list (x 100..700, y 920..1720 from the top).
    ScriptResult r = Run("drag 400 1600 400 1200 20");
    EXPECT_EQ(r.exitCode, 0) << r.message;
    // One frame for the press, 20 for the movement and one for the release.
    EXPECT_EQ(r.frames, 22);
    float moved = list->anchoredPosition().y - start;
    // A range instead of exactly 400, so some of the movement may go unused before the list
    // follows. The upper bound allows half a pixel for rounding.
    EXPECT_GT(moved, 300);
    EXPECT_LE(moved, 400.5f);
    // A tap is no drag.
    start = list->anchoredPosition().y;
    EXPECT_EQ(Run("tap 400 1400").exitCode, 0);
    EXPECT_FLOAT_EQ(list->anchoredPosition().y, start);
}

TEST_F(ScriptRunTest, AWheelStepReachesWhatLiesUnderThePointer) {
    frames.Step();
    float start = list->anchoredPosition().y;
    // Over the list: it scrolls; over the backdrop (no scroll handler): nothing moves.
    ScriptResult r = Run("wheel 400 1400 -2\nwheel 900 100 -2\n");
    EXPECT_EQ(r.exitCode, 0) << r.message;
    // A wheel line takes a single frame, so both lines together take two.
    EXPECT_EQ(r.frames, 2);
    // Only the distance is checked, not the direction, since the sign of a wheel step is not what
    // this test is about.
    EXPECT_GT(std::abs(list->anchoredPosition().y - start), 1.0f);
    start = list->anchoredPosition().y;
    // Repeated alone, because the first run scrolled the list and could not show that the second
    // wheel line had no part in it.
    EXPECT_EQ(Run("wheel 900 100 -2").exitCode, 0);
    EXPECT_FLOAT_EQ(list->anchoredPosition().y, start);
}

TEST_F(ScriptRunTest, ACtrlDragAddsASecondFingerMirroredAboutTheStart) {
    int f = engine::Time::frameCount();
    ScriptResult r = Run("drag 500 1000 540 1000 2 ctrl");
    EXPECT_EQ(r.exitCode, 0) << r.message;
    // One press, two moves and one release. The 40 pixels are split evenly over the two moves:
    // 500, 520, 540.
    EXPECT_EQ(r.frames, 4);
    // Builds a log entry from a frame counted from the start of the script. The digits after the
    // finger number are the touch phase: 0 began, 1 moved, 3 ended.
    auto at = [f](int frame, const std::string& rest) {
        return std::to_string(f + frame) + " finger " + rest;
    };
    // Positions from the bottom left: the press at (500, 920); finger 1 mirrors the mouse about it.
    std::vector<std::string> expected = {
        at(1, "0 0 500,920"), at(1, "1 0 500,920"), at(2, "0 1 520,920"), at(2, "1 1 480,920"),
        at(3, "0 1 540,920"), at(3, "1 1 460,920"), at(4, "0 3 540,920"), at(4, "1 3 460,920"),
    };
    // Finger 1 is the mirror image in x: with the mouse at 520 it is at 2 * 500 - 520 = 480, and
    // at 540 it is at 460. y stays at 1920 - 1000 = 920.
    EXPECT_EQ(input->log, expected);
    // Ctrl is up again afterwards: a plain drag has one finger.
    input->log.clear();
    EXPECT_EQ(Run("drag 500 1000 540 1000 2").exitCode, 0);
    // The blanks around the number matter: they tie the match to the finger number, so a frame
    // number or a coordinate with a 1 in it is not taken for finger 1.
    for (const std::string& line : input->log) EXPECT_EQ(line.find(" finger 1 "), std::string::npos) << line;
}

TEST_F(ScriptRunTest, FingersGoDownMoveAndUpOneFrameEach) {
    int f = engine::Time::frameCount();
    ScriptResult r =
        Run("finger 1 10 20 down\n"
            "finger 1 30 20 move\n"
            "finger 2 500 1000 down\n"
            "finger 1 30 20 up\n"
            "finger 2 500 1000 up\n");
    EXPECT_EQ(r.exitCode, 0) << r.message;
    // Each finger line takes one frame, in which the fingers it does not name stay where they are.
    EXPECT_EQ(r.frames, 5);
    auto at = [f](int frame, const std::string& rest) {
        return std::to_string(f + frame) + " finger " + rest;
    };
    // Phases: 0 began, 1 moved, 2 stationary, 3 ended; positions from the bottom left.
    std::vector<std::string> expected = {
        at(1, "1 0 10,1900"), at(2, "1 1 30,1900"), at(3, "1 2 30,1900"), at(3, "2 0 500,920"),
        at(4, "1 3 30,1900"), at(4, "2 2 500,920"), at(5, "2 3 500,920"),
    };
    // The order matters too. Finger 1 has no line of its own in frame 3 and is reported as
    // stationary there, while finger 2 begins; in frame 4 the roles change and finger 2 is the one
    // that rests.
    EXPECT_EQ(input->log, expected);
}

TEST_F(ScriptRunTest, KeysArePressedForOneFrame) {
    int f = engine::Time::frameCount();
    ScriptResult r = Run("key a\nkey escape\nkey return\nkey backspace\nkey f12\nkey z\n");
    EXPECT_EQ(r.exitCode, 0) << r.message;
    // Six keys with two frames each: down in one, up in the next.
    EXPECT_EQ(r.frames, 12);
    std::vector<std::string> expected;
    const char* names[] = {"a", "escape", "return", "backspace", "f12", "z"};
    // Key k goes down in frame 2k + 1 and up in 2k + 2, counted from the start: escape, with k =
    // 1, goes down in frame 3 and up in frame 4.
    for (int k = 0; k < 6; ++k) {
        expected.push_back(std::to_string(f + 2 * k + 1) + " down " + names[k]);
        expected.push_back(std::to_string(f + 2 * k + 2) + " up " + names[k]);
    }
    // An exact match also shows that the typed-text entry stays absent: pressing the key `a` does
    // not enter the letter as text.
    EXPECT_EQ(input->log, expected);
}

TEST_F(ScriptRunTest, TypedTextArrivesInOneFrame) {
    int f = engine::Time::frameCount();
    ScriptResult r = Run("type 100\ntype \"a b\"\nwait 1\n");
    EXPECT_EQ(r.exitCode, 0) << r.message;
    EXPECT_EQ(r.frames, 3);
    // The third frame, from `wait 1`, adds no entry, so typed text lasts for one frame and does
    // not linger.
    EXPECT_EQ(input->log, (std::vector<std::string>{std::to_string(f + 1) + " text 100",
                                                    std::to_string(f + 2) + " text a b"}));
}

TEST_F(ScriptRunTest, WaitUntilPassesWhenTheConditionComesTrueAndFailsAtItsLimit) {
    auto* late = engine::GameObject::CreateWith<engine::RectTransform>("Late", canvasRect);
    late->SetActive(false);
    auto* activator = canvasObject->AddComponent<LateActivator>();

    // With no target the object stays hidden, so the first wait has to run into its limit.
    activator->target = nullptr;
    // At 60 frames a second the limit of 0.25 s is 15 frames; the `wait 1` before it makes 16 in
    // all.
    ScriptResult timedOut = Run("wait 1\nwait-until object Canvas/Late 0.25\n", "w.script");
    EXPECT_EQ(timedOut.exitCode, 3);
    EXPECT_EQ(timedOut.message,
              "w.script:2: wait-until object Canvas/Late 0.25: still not so after 15 frames; "
              "there is no active object 'Canvas/Late'");
    EXPECT_EQ(timedOut.frames, 16);

    // Armed only now, with 16 frames of game time gone. The object is still hidden, so the second
    // wait really has to wait.
    activator->target = late;
    ScriptResult passed = Run("wait-until object Canvas/Late 1\nexpect object Canvas/Late");
    EXPECT_EQ(passed.exitCode, 0) << passed.message;
    // Game time passed so far: 16 frames; the object appears in the frame that reaches 0.5 s.
    EXPECT_EQ(passed.frames, 30 - 16);

    // The condition is checked before a frame is run, so one that already holds costs none.
    ScriptResult atOnce = Run("wait-until object Canvas/Late");
    EXPECT_EQ(atOnce.exitCode, 0);
    EXPECT_EQ(atOnce.frames, 0);
}

// Work off the frame loop runs in real time: a wait must not run out of frames while it is under way.
TEST_F(ScriptRunTest, WaitUntilDoesNotCountFramesWhileTheGameIsBusy) {
    auto* late = engine::GameObject::CreateWith<engine::RectTransform>("Late", canvasRect);
    late->SetActive(false);
    // Busy for the first 40 frames of the wait (asked once before each frame), then idle.
    int asked = 0;
    // Counts its own calls: true for calls 1 to 40, false from call 41 on. Any extra call per
    // frame would shorten the busy time and change the frame counts below.
    auto busyFor40 = [&asked] { return ++asked <= 40; };
    ScriptResult r = Run("wait-until object Canvas/Late 0.25\n", "b.script", busyFor40);
    EXPECT_EQ(r.exitCode, 3);
    // The 40 busy frames do run but do not use up the limit; the 15 idle frames after them, 0.25
    // s, do.
    EXPECT_EQ(r.frames, 40 + 15);
    EXPECT_EQ(r.message,
              "b.script:1: wait-until object Canvas/Late 0.25: still not so after 15 frames (and 40 while "
              "the worker was busy); there is no active object 'Canvas/Late'");

    // The condition that comes true while busy ends the wait there, as any other.
    int frame = 0;
    // Never reports idle and shows the object on its 100th call, which comes just before frame
    // 100.
    auto busyAlways = [&] {
        if (++frame == 100) late->SetActive(true);
        return true;
    };
    // With busy frames counted, the limit would end this wait after 15 frames, long before the
    // object appears.
    ScriptResult passed = Run("wait-until object Canvas/Late 0.25\n", "b.script", busyAlways);
    EXPECT_EQ(passed.exitCode, 0) << passed.message;
    EXPECT_EQ(passed.frames, 100);
}

// The tolerance holds for each channel separately: #F01000 against the drawn #FF0000 differs by
// 255 - 240 = 15 in red and by 16 in green, so 16 passes and 15 fails. x 1080 is already off the
// screen, since the columns run from 0 to 1079.
TEST_F(ScriptRunTest, ExpectPixelReadsTheDrawnFrameWithinItsTolerance) {
    struct Case {
        const char* line;
        int exitCode;
        const char* message;
    };
    // The red square covers x 600..800 and y 120..320 from the top left; the rest is blue.
    const Case cases[] = {
        {"expect pixel 700 200 #FF0000", 0, ""},
        {"expect pixel 600 120 #ff0000", 0, ""},
        {"expect pixel 10 1900 #0000FF", 0, ""},
        {"expect pixel 700 200 #F01000 16", 0, ""},
        {"expect pixel 700 200 #F01000 15", 3, "p.script:1: expect pixel 700 200 #F01000 15: seen #FF0000"},
        {"expect pixel 700 330 #FF0000 8", 3, "p.script:1: expect pixel 700 330 #FF0000 8: seen #0000FF"},
        {"expect pixel 1080 0 #FF0000", 2,
         "p.script:1: expect pixel 1080 0 #FF0000: the pixel is off the screen (1080x1920)"},
    };
    // Pixel lines run no frame of their own, so one is run here to have an up-to-date scene to
    // draw.
    frames.Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptResult r = Run(c.line, "p.script");
        EXPECT_EQ(r.exitCode, c.exitCode);
        // The message quotes the line as the script wrote it, `#ff0000` in lower case included,
        // while the colour seen is printed in upper case.
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.frames, 0);
    }
}

TEST_F(ScriptRunTest, DrawsOnlyForPixelsAndOnceAFrame) {
    engine::testing::TempDir dir;
    std::string shot = dir / "shot.png";
    ScriptResult r = Run("wait 3\nexpect pixel 700 200 #FF0000\nscreenshot " + shot +
                         "\nexpect pixel 10 1900 #0000FF\nwait 2\nexpect pixel 10 10 #0000FF\n");
    EXPECT_EQ(r.exitCode, 0) << r.message;
    EXPECT_EQ(r.frames, 5);
    // The two pixel checks and the screenshot in frame 3 share one drawing; the last check, in
    // frame 5, needs the second. The frames spent waiting are not drawn.
    EXPECT_EQ(r.framesDrawn, 2);
    EXPECT_EQ(Run("wait 4").framesDrawn, 0);

    std::ifstream in(shot, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto decoded = engine::ImageCodec::Decode(bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    ASSERT_EQ(decoded.image.width, 1080);
    ASSERT_EQ(decoded.image.height, 1920);
    engine::Color32 red = decoded.image.At(700, 200), blue = decoded.image.At(10, 1900);
    // Turned into int vectors so that a failure prints the channels as numbers.
    EXPECT_EQ((std::vector<int>{red.r, red.g, red.b}), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ((std::vector<int>{blue.r, blue.g, blue.b}), (std::vector<int>{0, 0, 255}));

    // The parent folder does not exist, so writing fails. That is exit code 1, apart from the 3 of
    // an expectation that is not met.
    ScriptResult unwritable = Run("screenshot " + dir.path() + "/missing/folder/x.png", "s.script");
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.message.find("s.script:1: screenshot "), std::string::npos) << unwritable.message;
}

TEST_F(ScriptRunTest, EveryConditionWithAndWithoutNot) {
    // The builder runs when the scene is loaded. It makes one object for each case: a label with
    // text, one without any text, and an inactive one.
    engine::SceneManager::RegisterScene("script-scene", [] {
        auto* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<tessavel::UIManagerCanvas>();
        auto* label = engine::GameObject::CreateWith<engine::RectTransform>("Label", canvas->transform());
        label->AddComponent<engine::Text>()->SetText("Hello");
        engine::GameObject::CreateWith<engine::RectTransform>("Bare", canvas->transform());
        engine::GameObject::CreateWith<engine::RectTransform>("Hidden", canvas->transform())
            ->SetActive(false);
    });
    engine::SceneManager::LoadScene("script-scene");
    // A frame runs after the load, and another after the panel is shown, so that the conditions
    // are read from a scene that has settled.
    frames.Step();
    paneltest::RegisterPanel("ScriptPanel");
    ASSERT_TRUE(tessavel::UIManager::Instance().ShowPanel("ScriptPanel", {}, false));
    frames.Step();

    struct Case {
        const char* line;
        // The part of the message after the quoted line. Null means that the line must pass with
        // an empty message.
        const char* failure;  // null: passes
    };
    // `not` turns the whole condition round, so a text condition on a hidden object fails plainly
    // but passes with `not`. The limits become frames at 60 a second: 0.1 s gives 6 and 0.05 s
    // gives 3.
    const Case cases[] = {
        {"expect scene script-scene", nullptr},
        {"expect not scene script-scene", "not so; the scene is 'script-scene'"},
        {"expect scene other", "not so; the scene is 'script-scene'"},
        {"expect not scene other", nullptr},
        {"expect panel ScriptPanel", nullptr},
        {"expect not panel ScriptPanel", "not so; open panels: ScriptPanel"},
        {"expect panel Other", "not so; open panels: ScriptPanel"},
        {"expect not panel Other", nullptr},
        {"expect object Canvas/Label", nullptr},
        {"expect not object Canvas/Label", "not so; 'Canvas/Label' is active"},
        {"expect object Canvas/Hidden", "not so; there is no active object 'Canvas/Hidden'"},
        {"expect not object Canvas/Hidden", nullptr},
        {"expect text @Canvas/Label \"Hello\"", nullptr},
        {"expect not text @Canvas/Label \"Hello\"", "not so; 'Canvas/Label' shows \"Hello\""},
        {"expect text @Canvas/Label \"Hell\"", "not so; 'Canvas/Label' shows \"Hello\""},
        {"expect not text @Canvas/Label \"Hell\"", nullptr},
        {"expect text @Canvas \"Hello\"", nullptr},  // the first text below the object
        {"expect text @Canvas/Bare \"Hello\"", "not so; 'Canvas/Bare' shows no text"},
        {"expect text @Canvas/Hidden \"Hello\"", "not so; there is no active object 'Canvas/Hidden'"},
        {"expect not text @Canvas/Hidden \"Hello\"", nullptr},
        {"wait-until panel ScriptPanel", nullptr},
        {"wait-until not panel ScriptPanel 0.1", "still not so after 6 frames; open panels: ScriptPanel"},
        {"wait-until text @Canvas/Label \"Bye\" 0.05",
         "still not so after 3 frames; 'Canvas/Label' shows \"Hello\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptResult r = Run(c.line, "c.script");
        EXPECT_EQ(r.exitCode, c.failure ? 3 : 0);
        // Builds the full message from the case: `c.script:1: `, the line itself, a colon and the
        // reason.
        EXPECT_EQ(r.message, c.failure ? std::string("c.script:1: ") + c.line + ": " + c.failure : "");
    }

    // With its only panel gone, the failure must say that none is open instead of printing an
    // empty list.
    tessavel::UIManager::Instance().RemovePanel("ScriptPanel", {}, false);
    frames.Step();
    ScriptResult none = Run("expect panel ScriptPanel", "c.script");
    EXPECT_EQ(none.message, "c.script:1: expect panel ScriptPanel: not so; no panel is open");
}

TEST_F(ScriptRunTest, PauseResumeAndQuitGoThroughTheApplication) {
    engine::Application& app = engine::Application::Instance();
    std::vector<bool> pauses;
    int quits = 0;
    // The identifiers are kept because these listeners capture local variables by reference; they
    // have to be removed before the test returns, as the application object outlives it.
    auto pauseId = app.AddPauseListener([&](bool p) { pauses.push_back(p); });
    auto quitId = app.AddQuitListener([&] { ++quits; });
    ScriptResult r = Run("pause\nwait 1\nresume\nquit\n");
    EXPECT_EQ(r.exitCode, 0) << r.message;
    // Only `wait 1` takes a frame; pause, resume and quit act between frames.
    EXPECT_EQ(r.frames, 1);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_TRUE(app.quitRequested());
    EXPECT_EQ(app.exitCode(), 0);
    // The quit is delivered during the run and only once; the test does not have to send it.
    EXPECT_EQ(quits, 1);
    app.RemoveListener(pauseId);
    app.RemoveListener(quitId);
}

TEST_F(ScriptRunTest, TheGameQuittingEndsTheRunWithTheQuitSent) {
    engine::Application& app = engine::Application::Instance();
    int quits = 0;
    auto quitId = app.AddQuitListener([&] { ++quits; });
    canvasObject->AddComponent<QuitAtFrameThree>();
    // The quit comes in frame 3 of the ten. The wait stops there, and the message names the next
    // line, the first one that could not run.
    ScriptResult r = Run("wait 10\nexpect scene x\n", "q.script");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.message, "q.script:2: expect scene x: the game quit (exit code 7) before this line");
    // Also relies on the frame count starting at 0 for this test, since the behaviour quits at
    // frame 3 of the game, not of the script.
    EXPECT_EQ(r.frames, 3);
    EXPECT_EQ(quits, 1);
    app.RemoveListener(quitId);
}

TEST_F(ScriptRunTest, FramesTapsAndMalformedScripts) {
    struct Case {
        const char* script;
        int exitCode;
        const char* message;
        int frames;
    };
    // `@F` counts from the start of the script: after `@5` the second `@5` costs nothing, `wait 2`
    // leads to frame 7, and `@7` is already met. Going back is a failure with code 3, as is an
    // object that is absent or has no rect, while a point off the screen gives 2.
    const Case cases[] = {
        {"@5\n@5\nwait 2\n@7", 0, "", 7},
        {"wait 10\n@5", 3, "f.script:2: @5: the script is already at frame 10", 10},
        {"tap 1081 5", 2, "f.script:1: tap 1081 5: the point is off the screen (1080x1920)", 0},
        {"tap 5 1921", 2, "f.script:1: tap 5 1921: the point is off the screen (1080x1920)", 0},
        {"tap @Canvas/Nowhere", 3,
         "f.script:1: tap @Canvas/Nowhere: there is no active object 'Canvas/Nowhere'", 0},
        {"tap @EventSystem", 3, "f.script:1: tap @EventSystem: 'EventSystem' has no rect", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptResult r = Run(c.script, "f.script");
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.frames, c.frames);
    }
    // Goes round the fixture's Run, whose own check would fail on a script that does not parse.
    // Running such a script returns the parser's message and runs no frame.
    ScriptResult malformed = GameScript::Parse("wait 1\nwait x", "m.script").Run(frames.clock());
    EXPECT_EQ(malformed.exitCode, 2);
    EXPECT_EQ(malformed.message, "m.script:2: FRAMES must be a whole number from 1 to 216000, not 'x'");
    EXPECT_EQ(malformed.frames, 0);
}

// A board for `place-pieces`: `count` pieces wait in a tray cell at (100, 100); a held piece is
// drawn 50 px above the pointer (as a lifted piece is) and its home is at (500, 800). Every press and
// release of the mouse is recorded; a release puts the piece where it is drawn (and it stays there).
class FakeBoard final : public tessavel::testing::IScriptBoard, public engine::Behaviour {
public:
    // Positions are in the engine's screen coordinates, from the bottom left like the mouse
    // position. With the lift of 50, a piece is over its home at (500, 800) when the pointer is at
    // (500, 750).
    static constexpr engine::Vector2 kTray{100, 100}, kHome{500, 800}, kLift{0, 50};
    int count = 0;
    // Set when the mouse is released and counted down once per update; the board reports busy
    // until it reaches 0.
    int busyFrames = 0;
    bool offerNone = false;
    std::vector<engine::Vector2> presses, placed;

    std::optional<TrayPiece> NextTrayPiece() override {
        if (offerNone || count <= 0) return std::nullopt;
        // The first value changes with count, so successive pieces differ. The last one tells
        // whether the offered piece would lock, which is so once enough swipes were made.
        return TrayPiece{{float(count), 0}, kTray, swipes >= swipesToALockingPiece};
    }
    // The offered piece locks only after this many swipes along the tray.
    static constexpr engine::Vector2 kSwipeFrom{800, 100}, kSwipeTo{200, 100};
    int swipesToALockingPiece = 0;
    int swipes = 0;
    std::vector<engine::Vector2> swipeEnds;
    std::optional<TraySwipe> SwipeTowardsALockingPiece() override {
        // Returns nothing once enough swipes were made, which is the sign to stop swiping.
        if (swipes >= swipesToALockingPiece) return std::nullopt;
        return TraySwipe{kSwipeFrom, kSwipeTo};
    }
    std::optional<engine::Vector2> PieceScreen(engine::Vector2) override {
        // While the button is held the piece follows the pointer; after that it stays where it was
        // last put down. Before any release there is no position to give.
        if (engine::Input::GetMouseButton(0)) return engine::Input::mousePosition() + kLift;
        if (placed.empty()) return std::nullopt;
        return placed.back();
    }
    std::optional<engine::Vector2> HomeScreen(engine::Vector2) override {
        // After a release the home may be elsewhere than where the piece was carried (a piece that
        // did not lock).
        if (!engine::Input::GetMouseButton(0)) return kHome + homeShift;
        return kHome;
    }
    // Zero means that pieces land on their home. Another value moves the reported home only while
    // the mouse is up, so the drag itself still aims at kHome.
    engine::Vector2 homeShift;
    // Shown once this many pieces were placed (a panel a milestone opens, say).
    engine::GameObject* revealed = nullptr;
    std::size_t revealAfter = 0;
    bool Busy() override { return busyFrames > 0; }

protected:
    void Update() override {
        // Counted down before a release can set it, so the full 20 is left at the end of that
        // update.
        if (busyFrames > 0) --busyFrames;
        if (engine::Input::GetMouseButtonDown(0)) presses.push_back(engine::Input::mousePosition());
        // A swipe and a placement are told apart by where the press began: at kSwipeFrom for a
        // swipe, otherwise it is a piece. Without this, each swipe would use up a piece and add to
        // placed.
        if (engine::Input::GetMouseButtonUp(0) && !presses.empty() && presses.back() == kSwipeFrom) {
            ++swipes;
            swipeEnds.push_back(engine::Input::mousePosition());
            busyFrames = 20;
        } else if (engine::Input::GetMouseButtonUp(0)) {
            placed.push_back(engine::Input::mousePosition() + kLift);
            --count;
            busyFrames = 20;
            // Tests for equality, so the object is shown once, at that very piece. A test that
            // reuses the board must clear placed for the count to start again.
            if (revealed && placed.size() == revealAfter) revealed->SetActive(true);
        }
    }
};

// A calendar that keeps what the script sets, and runs on with the frames it was set in.
class FakeScriptClock final : public tessavel::testing::IScriptClock {
public:
    tessavel::DateTime at;
    std::vector<std::string> calls;
    void SetNow(tessavel::DateTime local) override {
        at = local;
        calls.push_back("set " + local.ToString());
    }
    void Advance(double seconds) override {
        at = at.AddSeconds(seconds);
        // Whole seconds are enough for the log, since the steps a script can write are days, hours
        // or minutes.
        calls.push_back("advance " + std::to_string(int(seconds)));
    }
    tessavel::DateTime Now() const override { return at; }
};

TEST_F(ScriptRunTest, ClockLinesSetAndMoveTheGamesCalendarWithoutAFrame) {
    // Run before a clock is registered: the line parses but cannot be carried out, so the code is
    // 3 and not 2.
    ScriptResult none = Run("clock +1d", "c.script");
    EXPECT_EQ(none.exitCode, 3);
    EXPECT_EQ(none.message, "c.script:1: clock +1d: the game has no calendar to set");

    FakeScriptClock clock;
    tessavel::testing::SetScriptClock(&clock);
    ScriptResult r = Run("clock 2026-04-08T23:59:50\nclock +1d\nclock +3h\nclock +10m", "c.script");
    // The pointer refers to a local object, so it is cleared before the checks and before the
    // object goes out of scope.
    tessavel::testing::SetScriptClock(nullptr);
    EXPECT_EQ(r.exitCode, 0) << r.message;
    EXPECT_EQ(r.frames, 0);
    EXPECT_EQ(clock.calls, (std::vector<std::string>{"set " + tessavel::DateTime(2026, 4, 8, 23, 59, 50).ToString(),
                                                     "advance 86400", "advance 10800", "advance 600"}));
    // 8 April 23:59:50 plus a day is 9 April 23:59:50; three hours more pass midnight to 10 April
    // 02:59:50, and ten minutes more give 03:09:50.
    EXPECT_EQ(clock.at, tessavel::DateTime(2026, 4, 10, 3, 9, 50));
}

// The queue a `photo` line feeds, in the order written, with a cancel as an answer of its own.
TEST_F(ScriptRunTest, PhotoLinesQueueThePickerAnswersInOrder) {
    // Without a registered queue the line fails at run time with code 3, as a clock line does
    // without a clock.
    ScriptResult none = Run("photo a.jpg", "p.script");
    EXPECT_EQ(none.exitCode, 3);
    EXPECT_EQ(none.message, "p.script:1: photo a.jpg: the game takes no scripted photos (a developer build does)");

    platform::testing::ScriptPhotoQueue queue;
    platform::testing::SetScriptPhotos(&queue);
    ScriptResult r = Run("photo a.jpg\nphoto cancel\nphoto \"b c.png\"", "p.script");
    // Cleared as soon as the run is over; the queue itself is still there to be read below.
    platform::testing::SetScriptPhotos(nullptr);
    EXPECT_EQ(r.exitCode, 0) << r.message;
    EXPECT_EQ(r.frames, 0);
    // The queue is emptied in order, with a cancel shown as `<cancel>` so that it cannot be
    // mistaken for a path.
    std::vector<std::string> answers;
    while (auto next = queue.TakeNext()) answers.push_back(next->cancel ? "<cancel>" : next->path);
    EXPECT_EQ(answers, (std::vector<std::string>{"a.jpg", "<cancel>", "b c.png"}));
}

TEST_F(ScriptRunTest, TapIfTapsOnlyWhatIsThere) {
    // A missing object is no failure here, whereas a plain `tap` on one ends the run with code 3.
    ScriptResult r = Run("tap-if @Canvas/Btn\ntap-if @Canvas/Missing");
    EXPECT_EQ(r.exitCode, 0) << r.message;
    // Four frames for the two lines together, although only one of them clicks.
    EXPECT_EQ(r.frames, 4);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptRunTest, PlacePiecesDragsEachTrayPieceUntilItIsOverItsHome) {
    auto* board = canvasObject->AddComponent<FakeBoard>();
    tessavel::testing::SetScriptBoard(board);
    // One more than the line asks for, so the test can see that it stops at its own number and not
    // at an empty tray.
    board->count = 3;
    ScriptResult r = Run("place-pieces 2");
    EXPECT_EQ(r.exitCode, 0) << r.message;
    ASSERT_EQ(board->presses.size(), 2u);
    ASSERT_EQ(board->placed.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(board->presses[i], FakeBoard::kTray) << "pressed on the tray cell";
        EXPECT_NEAR(board->placed[i].x, FakeBoard::kHome.x, 0.01f) << "the piece, not the pointer, over its home";
        // The pointer has to end at y 750 for this; released at 800, the piece would lie at 850.
        EXPECT_NEAR(board->placed[i].y, FakeBoard::kHome.y, 0.01f);
    }
    EXPECT_EQ(board->count, 1);
    // The last release makes the board busy for 20 frames, and the line has to wait for them, or
    // the next line would start on a moving board.
    EXPECT_EQ(board->busyFrames, 0) << "the line ends once the board is still";

    // A piece that lands away from its home fails the line.
    board->homeShift = {40, 0};
    // The piece is dropped at (500, 800), but from then on its home is reported at (540, 800), 40
    // pixels away.
    ScriptResult off = Run("place-pieces 1", "off.script");
    EXPECT_EQ(off.exitCode, 3);
    EXPECT_NE(off.message.find("piece 1 did not go home"), std::string::npos) << off.message;
    board->homeShift = {};

    // No piece in the tray: the line fails after its wait; no board at all: at once.
    board->offerNone = true;
    // The board is there and still but offers nothing, so this is a different failure from the
    // missing board at the end of the test.
    ScriptResult none = Run("place-pieces 1", "none.script");
    EXPECT_EQ(none.exitCode, 3);
    EXPECT_NE(none.message.find("no tray piece is on screen before piece 1"), std::string::npos) << none.message;
    board->offerNone = false;

    // `until` ends the line early once its condition holds: between pieces, or while the tray
    // has nothing left to offer.
    auto* milestone = engine::GameObject::CreateWith<engine::RectTransform>("Milestone", canvasRect);
    milestone->SetActive(false);
    // revealAfter is compared with the size of placed, so the pieces from the earlier runs must
    // not count.
    board->placed.clear();
    board->count = 5;
    board->revealed = milestone;
    board->revealAfter = 2;
    ScriptResult until = Run("place-pieces 5 until object Canvas/Milestone", "until.script");
    EXPECT_EQ(until.exitCode, 0) << until.message;
    EXPECT_EQ(board->placed.size(), 2u) << "no piece after the condition came true";
    milestone->SetActive(false);
    board->placed.clear();
    // The only piece both reveals the milestone and empties the tray. The line asks for five but
    // ends well, since the condition holds by then.
    board->count = 1;
    board->revealAfter = 1;
    ScriptResult emptied = Run("place-pieces 5 until object Canvas/Milestone", "emptied.script");
    EXPECT_EQ(emptied.exitCode, 0) << emptied.message;
    EXPECT_EQ(board->placed.size(), 1u);
    milestone->SetActive(false);
    board->placed.clear();
    board->count = 1;
    // Nothing shows the milestone now, so after the only piece the line is left with an empty tray
    // and a condition that stays false.
    board->revealed = nullptr;
    ScriptResult neverTrue = Run("place-pieces 2 until object Canvas/Milestone", "never.script");
    EXPECT_EQ(neverTrue.exitCode, 3) << "an empty tray still fails when the condition never comes";
    EXPECT_NE(neverTrue.message.find("no tray piece is on screen before piece 2"), std::string::npos)
        << neverTrue.message;

    tessavel::testing::SetScriptBoard(nullptr);
    ScriptResult noBoard = Run("place-pieces 1", "noboard.script");
    EXPECT_EQ(noBoard.exitCode, 3);
    // No frame runs: without a board there is nothing to wait for.
    EXPECT_EQ(noBoard.frames, 0);
    EXPECT_NE(noBoard.message.find("the game has no board"), std::string::npos) << noBoard.message;
}

TEST_F(ScriptRunTest, PlacePiecesSwipesTheTrayTowardsAPieceThatLocks) {
    auto* board = canvasObject->AddComponent<FakeBoard>();
    tessavel::testing::SetScriptBoard(board);
    struct Case {
        const char* name;
        int swipesToALockingPiece;
        std::size_t swipesMade;
    };
    // Two swipes bring a locking piece into view; one that never comes is given up after eight,
    // and the piece in view is placed anyway.
    for (const Case& c : {Case{"in view", 0, 0}, Case{"two cells on", 2, 2}, Case{"never", 100, 8}}) {
        // The three cases use the same board, so its counters and records are reset before each
        // run.
        board->count = 1;
        board->swipes = 0;
        board->swipesToALockingPiece = c.swipesToALockingPiece;
        board->presses.clear();
        board->placed.clear();
        board->swipeEnds.clear();
        ScriptResult r = Run("place-pieces 1", std::string(c.name) + ".script");
        EXPECT_EQ(r.exitCode, 0) << c.name << ": " << r.message;
        // The piece that would need 100 swipes is given up after eight, which keeps the line from
        // swiping without end.
        EXPECT_EQ(board->swipeEnds.size(), c.swipesMade) << c.name;
        for (const engine::Vector2 end : board->swipeEnds) EXPECT_EQ(end, FakeBoard::kSwipeTo) << c.name;
        // Exactly one placement, so the swipes were not taken for pieces and the piece that does
        // not lock was still placed.
        ASSERT_EQ(board->placed.size(), 1u) << c.name;
        // Only the last press is checked, because the presses before it are the starts of the
        // swipes.
        EXPECT_EQ(board->presses.back(), FakeBoard::kTray) << c.name << ": the piece is pulled after the swipes";
    }
    // The board is registered by plain pointer, so it is taken out again and later tests start
    // without one.
    tessavel::testing::SetScriptBoard(nullptr);
}

}  // namespace
