// The settings panel, the quit, cache and version dialogs, the rating dialog and the home rebuild,
// in the composed game under stepped time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/compose/ComposeGame.h"
#include "base/const/AppConst.h"
#include "gamedata/seams/AppServices.h"
#include "app/startup/FirstScene.h"
#include "app/startup/Splash.h"
#include "framework/testing/GameScript.h"
#include "gameui/shell/AppUiServices.h"
#include "gameui/shell/Evaluation.h"
#include "gameui/shell/MainPanelTools.h"
#include "gameui/shell/SettingsUIPanel.h"
#include "gameui/shell/SystemDialogs.h"
#include "board/core/LevelGameData.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/NetClock.h"
#include "framework/TimeUtility.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "persistence/SaveFolder.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataPopQueue.h"
#include "gamedata/game/GameDataServices.h"
#include "platform/Clipboard.h"
#include "platform/DeviceInfo.h"
#include "platform/LinkOpener.h"
#include "platform/LocalNotifications.h"
#include "support/TempDir.h"
#include "support/seed/SeedSaves.h"
#include "level/session/LevelSession.h"

namespace tessavel {
namespace {

// Fixed hardware figures, so that nothing asked of the device varies with the machine running the
// tests. The network is reported as not reachable, which is what the "cloud save offline" row
// below relies on for its tip.
class FakeDevice : public platform::IDeviceInfo {
public:
    platform::QualitySettings applied;
    int SystemMemorySize() const override { return 4096; }
    int GraphicsMemorySize() const override { return 2048; }
    std::string ProcessorType() const override { return "x86_64 Test CPU"; }
    bool IsDesktopClass() const override { return true; }
    platform::NetworkReachability InternetReachability() const override {
        return platform::NetworkReachability::NotReachable;
    }
    // Hands back what ApplyQuality stored last, so a reader sees the settings that were written;
    // before the first call these are the default-constructed ones.
    const platform::QualitySettings& Quality() const override { return applied; }
    void ApplyQuality(const platform::QualitySettings& s) override { applied = s; }
};

// Keeps the tip keys in the order they were shown. Network tips go through separate calls that
// record nothing, so they cannot be mistaken for the tip a test expects.
class RecordedTips final : public ITips {
public:
    std::vector<int> shown;
    void ShowTip(int key, TipShowTime) override { shown.push_back(key); }
    void ShowNetworkTip(float, float) override {}
    // 0 means that no tip was shown since the list was last cleared, so a test can expect "no tip"
    // with the same comparison it uses for a key.
    int last() const { return shown.empty() ? 0 : shown.back(); }
};

// Stores the addresses in click order in place of opening them, so tests can compare the exact
// list and also show that nothing was opened.
class RecordedLinks final : public platform::ILinkOpener {
public:
    std::vector<std::string> opened;
    std::string Open(const std::string& url) override {
        opened.push_back(url);
        return {};
    }
};

// A notification service whose permission answer the test chooses.
class FakeNotifications final : public platform::ILocalNotifications {
public:
    // Read each time PermissionStatus is asked, so a test can change the answer while the game is
    // running; set it before the click that leads to the question.
    platform::NotificationPermission permission = platform::NotificationPermission::Allowed;
    // Grows over the whole test. Compare it with a value taken just before the action, since
    // earlier steps may have raised it already.
    int cancelAll = 0;
    void RegisterChannelGroup(const std::string&, const std::string&, const std::string&) override {}
    void RegisterChannel(const platform::NotificationChannel&) override {}
    void Schedule(const platform::LocalNotification&) override {}
    platform::NotificationStatus Status(int) override { return platform::NotificationStatus::Unavailable; }
    void Cancel(int) override {}
    void CancelAll() override { ++cancelAll; }
    platform::NotificationPermission PermissionStatus() override { return permission; }
    // Asking has no effect here: the answer is whatever `permission` holds when the status is next
    // read.
    void RequestPermission() override {}
    void DeleteLastPermissionAnswer() override {}
    std::optional<int> LastIntent() override { return std::nullopt; }
    void SetArrivalCallback(std::function<void(int)>) override {}
    void ShowToast(const std::string&) override {}
    void Update() override {}
};

// The opposite of `nobody_` in the fixture; swapping the two through AppServices changes the
// sign-in state without any real account.
class SignedIn final : public ISignIn {
public:
    bool InLogin() const override { return true; }
    void InitAuth() override {}
};

// A timed event whose resource check fails a given number of times before it passes (-1: never).
class FlakyEvent final : public ILoopActivities {
public:
    // With 2, asks one and two answer false and the third answers true, because 3 > 2. With -1 the
    // first half of the condition in the check is false, so no number of asks passes.
    int failures = 0;
    int asked = 0;
    // The resource check asks this seam when the running event is Merge. Another id would send the
    // question elsewhere or skip it, and `asked` would stay at 0.
    LoopActvityId GetLoopActvityId() override { return LoopActvityId::Merge; }
    int GetThemeId() override { return 3; }
    // Counts first and compares afterwards, then answers inside the call itself, so a retry in the
    // caller is driven by the answer and not by a pending download.
    void CheckRemoveOldAndDownloadNewWithThemeId(int, std::function<void(bool)> done) override {
        ++asked;
        done(failures >= 0 && asked > failures);
    }
};

// The manager's name for the home panel. The scripts below spell the same name out in their object
// paths, so a rename has to reach those strings too.
constexpr const char* kHome = "HelpGameUIPanel";
constexpr const char* kSettings = SettingsUIPanel::kPanelName;

// Runs the whole composed game inside the test process. A test calls Start first, then drives the
// game by clicking buttons, firing events or running a script, and steps the frames itself, since
// no time passes otherwise. Stop takes the game down but leaves `data_` alone, so a test may call
// Start again to see what a restart reads back from the saves.
class AppUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The sink takes the mutex because a log line may arrive from another thread, and it
        // copies the text because a string_view need not outlive the call. The former sink is kept
        // for TearDown.
        previousSink_ = engine::Debug::SetSink([this](engine::LogType, std::string_view message) {
            std::lock_guard lock(logMutex_);
            logs_.emplace_back(message);
        });
        // In place before Start, so the quality tier and the first scene are set up with the fake
        // device already installed.
        platform::Device::Install(&device_);
    }
    // The game stops first, while the fake device and the log sink are still there for whatever
    // its shutdown asks or logs. The sink captures this fixture, so it must be replaced before the
    // fixture is destroyed.
    void TearDown() override {
        Stop();
        platform::Device::Install(nullptr);
        engine::Debug::SetSink(previousSink_);
    }

