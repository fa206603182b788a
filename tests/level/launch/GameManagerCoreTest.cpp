// The game manager's core on the composed game: the input lock, the once-only build step, the
// wait for the level picture and the entry sequence up to "LoadingOver".
#include <filesystem>

#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "level/launch/LaunchFixture.h"

namespace tessavel::testing {
namespace {

using LockTest = LaunchTest;

TEST_F(LockTest, ALowerRequestKeepsTheLongerLockAndIsPlayAnimHoldsUntilItEnds) {
    LevelGameData* level = MakeLevel({}, Picture(64, 64));
    ASSERT_NE(level, nullptr);
    // The board's states reach the manager through the installed lock.
    PlayInputLock(0.5f);
    EXPECT_FLOAT_EQ(manager().LockAnimLeftTime(), 0.5f);
    EXPECT_TRUE(level->IsPlayAnim);
    manager().PlayAnim(0.2f);
    EXPECT_FLOAT_EQ(manager().LockAnimLeftTime(), 0.5f);
    StepSeconds(0.4f);
    EXPECT_TRUE(level->IsPlayAnim) << "0.1 s of the first request is left";
    StepSeconds(0.2f);
    EXPECT_FALSE(level->IsPlayAnim);
    // What is left below zero stays, and any positive request raises it again.
    const float left = manager().LockAnimLeftTime();
    EXPECT_LE(left, 0.0f);
    StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(manager().LockAnimLeftTime(), left) << "an idle lock is not counted down";
    manager().PlayAnim(0.05f);
    EXPECT_TRUE(level->IsPlayAnim);
}

}  // namespace
}  // namespace tessavel::testing
