/*
 * Drives the dig event's overlays: a sticker card, the rules tip, a single award with its claim
 * animation, and wand icons flying to a target. The sticker panels and the wand flight receive
 * their data through EventManager while they are enabled; the award is given its data by SetData,
 * and the tip looks up its own in Start. Tweens are linked to game objects, and most delayed
 * callbacks check a Ref before touching the panel. In the popups ClosePanel is the single way out:
 * _closed lets it run once, and it passes on CloseCallback and asks UIManager to remove the panel.
 */
#include "events/dig/WaBaoPopups.h"

#include <algorithm>
#include <utility>

#include "base/const/AppConst.h"
#include "base/data/ItemType.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/text/Shadow.h"
#include "engine/ui/RectTransformUtility.h"
#include "events/dig/DigLoopEvent.h"
#include "events/dig/WaBaoDigRules.h"
#include "events/dig/WaBaoManager.h"
#include "events/dig/WaBaoScreenRules.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "gamedata/records/RecordServices.h"
#include "gameui/rewards/CoinEffect.h"
#include "gameui/rewards/CurrencyBars.h"
#include "gamedata/services/VibrationController.h"

namespace tessavel {

namespace {

constexpr const char* kCollectSound = "SoundCommon/CollectTicket";
constexpr const char* kPopUpSound = "SoundCommon/PopUp";
constexpr const char* kFinishSound = "SoundCommon/FinishGetCoin";
constexpr float kGrow = 0.2f;

// Pops a transform in from nothing to scale 1. With a null transform the done callback runs at
// once, so a caller that unlocks something on completion isn't left waiting for a part the layout
// lacks.
void Grow(engine::Transform* t, float delay = 0.0f, std::function<void()> done = {}) {
    if (!t) {
        if (done) done();
        return;
    }
    // Set right away and not by the tween, so the object is already invisible during the delay.
    t->SetLocalScale({0, 0, 0});
    auto tween = engine::Tween::DOScale(t, 1.0f, kGrow).SetDelay(delay).SetLink(t->gameObject());
    if (done) tween.OnComplete(std::move(done));
}

}  // namespace

// ---- The sticker popups -------------------------------------------------------------------------------

void WaBaoTieZhiPopup::Awake() {
    // The theme id is part of the sticker's sprite path, so it is read here, ahead of the events
    // that lead to Fill.
    UIPanel::Awake();
    _themeId = DigServices::Instance().loopEvent().GetThemeId();
}

void WaBaoTieZhiPopup::Start() {
    UIPanel::Start();
    // Both buttons go through Close, which ignores taps until the entrance animation has set
    // canClose.
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { Close(); });
    if (continueBtn) AddButtonClick(continueBtn.get(), [this] { Close(); });
    if (_centerTransform) {
        // The extra size goes on the centre while Grow works on nodes inside it, so the two scales
        // multiply and don't overwrite each other.
        const float s = UIRoot::IsLongScreen() ? 1.1f : 1.0f;
        _centerTransform->SetLocalScale({s, s, s});
    }
}

