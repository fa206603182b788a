/*
 * Drives a loop-merge event panel that lists progress targets, each with a free and a paid reward,
 * and sells the pass that opens the paid side. Start builds the list, applies the theme's look,
 * scrolls to a chosen row, then calls Reveal to animate newly reached rows. Rows are recycled, so
 * SetData rebuilds a row's whole look from the claim records in NewMergeManager. A claim travels
 * from a row's button through ClaimReward, then as an event to the panel, which shows the
 * flourish. A touch-blocking panel covers the reveal and unlock animations and must be removed on
 * every path out of them.
 */
#include "events/loop_merge/ui/NewMergeProgressGiftUIPanel.h"

#include <algorithm>
#include <utility>

#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollRect.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/LoopActivityThemeAssets.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/loop_merge/ui/NewMergeProgressGiftRules.h"
#include "events/loop_merge/ui/NewMergeTitleEffects.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/AssetTypeOf.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/seams/AppServices.h"

namespace tessavel {

namespace {

constexpr const char* kFlourishKey = "Widgets/GetPropItem";
constexpr const char* kPopUpSound = "SoundCommon/PopUp";
constexpr const char* kGetSound = "SoundCommon/FinishGetCoin";
constexpr const char* kUnlockSound = "SoundCommon/UnlockPuzzle";
// Half the path of a shine: it rests at x = -400 and ends at x = 400, so one sweep covers 800
// units.
constexpr float kShineEnd = 400.0f;
constexpr const char* kTextureFolder = "Assets/Textures/Texture/NewMerge/";
// The petals' place over the title, in the title's parent.
constexpr float kFlowerY = 726.0f;

NewMergeManager& Merge() {
    return NewMergeManager::Instance();
}

int Theme() {
    return LoopActivityManager::Instance().GetThemeId();
}

// Signed, so the result is negative once the end time has passed.
std::int64_t LeftMs() {
    return LoopActivityManager::Instance().GetEndTime() - LoopActivityManager::NowMs();
}

// An unknown item gives an empty key, which HeldSprite::Load turns into a null sprite without
// logging a warning.
std::string ItemIconKey(int itemId) {
    const NewMergeItemData* item = Merge().GetMergeItemData(itemId);
    if (!item) return {};
    return newmergepass::SpriteKey(Theme(), item->Icon);
}

void SetAlpha(engine::CanvasGroup* group, float alpha) {
    if (group) group->SetAlpha(alpha);
}

// Hides the shine at its starting point, so a reused row cannot show one stopped halfway.
void Park(engine::GameObject* shine) {
    if (!shine) return;
    shine->SetActive(false);
    shine->transform()->SetLocalPosition({-kShineEnd, 0, 0});
}

// A sweep of the shine across its button.
void Sweep(engine::GameObject* shine) {
    if (!shine) return;
    shine->SetActive(true);
    shine->transform()->SetLocalPosition({-kShineEnd, 0, 0});
    // The tween may finish after the shine's owner has gone, so the completion holds a Ref and
    // checks it instead of keeping the bare pointer.
    engine::Tween::DOLocalMoveX(shine->transform(), kShineEnd, 0.6f).OnComplete([ref = engine::Ref<engine::GameObject>(shine)] {
        if (ref) ref->SetActive(false);
    });
}

// An empty string means there is no price to show, either because the product id is empty or
// because the store has no price for it.
std::string PriceOf(const std::string& product) {
    if (product.empty()) return {};
    return AppServices::Instance().purchases().Price(product).value_or(std::string());
}

std::string PassProduct() {
    return LoopActivityThemeAssets::GetMergeIap(LoopActivityThemeAssets::MergeIapTier::ProgressGift);
}

}  // namespace

// ---- HeldSprite ---------------------------------------------------------------------------------

engine::Sprite* HeldSprite::Load(const std::string& key) {
    // The old picture goes first, so one HeldSprite never holds more than one asset, and a failed
    // load leaves it empty instead of showing the previous row's picture.
    Release();
    if (key.empty()) return nullptr;
    auto asset = engine::AssetStore::Instance().Load(key, AssetTypeOf<engine::Sprite>::type);
    auto* sprite = asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
    if (!sprite) {
        LogUtility::LogWarning("NewMergeProgressGift: missing picture " + key);
        // The asset was loaded but is not a sprite. The members are not set yet, so a later
        // Release() would not give it back; it has to be done here with the local key.
        if (asset) engine::AssetStore::Instance().Release(key, AssetTypeOf<engine::Sprite>::type);
        return nullptr;
    }
    _key = key;
    _asset = std::move(asset);
    _sprite = sprite;
    return sprite;
}

// Can be called repeatedly: the store is told only while _asset is set, and _asset is cleared
// straight after. OnDisable followed by OnDestroy relies on this. The key must stay intact until
// the store call, because the asset is given back by key.
void HeldSprite::Release() {
    if (_asset) engine::AssetStore::Instance().Release(_key, AssetTypeOf<engine::Sprite>::type);
    _asset.reset();
    _key.clear();
    _sprite = nullptr;
}

// ---- Row ----------------------------------------------------------------------------------------

void NewMergeProgressGiftItem::Start() {
    RecyclingListCell::Start();
    const std::string board = Merge().GetMainViewName();
    // Sampled once, when the row starts, and then used by each claim of this row. An empty board
    // name counts as not showing.
    _boardShowing = !board.empty() && UIManager::Instance().CheckPanelIsShow(board);
    if (_normalBtn) AddButtonClick(_normalBtn.get(), [this] { OnNormalClick(); });
    if (_vipBtn) AddButtonClick(_vipBtn.get(), [this] { OnVipClick(); });
}

// Fills a row that may have just shown other data, so each state is set in both directions, on and
// off, and not only when it applies. The bgSprite is lent by the panel, while the target and the
// two reward icons are held by the row itself.
void NewMergeProgressGiftItem::SetData(int index, const NewMergeProgressGiftData& data,
                                       engine::RectTransform* unlockAnimRoot, engine::Sprite* bgSprite) {
    _index = index;
    _data = data;
    _unlockAnimRoot = unlockAnimRoot;
    const int theme = Theme();
    if (_targetImage) {
        _targetImage->SetSprite(_targetSprite.Load(newmergepass::TargetPictureKey(theme, data.Target)));
        // Sizing needs a real picture, so a failed load leaves the image's size as it was.
        if (_targetSprite.sprite()) _targetImage->SetNativeSize();
    }
    if (_bg && bgSprite) _bg->SetSprite(bgSprite);
    if (_normalIcon) _normalIcon->SetSprite(_normalSprite.Load(ItemIconKey(data.NormalAwardType)));
    if (_vipIcon) _vipIcon->SetSprite(_vipSprite.Load(ItemIconKey(data.VipAwardType)));
    if (_normalCount) _normalCount->SetText("+" + std::to_string(data.NormalAwardCount));
    if (_vipCount) _vipCount->SetText("+" + std::to_string(data.VipAwardCount));

    const bool bought = Merge().HaveBuyProgressVip();
    if (!bought) {
        // The lock is created the first time the row is shown without the pass, then kept and
        // reused as the row is recycled. With the pass already bought, no lock is ever
        // instantiated here.
        if (!_lock && _lockRoot) {
            _lockTemplate = engine::AssetStore::Instance().Load<engine::Template>(kLockTemplateKey);
            if (engine::GameObject* go = _lockTemplate ? _lockTemplate->Instantiate(_lockRoot.get(), false) : nullptr) {
                go->transform()->SetLocalPosition({0, 0, 0});
                go->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
                _lock = go->GetComponent<LockAnim>();
            }
        }
        if (_lock) {
            _lock->Init();
            _lock->gameObject()->SetActive(true);
        }
    } else if (_lock) {
        _lock->gameObject()->SetActive(false);
    }

    // OffersShown takes four flags in a fixed order: target unlocked, progress animation already
    // shown, free reward claimed, paid reward claimed. The same order is used in
    // PlayProgressOverAnim and for the states in the panel's Start.
    const NewMergeProgressGetAwardData claim = Merge().GetProgressGiftDataSaveData(data.Target);
    const newmergepass::Offers shown = newmergepass::OffersShown(
        {Merge().CheckUnlock(data.Target), claim.ShowProgressOverAnim, claim.NormalGetAward, claim.VipGetAward});
    if (_normalBtn) _normalBtn->SetInteractable(!claim.NormalGetAward);
    SetAlpha(_normalGroup.get(), shown.free ? 1.0f : 0.0f);
    if (_normalCount) _normalCount->gameObject()->SetActive(!claim.NormalGetAward);
    SetAlpha(_normalDone.get(), claim.NormalGetAward ? 1.0f : 0.0f);
    if (_normalDone) _normalDone->transform()->SetLocalScale({0.7f, 0.7f, 0.7f});
    if (_vipBtn) _vipBtn->SetInteractable(!claim.VipGetAward);
    SetAlpha(_vipGroup.get(), shown.paid ? 1.0f : 0.0f);
    SetAlpha(_lockGroup.get(), shown.paid ? 1.0f : 0.0f);
    if (_vipCount) _vipCount->gameObject()->SetActive(!claim.VipGetAward);
    SetAlpha(_vipDone.get(), claim.VipGetAward ? 1.0f : 0.0f);
    if (_vipDone) _vipDone->transform()->SetLocalScale({0.7f, 0.7f, 0.7f});

    // The bar follows the saved animation flag, not the unlock itself. A target that is unlocked
    // but not yet revealed therefore still reads 0/1 with an empty bar, which gives
    // PlayProgressOverAnim something to fill.
    const bool reached = claim.ShowProgressOverAnim;
    if (_progressText) _progressText->SetText(reached ? "1/1" : "0/1");
    if (_progressBar) _progressBar->SetSizeDelta({reached ? newmergepass::kBarWidth : 0.0f, _progressBar->sizeDelta().y});

    // The old repeat must be cancelled first: StartShine does nothing while one is running, so the
    // reused row would otherwise keep the previous row's timing.
    CancelInvoke(kShine);
    Park(_normalShine.get());
    Park(_vipShine.get());
    // Reads back the alpha values set above. The paid side counts only with the pass bought,
    // because its offer can be visible while still behind the lock.
    const bool freeOffer = _normalGroup && _normalGroup->alpha() >= 1.0f;
    const bool paidOffer = _vipGroup && _vipGroup->alpha() >= 1.0f && bought;
    if (freeOffer || paidOffer) StartShine();
    HideProgressOverParticle();
}

// The first sweep comes after 0.3 s and then one every 5 s. The IsInvoking check lets several
// animations call this without stacking repeats.
void NewMergeProgressGiftItem::StartShine() {
    if (IsInvoking(kShine)) return;
    InvokeRepeating(kShine, &NewMergeProgressGiftItem::PlaySaoguangAnim, 0.3f, 5.0f);
}

// The conditions are tested again on each tick, so a claimed side stops shining as soon as its
// group starts to fade, even though the repeat itself keeps running.
void NewMergeProgressGiftItem::PlaySaoguangAnim() {
    if (_normalGroup && _normalGroup->alpha() >= 1.0f && _normalGroup->gameObject()->activeInHierarchy())
        Sweep(_normalShine.get());
    if (_vipGroup && _vipGroup->alpha() >= 1.0f && _vipGroup->gameObject()->activeInHierarchy() &&
        Merge().HaveBuyProgressVip())
        Sweep(_vipShine.get());
}

// Stops the shine and gives the three pictures back. The lock and its template stay, since the row
// may be shown again; SetData loads the pictures anew.
void NewMergeProgressGiftItem::RecycleAll() {
    CancelInvoke(kShine);
    _targetSprite.Release();
    _normalSprite.Release();
    _vipSprite.Release();
}

void NewMergeProgressGiftItem::OnDisable() {
    // The list deactivates a row as it takes it back for reuse.
    RecycleAll();
    RecyclingListCell::OnDisable();
}

void NewMergeProgressGiftItem::OnDestroy() {
    // Destroyed explicitly, because PlayUnlockAnim may have moved the lock out of the row to the
    // panel's transform, where destroying the row would not take it along.
    if (_lock) engine::Destroy(_lock->gameObject());
    _lock = nullptr;
    RecycleAll();
    _lockTemplate.reset();
    RecyclingListCell::OnDestroy();
}

void NewMergeProgressGiftItem::HideProgressOverParticle() {
    if (_normalParticle) _normalParticle->SetActive(false);
    if (_vipParticle) _vipParticle->SetActive(false);
}

// Shows the particle for one second. The delayed call checks a Ref because the object may be gone
// by then.
void NewMergeProgressGiftItem::ShowParticle(engine::GameObject* particle) {
    if (!particle) return;
    particle->SetActive(true);
    DelayTimeToDo(1.0f, [ref = engine::Ref<engine::GameObject>(particle)] {
        if (ref) ref->SetActive(false);
    });
}

// Fills the bar in 0.5 s, then brings in the offers. The callback is what the panel counts to lift
// its touch block, so it is also called at once when there is no bar, and when the row is found
// gone at the end.
void NewMergeProgressGiftItem::PlayProgressOverAnim(std::function<void()> callback) {
    if (!_progressBar) {
        if (callback) callback();
        return;
    }
    engine::Ref<NewMergeProgressGiftItem> self(this);
    engine::Tween::DOSizeDelta(_progressBar.get(), {newmergepass::kBarWidth, _progressBar->sizeDelta().y}, 0.5f)
        .SetLink(gameObject())
        .OnComplete([self, callback = std::move(callback)] {
            NewMergeProgressGiftItem* row = self.get();
            if (!row) {
                if (callback) callback();
                return;
            }
            if (row->_progressText) row->_progressText->SetText("1/1");
            // The row is reached now: what it still offers fades in.
            const NewMergeProgressGetAwardData c = Merge().GetProgressGiftDataSaveData(row->_data.Target);
            // The first two flags are passed as true because the bar has just filled; only the
            // claim flags still decide what is offered.
            const newmergepass::Offers shown = newmergepass::OffersShown({true, true, c.NormalGetAward, c.VipGetAward});
            const std::pair<engine::CanvasGroup*, bool> groups[] = {
                {row->_normalGroup.get(), shown.free}, {row->_vipGroup.get(), shown.paid}, {row->_lockGroup.get(), shown.paid}};
            for (const auto& [g, show] : groups) {
                if (!g || !show) continue;
                g->SetAlpha(0.0f);
                engine::Tween::DOFade(g, 1.0f, 0.2f).SetLink(row->gameObject());
            }
            // Grows the button to 1.2 and back in 0.4 s, then shows its particle. The bare row
            // pointer is used only while this lambda runs; the tween's completion keeps nothing
            // but a Ref to the particle.
            auto pop = [row](engine::Button* btn, engine::GameObject* particle) {
                if (!btn) return;
                engine::Sequence s = engine::Tween::Sequence();
                s.Append(engine::Tween::DOScale(btn->transform(), 1.2f, 0.2f));
                s.Append(engine::Tween::DOScale(btn->transform(), 1.0f, 0.2f));
                s.OnComplete([p = engine::Ref<engine::GameObject>(particle)] {
                    if (p) p->SetActive(true);
                });
                s.SetLink(row->gameObject());
            };
            pop(row->_normalBtn.get(), row->_normalParticle.get());
            pop(row->_vipBtn.get(), row->_vipParticle.get());
            // The fades above last 0.2 s and the first sweep comes at 0.3 s, so the groups are
            // back at full alpha when PlaySaoguangAnim tests them.
            row->StartShine();
            // Counted from the start of the pop, so with particles appearing at 0.4 s they stay
            // visible for about 0.6 s.
            row->DelayTimeToDo(1.0f, [self] {
                if (self) self->HideProgressOverParticle();
            });
            if (callback) callback();
        });
}

// Plays the lock's opening after a purchase, for a row whose lock is in view. The callback runs
// once the lock is done, or at once if the row has no lock, so that the panel's count can
// complete.
void NewMergeProgressGiftItem::PlayUnlockAnim(std::function<void()> callback) {
    ShowParticle(_vipParticle.get());
    if (!_lock) {
        if (callback) callback();
        return;
    }
    engine::Transform* lockT = _lock->transform();
    engine::Transform* former = lockT->parent();
    // The panel's transform becomes the parent during the animation. Passing true keeps the world
    // position, so the lock does not jump as it changes parent.
    if (_unlockAnimRoot) lockT->SetParent(_unlockAnimRoot.get(), true);
    engine::Ref<NewMergeProgressGiftItem> self(this);
    engine::Ref<engine::Transform> formerRef(former);
    _lock->PlayUnlockAnim([self, formerRef, callback = std::move(callback)] {
        // The row may be gone when the lock finishes, hence the Ref. The callback below sits
        // outside this check so that the panel still hears of the end.
        if (NewMergeProgressGiftItem* row = self.get()) {
            if (row->_lock) {
                if (formerRef) row->_lock->transform()->SetParent(formerRef.get(), false);
                row->_lock->gameObject()->SetActive(false);
            }
            row->StartShine();
        }
        if (callback) callback();
    });
}

// The short form for a row whose lock is out of view or absent: the end state is set at once, with
// no callback, so the panel must not count such a row.
void NewMergeProgressGiftItem::RemoveUnlockAnim() {
    if (_lock) _lock->gameObject()->SetActive(false);
    StartShine();
    ShowParticle(_vipParticle.get());
}

// Tells whether the unlock animation would be seen. A missing lock or viewport answers false,
// which sends the row to RemoveUnlockAnim.
bool NewMergeProgressGiftItem::CheckInRectTransform(engine::RectTransform* viewport) const {
    if (!_lock || !viewport) return false;
    // The lock's world position is brought into the viewport's own space, so its y can be compared
    // with the viewport height however far the list is scrolled.
    const engine::Vector3 local = viewport->InverseTransformPoint(_lock->transform()->position());
    return newmergepass::LockInViewport(local.y, viewport->rect().height);
}

engine::Vector3 NewMergeProgressGiftItem::GetNormalBtnPosition() const {
    return _normalBtn ? _normalBtn->transform()->position() : engine::Vector3{};
}

void NewMergeProgressGiftItem::OnNormalClick() {
    Claim(false);
}

void NewMergeProgressGiftItem::OnVipClick() {
    Claim(true);
}

void NewMergeProgressGiftItem::Claim(bool paid) {
    using newmergepass::Claim;
    // The decision lies in ClaimReward; only Claimed goes on to the visuals below. The two
    // refusals show a tip, a repeated claim ends silently, and a missing pass also makes the lock
    // react to the click.
    switch (newmergepass::ClaimReward(Merge(), _data, paid, _boardShowing)) {
        case Claim::NotUnlocked:
            GameDataServices::Instance().tips().ShowTip(newmergepass::kNotUnlockedTipKey, TipShowTime::Middle);
            return;
        case Claim::NotBought:
            GameDataServices::Instance().tips().ShowTip(newmergepass::kNotBoughtTipKey, TipShowTime::Middle);
            if (_lock) _lock->PlayClickAnim();
            return;
        case Claim::AlreadyClaimed:
            return;
        case Claim::Claimed:
            break;
    }
    if (!_boardShowing) PopQueueManager::Instance().AddPopType(PopType::ReceiveCombo);
    // From here on, paid picks the matching widget of each pair. The button is switched off before
    // any fade starts, so a second tap cannot claim during the animation.
    engine::Button* btn = paid ? _vipBtn.get() : _normalBtn.get();
    if (btn) btn->SetInteractable(false);
    for (engine::CanvasGroup* g : {paid ? _vipGroup.get() : _normalGroup.get(), paid ? _lockGroup.get() : nullptr})
        if (g) engine::Tween::DOFade(g, 0.0f, 0.2f).SetLink(gameObject());
    if (engine::Text* count = paid ? _vipCount.get() : _normalCount.get()) count->gameObject()->SetActive(false);
    if (engine::CanvasGroup* done = paid ? _vipDone.get() : _normalDone.get()) {
        // The mark starts at scale 0, waits 0.6 s, grows to 1.2 in 0.2 s and settles at 0.7 in 0.1
        // s, 0.9 s in all. The final 0.7 equals the scale SetData gives a claimed row, so a
        // rebuilt row looks the same.
        done->SetAlpha(1.0f);
        done->transform()->SetLocalScale({0, 0, 0});
        engine::Sequence s = engine::Tween::Sequence();
        s.AppendInterval(0.6f);
        s.Append(engine::Tween::DOScale(done->transform(), 1.2f, 0.2f));
        s.Append(engine::Tween::DOScale(done->transform(), 0.7f, 0.1f));
        s.SetLink(gameObject());
    }
    NewMergeProgressAwardData award;
    engine::Image* icon = paid ? _vipIcon.get() : _normalIcon.get();
    award.Trans = icon ? static_cast<engine::RectTransform*>(icon->transform()) : nullptr;
    award.itemType = paid ? _data.VipAwardType : _data.NormalAwardType;
    award.itemCount = paid ? _data.VipAwardCount : _data.NormalAwardCount;
    award.Index = _index;
    // The award is captured by value, so the event does not need this function's locals or the
    // row's data a frame later. The panel's OnShowGetNewMergeProgressAward receives it.
    DoNextFrame([award] { EventManager::Instance().FireValueEvent(EventName::ShowGetNewMergeProgressAward, award); });
    Merge().CheckCanGetProgressAwardCount(false);
}

// ---- Panel --------------------------------------------------------------------------------------

void NewMergeProgressGiftUIPanel::Awake() {
    UIPanel::Awake();
    // The rows are taken once, before Start and the list use them. Data indexes in the list, the
    // jump row and the saved states all refer to positions in _rows. Without a table the list is
    // simply empty.
    if (const auto* table = Merge().GetProgressGiftList()) _rows = *table;
}

// Each registration here needs its counterpart in OnDisable with the same event and method, or a
// disabled panel would go on receiving events.
void NewMergeProgressGiftUIPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager& events = EventManager::Instance();
    events.RegisterEvent(EventName::RefreshIapData, this, &NewMergeProgressGiftUIPanel::OnRefreshIapData);
    events.RegisterEvent(EventName::RefreshNewMergeProgressGiftUI, this,
                         &NewMergeProgressGiftUIPanel::OnRefreshNewMergeProgressGiftUI);
    events.RegisterEvent(EventName::ShowGetNewMergeProgressAward, this,
                         &NewMergeProgressGiftUIPanel::OnShowGetNewMergeProgressAward);
    events.RegisterEvent(EventName::ShowProgressGiftGuid, this, &NewMergeProgressGiftUIPanel::OnShowProgressGiftGuid);
}

