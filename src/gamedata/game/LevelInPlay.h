#pragma once
// What the game-data facade needs of the level being played. The level model lives in the board
// core, above this library; it implements this interface and the facade holds it through it.
#include "gamedata/records/LevelRecords.h"

namespace tessavel {

class ILevelInPlay {
public:
    virtual ~ILevelInPlay() = default;
    // The level's id, the key of its board file.
    virtual int LevelId() const = 0;
    // The board record that is saved; null once the level has been left.
    virtual tessavel::LevelGameSaveData* SaveData() const = 0;
    // Every board piece of the record's board kind writes its position and state into its entry.
    virtual void SavePiecePositions() = 0;
    // The record is final: the level was won (or its last save made as it ended). Its board file
    // is then never written again.
    virtual bool IsOver() const = 0;
};

}  // namespace tessavel
