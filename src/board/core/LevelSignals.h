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
    // The level is in play: its in-level screen's entry has run.
    Signal<LevelResult> LevelInPlay;
    // Every tile or ring of a cut board is home: its board's win check ended the level, once.
    Signal<LevelResult> CutBoardWon;

private:
    friend class Singleton<LevelSignals>;
    LevelSignals() = default;
};

}  // namespace tessavel