// Shows one sticker, either as newly found (title and continue button) or as viewed from the album
// (close cross). It can run again on an open panel: the former sprite is released, the visible
// parts are switched over and closing is locked anew.
void WaBaoTieZhiPopup::Fill(const std::string& id, bool newForm) {
    _id = id;
    _newForm = newForm;
    if (newForm && AppConst::LogOpen) LogUtility::Log("新贴纸id为=>" + id);
    const WaBaoItemData item = WaBaoManager::Instance().GetItemData(id);
    // The member is about to be overwritten, so the handle from an earlier call has to be given
    // back first.
    if (_spriteHandle.IsValid()) GameTools::ReleaseSprite(_spriteHandle);
    // For theme 10001 and id "5" the key is the prefix followed by "10001/5".
    _spriteHandle = GameTools::GetSprite(std::string(WaBaoManager::kStickerPrefix) + std::to_string(_themeId) + "/" + id);
    const std::shared_ptr<engine::Asset>& asset = _spriteHandle.Result();
    // A missing asset, or one that isn't a sprite, gives null; the image is then cleared so that
    // it doesn't keep the previous sticker.
    auto* sprite = asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
    if (newIcon) {
        newIcon->SetSprite(sprite);
        // The size is taken from the new sprite first; the table's scale and rotation then apply
        // on top of it.
        newIcon->SetNativeSize();
        newIcon->transform()->SetLocalScale({item.IconScale, item.IconScale, item.IconScale});
        newIcon->transform()->SetLocalEulerAngles({0, 0, wabao::IconRotationZ(item.IconRot)});
    }
    // The search includes inactive children. The scale is per sticker, so it is set again on each
    // call.
    if (particle)
        if (auto* ui = particle->GetComponentInChildren<engine::UIParticleSystem>(true))
            ui->SetScale(static_cast<float>(item.ParticleScale));
    if (_tipText) _tipText->SetKey(item.Key);
    // Taps are ignored from here until the entrance below has finished.
    canClose = false;
    // The tween callbacks run later, when the panel may be gone, so they hold a Ref and test it.
    engine::Ref<WaBaoTieZhiPopup> self = this;
    if (newForm) {
        if (_closeBtn) _closeBtn->gameObject()->SetActive(false);
        if (_title) _title->gameObject()->SetActive(true);
        if (continueBtn) continueBtn->gameObject()->SetActive(true);
        Grow(titleRoot.get());
        Grow(coinRoot.get());
        Grow(_tipText ? _tipText->transform() : nullptr);
        // The four parts start together and take the same time, so the button's tween alone
        // unlocks closing. If there is no button, Grow calls back immediately.
        Grow(continueBtn ? continueBtn->transform() : nullptr, 0.0f, [self] {
            if (self) self->canClose = true;
        });
        UiServices::Instance().PlaySound(kCollectSound);
        return;
    }
    if (_title) _title->gameObject()->SetActive(false);
    if (continueBtn) continueBtn->gameObject()->SetActive(false);
    if (_closeBtn) _closeBtn->gameObject()->SetActive(true);
    Grow(_tipText ? _tipText->transform() : nullptr);
    Grow(coinRoot.get());
    // In the album form the cross's half-second fade does the unlocking; the card has reached full
    // size after 0.2 seconds by then. Without the group there is nothing to wait for and closing
    // is allowed at once.
    if (_closeBtnCanvasGroup) {
        _closeBtnCanvasGroup->SetAlpha(0);
        engine::Tween::DOFade(_closeBtnCanvasGroup.get(), 1.0f, 0.5f)
            .SetLink(gameObject())
            .OnComplete([self] {
                if (self) self->canClose = true;
            });
    } else {
        canClose = true;
    }
    UiServices::Instance().PlaySound(kPopUpSound);
}

// The path for taps. ClosePanel itself doesn't look at canClose, so code calling it directly
// closes the panel even during the entrance.
void WaBaoTieZhiPopup::Close() {
    if (canClose) ClosePanel();
}

void WaBaoTieZhiPopup::ClosePanel() {
    if (_closed) return;
    // Set before the callback runs, so a callback that closes the panel again returns at the check
    // above.
    _closed = true;
    if (_spriteHandle.IsValid()) GameTools::ReleaseSprite(_spriteHandle);
    // The image drops the sprite along with its handle, so it doesn't go on pointing at a released
    // one.
    if (newIcon) newIcon->SetSprite(nullptr);
    // Taken out of the member into a local before it is called, so it no longer depends on what
    // happens to the panel's own field.
    if (auto close = std::move(CloseCallback)) close();
    // The name comes from PanelName() because two panels share this code and each is removed under
    // its own name.
    UIManager::Instance().RemovePanel(PanelName());
}

void WaBaoTieZhiPopup::OnDestroy() {
    // Covers a panel that is destroyed without passing through ClosePanel.
    if (_spriteHandle.IsValid()) GameTools::ReleaseSprite(_spriteHandle);
    UIPanel::OnDestroy();
}

