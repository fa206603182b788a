#pragma once
// The dice board "MonoPolyMainWnd": the ring of 24 slot views laid out as a diamond, the token,
// the dice button (a tap throws; held 1 s it throws by itself, the game at 1.5 times speed, until
// the dice are gone or the player stops it), the die shown for each throw (split in two by a
// double card), the walk slot by slot with each slot's payout, the pass bar that catches up with
// the points, pays each completed level and decorates the tree, the opening guide and the
// countdown to the event's end.
//
// What a throw pays is written with the throw: the token's place, the die spent, and the coins,
// dice and double card of its stops in one payment (the coins into the player's record, the rest
// into the event's), so a kill at any moment leaves them paid once; the flights only show them.
// A pass level's rewards are paid with the count of paid levels in the event's record; a level
// completed and unpaid (a kill during the bar's catch-up) is paid when the board next opens.
// Main thread only.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "events/board_game/MonopolySlotData.h"
#include "events/board_game/MonopolySlotView.h"
#include "framework/EventManager.h"
#include "framework/ui/UIPanel.h"

namespace tessavel {

class CoinBar;
class CoinEffect;

namespace boardscreen {

// The layout codes of the ring, one per index: 0 the start's place, 1 up-left, 2 up-right,
// 3 down-right, 4 down-left of the slot before.
inline constexpr std::array<int, 24> kMapConfig = {0, 1, 1, 1, 1, 2, 1, 2, 1, 2, 2, 2,
                                                   2, 3, 3, 3, 3, 4, 3, 4, 3, 4, 4, 4};
struct SlotPlace {
    engine::Vector2 pos;
    int sibling = 0;
    bool placed = false;
};
// Where each index's view goes for slots of `size` starting at `start`, and its draw order among
// the views placed before it (slots further down draw in front).
std::vector<SlotPlace> LayoutRing(const std::vector<int>& codes, engine::Vector2 size, engine::Vector2 start);
// On long screens the token stands 20 units right of its slot's token point at slots 4, 6 and 8
// and 20 left at 16, 18 and 20.
float TokenShift(int index, bool longScreen);

// The double card's split puts the two dice 1.36 world units either side; the canvas's world unit
// is the die's width (100 canvas units), so they land 136 units either side.
inline constexpr float kCanvasUnitsPerWorldUnit = 100.0f;
inline constexpr float kSplitOffset = 1.36f * kCanvasUnitsPerWorldUnit;

// What the dice button does with a press, for the state it is pressed in.
enum class DiceAction { None, Tap, StartAuto, StopAuto, ClearLock };

}  // namespace boardscreen

// The dice button's press, release and 1 s hold, handed to the board.
class DiceButtonInput final : public engine::Behaviour,
                              public engine::IPointerDownHandler,
                              public engine::IPointerUpHandler {
public:
    static constexpr float kLongPressTime = 1.0f;
    engine::Ref<MonopolyMainUI> board;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

protected:
    void Update() override;

private:
    bool down_ = false;
    bool fired_ = false;
    float held_ = 0;
};

class MonopolyMainUI final : public UIPanel {
public:
    static constexpr const char* kPanelName = "MonoPolyMainWnd";
    static constexpr const char* kIgnoreTouchPanel = "IgnoreTouchPanel";
    static constexpr const char* kBuyDicePanel = "ChristmasBuyDiceUIPanel";
    static constexpr const char* kGiftPanel = "ChristmasGiftUIPanel";
    static constexpr const char* kDecorationPanel = "MonopolyDecorationUIPanel";
    static constexpr const char* kTipView = "ChristmasTipView";
    static constexpr const char* kForceGuide = "ChristmasForceGuideUIPanel";
    static constexpr const char* kEndPanel = "ChristmasEndUIPanel";
    static constexpr const char* kCardPanel = "MonopolyCardUIPanel";
    static constexpr const char* kSingleAward = "ChristmasSingleAwardUIPanel";
    static constexpr const char* kFlyRewardBox = "FlyRewardGiftBoxAndOpen";
    static constexpr const char* kFinishDicePanel = "FinishGetChristmasDiceUIPanel";
    static constexpr const char* kBoxAnimKey = "Assets/MergeResources/Prefabs/Animations/MergeBox4";
    static constexpr const char* kStepSound = "Assets/Monopoly/AddressableAsset/Audio/InMerge/collectionNum";
    static constexpr const char* kDiceSound = "Assets/Monopoly/AddressableAsset/AudioCDN/Dice_Roll";
    static constexpr const char* kOpenSound = "SoundGame/FinishSuccess";
    static constexpr const char* kChestSound = "Assets/Monopoly/AddressableAsset/Audio/InMerge/Task_AllRewardOpen";
    static constexpr const char* kFinishSound = "SoundGame/GameFinish";
    static constexpr float kAutoTimeScale = 1.5f;

