// The pause panel over a level in play on the composed game: its switches and their toasts, the
// sound it stops, going home (the board kept, the interstitial by quality tier) and the restart of
// each level kind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/const/AppConst.h"
#include "gamedata/services/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "level/finish/PauseServices.h"
#include "level/finish/PauseUIPanel.h"
#include "level/launch/LaunchFixture.h"
#include "level/launch/LaunchServices.h"
#include "persistence/FileConfig.h"
#include "level/session/LevelSession.h"

namespace tessavel::testing {
namespace {

// Permits an ad on each request and records the ones shown, so a test that finds the list empty
// knows the panel held the ad back, not the ad service.
class AllowedInterstitial final : public IExitInterstitial {
public:
    bool CanPlayIntAd() const override { return true; }
    void ShowIntAd(std::string_view place, std::string_view point) override {
        // Place and point are joined by a slash, so one string such as "PauseUIPanel/puzzle_exit"
        // checks both arguments.
        shown.emplace_back(std::string(place) + "/" + std::string(point));
    }
    std::vector<std::string> shown;
};

// Gives the same entry for any level id and records the ids asked for. The restart test looks for
// the entry's Eight and its blank stage type in the StartCheck data, which ties that data to this
// table.
class FixedStageEntries final : public IStageLevelEntries {
public:
    StageLevelEntry GetLevelConfig(int levelId) override {
        asked.push_back(levelId);
        return entry;
    }
    StageLevelEntry entry{LevelDifficultyType::Eight, GameMode::Normal,
                          ActivityLevelType::CompAllLevelGamePlayBlank};
    std::vector<int> asked;
};

// Lets the player go on at any time and only counts the entries. No level is loaded by it, so a
// test that uses it must clear the session itself.
class CountedMainPath final : public ILaunchMainPath {
public:
    bool CheckCanEnterNextLevel() override { return true; }
    void EnterNextLevel() override { ++entered; }
    int entered = 0;
};

// Listens to the events the panel is expected to fire and keeps what they carried: names in
// `fired`, the level in `selected`, the start data in `started`. Tests drive the panel and then
// read these fields.
class PauseTest : public LaunchTest {
protected:
    static constexpr int kLevelId = 900001;

    void SetUp() override {
        LaunchTest::SetUp();
        PauseServices::Instance().SetStageEntries(&stages_);
        for (std::string_view name : {EventName::WillExitGame, EventName::UpdateDebugBtnVisiblae}) {
            // `name` is captured by value because the loop variable is gone by the time the event
            // fires. The handler is stored with its name because TearDown needs both to unregister
            // it.
            handlers_.emplace_back(std::string(name), EventManager::Handler::From([this, name](const EventObject&) {
                                       fired.emplace_back(name);
                                   }));
            EventManager::Instance().RegisterEvent(name, handlers_.back().second);
        }
        selectHandler_ = EventManager::Handler::From([this](const EventObject& data) {
            // The pointer form of any_cast gives null for another type instead of throwing, so
            // `selected` stays empty unless the event carries a LevelInfoBaseData.
            if (auto* info = std::any_cast<LevelInfoBaseData>(&data)) selected = *info;
        });
        EventManager::Instance().RegisterEvent(EventName::SelectLevelId, selectHandler_);
        startHandler_ = EventManager::ValueHandler<StartCheckData>::From(
            [this](const StartCheckData& data) { started = data; });
        EventManager::Instance().RegisterEvent(EventName::StartCheck, startHandler_);
    }
    void TearDown() override {
        // The handlers capture `this`, so they must be unregistered before the fixture is
        // destroyed; a later event would otherwise write into a dead object.
        for (auto& [name, handler] : handlers_) EventManager::Instance().UnRegisterEvent(name, handler);
        EventManager::Instance().UnRegisterEvent(EventName::SelectLevelId, selectHandler_);
        EventManager::Instance().UnRegisterEvent(EventName::StartCheck, startHandler_);
        AppConst::DebugMode = debugMode_;
        LaunchTest::TearDown();
    }

