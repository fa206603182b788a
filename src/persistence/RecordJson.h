#pragma once
// JSON form of the records, derived from the member declarations the record codec uses
// (NrbfLayout), so a record is declared once for both formats. The shape is what a default JSON
// serializer gives: an object per record under the member names, lists and arrays as arrays,
// dictionaries as objects keyed by the key's text, enums as numbers, nulls for absent optionals,
// dates as ISO 8601 text ("Z" for UTC) and time spans as "[-][d.]hh:mm:ss[.fffffff]".
//
// Reading keeps the default of a member that is missing or null and ignores undeclared members;
// a value of the wrong kind or out of its type's range throws RecordJsonError.
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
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

template <class T>
Json ToJson(const T& value) {
    return Codec<T>::To(value);
}

// Fills `out` from `json`; throws RecordJsonError.
template <class T>
void FromJson(const Json& json, T& out) {
    Codec<T>::From(json, out);
}

namespace detail {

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
    static Json To(const T& value) {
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
            return value ? Codec<typename T::value_type>::To(*value) : Json(nullptr);
        } else if constexpr (detail::IsVector<T>::value) {
            Json array = Json::array();
            for (const auto& e : value) array.push_back(Codec<typename T::value_type>::To(e));
            return array;
        } else if constexpr (nrbf::detail::MapLike<T>) {
            Json object = Json::object();
            for (const auto& [k, v] : value)
                object[detail::KeyToText<typename T::key_type>(k)] = Codec<typename T::mapped_type>::To(v);
            return object;
        } else {
            static_assert(nrbf::detail::HasLayout<T>, "a record type declares NrbfLayout()");
            Json object = Json::object();
            std::apply(
                [&](const auto&... m) { ((object[std::string(m.name)] = ToJson(value.*(m.member))), ...); },
                T::NrbfLayout().members);
            return object;
        }
    }

    static void From(const Json& json, T& out) {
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
            Codec<typename T::value_type>::From(json, *out);
        } else if constexpr (detail::IsVector<T>::value) {
            if (!json.is_array()) detail::Fail("expected an array", json);
            out.clear();
            out.reserve(json.size());
            for (const auto& e : json) {
                typename T::value_type item{};
                Codec<typename T::value_type>::From(e, item);
                out.push_back(std::move(item));
            }
        } else if constexpr (nrbf::detail::MapLike<T>) {
            if (!json.is_object()) detail::Fail("expected an object", json);
            out.clear();
            for (const auto& [k, v] : json.items()) {
                typename T::mapped_type value{};
                Codec<typename T::mapped_type>::From(v, value);
                if (!out.emplace(detail::KeyFromText<typename T::key_type>(k), std::move(value)).second)
                    throw RecordJsonError("key '" + k + "' occurs twice");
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
                            FromJson(*it, out.*(member.member));
                        } catch (const RecordJsonError& e) {
                            throw RecordJsonError(std::string(member.name) + ": " + e.what());
                        }
                    };
                    (one(m), ...);
                },
                T::NrbfLayout().members);
        }
    }
};

}  // namespace recordjson
}  // namespace tessavel