void NewMergeProgressGiftUIPanel::OnDisable() {
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::RefreshIapData, this, &NewMergeProgressGiftUIPanel::OnRefreshIapData);
    events.UnRegisterEvent(EventName::RefreshNewMergeProgressGiftUI, this,
                           &NewMergeProgressGiftUIPanel::OnRefreshNewMergeProgressGiftUI);
    events.UnRegisterEvent(EventName::ShowGetNewMergeProgressAward, this,
                           &NewMergeProgressGiftUIPanel::OnShowGetNewMergeProgressAward);
    events.UnRegisterEvent(EventName::ShowProgressGiftGuid, this,
                           &NewMergeProgressGiftUIPanel::OnShowProgressGiftGuid);
    UIPanel::OnDisable();
}

void NewMergeProgressGiftUIPanel::Start() {
    UIPanel::Start();
    _themeId = Theme();
    // 1. Buttons.
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { ClosePanel(); });
    if (_buyBtn) AddButtonClick(_buyBtn.get(), [this] { Buy(); });
    // 2. Every row has a claim record.
    for (const NewMergeProgressGiftData& row : _rows)
        if (!Merge().CheckHaveAwardData(row.Target)) Merge().UpdateProgressGiftSave(row.Target, {});
    // 3. The list.
    _rowTemplate = engine::AssetStore::Instance().Load<engine::Template>(NewMergeProgressGiftItem::kTemplateKey);
    // The row template has to be loaded before the reload, since GetCellView returns null without
    // it.
    if (_list) {
        _list->direction = RecyclingList::Direction::Vertical;
        _list->SetDataSource(this);
        _list->ReloadData(1.0f);
    }
    // 4. Long screens.
    if (UIRoot::IsLongScreen()) {
        // The background grows by 190 and the close button moves up by 95, half of that, which is
        // how far the top edge moves when a rect grows about its centre.
        if (_bgRect) _bgRect->SetSizeDelta(_bgRect->sizeDelta() + engine::Vector2{0, 190});
        if (_closeBtn)
            if (auto* rt = static_cast<engine::RectTransform*>(_closeBtn->transform())) rt->SetAnchoredPosition(rt->anchoredPosition() + engine::Vector2{0, 95});
    }
    // 5.
    _warning = newmergepass::kWarning;
    UiServices::Instance().PlaySound(kPopUpSound);
    // 6, 7. The theme's look.
    const newmergepass::Look* look = newmergepass::LookFor(_themeId);
    // A theme without a look cannot be drawn, so the panel closes here, before the countdown, the
    // touch block or the reveal is started.
    if (!look) {
        ClosePanel();
        return;
    }
    // The style doubles as an index into the three title images, so its value must stay within 0
    // to 2. Only the image at that index is left active.
    const int style = int(look->style);
    for (int i = 0; i < 3; ++i)
        if (_titleImages[i]) _titleImages[i]->gameObject()->SetActive(i == style);
    if (_titleImages[style]) _titleImages[style]->SetSprite(_title.Load(newmergepass::SpriteKey(look->folder, look->header)));
    if (look->titleKey && _titleText) _titleText->SetKey(look->titleKey);
    if (look->effect != newmergepass::TitleEffect::None && _titleImages[style]) {
        const bool hearts = look->effect == newmergepass::TitleEffect::Heart;
        // Only the heart effect uses a separate picture; flowers get a null sprite. _heartSprite
        // keeps the picture loaded until OnDestroy.
        engine::Sprite* heart =
            hearts ? _heartSprite.Load(std::string(kTextureFolder) + newmergetitle::kHeartPicture) : nullptr;
        _titleEffect = newmergetitle::AddTitleEffect(hearts ? newmergetitle::Effect::Hearts
                                                            : newmergetitle::Effect::Flowers,
                                                     _titleImages[style]->transform(), kFlowerY, heart,
                                                     _titleEffectTemplate);
    }
    if (look->buyTipOutline && _buyTip) _buyTip->SetOutLineColor(*look->buyTipOutline);
    if (look->warning) _warning = *look->warning;
    if (look->closeUp != 0 && _closeBtn)
        if (auto* rt = static_cast<engine::RectTransform*>(_closeBtn->transform())) rt->SetAnchoredPosition(rt->anchoredPosition() + engine::Vector2{0, look->closeUp});
    // One strip picture is held by the panel and lent to rows through GetCellView, so rows must
    // not release it.
    _stripSprite.Load(newmergepass::SpriteKey(look->folder, look->strip));
    if (_frame) _frame->SetSprite(_frameSprite.Load(newmergepass::SpriteKey(look->folder, look->frame)));
    if (_boxFrame) _boxFrame->SetSprite(_boxFrameSprite.Load(newmergepass::SpriteKey(look->folder, look->boxFrame)));
    if (_topRibbon) _topRibbon->SetSprite(_topRibbonSprite.Load(newmergepass::SpriteKey(look->folder, look->topRibbon)));
    if (_freeRibbon)
        _freeRibbon->SetSprite(_freeRibbonSprite.Load(newmergepass::SpriteKey(look->folder, look->freeRibbon)));
    // 8. Price and buy state.
    UpdateShow();
    Park(_notBoughtShine.get());
    Park(_boughtShine.get());
    UpdateState();
    // 9. The close button fades in.
    if (_closeGroup) {
        // Starts invisible, waits 0.7 s and fades for 0.5 s, so the button is fully shown 1.2 s
        // after Start.
        _closeGroup->SetAlpha(0.0f);
        engine::Tween::DOFade(_closeGroup.get(), 1.0f, 0.5f).SetDelay(0.7f).SetLink(gameObject());
    }
    // 10. Countdown and shine.
    UpdateTime();
    // UpdateTime has already run once, so the text is right before the first tick. If the event
    // was over by then, the first tick after one second cancels this repeat.
    InvokeRepeating(kTimeInvoke, &NewMergeProgressGiftUIPanel::UpdateTime, 1.0f, 1.0f);
    InvokeRepeating(kShineInvoke, &NewMergeProgressGiftUIPanel::PlayShine, 0.5f, 5.0f);
    // 11. The jump row.
    std::vector<newmergepass::RowState> states;
    // One state per row in the order of _rows, so the row number ChooseJump returns can be used
    // directly as a list index.
    states.reserve(_rows.size());
    for (const NewMergeProgressGiftData& row : _rows) {
        const NewMergeProgressGetAwardData c = Merge().GetProgressGiftDataSaveData(row.Target);
        states.push_back({Merge().CheckUnlock(row.Target), c.ShowProgressOverAnim, c.NormalGetAward, c.VipGetAward});
    }
    const newmergepass::Jump jump = newmergepass::ChooseJump(states, Merge().HaveBuyProgressVip());
    _jumpRow = jump.row;
    _reveal = jump.reveal;
    // 12 to 14.
    engine::Ref<NewMergeProgressGiftUIPanel> self(this);
    // The jump offset depends on the viewport and content lengths, which are read two frames later
    // and not during Start.
    DelayFrameToDo(2, [self] {
        if (self) self->JumpToIndex(self->_jumpRow, false);
    });
    // Blocks touches until Reveal, half a second later. Reveal comes after the jump because it
    // animates only rows that have a live cell at that moment.
    UIManager::Instance().ShowPanel(kIgnoreTouchPanel);
    DelayTimeToDo(0.5f, [self] {
        if (self) self->Reveal();
    });
    // 15.
    UpdateBuyTip();
    DelayTimeToDo(0.5f, [self] {
        if (self) self->ChangeTitleParticleParent();
    });
}

