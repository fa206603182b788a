#pragma once
// "CropImageUIPanel": a photo picked from the gallery becomes a new photo puzzle. The picture lies
// under a fixed 1024-unit square frame; one finger pans it, two fingers zoom it (TouchZoom in crop
// mode), a corner of the frame dragged inwards zooms into what it then holds (CropCover with its
// four CropDrag handles). The picture flips left-right or up-down, turns a quarter turn clockwise,
// or goes back as it came. Done cuts the square from the picture's own pixels, writes the new
// level's two pictures, records it, spends one photo ticket and starts the puzzle at once.
#include <array>
#include <future>
#include <memory>

#include "collections/photo/CropFrame.h"
#include "collections/photo/CropRules.h"
#include "collections/photo/PhotoCreation.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/EventManager.h"
#include "framework/ui/UIPanel.h"

namespace tessavel {

class TouchZoom;

// A corner handle of the crop frame: its drags become "CropBeginDrag", "CropOnDrag" and
// "CropOnEndDrag" unless the crop is locked.
class CropDrag : public engine::Behaviour,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    photo::CropDragCornerType cropDragCornerType = photo::CropDragCornerType::LeftTop;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    bool locked() const { return _lockAction; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLock(const bool& locked) { _lockAction = locked; }
    bool _lockAction = false;
    bool _dragging = false;
};

// The crop frame: shrinks from the dragged corner towards its opposite one, springs back on
// release and tells the panel how far to zoom ("CropScaleEnd").
class CropCover : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> _selfRectTransform;
    // LeftTop, RightTop, RightBottom, LeftBottom: points at the frame's corners.
    std::array<engine::Ref<engine::RectTransform>, 4> _cornerTransform;

    const photo::CropFrame& frame() const { return _frame; }
    // The screen corners as the frame stands now (also done when it starts).
    void MeasureScreenCorners();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnBeginDrag(const photo::CropDragCornerType& corner);
    void OnDrag(const engine::Vector2& pointer);
    void OnEndDrag(const EventObject&);
    void OnReset(const EventObject&);
    void OnLock(const bool& locked) { _frame.SetLocked(locked); }
    void PutBack();

    engine::Vector3 _startPosition;
    bool _started = false;
    photo::CropFrame _frame;
};

class CropImageUIPanel : public UIPanel {
public:
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::RectTransform> _rawImageTransform;
    engine::Ref<engine::RawImage> _srcRawImage;
    engine::Ref<TouchZoom> _touchZoom;
    engine::Ref<engine::RectTransform> _cropOverImage;
    engine::Ref<engine::GameObject> _rotateTempGameObject;
    engine::Ref<engine::RawImage> _tempRotateImage;
    engine::Ref<engine::Button> _resetBtn, _leftRightBtn, _upDownBtn, _rotateRightBtn, _cancelBtn, _doneBtn;

    bool lockAction() const { return _lockAction; }
    float sizeFactor() const { return _sizeFactor; }
    const photo::ViewTurn& turn() const { return _turn; }
    const engine::Texture2D* texture() const { return _texture.get(); }
    bool creating() const { return _creating; }
    // Where the picture lies under the frame now, as the cut reads it.
    photo::CropPlacement Placement() const;

    void OnReset();
    void OnFlip(bool leftRight);
    void OnRotate();
    void OnDone();
    void Close();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override;

private:
    void OnCropTexture(const std::shared_ptr<engine::Texture2D>& picture);
    void OnCropScaleEnd(const photo::CropScaleData& data);
    void LockAction(bool locked);
    void ShowFrame(bool shown);
    // Turns the picture view by `degrees` about its own `axis` over 0.5 s, then `done`.
    void TurnView(engine::Vector3 axis, float degrees, std::function<void()> done);
    engine::PixelImage SourcePixels() const;
    engine::Routine QuarterTurn();
    engine::Routine Create();

    std::shared_ptr<engine::Texture2D> _texture;
    std::shared_ptr<engine::Texture2D> _rotateCapture;
    engine::Ref<engine::GraphicRaycaster> _graphicRaycaster;
    bool _raycasterIgnoredReversed = true;
    float _sizeFactor = 1.0f;
    engine::Vector2 _size;
    bool _lockAction = false;
    bool _creating = false;
    photo::ViewTurn _turn;
};

}  // namespace tessavel
