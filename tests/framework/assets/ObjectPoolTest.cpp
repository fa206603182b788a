// Named pools of display objects and the pool component.
#include "AssetsFixture.h"
#include "engine/assets/Template.h"

namespace assetstest {
namespace {

using engine::AssetType;
using tessavel::ObjectPool;
using tessavel::ObjectPoolManager;
using tessavel::PooledObject;

// Covers two ways of reusing display objects: ObjectPoolManager, which keeps pools by name, and
// ObjectPool, a component that owns its own clones. Both hand out a parked object if they have one
// and otherwise clone a template, and a returned object is made inactive and parked. The manager
// tests follow the template's reference count in the asset store to see when it is loaded and
// released, and step frames where destruction is deferred.
class ObjectPoolTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        // The Shadow child tells a clone of this template from one of RingPiece, which has no
        // children.
        Write("Game/Piece.prefab.json", R"({"name": "Piece", "children": [{"name": "Shadow"}]})");
        Write("Game/RingPiece.prefab.json", R"({"name": "RingPiece"})");
        root = engine::GameObject::Create("Root");
        pools().Init(root);
    }
    static ObjectPoolManager& pools() { return ObjectPoolManager::Instance(); }
    // An object waiting to be destroyed still has a valid Ref, so the pending state is checked as
    // well.
    static bool Alive(const engine::Ref<engine::GameObject>& r) { return r && !r->IsDestroyPending(); }
    int TemplateRefs() { return store().RefCount("Game/Piece", AssetType::Template); }

    engine::GameObject* root = nullptr;
};

TEST_F(ObjectPoolTest, TemplateLoadsOncePerPoolAndClonesAtTheTopLevel) {
    auto* a = pools().GetObj("Game/Piece", "InGameViewPiecePool");
    auto* b = pools().GetObj("Game/Piece", "InGameViewPiecePool");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // The reference belongs to the pool and not to the clones: two clones, one reference.
    EXPECT_EQ(TemplateRefs(), 1);
    // A clone is named after the key it was asked for by, not after the name inside the template.
    EXPECT_EQ(a->name(), "Game/Piece");
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_NE(a->transform()->Find("Shadow"), nullptr);
    // The group object sits under the bound object.
    ASSERT_NE(pools().Group("InGameViewPiecePool"), nullptr);
    EXPECT_EQ(pools().Group("InGameViewPiecePool")->parent(), root->transform());
    // Another key under the same pool name shares the first template.
    auto* ring = pools().GetObj("Game/RingPiece", "InGameViewPiecePool");
    EXPECT_NE(ring->transform()->Find("Shadow"), nullptr);
    // The second key was never loaded, because the pool already had a template.
    EXPECT_EQ(store().RefCount("Game/RingPiece", AssetType::Template), 0);
}

TEST_F(ObjectPoolTest, RecycledObjectComesBackActiveUnderTheGroup) {
    auto* a = pools().GetObj("Game/Piece", "InGameViewPiecePool");
    pools().RecycleObj(a, "InGameViewPiecePool");
    pools().RecycleObj(a, "InGameViewPiecePool");  // parked once however often it is returned
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pools().ParkedCount("InGameViewPiecePool"), 1u);
    EXPECT_EQ(a->transform()->parent(), pools().Group("InGameViewPiecePool"));
    auto* again = pools().GetObj("Game/Piece", "InGameViewPiecePool");
    EXPECT_EQ(again, a);
    EXPECT_TRUE(a->activeSelf());
    // A reused object stays under the group, whereas a fresh clone starts at the top level.
    EXPECT_EQ(a->transform()->parent(), pools().Group("InGameViewPiecePool"));
    EXPECT_EQ(pools().ParkedCount("InGameViewPiecePool"), 0u);
}

TEST_F(ObjectPoolTest, ParkedObjectDestroyedFromOutsideIsSkipped) {
    auto* a = pools().GetObj("Game/Piece", "PieceParticleStar");
    pools().RecycleObj(a, "PieceParticleStar");
    // The pool still has an entry for this object, so the next GetObj has to pass over it and make
    // a new clone.
    engine::DestroyImmediate(a);
    auto* b = pools().GetObj("Game/Piece", "PieceParticleStar");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->activeSelf());
}

