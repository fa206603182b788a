#include "app/debug/RegisterDebug.h"

#include "app/debug/BoardCompletion.h"
#include "app/debug/DailyTaskDebugActions.h"
#include "app/debug/DebugServices.h"
#include "app/debug/DebugUIPanel.h"
#include "app/debug/LevelPassDebugActions.h"
#include "app/debug/MergeDebugActions.h"
#include "app/debug/RankDebugActions.h"
#include "engine/assets/AssetStore.h"
#include "framework/Composition.h"

namespace tessavel {

void RegisterDebug(Composition& c) {
    c.Subsystem("debug");
    DebugUIPanel::RegisterTemplate(engine::AssetStore::Instance());
    // The panel's board completion goes through the board core.
    DebugServices::Instance().SetLevel(&c.Make<CoreLevelActions>());
    // The clock row shows and sets the network clock.
    DebugServices::Instance().SetClock(&c.Make<NetTimeDebugClock>());
    // The task-board rows act on the board.
    DebugServices::Instance().SetDailyTasks(&c.Make<DailyTaskDebugActions>());
    // The level pass's row adds levels to the round and grants a test order of its purchase.
    DebugServices::Instance().SetLevelPass(&c.Make<LevelPassDebugActions>());
    // The leaderboard rows set the combo count, end the run and end it with a tier.
    DebugServices::Instance().SetRank(&c.Make<RankDebugActions>());
    // The merge rows set the box counts and look items up in the running theme's table.
    DebugServices::Instance().SetMerge(&c.Make<MergeDebugActions>());
}

}  // namespace tessavel
