#pragma once
// Puts TaskManager's per-frame step in its slot of the frame driver and answers the application's
// pause and quit, as the app shell's root object will. Pause and quit keep one order, decided
// here: every record owner in the SaveRegistry queues its pending save, the worker writes what is
// queued (woken for that when parked), and only then the worker parks (pause) or stops (quit).
namespace tessavel {

class PersistenceFrameSteps {
public:
    // Adding again keeps the one registration.
    static void Add();
    static void Remove();

    // The listeners Add registers.
    static void OnApplicationPause(bool paused);
    static void OnApplicationQuit();
};

}  // namespace tessavel
