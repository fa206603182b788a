/*
 * Runs a named load if its slot is filled, and otherwise logs the name once and reports completion
 * a frame later, so a caller waiting on `done` goes on either way.
 */
#include "app/startup/StartupSlots.h"

#include <algorithm>
#include <array>

#include "framework/DelayTaskManager.h"
#include "framework/LogUtility.h"

namespace tessavel {

namespace {
// Each stays until its subsystem lands; every subsystem named so far loads itself.
constexpr std::array<std::string_view, 0> kDeclared = {
};
}  // namespace

std::span<const std::string_view> StartupSlots::Declared() {
    return kDeclared;
}

// The declared list holds no names now, so this is false for every name and an empty slot is
// logged as an error.
bool StartupSlots::IsDeclared(std::string_view name) {
    return std::find(kDeclared.begin(), kDeclared.end(), name) != kDeclared.end();
}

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
    if (logged_.insert(std::string(name)).second) {
        if (IsDeclared(name))
            LogUtility::Log("start-up: " + std::string(name) + " has nothing to load yet");
        else
            LogUtility::LogError("start-up: no slot \"" + std::string(name) + "\" is filled or declared");
    }
    // Deferred so that `done` doesn't run inside the caller's own Run call; a filled slot decides
    // its own timing.
    DelayTaskManager::Instance().DoNextFrame([done = std::move(done)] {
        if (done) done();
    });
}

}  // namespace tessavel
