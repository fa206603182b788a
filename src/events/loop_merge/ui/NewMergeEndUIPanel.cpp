/*
 * Runs the merge event's end pop-up, which appears either as a last-chance notice or as the real
 * end with rewards to claim. The NewMergeEndShowState event says which; it may arrive before or
 * after Start, so the handler stores flags and touches theme-dependent parts only once _started is
 * set, while Start catches up on what came earlier. Dress must run before the reward state is
 * shown, because it chooses _strip. Closing goes through CheckReceiveReward, which pays what is
 * owed by coins or gift box and then calls ClosePanel; the caller's callback gets its answer in
 * OnDestroy.
 */
#include "events/loop_merge/ui/NewMergeEndUIPanel.h"

#include <algorithm>
#include <utility>

#include "base/data/ItemType.h"
#include "base/rewards/RewardConfig.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransformUtility.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/LoopActivityThemeAssets.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/loop_merge/ui/NewMergeEndRules.h"
#include "events/loop_merge/ui/NewMergeTitleEffects.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/AssetTypeOf.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/Payment.h"
#include "gameui/giftbox/FlyRewardGiftBoxAndOpen.h"
#include "level/finish/FinishEvents.h"

namespace tessavel {

namespace {

// KeepSprite puts this in front of the relative picture names that come from the dressing tables.
constexpr const char* kPictureFolder = "Assets/Textures/Texture/NewMerge/";
constexpr const char* kPopUpSound = "SoundCommon/PopUp";
// The petals' place over the title, in the title's parent.
constexpr float kFlowerY = 805.0f;
constexpr const char* kIgnoreTouchPanel = "IgnoreTouchPanel";
constexpr const char* kCoinAwardPanel = "FinishGetAwardUIPanel";
constexpr int kCoinIconIndex = 2;

// Turns a layout number into an index of the panel's arrays: 20002 gives 2. Everything outside the
// four layouts, the 0 for "none" included, gives -1, so callers must test the result before
// indexing.
int LayoutSlot(int layout) {
    return layout >= 20000 && layout <= 20003 ? layout - 20000 : -1;
}

NewMergeManager& Merge() {
    return NewMergeManager::Instance();
}

// The manager's list comes from a shared pool, so its items are copied out before it is handed
// back. Callers get a list of their own that later changes in the merge record do not alter.
std::vector<ItemData> WaitingRewards() {
    ListCache::List<ItemData> list = Merge().GetWaitGetRewardList();
    std::vector<ItemData> rewards(list->begin(), list->end());
    ListCache::RecycleList(std::move(list));
    return rewards;
}

// The filter for the direct payment in PayWithGiftBox: only these three kinds are put among the
// payment's items there.
bool IsPlayerItem(int itemId) {
    return itemId == int(ItemType::Gold) || itemId == int(ItemType::Hint) || itemId == int(ItemType::MonoType);
}

// What the panel pays is marked paid in the merge record, and the record written with the payment.
// The end is then dealt with: the home icon that kept the event for its end notice goes in the
// same write.
void MarkPaid(PaidRecords& paid) {
    Merge().RecordWaitRewardsPaid();
    // Read before the flag is cleared, since afterwards nothing would tell whether the home icon
    // has to be refreshed.
    const bool iconWasKept = Merge().EndCanShowIcon();
    Merge().SetEndCanShowIcon(false);
    // Taken after both changes above, so that the record handed to the payment already holds them.
    paid.Add(Merge().RecordForPayment());
    if (iconWasKept) EventManager::Instance().PostNameEvent(EventName::UpdateNewMergeIconShow);
}

}  // namespace

// The value is counted in levels: 4.71 with a maximum of 12 fills 0.3925 of the bar. Values out of
// range are clamped, and a maximum of 0 empties the bar instead of dividing by zero. The maximum
// must not be negative, or std::clamp gets its bounds in the wrong order.
void NewMergeEndSlider::SetValue(float value) {
    _value = std::clamp(value, 0.0f, maxValue);
    if (fill) fill->SetFillAmount(maxValue > 0 ? _value / maxValue : 0);
}

// The field names carry the layout number while the arrays use the slot, so "slider_20002" is
// _strips[2].slider. Renaming a field breaks whatever looks it up by that name.
void NewMergeEndUIPanel::VisitFields(engine::FieldVisitor& v) {
    UIPanel::VisitFields(v);
    v.Field("_closeBtn", _closeBtn);
    v.Field("_closeBtnCanvasGroup", _closeBtnCanvasGroup);
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(20000 + i);
        v.Field("_titleBgImage_" + n, _titleBgImages[size_t(i)]);
        // Layout 20000 has no countdown plate, so there is no such field for slot 0.
        if (i > 0) v.Field("_cutdownBgImage_" + n, _cutdownBgImages[size_t(i)]);
        v.Field("slider_" + n, _strips[size_t(i)].slider);
        v.Field("content_" + n, _strips[size_t(i)].content);
        v.Field("contentRect_" + n, _strips[size_t(i)].contentRect);
        v.Field("progressBg_" + n, _strips[size_t(i)].progressBg);
        v.Field("progressFront_" + n, _strips[size_t(i)].progressFront);
    }
    v.Field("_bgImage", _bgImage);
    v.Field("_borderImage", _borderImage);
    v.Field("_endTip", _endTip);
    v.Field("_lastChanceTip", _lastChanceTip);
    v.Field("_lastChanceTipText", _lastChanceTipText);
    v.Field("_startBtn", _startBtn);
    v.Field("_startText", _startText);
    v.Field("_progressRootTransform", _progressRootTransform);
    v.Field("_progressText", _progressText);
    v.Field("_progressTransform", _progressTransform);
    v.Field("_progressRewardTransform", _progressRewardTransform);
    v.Field("_progressRewardSingle", _progressRewardSingle);
    v.Field("_progressRewardBox", _progressRewardBox);
    v.Field("_rewardBoxRoot", _rewardBoxRoot);
    v.Field("_rewardParticle", _rewardParticle);
    v.Field("_rewardRotateLight", _rewardRotateLight);
}

