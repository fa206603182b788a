/*
 * Runs the gift-box show from the chest's flight to the last special panel. ShowRewardLayer sorts
 * the rewards and starts ChestFlight; the chest lands and opens, PopRewards pays the set unless it
 * is paid already and fans out the views, and ShowCollectButton then lets the player tap. The tap
 * leads to FlyAway, which collects each reward, waits for the coin bursts, opens the special
 * panels in turn and closes. _stage marks the progress, and _commonRewardList and
 * _singleRewardList share one index from popping to collecting.
 */
#include "gameui/giftbox/FlyRewardGiftBoxAndOpen.h"

#include <random>
#include <utility>

#include "gamedata/seams/GameToolsEvents.h"
#include "gamedata/services/VibrationController.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "gameui/giftbox/GiftBoxContent.h"
#include "gameui/giftbox/RewardDrawing.h"
#include "gamedata/game/GameDataManager.h"
#include "gameui/giftbox/RewardU.h"
#include "gameui/giftbox/SingleReward.h"
#include "gameui/rewards/CoinEffect.h"
#include "gameui/rewards/CurrencyBars.h"
#include "gamedata/records/RecordServices.h"

namespace tessavel {

namespace {

// These are compared with RewardConfig::itemId, which is also cast to ItemType, so they have to
// stay in step with that enum.
constexpr int kGold = 0, kHead = 10, kHeadFrame = 11, kWand = 12, kGallery = 13;
constexpr int kMergeBox = 14, kDecoration = 16, kDailyPiece = 17;

void Analytics(std::string_view name) {
    GameTools::LogNameEvent(name, false);
}

void Sound(const char* key) {
    UiServices::Instance().PlaySound(key);
}

// Gives each view its own offset into the idle state, so views that land close together do not
// move in step. The seed is fixed, so every run of the program draws the same series.
float IdleStart() {
    static std::mt19937 random(51);
    return std::uniform_real_distribution<float>(0.0f, giftbox::kIdleStartSpan)(random);
}

// Where a failed open and a closed panel both end the wait.
struct SpecialWait {
    bool created = false;
    bool closed = false;
    // Once `created` is set, an empty ref means the panel was destroyed, even if the close
    // callback never ran.
    engine::Ref<UIPanel> panel;
};

}  // namespace

// These are the ids OpenSpecialPanel handles: the gallery has a panel of its own, while head and
// head frame share one.
bool giftbox::IsSpecialReward(int itemId) {
    return itemId == kHead || itemId == kHeadFrame || itemId == kGallery;
}

// A quadratic Bezier curve whose three weights add up to 1. At t = 0 it gives `start`, at t = 1
// `end`, and at t = 0.5 a quarter of `start`, half of the control point and a quarter of `end`.
engine::Vector3 giftbox::FlightPoint(engine::Vector3 start, engine::Vector3 end, float t) {
    const float u = 1 - t;
    return start * (u * u) + kFlightControl * (2 * t * u) + end * (t * t);
}

void FlyRewardGiftBoxAndOpen::VisitFields(engine::FieldVisitor& v) {
    UIPanel::VisitFields(v);
    v.Field("blackBgImg", blackBgImg);
    v.Field("rewardBoxLayer", rewardBoxLayer);
    v.Field("giftBoxMask", giftBoxMask);
    v.Field("getRewardBtn", getRewardBtn);
    v.Field("coinEffect", coinEffect);
    v.Field("coinBar", coinBar);
    v.Field("_coinBarCanvasGroup", _coinBarCanvasGroup);
    v.Field("_titleText", _titleText);
    v.Field("_titleCanvasGroup", _titleCanvasGroup);
    v.Field("_tipText", _tipText);
    v.Field("_tipCanvasGroup", _tipCanvasGroup);
}

// Set up in Awake rather than Start: the opener calls ShowRewardLayer in the creation callback,
// before the first frame.
void FlyRewardGiftBoxAndOpen::Awake() {
    _isClicked = false;
    if (blackBgImg) {
        // Only the alpha goes to 0; the tint stays for ShowBlackBgImg to fade in.
        engine::Color c = blackBgImg->color();
        c.a = 0;
        blackBgImg->SetColor(c);
    }
    if (coinBar) coinBar->UpdateAddIconShow(false);
    if (_coinBarCanvasGroup) {
        _coinBarCanvasGroup->SetAlpha(0);
        // SetLink ties a tween to an object's life, so it ends with that object instead of writing
        // to something destroyed. The other tweens here are linked for the same reason.
        engine::Tween::DOFade(_coinBarCanvasGroup.get(), 1.0f, giftbox::kCoinBarFadeSeconds)
            .SetDelay(giftbox::kCoinBarFadeDelay)
            .SetLink(gameObject());
    }
    if (getRewardBtn) {
        AddButtonClick(getRewardBtn.get(), [this] { OnGetRewardBtnClick(); });
        // Off and scaled to nothing until ShowCollectButton, so the player cannot start collecting
        // before the rewards are out.
        getRewardBtn->SetInteractable(false);
        getRewardBtn->transform()->SetLocalScale({0, 0, 0});
    }
    // SetTitle and SetTip switch these on again, so they must be called after Awake.
    if (_titleText) _titleText->gameObject()->SetActive(false);
    if (_tipText) _tipText->gameObject()->SetActive(false);
}

// Must come before the rewards pop, because PopOne reads the colours as it makes each view.
// Without this call PopOne sets no frame colour, and OpenSpecialPanel passes on white with
// NewColor false.
void FlyRewardGiftBoxAndOpen::SetFrameColor(engine::Color bg, engine::Color piece) {
    _frameBgColor = bg;
    _framePieceColor = piece;
}

void FlyRewardGiftBoxAndOpen::ShowRewardLayer(bool inHelp, bool inChristmas, engine::GameObject* chest,
                                              const RewardConfigSet& set,
                                              std::function<void(PaidRecords&)> grant) {
    if (!chest) {
        LogUtility::LogWarning("FlyRewardGiftBoxAndOpen: no chest, the show does not start");
        return;
    }
    // One show per panel: once the stage has left Waiting, a further call changes nothing and its
    // grant is not taken.
    if (_stage != Stage::Waiting) return;
    _inHelp = inHelp;
    _inChristmas = inChristmas;
    rewardConfigSet = set;
    _grant = std::move(grant);
    _chest = chest;
    rewardBoxSpineAni = chest->GetComponentInChildren<engine::SkeletonGraphic>(true);
    _chestStateAnimation = chest->GetComponentInChildren<engine::Animator>(true);

    _commonRewardList.clear();
    _specialRewardConfigs.clear();
    // Normally heads, head frames and gallery rewards skip the fan and the common payment and wait
    // for their own panels: gold, a wand and a head give two common rewards and one special. With
    // inChristmas set all three pop together, and CollectOne queues the head for its panel later.
    for (const RewardConfig& r : set.rewardConfigList) {
        if (!inChristmas && giftbox::IsSpecialReward(r.itemId))
            _specialRewardConfigs.push_back(r);
        else
            _commonRewardList.push_back(r);
    }

    if (rewardBoxLayer && UIRoot::IsLongScreen()) {
        const float s = giftbox::kLongScreenLayerScale;
        rewardBoxLayer->SetLocalScale({s, s, s});
    }
    // The world position is kept, and the layer has its long-screen scale by now, so the chest
    // stays where it was on the screen. Scaling the layer afterwards would move the chest with it.
    if (rewardBoxLayer) chest->transform()->SetParent(rewardBoxLayer.get(), true);
    Analytics("ShowRewardLayer");
    _stage = Stage::FlyingIn;
    StartCoroutine(ChestFlight());
}

void FlyRewardGiftBoxAndOpen::ShowPaidRewardLayer(bool inHelp, bool inChristmas, engine::GameObject* chest,
                                                  const RewardConfigSet& set) {
    // The flag is raised only for a call that will be accepted. A refused one must not mark a
    // running, unpaid show as paid, because PopRewards would then skip its payment.
    if (!chest || _stage != Stage::Waiting) {
        ShowRewardLayer(inHelp, inChristmas, chest, set, {});
        return;
    }
    _paidAlready = true;
    ShowRewardLayer(inHelp, inChristmas, chest, set, {});
}

void FlyRewardGiftBoxAndOpen::SetTitle(const std::string& title, bool longScreenAdjust) {
    if (!_titleText) return;
    _titleText->gameObject()->SetActive(true);
    _titleText->SetText(title);
    // FadeTexts fades only texts marked as shown; the title waits at alpha 0 until the collect
    // button appears.
    _titleShown = true;
    if (_titleCanvasGroup) _titleCanvasGroup->SetAlpha(0);
    if (longScreenAdjust && UIRoot::IsLongScreen()) {
        engine::Transform* t = _titleText->transform();
        // The raise is relative to the present position, so each adjusted call adds it again. The
        // button in SetTip is placed absolutely instead.
        t->SetLocalPosition(t->localPosition() + engine::Vector3{0, giftbox::kLongScreenTitleRaise, 0});
    }
}

void FlyRewardGiftBoxAndOpen::SetTip(const std::string& tip, bool longScreenAdjust) {
    if (_tipText) {
        _tipText->gameObject()->SetActive(true);
        _tipText->SetText(LocalizationManager::Instance().HandleRTL(tip));
        // Besides the fade, this flag goes into RewardU::ChestY and FanStartY. The tip has to be
        // set before ChestFlight works out the landing height, or the chest lands as if there were
        // no tip.
        _tipShown = true;
        if (_tipCanvasGroup) _tipCanvasGroup->SetAlpha(0);
    }
    const bool adjust = longScreenAdjust && UIRoot::IsLongScreen();
    if (getRewardBtn) {
        engine::Vector3 at = giftbox::kTipButtonPosition;
        if (adjust) at.y -= giftbox::kLongScreenButtonDrop;
        getRewardBtn->transform()->SetLocalPosition(at);
    }
    if (adjust && _tipText) {
        engine::Transform* t = _tipText->transform();
        t->SetLocalPosition(t->localPosition() - engine::Vector3{0, giftbox::kLongScreenTipDrop, 0});
    }
}

void FlyRewardGiftBoxAndOpen::ShowBlackBgImg() {
    if (blackBgImg)
        engine::Tween::DOFade(blackBgImg.get(), giftbox::kBackdropAlpha, giftbox::kBackdropSeconds)
            .SetLink(gameObject());
}

engine::Routine FlyRewardGiftBoxAndOpen::ChestFlight() {
    // The delay counts from here, ahead of both the active animation and the flight, so a change
    // in the length of either shifts the sound against the landing.
    DelayTimeToDo(giftbox::kLandSoundDelay, [] { Sound(giftbox::kFlyLandSound); });
    // A skeleton that is not active does not play, and waiting for its Complete would hold the
    // show here; the flight then starts at once.
    if (rewardBoxSpineAni && rewardBoxSpineAni->isActiveAndEnabled()) {
        // The callback shares ownership of the flag because the track entry may outlive this
        // coroutine. The wait can use a bare pointer, as `ended` lives in the coroutine's frame.
        auto ended = std::make_shared<bool>(false);
        auto entry = rewardBoxSpineAni->AnimationState().SetAnimation(0, giftbox::kActiveAnimation, false);
        entry->Complete = [ended](engine::TrackEntry&) { *ended = true; };
        bool* flag = ended.get();
        co_await engine::Wait::Until([flag] { return *flag; });
    }
    // The chest may have been destroyed during the wait.
    if (!_chest) co_return;
    ShowBlackBgImg();
    engine::Transform* chest = _chest->transform();
    if (rewardBoxLayer) chest->SetParent(rewardBoxLayer.get(), true);
    _posY = RewardU::ChestY(static_cast<int>(_commonRewardList.size()), _tipShown);
    // Read after the reparenting, because the flight runs in the layer's local space.
    startPos = chest->localPosition();
    endPos = {0, _posY, 0};
    // The first sibling is drawn first, so the reward views made later in the same layer appear
    // over the chest.
    chest->SetAsFirstSibling();
    engine::Ref<engine::Transform> ref(chest);
    const engine::Vector3 s = startPos, e = endPos;
    engine::Tween::To(
        [ref, s, e](float t) {
            if (ref) ref->SetLocalPosition(giftbox::FlightPoint(s, e, t));
        },
        0.0f, 1.0f, giftbox::kFlightSeconds)
        .SetLink(_chest.get());
    engine::Tween::DOScale(chest, 1.0f, giftbox::kFlightScaleSeconds).SetLink(_chest.get());
    // Lasts as long as the flight tween. OpenChest copies the chest's position and scale for the
    // glow, so it must not run while the chest is still on its way.
    co_await engine::Wait::Seconds(giftbox::kFlightSeconds);
    OpenChest();
}

void FlyRewardGiftBoxAndOpen::OpenChest() {
    _stage = Stage::Open;
    Sound(giftbox::kOpenSound);
    if (rewardBoxSpineAni) {
        auto& state = rewardBoxSpineAni->AnimationState();
        state.SetAnimation(0, giftbox::kOpenAnimation, false);
        // Queued on the same track, so the looping light follows the opening animation instead of
        // replacing it.
        state.AddAnimation(0, giftbox::kLightAnimation, true, 0.0f);
    }
    if (_chest && giftBoxMask && rewardBoxSpineAni) {
        // The glow copy is the chest's skeleton drawn again in the glow layer, made rather than
        // cloned: a clone does not carry the skeleton's data.
        engine::Transform* from = rewardBoxSpineAni->transform();
        auto* copy = engine::GameObject::CreateWith<engine::RectTransform>("GiftBoxGlow", giftBoxMask.get());
        auto* rect = static_cast<engine::RectTransform*>(copy->transform());
        if (auto* fromRect = dynamic_cast<engine::RectTransform*>(from))
            rect->SetSizeDelta(fromRect->sizeDelta());
        // Set in world space, since the glow lives under giftBoxMask and not beside the chest.
        rect->SetPosition(from->position());
        rect->SetLocalScale(_chest->transform()->localScale());
        auto* glow = copy->AddComponent<engine::SkeletonGraphic>();
        glow->SetRaycastTarget(false);
        glow->SetSkeletonData(rewardBoxSpineAni->AnimationState().data());
        _rewardBoxSpineAniMask = copy;
        engine::Ref<engine::GameObject> ref(copy);
        // The glow plays once and then removes its own object; StartCollecting hides it if the
        // player taps before that.
        glow->AnimationState().SetAnimation(0, giftbox::kGlowAnimation, false)->Complete =
            [ref](engine::TrackEntry&) {
                if (ref) engine::Destroy(ref.get());
            };
    }
    DelayTimeToDo(giftbox::kPopDelay, [this] { PopRewards(); });
}

void FlyRewardGiftBoxAndOpen::PopRewards() {
    if (!_rewardTemplate) {
        _rewardTemplate = engine::AssetStore::Instance().Load<engine::Template>(kSingleRewardKey);
        if (!_rewardTemplate)
            LogUtility::LogError("FlyRewardGiftBoxAndOpen: no reward view; the rewards are paid unseen");
    }
    // Sized up front with empty refs, because PopOne fills the entries at different times. An
    // entry stays empty where no view could be made, and CollectOne allows for that.
    _singleRewardList.assign(_commonRewardList.size(), {});
    // ShowPaidRewardLayer is for sets the caller has already paid; paying here as well would give
    // the set twice.
    if (!_paidAlready) PayCommonRewards();
    for (size_t i = 0; i < _commonRewardList.size(); ++i)
        DelayTimeToDo(giftbox::kPopStagger * static_cast<float>(i), [this, i] { PopOne(i); });
    // Counted from the same moment as the pops, not from the last one, so a longer stagger or a
    // larger set can bring the button out while views are still to pop.
    DelayTimeToDo(giftbox::kButtonDelay, [this] { ShowCollectButton(); });
}

void FlyRewardGiftBoxAndOpen::PayCommonRewards() {
    // The player's items and the grant's mark as one payment: a kill while they pop or fly leaves
    // the set paid and granted, or neither. The event counts (wands, merge boxes) belong to their
    // owners and are paid beside it.
    Payment payment;
    payment.what = "gift box";
    for (const RewardConfig& reward : _commonRewardList) {
        if (IsPlayerItemReward(reward.itemId))
            payment.items.push_back({reward.itemId, reward.rewardCount});
        else
            PaySingleReward(reward.itemId, reward.rewardCount);
    }
    payment.mark = std::move(_grant);
    // A moved-from std::function has no specified state, so it is cleared; from here the grant
    // belongs to the payment alone.
    _grant = nullptr;
    // Each reward shows itself arriving as it is collected (the coins count there for the tasks).
    payment.showItems = false;
    payment.tellCoinTasks = false;
    GameDataManager::Instance().Pay(std::move(payment));
}

void FlyRewardGiftBoxAndOpen::PopOne(size_t index) {
    const RewardConfig& reward = _commonRewardList[index];
    engine::GameObject* go = _rewardTemplate && rewardBoxLayer
                                 ? _rewardTemplate->Instantiate(rewardBoxLayer.get(), false)
                                 : nullptr;
    SingleReward* view = go ? go->GetComponent<SingleReward>() : nullptr;
    if (!view) {
        // Paid with the set already: only the view is missing.
        if (go) engine::Destroy(go);
        return;
    }
    view->ShowPaidAlready();
    go->transform()->SetLocalPosition(endPos);
    if (_frameBgColor && _framePieceColor) view->SetFrameColor(*_frameBgColor, *_framePieceColor);
    // The address is that of an entry in _commonRewardList, which is filled once before the flight
    // and not changed again until OnDestroy.
    view->SetData(&reward, SingleRewardType::Box, {}, 0, _inChristmas);
    go->transform()->SetLocalRotation(engine::Quaternion::identity());
    ShowBoxRewards(view, index);
    _singleRewardList[index] = view;
}

void FlyRewardGiftBoxAndOpen::ShowBoxRewards(SingleReward* view, size_t index) {
    const int n = static_cast<int>(_commonRewardList.size());
    const int i = static_cast<int>(index);
    const float startY = RewardU::FanStartY(n, _tipShown);
    engine::Vector2 target = RewardU::RewardTarget(n, i);
    // With inChristmas set, the first two rewards are shifted by the same amount in opposite
    // directions. A single reward stays where RewardTarget puts it.
    if (_inChristmas && n > 1) {
        if (i == 0) target.x -= giftbox::kChristmasFanShift;
        if (i == 1) target.x += giftbox::kChristmasFanShift;
    }
    engine::Transform* t = view->transform();
    // Every view starts from the same point on the centre line and spreads out from there.
    t->SetLocalPosition({0, startY, 0});
    view->SetRootScale(giftbox::kFanRootScale);
    t->SetLocalScale({giftbox::kFanStartScale, giftbox::kFanStartScale, giftbox::kFanStartScale});
    if (view->root) view->root->gameObject()->SetActive(true);
    Sound(giftbox::kPropAppearSound);
    engine::Ref<SingleReward> ref(view);
    // OutBack runs a little past the target and settles back; the idle state starts only after
    // that, at a random offset.
    engine::Tween::DOLocalMove(t, {target.x, target.y, 0}, giftbox::kFanSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetLink(view->gameObject())
        .OnComplete([ref] {
            if (ref && ref->animator) ref->animator->Play(SingleReward::kIdleState, 0, IdleStart());
        });
    engine::Tween::DOScale(t, 1.0f, giftbox::kFanScaleSeconds).SetLink(view->gameObject());
}

void FlyRewardGiftBoxAndOpen::ShowCollectButton() {
    _stage = Stage::Shown;
    // Opens the check in OnGetRewardBtnClick, which ignores a click before this whatever the
    // button's own state is.
    _buttonReady = true;
    if (getRewardBtn) {
        getRewardBtn->SetInteractable(true);
        engine::Tween::DOScale(getRewardBtn->transform(), 1.0f, giftbox::kButtonSeconds)
            .SetLink(gameObject());
    }
    FadeTexts(1.0f);
    Analytics("ShowRewards");
}

void FlyRewardGiftBoxAndOpen::FadeTexts(float alpha) {
    if (_titleShown && _titleCanvasGroup)
        engine::Tween::DOFade(_titleCanvasGroup.get(), alpha, giftbox::kTextFadeSeconds)
            .SetLink(gameObject());
    if (_tipShown && _tipCanvasGroup)
        engine::Tween::DOFade(_tipCanvasGroup.get(), alpha, giftbox::kTextFadeSeconds).SetLink(gameObject());
}

void FlyRewardGiftBoxAndOpen::OnGetRewardBtnClick() {
    // _isClicked is not cleared before OnDestroy, so a second tap during the collect delay cannot
    // start FlyAway again.
    if (_isClicked || !_buttonReady) return;
    _isClicked = true;
    _stage = Stage::Collecting;
    FadeTexts(0.0f);
    DelayTimeToDo(giftbox::kCollectDelay, [this] { StartCollecting(); });
}

void FlyRewardGiftBoxAndOpen::StartCollecting() {
    Analytics("FlyItems");
    if (_rewardBoxSpineAniMask) _rewardBoxSpineAniMask->SetActive(false);
    if (getRewardBtn) getRewardBtn->SetInteractable(false);
    if (_chestStateAnimation) {
        // The animator is enabled first, so that it can act on the trigger. A chest without an
        // animator is simply hidden.
        _chestStateAnimation->SetEnabled(true);
        _chestStateAnimation->SetTrigger(giftbox::kDisappearTrigger);
    } else if (_chest) {
        _chest->SetActive(false);
    }
    StartCoroutine(FlyAway());
}

engine::Routine FlyRewardGiftBoxAndOpen::FlyAway() {
    co_await engine::Wait::Seconds(giftbox::kFlyAwayWait);
    for (size_t i = 0; i < _commonRewardList.size(); ++i) {
        // The stagger comes before each reward but the first: three rewards start after 0, 1 and 2
        // staggers.
        if (i > 0) co_await engine::Wait::Seconds(giftbox::kFlyAwayStagger);
        CollectOne(i);
    }
    co_await engine::Wait::Seconds(giftbox::kEndWait);
    if (blackBgImg)
        engine::Tween::DOFade(blackBgImg.get(), 0.0f, giftbox::kEndFadeSeconds).SetLink(gameObject());
    if (getRewardBtn) {
        engine::Transform* b = getRewardBtn->transform();
        engine::Tween::DOScale(b, giftbox::kEndButtonScale, giftbox::kEndFadeSeconds).SetLink(gameObject());
        if (auto* group = getRewardBtn->gameObject()->GetComponent<engine::CanvasGroup>())
            engine::Tween::DOFade(group, 0.0f, giftbox::kEndFadeSeconds).SetLink(gameObject());
    }
    co_await engine::Wait::Seconds(giftbox::kEndFadeSeconds);
    // CollectOne raises _coinBurstsRunning for each burst and the effect's end callback lowers it.
    // The coin bar is hidden only after the last burst and a short tail, so coins do not fly to a
    // bar that is gone.
    if (_coinsFly) {
        int* running = &_coinBurstsRunning;
        co_await engine::Wait::Until([running] { return *running <= 0; });
        co_await engine::Wait::Seconds(giftbox::kCoinTail);
    }
    if (getRewardBtn) getRewardBtn->gameObject()->SetActive(false);
    if (_coinBarCanvasGroup) {
        // The fade-in begun in Awake is stopped first, since it could otherwise raise the alpha
        // again.
        engine::Tween::Kill(_coinBarCanvasGroup.get());
        _coinBarCanvasGroup->SetAlpha(0);
    }
    _stage = Stage::SpecialPanels;
    // The queue was filled by ShowRewardLayer, or by CollectOne when inChristmas is set. Each
    // panel must end before the next one opens.
    while (!_specialRewardConfigs.empty()) {
        // Copied, because pop_front destroys the entry that a reference would point to.
        RewardConfig reward = _specialRewardConfigs.front();
        _specialRewardConfigs.pop_front();
        co_await engine::Wait::For(StartCoroutine(OpenSpecialPanel(reward)));
    }
    Close();
}

void FlyRewardGiftBoxAndOpen::CollectOne(size_t index) {
    const RewardConfig reward = _commonRewardList[index];
    SingleReward* view = _singleRewardList[index].get();
    const auto type = static_cast<ItemType>(reward.itemId);
    // Reached only with inChristmas set, as ShowRewardLayer otherwise keeps these ids out of the
    // common list.
    if (giftbox::IsSpecialReward(reward.itemId)) {
        if (view) view->SetRewardOpacity(0, giftbox::kTextFadeSeconds);
        _specialRewardConfigs.push_back(reward);
        return;
    }
    if (reward.itemId == kGold) {
        // Set even when no burst can be made; the running count is then 0 and FlyAway waits only
        // for the tail.
        _coinsFly = true;
        const int amount = reward.rewardCount;
        // Reports the coins and pays nothing: the amount was paid before any view popped.
        auto counted = [this, amount] {
            // Coins collected count for the daily coin task, as every coin report does.
            RecordServices::Instance().coinTasks().CheckGetCoinCountTask(amount);
            DoNextFrame(
                [] { EventManager::Instance().FireValueEvent(EventName::UpdateItemCount, ItemType::Gold); });
        };
        if (view) view->PlayGetCoin();
        auto* icon = view && view->itemIconImg
                         ? dynamic_cast<engine::RectTransform*>(view->itemIconImg->transform())
                         : nullptr;
        if (!coinEffect || !icon) {
            // Nothing to fly the coins with: counted at once all the same.
            counted();
            return;
        }
        // Raised before the effect starts, so a burst that ends at once cannot take the count
        // below zero.
        ++_coinBurstsRunning;
        coinEffect->SetStartTransform(icon);
        // The effect may call back after the panel is destroyed. Both callbacks test the ref
        // first, as `counted` uses the captured `this`.
        engine::Ref<FlyRewardGiftBoxAndOpen> self(this);
        coinEffect->CoinEffectShow(
            [self, counted] {
                if (self) counted();
            },
            [self] {
                if (self) --self->_coinBurstsRunning;
            },
            giftbox::kCoinStartScale, giftbox::kCoinDistanceScale);
        return;
    }
    if (view && getRewardBtn) view->BoxClicked(getRewardBtn->transform()->position());
    const int id = reward.itemId;
    // The report waits for the item to reach the button. A wand posts its own event, merge boxes,
    // decorations and daily pieces send no count event here, and any other id reports its type one
    // frame later.
    DelayTimeToDo(giftbox::kItemLandSeconds, [this, id, type] {
        VibrationController::Instance().PlayVibration();
        if (id == kWand) {
            EventManager::Instance().PostNameEvent(EventName::UpdateMagicWandCount);
        } else if (id != kMergeBox && id != kDecoration && id != kDailyPiece) {
            DoNextFrame(
                [type] { EventManager::Instance().FireValueEvent(EventName::UpdateItemCount, type); });
        }
        RestartBubble();
    });
}

void FlyRewardGiftBoxAndOpen::RestartBubble() {
    if (!getRewardBtn) return;
    engine::Transform* t = getRewardBtn->transform();
    // Items can land in quick succession, so the former bubble is stopped before the next begins;
    // two would otherwise run on the same transform.
    if (_bubbleAnimData) GameTools::StopBubbleAnim(t, *_bubbleAnimData, 1.0f);
    _bubbleAnimData = GameTools::PlayBubbleAnim(t, 0.0f, 1, true, 1.0f);
}

engine::Routine FlyRewardGiftBoxAndOpen::OpenSpecialPanel(RewardConfig reward) {
    const bool gallery = reward.itemId == kGallery;
    const std::string name = gallery ? giftbox::kGalleryPanel : giftbox::kHeadAndFramePanel;
    _specialOpened.push_back(name);
    // Shared with the two callbacks, which may still run after this coroutine has gone.
    auto wait = std::make_shared<SpecialWait>();
    GetHeadAndFrameData data;
    data.itemType = static_cast<ItemType>(reward.itemId);
    // For these rewards rewardCount carries an id, of the head, the frame or the gallery level,
    // and not a quantity.
    data.Id = reward.rewardCount;
    data.NewColor = _frameBgColor.has_value();
    data.FrameBgColor = _frameBgColor.value_or(engine::Color::white());
    data.FramePieceColor = _framePieceColor.value_or(engine::Color::white());
    const int count = reward.rewardCount;
    UIManager::Instance().ShowPanelAsync(
        name, {}, true, {}, [wait] { wait->closed = true; },
        [wait, gallery, data, count](UIPanel* panel) {
            // The data goes out as an event from the creation callback, because a panel that is
            // not made yet could not be listening.
            wait->created = true;
            wait->panel = panel;
            if (gallery)
                EventManager::Instance().FireValueEvent(EventName::GalleryLevelId, count);
            else
                EventManager::Instance().FireValueEvent(EventName::UpdateGetHeadAndFrameData, data);
        });
    // Closed, gone without closing, or never made (its open failed): each ends the wait, so a
    // panel that cannot open does not hold the show for ever.
    SpecialWait* w = wait.get();
    const std::string* n = &name;
    co_await engine::Wait::Until([w, n] {
        // The order matters: before creation, no longer loading means the open failed; after
        // creation the loading state says nothing more, and only the ref or the close callback
        // ends the wait.
        if (w->closed) return true;
        if (w->created) return !w->panel;
        return !UIManager::Instance().IsLoading(*n);
    });
    if (!wait->created) LogUtility::LogWarning("FlyRewardGiftBoxAndOpen: " + name + " did not open");
}

void FlyRewardGiftBoxAndOpen::Close() {
    _stage = Stage::Closed;
    if (_inHelp) EventManager::Instance().FireNameEvent(QVObserver::MainSceneUI_ShowHGSceneDecorateDone);
    Analytics("FlyItems_IEnumerator end");
    // A copy is called, so the callback may replace or clear CloseCallback while it runs.
    if (auto cb = CloseCallback) cb();
    // Removal goes by name; a panel that carries none falls back to the gift box's own.
    const std::string name = panelName().empty() ? std::string(giftbox::kPanelName) : panelName();
    UIManager::Instance().RemovePanel(name, {}, false);
}

void FlyRewardGiftBoxAndOpen::OnDestroy() {
    _specialRewardConfigs.clear();
    _commonRewardList.clear();
    // Views that are already destroyed have empty refs and are skipped.
    for (auto& view : _singleRewardList)
        if (view) engine::Destroy(view->gameObject());
    _singleRewardList.clear();
    _isClicked = false;
    if (_bubbleAnimData && getRewardBtn)
        GameTools::StopBubbleAnim(getRewardBtn->transform(), *_bubbleAnimData, 1);
    _bubbleAnimData.reset();
    // Released after the views made from it have been handed to Destroy.
    if (_rewardTemplate) {
        engine::AssetStore::Instance().Release(_rewardTemplate);
        _rewardTemplate = nullptr;
    }
    // A grant that no payment has taken yet is dropped here and not run, which fits a set that was
    // not paid either.
    _grant = nullptr;
    UIPanel::OnDestroy();
}

void RegisterGiftBoxPanelComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    // Makes a repeated call do nothing instead of registering the class twice.
    if (registry.Find("FlyRewardGiftBoxAndOpen")) return;
    registry.Register<FlyRewardGiftBoxAndOpen>("FlyRewardGiftBoxAndOpen");
}

}  // namespace tessavel
