/*
 * Drives the star counter from two balances, the real one and the shown one. Enabling the bar
 * registers its events and then sets the counter to the real balance, which takes in changes
 * missed while it was off. After that, star events set a new target for the running count.
 */
#include "home/PieceBar.h"

#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

void PieceBar::Start() {
    if (_bgBtn) AddButtonClick(_bgBtn.get(), [this] { OnClick(); });
}

void PieceBar::OnEnable() {
    EventManager& e = EventManager::Instance();
    e.RegisterEvent(QVObserver::Star_ShowChange, this, &PieceBar::OnStarEvent);
    e.RegisterEvent(EventName::UpdateClickFit, this, &PieceBar::OnUpdateClickFit);
    e.RegisterEvent(EventName::UpdatePieceBarShow, this, &PieceBar::OnPieceBarShow);
    UpdateInitShow(GameDataManager::Instance().StarCount());
}

void PieceBar::OnDisable() {
    EventManager& e = EventManager::Instance();
    e.UnRegisterEvent(QVObserver::Star_ShowChange, this, &PieceBar::OnStarEvent);
    e.UnRegisterEvent(EventName::UpdateClickFit, this, &PieceBar::OnUpdateClickFit);
    e.UnRegisterEvent(EventName::UpdatePieceBarShow, this, &PieceBar::OnPieceBarShow);
}

// With 3 stars and 5 shown the counter runs to 3. With 8 stars and 5 shown it is left alone.
void PieceBar::OnStarCountChange() {
    const GameDataManager& data = GameDataManager::Instance();
    if (data.StarCount() <= data.ShowStarCount() && _coinCountAnim) _coinCountAnim->SetTarget(data.StarCount());
}

// The event carries its target button, and sizes meant for another one are ignored.
void PieceBar::OnUpdateClickFit(const ClickFitData& data) {
    if (!_bgBtn || data.Target.get() != _bgBtn->gameObject()) return;
    // The bar keeps its layout while its button is scaled by the press.
    if (_leftFit) _leftFit->SetMinWidth(data.Width);
    if (_rightFit) _rightFit->SetMinWidth(data.Width);
}

void PieceBar::UpdateAddIconShow(bool show) {
    if (_bgBtn) _bgBtn->SetInteractable(show);
}

void PieceBar::UpdateInitShow(int count) {
    if (_coinCountAnim) _coinCountAnim->SetStartCount(count);
}

// A running fade is stopped first so that two don't drive the same alpha. Showing starts from 0,
// hiding from the current alpha.
void PieceBar::UpdateVisibleWithAnim(bool visible) {
    if (!_canvasGroup) return;
    engine::Tween::Kill(_canvasGroup.get());
    if (visible) _canvasGroup->SetAlpha(0.0f);
    engine::Tween::DOFade(_canvasGroup.get(), visible ? 1.0f : 0.0f, kFadeTime);
}

void PieceBar::OnClick() {
    // The panel opens asynchronously, so its state is sent from the callback.
    UIManager::Instance().ShowPanelAsync(kNotEnoughPiecesPanel, {}, true, {}, {}, [](UIPanel*) {
        EventManager::Instance().FireValueEvent<int>(EventName::NotifyNotEnoughPiecesState, 0);
    });
}

}  // namespace tessavel
