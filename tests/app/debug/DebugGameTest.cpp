// The developer tools in the composed game: the debug switch's order in the first scene, the
// floating button, the developer panel's controls and its refusal outside debug mode, the test
// picture download, the diagnostics on a local server, and a scripted run through the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/const/AppConst.h"
#include "app/debug/DebugMgr.h"
#include "app/debug/DebugServices.h"
#include "app/debug/DebugUIPanel.h"
#include "app/debug/ErrorLogOnGUIMyTools.h"
#include "app/debug/GM.h"
#include "app/startup/FirstScene.h"
#include "app/startup/Splash.h"
#include "framework/testing/GameScript.h"
#include "board/core/LevelGameData.h"
#include "engine/assets/ImageCodec.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UISystem.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ui/UIManager.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "persistence/SaveFolder.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/RecordFileLoader.h"
#include "platform/DeviceInfo.h"
#include "platform/PurchaseService.h"
#include "support/FakeDeviceInfo.h"
#include "support/HttpTestServer.h"
#include "support/TempDir.h"
#include "level/session/LevelSession.h"

namespace tessavel {
namespace {

// Runs the composed game frame by frame on a fake device and a temporary save folder, works the
// developer controls, and reads the outcome from game data, tips, open panels and the log. Start
// builds the first scene and puts recording answers behind the task, dice and wand rows;
// StartToHome goes on until the home is up, and Panel returns the open developer panel or opens
// one. Log messages pass through one sink into a list guarded by a mutex, which the tests search
// by text. The debug switches, services and input are global, so teardown stops the game before it
// gives back the device and the sink.
struct LogLine {
    engine::LogType type;
    std::string text;
};

constexpr const char* kPanel = DebugUIPanel::kPanelName;
constexpr const char* kGmButton = "UIRoot/GM/GMBtn";

class DebugGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The sink captures the fixture, so it has to be replaced before the fixture goes away;
        // teardown does that as its last step.
        previousSink_ = engine::Debug::SetSink([this](engine::LogType type, std::string_view message) {
            // The worker thread logs too (record loads): guard the list.
            std::lock_guard lock(logMutex_);
            logs_.push_back({type, std::string(message)});
        });
        // Installed here and not in Start, so that a test can change the device's values, such as
        // its memory, before the game is built.
        platform::Device::Install(&device_);
    }
    void TearDown() override {
        // Stop comes first, while the fake device and the recording sink are still in place for
        // whatever the game does as it shuts down.
        Stop();
        // Both switches are static and outlive the fixture. Left on, they would carry debug mode
        // into a test that expects a release.
        AppConst::DebugMode = false;
        AppConst::LogOpen = false;
        platform::Device::Install(nullptr);
        engine::Debug::SetSink(previousSink_);
    }

    // Builds the first scene but steps no frame, so a caller can look at the state before any
    // object has started. The save folder and data path are set before the build.
    void Start(bool developer) {
        // An engaged stepper also marks the game as started: Stop does nothing without it.
        frames_.emplace();
        std::string error;
        ASSERT_TRUE(SaveFolder::Prepare(data_.path(), &error)) << error;
        engine::Application::Instance().SetPersistentDataPath(data_.path());
        engine::Application::Instance().SetHeadless(true);
        engine::UISystem::Instance().Install();
        GameDataManager::ApplyQualityTierEarly();
        BuildFirstScene({TESSAVEL_SOURCE_DIR "/assets", TESSAVEL_BINARY_DIR "/content"},
                        {.developer = developer});
        // The panel's task rows are read off the recording answer, not the board's own week.
        DebugServices::Instance().SetDailyTasks(&DebugServices::Instance().neutralDailyTasks());
        // So are the dice rows (the game answers them with the board-game event itself).
        DebugServices::Instance().SetBoardGame(&DebugServices::Instance().neutralBoardGame());
        // And the wand rows (the game answers them with the dig event itself).
        DebugServices::Instance().SetMagicWands(&DebugServices::Instance().neutralMagicWands());
    }
    void StartToHome(bool developer) {
        Start(developer);
        ASSERT_TRUE(StepUntil(&HomeShown)) << "the game reaches the home";
    }
    // Resets the level session, the start-up and the input while the stepper still exists, then
    // drops the stepper. That makes a second call, or a call in a test that never started the
    // game, return at once.
    void Stop() {
        if (!frames_) return;
        LevelSession::Instance().ResetForTests();
        ResetStartupForTests();
        // Clears the key state, which is global and would otherwise reach the next test.
        engine::Input::ResetForTests();
        engine::Application::Instance().SetHeadless(false);
        frames_.reset();
    }

    // Frames until `done`.
    bool StepUntil(const std::function<bool()>& done) { return frames_->StepUntil(done); }
    void Steps(int n) { frames_->StepFrames(n); }

    static bool HomeShown() {
        // All of these have to hold together: the main scene is the active one, its home panel is
        // registered, and the launch object has gone.
        return engine::SceneManager::activeSceneName() == kMainSceneName &&
               UIManager::Instance().FindPanel("HelpGameUIPanel") != nullptr &&
               engine::GameObject::Find("Launch") == nullptr;
    }

