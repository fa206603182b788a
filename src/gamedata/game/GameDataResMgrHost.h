#pragma once
// Connects the scene-bundle downloader to the game's own data: chapter rows from the decoration
// tables, the download lists and the current chapter from the decoration save (through the
// game-data facade), the network state from the run-time record. Whoever makes the downloader
// installs it with ResMgr::SetHost.
#include "framework/assets/ResMgr.h"

namespace tessavel {

class GameDataResMgrHost : public IResMgrHost {
public:
    std::optional<DecorationChapterRow> GetChapterVo(int id) const override;
    int CurrentHelpSceneId() const override;
    int GetShowSceneId(int id) const override;
    bool IsSceneDownloaded(int id) const override;
    bool IsAllSceneDownloaded(int maxCount) const override;
    bool IsScrollMapImageDownload(int id) const override;
    void SetDownloadScene(int id, bool isInit) override;
    void SetDownloadScrollMapImage(int id, bool isInit) override;
    void RemoveDownloadScene(int id) override;
    void RemoveDownloadScrollMapImage(int id) override;
    bool HasNetwork() const override;
    // The ad services are not part of the game yet, so no advertisement is ever loading.
    bool AdIsLoading() const override { return false; }
    // At the centre of the screen.
    void ShowNetworkTip() override;
    void ClearShowHelpGameEntranceLoading() override;
};

}  // namespace tessavel
