/*
 * Runs a help page whose parts grow in one after another, and a guide overlay that leads the
 * player through numbered steps. The guide is driven by two events it hears only while enabled:
 * one brings a step and a world position, the other a widget to lift above the overlay. For a step
 * with a ring, touches are blocked while the ring closes in; Arrived then shows the hand and text
 * and lets touches through. Both panels report their close from OnDestroy, moving the callback out
 * first so that it runs once.
 */
#include "events/board_game/BoardScreenPanels.h"

#include "engine/anim/SkeletonAnimationState.h"
#include "engine/input/Input.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"

namespace tessavel {

using engine::Ease;
using engine::Tween;

// ---- Help page ---------------------------------------------------------------------------------------

void ChristmasTipView::Start() {
    UIPanel::Start();
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { Close(); });
    // Each element grows in (and the steps and arrows fade in) one after the other.
    struct Show {
        engine::RectTransform* rt;
        float grow, growDelay;
        bool fade;
    };
    // Gives null past the end, and the loop below skips nulls, so a page with fewer parts still
    // opens.
    auto at = [](const std::vector<engine::Ref<engine::RectTransform>>& v, size_t i) {
        return i < v.size() ? v[i].get() : nullptr;
    };
    // Times are in seconds. The second step starts at 0.2 and is full size at 0.8; the last
    // description ends the show at 1.2.
    const Show shows[] = {
        {at(_steps, 0), 0.4f, 0.0f, true},        {at(_descriptions, 0), 0.4f, 0.2f, false},
        {at(_arrows, 0), 0.4f, 0.2f, true},       {at(_steps, 1), 0.6f, 0.2f, true},
        {at(_descriptions, 1), 0.6f, 0.4f, false}, {at(_arrows, 1), 0.4f, 0.6f, true},
        {at(_steps, 2), 0.6f, 0.4f, true},        {at(_descriptions, 2), 0.6f, 0.6f, false},
    };
    for (const Show& s : shows) {
        if (!s.rt) continue;
        // Hidden at once, not when its tween starts; otherwise a delayed element would stand at
        // full size until its turn.
        s.rt->SetLocalScale({0, 0, 0});
        engine::Sequence seq = Tween::Sequence();
        seq.Insert(s.growDelay, Tween::DOScale(s.rt, 1.0f, s.grow).SetEase(Ease::OutBack));
        if (s.fade) {
            auto* group = s.rt->gameObject()->GetComponent<engine::CanvasGroup>();
            if (!group) group = s.rt->gameObject()->AddComponent<engine::CanvasGroup>();
            group->SetAlpha(0);
            seq.Insert(s.growDelay, Tween::DOFade(group, 1.0f, s.grow));
        }
        seq.SetLink(gameObject());
        shows_.push_back(seq);
    }
}

void ChristmasTipView::Close() {
    // A second tap on the button must not ask for the removal again.
    if (closed_) return;
    closed_ = true;
    UIManager::Instance().RemovePanel(kPanelName);
}

void ChristmasTipView::OnDestroy() {
    for (engine::Sequence& s : shows_) s.Kill();
    // Its opener hears of the close however it went.
    if (Action closed = std::move(CloseCallback)) {
        CloseCallback = nullptr;
        closed();
    }
    UIPanel::OnDestroy();
}

// ---- Forced guide ------------------------------------------------------------------------------------

void ChristmasForceGuideUIPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::NotifyChristmasPosition, this,
                                           &ChristmasForceGuideUIPanel::OnNotifyChristmasPosition);
    EventManager::Instance().RegisterEvent(EventName::NotifyChristmasShowTopWidget, this,
                                           &ChristmasForceGuideUIPanel::OnNotifyChristmasShowTopWidget);
}

// Mirrors OnEnable pair for pair; an event added there has to be removed here.
void ChristmasForceGuideUIPanel::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::NotifyChristmasPosition, this,
                                             &ChristmasForceGuideUIPanel::OnNotifyChristmasPosition);
    EventManager::Instance().UnRegisterEvent(EventName::NotifyChristmasShowTopWidget, this,
                                             &ChristmasForceGuideUIPanel::OnNotifyChristmasShowTopWidget);
    UIPanel::OnDisable();
}

