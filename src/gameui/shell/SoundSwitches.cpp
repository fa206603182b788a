/*
 * Applies a switch at once and then records it: audio first, next the mute flag in the settings
 * record, then the ads, and the toast last. Vibration has only the record and the toast.
 */
#include "gameui/shell/SoundSwitches.h"

#include "gamedata/seams/AppServices.h"
#include "gamedata/services/AudioManager.h"
#include "gameui/shell/SettingsUIPanel.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel::SoundSwitches {

namespace {

// Null while no settings record exists; a switch then still acts and shows its toast, but stores
// nothing.
BaseData* Settings() { return GameDataManager::Instance().BaseData.get(); }

void Tip(int key) { GameDataServices::Instance().tips().ShowTip(key, TipShowTime::Middle); }

}  // namespace

void SetSound(bool on) {
    if (!on) AudioManager::Instance().StopAllSounds();
    // The record keeps mutes, so the value is inverted: on = true stores false.
    if (BaseData* base = Settings()) base->SetSoundMute(!on);
    AppServices::Instance().ads().UpdateAppMuted();
    Tip(on ? SettingsText::SoundOn : SettingsText::SoundOff);
}

void SetMusic(bool on) {
    if (on)
        AudioManager::Instance().ResumeMusic();
    else
        AudioManager::Instance().StopMusic();
    if (BaseData* base = Settings()) base->SetMusicMute(!on);
    AppServices::Instance().ads().UpdateAppMuted();
    Tip(on ? SettingsText::MusicOn : SettingsText::MusicOff);
}

void SetVibration(bool on) {
    if (BaseData* base = Settings()) base->SetVibrationMute(!on);
    Tip(on ? SettingsText::VibrationOn : SettingsText::VibrationOff);
}

}  // namespace tessavel::SoundSwitches