// Listens to both events: one brings a newly found sticker, the other a sticker to view, so the
// same open panel can switch between the two forms.
void WaBaoNewTieZhi::OnEnable() {
    UIPanel::OnEnable();
    EventManager& e = EventManager::Instance();
    e.RegisterEvent(EventName::UpdateNewWaBaoTieZhi, this, &WaBaoNewTieZhi::OnNew);
    e.RegisterEvent(EventName::UpdateWaBaoTieZhi, this, &WaBaoNewTieZhi::OnView);
}

// Mirrors OnEnable with the same event, object and method, so a disabled panel no longer reacts.
void WaBaoNewTieZhi::OnDisable() {
    EventManager& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::UpdateNewWaBaoTieZhi, this, &WaBaoNewTieZhi::OnNew);
    e.UnRegisterEvent(EventName::UpdateWaBaoTieZhi, this, &WaBaoNewTieZhi::OnView);
    UIPanel::OnDisable();
}

void WaBaoNewTieZhi::OnNew(const EventObject& id) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The payload
    // must hold exactly a std::string; a string literal stored as const char* would be ignored.
    if (const auto* s = std::any_cast<std::string>(&id)) Fill(*s, true);
}

void WaBaoNewTieZhi::OnView(const EventObject& id) {
    if (const auto* s = std::any_cast<std::string>(&id)) Fill(*s, false);
}

// Registers for the view event alone, so this panel never takes the new-sticker form. An enabled
// WaBaoNewTieZhi hears the same event.
void WaBaoShowTieZhiInfo::OnEnable() {
    UIPanel::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::UpdateWaBaoTieZhi, this, &WaBaoShowTieZhiInfo::OnView);
}

void WaBaoShowTieZhiInfo::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::UpdateWaBaoTieZhi, this, &WaBaoShowTieZhiInfo::OnView);
    UIPanel::OnDisable();
}

void WaBaoShowTieZhiInfo::OnView(const EventObject& id) {
    if (const auto* s = std::any_cast<std::string>(&id)) Fill(*s, false);
}

// ---- The rules tip ------------------------------------------------------------------------------------

