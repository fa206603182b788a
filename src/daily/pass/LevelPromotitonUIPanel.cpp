/*
 * Runs the level pass screen: countdown, price, milestone rows, the purchase button and the
 * claims. Start fills the texts and creates the rows, and from then on the one-second timer and
 * four events, registered only while the panel is enabled, drive the changes. A refresh event
 * plays the unlock sequence over the rows; a completed-task event pays a milestone and then shows
 * the reward. The pass manager holds the truth about purchase and claims, while the panel keeps
 * only view state, such as whether an unlock sequence is running or the extra award is on offer.
 */
#include "daily/pass/LevelPromotitonUIPanel.h"

#include <algorithm>
#include <string>

#include "board/core/LevelFlowServices.h"
#include "daily/pass/LevelPassRules.h"
#include "daily/pass/LevelPromotionItem.h"
#include "daily/pass/LevelPromotionManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/tween/Tween.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/StringFormat.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/Payment.h"
#include "gamedata/records/ItemUtil.h"
#include "gamedata/seams/AppServices.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "gameui/TipsManager.h"
#include "gameui/rewards/CurrencyBars.h"
#include "gameui/shell/AppUiServices.h"
#include "level/finish/FinishServices.h"
#include "level/screen/GetPropItem.h"

namespace tessavel {

namespace {

using engine::Tween;

constexpr engine::Color kCountdownGrey{0x40 / 255.0f, 0x40 / 255.0f, 0x40 / 255.0f, 1};
constexpr engine::Color kCountdownRed{0xee / 255.0f, 0x39 / 255.0f, 0x39 / 255.0f, 1};
constexpr float kChargePulseScale = 0.85f;

LevelPromotionManager& Pass() {
    return LevelPromotionManager::Instance();
}

std::string Text(int key) {
    return LocalizationManager::Instance().GetLocalizationString(key);
}

// Accepts an empty reference, so optional parts of the layout need no test at the call.
void Shown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

void LevelPromotitonUIPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager& e = EventManager::Instance();
    e.RegisterEvent(EventName::RefreshLevelPromotionUI, this, &LevelPromotitonUIPanel::OnRefreshUI);
    e.RegisterEvent(EventName::RefreshIapData, this, &LevelPromotitonUIPanel::OnRefreshIapData);
    e.RegisterEvent(EventName::CompleteLevelPromotionTask, this, &LevelPromotitonUIPanel::OnCompleteTask);
    e.RegisterEvent(EventName::ShowLevelPromotionChargeBtnAnim, this,
                    &LevelPromotitonUIPanel::OnChargeBtnAnim);
}

// Mirrors OnEnable entry for entry; an event registered there needs its counterpart here, or it
// would still reach a disabled panel.
void LevelPromotitonUIPanel::OnDisable() {
    EventManager& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::RefreshLevelPromotionUI, this, &LevelPromotitonUIPanel::OnRefreshUI);
    e.UnRegisterEvent(EventName::RefreshIapData, this, &LevelPromotitonUIPanel::OnRefreshIapData);
    e.UnRegisterEvent(EventName::CompleteLevelPromotionTask, this, &LevelPromotitonUIPanel::OnCompleteTask);
    e.UnRegisterEvent(EventName::ShowLevelPromotionChargeBtnAnim, this,
                      &LevelPromotitonUIPanel::OnChargeBtnAnim);
    UIPanel::OnDisable();
}

