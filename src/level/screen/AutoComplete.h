#pragma once
// The developer's auto-complete, on both in-level twins: "AutoComplateGame" puts the whole board
// home at once (grid pieces row by row, tiles into their home slots, rings upright, shaped pieces
// in their templates' order), empties the tray and lets the win check follow 0.5 s later; on grid
// boards "CheckWin" is posted again every 2 s until "WillExitGame". The level is then reported with
// every possible combo. "AutoComplateGameArea" puts only the locked area home and brings the
// area-complete flash, or the win when no other area is left. The developer panel's buttons send
// both events. Main thread only.
#include "engine/core/Behaviour.h"
#include "framework/EventManager.h"

namespace tessavel {

class LevelGameData;

class AutoComplete : public engine::Behaviour {
public:
    static constexpr float kCheckWinDelay = 0.5f;
    static constexpr float kLoopSeconds = 2.0f;
    static constexpr float kFadeDelay = 0.2f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr const char* kLoopCheckWin = "LoopCheckWin";

    void OnAutoComplateGame(const EventObject&);
    void OnAutoComplateGameArea(const EventObject&);
    void OnWillExitGame(const EventObject&);
    // Posts "CheckWin" (keep-single).
    void LoopCheckWin();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CompleteGrid(LevelGameData& level);
    void CompleteShaped(LevelGameData& level);
    void CheckWinLater();
};

}  // namespace tessavel