    // The developer panel, opened afresh when it is not open.
    DebugUIPanel* Panel() {
        // The cast gives null both when no panel is registered and when one of another type is,
        // and in either case the panel is opened below.
        if (auto* open = dynamic_cast<DebugUIPanel*>(UIManager::Instance().FindPanel(kPanel))) return open;
        // Let a closing one finish its effect first.
        EXPECT_TRUE(
            StepUntil([] { return engine::GameObject::Find(std::string("UIRoot/") + kPanel) == nullptr; }));
        UIManager::Instance().ShowPanel(kPanel, {}, false);
        Steps(2);  // Start binds the buttons
        // Null when the panel refused to open. A panel that closed leaves earlier pointers stale,
        // so tests ask again after a close.
        return dynamic_cast<DebugUIPanel*>(UIManager::Instance().FindPanel(kPanel));
    }
    // Asks the manager and not the scene: a panel that is still playing its closing effect already
    // counts as closed, although its object can still be found.
    bool PanelOpen() const { return UIManager::Instance().FindPanel(kPanel) != nullptr; }

    // Returns a copy made under the lock, so callers can walk it while a worker thread goes on
    // logging.
    std::vector<LogLine> Logs() const {
        std::lock_guard lock(logMutex_);
        return logs_;
    }
    void ClearLogs() {
        std::lock_guard lock(logMutex_);
        logs_.clear();
    }
    // Type and text must match on the same message. The text may stand anywhere in it, so prefixes
    // and stack traces do not matter.
    bool Logged(engine::LogType type, std::string_view part) const {
        for (const LogLine& l : Logs())
            if (l.type == type && l.text.find(part) != std::string::npos) return true;
        return false;
    }
    // Position of the first message that holds the text, or -1. Messages are only appended, so
    // between two calls to ClearLogs a larger index means logged later.
    int IndexOfLog(std::string_view part) const {
        const std::vector<LogLine> logs = Logs();
        for (size_t i = 0; i < logs.size(); ++i)
            if (logs[i].text.find(part) != std::string::npos) return static_cast<int>(i);
        return -1;
    }

    static GameDataManager& Data() { return GameDataManager::Instance(); }
    static DebugServices& Services() { return DebugServices::Instance(); }
    // The newest tip, or an empty string when there has been none, so a check can compare without
    // looking at the list first.
    static const std::string& LastTip() {
        static const std::string none;
        const auto& calls = Services().neutralTips().calls();
        return calls.empty() ? none : calls.back();
    }

    platform::testing::FakeDeviceInfo device_;
    engine::testing::TempDir data_;
    std::optional<engine::testing::FrameStepper> frames_;
    // Mutable so that the const readers can lock it too.
    mutable std::mutex logMutex_;
    std::vector<LogLine> logs_;
    engine::Debug::Sink previousSink_;
};

// ---- The debug switch and the floating button -----------------------------------------------------

TEST_F(DebugGameTest, TheRootSeesDebugModeWhenItStarts) {
    // Too little memory for a release build: only debug mode passes the gate at step 0, which the
    // root runs when it starts.
    device_.f.memory = 512;
    // Start and not StartToHome: the two switches have to be checked before the first frame runs.
    Start(true);
    EXPECT_TRUE(AppConst::DebugMode) << "set when the first scene is made, before anything starts";
    EXPECT_TRUE(AppConst::LogOpen);
    ASSERT_TRUE(StepUntil(&HomeShown)) << "the memory gate let a developer build through";
    EXPECT_EQ(LogUtility::Level.load(), LogLevel::Normal) << "the root set the developer log level";
    EXPECT_NE(DebugMgr::Instance(), nullptr);
    EXPECT_TRUE(engine::GameObject::Find(kGmButton)) << "the developer button lives in debug mode";
    EXPECT_TRUE(engine::GameObject::Find(ErrorLogOnGUIMyTools::kObjectName));
}

TEST_F(DebugGameTest, WithoutTheSwitchTheGameRunsAsARelease) {
    StartToHome(false);
    EXPECT_FALSE(AppConst::DebugMode);
    EXPECT_FALSE(AppConst::LogOpen);
    EXPECT_EQ(LogUtility::Level.load(), LogLevel::Error);
    EXPECT_EQ(DebugMgr::Instance(), nullptr);
    EXPECT_FALSE(engine::GameObject::Find("UIRoot/GM")) << "the button removed itself";
    // The same key press that reveals the button in the next test. It is held for one frame and
    // released in another, so that the game sees both changes.
    engine::Input::Device::SetKey(engine::KeyCode::F12, true);
    Steps(1);
    engine::Input::Device::SetKey(engine::KeyCode::F12, false);
    Steps(1);
    EXPECT_FALSE(Data().KeepGameData.ShowDebugBtn) << "F12 is a developer build's control only";
}

TEST_F(DebugGameTest, TheButtonIsHiddenAndUntouchableUntilRevealed) {
    StartToHome(true);
    engine::GameObject* button = engine::GameObject::Find(kGmButton);
    ASSERT_TRUE(button);
    // The button is hidden through its canvas group and not by being switched off: it is there
    // from the start, drawn with alpha 0 and closed to touches.
    auto* group = button->GetComponent<engine::CanvasGroup>();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(group->interactable());
    EXPECT_FALSE(group->blocksRaycasts());

    // The event makes the button read ShowDebugBtn again; it does not carry the new state itself.
    EventManager::Instance().FireNameEvent("UpdateDebugBtnVisiblae");
    EXPECT_EQ(group->alpha(), 0.0f) << "the event alone reveals nothing while the flag is clear";

    engine::Input::Device::SetKey(engine::KeyCode::F12, true);
    Steps(1);
    engine::Input::Device::SetKey(engine::KeyCode::F12, false);
    Steps(1);
    // The key sets the flag and the button follows within the two frames, without the test firing
    // the event.
    EXPECT_TRUE(Data().KeepGameData.ShowDebugBtn);
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->interactable());
    EXPECT_TRUE(group->blocksRaycasts());

    Data().KeepGameData.ShowDebugBtn = false;
    EventManager::Instance().FireNameEvent("UpdateDebugBtnVisiblae");
    // No frame is stepped after the event, so the button has to answer inside FireNameEvent.
    EXPECT_EQ(group->alpha(), 0.0f) << "hidden again when the flag is cleared";
}