TEST_F(ObjectPoolTest, ClearDestroysParkedAndGroupAndReleasesTheTemplateNextFrame) {
    // Both are taken before either is returned; otherwise the second call would hand back the
    // first object.
    auto* parked = pools().GetObj("Game/Piece", "InGameViewPiecePool");
    auto* out = pools().GetObj("Game/Piece", "InGameViewPiecePool");
    pools().RecycleObj(parked, "InGameViewPiecePool");
    engine::Ref<engine::GameObject> parkedRef(parked), outRef(out);
    engine::Ref<engine::GameObject> groupRef(pools().Group("InGameViewPiecePool")->gameObject());
    pools().ClearPool("InGameViewPiecePool");
    // The template outlives the call. The parked object and the group are gone after one frame,
    // and the reference after the second.
    EXPECT_EQ(TemplateRefs(), 1);
    frames.Step();
    EXPECT_FALSE(parkedRef);
    EXPECT_FALSE(groupRef);
    // An object that is handed out is not touched by clearing its pool.
    EXPECT_TRUE(Alive(outRef));
    frames.Step();
    EXPECT_EQ(TemplateRefs(), 0);
    EXPECT_FALSE(pools().HasTemplate("InGameViewPiecePool"));
    // The pool is unknown now: a late return destroys the object.
    pools().RecycleObj(out, "InGameViewPiecePool");
    frames.Step();
    EXPECT_FALSE(outRef);
    // The next use makes the pool and loads again.
    ASSERT_NE(pools().GetObj("Game/Piece", "InGameViewPiecePool"), nullptr);
    EXPECT_EQ(TemplateRefs(), 1);
}

TEST_F(ObjectPoolTest, UnloadableTemplateGivesNothingAndIsLogged) {
    EXPECT_EQ(pools().GetObj("Game/NoSuchPiece", "lockAnimPool"), nullptr);
    // A key that climbs out of the folder gives nothing, just like a missing one.
    EXPECT_EQ(pools().GetObj("../Game/Piece", "lockAnimPool"), nullptr);
    EXPECT_NE(log.Joined().find("ObjectPoolManager: pool lockAnimPool"), std::string::npos);
    // A failed load leaves no template recorded under the pool name.
    EXPECT_FALSE(pools().HasTemplate("lockAnimPool"));
}

TEST_F(ObjectPoolTest, PoolComponentParksItsClonesOnce) {
    auto* original = engine::GameObject::Create("Light");
    auto* holder = engine::GameObject::Create("Lights");
    // The holder is inactive while the component is added, so the template and the size can be set
    // before activation fills the pool.
    holder->SetActive(false);
    auto* pool = holder->AddComponent<ObjectPool>();
    pool->prefab = original;
    pool->initialSize = 2;
    holder->SetActive(true);
    ASSERT_NE(pool->instances, nullptr);
    // Activation has already made the two clones, and a second call must not add two more.
    pool->Initialize();
    EXPECT_EQ(pool->instances->size(), 2u);

    auto* a = pool->GetObject(true);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform()->parent(), holder->transform());
    // Each clone carries a component that points back to the pool it belongs to.
    ASSERT_NE(a->GetComponent<PooledObject>(), nullptr);
    EXPECT_EQ(a->GetComponent<PooledObject>()->pool.get(), pool);
    EXPECT_EQ(pool->instances->size(), 1u);
    pool->ReturnObject(a);
    // A second return of the same object must not park it twice, or two callers could later be
    // given the same clone.
    pool->ReturnObject(a);
    EXPECT_EQ(pool->instances->size(), 2u);
    EXPECT_FALSE(a->activeSelf());

    // The argument decides whether the object comes back active; this one stays inactive.
    auto* b = pool->GetObject(false);
    auto* c = pool->GetObject(true);
    auto* d = pool->GetObject(true);  // the parked ones are used up: a new clone
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(pool->instances->size(), 0u);
    EXPECT_NE(d, c);
    pool->ReturnAllActive();
    // Three objects are out, but only c and d are active. b was taken inactive, so it is passed
    // over and the count is 2, not 3.
    EXPECT_EQ(pool->instances->size(), 2u);
    EXPECT_FALSE(c->activeSelf());
    EXPECT_FALSE(d->activeSelf());
}

TEST_F(ObjectPoolTest, PoolComponentLoadsItsTemplateFromTheBuiltInFolder) {
    engine::testing::TempDir builtin;
    std::filesystem::create_directories(builtin / "Effects");
    std::ofstream(builtin / "Effects/Light.prefab.json") << R"({"name": "Light"})";
    store().SetBuiltinFolder(builtin.path());
    auto* holder = engine::GameObject::Create("Lights");
    auto* pool = holder->AddComponent<ObjectPool>();
    pool->path = "Effects/Light";
    // No prefab is set, so the component loads its template through the store by path and holds a
    // reference to it.
    auto* a = pool->CreateInstance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Light");
    EXPECT_EQ(store().RefCount("Effects/Light", AssetType::Template), 1);
    // Destroying the holder must give that reference back.
    engine::DestroyImmediate(holder);
    EXPECT_EQ(store().RefCount("Effects/Light", AssetType::Template), 0);
}

}  // namespace
}  // namespace assetstest
