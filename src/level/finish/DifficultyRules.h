#pragma once
// The difficulty dialog's rules, apart from its widgets: which difficulties are offered, which one
// is chosen first, how a card fades with its distance from the centre, which frame sprite a choice
// shows, what a choice pays and the holiday skins.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/DifficultyTables.h"
#include "gamedata/game/LevelInfoData.h"
#include "gamedata/records/LevelRecords.h"

namespace tessavel::difficulty {

// The difficulties offered, in card order: Six … Twenty on grid boards, only Six, Eight and Ten on
// shaped boards.
std::vector<LevelDifficultyType> Offered(GameMode mode);
// The first choice from the player's last one, never below `floor`.
LevelDifficultyType FirstChoice(int lastSelect, GameMode mode,
                                LevelDifficultyType floor = LevelDifficultyType::Six);
// 1 within 226 units of the centre, fading to 0 at 678.
float CardAlpha(float distance);
// "BorderLine/{type}", with "-l" on shaped boards.
std::string BorderKey(LevelDifficultyType type, GameMode mode);

struct Rewards {
    int coins = 0;
    int mergeBoxes = 0;
    int magicWands = 0;
    int newMergeBoxes = 0;
    int dice = 0;
};
// What a win at that row pays: the coins of the row (its rotation award with rotation) and the
// event items of the type, doubled with rotation.
Rewards RewardsFor(const LevelDifficultyData& row, bool rotate);

struct Skin {
    std::string prefix;         // of the sprite keys
    engine::Color stripTint;    // the strip background
    engine::Color chosenColor;  // the chosen card's number on grid boards
};
// The holiday skin of a theme; none outside the three skinned holidays.
std::optional<Skin> SkinFor(ThemeType theme);
std::string SkinBackgroundKey(const Skin& skin);
std::string SkinTopKey(const Skin& skin);
std::string SkinBorderKey(const Skin& skin);
// How much the wand icon is scaled by the event theme's id (10001 Winter … 10003 Summer); nullopt
// keeps the template's scale.
std::optional<float> WandIconScale(int eventThemeId);

}  // namespace tessavel::difficulty
