/*
 * Pays out one reward, then plays its arrival and its collection. SetData stores the id and count,
 * pays through Credit and starts the tweens that bring the parts in; OnClaim later picks
 * CollectCoins or CollectItem, and both end in ClosePanel. The payment therefore never waits for
 * the claim: collecting only moves pictures and, for coins, sends the notices Credit held back.
 * The flags _credited, _inAnim and _closed go from false to true and stay there, which stops a
 * second payment, collection or close.
 */
#include "events/loop_merge/ui/NewMergeSingleAwardUIPanel.h"

#include <string>
#include <utility>

#include "base/data/ItemType.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/text/Shadow.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/records/RecordServices.h"
#include "gameui/rewards/CoinEffect.h"
#include "gameui/rewards/CurrencyBars.h"

namespace tessavel {

namespace {

constexpr float kShowSeconds = 0.3f;
// Goes to UIParticleSystem::SetScale, while kRotateLightScale below is a transform scale, so the
// two numbers can't be compared.
constexpr float kParticleScale = 250.0f;
constexpr float kRotateLightScale = 5.0f;
constexpr float kIconScale = 1.1f;
constexpr float kCollectSeconds = 0.5f;
constexpr float kIconEndScale = 0.2f;
constexpr float kButtonGoneDelay = 0.5f;
constexpr float kButtonGoneSeconds = 0.2f;

// Coins part from other items in four places: Credit holds back their notices, the icon keeps its
// picture, the coin bar fades in, and CollectCoins runs in place of CollectItem.
bool IsCoins(int id) {
    return id == int(ItemType::Gold);
}

}  // namespace

// The base's fields go first, then each reference the header declares under its own member name. A
// new reference needs its line here too.
void NewMergeSingleAwardUIPanel::VisitFields(engine::FieldVisitor& v) {
    UIPanel::VisitFields(v);
    v.Field("_fadeBg", _fadeBg);
    v.Field("_titleCanvasGroup", _titleCanvasGroup);
    v.Field("_btnGroup", _btnGroup);
    v.Field("_claimBtn", _claimBtn);
    v.Field("_itemCountText", _itemCountText);
    v.Field("_itemParticle", _itemParticle);
    v.Field("_itemRotateLight", _itemRotateLight);
    v.Field("_itemIcon", _itemIcon);
    v.Field("_icon", _icon);
    v.Field("_coinBar", _coinBar);
    v.Field("_coinBarScript", _coinBarScript);
    v.Field("_coinEffect", _coinEffect);
    v.Field("_tipTransform", _tipTransform);
    v.Field("_centerTransform", _centerTransform);
}

void NewMergeSingleAwardUIPanel::Start() {
    UIPanel::Start();
    // Grow and SetData create the list as well, so it may already exist here and Start and SetData
    // can run in either order.
    if (!_totalSequenceList) _totalSequenceList = ListCache::GetFreeList<engine::Sequence>(8);
    if (_claimBtn) AddButtonClick(_claimBtn.get(), [this] { OnClaim(); });
    if (_coinBarScript) _coinBarScript->UpdateAddIconShow(false);
    UiServices::Instance().PlaySound(kSound);
    if (_centerTransform) {
        const float s = UIRoot::IsLongScreen() ? 1.3f : 1.2f;
        _centerTransform->SetLocalScale({s, s, s});
    }
    // One turn of 360 degrees in 8 seconds is 45 degrees a second; the linear ease keeps that
    // speed across the seam between loops. The endless loop is linked to the light's own object
    // and ends with it.
    if (_itemRotateLight)
        engine::Tween::DOLocalRotate(_itemRotateLight.get(), {0, 0, -360}, 8.0f,
                                     engine::RotateMode::FastBeyond360)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1)
            .SetLink(_itemRotateLight->gameObject());
}

// The target is at scale 0 through the delay, then grows to 1 in kShowSeconds. With the delays
// SetData passes, the title is full size at 0.5 s, the tip at 0.6 s and the buttons at 0.7 s. The
// sequence is also kept in the list so that OnDestroy can kill it.
void NewMergeSingleAwardUIPanel::Grow(engine::Transform* target, float delay) {
    if (!target) return;
    target->SetLocalScale({0, 0, 0});
    engine::Sequence seq = engine::Tween::Sequence();
    seq.AppendInterval(delay);
    seq.Append(engine::Tween::DOScale(target, 1.0f, kShowSeconds));
    seq.SetLink(gameObject());
    if (!_totalSequenceList) _totalSequenceList = ListCache::GetFreeList<engine::Sequence>(8);
    _totalSequenceList->push_back(seq);
}

