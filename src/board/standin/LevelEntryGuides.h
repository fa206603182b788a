#pragma once
// The in-level screen's first-entry guide of a level's kind, until that screen lands: the first
// time a kind is played in this data folder (a preference per kind) the hand guide opens and
// speaks over the board: "AreaGuide" for plain grid and shaped levels, "ShowLevelTypGuide" with the
// kind's text for the endgame, tile-swap, block, blank and ring kinds. What the entry does next
// (its first-move hand, the tile and ring boards' own entry steps) waits until the guide closes.
#include <functional>
#include <string>

namespace tessavel {

class LevelGameData;

namespace LevelEntryGuides {

// The guide's text key for a level's kind; 0 for a kind without one.
int TextKey(const LevelGameData& level);
// The preference that records a kind's guide as shown.
std::string ShownKey(const LevelGameData& level);
// Shows the level in play's first-entry guide, if it has one still to show, and runs `then` once it
// closes (or goes any other way, or cannot open: the entry never hangs on it); while such a guide
// is on the screen a later `then` waits for it too; else (no level, the guide already shown, or no
// guide panel to open) runs `then` at once.
void ShowThen(std::function<void()> then);
// Test support: nothing waiting.
void ResetForTests();
// Test support: every kind's guide recorded as shown, so an entry goes straight on to its board.
void MarkEveryKindShownForTests();

}  // namespace LevelEntryGuides
}  // namespace tessavel
