// The account panels under stepped time against the game-services server: the sign-in without
// cloud progress with its reward hint and frame, the choice between the device's and the cloud's
// progress and giving it up, the failures of the sign-in and of its cloud read, the claim that is
// given up after 20 s, the deletion's typed word, the account actions without a network, upload
// now, sign-out and the deletion, failed and done.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AccountPanelFixture.h"
#include "cloud/ui/SyncDataIgnoreTouchPanel.h"
#include "engine/io/File.h"
#include "gamedata/records/UserData.h"
#include "persistence/FileConfig.h"

namespace tessavel::testing {
namespace {

using namespace accountui;

// Counts a name event while it lives.
class Heard {
public:
    // The handler captures this, so a Heard must not move while registered. It is kept in a member
    // because the destructor has to unregister the same handler, and the name is copied so that it
    // outlives the view passed in.
    explicit Heard(std::string_view name) : name_(name) {
        handler_ = EventManager::Handler::From([this](const EventObject&) { ++count; });
        EventManager::Instance().RegisterEvent(name_, handler_);
    }
    // The tests create these inside loops, so without the unregistering an event in a later pass
    // would call into a counter that is gone.
    ~Heard() { EventManager::Instance().UnRegisterEvent(name_, handler_); }
    int count = 0;

private:
    std::string name_;
    EventManager::Handler handler_;
};

bool Owns(int frame) {
    return GameDataManager::Instance().UserData->ContainHeadFrame(frame);
}

// The passes of a test share one player, so a frame granted in the first would still be owned in
// the second and its grant check would pass with nothing granted. A player without a list owns
// nothing, and there is nothing to erase.
void Disown(int frame) {
    auto& owned = GameDataManager::Instance().UserData->HeadFrameOwnList;
    if (!owned) return;
    // remove_if moves the kept entries to the front and erase cuts off the rest, so repeated
    // entries for the same frame go too.
    owned->erase(std::remove_if(owned->begin(), owned->end(),
                                [frame](const HeadFrameSaveData& e) { return e.HeadFrameId == frame; }),
                 owned->end());
}

// A key that was not sent gives a text that no expectation uses, so the comparison fails and shows
// what was missing instead of ending the test.
std::string Param(const EventParameters& parameters, const std::string& key) {
    auto it = parameters.find(key);
    return it == parameters.end() ? std::string("<missing>") : it->second;
}

// ---- Sign-in without cloud progress ---------------------------------------------------------------

// A new account has no cloud progress: the claim is written, uploads go on, the success result
// shows, and its close grants and presents frame 1301, unless the player owns it already, who
// also never sees the hint.
TEST_F(AccountPanelTest, ANewAccountShowsSuccessAndOffersTheFrameToAPlayerWithoutIt) {
    struct Case {
        const char* name;
        bool ownsFrame;
    };
    for (const Case& c : {Case{"ann", false}, Case{"ben", true}}) {
        SCOPED_TRACE(c.name);
        // Both cases start without the frame, whatever the pass before granted; the second then
        // gets it back on the next line.
        Disown(kRewardFrame);
        if (c.ownsFrame) player().AddHeadFrame(kRewardFrame, -1);
        // The counts of sent events below are per case, so the events of the pass before must go
        // first.
        analytics_.Clear();
        Heard hideHint(EventName::HideBindAccountRewardAnim);
        SaveDataSelectAccountUIPanel* panel = OpenSignIn();
        ASSERT_TRUE(panel);
        EXPECT_EQ(Sent("account_login").size(), 1u);
        EXPECT_TRUE(panel->_googleBtn->gameObject()->activeSelf());
        EXPECT_FALSE(panel->_appleBtn->gameObject()->activeSelf()) << "Sign in with Apple is not offered";
        EXPECT_EQ(panel->_saveDataRewardRoot->activeSelf(), !c.ownsFrame) << "the hint only for a player without it";
        // The hint's repeating is looked at only after its first run has had time to pass; for the
        // owner the same wait shows that it never starts.
        Seconds(3.5f);
        EXPECT_EQ(panel->rewardRepeating(), !c.ownsFrame);

        SignInFromPanel(panel, c.name, true);
        // An ASSERT inside a helper returns from the helper alone, so the test has to look for its
        // failure and stop itself, or it would go on with a sheet that was never submitted.
        if (HasFatalFailure()) return;
        EXPECT_TRUE(panel->loading()) << "the button turns while signing in";
        ASSERT_TRUE(SignInOver());
        // The result opening and the sign-in panel closing may fall on different frames, so the
        // wait is for both.
        ASSERT_TRUE(Settle([] { return IsOpen(kBindAccountResultPanel) && !IsOpen(kSelectAccountPanel); }));
        auto* result = PanelOf<SaveDataBindAccountResultUIPanel>(kBindAccountResultPanel);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->bindSuccess(), std::optional<bool>(true));
        EXPECT_TRUE(accounts().InLogin());
        EXPECT_TRUE(Sync().canSyncData()) << "uploads on once the claim is written";
        // Read straight from the server's store and not through the client, so this proves that
        // the claim arrived and carries this device's id.
        auto device = ServerDocument(accounts().UserId, "Device");
        ASSERT_TRUE(device);
        EXPECT_EQ(device->value("Device.Id", ""), player().GetDeviceId());
        const auto results = Sent("account_login_result");
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(Param(results[0], "result"), "success");
        EXPECT_EQ(Param(results[0], "type"), "new");
        EXPECT_EQ(Param(results[0], "userid"), accounts().UserId);
        // The wait's own answer is dropped: if the event never comes, the expectation on the count
        // reports it with the number heard.
        Settle([&] { return hideHint.count > 0; }, 1);
        EXPECT_EQ(hideHint.count, 1);
        EXPECT_EQ(Owns(kRewardFrame), c.ownsFrame) << "nothing granted before the result closes";

        result->_confirmBtn->onClick().Invoke();
        ASSERT_TRUE(Settle([] { return !IsOpen(kBindAccountResultPanel); }));
        EXPECT_TRUE(Owns(kRewardFrame)) << "granted when the result closes";
        // For the player without the frame this ends as soon as the panel opens. For the owner it
        // runs the full second, which is what gives the check that nothing opened its meaning.
        Settle([] { return IsOpen(kHeadAndFramePanel); }, 1);
        EXPECT_EQ(IsOpen(kHeadAndFramePanel), !c.ownsFrame);
        Ui().RemovePanel(kHeadAndFramePanel, {}, false);
        // The next case signs up another name, so the account must be left and the authentication
        // idle before the panel is opened again.
        accounts().SignOut();
        ASSERT_TRUE(Settle([&] { return !auth_->busy(); }));
        Seconds(0.5f);
    }
}

// ---- The choice -----------------------------------------------------------------------------------

// An account with cloud progress: the choice shows both sides; the device's side keeps every local
// value and shows the success result at once; the cloud's restores the document, keeps the blocker
// up and asks the settings to rebuild the home, whose end closes the choice's panels.
TEST_F(AccountPanelTest, TheChoiceShowsBothSidesAndTakesTheChosenOne) {
    // This goes to the server as milliseconds and comes back as the cloud column's "2/1/2026
    // 8:30:00", so the test covers the round trip as well as the text.
    const DateTime uploaded(2026, 2, 1, 8, 30, 0);
    struct Case {
        const char* name;
        bool useLocal;
        int gold;   // after the choice
        int index;  // the path's, after the choice
    };
    // The device holds 120 coins and index 1, the cloud 300 and 5. Choosing the device must leave
    // 120 and 1, choosing the cloud must give 300 and 5; no value is shared, so a mix of the two
    // sides would show.
    const Case cases[] = {{"cat", true, 120, 1}, {"dan", false, 300, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AccountWithCloudProgress(c.name, 300, 5, uploaded.Milliseconds());
        // Set again on each pass, after the cloud account is made and signed out, so that the
        // device's side differs from the cloud's whatever the earlier steps left behind.
        player().SetItemCount(ItemType::Gold, 120);
        ActivityManager::Instance().SetCurIndex(1);
        Disown(kRewardFrame);
        analytics_.Clear();
        // Both are registered before the sign-in, so an event fired too early, before the choice
        // is answered, would also be counted.
        Heard rebuild(EventName::ReEnterMainPanel), closeAll(EventName::CloseAllSelectProgressPanel);

        SignInFromPanel(OpenSignIn(), c.name, false);
        if (HasFatalFailure()) return;
        // The panel is looked up on each frame because it does not exist until the cloud read is
        // done. Its buttons are of use only once it is shown and the sign-in's blocker is down.
        ASSERT_TRUE(Settle([] {
            auto* choice = PanelOf<SaveDataSelectProgressUIPanel>(kSelectProgressPanel);
            return choice && choice->shown() && !IsOpen(kIgnoreTouchPanel);
        }));
        auto* choice = PanelOf<SaveDataSelectProgressUIPanel>(kSelectProgressPanel);
        // The path's index counts from zero and the column from one: index 1 reads "Level 2" here,
        // and the cloud's index 5 reads "Level 6" below.
        EXPECT_EQ(TextOf(choice->_localTexts.level), "Level 2");
        EXPECT_EQ(TextOf(choice->_localTexts.gold), "120");
        EXPECT_EQ(TextOf(choice->_localTexts.stars), std::to_string(gdm().StarCount()));
        // The fixture's clock returns a fixed time that frames do not advance, so the exact second
        // can be expected.
        EXPECT_EQ(TextOf(choice->_localTexts.time), "3/7/2026 9:05:03") << "the network clock's now";
        EXPECT_EQ(TextOf(choice->_cloudTexts.level), "Level 6");
        EXPECT_EQ(TextOf(choice->_cloudTexts.gold), "300");
        EXPECT_EQ(TextOf(choice->_cloudTexts.stars), "42");
        EXPECT_EQ(TextOf(choice->_cloudTexts.time), "2/1/2026 8:30:00");
        const auto results = Sent("account_login_result");
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(Param(results[0], "type"), "old");
        // Uploads are already allowed while the question is still open, before either side is
        // chosen.
        EXPECT_TRUE(Sync().canSyncData());

        (c.useLocal ? choice->_localBtn : choice->_cloudBtn)->onClick().Invoke();
        ASSERT_TRUE(Settle([] { return IsOpen(kSelectProgressConfirmPanel); }));
        auto* confirm = PanelOf<SaveDataSelectProgressConfirmUIPanel>(kSelectProgressConfirmPanel);
        Seconds(0.1f);
        // The confirmation is one panel for both sides; its title key and its numbers are what
        // tell the player which progress is about to be kept.
        EXPECT_EQ(confirm->_titleText->GetKey(), c.useLocal ? Text::ConfirmLocalTitle : Text::ConfirmCloudTitle);
        EXPECT_EQ(TextOf(confirm->_texts.gold), c.useLocal ? "120" : "300");
        confirm->_useBtn->onClick().Invoke();
        Seconds(0.1f);

        // The cloud's values are in place before the home is rebuilt, as the closing event has not
        // been fired yet at this point.
        EXPECT_EQ(player().GetItemCount(ItemType::Gold), c.gold);
        EXPECT_EQ(ActivityManager::Instance().GetCurrentMaxCompleteLevelCount(), c.index);
        EXPECT_TRUE(Owns(kRewardFrame)) << "granted once the choice is answered";
        EXPECT_FALSE(IsOpen(kSelectAccountPanel));
        if (c.useLocal) {
            EXPECT_TRUE(IsOpen(kBindAccountResultPanel)) << "the success result at once";
            EXPECT_EQ(closeAll.count, 1);
            EXPECT_EQ(rebuild.count, 0);
            EXPECT_FALSE(IsOpen(kSelectProgressPanel));
            EXPECT_FALSE(IsOpen(kSyncIgnoreTouchPanel));
        } else {
            // Nothing in this test plays the settings' part, so the request is only counted and
            // the panels stay as they are until the test fires the closing event itself.
            EXPECT_EQ(rebuild.count, 1) << "the settings rebuild the home";
            EXPECT_TRUE(IsOpen(kSyncIgnoreTouchPanel)) << "blocked until the home is rebuilt";
            EXPECT_TRUE(IsOpen(kSelectProgressConfirmPanel));
            EXPECT_FALSE(IsOpen(kBindAccountResultPanel));
            // What the settings do once the home is rebuilt.
            EventManager::Instance().FireNameEvent(EventName::CloseAllSelectProgressPanel);
            // No frame is stepped after the event, so the blocker and both panels must close
            // within the call that fires it.
            EXPECT_FALSE(IsOpen(kSyncIgnoreTouchPanel));
            EXPECT_FALSE(IsOpen(kSelectProgressConfirmPanel));
            EXPECT_FALSE(IsOpen(kSelectProgressPanel));
        }
        // Only the device's side opened this panel; for the cloud's side there is nothing to
        // remove.
        Ui().RemovePanel(kBindAccountResultPanel, {}, false);
        accounts().SignOut();
        ASSERT_TRUE(Settle([&] { return !auth_->busy(); }));
        Seconds(0.5f);
    }
}

// Leaving the choice by its close button or the back key signs the player out and takes the
// sign-in panel away with it; nothing is restored.
TEST_F(AccountPanelTest, GivingUpTheChoiceSignsOutAndClosesTheSignIn) {
    // A new account for each way out, since each pass writes its own cloud document and signs in
    // from the start.
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "close button");
        const std::string name = backKey ? "eve" : "fay";
        AccountWithCloudProgress(name, 300, 5, DateTime(2026, 2, 1).Milliseconds());
        player().SetItemCount(ItemType::Gold, 120);
        SignInFromPanel(OpenSignIn(), name, false);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(Settle([] { return IsOpen(kSelectProgressPanel) && !IsOpen(kIgnoreTouchPanel); }));
        auto* choice = PanelOf<SaveDataSelectProgressUIPanel>(kSelectProgressPanel);
        ASSERT_TRUE(accounts().InLogin());
        if (backKey)
            choice->OnKeyBack(1000);
        else
            choice->_closeBtn->onClick().Invoke();
        // Checked with no frame in between: the player counts as signed out as soon as the choice
        // is given up, even if the authentication still has work to finish, which the end of the
        // pass waits for.
        EXPECT_FALSE(accounts().InLogin());
        EXPECT_FALSE(IsOpen(kSelectAccountPanel));
        EXPECT_FALSE(IsOpen(kSelectProgressPanel));
        // This frame takes no game time, so a closing effect cannot have run out. An object still
        // in the canvas is one that is closing with its effect, and one that is gone was removed
        // outright; IsOpen is false for both and cannot tell them apart.
        frames_.Step(0.0f);
        EXPECT_FALSE(engine::GameObject::Find("Canvas/" + std::string(kSelectAccountPanel)))
            << "removed without its closing effect";
        EXPECT_TRUE(engine::GameObject::Find("Canvas/" + std::string(kSelectProgressPanel)))
            << "the choice closes with its effect";
        Seconds(0.5f);
        // The cloud's document holds 300, so 120 after half a second shows that no late restore
        // came through.
        EXPECT_EQ(player().GetItemCount(ItemType::Gold), 120);
        EXPECT_FALSE(IsOpen(kBindAccountResultPanel));
        ASSERT_TRUE(Settle([&] { return !auth_->busy(); }));
    }
}

