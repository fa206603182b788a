/*
 * Runs the coin-award panel from its opening event to its removal. OnFinishLevelInfo serves a won
 * level and waits for a button; OnGetAward serves purchased coins and goes on by itself. Both
 * routes meet in PlayGetCoinAnim, which leads through StartCoinFlight and PayAtLanding to
 * OnFlightEnd and GotoNextPanel. The flag _inAnim turns presses away once an award has begun,
 * while _paid and _closed limit paying and closing to one time. Tween and delay callbacks that
 * touch the panel hold a Ref and test it first, since the panel may be destroyed before they run.
 */
#include "level/finish/FinishGetAwardUIPanel.h"

#include <any>
#include <string>

#include "base/const/AppConst.h"
#include "gamedata/seams/AppServices.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "board/core/LevelFlowServices.h"
#include "board/core/LevelGameData.h"
#include "board/core/PlayCountServices.h"
#include "engine/text/Shadow.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "gameui/FunctionUnlcokManager.h"
#include "level/finish/FinishServices.h"
#include "level/finish/PanelFeed.h"
#include "level/screen/GameTopBarEvents.h"
#include "base/data/ConstData.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel {

namespace {

using engine::Tween;

const SeamOwner kFinishAwardSeams([] { FinishServices::Instance(); });

GameDataManager& Gdm() {
    return GameDataManager::Instance();
}

using finish::LevelOf;

// Null is accepted here and in the helpers below, so a template that lacks a part skips that step.
void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

void SetShown(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

// Finds tweens by their target, the transform. Grow sets that same target on its scale tween; a
// tween without it would keep running.
void KillTweens(engine::Component* c) {
    if (c) Tween::Kill(c->transform());
}

void Grow(engine::Component* c, float delay = 0) {
    if (!c) return;
    // The scale drops to zero at once, not after the delay, so a view that waits its turn stays
    // invisible meanwhile.
    c->transform()->SetLocalScale(engine::Vector3::zero());
    Tween::DOScale(c->transform(), 1.0f, FinishGetAwardUIPanel::kGrowSeconds)
        .SetDelay(delay)
        .SetTarget(c->transform());
}

void FadeGroup(engine::CanvasGroup* group, float from, float to) {
    if (!group) return;
    // A fade still running is ended first, or two tweens would write the same alpha.
    Tween::Kill(group);
    group->SetAlpha(from);
    Tween::DOFade(group, to, FinishGetAwardUIPanel::kGrowSeconds).SetTarget(group);
}

}  // namespace

void FinishGetAwardUIPanel::OnEnable() {
    UIPanel::OnEnable();
    auto& events = EventManager::Instance();
    events.RegisterEvent(EventName::FinishLevelInfo, this, &FinishGetAwardUIPanel::OnFinishLevelInfo);
    events.RegisterEvent(EventName::GetAward, this, &FinishGetAwardUIPanel::OnGetAward);
    events.RegisterEvent(EventName::FinishGetCoinRVLoadSuccess, this,
                         &FinishGetAwardUIPanel::OnFinishGetCoinRVLoadSuccess);
    // Paired with the opposite value in OnDisable, just as each registration above has its
    // counterpart there.
    events.FireValueEvent(EventName::TryStopRenderParticles, false);
}

void FinishGetAwardUIPanel::OnDisable() {
    auto& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::FinishLevelInfo, this, &FinishGetAwardUIPanel::OnFinishLevelInfo);
    events.UnRegisterEvent(EventName::GetAward, this, &FinishGetAwardUIPanel::OnGetAward);
    events.UnRegisterEvent(EventName::FinishGetCoinRVLoadSuccess, this,
                           &FinishGetAwardUIPanel::OnFinishGetCoinRVLoadSuccess);
    events.FireValueEvent(EventName::TryStopRenderParticles, true);
    UIPanel::OnDisable();
}