// Listening begins here rather than in Start, so a state sent between the two is not lost.
// OnDisable must unregister the same method.
void NewMergeEndUIPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::NewMergeEndShowState, this,
                                           &NewMergeEndUIPanel::OnNewMergeEndShowState);
}

void NewMergeEndUIPanel::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::NewMergeEndShowState, this,
                                             &NewMergeEndUIPanel::OnNewMergeEndShowState);
    UIPanel::OnDisable();
}

// For the last chance the progress part is hidden and nothing is paid. For the real end the tip
// goes and the strip is placed and later released for scrolling. Either way, what depends on the
// theme waits for Start if the panel is not dressed yet.
void NewMergeEndUIPanel::OnNewMergeEndShowState(const bool& lastChance) {
    if (lastChance) {
        _lastChance = true;
        if (_endTip) _endTip->SetActive(false);
        if (_startText) _startText->SetKey(newmergeend::kLastChanceStartKey);
        if (_progressRootTransform) _progressRootTransform->gameObject()->SetActive(false);
        // Before Start the theme is not known. Dress then picks the same text and background
        // itself, from _lastChance.
        if (_started)
            if (const auto d = newmergeend::DressingFor(_themeId)) {
                if (_lastChanceTipText) _lastChanceTipText->SetKey(d->lastChanceTipKey);
                if (_bgImage)
                    if (engine::Sprite* s = KeepSprite(d->lastChanceBackground)) _bgImage->SetSprite(s);
            }
        return;
    }
    _lastChance = false;
    // From here on CheckReceiveReward looks at the waiting rewards; without this flag closing pays
    // nothing.
    _realEnd = true;
    if (_lastChanceTip) _lastChanceTip->SetActive(false);
    // Decided now and carried into the delayed call, so the strip's offset fits the rewards as
    // they were when the event arrived.
    const bool haveReward = !WaitingRewards().empty();
    // The delayed calls hold a reference they can test, because the panel may be gone by the time
    // they run.
    engine::Ref<NewMergeEndUIPanel> self(this);
    DelayFrameToDo(newmergeend::kStripFrames, [self, haveReward] {
        if (self) self->SetSliderPosX(haveReward);
    });
    // _strip is read when the delay ends and not captured here, since this event can come before
    // Dress has chosen the strip.
    DelayTimeToDo(newmergeend::kScrollDelay, [self] {
        if (self && self->_strip && self->_strip->contentRect) self->_strip->contentRect->SetEnabled(true);
    });
    if (_started) ShowRewardState();
}