// ---- Failures -------------------------------------------------------------------------------------

// A cancelled sheet answers step 1 and shows the failure result; a cloud read that fails after the
// sign-in answers its failure code, shows no panel and signs the player out again. The sign-in
// panel stays in both, its button idle.
TEST_F(AccountPanelTest, AFailedSignInOrCloudReadShowsTheFailureAndKeepsThePanel) {
    struct Case {
        const char* name;
        bool cancel;
        int step;
    };
    // The first case ends in the sheet, before there is an account; the second creates one and
    // fails at the next step, the read of its cloud data.
    for (const Case& c : {Case{"gus", true, 1}, Case{"hal", false, SyncDataManager::kReadFailed}}) {
        SCOPED_TRACE(c.name);
        analytics_.Clear();
        SaveDataSelectAccountUIPanel* panel = OpenSignIn();
        ASSERT_TRUE(panel);
        const std::string base = base_;
        // The hook runs just before the read is passed on, so the address goes dead after the
        // sign-in itself has succeeded. Setting it earlier could fail the sign-in and test the
        // other case twice.
        store_->beforeRead = [this](const std::string&) { base_ = kDeadBase; };
        if (c.cancel) {
            panel->_googleBtn->onClick().Invoke();
            ASSERT_TRUE(Settle([&] { return sheet_->showing(); }));
            sheet_->Cancel();
        } else {
            SignInFromPanel(panel, c.name, true);
            if (HasFatalFailure()) return;
        }
        ASSERT_TRUE(SignInOver());
        // The hook has to go before the address is put back, or a later read would make it dead
        // again and spoil the next pass.
        store_->beforeRead = nullptr;
        base_ = base;
        if (c.cancel) {
            ASSERT_TRUE(Settle([] { return IsOpen(kBindAccountResultPanel); }));
            EXPECT_EQ(PanelOf<SaveDataBindAccountResultUIPanel>(kBindAccountResultPanel)->bindSuccess(),
                      std::optional<bool>(false));
        } else {
            // The second of game time gives a result panel that opens late the chance to show up
            // before its absence is checked.
            Seconds(1.0f);
            EXPECT_FALSE(IsOpen(kBindAccountResultPanel)) << "a failed read shows no panel";
            // The count runs from the fixture's set-up, so zero means that neither the cancelled
            // sign-in nor this one sent a document.
            EXPECT_EQ(store_->commits, 0) << "nor claims the account";
        }
        EXPECT_TRUE(IsOpen(kSelectAccountPanel)) << "for another try";
        EXPECT_FALSE(panel->loading());
        EXPECT_FALSE(accounts().InLogin()) << "no sign-in, or signed out again after the read";
        const auto results = Sent("account_login_result");
        ASSERT_EQ(results.size(), 1u);
        // Both failures send the same event; the step alone tells them apart, 1 for the sheet and
        // the read's own code for the cloud.
        EXPECT_EQ(Param(results[0], "result"), "fail");
        EXPECT_EQ(Param(results[0], "step"), std::to_string(c.step));
        Ui().RemovePanel(kBindAccountResultPanel, {}, false);
        panel->_closeBtn->onClick().Invoke();
        EXPECT_EQ(Sent("account_login_close").size(), 1u);
        ASSERT_TRUE(Settle([&] { return !IsOpen(kSelectAccountPanel) && !auth_->busy(); }));
    }
}

