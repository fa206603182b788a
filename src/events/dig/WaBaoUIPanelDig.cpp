// The dig screen's digging: a wand tap on a covered cell, the firework bar and its rockets, the
// stickers the taps and rockets complete flying into the book, and a cleared level's reveal, award
// and next grid. Every step runs behind "IgnoreTouchPanel"; effects are the screen's pre-made
// copies, three of each, shown, moved and hidden.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "base/const/AppConst.h"
#include "base/data/ItemType.h"
#include "base/rewards/RewardConfig.h"
#include "collections/profile/RewardShowRules.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "events/dig/DigLoopEvent.h"
#include "events/dig/WaBaoDigRules.h"
#include "events/dig/WaBaoManager.h"
#include "events/dig/WaBaoPopups.h"
#include "events/dig/WaBaoUIPanel.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/RandomU.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"
#include "gamedata/game/GalleryPayment.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/Payment.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "gameui/giftbox/FlyRewardGiftBoxAndOpen.h"
#include "persistence/SaveRegistry.h"

namespace tessavel {

namespace {

// A panel of the UI manager and not a counter: one removal lifts the block however many steps
// asked for it. A step that goes on working after another has removed it must show it again.
constexpr const char* kIgnoreTouchPanel = "IgnoreTouchPanel";
constexpr const char* kBuyWandPanel = "WaBaoBuyMagicWandUIPanel";
constexpr const char* kTapSound = "SoundGame/GameFinish";
constexpr const char* kFireworksSound = "SoundCommon/Fireworks";
constexpr const char* kArrivalSound = "SoundCommon/FinishGetCoin";

WaBaoManager& Dig() {
    return WaBaoManager::Instance();
}

IDigLoopEvent& Loop() {
    return DigServices::Instance().loopEvent();
}

void Play(const char* sound) {
    UiServices::Instance().PlaySound(sound);
}

void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Shows an effect and plays its particles from the start.
void Replay(engine::GameObject* fx) {
    if (!fx) return;
    fx->SetActive(true);
    if (auto* ui = fx->GetComponentInChildren<engine::UIParticleSystem>(true)) {
        // Particles left from the last run are dropped, since the same effect object is used again
        // and again.
        ui->Clear();
        ui->Play();
    }
}

void SendEvent(const char* name, const char* key1, int value1, const char* key2 = nullptr, int value2 = 0) {
    GameTools::PreSendEvent([&](EventParameters& params, StringBuilder&) {
        params[key1] = std::to_string(value1);
        // A null second key sends the event with one parameter.
        if (key2) params[key2] = std::to_string(value2);
        GameTools::LogNameValueEvent(name, params, false);
    });
}

// The ids are filled only while the running loop event is this one; otherwise known stays false
// and EventAward gets the rest at their defaults.
wabao::EventRewardIds EventIds() {
    IDigLoopEvent& loop = Loop();
    wabao::EventRewardIds ids;
    ids.known = loop.GetLoopActvityId() == LoopActvityId::Wabao;
    if (ids.known) {
        ids.pictureId = loop.PictureId();
        ids.headFrameId = loop.HeadFrameId();
        ids.headId = loop.HeadId();
    }
    return ids;
}

}  // namespace

// ---- Helpers ---------------------------------------------------------------------------------------

void WaBaoUIPanel::ShowIgnoreTouch() {
    // Shown once: a second show would enter it again (and take the back key a second time).
    UIManager& ui = UIManager::Instance();
    if (!ui.CheckPanelIsShow(kIgnoreTouchPanel)) ui.ShowPanel(kIgnoreTouchPanel, {}, false);
}

void WaBaoUIPanel::RemoveIgnoreTouch() {
    UIManager::Instance().RemovePanel(kIgnoreTouchPanel);
}

// Null for an index outside the grid and for a slot whose cell is gone, so callers test the result
// instead of the index.
WaBaoCellItem* WaBaoUIPanel::CellAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_cellItems.size())) return nullptr;
    return _cellItems[std::size_t(index)].get();
}

// The function is dropped when the screen is gone or closing, which is why the callbacks given to
// it may use this or self without a test. Work that must happen even on a closing screen, such as
// a payment, should not wait here.
void WaBaoUIPanel::Delay(float seconds, std::function<void()> fn) {
    engine::Ref<WaBaoUIPanel> self = this;
    DelayTaskManager::Instance().DelayToDo(
        seconds,
        [self, fn = std::move(fn)] {
            if (self && !self->_closing) fn();
        },
        this);
}

// The effects are authored for a scale of 100 (a cell of 204 units in the winter look).
void WaBaoUIPanel::PlaceEffect(engine::GameObject* fx, int cellIndex, float scale) {
    // Only moves and scales the effect; showing it is left to Replay. A scale of 150 becomes 1.5
    // on the particles.
    WaBaoCellItem* cell = CellAt(cellIndex);
    if (!fx || !cell) return;
    fx->transform()->SetPosition(cell->transform()->position());
    if (auto* ui = fx->GetComponentInChildren<engine::UIParticleSystem>(true)) ui->SetScale(scale / 100.0f);
}

// ---- The tap ----------------------------------------------------------------------------------------

void WaBaoUIPanel::OnClickCell(const int& index) {
    UIManager& ui = UIManager::Instance();
    // The tap the forced guide asked for ends it. ShowGuide has already raised the step, so the
    // delayed call shows the guide after it.
    if (ui.CheckPanelIsShow("GameForceGuideUIPanel")) {
        ui.RemovePanel("GameForceGuideUIPanel");
        Delay(1.5f, [this] { ShowGuide(Dig().GuideStep()); });
    }
    // Remembered so that ClickEnd offers the shop only to a player who has dug on this screen.
    _clickCell = true;
    _canAutoGuide = false;
    ClickCell(index);
}

void WaBaoUIPanel::ClickCell(int index) {
    // One tap runs at a time. The index is checked here because the routine uses the cell's
    // transform without a test when it places the wand.
    if (_closing || _tapRoutine.IsRunning() || !CellAt(index)) return;
    _tapRoutine = StartCoroutine(ClickCellRoutine(index));
}

