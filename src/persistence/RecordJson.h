#pragma once
// JSON form of the records, derived from the member declarations the record codec uses
// (NrbfLayout), so a record is declared once for both formats. The shape is what a default JSON
// serializer gives: an object per record under the member names, lists and arrays as arrays,
// dictionaries as objects keyed by the key's text, enums as numbers, nulls for absent optionals,
// dates as ISO 8601 text ("Z" for UTC) and time spans as "[-][d.]hh:mm:ss[.fffffff]".
//
// Reading keeps the default of a member that is missing or null and ignores undeclared members;
// a value of the wrong kind or out of its type's range throws RecordJsonError.
//
// Records that hold a graph: an owned record (std::unique_ptr) is an object in its owner's place,
// with "$type" first when it is of a subclass rather than the declared class; a reference (R*) is
// the JSON pointer of its target's place, for example "/MapSlotData/3", or null.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "base/nrbf/Nrbf.h"

namespace tessavel {

class RecordJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace recordjson {

// Objects keep their members in declaration order, as the record declares them.
using Json = nlohmann::ordered_json;

std::string DateTimeToText(nrbf::DateTime value);
nrbf::DateTime DateTimeFromText(const std::string& text);
std::string TimeSpanToText(nrbf::TimeSpan value);
nrbf::TimeSpan TimeSpanFromText(const std::string& text);
// The double nearest to the float's shortest decimal text, so 0.1f is written as 0.1 rather than
// as the float's exact binary value.
double FloatAsDouble(float value);

template <class T>
struct Codec;

// The places of a record's owned records and its references while one record is converted.
class GraphContext {
public:
    // JSON pointer of the value being converted.
    const std::string& place() const { return place_; }
    std::size_t Enter(std::string_view segment) {
        const std::size_t at = place_.size();
        place_ += '/';
        for (char c : segment) {
            if (c == '~') place_ += "~0";
            else if (c == '/') place_ += "~1";
            else place_ += c;
        }
        return at;
    }
    void Leave(std::size_t at) { place_.resize(at); }

    // Writing.
    void Owned(const void* object) { places_[object] = place_; }
    void Reference(const void* target) { references_.emplace_back(place_, target); }
    // Sets each reference to its target's place in `root`.
    void WriteReferences(Json& root) const {
        for (const auto& [at, target] : references_) {
            auto it = places_.find(target);
            if (it == places_.end())
                throw RecordJsonError("the reference at " + at + " is to a record the save does not hold");
            root[Json::json_pointer(at)] = it->second;
        }
    }

