// The level picture cache over a real HTTP server serving the content-server layout.
#include <any>

#include "DownloadTestSupport.h"
#include "engine/core/Application.h"
#include "framework/DeviceClock.h"
#include "framework/EventName.h"
#include "framework/assets/TextureLoadManager.h"
#include "persistence/FileConfig.h"

namespace downloadtest {
namespace {

using tessavel::EventManager;
using tessavel::EventName;
using tessavel::FileConfig;
using tessavel::TextureLoadManager;

// Makes a square JPEG with a red ramp across x over constant green and blue. The side comes back
// as the texture's width, so 64 tells a normal image and 16 a little one.
std::string Jpeg(int side) {
    engine::Texture2D t(side, side, engine::TextureFormat::RGBA32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) t.SetPixel(x, y, engine::Color(x / float(side), 0.5f, 0.2f, 1.0f));
    t.Apply();
    auto encoded = t.EncodeToJPG(90);
    return {encoded.bytes.begin(), encoded.bytes.end()};
}

// Runs the manager on a temporary data folder and on clocks that move only when a test moves them.
// The manager, the clock, FileConfig and the Application are singletons that outlive a test, so
// SetUp and TearDown both put them back; otherwise one test's paths, textures or time would reach
// the next.
class TextureLoadManagerTest : public DownloadFixture {
protected:
    void SetUp() override {
        DownloadFixture::SetUp();
        // Kept for TearDown, as the path belongs to the Application and not to this fixture.
        previousData = engine::Application::Instance().persistentDataPath();
        engine::Application::Instance().SetPersistentDataPath(saved.path());
        FileConfig::ResetForTests();
        std::string base = server->Url("");
        // Drops the last character of the URL. The string must not be empty here, since pop_back
        // on an empty string is undefined.
        base.pop_back();
        FileConfig::SetContentServer(base);
        tessavel::DeviceClock::Instance().SetFixedForTests(nowMs, 0);
        // Steady time is read through the lambda, so raising steadyMs is enough. Wall time is
        // handed over as a value and has to be set again after each change to nowMs. The lambda
        // holds this, so it must be gone from the clock before the fixture is.
        tessavel::DeviceClock::Instance().SetSteadyForTests([this] { return steadyMs; });
        tlm().ResetForTests();
        tlm().OnEnable();
        // The event carries the picture's path as a std::string; any_cast throws if the payload
        // has another type.
        EventManager::Instance().RegisterEvent(
            EventName::TextureLoadSuccess,
            EventManager::Handler::From(
                [this](const tessavel::EventObject& o) { loaded.push_back(std::any_cast<std::string>(o)); }));
        // Both sizes of ids 1 to 14 are on the server, so a test that asks for an id in this range
        // can always fall back to a download.
        for (int id = 1; id <= 14; ++id) {
            WriteFile(served / ("Tessavel/Image/DownLoad/NormalImage/" + std::to_string(id) + ".jpg"),
                      Jpeg(64));
            WriteFile(served / ("Tessavel/Image/DownLoad/LittleImage/" + std::to_string(id) + ".jpg"),
                      Jpeg(16));
        }
    }
    void TearDown() override {
        // The manager is emptied first, while the test's clock and data folder are still in force.
        tlm().ResetForTests();
        tessavel::DeviceClock::Instance().ResetForTests();
        engine::Application::Instance().SetPersistentDataPath(previousData);
        FileConfig::ResetForTests();
        DownloadFixture::TearDown();
    }
    // The order matters: downloads move first, then the manager can use what arrived, then the
    // event queue runs, so an event raised in Update can reach loaded within the same frame.
    void Frame() override {
        DownloadFixture::Frame();
        tlm().Update();
        EventManager::Instance().Update();
    }
    static TextureLoadManager& tlm() { return TextureLoadManager::Instance(); }
    // This path is also what the success event carries, in raw mode too, so the tests compare
    // loaded with it.
    static std::string Jpg(int id, bool little) {
        return FileConfig::GetLevelImagePersistentPath(id, little);
    }
    // Fixed to the little variant, the only one these tests expect to find as a raw file.
    static std::string Raw(int id) { return FileConfig::GetLevelImagePersistentRawDataFilePath(id, true); }
    // Copies the served picture into the persistent folder, as an earlier download would have.
    void OnDisk(int id, bool little) {
        WriteFile(Jpg(id, little), ReadFile(served / ("Tessavel/Image/DownLoad/" +
                                                      std::string(little ? "LittleImage/" : "NormalImage/") +
                                                      std::to_string(id) + ".jpg")));
    }
    // Asks, waits for the picture's event when it is not ready, and asks again.
    TextureLoadManager::TextureRef LoadAndWait(int id, bool little) {
        // A call that returns a texture takes a reference, one that returns nothing does not.
        // Whichever way this helper ends with a texture, the caller holds one reference and owes
        // one UnloadTexture.
        auto t = tlm().LoadCommonTexture(id, little);
        if (t) return t;
        const std::string path = Jpg(id, little);
        bool ok = PumpUntil([&] { return std::find(loaded.begin(), loaded.end(), path) != loaded.end(); });
        EXPECT_TRUE(ok) << path;
        // Drops the events of other pictures as well, so an old event cannot end a later wait for
        // the same path too early. A test that counts events has to read them before it calls
        // this.
        loaded.clear();
        return tlm().LoadCommonTexture(id, little);
    }
    // Moves both clocks by the same amount, as ordinary passing time does.
    void StepClock(int64_t ms) {
        nowMs += ms;
        steadyMs += ms;
        tessavel::DeviceClock::Instance().SetFixedForTests(nowMs, 0);
    }
    // The device's wall clock jumps (a zone or daylight-saving change); steady time does not.
    void JumpWallClock(int64_t ms) {
        nowMs += ms;
        tessavel::DeviceClock::Instance().SetFixedForTests(nowMs, 0);
    }

