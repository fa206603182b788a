/*
 * Shows the level's picture in a floating square window that can be dragged, resized by a corner
 * handle and closed. The window moves itself, while the handle resizes the window as its parent;
 * both write centre and side into PreviewPiectureData of the level's record, from which
 * ShowPreview restores them. Stored places and the clamping assume a centred pivot. The handle
 * moves the pivot to the top left corner during a resize and must put it back before the place is
 * stored.
 */
#include "board/view/GamePreviewWidget.h"

#include <algorithm>
#include <cmath>

#include "board/core/LevelGameData.h"
#include "board/view/TouchZoom.h"
#include "engine/render/BorrowTexture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIRoot.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {
using engine::Vector2;
using engine::Vector3;

// Pivots run from 0 to 1 with y upward, so (0, 1) is the top left corner.
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTopLeft{0.0f, 1.0f};

// A second finger leaves the gesture to the first one.
bool MoreThanOneTouch() {
    return engine::Input::touchCount() > 1;
}

void SaveLevelRecord() {
    GameDataManager::Instance().SaveLevelData(false);
}

// Canvas units per screen pixel; without the UI root, the inverse of the canvas' own scale.
float CanvasPerPixel(const engine::RectTransform* rect) {
    if (UIRoot* root = UIRoot::Instance()) {
        const float x = root->ScaleFactor().x;
        // A scale of zero or less is not usable here and falls through to the walk up the parents.
        if (x > 0.0f) return x;
    }
    const engine::Transform* t = rect;
    const engine::Transform* top = nullptr;
    // Climbs to the topmost transform, whose scale is taken as the canvas' own.
    while (t) {
        top = t;
        t = t->parent();
    }
    const float scale = top ? top->localScale().x : 1.0f;
    // A scale of 0.5 gives 2 units per pixel; zero or less gives 1, which also avoids dividing by
    // zero.
    return scale > 0.0f ? 1.0f / scale : 1.0f;
}

engine::RectTransform* AddRect(const char* name, engine::Transform* parent) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    return static_cast<engine::RectTransform*>(go->transform());
}

engine::GameObject* BuildWindow(engine::Transform* parent) {
    engine::RectTransform* root = AddRect("GamePreviewWidget", parent);
    // Both anchors in one point make the size delta the window's real size. ShowPreview and
    // UpdateSize set it on that basis.
    root->SetAnchorMin(kCentre);
    root->SetAnchorMax(kCentre);
    root->SetPivot(kCentre);
    root->SetSizeDelta({377, 377});
    root->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* frame = root->gameObject()->AddComponent<engine::Image>();
    frame->SetColor(engine::Color(0.98f, 0.96f, 0.9f, 1));
    engine::RectTransform* picture = AddRect("RawImage", root);
    picture->SetAnchorMin({0, 0});
    picture->SetAnchorMax({1, 1});
    picture->SetSizeDelta({-20, -20});
    auto* raw = picture->gameObject()->AddComponent<engine::RawImage>();
    // Keeps the picture out of hit testing, so a drag on it reaches the frame behind it, which
    // belongs to the window.
    raw->SetRaycastTarget(false);
    engine::RectTransform* close = AddRect("CloseBtn", root);
    close->SetAnchorMin({1, 1});
    close->SetAnchorMax({1, 1});
    close->SetPivot(kCentre);
    close->SetSizeDelta({64, 64});
    close->SetAnchoredPosition({-6, -6});
    close->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.85f, 0.3f, 0.3f, 1));
    auto* closeBtn = close->gameObject()->AddComponent<engine::Button>();
    engine::RectTransform* handle = AddRect("DragHandle", root);
    handle->SetAnchorMin({1, 0});
    handle->SetAnchorMax({1, 0});
    handle->SetPivot(kCentre);
    handle->SetSizeDelta({72, 72});
    handle->SetAnchoredPosition({-8, 8});
    handle->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.93f, 0.62f, 0.2f, 1));
    // Has to be a direct child of the window, because the handle resizes its own parent.
    handle->gameObject()->AddComponent<GamePreviewWidgetDragHandle>();
    auto* widget = root->gameObject()->AddComponent<GamePreviewWidget>();
    // These fields are set after AddComponent, so Awake can't count on them; Start and ShowPreview
    // read them.
    widget->_imageBg = frame;
    widget->_rawImage = raw;
    widget->_closeBtn = closeBtn;
    widget->_dragHandle = handle->gameObject();
    return root->gameObject();
}
}  // namespace

// ---- The window ---------------------------------------------------------------------------------

