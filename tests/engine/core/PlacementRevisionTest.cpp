// The placement revision: every change of a transform's placement or parent moves it on, so a
// caller that saw it unchanged knows no transform moved; hierarchy order and reads leave it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlacementRevision.h"
#include "engine/core/Transform.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// One row of the table: an action on three transforms and whether it must change the revision. The
// child starts out under a, and b is a separate root that can serve as a new parent.
struct RevisionCase {
    const char* name;
    std::function<void(Transform& a, Transform& b, Transform& child)> act;
    bool moves;
};

TEST(PlacementRevisionTest, PlacementAndParentChangesMoveItOnOrderAndReadsDoNot) {
    const RevisionCase cases[] = {
        {"local position, even to the same value",
         [](Transform& a, Transform&, Transform&) { a.SetLocalPosition(a.localPosition()); }, true},
        {"local rotation",
         [](Transform& a, Transform&, Transform&) {
             a.SetLocalRotation(engine::Quaternion::Euler(0, 0, 30));
         },
         true},
        {"local scale",
         [](Transform& a, Transform&, Transform&) {
             a.SetLocalScale({2, 2, 2});
         },
         true},
        {"world position",
         [](Transform&, Transform&, Transform& c) {
             c.SetPosition({5, 6, 0});
         },
         true},
        {"a new parent", [](Transform&, Transform& b, Transform& c) { c.SetParent(&b, false); }, true},
        {"sibling order",
         [](Transform&, Transform&, Transform& c) {
             // The child really changes places here: it starts at index 0, goes last behind its
             // sibling, then returns to 0. Only order is touched, so the revision must stay put.
             c.SetAsFirstSibling();
             c.SetAsLastSibling();
             c.SetSiblingIndex(0);
         },
         false},
        {"reads",
         [](Transform& a, Transform&, Transform& c) {
             (void)c.position();
             (void)a.localToWorldMatrix();
             (void)c.GetSiblingIndex();
             (void)a.childCount();
         },
         false},
    };
    for (const RevisionCase& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case gets its own stepper and hierarchy, so reparenting or moving in one row cannot
        // affect the next.
        engine::testing::FrameStepper frames;
        GameObject* a = GameObject::Create("a");
        GameObject* b = GameObject::Create("b");
        GameObject* child = GameObject::Create("child", a->transform());
        // Without a second child under a, the reordering calls would have nothing to reorder.
        GameObject::Create("sibling", a->transform());
        (void)child->transform()->position();  // matrices clean, so that a dirty one cannot hide a change
        // Taken after the setup, so that creating and parenting the objects cannot be mistaken for
        // the effect of the action.
        const std::uint64_t before = engine::PlacementRevision();
        k.act(*a->transform(), *b->transform(), *child->transform());
        // Only a difference is checked, not its size, so an action may move the revision on by
        // more than one.
        EXPECT_EQ(engine::PlacementRevision() != before, k.moves);
    }
}

}  // namespace
