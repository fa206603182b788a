#pragma once
// Test answers for what the lower libraries ask of the main level path: the game-data facade's path
// queries, the game manager's entry, the not-enough-pieces dialog's next level and the unlock rules'
// index. The game installs the path itself in each of these seams and none has a neutral answer, so
// a test that reaches one installs the answer it needs (and takes it out again).
#include <functional>
#include <utility>
#include <vector>

#include "framework/DelayTaskManager.h"
#include "gameui/FunctionUnlcokManager.h"
#include "gameui/pieces/NextMainLevel.h"
#include "level/launch/LaunchServices.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel::testing {

// The levels the test lists; nothing won and index 0 until the test says otherwise. The load calls
// back on the next frame; completions are counted.
class TestMainLevelPath final : public IMainLevelPath {
public:
    int GetCompleteLevelCount() const override { return completeCount_; }
    int GetCurrentCanPlayIndex() const override { return canPlayIndex_; }
    const LevelInfoBaseData* GetLevelInfo(int index) const override {
        if (index < 0 || index >= static_cast<int>(levels_.size())) return nullptr;
        return &levels_[static_cast<size_t>(index)];
    }
    void LoadData(std::function<void()> callback) override {
        if (callback) DelayTaskManager::Instance().DoNextFrame(std::move(callback));
    }
    int GetLevelDifficulty(int) const override { return -1; }
    void CompleteLevel() override { ++completed_; }
    void SetLevels(std::vector<LevelInfoBaseData> levels, int completeCount, int canPlayIndex) {
        levels_ = std::move(levels);
        completeCount_ = completeCount;
        canPlayIndex_ = canPlayIndex;
    }
    int completed() const { return completed_; }

private:
    std::vector<LevelInfoBaseData> levels_;
    int completeCount_ = 0;
    int canPlayIndex_ = 0;
    int completed_ = 0;
};

// The game manager's entry into the current path level: refused unless the test allows it; the
// entries are counted.
class TestPathEntry final : public ILaunchMainPath {
public:
    bool canEnter = false;
    int entries = 0;
    bool CheckCanEnterNextLevel() override { return canEnter; }
    void EnterNextLevel() override { ++entries; }
};

// The not-enough-pieces dialog's next level: the level count it answers, whether the next level can
// be entered, and what it was asked.
class TestNextMainLevel final : public INextMainLevel {
public:
    int levels = 0;
    bool canEnter = true;
    mutable std::vector<int> asked;
    int checks = 0;
    int entered = 0;

    int GetLevelCountWithPieceCount(int pieceCount) const override {
        asked.push_back(pieceCount);
        return levels;
    }
    bool CheckCanEnterNextLevel() override {
        ++checks;
        return canEnter;
    }
    void EnterNextLevel() override { ++entered; }
};

// The unlock rules' main-path index: the levels won, -1 once the path is done.
class TestMainPathIndex final : public IMainPathIndex {
public:
    int index = 0;
    int GetCurrentCanPlayIndex() const override { return index; }
};

}  // namespace tessavel::testing
