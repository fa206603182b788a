/*
 * Tests which kind of JSON value came in and converts from there, handing back an empty optional
 * when no kind fits.
 */
#include "progression/ServiceValues.h"

#include <exception>
#include <string>

namespace tessavel::service_values {

std::optional<int> ToInt(const nlohmann::json& value) {
    if (value.is_number_integer()) return value.get<int>();
    // A fraction is cut toward zero, so 3.9 gives 3.
    if (value.is_number()) return int(value.get<double>());
    if (value.is_string()) {
        try {
            size_t used = 0;
            const std::string text = value.get<std::string>();
            const int number = std::stoi(text, &used);
            // The whole text has to be the number: "12" is accepted, while "12abc" stops after two
            // characters and gives nothing. Empty or overflowing text makes stoi throw, which ends
            // the same way.
            if (used == text.size()) return number;
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

std::optional<bool> ToBool(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0;
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (text == "true" || text == "True") return true;
        if (text == "false" || text == "False") return false;
    }
    return std::nullopt;
}

}  // namespace tessavel::service_values
