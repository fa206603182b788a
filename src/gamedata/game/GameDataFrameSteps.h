#pragma once
// Puts the game-data facade's per-frame step in its slot of the frame driver, with the task
// queue's step it needs, as the app shell's root object will. The facade's record owners are
// flushed on pause and quit by PersistenceFrameSteps, which keeps that order in one place.
namespace tessavel {

class GameDataFrameSteps {
public:
    static void Add();
    static void Remove();
};

}  // namespace tessavel
