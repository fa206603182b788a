/*
 * Downloads one file at a time and can continue an earlier partial one. Bytes already held sit in
 * a ".temp" file beside the target, and its length decides the Range header of the next request.
 * The new body arrives in a separate ".temp.chunk" file, which OnComplete appends to the temporary
 * file or puts in its place, depending on the server's answer. Only then is the result moved to
 * the save path, so a file found there counts as finished and DownLoad does not fetch it again.
 */
#include "framework/assets/DownloadWithProgressMgr.h"

#include <cstdint>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/io/File.h"
#include "framework/LogUtility.h"
#include "persistence/FileUtility.h"

namespace tessavel {

namespace {

// Adds the whole of one file to the end of another. The flush comes before the state is read, so a
// write error still held in the buffer is noticed.
bool AppendFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::app);
    if (!in || !out) return false;
    // Inserting an empty stream buffer counts as a failed write; an empty range appends nothing.
    if (in.peek() != std::ifstream::traits_type::eof()) out << in.rdbuf();
    out.flush();
    return static_cast<bool>(out);
}

// The first byte of a "bytes <first>-<last>/<length>" range; -1 when the text is not one.
int64_t RangeStart(const std::string& contentRange) {
    size_t i = 0;
    while (i < contentRange.size() && contentRange[i] == ' ') ++i;
    if (contentRange.compare(i, 6, "bytes ") != 0) return -1;
    i += 6;
    int64_t first = 0;
    const size_t digits = i;
    for (; i < contentRange.size() && contentRange[i] >= '0' && contentRange[i] <= '9'; ++i) {
        // Stops before the next step could overflow: up to this bound, ten times the value plus 9
        // still fits in 64 bits.
        if (first > (INT64_MAX - 9) / 10) return -1;
        first = first * 10 + (contentRange[i] - '0');
    }
    if (i == digits || i >= contentRange.size() || contentRange[i] != '-') return -1;
    return first;
}

}  // namespace

DownloadBreakResumeHandler::DownloadBreakResumeHandler(std::string saveFilePath, bool removeOld,
                                                       std::function<void(int64_t)> totalLength,
                                                       std::function<void(int64_t)> contentLength,
                                                       std::function<void(float)> progress,
                                                       std::function<void(const std::string&)> complete)
    : _saveFilePath(std::move(saveFilePath)),
      _tempFilePath(_saveFilePath + ".temp"),
      EventTotalLengthAction(std::move(totalLength)),
      EventContentLengthAction(std::move(contentLength)),
      EventProgressAction(std::move(progress)),
      EventCompleteAction(std::move(complete)) {
    auto slash = _saveFilePath.find_last_of('/');
    FileName = slash == std::string::npos ? _saveFilePath : _saveFilePath.substr(slash + 1);
    engine::File::CreateDirectories(engine::File::ParentPath(_saveFilePath));
    if (removeOld) engine::File::Remove(_tempFilePath);
    // The temporary file's length is the offset to resume from; a missing or just removed file
    // gives 0, which means a full download.
    DownloadFileLength = static_cast<int64_t>(engine::File::Size(_tempFilePath).value_or(0));
}

void DownloadBreakResumeHandler::OnProgress(uint64_t received, int64_t total, bool whole) {
    // The server's total covers only the body of this request. With 400 bytes held and 600 to
    // come, the full length is 1000, and after 300 received bytes the progress is 0.7. When the
    // server sends the whole file, the held bytes must not be counted.
    const int64_t before = whole ? 0 : DownloadFileLength;
    // The lengths are reported once, at the first call that knows the total; a negative total
    // means it is not known yet.
    if (total >= 0 && !lengthReported_) {
        lengthReported_ = true;
        TotalFileLength = before + total;
        if (EventTotalLengthAction) EventTotalLengthAction(TotalFileLength);
        if (EventContentLengthAction) EventContentLengthAction(total);
    }
    if (TotalFileLength > 0 && EventProgressAction) {
        EventProgressAction(static_cast<float>(before + static_cast<int64_t>(received)) /
                            static_cast<float>(TotalFileLength));
    }
}

