#pragma once
// GameTools' device operations: the queries to the device bridge with their fallbacks, the
// allocator's figures, the feedback mail, the notification settings and the orderly shutdown.
// Main thread only; nothing here throws: a failing query is logged as a warning and answers its
// fallback.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"

namespace engine {
class Behaviour;
}

namespace tessavel {

// The stage mode (complete all levels) as the feedback mail reads it.
struct StageModeFacts {
    bool inGamePlay = false;
    int currStage = 0;
    // Completed levels of the current stage.
    int completedLevels = 0;
    // GetTargetStageLastCompleteLevelConfigIndex of a stage.
    std::function<int(int stage)> lastCompleteLevelConfigIndex;
};

// Everything the mail body is made of, {0} to {8} of text 1000021.
struct FeedbackMailFacts {
    std::string version;
    std::string deviceModel;
    int totalMemoryMb = 0;
    std::string operatingSystem;
    std::string processorType;
    std::string graphicsDeviceType;
    std::string systemLanguage;
    std::string userId;
    bool inLogin = false;
    std::string levelText;
    int helpSceneId = 0;
};

// The build's and the later subsystems' answers the device operations use. The neutral answers:
// no support address, no stage mode, not signed in, the main path's index for the level.
struct DeviceToolsSettings {
    std::string supportAddress;
    std::string productName = "Tessavel";
    std::string versionText;
    std::function<StageModeFacts()> stageMode;
    std::function<bool()> inLogin;
    // The player's index on the main level path, capped at its length.
    std::function<int()> emailShowLevel;
    // Teardown steps of subsystems that have not landed, in DestroyGame's order.
    std::function<void()> tipsOnDestroy;
    std::function<void()> audioOnDestroy;
    std::function<void()> adsDestroy;
};

namespace GameTools {

inline constexpr std::int64_t kAvailMemoryFallback = 1024;
inline constexpr std::int64_t kFreeDiskSpaceFallback = 1024;
inline constexpr std::int64_t kProcessPssFallback = -1;
inline constexpr std::int32_t kVersionCodeFallback = -1;
inline constexpr int kEmailTextKey = 1000021;

DeviceToolsSettings& Settings();

// The device bridge is installed by the composition and stays; nothing to look up here.
void PrewarmJavaClass();
std::int64_t GetAvailMemory();
std::int64_t GetFreeDiskSpace();
std::int64_t GetProcessPssMB();
// GetProcessPssMB with the bridge's read on a worker thread while frames go on (the system walks
// every page the process holds for it: milliseconds at a level's size); `pss` has the answer, or
// the fallback with the warning logged, once the routine ends, in a later frame. In the tests' lock
// step it is read within the call.
engine::Routine GetProcessPssMBOffMain(std::int64_t& pss);
std::string GetAndroidSysVersion();
std::int32_t GetAndroidVersionCode();
void OpenNotificationSetting();
// The allocator's bytes in use, in whole MB.
std::int64_t GetTotALAllocMemory();
// Logged only with AppConst::LogOpen.
void PrintMemoryInfo();
void PrintMemory(std::string_view label);

// The level text of the mail.
std::string EmailLevelText(const StageModeFacts& stage, int emailShowLevel);
std::string FeedbackMailBody(std::string_view format, const FeedbackMailFacts& facts);
FeedbackMailFacts CollectFeedbackMailFacts();
void SendAppEmail();
// Percent-encodes every byte outside A-Z a-z 0-9 and - _ . ! ~ * ' ( ), as a URI component.
std::string EscapeUriComponent(std::string_view text);
std::string MailLink(std::string_view toEmail, std::string_view subject, std::string_view body);
void SendEmail(const std::string& toEmail, const std::string& emailSubject, const std::string& emailBody);
// Hands https: and mailto: links to the link opener; anything else is refused and logged.
bool OpenLink(const std::string& url);

// Wipes the local saves once the account they belonged to is deleted: the folders "Account" and
// "Common" with every file in them. They are closed to writes first (a save still queued, or the
// quit's flush of pending saves, writes nothing there again in this process), the worker's queued
// tasks are let finish, then both are removed. True when both are gone.
bool ClearAllGamneData();
// Starts the exit routine on the UI root, or on `fallback` while the main scene is not up; with
// neither, it tears down and quits at once.
void KillProcess(engine::Behaviour* fallback = nullptr);
engine::Routine Exit();
void DestroyGame();

}  // namespace GameTools
}  // namespace tessavel
