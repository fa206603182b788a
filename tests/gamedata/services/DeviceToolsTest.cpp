/*
 * Drives the GameTools statics through an installed device bridge and link opener, then checks the
 * desktop bridge on its own. The fixture puts a scripted bridge and a recording opener in place
 * before each test, so a call runs from GameTools to the fake, and the test reads back the answer,
 * the log and the fake's counters. Settings, time scale and application state are shared by the
 * whole process and are put back after each test. The desktop bridge tests use no fixture: they
 * point the bridge at small files in a temp folder and compare what it parses.
 */
#include "gamedata/services/DeviceTools.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/FrameworkFixture.h"
#include "framework/assets/TextureLoadManager.h"
#include "platform/DeviceBridge.h"
#include "platform/LinkOpener.h"
#include "platform/desktop/DesktopDeviceBridge.h"
#include "persistence/ClosedFolders.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "engine/io/File.h"
#include "support/TempDir.h"

namespace tessavel {
namespace {

// A bridge whose answers the test sets; a query with no value fails.
class ScriptedBridge final : public platform::IDeviceBridge {
public:
    std::optional<std::int64_t> avail, disk, pss;
    std::optional<std::string> version;
    std::optional<std::int32_t> code;
    // Makes KillProcess answer with an error text instead of an empty one. The call is counted
    // either way, so a test can tell a refused kill from one that was never tried.
    bool killFails = false;
    int kills = 0;
    // Answered for both the allocated and the reserved bytes, as a plain number: these two queries
    // have no way to fail.
    std::int64_t allocated = 0;
    // The thread that last ran GetProcessPssMB. It is written without a lock, so a test reads it
    // only once the answer has been taken up.
    std::thread::id pssThread;

    template <class T>
    static platform::BridgeAnswer<T> From(const std::optional<T>& v) {
        return v ? platform::BridgeAnswer<T>::Ok(*v) : platform::BridgeAnswer<T>::Fail("missing in test");
    }
    platform::BridgeAnswer<std::int64_t> GetAvailMemory() override { return From(avail); }
    platform::BridgeAnswer<std::int64_t> GetFreeDiskSpace() override { return From(disk); }
    platform::BridgeAnswer<std::int64_t> GetProcessPssMB() override {
        pssThread = std::this_thread::get_id();
        return From(pss);
    }
    // The braces make an empty optional, so this query and the two after it fail in every test.
    // The type has to be spelled out because {} gives the template nothing to deduce it from.
    platform::BridgeAnswer<std::int64_t> GetMemoryInfo() override { return From<std::int64_t>({}); }
    platform::BridgeAnswer<std::int64_t> GetLargeMemoryInfo() override { return From<std::int64_t>({}); }
    platform::BridgeAnswer<std::int64_t> GetUsedMemory() override { return From<std::int64_t>({}); }
    platform::BridgeAnswer<std::string> GetAndroidVersion() override { return From(version); }
    platform::BridgeAnswer<std::int32_t> GetVersionCode() override { return From(code); }
    platform::BridgeDone OpenNotificationSetting() override { return {}; }
    platform::BridgeDone KillProcess() override {
        ++kills;
        return {killFails ? "refused in test" : ""};
    }
    std::int64_t AllocatedBytes() override { return allocated; }
    std::int64_t ReservedBytes() override { return allocated; }
};

class RecordingLinks final : public platform::ILinkOpener {
public:
    std::vector<std::string> opened;
    // The empty answer is the one for which OpenLink returns true in the tests below.
    std::string Open(const std::string& url) override {
        opened.push_back(url);
        return {};
    }
};

// gtest builds a new fixture object for each test, so the bridge starts without answers and the
// link list empty. Only what is installed or set process-wide outlives a test, and TearDown undoes
// that.
class DeviceToolsTest : public frameworktest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        platform::DeviceBridge::Install(&bridge);
        platform::LinkOpener::Install(&links);
    }
    void TearDown() override {
        // Both installed pointers refer to members of this fixture, so they are taken out before
        // the members are destroyed.
        platform::DeviceBridge::Install(nullptr);
        platform::LinkOpener::Install(nullptr);
        // Assigning a default-built value drops callbacks a test has set. Those of the teardown
        // test capture its locals by reference and would refer to dead objects if a later test ran
        // them.
        GameTools::Settings() = DeviceToolsSettings();
        engine::Time::SetTimeScale(1.0f);
        engine::Application::Instance().ResetForTests();
        FrameworkTest::TearDown();
    }
    // Counts from the start of the test, so callers take the number before a step and compare with
    // it afterwards instead of expecting zero.
    size_t Warnings() { return log.Count(engine::LogType::Warning); }

