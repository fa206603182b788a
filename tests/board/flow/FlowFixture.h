#pragma once
// The composed game, started in process and headless on a data folder of its own, with the board
// stand-ins as its loading screens: levels are entered, won, left and entered again the way the
// game does it. Stop() ends the "process" (every singleton reset as at process start, the data
// folder kept), so Start() again is the next run.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/compose/ComposeGame.h"
#include "board/support/KindGuides.h"
#include "board/core/LevelFlow.h"
#include "board/core/LevelFlowServices.h"
#include "board/core/LevelGameData.h"
#include "board/view/GameView.h"
#include "level/standin/LoadingStandIn.h"
#include "engine/assets/ImageCodec.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"
#include "framework/assets/ObjectPoolManager.h"
#include "framework/ui/UIManager.h"
#include "persistence/FileConfig.h"
#include "persistence/SaveFolder.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "platform/DeviceBridge.h"
#include "platform/DeviceInfo.h"
#include "support/FakeDeviceInfo.h"
#include "support/TempDir.h"
#include "support/LevelEventDoubles.h"
#include "level/session/LevelSession.h"

namespace tessavel::testing {

// A device bridge that answers the available memory the test sets.
class MemoryBridge final : public platform::IDeviceBridge {
public:
    std::int64_t availMB = 2048;

    platform::BridgeAnswer<std::int64_t> GetAvailMemory() override {
        return platform::BridgeAnswer<std::int64_t>::Ok(availMB);
    }
    platform::BridgeAnswer<std::int64_t> GetFreeDiskSpace() override { return Missing(); }
    platform::BridgeAnswer<std::int64_t> GetProcessPssMB() override { return Missing(); }
    platform::BridgeAnswer<std::int64_t> GetMemoryInfo() override { return Missing(); }
    platform::BridgeAnswer<std::int64_t> GetLargeMemoryInfo() override { return Missing(); }
    platform::BridgeAnswer<std::int64_t> GetUsedMemory() override { return Missing(); }
    platform::BridgeAnswer<std::string> GetAndroidVersion() override {
        return platform::BridgeAnswer<std::string>::Fail("not in test");
    }
    platform::BridgeAnswer<std::int32_t> GetVersionCode() override {
        return platform::BridgeAnswer<std::int32_t>::Fail("not in test");
    }
    platform::BridgeDone OpenNotificationSetting() override { return {}; }
    platform::BridgeDone KillProcess() override { return {"not in test"}; }
    std::int64_t AllocatedBytes() override { return 0; }
    std::int64_t ReservedBytes() override { return 0; }

private:
    static platform::BridgeAnswer<std::int64_t> Missing() {
        return platform::BridgeAnswer<std::int64_t>::Fail("not in test");
    }
};

// Runs the template loads of a test's level.
class TemplateLoaderHost final : public engine::Behaviour {};

// Records the tips shown.
class RecordedTips final : public ITips {
public:
    std::vector<int> keys;
    std::vector<std::string> texts;
    int networkTips = 0;
    engine::Vector2 networkTipAt;

