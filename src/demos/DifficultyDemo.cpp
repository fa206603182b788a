/*
 * Puts the difficulty dialog over the gallery scene. BuildGalleryDemo does the waiting and loading
 * and then calls OpenDialog, which shows the panel first and then sends it the level.
 */
#include "demos/DifficultyDemo.h"

#include <memory>

#include "demos/GalleryDemo.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ui/UIManager.h"
#include "level/finish/SelectDifficultyUIPanel.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {

// Opens the dialog for the level and names it, as a gallery tap does.
void OpenDialog(int levelId) {
    const LevelInfoBaseData* found = GameDataManager::Instance().GetLevelInfoData(LevelType::Others, levelId);
    std::shared_ptr<const LevelInfoBaseData> level;
    if (found) {
        // The event gets a copy with shared ownership, independent of the row inside the game
        // data. An unknown id gets a minimal row instead, so the dialog still opens.
        level = std::make_shared<LevelInfoBaseData>(*found);
    } else {
        LogUtility::LogWarning("the gallery has no level " + std::to_string(levelId));
        auto made = std::make_shared<LevelInfoBaseData>();
        made->ID = levelId;
        made->LevelType = int(LevelType::Others);
        level = made;
    }
    UIManager::Instance().ShowPanel(SelectDifficultyUIPanel::kPanelName);
    EventManager::Instance().FireObjectEvent(EventName::SelectLevelId, EventObject(level));
}

}  // namespace

// The callback runs after this function has returned, so it captures the id by value.
void BuildDifficultyDemo(DifficultyDemoOptions options) {
    const int levelId = options.levelId;
    BuildGalleryDemo(
        {"DifficultyDemoCanvas", levelId, std::move(options.ready), [levelId] { OpenDialog(levelId); }});
}

}  // namespace tessavel
