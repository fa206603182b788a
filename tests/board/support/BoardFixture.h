#pragma once
// The board fixture: a board built from generated templates and a board record, as the game
// builds it, headless on stepped frames. The game data is started with the shipped difficulty
// grids and KeepGameData at the game's starting values (the record's own defaults are not the
// game's: no test level is -1 and the pick-up scale is 1.05), shader mode on the null backend,
// the code-built piece templates and their pool, the board view stand-in under a canvas.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "board/core/BoardCoreServices.h"
#include "board/core/BoardPlayServices.h"
#include "board/core/BoardRules.h"
#include "board/core/GridTemplate.h"
#include "board/core/JigsawPieceGraphic.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/support/KindGuides.h"
#include "level/standin/BoardStandInBuilder.h"
#include "level/standin/BoardViewStandIn.h"
#include "level/standin/LevelLaunchParts.h"
#include "gamedata/board/templates/PieceMaskLoader.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/assets/ObjectPoolManager.h"
#include "framework/assets/TextureLoadManager.h"
#include "gamedata/game/GameDataFixture.h"
#include "level/session/LevelSession.h"

namespace tessavel::testing {

// A plain behaviour to run the template loader on.
class LoaderHost : public engine::Behaviour {};

// A piece's record as a test writes it (records own their link lists, so they do not copy).
struct PieceSpec {
    int state = int(PieceStateID::Normal);
    engine::Vector2 position;
    int direction = 0;
    bool up = false, left = false, down = false, right = false;

    PieceGameData Make() const {
        PieceGameData d;
        d.PieceState = state;
        d.Position = position;
        d.CurPieceDirection = direction;
        d.IsUpJoint = up;
        d.IsLeftJoint = left;
        d.IsDownJoint = down;
        d.IsRightJoint = right;
        return d;
    }
};

class BoardFixture : public GameDataTest {
protected:
    static constexpr float kBoardSide = 600.0f;
    // A small grid beside the shipped ones, for tests that want few pieces.
    static constexpr int kThreeId = 9;
    static constexpr LevelDifficultyType kThree = static_cast<LevelDifficultyType>(kThreeId);
    // A big grid beside the shipped ones, for benchmarks.
    static constexpr int kFortyFiveId = 10;
    static constexpr LevelDifficultyType kFortyFive = static_cast<LevelDifficultyType>(kFortyFiveId);

    static int GridSize(int difficultyId) {
        if (difficultyId == kThreeId) return 3;
        if (difficultyId == kFortyFiveId) return 45;
        for (const auto& d : gridtemplate::Difficulties())
            if (d.id == difficultyId) return d.size;
        return 0;
    }

    void SetUp() override {
        GameDataTest::SetUp();
        BoardCoreServices::Instance().ResetForTests();
        BoardPlayServices::Instance().ResetForTests();
        BoardPlayServices::AddFrameSteps();
        ObjectPoolManager::Instance().ResetForTests();
        engine::AssetStore::Instance().AddRoot(std::string(TESSAVEL_BINARY_DIR) + "/content");
        RegisterPieceTemplates(engine::AssetStore::Instance());
        engine::Texture2DArray::RegisterAssetLoader(engine::AssetStore::Instance());
        std::string rows = "[";
        for (const auto& d : gridtemplate::Difficulties()) {
            if (rows.size() > 1) rows += ",";
            rows += "{\"ID\": " + std::to_string(d.id) + ", \"Name\": \"" + d.name +
                    "\", \"RowCount\": " + std::to_string(d.size) +
                    ", \"ColumnCount\": " + std::to_string(d.size) +
                    ", \"AreaRow\": " + std::to_string(d.areaRow) +
                    ", \"AreaColumn\": " + std::to_string(d.areaColumn) + "}";
        }
        rows +=
            ",{\"ID\": 9, \"Name\": \"Three\", \"RowCount\": 3, \"ColumnCount\": 3, \"AreaRow\": 1, "
            "\"AreaColumn\": 1},{\"ID\": 10, \"Name\": \"FortyFive\", \"RowCount\": 45, "
            "\"ColumnCount\": 45, \"AreaRow\": 1, \"AreaColumn\": 1}]";
        WriteContent("Config/Levels/LevelDifficulty.json", rows);
        ASSERT_TRUE(Run(&GameDataManager::LoadLocalConfig));
        bool initOver = false;
        gdm().InitData([&] { initOver = true; });
        ASSERT_TRUE(StepUntil([&] { return initOver; }));
        ASSERT_TRUE(Run(&GameDataManager::LoadLevelDifficultyConfigData));
        gdm().KeepGameData.Init(gdm().BaseData.get());
        gdm().KeepGameData.UseUnitPieceTemplate = true;
        // The boards here are about their pieces, not the kinds' first-entry speech.
        GameScreenServices::Instance().InstallNeutral();
        MarkEveryKindGuideShown();
        // Level launch as the game installs it, so a demo starts its level the way a tap does.
        LevelLaunchParts::RegisterContent(engine::AssetStore::Instance(), {});
        launchRoot = engine::GameObject::Create("GameRoot");
        LevelLaunchParts::Bind(launchRoot->AddComponent<LoaderHost>());
        // The input lock stays the board's own countdown, in the game manager's frame slot.
        // The level picture reaches the builders through the texture loader's frames.
        TextureLoadManager::AddFrameStep();
        auto* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        canvas = static_cast<engine::RectTransform*>(canvasObject->transform());
    }
    void TearDown() override {
        if (auto* level = CurrentLevelGameData()) level->ExitGame();
        LevelSession::Instance().ResetForTests();
        if (launchRoot) engine::DestroyImmediate(launchRoot.get());
        LevelLaunchParts::ResetForTests();
        GameScreenServices::Instance().ResetForTests();
        TextureLoadManager::Instance().ResetForTests();
        ObjectPoolManager::Instance().ResetForTests();
        BoardCoreServices::Instance().ResetForTests();
        BoardPlayServices::RemoveFrameSteps();
        BoardPlayServices::Instance().ResetForTests();
        GameDataTest::TearDown();
    }

