// The main level path's list, queries, changes, debounced save and cloud model.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "gamedata/game/GameDataManager.h"
#include "progression/ActivityServiceModel.h"
#include "progression/ActivityTestSupport.h"

namespace tessavel::testing {
namespace {

// The tests that delete, damage or look for the save all build its path here, so they act on the
// same file that Saved() reads.
std::string SavePath() {
    return FileConfig::GetActivityDataFilePersistentPath(true);
}

// Reads the record back from disk, not from the manager's memory. Call Drain() first, since a
// write that is still queued has not reached the file. Callers check the pointer before they use
// it.
std::unique_ptr<ActivitySaveData> Saved() {
    return FileUtility::DeSerializeBinaryFromFile<ActivitySaveData>(SavePath());
}

// Adds nothing to the base fixture; it only gives these tests their own suite name. A test either
// calls WriteList() and then Load(), or LoadAt(), which leaves the path at a given index with a
// save pending.
class ActivityManagerTest : public ActivityTest {};

TEST_F(ActivityManagerTest, QueriesReadThePlayersPlace) {
    struct Case {
        const char* name;
        int index;
        int canPlay;
        int complete;
        bool allOver;
        int showLevel;  // GetShowLevel(index)
    };
    // With 20 rows the valid indexes are 0 to 19, and the index equals the number of levels
    // completed. Index 5 means five done, row 5 playable and level 6 shown. At 20 no row is left,
    // so the playable index becomes -1 while the shown level stays at 20 instead of going to 21.
    const Case cases[] = {
        {"new player", 0, 0, 0, false, 1},
        {"on the way", 5, 5, 5, false, 6},
        {"last row next", 19, 19, 19, false, 20},
        {"finished", 20, -1, 20, true, 20},
        {"restored as finished", -1, -1, -1, true, 0},
    };
    WriteList(20);
    ASSERT_TRUE(Load());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager().SetCurIndex(c.index);
        EXPECT_EQ(manager().GetCurrentCanPlayIndex(), c.canPlay);
        // Both counts follow the raw index, even -1. Only GetCurrentCanPlayIndex() turns 20 into
        // -1, so a count of completed levels must not be derived from it.
        EXPECT_EQ(manager().GetCurrentMaxCompleteLevelCount(), c.index);
        EXPECT_EQ(manager().GetCompleteLevelCount(), c.complete);
        EXPECT_EQ(manager().GetEmailShowLevel(), c.complete);
        EXPECT_EQ(manager().CheckAllOver(), c.allOver);
        EXPECT_EQ(manager().GetShowLevel(c.index), c.showLevel);
        EXPECT_EQ(manager().GetTotalLevelCount(), 20);
        EXPECT_EQ(manager().GetLastLevelIndex(), 19);
    }
    // One step past either end gives null instead of reading outside the list; 19 is the last row
    // that exists.
    EXPECT_EQ(manager().GetLevelInfo(-1), nullptr);
    EXPECT_EQ(manager().GetLevelInfo(20), nullptr);
    ASSERT_NE(manager().GetLevelInfo(19), nullptr);
    EXPECT_EQ(manager().GetLevelInfo(19)->ID, IdAt(19));
    EXPECT_EQ(manager().GetLevelInfo(19)->CoinAward, 20);
    EXPECT_EQ(manager().GetLevelDifficulty(4), 1);
    // A difficulty has no null to return, so -1 stands for a row that does not exist.
    EXPECT_EQ(manager().GetLevelDifficulty(20), -1);
}

TEST_F(ActivityManagerTest, NextLevelOfferNeedsTheSwitchAndAnIndexAboveTen) {
    struct Case {
        bool on;
        int index;
        bool shows;
    };
    // The threshold is strict: 10 is refused and 11 is accepted. Index 20 is well above it but
    // still refused, because a finished path has no next level to offer.
    const Case cases[] = {{true, 0, false}, {true, 10, false}, {true, 11, true},
                          {false, 11, false}, {true, 20, false}};
    WriteList(20);
    ASSERT_TRUE(Load());
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "switch " << c.on << " index " << c.index);
        GameDataManager::Instance().KeepGameData.CanShowMainNextLevel = c.on;
        manager().SetCurIndex(c.index);
        EXPECT_EQ(manager().CanShowMainNextLevel(), c.shows);
    }
    // GameDataManager is a singleton that outlives this test, so the switch is turned off again
    // for the tests that follow. The loop uses only EXPECT checks, which do not return early, so
    // this line is reached after a failed case too.
    GameDataManager::Instance().KeepGameData.CanShowMainNextLevel = false;
}

