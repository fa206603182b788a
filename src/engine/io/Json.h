#pragma once
// JSON helpers around nlohmann::json: parsing that reports instead of throwing, whole-file reads and
// atomic writes, and typed field reads with a fallback.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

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
        try {
            return it->template get<T>();
        } catch (const nlohmann::json::exception&) {
            return fallback;
        }
    }
};

}  // namespace engine
