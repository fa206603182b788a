/*
 * Turns drags, pinches, wheel steps and lock events into changes of scale, pivot, size and
 * position on one target rectangle. Drags either reach the scroll view or become a pinch step, and
 * a pinch step takes the camera or the overlay path by the canvas's render mode. The recorded
 * scale ties the parts together: the gesture handlers compare it with the lowest allowed step to
 * decide whether the board may move. Lock events run a focus routine over a few frames, then leave
 * Update to recalculate piece positions while the tween plays. With no level loaded the same
 * gestures run with softer limits, and Update springs the scale back.
 */
#include "board/view/TouchZoom.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "board/core/AreaData.h"
#include "board/core/BoardPlayServices.h"
#include "board/core/BoardProgress.h"
#include "board/core/LevelFlow.h"
#include "board/core/LevelGameData.h"
#include "board/core/PiecePositionRecalc.h"
#include "board/view/CheckPiecePosition.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIRoot.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

using engine::Vector2;
using engine::Vector3;

namespace {

const Vector2 kCentre(0.5f, 0.5f);

bool SupportMultiTouch() {
    return GameDataManager::Instance().KeepGameData.SupportMultiTouch;
}

// The UI root's canvas comes first, so a null rectangle still gets an answer while that root
// exists. Without it the search climbs from the rectangle to the topmost canvas, and the result
// can be null.
const engine::Canvas* RootCanvasOf(const engine::RectTransform* rect) {
    if (UIRoot* root = UIRoot::Instance(); root && root->Canvas) return root->Canvas.get();
    if (!rect) return nullptr;
    auto* canvas = rect->gameObject()->GetComponentInParent<engine::Canvas>();
    return canvas ? canvas->rootCanvas() : nullptr;
}

}  // namespace

// The level is looked up on every call, so nothing here holds on to a level that has since
// changed. No level or no area data means unlocked.
bool LevelZoomAreas::LockArea() const {
    const LevelGameData* level = CurrentLevelGameData();
    return level && level->AreaData && level->AreaData->LockArea();
}

void LevelZoomAreas::SetLockArea(bool lock) {
    LevelGameData* level = CurrentLevelGameData();
    if (level && level->AreaData) level->AreaData->SetLockArea(lock);
}

float LevelZoomAreas::LockScale() const {
    LevelGameData* level = CurrentLevelGameData();
    return level && level->AreaData ? level->AreaData->LockScale() : 1.0f;
}

engine::Vector2 LevelZoomAreas::LockHorVerPercent() const {
    const LevelGameData* level = CurrentLevelGameData();
    return level && level->AreaData ? level->AreaData->LockHorVerPercent() : engine::Vector2{0.5f, 0.5f};
}

engine::Rect LevelZoomAreas::GetLockMoveRect() const {
    LevelGameData* level = CurrentLevelGameData();
    return level && level->AreaData ? level->AreaData->GetLockMoveRect() : engine::Rect{};
}

const engine::Camera* TouchZoom::UiCamera(const engine::RectTransform* rect) {
    if (UIRoot* root = UIRoot::Instance(); root && root->Camera) return root->Camera.get();
    if (!rect) return nullptr;
    auto* canvas = rect->gameObject()->GetComponentInParent<engine::Canvas>();
    return canvas ? canvas->eventCamera() : nullptr;
}

// The scale is recorded even when no target is set, so the step tests still have a value to
// compare.
void TouchZoom::SetScale(float scale) {
    _tarCurScale = scale;
    if (auto* rect = target.get()) rect->SetLocalScale({scale, scale, scale});
}

void TouchZoom::CheckPiecePosition() {
    GameTools::CheckPiecePosition(this, _tarCurScale);
}

bool TouchZoom::LevelLoaded() const {
    return CurrentLevelGameData() != nullptr;
}

