#pragma once
// "ActivityLoadingUIPanel": the loading screen between a tap on a main-path level and its board.
// On "StartActivityCheck" it copies a built-in level's files out of the app package (the first
// ten rows), makes sure the picture is on the device (downloading it at the head of the queue
// otherwise), then loads the player's board save of the level or, without one, the preset board
// of the level's configuration file (downloading that first when it is missing), frees memory,
// builds the level model by the record's level kind and fires "WaitEnterGame" for the game
// manager's builders. A picture or configuration that cannot be had ends with the network tip and
// the way home, the level still the current one. The bar, tips, theme and bottom line are the
// shared loading screen's. Main thread only; the records are read on the worker.
#include <memory>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/routine/Routine.h"
#include "level/screen/LoadingScreen.h"
#include "gamedata/game/LevelInfoData.h"

namespace tessavel {

struct DownloadTaskData;
struct LevelGameSaveData;

class ActivityLoadingUIPanel : public LoadingScreen {
public:
    static constexpr const char* kPanelName = "ActivityLoadingUIPanel";
    // Rows below this index ship in the app package.
    static constexpr int kBuiltInLevels = 10;

    ActivityLoadingUIPanel();

    void OnStartActivityCheck(const LevelInfoActivityData& row);

    // Null before "StartActivityCheck".
    const LevelInfoActivityData* levelInfoActivityData() const { return _levelInfoActivityData.get(); }
    bool needShowAd() const { return _needShowAd; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool HasLevel() const override { return _levelInfoActivityData != nullptr; }
    std::string PictureLink() const override;

private:
    void OnImageDownloadSuccess(const DownloadTaskData& data);
    void OnImageDownloadFailed(const DownloadTaskData& data);
    void OnActivityConfigDownloadSuccess(const DownloadTaskData& data);
    void OnActivityConfigDownloadFailed(const DownloadTaskData& data);

    void CheckImage();
    void TextureDownloadOver();
    void CheckDownloadConfig();
    void LoadSaveData();
    void GiveUp(const std::string& error);
    engine::Routine PreEnterActivityGame(std::unique_ptr<LevelGameSaveData> record);
    engine::Routine BackToHome();

    std::string PicturePath() const;
    std::string ConfigPath() const;
    bool PictureOnDisk() const;

    std::unique_ptr<LevelInfoActivityData> _levelInfoActivityData;
    bool _needShowAd = false;
    // Configuration files that did not read as a board record; the second ends the entry.
    int _badConfigReads = 0;
    bool _leaving = false;
    bool _building = false;
};

// Registers the panel's code-built template "Main/ActivityLoadingUIPanel".
void RegisterActivityLoadingUIPanelTemplate(engine::AssetStore& store);

}  // namespace tessavel