engine::Routine WaBaoUIPanel::ClickCellRoutine(int index) {
    // The block set here outlasts the routine: it is lifted further down the chain, in
    // CheckFireWorkBonuquetLeftCount, in AutoUseRocket without a target, or before a popup that
    // needs touches.
    ShowIgnoreTouch();
    // The hide left over from the tap before would otherwise take away the wand of this one.
    CancelInvoke(kHideMagicWandSkeletonGraphic);
    Play(kTapSound);
    WaBaoCellItem* cell = CellAt(index);
    const int themeId = _theme ? _theme->id : 0;
    if (_magicWandSkeletonGraphic && _magicWandAnimRoot) {
        // The graphic may sit several levels below the root, so the climb stops at the root's
        // direct child. That is the object whose local position is in the root's space, and the
        // one HideMagicWandSkeletonGraphic switches off.
        engine::Transform* wand = _magicWandSkeletonGraphic->transform();
        while (wand->parent() && wand->parent() != _magicWandAnimRoot.get()) wand = wand->parent();
        const engine::Vector3 local = _magicWandAnimRoot->InverseTransformPoint(cell->transform()->position());
        wand->SetLocalPosition(local + _magicWandAnimOffset);
        wand->gameObject()->SetActive(true);
        _magicWandSkeletonGraphic->AnimationState().SetAnimation(0, wabao::WandAnimation(themeId), false);
    }
    co_await engine::Wait::Seconds(_magicWandAnimKeepTime);
    Invoke(kHideMagicWandSkeletonGraphic, &WaBaoUIPanel::HideMagicWandSkeletonGraphic, wabao::kWandHideDelay);
    const float width = cell ? static_cast<engine::RectTransform*>(cell->transform())->rect().width : 0.0f;
    // Read before the cover comes off. Two or more means the cell stays covered, so 3 going to 2
    // gets the hit effect; 1 going to 0 opens it and gets the flip or the break.
    const int before = Dig().GetCellData(index).CoverCount;
    if (before >= 2) {
        // Both the show and the hide of an earlier hit are cancelled, or they would cut into this
        // one.
        CancelInvoke(kHideWebBombParticle);
        CancelInvoke(kWillShowWebBombParticle);
        Invoke(kWillShowWebBombParticle, &WaBaoUIPanel::WillShowWebBombParticle, wabao::kHitShowDelay);
        PlaceEffect(_webBombParticles[0].get(), index, wabao::HitEffectScale(themeId, width));
        if (_collectFireworkParticle && _collectFireworkParticle->gameObject()->activeSelf()) HideCollectFireworkParticle();
        // The pending hide belongs to the last tap's flying point. Left alone, it would switch off
        // the point that is about to fly for this tap.
        CancelInvoke(kHideCollectFireworkParticle);
        co_await engine::Wait::Seconds(_collectFirewarkParticleWaitTime);
    } else {
        CancelInvoke(kHideFlipParticle);
        co_await engine::Wait::Seconds(_collectFirewarkParticleWaitTime);
        if (_theme && _theme->flipCopies) {
            PlaceEffect(_cellFlipParticles[0].get(), index, 100.0f);
            Replay(_cellFlipParticles[0].get());
            // The copy takes the cell's data as it is now, with the cover still on, so this has to
            // come before PointFlightAndRemove changes the cell beneath it.
            ShowSingleFlip(0, index);
            Invoke(kHideFlipParticle, &WaBaoUIPanel::HideFlipParticle, wabao::kFlipHideDelay);
        } else {
            ShowSingleCardBreak(0, index, wabao::HitEffectScale(themeId, width));
            Invoke(kHideSingleCardBreak, &WaBaoUIPanel::HideSingleCardBreak, wabao::kBreakHideDelay);
        }
        if (_collectFireworkParticle && _collectFireworkParticle->gameObject()->activeSelf()) HideCollectFireworkParticle();
        CancelInvoke(kHideCollectFireworkParticle);
    }
    PointFlightAndRemove(index);
    co_await engine::Wait::Seconds(wabao::kAfterRemoveWait);

    // The wand is paid only now: a screen that goes before this step keeps it.
    WaBaoManager& dig = Dig();
    // The count stops at zero even if the wands were taken elsewhere while the animation ran.
    dig.SetMagicWandCount(std::max(0, dig.MagicWandCount() - 1));
    dig.SetMagicWandShowCount(dig.MagicWandCount());
    dig.SetUseMagnetWandCount(dig.UseMagnetWandCount() + 1);
    dig.SetCurrStageUseMagnetWandCount(dig.CurrStageUseMagnetWandCount() + 1);
    // The number sent is the wands used on this stage, this one included.
    SendEvent("halloween_magicwand_use", "count", dig.CurrStageUseMagnetWandCount());
    engine::Ref<WaBaoUIPanel> self = this;
    // The tap goes on in AfterTap when the bar has filled, so the rockets do not start before the
    // player sees it full.
    UpdateFireworksProgress(true, [self, index] {
        if (self && !self->_closing) self->AfterTap(index);
    });
}

void WaBaoUIPanel::PointFlightAndRemove(int index) {
    WaBaoCellItem* cell = CellAt(index);
    if (_collectFireworkParticle && cell) {
        engine::RectTransform* point = _collectFireworkParticle.get();
        engine::Transform* parent = point->parent();
        // The trail is cleared here and again after the move, so no streak is drawn from where the
        // last flight ended to the new cell.
        if (_collectFireworkTrail) _collectFireworkTrail->Clear();
        point->gameObject()->SetActive(true);
        engine::Vector3 from = parent ? parent->InverseTransformPoint(cell->transform()->position())
                                      : cell->transform()->position();
        // Both ends get the same depth, so the flight stays in one plane whatever the depth of the
        // cell or button.
        from.z = -2;
        point->SetLocalPosition(from);
        if (_collectFireworkTrail) _collectFireworkTrail->Clear();
        engine::Vector3 to = from;
        // Without the button the end equals the start: the point stays on the cell and the hide
        // still follows.
        if (_fireworksBtn && parent) to = parent->InverseTransformPoint(_fireworksBtn->transform()->position());
        to.z = -2;
        engine::Tween::Kill(point);
        engine::Ref<WaBaoUIPanel> self = this;
        engine::Tween::DOLocalMove(point, to, wabao::kPointFlight).SetTarget(point).OnComplete([self] {
            if (self) self->Invoke(kHideCollectFireworkParticle, &WaBaoUIPanel::HideCollectFireworkParticle,
                                   wabao::kPointHideDelay);
        });
    }
    // The bar counts the point before it lands.
    WaBaoManager& dig = Dig();
    // The record changes at once, before the flight ends, so the rules below do not depend on the
    // animation finishing.
    dig.SetFireworkBouquetProgressCount(dig.FireworkBouquetProgressCount() + 1);
    // The rockets are set and not added, so reaching the maximum again gives one full set and does
    // not pile up.
    if (dig.FireworkBouquetProgressCount() >= AppConst::WaBaoProgressMax)
        dig.SetFireworkBouquetLeftCount(AppConst::WaBaoRocketCount);
    // The manager's record is changed first and the cell is then drawn from it.
    dig.RemoveCover(index);
    if (cell) cell->InitData(index, dig.GetCellData(index), TopLayer());
}

