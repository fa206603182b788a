/*
 * Changes the device-wide settings and requests a common-data save through RecordServices after
 * each setter's write. The music and sound setters also hand the new value to the audio mutes
 * before that request.
 */
#include "gamedata/records/BaseData.h"

#include "base/const/AppConst.h"
#include "framework/LogUtility.h"
#include "framework/localization/LocalizationManager.h"
#include "gamedata/records/RecordServices.h"

namespace tessavel {

namespace {
const SeamOwner kRecordServicesSeams([] { RecordServices::Instance(); });
}  // namespace

namespace {
void ScheduleSave() {
    RecordServices::Instance().saves().SaveCommonData();
}
}  // namespace

void BaseData::SetLocalization(int localization) {
    // Written before the reload below, so code that reads the field during it gets the new
    // language.
    Language = localization;
    ScheduleSave();
    // The texts follow the choice: they are reloaded, then "ChangeLanguage" is posted.
    LocalizationManager::Instance().SetLocalization(localization);
}

void BaseData::SetMusicMute(bool mute) {
    MusicSilience = mute;
    RecordServices::Instance().audioMutes().UpdateMusicMute(mute);
    ScheduleSave();
}

void BaseData::SetSoundMute(bool mute) {
    SoundSilience = mute;
    RecordServices::Instance().audioMutes().UpdateSoundMute(mute);
    ScheduleSave();
}

void BaseData::SetVibrationMute(bool mute) {
    VibrationSilience = mute;
    ScheduleSave();
}

bool BaseData::DropDeveloperSwitchesOutsideDebug() {
    if (AppConst::DebugMode) return false;
    // A new developer switch must be added to this list by hand.
    bool* switches[] = {&RvJumpOver, &UseTestTime, &Debug_Russia, &Debug_Russia_UseYandex, &Debug_Russia_UseBigo,
                        &Debug_Russia_UseMyTarget};
    bool dropped = false;
    for (bool* s : switches) {
        // Must come before the clearing line: afterwards every switch reads false and nothing
        // would be reported.
        dropped |= *s;
        *s = false;
    }
    if (dropped) LogUtility::LogWarning("developer switches in the settings file are ignored outside debug mode");
    return dropped;
}

}  // namespace tessavel
