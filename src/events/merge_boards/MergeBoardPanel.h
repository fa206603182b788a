#pragma once
// The merge board's shell, shared by the farm, egg and door boards: the cells' item views, the
// touch lock and idle count of the per-frame step, the buttons (each refused while touches are
// locked), the checkerboard behind the cells, the coin bar's slides, the new-item page, closing
// and the destroy order. A variant answers the few rules that differ through its
// `MergeBoardStrategy`; the concerns that later layers add (guides, the slider, boxes, the farm's
// clouds, the door's rooms) hang on the virtual steps, which do nothing here.
#include <deque>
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
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "events/loop_merge/NewMergeData.h"
#include "events/merge_boards/MergeBoardRules.h"
#include "events/merge_boards/MergeItemView.h"
#include "framework/EventManager.h"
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

    // ---- The level strip, the countdown, the book and the pass counters ----------------------
    engine::Ref<MergeBoardSlider> slider;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::ScrollRect> contentRect;
    std::vector<engine::Ref<ChangeSprite>> levelIcons;
    engine::Ref<engine::Transform> _timePointer;
    engine::Ref<engine::Text> _bookProgressText;
    engine::Ref<engine::GameObject> _bookRedPoint;
    engine::Ref<engine::GameObject> _buyBoxIcon;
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
    virtual void ShowGuide(int) {}
    virtual void CheckAutoGuide() {}
    virtual void OnClickBox() {}
    virtual void OnClickNewContinue(int, engine::Vector3, std::function<void()> callback) {
        if (callback) callback();
    }
    // Egg and door: 0.5 s after the start.
    virtual void OnStartDelayedCheck();
    // The announcement of a discovered item (the merge layer's).
    virtual void ShowGetNewItem(int, engine::Vector3) {}
    // Egg: whether a discovery opens the next step (the egg layer's).
    virtual bool CheckUnlockNewArea(int) { return false; }
    virtual void OnEnterNextStepNow() {}
    // The idle hint for egg and door: answers the idle time after which the count restarts.
    virtual float CheckAutoGuide(float, float needTime) { return needTime; }
    // A queued item jumping onto the board (the box layer's).
    virtual void ClickAutoJumpCell() {}
    // Door: the room and door sequences (the door layer's).
    virtual bool CheckDoorUnlockPending() { return false; }
    virtual bool StartsWithOpenDoor() { return false; }
    virtual void ShowOpenDoor() {}
    virtual void RegisterVariantEvents() {}
    virtual void UnRegisterVariantEvents() {}

    // Of the other layers, reached from the strip's new-level sequence and the end check; each
    // does the least here (the callbacks run at once) until its layer fills it in.
    virtual void ChangeNewIcon(ChangeSprite* icon, std::function<void()> callback);
    virtual void UnlockNewArea(std::function<void()> callback) {
        if (callback) callback();
    }
    virtual void UpdateKeyShow(bool, std::function<void()> callback) {
        if (callback) callback();
    }
    virtual void CheckQipaoGuide() {}
    virtual void OnEnterNextStep2Core(std::function<void()> callback) {
        if (callback) callback();
    }
    virtual bool CheckCanMerge() { return false; }
    virtual void PlayReceiveAnim() {}
    // Whether a cell holds `id`, and the first such item's place.
    virtual bool HaveItemId(int id) const;
    virtual engine::Vector3 GetTargetTypePosition(int id) const;

    std::unique_ptr<MergeBoardStrategy> _strategy;
    std::string _panelNameOpened;
    // The box dispense order (rebuilt from the stash when pass rewards arrive).
    NewMergeCellList _boxFirstList, _boxSecondList;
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

    void StartStrip();
    void DressStrip();
    float StripEndX(float preX) const;
    void RunNewLevel(float endX, float y, bool showProgressGuide);
    void NewLevelGuidesAndStep(float endX, float y, bool showProgressGuide);
    void ShowFirstNewAreaItem();
    void OpenEndPopup(bool lastChance, std::function<void(bool)> onClose);
    void GiveUpLeft(bool haveBox);
    void SendEndEvent();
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
