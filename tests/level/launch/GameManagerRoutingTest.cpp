// The game manager's routing on the composed game: a tap on a picture of a level list, the choice
// of a new level, the start of the main scene (new and returning player, the update prompt) and
// the once-only build step with its choice table.
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "engine/ui/Button.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/TimeUtility.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "level/launch/LaunchFixture.h"
#include "level/launch/LaunchServices.h"
#include "level/launch/LaunchTables.h"
#include "base/data/ConstData.h"
#include "gamedata/game/GameDataServices.h"
#include "progression/ActivityManager.h"
#include "level/session/LevelSession.h"

namespace tessavel::testing {
namespace {

// A panel that only exists, so the routing's destination can be seen.
class PlainPanel final : public UIPanel {};

// What the routing did: the panel that opened and the events it sent with it.
struct Seen {
    // Filled by Click once the panels have settled, in the order of Click's own list of names and
    // not in the order of opening.
    std::vector<std::string> panels;
    // This and the three optionals below stay empty when their event was not sent, so a test can
    // also check for silence.
    std::optional<FinishLevelData> finish;
    std::optional<LevelInfoBaseData> selected;
    std::optional<UnlockCollectionData> unlock;
    std::optional<StartCheckData> startCheck;
    int callbacks = 0;
};

// Turns a tap into a record: SetUp listens to four events of the routing, Click taps and then
// notes the panels, and a test compares `seen` with what it expects. A test that clicks for
// several cases resets `seen` before each one.
class RoutingTest : public LaunchTest {
protected:
    void SetUp() override {
        LaunchTest::SetUp();
        // The destinations that have not landed are plain panels of their names here.
        for (const char* name : {"FinishUIPanel", "UnLockCollectionsUIPanel"})
            engine::AssetStore::Instance().RegisterTemplate(std::string("Main/") + name, [name](engine::Transform* p) {
                // `name` is captured by value and points at a string literal, so the factory can
                // still run after this loop has ended.
                engine::GameObject* go = StretchedRectNode(name, p)->gameObject();
                go->AddComponent<PlainPanel>();
                return go;
            });
        EventManager& events = EventManager::Instance();
        // The handlers are kept as members because TearDown has to unregister the same ones; they
        // capture `this` and must not outlive the fixture.
        finish_ = EventManager::ValueHandler<FinishLevelData>::From([this](const FinishLevelData& d) { seen.finish = d; });
        start_ = EventManager::ValueHandler<StartCheckData>::From([this](const StartCheckData& d) { seen.startCheck = d; });
        events.RegisterEvent<FinishLevelData>(EventName::FinishLevelInfo, finish_);
        events.RegisterEvent<StartCheckData>(EventName::StartCheck, start_);
        // One handler serves both object events. any_cast on a pointer gives null for another
        // type, so the payload decides which field is filled.
        selected_ = EventManager::Handler::From([this](const EventObject& o) {
            if (const auto* d = std::any_cast<LevelInfoBaseData>(&o)) seen.selected = *d;
            if (const auto* d = std::any_cast<UnlockCollectionData>(&o)) seen.unlock = *d;
        });
        events.RegisterEvent(EventName::SelectLevelId, selected_);
        events.RegisterEvent(EventName::UnlockCollectionSingleLevelInfo, selected_);
    }
    void TearDown() override {
        EventManager& events = EventManager::Instance();
        events.UnRegisterEvent<FinishLevelData>(EventName::FinishLevelInfo, finish_);
        events.UnRegisterEvent<StartCheckData>(EventName::StartCheck, start_);
        events.UnRegisterEvent(EventName::SelectLevelId, selected_);
        events.UnRegisterEvent(EventName::UnlockCollectionSingleLevelInfo, selected_);
        LaunchTest::TearDown();
    }

    // Taps the picture and lets the routing and its panels settle: a second of game time, and as
    // long as the worker takes to read a board when `expected` panels are to open.
    void Click(const LevelInfoBaseData& info, bool ignoreComplete, const std::vector<std::string>& expected = {}) {
        manager().ClickLevel(info, true, ignoreComplete, [this] { ++seen.callbacks; });
        // This second passes in every case, so that one expecting no panel still gives the routing
        // time to open a wrong one.
        StepSeconds(1.0f);
        // With no expected names this is true at once. The result is not checked here: a panel
        // that did not come is missing from `seen.panels`, and the test's comparison of that list
        // fails.
        StepUntil([&] {
            for (const std::string& name : expected)
                if (!UIManager::Instance().FindPanel(name)) return false;
            return true;
        });
        // A destination outside this list goes unnoticed, so a new route needs its panel added
        // here.
        for (const char* name : {"FinishUIPanel", "DoubleBtnAlertUIPanel", "SelectDifficultyUIPanel",
                                 "UnLockCollectionsUIPanel", "LoadingUIPanel"})
            if (UIManager::Instance().FindPanel(name)) seen.panels.emplace_back(name);
    }

