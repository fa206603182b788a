// The game manager on the composed game: the input lock, the once-only build step with its choice
// table, and the start of the main scene.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "gamedata/services/NetTime.h"
#include "framework/TimeUtility.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"
#include "home/HomePanelServices.h"
#include "level/launch/LaunchServices.h"
#include "level/launch/LaunchTables.h"
#include "base/data/ConstData.h"
#include "platform/DeviceInfo.h"
#include "progression/ActivityManager.h"
#include "support/MainPathDoubles.h"

#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "level/launch/LaunchFixture.h"
#include "level/session/LevelSession.h"

namespace tessavel::testing {
namespace {

using LockTest = LaunchTest;

// The lock keeps the larger of the time left and the new request; it does not add them up. Here
// 0.5 s stays 0.5 s after a request for 0.2 s, is about 0.1 s after 0.4 s of frames, and runs out
// during the next 0.2 s.
TEST_F(LockTest, ALowerRequestKeepsTheLongerLockAndIsPlayAnimHoldsUntilItEnds) {
    LevelGameData* level = MakeLevel({}, Picture(64, 64));
    ASSERT_NE(level, nullptr);
    // The board's states reach the manager through the installed lock.
    PlayInputLock(0.5f);
    EXPECT_FLOAT_EQ(manager().LockAnimLeftTime(), 0.5f);
    EXPECT_TRUE(level->IsPlayAnim);
    manager().PlayAnim(0.2f);
    EXPECT_FLOAT_EQ(manager().LockAnimLeftTime(), 0.5f);
    StepSeconds(0.4f);
    EXPECT_TRUE(level->IsPlayAnim) << "0.1 s of the first request is left";
    StepSeconds(0.2f);
    EXPECT_FALSE(level->IsPlayAnim);
    // What is left below zero stays, and any positive request raises it again.
    const float left = manager().LockAnimLeftTime();
    EXPECT_LE(left, 0.0f);
    StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(manager().LockAnimLeftTime(), left) << "an idle lock is not counted down";
    // The time left is zero or less at this point, so even 0.05 s is the larger value and locks
    // the board again.
    manager().PlayAnim(0.05f);
    EXPECT_TRUE(level->IsPlayAnim);
}

using BuildStepTest = LaunchTest;

// A tile level of a shape no builder has: each accepted "WaitEnterGame" ends in a logged refusal.
LaunchLevel UnknownTileLevel() {
    // The shape is not part of the launch data. It lives in the level's save data, so each test
    // sets TukuaiLevelType to 7 after MakeLevel and before it sends the event.
    return {.id = 900002, .type = ActivityLevelType::Tukuai, .loadTemplates = false};
}

// The manager's WaitEnterGame flag is the gate: the first event sets it, and later ones are
// ignored while it stands. Refusals count the builds tried and willEnterLevel counts the reports
// sent, so both must stay at one for the first level.
TEST_F(BuildStepTest, ASecondWaitEnterGameStartsNothingUntilTheLoadingScreenLetsGo) {
    LevelGameData* level = MakeLevel(UnknownTileLevel(), Picture(64, 64));
    ASSERT_NE(level, nullptr);
    level->LevelGameSaveData->TukuaiLevelType = 7;
    auto refusals = [this] {
        int n = 0;
        for (const std::string& e : errors) n += e.find("TukuaiLevelType 7") != std::string::npos;
        return n;
    };
    auto willEnter = [] {
        int n = 0;
        for (const std::string& name : SentEvents()) n += name == "willEnterLevel";
        return n;
    };
    // Two events with different values follow each other without a frame between them. In lock
    // step the report and the refusal both happen inside the first call, which is why the counts
    // can be read at once.
    EventManager::Instance().FireValueEvent(EventName::WaitEnterGame, false);
    EventManager::Instance().FireValueEvent(EventName::WaitEnterGame, true);
    EXPECT_TRUE(manager().WaitEnterGame);
    EXPECT_EQ(refusals(), 1);
    EXPECT_EQ(willEnter(), 1);
    // The refusal goes home; the flag stays until a loading screen goes.
    StepSeconds(1.5f);
    // The refused level has had 1.5 s to end, yet this event still starts nothing, because time
    // alone does not clear the flag.
    EventManager::Instance().FireValueEvent(EventName::WaitEnterGame, false);
    EXPECT_EQ(refusals(), 1);
    // The test clears the flag by hand, in place of a loading screen that goes. The new level has
    // new save data, so its shape must be set to 7 again before the event.
    manager().WaitEnterGame = false;
    level = MakeLevel(UnknownTileLevel(), Picture(64, 64));
    ASSERT_NE(level, nullptr);
    level->LevelGameSaveData->TukuaiLevelType = 7;
    EventManager::Instance().FireValueEvent(EventName::WaitEnterGame, false);
    EXPECT_EQ(refusals(), 2);
    const EventParameters sent = LastEvent("willEnterLevel");
    EXPECT_EQ(sent.at("LevelId"), "900002");
    EXPECT_EQ(sent.at("TotalMemroy"), std::to_string(platform::Device::Current().SystemMemorySize()));
}

// Off the tests' lock step the process's memory is read on a worker: the report waits for it and
// still comes before the build (here its refusal), and a level gone meanwhile gets neither.
TEST_F(BuildStepTest, OffTheLockStepTheReportWaitsForTheMemoryReadAndPrecedesTheBuild) {
    // Matches part of a line, so the same helper counts sent event names and logged errors.
    auto count = [](const std::vector<std::string>& lines, const std::string& part) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    auto unknownTiles = [this] {
        LevelGameData* level = MakeLevel(UnknownTileLevel(), Picture(64, 64));
        if (level) level->LevelGameSaveData->TukuaiLevelType = 7;
        return level;
    };
    // The level is made while lock step is still on; only the entry itself runs with it off.
    ASSERT_NE(unknownTiles(), nullptr);
    engine::Application::Instance().SetLockstep(false);
    EventManager::Instance().FireValueEvent(EventName::WaitEnterGame, false);
    EXPECT_EQ(count(SentEvents(), "willEnterLevel"), 0) << "sent before the read came back";
    EXPECT_EQ(count(errors, "TukuaiLevelType 7"), 0) << "built before the report";
    // Stepping stops at the first frame in which the report is seen. The refusal must already be
    // logged then, with no further frame to wait for.
    ASSERT_TRUE(StepUntil([&] { return count(SentEvents(), "willEnterLevel") == 1; }));
    EXPECT_EQ(count(errors, "TukuaiLevelType 7"), 1) << "the build follows the report in its frame";
    EXPECT_EQ(LastEvent("willEnterLevel").at("ProcessPssMB"), "-1") << "the bridge has no figure";

    // The second round needs an open gate: with the flag still set, its event would be ignored and
    // the unchanged counts below would prove nothing.
    StepSeconds(1.5f);
    manager().WaitEnterGame = false;
    ASSERT_NE(unknownTiles(), nullptr);
    EventManager::Instance().FireValueEvent(EventName::WaitEnterGame, false);
    // The level is dropped while its memory read is still pending, so the result comes back to a
    // session that no longer holds it.
    LevelSession::Instance().Clear();
    // The worker runs in real time, so the wait is measured on the steady clock. A fixed number of
    // stepped frames could pass before the read had come back.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    StepUntil([&] { return std::chrono::steady_clock::now() >= until; });
    // Lock step is a setting of the shared application object, so it is put back for whatever runs
    // next. Both counts below are totals for the whole test: the 1 is the first round's, and the
    // second must add nothing.
    engine::Application::Instance().SetLockstep(true);
    EXPECT_EQ(count(SentEvents(), "willEnterLevel"), 1);
    EXPECT_EQ(count(errors, "TukuaiLevelType 7"), 1);
}

// The in-level screen's pictures, each listed once, start loading with the build; a build that is
// refused lets them go at once, so the store keeps none of them for it.
TEST_F(BuildStepTest, TheScreenPrefetchStartsWithTheBuildAndARefusedBuildLetsItGo) {
    const std::string glow = "Sprites/Game/ComboGlow_1";
    GameManager::AddScreenPrefetch(glow, engine::AssetType::Texture);
    // The same picture is added twice on purpose; the list must still hold one entry for it.
    GameManager::AddScreenPrefetch(glow, engine::AssetType::Texture);
    const auto& list = GameManager::ScreenPrefetches();
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [&](const auto& e) { return e.first == glow; }), 1);
    LevelGameData* level = MakeLevel(UnknownTileLevel(), Picture(64, 64));
    ASSERT_NE(level, nullptr);
    level->LevelGameSaveData->TukuaiLevelType = 7;
    EventManager::Instance().FireValueEvent(EventName::WaitEnterGame, false);
    // Read straight after the event: the refusal has already emptied the manager's own list within
    // the same call.
    EXPECT_EQ(manager().HeldPrefetchCount(), 0u);
    // The store's count is read some frames later, so a reference held by a load that was still
    // under way would show up too.
    StepSeconds(0.2f);
    EXPECT_EQ(engine::AssetStore::Instance().RefCount(glow, engine::AssetType::Texture), 0);
}

