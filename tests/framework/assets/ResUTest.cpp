// The keyed loader without counts: merged requests, failures, release timing, clones, queues.
#include <stdexcept>
#include <vector>

#include "AssetsFixture.h"
#include "engine/ui/Image.h"

namespace assetstest {
namespace {

using engine::AssetType;
using tessavel::ResQueue;
using tessavel::ResQueueU;
using tessavel::ResU;
using tessavel::ResUnloadMgr;

// Probes are the test asset read from .skel.json files and are tracked as AssetType::Skeleton.
// Requests with a callback finish as frames run, which Settle takes care of; requests without one
// return the asset directly.
class ResUTest : public AssetsTest {};

// Three requests made before any frame share one file read and one store reference, and each still
// gets its own callback with the same object.
TEST_F(ResUTest, MergedRequestsLoadOnceAndCallBackInRequestOrder) {
    Write("Probes/a.skel.json", "A");
    std::vector<int> order;
    std::vector<std::shared_ptr<Probe>> got;
    // The number is captured by value, so each callback reports its own place; a reference would
    // dangle once the loop is over.
    for (int i = 1; i <= 3; ++i)
        ResU::LoadAsset<Probe>("Probes/a", [&, i](const std::string& key, std::shared_ptr<Probe> p) {
            EXPECT_EQ(key, "Probes/a");
            order.push_back(i);
            got.push_back(p);
        });
    EXPECT_TRUE(ResU::IsLoading("Probes/a", AssetType::Skeleton));
    EXPECT_TRUE(order.empty());
    Settle();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(got[0]->text, "A");
    EXPECT_EQ(got[1], got[0]);
    EXPECT_EQ(got[2], got[0]);
    EXPECT_EQ(ProbeReads(), 1);
    EXPECT_EQ(store().RefCount("Probes/a", AssetType::Skeleton), 1);
    EXPECT_FALSE(ResU::IsLoading("Probes/a", AssetType::Skeleton));

    // Loaded now: the answer comes inside the request, and takes no further reference.
    bool inside = false;
    ResU::LoadAsset<Probe>("Probes/a",
                           [&](const std::string&, std::shared_ptr<Probe> p) { inside = p == got[0]; });
    EXPECT_TRUE(inside);
    EXPECT_EQ(ResU::LoadAsset<Probe>("Probes/a"), got[0]);
    EXPECT_EQ(store().RefCount("Probes/a", AssetType::Skeleton), 1);

    // One unload is enough after five requests, because this loader holds a single store reference
    // per loaded entry however often it was asked for. The release happens inside the call here,
    // unlike in the delayed tests below.
    ResU::UnloadAsset("Probes/a");
    EXPECT_FALSE(ResU::IsLoaded("Probes/a", AssetType::Skeleton));
    EXPECT_EQ(store().RefCount("Probes/a", AssetType::Skeleton), 0);
}

// A failure is not remembered: both waiters get a null asset and the entry disappears, so the same
// key loads normally once its file exists.
TEST_F(ResUTest, FailedLoadCallsEveryWaiterWithNothingAndTheNextRequestLoadsAgain) {
    int calls = 0, empty = 0;
    for (int i = 0; i < 2; ++i)
        ResU::LoadAsset<Probe>("Probes/late", [&](const std::string&, std::shared_ptr<Probe> p) {
            ++calls;
            // The comparison adds 1 for a null asset, so equal totals mean that each call came
            // empty-handed.
            empty += p == nullptr;
        });
    Settle();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(empty, 2);
    EXPECT_FALSE(ResU::IsLoaded("Probes/late", AssetType::Skeleton));
    EXPECT_FALSE(ResU::IsLoading("Probes/late", AssetType::Skeleton));
    // The logged text says that loading the resource failed and then gives the path, which is the
    // key.
    EXPECT_NE(log.Joined().find("加载资源失败，路径：Probes/late"), std::string::npos) << log.Joined();

    Write("Probes/late.skel.json", "L");
    std::shared_ptr<Probe> got;
    ResU::LoadAsset<Probe>("Probes/late", [&](const std::string&, std::shared_ptr<Probe> p) { got = p; });
    Settle();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->text, "L");
}

// Exceptions are caught per callback. The second waiter throws after recording itself, and the
// last one must still run, giving 1, 2, 3.
TEST_F(ResUTest, ThrowingCallbackIsLoggedAndTheRestStillRun) {
    Write("Probes/t.skel.json", "T");
    std::vector<int> ran;
    ResU::LoadAsset<Probe>("Probes/t", [&](const std::string&, std::shared_ptr<Probe>) { ran.push_back(1); });
    ResU::LoadAsset<Probe>("Probes/t", [&](const std::string&, std::shared_ptr<Probe>) {
        ran.push_back(2);
        throw std::runtime_error("boom");
    });
    // An empty callback among the waiters has to be skipped; calling an empty std::function would
    // throw.
    ResU::LoadAsset<Probe>("Probes/t", {});
    ResU::LoadAsset<Probe>("Probes/t", [&](const std::string&, std::shared_ptr<Probe>) { ran.push_back(3); });
    Settle();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_NE(log.Joined().find("path:Probes/t Ex:boom"), std::string::npos) << log.Joined();
}

TEST_F(ResUTest, KeysThatLeaveTheirRootFailWithALoggedError) {
    Write("Probes/ok.skel.json", "ok");
    // In order: a leading parent step, an absolute path, an empty segment, parent steps in the
    // middle, a drive letter and a backslash. Several of them point at or near the file written
    // above, so a failure cannot be put down to a missing file alone.
    const char* bad[] = {"../Probes/ok",   "/etc/passwd",  "Probes//ok",
                         "Probes/../../x", "C:/Probes/ok", "Probes\\ok"};
    for (const char* key : bad) {
        SCOPED_TRACE(key);
        size_t errors = log.Count(engine::LogType::Error);
        EXPECT_EQ(ResU::LoadAsset<Probe>(key), nullptr);
        EXPECT_GT(log.Count(engine::LogType::Error), errors);

        bool called = false;
        // Starts as a real object, so a null at the end proves that the callback overwrote it.
        std::shared_ptr<Probe> got = std::make_shared<Probe>();
        ResU::LoadAsset<Probe>(key, [&](const std::string&, std::shared_ptr<Probe> p) {
            called = true;
            got = p;
        });
        Settle();
        EXPECT_TRUE(called);
        EXPECT_EQ(got, nullptr);
        EXPECT_FALSE(ResU::IsLoading(key, AssetType::Skeleton));
    }
    // The refusal comes before any file access: not one probe was read, although Probes/ok exists.
    EXPECT_EQ(ProbeReads(), 0);
    EXPECT_EQ(ResU::LoadedCount(), 0u);

    // A sprite name from downloaded text goes through the same check.
    auto* go = engine::GameObject::Create("Icon");
    auto* image = go->AddComponent<engine::Image>();
    // The call returns the key it built from atlas and sprite name, which is what the error
    // message must contain.
    std::string key = ResU::LoadSpriteFromAtlas(image, "Common", "../../../etc/passwd");
    Settle();
    EXPECT_EQ(image->sprite(), nullptr);
    EXPECT_NE(log.Joined().find("加载资源失败，路径：" + key), std::string::npos);
}

// Entries are told apart by key and type together. Each of the two types holds its own store
// reference, and an unload by key alone gives back both.
TEST_F(ResUTest, OneKeyLoadedAsTwoTypesKeepsTwoEntries) {
    Write("Probes/two.skel.json", "two");
    auto probe = ResU::LoadAsset<Probe>("Probes/two");
    auto text = ResU::LoadAsset<engine::TextAsset>("Probes/two");
    ASSERT_TRUE(probe);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "two");
    // The second type is answered as itself, not as "nothing" because the key was taken.
    EXPECT_EQ(ResU::LoadAsset<Probe>("Probes/two"), probe);
    EXPECT_EQ(ResU::LoadedCount(), 2u);
    ResU::UnloadAsset("Probes/two");
    EXPECT_EQ(ResU::LoadedCount(), 0u);
    EXPECT_EQ(store().RefCount("Probes/two", AssetType::Skeleton), 0);
    EXPECT_EQ(store().RefCount("Probes/two", AssetType::Text), 0);
}

