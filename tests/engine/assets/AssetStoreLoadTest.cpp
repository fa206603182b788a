/*
 * Follows assets from key to loaded object and back to the store: blocking and async loads,
 * sharing, reference counts, callbacks, errors and release. The fixture writes a few files, adds
 * their folder as a root and registers a loader that makes a Picture from image bytes and counts
 * its calls, so a test can tell a real load from a cached answer. An async load that is not
 * answered at the request ends when frames are stepped, or earlier when a wait or a blocking load
 * forces it. Completion callbacks wait for a later frame in either case, so tests request, step
 * and then look.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "AssetStoreTestFiles.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/BundleArchive.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

using engine::AssetStore;
using engine::AssetType;
using engine::AsyncStatus;
using engine::JsonAsset;
using engine::TextAsset;

// Another module's asset type, loaded through a registered loader.
struct Picture {
    std::string pixels;
};

}  // namespace

// Ties Picture to the Texture type, so that Load<Picture> asks for texture files and uses the
// loader registered for that type. The specialisation has to stand before the first use of
// Load<Picture>, and it cannot be written inside the unnamed namespace, which is why that is
// closed and opened again around it.
template <>
struct engine::AssetTraits<Picture> {
    static constexpr engine::AssetType type = engine::AssetType::Texture;
};

namespace {

class AssetStoreLoads : public ::testing::Test {
protected:
    AssetStoreLoads() {
        files.Write("Config/Level.txt", R"({"id": 7})");
        // The JSON breaks off after the colon: it loads as text but fails as a table.
        files.Write("Config/Broken.txt", R"({"id": )");
        files.Write("Images/Sky.png", "sky-pixels");
        store.AddRoot(files.path());
        store.RegisterLoader(
            AssetType::Texture,
            [this](const engine::AssetSource& s, std::string& error) -> std::shared_ptr<engine::Asset> {
                // Counted before the bytes are looked at, so a load that fails in the loader
                // counts too.
                ++pictureLoads;
                // The comma operator sets the error and makes nullptr the returned value in one
                // statement.
                if (s.bytes.empty()) return error = "empty picture", nullptr;
                // Picture does not derive from Asset, so it travels through the store in a box,
                // and Load<Picture> hands out the Picture inside.
                return engine::MakeBoxedAsset(std::make_shared<Picture>(Picture{s.bytes}));
            });
    }

    engine::testing::FrameStepper frames;
    assets_test::TempFolder files;
    AssetStore store;
    int pictureLoads = 0;
};

TEST_F(AssetStoreLoads, BlockingLoadsOfTextTablesAndRegisteredTypes) {
    auto text = store.Load<TextAsset>("Config/Level");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), R"({"id": 7})");
    // The key has no ending, as it was asked for; the path names the file it led to, relative to
    // the root.
    EXPECT_EQ(text->key(), "Config/Level");
    EXPECT_EQ(text->path(), "Config/Level.txt");

    // The same file under a longer spelling and another type: asked for as JsonAsset, the .txt is
    // parsed.
    auto table = store.Load<JsonAsset>("Assets/AssetBundles/Config/Level.txt");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->data()["id"], 7);

    auto sky = store.Load<Picture>("Images/Sky");
    ASSERT_TRUE(sky);
    EXPECT_EQ(sky->pixels, "sky-pixels");
    EXPECT_EQ(store.Load<Picture>("Images/Sky"), sky) << "a second load shares the cached asset";
    EXPECT_EQ(pictureLoads, 1);
}

TEST_F(AssetStoreLoads, FailedLoadsAreLoggedAndStoreNothing) {
    assets_test::LogCapture log;
    EXPECT_EQ(store.Load<JsonAsset>("Config/Broken"), nullptr);
    EXPECT_TRUE(log.Contains("Config/Broken.txt: not valid JSON")) << log.All();
    // A failed load leaves no reference behind, so the caller has nothing to give back.
    EXPECT_EQ(store.RefCount("Config/Broken", AssetType::Json), 0);
    EXPECT_EQ(store.Load<TextAsset>("Config/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("no text asset \"Config/Missing\"")) << log.All();
    EXPECT_EQ(store.Load<engine::Template>("Config/Level"), nullptr) << "no template of that key";

    // Loaders belong to one store. This one finds the picture's file through the same root but has
    // nothing registered to turn it into a texture.
    AssetStore bare;
    bare.AddRoot(files.path());
    log.Clear();
    EXPECT_EQ(bare.Load(("Images/Sky"), AssetType::Texture), nullptr);
    EXPECT_TRUE(log.Contains("no loader for texture assets")) << log.All();
}

TEST_F(AssetStoreLoads, AsyncLoadCompletesOnALaterFrameAndCallsBackOnce) {
    auto handle = store.LoadAsync<TextAsset>("Config/Level");
    // Holds the frame number of each call, so its size shows that the callback ran once and its
    // value that it ran on a later frame than the request.
    std::vector<int> calledInFrame;
    handle.Completed([&](engine::AssetHandle<TextAsset> h) {
        EXPECT_TRUE(h.IsDone());
        ASSERT_TRUE(h.Result());
        EXPECT_EQ(h.Result()->text(), R"({"id": 7})");
        calledInFrame.push_back(engine::Time::frameCount());
    });
    EXPECT_TRUE(handle.IsValid());
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(handle.Status(), AsyncStatus::None);
    int requested = engine::Time::frameCount();
    frames.Step();
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.Status(), AsyncStatus::Succeeded);
    ASSERT_EQ(calledInFrame.size(), 1u);
    EXPECT_GT(calledInFrame[0], requested);

    // A callback added to a finished handle still waits for a later frame.
    bool late = false;
    handle.Completed([&](auto) { late = true; });
    EXPECT_FALSE(late);
    frames.Step();
    EXPECT_TRUE(late);
    // More frames must not run the first callback again.
    frames.StepFrames(3);
    EXPECT_EQ(calledInFrame.size(), 1u);
}

TEST_F(AssetStoreLoads, RequestsForOneKeyShareOneLoad) {
    auto a = store.LoadAsync<Picture>("Images/Sky");
    // Another spelling of the same file: requests are joined by the asset they lead to, not by the
    // text of the key.
    auto b = store.LoadAsync<Picture>("Assets/Images/Sky.png");
    std::vector<std::string> order;
    a.Completed([&](auto) { order.push_back("a"); });
    b.Completed([&](auto) { order.push_back("b"); });
    frames.Step();
    EXPECT_EQ(pictureLoads, 1);
    ASSERT_TRUE(a.Result());
    EXPECT_EQ(a.Result(), b.Result());
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    // One load, but a reference for each handle, so each has to be released for itself.
    EXPECT_EQ(store.RefCount("Images/Sky"), 2);

    // A blocking load during a pending one finishes it at once, still as one load.
    auto c = store.LoadAsync<Picture>("Images/Sky2");
    // The key is looked up at the request, so a missing file fails before a frame is stepped.
    EXPECT_EQ(c.Status(), AsyncStatus::Failed) << "no such file";
    files.Write("Images/Other.png", "other");
    store.Refresh();
    auto d = store.LoadAsync<Picture>("Images/Other");
    auto blocking = store.Load<Picture>("Images/Other");
    ASSERT_TRUE(blocking);
    EXPECT_TRUE(d.IsDone());
    EXPECT_EQ(d.Result(), blocking);
    // One load for Sky and one for Other; Sky2 had no file and never reached the loader.
    EXPECT_EQ(pictureLoads, 2);
}

TEST_F(AssetStoreLoads, WaitForCompletionLoadsOnTheSpot) {
    auto h = store.LoadAsync<JsonAsset>("Config/Level");
    bool called = false;
    h.Completed([&](auto) { called = true; });
    // Finishes the pending load inside the call, without a frame step.
    auto& table = h.WaitForCompletion();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->data()["id"], 7);
    EXPECT_FALSE(called) << "callbacks never run inside the call";
    frames.Step();
    EXPECT_TRUE(called);
}

TEST_F(AssetStoreLoads, ReferenceCountsDecideWhenTheStoreDropsAnAsset) {
    auto first = store.Load<Picture>("Images/Sky");
    auto second = store.Load<Picture>("Images/Sky");
    // The asset is cached, so the handle is done at once, but it still takes a reference: two
    // blocking loads and this one make 3.
    auto handle = store.LoadAsync<Picture>("Images/Sky");
    EXPECT_TRUE(handle.IsDone()) << "already loaded";
    EXPECT_EQ(store.RefCount("Images/Sky"), 3);

    store.Release("Images/Sky");
    EXPECT_EQ(store.RefCount("Images/Sky"), 2);
    // The first call gives back the handle's reference and empties the handle. The second finds
    // nothing to give back, so the count goes from 2 to 1 and not to 0.
    handle.Release();
    handle.Release();  // twice is harmless
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(handle.Result(), nullptr);
    EXPECT_EQ(store.RefCount("Images/Sky"), 1);
    // Released by the asset instead of by key. first and second point to the same Picture, so it
    // does not matter which of them is passed.
    store.Release(second);
    EXPECT_EQ(store.RefCount("Images/Sky"), 0);
    EXPECT_EQ(first->pixels, "sky-pixels") << "a holder keeps its asset after the store lets go";

    store.Release("Images/Sky");  // more releases than loads do nothing
    store.Release("Never/Loaded");
    EXPECT_TRUE(store.Load<Picture>("Images/Sky"));
    EXPECT_EQ(pictureLoads, 2) << "the released asset is loaded again";
    // Had the surplus release above been counted as -1, this load would bring the count to 0
    // instead of 1.
    EXPECT_EQ(store.RefCount("Images/Sky"), 1);
}

TEST_F(AssetStoreLoads, AHandleReleasedInFlightNeverCallsBackAndCancelsTheLoad) {
    auto h = store.LoadAsync<Picture>("Images/Sky");
    bool called = false;
    h.Completed([&](auto) { called = true; });
    // No frame has been stepped, so the file has not been loaded yet and nobody else waits for it.
    // The load is dropped as a whole, which the loader count of 0 shows.
    h.Release();
    frames.StepFrames(2);
    EXPECT_FALSE(called);
    EXPECT_EQ(pictureLoads, 0);
    EXPECT_EQ(store.RefCount("Images/Sky"), 0);
    EXPECT_TRUE(h.IsDone()) << "a released handle never holds up a wait";
}

TEST_F(AssetStoreLoads, FailedAsyncLoadReportsItsErrorAndTheNextRequestLoadsAgain) {
    // An empty file is found and read like others; it is the loader that refuses it, so the
    // failure comes on the frame and not at the request.
    files.Write("Images/Empty.png", "");
    store.Refresh();
    assets_test::LogCapture log;
    auto h = store.LoadAsync<Picture>("Images/Empty");
    AsyncStatus seen = AsyncStatus::None;
    // Completed callbacks run for failures too, so a callback has to check the status before it
    // uses the result.
    h.Completed([&](auto x) { seen = x.Status(); });
    frames.Step();
    EXPECT_EQ(h.Status(), AsyncStatus::Failed);
    EXPECT_NE(h.Error().find("empty picture"), std::string::npos) << h.Error();
    EXPECT_EQ(seen, AsyncStatus::Failed);
    EXPECT_TRUE(log.Contains("empty picture"));
    EXPECT_EQ(store.RefCount("Images/Empty"), 0);
    // No Refresh is needed here: the path is in the index already and the failure was not cached,
    // so the next request reads the file anew.
    files.Write("Images/Empty.png", "now filled");
    auto again = store.LoadAsync<Picture>("Images/Empty");
    frames.Step();
    ASSERT_TRUE(again.Result());
    EXPECT_EQ(again.Result()->pixels, "now filled");
}

TEST_F(AssetStoreLoads, MissingKeyGivesAFailedHandleThatStillCallsBackLater) {
    assets_test::LogCapture log;
    auto h = store.LoadAsync<TextAsset>("Config/Nope");
    EXPECT_EQ(h.Status(), AsyncStatus::Failed);
    bool called = false;
    // The handle has already failed, but the callback still waits for a frame, so callers meet the
    // same order of events as with a load that takes time.
    h.Completed([&](auto) { called = true; });
    EXPECT_FALSE(called);
    frames.Step();
    EXPECT_TRUE(called);
    EXPECT_TRUE(log.Contains("Config/Nope"));
}

TEST_F(AssetStoreLoads, CallbackErrorsAreLoggedAndTheOthersStillRun) {
    auto h = store.LoadAsync<TextAsset>("Config/Level");
    bool second = false;
    // Added first, so it throws before the second callback has had its turn.
    h.Completed([](auto) { throw std::runtime_error("callback broke"); });
    h.Completed([&](auto) { second = true; });
    assets_test::LogCapture log;
    frames.Step();
    EXPECT_TRUE(second);
    EXPECT_TRUE(log.Contains("callback broke")) << log.All();
}

TEST_F(AssetStoreLoads, APreparingStepRunsOffTheMainThreadForAsyncLoads) {
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> preparedOn;
    std::mutex m;
    // Takes the place of the fixture's texture loader, so pictureLoads stays unchanged in this
    // test. The second function prepares from the raw bytes, on a worker thread for async loads,
    // and its result reaches the first function through s.prepared. The first one finishes the
    // asset on the main thread.
    store.RegisterLoader(
        AssetType::Texture,
        [&](const engine::AssetSource& s, std::string&) -> std::shared_ptr<engine::Asset> {
            EXPECT_EQ(std::this_thread::get_id(), mainThread) << "the finishing step is on the main thread";
            // prepared is a shared_ptr<void>, so the cast has to name the very type the preparing
            // step made, here std::string. It is dereferenced unchecked, which relies on this step
            // not being run after a failed preparation.
            auto decoded = std::static_pointer_cast<std::string>(s.prepared);
            return engine::MakeBoxedAsset(std::make_shared<Picture>(Picture{*decoded}));
        },
        [&](const std::string& bytes, std::string& error) -> std::shared_ptr<void> {
            {
                // The two async loads may prepare at the same time, so the shared vector is
                // written under the lock.
                std::lock_guard<std::mutex> lock(m);
                preparedOn.push_back(std::this_thread::get_id());
            }
            if (bytes == "bad") return error = "cannot decode", nullptr;
            return std::make_shared<std::string>("decoded " + bytes);
        });
    files.Write("Images/Bad.png", "bad");
    store.Refresh();

    auto h = store.LoadAsync<Picture>("Images/Sky");
    auto bad = store.LoadAsync<Picture>("Images/Bad");
    // The preparing steps run on other threads: frames go on until both are done, for up to 30 s.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Each frame gives the main thread a chance to finish what the workers have prepared. The
    // short sleep keeps the loop from spinning, and the time limit turns a load that never ends
    // into a failed check instead of a hang.
    while (!(h.IsDone() && bad.IsDone()) && std::chrono::steady_clock::now() < end) {
        frames.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(h.Succeeded()) << h.Error();
    EXPECT_EQ(h.Result()->pixels, "decoded sky-pixels");
    EXPECT_EQ(bad.Status(), AsyncStatus::Failed);
    EXPECT_NE(bad.Error().find("cannot decode"), std::string::npos) << bad.Error();
    // Two entries for two loads: the one that could not be decoded went through the preparing step
    // as well.
    ASSERT_EQ(preparedOn.size(), 2u);
    EXPECT_NE(preparedOn[0], mainThread);

    // A blocking load prepares inline; a wait on a load in preparation waits for its worker.
    files.Write("Images/Sea.png", "sea");
    files.Write("Images/Sun.png", "sun");
    store.Refresh();
    auto sea = store.Load<Picture>("Images/Sea");
    ASSERT_TRUE(sea);
    EXPECT_EQ(sea->pixels, "decoded sea");
    EXPECT_EQ(preparedOn.back(), mainThread);
    auto sun = store.LoadAsync<Picture>("Images/Sun");
    // One frame gets the load under way, so the wait below meets a preparation that is running or
    // has already ended.
    frames.Step();
    ASSERT_TRUE(sun.WaitForCompletion());
    EXPECT_EQ(sun.Result()->pixels, "decoded sun");
}

TEST_F(AssetStoreLoads, AnAsyncLoadWithAPreparingStepGetsTheWholeFileOrItsReadError) {
    store.RegisterLoader(
        AssetType::Texture,
        [](const engine::AssetSource& s, std::string& error) -> std::shared_ptr<engine::Asset> {
            auto prepared = std::static_pointer_cast<std::string>(s.prepared);
            // Compares what was prepared with the bytes handed to this step, so a preparation from
            // partial or other contents ends the load with an error.
            if (*prepared != s.bytes) return error = "prepared other bytes", nullptr;
            return engine::MakeBoxedAsset(std::make_shared<Picture>(Picture{s.bytes}));
        },
        [](const std::string& bytes, std::string&) -> std::shared_ptr<void> {
            return std::make_shared<std::string>(bytes);
        });
    std::string big(3 << 20, '\0');
    // The 3 MiB get a pattern that shifts by one from each 4096-byte block to the next, so
    // neighbouring blocks differ. Byte 0 is 0, while byte 4096 is 28672 + 1, which leaves 1 when
    // cut to a char. A block that is dropped or read twice therefore changes the contents.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 4096);
    files.Write("Images/Big.png", big);
    // Write returns the full path, which is needed to delete the file and to recognise it in the
    // read error.
    const std::string gone = files.Write("Images/Gone.png", "gone-pixels");
    // Written empty at first to get a path inside the temporary folder; the archive is then
    // written over it.
    const std::string bundleFile = files.Write("Bundles/pack.bundle", "");
    std::string error;
    ASSERT_TRUE(engine::BundleArchive::Write(bundleFile, {{"Packed/Leaf.png", "leaf-pixels"}}, error)) << error;
    auto archive = std::make_shared<engine::BundleArchive>();
    ASSERT_TRUE(archive->Open(bundleFile, error)) << error;

    for (const bool lockstep : {true, false}) {
        SCOPED_TRACE(lockstep ? "in the lock step" : "free running");
        // Sets the lock step for one pass of the loop. The setting belongs to the application and
        // not to the store, so the destructor turns it off again even when a failed ASSERT leaves
        // the test early.
        struct Lockstep {
            explicit Lockstep(bool on) { engine::Application::Instance().SetLockstep(on); }
            ~Lockstep() { engine::Application::Instance().SetLockstep(false); }
        } mode(lockstep);
        // The pass before deleted this file. It has to exist again when Refresh builds the index,
        // or the request would fail for a missing key and not for a failed read.
        files.Write("Images/Gone.png", "gone-pixels");
        store.Refresh();
        store.MountBundle("pack", archive);
        std::filesystem::remove(gone);  // indexed, then deleted
        assets_test::LogCapture log;
        auto h = store.LoadAsync<Picture>("Images/Big");
        auto missing = store.LoadAsync<Picture>("Images/Gone");
        auto leaf = store.LoadAsync<Picture>("Packed/Leaf");
        frames.Step();
        // Running free, the workers decide when a load ends, so nothing can be expected after a
        // single frame.
        if (lockstep) {
            // The read fails on the frame that starts it; the others end on the next frame.
            EXPECT_EQ(missing.Status(), AsyncStatus::Failed);
            EXPECT_FALSE(h.IsDone());
            EXPECT_FALSE(leaf.IsDone());
        }
        // The bundle's file is read from the archive the load started with.
        store.UnmountBundle("pack");
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!(h.IsDone() && missing.IsDone() && leaf.IsDone()) && std::chrono::steady_clock::now() < end) {
            frames.Step();
            // In the lock step this one further frame must be enough: the loop stops after it, and
            // a load that is not done fails the checks below.
            if (lockstep) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(h.Succeeded()) << h.Error();
        // EXPECT_EQ would print both strings on a mismatch, 3 MiB each; comparing inside
        // EXPECT_TRUE prints neither.
        EXPECT_TRUE(h.Result()->pixels == big) << "the whole file, as written";
        ASSERT_TRUE(leaf.Succeeded()) << leaf.Error();
        EXPECT_EQ(leaf.Result()->pixels, "leaf-pixels");
        EXPECT_EQ(missing.Status(), AsyncStatus::Failed);
        EXPECT_NE(missing.Error().find("cannot read " + gone), std::string::npos) << missing.Error();
        EXPECT_TRUE(log.Contains("cannot read " + gone)) << log.All();
        EXPECT_EQ(store.RefCount("Images/Gone"), 0);
        // Gives the references back so that the next pass reads the files again instead of finding
        // cached assets. The failed handle holds none.
        store.Release(h);
        store.Release(leaf);
    }
}

TEST_F(AssetStoreLoads, ResetForTestsForgetsEverythingButLoaders) {
    ASSERT_TRUE(store.Load<Picture>("Images/Sky"));
    // Still pending at the reset, which has to end it as failed so that nobody waits for it for
    // ever.
    auto pending = store.LoadAsync<TextAsset>("Config/Level");
    // A template made by code has no file behind it, so its key must be forgotten separately from
    // the folders.
    store.RegisterTemplate("Main/P", [](engine::Transform* p) { return engine::GameObject::Create("P", p); });
    store.ResetForTests();
    EXPECT_EQ(pending.Status(), AsyncStatus::Failed);
    EXPECT_EQ(store.RefCount("Images/Sky"), 0);
    EXPECT_FALSE(store.Exists("Images/Sky")) << "folders are forgotten";
    EXPECT_FALSE(store.Exists("Main/P"));
    store.AddRoot(files.path());
    ASSERT_TRUE(store.Load<Picture>("Images/Sky")) << "the registered loader stays";
    // The reset emptied the cache, so the same picture went through the loader a second time.
    EXPECT_EQ(pictureLoads, 2);
    frames.Step();
}

// Requests a text from a routine, waits for the handle and notes the frame on which it went on.
// store has to be set before Run is started, since the routine uses it at once; resumedInFrame
// stays -1 until the wait is over.
struct Loader : engine::Behaviour {
    AssetStore* store = nullptr;
    std::string got;
    int resumedInFrame = -1;
    engine::Routine Run() {
        auto h = store->LoadAsync<TextAsset>("Config/Level");
        // The handle is a local of the coroutine, so it lives on across the wait and its result
        // can be read afterwards.
        co_await engine::Wait::For(h);
        resumedInFrame = engine::Time::frameCount();
        // A failed load also ends the wait, with a null result; got then stays empty.
        if (h.Result()) got = h.Result()->text();
    }
};

TEST_F(AssetStoreLoads, ARoutineAwaitsAHandle) {
    auto* loader = engine::GameObject::Create("Loader")->AddComponent<Loader>();
    loader->store = &store;
    loader->StartCoroutine(loader->Run());
    int started = engine::Time::frameCount();
    // Starting the routine does not finish the load: the text arrives with the frames stepped
    // below.
    EXPECT_EQ(loader->got, "");
    frames.StepFrames(2);
    EXPECT_EQ(loader->got, R"({"id": 7})");
    EXPECT_GT(loader->resumedInFrame, started);
}

TEST_F(AssetStoreLoads, AskingForTheWrongTypeAnswersNothingAndKeepsNoReference) {
    assets_test::LogCapture log;
    // The loader succeeds but answers with a TextAsset, so the mismatch shows when the result is
    // turned into the Picture asked for. The reference taken for the load has to be given back at
    // that point, in the blocking and the async case alike.
    store.RegisterLoader(AssetType::Texture, [](const engine::AssetSource&, std::string&) {
        return std::make_shared<TextAsset>("not a picture");
    });
    EXPECT_EQ(store.Load<Picture>("Images/Sky"), nullptr);
    EXPECT_EQ(store.RefCount("Images/Sky"), 0);
    auto h = store.LoadAsync<Picture>("Images/Sky");
    frames.Step();
    EXPECT_EQ(h.Status(), AsyncStatus::Failed);
    EXPECT_NE(h.Error().find("not of the type asked for"), std::string::npos) << h.Error();
    EXPECT_EQ(store.RefCount("Images/Sky"), 0);
}

TEST_F(AssetStoreLoads, ReleaseAllDropsEveryCachedAsset) {
    ASSERT_TRUE(store.Load<Picture>("Images/Sky"));
    ASSERT_TRUE(store.Load<TextAsset>("Config/Level"));
    // Text and table of one key are separate entries with counts of their own, which is why
    // RefCount is given a type here.
    ASSERT_TRUE(store.Load<JsonAsset>("Config/Level"));
    EXPECT_EQ(store.RefCount("Config/Level", AssetType::Json), 1);
    store.ReleaseAll();
    EXPECT_EQ(store.RefCount("Images/Sky"), 0);
    EXPECT_EQ(store.RefCount("Config/Level", AssetType::Text), 0);
    EXPECT_EQ(store.RefCount("Config/Level", AssetType::Json), 0);
    ASSERT_TRUE(store.Load<Picture>("Images/Sky"));
    // The picture was dropped from the cache, so loading it again runs the loader a second time.
    EXPECT_EQ(pictureLoads, 2);
}

}  // namespace
