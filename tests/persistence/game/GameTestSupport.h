#pragma once
// The stepped content fixture with the stand-ins the level-save and game-data tests lean on reset.
#include <gtest/gtest.h>

#include <cstddef>

#include "../records/SteppedContentTest.h"
#include "persistence/game/NeighbourServices.h"

namespace tessavel::testing {

class GameFolderTest : public SteppedContentTest {
protected:
    void SetUp() override {
        SteppedContentTest::SetUp();
        FunctionUnlcokManager::Instance().ResetForTests();
        ActivityManager::Instance().ResetForTests();
        CompAllLevelGamePlayManager::Instance().ResetForTests();
    }

    static void ParkWorker(bool parked) { TaskManager::Instance().OnApplicationPause(parked); }
    static size_t Queued() { return TaskManager::Instance().PendingCount(); }
};

}  // namespace tessavel::testing