    // Reading.
    struct Built {
        const void* tag;
        void* object;
    };
    struct Pending {
        std::string target;
        void* slot;
        void (*resolve)(const Built&, const Pending&);
    };
    void Made(const void* tag, void* object) { built_[place_] = {tag, object}; }
    void Defer(std::string target, void* slot, void (*resolve)(const Built&, const Pending&)) {
        pending_.push_back({std::move(target), slot, resolve});
    }
    void ReadReferences() const {
        for (const Pending& p : pending_) {
            auto it = built_.find(p.target);
            if (it == built_.end())
                throw RecordJsonError("a reference to " + p.target + ", where the save holds no record");
            p.resolve(it->second, p);
        }
    }

private:
    std::string place_;
    std::unordered_map<const void*, std::string> places_;
    std::vector<std::pair<std::string, const void*>> references_;
    std::unordered_map<std::string, Built> built_;
    std::vector<Pending> pending_;
};

template <class T>
Json ToJson(const T& value) {
    if constexpr (nrbf::detail::HoldsGraph<T>) {
        GraphContext graph;
        Json json = Codec<T>::To(value, &graph);
        graph.WriteReferences(json);
        return json;
    } else {
        return Codec<T>::To(value, nullptr);
    }
}

// Fills `out` from `json`; throws RecordJsonError.
template <class T>
void FromJson(const Json& json, T& out) {
    if constexpr (nrbf::detail::HoldsGraph<T>) {
        GraphContext graph;
        Codec<T>::From(json, out, &graph);
        graph.ReadReferences();
    } else {
        Codec<T>::From(json, out, nullptr);
    }
}

namespace detail {

template <class T>
struct IsUnique : std::false_type {};
template <class X>
struct IsUnique<std::unique_ptr<X>> : std::true_type {};

// Converts within `segment` of the current place (only kept for records that hold a graph).
template <class F>
decltype(auto) Within(GraphContext* graph, std::string_view segment, F&& f) {
    if (!graph) return f();
    struct Leave {
        GraphContext* graph;
        std::size_t at;
        ~Leave() { graph->Leave(at); }
    } leave{graph, graph->Enter(segment)};
    return f();
}

template <class C>
std::string ClassName() {
    return std::string(C::NrbfLayout().name);
}

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <class E>
struct IsVector<nrbf::Array<E>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class X>
struct IsOptional<std::optional<X>> : std::true_type {};

[[noreturn]] inline void Fail(const std::string& what, const Json& json) {
    throw RecordJsonError(what + ", found " + std::string(json.type_name()));
}

template <class I>
I IntegerFrom(const Json& json) {
    if (json.is_number_unsigned()) {
        auto v = json.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
            throw RecordJsonError("number " + std::to_string(v) + " out of range");
        return static_cast<I>(v);
    }
    if (json.is_number_integer()) {
        auto v = json.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<I>) {
            if (v < 0) throw RecordJsonError("number " + std::to_string(v) + " out of range");
            if (static_cast<std::uint64_t>(v) > std::numeric_limits<I>::max())
                throw RecordJsonError("number " + std::to_string(v) + " out of range");
        } else {
            if (v < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
                v > static_cast<std::int64_t>(std::numeric_limits<I>::max()))
                throw RecordJsonError("number " + std::to_string(v) + " out of range");
        }
        return static_cast<I>(v);
    }
    Fail("expected an integer", json);
}

// Dictionary keys are texts in JSON.
template <class K>
std::string KeyToText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_same_v<K, bool>) {
        return key ? "True" : "False";
    } else if constexpr (std::is_enum_v<K>) {
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else if constexpr (std::is_integral_v<K>) {
        return std::to_string(key);
    } else {
        static_assert(std::is_integral_v<K>, "dictionary keys are strings, integers or enums");
    }
}

template <class K>
K KeyFromText(const std::string& text) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else if constexpr (std::is_same_v<K, bool>) {
        if (text == "True" || text == "true") return true;
        if (text == "False" || text == "false") return false;
        throw RecordJsonError("key '" + text + "' is not a boolean");
    } else {
        using I = typename std::conditional_t<std::is_enum_v<K>, std::underlying_type<K>, std::type_identity<K>>::type;
        Json number;
        try {
            number = Json::parse(text);
        } catch (const Json::exception&) {
            throw RecordJsonError("key '" + text + "' is not a number");
        }
        return static_cast<K>(IntegerFrom<I>(number));
    }
}

}  // namespace detail

