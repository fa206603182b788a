// The facade's queries and list operations, and the daily calendar's.
#include <algorithm>
#include <utility>

#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/NetClock.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/records/LevelBoardSave.h"

namespace tessavel {

// ---- Level descriptors and the level being played ----------------------------------------------

const LevelInfoBaseData* GameDataManager::GetLevelInfoData(LevelType levelType, int levelId) const {
    // Null means either that the type's manager is not loaded or that it has no such id; a caller
    // cannot tell the two apart. A type without a case here also gets null.
    switch (levelType) {
        case LevelType::Daily: return _dailyDataMgr ? _dailyDataMgr->GetLevelData(levelId) : nullptr;
        case LevelType::Collections: return _collectionsDataMgr ? _collectionsDataMgr->GetLevelData(levelId) : nullptr;
        case LevelType::Others: return _otherLevelDataMgr ? _otherLevelDataMgr->GetLevelData(levelId) : nullptr;
        case LevelType::MyPhoto: return _levelSaveDataMgr ? _levelSaveDataMgr->GetMyPhotoLevelData(levelId) : nullptr;
        case LevelType::CompAllLevelGamePlay:
            return GameDataServices::Instance().stageLevels().GetLevelInfo(levelId);
        case LevelType::UnKnow:
            // The order decides when two kinds share an id: one found among both the daily and the
            // collection levels comes back as the daily one. The recursion is one step deep, since
            // UnKnow is not in the list.
            for (LevelType type : {LevelType::Daily, LevelType::Collections, LevelType::Others, LevelType::MyPhoto,
                                   LevelType::CompAllLevelGamePlay}) {
                if (const LevelInfoBaseData* found = GetLevelInfoData(type, levelId)) return found;
            }
            return nullptr;
        default: return nullptr;
    }
}

void GameDataManager::SaveLevelData(bool withPos) {
    if (!CurrLevelGameData) return;
    // A finished level's record is final: a late save (the combo bar's, after its award) would
    // write the board file again after the win removed it.
    if (CurrLevelGameData->IsOver()) return;
    // The positions have to be in the record before it is handed over below. With withPos false
    // the board goes out with the positions its entries last received.
    if (withPos) SaveLevelPiecePos();
    // The level in play's board, at rest: a held or turning group as it will lie.
    LevelBoardSave::SaveLevelDataInSubThread(CurrLevelGameData->LevelId(), CurrLevelGameData->SaveData(), true);
}

void GameDataManager::SaveLevelPiecePos() {
    // The record is null once the level has been left, and then there is nothing to write
    // positions into.
    if (!CurrLevelGameData || !CurrLevelGameData->SaveData()) return;
    CurrLevelGameData->SavePiecePositions();
}

void GameDataManager::CheckAddLevelToInProgress(const LevelInfoBaseData& levelData,
                                                const LevelGameSaveData* levelSaveData) {
    const bool kind = levelData.LevelType == static_cast<int>(LevelType::Discover) ||
                      levelData.LevelType == static_cast<int>(LevelType::Collections);
    // Both tests must pass: a Daily level with Charge 1 and a Collections level with Charge 0 are
    // both left alone. What passes is listed under GameMode::Normal, whichever mode was played.
    if (!kind || levelData.Charge != 1) return;
    levels().UpdateUnlockChargeAndInProgressLevelList(levelData.ID, levelData.LevelType,
                                                      static_cast<int>(GameMode::Normal), levelSaveData);
}

// ---- Level progress -------------------------------------------------------------------------------

void GameDataManager::LoadLevelSaveData(int levelId, LevelSaveDataMgr::BoardCallback callback) {
    levels().LoadLevelSaveData(levelId, std::move(callback));
}

void GameDataManager::LoadActivitySaveData(int levelId, LevelSaveDataMgr::BoardCallback callback) {
    levels().LoadActivitySaveData(levelId, std::move(callback));
}

std::unique_ptr<LevelGameSaveData> GameDataManager::CreateNewLevelSaveData(int levelId, LevelDifficultyType difficulty,
                                                                           bool rotate, LevelType levelType,
                                                                           GameMode gameMode) {
    // The level records take type and mode as plain ints, so the enums are cast here and in the
    // calls below.
    return levels().CreateNewLevelSaveData(levelId, difficulty, rotate, static_cast<int>(levelType),
                                           static_cast<int>(gameMode));
}

void GameDataManager::AddTargetLevelComplete(int levelId, LevelType levelType, LevelDifficultyType difficulty,
                                             bool rotate, std::int64_t totalTime, GameMode gameMode) {
    levels().AddTargetLevelComplete(levelId, static_cast<int>(levelType), difficulty, rotate, totalTime,
                                    static_cast<int>(gameMode));
}

void GameDataManager::UpdateUnlockChargeAndInProgressLevelList(int levelId, int levelType, GameMode gameMode,
                                                               const LevelGameSaveData* data) {
    levels().UpdateUnlockChargeAndInProgressLevelList(levelId, levelType, static_cast<int>(gameMode), data);
}

// ---- Selection and banner -------------------------------------------------------------------------

void GameDataManager::AddSelectLevel(int levelId) {
    // Keeps an id from entering the selection twice, which is why RemoveSelectLevel can stop at
    // the first match.
    if (!CheckLevelIsSelected(levelId)) _selectLevels.push_back(levelId);
}

void GameDataManager::RemoveSelectLevel(int levelId) {
    auto it = std::find(_selectLevels.begin(), _selectLevels.end(), levelId);
    if (it != _selectLevels.end()) _selectLevels.erase(it);
}

bool GameDataManager::CheckLevelIsSelected(int levelId) const {
    return std::find(_selectLevels.begin(), _selectLevels.end(), levelId) != _selectLevels.end();
}

void GameDataManager::DeleteSelectLevels(PuzzleType puzzleType) {
    // Any other puzzle type, or a missing level save manager, deletes nothing and only empties the
    // selection at the end.
    if ((puzzleType == PuzzleType::Gallery || puzzleType == PuzzleType::Photos) && _levelSaveDataMgr) {
        // Only own-photo levels can be deleted: a selected id of any other level keeps its progress.
        bool removed = false;
        for (int id : _selectLevels) {
            // This lookup is also why RemoveMyPhotoLevel comes last below: the descriptor stays
            // until the id's progress, board file and completion are gone.
            if (!levels().GetMyPhotoLevelData(id)) continue;
            levels().RemoveUnlockAndInProgressLevel(id, false);
            levels().RemoveLevelSaveDataFile(id);
            levels().RemoveCompleteLevelList(id, false);
            levels().RemoveMyPhotoLevel(id, false);
            removed = true;
        }
        // One save of each list covers the whole batch, and a selection without own-photo levels
        // skips them all.
        if (removed) {
            levels().SaveUnLockAndInProgressLevel();
            levels().SaveCompleteLevelList();
            levels().SaveMyPhotoLevelData();
        }
    }
    // Runs on every path, so ids that were passed over do not stay selected for the next deletion.
    _selectLevels.clear();
}

void GameDataManager::SetBannerState(bool value) {
    // Stored before the event fires, because the event carries only its name and a listener has to
    // read the new value back from the facade.
    _bannerState = value;
    EventManager::Instance().FireNameEvent(EventName::UpdateBannerState);
}

// ---- Daily calendar ---------------------------------------------------------------------------------

bool GameDataManager::CheckNewDailyLogic(int year, int month) { return (year == 2026 && month > 3) || year > 2026; }

// Asks about the present month by the network clock; GetYearMonthSuggestDay asks about the month
// it was given instead.
bool GameDataManager::CheckNewDailyLogicNow() {
    DateTime now = NetClock::Instance().Now();
    return CheckNewDailyLogic(now.Year(), now.Month());
}

// Suggests a day of the month to play: -2 when the month has no group, -1 when it has one but no
// level up to today is left unfinished. The daily data must be loaded before the call.
int GameDataManager::GetYearMonthSuggestDay(int year, int month) {
    const LevelInfoDailyGroupData* group = _dailyDataMgr->GetGroupData(year, month);
    if (!group) return -2;
    DateTime today = NetClock::Instance().Now();
    // Packs the date so that plain integer order is date order: 31 March 2026 gives 20260331,
    // below 20260401 for 1 April.
    const int todayKey = today.Year() * 10000 + today.Month() * 100 + today.Day();
    auto candidate = [&](const LevelInfoDailyData& level) {
        // Today itself counts. Later days never do, so a month still ahead gives -1 even with
        // nothing completed.
        return level.Year * 10000 + level.Month * 100 + level.Day <= todayKey && !levels().CheckLevelIsComplete(level.ID);
    };
    const auto& list = group->levelList;
    // The requested month picks the direction, not today's date. With the list in day order and
    // today the 10th, April 2026 with days 1 and 2 done suggests 3, the earliest gap; March 2026
    // with day 10 done suggests 9, the latest.
    if (CheckNewDailyLogic(year, month)) {
        for (const auto& level : list)
            if (candidate(level)) return level.Day;
    } else {
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (candidate(*it)) return it->Day;
    }
    return -1;
}

bool GameDataManager::CheckDailyCompleted(int year, int month, int day) {
    const LevelInfoDailyData* level = _dailyDataMgr->GetTargetLevelInfo(year, month, day);
    // A date without a level counts as not completed.
    return level && levels().CheckLevelIsComplete(level->ID);
}

void GameDataManager::RecordDailyCompleteData(const LevelInfoBaseData& levelInfo, bool complete) {
    // Both results are cleared first, so at most one is set afterwards and nothing from the
    // previous level lingers. A level of another type, or an id its manager does not know, leaves
    // both empty.
    KeepGameData.CollectionOverLevelData.reset();
    KeepGameData.DailyOverLevelData.reset();
    if (levelInfo.LevelType == static_cast<int>(LevelType::Collections)) {
        if (const LevelInfoCollectionsData* level = _collectionsDataMgr->GetLevelData(levelInfo.ID))
            KeepGameData.CollectionOverLevelData = CollectionOverLevelData{level->CollectionType, complete};
    } else if (levelInfo.LevelType == static_cast<int>(LevelType::Daily)) {
        if (const LevelInfoDailyData* level = _dailyDataMgr->GetLevelData(levelInfo.ID))
            KeepGameData.DailyOverLevelData = DailyOverLevelData{level->Year, level->Month, level->Day, complete, level->ID};
    }
}

void GameDataManager::DebugSetDailyLevelComplete(int year, int month, int day) {
    const LevelInfoDailyGroupData* group = _dailyDataMgr->GetGroupData(year, month);
    if (!group) return;
    const auto& list = group->levelList;
    // The day is used as a position in the list, day 1 being entry 0. A day outside it, such as 0,
    // or 31 in a list of 30, completes the whole month instead.
    if (day >= 1 && day <= static_cast<int>(list.size())) {
        levels().DebugSetDailyLevelComplete(list[static_cast<size_t>(day - 1)].ID);
        return;
    }
    for (const auto& level : list) levels().DebugSetDailyLevelComplete(level.ID);
}

void GameDataManager::TestSetTargetMonthCompelteCount(int year, int month, int day) {
    // The daily data manager works on the month and reaches the completion list only through these
    // two callbacks: the first marks a level complete, the second takes it off the list again.
    _dailyDataMgr->TestSetTargetMonthCompelteCount(
        year, month, day, [this](int id) { levels().DebugSetDailyLevelComplete(id); },
        [this](int id) { levels().RemoveCompleteLevelList(id, true); });
}

}  // namespace tessavel
