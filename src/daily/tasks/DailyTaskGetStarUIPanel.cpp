/*
 * Plays the flight of earned stars from a claimed task to the star counter. The event handler
 * stores the data and pops the icon, StartFlyToTarget turns the target into local coordinates,
 * StartFly launches the copies one after another, and Land finishes each of them. The first star
 * carries the control flow: its landing runs the callback and schedules the panel's removal, while
 * later stars only add their burst, event and vibration. Waits and tweens may outlast the objects
 * they use, so the steps after them test their references again.
 */
#include "daily/tasks/DailyTaskGetStarUIPanel.h"

#include <algorithm>
#include <string>

#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"
#include "gamedata/services/VibrationController.h"
#include "gameui/rewards/CoinEffect.h"
#include "gameui/rewards/RewardContent.h"

namespace tessavel {

using engine::Tween;
using engine::Vector3;

// Both control points sit near the end's height, so the path climbs early and then levels out.
// From (0, 0) to (300, 400) they are (100, 300) and (200, 320); z stays at the start's value.
std::pair<Vector3, Vector3> DailyTaskGetStarUIPanel::Controls(Vector3 s, Vector3 e) {
    const float dx = e.x - s.x, dy = e.y - s.y;
    return {{s.x + dx / 3.0f, s.y + dy * 3.0f / 4.0f, s.z}, {s.x + dx * 2.0f / 3.0f, s.y + dy * 4.0f / 5.0f, s.z}};
}

// A count of 7 gives 5 stars, and a negative count gives 0, which the event handler treats as
// nothing to fly.
int DailyTaskGetStarUIPanel::StarCount(int count) {
    return std::clamp(count, 0, kMaxStars);
}

namespace {

// A tween of t from 0 to 1 that keeps `target` on the curve.
engine::Tweener Along(engine::Transform* target, Vector3 s, std::pair<Vector3, Vector3> c, Vector3 e) {
    // The reference is tested on each step, so a target destroyed in mid-flight is no longer
    // moved.
    engine::Ref<engine::Transform> t(target);
    return Tween::To(
               [t, s, c, e](float v) {
                   if (t) t->SetLocalPosition(coinfx::Cubic(v, s, c.first, c.second, e));
               },
               0.0f, 1.0f, DailyTaskGetStarUIPanel::kFlightSeconds)
        .SetLink(target->gameObject());
}

}  // namespace

void DailyTaskGetStarUIPanel::Awake() {
    UIPanel::Awake();
    // Loading starts here so that the burst has the pop and the flight to get ready before Land
    // asks for it.
    loadGetMergeItemHandle = engine::AssetStore::Instance().LoadAsync<engine::Template>(kGetMergeItemEffectKey);
    if (_icon) _icon->gameObject()->SetActive(false);
}

void DailyTaskGetStarUIPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::DailyTaskStarStartPosition, this,
                                           &DailyTaskGetStarUIPanel::OnDailyTaskStarStartPosition);
}

void DailyTaskGetStarUIPanel::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::DailyTaskStarStartPosition, this,
                                             &DailyTaskGetStarUIPanel::OnDailyTaskStarStartPosition);
    UIPanel::OnDisable();
}

void DailyTaskGetStarUIPanel::OnDestroy() {
    // The sequence ends in a callback bound to this panel, so it is stopped before anything is
    // torn down.
    _popSequence.Kill();
    if (loadGetMergeItemHandle.IsValid()) loadGetMergeItemHandle.Release();
    loadGetMergeItemHandle = {};
    if (_trailHandle.IsValid()) _trailHandle.Release();
    _trailHandle = {};
    // The trail is a sibling of the icon and not a child of its star, so destroying the star
    // doesn't remove it.
    if (_trail) engine::Destroy(_trail.get());
    _callback = nullptr;
    UIPanel::OnDestroy();
}