void WaBaoTipView::Start() {
    // Fills the tip for the running theme and plays its entrance. Pictures, texts and title are
    // set first; then the parts appear from top to bottom, and the close button works once the
    // last one has faded in.
    UIPanel::Start();
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { Close(); });
    const int themeId = DigServices::Instance().loopEvent().GetThemeId();
    const wabao::TipContent* tip = wabao::FindTipContent(themeId);
    if (!tip) {
        // A theme without tip content closes the panel straight away. CloseCallback still runs, so
        // whatever waits for the tip goes on.
        ClosePanel();
        return;
    }
    for (int i = 0; i < 4; ++i) {
        // Theme 10002 leaves just _titles[2] active; an id outside 10000 to 10003 would show no
        // title.
        if (_titles[std::size_t(i)]) _titles[std::size_t(i)]->gameObject()->SetActive(10000 + i == themeId);
        // Pictures are numbered from 1, the arrays from 0.
        engine::AssetHandle<engine::Asset> handle = GameTools::GetSprite(wabao::TipPictureKey(*tip, i + 1));
        const std::shared_ptr<engine::Asset>& asset = handle.Result();
        auto* sprite = asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
        if (descImages[std::size_t(i)]) descImages[std::size_t(i)]->SetSprite(sprite);
        // The handle is kept until OnDestroy so that the sprite stays loaded while shown. It may
        // be moved only now, because asset refers to the handle's result and has already been
        // read.
        if (handle.IsValid()) _handles.push_back(std::move(handle));
        if (descTexts[std::size_t(i)]) descTexts[std::size_t(i)]->SetKey(tip->keys[std::size_t(i)]);
    }
    // Locked for the whole entrance: the tip's fade starts at 1.3 seconds and lasts 0.3, so the
    // button comes back after 1.6.
    if (_closeBtn) _closeBtn->SetInteractable(false);
    // Starts from zero so the part is hidden during its delay; OutBack overshoots full size a
    // little and then settles.
    auto scale = [this](engine::Transform* t, float duration, float delay) {
        if (!t) return;
        t->SetLocalScale({0, 0, 0});
        engine::Tween::DOScale(t, 1.0f, duration).SetDelay(delay).SetEase(engine::Ease::OutBack).SetLink(gameObject());
    };
    auto fade = [this](engine::CanvasGroup* g, float duration, float delay) {
        if (!g) return;
        g->SetAlpha(0);
        return (void)engine::Tween::DOFade(g, 1.0f, duration).SetDelay(delay).SetLink(gameObject());
    };
    // Turns an unset reference into a null transform, which scale skips, so a missing part costs
    // its own animation and nothing else.
    auto tr = [](const auto& ref) -> engine::Transform* { return ref ? ref->transform() : nullptr; };
    // Steps start at 0, 0.2 and 0.4 seconds, and each picture 0.2 after its step. A picture is a
    // child of its step, so the two scales multiply while both run. The divider follows at 0.8 and
    // the tip at 1.0.
    fade(_titleCanvasGroup.get(), 0.2f, 0);
    scale(tr(steps[0]), 0.4f, 0);
    fade(steps[0].get(), 0.4f, 0);
    scale(tr(descs[0]), 0.4f, 0.2f);
    scale(tr(arrows[0]), 0.4f, 0.2f);
    fade(arrows[0].get(), 0.4f, 0.2f);
    scale(tr(steps[1]), 0.6f, 0.2f);
    fade(steps[1].get(), 0.6f, 0.2f);
    scale(tr(descs[1]), 0.6f, 0.4f);
    scale(tr(arrows[1]), 0.4f, 0.6f);
    fade(arrows[1].get(), 0.4f, 0.4f);
    scale(tr(steps[2]), 0.6f, 0.4f);
    fade(steps[2].get(), 0.6f, 0.4f);
    scale(tr(descs[2]), 0.6f, 0.6f);
    fade(rankImage.get(), 0.6f, 0.8f);
    // Scaling ends at 1.0 + 0.6 = 1.6 seconds, the same moment as the fade below.
    scale(tipTrasnfrom.get(), 0.6f, 1.0f);
    engine::Ref<WaBaoTipView> self = this;
    if (_tip) {
        _tip->SetAlpha(0);
        engine::Tween::DOFade(_tip.get(), 1.0f, 0.3f).SetDelay(1.3f).SetLink(gameObject()).OnComplete([self] {
            if (self && self->_closeBtn) self->_closeBtn->SetInteractable(true);
        });
    } else if (_closeBtn) {
        // Without the tip there is no fade to wait for, so the lock is lifted here; otherwise the
        // button would stay dead.
        _closeBtn->SetInteractable(true);
    }
}

void WaBaoTipView::ClosePanel() {
    if (_closed) return;
    _closed = true;
    // The callback runs before the panel is removed, while its objects still exist.
    if (auto close = std::move(CloseCallback)) close();
    UIManager::Instance().RemovePanel(kPanelName);
}

void WaBaoTipView::OnDestroy() {
    // The pictures are released here and not in ClosePanel, so they remain valid for as long as
    // the panel itself.
    for (engine::AssetHandle<engine::Asset>& h : _handles) GameTools::ReleaseSprite(h);
    _handles.clear();
    UIPanel::OnDestroy();
}

// ---- The single award ---------------------------------------------------------------------------------

void WaBaoSingleAwardUIPanel::Start() {
    UIPanel::Start();
    if (_claimBtn) AddButtonClick(_claimBtn.get(), [this] { OnClaim(); });
    if (_coinBarScript) _coinBarScript->UpdateAddIconShow(false);
    UiServices::Instance().PlaySound(kFinishSound);
    if (_centerTransform) {
        // Center is enlarged even on ordinary screens, by 1.2, and by 1.3 on long ones.
        const float s = UIRoot::IsLongScreen() ? 1.3f : 1.2f;
        _centerTransform->SetLocalScale({s, s, s});
    }
}