template <class T>
struct Codec {
    static Json To(const T& value, GraphContext* graph = nullptr) {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
            return Json(value);
        } else if constexpr (std::is_same_v<T, float>) {
            return Json(FloatAsDouble(value));
        } else if constexpr (std::is_floating_point_v<T>) {
            return Json(value);
        } else if constexpr (std::is_integral_v<T>) {
            return Json(value);
        } else if constexpr (std::is_enum_v<T>) {
            return Json(static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (std::is_same_v<T, nrbf::DateTime>) {
            return Json(DateTimeToText(value));
        } else if constexpr (std::is_same_v<T, nrbf::TimeSpan>) {
            return Json(TimeSpanToText(value));
        } else if constexpr (detail::IsOptional<T>::value) {
            return value ? Codec<typename T::value_type>::To(*value, graph) : Json(nullptr);
        } else if constexpr (detail::IsUnique<T>::value) {
            return OwnedTo(value.get(), graph);
        } else if constexpr (std::is_pointer_v<T>) {
            if (!value) return Json(nullptr);
            if (!graph) throw RecordJsonError("a reference outside the record that holds its target");
            graph->Reference(nrbf::detail::MostDerived(value));
            return Json(nullptr);  // its target's place, once every place is known
        } else if constexpr (detail::IsVector<T>::value) {
            Json array = Json::array();
            for (std::size_t i = 0; i < value.size(); ++i)
                array.push_back(detail::Within(graph, std::to_string(i), [&] {
                    return Codec<typename T::value_type>::To(value[i], graph);
                }));
            return array;
        } else if constexpr (nrbf::detail::MapLike<T>) {
            Json object = Json::object();
            for (const auto& [k, v] : value) {
                std::string key = detail::KeyToText<typename T::key_type>(k);
                object[key] = detail::Within(graph, key, [&, &v = v] { return Codec<typename T::mapped_type>::To(v, graph); });
            }
            return object;
        } else {
            static_assert(nrbf::detail::HasLayout<T>, "a record type declares NrbfLayout()");
            Json object = Json::object();
            std::apply(
                [&](const auto&... m) {
                    ((object[std::string(m.name)] = detail::Within(graph, m.name, [&] {
                          return Codec<typename std::decay_t<decltype(m)>::Type>::To(value.*(m.member), graph);
                      })),
                     ...);
                },
                T::NrbfLayout().members);
            return object;
        }
    }

    static void From(const Json& json, T& out, GraphContext* graph = nullptr) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!json.is_boolean()) detail::Fail("expected a boolean", json);
            out = json.get<bool>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!json.is_string()) detail::Fail("expected a string", json);
            out = json.get<std::string>();
        } else if constexpr (std::is_same_v<T, float>) {
            if (!json.is_number()) detail::Fail("expected a number", json);
            // Beyond the largest float (and what rounds down to it) there is no float to give.
            constexpr double kLimit = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;
            const double v = json.get<double>();
            if (!(std::fabs(v) < kLimit)) throw RecordJsonError("number " + json.dump() + " out of range");
            out = static_cast<float>(v);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!json.is_number()) detail::Fail("expected a number", json);
            out = json.get<T>();
        } else if constexpr (std::is_integral_v<T>) {
            out = detail::IntegerFrom<T>(json);
        } else if constexpr (std::is_enum_v<T>) {
            out = static_cast<T>(detail::IntegerFrom<std::underlying_type_t<T>>(json));
        } else if constexpr (std::is_same_v<T, nrbf::DateTime>) {
            if (!json.is_string()) detail::Fail("expected a date", json);
            out = DateTimeFromText(json.get<std::string>());
        } else if constexpr (std::is_same_v<T, nrbf::TimeSpan>) {
            if (!json.is_string()) detail::Fail("expected a time span", json);
            out = TimeSpanFromText(json.get<std::string>());
        } else if constexpr (detail::IsOptional<T>::value) {
            if (json.is_null()) {
                out.reset();
                return;
            }
            out.emplace();
            Codec<typename T::value_type>::From(json, *out, graph);
        } else if constexpr (detail::IsUnique<T>::value) {
            OwnedFrom(json, out, graph);
        } else if constexpr (std::is_pointer_v<T>) {
            out = nullptr;
            if (json.is_null()) return;
            if (!json.is_string()) detail::Fail("expected the place of a record", json);
            if (!graph) throw RecordJsonError("a reference outside the record that holds its target");
            graph->Defer(json.get<std::string>(), &out, &ResolveReference);
        } else if constexpr (detail::IsVector<T>::value) {
            if (!json.is_array()) detail::Fail("expected an array", json);
            out.clear();
            out.reserve(json.size());
            // In place: a reference inside an entry is set at the entry's final address.
            for (std::size_t i = 0; i < json.size(); ++i) {
                out.emplace_back();
                detail::Within(graph, std::to_string(i),
                               [&] { Codec<typename T::value_type>::From(json[i], out.back(), graph); });
            }
        } else if constexpr (nrbf::detail::MapLike<T>) {
            if (!json.is_object()) detail::Fail("expected an object", json);
            out.clear();
            for (const auto& [k, v] : json.items()) {
                auto [at, added] = out.try_emplace(detail::KeyFromText<typename T::key_type>(k));
                if (!added) throw RecordJsonError("key '" + k + "' occurs twice");
                detail::Within(graph, k, [&, &v = v, &at = at] { Codec<typename T::mapped_type>::From(v, at->second, graph); });
            }
        } else {
            static_assert(nrbf::detail::HasLayout<T>, "a record type declares NrbfLayout()");
            if (!json.is_object()) detail::Fail("expected an object", json);
            std::apply(
                [&](const auto&... m) {
                    auto one = [&](const auto& member) {
                        using M = std::decay_t<decltype(out.*(member.member))>;
                        auto it = json.find(std::string(member.name));
                        if (it == json.end()) return;
                        if (it->is_null()) {
                            if constexpr (detail::IsOptional<M>::value) (out.*(member.member)).reset();
                            return;
                        }
                        try {
                            detail::Within(graph, member.name, [&] { Codec<M>::From(*it, out.*(member.member), graph); });
                        } catch (const RecordJsonError& e) {
                            throw RecordJsonError(std::string(member.name) + ": " + e.what());
                        }
                    };
                    (one(m), ...);
                },
                T::NrbfLayout().members);
        }
    }

