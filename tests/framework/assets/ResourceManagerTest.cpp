// The counted loader and the behaviours that own what they load.
#include <filesystem>
#include <fstream>

#include "AssetsFixture.h"
#include "engine/core/Application.h"

namespace assetstest {
namespace {

using engine::AssetType;
using tessavel::AssetBehaviour;
using tessavel::AssetDataEnum;
using tessavel::ResourceManager;

// Two counts are checked side by side: the manager's own count per key and type, which grows with
// each load, and the store's, which stays at 1 as long as the manager has the entry in its table.
class ResourceManagerTest : public AssetsTest {
protected:
    ResourceManager& rm() { return ResourceManager::Inst(); }
};

// Two loads give a manager count of 2 over one store reference. The first unload leaves 1 and 1;
// the second removes the entry and returns the store reference.
TEST_F(ResourceManagerTest, EachLoadTakesOneReferenceAndTheLastUnloadFrees) {
    Write("Probes/r.skel.json", "R");
    std::shared_ptr<Probe> a, b;
    ASSERT_TRUE(rm().Load("Probes/r", a));
    ASSERT_TRUE(rm().Load("Probes/r", b));
    EXPECT_EQ(a, b);
    EXPECT_EQ(ProbeReads(), 1);
    EXPECT_EQ(rm().ReferenceCount("Probes/r", AssetType::Skeleton), 2);
    EXPECT_EQ(rm().Entry("Probes/r", AssetType::Skeleton)->Type(), AssetDataEnum::Addressable);

    rm().UnLoad("Probes/r");
    EXPECT_EQ(rm().ReferenceCount("Probes/r", AssetType::Skeleton), 1);
    EXPECT_EQ(store().RefCount("Probes/r", AssetType::Skeleton), 1);
    rm().UnLoad("Probes/r");
    EXPECT_EQ(rm().Entry("Probes/r", AssetType::Skeleton), nullptr);
    EXPECT_EQ(store().RefCount("Probes/r", AssetType::Skeleton), 0);
    rm().UnLoad("Probes/r");  // more unloads than loads are harmless
    rm().UnLoad("");

    std::shared_ptr<Probe> again;
    ASSERT_TRUE(rm().Load("Probes/r", again));
    // The test still holds the old object through a and b, yet the file is read a second time:
    // after the last unload a load starts afresh.
    EXPECT_EQ(ProbeReads(), 2);
}

TEST_F(ResourceManagerTest, MissingAndRefusedKeysAnswerFalseAndStoreNothing) {
    const char* keys[] = {"Probes/none", "../Probes/r", "/abs/path", "Probes/a\\b"};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        // Begins non-null so that a failed load is seen to clear the output pointer.
        std::shared_ptr<Probe> p = std::make_shared<Probe>();
        EXPECT_FALSE(rm().Load(key, p));
        EXPECT_EQ(p, nullptr);
        EXPECT_EQ(rm().Entry(key, AssetType::Skeleton), nullptr);
    }
    // Three of the four keys are malformed and must be logged. The first is merely missing, so the
    // test asks for at least three errors and leaves that one open.
    EXPECT_GE(log.Count(engine::LogType::Error), 3u);  // refused keys are logged
}

// The key exists in the built-in folder alone, which changes the entry's type to Resource.
// Counting stays the same: two loads, one store reference, freed by the second unload.
TEST_F(ResourceManagerTest, AKeyOnlyTheBuiltInFolderHoldsIsAResourceEntryCountedAlike) {
    engine::testing::TempDir builtin;
    std::filesystem::create_directories(builtin / "Probes");
    std::ofstream(builtin / "Probes/inside.skel.json") << "I";
    store().SetBuiltinFolder(builtin.path());
    std::shared_ptr<Probe> a, b;
    ASSERT_TRUE(rm().Load("Probes/inside", a));
    ASSERT_TRUE(rm().Load("Probes/inside", b));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text, "I");
    EXPECT_EQ(rm().Entry("Probes/inside", AssetType::Skeleton)->Type(), AssetDataEnum::Resource);
    EXPECT_EQ(rm().ReferenceCount("Probes/inside", AssetType::Skeleton), 2);
    rm().UnLoad("Probes/inside");
    EXPECT_EQ(store().RefCount("Probes/inside", AssetType::Skeleton), 1);
    rm().UnLoad("Probes/inside");
    EXPECT_EQ(rm().Entry("Probes/inside", AssetType::Skeleton), nullptr);
    EXPECT_EQ(store().RefCount("Probes/inside", AssetType::Skeleton), 0);
}