    // The order matters: the save folder is filled and prepared before the game is pointed at it,
    // and the UI system and quality tier are set before the first scene is built. The asserts end
    // this helper alone, not the test that called it.
    void Start() {
        // A new stepper for each start. The helpers that step frames dereference it, so they may
        // be used between Start and Stop but not outside.
        frames_.emplace();
        std::string error;
        // A returning player at home, past the story's entrance guide (whose guide would cover the
        // home); a second start finds the folder as the first left it.
        if (!seeded_) {
            // The flag is set after the write has succeeded. It keeps a second Start from writing
            // the seed again over what the first run saved.
            ASSERT_TRUE(testseed::WriteReturningPlayer(data_.path(), {}, &error)) << error;
            seeded_ = true;
        }
        ASSERT_TRUE(SaveFolder::Prepare(data_.path(), &error)) << error;
        engine::Application::Instance().SetPersistentDataPath(data_.path());
        // Process-wide state, switched back in Stop.
        engine::Application::Instance().SetHeadless(true);
        engine::UISystem::Instance().Install();
        GameDataManager::ApplyQualityTierEarly();
        BuildFirstScene({TESSAVEL_SOURCE_DIR "/assets", TESSAVEL_BINARY_DIR "/content"},
                        {.developer = false});
        ASSERT_TRUE(StepUntil(&HomeShown)) << "the game reaches the home";
        // The home takes touches once its start-up has settled and lifted its touch blocker.
        frames_->StepSeconds(1.0f);
        // A tap sent while the blocker panel is open would not reach the home, so Start does not
        // return before it is gone.
        ASSERT_TRUE(StepUntil([] { return !Open("IgnoreTouchPanel"); })) << "the home takes touches";
        // Services installed after the composition, so they replace its own.
        GameDataServices::Instance().SetTips(&tips_);
        // These replace the composed services once the home is up, so what the start-up itself did
        // through the earlier ones is not recorded in the fakes.
        platform::LinkOpener::Install(&links_);
        platform::LocalNotifications::Install(&notifications_);
    }
    // Does nothing without a running game, so TearDown may call it after a test has already
    // stopped the game or when Start was never called. The stepper goes last, and its absence is
    // what marks the game as stopped.
    void Stop() {
        if (!frames_) return;
        LevelSession::Instance().ResetForTests();
        ResetStartupForTests();
        engine::Input::ResetForTests();
        engine::Application::Instance().SetHeadless(false);
        frames_.reset();
    }

