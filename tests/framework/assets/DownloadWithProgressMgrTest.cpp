// The resumable downloader against a real HTTP server on 127.0.0.1.
#include "DownloadTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "framework/assets/DownloadWithProgressMgr.h"

namespace downloadtest {
namespace {

using tessavel::DownloadWithProgressMgr;

// Runs the downloader component against the fixture's local server and checks what reaches the
// disk and the callbacks. Start begins one download whose callbacks write into the fields, and
// PumpUntil turns frames until those fields, or the component's own state, show that the attempt
// has ended. The later tests leave out the network and hand answers straight to
// DownloadBreakResumeHandler, with the temporary files laid out by hand.
class DownloadWithProgressMgrTest : public DownloadFixture {
protected:
    void SetUp() override {
        // The base goes first because it creates the client and the server used below.
        DownloadFixture::SetUp();
        previousData = engine::Application::Instance().persistentDataPath();
        engine::Application::Instance().SetPersistentDataPath(saved.path());
        mgr = engine::GameObject::Create("Progress")->AddComponent<DownloadWithProgressMgr>();
        mgr->SetHttpClient(client.get());
        // Two different halves, 100000 bytes in all, so that a file joined in the wrong order does
        // not compare equal.
        body = std::string(50000, 'a') + std::string(50000, 'b');
        WriteFile(served / "big.bin", body);
    }
    void TearDown() override {
        // Comes before the base TearDown, which destroys the HTTP client this component was given.
        DownloadWithProgressMgr::ResetForTests();
        engine::Application::Instance().SetPersistentDataPath(previousData);
        DownloadFixture::TearDown();
    }
    // Each call overwrites total and content but appends to progress and completed, so a test that
    // calls this twice must clear the lists or count on from the earlier entries.
    void Start(const std::string& version) {
        tessavel::DownloadTaskData data;
        data.Link = server->Url("big.bin");
        data.SaveFilePath = saved / "out/big.bin";
        mgr->DownLoad(
            data, version, [this](int64_t n) { total = n; }, [this](int64_t n) { content = n; },
            [this](float p) { progress.push_back(p); },
            [this](const std::string& p) { completed.push_back(p); });
    }

