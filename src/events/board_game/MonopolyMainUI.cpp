/*
 * Runs the main screen of a dice board game: it lays out the ring of slots, turns presses on the
 * dice button into throws and animates the token's walk. A throw starts in OnClickDice or
 * CheckAutoUseDice and goes through Throw, where CommitWalk books gold, dice and cards before
 * StartMove plays the walk that shows them. After a stop without a reward, Continue picks what
 * follows: the second walk of a double card, the next automatic throw or the offer to buy dice.
 * The counter inMove_ and the flags mInShowOpenAni and freezeforSliderAni hold back new throws
 * while something plays. Callbacks that may run late hold a Ref to the screen and test it first.
 */
#include "events/board_game/MonopolyMainUI.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "base/const/AppConst.h"
#include "engine/anim/SkeletonAnimationState.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransformUtility.h"
#include "events/board_game/BoardGameAwardPanels.h"
#include "events/board_game/BoardGameRules.h"
#include "events/board_game/ChristmasManager.h"
#include "events/board_game/MonopolyAnimTpl.h"
#include "events/board_game/MonopolyCardUIPanel.h"
#include "events/board_game/ShootBubbleWnd.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/GlobalFunc.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/LogUtility.h"
#include "framework/TimeUtility.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/ScreenFitters.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/Payment.h"
#include "gamedata/records/RecordServices.h"
#include "gamedata/records/UserData.h"
#include "engine/input/Input.h"
#include "gamedata/services/AudioManager.h"
#include "gamedata/services/VibrationController.h"
#include "gameui/TipsManager.h"
#include "gameui/rewards/AwardPanels.h"
#include "engine/assets/AssetStore.h"
#include "gameui/rewards/CoinEffect.h"
#include "gameui/rewards/CurrencyBars.h"

namespace tessavel {

using engine::Ease;
using engine::Tween;
using engine::Vector2;
using engine::Vector3;

namespace {

ChristmasManager& Board() {
    return ChristmasManager::Instance();
}

void Sound(const char* key) {
    UiServices::Instance().PlaySound(key);
}

void Play(engine::SkeletonGraphic* spine, const char* name, bool loop) {
    if (!spine) return;
    // The animation state exists only once the skeleton is initialized; passing false keeps a
    // skeleton that is already set up instead of rebuilding it.
    spine->Initialize(false);
    spine->AnimationState().SetAnimation(0, name, loop);
}

void Vibrate() {
    VibrationController::Instance().PlayVibration();
}

}  // namespace

// ---- Layout --------------------------------------------------------------------------------------------

namespace boardscreen {

// Walks the codes as half-tile steps on a diagonal grid, keeping a running point p and sibling
// index s. With size 200x100, start (0, 0) and codes 0, 3, 4, 1 the places are (0, -20.7) at
// sibling 0, (100, -50) at 1, (0, -100) at 2 and (-100, -50) at 1.
std::vector<SlotPlace> LayoutRing(const std::vector<int>& codes, Vector2 size, Vector2 start) {
    std::vector<SlotPlace> places;
    places.reserve(codes.size());
    Vector2 p = start;
    int s = 0;
    const float hw = size.x / 2, hh = size.y / 2;
    for (int code : codes) {
        SlotPlace place;
        switch (code) {
            // Code 0 places a slot 20.7 below the running point without moving that point, so the
            // next step still counts from the undisturbed position.
            case 0: place = {{p.x, p.y - 20.7f}, s, true}; break;
            // Steps upward lower the sibling index and steps downward raise it, so slots further
            // down the screen come later among the siblings. The index stops at 0 on the way up.
            case 1: p = {p.x - hw, p.y + hh}; s = std::max(s - 1, 0); place = {p, s, true}; break;
            case 2: p = {p.x + hw, p.y + hh}; s = std::max(s - 1, 0); place = {p, s, true}; break;
            case 3: p = {p.x + hw, p.y - hh}; s = s + 1; place = {p, s, true}; break;
            case 4: p = {p.x - hw, p.y - hh}; s = s + 1; place = {p, s, true}; break;
            default: break;  // not placed
        }
        // An unknown code still adds an entry, which keeps the result aligned with the codes:
        // InitMap pairs place i with ring slot i.
        places.push_back(place);
    }
    return places;
}

// Gives the sideways offset of the token in its container's units. On a long screen slot 4 gives
// 20 and slot 16 gives -20; the other slots, and every slot on a normal screen, give 0.
float TokenShift(int index, bool longScreen) {
    if (!longScreen) return 0;
    if (index == 4 || index == 6 || index == 8) return 20;
    if (index == 16 || index == 18 || index == 20) return -20;
    return 0;
}

}  // namespace boardscreen

// ---- The dice button's input -----------------------------------------------------------------------------

void DiceButtonInput::OnPointerDown(engine::PointerEventData&) {
    // Each press starts its own hold: clearing fired_ and held_ here lets a new press become a
    // long press even if the last one did.
    down_ = true;
    fired_ = false;
    held_ = 0;
    if (board) board->OnDiceDown();
}

void DiceButtonInput::OnPointerUp(engine::PointerEventData& e) {
    // A release counts only if the press began on this button. After a long press down_ is still
    // set, so OnDiceUp follows OnDiceLongPress as well; the board's _lockLongPress exists to
    // absorb that release.
    if (!down_) return;
    down_ = false;
    auto* rt = static_cast<engine::RectTransform*>(transform());
    const bool inside =
        engine::RectTransformUtility::RectangleContainsScreenPoint(rt, e.position, e.pressEventCamera());
    if (board) board->OnDiceUp(inside);
}

void DiceButtonInput::Update() {
    // Once fired_ is set the rest of the hold is ignored, so a single press gives at most one long
    // press however long it lasts.
    if (!down_ || fired_) return;
    // Real time: the hold is the player's, whatever speed the game runs at.
    held_ += engine::Time::unscaledDeltaTime();
    if (held_ >= kLongPressTime) {
        fired_ = true;
        if (board) board->OnDiceLongPress();
    }
}

// ---- Creation ----------------------------------------------------------------------------------------------

void MonopolyMainUI::Awake() {
    UIPanel::Awake();
    // Raised to 20 while the board is open; OnDestroy sets it to 10.
    AudioManager::Instance().SetMaxPoolCount(20);
    if (mDiceMask) mDiceMask->gameObject()->SetActive(false);
    mInShowOpenAni = true;
    // Touches stay blocked from here until StartShowMap has revealed the ring and removes this
    // panel.
    UIManager::Instance().ShowPanel(kIgnoreTouchPanel);
}

void MonopolyMainUI::Start() {
    UIPanel::Start();
    if (_coinBar) {
        _coinBar->UpdateAddIconShow(false);
        _coinBar->UpdateVisibleWithAnim(true);
    }
    engine::Ref<MonopolyMainUI> self(this);
    // Closing by the button is refused in auto mode, which must be stopped with the dice button
    // first. OnCloseWnd adds its own checks for running animations.
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [self] { if (self && !self->_longPress) self->OnCloseWnd(); });
    if (_helpBtn)
        AddButtonClick(_helpBtn.get(), [self] {
            // The lock is set before the tip opens and released by the callback handed to the
            // panel, so the dice hint's wait restarts at both moments.
            if (!self || self->_longPress || self->mInShowOpenAni || self->inMove_ > 0 || self->freezeforSliderAni) return;
            self->SetLockGuideTime(true);
            UIManager::Instance().ShowPanelAsync(kTipView, {}, true, {}, [self] { if (self) self->SetLockGuideTime(false); });
        });
    // Shared by the two buttons that open the decoration panel. Each does its own checks and calls
    // SetLockGuideTime first; this part only opens the panel and restarts the hint's wait
    // afterwards.
    auto openLadder = [self] {
        UIManager::Instance().ShowPanelAsync(kDecorationPanel, {}, true, {}, [self] {
            if (self) self->SetLockGuideTime(false);
        });
    };
    if (_passWndBtn)
        AddButtonClick(_passWndBtn.get(), [self, openLadder] {
            // Does nothing once CurLevel has reached the number of levels, as there is no further
            // level to show progress for.
            if (!self || self->_longPress || Board().CurLevel() >= Board().GetPassCount()) return;
            self->SetLockGuideTime(true);
            self->RemoveForceGuide();
            openLadder();
        });
    if (_treeBtn)
        AddButtonClick(_treeBtn.get(), [self, openLadder] {
            if (!self || self->_longPress || self->mInShowOpenAni || self->inMove_ > 0 || self->freezeforSliderAni) return;
            self->SetLockGuideTime(true);
            openLadder();
        });
    if (mGiftBoxBtn) AddButtonClick(mGiftBoxBtn.get(), [self] { if (self) self->ShowBoxGiftContent(); });
    if (_giftBtn) AddButtonClick(_giftBtn.get(), [] { UIManager::Instance().ShowPanelAsync(kGiftPanel); });
    if (_buyDiceBtn)
        AddButtonClick(_buyDiceBtn.get(), [] { UIManager::Instance().ShowPanelAsync(kBuyDicePanel); });
    if (_doubleCardBtn)
        AddButtonClick(_doubleCardBtn.get(), [] {
            TipsManager::Instance().ShowTip(LocalizationManager::Instance().GetLocalizationString(4060033),
                                            TipShowTime::Middle);
        });
    // A negative count tells OnEnable to skip its refresh, which is meant for a board that has
    // been shown before.
    _preDiceCount = -1;

