#pragma once
// The flash of a finished board area, on both in-level twins: on "PlayAreaCompleteAllScreenFlash"
// waves of blinking pieces spread 0.03 s apart from the last placed piece (over grid neighbours,
// or over the links of the shaped templates) while they reach the locked area, at most 44; then
// the masks of the areas finished since the last flash load, and once every load is over (at most
// 2 s; a mask that failed is logged and its area shown without it) "AreaCompleteUIPanel" opens
// with the map of masks. The flash keeps the masks for the rest of the level and releases them when
// the screen goes. It runs on the screen's object and ends with it.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"
#include "framework/EventManager.h"
#include "level/screen/AreaCompleteUIPanel.h"

namespace tessavel {

class LevelGameData;

class AreaCompleteFlash : public engine::Behaviour {
public:
    // The key of area `area`'s mask at a difficulty.
    static std::string MaskKey(int difficultyId, int area);

    void OnPlayAreaCompleteAllScreenFlash(const EventObject&);
    engine::Routine AllScreenFlash();

    // What tests read: the waves of the last flash and the masks kept.
    const std::vector<std::vector<engine::Vector2>>& lastWaves() const { return lastWaves_; }
    const AreaMaskHandles& masks() const { return *masks_; }
    int lastLoads() const { return lastLoads_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static areacomplete::WaveBoard BoardOf(const LevelGameData& level);
    static void Blink(LevelGameData& level, engine::Vector2 cell);

    std::shared_ptr<AreaMaskHandles> masks_ = std::make_shared<AreaMaskHandles>();
    std::vector<std::vector<engine::Vector2>> lastWaves_;
    int lastLoads_ = 0;
};

}  // namespace tessavel
