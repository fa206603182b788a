#pragma once
// The player's account: binds the authentication service once, follows its current user, signs in
// with the account sign-in (the desktop's account sheet), signs out and deletes the account. Every
// cloud operation first asks InLogin; the user id names the cloud documents. Main thread only.
//
// A sign-in answers (success, step, message): (true, 0) signed in; (false, 1) the sign-in was
// cancelled; (false, 2, why) it failed; (false, 3) the authentication was cancelled; (false, 4, why)
// the authentication failed; Sign in with Apple answers (false, 0).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "cloud/AppleLoginManager.h"
#include "framework/Seam.h"
#include "framework/Singleton.h"
#include "gamedata/seams/AppServices.h"
#include "platform/AccountServices.h"

namespace tessavel {

enum class LoginType { None = 0, Facebook = 1, Google = 2, Apple = 3 };

// What sign-in asks of the cloud save: its models registered once sign-in starts, and the player's
// cloud documents deleted before the account goes.
class ICloudAccountData {
public:
    virtual ~ICloudAccountData() = default;
    virtual void InitData() = 0;
    // `finish(true)` once both documents are gone.
    virtual void DeleteServiceDataInOneDoc(std::function<void(bool)> finish) = 0;
};

// No cloud save yet: nothing to register, and nothing can be deleted.
class NoCloudAccountData final : public ICloudAccountData {
public:
    void InitData() override {}
    void DeleteServiceDataInOneDoc(std::function<void(bool)> finish) override {
        if (finish) finish(false);
    }
};

class AccountLoginManager final : public Singleton<AccountLoginManager>, public ISignIn {
public:
    using SigninCallback = std::function<void(bool success, int step, const std::string& message)>;
    // The web client id of the game's account project, the audience of the id tokens.
    static const char* WebClientId();

    ~AccountLoginManager() override;

    // True while the service has a user and the player record still says how they signed in.
    bool InLogin() const override;
    void InitAuth() override;
    void AuthStateChanged();
    void ClearAuth();
    // The per-frame step.
    void Update();
    void SigninWithGoogle(SigninCallback callback);
    void SigninWithApple(SigninCallback callback);
    void SignOut();
    void DeleteAccount(std::function<void(bool)> callback);

    void SetCloudData(ICloudAccountData* data) { cloudData_.Install(data); }
    void InstallNeutralCloudData() { cloudData_.InstallNeutral(); }
    bool isInitAuth() const { return _isInitAuth; }
    void ResetForTests();

    platform::IAuthService* auth = nullptr;
    std::optional<platform::AuthUser> user;
    std::unique_ptr<AppleLoginManager> appleLoginManager = std::make_unique<AppleLoginManager>();
    // The service's id of the current user; after a sign-out still the last user's.
    std::string UserId;

private:
    friend class Singleton<AccountLoginManager>;
    AccountLoginManager() = default;

    void Authenticated(const platform::AuthUser& signedIn, const SigninCallback& callback);

    bool _isInitAuth = false;
    bool _inLogin = false;
    int stateHandler_ = 0;
    // Grows with each reset, so an answer meant for an earlier run is dropped.
    int run_ = 0;
    Seam<ICloudAccountData, NoCloudAccountData> cloudData_{"AccountLoginManager.cloudData"};
};

}  // namespace tessavel