    if (UIRoot::IsLongScreen()) {
        float top = GameTools::GetSafeAreaTopHeight();
        // Without a safe area inset the content is still moved down, by a fixed 100.
        if (top <= 0) top = 100;
        if (_diceBtnRootParent) _diceBtnRootParent->SetLocalPosition(_diceBtnRootParent->localPosition() + Vector3(0, 50, 0));
        if (_titleBgTransform) _titleBgTransform->SetLocalPosition(_titleBgTransform->localPosition() - Vector3(0, 100, 0));
        for (engine::RectTransform* rt : {_bottomTreeRoot.get(), mMapContent.get(), mTreeContent.get(), mRewardContent.get(),
                                          mPlayerContent.get()}) {
            if (!rt) continue;
            // The token's container moves down with the others but keeps scale 1. TokenTarget
            // works from world positions, so the token still meets the enlarged slots.
            rt->SetLocalScale(rt == mPlayerContent.get() ? Vector3(1, 1, 1) : Vector3(1.05f, 1.05f, 1.05f));
            rt->SetLocalPosition(rt->localPosition() - Vector3(0, top, 0));
        }
        if (_passWndBtn) _passWndBtn->transform()->SetLocalScale({1.05f, 1.05f, 1.05f});
    }

    // Reward numbers must be in the slot data before InitMap, which hands that data to the views
    // it creates.
    UpdateSlotData();
    InitMap({}, true);
    RefreshMoney();
    UpdateDiceShow(false);
    SetAutoTextVisible(false);
    UpdateDoubleCardShow();
    // The box that opens a level's several rewards.
    if (_rewardBoxRoot) {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("MergeBox4", _rewardBoxRoot.get());
        static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({300, 300});
        auto* skeleton = go->AddComponent<engine::SkeletonGraphic>();
        skeleton->SetRaycastTarget(false);
        if (SetSkeletonFromStore(skeleton, kBoxAnimKey)) {
            go->transform()->SetLocalPosition({0, 0, 0});
            go->transform()->SetLocalScale({0.45f, 0.45f, 0.45f});
            // The box stays hidden as a template. boxCopyTemplate_ is set only when the skeleton
            // loaded, so a null template means there is no such box.
            go->SetActive(false);
            boxCopyTemplate_ = go;
        } else {
            // Without it a level's several rewards open in the plain chest.
            engine::DestroyImmediate(go);
            UiServices::Instance().UnloadAsset(kBoxAnimKey);
        }
    }
    countdown_ = StartCoroutine(CountDown());
    // For players still in the guide, touches are blocked for half a second more before the
    // current step is shown. The step is read again when the delay ends.
    if (Board().GuideStep() <= static_cast<int>(ChristmasGuideStep::LongPress)) {
        UIManager::Instance().ShowPanel(kIgnoreTouchPanel);
        DelayToDo(0.5f, [self] {
            if (!self) return;
            UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
            self->ShowGuide(Board().GuideStep());
        });
    }
}

void MonopolyMainUI::OnEnable() {
    UIPanel::OnEnable();
    EventManager& events = EventManager::Instance();
    // Each registration here needs its match in OnDisable, including those in the developer block.
    // Three different events lead to OnDiceCountEvent, which redraws the dice count.
    events.RegisterEvent(EventName::UpdateChristmasDiceCount, this, &MonopolyMainUI::OnDiceCountEvent);
    events.RegisterEvent("MonoPolyDiceChange", this, &MonopolyMainUI::OnDiceCountEvent);
    events.RegisterEvent("CloseMonopolyMainUI", this, &MonopolyMainUI::OnCloseEvent);
    events.RegisterEvent("ForceShowNormalBtn", this, &MonopolyMainUI::OnDiceCountEvent);
    events.RegisterEvent("ChristmasReceiveDice", this, &MonopolyMainUI::OnReceiveDice);
    events.RegisterEvent("FireChristmasBtnSmallBigAnim", this, &MonopolyMainUI::OnSmallBigEvent);
    // Back after another screen covered it: what changed meanwhile shows.
    if (_preDiceCount >= 0) {
        UpdateDiceShow(false);
        UpdateDoubleCardShow();
    }
#if defined(TESSAVEL_DEVELOPER_BUILD) && TESSAVEL_DEVELOPER_BUILD
    events.RegisterEvent("ForceClickDice", this, &MonopolyMainUI::OnForceClickDice);
    events.RegisterEvent("ForceRefreshProgress", this, &MonopolyMainUI::OnForceRefreshProgress);
    events.RegisterEvent("DebugMonopolyEvent", this, &MonopolyMainUI::OnDebugEvent);
    events.RegisterEvent("DebugMonopolyGame", this, &MonopolyMainUI::OnDebugGame);
#endif
}

void MonopolyMainUI::OnDisable() {
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::UpdateChristmasDiceCount, this, &MonopolyMainUI::OnDiceCountEvent);
    events.UnRegisterEvent("MonoPolyDiceChange", this, &MonopolyMainUI::OnDiceCountEvent);
    events.UnRegisterEvent("CloseMonopolyMainUI", this, &MonopolyMainUI::OnCloseEvent);
    events.UnRegisterEvent("ForceShowNormalBtn", this, &MonopolyMainUI::OnDiceCountEvent);
    events.UnRegisterEvent("ChristmasReceiveDice", this, &MonopolyMainUI::OnReceiveDice);
    events.UnRegisterEvent("FireChristmasBtnSmallBigAnim", this, &MonopolyMainUI::OnSmallBigEvent);
#if defined(TESSAVEL_DEVELOPER_BUILD) && TESSAVEL_DEVELOPER_BUILD
    events.UnRegisterEvent("ForceClickDice", this, &MonopolyMainUI::OnForceClickDice);
    events.UnRegisterEvent("ForceRefreshProgress", this, &MonopolyMainUI::OnForceRefreshProgress);
    events.UnRegisterEvent("DebugMonopolyEvent", this, &MonopolyMainUI::OnDebugEvent);
    events.UnRegisterEvent("DebugMonopolyGame", this, &MonopolyMainUI::OnDebugGame);
#endif
    UIPanel::OnDisable();
}

void MonopolyMainUI::OnDestroy() {
    // Routines and sequences are stopped before the base class tears the panel down, so none of
    // them goes on touching slots or the token.
    for (engine::RoutineHandle* h : {&mMoveCoroutine, &mShowMapCoroutine, &mDiceCoroutine, &sliderCoroutine, &countdown_})
        StopCoroutine(*h);
    for (engine::Sequence* s : {&mMoveSeq, &backSeq, &cardSeq, &lvSequence, &autoSeq}) s->Kill();
    // Auto mode speeds the whole game up; the board takes it with it.
    if (_longPress || engine::Time::timeScale() == kAutoTimeScale) engine::Time::SetTimeScale(1.0f);
    _longPress = false;
    AudioManager::Instance().SetMaxPoolCount(10);
    UIPanel::OnDestroy();
}

