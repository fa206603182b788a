#pragma once
// The merge board's shell, shared by the farm, egg and door boards: the cells' item views, the
// touch lock and idle count of the per-frame step, the buttons (each refused while touches are
// locked), the checkerboard behind the cells, the coin bar's slides, the new-item page, closing
// and the destroy order. A variant answers the few rules that differ through its
// `MergeBoardStrategy`; the concerns that later layers add (guides, the slider, boxes, the farm's
// clouds, the door's rooms) hang on the virtual steps, which do nothing here.
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "events/merge_boards/MergeBoardEffects.h"
#include "events/merge_boards/MergeBoardBoxes.h"
#include "events/merge_boards/MergeBoardIdleHints.h"
#include "engine/ui/ScrollRect.h"
#include "events/loop_merge/NewMergeData.h"
#include "events/merge_boards/MergeBoardRules.h"
#include "events/merge_boards/MergeItemView.h"
#include "base/data/ItemType.h"
#include "framework/EventManager.h"
#include "gamedata/records/ItemUtil.h"
#include "gameui/rewards/CoinEffect.h"
#include "framework/ui/CountAnim.h"
#include "framework/widgets/AnimWidgets.h"
#include "framework/ui/UIPanel.h"

namespace tessavel {

class ChangeSprite;
class CoinBar;
class LocalizationText;

// The strip's progress bar: a value from 0 to `maxValue` fills the front picture that far.
class MergeBoardSlider : public engine::Behaviour {
public:
    static constexpr const char* kComponentName = "MergeBoardSlider";
    engine::Ref<engine::Image> fill;  // a horizontally filled picture
    float maxValue = 12.0f;
    void SetValue(float value);
    float value() const { return _value; }

private:
    float _value = 0.0f;
};

// A discovered item waiting for its announcement (egg and door boards).
struct ItemData;

struct MergeUnlockIdData {
    int Id = 0;
    engine::Vector3 Position;
};

// What a board variant decides.
class MergeBoardStrategy {
public:
    virtual ~MergeBoardStrategy() = default;
    virtual mergeboard::Variant variant() const = 0;
    // The grid shown now.
    virtual mergeboard::Grid grid() const = 0;
    // The colour of the k-th background tile now.
    virtual engine::Color TileColour(int k) const = 0;
    virtual bool NewPageOpens(int itemId) const = 0;
    virtual int GoldId() const { return mergeboard::EndedBubbleId(variant(), 0); }
    // The name the board closes by ("" when it closes nothing).
    virtual std::string CloseName(const std::string& openedName) const = 0;
};

class MergeBoardPanel : public UIPanel {
public:
    static constexpr const char* kIgnoreTouchPanel = "IgnoreTouchPanel";
    static constexpr const char* kTipPanel = "NewMergeTipView";
    static constexpr const char* kBookPanel = "NewMergeBookUIPanel";
    static constexpr const char* kGiftPanel = "NewMergeGiftUIPanel";
    static constexpr const char* kNewItemPanel = "NewMergeNewItem";
    static constexpr const char* kSingleHandGuide = "SingleHandGuideUIPanel";
    static constexpr const char* kGetPropItemKey = "Widgets/GetPropItem";
    static constexpr const char* kProgressGiftPanel = "NewMergeProgressGiftUIPanel";
    static constexpr int kTutorialEndStep = 5;

    // ---- Set by the template ----------------------------------------------------------------
    std::vector<engine::Ref<MergeItemView>> newMergeItems;
    // The background tiles, one per cell, in cell order.
    engine::Ref<engine::Transform> _moveBgRoot;
    engine::Ref<engine::RectTransform> _coinBarRoot;
    engine::Ref<CoinBar> _coinBarScript;
    engine::Ref<engine::Button> _closeBtn, _helpBtn, _giftBtn, _boxBtn, _bookBtn;
    engine::Ref<engine::GameObject> sliderEff, getTip;
    engine::Ref<engine::Text> _boxCountText, _cutdownText;
    // The glow the item views copy under a box.
    engine::Ref<engine::GameObject> BoxParticle;
    engine::Ref<engine::GameObject> side;
    // The theme's pictures, put in when the board starts (its bundle is there by then).
    engine::Ref<engine::Image> _bgImage, _headerImage, _sideImage, _boxIconImage;
    // The theme's box item, shown on the box button.
    int _boxItemId = -1;
    // The cells' parent: newMergeItems is read from it, in order, when the board wakes.
    engine::Ref<engine::Transform> _cellsRoot;