// Fills in the award and starts the entrance: glow and icon grow at once, the count fades in when
// the icon is done, the title follows after 0.2 seconds and the button after 0.4. The id stored
// here later decides which claim animation runs.
void WaBaoSingleAwardUIPanel::SetData(int id, int count) {
    _awardId = id;
    _awardCount = count;
    if (_itemCountText) _itemCountText->SetText("+" + std::to_string(count), false);
    engine::GameObject* link = gameObject();
    if (_itemParticle) {
        _itemParticle->gameObject()->SetActive(true);
        _itemParticle->SetLocalScale({0, 0, 0});
        engine::Tween::DOScale(_itemParticle.get(), 1.0f, 0.3f).SetLink(link);
    }
    if (_icon)
        _icon->SetSprite(SpriteAtlasDataManager::Instance().GetSprite(
            wabao::kCommonAtlas, id == 0 ? std::string("IconGold_05") : "IconProp_" + std::to_string(id)));
    if (_itemCountGroup) _itemCountGroup->SetAlpha(0);
    if (_itemIcon) {
        _itemIcon->SetLocalScale({0, 0, 0});
        engine::Ref<engine::CanvasGroup> countGroup = _itemCountGroup;
        // The icon ends at 1.1, slightly over its layout size. The callback holds just the count's
        // group, since it needs nothing else from the panel.
        engine::Tween::DOScale(_itemIcon.get(), 1.1f, 0.3f).SetLink(link).OnComplete([countGroup] {
            if (countGroup) engine::Tween::DOFade(countGroup.get(), 1.0f, 0.3f).SetLink(countGroup->gameObject());
        });
    }
    engine::CanvasGroup* coins = _coinBar ? _coinBar->gameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
    // The counter is hidden for every award first; the last line of this method fades it back in
    // for coins.
    if (coins) coins->SetAlpha(0);
    if (_fadeBg) {
        _fadeBg->SetAlpha(0);
        engine::Sequence seq = engine::Tween::Sequence();
        seq.Append(engine::Tween::DOFade(_fadeBg.get(), 1.0f, 0.3f));
        seq.SetLink(link);
        // Kept so that OnDestroy can kill it.
        _totalSequenceList.push_back(seq);
    }
    if (_titleCanvasGroup) Grow(_titleCanvasGroup->transform(), 0.2f);
    if (_btnGroup) Grow(_btnGroup->transform(), 0.4f);
    if (id == static_cast<int>(ItemType::Gold) && coins) engine::Tween::DOFade(coins, 1.0f, 0.3f).SetLink(link);
}

void WaBaoSingleAwardUIPanel::OnClaim() {
    // Both claim animations set _inAnim first, so a second tap can't start another one or count
    // the coins twice.
    if (_inAnim || _closed) return;
    if (_awardId == static_cast<int>(ItemType::Gold))
        PlayGetCoinAnim();
    else
        PlayGetOtherAward();
}

// Fades the whole button group over half a second. Running tweens on the group are killed first,
// so that two of them don't set its alpha at the same time.
void WaBaoSingleAwardUIPanel::HideClaimButton() {
    if (_bubbleAnimData && _claimBtn) GameTools::StopBubbleAnim(_claimBtn->transform(), *_bubbleAnimData, 1.0f);
    if (!_btnGroup) return;
    engine::Tween::Kill(_btnGroup.get());
    engine::Tween::DOFade(_btnGroup.get(), 0.0f, 0.5f).SetLink(gameObject());
    // The shadows get tweens of their own in step with the group's fade.
    for (auto* shadow : _btnGroup->gameObject()->GetComponentsInChildren<engine::Shadow>(true))
        engine::Tween::DOFade(shadow, 0.0f, 0.5f).SetLink(gameObject());
}

