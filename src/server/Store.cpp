/*
 * Turns stored records and analytics parameters into JSON text, and parameter text back into
 * parameters. ParamsText and ParamsFrom are the two directions of what a store keeps, while
 * RecordLine goes one way only, for printing. The ordered JSON type keeps keys in the order they
 * are set.
 */
#include "server/Store.h"

#include <nlohmann/json.hpp>
#include <variant>

namespace server {

std::string RecordLine(const Record& record) {
    nlohmann::ordered_json line;
    line["kind"] = KindName(record.kind);
    line["batch_id"] = record.batchId;
    line["app"] = record.app;
    if (record.kind == Kind::Attribution) {
        line["customer_user_id"] = record.userId;
    } else {
        line["user_id"] = record.userId;
        line["session_id"] = record.sessionId;
    }
    line["name"] = record.event.name;
    line["time"] = record.event.time;
    if (record.kind == Kind::Analytics) {
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const Param& p : record.event.params)
            std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
        line["params"] = std::move(params);
    } else if (record.kind == Kind::Crashes) {
        line["message"] = record.event.message;
        line["stack"] = record.event.stack;
        line["fatal"] = record.event.fatal;
    }
    line["received"] = record.received;
    return line.dump();
}

std::string ParamsText(const std::vector<Param>& params) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // A name given twice keeps its first place and takes the last value.
    for (const Param& p : params) std::visit([&](const auto& v) { object[p.name] = v; }, p.value);
    return object.dump();
}

std::vector<Param> ParamsFrom(const std::string& text) {
    std::vector<Param> params;
    // With exceptions off, text that is not JSON gives a discarded value, so the next check
    // returns an empty list.
    nlohmann::ordered_json object = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!object.is_object()) return params;
    // Booleans, nulls and nested values are dropped, and an integer comes back as a double.
    for (const auto& [key, value] : object.items()) {
        if (value.is_string())
            params.push_back({key, value.get<std::string>()});
        else if (value.is_number())
            params.push_back({key, value.get<double>()});
    }
    return params;
}

}  // namespace server
