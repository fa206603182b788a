#include "gamedata/records/RecordFileLoader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "base/const/AppConst.h"
#include "engine/io/File.h"
#include "framework/LogUtility.h"

namespace tessavel::records {

namespace {

using engine::File;

// Far more than repeated damage of one file will ever leave.
constexpr int kMaxDamagedCopies = 1000;

enum class Outcome { Loaded, Missing, Unusable };

Outcome Attempt(const std::string& path, const RecordDecoder& decode, std::string& reason) {
    if (!File::Exists(path)) return Outcome::Missing;
    reason.clear();
    auto bytes = File::ReadAllBytes(path, FileUtility::RecordLimits().maxBytes, &reason);
    if (!bytes) return Outcome::Unusable;
    if (bytes->empty()) {
        reason = "empty file";
        return Outcome::Unusable;
    }
    nrbf::Error error = decode(*bytes);
    if (!error) return Outcome::Loaded;
    // A sound record of another type is as unusable here as a damaged one: the save that follows
    // would replace it with a new record.
    reason = error.ToString();
    return Outcome::Unusable;
}

bool NothingAt(const std::string& path) {
    return ::access(path.c_str(), F_OK) != 0 && errno == ENOENT;
}

// Gives `from` the name `to` unless something already has that name: the link fails then, where
// a rename would replace it. Without hard links, a rename after checking that the name is free.
bool MoveWithoutReplacing(const std::string& from, const std::string& to, bool& taken, std::string& error) {
    taken = false;
    if (::link(from.c_str(), to.c_str()) == 0) {
        // The copy is kept even when the original stays: a save may replace that one.
        if (::unlink(from.c_str()) != 0)
            LogUtility::LogError(from + " was copied to " + to + " but not removed: " + std::strerror(errno));
        return true;
    }
    if (errno == EEXIST) {
        taken = true;
        return false;
    }
    if (!NothingAt(to)) {
        taken = true;
        return false;
    }
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    error = std::strerror(errno);
    return false;
}

}  // namespace

std::string DamagedPath(const std::string& path, int index) {
    std::string aside = path + std::string(DamagedSuffix);
    if (index > 0) aside += "." + std::to_string(index);
    return aside;
}

std::string KeepDamagedFileAside(const std::string& path, const std::string& reason) {
    std::string error = "every damaged name is taken";
    for (int index = 0; index < kMaxDamagedCopies; ++index) {
        const std::string aside = DamagedPath(path, index);
        bool taken = false;
        if (MoveWithoutReplacing(path, aside, taken, error)) {
            LogUtility::LogError(path + " is damaged (" + reason + "); kept as " + aside);
            return aside;
        }
        if (!taken) break;
    }
    LogUtility::LogError(path + " is damaged (" + reason + ") and could not be kept aside: " + error);
    return {};
}

bool LoadRecordFileWith(const std::string& path, const RecordDecoder& decode) {
    if (path.empty()) return false;
    std::string reason;
    const Outcome main = Attempt(path, decode, reason);
    if (main == Outcome::Loaded) return true;
    if (main == Outcome::Unusable) KeepDamagedFileAside(path, reason);

    // No main file (a save may have been cut short before its rename) or a damaged one: the backup.
    const std::string backup = File::BackupPath(path);
    const Outcome fallback = Attempt(backup, decode, reason);
    if (fallback == Outcome::Loaded) {
        if (main == Outcome::Unusable) {
            LogUtility::LogError(path + " was unreadable; loaded its backup");
        } else {
            LogUtility::LogWarning(path + " is missing; loaded its backup");
        }
        return true;
    }
    if (fallback == Outcome::Unusable) KeepDamagedFileAside(backup, reason);
    if (main == Outcome::Unusable) {
        LogUtility::LogError(path + " was unreadable and has no usable backup; starting from a new record");
    } else if (fallback == Outcome::Unusable) {
        LogUtility::LogError(path + " is missing and its backup was unreadable; starting from a new record");
    } else if (AppConst::LogOpen) {
        LogUtility::LogWarning("{0} 文件不存在，读取文件失败", path);
    }
    return false;
}

}  // namespace tessavel::records