void LevelPromotitonUIPanel::Start() {
    UIPanel::Start();
    LevelPromotionManager& pass = Pass();
    if (_coinBar) _coinBar->UpdateAddIconShow(false);
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { ClosePanel(); });
    if (_chargeBtn) AddButtonClick(_chargeBtn.get(), [this] { OnBuyClick(); });
    UiServices::Instance().PlaySound("SoundCommon/PopUp");
    // The repeating call first fires after one second, so this direct call fills in the countdown
    // at once.
    UpdateTime();
    InvokeRepeating(kCountdownInvoke, &LevelPromotitonUIPanel::UpdateTime, 1.0f, 1.0f);

    // The headline around its highlighted amount; all three parts hidden without one.
    const std::optional<levelpass::Headline> headline =
        levelpass::SplitHeadline(Text(levelpass::kHeadlineKey), levelpass::kHeadlineAmount);
    // Slots 0, 1 and 2 take the text before the amount, the amount itself and the text after it.
    for (size_t i = 0; i < _topTexts.size(); ++i) {
        engine::Text* t = _topTexts[i].get();
        if (!t) continue;
        t->gameObject()->SetActive(headline.has_value());
        if (headline) t->SetText(i == 0 ? headline->before : i == 1 ? headline->amount : headline->after);
    }

    // The handle is kept in a member because OnDestroy has to release it, even when no picture
    // came out of it.
    _titleHandle = GameTools::GetSprite(levelpass::kTitleSpritePrefix +
                                        std::to_string(LocalizationManager::Instance().GetCurrLanguage()));
    if (_titleImage) {
        const auto& asset = _titleHandle.IsValid() ? _titleHandle.Result() : nullptr;
        if (auto* sprite = asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr)
            _titleImage->SetSprite(sprite);
        else
            LogUtility::LogWarning("level pass: no title picture for the current language");
    }
    WritePrice();
    UpdateState(false);
    if (_discountText) _discountText->SetText(Format(Text(levelpass::kDiscountKey), Format("{0:F0}", 38.0)));
    // Before the purchase the current offer decides. Afterwards the recorded flag must agree too,
    // so a round bought without the extra award doesn't gain one when an offer appears later. The
    // result picks the row template, allows the extra item in OnCompleteTask and sets the type in
    // the analytics events, so it must be known before all three.
    _hasExtraAward =
        pass.HaveCharged() ? pass.FlagExtraAward() && pass.HasExtraAward() : pass.HasExtraAward();

    const std::string& key = _hasExtraAward ? pfLevelPromotion2 : pfLevelPromotion1;
    auto tpl = engine::AssetStore::Instance().Load<engine::Template>(key);
    // A missing template or root gives no rows at all, and the rest of the panel still works.
    for (int i = 0; i < kRows && tpl && _rowsRoot; ++i) {
        engine::GameObject* go = tpl->Instantiate(_rowsRoot.get(), false);
        if (!go) break;
        go->SetName("LevelPromotionItem" + std::to_string(i));
        // The position in `_rows` is the milestone index everywhere below. An entry is added even
        // if the component is not found, which keeps the later indexes right, so users of the list
        // test each entry.
        _rows.emplace_back(go->GetComponent<LevelPromotionItem>());
    }
    if (!tpl) LogUtility::LogError("level pass: the row template " + key + " did not load");
    engine::Ref<LevelPromotitonUIPanel> self(this);
    // The rows get their data one frame after they are created. The panel may be gone by then,
    // hence the test of `self`.
    DelayTaskManager::Instance().DoNextFrame([self] {
        if (!self) return;
        for (size_t i = 0; i < self->_rows.size(); ++i)
            if (self->_rows[i]) self->_rows[i]->SetData(static_cast<int>(i), true);
    });
    SendEvent("questbonanza_open");
}

// Without a known price the text already shown stays. OnRefreshIapData calls this again, so a
// price that arrives after Start still gets written.
void LevelPromotitonUIPanel::WritePrice() {
    if (!_priceText) return;
    if (std::optional<std::string> price =
            AppServices::Instance().purchases().Price(LevelPromotionManager::kProductId);
        price && !price->empty())
        _priceText->SetText(*price);
}

void LevelPromotitonUIPanel::UpdateTime() {
    if (!_countdownText) return;
    const levelpass::Countdown shown =
        levelpass::CountdownFor(Pass().GetEndTime() - LevelPromotionManager::NowMs());
    _countdownText->SetText(shown.text);
    _countdownText->SetColor(shown.dayScale ? kCountdownGrey : kCountdownRed);
    // Once the time is up the timer cancels itself and the pointer goes back to its zero angle.
    if (!shown.running) {
        CancelInvoke(kCountdownInvoke);
        if (_pointer) _pointer->SetLocalEulerAngles({0, 0, 0});
        return;
    }
    if (_pointer) {
        engine::Transform* t = _pointer.get();
        // The old turn is stopped before the angle is read, so the new one starts from where the
        // pointer really stands. Each tick adds a quarter turn clockwise, from 0 to -90 for
        // example, in 0.2 s, and the pointer then rests until the next tick.
        Tween::Kill(t);
        const engine::Vector3 e = t->localEulerAngles();
        Tween::DOLocalRotate(t, {0, 0, e.z - 90}, 0.2f).SetTarget(t);
    }
}

