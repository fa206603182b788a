/*
 * Checks NativeCall's toasts, logs, picks and saves against fakes, then the desktop photo picker
 * against real files and a small chooser script. A pick goes from NativeCall to the installed fake
 * gallery, which answers within the call; NativeCall then queues the result for the main thread,
 * so a test steps frames before it expects its callback. Saves hand the album and the generated
 * name to the gallery, which records them. The desktop tests call the picker directly and step no
 * frames, but an answer from a running chooser has to be waited for.
 */
#include "gamedata/services/NativeCall.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gamedata/services/DeviceTools.h"
#include "framework/FrameworkFixture.h"
#include "platform/LocalNotifications.h"
#include "platform/PhotoPicker.h"
#include "platform/ScriptPhotos.h"
#include "platform/desktop/DesktopPhotoPicker.h"
#include "support/TempDir.h"

namespace tessavel {
namespace {

// Keeps the shown toasts in order and answers the rest of the interface with nothing to act on: an
// unknown status, a granted permission and no last intent.
class ToastRecorder final : public platform::ILocalNotifications {
public:
    std::vector<std::string> toasts;
    void RegisterChannelGroup(const std::string&, const std::string&, const std::string&) override {}
    void RegisterChannel(const platform::NotificationChannel&) override {}
    void Schedule(const platform::LocalNotification&) override {}
    platform::NotificationStatus Status(int) override { return platform::NotificationStatus::Unknown; }
    void Cancel(int) override {}
    void CancelAll() override {}
    platform::NotificationPermission PermissionStatus() override {
        return platform::NotificationPermission::Allowed;
    }
    void RequestPermission() override {}
    void DeleteLastPermissionAnswer() override {}
    std::optional<int> LastIntent() override { return std::nullopt; }
    void SetArrivalCallback(std::function<void(int)>) override {}
    void ShowToast(const std::string& text) override { toasts.push_back(text); }
    void Update() override {}
};

// A gallery whose answers and permission the test sets; records what it was asked to save.
class FakePicker final : public platform::IPhotoPicker {
public:
    // One flag for every kind of permission; the kind asked for is ignored.
    bool granted = true;
    // Handed to each pick, camera picture and recording before the call returns. It holds the
    // paths first and then a reason.
    platform::PickAnswer answer;
    std::vector<std::string> savedNames;
    std::vector<std::string> savedAlbums;
    int settingsOpened = 0;
    bool PermissionGranted(platform::MediaPermission) override { return granted; }
    bool CanOpenSettings() override { return true; }
    void OpenSettings() override { ++settingsOpened; }
    void Pick(platform::MediaKind, bool, PickDone done) override { done(answer); }
    void TakePicture(PickDone done) override { done(answer); }
    void RecordVideo(PickDone done) override { done(answer); }
    // Reports success without looking at the file, so the source paths in the tests need not
    // exist.
    platform::SaveAnswer SaveFile(const std::string&, const std::string& album,
                                  const std::string& name) override {
        savedAlbums.push_back(album);
        savedNames.push_back(name);
        return {true, album + "/" + name, {}};
    }
    platform::SaveAnswer SaveBytes(const std::vector<std::uint8_t>&, const std::string& album,
                                   const std::string& name) override {
        // Goes through SaveFile so that saves from bytes and from a path end up in the same lists.
        return SaveFile({}, album, name);
    }
};

class NativeCallTest : public frameworktest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        platform::LocalNotifications::Install(&toasts);
        platform::PhotoPicker::Install(&picker);
    }
    void TearDown() override {
        // The installed pointers refer to members of this fixture and have to be gone before it is
        // destroyed.
        platform::LocalNotifications::Install(nullptr);
        platform::PhotoPicker::Install(nullptr);
        FrameworkTest::TearDown();
    }
    // Counts lines of every log type, holding the log's own lock while it reads the list.
    size_t Lines() {
        std::lock_guard g(log.lock);
        return log.lines.size();
    }
    ToastRecorder toasts;
    FakePicker picker;
};