    ScriptedBridge bridge;
    RecordingLinks links;
};

// Each row asks twice: first with its bridge field still empty, which gives the fallback and one
// new warning, then with the field filled, which gives the value and no further warning. For
// GetAvailMemory that is 1024 with one warning, then 3000 with the count unchanged.
TEST_F(DeviceToolsTest, QueriesAnswerTheBridgeOrTheirFallbackWithAWarning) {
    struct Case {
        const char* name;  // the bridge's method, named in the warning
        // Answers are compared as text so that numbers and strings fit in one table.
        std::function<std::string()> query;
        std::string fallback;
        std::function<void()> give;
        std::string given;
    };
    const Case cases[] = {
        {"GetAvailMemory", [] { return std::to_string(GameTools::GetAvailMemory()); }, "1024",
         [&] { bridge.avail = 3000; }, "3000"},
        {"GetFreeDiskSpace", [] { return std::to_string(GameTools::GetFreeDiskSpace()); }, "1024",
         [&] { bridge.disk = 12; }, "12"},
        {"GetProcessPssMB", [] { return std::to_string(GameTools::GetProcessPssMB()); }, "-1",
         [&] { bridge.pss = 210; }, "210"},
        {"GetAndroidVersion", [] { return GameTools::GetAndroidSysVersion(); }, "",
         [&] { bridge.version = "Debian GNU/Linux 12"; }, "Debian GNU/Linux 12"},
        {"GetVersionCode", [] { return std::to_string(GameTools::GetAndroidVersionCode()); }, "-1",
         [&] { bridge.code = 100; }, "100"},
    };
    // The rows share one bridge, but each fills only its own field, so a row's first query still
    // finds nothing whatever ran before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = Warnings();
        EXPECT_EQ(c.query(), c.fallback);
        EXPECT_EQ(Warnings(), before + 1);
        EXPECT_NE(log.Joined().find(std::string(c.name) + " failed"), std::string::npos);
        c.give();
        EXPECT_EQ(c.query(), c.given);
        EXPECT_EQ(Warnings(), before + 1) << "an answer logs nothing";
    }
    // The field still holds 3000 from the first row, so 1024 can only come from the fallback for a
    // bridge that is not installed.
    platform::DeviceBridge::Install(nullptr);
    EXPECT_EQ(GameTools::GetAvailMemory(), 1024) << "no bridge at all";
}

TEST_F(DeviceToolsTest, AllocatedMemoryIsTruncatedToWholeMegabytes) {
    // The row 2097151 tells truncation from rounding: one byte short of two megabytes still gives
    // 1. The last row is 5 * 1073741824 = 5368709120 bytes, more than 32 bits can hold, and gives
    // 5120; the LL keeps the shift itself in 64 bits.
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {0, 0}, {1048575, 0}, {1048576, 1}, {1572863, 1}, {2097151, 1}, {2097152, 2}, {5LL << 30, 5120}};
    for (auto [bytes, mb] : cases) {
        bridge.allocated = bytes;
        EXPECT_EQ(GameTools::GetTotALAllocMemory(), mb) << bytes;
    }
}

