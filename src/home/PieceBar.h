#pragma once
// The home screen's star counter (players see the stars as pieces): it counts towards the balance
// when stars are spent or shown; a gain not shown yet waits for the home panel's receive animation.
// A tap opens the not-enough-pieces dialog with its generic texts.
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "framework/EventManager.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/ui/ButtonClick.h"
#include "framework/ui/CountAnim.h"

namespace tessavel {

class PieceBar : public BaseMonoBehaviour {
public:
    static constexpr const char* kNotEnoughPiecesPanel = "NotEnoughPiecesUIPanel";
    static constexpr float kFadeTime = 0.3f;

    engine::Ref<engine::Button> _bgBtn;
    engine::Ref<engine::Text> _coinText;
    engine::Ref<engine::LayoutElement> _leftFit;
    engine::Ref<engine::LayoutElement> _rightFit;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<CountAnim> _coinCountAnim;

    void OnStarCountChange();
    void OnUpdateClickFit(const ClickFitData& data);
    void UpdateAddIconShow(bool show);
    void UpdateInitShow(int count);
    void UpdateVisibleWithAnim(bool visible);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStarEvent(const EventObject&) { OnStarCountChange(); }
    void OnPieceBarShow(const int& count) { UpdateInitShow(count); }
    void OnClick();
};

}  // namespace tessavel