    std::string previousData;
    // Both clocks count milliseconds but start far apart, so an age worked out from one clock's
    // start and the other's end would be wildly wrong and show up in the expiry tests.
    int64_t nowMs = 1'800'000'000'000;
    int64_t steadyMs = 5'000;
    std::vector<std::string> loaded;
};

// Follows the count through a shared texture: the first load makes it 1 and the second 2, the
// first unload brings it back to 1 and nothing is parked, the second reaches 0 and the texture is
// parked under its path.
TEST_F(TextureLoadManagerTest, DownloadsDecodesAndCountsReferencesOfOneTexture) {
    EXPECT_FALSE(tlm().LoadCommonTexture(3, false));
    EXPECT_FALSE(tlm().LoadCommonTexture(3, false)) << "the second request finds it on its way";
    auto first = LoadAndWait(3, false);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 64);
    EXPECT_TRUE(std::filesystem::exists(Jpg(3, false)));
    auto second = tlm().LoadCommonTexture(3, false);
    EXPECT_EQ(second.get(), first.get());
    EXPECT_EQ(tlm().RefCount(first), 2);
    tlm().UnloadTexture(first);
    EXPECT_FALSE(tlm().IsParked(Jpg(3, false)));
    tlm().UnloadTexture(second);
    EXPECT_TRUE(tlm().IsParked(Jpg(3, false)));
    EXPECT_TRUE(first) << "parked, not destroyed";
}

TEST_F(TextureLoadManagerTest, ParkedTextureComesBackWithinTheCacheTimeAndExpiresAfter) {
    OnDisk(4, false);
    auto t = LoadAndWait(4, false);
    ASSERT_TRUE(t);
    tlm().UnloadTexture(t, false);
    // Within the time the same texture returns without reading the disk.
    std::filesystem::remove(Jpg(4, false));
    StepClock(900);
    // Moving the clock destroys nothing by itself; the sweep runs in the manager's Update, so a
    // frame has to follow.
    Frame();
    auto again = tlm().LoadCommonTexture(4, false);
    EXPECT_EQ(again.get(), t.get());
    tlm().UnloadTexture(again, false);
    StepClock(1001);
    Frame();
    // The handle was not assigned to: it turns false because the texture behind it was destroyed.
    // Other tests use the same check to tell parked from destroyed.
    EXPECT_FALSE(t) << "swept once older than the cache time";
    EXPECT_EQ(tlm().ParkedCount(), 0u);
}

// Each case parks a texture, jumps the wall clock and then lets 900 ms and 101 ms of real time
// pass. With ages taken from the wall clock, the hour forward would give 3,600,900 ms at the first
// check and sweep too early, while the hour back would give a negative age and keep the texture at
// 1001 ms.
TEST_F(TextureLoadManagerTest, ParkedTimeIgnoresJumpsOfTheWallClock) {
    struct Case {
        const char* name;
        int64_t jumpMs;
    };
    const Case cases[] = {
        {"an hour back", -3'600'000}, {"an hour forward", 3'600'000}, {"a day back", -86'400'000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The texture of the round before has been swept, so each round loads the picture anew.
        OnDisk(4, false);
        auto t = LoadAndWait(4, false);
        ASSERT_TRUE(t);
        tlm().UnloadTexture(t, false);
        JumpWallClock(c.jumpMs);
        StepClock(900);
        Frame();
        EXPECT_TRUE(t) << "still parked within the cache time";
        StepClock(101);
        Frame();
        EXPECT_FALSE(t) << "swept once the cache time has passed";
        EXPECT_EQ(tlm().ParkedCount(), 0u);
    }
}

TEST_F(TextureLoadManagerTest, UnloadNowDestroysAtOnce) {
    OnDisk(5, false);
    auto t = LoadAndWait(5, false);
    ASSERT_TRUE(t);
    // With true the texture skips the parked set, so no frame or clock step is needed before the
    // checks.
    tlm().UnloadTexture(t, true);
    EXPECT_FALSE(t);
    EXPECT_EQ(tlm().ParkedCount(), 0u);
    tlm().UnloadTexture(t, true);  // a stale handle is harmless
}

// Nobody asks again after the events, so the finished pictures have no holder and go straight to
// the parked set.
TEST_F(TextureLoadManagerTest, AtMostTenYoungParkedTexturesStay) {
    for (int id = 1; id <= 12; ++id) {
        OnDisk(id, false);
        EXPECT_FALSE(tlm().LoadCommonTexture(id, false));
    }
    // Six decode at a time on the workers; each frame's sweep keeps ten of those parked.
    ASSERT_TRUE(PumpUntil([&] { return loaded.size() == 12u; }));
    // The clock has not moved, so none of the twelve is old enough to expire; two are gone because
    // of the limit on their number alone.
    EXPECT_EQ(tlm().ParkedCount(), 10u);
    EXPECT_EQ(tlm().currLoadCount(), 0);
}

// In the tests' lock step the workers' decodes end within the frame that starts them: all twelve
// normal images are made in one frame, and the sweep keeps ten.
TEST_F(TextureLoadManagerTest, InTheLockStepNormalImagesAreMadeInTheFrameThatStartsThem) {
    // A guard object, so that lock step is switched off again even when a failed ASSERT leaves the
    // test early. The flag sits in the Application and would change how later tests run.
    struct Lockstep {
        Lockstep() { engine::Application::Instance().SetLockstep(true); }
        ~Lockstep() { engine::Application::Instance().SetLockstep(false); }
    };
    {
        Lockstep on;
        for (int id = 1; id <= 12; ++id) {
            OnDisk(id, false);
            EXPECT_FALSE(tlm().LoadCommonTexture(id, false));
        }
        Frame();
    }
    EXPECT_EQ(tlm().ParkedCount(), 10u);
    EXPECT_EQ(tlm().currLoadCount(), 0);
    EXPECT_EQ(loaded.size(), 12u);
    // Must answer at once, without a wait: the picture asked for last is among the ten that were
    // kept.
    auto t = tlm().LoadCommonTexture(12, false);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 64);
}

// Decodes the same file separately with ImageCodec and compares the result byte for byte with the
// texture, once with free-running workers and once in lock step.
TEST_F(TextureLoadManagerTest, ABigPictureIsTakenAsTheOpaqueClampedTextureOfItsDecodedPixels) {
    for (const bool lockstep : {false, true}) {
        SCOPED_TRACE(lockstep ? "in the lock step" : "free running");
        // Lives for one round of the loop, so the mode is switched off before the next round sets
        // its own.
        struct Lockstep {
            explicit Lockstep(bool on) { engine::Application::Instance().SetLockstep(on); }
            ~Lockstep() { engine::Application::Instance().SetLockstep(false); }
        } mode(lockstep);
        // A separate id per round keeps the second from being answered with anything left by the
        // first.
        const int id = lockstep ? 8 : 7;
        OnDisk(id, false);
        const std::string jpeg = ReadFile(Jpg(id, false));
        engine::DecodeResult expected = engine::ImageCodec::Decode(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size()));
        ASSERT_TRUE(expected.ok()) << expected.error;
        // Sets the alpha byte of each four-byte pixel. A 64 by 64 picture has 16,384 bytes, so
        // this touches 3, 7 and so on up to 16,383.
        for (size_t i = 3; i < expected.image.data.size(); i += 4) expected.image.data[i] = 255;
        auto t = LoadAndWait(id, false);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->width(), 64);
        EXPECT_EQ(t->height(), 64);
        EXPECT_EQ(t->format(), engine::TextureFormat::RGB24);
        EXPECT_EQ(t->filterMode(), engine::FilterMode::Bilinear);
        EXPECT_EQ(t->wrapMode(), engine::TextureWrapMode::Clamp);
        EXPECT_FALSE(t->isReadable());
        // Although the format reads RGB24, image() still holds four bytes per pixel, or the two
        // buffers could not be equal.
        EXPECT_TRUE(t->image().data == expected.image.data) << "the decoded pixels, opaque";
        tlm().UnloadTexture(t, true);
    }
}