// ---- Events ------------------------------------------------------------------------------------------------

void MonopolyMainUI::OnDiceCountEvent(const EventObject&) {
    UpdateDiceShow(true);
}

void MonopolyMainUI::OnCloseEvent(const EventObject&) {
    OnCloseWnd();
}

void MonopolyMainUI::OnSmallBigEvent(const EventObject&) {
    ShowGetDiceAnim();
    // The burst comes from an object pool and plays at the dice button's position; when the pool
    // hands out nothing, the event ends with ShowGetDiceAnim alone.
    if (_boxNormalBtn)
        if (BombAnimTpl* bomb = MonopolyObjectPool<BombAnimTpl>::Inst().Get(mMonopolyMoneyFlyContent.get()))
            bomb->DoAnim(_boxNormalBtn->position());
}

void MonopolyMainUI::OnReceiveDice(const int& count) {
    engine::Ref<MonopolyMainUI> self(this);
    // The panel has to exist before it can be told where the dice fly, so the target and count are
    // sent from the callback that receives the opened panel. The dice count event is posted later,
    // through data.Callback.
    UIManager::Instance().ShowPanelAsync(kFinishDicePanel, {}, true, {}, {}, [self, count](UIPanel*) {
        if (!self) return;
        GetComboStruct data;
        data.Target = self->_boxNormalBtn.get();
        data.Count = count;
        data.StartOffset = {200, 0};
        data.Callback = [] { EventManager::Instance().PostNameEvent(EventName::UpdateChristmasDiceCount); };
        EventManager::Instance().FireValueEvent(EventName::FinishGetChristmasDiceEndPosition, data);
    });
}

void MonopolyMainUI::OnForceClickDice(const EventObject&) {
    OnClickDice();
}

void MonopolyMainUI::OnForceRefreshProgress(const EventObject&) {
    // Holds back throws, closing and the help and tree buttons until the coins have landed, then
    // hands over to the progress bar.
    freezeforSliderAni = true;
    engine::Ref<MonopolyMainUI> self(this);
    FlyMoney(_boxNormalBtn.get(), [self] {
        if (!self) return;
        self->freezeforSliderAni = false;
        self->ShowSliderAni();
    });
}

void MonopolyMainUI::OnDebugEvent(const MonoPolyEventType& type) {
    const MonoPolyEventType eventType = type;
    const int level = Board().CurLevel();
    // Only GetDice is measured in dice; the other event types take their number from the points
    // table for the current level.
    const int num = eventType == MonoPolyEventType::GetDice ? GameTools::EventRewardDice(level)
                                                            : GameTools::EventRewardPoints(level, eventType);
    engine::Ref<MonopolyMainUI> self(this);
    ShowEventCard(eventType, num, [self, eventType, num] {
        if (!self || !self->curStandSlot_) return;
        engine::Transform* from = self->curStandSlot_->RewardStartPos ? self->curStandSlot_->RewardStartPos.get()
                                                                      : self->curStandSlot_->transform();
        switch (eventType) {
            case MonoPolyEventType::Back: self->BackSlot(-1); break;
            case MonoPolyEventType::GetDice:
                EventManager::Instance().PostNameEvent("ForceShowNormalBtn");
                // The dice are added and saved at once, but counted as pending until they land.
                // With 5 dice and num 3 the board holds 8, pendingDice_ is 3 and shownDice stays
                // 5; DiceLanded(3) then brings it to 8.
                Board().SetDiceCount(Board().DiceCount() + num);
                Board().SaveRankInSubThread();
                self->pendingDice_ += num;
                self->FlyDice(from, num, [self, num] {
                    if (!self) return;
                    self->DiceLanded(num);
                    self->ShowSliderAni();
                });
                break;
            default:
                // The points are booked and saved before the flight starts, so the progress bar
                // that follows it reads the new total.
                Board().SetCurMonoPolyMoney(Board().CurMonoPolyMoney() + num);
                Board().SaveRankInSubThread();
                self->FlyMoney(from, [self] { if (self) self->ShowSliderAni(); });
                break;
        }
    });
}

void MonopolyMainUI::OnDebugGame(const MonoPolyGameType& type) {
    engine::Ref<MonopolyMainUI> self(this);
    GameTools::MonoPolyMiniGame(type, {}, [self](int num) {
        if (!self) return;
        // A result below 1 has nothing to add or fly, so the board goes straight to the progress
        // bar.
        if (num < 1) return self->ShowSliderAni();
        GameTools::AddMonoPolyMoney(num);
        Board().SaveRankInSubThread();
        AudioManager::Instance().PlayMusic("SoundCommon/3");
        engine::Transform* from = self->curStandSlot_ ? self->curStandSlot_->transform() : self->transform();
        self->FlyMoney(from, [self] { if (self) self->ShowSliderAni(); });
    });
}

// ---- The map -----------------------------------------------------------------------------------------------

void MonopolyMainUI::UpdateSlotData() {
    ChristmasManager& board = Board();
    const auto* ring = board.MapSlotData();
    if (!ring) return;
    // After the last level the numbers of that level stay in use: with 10 levels and CurLevel 10
    // the index is 9. The max below keeps the index at 0 or above.
    const int level = std::min(board.CurLevel(), board.GetPassCount() - 1);
    const ChristmasManager::MapItem& map = board.GetMapItem(std::max(level, 0));
    for (const auto& slot : *ring) {
        auto row = map.find(slot->Index);
        // Slots without a row in the level's table keep the number they had.
        if (row == map.end()) continue;
        switch (slot->SlotType) {
            case MonopolySlotType::MonoPolyMoney:
            case MonopolySlotType::Gold:
            case MonopolySlotType::Dice:
                // The casts are unchecked, so the SlotType of a slot must match its class. Points,
                // gold and dice share one class, while the start slot has its own.
                static_cast<MonopolyNoramlRewardSlotData*>(slot.get())->RewardNum = row->second.RewardNum;
                break;
            case MonopolySlotType::StartPos:
                static_cast<MonopolyStartPosSlotData*>(slot.get())->RewardNum = row->second.RewardNum;
                break;
            default:
                break;
        }
    }
}

void MonopolyMainUI::InitMap(std::function<void()> callback, bool initPos) {
    // This lock is released by UnLock, either at the end of StartShowMap or in the error exit
    // below, so every path through here must release it once.
    ++inMove_;
    const auto* ring = Board().MapSlotData();
    // The list gets its full length with empty entries first. A slot that can't be created leaves
    // its entry empty, which keeps list index and board index equal and is why the users of mSlots
    // test for null.
    mSlots.assign(mMapConfig1.size(), {});
    if (!ring || !mMapContent) {
        LogUtility::LogError("board game: the board has no ring to show");
        UnLock();
        // The callback runs even without a ring, so whoever asked for the map can go on.
        if (callback) callback();
        return;
    }
    const bool longScreen = UIRoot::IsLongScreen();
    const std::vector<boardscreen::SlotPlace> places = boardscreen::LayoutRing(mMapConfig1, mSlotSize, mStartPos);
    MonopolySlot* tokenSlot = nullptr;
    MonopolyBaseSlotData* current = Board().CurrSlot();
    // Stops at the shorter of the two lists, as the layout codes and the ring data come from
    // different sources.
    for (size_t i = 0; i < places.size() && i < ring->size(); ++i) {
        MonopolyBaseSlotData* data = (*ring)[i].get();
        const std::shared_ptr<engine::Template>* tpl = &mNormalSlotPrefab;
        if (data->SlotType == MonopolySlotType::Event) tpl = &mEventSlotPrefab;
        else if (data->SlotType == MonopolySlotType::Game) tpl = &mGameSlotPrefab;
        else if (data->SlotType == MonopolySlotType::StartPos) tpl = &mStartSlotPrefab;
        if (!*tpl) continue;
        engine::GameObject* go = (*tpl)->Instantiate(mMapContent.get(), false);
        if (!go) continue;
        go->SetName("Slot" + std::to_string(i));
        // Slots start at zero scale and are popped up one by one by StartShowMap.
        go->transform()->SetLocalScale({0, 0, 0});
        auto* view = go->GetComponent<MonopolySlot>();
        // Reward slots carry a derived view, so a second lookup is made when the first finds none.
        if (!view) view = go->GetComponent<MonopolyRewardSlot>();
        if (!view) continue;
        if (places[i].placed) view->SetPos(places[i].pos, places[i].sibling);
        view->SetData(data, data == current, this);
        mSlots[i] = view;
        if (data == current) tokenSlot = view;
    }
    if (tokenSlot && mPlayer && mPlayerContent) {
        mPlayer->SetParent(mPlayerContent.get(), false);
        mPlayer->SetAsFirstSibling();
        // The token is placed before the reveal and kept at zero scale; StartShowMap grows it once
        // the slots are out. It has to be under mPlayerContent first, since TokenTarget applies
        // its shift in the parent's space.
        mPlayer->SetPosition(TokenTarget(tokenSlot, current->Index));
        mPlayer->SetLocalScale({0, 0, 0});
    }
    // Only the first map on a long screen moves this button, to halfway in height between the
    // title and slot 12: at heights 8 and 4 it goes to 6. Its horizontal position is kept.
    if (longScreen && initPos && _passWndBtn && _titleBgTransform && mSlots.size() > 12 && mSlots[12]) {
        engine::Ref<MonopolyMainUI> self(this);
        DoNextFrame([self] {
            if (!self || !self->mSlots[12]) return;
            const Vector3 a = self->_titleBgTransform->position(), b = self->mSlots[12]->transform()->position();
            self->_passWndBtn->transform()->SetPosition({self->_passWndBtn->transform()->position().x, (a.y + b.y) / 2, 0});
        });
    }
    // A reveal still running belongs to the previous slots and must not go on alongside the new
    // one.
    StopCoroutine(mShowMapCoroutine);
    curStandSlot_ = tokenSlot;
    mShowMapCoroutine = StartCoroutine(StartShowMap(tokenSlot, std::move(callback)));
}

