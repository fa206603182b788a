/*
 * Lets the player place a picked picture behind a square frame, then cuts that view into a photo
 * puzzle and starts it. The corner handles only send events; the frame follows them by scaling
 * itself, and on release sends one zoom request that the panel applies to the picture. Flips and
 * turns rotate the view while _turn records the same change for the pixel cut, so both must stay
 * in step. LockAction keeps these animations apart by setting the panel's flag and telling its
 * listeners. Creation takes its pixels and placement first, encodes them on a worker thread and
 * commits the result back in the coroutine.
 */
#include "collections/photo/CropImageUIPanel.h"

#include <chrono>
#include <thread>
#include <utility>

#include "board/view/TouchZoom.h"
#include "collections/photo/PhotoGameTools.h"
#include "engine/render/BorrowTexture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/seams/AppServices.h"
#include "level/launch/GameManager.h"

namespace tessavel {

using engine::Tween;
using engine::Vector2;
using engine::Vector3;
using photo::CropDragCornerType;

namespace {
constexpr const char* kPhotoOpenEvent = "photo_open";
// The turn overlay's copy of the square: enough for the screen, cheap to cut.
constexpr int kTurnCaptureSide = 512;

// Gives null for a null transform or one that is not a RectTransform, so callers test the result.
engine::RectTransform* AsRect(engine::Transform* t) { return dynamic_cast<engine::RectTransform*>(t); }
}  // namespace

// ---- The corner handles -------------------------------------------------------------------------

void CropDrag::OnEnable() {
    engine::Behaviour::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::CropLockAction, this, &CropDrag::OnLock);
}

void CropDrag::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::CropLockAction, this, &CropDrag::OnLock);
    engine::Behaviour::OnDisable();
}

// The handle sends only which corner it is. It keeps no geometry, so the frame alone decides the
// pivot and the scale.
void CropDrag::OnBeginDrag(engine::PointerEventData&) {
    if (_lockAction) return;
    _dragging = true;
    EventManager::Instance().FireValueEvent(EventName::CropBeginDrag, cropDragCornerType);
}

void CropDrag::OnDrag(engine::PointerEventData& e) {
    if (_lockAction || !_dragging) return;
    EventManager::Instance().FireValueEvent(EventName::CropOnDrag, e.position);
}

void CropDrag::OnEndDrag(engine::PointerEventData&) {
    // Tests only the dragging flag, not the lock: the frame needs this event to leave its dragging
    // state and grow back to full size.
    if (!_dragging) return;
    _dragging = false;
    EventManager::Instance().FireObjectEvent(EventName::CropOnEndDrag, {});
}

// ---- The frame ----------------------------------------------------------------------------------

void CropCover::Start() {
    engine::Behaviour::Start();
    if (!_selfRectTransform) _selfRectTransform = AsRect(transform());
    // The rest position that PutBack and each new drag start from. It is taken once, before any
    // drag has shifted the frame, and _started keeps PutBack from using it before it is known.
    if (_selfRectTransform) _startPosition = _selfRectTransform->localPosition();
    _started = true;
    MeasureScreenCorners();
}

void CropCover::OnEnable() {
    engine::Behaviour::OnEnable();
    auto& e = EventManager::Instance();
    e.RegisterEvent(EventName::CropBeginDrag, this, &CropCover::OnBeginDrag);
    e.RegisterEvent(EventName::CropOnDrag, this, &CropCover::OnDrag);
    e.RegisterEvent(EventName::CropOnEndDrag, this, &CropCover::OnEndDrag);
    e.RegisterEvent(EventName::CropReset, this, &CropCover::OnReset);
    e.RegisterEvent(EventName::CropLockAction, this, &CropCover::OnLock);
}

void CropCover::OnDisable() {
    auto& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::CropBeginDrag, this, &CropCover::OnBeginDrag);
    e.UnRegisterEvent(EventName::CropOnDrag, this, &CropCover::OnDrag);
    e.UnRegisterEvent(EventName::CropOnEndDrag, this, &CropCover::OnEndDrag);
    e.UnRegisterEvent(EventName::CropReset, this, &CropCover::OnReset);
    e.UnRegisterEvent(EventName::CropLockAction, this, &CropCover::OnLock);
    engine::Behaviour::OnDisable();
}

