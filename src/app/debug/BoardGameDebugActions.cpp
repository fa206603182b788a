/*
 * Passes the developer panel's dice and money changes to the board-game model, each behind the
 * Loaded check, so without a record a change is dropped with a warning.
 */
#include "app/debug/BoardGameDebugActions.h"

#include "events/board_game/BoardGameRules.h"
#include "events/board_game/ChristmasManager.h"
#include "framework/Composition.h"
#include "framework/LogUtility.h"

namespace tessavel {

namespace {

// The rows act only on a loaded record.
bool Loaded() {
    if (ChristmasManager::Instance().loaded()) return true;
    LogUtility::LogWarning("debug: the board-game record is not loaded");
    return false;
}

}  // namespace

int BoardGameDebugActions::Count() const {
    // Reading gives 0 without a record and, unlike the setters, logs no warning.
    return ChristmasManager::Instance().loaded() ? ChristmasManager::Instance().DiceCount() : 0;
}

void BoardGameDebugActions::SetCount(int value) {
    if (Loaded()) ChristmasManager::Instance().SetDiceCount(value);
}

void BoardGameDebugActions::SetShowCount(int value) {
    if (Loaded()) ChristmasManager::Instance().SetDiceShowCount(value);
}

void BoardGameDebugActions::AddMonoPolyMoney(int amount) {
    if (Loaded()) GameTools::AddMonoPolyMoney(amount);
}

void RegisterBoardGameDebug(Composition& c) {
    c.Subsystem("board game developer rows");
    DebugServices::Instance().SetBoardGame(&c.Make<BoardGameDebugActions>());
    // Clearing the pointer on decompose keeps DebugServices from holding on to an object made for
    // this composition.
    c.OnDecompose([] { DebugServices::Instance().SetBoardGame(nullptr); });
}

}  // namespace tessavel
