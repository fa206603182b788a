#pragma once
// The desktop's purchase service, installed for the game and the demos: the desktop store on the
// system overlay, its ledger in the data folder, answering as its store plan says.
#include <string>

namespace platform {
class DesktopStore;
}

namespace tessavel {

struct StoreServiceOptions {
    std::string planFile;  // the store plan; empty: every initialisation and purchase goes through
};

// False with `error` set when the plan cannot be read; nothing is installed then.
bool InstallStoreServices(const StoreServiceOptions& options, std::string* error);
void RemoveStoreServices();
// The installed store; null when none is.
platform::DesktopStore* InstalledDesktopStore();

}  // namespace tessavel
