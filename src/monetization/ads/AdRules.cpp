/*
 * Decides whether an ad may run, from nine configured limits and three memory queries.
 * CanDoAdLogic lets large devices through at once, then tests free memory, then compares the
 * process size with the limit AdMemoryLimit picks for the format.
 */
#include "monetization/ads/AdRules.h"

#include <string>

#include "engine/core/Debug.h"

namespace tessavel {

int AdMemoryLimit(const AdMemoryConfig& config, int totalMb, int minMemoryType) {
    // Exactly 2048 MB still counts as small: a rewarded check uses config[7] at 2048 and config[8]
    // at 2049.
    const bool large = totalMb > 2048;
    switch (minMemoryType) {
    case static_cast<int>(MinMemoryType::Rv):
        return large ? config[8] : config[7];
    case static_cast<int>(MinMemoryType::Int):
        return large ? config[6] : config[5];
    case static_cast<int>(MinMemoryType::Banner):
        return large ? config[4] : config[3];
    default:
        return config[2];
    }
}

int QueryMemoryMb(const std::function<int()>& query, int fallback) noexcept {
    if (!query) return fallback;
    try {
        return query();
    } catch (...) {
        return fallback;
    }
}

bool CanDoAdLogic(const AdMemoryConfig& config, const AdMemoryQueries& queries, int minMemoryType,
                  bool debugMode, bool verbose) {
    // Without a total the device counts as small, so the detailed checks decide.
    const int total = QueryMemoryMb(queries.total, 0);
    // The comparison is strict, so a total equal to config[0] goes on to the detailed checks.
    if (config[0] < total || debugMode) return true;
    // Both are read before any comparison.
    const int available = QueryMemoryMb(queries.available, FallbackAvailableMemoryMb);
    // A failed query gives -1, which passes any limit of zero or more.
    const int process = QueryMemoryMb(queries.process, FallbackProcessMemoryMb);
    if (available < config[1]) return false;
    const int limit = AdMemoryLimit(config, total, minMemoryType);
    if (verbose) engine::Debug::Log("检测 当前 => " + std::to_string(process) + " 阈值 => " + std::to_string(limit));
    return process <= limit;
}

bool CanShowAd(bool playerRecordExists, bool showAd) { return playerRecordExists && showAd; }

}  // namespace tessavel