// The blocking request finishes first while the other is still pending. When the pending one
// completes it must hand out the same object and keep no second reference, or the single unload
// below would leave the count at 1.
TEST_F(ResUTest, BlockingLoadDuringAPendingOneKeepsOneReference) {
    Write("Probes/b.skel.json", "B");
    std::shared_ptr<Probe> late;
    ResU::LoadAsset<Probe>("Probes/b", [&](const std::string&, std::shared_ptr<Probe> p) { late = p; });
    auto now = ResU::LoadAsset<Probe>("Probes/b");
    ASSERT_TRUE(now);
    Settle();
    EXPECT_EQ(late, now);
    EXPECT_EQ(store().RefCount("Probes/b", AssetType::Skeleton), 1);
    ResU::UnloadAsset("Probes/b");
    EXPECT_EQ(store().RefCount("Probes/b", AssetType::Skeleton), 0);
}

// Absence is a normal answer here: the callback gets null inside the call and nothing is logged as
// an error. LoadAsset, by contrast, logs a missing key.
TEST_F(ResUTest, ByLocationAnswersAMissingKeyAtOnceWithoutAnError) {
    bool called = false;
    size_t errors = log.Count(engine::LogType::Error);
    ResU::LoadAssetByLocation<Probe>(
        "Assets/Res/Textures/NotAtlas/HelpGameRoles/nobody",
        [&](const std::string&, std::shared_ptr<Probe> p) { called = p == nullptr; });
    EXPECT_TRUE(called);
    EXPECT_EQ(log.Count(engine::LogType::Error), errors);

    // A picture name that would leave the root is an error, but still answered.
    bool refused = false;
    ResU::LoadAssetByLocation<Probe>(
        "Assets/Res/Textures/NotAtlas/HelpGameRoles/../../../../x",
        [&](const std::string&, std::shared_ptr<Probe> p) { refused = p == nullptr; });
    EXPECT_TRUE(refused);
    EXPECT_GT(log.Count(engine::LogType::Error), errors);

    // The file lies under Res/ and is asked for as Assets/Res/, so the lookup has to cope with the
    // leading folder name.
    Write("Res/Textures/NotAtlas/HelpGameRoles/anna.skel.json", "anna");
    std::shared_ptr<Probe> got;
    ResU::LoadAssetByLocation<Probe>("Assets/Res/Textures/NotAtlas/HelpGameRoles/anna",
                                     [&](const std::string&, std::shared_ptr<Probe> p) { got = p; });
    // A key that does exist is loaded over the coming frames, so nothing has arrived yet.
    EXPECT_FALSE(got);
    Settle();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->text, "anna");
}

