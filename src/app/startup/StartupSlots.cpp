#include "app/startup/StartupSlots.h"

#include "framework/DelayTaskManager.h"
#include "framework/LogUtility.h"

namespace tessavel {

void StartupSlots::Set(std::string_view name, Load load) {
    if (load)
        slots_[std::string(name)] = std::move(load);
    else
        slots_.erase(std::string(name));
}

void StartupSlots::Run(std::string_view name, Done done) {
    if (auto it = slots_.find(name); it != slots_.end()) {
        Load load = it->second;  // the load may replace its own slot
        load(std::move(done));
        return;
    }
    if (logged_.insert(std::string(name)).second)
        LogUtility::Log("start-up: " + std::string(name) + " has nothing to load yet");
    DelayTaskManager::Instance().DoNextFrame([done = std::move(done)] {
        if (done) done();
    });
}

}  // namespace tessavel
