/*
 * Answers each query by walking up from an object, so no group stores an inherited value.
 * ForEachGroup does the walk; the static queries give it a function that multiplies alphas or
 * stops at the first refusal. Changes to raycast blocking, parent handling or the enabled state
 * bump the RectTransform generation, while alpha and interactable changes do not.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) {
    alpha_ = Mathf::Clamp01(a);
}
void CanvasGroup::SetInteractable(bool v) {
    interactable_ = v;
}
void CanvasGroup::SetBlocksRaycasts(bool v) {
    blocksRaycasts_ = v;
    RectTransform::BumpGeneration();
}
void CanvasGroup::SetIgnoreParentGroups(bool v) {
    ignoreParentGroups_ = v;
    RectTransform::BumpGeneration();
}

void CanvasGroup::OnEnable() {
    RectTransform::BumpGeneration();
}
void CanvasGroup::OnDisable() {
    RectTransform::BumpGeneration();
}

namespace {
// Ends early when fn returns false. A group that ignores its parents stops the climb only after
// the other groups on its own object are visited. A null `go` visits nothing, so the queries then
// give 1 or true.
template <class F>
void ForEachGroup(const GameObject* go, F fn) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            if (!fn(g)) return;
            stop = stop || g->ignoreParentGroups();
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float a = 1.0f;
    ForEachGroup(go, [&](CanvasGroup* g) {
        a *= g->alpha_;
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    bool ok = true;
    // The lambda returns what it assigns, so the first refusing group both sets the answer and
    // ends the walk.
    ForEachGroup(go, [&](CanvasGroup* g) { return ok = g->interactable_; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
    bool ok = true;
    ForEachGroup(go, [&](CanvasGroup* g) { return ok = g->blocksRaycasts_; });
    return ok;
}

void CanvasGroup::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("alpha", alpha_);
    v.Field("interactable", interactable_);
    v.Field("blocksRaycasts", blocksRaycasts_);
    v.Field("ignoreParentGroups", ignoreParentGroups_);
    // The visitor can write alpha without SetAlpha, so its range is restored here.
    alpha_ = Mathf::Clamp01(alpha_);
}

}  // namespace engine