// Returns a world position: the slot's own token anchor if it has one, otherwise the slot itself.
// Callers that tween in local space convert the result with the token's parent.
Vector3 MonopolyMainUI::TokenTarget(MonopolySlot* slot, int index) const {
    engine::Transform* anchor = slot->mPlayerPos ? slot->mPlayerPos.get() : slot->transform();
    Vector3 at = anchor->position();
    const float shift = boardscreen::TokenShift(index, UIRoot::IsLongScreen());
    if (shift != 0 && mPlayer && mPlayer->parent()) {
        engine::Transform* parent = mPlayer->parent();
        // The shift is in canvas units, so it is added in the parent's local space and turned
        // back. Added directly to the world position, 20 would depend on the canvas scale.
        Vector3 local = parent->InverseTransformPoint(at);
        local.x += shift;
        at = parent->TransformPoint(local);
    }
    return at;
}

engine::Routine MonopolyMainUI::StartShowMap(MonopolySlot* playerSlot, std::function<void()> callback) {
    // The reveal runs over many frames, so the slot is held by a Ref and tested again before its
    // idle animation starts.
    engine::Ref<MonopolySlot> token(playerSlot);
    Sound(kOpenSound);
    for (size_t i = 0; i < mSlots.size(); ++i) {
        if (mSlots[i]) mSlots[i]->ShowSlot(0.2f);
        // The reveals overlap, as the next slot starts 0.03 seconds after the last while each gets
        // 0.2. A ring of 24 takes about 0.72 seconds to start; empty entries use up their turn as
        // well.
        co_await engine::Wait::Seconds(0.03f);
    }
    if (mPlayer) Tween::DOScale(mPlayer.get(), 1.0f, 0.2f).SetEase(Ease::OutBack);
    co_await engine::Wait::Seconds(0.075f);
    mInShowOpenAni = false;
    // A mini game drawn but never begun before the board closed is forfeited.
    MonopolyBaseSlotData* current = Board().CurrSlot();
    // CurSlotCanMove is false while the current slot still has something to resolve. Ending the
    // game here and saving it lets the next tap throw the die instead of resuming that game.
    if (current && !GameTools::CurSlotCanMove() && current->SlotType == MonopolySlotType::Game) {
        static_cast<MonopolyGameSlotData*>(current)->GameOver();
        Board().SaveRankInSubThread();
    }
    UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
    SetLockGuideTime(false);
    if (token) token->SetIdleSpine(true);
    // Matches the lock taken in InitMap. It comes before the callback, so the callback finds this
    // lock already released.
    UnLock();
    // A level completed and not paid (the game ended during the bar's catch-up) is paid now.
    if (rebuilds_ == 0) PayUnpaidLevels();
    if (callback) callback();
}

void MonopolyMainUI::RemoveForceGuide() {
    // Safe to call at any time, as it does nothing unless the guide overlay is showing.
    if (!UIManager::Instance().CheckPanelIsShow(kForceGuide)) return;
    // The dice button comes home before the overlay that lifted it goes.
    if (_diceBtnRoot && _diceBtnRootParent && _diceBtnRoot->parent() != _diceBtnRootParent.get()) {
        // Passing true keeps the button where it is on the screen while its parent changes.
        _diceBtnRoot->SetParent(_diceBtnRootParent.get(), true);
        _diceBtnRoot->SetAsFirstSibling();
    }
    UIManager::Instance().RemovePanel(kForceGuide, {}, false);
}

void MonopolyMainUI::UnLock() {
    // Stops at zero because StartMove resets the counter. A late release from a stopped animation
    // would otherwise make it negative and let the next lock go unnoticed.
    inMove_ = std::max(inMove_ - 1, 0);
}

void MonopolyMainUI::ClearBoard() {
    for (auto& slot : mSlots)
        if (slot) engine::Destroy(slot->gameObject());
    mSlots.clear();
    curStandSlot_ = nullptr;
    if (mRewardContent)
        for (int i = mRewardContent->childCount() - 1; i >= 0; --i) engine::Destroy(mRewardContent->GetChild(i)->gameObject());
    if (mPlayerContent)
        for (int i = mPlayerContent->childCount() - 1; i >= 0; --i) {
            engine::Transform* child = mPlayerContent->GetChild(i);
            // The child named Player is kept, since the token is reused by the next InitMap;
            // whatever else was added to its container goes.
            if (child->gameObject()->name() != "Player") engine::Destroy(child->gameObject());
        }
    if (mPlayer) mPlayer->SetLocalScale({0, 0, 0});
}

// Replaces the whole ring, for instance with new reward numbers, and runs the given function once
// the new map is shown. The touch block set here is lifted by StartShowMap.
void MonopolyMainUI::RebuildBoard(std::function<void()> then) {
    UIManager::Instance().ShowPanel(kIgnoreTouchPanel);
    UpdateSlotData();
    ClearBoard();
    ++rebuilds_;
    engine::Ref<MonopolyMainUI> self(this);
    // The new ring is built a frame after the old one was cleared, so the two don't share the
    // container. Passing false for initPos leaves the ladder button where it is.
    DoNextFrame([self, then = std::move(then)]() mutable {
        if (self) self->InitMap(std::move(then), false);
    });
}

// ---- The dice button ---------------------------------------------------------------------------------------

boardscreen::DiceAction MonopolyMainUI::DiceUpAction(bool autoMode, bool lockLongPress) {
    using boardscreen::DiceAction;
    // The lock is tested first because the release that ends a long press must do nothing. Hold to
    // start auto mode, release: ClearLock. Tap again: StopAuto. Tap once more: Tap.
    if (lockLongPress) return DiceAction::ClearLock;
    return autoMode ? DiceAction::StopAuto : DiceAction::Tap;
}

void MonopolyMainUI::OnDiceDown() {
    if (!_longPress) Play(_autoSkeletonGraphic.get(), "Press", false);
}

void MonopolyMainUI::OnDiceUp(bool inside) {
    // Sliding off the button cancels a tap. It also uses up the lock of a long press, and auto
    // mode keeps running if it was on.
    if (!inside) {
        _lockLongPress = false;
        if (!_longPress) Play(_autoSkeletonGraphic.get(), "Bounce", false);
        return;
    }
    switch (DiceUpAction(_longPress, _lockLongPress)) {
        case boardscreen::DiceAction::ClearLock: _lockLongPress = false; break;
        case boardscreen::DiceAction::StopAuto: CancelAutoUseDice(); break;
        case boardscreen::DiceAction::Tap: OnClickDice(); break;
        default: break;
    }
}