// Loads a picture and holds its handle until OnDestroy, so the sprite outlives this call. An empty
// name or a failed load gives null, and callers then leave the image as it is.
engine::Sprite* NewMergeEndUIPanel::KeepSprite(const std::string& relative) {
    if (relative.empty()) return nullptr;
    const std::string key = kPictureFolder + relative;
    auto asset = engine::AssetStore::Instance().Load(key, AssetTypeOf<engine::Sprite>::type);
    auto* sprite = asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
    if (!sprite) {
        LogUtility::LogWarning("NewMergeEnd: missing picture " + key);
        // An asset was loaded but is not a sprite. It never reaches _handles, so OnDestroy would
        // not release it and it has to be given back here.
        if (asset) engine::AssetStore::Instance().Release(key, AssetTypeOf<engine::Sprite>::type);
        return nullptr;
    }
    // One entry per successful load, even for a key loaded before, so that loads and releases stay
    // equal in number.
    _handles.emplace_back(key, std::move(asset));
    return sprite;
}

// Dressing comes before the reward state because ShowRewardState works on the strip Dress picks.
// _started is set last, and from then on the event handler updates the visible parts itself.
void NewMergeEndUIPanel::Start() {
    UIPanel::Start();
    // The close button pays like a claim does; only the answer for the caller, false, is fixed
    // here.
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { CheckReceiveReward(false); });
    if (_startBtn) AddButtonClick(_startBtn.get(), [this] { OnStartBtnClick(); });
    UiServices::Instance().PlaySound(kPopUpSound);
    if (!Dress()) {
        LogUtility::LogWarning("NewMergeEnd: no dressing for theme " + std::to_string(_themeId));
        // ClosePanel also sets _closing, so a tap that still gets through finds CheckReceiveReward
        // doing nothing.
        ClosePanel(false);
    }
    // Covers a real end announced before Start. One announced later is shown by the event handler,
    // as _started is true by then.
    if (_realEnd && !_lastChance) ShowRewardState();
    LoadBox();
    const bool high = GameDataManager::Instance().QualityType == QualityType::High;
    // Exactly one of the two reward effects is on: the particle at high quality, the turning light
    // otherwise.
    if (_rewardParticle) _rewardParticle->SetActive(high);
    if (_rewardRotateLight) _rewardRotateLight->SetActive(!high);
    if (_closeBtnCanvasGroup) {
        // The button is invisible for 0.7 seconds and fully shown after 1.2. The link ends the
        // tween with the panel's object, so it does not run on a destroyed group.
        _closeBtnCanvasGroup->SetAlpha(0.0f);
        engine::Tween::DOFade(_closeBtnCanvasGroup.get(), 1.0f, 0.5f).SetDelay(0.7f).SetLink(gameObject());
    }
    DelayTimeToDo(0.5f, [this] { ChangeTitleParticleParent(); });
    GameDataManager::Instance().KeepGameData.CheckMergeRes = true;
    _started = true;
}

