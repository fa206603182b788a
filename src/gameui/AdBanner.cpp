/*
 * Keeps a strip at the bottom of a panel as tall as the ad banner and shows a logo in it. Events
 * and the enable and start callbacks all lead to one height update, which compares the wanted
 * height with the present one and announces only a real change. The logo is switched on a separate
 * path. The builder sets the component's references after adding it, so the updates accept empty
 * ones.
 */
#include "gameui/AdBanner.h"

#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/RectNodes.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/seams/AppServices.h"

namespace tessavel {

namespace {
constexpr engine::Vector2 kLogoSize{540, 105};
}

float AdBannerTargetHeight(bool showAd, float bannerHeight, float storedBannerHeight) {
    const float h = showAd ? bannerHeight : storedBannerHeight;
    // Only an exact 0 means unknown: a height of 120 gives 124, while 0 gives the default 172.
    return h == 0.0f ? AdBannerDefaultHeight : h + 4.0f;
}

// The update at the end catches a height that changed while the component was disabled and heard
// no events.
void AdBanner::OnEnable() {
    EventManager& events = EventManager::Instance();
    events.RegisterEvent(EventName::AdBannerHeightUpdate, this, &AdBanner::OnHeightUpdate);
    events.RegisterEvent(EventName::UpdateBannerState, this, &AdBanner::OnBannerState);
    events.RegisterEvent(EventName::UpdateBannerInfoVisible, this, &AdBanner::OnInfoVisible);
    UpdateHeight();
}

void AdBanner::Start() {
    UpdateHeight();
    UpdateLogo();
}

void AdBanner::OnDisable() {
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::AdBannerHeightUpdate, this, &AdBanner::OnHeightUpdate);
    events.UnRegisterEvent(EventName::UpdateBannerState, this, &AdBanner::OnBannerState);
    events.UnRegisterEvent(EventName::UpdateBannerInfoVisible, this, &AdBanner::OnInfoVisible);
}

float AdBanner::Height() const {
    return _layoutElement ? _layoutElement->minHeight() : 0.0f;
}

void AdBanner::UpdateHeight() {
    const GameDataManager& data = GameDataManager::Instance();
    const bool showAd = data.UserData && data.UserData->ShowAd;
    const float stored = data.BaseData ? data.BaseData->AdBannerHeight : 0.0f;
    // The ad service is asked only while ads show; otherwise the 0 passed here is ignored in
    // favour of the stored height.
    const float target =
        AdBannerTargetHeight(showAd, showAd ? AppServices::Instance().ads().BannerHeight() : 0.0f, stored);
    engine::LayoutElement* element = _layoutElement.get();
    engine::RectTransform* rect = _rectTransform.get();
    // One differing value is enough, and both are then set. With neither reference filled in,
    // nothing counts as changed and no event goes out.
    const bool changed = (element && element->minHeight() != target) || (rect && rect->rect().height != target);
    if (!changed) return;
    if (element) element->SetMinHeight(target);
    if (rect) rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, target);
    // The board views fit themselves again; one announcement a frame is enough.
    EventManager::Instance().PostNameEvent(EventName::UpdateViewHeight, true);
}

void AdBanner::UpdateLogo() {
    if (_logo) _logo->SetActive(!GameDataManager::Instance().BannerState());
}

void AdBanner::OnHeightUpdate(const EventObject&) { UpdateHeight(); }
void AdBanner::OnBannerState(const EventObject&) { UpdateLogo(); }
// Sets the logo directly, without asking the banner state; it holds until the next UpdateLogo().
void AdBanner::OnInfoVisible(const bool& visible) {
    if (_logo) _logo->SetActive(visible);
}

engine::Vector3 AdBanner::GetTopCenterPosition() const {
    const engine::RectTransform* rect = _rectTransform.get();
    if (!rect) return transform()->position();
    const engine::Rect r = rect->rect();
    // The rectangle is in local units, with y at its lower edge. With x -540, y 0, width 1080 and
    // height 172, the local point is (0, 172), which is then turned into world space.
    return rect->TransformPoint({r.x + r.width * 0.5f, r.y + r.height, 0});
}

AdBanner* BuildAdBanner(engine::Transform* parent) {
    // Anchored across the bottom on its bottom edge, so a new height grows it upwards.
    engine::RectTransform* rt = RectNode("AdBanner", parent, {0, AdBannerDefaultHeight}, {0, 0}, {0.5f, 0});
    // The anchors span the parent's full width, so the zero width given above makes the strip
    // exactly as wide as the panel.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetAnchoredPosition({0, 0});
    auto* band = rt->gameObject()->AddComponent<engine::Image>();
    band->SetColor({0.99f, 0.96f, 0.90f, 1});
    band->SetRaycastTarget(false);
    auto* keeper = rt->gameObject()->AddComponent<SpriteKeeper>();
    engine::RectTransform* logo = RectNode("Logo", rt, kLogoSize);
    auto* image = logo->gameObject()->AddComponent<engine::Image>();
    if (engine::Sprite* sprite = keeper->Keep(AdBanner::kLogoSprite)) image->SetSprite(sprite);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    auto* banner = rt->gameObject()->AddComponent<AdBanner>();
    banner->_layoutElement = rt->gameObject()->AddComponent<engine::LayoutElement>();
    // The rectangle and the layout element both start at the default, so a first update with no
    // known height finds nothing to change and announces nothing.
    banner->_layoutElement->SetMinHeight(AdBannerDefaultHeight);
    banner->_rectTransform = rt;
    banner->_logo = logo->gameObject();
    return banner;
}

}  // namespace tessavel