void CropCover::OnDestroy() {
    // The release tween is keyed to this transform, so it is stopped before the transform goes
    // away.
    if (_selfRectTransform) Tween::Kill(_selfRectTransform.get());
    engine::Behaviour::OnDestroy();
}

// Needs only the two corners of one diagonal. If either is missing, the frame keeps the corners it
// had. The result is right only while the frame stands at rest at scale 1.
void CropCover::MeasureScreenCorners() {
    engine::RectTransform* leftBottom = _cornerTransform[size_t(CropDragCornerType::LeftBottom)].get();
    engine::RectTransform* rightTop = _cornerTransform[size_t(CropDragCornerType::RightTop)].get();
    if (!leftBottom || !rightTop) return;
    const engine::Camera* camera = TouchZoom::UiCamera(leftBottom);
    _frame.SetScreenCorners(engine::RectTransformUtility::WorldToScreenPoint(camera, leftBottom->position()),
                            engine::RectTransformUtility::WorldToScreenPoint(camera, rightTop->position()));
}

void CropCover::PutBack() {
    engine::RectTransform* rt = _selfRectTransform.get();
    if (!rt || !_started) return;
    // The tween is killed first, or a release animation still running would write its own scale
    // over the one set here.
    Tween::Kill(rt);
    rt->SetLocalScale(Vector3::one());
    rt->SetPivot({0.5f, 0.5f});
    rt->SetLocalPosition(_startPosition);
}

void CropCover::OnBeginDrag(const CropDragCornerType& corner) {
    engine::RectTransform* rt = _selfRectTransform.get();
    if (!rt || _frame.locked()) return;
    // The order matters: a new drag can begin while the last release is still growing the frame
    // back. Measuring before PutBack would give a shortened diagonal, and every scale of this drag
    // would come out wrong.
    PutBack();
    MeasureScreenCorners();
    const Vector2 size = rt->rect().size();
    const auto pivot = _frame.Begin(corner, size);
    if (!pivot) return;
    rt->SetPivot(pivot->pivot);
    // The shift goes with the new pivot and is added to the rest position, not the current one, so
    // shifts from repeated drags do not add up.
    rt->SetLocalPosition({_startPosition.x + pivot->shift.x, _startPosition.y + pivot->shift.y, _startPosition.z});
}

void CropCover::OnDrag(const Vector2& pointer) {
    // An ignored step returns nothing and leaves the last scale in place, so the frame holds still
    // instead of jumping.
    if (const auto scale = _frame.Drag(pointer))
        if (_selfRectTransform) _selfRectTransform->SetLocalScale({*scale, *scale, 1});
}

void CropCover::OnEndDrag(const EventObject&) {
    if (!_frame.dragging()) return;
    // The corner across from the dragged one is the point the picture will zoom about. Its world
    // position is read here, before the tween below starts to change the frame's scale.
    const CropDragCornerType opposite = photo::OppositeCorner(_frame.corner());
    engine::RectTransform* corner = _cornerTransform[size_t(opposite)].get();
    const auto data = _frame.End(corner ? corner->position() : Vector3{});
    if (_selfRectTransform)
        Tween::DOScale(_selfRectTransform.get(), 1.0f, photo::kFrameTweenSeconds).SetTarget(_selfRectTransform.get());
    if (data) EventManager::Instance().FireValueEvent(EventName::CropScaleEnd, *data);
}

void CropCover::OnReset(const EventObject&) { PutBack(); }

// ---- The panel: life ----------------------------------------------------------------------------

void CropImageUIPanel::Awake() {
    UIPanel::Awake();
    if (_rotateTempGameObject) _rotateTempGameObject->SetActive(false);
}

