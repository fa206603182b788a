/*
 * Trades an id token for a server session, keeps that session in the secret store and tells
 * listeners when the signed-in user changes. Requests go through Send, which holds the running
 * ones in running_ and drops a completion once alive_ is gone. The token lives in session_ and the
 * user that callers see in user_; Keep and Forget handle the stored copy, while Change updates
 * user_ and notifies. The answers to the session check and to the account deletion compare the
 * token they were sent with against session_, so a late one cannot undo a newer sign-in.
 */
#include "platform/desktop/account/DesktopAuthService.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Application.h"
#include "engine/net/HttpClient.h"
#include "platform/GameServices.h"
#include "platform/PurchaseService.h"

namespace platform {

namespace {

using Json = nlohmann::json;

// Parses without exceptions: text that is not JSON gives a discarded value, which is not an
// object, so Text reads any name from it as empty.
Json BodyOf(const engine::HttpRequest& request) {
    return Json::parse(request.text(), nullptr, false);
}

// A missing name, a value of another type and a non-object all read as empty, so callers need one
// empty() test. A "user_id" sent as the number 7 reads as empty too.
std::string Text(const Json& object, const char* name) {
    if (!object.is_object()) return {};
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Whether the server answered at all (a refusal), as against a request that never reached it.
bool Answered(const engine::HttpRequest& request) {
    return request.responseCode() >= 400;
}

// The server's own reason, or why it could not be reached.
std::string Reason(const engine::HttpRequest& request) {
    if (Answered(request)) {
        const std::string reason = Text(BodyOf(request), "error");
        // A 503 whose body has no "error" text gives "the game services refused (HTTP 503)".
        return reason.empty()
                   ? "the game services refused (HTTP " + std::to_string(request.responseCode()) + ")"
                   : reason;
    }
    return "the game services cannot be reached: " + request.error();
}

constexpr const char* kNoBase = "the game services are not set";

}  // namespace

DesktopAuthService::DesktopAuthService(DesktopAuthSettings settings) : settings_(std::move(settings)) {
    // The listener captures a weak reference beside this, so it can tell whether the service still
    // exists before it touches a member.
    std::weak_ptr<bool> alive = alive_;
    quitListener_ = engine::Application::Instance().AddQuitListener([this, alive] {
        if (alive.lock()) CancelAll();
    });
    RestoreStoredSession();
}

DesktopAuthService::~DesktopAuthService() {
    engine::Application::Instance().RemoveListener(quitListener_);
    // Must come before the cancelling below: the completions then return at their first line,
    // leave running_ alone and do not call back whoever was waiting.
    alive_.reset();
    // Their completions run at once and find the service gone.
    const auto running = std::move(running_);
    for (const auto& request : running) request->Cancel();
}

std::string DesktopAuthService::Base() const {
    return settings_.base ? settings_.base() : GameServices::Base();
}

void DesktopAuthService::Log(const std::string& line) const {
    if (settings_.log) settings_.log(line);
}

// Starts one request and keeps it in running_ until it completes. An empty token sends no
// Authorization header, which is how the sign-in goes out. The done callback is not called once
// the service is destroyed; otherwise it gets refusals and cancellations as well as successes and
// must tell them apart itself.
std::shared_ptr<engine::HttpRequest> DesktopAuthService::Send(
    const std::string& method, const std::string& path, std::string body, const std::string& token,
    std::function<void(engine::HttpRequest&)> done) {
    engine::HttpClient& http = settings_.http ? *settings_.http : engine::HttpClient::Instance();
    engine::HttpOptions options;
    options.timeout = std::chrono::milliseconds(kTimeoutMs);
    options.connectTimeout = std::chrono::milliseconds(kTimeoutMs);
    options.maxBodyBytes = 64 * 1024;
    if (!token.empty()) options.headers.emplace_back("Authorization", "Bearer " + token);
    std::weak_ptr<bool> alive = alive_;
    auto complete = [this, alive, done = std::move(done)](engine::HttpRequest& request) {
        if (!alive.lock()) return;
        // Removed before done runs, so done already sees busy() without this request and may start
        // another one.
        std::erase_if(running_, [&request](const auto& r) { return r.get() == &request; });
        done(request);
    };
    const std::string url = Base() + path;
    std::shared_ptr<engine::HttpRequest> request;
    if (method == "GET")
        request = http.Get(url, options, std::move(complete));
    else if (method == "DELETE") {
        // Read from body before body is moved away on the next line; a DELETE without a body
        // carries no content type.
        std::string type = body.empty() ? "" : "application/json";
        request = http.Delete(url, std::move(body), std::move(type), options, std::move(complete));
    } else
        request = http.Post(url, std::move(body), "application/json", options, std::move(complete));
    // A request that finished inside the call above has already run its completion. Adding it now
    // would leave it in running_ for good, with busy() stuck at true.
    if (request && !request->isDone()) running_.push_back(request);
    return request;
}

// Takes up the session that Keep wrote, for example
// {"session_token":"t","user_id":"u1","display_name":"Player"}. The token and the user id are
// required and without them the entry is removed; an empty display name is accepted.
void DesktopAuthService::RestoreStoredSession() {
    if (!settings_.secrets) return;
    const auto stored = settings_.secrets->Get(kSecretKey);
    if (!stored) return;
    const Json kept = Json::parse(*stored, nullptr, false);
    Session session{Text(kept, "session_token"), {Text(kept, "user_id"), Text(kept, "display_name")}};
    if (session.token.empty() || session.user.userId.empty()) {
        Log("account: the kept session cannot be read and is dropped");
        settings_.secrets->Remove(kSecretKey);
        return;
    }
    session_ = session;
    // Set directly and not through Change, so restoring sends no notification; CurrentUser()
    // simply has the user from the start.
    user_ = session.user;
    CheckSession();
}

void DesktopAuthService::CheckSession() {
    if (!session_ || Base().empty()) return;
    // Raised before Send, because a request that completes at once clears it inside that call.
    checking_ = true;
    const std::string token = session_->token;
    Send("GET", "/v1/me", {}, token, [this, token](engine::HttpRequest& request) {
        checking_ = false;
        if (!session_ || session_->token != token) return;  // signed out or in again meanwhile
        if (request.succeeded()) {
            const Json me = BodyOf(request);
            const std::string name = Text(me, "display_name");
            // Stores and notifies only for a real difference; an answer without a name leaves the
            // kept one standing.
            if (!name.empty() && name != session_->user.displayName) {
                session_->user.displayName = name;
                Keep(*session_);
                Change(session_->user);
            }
            return;
        }
        // Only a 401 ends the session here. A 500 or a lost connection says nothing about the
        // token, so the user stays signed in.
        if (request.responseCode() == 401) {
            Log("account: the kept session was refused: " + Reason(request));
            Forget();
            Change(std::nullopt);
            return;
        }
        // Offline, or the server failing: the kept user stands.
        if (request.state() != engine::HttpState::Cancelled)
            Log("account: the session could not be checked now");
    });
}

// Writes the three names that RestoreStoredSession reads back, so the two must change together.
// Without a secret store it returns false, which makes a sign-in fail.
bool DesktopAuthService::Keep(const Session& session) {
    if (!settings_.secrets) return false;
    const Json kept{{"session_token", session.token},
                    {"user_id", session.user.userId},
                    {"display_name", session.user.displayName}};
    return settings_.secrets->Set(kSecretKey, kept.dump());
}

// Drops the session from memory and from the store but leaves user_ as it is; callers follow it
// with Change or reset user_ themselves.
void DesktopAuthService::Forget() {
    session_.reset();
    if (settings_.secrets && !settings_.secrets->Remove(kSecretKey))
        Log("account: the kept session could not be removed");
}

void DesktopAuthService::Change(std::optional<AuthUser> user) {
    // An equal user is no change, so listeners are not told twice. Below, user_ is set before the
    // notification so that a listener calling CurrentUser() gets the new value.
    if (user_ == user) return;
    user_ = std::move(user);
    NotifyStateChanged();
}

void DesktopAuthService::SignInWithCredential(const AuthCredential& credential,
                                              std::function<void(const AuthResult&)> done) {
    auto answer = [done = std::move(done)](AuthResult result) {
        if (done) done(result);
    };
    if (Base().empty() || credential.idToken.empty()) {
        const std::string message = Base().empty() ? kNoBase : "the credential has no id token";
        // Answered on the next frame, so the caller's callback does not run before this call has
        // returned.
        RunNextFrame([answer, message] { answer({AuthResult::Outcome::Failed, message, {}}); });
        return;
    }
    Send(
        "POST", "/v1/auth", Json{{"id_token", credential.idToken}}.dump(), {},
        [this, answer](engine::HttpRequest& request) {
            // Tested before the general failure, since a cancelled request has not succeeded
            // either and would be reported as Failed.
            if (request.state() == engine::HttpState::Cancelled)
                return answer({AuthResult::Outcome::Cancelled, {}, {}});
            if (!request.succeeded()) return answer({AuthResult::Outcome::Failed, Reason(request), {}});
            const Json body = BodyOf(request);
            Session session{Text(body, "session_token"), {Text(body, "user_id"), Text(body, "display_name")}};
            if (session.token.empty() || session.user.userId.empty())
                return answer({AuthResult::Outcome::Failed, "the game services answered no session", {}});
            // Stored before it is adopted: if this fails, session_ and user_ are still what they
            // were before the sign-in.
            if (!Keep(session)) {
                // A session that cannot be kept is given back, so none is left open on the server.
                Send("DELETE", "/v1/session", {}, session.token, [](engine::HttpRequest&) {});
                return answer(
                    {AuthResult::Outcome::Failed, "the session could not be kept on this device", {}});
            }
            // The session is in place before listeners hear of the user, and they hear before the
            // caller gets its answer.
            session_ = session;
            Change(session.user);
            answer({AuthResult::Outcome::Succeeded, {}, session.user});
        });
}

void DesktopAuthService::SignOut() {
    if (!session_) return;
    // Copied because Forget clears session_, and the DELETE still has to name the session it ends.
    const std::string token = session_->token;
    Forget();
    if (!Base().empty()) Send("DELETE", "/v1/session", {}, token, [](engine::HttpRequest&) {});
    // Reported on a later frame, as a phone's service reports it.
    user_.reset();
    // The service may be destroyed before that frame comes. CurrentUser() is already empty by
    // then; only the notification waits.
    std::weak_ptr<bool> alive = alive_;
    RunNextFrame([this, alive] {
        if (alive.lock()) NotifyStateChanged();
    });
}

void DesktopAuthService::DeleteCurrentUser(std::function<void(bool, const std::string&)> done) {
    auto answer = [done = std::move(done)](bool ok, const std::string& message) {
        if (done) done(ok, message);
    };
    if (!session_ || Base().empty()) {
        const std::string message = session_ ? kNoBase : "nobody is signed in";
        RunNextFrame([answer, message] { answer(false, message); });
        return;
    }
    const std::string token = session_->token;
    Send("DELETE", "/v1/accounts/me", {}, token, [this, token, answer](engine::HttpRequest& request) {
        if (request.succeeded()) {
            // If another session has replaced this one meanwhile, it is kept, but the deletion is
            // still reported as done.
            if (session_ && session_->token == token) {
                Forget();
                Change(std::nullopt);
            }
            return answer(true, {});
        }
        if (request.state() == engine::HttpState::Cancelled) return answer(false, "cancelled");
        // A 401 means the token no longer holds, so the user is signed out although the deletion
        // itself is answered as failed.
        if (request.responseCode() == 401 && session_ && session_->token == token) {
            Forget();
            Change(std::nullopt);
        }
        answer(false, Reason(request));
    });
}

// Sends no DELETE, unlike SignOut, because the server has already turned the token down. Does
// nothing when nobody is signed in, so repeated calls are harmless.
void DesktopAuthService::SessionRefused() {
    if (!session_) return;
    Log("account: the session was refused; signed out");
    Forget();
    Change(std::nullopt);
}

void DesktopAuthService::CancelAll() {
    // Iterates over a copy, because a cancelled request completes at once and its completion
    // erases it from running_.
    const auto running = running_;
    for (const auto& request : running) request->Cancel();
}

}  // namespace platform
