#pragma once
// Puts TaskManager's per-frame step in its slot of the frame driver and forwards the
// application's pause and quit to it, as the app shell's root object will.
namespace tessavel {

class PersistenceFrameSteps {
public:
    static void Add();
    static void Remove();
};

}  // namespace tessavel
