#pragma once
// Network "now" for code below the app shell. The shell's NetTime registers itself as the source
// when it starts; until then (and in tests) the device's local clock answers.
#include <functional>

#include "framework/DateTime.h"
#include "framework/Singleton.h"

namespace tessavel {

class NetClock : public Singleton<NetClock> {
public:
    // The local date and time by the network clock; never fails.
    DateTime Now() const { return source_ ? source_() : DateTime::Now(); }
    // An empty source falls back to the device clock.
    void SetSource(std::function<DateTime()> source) { source_ = std::move(source); }
    bool HasSource() const { return static_cast<bool>(source_); }

private:
    friend class Singleton<NetClock>;
    NetClock() = default;

    std::function<DateTime()> source_;
};

}  // namespace tessavel