TEST_F(DeviceToolsTest, MailLinkEncodesSubjectAndBodyAsUriComponents) {
    // Mixes characters that have a meaning in a URI, a space, a line break and two multi-byte
    // UTF-8 letters. Escaping goes byte by byte: \xC3\xA9 becomes %C3%A9 and the three-byte letter
    // %E4%B8%AD. A space becomes %20 and not a plus, since a literal plus has its own form, %2B.
    const std::string body = "a&b=c#d+e f\n\xC3\xA9\xE4\xB8\xAD?%";
    EXPECT_EQ(GameTools::MailLink("help@example.org", "Tessavel & Co", body),
              "mailto:help@example.org?subject=Tessavel%20%26%20Co"
              "&body=a%26b%3Dc%23d%2Be%20f%0A%C3%A9%E4%B8%AD%3F%25");
    // Letters, digits and these marks stay as they are, the same set that JavaScript's
    // encodeURIComponent leaves alone.
    EXPECT_EQ(GameTools::EscapeUriComponent("AZaz09-_.!~*'()"), "AZaz09-_.!~*'()");
    // SendEmail encodes in the same way and hands the opener one link. The @ of the address stays
    // as it is, while the one in the body turns into %40, so the address and the text are treated
    // differently.
    GameTools::SendEmail("help@example.org", "S", "x&cc=someone@else");
    ASSERT_EQ(links.opened.size(), 1u);
    EXPECT_EQ(links.opened[0], "mailto:help@example.org?subject=S&body=x%26cc%3Dsomeone%40else")
        << "the body cannot add a mail field";
}

TEST_F(DeviceToolsTest, OnlyHttpsAndMailtoLinksAreOpened) {
    // The scheme decides, and its case does not matter, as the HTTPS row shows. The empty link and
    // "mailt" are shorter than the schemes they are compared with, so the check has to cope with
    // running out of text.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/help", true},
        {"HTTPS://example.org", true},
        {"mailto:a@b.c", true},
        {"http://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
        {"mailt", false},
    };
    for (auto [url, opens] : cases) {
        // Emptied for each row, so the count after the call is 1 for an opened link and 0 for a
        // refused one.
        links.opened.clear();
        const size_t before = Warnings();
        EXPECT_EQ(GameTools::OpenLink(url), opens) << url;
        EXPECT_EQ(links.opened.size(), opens ? 1u : 0u) << url;
        EXPECT_EQ(Warnings(), before + (opens ? 0 : 1)) << url << ": a refusal is logged";
    }
}