// Eight requests meet six slots. Frame one starts six and decodes one, which leaves five in
// flight, one parked and two queued. Frame two starts another, making six, and decodes one, so
// five are in flight again and two are parked.
TEST_F(TextureLoadManagerTest, LittleImagesDecodeOnePerFrame) {
    for (int id = 1; id <= 8; ++id) {
        OnDisk(id, true);
        tlm().LoadCommonTexture(id, true);
    }
    Frame();
    EXPECT_EQ(tlm().currLoadCount(), 5) << "six started, one decoded";
    EXPECT_EQ(tlm().ParkedCount(), 1u);
    Frame();
    EXPECT_EQ(tlm().ParkedCount(), 2u);
    EXPECT_EQ(tlm().currLoadCount(), 5) << "one more started in the freed slot";
}

// Seven requests are one more than the slots, so after a frame Clear meets loads in flight as well
// as a queued one. If it left those five counted, the slots would fill up over the rounds and the
// last load could not start.
TEST_F(TextureLoadManagerTest, ClearKeepsTheLoadCountTrue) {
    for (int round = 0; round < 2; ++round) {
        for (int id = 1; id <= 7; ++id) {
            OnDisk(id, true);
            tlm().LoadCommonTexture(id, true);
        }
        Frame();
        tlm().Clear();
        EXPECT_EQ(tlm().currLoadCount(), 0);
    }
    OnDisk(9, true);
    EXPECT_TRUE(LoadAndWait(9, true)) << "loads still start after clearing queued little images";
}