void WaBaoUIPanel::AfterTap(int index) {
    WaBaoManager& dig = Dig();
    // Tested for equality, so the tip opens by itself on that one wand and not on the later ones.
    if (dig.UseMagnetWandCount() == wabao::kTipWand && !dig.JumpOverGuide() && _fireworksTip) {
        CancelInvoke(kAutoCloseMagicWandTip);
        _fireworksTip->gameObject()->SetActive(true);
        _fireworksTip->SetLocalScale({0, 0, 0});
        engine::Tween::DOScale(_fireworksTip.get(), 1.0f, wabao::kTipScale).SetTarget(_fireworksTip.get());
        Invoke(kAutoCloseMagicWandTip, &WaBaoUIPanel::AutoCloseMagicWandTip, wabao::kTipAutoClose);
    }
    // The loop is stopped and started afresh, so that taps made with rockets waiting do not leave
    // two loops running.
    CancelInvoke(kPlayFireworkSkeletonLoop);
    const bool rockets = dig.FireworkBouquetLeftCount() >= 1;
    if (_fireworkSkeletonGraphic) _fireworkSkeletonGraphic->gameObject()->SetActive(rockets);
    if (rockets) InvokeRepeating(kPlayFireworkSkeletonLoop, &WaBaoUIPanel::PlayFireworkSkeletonLoop, 0.0f, wabao::kFireworkLoop);
    if (_fireworkImage) _fireworkImage->SetEnabled(!rockets);

    const WaBaoCellData data = dig.GetCellData(index);
    // An id of "0" is never collected. For any other, the manager must find the whole id
    // uncovered; opening one cell of a larger sticker goes straight to the rocket check.
    if (data.CoverCount == 0 && data.Id() != "0" && dig.CheckIdCoverEqualZero(data.Id())) {
        engine::Ref<WaBaoUIPanel> self = this;
        // This way reaches the rockets too: CheckAllOver goes on to them when the level is not
        // finished.
        CollectTieZhi(data.Id(), [self] {
            if (self) self->CheckAllOver();
        });
        return;
    }
    CheckFireWorkBonuquetLeftCount();
}

void WaBaoUIPanel::CheckFireWorkBonuquetLeftCount() {
    // With no rockets left the chain that began with the tap ends here: touches come back, the
    // shop may be offered and the event's end is checked.
    if (Dig().FireworkBouquetLeftCount() < 1) {
        RemoveIgnoreTouch();
        ClickEnd();
        CheckActivityEnd(false);
        return;
    }
    if (_rocketRoutine.IsRunning()) return;
    engine::Ref<WaBaoUIPanel> self = this;
    // The callback is for a salvo that finds no target. After a real one the flow comes back
    // through the last hit, the collection and CheckAllOver.
    _rocketRoutine = StartCoroutine(AutoUseRocket([self] {
        if (self) self->ClickEnd();
    }));
}

void WaBaoUIPanel::UpdateFireworksProgress(bool withAnim, std::function<void()> callback) {
    const int points = Dig().FireworkBouquetProgressCount();
    const float fill = wabao::BarFill(points);
    const bool full = points == AppConst::WaBaoProgressMax;
    engine::Image* bar = _fireworksProgressImage.get();
    // The callback still runs at once here, as the tap's whole chain hangs on it.
    if (!withAnim || !bar) {
        if (bar) bar->SetFillAmount(fill);
        if (_fireworksProgressFull) _fireworksProgressFull->gameObject()->SetActive(full);
        if (callback) callback();
        return;
    }
    // The old fill is stopped first, or two tweens would set the bar to different amounts.
    engine::Tween::Kill(bar);
    engine::Ref<WaBaoUIPanel> self = this;
    engine::Ref<engine::Image> image = bar;
    // The tween holds Refs, so it does nothing more to a bar or screen destroyed while it runs.
    engine::Tween::To([image] { return image ? image->fillAmount() : 0.0f; },
                      [image](float v) {
                          if (image) image->SetFillAmount(v);
                      },
                      fill, wabao::kBarFill)
        .SetTarget(bar)
        .OnComplete([self, full, callback] {
            if (!self) return;
            if (self->_fireworksProgressFull) self->_fireworksProgressFull->gameObject()->SetActive(full);
            if (callback) callback();
        });
    // The extra particles are for the high quality setting alone; the bar and its callback do not
    // depend on them.
    if (GameDataManager::Instance().QualityType == QualityType::High && _fireworkAddProgressParticle) {
        CancelInvoke(kHideProgressParticle);
        Replay(_fireworkAddProgressParticle.get());
        Invoke(kHideProgressParticle, &WaBaoUIPanel::HideProgressParticle, wabao::kBarParticleHide);
    }
}

void WaBaoUIPanel::OnFireworksBtn() {
    // Cancelled whether the tip opens or closes, or the timer of an earlier showing would shut a
    // tip just opened.
    CancelInvoke(kAutoCloseMagicWandTip);
    if (!_fireworksTip) return;
    if (_fireworksTip->gameObject()->activeSelf()) {
        _fireworksTip->gameObject()->SetActive(false);
        return;
    }
    _fireworksTip->gameObject()->SetActive(true);
    _fireworksTip->SetLocalScale({0, 0, 0});
    engine::Tween::DOScale(_fireworksTip.get(), 1.0f, wabao::kTipScale).SetTarget(_fireworksTip.get());
    Invoke(kAutoCloseMagicWandTip, &WaBaoUIPanel::AutoCloseMagicWandTip, wabao::kTipAutoClose);
}

void WaBaoUIPanel::PlayFireworkSkeletonLoop() {
    Replay(_fireworkSkeletonGraphicParticle.get());
    if (!_fireworkSkeletonGraphic) return;
    // The animation does not loop by itself. InvokeRepeating calls this again, and clearing the
    // track makes each run start from its first frame.
    _fireworkSkeletonGraphic->AnimationState().ClearTrack(0);
    _fireworkSkeletonGraphic->AnimationState().SetAnimation(0, "active", false);
}

void WaBaoUIPanel::ClickEnd() {
    WaBaoManager& dig = Dig();
    // The shop is offered only after a tap, with no wand left, and not to a player still in the
    // guides.
    if (!_clickCell || dig.MagicWandCount() != 0) return;
    if (!dig.JumpOverGuide() && dig.GuideStep() < static_cast<int>(WaBaoGuideStep::Max)) return;
    Delay(wabao::kShopDelay, [] {
        WaBaoManager& d = Dig();
        // Asked when the delay is over, as the event may have ended during it.
        if (WaBaoManager::NowMs() >= Loop().GetEndTime()) return;
        const std::int64_t today = WaBaoManager::TodayStartMs();
        // Once a day: the start of today is stored, so running out twice on one day finds the same
        // value the second time and stops. It is stored before the panel opens, so a failed open
        // also uses up the day.
        if (today == d.LastAutoShowBuyMagicWandTime()) return;
        d.SetLastAutoShowBuyMagicWandTime(today);
        UIManager::Instance().ShowPanelAsync(kBuyWandPanel);
    });
}

// ---- Effects ----------------------------------------------------------------------------------------

