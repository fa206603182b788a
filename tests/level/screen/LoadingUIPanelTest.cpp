// The loading screen of picture levels on the composed game, with its pictures served by a local
// HTTP server: a picture on the device, one downloaded, one that cannot be, the progress bar, the
// tips, the ring start angles and the once-only build flag it lets go of.
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/assets/ImageCodec.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "level/launch/LaunchFixture.h"
#include "level/screen/LoadingUIPanel.h"
#include "support/HttpTestServer.h"
#include "support/TempDir.h"
#include "level/session/LevelSession.h"

namespace tessavel::testing {
namespace {

// The local server holds a picture for this id alone; the failure test asks for 900012, which it
// does not have.
constexpr int kServed = 900011;

// Every test starts with the server up and no picture of kServed on the device unless it writes
// one itself. The fixture listens to WaitEnterGame, so a test can tell that the screen got as far
// as handing the level over.
class LoadingTest : public LaunchTest {
protected:
    void SetUp() override {
        LaunchTest::SetUp();
        // The server's folder holds one level picture, as the content server does.
        const std::filesystem::path image = std::filesystem::path(served_.path()) / "Tessavel/Image/DownLoad";
        // Both size folders get the same picture, so a request for either size finds a file.
        for (const char* size : {"NormalImage", "LittleImage"}) {
            std::filesystem::create_directories(image / size);
            const auto encoded = engine::ImageCodec::EncodeJpeg(engine::PixelImage::Blank(96, 96, {200, 60, 60, 255}));
            ASSERT_TRUE(encoded.ok());
            std::ofstream(image / size / (std::to_string(kServed) + ".jpg"), std::ios::binary)
                .write(reinterpret_cast<const char*>(encoded.bytes.data()), std::streamsize(encoded.bytes.size()));
        }
        // The server starts only once its folder is filled, and FileConfig can be given its
        // address only after that.
        server_.emplace(served_.path());
        FileConfig::SetContentServer(server_->Url("").substr(0, server_->Url("").size() - 1));
        auto progress = EventManager::ValueHandler<bool>::From([this](const bool& ad) { waitEnterGame.push_back(ad); });
        // The handler is kept in a member because TearDown has to unregister the same one.
        waitHandler_ = progress;
        EventManager::Instance().RegisterEvent<bool>(EventName::WaitEnterGame, waitHandler_);
    }
    void TearDown() override {
        // The handler holds `this`, so it is unregistered while the fixture is still whole. The
        // server is stopped last, after the game that may still ask it for files has been torn
        // down.
        EventManager::Instance().UnRegisterEvent<bool>(EventName::WaitEnterGame, waitHandler_);
        LaunchTest::TearDown();
        server_.reset();
    }

    // Opens the loading screen for the level as the entry hook does and answers it.
    LoadingUIPanel* Open(int levelId, LevelDifficultyType difficulty = LevelDifficultyType::Six,
                         ActivityLevelType type = ActivityLevelType::Normal) {
        // The request only starts the opening; the panel appears some frames later, so Open steps
        // until it can be found. It returns null when it does not come, which callers must check.
        LevelSession::Instance().WaitEnterGame(levelId, LevelType::Others, difficulty, false, GameMode::Normal, true, type);
        if (!StepUntil([] { return UIManager::Instance().FindPanel(LevelSession::kLoadingPanel) != nullptr; }))
            return nullptr;
        return UIManager::Instance().FindPanel(LevelSession::kLoadingPanel)->GetComponent<LoadingUIPanel>();
    }

