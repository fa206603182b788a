/*
 * Presents a coin award that is already in the balance, then hands over to the close callback.
 * SetData fills in the texts, picks the glow and starts the entrance tweens; a claim click or the
 * back key enters PlayGetCoinAnim, which leads through CoinsLanded to ClosePanel. Three one-way
 * flags, for the claim, the landing and the close, keep repeated input or callbacks from running a
 * stage twice. Nothing resets them, so an instance serves a single award.
 */
#include "daily/tasks/DailyTaskSingleAwardUIPanel.h"

#include <string>

#include "daily/tasks/DailyTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

using engine::Tween;

void DailyTaskSingleAwardUIPanel::Start() {
    UIPanel::Start();
    if (_claimBtn) AddButtonClick(_claimBtn.get(), [this] { PlayGetCoinAnim(); });
    if (_coinBarScript) _coinBarScript->UpdateAddIconShow(false);
    UiServices::Instance().PlaySound(kSound);
    if (_centerTransform) _centerTransform->SetLocalScale(engine::Vector3::one() * (UIRoot::IsLongScreen() ? 1.3f : 1.2f));
}

// The balance must already include `count`, because the bar's starting figure is worked out
// backwards: with 500 gold held and a count of 50 it starts at 450.
void DailyTaskSingleAwardUIPanel::SetData(int count, const std::string& tip) {
    _awardCount = count;
    if (_itemCountText) _itemCountText->SetText("+" + std::to_string(count));
    // The rotating light also stands in on high quality when the particle object is missing.
    const bool high = GameDataManager::Instance().QualityType == QualityType::High;
    if (high && _itemParticle) {
        _itemParticle->SetActive(true);
        _itemParticle->transform()->SetLocalScale({0, 0, 0});
        Tween::DOScale(_itemParticle->transform(), 350.0f, 0.3f).SetLink(_itemParticle.get());
    } else if (_itemRotateLight) {
        _itemRotateLight->gameObject()->SetActive(true);
        _itemRotateLight->SetLocalScale({0, 0, 0});
        Tween::DOScale(_itemRotateLight.get(), 5.0f, 0.3f).SetLink(_itemRotateLight->gameObject());
        // FastBeyond360 makes -360 degrees a full turn; otherwise the end angle would equal the
        // start and nothing would spin. Linear easing keeps the endless six-second turns free of a
        // visible seam.
        Tween::DOLocalRotate(_itemRotateLight.get(), {0, 0, -360}, 6.0f, engine::RotateMode::FastBeyond360)
            .SetLoops(-1)
            .SetEase(engine::Ease::Linear)
            .SetLink(_itemRotateLight->gameObject());
    }
    // The icon grows in, then its count fades in.
    engine::Sequence item = Tween::Sequence();
    if (_itemIcon) {
        _itemIcon->SetLocalScale({0, 0, 0});
        item.Append(Tween::DOScale(_itemIcon.get(), 1.1f, 0.3f));
    }
    if (_itemCountGroup) {
        _itemCountGroup->SetAlpha(0);
        item.Insert(0.3f, Tween::DOFade(_itemCountGroup.get(), 1.0f, 0.3f));
    }
    item.SetLink(gameObject());
    _totalSequenceList.push_back(item);
    if (_contentGroup) {
        // The delay brings the text in together with the count, once the icon has grown.
        _contentGroup->SetAlpha(0);
        Tween::DOFade(_contentGroup.get(), 1.0f, 0.3f).SetDelay(0.3f).SetTarget(_contentGroup.get());
    }
    if (_content) _content->SetText(tip);
    // The coins are in the player's record already; the bar counts up to them when they land.
    if (_coinBarScript && GameDataManager::Instance().UserData)
        _coinBarScript->UpdateInitShow(GameDataManager::Instance().UserData->GetItemCount(ItemType::Gold) - count);
    if (_coinBar) _coinBar->SetAlpha(0);
    // Insert takes absolute times, so the parts overlap: background 0 to 0.3 s, title 0.2 to 0.5,
    // button 0.4 to 0.7. A missing part does not shift the others.
    engine::Sequence s = Tween::Sequence();
    if (_fadeBg) {
        _fadeBg->SetAlpha(0);
        s.Append(Tween::DOFade(_fadeBg.get(), 1.0f, 0.3f));
    }
    if (_titleCanvasGroup) {
        _titleCanvasGroup->transform()->SetLocalScale({0, 0, 0});
        s.Insert(0.2f, Tween::DOScale(_titleCanvasGroup->transform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack));
    }
    if (_btnGroup) {
        _btnGroup->SetLocalScale({0, 0, 0});
        s.Insert(0.4f, Tween::DOScale(_btnGroup.get(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack));
    }
    if (_coinBar) s.Insert(0.0f, Tween::DOFade(_coinBar.get(), 1.0f, 0.3f));
    s.SetLink(gameObject());
    _totalSequenceList.push_back(s);
}

// Reached from both the landing callback and ClosePanel; the flag makes the award feed the coin
// tasks once. No coins are added here, only the display refresh is fired.
void DailyTaskSingleAwardUIPanel::CoinsLanded() {
    if (_landed) return;
    _landed = true;
    EventManager::Instance().FireValueEvent(EventName::UpdateItemCount, ItemType::Gold);
    DailyTaskManager::Instance().CheckGetCoinCountTask(_awardCount);
}

void DailyTaskSingleAwardUIPanel::PlayGetCoinAnim() {
    if (_inAnim) return;
    _inAnim = true;
    if (_titleCanvasGroup) Tween::DOFade(_titleCanvasGroup.get(), 0.0f, 0.5f).SetTarget(_titleCanvasGroup.get());
    if (_contentGroup) Tween::DOFade(_contentGroup.get(), 0.0f, 0.5f).SetTarget(_contentGroup.get());
    // The effect's callbacks may run after the panel is destroyed, so they test this reference
    // before using it.
    engine::Ref<DailyTaskSingleAwardUIPanel> self(this);
    if (_coinEffect) {
        _coinEffect->CoinEffectShow(
            [self] {
                if (self) self->CoinsLanded();
            },
            [self] {
                if (self) self->ClosePanel();
            },
            1.5f, 2.0f);
    } else {
        // Without an effect there is nothing to wait for, so landing and closing happen at once.
        CoinsLanded();
        ClosePanel();
    }
    WaitHideClaimBtn();
    if (_itemParticle) _itemParticle->SetActive(false);
    if (_itemRotateLight) _itemRotateLight->gameObject()->SetActive(false);
    if (_itemIcon) _itemIcon->gameObject()->SetActive(false);
    if (_itemCountText) _itemCountText->gameObject()->SetActive(false);
}

void DailyTaskSingleAwardUIPanel::WaitHideClaimBtn() {
    if (!_btnGroup) return;
    Tween::Kill(_btnGroup.get());
    if (auto* group = _btnGroup->gameObject()->GetComponent<engine::CanvasGroup>())
        Tween::DOFade(group, 0.0f, 0.5f).SetTarget(group);
    // Done even when the group has no CanvasGroup to fade.
    if (_claimBtn) _claimBtn->SetInteractable(false);
}

void DailyTaskSingleAwardUIPanel::ClosePanel() {
    if (_closed) return;
    _closed = true;
    // A burst that never landed still counts the coins.
    CoinsLanded();
    // Moved to a local first, so the callback no longer depends on the panel once RemovePanel has
    // run, and it finds the panel already removed.
    Action close = std::move(CloseCallback);
    CloseCallback = nullptr;
    UIManager::Instance().RemovePanel(kPanelName, {}, false);
    if (close) close();
}

void DailyTaskSingleAwardUIPanel::OnDestroy() {
    for (engine::Sequence& s : _totalSequenceList) s.Kill();
    _totalSequenceList.clear();
    UIPanel::OnDestroy();
}

}  // namespace tessavel
