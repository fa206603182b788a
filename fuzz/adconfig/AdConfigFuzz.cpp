// Feeds arbitrary text to KeepGameData::ApplyADConfig, the reader of the remote "ADConfig" value.
// Its result is checked against a plain reading of the rule (exactly nine comma-separated parts;
// each decimal integer part replaces its entry, any other part keeps it), and the limits it
// leaves, written back as the same text form, apply to a fresh record with the same result.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/records/KeepGameData.h"
#include "support/FuzzSupport.h"

namespace {

using tessavel::KeepGameData;
using Limits = std::array<int, 9>;

constexpr Limits kBefore = {-1, 2, -3, 4, -5, 6, -7, 8, -9};

std::optional<int> DecimalInt(std::string_view part) {
    size_t i = part.starts_with('-') ? 1 : 0;
    if (i == part.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; i < part.size(); ++i) {
        if (part[i] < '0' || part[i] > '9') return std::nullopt;
        value = value * 10 + (part[i] - '0');
        if (value > std::int64_t(std::numeric_limits<int>::max()) + 1) return std::nullopt;
    }
    if (part.starts_with('-')) value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

Limits Expected(std::string_view text, const Limits& before) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        parts.push_back(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    Limits out = before;
    if (parts.size() != out.size()) return out;
    for (size_t i = 0; i < out.size(); ++i)
        if (auto v = DecimalInt(parts[i])) out[i] = *v;
    return out;
}

Limits Applied(std::string_view text, const Limits& before) {
    KeepGameData record;
    record.ADConfig = before;
    record.ApplyADConfig(text);
    return record.ADConfig;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::SilenceLog();
    fuzz_support::WriteSeedsIfAsked({
        {"default", "3072,200,800,500,600,600,700,600,700"},
        {"some-bad", "4096,x,,-1,+5, 6,2147483647,-2147483648,2147483648"},
        {"ten", "1,2,3,4,5,6,7,8,9,10"},
        {"eight", "1,2,3,4,5,6,7,8"},
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Limits applied = Applied(text, kBefore);
    if (applied != Expected(text, kBefore)) std::abort();

    std::string written;
    for (int v : applied) written += (written.empty() ? "" : ",") + std::to_string(v);
    if (Applied(written, KeepGameData::DefaultADConfig) != applied) std::abort();
    return 0;
}
