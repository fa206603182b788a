#pragma once
// The room a panel keeps at its bottom for the banner: its height follows the banner's (172 units
// while none is known, else the banner's and 4 units), and the game's logo shows in it while no
// paid banner is on screen. A height change is announced ("UpdateViewHeight") so the board views
// fit again. BuildAdBanner makes one anchored across the bottom of a panel.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/EventManager.h"

namespace engine {
class LayoutElement;
class RectTransform;
}  // namespace engine

namespace tessavel {

inline constexpr float AdBannerDefaultHeight = 172.0f;
// The spacer's height: while ads show the live banner height, in ad-free mode the stored height
// of the last measured banner; 172 when that height is 0, else the height and 4 units.
float AdBannerTargetHeight(bool showAd, float bannerHeight, float storedBannerHeight);

class AdBanner final : public engine::Behaviour {
public:
    static constexpr const char* kLogoSprite = "Sprites/AdBanner/Logo";

    // Set-up (the template's fields).
    engine::Ref<engine::LayoutElement> _layoutElement;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::GameObject> _logo;

    // The world position of the middle of its top edge, where reward effects end at the banner.
    engine::Vector3 GetTopCenterPosition() const;
    // The height it reserves now.
    float Height() const;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void UpdateHeight();
    void UpdateLogo();
    void OnHeightUpdate(const EventObject&);
    void OnBannerState(const EventObject&);
    void OnInfoVisible(const bool& visible);
};

// A spacer across the bottom of `parent`, its logo centred in it over a light band.
AdBanner* BuildAdBanner(engine::Transform* parent);

}  // namespace tessavel
