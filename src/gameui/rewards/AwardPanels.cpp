/*
 * Plays two award flights, one for combos and one for pieces, in which copies of an icon leave one
 * after another along a curve to a target. An event hands the panel its data; OnStart pops the
 * label up and holds it, then a tween callback hides the original icon and starts the Flight
 * coroutine. Landings set off the button animation, the vibration, the caller's callback and the
 * panel's removal. AwardPanelBase holds what both share: the arrival effect, the icon copies and
 * the guard that runs the callback once. The events are heard only while the panel is enabled.
 */
#include "gameui/rewards/AwardPanels.h"

#include <algorithm>
#include <string>

#include "gamedata/services/VibrationController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/text/Shadow.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"
#include "gameui/rewards/CoinEffect.h"
#include "gameui/rewards/RewardContent.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

// Caps only the icons that fly; the label still shows the full count. A count of zero or less
// gives 0, which the panels treat as nothing to show.
int award::IconCount(int count) {
    return std::clamp(count, 0, kMaxIcons);
}

// Icon i leaves at i staggers, so this is one stagger after the last departure: with 3 icons they
// leave at 0, 1 and 2 staggers and the label starts to fade at 3.
float award::LabelFadeDelay(int count) {
    return float(IconCount(count)) * kIconStagger;
}

// Both control points sit 100 above the start, whatever the height of the end. From (0, 0) to
// (300, 600) they are (100, 100) and (200, 100), so the path sets off low and climbs late.
std::pair<engine::Vector3, engine::Vector3> award::ComboControls(engine::Vector3 s, engine::Vector3 e) {
    const float dx = e.x - s.x;
    return {{s.x + dx / 3.0f, s.y + 100.0f, s.z}, {s.x + dx * 2.0f / 3.0f, s.y + 100.0f, s.z}};
}

// Taking 300 off dx moves the control points left by 100 and 200. The height factors come to 1/12
// and 1/3: from (0, 0) to (600, 1200), dx is 300 and dy 1200, which gives (100, 100) and (200,
// 400).
std::pair<engine::Vector3, engine::Vector3> award::PiecesControls(engine::Vector3 s, engine::Vector3 e) {
    const float dx = e.x - s.x - 300.0f, dy = e.y - s.y;
    return {{s.x + dx / 3.0f, s.y + dy * (1.0f / 4.0f - 1.0f / 6.0f), s.z},
            {s.x + dx * 2.0f / 3.0f, s.y + dy * (1.0f / 2.0f - 1.0f / 6.0f), s.z}};
}