    Seen seen;

private:
    EventManager::ValueHandler<FinishLevelData> finish_;
    EventManager::ValueHandler<StartCheckData> start_;
    EventManager::Handler selected_;
};

// A board record of the level at Eight with turning pieces.
std::unique_ptr<LevelGameSaveData> EightRecord(int levelId) {
    return GameDataManager::Instance().CreateNewLevelSaveData(levelId, LevelDifficultyType::Eight, true,
                                                              LevelType::Others, GameMode::Normal);
}

// How the board file of a level in progress is left.
enum class Board { Saved, Gone, Unreadable };

// The level in the in-progress list at Eight, as entering it leaves it, with its board file as told.
void InProgress(int levelId, Board board) {
    GameDataManager& data = GameDataManager::Instance();
    auto record = EightRecord(levelId);  // written as the level's board file
    data.UpdateUnlockChargeAndInProgressLevelList(levelId, int(LevelType::Others), GameMode::Normal, record.get());
    // Queued saves are written before the files are removed; a later write would otherwise bring
    // the board back.
    data.FlushPendingSaves();
    if (board == Board::Saved) return;
    data.RemoveLevelSaveDataFile(levelId);
    // Both the main file and its copy go, since a copy left behind could still restore the board.
    // The level's entry in the in-progress list stays, so the list says "continue" while there is
    // no board to continue with.
    for (const bool main : {true, false}) std::filesystem::remove(FileConfig::GetLevelDataFilePersistentPath(levelId, main));
    if (board == Board::Unreadable)
        for (const bool main : {true, false})
            std::ofstream(FileConfig::GetLevelDataFilePersistentPath(levelId, main), std::ios::binary) << "not a board";
}

TEST_F(RoutingTest, EachClickReachesItsStep) {
    // `arrange` and `check` may be empty and are then skipped; `panels` serves twice, as the names
    // Click waits for and as the exact list it must report.
    struct Case {
        const char* name;
        LevelInfoBaseData info;
        bool ignoreComplete;
        bool offline;
        std::function<void()> arrange;
        std::vector<std::string> panels;
        std::function<void()> check;
    };
    // Each case has a picture of its own, so the lists of one do not reach the next.
    auto free = [](int id) { return LevelInfoBaseData{.ID = id, .LevelType = int(LevelType::Others)}; };
    auto paid = [](int id) { return LevelInfoBaseData{.ID = id, .LevelType = int(LevelType::Others), .Charge = 1}; };
    const std::vector<Case> cases = {
        {"finished, shown again even offline", free(101), false, true,
         [] { gdm().UpdateCompleteLevelList(101, *EightRecord(101)); }, {"FinishUIPanel"},
         [this] {
             // A failed ASSERT inside this lambda leaves just the lambda, so the loop still closes
             // the panels and clears the session for the next case.
             ASSERT_TRUE(seen.finish);
             EXPECT_EQ(seen.finish->LevelInfoBaseData.ID, 101);
             EXPECT_EQ(seen.finish->TotalTime, 0);
             EXPECT_EQ(seen.callbacks, 1);
         }},
        {"a main-path level that is not the current one counts as finished",
         LevelInfoBaseData{.ID = 102, .LevelType = int(LevelType::Activity)}, false, false, {},
         {"FinishUIPanel"}, [this] { EXPECT_TRUE(seen.finish); }},
        {"offline without the small picture", free(103), false, true, {}, {},
         [this] {
             // Offline, as picture 101 was, but not finished: the network matters after the
             // completion check and before the unlock, so the tip shows and the level stays
             // locked.
             EXPECT_EQ(tips_.networkTips, 1);
             EXPECT_FALSE(gdm().CheckUnLock(103));
         }},
        {"a free picture is unlocked and its difficulty chosen", free(104), false, false, {},
         {"SelectDifficultyUIPanel"},
         [this] {
             EXPECT_TRUE(gdm().CheckUnLock(104));
             ASSERT_TRUE(seen.selected);
             EXPECT_EQ(seen.selected->ID, 104);
             EXPECT_EQ(seen.callbacks, 1);
         }},
        {"a paid picture outside the collections does nothing", paid(105), false, false, {}, {},
         [this] {
             EXPECT_FALSE(gdm().CheckUnLock(105));
             EXPECT_FALSE(seen.selected);
             EXPECT_EQ(seen.callbacks, 0);
         }},
        {"a paid collection picture asks to be unlocked",
         LevelInfoBaseData{.ID = 106, .LevelType = int(LevelType::Collections), .Charge = 1}, false, false, {},
         {"UnLockCollectionsUIPanel"},
         [this] {
             ASSERT_TRUE(seen.unlock);
             EXPECT_EQ(seen.unlock->LevelInfo.ID, 106);
             EXPECT_FALSE(seen.unlock->BuyOver);
             EXPECT_EQ(seen.callbacks, 0) << "the unlock panel's opener takes no callback";
         }},
        {"an unlocked paid picture goes to its difficulty", paid(107), false, false,
         [] { gdm().AddUnlockLevelToList(107); }, {"SelectDifficultyUIPanel"}, {}},
        {"a saved board continues at its difficulty", free(108), false, false, [] { InProgress(108, Board::Saved); },
         {"LoadingUIPanel"},
         [this] {
             ASSERT_TRUE(seen.startCheck);
             // Eight and the turning pieces come from the board record that InProgress saved; the
             // tapped info sets neither.
             EXPECT_EQ(seen.startCheck->LevelDifficultyType, LevelDifficultyType::Eight);
             EXPECT_TRUE(seen.startCheck->Rotate);
             EXPECT_TRUE(seen.startCheck->NeedShowAd);
         }},
        {"a continued level whose board is gone chooses its difficulty again at once", free(109), false, false,
         [] { InProgress(109, Board::Gone); }, {"SelectDifficultyUIPanel"},
         [this] {
             // The lost board takes the level off the in-progress list, but it stays unlocked, so
             // the player just chooses the difficulty again.
             EXPECT_FALSE(gdm().CheckLevelInProgress(109));
             EXPECT_TRUE(gdm().CheckUnLock(109));
             ASSERT_TRUE(seen.selected);
             EXPECT_EQ(seen.selected->ID, 109);
         }},
        {"so does one whose board and its copy cannot be read", free(111), false, false,
         [] { InProgress(111, Board::Unreadable); }, {"SelectDifficultyUIPanel"},
         [this] {
             EXPECT_FALSE(gdm().CheckLevelInProgress(111));
             ASSERT_TRUE(seen.selected);
             EXPECT_EQ(seen.selected->ID, 111);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen = {};
        tips_.networkTips = 0;
        device_.f.reach = c.offline ? platform::NetworkReachability::NotReachable
                                    : platform::NetworkReachability::ReachableViaLocalAreaNetwork;
        if (c.arrange) c.arrange();
        Click(c.info, c.ignoreComplete, c.panels);
        EXPECT_EQ(seen.panels, c.panels);
        if (c.check) c.check();
        // A panel left open would be found by the next Click and reported as its own, so the
        // panels are closed and the session is cleared.
        for (const std::string& name : seen.panels) UIManager::Instance().RemovePanel(name, {}, false);
        LevelSession::Instance().Clear();
        StepSeconds(0.1f);
    }
}

}  // namespace
}  // namespace tessavel::testing

namespace tessavel::testing {
namespace {

TEST_F(RoutingTest, RestartingAFinishedPictureDeletesItsBoardAndCompletionBeforeTheDifficulty) {
    const LevelInfoBaseData info{.ID = 110, .LevelType = int(LevelType::Others)};
    InProgress(110, Board::Saved);
    gdm().UpdateCompleteLevelList(110, *EightRecord(110));
    // Takes the level off the in-progress list with its board file still on disk, so the restart
    // has both a board and a completion to delete.
    gdm().RemoveUnlockAndInProgressLevel(110, true);
    ASSERT_TRUE(BoardFileExists(110));
    // ignoreComplete is true here, so the finished picture leads to the alert; with false, picture
    // 101 above went to "FinishUIPanel".
    Click(info, true, {"DoubleBtnAlertUIPanel"});
    ASSERT_EQ(seen.panels, std::vector<std::string>{"DoubleBtnAlertUIPanel"});
    EXPECT_EQ(seen.callbacks, 1);
    UIPanel* alert = UIManager::Instance().FindPanel("DoubleBtnAlertUIPanel");
    ASSERT_NE(alert, nullptr);
    // The alert's buttons are told apart by object name; without a "Confirm" the pointer stays
    // null and the test stops at the ASSERT below.
    engine::Button* confirm = nullptr;
    for (engine::Button* b : alert->GetComponentsInChildren<engine::Button>())
        if (b->gameObject()->name() == "Confirm") confirm = b;
    ASSERT_NE(confirm, nullptr);
    confirm->onClick().Invoke();
    StepSeconds(1.5f);
    ASSERT_TRUE(StepUntil([] { return UIManager::Instance().FindPanel("SelectDifficultyUIPanel") != nullptr; }));
    // Pending saves go to disk before the check, so a write still queued cannot hide a board that
    // comes back.
    Flush();
    EXPECT_FALSE(BoardFileExists(110));
    EXPECT_FALSE(gdm().CheckLevelIsComplete(110));
    EXPECT_NE(UIManager::Instance().FindPanel("SelectDifficultyUIPanel"), nullptr);
    ASSERT_TRUE(seen.selected);
    EXPECT_EQ(seen.selected->ID, 110);
    EXPECT_EQ(seen.callbacks, 1) << "the restart's difficulty choice takes no callback";
}

// The main level path as a test lays it out: one current level, entries counted.
class OnePathLevel final : public IMainLevelPath, public ILaunchMainPath {
public:
    // GetLevelInfo hands out the address of this member, so the object has to outlive its
    // registration as the path.
    LevelInfoBaseData current{.ID = 120, .LevelType = int(LevelType::Activity)};
    bool canEnter = true;
    int entries = 0;

