#pragma once
// The big board of the board benchmarks: a level model of 2,025 pieces cut on a generated 45 x 45
// template, every piece on the board and at rest (a third locked home in rows, the rest loose at
// seeded places), continued from its record.
#include <memory>
#include <random>

#include "board/core/GridTemplate.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"

namespace tessavel::bench {

inline constexpr int kSide = 45;

// The generated 45 x 45 templates.
inline std::unique_ptr<PieceMaskTable> Templates45() {
    auto table = DictionaryCache::GetFreeDictionary<engine::Vector2, PieceMaskData>(kSide * kSide);
    const engine::Vector2 none(-1, -1);
    for (const auto& c : gridtemplate::Cells(kSide, kSide, 45)) {
        PieceMaskData t;
        const float x = float(c.x), y = float(c.y);
        t.Pos = {x, y};
        t.LeftPos = c.x > 0 ? engine::Vector2(x - 1, y) : none;
        t.RightPos = c.x + 1 < kSide ? engine::Vector2(x + 1, y) : none;
        t.DownPos = c.y > 0 ? engine::Vector2(x, y - 1) : none;
        t.UpPos = c.y + 1 < kSide ? engine::Vector2(x, y + 1) : none;
        t.UpType = c.up;
        t.DownType = c.down;
        t.LeftType = c.left;
        t.RightType = c.right;
        (*table)[t.Pos] = t;
    }
    return table;
}

// Every piece on the board and at rest: a third locked home in rows, the rest loose at seeded places.
inline std::unique_ptr<LevelGameSaveData> Record45() {
    auto record = std::make_unique<LevelGameSaveData>();
    record->PieceDataMap = DictionaryCache::GetFreeDictionary<engine::Vector2, PieceGameData>(kSide * kSide);
    std::mt19937 random(45);
    std::uniform_real_distribution<float> where(-1000, 1000);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            PieceGameData d;
            const bool locked = y % 3 == 0;
            d.PieceState = locked ? int(PieceStateID::Complete) : int(PieceStateID::Normal);
            d.Position = {where(random), where(random)};
            d.IsLeftJoint = locked && x > 0;
            d.IsRightJoint = locked && x + 1 < kSide;
            (*record->PieceDataMap)[{float(x), float(y)}] = std::move(d);
        }
    return record;
}

inline std::unique_ptr<LevelGameData> Board45() {
    auto level = std::make_unique<LevelGameData>();
    level->ID = 1;
    level->LevelDifficultyData.ID = 99;
    level->LevelDifficultyData.RowCount = kSide;
    level->LevelDifficultyData.ColumnCount = kSide;
    level->LevelDifficultyMaskData = Templates45();
    level->LevelGameSaveData = Record45();
    return level;
}

}  // namespace tessavel::bench