void FinishGetAwardUIPanel::Start() {
    UIPanel::Start();
    // Clicks are bound in Start and not in OnEnable, so enabling the panel again adds no second
    // handler.
    if (_doubleBtn) AddButtonClick(_doubleBtn.get(), [this] { OnDoubleClick(); });
    if (_singleBtn) AddButtonClick(_singleBtn.get(), [this] { OnSingleClick(); });
    if (_coinBarScript) _coinBarScript->UpdateAddIconShow(false);
    UiServices::Instance().PlaySound(kSound);
    if (_centerTransform)
        _centerTransform->SetLocalScale(engine::Vector3::one() *
                                        (UIRoot::IsLongScreen() ? kLongScreenScale : kScreenScale));
    ShowShine(true, true);
}

// High quality shows particles and other settings show the rotating light. The two tests are
// opposites, so one award does not get both.
void FinishGetAwardUIPanel::ShowShine(bool coin, bool piece) {
    const bool high = Gdm().QualityType == QualityType::High;
    SetShown(_CoinParticles.get(), coin && high);
    SetShown(_CoinRotateLight.get(), coin && !high);
    SetShown(_pieceParticles.get(), piece && high);
    SetShown(_pieceRotateLight.get(), piece && !high);
}

void FinishGetAwardUIPanel::ShowRoot(finishaward::AwardRoot root) {
    _shownRoot = root;
    // The enum value is the index, so this order must match AwardRoot: Coin 0, Piece 1, EventItem
    // 2.
    engine::RectTransform* roots[] = {_coinRoot.get(), _pieceRoot.get(), _compRoot.get()};
    engine::RectTransform* shown = roots[int(root)];
    for (engine::RectTransform* r : roots) SetShown(r, r == shown);
    if (shown) shown->SetAsFirstSibling();
}

void FinishGetAwardUIPanel::SetLabel(int value) {
    if (_getCoins) _getCoins->SetText("+" + std::to_string(value), false);
}