// Reads the theme, stores it in _themeId for the later table lookups, and gives the shared node
// tree its look. It first hides all titles and plates, then turns on what the dressing names. It
// returns false for an unknown theme, with the strips hidden and no strip chosen.
bool NewMergeEndUIPanel::Dress() {
    _themeId = LoopActivityManager::Instance().GetThemeId();
    const std::optional<newmergeend::Dressing> d = newmergeend::DressingFor(_themeId);
    for (auto& title : _titleBgImages)
        if (title) title->gameObject()->SetActive(false);
    for (auto& plate : _cutdownBgImages)
        if (plate) plate->gameObject()->SetActive(false);
    if (!d) {
        for (auto& s : _strips)
            if (s.contentRect) s.contentRect->gameObject()->SetActive(false);
        return false;
    }
    // Layout 0 gives slot -1, so a theme with the header object skips the whole title part.
    if (const int slot = LayoutSlot(d->titleLayout); slot >= 0 && _titleBgImages[size_t(slot)]) {
        engine::Image* title = _titleBgImages[size_t(slot)].get();
        title->gameObject()->SetActive(true);
        if (engine::Sprite* s = KeepSprite(d->titleBgSprite)) title->SetSprite(s);
        // Only themes that borrow another theme's layout set a key. Theme 20004 uses layout 20001,
        // whose built-in text 4070001 is replaced by 4070040.
        if (d->titleChildKey && title->transform()->childCount() > 0)
            if (auto* text = title->transform()->GetChild(0)->gameObject()->GetComponent<LocalizationText>())
                text->SetKey(d->titleChildKey);
        if (d->decoration == newmergeend::Decoration::HeartParticle) {
            _titleParticle = newmergetitle::AddTitleEffect(newmergetitle::Effect::Hearts, title->transform(), 0,
                                                           KeepSprite(newmergetitle::kHeartPicture),
                                                           _titleDecorationTemplate);
        } else if (d->decoration == newmergeend::Decoration::FlowerTitle) {
            _titleSpineAnim = newmergetitle::AddTitleEffect(newmergetitle::Effect::Flowers, title->transform(),
                                                            kFlowerY, nullptr, _titleDecorationTemplate);
        }
    }
    // Slot 0 is refused as well as -1, since layout 20000 has no plate.
    if (const int slot = LayoutSlot(d->countdownLayout); slot > 0 && _cutdownBgImages[size_t(slot)]) {
        engine::Image* plate = _cutdownBgImages[size_t(slot)].get();
        plate->gameObject()->SetActive(true);
        if (engine::Sprite* s = KeepSprite(d->countdownSprite)) {
            plate->SetSprite(s);
            // Must follow SetSprite, because the native size is taken from the sprite the image
            // holds at that moment.
            if (d->countdownNativeSize) plate->SetNativeSize();
        }
    }
    if (d->centreBackground && _bgImage) _bgImage->transform()->SetLocalPosition({0, 0, 0});
    if (d->decoration == newmergeend::Decoration::ThemeHeader && _bgImage) {
        _bgImage->transform()->SetLocalPosition({0, -18, 0});
        // Kept in a member, not a local, so that the template stays loaded while the header made
        // from it is on screen. OnDestroy lets it go.
        _titleDecorationTemplate = engine::AssetStore::Instance().Load<engine::Template>(newmergeend::kThemeHeader20006Key);
        if (_titleDecorationTemplate)
            if (engine::GameObject* go = _titleDecorationTemplate->Instantiate(_bgImage->transform(), false)) {
                go->SetActive(true);
                go->transform()->SetLocalScale({1, 1, 1});
                if (auto* header = go->GetComponentInChildren<LoopActivityThemeHeader>(true)) {
                    if (header->cutdownText) header->cutdownText->SetKey(newmergeend::kHeaderCountdownKey);
                    if (header->timePointer) header->timePointer->gameObject()->SetActive(false);
                    if (header->titleBgImage)
                        if (engine::Sprite* t = KeepSprite("20006/dessert_header_01")) header->titleBgImage->SetSprite(t);
                    if (header->cutdownBgImage)
                        if (engine::Sprite* p = KeepSprite("20006/dessert_header_02")) header->cutdownBgImage->SetSprite(p);
                }
                _titleSpineAnim = go;
            }
    }
    // Needed when the last-chance event came before Start: the handler could not know the theme's
    // key then.
    if (_lastChance && _lastChanceTipText) _lastChanceTipText->SetKey(d->lastChanceTipKey);
    if (_bgImage)
        if (engine::Sprite* s = KeepSprite(_lastChance ? d->lastChanceBackground : d->background)) _bgImage->SetSprite(s);
    if (_borderImage)
        if (engine::Sprite* s = KeepSprite(d->border)) _borderImage->SetSprite(s);
    const int set = LayoutSlot(d->stripSet);
    for (int i = 0; i < 4; ++i)
        if (_strips[size_t(i)].contentRect) _strips[size_t(i)].contentRect->gameObject()->SetActive(i == set);
    // Points into the panel's own array, so it stays valid as long as the panel. It is null when
    // the layout has no strip, and the methods that use it test for that.
    _strip = set >= 0 ? &_strips[size_t(set)] : nullptr;
    if (_strip) {
        for (size_t i = 0; i < _strip->levelIcons.size(); ++i) {
            ChangeSprite* icon = _strip->levelIcons[i].get();
            if (!icon) continue;
            const int level = int(i) + 1;
            // Indices 0 and 1 are written next, so both must exist. For theme 20005 and level 4
            // they become "20005/merge6_progress_not_04" and "20005/merge6_progress_get_04".
            if (icon->SpriteArray.size() < 2) icon->SpriteArray.resize(2);
            icon->SetSprite(0, KeepSprite(newmergeend::IconSprite(d->iconPrefix, level, false)));
            icon->SetSprite(1, KeepSprite(newmergeend::IconSprite(d->iconPrefix, level, true)));
        }
        if (_strip->progressBg)
            if (engine::Sprite* s = KeepSprite(d->barBack)) _strip->progressBg->SetSprite(s);
        if (_strip->progressFront)
            if (engine::Sprite* s = KeepSprite(d->barFront)) _strip->progressFront->SetSprite(s);
        // The strip scrolls only once it has been placed.
        if (_strip->contentRect) _strip->contentRect->SetEnabled(false);
    }
    return true;
}