    // ---- Tunables (the template may override them) ---------------------------------------------
    float slotDownAndUpTime = 0.25f;
    float playerJumpTime = 0.4f;
    float playerPreJumpTime = 0.2f;
    float playerJumpScale = 0.5f;
    // The token sinks with its slot by the slot's own dip (the world unit of the token's layer).
    float playerJumpDownDis = 10.0f;
    float diceShowTime = 1.5f;
    float diceHideTime = 0.2f;
    float backDownTime = 0.2f;
    float backShowTime = 0.15f;
    float flashTime = 0.05f;
    float mPlayerJumpPower = 60.0f;
    float mSliderLength = 600.0f;
    std::vector<int> mMapConfig1{boardscreen::kMapConfig.begin(), boardscreen::kMapConfig.end()};
    engine::Vector2 mStartPos{0, 0};

    // ---- Template parts ------------------------------------------------------------------------
    std::shared_ptr<engine::Template> mNormalSlotPrefab, mStartSlotPrefab, mGameSlotPrefab, mEventSlotPrefab;
    engine::Vector2 mSlotSize{200, 116};
    engine::Ref<engine::RectTransform> mMapContent, mPlayerContent, mRewardContent, mTreeContent;
    engine::Ref<engine::RectTransform> mPlayer;
    engine::Ref<engine::RectTransform> _boxNormalBtn, _diceBtnRoot, _diceBtnRootParent;
    std::vector<engine::Ref<engine::RectTransform>> mDices;
    engine::Ref<engine::Image> mDiceMask;
    engine::Ref<engine::RectTransform> _cameraTargetImage;
    engine::Ref<engine::Button> _closeBtn, _helpBtn, _passWndBtn, mGiftBoxBtn, _giftBtn, _buyDiceBtn, _doubleCardBtn,
        _treeBtn;
    engine::Ref<engine::SkeletonGraphic> _autoSkeletonGraphic, _autoLightSkeletonGraphic;
    engine::Ref<engine::RectTransform> _autoChangeTransform;
    engine::Ref<engine::CanvasGroup> _autoCanvasGroup;
    engine::Ref<engine::RectTransform> _titleBgTransform, _bottomTreeRoot;
    engine::Ref<engine::SkeletonGraphic> _boxGuideSpine;
    // The pass bar, its box and the tree.
    engine::Ref<engine::RectTransform> mSlider;
    engine::Ref<engine::Text> mPassExp;
    engine::Ref<engine::RectTransform> mSliderMoney;
    engine::Ref<engine::GameObject> mGiftPassIcon, mGiftPassGold;
    engine::Ref<engine::SkeletonGraphic> mBoxOpenSpine, _treeAnim, _awardBoxAnim;
    engine::Ref<engine::GameObject> _treeParticle;
    engine::Ref<engine::RectTransform> _rewardBoxRoot;
    engine::Ref<engine::RectTransform> _rewardTip;
    engine::Ref<engine::Text> _rewardTipText;
    // Countdown, head.
    engine::Ref<engine::Text> _cutdownText;
    engine::Ref<engine::Transform> _timePointer;
    // Flights and counters.
    engine::Ref<engine::RectTransform> mMonopolyMoneyFlyContent;
    std::shared_ptr<engine::Template> mFlyMoneyPrefab, mFlyDicePrefab;
    engine::Ref<engine::RectTransform> coinBarRoot;
    engine::Ref<CoinBar> _coinBar;
    engine::Ref<CoinEffect> coinEffect;
    engine::Ref<engine::RectTransform> _doubleCardTrans;
    engine::Ref<engine::SkeletonGraphic> _doubleCardSkeletonGraphic;
    engine::Ref<engine::GameObject> _doubleCardTuowei;
    engine::Ref<engine::RectTransform> _doubleCardDiceLight1, _doubleCardDiceLight2;
    engine::Ref<engine::GameObject> boxCountAnim;
    engine::Ref<engine::Text> _diceCountText;
    engine::Ref<engine::GameObject> txtInfo1;
    engine::Ref<engine::GameObject> _diceTextChangeLight;
    engine::Ref<engine::SkeletonGraphic> _buyDiceChangeSkeletonGraphic;
    engine::Ref<engine::GameObject> _buyDiceBg;