// The payload's level kind picks the root that is shown, while the amount, label and buttons
// follow the level in play. The order matters: the type and path level come first, because the
// double button's state and the award depend on them, and the entrance comes last, because it
// needs to know whether the double button is shown. A payload without a level is logged and
// changes nothing.
void FinishGetAwardUIPanel::OnFinishLevelInfo(const EventObject& data) {
    std::shared_ptr<const LevelInfoBaseData> level = LevelOf(data);
    if (!level) {
        LogUtility::LogError("FinishLevelInfo without a level");
        return;
    }
    _currentLevelInfo = std::move(level);
    const LevelFlowServices& flow = LevelFlowServices::Instance();
    ShowRoot(
        finishaward::DisplayRootFor(_currentLevelInfo->LevelType,
                                    {flow.loopMerge().GetLoopActvityId(), flow.dig().WaBaoIsOpen(),
                                     flow.loopMerge().NewMergeIsOpen(), flow.boardGame().ChristmasIsOpen()}));

    const LevelGameData* inPlay = CurrentLevelGameData();
    // Without a level in play the panel acts as for a list level with no row, which pays 0 unless
    // the player is new.
    _type = inPlay ? inPlay->ActivityLevelType : ActivityLevelType::Normal;
    _activityLevelIndex = inPlay ? inPlay->ActivityLevelIndex : 0;
    // Cleared first, so a level that is not on the path, or a failed lookup, leaves null and the
    // award becomes 0.
    _pathLevel = nullptr;
    if (finishaward::IsPathType(_type)) {
        const LevelInfoBaseData* info =
            GameDataServices::Instance().mainLevelPath().GetLevelInfo(_activityLevelIndex);
        // The level kind is tested before the cast, because the lookup returns the base type and
        // CoinAward and PieceAward exist on the activity type.
        if (info && info->LevelType == int(LevelType::Activity))
            _pathLevel = static_cast<const LevelInfoActivityData*>(info);
    }

    UserData* user = Gdm().UserData.get();
    const bool newPlayer = user && user->NewPlayer;
    bool doubleShown = true;
    if (newPlayer) {
        doubleShown = false;
        if (_doubleBtn) SetShown(_doubleBtn->transform()->parent(), false);
        SetShown(_newPlayerTip1.get(), true);
        if (_tittleRoot)
            for (LocalizationText* text :
                 _tittleRoot->gameObject()->GetComponentsInChildren<LocalizationText>(true))
                text->SetKey(kNewPlayerTitleKey);
    } else {
        const IFeatureUnlocks& unlocks = GameDataServices::Instance().featureUnlocks();
        // Both checks must pass for the double button to stay. The free double is considered after
        // them, so it cannot bring back a locked button.
        if (!unlocks.CheckCanShow(FunctionType::RVDoubleCoin) ||
            !unlocks.CheckCanUnlock(FunctionType::RVDoubleCoin)) {
            doubleShown = false;
            LockDoubleCoin();
        } else if (finishaward::FreeDouble(
                       _type, FunctionUnlcokManager::Instance().GetUnlockLevel(FunctionType::RVDoubleCoin),
                       _activityLevelIndex)) {
            // OnDoubleClick reads this flag and skips the video, so the ad mark on the button is
            // hidden too.
            _freeWatchRvAd = true;
            SetShown(_doubleBtnAd.get(), false);
        }
    }

    finishaward::AwardInputs in;
    in.newPlayer = newPlayer;
    in.type = _type;
    // Points into the level in play and is used within this call alone.
    in.row = inPlay ? &inPlay->LevelDifficultyData : nullptr;
    in.rotate = inPlay && inPlay->LevelGameSaveData && inPlay->LevelGameSaveData->Rotate;
    in.pathLevel = _pathLevel;
    _willGetAward = finishaward::AwardFor(in);

    if (!newPlayer) {
        // The coin bars start from the count before the award the win has credited.
        const int before = finishaward::IsStageType(_type) ? 0 : _willGetAward;
        // The callback captures the number and not the panel, so it may run after the panel is
        // gone. With a balance of 350 and an award of 50, the bars start from 300.
        DoNextFrame([before] {
            const UserData* u = Gdm().UserData.get();
            const int gold = u ? u->GetItemCount(ItemType::Gold) : 0;
            EventManager::Instance().FireValueEvent(EventName::UpdateCoinBarShow, gold - before);
        });
        if (finishaward::IsStageType(_type) && _shownRoot == finishaward::AwardRoot::EventItem &&
            _compImage) {
            const LevelFlowServices& flow = LevelFlowServices::Instance();
            const ILoopMergeLooks& looks = FinishServices::Instance().loopMergeLooks();
            const IDigLooks& wandLooks = FinishServices::Instance().digLooks();
            const LoopActvityId loop = flow.loopMerge().GetLoopActvityId();
            // At most one of the two tests below can match, as each wants a different loop event.
            // When the board game alone brought up this root, the key stays empty and the image
            // keeps the template's sprite.
            std::string key;
            if (loop == LoopActvityId::Wabao && flow.dig().WaBaoIsOpen())
                key = wandLooks.WaBaoMagicSpriteKey();
            if (loop == LoopActvityId::Merge && flow.loopMerge().NewMergeIsOpen())
                key = looks.MergeItemSpriteKey();
            if (!key.empty()) {
                // An existing keeper is reused, so repeated events do not pile up components.
                auto* keeper = gameObject()->GetComponent<SpriteKeeper>();
                if (!keeper) keeper = gameObject()->AddComponent<SpriteKeeper>();
                if (engine::Sprite* sprite = keeper->Keep(key)) _compImage->SetSprite(sprite);
            }
        }
        if (finishaward::IsPathType(_type) && _pieceSkeletonGraphic) {
            auto& state = _pieceSkeletonGraphic->AnimationState();
            state.SetAnimation(0, kPieceActive, false);
            // Queued behind the one-shot animation on the same track, then looped.
            state.AddAnimation(0, kPieceIdle, true, 0.0f);
        }
        if (_type != ActivityLevelType::Normal) {
            IInterstitialAds& ads = FinishServices::Instance().interstitial();
            const finishaward::EndAdRule rule = finishaward::EndInterstitialRule(
                _type, ads.CheckIntAdUnlock(), Gdm().KeepGameData.ShowAdAtGameEnd);
            // List levels and new players do not reach this line and keep the field's earlier
            // value.
            _needPlayIntAd = rule.allowed;
            if (AppConst::LogOpen && !rule.log.empty()) LogUtility::Log(rule.log);
        }
    }

    // On a main-path level this label shows the decoration pieces, while the single and double
    // counts below show coins.
    if (_getCoins) _getCoins->SetText(finishaward::LabelFor(_type, _willGetAward, _pathLevel), false);
    if (_doubleCount)
        _doubleCount->SetText(std::to_string(_willGetAward * ConstData::FinishAdGetCoinRate), false);
    if (_singleCount) _singleCount->SetText(std::to_string(_willGetAward), false);
    if (_discount) _discount->SetText("x" + std::to_string(ConstData::FinishAdGetCoinRate), false);
    PlayEntrance(doubleShown);
}