// Only hearts are moved behind the title; a flower effect stays where it was added.
void NewMergeProgressGiftUIPanel::ChangeTitleParticleParent() {
    const newmergepass::Look* look = newmergepass::LookFor(_themeId);
    if (look && look->effect == newmergepass::TitleEffect::Heart) newmergetitle::MoveBehindTitle(_titleEffect.get());
}

int NewMergeProgressGiftUIPanel::GetNumberOfCells(RecyclingList&) {
    return int(_rows.size());
}

float NewMergeProgressGiftUIPanel::GetCellViewSize(RecyclingList&, int) {
    return newmergepass::kCellHeight;
}

RecyclingListCell* NewMergeProgressGiftUIPanel::GetCellView(RecyclingList& list, int dataIndex, int) {
    // The list may ask before the template is loaded or with an index out of range; both get null
    // instead of a row.
    if (!_rowTemplate || dataIndex < 0 || dataIndex >= int(_rows.size())) return nullptr;
    auto* row = list.GetCellView<NewMergeProgressGiftItem>(_rowTemplate);
    if (!row) return nullptr;
    row->gameObject()->SetName("Row_" + std::to_string(dataIndex));
    // The panel's own transform is passed as the temporary parent for the lock in PlayUnlockAnim.
    row->SetData(dataIndex, _rows[size_t(dataIndex)], static_cast<engine::RectTransform*>(transform()), _stripSprite.sprite());
    return row;
}

