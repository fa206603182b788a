#pragma once
// The stage board: one page of nine level cells per stage of the run, paged sideways, with the
// shown stage's title, progress, award cells and first picture above. It celebrates the level just
// won (polaroid, progress), pays the stage award through the gift-box panel and moves the run on to
// the next stage, or back to the main path when the path has new levels.
//
// The board arrives as prefab JSON in its own bundle (key "Main/CompAllLevelGamePlayUIPanel"): only
// registered components and keyed assets, checked by the store; nothing in it runs as code. The
// record of the stage mode holds every state; the panel only reads and changes it.
//
// The stage award is marked paid and saved the moment the gift box pays it, before its panel
// closes, so a kill in between does not pay it again at the next opening. Main thread only.
#include "gamedata/game/Payment.h"
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIPanel.h"
#include "framework/ui/widgets/Carousels.h"
#include "level/finish/LevelPictureSlot.h"
#include "gamedata/records/ItemUtil.h"
#include "progression/CompBoardCells.h"

namespace tessavel {

// The board's arithmetic, apart from the scene.
namespace compboard {

inline constexpr float kProgressWidth = 502.0f;
inline constexpr int kLevels = 9;

// The page indicator's segment: a 1/stages share of the track, at `pageIndex` (0-based).
struct Segment {
    bool shown = false;
    float width = 0.0f;
    float x = 0.0f;
};
Segment PageIndicator(float trackWidth, int stages, int pageIndex);

// What the award cells show for a stage: its awards, then one event item (12 magic wands while
// the dig event is open and current, else 12 merge boxes while the merge event is), then nothing;
// `spacing` is 75 for two cells, 20 for three, else the row keeps its own (negative).
struct AwardRow {
    std::vector<ItemData> shown;
    float spacing = -1.0f;
};
AwardRow AwardCells(const std::vector<ItemData>& awards, bool digCurrent, bool mergeCurrent, int cells);
// The reward text of the gift box: "id_count" joined by "|", with the event item appended.
std::string AwardText(const std::vector<ItemData>& awards, bool digCurrent, bool mergeCurrent);
// The progress bar's fill width for `complete` of nine levels.
float ProgressWidth(int complete);
std::string ProgressLabel(int complete);
// The count a stage's header shows: the current stage's wins (the level just won counted later by
// the celebration), nine for any earlier stage.
int ShownCompleteCount(int stage, int currStage, int completeCount, int lastCompleteLevelId);

}  // namespace compboard

// Which repeating event is open and current, for the award cells' event item.

class CompAllLevelGamePlayUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "CompAllLevelGamePlayUIPanel";
    static constexpr const char* kIgnoreTouch = "IgnoreTouchPanel";
    static constexpr const char* kGiftBoxPanel = "FlyRewardGiftBoxAndOpen";
    static constexpr const char* kNewContentPanel = "CompAllLevelGamePlayNewContentUIPanel";
    static constexpr const char* kHandGuidePanel = "SingleHandGuideUIPanel";
    static constexpr const char* kAtlas = "SpriteAtlas/CompAllLevelGamePlay";
    static constexpr int kTitleKey = 2000041, kAwardTitleKey = 2000049;
    static constexpr float kCelebrateDelay = 0.5f, kFollowUpDelay = 1.0f, kNextStageDelay = 0.5f;
    static constexpr float kGuideStart = 6.0f, kGuideAfterTouch = 5.0f, kGuideAfterHint = 7.2f,
                           kHintShown = 2.2f;

    // ---- What the prefab sets --------------------------------------------------------------------
    engine::Ref<engine::Button> _closeBtn, _btnLeft, _btnRight;
    engine::Ref<engine::LayoutElement> _topLayoutElement, _bottomLayoutElement;
    engine::Ref<engine::SkeletonGraphic> _topSpineAnim;
    std::string _topSpineKey;
    engine::Ref<engine::RawImage> _firstImage, _bgImage, _FirstFadeImage, _bgForFadeImage;
    engine::Ref<LocalizationText> _stateText, _progressText;
    engine::Ref<engine::HorizontalLayoutGroup> _awardHorizontalLayoutGroup;
    std::array<engine::Ref<CompAwardItem>, 3> _awardItems;
    engine::Ref<engine::RectTransform> _progressRectTransfrom, _sliderBg, _slider, _rewardBoxRoot;
    engine::Ref<ScrollRect_AutoAdsorption_Inertia> _scrollRectAuto;
    engine::Ref<engine::GridLayoutGroup> _scrollGridLayoutGroup;
    engine::Ref<engine::GameObject> _compItem;

    void VisitFields(engine::FieldVisitor& v) override;

    void LoadCompItems(bool init);
    void ScrollRect_Auto_onValueChanged(int index);
    void UpdateStateShow(int stage, bool fadeImage);
    void UpdateSliderPosition(bool withAnim);
    void UpdateProgress(int completeCount, bool withAnim, std::function<void()> callback);
    void UpdateImage();
    void DoFadeAnim();
    void OnTextureLoadSuccess(const EventObject& data);
    void CheckBackToComp();
    void CheckCanGetAward();
    void GetAward(std::function<void()> callback);
    void ShowGetSingleAward(const std::string& award, std::function<void()> callback);
    void ClosePanel();
    // The stage award's mark, applied by the gift box in the payment that pays it: marked paid, the
    // stage record written with the player's.
    static void StageAwardGrant(PaidRecords& paid);

    // Inspection.
    const std::vector<CompItem*>& pages() const { return _compItemList; }
    int pageIndex() const { return _pageIndex; }
    int firstLevelId() const { return _firstLevelId; }
    int fadeLevelId() const { return _fadeLevelId; }
    float guideLeftTime() const { return _guideLeftTime; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t deltaTime) override;

private:
    void NextStage();
    void BackToPath();
    void ShowGuide(int guideStep);
    void IdleHint(float dt);
    void DragShake();
    void ShowIgnoreTouch();
    void RemoveIgnoreTouch();
    float ScreenWidth() const;
    CompItem* LastPage() const { return _compItemList.empty() ? nullptr : _compItemList.back(); }
    void ReleasePicture(LevelPictureSlot& slot, engine::RawImage* a, engine::RawImage* b);

    std::vector<CompItem*> _compItemList;
    engine::Ref<engine::GameObject> _boxOpenSkeleton;
    LevelPictureSlot _texture2D, _texture2DFade;
    int _firstLevelId = 0, _fadeLevelId = 0, _pageIndex = -1;
    float lastHorizontalPos = 0.0f;
    bool isDragging = false;
    int dragState = 0;
    float _guideLeftTime = kGuideStart;
    bool _started = false;
};

void RegisterCompAllLevelGamePlayUIPanel();

}  // namespace tessavel
