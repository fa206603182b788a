#pragma once
namespace tessavel {
class Composition;
// The board-game event's model: its frame step, the profile's window answer and, without the
// first scene, its start-up load.
void RegisterBoardGame(Composition& c);
}  // namespace tessavel