namespace {

bool HighQuality() {
    return GameDataManager::Instance().QualityType == QualityType::High;
}

// A tween of t from 0 to 1 that keeps `target` on the curve.
engine::Tweener Along(engine::Transform* target, engine::Vector3 s,
                      std::pair<engine::Vector3, engine::Vector3> c, engine::Vector3 e) {
    // The Ref is tested on each step because the target may be destroyed in mid-flight. Positions
    // are local, so the start, the controls and the end must all be in the space of the target's
    // parent.
    engine::Ref<engine::Transform> t(target);
    return engine::Tween::To(
               [t, s, c, e](float v) {
                   if (t) t->SetLocalPosition(coinfx::Cubic(v, s, c.first, c.second, e));
               },
               0.0f, 1.0f, award::kFlightSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLink(target->gameObject());
}

}  // namespace

// ---- Shared -----------------------------------------------------------------------------------

void AwardPanelBase::VisitFields(engine::FieldVisitor& v) {
    UIPanel::VisitFields(v);
    v.Field("_centerRoot", _centerRoot);
    v.Field("_icon", _icon);
    v.Field("_countText", _countText);
}

void AwardPanelBase::Start() {
    LoadArrivalEffect();
}

void AwardPanelBase::LoadArrivalEffect() {
    // Start and OnStart both call this, since the event may arrive before Start has run. The test
    // keeps it to one load, matched by the one Release in OnDestroy.
    if (!_arrival) _arrival = engine::AssetStore::Instance().Load<engine::Template>(kGetMergeItemEffectKey);
}

void AwardPanelBase::OnDestroy() {
    if (_arrival) {
        engine::AssetStore::Instance().Release(_arrival);
        _arrival = nullptr;
    }
    // A callback that has not run by now is dropped, not called.
    _callback = nullptr;
    UIPanel::OnDestroy();
}

// Answers null when the effect did not load or there is no parent, so callers must treat it as
// optional.
engine::GameObject* AwardPanelBase::Arrival(engine::Transform* parent, engine::Vector3 localPosition) const {
    if (!_arrival || !parent) return nullptr;
    engine::GameObject* go = _arrival->Instantiate(parent, false);
    if (!go) return nullptr;
    go->transform()->SetLocalPosition(localPosition);
    go->transform()->SetLocalScale({1, 1, 1});
    go->transform()->SetAsLastSibling();
    return go;
}

engine::GameObject* AwardPanelBase::CopyIcon(engine::Vector3 at) const {
    if (!_icon) return nullptr;
    // The copy goes under the icon's own parent, so a local position taken from the icon means the
    // same for the copy.
    engine::GameObject* go = engine::Instantiate(_icon->gameObject(), _icon->parent(), false);
    if (!go) return nullptr;
    go->SetName(award::kIconName);
    // The original is switched off before the flight starts and a clone takes over that state.
    go->SetActive(true);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale({1, 1, 1});
    go->transform()->SetAsLastSibling();
    return go;
}

void AwardPanelBase::RunCallbackOnce() {
    if (_callbackRun) return;
    // Set before the call, so a callback that leads back here cannot run a second time. Moving it
    // out also frees what it captured once it returns.
    _callbackRun = true;
    if (auto cb = std::move(_callback)) cb();
}

void AwardPanelBase::RemoveSelf(float delay) {
    // The name is copied into the closure, so the removal does not need the panel itself. A panel
    // without a panel name is removed by its object's name.
    const std::string name = panelName().empty() ? gameObject()->name() : panelName();
    auto remove = [name] { UIManager::Instance().RemovePanel(name, {}, false); };
    if (delay > 0.0f)
        DelayTimeToDo(delay, remove);
    else
        remove();
}

// The caller still gets its callback when there is nothing to fly, so whatever waits on it can go
// on.
void AwardPanelBase::FinishEmpty() {
    RunCallbackOnce();
    RemoveSelf(0.0f);
}

// ---- Combo panel ------------------------------------------------------------------------------

void FinishGetComboUIPanel::VisitFields(engine::FieldVisitor& v) {
    AwardPanelBase::VisitFields(v);
    v.Field("_countCanvasGroup", _countCanvasGroup);
}

void FinishGetComboUIPanel::OnEnable() {
    EventManager::Instance().RegisterEvent(EventName::FinishGetComboEndPosition, this,
                                           &FinishGetComboUIPanel::OnStart);
}

void FinishGetComboUIPanel::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::FinishGetComboEndPosition, this,
                                             &FinishGetComboUIPanel::OnStart);
}

void FinishGetComboUIPanel::OnStart(const GetComboStruct& data) {
    LoadArrivalEffect();
    _data = data;
    _callback = data.Callback;
    if (award::IconCount(data.Count) == 0 || !data.Target || !_icon) {
        FinishEmpty();
        return;
    }
    if (_centerRoot) {
        auto* parent = dynamic_cast<engine::RectTransform*>(_centerRoot->parent());
        const engine::Vector3 at = coinfx::WorldToLocal(data.Target->position(), parent);
        // The label stands 170 right of and 50 below the target: for a target at (400, 800) in the
        // parent's space it goes to (570, 750).
        _centerRoot->SetLocalPosition({at.x + 170.0f, at.y - 50.0f, 0});
    }
    if (_countText) _countText->SetText("+" + std::to_string(data.Count));
    // Without a centre root the whole panel is scaled instead.
    engine::Transform* group = _centerRoot ? static_cast<engine::Transform*>(_centerRoot.get()) : transform();
    group->SetLocalScale({0, 0, 0});
    // A second event would otherwise leave two sequences scaling the same group, and both would
    // start a flight.
    _labelSequence.Kill();
    _labelSequence = engine::Tween::Sequence();
    // The group grows from 0 to 1.6 in 0.2 s and settles at 1.3 in 0.1 s, so the flight starts 0.3
    // s plus kLabelHold after the event.
    _labelSequence.Append(engine::Tween::DOScale(group, 1.6f, 0.2f).SetEase(engine::Ease::OutCubic));
    _labelSequence.Append(engine::Tween::DOScale(group, 1.3f, 0.1f).SetEase(engine::Ease::Linear));
    _labelSequence.AppendInterval(award::kLabelHold);
    _labelSequence.AppendCallback(engine::Bind(this, &FinishGetComboUIPanel::FadeLabelAndFly));
    _labelSequence.SetLink(gameObject());
}

void FinishGetComboUIPanel::FadeLabelAndFly() {
    // Checked again because the target may have been destroyed while the label was held.
    if (!_icon || !_data.Target) return;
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
    const engine::Vector3 s = _icon->localPosition();
    // The target may live under another parent, so its world position is brought into the icon's
    // space, where the copies move.
    const engine::Vector3 e = coinfx::WorldToLocal(_data.Target->position(), iconParent);
    StartCoroutine(Flight(s, e, award::IconCount(_data.Count)));
}