void NewMergeSingleAwardUIPanel::SetData(int id, int count) {
    // A second call changes nothing, neither the picture nor the payment, so one panel pays one
    // reward.
    if (_credited) return;
    _awardId = id;
    _awardCount = count;
    engine::GameObject* link = gameObject();
    if (_itemCountText) _itemCountText->SetText("+" + std::to_string(count), false);
    const bool high = GameDataManager::Instance().QualityType == QualityType::High;
    if (_itemParticle) _itemParticle->gameObject()->SetActive(high);
    if (_itemRotateLight) _itemRotateLight->gameObject()->SetActive(!high);
    if (high && _itemParticle) {
        // The tween's callback holds its own reference and tests it on every step, because the
        // particle may go before the tween does.
        engine::Ref<engine::RectTransform> fx = _itemParticle;
        if (auto* ui = fx->gameObject()->GetComponent<engine::UIParticleSystem>()) ui->SetScale(0);
        engine::Tween::To(
            [fx](float s) {
                if (fx)
                    if (auto* ui = fx->gameObject()->GetComponent<engine::UIParticleSystem>())
                        ui->SetScale(s);
            },
            0.0f, kParticleScale, kShowSeconds)
            .SetLink(link);
    } else if (_itemRotateLight) {
        _itemRotateLight->SetLocalScale({0, 0, 0});
        engine::Tween::DOScale(_itemRotateLight.get(), kRotateLightScale, kShowSeconds).SetLink(link);
    }
    // Must follow the two assignments at the top, since Credit reads _awardId and _awardCount
    // rather than taking arguments.
    Credit();
    // Item 7, for example, looks up "IconProp_7". When the atlas has no such sprite the icon keeps
    // the picture it had.
    if (!IsCoins(id) && _icon)
        if (engine::Sprite* s =
                SpriteAtlasDataManager::Instance().GetSprite(kAtlas, "IconProp_" + std::to_string(id)))
            _icon->SetSprite(s);
    engine::CanvasGroup* countGroup =
        _itemCountText ? _itemCountText->gameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
    if (countGroup) countGroup->SetAlpha(0);
    if (_itemIcon) {
        _itemIcon->SetLocalScale({0, 0, 0});
        // The count starts to fade in only when the icon has finished growing, so it shows from
        // 0.3 s to 0.6 s. The reference is tested then, as the text may be gone.
        engine::Ref<engine::CanvasGroup> group(countGroup);
        engine::Tween::DOScale(_itemIcon.get(), kIconScale, kShowSeconds).SetLink(link).OnComplete([group] {
            if (group) engine::Tween::DOFade(group.get(), 1.0f, kShowSeconds).SetLink(group->gameObject());
        });
    }
    engine::CanvasGroup* coins =
        _coinBar ? _coinBar->gameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
    // Hidden for every reward; the last line of this method fades the bar in for coins alone.
    if (coins) coins->SetAlpha(0);
    if (_fadeBg) {
        _fadeBg->SetAlpha(0);
        engine::Sequence seq = engine::Tween::Sequence();
        seq.Append(engine::Tween::DOFade(_fadeBg.get(), 1.0f, kShowSeconds));
        seq.SetLink(link);
        if (!_totalSequenceList) _totalSequenceList = ListCache::GetFreeList<engine::Sequence>(8);
        _totalSequenceList->push_back(seq);
    }
    if (_titleCanvasGroup) Grow(_titleCanvasGroup->transform(), 0.2f);
    if (_tipTransform) Grow(_tipTransform.get(), 0.3f);
    if (_btnGroup) {
        Grow(_btnGroup->transform(), 0.4f);
        engine::Ref<NewMergeSingleAwardUIPanel> self(this);
        // Waits 0.7 s, until the button group has finished growing. If the claim came earlier, by
        // the back key for instance, _inAnim is set and the idle bubble must not start over the
        // collection.
        DelayTimeToDo(0.4f + kShowSeconds, [self] {
            if (!self || self->_inAnim || !self->_claimBtn) return;
            self->_bubbleAnimData =
                GameTools::PlayBubbleAnim(self->_claimBtn->transform(), 0.5f, -1, false, 1.0f);
        });
    }
    if (IsCoins(id) && coins) engine::Tween::DOFade(coins, 1.0f, kShowSeconds).SetLink(link);
}

