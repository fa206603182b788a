#pragma once
// What every loading screen between a tap and a board shares: the code-built views (background,
// the theme's top decoration, the level's picture frame, the rotating tip, the progress bar and
// the bottom "loading" line), the tip loop that continues KeepGameData.LoadingTipIndex across
// screens, the bar that creeps while waiting and only grows on "UpdateLoadingProgress", the bottom
// line that starts once loading has taken 5 s, the failed picture downloads counted for
// "loading_failed", the memory freed before a level model is built, and the destruction that lets
// the game manager hear the next "WaitEnterGame". The picture levels' screen and the main path's
// screen derive from it. Main thread only.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/routine/Routine.h"
#include "framework/EventManager.h"
#include "framework/ui/UIPanel.h"
#include "framework/widgets/GameToolsUi.h"

namespace engine {
class CanvasGroup;
class ContentSizeFitter;
class Image;
class RawImage;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace tessavel {

class LevelGameData;
struct LevelSetup;

// One rotating tip: an icon of "SpriteAtlas/Common" and its text.
struct LoadingTipData {
    std::string ImageName;
    int LocalizationKey = 0;
};

// What the screen's template hands the screen.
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

class LoadingScreen : public UIPanel {
public:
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

    // The tips in their order.
    const std::vector<LoadingTipData>& loadingTips() const { return _loadingTips; }
    int downloadImageFailedTimes() const { return _downloadImageFailedTimes; }
    bool imageLoadOver() const { return _imageLoadOver; }
    // The bottom line has started.
    bool bottomTipStarted() const { return _bottomTipStarted; }

protected:
    // The tips this screen rotates, in order.
    explicit LoadingScreen(std::vector<LoadingTipData> tips) : _tips(std::move(tips)) {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // A level is being prepared (download events and counts are about it only then).
    virtual bool HasLevel() const = 0;
    // The download address of the level's picture.
    virtual std::string PictureLink() const = 0;
    // Whether the tip loop runs on this screen.
    virtual bool ShowsTips() const { return true; }
    // After the picture frame was put where the difficulty chooser showed the picture.
    virtual void OnImageRootPlaced() {}

    // The bottom line starts `seconds` from now (0: never).
    void SetCheckNetLeftTime(float seconds) { _checkNetLeftTime = seconds; }
    // "loading_failed" with the count, when at least one picture download failed.
    void CheckFailedTimes();
    // Frees memory before the model is built: the home atlas, the sounds, the unused assets, then
    // a frame and a second.
    engine::Routine FreeMemoryBeforeBuild();
    // The model of `setup`, or null with the entry ended through the game manager's way home.
    static std::unique_ptr<LevelGameData> CreateModel(LevelSetup setup);
    // Makes `model` the level in play (a level still open goes first) with its areas, and fires
    // "WaitEnterGame" with `needShowAd` on the next frame for the builders.
    static void HandOver(std::unique_ptr<LevelGameData> model, bool needShowAd);

    bool _imageLoadOver = false;
    std::vector<LoadingTipData> _loadingTips;

private:
    void OnUpdateLoadingProgress(const int& progress);
    void OnDownloadImageRecordFailedTime(const EventObject& data);

    void ShowNextTip();
    engine::Routine TipLoop();
    engine::Routine BottomTipLoop();
    void ApplyTheme();
    void TweenProgressTo(float width, float seconds, bool hideAtEnd);
    float ProgressWidth() const;

    std::vector<LoadingTipData> _tips;
    LoadingViews _views;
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
};

// Builds a loading screen's views on the 1080 x 1920 canvas under `parent` as the object `name`;
// the caller adds its screen component to the returned root and assigns `views` to it.
engine::RectTransform* BuildLoadingScreenViews(engine::Transform* parent, const char* name, LoadingViews& views);

}  // namespace tessavel
