// Feeds arbitrary text to AnimatorController::FromJson and SkeletonData::FromJson. A refusal must
// say why; what is accepted, written back in the documented form, must read again the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonData.h"
#include "support/FuzzSupport.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimatorController;
using engine::SkeletonData;
using nlohmann::json;

// Compares the bits, not the values: 0.0 and -0.0 count as different, and a NaN equals a NaN with
// the same bits. With == it would be the other way round, so a sign lost in writing back would
// pass.
bool Same(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool Same(engine::Vector4 a, engine::Vector4 b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z) && Same(a.w, b.w);
}

// Gives the text that the "property" key of a change holds in the JSON. A new property needs a
// case here as well as in the reader, or a controller that uses it ends in the abort below.
const char* PropertyName(AnimatedProperty p) {
    switch (p) {
        case AnimatedProperty::LocalPosition:
            return "localPosition";
        case AnimatedProperty::LocalScale:
            return "localScale";
        case AnimatedProperty::LocalEulerAngles:
            return "localEulerAngles";
        case AnimatedProperty::Alpha:
            return "alpha";
        case AnimatedProperty::Color:
            return "color";
        case AnimatedProperty::Active:
            return "active";
    }
    std::abort();
}

json Transitions(const std::vector<engine::AnimatorTransition>& list) {
    // Starts as an array, because a default json value is null and an empty list would then be
    // written as null instead of [].
    json out = json::array();
    for (const auto& t : list) out.push_back({{"trigger", t.trigger}, {"to", t.to}});
    return out;
}

// Builds the JSON from the inside out: keys, changes, states, then layers. Each state is written
// with its speed, loop and next even where the input left them out, so the second reading doesn't
// lean on defaults. The name hash isn't written; SameController compares it, so the reader has to
// work it out again from the name.
json Write(const AnimatorController& c) {
    json layers = json::array();
    for (const auto& l : c.layers) {
        json states = json::array();
        for (const auto& s : l.states) {
            json changes = json::array();
            for (const auto& curve : s.curves) {
                json keys = json::array();
                // A key is written as five numbers, time first, whatever the property. An alpha
                // key read from [0.5, 0] therefore goes back in with five numbers, and the reader
                // must take that longer form too.
                for (const auto& k : curve.keys)
                    keys.push_back({k.time, k.value.x, k.value.y, k.value.z, k.value.w});
                changes.push_back(
                    {{"path", curve.path}, {"property", PropertyName(curve.property)}, {"keys", keys}});
            }
            states.push_back({{"name", s.name},
                              {"duration", s.duration},
                              {"speed", s.speed},
                              {"loop", s.loop},
                              {"next", s.next},
                              {"changes", changes},
                              {"transitions", Transitions(s.transitions)}});
        }
        layers.push_back({{"name", l.name},
                          {"default", l.defaultState},
                          {"any", Transitions(l.anyState)},
                          {"states", states}});
    }
    return {{"name", c.name}, {"layers", layers}};
}

bool SameTransitions(const std::vector<engine::AnimatorTransition>& a,
                     const std::vector<engine::AnimatorTransition>& b) {
    // The sizes are compared first, so that index i is valid in both lists.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].trigger != b[i].trigger || a[i].to != b[i].to) return false;
    return true;
}

// Walks both controllers in step: layers, states, curves, keys. At each level the sizes are
// compared before the loop that indexes both sides. Order counts, so the same states in another
// order are a difference.
bool SameController(const AnimatorController& a, const AnimatorController& b) {
    if (a.name != b.name || a.layers.size() != b.layers.size()) return false;
    for (size_t i = 0; i < a.layers.size(); ++i) {
        const auto &la = a.layers[i], &lb = b.layers[i];
        if (la.name != lb.name || la.defaultState != lb.defaultState ||
            la.states.size() != lb.states.size() || !SameTransitions(la.anyState, lb.anyState))
            return false;
        for (size_t j = 0; j < la.states.size(); ++j) {
            const auto &sa = la.states[j], &sb = lb.states[j];
            if (sa.name != sb.name || sa.nameHash != sb.nameHash || !Same(sa.duration, sb.duration) ||
                !Same(sa.speed, sb.speed) || sa.loop != sb.loop || sa.next != sb.next ||
                sa.curves.size() != sb.curves.size() || !SameTransitions(sa.transitions, sb.transitions))
                return false;
            for (size_t k = 0; k < sa.curves.size(); ++k) {
                const auto &ca = sa.curves[k], &cb = sb.curves[k];
                if (ca.path != cb.path || ca.property != cb.property || ca.keys.size() != cb.keys.size())
                    return false;
                for (size_t n = 0; n < ca.keys.size(); ++n)
                    if (!Same(ca.keys[n].time, cb.keys[n].time) || !Same(ca.keys[n].value, cb.keys[n].value))
                        return false;
            }
        }
    }
    return true;
}

