#pragma once
// Load and save tasks of the records. A load task reads its file on the worker thread and hands
// the record to its callback on the main thread; it never fails towards the caller: a missing or
// unreadable file gives the task's fallback (a new record, an empty collection or null). A save
// task writes a private copy (with a JSON copy first in debug mode) and, back on the main thread,
// returns the copy's parts to their pools.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/const/AppConst.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "persistence/PaymentJournal.h"
#include "persistence/TaskBase.h"
#include "base/data/ConfigData.h"
#include "gamedata/records/BaseData.h"
#include "gamedata/records/ConfigDataRecord.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/records/LevelRecords.h"
#include "gamedata/records/RecordFileLoader.h"
#include "gamedata/records/RecordPools.h"
#include "gamedata/records/UserData.h"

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
    static_assert(nrbf::KeepsNulls<T>());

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

// A private copy as one part of a payment (persistence/PaymentJournal.h): encoded and written on
// the worker, with its JSON copy in debug mode; back on the main thread its parts go back to the
// pools.
template <class T>
JournalPart SnapshotPart(std::unique_ptr<T> copy, std::string binaryPath, std::string jsonPath) {
    auto held = std::make_shared<std::unique_ptr<T>>(std::move(copy));
    JournalPart part;
    part.path = std::move(binaryPath);
    part.encode = [held, path = part.path]() -> std::optional<std::vector<uint8_t>> {
        auto bytes = nrbf::Write(**held);
        if (!bytes) {
            LogUtility::LogError("payment: " + path + " not encoded: " + bytes.error.ToString());
            return std::nullopt;
        }
        return std::move(*bytes);
    };
    if (AppConst::DebugMode)
        part.afterWrite = [held, json = std::move(jsonPath)] { FileUtility::SerializeJsonToFileInSub(**held, json); };
    part.done = [held] {
        if (*held) ReturnToPools(std::move(*held));
    };
    return part;
}

// The save task of a record with files of its own: `path(true)` is the record file, `path(false)`
// its JSON copy.
template <class T, std::string (*path)(bool encryption)>
class RecordFileSaveTask : public RecordSaveTask<T> {
public:
    explicit RecordFileSaveTask(std::unique_ptr<T> data)
        : RecordSaveTask<T>(std::move(data), path(true), path(false)) {}
};

}  // namespace records

using IntListIntMap = std::unordered_map<int, std::vector<int>>;
// Combo texts by level id; a null text stays null (the file is written back as it was read).
using IntStringMap = std::unordered_map<int, std::optional<std::string>>;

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
// Debounced records are saved by their SavedRecord, which queues a RecordSaveTask itself; these
// name the task for writing a copy directly.

using SaveUserDataTask = records::RecordFileSaveTask<UserData, &FileConfig::GetUserDataFilePersistentPath>;
using SaveFragmentDataTask =
    records::RecordFileSaveTask<FragmentData, &FileConfig::GetFragmentDataFilePersistentPath>;
using SaveUnLockLevelListTask =
    records::RecordFileSaveTask<std::vector<int>, &FileConfig::GetUnlockLevelListFilePersistentPath>;
using SaveComplateLevelComboDataTask =
    records::RecordFileSaveTask<IntStringMap, &FileConfig::GetCompleteLevelComboDataFilePersistentPath>;
using SaveMyPhotoCreateTask =
    records::RecordFileSaveTask<std::vector<LevelInfoBaseData>,
                                &FileConfig::GetMyPhotoCreateLevelsFilePersistentPath>;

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
