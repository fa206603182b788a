/*
 * Builds and runs a draggable button that opens a debug panel. BuildGmButton lays out a
 * canvas-wide parent carrying the GM component and, below it, the button with its canvas group.
 * Start removes the object outside debug mode and otherwise hides the button, which the registered
 * event then shows or hides according to the game data. A drag passes through three handlers: the
 * first stores the grab offset, the second places the button by it, and the last corrects the
 * dropped position with GmDropPosition.
 */
#include "app/debug/GM.h"

#include "base/const/AppConst.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {

constexpr const char* kEventName = "UpdateDebugBtnVisiblae";
constexpr const char* kPanelName = "DebugUIPanel";
constexpr int kSortingOrder = 50;
constexpr engine::Vector2 kButtonSize{150, 150};
// Right edge, a little above the middle, where it covers no button of the home.
constexpr engine::Vector2 kButtonPosition{440, 300};

const engine::Camera* UiCamera() {
    UIRoot* root = UIRoot::Instance();
    return root ? root->Camera.get() : nullptr;
}

// Without a UI root one canvas unit counts as one pixel. The fallback must not be zero, because
// GmDropPosition divides by it.
engine::Vector2 UiScaleFactor() {
    UIRoot* root = UIRoot::Instance();
    return root ? root->ScaleFactor() : engine::Vector2{1, 1};
}

}  // namespace

engine::Vector3 GmDropPosition(engine::Vector2 screen, engine::Vector2 size, engine::Vector2 scale,
                               int screenWidth, int screenHeight, engine::Vector3 local) {
    // Half the button in pixels, since the edge tests are made in pixels; the results are
    // multiplied back into canvas units.
    const float hw = size.x * 0.5f / scale.x;
    const float hh = size.y * 0.5f / scale.y;
    const float W = static_cast<float>(screenWidth), H = static_cast<float>(screenHeight);
    const float halfW = static_cast<float>(screenWidth / 2), halfH = static_cast<float>(screenHeight / 2);
    // The axes are handled apart, and one on which the button fits, or just touches an edge, keeps
    // its local value.
    engine::Vector3 out = local;
    // With a size of 150, a scale of 2 and a screen 1080 wide, half the button is 37.5 pixels.
    // Dropped at x = 20 it sticks out on the left, so x becomes (37.5 - 540) * 2 = -1005, which
    // puts its left side at -1080, the canvas edge. Local zero is taken as the middle of the
    // screen.
    if (screen.x - hw < 0)
        out.x = (hw - halfW) * scale.x;
    else if (screen.x + hw > W)
        out.x = (W - hw - halfW) * scale.x;
    if (screen.y - hh < 0)
        out.y = (hh - halfH) * scale.y;
    else if (screen.y + hh > H)
        out.y = (H - hh - halfH) * scale.y;
    return out;
}

void GM::OnEnable() {
    BaseMonoBehaviour::OnEnable();
    EventManager::Instance().RegisterEvent(kEventName, this, &GM::OnUpdateDebugBtnVisiblae);
}

void GM::OnDisable() {
    EventManager::Instance().UnRegisterEvent(kEventName, this, &GM::OnUpdateDebugBtnVisiblae);
    BaseMonoBehaviour::OnDisable();
}

void GM::Start() {
    BaseMonoBehaviour::Start();
    AddButtonClick(_gmBtn.get(), [] { UIManager::Instance().ShowPanelAsync(kPanelName, {}, true); });
    if (!AppConst::DebugMode) {
        // Switched off first, so that it is out of view even if the destruction comes later in the
        // frame.
        gameObject()->SetActive(false);
        engine::Destroy(gameObject());
        return;
    }
    if (_gmBtn) _gmBtn->gameObject()->SetActive(true);
    SetVisible(false);
}

// The payload is not read: the sender has to set ShowDebugBtn before it raises the event.
void GM::OnUpdateDebugBtnVisiblae(const EventObject&) {
    SetVisible(GameDataManager::Instance().KeepGameData.ShowDebugBtn);
}

void GM::SetVisible(bool visible) {
    engine::CanvasGroup* group = _canvasGroup.get();
    if (!group) return;
    // Alpha alone would leave an unseen button that still takes taps; with raycasts off as well,
    // touches reach what lies beneath it.
    group->SetAlpha(visible ? 1.0f : 0.0f);
    group->SetInteractable(visible);
    group->SetBlocksRaycasts(visible);
}

