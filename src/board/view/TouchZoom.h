#pragma once
// The board's pinch zoom and one-finger pan. It sits on the board area beside the board's scroll
// view: one-finger drags go on to the scroll view, two fingers scale `target` about their centre
// and grow its size with the zoom so that a zoomed board pans to its edges; a locked area is
// focused, and the view resets or shrinks on request. The board view sets the zoom limits when a
// level loads and opens it fully zoomed out with SetScale(MinScale).
//
// With no level loaded it serves the photo crop: no area logic, an elastic lower limit and a spring
// back; `cropImage` (set by that template) changes the pivot rule and lifts the two-finger band test.
//
// On a desktop the wheel zooms, and Ctrl+drag is a two-finger pinch about the drag's start (the
// input layer's simulated second finger).
#include "board/core/LockTouchData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/EventManager.h"

namespace engine {
class Camera;
}

namespace tessavel {

class LevelGameData;

// The locked area's zoom geometry; the level's areas answer it (without a level: scale 1, centred,
// no margins).
class IZoomAreas {
public:
    virtual ~IZoomAreas() = default;
    virtual bool LockArea() const = 0;
    // Also writes the lock into the level's board record.
    virtual void SetLockArea(bool lock) = 0;
    // The scale at which the locked area fills the view.
    virtual float LockScale() const = 0;
    // The scroll view's normalised position (and the target's pivot) that centres the area.
    virtual engine::Vector2 LockHorVerPercent() const = 0;
    // Four non-negative margins held as x, y, width and height.
    virtual engine::Rect GetLockMoveRect() const = 0;
};

class LevelZoomAreas final : public IZoomAreas {
public:
    bool LockArea() const override;
    void SetLockArea(bool lock) override;
    float LockScale() const override;
    engine::Vector2 LockHorVerPercent() const override;
    engine::Rect GetLockMoveRect() const override;
};

class TouchZoom : public engine::Behaviour,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler,
                  public engine::IScrollHandler {
public:
    // Side of the board content at the lowest zoom step, canvas units.
    static constexpr float kContentSide = 1080.0f;
    static constexpr float kTweenSeconds = 0.2f;
    static constexpr float kResetDelay = 1.0f;
    // Scale units per second of the crop picture's spring back.
    static constexpr float kSpringBackRate = 3.0f;

    // The scroll view whose content one-finger drags pan.
    engine::Ref<engine::ScrollRect> scrollRect;
    // The zoomed rectangle: the board's scaling root, or the picture being cropped.
    engine::Ref<engine::RectTransform> target;
    float MaxScale = 6.0f;
    float MinScale = 0.6f;
    // A pinch step changes the scale by Sensitivity x the change of finger distance (pixels) x the
    // frame time (seconds).
    float Sensitivity = 0.3f;
    bool cropImage = false;

    // Records the scale and sets the target to it on all three axes at once.
    void SetScale(float scale);
    float CurrScale() const { return _tarCurScale; }
    void CheckPiecePosition();
    // False from the start of a pan or pinch until it ends or no finger touches the screen.
    bool CanUseArea() const { return _canUseArea; }
    void SetCanUseArea(bool v) { _canUseArea = v; }
    float GetStepMinScale() const;
    float GetStepMaxScale() const;

    // The area geometry; null goes back to the level's own (LevelZoomAreas).
    void SetAreas(IZoomAreas* areas) { _areas = areas; }
    IZoomAreas& areas() const { return _areas ? *_areas : neutralAreas_; }

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnScroll(engine::PointerEventData& e) override;

    void OnUpdateLockTouchState(const LockTouchData& data);
    void OnShowTouchMask(const EventObject& data);
    void OnResetTouchArea(const EventObject& data);
    void OnScaleToMinGameContent(const EventObject& data);

    // The camera that draws the UI: the root's, else that of the rectangle's canvas (null: overlay).
    static const engine::Camera* UiCamera(const engine::RectTransform* rect);

    // Test support: the recorded pinch and the zoom permission.
    float lastDistance() const { return _lastDistance; }
    bool canScale() const { return _canScale; }
    bool focusing() const { return !_waitFocusCoroutine.IsDone(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool LevelLoaded() const;
    bool AreaLocked() const;
    bool AtStepMin() const { return _tarCurScale == GetStepMinScale(); }
    bool CameraCanvas() const;
    bool CheckCanDoubleTouch() const;
    void PinchStep(engine::Vector2 center, float delta);
    void ScaleScreenSpaceCamera(engine::Vector2 center, float delta);
    void ScaleScreenSpaceOverlay(engine::Vector2 center, float delta);
    void SetPivot(engine::Vector2 screenPos);
    void SetPivotForCropImage(engine::Vector2 screenPos);
    void CentreTarget();
    void ClearPinch();
    void DelayedReset();
    engine::Routine WaitFocusArea(bool withAnim, bool onlyScale, bool loadWithAnim);
    void FinishFocus(bool onlyScale, bool loadWithAnim);

    float _tarCurScale = 1.0f;
    float _canvasScale = 1.0f;
    engine::Vector2 _lastCenter;
    float _lastDistance = 0.0f;
    engine::RoutineHandle _waitFocusCoroutine;
    bool _canScale = true;
    bool _canUseArea = true;
    bool _reCalculatePosition = false;
    float _leftTime = 0.0f;
    IZoomAreas* _areas = nullptr;
    mutable LevelZoomAreas neutralAreas_;
};

}  // namespace tessavel
