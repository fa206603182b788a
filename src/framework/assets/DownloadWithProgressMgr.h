#pragma once
// A resumable download with progress reports. The bytes collect in "<save path>.temp" across
// attempts; a request asks for the rest with a Range header, and the finished file is moved into
// place. A version file in the persistent folder names the content version the partial bytes
// belong to: a new version discards them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/HttpClient.h"
#include "framework/Singleton.h"
#include "framework/assets/DownloadTaskData.h"

namespace tessavel {

class DownloadBreakResumeHandler {
public:
    static constexpr size_t BufferSize = 204800;

    DownloadBreakResumeHandler(std::string saveFilePath, bool removeOld,
                               std::function<void(int64_t)> totalLength,
                               std::function<void(int64_t)> contentLength,
                               std::function<void(float)> progress,
                               std::function<void(const std::string&)> complete);

    // Bytes already in the temporary file: where the next request starts.
    int64_t DownloadFileLength = 0;
    int64_t TotalFileLength = 0;
    std::string FileName;
    bool Success = false;

    const std::string& tempFilePath() const { return _tempFilePath; }
    // The transfer's announced length and received bytes, as the client reports them. `whole`: the
    // server sends the whole file (it ignored the range), so the partial bytes do not count.
    void OnProgress(uint64_t received, int64_t total, bool whole = false);
    // The attempt's bytes, already on disk in `chunkPath`: appended after a partial answer (206)
    // whose `contentRange` ("bytes <first>-<last>/<length>") starts where the temporary file ends,
    // taking the temporary file's place after a whole one (200, or a range from 0). Then the file
    // is moved into place. A range from anywhere else cannot be joined: the attempt fails and the
    // partial bytes go, so the next one asks for the whole file. Without the header the range is
    // taken as asked.
    void OnComplete(const std::string& chunkPath, long responseCode, const std::string& contentRange = {});
    // A failed attempt (`responseCode` is the HTTP status, 0 without one). The temporary file stays
    // for a later resume, unless the server refused the range asked for (416): then the partial
    // bytes cannot be resumed (they may be the whole file, left by an attempt cut short before its
    // rename), and asking for the same range again would fail for ever.
    void OnError(long responseCode);

private:
    std::string _saveFilePath;
    std::string _tempFilePath;
    bool lengthReported_ = false;
    std::function<void(int64_t)> EventTotalLengthAction;
    std::function<void(int64_t)> EventContentLengthAction;
    std::function<void(float)> EventProgressAction;
    std::function<void(const std::string&)> EventCompleteAction;
};

class DownloadWithProgressMgr : public MonoSingleton<DownloadWithProgressMgr> {
public:
    static constexpr const char* DownloadCacheFolderName = "cache";
    static constexpr const char* DownloadCacheFileName = "cache.bin";

    void DownLoad(const DownloadTaskData& data, const std::string& newVersion,
                  std::function<void(int64_t)> eventTotalLengthAction,
                  std::function<void(int64_t)> eventContentLengthAction,
                  std::function<void(float)> eventProgressAction,
                  std::function<void(const std::string&)> eventCompleteAction);

    bool isDownloading() const { return static_cast<bool>(_downloadBreakResumeHandler); }
    // Tests: their own client (null = the engine's).
    void SetHttpClient(engine::HttpClient* client) { client_ = client; }

private:
    engine::HttpClient& client() const { return client_ ? *client_ : engine::HttpClient::Instance(); }

    std::shared_ptr<DownloadBreakResumeHandler> _downloadBreakResumeHandler;
    engine::HttpRequestPtr request_;
    engine::HttpClient* client_ = nullptr;
};

}  // namespace tessavel
