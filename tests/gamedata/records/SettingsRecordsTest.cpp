/*
 * Checks the settings, fragment and run-time records and the item text parsing without touching
 * real saves. The records reach their surroundings through TestRecordServices, whose counters and
 * lists show which calls asked for a save, marked the cloud copy or unlocked levels. SetUp
 * installs those services before a test makes its records. The event manager, debug mode and
 * screen size are global, so TearDown puts them back for the next test.
 */
#include <gtest/gtest.h>

#include "persistence/FileTestSupport.h"
#include "TestRecordServices.h"
#include "base/const/AppConst.h"
#include "engine/render/Screen.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "gamedata/records/BaseData.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/records/ItemUtil.h"
#include "gamedata/records/KeepGameData.h"

namespace tessavel {
namespace {

class SettingsRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        services_.Install();
        // Cleared at both ends of a test, so no handler or waiting event crosses from one test to
        // another.
        EventManager::Instance().Destroy();
    }
    void TearDown() override {
        testing::TestRecordServices::Uninstall();
        EventManager::Instance().Destroy();
        AppConst::DebugMode = false;
        engine::Screen::SetSize(1080, 1920);
    }
    testing::TestRecordServices services_;
    // These are references into services_, so they show the current count after every call. They
    // must stay declared after services_, which has to be constructed before they bind to it.
    int& dirty = services_.dirty;
    int& fragmentSaves = services_.fragmentSaves;
    int& commonSaves = services_.commonSaves;
};

