#pragma once
// "ContinueUIPanel": the screen after a won list level. The win opens it by name and fires
// "ContinueLevelInfo" (the level) then "ContinueCostTime" (seconds played); the panel sets itself up
// off-screen, then over the finished picture plays its entrance (background, time and date, the
// title flying in letter by letter, the light and the confetti), opens "FinishGetAwardUIPanel" with
// "FinishLevelInfo", and when that panel sends "ContinueGoonNextStep" shows the combo result with
// the stamp, and raises the continue button, which leaves for home through LevelSession::ExitGame.
// Busy (the back key does nothing) from the time event until the button has risen.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Template.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShineSweep.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIPanel.h"
#include "framework/widgets/GameToolsUi.h"
#include "level/finish/FinishEvents.h"
#include "gamedata/records/LevelRecords.h"

namespace tessavel {

class CoinBar;

// The scene the panel's template hands it.
struct ContinueViews {
    template <class T>
    using R = engine::Ref<T>;
    R<CoinBar> coinBar;
    R<engine::CanvasGroup> coinBarCanvasGroup;
    R<engine::RectTransform> animBgTop;
    R<engine::RawImage> bgRawImage;
    R<engine::CanvasGroup> bgRawImageGroup;
    R<engine::CanvasGroup> bgMask;
    R<engine::RawImage> bgMaskImage;
    R<engine::RectTransform> titleRoot;
    R<engine::RectTransform> fitTitle;
    R<engine::HorizontalLayoutGroup> fitTitleLayout;
    R<engine::CanvasGroup> fitTitleGroup;
    R<LocalizationText> subTitleText;
    R<engine::CanvasGroup> subTitleCanvasGroup;
    R<engine::RectTransform> subTitleParticle;
    R<LocalizationText> tipText;
    R<engine::CanvasGroup> tipCanvasGroup;
    R<engine::LayoutElement> tipLayoutElement;
    R<engine::RectTransform> kingLightTransform;
    R<engine::RectTransform> iconRootParent;
    R<engine::RawImage> icon;
    R<engine::UIParticleSystem> lightParticles;
    R<engine::RectTransform> rotateLight;
    R<engine::CanvasGroup> bgDarkCanvasGroup;
    R<engine::RectTransform> finishBg;
    R<engine::RectTransform> finishNormalBg;
    R<LocalizationText> finishNormalTotalCount;
    R<engine::RectTransform> finishComboBg;
    R<LocalizationText> finishComboTotalCount;
    R<engine::RectTransform> finishComboCount;
    R<engine::ShineSweep> kingComboShinyEffect;
    R<LocalizationText> dateTime;
    R<engine::RectTransform> timeRoot;
    R<LocalizationText> time;
    R<engine::Button> downloadBtn;
    R<engine::CanvasGroup> downloadCanvasGroup;
    R<engine::UIParticleSystem> particlesRoot;
    R<engine::RectTransform> particlesLeft;
    R<engine::RectTransform> particlesRight;
    R<engine::CanvasGroup> adBar;
    R<engine::Button> checkGuideBtn;
    R<engine::RectTransform> likeBigParticleTransform;
    R<engine::Button> continueBtn;
    R<engine::CanvasGroup> continueCanvasGroup;
    R<engine::VerticalLayoutGroup> bgLayoutGroup;
    R<engine::VerticalLayoutGroup> keepBgLayoutGroup;
    R<engine::VerticalLayoutGroup> bottomBgLayoutGroup;
};

class ContinueUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "ContinueUIPanel";
    static constexpr const char* kAwardPanel = "FinishGetAwardUIPanel";
    static constexpr const char* kSaveImagePanel = "SaveImageUIPanel";
    static constexpr const char* kBlurBgKey = "Widgets/ContinueBlurBg";
    static constexpr const char* kTextAnimKey = "Widgets/TextAnimi";
    static constexpr const char* kStampKey = "Spines/LevelIconCompleteBg";
    static constexpr const char* kStampTextPath = "Frame_Stamp/FinishBg/Root/GameObject/TotalCount";
    static constexpr const char* kSoundSuccess = "SoundGame/FinishSuccess";
    static constexpr const char* kSoundStamp = "SoundGame/CheckComplete";
    static constexpr const char* kSoundAllCombos = "SoundGame/SFX_shopBuySuccess";
    static constexpr int kComboTitleKey = 4010024;
    static constexpr int kAllCombosTitleKey = 4010028;
    static constexpr float kShowAnimDelay = 0.1f;
    static constexpr float kKingShineRepeat = 5.0f;
    static constexpr float kStampSoundDelay = 0.19f;
    static constexpr float kStampSeconds = 0.383f;

