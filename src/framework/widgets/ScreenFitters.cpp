/*
 * Turns the unsafe strip at the top of the screen into canvas units and shifts or stretches
 * interface objects by it. Most Start methods here read it through GameTools::GetSafeAreaTopHeight
 * and apply it with the small helpers for height, local position, anchored position or children.
 * Apart from the resize in SafeAreaFitter and the layout padding, the amounts are added to what
 * the object already has, so running such a Start twice would apply the band twice.
 */
#include "framework/widgets/ScreenFitters.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIRoot.h"

namespace tessavel {

// On a 2400-high screen with a safe area of y 60 and height 2240 the band is 100 pixels; a scale
// factor of 0.5 makes it 50.
float GameTools::GetSafeAreaTopHeight() {
    UIRoot* root = UIRoot::Instance();
    if (!root) return 0.0f;
    engine::Rect safe = engine::Screen::safeArea();
    float band = float(engine::Screen::height()) - (safe.height + safe.y);
    return band * root->ScaleFactor().x;
}

int ScreenU::NotchHeight = -1;

int ScreenU::DsHeight() {
    int w = engine::Screen::width();
    return w > 0 ? engine::Screen::height() * 1080 / w : 0;
}

// Multiplies before dividing to keep precision: 101 pixels on a 1440-wide screen give 109080 /
// 1440 = 75. A width of zero gives 0 instead of a division by zero.
int ScreenU::GetDSValue(int valueReal) {
    int w = engine::Screen::width();
    return w > 0 ? valueReal * 1080 / w : 0;
}

int ScreenU::GetDSValue(float valueReal) {
    int w = engine::Screen::width();
    return w > 0 ? int(std::trunc(valueReal * 1080.0f / float(w))) : 0;
}

int ScreenU::GetNotchHeight() {
    if (NotchHeight >= 0) return NotchHeight;
    // Stored before the early return, so a screen without a band is remembered too, as 0.
    NotchHeight = 0;
    engine::Rect safe = engine::Screen::safeArea();
    int screenH = engine::Screen::height();
    int screenW = engine::Screen::width();
    if (safe.height >= float(screenH) || screenW <= 0) return 0;
    float top = float(screenH) - safe.y - safe.height;
    int v = int(std::trunc(top * 1080.0f / float(screenW)));
    // On 1440 x 3200 with safe y 64 and safe height 3000, top is 136, v is 102, and 71.4 is cut to
    // 71.
    NotchHeight = int(std::trunc(float(v) * 0.7f));
    return NotchHeight;
}

void SetRectHeight(engine::RectTransform* rect, float height) {
    if (rect) rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

namespace {

// Null when the transform is not a RectTransform; RectHeight, SetRectHeight and MoveAnchoredY all
// accept that.
engine::RectTransform* RectOf(engine::Component* c) {
    return dynamic_cast<engine::RectTransform*>(c->transform());
}

float RectHeight(engine::RectTransform* rect) {
    return rect ? rect->rect().height : 0.0f;
}

void MoveLocalY(engine::Transform* t, float dy) {
    engine::Vector3 p = t->localPosition();
    p.y += dy;
    t->SetLocalPosition(p);
}

void MoveAnchoredY(engine::RectTransform* rect, float dy) {
    if (!rect) return;
    engine::Vector2 p = rect->anchoredPosition();
    p.y += dy;
    rect->SetAnchoredPosition(p);
}

void MoveChildrenY(engine::Transform* t, float dy) {
    for (int i = 0; i < t->childCount(); ++i) MoveLocalY(t->GetChild(i), dy);
}

}  // namespace

void SafeAreaFitter::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("drag", drag);
    v.Field("offset", offset);
}

void SafeAreaFitter::Start() {
    // Counts the insets at top and bottom together and stays in screen pixels, unlike the fitters
    // that use GetSafeAreaTopHeight.
    float u = float(engine::Screen::height()) - engine::Screen::safeArea().height;
    if (u <= 0.0f) return;
    float d = u + offset;
    engine::RectTransform* rect = RectOf(this);
    if (!rect) return;
    if (drag) {
        engine::Vector2 size = rect->sizeDelta();
        size.y = d;
        rect->SetSizeDelta(size);
    } else {
        MoveAnchoredY(rect, -d);
    }
}

void SafeAreaFitAnchorPosition::Start() {
    MoveAnchoredY(RectOf(this), -GameTools::GetSafeAreaTopHeight());
}

void SafeAreaFitBg::Start() {
    auto* rect = RectOf(this);
    SetRectHeight(rect, RectHeight(rect) + GameTools::GetSafeAreaTopHeight());
}

void SafeAreaFitContent::Start() {
    if (!UIRoot::Instance()) return;
    float t = GameTools::GetSafeAreaTopHeight();
    auto* rect = RectOf(this);
    SetRectHeight(rect, RectHeight(rect) - t);
    MoveLocalY(transform(), -t);
}

void SafeAreaFitPosition::Start() {
    MoveLocalY(transform(), -GameTools::GetSafeAreaTopHeight());
}

void SafeAreaFitPositionBg::Start() {
    float t = GameTools::GetSafeAreaTopHeight();
    MoveLocalY(transform(), -t);
    auto* rect = RectOf(this);
    SetRectHeight(rect, RectHeight(rect) + t);
}

// With a pivot at mid-height and a band of 50, the growth adds 25 at each end and the move up by
// 25 puts the bottom edge back, so only the top edge rises.
void SafeAreaFitPositionBgAdd::Start() {
    float t = GameTools::GetSafeAreaTopHeight();
    MoveLocalY(transform(), t * 0.5f);
    auto* rect = RectOf(this);
    SetRectHeight(rect, RectHeight(rect) + t);
}

// The reverse of SafeAreaFitPositionBgAdd: with a mid-height pivot the bottom edge stays and the
// top edge drops by the band.
void SafeAreaFitPositionBgSub::Start() {
    float t = GameTools::GetSafeAreaTopHeight();
    MoveLocalY(transform(), -t * 0.5f);
    auto* rect = RectOf(this);
    SetRectHeight(rect, RectHeight(rect) - t);
}

void SafeAreaFitTop::Start() {
    if (!UIRoot::Instance()) return;
    float t = GameTools::GetSafeAreaTopHeight();
    auto* rect = RectOf(this);
    SetRectHeight(rect, RectHeight(rect) + t);
    MoveChildrenY(transform(), -t);
}

void SafeAreaFitTopLayoutElement::Start() {
    if (!UIRoot::Instance()) return;
    float t = GameTools::GetSafeAreaTopHeight();
    if (auto* element = gameObject()->GetComponent<engine::LayoutElement>())
        element->SetMinHeight(element->minHeight() + t);
    MoveChildrenY(transform(), -t);
}

void SafeAreaVerticalLayout::Awake() {
    _layoutGroup = gameObject()->GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
}

void SafeAreaVerticalLayout::Start() {
    if (!_layoutGroup) return;
    engine::RectOffset padding = _layoutGroup->padding();
    // Replaces the top padding and keeps the other sides; the fraction is cut, so 50.9 becomes 50.
    padding.top = int(std::trunc(GameTools::GetSafeAreaTopHeight()));
    _layoutGroup->SetPadding(padding);
}

}  // namespace tessavel
