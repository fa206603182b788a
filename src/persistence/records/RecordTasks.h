#pragma once
// Load and save tasks of the records. A load task reads its file on the worker thread and hands
// the record to its callback on the main thread; it never fails towards the caller: a missing or
// unreadable file gives the task's fallback (a new record, an empty collection or null). A save
// task writes a private copy (with a JSON copy first in debug mode) and, back on the main thread,
// returns the copy's parts to their pools.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/const/AppConst.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "persistence/TaskBase.h"
#include "persistence/base/ConfigData.h"
#include "persistence/records/BaseData.h"
#include "persistence/records/FragmentData.h"
#include "persistence/records/LevelGameData.h"
#include "persistence/records/RecordFileLoader.h"
#include "persistence/records/RecordPools.h"
#include "persistence/records/UserData.h"

namespace tessavel {

namespace records {

// What a load task gives when the file holds nothing usable.
enum class Fallback {
    NewRecord,  // a record (or collection) with its defaults
    Null,       // nothing: the callback receives null
};

template <class T>
struct LoadDefaults {
    static std::unique_ptr<T> Make() { return std::make_unique<T>(); }
    // Worker thread, on a record the file gave.
    static void AfterRead(T&) {}
};

template <>
struct LoadDefaults<BaseData> {
    static std::unique_ptr<BaseData> Make() { return std::make_unique<BaseData>(); }
    static void AfterRead(BaseData& data) { data.DropDeveloperSwitchesOutsideDebug(); }
};

template <>
struct LoadDefaults<ChargeSaveData> {
    static std::unique_ptr<ChargeSaveData> Make() {
        auto data = std::make_unique<ChargeSaveData>();
        data->ShowAd = true;
        return data;
    }
    static void AfterRead(ChargeSaveData&) {}
};

// The load task: T is the file's root (record, list or map).
template <class T, Fallback kFallback>
class RecordLoadTask : public TaskBase {
public:
    using Callback = std::function<void(std::unique_ptr<T>)>;

    RecordLoadTask(std::string path, Callback callback) : _path(std::move(path)), _callback(std::move(callback)) {}

    void DoTask() override {
        _data = LoadRecordFile<T>(_path);
        if (_data) {
            LoadDefaults<T>::AfterRead(*_data);
        } else {
            _isNew = true;
            if constexpr (kFallback == Fallback::NewRecord) _data = LoadDefaults<T>::Make();
        }
        TaskIsOver = true;
    }

    void TaskCallback() override {
        _path.clear();
        Callback callback = std::move(_callback);
        _callback = nullptr;
        if (callback) callback(std::move(_data));
        _data.reset();
    }

protected:
    std::string _path;
    std::unique_ptr<T> _data;
    Callback _callback;
    // True only when the file gave nothing.
    bool _isNew = false;
};

// The load tasks whose callback also hears whether the record was made because the file gave
// nothing.
template <class T>
class FlaggedRecordLoadTask : public TaskBase {
public:
    using Callback = std::function<void(std::unique_ptr<T>, bool)>;

    FlaggedRecordLoadTask(std::string path, Callback callback) : _path(std::move(path)), _callback(std::move(callback)) {}

    void DoTask() override {
        _data = LoadRecordFile<T>(_path);
        if (_data) {
            LoadDefaults<T>::AfterRead(*_data);
        } else {
            _isNew = true;
            _data = LoadDefaults<T>::Make();
        }
        TaskIsOver = true;
    }

    void TaskCallback() override {
        _path.clear();
        Callback callback = std::move(_callback);
        _callback = nullptr;
        if (callback) callback(std::move(_data), _isNew);
        _data.reset();
    }

protected:
    std::string _path;
    std::unique_ptr<T> _data;
    Callback _callback;
    bool _isNew = false;
};

// The save task: the copy belongs to the task until its completion returns it to the pools.
template <class T>
class RecordSaveTask : public TaskBase {
public:
    RecordSaveTask(std::unique_ptr<T> data, std::string binaryPath, std::string jsonPath)
        : _data(std::move(data)), _path(std::move(binaryPath)) {
        if (AppConst::DebugMode) _uncryptionPath = std::move(jsonPath);
    }

    void DoTask() override {
        if (_data) {
            // A failed debug copy must not cost the real save, so the record file is written anyway.
            if (!_uncryptionPath.empty()) FileUtility::SerializeJsonToFileInSub(*_data, _uncryptionPath);
            FileUtility::SerializeBinaryToFile(*_data, _path);
        }
        TaskIsOver = true;
    }