private:
    // An owned record: its dynamic class's members, with "$type" first for a subclass.
    template <class X>
    static Json OwnedTo(const X* value, GraphContext* graph) {
        if (!value) return Json(nullptr);
        if (graph) graph->Owned(nrbf::detail::MostDerived(value));
        Json out;
        const bool known = nrbf::detail::ForEachClass<X>([&]<class C>() {
            if (typeid(*value) != typeid(C)) return false;
            Json members = Codec<C>::To(static_cast<const C&>(*value), graph);
            if constexpr (std::is_same_v<C, X>) {
                out = std::move(members);
            } else {
                out = Json::object();
                out["$type"] = detail::ClassName<C>();
                for (auto& [key, member] : members.items()) out[key] = std::move(member);
            }
            return true;
        });
        if (!known) throw RecordJsonError("a record of a class that " + detail::ClassName<X>() + " does not list");
        return out;
    }

    template <class X>
    static void OwnedFrom(const Json& json, std::unique_ptr<X>& out, GraphContext* graph) {
        out.reset();
        if (json.is_null()) return;
        if (!json.is_object()) detail::Fail("expected an object", json);
        std::string type;
        if (auto it = json.find("$type"); it != json.end()) {
            if (!it->is_string()) detail::Fail("expected a class name", *it);
            type = it->template get<std::string>();
        }
        const bool known = nrbf::detail::ForEachClass<X>([&]<class C>() {
            if (type.empty() ? !std::is_same_v<C, X> : type != detail::ClassName<C>()) return false;
            auto object = std::make_unique<C>();
            C* raw = object.get();
            out = std::move(object);
            if (graph) graph->Made(nrbf::detail::TypeTag<C>(), raw);
            Codec<C>::From(json, *raw, graph);
            return true;
        });
        if (!known)
            throw RecordJsonError(type.empty() ? "no \"$type\" for a record of " + detail::ClassName<X>()
                                               : "class '" + type + "' is not one that " + detail::ClassName<X>() +
                                                     " lists");
    }

    static void ResolveReference(const GraphContext::Built& built, const GraphContext::Pending& pending) {
        using X = std::remove_pointer_t<T>;
        X*& slot = *static_cast<X**>(pending.slot);
        const bool ok = nrbf::detail::ForEachClass<X>([&]<class C>() {
            if (built.tag != nrbf::detail::TypeTag<C>()) return false;
            slot = static_cast<C*>(built.object);
            return true;
        });
        if (!ok) throw RecordJsonError("the record at " + pending.target + " is no " + detail::ClassName<X>());
    }
};

}  // namespace recordjson
}  // namespace tessavel
