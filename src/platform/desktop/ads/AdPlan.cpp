/*
 * Turns a JSON plan into scripted ad outcomes and hands them out load by load. Load checks the
 * file's size, reads it and passes the text to Parse, which validates each entry and fills the
 * plan through Set; Next then walks a unit's list. Parsing is all or nothing: the first bad entry
 * gives up the whole plan with a message saying where it is.
 */
#include "platform/desktop/ads/AdPlan.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace platform {

namespace {

// Accepts a bare name, or an object with a single key whose value is the message. On failure `why`
// holds the reason, without the unit, which Parse puts in front.
std::optional<AdOutcome> ParseOutcome(const nlohmann::json& item, std::string& why) {
    if (item.is_string()) {
        const std::string name = item.get<std::string>();
        if (name == "fill") return AdOutcome::Fill();
        if (name == "no-fill") return AdOutcome::NoFill();
        if (name == "error") return AdOutcome::Error();
        if (name == "hang") return AdOutcome::Hang();
        if (name == "show-failure") return AdOutcome::ShowFailure();
        why = "unknown outcome \"" + name + "\"";
        return std::nullopt;
    }
    if (item.is_object() && item.size() == 1) {
        const auto first = item.begin();
        const std::string name = first.key();
        const nlohmann::json& message = first.value();
        if (!message.is_string()) {
            why = "the message of \"" + name + "\" is not text";
            return std::nullopt;
        }
        if (name == "error") return AdOutcome::Error(message.get<std::string>());
        if (name == "show-failure") return AdOutcome::ShowFailure(message.get<std::string>());
        why = "only \"error\" and \"show-failure\" take a message, not \"" + name + "\"";
        return std::nullopt;
    }
    why = "an outcome is a name or {\"error\": MESSAGE}";
    return std::nullopt;
}

}  // namespace

void AdPlan::Set(const std::string& unitId, std::vector<AdOutcome> outcomes) {
    // Replaces any earlier list of the unit and starts again at its first outcome.
    units_[unitId] = Unit{std::move(outcomes), 0};
}

AdOutcome AdPlan::Next(const std::string& unitId) {
    auto it = units_.find(unitId);
    // Units without a list share the one entry of "*", position included: with "*": ["error",
    // "fill"], a first load of unit A gets the error and a following load of unit B the fill.
    if (it == units_.end()) it = units_.find(kAnyUnit);
    if (it == units_.end() || it->second.outcomes.empty()) return AdOutcome::Fill();
    Unit& unit = it->second;
    const AdOutcome outcome = unit.outcomes[unit.next];
    // Stops on the last index, so ["no-fill", "fill"] gives no-fill, fill, fill and so on, and
    // `next` always stays a valid index.
    if (unit.next + 1 < unit.outcomes.size()) ++unit.next;
    return outcome;
}

std::optional<AdPlan> AdPlan::Parse(std::string_view text, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<AdPlan> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (text.size() > kMaxFileBytes) return fail("the plan is larger than 1 MB");
    // With exceptions turned off, malformed text comes back as a discarded value.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) return fail("the plan is not JSON");
    if (!root.is_object()) return fail("the plan is not an object of unit ids");
    AdPlan plan;
    std::size_t total = 0;
    for (const auto& [unit, list] : root.items()) {
        if (unit.empty()) return fail("a unit id is empty");
        if (!list.is_array() || list.empty()) return fail("unit \"" + unit + "\" needs a list of outcomes");
        // Counted over all units together, so many short lists meet the same limit as one long
        // list. Exactly 10000 still passes.
        total += list.size();
        if (total > kMaxOutcomes) return fail("the plan has more than 10000 outcomes");
        std::vector<AdOutcome> outcomes;
        for (const auto& item : list) {
            std::string why;
            auto outcome = ParseOutcome(item, why);
            if (!outcome) return fail("unit \"" + unit + "\": " + why);
            outcomes.push_back(std::move(*outcome));
        }
        plan.Set(unit, std::move(outcomes));
    }
    return plan;
}

std::optional<AdPlan> AdPlan::Load(const std::string& path, std::string* error) {
    std::error_code ec;
    // Asked before reading, so an oversized file is never loaded into memory. Parse repeats the
    // check for text that comes from elsewhere.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        if (error) *error = "cannot read " + path + ": " + ec.message();
        return std::nullopt;
    }
    if (size > kMaxFileBytes) {
        if (error) *error = path + ": the plan is larger than 1 MB";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that failed to open has its fail bit set without end-of-file, and is caught here. An
    // empty file passes and is refused by Parse as not JSON.
    if (!in.good() && !in.eof()) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    std::string why;
    auto plan = Parse(text.str(), &why);
    if (!plan && error) *error = path + ": " + why;
    return plan;
}

}  // namespace platform