void NewMergeSingleAwardUIPanel::Credit() {
    _credited = true;
    Payment payment;
    payment.what = "merge book page";
    // A count of zero or less adds no item, but the payment still goes out and carries the
    // opener's mark.
    if (_awardCount > 0) payment.items = {ItemData{_awardId, _awardCount, 0}};
    payment.mark = std::move(PaidMark);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    PaidMark = nullptr;
    if (IsCoins(_awardId)) {
        // The burst's first coin tells the coin bar and the coin tasks.
        payment.showItems = false;
        // CollectCoins calls CheckGetCoinCountTask itself when the coins arrive.
        payment.tellCoinTasks = false;
    }
    GameDataManager::Instance().Pay(std::move(payment));
}

void NewMergeSingleAwardUIPanel::OnClaim() {
    // _inAnim is not cleared again, so further presses of the button or the back key do nothing
    // until the panel has gone.
    if (_inAnim || _closed) return;
    if (IsCoins(_awardId))
        CollectCoins();
    else
        CollectItem();
}

// Used for coins only; CollectItem needs the button visible as the icon's target. The bubble is
// stopped first so that it doesn't go on scaling the button during the fade.
void NewMergeSingleAwardUIPanel::HideButtonGroup() {
    if (_bubbleAnimData && _claimBtn)
        GameTools::StopBubbleAnim(_claimBtn->transform(), *_bubbleAnimData, 1.0f);
    _bubbleAnimData.reset();
    if (!_btnGroup) return;
    engine::Tween::Kill(_btnGroup->transform());
    engine::Tween::Kill(_btnGroup.get());
    // The claim can come while the group is still growing, so its scale is set to full before it
    // fades.
    _btnGroup->transform()->SetLocalScale({1, 1, 1});
    engine::Tween::DOFade(_btnGroup.get(), 0.0f, kCollectSeconds).SetLink(gameObject());
    for (auto* shadow : _btnGroup->gameObject()->GetComponentsInChildren<engine::Shadow>(true))
        engine::Tween::DOFade(shadow, 0.0f, kCollectSeconds).SetLink(gameObject());
}

void NewMergeSingleAwardUIPanel::CollectCoins() {
    _inAnim = true;
    engine::GameObject* link = gameObject();
    if (_titleCanvasGroup)
        engine::Tween::DOFade(_titleCanvasGroup.get(), 0.0f, kCollectSeconds).SetLink(link);
    if (_tipTransform) engine::Tween::DOScale(_tipTransform.get(), 0.0f, kCollectSeconds).SetLink(link);
    const int count = _awardCount;
    // Sends what Credit held back. It captures the count by value and not the panel, so it doesn't
    // depend on the panel still being there.
    auto arrived = [count] {
        EventManager::Instance().FireValueEvent(EventName::UpdateItemCount, ItemType::Gold);
        RecordServices::Instance().coinTasks().CheckGetCoinCountTask(count);
    };
    engine::Ref<NewMergeSingleAwardUIPanel> self(this);
    if (_coinEffect && _itemIcon) _coinEffect->SetStartTransform(_itemIcon.get());
    HideButtonGroup();
    if (_itemParticle) _itemParticle->gameObject()->SetActive(false);
    if (_itemRotateLight) _itemRotateLight->gameObject()->SetActive(false);
    if (_itemIcon) _itemIcon->gameObject()->SetActive(false);
    if (_itemCountText) _itemCountText->gameObject()->SetActive(false);
    // Without the burst nothing would call arrived, so the notices are sent at once and the panel
    // closes.
    if (!_coinEffect) {
        arrived();
        ClosePanel();
        return;
    }
    _coinEffect->CoinEffectShow(
        arrived,
        [self] {
            if (self) self->ClosePanel();
        },
        1.5f, 2.0f);
}

