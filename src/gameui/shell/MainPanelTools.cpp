/*
 * Rebuilds the home panel in stages: one call brings the running event's theme resources up to
 * date, the next makes sure the decoration scene is on the device and then hands over to the
 * teardown. The settings panel's Rebuild coroutine calls the first two in that order and waits for
 * both answers. Results travel through callbacks, which may run before the call returns or much
 * later. The teardown removes the panel at once and leaves the cache clearing and the new home to
 * a delayed task.
 */
#include "gameui/shell/MainPanelTools.h"

#include "base/const/AppConst.h"
#include "gamedata/seams/AppServices.h"
#include "gameui/shell/AppUiServices.h"
#include "framework/DelayTaskManager.h"
#include "framework/LogUtility.h"
#include "framework/WaitForSecondsU.h"
#include "framework/assets/ResMgr.h"
#include "framework/assets/ResU.h"
#include "framework/assets/ShaderManager.h"
#include "framework/ui/UIManager.h"
#include "base/data/CollectionCaches.h"
#include "base/data/RecordCaches.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel::GameTools {

namespace {
std::string SceneLine(std::string_view what, int id, bool downloaded) {
    return std::string(what) + std::to_string(id) + " " + (downloaded ? "True" : "False");
}
}  // namespace

void CheckDownloadLoopActivityRes(std::function<void(bool)> callback) {
    AppUiServices& services = AppUiServices::Instance();
    ILoopActivities& events = services.loopActivities();
    const LoopActvityId id = events.GetLoopActvityId();
    // Calling an empty std::function throws, so the wrapper tests the callback before passing the
    // result on.
    auto done = [callback](bool ok) {
        if (callback) callback(ok);
    };
    // The running event's own theme resources: the dig event's, or the merge event's.
    if (id == LoopActvityId::Wabao)
        return services.digThemes().CheckRemoveOldAndDownloadNewWithThemeId(events.GetThemeId(), done);
    if (id == LoopActvityId::Merge)
        return events.CheckRemoveOldAndDownloadNewWithThemeId(events.GetThemeId(), done);
    // No event, or one without a downloaded theme.
    if (callback) callback(true);
}

void ReEnterMainPanel(std::function<void(bool)> callback) {
    GameDataManager& data = GameDataManager::Instance();
    const HelpGameData* help = data.HelpGameData();
    // Without help data the id falls back to 1, which skips the download below.
    const int id = help ? help->mCurrentHelpSceneId : 1;
    auto rebuild = [callback] {
        ChanageToNewMainPanel([callback] {
            if (callback) callback(true);
        });
    };
    // Scene 5, if absent, goes to the downloader, while scene 2 goes straight to the rebuild
    // whatever the download check says.
    if (!data.IsSceneDownloaded(id) && id > 2) {
        ResMgr* downloader = ResMgr::Instance();
        if (!downloader) {
            LogUtility::LogError(SceneLine("下载场景失败", id, false));
            if (callback) callback(false);
            return;
        }
        downloader->DownloadHelpScene(id, [id, callback, rebuild](bool success) {
            if (!success) {
                // The failure is reported 0.05 s after the downloader's answer, and the log line
                // reads the download state afresh at that moment.
                DelayTaskManager::Instance().DelayToDo(0.05f, [id, callback] {
                    LogUtility::LogError(
                        SceneLine("下载场景失败", id, GameDataManager::Instance().IsSceneDownloaded(id)));
                    if (callback) callback(false);
                });
                return;
            }
            if (AppConst::LogOpen)
                LogUtility::Log(
                    SceneLine("下载场景成功", id, GameDataManager::Instance().IsSceneDownloaded(id)));
            rebuild();
        });
        return;
    }
    rebuild();
}

void ChanageToNewMainPanel(std::function<void()> callback) {
    GameDataManager& data = GameDataManager::Instance();
    data.KeepGameData.DailyOverLevelData.reset();
    data.KeepGameData.CollectionOverLevelData.reset();
    data.KeepGameData.EnterPhotoLevel = false;
    UIManager::Instance().RemovePanel("HelpGameUIPanel", {}, true);
    data.ReleaseHelpGameAllGameObject();
    if (data.UserData && !data.UserData->ShowAd) AppServices::Instance().ads().DestroyBannerAndInt();
    // The caches must be empty before ExitGame opens the new home, or it would start on entries
    // left by the old one. The task captures just the callback and looks the managers up again
    // when it runs.
    DelayTaskManager::Instance().DelayToDo(0.1f, [callback] {
        DictionaryCache::Clear();
        DownloadTaskCache::Clear();
        HashSetCache::Clear();
        LinkedListCache::Clear();
        ListCache::Clear();
        QueueCache::Clear();
        SaveDataCache::Clear();
        StackCache::Clear();
        GameDataManager::Instance().KeepGameData.ClearCache();
        WaitForSecondsU::ClearCache();
        // The tweening library keeps no cache of finished tweens: nothing to clear there.
        ShaderManager::Instance().UnlockShader("ImageGrey");
        ResU::Clear();
        AppUiServices::Instance().levelExit().ExitGame(callback);
    });
}

}  // namespace tessavel::GameTools
