// Frames without drawing: time and every phase but layout and render run; drawing comes back on.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/FrameDrawing.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/Time.h"

namespace {

using engine::FramePhase;

TEST(FrameDrawingTest, AnUndrawnFrameSkipsOnlyLayoutAndRender) {
    engine::testing::FrameStepper frames;
    engine::Application& app = engine::Application::Instance();
    std::map<FramePhase, int> ran;
    std::vector<engine::Application::HookId> hooks;
    for (FramePhase phase :
         {FramePhase::Input, FramePhase::Update, FramePhase::Routines, FramePhase::Animation,
          FramePhase::LateUpdate, FramePhase::EndOfFrame, FramePhase::Layout, FramePhase::Render})
        hooks.push_back(app.AddFrameHook(phase, [&ran, phase] { ++ran[phase]; }));
    ASSERT_TRUE(engine::FrameDrawing());
    engine::SetFrameDrawing(false);
    const int frame = engine::Time::frameCount();
    frames.Step(0.1f);
    engine::SetFrameDrawing(true);
    EXPECT_EQ(engine::Time::frameCount(), frame + 1);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.1f);
    for (FramePhase phase : {FramePhase::Input, FramePhase::Update, FramePhase::Routines,
                             FramePhase::Animation, FramePhase::LateUpdate, FramePhase::EndOfFrame})
        EXPECT_EQ(ran[phase], 1) << int(phase);
    EXPECT_EQ(ran[FramePhase::Layout], 0);
    EXPECT_EQ(ran[FramePhase::Render], 0);
    frames.Step();
    EXPECT_EQ(ran[FramePhase::Layout], 1);
    EXPECT_EQ(ran[FramePhase::Render], 1);
    EXPECT_EQ(ran[FramePhase::Update], 2);
    for (auto id : hooks) app.RemoveFrameHook(id);
}

// Stepped runs rasterize only their last frame, drawn once more after the run; every frame still
// lays out and builds its draw list, and single steps and waits draw each frame.
TEST(FrameDrawingTest, ASteppedRunRasterizesOnlyItsLastFrame) {
    engine::testing::FrameStepper frames;
    engine::Application& app = engine::Application::Instance();
    std::vector<bool> renders;  // one entry per render phase: rasterized or not
    int layouts = 0;
    std::vector<engine::Application::HookId> hooks{
        app.AddFrameHook(FramePhase::Layout, [&] { ++layouts; }),
        app.AddFrameHook(FramePhase::Render, [&] { renders.push_back(engine::FrameRasterizing()); })};
    struct Case {
        const char* name;
        std::function<void()> step;
        std::vector<bool> expected;
    };
    const Case cases[] = {
        {"four frames", [&] { frames.StepFrames(4); }, {false, false, false, false, true}},
        {"a quarter second", [&] { frames.StepSeconds(0.25f, 0.1f); }, {false, false, false, true}},
        {"no frames", [&] { frames.StepFrames(0); }, {}},
        {"one step", [&] { frames.Step(); }, {true}},
        {"a wait", [&] {
             int n = 0;
             frames.StepUntil([&] { return ++n > 2; });
         }, {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renders.clear();
        layouts = 0;
        c.step();
        EXPECT_EQ(renders, c.expected);
        EXPECT_EQ(layouts, static_cast<int>(c.expected.size()));
        EXPECT_TRUE(engine::FrameRasterizing());
    }
    // Without drawing, a run draws nothing afterwards either.
    renders.clear();
    engine::SetFrameDrawing(false);
    frames.StepFrames(3);
    engine::SetFrameDrawing(true);
    EXPECT_TRUE(renders.empty());
    for (auto id : hooks) app.RemoveFrameHook(id);
}

}  // namespace
