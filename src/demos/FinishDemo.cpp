/*
 * Opens one of the two finish panels over the gallery scene, on data prepared as a win would leave
 * it. BuildGalleryDemo calls Open when the difficulty table is loaded, which Open relies on for
 * the award. The award branch puts a level in the session, while the picture branch writes a
 * completion record and begins no session.
 */
#include "demos/FinishDemo.h"

#include <memory>

#include "board/core/LevelGameData.h"
#include "demos/GalleryDemo.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "level/finish/FinishGetAwardUIPanel.h"
#include "level/finish/FinishUIPanel.h"
#include "level/launch/GameManager.h"
#include "gamedata/game/GameDataManager.h"
#include "level/session/LevelSession.h"

namespace tessavel {

namespace {

void Open(const FinishDemoOptions& options) {
    GameDataManager& data = GameDataManager::Instance();
    LevelInfoBaseData level;
    level.ID = options.levelId;
    level.LevelType = int(LevelType::Others);
    // An id the gallery does not know keeps the minimal row filled in above.
    if (const LevelInfoBaseData* found = data.GetLevelInfoData(LevelType::Others, options.levelId))
        level = *found;
    if (options.award) {
        // The level as the win leaves it in play, won at Eight.
        auto inPlay = std::make_unique<LevelGameData>();
        inPlay->ID = level.ID;
        inPlay->LevelDifficultyData = data.GetLevelDifficultyData(LevelDifficultyType::Eight);
        inPlay->LevelGameSaveData = std::make_unique<LevelGameSaveData>();
        // What the win has credited before the panel opens.
        if (UserData* user = data.UserData.get()) {
            user->NewPlayer = false;
            // Taken before the award is credited, so it holds the old balance: with 100 gold and
            // an award of 20 it stays 100 while the count becomes 120.
            user->PreRecordGoldCount = user->GetItemCount(ItemType::Gold);
            user->UpdateItemCount(ItemType::Gold, inPlay->LevelDifficultyData.NormalAward, false, true);
        }
        LevelSession::Instance().Begin(std::move(inPlay));
        UIManager::Instance().ShowPanel(FinishGetAwardUIPanel::kPanelName);
        // Both branches send FinishLevelInfo but with different payloads: a shared level object
        // here, a FinishLevelData value for the picture panel.
        EventManager::Instance().FireObjectEvent(EventName::FinishLevelInfo,
                                                 EventObject(std::shared_ptr<const LevelInfoBaseData>(
                                                     std::make_shared<LevelInfoBaseData>(level))));
        return;
    }
    auto record = data.CreateNewLevelSaveData(level.ID, LevelDifficultyType::Eight, false, LevelType::Others,
                                              GameMode::Normal);
    // Completion and combos (5 made of 5) are stored before the panel is shown, so they are there
    // when it opens.
    data.UpdateCompleteLevelList(level.ID, *record);
    data.UpdateLevelComboData(level.ID, 5, 5);
    UIManager::Instance().ShowPanel(FinishUIPanel::kPanelName);
    EventManager::Instance().FireValueEvent(EventName::FinishLevelInfo, FinishLevelData{level, 0, 0});
}

}  // namespace

void BuildFinishDemo(FinishDemoOptions options) {
    // Copied before `ready` is moved out of `options`; the callback keeps this copy because it
    // runs after the function has returned.
    const FinishDemoOptions opened = options;
    BuildGalleryDemo(
        {"FinishDemoCanvas", options.levelId, std::move(options.ready), [opened] { Open(opened); }});
}

}  // namespace tessavel