// ---- The developer panel ----------------------------------------------------------------------------

TEST_F(DebugGameTest, RefusesToOpenOutsideDebugMode) {
    StartToHome(false);
    UIManager::Instance().ShowPanel(kPanel, {}, false);
    Steps(2);
    // Checked in both places, because a panel missing from the manager could still have its object
    // under the root.
    EXPECT_FALSE(PanelOpen());
    EXPECT_FALSE(engine::GameObject::Find(std::string("UIRoot/") + kPanel));
    EXPECT_TRUE(Logged(engine::LogType::Warning, "DebugUIPanel opens only in debug mode"));
}

TEST_F(DebugGameTest, BindsItsButtonsInOrder) {
    StartToHome(true);
    DebugUIPanel* panel = Panel();
    ASSERT_TRUE(panel);
    const std::vector<std::string>& order = panel->boundOrder();
    // Fatal, because the three indexed reads below would run past the end of a shorter list.
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], "_btnBack");
    EXPECT_EQ(order[1], "_goldBtn");
    EXPECT_EQ(order[2], "_goldClearBtn");
    EXPECT_EQ(order.back(), "_resetNewMergeBtn");
    // Controls without a handler are on the panel but never bound.
    for (const char* unbound :
         {"_mergeOpenActivityBtn", "_monopolyOpenActivityBtn", "_openTargetActivityBtn"}) {
        EXPECT_TRUE(panel->button(unbound)) << unbound;
        EXPECT_EQ(std::count(order.begin(), order.end(), unbound), 0) << unbound;
    }
    EXPECT_TRUE(panel->field("_mergeThemeIdInputField"));
    // Compared with the constant itself, so the test follows a change of its value. The field has
    // to be filled when the panel opens.
    EXPECT_EQ(panel->field("_magnetHintCountInputField")->text(),
              std::to_string(AppConst::ItemMagnetHintCount));
    // The flag is off at the start and shows as "no"; the toggle row in the next test covers
    // "yes".
    EXPECT_EQ(panel->stateText("_russiaState")->text(), "否");
}

