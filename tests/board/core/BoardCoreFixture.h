#pragma once
// The board-core tests' fixture: the game-data facade reset and stepped, the board seams at their
// neutral answers, and a helper that makes the level in play.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/core/BoardCoreServices.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "engine/core/GameObject.h"
#include "gamedata/game/GameDataFixture.h"
#include "level/session/LevelSession.h"

namespace tessavel::testing {

class BoardCoreTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        BoardCoreServices::Instance().ResetForTests();
    }
    void TearDown() override {
        if (auto* level = CurrentLevelGameData()) level->ExitGame();
        LevelSession::Instance().ResetForTests();
        BoardCoreServices::Instance().ResetForTests();
        GameDataTest::TearDown();
    }

    // A new model as the level in play, with a board record of the mode.
    LevelGameData& EnterLevel(GameMode mode = GameMode::Normal) {
        auto level = std::make_unique<LevelGameData>();
        level->ID = 7;
        level->LevelGameSaveData = std::make_unique<LevelGameSaveData>();
        level->LevelGameSaveData->GameMode = static_cast<std::int32_t>(mode);
        level->LevelGameSaveData->PieceDataMap =
            DictionaryCache::GetFreeDictionary<engine::Vector2, PieceGameData>(8);
        LevelGameData& ref = *level;
        LevelSession::Instance().Begin(std::move(level));
        return ref;
    }

    // A grid piece on its own scene object, with a template of that cell.
    Piece* MakePiece(engine::Vector2 cell, bool border) {
        auto* piece = engine::GameObject::Create()->AddComponent<Piece>();
        piece->TemplateData.Pos = cell;
        const engine::Vector2 none(-1, -1);
        piece->TemplateData.LeftPos = border ? none : engine::Vector2(cell.x - 1, cell.y);
        piece->TemplateData.RightPos = {cell.x + 1, cell.y};
        piece->TemplateData.UpPos = {cell.x, cell.y + 1};
        piece->TemplateData.DownPos = {cell.x, cell.y - 1};
        return piece;
    }
};

}  // namespace tessavel::testing