// A request with no live parent from the start gets no callback at all, while one whose parent
// dies during the load is called with null. Code that counts callbacks has to allow for both.
TEST_F(ResUTest, InstantiateClonesUnderALiveParentOnly) {
    Write("Widgets/Star.prefab.json", R"({"name": "Star", "children": [{"name": "Glow"}]})");
    auto* parent = engine::GameObject::Create("Parent");
    engine::GameObject* clone = nullptr;
    ResU::Instantiate("Widgets/Star", parent->transform(),
                      [&](const std::string&, engine::GameObject* go) { clone = go; });
    Settle();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->transform()->parent(), parent->transform());
    EXPECT_NE(clone->transform()->Find("Glow"), nullptr);

    // Loaded: the clone comes inside the call.
    engine::GameObject* second = nullptr;
    ResU::Instantiate("Widgets/Star", parent->transform(),
                      [&](const std::string&, engine::GameObject* go) { second = go; });
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, clone);

    // Destroyed parent: nothing happens at all.
    auto* gone = engine::GameObject::Create("Gone");
    engine::DestroyImmediate(gone);
    bool called = false;
    ResU::Instantiate("Widgets/Star", nullptr,
                      [&](const std::string&, engine::GameObject*) { called = true; });
    Settle();
    EXPECT_FALSE(called);

    // A parent destroyed while the load runs gets a callback with nothing.
    ResU::Clear();
    auto* doomed = engine::GameObject::Create("Doomed");
    bool calledEmpty = false;
    ResU::Instantiate("Widgets/Star", doomed->transform(),
                      [&](const std::string&, engine::GameObject* go) { calledEmpty = go == nullptr; });
    engine::DestroyImmediate(doomed);
    Settle();
    EXPECT_TRUE(calledEmpty);
    // Releasing the key does not take the clones with it.
    ResU::UnloadAsset("Widgets/Star");
    Settle();
    EXPECT_NE(parent->transform()->Find("Star"), nullptr);
}