void CropImageUIPanel::Start() {
    UIPanel::Start();
    // Wraps an action so that the lock and creation flags are read at each click, not when the
    // button is wired. A click during an animation is dropped, not queued.
    auto whenFree = [this](void (CropImageUIPanel::*action)()) {
        return [this, action] {
            if (!_lockAction && !_creating) (this->*action)();
        };
    };
    if (_resetBtn) AddButtonClick(_resetBtn.get(), whenFree(&CropImageUIPanel::OnReset));
    if (_leftRightBtn)
        AddButtonClick(_leftRightBtn.get(), [this] {
            if (!_lockAction && !_creating) OnFlip(true);
        });
    if (_upDownBtn)
        AddButtonClick(_upDownBtn.get(), [this] {
            if (!_lockAction && !_creating) OnFlip(false);
        });
    if (_rotateRightBtn) AddButtonClick(_rotateRightBtn.get(), whenFree(&CropImageUIPanel::OnRotate));
    if (_cancelBtn) AddButtonClick(_cancelBtn.get(), [this] { Close(); });
    if (_doneBtn) AddButtonClick(_doneBtn.get(), [this] { OnDone(); });
    // A flipped picture is seen from behind and must still take touches.
    _graphicRaycaster = gameObject()->GetComponentInParent<engine::GraphicRaycaster>();
    if (_graphicRaycaster) {
        // The raycaster belongs to this object or a parent, so other UI may depend on it. Its
        // earlier setting is kept and OnDestroy puts it back.
        _raycasterIgnoredReversed = _graphicRaycaster->ignoreReversedGraphics();
        _graphicRaycaster->SetIgnoreReversedGraphics(false);
    }
    GameDataManager& data = GameDataManager::Instance();
    // Counts the photo now being made: with 2 bought the event carries "3", and without fragment
    // data it carries "1".
    const int bought = data.FragmentData ? data.FragmentData->BuyPhotoCount : 0;
    AppServices::Instance().analytics().LogEvent(kPhotoOpenEvent, {{"photo_num", std::to_string(bought + 1)}}, false);
    data.KeepGameData.SupportMultiTouch = true;
}

void CropImageUIPanel::OnEnable() {
    UIPanel::OnEnable();
    auto& e = EventManager::Instance();
    // The picture arrives only through this event, so the panel must be enabled before CropTexture
    // is fired.
    e.RegisterEvent(EventName::CropTexture, this, &CropImageUIPanel::OnCropTexture);
    e.RegisterEvent(EventName::CropScaleEnd, this, &CropImageUIPanel::OnCropScaleEnd);
}

void CropImageUIPanel::OnDisable() {
    auto& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::CropTexture, this, &CropImageUIPanel::OnCropTexture);
    e.UnRegisterEvent(EventName::CropScaleEnd, this, &CropImageUIPanel::OnCropScaleEnd);
    UIPanel::OnDisable();
}

void CropImageUIPanel::OnDestroy() {
    // Stops the tweens keyed to the view, the picture and the turn overlay, the three targets this
    // panel animates.
    for (engine::Object* o : {static_cast<engine::Object*>(_scrollRect ? _scrollRect->transform() : nullptr),
                              static_cast<engine::Object*>(_rawImageTransform.get()),
                              static_cast<engine::Object*>(_tempRotateImage ? _tempRotateImage->transform() : nullptr)})
        if (o) Tween::Kill(o);
    if (_graphicRaycaster) _graphicRaycaster->SetIgnoreReversedGraphics(_raycasterIgnoredReversed);
    // Both images were given textures through raw pointers, so they let go before the shared
    // owners below are reset.
    if (_srcRawImage) _srcRawImage->SetTexture(nullptr);
    if (_tempRotateImage) _tempRotateImage->SetTexture(nullptr);
    _texture.reset();
    _rotateCapture.reset();
    UIPanel::OnDestroy();
}

void CropImageUIPanel::DoKeyBack(int64_t) {
    // The back key is refused during creation, because closing then would take the panel away
    // under the running coroutine.
    if (!_creating) Close();
}

