#pragma once
// Routines for plain objects, run on a hidden behaviour ("MonoItem_Static"), and three small delay
// routines. The hidden object is made on first use and made again if it has been destroyed.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace tessavel {

class CoroutineU {
public:
    class MonoItem : public engine::Behaviour {};

    static engine::RoutineHandle StartCoroutine(engine::Routine routine);
    static void StopCoroutine(const engine::RoutineHandle& handle);
    // Stops the hidden behaviour's routines and removes it; its scene object stays.
    static void Dispose();

    static engine::Routine DelayFixedFrames(int frameCount, std::function<void()> callback);
    static engine::Routine DelayFixedOneFrame(std::function<void()> callback);
    static engine::Routine DelayFixedTimes(float delayTime, std::function<void()> callback);

    static MonoItem* Host() { return mono().get(); }

private:
    static engine::Ref<MonoItem>& mono();
    static MonoItem* EnsureHost();
};

}  // namespace tessavel
