#pragma once
// Reading the values of a downloaded cloud map: numbers may arrive as integers, floats or text,
// flags as booleans, numbers or text. Nothing when the value cannot be read.
#include <optional>

#include <nlohmann/json.hpp>

namespace tessavel::service_values {

std::optional<int> ToInt(const nlohmann::json& value);
std::optional<bool> ToBool(const nlohmann::json& value);

}  // namespace tessavel::service_values