TEST_F(SettingsRecordsTest, ItemTextsSkipBadParts) {
    struct Case {
        const char* name;
        bool product;
        const char* text;
        std::vector<ItemData> items;
        bool logsError;
    };
    // Reward texts separate their parts with a comma and product texts with a bar. A bad part is
    // dropped and logged while its neighbours are kept: "0_5|7|1_1" loses only the 7, which has no
    // count. Empty product parts, as in "0_5||1_1|", are dropped without an error.
    const Case cases[] = {
        {"rewards", false, "0_100,1_2", {{0, 100, 0}, {1, 2, 0}}, false},
        {"bad reward part skipped", false, "0_100,x_2,3_", {{0, 100, 0}}, true},
        {"empty reward text is one bad part", false, "", {}, true},
        {"products", true, "0_5|12_1", {{0, 5, 0}, {12, 1, 0}}, false},
        {"empty product parts skipped", true, "0_5||1_1|", {{0, 5, 0}, {1, 1, 0}}, false},
        {"bad product part skipped", true, "0_5|7|1_1", {{0, 5, 0}, {1, 1, 0}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case, so an error logged by one case is not counted in the
        // next.
        testing::LogCapture log;
        auto list = c.product ? ItemUtil::GetItemDatasByProductStr(c.text) : ItemUtil::GetItemDatas(c.text);
        ASSERT_TRUE(list);
        EXPECT_EQ(*list, c.items);
        EXPECT_EQ(!log.errors().empty(), c.logsError);
    }
}

TEST_F(SettingsRecordsTest, AddItemToListMergesByItem) {
    std::vector<ItemData> items;
    ItemUtil::AddItemToList(0, 5, items);
    ItemUtil::AddItemToList(3, 1, items);
    ItemUtil::AddItemToList(0, 7, items);
    // The second amount for item 0 is added to its existing entry, 5 + 7 = 12, and the entry keeps
    // its place ahead of item 3.
    EXPECT_EQ(items, (std::vector<ItemData>{{0, 12, 0}, {3, 1, 0}}));
    for (int t = 0; t < 8; ++t) EXPECT_EQ(ItemUtil::IsInfiniteItem(t), t == 3 || t == 5 || t == 6) << t;
}

TEST_F(SettingsRecordsTest, SettingsDefaultsAndDeveloperSwitches) {
    BaseData data;
    EXPECT_EQ(data.Language, -1);
    EXPECT_FLOAT_EQ(data.MusicVolume, 1.0f);
    EXPECT_TRUE(data.NotificationOpen);
    EXPECT_FALSE(data.LastServerTime);
    data.RvJumpOver = data.Debug_Russia = data.Debug_Russia_UseMyTarget = data.UseTestTime = true;
    AppConst::DebugMode = true;
    // In debug mode the call keeps the switches and returns false; outside it, the same call
    // clears all four and returns true.
    EXPECT_FALSE(data.DropDeveloperSwitchesOutsideDebug());
    EXPECT_TRUE(data.RvJumpOver);
    AppConst::DebugMode = false;
    EXPECT_TRUE(data.DropDeveloperSwitchesOutsideDebug());
    EXPECT_FALSE(data.RvJumpOver || data.Debug_Russia || data.Debug_Russia_UseMyTarget || data.UseTestTime);

    const bool& musicMuted = services_.musicMuted;
    // One call has three effects: the record's own flag, the mute passed on to the services, and
    // one common save.
    data.SetMusicMute(true);
    EXPECT_TRUE(data.MusicSilience);
    EXPECT_TRUE(musicMuted);
    EXPECT_EQ(commonSaves, 1);
}

TEST_F(SettingsRecordsTest, FlagSettersMarkCloudOnlyWhenAsked) {
    FragmentData data;
    data.SetHaveEnterDaily(true, false);
    EXPECT_TRUE(data.HaveEnterDaily);
    EXPECT_EQ(dirty, 0);
    data.SetHaveShowNewDailyIconUnlockAnim(true, true);
    EXPECT_TRUE(data.NewDailyHaveShowDailyIconUnlockAnim);
    data.SetLimitRemoveAdEndTime(99, true);
    EXPECT_EQ(data.LimitRemoveAdEndTime, 99);
    EXPECT_EQ(dirty, 2);
    // All three setters save, but only the two called with true mark the cloud copy.
    EXPECT_EQ(fragmentSaves, 3);
}

TEST_F(SettingsRecordsTest, CollectionTypes) {
    FragmentData data;
    // Must come before the collection calls; the checks below dereference the list it guarantees.
    data.CheckData();
    ASSERT_TRUE(data.UnlockCollectionIdList && data.DailyMonthGetAwardList && data.DailyLevelVideoUnlockList &&
                data.DonotPlayIntAdDailyIdList);
    data.AddCollectionType(2);
    data.AddCollectionType(5);
    // Adding a type again moves it to the end instead of duplicating it, so 2, 5, 2 leaves {5, 2}.
    // The three calls produce just two saves.
    data.AddCollectionType(2);
    EXPECT_EQ(*data.UnlockCollectionIdList, (std::vector<int>{5, 2}));
    EXPECT_EQ(dirty, 2) << "a type already unlocked does not mark the cloud copy";
    EXPECT_EQ(fragmentSaves, 2);

    const std::vector<int>& unlockedLevels = services_.unlockedLevels;
    // Type 7 has a group with levels 70 and 71, while type 9 has none. Refreshing 9 leaves the
    // list alone, and refreshing 7 adds the type and unlocks both levels. Neither marks the cloud
    // copy, so the count stays at 2, unlike with AddCollectionType.
    services_.collectionGroups = {{7, {70, 71}}};
    data.RefreshCollectionType(9);
    EXPECT_EQ(*data.UnlockCollectionIdList, (std::vector<int>{5, 2}));
    EXPECT_EQ(fragmentSaves, 3) << "saved even when no group has the type";
    data.RefreshCollectionType(7);
    EXPECT_EQ(*data.UnlockCollectionIdList, (std::vector<int>{5, 2, 7}));
    EXPECT_EQ(unlockedLevels, (std::vector<int>{70, 71}));
    EXPECT_EQ(dirty, 2);
    EXPECT_TRUE(data.CheckCollectionTypeUnlock(7));
}

TEST_F(SettingsRecordsTest, GuideSyncFlagsActOnlyOnAChange) {
    int posted = 0;
    // Kept in a variable because the same handler is needed to unregister. It captures a local by
    // reference, so it must be gone before the test returns.
    EventManager::Handler handler = Callback<const EventObject&>::From([&](const EventObject&) { ++posted; });
    EventManager::Instance().RegisterEvent(EventName::UpdateSettingsRedPoint, handler);
    FragmentData data;
    // Both flags are already false in a new record, so these calls change nothing and must neither
    // save nor post.
    data.SetCanGuideSyncData(false);
    data.SetHaveGuideSyncData(false);
    EventManager::Instance().Update();
    EXPECT_EQ(posted, 0);
    EXPECT_EQ(fragmentSaves, 0);
    data.SetCanGuideSyncData(true);
    data.SetHaveGuideSyncData(true);
    EventManager::Instance().Update();
    // Two flags changed and both were saved, yet the red point event arrives only once.
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(fragmentSaves, 2);
    EventManager::Instance().UnRegisterEvent(EventName::UpdateSettingsRedPoint, handler);
}

TEST_F(SettingsRecordsTest, RunTimeRecordInit) {
    // The two heights fall on either side of the layout choice: 1920 / 1080 is about 1.78 and
    // gives 2 per row, 1800 / 1080 is about 1.67 and gives 4.
    const std::pair<int, int> screens[] = {{1080, 1920}, {1080, 1800}};
    for (const auto& [w, h] : screens) {
        engine::Screen::SetSize(w, h);
        BaseData base;
        base.UseTestTime = true;
        KeepGameData keep;
        keep.Init(&base);
        EXPECT_EQ(keep.ListPerRowCount, h == 1920 ? 2 : 4) << w << "x" << h;
        EXPECT_EQ(keep.CueTimes, 5);
        EXPECT_FLOAT_EQ(keep.PiecePickUpScale, 1.05f);
        EXPECT_EQ(keep.ADConfig, KeepGameData::DefaultADConfig);
        EXPECT_EQ(keep.TestLevelId, -1);
        EXPECT_EQ(keep.EndTipRandomIndex, -1);
        EXPECT_TRUE(keep.UseUnitPieceTemplate);
        EXPECT_FALSE(keep.DevelopEventData) << "made only in debug mode";
        EXPECT_TRUE(keep.UseTestTime());
        // Writes through to the settings record given to Init, so that record must outlive this
        // one. It saves once per screen, which makes the two common saves checked after the loop.
        keep.SetUseTestTime(false);
        EXPECT_FALSE(base.UseTestTime);
    }
    EXPECT_EQ(commonSaves, 2);
}

TEST_F(SettingsRecordsTest, WaitObjectsAreSharedUntilCleared) {
    KeepGameData keep;
    auto first = keep.GetWaitForSeconds(0.3f);
    // Equal durations share one wait object and a different duration gets its own; after
    // ClearCache the same duration yields a new object.
    EXPECT_EQ(keep.GetWaitForSeconds(0.3f), first);
    EXPECT_NE(keep.GetWaitForSeconds(0.4f), first);
    keep.ClearCache();
    EXPECT_NE(keep.GetWaitForSeconds(0.3f), first);
}

TEST_F(SettingsRecordsTest, RemoteAdConfig) {
    struct Case {
        const char* text;
        std::array<int, 9> expected;
    };
    const auto d = KeepGameData::DefaultADConfig;
    // A text without exactly nine parts is ignored as a whole. With nine, each part stands alone:
    // in "1,x,3,,y,z,w,v,u" the first and third are taken, and the other places keep their
    // defaults.
    const Case cases[] = {
        {"1,2,3,4,5,6,7,8", d},
        {"1,2,3,4,5,6,7,8,9,10", d},
        {"1,x,3,,y,z,w,v,u", {1, d[1], 3, d[3], d[4], d[5], d[6], d[7], d[8]}},
        {"9,8,7,6,5,4,3,2,1", {9, 8, 7, 6, 5, 4, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        KeepGameData keep;
        // Init is not called here, so the defaults that bad parts fall back on are set by hand.
        keep.ADConfig = d;
        keep.ApplyADConfig(c.text);
        EXPECT_EQ(keep.ADConfig, c.expected) << c.text;
    }
}

}  // namespace
}  // namespace tessavel
