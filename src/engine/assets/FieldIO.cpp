/*
 * Moves component fields between a live component, another component and JSON by handing different
 * visitors to VisitFields. CopyFields runs a capture pass over the source, then replays the values
 * by position into the target. Loading from JSON takes two passes: ReadFieldsFromJson sets plain
 * values and queues references as PendingRef entries, and ApplyRefs later resolves that queue
 * through a callback. WriteFieldsToJson produces the array shapes and element order that the
 * reader accepts.
 */
#include "engine/assets/FieldIO.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <variant>

namespace engine {

namespace {

using FieldValue = std::variant<bool, int, float, std::string, Vector2, Vector3, Vector4, Quaternion, Color,
                                Rect, std::vector<std::string>, Ref<Object>>;

// Copies fields by value in visiting order and drops their names, so position is the only link to
// the later replay. Overriding Field hides any other overloads of the base class, and the
// using-declaration brings them back; the other visitors here do the same.
class CaptureVisitor final : public FieldVisitor {
public:
    std::vector<FieldValue> values;
    void Field(std::string_view, bool& v) override { values.emplace_back(v); }
    void Field(std::string_view, int& v) override { values.emplace_back(v); }
    void Field(std::string_view, float& v) override { values.emplace_back(v); }
    void Field(std::string_view, std::string& v) override { values.emplace_back(v); }
    void Field(std::string_view, Vector2& v) override { values.emplace_back(v); }
    void Field(std::string_view, Vector3& v) override { values.emplace_back(v); }
    void Field(std::string_view, Vector4& v) override { values.emplace_back(v); }
    void Field(std::string_view, Quaternion& v) override { values.emplace_back(v); }
    void Field(std::string_view, Color& v) override { values.emplace_back(v); }
    void Field(std::string_view, Rect& v) override { values.emplace_back(v); }
    void Field(std::string_view, std::vector<std::string>& v) override { values.emplace_back(v); }
    void ObjectField(std::string_view, Ref<Object>& ref, const std::type_info&) override {
        // The stored Ref still points at the source's object; redirection waits until
        // ApplyVisitor::ObjectField.
        values.emplace_back(ref);
    }
    using FieldVisitor::Field;
};

// Replays captured values in visiting order; a type with a data-dependent field list stops at the
// first value that no longer lines up rather than writing a wrong one.
class ApplyVisitor final : public FieldVisitor {
public:
    // Both arguments are held by reference and must outlive the visitor. Take moves entries out of
    // the list, so it can be replayed only once.
    ApplyVisitor(std::vector<FieldValue>& v, const std::unordered_map<const Object*, Object*>& remap)
        : values_(v), remap_(remap) {}
    void Field(std::string_view, bool& v) override { Take(v); }
    void Field(std::string_view, int& v) override { Take(v); }
    void Field(std::string_view, float& v) override { Take(v); }
    void Field(std::string_view, std::string& v) override { Take(v); }
    void Field(std::string_view, Vector2& v) override { Take(v); }
    void Field(std::string_view, Vector3& v) override { Take(v); }
    void Field(std::string_view, Vector4& v) override { Take(v); }
    void Field(std::string_view, Quaternion& v) override { Take(v); }
    void Field(std::string_view, Color& v) override { Take(v); }
    void Field(std::string_view, Rect& v) override { Take(v); }
    void Field(std::string_view, std::vector<std::string>& v) override { Take(v); }
    void ObjectField(std::string_view, Ref<Object>& ref, const std::type_info&) override {
        // Taken into a local first, so a failed Take leaves the target's reference as it was.
        Ref<Object> source;
        if (!Take(source)) return;
        auto it = remap_.find(source.get());
        // With a remap of A to A2, a reference to A becomes one to A2, while one to B outside the
        // map still points at B.
        ref = it != remap_.end() ? Ref<Object>(it->second) : source;
    }
    using FieldVisitor::Field;

private:
    template <class T>
    bool Take(T& out) {
        // The size test must come before the index. The type has to match exactly, with no
        // conversion, and broken_ is sticky: with an int and a float captured, a target asking for
        // an int and then a string gets the int, fails on the string, and fails on everything
        // after it, even where a type would fit again.
        if (broken_ || next_ >= values_.size() || !std::holds_alternative<T>(values_[next_])) {
            broken_ = true;
            return false;
        }
        out = std::move(std::get<T>(values_[next_++]));
        return true;
    }
    std::vector<FieldValue>& values_;
    const std::unordered_map<const Object*, Object*>& remap_;
    size_t next_ = 0;
    bool broken_ = false;
};

// A number a float holds: beyond its range it would turn infinite, which a dump writes as null.
bool Float(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    // Written as a negated <= so that NaN, which compares false with everything, is refused too.
    // 1e39 is a valid double but lies above the float maximum of about 3.4e38, so it is refused
    // and out stays unchanged.
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
    out = static_cast<float>(d);
    return true;
}

// out must have room for maxCount floats; checking the length first keeps the loop inside it. A
// bad element can fail the call after earlier ones were written, so callers read into a local
// array and assign only on true. Entries past a shorter list keep what the caller put there.
bool Floats(const nlohmann::json& j, size_t minCount, size_t maxCount, float* out) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (size_t i = 0; i < j.size(); ++i)
        if (!Float(j[i], out[i])) return false;
    return true;
}

// Looks up each visited field in the JSON object; an absent one keeps its current value. A bad
// value is noted in error and the walk goes on, so good fields after it are still written.
class JsonReadVisitor final : public FieldVisitor {
public:
    JsonReadVisitor(const nlohmann::json& fields, std::vector<PendingRef>& refs)
        : fields_(fields), refs_(refs) {}
    std::string error;
    // Names that were both visited and present in the JSON; ReadFieldsFromJson compares the JSON's
    // keys with them.
    std::set<std::string, std::less<>> seen;

