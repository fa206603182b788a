/*
 * Turns the debug switches on when the object wakes, then watches for the key that reveals the
 * developer button.
 */
#include "app/debug/DebugMgr.h"

#include "base/const/AppConst.h"
#include "engine/input/Input.h"
#include "framework/EventManager.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

bool DebugMgr::DeveloperBuild() {
#if defined(TESSAVEL_DEVELOPER_BUILD) && TESSAVEL_DEVELOPER_BUILD
    return true;
#else
    return false;
#endif
}

void DebugMgr::RevealDebugButton() {
    // The flag is set before the event fires, so a listener that reads it sees the new value.
    GameDataManager::Instance().KeepGameData.ShowDebugBtn = true;
    EventManager::Instance().FireNameEvent("UpdateDebugBtnVisiblae");
}

void DebugMgr::Awake() {
    AppConst::DebugMode = true;
    AppConst::LogOpen = true;
    MonoSingleton<DebugMgr>::Awake();
}

void DebugMgr::Update() {
    if (AppConst::DebugMode && engine::Input::GetKeyDown(engine::KeyCode::F12)) RevealDebugButton();
}

}  // namespace tessavel