    void Assign(const ContinueViews& views) { _views = views; }
    const ContinueViews& views() const { return _views; }

    void OnContinueLevelInfo(const EventObject& data);
    void OnContinueCostTime(const std::int64_t& seconds);
    void OnContinueGoonNextStep(const EventObject& data);
    void OnTryStopRenderParticles(const bool& render);
    void OnContinueShowAll(const EventObject& data);
    void OnAdventureRemoveContinuePanel(const EventObject& data);
    void ShowAnim();
    void ShowCompleteAnim(bool comboKing, std::function<void()> callback);
    // The way on: raises the continue button. Panels built on this one show their own buttons.
    virtual void DoNext();
    void PlayKingComboSaoGuang();
    void ClosePanel();

    // What the panel has done, for tests and the demo.
    const LevelInfoBaseData* levelInfo() const { return _levelInfoBaseData.get(); }
    bool busy() const;
    bool comboPartOn() const { return _comboPartOn; }
    const std::string& title() const { return _title; }
    int titleUnits() const { return _titleUnits; }
    // Seconds after the start of ShowAnim at which the title lands (I), and the award panel opens.
    float titleLandTime() const { return _titleLand; }
    bool showAnimStarted() const { return _showAnimStarted; }
    bool awardRequested() const { return _awardRequested; }
    bool nextStepOver() const { return _donextStepOver; }
    bool continueRisen() const { return _continueRisen; }
    bool stampShown() const { return _stampShown; }
    int tipSlot() const { return _tipSlot; }
    int award() const { return _award; }
    int kingShines() const { return _kingShines; }
    std::vector<engine::RectTransform*> titleLetters() const;

protected:
    // The steps a level-complete panel built on this one changes.
    // The name its analytics events start with.
    virtual const char* PanelName() const { return kPanelName; }
    // The coins the won level paid (the bar starts that much lower).
    virtual int LevelCoinAward() const;
    // The start step's layout work beside the click handlers and lights.
    virtual void StartLayout();
    // The level-end checks of the start step.
    virtual void StartChecks();
    // The buttons' places and alphas when the entrance starts.
    virtual void PrepareButtons();
    // The last of the preparation, after the entrance has been scheduled.
    virtual void AfterPrepare() {}
    // Seconds from the title's landing to the award panel.
    virtual float AwardAfterTitle() const;
    // Whether the all-combos frame shows its crown.
    virtual bool AllCombosCrown() const { return true; }
    // Whether the coin bar fades in with the icon.
    virtual bool ShowsCoinBar() const { return true; }
    // The step after the title has landed: opens the award panel.
    virtual void ShowGetAward();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override;

    LevelGameSaveData* SaveData() const;
    void ChooseTip();
    void BuildTitleLetters();
    void FlyLettersIn();
    void ComboEmphasis();
    void ComboClosing();
    void SetCounter(int shown);
    void ReleaseBoard();
    void ScheduleKingShine();
    void OnSaveImageClick();
    engine::GameObject* MakeTextWidget(engine::Transform* parent);
    void Track(engine::Sequence s) { _totalSequenceList.push_back(std::move(s)); }
    bool High() const;
    void Analytics(const std::string& suffix) const;

    ContinueViews _views;
    std::shared_ptr<const LevelInfoBaseData> _levelInfoBaseData;
    std::vector<engine::Sequence> _totalSequenceList;
    std::shared_ptr<engine::Template> _blurTemplate, _textAnimTemplate, _stampTemplate;
    engine::Ref<engine::CanvasGroup> _blurBgGroup;
    engine::Ref<engine::RectTransform> _comboTitle;
    std::vector<engine::Ref<engine::RectTransform>> _letters;
    BubbleAnimData _bubbleAnimData;
    std::string _title;
    int _titleUnits = 0;
    float _titleLand = 0.0f;
    int _award = 0;
    int _tipSlot = -1;
    int _kingShines = 0;
    bool _comboPartOn = false;
    bool _costTimeSet = false;
    bool _showAnimStarted = false;
    bool _awardRequested = false;
    bool _donextStepOver = false;
    bool _continueRisen = false;
    bool _stampShown = false;
    bool _closing = false;
};

// Registers "Main/ContinueUIPanel", "Widgets/ContinueBlurBg", "Widgets/TextAnimi" and
// "Spines/LevelIconCompleteBg".
void RegisterContinueTemplates();

// The level-complete scene named `name` under `parent`, without its panel component, its views in
// `views`: what the panels built on ContinueUIPanel start their own templates from.
engine::RectTransform* BuildContinueScene(engine::Transform* parent, const char* name, ContinueViews& views);

}  // namespace tessavel