// The ticket and the buy button exclude each other: exactly one of the two states is shown,
// depending on the purchase.
void LevelPromotitonUIPanel::UpdateState(bool withAnim) {
    const bool bought = Pass().HaveCharged();
    Shown(_activeTicket, bought);
    if (_chargeBtn) _chargeBtn->gameObject()->SetActive(!bought);
    UpdateTip(withAnim);
}

// The two bottom texts share one role, and only the one for the current purchase state is visible
// and written. The round-over wording needs both the purchase and an ended round; an unpaid round
// keeps the offer text even when it has ended.
void LevelPromotitonUIPanel::UpdateTip(bool withAnim) {
    LevelPromotionManager& pass = Pass();
    const bool bought = pass.HaveCharged();
    engine::Text* used = bought ? _bottomText2.get() : _bottomText1.get();
    if (_bottomText1) _bottomText1->gameObject()->SetActive(!bought);
    if (_bottomText2) _bottomText2->gameObject()->SetActive(bought);
    Shown(_topTextsParent, !bought);
    const int key = !bought ? levelpass::kTipBeforeKey
                            : (pass.RoundEnd() ? levelpass::kTipRoundOverKey : levelpass::kTipBoughtKey);
    if (used) used->SetText(Text(key));
    if (!withAnim || !_tipGroup) return;
    engine::Transform* t = _tipGroup->transform();
    Tween::Kill(t);
    // The group pops up from nothing to full size, slightly overshooting on the way. Start passes
    // false and skips this.
    t->SetLocalScale({0, 0, 0});
    Tween::DOScale(t, 1.0f, 0.3f).SetEase(engine::Ease::OutBack).SetTarget(t);
}

// The answer only leads to a tip, and key 0 means there is none to show. The unlocked look comes
// from OnRefreshUI, not from here.
void LevelPromotitonUIPanel::OnBuyClick() {
    engine::Ref<LevelPromotitonUIPanel> self(this);
    AppServices::Instance().Buy(LevelPromotionManager::kProductId, [self](const PurchaseAnswer& answer) {
        if (answer.tipKey != 0) TipsManager::Instance().ShowTip(answer.tipKey, TipShowTime::Middle);
    });
}

void LevelPromotitonUIPanel::OnRefreshIapData(const EventObject&) {
    WritePrice();
}

void LevelPromotitonUIPanel::OnChargeBtnAnim(const EventObject&) {
    if (!_chargeBtn) return;
    engine::Transform* t = _chargeBtn->transform();
    // Stopping a running pulse first keeps repeated events from stacking their tweens.
    Tween::Kill(t);
    t->SetLocalScale({kChargePulseScale, kChargePulseScale, 1});
    // The button jumps to 0.85, grows to 0.85 * 1.15 = 0.9775 and, with the second loop, returns
    // to 0.85 after 0.3 s in total. It ends below full size, so the completion step has to set the
    // scale back to 1.
    Tween::DOScale(t, kChargePulseScale * 1.15f, 0.15f)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetTarget(t)
        .OnComplete([t = engine::Ref<engine::Transform>(t)] {
            if (t) t->SetLocalScale({1, 1, 1});
        });
}

void LevelPromotitonUIPanel::OnRefreshUI(const EventObject&) {
    // A second event during the sequence is dropped; otherwise the rows would unlock twice.
    if (_refreshing) return;
    _refreshing = true;
    UpdateState(true);
    Shown(_changeAnim, true);
    UIManager::Instance().ShowPanel(kTouchBlocker, {}, false);
    engine::Ref<LevelPromotitonUIPanel> self(this);
    const int n = static_cast<int>(_rows.size());
    for (int i = 0; i < n; ++i) {
        // The rows start five frames apart: row 0 at frame 1, row 1 at frame 6, row 2 at frame 11.
        // Each callback tests the panel again, as it may have been destroyed in between.
        DelayTaskManager::Instance().DelayFrameToDo(1 + 5 * i, [self, i, n] {
            if (!self || !self->_rows[size_t(i)]) return;
            LevelPromotionItem* row = self->_rows[size_t(i)].get();
            if (size_t(i) < self->_unlockEffects.size() && self->_unlockEffects[size_t(i)] &&
                row->lockRoot()) {
                engine::RectTransform* fx = self->_unlockEffects[size_t(i)].get();
                // The effect takes its place from the lock, so this comes before RemoveLock.
                fx->SetPosition(row->lockRoot()->transform()->position());
                fx->gameObject()->SetActive(true);
            }
            row->RemoveLock();
            UiServices::Instance().PlaySound("SoundCommon/UnlockPuzzle");
            self->DelayToDo(1.0f, [self, i, n] {
                if (!self) return;
                if (size_t(i) < self->_unlockEffects.size() && self->_unlockEffects[size_t(i)])
                    self->_unlockEffects[size_t(i)]->gameObject()->SetActive(false);
                if (self->_rows[size_t(i)]) self->_rows[size_t(i)]->SetData(i, true);
                // The last row starts last and waits the same second as the others, so its end
                // marks the end of the sequence. Only then is touch given back and a new refresh
                // accepted.
                if (i == n - 1) {
                    UIManager::Instance().RemovePanel(kTouchBlocker, {}, false);
                    Shown(self->_changeAnim, false);
                    self->_refreshing = false;
                }
            });
        });
    }
    // With no rows none of the callbacks above exists, so the blocker and the guard are taken back
    // right here.
    if (n == 0) {
        UIManager::Instance().RemovePanel(kTouchBlocker, {}, false);
        _refreshing = false;
    }
    DelayTaskManager::Instance().DoNextFrame([] {
        EventManager::Instance().FireValueEvent(EventName::UpdateFunctionBtnRedPoint,
                                                FunctionType::LevelPromotion);
    });
    SendEvent("questbonanza_buy");
}

