#pragma once
// "LoadingUIPanel": the loading screen between the choice of a picture level and its built board.
// On "StartCheck" it makes sure the level picture is on the device (downloading it at the head of
// the download queue when it is not), shows the level's small picture with the progress bar and
// the rotating tips, frees memory, builds the level model with its difficulty row, templates,
// board record and areas, and fires "WaitEnterGame" for the game manager's builders. The builders
// and the entry sequence report progress 4 to 8 to its bar; the in-level screen removes it. A
// picture that cannot be downloaded ends with the network tip and the way home. Its destruction
// lets the game manager accept the next "WaitEnterGame". Main thread only.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/core/LevelFlow.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "framework/EventManager.h"
#include "framework/ui/UIPanel.h"
#include "framework/widgets/GameToolsUi.h"
#include "persistence/game/LevelInfoData.h"

namespace engine {
class CanvasGroup;
class ContentSizeFitter;
class Image;
class RawImage;
class RectTransform;
class Text;
class Texture2D;
}  // namespace engine

namespace tessavel {

class LevelGameData;
struct DownloadTaskData;

// One rotating tip: an icon of "SpriteAtlas/Common" and its text.
struct LoadingTipData {
    std::string ImageName;
    int LocalizationKey = 0;
};

// What the panel's template hands the panel.
struct LoadingViews {
    engine::Image* bgImage = nullptr;
    engine::Image* halloweenTopImage = nullptr;
    engine::RawImage* icon = nullptr;
    engine::RectTransform* imageRoot = nullptr;
    engine::CanvasGroup* bgDarkCanvasGroup = nullptr;
    engine::RectTransform* loadingState = nullptr;
    engine::CanvasGroup* tipCanvasGroup = nullptr;
    engine::Image* loadingIcon = nullptr;
    engine::Text* loadingTip = nullptr;
    engine::Text* bottomLoadingTip = nullptr;
    engine::ContentSizeFitter* bottomLoadingTipContent = nullptr;
    engine::RectTransform* progressBg = nullptr;
    engine::RectTransform* progress = nullptr;
};

class LoadingUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "LoadingUIPanel";
    static constexpr const char* kTipAtlas = "SpriteAtlas/Common";
    static constexpr int TotalProgress = 10;
    static constexpr float kCreepShare = 0.9f;
    static constexpr float kCreepSeconds = 60.0f;
    static constexpr float kReportSeconds = 0.2f;
    static constexpr float kCheckNetSeconds = 5.0f;
    static constexpr float kReturnDelay = 1.0f;
    static constexpr int kBottomTipKeys[2] = {1000036, 1000037};

    // The template's views; the bar's fill width at this moment is its start, the frame's its end.
    void Assign(const LoadingViews& views);
    const LoadingViews& views() const { return _views; }

    // The ring start angles of a complete-all-levels ring board: every ring a different angle,
    // never 0. With a ring type outside 0-2, or more rings than its angles, the angles are the
    // distinct multiples of 360 / (rings + 1) instead.
    void CheckAddCompAllLevelGamePlayRingPieceData(LevelGameData& levelGameData);
    // Recycles the spinner and forgets it.
    void RecycleAnim();

    // The tips in their order.
    const std::vector<LoadingTipData>& loadingTips() const { return _loadingTips; }
    int downloadImageFailedTimes() const { return _downloadImageFailedTimes; }
    bool imageLoadOver() const { return _imageLoadOver; }
    const StartCheckData& startCheckData() const { return _startCheckData; }

    // The angles of a ring type in degrees (empty for a type outside 0-2).
    static std::vector<int> RingTypeAngles(int ringType);
    // The record's piece map emptied, then a record in the tray under (i, i) for each ring with
    // its start angle drawn without repeat from the type's angles (or from the multiples of
    // 360 / (rings + 1) when the type has too few).
    static void DrawRingStartAngles(LevelGameSaveData& record, int ringType, int rings);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnStartCheck(const StartCheckData& data);
    void OnImageDownloadSuccess(const DownloadTaskData& data);
    void OnImageDownloadFailed(const DownloadTaskData& data);
    void OnTextureLoadSuccess(const EventObject& data);
    void OnUpdateLoadingProgress(const int& progress);
    void OnDownloadImageRecordFailedTime(const EventObject& data);

    void ShowNextTip();
    engine::Routine TipLoop();
    engine::Routine BottomTipLoop();
    void ApplyTheme();
    void StartProgressCreep();
    void TweenProgressTo(float width, float seconds, bool hideAtEnd);
    float ProgressWidth() const;

    void UpdateImage();
    void DestroyTexture();
    void ImageReady();
    void CheckFailedTimes();
    engine::Routine PreEnterGame();
    engine::Routine ReturnHome();
    std::string PicturePath() const;
    std::string PictureLink() const;

    LoadingViews _views;
    StartCheckData _startCheckData;
    bool _started = false;
    std::shared_ptr<const LevelInfoBaseData> _levelInfoBaseData;
    bool _needShowAd = false;
    bool _imageLoadOver = false;
    engine::Ref<engine::Texture2D> _texture2D;
    engine::Ref<engine::RectTransform> _loadingStateAnim;
    ThemeType _themeType = ThemeType::None;
    engine::AssetHandle<engine::Asset> _themeBgHandle;
    engine::AssetHandle<engine::Asset> _themeTopHandle;
    float _progressMinLength = 0;
    float _progressMaxLength = 0;
    int _downloadImageFailedTimes = -1;
    std::array<std::string, 2> _tipArray;
    int _tipIndex = 0;
    float _checkNetLeftTime = -1;
    bool _bottomTipStarted = false;
    bool _returning = false;
    std::vector<LoadingTipData> _loadingTips;
};

// Registers the panel's code-built template "Main/LoadingUIPanel".
void RegisterLoadingUIPanelTemplate(engine::AssetStore& store);

}  // namespace tessavel