TEST_F(TextureLoadManagerTest, DamagedPictureIsDeletedAndFetchedAgain) {
    // Only the local copy is bad; the server still has a good picture of the same id, and the
    // request count shows that the texture came from there.
    WriteFile(Jpg(6, false), "not a picture");
    auto t = LoadAndWait(6, false);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 64);
    EXPECT_GE(server->requestCount(), 1);
}

// In raw mode the first load swaps the JPEG for a raw file, and CheckDownloadTexture then takes
// that raw file as the picture being present.
TEST_F(TextureLoadManagerTest, RawModeRewritesLittleImagesAsRawFiles) {
    tlm().SetUseRawDataTexture(true);
    auto t = LoadAndWait(7, true);
    ASSERT_TRUE(t);
    EXPECT_FALSE(std::filesystem::exists(Jpg(7, true)));
    EXPECT_TRUE(std::filesystem::exists(Raw(7)));
    EXPECT_TRUE(tlm().CheckDownloadTexture(7, true));
    // Destroyed rather than parked, so that the next request has to read the damaged file and
    // cannot be served from memory.
    tlm().UnloadTexture(t, true);
    // A damaged raw file is dropped and the picture comes again through the download.
    WriteFile(Raw(7), "junk");
    int before = server->requestCount();
    auto again = LoadAndWait(7, true);
    EXPECT_TRUE(again);
    EXPECT_GT(server->requestCount(), before);
}