void NewMergeProgressGiftUIPanel::JumpToIndex(int index, bool withAnim) {
    if (!_list) return;
    // The offset is computed once, from the lengths as they are now. The animated form waits 0.5 s
    // and scrolls for 0.2 s towards this fixed value.
    const float offset = newmergepass::JumpOffset(index, _list->viewportLength(), _list->contentLength());
    if (!withAnim) {
        _list->SetScrollPosition(offset);
        return;
    }
    // Leftover scroll speed and an earlier jump would both keep writing the position, so the
    // movement is stopped and any tween on this list is killed before a new one starts.
    if (engine::ScrollRect* scroll = _list->scrollRect()) scroll->StopMovement();
    engine::Ref<RecyclingList> list(_list.get());
    engine::Tween::Kill(list.get());
    engine::Tween::To([list] { return list ? list->ScrollPosition() : 0.0f; },
                      [list](float v) {
                          if (list) list->SetScrollPosition(v);
                      },
                      offset, 0.2f)
        .SetDelay(0.5f)
        .SetTarget(list.get())
        .SetLink(gameObject());
}

// Fills the bars of rows that were reached since the last reveal. The scroll is made elastic
// first, and the touch block from Start is lifted either at once or after the last animation.
void NewMergeProgressGiftUIPanel::Reveal() {
    if (_list)
        if (engine::ScrollRect* scroll = _list->scrollRect()) scroll->SetMovementType(engine::ScrollRect::MovementType::Elastic);
    if (!_reveal) {
        UIManager::Instance().RemovePanel(kIgnoreTouchPanel);
        StartGuide();
        return;
    }
    // Shared by the callbacks, which outlive this function: counted is the number of rows
    // animating, finished the number that are done.
    auto counted = std::make_shared<int>(0);
    auto finished = std::make_shared<int>(0);
    std::vector<engine::Ref<NewMergeProgressGiftItem>> shown;
    for (size_t i = 0; i < _rows.size(); ++i) {
        const int target = _rows[i].Target;
        NewMergeProgressGetAwardData c = Merge().GetProgressGiftDataSaveData(target);
        if (!Merge().CheckUnlock(target) || c.ShowProgressOverAnim) continue;
        // Saved before the animation and also for rows without a live cell. Those are not animated
        // later; SetData simply draws them as 1/1 when they scroll in.
        c.ShowProgressOverAnim = true;
        Merge().UpdateProgressGiftSave(target, c);
        if (_list)
            if (auto* row = dynamic_cast<NewMergeProgressGiftItem*>(_list->GetCellViewAtDataIndex(int(i)))) {
                ++*counted;
                shown.emplace_back(row);
            }
    }
    if (*counted == 0) {
        UIManager::Instance().RemovePanel(kIgnoreTouchPanel);
    } else {
        // Started only after the count is complete, because a row without a bar calls back at
        // once. With three rows and the first lacking a bar, a single loop would see 1 of 1
        // finished and lift the touch block too early.
        for (auto& row : shown)
            row->PlayProgressOverAnim([counted, finished] {
                ++*finished;
                // The first row to finish plays the sound, so several rows filling together are
                // heard once.
                if (*finished == 1) UiServices::Instance().PlaySound(kGetSound);
                if (*finished == *counted) UIManager::Instance().RemovePanel(kIgnoreTouchPanel);
            });
    }
    StartGuide();
}

