/*
 * Plays the hand-over of received dice when its event fires. The handler stores the event data and
 * the target's world position, then places and pops the label; the label's tween sequence ends in
 * Launch, which hides the icon, fades the label and starts the StartFly coroutine. The copies fly
 * on their own tweens, and the landings of the first and the last one run the opener's callback
 * and remove the panel. Launch runs later than the handler and reads _data and _targetWorld, so
 * both must be filled before the sequence starts.
 */
#include "events/board_game/FinishGetChristmasDiceUIPanel.h"

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/text/Shadow.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/UiServices.h"
#include "gamedata/services/VibrationController.h"
#include "gameui/rewards/CoinEffect.h"
#include "gameui/rewards/RewardContent.h"

namespace tessavel {

void FinishGetChristmasDiceUIPanel::VisitFields(engine::FieldVisitor& v) {
    AwardPanelBase::VisitFields(v);
    v.Field("_countCanvasGroup", _countCanvasGroup);
}

void FinishGetChristmasDiceUIPanel::OnEnable() {
    EventManager::Instance().RegisterEvent(EventName::FinishGetChristmasDiceEndPosition, this,
                                           &FinishGetChristmasDiceUIPanel::OnFinishGetChristmasDiceEndPosition);
}

void FinishGetChristmasDiceUIPanel::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::FinishGetChristmasDiceEndPosition, this,
                                             &FinishGetChristmasDiceUIPanel::OnFinishGetChristmasDiceEndPosition);
}

engine::Vector2 FinishGetChristmasDiceUIPanel::LabelOffset(engine::Vector2 o) {
    const float d = o.x * o.x + o.y * o.y;
    // The squared length is compared, so no root is needed: (0, 0) gives 0 and takes the default,
    // while (0.001, 0) gives about 1e-6 and is kept.
    if (d < 1e-10f) return {kDefaultOffsetX, kDefaultOffsetY};
    return o;
}

float FinishGetChristmasDiceUIPanel::LabelSide(float targetX, float offsetX, float halfWidth, engine::Rect bounds) {
    const auto fits = [&](float x) { return x - halfWidth >= bounds.xMin() && x + halfWidth <= bounds.xMax(); };
    // With bounds from -540 to 540, a half width of 100, a target at 400 and an offset of 200, the
    // label would span 500 to 700, while the other side spans 100 to 300, so -200 is returned.
    // When neither side fits, the opener's side stays.
    if (!fits(targetX + offsetX) && fits(targetX - offsetX)) return -offsetX;
    return offsetX;
}

void FinishGetChristmasDiceUIPanel::OnFinishGetChristmasDiceEndPosition(const GetComboStruct& data) {
    LoadArrivalEffect();
    _data = data;
    _callback = data.Callback;
    if (data.Count < 1 || !data.Target || !_icon) {
        FinishEmpty();
        return;
    }
    // Where the dice go is taken now: a target that moves later does not move their end.
    _targetWorld = data.Target->position();
    if (_centerRoot) {
        auto* parent = dynamic_cast<engine::RectTransform*>(_centerRoot->parent());
        const engine::Vector3 at = coinfx::WorldToLocal(_targetWorld, parent);
        engine::Vector2 offset = LabelOffset(data.StartOffset);
        if (parent) offset.x = LabelSide(at.x, offset.x, _centerRoot->rect().width / 2, parent->rect());
        _centerRoot->SetLocalPosition({at.x + offset.x, at.y + offset.y, 0});
    }
    if (_countText) _countText->SetText("+" + std::to_string(data.Count));
    engine::Transform* group = _centerRoot ? static_cast<engine::Transform*>(_centerRoot.get()) : transform();
    group->SetLocalScale({0, 0, 0});
    // A label sequence left from an earlier event would still reach its own Launch and start a
    // second flight, so it is killed first.
    _labelSequence.Kill();
    _labelSequence = engine::Tween::Sequence();
    _labelSequence.Append(engine::Tween::DOScale(group, kPopScale, kPopSeconds).SetEase(engine::Ease::OutCubic));
    _labelSequence.Append(engine::Tween::DOScale(group, 1.0f, kSettleSeconds).SetEase(engine::Ease::Linear));
    _labelSequence.AppendInterval(award::kLabelHold);
    _labelSequence.AppendCallback(engine::Bind(this, &FinishGetChristmasDiceUIPanel::Launch));
    _labelSequence.SetLink(gameObject());
}