// A claim that cannot be written (the network went after the read) keeps the game blocked for at
// most 20 s: then the failure shows, the player stays signed in, uploads stay off, and no claim is
// sent any more.
TEST_F(AccountPanelTest, AClaimNotWrittenWithin20SecondsIsGivenUp) {
    SaveDataSelectAccountUIPanel* panel = OpenSignIn();
    const std::string base = base_;
    // The address goes dead only when a commit starting with the Device document is sent, so the
    // sign-in and the cloud read before it succeed. It then stays dead, and the repeated claims
    // fail as well.
    store_->beforeCommit = [this](const std::vector<platform::DocumentWrite>& writes) {
        if (!writes.empty() && writes.front().path.ends_with("/Device")) base_ = kDeadBase;
    };
    SignInFromPanel(panel, "ida", true);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Settle([&] { return panel->claiming(); }));
    // Frames take no game time while a request is on its way, so the failing connections do not
    // count: the 19 s are made up of the pauses between tries, and a slow machine does not reach
    // the limit sooner.
    Seconds(19.0f);
    EXPECT_TRUE(IsOpen(kIgnoreTouchPanel)) << "still claiming";
    EXPECT_GE(store_->commits, 5) << "the claim is sent again and again meanwhile";
    // 19 + 1.5 makes 20.5 s, just past the limit of 20, so the two checks hold the give-up between
    // these times.
    Seconds(1.5f);
    EXPECT_FALSE(IsOpen(kIgnoreTouchPanel));
    EXPECT_FALSE(panel->claiming());
    ASSERT_TRUE(Settle([] { return IsOpen(kBindAccountResultPanel); }));
    EXPECT_EQ(PanelOf<SaveDataBindAccountResultUIPanel>(kBindAccountResultPanel)->bindSuccess(),
              std::optional<bool>(false));
    EXPECT_TRUE(accounts().InLogin()) << "the next start claims the account";
    EXPECT_FALSE(Sync().canSyncData());
    EXPECT_FALSE(gdm().isSendingDeviceId());
    // The network is brought back before the count is taken. The silence that follows then shows
    // that the claim was dropped, and not that sending is still failing.
    store_->beforeCommit = nullptr;
    base_ = base;
    const int sent = store_->commits;
    Seconds(5.0f);
    EXPECT_EQ(store_->commits, sent) << "given up: nothing more is sent";
}

