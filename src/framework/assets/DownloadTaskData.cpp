/*
 * Turns the result of a transfer into a stored file and an announcement. File and image tasks hand
 * the body to the worker thread and finish in its callback, whereas zip tasks write and announce
 * before returning. In both cases the task's own event fires first and TaskOver then informs the
 * tasks that joined it. Pooled tasks must be owned by a shared_ptr, because they call
 * shared_from_this, and they go back to the pool last, since that empties their record.
 */
#include "framework/assets/DownloadTaskData.h"

#include "framework/EventManager.h"
#include "framework/LogUtility.h"
#include "framework/assets/DownloadSimpleManager.h"
#include "persistence/FileUtility.h"
#include "persistence/TaskManager.h"
#include "base/data/RecordCaches.h"

namespace tessavel {

// A rejected record leaves Data at its defaults, and DownloadSimpleManager refuses such a task
// because its link and path are empty.
DownloadTaskBase::DownloadTaskBase(const DownloadTaskData& data) {
    if (data.Link.empty()) {
        LogUtility::LogError("下载链接为空");
        return;
    }
    if (data.SaveFilePath.empty()) {
        LogUtility::LogError("下载文件路径为空");
        return;
    }
    Data = data;
}

void DownloadTaskBase::AnnounceSuccess() {
    // Handlers run inside the fire, so they see the record before the pool empties it.
    std::string path = Data.SaveFilePath;
    if (!Data.SuccessNotifyName.empty()) {
        DownloadTaskData copy = Data;
        EventManager::Instance().FireValueEvent(Data.SuccessNotifyName, copy);
    }
    DownloadSimpleManager::Instance().TaskOver(path, true, {});
}

void DownloadTaskBase::AnnounceFailure(const std::string& errorMsg) {
    std::string path = Data.SaveFilePath;
    if (!Data.FailedNotifyName.empty()) {
        Data.ErrorMsg = errorMsg;
        DownloadTaskData copy = Data;
        EventManager::Instance().FireValueEvent(Data.FailedNotifyName, copy);
    }
    DownloadSimpleManager::Instance().TaskOver(path, false, errorMsg);
}

void DownloadFileTask::DownloadSuccess(engine::HttpRequest& request, const std::string& filePath) {
    auto self = std::static_pointer_cast<DownloadFileTask>(shared_from_this());
    // Marked before the worker gets the body, so the path counts as busy for the whole write;
    // TaskOver removes the mark.
    DownloadSimpleManager::Instance().MarkWriting(Data);
    // The captured self keeps the task alive until the callback has run, even after the manager
    // has dropped its entry.
    TaskManager::Instance().AddThreadTask(
        std::make_shared<SaveDownloadFileTask>(request.TakeBody(), filePath, [self](bool written) {
            if (written) {
                self->AnnounceSuccess();
            } else {
                self->AnnounceFailure(DownloadSimpleManager::WriteFailedError);
            }
            self->ReturnToPool();
        }));
}

void DownloadFileTask::DownloadError(engine::HttpRequest&, const std::string& errorMsg) {
    auto self = shared_from_this();  // the pool may hold the last other reference
    AnnounceFailure(errorMsg);
    ReturnToPool();
}

void DownloadFileTask::ReturnToPool() {
    DownloadTaskPools::RecycleDownloadFileTask(
        std::static_pointer_cast<DownloadFileTask>(shared_from_this()));
}

// DownloadImageTask inherits the file task's success and error steps; this override alone sends it
// back to the image pool.
void DownloadImageTask::ReturnToPool() {
    DownloadTaskPools::RecycleDownloadImageTask(
        std::static_pointer_cast<DownloadImageTask>(shared_from_this()));
}

void DownloadZipTask::DownloadSuccess(engine::HttpRequest& request, const std::string& filePath) {
    const auto& body = request.body();
    // The write is over before this method returns, so the path needs no MarkWriting.
    if (FileUtility::WriteBytesToFile(body, filePath)) {
        AnnounceSuccess();
    } else {
        AnnounceFailure(DownloadSimpleManager::WriteFailedError);
    }
}

void DownloadZipTask::DownloadError(engine::HttpRequest&, const std::string& errorMsg) {
    AnnounceFailure(errorMsg);
}

std::shared_ptr<DownloadFileTask> DownloadTaskPools::GetFreeDownloadFileTask() {
    return DownloadTaskCache::GetFreeTask<DownloadFileTask>();
}

std::shared_ptr<DownloadImageTask> DownloadTaskPools::GetFreeDownloadImageTask() {
    return DownloadTaskCache::GetFreeTask<DownloadImageTask>();
}

void DownloadTaskPools::RecycleDownloadFileTask(std::shared_ptr<DownloadFileTask> task) {
    DownloadTaskCache::RecycleTask(std::move(task));
}

void DownloadTaskPools::RecycleDownloadImageTask(std::shared_ptr<DownloadImageTask> task) {
    DownloadTaskCache::RecycleTask(std::move(task));
}

}  // namespace tessavel
