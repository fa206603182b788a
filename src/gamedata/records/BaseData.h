#pragma once
// The device-wide settings record, saved as BaseData.bin in the common folder (not per account).
// Members keep their stored names and order.
#include <cstdint>
#include <optional>
#include <string>

#include "base/nrbf/Nrbf.h"

namespace tessavel {

class BaseData {
public:
    std::int32_t Language = -1;
    float MusicVolume = 1.0f;
    float SoundVolume = 1.0f;
    bool MusicSilience = false;
    bool SoundSilience = false;
    bool VibrationSilience = false;
    bool ShowGameTime = false;
    std::optional<std::string> LocalBuildGUID;
    float AdBannerHeight = 0;
    std::int64_t ShowUpdateVersionTipTime = 0;
    std::int64_t SettingUpdateVersionTipTime = 0;
    std::int64_t CollectionsRefreshTime = 0;
    bool HaveInitNotification = false;
    bool NotificationOpen = true;
    bool HaveSendNotificationAgree = false;
    std::int32_t ShowNotificationTimes = 0;
    float TaichiTroasCache = 0;
    bool UseTestTime = false;
    bool Debug_Russia = false;
    std::optional<std::string> LastServerTime;
    bool ShowActivityUnlockRedPoint = false;
    bool RvJumpOver = false;
    bool Debug_Russia_UseYandex = false;
    bool Debug_Russia_UseBigo = false;
    bool Debug_Russia_UseMyTarget = false;

    // The change of language: stored, saved, and the texts of the new language loaded.
    void SetLocalization(int localization);
    void SetMusicMute(bool mute);
    void SetSoundMute(bool mute);
    void SetVibrationMute(bool mute);

    // The developer switches are set from the debug panel only; a release build must not act on
    // ones left in a settings file, so they are cleared unless AppConst::DebugMode is on. True when
    // any was cleared.
    bool DropDeveloperSwitchesOutsideDebug();

    static constexpr auto NrbfLayout() {
        using B = BaseData;
        return nrbf::Class<B>(
            "BaseData",
            nrbf::Member("Language", &B::Language),
            nrbf::Member("MusicVolume", &B::MusicVolume),
            nrbf::Member("SoundVolume", &B::SoundVolume),
            nrbf::Member("MusicSilience", &B::MusicSilience),
            nrbf::Member("SoundSilience", &B::SoundSilience),
            nrbf::Member("VibrationSilience", &B::VibrationSilience),
            nrbf::Member("ShowGameTime", &B::ShowGameTime),
            nrbf::Member("LocalBuildGUID", &B::LocalBuildGUID),
            nrbf::Member("AdBannerHeight", &B::AdBannerHeight),
            nrbf::Member("ShowUpdateVersionTipTime", &B::ShowUpdateVersionTipTime),
            nrbf::Member("SettingUpdateVersionTipTime", &B::SettingUpdateVersionTipTime),
            nrbf::Member("CollectionsRefreshTime", &B::CollectionsRefreshTime),
            nrbf::Member("HaveInitNotification", &B::HaveInitNotification),
            nrbf::Member("NotificationOpen", &B::NotificationOpen),
            nrbf::Member("HaveSendNotificationAgree", &B::HaveSendNotificationAgree),
            nrbf::Member("ShowNotificationTimes", &B::ShowNotificationTimes),
            nrbf::Member("TaichiTroasCache", &B::TaichiTroasCache),
            nrbf::Member("UseTestTime", &B::UseTestTime),
            nrbf::Member("Debug_Russia", &B::Debug_Russia),
            nrbf::Member("LastServerTime", &B::LastServerTime),
            nrbf::Member("ShowActivityUnlockRedPoint", &B::ShowActivityUnlockRedPoint),
            nrbf::Member("RvJumpOver", &B::RvJumpOver),
            nrbf::Member("Debug_Russia_UseYandex", &B::Debug_Russia_UseYandex),
            nrbf::Member("Debug_Russia_UseBigo", &B::Debug_Russia_UseBigo),
            nrbf::Member("Debug_Russia_UseMyTarget", &B::Debug_Russia_UseMyTarget));    }
};

}  // namespace tessavel