// Shows how far the player came and whether something is owed. It expects the template's state,
// with both reward pictures active, and only switches things off, so it cannot turn a panel
// without rewards back into one with them.
void NewMergeEndUIPanel::ShowRewardState() {
    if (_strip) {
        const int reached = Merge().LevelIndex();
        // Icon i stands for level i + 1, so with level 3 reached, icons 0 to 2 are coloured and
        // the rest stay grey.
        for (size_t i = 0; i < _strip->levelIcons.size(); ++i)
            if (ChangeSprite* icon = _strip->levelIcons[i].get()) icon->ChangeImageToIndex(int(i) <= reached - 1 ? 1 : 0, true);
    }
    const std::vector<ItemData> rewards = WaitingRewards();
    if (rewards.empty()) {
        if (_progressText) _progressText->SetKey(newmergeend::kNoRewardKey);
        if (_startText) _startText->SetKey(newmergeend::kOkKey);
        if (_progressTransform)
            _progressTransform->SetSizeDelta({newmergeend::kNoRewardBarWidth, _progressTransform->sizeDelta().y});
        if (_progressRewardTransform) _progressRewardTransform->gameObject()->SetActive(false);
        return;
    }
    if (_progressText) _progressText->SetKey(newmergeend::kOneRewardKey);
    if (_startText) _startText->SetKey(newmergeend::kClaimKey);
    if (rewards.size() == 1) {
        if (_progressRewardBox) _progressRewardBox->SetActive(false);
    } else if (_progressRewardSingle) {
        _progressRewardSingle->SetActive(false);
    }
}

// Makes one animated box under the parent. It serves both the resting box of LoadBox and the copy
// that flies, and returns null if the skeleton cannot be set.
engine::GameObject* NewMergeEndUIPanel::MakeBox(engine::Transform* parent) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("MergeBox4", parent);
    static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({300, 300});
    auto* skeleton = go->AddComponent<engine::SkeletonGraphic>();
    // The box is only a picture and must not catch touches meant for what lies beneath it.
    skeleton->SetRaycastTarget(false);
    if (!SetSkeletonFromStore(skeleton, newmergeend::kBoxKey)) {
        // Removes the half-made node at once, so a failed load leaves nothing under the parent.
        engine::DestroyImmediate(go);
        return nullptr;
    }
    return go;
}

// Prepares the box in the middle of its root, hidden. Its place and scale are the goal of the
// flight in PayWithGiftBox. If it cannot be made, _boxOpen stays empty and the payment goes on
// without a flight.
void NewMergeEndUIPanel::LoadBox() {
    if (!_rewardBoxRoot) return;
    engine::GameObject* go = MakeBox(_rewardBoxRoot.get());
    if (!go) return;
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetLocalPosition({0, 0, 0});
    rt->SetLocalScale({newmergeend::kBoxScale, newmergeend::kBoxScale, newmergeend::kBoxScale});
    go->SetActive(false);
    _boxOpen = go;
}

// Bar and strip use the same index, so they show the same level. For theme 20001 at level 5
// without rewards the slider gets 4.71 and the content moves to -146.08. The content's y is kept.
void NewMergeEndUIPanel::SetSliderPosX(bool haveReward) {
    if (!_strip) return;
    const int index = newmergeend::StripIndex(Merge().LevelIndex());
    if (_strip->slider) _strip->slider->SetValue(newmergeend::GetSliderProgress(_themeId, index));
    if (engine::RectTransform* content = _strip->content.get()) {
        const engine::Vector2 at = content->anchoredPosition();
        content->SetAnchoredPosition({newmergeend::GetAnchorX(_themeId, index, haveReward), at.y});
    }
}

