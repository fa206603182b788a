/*
 * Converts single JSON values to typed ones, going by the type the JSON really holds: no number is
 * parsed out of text and no boolean is taken for a number. Both integer readers share WideInteger,
 * which first brings the value to signed 64 bits; Int32 then narrows it further, and Int32List
 * uses Int32 for its elements. An empty result has already been logged, so a caller needs no
 * warning of its own.
 */
#include "cloud/DocumentValues.h"

#include <limits>

#include "framework/LogUtility.h"

namespace tessavel::document_values {

namespace {

void Narrowed(const std::string& key, const nlohmann::json& value) {
    LogUtility::LogWarning("云端数据超出范围，已截断: {0} = {1}", key, value.dump());
}

// The value as a signed 64-bit integer when it is an integer at all; `clamped` says it was wider.
std::optional<std::int64_t> WideInteger(const nlohmann::json& value, bool& clamped) {
    clamped = false;
    // The unsigned test has to come first, because is_number_integer is true for unsigned values
    // too, and 2^63 read as signed would turn negative.
    if (value.is_number_unsigned()) {
        const std::uint64_t u = value.get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
            clamped = true;
            return std::numeric_limits<std::int64_t>::max();
        }
        return std::int64_t(u);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    return std::nullopt;
}

}  // namespace

void Skipped(const std::string& key) {
    LogUtility::LogWarning("云端数据无法读取，已跳过: {0}", key);
}

std::optional<std::int64_t> Int64(const std::string& key, const nlohmann::json& value) {
    bool clamped = false;
    std::optional<std::int64_t> wide = WideInteger(value, clamped);
    if (!wide) {
        Skipped(key);
        return std::nullopt;
    }
    if (clamped) Narrowed(key, value);
    return wide;
}

std::optional<std::int32_t> Int32(const std::string& key, const nlohmann::json& value) {
    bool clamped = false;
    std::optional<std::int64_t> wide = WideInteger(value, clamped);
    if (!wide) {
        Skipped(key);
        return std::nullopt;
    }
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    if (clamped || *wide < kMin || *wide > kMax) Narrowed(key, value);
    // Saturates instead of wrapping: 3000000000 becomes 2147483647, where a plain cast would give
    // -1294967296.
    return std::int32_t(*wide < kMin ? kMin : (*wide > kMax ? kMax : *wide));
}

std::optional<bool> Bool(const std::string& key, const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>();
    Skipped(key);
    return std::nullopt;
}

std::optional<std::string> Text(const std::string& key, const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    Skipped(key);
    return std::nullopt;
}

std::optional<std::vector<std::int32_t>> Int32List(const std::string& key, const nlohmann::json& value) {
    if (!value.is_array()) {
        Skipped(key);
        return std::nullopt;
    }
    std::vector<std::int32_t> list;
    list.reserve(value.size());
    for (const nlohmann::json& element : value) {
        if (!element.is_number_integer()) {
            Skipped(key);
            return std::nullopt;
        }
        // The integer test above guarantees a value here. An element out of range is clamped,
        // while one of another type rejects the whole list.
        std::optional<std::int32_t> n = Int32(key, element);
        list.push_back(*n);
    }
    return list;
}

}  // namespace tessavel::document_values