// Converts into this object's rectangle, not the button's: it stands still while the button moves,
// so points of successive events can be compared. On false the drag handlers skip the event.
bool GM::LocalPoint(const engine::PointerEventData& e, engine::Vector2& point) const {
    auto* own = dynamic_cast<engine::RectTransform*>(transform());
    return own && engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(own, e.position,
                                                                                   UiCamera(), point);
}

void GM::OnBeginDrag(engine::PointerEventData& e) {
    engine::Vector2 point;
    if (!_gmBtn || !LocalPoint(e, point)) return;
    const engine::Vector3 local = _gmBtn->transform()->localPosition();
    // Grabbed at (450, 310) with the button at (440, 300), the offset is (10, 10); a finger moved
    // to (500, 310) then puts the button at (490, 300). The depth is stored negated and negated
    // back in OnDrag, so it stays as it was.
    _offset = {point.x - local.x, point.y - local.y, -local.z};
}

void GM::OnDrag(engine::PointerEventData& e) {
    engine::Vector2 point;
    if (!_gmBtn || !LocalPoint(e, point)) return;
    _gmBtn->transform()->SetLocalPosition({point.x - _offset.x, point.y - _offset.y, -_offset.z});
}

void GM::OnEndDrag(engine::PointerEventData&) {
    if (!_gmBtn) return;
    auto* rt = dynamic_cast<engine::RectTransform*>(_gmBtn->transform());
    if (!rt) return;
    // This position is in pixels while the rectangle's size is in canvas units; the scale factor
    // passed along relates the two.
    const engine::Vector2 screen =
        engine::RectTransformUtility::WorldToScreenPoint(UiCamera(), rt->position());
    const engine::Rect r = rt->rect();
    rt->SetLocalPosition(GmDropPosition(screen, {r.width, r.height}, UiScaleFactor(), engine::Screen::width(),
                                        engine::Screen::height(), rt->localPosition()));
}

void GM::VisitFields(engine::FieldVisitor& v) {
    BaseMonoBehaviour::VisitFields(v);
    v.Field("_gmBtn", _gmBtn);
    v.Field("_canvasGroup", _canvasGroup);
}

GM* BuildGmButton(engine::Transform* canvas) {
    // The object spans the canvas, so its local points are the button's parent coordinates; it
    // draws nothing and catches no touch itself.
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(GM::kObjectName, canvas);
    auto* area = static_cast<engine::RectTransform*>(go->transform());
    area->SetAnchorMin({0, 0});
    area->SetAnchorMax({1, 1});
    area->SetSizeDelta({0, 0});
    // Above the panels the canvas opens later, below the splash and the error console.
    auto* layer = go->AddComponent<engine::Canvas>();
    // A canvas nested in another sorts with its parent unless it overrides, and the order below
    // would have no effect.
    layer->SetOverrideSorting(true);
    layer->SetSortingOrder(kSortingOrder);
    auto* buttonObject = engine::GameObject::CreateWith<engine::RectTransform>("GMBtn", area);
    auto* rt = static_cast<engine::RectTransform*>(buttonObject->transform());
    rt->SetSizeDelta(kButtonSize);
    rt->SetAnchoredPosition(kButtonPosition);
    auto* image = buttonObject->AddComponent<engine::Image>();
    image->SetColor({0.15f, 0.15f, 0.15f, 0.85f});
    auto* button = buttonObject->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    auto* labelObject = engine::GameObject::CreateWith<engine::RectTransform>("Text", rt);
    auto* labelRect = static_cast<engine::RectTransform*>(labelObject->transform());
    labelRect->SetAnchorMin({0, 0});
    labelRect->SetAnchorMax({1, 1});
    labelRect->SetSizeDelta({0, 0});
    auto* label = labelObject->AddComponent<engine::Text>();
    label->SetText("GM");
    label->SetFontSize(56);
    label->SetColor(engine::Color::white());
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Touches pass through the label to the image, the graphic the button reacts with.
    label->SetRaycastTarget(false);
    // On the button object, so one group covers both the image and the label.
    auto* group = buttonObject->AddComponent<engine::CanvasGroup>();
    auto* gm = go->AddComponent<GM>();
    // Set after AddComponent, so OnEnable must not count on these references; Start is the first
    // to use them.
    gm->_gmBtn = button;
    gm->_canvasGroup = group;
    return gm;
}

}  // namespace tessavel