void DownloadBreakResumeHandler::OnComplete(const std::string& chunkPath, long responseCode,
                                            const std::string& contentRange) {
    bool ok;
    // A 206 answer carries only part of the file, so its starting point is checked; any other
    // successful answer holds the file from byte 0.
    const int64_t first = responseCode == 206 ? RangeStart(contentRange) : 0;
    // With 400 bytes held, a part starting at 400 is appended, and so is one whose range cannot be
    // read. A part starting at 0 replaces the temporary file, and one starting at 300 would
    // corrupt it, so both pieces are dropped.
    if (responseCode == 206 && (first < 0 || first == DownloadFileLength)) {
        ok = AppendFile(chunkPath, _tempFilePath);
        engine::File::Remove(chunkPath);
    } else if (first == 0) {
        // The server sent the whole file (it ignored the range, or nothing was there before).
        engine::File::Remove(_tempFilePath);
        ok = engine::File::Move(chunkPath, _tempFilePath);
    } else {
        LogUtility::LogError("断点续传起点不符（" + contentRange + "），重新下载 " + _saveFilePath);
        engine::File::Remove(chunkPath);
        engine::File::Remove(_tempFilePath);
        DownloadFileLength = 0;
        Success = false;
        return;
    }
    Success = ok && engine::File::Exists(_tempFilePath);
    if (Success) {
        // The old target is removed only once the temporary file is complete, which leaves the
        // path free for the move.
        engine::File::Remove(_saveFilePath);
        Success = engine::File::Move(_tempFilePath, _saveFilePath);
    }
    if (!Success) LogUtility::LogError("断点续传文件写入失败 " + _saveFilePath);
    if (EventCompleteAction) EventCompleteAction(_saveFilePath);
}

void DownloadBreakResumeHandler::OnError(long responseCode) {
    // Status 416 means the server cannot serve the requested range, so the held bytes are useless
    // and the next call starts from zero. Other errors leave the temporary file for a later
    // resume.
    if (responseCode != 416) return;
    LogUtility::LogError("断点续传范围被拒绝，重新下载 " + _saveFilePath);
    engine::File::Remove(_tempFilePath);
    DownloadFileLength = 0;
}

void DownloadWithProgressMgr::DownLoad(const DownloadTaskData& data, const std::string& newVersion,
                                       std::function<void(int64_t)> eventTotalLengthAction,
                                       std::function<void(int64_t)> eventContentLengthAction,
                                       std::function<void(float)> eventProgressAction,
                                       std::function<void(const std::string&)> eventCompleteAction) {
    if (data.Link.empty() || data.SaveFilePath.empty()) {
        LogUtility::LogError("下载链接或文件路径为空");
        return;
    }
    engine::File::CreateDirectories(engine::File::ParentPath(data.SaveFilePath));
    // A file already at the save path completes the call at once, without a request and without
    // comparing versions.
    if (engine::File::Exists(data.SaveFilePath)) {
        if (eventCompleteAction) eventCompleteAction(data.SaveFilePath);
        return;
    }
    const std::string folder =
        engine::File::Join(engine::Application::Instance().persistentDataPath(), DownloadCacheFolderName);
    engine::File::CreateDirectories(folder);
    const std::string versionFile = engine::File::Join(folder, DownloadCacheFileName);
    bool removeOld = false;
    // The version file is shared by all downloads. When its text differs from newVersion, the
    // partial file may belong to older content, and joining the two would mix versions, so the
    // handler is told to remove it.
    if (FileUtility::ReadStringFromFile(versionFile) != newVersion) {
        FileUtility::WriteStringToFile(newVersion, versionFile);
        removeOld = true;
    }
    // One request is kept at a time, so a new call cancels the one still running.
    if (request_) request_->Cancel();
    auto handler = std::make_shared<DownloadBreakResumeHandler>(
        data.SaveFilePath, removeOld, std::move(eventTotalLengthAction), std::move(eventContentLengthAction),
        std::move(eventProgressAction), std::move(eventCompleteAction));
    _downloadBreakResumeHandler = handler;

    engine::HttpOptions options;
    options.timeout = std::chrono::milliseconds(0);
    if (handler->DownloadFileLength > 0) {
        // With 400 bytes held this asks for "bytes=400-", everything from the first byte that is
        // not there yet.
        options.headers.emplace_back("Range", "bytes=" + std::to_string(handler->DownloadFileLength) + "-");
    }
    const std::string chunk = handler->tempFilePath() + ".chunk";
    engine::Ref<DownloadWithProgressMgr> self(this);
    // The progress callback asks the request whether the server honoured the range.
    auto requestRef = std::make_shared<std::weak_ptr<engine::HttpRequest>>();
    request_ = client().Download(
        data.Link, chunk, options,
        [self, handler, chunk](engine::HttpRequest& request) {
            if (request.succeeded()) {
                handler->OnComplete(chunk, request.responseCode(), request.header("Content-Range"));
            } else {
                handler->OnError(request.responseCode());
            }
            // A later DownLoad may have put its own handler and request in place by now; the
            // comparison keeps an older request's callback from clearing them.
            if (auto* mgr = self.get(); mgr && mgr->_downloadBreakResumeHandler == handler) {
                mgr->_downloadBreakResumeHandler.reset();
                mgr->request_.reset();
            }
        },
        [handler, requestRef](uint64_t received, int64_t total) {
            const auto request = requestRef->lock();
            // Status 200 means the server ignored the range and is sending the whole file, so
            // progress counts from zero.
            handler->OnProgress(received, total, request && request->responseCode() == 200);
        });
    *requestRef = request_;
}

}  // namespace tessavel
