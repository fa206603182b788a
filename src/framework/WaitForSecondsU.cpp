/*
 * Keeps two separate maps of shared wait objects, making each object on the first request for its
 * key. Thirty frames and 0.5 seconds wait equally long, yet they come from different maps and are
 * different objects. Nothing here locks the maps, so calls must not overlap across threads.
 */
#include "framework/WaitForSecondsU.h"

namespace tessavel {

std::optional<WaitForSecondsU::Caches>& WaitForSecondsU::instance() {
    static std::optional<Caches> ins;
    return ins;
}

WaitForSecondsU::WaitObject WaitForSecondsU::GetWaitByFrameCount(int frame) {
    auto& ins = instance();
    if (!ins) ins.emplace();
    auto& dic = ins->waitForFrameDic;
    auto it = dic.find(frame);
    if (it != dic.end()) return it->second;
    auto wait = std::make_shared<const engine::Wait::SecondsWait>(engine::Wait::Seconds(static_cast<float>(frame) / 60.0f));
    dic.emplace(frame, wait);
    return wait;
}

WaitForSecondsU::WaitObject WaitForSecondsU::GetWaitByTime(float time) {
    auto& ins = instance();
    if (!ins) ins.emplace();
    auto& dic = ins->waitForSecondsDic;
    auto it = dic.find(time);
    if (it != dic.end()) return it->second;
    auto wait = std::make_shared<const engine::Wait::SecondsWait>(engine::Wait::Seconds(time));
    dic.emplace(time, wait);
    return wait;
}

// Drops only the cache's own references; a routine that still holds a wait object keeps it alive
// through its shared pointer.
void WaitForSecondsU::ClearCache() {
    auto& ins = instance();
    if (!ins) return;
    ins->waitForFrameDic.clear();
    ins->waitForSecondsDic.clear();
}

void WaitForSecondsU::Dispose() {
    instance().reset();
}

}  // namespace tessavel
