#pragma once
// Puts the game-data facade's per-frame step in its slot of the frame driver and flushes its
// pending saves on pause and quit, as the app shell's root object will. The facade must hear
// pause and quit before the task queue parks or ends its worker, so Add() re-registers the task
// queue's listeners after its own.
namespace tessavel {

class GameDataFrameSteps {
public:
    static void Add();
    static void Remove();
};

}  // namespace tessavel