// ---- The deletion's word --------------------------------------------------------------------------

TEST_F(AccountPanelTest, TheDeletionsWordEnablesItsButtonOnlyAsTyped) {
    // The account is there so that the last two checks can show that typing alone, even the right
    // word, deletes nothing.
    SignUp("jon");
    Ui().ShowPanelAsync(kDeleteAccountConfirmPanel);
    ASSERT_TRUE(Settle([] { return IsOpen(kDeleteAccountConfirmPanel); }));
    Seconds(0.1f);
    auto* panel = PanelOf<SaveDataDeleteAccountConfirmUIPanel>(kDeleteAccountConfirmPanel);
    ASSERT_TRUE(panel);
    // Reads the colour anew at each call, as it changes with every text typed below.
    auto shadows = [&] { return panel->_confirmShadows[0]->effectColor(); };
    EXPECT_FALSE(panel->confirmEnabled()) << "disabled at the start";
    EXPECT_EQ(panel->_confirmImage->material().effect, engine::MaterialEffect::Grey);
    struct Case {
        const char* typed;
        bool enabled;
    };
    // White space around the word is ignored, the tab included, but the case must match and
    // nothing may follow: " confirm " enables the button while "Confirm" and "confirmx" do not.
    // Enabled and disabled texts alternate, so the button is seen to change both ways.
    const Case cases[] = {{"confirm", true}, {"Confirm", false}, {" confirm ", true},
                          {"confirmx", false}, {"", false},      {"confirm\t", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        panel->_inputField->SetText(c.typed);
        EXPECT_EQ(panel->confirmEnabled(), c.enabled);
        EXPECT_EQ(panel->_confirmImage->material().effect == engine::MaterialEffect::Grey, !c.enabled);
        // The shadow turns with the button, green when enabled and grey when not. The tolerance of
        // 0.0001 is far below one step of an 8-bit channel, 1/255 or about 0.0039, so a colour one
        // step off fails.
        const engine::Color expected = c.enabled ? engine::Color(0x18 / 255.0f, 0x79 / 255.0f, 0x1C / 255.0f, 1)
                                                 : engine::Color(0x6E / 255.0f, 0x6E / 255.0f, 0x6E / 255.0f, 1);
        EXPECT_NEAR(shadows().r, expected.r, 1e-4f);
        EXPECT_NEAR(shadows().g, expected.g, 1e-4f);
        EXPECT_NEAR(shadows().b, expected.b, 1e-4f);
        // The handler is called directly, past the button, so it is the panel's own check of the
        // word that must refuse.
        if (!c.enabled) {
            // Pressed anyway: nothing happens.
            panel->OnConfirm();
            EXPECT_FALSE(IsOpen(kSyncIgnoreTouchPanel));
            EXPECT_FALSE(panel->deleting());
        }
    }
    EXPECT_TRUE(accounts().InLogin());
    EXPECT_TRUE(server_->store().FindAccountByName("jon"));
}

// ---- Without a network ----------------------------------------------------------------------------

TEST_F(AccountPanelTest, AccountActionsWithoutANetworkShowTheNoInternetTip) {
    SignUp("kim");
    struct Case {
        const char* what;
        const char* panel;
        // The action looks its panel up when it is run, as none of the panels exists yet when the
        // table is built.
        std::function<void(AccountPanelTest&)> act;
    };
    const Case cases[] = {
        {"upload now", kAccountSettingPanel,
         [](AccountPanelTest&) {
             PanelOf<SaveDataAccountSettingUIPanel>(kAccountSettingPanel)->_uploadBtn->onClick().Invoke();
         }},
        {"sign out", kSignOutPanel,
         [](AccountPanelTest&) { PanelOf<SaveDataSignOutUIPanel>(kSignOutPanel)->_signOutBtn->onClick().Invoke(); }},
        {"delete", kDeleteAccountConfirmPanel,
         [](AccountPanelTest&) {
             auto* panel = PanelOf<SaveDataDeleteAccountConfirmUIPanel>(kDeleteAccountConfirmPanel);
             // Without the word the button is disabled and the press would end there, before the
             // network is looked at.
             panel->_inputField->SetText("confirm");
             panel->_confirmBtn->onClick().Invoke();
         }},
    };
    // Both are needed: the flag makes the game offline at once, without waiting for the next
    // check, and the device's state keeps that check, made every second, from setting it back to
    // online.
    device_.f.reach = platform::NetworkReachability::NotReachable;
    gdm().KeepGameData.SetHaveInternet(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ui().ShowPanelAsync(c.panel);
        ASSERT_TRUE(Settle([&] { return IsOpen(c.panel); }));
        Seconds(0.1f);
        // Cleared once the panel is open, so that the list compared below holds the action's own
        // toasts: exactly one.
        tips_.keys.clear();
        const int commits = store_->commits;
        c.act(*this);
        EXPECT_EQ(tips_.keys, std::vector<int>{Text::NoInternet});
        EXPECT_FALSE(IsOpen(kSyncIgnoreTouchPanel));
        EXPECT_TRUE(IsOpen(c.panel)) << "the panel stays";
        EXPECT_TRUE(accounts().InLogin());
        // An upload that was put off instead of refused would be sent during this half second and
        // change the count.
        Seconds(0.5f);
        EXPECT_EQ(store_->commits, commits) << "nothing sent";
        Ui().RemovePanel(c.panel, {}, false);
    }
    // The events are not cleared between the passes, so this covers all three actions.
    EXPECT_TRUE(Sent("account_logout").empty());
}

// ---- The signed-in account ------------------------------------------------------------------------

// Upload now writes the whole document behind the blocker and says how it went.
TEST_F(AccountPanelTest, UploadNowWritesTheDocumentAndSaysHowItWent) {
    SignUp("lea");
    Ui().ShowPanelAsync(kAccountSettingPanel);
    ASSERT_TRUE(Settle([] { return IsOpen(kAccountSettingPanel); }));
    Seconds(0.1f);
    // The same panel serves both uploads, so the second also shows that a finished upload leaves
    // the button usable.
    auto* panel = PanelOf<SaveDataAccountSettingUIPanel>(kAccountSettingPanel);
    const std::string kind = LocalizationManager::Instance().GetLocalizationString(Text::AccountKind);
    EXPECT_NE(TextOf(panel->_contentText->gameObject()->GetComponent<engine::Text>()).find(kind), std::string::npos)
        << "the account text names the account";
    for (bool reachable : {true, false}) {
        SCOPED_TRACE(reachable ? "reachable" : "failing");
        // Two different amounts make the outcome readable on the server: the first upload stores
        // 777, and the second, with 555 on the device, must leave that 777 in place.
        player().SetItemCount(ItemType::Gold, reachable ? 777 : 555);
        const std::string base = base_;
        if (!reachable) base_ = kDeadBase;
        tips_.keys.clear();
        panel->_uploadBtn->onClick().Invoke();
        // The blocker is up within the press itself, before any frame, so no second tap can get in
        // between.
        EXPECT_TRUE(IsOpen(kSyncIgnoreTouchPanel));
        ASSERT_TRUE(Settle([&] { return !panel->uploading(); }));
        // Put back before the checks and the next steps, whichever way this pass went.
        base_ = base;
        EXPECT_FALSE(IsOpen(kSyncIgnoreTouchPanel));
        EXPECT_EQ(tips_.keys, std::vector<int>{reachable ? Text::UploadSucceeded : Text::UploadFailed});
        auto doc = ServerDocument(accounts().UserId, "AllModel");
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->value("UserData.Gold", -1), 777) << "the failed one changed nothing";
        EXPECT_TRUE(IsOpen(kAccountSettingPanel));
    }
}