// Launches one copy per stagger without waiting for landings, so several can be in the air
// together. All of them share the same start, end and controls.
engine::Routine FinishGetComboUIPanel::Flight(engine::Vector3 s, engine::Vector3 e, int n) {
    const auto controls = award::ComboControls(s, e);
    for (int i = 0; i < n; ++i) {
        engine::GameObject* copy = CopyIcon(s);
        if (copy) {
            engine::Transform* t = copy->transform();
            engine::Ref<engine::GameObject> self(copy);
            // The tween callbacks can come due after the copy or the panel has gone, so they hold
            // Refs and test them instead of using raw pointers.
            engine::Ref<FinishGetComboUIPanel> panel(this);
            // The arrival effect plays just before the copy lands.
            engine::Sequence fx = engine::Tween::Sequence();
            fx.AppendInterval(kArrivalAt);
            fx.AppendCallback([self, panel] {
                if (!self || !panel) return;
                if (engine::GameObject* go =
                        panel->Arrival(self->transform()->parent(), self->transform()->localPosition()))
                    if (auto* ui = go->GetComponent<engine::UIParticleSystem>())
                        ui->SetScale(kArrivalParticleScale);
                EventManager::Instance().FireNameEvent(EventName::FireRankBtnSmallBigAnim);
                VibrationController::Instance().PlayVibration();
            });
            // Ties the effect to the copy, so it does not fire for a copy destroyed early.
            fx.SetLink(copy);
            engine::Tween::DOScale(t, kEndScale, award::kFlightSeconds).SetLink(copy);
            Along(t, s, controls, e).OnComplete([self, panel, i] {
                if (self) {
                    self->SetActive(false);
                    engine::Destroy(self.get());
                }
                if (!panel) return;
                // Only the first landing plays the sound and answers the caller; the later ones
                // would repeat both.
                if (i == 0) {
                    UiServices::Instance().PlaySound(std::string(kFinishGetCoinSound));
                    panel->RunCallbackOnce();
                }
                // Each landing asks for the removal, so it does not depend on the first copy
                // having been made.
                panel->RemoveSelf(kRemoveDelay);
            });
        }
        co_await engine::Wait::Seconds(award::kIconStagger);
    }
    co_await engine::Wait::Seconds(1.0f);
}

// ---- Piece panel ------------------------------------------------------------------------------

void FinishGetPiecesUIPanel::VisitFields(engine::FieldVisitor& v) {
    AwardPanelBase::VisitFields(v);
    v.Field("_particle", _particle);
    v.Field("_rotateLight", _rotateLight);
}

void FinishGetPiecesUIPanel::Start() {
    AwardPanelBase::Start();
    // Particles at high quality, the rotating light at any other: one of the two shows, never
    // both.
    const bool high = HighQuality();
    if (_particle) _particle->SetActive(high);
    if (_rotateLight) _rotateLight->SetActive(!high);
}

void FinishGetPiecesUIPanel::OnEnable() {
    EventManager::Instance().RegisterEvent(EventName::FinishGetPieceStartPosition, this,
                                           &FinishGetPiecesUIPanel::OnStart);
}

void FinishGetPiecesUIPanel::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::FinishGetPieceStartPosition, this,
                                             &FinishGetPiecesUIPanel::OnStart);
}

void FinishGetPiecesUIPanel::OnDestroy() {
    // The trail is loaded through a handle of its own, apart from the arrival effect, so it has to
    // be released here before the base class cleans up.
    if (_trailHandle.IsValid()) _trailHandle.Release();
    _trailHandle = {};
    AwardPanelBase::OnDestroy();
}

void FinishGetPiecesUIPanel::OnStart(const GetPiecesStruct& data) {
    LoadArrivalEffect();
    _data = data;
    _callback = data.Callback;
    if (award::IconCount(data.Count) == 0 || !data.Target || !_icon) {
        FinishEmpty();
        return;
    }
    engine::Transform* group = _centerRoot ? static_cast<engine::Transform*>(_centerRoot.get()) : transform();
    // Here the label starts from a world position given by the event, not from an offset to the
    // target as in the combo panel.
    if (_centerRoot) _centerRoot->SetPosition(data.StartPosition);
    if (_countText) _countText->SetText("+" + std::to_string(data.Count));
    group->SetLocalScale({0, 0, 0});
    _labelSequence.Kill();
    _labelSequence = engine::Tween::Sequence();
    // A gentler pop than the combo's, to 1.1 and back to 1.0, with the same timing.
    _labelSequence.Append(engine::Tween::DOScale(group, 1.1f, 0.2f).SetEase(engine::Ease::OutCubic));
    _labelSequence.Append(engine::Tween::DOScale(group, 1.0f, 0.1f).SetEase(engine::Ease::Linear));
    _labelSequence.AppendInterval(award::kLabelHold);
    _labelSequence.AppendCallback(engine::Bind(this, &FinishGetPiecesUIPanel::HideAndFly));
    _labelSequence.SetLink(gameObject());
}

