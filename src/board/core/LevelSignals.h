#pragma once
// What level play announces for the subsystems that count or pay into a level's outcome (the level
// pass, the daily tasks, the leaderboard, the timed events). Each subscribes in its register
// function; the board core never names them. Main thread only.
#include "framework/Signal.h"
#include "framework/Singleton.h"
#include "gamedata/game/ActivityLevelType.h"

namespace tessavel {

struct LevelResult {
    int levelId = 0;
    ActivityLevelType type = ActivityLevelType::Normal;
};

class LevelSignals : public Singleton<LevelSignals> {
public:
    // A level was won: announced once, as its completion is recorded.
    Signal<LevelResult> LevelWon;

private:
    friend class Singleton<LevelSignals>;
    LevelSignals() = default;
};

}  // namespace tessavel
