#pragma once
// "LoadingUIPanel": the loading screen between the choice of a picture level and its built board.
// On "StartCheck" it makes sure the level picture is on the device (downloading it at the head of
// the download queue when it is not), shows the level's small picture with the progress bar and
// the rotating tips, frees memory, builds the level model with its difficulty row, templates,
// board record and areas, and fires "WaitEnterGame" for the game manager's builders. The builders
// and the entry sequence report progress 4 to 8 to its bar; the in-level screen removes it. A
// picture that cannot be downloaded ends with the network tip and the way home. Its destruction
// lets the game manager accept the next "WaitEnterGame". Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "board/core/LevelFlow.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "framework/EventManager.h"
#include "level/screen/LoadingScreen.h"
#include "gamedata/game/LevelInfoData.h"

namespace engine {
class Texture2D;
}  // namespace engine

namespace tessavel {

class LevelGameData;
struct DownloadTaskData;

class LoadingUIPanel : public LoadingScreen {
public:
    static constexpr const char* kPanelName = "LoadingUIPanel";

    LoadingUIPanel();

    // The ring start angles of a complete-all-levels ring board: every ring a different angle,
    // never 0. With a ring type outside 0-2, or more rings than its angles, the angles are the
    // distinct multiples of 360 / (rings + 1) instead.
    void CheckAddCompAllLevelGamePlayRingPieceData(LevelGameData& levelGameData);
    // Recycles the spinner and forgets it.
    void RecycleAnim();

    const StartCheckData& startCheckData() const { return _startCheckData; }

    // The angles of a ring type in degrees (empty for a type outside 0-2).
    static std::vector<int> RingTypeAngles(int ringType);
    // The record's piece map emptied, then a record in the tray under (i, i) for each ring with
    // its start angle drawn without repeat from the type's angles (or from the multiples of
    // 360 / (rings + 1) when the type has too few).
    static void DrawRingStartAngles(LevelGameSaveData& record, int ringType, int rings);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool HasLevel() const override { return _started; }
    std::string PictureLink() const override;
    bool ShowsTips() const override;
    void OnImageRootPlaced() override;

private:
    void OnStartCheck(const StartCheckData& data);
    void OnImageDownloadSuccess(const DownloadTaskData& data);
    void OnImageDownloadFailed(const DownloadTaskData& data);
    void OnTextureLoadSuccess(const EventObject& data);
    void UpdateImage();
    void DestroyTexture();
    void ImageReady();
    engine::Routine PreEnterGame();
    engine::Routine ReturnHome();
    std::string PicturePath() const;

    StartCheckData _startCheckData;
    bool _started = false;
    std::shared_ptr<const LevelInfoBaseData> _levelInfoBaseData;
    bool _needShowAd = false;
    engine::Ref<engine::Texture2D> _texture2D;
    engine::Ref<engine::RectTransform> _loadingStateAnim;
    bool _returning = false;
};

// Registers the panel's code-built template "Main/LoadingUIPanel".
void RegisterLoadingUIPanelTemplate(engine::AssetStore& store);

}  // namespace tessavel
