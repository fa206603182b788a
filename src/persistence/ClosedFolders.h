#pragma once
// Folders of saves that were wiped while the game ends (an account deleted and its local saves
// cleared): from Close on, no file under them is written, moved or made again in this process, so
// neither a save still queued nor the quit's flush of pending saves brings one back. Any thread.
#include <string>
#include <string_view>
#include <vector>

namespace tessavel::ClosedFolders {

void Close(const std::vector<std::string>& folders);
// True when `path` is a closed folder or lies below one; each refused path is logged once.
bool Refuses(std::string_view path);
// Test support: every folder open again.
void ReopenForTests();

}  // namespace tessavel::ClosedFolders
