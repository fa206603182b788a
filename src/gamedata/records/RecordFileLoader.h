#pragma once
// Reading a record file for a load task (worker thread). A file that is there but does not give the
// record (empty, unreadable, damaged, foreign, or a record of another type) is moved aside before
// anything else happens, so that the next save cannot overwrite the only copy of what it held; then
// the backup is tried, and a backup that does not give the record is moved aside too. Each file
// moved aside and each fallback is logged as an error. A missing file is not an error: a new player
// has none.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/io/File.h"
#include "framework/LogUtility.h"
#include "persistence/FileUtility.h"
#include "base/nrbf/Nrbf.h"
#include "base/nrbf/NrbfNulls.h"

namespace tessavel::records {

inline constexpr std::string_view DamagedSuffix = ".damaged";

// Where the `index`-th damaged copy of `path` is kept: "<path>.damaged", then "<path>.damaged.1",
// "<path>.damaged.2" and so on.
std::string DamagedPath(const std::string& path, int index = 0);

// Moves a damaged file aside under the first damaged name not yet taken; copies kept earlier are
// never replaced. The name used, or empty (logged) when the file could not be moved.
std::string KeepDamagedFileAside(const std::string& path, const std::string& reason);

// Decodes the bytes of a file into the caller's record; the error when they do not give it.
using RecordDecoder = std::function<nrbf::Error(std::span<const std::uint8_t>)>;

// Reads the record of `path`, or of its backup, through `decode`; false when neither gave it.
bool LoadRecordFileWith(const std::string& path, const RecordDecoder& decode);

// Every saved record keeps null apart from empty (base/nrbf/NrbfNulls.h).
template <class T>
std::unique_ptr<T> LoadRecordFile(const std::string& path) {
    static_assert(nrbf::KeepsNulls<T>());
    std::unique_ptr<T> value;
    LoadRecordFileWith(path, [&value](std::span<const std::uint8_t> bytes) {
        auto record = std::make_unique<T>();
        nrbf::Error error = nrbf::ReadInto(bytes, *record, FileUtility::RecordLimits());
        if (!error) value = std::move(record);
        return error;
    });
    return value;
}

}  // namespace tessavel::records
