#pragma once
// The device's wall clock and time zone, and a steady clock for intervals. Tests replace each to
// fix "now", the zone offset and the passing of time.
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
    // Milliseconds on a scale that never goes back; only differences matter. Unlike the wall
    // clock, it ignores changes of the device's time and zone, so it is the one to time
    // intervals with.
    int64_t SteadyMilliseconds() const;

    // Test support. An empty function restores the system's.
    void SetForTests(std::function<int64_t()> utcNow, std::function<int64_t(int64_t)> offset);
    // A fixed "now" and a fixed zone offset in minutes.
    void SetFixedForTests(int64_t utcNowMs, int offsetMinutes);
    // An empty function restores the system's steady clock.
    void SetSteadyForTests(std::function<int64_t()> steadyNow) { steadyNow_ = std::move(steadyNow); }
    void ResetForTests() {
        SetForTests({}, {});
        SetSteadyForTests({});
    }

private:
    friend class Singleton<DeviceClock>;
    DeviceClock() = default;

    std::function<int64_t()> utcNow_;
    std::function<int64_t(int64_t)> offset_;
    std::function<int64_t()> steadyNow_;
};

}  // namespace tessavel