// The level test comes first, so without a level nothing counts as locked, whatever a geometry
// passed to SetAreas would answer.
bool TouchZoom::AreaLocked() const {
    return LevelLoaded() && areas().LockArea();
}

float TouchZoom::GetStepMinScale() const {
    return AreaLocked() ? areas().LockScale() : MinScale;
}

// A locked area keeps at least half its own scale again as room to zoom. With MaxScale 6, a lock
// scale of 5 gives 7.5, while a lock scale of 3 gives 4.5 and the limit stays 6. For a positive
// lock scale this also keeps the maximum above the minimum, which the clamp in the pinch step
// needs.
float TouchZoom::GetStepMaxScale() const {
    return AreaLocked() ? std::max(MaxScale, 1.5f * areas().LockScale()) : MaxScale;
}

// The canvas scale is read only here, so SetPivot and the overlay path go on using the value found
// at this moment.
void TouchZoom::Awake() {
    // The target's canvas, or this component's own while the target is not set yet.
    const engine::RectTransform* inCanvas =
        target ? target.get() : dynamic_cast<engine::RectTransform*>(transform());
    if (const engine::Canvas* canvas = RootCanvasOf(inCanvas))
        if (const engine::Transform* t = canvas->transform()) _canvasScale = t->localScale().x;
    if (auto* rect = target.get()) _tarCurScale = rect->localScale().x;
    ClearPinch();
}

// Both mask events share one handler. Each registration needs its match in OnDisable, with the
// same event and method.
void TouchZoom::OnEnable() {
    auto& events = EventManager::Instance();
    events.RegisterEvent(EventName::UpdateLockTouchState, this, &TouchZoom::OnUpdateLockTouchState);
    events.RegisterEvent(EventName::ShowTouchMask, this, &TouchZoom::OnShowTouchMask);
    events.RegisterEvent(EventName::ShowTouchZoomTouchMask, this, &TouchZoom::OnShowTouchMask);
    events.RegisterEvent(EventName::ResetTouchArea, this, &TouchZoom::OnResetTouchArea);
    events.RegisterEvent(EventName::ScaleToMinGameContent, this, &TouchZoom::OnScaleToMinGameContent);
}

void TouchZoom::OnDisable() {
    auto& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::UpdateLockTouchState, this, &TouchZoom::OnUpdateLockTouchState);
    events.UnRegisterEvent(EventName::ShowTouchMask, this, &TouchZoom::OnShowTouchMask);
    events.UnRegisterEvent(EventName::ShowTouchZoomTouchMask, this, &TouchZoom::OnShowTouchMask);
    events.UnRegisterEvent(EventName::ResetTouchArea, this, &TouchZoom::OnResetTouchArea);
    events.UnRegisterEvent(EventName::ScaleToMinGameContent, this, &TouchZoom::OnScaleToMinGameContent);
    // A delayed reset may still be waiting with a pointer to this component, so it is dropped
    // along with the events.
    DelayTaskManager::Instance().CancelAll(this);
}

// A distance of zero means that no pinch is recorded; OnDrag then takes the current fingers as the
// new starting point.
void TouchZoom::ClearPinch() {
    _lastDistance = 0.0f;
    _lastCenter = {};
}

void TouchZoom::CentreTarget() {
    if (auto* rect = target.get()) {
        rect->SetPivot(kCentre);
        rect->SetLocalPosition({0, 0, 0});
    }
}

// A camera-space canvas without a camera counts as an overlay, because the camera path has to
// project through one.
bool TouchZoom::CameraCanvas() const {
    const engine::Canvas* canvas = RootCanvasOf(target.get());
    return canvas && canvas->renderMode() == engine::RenderMode::ScreenSpaceCamera && canvas->worldCamera();
}