    engine::testing::FrameStepper frames;
    DownloadWithProgressMgr* mgr = nullptr;
    std::string previousData, body;
    // -1 is a length no answer has, so it shows that the callback has not run.
    int64_t total = -1, content = -1;
    std::vector<float> progress;
    std::vector<std::string> completed;
};

TEST_F(DownloadWithProgressMgrTest, DownloadsWithProgressThenAnswersFromTheFile) {
    server->SetTrickle(20000, std::chrono::milliseconds(5));
    Start("1");
    ASSERT_TRUE(PumpUntil([&] { return !completed.empty(); }));
    EXPECT_EQ(ReadFile(saved / "out/big.bin"), body);
    EXPECT_EQ(total, 100000);
    EXPECT_EQ(content, 100000);
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_FALSE(std::filesystem::exists(saved / "out/big.bin.temp"));
    // The version is stored as bare text beside the download. The tests below write this file
    // themselves to pose as an earlier attempt.
    EXPECT_EQ(ReadFile(saved / "cache/cache.bin"), "1");

    int before = server->requestCount();
    Start("1");
    // No frame is pumped after Start, so the callback must have run inside the call itself.
    EXPECT_EQ(completed.size(), 2u) << "a file already there completes at once";
    EXPECT_EQ(server->requestCount(), before);
}

TEST_F(DownloadWithProgressMgrTest, ResumesTheSameVersionAndDiscardsAnOldOne) {
    struct Case {
        std::string storedVersion;
        std::string partial;  // already in the temporary file
        // With version 2 stored, the 30000 partial bytes are kept and 100000 - 30000 = 70000 are
        // left to fetch. With version 1 stored, the partial bytes are dropped and all 100000 are
        // fetched.
        int64_t content;      // bytes the server is asked for
    } cases[] = {{"2", body.substr(0, 30000), 70000}, {"1", "stale bytes of another version", 100000}};
    for (const auto& c : cases) {
        completed.clear();
        content = -1;
        // The first case leaves the finished file here, and with it in place the second would
        // complete at once without a request.
        std::filesystem::remove(saved / "out/big.bin");
        WriteFile(saved / "cache/cache.bin", c.storedVersion);
        WriteFile(saved / "out/big.bin.temp", c.partial);
        Start("2");
        ASSERT_TRUE(PumpUntil([&] { return !completed.empty(); }));
        // Compared as a bool so that a failure does not print two strings of 100000 bytes.
        EXPECT_TRUE(ReadFile(saved / "out/big.bin") == body) << c.storedVersion;
        EXPECT_EQ(content, c.content) << c.storedVersion;
        EXPECT_EQ(total, 100000) << c.storedVersion;
    }
}

TEST_F(DownloadWithProgressMgrTest, APartialFileThatIsAlreadyWholeCompletesWhateverTheRangeAnswer) {
    // An attempt cut short after its last byte but before its rename leaves the whole file as the
    // partial one: the next request asks for the range after its end.
    WriteFile(saved / "cache/cache.bin", "3");
    WriteFile(saved / "out/big.bin.temp", body);
    // This server answers with an empty range.
    Start("3");
    // The partial file holds all 100000 bytes, so nothing is left to receive, and completion still
    // has to rename it.
    ASSERT_TRUE(PumpUntil([&] { return !completed.empty(); }));
    EXPECT_TRUE(ReadFile(saved / "out/big.bin") == body);
    EXPECT_FALSE(std::filesystem::exists(saved / "out/big.bin.temp"));

    // One that refuses the range (416): the partial bytes go, and the next attempt asks for the
    // whole file instead of the same range again.
    std::filesystem::remove(saved / "out/big.bin");
    WriteFile(saved / "out/big.bin.temp", body);
    server->SetStatus("big.bin", 416);
    Start("3");
    // A refused attempt adds nothing to completed, so the wait is on the component going idle
    // instead.
    ASSERT_TRUE(PumpUntil([&] { return !mgr->isDownloading(); }));
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(saved / "out/big.bin.temp"));
    server->Reset();
    Start("3");
    // The completion from the first half of the test is still in the list, so the new one is the
    // second.
    ASSERT_TRUE(PumpUntil([&] { return completed.size() == 2; }));
    EXPECT_TRUE(ReadFile(saved / "out/big.bin") == body);
    // The full length shows that the attempt started from byte 0. Had the 100000 partial bytes
    // stayed, nothing would have been left to ask for.
    EXPECT_EQ(content, 100000);
}

// The handler on its own, with the answers a server may give to an attempt.
TEST(DownloadBreakResumeHandlerTest, AppendsARangeReplacesOnAWholeAnswerAndDropsARefusedRange) {
    struct Case {
        const char* name;
        const char* partial;  // nullptr: no temporary file
        long code;            // 0: a failure of the request, with `failure` as its status
        long failure;
        const char* chunk;
        const char* saved;       // nullptr: nothing saved
        const char* kept;        // the temporary file afterwards; nullptr: none
        // The partial file "abc" holds bytes 0 to 2, so a range fits only if it starts at 3. A
        // start of 0 replaces the partial bytes, while 2 would overlap them and 4 would leave a
        // gap, so both of those drop the partial file. Without the header the range is taken to
        // follow on.
        const char* range = "";  // the answer's Content-Range
    } cases[] = {
        {"range", "abc", 206, 0, "def", "abcdef", nullptr, "bytes 3-5/6"},
        {"range without its header", "abc", 206, 0, "def", "abcdef", nullptr},
        {"empty range", "abc", 206, 0, "", "abc", nullptr},
        {"range from the start", "abc", 206, 0, "xyzxyz", "xyzxyz", nullptr, "bytes 0-5/6"},
        {"range from elsewhere", "abc", 206, 0, "cdef", nullptr, nullptr, "bytes 2-5/6"},
        {"range past the end", "abc", 206, 0, "ef", nullptr, nullptr, "bytes 4-5/6"},
        {"whole answer", "abc", 200, 0, "xyz", "xyz", nullptr},
        {"file link", nullptr, 0, 0, "", "", nullptr},
        {"server error", "abc", -1, 500, nullptr, nullptr, "abc"},
        {"no answer", "abc", -1, 0, nullptr, nullptr, "abc"},
        {"refused range", "abc", -1, 416, nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::TempDir dir;
        const std::string save = dir / "out/file.bin";
        const std::string temp = save + ".temp";
        if (c.partial) WriteFile(temp, c.partial);
        std::vector<std::string> completed;
        tessavel::DownloadBreakResumeHandler handler(save, false, {}, {}, {},
                                                     [&](const std::string& p) { completed.push_back(p); });
        // The constructor takes the resume offset from the size of the temporary file, before any
        // answer arrives.
        EXPECT_EQ(handler.DownloadFileLength,
                  c.partial ? static_cast<int64_t>(std::string(c.partial).size()) : 0);
        // Codes from 0 up go to OnComplete, 0 being what a file link gives. The rows with -1 go to
        // OnError with their failure status.
        if (c.code >= 0) {
            WriteFile(temp + ".chunk", c.chunk);
            handler.OnComplete(temp + ".chunk", c.code, c.range);
        } else {
            handler.OnError(c.failure);
        }
        EXPECT_EQ(handler.Success, c.saved != nullptr);
        EXPECT_EQ(completed.size(), c.saved ? 1u : 0u);
        EXPECT_EQ(std::filesystem::exists(save), c.saved != nullptr);
        if (c.saved) {
            EXPECT_EQ(ReadFile(save), c.saved);
        }
        // Only the server error and the missing answer keep the partial bytes, since neither says
        // anything against them.
        EXPECT_EQ(std::filesystem::exists(temp), c.kept != nullptr);
        if (c.kept) {
            EXPECT_EQ(ReadFile(temp), c.kept);
        }
        // The chunk file must be gone whether its bytes were appended, used as the whole file or
        // rejected.
        EXPECT_FALSE(std::filesystem::exists(temp + ".chunk"));
        if (!c.saved && !c.kept) {
            EXPECT_EQ(handler.DownloadFileLength, 0) << "the next attempt asks for the whole file";
        }
    }
}

// Progress counts the partial bytes only when the server sends the rest of the file.
TEST(DownloadBreakResumeHandlerTest, ProgressCountsThePartialBytesOnlyForARange) {
    struct Case {
        const char* name;
        bool whole;
        int64_t announced;  // the answer's length
        float progress;     // after 10 bytes of it
    } cases[] = {{"range", false, 70, 0.4f}, {"whole file", true, 100, 0.1f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::TempDir dir;
        const std::string save = dir / "file.bin";
        WriteFile(save + ".temp", std::string(30, 'p'));
        int64_t total = -1;
        std::vector<float> progress;
        tessavel::DownloadBreakResumeHandler handler(
            save, false, [&](int64_t n) { total = n; }, {}, [&](float p) { progress.push_back(p); }, {});
        // For the range, 30 bytes are on disk and 70 are announced, so 10 more make (30 + 10) /
        // (30 + 70) = 0.4. For the whole file the 30 do not count, which gives 10 / 100 = 0.1.
        handler.OnProgress(10, c.announced, c.whole);
        EXPECT_EQ(total, 100) << "the file is 100 bytes either way";
        ASSERT_EQ(progress.size(), 1u);
        EXPECT_FLOAT_EQ(progress[0], c.progress);
    }
}

}  // namespace
}  // namespace downloadtest
