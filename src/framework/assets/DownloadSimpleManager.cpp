/*
 * Carries each download task from a waiting list through an in-flight list and a finished list to
 * its outcome, advanced by Update once per frame. The save path identifies a file at every stage,
 * and writing_ covers the time after a finished entry has left the lists but its bytes are still
 * being stored. Tasks that ask for a busy file are parked in joined_ until TaskOver passes them
 * the outcome. The lists and maps have no lock, so the worker thread touches only the
 * SaveDownloadFileTask it was given.
 */
#include "framework/assets/DownloadSimpleManager.h"

#include <algorithm>

#include "base/const/AppConst.h"
#include "engine/io/Codec.h"
#include "engine/io/File.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ManagerFrameDriver.h"
#include "persistence/FileUtility.h"
#include "persistence/TaskManager.h"

namespace tessavel {

// The body is freed right after the write, so a large download does not stay in memory until the
// callback runs. TaskIsOver is set last, once _written holds the result.
void SaveDownloadFileTask::DoTask() {
    _written = FileUtility::WriteBytesToFile(_data, _path);
    _data.clear();
    _data.shrink_to_fit();
    TaskIsOver = true;
}

void SaveDownloadFileTask::TaskCallback() {
    // The callback is moved out first, so a second call finds nothing to run, and whatever it
    // captured is released when this method returns.
    auto callback = std::move(_callback);
    _callback = nullptr;
    // A throwing write step never set _written.
    if (callback) callback(_written && !TaskError());
}

void DownloadSimpleManager::AddFrameStep() {
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::DownloadSimpleManager,
                                           [] { DownloadSimpleManager::Instance().Update(); });
}

bool DownloadSimpleManager::IsAlreadyInQueue(const std::string& filePath) const {
    for (const auto& task : _downloadTasks) {
        if (task->Data.SaveFilePath == filePath) return true;
    }
    for (const auto& data : _checkLoadOverList) {
        if (data.FilePath == filePath) return true;
    }
    for (const auto& data : _downloadOverList) {
        if (data.FilePath == filePath) return true;
    }
    // A file being written is in none of the three lists, so without this check a second request
    // for it would start a new transfer to the same path.
    return writing_.count(filePath) > 0;
}

void DownloadSimpleManager::AddTask(std::shared_ptr<DownloadTaskBase> task) {
    if (!task) return;
    if (task->Data.Link.empty() || task->Data.SaveFilePath.empty()) {
        LogUtility::LogError("下载任务缺少链接或文件路径");
        return;
    }
    if (IsAlreadyInQueue(task->Data.SaveFilePath)) {
        Join(task);
        return;
    }
    _downloadTasks.push_back(std::move(task));
}

void DownloadSimpleManager::InsertTask(std::shared_ptr<DownloadTaskBase> task) {
    if (!task) return;
    if (task->Data.Link.empty() || task->Data.SaveFilePath.empty()) {
        LogUtility::LogError("下载任务缺少链接或文件路径");
        return;
    }
    // Joining does not move the task already queued for this file, so a file waiting at the back
    // stays there even when it is asked for again through this method.
    if (IsAlreadyInQueue(task->Data.SaveFilePath)) {
        Join(task);
        return;
    }
    _downloadTasks.push_front(std::move(task));
}

