/*
 * Applies a sound, music or vibration switch: acts on what is playing, stores the setting, then
 * shows a tip. The stored flag is a mute flag, so `on` is inverted on the way in. Sound and music
 * also call UpdateAppMuted, after the flag is stored; vibration does not.
 */
#include "app/ui/SoundSwitches.h"

#include "app/seams/AppServices.h"
#include "app/services/AudioManager.h"
#include "app/ui/SettingsUIPanel.h"
#include "persistence/game/GameDataManager.h"
#include "persistence/game/GameDataServices.h"

namespace tessavel::SoundSwitches {

namespace {

BaseData* Settings() { return GameDataManager::Instance().BaseData.get(); }

void Tip(int key) { GameDataServices::Instance().tips().ShowTip(key, TipShowTime::Middle); }

}  // namespace

void SetSound(bool on) {
    if (!on) AudioManager::Instance().StopAllSounds();
    // Without base data the choice isn't stored, but the audio change and the tip still happen.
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