    void VisitFields(engine::FieldVisitor& v) override;

    // ---- Touch lock ---------------------------------------------------------------------------
    bool CanTouchAndDrag() const { return _lock.canTouch; }
    float lockLeft() const { return _lock.left; }
    void LockTouch(float seconds) { _lock.Lock(seconds); }
    void ResetTouch(float seconds) { _lock.Reset(seconds); }
    float timeDown() const { return timeDown_; }
    void SetInAutoGuide(bool on) { _inAutoGuide = on; }
    void SetStopUpdate(bool on) { _stopUpdate = on; }
    bool isNeedCreateAniReward = false;

    // ---- Operations ---------------------------------------------------------------------------
    bool HaveBlankCell() const;
    bool PositionIsLawful(int x, int y) const { return mergeboard::PositionIsLawful(x, y, _strategy->grid()); }
    void ShowCoinBar(std::function<void()> callback = {});
    void HideCoinBar();
    void WillHideCoinBar() { HideCoinBar(); }
    // Records the item as found and, by the variant's rule, opens its page (multi-frame).
    void OpenNewPage(int itemId, engine::Vector3 position, std::function<void()> callback = {});
    virtual void UpdateUI();
    void UpdateBg();
    void ClosePanel();
    int GoldId() const { return _strategy->GoldId(); }
    const MergeBoardStrategy& strategy() const { return *_strategy; }
    // The developer panel's item: on a random empty cell, from the box button.
    void OnForceAddItem(const int& id);
    // The frame step (the engine calls Update; tests drive it with their own time).
    void Step(float dt);
    // Egg and door: a discovered item queued for its announcement on the next free frame.
    void QueueUnlockId(int id, engine::Vector3 position) { _unlockIdList.push_back({id, position}); }
    size_t unlockQueueSize() const { return _unlockIdList.size(); }
    bool openGiftPanelPending() const { return _openGiftPanel; }

