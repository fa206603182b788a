#pragma once
// What the house network answers, unit by unit: each load of a unit takes the next outcome of its
// list, and the last one repeats. A unit without a list takes the list of "*", else always fills.
//
// A plan file (`tessavel --ads-plan FILE`) is a JSON object from unit id to a list of outcomes:
//   {"house-interstitial": ["no-fill", "fill"], "*": [{"error": "timed out"}, "hang"]}
// An outcome is "fill", "no-fill", "error" (or {"error": MESSAGE}), "hang" (the load never answers)
// or "show-failure" (or {"show-failure": MESSAGE}: the load fills, the show fails).
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class AdOutcomeKind { Fill, NoFill, Error, Hang, ShowFailure };

struct AdOutcome {
    AdOutcomeKind kind = AdOutcomeKind::Fill;
    std::string message;  // of an error or a show failure; empty: the network's own text

    static AdOutcome Fill() { return {AdOutcomeKind::Fill, {}}; }
    static AdOutcome NoFill() { return {AdOutcomeKind::NoFill, {}}; }
    static AdOutcome Error(std::string message = {}) { return {AdOutcomeKind::Error, std::move(message)}; }
    static AdOutcome Hang() { return {AdOutcomeKind::Hang, {}}; }
    static AdOutcome ShowFailure(std::string message = {}) {
        return {AdOutcomeKind::ShowFailure, std::move(message)};
    }
};

class AdPlan {
public:
    static constexpr const char* kAnyUnit = "*";
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    static constexpr std::size_t kMaxOutcomes = 10000;

    void Set(const std::string& unitId, std::vector<AdOutcome> outcomes);
    // The outcome of the unit's next load.
    AdOutcome Next(const std::string& unitId);

    // Null with `error` set for a malformed plan.
    static std::optional<AdPlan> Parse(std::string_view json, std::string* error);
    static std::optional<AdPlan> Load(const std::string& path, std::string* error);

private:
    struct Unit {
        std::vector<AdOutcome> outcomes;
        std::size_t next = 0;
    };
    std::map<std::string, Unit> units_;
};

}  // namespace platform
