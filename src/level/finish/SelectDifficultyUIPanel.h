#pragma once
// "SelectDifficultyUIPanel": the level's picture in a frame over the strip of difficulty cards, what
// a win pays at the chosen difficulty (coins and the running events' items), start and close. The
// opener fires "SelectLevelId" with the level once the panel exists (before its first frame is
// fine); start records where the picture was shown and enters the level through
// LevelSession::WaitEnterGame, or shows the network tip offline without the full picture.
#include <memory>
#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "framework/EventManager.h"
#include "framework/ui/UIPanel.h"
#include "framework/widgets/GameToolsUi.h"
#include "level/finish/LevelPictureSlot.h"
#include "level/finish/SelectDifficulty.h"

namespace tessavel {

// What the panel's template hands the panel.
struct SelectDifficultyViews {
    engine::Image* bgImage = nullptr;
    engine::Image* halloweenTopImage = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::RawImage* picture = nullptr;
    engine::LayoutElement* centerRoot = nullptr;
    engine::CanvasGroup* bgDarkCanvasGroup = nullptr;
    engine::Image* border = nullptr;
    engine::Image* leftDifficultyBorderImage = nullptr;
    engine::Image* rightDifficultyBorderImage = nullptr;
    engine::Image* difficultySelectBgImage = nullptr;
    engine::RectTransform* loadingState = nullptr;
    engine::GameObject* haveCompleteState = nullptr;
    engine::RectTransform* imageRoot = nullptr;
    engine::GameObject* awardRoot = nullptr;
    engine::Text* awardCountText = nullptr;
    engine::GameObject* awardMergeBoxRoot = nullptr;
    engine::Text* awardMergeBoxCountText = nullptr;
    engine::GameObject* awardWaBaoRoot = nullptr;
    engine::Image* awardWaBaoImage = nullptr;
    engine::Text* awardWaBaoMagicWandCountText = nullptr;
    engine::GameObject* awardNewMergeRoot = nullptr;
    engine::Image* awardNewMergeImage = nullptr;
    engine::Text* awardNewMergeBoxCountText = nullptr;
    engine::GameObject* awardChristmasRoot = nullptr;
    engine::Text* awardChristmasDiceCountText = nullptr;
    SelectDifficulty* selectDifficulty = nullptr;
    engine::Button* startBtn = nullptr;
    engine::CanvasGroup* startGuideSpine = nullptr;
    engine::SkeletonGraphic* startGuideSpineAnim = nullptr;
};

class SelectDifficultyUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "SelectDifficultyUIPanel";
    static constexpr const char* kGuideAnimation = "03";
    static constexpr float kGuideFirstDelay = 0.7f;
    static constexpr float kGuideRepeat = 2.05f;
    static constexpr float kLongScreenCenterHeight = 1035.0f;

    void Assign(const SelectDifficultyViews& views);
    // Rotation for the level; only the template may turn it on.
    void SetRotateState(bool rotate) { _rotateState = rotate; }

    void UpdateImage(bool withFade);
    void UpdateGetCoins(bool withAnim);
    void UpdateBorderImage();
    void ClosePanel();
    void OnStartClick();

    const LevelInfoBaseData* levelInfo() const { return _levelInfoBaseData.get(); }
    LevelDifficultyType levelDifficultyType() const { return _levelDifficultyType; }
    const SelectDifficultyViews& views() const { return _views; }
    const std::string& borderKey() const { return _borderKey; }
    bool pictureShown() const { return _picture.shown(); }
    bool startBubbleAnim() const { return _startBubbleAnim; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { ClosePanel(); }

private:
    void OnSelectLevelId(const EventObject& data);
    void OnSelectDifficultyType(const LevelDifficultyType& type);
    void OnTextureLoadSuccess(const EventObject& data);
    void ApplySkin();
    void ApplyEventRows();
    void StartAnim();
    void PlayStartAnim();
    void StopBubbleAnim();
    LevelPictureSlot::Views PictureViews() const {
        return {_views.picture, _views.bgDarkCanvasGroup, _views.loadingState};
    }

    SelectDifficultyViews _views;
    std::shared_ptr<const LevelInfoBaseData> _levelInfoBaseData;
    LevelPictureSlot _picture;
    bool _rotateState = false;
    LevelDifficultyType _levelDifficultyType = LevelDifficultyType::Six;
    BubbleAnimData _bubbleAnimData;
    engine::AssetHandle<engine::Asset> _loadBorderHandle;
    std::string _borderKey;
    engine::AssetHandle<engine::Asset> _themeBgHandle, _themeTopHandle, _borderHandle;
    bool _canShowStartGuide = true;
    bool _needShowAd = true;
    bool _startBubbleAnim = false;
    GameMode _gameMode = GameMode::Normal;
    ThemeType _themeType = ThemeType::None;
};

// Registers "Main/SelectDifficultyUIPanel" and "Widgets/DifficultyItem".
void RegisterSelectDifficultyTemplates();

}  // namespace tessavel