// Points the player at the free reward of the first row. It needs the guide event to have arrived,
// a reveal to be due, and row 0 to have a live cell.
void NewMergeProgressGiftUIPanel::StartGuide() {
    if (!_guide || !_reveal || !_list) return;
    auto* first = dynamic_cast<NewMergeProgressGiftItem*>(_list->GetCellViewAtDataIndex(0));
    if (!first) return;
    UIManager::Instance().ShowPanel(kIgnoreTouchPanel);
    engine::Ref<NewMergeProgressGiftUIPanel> self(this);
    engine::Ref<NewMergeProgressGiftItem> row(first);
    DelayTimeToDo(1.0f, [self, row] {
        // Comes before the check below, so touches are freed even if the panel or the row has gone
        // during the wait.
        UIManager::Instance().RemovePanel(kIgnoreTouchPanel);
        if (!self || !row) return;
        UIManager::Instance().ShowPanel(kGuidePanel, {}, true, {}, [self] {
            // Clearing _bubbleTarget marks the bubble as stopped, which keeps OnDestroy from
            // stopping it a second time.
            if (!self || !self->_bubbleTarget) return;
            GameTools::StopBubbleAnim(self->_bubbleTarget.get(), self->_bubble, 1.0f);
            self->_bubbleTarget = nullptr;
        });
        self->DoNextFrame([self, row] {
            if (!self || !row) return;
            EventManager::Instance().FireValueEvent(EventName::SingleHandGuidePosition, row->GetNormalBtnPosition());
            self->_bubbleTarget = row->GetNormalBtnTransform();
            if (self->_bubbleTarget) self->_bubble = GameTools::PlayBubbleAnim(self->_bubbleTarget.get(), 1.0f, -1, false, 1.0f);
            EventManager::Instance().FireNameEvent(EventName::HideHandAnim);
            EventManager::Instance().FireNameEvent(EventName::HelpGameGuideAnimSync);
        });
    });
}

