/*
 * Downloads chapter scenes and their cover images in the background and drops cached ones that are
 * out of date. Update runs a periodic check that starts at most one download, and coroutines then
 * wait for the size query and the transfer before recording the result in the host. One flag marks
 * a running scene download and another a running cover download; the periodic check waits for both
 * to clear. The update checks use the same size query the other way round: content recorded as
 * downloaded that still has bytes to fetch is stale, so its cache and its record are removed
 * together.
 */
#include "framework/assets/ResMgr.h"

#include <algorithm>

#include "base/const/AppConst.h"
#include "engine/assets/AssetStore.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "persistence/FileConfig.h"

namespace tessavel {

namespace {
// The downloader is a scene object: whoever starts the game makes it.
const SeamName kResMgrMade("ResMgr.instance", [] { return ResMgr::Instance() != nullptr; });
}  // namespace

namespace {

// Skips the formatting when logging is off, though the caller's arguments are still evaluated.
template <class... A>
void Verbose(std::string_view format, const A&... args) {
    if (AppConst::LogOpen) LogUtility::Log(format, args...);
}

}  // namespace

// ---- ResMgr -------------------------------------------------------------------------------------------

std::string ResMgr::BaseUrl() {
    return FileConfig::ContentServer() + "/Tessavel/AssetBundle/";
}

std::string ResMgr::RemotePath() {
    return FileConfig::ContentServer() +
           (AppConst::DebugMode ? "/Tessavel/AssetBundle/Debug/1" : "/Tessavel/AssetBundle/Release/1");
}

engine::AssetBundles& ResMgr::bundles() {
    return bundles_ ? *bundles_ : engine::AssetStore::Instance().bundles();
}

// Counts frames, not time. The count stands still while checking is disabled and goes on from
// there afterwards.
void ResMgr::Update() {
    if (!canCheckDownload_) return;
    if (++checkCount < CheckInterval) return;
    checkCount = 0;
    CheckPreDownloadScene();
}

// Picks one job in order of need: the current chapter, then the next ones, then covers. Each
// branch returns after starting its download, leaving the rest to a later check.
void ResMgr::CheckPreDownloadScene() {
    IResMgrHost& h = host();
    if (!h.HasNetwork() || _isDownloading || _mapImageIsDownloading || h.AdIsLoading()) return;
    const int show = h.GetShowSceneId(-1);
    const int current = h.CurrentHelpSceneId();
    if (h.IsAllSceneDownloaded(HelpGameMaxCanPlaySceneId)) {
        DownloadFirstMissingCover();
        return;
    }
    // While the shown chapter differs from the current one, the current one goes first and nothing
    // is fetched ahead. It need not be missing: the routine finds a size of 0 and just records it.
    if (show != current) {
        Verbose("显示的场景{0}  下载当前的场景{1}", show, current);
        DownloadHelpScene(current);
        return;
    }
    // The bounds keep the ids within the playable range. With a maximum of 10, showing 7 fetches 8
    // and, once that is present, 9; showing 9 fetches only 10; showing 10 goes on to the covers.
    if (show <= HelpGameMaxCanPlaySceneId - 1) {
        if (!h.IsSceneDownloaded(show + 1)) {
            Verbose("预下载下一个场景 => {0}", show + 1);
            DownloadHelpScene(show + 1);
            return;
        }
        if (show <= HelpGameMaxCanPlaySceneId - 3 && !h.IsSceneDownloaded(show + 2)) {
            Verbose("预下载下下一个场景 => {0}", show + 2);
            DownloadHelpScene(show + 2);
            return;
        }
    }
    DownloadFirstMissingCover();
}

// Starts at most one cover per call, lowest id first. Ids up to BuildHelpSceneCount are not
// considered.
void ResMgr::DownloadFirstMissingCover() {
    for (int id = BuildHelpSceneCount + 1; id <= HelpGameMaxCanPlaySceneId; ++id) {
        if (!host().IsScrollMapImageDownload(id)) {
            DownloadHelpSceneScrollMapImage(id);
            return;
        }
    }
}

// The callback gets false before this returns when there is no network or no chapter row;
// otherwise the routine answers it.
void ResMgr::DownloadHelpScene(int id, std::function<void(bool)> downloadCallback) {
    IResMgrHost& h = host();
    auto answer = [&downloadCallback](bool ok) {
        if (downloadCallback) downloadCallback(ok);
    };
    if (!h.HasNetwork()) {
        h.ShowNetworkTip();
        answer(false);
        return;
    }
    auto row = h.GetChapterVo(id);
    if (!row) {
        answer(false);
        return;
    }
    // Set before the routine starts, so the periodic check holds off from now until the routine's
    // end.
    _isDownloading = true;
    StartCoroutine(DownloadSceneRoutine(id, SceneKey(row->SceneId), std::move(downloadCallback)));
}

// The key and callback are taken by value because the routine outlives the call that started it;
// the lambdas below refer to the copies in its frame.
engine::Routine ResMgr::DownloadSceneRoutine(int id, std::string key, std::function<void(bool)> callback) {
    auto answer = [&callback](bool ok) {
        if (callback) callback(ok);
    };
    auto size = bundles().GetDownloadSize(key);
    // Named: a temporary in a co_await expression is mis-destroyed by g++ 12.
    auto sizeDone = engine::Wait::Until([&size] { return size.IsDone(); });
    co_await sizeDone;
    // A failed query records nothing. A size above 0 needs a transfer, and a size of 0 means the
    // content is already here, so only the record is written.
    if (!size.Succeeded()) {
        answer(false);
    } else if (size.Result() > 0) {
        Verbose("第{0}章 场景资源大小 {1}", id, size.Result());
        auto download = bundles().Download(key);
        auto downloadDone = engine::Wait::Until([&download] { return download.IsDone(); });
        co_await downloadDone;
        if (download.Succeeded()) {
            Verbose("第{0}章 场景资源下载完毕{1}", id, true);
            host().SetDownloadScene(id, false);
            answer(true);
        } else {
            answer(false);
        }
        download.Release();
    } else {
        host().SetDownloadScene(id, false);
        answer(true);
    }
    size.Release();
    // Cleared last: the callback has already run, and during it the flag was still set.
    _isDownloading = false;
}

// A request made while another cover is downloading is dropped, not queued.
void ResMgr::DownloadHelpSceneScrollMapImage(int id) {
    IResMgrHost& h = host();
    if (!h.HasNetwork() || _mapImageIsDownloading) return;
    auto row = h.GetChapterVo(id);
    if (!row) return;
    _mapImageIsDownloading = true;
    StartCoroutine(DownloadCoverRoutine(id, CoverKey(row->SceneId)));
}

engine::Routine ResMgr::DownloadCoverRoutine(int id, std::string key) {
    auto size = bundles().GetDownloadSize(key);
    // Named: a temporary in a co_await expression is mis-destroyed by g++ 12.
    auto sizeDone = engine::Wait::Until([&size] { return size.IsDone(); });
    co_await sizeDone;
    // Both a finished transfer and a size of 0 record the cover and announce it. A failure does
    // neither, so the cover still counts as missing and a later check can try again.
    if (size.Succeeded() && size.Result() > 0) {
        Verbose("第{0}章 封面图大小 {1}", id, size.Result());
        auto download = bundles().Download(key);
        auto downloadDone = engine::Wait::Until([&download] { return download.IsDone(); });
        co_await downloadDone;
        if (download.Succeeded()) {
            Verbose("第{0}章 封面图下载完毕{1}", id, true);
            host().ClearShowHelpGameEntranceLoading();
            host().SetDownloadScrollMapImage(id, false);
            // The announcement runs in its own routine one frame later, by which time this one has
            // released its handles and cleared its flag.
            StartCoroutine(FireCoverOverNextFrame(id));
            EventManager::Instance().PostNameEvent(EventName::RefreshEntranceLoadingState);
        }
        download.Release();
    } else if (size.Succeeded()) {
        host().SetDownloadScrollMapImage(id, false);
        StartCoroutine(FireCoverOverNextFrame(id));
    }
    size.Release();
    _mapImageIsDownloading = false;
}

engine::Routine ResMgr::FireCoverOverNextFrame(int id) {
    co_await engine::Wait::NextFrame();
    EventManager::Instance().FireValueEvent(EventName::HelpGameScrollMapImageDownloadOver, id);
}

// Checks covers first and then scenes, one at a time, and calls back when all are done. With 2
// built-in chapters, a current chapter of 4 and a maximum of 10, it covers ids 3 to 6.
engine::Routine ResMgr::CheckRemoveOldRes(std::function<void()> callback) {
    co_await engine::Wait::NextFrame();
    const int max = std::min(host().CurrentHelpSceneId() + 2, HelpGameMaxCanPlaySceneId);
    for (int id = BuildHelpSceneCount + 1; id <= max; ++id) {
        if (host().IsScrollMapImageDownload(id)) co_await CheckNeedUpdateHelpSceneScrollMapImage(id);
    }
    for (int id = BuildHelpSceneCount + 1; id <= max; ++id) {
        if (host().IsSceneDownloaded(id)) co_await CheckNeedUpdateHelpScene(id);
    }
    if (callback) callback();
}

engine::Routine ResMgr::CheckRemoveOldResWithId(int index, std::function<void()> callback) {
    co_await engine::Wait::NextFrame();
    if (host().IsScrollMapImageDownload(index)) co_await CheckNeedUpdateHelpSceneScrollMapImage(index);
    if (host().IsSceneDownloaded(index)) co_await CheckNeedUpdateHelpScene(index);
    if (callback) callback();
}

// Makes sure the current chapter has been tried before calling back. The id is read once, so the
// waits below keep working on the same chapter. The callback means that the attempt is over, not
// that the scene is present: the failure path passes it on too.
engine::Routine ResMgr::CheckDownLoadNeedRes(std::function<void()> callback) {
    const int current = host().CurrentHelpSceneId();
    if (host().IsSceneDownloaded(current)) {
        if (callback) callback();
        co_return;
    }
    while (!host().HasNetwork()) co_await engine::Wait::SecondsRealtime(2.0f);
    // Shared with the download's callback, which may outlive this routine.
    auto answer = std::make_shared<std::optional<bool>>();
    DownloadHelpScene(current, [answer](bool result) { *answer = result; });
    auto answered = engine::Wait::Until([&answer] { return answer->has_value(); });
    co_await answered;
    // The outer pointer leads to the optional and the inner one to the answer. A false answer also
    // ends the wait, since the optional then has a value.
    if (**answer) {
        Verbose("下载场景成功{0} {1}", current, host().IsSceneDownloaded(current));
        if (callback) callback();
        co_return;
    }
    co_await engine::Wait::SecondsRealtime(0.05f);
    LogUtility::LogError("下载场景失败" + std::to_string(current) + " " +
                         (host().IsSceneDownloaded(current) ? "True" : "False"));
    co_await CheckRemoveOldResWithId(current, std::move(callback));
}

// Frees the scenes of chapters before the shown one. With 2 built-in chapters and chapter 6 shown,
// ids 3, 4 and 5 are considered. Without a chapter row the key is unknown, so the cache and the
// record both stay.
void ResMgr::RemoveCache() {
    const int show = host().GetShowSceneId(-1);
    for (int id = BuildHelpSceneCount + 1; id <= show - 1; ++id) {
        if (!host().IsSceneDownloaded(id)) continue;
        Verbose("移除章节{0}的缓存", id);
        if (auto row = host().GetChapterVo(id)) {
            bundles().ClearCache(SceneKey(row->SceneId));
            host().RemoveDownloadScene(id);
        }
    }
}

// Waits once for a missing network and then asks anyway; a failed query leaves the scene as it is.
// The cover check below gives up at once instead.
engine::Routine ResMgr::CheckNeedUpdateHelpScene(int id) {
    if (!host().HasNetwork()) co_await engine::Wait::SecondsRealtime(1.0f);
    if (auto row = host().GetChapterVo(id)) co_await CheckNeedRemoveHistory(id, SceneKey(row->SceneId), 1);
    co_await engine::Wait::SecondsRealtime(1.0f);
}

engine::Routine ResMgr::CheckNeedUpdateHelpSceneScrollMapImage(int id) {
    if (!host().HasNetwork()) co_return;
    if (auto row = host().GetChapterVo(id)) co_await CheckNeedRemoveHistory(id, CoverKey(row->SceneId), 0);
    co_await engine::Wait::NextFrame();
}

// `type` selects the record to remove with the cache: 1 for a scene, 0 for a cover.
engine::Routine ResMgr::CheckNeedRemoveHistory(int i, std::string path, int type) {
    auto size = bundles().GetDownloadSize(path);
    // Named: a temporary in a co_await expression is mis-destroyed by g++ 12.
    auto sizeDone = engine::Wait::Until([&size] { return size.IsDone(); });
    co_await sizeDone;
    // Even one byte left to fetch means the cached copy does not match. A failed query proves
    // nothing, so the cache is kept.
    if (size.Succeeded() && size.Result() >= 1) {
        Verbose("移除{0}", path);
        bundles().ClearCache(path);
        if (type == 1) {
            host().RemoveDownloadScene(i);
        } else if (type == 0) {
            host().RemoveDownloadScrollMapImage(i);
        }
        co_await engine::Wait::NextFrame();
    }
    size.Release();
}

}  // namespace tessavel
