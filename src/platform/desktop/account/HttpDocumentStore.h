#pragma once
// The desktop's cloud document store, on the game-services server:
//   read    GET  /v1/docs/<path>  -> {"fields": {...}}, 404 for a document that does not exist
//   commit  POST /v1/commit       {"writes": [{"set": {"path", "fields"}} | {"delete": {"path"}}]}
// Each request carries the signed-in session from the secret store as its bearer token and has
// 15 s to finish; a quit cancels what is still running. A 401 means the session is no longer good:
// the request fails, the kept session is dropped and `sessionRefused` signs the player out.
// Without a session or a services base a request fails on the next frame and nothing is sent.
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AccountServices.h"
#include "platform/CloudDocumentStore.h"

namespace engine {
class HttpClient;
class HttpRequest;
}  // namespace engine

namespace platform {

struct HttpDocumentStoreSettings {
    ISecretStore* secrets = nullptr;  // where sign-in keeps its session; kept alive by the caller
    // Unset: GameServices::Base().
    std::function<std::string()> base;
    engine::HttpClient* http = nullptr;  // unset: the game's client
    // The server refused the session (the kept one is already dropped).
    std::function<void()> sessionRefused;
    std::function<void(const std::string&)> log;  // never a secret
};

class HttpDocumentStore final : public ICloudDocumentStore {
public:
    static constexpr int kTimeoutMs = 15000;
    // A whole document with room: the server keeps at most 1 MiB of fields.
    static constexpr size_t kMaxBodyBytes = 2u << 20;

    explicit HttpDocumentStore(HttpDocumentStoreSettings settings);
    ~HttpDocumentStore() override;
    HttpDocumentStore(const HttpDocumentStore&) = delete;
    HttpDocumentStore& operator=(const HttpDocumentStore&) = delete;

    void Read(const std::string& path, ReadDone done) override;
    void Commit(std::vector<DocumentWrite> writes, CommitDone done) override;

    // Cancels every request still running (as a quit does).
    void CancelAll();
    bool busy() const { return !running_.empty(); }

    // A document path as the server names it: "AllUsers/<id>/Data/<Name>" of letters, digits and
    // "_" only, so no path can step outside the documents or need escaping in a URL.
    static bool IsDocumentPath(std::string_view path);
    // The fields of a read's answer {"fields": {...}}; none when the body is not one.
    static std::optional<DocumentFields> ReadFields(std::string_view body);
    // The body of a commit.
    static std::string CommitBody(const std::vector<DocumentWrite>& writes);

private:
    std::optional<std::string> SessionToken() const;
    std::string Base() const;
    void Log(const std::string& line) const;
    // What came of one request.
    struct Reply {
        enum class Kind { Answered, Failed, Cancelled, NotSent };
        Kind kind = Kind::Failed;
        long code = 0;       // the HTTP status, 0 when none came
        std::string body;    // Answered
        std::string why;     // Failed, NotSent
    };
    // Sends with the session; `done` runs once, always on a later frame.
    void Send(const std::string& method, const std::string& path, std::string body,
              std::function<void(const Reply&)> done);
    void Refused(const std::string& token);

    HttpDocumentStoreSettings settings_;
    std::vector<std::shared_ptr<engine::HttpRequest>> running_;
    int quitListener_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
