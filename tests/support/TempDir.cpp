/*
 * Each TempDir makes its folder with mkdtemp and enters the path in a fixed table, which the
 * SIGABRT handler walks to delete the folders still in use. The destructor frees the slot and then
 * removes the folder itself.
 */
#include "support/TempDir.h"

#include <fcntl.h>
#include <ftw.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <stdexcept>

namespace engine::testing {
namespace {

// The live folders, in fixed storage so the abort handler reads them without allocating.
constexpr int kSlots = 64;
constexpr size_t kPathRoom = 512;
char gPaths[kSlots][kPathRoom];
std::atomic<bool> gUsed[kSlots];
std::mutex gSlotsMutex;

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
    return ::remove(path);
}

void OnAbort(int signal) {
    // FTW_DEPTH visits a folder's contents before the folder, which remove() needs empty; FTW_PHYS
    // keeps the walk from following symbolic links.
    for (int i = 0; i < kSlots; ++i)
        if (gUsed[i].load()) ::nftw(gPaths[i], RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    // Dies of the signal as it would have without the handler.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Returns -1 for an overlong path or a full table; the folder still works, but only the destructor
// removes it.
int Claim(const std::string& path) {
    static std::once_flag installed;
    std::call_once(installed, [] {
        struct sigaction action {};
        action.sa_handler = OnAbort;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGABRT, &action, nullptr);
    });
    if (path.size() >= kPathRoom) return -1;
    std::lock_guard lock(gSlotsMutex);
    for (int i = 0; i < kSlots; ++i) {
        if (gUsed[i].load()) continue;
        std::memcpy(gPaths[i], path.c_str(), path.size() + 1);
        // Set after the copy, because the handler takes no lock and must not read a half-written
        // path.
        gUsed[i].store(true);
        return i;
    }
    return -1;
}

void Release(int slot) {
    if (slot < 0) return;
    std::lock_guard lock(gSlotsMutex);
    gUsed[slot].store(false);
}

}  // namespace

TempDir::TempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = pattern;
    slot_ = Claim(path_);
}

TempDir::~TempDir() {
    Release(slot_);
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace engine::testing