    void Field(std::string_view name, bool& v) override {
        if (const auto* j = Find(name))
            j->is_boolean() ? void(v = j->get<bool>()) : Bad(name, "true or false");
    }
    // The JSON parser stores non-negative integers as unsigned and negative ones as signed, hence
    // the two tests. 3000000000 takes the first and is refused, -5 takes the second and passes,
    // and 2.0 is a floating-point number, so the second refuses it.
    void Field(std::string_view name, int& v) override {
        const auto* j = Find(name);
        if (!j) return;
        // Unsigned numbers are integers too; read as int64_t, the largest would wrap to negatives.
        if (j->is_number_unsigned() ? j->get<uint64_t>() <= uint64_t(INT32_MAX)
                                    : j->is_number_integer() && j->get<int64_t>() >= INT32_MIN &&
                                          j->get<int64_t>() <= INT32_MAX)
            v = static_cast<int>(j->get<int64_t>());
        else
            Bad(name, "an integer");
    }
    void Field(std::string_view name, float& v) override {
        if (const auto* j = Find(name)) Float(*j, v) ? void() : Bad(name, "a number");
    }
    void Field(std::string_view name, std::string& v) override {
        if (const auto* j = Find(name))
            j->is_string() ? void(v = j->get<std::string>()) : Bad(name, "a string");
    }
    void Field(std::string_view name, Vector2& v) override {
        float f[4];
        if (Vec(name, f, 2, "[x, y]")) v = Vector2(f[0], f[1]);
    }
    void Field(std::string_view name, Vector3& v) override {
        float f[4];
        if (Vec(name, f, 3, "[x, y, z]")) v = Vector3(f[0], f[1], f[2]);
    }
    void Field(std::string_view name, Vector4& v) override {
        float f[4];
        if (Vec(name, f, 4, "[x, y, z, w]")) v = Vector4(f[0], f[1], f[2], f[3]);
    }
    void Field(std::string_view name, Quaternion& v) override {
        float f[4];
        if (Vec(name, f, 4, "[x, y, z, w]")) v = Quaternion(f[0], f[1], f[2], f[3]);
    }
    void Field(std::string_view name, Color& v) override {
        // Alpha starts at 1, so [0.2, 0.4, 0.6] gives an opaque colour; a fourth element replaces
        // it.
        float c[4] = {0, 0, 0, 1};
        if (const auto* j = Find(name)) {
            if (Floats(*j, 3, 4, c))
                v = Color(c[0], c[1], c[2], c[3]);
            else
                Bad(name, "[r, g, b] or [r, g, b, a]");
        }
    }
    void Field(std::string_view name, Rect& v) override {
        float r[4];
        if (const auto* j = Find(name)) {
            if (Floats(*j, 4, 4, r))
                v = Rect(r[0], r[1], r[2], r[3]);
            else
                Bad(name, "[x, y, width, height]");
        }
    }
    void Field(std::string_view name, std::vector<std::string>& v) override {
        const auto* j = Find(name);
        if (!j) return;
        bool ok = j->is_array();
        // Can run before ok is tested, because any JSON value can be iterated: a number yields
        // itself once, null yields nothing, and ok only ever goes from true to false.
        for (const auto& e : *j) ok = ok && e.is_string();
        if (!ok) return Bad(name, "a list of strings");
        // Cleared only after every element has passed, so a bad list leaves the old contents in
        // place.
        v.clear();
        for (const auto& e : *j) v.push_back(e.get<std::string>());
    }
    void ObjectField(std::string_view name, Ref<Object>&, const std::type_info&) override {
        // The spec is copied, so the queue does not need the JSON document to stay alive. A JSON
        // null is queued as well, which lets ApplyRefs empty the reference, while an absent name
        // queues nothing and leaves it alone.
        if (const auto* j = Find(name)) refs_.push_back({std::string(name), *j});
    }
    using FieldVisitor::Field;

private:
    const nlohmann::json* Find(std::string_view name) {
        auto it = fields_.find(name);
        if (it == fields_.end()) return nullptr;
        // Marked here, on the one lookup path, so that each overload records its name whether or
        // not the value turns out to be good.
        seen.emplace(name);
        return &*it;
    }
    bool Vec(std::string_view name, float* out, size_t count, const char* shape) {
        const auto* j = Find(name);
        if (!j) return false;
        if (Floats(*j, count, count, out)) return true;
        Bad(name, shape);
        return false;
    }
    void Bad(std::string_view name, const char* expected) {
        // Keeps the first failure in visiting order; later ones are dropped.
        if (error.empty()) error = "field \"" + std::string(name) + "\": expected " + expected;
    }
    const nlohmann::json& fields_;
    std::vector<PendingRef>& refs_;
};

// Second pass of loading. The value overloads are empty so that what the first pass set stays
// untouched, and reference fields are matched to the queue by name.
class RefApplyVisitor final : public FieldVisitor {
public:
    RefApplyVisitor(const std::vector<PendingRef>& refs, const RefResolver& resolve)
        : refs_(refs), resolve_(resolve) {}
    std::string error;
    void Field(std::string_view, bool&) override {}
    void Field(std::string_view, int&) override {}
    void Field(std::string_view, float&) override {}
    void Field(std::string_view, std::string&) override {}
    void Field(std::string_view, Vector2&) override {}
    void Field(std::string_view, Vector3&) override {}
    void Field(std::string_view, Vector4&) override {}
    void Field(std::string_view, Quaternion&) override {}
    void Field(std::string_view, Color&) override {}
    void Field(std::string_view, Rect&) override {}
    void Field(std::string_view, std::vector<std::string>&) override {}
    void ObjectField(std::string_view name, Ref<Object>& ref, const std::type_info& type) override {
        for (const auto& r : refs_) {
            if (r.field != name) continue;
            std::string why;
            Object* target = resolve_(r.spec, type, why);
            // A null target is an error only when the spec is not null. The resolver is called for
            // null specs too, so it must accept them. On an error ref keeps its old value.
            if (!target && !r.spec.is_null()) {
                if (error.empty()) error = "field \"" + r.field + "\": " + why;
                return;
            }
            // The loop goes on after a match, so if the queue held a field twice, the last entry
            // would win.
            ref = Ref<Object>(target);
        }
    }
    using FieldVisitor::Field;

private:
    const std::vector<PendingRef>& refs_;
    const RefResolver& resolve_;
};

nlohmann::json Arr(std::initializer_list<float> v) {
    return nlohmann::json(std::vector<float>(v));
}

class JsonWriteVisitor final : public FieldVisitor {
public:
    explicit JsonWriteVisitor(const RefWriter& w) : writer_(w) {}
    // Starts as an object so that a component without fields gives {} and not null, which
    // ReadFieldsFromJson would refuse.
    nlohmann::json out = nlohmann::json::object();
    void Field(std::string_view n, bool& v) override { out[std::string(n)] = v; }
    void Field(std::string_view n, int& v) override { out[std::string(n)] = v; }
    void Field(std::string_view n, float& v) override { out[std::string(n)] = v; }
    void Field(std::string_view n, std::string& v) override { out[std::string(n)] = v; }
    void Field(std::string_view n, Vector2& v) override { out[std::string(n)] = Arr({v.x, v.y}); }
    void Field(std::string_view n, Vector3& v) override { out[std::string(n)] = Arr({v.x, v.y, v.z}); }
    void Field(std::string_view n, Vector4& v) override { out[std::string(n)] = Arr({v.x, v.y, v.z, v.w}); }
    void Field(std::string_view n, Quaternion& v) override {
        out[std::string(n)] = Arr({v.x, v.y, v.z, v.w});
    }
    void Field(std::string_view n, Color& v) override { out[std::string(n)] = Arr({v.r, v.g, v.b, v.a}); }
    void Field(std::string_view n, Rect& v) override {
        out[std::string(n)] = Arr({v.x, v.y, v.width, v.height});
    }
    void Field(std::string_view n, std::vector<std::string>& v) override { out[std::string(n)] = v; }
    void ObjectField(std::string_view n, Ref<Object>& ref, const std::type_info& type) override {
        // An empty reference becomes JSON null without asking writer_, so the callback only
        // receives non-null targets.
        out[std::string(n)] = ref ? writer_(ref.get(), type) : nlohmann::json();
    }
    using FieldVisitor::Field;

private:
    const RefWriter& writer_;
};

}  // namespace