// What the controller promises its player: states found by name and hash, keys in time order.
void CheckController(const AnimatorController& c) {
    for (const auto& l : c.layers) {
        // A layer needs at least one state. Its default may be empty, but a default that is named
        // must be one of its states.
        if (l.states.empty() || (!l.defaultState.empty() && !l.Find(l.defaultState))) std::abort();
        for (const auto& s : l.states) {
            // The address is compared, not just the name. If two states of a layer shared a name,
            // Find could return only one of them and the other would fail here, so names must be
            // unique within a layer.
            if (l.Find(s.name) != &s || s.nameHash != engine::Animator::StringToHash(s.name)) std::abort();
            // Written as a negated >= so that a NaN fails as well, which duration < 0 would let
            // through. Zero is allowed.
            if (!(s.duration >= 0.0f)) std::abort();
            for (const auto& curve : s.curves) {
                if (curve.keys.empty()) std::abort();
                // Equal times pass; only a step back fails. The "Shake" seed lists its rotation
                // keys at 0.5, 0 and 0.25, so an accepted controller must hold them as 0, 0.25,
                // 0.5.
                for (size_t n = 1; n < curve.keys.size(); ++n)
                    if (curve.keys[n].time < curve.keys[n - 1].time) std::abort();
                // The values returned by Evaluate are not checked; these calls are there to show
                // up a crash or a bad access. They try each key's own time, a time before the
                // first key and the middle of the range: for keys from 0 to 0.5 that is -1 and
                // 0.25.
                for (const auto& k : curve.keys) curve.Evaluate(k.time);
                curve.Evaluate(curve.keys.front().time - 1.0f);
                curve.Evaluate(0.5f * (curve.keys.front().time + curve.keys.back().time));
            }
        }
    }
}

json Write(const SkeletonData& d) {
    json animations = json::array();
    for (const auto& a : d.animations) {
        json events = json::array();
        for (const auto& e : a.events) events.push_back({{"name", e.name}, {"time", e.time}});
        animations.push_back({{"name", a.name},
                              {"duration", a.duration},
                              {"loop", a.loop},
                              {"image", a.imageKey},
                              {"events", events}});
    }
    return {{"name", d.name}, {"animations", animations}};
}

// Images are compared by key and not by texture, because the two readings in the entry point are
// given different image loaders.
bool SameSkeleton(const SkeletonData& a, const SkeletonData& b) {
    if (a.name != b.name || a.animations.size() != b.animations.size()) return false;
    for (size_t i = 0; i < a.animations.size(); ++i) {
        const auto &x = a.animations[i], &y = b.animations[i];
        if (x.name != y.name || !Same(x.duration, y.duration) || x.loop != y.loop ||
            x.imageKey != y.imageKey || x.events.size() != y.events.size())
            return false;
        for (size_t k = 0; k < x.events.size(); ++k)
            if (x.events[k].name != y.events[k].name || !Same(x.events[k].time, y.events[k].time))
                return false;
    }
    return true;
}

// Finding each animation by address makes its name unique in the skeleton, as for states above.
// Events may share a time but not go back: the "hand" seed has tap at 0.2 before lift at 0.1, so
// lift must come first once read.
void CheckSkeleton(const SkeletonData& d) {
    for (const auto& a : d.animations) {
        if (d.FindAnimation(a.name) != &a || !(a.duration >= 0.0f) ||
            d.AnimationDuration(a.name) != a.duration)
            std::abort();
        for (size_t k = 1; k < a.events.size(); ++k)
            if (a.events[k].time < a.events[k - 1].time) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::SilenceLog();
    // Between them the seeds use all six properties, keys and events out of time order, and states
    // with optional fields left out, which gives the fuzzer a start in each of those branches.
    fuzz_support::WriteSeedsIfAsked({
        {"lock.json", R"({"name": "LockAnim", "layers": [{"name": "Base", "default": "Idle",
            "any": [{"trigger": "Init", "to": "Idle"}],
            "states": [{"name": "Idle", "duration": 1.0, "loop": true},
              {"name": "Shake", "duration": 0.5, "speed": 2, "next": "Idle",
               "changes": [{"path": "Lock", "property": "localEulerAngles",
                            "keys": [[0.5, 0, 0, 0], [0, 0, 0, 0], [0.25, 0, 0, 15]]},
                           {"property": "alpha", "keys": [[0, 1], [0.5, 0]]},
                           {"property": "color", "keys": [[0, 1, 0.5, 0.25, 1]]},
                           {"property": "active", "keys": [[0, 0], [0.1, 1]]}],
               "transitions": [{"trigger": "Unlock", "to": "Open"}]},
              {"name": "Open", "changes": [{"property": "localScale", "keys": [[0, 1, 1, 1], [1, 1.2, 1.2, 1]]},
                                           {"property": "localPosition", "keys": [[0, 0, 0, 0]]}]}]},
            {"name": "Second", "states": [{"name": "Only", "duration": 0}]}]})"},
        {"hand.json", R"({"name": "hand", "animations": [
            {"name": "01", "duration": 0.8, "image": "Guide/hand_press"},
            {"name": "03", "duration": 0.5, "loop": false,
             "events": [{"name": "tap", "time": 0.2}, {"name": "lift", "time": 0.1}]}]})"},
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A view of the input without a copy. It has no terminating zero, so the readers must go by
    // its length.
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::string error;
    if (auto c = AnimatorController::FromJson(text, &error)) {
        CheckController(*c);
        // The check comes before the write, so a broken promise is reported as such and not as a
        // failed second reading.
        auto again = AnimatorController::FromJson(Write(*c).dump(), &error);
        if (!again || !SameController(*c, *again)) std::abort();
    } else if (error.empty()) {
        std::abort();
    }

    // Without this, a message left by the controller reader would hide a skeleton reader that
    // refuses the text and gives no reason.
    error.clear();
    // The first reading gets a loader that finds no image, the second an empty function. Since the
    // second must succeed, a skeleton that names an image has to be readable with no loader at
    // all.
    auto noImage = [](const std::string&) -> std::shared_ptr<const engine::ITexture> { return nullptr; };
    if (auto d = SkeletonData::FromJson(text, noImage, &error)) {
        CheckSkeleton(*d);
        auto again = SkeletonData::FromJson(Write(*d).dump(), {}, &error);
        if (!again || !SameSkeleton(*d, *again)) std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