void CropImageUIPanel::Close() {
    UIManager::Instance().RemovePanel(photo::kCropPanelName, {}, true);
}

// ---- Placement ----------------------------------------------------------------------------------

void CropImageUIPanel::OnCropTexture(const std::shared_ptr<engine::Texture2D>& picture) {
    // Sizes that PlacePicture rejects and textures without readable pixels stop here, before
    // anything changes, so a picture already shown stays usable. The pixels are needed later, when
    // SourcePixels copies them for the cut.
    const auto placement = picture ? photo::PlacePicture(picture->width(), picture->height()) : std::nullopt;
    if (!placement || !picture->pixels()) {
        LogUtility::LogWarning("crop: the picked picture has no pixels to show");
        return;
    }
    _texture = picture;
    _sizeFactor = placement->sizeFactor;
    _size = placement->size;
    if (_rawImageTransform) {
        _rawImageTransform->SetSizeDelta(_size);
        _rawImageTransform->SetPivot({0.5f, 0.5f});
        _rawImageTransform->SetLocalPosition({0, 0, 0});
    }
    if (_srcRawImage) _srcRawImage->SetTexture(engine::BorrowTexture(_texture.get()));
    if (_touchZoom) {
        _touchZoom->MaxScale = photo::kMaxZoom;
        _touchZoom->MinScale = photo::kMinZoom;
        _touchZoom->SetScale(1.0f);
    }
}

// Describes where the picture lies relative to the frame, in the form the cutter takes. It is
// computed from the live transform, so pinches, drags and corner zooms count without being
// recorded elsewhere.
photo::CropPlacement CropImageUIPanel::Placement() const {
    photo::CropPlacement p;
    p.size = _size;
    p.turn = _turn;
    const engine::RectTransform* c = _rawImageTransform.get();
    if (!c) return p;
    // One axis is enough because the zoom is the same on x and y.
    const float s = c->localScale().x;
    p.zoom = s;
    const Vector3 at = c->localPosition();
    // The local position is that of the pivot, which corner zooms move off the centre, so the
    // centre has to be worked out. With width 400, zoom 2, pivot x 0.25 and position x 0, it lies
    // at 0 - 2 * (0.25 - 0.5) * 400 = 200.
    const Vector2 pivot = c->pivot();
    // The picture's centre in the view's space, then turned as the view shows it; the frame and the
    // view share their centre.
    const Vector2 m{at.x - s * (pivot.x - 0.5f) * _size.x, at.y - s * (pivot.y - 0.5f) * _size.y};
    Vector2 centre = _turn.Apply(m);
    if (_scrollRect && _cropOverImage) {
        const auto* view = AsRect(_scrollRect->transform());
        if (view) {
            // Moves the centre from the view's origin to the frame's. A centre at x 200, with the
            // view at 10 and the frame at 4, becomes 206.
            const Vector3 v = view->localPosition(), f = _cropOverImage->localPosition();
            centre = {centre.x + v.x - f.x, centre.y + v.y - f.y};
        }
    }
    p.centre = centre;
    return p;
}

// Returns a full copy, so the cut can run on another thread while the texture stays with the
// panel. Without pixels the image comes back empty.
engine::PixelImage CropImageUIPanel::SourcePixels() const {
    engine::PixelImage image;
    if (!_texture || !_texture->pixels()) return image;
    image.width = _texture->width();
    image.height = _texture->height();
    image.format = engine::TextureFormat::RGBA32;
    const uint8_t* p = _texture->pixels();
    // Four bytes per pixel: 100 by 50 takes 20000 bytes. The casts make the product size_t, so a
    // large picture does not overflow int.
    image.data.assign(p, p + size_t(image.width) * size_t(image.height) * 4);
    return image;
}

// ---- Actions ------------------------------------------------------------------------------------

void CropImageUIPanel::LockAction(bool locked) {
    _lockAction = locked;
    EventManager::Instance().FireValueEvent(EventName::CropLockAction, locked);
}

void CropImageUIPanel::ShowFrame(bool shown) {
    if (_cropOverImage) _cropOverImage->gameObject()->SetActive(shown);
}