    // No level completed and index 0 playable make `current` the level that the path is waiting
    // for.
    int GetCompleteLevelCount() const override { return 0; }
    int GetCurrentCanPlayIndex() const override { return 0; }
    const LevelInfoBaseData* GetLevelInfo(int index) const override { return index == 0 ? &current : nullptr; }
    void LoadData(std::function<void()> callback) override { callback(); }
    int GetLevelDifficulty(int) const override { return 0; }
    void CompleteLevel() override {}
    bool CheckCanEnterNextLevel() override { return canEnter; }
    // Counts the call and opens nothing, so an entry shows in `entries` and not as a panel.
    void EnterNextLevel() override { ++entries; }
};

TEST_F(RoutingTest, TheCurrentPathLevelWithItsBoardEntersThroughThePath) {
    OnePathLevel path;
    // The same object is given to the game data and to the launch services, so both see level 120
    // as the current one.
    GameDataServices::Instance().SetMainLevelPath(&path);
    LaunchServices::Instance().SetMainPath(&path);
    // With a board the level counts as unfinished and the path decides: it is entered once when
    // the path allows it and not at all otherwise. Without a board it counts as finished, even
    // though the path would let it in.
    const struct {
        bool board, canEnter;
        int entries;
        bool finished;
    } cases[] = {{true, true, 1, false}, {true, false, 0, false}, {false, true, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "board " << c.board << ", can enter " << c.canEnter);
        InProgress(path.current.ID, c.board ? Board::Saved : Board::Gone);
        // Takes the level off the in-progress list again in each case, so that the board file
        // alone tells the saved and the missing board apart.
        gdm().RemoveUnlockAndInProgressLevel(path.current.ID, true);
        Flush();
        path.canEnter = c.canEnter;
        path.entries = 0;
        seen = {};
        Click(path.current, false);
        EXPECT_EQ(path.entries, c.entries);
        EXPECT_EQ(seen.finish.has_value(), c.finished);
        for (const std::string& name : seen.panels) UIManager::Instance().RemovePanel(name, {}, false);
        StepSeconds(0.1f);
    }
    // `path` is a local, so the services get the game's own path back before it goes out of scope.
    GameDataServices::Instance().SetMainLevelPath(&ActivityManager::Instance());
    LaunchServices::Instance().SetMainPath(&ActivityManager::Instance());
}

}  // namespace
}  // namespace tessavel::testing
