#pragma once
// Alpha, interactivity and hit blocking for a whole subtree. Groups multiply down the hierarchy
// until one that ignores its parents.
#include "engine/core/Behaviour.h"
#include "engine/ui/Graphic.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour, public ICanvasRaycastFilter {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v);
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v);

    bool IsRaycastLocationValid(Vector2, const Camera*) const override { return blocksRaycasts_; }

    // The product of the alphas of the enabled groups on `go` and above it.
    static float EffectiveAlpha(const GameObject* go);
    // False when an enabled group on `go` or above it (up to one ignoring its parents) is not
    // interactable / does not block raycasts.
    static bool AllowsInteraction(const GameObject* go);
    static bool AllowsRaycasts(const GameObject* go);

    void VisitFields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