void CropImageUIPanel::TurnView(Vector3 axis, float degrees, std::function<void()> done) {
    engine::Transform* view = _scrollRect ? _scrollRect->transform() : nullptr;
    if (!view) {
        // With no view there is nothing to animate, but done still runs, because callers release
        // the lock in it.
        if (done) done();
        return;
    }
    const engine::Quaternion from = view->localRotation();
    engine::Ref<engine::Transform> ref(view);
    Tween::To(
        [ref, from, axis, degrees](float t) {
            // Multiplying on the right turns the view about its own axis, not the screen's, which
            // is why QuarterTurn picks its sign by flip state. At t 0.5 a turn of -90 degrees
            // stands at -45 from the start.
            if (ref) ref->SetLocalRotation(from * engine::Quaternion::AngleAxis(degrees * t, axis));
        },
        0.0f, 1.0f, photo::kViewTweenSeconds)
        .SetTarget(view)
        .OnComplete(std::move(done));
}

void CropImageUIPanel::OnFlip(bool leftRight) {
    if (!_texture) return;
    ShowFrame(false);
    LockAction(true);
    engine::Ref<CropImageUIPanel> self(this);
    // _turn changes only when the animation ends. Until then the lock keeps out any action that
    // would read a placement half way through. The guarded reference covers a panel destroyed
    // meanwhile.
    TurnView(leftRight ? Vector3::up() : Vector3::right(), 180.0f, [self, leftRight] {
        if (!self) return;
        if (leftRight)
            self->_turn.FlipLeftRight();
        else
            self->_turn.FlipUpDown();
        self->LockAction(false);
        self->ShowFrame(true);
    });
}

void CropImageUIPanel::OnRotate() {
    if (_texture) StartCoroutine(QuarterTurn());
}

// Runs two animations at once: a still copy of the framed square turns on an overlay while the
// real view turns by the same quarter. The copy is cut with the orientation from before the turn,
// since _turn changes only at the end.
engine::Routine CropImageUIPanel::QuarterTurn() {
    // Sent before the frame is hidden: a disabled CropCover has left the event and would miss it.
    EventManager::Instance().FireObjectEvent(EventName::CropReset, {});
    ShowFrame(false);
    // Locked before the first wait, because the coroutine gives up control there and another click
    // could start a second turn.
    LockAction(true);
    co_await engine::Wait::EndOfFrame();
    engine::PixelImage cut = photo::CutSquare(SourcePixels(), Placement(), kTurnCaptureSide);
    if (!cut.empty()) {
        engine::PixelImage rgba = engine::PixelImage::Blank(cut.width, cut.height);
        // The cut has three bytes per pixel and the texture needs four. Pixel 2 moves from bytes 6
        // to 8 into bytes 8 to 10, and byte 11 becomes 255, fully opaque.
        for (size_t i = 0, n = size_t(cut.width) * size_t(cut.height); i < n; ++i) {
            rgba.data[i * 4 + 0] = cut.data[i * 3 + 0];
            rgba.data[i * 4 + 1] = cut.data[i * 3 + 1];
            rgba.data[i * 4 + 2] = cut.data[i * 3 + 2];
            rgba.data[i * 4 + 3] = 255;
        }
        _rotateCapture = std::shared_ptr<engine::Texture2D>(engine::Texture2D::FromImage(std::move(rgba)));
    }
    co_await engine::Wait::NextFrame();
    // An empty cut skips only the overlay. The view still turns below and the lock is still
    // released.
    if (_tempRotateImage && _rotateCapture) {
        _tempRotateImage->SetTexture(engine::BorrowTexture(_rotateCapture.get()));
        if (_rotateTempGameObject) _rotateTempGameObject->SetActive(true);
        engine::Transform* overlay = _tempRotateImage->transform();
        // Kept so that the overlay can return to this angle afterwards; otherwise the next turn
        // would start a quarter further round.
        const engine::Quaternion from = overlay->localRotation();
        engine::Ref<engine::Transform> ref(overlay);
        engine::Ref<CropImageUIPanel> self(this);
        Tween::To(
            [ref, from](float t) {
                if (ref) ref->SetLocalRotation(from * engine::Quaternion::AngleAxis(-90.0f * t, Vector3::forward()));
            },
            0.0f, 1.0f, photo::kViewTweenSeconds)
            .SetTarget(overlay)
            .OnComplete([self, ref, from] {
                if (!self) return;
                if (self->_tempRotateImage) self->_tempRotateImage->SetTexture(nullptr);
                self->_rotateCapture.reset();
                if (ref) ref->SetLocalRotation(from);
                if (self->_rotateTempGameObject) self->_rotateTempGameObject->SetActive(false);
            });
    }
    // Clockwise on screen in every flip state.
    const float degrees = _turn.flipX == _turn.flipY ? -90.0f : 90.0f;
    engine::Ref<CropImageUIPanel> self(this);
    // One flip shows the view from behind, where its forward axis points the other way, so flipX
    // alone needs +90 to look clockwise. Two flips cancel out and need -90, as none does.
    TurnView(Vector3::forward(), degrees, [self] {
        if (!self) return;
        self->_turn.TurnClockwise();
        self->LockAction(false);
        self->ShowFrame(true);
    });
}