    void TaskCallback() override {
        ReturnToPools(std::move(_data));
        _path.clear();
        _uncryptionPath.clear();
    }

protected:
    std::unique_ptr<T> _data;
    std::string _uncryptionPath;
    std::string _path;
};

}  // namespace records

using IntListIntMap = std::unordered_map<int, std::vector<int>>;
using IntStringMap = std::unordered_map<int, std::string>;

// ---- Load tasks: (path, callback); the path is the caller's ".bin" path -----------------------------

class LoadUserDataTask : public records::RecordLoadTask<UserData, records::Fallback::NewRecord> {
    using RecordLoadTask::RecordLoadTask;
};
class LoadCommonDataTask : public records::RecordLoadTask<BaseData, records::Fallback::NewRecord> {
    using RecordLoadTask::RecordLoadTask;
};
class LoadFragmentDataTask : public records::FlaggedRecordLoadTask<FragmentData> {
    using FlaggedRecordLoadTask::FlaggedRecordLoadTask;
};
class LoadLevelSaveDataTask
    : public records::RecordLoadTask<LevelGameSaveDataForSerializable, records::Fallback::Null> {
    using RecordLoadTask::RecordLoadTask;
};
class LoadCompleteLevelListTask
    : public records::RecordLoadTask<std::vector<LevelGameSimpleData>, records::Fallback::NewRecord> {
    using RecordLoadTask::RecordLoadTask;
};
class LoadInProgressLevelListTask
    : public records::RecordLoadTask<std::vector<LevelGameSimpleData>, records::Fallback::NewRecord> {
    using RecordLoadTask::RecordLoadTask;
};
class LoadUnLockLevelListTask : public records::RecordLoadTask<std::vector<int>, records::Fallback::NewRecord> {
    using RecordLoadTask::RecordLoadTask;
};
class LoadLevelCompleteDifficultyDataTask
    : public records::RecordLoadTask<IntListIntMap, records::Fallback::NewRecord> {
    using RecordLoadTask::RecordLoadTask;
};
class LoadCompleteLevelComboDataTask : public records::RecordLoadTask<IntStringMap, records::Fallback::NewRecord> {
    using RecordLoadTask::RecordLoadTask;
};
// The root configuration as stored; ConfigData itself carries no codec declaration.
struct PlatformDataRecord {
    std::string Version;
    std::string DownloadLink;
    bool Audit = false;
    static constexpr auto NrbfLayout() {
        using P = PlatformDataRecord;
        return nrbf::Class<P>("PlatformData", nrbf::Member("Version", &P::Version),
                              nrbf::Member("DownloadLink", &P::DownloadLink), nrbf::Member("Audit", &P::Audit));
    }
};
struct ConfigDataRecord {
    PlatformDataRecord Android;
    PlatformDataRecord Ios;
    static constexpr auto NrbfLayout() {
        return nrbf::Class<ConfigDataRecord>("ConfigData", nrbf::Member("Android", &ConfigDataRecord::Android),
                                             nrbf::Member("Ios", &ConfigDataRecord::Ios));
    }
};

// The downloaded root configuration, or null.
class LoadConfigDataTask : public TaskBase {
public:
    using Callback = std::function<void(std::unique_ptr<ConfigData>)>;
    LoadConfigDataTask(std::string path, Callback callback) : _path(std::move(path)), _callback(std::move(callback)) {}
    void DoTask() override;
    void TaskCallback() override;

private:
    std::string _path;
    std::unique_ptr<ConfigData> _data;
    Callback _callback;
};

class LoadMyPhotoCreateListTask
    : public records::RecordLoadTask<std::vector<LevelInfoBaseData>, records::Fallback::NewRecord> {
    using RecordLoadTask::RecordLoadTask;
};
template <class T>
class LoadListTDataWithFileTask : public records::RecordLoadTask<std::vector<T>, records::Fallback::NewRecord> {
    using records::RecordLoadTask<std::vector<T>, records::Fallback::NewRecord>::RecordLoadTask;
};
class LoadAllCompleteLevelListTask : public records::FlaggedRecordLoadTask<std::vector<int>> {
    using FlaggedRecordLoadTask::FlaggedRecordLoadTask;
};
// The flag is "_needSendLog": true when the record was made.
class LoadChargeSaveDataTask : public records::FlaggedRecordLoadTask<ChargeSaveData> {
    using FlaggedRecordLoadTask::FlaggedRecordLoadTask;
};
class LoadPointEventDataTask : public records::FlaggedRecordLoadTask<PointEventData> {
    using FlaggedRecordLoadTask::FlaggedRecordLoadTask;
};

// The preset board of a main-path level: the downloaded JSON file, or null.
class LoadActivitySaveDataTask : public TaskBase {
public:
    using Callback = std::function<void(std::unique_ptr<LevelGameSaveDataForSerializable>)>;
    LoadActivitySaveDataTask(std::string path, Callback callback)
        : _path(std::move(path)), _callback(std::move(callback)) {}
    void DoTask() override;
    void TaskCallback() override;

private:
    std::string _path;
    std::unique_ptr<LevelGameSaveDataForSerializable> _data;
    Callback _callback;
};

// ---- Save tasks: (copy); each builds its own paths ----------------------------------------------

class SaveUserDataTask : public records::RecordSaveTask<UserData> {
public:
    explicit SaveUserDataTask(std::unique_ptr<UserData> data)
        : RecordSaveTask(std::move(data), FileConfig::GetUserDataFilePersistentPath(true),
                         FileConfig::GetUserDataFilePersistentPath(false)) {}
};
class SaveCommonDataTask : public records::RecordSaveTask<BaseData> {
public:
    explicit SaveCommonDataTask(std::unique_ptr<BaseData> data)
        : RecordSaveTask(std::move(data), FileConfig::GetCommonDataFilePersistentPath(true),
                         FileConfig::GetCommonDataFilePersistentPath(false)) {}
};
class SaveFragmentDataTask : public records::RecordSaveTask<FragmentData> {
public:
    explicit SaveFragmentDataTask(std::unique_ptr<FragmentData> data)
        : RecordSaveTask(std::move(data), FileConfig::GetFragmentDataFilePersistentPath(true),
                         FileConfig::GetFragmentDataFilePersistentPath(false)) {}
};
class SaveCompleteListTask : public records::RecordSaveTask<std::vector<LevelGameSimpleData>> {
public:
    explicit SaveCompleteListTask(std::unique_ptr<std::vector<LevelGameSimpleData>> data)
        : RecordSaveTask(std::move(data), FileConfig::GetCompleteLevelListFilePersistentPath(true),
                         FileConfig::GetCompleteLevelListFilePersistentPath(false)) {}
};
class SaveUnlockAndInProgressListTask : public records::RecordSaveTask<std::vector<LevelGameSimpleData>> {
public:
    explicit SaveUnlockAndInProgressListTask(std::unique_ptr<std::vector<LevelGameSimpleData>> data)
        : RecordSaveTask(std::move(data), FileConfig::GetInProgressLevelListFilePersistentPath(true),
                         FileConfig::GetInProgressLevelListFilePersistentPath(false)) {}
};
class SaveUnLockLevelListTask : public records::RecordSaveTask<std::vector<int>> {
public:
    explicit SaveUnLockLevelListTask(std::unique_ptr<std::vector<int>> data)
        : RecordSaveTask(std::move(data), FileConfig::GetUnlockLevelListFilePersistentPath(true),
                         FileConfig::GetUnlockLevelListFilePersistentPath(false)) {}
};
class SaveLevelCompleteDifficultyDataTask : public records::RecordSaveTask<IntListIntMap> {
public:
    explicit SaveLevelCompleteDifficultyDataTask(std::unique_ptr<IntListIntMap> data)
        : RecordSaveTask(std::move(data), FileConfig::GetLevelCompleteDifficultyDataFilePersistentPath(true),
                         FileConfig::GetLevelCompleteDifficultyDataFilePersistentPath(false)) {}
};
class SaveComplateLevelComboDataTask : public records::RecordSaveTask<IntStringMap> {
public:
    explicit SaveComplateLevelComboDataTask(std::unique_ptr<IntStringMap> data)
        : RecordSaveTask(std::move(data), FileConfig::GetCompleteLevelComboDataFilePersistentPath(true),
                         FileConfig::GetCompleteLevelComboDataFilePersistentPath(false)) {}
};
class SaveGalleryLevelListTask : public records::RecordSaveTask<std::vector<int>> {
public:
    explicit SaveGalleryLevelListTask(std::unique_ptr<std::vector<int>> data)
        : RecordSaveTask(std::move(data), FileConfig::GetGalleryLevelListFilePersistentPath(true),
                         FileConfig::GetGalleryLevelListFilePersistentPath(false)) {}
};
class SaveAllCompleteLevelListTask : public records::RecordSaveTask<std::vector<int>> {
public:
    explicit SaveAllCompleteLevelListTask(std::unique_ptr<std::vector<int>> data)
        : RecordSaveTask(std::move(data), FileConfig::GetAllCompleteLevelListFilePersistentPath(true),
                         FileConfig::GetAllCompleteLevelListFilePersistentPath(false)) {}
};
class SaveMyPhotoCreateTask : public records::RecordSaveTask<std::vector<LevelInfoBaseData>> {
public:
    explicit SaveMyPhotoCreateTask(std::unique_ptr<std::vector<LevelInfoBaseData>> data)
        : RecordSaveTask(std::move(data), FileConfig::GetMyPhotoCreateLevelsFilePersistentPath(true),
                         FileConfig::GetMyPhotoCreateLevelsFilePersistentPath(false)) {}
};

// A level's board save. A delete of that level's save made after this task was queued wins: the
// task then writes nothing (see LevelSaveWriteGate).
class SaveLevelDataTask : public records::RecordSaveTask<LevelGameSaveDataForSerializable> {
public:
    SaveLevelDataTask(int levelId, std::unique_ptr<LevelGameSaveDataForSerializable> data);
    void DoTask() override;

private:
    int _levelId;
    uint64_t generation_;
};

}  // namespace tessavel