TEST_F(ActivityManagerTest, LevelsNeededForPiecesCountFromTheCurrentLevel) {
    struct Case {
        int pieces;
        int levels;
    };
    // Three rows left from index 17, awarding 3, 5 and 8.
    std::vector<int> awards(20, 50);
    // The rows before 17 keep an award of 50. A count that wrongly began at row 0 would reach any
    // of these targets after one level and fail the larger cases.
    awards[17] = 3;
    awards[18] = 5;
    awards[19] = 8;
    LoadAt(20, 17, awards);
    // Awards are added up until they cover the request. For 7, 3 is too little and 3 + 5 = 8 is
    // enough, so 2 levels; 8 is met exactly by the same two, and 9 needs the third. 100 exceeds
    // the total of 16, so the answer stops at the 3 rows left. Zero or a negative request still
    // costs one level.
    for (const Case& c : {Case{7, 2}, Case{0, 1}, Case{-4, 1}, Case{8, 2}, Case{9, 3}, Case{100, 3}}) {
        SCOPED_TRACE(c.pieces);
        EXPECT_EQ(manager().GetLevelCountWithPieceCount(c.pieces), c.levels);
    }
    manager().SetCurIndex(20);
    EXPECT_EQ(manager().GetLevelCountWithPieceCount(5), 0) << "a finished path";
    manager().SetCurIndex(-1);
    EXPECT_EQ(manager().GetLevelCountWithPieceCount(5), 0) << "restored as finished";
}

TEST_F(ActivityManagerTest, AListThatCannotLoadOrParseIsAFinishedPath) {
    for (const char* text : {"", "{not json"}) {
        SCOPED_TRACE(text);
        // Drops what the previous pass loaded, so each entry is judged on its own load.
        manager().ResetForTests();
        // A list file is written only for an entry that has text.
        if (*text) WriteContent("Config/Levels/LevelList_6.txt", text);
        ASSERT_TRUE(Load()) << "the start-up hears back";
        EXPECT_EQ(manager().GetTotalLevelCount(), 0);
        EXPECT_EQ(manager().GetCurrentCanPlayIndex(), -1);
        EXPECT_TRUE(manager().CheckAllOver());
        EXPECT_FALSE(manager().CheckCanEnterNextLevel());
        // Entry is refused because there is no row to play, not because of the connection, so no
        // network tip is shown.
        EXPECT_EQ(tips_.networkTips, 0);
    }
}

TEST_F(ActivityManagerTest, AMissingOrDamagedSaveIsANewRecord) {
    WriteList(20);
    for (bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "missing");
        manager().ResetForTests();
        // Four bytes that do not deserialize into a record. The load must still finish and fall
        // back to the defaults.
        if (damaged) WriteFile(SavePath(), std::vector<uint8_t>{0x00, 0x01, 0x02, 0xff});
        ASSERT_TRUE(Load());
        ASSERT_NE(manager().activitySaveData(), nullptr);
        EXPECT_EQ(*manager().activitySaveData(), ActivitySaveData{});
        EXPECT_EQ(manager().GetCurrentCanPlayIndex(), 0);
        // Falling back to a default record does not count as a change, so it arms no save by
        // itself.
        EXPECT_FALSE(manager().HasPendingSave());
    }
}

