/*
 * Builds small GameObject trees and checks how components, objects and active flags are found and
 * reported. The fixture owns the FrameStepper; tests create objects, then compare pointers or a
 * joined string of labels. Destroy takes effect at the end of a stepped frame, so a test looks
 * once before and once after frames.Step(), while DestroyImmediate shows at once. A derived
 * fixture builds one fixed tree with an inactive branch for the child, parent and global searches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"

namespace {

using engine::GameObject;

// An interface a component may implement besides its base.
struct IClickable {
    virtual ~IClickable() = default;
    virtual std::string Tag() const = 0;
};

struct Plain : engine::Component {};
struct Button : engine::Behaviour, IClickable {
    std::string label;
    explicit Button(std::string l = "") : label(std::move(l)) {}
    std::string Tag() const override { return label; }
};
struct Toggle : engine::Behaviour, IClickable {
    std::string Tag() const override { return "toggle"; }
};

// Joins the tags in list order, so one string comparison checks which components were found and in
// what order. An empty list gives an empty string.
std::string Labels(const std::vector<IClickable*>& items) {
    std::string s;
    for (auto* i : items) s += (s.empty() ? "" : ",") + i->Tag();
    return s;
}

class Components : public ::testing::Test {
protected:
    engine::testing::FrameStepper frames;
};

TEST_F(Components, AddGetGetOrAddAndDestroy) {
    auto* go = GameObject::Create("G");
    EXPECT_EQ(go->GetComponent<Button>(), nullptr);
    auto* b = go->AddComponent<Button>("first");
    auto* p = go->AddComponent<Plain>();
    EXPECT_EQ(b->gameObject(), go);
    EXPECT_EQ(b->transform(), go->transform());
    EXPECT_EQ(go->GetComponent<Button>(), b);
    EXPECT_EQ(go->GetComponent<engine::Behaviour>(), b);
    EXPECT_EQ(go->GetComponent<engine::Transform>(), go->transform());
    // The lookup starts from a sibling component and asks for an interface that is no component
    // type itself, so it has to go through the whole object.
    EXPECT_EQ(p->GetComponent<IClickable>(), b);
    // A Button exists, so the same one comes back; the Toggle asked for next is missing and gets
    // added.
    EXPECT_EQ(go->GetOrAddComponent<Button>(), b);
    auto* t = go->GetOrAddComponent<Toggle>();
    EXPECT_EQ(go->GetComponents<IClickable>().size(), 2u);
    EXPECT_EQ(go->AllComponents().size(), 4u);  // the transform too

    engine::Ref<Button> ref(b);
    engine::Destroy(b);
    EXPECT_EQ(go->GetComponent<Button>(), b) << "still attached until the frame ends";
    // The destroy is carried out here. From now on b dangles, and only the Ref can tell that the
    // button is gone.
    frames.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Button>(), nullptr);
    EXPECT_EQ(go->GetComponent<IClickable>(), t);

    engine::DestroyImmediate(p);
    EXPECT_EQ(go->GetComponent<Plain>(), nullptr);
    // The transform and the Toggle are left.
    EXPECT_EQ(go->AllComponents().size(), 2u);
}

TEST_F(Components, TheTransformCannotBeDestroyedAlone) {
    std::vector<std::string> errors;
    // The sink writes to a local vector, so the old sink has to be back in place before the test
    // returns.
    auto old = engine::Debug::SetSink([&](engine::LogType, std::string_view m) { errors.emplace_back(m); });
    auto* go = GameObject::Create("G");
    engine::Destroy(go->transform());
    engine::DestroyImmediate(go->transform());
    // Gives the deferred request a frame end at which it could have taken effect.
    frames.Step();
    engine::Debug::SetSink(old);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(go->transform()->gameObject(), go);
}

// Root R(Button a) > [X(Button b) > [Y(Toggle)], Z inactive (Button c) > [W(Button d)]], V(Button e)
class Hierarchy : public Components {
protected:
    void SetUp() override {
        root = GameObject::Create("R");
        root->AddComponent<Button>("a");
        auto* x = GameObject::Create("X", root->transform());
        x->AddComponent<Button>("b");
        y = GameObject::Create("Y", x->transform());
        y->AddComponent<Toggle>();
        z = GameObject::Create("Z", root->transform());
        z->AddComponent<Button>("c");
        w = GameObject::Create("W", z->transform());
        w->AddComponent<Button>("d");
        // Switched off after its child exists: W keeps its own active flag and is inactive only
        // through Z.
        z->SetActive(false);
        GameObject::Create("V", root->transform())->AddComponent<Button>("e");
    }
    GameObject* root = nullptr;
    GameObject* y = nullptr;
    GameObject* z = nullptr;
    GameObject* w = nullptr;
};

TEST_F(Hierarchy, InChildrenGoesDepthFirstInHierarchyOrder) {
    // X's subtree is finished before R's next child, so toggle comes before e. Z drops out
    // together with everything below it, which removes c and d.
    EXPECT_EQ(Labels(root->GetComponentsInChildren<IClickable>()), "a,b,toggle,e");
    EXPECT_EQ(Labels(root->GetComponentsInChildren<IClickable>(true)), "a,b,toggle,c,d,e");
    EXPECT_EQ(root->GetComponentInChildren<Toggle>(), y->GetComponent<Toggle>());
    EXPECT_EQ(z->GetComponentInChildren<Button>(), nullptr) << "an inactive object is skipped";
    // The search begins at the object itself, so c is found before d.
    EXPECT_EQ(z->GetComponentInChildren<Button>(true)->label, "c");
    EXPECT_EQ(root->GetComponentsInChildren<Plain>().size(), 0u);
    // R, X, Y and V have one transform each; Z and W are skipped.
    EXPECT_EQ(root->GetComponentsInChildren<engine::Transform>().size(), 4u);
}

TEST_F(Hierarchy, InParentWalksUpFromItself) {
    EXPECT_EQ(y->GetComponentInParent<Toggle>(), y->GetComponent<Toggle>());
    EXPECT_EQ(y->GetComponentInParent<Button>()->label, "b");
    // W and its parent Z are both inactive in the hierarchy, so the walk passes d and c and ends
    // at a on the root.
    EXPECT_EQ(w->GetComponentInParent<Button>(), root->GetComponent<Button>())
        << "inactive objects are skipped";
    EXPECT_EQ(w->GetComponentInParent<Button>(true)->label, "d");
    EXPECT_EQ(y->GetComponent<Toggle>()->GetComponentInParent<Toggle>(), y->GetComponent<Toggle>());
    EXPECT_EQ(root->GetComponentInParent<Toggle>(), nullptr);
}

TEST_F(Hierarchy, FindObjectsByTypeAndTag) {
    auto* other = GameObject::Create("Other");
    other->AddComponent<Button>("f");
    other->SetTag("Player");
    y->SetTag("Player");
    w->SetTag("Player");
    EXPECT_TRUE(y->CompareTag("Player"));
    EXPECT_EQ(y->GetComponent<Toggle>()->tag(), "Player");

    // Other is a root created after R, so its f follows the whole of R's tree.
    EXPECT_EQ(Labels(GameObject::FindObjectsOfType<IClickable>()), "a,b,toggle,e,f");
    EXPECT_EQ(Labels(GameObject::FindObjectsOfType<IClickable>(true)), "a,b,toggle,c,d,e,f");
    EXPECT_EQ(GameObject::FindObjectOfType<Toggle>(), y->GetComponent<Toggle>());
    EXPECT_EQ(GameObject::FindObjectOfType<Plain>(), nullptr);
    // W carries the tag as well, but is inactive and so is not found here or in the list below.
    EXPECT_EQ(GameObject::FindWithTag("Player"), y);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{y, other}));
    EXPECT_EQ(GameObject::FindWithTag("Nobody"), nullptr);

    engine::Destroy(other);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{y, other}))
        << "still there until the frame ends";
    frames.Step();
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{y}));
}

TEST_F(Components, ActiveFlagsFollowTheHierarchy) {
    auto* p = GameObject::Create("P");
    auto* c = GameObject::Create("C", p->transform());
    auto* b = c->AddComponent<Button>();
    EXPECT_TRUE(c->activeInHierarchy());
    p->SetActive(false);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_FALSE(b->isActiveAndEnabled());
    // The child's own flag goes off while the parent is off, so switching the parent back on must
    // not wake it.
    c->SetActive(false);
    p->SetActive(true);
    EXPECT_FALSE(c->activeInHierarchy());
    c->SetActive(true);
    // Needs three things together: the object's own flag, an active parent chain and the
    // behaviour's enabled flag.
    EXPECT_TRUE(b->isActiveAndEnabled());
    b->SetEnabled(false);
    EXPECT_FALSE(b->enabled());
    EXPECT_FALSE(b->isActiveAndEnabled());
    c->SetLayer(5);
    EXPECT_EQ(c->layer(), 5);
    EXPECT_EQ(c->tag(), "Untagged");
}

}  // namespace
