#pragma once
// The tray's share of the in-level screen until level play's screen lands: the tray under the
// board, its list filled from the tray records, two buttons standing for the top bar's hint and
// clear, which fire "HintPiece" and "ClearPiece" as the top bar will, and one standing for the
// combo bar's magnet, which locks the in-level buttons and posts "MagnetHint" 1 s later.
#include <functional>
#include <optional>

#include "board/tray/TrayTypes.h"

namespace engine {
class Transform;
}

namespace tessavel {

class LevelGameData;
class PieceBox;
class PieceBoxForRound;
class UserData;

namespace TrayStandIn {

// The tray and the buttons under `parent` (the in-level panel); null without a level in play.
PieceBox* Add(engine::Transform* parent, LevelGameData& level);
// The same for a shaped board: the shaped tray and the buttons.
PieceBoxForRound* AddForRound(engine::Transform* parent, LevelGameData& level);

// What the top bar's hint sends: a hint item when the player holds one (HintFree or Hint), else
// the hint price in gold when the player holds that much; none otherwise (the top bar then opens
// the shop).
std::optional<HintData> HintRequest(const UserData& user);

// One of the stand-in's buttons along the top of `parent`, centred `x` units from its middle.
void AddButton(engine::Transform* parent, const char* name, const char* label, float x,
               std::function<void()> onClick);
// The top bar's hint: fires "HintPiece" with what HintRequest sends (logged when nothing pays).
void RequestHint();

}  // namespace TrayStandIn
}  // namespace tessavel