void WaBaoUIPanel::WillShowWebBombParticle() {
    // Taps use the first copy; a rocket uses the copy of its slot. The show is delayed by
    // ClickCellRoutine, which has already put the effect on its cell.
    engine::GameObject* fx = _webBombParticles[0].get();
    if (!fx) return;
    if (fx->activeSelf()) fx->SetActive(false);
    Replay(fx);
    Invoke(kHideWebBombParticle, &WaBaoUIPanel::HideWebBombParticle, wabao::kHitHideDelay);
}

void WaBaoUIPanel::ShowSingleCardBreak(int showIndex, int cellIndex, float scale) {
    LogUtility::Log("ShowSingleCardBreak");
    // There are three copies, so a number outside 0 to 2 is brought to the nearer end: 5 uses the
    // last.
    engine::GameObject* fx = _cardBreakParticles[std::size_t(std::clamp(showIndex, 0, 2))].get();
    PlaceEffect(fx, cellIndex, scale);
    Replay(fx);
}

void WaBaoUIPanel::ShowSingleFlip(int showIndex, int cellIndex) {
    WaBaoCellItem* copy = _singleFlipCellItems[std::size_t(std::clamp(showIndex, 0, 2))].get();
    WaBaoCellItem* cell = CellAt(cellIndex);
    if (!copy || !cell) return;
    // The copy lies over the real cell and plays the flip while the cell itself is redrawn
    // underneath. It takes the cell's data, place and size and the grid's scale so that the two
    // match.
    copy->gameObject()->SetActive(true);
    copy->InitData(cellIndex, cell->GetData(), TopLayer());
    copy->transform()->SetPosition(cell->transform()->position());
    if (engine::Transform* grid = _wabaoCellRoot ? _wabaoCellRoot->parent() : nullptr)
        copy->transform()->SetLocalScale(grid->localScale());
    auto* from = static_cast<engine::RectTransform*>(cell->transform());
    static_cast<engine::RectTransform*>(copy->transform())->SetSizeDelta(from->rect().size());
    engine::Ref<WaBaoCellItem> ref = copy;
    // The copy hides itself when the flip is done, apart from the timed hide of the particles.
    copy->PlaySingleFlipAnim([ref] {
        if (ref) ref->gameObject()->SetActive(false);
    });
}

void WaBaoUIPanel::HideMagicWandSkeletonGraphic() {
    if (!_magicWandSkeletonGraphic || !_magicWandAnimRoot) return;
    engine::Transform* wand = _magicWandSkeletonGraphic->transform();
    while (wand->parent() && wand->parent() != _magicWandAnimRoot.get()) wand = wand->parent();
    wand->gameObject()->SetActive(false);
}

// Only the tap's copy. A rocket's hit effect is hidden by the delay set in RocketHit, so this
// timer cannot cut it short.
void WaBaoUIPanel::HideWebBombParticle() {
    Show(_webBombParticles[0].get(), false);
}

void WaBaoUIPanel::HideFlipParticle() {
    // All three go together, so RocketHit schedules this when the last of a salvo has landed and
    // not after each hit.
    for (const auto& fx : _cellFlipParticles) Show(fx.get(), false);
}

void WaBaoUIPanel::HideCollectFireworkParticle() {
    // Cleared while still on, so the next flight does not begin with the old trail.
    if (_collectFireworkTrail) _collectFireworkTrail->Clear();
    if (_collectFireworkParticle) _collectFireworkParticle->gameObject()->SetActive(false);
}

void WaBaoUIPanel::HideSingleCardBreak() {
    for (const auto& fx : _cardBreakParticles) Show(fx.get(), false);
}

void WaBaoUIPanel::HideProgressParticle() {
    Show(_fireworkAddProgressParticle.get(), false);
}

void WaBaoUIPanel::AutoCloseMagicWandTip() {
    if (_fireworksTip) _fireworksTip->gameObject()->SetActive(false);
}

// ---- Rockets ----------------------------------------------------------------------------------------

engine::Routine WaBaoUIPanel::AutoUseRocket(std::function<void()> callback) {
    // The callback runs only when there is nothing to hit; a launched salvo reports through
    // RocketHit.
    co_await engine::Wait::NextFrame();
    co_await engine::Wait::NextFrame();
    WaBaoManager& dig = Dig();
    std::vector<int> targets;
    // The planner fills targets and returns the rockets that stay over. These remain in the
    // manager's count and can be used on the next grid.
    const int left = wabao::PlanRockets(dig.GetWabaoCells(), dig.FireworkBouquetLeftCount(),
                                        [](int count) { return RandomU::randomInt(0, count - 1); }, targets);
    if (targets.empty()) {
        co_await engine::Wait::NextFrame();
        // Nothing will land to carry the flow on, so touches must be given back here.
        RemoveIgnoreTouch();
        if (callback)
            callback();
        else
            CheckActivityEnd(false);
        co_return;
    }
    // The whole salvo is set before the first launch, because each landing is counted against the
    // number of targets.
    _salvo.active = true;
    _salvo.targets = targets;
    _salvo.landed = 0;
    _salvo.tieZhis.clear();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const bool last = i + 1 == targets.size();
        // The bar empties with the last rocket, and only if none stays over. With three targets
        // and none left, slots 0 and 1 fly with the bar still full and slot 2 resets it.
        LaunchRocket(static_cast<int>(i), targets[i], last && left == 0);
        if (!last) co_await engine::Wait::Seconds(wabao::kRocketStagger);
    }
}

void WaBaoUIPanel::ResetBar() {
    // Only the picture of the bar is reset. The stored points go to zero in RocketHit, after the
    // last landing.
    CancelInvoke(kPlayFireworkSkeletonLoop);
    if (_fireworkSkeletonGraphic) _fireworkSkeletonGraphic->gameObject()->SetActive(false);
    if (_fireworkImage) _fireworkImage->SetEnabled(true);
    if (_fireworksProgressImage) {
        // A fill still running would pull the bar up again after it is set to zero.
        engine::Tween::Kill(_fireworksProgressImage.get());
        _fireworksProgressImage->SetFillAmount(0);
    }
    if (_fireworksProgressFull) _fireworksProgressFull->gameObject()->SetActive(false);
}

