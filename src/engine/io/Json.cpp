/*
 * Turns nlohmann::json's parse exceptions into return values and joins parsing and dumping to
 * File, so callers see an unreadable file and bad JSON fail in the same way.
 */
#include "engine/io/Json.h"

#include "engine/io/File.h"

namespace engine {

std::optional<nlohmann::json> Json::Parse(std::string_view text, std::string* error) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::optional<nlohmann::json> Json::ReadFile(const std::string& path, std::string* error) {
    auto text = File::ReadAllText(path, error);
    if (!text) return std::nullopt;
    return Parse(*text, error);
}

std::string Json::Dump(const nlohmann::json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool Json::WriteFile(const std::string& path, const nlohmann::json& value, std::string* error, int indent) {
    return File::WriteAtomic(path, std::string_view(Dump(value, indent)), error);
}

}  // namespace engine