void FinishGetChristmasDiceUIPanel::Launch() {
    // The icon is checked again because the label's pop and hold have passed since the handler
    // looked at it.
    if (!_icon) {
        FinishEmpty();
        return;
    }
    _icon->gameObject()->SetActive(false);
    const float delay = award::LabelFadeDelay(_data.Count);
    if (_countCanvasGroup)
        engine::Tween::DOFade(_countCanvasGroup.get(), 0.0f, award::kLabelFadeSeconds)
            .SetDelay(delay)
            .SetLink(gameObject());
    if (_countText)
        if (auto* outline = _countText->gameObject()->GetComponent<engine::Outline>())
            engine::Tween::DOColor(outline, engine::Color{0, 0, 0, 0}, award::kLabelFadeSeconds)
                .SetDelay(delay)
                .SetLink(gameObject());
    auto* iconParent = dynamic_cast<engine::RectTransform*>(_icon->parent());
    // The end is converted into the space of the icon's parent, since the flight starts from the
    // icon's local position and both ends must share one space.
    engine::Vector3 e = coinfx::WorldToLocal(_targetWorld, iconParent);
    e.z = 0;
    StartCoroutine(StartFly(_icon->localPosition(), e, _data.Count));
}

engine::Routine FinishGetChristmasDiceUIPanel::StartFly(engine::Vector3 s, engine::Vector3 e, int count) {
    const int n = award::IconCount(count);
    const auto controls = award::ComboControls(s, e);
    for (int i = 0; i < n; ++i) {
        engine::GameObject* copy = CopyIcon(s);
        if (copy) {
            engine::Transform* t = copy->transform();
            engine::Ref<engine::GameObject> self(copy);
            // The tweens outlive this loop step, and the copy or the panel can be destroyed before
            // they fire. The lambdas therefore hold Refs and test them, not raw pointers.
            engine::Ref<FinishGetChristmasDiceUIPanel> panel(this);
            engine::Sequence fx = engine::Tween::Sequence();
            fx.AppendInterval(kArrivalAt);
            // The spark is placed at the copy's local position at that moment, under the copy's
            // parent, so it appears where the die has got to on its curve.
            fx.AppendCallback([self, panel] {
                if (!self || !panel) return;
                if (engine::GameObject* go =
                        panel->Arrival(self->transform()->parent(), self->transform()->localPosition()))
                    if (auto* ui = go->GetComponent<engine::UIParticleSystem>()) ui->SetScale(kArrivalParticleScale);
                EventManager::Instance().FireNameEvent(EventName::FireChristmasBtnSmallBigAnim);
                VibrationController::Instance().PlayVibration();
            });
            fx.SetLink(copy);
            engine::Tween::DOScale(t, kEndScale, award::kFlightSeconds).SetLink(copy);
            engine::Tween::To(
                [self, s, controls, e](float v) {
                    if (self) self->transform()->SetLocalPosition(coinfx::Cubic(v, s, controls.first, controls.second, e));
                },
                0.0f, 1.0f, award::kFlightSeconds)
                .SetLink(copy)
                .OnComplete([self, panel, i, n] {
                    if (self) {
                        self->SetActive(false);
                        engine::Destroy(self.get());
                    }
                    // The copy is cleaned up before this test, so it goes away even when the panel
                    // is already gone.
                    if (!panel) return;
                    if (i == 0) {
                        UiServices::Instance().PlaySound(std::string(kFinishGetCoinSound));
                        panel->RunCallbackOnce();
                    }
                    // With one die, i is 0 and n - 1 is 0 too, so the same landing runs the
                    // callback and then asks for the removal.
                    if (i == n - 1) panel->RemoveSelf(kRemoveDelay);
                });
        } else if (i == n - 1) {
            // Without a last copy there is no last landing to close the panel, so the callback and
            // the removal are asked for here.
            RunCallbackOnce();
            RemoveSelf(kRemoveDelay);
        }
        co_await engine::Wait::Seconds(award::kIconStagger);
    }
}

}  // namespace tessavel