void WaBaoUIPanel::LaunchRocket(int slot, int cellIndex, bool resetBar) {
    const std::size_t k = std::size_t(std::clamp(slot, 0, 2));
    engine::RectTransform* rocket = _rocketSkeletonGraphic[k].get();
    WaBaoCellItem* cell = CellAt(cellIndex);
    // Done before the test below, so the bar is reset even if this rocket cannot fly.
    if (resetBar) ResetBar();
    if (!rocket || !cell || !_fireworkImage) {
        // Nothing to fly: the hit lands at once.
        RocketHit(slot, cellIndex, cell ? cell->transform()->position() : engine::Vector3{});
        return;
    }
    const engine::Vector3 s = _fireworkImage->transform()->position();
    const engine::Vector3 e = cell->transform()->position();
    // The slot goes into the control points, so the curves may differ between rockets that leave
    // the same spot.
    const auto [c1, c2] = wabao::RocketControls(s, e, slot);
    rocket->gameObject()->SetActive(true);
    rocket->SetPosition(s);
    rocket->SetLocalEulerAngles({0, 0, 0});
    engine::TrailRenderer* trail = _rocketTrail[k].get();
    if (trail) {
        // Moved and cleared before it is shown, so it does not draw a line from the last rocket's
        // end to the start.
        trail->transform()->SetPosition(s);
        trail->Clear();
        trail->gameObject()->SetActive(true);
    }
    engine::Ref<engine::RectTransform> r = rocket;
    engine::Ref<engine::TrailRenderer> tr = trail;
    // Shared because the tween's function must remember the last point from one call to the next.
    auto previous = std::make_shared<engine::Vector3>(s);
    engine::Ref<WaBaoUIPanel> self = this;
    engine::Tween::To(
        [r, tr, previous, s, c1, c2, e](float t) {
            const engine::Vector3 at = wabao::CubicBezier(s, c1, c2, e, t);
            // The rocket faces the way it has just moved. Straight up (0, 1) gives 0 degrees and
            // right (1, 0) gives -90; the factor turns radians into degrees. A zero heading, when
            // there was no movement, keeps the last angle.
            const engine::Vector3 up = wabao::Heading(*previous, at);
            *previous = at;
            if (r) {
                r->SetPosition(at);
                if (up.x != 0 || up.y != 0)
                    r->SetLocalEulerAngles({0, 0, std::atan2(-up.x, up.y) * 57.29578f});
            }
            if (tr) tr->transform()->SetPosition(at);
        },
        0.0f, 1.0f, wabao::kRocketFlight)
        .SetEase(engine::Ease::Linear)
        .SetTarget(rocket)
        .OnComplete([self, slot, cellIndex, e] {
            // A closing screen gets no hit, so the cover and the rocket stay in the record.
            if (self && !self->_closing) self->RocketHit(slot, cellIndex, e);
        });
}

void WaBaoUIPanel::RocketHit(int slot, int cellIndex, engine::Vector3 end) {
    const std::size_t k = std::size_t(std::clamp(slot, 0, 2));
    if (_rocketSkeletonGraphic[k]) _rocketSkeletonGraphic[k]->gameObject()->SetActive(false);
    if (engine::GameObject* burst = _rocketBomb[k].get()) {
        burst->transform()->SetPosition(end);
        Replay(burst);
    }
    if (_rocketTrail[k]) {
        _rocketTrail[k]->Clear();
        _rocketTrail[k]->gameObject()->SetActive(false);
    }
    Play(kFireworksSound);

    WaBaoCellItem* cell = CellAt(cellIndex);
    // A copy from before the hit. The effect is chosen by its old cover count, and after the
    // decrement below the later steps use it as this rocket's own result.
    WaBaoCellData copy = cell ? cell->GetData() : Dig().GetCellData(cellIndex);
    const int themeId = _theme ? _theme->id : 0;
    const float width = cell ? static_cast<engine::RectTransform*>(cell->transform())->rect().width : 0.0f;
    const float scale = wabao::HitEffectScale(themeId, width);
    // More than one cover means the cell stays closed: 2 going to 1 gets the hit effect, while 1
    // going to 0 flips or breaks.
    if (copy.CoverCount > 1) {
        engine::GameObject* fx = _webBombParticles[k].get();
        Delay(wabao::kRocketHitEffectDelay, [this, fx, cellIndex, scale] {
            PlaceEffect(fx, cellIndex, scale);
            Replay(fx);
            engine::Ref<engine::GameObject> ref = fx;
            Delay(wabao::kHitHideDelay, [ref] { Show(ref.get(), false); });
        });
    } else if (_theme && _theme->flipCopies) {
        PlaceEffect(_cellFlipParticles[k].get(), cellIndex, 100.0f);
        Replay(_cellFlipParticles[k].get());
        ShowSingleFlip(slot, cellIndex);
    } else {
        // Rockets land one after another and the hide covers all three copies, so each new break
        // puts it off.
        CancelInvoke(kHideSingleCardBreak);
        ShowSingleCardBreak(slot, cellIndex, scale);
        Invoke(kHideSingleCardBreak, &WaBaoUIPanel::HideSingleCardBreak, wabao::kBreakHideDelay);
    }
    WaBaoManager& dig = Dig();
    // The copy is lowered by hand next to RemoveCover, so the cell is drawn with this hit's count
    // and not with what another rocket may have changed since.
    copy.CoverCount = std::max(0, copy.CoverCount - 1);
    dig.SetFireworkBouquetLeftCount(std::max(0, dig.FireworkBouquetLeftCount() - 1));
    if (cell) cell->UpdateCoverImage(copy.CoverCount);
    dig.RemoveCover(cellIndex);
    if (cell) cell->InitData(cellIndex, copy, TopLayer());

    // The sticker check waits until the burst is hidden. By then other rockets of the salvo may
    // have landed, so two of them can each find the same sticker complete; the search keeps its id
    // in the list once.
    Delay(wabao::kRocketBurstHide, [this, k, copy] {
        Show(_rocketBomb[k].get(), false);
        WaBaoManager& d = Dig();
        const std::string id = copy.Id();
        if (copy.CoverCount == 0 && id != "0" && d.CheckIdCoverEqualZero(id) &&
            std::find(_salvo.tieZhis.begin(), _salvo.tieZhis.end(), id) == _salvo.tieZhis.end())
            _salvo.tieZhis.push_back(id);
        // Counted even when the cell was missing, or the salvo would wait forever for its last
        // landing. With three targets the first two return below and the third goes on.
        ++_salvo.landed;
        if (_salvo.landed < static_cast<int>(_salvo.targets.size())) return;
        Invoke(kHideFlipParticle, &WaBaoUIPanel::HideFlipParticle, wabao::kFlipHideDelay);
        // Rockets carried over keep the bar's points; they go to zero only when the last rocket is
        // used.
        if (d.FireworkBouquetLeftCount() == 0) d.SetFireworkBouquetProgressCount(0);
        // The list is taken out before the salvo is reset, as the reset would empty it.
        std::vector<std::string> stickers = std::move(_salvo.tieZhis);
        _salvo = {};
        if (_collectRoutine.IsRunning()) StopCoroutine(_collectRoutine);
        _collectRoutine = StartCoroutine(CheckHuoJianEndLogic(std::move(stickers)));
    });
}

// ---- Collection -------------------------------------------------------------------------------------

