// Sign-in against the game-services server on loopback: each way a sign-in ends, the login state,
// a session kept from an earlier start, sign-out, Sign in with Apple and the account's deletion.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AccountFixture.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "server/Accounts.h"
#include "server/Players.h"

namespace tessavel::testing {
namespace {

namespace players = server::players;

// An authentication service whose user the test sets and reports.
class SetAuth final : public platform::IAuthService {
public:
    std::optional<platform::AuthUser> current;
    int calls = 0;
    std::optional<platform::AuthUser> CurrentUser() const override { return current; }
    void SignInWithCredential(const platform::AuthCredential&,
                              std::function<void(const platform::AuthResult&)>) override {
        // The callback is dropped, so a sign-in that got this far would never answer; the count is
        // the only trace it leaves.
        ++calls;
    }
    void SignOut() override { ++calls; }
    void DeleteCurrentUser(std::function<void(bool, const std::string&)>) override { ++calls; }
    void Report() { NotifyStateChanged(); }
};

// An account sign-in that claims to be configured, so a caller has no reason to pass it over;
// Configure and SignIn only count, and SignIn's callback is never run.
class CountedSignIn final : public platform::IAccountSignIn {
public:
    int calls = 0;
    bool configured() const override { return true; }
    void Configure(const platform::AccountSignInConfiguration&) override { ++calls; }
    void SignIn(std::function<void(const platform::AccountSignInResult&)>) override { ++calls; }
};

// Checks a token by asking the server whose it is: the tests below expect 200 with the `user_id`
// for a live session and 401 for one that has ended.
players::Answer MeWith(const server::testing::GameServer& server, const std::string& token) {
    return players::Send(server, "GET", "/v1/me", {}, token);
}

// Each case runs a whole sign-in against a server of its own, then checks the answer, the sheet,
// the login state and the kept session together. Success must set the login state and keep a
// session; a failure must leave neither behind.
TEST_F(AccountTest, EachWayASignInEndsAnswersItsStep) {
    struct Case {
        const char* what;
        std::function<void(AccountTest&, Signed&)> act;
        bool success;
        // The number reported for each end: 0 for success, 1 for the sheet, 2 for the password, 3
        // for the quit and 4 for a token that the server could not or would not take.
        int step;
        std::string message;  // the answer's message starts with this
    };
    const Case cases[] = {
        {"signed in", [](AccountTest& t, Signed& r) { t.SignInThroughSheet(r, "ada", kPassword, true); },
         true, 0, ""},
        {"the sheet cancelled",
         [](AccountTest&, Signed& r) {
             accounts().SigninWithGoogle([&r](bool s, int step, const std::string& m) {
                 r = {true, s, step, m};
             });
             engine::GameObject::Find("PlatformOverlay/AccountSheet/Card/Cancel")
                 ->GetComponent<engine::Button>()
                 ->Press();
         },
         false, 1, ""},
        {"a wrong password",
         [](AccountTest& t, Signed& r) {
             // The account has to exist first, so that the password is what is wrong and not the
             // name.
             ASSERT_EQ(players::CreateAccount(*t.server_, "bea").status, 201);
             t.SignInThroughSheet(r, "bea", "not the password", false);
         },
         false, 2, "wrong name or password"},
        {"the server gone after the sheet",
         [](AccountTest& t, Signed& r) {
             // The sheet needs the server to check the password, so it is taken away only once the
             // token is there; the step after the sheet then finds nobody to talk to.
             t.Hooked().onToken = [&t] { t.server_.reset(); };
             t.SignInThroughSheet(r, "cyd", kPassword, true);
         },
         false, 4, "the game services cannot be reached"},
        {"an expired id token",
         [](AccountTest& t, Signed& r) {
             // One second past the token's life on the server's clock: the token was good when the
             // sheet got it and has expired by the time it is presented.
             t.Hooked().onToken = [&t] { t.server_->Advance(server::kIdTokenLifeMs + 1000); };
             t.SignInThroughSheet(r, "dee", kPassword, true);
         },
         false, 4, "the id token has expired: sign in again"},
        // Last: the application stays quit.
        {"a quit during the authentication",
         [](AccountTest& t, Signed& r) {
             t.Hooked().afterAnswer = [] {
                 engine::Application::Instance().Quit(0);
                 engine::Application::Instance().Run(1);  // the quit notification, as the frame loop sends it
             };
             t.SignInThroughSheet(r, "eve", kPassword, true);
         },
         false, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new server undoes what the case before did to the old one: it may be gone, or its
        // clock moved past a token's life.
        server_ = std::make_unique<server::testing::GameServer>();
        server_->SetNow(kStart);
        base_ = server_->Url();
        // The first case succeeds and leaves its session behind; with that still stored, the next
        // start would find a player signed in.
        secrets_->Remove(platform::DesktopAuthService::kSecretKey);
        platform::AccountSignIn::Install(sheet_.get());
        // The player's record outlives NewStart(), as the test of a returning player relies on, so
        // the login type is cleared by hand.
        player().LoginType = 0;
        NewStart();
        Signed result;
        c.act(*this, result);
        ASSERT_TRUE(Answered(result));
        EXPECT_EQ(result.success, c.success);
        EXPECT_EQ(result.step, c.step);
        // Only the beginning is compared, so a message may go on with details. An empty
        // expectation matches any beginning, which is why it gets the exact check below.
        EXPECT_EQ(result.message.substr(0, c.message.size()), c.message) << result.message;
        if (c.message.empty()) {
            EXPECT_EQ(result.message, "");
        }
        EXPECT_FALSE(sheet_->showing()) << "the sheet is gone once it answered";
        EXPECT_EQ(accounts().InLogin(), c.success);
        EXPECT_EQ(player().LoginType, c.success ? static_cast<int>(LoginType::Google) : 0);
        if (!c.success) {
            EXPECT_FALSE(KeptToken()) << "no session is kept";
            continue;
        }
        ASSERT_TRUE(server_);
        const auto token = KeptToken();
        ASSERT_TRUE(token);
        const auto me = MeWith(*server_, *token);
        ASSERT_EQ(me.status, 200) << "the kept session is the server's";
        EXPECT_EQ(player().UserId.value_or(""), me.body.value("user_id", ""));
        EXPECT_EQ(accounts().UserId, me.body.value("user_id", ""));
        EXPECT_EQ(accounts().user->displayName, "ada");
    }
}

TEST_F(AccountTest, TheSheetSaysWhatIsMissingAndStays) {
    Signed result;
    accounts().SigninWithGoogle([&result](bool s, int step, const std::string& m) {
        result = {true, s, step, m};
    });
    sheet_->Submit();
    EXPECT_EQ(sheet_->error(), "Enter your account name.");
    Field("Name")->SetText("  fay ");
    sheet_->Submit();
    EXPECT_EQ(sheet_->error(), "Enter your password.");
    // Frames pass to show that a refused submit neither closes the sheet nor answers the caller a
    // little later.
    frames_.StepFrames(3);
    EXPECT_TRUE(sheet_->showing());
    EXPECT_FALSE(result.answered);
    Field("Password")->SetText(kPassword);
    Switch()->SetIsOn(true);
    sheet_->Submit();
    ASSERT_TRUE(Answered(result));
    EXPECT_TRUE(result.success) << result.message;
    EXPECT_EQ(accounts().user->displayName, "fay") << "the name is taken without its spaces";
}

// Both halves are needed: a user known to the service with login type None is not logged in, and
// neither is login type Google with no user.
TEST_F(AccountTest, InLoginNeedsTheServicesUserAndTheRecordsLoginType) {
    SetAuth auth;
    platform::AuthService::Install(&auth);
    struct Case {
        bool serviceUser;
        LoginType type;
        bool inLogin;
    };
    const Case cases[] = {
        {false, LoginType::None, false}, {false, LoginType::Google, false}, {true, LoginType::None, false},
        {true, LoginType::Google, true}, {true, LoginType::Apple, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.serviceUser << " " << static_cast<int>(c.type));
        accounts().ResetForTests();
        auth.current.reset();
        if (c.serviceUser) auth.current = platform::AuthUser{"U1", "Ulla"};
        player().LoginType = static_cast<int>(c.type);
        accounts().InitAuth();
        EXPECT_EQ(accounts().InLogin(), c.inLogin);
    }
    // The service's reports move it; "UpdateAccountState" is posted for each change only.
    frames_.StepFrames(2);  // what the cases above posted is delivered
    int posted = 0;
    auto count = [&posted](const EventObject&) { ++posted; };
    const EventManager::Handler handler = EventManager::Handler::From(count);
    EventManager::Instance().RegisterEvent(EventName::UpdateAccountState, handler);
    player().LoginType = static_cast<int>(LoginType::Google);
    auth.current.reset();
    auth.Report();
    EXPECT_FALSE(accounts().InLogin());
    EXPECT_EQ(accounts().UserId, "U1") << "the last user's id stays";
    // A second report with nothing changed: the count must stay at 1 after the frames below.
    auth.Report();
    frames_.StepFrames(2);
    EXPECT_EQ(posted, 1);
    auth.current = platform::AuthUser{"U2", "Uwe"};
    auth.Report();
    EXPECT_TRUE(accounts().InLogin());
    EXPECT_EQ(accounts().UserId, "U2");
    frames_.StepFrames(2);
    EXPECT_EQ(posted, 2);
    // The handler writes to `posted`, a local, so it is unregistered before the test returns.
    EventManager::Instance().UnRegisterEvent(EventName::UpdateAccountState, handler);
    // `auth` is destroyed on return, so the manager is reset and the fixture's service installed
    // again before that.
    accounts().ResetForTests();
    platform::AuthService::Install(auth_.get());
}

TEST_F(AccountTest, APlayerSignedInBeforeIsSignedInWhenInitAuthRuns) {
    SignUp("gus");
    const std::string id = accounts().UserId;
    const auto token = KeptToken();
    ASSERT_TRUE(token);

    // Online: signed in at once, and still once the server confirmed the session.
    NewStart();
    EXPECT_FALSE(accounts().InLogin()) << "not before InitAuth";
    accounts().InitAuth();
    EXPECT_TRUE(accounts().InLogin());
    EXPECT_EQ(accounts().UserId, id);
    // The kept user is believed first and checked afterwards, so the login state is asserted both
    // before and after the check ends.
    ASSERT_TRUE(StepUntil([this] { return !auth_->checkingSession(); }));
    EXPECT_TRUE(accounts().InLogin());

    // Offline: the kept user stands.
    server_.reset();
    NewStart();
    accounts().InitAuth();
    EXPECT_TRUE(accounts().InLogin());
    ASSERT_TRUE(StepUntil([this] { return !auth_->checkingSession(); }));
    EXPECT_TRUE(accounts().InLogin()) << "a server out of reach refuses nothing";
    EXPECT_EQ(KeptToken(), token);

    // A server that no longer knows the session (another one, here) refuses it: signed out.
    server_ = std::make_unique<server::testing::GameServer>();
    base_ = server_->Url();
    NewStart();
    accounts().InitAuth();
    // Still true here, because the refusal is known only when the check has come back.
    EXPECT_TRUE(accounts().InLogin());
    ASSERT_TRUE(StepUntil([this] { return !auth_->checkingSession(); }));
    EXPECT_FALSE(accounts().InLogin());
    EXPECT_FALSE(KeptToken()) << "the refused session is dropped";
}

TEST_F(AccountTest, AfterSignOutInLoginIsFalseBeforeTheServiceReports) {
    SignUp("hal");
    const auto token = KeptToken();
    ASSERT_TRUE(token);
    accounts().SignOut();
    EXPECT_FALSE(accounts().InLogin()) << "at once";
    // Clearing the login type is enough to make InLogin() false while `user` is still set, since
    // it needs both.
    EXPECT_EQ(player().LoginType, 0);
    EXPECT_TRUE(accounts().user) << "the service has not reported yet";
    frames_.StepFrames(2);
    EXPECT_FALSE(accounts().user);
    EXPECT_FALSE(accounts().InLogin());
    EXPECT_FALSE(KeptToken());
    // The server is told in a request of its own; asking about the token sooner could still find
    // the session open.
    ASSERT_TRUE(StepUntil([this] { return !auth_->busy(); }));
    EXPECT_EQ(MeWith(*server_, *token).status, 401) << "the server's session ended too";
}

TEST_F(AccountTest, SigninWithAppleTouchesNoService) {
    SetAuth auth;
    CountedSignIn signIn;
    platform::AuthService::Install(&auth);
    platform::AccountSignIn::Install(&signIn);
    Signed result;
    accounts().SigninWithApple([&result](bool s, int step, const std::string& m) {
        result = {true, s, step, m};
    });
    EXPECT_TRUE(result.answered) << "at once";
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.step, 0);
    EXPECT_EQ(result.message, "");
    EXPECT_EQ(auth.calls + signIn.calls, 0);
    EXPECT_FALSE(accounts().isInitAuth());
    platform::AuthService::Install(auth_.get());
}

TEST_F(AccountTest, DeleteAccountAnswersTrueOnlyWhenTheDocumentsAndTheAccountWent) {
    struct Case {
        const char* what;
        bool documentsGo;
        bool serverGone;
        bool deleted;
    };
    const Case cases[] = {
        {"the documents stay", false, false, false},
        {"the account cannot be reached", true, true, false},
        {"both go", true, false, true},
    };
    // Numbers the accounts ivy0, ivy1 and ivy2, because one server can serve two cases in a row
    // and a name may be taken.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!server_) {
            server_ = std::make_unique<server::testing::GameServer>();
            base_ = server_->Url();
        }
        NewStart();
        player().LoginType = 0;
        SignUp("ivy" + std::to_string(n++));
        const std::string id = accounts().UserId;
        cloud_.answer = c.documentsGo;
        // Only after SignUp(), which needs the server; the deletion is then the first thing to
        // miss it.
        if (c.serverGone) server_.reset();
        // Empty until the callback runs, so an answer of false is told apart from no answer.
        std::optional<bool> answered;
        accounts().DeleteAccount([&answered](bool ok) { answered = ok; });
        ASSERT_TRUE(StepUntil([&] { return answered.has_value(); }));
        EXPECT_EQ(*answered, c.deleted);
        EXPECT_EQ(accounts().InLogin(), !c.deleted) << "a failed deletion leaves the player signed in";
        frames_.StepFrames(2);
        EXPECT_EQ(accounts().InLogin(), !c.deleted);
        // With the server gone there is no store to look in.
        if (server_) {
            EXPECT_EQ(server_->store().FindAccount(id).has_value(), !c.deleted);
        }
    }
}

}  // namespace
}  // namespace tessavel::testing