void CropImageUIPanel::OnReset() {
    engine::RectTransform* c = _rawImageTransform.get();
    engine::Transform* view = _scrollRect ? _scrollRect->transform() : nullptr;
    if (!c || !view) return;
    // The pivot back to the centre without moving the picture on screen.
    const Vector2 pivot = c->pivot();
    // Same centre formula as in Placement. With position x 50, zoom 1.5, pivot x 1 and width 300,
    // the new position is 50 - 1.5 * 0.5 * 300 = -175, so the picture stays put.
    const float s = c->localScale().x;
    const Vector3 at = c->localPosition();
    c->SetPivot({0.5f, 0.5f});
    c->SetLocalPosition({at.x - s * (pivot.x - 0.5f) * _size.x, at.y - s * (pivot.y - 0.5f) * _size.y, at.z});
    ShowFrame(false);
    LockAction(true);
    const engine::Quaternion from = view->localRotation();
    engine::Ref<engine::Transform> ref(view);
    engine::Ref<CropImageUIPanel> self(this);
    // Goes straight back to no rotation, however many flips and turns led here. Of the three
    // tweens only this one releases the lock; the other two have the same length.
    Tween::To(
        [ref, from](float t) {
            if (ref) ref->SetLocalRotation(engine::Quaternion::Slerp(from, engine::Quaternion::identity(), t));
        },
        0.0f, 1.0f, photo::kViewTweenSeconds)
        .SetTarget(view)
        .OnComplete([self, ref] {
            if (ref) ref->SetLocalRotation(engine::Quaternion::identity());
            if (!self) return;
            // The tween scaled the transform directly, so TouchZoom is told the value it reached.
            if (self->_touchZoom) self->_touchZoom->SetScale(1.0f);
            self->LockAction(false);
            self->ShowFrame(true);
        });
    Tween::DOScale(c, 1.0f, photo::kViewTweenSeconds).SetTarget(c);
    Tween::DOLocalMove(c, {0, 0, 0}, photo::kViewTweenSeconds).SetTarget(c);
    // Cleared at once, while the view is still turning back. The lock holds off every cut until
    // the two agree again.
    _turn.Reset();
}