TEST_F(DeviceToolsTest, LevelTextFollowsTheStageMode) {
    // A formula whose result shows which stage was asked for: stage 3 gives 307 and stage 2 gives
    // 207.
    auto lastIndex = [](int stage) { return stage * 100 + 7; };
    struct Case {
        StageModeFacts stage;
        const char* text;
    };
    // With levels completed the text is stage, completed count and last index, as in 3-4-307. With
    // none completed the stage before is named with a 9 in the middle, so stage 3 gives 2-9-207.
    // Stages 1 and 0 have no earlier stage to name and fall back to the plain level, 42, as does
    // the last row, where inGamePlay is false.
    const Case cases[] = {
        {{true, 3, 4, lastIndex}, "3-4-307"}, {{true, 3, 0, lastIndex}, "2-9-207"},
        {{true, 1, 0, lastIndex}, "42"},      {{true, 0, 0, lastIndex}, "42"},
        {{false, 3, 4, lastIndex}, "42"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameTools::EmailLevelText(c.stage, 42), c.text)
            << c.stage.inGamePlay << " " << c.stage.currStage << " " << c.stage.completedLevels;
}

// Eleven facts fill nine arguments because two pairs are joined: model and memory run together in
// {1} as Desktop16000, and user id and login flag meet at an underscore in {6}. The flag is
// spelled True or False with a capital.
TEST_F(DeviceToolsTest, MailBodyFillsTheNineArguments) {
    FeedbackMailFacts f;
    f.version = "0.1.0";
    f.deviceModel = "Desktop";
    f.totalMemoryMb = 16000;
    f.operatingSystem = "Debian";
    f.processorType = "x86_64";
    f.graphicsDeviceType = "Null";
    f.systemLanguage = "English";
    f.userId = "u123";
    f.inLogin = false;
    f.levelText = "2-9-5";
    f.helpSceneId = 4;
    EXPECT_EQ(GameTools::FeedbackMailBody("{0}|{1}|{2}|{3}|{4}|{5}|{6}|{7}|{8}", f),
              "0.1.0|Desktop16000|Debian|x86_64|Null|English|u123_False|2-9-5|4");
    f.inLogin = true;
    // A template may name just some of the arguments; the others are left out of the text.
    EXPECT_NE(GameTools::FeedbackMailBody("{6}", f).find("u123_True"), std::string::npos);
}

// Adds nothing of its own; it is a component on which the tests can run coroutines.
class DeviceHost final : public engine::Behaviour {};

TEST_F(DeviceToolsTest, DestroyGameTearsDownInOrder) {
    std::vector<std::string> trace;
    bool delayedRan = false;
    int events = 0;
    // Queued before the teardown and due on the next frame, so the two frames stepped at the end
    // would run it if the queue had survived.
    DelayTaskManager::Instance().DoNextFrame([&] { delayedRan = true; });
    EventManager::Instance().RegisterEvent(
        "Probe", EventManager::Handler::From([&](const EventObject&) { ++events; }));
    // Fires the probe and looks at the counter straight after, which works because the handler
    // runs within the firing call. True means that the handlers are still registered.
    auto eventsAlive = [&] {
        const int before = events;
        EventManager::Instance().FireNameEvent("Probe");
        return events > before;
    };
    // Each callback leaves its name in the trace in the order it is run. An entry ending in "-"
    // would mean that the event handlers were already gone by then.
    GameTools::Settings().tipsOnDestroy = [&] {
        trace.push_back(std::string("tips:") + (eventsAlive() ? "events" : "-"));
    };
    GameTools::Settings().audioOnDestroy = [&] { trace.push_back("audio"); };
    GameTools::Settings().adsDestroy = [&] {
        trace.push_back(std::string("ads:") + (eventsAlive() ? "events" : "-"));
    };
    GameTools::DestroyGame();
    EXPECT_EQ(trace, (std::vector<std::string>{"tips:events", "audio", "ads:events"}));
    EXPECT_FALSE(eventsAlive()) << "the event handlers go after the ads";
    frames.StepFrames(2);
    EXPECT_FALSE(delayedRan) << "delayed callbacks are dropped first";
}

// Off the lock step the bridge is asked on another thread and the answer is taken up in a later
// frame; in it, on this thread within the call. A failure answers the fallback with its warning.
TEST_F(DeviceToolsTest, TheProcessMemoryReadOffTheMainThreadAnswersAsTheDirectOne) {
    struct Case {
        bool lockstep;
        std::optional<std::int64_t> given;
        std::int64_t answered;
    };
    const Case cases[] = {{true, 180, 180}, {false, 180, 180}, {false, std::nullopt, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lockstep ? "lock step" : "free") + (c.given ? "" : ", no figure"));
        engine::Application::Instance().SetLockstep(c.lockstep);
        bridge.pss = c.given;
        // Set to the id of no thread, so that the main thread's id from the lock step round is not
        // carried into the next one.
        bridge.pssThread = {};
        const size_t warnings = Warnings();
        auto* host = engine::GameObject::Create("root")->AddComponent<DeviceHost>();
        std::int64_t pss = 0;
        bool over = false;
        // The lambda captures nothing and gets its outputs as reference parameters: a coroutine
        // keeps its parameters, but not the lambda object, which is gone after this statement. The
        // two locals outlive the host, which is destroyed at the end of the round.
        host->StartCoroutine([](std::int64_t& out, bool& done) -> engine::Routine {
            co_await GameTools::GetProcessPssMBOffMain(out);
            done = true;
        }(pss, over));
        // Looked at before any frame is stepped: in lock step the routine has already run to its
        // end inside StartCoroutine.
        EXPECT_EQ(over, c.lockstep);
        EXPECT_TRUE(frames.StepUntil([&] { return over; }));
        EXPECT_EQ(pss, c.answered);
        EXPECT_EQ(bridge.pssThread == std::this_thread::get_id(), c.lockstep);
        EXPECT_EQ(Warnings(), warnings + (c.given ? 0 : 1));
        engine::DestroyImmediate(host->gameObject());
    }
    // The last rounds leave lock step off, so it is turned on again here.
    engine::Application::Instance().SetLockstep(true);
}

