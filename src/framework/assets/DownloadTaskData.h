#pragma once
// What one file download is: its record, and the tasks that carry it through DownloadSimpleManager.
// Tasks come from DownloadTaskCache and go back to it once their outcome has been announced.
#include <any>
#include <memory>
#include <string>

#include "engine/net/HttpClient.h"

namespace tessavel {

// One picture load; also the payload of a picture download, so a finished download hands it back.
struct TextureQueueData {
    std::string FilePath;
    bool LittleImage = false;
    int LevelId = 0;
};

struct DownloadTaskData {
    std::string Link;
    // The file written on success; also the identity of the download in the queue.
    std::string SaveFilePath;
    // Upper-case hexadecimal MD5 of the body; empty means no check.
    std::string MD5;
    std::string SuccessNotifyName;
    std::string FailedNotifyName;
    // Cleared at the first failure, which grants DownloadSimpleManager::MaxRetryCount retries.
    bool Retry = false;
    std::any NotifyData;
    TextureQueueData NotifyValue;
    std::string ErrorMsg;
    // Fires "DownloadImageRecordFailedTime" with the link at every failed attempt but the last.
    bool SendFailedEveryTime = false;
};

class DownloadTaskBase : public std::enable_shared_from_this<DownloadTaskBase> {
public:
    virtual ~DownloadTaskBase() = default;
    DownloadTaskBase(const DownloadTaskBase&) = delete;
    DownloadTaskBase& operator=(const DownloadTaskBase&) = delete;

    virtual void StartDownload(engine::HttpRequest& request) = 0;
    virtual void DownloadSuccess(engine::HttpRequest& request, const std::string& filePath) = 0;
    virtual void DownloadError(engine::HttpRequest& request, const std::string& errorMsg) = 0;

    // Back to the task's pool (which empties the record); tasks that are not pooled do nothing.
    virtual void ReturnToPool() {}
    // Empties the record (the pool calls it); SleepTime stays.
    void ResetDownloadData() { Data = DownloadTaskData{}; }

    DownloadTaskData Data;
    int SleepTime = 0;

protected:
    DownloadTaskBase() = default;
    // An empty link or save path is logged and leaves the record empty.
    explicit DownloadTaskBase(const DownloadTaskData& data);

    // Fires the failure event (when named) with `errorMsg`, then tells the manager the file is over.
    void AnnounceFailure(const std::string& errorMsg);
    // Fires the success event (when named), then tells the manager the file is over.
    void AnnounceSuccess();
};

// Writes the body on the worker thread; the events fire once the write is over.
class DownloadFileTask : public DownloadTaskBase {
public:
    DownloadFileTask() = default;
    explicit DownloadFileTask(const DownloadTaskData& data) : DownloadTaskBase(data) {}
    void StartDownload(engine::HttpRequest&) override {}
    void DownloadSuccess(engine::HttpRequest& request, const std::string& filePath) override;
    void DownloadError(engine::HttpRequest& request, const std::string& errorMsg) override;
    void ReturnToPool() override;
};

class DownloadImageTask : public DownloadFileTask {
public:
    DownloadImageTask() = default;
    explicit DownloadImageTask(const DownloadTaskData& data) : DownloadFileTask(data) {}
    void ReturnToPool() override;
};

// Writes the body at once on the main thread; not pooled.
class DownloadZipTask : public DownloadTaskBase {
public:
    DownloadZipTask() = default;
    explicit DownloadZipTask(const DownloadTaskData& data) : DownloadTaskBase(data) {}
    void StartDownload(engine::HttpRequest&) override {}
    void DownloadSuccess(engine::HttpRequest& request, const std::string& filePath) override;
    void DownloadError(engine::HttpRequest& request, const std::string& errorMsg) override;
};

// Pool access under the names the callers use.
struct DownloadTaskPools {
    static std::shared_ptr<DownloadFileTask> GetFreeDownloadFileTask();
    static std::shared_ptr<DownloadImageTask> GetFreeDownloadImageTask();
    static void RecycleDownloadFileTask(std::shared_ptr<DownloadFileTask> task);
    static void RecycleDownloadImageTask(std::shared_ptr<DownloadImageTask> task);
};

}  // namespace tessavel
