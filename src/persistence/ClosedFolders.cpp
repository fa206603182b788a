/*
 * Holds a process-wide list of closed folders and answers whether a path falls under one. Folders
 * and paths are brought to the same lexical form first, so the test is a plain string comparison.
 * One mutex guards both the list and the set of paths already logged.
 */
#include "persistence/ClosedFolders.h"

#include <filesystem>
#include <mutex>
#include <set>

#include "framework/LogUtility.h"

namespace tessavel::ClosedFolders {

namespace {

struct State {
    std::mutex lock;
    std::vector<std::string> folders;
    std::set<std::string> reported;
};

State& Shared() {
    static State state;
    return state;
}

// The path's lexical form without "." and ".." parts or a trailing "/", so "a/./b" and "a/b/"
// are "a/b".
std::string Normal(std::string_view path) {
    std::string normal = std::filesystem::path(path).lexically_normal().generic_string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

bool Below(const std::string& path, const std::string& folder) {
    if (path == folder) return true;
    // The "/" test after the prefix keeps "a/bc" from counting as below "a/b".
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

}  // namespace

void Close(const std::vector<std::string>& folders) {
    State& s = Shared();
    std::lock_guard guard(s.lock);
    for (const std::string& folder : folders)
        if (!folder.empty()) s.folders.push_back(Normal(folder));
}

bool Refuses(std::string_view path) {
    State& s = Shared();
    std::lock_guard guard(s.lock);
    // With nothing closed, the path is not even normalised.
    if (s.folders.empty() || path.empty()) return false;
    const std::string normal = Normal(path);
    for (const std::string& folder : s.folders) {
        if (!Below(normal, folder)) continue;
        // insert reports true only for a path not yet in the set, which limits the warning to the
        // first refusal.
        if (s.reported.insert(normal).second)
            LogUtility::LogWarning("saves cleared: " + normal + " is not written again");
        return true;
    }
    return false;
}

void ReopenForTests() {
    State& s = Shared();
    std::lock_guard guard(s.lock);
    s.folders.clear();
    s.reported.clear();
}

}  // namespace tessavel::ClosedFolders
