/*
 * Reads device figures through the platform bridge, builds and opens the feedback mail, and takes
 * the game down. Reads that have a fallback go through Answer, which turns a failed call into a
 * logged warning and a default value. Feedback runs from SendAppEmail through the collected facts,
 * the localized body and the mail link to OpenLink, which checks the scheme. Shutdown runs from
 * KillProcess to DestroyGame, by way of Exit when a behaviour can host the coroutine. The hooks in
 * Settings() serve both paths and may be left unset.
 */
#include "gamedata/services/DeviceTools.h"

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <system_error>

#include "base/const/AppConst.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/io/File.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/LogUtility.h"
#include "framework/StringBuilderCache.h"
#include "framework/StringFormat.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "gamedata/home/HelpGameDataMgr.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "persistence/ClosedFolders.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "persistence/TaskManager.h"
#include "platform/DeviceBridge.h"
#include "platform/DeviceInfo.h"
#include "platform/LinkOpener.h"

namespace tessavel {
namespace GameTools {

namespace {

constexpr double kMb = 1024.0 * 1024.0;
constexpr float kExitWaitSeconds = 0.2f;

// The caller gets `fallback` as an ordinary result, with no sign that the call failed; the cause
// is only in the log, under `method`.
template <class T>
T Answer(const platform::BridgeAnswer<T>& answer, const char* method, T fallback) {
    if (answer.value) return *answer.value;
    LogUtility::LogWarning(std::string("device bridge: ") + method + " failed: " + answer.error);
    return fallback;
}

std::string Mb1(std::int64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<float>(static_cast<double>(bytes) / kMb));
    return text;
}

int DefaultEmailShowLevel() {
    const IMainLevelPath& path = GameDataServices::Instance().mainLevelPath();
    const int index = path.GetCurrentCanPlayIndex();
    return index < 0 ? path.GetCompleteLevelCount() : index;
}

// The system language by its table name ("English"), from the process's locale.
std::string SystemLanguageName() {
    // Takes the first variable that is set and not empty, in the order POSIX gives them for
    // messages. With none of them, an empty string goes to the locale lookup.
    const char* locale = std::getenv("LC_ALL");
    if (!locale || !*locale) locale = std::getenv("LC_MESSAGES");
    if (!locale || !*locale) locale = std::getenv("LANG");
    const int code = SystemLanguageFromLocale(locale ? locale : "");
    for (const LocalizationListData& row : LocalizationManager::Instance().GetLocalizationList())
        if (row.LocalizationType == code && !row.FileName.empty()) return row.FileName;
    return code == LanguageCode::English ? "English" : "Unknown";
}

}  // namespace

DeviceToolsSettings& Settings() {
    static DeviceToolsSettings settings;
    return settings;
}

void PrewarmJavaClass() {
    // The result is dropped; the call is made so that any first-use setup inside Current happens
    // now and not in the first real query.
    platform::DeviceBridge::Current();
}

std::int64_t GetAvailMemory() {
    return Answer(platform::DeviceBridge::Current().GetAvailMemory(), "GetAvailMemory", kAvailMemoryFallback);
}

std::int64_t GetFreeDiskSpace() {
    return Answer(platform::DeviceBridge::Current().GetFreeDiskSpace(), "GetFreeDiskSpace",
                  kFreeDiskSpaceFallback);
}

std::int64_t GetProcessPssMB() {
    return Answer(platform::DeviceBridge::Current().GetProcessPssMB(), "GetProcessPssMB",
                  kProcessPssFallback);
}

// `pss` is also written after the routine has been suspended, so the variable behind it must live
// until the routine ends. Until the read arrives it holds the fallback.
engine::Routine GetProcessPssMBOffMain(std::int64_t& pss) {
    pss = kProcessPssFallback;
    // In lockstep the read runs inline, so the number of frames it takes does not depend on a
    // thread's timing.
    if (engine::Application::Instance().lockstep()) {
        pss = GetProcessPssMB();
        co_return;
    }
    platform::IDeviceBridge* bridge = &platform::DeviceBridge::Current();
    std::future<platform::BridgeAnswer<std::int64_t>> read;
    try {
        // The async policy matters: a deferred future would report `deferred` to each poll below,
        // not `ready`, and the loop would not end. The worker holds a plain pointer, so the bridge
        // must outlive the read.
        read = std::async(std::launch::async, [bridge] { return bridge->GetProcessPssMB(); });
    } catch (const std::system_error&) {
        // No thread to be had: read here.
        pss = GetProcessPssMB();
        co_return;
    }
    // Taken up in a later frame at the earliest, however quick the read.
    do {
        co_await engine::Wait::NextFrame();
    } while (read.wait_for(std::chrono::seconds(0)) != std::future_status::ready);
    pss = Answer(read.get(), "GetProcessPssMB", kProcessPssFallback);
}

std::string GetAndroidSysVersion() {
    return Answer(platform::DeviceBridge::Current().GetAndroidVersion(), "GetAndroidVersion", std::string());
}

std::int32_t GetAndroidVersionCode() {
    return Answer(platform::DeviceBridge::Current().GetVersionCode(), "GetVersionCode", kVersionCodeFallback);
}

void OpenNotificationSetting() {
    const platform::BridgeDone done = platform::DeviceBridge::Current().OpenNotificationSetting();
    if (!done.ok()) LogUtility::LogWarning("device bridge: OpenNotificationSetting failed: " + done.error);
}

std::int64_t GetTotALAllocMemory() {
    return platform::DeviceBridge::Current().AllocatedBytes() / (1024 * 1024);
}

void PrintMemoryInfo() {
    if (!AppConst::LogOpen) return;
    platform::IDeviceBridge& bridge = platform::DeviceBridge::Current();
    const auto maxHeap = bridge.GetMemoryInfo();
    const auto largeHeap = bridge.GetLargeMemoryInfo();
    const auto used = bridge.GetUsedMemory();
    // All three answers are checked before they are dereferenced below; the first failure is
    // logged and no partial line is printed.
    for (const auto* answer : {&maxHeap, &largeHeap, &used})
        if (!answer->value) {
            LogUtility::LogWarning("device bridge: memory info failed: " + answer->error);
            return;
        }
    const std::int64_t mb = 1024 * 1024;
    const std::int64_t max = *maxHeap.value, large = *largeHeap.value, inUse = *used.value;
    std::string line = "最大堆内存=>" + std::to_string(max / mb);
    line += "开启largeheap之后最大堆内存=>" + std::to_string(large / mb);
    line += "已申请的堆内存=>" + std::to_string(inUse / mb);
    // Clamped, because the use can exceed the limit it is compared with: a limit of 256 MB with
    // 300 MB in use prints 0, not -44.
    line += "可用空闲内存=>" + std::to_string(std::max<std::int64_t>(0, max - inUse) / mb);
    line += "开启largeheap可用空闲内存=>" + std::to_string(std::max<std::int64_t>(0, large - inUse) / mb);
    line += "总分配内存=>" + std::to_string(bridge.AllocatedBytes() / mb);
    line += "总保留内存=>" + std::to_string(bridge.ReservedBytes() / mb);
    LogUtility::Log(line);
}

void PrintMemory(std::string_view label) {
    platform::IDeviceBridge& bridge = platform::DeviceBridge::Current();
    const std::int64_t allocated = bridge.AllocatedBytes();
    const std::int64_t reserved = bridge.ReservedBytes();
    // No managed heap here: the allocator's heap stands for it.
    std::string line = std::string(label) + " => [Memory] Allocated: " + Mb1(allocated) + " MB | ";
    line += "Reserved: " + Mb1(reserved) + " MB | ";
    line += "Heap: " + Mb1(reserved) + " MB | ";
    line += "Heap used: " + Mb1(allocated) + " MB";
    LogUtility::Log(line);
}

// ---- Feedback mail --------------------------------------------------------------------------------

std::string EmailLevelText(const StageModeFacts& stage, int emailShowLevel) {
    // Stage 3 with 4 completed levels gives "3-4-" and the index for stage 3. Stage 3 with none
    // completed looks back one stage and gives "2-9-" and the index for stage 2. Stage 1 with none
    // completed has no stage to look back to and falls through to the plain level number.
    if (stage.inGamePlay && stage.lastCompleteLevelConfigIndex) {
        const int s = stage.currStage;
        const int c = stage.completedLevels;
        if (c >= 1) return Format("{0}-{1}-{2}", s, c, stage.lastCompleteLevelConfigIndex(s));
        if (s > 1) return Format("{0}-{1}-{2}", s - 1, 9, stage.lastCompleteLevelConfigIndex(s - 1));
    }
    return std::to_string(emailShowLevel);
}

std::string FeedbackMailBody(std::string_view format, const FeedbackMailFacts& f) {
    std::unique_ptr<StringBuilder> user = StringBuilderCache::GetFreeStringBuilder();
    user->Append(f.userId);
    user->Append("_");
    user->Append(f.inLogin ? "True" : "False");
    // The text is taken out before the builder goes back to the pool, where its next user may
    // overwrite it. User "42", logged in, gives "42_True".
    const std::string userText = user->ToString();
    StringBuilderCache::RecycleStringBuilder(std::move(user));
    // The argument order is the numbering the localized text relies on, from {0} for the version
    // to {8} for the help scene, so a new value belongs at the end. Model and memory share {1}, as
    // in "Device2048".
    return Format(format, f.version, f.deviceModel + std::to_string(f.totalMemoryMb), f.operatingSystem,
                  f.processorType, f.graphicsDeviceType, f.systemLanguage, userText, f.levelText,
                  f.helpSceneId);
}

FeedbackMailFacts CollectFeedbackMailFacts() {
    DeviceToolsSettings& s = Settings();
    GameDataManager& data = GameDataManager::Instance();
    platform::IDeviceInfo& device = platform::Device::Current();
    FeedbackMailFacts f;
    f.version = s.versionText.empty() ? std::to_string(GetAndroidVersionCode()) : s.versionText;
    f.deviceModel = device.IsDesktopClass() ? "Desktop" : "Device";
    f.totalMemoryMb = device.SystemMemorySize();
    f.operatingSystem = GetAndroidSysVersion();
    f.processorType = device.ProcessorType();
    // The window draws through SDL's renderer; headless runs draw nothing.
    f.graphicsDeviceType = engine::Application::Instance().isHeadless() ? "Null" : "SDLRenderer";
    f.systemLanguage = SystemLanguageName();
    if (data.UserData && data.UserData->UserId) f.userId = *data.UserData->UserId;
    f.inLogin = s.inLogin ? s.inLogin() : false;
    const StageModeFacts stage = s.stageMode ? s.stageMode() : StageModeFacts{};
    f.levelText = EmailLevelText(stage, s.emailShowLevel ? s.emailShowLevel() : DefaultEmailShowLevel());
    // Each pointer is tested before the next one is followed; if one is null, the fact keeps its
    // default.
    if (data.HelpGameDataMgr && data.HelpGameDataMgr->HelpGameSaveData &&
        data.HelpGameDataMgr->HelpGameSaveData->HelpGameData)
        f.helpSceneId = data.HelpGameDataMgr->HelpGameSaveData->HelpGameData->mCurrentHelpSceneId;
    return f;
}

void SendAppEmail() {
    const FeedbackMailFacts facts = CollectFeedbackMailFacts();
    if (AppConst::LogOpen) LogUtility::Log("mail level text: " + facts.levelText);
    const std::string body =
        FeedbackMailBody(LocalizationManager::Instance().GetLocalizationString(kEmailTextKey), facts);
    SendEmail(Settings().supportAddress, Settings().productName, body);
}

std::string EscapeUriComponent(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Read as unsigned, because a byte above 0x7F in a signed char would give a negative index
    // into `kHex`. Escaping goes byte by byte: a space, 0x20, becomes "%20", and a UTF-8 "é", the
    // bytes C3 A9, becomes "%C3%A9".
    for (unsigned char c : text) {
        const bool unreserved =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            std::string_view("-_.!~*'()").find(static_cast<char>(c)) != std::string_view::npos;
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

// Subject and body are escaped so that an & inside them does not start a new field of the link:
// "A&B" travels as "A%26B".
std::string MailLink(std::string_view toEmail, std::string_view subject, std::string_view body) {
    return "mailto:" + std::string(toEmail) + "?subject=" + EscapeUriComponent(subject) +
           "&body=" + EscapeUriComponent(body);
}

void SendEmail(const std::string& toEmail, const std::string& emailSubject, const std::string& emailBody) {
    if (AppConst::LogOpen) LogUtility::Log(Format("邮件发送内容：{0}", emailBody));
    // An empty address is only logged; the link is still opened, with no recipient in it.
    if (toEmail.empty()) LogUtility::LogWarning("feedback mail: no support address is set");
    OpenLink(MailLink(toEmail, emailSubject, emailBody));
}

bool OpenLink(const std::string& url) {
    // Only the link's letters are lowered, so a scheme passed here must be in lower case. "HTTPS:"
    // is accepted for "https:", while "http:" fails at its fifth character, where an "s" is
    // expected.
    auto starts = [&url](std::string_view scheme) {
        if (url.size() < scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    if (!starts("https:") && !starts("mailto:")) {
        LogUtility::LogWarning("link refused (only https: and mailto: open): " + url.substr(0, 64));
        return false;
    }
    const std::string error = platform::LinkOpener::Current().Open(url);
    if (!error.empty()) {
        LogUtility::LogWarning("link not opened: " + error);
        return false;
    }
    return true;
}

// ---- Shutdown ------------------------------------------------------------------------------------

bool ClearAllGamneData() {
    const std::string account = FileConfig::GetAccountRootFolderPath();
    const std::string common = FileConfig::GetCommonRootFolderPath();
    // Closing, draining and removing have to stay in this order. If the drain uses up its 3000 ms,
    // that is only logged and the removal goes ahead.
    ClosedFolders::Close({account, common});
    // A write the worker has under way ends before its folder goes.
    if (TaskManager::Instance().Drain(std::chrono::milliseconds(3000)) == TaskManager::DrainResult::TimedOut)
        LogUtility::LogWarning("saves cleared: the worker was still writing after 3 s");
    bool gone = true;
    for (const std::string& folder : {account, common}) {
        // A folder that does not exist counts as cleared, and a failed removal does not keep the
        // other folder from being tried.
        if (!engine::File::DirectoryExists(folder)) continue;
        if (!FileUtility::RemoveFolder(folder)) gone = false;
    }
    LogUtility::Log(std::string("本地数据已清除: ") + (gone ? "True" : "False"));
    return gone;
}

void KillProcess(engine::Behaviour* fallback) {
    engine::Behaviour* host = UIRoot::Instance();
    // The coroutine needs a host that is active and enabled: the UI root first, then `fallback`,
    // which may be null. With neither, teardown and quit follow at once, without the wait in Exit.
    if (!host || !host->isActiveAndEnabled()) host = fallback;
    if (host && host->isActiveAndEnabled()) {
        host->StartCoroutine(Exit());
        return;
    }
    DestroyGame();
    engine::Application::Instance().Quit(0);
}

engine::Routine Exit() {
    DestroyGame();
    // Real time: at time scale 0 a wait of game time would never end.
    co_await engine::Wait::SecondsRealtime(kExitWaitSeconds);
    const platform::BridgeDone done = platform::DeviceBridge::Current().KillProcess();
    if (!done.ok()) {
        LogUtility::LogWarning("device bridge: KillProcess failed: " + done.error +
                               "; quitting through the engine");
        engine::Application::Instance().Quit(0);
    }
}

// The delayed tasks go first and the UI manager last, with the hooks in between. An unset hook is
// skipped, except for audio, where the engine's StopAll steps in. Exit calls this itself, so
// KillProcess does so only when it starts no coroutine.
void DestroyGame() {
    DeviceToolsSettings& s = Settings();
    DelayTaskManager::Instance().Destroy();
    if (s.tipsOnDestroy) s.tipsOnDestroy();
    if (s.audioOnDestroy)
        s.audioOnDestroy();
    else
        engine::Audio::Instance().StopAll();
    TextureLoadManager::Instance().OnShutdown();
    if (s.adsDestroy) s.adsDestroy();
    EventManager::Instance().Destroy();
    GameDataManager::Instance().Destroy();
    UIManager::Instance().Destroy();
}

}  // namespace GameTools
}  // namespace tessavel