// The drag event for pieces goes out before the zoom tests, so it fires even for a drag that is
// then refused. Every early return leaves _canUseArea as it was; it turns false only once a pan or
// pinch has really begun.
void TouchZoom::OnBeginDrag(engine::PointerEventData& e) {
    if (LevelGameData* level = CurrentLevelGameData()) {
        if (!level->IsPlayAnim) EventManager::Instance().FireNameEvent(EventName::CheckPieceOnDrag);
        if (AreaLocked() && AtStepMin()) return;
        if (_tarCurScale == MinScale) CentreTarget();
        // Equal limits leave no range to zoom in, and _canScale is false while a touch mask is
        // shown.
        if (MinScale == MaxScale || !_canScale) return;
    }
    if (!GameTools::CanSaleTarget()) return;
    if (engine::Input::touchCount() == 2 && SupportMultiTouch()) {
        const Vector2 a = engine::Input::GetTouch(0).position, b = engine::Input::GetTouch(1).position;
        _lastCenter = (a + b) * 0.5f;
        _lastDistance = Vector2::Distance(a, b);
    } else {
        // At the lowest step the board has nothing to pan, so the scroll view never sees the drag
        // begin and area picks stay allowed.
        if (LevelLoaded() && AtStepMin()) return;
        if (auto* scroll = scrollRect.get()) scroll->OnBeginDrag(e);
    }
    _canUseArea = false;
}

// Projects the two piece markers to screen height and asks that every finger lie strictly between
// them. With markers at 300 and 1500, fingers at 800 and 1600 are refused, and so is one exactly
// at 300. A missing level or marker refuses too.
bool TouchZoom::CheckCanDoubleTouch() const {
    const LevelGameData* level = CurrentLevelGameData();
    if (!level || !level->PieceMinY || !level->PieceMaxY) return false;
    const engine::Camera* camera = UiCamera(target.get());
    const float low =
        engine::RectTransformUtility::WorldToScreenPoint(camera, level->PieceMinY->position()).y;
    const float high =
        engine::RectTransformUtility::WorldToScreenPoint(camera, level->PieceMaxY->position()).y;
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const float y = engine::Input::GetTouch(i).position.y;
        if (!(y > low && y < high)) return false;
    }
    return true;
}

void TouchZoom::OnDrag(engine::PointerEventData& e) {
    if (const LevelGameData* level = CurrentLevelGameData()) {
        if (AreaLocked() && AtStepMin()) return;
        if (MinScale == MaxScale || !_canScale) return;
        if (!GameTools::CanSaleTarget()) return;
        // A running animation or a finished level stops the board's drag, but not that of a
        // picture being cropped.
        if (!cropImage && (level->IsPlayAnim || level->GameEnd)) return;
    } else if (!GameTools::CanSaleTarget()) {
        return;
    }
    const int touches = engine::Input::touchCount();
    if (touches > 1 && !cropImage && !CheckCanDoubleTouch()) return;
    // Anything but exactly two fingers pans, so three fingers pan as well, and so do two when
    // multi-touch is turned off.
    if (!(touches == 2 && SupportMultiTouch())) {
        if (LevelLoaded() && AtStepMin()) return;
        // Forgets the old finger distance while panning. If a pinch stood at 400 pixels and the
        // second finger came back at 250, the next step would otherwise shrink the board by a jump
        // of 150.
        ClearPinch();
        if (auto* scroll = scrollRect.get()) scroll->OnDrag(e);
        return;
    }
    const Vector2 a = engine::Input::GetTouch(0).position, b = engine::Input::GetTouch(1).position;
    const Vector2 center = (a + b) * 0.5f;
    const float distance = Vector2::Distance(a, b);
    // The first frame of a pinch only sets the starting point: both distances are then equal, so
    // no step is taken below.
    if (_lastDistance == 0.0f) {
        _lastCenter = center;
        _lastDistance = distance;
    }
    // With a level loaded, shrinking stops at the lowest step. Without one it goes on, because the
    // elastic limit in the camera path needs those steps.
    if (distance > _lastDistance || (distance < _lastDistance && (!LevelLoaded() || !AtStepMin())))
        PinchStep(center, distance - _lastDistance);
    _lastDistance = distance;
}