TEST_F(ResUTest, UnloadOfAnUnknownKeyDoesNothing) {
    Write("Probes/k.skel.json", "K");
    // The returned pointer is dropped at once; the loader's own entry is what keeps the probe
    // loaded.
    ASSERT_TRUE(ResU::LoadAsset<Probe>("Probes/k"));
    ResU::UnloadAsset("Probes/never");
    ResU::UnloadAssetWithoutDelay("Probes/never");
    EXPECT_TRUE(ResU::IsLoaded("Probes/k", AssetType::Skeleton));
    ResU::Clear();
    EXPECT_EQ(ResU::LoadedCount(), 0u);
    EXPECT_EQ(store().RefCount("Probes/k", AssetType::Skeleton), 0);
}

// Each test starts with one loaded probe, the delay switched on and a live ResUnloadMgr that
// carries out the waiting releases.
class ResUDelayedTest : public ResUTest {
protected:
    void SetUp() override {
        ResUTest::SetUp();
        Write("Probes/d.skel.json", "D");
        // Adding the component is what sets Instance(). It has to exist before a delayed unload,
        // because without a manager such an unload is dropped.
        engine::GameObject::Create("Root")->AddComponent<ResUnloadMgr>();
        ASSERT_NE(ResUnloadMgr::Instance(), nullptr);
        ResU::UnloadDelay = true;
        ASSERT_TRUE(ResU::LoadAsset<Probe>("Probes/d"));
    }
    bool Loaded() { return ResU::IsLoaded("Probes/d", AssetType::Skeleton); }
};

// The steps add up to 0.75, then 0.95, then 1.0 seconds; the release comes in the frame that
// completes the second.
TEST_F(ResUDelayedTest, ReleasesOneSecondLater) {
    ResU::UnloadAsset("Probes/d");
    frames.StepFrames(3, 0.25f);
    EXPECT_TRUE(Loaded());
    frames.Step(0.2f);
    EXPECT_TRUE(Loaded());
    frames.Step(0.05f);
    EXPECT_FALSE(Loaded());
    EXPECT_EQ(store().RefCount("Probes/d", AssetType::Skeleton), 0);
}

// The new request at 0.5 seconds cancels the waiting release, even with an empty callback, so the
// probe is still there 2.5 seconds after the unload.
TEST_F(ResUDelayedTest, AskedForAgainWithinTheSecondStaysLoaded) {
    ResU::UnloadAsset("Probes/d");
    frames.StepFrames(2, 0.25f);
    ResU::LoadAsset<Probe>("Probes/d", {});
    frames.StepSeconds(2.0f);
    EXPECT_TRUE(Loaded());
}

// The second unload comes at 0.6 seconds and adds no entry. The probe goes at 1.0 second; had the
// wait started over, it would be due at 1.6.
TEST_F(ResUDelayedTest, ReleasedTwiceKeepsTheFirstDueTime) {
    ResU::UnloadAsset("Probes/d");
    frames.StepFrames(3, 0.2f);
    ResU::UnloadAsset("Probes/d");
    EXPECT_EQ(ResUnloadMgr::Instance()->waitUnloadPathList.size(), 1u);
    frames.StepFrames(2, 0.2f);
    EXPECT_FALSE(Loaded());
}

