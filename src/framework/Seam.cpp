/*
 * Keeps a mutex-guarded list of named seams, each with a callback that tells whether it is set,
 * beside a list of functions that make their owners. Names and Unset run those functions before
 * reading the entries, so a seam appears even if nothing had used its owner yet.
 */
#include "framework/Seam.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Debug.h"

namespace tessavel {

// Made on the first call, so objects initialised before main can register from any source file,
// whatever their order.
SeamRegistry& SeamRegistry::Instance() {
    // Never destroyed: seams of singletons unregister during static destruction.
    static SeamRegistry* registry = new SeamRegistry();
    return *registry;
}

SeamRegistry::Id SeamRegistry::Add(std::string name, std::function<bool()> isSet, std::function<void()> reset) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Ids start at 1 and are not reused, which leaves 0 free for Seam to mean not registered.
    Id id = next_++;
    entries_.push_back(Entry{id, std::move(name), std::move(isSet), std::move(reset)});
    return id;
}

void SeamRegistry::Remove(Id id) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void SeamRegistry::AddOwner(std::function<void()> make) {
    std::lock_guard<std::mutex> lock(mutex_);
    owners_.push_back(std::move(make));
}

// Runs each function again on every listing, so one must be harmless to repeat, such as touching a
// function-local static.
void SeamRegistry::MakeOwners() const {
    std::vector<std::function<void()>> owners;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        owners = owners_;
    }
    // Outside the lock: making an owner registers its seams.
    for (const auto& make : owners) make();
}

std::vector<std::string> SeamRegistry::Names() const {
    MakeOwners();
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> names;
    for (const auto& e : entries_) names.push_back(e.name);
    return names;
}

std::vector<std::string> SeamRegistry::Unset() const {
    MakeOwners();
    // isSet runs with this non-recursive mutex held, so it must not call back into the registry.
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> names;
    for (const auto& e : entries_)
        if (!e.isSet()) names.push_back(e.name);
    return names;
}

int SeamRegistry::ReportUnset() const {
    std::vector<std::string> unset = Unset();
    for (const auto& name : unset) engine::Debug::LogError("unset seam: " + name);
    return static_cast<int>(unset.size());
}

// Owners are not made first: a seam that has not registered yet has nothing to take back.
void SeamRegistry::ResetAll() {
    std::vector<std::function<void()>> resets;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& e : entries_)
            if (e.reset) resets.push_back(e.reset);
    }
    // Outside the lock: a reset may touch other seams' owners.
    for (const auto& reset : resets) reset();
}

void SeamRegistry::AskedUnset(std::string_view name) {
    const std::string message = "seam asked before anything was installed: " + std::string(name);
    engine::Debug::LogError(message);
    // The log may be captured; the reason must reach the console all the same.
    std::fprintf(stderr, "%s\n", message.c_str());
    // abort need not flush open streams, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}

}  // namespace tessavel
