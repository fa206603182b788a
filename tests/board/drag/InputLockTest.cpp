// The neutral input lock: a countdown in the game manager's frame slot that keeps the level's
// IsPlayAnim set until the longest request has run out.
#include <gtest/gtest.h>

#include "DragFixture.h"

namespace tessavel {
namespace {

class InputLockTest : public testing::DragFixture {};

TEST_F(InputLockTest, TheLockHoldsForTheLongestRequest) {
    LevelGameData* level = BuildBoard(kThree, {{{0, 0}, {.position = {0, 0}}}});
    ASSERT_TRUE(level);
    ASSERT_FALSE(level->IsPlayAnim);
    PlayInputLock(0.5f);
    EXPECT_TRUE(level->IsPlayAnim);
    frames_.StepSeconds(0.1f, 0.05f);
    // A shorter request leaves what is left.
    PlayInputLock(0.2f);
    frames_.StepSeconds(0.3f, 0.05f);
    EXPECT_TRUE(level->IsPlayAnim) << "0.4 s of 0.5 s have passed";
    frames_.StepSeconds(0.15f, 0.05f);
    EXPECT_FALSE(level->IsPlayAnim);
    // A request of no time locks nothing (the countdown would never release it).
    PlayInputLock(0.0f);
    EXPECT_FALSE(level->IsPlayAnim);
    frames_.StepSeconds(0.1f, 0.05f);
    EXPECT_FALSE(level->IsPlayAnim);
    // Run out, any later request locks again.
    PlayInputLock(0.05f);
    EXPECT_TRUE(level->IsPlayAnim);
    frames_.StepSeconds(0.1f, 0.05f);
    EXPECT_FALSE(level->IsPlayAnim);
}

TEST_F(InputLockTest, AnInstalledLockTakesTheRequests) {
    struct Recorder final : IInputLock {
        float asked = 0;
        void PlayAnim(float seconds) override { asked = seconds; }
    } recorder;
    LevelGameData* level = BuildBoard(kThree, {{{0, 0}, {.position = {150, 150}}}});
    ASSERT_TRUE(level);
    BoardPlayServices::Instance().SetInputLock(&recorder);
    BeginDrag(ScreenOf(PieceAt({0, 0})->transform()));
    EXPECT_TRUE(In<PieceStateDrag>(PieceAt({0, 0})));
    EXPECT_FLOAT_EQ(recorder.asked, 0.2f);
    EXPECT_FALSE(level->IsPlayAnim);
    BoardPlayServices::Instance().SetInputLock(nullptr);
}

}  // namespace
}  // namespace tessavel