// A damaged JPEG whose retry finds the picture at hand (here its raw copy) answers the waiting
// holder, who then holds the only reference.
TEST_F(TextureLoadManagerTest, ARetryThatFindsThePictureAnswersTheHolderWithoutKeepingAReference) {
    tlm().SetUseRawDataTexture(true);
    auto first = LoadAndWait(10, true);
    ASSERT_TRUE(first);
    // With the texture destroyed, the request below has to go to the disk.
    tlm().UnloadTexture(first, true);
    ASSERT_TRUE(std::filesystem::exists(Raw(10)));
    // The raw copy is out of the way while the request queues the JPEG, and back before it decodes.
    std::filesystem::rename(Raw(10), Raw(10) + ".aside");
    WriteFile(Jpg(10, true), "not a picture");
    EXPECT_FALSE(tlm().LoadCommonTexture(10, true));
    // No frame has run since the request, so the damaged JPEG is still waiting to be decoded when
    // the raw copy returns.
    std::filesystem::rename(Raw(10) + ".aside", Raw(10));
    loaded.clear();
    ASSERT_TRUE(PumpUntil([&] { return !loaded.empty() && tlm().queuedCount() == 0; }))
        << "the holder is told";
    EXPECT_EQ(loaded, std::vector<std::string>{Jpg(10, true)});
    auto t = tlm().LoadCommonTexture(10, true);
    ASSERT_TRUE(t) << "and finds the picture";
    // A reference taken by the retry itself would make this 2, and the single unload below would
    // leave the texture held for good.
    EXPECT_EQ(tlm().RefCount(t), 1);
    tlm().UnloadTexture(t);
    EXPECT_EQ(tlm().HeldCount(), 0u) << "no reference is left behind";
    EXPECT_FALSE(std::filesystem::exists(Jpg(10, true))) << "the damaged JPEG is gone";
}

TEST_F(TextureLoadManagerTest, FailedRawWriteKeepsTheJpegAndStillServesThePicture) {
    tlm().SetUseRawDataTexture(true);
    OnDisk(8, true);
    // A non-empty folder where the raw file goes: the write cannot land.
    WriteFile(Raw(8) + "/keep", "x");
    auto t = LoadAndWait(8, true);
    // The helper's second request can come back empty and start another load, so one more wait is
    // allowed.
    if (!t) t = LoadAndWait(8, true);
    EXPECT_TRUE(t);
    EXPECT_TRUE(std::filesystem::exists(Jpg(8, true)));
    // OnDisk copies the file without using the server, so any request counted here would be a
    // download.
    EXPECT_EQ(server->requestCount(), 0) << "the kept picture is not downloaded again";
}

