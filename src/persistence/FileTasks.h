#pragma once
// Tasks over plain files and texts: writing downloaded or cached bytes, removing old cached
// pictures, and turning configuration text into a list or a dictionary on the worker thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/DateTime.h"
#include "persistence/FormatDataUtility.h"
#include "persistence/TaskBase.h"
#include "base/data/CollectionCaches.h"

namespace tessavel {

class SaveFileTask : public TaskBase {
public:
    SaveFileTask(std::vector<uint8_t> data, std::string filePath, std::function<void()> callback = {})
        : _data(std::move(data)), _path(std::move(filePath)), _callback(std::move(callback)) {}
    void DoTask() override;
    void TaskCallback() override;

private:
    std::vector<uint8_t> _data;
    std::string _path;
    std::function<void()> _callback;
};

struct RemoveLevelCacheData {
    int Id = 0;
    // The level also has a downloaded per-level configuration file.
    bool IsActivity = false;
};

// Deletes the cached pictures of the listed levels (and their configuration files); with the
// age test only files older than the kept days: 5 on a high-quality device, else 3.
class RemoveLevelCacheTask : public TaskBase {
public:
    RemoveLevelCacheTask(ListCache::List<RemoveLevelCacheData> idList, bool checkTime,
                         std::function<void()> callback = {});
    void DoTask() override;
    // Empties the list and gives it back to the pool before the callback.
    void TaskCallback() override;

    int keepDay() const { return _keepDay; }

private:
    ListCache::List<RemoveLevelCacheData> _idList;
    std::string _rootFolder;
    std::function<void()> _callback;
    bool _checkTime;
    // Device clock, read on the main thread: UTC ms, to compare with the files' times.
    int64_t _nowTime;
    int _keepDay;
};

// Text parsed with the worker thread's JSON serializer; text that does not parse gives an empty
// collection.
template <class T>
class LoadListTDataWithTextTask : public TaskBase {
public:
    using Callback = std::function<void(std::unique_ptr<std::vector<T>>)>;
    LoadListTDataWithTextTask(std::string text, Callback callback)
        : _text(std::move(text)), _callback(std::move(callback)) {}
    void DoTask() override {
        _data = FormatDataUtility::ConvertJsonToDataInSub<std::vector<T>>(_text);
        if (!_data) _data = std::make_unique<std::vector<T>>();
        TaskIsOver = true;
    }
    void TaskCallback() override {
        _text.clear();
        Callback callback = std::move(_callback);
        _callback = nullptr;
        if (callback) callback(std::move(_data));
        _data.reset();
    }

private:
    std::string _text;
    std::unique_ptr<std::vector<T>> _data;
    Callback _callback;
};

template <class T1, class T2>
class LoadDictionaryTDataWithTextTask : public TaskBase {
public:
    using Map = std::unordered_map<T1, T2>;
    using Callback = std::function<void(std::unique_ptr<Map>)>;
    LoadDictionaryTDataWithTextTask(std::string text, Callback callback)
        : _text(std::move(text)), _callback(std::move(callback)) {}
    void DoTask() override {
        _data = FormatDataUtility::ConvertJsonToDataInSub<Map>(_text);
        if (!_data) _data = std::make_unique<Map>();
        TaskIsOver = true;
    }
    void TaskCallback() override {
        _text.clear();
        Callback callback = std::move(_callback);
        _callback = nullptr;
        if (callback) callback(std::move(_data));
        _data.reset();
    }

private:
    std::string _text;
    std::unique_ptr<Map> _data;
    Callback _callback;
};

}  // namespace tessavel