void NewMergeEndUIPanel::ChangeTitleParticleParent() {
    newmergetitle::MoveBehindTitle(_titleParticle.get());
}

// The one way out that settles the rewards. The confirm value plays no part in the payment; it is
// carried through to ClosePanel as the answer to the caller.
void NewMergeEndUIPanel::CheckReceiveReward(bool confirm) {
    // Paying takes several asynchronous steps, and a second tap during them must not start another
    // payment.
    if (_closing || _paying) return;
    // Before the real end the list is treated as empty, so a last-chance panel simply closes and
    // the rewards stay in the record.
    const std::vector<ItemData> rewards = _realEnd ? WaitingRewards() : std::vector<ItemData>{};
    switch (newmergeend::PayoutFor(rewards)) {
        case newmergeend::Payout::Nothing:
            ClosePanel(confirm);
            return;
        case newmergeend::Payout::Coins:
            if (_progressRewardTransform) _progressRewardTransform->gameObject()->SetActive(false);
            PayCoins(rewards.front(), confirm);
            return;
        case newmergeend::Payout::GiftBox:
            if (_progressRewardTransform) _progressRewardTransform->gameObject()->SetActive(false);
            PayWithGiftBox(rewards, confirm);
            return;
    }
}

// Pays first and shows afterwards, so the coins do not depend on the award panel appearing.
void NewMergeEndUIPanel::PayCoins(const ItemData& coins, bool confirm) {
    _paying = true;
    // The coins and the record of what they pay for are written as one: a restart finds nothing owed.
    Payment payment;
    payment.what = "merge event end";
    payment.items = {coins};
    payment.mark = &MarkPaid;
    // The award panel opened below presents the coins, so the payment itself should not show them
    // too.
    payment.showItems = false;
    GameDataManager::Instance().Pay(std::move(payment));
    const GetCoinRewardData award{coins.itemNum, kCoinIconIndex, true};
    engine::Ref<NewMergeEndUIPanel> self(this);
    // Handed over twice below so that either ending closes this panel. ClosePanel ignores a second
    // call, so it does no harm if both arrive.
    auto closed = [self, confirm] {
        if (self) self->ClosePanel(confirm);
    };
    UIManager::Instance().ShowPanelAsync(
        kCoinAwardPanel, {}, true, {}, closed,
        [award](UIPanel*) { EventManager::Instance().FireValueEvent(EventName::GetAward, award); }, {}, closed);
}