TEST_F(ActivityManagerTest, ChangesWithinTheSecondAreWrittenOnceASecondAfterTheLast) {
    LoadAt(20, 0);
    // LoadAt() leaves its own save pending. It has to run out and reach the disk before the file
    // is removed; otherwise that write could recreate the file and be mistaken for one caused by
    // the changes below.
    ASSERT_TRUE(StepUntil([] { return !manager().HasPendingSave(); }));
    ASSERT_TRUE(Drain());
    std::filesystem::remove(SavePath());

    manager().SetHaveShowCanjuGuide(true);
    frames_.StepSeconds(0.25f);
    manager().SetHaveShowRingGuide(true);
    frames_.StepSeconds(0.25f);
    manager().SetCurIndex(3);
    // The last change came 0.5 s after the first, so this point is 1.4 s after the first but only
    // 0.9 s after the last. A countdown that was not restarted would have written by now.
    frames_.StepSeconds(0.9f);
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(std::filesystem::exists(SavePath())) << "each change restarts the full second";
    // Brings the wait after the last change to 1.05 s, just past the full second.
    frames_.StepSeconds(0.15f);
    // The pending flag clears when the countdown hands over the write, before the file is known to
    // exist. That is why Drain() still has to follow.
    EXPECT_FALSE(manager().HasPendingSave());
    ASSERT_TRUE(Drain());
    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->CurrIndex, 3);
    EXPECT_TRUE(saved->HaveShowCanjuGuide);
    EXPECT_TRUE(saved->HaveShowRingGuide);
    // A flag that no call touched keeps its default, so the single write carries the three changes
    // and nothing else.
    EXPECT_FALSE(saved->HaveShowBlockGuide);
}

// The win is paid at once, so the step on the path is written at once too: a kill a moment later
// must not leave the player on a level already won.
TEST_F(ActivityManagerTest, ACompletedLevelIsWrittenAtOnceAndMarksTheCloudCopy) {
    LoadAt(20, 4);
    const int dirty = cloud_.dirtyCount();
    // LoadAt() left a countdown running and no frame is stepped here. The cleared pending flag and
    // the file on disk therefore both come from this call, not from elapsed time.
    manager().CompleteLevel();
    EXPECT_EQ(manager().GetCurrentCanPlayIndex(), 5);
    EXPECT_EQ(cloud_.dirtyCount(), dirty + 1);
    EXPECT_FALSE(manager().HasPendingSave()) << "no countdown: the write is queued already";
    ASSERT_TRUE(Drain());
    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->CurrIndex, 5);
}

TEST_F(ActivityManagerTest, LoudSettersMarkTheCloudCopyQuietOnesDoNot) {
    using Setter = void (ActivityManager::*)(bool);
    using Getter = bool (ActivityManager::*)() const;
    struct Case {
        const char* name;
        Setter loud;
        Setter quiet;
        Getter get;
        bool ActivitySaveData::*field;
    };
    // Each row ties a loud setter, a quiet setter, a getter and a stored field together. A setter
    // wired to another guide's flag would fail in its own row.
    const Case cases[] = {
        {"Canju", &ActivityManager::SetHaveShowCanjuGuide, &ActivityManager::SetHaveShowCanjuGuideSilence,
         &ActivityManager::HaveShowCanjuGuide, &ActivitySaveData::HaveShowCanjuGuide},
        {"Blank", &ActivityManager::SetHaveShowBlankGuide, &ActivityManager::SetHaveShowBlankGuideSilence,
         &ActivityManager::HaveShowBlankGuide, &ActivitySaveData::HaveShowBlankGuide},
        {"CanjuScale", &ActivityManager::SetHaveShowCanjuScaleGuide,
         &ActivityManager::SetHaveShowCanjuScaleGuideSilence, &ActivityManager::HaveShowCanjuScaleGuide,
         &ActivitySaveData::HaveShowCanjuScaleGuide},
        {"Block", &ActivityManager::SetHaveShowBlockGuide, &ActivityManager::SetHaveShowBlockGuideSilence,
         &ActivityManager::HaveShowBlockGuide, &ActivitySaveData::HaveShowBlockGuide},
        {"tukuai", &ActivityManager::SetHaveShowtukuaiGuide, &ActivityManager::SetHaveShowtukuaiGuideSilence,
         &ActivityManager::HaveShowtukuaiGuide, &ActivitySaveData::HaveShowtukuaiGuide},
        {"Ring", &ActivityManager::SetHaveShowRingGuide, &ActivityManager::SetHaveShowRingGuideSilence,
         &ActivityManager::HaveShowRingGuide, &ActivitySaveData::HaveShowRingGuide},
    };
    WriteList(20);
    ASSERT_TRUE(Load());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken again for each row because the loud setter of the row before has already raised
        // the count.
        const int dirty = cloud_.dirtyCount();
        (manager().*c.quiet)(true);
        EXPECT_TRUE((manager().*c.get)());
        // Checks the stored field as well as the getter, since the record is what gets saved.
        EXPECT_TRUE(manager().activitySaveData()->*c.field);
        EXPECT_EQ(cloud_.dirtyCount(), dirty);
        // Quiet refers only to the cloud: the local save is still armed.
        EXPECT_TRUE(manager().HasPendingSave());
        (manager().*c.loud)(false);
        EXPECT_FALSE((manager().*c.get)());
        // The loud setter marks the cloud copy when it clears a flag too, not only when it sets
        // one.
        EXPECT_EQ(cloud_.dirtyCount(), dirty + 1);
    }
    const int dirty = cloud_.dirtyCount();
    // This differs from CompleteLevel(), which also moves the index but does mark the cloud copy.
    manager().SetCurIndex(7);
    EXPECT_EQ(cloud_.dirtyCount(), dirty) << "a jump or a restore does not upload";
}

