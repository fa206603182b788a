/*
 * Supplies the steady system clock and works out real time since start-up from the application's
 * clock.
 */
#include "engine/core/Time.h"

#include <chrono>
#include <thread>

#include "engine/core/Application.h"

namespace engine {

Time::State Time::s_;

double SystemClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::SleepUntil(double t) {
    using namespace std::chrono;
    std::this_thread::sleep_until(
        steady_clock::time_point(duration_cast<steady_clock::duration>(duration<double>(t))));
}

double Time::realtimeSinceStartupAsDouble() {
    return Application::Instance().clock().Now() - s_.startClock;
}

// The subtraction is done in double and narrowed afterwards; narrowing two large clock readings
// first would lose the fractions of a second.
float Time::realtimeSinceStartup() {
    return static_cast<float>(realtimeSinceStartupAsDouble());
}

}  // namespace engine
