#pragma once
// The board a level is played on: its piece, tile and ring templates, the tray's order, the tile
// and ring pool, and the block slots.
namespace tessavel {

class Composition;

void RegisterBoard(Composition& c);

}  // namespace tessavel