// Pays milestone `index` and then shows the reward. An index outside the task list, an unpaid
// round or a milestone that can't be claimed ends it before anything is changed.
void LevelPromotitonUIPanel::OnCompleteTask(const int& index) {
    LevelPromotionManager& pass = Pass();
    const auto& tasks = pass.GetTasks();
    if (index < 0 || index >= static_cast<int>(tasks.size()) || !pass.HaveCharged() ||
        !pass.CheckCanGetAward(index))
        return;
    const int award = tasks[size_t(index)].Award;
    const LoopActvityId loop = AppUiServices::Instance().loopActivities().GetLoopActvityId();
    // The extra item needs both the panel's flag and one of these two activities running now; with
    // any other activity the claim pays coins alone.
    const bool withItem = _hasExtraAward && (loop == LoopActvityId::Merge || loop == LoopActvityId::Wabao);
    // The coins and the claim are one payment: a kill at any moment leaves both or neither.
    Payment payment;
    payment.what = "level pass milestone";
    payment.items = {{int(ItemType::Gold), award}};
    payment.mark = [index](PaidRecords& paid) {
        LevelPromotionManager& m = LevelPromotionManager::Instance();
        // The claim must be entered before the record is taken on the next line, or the snapshot
        // would go into the payment without it.
        m.AddGetAwardIndex(index);
        paid.Add(m.RecordForPayment());
    };
    payment.delayNotifyTime = 0.2f;
    // A payment that does not go through ends the claim here, with no animation, extra item or
    // analytics event.
    if (!GameDataManager::Instance().Pay(std::move(payment))) return;
    LevelPromotionItem* row = size_t(index) < _rows.size() ? _rows[size_t(index)].get() : nullptr;
    if (withItem) {
        // With an extra item the coins leave from their own anchor and the item follows 0.2 s
        // later from another; coins alone use the star anchor and a larger scale.
        ShowGetItemAnim(row ? row->goldAnchor() : nullptr, int(ItemType::Gold), award, 0.3f);
        engine::Ref<LevelPromotitonUIPanel> self(this);
        engine::Ref<engine::RectTransform> anchor(row ? row->eventItemAnchor() : nullptr);
        DelayToDo(0.2f, [self, anchor, loop] {
            LevelFlowServices& flow = LevelFlowServices::Instance();
            int type = 0;
            if (loop == LoopActvityId::Merge) {
                flow.loopMerge().AddBoxCount(1);
                type = int(ItemType::NewMergeBox);
            } else {
                flow.dig().AddMagicWandCount(1);
                type = int(ItemType::MagicWand);
            }
            PopQueueManager::Instance().AddPopType(PopType::ReceiveCombo);
            if (self) self->ShowGetItemAnim(anchor.get(), type, 1, 0.45f);
        });
    } else {
        ShowGetItemAnim(row ? row->starAnchor() : nullptr, int(ItemType::Gold), award, 0.4f);
    }
    // The reported stage counts from 1, so milestone 0 is sent as stage 1.
    SendEvent("questbonanza_claim", index + 1);
    // This claim may have been the one that closed the round, in which case the tip changes to the
    // round-over text.
    if (pass.RoundEnd()) UpdateTip(true);
}