// UpdateState shows one of the two looks according to the purchase, so only the visible button
// gets a sweep.
void NewMergeProgressGiftUIPanel::PlayShine() {
    if (_notBoughtLook && _notBoughtLook->activeSelf()) Sweep(_notBoughtShine.get());
    if (_boughtLook && _boughtLook->activeSelf()) Sweep(_boughtShine.get());
}

void NewMergeProgressGiftUIPanel::UpdateShow() {
    const std::string price = PriceOf(PassProduct());
    // While no price is known the text already on the label stays; OnRefreshIapData tries again
    // when store data arrives.
    if (!price.empty() && _priceText) _priceText->SetText(price);
}

void NewMergeProgressGiftUIPanel::UpdateState() {
    const bool bought = Merge().HaveBuyProgressVip();
    // The button is only ever switched off here, as a bought pass stays bought while the panel is
    // open.
    if (_buyBtn && bought) _buyBtn->SetInteractable(false);
    if (_boughtLook) _boughtLook->SetActive(bought);
    if (_notBoughtLook) _notBoughtLook->SetActive(!bought);
}

void NewMergeProgressGiftUIPanel::UpdateBuyTip() {
    if (_buyTip) _buyTip->SetKey(newmergepass::BuyTip(LeftMs(), Merge().HaveBuyProgressVip()));
}

