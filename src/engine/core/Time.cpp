#include "engine/core/Time.h"

#include <chrono>

#include "engine/core/Application.h"

namespace engine {

Time::State Time::s_;

double SystemClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double Time::realtimeSinceStartupAsDouble() {
    return Application::Instance().clock().Now() - s_.startClock;
}

float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }

}  // namespace engine