    // A Six level in play (entered through its loading screen; a main-path level only made
    // current), with its pause panel open.
    PauseUIPanel* PauseIn(ActivityLevelType type = ActivityLevelType::Normal, LevelType list = LevelType::Discover) {
        // Plain levels go through the real entry and the others are only made current. Either way
        // a failure returns null, which is why each caller asserts the panel before using it.
        if (GameTools::IsPlainLevel(type)) {
            if (!Enter(kLevelId, LevelDifficultyType::Six, GameMode::Normal, list, type)) return nullptr;
        } else if (!MakeLevel({.id = kLevelId, .levelType = list, .type = type})) {
            return nullptr;
        }
        auto* panel = dynamic_cast<PauseUIPanel*>(UIManager::Instance().ShowPanel(PauseUIPanel::kPanelName, {}, false));
        EXPECT_TRUE(panel);
        StepSeconds(0.1f);
        // What the entry sent and started is not the panel's.
        ComposedAnalytics().Clear();
        // Clearing this makes a later wait for `started` end only on a restart, not on data left
        // from the entry. `fired` and `selected` are not cleared here, so a test that opens the
        // panel repeatedly must clear them itself if it checks them.
        started.reset();
        return panel;
    }
    static UIManager& ui() { return UIManager::Instance(); }
    // The restart question answered by its button `answer` ("Confirm" or "Cancel").
    void AnswerRestart(PauseUIPanel* panel, const std::string& answer = "Confirm") {
        panel->_restartBtn->Press();
        // A failed ASSERT in this helper returns from the helper only; the calling test goes on
        // and fails at its own checks.
        ASSERT_TRUE(StepUntil([] { return ui().FindPanel(PauseUIPanel::kAlertPanel) != nullptr; }));
        StepSeconds(0.1f);
        for (engine::Button* button :
             ui().FindPanel(PauseUIPanel::kAlertPanel)->GetComponentsInChildren<engine::Button>())
            if (button->gameObject()->name() == answer) return button->Press();
        // Reached only when no button has the wanted name, since the loop returns straight after
        // the press. That early return also keeps it from walking on over buttons the press may
        // have removed.
        ADD_FAILURE() << "the restart question has no " << answer;
    }
    bool Fired(std::string_view name) const {
        return std::find(fired.begin(), fired.end(), std::string(name)) != fired.end();
    }

    FixedStageEntries stages_;
    std::vector<std::string> fired;
    std::optional<LevelInfoBaseData> selected;
    std::optional<StartCheckData> started;
    // Read when the fixture is constructed, before a test body can change the mode, so TearDown
    // puts back the value found at the start.
    bool debugMode_ = AppConst::DebugMode;

private:
    std::vector<std::pair<std::string, EventManager::Handler>> handlers_;
    EventManager::Handler selectHandler_;
    EventManager::ValueHandler<StartCheckData> startHandler_;
};

// ---- Switches ------------------------------------------------------------------------------------

struct SwitchCase {
    const char* name;
    engine::Ref<ToggleBtn1> PauseUIPanel::*toggle;
    bool BaseData::*mute;
    int onKey;
};

TEST_F(PauseTest, EachSwitchFlipsItsMuteAndShowsItsOwnToastForOnAndOff) {
    const SwitchCase cases[] = {
        {"sound", &PauseUIPanel::_soundToggleBtn, &BaseData::SoundSilience, 1010010},
        {"music", &PauseUIPanel::_musicToggleBtn, &BaseData::MusicSilience, 1010012},
        {"vibration", &PauseUIPanel::_vibrationToggleBtn, &BaseData::VibrationSilience, 1010014},
    };
    PauseUIPanel* panel = PauseIn();
    ASSERT_TRUE(panel);
    BaseData& base = *gdm().BaseData;
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        ToggleBtn1* toggle = (panel->*c.toggle).get();
        ASSERT_TRUE(toggle);
        // The presses below assume an unmuted start; from a muted one the flags and toasts would
        // come in the opposite order.
        ASSERT_FALSE(base.*c.mute);
        EXPECT_TRUE(toggle->IsSelected()) << "starts at the inverse of its mute flag";
        tips_.keys.clear();
        toggle->gameObject()->GetComponent<engine::Button>()->Press();
        EXPECT_TRUE(base.*c.mute);
        EXPECT_EQ(tips_.keys, std::vector<int>{c.onKey + 1}) << "turned off: the next key";
        toggle->gameObject()->GetComponent<engine::Button>()->Press();
        EXPECT_FALSE(base.*c.mute);
        // The list was not cleared between the presses, so it holds both toasts in order: for
        // music 1010013, then 1010012.
        EXPECT_EQ(tips_.keys, (std::vector<int>{c.onKey + 1, c.onKey})) << "turned on: its own key";
    }
}

// The mutes are set before the panel opens because its switches take their state then. Music is
// left unmuted to show that each switch reads its own flag.
TEST_F(PauseTest, SwitchesStartFromTheSavedMutes) {
    gdm().BaseData->SetSoundMute(true);
    gdm().BaseData->SetVibrationMute(true);
    PauseUIPanel* panel = PauseIn();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->_soundToggleBtn->IsSelected());
    EXPECT_TRUE(panel->_musicToggleBtn->IsSelected());
    EXPECT_FALSE(panel->_vibrationToggleBtn->IsSelected());
}

