/*
 * Drives the gold and star counters from named events. Handlers are registered on enable and the
 * same ones removed on disable, while taps are wired in Start and open a panel by name. In CoinBar
 * the number takes two routes: UpdateInitShow sets it at once, and a gold change gives the count
 * animator a new target. The icon pulse and the alpha fade keep separate tween handles, so either
 * can restart without touching the other.
 */
#include "gameui/rewards/CurrencyBars.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

void bars::ApplyClickFit(const ClickFitData& data, const engine::Button* button, engine::LayoutElement* left,
                         engine::LayoutElement* right) {
    // UpdateClickFit reaches both bars, so this test keeps a width meant for one from resizing the
    // other. A null button or an unset target matches nothing.
    if (!button || !data.Target || data.Target.get() != button->gameObject()) return;
    if (left) left->SetMinWidth(data.Width);
    if (right) right->SetMinWidth(data.Width);
}

// ---- CoinBar ----------------------------------------------------------------------------------

void CoinBar::VisitFields(engine::FieldVisitor& v) {
    BaseMonoBehaviour::VisitFields(v);
    v.Field("_bgBtn", _bgBtn);
    v.Field("_coinText", _coinText);
    v.Field("_add", _add);
    v.Field("_leftFit", _leftFit);
    v.Field("_rightFit", _rightFit);
    v.Field("_canvasGroup", _canvasGroup);
    v.Field("_coinCountAnim", _coinCountAnim);
    v.Field("_iconTransform", _iconTransform);
}

int CoinBar::Gold() {
    const auto& user = GameDataManager::Instance().UserData;
    return user ? user->GetItemCount(ItemType::Gold) : 0;
}

void CoinBar::Awake() {
    // The resting scale is read before a pulse can change it: PlaySmallBigAnim measures its dip
    // from this value and returns to it. Read in mid-pulse, it would leave the icon smaller for
    // good.
    if (_iconTransform) _preScale = _iconTransform->localScale().x;
    if (_coinCountAnim && _coinText) _coinCountAnim->SetShowText(_coinText.get());
}

void CoinBar::Start() {
    if (_bgBtn) AddButtonClick(_bgBtn.get(), [this] { OnClick(); });
}

void CoinBar::OnEnable() {
    // A count-up cut short by a hide ends on the gold it was heading for.
    UpdateInitShow(Gold());
    auto& events = EventManager::Instance();
    events.RegisterEvent(EventName::UpdateItemCount, this, &CoinBar::OnUpdateItemCount);
    events.RegisterEvent(EventName::UpdateClickFit, this, &CoinBar::OnUpdateClickFit);
    events.RegisterEvent(EventName::UpdateCoinBarShow, this, &CoinBar::OnUpdateCoinBarShow);
    events.RegisterEvent(EventName::FireCoinEffectSmallBigAnim, this, &CoinBar::OnFireSmallBig);
    events.RegisterEvent(EventName::ShowBlack5Anim, this, &CoinBar::OnShowBlack5);
    events.RegisterEvent(EventName::ForceHideBlack5Anim, this, &CoinBar::OnForceHideBlack5);
    events.RegisterEvent(EventName::RemoveBlack5, this, &CoinBar::OnRemoveBlack5);
}

void CoinBar::OnDisable() {
    // Has to mirror OnEnable one for one; a handler left behind could still be called on a hidden
    // or destroyed bar.
    auto& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::UpdateItemCount, this, &CoinBar::OnUpdateItemCount);
    events.UnRegisterEvent(EventName::UpdateClickFit, this, &CoinBar::OnUpdateClickFit);
    events.UnRegisterEvent(EventName::UpdateCoinBarShow, this, &CoinBar::OnUpdateCoinBarShow);
    events.UnRegisterEvent(EventName::FireCoinEffectSmallBigAnim, this, &CoinBar::OnFireSmallBig);
    events.UnRegisterEvent(EventName::ShowBlack5Anim, this, &CoinBar::OnShowBlack5);
    events.UnRegisterEvent(EventName::ForceHideBlack5Anim, this, &CoinBar::OnForceHideBlack5);
    events.UnRegisterEvent(EventName::RemoveBlack5, this, &CoinBar::OnRemoveBlack5);
}

void CoinBar::OnDestroy() {
    _smallBigSequence.Kill();
    // Unlike the pulse, the fade is not linked to an object, so it has to be ended here.
    _fade.Kill();
    BaseMonoBehaviour::OnDestroy();
}

void CoinBar::UpdateInitShow(int count) {
    if (_coinCountAnim) {
        _coinCountAnim->SetStartCount(count);
    } else if (_coinText) {
        _coinText->SetText(std::to_string(count));
    }
}

void CoinBar::OnUpdateItemCount(const ItemType& type) {
    // The event carries only the item type, so the new total is read from the user data.
    if (type != ItemType::Gold) return;
    if (_coinCountAnim)
        _coinCountAnim->SetTarget(Gold());
    else
        UpdateInitShow(Gold());
}

void CoinBar::OnUpdateClickFit(const ClickFitData& data) {
    bars::ApplyClickFit(data, _bgBtn.get(), _leftFit.get(), _rightFit.get());
}