// One table drives every row of the panel: open it, run the setup, fill the fields, press the
// button, step two frames, then check the result and whether the panel closed. The cases share one
// running game, so their order counts: a value stays as the case before left it unless a setup
// changes it.
TEST_F(DebugGameTest, ControlEdgeCases) {
    StartToHome(true);
    ASSERT_TRUE(Data().UserData);
    // Nothing empties this between cases. The refused item 21 therefore has to come before item
    // 20, which expects the list to hold exactly one entry.
    std::vector<int> forcedItems;
    int cueUpdates = 0;
    EventManager& events = EventManager::Instance();
    // Both handlers write to locals of this test and are kept in variables, because the same
    // objects are needed to unregister them at the end.
    auto onItem = EventManager::ValueHandler<int>::From([&](const int& id) { forcedItems.push_back(id); });
    auto onCue = EventManager::Handler::From([&](const EventObject&) { ++cueUpdates; });
    events.RegisterEvent<int>(EventName::ForceAddItem, onItem);
    events.RegisterEvent("UpdateCueTimes", onCue);
    const std::string oldPicture = FileConfig::GetLevelImagePersistentPath(77, false);

    // Returns a setup to run later; nothing is set while the table is being built. From 120,
    // "-500" would give -380 and is held at 0, " +30 " gives 150, and "3x" leaves 120.
    auto setGold = [](int n) { return [n] { Data().UserData->SetItemCount(ItemType::Gold, n); }; };
    auto setHelp = [] {
        // Changes a copy and hands it back through the setter. Scene 5 with 4 finished is a state
        // that both jump cases can be told apart from.
        tessavel::HelpGameData help = *Data().HelpGameData();
        help.mCurrentHelpSceneId = 5;
        help.mMaxFinishHelpSceneId = 4;
        Data().SetHelpGameData(help);
    };
    // Makes a setup that begins a level of the given difficulty. The ID is 900 plus the
    // difficulty, so a recorded call tells which level it was for: difficulty 2 shows up as 902.
    auto level = [](int difficulty) {
        return [difficulty] {
            auto model = std::make_unique<LevelGameData>();
            model->ID = 900 + difficulty;
            model->LevelDifficultyData.ID = difficulty;
            model->MakeAreaData();
            // The session takes ownership of the model; the loop below resets the session after
            // each case.
            LevelSession::Instance().Begin(std::move(model));
        };
    };
    auto picture = [oldPicture] { ASSERT_TRUE(FileUtility::WriteStringToFile("old", oldPicture)); };
    auto tasksCalls = [] { return Services().neutralDailyTasks().calls(); };
    // A store with two orders paid later.
    struct CountingStore : platform::IStoreDeveloperActions {
        int settled = 0;
        // The comma counts the call and then returns 2. The count shows that the store was asked
        // once, and the 2 has to turn up in the tip.
        int SettlePendingPayments() override { return ++settled, 2; }
    } store;

    // One press of one button. The setup may be empty and is then skipped; the fields are pairs of
    // field name and typed text.
    struct Case {
        const char* what;
        std::function<void()> setup;
        std::vector<std::pair<const char*, const char*>> fields;
        const char* button;
        std::function<void()> check;
        // Whether the press should close the panel. It is checked for every case, so a control
        // that starts or stops closing the panel fails here even if its value is right.
        bool closes;
    };
    const std::vector<Case> cases = {
        {"gold -500 on 120 stops at 0",
         setGold(120),
         {{"_goldInputField", "-500"}},
         "_goldBtn",
         [] { EXPECT_EQ(Data().UserData->GetItemCount(ItemType::Gold), 0); },
         false},
        {"gold with blanks and a sign",
         setGold(120),
         {{"_goldInputField", " +30 "}},
         "_goldBtn",
         [] { EXPECT_EQ(Data().UserData->GetItemCount(ItemType::Gold), 150); },
         false},
        {"gold that is not a number",
         setGold(120),
         {{"_goldInputField", "3x"}},
         "_goldBtn",
         [] { EXPECT_EQ(Data().UserData->GetItemCount(ItemType::Gold), 120); },
         false},
        {"gold clear",
         setGold(120),
         {},
         "_goldClearBtn",
         [] { EXPECT_EQ(Data().UserData->GetItemCount(ItemType::Gold), 0); },
         false},
        {"cue times 0 means 5",
         [] { Data().KeepGameData.CueTimes = 2; },
         {{"_cueTimesInputField", "0"}},
         "_cueTimesBtn",
         [&] {
             // 0 is replaced by 5 and not stored, while 3 in the next case is kept as typed. The
             // count shows that the change is announced once.
             EXPECT_EQ(Data().KeepGameData.CueTimes, 5);
             EXPECT_EQ(cueUpdates, 1);
         },
         false},
        {"cue times 3",
         [&] { cueUpdates = 0; },
         {{"_cueTimesInputField", "3"}},
         "_cueTimesBtn",
         [&] { EXPECT_EQ(Data().KeepGameData.CueTimes, 3); },
         false},
        {"decoration jump 60 does nothing",
         setHelp,
         {{"_decorationJumpInputField", "60"}},
         "_decorationJumpBtn",
         [] { EXPECT_EQ(Data().HelpGameData()->mCurrentHelpSceneId, 5); },
         false},
        {"decoration jump 1",
         setHelp,
         {{"_decorationJumpInputField", "1"}},
         "_decorationJumpBtn",
         [] {
             // Jumping to scene n makes n the current one and n - 1 the last finished: 1 gives 1
             // and 0.
             EXPECT_EQ(Data().HelpGameData()->mCurrentHelpSceneId, 1);
             EXPECT_EQ(Data().HelpGameData()->mMaxFinishHelpSceneId, 0);
             EXPECT_EQ(LastTip(), "请重新进入剧情页面");
         },
         false},
        {"merge item 21 does nothing",
         {},
         {{"_mergeAddItemInputField", "21"}},
         "_mergeAddItemBtn",
         [&] { EXPECT_TRUE(forcedItems.empty()); },
         false},
        {"merge item 20",
         {},
         {{"_mergeAddItemInputField", "20"}},
         "_mergeAddItemBtn",
         [&] { EXPECT_EQ(forcedItems, std::vector<int>{20}); },
         false},
        {"dice number 7 does nothing",
         [] { Data().KeepGameData.MonopolyNextDiceNum = 0; },
         {{"_monopolyDiceNumInputField", "7"}},
         "_monopolyDiceNumBtn",
         [] { EXPECT_EQ(Data().KeepGameData.MonopolyNextDiceNum, 0); },
         false},
        {"dice number 6",
         {},
         {{"_monopolyDiceNumInputField", "6"}},
         "_monopolyDiceNumBtn",
         [] { EXPECT_EQ(Data().KeepGameData.MonopolyNextDiceNum, 6); },
         true},
        {"day 6 task 5",
         {},
         {{"_singleDayInputField", "6"}, {"_singleTaskInputField", "5"}},
         "_singleDayTaskBtn",
         [] { EXPECT_TRUE(Services().neutralDailyTasks().completed(6, 4)); },
         true},
        {"day 6 task 6",
         [] { Services().neutralDailyTasks().ClearCalls(); },
         {{"_singleDayInputField", "6"}, {"_singleTaskInputField", "6"}},
         "_singleDayTaskBtn",
         [&] {
             // Tasks are typed from 1 and stored from 0, so 5 in the case above completed index 4
             // and 6 is past the last. The day is passed on as typed.
             EXPECT_EQ(LastTip(), "请输入一个有效的任务索引");
             EXPECT_TRUE(tasksCalls().empty()) << "nothing completed or saved";
         },
         false},
        {"day 8",
         {},
         {{"_singleDayInputField", "8"}, {"_singleTaskInputField", "1"}},
         "_singleDayTaskBtn",
         [] { EXPECT_EQ(LastTip(), "请输入一个有效的天数"); },
         false},
        {"a task already rewarded stays",
         [] { Services().neutralDailyTasks().SetReceived(2, 0, true); },
         {{"_singleDayAllTaskInputField", "2"}},
         "_singleDayAllTaskBtn",
         [] {
             // Completing the whole day passes over index 0, whose reward was already taken, and
             // still reaches the last task, index 4.
             EXPECT_FALSE(Services().neutralDailyTasks().completed(2, 0));
             EXPECT_TRUE(Services().neutralDailyTasks().completed(2, 4));
         },
         true},
        {"empty address keeps the old picture",
         picture,
         {{"_levelInputField", "77"}, {"_downloadIpInputField", ""}},
         "_levelBtn",
         [oldPicture] {
             EXPECT_EQ(LastTip(), "请输入一个IP地址");
             EXPECT_TRUE(FileUtility::FileExisted(oldPicture)) << "checked before anything is deleted";
             // -1 stands for no test level, so a refused download leaves every level with its own
             // picture.
             EXPECT_EQ(Data().KeepGameData.TestLevelId, -1);
         },
         false},
        {"an address with a scheme is refused",
         picture,
         {{"_levelInputField", "77"}, {"_downloadIpInputField", "http://devbox"}},
         "_levelBtn",
         [oldPicture] {
             // Only part of the tip is compared; its exact wording is free to change around it.
             EXPECT_NE(LastTip().find("有效的IP地址"), std::string::npos) << LastTip();
             EXPECT_TRUE(FileUtility::FileExisted(oldPicture));
             EXPECT_EQ(Data().KeepGameData.TestLevelId, -1);
             // A refused address is not remembered either. An accepted one is, as the download
             // test shows.
             EXPECT_TRUE(Data().KeepGameData.DownloadTestIp.empty());
         },
         false},
        {"area select on difficulty 0",
         level(0),
         {{"_areaSelectInputField", "2"}},
         "_areaSelectBtn",
         [] { EXPECT_TRUE(Services().neutralLevel().calls().empty()); },
         true},
        {"area select on difficulty 1",
         level(1),
         {{"_areaSelectInputField", "2"}},
         "_areaSelectBtn",
         [] { EXPECT_TRUE(Services().neutralLevel().calls().empty()); },
         true},
        {"area select on difficulty 2",
         level(2),
         {{"_areaSelectInputField", "2"}},
         "_areaSelectBtn",
         [] {
             // The record holds the level's ID and the area typed. Difficulties 0 and 1 above make
             // no such call, though the panel closes for them as well.
             EXPECT_EQ(Services().neutralLevel().calls(), std::vector<std::string>{"SelectLockArea 902 2"});
         },
         true},
        {"board completion without a level",
         [] { LevelSession::Instance().ResetForTests(); },
         {},
         "_diffusePatternBtn",
         [] {
             EXPECT_EQ(LastTip(), "请进入一个关卡");
             EXPECT_EQ(Services().neutralTips().lastShowTime(), 2) << "shown long";
         },
         false},
        {"board completion with a level",
         [&] {
             // The panel hands the level to the seam (the board core's completion is tested with
             // the board stand-ins): the neutral answer records it.
             Services().SetLevel(nullptr);
             // The whole list is compared below, so calls made earlier must not be in it.
             Services().neutralLevel().ClearCalls();
             // The first pair of parentheses makes the setup, the second runs it; the level gets
             // ID 903.
             level(3)();
         },
         {},
         "_diffusePatternBtn",
         [] { EXPECT_EQ(Services().neutralLevel().calls(), std::vector<std::string>{"CompleteBoard 903"}); },
         false},
        {"wands -1000 go negative",
         [] { Services().neutralMagicWands().SetCount(10); },
         {{"_magicWandInputField", "-1000"}},
         "_addMagicWandBtn",
         [] {
             // 10 - 1000 is kept as -990, in the count and in the shown count alike. Dice differ:
             // 3 - 1000 in the next case stops at 0.
             EXPECT_EQ(Services().magicWands().Count(), -990);
             EXPECT_EQ(Services().neutralMagicWands().showCount(), -990);
         },
         false},
        {"dice -1000 stop at 0",
         [] { Services().neutralBoardGame().SetCount(3); },
         {{"_monopolyAddDiceInputField", "-1000"}},
         "_monopolyAddDiceBtn",
         [] {
             EXPECT_EQ(Services().boardGame().Count(), 0);
             EXPECT_EQ(Services().neutralBoardGame().showCount(), 0);
         },
         false},
        {"the Russia flag toggles and shows yes in green",
         [] { Data().BaseData->Debug_Russia = false; },
         {},
         "_changeRussiaStateBtn",
         [this] {
             EXPECT_TRUE(Data().BaseData->Debug_Russia);
             // The row leaves the panel open, so Panel returns the one that was pressed and not a
             // new one that would read the flag on opening.
             engine::Text* state = Panel()->stateText("_russiaState");
             EXPECT_EQ(state->text(), "是");
             // The extra parentheses are needed: the preprocessor does not treat braces as
             // grouping and would split the macro's arguments at the commas.
             EXPECT_EQ(state->color(), (engine::Color{0, 1, 0, 1}));
         },
         false},
        {"settle pending payments asks the store and tips how many",
         [&] { platform::StoreDeveloperActions::Install(&store); },
         {},
         "_storeSettlePendingBtn",
         [&] {
             EXPECT_EQ(store.settled, 1);
             ASSERT_FALSE(Services().neutralTips().calls().empty());
             EXPECT_NE(Services().neutralTips().calls().back().find("2"), std::string::npos);
             // The store is a local of this test and was installed by address, so it is taken out
             // again as soon as the case is done.
             platform::StoreDeveloperActions::Install(nullptr);
         },
         false},
        // The reward rows open nothing for a type that has no show, or a picture the gallery lacks.
        {"a reward show of another item type only tips how to use the row",
         {},
         {{"_rewardGrantTypeInputField", "12"}, {"_rewardGrantIdInputField", "5"}},
         "_rewardGrantBtn",
         [] {
             ASSERT_FALSE(Services().neutralTips().calls().empty());
             // Type 12 has no show; the tip has to name 13, the type that the preview case below
             // uses for a gallery picture.
             EXPECT_NE(Services().neutralTips().calls().back().find("13"), std::string::npos);
             // A panel that was asked for could still be loading after two frames, so the check is
             // that neither load was begun.
             EXPECT_FALSE(UIManager::Instance().IsLoading("GetHeadAndFrameUIPanel"));
             EXPECT_FALSE(UIManager::Instance().IsLoading("GetGalleryUIPanel"));
         },
         false},
        {"a preview of a picture the gallery lacks tips its id",
         {},
         {{"_rewardPreviewTypeInputField", "13"}, {"_rewardPreviewIdInputField", "987654"}},
         "_rewardPreviewBtn",
         [] {
             ASSERT_FALSE(Services().neutralTips().calls().empty());
             EXPECT_NE(Services().neutralTips().calls().back().find("987654"), std::string::npos);
             EXPECT_FALSE(UIManager::Instance().IsLoading("ShowGalleryUIPanel"));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Asked for anew in each case, since the one before may have closed the panel. Panel then
        // waits for the closing effect to end and opens another.
        DebugUIPanel* panel = Panel();
        ASSERT_TRUE(panel);
        // Runs with the panel already open and before the fields are filled, so opening it cannot
        // undo what the setup prepares.
        if (c.setup) c.setup();
        for (const auto& [name, text] : c.fields) {
            ASSERT_TRUE(panel->field(name)) << name;
            panel->field(name)->SetText(text);
        }
        ASSERT_TRUE(panel->button(c.button)) << c.button;
        panel->button(c.button)->Press();
        Steps(2);
        c.check();
        EXPECT_EQ(!PanelOpen(), c.closes);
        // Ends the level and empties the record after each case, so the next one starts without a
        // level and can compare the whole list of calls.
        LevelSession::Instance().ResetForTests();
        Services().neutralLevel().ClearCalls();
    }
    // The handlers refer to locals of this function, so they must be gone before it returns.
    events.UnRegisterEvent<int>(EventName::ForceAddItem, onItem);
    events.UnRegisterEvent("UpdateCueTimes", onCue);
}

// ---- The test picture --------------------------------------------------------------------------------

class TestPictureTest : public DebugGameTest {
protected:
    // Types the level and the local server's address and presses the button, without waiting for
    // the download. The address has no scheme, as the panel refuses one that has. The server must
    // already be running, because its port goes into the text.
    void Download(DebugUIPanel* panel, int id) {
        panel->field("_levelInputField")->SetText(std::to_string(id));
        panel->field("_downloadIpInputField")->SetText("127.0.0.1:" + std::to_string(server_->port()));
        panel->button("_levelBtn")->Press();
    }
    // Declared before the server, so it is destroyed after it: members go in reverse order, and
    // the folder outlasts the server that reads from it.
    engine::testing::TempDir served_;
    std::optional<engine::testing::HttpTestServer> server_;
};

TEST_F(TestPictureTest, ADownloadedPictureStandsInForEveryLevel) {
    std::filesystem::create_directories(served_.path() + "/DownLoad/NormalImage");
    {
        // The block closes the stream, and so writes the file out, before the server starts. The
        // bytes are PNG under a .jpg name, so the download has to be accepted by what it holds and
        // not by its ending.
        std::ofstream out(served_.path() + "/DownLoad/NormalImage/55.jpg", std::ios::binary);
        auto png =
            engine::ImageCodec::EncodePng(engine::PixelImage::Blank(8, 8, engine::Color32(200, 10, 10, 255)));
        out.write(reinterpret_cast<const char*>(png.bytes.data()),
                  static_cast<std::streamsize>(png.bytes.size()));
    }
    server_.emplace(served_.path());
    StartToHome(true);
    DebugUIPanel* panel = Panel();
    ASSERT_TRUE(panel);
    Download(panel, 55);
    // Set by the press itself: no frame has been stepped yet, so the download cannot have been
    // handled.
    EXPECT_EQ(Data().KeepGameData.TestLevelId, 55);
    EXPECT_EQ(Data().KeepGameData.DownloadTestIp, "127.0.0.1:" + std::to_string(server_->port()));
    // A tip is shown whether the download succeeds or fails, so waiting for the first one ends
    // either way and the text then tells which it was.
    ASSERT_TRUE(StepUntil([] { return !Services().neutralTips().calls().empty(); }));
    EXPECT_EQ(LastTip(), "下载成功");
    EXPECT_TRUE(FileUtility::FileExisted(FileConfig::GetLevelImagePersistentPath(55, false)));
    EXPECT_EQ(Data().KeepGameData.TestLevelId, 55) << "the picture stands in until cleared";
    panel->button("_levelClearBtn")->Press();
    EXPECT_EQ(Data().KeepGameData.TestLevelId, -1);
}

TEST_F(TestPictureTest, APictureTheEngineWouldNotDecodeIsRefused) {
    std::filesystem::create_directories(served_.path() + "/DownLoad/NormalImage");
    // The unnamed stream is destroyed at the end of the statement, so the file is complete before
    // the server starts.
    std::ofstream(served_.path() + "/DownLoad/NormalImage/56.jpg") << "not a picture";
    server_.emplace(served_.path());
    StartToHome(true);
    Download(Panel(), 56);
    ASSERT_TRUE(StepUntil([] { return !Services().neutralTips().calls().empty(); }));
    EXPECT_EQ(LastTip(), "图片保存失败，请重试");
    // The press had set this to 56; the failure has to take it back, and no file may stay behind
    // for a level to load.
    EXPECT_EQ(Data().KeepGameData.TestLevelId, -1);
    EXPECT_FALSE(FileUtility::FileExisted(FileConfig::GetLevelImagePersistentPath(56, false)));
}

TEST_F(TestPictureTest, APanelClosedBeforeTheDownloadEndsClearsTheTestLevel) {
    server_.emplace(served_.path());
    // Set before the press, so that the answer cannot arrive before the panel is closed.
    server_->SetHold(true);
    StartToHome(true);
    Download(Panel(), 57);
    // Makes sure the download is really under way; a request that had already failed would also
    // clear the test level, and the test would prove nothing.
    ASSERT_TRUE(Panel()->testDownloadPending());
    EXPECT_EQ(Data().KeepGameData.TestLevelId, 57);
    Panel()->button("_btnBack")->Press();
    // Waits for the object itself to go, and not just for the manager to forget the panel, so the
    // closing has run to its end.
    ASSERT_TRUE(
        StepUntil([] { return engine::GameObject::Find(std::string("UIRoot/") + kPanel) == nullptr; }));
    EXPECT_EQ(Data().KeepGameData.TestLevelId, -1) << "no level loads a picture that may never arrive";
    server_->SetHold(false);
}

// ---- Diagnostics -------------------------------------------------------------------------------------

// A main level path of `count` levels, level i having id 20000 + i.
class StandInPath final : public IMainLevelPath {
public:
    explicit StandInPath(int count) {
        for (int i = 0; i < count; ++i) infos_.push_back({.ID = 20000 + i});
    }
    int GetCompleteLevelCount() const override { return 0; }
    int GetCurrentCanPlayIndex() const override { return 0; }
    // Null for an index outside 0 to count - 1. The pointer leads into the vector, which does not
    // change after construction, so it stays good as long as the path does.
    const LevelInfoBaseData* GetLevelInfo(int index) const override {
        return index >= 0 && index < static_cast<int>(infos_.size()) ? &infos_[static_cast<size_t>(index)]
                                                                     : nullptr;
    }
    // Calls back before it returns. The test guards against an empty function, which would throw
    // when called.
    void LoadData(std::function<void()> callback) override {
        if (callback) callback();
    }
    int GetLevelDifficulty(int) const override { return -1; }
    void CompleteLevel() override {}

private:
    std::vector<LevelInfoBaseData> infos_;
};

TEST_F(DebugGameTest, MainLevelTestReportsSizesFailuresAndUnreadableConfigurations) {
    engine::testing::TempDir served;
    engine::testing::HttpTestServer server(served.path());
    StartToHome(true);
    // Has to come before the links below are made: they are built on this address, and serve cuts
    // it off again.
    FileConfig::SetContentServer(server.Url(""));
    // Indices run from 0 to 3041 and the test begins at 3040, so exactly two levels are tested.
    StandInPath path(3042);
    GameDataServices::Instance().SetMainLevelPath(&path);
    auto serve = [&](const std::string& link, const std::string& body) {
        // Drops the server's address from the link; what is left is the path under the served
        // folder.
        const std::string relative = link.substr(server.Url("").size());
        // An ofstream creates the file but not its folders, so these have to be there first.
        std::filesystem::create_directories(
            std::filesystem::path(served.path() + "/" + relative).parent_path());
        std::ofstream(served.path() + "/" + relative, std::ios::binary) << body;
    };
    // Level 20000 + 3040: a small little picture, a normal picture of 1.5 MB, a configuration that
    // is no board record. Level 20000 + 3041: nothing on the server.
    serve(FileConfig::GetLevelImageDownloadLink(23040, true), std::string(1024, 'l'));
    // 1572864 is 1.5 x 1024 x 1024, which the log below shows as 1.5mb and reports as too large.
    // The little picture's 1024 bytes must bring no such error.
    serve(FileConfig::GetLevelImageDownloadLink(23040, false), std::string(1572864, 'n'));
    serve(FileConfig::GetActivitiesConfigDownloadLink(23040), "not a board");

    DebugUIPanel* panel = Panel();
    ASSERT_TRUE(panel);
    panel->button("_developerTestMainLevel")->Press();
    ASSERT_TRUE(StepUntil([] { return LastTip() == "逐项关卡检测完毕"; })) << "the test went on to its end";

    EXPECT_EQ(IndexOfLog("检测关卡索引：3039"), -1) << "levels before 3040 are not tested";
    EXPECT_NE(IndexOfLog("检测关卡索引：3040"), -1);
    EXPECT_TRUE(Logged(engine::LogType::Log, "NormalImage/23040.jpg 下载完成 长度：1.5mb"));
    EXPECT_TRUE(Logged(engine::LogType::Error, "23040  大图尺寸太大"));
    EXPECT_FALSE(Logged(engine::LogType::Error, "23040  小图尺寸太大"));
    // The position is kept to show the order: index 3041 has to be logged after this failure.
    const int unreadable = IndexOfLog("关卡配置解析失败：23040");
    ASSERT_NE(unreadable, -1);
    EXPECT_EQ(Logs()[static_cast<size_t>(unreadable)].type, engine::LogType::Error);
    EXPECT_GT(IndexOfLog("检测关卡索引：3041"), unreadable)
        << "an unreadable configuration does not halt the test";
    EXPECT_TRUE(Logged(engine::LogType::Error, "LittleImage/23041.jpg 下载失败："));
    // The highest number of requests the server had open at once, so it covers the whole run and
    // not just its end.
    EXPECT_EQ(server.maxInFlight(), 1) << "one request at a time";
}

TEST_F(DebugGameTest, MainLevelTestOfAShortPathEndsAtOnce) {
    StartToHome(true);
    // The last index is 3039, one short of where the test begins, so there is nothing to request.
    StandInPath path(3040);
    GameDataServices::Instance().SetMainLevelPath(&path);
    Panel()->button("_developerTestMainLevel")->Press();
    // No frame is stepped after the press: with no level to test, the end is reported within the
    // click.
    EXPECT_EQ(LastTip(), "逐项关卡检测完毕");
    EXPECT_EQ(IndexOfLog("检测关卡索引"), -1);
}

TEST_F(DebugGameTest, EventPrinterWritesOneRecordPerFrame) {
    StartToHome(true);
    // The record maps an event's name to a list of entries, each a map of parameter to value. The
    // line after the check adds three entries under one name.
    auto& record = Data().KeepGameData.DevelopEventData;
    ASSERT_TRUE(record) << "debug mode keeps the event record";
    (*record)["level_start"] = {{{"id", "1"}}, {{"id", "2"}}, {{"id", "3"}}};
    DebugUIPanel* panel = Panel();
    // Cleared after the panel is open, so that only what the press logs is counted.
    ClearLogs();
    panel->button("_developerPrintEvent")->Press();
    // Counts messages equal to the prefix, "id:", the number and a closing space. Whole messages
    // are compared, so the heading line and other log output are left out.
    auto records = [this] {
        int n = 0;
        for (const LogLine& l : Logs())
            for (const char* id : {"1", "2", "3"})
                n += l.text == std::string(LogUtility::Prefix) + "id:" + id + " " ? 1 : 0;
        return n;
    };
    EXPECT_TRUE(Logged(engine::LogType::Log, "事件 => level_start 总数：3"));
    EXPECT_EQ(records(), 1) << "the first record at once";
    Steps(1);
    EXPECT_EQ(records(), 2);
    Steps(1);
    EXPECT_EQ(records(), 3);
    // Further frames, to show that the printer stops after the last record and does not start
    // again.
    Steps(3);
    EXPECT_EQ(records(), 3);
    EXPECT_TRUE(Logged(engine::LogType::Log, "id:3 "));
}

TEST_F(DebugGameTest, EventCheckWithAnEmptyTableLogsALineBreak) {
    StartToHome(true);
    DebugUIPanel* panel = Panel();
    // The button's click sound is logged too in debug mode; only the check's own lines count here.
    auto checkLines = [this] {
        std::vector<std::string> lines;
        for (const auto& log : Logs())
            if (log.text.find("PlaySound") == std::string::npos) lines.push_back(log.text);
        return lines;
    };
    ClearLogs();
    panel->button("_developerCheckEvent")->Press();
    std::vector<std::string> lines = checkLines();
    // The check writes everything in a single message, also when there is nothing to list.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::string(LogUtility::Prefix) + "\n");

    // Recorded without a single entry: the check asks only whether the name is there, so "sent"
    // has to come out green, while "missing", which was never added, comes out red.
    Data().KeepGameData.DevelopEventData->emplace(
        "sent", std::vector<std::unordered_map<std::string, std::string>>{});
    panel->eventCheckNameMap()["group"] = {"sent", "missing"};
    ClearLogs();
    panel->button("_developerCheckEvent")->Press();
    lines = checkLines();
    ASSERT_EQ(lines.size(), 1u);
    // Searched for and not compared, since the log prefix stands before it. The names follow the
    // order in which the group lists them.
    EXPECT_NE(lines[0].find("<color='#ffff00'>[group]</color> => <color='#00ff00'>[sent]</color> "
                            "<color='#ff0000'>[missing]</color> \n"),
              std::string::npos)
        << lines[0];
}

// ---- A scripted run ----------------------------------------------------------------------------------

TEST_F(DebugGameTest, ScriptAddsGoldThroughThePanel) {
    StartToHome(true);
    // The console shows the start-up's errors over everything; a developer closes it first.
    if (auto* console = engine::GameObject::FindObjectOfType<ErrorLogOnGUIMyTools>()) console->Close();
    // The later checks use the difference, so they do not depend on how much gold a new player
    // starts with.
    const int before = Data().UserData->GetItemCount(ItemType::Gold);
    const std::string row = "@UIRoot/DebugUIPanel/AnimiNode/Card/ScrollView/Content/_goldBtn/";
    // The script taps the same spot twice. The first tap finds the button hidden and must open
    // nothing; after F12 the same tap opens the panel. The typed 100 goes to the field tapped just
    // before, and the row's button applies it.
    auto script = testing::GameScript::Parse(
        "tap @UIRoot/GM/GMBtn\n"
        "wait 10\n"
        "expect not panel DebugUIPanel\n"
        "key f12\n"
        "tap @UIRoot/GM/GMBtn\n"
        "wait-until panel DebugUIPanel 5\n"
        "wait 30\n"
        "tap " +
            row +
            "_goldInputField\n"
            "type 100\n"
            "tap " +
            row +
            "Button\n"
            "wait 2\n",
        "gold.script");
    // Checked apart from the run, so that a mistake in the script's text is reported as such and
    // not as a failure of the game.
    ASSERT_TRUE(script.ok()) << script.error();
    // Runs on the fixture's clock, so the script and StepUntil below move the same game forward.
    const testing::ScriptResult result = script.Run(frames_->clock());
    ASSERT_EQ(result.exitCode, testing::kScriptPassed) << result.message;
    EXPECT_EQ(Data().UserData->GetItemCount(ItemType::Gold), before + 100);
    const std::string file = FileConfig::GetUserDataFilePersistentPath(true);
    // The gold is in memory at once, but the file may be written some frames later, so it is
    // loaded afresh at each try. A file that cannot be loaded yet gives null and counts as not
    // done.
    EXPECT_TRUE(StepUntil([&] {
        auto saved = records::LoadRecordFile<UserData>(file);
        return saved && saved->GetItemCount(ItemType::Gold) == before + 100;
    })) << "the player record on disk has the gold";
}

}  // namespace
}  // namespace tessavel