// Runs once from Start and then every second. When the countdown is over it stops its own repeat,
// sets the clock hand upright and lets the buy tip change to match.
void NewMergeProgressGiftUIPanel::UpdateTime() {
    const newmergebtn::Countdown c = newmergepass::PanelCountdown(LeftMs(), _warning);
    if (_timeText) {
        _timeText->SetText(newmergebtn::CountdownText(c));
        _timeText->SetColor(c.color);
    }
    if (c.over) {
        CancelInvoke(kTimeInvoke);
        if (_clockHand) _clockHand->SetLocalEulerAngles({0, 0, 0});
        UpdateBuyTip();
        return;
    }
    if (_clockHand) {
        // A quarter turn per tick, done in 0.2 s, so the hand goes round once in four seconds.
        const engine::Vector3 e = _clockHand->localEulerAngles();
        engine::Tween::DOLocalRotate(_clockHand.get(), {e.x, e.y, e.z - 90.0f}, 0.2f).SetLink(gameObject());
    }
}

void NewMergeProgressGiftUIPanel::Buy() {
    const std::string product = PassProduct();
    if (product.empty()) return;
    // The answer can arrive after the panel has closed, so the callback captures nothing of it.
    // The bought look is not set here but in OnRefreshNewMergeProgressGiftUI. A tipKey of 0 means
    // there is nothing to tell.
    AppServices::Instance().Buy(product, [](const PurchaseAnswer& answer) {
        if (answer.tipKey != 0) GameDataServices::Instance().tips().ShowTip(answer.tipKey, TipShowTime::Middle);
    });
}

void NewMergeProgressGiftUIPanel::OnRefreshIapData(const EventObject&) {
    UpdateShow();
}