TEST_F(DeviceToolsTest, ExitEndsAtTimeScaleZeroAndQuitsWhenTheBridgeRefuses) {
    // Runs both endings. When the bridge accepts the kill no quit is requested; when it refuses,
    // the application's own quit is. The kill is tried once in either case.
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "bridge refuses" : "bridge ends the process");
        engine::Application::Instance().ResetForTests();
        bridge.kills = 0;
        bridge.killFails = fails;
        engine::Time::SetTimeScale(0.0f);
        auto* host = engine::GameObject::Create("root")->AddComponent<DeviceHost>();
        GameTools::KillProcess(host);
        frames.StepFrames(6);
        EXPECT_EQ(bridge.kills, 0) << "waits a little first";
        // Bounded to 60 more frames, so a wait that never ends shows up as a wrong count below
        // instead of a test that hangs.
        for (int i = 0; i < 60 && bridge.kills == 0; ++i) frames.Step();
        EXPECT_EQ(bridge.kills, 1) << "real time passes at time scale 0";
        EXPECT_EQ(engine::Application::Instance().quitRequested(), fails);
        engine::DestroyImmediate(host->gameObject());
    }
}

// Without a host there is no component to run the wait on, so the quit has to be requested within
// the call: no frame is stepped before the check.
TEST_F(DeviceToolsTest, KillProcessWithNoHostStillQuits) {
    GameTools::KillProcess(nullptr);
    EXPECT_TRUE(engine::Application::Instance().quitRequested());
}

// The local saves cleared after an account's deletion: "Account" and "Common" go with every file
// in them, nothing else of the data folder does, and nothing is written there again (as the quit's
// flush of a pending save would).
TEST_F(DeviceToolsTest, ClearingTheSavesRemovesTheirFoldersForTheRestOfTheRun) {
    engine::testing::TempDir data;
    engine::Application::Instance().SetPersistentDataPath(data.path());
    FileConfig::ResetForTests();
    // Four files at different depths in the two folders to be cleared, and two files in
    // neighbouring folders that have to survive.
    for (const char* file : {"Account/Tourist/0/UserData.bin", "Account/secrets.sealed", "Common/BaseData.bin",
                             "Common/DownLoad/1/7.jpg", "DesktopKeys/secret-store.key", "Logs/today.txt"}) {
        ASSERT_TRUE(FileUtility::WriteStringToFile("x", data / file)) << file;
    }
    EXPECT_TRUE(GameTools::ClearAllGamneData());
    EXPECT_FALSE(engine::File::DirectoryExists(data / "Account"));
    EXPECT_FALSE(engine::File::DirectoryExists(data / "Common"));
    EXPECT_TRUE(engine::File::Exists(data / "DesktopKeys/secret-store.key"));
    EXPECT_TRUE(engine::File::Exists(data / "Logs/today.txt"));
    // The write is refused with false. The folder check after it makes sure that the refused write
    // did not create the folder on its way.
    EXPECT_FALSE(FileUtility::WriteStringToFile("late", FileConfig::GetUserDataFilePersistentPath(true)));
    EXPECT_FALSE(engine::File::DirectoryExists(data / "Account")) << "a late save brings nothing back";
    // The folders stay closed for the whole process, so without this a later test in the same run
    // could not save into them.
    ClosedFolders::ReopenForTests();
    FileConfig::ResetForTests();
}

// ---- The desktop bridge -------------------------------------------------------------------------

void Write(const std::string& path, const std::string& text) {
    // The temporary stream is closed, and so flushed, at the end of the statement. A file already
    // there is replaced.
    std::ofstream(path) << text;
}

