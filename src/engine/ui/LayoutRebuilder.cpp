/*
 * Queues layout requests and carries them out. MarkLayoutForRebuild turns a request into the root
 * that has to be laid out and stores it once; RebuildPending takes the queue and runs Rebuild on
 * each root that is still active. Rebuild walks the tree four times, measuring and then setting
 * widths, then measuring and setting heights. Groups and fitters read the combined sizes through
 * GetMinSize, GetPreferredSize and GetFlexibleSize. The queue and the rebuilding flag are shared
 * by all calls, and the code takes no lock around them.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
struct State {
    // Held as Ref because an object can go away between the request and the rebuild; get() is
    // checked for null before use.
    std::vector<Ref<RectTransform>> pending;
    bool rebuilding = false;
};
State& S() {
    static State s;
    return s;
}

// Collects the components that are a T, in component order. Behaviours that are inactive or
// disabled are left out, while a component that is no Behaviour has no such state and counts as
// enabled.
template <class T>
std::vector<T*> Enabled(GameObject* go) {
    std::vector<T*> out;
    for (Component* c : go->AllComponents()) {
        auto* t = dynamic_cast<T*>(c);
        if (!t) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
        out.push_back(t);
    }
    return out;
}

// Whether one of the object's components is a T and active, found without building a list: it
// runs for every object shown, hidden or moved.
template <class T>
bool AnyEnabled(GameObject* go) {
    // The callback returns true to go on searching and false at the first active match, so a walk
    // that was cut short means one was found.
    return !go->ForEachComponent([](Component* c) {
        if (!dynamic_cast<T*>(c)) return true;
        auto* b = dynamic_cast<Behaviour*>(c);
        return b && !b->isActiveAndEnabled();
    });
}

bool HasGroup(Transform* t) {
    return t && t->gameObject()->activeInHierarchy() && AnyEnabled<ILayoutGroup>(t->gameObject());
}

// Children come before their parent, so a group can add up sizes its children have already
// computed. An inactive object ends the walk for its whole subtree.
template <class F>
void PostOrder(Transform* t, F fn) {
    if (!t->gameObject()->activeInHierarchy()) return;
    for (int i = 0; i < t->childCount(); ++i) PostOrder(t->GetChild(i), fn);
    fn(t->gameObject());
}

// The parent comes first, so an object has the size its parent gave it before it places its own
// children.
template <class F>
void PreOrder(Transform* t, F fn) {
    if (!t->gameObject()->activeInHierarchy()) return;
    fn(t->gameObject());
    for (int i = 0; i < t->childCount(); ++i) PreOrder(t->GetChild(i), fn);
}

// Largest value among the components of the highest priority that answer (>= 0).
float LayoutProperty(RectTransform* rt, float (ILayoutElement::*prop)() const, float fallback) {
    float result = fallback;
    int best = INT32_MIN;
    for (ILayoutElement* e : Enabled<ILayoutElement>(rt->gameObject())) {
        float v = (e->*prop)();
        if (v < 0) continue;
        int p = e->layoutPriority();
        // Answers of 50 at priority 1 and 80 at priority 0 give 50; with both at priority 1 they
        // give 80.
        if (p > best) {
            result = v;
            best = p;
        } else if (p == best && v > result) {
            result = v;
        }
    }
    return result;
}
}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rt) {
    // Setting sizes during a rebuild triggers requests through RectTransform::Relayout; they are
    // dropped here, not queued.
    State& s = S();
    // An object being deactivated still asks its parents to re-lay out without it.
    if (!rt || s.rebuilding) return;
    // The outermost chain of layout groups above decides this object's place.
    RectTransform* root = rt;
    // The climb ends at the first parent without an active group. With group A holding group B
    // holding an image, a request on the image yields A; with a plain object between A and B it
    // yields B.
    for (Transform* p = rt->parent(); p && HasGroup(p); p = p->parent())
        if (auto* prt = dynamic_cast<RectTransform*>(p)) root = prt;
    // With no active controller on the object and no group above it, a rebuild would have nothing
    // to place.
    if (root == rt && !AnyEnabled<ILayoutController>(rt->gameObject()) && !HasGroup(rt->parent())) return;
    for (auto& r : s.pending)
        if (r.get() == root) return;
    s.pending.emplace_back(root);
}

bool LayoutRebuilder::hasPending() {
    return !S().pending.empty();
}

void LayoutRebuilder::RebuildPending() {
    State& s = S();
    if (s.rebuilding) return;
    // A rebuild may request more (a fitter resizing a parent); a few rounds settle it.
    for (int round = 0; round < 4 && !s.pending.empty(); ++round) {
        // Taking the list out first lets new requests go into a fresh queue while this one is
        // walked. Whatever is left after the last round waits for the next call.
        auto list = std::move(s.pending);
        s.pending.clear();
        for (auto& r : list)
            if (RectTransform* rt = r.get(); rt && rt->gameObject()->activeInHierarchy()) Rebuild(rt);
    }
}

// Leaves the queue alone, so a request already pending for the same root still runs later.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rt) {
    if (rt && !S().rebuilding) Rebuild(rt);
}

void LayoutRebuilder::Rebuild(RectTransform* root) {
    State& s = S();
    s.rebuilding = true;
    try {
        PostOrder(root, [](GameObject* go) {
            for (ILayoutElement* e : Enabled<ILayoutElement>(go)) e->CalculateLayoutInputHorizontal();
        });
        // Controllers of an object's own size (fitters) run before those placing its children.
        auto setAxis = [](GameObject* go, int axis) {
            auto ctrls = Enabled<ILayoutController>(go);
            // The partition is stable, so within each half the controllers keep their component
            // order. A group thus places children inside a size the fitter has already set.
            std::stable_partition(ctrls.begin(), ctrls.end(), [](ILayoutController* c) {
                return dynamic_cast<ILayoutGroup*>(c) == nullptr;
            });
            for (ILayoutController* c : ctrls) axis == 0 ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
        };
        PreOrder(root, [&](GameObject* go) { setAxis(go, 0); });
        // Heights are measured only after the widths are set, so a height that depends on the
        // width sees the final one.
        PostOrder(root, [](GameObject* go) {
            for (ILayoutElement* e : Enabled<ILayoutElement>(go)) e->CalculateLayoutInputVertical();
        });
        PreOrder(root, [&](GameObject* go) { setAxis(go, 1); });
    } catch (...) {
        // An exception ends the remaining passes for this root, but the next root in the queue
        // still gets its turn.
        Debug::LogException(std::current_exception(), "layout rebuild");
    }
    // Must be reached after a failure too: while the flag is set, every later request and rebuild
    // is turned away.
    s.rebuilding = false;
}

float LayoutRebuilder::GetMinSize(RectTransform* rt, int axis) {
    return LayoutProperty(rt, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight, 0);
}

float LayoutRebuilder::GetPreferredSize(RectTransform* rt, int axis) {
    float mn = GetMinSize(rt, axis);
    float pref =
        LayoutProperty(rt, axis == 0 ? &ILayoutElement::preferredWidth : &ILayoutElement::preferredHeight, 0);
    // The preferred size never falls below the minimum: minimum 100 and preferred 60 give 100.
    return std::max(mn, pref);
}

float LayoutRebuilder::GetFlexibleSize(RectTransform* rt, int axis) {
    return LayoutProperty(rt, axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight,
                          0);
}

bool LayoutRebuilder::IsLayoutChild(RectTransform* rt) {
    if (!rt->gameObject()->activeInHierarchy()) return false;
    // One enabled element with the flag is enough to leave layout; a disabled one has no say.
    for (LayoutElement* e : Enabled<LayoutElement>(rt->gameObject()))
        if (e->ignoreLayout()) return false;
    return true;
}

void LayoutRebuilder::ResetForTests() {
    S().pending.clear();
    S().rebuilding = false;
}

}  // namespace engine