void WaBaoUIPanel::CheckHaveNewTiezhiNeedCollect() {
    // Picks up what a saved grid still owes: stickers uncovered but not collected, then a finished
    // level, and otherwise rockets left over, which CheckAllOver goes on to.
    WaBaoManager& dig = Dig();
    std::vector<std::string> ids = wabao::CompletedStickers(dig.GetWabaoCells());
    engine::Ref<WaBaoUIPanel> self = this;
    if (!ids.empty()) {
        ShowIgnoreTouch();
        Delay(wabao::kStartCheckDelay, [self, ids] {
            // A collection already running is left to finish; this one gives way.
            if (self->_collectRoutine.IsRunning()) return;
            self->_collectRoutine = self->StartCoroutine(self->CheckHuoJianEndLogic(ids));
        });
        return;
    }
    if (dig.CheckAllOver()) {
        CheckAllOver();
        return;
    }
    ShowIgnoreTouch();
    Delay(wabao::kStartCheckDelay, [self] {
        self->RemoveIgnoreTouch();
        self->CheckAllOver();
    });
}

void WaBaoUIPanel::OnFindCurStepAllTieZhi(const EventObject&) {
    // Takes the ids of the grid's stickers without asking here whether they are uncovered, and
    // replaces a collection under way.
    std::vector<std::string> ids = wabao::GridStickers(Dig().GetWabaoCells());
    ShowIgnoreTouch();
    if (_collectRoutine.IsRunning()) StopCoroutine(_collectRoutine);
    _collectRoutine = StartCoroutine(CheckHuoJianEndLogic(std::move(ids)));
}

engine::Routine WaBaoUIPanel::CheckHuoJianEndLogic(std::vector<std::string> tieZhiList) {
    // One sticker at a time: the next starts only when the last has called back, so their popups
    // and flights do not overlap.
    while (!tieZhiList.empty()) {
        const std::string id = tieZhiList.front();
        tieZhiList.erase(tieZhiList.begin());
        // The flag outlives this routine: a popup's close may come after the screen went.
        auto finished = std::make_shared<bool>(false);
        CollectTieZhi(id, [finished] { *finished = true; });
        // The raw pointer stays good while the routine waits, because finished lives in the
        // routine's own frame.
        bool* flag = finished.get();
        co_await engine::Wait::Until([flag] { return *flag; });
    }
    // Even an empty list comes here, so a salvo that completed no sticker still goes on to the
    // level check.
    co_await engine::Wait::NextFrame();
    CheckAllOver();
}

void WaBaoUIPanel::CollectTieZhi(const std::string& id, std::function<void()> done) {
    WaBaoManager& dig = Dig();
    // The record first: a kill during the animations leaves the sticker collected.
    dig.ResetCellDataWithId(id);
    // Asked before the sticker is added, or it would never count as the first.
    const bool first = !dig.CheckHaveCollectTieZhi(id);
    dig.AddColletTieZhi(id);
    _collectedOnScreen.push_back(id);
    engine::Ref<WaBaoUIPanel> self = this;
    CollectNewTieZhi(id, [self, id, first, done = std::move(done)]() mutable {
        if (self) self->ContinueCollect(id, first, std::move(done));
    });
}

void WaBaoUIPanel::CollectNewTieZhi(const std::string& id, std::function<void()> then) {
    auto it = std::find_if(_cellBgSpriteMap.begin(), _cellBgSpriteMap.end(),
                           [&id](const auto& entry) { return entry.first == id; });
    if (it == _cellBgSpriteMap.end() || !it->second) {
        // With no picture on the grid there is nothing to lift, and the collection goes straight
        // on.
        then();
        return;
    }
    engine::Ref<WaBaoUIPanel> self = this;
    Delay(wabao::kLiftDelay, [self, id, then = std::move(then)]() mutable {
        // Looked up again, since the map may have changed during the delay and the first iterator
        // cannot be trusted after that.
        auto found = std::find_if(self->_cellBgSpriteMap.begin(), self->_cellBgSpriteMap.end(),
                                  [&id](const auto& entry) { return entry.first == id; });
        if (found == self->_cellBgSpriteMap.end() || !found->second || !self->_tieZhiShowRoot) return;
        engine::Ref<WaBaoTieZhi> base = found->second;
        // Taken out of the map before the animation, so the grid no longer owns a picture that is
        // on its way to the pool.
        self->_cellBgSpriteMap.erase(found);
        // Keeping the world position stops the picture from jumping when it changes parent.
        base->transform()->SetParent(self->_tieZhiShowRoot.get(), true);
        base->ShowPreGetAnim([self, base, then = std::move(then)]() mutable {
            if (!self || !base) return;
            // Reset, moved and hidden before it joins the pool, so whoever takes it next gets an
            // idle one. The flow goes on last.
            base->Recycle();
            base->transform()->SetParent(self->_poolParent.get(), false);
            base->gameObject()->SetActive(false);
            self->_waBaoTieZhiPool.push(base);
            then();
        });
    });
}

void WaBaoUIPanel::ContinueCollect(const std::string& id, bool first, std::function<void()> done) {
    // A sticker the player already has skips the popup and flies straight to the book.
    if (!first) {
        ShowGetTieZhi(id, std::move(done));
        return;
    }
    // The popup needs touches, so the block is lifted for it and comes back as soon as it closes.
    RemoveIgnoreTouch();
    engine::Ref<WaBaoUIPanel> self = this;
    auto next = std::make_shared<std::function<void()>>([self, id, done = std::move(done)]() mutable {
        if (!self) return;
        self->ShowIgnoreTouch();
        self->ShowGetTieZhi(id, std::move(done));
    });
    // Whichever comes (closed, or could not open) goes on, once.
    auto once = [next] {
        // The function is swapped for an empty one before it runs, so a second call finds nothing.
        if (auto fn = std::exchange(*next, nullptr)) fn();
    };
    UIManager::Instance().ShowPanelAsync(
        WaBaoNewTieZhi::kPanelName, {}, true, {}, once,
        [id](UIPanel*) { EventManager::Instance().FireObjectEvent(EventName::UpdateNewWaBaoTieZhi, id); }, {}, once);
    // Set while the popup is still loading, as the sticker is already in the record.
    if (_bookProgressText) _bookProgressText->SetText(Dig().GetBookProgress(), false);
}

void WaBaoUIPanel::ShowGetTieZhi(const std::string& id, std::function<void()> done) {
    engine::Ref<WaBaoUIPanel> self = this;
    // The book must first be turned to the sticker's page, because the arrival plays on the right
    // page.
    CheckInRightPage(true, [self, id, done = std::move(done)]() mutable {
        if (!self) return;
        self->Delay(wabao::kArrivalDelay, [self, id, done = std::move(done)]() mutable {
            // Without a page done is called directly, as the collection is waiting for it.
            if (self->_rightPage)
                self->_rightPage->ShowGetTieZhiAnim(id, std::move(done));
            else if (done)
                done();
            Play(kArrivalSound);
            WaBaoManager& dig = Dig();
            SendEvent("halloween_sticker_found", "sticker_count", dig.CurrStageTieZhiCount(), "stage",
                      dig.LevelIndex() + 1);
        });
    });
}

// ---- The level's end --------------------------------------------------------------------------------