    void ShowTip(int key, TipShowTime) override { keys.push_back(key); }
    void ShowNetworkTip(float x, float y) override {
        ++networkTips;
        networkTipAt = {x, y};
    }
    void ShowTextTip(std::string_view text, TipShowTime time) override {
        texts.emplace_back(text);
        lastTextTime = time;
    }
    TipShowTime lastTextTime = TipShowTime::Short;
};

// A board record with every fourth piece in the tray and the rest loose at fixed places.
inline std::unique_ptr<LevelGameSaveData> LooseRecord(int, int difficulty, GameMode mode,
                                                      const std::vector<engine::Vector2>& cells) {
    auto record = std::make_unique<LevelGameSaveData>();
    record->GameMode = int(mode);
    record->LevelDifficultyType = difficulty;
    record->Rotate = true;
    record->PieceDataMap =
        DictionaryCache::GetFreeDictionary<engine::Vector2, PieceGameData>(int(cells.size()));
    for (size_t i = 0; i < cells.size(); ++i) {
        PieceGameData d;
        d.PieceState = i % 4 == 3 ? int(PieceStateID::InBox) : int(PieceStateID::Normal);
        d.Position = {float(int(i * 53) % 400) - 200, float(int(i * 97) % 400) - 200};
        (*record->PieceDataMap)[cells[i]] = std::move(d);
    }
    return record;
}

class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        device_.f.reach = platform::NetworkReachability::ReachableViaLocalAreaNetwork;
        platform::Device::Install(&device_);
        Start();
    }
    void TearDown() override {
        Stop();
        platform::Device::Install(nullptr);
    }

    // A run of the game: the data folder, the composition, a root canvas for the panels, the
    // test's answers to the device bridge, the tips and the events.
    void Start() {
        frames_.emplace();
        std::string error;
        ASSERT_TRUE(SaveFolder::Prepare(data_.path(), &error)) << error;
        engine::Application::Instance().SetPersistentDataPath(data_.path());
        engine::UISystem::Instance().Install();
        GameDataManager::ApplyQualityTierEarly();
        ComposeGame({TESSAVEL_SOURCE_DIR "/assets", TESSAVEL_BINARY_DIR "/content"});
        ASSERT_TRUE(StepUntil([] { return GameStartUpOver(); })) << "the data start-up ends";
        // The levels here are about their boards, not the kinds' first-entry speech.
        MarkEveryKindGuideShown();
        platform::DeviceBridge::Install(&bridge_);
        GameDataServices::Instance().SetTips(&tips_);
        events_.Install();
        auto* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<UIManagerCanvas>();
        canvas_ = canvas;
        frames_->Step();
        LoadingStandIn::Options().built = [this](bool built) { lastBuilt_ = built; };
    }

    // The process ends without its exit path: nothing more is written, every singleton goes back
    // to its state at process start, the data folder stays.
    void Stop() {
        if (!frames_) return;
        // Scene objects leave their registrations (the board view's save registration) as the
        // world's teardown would not.
        if (canvas_) engine::DestroyImmediate(canvas_.get());
        canvas_ = nullptr;
        LevelSession::Instance().ResetForTests();
        DecomposeGame();
        ResetComposedSingletonsForTests();
        ObjectPoolManager::Instance().ResetForTests();
        LevelFlowServices::Instance().ResetForTests();
        platform::DeviceBridge::Install(nullptr);
        frames_.reset();
    }

    // Frames until `done`.
    bool StepUntil(const std::function<bool()>& done) { return frames_->StepUntil(done); }
    void StepSeconds(float seconds) { frames_->StepSeconds(seconds); }

    // Enters a level through the entry hook and waits until its loading screen is done.
    LevelGameData* Enter(int levelId, LevelDifficultyType difficulty, GameMode mode = GameMode::Normal,
                         LevelType levelType = LevelType::Discover,
                         ActivityLevelType type = ActivityLevelType::Normal) {
        lastBuilt_.reset();
        PrepareLevel(levelId, difficulty, mode);
        LevelSession::Instance().WaitEnterGame(levelId, levelType, difficulty, false, mode, false, type);
        if (!StepUntil([&] { return lastBuilt_.has_value(); })) {
            ADD_FAILURE() << "the loading screen never finished";
            return nullptr;
        }
        if (!*lastBuilt_) {
            ADD_FAILURE() << "the level was not built";
            return nullptr;
        }
        return CurrentLevelGameData();
    }

    // The side of a level picture as the content server delivers it; the shaped pieces' windows
    // are placed on a picture of this size.
    static constexpr int kPictureSide = 2048;
    // What a level needs on the device before the loading screen opens it offline: its picture
    // (a plain one, as a finished download leaves it) and, when the test makes new boards its
    // own way (LoadingStandIn::Options().newRecord), that board saved as the level's board.
    void PrepareLevel(int levelId, LevelDifficultyType difficulty, GameMode mode) {
        const std::string picture = FileConfig::GetLevelImagePersistentPath(levelId, false);
        if (!std::filesystem::exists(picture)) {
            const engine::EncodeResult encoded =
                engine::ImageCodec::EncodeJpeg(engine::PixelImage::Blank(kPictureSide, kPictureSide, {160, 160, 160, 255}));
            ASSERT_TRUE(encoded.ok()) << encoded.error;
            std::filesystem::create_directories(std::filesystem::path(picture).parent_path());
            std::ofstream(picture, std::ios::binary)
                .write(reinterpret_cast<const char*>(encoded.bytes.data()), std::streamsize(encoded.bytes.size()));
        }
        auto& make = LoadingStandIn::Options().newRecord;
        if (!make || BoardFileExists(levelId)) return;
        std::vector<engine::Vector2> cells;
        bool loaded = false;
        auto* host = engine::GameObject::Create("TemplateLoader")->AddComponent<TemplateLoaderHost>();
        if (mode == GameMode::Round)
            host->StartCoroutine(GameDataManager::GetLevelDifficultyMaskForRoundConfig(difficulty, [&](auto table) {
                if (table)
                    for (auto& [key, t] : *table) cells.push_back(key);
                loaded = true;
            }));
        else
            host->StartCoroutine(GameDataManager::GetLevelDifficultyMaskData(difficulty, [&](auto table) {
                if (table)
                    for (auto& [key, t] : *table) cells.push_back(key);
                loaded = true;
            }));
        ASSERT_TRUE(StepUntil([&] { return loaded; }));
        engine::Destroy(host->gameObject());
        std::sort(cells.begin(), cells.end(), [](engine::Vector2 a, engine::Vector2 b) {
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        });
        std::unique_ptr<LevelGameSaveData> record = make(levelId, int(difficulty), mode, cells);
        gdm().SaveLevelSaveData(levelId, record.get());
        Flush();
    }

    // Leaves through the home screen and waits until the level is gone.
    void ForceExit(bool save) {
        bool over = false;
        LevelSession::Instance().ForceExitGame(save, [&] { over = true; });
        ASSERT_TRUE(StepUntil([&] { return over; }));
    }

    static GameDataManager& gdm() { return GameDataManager::Instance(); }
    bool BoardFileExists(int levelId) const { return gdm().CheckHaveLevelSaveData(levelId); }
    // The board record on disk, read through the facade.
    std::unique_ptr<LevelGameSaveData> ReadBoard(int levelId) {
        std::unique_ptr<LevelGameSaveData> record;
        bool read = false;
        gdm().LoadLevelSaveData(levelId, [&](std::unique_ptr<LevelGameSaveData> r) {
            record = std::move(r);
            read = true;
        });
        EXPECT_TRUE(StepUntil([&] { return read; }));
        return record;
    }
    // The board view of the level in play, or null.
    GameView* view() const { return canvas_ ? canvas_->GetComponentInChildren<GameView>() : nullptr; }
    // Lets the worker write what was queued.
    void Flush() { gdm().FlushPendingSaves(); }

    platform::testing::FakeDeviceInfo device_;
    MemoryBridge bridge_;
    RecordedTips tips_;
    TestLevelEvents events_;
    engine::testing::TempDir data_;
    std::optional<engine::testing::FrameStepper> frames_;
    engine::Ref<engine::GameObject> canvas_;
    std::optional<bool> lastBuilt_;
};

}  // namespace tessavel::testing
