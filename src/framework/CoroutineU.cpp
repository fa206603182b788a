/*
 * Runs routines on a single MonoItem component that is reached through the reference in mono().
 * StartCoroutine goes through EnsureHost, which reuses the component or adds one, while
 * StopCoroutine and Dispose only read the reference and so create nothing.
 */
#include "framework/CoroutineU.h"

#include "engine/core/GameObject.h"
#include "framework/WaitForSecondsU.h"

namespace tessavel {

engine::Ref<CoroutineU::MonoItem>& CoroutineU::mono() {
    static engine::Ref<MonoItem> ref;
    return ref;
}

CoroutineU::MonoItem* CoroutineU::EnsureHost() {
    if (MonoItem* m = mono().get()) return m;
    engine::GameObject* go = engine::GameObject::Find("MonoItem_Static");
    // Dispose leaves the scene object behind, so a later start finds it by name and adds a
    // component to it instead of creating a second object.
    if (!go) go = engine::GameObject::Create("MonoItem_Static");
    MonoItem* m = go->AddComponent<MonoItem>();
    mono() = m;
    return m;
}

engine::RoutineHandle CoroutineU::StartCoroutine(engine::Routine routine) {
    return EnsureHost()->StartCoroutine(std::move(routine));
}

void CoroutineU::StopCoroutine(const engine::RoutineHandle& handle) {
    if (MonoItem* m = mono().get()) m->StopCoroutine(handle);
}

void CoroutineU::Dispose() {
    MonoItem* m = mono().get();
    // Emptied before the component is destroyed, so the next start makes a new host.
    mono().reset();
    if (!m) return;
    m->StopAllCoroutines();
    engine::Destroy(m);
}

// The callback is tested: a routine must not fail on a missing one.
engine::Routine CoroutineU::DelayFixedFrames(int frameCount, std::function<void()> callback) {
    co_await *WaitForSecondsU::GetWaitByFrameCount(frameCount);
    if (callback) callback();
}

engine::Routine CoroutineU::DelayFixedOneFrame(std::function<void()> callback) {
    co_await engine::Wait::NextFrame();
    if (callback) callback();
}

engine::Routine CoroutineU::DelayFixedTimes(float delayTime, std::function<void()> callback) {
    co_await *WaitForSecondsU::GetWaitByTime(delayTime);
    if (callback) callback();
}

}  // namespace tessavel
