#include "persistence/SaveFolder.h"

#include "engine/io/File.h"
#include "framework/LogUtility.h"

namespace tessavel {

bool SaveFolder::Prepare(const std::string& folder, std::string* error) {
    if (!engine::File::CreateDirectories(folder, error)) return false;
    size_t removed = engine::File::RemoveStaleTemporaries(folder);
    if (removed > 0)
        LogUtility::LogWarning(folder + ": removed " + std::to_string(removed) +
                               " temporary file(s) left by interrupted writes");
    return true;
}

}  // namespace tessavel