TEST_F(ActivityManagerTest, TheInLevelScreensKindGuidesAreThePathsFlags) {
    const struct {
        LevelKindGuide guide;
        bool ActivitySaveData::*field;
    } cases[] = {
        {LevelKindGuide::Canju, &ActivitySaveData::HaveShowCanjuGuide},
        {LevelKindGuide::CanjuScale, &ActivitySaveData::HaveShowCanjuScaleGuide},
        {LevelKindGuide::Tukuai, &ActivitySaveData::HaveShowtukuaiGuide},
        {LevelKindGuide::Blank, &ActivitySaveData::HaveShowBlankGuide},
        {LevelKindGuide::Ring, &ActivitySaveData::HaveShowRingGuide},
        {LevelKindGuide::Block, &ActivitySaveData::HaveShowBlockGuide},
    };
    WriteList(20);
    ASSERT_TRUE(Load());
    // The calls go through the interface, so this covers the mapping from each kind to its flag
    // and not just the manager's own setters.
    ILevelKindGuides& guides = manager();
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.guide));
        EXPECT_FALSE(guides.HaveShown(c.guide));
        const int dirty = cloud_.dirtyCount();
        guides.SetShown(c.guide);
        EXPECT_TRUE(guides.HaveShown(c.guide));
        EXPECT_TRUE(manager().activitySaveData()->*c.field);
        EXPECT_EQ(cloud_.dirtyCount(), dirty + 1) << "a guide the player saw goes to the cloud copy";
        EXPECT_TRUE(manager().HasPendingSave());
        // No other kind's flag moved.
        int set = 0;
        for (const auto& other : cases) set += manager().activitySaveData()->*other.field;
        // Flags start false and are never cleared here, so the number set must equal the row's
        // position plus one: after the third row, 2 + 1 = 3. A call that set an extra flag would
        // make the sum too high.
        EXPECT_EQ(set, int(&c - cases) + 1);
    }
    // Count is the end marker of the kinds and has no flag of its own, so it reads as not shown.
    EXPECT_FALSE(guides.HaveShown(LevelKindGuide::Count));
}

TEST_F(ActivityManagerTest, APauseWritesThePendingChange) {
    LoadAt(20, 6);
    ASSERT_TRUE(manager().HasPendingSave());
    // No frame is stepped, so only the pause can cause the write. The application object is
    // shared, so it is resumed at once to keep later tests from running paused.
    engine::Application::Instance().SetPaused(true);
    engine::Application::Instance().SetPaused(false);
    EXPECT_FALSE(manager().HasPendingSave());
    ASSERT_TRUE(Drain());
    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->CurrIndex, 6);
}

TEST_F(ActivityManagerTest, ARestartReadsWhatWasSaved) {
    LoadAt(20, 9);
    manager().SetHaveShowBlankGuide(true);
    manager().SetHaveShowtukuaiGuide(true);
    // Queues the write without waiting for the countdown; Drain() then makes sure it is on disk
    // before the manager is reset.
    manager().SaveDataInSubThread();
    ASSERT_TRUE(Drain());
    // A copy by value, so the comparison after the reset does not depend on the manager's own
    // record.
    const ActivitySaveData before = *manager().activitySaveData();

    manager().ResetForTests();
    EXPECT_EQ(manager().GetCurrentCanPlayIndex(), -1) << "nothing before the load";
    ASSERT_TRUE(Load());
    EXPECT_EQ(*manager().activitySaveData(), before);
    EXPECT_EQ(manager().GetCurrentCanPlayIndex(), 9);
    EXPECT_TRUE(manager().HaveShowBlankGuide());
}

// ---- Cloud model ---------------------------------------------------------------------------------

