#pragma once
// A stand-in for the level builder of grid and shaped boards, for the loading stand-in's road
// that does not yet go through the game manager's builders: it fills the level model from its
// templates and board record with the builders' own piece creation (GameManager::MakeGridPiece,
// MakeRoundPiece), so boards can be played, saved and continued.
//
// For every template without a record it adds one (in the tray; a seeded direction when the board
// turns pieces); every record not in the tray gets a piece from the pool "InGameViewPiecePool"
// (shaped pieces with their textures cut through their masks, border pieces placed home), the tray
// records go into the tray list at seeded places. Loading the pieces onto the board is the
// in-level show's work (BoardViewStandIn::LoadPieces).
#include <cstdint>
#include <string>

namespace engine {
class AssetStore;
}

namespace tessavel {

class LevelGameData;

namespace BoardStandInBuilder {

// Empty on success; otherwise why the board cannot be built (nothing is made then): the level
// has no board record, or its templates do not cover its grid.
std::string Build(LevelGameData& level, std::uint64_t seed);

// The mask key of a shaped piece at a difficulty.
std::string MaskKeyForRound(const std::string& id, int difficultyId);

}  // namespace BoardStandInBuilder
}  // namespace tessavel
