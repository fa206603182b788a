/*
 * Keeps the player's account state in step with the authentication service and the saved player
 * record. Sign-in goes from the account picker to the service and then into the record, while the
 * service's own state changes arrive through a handler set up by InitAuth. Asynchronous answers
 * carry the run number they started with and are dropped once it has moved on. Deletion works in
 * stages, each started only when the one before has succeeded.
 */
#include "cloud/AccountLoginManager.h"

#include <exception>

#include "base/const/AppConst.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/records/UserData.h"
#include "monetization/AppsFlyerManager.h"
#include "monetization/GoogleSDKManager.h"

#ifndef TESSAVEL_SIGNIN_CLIENT_ID
#define TESSAVEL_SIGNIN_CLIENT_ID "tessavel"
#endif

namespace tessavel {

namespace {

const SeamOwner kAccountSeams([] { AccountLoginManager::Instance(); });

// Can be null, so each caller tests it before reading or writing the record.
UserData* Player() {
    return GameDataManager::Instance().UserData.get();
}

void Verbose(std::string_view line) {
    if (AppConst::LogOpen) LogUtility::Log(line);
}

}  // namespace

const char* AccountLoginManager::WebClientId() {
    return TESSAVEL_SIGNIN_CLIENT_ID;
}

AccountLoginManager::~AccountLoginManager() = default;

// Needs both the service's state and the saved login type. SignOut writes None to the record
// first, so this turns false without waiting for the service to report.
bool AccountLoginManager::InLogin() const {
    const UserData* player = Player();
    return _inLogin && player && player->LoginType != static_cast<int>(LoginType::None);
}

void AccountLoginManager::InitAuth() {
    // Sign-in and deletion both call this first, so repeated calls must not add a second handler.
    if (_isInitAuth) return;
    auth = &platform::AuthService::DefaultInstance();
    // The handler keeps its own copy of the run number; after ResetForTests raises run_, a late
    // call from the old handler does nothing.
    const int run = run_;
    stateHandler_ = auth->AddStateChanged([this, run] {
        if (run == run_) AuthStateChanged();
    });
    // A user the service kept from an earlier run counts at once.
    AuthStateChanged();
    _isInitAuth = true;
    if (appleLoginManager && appleLoginManager->IsCurrentPlatformSupported()) appleLoginManager->Init();
    cloudData_->InitData();
    Verbose("账号登录 认证服务已就绪");
}

void AccountLoginManager::AuthStateChanged() {
    try {
        if (!auth) return;
        const std::optional<platform::AuthUser> current = auth->CurrentUser();
        // Same means both absent, or both present with equal ids. A renamed user is stored
        // quietly, while a different id goes on to the branch below and posts the event.
        if (current.has_value() == user.has_value() && (!current || current->userId == user->userId)) {
            if (current) user = current;  // a new display name of the same user
            return;
        }
        if (!current) {
            if (user) {
                Verbose(std::string("账号登录 Signed out ") + user->userId);
                // The id of the user who left stays readable in UserId, and it has to be copied
                // before the reset below clears it.
                UserId = user->userId;
                _inLogin = false;
            }
            user.reset();
        } else {
            user = current;
            Verbose(std::string("账号登录 Signed in ") + user->userId);
            UserId = user->userId;
            _inLogin = true;
        }
        EventManager::Instance().PostNameEvent(EventName::UpdateAccountState);
    } catch (const std::exception& e) {
        // Exceptions stop here, so none passes back into the service that called the handler.
        LogUtility::LogError(std::string("账号登录 AuthStateChanged:") + e.what());
    }
}

void AccountLoginManager::ClearAuth() {
    Verbose("账号登录 解除认证服务");
    // Lets a later InitAuth attach to whichever service is then installed.
    _isInitAuth = false;
    // A service already uninstalled may be gone: only the installed one is told.
    if (auth && stateHandler_ && auth == &platform::AuthService::DefaultInstance())
        auth->RemoveStateChanged(stateHandler_);
    stateHandler_ = 0;
    auth = nullptr;
}

void AccountLoginManager::Update() {
    if (appleLoginManager && appleLoginManager->IsCurrentPlatformSupported()) appleLoginManager->Update();
}

// Two answers must arrive in turn: the account picker's, then the service's. The step tells the
// caller where it ended: 1 cancelled or 2 failed in the picker, 3 cancelled or 4 failed at the
// service, 0 on success. An answer from an earlier run is dropped without calling back.
void AccountLoginManager::SigninWithGoogle(SigninCallback callback) {
    InitAuth();
    platform::IAccountSignIn& signIn = platform::AccountSignIn::Current();
    if (!signIn.configured()) signIn.Configure({.requestIdToken = true, .webClientId = WebClientId()});
    const int run = run_;
    // Wraps the callback so that the later stages need not test for an empty one.
    auto answer = [callback](bool success, int step, const std::string& message) {
        if (callback) callback(success, step, message);
    };
    signIn.SignIn([this, run, answer](const platform::AccountSignInResult& result) {
        if (run != run_) return;
        Verbose("账号登录 SignIn Continue");
        using Outcome = platform::AccountSignInResult::Outcome;
        if (result.outcome == Outcome::Cancelled) return answer(false, 1, {});
        if (result.outcome == Outcome::Failed) return answer(false, 2, result.message);
        Verbose("账号登录 开始认证");
        // ClearAuth may have run while the picker was open; it clears the pointer but leaves the
        // run number alone.
        if (!auth) auth = &platform::AuthService::DefaultInstance();
        auth->SignInWithCredential(platform::AuthCredential::FromIdToken(result.idToken),
                                   [this, run, answer](const platform::AuthResult& authenticated) {
                                       if (run != run_) return;
                                       using AuthOutcome = platform::AuthResult::Outcome;
                                       if (authenticated.outcome == AuthOutcome::Cancelled)
                                           return answer(false, 3, {});
                                       if (authenticated.outcome == AuthOutcome::Failed)
                                           return answer(false, 4, authenticated.message);
                                       Authenticated(authenticated.user, answer);
                                   });
    });
}

// The record is written and saved before the callback runs, so the callback already finds the new
// account there. The two SDK managers bind the user last, once the id is in place.
void AccountLoginManager::Authenticated(const platform::AuthUser& signedIn, const SigninCallback& callback) {
    UserId = signedIn.userId;
    if (UserData* player = Player()) {
        player->UserId = signedIn.userId;
        player->LoginType = static_cast<int>(LoginType::Google);
        GameDataManager::Instance().SaveUserData(false);
    }
    EventManager::Instance().PostNameEvent(EventName::UpdateUserInfo);
    if (AppConst::LogOpen)
        LogUtility::Log("账号登录 User signed in successfully: {0} {1}", signedIn.displayName,
                        signedIn.userId);
    callback(true, 0, {});
    GoogleSDKManager::Instance().BindUserId();
    AppsFlyerManager::Instance().BindUserId();
}

void AccountLoginManager::SigninWithApple(SigninCallback callback) {
    if (callback) callback(false, 0, {});
}

void AccountLoginManager::SignOut() {
    Verbose("账号登录 请求sign out");
    if (UserData* player = Player()) {
        player->LoginType = static_cast<int>(LoginType::None);
        GameDataManager::Instance().SaveUserData(false);
    }
    // No service is attached before InitAuth or after ClearAuth; then only the saved login type
    // changes.
    if (auth) auth->SignOut();
}

// Deletes the cloud documents first and the account second, so a failure with the documents leaves
// the account in place for another try. A false answer can come from either stage, so the
// documents may already be gone when the caller sees it.
void AccountLoginManager::DeleteAccount(std::function<void(bool)> callback) {
    InitAuth();
    const int run = run_;
    auto answer = [callback](bool ok) {
        if (callback) callback(ok);
    };
    cloudData_->DeleteServiceDataInOneDoc([this, run, answer](bool documentsGone) {
        if (run != run_) return;
        if (!documentsGone) return answer(false);
        // The account itself goes too: only then is it deleted.
        auth->DeleteCurrentUser([this, run, answer](bool deleted, const std::string& message) {
            if (run != run_) return;
            if (!deleted) {
                LogUtility::LogError("账号登录 DeleteAccount: " + message);
                return answer(false);
            }
            // Clears the saved login type before the caller hears of success, so InLogin is
            // already false in its callback.
            SignOut();
            answer(true);
        });
    });
}

void AccountLoginManager::ResetForTests() {
    ClearAuth();
    // Answers still on their way hold the old number and are ignored from here on, so they cannot
    // write into the fresh state.
    ++run_;
    user.reset();
    _inLogin = false;
    UserId.clear();
    appleLoginManager = std::make_unique<AppleLoginManager>();
    cloudData_.Reset();
}

}  // namespace tessavel