    // ---- Moves, swaps, merges and covers --------------------------------------------------------
    // Set by the template: the selection frame's animator, the two merge lights, the light of an
    // arriving reward item, the reward light of a merge, the star that flies to the book and the
    // cover puffs (four fixed slots, or the pooled template of the second door board).
    engine::Ref<engine::Animator> sideAni;
    engine::Ref<engine::GameObject> addSaveEff;
    EffectPool inLightPool, createLightPool, lightPool;
    std::array<engine::Ref<engine::GameObject>, 4> _removeCoverParticles;
    EffectPool _coverParticlePool;
    MergeItemView* selectItem() const { return _selectItem.get(); }
    MergeItemView* showLightMergeItem() const { return _showLightMergeItem.get(); }
    void ResetIdleTime() { timeDown_ = 0.0f; }
    // An accepted drop of `current` on `target`: a move, a swap or a merge with its follow-ups.
    void ChangeTwoItem(MergeItemView* current, MergeItemView* target);
    // Egg and door: of the target's neighbours the item nearest to `pos` (world), or none.
    MergeItemView* GetNearElement(MergeItemView* current, MergeItemView* target, engine::Vector3 pos);
    void SetSide(bool isOpen, MergeItemView* pos);
    // Selects the tapped item; true only for a second tap on the selected cell.
    bool SaveSelectItem(MergeItemView* item);
    void ShowItemLight(MergeItemView* target, bool isOpenLight1, const std::string& lightName, bool isLoop);
    // Whether a move can still change the board.
    bool CheckCanMerge() const;
    // Announces a newly found item: its page, or the star flying to the book (egg and door: then
    // `callback`).
    void ShowGetNewItem(int id, engine::Vector3 position, std::function<void()> callback = {});
    // After a new item's page (or at once without one): the star flies from the item to the book,
    // or on the egg and door boards a main-chain item's star to its level icon, and the strip moves
    // on to a new level. Egg and door call `callback` as the star sets off, the farm at once.
    virtual void OnClickNewContinue(int itemId, engine::Vector3 position, std::function<void()> callback);
    // Egg: the first uncovered cell whose item has the type, -1 when none.
    int GetTypeIndex(int itemType) const;
    // The progress icon's flip to its second picture (multi-frame).
    void ChangeNewIcon(ChangeSprite* icon, std::function<void()> callback = {});
    // Covers: the merged cell's own (door boards; farm and egg do it in the merge), its neighbours'.
    void CheckRemoveCover1(MergeItemView* item);
    void CheckRemoveCover2(int index);
    // Egg: an egg or container next to a merge loses its last cover too.
    void CheckGoonRemoveCover1(MergeItemView* item);
    // Door: whether a covered cell is left (the second door board's answer).
    virtual bool CheckHaveCover() const { return false; }
    // The second door board pools its cover puffs; the others show four fixed slots.
    virtual bool PoolsCoverPuffs() const { return false; }
    engine::GameObject* GetFreeCoverParticle();
    void RecycleCoverParticle(engine::GameObject* particle);
    // Every cover off at once, each with its puff (the second door board, before a room change).
    void RemoveAllCovers();
    bool particleShowing(int slot) const;

    // ---- What later layers do on a tap or a merge (nothing here) --------------------------------
    // The bubble guide: once, at the first bubble on the board; then the hand on the bubble's tip.
    virtual void CheckQipaoGuideNext();
    virtual void CheckQipaoGuide();
    virtual void UseSeed(engine::Vector3) {}
    virtual void FeedCow(engine::Vector3) {}
    virtual void ShowEggTip(bool, engine::Vector3) {}
    virtual void ShowOpenDoor(MergeItemView*, bool) {}
    virtual void LoopGuide(MergeItemView*, MergeItemView*) {}
    // Where the first uncovered item of the id in an open area stands (world); (0, 0, 0) when
    // there is none.
    virtual engine::Vector3 GetTargetTypePosition(int id) const;
    // ---- Boxes, generation and jump cells -----------------------------------------------------
    static constexpr const char* kBuyBoxPanel = "NewMergeBuyBoxUIPanel";
    static constexpr const char* kForceGuidePanel = "NewMergeForceGuideUIPanel";
    static constexpr const char* kFlyTicketSound = "SoundCommon/FlyTicket";
    static constexpr const char* kWaitJumpName = "WaitJumpAnim";
    static constexpr int kNoFreeCellTip = 4050028;
    // Set by the template: the count's plate, its counter, the marker shown when nothing is left,
    // the padlock's parent, the layer flying copies move on, the farm's stash button.
    engine::Ref<engine::GameObject> _boxCountTrans, _buyBoxIcon;
    engine::Ref<CountAnim> _boxCountAnim;
    engine::Ref<engine::RectTransform> _boxBtnLockRoot, _flyItemRoot, _saveCellBtn;
    engine::Ref<engine::Transform> _poolRoot;
    // The draws of cells and rewards (the game's random source unless a test sets its own).
    mergeboard::Draw draw = mergeboard::GameDraw();