void CoinBar::OnUpdateCoinBarShow(const int& count) {
    // The number is the sender's and is not compared with the gold held; the next gold change or
    // enable brings the bar back to Gold().
    UpdateInitShow(count);
}

void CoinBar::OnFireSmallBig(const EventObject&) {
    PlaySmallBigAnim();
}

void CoinBar::PlaySmallBigAnim() {
    if (!_iconTransform) return;
    // Kill leaves the icon at the scale it had reached, but both steps aim at multiples of
    // _preScale, so rapid calls cannot add up to a drift. With _preScale 1.5 the icon dips to 0.8
    // * 1.5 = 1.2 in 1/12 s and is back at 1.5 after another 2/15 s, about 0.22 s in all.
    _smallBigSequence.Kill();
    engine::Transform* icon = _iconTransform.get();
    _smallBigSequence = engine::Tween::Sequence();
    _smallBigSequence.Append(
        engine::Tween::DOScale(icon, bars::kPulseScale * _preScale, bars::kPulseInSeconds));
    _smallBigSequence.Append(engine::Tween::DOScale(icon, _preScale, bars::kPulseOutSeconds));
    _smallBigSequence.SetLink(icon->gameObject());
}

// Works through alpha and leaves the objects active, so a later call can bring them back. It also
// decides whether the whole bar can be tapped, because the shop opens from the background button.
void CoinBar::UpdateAddIconShow(bool show) {
    _canShowBlack5Anim = show;
    if (_add) {
        // Shown or hidden in its own colour.
        engine::Color face = _add->color();
        face.a = show ? 1.0f : 0.0f;
        _add->SetColor(face);
        // The "+" drawn over the icon goes with it.
        for (engine::Text* plus : _add->gameObject()->GetComponentsInChildren<engine::Text>(true)) {
            engine::Color c = plus->color();
            c.a = show ? 1.0f : 0.0f;
            plus->SetColor(c);
        }
    }
    if (_bgBtn) _bgBtn->SetInteractable(show);
}

void CoinBar::UpdateVisibleWithAnim(bool visible) {
    if (!_canvasGroup) return;
    _fade.Kill();
    // A show starts from fully transparent, a hide from the current alpha. The object stays active
    // either way, so its handlers stay registered.
    if (visible) _canvasGroup->SetAlpha(0.0f);
    _fade = engine::Tween::DOFade(_canvasGroup.get(), visible ? 1.0f : 0.0f, bars::kFadeSeconds);
}

void CoinBar::OnForceHideBlack5(const EventObject&) {
    // Honoured only once SetCanHideBlack5Anim has been called; OnRemoveBlack5 cancels the same
    // invoke without asking.
    if (_canHideBlack5Anim) CancelInvoke(bars::kBlack5LoopInvoke);
}

void CoinBar::OnRemoveBlack5(const EventObject&) {
    CancelInvoke(bars::kBlack5LoopInvoke);
}

void CoinBar::OnClick() {
    // The shop is opened by name; until it exists the open fails (logged) and nothing is posted.
    UIManager::Instance().ShowPanelAsync(bars::kShopPanel, {}, true, {}, {}, [](UIPanel*) {
        EventManager::Instance().PostNameEvent(EventName::ShopCheckTask);
    });
}

// ---- StarBar ----------------------------------------------------------------------------------

void StarBar::VisitFields(engine::FieldVisitor& v) {
    BaseMonoBehaviour::VisitFields(v);
    v.Field("_btn", _btn);
    v.Field("_leftFit", _leftFit);
    v.Field("_rightFit", _rightFit);
    v.Field("starCountText", starCountText);
}

void StarBar::Refresh() {
    if (starCountText) starCountText->SetText(std::to_string(GameDataManager::Instance().StarCount()));
}

void StarBar::Start() {
    Refresh();
    if (_btn) AddButtonClick(_btn.get(), [this] { OnClick(); });
}

void StarBar::OnEnable() {
    auto& events = EventManager::Instance();
    events.RegisterEvent(QVObserver::Star_ShowChange, this, &StarBar::OnStarShowChange);
    events.RegisterEvent(EventName::UpdateClickFit, this, &StarBar::OnUpdateClickFit);
}

void StarBar::OnDisable() {
    auto& events = EventManager::Instance();
    events.UnRegisterEvent(QVObserver::Star_ShowChange, this, &StarBar::OnStarShowChange);
    events.UnRegisterEvent(EventName::UpdateClickFit, this, &StarBar::OnUpdateClickFit);
}

void StarBar::OnUpdateClickFit(const ClickFitData& data) {
    bars::ApplyClickFit(data, _btn.get(), _leftFit.get(), _rightFit.get());
}

void StarBar::OnClick() {
    UIManager::Instance().ShowPanelAsync(bars::kNotEnoughPiecesPanel, {}, true, {}, {}, [](UIPanel*) {
        // Sent from the open callback so that the panel is there to receive it.
        EventManager::Instance().FireValueEvent<int>(EventName::NotifyNotEnoughPiecesState, 0);
    });
}

void RegisterCurrencyBarComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    // CoinBar stands for the pair, which is registered together, so repeated calls do nothing
    // more.
    if (registry.Find("CoinBar")) return;
    registry.Register<CoinBar>("CoinBar");
    registry.Register<StarBar>("StarBar");
}

}  // namespace tessavel