// Leaves the take button as the one choice and dresses it like the double button by copying sprite
// and colour. The copy needs both target graphics to be Images; otherwise the take button keeps
// its own look and just the shadows change colour.
void FinishGetAwardUIPanel::LockDoubleCoin() {
    if (_doubleBtn) SetShown(_doubleBtn->transform()->parent(), false);
    if (!_singleBtn) return;
    auto* single = dynamic_cast<engine::Image*>(_singleBtn->targetGraphic());
    auto* twin = _doubleBtn ? dynamic_cast<engine::Image*>(_doubleBtn->targetGraphic()) : nullptr;
    if (single && twin) {
        single->SetSprite(twin->sprite());
        single->SetColor(twin->color());
    }
    for (engine::Shadow* shadow : _singleBtn->gameObject()->GetComponentsInChildren<engine::Shadow>(true))
        shadow->SetEffectColor(kLockedShadow);
}

// Grows all three award roots although ShowRoot left one active at most; the scale of a hidden
// root has no visible effect. The take button follows the double one by kSingleDelay, or starts at
// once when there is no double button to wait for. The pulse starts when the later of the two has
// finished growing.
void FinishGetAwardUIPanel::PlayEntrance(bool doubleShown) {
    Grow(_tittleRoot.get());
    Grow(_coinRoot.get());
    Grow(_pieceRoot.get());
    Grow(_compRoot.get());
    Grow(_getCoins.get());
    FadeGroup(_tipCanvasGroup.get(), 0, 1);
    const float d = doubleShown ? kSingleDelay : 0.0f;
    Grow(_doubleBtn.get());
    Grow(_singleBtn.get(), d);
    engine::Ref<FinishGetAwardUIPanel> self(this);
    DelayToDo(d + kGrowSeconds, [self] {
        // A press during the entrance has already started the award, so no pulse may begin.
        if (!self || self->_inAnim) return;
        const bool preferDouble = finishaward::PrefersDouble(self->_type, self->_activityLevelIndex);
        engine::Button* button = preferDouble ? self->_doubleBtn.get() : self->_singleBtn.get();
        if (!button) return;
        // Ends a grow tween that may still be on its last step and sets full size, so that it does
        // not fight the pulse over the scale.
        Tween::Kill(button->transform());
        button->transform()->SetLocalScale(engine::Vector3::one());
        // Remembered so that StopBubbleAnim stops the button that really pulses.
        self->_pulsed = button->transform();
        self->_bubbleAnimData = GameTools::PlayBubbleAnim(button->transform(), kPulseWait, -1, false, 1.0f);
    });
}

void FinishGetAwardUIPanel::StopBubbleAnim() {
    if (_pulsed) GameTools::StopBubbleAnim(_pulsed.get(), _bubbleAnimData, 1.0f);
    // Clearing the reference makes a second call do nothing, which matters because a press and
    // OnDestroy both call this.
    _pulsed = nullptr;
}

void FinishGetAwardUIPanel::PlayTitleFadeOutAnim() {
    if (_titleCanvasGroup) {
        Tween::Kill(_titleCanvasGroup.get());
        Tween::DOFade(_titleCanvasGroup.get(), 0.0f, kGrowSeconds).SetTarget(_titleCanvasGroup.get());
    }
    if (CircleOutline* outline = _titleCircleOutline.get()) {
        engine::Ref<CircleOutline> ref(outline);
        // The outline has no group alpha of its own to fade, so its colour is tweened through a
        // getter and a setter. If the outline is destroyed midway, the getter returns clear and
        // the setter does nothing.
        Tween::To(
            [ref] {
                return ref ? ref->effectColor() : engine::Color{0, 0, 0, 0};
            },
            [ref](engine::Color c) {
                if (auto* o = ref.get()) o->SetEffectColor(c);
            },
            engine::Color{0, 0, 0, 0}, 0.05f)
            .SetTarget(outline);
    }
}

