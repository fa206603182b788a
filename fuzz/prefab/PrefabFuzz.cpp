// Feeds arbitrary text to the JSON prefab reader. A prefab it accepts must build, and the dump of
// what it built must read back and build the same tree again.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "support/FuzzSupport.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;

// Core-only stand-ins for the game's components: every field kind a prefab can set.
struct Mover : engine::Behaviour {
    // The initial values here are what a component keeps for each key its prefab leaves out, such
    // as the Mover on "Shadow" in the first seed, which has no fields at all.
    bool loop = false;
    float speed = 1.0f;
    int steps = 0;
    std::string label;
    engine::Vector2 offset;
    engine::Vector3 target;
    engine::Vector4 margin;
    engine::Quaternion turn;
    Color tint;
    engine::Rect area;
    std::vector<std::string> tags;
    Ref<GameObject> follow;
    Ref<Mover> buddy;
    Ref<Transform> anchor;
    // The strings are the keys under "fields" in the prefab JSON. A member that is not visited
    // here takes no part in the round trip, so a new field kind needs both a member and a line
    // here.
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("loop", loop);
        v.Field("speed", speed);
        v.Field("steps", steps);
        v.Field("label", label);
        v.Field("offset", offset);
        v.Field("target", target);
        v.Field("margin", margin);
        v.Field("turn", turn);
        v.Field("tint", tint);
        v.Field("area", area);
        v.Field("tags", tags);
        v.Field("follow", follow);
        v.Field("buddy", buddy);
        v.Field("anchor", anchor);
    }
};

// Derives from Component directly, while Mover goes through Behaviour, so both kinds of base are
// exercised.
struct Counter : engine::Component {
    int count = 0;
    void VisitFields(engine::FieldVisitor& v) override { v.Field("count", count); }
};

// Stands in for the UI layer's rectangle transform.
struct Box : Transform {
    engine::Vector2 sizeDelta{100, 100};
    void VisitFields(engine::FieldVisitor& v) override { v.Field("sizeDelta", sizeDelta); }
};

// Built once, on the first call, and then shared by reading and dumping. Both sides must use the
// same type names, or a dumped component could not be read back.
engine::ComponentRegistry& Registry() {
    static engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        r.Register<Mover>("Mover");
        r.Register<Counter>("Counter");
        r.Register<Box>("RectTransform");
        r.RegisterBase<engine::Behaviour>("Behaviour");
        return r;
    }();
    return registry;
}

// Builds the template and returns its dump; aborts when an accepted prefab does not build.
nlohmann::json BuildAndDump(const engine::Template& t) {
    GameObject* root = t.Instantiate();
    if (!root) std::abort();
    nlohmann::json dump = engine::DumpObject(root, Registry());
    // The dump is a separate value, so the tree can go once it is taken, but not before. Without
    // this, the objects of every input would pile up in the one fuzzing process.
    engine::DestroyImmediate(root);
    return dump;
}

// Equal trees, with numbers allowed float noise: rotations go through a quaternion and back.
bool SameTree(const nlohmann::json& a, const nlohmann::json& b) {
    // Numbers are compared before the type check because the JSON library gives integers and
    // floats different types: 2 and 2.0 must count as equal here.
    if (a.is_number() && b.is_number()) {
        double x = a.get<double>(), y = b.get<double>();
        if (std::isnan(x) || std::isnan(y)) return std::isnan(x) && std::isnan(y);
        // The tolerance is absolute up to magnitude 1 and relative above it: 90 against 90.05
        // passes, as the limit is about 0.09, while 0 against 0.002 fails.
        return std::fabs(x - y) <= 1e-3 * std::max({1.0, std::fabs(x), std::fabs(y)});
    }
    // Equal sizes let the object loop below look up keys one way only: if every key of a is in b
    // and the counts match, b has no extra key.
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            auto other = b.find(it.key());
            if (other == b.end() || !SameTree(*it, *other)) return false;
        }
        return true;
    }
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!SameTree(a[i], b[i])) return false;
        return true;
    }
    // Strings, booleans and nulls must match exactly.
    return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::SilenceLog();
    fuzz_support::WriteSeedsIfAsked({
        {"piece.json", R"({"name": "Piece", "active": true, "tag": "Board", "layer": 5,
            "position": [1, 2, 3], "rotation": [0, 0, 90], "scale": [2, 2, 1],
            "components": [{"type": "Mover", "fields": {"loop": true, "speed": 2.5, "steps": 3,
                "label": "go", "offset": [1, 2], "target": [1, 2, 3], "margin": [1, 2, 3, 4],
                "tint": [1, 0.5, 0, 1], "tags": ["a", "b"], "follow": "Shadow",
                "buddy": "Shadow", "anchor": {"path": "Shadow"}}},
                {"type": "Counter", "fields": {"count": 7}}],
            "children": [{"name": "Shadow", "active": false, "components": [{"type": "Mover"}]}]})"},
        {"rect.json", R"({"name": "Panel", "rect": {"sizeDelta": [300, 200]},
            "children": [{"name": "Item", "rect": {}, "children": [{"name": "Icon"}]}]})"},
        {"bad.json", R"({"name": "P", "components": [{"type": "Mover", "fields": {"steps": 1.5}}]})"},
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input has no terminating zero and may hold zero bytes, so the length is passed
    // explicitly.
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto t = engine::ParsePrefab(text, "fuzz.prefab.json", Registry(), error);
    if (!t) {
        // Refusing a text is a normal result, but only with a message saying why.
        if (error.empty()) std::abort();
        return 0;
    }
    // The reference is the first dump and not the input text, which may leave out defaults or
    // spell the same values differently.
    nlohmann::json first = BuildAndDump(*t);
    auto again = engine::ParsePrefab(first.dump(), "dump.prefab.json", Registry(), error);
    if (!again) std::abort();
    if (!SameTree(BuildAndDump(*again), first)) std::abort();
    return 0;
}