void TouchZoom::OnEndDrag(engine::PointerEventData& e) {
    // Released before any return, so no way out of this handler leaves area picks blocked.
    _canUseArea = true;
    if (LevelLoaded()) {
        if (AreaLocked() && AtStepMin()) return;
        if (MinScale == MaxScale || !_canScale) return;
    }
    ClearPinch();
    if (engine::Input::touchCount() <= 1 || !SupportMultiTouch()) {
        if (LevelLoaded() && _tarCurScale == MinScale) return;
        if (auto* scroll = scrollRect.get()) scroll->OnEndDrag(e);
    }
    // One-finger ends at the lowest step have already returned, so this serves a pinch that ends
    // while another finger is still down. In the other case the next OnBeginDrag does the
    // centring.
    if (LevelLoaded() && AtStepMin()) CentreTarget();
}

void TouchZoom::OnScroll(engine::PointerEventData& e) {
    // The wheel's step is one frame's change; a frame without time has no rate to give.
    const float dt = engine::Time::deltaTime();
    if (!(dt > 0.0f) || e.scrollDelta.y == 0.0f) return;
    // The camera path multiplies by the frame time again, so the division cancels out and a notch
    // counts the same at any frame rate: one unit at sensitivity 0.3 adds 0.3 before clamping. The
    // overlay path uses only the sign.
    PinchStep(e.position, e.scrollDelta.y / dt);
}

// The only null check for a step: both scaling methods and both pivot setters use the target
// without testing it.
void TouchZoom::PinchStep(Vector2 center, float delta) {
    if (!target) return;
    if (CameraCanvas())
        ScaleScreenSpaceCamera(center, delta);
    else
        ScaleScreenSpaceOverlay(center, delta);
}

void TouchZoom::ScaleScreenSpaceCamera(Vector2 center, float delta) {
    engine::RectTransform* rect = target.get();
    // The pivot goes under the fingers before the scale changes, because scaling leaves the pivot
    // point in place. A centre that has not moved keeps the pivot it has.
    if ((center - _lastCenter).sqrMagnitude() >= 1e-10f) {
        if (cropImage)
            SetPivotForCropImage(center);
        else
            SetPivot(center);
        _lastCenter = center;
    }
    // The target's real scale is read back, since the record can differ from it; a plain reset,
    // for one, sets MinScale but records 1.
    _tarCurScale = rect->localScale().x;
    const float dt = engine::Time::deltaTime();
    const LevelGameData* level = CurrentLevelGameData();
    float s = 0.0f;
    float extra = 0.0f;
    if (level) {
        // From scale 1, fingers 20 pixels further apart in a 0.02 s frame at sensitivity 0.3 give
        // 1.12. A clamped result is the limit itself, which is why AtStepMin can compare floats
        // with ==.
        s = std::clamp(_tarCurScale + dt * delta * Sensitivity, GetStepMinScale(), GetStepMaxScale());
        extra = UIRoot::IsLogicPad() && level->LevelDifficultyData.ID <= 1 ? 600.0f : 200.0f;
    } else {
        if (delta > 0.0f || _tarCurScale > MinScale) {
            // Growing from below the minimum lands on at least MinScale at once; only the branch
            // below goes under it.
            s = std::max(_tarCurScale + dt * delta * Sensitivity, MinScale);
        } else {
            // Shrinking below the minimum gives way less and less, whatever the fingers do.
            const float x = 50.0f * _tarCurScale * dt * Sensitivity;
            // At scale 0.6, MinScale 0.6, frame time 0.02 and sensitivity 0.3, x is 0.18 and the
            // step takes off about 0.0085. However large x gets, one step stays under a tenth of
            // MinScale.
            s = _tarCurScale - MinScale * (1.0f - 1.0f / (x * 0.55f / MinScale + 1.0f)) / 10.0f;
        }
        // The upper bound is raised to the lower one if need be, because std::clamp is undefined
        // when its bounds are crossed.
        s = std::clamp(s, 0.7f * MinScale, std::max(MaxScale, 0.7f * MinScale));
    }
    SetScale(s);
    if (!level) return;
    const float stepMin = GetStepMinScale(), stepMax = GetStepMaxScale();
    // The zoom's share of the range, divided by the maximum, so it stays below 1 when the minimum
    // is positive. Limits 0.6 and 6 give 0.9 at full zoom, and an extra of 200 makes the side
    // 1260.
    const float r = stepMax != 0.0f ? (s - stepMin) / stepMax : 0.0f;
    Vector2 size(kContentSide + extra * r, kContentSide + extra * r);
    if (AreaLocked()) {
        const engine::Rect m = areas().GetLockMoveRect();
        const float lockScale = areas().LockScale();
        const float w = lockScale != 0.0f ? std::abs(m.width - m.x) / lockScale : 0.0f;
        const float h = lockScale != 0.0f ? std::abs(m.height - m.y) / lockScale : 0.0f;
        // Each axis takes its own margin in full from the start, and the other axis's margin grows
        // in with the zoom.
        size = {kContentSide + w + h * r, kContentSide + h + w * r};
    }
    rect->SetSizeDelta(size);
    if (delta > 0.0f) GameTools::CheckPiecePosition(this, s);
    EventManager::Instance().FireValueEvent(EventName::UpdateScaleButtonVisible, s > stepMin);
}