void GamePreviewWidget::Awake() {
    _rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    _parent = dynamic_cast<engine::RectTransform*>(transform()->parent());
    // The level is taken once, at creation. The window keeps to it even if another level becomes
    // current, and one made without a level shows and stores nothing.
    if (LevelGameData* level = CurrentLevelGameData()) _levelGameData = level->Handle();
}

void GamePreviewWidget::Start() {
    if (LevelGameData* level = _levelGameData.get())
        if (auto* raw = _rawImage.get()) raw->SetTexture(engine::BorrowTexture(level->GameTexture.get()));
    if (auto* btn = _closeBtn.get()) {
        engine::Ref<GamePreviewWidget> self(this);
        btn->onClick().AddListener([self] {
            // The button hides nothing by itself; closing is left to the callback, and without one
            // a click has no effect.
            if (self && self->_closeCallback) self->_closeCallback();
        });
    }
}

void GamePreviewWidget::OnEnable() {
    EventManager::Instance().RegisterEvent(EventName::EndHideGamePreview, this,
                                           &GamePreviewWidget::OnEndHideGamePreview);
}

void GamePreviewWidget::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::EndHideGamePreview, this,
                                             &GamePreviewWidget::OnEndHideGamePreview);
}

void GamePreviewWidget::OnDestroy() {
    // Drops whatever the callback captured, along with this window's hold on the level.
    _closeCallback = nullptr;
    _levelGameData.reset();
    DelayTaskManager::Instance().CancelAll(this);
}

// Adds the group when it is missing, so callers can use the result without a null test.
engine::CanvasGroup* GamePreviewWidget::Group() {
    engine::CanvasGroup* group = gameObject()->GetComponent<engine::CanvasGroup>();
    return group ? group : gameObject()->AddComponent<engine::CanvasGroup>();
}

void GamePreviewWidget::ShowPreview(bool useSaveData, float fitHeight) {
    // Kept because ClampPosition adds it to the upper limit of later drags.
    _fitHeight = fitHeight;
    if (auto* bg = _imageBg.get()) bg->SetEnabled(true);
    if (auto* raw = _rawImage.get()) {
        raw->SetEnabled(true);
        if (LevelGameData* level = _levelGameData.get()) raw->SetTexture(engine::BorrowTexture(level->GameTexture.get()));
    }
    if (auto* btn = _closeBtn.get()) btn->gameObject()->SetActive(true);
    if (auto* handle = _dragHandle.get()) handle->SetActive(true);
    // A window faded out at the end of a level comes back whole.
    Group()->SetAlpha(1.0f);
    engine::RectTransform* rect = _rectTransform.get();
    engine::RectTransform* parent = _parent.get();
    LevelGameData* level = _levelGameData.get();
    LevelGameSaveData* record = level ? level->LevelGameSaveData.get() : nullptr;
    // Without its rect or parent the window is switched on but neither placed nor stored.
    if (!rect || !parent) return;
    const engine::Rect pr = parent->rect();
    // The stored place counts only if the caller asks for it and the record says the preview was
    // in use; otherwise the window starts at its smallest size. The z of the stored data is the
    // side.
    const bool saved = useSaveData && record && record->UseItemPreview;
    const float side = saved ? record->PreviewPiectureData.z : _minSize;
    rect->SetSizeDelta({side, side});
    if (saved) {
        rect->SetLocalPosition({record->PreviewPiectureData.x, record->PreviewPiectureData.y, 0});
        return;
    }
    // Puts the window in the parent's top left corner, raised by fitHeight, with positions counted
    // from the parent's centre. For a parent of 1080 by 1600, a side of 400 and fitHeight 0 this
    // gives (-340, 600).
    rect->SetLocalPosition({side / 2 - pr.width / 2, fitHeight + pr.height / 2 - side / 2, 0});
    // The default place goes into the record first, then the record is saved, so the next show
    // with saved data can find it.
    StorePlace();
    SaveLevelRecord();
}

void GamePreviewWidget::HidePreview() {
    // Switches off the parts and leaves the window object active, so it still hears
    // EndHideGamePreview and can be shown again.
    if (auto* bg = _imageBg.get()) bg->SetEnabled(false);
    if (auto* raw = _rawImage.get()) raw->SetEnabled(false);
    if (auto* btn = _closeBtn.get()) btn->gameObject()->SetActive(false);
    if (auto* handle = _dragHandle.get()) handle->SetActive(false);
}