TEST_F(NativeCallTest, ToastsAndLogs) {
    // The cast picks the overload that takes a pointer, for which null is a valid argument and is
    // shown as a word. An empty text is replaced by a word too, so a toast is never blank here.
    NativeCall::ShowToast(static_cast<const std::string*>(nullptr));
    NativeCall::ShowToast(std::string_view(""));
    NativeCall::ShowToast(std::string_view("hello"));
    EXPECT_EQ(toasts.toasts, (std::vector<std::string>{"null", "empty", "hello"}));

    toasts.toasts.clear();
    const size_t before = Lines();
    NativeCall::ShowLog("quiet", false);
    EXPECT_TRUE(toasts.toasts.empty());
    EXPECT_EQ(Lines(), before) << "no log line either";
    NativeCall::ShowLog("loud", true);
    EXPECT_EQ(toasts.toasts, std::vector<std::string>{"loud"});
    EXPECT_EQ(Lines(), before + 1);
    // For errors the flag governs only the toast. The line is logged with the flag off, while the
    // toast count stays at the 1 left by "loud".
    NativeCall::ShowLogError("bad", false);
    EXPECT_EQ(toasts.toasts.size(), 1u);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

TEST_F(NativeCallTest, PicksReachTheCallerOnTheMainThreadAndCancelledOnesNever) {
    int calls = 0;
    std::string path;
    picker.answer = {{"/pictures/a.png"}, {}};
    NativeCall::OpenPhoto([&](const std::string& p) { ++calls, path = p; }, false);
    // The fake has already answered by now, so a count of 0 shows that the callback is waiting for
    // a frame and not for the gallery.
    EXPECT_EQ(calls, 0) << "handed to the main thread's queue";
    frames.StepFrames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(path, "/pictures/a.png");

    // Two forms of an empty pick follow: no path at all, with a reason, and one path that is an
    // empty text, without a reason. Neither may reach the callback, so the count stays at 1.
    picker.answer = {{}, "no file chooser"};
    NativeCall::OpenPhoto([&](const std::string&) { ++calls; }, false);
    NativeCall::OpenCameraVideo([&](const std::string&) { ++calls; }, true);
    picker.answer = {{""}, {}};
    NativeCall::OpenVideo([&](const std::string&) { ++calls; }, false);
    frames.StepFrames(5);
    EXPECT_EQ(calls, 1) << "a cancelled pick calls nobody";
    EXPECT_NE(log.Joined().find("no file chooser"), std::string::npos) << "the reason is logged";
}

TEST_F(NativeCallTest, RefusedPermission) {
    // Three calls meet the refusal and each one opens the settings, which makes 3. Only the last
    // two show a toast, which makes 2: the first call has toasts turned off.
    picker.granted = false;
    int calls = 0;
    NativeCall::OpenPhoto([&](const std::string&) { ++calls; }, false);
    EXPECT_TRUE(toasts.toasts.empty()) << "toasts off";
    const size_t before = Lines();
    NativeCall::OpenPhotos([&](const std::vector<std::string>&) { ++calls; });
    EXPECT_EQ(toasts.toasts, std::vector<std::string>{NativeCall::kGalleryDenied}) << "always shown";
    EXPECT_EQ(Lines(), before) << "without a log line";
    // An optional tells "not called yet" from "called with false". Unlike a pick, a refused save
    // answers inside the call, so no frame is stepped before the check.
    std::optional<bool> saved;
    NativeCall::SavePhoto(
        std::string("/tmp/x.png"), [&](bool ok) { saved = ok; }, false);
    EXPECT_EQ(saved, false) << "answered at once";
    EXPECT_EQ(toasts.toasts.size(), 2u) << "a save always shows the permission toast";
    EXPECT_EQ(picker.settingsOpened, 3);
    // Gives a queued pick callback the frames it would need, so that 0 means it was dropped and
    // not merely late.
    frames.StepFrames(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(NativeCallTest, SavedNamesAreFileTimesWithTheRightEnding) {
    DeviceClock::Instance().SetFixedForTests(1700000000123, 0);
    // A Windows file time counts steps of 100 ns from the year 1601, which lies 11644473600000 ms
    // before the Unix epoch. So (1700000000123 + 11644473600000) * 10000 = 133444736001230000.
    const std::string stamp = std::to_string(NativeCall::FileTime(1700000000123));
    EXPECT_EQ(stamp, "133444736001230000");
    struct Case {
        std::function<void()> save;
        std::string name;
    };
    // A photo is named .jpg whatever its source ends in, so pic.png is saved under .jpg too. A
    // video keeps its own ending in lower case, .MOV as .mov, and gets .mp4 when its path has none
    // or when only bytes are given. No row passes a callback, so a save has to work with nobody to
    // answer.
    const Case cases[] = {
        {[] { NativeCall::SavePhoto(std::string("/p/pic.png"), {}, false); }, stamp + ".jpg"},
        {[] {
             NativeCall::SavePhoto(std::vector<std::uint8_t>{1, 2}, {}, false);
         },
         stamp + ".jpg"},
        {[] { NativeCall::SaveVideo(std::string("/v/clip.MOV"), {}, false); }, stamp + ".mov"},
        {[] { NativeCall::SaveVideo(std::string("/v/clip.webm"), {}, false); }, stamp + ".webm"},
        {[] { NativeCall::SaveVideo(std::string("/v/noending"), {}, false); }, stamp + ".mp4"},
        {[] { NativeCall::SaveVideo(std::vector<std::uint8_t>{1}, {}, false); }, stamp + ".mp4"},
    };
    for (const Case& c : cases) {
        // Only the names are emptied for each row; the albums pile up, which is why the check
        // below looks at the last one.
        picker.savedNames.clear();
        c.save();
        ASSERT_EQ(picker.savedNames.size(), 1u);
        EXPECT_EQ(picker.savedNames[0], c.name);
        EXPECT_EQ(picker.savedAlbums.back(), GameTools::Settings().productName);
    }
}

// ---- The desktop gallery --------------------------------------------------------------------------

TEST(DesktopPhotoPickerTest, SavesIntoThePicturesFolderAndRefusesUnsafeNames) {
    engine::testing::TempDir dir;
    const std::string source = dir.path() + "/source.png";
    std::ofstream(source) << "png bytes";
    platform::DesktopPhotoPicker picker({dir.path() + "/Pictures", {}});
    // Neither Pictures nor the album folder exists yet, so the save has to create both.
    auto saved = picker.SaveFile(source, "Tessavel", "1.jpg");
    ASSERT_TRUE(saved.success) << saved.error;
    EXPECT_EQ(saved.path, dir.path() + "/Pictures/Tessavel/1.jpg");
    EXPECT_TRUE(std::filesystem::exists(saved.path));
    EXPECT_FALSE(picker.SaveFile(source, "Tessavel", "1.jpg").success) << "nothing is overwritten";
    // The name has to be a plain file name inside the album: climbing out, a separator, a leading
    // dot and an empty text are each refused. The album is held to this as well, as the ".." below
    // shows.
    for (const char* name : {"../escape.jpg", "a/b.jpg", ".hidden", ""})
        EXPECT_FALSE(picker.SaveFile(source, "Tessavel", name).success) << name;
    EXPECT_FALSE(picker.SaveFile(source, "..", "x.jpg").success);
    EXPECT_FALSE(picker.SaveFile(dir.path(), "Tessavel", "dir.jpg").success) << "a folder is no picture";
    EXPECT_TRUE(picker.SaveBytes({1, 2, 3}, "Tessavel", "2.mp4").success);
    EXPECT_EQ(std::filesystem::file_size(dir.path() + "/Pictures/Tessavel/2.mp4"), 3u);
}

// A stand-in for the desktop's chooser: prints what the test put in its answer file.
std::string FakeChooser(const std::string& dir, const std::string& answer, int exitCode) {
    const std::string script = dir + "/chooser";
    std::ofstream(script) << "#!/bin/sh\ncat '" << dir << "/answer'\nexit " << exitCode << "\n";
    std::ofstream(dir + "/answer") << answer;
    chmod(script.c_str(), 0755);
    return script;
}

TEST(DesktopPhotoPickerTest, ChooserAnswersMustBeReadableRegularFiles) {
    engine::testing::TempDir dir;
    const std::string good = dir.path() + "/good.png";
    std::ofstream(good) << "x";
    struct Case {
        std::string printed;
        int exitCode;
        std::vector<std::string> paths;
        bool reason;
    };
    // The line break after the printed path is not part of it. With exit code 0 a folder or a
    // missing file gives no path but a reason. Exit code 1 gives neither, even though a good path
    // was printed, because the exit code outranks the output.
    const Case cases[] = {
        {good + "\n", 0, {good}, false},
        {dir.path() + "\n", 0, {}, true},
        {dir.path() + "/missing.png\n", 0, {}, true},
        {good + "\n", 1, {}, false},  // the player cancelled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        platform::DesktopPhotoPicker picker({dir.path(), FakeChooser(dir.path(), c.printed, c.exitCode)});
        // The answer may arrive on another thread, so it is stored under the lock. The wait checks
        // its condition first, which covers an answer that came before the wait began, and the
        // time limit turns a missing answer into a failure.
        std::mutex lock;
        std::condition_variable answered;
        std::optional<platform::PickAnswer> answer;
        picker.Pick(platform::MediaKind::Image, false, [&](platform::PickAnswer a) {
            std::lock_guard g(lock);
            answer = std::move(a);
            answered.notify_all();
        });
        std::unique_lock g(lock);
        ASSERT_TRUE(answered.wait_for(g, std::chrono::seconds(30), [&] { return answer.has_value(); }));
        EXPECT_EQ(answer->paths, c.paths);
        EXPECT_EQ(!answer->reason.empty(), c.reason) << answer->reason;
    }
    // A chooser that does not exist is reported within Pick itself, so there is nothing to wait
    // for here.
    platform::DesktopPhotoPicker noChooser({dir.path(), dir.path() + "/not-there"});
    std::optional<platform::PickAnswer> none;
    noChooser.Pick(platform::MediaKind::Image, false, [&](platform::PickAnswer a) { none = std::move(a); });
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->paths.empty());
    EXPECT_FALSE(none->reason.empty());
    std::optional<platform::PickAnswer> camera;
    // Recording is answered within the call as well, with a reason that names the camera instead
    // of the chooser.
    noChooser.RecordVideo([&](platform::PickAnswer a) { camera = std::move(a); });
    ASSERT_TRUE(camera);
    EXPECT_TRUE(camera->paths.empty());
    EXPECT_NE(camera->reason.find("camera"), std::string::npos);
}

}  // namespace
}  // namespace tessavel