TEST_F(ResourceManagerTest, TwoTypesOfOneKeyAreCountedApart) {
    Write("Probes/both.skel.json", "both");
    std::shared_ptr<Probe> probe;
    std::shared_ptr<engine::TextAsset> text;
    ASSERT_TRUE(rm().Load("Probes/both", probe));
    ASSERT_TRUE(rm().Load("Probes/both", text));
    EXPECT_EQ(text->text(), "both");
    EXPECT_EQ(rm().ReferenceCount("Probes/both", AssetType::Skeleton), 1);
    EXPECT_EQ(rm().ReferenceCount("Probes/both", AssetType::Text), 1);
    // Naming the type releases that entry alone; the probe under the same key keeps its count of
    // 1.
    rm().UnLoad<engine::TextAsset>("Probes/both");
    EXPECT_EQ(rm().Entry("Probes/both", AssetType::Text), nullptr);
    EXPECT_EQ(rm().ReferenceCount("Probes/both", AssetType::Skeleton), 1);
}

// Three records run side by side: one succeeds, one is released before any frame has run, and one
// asks for a missing key. The released one must call neither callback, so the single failure
// counted comes from the missing key.
TEST_F(ResourceManagerTest, AsyncRecordsCallBackOnceOrNeverWhenReleasedEarly) {
    Write("Probes/as.skel.json", "as");
    std::shared_ptr<Probe> got;
    int fails = 0;
    auto ok = rm().LoadAsync<Probe>(
        "Probes/as", [&](std::shared_ptr<Probe> p) { got = p; }, [&] { ++fails; });
    bool early = false;
    auto released = rm().LoadAsync<Probe>(
        "Probes/as", [&](std::shared_ptr<Probe>) { early = true; }, [&] { early = true; });
    EXPECT_TRUE(released->IsLoading());
    EXPECT_TRUE(released->Release());
    auto missing = rm().LoadAsync<Probe>(
        "Probes/gone", [&](std::shared_ptr<Probe>) {}, [&] { ++fails; });
    Settle();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->text, "as");
    EXPECT_FALSE(early);
    EXPECT_EQ(fails, 1);
    EXPECT_FALSE(missing->IsValid());
    // A failed record is invalid but still accepts a release, so callers need not check the result
    // first.
    EXPECT_TRUE(missing->Release());
    // Async loads are not tabled.
    EXPECT_EQ(rm().Entry("Probes/as", AssetType::Skeleton), nullptr);
    // Just the successful record holds a store reference; the one released early left none behind.
    EXPECT_EQ(store().RefCount("Probes/as", AssetType::Skeleton), 1);
    rm().UnLoad(ok);
    EXPECT_EQ(store().RefCount("Probes/as", AssetType::Skeleton), 0);
    EXPECT_TRUE(ok->Release());  // twice is harmless
}

// Adds nothing of its own; it gives the tests a concrete component with the loading behaviour.
class Owner : public AssetBehaviour {};