// Sign-out from its question: signed out, both panels closed, the event sent.
TEST_F(AccountPanelTest, SigningOutClosesTheQuestionAndTheAccountPanel) {
    SignUp("max");
    Ui().ShowPanelAsync(kAccountSettingPanel);
    ASSERT_TRUE(Settle([] { return IsOpen(kAccountSettingPanel); }));
    Seconds(0.1f);
    PanelOf<SaveDataAccountSettingUIPanel>(kAccountSettingPanel)->_signOutBtn->onClick().Invoke();
    ASSERT_TRUE(Settle([] { return IsOpen(kSignOutPanel); }));
    Seconds(0.1f);
    PanelOf<SaveDataSignOutUIPanel>(kSignOutPanel)->_signOutBtn->onClick().Invoke();
    // No frame is stepped since the press: the sign-out, the closing of both panels and the event
    // all happen within it.
    EXPECT_FALSE(accounts().InLogin());
    EXPECT_FALSE(IsOpen(kSignOutPanel));
    EXPECT_FALSE(IsOpen(kAccountSettingPanel)) << "closed with its question";
    EXPECT_EQ(Sent("account_logout").size(), 1u);
    // A closed panel's object can stay in the canvas for its closing effect, so the wait is for
    // the object itself to go, as well as for the authentication to be idle.
    ASSERT_TRUE(Settle([&] { return !auth_->busy() && !engine::GameObject::Find("Canvas/SaveDataAccountSettingUIPanel"); }));
}

