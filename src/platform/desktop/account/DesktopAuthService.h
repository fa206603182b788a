#pragma once
// The desktop's authentication service, an account on the game-services server:
//   sign-in   POST /v1/auth {id_token} -> the user and a session token
//   restore   at construction the stored session's user is the current user at once; GET /v1/me
//             checks it (a refusal drops it, a failure to connect keeps it: offline the stored id
//             and name stand until a request is refused)
//   sign-out  forgets the session (DELETE /v1/session is sent, unanswered)
//   delete    DELETE /v1/accounts/me; the session goes with the account
// The session token lives in the secret store only: never in a record, the log or analytics. With
// no services base every request fails at once and a stored session still stands. A quit cancels
// what is running: an authentication under way answers Cancelled. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/AccountServices.h"

namespace engine {
class HttpClient;
class HttpRequest;
}  // namespace engine

namespace platform {

struct DesktopAuthSettings {
    ISecretStore* secrets = nullptr;  // required; kept alive by the caller
    // Unset: GameServices::Base().
    std::function<std::string()> base;
    engine::HttpClient* http = nullptr;           // unset: the game's client
    std::function<void(const std::string&)> log;  // the service's own lines; never a secret
};

class DesktopAuthService final : public IAuthService {
public:
    static constexpr const char* kSecretKey = "account-session";
    static constexpr int kTimeoutMs = 15000;

    explicit DesktopAuthService(DesktopAuthSettings settings);
    ~DesktopAuthService() override;
    DesktopAuthService(const DesktopAuthService&) = delete;
    DesktopAuthService& operator=(const DesktopAuthService&) = delete;

    std::optional<AuthUser> CurrentUser() const override { return user_; }
    void SignInWithCredential(const AuthCredential& credential,
                              std::function<void(const AuthResult&)> done) override;
    void SignOut() override;
    void DeleteCurrentUser(std::function<void(bool, const std::string&)> done) override;

    // Another service on the same server refused the session: it is forgotten and the player is
    // signed out at once.
    void SessionRefused();
    // Cancels every request still running (as a quit does).
    void CancelAll();
    bool busy() const { return !running_.empty(); }
    // Whether the start's check of a stored session is still running.
    bool checkingSession() const { return checking_; }

private:
    struct Session {
        std::string token;
        AuthUser user;
    };
    std::string Base() const;
    void Log(const std::string& line) const;
    std::shared_ptr<engine::HttpRequest> Send(const std::string& method, const std::string& path,
                                              std::string body, const std::string& token,
                                              std::function<void(engine::HttpRequest&)> done);
    void RestoreStoredSession();
    void CheckSession();
    bool Keep(const Session& session);
    void Forget();
    void Change(std::optional<AuthUser> user);

    DesktopAuthSettings settings_;
    std::optional<Session> session_;
    std::optional<AuthUser> user_;
    std::vector<std::shared_ptr<engine::HttpRequest>> running_;
    int quitListener_ = 0;
    bool checking_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
