/*
 * Keeps the records of the level in play and answers small questions about it. EnterGame marks the
 * record in progress and clears CurrLevelGameOver; GameOverSaveData records a win or an unfinished
 * exit and sets that flag, so the end is handled once until EnterGame runs again. Both take the
 * level from CurrentLevelGameData and pass list and file changes to GameDataManager. The level's
 * type decides the route: plain levels go through the level lists, the others through the main
 * level path. The win payout is a separate call that GameOverSaveData does not make.
 */
#include "board/core/LevelFlow.h"

#include <cmath>
#include <string>
#include <utility>

#include "base/const/AppConst.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "gamedata/services/NetTime.h"
#include "board/core/LevelFlowServices.h"
#include "board/core/LevelGameData.h"
#include "board/core/LevelSignals.h"
#include "board/core/Piece.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/TimeUtility.h"
#include "framework/WaitForSecondsU.h"
#include "framework/assets/ResU.h"
#include "framework/assets/ShaderManager.h"
#include "framework/ui/UIRoot.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "base/data/RecordCaches.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel::GameTools {

namespace {

// Without its own info the level gets a partial one holding just the ID and, if there is a record,
// the record's level type; the other fields keep their defaults.
LevelInfoBaseData InfoOf(const LevelGameData& level) {
    if (level.LevelInfoBaseData) return *level.LevelInfoBaseData;
    LevelInfoBaseData info;
    info.ID = level.ID;
    if (const LevelGameSaveData* record = level.LevelGameSaveData.get()) info.LevelType = record->LevelType;
    return info;
}

}  // namespace

bool IsPlainLevel(ActivityLevelType type) {
    return type == ActivityLevelType::Normal || IsCompAllLevel(type);
}

bool IsCompAllLevel(ActivityLevelType type) {
    return type == ActivityLevelType::CompAllLevelGamePlayBlank ||
           type == ActivityLevelType::CompAllLevelGamePlayRing;
}

void ClearPoolsAndCaches() {
    DictionaryCache::Clear();
    DownloadTaskCache::Clear();
    HashSetCache::Clear();
    LinkedListCache::Clear();
    ListCache::Clear();
    QueueCache::Clear();
    SaveDataCache::Clear();
    StackCache::Clear();
    GameDataManager::Instance().KeepGameData.ClearCache();
    WaitForSecondsU::ClearCache();
}

void MemorySweep() {
    ClearPoolsAndCaches();
    ShaderManager::Instance().UnlockShader("ImageGrey");
    ResU::Clear();
}

void EnterGame(int levelId, LevelType levelType) {
    LevelGameData* level = CurrentLevelGameData();
    if (!level || !level->LevelGameSaveData) {
        LogUtility::LogError("EnterGame(" + std::to_string(levelId) + ") without a level in play");
        return;
    }
    LevelGameSaveData& record = *level->LevelGameSaveData;
    GameDataManager& data = GameDataManager::Instance();
    // Set before the list update and the save, which both receive this record, so both see it in
    // progress.
    record.LevelState = int(LevelState::InProgress);
    if (IsPlainLevel(level->ActivityLevelType))
        data.UpdateUnlockChargeAndInProgressLevelList(levelId, int(levelType), GameMode(record.GameMode),
                                                      &record);
    data.SaveLevelSaveData(levelId, &record);
    // Rearms GameOverSaveData; with the flag still up from an earlier level, this level's end
    // would not be recorded.
    level->CurrLevelGameOver = false;
}

// A second call for the same level changes nothing, so leaving the screen after a win does not
// write the board back. The flag goes up even when there is no record to save, and as the last
// step, so code called from here still sees the level as not over.
void GameOverSaveData(bool success) {
    LevelGameData* level = CurrentLevelGameData();
    if (!level) return;
    if (!level->CurrLevelGameOver && level->LevelGameSaveData) {
        GameDataManager& data = GameDataManager::Instance();
        LevelGameSaveData& record = *level->LevelGameSaveData;
        const int id = level->ID;
        const LevelInfoBaseData info = InfoOf(*level);
        if (success) {
            LevelSignals::Instance().LevelWon.Emit({id, level->ActivityLevelType});
            // The completion is on disk before the board save goes: a game killed in between keeps
            // the one or the other, never loses both.
            if (IsPlainLevel(level->ActivityLevelType)) {
                data.UpdateCompleteLevelList(id, record);
                data.RemoveUnlockAndInProgressLevel(id, true);
                data.FlushPendingSaves();
                data.RemoveLevelSaveDataFile(id);
                data.RecordDailyCompleteData(info, true);
                if (IsCompAllLevel(level->ActivityLevelType))
                    GameDataServices::Instance().stageLevels().SetLastCompleteLevelId(id);
            } else {
                // As for a plain level, pending saves are flushed before the board file is
                // removed.
                GameDataServices::Instance().mainLevelPath().CompleteLevel();
                data.FlushPendingSaves();
                data.RemoveLevelSaveDataFile(id);
            }
        } else {
            // Every piece into its entry; the board is written at rest, a held or turning group as
            // it will lie and the live record's states left alone.
            level->SavePiecePositions();
            data.RecordDailyCompleteData(info, false);
            if (IsPlainLevel(level->ActivityLevelType))
                data.UpdateUnlockChargeAndInProgressLevelList(id, info.LevelType, GameMode(record.GameMode),
                                                              &record);
            data.SaveLevelData(false);
        }
    }
    level->CurrLevelGameOver = true;
}