void WaBaoUIPanel::CheckAllOver() {
    WaBaoManager& dig = Dig();
    // The usual outcome: the level goes on, and the check for rockets either fires them or gives
    // touches back.
    if (!dig.CheckAllOver()) {
        CheckFireWorkBonuquetLeftCount();
        return;
    }
    // A second finding of the same clear grid would reveal it again and pay the next level's award.
    if (_levelEnding) return;
    // Stays up through the reveal, the payment and the award panel until OnOpenWaBaoNewLevel
    // lowers it for the new grid.
    _levelEnding = true;
    SendEvent("halloween_stage_complete", "wand_cost", dig.CurrStageUseMagnetWandCount(), "stage",
              dig.LevelIndex() + 1);
    const WaBaoLevelData* level = dig.GetCurrLevelData();
    const std::vector<WaBaoCellData>& cells = dig.GetWabaoCells();
    // Without level data the order is empty: no cell moves, but the award step still follows.
    _lastReveal = level ? wabao::RevealOrder(cells, level->RowCount, level->ColumnCount) : std::vector<int>{};
    const int themeId = _theme ? _theme->id : 0;
    for (std::size_t k = 0; k < _lastReveal.size(); ++k) {
        WaBaoCellItem* cell = CellAt(_lastReveal[k]);
        if (!cell) continue;
        // The first two looks pass the cell's place in the order to its animation; the last passes
        // none.
        if (themeId == 10001)
            cell->PlayShakeFlipDownAnim(static_cast<int>(k), {});
        else if (themeId == 10003)
            cell->PlayShakeFlipDownAnim_Summer(static_cast<int>(k), {});
        else
            cell->PlayShakeFlipUpAnim({});
    }
    Delay(wabao::kAwardDelay, [this] { AwardStep(); });
}

// The award and the level's close are one payment: the player's items, the event's wands, the
// picture, frame and avatar and the dig record with the level closed are written together, before
// any panel shows, so a kill at any moment leaves the level paid once and the next grid waiting.
void WaBaoUIPanel::PayLevelAward(const std::vector<WaBaoAwardData>& awards) {
    GameDataManager& game = GameDataManager::Instance();
    WaBaoManager& dig = Dig();
    // Read first, since CurrentLevelOver closes the level inside the payment and the log lines and
    // _levelsPaid mean the old one.
    const int levelIndex = dig.LevelIndex();
    const wabao::EventRewardIds ids = EventIds();
    Payment payment;
    payment.what = "dig level " + std::to_string(levelIndex + 1);
    std::vector<WaBaoAwardData> paid;
    for (const WaBaoAwardData& award : awards) paid.push_back(wabao::EventAward(award, ids));
    for (const WaBaoAwardData& a : paid) {
        const ItemType type = static_cast<ItemType>(a.ID);
        // These four are not entries of the item list. They are granted inside mark, so leaving
        // out this test would pay them by both ways.
        if (type == ItemType::MagicWand || type == ItemType::Head || type == ItemType::HeadFrame ||
            type == ItemType::Gallery)
            continue;
        payment.items.push_back({a.ID, a.Value});
    }
    bool newGallery = false;
    // newGallery is captured by reference and read after Pay, so mark has to run before Pay
    // returns.
    payment.mark = [&game, &dig, paid, &newGallery](PaidRecords& records) {
        UserData* user = game.UserData.get();
        FragmentData* flags = game.FragmentData.get();
        for (const WaBaoAwardData& a : paid) {
            switch (static_cast<ItemType>(a.ID)) {
                case ItemType::MagicWand:
                    // Nobody is told yet: the event is posted below, once the payment has gone
                    // through.
                    dig.UpdateMagicWandCountWithoutNotify(dig.MagicWandCount() + a.Value);
                    break;
                case ItemType::Head:
                    if (user) user->AddHead(a.Value, -1);
                    if (flags) flags->NewHeadId = a.Value;
                    break;
                case ItemType::HeadFrame:
                    if (user) user->AddHeadFrame(a.Value, rewardshow::FrameGrantTime(a.Value, AppConst::HeadFrameDataList));
                    if (flags) flags->NewHeadFrameId = a.Value;
                    break;
                case ItemType::Gallery:
                    // An id without a picture loses only its own award. The break leaves the
                    // switch, and the other awards and the level's close go on.
                    if (!game.otherLevelDataMgr() || !game.GetLevelInfoData(LevelType::Others, a.Value)) {
                        LogUtility::LogWarning("dig screen: " + std::to_string(a.Value) + " is no gallery picture");
                        break;
                    }
                    if (flags) {
                        flags->HaveGetNewGallery = true;
                        // The guide is asked for with the first picture only;
                        // NewGelleryGuideBefore remembers it.
                        if (!flags->NewGelleryGuideBefore) {
                            flags->NewGelleryGuideBefore = true;
                            flags->NeedShowNewGalleryGuide = true;
                            newGallery = true;
                        }
                    }
                    game.AddLevelToGalleryList(a.Value);
                    records.Add(GalleryListPart(game));
                    break;
                default:
                    break;
            }
        }
        if (flags) records.Flags();
        // The level is closed and the stage counts are zeroed before the record is taken, so what
        // is saved already has the next level waiting.
        dig.CurrentLevelOver();
        dig.SetCurrStageUseMagnetWandCount(0);
        dig.SetCurrStageTieZhiCount(0);
        records.Add(dig.RecordForPayment());
    };
    // The coins arrive on the award panel: its burst counts them up and tells the coin tasks.
    payment.showItems = false;
    payment.tellCoinTasks = false;
    // On failure nothing is announced and the level does not join _levelsPaid.
    if (!game.Pay(std::move(payment))) {
        LogUtility::LogError("dig screen: the award of level " + std::to_string(levelIndex + 1) + " was not paid");
        return;
    }
    // Written out now and not with a later save, so the payment is stored before the award panel
    // opens.
    SaveRegistry::Instance().FlushPendingSaves();
    _levelsPaid.push_back(levelIndex);
    if (newGallery) PopQueueManager::Instance().AddPopType(PopType::GalleryGuide);
    EventManager::Instance().PostNameEvent(EventName::UpdateMagicWandCount);
}

