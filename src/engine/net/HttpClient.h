#pragma once
// HTTP GET to memory, downloads to file, and POST, PUT and DELETE with a body, over libcurl's multi
// interface. Nothing blocks: the
// owner calls Poll() once a frame on the main thread (the shared Instance() polls itself in the
// Input phase), which starts queued requests, moves transfers along and completes them.
//
// TLS certificates and host names are always verified. GET follows redirects over http and https
// only; POST, PUT and DELETE follow none (a body must not be sent on to where a redirect points) and
// take http and https links only. "file://" links work like any other for GET, so a local content
// folder serves as the server.
// At most maxConcurrent() requests run at once; the others wait in order.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class HttpClient;
struct HttpClientAccess;

enum class HttpState { Queued, Running, Succeeded, Failed, Cancelled };

struct HttpOptions {
    // Whole-request limit, from when the request starts running; 0 means none.
    std::chrono::milliseconds timeout{15000};
    std::chrono::milliseconds connectTimeout{10000};
    std::vector<std::pair<std::string, std::string>> headers;
    // Bodies kept in memory are refused beyond this size.
    uint64_t maxBodyBytes = 256ull << 20;
};

// One request. Shared between the client and the caller; read it from the main thread.
class HttpRequest {
public:
    using Callback = std::function<void(HttpRequest&)>;
    using Progress = std::function<void(uint64_t received, int64_t total)>;

    const std::string& url() const { return url_; }
    // "GET", "POST", "PUT" or "DELETE".
    const std::string& method() const { return method_; }
    HttpState state() const { return state_; }
    bool isDone() const {
        return state_ == HttpState::Succeeded || state_ == HttpState::Failed ||
               state_ == HttpState::Cancelled;
    }
    // A transfer that completed with a 2xx status (or any file:// read that worked).
    bool succeeded() const { return state_ == HttpState::Succeeded; }
    // HTTP status; 0 before a response and for file:// links. Known from the status line on, so
    // progress callbacks can read it.
    long responseCode() const { return responseCode_; }
    // A header of the (last) response by name, any case; empty when it has none.
    std::string header(std::string_view name) const;
    // Why it failed: the transfer error, "HTTP 404", "Cancelled"; empty on success.
    const std::string& error() const { return error_; }
    // The body of a memory request (also of an error response).
    const std::vector<uint8_t>& body() const { return body_; }
    std::string text() const { return {body_.begin(), body_.end()}; }
    std::vector<uint8_t> TakeBody() { return std::move(body_); }
    // Download target; empty for memory requests.
    const std::string& savePath() const { return savePath_; }
    uint64_t bytesReceived() const { return received_; }
    // Length announced by the server, -1 when unknown.
    int64_t totalBytes() const { return total_; }
    // 0..1 when the length is known, else 0 until done.
    float progress() const;

    // Stops the request; its completion runs at once with state Cancelled. Safe after completion.
    void Cancel();

private:
    friend class HttpClient;
    friend struct HttpClientAccess;
    struct Transfer;

    HttpRequest() = default;
    void Finish(HttpState state, std::string error);

    std::string url_;
    std::string method_ = "GET";
    std::string sendBody_;  // the body sent by POST, PUT and DELETE
    std::string contentType_;
    std::string savePath_;
    HttpOptions options_;
    HttpState state_ = HttpState::Queued;
    long responseCode_ = 0;
    std::string error_;
    std::vector<uint8_t> body_;
    std::vector<std::pair<std::string, std::string>> headers_;
    uint64_t received_ = 0;
    uint64_t reported_ = 0;  // last amount handed to onProgress_
    int64_t total_ = -1;
    Callback onComplete_;
    Progress onProgress_;
    HttpClient* client_ = nullptr;
    std::unique_ptr<Transfer> transfer_;
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;

// The "file://" link of a local path: every byte but letters, digits, "-._~" and "/" written as
// %XX, so a link reads that very file whatever the path holds (a blank, "#", "?", "%").
std::string FileUrl(std::string_view path);

class HttpClient {
public:
    explicit HttpClient(int maxConcurrent = 10);
    ~HttpClient();  // cancels what is left, without running completions
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The game's client, polled every frame by the Application.
    static HttpClient& Instance();

    // Queues a GET whose body is kept in memory.
    HttpRequestPtr Get(const std::string& url, HttpOptions options = {},
                       HttpRequest::Callback onComplete = {});
    // Queues a GET whose body goes to `savePath` (folders created). The body is written to
    // "<savePath>.part" and renamed into place on success; a failed download leaves no file.
    HttpRequestPtr Download(const std::string& url, const std::string& savePath, HttpOptions options = {},
                            HttpRequest::Callback onComplete = {}, HttpRequest::Progress onProgress = {});

    // Queue a request that sends `body` as `contentType` (none for an empty type) and keeps the
    // answer in memory, an error answer's body included. They follow no redirect: a 3xx completes
    // as failed with its status.
    HttpRequestPtr Post(const std::string& url, std::string body, std::string contentType,
                        HttpOptions options = {}, HttpRequest::Callback onComplete = {});
    HttpRequestPtr Put(const std::string& url, std::string body, std::string contentType,
                       HttpOptions options = {}, HttpRequest::Callback onComplete = {});
    HttpRequestPtr Delete(const std::string& url, std::string body = {}, std::string contentType = {},
                          HttpOptions options = {}, HttpRequest::Callback onComplete = {});

    // Advances every transfer without waiting; completions run from here.
    void Poll();
    // Polls until every request is done or `limit` passes; true when idle. For tools and tests.
    bool WaitAll(std::chrono::milliseconds limit);

    void SetMaxConcurrent(int n) { maxConcurrent_ = n < 1 ? 1 : n; }
    int maxConcurrent() const { return maxConcurrent_; }
    int runningCount() const { return static_cast<int>(running_.size()); }
    int queuedCount() const { return static_cast<int>(queued_.size()); }
    void CancelAll();

private:
    friend class HttpRequest;
    HttpRequestPtr Enqueue(HttpRequestPtr request);
    HttpRequestPtr Send(const char* method, const std::string& url, std::string body, std::string contentType,
                        HttpOptions options, HttpRequest::Callback onComplete);
    bool Start(const HttpRequestPtr& request);
    void Detach(HttpRequest& request);
    void Complete(const HttpRequestPtr& request, int curlCode);

    struct Multi;
    std::unique_ptr<Multi> multi_;
    int maxConcurrent_;
    std::vector<HttpRequestPtr> queued_;
    std::vector<HttpRequestPtr> running_;
};

}  // namespace engine