    // The box button tapped (also reachable by the button while touches are free).
    void ClickBox() { OnClickBox(); }
    bool CheckGoodPosition(int index, int itemId) const;
    bool CheckGoodPositionWithId(int index, int itemId) const { return CheckGoodPosition(index, itemId); }
    bool CheckGoodPositionWithType(int index, int itemType) const;
    int GetAvaliableIndex(const std::vector<int>& blankIndexList, int itemId) const;
    // The free cells of the room or grid shown, in search order.
    std::vector<int> GetBlankIndexList() const;
    // A generator hands out `id`: farm onto any empty view, egg and door by the position search.
    virtual void BoxGenerateItem(MergeItemView* generator, int id);
    virtual void ItemGenerateItem(MergeItemView* generator, int id);
    void UpdateBoxBtnLocked(bool locked);
    void OnNewMergeReceiveBox(const int& count);
    void PlayReceiveAnim();
    void CheckAddOrRemoveWaitJumpAnim(MergeItemView* item);
    void JumpToKeyPosition(std::function<void()> callback);
    // Egg: the egg at `startIndex` flies into the empty container at `endIndex`.
    virtual void ItemFlyTo(int startIndex, int endIndex);
    // The stash's dispense lists, rebuilt from the stash.
    void RebuildBoxLists();
    const NewMergeCellList& boxFirstList() const { return _boxFirstList; }
    const NewMergeCellList& boxSecondList() const { return _boxSecondList; }
    LockAnim* boxBtnLockAnim() const { return _boxBtnLockAnim.get(); }
    // The item whose picture the box button shows (egg, door).
    int boxIconId() const { return _boxIconId; }

    // ---- Rewards, bubbles and coin effects -----------------------------------------------------
    static constexpr const char* kPopBubblePanel = "NewMergePopBubbleUIPanel";
    static constexpr const char* kBuyBubblePanel = "NewMergeBuyBubbleUIPanel";
    static constexpr const char* kRewardSound = "CoinCountSound";
    static constexpr const char* kPopSound = "FishClickSound";
    static constexpr const char* kPaySound = "PaySuccessSound";
    static constexpr int kBubbleSeconds = 600;
    // Set by the template: the bubble tip's fade, background, price and buttons; the coin burst;
    // the gold lights' layer and template.
    engine::Ref<engine::CanvasGroup> getTipCG;
    engine::Ref<engine::RectTransform> getTipBg, _goldLightBg;
    engine::Ref<engine::Text> txtDiamondNum;
    engine::Ref<engine::Button> _getTipPopBtn, _getTipBuyBtn, _getTipCloseBtn;
    engine::Ref<CoinEffect> _coinEffect;
    engine::Ref<engine::GameObject> _goldLightPrefab;

    // After a merge into a rewarded level: a possible bubble of the result, then the rewards on
    // free cells 0.1 s apart, the rest parked (farm: the stash; egg, door: the jump list).
    virtual void CreateAniReward(MergeItemView* mergeItem0, int level, bool haveNewId, std::function<void()> callback = {});
    bool rewardRunning() const { return _rewardRoutines > 0; }
    virtual void ShowGetTip(MergeItemView* mergeItem);
    void OnClickGetTip_Zhen();
    void OnClickGetTip_Buy();
    void OnClickCloseGetTip();
    MergeItemView* mergeItem_qiPao() const { return _mergeItemQiPao.get(); }
    // One reward entry of a collected item (`hightest`: the item is the top of its chain).
    virtual void FlyReward(engine::RectTransform* target, const ItemData& itemData, bool hightest = false);
    void ShowGetItemAnim(engine::RectTransform* rectTransform, ItemType itemType, int count, bool isUnLimit);
    void PlayGetCoinAnim(int count);
    virtual void AutoGetBigGold(MergeItemView* target);
    engine::GameObject* ShowGoldLight(int index);
    void RemoveLight(engine::GameObject* obj);
    // ---- The level strip, the countdown, the book and the pass counters ----------------------
    engine::Ref<MergeBoardSlider> slider;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::ScrollRect> contentRect;
    std::vector<engine::Ref<ChangeSprite>> levelIcons;
    engine::Ref<engine::Transform> _timePointer;
    engine::Ref<engine::Text> _bookProgressText;
    engine::Ref<engine::GameObject> _bookRedPoint;
    // Farm only.
    engine::Ref<engine::Button> _buyBoxBtn;
    // Egg and door only.
    engine::Ref<LocalizationText> _tipText;
    engine::Ref<engine::Button> _progressGiftBtn;
    engine::Ref<engine::Text> _giftCutdownText, _progressGiftCutdownText, _progressGiftCanGetAwardCountText;
    engine::Ref<engine::GameObject> _progressGiftRedPoint;
    // The scaled board under the cells (the small-gold guide's scale on the egg and door boards).
    engine::Ref<engine::RectTransform> _mergeItemsBgContent;

