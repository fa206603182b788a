#pragma once
// Loads of subsystems that have not landed, by name. The start-up machine calls every such load
// through here; a later subsystem fills its slot. An empty slot completes on the next frame and
// logs its name once per process.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "framework/Singleton.h"

namespace tessavel {

class StartupSlots : public Singleton<StartupSlots> {
public:
    using Done = std::function<void()>;
    using Load = std::function<void(Done done)>;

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