void FinishGetAwardUIPanel::OnSingleClick() {
    if (_inAnim) return;
    // OnFlightEnd reads this. Each accepted press sets it anew, so a double press that brought no
    // video does not block the interstitial after a later single press.
    _canPlayInTAd = true;
    PlayGetCoinAnim(0, false, false);
    StopBubbleAnim();
    KillTweens(_tittleRoot.get());
    PlayTitleFadeOutAnim();
    if (_coinRoot) {
        // The entrance may still be growing this root to 1, which would work against the shrink.
        Tween::Kill(_coinRoot.get());
        Tween::DOScale(_coinRoot.get(), 0.0f, kGrowSeconds).SetTarget(_coinRoot.get());
    }
    // Starts from the current alpha, so a press during the entrance causes no jump.
    FadeGroup(_tipCanvasGroup.get(), _tipCanvasGroup ? _tipCanvasGroup->alpha() : 1, 0);
    SetShown(_doubleBtn.get(), false);
    SetShown(_singleBtn.get(), false);
}

// Pays nothing itself. The free double, a watched video and the developer switch all end in
// FinishGetCoinRVLoadSuccess, whose handler starts the award. Until that event arrives _inAnim
// stays false, so the take button still works if no video comes.
void FinishGetAwardUIPanel::OnDoubleClick() {
    if (_inAnim) return;
    _canPlayInTAd = false;
    if (_freeWatchRvAd) {
        EventManager::Instance().PostNameEvent(EventName::FinishGetCoinRVLoadSuccess);
        return;
    }
    IRewardedVideos& videos = AppServices::Instance().rewardedVideos();
    if (videos.CheckRvAdReady(true)) {
        videos.ShowRvAd({}, kRvTag, kRvPointEvent, EventName::FinishGetCoinRVLoadSuccess);
        return;
    }
    // The developer switch skips the video only in a developer run.
    const BaseData* base = Gdm().BaseData.get();
    if (HonourRvJumpOver(base && base->RvJumpOver, AppConst::DebugMode))
        EventManager::Instance().PostNameEvent(EventName::FinishGetCoinRVLoadSuccess);
}

void FinishGetAwardUIPanel::OnFinishGetCoinRVLoadSuccess(const EventObject&) {
    // A video that pays out after the award has started (a second press, or the take button in
    // between) changes nothing: the award is paid once.
    if (_inAnim) return;
    // Set here and not left to PlayGetCoinAnim, because the slide and the count-up run first and
    // presses must be refused during them.
    _inAnim = true;
    StopBubbleAnim();
    KillTweens(_tittleRoot.get());
    PlayTitleFadeOutAnim();
    FadeGroup(_tipCanvasGroup.get(), _tipCanvasGroup ? _tipCanvasGroup->alpha() : 1, 0);
    SetShown(_singleBtn.get(), false);
    if (_doubleBtn) {
        Tween::Kill(_doubleBtn->transform());
        Tween::DOLocalMove(_doubleBtn->transform(), kDoubleSlideTo, kSlideSeconds)
            .SetTarget(_doubleBtn->transform());
    }
    const int levelType = _currentLevelInfo ? _currentLevelInfo->LevelType : 0;
    // Main-path and stage levels skip the count-up, since their label shows pieces or "+1" and not
    // coins. They wait out the slide and go straight to the flight.
    if (levelType != int(LevelType::Activity) && levelType != int(LevelType::CompAllLevelGamePlay)) {
        StartDoubleCount();
        return;
    }
    engine::Ref<FinishGetAwardUIPanel> self(this);
    DelayToDo(kSlideSeconds, [self] {
        if (self && self->_doubleBtn) self->DropDoubleAndFly();
    });
}

