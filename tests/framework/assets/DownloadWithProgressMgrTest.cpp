// The resumable downloader against a real HTTP server on 127.0.0.1.
#include "DownloadTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "framework/assets/DownloadWithProgressMgr.h"

namespace downloadtest {
namespace {

using tessavel::DownloadWithProgressMgr;

class DownloadWithProgressMgrTest : public DownloadFixture {
protected:
    void SetUp() override {
        DownloadFixture::SetUp();
        previousData = engine::Application::Instance().persistentDataPath();
        engine::Application::Instance().SetPersistentDataPath(saved.path());
        mgr = engine::GameObject::Create("Progress")->AddComponent<DownloadWithProgressMgr>();
        mgr->SetHttpClient(client.get());
        body = std::string(50000, 'a') + std::string(50000, 'b');
        WriteFile(served / "big.bin", body);
    }
    void TearDown() override {
        DownloadWithProgressMgr::ResetForTests();
        engine::Application::Instance().SetPersistentDataPath(previousData);
        DownloadFixture::TearDown();
    }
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
    EXPECT_EQ(ReadFile(saved / "cache/cache.bin"), "1");

    int before = server->requestCount();
    Start("1");
    EXPECT_EQ(completed.size(), 2u) << "a file already there completes at once";
    EXPECT_EQ(server->requestCount(), before);
}

TEST_F(DownloadWithProgressMgrTest, ResumesTheSameVersionAndDiscardsAnOldOne) {
    struct Case {
        std::string storedVersion;
        std::string partial;  // already in the temporary file
        int64_t content;      // bytes the server is asked for
    } cases[] = {{"2", body.substr(0, 30000), 70000}, {"1", "stale bytes of another version", 100000}};
    for (const auto& c : cases) {
        completed.clear();
        content = -1;
        std::filesystem::remove(saved / "out/big.bin");
        WriteFile(saved / "cache/cache.bin", c.storedVersion);
        WriteFile(saved / "out/big.bin.temp", c.partial);
        Start("2");
        ASSERT_TRUE(PumpUntil([&] { return !completed.empty(); }));
        EXPECT_TRUE(ReadFile(saved / "out/big.bin") == body) << c.storedVersion;
        EXPECT_EQ(content, c.content) << c.storedVersion;
        EXPECT_EQ(total, 100000) << c.storedVersion;
    }
}

}  // namespace
}  // namespace downloadtest