// The origin is the picture's centre and the result is the centre of the cell. With pieces 100
// wide in a picture 400 wide, column 0 lies at 0 - 150 = -150 and column 3 at 300 - 150 = 150.
engine::Vector2 Pos2LocalPosition(const LevelGameData& levelGameData, engine::Vector2 pos) {
    const engine::Vector2 piece = levelGameData.PieceSize;
    const engine::Vector2 picture = levelGameData.PictureSize;
    return {pos.x * piece.x - (picture.x - piece.x) / 2, pos.y * piece.y - (picture.y - piece.y) / 2};
}

LevelSaveDataProgress LevelSaveDataProgressOf(int levelId, const LevelGameSaveData* record) {
    LevelSaveDataProgress progress{levelId, 0, 0};
    if (!record) return progress;
    progress.Current = record->progressCount;
    progress.Total = record->PieceDataMap ? static_cast<int>(record->PieceDataMap->size()) : 0;
    // A Round record with 40 entries therefore reports a total of 36.
    if (record->GameMode == int(GameMode::Round)) progress.Total -= 4;
    return progress;
}

// The callback captures the ID by value because the answer may come after this function has
// returned. It owns the loaded record, which is freed once the event has been fired; listeners get
// the counts, not the record.
void GetLevelSaveDataProgress(int levelId) {
    GameDataManager::Instance().LoadLevelSaveData(
        levelId, [levelId](std::unique_ptr<LevelGameSaveData> record) {
            EventManager::Instance().FireValueEvent(EventName::LevelSaveDataProgress,
                                                    LevelSaveDataProgressOf(levelId, record.get()));
        });
}

// Complete-all levels pay nothing. A Normal level pays by the ID of the difficulty passed in; any
// other type adds stars and pays by the difficulty the main level path gives for its index,
// leaving levelDifficultyData unused. One scheduler value selects the repeating event, so boxes
// and magic wands are never paid together, while dice come on top whenever the board-game event is
// open.
void CheckPreAddHelpAndLoopAcivityCount(const LevelGameData& levelGameData,
                                        const LevelDifficultyData& levelDifficultyData) {
    LevelFlowServices& flow = LevelFlowServices::Instance();
    const bool waBaoOpen = flow.dig().WaBaoIsOpen();
    const bool mergeOpen = flow.loopMerge().NewMergeIsOpen();
    const bool christmasOpen = flow.boardGame().ChristmasIsOpen();
    const ActivityLevelType type = levelGameData.ActivityLevelType;
    if (IsCompAllLevel(type)) return;

    const LoopActvityId loop = flow.loopMerge().GetLoopActvityId();
    if (type == ActivityLevelType::Normal) {
        const int d = levelDifficultyData.ID;
        if (loop == LoopActvityId::Merge && mergeOpen)
            flow.loopMerge().AddBoxCount(
                AppConst::AwardForNormalLevel(AppConst::NewMergeBoxAwardForNormalLevel, d));
        else if (loop == LoopActvityId::Wabao && waBaoOpen)
            flow.dig().AddMagicWandCount(
                AppConst::AwardForNormalLevel(AppConst::WaBaoMagicWandAwardForNormalLevel, d));
        if (christmasOpen)
            flow.boardGame().AddDiceCount(
                AppConst::AwardForNormalLevel(AppConst::ChristmasDiceAwardForNormalLevel, d));
        return;
    }

    // Stars are added whether or not an event is open; just the main path levels get here, since
    // Normal levels have returned above.
    GameDataManager::Instance().AddStarCount(levelGameData.AddPieceCount, true);
    const int d =
        GameDataServices::Instance().mainLevelPath().GetLevelDifficulty(levelGameData.ActivityLevelIndex);
    if (loop == LoopActvityId::Merge && mergeOpen)
        flow.loopMerge().AddBoxCount(AppConst::AwardForMainLevel(AppConst::NewMergeBoxAwardForMainLevel, d));
    else if (loop == LoopActvityId::Wabao && waBaoOpen)
        flow.dig().AddMagicWandCount(
            AppConst::AwardForMainLevel(AppConst::WaBaoMagicWandAwardForMainLevel, d));
    if (christmasOpen)
        flow.boardGame().AddDiceCount(
            AppConst::AwardForMainLevel(AppConst::ChristmasDiceAwardForMainLevel, d));
}

