#pragma once
// The save folder at start-up: made when missing, then cleared of the temporaries that writes cut
// short by a kill or a power loss left anywhere below it (see engine::File::WriteAtomic). Runs
// before anything reads or writes there, so that nothing mistakes a leftover for a save and the
// leftovers of files never written again do not pile up.
#include <string>

namespace tessavel {

class SaveFolder {
public:
    // False (with the reason) when the folder cannot be made; the temporaries removed are logged.
    static bool Prepare(const std::string& folder, std::string* error = nullptr);
};

}  // namespace tessavel