// The deletion: a failed one takes only the blocker down (the question stays, still signed in); a
// done one removes the account and its documents from the server, signs out and asks whether to
// close the game, whose close button plays on.
TEST_F(AccountPanelTest, AFailedDeletionClosesOnlyTheBlockerAndADoneOneAsksToCloseTheGame) {
    SignUp("ned");
    const std::string userId = accounts().UserId;
    bool claimed = false;
    // Writes the Device document first, so that its absence after the deletion means that it was
    // removed and not that it never existed.
    gdm().SendDeviceInfoToServer([&] { claimed = true; });
    ASSERT_TRUE(Settle([&] { return claimed; }));
    ASSERT_TRUE(ServerDocument(userId, "Device"));
    Ui().ShowPanelAsync(kAccountSettingPanel);
    ASSERT_TRUE(Settle([] { return IsOpen(kAccountSettingPanel); }));
    Seconds(0.1f);
    // The way a player takes: account panel, question, then the typed word. All three panels stay
    // open under each other, which the checks after the failed deletion rely on.
    PanelOf<SaveDataAccountSettingUIPanel>(kAccountSettingPanel)->_deleteBtn->onClick().Invoke();
    ASSERT_TRUE(Settle([] { return IsOpen(kDeleteAccountPanel); }));
    Seconds(0.1f);
    PanelOf<SaveDataDeleteAccountUIPanel>(kDeleteAccountPanel)->_confirmBtn->onClick().Invoke();
    ASSERT_TRUE(Settle([] { return IsOpen(kDeleteAccountConfirmPanel); }));
    Seconds(0.1f);
    auto* confirm = PanelOf<SaveDataDeleteAccountConfirmUIPanel>(kDeleteAccountConfirmPanel);
    confirm->_inputField->SetText("confirm");

    const std::string base = base_;
    // The address goes dead after the panels are open, so that the deletion's request is what
    // fails.
    base_ = kDeadBase;
    confirm->_confirmBtn->onClick().Invoke();
    EXPECT_TRUE(IsOpen(kSyncIgnoreTouchPanel));
    ASSERT_TRUE(Settle([&] { return !confirm->deleting(); }));
    base_ = base;
    EXPECT_FALSE(IsOpen(kSyncIgnoreTouchPanel));
    EXPECT_TRUE(IsOpen(kDeleteAccountConfirmPanel));
    EXPECT_TRUE(IsOpen(kDeleteAccountPanel));
    EXPECT_TRUE(IsOpen(kAccountSettingPanel));
    EXPECT_FALSE(IsOpen(kCloseGamePanel));
    EXPECT_TRUE(accounts().InLogin());
    EXPECT_TRUE(server_->store().FindAccountByName("ned"));
    // The event stands for a deletion that was done, so the failed try must not send it; the one
    // expected at the end belongs to the second try alone.
    EXPECT_TRUE(Sent("account_delete_confirm").empty());

    // The same panel is pressed again without typing: the word is still in its field and the
    // failed try has left the button usable.
    confirm->_confirmBtn->onClick().Invoke();
    ASSERT_TRUE(Settle([&] { return IsOpen(kCloseGamePanel); }));
    EXPECT_FALSE(accounts().InLogin());
    EXPECT_FALSE(server_->store().FindAccountByName("ned"));
    // The id was kept from before the deletion, as the signed-out account service can no longer be
    // asked for it.
    EXPECT_FALSE(ServerDocument(userId, "Device"));
    EXPECT_FALSE(ServerDocument(userId, "AllModel"));
    EXPECT_FALSE(IsOpen(kDeleteAccountConfirmPanel));
    EXPECT_FALSE(IsOpen(kDeleteAccountPanel));
    EXPECT_FALSE(IsOpen(kAccountSettingPanel));
    EXPECT_EQ(Sent("account_delete_confirm").size(), 1u);
    Seconds(0.3f);
    PanelOf<SaveDataCloseGameUIPanel>(kCloseGamePanel)->_closeBtn->onClick().Invoke();
    EXPECT_FALSE(IsOpen(kCloseGamePanel));
    // The deletion concerns the server's account and documents; the local save file must outlast
    // it, since the player goes on playing from it.
    EXPECT_TRUE(engine::File::Exists(FileConfig::GetUserDataFilePersistentPath(true)))
        << "the close button keeps this device's saves";
}