// Clears the popup and sends coins from the icon to the counter. The coin count event and the coin
// task wait for the burst's callback; without a burst they run immediately and the panel closes.
void WaBaoSingleAwardUIPanel::PlayGetCoinAnim() {
    _inAnim = true;
    if (_titleCanvasGroup) engine::Tween::DOFade(_titleCanvasGroup.get(), 0.0f, 0.5f).SetLink(gameObject());
    const int count = _awardCount;
    engine::Ref<WaBaoSingleAwardUIPanel> self = this;
    // Captures the count by value and not the panel, so the update and the task still work if the
    // panel is gone when the coins arrive.
    auto arrived = [count] {
        EventManager::Instance().FireValueEvent(EventName::UpdateItemCount, ItemType::Gold);
        RecordServices::Instance().coinTasks().CheckGetCoinCountTask(count);
    };
    HideClaimButton();
    if (_itemParticle) _itemParticle->gameObject()->SetActive(false);
    if (_coinEffect) {
        // The icon is hidden next, but its transform still marks where the coins start.
        if (_itemIcon) _coinEffect->SetStartTransform(_itemIcon.get());
        if (_itemIcon) _itemIcon->gameObject()->SetActive(false);
        if (_itemCountText) _itemCountText->gameObject()->SetActive(false);
        _coinEffect->CoinEffectShow(arrived, [self] {
            if (self) self->ClosePanel();
        }, 1.5f, 2.0f);
        return;
    }
    if (_itemIcon) _itemIcon->gameObject()->SetActive(false);
    arrived();
    ClosePanel();
}

// Shrinks the icon into the claim button, makes the button bounce, then shrinks the button away
// and closes. From tap to close it takes about 0.5 + 0.5 + 0.2 = 1.2 seconds.
void WaBaoSingleAwardUIPanel::PlayGetOtherAward() {
    _inAnim = true;
    engine::GameObject* link = gameObject();
    if (_titleCanvasGroup) engine::Tween::DOFade(_titleCanvasGroup.get(), 0.0f, 0.5f).SetLink(link);
    if (_itemParticle) _itemParticle->gameObject()->SetActive(false);
    if (_itemCountText) _itemCountText->gameObject()->SetActive(false);
    // The callbacks below use both of these without testing them again, so the animation starts
    // only if they exist.
    if (!_itemIcon || !_claimBtn) {
        ClosePanel();
        return;
    }
    // Keeps the world position while changing parent, so the icon doesn't jump, and makes local
    // zero the button's own origin for the move below.
    _itemIcon->SetParent(_claimBtn->transform(), true);
    engine::Ref<WaBaoSingleAwardUIPanel> self = this;
    engine::Tween::DOScale(_itemIcon.get(), 0.2f, 0.5f).SetEase(engine::Ease::InCirc).SetLink(link);
    engine::Tween::DOLocalMove(_itemIcon.get(), {0, 0, 0}, 0.5f)
        .SetEase(engine::Ease::InCirc)
        .SetLink(link)
        .OnComplete([self] {
            if (!self) return;
            self->_itemIcon->gameObject()->SetActive(false);
            engine::Transform* button = self->_claimBtn->transform();
            // A bounce still held from before is stopped before the new data replaces it.
            if (self->_bubbleAnimData) GameTools::StopBubbleAnim(button, *self->_bubbleAnimData, 1.0f);
            self->_bubbleAnimData = GameTools::PlayBubbleAnim(button, 0.0f, 1, true, 1.0f);
            self->DelayTimeToDo(0.5f, [self] {
                if (!self) return;
                engine::Transform* b = self->_claimBtn->transform();
                if (self->_btnGroup) engine::Tween::DOFade(self->_btnGroup.get(), 0.0f, 0.2f).SetLink(self->gameObject());
                engine::Tween::DOScale(b, 0.2f, 0.2f).SetLink(self->gameObject()).OnComplete([self] {
                    if (self) self->ClosePanel();
                });
            });
        });
}