TEST_F(PauseTest, SoundOffStopsWhatPlaysAndOnPlaysNothingUntilTheNextEffect) {
    PauseUIPanel* panel = PauseIn();
    ASSERT_TRUE(panel);
    // Played as a loop, so it can't end by itself and a stopped source can only be the switch's
    // doing.
    engine::Ref<engine::AudioSource> looping(AudioManager::Instance().PlaySound("SoundCommon/Coin", true));
    ASSERT_TRUE(looping && looping->isPlaying());
    panel->_soundToggleBtn->gameObject()->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(looping->isPlaying());
    panel->_soundToggleBtn->gameObject()->GetComponent<engine::Button>()->Press();
    // Gives a delayed restart time to happen before the check that there was none.
    StepSeconds(0.1f);
    EXPECT_FALSE(looping->isPlaying()) << "turning sound on again restarts nothing";
    EXPECT_TRUE(AudioManager::Instance().PlaySound("SoundCommon/Coin", false)) << "the next effect plays";
}

TEST_F(PauseTest, MusicOffStopsAtOnceAndOnResumesTheSameTrack) {
    PauseUIPanel* panel = PauseIn();
    ASSERT_TRUE(panel);
    AudioManager& audio = AudioManager::Instance();
    audio.PlayMusic("Music/Game");
    ASSERT_TRUE(StepUntil([&] { return audio.musicSource() && audio.musicSource()->isPlaying(); }));
    panel->_musicToggleBtn->gameObject()->GetComponent<engine::Button>()->Press();
    // Checked without stepping a frame, so the stop must happen within the press. Resuming is
    // allowed some frames and is waited for.
    EXPECT_FALSE(audio.musicSource()->isPlaying());
    panel->_musicToggleBtn->gameObject()->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(StepUntil([&] { return audio.musicSource()->isPlaying(); }));
    ASSERT_TRUE(audio.currentMusicPath());
    EXPECT_EQ(*audio.currentMusicPath(), "Music/Game");
}

// ---- Help and the developer button ----------------------------------------------------------------

TEST_F(PauseTest, HelpClosesThePanelAndOpensTheHelpCard) {
    PauseUIPanel* panel = PauseIn();
    ASSERT_TRUE(panel);
    panel->_helpBtn->Press();
    EXPECT_TRUE(StepUntil([] { return ui().FindPanel(PauseUIPanel::kHelpPanel) != nullptr; }));
    EXPECT_TRUE(StepUntil([] { return ui().FindPanel(PauseUIPanel::kPanelName) == nullptr; }));
}

TEST_F(PauseTest, TheDeveloperButtonShowsOnlyInDebugModeAndRevealsTheFloatingButton) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug" : "release");
        // Set before PauseIn, because the button's visibility is checked on a panel opened under
        // this mode.
        AppConst::DebugMode = debug;
        PauseUIPanel* panel = PauseIn();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->_showDebugBtn->gameObject()->activeSelf(), debug);
        // The panel and the level are both taken down so that the next round enters the level
        // afresh.
        ui().RemovePanel(PauseUIPanel::kPanelName, {}, false);
        StepSeconds(0.1f);
        ForceExit(false);
    }
    // The loop ended with debug mode on, and it stays on here. The flag starts false so that
    // finding it true proves OnShowDebug set it.
    gdm().KeepGameData.ShowDebugBtn = false;
    PauseUIPanel* panel = PauseIn();
    ASSERT_TRUE(panel);
    panel->OnShowDebug();
    EXPECT_TRUE(gdm().KeepGameData.ShowDebugBtn);
    EXPECT_TRUE(Fired(EventName::UpdateDebugBtnVisiblae));
}

TEST_F(PauseTest, TheBackKeyClosesIt) {
    PauseUIPanel* panel = PauseIn();
    ASSERT_TRUE(panel);
    panel->OnKeyBack(0);
    EXPECT_TRUE(StepUntil([] { return ui().FindPanel(PauseUIPanel::kPanelName) == nullptr; }));
    EXPECT_TRUE(CurrentLevelGameData()) << "the level plays on";
}

// ---- Going home -----------------------------------------------------------------------------------

struct HomeCase {
    const char* name;
    QualityType quality;
    bool showAd;
    std::vector<std::string> shown;
    bool waitShowIntAd;
};

