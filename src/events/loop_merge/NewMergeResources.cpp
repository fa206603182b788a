// The merge theme's remote bundles: the gate before every merge view, the once-per-run check for
// a newer bundle, and the download (one at a time). Routines run on the bound root behaviour;
// the asset store's operations are polled once per frame.
#include <algorithm>
#include <string>
#include <utility>

#include "base/const/AppConst.h"
#include "engine/assets/AssetBundles.h"
#include "engine/assets/AssetStore.h"
#include "engine/routine/Routine.h"
#include "events/loop_merge/NewMergeManager.h"
#include "framework/LogUtility.h"
#include "gamedata/game/GameDataManager.h"
#include "persistence/FileConfig.h"
#include "platform/DeviceInfo.h"

namespace tessavel {

namespace {

// Decides whether a theme's views may open and fetches its bundle when they may not. A request
// passes through LoadConfigAndCheckRes, which first runs the update check if one is due, then
// looks for the theme in the saved download list, and last loads the tables. The check reports
// through a single stored handler, which sends the request through the gate again on success.
// Downloads add the theme to the saved list, while an outdated bundle removes it. Flags kept
// outside the save tell whether a check is due or running.
engine::AssetBundles& Bundles() {
    return engine::AssetStore::Instance().bundles();
}

// Returned by reference, so the flags set by the routines are seen by the next request at the
// gate.
KeepGameData& Keep() {
    return GameDataManager::Instance().KeepGameData;
}

void Verbose(const std::string& text) {
    if (AppConst::LogOpen) LogUtility::Log(text);
}

// Clears a flag when the routine that set it ends, stopped ones included.
struct ClearOnExit {
    bool& flag;
    ~ClearOnExit() { flag = false; }
};

}  // namespace

// The size query, cache clearing and download all use this key, so they refer to the same bundle.
std::string NewMergeManager::ThemeKey(int themeId) {
    return FileConfig::GetAssetBundleNewMergeItemConfigPath(themeId);
}

// Needs both the base flag and the theme's entry in the list; a list not yet created means not
// ready.
bool NewMergeManager::IsReady(int themeId) const {
    if (!_newMergeSaveData || !_newMergeSaveData->BaseResDownloadOver) return false;
    const auto& list = _newMergeSaveData->ThemeDownloadResList;
    return list && std::find(list->begin(), list->end(), themeId) != list->end();
}

void NewMergeManager::AddThemeDownloadRes(int themeId) {
    if (!_newMergeSaveData) return;
    NewMergeIdList& list = Ensure(_newMergeSaveData->ThemeDownloadResList);
    if (std::find(list.begin(), list.end(), themeId) == list.end()) list.push_back(themeId);
    SaveData();
}

void NewMergeManager::RemoveThemDownloadRes(int themeId) {
    if (!_newMergeSaveData) return;
    NewMergeIdList& list = Ensure(_newMergeSaveData->ThemeDownloadResList);
    // Drops the id wherever it occurs, and does nothing if it is absent.
    list.erase(std::remove(list.begin(), list.end(), themeId), list.end());
    SaveData();
}

// Afterwards IsReady is false for every theme until a download or check records it again.
void NewMergeManager::ClearThemeDownloadResList() {
    if (!_newMergeSaveData) return;
    Ensure(_newMergeSaveData->ThemeDownloadResList).clear();
    SaveData();
}

// On false the routine was not started and will not call its callbacks, so the caller has to
// answer instead. `handle` is written only on success.
bool NewMergeManager::StartOnHost(engine::Routine routine, const char* what, engine::RoutineHandle* handle) {
    engine::Behaviour* host = _bindGameObject.get();
    if (!host || !host->isActiveAndEnabled()) {
        LogUtility::LogError(std::string("NewMergeManager has no root to run ") + what);
        return false;
    }
    engine::RoutineHandle started = host->StartCoroutine(std::move(routine));
    if (handle) *handle = started;
    return true;
}

// ---- The gate ----------------------------------------------------------------------------------------

void NewMergeManager::LoadConfigAndCheckRes(int themeId, Answer callback) {
    // Holds the callback by reference, so it serves only this call; anything that answers later
    // has to keep its own copy.
    auto answer = [&callback](bool ok) {
        if (callback) callback(ok);
    };
    KeepGameData& keep = Keep();
    if (keep.CheckMergeRes) {
        Verbose("需要检测资源是否需要更新");
        // A running check reports to its own handler alone, so a second request is refused at once
        // and has to be made again later.
        if (keep.InCheckMergeRes) {
            Verbose("资源已经在检测中了，等待结果");
            answer(false);
            return;
        }
        Verbose("目前没有检测，需要检测一下");
        // Another waits for the check already (the start-up's wait): the check reports to it only,
        // so this request is refused now rather than left without an answer.
        const bool otherWaits = static_cast<bool>(_checkRemoveOldResCallback);
        // Read before the handler is stored. Read later, the field could be set by this very
        // request, which would then be refused here and answered again by the check.
        if (!otherWaits) {
            _checkRemoveOldResCallback = [this, themeId, callback](bool ok) {
                // Emptied before the retry, so that the gate finds the slot free if it has to
                // register a new handler.
                _checkRemoveOldResCallback = nullptr;
                Verbose("资源检测结束");
                if (ok)
                    LoadConfigAndCheckRes(themeId, callback);
                else if (callback)
                    callback(false);
            };
        }
        CheckRemoveOldAndDownloadNewWithThemeId(themeId);
        if (otherWaits) answer(false);
        return;
    }
    Verbose("不需要更新资源");
    if (!IsReady(themeId)) {
        // The refusal comes before the download starts, and the download gets no callback: the
        // caller learns of its result only by asking again.
        answer(false);
        CheckDownloadThemeRes(themeId);
        return;
    }
    if (AllTablesLoaded()) {
        answer(true);
        return;
    }
    // The callback is moved away here, so `answer` must not be used past this point.
    LoadNewMergeConfig(themeId, std::move(callback));
}

// Calls a copy on purpose: the handler empties the field it is stored in, which would otherwise
// destroy the function and its captures while it runs. With no handler set, nothing happens.
void NewMergeManager::Report(bool ok) {
    // The handler unregisters itself when called.
    if (Answer handler = _checkRemoveOldResCallback) handler(ok);
}

// ---- The once-per-run check ----------------------------------------------------------------------------

void NewMergeManager::CheckRemoveOldAndDownloadNewWithThemeId(int themeId) {
    // The earlier routine is stopped before the new one starts, so its exit clears the running
    // flag before the new check sets it.
    if (_bindGameObject && _checkRemoveOldResCourotine) _bindGameObject->StopCoroutine(_checkRemoveOldResCourotine);
    _checkRemoveOldResCourotine = {};
    if (!StartOnHost(CheckRemoveOldRoutine(themeId), "the theme check", &_checkRemoveOldResCourotine)) Report(false);
}

engine::Routine NewMergeManager::CheckRemoveOldRoutine(int themeId) {
    KeepGameData& keep = Keep();
    // Offline, the check ends before touching its flags. CheckMergeRes stays set, so the next
    // request tries again.
    if (platform::Device::Current().InternetReachability() == platform::NetworkReachability::NotReachable) {
        Report(false);
        co_return;
    }
    keep.InCheckMergeRes = true;
    ClearOnExit running{keep.InCheckMergeRes};
    co_await engine::Wait::NextFrame();
    // IsReady needs this flag, so from here on its answer depends on the theme list alone.
    SetBaseResDownloadOver(true);
    const std::string key = ThemeKey(themeId);
    std::optional<bool> outdated;
    co_await CheckNeedRemoveRes(key, [&outdated](std::optional<bool> answer) { outdated = answer; });
    if (!outdated) {
        // The server could not say: the cached bundles may well be current, so they stay, and the
        // check is due again at the next request.
        LogUtility::LogError("merge资源检测失败: " + key);
        keep.InCheckMergeRes = false;
        Report(false);
        co_return;
    }
    // Removing the record makes IsReady false below, which leads on to the download. With 0 bytes
    // to fetch and the theme recorded, the check ends without downloading; with 0 bytes and no
    // record, the download step succeeds at once and records it.
    if (*outdated) {
        Bundles().ClearCache(key).Release();
        RemoveThemDownloadRes(themeId);
    }
    if (IsReady(themeId)) {
        Verbose("merge资源不需要更新");
        // Both flags must fall before the report. The handler enters the gate again at once, and
        // with them still set it would be refused as a check in progress.
        keep.InCheckMergeRes = false;
        keep.CheckMergeRes = false;
        Report(true);
        co_return;
    }
    bool downloaded = false;
    // Also gives false when another download is running, in which case this check fails and
    // remains due.
    co_await DownloadResCoroutine(key, [&downloaded](bool ok) { downloaded = ok; });
    if (downloaded) AddThemeDownloadRes(themeId);
    keep.InCheckMergeRes = false;
    if (IsReady(themeId)) {
        Verbose("merge资源更新成功");
        keep.CheckMergeRes = false;
        Report(true);
    } else {
        Verbose("merge资源更新失败");
        Report(false);
    }
}

// The path is taken by value because the routine outlives the call; a reference could dangle
// across the waits. The answer has three states: empty for a failed query, true for bytes to
// fetch, false for none.
engine::Routine NewMergeManager::CheckNeedRemoveRes(std::string path,
                                                    std::function<void(std::optional<bool>)> callback) {
    auto size = Bundles().GetDownloadSize(path);
    // Named: a temporary in a co_await expression is mis-destroyed by g++ 12.
    auto sizeDone = engine::Wait::Until([&size] { return size.IsDone(); });
    co_await sizeDone;
    std::optional<bool> answer;
    // Result has to be read before the operation is released.
    if (size.Succeeded()) answer = size.Result() > 0;
    size.Release();
    if (callback) callback(answer);
}

// ---- Downloads ---------------------------------------------------------------------------------------

void NewMergeManager::CheckDownloadThemeRes(int themeId, Answer downloadCallback) {
    if (_newMergeSaveData && _newMergeSaveData->ThemeDownloadResList) {
        const auto& list = *_newMergeSaveData->ThemeDownloadResList;
        if (std::find(list.begin(), list.end(), themeId) != list.end()) {
            if (downloadCallback) downloadCallback(true);
            return;
        }
    }
    auto downloaded = [this, themeId, downloadCallback](bool ok) {
        // Recorded before the callback runs, so a callback that asks for the theme's state finds
        // it in the list.
        if (ok) AddThemeDownloadRes(themeId);
        if (downloadCallback) downloadCallback(ok);
    };
    if (!StartOnHost(DownloadResCoroutine(ThemeKey(themeId), downloaded), "the theme download") &&
        downloadCallback)
        downloadCallback(false);
}

engine::Routine NewMergeManager::DownloadResCoroutine(std::string path, Answer downloadCallback) {
    auto answer = [&downloadCallback](bool ok) {
        if (downloadCallback) downloadCallback(ok);
    };
    // A second download is refused, not queued. The guard is created only after this test;
    // otherwise the refused routine would clear the flag of the running one as it ended.
    if (_isDownloading) {
        answer(false);
        co_return;
    }
    _isDownloading = true;
    ClearOnExit running{_isDownloading};
    auto size = Bundles().GetDownloadSize(path);
    auto sizeDone = engine::Wait::Until([&size] { return size.IsDone(); });
    co_await sizeDone;
    if (!size.Succeeded()) {
        answer(false);
    } else if (size.Result() <= 0) {
        // Nothing to fetch counts as success, so callers record the theme as downloaded.
        answer(true);
    } else {
        if (AppConst::LogOpen) LogUtility::Log("NewMerge资源 {0} 大小 {1}", path, size.Result());
        auto download = Bundles().Download(path);
        auto downloadDone = engine::Wait::Until([&download] { return download.IsDone(); });
        co_await downloadDone;
        if (!download.Succeeded()) {
            LogUtility::LogError("NewMerge资源 " + path + " 下载失败" + download.Error());
            answer(false);
        } else {
            if (AppConst::LogOpen) LogUtility::Log("NewMerge资源 {0} 下载完毕{1}", path, true);
            // The callback runs while _isDownloading is still set; the guard clears it when the
            // routine ends.
            answer(true);
        }
        // Released only after the outcome and error text have been read.
        download.Release();
    }
    size.Release();
}

}  // namespace tessavel