void WaBaoSingleAwardUIPanel::ClosePanel() {
    if (_closed) return;
    _closed = true;
    // Unlike the other popups, the callback is handed to RemovePanel instead of being called here.
    // With _closed set, OnDestroy knows it has been passed on and doesn't run it again.
    Action close = std::move(CloseCallback);
    UIManager::Instance().RemovePanel(kPanelName, std::move(close));
}

void WaBaoSingleAwardUIPanel::OnDestroy() {
    if (_bubbleAnimData && _claimBtn) GameTools::StopBubbleAnim(_claimBtn->transform(), *_bubbleAnimData, 1.0f);
    // The sequences stored by SetData are stopped here so that none outlives the panel.
    for (engine::Sequence& s : _totalSequenceList) s.Kill();
    _totalSequenceList.clear();
    // A panel gone without its claim still goes on with the level's end.
    if (!_closed)
        if (auto close = std::move(CloseCallback)) close();
    UIPanel::OnDestroy();
}

// ---- The wand flight ----------------------------------------------------------------------------------

void FinishGetMagicWandUIPanel::Start() {
    AwardPanelBase::Start();
    if (_iconImage)
        _iconImage->SetSprite(SpriteAtlasDataManager::Instance().GetSprite(wabao::kCommonAtlas, "IconProp_12"));
}

void FinishGetMagicWandUIPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::FinishGetMagicWandEndPosition, this,
                                           &FinishGetMagicWandUIPanel::OnStart);
}

void FinishGetMagicWandUIPanel::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::FinishGetMagicWandEndPosition, this,
                                             &FinishGetMagicWandUIPanel::OnStart);
    UIPanel::OnDisable();
}

// Receives the count, the target and the callback, places the badge next to the target and pops it
// in. The flight starts 0.2 + 0.1 + 0.5 = 0.8 seconds later from the sequence's last step.
void FinishGetMagicWandUIPanel::OnStart(const GetComboStruct& data) {
    LoadArrivalEffect();
    _data = data;
    // Stored ahead of the check below, because the empty case has to run it too.
    _callback = data.Callback;
    // Nothing to fly (or nowhere to): the callback and the removal at once.
    if (data.Count < 1 || !data.Target || !_icon) {
        FinishEmpty();
        return;
    }
    if (_centerRoot) {
        auto* parent = dynamic_cast<engine::RectTransform*>(_centerRoot->parent());
        // The target lies in another part of the hierarchy, so its world position is converted to
        // the local space of the badge's parent before it is used as a local position.
        engine::Vector3 at = parent ? parent->InverseTransformPoint(data.Target->position()) : data.Target->position();
        _centerRoot->SetLocalPosition({at.x + kBadgeShift, at.y, 0});
    }
    if (_countText) _countText->SetText("+" + std::to_string(data.Count));
    // Without a centre node the whole panel is scaled instead.
    engine::Transform* badge = _centerRoot ? static_cast<engine::Transform*>(_centerRoot.get()) : transform();
    badge->SetLocalScale({0, 0, 0});
    // A second event may come while the badge is still showing; the old sequence must stop, or it
    // would fight over the scale and launch a flight of its own.
    _badge.Kill();
    _badge = engine::Tween::Sequence();
    _badge.Append(engine::Tween::DOScale(badge, 1.8f, 0.2f).SetEase(engine::Ease::OutCubic));
    _badge.Append(engine::Tween::DOScale(badge, 1.5f, 0.1f).SetEase(engine::Ease::Linear));
    _badge.AppendInterval(0.5f);
    // The callback holds a plain this, which is why the sequence is linked to the panel's object
    // just below.
    _badge.AppendCallback([this] { FadeAndFly(); });
    _badge.SetLink(gameObject());
}

