#pragma once
// The device's wall clock and time zone. Tests replace both to fix "now" and the zone offset.
#include <cstdint>
#include <functional>

#include "framework/Singleton.h"

namespace tessavel {

class DeviceClock : public Singleton<DeviceClock> {
public:
    // Milliseconds since 1970-01-01 00:00 UTC.
    int64_t UtcNowMilliseconds() const;
    // The zone's offset from UTC at that instant (daylight saving included), in milliseconds.
    int64_t OffsetMilliseconds(int64_t utcMilliseconds) const;

    // Test support. An empty function restores the system's.
    void SetForTests(std::function<int64_t()> utcNow, std::function<int64_t(int64_t)> offset);
    // A fixed "now" and a fixed zone offset in minutes.
    void SetFixedForTests(int64_t utcNowMs, int offsetMinutes);
    void ResetForTests() { SetForTests({}, {}); }

private:
    friend class Singleton<DeviceClock>;
    DeviceClock() = default;

    std::function<int64_t()> utcNow_;
    std::function<int64_t(int64_t)> offset_;
};

}  // namespace tessavel