// Several rows satisfy more than one condition, and the expected route tells which is asked first.
// The shaped board, for instance, also has the unit template and 8192 MB, yet it must take Round.
TEST_F(BuildStepTest, TheChoiceTableTakesTheFirstMatchingRow) {
    // The inputs are type, tukuaiLevelType, mode, unit (whether the unit template can be used) and
    // memoryMB; route and setsMaxCombo are the expected answer.
    struct Row {
        const char* name;
        ActivityLevelType type;
        int tukuaiLevelType;
        GameMode mode;
        bool unit;
        int memoryMB;
        BuildRoute route;
        bool setsMaxCombo;
    };
    using A = ActivityLevelType;
    using R = BuildRoute;
    // The pair at 4096 and 4095 MB pins the memory limit: the quick build needs more than 4095. A
    // tile level of unknown shape has no route but still sets the combo maximum, so that choice
    // does not depend on finding a builder.
    const Row rows[] = {
        {"square tiles", A::Tukuai, 0, GameMode::Normal, true, 8192, R::SquareTukuai, true},
        {"rectangle tiles", A::Tukuai, 1, GameMode::Normal, true, 8192, R::RectangleTukuai, true},
        {"triangle tiles", A::Tukuai, 2, GameMode::Normal, true, 8192, R::EquilateralTrangleTukuai, true},
        {"tiles of an unknown shape", A::Tukuai, 3, GameMode::Normal, true, 8192, R::None, true},
        {"rings", A::Ring, 0, GameMode::Normal, true, 8192, R::Ring, true},
        {"stage rings", A::CompAllLevelGamePlayRing, 0, GameMode::Round, true, 8192, R::Ring, true},
        {"shaped before the unit template", A::Normal, 0, GameMode::Round, true, 8192, R::Round, false},
        {"the unit template before memory", A::Normal, 0, GameMode::Normal, true, 8192, R::UnitTemplate, false},
        {"above 4095 MB", A::Normal, 0, GameMode::Normal, false, 4096, R::NormalQuickly, false},
        {"4095 MB", A::Normal, 0, GameMode::Normal, false, 4095, R::Normal, false},
        {"a block level is a grid level", A::Block, 0, GameMode::Normal, false, 1024, R::Normal, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        LevelGameData level;
        level.ActivityLevelType = r.type;
        // Both counts are filled in for each row with different numbers, so a ring level that took
        // the tile count would give 12 instead of 7 and fail.
        level.TukuaiDifficultyData.TotalCount = 12;
        level.RingDifficultyData.RingCount = 7;
        level.LevelGameSaveData = std::make_unique<LevelGameSaveData>();
        level.LevelGameSaveData->TukuaiLevelType = r.tukuaiLevelType;
        level.LevelGameSaveData->GameMode = int(r.mode);
        const BuildChoice choice = ChooseBuild(level, r.unit, r.memoryMB);
        // Names are compared rather than enum values, so a failure prints the routes in words.
        EXPECT_EQ(BuildRouteName(choice.route), std::string(BuildRouteName(r.route)));
        EXPECT_EQ(choice.setMaxCombo, r.setsMaxCombo);
        if (r.setsMaxCombo) {
            EXPECT_EQ(choice.maxComboCount, r.type == A::Tukuai ? 12 : 7);
        }
    }
}

// The saved 3 gives way to the tile count of 12 although this build is refused, so the maximum is
// written whether or not a builder is found.
TEST_F(BuildStepTest, ATileLevelOverwritesItsSavedMaxComboOnEveryEntry) {
    LevelGameData* level = MakeLevel(UnknownTileLevel(), Picture(64, 64));
    ASSERT_NE(level, nullptr);
    level->TukuaiDifficultyData.TotalCount = 12;
    level->LevelGameSaveData->TukuaiLevelType = 7;
    level->LevelGameSaveData->MaxComboCount = 3;
    EventManager::Instance().FireValueEvent(EventName::WaitEnterGame, false);
    EXPECT_EQ(level->LevelGameSaveData->MaxComboCount, 12);
}

// ---- Start of the main scene ----------------------------------------------------------------------

using StartLogicTest = LaunchTest;

// The versions are chosen so that comparing text would go wrong: as text "1.10.0" sorts before
// "1.9.0", but by numbers 10 is above 9 and the prompt is due.
TEST_F(StartLogicTest, TheUpdatePromptComparesNumbersAndIsQueuedOnceADay) {
    FileConfig::SetAppVersion("1.9.0");
    gdm().KeepGameData.ConfigData = ConfigData{};
    gdm().KeepGameData.ConfigData->Android.Version = "1.10.0";
    PopQueueManager& pops = PopQueueManager::Instance();
    manager().StartLogic();
    EXPECT_TRUE(pops.HavePopType(PopType::VersionCheck)) << "1.9.0 is older than 1.10.0";
    EXPECT_TRUE(pops.HavePopType(PopType::CompAllLevelNewContent));
    // The stamp kept is the start of the day, not the moment of asking, so any later start on that
    // day finds the same value.
    const std::int64_t today = TimeUtility::GetTargetStartTimeStamp(NetTime::Instance().Now());
    EXPECT_EQ(gdm().FragmentData->LastShowVersionUpdateTime, today);
    // The queue is emptied before each further start, so HavePopType tells only what that start
    // has added.
    pops.ResetForTests();
    manager().StartLogic();
    EXPECT_FALSE(pops.HavePopType(PopType::VersionCheck)) << "asked once a day";
    EXPECT_TRUE(pops.HavePopType(PopType::CompAllLevelNewContent)) << "queued on every start";
    // The next day it is asked again; an up-to-date app is never asked.
    gdm().FragmentData->LastShowVersionUpdateTime = today - 86400000;
    pops.ResetForTests();
    manager().StartLogic();
    EXPECT_TRUE(pops.HavePopType(PopType::VersionCheck));
    // A stamp of 0 takes the daily limit out of play, so only the equal versions can keep the
    // prompt away.
    gdm().FragmentData->LastShowVersionUpdateTime = 0;
    FileConfig::SetAppVersion("1.10.0");
    pops.ResetForTests();
    manager().StartLogic();
    EXPECT_FALSE(pops.HavePopType(PopType::VersionCheck));
    // The version belongs to FileConfig and not to this fixture's objects, so the default is put
    // back before the test ends.
    FileConfig::SetAppVersion(std::string(FileConfig::DefaultAppVersion));
    StepSeconds(2.0f);
}

TEST_F(StartLogicTest, ANewPlayerGetsTheStartingItemsOnceAndTheHome) {
    UserData& user = *gdm().UserData;
    ASSERT_TRUE(user.NewPlayer);
    // The counts before the start are kept and the grant is checked as a difference, so the test
    // does not need an empty inventory.
    std::map<ItemType, int> before;
    for (const auto& [item, count] : ConstData::ItemBaseCountMap) before[item] = user.GetItemCount(item);
    // The story's entrance guide is queued for the home, whose dispatch hands it to the features'
    // pop-ups (recorded here).
    struct RecordedPops final : IHomeFeaturePops {
        // Types are noted in the order they are dispatched. The two overrides below add no pop-up
        // and report no waiting awards.
        std::vector<PopType> run;
        void CheckAddNewPop() override {}
        bool DailyTaskAwardsWaiting() override { return false; }
    } recorded;
    HomePanelServices& services = HomePanelServices::Instance();
    IHomeFeaturePops& composed = services.featurePops();
    // The actions are copied, not referenced, because the list itself is changed below and must be
    // restored whole.
    const HomePopActionList composedActions = services.popActions();
    services.SetFeaturePops(&recorded);
    // Each type from 0 to 64 gets an action that only notes it, so the test need not know which
    // ones the home will dispatch.
    for (int t = 0; t <= 64; ++t) services.popActions().Add(PopType(t), [&](PopType type) { recorded.run.push_back(type); });
    manager().StartLogic();
    StepSeconds(2.0f);
    // The recorder is a local object, and the actions hold a reference to it, so both are replaced
    // before it goes out of scope.
    services.SetFeaturePops(&composed);
    services.popActions() = composedActions;
    EXPECT_NE(UIManager::Instance().FindPanel(LevelSession::kHomePanel), nullptr);
    EXPECT_EQ(UIManager::Instance().FindPanel("IgnoreTouchPanel"), nullptr) << "removed once the home settled";
    EXPECT_FALSE(user.NewPlayer);
    for (const auto& [item, count] : ConstData::ItemBaseCountMap)
        EXPECT_EQ(user.GetItemCount(item), before[item] + count) << int(item);
    EXPECT_NE(std::find(recorded.run.begin(), recorded.run.end(), PopType::HelpEntranceGuide), recorded.run.end())
        << "the home dispatched the entrance guide";
    // The next start is a returning player's: nothing is granted again.
    manager().StartLogic();
    StepSeconds(2.0f);
    // The expected counts are the same as after the first start. A second grant would show as
    // twice the base count on top of before.
    for (const auto& [item, count] : ConstData::ItemBaseCountMap)
        EXPECT_EQ(user.GetItemCount(item), before[item] + count) << int(item);
}

// Entering the path directly takes three things together: no new player, the guide at step 4 and a
// first level that can be entered. The loop changes only the last one.
TEST_F(StartLogicTest, AReturningPlayerPastTheGuideStartsInTheFirstPathLevelWhenItCanOpen) {
    gdm().UserData->NewPlayer = false;
    HelpGameData help = *gdm().HelpGameData();
    help.mGuideStep = HelpGameGuideStep::HelpGameGuideStep_4;
    gdm().SetHelpGameData(help);
    // The main path's first level can be entered, or not.
    TestPathEntry path;
    LaunchServices::Instance().SetMainPath(&path);
    // The home is removed at the top of each pass, so finding it afterwards means that this start
    // opened it.
    for (const bool canEnter : {true, false}) {
        SCOPED_TRACE(canEnter);
        UIManager::Instance().RemovePanel(LevelSession::kHomePanel, {}, false);
        StepSeconds(0.1f);
        path.canEnter = canEnter;
        path.entries = 0;
        manager().StartLogic();
        StepSeconds(1.0f);
        // The two outcomes exclude each other: one entry and no home, or no entry and the home.
        EXPECT_EQ(path.entries, canEnter ? 1 : 0);
        EXPECT_EQ(UIManager::Instance().FindPanel(LevelSession::kHomePanel) != nullptr, !canEnter);
    }
    // The test's path is a local object, so the services must point at the activity manager again
    // before it is destroyed.
    LaunchServices::Instance().SetMainPath(&ActivityManager::Instance());
}

}  // namespace
}  // namespace tessavel::testing
