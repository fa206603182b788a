#pragma once
// Level play: the game manager on the root with its step, the loading screens, the in-level screen
// and the level's end screens, the pause panel and the difficulty dialog.
namespace tessavel {

class Composition;

void RegisterLevelPlay(Composition& c);

}  // namespace tessavel