// A little image whose raw file is being written is still in flight: a second request joins that
// load instead of decoding the JPEG again, which would delete the new raw file or take a
// reference that nobody gives back.
TEST_F(TextureLoadManagerTest, ARequestWhileTheRawFileIsWrittenJoinsThatLoad) {
    struct Case {
        const char* window;
        int levelId;
        bool workerParked;  // the write waits in the queue; else it is done but not yet reported
    };
    auto& tasks = tessavel::TaskManager::Instance();
    tlm().SetUseRawDataTexture(true);
    // Each window has its own level, so files and textures of the first cannot answer the second.
    for (const Case& c : {Case{"write queued", 7, true}, Case{"written, not reported", 9, false}}) {
        SCOPED_TRACE(c.window);
        const std::string jpg = Jpg(c.levelId, true);
        OnDisk(c.levelId, true);
        loaded.clear();
        // Pausing the task manager holds the worker back, which keeps the raw write pending for as
        // long as the test needs.
        if (c.workerParked) tasks.OnApplicationPause(true);
        EXPECT_FALSE(tlm().LoadCommonTexture(c.levelId, true));
        Frame();  // decodes the JPEG and hands its raw copy to the worker
        ASSERT_EQ(tlm().queuedCount(), 0u);
        ASSERT_TRUE(std::filesystem::exists(jpg)) << "kept until the raw file is written";
        if (!c.workerParked) {
            // No frame runs here, so the write's completion waits in the finished queue.
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            // Bounded by ten seconds, so a write that never finishes fails at the check below
            // instead of hanging the run.
            while (tasks.FinishedCount() == 0 && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ASSERT_EQ(tasks.FinishedCount(), 1u);
            ASSERT_TRUE(std::filesystem::exists(Raw(c.levelId)));
        }

        EXPECT_FALSE(tlm().LoadCommonTexture(c.levelId, true)) << "joins the load in flight";
        EXPECT_EQ(tlm().queuedCount(), 0u) << "and queues no second decode";
        if (c.workerParked) {
            // Two frames give a wrongly started second decode the chance to run and queue its own
            // write, which would raise the pending count to 2.
            Frame();
            Frame();
            EXPECT_EQ(tasks.PendingCount(), 1u) << "one raw file to write";
            tasks.OnApplicationPause(false);
        }
        // Waits until queue, loads and tasks are all idle and not just for the event, so that a
        // second load's event would also be in loaded when it is compared.
        ASSERT_TRUE(PumpUntil([&] {
            return !loaded.empty() && tlm().queuedCount() == 0 && tlm().currLoadCount() == 0 &&
                   tasks.PendingCount() == 0 && tasks.FinishedCount() == 0;
        }));
        EXPECT_EQ(loaded, std::vector<std::string>{jpg}) << "one load answers both requests";
        EXPECT_TRUE(std::filesystem::exists(Raw(c.levelId)));
        EXPECT_FALSE(std::filesystem::exists(jpg));

        // Both holders ask again on the event and share one texture, made from the raw file.
        auto first = tlm().LoadCommonTexture(c.levelId, true);
        auto second = tlm().LoadCommonTexture(c.levelId, true);
        ASSERT_TRUE(first);
        EXPECT_EQ(second.get(), first.get());
        EXPECT_EQ(tlm().RefCount(first), 2);
        tlm().UnloadTexture(first);
        // In raw mode the parked texture is found under the raw file's path, not under the JPEG
        // path that the event carried.
        EXPECT_FALSE(tlm().IsParked(Raw(c.levelId)));
        tlm().UnloadTexture(second);
        EXPECT_TRUE(tlm().IsParked(Raw(c.levelId))) << "parked once both holders gave it back";
        EXPECT_EQ(tlm().HeldCount(), 0u);
    }
    EXPECT_EQ(server->requestCount(), 0) << "no picture is fetched again";
}

// The file is on disk, so the lock is the only reason for the refusal. The request is turned away
// before it is queued, and the same id loads once the lock is cleared.
TEST_F(TextureLoadManagerTest, LevelLockRefusesOtherLevels) {
    OnDisk(10, false);
    tlm().LockLoadLevelId(11);
    EXPECT_FALSE(tlm().LoadCommonTexture(10, false));
    EXPECT_EQ(tlm().queuedCount(), 0u);
    EXPECT_FALSE(tlm().CheckCanDoLoadLogic(10));
    tlm().ClearLockLoadLevelId();
    EXPECT_TRUE(LoadAndWait(10, false));
}

TEST_F(TextureLoadManagerTest, CheckDownloadTextureFetchesSilently) {
    EXPECT_FALSE(tlm().CheckDownloadTexture(12, false));
    ASSERT_TRUE(PumpUntil([&] { return std::filesystem::exists(Jpg(12, false)); }));
    // The condition is never true, so this just runs frames for 50 ms to let an unwanted event
    // arrive. Its result is false by design and is not checked.
    PumpUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_TRUE(loaded.empty()) << "no load is queued for a silent fetch";
    EXPECT_TRUE(tlm().CheckDownloadTexture(12, false));
}

}  // namespace
}  // namespace downloadtest
