#pragma once
// The records of a board's life: the mark that a level has started, the record of its end (won or
// left), the win payout of the event currencies, the pools' sweep after a level change, and the
// small queries the screens ask about the current level, its files and the player. They act on the
// level in play (CurrentLevelGameData) and tell the game-data facade which lists and records
// change. The ways into and out of a level are the level session's. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "board/core/BoardTypes.h"
#include "engine/core/Vector.h"
#include "base/data/CollectionCaches.h"
#include "gamedata/game/DifficultyTables.h"
#include "gamedata/game/LevelInfoData.h"
#include "gamedata/records/LevelRecords.h"

namespace tessavel {

class LevelGameData;

// What "StartCheck" hands the loading screen.
struct StartCheckData {
    std::int32_t LevelId = 0;
    tessavel::LevelType LevelType = tessavel::LevelType::UnKnow;
    tessavel::LevelDifficultyType LevelDifficultyType = tessavel::LevelDifficultyType::Six;
    bool Rotate = false;
    bool NeedShowAd = false;
    std::int32_t GameMode = 0;
    tessavel::ActivityLevelType ActivityLevelType = tessavel::ActivityLevelType::Normal;
};

// What "LevelSaveDataProgress" answers for one level's board file.
struct LevelSaveDataProgress {
    std::int32_t LevelId = 0;
    std::int32_t Current = 0;
    std::int32_t Total = 0;
};

// The board record's level state.
enum class LevelState : std::int32_t { Lock = 0, UnLock = 1, InProgress = 2, Completed = 3 };

namespace GameTools {

// Below this many MB available a level does not open.
inline constexpr std::int64_t kEnterGameMinMemoryMB = 50;
inline constexpr float kMemorySweepDelay = 0.1f;
inline constexpr int kBackToHomeFrames = 5;
inline constexpr int kHomeSettleFrames = 10;
inline constexpr float kBannerDelay = 0.5f;
// Fired just before the level in play is torn down, so a pending board save can still be written.
inline constexpr const char* kLevelLeavingEvent = "LevelLeaving";

// Plain levels are those of the level lists and the complete-all-levels mode; every other board
// variant lives on the main level path.
bool IsPlainLevel(ActivityLevelType type);
bool IsCompAllLevel(ActivityLevelType type);

// The board is built and shown: the record is in progress, a plain level heads the in-progress
// list, the record is saved at once, and the level's end is not yet recorded.
void EnterGame(int levelId, LevelType levelType);
// Records the level's end once per level: won (lists, file, path, daily result) or left
// unfinished (every piece into its record, then the record saved).
void GameOverSaveData(bool success);
// Empties the collection and record pools and the cached wait objects.
void ClearPoolsAndCaches();
// Clears the collection pools and caches after a level change.
void MemorySweep();

// The board-local position of a cell.
engine::Vector2 Pos2LocalPosition(const LevelGameData& levelGameData, engine::Vector2 pos);
// Answers by "LevelSaveDataProgress" once the board file has been read (counts 0 without one).
void GetLevelSaveDataProgress(int levelId);
// The answer for a record: shaped records hold 4 entries more than their pieces.
LevelSaveDataProgress LevelSaveDataProgressOf(int levelId, const LevelGameSaveData* record);
// The win payout of the event currencies; a table without the difficulty pays 0 (logged).
void CheckPreAddHelpAndLoopAcivityCount(const LevelGameData& levelGameData,
                                        const LevelDifficultyData& levelDifficultyData);

// ---- Small queries --------------------------------------------------------------------------
bool LevelLittleImageExisted(int levelId);
void RemoveLittleImage(int levelId);
bool CheckCanShowCounterSign();
// The localization key of a streak count.
int GetContinueCompleteKey(int count);
bool IsNewPlayerFirstDay();
bool CheckNewPlayerGuideOver();
ListCache::List<LevelDifficultyType> GetAvaliableDifficultyList();
bool CanShowGameProgress();
bool CanShowRealGameProgress();
// How far a tall screen shifts content down, in canvas units.
float GetScreenAddOffset();
float GetScreenAddOffset(int screenWidth, int screenHeight, float canvasScaleX);
int GetPieceShowCount(const LevelGameData* levelGameData);
bool CanSaleTarget();
bool CanShowAreaComplete();

}  // namespace GameTools
}  // namespace tessavel