void MonopolyMainUI::OnDiceLongPress() {
    ChristmasManager& board = Board();
    // Auto mode needs at least one die, and the guide must have reached the step that teaches the
    // long press.
    if (board.DiceCount() < 1 || board.GuideStep() < static_cast<int>(ChristmasGuideStep::LongPress)) return;
    if (board.GuideStep() == static_cast<int>(ChristmasGuideStep::LongPress) &&
        UIManager::Instance().CheckPanelIsShow(kForceGuide))
        RemoveForceGuide();
    if (_longPress) {
        // Stopping auto mode by a hold sets the lock too. Otherwise _longPress would already be
        // false at the release, which would count as a tap and throw the die.
        _lockLongPress = true;
        CancelAutoUseDice();
        return;
    }
    // Starting needs an idle board, whereas the stop above works in the middle of a walk.
    if (mInShowOpenAni || inMove_ > 0 || freezeforSliderAni) return;
    _longPress = _lockLongPress = true;
    StartAuto();
}

void MonopolyMainUI::StartAuto() {
    engine::Ref<MonopolyMainUI> self(this);
    auto switched = [self] {
        // The switch waits for the grow animation below, so auto mode may have been cancelled in
        // the meantime; the speed must not be raised then.
        if (!self || !self->_longPress) return;
        Vibrate();
        if (auto* spine = self->_autoSkeletonGraphic.get()) {
            spine->Initialize(false);
            spine->AnimationState().SetAnimation(0, "LongPress", false);
            spine->AnimationState().AddAnimation(0, "idle_long", true, 0);
            spine->SetTimeScale(2.0f / 3.0f);
        }
        engine::Time::SetTimeScale(kAutoTimeScale);
        if (auto* glow = self->_autoLightSkeletonGraphic.get()) {
            glow->gameObject()->SetActive(true);
            glow->Initialize(false);
            glow->AnimationState().SetAnimation(0, "LongPress", false);
            glow->AnimationState().AddAnimation(0, "idle_long", true, 0);
        }
        if (self->_autoChangeTransform) self->_autoChangeTransform->gameObject()->SetActive(false);
        self->SetAutoTextVisible(true);
        // Starts the first automatic throw. Later ones come from Continue, so the chain goes on
        // for as long as _longPress stays set.
        self->CheckAutoUseDice();
    };
    if (_autoChangeTransform) {
        _autoChangeTransform->gameObject()->SetActive(true);
        _autoChangeTransform->SetSizeDelta({0, 0});
        autoSeq.Kill();
        autoSeq = Tween::Sequence();
        autoSeq.Append(Tween::DOSizeDelta(_autoChangeTransform.get(), Vector2(280, 280), 0.2f));
        // Without the grow animation's transform the switch is made at once, in the other branch.
        autoSeq.OnComplete(switched);
        autoSeq.SetLink(gameObject());
    } else {
        switched();
    }
}

void MonopolyMainUI::CancelAutoUseDice() {
    if (!_longPress) return;
    // Clearing the flag is what ends the chain: a delayed CheckAutoUseDice finds it false and
    // returns. A walk that is already playing runs to its end at normal speed.
    _longPress = false;
    if (auto* spine = _autoSkeletonGraphic.get()) {
        Play(spine, "Bounce", false);
        spine->SetTimeScale(1.0f);
    }
    if (_autoLightSkeletonGraphic) _autoLightSkeletonGraphic->gameObject()->SetActive(false);
    engine::Time::SetTimeScale(1.0f);
    SetAutoTextVisible(false);
    UpdateDiceShow(false);
    Vibrate();
}

bool MonopolyMainUI::EventEnded() const {
    // The end time itself already counts as ended.
    return ChristmasManager::NowMs() >= AppConst::ChristmasEndTime;
}

bool MonopolyMainUI::CanRoll() const {
    // Three separate locks have to be open: the map's reveal, any walk or map being built, and the
    // progress bar.
    return !mInShowOpenAni && inMove_ < 1 && !freezeforSliderAni;
}

void MonopolyMainUI::OnClickDice() {
    Play(_autoSkeletonGraphic.get(), "Bounce", false);
    // At the long press step of the guide a tap only bounces the button, so the player has to hold
    // it.
    if (Board().GuideStep() == static_cast<int>(ChristmasGuideStep::LongPress) || !CanRoll()) return;
    if (!GameTools::CurSlotCanMove()) {
        // The last stop is still unresolved, for example a game left open, so the tap resumes it
        // and no die is used.
        ExcuteSlot();
        return;
    }
    if (!Throw()) {
        if (!EventEnded()) UIManager::Instance().ShowPanelAsync(kBuyDicePanel);
        return;
    }
}

bool MonopolyMainUI::Throw() {
    ChristmasManager& board = Board();
    // A held card is spent on this throw.
    const bool card = board.HaveDoubleCard() && board.DiceCount() >= 1 && GameTools::CurSlotCanMove();
    std::vector<MonopolySlotReward> results;
    // The callback stores the roll in _preDiceNum, which CheckDoubleCard uses again for the second
    // walk.
    if (!GameTools::UseDice(results, [this](int roll) { _preDiceNum = roll; })) return false;
    RemoveForceGuide();
    if (card) {
        // The held card is cleared before CommitWalk. A walk that stops on another double card
        // sets the flag again there; in the reverse order that new card would be lost.
        board.SetHaveDoubleCard(false);
        // Tells PlayDice to split the die and Continue to start the second walk.
        board.InUseDoubleCard = true;
    }
    CommitWalk(results, "board throw");
    StartMove(std::move(results), true);
    return true;
}

void MonopolyMainUI::CommitWalk(const std::vector<MonopolySlotReward>& results, const char* what) {
    // The coins, dice and card of the stops are paid now, with the throw that reached them.
    int gold = 0, dice = 0;
    bool card = false;
    for (const MonopolySlotReward& step : results) {
        // Stops without a reward add nothing. A walk with gold 50, dice 2 and an event giving 3
        // dice sums to 50 gold and 5 dice; points are not part of this payment.
        if (!step.reward) continue;
        const MonopolyExcuteReward& r = *step.reward;
        if (r.slotType == MonopolySlotType::Gold) gold += r.num;
        if (r.slotType == MonopolySlotType::Dice) dice += r.num;
        if (r.slotType == MonopolySlotType::DoubleCard) card = true;
        if (r.slotType == MonopolySlotType::Event && r.eventType == MonoPolyEventType::GetDice) dice += r.num;
    }
    Payment payment;
    payment.what = what;
    if (gold > 0) payment.items.push_back({static_cast<int>(ItemType::Gold), gold, 0});
    // The coin bar hears of them when the first coin lands.
    payment.showItems = false;
    payment.mark = [dice, card](PaidRecords& paid) {
        ChristmasManager& board = Board();
        // The dice are added without a notification, as the display should change when they land
        // and not now. The snapshot of the board is taken after both changes, so it contains them.
        if (dice > 0) board.UpdateDiceCountWithoutNotify(board.DiceCount() + dice);
        if (card) board.SetHaveDoubleCard(true);
        paid.Add(board.Snapshot());
    };
    // Raised before Pay, so that shownDice leaves out the won dice from the moment they are
    // booked.
    pendingDice_ += dice;
    pendingCard_ = pendingCard_ || card;
    GameDataManager::Instance().Pay(std::move(payment));
}

int MonopolyMainUI::shownDice() const {
    // The count the player sees: dice owned less those still in flight. With 9 owned and 5 pending
    // it is 4.
    return std::max(Board().DiceCount() - pendingDice_, 0);
}

void MonopolyMainUI::DiceLanded(int count) {
    // Stopping at 0 keeps a landing that reports more than is pending from raising the shown count
    // above the real one.
    pendingDice_ = std::max(pendingDice_ - count, 0);
    Board().SetDiceShowCount(shownDice());
    EventManager::Instance().PostNameEvent(EventName::UpdateChristmasDiceCount);
}