    // ---- Operations used by the slot views and the routines --------------------------------------
    void OnExcuteSuccess(const std::optional<MonopolyExcuteReward>& reward);
    void OnExcuteSuccess(const std::optional<MonopolyExcuteReward>& reward, MonopolySlot* slot, bool isLast);
    void ShowEventCard(MonoPolyEventType type, int num, std::function<void()> callback);
    void BackSlot(int index);
    void CancelAutoUseDice();
    void CheckAutoUseDice();
    void CheckDoubleCard();
    void CheckShowBuyDice();
    void UnLock();
    void HideDoubleDice();
    void UpdateSlotData();
    void InitMap(std::function<void()> callback, bool initPos);
    void ExcuteSlot();
    void ShowSliderAni();
    void FlyMoney(engine::Transform* startTf, std::function<void()> callback);
    void FlyDice(engine::Transform* startTf, int count, std::function<void()> callback);
    void FlyCoin(engine::Transform* startTf, int addCount, std::function<void()> callback);
    void FlyDoubleCard(engine::Transform* startTf, std::function<void()> callback);
    void UseDoubleCard(engine::Vector3 position, std::function<void()> callback);
    void SetLockGuideTime(bool value);
    // The dice of a stop have landed on the dice button: the counter catches up with them.
    void DiceLanded(int count);
    // The double card has landed on its button.
    void DoubleCardLanded();
    // The coins of a stop land: the coin bar hears of them (they were paid with the throw).
    void CoinsLanded(int count);

    // ---- The dice button -----------------------------------------------------------------------
    void OnDiceDown();
    void OnDiceUp(bool inside);
    void OnDiceLongPress();
    void OnClickDice();

    // ---- Displays (the bar, the box, the dice, the card) -----------------------------------------
    void RefreshMoney();
    void RefreshBox(int level);
    void UpdateDiceShow(bool withAnim);
    void UpdateDoubleCardShow();
    void SetAutoTextVisible(bool visible);
    void ShowGetDiceAnim();
    void UpdateTime();
    void ShowBoxGiftContent();
    void HideTip();
    void CheckNextGuide();
    void ShowGuide(int guideStep);
    // Pays pass level `levelIndex` (with the count of paid levels) and shows its reward panel;
    // `done` when the panel has closed.
    void GetReward(int levelIndex, std::function<void()> done);
    void OnCloseWnd();
    // The board after a level-up: the views go, the slots read the new level's amounts and the ring
    // is made again on the next frame; `then` once it has been revealed.
    void RebuildBoard(std::function<void()> then);