// High quality shows the ad after a short wait, low quality shows none and sets WaitShowIntAd
// instead, and a player with ShowAd off gets neither.
TEST_F(PauseTest, GoingHomeKeepsTheBoardAndDecidesTheInterstitialByTier) {
    const HomeCase cases[] = {
        {"high", QualityType::High, true, {"PauseUIPanel/puzzle_exit"}, false},
        {"low", QualityType::Low, true, {}, true},
        {"no ads for the player", QualityType::High, false, {}, false},
    };
    for (const HomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        AllowedInterstitial ads;
        PauseServices::Instance().SetInterstitial(&ads);
        gdm().QualityType = c.quality;
        gdm().UserData->ShowAd = c.showAd;
        // The low round leaves this true and the round after it expects false, so it is reset each
        // time, as is `fired`.
        gdm().KeepGameData.WaitShowIntAd = false;
        fired.clear();
        PauseUIPanel* panel = PauseIn();
        ASSERT_TRUE(panel);
        panel->GoHome();
        EXPECT_FALSE(panel->_homeBtn->interactable()) << "a second tap does nothing";
        EXPECT_TRUE(Fired(EventName::WillExitGame));
        EXPECT_EQ(SentEvents(), std::vector<std::string>{"puzzle_exit"});
        // The level is entered at Six, so the count is 6 x 6 = 36.
        EXPECT_EQ(LastEvent("puzzle_exit").at("pieces_num"), "36");
        ASSERT_TRUE(StepUntil([] { return !CurrentLevelGameData() && !ui().FindPanel(PauseUIPanel::kPanelName); }));
        EXPECT_TRUE(ui().FindPanel(LevelSession::kHomePanel));
        // Taken before the 0.3 s step below, so an ad shown as soon as the panel closes would fail
        // here.
        EXPECT_TRUE(ads.shown.empty()) << "not before the decision's wait";
        StepSeconds(0.3f);
        EXPECT_EQ(ads.shown, c.shown);
        EXPECT_EQ(gdm().KeepGameData.WaitShowIntAd, c.waitShowIntAd);
        // Comes before the look at the disk, since the save may still be pending.
        Flush();
        EXPECT_TRUE(BoardFileExists(kLevelId)) << "the unfinished board is saved";
        // `ads` is a local of this round and the services were given its address, so they are put
        // back before it goes out of scope.
        EXPECT_TRUE(gdm().CheckLevelInProgress(kLevelId));
        PauseServices::Instance().InstallNeutral();
    }
}

TEST_F(PauseTest, GoingHomeFromAStageLevelReturnsTheHomeToTheStageMode) {
    // Cleared first so that the true found below comes from GoHome.
    gdm().KeepGameData.JumpToCompAllLevel = false;
    PauseUIPanel* panel = PauseIn(ActivityLevelType::CompAllLevelGamePlayBlank, LevelType::CompAllLevelGamePlay);
    ASSERT_TRUE(panel);
    panel->GoHome();
    EXPECT_TRUE(gdm().KeepGameData.JumpToCompAllLevel);
    EXPECT_EQ(SentEvents(), std::vector<std::string>{"stagelevel_exit"});
    EXPECT_EQ(LastEvent("stagelevel_exit").at("image_id"), std::to_string(kLevelId));
}

// ---- Restart --------------------------------------------------------------------------------------

TEST_F(PauseTest, RestartingAListLevelForgetsTheBoardAndAsksForADifficultyAgain) {
    PauseUIPanel* panel = PauseIn();
    ASSERT_TRUE(panel);
    Flush();
    // Proves there is a board file to lose; without it the check after the restart could pass with
    // nothing deleted.
    ASSERT_TRUE(BoardFileExists(kLevelId));
    AnswerRestart(panel);
    EXPECT_EQ(SentEvents(), std::vector<std::string>{"puzzle_exit"});
    ASSERT_TRUE(StepUntil([this] { return selected.has_value(); }));
    EXPECT_EQ(selected->ID, kLevelId);
    EXPECT_TRUE(ui().FindPanel(PauseUIPanel::kDifficultyPanel));
    EXPECT_FALSE(ui().FindPanel(PauseUIPanel::kPanelName));
    EXPECT_FALSE(ui().FindPanel(PauseUIPanel::kAlertPanel));
    EXPECT_FALSE(CurrentLevelGameData());
    Flush();
    EXPECT_FALSE(BoardFileExists(kLevelId));
    // Neither in progress nor complete: the restart drops the level's record without counting it
    // as finished.
    EXPECT_FALSE(gdm().CheckLevelInProgress(kLevelId));
    EXPECT_FALSE(gdm().CheckLevelIsComplete(kLevelId));
}