void NewMergeProgressGiftUIPanel::OnRefreshNewMergeProgressGiftUI(const EventObject&) {
    if (_buyChangeEffect) {
        _buyChangeEffect->SetActive(true);
        DelayTimeToDo(1.0f, [fx = engine::Ref<engine::GameObject>(_buyChangeEffect.get())] {
            if (fx) fx->SetActive(false);
        });
    }
    // The buttons change first; then the rows are sorted into those whose lock is in view, which
    // animate, and other live ones, which change at once.
    UpdateState();
    auto counted = std::make_shared<int>(0);
    auto finished = std::make_shared<int>(0);
    std::vector<engine::Ref<NewMergeProgressGiftItem>> animate;
    bool first = true;
    engine::RectTransform* viewport = nullptr;
    if (_list)
        if (engine::ScrollRect* scroll = _list->scrollRect()) viewport = scroll->viewport();
    for (size_t i = 0; i < _rows.size(); ++i) {
        if (!Merge().CheckUnlock(_rows[i].Target)) continue;
        if (first) UiServices::Instance().PlaySound(kUnlockSound);
        first = false;
        auto* row = _list ? dynamic_cast<NewMergeProgressGiftItem*>(_list->GetCellViewAtDataIndex(int(i))) : nullptr;
        // A row without a live cell needs nothing now, since SetData reads the purchase state when
        // it is next shown.
        if (!row) continue;
        if (row->CheckInRectTransform(viewport)) {
            ++*counted;
            animate.emplace_back(row);
        } else {
            row->RemoveUnlockAnim();
        }
    }
    // The block is raised only when some lock will animate, because it is the last PlayUnlockAnim
    // callback that removes it. With nothing to animate it would never be lifted.
    if (*counted > 0 && !UIManager::Instance().CheckPanelIsShow(kIgnoreTouchPanel))
        UIManager::Instance().ShowPanel(kIgnoreTouchPanel);
    for (auto& row : animate)
        row->PlayUnlockAnim([counted, finished] {
            ++*finished;
            if (*finished == *counted) UIManager::Instance().RemovePanel(kIgnoreTouchPanel);
        });
    UpdateBuyTip();
}

void NewMergeProgressGiftUIPanel::OnShowGetNewMergeProgressAward(const NewMergeProgressAwardData& data) {
    // Loaded at the first claim and kept until OnDestroy, so later claims only instantiate it.
    if (!_flourishTemplate) _flourishTemplate = engine::AssetStore::Instance().Load<engine::Template>(kFlourishKey);
    if (!_flourishTemplate) return;
    engine::GameObject* go = _flourishTemplate->Instantiate(transform(), false);
    if (!go) return;
    // The flourish starts over the claimed reward's icon; without one it stays at the template's
    // own place.
    if (data.Trans) go->transform()->SetPosition(data.Trans->position());
    go->transform()->SetLocalScale({1.2f, 1.2f, 1.2f});
    if (engine::Transform* iconT = go->transform()->Find("Image_icon")) {
        // One picture is held per item type and shared by later flourishes of that type. A failed
        // load is remembered as well: the entry exists with a null sprite and is not tried again.
        auto& held = _icons[data.itemType];
        if (!held) {
            held = std::make_unique<HeldSprite>();
            held->Load(ItemIconKey(data.itemType));
        }
        if (auto* icon = iconT->gameObject()->GetComponent<engine::Image>()) {
            icon->SetSprite(held->sprite());
            if (held->sprite()) icon->SetNativeSize();
        }
        iconT->SetLocalScale({0.6f, 0.6f, 0.6f});
        if (engine::Transform* unlimited = iconT->Find("Image_unLimit")) unlimited->gameObject()->SetActive(false);
    }
    if (engine::Transform* countT = go->transform()->Find("Text_count"))
        if (auto* text = countT->gameObject()->GetComponent<engine::Text>()) text->SetText("+ " + std::to_string(data.itemCount));
    UiServices::Instance().PlaySound(kGetSound);
}

void NewMergeProgressGiftUIPanel::OnShowProgressGiftGuid(const EventObject&) {
    _guide = true;
}

void NewMergeProgressGiftUIPanel::ClosePanel() {
    // The flag makes a second tap harmless, so the panel is removed and the follow-up event posted
    // only once.
    if (_closing) return;
    _closing = true;
    // Goes through DelayTaskManager and captures nothing, because the panel is removed right below
    // and the event is still due half a second later.
    DelayTaskManager::Instance().DelayToDo(0.5f, [] {
        EventManager::Instance().PostNameEvent(EventName::CheckShowGetProgressAward);
    });
    UIManager::Instance().RemovePanel(newmergepass::kPanelName);
}

void NewMergeProgressGiftUIPanel::OnDestroy() {
    if (_list) {
        // Detached first, so the list cannot ask a half-destroyed panel for cells.
        _list->SetDataSource(nullptr);
    }
    _title.Release();
    _frameSprite.Release();
    _boxFrameSprite.Release();
    _topRibbonSprite.Release();
    _freeRibbonSprite.Release();
    _stripSprite.Release();
    _heartSprite.Release();
    if (_titleEffectTemplate) engine::AssetStore::Instance().Release(_titleEffectTemplate);
    _titleEffectTemplate.reset();
    _flourishTemplate.reset();
    _rowTemplate.reset();
    // Reached with a target only if the panel goes while the guide's bubble is still playing.
    if (_bubbleTarget) GameTools::StopBubbleAnim(_bubbleTarget.get(), _bubble, 1.0f);
    _bubbleTarget = nullptr;
    _icons.clear();
    // Moved into a local before the call, so it runs from its own storage whatever the callback
    // does to the member.
    if (auto close = std::move(CloseCallback)) close();
    CloseCallback = nullptr;
    UIPanel::OnDestroy();
}

void RegisterNewMergeProgressGiftComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    // Both types are registered together, so finding the first name is enough to make repeated
    // calls do nothing.
    if (r.Find("NewMergeProgressGiftUIPanel")) return;
    r.Register<NewMergeProgressGiftUIPanel>("NewMergeProgressGiftUIPanel");
    r.Register<NewMergeProgressGiftItem>("NewMergeProgressGiftItem");
}

}  // namespace tessavel
