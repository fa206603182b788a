#pragma once
// The difficulty dialog on stepped frames: the game data with a difficulty table of the test's
// rows, the dialog's code-built templates, a canvas for the panels, recorded sounds and logged
// errors, the event seams at their neutral answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "board/core/LevelFlowServices.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ManagerFrameDriver.h"
#include "framework/assets/SpriteAssetLoaders.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/WidgetTemplates.h"
#include "level/finish/FinishServices.h"
#include "level/finish/SelectDifficultyUIPanel.h"
#include "persistence/FileConfig.h"
#include "gamedata/game/GameDataFixture.h"

namespace tessavel::testing {

class RecordedSounds final : public IUiSounds {
public:
    void PlaySound(const std::string& key, bool) override { played.push_back(key); }
    int Count(const std::string& key) const { return int(std::count(played.begin(), played.end(), key)); }
    std::vector<std::string> played;
};

// A row of the test's table: the piece grid and the coin awards of one difficulty.
struct Row {
    int id, side, normalAward, rotateAward;
};

inline std::vector<Row> AllRows() {
    return {{0, 6, 30, 60},   {1, 8, 40, 80},    {2, 10, 50, 100},
            {3, 15, 75, 150}, {4, 20, 100, 200}, {6, 12, 60, 120}};
}

class DifficultyFixture : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        previousSink_ = engine::Debug::SetSink([this](engine::LogType t, std::string_view m) {
            if (t == engine::LogType::Error || t == engine::LogType::Exception) errors.emplace_back(m);
        });
        UiServices::Instance().SetSounds(&sounds);
        LevelFlowServices::Instance().ResetForTests();
        FinishServices::Instance().ResetForTests();
        RegisterSelectDifficultyTemplates();
        // The generated frames, skins and guide hand, behind the test's own tables.
        engine::AssetStore::Instance().AddRoot(std::string(TESSAVEL_BINARY_DIR) + "/content");
        engine::Texture2D::RegisterAssetLoader(engine::AssetStore::Instance());
        RegisterSpriteAssetLoaders(engine::AssetStore::Instance());
        RegisterWidgetTemplates(engine::AssetStore::Instance());  // the loading spinner
        TextureLoadManager::Instance().ResetForTests();
        TextureLoadManager::AddFrameStep();
        auto* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        canvas = static_cast<engine::RectTransform*>(canvasObject->transform());
        UIManager::Instance().SetRootCanvas(canvas);
    }
    void TearDown() override {
        UIManager::Instance().ResetForTests();
        ManagerFrameDriver::Instance().SetStep(ManagerSlot::TextureLoadManager, nullptr);
        TextureLoadManager::Instance().ResetForTests();
        UiServices::Instance().ResetForTests();
        LevelFlowServices::Instance().ResetForTests();
        FinishServices::Instance().ResetForTests();
        engine::Debug::SetSink(previousSink_);
        GameDataTest::TearDown();
    }

    // The game data started with a difficulty table of these rows.
    void StartData(const std::vector<Row>& rows = AllRows()) {
        std::string text = "[";
        for (const Row& r : rows) {
            if (text.size() > 1) text += ",";
            text += "{\"ID\": " + std::to_string(r.id) + ", \"RowCount\": " + std::to_string(r.side) +
                    ", \"ColumnCount\": " + std::to_string(r.side) +
                    ", \"NormalAward\": " + std::to_string(r.normalAward) +
                    ", \"RotateAward\": " + std::to_string(r.rotateAward) + "}";
        }
        WriteContent("Config/Levels/LevelDifficulty.json", text + "]");
        StartUp();
        ASSERT_TRUE(Run(&GameDataManager::LoadLevelDifficultyConfigData));
        ASSERT_TRUE(gdm().UserData);
        // The start-up's own complaints (no text tables in the test's content) are not the dialog's.
        errors.clear();
    }

    UserData& user() { return *gdm().UserData; }

    // A level's picture on disk, as a finished download leaves it: the small one, the full one.
    static void WritePicture(int levelId, bool little) {
        const auto image =
            engine::PixelImage::Blank(little ? 64 : 128, little ? 64 : 128, {40, 120, 200, 255});
        const engine::EncodeResult encoded = engine::ImageCodec::EncodeJpeg(image);
        ASSERT_TRUE(encoded.ok()) << encoded.error;
        const std::filesystem::path path = FileConfig::GetLevelImagePersistentPath(levelId, little);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(encoded.bytes.data()),
                   std::streamsize(encoded.bytes.size()));
    }

    // Opens the dialog and names the level at once, as the openers do (before its first frame). The
    // small picture is on disk, the full one too unless `fullPicture` is off.
    SelectDifficultyUIPanel* Open(int levelId = 7, LevelType type = LevelType::Others,
                                  bool fullPicture = true) {
        WritePicture(levelId, true);
        if (fullPicture) WritePicture(levelId, false);
        auto* panel = dynamic_cast<SelectDifficultyUIPanel*>(
            UIManager::Instance().ShowPanel(SelectDifficultyUIPanel::kPanelName, {}, false));
        EXPECT_TRUE(panel);
        auto level = std::make_shared<LevelInfoBaseData>();
        level->ID = levelId;
        level->LevelType = int(type);
        EventManager::Instance().FireObjectEvent(
            EventName::SelectLevelId, EventObject(std::shared_ptr<const LevelInfoBaseData>(level)));
        return panel;
    }
    // Until the panel has heard the strip's first choice.
    void Settle(SelectDifficultyUIPanel* panel) {
        ASSERT_TRUE(StepUntil([&] { return panel->startBubbleAnim(); }));
    }

    static SelectDifficulty* Strip(SelectDifficultyUIPanel* panel) { return panel->views().selectDifficulty; }
    static std::vector<int> Counts(SelectDifficultyUIPanel* panel) {
        std::vector<int> out;
        for (const auto& item : Strip(panel)->items())
            out.push_back(std::stoi(std::string(item->numberText()->text())));
        return out;
    }
    static std::string Coins(SelectDifficultyUIPanel* panel) {
        return std::string(panel->views().awardCountText->text());
    }

    RecordedSounds sounds;
    std::vector<std::string> errors;
    engine::RectTransform* canvas = nullptr;

private:
    engine::Debug::Sink previousSink_;
};

}  // namespace tessavel::testing
