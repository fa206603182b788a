#pragma once
// Decides which remote decoration-scene bundles to fetch and when: keeps the current chapter's scene
// present, fetches the next chapters' scenes and the missing story-map cover images ahead of need,
// unmarks cached copies the content server has replaced, and frees finished chapters' scenes at
// cache clean-up. Chapters 1 and 2 ship with the app.
//
// The decoration data, the network state, ads and tips belong to other subsystems; ResMgr reaches
// them through IResMgrHost, which the composition installs (the decoration save's host).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetBundles.h"
#include "engine/routine/Routine.h"
#include "framework/Seam.h"
#include "framework/Singleton.h"

namespace tessavel {

struct DecorationChapterRow {
    int SceneId = 0;
};

class IResMgrHost {
public:
    virtual ~IResMgrHost() = default;
    // DecorationChapterCFG.getVo: the chapter row, or nothing for an unknown chapter.
    virtual std::optional<DecorationChapterRow> GetChapterVo(int id) const = 0;
    virtual int CurrentHelpSceneId() const = 0;
    virtual int GetShowSceneId(int id) const = 0;
    virtual bool IsSceneDownloaded(int id) const = 0;
    virtual bool IsAllSceneDownloaded(int maxCount) const = 0;
    virtual bool IsScrollMapImageDownload(int id) const = 0;
    virtual void SetDownloadScene(int id, bool isInit) = 0;
    virtual void SetDownloadScrollMapImage(int id, bool isInit) = 0;
    virtual void RemoveDownloadScene(int id) = 0;
    virtual void RemoveDownloadScrollMapImage(int id) = 0;
    virtual bool HasNetwork() const = 0;
    virtual bool AdIsLoading() const = 0;
    virtual void ShowNetworkTip() = 0;
    virtual void ClearShowHelpGameEntranceLoading() = 0;
};

class ResMgr : public MonoSingleton<ResMgr> {
public:
    static constexpr int HelpGameMaxCanPlaySceneId = 59;
    static constexpr int BuildHelpSceneCount = 2;
    static constexpr int CheckInterval = 61;

    // The content server followed by "/Tessavel/AssetBundle/".
    static std::string BaseUrl();
    // Where the keyed asset system fetches bundles from: Release/1, or Debug/1 in debug mode.
    static std::string RemotePath();

    // The host has no default: an unset one is an error. The bundles default to the asset store's.
    void SetHost(IResMgrHost* host) { host_.Install(host); }
    IResMgrHost& host() { return host_.get(); }
    void SetBundles(engine::AssetBundles* bundles) { bundles_ = bundles; }
    engine::AssetBundles& bundles();

    bool CanCheckDownload() const { return canCheckDownload_; }
    void SetCanCheckDownload(bool on) { canCheckDownload_ = on; }
    bool isDownloading() const { return _isDownloading; }
    bool mapImageIsDownloading() const { return _mapImageIsDownloading; }

    void Update() override;

    void CheckPreDownloadScene();
    void DownloadHelpScene(int id, std::function<void(bool)> downloadCallback = {});
    void DownloadHelpSceneScrollMapImage(int id);
    engine::Routine CheckRemoveOldRes(std::function<void()> callback);
    engine::Routine CheckRemoveOldResWithId(int index, std::function<void()> callback);
    engine::Routine CheckDownLoadNeedRes(std::function<void()> callback);
    void RemoveCache();
    engine::Routine CheckNeedUpdateHelpScene(int id);
    engine::Routine CheckNeedUpdateHelpSceneScrollMapImage(int id);
    engine::Routine CheckNeedRemoveHistory(int i, std::string path, int type);

    std::string SceneKey(int sceneId) const { return helpScenePath + std::to_string(sceneId); }
    std::string CoverKey(int sceneId) const { return helpScrollMapCellImagePath + std::to_string(sceneId); }

    std::string helpScenePath = "Assets/Res/Prefabs/UI/HelpScene/Scenes/HelpScene_";
    std::string helpScrollMapCellImagePath = "Assets/Res/Textures/NotAtlas/StoryScrollMap/SceneNew_";
    int checkCount = 0;

private:
    void DownloadFirstMissingCover();
    engine::Routine DownloadSceneRoutine(int id, std::string key, std::function<void(bool)> callback);
    engine::Routine DownloadCoverRoutine(int id, std::string key);
    engine::Routine FireCoverOverNextFrame(int id);

    bool _isDownloading = false;
    bool _mapImageIsDownloading = false;
    bool canCheckDownload_ = false;
    Seam<IResMgrHost> host_{"ResMgr.host"};
    engine::AssetBundles* bundles_ = nullptr;
};

}  // namespace tessavel
