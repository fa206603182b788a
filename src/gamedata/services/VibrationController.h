#pragma once
// Short haptic feedback: a light tap, an impact and the medium-impact preset. Each does nothing
// while the player has vibration switched off in the settings record, or before that record has
// loaded (the player's choice is not known yet).
#include "framework/Singleton.h"
#include "platform/Haptics.h"

namespace tessavel {

class VibrationController : public Singleton<VibrationController> {
public:
    static const platform::HapticPattern& LightPattern();
    static const platform::HapticPattern& ImpactPattern();

    // The board border's flash.
    void PlayLittleVibration();
    // Rewards reaching their counter.
    void PlayVibration();
    // Snaps, hints, completions and confirmed purchases.
    void PlayVibrationComplete();

private:
    friend class Singleton<VibrationController>;
    VibrationController() = default;
    static bool Allowed();
};

}  // namespace tessavel