void DailyTaskGetStarUIPanel::RunCallbackOnce() {
    // The flag is set before the call, so a callback that leads back here does nothing. Moving the
    // function into a local keeps it alive while it runs, even if the member is cleared meanwhile.
    // The flag is not reset, so one panel instance runs at most one callback.
    if (_callbackRun) return;
    _callbackRun = true;
    if (auto cb = std::move(_callback)) cb();
}

void DailyTaskGetStarUIPanel::OnDailyTaskStarStartPosition(const GetPiecesStruct& data) {
    _data = data;
    _callback = data.Callback;
    // Nothing to fly, or nowhere to fly to: the board still hears of it, and the panel goes.
    if (StarCount(data.Count) == 0 || !data.Target || !_icon) {
        RunCallbackOnce();
        UIManager::Instance().RemovePanel(kPanelName, {}, false);
        return;
    }
    engine::Transform* icon = _icon.get();
    icon->gameObject()->SetActive(true);
    // The start comes in world space, while the pop moves in local space, so the local position is
    // read back after this line.
    icon->SetPosition(data.StartPosition);
    const Vector3 p = icon->localPosition();
    // The x scale serves as the base for both axes, so the icon is expected to be scaled evenly.
    const float s = icon->localScale().x;
    _popSequence.Kill();
    _popSequence = Tween::Sequence();
    _popSequence.Append(Tween::DOLocalMove(icon, p + Vector3{0, 100, 0}, 0.3f));
    _popSequence.Append(Tween::DOLocalMove(icon, p + Vector3{0, 80, 0}, 0.3f));
    // X and Y get opposite factors at the same times: 0.8 against 1.2 at 0.15 s, 1.2 against 0.8
    // at 0.45 s, and both back to s at 0.6 s. That is also when the second move ends, so the
    // appended callback starts the flight from a settled icon.
    _popSequence.Insert(0.0f, Tween::DOScaleX(icon, 0.8f * s, 0.15f));
    _popSequence.Insert(0.15f, Tween::DOScaleX(icon, 1.2f * s, 0.3f));
    _popSequence.Insert(0.45f, Tween::DOScaleX(icon, s, 0.15f));
    _popSequence.Insert(0.0f, Tween::DOScaleY(icon, 1.2f * s, 0.15f));
    _popSequence.Insert(0.15f, Tween::DOScaleY(icon, 0.8f * s, 0.3f));
    _popSequence.Insert(0.45f, Tween::DOScaleY(icon, s, 0.15f));
    _popSequence.AppendCallback(engine::Bind(this, &DailyTaskGetStarUIPanel::StartFlyToTarget));
    _popSequence.SetLink(gameObject());
    // 0.3 s is the top of the rise, where the first move ends.
    DelayTimeToDo(0.3f, [] { UiServices::Instance().PlaySound(kSound); });
}

void DailyTaskGetStarUIPanel::StartFlyToTarget() {
    // The icon or the target may have gone during the 0.6 s pop, so both are tested again.
    if (!_icon || !_data.Target) {
        RunCallbackOnce();
        UIManager::Instance().RemovePanel(kPanelName, {}, false);
        return;
    }
    auto* parent = dynamic_cast<engine::RectTransform*>(_icon->parent());
    // The stars are created under the icon's parent, so the end point has to be in that parent's
    // local space.
    const Vector3 end = coinfx::WorldToLocal(_data.Target->position(), parent);
    const Vector3 start = _icon->localPosition();
    _icon->gameObject()->SetActive(false);
    StartCoroutine(StartFly(start, {end.x, end.y, 0}, _data.Count));
}

