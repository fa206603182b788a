#pragma once
// The player's account as the game's sign-in sees it: the authentication service (who is signed in,
// signing in with a credential, signing out, deleting the account), the account sign-in that asks
// the player and answers an id token, and the secret store that keeps a session between runs.
// Every answer arrives on the main thread. A phone build brings the platform's own services behind
// these; the desktop's sides are in platform/desktop/account.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// ---- Authentication service -------------------------------------------------------------------

struct AuthUser {
    std::string userId;
    std::string displayName;
    bool operator==(const AuthUser&) const = default;
};

// What the authentication service signs in with: an id token from an account sign-in.
struct AuthCredential {
    std::string provider;  // "google.com"
    std::string idToken;
    std::string accessToken;  // none for an id-token credential
    static AuthCredential FromIdToken(std::string idToken);
};

struct AuthResult {
    enum class Outcome { Succeeded, Cancelled, Failed };
    Outcome outcome = Outcome::Failed;
    std::string message;  // why it failed; empty otherwise
    AuthUser user;        // Succeeded
};

class IAuthService {
public:
    virtual ~IAuthService() = default;
    using StateChanged = std::function<void()>;

    // Heard on the main thread whenever the current user may have changed (sign-in, sign-out, a
    // stored session found invalid). Answers an id for RemoveStateChanged.
    int AddStateChanged(StateChanged handler);
    void RemoveStateChanged(int id);

    // None when nobody is signed in.
    virtual std::optional<AuthUser> CurrentUser() const = 0;
    // `done` runs once, on the main thread, on a later frame.
    virtual void SignInWithCredential(const AuthCredential& credential,
                                      std::function<void(const AuthResult&)> done) = 0;
    virtual void SignOut() = 0;
    // Deletes the current user's account; `done(ok, message)` runs once, on a later frame.
    virtual void DeleteCurrentUser(std::function<void(bool ok, const std::string& message)> done) = 0;

protected:
    void NotifyStateChanged();

private:
    std::vector<std::pair<int, StateChanged>> handlers_;
    int nextHandler_ = 1;
};

// No account service: nobody is ever signed in, and every sign-in or deletion fails.
class NoAuthService final : public IAuthService {
public:
    static constexpr const char* kMessage = "no account service";
    std::optional<AuthUser> CurrentUser() const override { return std::nullopt; }
    void SignInWithCredential(const AuthCredential&, std::function<void(const AuthResult&)> done) override;
    void SignOut() override {}
    void DeleteCurrentUser(std::function<void(bool, const std::string&)> done) override;
};

namespace AuthService {
// The default instance.
IAuthService& DefaultInstance();
// Null restores NoAuthService. The caller keeps `service` alive while installed.
void Install(IAuthService* service);
}  // namespace AuthService

// ---- Account sign-in (asks the player) --------------------------------------------------------

struct AccountSignInConfiguration {
    bool requestIdToken = true;
    std::string webClientId;  // the audience the id token is asked for
};

struct AccountSignInResult {
    enum class Outcome { IdToken, Cancelled, Failed };
    Outcome outcome = Outcome::Failed;
    std::string idToken;  // IdToken
    std::string message;  // Failed
};

class IAccountSignIn {
public:
    virtual ~IAccountSignIn() = default;
    virtual bool configured() const = 0;
    virtual void Configure(const AccountSignInConfiguration& configuration) = 0;
    // Asks the player; `done` runs once, on the main thread, on a later frame.
    virtual void SignIn(std::function<void(const AccountSignInResult&)> done) = 0;
};

// No account sign-in: every request fails.
class NoAccountSignIn final : public IAccountSignIn {
public:
    bool configured() const override { return configured_; }
    void Configure(const AccountSignInConfiguration&) override { configured_ = true; }
    void SignIn(std::function<void(const AccountSignInResult&)> done) override;

private:
    bool configured_ = false;
};

namespace AccountSignIn {
IAccountSignIn& Current();
void Install(IAccountSignIn* signIn);
}  // namespace AccountSignIn

// ---- Secret store -----------------------------------------------------------------------------

class ISecretStore {
public:
    virtual ~ISecretStore() = default;
    // None when nothing is kept under the key (or it cannot be read).
    virtual std::optional<std::string> Get(const std::string& key) = 0;
    // False when the secret could not be kept.
    virtual bool Set(const std::string& key, const std::string& secret) = 0;
    // False when it could not be removed; removing a missing key is fine.
    virtual bool Remove(const std::string& key) = 0;
};

// No secret store: nothing is kept.
class NoSecretStore final : public ISecretStore {
public:
    std::optional<std::string> Get(const std::string&) override { return std::nullopt; }
    bool Set(const std::string&, const std::string&) override { return false; }
    bool Remove(const std::string&) override { return true; }
};

namespace SecretStore {
ISecretStore& Current();
void Install(ISecretStore* store);
}  // namespace SecretStore

}  // namespace platform
