#pragma once
// What the account panels share: their names, the texts they show, the rules that need no panel
// (the deletion's confirmation word, the progress dates, the summary's numbers, the account kind
// the texts name) and the analytics events they send.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/DateTime.h"

namespace tessavel::accountui {

// The panels, each opened and removed by this name ("Main/" + name is its template).
inline constexpr const char* kSelectAccountPanel = "SaveDataSelectAccountUIPanel";
inline constexpr const char* kSelectProgressPanel = "SaveDataSelectProgressUIPanel";
inline constexpr const char* kSelectProgressConfirmPanel = "SaveDataSelectProgressConfirmUIPanel";
inline constexpr const char* kBindAccountResultPanel = "SaveDataBindAccountResultUIPanel";
inline constexpr const char* kAccountSettingPanel = "SaveDataAccountSettingUIPanel";
inline constexpr const char* kSignOutPanel = "SaveDataSignOutUIPanel";
inline constexpr const char* kDeleteAccountPanel = "SaveDataDeleteAccountUIPanel";
inline constexpr const char* kDeleteAccountConfirmPanel = "SaveDataDeleteAccountConfirmUIPanel";
inline constexpr const char* kCloseGamePanel = "SaveDataCloseGameUIPanel";
inline constexpr const char* kSyncIgnoreTouchPanel = "SyncDataIgnoreTouchPanel";
// The framework's touch blocker, across the sign-in itself.
inline constexpr const char* kIgnoreTouchPanel = "IgnoreTouchPanel";
// The avatar-and-frame reward panel, offered after a first sign-in.
inline constexpr const char* kHeadAndFramePanel = "GetHeadAndFrameUIPanel";
inline constexpr const char* kPopUpSound = "SoundCommon/PopUp";

// The frame a sign-in earns, and its picture.
inline constexpr int kRewardFrame = 1301;
inline constexpr const char* kRewardFrameSprite = "Head/headFrame_1301";
// The inline picture of the success text ("[Warn]").
inline constexpr const char* kWarnSprite = "Warn";

// A sign-in's device claim that has not been written after this many seconds is given up: the
// player is told it failed, stays signed in with uploads off, and the next start claims again.
inline constexpr float kClaimTimeoutSeconds = 20.0f;
// The reward hint's entrance and its punch.
inline constexpr float kRewardDelay = 0.5f;
inline constexpr float kRewardScaleTime = 0.2f;
inline constexpr float kRewardFirstPunch = 3.0f;
inline constexpr float kRewardPunchEvery = 5.0f;
// The loading marks turn by 45 degrees every 0.1 s.
inline constexpr float kSpinStep = 0.1f;
inline constexpr float kSpinAngle = 45.0f;
// Frames between the sign-in button's tap and the sign-in's start.
inline constexpr int kSignInDelayFrames = 5;

// The deletion's word, typed as it stands.
inline constexpr std::string_view kConfirmWord = "confirm";
// Shadows of the deletion's confirm text: disabled, enabled.
inline constexpr unsigned kConfirmShadowOff = 0x6E6E6E;
inline constexpr unsigned kConfirmShadowOn = 0x18791C;

namespace Text {
inline constexpr int NoInternet = 1000009;
inline constexpr int Cancel = 1000002;
inline constexpr int Ok = 1000017;
inline constexpr int Use = 1010033;
inline constexpr int AccountKind = 1010040;          // the account the panels name: this system's
inline constexpr int AccountKindWithApple = 1010079;  // where Sign in with Apple is offered
inline constexpr int BindSuccessTitle = 1010041, BindSuccessText = 1010076;
inline constexpr int BindFailTitle = 1010043, BindFailText = 1010044;
inline constexpr int ConfirmLocalTitle = 1010047, ConfirmCloudTitle = 1010048;
inline constexpr int CloudSave = 1010051;
inline constexpr int AccountText = 1010052;
inline constexpr int UploadSucceeded = 1010054, UploadFailed = 1010055;
inline constexpr int SignOutText = 1010056;
inline constexpr int RewardTip = 1010078;
// The panels' own labels.
inline constexpr int SignInTitle = 1010260, SignInText = 1010261, SignInButton = 1010262, AppleButton = 1010263;
inline constexpr int ChoiceTitle = 1010264, ChoiceText = 1010265, DeviceColumn = 1010266, CloudColumn = 1010267;
inline constexpr int LevelFormat = 1010268, ConfirmWarning = 1010269;
inline constexpr int UploadNow = 1010270, SignOut = 1010271, DeleteAccount = 1010272;
inline constexpr int DeleteWarning = 1010273, DeleteContinue = 1010274;
inline constexpr int DeleteConfirmText = 1010275, DeleteConfirmHint = 1010276, DeleteButton = 1010277;
inline constexpr int CloseGameTitle = 1010278, CloseGameText = 1010279, CloseGameButton = 1010280,
                     KeepPlaying = 1010281;
}  // namespace Text

// Whether the typed text, without the blanks around it, is the confirmation word (upper and lower
// case apart).
bool IsConfirmWord(std::string_view typed);
// "M/d/yyyy H:mm:ss": month, day and hour without a leading zero.
std::string ProgressTimeText(const DateTime& time);
// The cloud summary's "TimeStamp" (milliseconds from 1970-01-01 00:00 of the same calendar) as a
// date; none for "-1" or a text that is no such number.
std::optional<DateTime> CloudProgressTime(std::string_view timeStamp);
// A summary number ("-1" when the key is missing or the text is no number).
int SummaryNumber(const std::unordered_map<std::string, std::string>& summary, const std::string& key);
// The account kind the account and sign-out texts name.
int AccountKindKey();
// The localized text of `formatKey` with the account kind as {0}.
std::string AccountKindText(int formatKey);

// "level_num": the main path's completed levels, as text.
std::string LevelNum();
// An event with "level_num" only.
void SendLevelEvent(std::string_view name);
// "account_login_result": success, "new" or "old", with the user id.
void SendLoginSuccess(bool hadCloudProgress);
// "account_login_result": a failure with its step (or failure code) and message.
void SendLoginFailure(int step, const std::string& reason);

}  // namespace tessavel::accountui