void MonopolyMainUI::DoubleCardLanded() {
    pendingCard_ = false;
    UpdateDoubleCardShow();
}

void MonopolyMainUI::CoinsLanded(int count) {
    // The coins were already paid in CommitWalk, so this only refreshes the bar and checks the
    // coin task against the landed count.
    EventManager::Instance().FireValueEvent(EventName::UpdateItemCount, ItemType::Gold);
    RecordServices::Instance().coinTasks().CheckGetCoinCountTask(count);
}

void MonopolyMainUI::StartMove(std::vector<MonopolySlotReward> results, bool showDiceAnim) {
    StopCoroutine(mMoveCoroutine);
    SetLockGuideTime(true);
    // A stopped walk can no longer release its lock, so the counter restarts at 0 and PlayerMove
    // raises it to 1.
    inMove_ = 0;
    mMoveCoroutine = StartCoroutine(PlayerMove(std::move(results), showDiceAnim));
}

void MonopolyMainUI::ExcuteSlot() {
    engine::Ref<MonopolyMainUI> self(this);
    GameTools::ExcuteSlot([self](const std::optional<MonopolyExcuteReward>& reward) {
        if (self) self->OnExcuteSuccess(reward);
    });
}

void MonopolyMainUI::OnExcuteSuccess(const std::optional<MonopolyExcuteReward>& reward) {
    // Used when a stop is resumed by a tap or by auto mode; the current slot is then always the
    // last stop.
    if (reward && curStandSlot_) curStandSlot_->ShowPlayerStop(reward, true, true);
}

void MonopolyMainUI::OnExcuteSuccess(const std::optional<MonopolyExcuteReward>& reward, MonopolySlot* slot, bool isLast) {
    // Used during the walk, where the slot is passed in and isLast separates the final stop from
    // slots that pay in passing.
    if (reward && slot) slot->ShowPlayerStop(reward, isLast, true);
}

void MonopolyMainUI::CheckAutoUseDice() {
    // Delayed calls land here too, so the mode is checked again before anything is thrown.
    if (!_longPress) return;
    if (Board().DiceCount() < 1) {
        // Auto mode is switched off before the offer appears, which puts the game back to normal
        // speed.
        CancelAutoUseDice();
        CheckShowBuyDice();
        return;
    }
    if (!GameTools::CurSlotCanMove()) {
        ExcuteSlot();
        return;
    }
    // The failed throw asks for the board to close through the event, which ends in OnCloseWnd and
    // its checks.
    if (!Throw()) EventManager::Instance().PostNameEvent("CloseMonopolyMainUI");
}

void MonopolyMainUI::CheckDoubleCard() {
    ChristmasManager& board = Board();
    if (!board.InUseDoubleCard) return;
    // Cleared before the second walk starts. When that walk reaches Continue the flag is false, so
    // one card gives one extra walk and no more.
    board.InUseDoubleCard = false;
    UpdateDoubleCardShow();
    engine::Ref<MonopolyMainUI> self(this);
    GameTools::UseDoubleCard(_preDiceNum, [self](std::vector<MonopolySlotReward> results) {
        if (!self) return;
        self->CommitWalk(results, "board double card");
        // No die is shown for this walk: passing false makes PlayerMove clear away the split dice
        // instead.
        self->StartMove(std::move(results), false);
    });
}

void MonopolyMainUI::CheckShowBuyDice() {
    ChristmasManager& board = Board();
    if (board.DiceCount() != 0 || EventEnded()) return;
    const std::int64_t today = ChristmasManager::TodayStartMs();
    // The offer opens by itself once a day: the day's start is stored before opening, so running
    // out of dice again the same day finds an equal value and returns.
    if (today == board.LastAutoShowBuyDiceTime()) return;
    board.SetLastAutoShowBuyDiceTime(today);
    UIManager::Instance().ShowPanelAsync(kBuyDicePanel);
}

// ---- The die -----------------------------------------------------------------------------------------------

engine::Routine MonopolyMainUI::PlayDice(int num) {
    for (auto& d : splitDice_)
        if (d) engine::Destroy(d->gameObject());
    splitDice_.clear();
    // num is an index into the faces, not the number of steps. An index without a die ends the
    // routine at once and the walk starts without one.
    if (num < 0 || num >= static_cast<int>(mDices.size()) || !mDices[num]) co_return;
    engine::RectTransform* die = mDices[num].get();
    engine::Transform* holder = die->parent();
    // The holder is brought to scale 5 here because hiding the die shrinks it to 0.
    if (holder) holder->SetLocalScale({5, 5, 5});
    if (mDiceMask) {
        mDiceMask->SetColor({0, 0, 0, 0});
        mDiceMask->gameObject()->SetActive(true);
        Tween::DOFade(mDiceMask.get(), 0.8f, 0.3f);
    }
    die->gameObject()->SetActive(true);
    if (_cameraTargetImage) _cameraTargetImage->gameObject()->SetActive(true);
    Sound(kDiceSound);
    co_await engine::Wait::Seconds(diceShowTime);
    if (!Board().InUseDoubleCard) {
        if (mDiceMask) Tween::DOFade(mDiceMask.get(), 0.0f, diceHideTime);
        if (holder) {
            engine::Ref<engine::RectTransform> d(die);
            engine::Ref<MonopolyMainUI> self(this);
            Tween::DOScale(holder, 0.0f, diceHideTime).SetEase(Ease::InBack).OnComplete([d, self] {
                if (d) d->gameObject()->SetActive(false);
                if (!self) return;
                if (self->mDiceMask) self->mDiceMask->gameObject()->SetActive(false);
                if (self->_cameraTargetImage) self->_cameraTargetImage->gameObject()->SetActive(false);
            });
        }
        // The routine ends while the die is still shrinking, so the walk starts during the fade.
        co_return;
    }
    bool landed = false;
    UseDoubleCard(_cameraTargetImage ? _cameraTargetImage->position() : die->position(), [&landed] { landed = true; });
    // The split waits until the card has reached the die; UseDoubleCard reports that through the
    // callback.
    co_await engine::Wait::Until([&landed] { return landed; });
    // Two copies of the die split either side, the lights under them.
    const Vector3 at = die->localPosition();
    for (int side : {-1, 1}) {
        engine::GameObject* copy = engine::GameObject::CreateWith<engine::RectTransform>("SplitDie", holder);
        auto* rt = static_cast<engine::RectTransform*>(copy->transform());
        rt->SetSizeDelta(die->sizeDelta());
        rt->SetLocalPosition(at);
        auto* image = copy->AddComponent<engine::Image>();
        // Each copy takes the size, place and sprite of the die, so swapping them for the original
        // further down is not noticeable.
        if (auto* face = die->gameObject()->GetComponent<engine::Image>()) image->SetSprite(face->sprite());
        image->SetRaycastTarget(false);
        splitDice_.push_back(rt);
        // The holder is scaled 5: the split's canvas units are its parent's.
        Tween::DOLocalJump(rt, at + Vector3(side * boardscreen::kSplitOffset / 5.0f, 0, 0), 1.0f * 100 / 5.0f, 1, 0.5f)
            .SetEase(engine::EaseKeys{{0, 0}, {0.6f, 1.1f}, {0.8f, 0.95f}, {1, 1}});
    }
    die->gameObject()->SetActive(false);
    for (auto [light, x] : {std::pair{_doubleCardDiceLight1.get(), -125.0f}, std::pair{_doubleCardDiceLight2.get(), 125.0f}}) {
        if (!light) continue;
        light->gameObject()->SetActive(true);
        light->SetLocalPosition({0, -248, 0});
        Tween::DOLocalJump(light, {x, -248, 0}, 1.0f * 100, 1, 0.5f)
            .SetEase(engine::EaseKeys{{0, 0}, {0.6f, 1.1f}, {0.8f, 0.95f}, {1, 1}});
    }
    // The jumps take half a second, so the pair rests for another half before the first walk.
    // HideDoubleDice clears the mask and the copies when the second walk begins.
    co_await engine::Wait::Seconds(1.0f);
}

