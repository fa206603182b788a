/*
 * Turns a click on an area into the choice of the locked area. Awake wires the button to OnClick,
 * which spends a free-area item if the player has one and then passes the index to the level's
 * area data.
 */
#include "board/view/SingleAreaTouch.h"

#include "board/core/AreaData.h"
#include "board/core/LevelGameData.h"
#include "engine/core/GameObject.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

void SingleAreaTouch::Awake() {
    _btn = gameObject()->GetComponent<engine::Button>();
    if (!_btn) _btn = gameObject()->AddComponent<engine::Button>();
    // The listener holds a Ref, so a click arriving after this object is destroyed does nothing.
    engine::Ref<SingleAreaTouch> self(this);
    _btn->onClick().AddListener([self] {
        if (self) self->OnClick();
    });
}

void SingleAreaTouch::OnClick() {
    LevelGameData* level = CurrentLevelGameData();
    if (!level || !level->AreaData) return;
    // Tested before anything is spent: picking a finished area must not cost an item.
    if (level->AreaData->CheckAreaComplete(Index)) return;
    UserData* user = GameDataManager::Instance().UserData.get();
    if (user && user->GetItemCount(ItemType::AreaFree) > 0) {
        EventManager::Instance().FireValueEvent(EventName::UpdateFirstTipShow, true);
        user->UpdateItemCount(ItemType::AreaFree, -1, true, true);
        if (level->LevelGameSaveData) level->LevelGameSaveData->UseItemArea = true;
    }
    // Runs whether or not an item was spent.
    level->AreaData->SetLockAreaIndex(Index, true, true, false, false);
}

}  // namespace tessavel