TEST_F(ResUDelayedTest, UnloadAllReleasesAtOnceAndDestroyingTheManagerDropsTheWaiting) {
    ResU::UnloadAsset("Probes/d");
    ResUnloadMgr::Instance()->UnloadAll();
    EXPECT_FALSE(Loaded());

    ASSERT_TRUE(ResU::LoadAsset<Probe>("Probes/d"));
    ResU::UnloadAsset("Probes/d");
    // Destroying the manager forgets the waiting keys without releasing them, so the probe
    // outlives its due time.
    engine::DestroyImmediate(ResUnloadMgr::Instance()->gameObject());
    EXPECT_EQ(ResUnloadMgr::Instance(), nullptr);
    frames.StepSeconds(2.0f);
    EXPECT_TRUE(Loaded());
    // Without a manager, a delayed release is dropped.
    ResU::UnloadAsset("Probes/d");
    EXPECT_TRUE(Loaded());
}

// A queue counts loads under way and runs its end callback when the count falls to zero. Set while
// the count is zero, the callback runs at once and is forgotten; set while loads are pending, it
// is kept.
TEST(ResQueueTest, EndCallbackFiresWhenTheCountReturnsToZero) {
    auto q = ResQueueU::GetQueue();
    EXPECT_TRUE(q->isInuse);
    int ends = 0;
    q->SetQueueEnd([&] { ++ends; });
    EXPECT_EQ(ends, 1);  // nothing pending: at once, and not stored
    EXPECT_EQ(q->callbackType, tessavel::CallbackType::None);

    q->AddQueueLoad();
    q->AddQueueLoad();
    q->SetQueueEnd([&] { ++ends; });
    q->RemoveQueueLoad();
    EXPECT_EQ(ends, 1);
    // The overload with a key and an object lowers the count just the same: two loads were added,
    // and this second removal brings it to zero.
    q->RemoveQueueLoad("k", nullptr);
    EXPECT_EQ(ends, 2);
    // Stored: fires again each time the count comes back to zero.
    q->AddQueueLoad();
    q->RemoveQueueLoad();
    EXPECT_EQ(ends, 3);
    ResQueueU::Recycle(q);
    EXPECT_FALSE(q->isInuse);
    EXPECT_EQ(q->callbackType, tessavel::CallbackType::None);
    // Recycling twice must not pool the queue twice, or two later callers would be handed the same
    // one.
    ResQueueU::Recycle(q);
    EXPECT_EQ(ResQueueU::PooledCount(), 1u);
    EXPECT_EQ(ResQueueU::GetQueue(), q);
    ResQueueU::ResetForTests();
}

// Each removal replaces the stored key and object before the count drops. The second one passes a
// transform, so the end gets null and not the object left by the first.
TEST_F(ResUTest, QueueHandsTheLastStoredKeyAndObjectToItsEnd) {
    auto q = ResQueueU::GetQueue();
    auto* go = engine::GameObject::Create("Box");
    std::string gotKey;
    engine::GameObject* gotObj = nullptr;
    q->AddQueueLoad();
    q->AddQueueLoad();
    q->SetQueueEnd([&](const std::string& k, engine::GameObject* o) {
        gotKey = k;
        gotObj = o;
    });
    q->RemoveEndQueueLoad("first", go);
    EXPECT_TRUE(gotKey.empty());
    q->RemoveEndQueueLoad("second", go->transform());  // not a display object: nothing
    EXPECT_EQ(gotKey, "second");
    EXPECT_EQ(gotObj, nullptr);
    q->AddQueueLoad();
    q->RemoveEndQueueLoad("third", go);
    EXPECT_EQ(gotKey, "third");
    EXPECT_EQ(gotObj, go);
    // Recycling drops the kept callback, which refers to this test's local variables, before they
    // go out of scope.
    ResQueueU::Recycle(q);
}

}  // namespace
}  // namespace assetstest