    bool StepUntil(const std::function<bool()>& done) { return frames_->StepUntil(done); }
    void Seconds(float s) { frames_->StepSeconds(s); }
    // The home panel alone is not enough: the main scene must be the active one and the "Launch"
    // object must be gone, or a test would begin while the start-up is still on screen.
    static bool HomeShown() {
        return engine::SceneManager::activeSceneName() == kMainSceneName &&
               UIManager::Instance().FindPanel(kHome) && engine::GameObject::Find("Launch") == nullptr;
    }
    template <class P>
    static P* Find(const char* name) {
        // Null both when no panel has this name and when the panel is of another class, so callers
        // assert on the result before using it.
        return dynamic_cast<P*>(UIManager::Instance().FindPanel(name));
    }
    // Asks the panel manager, not the scene. A test that must wait for the game object itself to
    // go uses GameObject::Find.
    static bool Open(const char* name) { return UIManager::Instance().FindPanel(name) != nullptr; }
    // A panel opened by name and given time to start.
    template <class P>
    P* OpenPanel(const char* name) {
        // The lookup comes two frames after the request. A panel that is not there by then gives
        // null, and the caller's assert stops the test.
        UIManager::Instance().ShowPanel(name, {}, false);
        frames_->StepFrames(2);
        return Find<P>(name);
    }
    SettingsUIPanel* Settings() { return OpenPanel<SettingsUIPanel>(kSettings); }
    // Calls the button's listeners directly and so bypasses the pointer path: nothing covering the
    // button can stop it. Tests about blocked or ignored touches use script taps through Run
    // instead.
    static void Click(engine::Button* b) {
        ASSERT_TRUE(b);
        b->onClick().Invoke();
    }
    // The switch and its button are components of the same object. A null toggle passes through as
    // null, so it is reported by the assert in Click and not by a crash here.
    static engine::Button* SwitchButton(engine::Behaviour* toggle) {
        return toggle ? toggle->gameObject()->GetComponent<engine::Button>() : nullptr;
    }
    // Runs the script on the fixture's own frame clock, so its waits and the test's steps share
    // one timeline. The message is kept because the exit code alone does not tell which script
    // line failed.
    int Run(const std::string& script) {
        auto parsed = testing::GameScript::Parse(script, "test.script");
        auto result = parsed.Run(frames_->clock());
        lastScriptMessage_ = result.message;
        return result.exitCode;
    }
    bool Logged(std::string_view part) const {
        std::lock_guard lock(logMutex_);
        for (const std::string& l : logs_)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    static GameDataManager& Data() { return GameDataManager::Instance(); }
    static void ComposedAnalyticsClear() { ComposedAnalytics().Clear(); }
    // Looks through everything sent since the last clear. Clear the log before the action under
    // test, or an event from an earlier step satisfies the check.
    static bool Sent(std::string_view name) {
        for (const auto& e : ComposedAnalytics().sent())
            if (e.name == name) return true;
        return false;
    }

    FakeDevice device_;
    SignedIn signedIn_;
    NobodySignedIn nobody_;
    RecordedTips tips_;
    RecordedLinks links_;
    FakeNotifications notifications_;
    // Belongs to the fixture and not to a run of the game, so the saves outlive Stop and disappear
    // with the test.
    engine::testing::TempDir data_;
    bool seeded_ = false;
    std::optional<engine::testing::FrameStepper> frames_;
    mutable std::mutex logMutex_;
    std::vector<std::string> logs_;
    engine::Debug::Sink previousSink_;
    std::string lastScriptMessage_;
};

// ---- Settings panel ---------------------------------------------------------------------------------

TEST_F(AppUiTest, TheHomesSettingsButtonOpensTheSettings) {
    Start();
    // A script tap, so the button has to be reachable through the input system and not merely
    // wired to its handler.
    EXPECT_EQ(Run("tap @UIRoot/HelpGameUIPanel/HomeView/SettingButton\n"
                  "wait-until panel SettingsUIPanel 5\n"),
              testing::kScriptPassed)
        << lastScriptMessage_;
    // Starts as true so that the first check needs an event carrying false to have arrived; an
    // event that never came would leave it true and fail.
    bool hidden = true;
    auto seen = EventManager::ValueHandler<bool>::From([&](const bool& v) { hidden = v; });
    EventManager::Instance().RegisterEvent<bool>(EventName::UpdateHelpGameVisibleState, seen);
    Seconds(1);
    EXPECT_FALSE(hidden) << "the home was told the settings have opened";
    Find<SettingsUIPanel>(kSettings)->Close();
    // No frame is stepped after Close, so the home has to be told within the call. The panel's own
    // removal may take longer and is waited for below.
    EXPECT_TRUE(hidden) << "and that they closed";
    // The handler writes to a local variable by reference, so it has to be unregistered before the
    // test function returns.
    EventManager::Instance().UnRegisterEvent<bool>(EventName::UpdateHelpGameVisibleState, seen);
    EXPECT_TRUE(StepUntil([] { return !Open(kSettings); }));
}

// Each control: what it changes and the tip it shows.
TEST_F(AppUiTest, EachControlHasItsEffectAndTip) {
    Start();
    Data().UserData->UserId = "PLAYER-42";
    SettingsUIPanel* panel = Settings();
    ASSERT_TRUE(panel);
    auto& p = panel->parts;
    BaseData& base = *Data().BaseData;
    struct Case {
        const char* name;
        // A function and not a pointer, so the button is looked up when its row runs.
        std::function<engine::Button*()> control;
        int tip;
        std::function<bool()> effect;
    };
    // The rows depend on their order. A click flips a switch, so "sound off" has to come before
    // "sound on", and the pairs for music and vibration work the same way. The seeded player must
    // start with all three switched on.
    const std::vector<Case> cases = {
        {"copy id", [&] { return p._copyIdBtn.get(); }, SettingsText::IdCopied,
         [] { return platform::Clipboard::Current().GetText() == "PLAYER-42"; }},
        {"teaser", [&] { return p._saveDataRewardBtn.get(); }, SettingsText::SignInReward,
         [] { return true; }},
        {"sound off", [&] { return SwitchButton(p._soundToggleBtn.get()); }, SettingsText::SoundOff,
         [&] { return base.SoundSilience; }},
        {"sound on", [&] { return SwitchButton(p._soundToggleBtn.get()); }, SettingsText::SoundOn,
         [&] { return !base.SoundSilience; }},
        {"music off", [&] { return SwitchButton(p._musicToggleBtn.get()); }, SettingsText::MusicOff,
         [&] { return base.MusicSilience; }},
        {"music on", [&] { return SwitchButton(p._musicToggleBtn.get()); }, SettingsText::MusicOn,
         [&] { return !base.MusicSilience; }},
        {"vibration off", [&] { return SwitchButton(p._vibrationToggleBtn.get()); },
         SettingsText::VibrationOff, [&] { return base.VibrationSilience; }},
        {"vibration on", [&] { return SwitchButton(p._vibrationToggleBtn.get()); }, SettingsText::VibrationOn,
         [&] { return !base.VibrationSilience; }},
        {"cloud save offline", [&] { return p._saveDataBtn.get(); }, SettingsText::NoInternet,
         [] { return !UIManager::Instance().IsLoading("SaveDataSelectAccountUIPanel"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a control that showed no tip could pass on the tip of the row before.
        tips_.shown.clear();
        Click(c.control());
        EXPECT_EQ(tips_.last(), c.tip);
        EXPECT_TRUE(c.effect());
    }
    // The links and dialogs.
    links_.opened.clear();
    Click(p._btnTermsOfService.get());
    Click(p._btnPrivacyPolicy.get());
    // Compares the whole list, so a missing, repeated or swapped link fails as well as a wrong
    // address.
    EXPECT_EQ(links_.opened, (std::vector<std::string>{"https://legal.tessavel.example/TermsOfUse.html",
                                                       "https://legal.tessavel.example/PrivacyPolicy.html"}));
    for (auto [button, dialog] : {std::pair{p._quitBtn.get(), ExitUIPanel::kPanelName},
                                  std::pair{p._btnClearCache.get(), RemoveCacheUIPanel::kPanelName}}) {
        SCOPED_TRACE(dialog);
        Click(button);
        // The name is copied into `d` because a structured binding cannot be captured directly by
        // a lambda before C++20.
        EXPECT_TRUE(StepUntil([d = dialog] { return Open(d); }));
        UIManager::Instance().RemovePanel(dialog, {}, false);
    }
}

TEST_F(AppUiTest, TheSoundSwitchStopsSoundsBeforeTheSettingIsStored) {
    Start();
    SettingsUIPanel* panel = Settings();
    ASSERT_TRUE(panel);
    // The switch shows the opposite of what is saved: selected means that SoundSilience is false.
    ASSERT_TRUE(panel->parts._soundToggleBtn->IsSelected()) << "on while the silence flag is clear";
    Click(SwitchButton(panel->parts._soundToggleBtn.get()));
    // No frame is stepped between the click and these checks, so both the flag and the switch must
    // have changed inside the click handler.
    EXPECT_TRUE(Data().BaseData->SoundSilience);
    EXPECT_FALSE(panel->parts._soundToggleBtn->IsSelected());
}

// One permission answer and what must follow from it in the switch, the saved choice, the
// analytics and the tips.
struct NotificationCase {
    const char* name;
    platform::NotificationPermission permission;
    bool switchedOnAfter;
    const char* event;  // empty: none
    int tip;            // 0: none
};

TEST_F(AppUiTest, TheNotificationSwitchFollowsThePermission) {
    Start();
    const std::vector<NotificationCase> cases = {
        {"granted", platform::NotificationPermission::Allowed, true, "on_notification",
         SettingsText::NotificationOn},
        {"refused", platform::NotificationPermission::Denied, false, "", 0},
    };
    for (const NotificationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the panel opens, so the switch starts off in both rows; the assert below
        // confirms it before the click.
        Data().BaseData->NotificationOpen = false;
        notifications_.permission = c.permission;
        SettingsUIPanel* panel = Settings();
        ASSERT_TRUE(panel);
        ToggleBtn2* toggle = panel->parts._notificationToggleBtn.get();
        ASSERT_FALSE(toggle->IsSelected());
        ComposedAnalyticsClear();
        tips_.shown.clear();
        Click(SwitchButton(toggle));
        // The click must not move the switch by itself. If it did, a refused permission would show
        // as on for a moment; the ten frames that follow give the answer time to arrive.
        EXPECT_FALSE(toggle->IsSelected()) << "the switch waits for the answer";
        frames_->StepFrames(10);
        EXPECT_EQ(toggle->IsSelected(), c.switchedOnAfter);
        EXPECT_EQ(Data().BaseData->NotificationOpen, c.switchedOnAfter);
        // Both sides are truth values: in the granted row the event must have been sent, and in
        // the refused row it must not have been.
        EXPECT_EQ(Sent("on_notification"), std::string(c.event) == "on_notification");
        EXPECT_EQ(tips_.last(), c.tip);
        UIManager::Instance().RemovePanel(kSettings, {}, false);
        frames_->StepFrames(2);
    }
    // Switching off.
    Data().BaseData->NotificationOpen = true;
    // The saved choice and the permission flag are both set before the panel opens, which gives
    // the switch its selected starting state for the second half.
    Data().KeepGameData.NotificationPermissionOk = true;
    SettingsUIPanel* panel = Settings();
    ToggleBtn2* toggle = panel->parts._notificationToggleBtn.get();
    ASSERT_TRUE(toggle->IsSelected());
    tips_.shown.clear();
    // The count before the click, since the start-up or the rows above may have cancelled
    // reminders too; what matters is that it grows.
    const int cancelled = notifications_.cancelAll;
    Click(SwitchButton(toggle));
    EXPECT_FALSE(toggle->IsSelected());
    EXPECT_FALSE(Data().BaseData->NotificationOpen);
    EXPECT_TRUE(Sent("off_notification"));
    EXPECT_EQ(tips_.last(), SettingsText::NotificationOff);
    EXPECT_GT(notifications_.cancelAll, cancelled) << "the reminders are cleared";
}

TEST_F(AppUiTest, TheSignInTeaserShowsOnlyWhenItCanBeEarned) {
    Start();
    auto ownRewardFrame = [] { Data().UserData->AddHeadFrame(kSignInRewardFrame, -1); };
    struct Case {
        const char* name;
        ISignIn* signIn;
        bool ownsFrame;
        bool shown;
    };
    // The row that grants the frame has to stay last. The frame remains in the player's data, so
    // the teaser would stay hidden in any signed-out row placed after it.
    const Case cases[] = {
        {"signed out without the frame", &nobody_, false, true},
        {"signed in", &signedIn_, false, false},
        {"owning frame 1301", &nobody_, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Chosen before the panel opens, so the panel has this sign-in state from its first frame.
        AppServices::Instance().SetSignIn(c.signIn);
        if (c.ownsFrame) ownRewardFrame();
        SettingsUIPanel* panel = Settings();
        ASSERT_TRUE(panel);
        // The two checks lie on either side of the half-second delay: hidden after 0.4 s, decided
        // after 0.7 s. The frames OpenPanel steps come on top, so the first wait needs its margin.
        Seconds(0.4f);
        EXPECT_FALSE(panel->parts._saveDataRewardRoot->activeSelf()) << "not before 0.5 s";
        Seconds(0.3f);
        EXPECT_EQ(panel->parts._saveDataRewardRoot->activeSelf(), c.shown);
        if (c.shown) {
            Seconds(1);
            EXPECT_TRUE(panel->teaserRepeating());
            // The event must hide the teaser and stop its repetition at once, as no frame is
            // stepped before the checks.
            EventManager::Instance().FireNameEvent(EventName::HideBindAccountRewardAnim);
            EXPECT_FALSE(panel->parts._saveDataRewardRoot->activeSelf());
            EXPECT_FALSE(panel->teaserRepeating());
        }
        UIManager::Instance().RemovePanel(kSettings, {}, false);
        frames_->StepFrames(2);
    }
    AppServices::Instance().SetSignIn(&nobody_);
}

TEST_F(AppUiTest, TheCloudSaveGuideRunsOnceAndClearsTheButtonsMarker) {
    Start();
    // The guide is due when it is allowed and has not been given yet. Both flags are set here
    // because the seeded save may hold other values.
    Data().FragmentData->CanGuideSyncData = true;
    Data().FragmentData->HaveGuideSyncData = false;
    auto* button = engine::GameObject::Find("UIRoot/HelpGameUIPanel/HomeView/SettingButton")
                       ->GetComponent<SettingButton>();
    button->UpdateRedPoint();
    // The button has two markers. While the guide is due the animated one shows and the plain one
    // stays hidden.
    EXPECT_TRUE(button->_redPointAnim->activeSelf()) << "the guide is due";
    EXPECT_FALSE(button->_redPoint->activeSelf());
    ComposedAnalyticsClear();
    button->OnClick();
    ASSERT_TRUE(StepUntil([] { return Find<SettingsUIPanel>(kSettings) != nullptr; }));
    SettingsUIPanel* panel = Find<SettingsUIPanel>(kSettings);
    ASSERT_TRUE(StepUntil([&] { return panel->guideBouncing(); })) << "the opened panel starts the guide";
    // Already set while the guide is still playing, so closing the panel halfway does not make it
    // due again.
    EXPECT_TRUE(Data().FragmentData->HaveGuideSyncData);
    EXPECT_TRUE(panel->parts._saveDataGuideSpine->gameObject()->activeSelf())
        << "the hand points at the entry";
    EXPECT_TRUE(Sent("account_entry"));
    frames_->StepFrames(2);
    EXPECT_FALSE(button->_redPointAnim->activeSelf()) << "UpdateSettingsRedPoint refreshed the marker";
}

// An id of 0 means that there is nothing new of that kind; either id alone is enough to show the
// marker.
struct HeadMarkerCase {
    int newHead, newFrame;
    bool shown;
};

TEST_F(AppUiTest, TheAvatarMarkerShowsANewAvatarOrFrame) {
    Start();
    const HeadMarkerCase cases[] = {{0, 0, false}, {1, 0, true}, {0, 1100, true}};
    SettingsUIPanel* panel = Settings();
    ASSERT_TRUE(panel);
    for (const HeadMarkerCase& c : cases) {
        // Puts both ids into one number for the failure message: {1, 0} is traced as 10000 and {0,
        // 1100} as 1100.
        SCOPED_TRACE(c.newHead * 10000 + c.newFrame);
        Data().FragmentData->NewHeadId = c.newHead;
        Data().FragmentData->NewHeadFrameId = c.newFrame;
        // The same panel stays open through all rows, so the marker has to follow the event and
        // not just the state at opening.
        EventManager::Instance().FireNameEvent(EventName::UpdateNewHeadOrFrame);
        EXPECT_EQ(panel->parts._headRedPoint->activeSelf(), c.shown);
    }
}

// ---- Version: numbers, not text ------------------------------------------------------------------------

TEST_F(AppUiTest, TheVersionControlsCompareNumbers) {
    Start();
    struct Case {
        const char* app;
        const char* config;
        bool newer;
    };
    // Compared as text, "1.9.0" would come after "1.10.0" because '9' sorts after '1'; by number 9
    // < 10, so the second is newer. A missing part counts as lower, so 1.2 is older than 1.2.1,
    // and equal versions are not newer.
    const Case cases[] = {
        {"1.10.0", "1.9.0", false}, {"1.9.0", "1.10.0", true}, {"1.2.3", "1.2.3", false},
        {"1.2", "1.2.1", true},     {"2.0.0", "10.0.0", true}, {"0.1.0", "0.1.0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.app) + " vs " + c.config);
        FileConfig::SetAppVersion(c.app);
        // A fresh configuration for each row, so nothing is carried over from the one before.
        Data().KeepGameData.ConfigData.emplace();
        Data().KeepGameData.ConfigData->Android.Version = c.config;
        EXPECT_EQ(NewerVersionKnown(), c.newer);
        // The panel is opened anew in each row, after the versions are set, so it builds its
        // version button and marker from them.
        SettingsUIPanel* panel = Settings();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->parts._btnVersion->interactable(), c.newer);
        EXPECT_EQ(panel->parts._versionRedPoint->activeSelf(), c.newer);
        UIManager::Instance().RemovePanel(kSettings, {}, false);
        frames_->StepFrames(2);
        auto* button = engine::GameObject::Find("UIRoot/HelpGameUIPanel/HomeView/SettingButton")
                           ->GetComponent<SettingButton>();
        // The home's button outlives the rows, unlike the panel, so it is told to look again. Both
        // markers have to agree with NewerVersionKnown.
        button->UpdateRedPoint();
        EXPECT_EQ(button->_redPoint->activeSelf(), c.newer) << "the settings button's marker";
    }
    Data().KeepGameData.ConfigData.reset();
    EXPECT_FALSE(NewerVersionKnown()) << "no marker without a configuration";
    // The version is held statically and would otherwise carry over into later tests in the same
    // process.
    FileConfig::SetAppVersion(std::string(FileConfig::DefaultAppVersion));
}

TEST(StoreLinkTest, OnlyHttpsLinksOnTheHostPass) {
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"https://store.example/app/tessavel", true},
        {"HTTPS://Store.Example/app", true},
        {"https://store.example:443/app", true},
        {"https://store.example", true},
        {"http://store.example/app", false},
        {"https://store.example.evil.test/app", false},
        {"https://evil.test/store.example", false},
        {"https://store.example@evil.test/", false},
        {"https://user@store.example/", false},
        {"https://store.example:abc/", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://store.example/a b", false},
        {"https://store.example\\@evil.test/", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsHttpsLinkOnHost(c.url, "store.example"), c.ok) << c.url;
    EXPECT_FALSE(IsHttpsLinkOnHost("https://store.example/", "")) << "no host set: nothing passes";
}

TEST_F(AppUiTest, TheVersionDialogOpensOnlyACheckedStoreLink) {
    Start();
    struct Case {
        const char* name;
        std::optional<std::string> link;  // nullopt: no configuration loaded
        bool opens;
    };
    const std::vector<Case> cases = {
        {"no configuration", std::nullopt, false},
        {"store link", "https://store.tessavel.example/app", true},
        {"other host", "https://elsewhere.example/app", false},
        {"plain http", "http://store.tessavel.example/app", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared first, so the row without a link really runs with no configuration and not with
        // the one left by an earlier row.
        Data().KeepGameData.ConfigData.reset();
        if (c.link) {
            Data().KeepGameData.ConfigData.emplace();
            Data().KeepGameData.ConfigData->Android.DownloadLink = *c.link;
        }
        links_.opened.clear();
        auto* dialog = OpenPanel<VersionCheckUIPanel>(VersionCheckUIPanel::kPanelName);
        ASSERT_TRUE(dialog);
        Click(dialog->confirmButton());
        // The count is enough here: each row offers one link, and a refused one must leave the
        // list empty.
        EXPECT_EQ(links_.opened.size(), c.opens ? 1u : 0u);
        EXPECT_TRUE(Open(VersionCheckUIPanel::kPanelName)) << "the dialog stays";
        UIManager::Instance().RemovePanel(VersionCheckUIPanel::kPanelName, {}, false);
        frames_->StepFrames(2);
    }
    Data().KeepGameData.ConfigData.reset();
}

TEST_F(AppUiTest, TheQueuedVersionDialogLetsTheNextPopUpShow) {
    Start();
    PopQueueManager::Instance().AddPopType(PopType::VersionCheck);
    ASSERT_TRUE(StepUntil([] { return Open(VersionCheckUIPanel::kPanelName); }));
    // The entry stays in the queue for as long as its dialog is open, which holds back the next
    // pop-up. Closing the dialog has to remove it, or the queue would stay stuck on it.
    EXPECT_TRUE(PopQueueManager::Instance().HavePopType(PopType::VersionCheck));
    Click(Find<VersionCheckUIPanel>(VersionCheckUIPanel::kPanelName)->closeButton());
    ASSERT_TRUE(StepUntil([] { return engine::GameObject::Find("UIRoot/VersionCheckUIPanel") == nullptr; }));
    EXPECT_FALSE(PopQueueManager::Instance().HavePopType(PopType::VersionCheck)) << "the close callback ran";
}

// ---- Cache dialog -----------------------------------------------------------------------------------

TEST_F(AppUiTest, TheCacheDialogSpinsWhileACleanUpRunsAndClosesWhenItEnds) {
    Start();
    // Set before the dialog opens, so the dialog finds a clean-up in progress and starts in its
    // spinning state without a confirm click.
    Data().KeepGameData.InClearCache = true;  // the start-up's clean-up
    auto* dialog = OpenPanel<RemoveCacheUIPanel>(RemoveCacheUIPanel::kPanelName);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->spinner()->gameObject()->activeSelf()) << "shown at once";
    EXPECT_TRUE(dialog->spinning());
    EXPECT_FALSE(dialog->doneShown());
    const float before = dialog->spinner()->localEulerAngles().z;
    // The first step reaches the 0.1 s turn, and the very short second one lets it take effect
    // without reaching another.
    frames_->Step(0.1f);
    frames_->Step(0.001f);
    // Clockwise lowers z, so the turn is before minus after; adding 360 and taking the remainder
    // handles the wrap. From 10 to 325 degrees this gives 10 - 325 + 360 = 45, and from 90 to 45
    // it gives 405, which leaves 45.
    const float turned = std::fmod(before - dialog->spinner()->localEulerAngles().z + 360.0f, 360.0f);
    EXPECT_NEAR(turned, 45.0f, 0.5f) << "an eighth of a turn clockwise every 0.1 s";
    Data().KeepGameData.InClearCache = false;
    // Takes the place of the worker's completion, with the flag already cleared. The dialog has to
    // finish and remove itself inside this call, as no frame is stepped before the checks.
    EventManager::Instance().FireNameEvent(EventName::ClearCacheComplete);
    EXPECT_TRUE(dialog->doneShown());
    EXPECT_FALSE(dialog->questionShown());
    EXPECT_FALSE(dialog->spinning());
    EXPECT_FALSE(Open(RemoveCacheUIPanel::kPanelName)) << "removed though the player pressed nothing";
}

TEST_F(AppUiTest, TheCacheDialogConfirmsOnce) {
    Start();
    // The start-up's own clean-up works through the worker and may still run when the home shows.
    ASSERT_TRUE(StepUntil([] { return !Data().KeepGameData.InClearCache; }))
        << "the start-up's clean-up ends";
    auto* dialog = OpenPanel<RemoveCacheUIPanel>(RemoveCacheUIPanel::kPanelName);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->spinner()->gameObject()->activeSelf()) << "no clean-up runs yet";
    Click(dialog->confirmButton());
    // The button is disabled by the first click, which keeps the player from starting a second
    // clean-up while the first one runs.
    EXPECT_FALSE(dialog->confirmButton()->interactable());
    EXPECT_TRUE(dialog->spinning());
    // Raised within the click, so anything that asks before the next frame already sees a clean-up
    // in progress.
    EXPECT_TRUE(Data().KeepGameData.InClearCache);
    ASSERT_TRUE(StepUntil([] { return !Open(RemoveCacheUIPanel::kPanelName); }))
        << "closed by the completion";
    Seconds(0.5f);
    EXPECT_EQ(tips_.last(), 1010067) << "the clean-up's own tip";
}

// ---- Quit dialog ------------------------------------------------------------------------------------

TEST_F(AppUiTest, EscapeOnTheHomeOpensTheQuitDialogWhoseQuitEndsTheGame) {
    Start();
    // Cancel is tried before Quit, to show that it leads back to the home and that escape opens
    // the dialog a second time. The waits before the taps give the dialog time to become ready for
    // them.
    EXPECT_EQ(Run("key escape\n"
                  "wait-until panel ExitUIPanel 5\n"
                  "wait 30\n"
                  "tap @UIRoot/ExitUIPanel/AnimiNode/GameObject/Cancel\n"
                  "wait-until not panel ExitUIPanel 5\n"
                  "expect panel HelpGameUIPanel\n"
                  "key escape\n"
                  "wait-until panel ExitUIPanel 5\n"
                  "wait 30\n"
                  "tap @UIRoot/ExitUIPanel/AnimiNode/GameObject/Quit\n"
                  "wait 60\n"),
              testing::kScriptPassed)
        << lastScriptMessage_;
    // Quitting is recorded as a request and does not end the process, which is why the test can
    // still read it and the exit code.
    EXPECT_TRUE(engine::Application::Instance().quitRequested());
    EXPECT_EQ(engine::Application::Instance().exitCode(), 0);
}

// ---- Rating -----------------------------------------------------------------------------------------

TEST_F(AppUiTest, TheRatingRuleOffersOncePerDayAndNeverAfterARating) {
    Start();
    Data().UserData->EvaluationData.reset();
    // The question has a side effect: it creates the missing record. The assert below depends on
    // that, and so do the later lines that write to the record.
    EXPECT_TRUE(Evaluation::CanShow()) << "a player without a rating record gets a fresh one";
    ASSERT_TRUE(Data().UserData->EvaluationData);
    GameDataPopQueue queue;
    // The pop-up queue has its own way of asking and has to give the same answer as the rule, both
    // before and after the offer is recorded.
    EXPECT_TRUE(queue.EvaluationCanShow());
    Evaluation::RecordShowTime();
    // What is stored is the start of the day and not the moment of the offer, so an offer late in
    // the evening does not block the whole of the next day.
    EXPECT_EQ(Data().UserData->EvaluationData->LastShowLoginTime,
              TimeUtility::GetTargetStartTimeStamp(NetClock::Instance().Now()));
    EXPECT_FALSE(Evaluation::CanShow()) << "the same day again";
    EXPECT_FALSE(queue.EvaluationCanShow());
    // Moves the stored day back by 24 * 3600 * 1000 = 86,400,000 ms, which has the effect of a day
    // passing without touching the clock.
    Data().UserData->EvaluationData->LastShowLoginTime -= 24LL * 3600 * 1000;
    EXPECT_TRUE(Evaluation::CanShow()) << "the next day";
    Evaluation::SetCanShow(false);
    // The stored day still lies in the past at this point, so the refusal comes from the flag
    // alone.
    EXPECT_FALSE(Evaluation::CanShow()) << "rated: never again";
}

// One choice of stars and its outcome: which of the three rate icons shows, whether the bounce
// goes on, and how many store reviews are requested.
struct RateCase {
    int star;  // 0: the panel's default after the animation
    int icon;
    bool bounce;
    int reviews;
};

TEST_F(AppUiTest, TheRatingDialogAfterItsAnimation) {
    Start();
    // Five stars alone lead to a review request, with icon 3 and the bounce kept. Three and four
    // share icon 2, stop the bounce and request nothing.
    const RateCase cases[] = {{3, 2, false, 0}, {4, 2, false, 0}, {5, 3, true, 1}};
    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.star);
        // Lives for one pass of the loop, so its count starts at 0 in each row. It is taken out of
        // the services at the end of the pass, before it is destroyed.
        LoggedReview review;
        AppUiServices::Instance().SetReview(&review);
        Data().UserData->EvaluationData.reset();
        links_.opened.clear();
        bool closed = false;
        UIManager::Instance().ShowPanel(EvaluationUIPanel::kPanelName, {}, false, {}, [&] { closed = true; });
        frames_->StepFrames(2);
        auto* dialog = Find<EvaluationUIPanel>(EvaluationUIPanel::kPanelName);
        ASSERT_TRUE(dialog);
        // During the opening animation the rate button is grey and the first icon shows, because
        // no stars have been picked yet.
        EXPECT_TRUE(dialog->inAnim());
        EXPECT_TRUE(dialog->rateGrey());
        EXPECT_TRUE(dialog->rateIcon(1)->gameObject()->activeSelf());
        Seconds(2.9f);
        ASSERT_FALSE(dialog->inAnim()) << "input from about 2.8 s";
        // The animation ends with five stars selected and the bounce running, so the lower choices
        // below have to undo both.
        EXPECT_EQ(dialog->selectStar(), 5);
        EXPECT_TRUE(dialog->bouncing());
        EXPECT_FALSE(dialog->rateGrey());
        // star() counts from 0 while the choice counts from 1, so three stars means a click on
        // star(2).
        Click(dialog->star(c.star - 1)->gameObject()->GetComponent<engine::Button>());
        EXPECT_EQ(dialog->selectStar(), c.star);
        // The stars fill up to the chosen one: for 3, stars one to three are selected and four and
        // five are not.
        for (int k = 1; k <= 5; ++k) EXPECT_EQ(dialog->star(k - 1)->IsSelected(), k <= c.star) << k;
        EXPECT_EQ(dialog->face()->sprite(), dialog->faceSprite(c.star));
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(dialog->rateIcon(i)->gameObject()->activeSelf(), i == c.icon) << i;
        EXPECT_EQ(dialog->bouncing(), c.bounce);
        Click(dialog->rateButton());
        EXPECT_EQ(review.requests(), c.reviews);
        EXPECT_TRUE(links_.opened.empty()) << "no mail";
        // Rating ends the automatic offers whatever the number of stars, even when no review was
        // requested.
        EXPECT_FALSE(Data().UserData->EvaluationData->CanAutoShow);
        EXPECT_TRUE(closed);
        EXPECT_FALSE(Open(EvaluationUIPanel::kPanelName));
        // Lets the closed dialog finish leaving before the next row opens it again.
        frames_->StepFrames(30);
        AppUiServices::Instance().SetReview(nullptr);
    }
}

TEST_F(AppUiTest, AWaitingRatingOfferShowsAtStartAndIgnoresTapsWhileItAnimates) {
    // A data folder in which a level left the offer waiting: the flag saved, the player not yet offered.
    Start();
    Data().FragmentData->WaitShowEvaluation = true;
    Data().SaveFragmentData();
    Data().FlushPendingSaves();
    // Polls the file itself and not the data in memory, because the restart below reads the file.
    // Stopping before the flag is stored would start the second run without a waiting offer.
    ASSERT_TRUE(StepUntil([] {
        auto stored = FileUtility::DeSerializeBinaryFromFile<FragmentData>(
            FileConfig::GetFragmentDataFilePersistentPath(true));
        return stored && stored->WaitShowEvaluation;
    }));
    Stop();
    // Uses the same data folder, and the seed is not written again, so the stored flag is what
    // this start finds.
    Start();
    ASSERT_TRUE(StepUntil([] { return Open(EvaluationUIPanel::kPanelName); })) << "shown at start";
    EXPECT_FALSE(Data().FragmentData->WaitShowEvaluation) << "cleared";
    EXPECT_FALSE(Evaluation::CanShow()) << "today is marked offered";
    // The close button and escape are both tried while the dialog animates and have to leave it
    // open. After the long wait the same tap closes it, which shows that the early one was ignored
    // because of its timing and not because it missed.
    EXPECT_EQ(Run("wait 30\n"
                  "screenshot rating-opening.png\n"
                  "tap @UIRoot/EvaluationUIPanel/AnimiNode/GameObject/CloseBtn\n"
                  "wait 30\n"
                  "key escape\n"
                  "wait 30\n"
                  "expect panel EvaluationUIPanel\n"
                  "wait 150\n"
                  "screenshot rating-ready.png\n"
                  "tap @UIRoot/EvaluationUIPanel/AnimiNode/GameObject/CloseBtn\n"
                  "wait-until not panel EvaluationUIPanel 2\n"),
              testing::kScriptPassed)
        << lastScriptMessage_;
    EXPECT_FALSE(Open("IgnoreTouchPanel"));
    EXPECT_FALSE(PopQueueManager::Instance().HavePopType(PopType::Evaluation))
        << "the close callback removed it";
    // Closing is not rating: today's offer is used up, but the flag that ends the offers for good
    // stays untouched.
    EXPECT_TRUE(Data().UserData->EvaluationData->CanAutoShow) << "closing without rating keeps the offers";
}

// ---- Home rebuild -----------------------------------------------------------------------------------

TEST_F(AppUiTest, TheRebuildRetriesAFailingCheckAndRebuildsTheHome) {
    Start();
    FlakyEvent event;
    // Two refusals and then a pass, so the check has to be asked three times in all.
    event.failures = 2;
    AppUiServices::Instance().SetLoopActivities(&event);
    SettingsUIPanel* panel = Settings();
    ASSERT_TRUE(panel);
    // Kept for comparison alone; the rebuild replaces the panel, so it must not be used through
    // this pointer afterwards.
    UIPanel* oldHome = UIManager::Instance().FindPanel(kHome);
    EventManager::Instance().FireNameEvent(EventName::ReEnterMainPanel);
    EXPECT_TRUE(Open("IgnoreTouchPanel")) << "touches blocked";
    // The settings panel runs the rebuild, so it is the one to ask, and it has to be open before
    // the event is fired.
    ASSERT_TRUE(StepUntil([&] { return !panel->rebuildRunning(); }));
    EXPECT_EQ(event.asked, 3);
    EXPECT_FALSE(Open("IgnoreTouchPanel"));
    // The end of the rebuild and the arrival of the new home are separate moments, so the home is
    // waited for on its own.
    ASSERT_TRUE(StepUntil([&] { return UIManager::Instance().FindPanel(kHome) != nullptr; }));
    EXPECT_NE(UIManager::Instance().FindPanel(kHome), oldHome) << "a new home panel";
    EXPECT_TRUE(StepUntil([] { return UIManager::Instance().CheckPanelIsShow("SaveDataBindAccountResultUIPanel"); }))
        << "the result panel opens";
    AppUiServices::Instance().SetLoopActivities(nullptr);
}

TEST_F(AppUiTest, ARebuildThatNeverPassesGivesUpAndKeepsTheHome) {
    Start();
    FlakyEvent event;
    event.failures = -1;
    AppUiServices::Instance().SetLoopActivities(&event);
    SettingsUIPanel* panel = Settings();
    ASSERT_TRUE(panel);
    UIPanel* home = UIManager::Instance().FindPanel(kHome);
    int closeAll = 0;
    auto counter = EventManager::Handler::From([&](const EventObject&) { ++closeAll; });
    // Counts how often the event is fired, since giving up has to close the account choice's
    // panels exactly once and not after each failed attempt.
    EventManager::Instance().RegisterEvent(EventName::CloseAllSelectProgressPanel, counter);
    EventManager::Instance().FireNameEvent(EventName::ReEnterMainPanel);
    ASSERT_TRUE(StepUntil([&] { return !panel->rebuildRunning(); }));
    EventManager::Instance().UnRegisterEvent(EventName::CloseAllSelectProgressPanel, counter);
    // The attempts have an upper limit, so a check that keeps failing cannot leave the player
    // behind the touch blocker for good.
    EXPECT_EQ(event.asked, SettingsUIPanel::kMaxRebuildAttempts);
    EXPECT_FALSE(Open("IgnoreTouchPanel")) << "the game is given back";
    EXPECT_EQ(closeAll, 1) << "the choice's panels and their blocker go too";
    EXPECT_EQ(tips_.last(), SettingsText::NoInternet);
    // The check comes before anything is torn down, so after giving up the same home panel is
    // still there.
    EXPECT_EQ(UIManager::Instance().FindPanel(kHome), home) << "the home as it was";
    AppUiServices::Instance().SetLoopActivities(nullptr);
}

// The running event's theme resources are asked of that event alone: the dig event's of its own
// seam, the merge event's of the scheduler; any other event, or none, downloads nothing.
TEST_F(AppUiTest, TheResourceCheckAsksTheRunningEventForItsTheme) {
    Start();
    class Scheduler final : public ILoopActivities {
    public:
        LoopActvityId running = LoopActvityId::None;
        std::vector<int> asked;
        LoopActvityId GetLoopActvityId() override { return running; }
        int GetThemeId() override { return 7; }
        void CheckRemoveOldAndDownloadNewWithThemeId(int theme, std::function<void(bool)> done) override {
            asked.push_back(theme);
            done(false);
        }
    } scheduler;
    class Dig final : public IDigThemes {
    public:
        std::vector<int> asked;
        void CheckRemoveOldAndDownloadNewWithThemeId(int theme, std::function<void(bool)> done) override {
            asked.push_back(theme);
            done(false);
        }
    } dig;
    struct Case {
        LoopActvityId running;
        bool digAsked, schedulerAsked;
    };
    // Wabao sends the question to the dig seam and Merge to the scheduler. Monopoly is a running
    // event too, but like None it asks neither and passes.
    const Case cases[] = {
        // Without a timed event the check passes at once.
        {LoopActvityId::None, false, false},
        {LoopActvityId::Wabao, true, false},
        {LoopActvityId::Merge, false, true},
        {LoopActvityId::Monopoly, false, false},
    };
    AppUiServices::Instance().SetLoopActivities(&scheduler);
    AppUiServices::Instance().SetDigThemes(&dig);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.running));
        scheduler.running = c.running;
        scheduler.asked.clear();
        dig.asked.clear();
        // Empty until the callback runs, so a check that never answers fails the comparison and is
        // not taken for a false.
        std::optional<bool> answer;
        GameTools::CheckDownloadLoopActivityRes([&](bool ok) { answer = ok; });
        // Compares the list with exactly one 7, the scheduler's theme id, so asking twice or for
        // another theme fails. The dig seam receives that same id.
        EXPECT_EQ(dig.asked, c.digAsked ? std::vector<int>{7} : std::vector<int>{});
        EXPECT_EQ(scheduler.asked, c.schedulerAsked ? std::vector<int>{7} : std::vector<int>{});
        // For None this is !(false || false), so true is expected; for Wabao it is !(true ||
        // false), so the failed download has to come through as false.
        EXPECT_EQ(answer, !(c.digAsked || c.schedulerAsked)) << "the event's failed download is the answer";
    }
    // Both seams are locals of this test, so the services must let go of them before it returns.
    AppUiServices::Instance().SetDigThemes(nullptr);
    AppUiServices::Instance().SetLoopActivities(nullptr);
}

// ---- Content ----------------------------------------------------------------------------------------

TEST(AppUiContentTest, EveryAvatarAndFrameOfTheTableHasItsPicture) {
    namespace fs = std::filesystem;
    // The pictures are looked for in the content folder of the build, so that content has to be
    // built before this test can pass.
    const fs::path content = TESSAVEL_BINARY_DIR "/content";
    // File names are built from the table's ids: a frame with id 1301 needs
    // Head/headFrame_1301.png. An id added to either table without its picture fails here and is
    // named in the message.
    for (const AppHeadData& h : AppConst::HeadDataList)
        EXPECT_TRUE(fs::exists(content / ("Head/head_" + std::to_string(h.Id) + ".png"))) << h.Id;
    for (const AppHeadFrameData& f : AppConst::HeadFrameDataList)
        EXPECT_TRUE(fs::exists(content / ("Head/headFrame_" + std::to_string(f.Id) + ".png"))) << f.Id;
}

}  // namespace
}  // namespace tessavel