// The whole source is captured before the target is touched. Both components must report their
// fields in the same order, since values pair up by position.
void CopyFields(Component& from, Component& to, const std::unordered_map<const Object*, Object*>& remap) {
    CaptureVisitor capture;
    from.VisitFields(capture);
    ApplyVisitor apply(capture.values, remap);
    to.VisitFields(apply);
}

// Values are written during the walk, so a false return can leave the component partly updated and
// refs partly filled. refs is appended to, not cleared.
bool ReadFieldsFromJson(Component& c, const nlohmann::json& fields, std::vector<PendingRef>& refs,
                        std::string& error) {
    if (!fields.is_object()) return error = "\"fields\" must be an object", false;
    JsonReadVisitor v(fields, refs);
    c.VisitFields(v);
    if (!v.error.empty()) return error = v.error, false;
    // Must follow the walk, which fills seen. If the component declares "speed", a key "sped" is
    // never looked up and is reported here. A bad value is reported ahead of an unknown name.
    for (const auto& item : fields.items()) {
        if (!v.seen.count(item.key())) return error = "unknown field \"" + item.key() + "\"", false;
    }
    return true;
}

// A failing reference does not stop the walk: the others are still set, and error holds the first
// failure.
bool ApplyRefs(Component& c, const std::vector<PendingRef>& refs, const RefResolver& resolve,
               std::string& error) {
    if (refs.empty()) return true;
    RefApplyVisitor v(refs, resolve);
    c.VisitFields(v);
    if (!v.error.empty()) return error = v.error, false;
    return true;
}

// The component is non-const because visitors receive mutable references; the write visitor only
// reads through them.
nlohmann::json WriteFieldsToJson(Component& c, const RefWriter& refToJson) {
    JsonWriteVisitor v(refToJson);
    c.VisitFields(v);
    return v.out;
}

}  // namespace engine
