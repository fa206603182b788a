#pragma once
// The desktop's account sign-in: the account sheet on the platform overlay
// ("PlatformOverlay/AccountSheet": name, password, a "Create account" switch, Sign in, Cancel and a
// line for errors). Sign in asks the game-services server (POST /v1/accounts first when the switch
// is on, then POST /v1/signin) for an id token. Cancel or the back key answers Cancelled; a refusal
// or a server that cannot be reached answers Failed with the server's reason; otherwise the id
// token. A name or password left empty is said on the sheet, which stays. The password is masked
// and never kept, logged or shown.
#include <functional>
#include <memory>
#include <string>

#include "platform/AccountServices.h"

namespace engine {
class HttpClient;
}

namespace platform {

class PlatformOverlay;

struct AccountSheetSettings {
    // Unset: GameServices::Base().
    std::function<std::string()> base;
    engine::HttpClient* http = nullptr;
};

class AccountSheet final : public IAccountSignIn {
public:
    static constexpr const char* kSheetName = "AccountSheet";
    static constexpr int kTimeoutMs = 15000;

    explicit AccountSheet(PlatformOverlay& overlay, AccountSheetSettings settings = {});
    ~AccountSheet() override;
    AccountSheet(const AccountSheet&) = delete;
    AccountSheet& operator=(const AccountSheet&) = delete;

    bool configured() const override;
    void Configure(const AccountSignInConfiguration& configuration) override;
    void SignIn(std::function<void(const AccountSignInResult&)> done) override;

    bool showing() const;
    // What the sheet's buttons do.
    void Submit();
    void Cancel();
    // The error line's text; empty when none shows.
    std::string error() const;

    struct Core;

private:
    std::shared_ptr<Core> core_;
};

}  // namespace platform
