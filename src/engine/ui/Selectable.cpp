/*
 * Reduces the interactable flag, the canvas groups and the pointer flags to one state and shows it
 * as a tint, a sprite or an animation trigger. Handlers and most setters change their field first
 * and then call EvaluateAndTransition, which works the state out afresh and passes it to
 * DoStateTransition. Nothing is shown while the component is inactive; OnEnable catches up. Canvas
 * groups are polled in Update.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::SetInteractable(bool v) {
    if (v == interactable_) return;
    interactable_ = v;
    // Otherwise a press begun before would show again as Pressed once the control is switched back
    // on.
    if (!v) pointerDown_ = false;
    EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::SetTransition(Transition t) {
    if (t == transition_) return;
    // Leave no tint or swapped sprite from the old transition behind.
    DoStateTransition(SelectionState::Normal, true);
    // Assigned only after the reset, because DoStateTransition picks what to undo by the current
    // transition_.
    transition_ = t;
    EvaluateAndTransition(true);
}

void Selectable::SetColors(const ColorBlock& c) {
    colors_ = c;
    EvaluateAndTransition(true);
}

void Selectable::SetTargetGraphic(Graphic* g) {
    targetGraphic_ = g;
    EvaluateAndTransition(true);
}

Image* Selectable::image() const {
    // Null when the target is another kind of graphic; the sprite swap then does nothing.
    return dynamic_cast<Image*>(targetGraphic_.get());
}

// The order of the tests is the priority: Disabled beats Pressed, and Pressed beats Highlighted. A
// control held down while the pointer slides off therefore stays Pressed until the release.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Awake() {
    // A graphic that is already assigned is kept.
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
    if (Image* img = image()) normalSprite_ = img->sprite();
}

void Selectable::OnEnable() {
    // Stored now so that the first Update doesn't take the current answer for a change and start
    // another transition.
    groupsAllowed_ = CanvasGroup::AllowsInteraction(gameObject());
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
    // Called directly, since evaluating would give Disabled for a control that is not
    // interactable, and Normal is wanted here in every case.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::Update() {
    // Canvas groups do not announce changes; follow them here.
    bool allowed = CanvasGroup::AllowsInteraction(gameObject());
    // Acts only when the answer flips; otherwise a fade would be restarted every frame.
    if (allowed != groupsAllowed_) {
        groupsAllowed_ = allowed;
        EvaluateAndTransition(false);
    }
}

void Selectable::EvaluateAndTransition(bool instant) {
    // Flags may still change while inactive, without any visible effect.
    if (!isActiveAndEnabled()) return;
    DoStateTransition(currentSelectionState(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    shownState_ = state;
    Graphic* g = targetGraphic_.get();
    switch (transition_) {
        case Transition::None:
            break;
        case Transition::ColorTint: {
            // The target graphic is optional, so a control without one just skips the tint.
            if (!g) break;
            Color c = colors_.normalColor;
            switch (state) {
                case SelectionState::Highlighted:
                    c = colors_.highlightedColor;
                    break;
                case SelectionState::Pressed:
                    c = colors_.pressedColor;
                    break;
                case SelectionState::Selected:
                    c = colors_.selectedColor;
                    break;
                case SelectionState::Disabled:
                    c = colors_.disabledColor;
                    break;
                case SelectionState::Normal:
                    break;
            }
            g->CrossFadeColor(c * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration, true, true);
            break;
        }
        case Transition::SpriteSwap: {
            Image* img = image();
            if (!img) break;
            // Stays null for Normal and for states without a sprite, which takes an earlier swap
            // back.
            Sprite* s = nullptr;
            switch (state) {
                case SelectionState::Highlighted:
                    s = spriteState_.highlightedSprite.get();
                    break;
                case SelectionState::Pressed:
                    s = spriteState_.pressedSprite.get();
                    break;
                case SelectionState::Selected:
                    s = spriteState_.selectedSprite.get();
                    break;
                case SelectionState::Disabled:
                    s = spriteState_.disabledSprite.get();
                    break;
                case SelectionState::Normal:
                    break;
            }
            img->SetOverrideSprite(s);
            break;
        }
        case Transition::Animation: {
            // Every component on the object that implements the interface is driven, not just the
            // first.
            for (Component* c : gameObject()->AllComponents()) {
                auto* target = dynamic_cast<IAnimationTriggerTarget*>(c);
                if (!target) continue;
                // The order has to match the numeric values of SelectionState, which index this
                // array below: Pressed is 2 and picks pressedTrigger. A new state needs its entry
                // at the same place.
                const std::string* names[] = {&triggers_.normalTrigger, &triggers_.highlightedTrigger,
                                              &triggers_.pressedTrigger, &triggers_.selectedTrigger,
                                              &triggers_.disabledTrigger};
                // Clears all of them first so that a trigger left from an earlier state can't
                // compete with the new one.
                for (const std::string* n : names) target->ResetTrigger(*n);
                target->SetTrigger(*names[static_cast<int>(state)]);
            }
            break;
        }
    }
}

void Selectable::OnPointerDown(PointerEventData& e) {
    // A press on a disabled control is not remembered, so enabling it under a held button doesn't
    // show Pressed.
    if (e.button != InputButton::Left || !IsInteractable()) return;
    pointerDown_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    // Unlike the press, the release doesn't ask for interactability; a control disabled by a
    // canvas group in mid-press would otherwise keep pointerDown_ set.
    if (e.button != InputButton::Left) return;
    pointerDown_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    // Tracked even while disabled, so a control that becomes interactable under the pointer turns
    // Highlighted at once.
    pointerInside_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    EvaluateAndTransition(false);
}

void Selectable::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("interactable", interactable_);
    v.Field("transition", transition_);
    v.Field("normalColor", colors_.normalColor);
    v.Field("highlightedColor", colors_.highlightedColor);
    v.Field("pressedColor", colors_.pressedColor);
    v.Field("selectedColor", colors_.selectedColor);
    v.Field("disabledColor", colors_.disabledColor);
    v.Field("colorMultiplier", colors_.colorMultiplier);
    v.Field("fadeDuration", colors_.fadeDuration);
    v.Field("highlightedSprite", spriteState_.highlightedSprite);
    v.Field("pressedSprite", spriteState_.pressedSprite);
    v.Field("selectedSprite", spriteState_.selectedSprite);
    v.Field("disabledSprite", spriteState_.disabledSprite);
    v.Field("normalTrigger", triggers_.normalTrigger);
    v.Field("highlightedTrigger", triggers_.highlightedTrigger);
    v.Field("pressedTrigger", triggers_.pressedTrigger);
    v.Field("selectedTrigger", triggers_.selectedTrigger);
    v.Field("disabledTrigger", triggers_.disabledTrigger);
    v.Field("targetGraphic", targetGraphic_);
    // The visitor may have changed any of these fields, so the look is applied again without a
    // fade.
    EvaluateAndTransition(true);
}

}  // namespace engine