    // One entry per event, in order. Empty means that no level was handed over.
    std::vector<bool> waitEnterGame;

private:
    // Declared before the server so that it is destroyed after it: the folder outlives whatever
    // serves from it.
    engine::testing::TempDir served_;
    std::optional<engine::testing::HttpTestServer> server_;
    EventManager::ValueHandler<bool> waitHandler_;
};

TEST_F(LoadingTest, APictureOnTheDeviceIsReadyAtOnceAndTheModelFollows) {
    // The file must be there before the screen opens, since the test expects the picture to be
    // ready without a download.
    WritePictureFile(kServed, 64, 64);
    LoadingUIPanel* panel = Open(kServed);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->imageLoadOver()) << "ready in the frame of StartCheck";
    // The model is made and handed to the builders, whose "WaitEnterGame" is caught here first.
    ASSERT_TRUE(StepUntil([this] { return !waitEnterGame.empty(); }));
    // Comparing with the whole vector also checks that the event came exactly once up to here.
    EXPECT_EQ(waitEnterGame, std::vector<bool>{true});
    LevelGameData* level = CurrentLevelGameData();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->ID, kServed);
    EXPECT_EQ(level->LevelDifficultyData.RowCount, 6);
    ASSERT_TRUE(level->LevelGameSaveData);
    EXPECT_NE(level->AreaData, nullptr);
    const std::vector<std::string> sent = SentEvents();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "loading_start"), sent.end());
    EXPECT_EQ(std::find(sent.begin(), sent.end(), "loading_failed"), sent.end()) << "no attempt failed";
}

TEST_F(LoadingTest, AMissingPictureIsDownloadedThenTheModelFollows) {
    const std::string path = FileConfig::GetLevelImagePersistentPath(kServed, false);
    // Without this precondition a picture left on the device would let the test pass with no
    // download at all.
    ASSERT_FALSE(std::filesystem::exists(path));
    LoadingUIPanel* panel = Open(kServed);
    ASSERT_NE(panel, nullptr);
    // Read right after opening, while the download is still running; the device case above is
    // already true at this point.
    EXPECT_FALSE(panel->imageLoadOver());
    ASSERT_TRUE(StepUntil([this] { return !waitEnterGame.empty(); }));
    // The download ends up as a file at the persistent path, not only in memory.
    EXPECT_TRUE(std::filesystem::exists(path));
    ASSERT_NE(CurrentLevelGameData(), nullptr);
    EXPECT_EQ(CurrentLevelGameData()->ID, kServed);
}

TEST_F(LoadingTest, APictureThatCannotBeDownloadedShowsTheTipAndGoesHomeAfterASecond) {
    // The server answers but has no file for this id, so the attempts fail through a real
    // response.
    const int missing = 900012;
    LoadingUIPanel* panel = Open(missing);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(StepUntil([this] { return tips_.networkTips > 0; }));
    EXPECT_GT(panel->downloadImageFailedTimes(), 0) << "the failed attempts are counted";
    // The second counts from the tip: after 0.5 s the loading screen must still be up, and after
    // 0.5 + 1.5 = 2 s it must have given way to the home panel.
    StepSeconds(0.5f);
    EXPECT_NE(UIManager::Instance().FindPanel(LevelSession::kLoadingPanel), nullptr);
    StepSeconds(1.5f);
    EXPECT_EQ(UIManager::Instance().FindPanel(LevelSession::kLoadingPanel), nullptr);
    EXPECT_NE(UIManager::Instance().FindPanel(LevelSession::kHomePanel), nullptr);
    // Going home must not hand over a level as well.
    EXPECT_TRUE(waitEnterGame.empty());
    const EventParameters failed = LastEvent("loading_failed");
    // A fatal check, because at() below throws when the parameter is absent. Event parameters are
    // text, hence the stoi.
    ASSERT_EQ(failed.count("count"), 1u);
    EXPECT_GT(std::stoi(failed.at("count")), 0);
}

TEST_F(LoadingTest, TheBarOnlyGrowsAndHidesAfterTen) {
    WritePictureFile(kServed, 64, 64);
    // Set before opening so that no board is built and the screen stays up for all the reports.
    manager().WaitEnterGame = true;
    LoadingUIPanel* panel = Open(kServed);
    ASSERT_NE(panel, nullptr);
    engine::RectTransform* fill = panel->views().progress;
    engine::RectTransform* frame = panel->views().progressBg;
    ASSERT_TRUE(fill && frame);
    // A report of n fills min + n / 10 of the span up to the frame's width. With a frame 536 wide,
    // 5 gives 36 + 0.5 * 500 = 286 and 7 gives 386.
    const float min = 36, max = frame->sizeDelta().x;
    const struct {
        int report;
        float width;
    } steps[] = {{5, min + 0.5f * (max - min)}, {3, min + 0.5f * (max - min)}, {7, min + 0.7f * (max - min)},
                 {12, max}};
    // The rows share one panel, so their order matters: 3 comes after 5 and must leave the width
    // at 5's, and 12 is held to the frame's full width.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.report);
        GameTools::UpdateLoadingProgress(s.report);
        // Long enough for the fill's tween to end, so the width read is the final one.
        StepSeconds(0.3f);
        EXPECT_NEAR(fill->sizeDelta().x, s.width, 1.0f) << "a report below the fill changes nothing";
    }
    EXPECT_FALSE(frame->gameObject()->activeSelf()) << "hidden once the tween of 10 ended";
}