void TouchZoom::ScaleScreenSpaceOverlay(Vector2 center, float delta) {
    engine::RectTransform* rect = target.get();
    const float before = _tarCurScale;
    // Only the sign of delta counts here: every step is a tenth, however far the fingers moved.
    const float next = rect->localScale().x + (delta > 0.0f ? 0.1f : -0.1f);
    if (next >= 0.5f && next <= 3.0f) {
        rect->SetLocalScale({next, next, next});
        _tarCurScale = next;
    } else {
        _tarCurScale = next > 3.0f ? 3.0f : 0.5f;
    }
    const Vector3 p = rect->position();
    const engine::Rect r = rect->rect();
    // Width, height and the old scale are divisors below. The finger's offset from the pivot
    // becomes a share of the rectangle: 108 units on a width of 1080 at scale 2 move the pivot by
    // 0.05.
    if (r.width == 0.0f || r.height == 0.0f || before == 0.0f) return;
    const Vector2 pivot = rect->pivot();
    rect->SetPivot(
        {pivot.x + (center.x - p.x) / r.width / before, pivot.y + (center.y - p.y) / r.height / before});
    rect->SetPosition({p.x + (center.x - p.x) * _canvasScale, p.y + (center.y - p.y) * _canvasScale, p.z});
}

void TouchZoom::SetPivot(Vector2 screenPos) {
    engine::RectTransform* rect = target.get();
    const engine::Transform* parent = rect->parent();
    const Vector3 parentScale = parent ? parent->localScale() : Vector3::one();
    const bool mirrorX = parentScale.x == -1.0f, mirrorY = parentScale.y == -1.0f;
    // Position and pivot are read before SetPivot changes them, because the correction at the end
    // is measured from the old pivot.
    const Vector3 p = rect->position();
    const Vector2 pivot = rect->pivot();
    const engine::Rect r = rect->rect();
    const float s = _tarCurScale, c = _canvasScale;
    const Vector3 seen(mirrorX ? -p.x : p.x, mirrorY ? -p.y : p.y, p.z);
    const Vector2 q = engine::RectTransformUtility::WorldToScreenPoint(UiCamera(rect), seen);
    // Maps a finger's offset from the pivot to a share of the rectangle. Size 1080 at scale 2 with
    // pivot 0.5 has its edges at -1080 and 1080, so an offset of 540 gives 0.75, or 0.25 when
    // mirrored. Fingers beyond an edge are held to it, and an empty extent keeps the old pivot.
    auto along = [](float offset, float size, float scale, float pivotAt, bool mirrored) {
        const float lo = scale * size * -pivotAt, hi = scale * size * (1.0f - pivotAt);
        if (!(hi > lo)) return pivotAt;
        const float u = (std::clamp(offset, lo, hi) - lo) / (hi - lo);
        return mirrored ? 1.0f - u : u;
    };
    const float u = along(screenPos.x - q.x, r.width, s, pivot.x, mirrorX);
    const float v = along(screenPos.y - q.y, r.height, s, pivot.y, mirrorY);
    rect->SetPivot({u, v});
    // Moving the pivot moves the rectangle; the position moves back by as much, so the target
    // stays where it is on screen (a mirrored axis runs the other way).
    const float x = (mirrorX ? -p.x : p.x) + s * (u - pivot.x) * r.width * c;
    // With height 1080, scale 2 and canvas scale 0.01, a pivot going from 0.5 to 0.75 moves the
    // position by 5.4.
    const float y = (mirrorY ? -p.y : p.y) + s * (v - pivot.y) * r.height * c;
    rect->SetPosition({mirrorX ? -x : x, mirrorY ? -y : y, p.z});
}