TEST(DesktopDeviceBridgeTest, ReadsItsSourcesAndFailsWhenOneIsMissing) {
    engine::testing::TempDir dir;
    platform::DesktopBridgeSources sources;
    sources.meminfo = dir.path() + "/meminfo";
    sources.smapsRollup = dir.path() + "/smaps_rollup";
    sources.osRelease = dir.path() + "/os-release";
    sources.saveFolder = dir.path() + "/missing-folder";
    // Built while none of its sources exist, and the same object reads them further down once they
    // do. The sources are therefore read at each query, not when the bridge is made.
    platform::DesktopDeviceBridge bridge(sources);
    EXPECT_FALSE(bridge.GetAvailMemory().value);
    EXPECT_FALSE(bridge.GetProcessPssMB().value);
    EXPECT_FALSE(bridge.GetAndroidVersion().value);
    EXPECT_FALSE(bridge.GetFreeDiskSpace().value);
    EXPECT_NE(bridge.GetAvailMemory().error.find("meminfo"), std::string::npos)
        << "the reason names the source";

    // Other fields come first in both files, so taking the first number found would fail. The
    // figures are in kB and the answers in MB: 2097152 / 1024 = 2048 and 204800 / 1024 = 200.
    Write(sources.meminfo, "MemTotal:       16303412 kB\nMemFree:  100 kB\nMemAvailable:    2097152 kB\n");
    Write(sources.smapsRollup, "00400000-7fff [rollup]\nRss:  300000 kB\nPss:              204800 kB\n");
    Write(sources.osRelease, "NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
    EXPECT_EQ(bridge.GetAvailMemory().value, 2048);
    EXPECT_EQ(bridge.GetProcessPssMB().value, 200);
    EXPECT_EQ(bridge.GetAndroidVersion().value, "Debian GNU/Linux 12 (bookworm)");
    // The free space depends on the machine, so only its presence and sign are checked. The folder
    // in use above does not exist, hence a copy of the sources that points at the temp folder.
    platform::DesktopBridgeSources withFolder = sources;
    withFolder.saveFolder = dir.path();
    auto disk = platform::DesktopDeviceBridge(withFolder).GetFreeDiskSpace();
    ASSERT_TRUE(disk.value) << disk.error;
    EXPECT_GE(*disk.value, 0);
    EXPECT_GT(*bridge.GetVersionCode().value, 0);
}

TEST(DesktopDeviceBridgeTest, FieldParsers) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> kb;
    };
    // The name has to match up to the colon, so MemAvailableX is passed over and 7 is taken from
    // the next line, which needs no line break at its end. A value that is no number, a unit other
    // than kB and a missing field all give no value.
    const Case kbCases[] = {
        {"MemAvailable: 42 kB\n", 42},          {"MemAvailableX: 1 kB\nMemAvailable: 7 kB", 7},
        {"MemAvailable: lots\n", std::nullopt}, {"MemAvailable: 5 MB\n", std::nullopt},
        {"MemFree: 5 kB\n", std::nullopt},
    };
    for (const Case& c : kbCases)
        EXPECT_EQ(platform::ReadKbField(c.text, "MemAvailable").value, c.kb) << c.text;
    // Quotes of either kind are stripped, a bare value is taken as it is, and an escaped quote
    // inside double quotes loses its backslash. An empty name counts as missing.
    const std::pair<const char*, std::optional<std::string>> names[] = {
        {"PRETTY_NAME=\"Arch Linux\"", "Arch Linux"},
        {"PRETTY_NAME='Single quoted'", "Single quoted"},
        {"PRETTY_NAME=Plain", "Plain"},
        {"PRETTY_NAME=\"Say \\\"hi\\\"\"", "Say \"hi\""},
        {"PRETTY_NAME=\"\"", std::nullopt},
        {"NAME=Other", std::nullopt},
    };
    for (auto& [text, name] : names) EXPECT_EQ(platform::ReadPrettyName(text).value, name) << text;
}

// The given callback runs once, within the call. The second bridge is built without sources or a
// callback, and opening the notification settings reports success on it all the same.
TEST(DesktopDeviceBridgeTest, KillProcessIsTheGivenQuit) {
    int quits = 0;
    platform::DesktopBridgeSources sources;
    sources.quit = [&quits] { ++quits; };
    EXPECT_TRUE(platform::DesktopDeviceBridge(sources).KillProcess().ok());
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(platform::DesktopDeviceBridge().OpenNotificationSetting().ok());
}

}  // namespace
}  // namespace tessavel