// Two timelines run side by side: the tween counts the label up while the sequence waits the same
// kCountSeconds, then flashes the label, holds and starts the flight. Both lengths must stay
// equal, or the flash would begin before or after the final number.
void FinishGetAwardUIPanel::StartDoubleCount() {
    engine::Ref<FinishGetAwardUIPanel> self(this);
    const int from = _willGetAward;
    const int to = _willGetAward * ConstData::FinishAdGetCoinRate;
    _countTween = Tween::To([self, from] { return self ? self->_countValue : from; },
                            [self](int v) {
                                if (!self) return;
                                self->_countValue = v;
                                self->SetLabel(v);
                            },
                            to, kCountSeconds)
                      .SetEase(engine::Ease::Linear)
                      .SetTarget(this);
    // Must hold the single award before the tween first reads its getter, or the count would start
    // from an old value.
    _countValue = from;
    _firstSequence = Tween::Sequence().AppendInterval(kCountSeconds);
    if (_getCoins) {
        engine::Transform* label = _getCoins->transform();
        _firstSequence.Append(Tween::DOScale(label, kFlashScale, kFlashSeconds))
            .Append(Tween::DOScale(label, 1.0f, kFlashSeconds));
    }
    _firstSequence.AppendInterval(kFlashHold).SetEase(engine::Ease::Flash);
    _firstSequence.AppendCallback([self] {
        if (self) self->DropDoubleAndFly();
    });
}

void FinishGetAwardUIPanel::DropDoubleAndFly() {
    // The callback holds the group itself, so it does not depend on the panel. The button is made
    // transparent and not deactivated, and its transform is where the coins start from.
    engine::Ref<engine::CanvasGroup> group = _doubleBtnCanvasGroup;
    Tween::DelayedCall(kDropDelay, [group] {
        if (group) group->SetAlpha(0);
    });
    PlayGetCoinAnim(kDropDelay, true, false);
}

void FinishGetAwardUIPanel::ClearRecordGoldCont() {
    UserData* user = Gdm().UserData.get();
    // Zero or less means there is nothing to clear, which also avoids a needless save.
    if (!user || user->PreRecordGoldCount <= 0) return;
    user->PreRecordGoldCount = 0;
    Gdm().SaveUserData(false);
}

// The common entry to the flight. It raises _inAnim before the wait, so a press during waitTime is
// already refused. With center true the coins do not start from a button; the purchase route uses
// that, as its buttons are hidden.
void FinishGetAwardUIPanel::PlayGetCoinAnim(float waitTime, bool doubleCount, bool center) {
    ClearRecordGoldCont();
    _inAnim = true;
    engine::Ref<FinishGetAwardUIPanel> self(this);
    DelayToDo(waitTime, [self, doubleCount, center] {
        if (self) self->StartCoinFlight(doubleCount, center);
    });
}

void FinishGetAwardUIPanel::StartCoinFlight(bool doubleCount, bool center) {
    // Kept for OnFlightEnd, which gets no argument but may have to pay in place of a landing.
    _flightDoubled = doubleCount;
    if (_coinEffect && !center) {
        engine::Button* from = doubleCount ? _doubleBtn.get() : _singleBtn.get();
        if (from) _coinEffect->SetStartTransform(static_cast<engine::RectTransform*>(from->transform()));
    }
    // A purchase brings no level, and stage levels have no such report.
    if (_currentLevelInfo && !finishaward::IsStageType(_type)) SendAwardReport(doubleCount);
    ShowShine(false, _shownRoot == finishaward::AwardRoot::Piece);
    SetShown(_coinIcon.get(), false);
    SetShown(_getCoins.get(), false);
    for (engine::RectTransform* root : {_pieceRoot.get(), _compRoot.get()})
        if (root) Tween::DOScale(root, 0.0f, kGrowSeconds).SetTarget(root);
    engine::Ref<FinishGetAwardUIPanel> self(this);
    if (!_coinEffect) {
        // Without the flight the coins still arrive once and the panel still closes.
        PayAtLanding(doubleCount);
        OnFlightEnd();
        return;
    }
    // The first callback pays at the landing and the second closes the panel at the end of the
    // flight. Both go through guarded methods, so it does no harm if one of them comes twice.
    _coinEffect->CoinEffectShow(
        [self, doubleCount] {
            if (self) self->PayAtLanding(doubleCount);
        },
        [self] {
            if (self) self->OnFlightEnd();
        },
        kCoinStartScale, kCoinDistanceScale);
}