TEST_F(PauseTest, RestartingAStageLevelEntersItAgainWithTheStageTablesEntry) {
    PauseUIPanel* panel = PauseIn(ActivityLevelType::CompAllLevelGamePlayBlank, LevelType::CompAllLevelGamePlay);
    ASSERT_TRUE(panel);
    Flush();
    AnswerRestart(panel);
    EXPECT_EQ(SentEvents(), std::vector<std::string>{"stagelevel_exit"});
    // Exact equality: the table is asked once, for this level only.
    EXPECT_EQ(stages_.asked, std::vector<int>{kLevelId});
    ASSERT_TRUE(StepUntil([this] { return started.has_value(); }));
    EXPECT_EQ(started->LevelId, kLevelId);
    EXPECT_EQ(started->LevelDifficultyType, LevelDifficultyType::Eight);
    EXPECT_EQ(started->ActivityLevelType, ActivityLevelType::CompAllLevelGamePlayBlank);
    EXPECT_FALSE(started->Rotate);
    EXPECT_FALSE(started->NeedShowAd);
}

TEST_F(PauseTest, RestartingAPathLevelKeepsItsConfigurationOfflineAndDeletesItOnline) {
    CountedMainPath path;
    ILaunchMainPath& previous = LaunchServices::Instance().mainPath();
    LaunchServices::Instance().SetMainPath(&path);
    for (bool online : {false, true}) {
        SCOPED_TRACE(online ? "online" : "offline");
        const std::string config = FileConfig::GetActivityLevelConfigPersistentPath(kLevelId);
        std::filesystem::create_directories(std::filesystem::path(config).parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before the panel opens.
        std::ofstream(config) << "{}";
        PauseUIPanel* panel = PauseIn(ActivityLevelType::Blank, LevelType::Activity);
        ASSERT_TRUE(panel);
        // Set after the level is in play and before the question is answered, so only the restart
        // sees the changed network. It is set back below before the next round.
        device_.f.reach = online ? platform::NetworkReachability::ReachableViaLocalAreaNetwork
                                 : platform::NetworkReachability::NotReachable;
        // The counter runs on over both rounds, so each round compares with its own starting
        // value.
        const int before = path.entered;
        AnswerRestart(panel);
        EXPECT_EQ(SentEvents(), std::vector<std::string>{"level_exit"});
        EXPECT_EQ(std::filesystem::exists(config), !online);
        EXPECT_EQ(path.entered, before + 1) << "the main level path enters it again";
        Flush();
        EXPECT_FALSE(BoardFileExists(kLevelId));
        device_.f.reach = platform::NetworkReachability::ReachableViaLocalAreaNetwork;
        StepSeconds(0.2f);
        // The counted path enters nothing, so the session is cleared by hand before the next round
        // makes its level current.
        LevelSession::Instance().Clear();
    }
    // `path` is a local of this test, so the earlier path must be back before it is destroyed.
    LaunchServices::Instance().SetMainPath(&previous);
}

TEST_F(PauseTest, CancellingTheRestartKeepsTheLevel) {
    PauseUIPanel* panel = PauseIn();
    ASSERT_TRUE(panel);
    AnswerRestart(panel, "Cancel");
    EXPECT_TRUE(StepUntil([] { return !ui().FindPanel(PauseUIPanel::kAlertPanel); }));
    EXPECT_TRUE(ui().FindPanel(PauseUIPanel::kPanelName));
    EXPECT_TRUE(CurrentLevelGameData());
    // Confirming sends an exit event, so an empty list shows that cancelling never began to leave
    // the level.
    EXPECT_TRUE(SentEvents().empty());
}

TEST_F(PauseTest, WithoutALevelTheConfirmationOnlyRemovesTheAlert) {
    // Opened directly instead of through PauseIn, so no level has been entered. Confirming then
    // sends no exit event and leaves the pause panel open.
    auto* panel = dynamic_cast<PauseUIPanel*>(ui().ShowPanel(PauseUIPanel::kPanelName, {}, false));
    ASSERT_TRUE(panel);
    StepSeconds(0.1f);
    AnswerRestart(panel);
    EXPECT_TRUE(StepUntil([] { return !ui().FindPanel(PauseUIPanel::kAlertPanel); }));
    EXPECT_TRUE(ui().FindPanel(PauseUIPanel::kPanelName));
    EXPECT_TRUE(SentEvents().empty());
}

}  // namespace
}  // namespace tessavel::testing
