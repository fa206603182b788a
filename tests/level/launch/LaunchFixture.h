#pragma once
// The composed game for level-launch tests: started in process and headless on a data folder of
// its own (the flow fixture's run), with the game manager bound to the root, the piece-grid
// difficulty table loaded, frames stepped by hand, the analytics kept, errors logged. A level model
// is made current with a picture the test gives (in memory, on disk, or none), as a loading screen
// leaves it just before "WaitEnterGame".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/compose/ComposeGame.h"
#include "gamedata/seams/AppServices.h"
#include "board/core/LevelGameData.h"
#include "board/flow/FlowFixture.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Debug.h"
#include "level/launch/GameManager.h"
#include "persistence/FileConfig.h"
#include "gamedata/game/GameDataManager.h"
#include "level/session/LevelSession.h"

namespace tessavel::testing {

// What a test's level looks like; the defaults are a new Six grid level of the gallery list.
struct LaunchLevel {
    int id = 900001;
    LevelType levelType = LevelType::Others;
    LevelDifficultyType difficulty = LevelDifficultyType::Six;
    GameMode mode = GameMode::Normal;
    ActivityLevelType type = ActivityLevelType::Normal;
    bool rotate = false;
    // Without templates the level is made with an empty table (refused by the model for grids).
    bool loadTemplates = true;
};

class LaunchTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        previousSink_ = engine::Debug::SetSink([this](engine::LogType t, std::string_view m) {
            if (t == engine::LogType::Error || t == engine::LogType::Exception) errors.emplace_back(m);
        });
        bool over = false;
        gdm().LoadLevelDifficultyConfigData([&] { over = true; });
        ASSERT_TRUE(StepUntil([&] { return over; }));
        ASSERT_NE(GameManager::Instance().BindBehaviour(), nullptr) << "the composition binds the manager";
        ComposedAnalytics().Clear();
    }
    void TearDown() override {
        engine::Debug::SetSink(previousSink_);
        FlowTest::TearDown();
    }

    static GameManager& manager() { return GameManager::Instance(); }

    // The names of the analytics events sent since SetUp (or the last Clear).
    static std::vector<std::string> SentEvents() { return ComposedAnalytics().SentNames(); }
    // The parameters of the last event of that name; empty when none was sent.
    static EventParameters LastEvent(const std::string& name) {
        const auto& sent = ComposedAnalytics().sent();
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->name == name) return it->parameters;
        return {};
    }

    // A plain picture as a texture of the test.
    static std::unique_ptr<engine::Texture2D> Picture(int width, int height,
                                                      engine::Color32 color = {40, 120, 200, 255}) {
        auto texture = std::make_unique<engine::Texture2D>(width, height);
        texture->SetPixels32(std::vector<engine::Color32>(size_t(width) * size_t(height), color));
        texture->Apply(false);
        return texture;
    }
    // A picture file where a finished download leaves it (the big one, or the little one).
    static std::string WritePictureFile(int levelId, int width, int height, bool little = false,
                                        engine::Color32 color = {40, 120, 200, 255}) {
        const auto image = engine::PixelImage::Blank(width, height, color);
        const engine::EncodeResult encoded = engine::ImageCodec::EncodeJpeg(image);
        EXPECT_TRUE(encoded.ok()) << encoded.error;
        const std::string path = FileConfig::GetLevelImagePersistentPath(levelId, little);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(encoded.bytes.data()), std::streamsize(encoded.bytes.size()));
        return path;
    }
    // Bytes that no decoder reads as a picture, where the big picture goes.
    static std::string WriteDamagedPictureFile(int levelId) {
        const std::string path = FileConfig::GetLevelImagePersistentPath(levelId, false);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << "not a picture at all";
        return path;
    }

    // The level model made current, as the loading screen leaves it: descriptor, difficulty row,
    // templates, a new board record (or `record`), its areas. `picture`, when given, is the
    // level's GameTexture (kept by the fixture); without one the builders load the picture file.
    LevelGameData* MakeLevel(const LaunchLevel& spec, std::unique_ptr<engine::Texture2D> picture = nullptr,
                             std::unique_ptr<LevelGameSaveData> record = nullptr) {
        LevelSetup setup;
        setup.ID = spec.id;
        setup.Difficulty = spec.difficulty;
        setup.Type = spec.type;
        if (const LevelInfoBaseData* info = gdm().GetLevelInfoData(spec.levelType, spec.id))
            setup.Info = std::make_shared<LevelInfoBaseData>(*info);
        else
            setup.Info = std::make_shared<LevelInfoBaseData>(
                LevelInfoBaseData{.ID = spec.id, .LevelType = int(spec.levelType)});
        if (spec.loadTemplates && spec.type != ActivityLevelType::Tukuai && spec.type != ActivityLevelType::Ring &&
            spec.type != ActivityLevelType::CompAllLevelGamePlayRing) {
            bool loaded = false;
            engine::Behaviour* host = manager().BindBehaviour();
            if (spec.mode == GameMode::Round)
                host->StartCoroutine(GameDataManager::GetLevelDifficultyMaskForRoundConfig(
                    spec.difficulty, [&](std::unique_ptr<PieceMaskTableForRound> t) {
                        setup.TemplatesForRound = std::move(t);
                        loaded = true;
                    }));
            else
                host->StartCoroutine(GameDataManager::GetLevelDifficultyMaskData(
                    spec.difficulty, [&](std::unique_ptr<PieceMaskTable> t) {
                        setup.Templates = std::move(t);
                        loaded = true;
                    }));
            if (!StepUntil([&] { return loaded; })) {
                ADD_FAILURE() << "the templates never loaded";
                return nullptr;
            }
        }
        setup.Record = record ? std::move(record)
                              : gdm().CreateNewLevelSaveData(spec.id, spec.difficulty, spec.rotate,
                                                             spec.levelType, spec.mode);
        if (setup.Record) {
            setup.Record->ActivityLevelType = int(spec.type);
            setup.Record->GameMode = int(spec.mode);
        }
        std::string error;
        auto level = LevelGameData::Create(std::move(setup), error);
        if (!level) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        LevelGameData& ref = *level;
        if (picture) {
            pictures_.push_back(std::move(picture));
            ref.GameTexture = pictures_.back().get();
        }
        LevelSession::Instance().Clear();
        LevelSession::Instance().Begin(std::move(level));
        ref.MakeAreaData();
        return &ref;
    }

    // Whether an error logged since SetUp contains `text`.
    bool LoggedError(const std::string& text) const {
        for (const std::string& e : errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> errors;

private:
    engine::Debug::Sink previousSink_;
    std::vector<std::unique_ptr<engine::Texture2D>> pictures_;
};

}  // namespace tessavel::testing
