#pragma once
// The rules every ad format shares, kept free of the screens and the ad networks: the memory gate
// with its nine limits, the ad-free switch and the height the banner spacer reserves.
#include <array>
#include <functional>

// The banner spacer's height (AdBannerTargetHeight) is the spacer's own.
#include "gameui/AdBanner.h"

namespace tessavel {

// Which format a memory check is for; any other value uses the limit for other kinds.
enum class MinMemoryType : int { Banner = 0, Int = 1, Rv = 2 };

using AdMemoryConfig = std::array<int, 9>;

// Answers of a failed memory query, in megabytes.
inline constexpr int FallbackAvailableMemoryMb = 1024;
inline constexpr int FallbackProcessMemoryMb = -1;

// The process memory limit (MB) for the format on a device with `totalMb` of memory.
int AdMemoryLimit(const AdMemoryConfig& config, int totalMb, int minMemoryType);

// The device's memory as the gate reads it. Each query may throw; a throwing query answers its
// fallback.
struct AdMemoryQueries {
    std::function<int()> total;
    std::function<int()> available;
    std::function<int()> process;
};

// Runs `query`, answering `fallback` when it is missing or throws.
int QueryMemoryMb(const std::function<int()>& query, int fallback) noexcept;

// Whether an ad of the format may be loaded or shown with the device's memory as it is now:
// always on a large device or in a developer run, never with too little free memory, else when
// the process stays within the format's limit. `verbose` logs the process size and the limit.
bool CanDoAdLogic(const AdMemoryConfig& config, const AdMemoryQueries& queries, int minMemoryType,
                  bool debugMode, bool verbose = false);

// Ads show only while the player record exists and the ad-free mode is not owned.
bool CanShowAd(bool playerRecordExists, bool showAd);


}  // namespace tessavel
