#pragma once
// Loads of subsystems that have not landed, by name. The start-up machine calls every such load
// through here; a later subsystem fills its slot. A declared slot still empty (its subsystem is
// still to come) completes on the next frame and logs its name once per process; the subsystem's
// issue then takes its name off the declared list and calls its manager in place of the slot. A
// name neither filled nor declared is a fault of the caller: it is logged as an error (once per
// name) and completes on the next frame all the same, so the start-up does not stall.
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "framework/Singleton.h"

namespace tessavel {

class StartupSlots : public Singleton<StartupSlots> {
public:
    using Done = std::function<void()>;
    using Load = std::function<void(Done done)>;

    // The slots of subsystems still to come, which may run empty.
    static std::span<const std::string_view> Declared();
    static bool IsDeclared(std::string_view name);

    // An empty load clears the slot.
    void Set(std::string_view name, Load load);
    bool IsSet(std::string_view name) const { return slots_.count(std::string(name)) > 0; }
    void Run(std::string_view name, Done done);

    void ResetForTests() {
        slots_.clear();
        logged_.clear();
    }

private:
    friend class Singleton<StartupSlots>;
    StartupSlots() = default;
    std::map<std::string, Load, std::less<>> slots_;
    std::set<std::string, std::less<>> logged_;
};

}  // namespace tessavel