// Works in the parent's local space, so neither canvas scale nor mirroring enters. The new pivot
// and the new position name the same point, which keeps the picture still: 150 units off the pivot
// on a width of 500 at scale 1.5 moves the pivot by 0.2. The pivot is not held to the picture and
// may lie outside it.
void TouchZoom::SetPivotForCropImage(Vector2 screenPos) {
    engine::RectTransform* rect = target.get();
    auto* parent = dynamic_cast<engine::RectTransform*>(rect->parent());
    if (!parent) return;
    Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screenPos, UiCamera(rect),
                                                                          local))
        return;
    const engine::Rect r = rect->rect();
    const float s = _tarCurScale;
    if (r.width == 0.0f || r.height == 0.0f || s == 0.0f) return;
    const Vector3 now = rect->localPosition();
    const Vector2 pivot = rect->pivot();
    rect->SetPivot(
        {pivot.x + (local.x - now.x) / (r.width * s), pivot.y + (local.y - now.y) / (r.height * s)});
    rect->SetLocalPosition({local.x, local.y, 0});
}

void TouchZoom::Update() {
    const float dt = engine::Time::deltaTime();
    if (_reCalculatePosition && _leftTime > 0.0f) {
        // Recalculates before taking off the time, so even a frame longer than the whole period
        // gets one pass.
        GameTools::ReCalculatePiecePosition();
        _leftTime -= dt;
        if (_leftTime <= 0.0f) _reCalculatePosition = false;
    }
    const bool noTouch = engine::Input::touchCount() == 0;
    // Frees area picks even when no OnEndDrag has come.
    if (noTouch) _canUseArea = true;
    // Waits until all fingers are off, so the spring does not pull against a pinch. From 0.42 back
    // to 0.6 takes 0.06 s, and std::min makes it stop exactly on MinScale.
    if (!LevelLoaded() && noTouch && _tarCurScale < MinScale)
        SetScale(std::min(_tarCurScale + kSpringBackRate * dt, MinScale));
}

// --- events

void TouchZoom::OnShowTouchMask(const EventObject& data) {
    // The pointer form of any_cast gives null for another type, so an event with a different
    // payload changes nothing instead of throwing.
    if (const bool* shown = std::any_cast<bool>(&data)) _canScale = !*shown;
}

