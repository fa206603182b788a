#pragma once
// Reading the fields of a downloaded cloud document into record fields. A store may answer any
// integer at 64 bits: a reader narrows it to its field's width, saturating, and logs that it did.
// A value of another type than its field's (a document this game did not write) reads as nothing,
// with a logged warning naming the key; the caller leaves the field alone and goes on.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tessavel::document_values {

std::optional<std::int32_t> Int32(const std::string& key, const nlohmann::json& value);
std::optional<std::int64_t> Int64(const std::string& key, const nlohmann::json& value);
std::optional<bool> Bool(const std::string& key, const nlohmann::json& value);
std::optional<std::string> Text(const std::string& key, const nlohmann::json& value);
// Every element an integer (each narrowed to 32 bits), or nothing.
std::optional<std::vector<std::int32_t>> Int32List(const std::string& key, const nlohmann::json& value);

// A key whose value is of the wrong type: logged, and the field is left as it is.
void Skipped(const std::string& key);

}  // namespace tessavel::document_values