void DailyTaskGetStarUIPanel::Land(engine::GameObject* star, bool first) {
    engine::Transform* t = star->transform();
    // A burst still loading is left out; the landing itself never waits for it.
    const std::shared_ptr<engine::Template> burst =
        loadGetMergeItemHandle.IsValid() && loadGetMergeItemHandle.IsDone() && loadGetMergeItemHandle.Succeeded()
            ? loadGetMergeItemHandle.Result()
            : nullptr;
    if (burst)
        if (engine::GameObject* go = burst->Instantiate(t->parent(), false)) {
            go->transform()->SetLocalPosition(t->localPosition());
            go->transform()->SetLocalScale({1, 1, 1});
        }
    EventManager::Instance().FireNameEvent(EventName::FireDailyTaskStarSmallBigAnim);
    // Hidden first, so the star is out of sight whenever the destruction takes effect.
    star->SetActive(false);
    engine::Destroy(star);
    VibrationController::Instance().PlayVibration();
    if (!first) return;
    RunCallbackOnce();
    if (_removing) return;
    _removing = true;
    engine::Ref<engine::GameObject> trail = _trail;
    // With five stars the last leaves about 4 x 0.05 = 0.2 s after the first and flies equally
    // long, so it lands well within this 0.5 s delay. Shortening the delay below that would cut
    // off late landings.
    DelayTimeToDo(kRemoveDelay, [trail] {
        if (trail) engine::Destroy(trail.get());
        UIManager::Instance().RemovePanel(kPanelName, {}, false);
    });
}

engine::Routine DailyTaskGetStarUIPanel::StartFly(Vector3 start, Vector3 end, int count) {
    const auto controls = Controls(start, end);
    const int n = StarCount(count);
    engine::Ref<DailyTaskGetStarUIPanel> panel(this);
    for (int i = 0; i < n; ++i) {
        engine::GameObject* star = _icon ? engine::Instantiate(_icon->gameObject(), _icon->parent(), false) : nullptr;
        if (star) {
            star->SetName("Star" + std::to_string(i));
            // The icon was switched off before the flight, so its copy has to be switched on.
            star->SetActive(true);
            star->transform()->SetLocalPosition(start);
            star->transform()->SetLocalScale({1, 1, 1});
            star->transform()->SetAsLastSibling();
            engine::Ref<engine::GameObject> self(star);
            const bool first = i == 0;
            if (first) {
                _trailHandle = engine::AssetStore::Instance().LoadAsync<engine::Template>(kUsePiecesTrailKey);
                engine::AssetHandle<engine::Template>* handle = &_trailHandle;
                // Later stars wait here too, since the loop goes on only once the trail's load has
                // ended. A released handle also ends the wait, and the next line then stops the
                // routine if the star or panel is gone.
                co_await engine::Wait::Until([handle] { return !handle->IsValid() || handle->IsDone(); });
                if (!self || !panel) co_return;
                const std::shared_ptr<engine::Template> tpl =
                    _trailHandle.IsValid() && _trailHandle.Succeeded() ? _trailHandle.Result() : nullptr;
                // Without its trail the first star still flies: the callback and the removal hang on it.
                if (engine::GameObject* trail = tpl ? tpl->Instantiate(star->transform()->parent(), false) : nullptr) {
                    _trail = trail;
                    trail->transform()->SetPosition(star->transform()->position());
                    trail->transform()->SetAsLastSibling();
                    // Raised again after the trail, so the star is drawn over it.
                    star->transform()->SetAsLastSibling();
                    // The trail follows the same curve with its own tween, so it keeps pace with
                    // the star without shrinking along with it.
                    Along(trail->transform(), start, controls, end);
                }
            }
            // The 0.1 s delay plus 0.4 s equals kFlightSeconds, so the star reaches its smallest
            // size just as it lands. Change these together.
            Tween::DOScale(star->transform(), kEndScale, 0.4f).SetDelay(0.1f).SetLink(star);
            Along(star->transform(), start, controls, end).OnComplete([self, panel, first] {
                if (self && panel) panel->Land(self.get(), first);
            });
        }
        co_await engine::Wait::Seconds(kStagger);
    }
    co_await engine::Wait::Seconds(1.0f);
}

}  // namespace tessavel
