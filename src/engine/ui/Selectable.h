#pragma once
// Base of the controls: an interactable flag (also switched off by canvas groups) and a visual
// transition between the states normal, highlighted, pressed, selected and disabled.
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Graphic;
class Image;

// What an animator offers to an animation-trigger transition: a component on the same object that
// implements it receives the state's trigger (the others reset first).
class IAnimationTriggerTarget {
public:
    virtual ~IAnimationTriggerTarget() = default;
    virtual void SetTrigger(std::string_view name) = 0;
    virtual void ResetTrigger(std::string_view name) = 0;
};

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

struct SpriteState {
    Ref<Sprite> highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
};

struct AnimationTriggers {
    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string selectedTrigger = "Selected";
    std::string disabledTrigger = "Disabled";
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // The own flag, and every canvas group above allows interaction.
    bool IsInteractable() const;

    Transition transition() const { return transition_; }
    void SetTransition(Transition t);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c);
    const SpriteState& spriteState() const { return spriteState_; }
    void SetSpriteState(const SpriteState& s) { spriteState_ = s; }
    const AnimationTriggers& animationTriggers() const { return triggers_; }
    void SetAnimationTriggers(const AnimationTriggers& t) { triggers_ = t; }
    // The graphic the transitions act on; the Image on the same object when not set.
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* g);
    Image* image() const;

    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    void VisitFields(FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Applies the state's look; instant skips colour fades.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant);

private:
    Ref<Graphic> targetGraphic_;
    Ref<Sprite> normalSprite_;  // the image's sprite before any swap
    ColorBlock colors_;
    SpriteState spriteState_;
    AnimationTriggers triggers_;
    Transition transition_ = Transition::ColorTint;
    SelectionState shownState_ = SelectionState::Normal;
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool groupsAllowed_ = true;
};

}  // namespace engine