TEST_F(ActivityManagerTest, TheCloudModelCarriesTheIndexAndTheSixFlags) {
    LoadAt(20, 12);
    manager().SetHaveShowCanjuScaleGuide(true);
    manager().SetHaveShowRingGuide(true);
    ActivityServiceModel model(manager());
    ServiceModelMap map = model.GetNeedSaveToServiceDictAllModelVersion();
    ASSERT_TRUE(map);
    // One index plus six flags. Flags that are still false are sent too, so the size does not
    // depend on progress.
    EXPECT_EQ(map->size(), 7u);
    EXPECT_EQ(map->at("ActivityManager.CurrIndex"), 12);
    EXPECT_EQ(map->at("ActivityManager.HaveShowCanjuScaleGuide"), true);
    EXPECT_EQ(map->at("ActivityManager.HaveShowRingGuide"), true);
    for (const char* key : {"ActivityManager.HaveShowCanjuGuide", "ActivityManager.HaveShowtukuaiGuide",
                            "ActivityManager.HaveShowBlockGuide", "ActivityManager.HaveShowBlankGuide"})
        EXPECT_EQ(map->at(key), false) << key;
    // The map is handed back to the model once read. It is moved from here, so it must not be used
    // afterwards.
    model.RecycleData(std::move(map));
}

TEST_F(ActivityManagerTest, ARestoreAppliesOnlyThePresentKeysQuietly) {
    LoadAt(20, 2);
    manager().SetHaveShowBlockGuideSilence(true);
    // Lets the saves armed by the setup run out first. Otherwise the pending check after the
    // restore would pass even if the restore armed nothing.
    ASSERT_TRUE(StepUntil([] { return !manager().HasPendingSave(); }));
    const int dirty = cloud_.dirtyCount();
    ActivityServiceModel model(manager());

    model.SaveServiceDataToLocalAllModelVersion({{"ActivityManager.CurrIndex", 14}});
    EXPECT_EQ(manager().GetCurrentCanPlayIndex(), 14);
    EXPECT_TRUE(manager().HaveShowBlockGuide()) << "absent flags stay";
    EXPECT_FALSE(manager().HaveShowCanjuGuide());
    EXPECT_TRUE(manager().HasPendingSave()) << "the local save is armed";
    EXPECT_EQ(cloud_.dirtyCount(), dirty) << "a restore does not upload by itself";

    // Values may arrive as text as well as in their own type: "True" sets a flag and "15" sets the
    // index, next to a plain false.
    model.SaveServiceDataToLocalAllModelVersion({{"ActivityManager.HaveShowCanjuGuide", "True"},
                                                 {"ActivityManager.HaveShowBlockGuide", false},
                                                 {"ActivityManager.CurrIndex", "15"}});
    EXPECT_EQ(manager().GetCurrentCanPlayIndex(), 15);
    EXPECT_TRUE(manager().HaveShowCanjuGuide());
    EXPECT_FALSE(manager().HaveShowBlockGuide());
    EXPECT_EQ(cloud_.dirtyCount(), dirty);
}

// An index below -1 names no row: it would make the prefetch copy a row that does not exist.
TEST_F(ActivityManagerTest, ARestoredIndexBelowMinusOneOrUnreadableIsIgnored) {
    LoadAt(20, 8);
    ActivityServiceModel model(manager());
    // Two numbers below the range, a text that is no number and a value of the wrong kind. Each
    // must leave the index at 8 and must not throw.
    for (const nlohmann::json& value : {nlohmann::json(-2), nlohmann::json(-100), nlohmann::json("seven"),
                                        nlohmann::json::array()}) {
        SCOPED_TRACE(value.dump());
        model.SaveServiceDataToLocalAllModelVersion({{"ActivityManager.CurrIndex", value}});
        EXPECT_EQ(manager().GetCurrentCanPlayIndex(), 8);
    }
    // -1 is the lowest index accepted, so the lower bound lies between -2 and -1.
    model.SaveServiceDataToLocalAllModelVersion({{"ActivityManager.CurrIndex", -1}});
    EXPECT_TRUE(manager().CheckAllOver()) << "-1 is a finished path";
}

