#pragma once
// The two counters of the top corners. CoinBar shows the player's gold, counts up when a coin
// burst's first coin lands ("UpdateItemCount" with Gold), pulses its icon per landing coin and
// opens the shop when tapped; StarBar shows the stars and opens the not-enough-pieces panel. Both
// only follow the counts: they change none. Handlers live from enable to disable, so a hidden bar
// does not react and re-reads the count when it shows again.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "framework/EventManager.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/ui/ButtonClick.h"
#include "framework/ui/CountAnim.h"
#include "base/data/ItemType.h"

namespace tessavel {

namespace bars {
inline constexpr float kPulseScale = 0.8f;
inline constexpr float kPulseInSeconds = 1.0f / 12.0f;
inline constexpr float kPulseOutSeconds = 2.0f / 15.0f;
inline constexpr float kFadeSeconds = 0.3f;
inline constexpr const char* kShopPanel = "ShopUIPanel";
inline constexpr const char* kNotEnoughPiecesPanel = "NotEnoughPiecesUIPanel";
inline constexpr const char* kBlack5LoopInvoke = "ShowBlack5LoopAnim";
// Both spacers get `width` as their minimum when `data` names `button`'s object.
void ApplyClickFit(const ClickFitData& data, const engine::Button* button, engine::LayoutElement* left,
                   engine::LayoutElement* right);
}  // namespace bars

class CoinBar : public BaseMonoBehaviour {
public:
    engine::Ref<engine::Button> _bgBtn;
    engine::Ref<engine::Text> _coinText;
    engine::Ref<engine::Image> _add;
    engine::Ref<engine::LayoutElement> _leftFit;
    engine::Ref<engine::LayoutElement> _rightFit;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<CountAnim> _coinCountAnim;
    engine::Ref<engine::Transform> _iconTransform;

    void UpdateAddIconShow(bool show);
    void UpdateVisibleWithAnim(bool visible);
    void UpdateInitShow(int count);
    void SetCanShowBlack5Anim(bool can) { _canShowBlack5Anim = can; }
    void SetCanHideBlack5Anim() { _canHideBlack5Anim = true; }
    // The icon pulse; a running one is stopped and the new one starts from the icon's scale.
    void PlaySmallBigAnim();

    float preScale() const { return _preScale; }
    bool canShowBlack5Anim() const { return _canShowBlack5Anim; }
    bool pulsing() const { return _smallBigSequence.IsActive(); }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static int Gold();
    void OnUpdateItemCount(const ItemType& type);
    void OnUpdateClickFit(const ClickFitData& data);
    void OnUpdateCoinBarShow(const int& count);
    void OnFireSmallBig(const EventObject&);
    void OnShowBlack5(const EventObject&) {}
    void OnForceHideBlack5(const EventObject&);
    void OnRemoveBlack5(const EventObject&);
    void OnClick();
    // The sale offer draws nothing on this bar.
    void CheckShowBlack5Anim() {}
    void ShowBlack5LoopAnim() {}

    float _preScale = 1.0f;
    engine::Sequence _smallBigSequence;
    engine::Tween _fade;
    bool _canHideBlack5Anim = false;
    bool _canShowBlack5Anim = true;
};

class StarBar : public BaseMonoBehaviour {
public:
    engine::Ref<engine::Button> _btn;
    engine::Ref<engine::LayoutElement> _leftFit;
    engine::Ref<engine::LayoutElement> _rightFit;
    engine::Ref<engine::Text> starCountText;

    // Shows the player's stars.
    void Refresh();

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStarShowChange(const EventObject&) { Refresh(); }
    void OnUpdateClickFit(const ClickFitData& data);
    void OnClick();
};

void RegisterCurrencyBarComponents();

}  // namespace tessavel
