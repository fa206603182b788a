#include "platform/AccountServices.h"

#include <utility>

#include "platform/PurchaseService.h"

namespace platform {

namespace {
// Not owned: an installed object must outlive its use here, or be replaced by installing another
// or null.
IAuthService* g_auth = nullptr;
IAccountSignIn* g_signIn = nullptr;
ISecretStore* g_secrets = nullptr;
}  // namespace

AuthCredential AuthCredential::FromIdToken(std::string idToken) {
    return {"google.com", std::move(idToken), {}};
}

int IAuthService::AddStateChanged(StateChanged handler) {
    // Ids only count up, so removing a handler never frees its id for a later one.
    const int id = nextHandler_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

void IAuthService::RemoveStateChanged(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void IAuthService::NotifyStateChanged() {
    // A handler may add or remove handlers: walk a copy.
    const auto handlers = handlers_;
    // A handler removed during this walk is still called this round; one added waits for the next.
    for (const auto& [id, handler] : handlers)
        if (handler) handler();
}

void NoAuthService::SignInWithCredential(const AuthCredential&, std::function<void(const AuthResult&)> done) {
    // The failure goes through RunNextFrame rather than a direct call, so a caller can finish its
    // own setup first.
    RunNextFrame([done = std::move(done)] {
        if (done) done({AuthResult::Outcome::Failed, kMessage, {}});
    });
}

void NoAuthService::DeleteCurrentUser(std::function<void(bool, const std::string&)> done) {
    RunNextFrame([done = std::move(done)] {
        if (done) done(false, kMessage);
    });
}

void NoAccountSignIn::SignIn(std::function<void(const AccountSignInResult&)> done) {
    RunNextFrame([done = std::move(done)] {
        if (done) done({AccountSignInResult::Outcome::Failed, {}, NoAuthService::kMessage});
    });
}

IAuthService& AuthService::DefaultInstance() {
    static NoAuthService neutral;
    return g_auth ? *g_auth : neutral;
}
void AuthService::Install(IAuthService* service) {
    g_auth = service;
}

IAccountSignIn& AccountSignIn::Current() {
    static NoAccountSignIn neutral;
    return g_signIn ? *g_signIn : neutral;
}
void AccountSignIn::Install(IAccountSignIn* signIn) {
    g_signIn = signIn;
}

ISecretStore& SecretStore::Current() {
    static NoSecretStore neutral;
    return g_secrets ? *g_secrets : neutral;
}
void SecretStore::Install(ISecretStore* store) {
    g_secrets = store;
}

}  // namespace platform