TEST_F(ResourceManagerTest, BehaviourGivesBackEverythingItTook) {
    Write("Probes/o.skel.json", "o");
    auto* owner = engine::GameObject::Create("Owner")->AddComponent<Owner>();
    std::shared_ptr<Probe> p;
    ASSERT_TRUE(owner->Load("Probes/o", p));
    ASSERT_TRUE(owner->Load("Probes/o", p));
    EXPECT_FALSE(owner->Load("Probes/missing", p));
    // The list has one entry per successful load, so a key loaded twice appears twice and the
    // missing key not at all.
    EXPECT_EQ(owner->LoadedAssetKey.size(), 2u);
    auto record = owner->LoadAnsyc<Probe>("Probes/o", {});
    // The last argument keeps the record out of LoadedHandle, which leaves its release to the
    // caller.
    auto unsaved = owner->LoadAnsyc<Probe>("Probes/o", {}, {}, false);
    EXPECT_EQ(owner->LoadedHandle.size(), 1u);
    Settle();
    // The table holds one store reference for both loads; each record holds its own.
    EXPECT_EQ(store().RefCount("Probes/o", AssetType::Skeleton), 3);

    owner->UnLoad("Probes/o");
    EXPECT_EQ(owner->LoadedAssetKey.size(), 1u);
    EXPECT_EQ(rm().ReferenceCount("Probes/o", AssetType::Skeleton), 1);
    // Gives back the remaining table load and the saved record, taking the store count from 3 to
    // 1.
    owner->UnLoadAll();
    EXPECT_TRUE(owner->LoadedAssetKey.empty());
    EXPECT_TRUE(owner->LoadedHandle.empty());
    EXPECT_EQ(rm().Entry("Probes/o", AssetType::Skeleton), nullptr);
    EXPECT_EQ(store().RefCount("Probes/o", AssetType::Skeleton), 1);  // the unsaved record is the caller's
    rm().UnLoad(unsaved);
    EXPECT_EQ(store().RefCount("Probes/o", AssetType::Skeleton), 0);
}

// The key stands twice in the behaviour's list and has to be unloaded twice on destruction;
// unloading each distinct key once would leave a count of 1.
TEST_F(ResourceManagerTest, DestroyingTheBehaviourReleasesAKeyLoadedTwice) {
    Write("Probes/d.skel.json", "d");
    auto* go = engine::GameObject::Create("Owner");
    auto* owner = go->AddComponent<Owner>();
    std::shared_ptr<Probe> p;
    ASSERT_TRUE(owner->Load("Probes/d", p));
    ASSERT_TRUE(owner->Load("Probes/d", p));
    EXPECT_EQ(rm().ReferenceCount("Probes/d", AssetType::Skeleton), 2);
    engine::DestroyImmediate(go);
    EXPECT_EQ(rm().Entry("Probes/d", AssetType::Skeleton), nullptr);
    EXPECT_EQ(store().RefCount("Probes/d", AssetType::Skeleton), 0);
}

TEST_F(ResourceManagerTest, LocalBundleCopyIsReadWhileItExists) {
    engine::testing::TempDir data;
    // The data path belongs to the process-wide Application, so the old value is kept and put back
    // at the end.
    std::string before = engine::Application::Instance().persistentDataPath();
    engine::Application::Instance().SetPersistentDataPath(data.path());
    engine::BundleInfo info;
    info.name = "helpscene_3";
    info.file = "helpscene_3.bundle";
    const std::string remote = "https://content.example/Tessavel/helpscene_3.bundle";
    // No local copy exists yet, so the remote address comes back unchanged.
    EXPECT_EQ(ResourceManager::InternalIdTransformFunc(info, remote), remote);
    std::filesystem::create_directories(data / "Android");
    std::ofstream(data / "Android/helpscene_3.bundle") << "x";
    std::string local = ResourceManager::InternalIdTransformFunc(info, remote);
    EXPECT_EQ(local.rfind("file://", 0), 0u);
    EXPECT_NE(local.find("/Android/helpscene_3.bundle"), std::string::npos);
    // The file is looked for on each call: once the copy is gone, the same bundle resolves to the
    // remote address again.
    std::filesystem::remove(data / "Android/helpscene_3.bundle");
    EXPECT_EQ(ResourceManager::InternalIdTransformFunc(info, remote), remote);

    // A catalogue name that would leave the folder never names a local file.
    std::filesystem::create_directories(data / "outside");
    // The file really exists, and the Android folder next to it does too, so the joined path would
    // resolve. Only the check on the name can turn it down.
    std::ofstream(data / "outside/x.bundle") << "x";
    info.file = "../outside/x.bundle";
    EXPECT_EQ(ResourceManager::InternalIdTransformFunc(info, remote), remote);
    EXPECT_NE(log.Joined().find("refused"), std::string::npos);
    engine::Application::Instance().SetPersistentDataPath(before);
}

}  // namespace
}  // namespace assetstest
