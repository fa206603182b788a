// The board demo waits for the game data's start-up by real time, not by frames: a scripted run
// steps frames back to back, so a frame count runs out long before a busy worker is done.
#include <gtest/gtest.h>

#include <cstdint>

#include "board/core/JigsawMain.h"
#include "board/support/BoardFixture.h"
#include "demos/BoardDemo.h"
#include "framework/DeviceClock.h"

namespace tessavel {
namespace {

class DemoReadyTest : public testing::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        DeviceClock::Instance().SetSteadyForTests([this] { return steadyMs; });
    }
    void TearDown() override {
        DeviceClock::Instance().SetSteadyForTests({});
        Leave();
        JigsawMain::ResetForTests();
        BoardFixture::TearDown();
    }
    void Start() {
        BuildBoardDemo({.round = false,
                        .difficulty = 0,
                        .ready = [this] { return ready; },
                        .done = [this](bool ok) { built = ok ? 1 : 0; }});
    }
    std::int64_t steadyMs = 1000;
    bool ready = false;
    int built = -1;
};

TEST_F(DemoReadyTest, ManyFramesOfASlowStartUpStillBuildTheBoard) {
    Start();
    // Over a minute of frames at 60 a second, in no time at all.
    frames_.StepFrames(4000);
    EXPECT_EQ(built, -1);
    ready = true;
    ASSERT_TRUE(StepUntilBuilt(built));
    EXPECT_EQ(built, 1);
}

TEST_F(DemoReadyTest, AStartUpThatTakesOverAMinuteGivesUp) {
    Start();
    frames_.StepFrames(10);
    steadyMs += 60001;
    frames_.StepFrames(2);
    EXPECT_EQ(built, 0);
}

}  // namespace
}  // namespace tessavel