void FinishGetMagicWandUIPanel::FadeAndFly() {
    if (!_icon || !_data.Target) return;
    _icon->gameObject()->SetActive(false);
    // The time needed to launch all the copies, with the count capped at kMaxIcons as in StartFly.
    // The number therefore begins to fade when the launches are over.
    const float d = static_cast<float>(std::min(_data.Count, award::kMaxIcons)) * award::kIconStagger;
    if (_countCanvasGroup) engine::Tween::DOFade(_countCanvasGroup.get(), 0.0f, 0.5f).SetDelay(d).SetLink(gameObject());
    if (_countText)
        if (auto* outline = _countText->gameObject()->GetComponent<engine::Outline>())
            engine::Tween::DOColor(outline, engine::Color{0, 0, 0, 0}, 0.5f).SetDelay(d).SetLink(gameObject());
    engine::Transform* parent = _icon->parent();
    // Start and end are both expressed in the space of the icon's parent, since StartFly writes
    // them as local positions.
    const engine::Vector3 s = _icon->localPosition();
    engine::Vector3 e = parent ? parent->InverseTransformPoint(_data.Target->position()) : _data.Target->position();
    e.z = 0;
    StartCoroutine(StartFly(s, e, _data.Count));
}

// Launches up to kMaxIcons copies, one every kIconStagger seconds, each with its own flight. The
// count text may name more wands than there are icons flying.
engine::Routine FinishGetMagicWandUIPanel::StartFly(engine::Vector3 s, engine::Vector3 e, int count) {
    const int n = std::min(count, award::kMaxIcons);
    // Both control points lie 100 above the start, at one and two thirds of the way across. From
    // (0, 0) to (300, 600) they are (100, 100) and (200, 100), so the path runs low at first and
    // rises towards the end.
    const engine::Vector3 c1{s.x + (e.x - s.x) / 3.0f, s.y + 100.0f, s.z};
    const engine::Vector3 c2{s.x + 2.0f * (e.x - s.x) / 3.0f, s.y + 100.0f, s.z};
    // The copies' tweens are linked to the copies and not to the panel, so their callbacks have to
    // check whether the panel still exists.
    engine::Ref<FinishGetMagicWandUIPanel> panel(this);
    for (int i = 0; i < n; ++i) {
        engine::GameObject* copy = CopyIcon(s);
        if (copy) {
            ++_launched;
            engine::Ref<engine::GameObject> self(copy);
            // The arrival effect, the event and the vibration run on a timer counted from the
            // launch, not on the end of the flight. The effect is placed wherever the copy is at
            // that moment.
            DelayTimeToDo(kArrivalAt, [self, panel] {
                if (!self || !panel) return;
                if (engine::GameObject* fx = panel->Arrival(self->transform()->parent(), self->transform()->localPosition()))
                    if (auto* ui = fx->GetComponentInChildren<engine::UIParticleSystem>(true)) ui->SetScale(50.0f);
                EventManager::Instance().FireNameEvent(EventName::FireWaBaoBtnSmallBigAnim);
                VibrationController::Instance().PlayVibration();
            });
            engine::Tween::DOScale(copy->transform(), kEndScale, award::kFlightSeconds).SetLink(copy);
            engine::Transform* t = copy->transform();
            engine::Tween::To(
                [self, s, c1, c2, e](float k) {
                    if (self) self->transform()->SetLocalPosition(wabao::CubicBezier(s, c1, c2, e, k));
                },
                0.0f, 1.0f, award::kFlightSeconds)
                .SetLink(copy)
                .OnComplete([self, panel, i, n] {
                    if (self) {
                        // Switched off first, so the copy is out of sight no matter when the
                        // destroy takes effect.
                        self->SetActive(false);
                        engine::Destroy(self.get());
                    }
                    if (!panel) return;
                    // The first copy to land gives the sound and the callback, so the waiting code
                    // doesn't have to sit through the rest. The last one schedules the panel's
                    // removal; with a single copy both happen in this order.
                    if (i == 0) {
                        UiServices::Instance().PlaySound(kFinishSound);
                        panel->RunCallbackOnce();
                    }
                    if (i == n - 1) panel->RemoveSelf(kRemoveDelay);
                });
            (void)t;
        }
        co_await engine::Wait::Seconds(award::kIconStagger);
    }
    // No copy could be made: finish anyway, never leave the overlay up.
    if (_launched == 0) FinishEmpty();
}

}  // namespace tessavel
