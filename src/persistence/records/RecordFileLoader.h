#pragma once
// Reading a record file for a load task (worker thread). A file that is there but does not hold
// the record is moved aside to "<path>.damaged" before anything else happens, so the next save
// cannot overwrite the only copy of what it held; then the backup is tried. Falling back to the
// backup or to nothing is logged as an error. A missing file is not an error: a new player has none.
#include <memory>
#include <string>

#include "engine/io/File.h"
#include "framework/LogUtility.h"
#include "persistence/FileUtility.h"
#include "persistence/nrbf/Nrbf.h"

namespace tessavel::records {

inline constexpr std::string_view DamagedSuffix = ".damaged";

inline std::string DamagedPath(const std::string& path) { return path + std::string(DamagedSuffix); }

// Moves a damaged file aside; a file kept aside earlier gives way to the newer one.
void KeepDamagedFileAside(const std::string& path, const std::string& reason);

template <class T>
std::unique_ptr<T> LoadRecordFile(const std::string& path) {
    if (path.empty()) return nullptr;
    if (engine::File::Exists(path)) {
        std::string error;
        auto bytes = engine::File::ReadAllBytes(path, FileUtility::RecordLimits().maxBytes, &error);
        if (bytes && !bytes->empty()) {
            auto record = std::make_unique<T>();
            nrbf::Error decoded = nrbf::ReadInto(*bytes, *record, FileUtility::RecordLimits());
            if (!decoded) return record;
            error = decoded.ToString();
        } else if (bytes) {
            error = "empty file";
        }
        KeepDamagedFileAside(path, error);
        // The main file is gone now, so this reads the backup.
        auto fromBackup = FileUtility::DeSerializeBinaryFromFile<T>(path, false, true);
        if (fromBackup) {
            LogUtility::LogError(path + " was unreadable; loaded its backup");
            return fromBackup;
        }
        LogUtility::LogError(path + " was unreadable and has no usable backup; starting from a new record");
        return nullptr;
    }
    // No main file (a save may have been cut short before its rename): the backup, if any.
    return FileUtility::DeSerializeBinaryFromFile<T>(path, false, true);
}

}  // namespace tessavel::records
