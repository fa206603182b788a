#include "persistence/SaveFolder.h"

#include "engine/io/File.h"
#include "framework/LogUtility.h"
#include "persistence/PaymentJournal.h"

namespace tessavel {

bool SaveFolder::Prepare(const std::string& folder, std::string* error) {
    if (!engine::File::CreateDirectories(folder, error)) return false;
    size_t removed = engine::File::RemoveStaleTemporaries(folder);
    if (removed > 0)
        LogUtility::LogWarning(folder + ": removed " + std::to_string(removed) +
                               " temporary file(s) left by interrupted writes");
    // A payment the last run was killed in the middle of is completed before anything reads it.
    PaymentJournal::Replay(folder);
    return true;
}

}  // namespace tessavel
