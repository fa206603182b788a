#pragma once
// JSON helpers around nlohmann::json: parsing that reports instead of throwing, whole-file reads and
// atomic writes, and typed field reads with a fallback.
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

struct Json {
    // nullopt for text that is not JSON, with the parser's message in `error`.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string* error = nullptr);
    static std::optional<nlohmann::json> ReadFile(const std::string& path, std::string* error = nullptr);
    // Compact unless `indent` >= 0; written atomically (see File::WriteAtomic).
    static bool WriteFile(const std::string& path, const nlohmann::json& value, std::string* error = nullptr,
                          int indent = -1);
    // Text of `value`; invalid UTF-8 in strings is replaced rather than thrown on.
    static std::string Dump(const nlohmann::json& value, int indent = -1);

    // `object[key]` as T when present and convertible, else `fallback`.
    template <class T>
    static T Get(const nlohmann::json& object, std::string_view key, T fallback) {
        if (!object.is_object()) return fallback;
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) return fallback;
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            if (it->is_number() && !InRange<T>(*it)) return fallback;
        }
        try {
            return it->template get<T>();
        } catch (const nlohmann::json::exception&) {
            return fallback;
        }
    }

private:
    // Whether a JSON number converts to T without leaving T's range: a float beyond an integer's
    // range (or NaN) is undefined to convert, and an integer beyond it would wrap to another value.
    template <class T>
    static bool InRange(const nlohmann::json& number) {
        using Limits = std::numeric_limits<T>;
        if constexpr (std::is_floating_point_v<T>) {
            // Every integer fits a float's range; only a double beyond it turns infinite.
            if (!number.is_number_float()) return true;
            double d = number.get<double>();
            return !std::isfinite(d) || std::fabs(d) <= static_cast<double>(Limits::max());
        } else if (number.is_number_unsigned()) {
            return number.get<uint64_t>() <= static_cast<uint64_t>(Limits::max());
        }
        if (number.is_number_integer()) {
            int64_t v = number.get<int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                return v >= 0 && static_cast<uint64_t>(v) <= static_cast<uint64_t>(Limits::max());
            } else {
                return v >= static_cast<int64_t>(Limits::min()) && v <= static_cast<int64_t>(Limits::max());
            }
        }
        // max() + 1 is a power of two, exact in double; max() itself may round up to it.
        double d = number.get<double>();
        return d >= static_cast<double>(Limits::min()) && d < static_cast<double>(Limits::max()) + 1.0;
    }
};

}  // namespace engine
