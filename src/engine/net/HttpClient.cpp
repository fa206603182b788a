/*
 * Runs HTTP transfers, and file links for GET, on one curl multi handle without threads of its
 * own. The public calls only queue a request; Poll starts queued ones up to the limit, lets curl
 * move data and then completes what has ended, so nothing advances unless Poll or WaitAll is
 * called. Received bytes go to memory or to a ".part" file that is moved over the target on
 * success. User callbacks may cancel requests or queue new ones, which is why lists are copied
 * before loops and a handle is never freed while curl is performing.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/io/File.h"

namespace engine {

// What one running request owns: the curl handle, its header list and the open part file. An fd of
// -1 means the body is collected in memory. The handle must have left the multi handle before this
// is destroyed; Detach keeps that order.
struct HttpRequest::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    int fd = -1;
    std::string partPath;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;
    bool writeFailed = false;
    bool cancelPending = false;

    ~Transfer() {
        if (fd >= 0) ::close(fd);
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }
};

// Owns the curl multi handle. inPerform is true only while curl_multi_perform runs, and tells
// Cancel that it was called from inside a transfer callback.
struct HttpClient::Multi {
    CURLM* handle = nullptr;
    bool inPerform = false;
    Multi() {
        static std::once_flag once;
        // curl's global setup has to come before any handle is made and runs once per process,
        // however many clients exist.
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        handle = curl_multi_init();
    }
    ~Multi() { curl_multi_cleanup(handle); }
};

// The write and progress callbacks need the request's private fields.
struct HttpClientAccess {
    // Takes one chunk of the body. Returning fewer bytes than offered makes curl abort the
    // transfer, so each refusal returns 0; the flags set here let Complete name the real cause
    // instead of curl's general write error.
    static size_t Write(HttpRequest& r, const char* data, size_t n) {
        auto& t = *r.transfer_;
        if (t.cancelPending) return 0;
        if (t.fd >= 0) {
            size_t done = 0;
            while (done < n) {
                ssize_t w = ::write(t.fd, data + done, n - done);
                // ::write may be interrupted by a signal or take only part of the chunk, hence the
                // loop.
                if (w < 0 && errno == EINTR) continue;
                if (w <= 0) {
                    t.writeFailed = true;
                    return 0;
                }
                done += static_cast<size_t>(w);
            }
        } else {
            // Checked before inserting, so the body never grows past the limit: with a limit of 10
            // and 8 bytes held, a chunk of 2 is taken and one of 3 refused. The limit does not
            // apply to downloads into a file.
            if (r.body_.size() + n > r.options_.maxBodyBytes) {
                t.tooLarge = true;
                return 0;
            }
            r.body_.insert(r.body_.end(), data, data + n);
        }
        r.received_ += n;
        return n;
    }

    // One header line. A status line starts a new response (after a redirect or an interim
    // answer), whose headers replace the ones before.
    static size_t Header(HttpRequest& r, const char* data, size_t n) {
        std::string_view line(data, n);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        if (line.substr(0, 5) == "HTTP/") {
            r.headers_.clear();
            const size_t space = line.find(' ');
            if (space != std::string_view::npos) {
                // Three digits; anything longer is no status at all.
                long code = 0;
                size_t digits = 0;
                // "HTTP/1.1 200 OK" gives 200. Digits past the fourth are counted but not added,
                // so a long run cannot overflow `code`; "2000" counts four digits and yields 0.
                for (size_t i = space + 1; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i, ++digits)
                    if (digits < 4) code = code * 10 + (line[i] - '0');
                r.responseCode_ = digits == 3 ? code : 0;
            }
            return n;
        }
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) return n;
        // A line break inside the line (a bare CR) makes it no header: nothing of it is kept.
        if (line.find_first_of("\r\n") != std::string_view::npos) return n;
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
        r.headers_.emplace_back(std::string(line.substr(0, colon)), std::string(value));
        return n;
    }

    // curl calls this repeatedly, even when no data came; a non-zero return aborts the transfer.
    // The user's callback runs only if received_ has grown since the last report.
    static int Progress(HttpRequest& r, curl_off_t total, curl_off_t now) {
        if (!r.transfer_ || r.transfer_->cancelPending) return 1;
        // A total of 0 means curl does not know the size yet, so the last known value stays.
        if (total > 0) r.total_ = total;
        (void)now;
        if (r.onProgress_ && r.received_ > r.reported_) {
            r.reported_ = r.received_;
            // A copy: the callback may cancel the request, which drops the stored one.
            auto progress = r.onProgress_;
            try {
                progress(r.received_, r.total_);
            } catch (...) {
                Debug::LogException(std::current_exception(), "HTTP progress of " + r.url_);
            }
        }
        // Checked again because the callback may just have cancelled this request.
        return r.transfer_ && r.transfer_->cancelPending ? 1 : 0;
    }
};

std::string HttpRequest::header(std::string_view name) const {
    auto same = [](std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    };
    // Searched from the back, so of repeated headers the last one wins. Names match without regard
    // to case; a missing header gives the same empty string as an empty value.
    for (auto it = headers_.rbegin(); it != headers_.rend(); ++it)
        if (same(it->first, name)) return it->second;
    return {};
}

// An unknown total reads as 0 until success, then jumps to 1. With 150 of 600 bytes received the
// result is 0.25.
float HttpRequest::progress() const {
    if (state_ == HttpState::Succeeded) return 1.0f;
    if (total_ <= 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(static_cast<double>(received_) / static_cast<double>(total_)));
}

// Does nothing once the request is done. Otherwise the completion callback runs before this
// returns, even when freeing the transfer has to wait for Poll.
void HttpRequest::Cancel() {
    if (isDone()) return;
    if (client_) {
        if (client_->multi_->inPerform && transfer_) {
            // curl must not lose a handle inside its own callbacks; the transfer aborts itself and
            // the client frees it after the callback returns.
            transfer_->cancelPending = true;
        } else {
            client_->Detach(*this);
        }
    }
    Finish(HttpState::Cancelled, "Cancelled");
}

// State and error are set first so that the callback sees the final result. Moving the callback
// into a local and clearing the progress one also releases what they captured, which may include a
// pointer to this very request. An exception from the callback is logged and does not reach Poll
// or Cancel.
void HttpRequest::Finish(HttpState state, std::string error) {
    state_ = state;
    error_ = std::move(error);
    if (onComplete_) {
        auto callback = std::move(onComplete_);
        onProgress_ = nullptr;
        try {
            callback(*this);
        } catch (...) {
            Debug::LogException(std::current_exception(), "HTTP completion of " + url_);
        }
    }
}

// At least one slot, since with none Poll would never start anything.
HttpClient::HttpClient(int maxConcurrent)
    : multi_(std::make_unique<Multi>()), maxConcurrent_(std::max(1, maxConcurrent)) {}

// Ends every request without running its callbacks, which could otherwise call into a client being
// destroyed. Detach removes the easy handles while multi_ still exists. Clearing client_ keeps
// requests that callers still hold from pointing at the dead client.
HttpClient::~HttpClient() {
    auto all = running_;
    all.insert(all.end(), queued_.begin(), queued_.end());
    for (auto& request : all) {
        Detach(*request);
        request->state_ = HttpState::Cancelled;
        request->error_ = "Cancelled";
        request->onComplete_ = nullptr;
        request->onProgress_ = nullptr;
        request->client_ = nullptr;
    }
}

// The outer static's initializer runs once, so the frame hook that drives Poll is registered a
// single time, on first use.
HttpClient& HttpClient::Instance() {
    static HttpClient* client = [] {
        static HttpClient instance;
        Application::Instance().AddFrameHook(FramePhase::Input, [] { Instance().Poll(); });
        return &instance;
    }();
    return *client;
}

HttpRequestPtr HttpClient::Get(const std::string& url, HttpOptions options,
                               HttpRequest::Callback onComplete) {
    HttpRequestPtr request(new HttpRequest());
    request->url_ = url;
    request->options_ = std::move(options);
    request->onComplete_ = std::move(onComplete);
    return Enqueue(std::move(request));
}

HttpRequestPtr HttpClient::Download(const std::string& url, const std::string& savePath, HttpOptions options,
                                    HttpRequest::Callback onComplete, HttpRequest::Progress onProgress) {
    HttpRequestPtr request(new HttpRequest());
    request->url_ = url;
    request->savePath_ = savePath;
    request->options_ = std::move(options);
    request->onComplete_ = std::move(onComplete);
    request->onProgress_ = std::move(onProgress);
    return Enqueue(std::move(request));
}

HttpRequestPtr HttpClient::Post(const std::string& url, std::string body, std::string contentType,
                                HttpOptions options, HttpRequest::Callback onComplete) {
    return Send("POST", url, std::move(body), std::move(contentType), std::move(options),
                std::move(onComplete));
}

HttpRequestPtr HttpClient::Put(const std::string& url, std::string body, std::string contentType,
                               HttpOptions options, HttpRequest::Callback onComplete) {
    return Send("PUT", url, std::move(body), std::move(contentType), std::move(options),
                std::move(onComplete));
}

HttpRequestPtr HttpClient::Delete(const std::string& url, std::string body, std::string contentType,
                                  HttpOptions options, HttpRequest::Callback onComplete) {
    return Send("DELETE", url, std::move(body), std::move(contentType), std::move(options),
                std::move(onComplete));
}

HttpRequestPtr HttpClient::Send(const char* method, const std::string& url, std::string body,
                                std::string contentType, HttpOptions options,
                                HttpRequest::Callback onComplete) {
    HttpRequestPtr request(new HttpRequest());
    request->url_ = url;
    request->method_ = method;
    request->sendBody_ = std::move(body);
    request->contentType_ = std::move(contentType);
    request->options_ = std::move(options);
    request->onComplete_ = std::move(onComplete);
    return Enqueue(std::move(request));
}

std::string FileUrl(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (char c : path) {
        // Unsigned, because a negative char shifted right would give a negative index into kHex
        // for bytes above 0x7F.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            url.push_back(c);
        } else {
            url.push_back('%');
            url.push_back(kHex[byte >> 4]);
            url.push_back(kHex[byte & 0xF]);
        }
    }
    return url;
}

// Starts nothing, so the completion callback cannot run before the caller has the returned
// pointer. Setting client_ is what lets Cancel find the queue.
HttpRequestPtr HttpClient::Enqueue(HttpRequestPtr request) {
    request->client_ = this;
    queued_.push_back(request);
    return request;
}

void HttpClient::Poll() {
    while (!queued_.empty() && runningCount() < maxConcurrent_) {
        // Taken off the queue before Start, whose failure runs a completion callback that may
        // change the queue. A request that fails to start uses no slot, and the loop goes on to
        // the next.
        HttpRequestPtr next = queued_.front();
        queued_.erase(queued_.begin());
        if (Start(next)) running_.push_back(next);
    }
    if (running_.empty()) return;

    int stillRunning = 0;
    multi_->inPerform = true;
    curl_multi_perform(multi_->handle, &stillRunning);
    multi_->inPerform = false;

    // Collect first: a completion may cancel other requests, which frees their curl handles and
    // the messages that name them.
    std::vector<std::pair<HttpRequestPtr, int>> finished;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_->handle, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        HttpRequest* raw = nullptr;
        // CURLINFO_PRIVATE returns the request pointer stored by Start; looking it up in running_
        // turns it back into a shared owner.
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
        auto it = std::find_if(running_.begin(), running_.end(), [raw](auto& r) { return r.get() == raw; });
        if (it != running_.end()) finished.emplace_back(*it, static_cast<int>(message->data.result));
    }
    for (auto& [request, code] : finished) {
        if (!request->transfer_) continue;  // cancelled by an earlier completion
        if (request->transfer_->cancelPending)
            Detach(*request);  // already completed as cancelled
        else
            Complete(request, code);
    }
    // Requests cancelled from inside a transfer callback.
    auto pending = running_;
    // Looped over a copy because Detach erases from running_.
    for (auto& request : pending)
        if (request->transfer_ && request->transfer_->cancelPending) Detach(*request);
}

// Polls at least once, even with a zero limit. On a timeout it returns false and leaves the
// requests as they are, so later polls can still finish them.
bool HttpClient::WaitAll(std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        Poll();
        if (running_.empty() && queued_.empty()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        int fds = 0;
        // Sleeps up to 5 ms or until a socket is ready, so the loop does not spin.
        curl_multi_wait(multi_->handle, nullptr, 0, 5, &fds);
    }
}

void HttpClient::CancelAll() {
    // A snapshot: Cancel erases from both lists, and requests that completion callbacks queue
    // meanwhile are not cancelled.
    auto all = running_;
    all.insert(all.end(), queued_.begin(), queued_.end());
    for (auto& request : all) request->Cancel();
}

namespace {

size_t OnWrite(char* data, size_t size, size_t count, void* user) {
    return HttpClientAccess::Write(*static_cast<HttpRequest*>(user), data, size * count);
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    return HttpClientAccess::Header(*static_cast<HttpRequest*>(user), data, size * count);
}

int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
    return HttpClientAccess::Progress(*static_cast<HttpRequest*>(user), dlTotal, dlNow);
}

}  // namespace

// Prepares the part file and the curl handle, then adds the handle to the multi. On failure the
// request is already finished and its callback has run, so the caller must not put it in running_.
bool HttpClient::Start(const HttpRequestPtr& request) {
    auto transfer = std::make_unique<HttpRequest::Transfer>();
    HttpRequest& r = *request;
    std::string error;
    if (!r.savePath_.empty()) {
        std::string folder = File::ParentPath(r.savePath_);
        if (!folder.empty() && !File::CreateDirectories(folder, &error)) {
            r.Finish(HttpState::Failed, error);
            return false;
        }
        transfer->partPath = r.savePath_ + ".part";
        // O_TRUNC discards whatever an earlier attempt left; downloads start from the beginning
        // and are not resumed.
        transfer->fd = ::open(transfer->partPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (transfer->fd < 0) {
            r.Finish(HttpState::Failed, "cannot create " + transfer->partPath);
            return false;
        }
    }
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, r.url_.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    if (r.method_ == "GET") {
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
        // A file link may be requested directly, but a redirect may not lead to one.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    } else {
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect answer to these methods is not followed, so a 302 ends in Complete as the
        // failure "HTTP 302".
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        // The body lives in the request, which outlives its transfer.
        if (r.method_ != "DELETE" || !r.sendBody_.empty()) {
            // curl keeps this pointer without copying the data. A POST or PUT with an empty body
            // still sets it, so that a body of length 0 is sent.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.sendBody_.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.sendBody_.size()));
        }
        // POSTFIELDS makes curl send a POST; this replaces the verb for the other methods.
        if (r.method_ != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method_.c_str());
        if (!r.contentType_.empty())
            transfer->headers =
                curl_slist_append(transfer->headers, ("Content-Type: " + r.contentType_).c_str());
        // No wait for "100 Continue": the servers we talk to take the body at once.
        transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    }
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(r.options_.timeout.count()));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.options_.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, request.get());
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, request.get());
    // curl leaves the progress function uncalled unless this is switched off.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    for (auto& [name, value] : r.options_.headers)
        transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
    if (transfer->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    // Handed over before the handle joins the multi, because the callbacks reach the transfer
    // through the request.
    r.transfer_ = std::move(transfer);
    r.state_ = HttpState::Running;
    if (curl_multi_add_handle(multi_->handle, easy) != CURLM_OK) {
        Detach(r);
        r.Finish(HttpState::Failed, "cannot start the request");
        return false;
    }
    return true;
}

// Takes a request out of curl and both lists and removes its part file, without touching its state
// or running callbacks. The lists may hold the last reference, so the caller needs its own if it
// uses the request afterwards.
void HttpClient::Detach(HttpRequest& request) {
    if (request.transfer_) {
        // Must come before reset(), which frees the easy handle. The path is copied because
        // reset() destroys it too, and the part file is closed before it is removed.
        curl_multi_remove_handle(multi_->handle, request.transfer_->easy);
        std::string part = request.transfer_->partPath;
        request.transfer_.reset();
        if (!part.empty()) File::Remove(part);
    }
    auto drop = [&](std::vector<HttpRequestPtr>& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [&](auto& r) { return r.get() == &request; }),
                   list.end());
    };
    drop(running_);
    drop(queued_);
}

// Decides the result of an ended transfer, saves a download and finishes the request. The first
// matching cause becomes the error: our own refusals precede curl's code, which would only report
// a failed write. A file link has status 0 and passes the status checks; 204 succeeds and 404
// fails, with any body received still in the request.
void HttpClient::Complete(const HttpRequestPtr& request, int curlCode) {
    HttpRequest& r = *request;
    auto& t = *r.transfer_;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.responseCode_);
    // An HTTP answer always has a three-digit status; other schemes (file links) have none.
    const bool http = r.url_.starts_with("http://") || r.url_.starts_with("https://");
    bool badStatus = false;
    if (r.responseCode_ < 0 || r.responseCode_ > 999) {
        r.responseCode_ = 0;
        badStatus = true;
    }
    if (http && r.responseCode_ < 100) badStatus = true;
    std::string error;
    if (t.tooLarge) {
        error = "response body larger than " + std::to_string(r.options_.maxBodyBytes) + " bytes";
    } else if (t.writeFailed) {
        error = "cannot write " + t.partPath;
    } else if (curlCode != CURLE_OK) {
        error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(static_cast<CURLcode>(curlCode));
    } else if (badStatus) {
        error = "no valid HTTP status in the answer";
    } else if (r.responseCode_ != 0 && (r.responseCode_ < 200 || r.responseCode_ > 299)) {
        error = "HTTP " + std::to_string(r.responseCode_);
    }
    if (error.empty() && t.fd >= 0) {
        int fd = t.fd;
        // Given up here so that Transfer's destructor does not close the same descriptor number a
        // second time.
        t.fd = -1;
        // Flushed before the move, so the final name does not appear ahead of its data on disk.
        if (::fsync(fd) != 0 || ::close(fd) != 0) error = "cannot write " + t.partPath;
        if (error.empty() && !File::Move(t.partPath, r.savePath_, &error)) error = "cannot save: " + error;
        if (error.empty()) t.partPath.clear();  // moved into place: nothing to clean up
    }
    // Destroys the transfer `t` refers to and frees the slot; Finish comes last because its
    // callback may queue or cancel requests.
    Detach(r);
    HttpState state = error.empty() ? HttpState::Succeeded : HttpState::Failed;
    r.Finish(state, std::move(error));
}

}  // namespace engine