// A script's queued answers stand for the chooser: at once, checked like a chosen file, one a pick,
// and with the queue empty the chooser is asked again.
TEST(DesktopPhotoPickerTest, QueuedScriptAnswersAreCheckedLikeChosenFiles) {
    engine::testing::TempDir dir;
    const std::string good = dir.path() + "/good.png";
    std::ofstream(good) << "x";
    platform::testing::ScriptPhotoQueue queue;
    platform::testing::SetScriptPhotos(&queue);
    // An entry is a cancel flag and a path. Three entries meet four picks: the first gives its
    // path, the cancel gives neither path nor reason, the missing file gives a reason, and the
    // fourth pick finds the queue empty.
    queue.Queue({false, good});
    queue.Queue({true, {}});
    queue.Queue({false, dir.path() + "/missing.png"});
    // A chooser that is not there: only the queue can answer.
    platform::DesktopPhotoPicker picker({dir.path(), dir.path() + "/not-there"});
    std::vector<platform::PickAnswer> answers;
    for (int i = 0; i < 4; ++i)
        picker.Pick(platform::MediaKind::Image, false, [&](platform::PickAnswer a) { answers.push_back(std::move(a)); });
    // The queue is a local of this test, so the global pointer to it is taken out before the first
    // ASSERT, which could leave the function early.
    platform::testing::SetScriptPhotos(nullptr);
    ASSERT_EQ(answers.size(), 4u) << "each answered at once";
    EXPECT_EQ(answers[0].paths, std::vector<std::string>{good});
    EXPECT_TRUE(answers[1].paths.empty()) << "a cancel";
    EXPECT_TRUE(answers[1].reason.empty());
    EXPECT_TRUE(answers[2].paths.empty()) << "a missing file fails the readable-file check";
    EXPECT_NE(answers[2].reason.find("not a readable file"), std::string::npos);
    EXPECT_NE(answers[3].reason.find("no file chooser"), std::string::npos) << "the queue is empty: the chooser";
}