    // ---- State, for the tests and the developer hooks ----------------------------------------------
    int inMove() const { return inMove_; }
    bool opening() const { return mInShowOpenAni; }
    bool frozen() const { return freezeforSliderAni; }
    bool autoMode() const { return _longPress; }
    bool lockLongPress() const { return _lockLongPress; }
    int shownMoney() const { return mShowMoney; }
    int shownLevel() const { return mShowLevel; }
    int shownTarget() const { return mShowTargetMoney; }
    int shownDice() const;
    int rebuilds() const { return rebuilds_; }
    const std::vector<engine::Ref<MonopolySlot>>& slots() const { return mSlots; }
    MonopolySlot* curStandSlot() const { return curStandSlot_.get(); }
    bool walking() const { return mMoveCoroutine.IsRunning(); }
    // Dice paid with a throw still in the air.
    int diceInFlight() const { return pendingDice_; }
    // The tree's picture: the animation it plays now.
    std::string treeAnimation() const;
    // A deterministic hook for tests: a guide or a dice hint happened.
    int guideShows() const { return guideShows_; }

    // Pure rule of the dice button: what a press does in the state given.
    static boardscreen::DiceAction DiceUpAction(bool autoMode, bool lockLongPress);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { OnCloseWnd(); }

private:
    void OnDiceCountEvent(const EventObject&);
    void OnCloseEvent(const EventObject&);
    void OnSmallBigEvent(const EventObject&);
    void OnReceiveDice(const int& count);
    void OnForceClickDice(const EventObject&);
    void OnForceRefreshProgress(const EventObject&);
    void OnDebugEvent(const MonoPolyEventType& type);
    void OnDebugGame(const MonoPolyGameType& type);
    void PlaySmallBigAnim();

    // Routines.
    engine::Routine StartShowMap(MonopolySlot* playerSlot, std::function<void()> callback);
    engine::Routine PlayDice(int num);
    engine::Routine PlayerMove(std::vector<MonopolySlotReward> rewards, bool showDiceAnim);
    engine::Routine ShowSliderAniCoroutine();
    engine::Routine CountDown();

    // Throws, writes the throw with what its stops pay and walks; false when no die was thrown.
    bool Throw();
    void StartMove(std::vector<MonopolySlotReward> results, bool showDiceAnim);
    void CommitWalk(const std::vector<MonopolySlotReward>& results, const char* what);
    void FinishMoveWithoutReward();
    // After a move has settled: guide, double card, the next automatic throw or the offer.
    void Continue(float autoDelay);
    void StartAuto();
    bool CanRoll() const;
    bool EventEnded() const;
    engine::Vector3 TokenTarget(MonopolySlot* slot, int index) const;
    engine::Vector3 InFlyContent(engine::Transform* tf) const;
    void BlockTouches(float seconds);
    void RemoveForceGuide();
    void ClearBoard();
    void SetBar(int money, int target);
    void PoseTree();
    void PayUnpaidLevels();

    std::vector<engine::Ref<MonopolySlot>> mSlots;
    engine::Ref<MonopolySlot> curStandSlot_;
    int inMove_ = 0;
    bool mInShowOpenAni = true;
    bool freezeforSliderAni = false;
    bool _longPress = false;
    bool _lockLongPress = false;
    int _preDiceNum = 0;
    int _preDiceCount = -1;
    int mShowMoney = 0;
    int mShowLevel = 0;
    int mShowTargetMoney = 0;
    bool rebuildMark_ = false;
    int rebuilds_ = 0;
    int pendingDice_ = 0;
    bool pendingCard_ = false;
    bool buyDiceShown_ = false;
    bool lastHadDice_ = false;
    float waitShowNextGuideTime = 10'000'000.0f;
    bool _checkTouch = false;
    int guideShows_ = 0;
    bool closing_ = false;
    engine::RoutineHandle mMoveCoroutine, mShowMapCoroutine, mDiceCoroutine, sliderCoroutine, countdown_;
    engine::Sequence mMoveSeq, backSeq, cardSeq, lvSequence, autoSeq;
    std::vector<engine::Ref<engine::RectTransform>> splitDice_;
    engine::Ref<engine::GameObject> boxCopyTemplate_;
};

}  // namespace tessavel