// The blocker's mark turns a step every 0.1 s while it is open.
TEST_F(AccountPanelTest, TheCloudBlockerTurnsItsMark) {
    auto* blocker = dynamic_cast<SyncDataIgnoreTouchPanel*>(Ui().ShowPanel(kSyncIgnoreTouchPanel, {}, false));
    ASSERT_TRUE(blocker);
    // One frame passes before the first angle is read, so the measurement starts on a running
    // panel. Together with the wait below that makes about 0.37 s, still short of a fourth step at
    // 0.4 s.
    frames_.Step(1.0f / 60.0f);
    const float before = blocker->_loadingTransform->localEulerAngles().z;
    Seconds(0.35f);
    // Clockwise turning lowers the z angle, so the difference is taken as before minus after.
    // Adding 360 and taking the remainder handles the wrap: from 0 to 225 gives -225 + 360 = 135,
    // and from 315 to 180 gives 495, which also comes out as 135.
    const float turned = std::fmod(before - blocker->_loadingTransform->localEulerAngles().z + 360.0f, 360.0f);
    EXPECT_NEAR(turned, 135.0f, 0.5f) << "three steps of 45 degrees, clockwise";
    EXPECT_TRUE(blocker->turning());
}

}  // namespace
}  // namespace tessavel::testing
