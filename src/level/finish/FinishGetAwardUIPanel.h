#pragma once
// "FinishGetAwardUIPanel": pays the coins of a finished level and of coin purchases. Fed by
// "FinishLevelInfo" (object: the level's descriptor) from the level-complete panels, it shows the
// level's award with a take button and a double button (a rewarded video, free on one main-path
// level); by "GetAward" (value GetCoinRewardData) from the shop's grants, it credits the coins at
// once and counts them up without buttons. Either way the coins fly to the coin bar, the extra half
// of a doubled award and the daily coin task's count land with the first coin, and the panel closes
// with "ContinueGoonNextStep". The win sequence has credited the base award already and kept the
// gold before it in UserData.PreRecordGoldCount, which this panel clears. The back key does
// nothing here. Main thread only.
#include <memory>
#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIPanel.h"
#include "framework/widgets/CircleOutline.h"
#include "framework/widgets/GameToolsUi.h"
#include "gameui/rewards/CoinEffect.h"
#include "gameui/rewards/CurrencyBars.h"
#include "level/finish/FinishAwardRules.h"
#include "level/finish/FinishEvents.h"
#include "gamedata/records/LevelRecords.h"

namespace tessavel {

class FinishGetAwardUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "FinishGetAwardUIPanel";
    static constexpr const char* kSound = "SoundCommon/FinishGetCoin";
    static constexpr const char* kRvTag = "FinishGetCoin";
    static constexpr const char* kRvPointEvent = "get_doublecoins";
    static constexpr const char* kIntAdPointEvent = "puzzle_pass";
    static constexpr const char* kIconAtlas = "SpriteAtlas/Common";
    static constexpr const char* kPieceActive = "active";
    static constexpr const char* kPieceIdle = "idle";
    static constexpr int kNewPlayerTitleKey = 153;
    static constexpr float kLongScreenScale = 1.3f, kScreenScale = 1.2f;
    static constexpr float kGrowSeconds = 0.2f;
    static constexpr float kSingleDelay = 1.0f;
    static constexpr float kPulseWait = 1.0f;
    static constexpr float kSlideSeconds = 0.5f, kCountSeconds = 0.5f;
    static constexpr float kFlashScale = 2.0f, kFlashSeconds = 0.3f, kFlashHold = 0.2f;
    static constexpr float kDropDelay = 0.1f;
    static constexpr float kIntAdDelay = 0.1f;
    static constexpr float kCoinStartScale = 1.5f, kCoinDistanceScale = 2.0f;
    static constexpr engine::Color kLockedShadow{0x18 / 255.0f, 0x79 / 255.0f, 0x1C / 255.0f, 1};
    static constexpr engine::Vector3 kDoubleSlideTo{0, -154, 0};

    engine::Ref<engine::RectTransform> _tittleRoot;
    engine::Ref<engine::CanvasGroup> _titleCanvasGroup;
    engine::Ref<CircleOutline> _titleCircleOutline;
    engine::Ref<engine::CanvasGroup> _bgCanvasGroup;
    engine::Ref<engine::RectTransform> _coinRoot;
    engine::Ref<engine::RectTransform> _pieceRoot;
    engine::Ref<engine::SkeletonGraphic> _pieceSkeletonGraphic;
    engine::Ref<engine::RectTransform> _compRoot;
    engine::Ref<engine::Image> _compImage;
    engine::Ref<engine::GameObject> _coinIcon;
    engine::Ref<engine::Image> _coinIconImage;
    engine::Ref<LocalizationText> _getCoins;
    engine::Ref<engine::RectTransform> _tipRoot;
    engine::Ref<engine::CanvasGroup> _tipCanvasGroup;
    engine::Ref<engine::Button> _doubleBtn;
    engine::Ref<engine::CanvasGroup> _doubleBtnCanvasGroup;
    engine::Ref<engine::GameObject> _doubleBtnAd;
    engine::Ref<LocalizationText> _doubleCount;
    engine::Ref<LocalizationText> _discount;
    engine::Ref<engine::Button> _singleBtn;
    engine::Ref<LocalizationText> _singleCount;
    engine::Ref<engine::RectTransform> _centerTransform;
    engine::Ref<CoinBar> _coinBarScript;
    engine::Ref<CoinEffect> _coinEffect;
    engine::Ref<engine::GameObject> _CoinParticles;
    engine::Ref<engine::GameObject> _pieceParticles;
    engine::Ref<engine::RectTransform> _CoinRotateLight;
    engine::Ref<engine::RectTransform> _pieceRotateLight;
    engine::Ref<engine::GameObject> _newPlayerTip1;

    void OnSingleClick();
    void OnDoubleClick();
    void PlayTitleFadeOutAnim();
    void StopBubbleAnim();
    void ClearRecordGoldCont();
    void GotoNextPanel();

    int willGetAward() const { return _willGetAward; }
    bool inAnim() const { return _inAnim; }
    bool needPlayIntAd() const { return _needPlayIntAd; }
    bool canPlayInTAd() const { return _canPlayInTAd; }
    bool freeWatchRvAd() const { return _freeWatchRvAd; }
    bool paid() const { return _paid; }
    bool closed() const { return _closed; }
    finishaward::AwardRoot shownRoot() const { return _shownRoot; }
    const LevelInfoBaseData* currentLevelInfo() const { return _currentLevelInfo.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override {}

private:
    void OnFinishLevelInfo(const EventObject& data);
    void OnGetAward(const GetCoinRewardData& reward);
    void OnFinishGetCoinRVLoadSuccess(const EventObject& data);
    void ShowRoot(finishaward::AwardRoot root);
    void LockDoubleCoin();
    void PlayEntrance(bool doubleShown);
    void PlayGetCoinAnim(float waitTime, bool doubleCount, bool center);
    void StartCoinFlight(bool doubleCount, bool center);
    void PayAtLanding(bool doubleCount);
    void OnFlightEnd();
    void SendAwardReport(bool doubleCount);
    void StartDoubleCount();
    void DropDoubleAndFly();
    void SetLabel(int value);
    void ShowShine(bool coin, bool piece);

    int _willGetAward = 0;
    bool _inAnim = false;
    std::shared_ptr<const LevelInfoBaseData> _currentLevelInfo;
    // The main path's descriptor of the level in play, for its piece award.
    const LevelInfoActivityData* _pathLevel = nullptr;
    ActivityLevelType _type = ActivityLevelType::Normal;
    int _activityLevelIndex = 0;
    bool _needPlayIntAd = true;
    bool _canPlayInTAd = false;
    bool _freeWatchRvAd = false;
    bool _paid = false;
    bool _flightDoubled = false;
    bool _closed = false;
    finishaward::AwardRoot _shownRoot = finishaward::AwardRoot::Coin;
    BubbleAnimData _bubbleAnimData;
    engine::Ref<engine::Transform> _pulsed;
    engine::Sequence _firstSequence, _secondSequence;
    engine::Tween _countTween;
    int _countValue = 0;
};

// Registers the code-built template "Main/FinishGetAwardUIPanel".
void RegisterFinishGetAwardTemplate(engine::AssetStore& store);

}  // namespace tessavel
