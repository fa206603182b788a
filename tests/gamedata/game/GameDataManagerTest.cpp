/*
 * Drives the game-data facade frame by frame and checks its answers, its events and the files it
 * leaves on disk. A test starts from a reset facade and loads in a fixed order: local settings
 * first, then InitData to create the owners, then the records and tables those owners hold. Saves
 * take one path throughout: a live record changes, a save request starts a one-second countdown,
 * Update hands a copy to the worker, and the worker writes the file that the test reads back.
 * Parking the worker holds that queue still so its length can be counted. The later tests share a
 * fixture with small level tables and a fixed date, and they cover lookups, payments and the cache
 * clean-up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameDataFixture.h"
#include "engine/core/Application.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/NetClock.h"
#include "framework/PathU.h"
#include "gamedata/game/GameDataFrameSteps.h"
#include "gamedata/game/GameDataManager.h"
#include "platform/DeviceInfo.h"

namespace tessavel::testing {
namespace {

TEST_F(GameDataTest, InitDataCreatesOneOwnerPerFrameInOrder) {
    ASSERT_TRUE(Run(&GameDataManager::LoadLocalConfig));
    auto& g = gdm();
    // Listed in the order of creation, which is what the test pins down. They are functions
    // because the owners appear while the frames run, so the pointers have to be read afresh.
    const std::vector<std::function<bool()>> owners{[&] { return g.HelpGameDataMgr != nullptr; },
                                                    [&] { return g.HelpGameConfig != nullptr; },
                                                    [&] { return g.levelSaveDataMgr() != nullptr; },
                                                    [&] { return g.levelDifficultyConfigMgr() != nullptr; },
                                                    [&] { return g.tukuaiDifficultyConfigMgr() != nullptr; },
                                                    [&] { return g.ringDifficultyConfigMgr() != nullptr; },
                                                    [&] { return g.collectionsDataMgr() != nullptr; },
                                                    [&] { return g.dailyDataMgr() != nullptr; },
                                                    [&] { return g.otherLevelDataMgr() != nullptr; }};
    // Counts the owners present from the front and fails if one exists behind the first gap. A
    // plain count would accept nine owners created in the wrong order.
    auto created = [&] {
        size_t n = 0;
        while (n < owners.size() && owners[n]()) ++n;
        for (size_t i = n; i < owners.size(); ++i)
            EXPECT_FALSE(owners[i]()) << "owner " << i << " out of order";
        return n;
    };
    bool over = false;
    g.InitData([&] { over = true; });
    EXPECT_EQ(created(), 0u) << "frame 1 sets up the run-time record only";
    // Nine owners take nine frames, and the last of these frames also reports that the whole step
    // is over.
    for (size_t frame = 1; frame <= owners.size(); ++frame) {
        frames_.Step();
        EXPECT_EQ(created(), frame);
    }
    EXPECT_TRUE(over);
}

TEST_F(GameDataTest, TheFullStartUpCompletesWithoutTablesOrFiles) {
    LogCapture log;
    ASSERT_TRUE(Run(&GameDataManager::LoadLocalConfig));
    ASSERT_TRUE(gdm().BaseData);
    bool initOver = false;
    gdm().InitData([&] { initOver = true; });
    ASSERT_TRUE(StepUntil([&] { return initOver; }));

    // The merge step: one load started per frame, each counted when it calls back.
    using Load = void (GameDataManager::*)(std::function<void()>);
    // These eight are started together, while the decoration save and the account are loaded
    // afterwards, one at a time. A load added to the start-up merge belongs in this list.
    const std::vector<Load> merge{&GameDataManager::LoadDecorationConfig,
                                  &GameDataManager::LoadActivityData,
                                  &GameDataManager::LoadFragmentData,
                                  &GameDataManager::LoadLevelSaveData,
                                  &GameDataManager::LoadLevelListData,
                                  &GameDataManager::LoadLevelDifficultyConfigData,
                                  &GameDataManager::LoadTukuaiDifficultyConfigData,
                                  &GameDataManager::LoadRingDifficultyConfigData};
    int calledBack = 0;
    for (Load load : merge) {
        (gdm().*load)([&] { ++calledBack; });
        frames_.Step();
    }
    // Loads may end in another order than they began, so only the number of callbacks is compared.
    // A load that failed on a missing table without calling back would leave the count short and
    // the wait would run out.
    ASSERT_TRUE(StepUntil([&] { return calledBack == static_cast<int>(merge.size()); }));
    EXPECT_TRUE(log.HasError("LevelList_4")) << "the missing gallery table is reported";
    EXPECT_TRUE(log.HasError("LevelDifficulty"));
    ASSERT_TRUE(Run(&GameDataManager::LoadHelpGameData));
    ASSERT_TRUE(Run(&GameDataManager::LoadAccountData));
    ASSERT_TRUE(gdm().UserData && gdm().FragmentData);
    EXPECT_TRUE(gdm().levelSaveDataMgr()->loaded());
    EXPECT_TRUE(gdm().GetGalleryList().empty());
}

TEST_F(GameDataTest, WithOnlyTheMainPathInstalledTheLaterSubsystemsAnswerNeutrally) {
    // Takes away the neighbours the fixture put in, so what answers from here on are the services'
    // own defaults.
    TestGameDataServices::Uninstall();
    // The main level path has no neutral answer: asked unset, it stops the game by the seam's name.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in a child process, so the stop it causes does not end this test. The
    // style set above starts that child afresh instead of forking a process that already has
    // threads.
    EXPECT_DEATH(gdm().LoadActivityData([] {}),
                 "seam asked before anything was installed: GameDataServices.mainLevelPath");
    TestMainLevelPath path;
    // Only this one service is given back; the death check further down shows that the stage
    // levels are still unset.
    GameDataServices::Instance().SetMainLevelPath(&path);
    StartUp();
    bool pathLoaded = false;
    gdm().LoadActivityData([&] { pathLoaded = true; });
    frames_.Step();
    EXPECT_TRUE(pathLoaded) << "the path's own load calls back";
    // The stage mode has landed too: its levels have no quiet default either.
    EXPECT_DEATH(gdm().GetLevelInfoData(LevelType::CompAllLevelGamePlay, 7001),
                 "seam asked before anything was installed: GameDataServices.stageLevels");
    gdm().UpdateLevelComboData(3, 5, 12);
    EXPECT_EQ(gdm().GetLevelComboData(3), "5/12") << "every feature shows and is unlocked";
}

TEST_F(GameDataTest, RecordSavesWaitForAQuietSecond) {
    StartUp();
    ASSERT_TRUE(Drain());
    // A parked worker takes nothing from its queue, so the queue length equals the number of
    // writes handed over so far.
    ParkWorker(true);
    // Each request starts the second again. The ten passes take 0.5 s, and the next half second
    // brings it to 1.0 s since the first request but only 0.55 s since the last, so nothing is
    // queued. Another half second makes 1.05 s and the single write goes out.
    for (int i = 0; i < 10; ++i) {
        gdm().SaveUserData(false);
        gdm().Update(0.05f);
    }
    gdm().Update(0.5f);
    EXPECT_EQ(Queued(), 0u);
    gdm().Update(0.5f);
    EXPECT_EQ(Queued(), 1u);

    gdm().SaveUserData(false);
    // The immediate write covers the request made just before it, so the queue grows by one and
    // not by two, and the later two seconds add nothing.
    gdm().SaveUserData(true);
    EXPECT_EQ(Queued(), 2u) << "now writes at once";
    EXPECT_FALSE(gdm().HasPendingSaves()) << "and cancels the countdown";
    gdm().Update(2.0f);
    EXPECT_EQ(Queued(), 2u);

    // A flag change while the previous flags write waits is written by a task of its own, from
    // the record as it is when copied.
    gdm().FragmentData->LastShowLevelIndex = 4;
    gdm().SaveFragmentData();
    gdm().Update(1.0f);
    gdm().FragmentData->LastShowLevelIndex = 5;
    gdm().SaveFragmentData();
    gdm().Update(1.0f);
    // Two player writes and two flag writes. The second flag write is not folded into the first,
    // although both wait in the queue.
    EXPECT_EQ(Queued(), 4u);
    ParkWorker(false);
    ASSERT_TRUE(Drain());
    auto flags = ReadRecord<FragmentData>(FileConfig::GetFragmentDataFilePersistentPath(true));
    ASSERT_TRUE(flags);
    // The worker writes in queue order, so the later copy, with 5, is the one left on disk.
    EXPECT_EQ(flags->LastShowLevelIndex, 5);
}

TEST_F(GameDataTest, TheWrittenCopyIsTheRecordWithItsCollections) {
    StartUp();
    // A reference to the live record, used again after the write to compare it with the file.
    auto& user = *gdm().UserData;
    user.SetItemCount(ItemType::Gold, 321);
    user.HeadOwnList = std::vector<HeadFrameSaveData>{{7, -1}, {8, -1}};
    user.EvaluationData = EvaluationData{true, std::vector<std::int32_t>{1, 2}, 77};
    user.UserName = "Ana";
    gdm().SaveUserData(true);
    ASSERT_TRUE(Drain());
    auto stored = ReadRecord<UserData>(FileConfig::GetUserDataFilePersistentPath(true));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->GetItemCount(ItemType::Gold), 321);
    EXPECT_EQ(stored->HeadOwnList, user.HeadOwnList);
    EXPECT_EQ(stored->EvaluationData, user.EvaluationData);
    EXPECT_EQ(stored->UserName, user.UserName);
    // The copy for the worker must be a real one. Moving the collections out would give a correct
    // file and an emptied player.
    EXPECT_TRUE(user.ItemMap && user.HeadOwnList) << "the live record keeps its collections";
}

// Each owner writes exactly what a direct write of its live record gives: no declared member is
// lost or changed on the way to the worker (the decoration save clears its run-time flags only).
TEST_F(GameDataTest, EveryOwnerWritesItsLiveRecordByteForByte) {
    StartUp();
    ASSERT_TRUE(Run(&GameDataManager::LoadHelpGameData));
    ASSERT_TRUE(Drain());
    auto& user = *gdm().UserData;
    user.SetItemCount(ItemType::Gold, 55);
    user.EvaluationData = EvaluationData{true, std::vector<std::int32_t>{4}, 9};
    user.DeviceId = "device";
    gdm().BaseData->MusicVolume = 0.125f;
    gdm().FragmentData->LastShowLevelIndex = 6;
    gdm().FragmentData->DailyLevelVideoUnlockList = std::vector<std::int32_t>{3, 1};
    gdm().HelpGameDataMgr->HelpGameSaveData->StarCount = 31;
    gdm().HelpGameDataMgr->HelpGameSaveData->HelpGameData->mHelpModule = true;
    gdm().AddUnlockLevelToList(77);
    gdm().AddLevelToGalleryList(4002);
    // Some of these calls start a save by themselves, while writing a field directly does not;
    // that is why the explicit save calls follow below.
    gdm().AddDifficulty(77, 2);
    gdm().SaveLevelCompleteDifficultyData();
    gdm().UpdateLevelComboData(77, 3, 8);
    gdm().SaveUserData(false);
    gdm().SaveCommonData();
    gdm().SaveFragmentData();
    gdm().SaveHelpGameData(false);
    // Writes what is pending before it returns, so the files can be compared with no frame stepped
    // in between.
    gdm().FlushPendingSaves();

    // Serialises the live object here and compares the bytes with the file, so a member forgotten
    // in an owner's copy shows up without being named. ASSERT leaves only this lambda, so a
    // failure in one record does not hide the others.
    auto same = [](const auto& live, const std::string& path) {
        auto direct = nrbf::Write(live);
        ASSERT_TRUE(direct.ok());
        EXPECT_EQ(ReadFile(path), *direct) << path;
    };
    same(*gdm().UserData, FileConfig::GetUserDataFilePersistentPath(true));
    same(*gdm().BaseData, FileConfig::GetCommonDataFilePersistentPath(true));
    same(*gdm().FragmentData, FileConfig::GetFragmentDataFilePersistentPath(true));
    same(*gdm().levelSaveDataMgr()->unLockLevelList(),
         FileConfig::GetUnlockLevelListFilePersistentPath(true));
    same(*gdm().levelSaveDataMgr()->levelCompleteDifficultyMap(),
         FileConfig::GetLevelCompleteDifficultyDataFilePersistentPath(true));
    same(gdm().GetGalleryList(), FileConfig::GetGalleryLevelListFilePersistentPath(true));
    // The live record has mHelpModule set to true above, and the file is expected to hold false.
    // The comparison therefore needs a copy with the flag cleared, while the rest of the record
    // must match as it is.
    HelpGameSaveData decoration = *gdm().HelpGameDataMgr->HelpGameSaveData;
    decoration.HelpGameData->mHelpModule = false;
    same(decoration, FileConfig::GetHelpGameSaveDataFilePersistentPath(true));
}

TEST_F(GameDataTest, PauseWritesEveryPendingSaveBeforeTheWorkerParks) {
    StartUp();
    ASSERT_TRUE(Run(&GameDataManager::LoadHelpGameData));
    // The first start leaves a save of its own. It has to be gone, or the pending check below
    // would be true without the changes made here.
    ASSERT_TRUE(StepUntil([&] { return !gdm().HasPendingSaves(); })) << "the first start's decoration save";
    ASSERT_TRUE(Drain());
    gdm().SetStarCount(17);
    gdm().FragmentData->LastShowLevelIndex = 9;
    gdm().SaveFragmentData();
    gdm().BaseData->MusicVolume = 0.25f;
    gdm().SaveCommonData();
    gdm().AddUnlockLevelToList(42);
    gdm().AddLevelToGalleryList(4001);
    ASSERT_TRUE(gdm().HasPendingSaves());

    // The pause listeners run inside this call: when it returns, all five files must already be
    // complete.
    engine::Application::Instance().SetPaused(true);
    EXPECT_FALSE(gdm().HasPendingSaves());
    // Read at once: no frame has run since the pause.
    auto flags = ReadRecord<FragmentData>(FileConfig::GetFragmentDataFilePersistentPath(true));
    auto settings = ReadRecord<BaseData>(FileConfig::GetCommonDataFilePersistentPath(true));
    auto unlocked = ReadRecord<std::vector<int>>(FileConfig::GetUnlockLevelListFilePersistentPath(true));
    auto gallery = ReadRecord<std::vector<int>>(FileConfig::GetGalleryLevelListFilePersistentPath(true));
    auto decoration = ReadRecord<HelpGameSaveData>(FileConfig::GetHelpGameSaveDataFilePersistentPath(true));
    // Resumed before the ASSERT below, which would otherwise leave the test early with the
    // application still paused.
    engine::Application::Instance().SetPaused(false);
    ASSERT_TRUE(flags && settings && unlocked && gallery && decoration);
    EXPECT_EQ(decoration->StarCount, 17);
    EXPECT_EQ(flags->LastShowLevelIndex, 9);
    EXPECT_EQ(settings->MusicVolume, 0.25f);
    EXPECT_EQ(*unlocked, std::vector<int>{42});
    EXPECT_EQ(*gallery, std::vector<int>{4001});
}

// While paused the game keeps stepping frames in a background window: a save whose quiet second
// ends then is queued to the parked worker. Quit writes it, and does not sit out the flush limit.
TEST_F(GameDataTest, QuitWhilePausedWritesTheSavesQueuedDuringThePause) {
    StartUp();
    ASSERT_TRUE(Drain());
    LogCapture log;
    engine::Application::Instance().SetPaused(true);
    gdm().BaseData->MusicVolume = 0.4f;
    gdm().SaveCommonData();
    gdm().FragmentData->LastShowLevelIndex = 7;
    gdm().SaveFragmentData();
    // 1.1 s ends both countdowns during the pause. The saves are then no longer pending, but they
    // are not on disk either: they sit in the parked worker's queue.
    frames_.StepSeconds(1.1f);
    ASSERT_FALSE(gdm().HasPendingSaves()) << "both copies went to the worker";

    // Quit comes before Run, so that Run finds the request already there and does not enter its
    // loop.
    engine::Application::Instance().Quit();
    engine::Application::Instance().Run();  // returns at once, telling the quit listeners
    auto settings = ReadRecord<BaseData>(FileConfig::GetCommonDataFilePersistentPath(true));
    auto flags = ReadRecord<FragmentData>(FileConfig::GetFragmentDataFilePersistentPath(true));
    ASSERT_TRUE(settings && flags);
    EXPECT_EQ(settings->MusicVolume, 0.4f);
    EXPECT_EQ(flags->LastShowLevelIndex, 7);
    // An empty queue shows that the parked worker was put back to work for the last writes.
    EXPECT_EQ(Queued(), 0u);
    EXPECT_FALSE(log.HasError("保存未能在退出前完成")) << "quit did not wait out the limit";
}

TEST_F(GameDataTest, AFlushWhilePausedWritesAndLaterSavesRunOnResume) {
    StartUp();
    ASSERT_TRUE(Drain());
    LogCapture log;
    engine::Application::Instance().SetPaused(true);
    gdm().BaseData->MusicVolume = 0.6f;
    gdm().SaveCommonData();
    frames_.StepSeconds(1.1f);
    // A flush while paused has to reach the queue as well as the running countdowns, since this
    // save has already left its countdown.
    gdm().FlushPendingSaves();
    auto settings = ReadRecord<BaseData>(FileConfig::GetCommonDataFilePersistentPath(true));
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->MusicVolume, 0.6f);
    EXPECT_FALSE(log.HasError("保存未能在退出前完成"));

    gdm().FragmentData->LastShowLevelIndex = 3;
    gdm().SaveFragmentData();
    // This one is queued after the flush and gets no flush of its own; it is written only because
    // the resume lets the worker go on.
    frames_.StepSeconds(1.1f);
    engine::Application::Instance().SetPaused(false);
    ASSERT_TRUE(Drain());
    auto flags = ReadRecord<FragmentData>(FileConfig::GetFragmentDataFilePersistentPath(true));
    ASSERT_TRUE(flags);
    EXPECT_EQ(flags->LastShowLevelIndex, 3);
}

TEST_F(GameDataTest, InternetStateIsPostedWhenReachabilityChanges) {
    StartUp();
    int posts = 0;
    // The same handler object is used to register and to unregister. It counts through a reference
    // to a local, so it has to be removed before the test ends.
    auto handler = EventManager::Handler::From([&](const EventObject&) { ++posts; });
    EventManager::Instance().RegisterEvent(EventName::UpdateInternetState, handler);
    frames_.StepSeconds(1.5f);
    EXPECT_EQ(posts, 0) << "off at start: nothing to tell";
    // The installed device is this very object, so changing the field is enough for the facade to
    // see a new state.
    device_.f.reach = platform::NetworkReachability::ReachableViaLocalAreaNetwork;
    // Reachability is polled about once a second and not pushed, so the change needs 1.1 s to be
    // noticed. It is posted once, not at each poll.
    frames_.StepSeconds(1.1f);
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(gdm().KeepGameData.HaveInternet());
    EventManager::Instance().UnRegisterEvent(EventName::UpdateInternetState, handler);
}

TEST_F(GameDataTest, TheDailyVideoWindowEnds) {
    StartUp();
    // The clock is fixed, so the window's end can be placed exactly one millisecond in the past.
    NetClock::Instance().SetSource([] { return DateTime(2026, 5, 1, 12); });
    const int64_t now = DateTime(2026, 5, 1, 12).Milliseconds();
    gdm().FragmentData->DailyRvItemCount = 3;
    gdm().FragmentData->DailyNextRvRefreshTime = now - 1;
    int posts = 0;
    auto handler = EventManager::Handler::From([&](const EventObject&) { ++posts; });
    EventManager::Instance().RegisterEvent(EventName::RefreshDailyRv, handler);
    // One update closes the window: it clears the count and the refresh time together, and the new
    // flags wait for their save like other changes.
    gdm().Update(0.01f);
    frames_.Step();
    EventManager::Instance().UnRegisterEvent(EventName::RefreshDailyRv, handler);
    EXPECT_EQ(gdm().FragmentData->DailyRvItemCount, 0);
    EXPECT_EQ(gdm().FragmentData->DailyNextRvRefreshTime, 0) << "panel closed: no new window";
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(gdm().HasPendingSaves());
}

TEST_F(GameDataTest, QueuedFilesAreDeletedOnePerFrameInOrder) {
    StartUp();
    const std::string a = folder_ / "a.jpg", b = folder_ / "b.jpg";
    WriteFile(a, {1});
    WriteFile(b, {2});
    gdm().AddRemoveFile(a);
    gdm().AddRemoveFile(b);
    // A file that does not exist still takes its place in the queue. It uses up the third update,
    // and the queue then empties as usual.
    gdm().AddRemoveFile(folder_ / "missing.jpg");
    gdm().Update(0.01f);
    EXPECT_FALSE(FileUtility::FileExisted(a));
    EXPECT_TRUE(FileUtility::FileExisted(b));
    gdm().Update(0.01f);
    EXPECT_FALSE(FileUtility::FileExisted(b));
    gdm().Update(0.01f);
    EXPECT_EQ(gdm().removeFilesQueued(), 0u);
}

TEST_F(GameDataTest, QualityTier) {
    struct Case {
        const char* name;
        int memory, graphics;
        const char* processor;
        bool desktop, debug, high;
    };
    // The low rows fail for different reasons. On ARM 2048 of memory fails where 4096 passes,
    // unless debug mode is on; an x86 processor fails on a device that is not a desktop, however
    // much memory it has; and a desktop with memory to spare fails on 768 of graphics memory.
    const Case cases[] = {
        {"x86-64 desktop", 16384, 4096, "x86_64 Some CPU", true, false, true},
        {"arm64 phone", 4096, 1024, "ARM64 FP ASIMD", false, false, true},
        {"apple phone", 6144, 2048, "Apple A15", false, false, true},
        {"x86 phone-class device", 8192, 2048, "x86_64", false, false, false},
        {"too little memory", 2048, 2048, "aarch64", false, false, false},
        {"little memory in debug", 2048, 512, "aarch64", false, true, true},
        {"too little graphics memory", 8192, 768, "x86_64", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning a fresh device also clears what the previous row applied, so the checks below
        // see only this row's settings. The object stays the same, so the pointer installed in the
        // fixture remains valid.
        device_ = Strong();
        device_.f.memory = c.memory;
        device_.f.graphics = c.graphics;
        device_.f.processor = c.processor;
        device_.f.desktop = c.desktop;
        AppConst::DebugMode = c.debug;
        GameDataManager::ApplyQualityTierEarly();
        // Debug mode is global and is switched off before the first check. CheckQualityType below
        // therefore runs without it and still answers High for the debug row, which shows that it
        // follows the tier chosen earlier and does not judge the device again.
        AppConst::DebugMode = false;
        EXPECT_EQ(GameDataManager::HighQuality, c.high);
        EXPECT_EQ(device_.applied.targetFrameRate, 60);
        EXPECT_EQ(device_.applied.asyncUploadBufferSize, 4);
        EXPECT_FALSE(device_.applied.asyncUploadPersistentBuffer);
        EXPECT_EQ(device_.applied.antiAliasing == 0, !c.high);
        EXPECT_EQ(device_.applied.resolutionScalingFixedDPIFactor, c.high ? 1.0f : 0.75f);
        gdm().CheckQualityType();
        EXPECT_EQ(gdm().QualityType, c.high ? QualityType::High : QualityType::Low);
        EXPECT_EQ(PathU::IsLowQuality(), !c.high);
    }
}

// ---- Queries --------------------------------------------------------------------------------------

class GameDataQueryTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // Written before StartUp so that the normal load picks it up. The other tables are put
        // into their owners directly, which is possible only once StartUp has created them.
        WriteContent("Config/Levels/LevelList_4.txt",
                     R"([{"ID":4001,"LevelType":4},{"ID":4002,"LevelType":4}])");
        StartUp();
        LevelInfoDailyGroupData march{2026, 3, {}};
        LevelInfoDailyGroupData april{2026, 4, {}};
        for (int day = 1; day <= 10; ++day) {
            march.levelList.push_back(Daily(2026, 3, day));
            april.levelList.push_back(Daily(2026, 4, day));
        }
        // May has levels for two days only, although the date set below is the 20th, so a question
        // about days and one about levels get different answers.
        LevelInfoDailyGroupData may{2026, 5, {Daily(2026, 5, 1), Daily(2026, 5, 2)}};
        gdm().dailyDataMgr()->SetMonths({march, april, may});
        LevelInfoCollectionsGroupData group;
        group.CollectionType = 12;
        LevelInfoCollectionsData level;
        level.ID = 3001;
        level.LevelType = 3;
        level.CollectionType = 12;
        group.LevelList.push_back(level);
        gdm().collectionsDataMgr()->SetGroups({group});
        neighbours_.stageLevels.SetLevels({{7001, 7, 0, 0, 0}});
        gdm().AddMyPhotoCreateData(
            std::make_shared<LevelInfoBaseData>(LevelInfoBaseData{410000000, 5, 0, 0, 0}));
        // Late enough for March, April and May to be listed. Tests that need another day set it
        // again.
        SetToday(2026, 5, 20);
    }
    static LevelInfoDailyData Daily(int year, int month, int day) {
        LevelInfoDailyData level;
        // 3 March 2026 becomes 200000 + 260000 + 300 + 3 = 460303, well away from the ids 3001,
        // 4001 and 7001 used by the other sources.
        level.ID = 200000 + (year % 100) * 10000 + month * 100 + day;
        level.LevelType = 2;
        level.Year = year;
        level.Month = month;
        level.Day = day;
        return level;
    }
    static void SetToday(int year, int month, int day) {
        NetClock::Instance().SetSource([=] { return DateTime(year, month, day, 9); });
    }
    static void Complete(int levelId) { gdm().levelSaveDataMgr()->DebugSetDailyLevelComplete(levelId); }
    // Collection 12 with covers 3001 and 3002 of three levels, and gallery level 4001: what the
    // cache clean-up lists.
    static void ListCoverGroupAndGallery() {
        LevelInfoCollectionsGroupData group;
        group.CollectionType = 12;
        // Two of the three levels are covers. This matters to the clean-up, which treats the first
        // cover differently from the second.
        group.FaceLevelIds = {3001, 3002};
        for (int id : {3001, 3002, 3003}) {
            LevelInfoCollectionsData level;
            level.ID = id;
            level.CollectionType = 12;
            group.LevelList.push_back(level);
        }
        // Replaces the group made in SetUp instead of adding to it, so collection 12 exists once.
        gdm().collectionsDataMgr()->SetGroups({group});
        gdm().AddLevelToGalleryList(4001);
    }
};

TEST_F(GameDataQueryTest, LevelInfoByType) {
    struct Case {
        LevelType type;
        int id;
        std::optional<int> found;
    };
    const int march3 = Daily(2026, 3, 3).ID;
    // A lookup with a type searches only that type's source: 3001 exists as a collection level but
    // is not found as a daily. UnKnow goes through several sources and finds both the gallery
    // level and the stage level. The last three rows use ids that exist elsewhere, so a lookup
    // that fell back to other sources would be caught.
    const Case cases[] = {
        {LevelType::Daily, march3, march3},
        {LevelType::Daily, 3001, std::nullopt},
        {LevelType::Collections, 3001, 3001},
        {LevelType::Others, 4002, 4002},
        {LevelType::MyPhoto, 410000000, 410000000},
        {LevelType::CompAllLevelGamePlay, 7001, 7001},
        {LevelType::UnKnow, 4001, 4001},
        {LevelType::UnKnow, 7001, 7001},
        {LevelType::UnKnow, 555, std::nullopt},
        {LevelType::Discover, 4001, std::nullopt},
        {LevelType::Guide, march3, std::nullopt},
        {LevelType::Activity, 3001, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.type) << "/" << c.id);
        const LevelInfoBaseData* info = gdm().GetLevelInfoData(c.type, c.id);
        // Compares found with not found first, so that a wrong null ends the row before the
        // pointer is read.
        ASSERT_EQ(info != nullptr, c.found.has_value());
        if (info) {
            EXPECT_EQ(info->ID, *c.found);
        }
    }
}

TEST_F(GameDataQueryTest, DeletingSelectedPhotoLevelsSavesEachListOnce) {
    auto& levels = *gdm().levelSaveDataMgr();
    // The first own-photo id, which is the level SetUp added. With the two added below there are
    // three photo levels: one completed, one started and one untouched.
    const int first = FileConfig::GetMyPhotoLevelStartId();
    for (int id : {first + 1, first + 2}) {
        gdm().AddMyPhotoCreateData(std::make_shared<LevelInfoBaseData>(LevelInfoBaseData{id, 5, 0, 0, 0}));
    }
    levels.UpdateCompleteLevelList(first, LevelGameSaveData{});
    LevelGameSaveData started;
    levels.UpdateUnlockChargeAndInProgressLevelList(first + 1, 5, 0, &started);
    levels.UpdateCompleteLevelList(555, LevelGameSaveData{});  // not a photo level
    // Clears the writes caused by this preparation, so that the queue count at the end belongs to
    // the deletion alone.
    gdm().FlushPendingSaves();
    ASSERT_TRUE(Drain());

    // For the other tabs the same call only empties the selection, and the level itself stays.
    for (PuzzleType type : {PuzzleType::Levels, PuzzleType::Collections}) {
        gdm().AddSelectLevel(first);
        gdm().DeleteSelectLevels(type);
        EXPECT_EQ(gdm().GetSelectLevelCount(), 0);
        EXPECT_NE(levels.GetMyPhotoLevelData(first), nullptr);
    }

    ParkWorker(true);
    for (int id : {first, first + 1, first + 2, 555}) gdm().AddSelectLevel(id);
    // Selecting a level twice keeps one entry, so the count stays 4.
    gdm().AddSelectLevel(first);
    EXPECT_EQ(gdm().GetSelectLevelCount(), 4);
    gdm().DeleteSelectLevels(PuzzleType::Gallery);
    EXPECT_EQ(gdm().GetSelectLevelCount(), 0);
    EXPECT_TRUE(levels.GetMyPhotoLevelList().empty());
    EXPECT_FALSE(levels.CheckLevelIsComplete(first));
    EXPECT_FALSE(levels.CheckLevelInProgress(first + 1));
    EXPECT_TRUE(levels.CheckLevelIsComplete(555)) << "only own-photo levels are deleted";
    gdm().Update(1.0f);
    // Three photo levels are deleted, touching three different lists. A save per level and list
    // would show up as a larger number here.
    EXPECT_EQ(Queued(), 3u) << "completed, started and photo lists, once each";
    ParkWorker(false);
}

TEST_F(GameDataQueryTest, OnlyPaidDiscoverAndCollectionLevelsJoinTheStartedList) {
    struct Case {
        int type, charge;
        bool joins;
    };
    // Two conditions must hold: the level is of type 1 or 3, and its charge is 1. Type 3 without a
    // charge stays out, and so do types 2 and 4 with one.
    const Case cases[] = {{1, 1, true}, {3, 1, true}, {3, 0, false}, {2, 1, false}, {4, 1, false}};
    int id = 9000;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.type << "/" << c.charge);
        // Raises the id for each row, so a level that joined earlier cannot pass for this one.
        gdm().CheckAddLevelToInProgress(LevelInfoBaseData{++id, c.type, c.charge, 0, 0}, nullptr);
        // Index 0 is the front of the list. The first two rows both join and both expect 0, so a
        // new level is put in front of those already there.
        EXPECT_EQ(gdm().GetUnLockIndex(id) == 0, c.joins);
    }
}

// The level in play as the facade sees it: counts the piece saves it is asked for.
struct RecordingLevel : ILevelInPlay {
    int LevelId() const override { return 61; }
    // Null once the test resets the record, which is how a level already left looks to the facade.
    LevelGameSaveData* SaveData() const override { return record.get(); }
    void SavePiecePositions() override { ++pieceSaves; }
    bool IsOver() const override { return over; }
    std::unique_ptr<LevelGameSaveData> record = std::make_unique<LevelGameSaveData>();
    int pieceSaves = 0;
    bool over = false;
};

TEST_F(GameDataQueryTest, SavingTheLevelStoresItsPiecesAndItsRecord) {
    gdm().SaveLevelData(true);  // outside a level: nothing
    // The test keeps ownership and the facade gets a bare pointer, so the pointer is cleared again
    // before the level is destroyed.
    auto level = std::make_unique<RecordingLevel>();
    RecordingLevel* seen = level.get();
    gdm().CurrLevelGameData = level.get();
    gdm().SaveLevelData(false);
    // With false the record is saved without asking the board for its piece positions.
    EXPECT_EQ(seen->pieceSaves, 0);
    gdm().SaveLevelData(true);
    EXPECT_EQ(seen->pieceSaves, 1);
    // A level already left has no record: its pieces are not asked.
    seen->record.reset();
    gdm().SaveLevelPiecePos();
    EXPECT_EQ(seen->pieceSaves, 1);
    gdm().CurrLevelGameData = nullptr;
    // The write goes through the worker, so the file is looked for only after a drain.
    ASSERT_TRUE(Drain());
    EXPECT_TRUE(gdm().CheckHaveLevelSaveData(61));
}

// A won level's record is final: a late save (the combo bar's, a second after its award) writes
// nothing, where before it wrote the board file again after the win had removed it.
TEST_F(GameDataQueryTest, AFinishedLevelsBoardIsNeverWrittenAgain) {
    auto level = std::make_unique<RecordingLevel>();
    RecordingLevel* seen = level.get();
    seen->over = true;
    gdm().CurrLevelGameData = level.get();
    // Both forms of the call are tried, as the one without pieces would also bring the file back.
    // The level still has its record here, so it is the finished state alone that stops the save.
    gdm().SaveLevelData(true);
    gdm().SaveLevelData(false);
    EXPECT_EQ(seen->pieceSaves, 0);
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(gdm().CheckHaveLevelSaveData(61));
    gdm().CurrLevelGameData = nullptr;
}

// A payment writes the player's record and the board it marked as one unit; a kill after its
// journal landed is completed by the next start.
TEST_F(GameDataQueryTest, APaymentWritesTheCoinsWithTheMarkOrNeither) {
    auto level = std::make_unique<RecordingLevel>();
    RecordingLevel* seen = level.get();
    gdm().CurrLevelGameData = level.get();
    // The starting balance is read and not assumed, so the checks below are written as differences
    // from it.
    const int gold = gdm().UserData->GetItemCount(ItemType::Gold);
    auto pay = [&](int coins, int mark) {
        Payment payment;
        payment.what = "test";
        payment.items = {{int(ItemType::Gold), coins}};
        // The payment is moved into the facade, so the mark captures its values by copy. It
        // changes the board's record and then names the board as part of the payment, which makes
        // the two files one unit.
        payment.mark = [seen, mark](PaidRecords& paid) {
            seen->record->OverPieceCount = mark;
            paid.Board();
        };
        ASSERT_TRUE(gdm().Pay(std::move(payment)));
    };
    // Reads both files together, with -1 for one that is missing, so a payment of which only half
    // was written fails the comparison.
    auto onDisk = [] {
        auto user = ReadRecord<UserData>(FileConfig::GetUserDataFilePersistentPath(true));
        auto board = ReadRecord<LevelGameSaveDataForSerializable>(FileConfig::GetLevelDataFilePersistentPath(61, true));
        return std::pair<int, int>(user ? user->GetItemCount(ItemType::Gold) : -1, board ? board->OverPieceCount : -1);
    };
    pay(6, 2);
    EXPECT_EQ(gdm().UserData->GetItemCount(ItemType::Gold), gold + 6);
    EXPECT_EQ(seen->pieceSaves, 1) << "the board's pieces are written with it";
    // Frames without time: no debounced save lands, only the payment's.
    ASSERT_TRUE(Drain());
    EXPECT_EQ(gdm().paymentsInFlight(), 0);
    EXPECT_EQ(onDisk(), std::pair(gold + 6, 2));

    // Killed once the journal is written: nothing of the second payment is in the records yet, and
    // the next start completes it once.
    PaymentJournal::StopAfterJournalForTests(true);
    pay(12, 4);
    ASSERT_TRUE(Drain());
    PaymentJournal::StopAfterJournalForTests(false);
    // The coins and the mark on disk are still those of the first payment. Neither half may be
    // written when the journal is as far as it got.
    EXPECT_EQ(onDisk(), std::pair(gold + 6, 2));
    // Replay brings in both halves: the coins become 6 + 12 = 18 above the start and the mark
    // becomes 4. The second call finds nothing left and returns 0, so the coins are not added
    // again.
    EXPECT_EQ(PaymentJournal::Replay(engine::Application::Instance().persistentDataPath()), 2);
    EXPECT_EQ(onDisk(), std::pair(gold + 18, 4));
    EXPECT_EQ(PaymentJournal::Replay(engine::Application::Instance().persistentDataPath()), 0);
    gdm().CurrLevelGameData = nullptr;
}

TEST_F(GameDataQueryTest, BannerStateFiresOnEveryWrite) {
    int fires = 0;
    auto handler = EventManager::Handler::From([&](const EventObject&) { ++fires; });
    EventManager::Instance().RegisterEvent(EventName::UpdateBannerState, handler);
    gdm().SetBannerState(true);
    // The value is the same as before and the event still fires, so listeners may rely on one
    // event per write and not on a change.
    gdm().SetBannerState(true);
    EventManager::Instance().UnRegisterEvent(EventName::UpdateBannerState, handler);
    EXPECT_EQ(fires, 2);
    EXPECT_TRUE(gdm().BannerState());
}

TEST_F(GameDataQueryTest, NewDailyLogicFromApril2026) {
    struct Case {
        int year, month;
        bool isNew;
    };
    // December 2025 has a higher month number than April but is old, and January 2027 has a lower
    // one but is new. The year therefore decides before the month does.
    for (const auto& c :
         {Case{2026, 3, false}, Case{2026, 4, true}, Case{2025, 12, false}, Case{2027, 1, true}}) {
        EXPECT_EQ(GameDataManager::CheckNewDailyLogic(c.year, c.month), c.isNew) << c.year << "-" << c.month;
        EXPECT_EQ(GameDataManager::CheckNewDailyLogic(MonthItem{c.year, c.month}), c.isNew);
    }
    // The form without arguments takes its date from the network clock, so moving that clock over
    // the month's end switches the answer.
    SetToday(2026, 3, 31);
    EXPECT_FALSE(GameDataManager::CheckNewDailyLogicNow());
    SetToday(2026, 4, 1);
    EXPECT_TRUE(GameDataManager::CheckNewDailyLogicNow());
}

TEST_F(GameDataQueryTest, SuggestedDay) {
    struct Case {
        const char* name;
        int year, month, todayMonth, todayDay;
        std::vector<int> open;  // days left open; every other listed day is completed
        int want;
    };
    // The first two rows leave the same days open and differ only in the month: March answers 7
    // and April 3. In the third row today is the 5th and the open days are 7 and 9, so nothing can
    // be played yet and the answer is -1.
    const Case cases[] = {
        {"old month: latest open day", 2026, 3, 3, 10, {3, 7}, 7},
        {"new month: earliest open day", 2026, 4, 4, 10, {3, 7}, 3},
        {"future days are not suggested", 2026, 4, 4, 5, {7, 9}, -1},
        {"all done", 2026, 3, 4, 2, {}, -1},
        {"unlisted month", 2026, 1, 4, 2, {}, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetToday(2026, c.todayMonth, c.todayDay);
        // The rows share one set of saves, so a day may be complete from an earlier row. Open days
        // are therefore removed explicitly, and a day is completed only if it is not complete
        // already.
        for (int day = 1; day <= 10; ++day) {
            const int id = Daily(2026, c.month, day).ID;
            const bool open = std::find(c.open.begin(), c.open.end(), day) != c.open.end();
            if (open)
                gdm().RemoveCompleteLevelList(id, false);
            else if (!gdm().CheckLevelIsComplete(id))
                Complete(id);
        }
        EXPECT_EQ(gdm().GetYearMonthSuggestDay(c.year, c.month), c.want);
    }
}

TEST_F(GameDataQueryTest, DailyCompletionAndHandOver) {
    EXPECT_FALSE(gdm().CheckDailyCompleted(2026, 5, 1));
    // Day 0 completes the whole month, here the two levels of May. The call for March below names
    // day 2 and completes that one alone.
    gdm().DebugSetDailyLevelComplete(2026, 5, 0);
    EXPECT_TRUE(gdm().CheckDailyCompleted(2026, 5, 1));
    EXPECT_TRUE(gdm().CheckDailyCompleted(2026, 5, 2));
    EXPECT_FALSE(gdm().CheckDailyCompleted(2026, 5, 3)) << "no level that day";
    gdm().DebugSetDailyLevelComplete(2026, 3, 2);
    EXPECT_EQ(gdm().GetDailyTargetMonthCompleteLevelCount(2026, 3), 1);
    EXPECT_EQ(gdm().GetDailyTargetMonthLevelTotalCount(2026, 3), 10);
    EXPECT_EQ(gdm().GetDailyTargetMonthLevelTotalCount(2026, 6), 0) << "not listed yet";
    // For the current month the answer is today's day, 20, and is not held down by the two levels
    // May has.
    EXPECT_EQ(gdm().GetDailyTargetMonthLevelCanShowCount(2026, 5), 20);
    EXPECT_TRUE(gdm().IsMinMonth(2026, 3));
    EXPECT_TRUE(gdm().IsFirstUnCompleteDay(2026, 3, 1));

    const LevelInfoDailyData april4 = Daily(2026, 4, 4);
    gdm().RecordDailyCompleteData(april4, true);
    ASSERT_TRUE(gdm().KeepGameData.DailyOverLevelData);
    EXPECT_EQ(gdm().KeepGameData.DailyOverLevelData->Day, 4);
    EXPECT_EQ(gdm().KeepGameData.DailyOverLevelData->LevelId, april4.ID);
    EXPECT_FALSE(gdm().KeepGameData.CollectionOverLevelData);
    // Only the id is passed in, and collection 12 is looked up from it. Recording this level also
    // clears the daily hand-over, so at most one of the two is set at a time.
    gdm().RecordDailyCompleteData(LevelInfoBaseData{3001, 3, 0, 0, 0}, false);
    ASSERT_TRUE(gdm().KeepGameData.CollectionOverLevelData);
    EXPECT_EQ(gdm().KeepGameData.CollectionOverLevelData->CollectionId, 12);
    EXPECT_FALSE(gdm().KeepGameData.DailyOverLevelData);
    // A gallery level has no hand-over of its own, and it clears what the previous level left.
    gdm().RecordDailyCompleteData(LevelInfoBaseData{4001, 4, 0, 0, 0}, true);
    EXPECT_FALSE(gdm().KeepGameData.CollectionOverLevelData);
    EXPECT_FALSE(gdm().KeepGameData.DailyOverLevelData);
}

}  // namespace
}  // namespace tessavel::testing

namespace tessavel::testing {
namespace {

TEST_F(GameDataQueryTest, ClearingTheCacheKeepsTodaysDailyAndTheFirstCover) {
    ListCoverGroupAndGallery();
    SetToday(2026, 5, 2);
    const int today = Daily(2026, 5, 2).ID, yesterday = Daily(2026, 5, 1).ID;
    // The covers are 3001 and 3002, and only the first is kept. Yesterday's daily goes while
    // today's stays. The last entry, 400001012, is a picture id formed from the collection's
    // number.
    const std::vector<int> removed{4001, 3002, 3003, yesterday, 12 + 400001000};
    const std::vector<int> kept{today, 3001};
    for (int id : removed) WriteFile(FileConfig::GetLevelImagePersistentPath(id, false), {1});
    for (int id : kept) WriteFile(FileConfig::GetLevelImagePersistentPath(id, false), {1});
    // Forgets tips from earlier steps, so the 0 checked below means that this run has not shown
    // one yet.
    neighbours_.tips.Clear();

    gdm().ClearCache(false);
    ASSERT_TRUE(StepUntil([&] { return gdm().KeepGameData.InClearCache; }));
    // The wait for the start comes first; a wait for the end alone would also succeed before
    // anything had run.
    ASSERT_TRUE(StepUntil([&] { return !gdm().KeepGameData.InClearCache; }));
    for (int id : removed)
        EXPECT_FALSE(FileUtility::FileExisted(FileConfig::GetLevelImagePersistentPath(id, false))) << id;
    for (int id : kept)
        EXPECT_TRUE(FileUtility::FileExisted(FileConfig::GetLevelImagePersistentPath(id, false))) << id;
    EXPECT_EQ(neighbours_.tips.lastTipKey(), 0) << "the tip comes 0.3 s later";
    frames_.StepSeconds(0.4f);
    EXPECT_EQ(neighbours_.tips.lastTipKey(), 1010067);
}

// A second clean-up request while one runs is refused, wherever the first has got to, and the
// first still deletes every picture it lists.
TEST_F(GameDataQueryTest, ASecondClearCacheWhileOneRunsIsIgnoredAndNothingListedSurvives) {
    ListCoverGroupAndGallery();
    // Adds two main path levels, so the activity source has pictures to list as well and a source
    // skipped by the clean-up would leave files behind.
    neighbours_.mainLevelPath.SetLevels({{1101, 1, 0, 0, 0}, {1102, 1, 0, 0, 0}}, 2, -1);
    SetToday(2026, 5, 2);
    const int yesterday = Daily(2026, 5, 1).ID;
    const std::vector<int> removed{1101, 1102, 3002, 3003, 12 + 400001000, yesterday, 4001};
    const std::vector<int> kept{Daily(2026, 5, 2).ID, 3001};

    // Frames the first run has had when the second request comes: it lists one source per frame
    // (activity, collections, dailies, gallery), queues the removal on the fifth step and frees
    // the scene bundles on the sixth, while the worker, parked here, has not removed anything.
    for (int framesBefore : {0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(::testing::Message() << framesBefore << " frames into the first run");
        // The previous pass deleted these files, so they are written again before the next run
        // starts.
        for (int id : removed) WriteFile(FileConfig::GetLevelImagePersistentPath(id, false), {1});
        for (int id : kept) WriteFile(FileConfig::GetLevelImagePersistentPath(id, false), {1});
        // Parked before the first request, so that the pictures are still there when the second
        // request arrives, whatever frame that is.
        ParkWorker(true);
        ASSERT_TRUE(gdm().ClearCache(false));
        EXPECT_TRUE(gdm().KeepGameData.InClearCache) << "set from the request on";
        frames_.StepFrames(framesBefore);
        // Captures only from here on, so the warning can come from the second request alone.
        LogCapture log;
        EXPECT_FALSE(gdm().ClearCache(false));
        EXPECT_TRUE(log.HasWarning("清理缓存进行中"));
        // Released after the refusal. The run that was under way then finishes, and the files
        // checked below show that the refused request did not disturb its list.
        ParkWorker(false);
        ASSERT_TRUE(StepUntil([&] { return !gdm().KeepGameData.InClearCache; }));
        for (int id : removed)
            EXPECT_FALSE(FileUtility::FileExisted(FileConfig::GetLevelImagePersistentPath(id, false))) << id;
        for (int id : kept)
            EXPECT_TRUE(FileUtility::FileExisted(FileConfig::GetLevelImagePersistentPath(id, false))) << id;
    }
    // A further round with the worker running shows that the refusal ends with the run and does
    // not stick.
    for (int id : removed) WriteFile(FileConfig::GetLevelImagePersistentPath(id, false), {1});
    EXPECT_TRUE(gdm().ClearCache(false)) << "a request after the run has ended starts a new one";
    ASSERT_TRUE(StepUntil([&] { return !gdm().KeepGameData.InClearCache; }));
    for (int id : removed)
        EXPECT_FALSE(FileUtility::FileExisted(FileConfig::GetLevelImagePersistentPath(id, false))) << id;
}

}  // namespace
}  // namespace tessavel::testing