TEST_F(ActivityManagerTest, TheCloudStandInKeepsModelsInSlotOrder) {
    ActivityServiceModel path(manager());
    ActivityServiceModel other(manager());
    // The later slot is registered first, so the expected order can only come from the slots and
    // not from the order of the calls.
    cloud_.RegisterServiceModel(ServiceModelSlot::HelpGame, &other);
    cloud_.RegisterServiceModel(ServiceModelSlot::Activity, &path);
    EXPECT_EQ(cloud_.Models(), (std::vector<IServiceModel*>{&path, &other}));
    // Registering null empties the slot; the list then skips it instead of holding a null entry.
    cloud_.RegisterServiceModel(ServiceModelSlot::HelpGame, nullptr);
    EXPECT_EQ(cloud_.Models(), (std::vector<IServiceModel*>{&path}));
}

// ---- Entry and files -------------------------------------------------------------------------------

TEST_F(ActivityManagerTest, EnteringNeedsTheNetworkOrBothFiles) {
    struct Case {
        const char* name;
        bool online;
        bool picture;
        bool config;
        bool enters;
    };
    // Entry is allowed when the device is online, or when the picture and the configuration are
    // both on disk. Each of the last two rows lacks exactly one file, so neither is enough alone.
    const Case cases[] = {
        {"online, nothing on disk", true, false, false, true},
        {"offline, both on disk", false, true, true, true},
        {"offline, no configuration", false, true, false, false},
        {"offline, no picture", false, false, true, false},
    };
    LoadAt(20, 12);
    const int id = IdAt(12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device_.f.reach = c.online ? platform::NetworkReachability::ReachableViaLocalAreaNetwork
                                   : platform::NetworkReachability::NotReachable;
        // Files from the row before would otherwise still be there and let an offline row enter.
        // Removing a file that does not exist is not an error.
        std::filesystem::remove(FileConfig::GetLevelImagePersistentPath(id, false));
        std::filesystem::remove(FileConfig::GetActivityLevelConfigPersistentPath(id));
        // Two bytes do not make a picture, yet the offline row with both files enters, so the
        // check does not depend on the contents being usable.
        if (c.picture) WriteFile(FileConfig::GetLevelImagePersistentPath(id, false), std::vector<uint8_t>{1, 2});
        if (c.config) WriteFile(FileConfig::GetActivityLevelConfigPersistentPath(id), std::vector<uint8_t>{'{', '}'});
        const int tips = tips_.networkTips;
        EXPECT_EQ(manager().CheckCanEnterNextLevel(), c.enters);
        // A refusal shows exactly one tip and a successful entry shows none.
        EXPECT_EQ(tips_.networkTips, tips + (c.enters ? 0 : 1));
    }
    // The device is still offline from the last row. The missing tip therefore shows that a
    // finished path is refused for having no row, not for lacking a network.
    manager().SetCurIndex(20);
    const int tips = tips_.networkTips;
    EXPECT_FALSE(manager().CheckCanEnterNextLevel()) << "a finished path";
    EXPECT_EQ(tips_.networkTips, tips) << "without a tip";
}

TEST_F(ActivityManagerTest, RemovingALevelsFilesKeepsItsThumbnail) {
    LoadAt(20, 12);
    const int id = IdAt(12);
    const std::vector<uint8_t> bytes{1, 2, 3};
    WriteFile(FileConfig::GetLevelImagePersistentPath(id, false), bytes);
    // The second argument picks the thumbnail instead of the full picture. Both belong to the same
    // level id, so removal by id has to tell them apart.
    WriteFile(FileConfig::GetLevelImagePersistentPath(id, true), bytes);
    WriteFile(FileConfig::GetActivityLevelConfigPersistentPath(id), bytes);
    WriteFile(FileConfig::GetLevelDataFilePersistentPath(id, true), bytes);
    manager().RemoveUnusedImageAndConfig(id);
    EXPECT_FALSE(std::filesystem::exists(FileConfig::GetLevelImagePersistentPath(id, false)));
    EXPECT_FALSE(std::filesystem::exists(FileConfig::GetActivityLevelConfigPersistentPath(id)));
    // The level's data file goes along with the picture and the configuration, so three of the
    // four files written above are removed.
    EXPECT_FALSE(std::filesystem::exists(FileConfig::GetLevelDataFilePersistentPath(id, true)));
    EXPECT_TRUE(std::filesystem::exists(FileConfig::GetLevelImagePersistentPath(id, true)));
}

}  // namespace
}  // namespace tessavel::testing
