/*
 * Turns raw device reports into one consistent picture per frame. The Device functions only record
 * what came in, apart from the mouse position, which is visible at once. Update then moves "now"
 * to "before", derives the new "now", publishes collected scroll and text, and builds the touch
 * list by comparing this frame's contacts with the last one. The getters read what Update left
 * behind, so it has to run once per frame before them. All of it lives in static state without a
 * lock.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/input/TextInput.h"

namespace engine {

Input::State Input::s_;

namespace {

struct Typed {
    std::string current, pending;
    bool requested = false;
};
// Holds the typed text outside Input::State, so Update and ResetForTests must each handle it
// separately from `s_`.
Typed& TypedText() {
    static Typed typed;
    return typed;
}

// None and out-of-range codes both map to 0, which callers treat as "no key". Slot 0 of the key
// arrays is therefore never set.
int KeyIndex(KeyCode k) {
    int i = static_cast<int>(k);
    return i > 0 && i < static_cast<int>(KeyCode::Count) ? i : 0;
}
bool ValidButton(int b) {
    return b >= 0 && b < 3;
}
}  // namespace

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) return {};
    return s_.touches[static_cast<size_t>(index)];
}

bool Input::GetMouseButton(int b) {
    return ValidButton(b) && s_.mouseNow[b];
}
bool Input::GetMouseButtonDown(int b) {
    return ValidButton(b) && s_.mouseNow[b] && !s_.mouseBefore[b];
}
bool Input::GetMouseButtonUp(int b) {
    return ValidButton(b) && !s_.mouseNow[b] && s_.mouseBefore[b];
}

bool Input::GetKey(KeyCode k) {
    return KeyIndex(k) && s_.keyNow[KeyIndex(k)];
}
bool Input::GetKeyDown(KeyCode k) {
    return KeyIndex(k) && s_.keyNow[KeyIndex(k)] && !s_.keyBefore[KeyIndex(k)];
}
bool Input::GetKeyUp(KeyCode k) {
    return KeyIndex(k) && !s_.keyNow[KeyIndex(k)] && s_.keyBefore[KeyIndex(k)];
}
void Input::UseKey(KeyCode k) {
    if (!KeyIndex(k)) return;
    s_.keyNow[KeyIndex(k)] = false;
    // Clearing keyNow hides the key for the rest of this frame; the taken mark makes Update keep
    // it hidden while the key stays physically down.
    s_.keyTaken[KeyIndex(k)] = true;
}

// Mouse buttons count as well as keys. Only presses new this frame do; something held since an
// earlier frame does not.
bool Input::anyKeyDown() {
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i)
        if (s_.keyNow[i] && !s_.keyBefore[i]) return true;
    for (int b = 0; b < 3; ++b)
        if (GetMouseButtonDown(b)) return true;
    return false;
}

void Input::Device::SetMousePosition(Vector2 p) {
    s_.mouse = p;
}
void Input::Device::SetMouseButton(int b, bool down) {
    if (!ValidButton(b)) return;
    s_.mouseRaw[b] = down;
    // Latched, because a release before the next Update would reset mouseRaw and lose the click.
    if (down) s_.mousePressedSinceUpdate[b] = true;
}
void Input::Device::AddScroll(Vector2 steps) {
    s_.pendingScroll += steps;
}
void Input::Device::SetKey(KeyCode k, bool down) {
    int i = KeyIndex(k);
    if (!i) return;
    s_.keyRaw[i] = down;
    if (down) s_.keyPressedSinceUpdate[i] = true;
}
void Input::Device::SetFinger(int id, Vector2 position, bool down) {
    if (id < 0) return;
    for (auto& f : s_.fingers)
        if (f.id == id) {
            f.position = position;
            f.down = down;
            return;
        }
    // Only a press adds an entry, so lifting an unknown id does nothing. A lifted finger stays
    // listed with down false until Update erases it.
    if (down) s_.fingers.push_back({id, position, true});
}
void Input::Device::CancelAll() {
    s_.fingers.clear();
    for (bool& b : s_.mouseRaw) b = false;
    // Tells the next Update to end vanished touches as Canceled instead of Ended.
    s_.cancelPending = true;
}

void Input::Update(float dt) {
    for (int b = 0; b < 3; ++b) {
        s_.mouseBefore[b] = s_.mouseNow[b];
        // A press and release between two frames still counts as one frame down.
        s_.mouseNow[b] = s_.mouseRaw[b] || (s_.mousePressedSinceUpdate[b] && !s_.mouseBefore[b]);
        s_.mousePressedSinceUpdate[b] = false;
    }
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
        s_.keyBefore[i] = s_.keyNow[i];
        // The latch counts only if the key was up last frame. A held key that is released, pressed
        // and released again between updates thus reads as up, not as held for another frame.
        s_.keyNow[i] = s_.keyRaw[i] || (s_.keyPressedSinceUpdate[i] && !s_.keyBefore[i]);
        s_.keyPressedSinceUpdate[i] = false;
        if (s_.keyTaken[i]) {
            // The mark goes once the key is physically up, but keyNow is still forced false in
            // that frame, so a tap squeezed in before it stays hidden too.
            if (!s_.keyRaw[i]) s_.keyTaken[i] = false;
            s_.keyNow[i] = false;
        }
    }
    s_.scroll = s_.pendingScroll;
    s_.pendingScroll = {};
    // Replacing `current` makes typed text last exactly one frame. The clear is needed because a
    // moved-from string has no guaranteed content.
    TypedText().current = std::move(TypedText().pending);
    TypedText().pending.clear();

    // Contacts this frame: raw fingers, else the mouse as finger 0 plus the simulated second finger.
    std::vector<Finger> contacts;
    for (auto& f : s_.fingers)
        if (f.down) contacts.push_back(f);
    // The mouse stands in only while no raw finger is down. It uses mouseNow, so the button and
    // key loops above must run first.
    if (s_.fingers.empty() || contacts.empty()) {
        if (s_.mouseNow[0]) {
            contacts.push_back({0, s_.mouse, true});
            bool ctrl = s_.keyNow[KeyIndex(KeyCode::LeftControl)];
            bool shift = s_.keyNow[KeyIndex(KeyCode::LeftShift)];
            if ((ctrl || shift) && s_.multiTouch) {
                // Anchored where the drag began, also when the key comes down mid-drag.
                if (!s_.secondFingerActive) {
                    s_.secondFingerAnchor = s_.mouse;
                    for (const Touch& p : s_.previous)
                        if (p.fingerId == 0 && p.phase != TouchPhase::Ended &&
                            p.phase != TouchPhase::Canceled)
                            s_.secondFingerAnchor = p.rawPosition;
                }
                s_.secondFingerActive = true;
                // Ctrl wins when both keys are held. With the anchor at (100, 100) and the mouse
                // at (130, 110), Ctrl puts finger 1 at (70, 90) and Shift at (230, 110).
                Vector2 p = ctrl ? s_.secondFingerAnchor * 2.0f - s_.mouse : s_.mouse + Vector2(100, 0);
                contacts.push_back({1, p, true});
            } else {
                s_.secondFingerActive = false;
            }
        } else {
            s_.secondFingerActive = false;
        }
    }
    std::erase_if(s_.fingers, [](const Finger& f) { return !f.down; });

    std::vector<Touch> next;
    for (const Finger& c : contacts) {
        Touch t;
        t.fingerId = c.id;
        t.position = c.position;
        t.deltaTime = dt;
        // Finished touches don't match, so an id that is used again starts a new touch with Began.
        auto prev = std::find_if(s_.previous.begin(), s_.previous.end(), [&](const Touch& p) {
            return p.fingerId == c.id && p.phase != TouchPhase::Ended && p.phase != TouchPhase::Canceled;
        });
        if (prev == s_.previous.end()) {
            t.phase = TouchPhase::Began;
            t.rawPosition = c.position;
        } else {
            t.rawPosition = prev->rawPosition;
            t.deltaPosition = c.position - prev->position;
            t.phase = (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) ? TouchPhase::Moved
                                                                         : TouchPhase::Stationary;
        }
        next.push_back(t);
    }
    // Touches that were down and are gone end this frame.
    for (const Touch& p : s_.previous) {
        // A touch that ended last frame is dropped here, so Ended and Canceled are reported for
        // one frame only.
        if (p.phase == TouchPhase::Ended || p.phase == TouchPhase::Canceled) continue;
        bool still =
            std::any_of(next.begin(), next.end(), [&](const Touch& t) { return t.fingerId == p.fingerId; });
        if (still) continue;
        Touch t = p;
        t.deltaPosition = {};
        t.deltaTime = dt;
        t.phase = s_.cancelPending ? TouchPhase::Canceled : TouchPhase::Ended;
        next.push_back(t);
    }
    // Cleared even if no touch was canceled, so that a later ordinary lift still ends as Ended.
    s_.cancelPending = false;
    std::sort(next.begin(), next.end(),
              [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
    // Copied before the move, since `previous` must keep the same list for the next comparison.
    s_.touches = next;
    s_.previous = std::move(next);
}

// The reference stays valid, but the next Update changes the text behind it.
const std::string& TextInput::inputString() {
    return TypedText().current;
}
bool TextInput::requested() {
    return TypedText().requested;
}
void TextInput::SetRequested(bool v) {
    TypedText().requested = v;
}
void TextInput::Device::AddText(std::string_view utf8) {
    TypedText().pending.append(utf8);
}

void Input::ResetForTests() {
    TypedText() = {};
    s_ = State{};
}

}  // namespace engine
