#pragma once
// Fetches files from the content server into the persistent folder. Tasks wait in a list; at most
// MaxDownloadCount requests are in flight; finished requests are handled one per frame, retried
// as their task allows, written on the worker thread, and announced by the value events the
// caller named (payload: a copy of the task's DownloadTaskData).
//
// A task for a file that is already waiting, in flight or being written does not start a second
// transfer: it joins the first one and hears the same outcome under its own event names.
#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/net/HttpClient.h"
#include "framework/Singleton.h"
#include "framework/assets/DownloadTaskData.h"
#include "persistence/TaskBase.h"

namespace tessavel {

struct DownloadData {
    engine::HttpRequestPtr WebRequest;
    std::shared_ptr<tessavel::DownloadTaskBase> DownloadTaskBase;
    int RetryTimes = 0;
    std::string FilePath;
};

// Writes a downloaded body whole (temporary file and rename) and says on the main thread whether
// it was written.
class SaveDownloadFileTask : public TaskBase {
public:
    using Callback = std::function<void(bool written)>;
    SaveDownloadFileTask(std::vector<uint8_t> data, std::string filePath, Callback callback)
        : _data(std::move(data)), _path(std::move(filePath)), _callback(std::move(callback)) {}
    void DoTask() override;
    void TaskCallback() override;

private:
    std::vector<uint8_t> _data;
    std::string _path;
    Callback _callback;
    bool _written = false;
};

class DownloadSimpleManager : public Singleton<DownloadSimpleManager> {
public:
    static constexpr int MaxDownloadCount = 10;
    static constexpr int MaxRetryCount = 5;
    static constexpr std::chrono::milliseconds RequestTimeout{15000};
    static constexpr const char* DiskFullError = "Disk Full";
    static constexpr const char* WriteFailedError = "Write Failed";

    void AddTask(std::shared_ptr<DownloadTaskBase> task);
    void InsertTask(std::shared_ptr<DownloadTaskBase> task);
    bool IsAlreadyInQueue(const std::string& filePath) const;

    // The per-frame step: start waiting tasks, handle one finished request, collect finished ones.
    void Update();
    // Puts Update in its slot of the ManagerFrameDriver.
    static void AddFrameStep();

    void AddWaitDownload(const std::shared_ptr<DownloadTaskBase>& downloadTaskBase);
    void AddRetryWaitDownload(DownloadData data);

    // Tasks tell the manager their file's outcome has been announced; the tasks that joined it
    // then hear it too. `written` is false for a failure.
    void TaskOver(const std::string& filePath, bool written, const std::string& errorMsg);
    // Between the hand-over and the end of the worker's write.
    void MarkWriting(const DownloadTaskData& data);

    int currDownloadCount() const { return _currDownloadCount; }
    size_t waitingCount() const { return _downloadTasks.size(); }
    // Save paths of the waiting tasks, front first.
    std::vector<std::string> WaitingPaths() const {
        std::vector<std::string> paths;
        for (const auto& task : _downloadTasks) paths.push_back(task->Data.SaveFilePath);
        return paths;
    }
    size_t finishedCount() const { return _downloadOverList.size(); }

    // Tests: their own client (null = the engine's), a shorter time-out, and a clean state.
    void SetHttpClient(engine::HttpClient* client) { client_ = client; }
    void SetTimeoutForTests(std::chrono::milliseconds timeout) { timeout_ = timeout; }
    void ResetForTests();

private:
    friend class Singleton<DownloadSimpleManager>;
    DownloadSimpleManager() = default;

    bool Join(const std::shared_ptr<DownloadTaskBase>& task);
    void Send(DownloadData data, bool firstAttempt);
    void HandleFinished(DownloadData& data);
    void FailAttempt(DownloadData& data);
    engine::HttpClient& client() const { return client_ ? *client_ : engine::HttpClient::Instance(); }

    std::deque<std::shared_ptr<DownloadTaskBase>> _downloadTasks;
    int _currDownloadCount = 0;
    std::vector<DownloadData> _checkLoadOverList;
    std::deque<DownloadData> _downloadOverList;
    int _checkWebRequestIndex = 0;
    struct Names {
        std::string success;
        std::string failed;
    };
    // Files being written, with the event names their own task announces under.
    std::unordered_map<std::string, Names> writing_;
    std::unordered_map<std::string, std::vector<std::shared_ptr<DownloadTaskBase>>> joined_;
    engine::HttpClient* client_ = nullptr;
    std::chrono::milliseconds timeout_ = RequestTimeout;
};

}  // namespace tessavel