bool DownloadSimpleManager::Join(const std::shared_ptr<DownloadTaskBase>& task) {
    const std::string& path = task->Data.SaveFilePath;
    // Gathers the event name pairs under which this file's outcome will already be announced: by
    // its own task, whichever stage it is in, and by the tasks that joined earlier.
    std::vector<Names> announced;
    auto note = [&](const DownloadTaskBase& t) {
        announced.push_back({t.Data.SuccessNotifyName, t.Data.FailedNotifyName});
    };
    for (const auto& t : _downloadTasks) {
        if (t->Data.SaveFilePath == path) note(*t);
    }
    for (const auto& d : _checkLoadOverList) {
        if (d.FilePath == path) note(*d.DownloadTaskBase);
    }
    for (const auto& d : _downloadOverList) {
        if (d.FilePath == path) note(*d.DownloadTaskBase);
    }
    if (auto it = writing_.find(path); it != writing_.end()) announced.push_back(it->second);
    // The lookup creates an empty entry when nobody has joined yet; it is erased again below if
    // this task does not stay.
    auto& joined = joined_[path];
    for (const auto& t : joined) note(*t);

    // A caller whose events are already announced for this file (or who named none) hears nothing
    // new from a second copy.
    const Names mine{task->Data.SuccessNotifyName, task->Data.FailedNotifyName};
    bool heard = mine.success.empty() && mine.failed.empty();
    for (const auto& n : announced) {
        if (n.success == mine.success && n.failed == mine.failed) heard = true;
    }
    // Both names must match for a task to be dropped. If the first task announces "ok" and "bad",
    // a second one with the same pair goes back to its pool, while one with "ok" and "bad2" is
    // kept and fires its own event later.
    if (heard) {
        if (joined.empty()) joined_.erase(path);
        task->ReturnToPool();
        return false;
    }
    joined.push_back(task);
    return true;
}

void DownloadSimpleManager::MarkWriting(const DownloadTaskData& data) {
    writing_[data.SaveFilePath] = Names{data.SuccessNotifyName, data.FailedNotifyName};
}

void DownloadSimpleManager::TaskOver(const std::string& filePath, bool written, const std::string& errorMsg) {
    writing_.erase(filePath);
    auto it = joined_.find(filePath);
    if (it == joined_.end()) return;
    // The list is taken out of the map before any event fires, so a handler may request the same
    // file again without changing the list being walked.
    auto joined = std::move(it->second);
    joined_.erase(it);
    for (const auto& task : joined) {
        if (written && !task->Data.SuccessNotifyName.empty()) {
            DownloadTaskData copy = task->Data;
            EventManager::Instance().FireValueEvent(task->Data.SuccessNotifyName, copy);
        } else if (!written && !task->Data.FailedNotifyName.empty()) {
            // The joined task never ran a request of its own, so the error text is put into its
            // record before the copy for the handlers is made.
            task->Data.ErrorMsg = errorMsg;
            DownloadTaskData copy = task->Data;
            EventManager::Instance().FireValueEvent(task->Data.FailedNotifyName, copy);
        }
        task->ReturnToPool();
    }
}

void DownloadSimpleManager::Send(DownloadData data, bool firstAttempt) {
    engine::HttpOptions options;
    options.timeout = timeout_;
    data.WebRequest = client().Get(data.DownloadTaskBase->Data.Link, options);
    // StartDownload runs once per task; a retry gets a new request but does not call it again.
    if (firstAttempt) data.DownloadTaskBase->StartDownload(*data.WebRequest);
    _checkLoadOverList.push_back(std::move(data));
    // Counts the entries of _checkLoadOverList; Update takes one off when a request moves to the
    // finished list, so finished requests waiting to be handled do not hold up new ones.
    ++_currDownloadCount;
}

void DownloadSimpleManager::AddWaitDownload(const std::shared_ptr<DownloadTaskBase>& downloadTaskBase) {
    DownloadData data;
    data.DownloadTaskBase = downloadTaskBase;
    data.RetryTimes = 0;
    data.FilePath = downloadTaskBase->Data.SaveFilePath;
    Send(std::move(data), true);
}

void DownloadSimpleManager::AddRetryWaitDownload(DownloadData data) {
    data.WebRequest.reset();
    Send(std::move(data), false);
}