void GamePreviewWidget::HidePreviewWithAnim() {
    // Changes the alpha only; the parts stay enabled, and ShowPreview sets the alpha back to 1.
    // The link ties the tween to the window's object, so it doesn't outlive it.
    engine::Tween::DOFade(Group(), 0.0f, kFadeSeconds).SetLink(gameObject());
}

void GamePreviewWidget::OnEndHideGamePreview(const EventObject&) {
    HidePreviewWithAnim();
}

void GamePreviewWidget::StorePlace() {
    engine::RectTransform* rect = _rectTransform.get();
    LevelGameData* level = _levelGameData.get();
    if (!rect || !level || !level->LevelGameSaveData) return;
    const Vector3 p = rect->localPosition();
    // Writes the record in memory only, which is cheap enough for each drag step; SaveLevelRecord
    // follows at the end of the gesture. The width stands for both sides, as the window is square.
    level->LevelGameSaveData->PreviewPiectureData = {p.x, p.y, rect->rect().width};
}

Vector2 GamePreviewWidget::ClampPosition(Vector2 position, float side) const {
    const engine::RectTransform* parent = _parent.get();
    if (!parent) return position;
    const engine::Rect pr = parent->rect();
    // Lets a larger window go further out, so that half of the smallest side stays inside at the
    // left and right whatever the size. With a parent 1080 wide, a smallest side of 300 and a side
    // of 500, keep is 100 and minX -640; the window's right edge is then at -390, 150 inside the
    // parent's edge at -540.
    const float keep = side / 2 - _minSize / 2;
    const float minX = -pr.width / 2 - keep;
    const float maxX = pr.width / 2 + keep;
    // The range reaches beyond the parent by the progress bar below and by the top bar and
    // fitHeight above.
    const float minY = -pr.height / 2 - _progressBarHeight - keep;
    const float maxY = pr.height / 2 + _topBarHeight + _fitHeight + keep;
    if (position.x < minX)
        position.x = minX;
    else if (position.x > maxX)
        position.x = maxX;
    if (position.y < minY)
        position.y = minY;
    else if (position.y > maxY)
        position.y = maxY;
    return position;
}

bool GamePreviewWidget::PointerInParent(const engine::PointerEventData& e, Vector3& local) const {
    engine::RectTransform* parent = _parent.get();
    if (!parent) return false;
    Vector2 point;
    // On failure `local` is left as it was, so callers must test the result before using it.
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, e.position,
                                                                          TouchZoom::UiCamera(parent), point))
        return false;
    local = {point.x, point.y, 0};
    return true;
}

void GamePreviewWidget::BeginMove(const engine::PointerEventData& e) {
    engine::RectTransform* rect = _rectTransform.get();
    Vector3 local;
    if (!rect || !PointerInParent(e, local)) return;
    const Vector3 p = rect->localPosition();
    // Remembers where inside the window the pointer took hold, so the window doesn't jump to put
    // its centre under the pointer.
    _singleOffset = {local.x - p.x, local.y - p.y, -p.z};
    _startSinglePosition = p;
}

void GamePreviewWidget::OnBeginDrag(engine::PointerEventData& e) {
    if (MoreThanOneTouch()) return;
    BeginMove(e);
}

void GamePreviewWidget::OnDrag(engine::PointerEventData& e) {
    if (MoreThanOneTouch()) return;
    engine::RectTransform* rect = _rectTransform.get();
    if (!rect) return;
    // A zero offset means no move has begun, as OnEndDrag leaves it. This happens when OnBeginDrag
    // was skipped because two fingers were down.
    if (_singleOffset == Vector3{}) BeginMove(e);
    Vector3 local;
    if (!PointerInParent(e, local)) return;
    const Vector3 p = rect->localPosition();
    // Window at x = 100 gripped at 130 gives an offset of 30; with the pointer at 150 the result
    // is 100 + 150 - 100 - 30 = 120.
    Vector2 next{p.x + local.x - _startSinglePosition.x - _singleOffset.x,
                 p.y + local.y - _startSinglePosition.y - _singleOffset.y};
    next = ClampPosition(next, rect->rect().width);
    rect->SetLocalPosition({next.x, next.y, p.z});
    // Taken after the clamp, so the next step starts from where the window really stands. The grip
    // offset is unchanged, so a window held at a limit moves again only once the pointer has come
    // back far enough.
    _startSinglePosition = rect->localPosition();
    StorePlace();
}

void GamePreviewWidget::OnEndDrag(engine::PointerEventData&) {
    // Runs whatever the number of fingers, so a gesture that was cut short is still reset and
    // saved.
    _startSinglePosition = {};
    _singleOffset = {};
    SaveLevelRecord();
}

