/*
 * Turns three kinds of vibration request into calls on the current haptics device. The gate is
 * asked anew on each call, so a changed setting counts from the next vibration.
 */
#include "gamedata/services/VibrationController.h"

#include "gamedata/game/GameDataManager.h"
#include "gamedata/records/BaseData.h"

namespace tessavel {

const platform::HapticPattern& VibrationController::LightPattern() {
    static const platform::HapticPattern pattern{{0, 15}, {0, 40}};
    return pattern;
}

const platform::HapticPattern& VibrationController::ImpactPattern() {
    static const platform::HapticPattern pattern{{0, 30}, {0, 80}};
    return pattern;
}

bool VibrationController::Allowed() {
    const auto& settings = GameDataManager::Instance().BaseData;
    // The null test must come first, since the record is dereferenced right after it; no record
    // counts as silence.
    return settings && !settings->VibrationSilience;
}

void VibrationController::PlayLittleVibration() {
    if (Allowed()) platform::Haptics::Current().Vibrate(LightPattern());
}

void VibrationController::PlayVibration() {
    if (Allowed()) platform::Haptics::Current().Vibrate(ImpactPattern());
}

void VibrationController::PlayVibrationComplete() {
    if (Allowed()) platform::Haptics::Current().Play(platform::HapticPreset::MediumImpact);
}

}  // namespace tessavel