    // The slider's value of the level reached (farm) or of level `index`.
    float GetSliderProgress() const;
    float GetSliderProgress(int index) const;
    // Scrolls the strip to the level reached; with `isCreateNew` the slider fills first and the
    // new-level sequence follows.
    virtual void SetSliderPosX(bool isCreateNew, bool withAnim, bool showProgressGuide);
    virtual void UpdateSliderIcon(bool isNew, std::function<void()> callback);
    void UpdateTipText();
    // Egg and door: the pass rewards waiting to be claimed, and their arrival on the board.
    virtual void OnRefreshProgressAwardCount(int valueType);
    void UpdatePrigressGiftRedPoint();
    virtual void OnCheckShowGetProgressAward();
    void CheckShowGetProgressAward();
    int canGetProgressAwardCount() const { return _canGetProgressAwardCount; }
    // How many arrivals of pass rewards the box button has shown.
    int receiveAnimCount() const { return _receiveAnimCount; }
    // Door: the next room is due (the door layer's frame step reads it).
    bool checkDoorUnlock() const { return _checkDoorUnlock; }
    void SetCheckDoorUnlock(bool on) { _checkDoorUnlock = on; }
    bool stopUpdate() const { return _stopUpdate; }
    bool inAutoGuide() const { return _inAutoGuide; }
    // The end of the event: true when it is over and the board has taken the close over.
    virtual bool CheckActivityEnd(bool canUseLeft);

    // ---- Idle hints ---------------------------------------------------------------------------
    // The search over the board as it stands after `idle` seconds untouched, and its hand shown;
    // answers the hint shown (rule None when nothing was).
    mergeboard::IdleHint RunIdleHint(float idle, float needTime);

protected:
    explicit MergeBoardPanel(std::unique_ptr<MergeBoardStrategy> strategy) : _strategy(std::move(strategy)) {}
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DoKeyBack(std::int64_t) override;

    // The steps later layers fill in; they do nothing here.
    virtual void InitVariant() {}
    // The boxes left on the box button (the arrival animations belong to the box layer).
    virtual void UpdateBoxCount(bool withAnim);
    virtual void AfterUpdateUI() {}
    // The countdown to the event's end, once a second (the end's takeover is its own layer's).
    virtual void UpdateTime();
    virtual void OnUpdateBookProgress();
    // The tutorial's step `guideStep` (callers pass the saved step): the rules page, the circle on
    // the box (the farm: its earth), the first merge's mask, the strip's hand, the second merge's
    // hand; 5 and above show nothing.
    virtual void ShowGuide(int guideStep);
    virtual void CheckAutoGuide() {}
    virtual void OnClickBox();
    // The box tap's variant rules: a refusal before anything is spent (the door's), the lock, the
    // tutorial's cell and what spending a box also counts.
    virtual bool RefuseBoxTap() { return false; }
    virtual float BoxTapLock() const;
    virtual int BoxTutorialCell() const { return 3; }
    virtual void OnBoxSpent() {}
    // The farm's stash button redrawn (the farm layer's).
    virtual void UpdateSaveCell(bool) {}
    // The level strip scrolled towards the recent (else the previous) key level when that one is
    // out of view; true when it scrolls and calls back at the end (the slider's).
    bool ScrollStripToKey(int recentKey, int previousKey, const std::function<void()>& callback);
    // Egg and door: 0.5 s after the start.
    virtual void OnStartDelayedCheck();
    // Egg: whether a discovery opens the next step (the egg layer's).
    virtual bool CheckUnlockNewArea(int) { return false; }
    virtual void OnEnterNextStepNow() {}
    // Egg: a step is due (the per-frame step starts it once touch is free).
    void MarkStepDue() { _unlockNewArea = true; }
    bool stepDue() const { return _unlockNewArea; }
    // A picture of `id` on the flying layer at `from` (world), for a flight of the caller's.
    engine::GameObject* FlyingCopy(int id, engine::Vector3 from);
    // Parks `record`, cell `index`'s item, in the stash and empties the cell; both changes go in
    // the same debounced write, so the item is never in both places, nor lost.
    static void ParkCellItem(int index, const NewMergeCellData& record);
    // A copy of cell `index`'s item flies to `outlet` (world) in `seconds`, where the item is
    // parked; `landed` runs after, while the board lives. False when the cell holds nothing.
    bool FlyCellItemToStash(int index, engine::Vector3 outlet, float seconds, std::function<void()> landed);
    // The idle hint for egg and door: answers the idle time after which the count restarts.
    virtual float CheckAutoGuide(float, float needTime) { return needTime; }
    // A queued item jumping onto the board (the box layer's).
    virtual void ClickAutoJumpCell();
    // Door: the room and door sequences (the door layer's).
    virtual bool CheckDoorUnlockPending() { return false; }
    virtual bool StartsWithOpenDoor() { return false; }
    virtual void ShowOpenDoor() {}
    virtual void RegisterVariantEvents() {}
    virtual void UnRegisterVariantEvents() {}