void FinishGetPiecesUIPanel::HideAndFly() {
    if (!_icon || !_data.Target) return;
    if (_particle) _particle->SetActive(false);
    if (_rotateLight) _rotateLight->SetActive(false);
    _icon->gameObject()->SetActive(false);
    // The label vanishes at once here, where the combo panel lets it fade while the icons leave.
    if (_countText) _countText->gameObject()->SetActive(false);
    auto* iconParent = dynamic_cast<engine::RectTransform*>(_icon->parent());
    const engine::Vector3 s = _icon->localPosition();
    const engine::Vector3 e = coinfx::WorldToLocal(_data.Target->position(), iconParent);
    StartCoroutine(Flight(s, e, award::IconCount(_data.Count)));
}

// Ends one copy's flight. The effect is placed first, because it needs the copy's parent and
// position. Below high quality only the first landing gets an effect, while the button animation
// and the vibration come with each one.
void FinishGetPiecesUIPanel::Land(engine::GameObject* copy, bool first) {
    engine::Transform* t = copy->transform();
    if (first || HighQuality()) Arrival(t->parent(), t->localPosition());
    EventManager::Instance().FireNameEvent(EventName::FireHelpBtnSmallBigAnim);
    copy->SetActive(false);
    engine::Destroy(copy);
    VibrationController::Instance().PlayVibration();
    if (!first) return;
    RunCallbackOnce();
    // The trail outlives the icon by kTrailHold instead of vanishing with it.
    if (engine::GameObject* trail = _trail.get()) engine::Destroy(trail, kTrailHold);
    RemoveSelf(kRemoveDelay);
}

engine::Routine FinishGetPiecesUIPanel::Flight(engine::Vector3 s, engine::Vector3 e, int n) {
    const auto controls = award::PiecesControls(s, e);
    engine::Ref<FinishGetPiecesUIPanel> panel(this);
    for (int i = 0; i < n; ++i) {
        engine::GameObject* copy = CopyIcon(s);
        if (copy) {
            engine::Ref<engine::GameObject> self(copy);
            engine::Transform* parent = copy->transform()->parent();
            if (i == 0) {
                // Loaded once and kept in the member, so a later flight of the same panel finds it
                // ready.
                if (!_trailHandle.IsValid())
                    _trailHandle =
                        engine::AssetStore::Instance().LoadAsync<engine::Template>(kUsePiecesTrailKey);
                engine::AssetHandle<engine::Template>* handle = &_trailHandle;
                // The coroutine stops here, so the first icon stays at the start and the others
                // queue behind it until the load ends, well or badly. Going through the member
                // lets the wait also end when OnDestroy resets the handle.
                co_await engine::Wait::Until([handle] { return !handle->IsValid() || handle->IsDone(); });
                // The copy may have been destroyed during the wait, and everything below uses it.
                if (!self) co_return;
                const std::shared_ptr<engine::Template> tpl =
                    _trailHandle.IsValid() && _trailHandle.Succeeded() ? _trailHandle.Result() : nullptr;
                // Without its trail the first icon still flies: the callback and the removal hang on it.
                if (engine::GameObject* trail = tpl ? tpl->Instantiate(parent, false) : nullptr) {
                    _trail = trail;
                    trail->transform()->SetPosition(copy->transform()->position());
                    trail->transform()->SetAsLastSibling();
                    // Moved last after the trail, so the icon is drawn over it.
                    copy->transform()->SetAsLastSibling();
                    // Same curve, duration and easing as the icon's own flight started just below,
                    // which keeps the trail under it.
                    Along(trail->transform(), s, controls, e);
                }
            }
            // Unlike the combo's, the scaling has its own delay and length and does not span the
            // flight.
            engine::Tween::DOScale(copy->transform(), kEndScale, kScaleSeconds)
                .SetDelay(kScaleDelay)
                .SetLink(copy);
            const bool first = i == 0;
            Along(copy->transform(), s, controls, e).OnComplete([self, panel, first] {
                if (self && panel) panel->Land(self.get(), first);
            });
        }
        co_await engine::Wait::Seconds(award::kIconStagger);
    }
    co_await engine::Wait::Seconds(1.0f);
}

void RegisterAwardPanelComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    // The two types are registered together, so finding the first means both are there.
    if (registry.Find("FinishGetComboUIPanel")) return;
    registry.Register<FinishGetComboUIPanel>("FinishGetComboUIPanel");
    registry.Register<FinishGetPiecesUIPanel>("FinishGetPiecesUIPanel");
}

}  // namespace tessavel