void WaBaoUIPanel::AwardStep() {
    WaBaoManager& dig = Dig();
    const int levelIndex = dig.LevelIndex();
    const WaBaoLevelData* level = dig.GetHistoryLevelData(levelIndex);
    // Copied before the payment, because the panels below still show the awards after the level
    // has been closed.
    const std::vector<WaBaoAwardData> awards = level ? level->AwardList : std::vector<WaBaoAwardData>{};
    RemoveIgnoreTouch();
    const wabao::EventRewardIds ids = EventIds();
    PayLevelAward(awards);
    engine::Ref<WaBaoUIPanel> self = this;
    // The next grid opens when the award panel closes or could not open, whichever comes first,
    // and only once.
    auto next = std::make_shared<std::function<void()>>([self] {
        if (!self) return;
        self->ShowIgnoreTouch();
        self->EnterNextLevel();
    });
    auto once = [next] {
        if (auto fn = std::exchange(*next, nullptr)) fn();
    };
    // One award has a panel of its own. Two or more go to the gift box, and so does an empty list,
    // which still leads on to the next level.
    if (awards.size() == 1) {
        const WaBaoAwardData award = wabao::EventAward(awards.front(), ids);
        UIManager::Instance().ShowPanelAsync(
            WaBaoSingleAwardUIPanel::kPanelName, {}, true, {}, once,
            [award](UIPanel* p) {
                if (auto* panel = dynamic_cast<WaBaoSingleAwardUIPanel*>(p)) panel->SetData(award.ID, award.Value);
            },
            {}, once);
        return;
    }
    _lastAwardText = wabao::AwardText(awards, ids);
    const engine::Vector3 start = _boxBtn ? _boxBtn->transform()->position() : engine::Vector3{};
    ShowGetSingleAward(levelIndex, _lastAwardText, start, once);
}

void WaBaoUIPanel::ShowGetSingleAward(int level, const std::string& award, engine::Vector3 startWorldPosition,
                                      std::function<void()> callback) {
    // The awards arrive as text and are parsed for display; nothing is granted here.
    const RewardConfigSet set = RewardConfigSet::ParseStr(award);
    // White stays if FrameColours leaves the colours alone.
    engine::Color plate = engine::Color::white(), piece = engine::Color::white();
    Loop().FrameColours(_theme ? _theme->id : 0, plate, piece);
    LocalizationManager& texts = LocalizationManager::Instance();
    const std::string title = texts.GetLocalizationString(wabao::AwardTitleKey(level));
    const std::string tip = wabao::AwardHasTip(level) ? texts.GetLocalizationString(wabao::kLateAwardTipKeys[0]) + "\n" +
                                                            texts.GetLocalizationString(wabao::kLateAwardTipKeys[1])
                                                      : std::string();
    // Used with and without the flight, so both ways open the same panel. The callback is given
    // for its close and for a failed open.
    auto open = [set, plate, piece, title, tip, callback](engine::GameObject* chest) {
        engine::Ref<engine::GameObject> box = chest;
        UIManager::Instance().ShowPanelAsync(
            giftbox::kPanelName, {}, true, {}, callback,
            [box, set, plate, piece, title, tip](UIPanel* p) {
                auto* panel = dynamic_cast<FlyRewardGiftBoxAndOpen*>(p);
                if (!panel) return;
                panel->SetFrameColor(plate, piece);
                // Paid with the level's close already: the panel only shows.
                panel->ShowPaidRewardLayer(false, false, box.get(), set);
                panel->SetTitle(title, false);
                if (!tip.empty()) panel->SetTip(tip, false);
            },
            {}, callback);
    };
    // Without the box the gift box opens without the flight, on a chest of its own.
    if (!_boxOpenSkeletonGraphic) {
        // The panel gets a chest object in any case, here an empty one under this screen.
        engine::GameObject* chest = engine::GameObject::CreateWith<engine::RectTransform>("AwardBox", transform());
        open(chest);
        return;
    }
    engine::GameObject* source = _boxOpenSkeletonGraphic->gameObject();
    engine::Transform* parent = source->transform()->parent();
    // The copy: the same box animation on an object of its own, at the box's size and scale.
    engine::GameObject* copy = engine::GameObject::CreateWith<engine::RectTransform>("MergeBox4Copy", parent);
    auto* copyRect = static_cast<engine::RectTransform*>(copy->transform());
    copyRect->SetSizeDelta(static_cast<engine::RectTransform*>(source->transform())->sizeDelta());
    copyRect->SetLocalScale(source->transform()->localScale());
    auto* skeleton = copy->AddComponent<engine::SkeletonGraphic>();
    skeleton->SetRaycastTarget(false);
    skeleton->SetSkeletonData(_boxOpenSkeletonGraphic->AnimationState().data());
    _boxCopy = copy;
    // Starts at the place given and flies to where the real box stands. The two share a parent, so
    // the box's local position is the right target for the copy.
    copy->transform()->SetPosition(startWorldPosition);
    copy->SetActive(true);
    // The real box is hidden, or the player would see two.
    source->SetActive(false);
    // The opening animation is held on its first pose during the flight and runs from the landing
    // on.
    skeleton->SetTimeScale(0);
    engine::Ref<engine::GameObject> ref = copy;
    engine::Tween::DOLocalMove(copy->transform(), source->transform()->localPosition(), wabao::kBoxFlight)
        .SetTarget(copy)
        .OnComplete([ref, open] {
            if (!ref) return;
            if (auto* s = ref->GetComponent<engine::SkeletonGraphic>()) s->SetTimeScale(1);
            open(ref.get());
        });
}

void WaBaoUIPanel::EnterNextLevel() {
    // The level was closed with its award; what is left is the screen's part.
    EventManager::Instance().PostNameEvent(EventName::OpenWaBaoNewLevel);
    // Touches come back before the end check, as that may open a popup which sets its own block.
    RemoveIgnoreTouch();
    CheckActivityEnd(false);
}

void WaBaoUIPanel::OnOpenWaBaoNewLevel(const EventObject&) {
    // Lowered before the early return, so a screen without cells does not keep the last level
    // marked as ending.
    _levelEnding = false;
    if (_closing || _cellItems.empty()) return;
    // The old cells go back before the pool is read from its head again, and the pages are set up
    // after the new cells.
    RecycleGrid();
    _cellPoolHead = 0;
    InitCells();
    InitPages();
    engine::Ref<WaBaoUIPanel> self = this;
    CheckInRightPage(false, [self] {
        if (!self) return;
        const WaBaoLevelData* level = Dig().GetHistoryLevelData(Dig().LevelIndex());
        // Only a level with several awards shows what its box holds. A tip still running for the
        // last grid is stopped first.
        if (level && level->AwardList.size() > 1 && self->_boxBtn) {
            self->_checkTouch = false;
            if (self->_tipRoutine.IsRunning()) self->StopCoroutine(self->_tipRoutine);
            self->_tipRoutine =
                self->StartCoroutine(self->ShowRankBoxAward(level->AwardList, self->_boxBtn->transform()->position()));
            self->Invoke(kCheckTouchInvoke, &WaBaoUIPanel::CheckTouch, 0.2f);
        }
        if (Dig().FireworkBouquetLeftCount() < 1) {
            self->ClickEnd();
            return;
        }
        // Rockets left over from the last grid fire at once on the new one, behind the touch
        // block.
        self->ShowIgnoreTouch();
        if (self->_rocketRoutine.IsRunning()) return;
        self->_rocketRoutine = self->StartCoroutine(self->AutoUseRocket([self] {
            if (self) self->ClickEnd();
        }));
    });
}

}  // namespace tessavel
