/*
 * Starts the butterflies after a win and lets a touch stop them. The first CheckWin that finds the
 * level solved sets won_ and, with the rank feature open, queues a delayed call; that call sets
 * flying_ and starts the flight, and Update watches for a touch until the flight's callback sets
 * flightOver_.
 */
#include "board/standin/WinFlightStandIn.h"

#include "board/core/BoardProgress.h"
#include "board/core/LevelGameData.h"
#include "board/modes/RingPiece.h"
#include "board/modes/TukuaiPiece.h"
#include "engine/core/GameObject.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/widgets/GameToolsUi.h"
#include "level/screen/GameUIPanel.h"
#include "persistence/game/GameDataServices.h"

namespace tessavel {

namespace {
using T = ActivityLevelType;

// An empty table is not a win, and an entry whose piece is gone counts as incomplete, so a partly
// destroyed board does not pass.
template <class Table>
bool EveryOneComplete(const Table& table) {
    if (!table || table->empty()) return false;
    for (const auto& [cell, ref] : *table)
        if (const auto* piece = ref.get(); !piece || !piece->IsComplete()) return false;
    return true;
}

// Tile and ring boards are judged by their own piece tables and the other types by CheckAllOver,
// so a new mode that keeps its pieces in a table of its own needs a case here.
bool Solved(const LevelGameData& level) {
    switch (level.ActivityLevelType) {
        case T::Tukuai:
            return EveryOneComplete(level.TukuaiPieceTable);
        case T::Ring:
        case T::CompAllLevelGamePlayRing:
            return EveryOneComplete(level.RingPieceTable);
        default:
            return GameTools::CheckAllOver();
    }
}

bool RankOpen() {
    IFeatureUnlocks& unlocks = GameDataServices::Instance().featureUnlocks();
    return unlocks.CheckCanShow(FunctionType::Rank) && unlocks.CheckCanUnlock(FunctionType::Rank);
}
}  // namespace

WinFlightStandIn* WinFlightStandIn::Add(GameScreenPanel& panel) {
    auto* standIn = panel.gameObject()->AddComponent<WinFlightStandIn>();
    standIn->panel_ = &panel;
    return standIn;
}

void WinFlightStandIn::OnEnable() {
    EventManager::Instance().RegisterEvent(EventName::CheckWin, this, &WinFlightStandIn::OnCheckWin);
}

void WinFlightStandIn::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::CheckWin, this, &WinFlightStandIn::OnCheckWin);
}

void WinFlightStandIn::OnCheckWin(const EventObject&) {
    const LevelGameData* level = CurrentLevelGameData();
    if (won_ || !level || !Solved(*level)) return;
    // Latched before the rank test: won() is true even when no flight follows, and a rank that
    // opens later does not start one.
    won_ = true;
    if (!RankOpen()) return;
    // The delayed call holds a Ref and not `this`: the screen may be gone before the 2.1 s are
    // over, and then get() gives null and nothing flies.
    engine::Ref<WinFlightStandIn> self(this);
    DelayTaskManager::Instance().DelayToDo(kFlightStart, [self] {
        WinFlightStandIn* standIn = self.get();
        GameScreenPanel* panel = standIn ? standIn->panel_.get() : nullptr;
        if (!panel) return;
        standIn->flying_ = true;
        // The callback may come more than once: it only sets the flag.
        panel->FlyButterFly([self] {
            if (WinFlightStandIn* s = self.get()) s->flightOver_ = true;
        });
    });
}

void WinFlightStandIn::Update() {
    if (!flying_ || flightOver_ || !GameTools::HaveTouch()) return;
    // Cleared so one touch stops the flight once; touches before the start or after flightOver_ do
    // nothing here.
    flying_ = false;
    if (GameScreenPanel* panel = panel_.get()) panel->StopButterFlies();
}

}  // namespace tessavel
