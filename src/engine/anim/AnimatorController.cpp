/*
 * Samples animation curves, looks up states, and builds a controller from a JSON description. The
 * parsing helpers report bad input by throwing through Fail, and FromJson catches that along with
 * the JSON library's own exceptions, so a caller gets either a complete controller or null, never
 * a half-filled one. Names that point from one state to another are checked only after the whole
 * layer has been read, so a state may refer to one listed after it.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"

namespace engine {

// Relies on keys being sorted by time, which ParseCurve ensures for loaded curves. With z keys 0
// at 0 s and 15 at 0.25 s, time 0.1 gives f = 0.4 and z = 6.
Vector4 AnimatorCurve::Evaluate(float time) const {
    if (keys.empty()) return {};
    // The negated test is what catches NaN, since every comparison with NaN is false. Together
    // with the next return it leaves a time strictly inside the range, so hi is neither the first
    // key nor the end and hi - 1 is valid.
    if (!(time > keys.front().time)) return keys.front().value;  // NaN included
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than time. When several keys share a time, lo becomes the
    // last of them, so such keys make a sudden step instead of a ramp.
    auto hi = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const AnimatorKey& k) { return t < k.time; });
    auto lo = hi - 1;
    float span = hi->time - lo->time;
    float f = span > 0.0f ? (time - lo->time) / span : 1.0f;
    return lo->value + (hi->value - lo->value) * f;
}

const AnimatorStateData* AnimatorLayerData::Find(std::string_view stateName) const {
    for (const auto& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

// Returns the first state in list order with this hash. The pointer goes into the states vector,
// so it lasts only as long as that vector is neither changed nor destroyed.
const AnimatorStateData* AnimatorLayerData::Find(int nameHash) const {
    for (const auto& s : states)
        if (s.nameHash == nameHash) return &s;
    return nullptr;
}

namespace {

using nlohmann::json;

// Does not derive from std::exception, so it needs its own catch clause in FromJson.
struct ParseError {
    std::string message;
};

[[noreturn]] void Fail(std::string message) {
    throw ParseError{std::move(message)};
}

AnimatedProperty ParseProperty(const std::string& name) {
    if (name == "localPosition") return AnimatedProperty::LocalPosition;
    if (name == "localScale") return AnimatedProperty::LocalScale;
    if (name == "localEulerAngles") return AnimatedProperty::LocalEulerAngles;
    if (name == "alpha") return AnimatedProperty::Alpha;
    if (name == "color") return AnimatedProperty::Color;
    if (name == "active") return AnimatedProperty::Active;
    Fail("unknown property \"" + name + "\"");
}

// The finite check comes after narrowing to float, so a number that turns infinite in float is
// refused too. Times and values from here can therefore be compared and sorted without meeting
// NaN.
float Number(const json& j, const char* what) {
    if (!j.is_number()) Fail(std::string(what) + " must be a number");
    float v = j.get<float>();
    if (!std::isfinite(v)) Fail(std::string(what) + " must be finite");
    return v;
}

std::vector<AnimatorTransition> ParseTransitions(const json& list) {
    std::vector<AnimatorTransition> out;
    // Callers pass null when the field is absent, which means no transitions.
    if (list.is_null()) return out;
    if (!list.is_array()) Fail("transitions must be a list");
    for (const auto& t : list) {
        // Reading through value with a null default makes a missing field fail the text check. It
        // also guarantees that both keys exist before the operator[] reads below, which must not
        // be used on a const object for an absent key.
        if (!t.is_object() || !t.value("trigger", json()).is_string() || !t.value("to", json()).is_string())
            Fail("a transition needs a \"trigger\" and a \"to\" text");
        out.push_back({t["trigger"].get<std::string>(), t["to"].get<std::string>()});
    }
    return out;
}

AnimatorCurve ParseCurve(const json& c) {
    if (!c.is_object() || !c.value("property", json()).is_string()) Fail("a change needs a \"property\"");
    AnimatorCurve curve;
    curve.path = c.value("path", std::string());
    curve.property = ParseProperty(c["property"].get<std::string>());
    // value returns a temporary, and binding it to a const reference keeps it alive to the end of
    // the function.
    const json& keys = c.value("keys", json::array());
    if (!keys.is_array() || keys.empty()) Fail("a change needs a list of \"keys\"");
    for (const auto& k : keys) {
        if (!k.is_array() || k.size() < 2 || k.size() > 5) Fail("a key is [time, 1 to 4 values]");
        AnimatorKey key;
        key.time = Number(k[0], "a key time");
        // Slot 0 of the JSON key is the time, so JSON slot i fills component i - 1: [0.25, 0, 0,
        // 15] sets x = 0, y = 0, z = 15. Components not given keep the Vector4 default.
        for (size_t i = 1; i < k.size(); ++i)
            key.value[static_cast<int>(i - 1)] = Number(k[i], "a key value");
        curve.keys.push_back(key);
    }
    // Evaluate needs this order. The stable sort keeps keys of equal time as written, which
    // decides the values on either side of a step.
    std::stable_sort(curve.keys.begin(), curve.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return curve;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string_view text, std::string* error) {
    try {
        json doc = json::parse(text);
        if (!doc.is_object()) Fail("the description must be an object");
        auto ctrl = std::make_shared<AnimatorController>();
        ctrl->name = doc.value("name", std::string());
        const json& layers = doc.value("layers", json::array());
        if (!layers.is_array() || layers.empty()) Fail("there must be at least one layer");
        for (const auto& l : layers) {
            if (!l.is_object()) Fail("a layer must be an object");
            AnimatorLayerData layer;
            layer.name = l.value("name", layer.name);
            const json& states = l.value("states", json::array());
            if (!states.is_array() || states.empty()) Fail("layer \"" + layer.name + "\" has no states");
            for (const auto& s : states) {
                if (!s.is_object() || !s.value("name", json()).is_string()) Fail("a state needs a \"name\"");
                AnimatorStateData st;
                st.name = s["name"].get<std::string>();
                // The state is not in the layer yet, so this finds only earlier states of the same
                // name. Names may repeat across layers.
                if (layer.Find(st.name)) Fail("state \"" + st.name + "\" is defined twice");
                st.nameHash = Animator::StringToHash(st.name);
                if (s.contains("duration")) st.duration = Number(s["duration"], "a duration");
                // Zero is accepted; only a negative length is refused.
                if (st.duration < 0.0f) Fail("state \"" + st.name + "\" has a negative duration");
                if (s.contains("speed")) st.speed = Number(s["speed"], "a speed");
                st.loop = s.value("loop", false);
                st.next = s.value("next", std::string());
                for (const auto& c : s.value("changes", json::array())) st.curves.push_back(ParseCurve(c));
                st.transitions = ParseTransitions(s.value("transitions", json()));
                layer.states.push_back(std::move(st));
            }
            layer.anyState = ParseTransitions(l.value("any", json()));
            // Without a "default" the first state listed is used; front() is valid because an
            // empty state list was refused above.
            layer.defaultState = l.value("default", layer.states.front().name);
            // An empty name passes, since an empty "next" means that no state follows. Transition
            // targets below use Find directly instead, so they must name a state.
            auto known = [&](const std::string& n) { return n.empty() || layer.Find(n); };
            if (!known(layer.defaultState))
                Fail("default state \"" + layer.defaultState + "\" does not exist");
            for (const auto& st : layer.states) {
                if (!known(st.next)) Fail("state \"" + st.name + "\" goes on to unknown \"" + st.next + "\"");
                for (const auto& t : st.transitions)
                    if (!layer.Find(t.to))
                        Fail("trigger \"" + t.trigger + "\" leads to unknown \"" + t.to + "\"");
            }
            for (const auto& t : layer.anyState)
                if (!layer.Find(t.to))
                    Fail("trigger \"" + t.trigger + "\" leads to unknown \"" + t.to + "\"");
            ctrl->layers.push_back(std::move(layer));
        }
        return ctrl;
    } catch (const ParseError& e) {
        // The message is written only on failure; after a success the caller's string is left as
        // it was.
        if (error) *error = e.message;
    } catch (const json::exception& e) {
        if (error) *error = e.what();
    }
    return nullptr;
}

}  // namespace engine