void MonopolyMainUI::HideDoubleDice() {
    engine::Ref<MonopolyMainUI> self(this);
    if (mDiceMask) Tween::DOFade(mDiceMask.get(), 0.0f, diceHideTime);
    for (auto& d : splitDice_)
        if (d) Tween::DOScale(d.get(), 0.0f, diceHideTime).SetEase(Ease::InBack);
    // The cleanup waits as long as the fade and shrink take. It also sets the die holders to scale
    // 0, ready for PlayDice to enlarge again.
    DelayToDo(diceHideTime, [self] {
        if (!self) return;
        if (self->mDiceMask) self->mDiceMask->gameObject()->SetActive(false);
        if (self->_cameraTargetImage) self->_cameraTargetImage->gameObject()->SetActive(false);
        for (auto& d : self->splitDice_)
            if (d) engine::Destroy(d->gameObject());
        self->splitDice_.clear();
        for (auto* light : {self->_doubleCardDiceLight1.get(), self->_doubleCardDiceLight2.get()})
            if (light) light->gameObject()->SetActive(false);
        for (auto& die : self->mDices)
            if (die && die->parent()) die->parent()->SetLocalScale({0, 0, 0});
    });
}

// ---- The walk ----------------------------------------------------------------------------------------------

engine::Routine MonopolyMainUI::PlayerMove(std::vector<MonopolySlotReward> rewards, bool showDiceAnim) {
    ++inMove_;
    if (rewards.empty()) {
        mInShowOpenAni = false;
        co_return;
    }
    StopCoroutine(mDiceCoroutine);
    if (showDiceAnim) {
        // The die's face follows from the number of entries: a walk of four shows mDices[3].
        mDiceCoroutine = StartCoroutine(PlayDice(static_cast<int>(rewards.size()) - 1));
        co_await engine::Wait::Until([this] { return mDiceCoroutine.IsDone(); });
    } else {
        HideDoubleDice();
        co_await engine::Wait::NextFrame();
    }
    if (!mPlayer) co_return;
    engine::RectTransform* token = mPlayer.get();
    mMoveSeq.Kill();
    mMoveSeq = Tween::Sequence();
    mMoveSeq.Append(Tween::DOScale(token, Vector3(1, playerJumpScale, 1), playerPreJumpTime).SetEase(Ease::OutSine));
    mMoveSeq.Append(Tween::DOScale(token, Vector3(1, 1, 1), playerPreJumpTime * 0.7f).SetEase(Ease::OutSine));
    // Taken before the walk changes curStandSlot_, so the callback restores the slot the token
    // leaves.
    engine::Ref<MonopolySlot> leaving(curStandSlot_.get());
    mMoveSeq.AppendCallback([leaving] {
        if (leaving) leaving->Restore();
        Sound(kStepSound);
    });
    engine::Ref<MonopolyMainUI> self(this);
    MonopolySlot* last = nullptr;
    bool lastPaysNothing = false;
    engine::Sequence previousUp;
    for (size_t i = 0; i < rewards.size(); ++i) {
        const MonopolySlotReward& step = rewards[i];
        // An entry without a slot view is passed over, so the token hops on to the next slot that
        // has one.
        if (step.index < 0 || step.index >= static_cast<int>(mSlots.size()) || !mSlots[step.index]) continue;
        MonopolySlot* view = mSlots[step.index].get();
        // Every state except PassBy counts as a stop.
        const bool isLast = step.moveState != MonoPolyPlayerMoveState::PassBy;
        engine::Ref<MonopolySlot> v(view);
        mMoveSeq.AppendCallback([self, v] {
            if (self) self->curStandSlot_ = v.get();
        });
        // The hop, in the token container's space, starting with the previous slot's rise.
        engine::Transform* parent = token->parent();
        const Vector3 target = parent ? parent->InverseTransformPoint(TokenTarget(view, step.index)) : TokenTarget(view, step.index);
        engine::Tweener hop = Tween::DOLocalJump(token, target, mPlayerJumpPower, 1, playerJumpTime).SetEase(Ease::OutSine);
        // The first step has no earlier slot whose rise it could share, so its hop is appended
        // after the take-off.
        if (previousUp.IsActive()) mMoveSeq.Join(hop);
        else mMoveSeq.Append(hop);
        mMoveSeq.Append(view->GetSlotDownSeq(slotDownAndUpTime));
        // The token sinks together with the slot under it, by playerJumpDownDis. The next hop
        // starts from there and needs no correction.
        mMoveSeq.Join(Tween::DOLocalMoveY(token, target.y - playerJumpDownDis, slotDownAndUpTime).SetEase(Ease::Linear));
        // The callback runs long after this loop, so it keeps its own copy of the reward.
        const std::optional<MonopolyExcuteReward> reward = step.reward;
        mMoveSeq.AppendCallback([self, v, reward, isLast] {
            if (self && v && reward) self->OnExcuteSuccess(reward, v.get(), isLast);
        });
        if (!isLast) {
            mMoveSeq.AppendCallback([] { Sound(kStepSound); });
        } else {
            engine::Sequence squash = Tween::Sequence();
            squash.Append(Tween::DOScale(token, Vector3(1, playerJumpScale, 1), playerPreJumpTime * 0.8f).SetEase(Ease::OutSine));
            squash.Append(Tween::DOScale(token, Vector3(1, 1, 1), playerPreJumpTime * 0.8f).SetEase(Ease::OutSine));
            mMoveSeq.Join(squash);
        }
        previousUp = view->GetSlotUpSeq(slotDownAndUpTime);
        mMoveSeq.Append(previousUp);
        last = view;
        // A stop with a reward is carried on by the slot's own handling; one without needs
        // FinishMoveWithoutReward, or the lock taken at the start of the walk would stay.
        lastPaysNothing = isLast && !reward;
    }
    if (last && token->parent()) {
        // After the last slot no hop follows, so the token is raised to its resting height along
        // with the slot.
        const Vector3 rest = token->parent()->InverseTransformPoint(TokenTarget(last, last->data() ? last->data()->Index : 0));
        mMoveSeq.Join(Tween::DOLocalMoveY(token, rest.y, slotDownAndUpTime).SetEase(Ease::Linear));
    }
    if (lastPaysNothing) mMoveSeq.AppendCallback([self] { if (self) self->FinishMoveWithoutReward(); });
    mMoveSeq.SetLink(gameObject());
    const float length = mMoveSeq.Duration();
    co_await engine::Wait::Seconds(length);
    mInShowOpenAni = false;
}

void MonopolyMainUI::FinishMoveWithoutReward() {
    // A pending progress bar goes first and takes over from here.
    if (Board().NeedShowProgressAnim) {
        ShowSliderAni();
        return;
    }
    UnLock();
    // The lock is already released, so touches are blocked for the same second that passes before
    // the board goes on.
    BlockTouches(1.0f);
    engine::Ref<MonopolyMainUI> self(this);
    DelayToDo(1.0f, [self] {
        if (!self) return;
        if (self->EventEnded() && Board().DiceCount() < 1) {
            self->CancelAutoUseDice();
            return;
        }
        self->SetLockGuideTime(false);
        self->Continue(0.0f);
    });
}

void MonopolyMainUI::Continue(float autoDelay) {
    CheckNextGuide();
    // The second walk of a card comes before auto mode. Otherwise an automatic throw could start
    // from the first walk's stop and the extra walk would be skipped.
    if (Board().InUseDoubleCard) {
        CheckDoubleCard();
        return;
    }
    if (_longPress) {
        // With no delay the next throw starts within this call; otherwise CheckAutoUseDice tests
        // the mode again after the wait.
        if (autoDelay <= 0) {
            CheckAutoUseDice();
        } else {
            engine::Ref<MonopolyMainUI> self(this);
            DelayToDo(autoDelay, [self] { if (self) self->CheckAutoUseDice(); });
        }
        return;
    }
    CheckShowBuyDice();
}

void MonopolyMainUI::BlockTouches(float seconds) {
    UIManager::Instance().ShowPanel(kIgnoreTouchPanel);
    DelayToDo(seconds, [] { UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false); });
}

// ---- Back ----------------------------------------------------------------------------------------------------