TEST_F(LoadingTest, TheTipsGoOnFromWhereThePreviousScreenStopped) {
    gdm().UserData->NewPlayer = false;
    gdm().KeepGameData.LoadingTipIndex = 3;
    WritePictureFile(kServed, 64, 64);
    // No board is built, so the screen stays up.
    manager().WaitEnterGame = true;
    LoadingUIPanel* panel = Open(kServed);
    ASSERT_NE(panel, nullptr);
    StepSeconds(0.1f);
    // The index moves on as a tip is shown: 3 was stored, so this screen begins with 4.
    EXPECT_EQ(gdm().KeepGameData.LoadingTipIndex, 4);
    EXPECT_EQ(panel->views().loadingTip->text(), "Preview shows the whole picture while you play.");
    EXPECT_NE(panel->views().loadingIcon->sprite(), nullptr) << "the tip's icon from the common atlas";
    // One tip lasts 0.2 + 2 + 0.2 s; the index wraps after the last of the five.
    StepSeconds(2.5f);
    EXPECT_EQ(gdm().KeepGameData.LoadingTipIndex, 5);
    StepSeconds(2.4f);
    EXPECT_EQ(gdm().KeepGameData.LoadingTipIndex, 1);
}

TEST_F(LoadingTest, ItsDestructionLetsTheNextWaitEnterGameBeHeard) {
    WritePictureFile(kServed, 64, 64);
    ASSERT_NE(Open(kServed), nullptr);
    // Set after the screen is up, so the only thing left in this test to clear it is the panel's
    // removal.
    manager().WaitEnterGame = true;
    UIManager::Instance().RemovePanel(LevelSession::kLoadingPanel, {}, false);
    StepSeconds(0.1f);
    EXPECT_FALSE(manager().WaitEnterGame);
}

TEST(RingStartAngles, AreDistinctAndNeverZero) {
    // The steps are 51, 45 and 40 degrees for types 0, 1 and 2. Type 5 with 3 rings falls back to
    // 360 / 4 = 90, and type 0 with 8 rings, having only six angles, to 360 / 9 = 40.
    const struct {
        int ringType, rings;
        std::set<int> allowed;
    } cases[] = {
        {0, 6, {51, 102, 153, 204, 255, 306}},
        {1, 7, {45, 90, 135, 180, 225, 270, 315}},
        {2, 5, {40, 80, 120, 160, 200, 240, 280, 320}},
        // Outside the types, or more rings than angles: the multiples of 360 / (rings + 1).
        {5, 3, {90, 180, 270}},
        {0, 8, {40, 80, 120, 160, 200, 240, 280, 320}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.ringType << ", " << c.rings << " rings");
        LevelGameSaveData record;
        record.PieceDataMap = std::make_unique<PieceGameDataMap>();
        (*record.PieceDataMap)[engine::Vector2(9, 9)] = {};
        LoadingUIPanel::DrawRingStartAngles(record, c.ringType, c.rings);
        const PieceGameDataMap& map = *record.PieceDataMap;
        ASSERT_EQ(int(map.size()), c.rings) << "the old records go";
        std::set<int> angles;
        for (int i = 0; i < c.rings; ++i) {
            // Ring i is stored under the key (i, i), and its start angle is in the y of Position.
            auto it = map.find(engine::Vector2(float(i), float(i)));
            ASSERT_NE(it, map.end());
            EXPECT_EQ(it->second.PieceState, int(PieceStateID::InBox));
            angles.insert(int(it->second.Position.y));
        }
        // The set merges equal angles, so it reaches the ring count only if no two rings share
        // one.
        EXPECT_EQ(int(angles.size()), c.rings) << "distinct";
        EXPECT_EQ(angles.count(0), 0u);
        for (int a : angles) EXPECT_TRUE(c.allowed.count(a)) << a;
    }
}

}  // namespace
}  // namespace tessavel::testing