void TouchZoom::OnUpdateLockTouchState(const LockTouchData& data) {
    LevelGameData* level = CurrentLevelGameData();
    if (!level || level->LevelDifficultyData.AreaColumn == 1) return;
    // Read before the new state is written, as the animation choice below compares the two.
    const bool wasLocked = areas().LockArea();
    areas().SetLockArea(data.LockArea);
    engine::RectTransform* rect = target.get();
    // A tween still running would go on writing its own scale and size over the values set below.
    if (rect) engine::Tween::Kill(rect);
    // Repeating the current state does not animate unless forced, and ForceLockNoAnim wins over
    // both other reasons.
    const bool withAnim = (data.ForceLockWithAnim || wasLocked != data.LockArea) && !data.ForceLockNoAnim;
    auto& events = EventManager::Instance();
    events.FireValueEvent(EventName::UpdateScaleButtonVisible, false);
    if (data.LockArea) {
        const Vector2 percent = areas().LockHorVerPercent();
        if (auto* scroll = scrollRect.get()) {
            scroll->SetHorizontalNormalizedPosition(percent.x);
            scroll->SetVerticalNormalizedPosition(percent.y);
        }
        // An earlier focus that is still waiting would write to the same target, so it is stopped
        // before a new one starts.
        if (!_waitFocusCoroutine.IsDone()) StopCoroutine(_waitFocusCoroutine);
        _waitFocusCoroutine = StartCoroutine(WaitFocusArea(withAnim, data.OnlyScale, data.LoadWithAnim));
    } else {
        events.FireObjectEvent(EventName::SetAreaMaskShow, EventObject(false));
        if (rect) {
            const Vector2 side(kContentSide, kContentSide);
            // With the pivot on the area that was locked, the board shrinks away from that area
            // rather than from its middle.
            rect->SetPivot(areas().LockHorVerPercent());
            if (withAnim) {
                engine::Tween::DOSizeDelta(rect, side, kTweenSeconds);
                engine::Tween::DOScale(rect, MinScale, kTweenSeconds);
            } else {
                rect->SetSizeDelta(side);
                rect->SetLocalScale({MinScale, MinScale, MinScale});
            }
        }
        GameTools::SetAllPieceVisible(true);
        // Recorded as 1, not MinScale, as the game has always done.
        _tarCurScale = 1.0f;
        PlayInputLock(kTweenSeconds);
        if (!data.OnlyScale) level->SetPieceAreaType(PieceAreaType::All, true, false, data.LoadWithAnim);
    }
    if (withAnim) {
        level->CanAutoHint = false;
        events.PostNameEvent(EventName::CheckAutoHint);
    }
}

// Focuses the locked area after two frames of waiting, with the combo event sent between them. The
// target is fetched again after the waits, since it may be gone by then.
engine::Routine TouchZoom::WaitFocusArea(bool withAnim, bool onlyScale, bool loadWithAnim) {
    engine::RectTransform* rect = target.get();
    if (!rect) co_return;
    rect->SetLocalScale({MinScale, MinScale, MinScale});
    co_await engine::Wait::NextFrame();
    EventManager::Instance().FireNameEvent(EventName::CheckComboFitShow);
    co_await engine::Wait::NextFrame();
    rect = target.get();
    if (!rect) co_return;
    const Vector2 percent = areas().LockHorVerPercent();
    rect->SetPivot(percent);
    const float lockScale = areas().LockScale();
    const engine::Rect m = areas().GetLockMoveRect();
    // Signed differences here, where the pinch step takes their absolute values.
    const float w = lockScale != 0.0f ? (m.width - m.x) / lockScale : 0.0f;
    const float h = lockScale != 0.0f ? (m.height - m.y) / lockScale : 0.0f;
    const Vector2 size(kContentSide + w, kContentSide + h);
    if (withAnim) {
        engine::Tween::DOSizeDelta(rect, size, kTweenSeconds);
        const Vector3 scaleNow = rect->localScale();
        // The target takes its final scale just for the recycling call, then gets its old scale
        // back so that the tween starts from what the player sees.
        rect->SetLocalScale({lockScale, lockScale, lockScale});
        GameTools::RecycleOtherAreaPieces();
        rect->SetLocalScale(scaleNow);
        engine::Tween::DOScale(rect, lockScale, kTweenSeconds).OnComplete(engine::BindTo(this, [] {
            EventManager::Instance().FireObjectEvent(EventName::SetAreaMaskShow, EventObject(true));
            EventManager::Instance().FireNameEvent(EventName::UpdateComboShowPosition);
        }));
    } else {
        rect->SetSizeDelta(size);
        rect->SetLocalScale({lockScale, lockScale, lockScale});
        // Here the recycling runs with a centred pivot; the area's own pivot is put back straight
        // after.
        rect->SetPivot(kCentre);
        GameTools::RecycleOtherAreaPieces();
        rect->SetPivot(percent);
        EventManager::Instance().FireObjectEvent(EventName::SetAreaMaskShow, EventObject(true));
        EventManager::Instance().FireNameEvent(EventName::UpdateComboShowPosition);
    }
    FinishFocus(onlyScale, loadWithAnim);
    // Recorded at once, even while the tween is still growing the board, so the area already
    // counts as being at its lowest step and drags are refused until it is zoomed further.
    _tarCurScale = lockScale;
}