void MonopolyMainUI::BackSlot(int index) {
    MonopolyBaseSlotData* current = Board().CurrSlot();
    // A negative index means the slot the board data already stands on; by then the data has moved
    // and only the token is behind.
    const int at = index < 0 ? (current ? current->Index : 0) : index;
    if (at < 0 || at >= static_cast<int>(mSlots.size()) || !mSlots[at] || !mPlayer) {
        // With no slot or token to animate, the progress bar still follows, so the board doesn't
        // stall.
        ShowSliderAni();
        return;
    }
    curStandSlot_ = mSlots[at];
    engine::RectTransform* token = mPlayer.get();
    engine::Image* icon = nullptr;
    if (engine::Transform* t = token->Find("Icon")) icon = t->gameObject()->GetComponent<engine::Image>();
    backSeq.Kill();
    backSeq = Tween::Sequence();
    backSeq.Append(Tween::DOScaleX(token, 1.5f, backDownTime).SetEase(Ease::OutSine));
    if (icon) backSeq.Join(Tween::DOFade(icon, 0.1f, backDownTime).SetEase(Ease::InSine));
    backSeq.Join(Tween::DOScaleY(token, 0.7f, backDownTime).SetEase(Ease::OutSine));
    backSeq.AppendInterval(0.05f);
    // The token shrinks to zero width before it is moved, so the jump to the target slot in the
    // callback below can't be seen.
    backSeq.Append(Tween::DOScaleX(token, 0.0f, backDownTime));
    backSeq.Join(Tween::DOScaleY(token, 2.0f, backDownTime));
    engine::Ref<MonopolyMainUI> self(this);
    engine::Ref<MonopolySlot> slot(curStandSlot_.get());
    const Vector3 target = TokenTarget(curStandSlot_.get(), at);
    backSeq.AppendCallback([self, target] {
        if (self && self->mPlayer) self->mPlayer->SetPosition(target);
    });
    backSeq.AppendInterval(0.1f);
    backSeq.AppendCallback([slot] {
        // The slot reacts to the token's arrival but is given no reward.
        if (slot) slot->ShowPlayerStop(std::nullopt, true, false);
    });
    if (icon) backSeq.Append(Tween::DOFade(icon, 0.6f, backDownTime));
    backSeq.Join(Tween::DOScale(token, 1.0f, backShowTime).SetEase(Ease::OutBack));
    backSeq.AppendCallback([] { Sound(kStepSound); });
    if (icon) {
        // The icon flickers through 0.2, 0.8 and 0.4 before it ends fully visible at 1.
        backSeq.Append(Tween::DOFade(icon, 0.2f, flashTime / 2).SetEase(Ease::OutCubic));
        backSeq.Append(Tween::DOFade(icon, 0.8f, flashTime / 2).SetEase(Ease::OutCubic));
        backSeq.Append(Tween::DOFade(icon, 0.4f, flashTime).SetEase(Ease::OutCubic));
        backSeq.Append(Tween::DOFade(icon, 1.0f, flashTime).SetEase(Ease::OutCubic));
    }
    backSeq.OnComplete([self] {
        if (!self) return;
        self->ShowSliderAni();
    });
    backSeq.SetLink(gameObject());
}

// ---- The event card -----------------------------------------------------------------------------------------

void MonopolyMainUI::ShowEventCard(MonoPolyEventType type, int num, std::function<void()> callback) {
    // Read when the card is requested, so the card keeps this choice even if auto mode ends while
    // it is opening.
    const bool autoClick = _longPress;
    // Two callbacks need the same function, one for the opened card and one for a failed opening,
    // so they share it.
    auto shared = std::make_shared<std::function<void()>>(std::move(callback));
    UIManager::Instance().ShowPanelAsync(
        kCardPanel, {}, true, {}, {},
        [type, num, autoClick, shared](UIPanel* panel) {
            if (auto* card = dynamic_cast<MonopolyCardUIPanel*>(panel))
                card->SetData(static_cast<int>(type), num, autoClick, *shared);
        },
        {}, [shared] {
            // The card could not open: the board goes on as if it had been read.
            if (*shared) (*shared)();
        });
}

// ---- Closing -----------------------------------------------------------------------------------------------

void MonopolyMainUI::OnCloseWnd() {
    // closing_ stops a second close while the panel is being removed.
    if (mInShowOpenAni || inMove_ > 0 || freezeforSliderAni || closing_) return;
    if (EventEnded()) {
        ChristmasManager& board = Board();
        board.SetEndCanShowIcon(false);
        EventManager::Instance().FireNameEvent(EventName::UpdateChristmasIconShow);
        if (_boxGuideSpine) _boxGuideSpine->gameObject()->SetActive(false);
        UIManager::Instance().ShowPanel(kIgnoreTouchPanel);
        const bool diceLeft = board.DiceCount() > 0;
        engine::Ref<MonopolyMainUI> self(this);
        // closing_ is set only here and not at the start of this branch, because the player may
        // still choose to stay and use the remaining dice.
        auto closeBoard = [self] {
            if (self) {
                self->closing_ = true;
                EventManager::Instance().FireValueEvent<bool>(EventName::UpdateHelpGameVisibleState, true);
                UIManager::Instance().RemovePanel(kPanelName);
            }
        };
        // Opens the end panel and passes it the state through an event once it exists. If it can't
        // open, touches are released and the board closes, so the player is not left behind the
        // touch block.
        auto openEnd = [closeBoard](bool state, BoolAction closed) {
            UIManager::Instance().ShowPanelAsync(
                kEndPanel, [] { UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false); }, true, {}, {},
                [state](UIPanel*) { EventManager::Instance().FireValueEvent<bool>(EventName::ChristmasEndShowState, state); },
                std::move(closed), [closeBoard] {
                    UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
                    closeBoard();
                });
        };
        if (diceLeft) {
            openEnd(true, [openEnd, closeBoard](bool useDice) {
                // The player wants to spend the remaining dice, so the board stays open. Otherwise
                // the end panel opens a second time with state false, and closing that one closes
                // the board.
                if (useDice) return;
                UIManager::Instance().ShowPanel(kIgnoreTouchPanel);
                openEnd(false, [closeBoard](bool) { closeBoard(); });
            });
        } else {
            openEnd(false, [closeBoard](bool) { closeBoard(); });
        }
        return;
    }
    closing_ = true;
    EventManager::Instance().FireValueEvent<bool>(EventName::UpdateHelpGameVisibleState, true);
    UIManager::Instance().RemovePanel(kPanelName);
}

// ---- The guide timer and the dice hint -------------------------------------------------------------------------

void MonopolyMainUI::SetLockGuideTime(bool /*value*/) {
    // The argument is ignored: locking and releasing both hide the hint and give it 2 seconds
    // before it can show again.
    if (_boxGuideSpine) _boxGuideSpine->gameObject()->SetActive(false);
    waitShowNextGuideTime = 2.0f;
}

void MonopolyMainUI::Update() {
    UIPanel::Update();
    // The reward tip closes on a touch outside the gift box.
    if (_checkTouch && engine::Input::GetMouseButtonDown(0) && mGiftBoxBtn) {
        auto* rt = static_cast<engine::RectTransform*>(mGiftBoxBtn->transform());
        if (!engine::RectTransformUtility::RectangleContainsScreenPoint(rt, engine::Input::mousePosition(), nullptr))
            HideTip();
    }
    if (!_boxGuideSpine) return;
    const bool touching = engine::Input::GetMouseButton(0);
    // The hint is for an idle beginner: it stays away during a touch or walk, under other panels
    // and once more than 5 dice have been used.
    if (touching || inMove_ > 0 || Board().UseDiceCount() > 5 ||
        !UIManager::Instance().CheckIsMainSinglePanel(kPanelName)) {
        _boxGuideSpine->gameObject()->SetActive(false);
        // While there are dice the wait is held at 3 seconds, so the hint comes that long after
        // the board turns idle.
        if (Board().DiceCount() >= 1) waitShowNextGuideTime = 3.0f;
        return;
    }
    waitShowNextGuideTime -= engine::Time::deltaTime();
    if (waitShowNextGuideTime <= 0) {
        _boxGuideSpine->gameObject()->SetActive(true);
        Play(_boxGuideSpine.get(), "03", false);
        // Plays the hint again every 3 seconds for as long as the board stays idle.
        waitShowNextGuideTime = 3.0f;
    }
}

}  // namespace tessavel
