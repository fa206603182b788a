/*
 * Checks how templates and live objects become new object trees, whether they come from a builder
 * function, a JSON prefab or an existing object. Mover and Box are probe types whose VisitFields
 * names the fields that prefabs may set, clones copy and dumps write. Most of the file-based tests
 * write a prefab into a temporary folder, refresh the store, load the template by key and
 * instantiate it. Across the tests, references must point inside the new tree, be in place before
 * Awake, and leave no helper objects or asset counts behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssetStoreTestFiles.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// An engine object loaded as an asset (as sprites are).
struct Icon : engine::Object {
    explicit Icon(std::string n) : engine::Object(std::move(n)) {}
};

// Carries one field of each kind the tests need: numbers, text, vector, colour, list, and
// references to an object, a component, a transform and an asset. The AtAwake members are records,
// not settings; their defaults of -1, false and empty mean that Awake has not run.
struct Mover : engine::Behaviour {
    float speed = 1.0f;
    int steps = 0;
    std::string label;
    Vector3 target;
    Color tint;
    std::vector<std::string> tags;
    Ref<GameObject> follow;
    Ref<Mover> buddy;
    Ref<Transform> anchor;
    Ref<Icon> icon;
    // What Awake saw: fields and references must be in place by then.
    float speedAtAwake = -1.0f;
    bool buddyAtAwake = false;
    std::string parentAtAwake;

    void Awake() override {
        speedAtAwake = speed;
        buddyAtAwake = static_cast<bool>(buddy);
        // The root's name tells where the object stood when it woke: "Canvas" means that it had
        // already been moved under its final parent.
        Transform* p = transform()->root();
        parentAtAwake = p ? p->gameObject()->name() : "";
    }
    // These names are the keys a prefab may use under "fields"; another name, such as "sped", is
    // refused. The AtAwake records are left out, so a clone gets them from its own Awake and not
    // from the original.
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("speed", speed);
        v.Field("steps", steps);
        v.Field("label", label);
        v.Field("target", target);
        v.Field("tint", tint);
        v.Field("tags", tags);
        v.Field("follow", follow);
        v.Field("buddy", buddy);
        v.Field("anchor", anchor);
        v.Field("icon", icon);
    }
};

// Stands in for the UI layer's rectangle transform.
struct Box : Transform {
    Vector2 sizeDelta{100, 100};
    // Only sizeDelta is offered, which makes "pivot" an unknown field in the bad prefab cases.
    void VisitFields(engine::FieldVisitor& v) override { v.Field("sizeDelta", sizeDelta); }
};

// Left out of RegisterTestTypes, so that cloning meets a component it cannot create.
struct Unlisted : engine::Component {};

void RegisterTestTypes(engine::ComponentRegistry& r) {
    r.Register<Mover>("Mover");
    // The name matters more than the type: a node with a "rect" gets whatever is registered as
    // "RectTransform".
    r.Register<Box>("RectTransform");
}

class Templates : public ::testing::Test {
protected:
    // The types go into the registry given to the store and also into the shared instance, because
    // engine::Instantiate takes no registry when it clones a live object. The constructor runs for
    // each test, so registering a name again in the shared instance has to be allowed.
    Templates() {
        RegisterTestTypes(registry);
        RegisterTestTypes(engine::ComponentRegistry::Instance());
        store.SetComponentRegistry(&registry);
        store.AddRoot(files.path());
    }

    // Members are destroyed in reverse order, so the store goes first, while the registry it
    // points to and the folder it reads still exist.
    engine::testing::FrameStepper frames;
    assets_test::TempFolder files;
    engine::ComponentRegistry registry;
    engine::AssetStore store;
};

TEST_F(Templates, ABuilderTemplateIsMadeUnderItsParentAndWakesThere) {
    store.RegisterTemplate("Main/TestPanel", [](Transform* parent) {
        auto* root = GameObject::Create("TestPanel", parent);
        root->transform()->SetLocalPosition({1, 2, 0});
        auto* child = GameObject::Create("Close", root->transform());
        // AddComponent returns before speed and buddy are set. The test later expects Awake to
        // have seen both, so waking has to wait until the builder has returned.
        auto* m = child->AddComponent<Mover>();
        m->speed = 4;
        m->buddy = m;
        return root;
    });
    auto* canvas = GameObject::Create("Canvas");
    canvas->transform()->SetPosition({10, 0, 0});
    // The template was registered as "Main/TestPanel". The "Assets/" prefix and the ".prefab"
    // ending must lead to the same key.
    auto t = store.Load<engine::Template>("Assets/Main/TestPanel.prefab");
    ASSERT_TRUE(t);

    GameObject* local = t->Instantiate(canvas->transform());
    ASSERT_TRUE(local);
    EXPECT_EQ(local->transform()->parent(), canvas->transform());
    EXPECT_EQ(local->transform()->localPosition(), Vector3(1, 2, 0));
    // The local position is kept, so the canvas offset is added: 10 + 1 = 11.
    EXPECT_EQ(local->transform()->position(), Vector3(11, 2, 0));
    auto* m = local->GetComponentInChildren<Mover>();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->speedAtAwake, 4);
    EXPECT_TRUE(m->buddyAtAwake);
    EXPECT_EQ(m->parentAtAwake, "Canvas") << "woke only once in place";

    // With true, the world position is kept instead: the panel stays at x = 1 although its parent
    // is at 10, which makes its local x -9.
    GameObject* world = engine::Instantiate(*t, canvas->transform(), true);
    ASSERT_TRUE(world);
    EXPECT_EQ(world->transform()->position(), Vector3(1, 2, 0));
    EXPECT_NE(world, local);
    EXPECT_EQ(canvas->transform()->childCount(), 2);
    EXPECT_EQ(GameObject::Find("Staging"), nullptr) << "the staging object is gone";
}

// Makes a template under itself while it is being destroyed.
struct LastWish : engine::Behaviour {
    std::shared_ptr<engine::Template> t;
    // Points at a variable of the test, since the component itself is gone by the time the result
    // is read.
    bool* madeOne = nullptr;
    void OnDestroy() override { *madeOne = t->Instantiate(transform()) != nullptr; }
};

TEST_F(Templates, AParentBeingDestroyedGetsNoTree) {
    auto t =
        engine::MakeBuilderTemplate([](Transform* parent) { return GameObject::Create("Gift", parent); });
    auto* dying = GameObject::Create("Dying");
    auto* wish = dying->AddComponent<LastWish>();
    wish->t = t;
    // Starts as true, so finding false proves that OnDestroy ran and got null from Instantiate.
    bool madeOne = true;
    wish->madeOne = &madeOne;
    frames.Step();
    assets_test::LogCapture log;
    engine::DestroyImmediate(dying);
    EXPECT_FALSE(madeOne);
    EXPECT_TRUE(log.Contains("cannot go under a parent being destroyed")) << log.All();
    // The refused tree must not survive at the scene root, nor may the object it was staged under.
    EXPECT_EQ(GameObject::Find("Gift"), nullptr);
    EXPECT_EQ(GameObject::Find("Staging"), nullptr);
}

TEST_F(Templates, CloningALiveObjectRemapsInnerReferencesAndKeepsOuterOnes) {
    auto* outsider = GameObject::Create("Outsider");
    auto* card = GameObject::Create("Card");
    card->transform()->SetLocalScale({2, 2, 2});
    auto* front = GameObject::Create("Front", card->transform());
    auto* back = GameObject::Create("Back", card->transform());
    auto* f = front->AddComponent<Mover>();
    auto* b = back->AddComponent<Mover>();
    f->speed = 2.5f;
    f->steps = -3;
    f->label = "front";
    f->target = {1, 2, 3};
    f->tint = Color(0.5f, 0.25f, 0, 1);
    f->tags = {"a", "b"};
    // The two Movers refer to each other, so neither can be copied completely before the other
    // exists: references can only be settled once the whole tree has been made. Of the other
    // references, follow on the front leaves the tree, while anchor and the back's follow stay
    // inside it.
    f->buddy = b;
    f->follow = outsider;
    f->anchor = card->transform();
    b->buddy = f;
    b->follow = back;
    // A disabled component on an inactive object: the two flags are separate, and the clone must
    // carry both.
    b->SetEnabled(false);
    back->SetActive(false);
    back->AddComponent<Unlisted>();

    assets_test::LogCapture log;
    auto* parent = GameObject::Create("Parent");
    GameObject* clone = engine::Instantiate(card, parent->transform());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->name(), "Card");
    ASSERT_TRUE(clone->transform()->Find("Front"));
    auto* cf = clone->transform()->Find("Front")->GetComponent<Mover>();
    ASSERT_TRUE(cf);
    EXPECT_NE(cf, f);
    EXPECT_EQ(clone->transform()->parent(), parent->transform());
    EXPECT_EQ(clone->transform()->localScale(), Vector3(2, 2, 2));
    Transform* cbT = clone->transform()->Find("Back");
    ASSERT_TRUE(cbT);
    auto* cb = cbT->GetComponent<Mover>();
    ASSERT_TRUE(cb);

    EXPECT_EQ(cf->speed, 2.5f);
    EXPECT_EQ(cf->steps, -3);
    EXPECT_EQ(cf->label, "front");
    EXPECT_EQ(cf->target, Vector3(1, 2, 3));
    EXPECT_EQ(cf->tint, Color(0.5f, 0.25f, 0, 1));
    EXPECT_EQ(cf->tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(cf->buddy.get(), cb) << "inner reference points into the clone";
    EXPECT_EQ(cb->buddy.get(), cf);
    EXPECT_EQ(cb->follow.get(), cbT->gameObject());
    EXPECT_EQ(cf->anchor.get(), clone->transform());
    EXPECT_EQ(cf->follow.get(), outsider) << "outer reference is kept";
    EXPECT_TRUE(cf->buddyAtAwake) << "references were set before Awake";
    EXPECT_FALSE(cbT->gameObject()->activeSelf());
    EXPECT_FALSE(cb->enabled());
    // Remapping must write to the clone's fields only.
    EXPECT_EQ(f->buddy.get(), b) << "the original is untouched";
    // A component of an unregistered type is left out and logged, and the rest of the clone still
    // succeeds.
    EXPECT_EQ(cbT->GetComponent<Unlisted>(), nullptr);
    EXPECT_TRUE(log.Contains("unregistered type")) << log.All();

    // Cloning through a component copies that component's object only: "Back" is outside now.
    Mover* lone = engine::Instantiate(f, parent->transform());
    ASSERT_TRUE(lone);
    EXPECT_EQ(lone->gameObject()->name(), "Front");
    EXPECT_EQ(lone->transform()->parent(), parent->transform());
    // Only Front was copied, so its references to Back and to the card above it now lead out of
    // the tree and keep pointing at the originals.
    EXPECT_EQ(lone->buddy.get(), b);
    EXPECT_EQ(lone->anchor.get(), card->transform());
}

TEST_F(Templates, CloningKeepsWorldPlacementWhenAsked) {
    auto* holder = GameObject::Create("Holder");
    holder->transform()->SetPosition({5, 0, 0});
    auto* item = GameObject::Create("Item", holder->transform());
    item->transform()->SetLocalPosition({1, 0, 0});
    auto* target = GameObject::Create("Target");
    target->transform()->SetPosition({0, 10, 0});

    GameObject* kept = engine::Instantiate(item, target->transform(), true);
    // Item stands at 5 + 1 = 6 in the world. To stay there under a parent at (0, 10, 0), its local
    // position becomes (6, -10, 0).
    EXPECT_EQ(kept->transform()->position(), Vector3(6, 0, 0));
    GameObject* local = engine::Instantiate(item, target->transform(), false);
    // Here the local (1, 0, 0) is kept and the new parent adds its 10 in y.
    EXPECT_EQ(local->transform()->position(), Vector3(1, 10, 0));
    GameObject* root = engine::Instantiate(item);
    // Without a parent argument the clone goes to the scene root, not beside the original under
    // Holder.
    EXPECT_EQ(root->transform()->parent(), nullptr);
}

// Reference paths start at the prefab's root and not at the node that holds them: "." on Shadow
// means Piece. A plain string leaves the component to the field's type, so "buddy" finds the Mover
// on Shadow, while the object form names the component itself. The tint has three numbers, and its
// alpha becomes 1.
constexpr const char* kPiecePrefab = R"({
  "name": "Piece",
  "position": [1, 2, 0],
  "scale": [2, 2, 1],
  "rect": {"sizeDelta": [64, 32]},
  "components": [
    {"type": "Mover", "fields": {"speed": 3, "label": "root", "tint": [1, 0, 0], "buddy": "Shadow",
                                 "anchor": {"path": "Shadow", "component": "RectTransform"}}}
  ],
  "children": [
    {"name": "Shadow", "active": false, "tag": "Decor", "layer": 5, "rect": {},
     "components": [{"type": "Mover", "enabled": false, "fields": {"follow": ".", "tags": ["x"]}}]}
  ]
})";

TEST_F(Templates, AJsonPrefabBuildsItsTreeWithFieldsAndReferences) {
    // The key is the path without ".prefab.json". Refresh has to follow the write so that the
    // store finds the new file.
    files.Write("Game/Piece.prefab.json", kPiecePrefab);
    store.Refresh();
    auto t = store.Load<engine::Template>("Game/Piece");
    ASSERT_TRUE(t);
    auto* parent = GameObject::Create("Board");
    GameObject* piece = t->Instantiate(parent->transform());
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->name(), "Piece");
    EXPECT_EQ(piece->transform()->localPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(piece->transform()->localScale(), Vector3(2, 2, 1));
    auto* box = dynamic_cast<Box*>(piece->transform());
    ASSERT_TRUE(box) << "a node with \"rect\" gets the registered RectTransform";
    EXPECT_EQ(box->sizeDelta, Vector2(64, 32));

    auto* m = piece->GetComponent<Mover>();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->speedAtAwake, 3.0f);
    // Shadow is a child of the node that refers to it, so the reference can be filled only after
    // the children exist, yet it must be there before Awake.
    EXPECT_TRUE(m->buddyAtAwake);
    EXPECT_EQ(m->label, "root");
    EXPECT_EQ(m->tint, Color(1, 0, 0, 1));
    Transform* shadow = piece->transform()->Find("Shadow");
    ASSERT_TRUE(shadow);
    auto* sm = shadow->GetComponent<Mover>();
    EXPECT_EQ(m->buddy.get(), sm);
    EXPECT_EQ(m->anchor.get(), shadow);
    EXPECT_EQ(sm->follow.get(), piece);
    EXPECT_FALSE(sm->enabled());
    EXPECT_EQ(sm->tags, (std::vector<std::string>{"x"}));
    EXPECT_FALSE(shadow->gameObject()->activeSelf());
    EXPECT_EQ(shadow->gameObject()->tag(), "Decor");
    EXPECT_EQ(shadow->gameObject()->layer(), 5);

    GameObject* second = t->Instantiate(parent->transform());
    EXPECT_NE(second, piece);
    // References are resolved anew for each instance; otherwise the second piece would point at
    // the first one's Shadow.
    EXPECT_EQ(second->GetComponent<Mover>()->buddy.get(),
              second->transform()->Find("Shadow")->GetComponent<Mover>());
}

TEST_F(Templates, BadPrefabsFailNamingTheFileAndTheNode) {
    struct Case {
        const char* json;
        const char* message;
    };
    // The message only has to occur somewhere in the error, so some cases give just its telling
    // part. For the numbers out of range: 1e39 is above the largest float, about 3.4e38;
    // 18446744073709551615 would turn into -1 as a signed integer; and 4294967301 is 2^32 + 5, so
    // cut to 32 bits it would pass as layer 5.
    const Case cases[] = {
        {R"({"name": "P", "components": [{"type": "Sparkle"}]})",
         "node \"P\": unknown component \"Sparkle\""},
        {R"({"name": "P", "children": [{"name": "C", "components": [{"type": "Mover", "fields": {"speed": "fast"}}]}]})",
         "node \"P/C\": component \"Mover\": field \"speed\": expected a number"},
        {R"({"name": "P", "components": [{"type": "Mover", "fields": {"sped": 1}}]})",
         "node \"P\": component \"Mover\": unknown field \"sped\""},
        {R"({"name": "P", "components": [{"type": "Mover", "fields": {"steps": 1.5}}]})",
         "field \"steps\": expected an integer"},
        {R"({"name": "P", "components": [{"type": "Mover", "fields": {"target": [1, 2]}}]})",
         "field \"target\": expected [x, y, z]"},
        {R"({"name": "P", "components": [{"type": "Mover", "fields": {"buddy": "Nobody"}}]})",
         "node \"P\": component \"Mover\": field \"buddy\": no node \"Nobody\""},
        {R"({"name": "P", "components": [{"type": "Mover", "fields": {"anchor": {"path": ".", "component": "Nope"}}}]})",
         "unknown component \"Nope\""},
        {R"({"name": "P", "rect": {"pivot": [0, 0]}})", "node \"P\": rect: unknown field \"pivot\""},
        {R"({"name": "P", "colour": [1, 1, 1]})", "node \"P\": unknown node key \"colour\""},
        {R"({"name": "P", "children": [{"active": true}]})", "a node needs a non-empty \"name\""},
        {R"({"name": "P", "components": [{"type": "Transform"}]})", "is a transform"},
        {R"({"name": "P", "components": [{"type": "Behaviour"}]})", "is a base class"},
        {R"({"name": "P", "position": [0, 0]})", "\"position\" must be [x, y, z]"},
        // Numbers beyond the field's type would turn infinite or wrap to another value.
        {R"({"name": "P", "position": [1e39, 0, 0]})", "\"position\" must be [x, y, z]"},
        {R"({"name": "P", "components": [{"type": "Mover", "fields": {"speed": -1e39}}]})",
         "field \"speed\": expected a number"},
        {R"({"name": "P", "components": [{"type": "Mover", "fields": {"target": [0, 1e300, 0]}}]})",
         "field \"target\": expected [x, y, z]"},
        {R"({"name": "P", "components": [{"type": "Mover", "fields": {"steps": 18446744073709551615}}]})",
         "field \"steps\": expected an integer"},
        {R"({"name": "P", "layer": 4294967301})", "\"layer\" must be an integer"},
        {R"({"name": "P", )", "not valid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // The cases reuse one file name, so each needs its own Refresh before the load.
        files.Write("Game/Bad.prefab.json", c.json);
        store.Refresh();
        // Created anew for each case, so a message from an earlier one cannot satisfy the check.
        assets_test::LogCapture log;
        auto h = store.LoadAsync<engine::Template>("Game/Bad");
        // The failed status is read after a frame has been stepped, not right after the request.
        frames.Step();
        EXPECT_EQ(h.Status(), engine::AsyncStatus::Failed);
        EXPECT_NE(h.Error().find("Game/Bad.prefab.json"), std::string::npos) << h.Error();
        EXPECT_NE(h.Error().find(c.message), std::string::npos) << h.Error();
        EXPECT_TRUE(log.Contains(c.message)) << log.All();
        // Loading builds the tree once to find such errors, so they appear at load and not at the
        // first Instantiate. Whatever was built before the error has to be removed again.
        EXPECT_EQ(GameObject::Find("P"), nullptr) << "the trial build leaves nothing behind";
    }
}

TEST_F(Templates, TheDumpOfALiveTreeIsAPrefabOfTheSameTree) {
    files.Write("Game/Piece.prefab.json", kPiecePrefab);
    store.Refresh();
    auto t = store.Load<engine::Template>("Game/Piece");
    ASSERT_TRUE(t);
    GameObject* piece = t->Instantiate();
    auto* outsider = GameObject::Create("Outsider");
    nlohmann::json dump = engine::DumpObject(piece, registry);
    // The prefab used the short form "Shadow", but the dump spells out path and component. Its
    // text therefore differs from the file's, and the comparison below is between two dumps.
    EXPECT_EQ(dump["components"][0]["fields"]["buddy"],
              (nlohmann::json{{"path", "Shadow"}, {"component", "Mover"}}));
    EXPECT_EQ(dump["children"][0]["active"], false);

    std::string error;
    auto again = engine::ParsePrefab(dump.dump(), "dump", registry, error);
    ASSERT_TRUE(again) << error;
    GameObject* copy = again->Instantiate();
    // Dump, parse, build and dump again must end where it began; a field lost or changed on the
    // way would show as a difference.
    EXPECT_EQ(engine::DumpObject(copy, registry), dump);

    // An object outside the tree has no path in it, so the dump records its name under "object"
    // instead.
    piece->GetComponent<Mover>()->follow = outsider;
    nlohmann::json withOuter = engine::DumpObject(piece, registry);
    EXPECT_EQ(withOuter["components"][0]["fields"]["follow"]["object"], "Outsider");
}

TEST_F(Templates, APrefabRefersToAssetsByKeyAndHoldsThemWhileItLives) {
    // Stands in for a real sprite loader: the file's bytes become the icon's name, so "star.png"
    // needs no picture data and the name shows which file was loaded.
    store.RegisterLoader(engine::AssetType::Sprite, [](const engine::AssetSource& s, std::string&) {
        return engine::MakeBoxedAsset(std::make_shared<Icon>(s.bytes));
    });
    files.Write("Icons/star.png", "star");
    files.Write("Game/Reward.prefab.json", R"({"name": "Reward", "components": [
        {"type": "Mover", "fields": {"icon": {"asset": "Assets/Icons/star", "type": "sprite"}}}]})");
    files.Write("Game/Broken.prefab.json", R"({"name": "Broken", "components": [
        {"type": "Mover", "fields": {"icon": {"asset": "Icons/none", "type": "sprite"}}}]})");
    // A prefab that needs itself in order to load. The store has to notice this instead of loading
    // it again and again.
    files.Write("Game/Loop.prefab.json", R"({"name": "Loop", "components": [
        {"type": "Mover", "fields": {"icon": {"asset": "Game/Loop", "type": "template"}}}]})");
    store.Refresh();

    auto t = store.Load<engine::Template>("Game/Reward");
    ASSERT_TRUE(t);
    // The prefab says "Assets/Icons/star", but the asset is counted under the key without the
    // prefix. The count is 1 before an instance exists, so the template itself holds the sprite.
    EXPECT_EQ(store.RefCount("Icons/star", engine::AssetType::Sprite), 1);
    GameObject* a = t->Instantiate();
    GameObject* b = t->Instantiate();
    ASSERT_TRUE(a->GetComponent<Mover>()->icon);
    EXPECT_EQ(a->GetComponent<Mover>()->icon->name(), "star");
    EXPECT_EQ(a->GetComponent<Mover>()->icon, b->GetComponent<Mover>()->icon) << "one asset, shared";

    // Both holders must let go: Release gives back the store's load, and t is the test's own
    // pointer. Only then does the template go and return its sprite. The instances a and b are
    // still alive and do not keep the count up.
    store.Release("Game/Reward");
    t.reset();
    EXPECT_EQ(store.RefCount("Icons/star", engine::AssetType::Sprite), 0)
        << "the template gave its reference back";

    assets_test::LogCapture log;
    EXPECT_EQ(store.Load<engine::Template>("Game/Broken"), nullptr);
    EXPECT_TRUE(
        log.Contains("Game/Broken.prefab.json: node \"Broken\": component \"Mover\": field \"icon\": "
                     "cannot load asset \"Icons/none\""))
        << log.All();
    EXPECT_EQ(store.Load<engine::Template>("Game/Loop"), nullptr);
    EXPECT_TRUE(log.Contains("needs itself")) << log.All();
    // A failed load must not leave a count behind.
    EXPECT_EQ(store.RefCount("Game/Loop", engine::AssetType::Template), 0);
}

// A prefab still held when the store is reset gives its assets back while the store's entries go:
// the store must not be walking the map it is tearing down (the chapter scenes' prefabs hold their
// sprites this way).
TEST_F(Templates, AResetWithAPrefabStillHoldingAssetsLetsItGiveThemBack) {
    store.RegisterLoader(engine::AssetType::Sprite, [](const engine::AssetSource& s, std::string&) {
        return engine::MakeBoxedAsset(std::make_shared<Icon>(s.bytes));
    });
    files.Write("Icons/star.png", "star");
    files.Write("Icons/moon.png", "moon");
    files.Write("Game/Pair.prefab.json", R"({"name": "Pair", "components": [
        {"type": "Mover", "fields": {"icon": {"asset": "Icons/star", "type": "sprite"}}}],
        "children": [{"name": "Second", "components": [
        {"type": "Mover", "fields": {"icon": {"asset": "Icons/moon", "type": "sprite"}}}]}]})");
    store.Refresh();
    // The returned pointer is dropped at once and Release is not called, so the store's own entry
    // is what keeps the prefab alive until the reset.
    ASSERT_TRUE(store.Load<engine::Template>("Game/Pair"));
    // The moon is used only by the child node, so assets of nested nodes are held as well.
    EXPECT_EQ(store.RefCount("Icons/moon", engine::AssetType::Sprite), 1);
    store.ResetForTests();
    EXPECT_EQ(store.RefCount("Icons/star", engine::AssetType::Sprite), 0);
    EXPECT_EQ(store.RefCount("Game/Pair", engine::AssetType::Template), 0);
}

}  // namespace
