/*
 * Moves an unreadable record file to its damaged path and logs how that went, clearing the target
 * first so each record keeps at most one damaged copy.
 */
#include "persistence/records/RecordFileLoader.h"

namespace tessavel::records {

void KeepDamagedFileAside(const std::string& path, const std::string& reason) {
    const std::string aside = DamagedPath(path);
    std::string error;
    engine::File::Remove(aside);
    if (engine::File::Move(path, aside, &error)) {
        LogUtility::LogError(path + " is damaged (" + reason + "); kept as " + aside);
    } else {
        LogUtility::LogError(path + " is damaged (" + reason + ") and could not be kept aside: " + error);
    }
}

}  // namespace tessavel::records
