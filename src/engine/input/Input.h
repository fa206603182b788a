#pragma once
// Touches, mouse, wheel and keys, read once per frame in the Input phase.
//
// The mouse's left button is touch 0. On a desktop a second finger (touch 1) is simulated for pinch
// and two-finger pan: hold Ctrl while dragging with the left button and finger 1 mirrors the mouse
// around the point where the drag began (pinch); hold Shift instead and it follows the mouse at a
// fixed 100-pixel offset to the right (two-finger pan). Escape is the back key.
//
// Devices (the window backend) and tests feed raw state through the Device functions; Update() turns
// it into this frame's touches with phases.
#include <vector>

#include "engine/core/Vector.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin bottom left
    Vector2 rawPosition;    // where the touch began
    Vector2 deltaPosition;  // since the previous frame
    float deltaTime = 0.0f;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

// The letters follow in order, so KeyCode::A + n is the n-th letter.
enum class KeyCode {
    None = 0,
    Escape,
    Return,
    Space,
    Backspace,
    LeftControl,
    LeftShift,
    F1,
    F2,
    F12,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Count
};

class Input {
public:
    static int touchCount() { return static_cast<int>(s_.touches.size()); }
    // The i-th touch of this frame; an out-of-range index gives a default touch.
    static Touch GetTouch(int index);
    static bool touchSupported() { return true; }
    static bool multiTouchEnabled() { return s_.multiTouch; }
    static void SetMultiTouchEnabled(bool v) { s_.multiTouch = v; }

    static Vector2 mousePosition() { return s_.mouse; }
    static bool mousePresent() { return true; }
    // Buttons: 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Wheel steps this frame (y up positive).
    static Vector2 mouseScrollDelta() { return s_.scroll; }

    static bool GetKey(KeyCode k);
    static bool GetKeyDown(KeyCode k);
    static bool GetKeyUp(KeyCode k);
    static bool anyKeyDown();
    // Takes this frame's press of `k` for the caller (an overlay over the game): GetKey and
    // GetKeyDown answer false for it until the key has been let go.
    static void UseKey(KeyCode k);

    // Derives this frame's state from the raw device state (the Input phase calls it).
    static void Update(float deltaTime);

    // Raw state, as devices report it.
    struct Device {
        static void SetMousePosition(Vector2 p);
        static void SetMouseButton(int button, bool down);
        static void AddScroll(Vector2 steps);
        static void SetKey(KeyCode k, bool down);
        // A finger of a touch screen (or of a test). Finger ids below 0 are ignored.
        static void SetFinger(int fingerId, Vector2 position, bool down);
        // Drops every finger (focus lost): their touches end as Canceled.
        static void CancelAll();
    };

    static void ResetForTests();

private:
    struct Finger {
        int id;
        Vector2 position;
        bool down;
    };
    struct State {
        std::vector<Touch> touches;
        std::vector<Finger> fingers;  // raw fingers from a touch screen or a test
        std::vector<Touch> previous;  // last frame's touches
        Vector2 mouse;
        Vector2 scroll, pendingScroll;
        bool mouseRaw[3] = {false, false, false};
        bool mouseNow[3] = {false, false, false};
        bool mouseBefore[3] = {false, false, false};
        bool keyRaw[static_cast<int>(KeyCode::Count)] = {};
        bool keyNow[static_cast<int>(KeyCode::Count)] = {};
        bool keyBefore[static_cast<int>(KeyCode::Count)] = {};
        bool keyPressedSinceUpdate[static_cast<int>(KeyCode::Count)] = {};
        bool keyTaken[static_cast<int>(KeyCode::Count)] = {};
        bool mousePressedSinceUpdate[3] = {false, false, false};
        Vector2 secondFingerAnchor;
        bool secondFingerActive = false;
        bool cancelPending = false;
        bool multiTouch = true;
    };
    static State s_;
};

}  // namespace engine