// ---- The resize handle --------------------------------------------------------------------------

void GamePreviewWidgetDragHandle::Awake() {
    _rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    _parent = dynamic_cast<engine::RectTransform*>(transform()->parent());
    if (LevelGameData* level = CurrentLevelGameData()) _levelGameData = level->Handle();
}

float GamePreviewWidgetDragHandle::MaxSide() const {
    const LevelGameData* level = _levelGameData.get();
    const TouchZoom* zoom = level ? level->TouchZoom.get() : nullptr;
    // The limit shrinks or grows with the zoom's MinScale and is worked out anew for each resize;
    // without a zoom it is _maxSize itself.
    return _maxSize * (zoom ? zoom->MinScale : 1.0f);
}

void GamePreviewWidgetDragHandle::SetPivotKeepingPlace(Vector2 pivot) {
    engine::RectTransform* rect = _parent.get();
    if (!rect) return;
    const Vector2 old = rect->pivot();
    if (old == pivot) return;
    const engine::Rect r = rect->rect();
    const Vector3 scale = rect->localScale();
    // Size, scale and position are read before the pivot changes, as the new position is derived
    // from the old state.
    const Vector3 p = rect->localPosition();
    rect->SetPivot(pivot);
    // Moves the position by as much as the pivot moved within the window, so the window stays put
    // on screen. At 400 by 400 and scale 1, going from the centre to the top left adds (-200,
    // 200).
    rect->SetLocalPosition(
        {p.x + (pivot.x - old.x) * r.width * scale.x, p.y + (pivot.y - old.y) * r.height * scale.y, p.z});
}

void GamePreviewWidgetDragHandle::UpdateSize(float change) {
    engine::RectTransform* rect = _parent.get();
    if (!rect) return;
    // With the top left corner as pivot that corner stays fixed, and the window grows to the right
    // and down, towards the handle.
    SetPivotKeepingPlace(kTopLeft);
    const float largest = MaxSide();
    auto limit = [&](float v) {
        v += change;
        if (v > largest) return largest;
        if (v < _minSize) return _minSize;
        return v;
    };
    const engine::Rect r = rect->rect();
    // Both sides go through the same change and limits, so a square stays square. With a largest
    // side of 400, a side of 390 and a change of 20 stop at 400.
    rect->SetSizeDelta({limit(r.width), limit(r.height)});
}

void GamePreviewWidgetDragHandle::OnBeginDrag(engine::PointerEventData& e) {
    if (MoreThanOneTouch()) return;
    _startSinglePosition = e.position;
    // A change of zero still moves the pivot to the corner and brings the size within its limits
    // before the first step.
    UpdateSize(0.0f);
}

void GamePreviewWidgetDragHandle::OnDrag(engine::PointerEventData& e) {
    if (MoreThanOneTouch()) return;
    if (_startSinglePosition == Vector2{}) _startSinglePosition = e.position;
    const Vector2 d = e.position - _startSinglePosition;
    // The longer axis sets the step, turned from pixels into canvas units: a move of (10, -4) at
    // 0.5 units per pixel grows the window by 5.
    const float m = std::max(std::fabs(d.x), std::fabs(d.y)) * CanvasPerPixel(_rectTransform.get());
    // Screen y runs upward, so right and down grows and left and up shrinks. Other directions,
    // purely horizontal or vertical ones included, change nothing.
    if (d.x > 0 && d.y < 0)
        UpdateSize(m);
    else if (d.x < 0 && d.y > 0)
        UpdateSize(-m);
    // Advances even when the size didn't change, so ignored movement doesn't add up and come out
    // in a later step.
    _startSinglePosition = e.position;
}

void GamePreviewWidgetDragHandle::OnEndDrag(engine::PointerEventData&) {
    _startSinglePosition = {};
    // Must come before the position is read: the record holds the centre, and ShowPreview places
    // the window by it.
    SetPivotKeepingPlace(kCentre);
    engine::RectTransform* rect = _parent.get();
    LevelGameData* level = _levelGameData.get();
    if (rect && level && level->LevelGameSaveData) {
        const Vector3 p = rect->localPosition();
        level->LevelGameSaveData->PreviewPiectureData = {p.x, p.y, rect->rect().width};
    }
    SaveLevelRecord();
}

void RegisterGamePreviewTemplate(engine::AssetStore& store) {
    store.RegisterTemplate(GamePreviewWidget::kTemplateKey,
                           [](engine::Transform* parent) { return BuildWindow(parent); });
}

}  // namespace tessavel