void FinishGetAwardUIPanel::SendAwardReport(bool doubleCount) {
    const LevelGameData* inPlay = CurrentLevelGameData();
    finishaward::AwardReportInputs in;
    in.type = _type;
    in.doubled = doubleCount;
    in.freeDouble = _freeWatchRvAd;
    in.activityLevelIndex = _activityLevelIndex;
    in.maxComboCount = inPlay && inPlay->LevelGameSaveData ? inPlay->LevelGameSaveData->MaxComboCount : 0;
    in.abTestValue = Gdm().KeepGameData.ABTestValue;
    std::optional<finishaward::AwardReport> report =
        finishaward::AwardReportFor(in, [inPlay](EventParameters& p) {
            if (inPlay) GameTools::AddPuzzleParams(p, *inPlay);
        });
    if (!report) return;
    GameTools::PreSendEvent([&](EventParameters& params, StringBuilder&) {
        // Replaces whatever the parameters held at this point, so the event carries the report's
        // own entries.
        params = report->parameters;
        GameTools::LogNameValueEvent(report->name, params, false);
    });
}

// Adds what the balance still lacks. The win or OnGetAward has credited the base award, so a
// single take adds 0 and a doubled one adds the award once more. With an award of 50 doubled and a
// returned gain of 50, the coin task is told 2 x 50 - 50 = 50; a single take tells it 50 as well.
void FinishGetAwardUIPanel::PayAtLanding(bool doubleCount) {
    if (_paid) return;
    // Set before the update, so a call that comes back in through its notification cannot pay
    // twice.
    _paid = true;
    UserData* user = Gdm().UserData.get();
    const int gained =
        user ? user->UpdateItemCount(ItemType::Gold, doubleCount ? _willGetAward : 0, true, true, 0) : 0;
    const int report = finishaward::CoinTaskReport(_willGetAward, doubleCount, gained);
    if (report > 0) PlayCountServices::Instance().dailyTasks().CheckGetCoinCountTask(report);
}

void FinishGetAwardUIPanel::OnFlightEnd() {
    // A flight that ended without a landing still pays what was chosen.
    PayAtLanding(_flightDoubled);
    const UserData* user = Gdm().UserData.get();
    IInterstitialAds& ads = FinishServices::Instance().interstitial();
    // The interstitial needs a single take, the level's rule, a player who is shown ads and an ad
    // that can play. The ad service is asked last, after the plain flags have passed.
    if (_canPlayInTAd && _needPlayIntAd && user && user->ShowAd && ads.CanPlayIntAd(true))
        Tween::DelayedCall(kIntAdDelay, [] {
            FinishServices::Instance().interstitial().ShowIntAd(kPanelName, kIntAdPointEvent);
        });
    GotoNextPanel();
}

void FinishGetAwardUIPanel::GotoNextPanel() {
    if (_closed) return;
    _closed = true;
    // Moved out and cleared before the call, so the callback can set CloseCallback again or
    // re-enter without running itself twice.
    Action callback = std::move(CloseCallback);
    CloseCallback = nullptr;
    if (callback) callback();
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
    // No member is used after RemovePanel, as the panel may be gone by then.
    EventManager::Instance().FireNameEvent(EventName::ContinueGoonNextStep);
}

