#pragma once
// Shared wait objects by duration and by frame count, so routines that wait the same time share
// one object. A frame count waits count / 60 seconds of game time.
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/routine/Routine.h"

namespace tessavel {

class WaitForSecondsU {
public:
    using WaitObject = std::shared_ptr<const engine::Wait::SecondsWait>;

    static WaitObject GetWaitByFrameCount(int frame);
    // Durations are compared exactly.
    static WaitObject GetWaitByTime(float time);
    static void ClearCache();
    static void Dispose();

private:
    struct Caches {
        std::unordered_map<int, WaitObject> waitForFrameDic;
        std::unordered_map<float, WaitObject> waitForSecondsDic;
    };
    // Made on first use; Dispose forgets it.
    static std::optional<Caches>& instance();
};

}  // namespace tessavel
