/*
 * Returns the listed singletons to a fresh state so that one test process can compose the game a
 * second time. It works down the layers: the level and game managers first, then the user
 * interface and framework, then the engine, with the file configuration and two service singletons
 * at the end. It frees nothing that a composition owns, so it belongs after the game has been
 * decomposed.
 */
#include "app/compose/ComposeGame.h"

#include "gamedata/services/AudioManager.h"
#include "gamedata/services/NotificationManager.h"
#include "daily/tasks/DailyTaskManager.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/board_game/ChristmasManager.h"
#include "gamedata/game/ProfileTables.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/Audio.h"
#include "engine/ui/UISystem.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/MainThreadTaskDispatcher.h"
#include "framework/assets/ResMgr.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/ui/LanguageUIPanel.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "gameui/FunctionUnlcokManager.h"
#include "gameui/TipsManager.h"
#include "gamedata/home/DecorationConfig.h"
#include "persistence/FileConfig.h"
#include "gamedata/game/GameDataManager.h"
#include "level/session/LevelSession.h"
#include "progression/ActivityManager.h"
#include "progression/CompAllLevelGamePlayManager.h"

namespace tessavel {

// The list is written out by hand. A singleton that keeps state between games and is not named
// here carries that state into the next start, so a new one of that kind needs its own line.
void ResetComposedSingletonsForTests() {
    // The level in play goes with the facade that borrows it.
    LevelSession::Instance().ResetForTests();
    GameDataManager::Instance().ResetForTests();
    ActivityManager::Instance().ResetForTests();
    CompAllLevelGamePlayManager::Instance().ResetForTests();
    DailyTaskManager::Instance().ResetForTests();
    // The dig event's schedule adapter keeps no copy of what it reads here, so it needs no reset
    // of its own.
    LoopActivityManager::Instance().ResetForTests();
    ChristmasManager::Instance().ResetForTests();
    ProfileTables::Instance().ResetForTests();
    LocalizationManager::Instance().ResetForTests();
    TextureLoadManager::Instance().ResetForTests();
    PopQueueManager::Instance().ResetForTests();
    UIManager::Instance().ResetForTests();
    UIRoot::ResetForTests();
    ResMgr::ResetForTests();
    DecorationTaskCFG::Instance().ResetForTests();
    DecorationChapterCFG::Instance().ResetForTests();
    FunctionUnlcokManager::Instance().ResetForTests();
    TipsManager::Instance().ResetForTests();
    // This manager and the next are reset through Destroy instead of ResetForTests.
    EventManager::Instance().Destroy();
    DelayTaskManager::Instance().Destroy();
    MainThreadTaskDispatcher::Instance().ResetForTests();
    AudioManager::Instance().ResetForTests();
    engine::Audio::Instance().ResetForTests();
    // Composing the game loads the bundle catalogue through this store, so the next start fetches
    // it again after the reset.
    engine::AssetStore::Instance().ResetForTests();
    engine::UISystem::Instance().ResetForTests();
    FileConfig::ResetForTests();
    NotificationManager::Instance().ResetForTests();
    LanguagePanelServices::Instance().ResetForTests();
}

}  // namespace tessavel