void NewMergeSingleAwardUIPanel::CollectItem() {
    _inAnim = true;
    engine::GameObject* link = gameObject();
    if (_titleCanvasGroup)
        engine::Tween::DOFade(_titleCanvasGroup.get(), 0.0f, kCollectSeconds).SetLink(link);
    if (_tipTransform) engine::Tween::DOScale(_tipTransform.get(), 0.0f, kCollectSeconds).SetLink(link);
    if (_itemParticle) _itemParticle->gameObject()->SetActive(false);
    if (_itemRotateLight) _itemRotateLight->gameObject()->SetActive(false);
    if (_itemCountText) _itemCountText->gameObject()->SetActive(false);
    // The flight and its callbacks need both the icon and the button; the reward is already paid,
    // so closing early loses only the animation.
    if (!_itemIcon || !_claimBtn) {
        ClosePanel();
        return;
    }
    // Keeping the world position leaves the icon where it is on screen, and the move to local (0,
    // 0, 0) then ends at the button's origin.
    _itemIcon->SetParent(_claimBtn->transform(), true);
    engine::Ref<NewMergeSingleAwardUIPanel> self(this);
    engine::Tween::DOScale(_itemIcon.get(), kIconEndScale, kCollectSeconds)
        .SetEase(engine::Ease::InCirc)
        .SetLink(link);
    engine::Tween::DOLocalMove(_itemIcon.get(), {0, 0, 0}, kCollectSeconds)
        .SetEase(engine::Ease::InCirc)
        .SetLink(link)
        .OnComplete([self] {
            if (!self) return;
            self->_itemIcon->gameObject()->SetActive(false);
            engine::Transform* button = self->_claimBtn->transform();
            if (self->_bubbleAnimData) GameTools::StopBubbleAnim(button, *self->_bubbleAnimData, 1.0f);
            self->_bubbleAnimData = GameTools::PlayBubbleAnim(button, 0.0f, 1, true, 1.0f);
            // The steps run 0.5 s of flight, 0.5 s for the button's bounce and 0.2 s to shrink and
            // fade, so the panel closes about 1.2 s after the claim.
            self->DelayTimeToDo(kButtonGoneDelay, [self] {
                if (!self) return;
                engine::Transform* b = self->_claimBtn->transform();
                if (self->_bubbleAnimData) GameTools::StopBubbleAnim(b, *self->_bubbleAnimData, 1.0f);
                self->_bubbleAnimData.reset();
                if (self->_btnGroup)
                    engine::Tween::DOFade(self->_btnGroup.get(), 0.0f, kButtonGoneSeconds)
                        .SetLink(self->gameObject());
                engine::Tween::DOScale(b, kIconEndScale, kButtonGoneSeconds)
                    .SetLink(self->gameObject())
                    .OnComplete([self] {
                        if (self) self->ClosePanel();
                    });
            });
        });
}

void NewMergeSingleAwardUIPanel::ClosePanel() {
    if (_closed) return;
    _closed = true;
    // Taking the callback out of the member leaves OnDestroy nothing to call, so the opener is
    // told once.
    Action close = std::move(CloseCallback);
    CloseCallback = nullptr;
    UIManager::Instance().RemovePanel(kPanelName, std::move(close));
}

void NewMergeSingleAwardUIPanel::OnDestroy() {
    if (_bubbleAnimData && _claimBtn)
        GameTools::StopBubbleAnim(_claimBtn->transform(), *_bubbleAnimData, 1.0f);
    _bubbleAnimData.reset();
    if (_totalSequenceList) {
        // Sequences are killed and the list emptied before it goes back to the shared cache for
        // another user.
        for (engine::Sequence& s : *_totalSequenceList) s.Kill();
        _totalSequenceList->clear();
        ListCache::RecycleList(std::move(_totalSequenceList));
    }
    // Removed some other way: the opener still hears that it went.
    if (auto close = std::move(CloseCallback)) close();
    CloseCallback = nullptr;
    UIPanel::OnDestroy();
}

void RegisterNewMergeSingleAwardComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    // A repeated call ends here, so the name is registered once.
    if (registry.Find(NewMergeSingleAwardUIPanel::kPanelName)) return;
    registry.Register<NewMergeSingleAwardUIPanel>(NewMergeSingleAwardUIPanel::kPanelName);
}

}  // namespace tessavel
