/*
 * Writes one byte buffer to a file, or deletes the cached pictures and level texts of a list of
 * levels, as tasks in two halves. DoTask does the disk work and ends by setting TaskIsOver, after
 * a logged failure too, so a failed task still counts as finished. TaskCallback belongs after it:
 * it hands control back through the caller's callback and lets go of the inputs.
 */
#include "persistence/FileTasks.h"

#include <chrono>
#include <exception>
#include <filesystem>

#include "base/const/AppConst.h"
#include "engine/core/Application.h"
#include "engine/io/File.h"
#include "framework/DeviceClock.h"
#include "framework/LogUtility.h"
#include "framework/PathU.h"
#include "persistence/FileUtility.h"

namespace tessavel {

void SaveFileTask::DoTask() {
    try {
        FileUtility::WriteBytesToFile(_data, _path);
    } catch (const std::exception& e) {
        LogUtility::LogError("SaveFileTask " + _path + " " + e.what());
    }
    TaskIsOver = true;
}

void SaveFileTask::TaskCallback() {
    // The callback is moved out and the member set to null before the call, since a moved-from
    // std::function has no defined content; a second TaskCallback would then run nothing.
    auto callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback();
    _data.clear();
    _path.clear();
}

RemoveLevelCacheTask::RemoveLevelCacheTask(ListCache::List<RemoveLevelCacheData> idList, bool checkTime,
                                           std::function<void()> callback)
    : _idList(std::move(idList)),
      _rootFolder(engine::File::Join(engine::File::Join(engine::Application::Instance().persistentDataPath(), "Common"),
                                     "DownLoad")),
      _callback(std::move(callback)),
      _checkTime(checkTime),
      _nowTime(DeviceClock::Instance().UtcNowMilliseconds()),
      _keepDay(PathU::IsLowQuality() ? 3 : 5) {}

namespace {

// The file's time as UTC ms. Linux keeps no creation time that every file system reports, so the
// last write stands for it: a cached file is written once.
std::optional<int64_t> FileTimeMs(const std::string& path) {
    std::error_code ec;
    // The error_code overload turns a file that has vanished or cannot be read into an empty
    // result instead of an exception.
    auto time = std::filesystem::last_write_time(path, ec);
    if (ec) return std::nullopt;
    // file_clock may count from another epoch than the system clock, so the time is converted
    // before it can be compared with UTC milliseconds.
    auto system = std::chrono::file_clock::to_sys(time);
    return std::chrono::duration_cast<std::chrono::milliseconds>(system.time_since_epoch()).count();
}

}  // namespace

void RemoveLevelCacheTask::DoTask() {
    if (_idList) {
        const int64_t keepMs = int64_t{_keepDay} * 86'400'000;
        for (const RemoveLevelCacheData& entry : *_idList) {
            const std::string id = std::to_string(entry.Id);
            std::vector<std::string> files = {_rootFolder + "/LittleImage/" + id + ".jpg",
                                              _rootFolder + "/LittleImage/" + id + ".qv",
                                              _rootFolder + "/NormalImage/" + id + ".jpg"};
            if (entry.IsActivity) files.push_back(_rootFolder + "/Activities/Level_" + id + ".txt");
            for (const std::string& file : files) {
                if (!engine::File::Exists(file)) continue;
                if (_checkTime) {
                    auto created = FileTimeMs(file);
                    // A file aged exactly keepMs is still kept: with 3 days that is 259,200,000
                    // ms, and one more millisecond lets it go. A file whose time cannot be read is
                    // deleted like an old one.
                    if (created && _nowTime - *created <= keepMs) continue;
                }
                if (AppConst::LogOpen) LogUtility::Log("删除文件：{0}", file);
                std::string error;
                if (!engine::File::Remove(file, &error)) {
                    // The rest waits for the next clean-up.
                    LogUtility::LogError("RemoveLevelCacheTask " + file + " " + error);
                    TaskIsOver = true;
                    return;
                }
            }
        }
    }
    TaskIsOver = true;
}

void RemoveLevelCacheTask::TaskCallback() {
    if (_idList) _idList->clear();
    ListCache::RecycleList(std::move(_idList));
    auto callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback();
}

}  // namespace tessavel