void LevelPromotitonUIPanel::ShowGetItemAnim(engine::RectTransform* anchor, int itemType, int count,
                                             float scale) {
    // The template is loaded at the first reward and kept for later ones. If it can't be loaded
    // the sound still plays, but nothing flies; a missing anchor leaves the copy at the template's
    // own position.
    if (!_widgetHandle)
        _widgetHandle = engine::AssetStore::Instance().Load<engine::Template>(GetPropItem::kTemplateKey);
    engine::Template* tpl = _widgetHandle.get();
    UiServices::Instance().PlaySound("SoundCommon/FinishGetCoin");
    if (!tpl) return;
    engine::GameObject* go = tpl->Instantiate(transform(), false);
    if (!go) return;
    if (anchor) go->transform()->SetPosition(anchor->position());
    if (engine::Transform* icon = go->transform()->Find(GetPropItem::kIconName)) {
        if (auto* image = icon->gameObject()->GetComponent<engine::Image>()) {
            // If no sprite is found for the item, the picture built into the template stays.
            engine::Sprite* sprite = nullptr;
            if (itemType == int(ItemType::Gold)) {
                sprite = SpriteAtlasDataManager::Instance().GetSprite(levelpass::kCommonAtlas, "Icon1");
            } else {
                FinishServices& looks = FinishServices::Instance();
                const std::string key = itemType == int(ItemType::MagicWand)
                                            ? looks.digLooks().WaBaoMagicSpriteKey()
                                            : looks.loopMergeLooks().MergeItemSpriteKey();
                if (!key.empty())
                    sprite = SpriteAtlasDataManager::Instance().GetSprite(levelpass::kCommonAtlas, key);
            }
            if (sprite) image->SetSprite(sprite);
            // The native size comes from the sprite, so it is set after the sprite is; the scale
            // then shrinks the icon from that size.
            image->SetNativeSize();
            icon->SetLocalScale({scale, scale, 1});
        }
        if (engine::Transform* unLimit = icon->Find(GetPropItem::kUnLimitName))
            unLimit->gameObject()->SetActive(false);
    }
    if (engine::Transform* text = go->transform()->Find(GetPropItem::kCountName))
        if (auto* label = text->gameObject()->GetComponent<engine::Text>())
            label->SetText("+ " + std::to_string(count));
}

void LevelPromotitonUIPanel::SendEvent(const char* name, int stage) {
    EventParameters parameters{{"type", _hasExtraAward ? "2" : "1"}};
    // A stage of zero or less means the event has none, and the parameter is left out.
    if (stage > 0) parameters["stage"] = std::to_string(stage);
    GameTools::LogNameValueEvent(name, parameters, false);
}

void LevelPromotitonUIPanel::ClosePanel() {
    if (_closing) return;
    LevelPromotionManager& pass = Pass();
    // After the period's end a paid round may still hold unclaimed milestones, and closing
    // collects first. With milestone 0 claimed and 1 and 2 waiting, row 1 is told to claim and the
    // panel stays open. If that row does not exist, the loop breaks and the panel closes normally.
    if (LevelPromotionManager::NowMs() >= pass.GetEndTime() && pass.HaveCharged() &&
        pass.GetWaitGetAwardCount() >= 1) {
        _autoGetAward = true;
        for (int i = 0; i < LevelPromotionManager::kMilestones; ++i) {
            if (!pass.CheckCanGetAward(i)) continue;
            if (size_t(i) < _rows.size() && _rows[size_t(i)]) {
                _rows[size_t(i)]->GetAward();
                return;
            }
            break;
        }
    }
    // Set before the removal, so that further clicks on the close button do nothing.
    _closing = true;
    UIManager::Instance().RemovePanel(kPanelName);
}

void LevelPromotitonUIPanel::RunCloseCallbackOnce() {
    // The callback is moved out and cleared before it runs, so a callback that leads back here
    // finds nothing to call a second time.
    Action close = std::move(CloseCallback);
    CloseCallback = nullptr;
    if (close) close();
}

void LevelPromotitonUIPanel::OnDestroy() {
    if (_titleHandle.IsValid()) GameTools::ReleaseSprite(_titleHandle);
    // A panel destroyed in the middle of the unlock sequence takes its touch blocker along,
    // because the row callbacks that would remove it stop once the panel is gone.
    if (_refreshing) UIManager::Instance().RemovePanel(kTouchBlocker, {}, false);
    RunCloseCallbackOnce();
    UIPanel::OnDestroy();
}

}  // namespace tessavel
