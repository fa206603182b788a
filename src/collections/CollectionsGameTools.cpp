/*
 * Orders a group's levels, fetches cover pictures ahead of time and opens a group's detail panel.
 * The work is spread over frames through DelayTaskManager. The delayed opening carries only the
 * group's type and looks the group up again when it needs it. Without a collections data manager,
 * these calls do nothing.
 */
#include "collections/CollectionsGameTools.h"

#include <memory>
#include <string>
#include <vector>

#include "collections/CollectionsRules.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/seams/AppServices.h"

namespace tessavel {

void GameTools::SortCollectionData(LevelInfoCollectionsGroupData& group) {
    if (CollectionsDataMgr* mgr = GameDataManager::Instance().collectionsDataMgr()) mgr->SortCollectionData(group);
}

namespace {
// Requests one picture, then queues itself for the next index, so a long list is not requested in
// a single frame. The shared vector keeps the ids alive between steps. The chain ends when index
// reaches the size, which for an empty list is at once.
void FetchFrom(std::shared_ptr<std::vector<int>> ids, size_t index) {
    if (index >= ids->size()) return;
    TextureLoadManager::Instance().CheckDownloadTexture((*ids)[index], true);
    // We run inside the delayed tasks' pass, which visits a task added now in the same pass: a count
    // of 2 spends one frame there and runs in the next frame's pass.
    DelayTaskManager::Instance().DelayFrameToDo(2, [ids, index] { FetchFrom(ids, index + 1); });
}
}  // namespace

void GameTools::CheckDownloadCollectionFace() {
    DelayTaskManager::Instance().DoNextFrame([] {
        if (!GameDataManager::Instance().collectionsDataMgr()) return;
        auto ids = std::make_shared<std::vector<int>>();
        for (const auto& group : GameDataManager::Instance().GetCollectionsLevelList(false))
            for (int id : group.FaceLevelIds) ids->push_back(id);
        FetchFrom(ids, 0);
    });
}

void collections::OpenGroupDetail(int collectionType, bool fromPanel) {
    GameDataManager& data = GameDataManager::Instance();
    if (!data.collectionsDataMgr()) return;
    LevelInfoCollectionsGroupData* group = data.GetGroupData(collectionType);
    if (!group) return;
    GameTools::SortCollectionData(*group);
    const bool locked = !(data.FragmentData && data.FragmentData->CheckCollectionTypeUnlock(collectionType));
    DelayTaskManager::Instance().DelayFrameToDo(2, [collectionType, fromPanel] {
        UIManager::Instance().ShowPanelAsync(
            kSubPanelName,
            [fromPanel] {
                if (!fromPanel) return;
                // The collections panel is told to hide one frame after this callback, and only
                // when the tap came from it.
                DelayTaskManager::Instance().DoNextFrame([] {
                    EventManager::Instance().FireValueEvent<bool>(EventName::UpdateCollectionsMainVisibleState, false);
                });
            },
            true, {}, {},
            [collectionType](UIPanel*) {
                // Looked up by type because a pointer taken at the tap might no longer hold frames
                // later. If the group is gone, no selection is posted, but the animation event
                // still follows.
                if (LevelInfoCollectionsGroupData* g = GameDataManager::Instance().GetGroupData(collectionType))
                    EventManager::Instance().PostObjectEvent(EventName::SelectCollection, EventObject(g));
                DelayTaskManager::Instance().DelayToDo(kBlackAnimDelay, [] {
                    EventManager::Instance().PostNameEvent(EventName::ShowBlack5Anim);
                });
            },
            {}, [] { LogUtility::LogWarning("collections: the detail panel \"CollectionsSubUIPanel\" could not be opened"); });
    });
    // Logged at the tap, without waiting for the panel to open.
    if (fromPanel && locked)
        AppServices::Instance().analytics().LogEvent("collection_preview",
                                                     {{"collection_num", std::to_string(collectionType)}}, false);
}

}  // namespace tessavel
