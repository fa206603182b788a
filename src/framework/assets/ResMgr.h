#pragma once
// Decides which remote decoration-scene bundles to fetch and when: keeps the current chapter's scene
// present, fetches the next chapters' scenes and the missing story-map cover images ahead of need,
// unmarks cached copies the content server has replaced, and frees finished chapters' scenes at
// cache clean-up. Chapters 1 and 2 ship with the app.
//
// The decoration data, the network state, ads and tips belong to other subsystems; ResMgr reaches
// them through IResMgrHost. ResMgrStandInHost keeps them in memory until those subsystems land.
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

// In-memory decoration data: chapters 1..59 whose scene id is the chapter id, the two shipped
// chapters marked downloaded.
class ResMgrStandInHost : public IResMgrHost {
public:
    std::optional<DecorationChapterRow> GetChapterVo(int id) const override;
    int CurrentHelpSceneId() const override { return mCurrentHelpSceneId; }
    int GetShowSceneId(int id) const override;
    bool IsSceneDownloaded(int id) const override;
    bool IsAllSceneDownloaded(int maxCount) const override {
        return static_cast<int>(HadDownloadedSceneList.size()) >= maxCount;
    }
    bool IsScrollMapImageDownload(int id) const override;
    void SetDownloadScene(int id, bool isInit) override;
    void SetDownloadScrollMapImage(int id, bool isInit) override;
    void RemoveDownloadScene(int id) override;
    void RemoveDownloadScrollMapImage(int id) override;
    bool HasNetwork() const override { return Network; }
    bool AdIsLoading() const override { return AdLoading; }
    void ShowNetworkTip() override { ++NetworkTipCount; }
    void ClearShowHelpGameEntranceLoading() override { ShowHelpGameEntranceLoading = false; }

    int mCurrentHelpSceneId = 1;
    std::vector<int> HadDownloadedSceneList{1, 2};
    std::vector<int> HadDownloadScrollMapImageList;
    int ChapterCount = 59;
    bool Network = true;
    bool AdLoading = false;
    bool ShowHelpGameEntranceLoading = true;
    int NetworkTipCount = 0;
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

    // Defaults: the in-memory stand-in host and the asset store's bundles. Null goes back to them.
    void SetHost(IResMgrHost* host) { host_.Install(host); }
    IResMgrHost& host() { return host_.get(); }
    ResMgrStandInHost& standIn() { return host_.neutral(); }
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
    Seam<IResMgrHost, ResMgrStandInHost> host_{"ResMgr.host"};
    engine::AssetBundles* bundles_ = nullptr;
};

}  // namespace tessavel
