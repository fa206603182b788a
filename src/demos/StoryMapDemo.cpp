/*
 * Opens the story map on a canvas of its own with the player's progress moved to a chosen chapter.
 * The builder registers the templates, sets the root canvas and attaches a host, whose coroutine
 * does the rest over many frames. That routine waits for the game data, rewrites the progress,
 * shows the panel and then fetches missing covers one by one. The progress has to be written
 * before the panel opens, because the map is meant to show it.
 */
#include "demos/StoryMapDemo.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "demos/DemoScene.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"
#include "framework/DeviceClock.h"
#include "framework/LogUtility.h"
#include "framework/assets/ResMgr.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "gamedata/home/DecorationConfig.h"
#include "gamedata/home/HelpGameSaveData.h"
#include "home/storymap/StoryMapContent.h"
#include "home/storymap/StoryScrollMapAlert.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {

// Both limits are compared with the steady clock, so a change to the device's date or time doesn't
// shorten or stretch the waits.
constexpr std::int64_t kReadyLimitMs = 60000;
constexpr std::int64_t kNetworkWaitMs = 3000;
// Covers fetched ahead of the chapter shown: the cards a screen holds around it.
constexpr int kCoversAhead = 3;

class StoryMapDemoHost final : public BaseMonoBehaviour {
public:
    StoryMapDemoOptions options;

protected:
    void Start() override { StartCoroutine(Run()); }

private:
    engine::Routine Run() {
        const std::int64_t startedMs = DeviceClock::Instance().SteadyMilliseconds();
        // An empty `ready` skips the wait. When the limit passes, the error is logged and the
        // routine goes on to the steps below.
        while (options.ready && !options.ready()) {
            if (DeviceClock::Instance().SteadyMilliseconds() - startedMs > kReadyLimitMs) {
                LogUtility::LogError("story map demo: the game data did not start");
                break;
            }
            co_await engine::Wait::NextFrame();
        }
        SetProgress();
        UIManager::Instance().ShowPanel(StoryScrollMapAlert::kPanelName, {}, false);
        // The network state is read once a second; off line the covers stay missing, as on a device.
        const std::int64_t askedMs = DeviceClock::Instance().SteadyMilliseconds();
        while (!GameDataManager::Instance().KeepGameData.HaveInternet() &&
               DeviceClock::Instance().SteadyMilliseconds() - askedMs < kNetworkWaitMs)
            co_await engine::Wait::NextFrame();
        // The covers not on the device, one download at a time, nearest chapters first.
        const int last = std::min(ResMgr::HelpGameMaxCanPlaySceneId, options.chapter + kCoversAhead);
        // Scenes up to BuildHelpSceneCount are passed over, so the loop may have nothing to do for
        // an early chapter.
        for (int id = ResMgr::BuildHelpSceneCount + 1; id <= last; ++id) {
            GameDataManager& data = GameDataManager::Instance();
            if (!data.HelpGameDataMgr || data.HelpGameDataMgr->IsScrollMapImageDownload(id)) continue;
            ResMgr* resMgr = ResMgr::Instance();
            if (!resMgr) break;
            resMgr->DownloadHelpSceneScrollMapImage(id);
            // Holds the loop until the current download is over, whether or not it brought the
            // cover.
            auto done = engine::Wait::Until([resMgr] { return !resMgr->mapImageIsDownloading(); });
            co_await done;
        }
    }

    void SetProgress() {
        GameDataManager& data = GameDataManager::Instance();
        const HelpGameData* shown = data.HelpGameData();
        if (!shown) {
            LogUtility::LogError("story map demo: no decoration progress");
            return;
        }
        // The stored progress is read through a const pointer, so a copy is changed and handed
        // back whole. Fields not touched here keep the player's values.
        HelpGameData progress = *shown;
        progress.mCurrentHelpSceneId = options.chapter;
        // Chapter 1 gives 0, meaning that no chapter is finished yet.
        progress.mMaxFinishHelpSceneId = options.chapter - 1;
        // Starts from an empty list, so earlier purchases don't show. It stays empty if the
        // config, the scene or its decorations are missing.
        progress.mHadDecoratedIdList = std::vector<std::int32_t>{};
        if (data.HelpGameConfig)
            if (const HelpGameDecorationConfig* scene =
                    data.HelpGameConfig->getScencefCfgBySceneId(options.chapter))
                if (!scene->helpGameDecorationVoList.empty())
                    progress.mHadDecoratedIdList->push_back(
                        scene->helpGameDecorationVoList.front()->DecorateId);
        data.SetHelpGameData(progress);
        data.SetIsHadPlayedHGScrollMapUnlockAni(false);
    }
};

}  // namespace

engine::GameObject* BuildStoryMapDemo(StoryMapDemoOptions options) {
    RegisterStoryMapTemplates(engine::AssetStore::Instance());
    auto* canvasObject = BuildWidthScaledCanvas("StoryMapDemoCanvas");
    // An existing UIRoot is kept, so a second one isn't added beside it.
    if (!UIRoot::Instance()) canvasObject->AddComponent<UIRoot>();
    UIManager::Instance().SetRootCanvas(static_cast<engine::RectTransform*>(canvasObject->transform()));
    EnsureEventSystem();
    engine::UISystem::Instance().UpdateLayout();
    // Clamped before the options are moved into the host, so the routine can use the chapter
    // unchecked: 0 becomes 1, and a number past the end becomes SceneCount.
    options.chapter = std::clamp(options.chapter, 1, HelpGameData::SceneCount);
    canvasObject->AddComponent<StoryMapDemoHost>()->options = std::move(options);
    return canvasObject;
}

}  // namespace tessavel