// Steps 1 and 4 use the circle and step 2 the progress ring. Another step hides both rings and
// moves nothing.
void ChristmasForceGuideUIPanel::OnNotifyChristmasPosition(const HelpGameGuideData& data) {
    step_ = data.Step;
    arrived_ = false;
    if (_forbidTouch) _forbidTouch->SetActive(true);
    const bool circle = data.Step == 1 || data.Step == 4;
    if (_circleMask) _circleMask->gameObject()->SetActive(circle);
    if (_progressMask) _progressMask->gameObject()->SetActive(data.Step == 2);
    // The ladder's button stays under the overlay: its taps go through.
    if (_dim) _dim->SetRaycastTarget(data.Step != 2);
    if (!circle && data.Step != 2) return;
    engine::RectTransform* mask = circle ? _circleMask.get() : _progressMask.get();
    if (!mask) return;
    if (_guideNodeTransform) _guideNodeTransform->gameObject()->SetActive(true);
    engine::Transform* parent = mask->parent();
    // The ring is moved in its parent's space, so the world position is converted first; z is
    // dropped to keep it flat on the overlay.
    engine::Vector3 local = parent ? parent->InverseTransformPoint(data.WorldPosition) : data.WorldPosition;
    local.z = 0;
    engine::Vector3 spot = local;
    if (circle) local.y += 183;
    if (_handAnim) {
        _handAnim->SetLocalPosition(local);
        _handAnim->gameObject()->SetActive(false);
    }
    // Starts far larger than the screen, 13200 wide for the circle, so the ring appears to close
    // in from outside.
    mask->SetLocalScale({20, 20, 20});
    const float endScale = circle ? 0.5f : (UIRoot::IsLongScreen() ? 1.1111112f : 1.0f);
    _sequence.Kill();
    _sequence = Tween::Sequence();
    // The cut-out closes in on the spot itself; the hand points from above it.
    _sequence.Append(Tween::DOLocalMove(mask, spot, 0.5f));
    _sequence.Join(Tween::DOScale(mask, endScale, 0.5f));
    const int step = data.Step;
    const int key = step == 1 ? 4060007 : step == 2 ? 4060008 : 4060009;
    // The ring takes half a second to close, and the panel may be gone by then, so the callback
    // holds a checked reference and its own copies of step and key.
    engine::Ref<ChristmasForceGuideUIPanel> self(this);
    _sequence.OnComplete([self, step, key] {
        if (self) self->Arrived(step, key);
    });
    _sequence.SetLink(gameObject());
    if (_guideNodeTransform && _handAnim) {
        const engine::Vector3 g = _guideNodeTransform->localPosition();
        // For a circle at height -800 the hand goes to -617 and the text to -217. Step 2 has no
        // hand offset and puts the text 400 below the spot.
        _guideNodeTransform->SetLocalPosition({g.x, local.y + (step == 2 ? -400.0f : 400.0f), g.z});
    }
}

void ChristmasForceGuideUIPanel::Arrived(int step, int key) {
    arrived_ = true;
    if (step == 4) {
        StopCoroutine(longPress_);
        longPress_ = StartCoroutine(ShowLongPress());
    } else if (_handAnim) {
        _handAnim->gameObject()->SetActive(true);
    }
    if (_guideText) _guideText->SetText(LocalizationManager::Instance().GetLocalizationString(key));
    if (_forbidTouch) _forbidTouch->SetActive(false);
}

// Repeats every 3.3 seconds, 1.5 with the hand shown and 1.8 without. It has no end of its own:
// OnDestroy or another arrival at step 4 stops it.
engine::Routine ChristmasForceGuideUIPanel::ShowLongPress() {
    while (true) {
        if (_handAnim) _handAnim->gameObject()->SetActive(true);
        if (_handSkeletonGraphic) {
            _handSkeletonGraphic->Initialize(false);
            _handSkeletonGraphic->AnimationState().SetAnimation(0, "01", false);
        }
        co_await engine::Wait::Seconds(1.5f);
        if (_handAnim) _handAnim->gameObject()->SetActive(false);
        co_await engine::Wait::Seconds(1.8f);
    }
}

void ChristmasForceGuideUIPanel::OnNotifyChristmasShowTopWidget(engine::Transform* const& widget) {
    if (!widget || !_topShow) return;
    // The parent is noted before the move, since afterwards it would be _topShow. OnDestroy needs
    // it to put the widget back.
    lifted_.push_back({widget, widget->parent()});
    widget->SetParent(_topShow.get(), true);
}

void ChristmasForceGuideUIPanel::ClosePanel() {
    if (_lateClosePanel) {
        DelayTimeToDo(0.2f, [] { UIManager::Instance().RemovePanel(kPanelName, {}, false); });
        return;
    }
    UIManager::Instance().RemovePanel(kPanelName, {}, false);
}

void ChristmasForceGuideUIPanel::Update() {
    UIPanel::Update();
    if (_canClose && engine::Input::GetMouseButtonDown(0)) {
        // Cleared before closing, so further taps during the late close's 0.2 seconds don't start
        // another.
        _canClose = false;
        ClosePanel();
    }
}

// A widget left under _topShow would go down with the overlay. One that has since been moved to
// another parent is left where it is.
void ChristmasForceGuideUIPanel::OnDestroy() {
    // What was lifted goes home before the overlay goes.
    for (auto& [widget, home] : lifted_)
        if (widget && home && widget->parent() == _topShow.get()) widget->SetParent(home.get(), true);
    lifted_.clear();
    _sequence.Kill();
    StopCoroutine(longPress_);
    if (Action closed = std::move(CloseCallback)) {
        CloseCallback = nullptr;
        closed();
    }
    UIPanel::OnDestroy();
}

}  // namespace tessavel
