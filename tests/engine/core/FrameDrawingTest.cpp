// Frames without drawing: time and every phase but layout and render run; drawing comes back on.
#include <gtest/gtest.h>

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

}  // namespace