// The purchase route: no title, no buttons and no choice. It raises _inAnim at once, so a late
// video event is ignored, and it rules out the interstitial. The icon grows, the label counts from
// 0 to the purchased coins and flashes, and the flight follows by itself. For 500 coins the label
// runs from "+0" to "+500".
void FinishGetAwardUIPanel::OnGetAward(const GetCoinRewardData& reward) {
    _willGetAward = reward.Coin;
    _inAnim = true;
    _needPlayIntAd = false;
    // If the atlas has no sprite of that index, the template's icon stays.
    if (_coinIconImage)
        if (engine::Sprite* sprite = SpriteAtlasDataManager::Instance().GetSprite(
                kIconAtlas, "Icon" + std::to_string(reward.IconIndex)))
            _coinIconImage->SetSprite(sprite);
    FadeGroup(_bgCanvasGroup.get(), 0, 1);
    ShowRoot(finishaward::AwardRoot::Coin);
    if (_doubleBtn) SetShown(_doubleBtn->transform()->parent(), false);
    SetShown(_doubleBtn.get(), false);
    SetShown(_singleBtn.get(), false);
    SetShown(_tittleRoot.get(), false);
    // Coins not yet in the balance are added here and not at the landing, where this route adds 0.
    if (UserData* user = Gdm().UserData.get(); user && !reward.AlreadyCredited)
        user->UpdateItemCount(ItemType::Gold, _willGetAward, false, true);
    // Written before the label is hidden, so it shows "+0" and not an old number when the sequence
    // brings it back.
    SetLabel(0);
    SetShown(_getCoins.get(), false);
    _countValue = 0;
    engine::Ref<FinishGetAwardUIPanel> self(this);
    _secondSequence = Tween::Sequence();
    if (_coinRoot) {
        _coinRoot->SetLocalScale(engine::Vector3::zero());
        _secondSequence.Append(Tween::DOScale(_coinRoot.get(), 1.0f, kGrowSeconds));
    }
    _secondSequence.AppendCallback([self] {
        if (self) SetShown(self->_getCoins.get(), true);
    });
    // Gives the zero a moment on screen before the count starts.
    _secondSequence.AppendInterval(kGrowSeconds);
    const int to = _willGetAward;
    _secondSequence.Append(Tween::To([self] { return self ? self->_countValue : 0; },
                                     [self](int v) {
                                         if (!self) return;
                                         self->_countValue = v;
                                         self->SetLabel(v);
                                     },
                                     to, kCountSeconds)
                               .SetEase(engine::Ease::Linear));
    if (_getCoins) {
        engine::Transform* label = _getCoins->transform();
        _secondSequence.Append(Tween::DOScale(label, kFlashScale, kFlashSeconds).SetEase(engine::Ease::Flash))
            .Append(Tween::DOScale(label, 1.0f, kFlashSeconds).SetEase(engine::Ease::Flash));
    }
    _secondSequence.AppendCallback([self] {
        // The false flag keeps PayAtLanding from crediting the coins again, and the true one
        // leaves the effect's start point alone.
        if (self) self->PlayGetCoinAnim(kGrowSeconds, false, true);
    });
}

// Ends animations that could still write to views of the dying panel: pulses first, then the
// stored sequences and the count tween, then tweens found by target. The base class is called
// last, while the members used above still exist.
void FinishGetAwardUIPanel::OnDestroy() {
    StopBubbleAnim();
    // Covers both buttons even when _pulsed is already null.
    for (engine::Button* b : {_doubleBtn.get(), _singleBtn.get()})
        if (b) GameTools::StopBubbleAnim(b->transform(), _bubbleAnimData, 1.0f);
    _firstSequence.Kill();
    _secondSequence.Kill();
    _countTween.Kill();
    KillTweens(_tittleRoot.get());
    KillTweens(_tipRoot.get());
    KillTweens(_doubleBtn.get());
    KillTweens(_singleBtn.get());
    if (_newPlayerTip1) Tween::Kill(_newPlayerTip1->transform());
    if (_titleCanvasGroup) Tween::Kill(_titleCanvasGroup.get());
    if (_tipCanvasGroup) Tween::Kill(_tipCanvasGroup.get());
    if (_bgCanvasGroup) Tween::Kill(_bgCanvasGroup.get());
    Tween::Kill(this);
    _currentLevelInfo.reset();
    // A panel destroyed before GotoNextPanel drops the callback without running it.
    CloseCallback = nullptr;
    UIPanel::OnDestroy();
}

}  // namespace tessavel