// Shared end of both focus paths: starts the countdown that makes Update recalculate piece
// positions, and blocks input for as long as the tween takes.
void TouchZoom::FinishFocus(bool onlyScale, bool loadWithAnim) {
    _reCalculatePosition = true;
    _leftTime = kTweenSeconds;
    PlayInputLock(kTweenSeconds);
    if (LevelGameData* level = CurrentLevelGameData(); level && !onlyScale)
        level->SetPieceAreaType(PieceAreaType::Single, true, false, loadWithAnim);
}

void TouchZoom::OnResetTouchArea(const EventObject& data) {
    const bool* animated = std::any_cast<bool>(&data);
    if (!animated) return;
    engine::RectTransform* rect = target.get();
    if (*animated) {
        // A new request replaces a waiting one, so the delay counts from the latest.
        DelayTaskManager::Instance().CancelAll(this);
        DelayTaskManager::Instance().DelayToDo(kResetDelay, this, &TouchZoom::DelayedReset, this);
        return;
    }
    if (!rect) return;
    engine::Tween::Kill(rect);
    rect->SetSizeDelta({kContentSide, kContentSide});
    rect->SetPivot(kCentre);
    rect->SetLocalScale({MinScale, MinScale, MinScale});
    // Recorded as 1, not MinScale: the board views call SetScale(MinScale) right after.
    _tarCurScale = 1.0f;
}

void TouchZoom::DelayedReset() {
    engine::RectTransform* rect = target.get();
    if (!rect) return;
    engine::Tween::Kill(rect);
    engine::Tween::DOScale(rect, MinScale, kTweenSeconds).OnComplete(engine::BindTo(this, [this] {
        if (auto* r = target.get()) r->SetPivot(kCentre);
    }));
    engine::Tween::DOLocalMove(rect, {0, 0, 0}, kTweenSeconds);
    // Set now and again when the scale tween completes, so a pivot changed in between still ends
    // in the middle.
    rect->SetPivot(kCentre);
}

void TouchZoom::OnScaleToMinGameContent(const EventObject&) {
    engine::RectTransform* rect = target.get();
    if (!rect) return;
    engine::Tween::Kill(rect);
    rect->SetSizeDelta({kContentSide, kContentSide});
    // A locked area shrinks to its lock scale about its own pivot; an unlocked board goes to
    // MinScale and keeps the pivot it has.
    if (AreaLocked()) rect->SetPivot(areas().LockHorVerPercent());
    engine::Tween::DOScale(rect, GetStepMinScale(), kTweenSeconds);
    engine::Tween::DOLocalMove(rect, {0, 0, 0}, kTweenSeconds);
    PlayInputLock(kTweenSeconds);
}

}  // namespace tessavel
