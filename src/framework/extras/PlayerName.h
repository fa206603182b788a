#pragma once
// The default name of a new player, in the current language.
#include <string>

namespace tessavel::GameTools {

// The localization key of the default player name.
inline constexpr int kDefaultPlayerNameKey = 1010001;

// The text of kDefaultPlayerNameKey in the loaded table; empty while the table lacks it, which
// leaves the player record's name to be repaired at its next load.
std::string GetRandowmName();

}  // namespace tessavel::GameTools