// Flies a copy of the box to its place, opens the gift box panel and lets that pay. If the panel
// or the box is not available, payNow pays directly. The touch blocker stays up from here until
// the gift box panel arrives or done runs.
void NewMergeEndUIPanel::PayWithGiftBox(const std::vector<ItemData>& rewards, bool confirm) {
    _paying = true;
    UIManager::Instance().ShowPanelAsync(kIgnoreTouchPanel, {}, false);
    const RewardConfigSet set = RewardConfigSet::ParseStr(newmergeend::RewardText(rewards));
    engine::Ref<NewMergeEndUIPanel> self(this);
    // Shared, because the lambdas below are copied into callbacks and must all see the same flag.
    // It makes sure that one payment is made, whichever path gets there first.
    auto paid = std::make_shared<bool>(false);
    // Paid all the same when the gift box cannot show it: the player items with the record's mark.
    auto payNow = [paid, rewards] {
        if (*paid) return;
        *paid = true;
        Payment payment;
        payment.what = "merge event end";
        for (const ItemData& r : rewards)
            if (IsPlayerItem(r.itemId)) payment.items.push_back(r);
        payment.mark = &MarkPaid;
        GameDataManager::Instance().Pay(std::move(payment));
    };
    auto done = [self, confirm, payNow] {
        // Comes before the test of self, so the rewards are paid even if this panel is already
        // gone. It does nothing when the gift box has paid.
        payNow();
        UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
        if (self) self->ClosePanel(confirm);
    };

    engine::GameObject* copy = nullptr;
    engine::GameObject* source = _boxOpen.get();
    if (source) {
        // The copy becomes a sibling of the resting box, so the tween below can use the box's
        // local position as its target directly.
        copy = MakeBox(source->transform()->parent());
        if (copy) {
            copy->transform()->SetLocalScale(source->transform()->localScale());
            engine::Vector3 start = source->transform()->position();
            if (_progressRewardBox) start = _progressRewardBox->transform()->position();
            auto* parent = dynamic_cast<engine::RectTransform*>(copy->transform()->parent());
            UIRoot* root = UIRoot::Instance();
            const engine::Camera* camera = root ? root->Camera.get() : nullptr;
            // The reward picture lies under another parent, so its world position goes through
            // screen space into the local space of the copy's parent. Hiding the reward node
            // beforehand does not matter, as an inactive node keeps its position.
            const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, start);
            engine::Vector2 local{0, 0};
            if (parent) engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screen, camera, local);
            copy->transform()->SetLocalPosition({local.x, local.y, 0});
            copy->SetActive(true);
            source->SetActive(false);
            // The animation stands still during the flight; open sets it running again once the
            // box has landed.
            if (auto* spine = copy->GetComponent<engine::SkeletonGraphic>()) spine->SetTimeScale(0);
        }
    }
    engine::Ref<engine::GameObject> chest(copy);
    auto open = [self, chest, set, paid, payNow, done] {
        if (chest)
            if (auto* spine = chest->GetComponent<engine::SkeletonGraphic>()) spine->SetTimeScale(1);
        UIManager::Instance().ShowPanelAsync(
            giftbox::kPanelName, {}, false, {}, done,
            [chest, set, paid, payNow](UIPanel* p) {
                auto* giftBox = dynamic_cast<FlyRewardGiftBoxAndOpen*>(p);
                UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
                // Without the panel or the box there is nothing to open, so the rewards are paid
                // here and the panel is removed again. The flag keeps done from paying a second
                // time.
                if (!giftBox || !chest) {
                    payNow();
                    UIManager::Instance().RemovePanel(giftbox::kPanelName, {}, false);
                    return;
                }
                // The callback puts the paid mark among the records of the gift box's own payment
                // and sets the flag, which turns the later payNow in done into a no-op.
                giftBox->ShowRewardLayer(false, false, chest.get(), set, [paid](PaidRecords& records) {
                    *paid = true;
                    MarkPaid(records);
                });
                giftBox->SetTitle(LocalizationManager::Instance().GetLocalizationString(newmergeend::kGiftBoxTitleKey),
                                  false);
            },
            {}, done);
    };
    // With a copy, the gift box opens when the half-second flight ends. Without one, open runs at
    // once with an empty chest and takes the direct payment above.
    if (copy && source) {
        engine::Tween::DOLocalMove(copy->transform(), source->transform()->localPosition(), newmergeend::kBoxFlightSeconds)
            .SetLink(copy)
            .OnComplete(open);
    } else {
        open();
    }
}

// Only stores the answer and asks for removal; the callback itself waits for OnDestroy. The flag
// makes repeated calls harmless, and the first answer stands.
void NewMergeEndUIPanel::ClosePanel(bool confirm) {
    if (_closing) return;
    _closing = true;
    _confirm = confirm;
    UIManager::Instance().RemovePanel(kPanelName);
}

void NewMergeEndUIPanel::OnDestroy() {
    engine::AssetStore& store = engine::AssetStore::Instance();
    // Gives back each picture KeepSprite loaded, once per entry, under the same key and type it
    // was loaded with.
    for (auto& [key, asset] : _handles) store.Release(key, AssetTypeOf<engine::Sprite>::type);
    _handles.clear();
    _titleDecorationTemplate.reset();
    // The callback is moved out before it is called, so it can run only once even if it leads back
    // to this panel. The member is then cleared, since moving from it need not leave it empty.
    if (auto answer = std::move(BoolCloseCallback)) answer(_confirm);
    BoolCloseCallback = nullptr;
    UIPanel::OnDestroy();
}

void RegisterNewMergeEndComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    // Both types are registered together, so finding the panel's name means the slider is known
    // too.
    if (registry.Find(NewMergeEndUIPanel::kPanelName)) return;
    registry.Register<NewMergeEndUIPanel>(NewMergeEndUIPanel::kPanelName);
    registry.Register<NewMergeEndSlider>("NewMergeEndSlider");
}

}  // namespace tessavel