    // Of the other layers, reached from the strip's new-level sequence and the end check; each
    // does the least here (the callbacks run at once) until its layer fills it in.
    virtual void UnlockNewArea(std::function<void()> callback) {
        if (callback) callback();
    }
    virtual void UpdateKeyShow(bool, std::function<void()> callback) {
        if (callback) callback();
    }
    virtual void OnEnterNextStep2Core(std::function<void()> callback) {
        if (callback) callback();
    }
    // Whether an uncovered cell of an open area holds `id`.
    virtual bool HaveItemId(int id) const;

    // The board as the idle hint's search reads it: the cells of the item views in order (kept in
    // `_idleCells`), the stash, boxes, book, padlock and pass; the variants add their own.
    virtual mergeboard::IdleBoard IdleSnapshot(float idle, float needTime);
    // Shows the hint: the hand on a cell or button, or its drag over a pair; false when its target
    // is not there.
    bool ShowIdleHint(const mergeboard::IdleHint& hint);
    std::vector<mergeboard::IdleCell> _idleCells;
    // ---- The tutorial's variant rules -----------------------------------------------------------
    // The cell pair of merge step 2 or 4, indices into newMergeItems.
    virtual std::array<int, 2> TutorialCells(int guideStep) const;
    // What the first step's circle surrounds (the box button; the farm's earth, which is lifted
    // above the mask).
    virtual engine::Transform* TutorialFirstTarget() const;
    // The strip's hand: the strip has scrolled to its end, the hand has come, the hand has gone
    // (the door lifts and plays its first key meanwhile).
    virtual void OnProgressGuideArrived() {}
    virtual void OnProgressGuideShown() {}
    virtual void OnProgressGuideClosed() {}
    // A touch seen by the frame step (the egg's nudge loop ends at one).
    virtual void OnScreenTouched() {}
    // The farm's box has placed its items: the tutorial's circle lets go of the earth (the farm's).
    virtual void AfterFarmBoxPlaced() {}
    // The scale the overlays size their masks by: 0 on the farm, else the board's x scale.
    float GuideScale() const;

    std::unique_ptr<MergeBoardStrategy> _strategy;
    std::string _panelNameOpened;
    int _canGetProgressAwardCount = 0;
    bool _checkDoorUnlock = false;

private:
    engine::Routine OpenNewPageRoutine(int itemId, engine::Vector3 position, std::function<void()> callback);
    void BindButtons();
    void DressThemePictures();
    void OnUpdateNewMergeItemCount(const EventObject&) { UpdateBoxCount(true); }
    void OnUpdateBookProgressEvent(const EventObject&) { OnUpdateBookProgress(); }
    void CheckReceiveAward();
    void ClickWhenFree(engine::Button* button, std::function<void()> action);

