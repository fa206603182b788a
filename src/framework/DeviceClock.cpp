/*
 * Answers each reading from its replacement function if one is set, and otherwise from the system.
 * The wall clock and the steady clock are separate sources, so fixing one for a test leaves the
 * other running.
 */
#include "framework/DeviceClock.h"

#include <chrono>
#include <ctime>

namespace tessavel {

int64_t DeviceClock::UtcNowMilliseconds() const {
    if (utcNow_) return utcNow_();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t DeviceClock::OffsetMilliseconds(int64_t utcMilliseconds) const {
    if (offset_) return offset_(utcMilliseconds);
    std::time_t t = static_cast<std::time_t>(utcMilliseconds / 1000);
    std::tm local{};
    // An instant the system cannot convert is given offset 0, and so reads as UTC.
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * 1000;
}

int64_t DeviceClock::SteadyMilliseconds() const {
    if (steadyNow_) return steadyNow_();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void DeviceClock::SetForTests(std::function<int64_t()> utcNow, std::function<int64_t(int64_t)> offset) {
    utcNow_ = std::move(utcNow);
    offset_ = std::move(offset);
}

void DeviceClock::SetFixedForTests(int64_t utcNowMs, int offsetMinutes) {
    // The offset ignores the instant asked about, so no daylight saving change occurs: 120 minutes
    // is 7200000 at any time.
    SetForTests([utcNowMs] { return utcNowMs; }, [offsetMinutes](int64_t) { return int64_t{offsetMinutes} * 60000; });
}

}  // namespace tessavel