    // Until a demo level reports its build (`built` leaves -1). Its entry runs the loading
    // screens' waits frame by frame, far more frames than a data load takes, so its limit in real
    // time is longer.
    bool StepUntilBuilt(const int& built) {
        return StepUntil([&] { return built >= 0; }, 1.0f / 60.0f, std::chrono::seconds(60));
    }

    // A new board record of the mode, with an empty piece map.
    static std::unique_ptr<LevelGameSaveData> NewRecord(GameMode mode = GameMode::Normal,
                                                        bool rotate = false) {
        auto record = std::make_unique<LevelGameSaveData>();
        record->GameMode = int(mode);
        record->Rotate = rotate;
        record->PieceDataMap = DictionaryCache::GetFreeDictionary<engine::Vector2, PieceGameData>(64);
        return record;
    }

    // The generated grid templates of a shipped difficulty.
    static std::unique_ptr<PieceMaskTable> GridTemplates(int difficultyId) {
        const int size = GridSize(difficultyId);
        auto table = DictionaryCache::GetFreeDictionary<engine::Vector2, PieceMaskData>(size * size);
        const engine::Vector2 none(-1, -1);
        for (const gridtemplate::Cell& c :
             gridtemplate::Cells(size, size, gridtemplate::SeedOf(difficultyId))) {
            PieceMaskData t;
            const float x = float(c.x), y = float(c.y);
            t.Pos = {x, y};
            t.LeftPos = c.x > 0 ? engine::Vector2(x - 1, y) : none;
            t.RightPos = c.x + 1 < size ? engine::Vector2(x + 1, y) : none;
            t.DownPos = c.y > 0 ? engine::Vector2(x, y - 1) : none;
            t.UpPos = c.y + 1 < size ? engine::Vector2(x, y + 1) : none;
            t.UpType = c.up;
            t.DownType = c.down;
            t.LeftType = c.left;
            t.RightType = c.right;
            (*table)[t.Pos] = t;
        }
        return table;
    }

    // The shipped shaped templates of a difficulty, through the game's loader.
    std::unique_ptr<PieceMaskTableForRound> RoundTemplates(int difficultyId) {
        std::unique_ptr<PieceMaskTableForRound> table;
        bool over = false;
        auto* host = engine::GameObject::Create("Loader")->AddComponent<LoaderHost>();
        host->StartCoroutine(GameTools::GetLevelDifficultyMaskForRoundConfig(
            difficultyId, [&](std::unique_ptr<PieceMaskTableForRound> t) {
                table = std::move(t);
                over = true;
            }));
        EXPECT_TRUE(StepUntil([&] { return over; }));
        engine::Destroy(host->gameObject());
        return table;
    }

    // Makes the level in play and builds its board: the view first, then the pieces. Null, with
    // the failure recorded, when the level or the board is refused.
    LevelGameData* Build(LevelDifficultyType difficulty, std::unique_ptr<LevelGameSaveData> record,
                         std::uint64_t seed = 7, std::unique_ptr<engine::Texture2D> picture = nullptr) {
        LevelSetup setup;
        setup.ID = 3;
        setup.Difficulty = difficulty;
        const bool round = record && record->GameMode != int(GameMode::Normal);
        if (round)
            setup.TemplatesForRound = RoundTemplates(int(difficulty));
        else
            setup.Templates = GridTemplates(int(difficulty));
        setup.Record = std::move(record);
        std::string error;
        auto level = LevelGameData::Create(std::move(setup), error);
        if (!level) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        LevelGameData& ref = *level;
        if (picture) {
            ownedPicture = std::move(picture);
            ref.GameTexture = ownedPicture.get();
        }
        LevelSession::Instance().Begin(std::move(level));
        view = BoardViewStandIn::Create(canvas, ref, {kBoardSide, kBoardSide});
        view->LoadGameView();
        const std::string built = BoardStandInBuilder::Build(ref, seed);
        if (!built.empty()) {
            ADD_FAILURE() << built;
            return nullptr;
        }
        BoardViewStandIn::LoadPieces(ref);
        return &ref;
    }

    // The board record of a level as a reopening reads it from its save file.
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

    // Leaves the level (its pieces back to the pool) and drops the view.
    void Leave() {
        if (auto* level = CurrentLevelGameData()) level->ExitGame();
        LevelSession::Instance().ResetForTests();
        if (view) engine::DestroyImmediate(view->gameObject());
        view = nullptr;
    }

    Piece* PieceAt(engine::Vector2 cell) const {
        LevelGameData* level = CurrentLevelGameData();
        if (!level || !level->PieceTable) return nullptr;
        auto* found = level->PieceTable->find(cell);
        return found ? found->get() : nullptr;
    }

    engine::RectTransform* canvas = nullptr;
    engine::Ref<engine::GameObject> launchRoot;
    BoardViewStandIn* view = nullptr;
    std::unique_ptr<engine::Texture2D> ownedPicture;
};

}  // namespace tessavel::testing