void CropImageUIPanel::OnCropScaleEnd(const photo::CropScaleData& data) {
    engine::RectTransform* c = _rawImageTransform.get();
    auto* view = _scrollRect ? AsRect(_scrollRect->transform()) : nullptr;
    if (!c || !view || _creating) return;
    Vector2 p;
    // If the screen point cannot be mapped into the view, the picture keeps its pivot, position
    // and zoom.
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(view, data.ScreenPosition,
                                                                          TouchZoom::UiCamera(view), p))
        return;
    const float s = c->localScale().x;
    const Vector3 at = c->localPosition();
    // The pivot moves to a new point of the picture, and the next line sets that point on the
    // frame's opposite corner. The zoom then grows out from that corner.
    c->SetPivot(photo::ZoomPivot(p, {at.x, at.y}, c->pivot(), s, _size));
    c->SetPosition(data.WorldPosition);
    // A picture at 1.5 with a requested factor of 2 aims for 3, or for kMaxZoom if that is lower.
    // When the limit leaves nothing to zoom, the method stops without locking; the moved pivot
    // does no harm, as Placement allows for it.
    const float to = std::min(s * data.Scale, photo::kMaxZoom);
    if (to == s) return;
    LockAction(true);
    engine::Ref<CropImageUIPanel> self(this);
    Tween::DOScale(c, to, photo::kFrameTweenSeconds).SetTarget(c).OnComplete([self, to] {
        if (!self) return;
        if (self->_touchZoom) self->_touchZoom->SetScale(to);
        self->LockAction(false);
    });
}

// ---- Creation -----------------------------------------------------------------------------------

void CropImageUIPanel::OnDone() {
    if (_lockAction || _creating || !_texture) return;
    // Set before the coroutine starts, so a second press is refused. It is cleared only when
    // creation fails; after success the panel closes.
    _creating = true;
    UIManager::Instance().ShowPanel(photo::kIgnoreTouchPanel, {}, false);
    StartCoroutine(Create());
}

engine::Routine CropImageUIPanel::Create() {
    // The frame goes back to rest before Placement is read, so a drag left unfinished does not
    // shift the cut.
    EventManager::Instance().FireObjectEvent(EventName::CropReset, {});
    ShowFrame(false);
    co_await engine::Wait::EndOfFrame();
    // Cut and encoded on the worker from the picture's own pixels.
    auto promise = std::make_shared<std::promise<photo::PhotoPictures>>();
    std::future<photo::PhotoPictures> pending = promise->get_future();
    // Both captures are evaluated here, before the thread starts, so the worker handles only its
    // own copies and no engine object. The shared promise keeps the result's storage alive even if
    // the coroutine ends first.
    std::thread([promise, source = SourcePixels(), placement = Placement()] {
        promise->set_value(photo::EncodePhotoPictures(source, placement));
    }).detach();
    co_await engine::Wait::NextFrame();
    ShowFrame(true);
    // The future lives in the coroutine's own frame, which keeps its address across waits, so the
    // polling lambda can hold a pointer to it. A wait of zero seconds only asks whether the result
    // is ready and never blocks the frame.
    std::future<photo::PhotoPictures>* waiting = &pending;
    co_await engine::Wait::Until(
        [waiting] { return waiting->wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    const photo::PhotoPictures pictures = pending.get();
    // Runs in the coroutine, not on the worker, once the pictures are complete. Up to this point
    // nothing has been committed.
    const photo::CreatedPhoto created = photo::CommitPhotoPuzzle(pictures);
    if (!created.ok()) {
        // Nothing was made and the ticket is kept; the player may try again.
        LogUtility::LogWarning("crop: the photo puzzle was not made: " + created.error);
        GameDataServices::Instance().tips().ShowTip(photo::kCreateFailedKey, TipShowTime::Middle);
        // The touch blocker and the creation flag are both undone before leaving. If either
        // stayed, the panel would remain open but could not be used.
        UIManager::Instance().RemovePanel(photo::kIgnoreTouchPanel, {}, false);
        _creating = false;
        co_return;
    }
    co_await engine::Wait::NextFrame();
    EventManager::Instance().FireObjectEvent(EventName::RefreshMyPhotoList, {});
    const LevelInfoBaseData record = *created.record;
    // The panel goes before the touch blocker, so no touch can reach its buttons in between. The
    // level starts last, from the local copy of the record.
    Close();
    UIManager::Instance().RemovePanel(photo::kIgnoreTouchPanel, {}, false);
    GameManager::Instance().ClickLevel(record, true, false, {});
}

}  // namespace tessavel
