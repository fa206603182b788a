/*
 * Checks placement, reparenting, sibling order and lookup of transforms. The placement tests build
 * parent and child from TRS tables and compare the engine's results with Apply, a separate
 * calculation of the same formula. The sibling tests play lists of moves and compare the order
 * with a plain vector, or with the same moves made outside an outer SiblingMoveBatch. Each test
 * owns a FrameStepper, or takes one from its fixture, so that it starts with an empty scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SiblingMoveBatch.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

struct TRS {
    Vector3 t;
    Vector3 euler;  // degrees
    // Scale has a default of 1 because a zero scale would collapse every point onto the position.
    Vector3 s{1, 1, 1};
};

// The placement formula written out: scale, then turn about Z, X and Y, then move.
Vector3 Apply(const TRS& trs, Vector3 p) {
    auto rad = [](float d) { return d * 3.14159265358979f / 180.0f; };
    // Each step builds the whole new vector before assigning it, so all its components are
    // computed from the old p. The order of the steps matters: scaling after a turn would stretch
    // along other axes.
    p = {p.x * trs.s.x, p.y * trs.s.y, p.z * trs.s.z};
    float cz = std::cos(rad(trs.euler.z)), sz = std::sin(rad(trs.euler.z));
    p = {cz * p.x - sz * p.y, sz * p.x + cz * p.y, p.z};
    float cx = std::cos(rad(trs.euler.x)), sx = std::sin(rad(trs.euler.x));
    p = {p.x, cx * p.y - sx * p.z, sx * p.y + cx * p.z};
    float cy = std::cos(rad(trs.euler.y)), sy = std::sin(rad(trs.euler.y));
    // The signs make a turn of 90 degrees about Y carry +Z to +X: (0, 0, 1) becomes (1, 0, 0).
    p = {cy * p.x + sy * p.z, p.y, -sy * p.x + cy * p.z};
    return p + trs.t;
}

// Compares each component with a small tolerance, since the two sides round differently in their
// float trigonometry.
void ExpectNearVec(Vector3 actual, Vector3 expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tol) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, tol) << actual << " vs " << expected;
}

// Sets local values only, so where the object ends up in the world depends on its parents.
void Place(Transform* t, const TRS& trs) {
    t->SetLocalPosition(trs.t);
    t->SetLocalEulerAngles(trs.euler);
    t->SetLocalScale(trs.s);
}

struct ChainCase {
    const char* name;
    TRS parent;
    TRS child;
    // In the child's local space.
    Vector3 point;
};

void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << c.name;
}

class TransformChain : public ::testing::TestWithParam<ChainCase> {
protected:
    engine::testing::FrameStepper frames;
};

// From simple to mixed, so the first case that fails hints at the part that is wrong. Mirroring is
// done with negative scales.
const ChainCase kChains[] = {
    {"Identity", {}, {}, {1, 2, 3}},
    {"Translate", {{1, 2, 3}, {}, {1, 1, 1}}, {{-4, 5, 0.5f}, {}, {1, 1, 1}}, {0, 0, 0}},
    {"TurnAboutZ", {{0, 0, 0}, {0, 0, 90}, {1, 1, 1}}, {{1, 0, 0}, {0, 0, 0}, {1, 1, 1}}, {1, 0, 0}},
    {"TurnAboutY", {{0, 0, 0}, {0, 90, 0}, {1, 1, 1}}, {{0, 0, 2}, {0, 45, 0}, {1, 1, 1}}, {1, 0, 0}},
    {"TurnAboutX", {{0, 1, 0}, {90, 0, 0}, {1, 1, 1}}, {{0, 1, 0}, {-30, 0, 0}, {1, 1, 1}}, {0, 1, 0}},
    {"EulerOrderZXY", {{0, 0, 0}, {30, 60, 90}, {1, 1, 1}}, {{1, 2, 3}, {10, 20, 30}, {1, 1, 1}}, {1, 1, 1}},
    {"UniformScale",
     {{5, 0, 0}, {0, 0, 45}, {2, 2, 2}},
     {{1, 1, 0}, {0, 0, -45}, {0.5f, 0.5f, 0.5f}},
     {2, 0, 0}},
    {"NonUniformScale", {{0, 0, 0}, {0, 0, 0}, {2, 3, 4}}, {{1, 1, 1}, {0, 0, 90}, {1, 2, 1}}, {1, 1, 1}},
    {"MirroredX", {{1, 0, 0}, {0, 0, 0}, {-1, 1, 1}}, {{2, 0, 0}, {0, 0, 30}, {1, 1, 1}}, {1, 0, 0}},
    {"MirroredChildUnderTurnedParent",
     {{0, 0, 0}, {0, 180, 0}, {1, 1, 1}},
     {{1, 2, 0}, {0, 0, 0}, {-2, 1, -1}},
     {1, 1, 1}},
    {"Everything",
     {{-3, 4, 1}, {15, 200, -40}, {1.5f, -1, 2}},
     {{0.5f, -2, 3}, {300, 10, 70}, {-1, 2, 0.5f}},
     {2, -1, 4}},
};

TEST_P(TransformChain, WorldPlacementComposesParentAndChild) {
    const ChainCase& c = GetParam();
    auto* parent = GameObject::Create("Parent");
    auto* child = GameObject::Create("Child", parent->transform());
    Place(parent->transform(), c.parent);
    Place(child->transform(), c.child);
    Transform* t = child->transform();

    // The innermost placement comes first. In NonUniformScale the point (1, 1, 1) is scaled to (1,
    // 2, 1), turned to (-2, 1, 1) and moved to (-1, 2, 2) by the child; the parent's scale then
    // gives (-2, 6, 8).
    Vector3 world = Apply(c.parent, Apply(c.child, c.point));
    ExpectNearVec(t->TransformPoint(c.point), world);
    ExpectNearVec(t->position(), Apply(c.parent, c.child.t));
    // The way back from the world has to return the point it started from.
    ExpectNearVec(t->InverseTransformPoint(world), c.point);
    ExpectNearVec(t->worldToLocalMatrix().MultiplyPoint3x4(t->localToWorldMatrix().MultiplyPoint3x4(c.point)),
               c.point);
    // The expected world scale is the plain product per axis, whatever the turns: (2, 3, 4) and
    // (1, 2, 1) give (2, 6, 4).
    ExpectNearVec(t->lossyScale(), Vector3::Scale(c.parent.s, c.child.s));

    // Moving the parent moves the child's cached placement with it.
    parent->transform()->SetLocalPosition(c.parent.t + Vector3{10, 0, 0});
    // The parent is a root, so 10 on its local x is 10 in the world. The reads above have already
    // used the child's matrices, so one that was not refreshed would fail here.
    ExpectNearVec(t->TransformPoint(c.point), world + Vector3{10, 0, 0});
}

INSTANTIATE_TEST_SUITE_P(Cases, TransformChain, ::testing::ValuesIn(kChains),
                         [](const auto& info) { return std::string(info.param.name); });

// A child and the two parents it moves between; both Reparent tests run on each case.
struct ReparentCase {
    const char* name;
    // Left at its defaults this is still a real parent object, placed at the origin without turn
    // or scale.
    TRS from;  // the old parent
    // the new parent; all-default means none (the object becomes a root)
    TRS to;
    TRS child;
};

void PrintTo(const ReparentCase& c, std::ostream* os) {
    *os << c.name;
}

class Reparent : public ::testing::TestWithParam<ReparentCase> {
protected:
    engine::testing::FrameStepper frames;
};

// Parents whose scale commutes with the child's turn, where world placement can be kept exactly.
const ReparentCase kReparents[] = {
    {"RootToMoved", {}, {{3, -2, 1}, {}, {1, 1, 1}}, {{1, 1, 1}, {0, 0, 30}, {1, 1, 1}}},
    {"RootToTurned", {}, {{0, 1, 0}, {0, 0, 90}, {1, 1, 1}}, {{2, 0, 0}, {0, 45, 0}, {1, 1, 1}}},
    {"TurnedToTurned",
     {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
     {{-1, 0, 0}, {30, 0, 60}, {1, 1, 1}},
     {{1, 0, 0}, {0, 0, 10}, {1, 1, 1}}},
    {"ScaledToScaled",
     {{0, 0, 0}, {0, 0, 45}, {2, 2, 2}},
     {{4, 4, 0}, {0, 0, -90}, {0.5f, 0.5f, 0.5f}},
     {{1, 0, 0}, {0, 0, 20}, {3, 1, 1}}},
    {"ToMirrored", {}, {{1, 0, 0}, {0, 0, 0}, {-1, -1, -1}}, {{2, 1, 0}, {10, 20, 30}, {1, 2, 1}}},
    {"ToRoot", {{5, 5, 5}, {0, 0, 180}, {2, 2, 2}}, {}, {{1, 0, 0}, {0, 0, 90}, {1, 1, 1}}},
};

TEST_P(Reparent, KeepingWorldPlacementKeepsWhereItIs) {
    const ReparentCase& c = GetParam();
    auto* from = GameObject::Create("From");
    auto* to = GameObject::Create("To");
    Place(from->transform(), c.from);
    Place(to->transform(), c.to);
    // Looks at position and turn but not at scale, so a case whose new parent has nothing but a
    // scale would be taken for a move to the root.
    bool toRoot = c.to.t == Vector3{} && c.to.euler == Vector3{};
    auto* child = GameObject::Create("Child", from->transform());
    Place(child->transform(), c.child);
    Transform* t = child->transform();
    // The origin and the tip of each axis together fix the whole placement: position, turn, scale
    // and mirroring.
    Vector3 probes[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3 before[4];
    // Has to be read before the move, as it is the reference for what must stay.
    for (int i = 0; i < 4; ++i) before[i] = t->TransformPoint(probes[i]);

    // With true the local values are recomputed so that the world placement stays the same.
    t->SetParent(toRoot ? nullptr : to->transform(), true);
    EXPECT_EQ(t->parent(), toRoot ? nullptr : to->transform());
    for (int i = 0; i < 4; ++i) ExpectNearVec(t->TransformPoint(probes[i]), before[i]);
}

TEST_P(Reparent, KeepingLocalValuesMovesWithTheNewParent) {
    const ReparentCase& c = GetParam();
    auto* from = GameObject::Create("From");
    auto* to = GameObject::Create("To");
    Place(from->transform(), c.from);
    Place(to->transform(), c.to);
    auto* child = GameObject::Create("Child", from->transform());
    Place(child->transform(), c.child);
    Transform* t = child->transform();

    // With false the local values stay as they are, and the object jumps to wherever they lead
    // under the new parent. This test uses the To object even in the ToRoot case, where it has the
    // default placement.
    t->SetParent(to->transform(), false);
    ExpectNearVec(t->localPosition(), c.child.t);
    ExpectNearVec(t->localScale(), c.child.s);
    EXPECT_EQ(t->localRotation(), Quaternion::Euler(c.child.euler));
    // Only the new parent enters the expected value; a trace of the old one would show here.
    ExpectNearVec(t->TransformPoint({1, 1, 1}), Apply(c.to, Apply(c.child, {1, 1, 1})));
}

INSTANTIATE_TEST_SUITE_P(Cases, Reparent, ::testing::ValuesIn(kReparents),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Transform, WorldSettersUnderATurnedScaledParent) {
    engine::testing::FrameStepper frames;
    auto* parent = GameObject::Create("P");
    // A parent that is moved, turned and scaled at once, so that each world setter has to undo all
    // three.
    Place(parent->transform(), {{1, 2, 0}, {0, 0, 90}, {2, 2, 2}});
    Transform* t = GameObject::Create("C", parent->transform())->transform();

    t->SetPosition({3, 3, 0});
    ExpectNearVec(t->position(), {3, 3, 0});
    // The offset from the parent is (2, 1, 0); turned back by 90 degrees it is (1, -2, 0), and
    // halved for the scale it is (0.5, -1, 0).
    ExpectNearVec(t->localPosition(), {0.5f, -1, 0});

    t->SetRotation(Quaternion::Euler(0, 0, 135));
    // 135 degrees in the world less the parent's 90.
    ExpectNearVec(t->localEulerAngles(), {0, 0, 45});
    ExpectNearVec(t->eulerAngles(), {0, 0, 135});
    ExpectNearVec(t->right(), Quaternion::Euler(0, 0, 135) * Vector3::right());

    t->Translate({1, 0, 0});  // along its own right
    // The step is one unit in the world; the parent's scale of 2 does not stretch it.
    ExpectNearVec(t->position(), Vector3{3, 3, 0} + Quaternion::Euler(0, 0, 135) * Vector3::right());
    t->Rotate({0, 0, 10});
    ExpectNearVec(t->localEulerAngles(), {0, 0, 55});
}

TEST(Transform, ChildrenAndSiblingOrder) {
    engine::testing::FrameStepper frames;
    Transform* p = GameObject::Create("P")->transform();
    Transform* a = GameObject::Create("A", p)->transform();
    Transform* b = GameObject::Create("B", p)->transform();
    Transform* c = GameObject::Create("C", p)->transform();
    // The children's names joined in sibling order, so one string shows the whole list.
    auto order = [p] {
        std::string s;
        for (int i = 0; i < p->childCount(); ++i) s += p->GetChild(i)->name();
        return s;
    };
    EXPECT_EQ(p->childCount(), 3);
    EXPECT_EQ(order(), "ABC");
    EXPECT_EQ(c->GetSiblingIndex(), 2);
    c->SetAsFirstSibling();
    EXPECT_EQ(order(), "CAB");
    c->SetAsLastSibling();
    EXPECT_EQ(order(), "ABC");
    // The index is the place after the move: with A taken out the list is BC, and putting it in at
    // 1 gives BAC.
    a->SetSiblingIndex(1);
    EXPECT_EQ(order(), "BAC");
    b->SetSiblingIndex(99);  // clamped
    EXPECT_EQ(order(), "ACB");
    b->SetSiblingIndex(-5);
    EXPECT_EQ(order(), "BAC");
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    // One past the last child gives null.
    EXPECT_EQ(p->GetChild(3), nullptr);
    EXPECT_EQ(a->root(), p);
    EXPECT_TRUE(a->IsChildOf(p));
    EXPECT_FALSE(p->IsChildOf(a));

    a->SetParent(nullptr);
    EXPECT_EQ(order(), "BC");
    EXPECT_EQ(a->parent(), nullptr);
    p->DetachChildren();
    EXPECT_EQ(p->childCount(), 0);
    // A was already a root; detaching adds B and C beside P, which makes four.
    EXPECT_EQ(engine::SceneManager::GetRootGameObjects().size(), 4u);
}

// Every move of a long run, to either end, into the middle, in both directions and clamped, leaves
// the children (and the scene's roots) in the order a plain list given the same erase and insert
// holds, and every index read back is the object's place in it.
struct SiblingRun {
    const char* name;
    // True runs the moves on the scene's root objects, false on the children of one parent.
    bool roots;
};

class SiblingMoves : public ::testing::TestWithParam<SiblingRun> {};

TEST_P(SiblingMoves, MatchAPlainListAfterEveryMove) {
    engine::testing::FrameStepper frames;
    // No parent object is made for the roots run, so the scene's list holds just the nine moved
    // objects.
    Transform* parent = GetParam().roots ? nullptr : GameObject::Create("P")->transform();
    std::vector<Transform*> made;
    for (int i = 0; i < 9; ++i)
        made.push_back(GameObject::Create("N" + std::to_string(i), parent)->transform());
    // The list the moves act on, as the transform or the scene shows it.
    auto shown = [&] {
        std::vector<Transform*> out;
        if (parent)
            for (int i = 0; i < parent->childCount(); ++i) out.push_back(parent->GetChild(i));
        else
            for (GameObject* go : engine::SceneManager::GetRootGameObjects()) out.push_back(go->transform());
        // Built afresh from the public calls each time, so it shows what a user of the list would
        // see.
        return out;
    };
    // Taken from the engine once; from here on the model changes only through its own erase and
    // insert.
    std::vector<Transform*> model = shown();
    const int last = int(model.size()) - 1;
    // (object, index): first and last places, neighbours both ways, far jumps both ways, clamped
    // ends, and moves that change nothing.
    const std::vector<std::pair<int, int>> moves = {{8, 0},    {0, last}, {4, 5},  {5, 4},  {1, last - 1},
                                                    {7, 1},    {3, 3},    {2, 99}, {6, -4}, {6, 0},
                                                    {8, last}, {5, 2},    {2, 6},  {7, 0}};
    // Each move acts on the list left by the one before, so their order matters: {6, 0} changes
    // nothing only because {6, -4} has just put that object first.
    for (auto [object, index] : moves) {
        Transform* t = made[size_t(object)];
        const int from = int(std::find(model.begin(), model.end(), t) - model.begin());
        SCOPED_TRACE(std::string(t->name()) + " from " + std::to_string(from) + " to " +
                     std::to_string(index));
        EXPECT_EQ(t->GetSiblingIndex(), from);
        model.erase(model.begin() + from);
        // After the erase one place fewer is left, so an index of last appends. Clamping turns 99
        // into last and -4 into 0.
        model.insert(model.begin() + std::clamp(index, 0, last), t);
        t->SetSiblingIndex(index);
        EXPECT_EQ(shown(), model);
        // Every object is asked, not just the moved one, because a move shifts the index of all
        // those it passes.
        for (size_t i = 0; i < model.size(); ++i)
            EXPECT_EQ(model[i]->GetSiblingIndex(), int(i)) << model[i]->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SiblingMoves,
                         ::testing::Values(SiblingRun{"Children", false}, SiblingRun{"Roots", true}),
                         [](const ::testing::TestParamInfo<SiblingRun>& info) {
                             return std::string(info.param.name);
                         });

// Moves to either end made inside a SiblingMoveBatch (nested or not) leave the children in the
// order the same moves made one by one leave them, and every read or change of the list between
// them sees that order too.
struct HeldStep {
    // Place in the list of made objects: 0 to 6 are a to g, and new children follow from 7. It
    // must be a valid place even for steps that do not use it, and an object may not be used again
    // after 'X'.
    int object;
    // 'F' to the front, 'B' to the back (SetSiblingIndex past the end), 'L' SetAsLastSibling,
    // 'M' to index 3, 'R' its index read, 'N' a new child made, 'O' over to the other parent,
    // 'X' destroyed at once, '[' and ']' an inner batch opened and closed.
    char what;
};
struct HeldRun {
    const char* name;
    // Played from the first to the last, each on the order the earlier ones left.
    std::vector<HeldStep> steps;
};
void PrintTo(const HeldRun& run, std::ostream* os) { *os << run.name; }

class HeldSiblingMoves : public ::testing::TestWithParam<HeldRun> {
protected:
    // The run's reads and both parents' orders after it, as names.
    static std::vector<std::string> Play(const std::vector<HeldStep>& steps, bool held) {
        // Local to the call, so the second play does not find the objects of the first.
        engine::testing::FrameStepper frames;
        Transform* p = GameObject::Create("P")->transform();
        Transform* q = GameObject::Create("Q")->transform();
        std::vector<Transform*> made;
        for (int i = 0; i < 7; ++i) made.push_back(GameObject::Create(std::string(1, char('a' + i)), p)->transform());
        // The other parent already has a child, so its final order also shows at which end an
        // object moved by 'O' arrives.
        GameObject::Create("z", q);
        std::vector<std::string> out;
        // Optionals let a batch open and close in the middle of the steps. The inner one opens on
        // '[' in both plays: nested in the held one, alone in the plain one.
        std::optional<engine::SiblingMoveBatch> outer, inner;
        if (held) outer.emplace();
        for (const HeldStep& step : steps) {
            Transform* t = made[size_t(step.object)];
            switch (step.what) {
                case 'F': t->SetAsFirstSibling(); break;
                // Takes the clamping path to the end, unlike 'L', which asks for the end by name.
                case 'B': t->SetSiblingIndex(99); break;
                case 'L': t->SetAsLastSibling(); break;
                case 'M': t->SetSiblingIndex(3); break;
                // Read while the batch is still open, so it must already count the moves made so
                // far.
                case 'R': out.push_back(t->name() + "@" + std::to_string(t->GetSiblingIndex())); break;
                // The name uses the size before the push, so the first new child is n7 and is
                // object 7 in later steps.
                case 'N': made.push_back(GameObject::Create("n" + std::to_string(made.size()), p)->transform()); break;
                case 'O': t->SetParent(q, false); break;
                case 'X': engine::DestroyImmediate(t->gameObject()); break;
                case '[': inner.emplace(); break;
                case ']': inner.reset(); break;
            }
        }
        // Closes the batch before the final orders are read, so those check what it leaves behind.
        // Without a batch this does nothing.
        outer.reset();
        for (Transform* parent : {p, q}) {
            std::string order;
            // The space keeps names of different lengths apart, as in "g n7".
            for (int i = 0; i < parent->childCount(); ++i) order += parent->GetChild(i)->name() + " ";
            out.push_back(order);
        }
        return out;
    }
};

TEST_P(HeldSiblingMoves, LeaveTheOrderOfTheMovesOneByOne) {
    const auto& steps = GetParam().steps;
    const auto plain = Play(steps, false), held = Play(steps, true);
    // For FrontsInARow both plays should give "a g e b c d f": the last object moved to the front
    // stands first.
    EXPECT_EQ(held, plain);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeldSiblingMoves,
    ::testing::Values(
        HeldRun{"FrontsInARow", {{1, 'F'}, {4, 'F'}, {6, 'F'}, {0, 'F'}}},
        HeldRun{"BacksInARow", {{5, 'L'}, {0, 'B'}, {3, 'L'}, {6, 'L'}}},
        HeldRun{"BothEndsMixed", {{2, 'F'}, {3, 'L'}, {5, 'F'}, {0, 'L'}, {6, 'F'}}},
        HeldRun{"MovedAgainToTheOtherEnd", {{2, 'F'}, {4, 'F'}, {2, 'L'}, {4, 'L'}, {2, 'F'}}},
        HeldRun{"TheSameEndTwice", {{3, 'F'}, {1, 'F'}, {3, 'F'}, {6, 'L'}, {0, 'L'}, {6, 'L'}}},
        HeldRun{"AlreadyAtItsEnd", {{0, 'F'}, {6, 'L'}}},
        HeldRun{"AMoveToTheMiddleBetween", {{5, 'F'}, {1, 'L'}, {2, 'M'}, {6, 'F'}, {0, 'L'}}},
        HeldRun{"ReadsBetween", {{4, 'F'}, {4, 'R'}, {0, 'R'}, {6, 'F'}, {3, 'L'}, {3, 'R'}, {6, 'R'}}},
        HeldRun{"ANewChildBetween", {{2, 'L'}, {0, 'N'}, {4, 'L'}, {5, 'F'}, {7, 'F'}}},
        HeldRun{"OverToAnotherParentBetween", {{2, 'F'}, {3, 'L'}, {2, 'O'}, {5, 'F'}}},
        HeldRun{"DestroyedBetween", {{1, 'F'}, {4, 'L'}, {1, 'X'}, {6, 'F'}, {4, 'R'}}},
        HeldRun{"NestedBatches", {{3, 'F'}, {0, '['}, {5, 'F'}, {1, 'L'}, {0, ']'}, {2, 'F'}, {5, 'R'}}}),
    [](const ::testing::TestParamInfo<HeldRun>& info) { return std::string(info.param.name); });

TEST(Transform, ParentingUnderItsOwnDescendantIsRefused) {
    engine::testing::FrameStepper frames;
    Transform* p = GameObject::Create("P")->transform();
    Transform* c = GameObject::Create("C", p)->transform();
    // Either call would close a loop in the hierarchy, so the parent is left as it was, even when
    // an object is given itself.
    p->SetParent(c);
    p->SetParent(p);
    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_EQ(c->parent(), p);
}

TEST(Transform, FindByNameAndPath) {
    engine::testing::FrameStepper frames;
    auto* root = GameObject::Create("Canvas");
    auto* panel = GameObject::Create("Panel", root->transform());
    auto* content = GameObject::Create("Content", panel->transform());
    auto* item = GameObject::Create("Item", content->transform());
    auto* hidden = GameObject::Create("Hidden", content->transform());
    // Stays in the tree but inactive, which separates the two lookups: Transform::Find still
    // returns it and GameObject::Find does not.
    hidden->SetActive(false);

    EXPECT_EQ(root->transform()->Find("Panel"), panel->transform());
    EXPECT_EQ(root->transform()->Find("Item"), nullptr) << "a bare name is a direct child only";
    EXPECT_EQ(root->transform()->Find("Panel/Content/Item"), item->transform());
    EXPECT_EQ(root->transform()->Find("Panel/Content/Hidden"), hidden->transform())
        << "finds inactive children";
    EXPECT_EQ(root->transform()->Find("Panel/Missing"), nullptr);
    EXPECT_EQ(root->transform()->Find(""), nullptr);

    // Unlike the lookup on a transform, this one finds a bare name at any depth.
    EXPECT_EQ(GameObject::Find("Item"), item);
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Content/Item"), item);
    EXPECT_EQ(GameObject::Find("/Canvas/Panel"), panel);
    EXPECT_EQ(GameObject::Find("Panel/Content/Item"), item) << "a path may start below the roots";
    EXPECT_EQ(GameObject::Find("/Panel"), nullptr) << "a leading slash anchors at a root";
    EXPECT_EQ(GameObject::Find("/Canvas"), root);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr) << "only active objects";
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Content/Hidden"), nullptr);
}

TEST(Transform, ReplaceTransformKeepsPlacementAndChildren) {
    struct Wide : Transform {
        // Shifts only the position used for placement; the stored local position stays as set, and
        // the checks below rely on that difference.
        Vector3 EffectiveLocalPosition() const override { return localPosition_ + Vector3{100, 0, 0}; }
    };
    engine::testing::FrameStepper frames;
    auto* p = GameObject::Create("P");
    Place(p->transform(), {{1, 2, 3}, {0, 0, 90}, {2, 2, 2}});
    auto* child = GameObject::Create("C", p->transform());
    child->transform()->SetLocalPosition({1, 0, 0});
    // Local (1, 0, 0) is doubled to 2, turned onto y and added to (1, 2, 3), which gives (1, 4,
    // 3).
    ExpectNearVec(child->transform()->position(), {1, 4, 3});  // caches the child's matrix

    // The object takes over the new transform, so its transform has to be asked for again instead
    // of using an older pointer.
    Transform* replaced = p->ReplaceTransform(std::make_unique<Wide>());
    EXPECT_EQ(p->transform(), replaced);
    EXPECT_EQ(replaced->childCount(), 1);
    EXPECT_EQ(child->transform()->parent(), replaced);
    // The stored value is carried over without the 100 that the new class adds.
    ExpectNearVec(replaced->localPosition(), {1, 2, 3});
    // The extra 100 on x reaches the child through its parent, so the child's cached matrix must
    // have been dropped in the exchange.
    ExpectNearVec(child->transform()->position(), {101, 4, 3});
}

}  // namespace