    void StepFarm(float dt);
    void StepEggDoor(float dt);

    // Moves and covers.
    void DressMoveEffects();
    void MergeFollowUp(MergeItemView* target, int newId);
    engine::GameObject* StartRewardLight(MergeItemView* target, int newId, bool haveNewId,
                                         std::function<void()> callback);
    void ShowBigItemGuide(int id);
    void ShowBookStar(int id, engine::Vector3 position, std::function<void()> callback);
    void EggHandGuide(int id, std::function<void()> callback);
    void ShowCoverPuff(int slot, engine::Vector3 position, bool restart);
    void ShowPooledPuff(engine::Vector3 position);
    engine::Routine HideRemoveCoverParticle(int slot);
    engine::Routine ChangeNewIconRoutine(engine::Ref<ChangeSprite> icon, std::function<void()> callback);
    engine::Ref<MergeItemView> _selectItem;
    engine::Ref<MergeItemView> _showLightMergeItem;
    std::array<engine::RoutineHandle, 4> _removeCoverParticlesCoroutine;
    engine::RoutineHandle _willHideCoinBar;
    // Boxes: the box tap of the egg and door boards and of the farm, the offers once the box runs
    // dry, the farm's stash flights.
    void ClickBoxEggDoor();
    void ClickBoxFarm();
    void OfferWhenDry();
    void FlyToStash(int id, engine::Vector3 from, float delay, std::function<void()> arrived = {});
    void BindTip();
    void ShowItemPopup(engine::RectTransform* rectTransform, ItemType itemType, int count, bool isUnLimit);
    void HideTip();
    engine::Routine RewardRoutine(engine::Ref<MergeItemView> mergeItem0, int level, bool haveNewId,
                                  std::function<void()> callback);
    engine::Routine BigGoldRoutine(engine::Ref<MergeItemView> target);
    void PlaceReward(MergeItemView* view, int id, std::int64_t qipaoTime, engine::Vector3 from);
    engine::Ref<MergeItemView> _mergeItemQiPao;
    std::deque<engine::Ref<engine::GameObject>> _goldLightQueue;
    int _rewardRoutines = 0;
    int ChooseItemCell(const std::vector<int>& freeCells, int itemId) const;
    void ShowNextBoxIcon(int id);
    NewMergeCellList _boxFirstList, _boxSecondList;
    int _boxIconId = -1;
    engine::Ref<LockAnim> _boxBtnLockAnim;
    std::vector<engine::Ref<engine::GameObject>> _waitJumpCellPool;
    // The landing sparkle (one burst, gone after 1 s) on `parent`.
    void SparkleAt(engine::Transform* parent);
    std::shared_ptr<engine::Template> _getMergeItemEffect;
    void StartStrip();
    void DressStrip();
    float StripEndX(float preX) const;
    void RunNewLevel(float endX, float y, bool showProgressGuide);
    void NewLevelGuidesAndStep(float endX, float y, bool showProgressGuide);
    void ShowFirstNewAreaItem();
    void OpenEndPopup(bool lastChance, std::function<void(bool)> onClose);
    void GiveUpLeft(bool haveBox);
    void SendEndEvent();
    bool OpenHintHand();
    int _receiveAnimCount = 0;

    std::deque<MergeUnlockIdData> _unlockIdList;
    bool _openGiftPanel = false;
    bool _unlockNewArea = false;
    mergeboard::TouchLock _lock;
    float timeDown_ = 0.0f;
    bool _inAutoGuide = false;
    bool _stopUpdate = false;
    bool _listening = false;
    bool _forceAddHeard = false;
    std::shared_ptr<engine::Asset> _getPropItem;
    engine::Tweener _coinBarTween;
};

}  // namespace tessavel