// The finished list is served before new results are collected, so a request found done in this
// frame is handled in the next one at the earliest. If three finish together, they are handled
// over three frames.
void DownloadSimpleManager::Update() {
    while (!_downloadTasks.empty() && _currDownloadCount < MaxDownloadCount) {
        auto task = std::move(_downloadTasks.front());
        _downloadTasks.pop_front();
        AddWaitDownload(task);
    }

    if (!_downloadOverList.empty()) {
        DownloadData data = std::move(_downloadOverList.front());
        _downloadOverList.pop_front();
        HandleFinished(data);
        data.WebRequest.reset();
    }

    _checkWebRequestIndex = 0;
    while (_checkWebRequestIndex < static_cast<int>(_checkLoadOverList.size())) {
        auto& data = _checkLoadOverList[_checkWebRequestIndex];
        // Erasing moves the next entry into the current index, so the index advances only past
        // requests that are still running.
        if (data.WebRequest->isDone()) {
            _downloadOverList.push_back(std::move(data));
            _checkLoadOverList.erase(_checkLoadOverList.begin() + _checkWebRequestIndex);
            --_currDownloadCount;
        } else {
            ++_checkWebRequestIndex;
        }
    }
}

void DownloadSimpleManager::HandleFinished(DownloadData& data) {
    auto& task = *data.DownloadTaskBase;
    auto& request = *data.WebRequest;
    const std::string& path = task.Data.SaveFilePath;
    if (request.succeeded()) {
        std::string folder = engine::File::ParentPath(path);
        if (!folder.empty() && !engine::File::DirectoryExists(folder))
            engine::File::CreateDirectories(folder);
        if (engine::File::Exists(path)) engine::File::Remove(path);
        if (folder.empty() || engine::File::DirectoryExists(folder)) {
            if (task.Data.MD5.empty()) {
                try {
                    // A throw while handing over the body ends the task at once with DiskFullError
                    // and without a retry. A write that fails later on the worker thread arrives
                    // through the task's callback as WriteFailedError instead.
                    task.DownloadSuccess(request, path);
                } catch (const std::exception& e) {
                    LogUtility::LogError(std::string("下载文件交付失败 ") + e.what());
                    task.DownloadError(request, DiskFullError);
                }
                return;
            }
            if (engine::Md5::Hex(request.body()) == task.Data.MD5) {
                task.DownloadSuccess(request, path);
                return;
            }
        }
    } else if (AppConst::LogOpen) {
        LogUtility::LogError("下载失败 => " + task.Data.Link + " " + request.error() + " 是否需要重试 => " +
                             (task.Data.Retry ? "True" : "False") + " 剩余重试次数 => " +
                             std::to_string(data.RetryTimes));
    }
    // Reached by a failed request, by a body whose MD5 differs and by a folder that could not be
    // made; all of them use up an attempt in the same way.
    FailAttempt(data);
}

void DownloadSimpleManager::FailAttempt(DownloadData& data) {
    auto& task = *data.DownloadTaskBase;
    auto& request = *data.WebRequest;
    // A task that never asked for retries ends here on its first failure, since its RetryTimes is
    // still 0.
    if (!task.Data.Retry && data.RetryTimes < 1) {
        task.DownloadError(request, request.error());
        return;
    }
    if (task.Data.SendFailedEveryTime) {
        EventManager::Instance().FireObjectEvent(EventName::DownloadImageRecordFailedTime, task.Data.Link);
    }
    // The first failure trades the Retry flag for a count of 5. Failures two to five lower it to
    // 4, 3, 2 and 1 and send again; the sixth brings it to 0 and reports the error, which makes
    // six requests in all.
    if (task.Data.Retry) {
        task.Data.Retry = false;
        data.RetryTimes = MaxRetryCount;
        AddRetryWaitDownload(data);
        return;
    }
    --data.RetryTimes;
    if (data.RetryTimes < 1) {
        task.DownloadError(request, request.error());
        return;
    }
    AddRetryWaitDownload(data);
}

void DownloadSimpleManager::ResetForTests() {
    for (auto& data : _checkLoadOverList) {
        // Requests in flight are cancelled before their entries go. Waiting and joined tasks are
        // dropped without any event.
        if (data.WebRequest) data.WebRequest->Cancel();
    }
    _downloadTasks.clear();
    _checkLoadOverList.clear();
    _downloadOverList.clear();
    _currDownloadCount = 0;
    _checkWebRequestIndex = 0;
    writing_.clear();
    joined_.clear();
    client_ = nullptr;
    timeout_ = RequestTimeout;
}

}  // namespace tessavel
