#pragma once
// The data an Animator plays: layers of named states, each with a length, a loop flag, the values it
// changes over time (key frames on the object or on a child found by path) and the triggers that
// leave it. Loaded from a small JSON description:
//
//   { "name": "LockAnim",
//     "layers": [ { "name": "Base", "default": "Idle",
//       "any": [ { "trigger": "Init", "to": "Idle" } ],
//       "states": [
//         { "name": "Idle", "duration": 1.0, "loop": true },
//         { "name": "Shake", "duration": 0.5, "next": "Idle",
//           "changes": [ { "path": "Lock", "property": "localEulerAngles",
//                          "keys": [ [0, 0, 0, 0], [0.25, 0, 0, 15], [0.5, 0, 0, 0] ] } ],
//           "transitions": [ { "trigger": "Unlock", "to": "Open" } ] } ] } ] }
//
// Properties: "localPosition", "localScale", "localEulerAngles" (x, y, z), "alpha" (the CanvasGroup
// on the object), "color" (r, g, b, a of the Graphic on the object), "active" (above 0.5 is active).
// A key is [time, values...]; values between keys are linear, outside them the nearest key holds.
// "next": the state that follows when a state without loop ends.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {

enum class AnimatedProperty { LocalPosition, LocalScale, LocalEulerAngles, Alpha, Color, Active };

struct AnimatorKey {
    float time = 0.0f;
    Vector4 value;
};

struct AnimatorCurve {
    std::string path;  // child path from the animator's object; empty for the object itself
    AnimatedProperty property = AnimatedProperty::LocalScale;
    std::vector<AnimatorKey> keys;  // sorted by time
    Vector4 Evaluate(float time) const;
};

struct AnimatorTransition {
    std::string trigger;
    std::string to;
};

struct AnimatorStateData {
    std::string name;
    int nameHash = 0;
    float duration = 1.0f;
    float speed = 1.0f;
    bool loop = false;
    std::string next;
    std::vector<AnimatorCurve> curves;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayerData {
    std::string name = "Base Layer";
    std::string defaultState;
    std::vector<AnimatorStateData> states;
    std::vector<AnimatorTransition> anyState;
    const AnimatorStateData* Find(std::string_view stateName) const;
    const AnimatorStateData* Find(int nameHash) const;
};

class AnimatorController {
public:
    // Parses the description; on failure returns null and says why in `error`.
    static std::shared_ptr<AnimatorController> FromJson(std::string_view json, std::string* error = nullptr);

    std::string name;
    std::vector<AnimatorLayerData> layers;
};

}  // namespace engine