// ---- Small queries ------------------------------------------------------------------------------

bool LevelLittleImageExisted(int levelId) {
    if (FileUtility::FileExisted(FileConfig::GetLevelImagePersistentPath(levelId, true))) return true;
    return AppConst::UseRawDataTexture &&
           FileUtility::FileExisted(FileConfig::GetLevelImagePersistentRawDataFilePath(levelId, true));
}

// Both forms are removed whatever UseRawDataTexture says, although LevelLittleImageExisted looks
// for the raw one only when that switch is on.
void RemoveLittleImage(int levelId) {
    FileUtility::RemoveFile(FileConfig::GetLevelImagePersistentPath(levelId, true));
    FileUtility::RemoveFile(FileConfig::GetLevelImagePersistentRawDataFilePath(levelId, true));
}

bool CheckCanShowCounterSign() {
    return false;
}

// Picks a plural form. Up to 20 the count decides directly: 1 or less gives 314, 2 to 4 give 316,
// 5 to 20 give 317. Above that the rest decides: 21 leaves 1 and gives 315, 23 leaves 3 and gives
// 316, 30 leaves 0 and 111 leaves 11, both giving 317. The divisor cannot overflow, as the loop
// ends at 1000000000 at the latest for a 32-bit count.
int GetContinueCompleteKey(int count) {
    if (count <= 20) {
        if (count <= 1) return 314;
        return count <= 4 ? 316 : 317;
    }
    // Without its leading digit: 21 -> 1, 101 -> 1, 111 -> 11.
    int divisor = 1;
    while (count / divisor >= 10) divisor *= 10;
    const int rest = count % divisor;
    if (rest == 1) return 315;
    if (rest >= 2 && rest <= 4) return 316;
    return 317;
}

bool IsNewPlayerFirstDay() {
    const auto& user = GameDataManager::Instance().UserData;
    if (!user) return false;
    // The test is exact equality, so it can hold only if the stored value is itself a start stamp
    // as GetTargetStartTimeStamp returns it.
    return user->FristLoginTime == TimeUtility::GetTargetStartTimeStamp(NetTime::Instance().Now());
}

bool CheckNewPlayerGuideOver() {
    const HelpGameData* help = GameDataManager::Instance().HelpGameData();
    return help && int(help->mGuideStep) > int(HelpGameGuideStep::HelpGameGuideStep_None);
}

ListCache::List<LevelDifficultyType> GetAvaliableDifficultyList() {
    auto list = ListCache::GetFreeList<LevelDifficultyType>(8);
    using D = LevelDifficultyType;
    for (D d : {D::Six, D::Eight, D::Ten, D::Twelve, D::Fifteen, D::Twenty}) list->push_back(d);
    return list;
}

// Narrower than IsPlainLevel: complete-all levels are excluded, and so is a Normal level without
// its info.
bool CanShowGameProgress() {
    const LevelGameData* level = CurrentLevelGameData();
    return level && level->LevelInfoBaseData && level->ActivityLevelType == ActivityLevelType::Normal;
}

bool CanShowRealGameProgress() {
    return CanShowGameProgress();
}

// The ratio is a whole number, and the width check keeps the division from zero. A 1080 x 2400
// screen gives 2, so the offset is (2 - 1.7777778) * 1080 * 0.5, about 120 at scale 1; 1080 x 1920
// gives 1 and no offset.
float GetScreenAddOffset(int screenWidth, int screenHeight, float canvasScaleX) {
    if (screenWidth <= 0) return 0;
    const int q = screenHeight / screenWidth;
    if (q < 2) return 0;
    return (float(q) - 1.7777778f) * float(screenWidth) * canvasScaleX * 0.5f;
}

float GetScreenAddOffset() {
    UIRoot* root = UIRoot::Instance();
    const float scaleX = root ? root->ScaleFactor().x : 1.0f;
    return GetScreenAddOffset(engine::Screen::width(), engine::Screen::height(), scaleX);
}

int GetPieceShowCount(const LevelGameData* levelGameData) {
    if (!levelGameData) return 0;
    return levelGameData->LevelDifficultyData.RowCount * levelGameData->LevelDifficultyData.ColumnCount;
}

// Outside a level nothing stands in the way. Within one, the upper layer must have no children, a
// missing layer counting as empty, and no animation may be playing.
bool CanSaleTarget() {
    const LevelGameData* level = CurrentLevelGameData();
    if (!level) return true;
    const bool layerEmpty = !level->LayerUp || level->LayerUp->childCount() == 0;
    return layerEmpty && !level->IsPlayAnim;
}

bool CanShowAreaComplete() {
    return LevelFlowServices::Instance().screens().CanShowAreaComplete();
}

}  // namespace tessavel::GameTools
