/*
 * Checks UserData on its own: item counts, avatars and avatar frames that expire, repair of a
 * fresh record, and the ids and settings it keeps. Each test builds a record as a local variable,
 * changes it, then reads both its fields and what the record told TestRecordServices. Time comes
 * from a number the test moves by hand, and posted or delayed events arrive only when the test
 * updates the managers. The service, clock and event singletons are shared by all tests, so they
 * are set up before each one and cleared after it.
 */
#include "gamedata/records/UserData.h"

#include <gtest/gtest.h>

#include <vector>

#include "TestRecordServices.h"
#include "engine/core/FrameStepper.h"
#include "framework/DelayTaskManager.h"
#include "framework/DeviceClock.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/NetClock.h"

namespace tessavel {
namespace {

// Holds the services, the network time and short names for the counters that the tests read most.
class UserDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        services_.Install();
        // The source reads netNow on every call, so a test moves time on just by adding to the
        // field.
        NetClock::Instance().SetSource([this] { return DateTime::FromMilliseconds(netNow); });
        DelayTaskManager::Instance().Destroy();
        EventManager::Instance().Destroy();
    }
    void TearDown() override {
        testing::TestRecordServices::Uninstall();
        // The source captures this fixture, so it must go before the fixture does.
        NetClock::Instance().SetSource({});
        DelayTaskManager::Instance().Destroy();
        EventManager::Instance().Destroy();
    }

    // Milliseconds; grants and expiry in these tests are measured from this value.
    int64_t netNow = 1'000'000'000'000;
    testing::TestRecordServices services_;
    // These are references into services_, so clearing one clears the real counter. They must stay
    // declared after services_, because members are initialised in order of declaration.
    int& dirty = services_.dirty;
    int& savesNow = services_.savesNow;
    int& savesLater = services_.savesLater;
    std::vector<int>& gained = services_.gained;
    std::vector<int>& spent = services_.spent;
};

TEST_F(UserDataTest, NewRecordHasItsDefaults) {
    // Five hours on from 1'700'000'000'000 crosses a day boundary: the clock reads
    // 1'700'018'000'000, and the last multiple of 86'400'000 before it is 1'700'006'400'000. That
    // is the login time the two checks below allow for the creation day.
    DeviceClock::Instance().SetFixedForTests(1'700'000'000'000 + 5 * 3'600'000, 0);
    UserData data;
    EXPECT_TRUE(data.NewPlayer);
    EXPECT_EQ(data.GameBgIndex, 1);
    EXPECT_TRUE(data.ShowAd);
    EXPECT_TRUE(data.CanShowChangeGameBgGuide);
    EXPECT_TRUE(data.NewPlayerFirstSelectDifficulty);
    EXPECT_EQ(data.HeadFrameId, 0);
    EXPECT_FALSE(data.ItemMap.has_value());
    EXPECT_FALSE(data.HeadOwnList.has_value());
    EXPECT_EQ(data.FristLoginTime % 86'400'000, 0) << "local midnight of the creation day";
    EXPECT_LE(data.FristLoginTime, 1'700'000'000'000 + 5 * 3'600'000);
    // The device clock is shared and TearDown does not touch it, so the fixed time is lifted here.
    // The EXPECT checks above do not return early, so this line is reached even when one fails.
    DeviceClock::Instance().SetForTests({}, {});
}

TEST_F(UserDataTest, UpdateItemCountReportsTheActualChange) {
    struct Case {
        const char* name;
        ItemType type;
        std::optional<int> before;
        int count;
        int after;
        std::vector<int> gained, spent;
        int dirty;
    };
    // Counts stop at zero, and the coin task hears what really changed: spending 50 of 30 coins
    // leaves 0, returns -30 and reports 30 spent. A zero change, or a negative one on a type never
    // held, reports no coins but still marks the cloud copy and saves.
    const Case cases[] = {
        {"spend more coins than held", ItemType::Gold, 30, -50, 0, {}, {30}, 1},
        {"spend some coins", ItemType::Gold, 30, -10, 20, {}, {10}, 1},
        {"gain coins", ItemType::Gold, 5, 7, 12, {7}, {}, 1},
        {"negative for a type never held", ItemType::Gold, std::nullopt, -5, 0, {}, {}, 1},
        {"zero change", ItemType::Gold, 3, 0, 3, {}, {}, 1},
        {"coin tasks hear only of coins", ItemType::Hint, 1, 4, 5, {}, {}, 1},
        {"no cloud mark for a local item", ItemType::Area, 1, 1, 2, {}, {}, 0},
        {"free previews travel with the cloud copy", ItemType::MonoTypeFree, 0, 1, 1, {}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one services object, so its counters and lists start afresh for each
        // row.
        dirty = savesNow = savesLater = 0;
        gained.clear();
        spent.clear();
        UserData data;
        data.ItemMap.emplace();
        // Without a value the map gets no entry at all, which is how a type never held differs
        // from one held at zero. The last check of the loop shows that the update creates the
        // entry either way.
        if (c.before) (*data.ItemMap)[static_cast<int>(c.type)] = *c.before;
        const int change = data.UpdateItemCount(c.type, c.count, true, true, 0.0f);
        EXPECT_EQ(data.GetItemCount(c.type), c.after);
        EXPECT_EQ(change, c.after - c.before.value_or(0));
        EXPECT_EQ(gained, c.gained);
        EXPECT_EQ(spent, c.spent);
        EXPECT_EQ(dirty, c.dirty);
        EXPECT_EQ(savesNow, 1);
        EXPECT_TRUE(data.CheckContainsItem(c.type));
    }
}

TEST_F(UserDataTest, HugeGrantSaturates) {
    UserData data;
    data.SetItemCount(ItemType::Gold, 2'000'000'000);
    // The sum would be 4'000'000'000, beyond the 32-bit limit of 2'147'483'647, so the count stops
    // at the limit and does not wrap to a negative number. The record has no item map at first,
    // and setting a count works all the same.
    data.UpdateItemCount(ItemType::Gold, 2'000'000'000, false, false, 0);
    EXPECT_EQ(data.GetItemCount(ItemType::Gold), std::numeric_limits<int32_t>::max());
}

TEST_F(UserDataTest, WithoutNotifyNoEventNorCoinTaskButCloudAndSave) {
    engine::testing::FrameStepper stepper;
    int events = 0;
    // The handler is kept in a variable because the same one is needed to unregister it. It refers
    // to a local counter, so it must be unregistered before the test returns.
    EventManager::ValueHandler<ItemType> handler = Callback<const ItemType&>::From([&](const ItemType&) { ++events; });
    EventManager::Instance().RegisterEvent(EventName::UpdateItemCount, handler);
    UserData data;
    data.UpdateItemCount(ItemType::Gold, 10, false, true, 0);
    // A notification would come through the delayed tasks, so a few updates give a wrongly queued
    // one the chance to show up before the count is checked.
    for (int i = 0; i < 3; ++i) DelayTaskManager::Instance().Update();
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(gained.empty());
    EXPECT_EQ(dirty, 1);
    EXPECT_EQ(savesNow, 1);
    EventManager::Instance().UnRegisterEvent(EventName::UpdateItemCount, handler);
}

TEST_F(UserDataTest, NotifyEventArrivesAfterTheDelayOncePerCall) {
    engine::testing::FrameStepper stepper;
    std::vector<ItemType> events;
    EventManager::ValueHandler<ItemType> handler = Callback<const ItemType&>::From([&](const ItemType& t) { events.push_back(t); });
    EventManager::Instance().RegisterEvent(EventName::UpdateItemCount, handler);
    UserData data;
    data.UpdateItemCount(ItemType::Hint, 1, true, false, 0.5f);
    data.UpdateItemCount(ItemType::Gold, 1, true, false, 0.5f);
    // Four steps of 0.1 s reach 0.4 s, short of the 0.5 s delay, so nothing may have arrived. Two
    // more reach 0.6 s, which passes the delay without depending on float rounding at exactly 0.5.
    // Both events then arrive in the order of the calls, not merged into one.
    for (int i = 0; i < 4; ++i) {
        stepper.Step(0.1f);
        DelayTaskManager::Instance().Update();
    }
    EXPECT_TRUE(events.empty());
    for (int i = 0; i < 2; ++i) {
        stepper.Step(0.1f);
        DelayTaskManager::Instance().Update();
    }
    EXPECT_EQ(events, (std::vector<ItemType>{ItemType::Hint, ItemType::Gold}));
    EXPECT_EQ(savesNow, 0);
    EventManager::Instance().UnRegisterEvent(EventName::UpdateItemCount, handler);
}

TEST_F(UserDataTest, RegrantReplacesEndTimeAtTheFront) {
    UserData data;
    data.CheckData();
    const int64_t hour = 3'600'000;
    data.AddHeadFrame(7, 5 * hour);
    data.AddHeadFrame(8, -1);
    netNow += 10 * 60'000;
    // Frame 7 was due to end five hours after the start. Granted again ten minutes later for one
    // hour, it now ends 70 minutes after the start: the new end replaces the old one, even though
    // it is earlier, and is not added to it. The entry also moves ahead of frame 8 instead of
    // appearing twice.
    data.AddHeadFrame(7, hour);
    ASSERT_EQ(data.HeadFrameOwnList->size(), 2u);
    EXPECT_EQ((*data.HeadFrameOwnList)[0], (HeadFrameSaveData{7, netNow + hour}));
    EXPECT_EQ((*data.HeadFrameOwnList)[1], (HeadFrameSaveData{8, -1}));
    EXPECT_TRUE(data.ContainHeadFrame(7));
    // Frames and avatars are owned separately, so owning frame 7 does not mean owning avatar 7.
    EXPECT_FALSE(data.CheckHaveHead(7));
    EXPECT_EQ(dirty, 3);
    EXPECT_EQ(savesLater, 3);
}

TEST_F(UserDataTest, ExpiryResetsChosenOnesAndPostsOncePerPass) {
    UserData data;
    data.CheckData();
    data.AddHeadFrame(5, 1000);
    data.AddHeadFrame(6, 2000);
    data.AddHeadFrame(9, -1);
    data.AddHead(3, 1000);
    data.AddHead(4, 10'000);
    // The chosen frame and avatar are both among those about to end, so the pass has to reset the
    // two choices as well as shorten the lists.
    data.UpdateHeadFrameId(6, false);
    data.UpdateHeadId(3, false);
    int posted = 0;
    EventManager::Handler handler = Callback<const EventObject&>::From([&](const EventObject&) { ++posted; });
    EventManager::Instance().RegisterEvent(EventName::UpdateHeadFrameList, handler);

    data.UpdateTime();  // nothing due yet
    // The list event is posted, not sent at once, so the handler can only run inside this update.
    EventManager::Instance().Update();
    EXPECT_EQ(posted, 0);

    netNow += 2000;  // exactly at the end of frame 6: ownership has ended
    // The grants above have already asked for saves, so only the difference counts.
    const int savesBefore = savesLater;
    data.UpdateTime();
    EventManager::Instance().Update();
    // Frames 5 and 6 and avatar 3 all end in this pass, yet there is one event and one save. Frame
    // 9 stays because an end time of -1 never runs out, and avatar 4 because its 10 seconds are
    // not over.
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(savesLater, savesBefore + 1);
    EXPECT_EQ(data.HeadFrameId, UserData::DefaultHeadFrameId);
    EXPECT_EQ(data.HeadId, 0);
    ASSERT_EQ(data.HeadFrameOwnList->size(), 1u);
    EXPECT_EQ((*data.HeadFrameOwnList)[0].HeadFrameId, 9);
    ASSERT_EQ(data.HeadOwnList->size(), 1u);
    EXPECT_EQ((*data.HeadOwnList)[0].HeadFrameId, 4);
    EventManager::Instance().UnRegisterEvent(EventName::UpdateHeadFrameList, handler);
}

TEST_F(UserDataTest, CheckDataRepairsAndGrantsChapterAvatars) {
    struct Case {
        const char* name;
        int total, done;
        std::vector<int> heads;  // newest first
    };
    const Case cases[] = {
        {"current chapter half decorated", 10, 5, {3, 1}},
        {"current chapter fully decorated", 10, 10, {4, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The player is in chapter 5. Avatars 1 and 3 belong to chapters 2 and 4, already passed,
        // so they are granted in both cases. Avatar 4 belongs to chapter 5 and needs all 10 of 10
        // decorations; with 5 of 10 it is held back. Avatar 5 is for a later chapter, and avatar 2
        // unlocks another way.
        services_.showSceneId = 5;
        services_.totalDecorations = c.total;
        services_.decorated = c.done;
        services_.defaultName = "Guest";
        services_.heads = {{1, HeadUnlockTypeChapter, 2, 0},
                           {2, 1, 1, 0},  // another unlock kind
                           {3, HeadUnlockTypeChapter, 4, 0},
                           {4, HeadUnlockTypeChapter, 5, 0},
                           {5, HeadUnlockTypeChapter, 6, 0}};
        UserData data;
        data.CheckData();
        // The optionals are dereferenced below, so the test stops here if one is still empty.
        ASSERT_TRUE(data.ItemMap && data.EvaluationData && data.HeadFrameOwnList && data.HeadOwnList);
        EXPECT_TRUE(data.EvaluationData->CanAutoShow);
        std::vector<int> heads;
        for (const auto& h : *data.HeadOwnList) {
            heads.push_back(h.HeadFrameId);
            EXPECT_EQ(h.EndTime, -1);
        }
        EXPECT_EQ(heads, c.heads);
        EXPECT_EQ(*data.UserName, "Guest");
        ASSERT_TRUE(data.UserId);
        EXPECT_EQ(data.UserId->size(), 13u);
        EXPECT_EQ(data.HeadFrameId, UserData::DefaultHeadFrameId);

        // A second repair keeps what is there.
        const std::string id = *data.UserId;
        data.CheckData();
        EXPECT_EQ(*data.UserId, id);
        // An unchanged size shows that chapter avatars already owned are not granted a second
        // time.
        EXPECT_EQ(data.HeadOwnList->size(), c.heads.size());
    }
}

TEST_F(UserDataTest, WithNothingInstalledTheRecordStandsAlone) {
    testing::TestRecordServices::Uninstall();
    UserData data;
    data.CheckData();
    EXPECT_EQ(*data.UserName, "Player");
    EXPECT_TRUE(data.HeadOwnList->empty()) << "no avatar table, so no chapter avatars";
    // The change is still made and returned when nobody listens for coins, saves or cloud marks.
    EXPECT_EQ(data.UpdateItemCount(ItemType::Gold, 5, true, true, 0), 5);
    data.UpdateUserName("Ann", true);
    // The counters only ever go up, so a sum of zero means that each of them is zero.
    EXPECT_EQ(savesNow + savesLater + dirty, 0) << "the uninstalled test answers hear nothing";
    EXPECT_TRUE(gained.empty());
}

TEST_F(UserDataTest, DeviceIdIsMadeOnceAndKept) {
    UserData data;
    const std::string id = data.GetDeviceId();
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(data.GetDeviceId(), id);
    // Two calls but one save: the first makes and stores the id, the second only reads it.
    EXPECT_EQ(savesLater, 1);
}

TEST_F(UserDataTest, ChangeGameBgIndexFiresAtOnce) {
    int seen = -1;
    EventManager::ValueHandler<int> handler = Callback<const int&>::From([&](const int& v) { seen = v; });
    EventManager::Instance().RegisterEvent(EventName::ChangeBgCard, handler);
    UserData data;
    data.ChangeGameBgIndex(4);
    // No manager update comes before this check, so the handler must have run inside the call,
    // unlike the posted avatar list event.
    EXPECT_EQ(seen, 4);
    EXPECT_EQ(data.GameBgIndex, 4);
    EXPECT_EQ(savesLater, 1);
    EventManager::Instance().UnRegisterEvent(EventName::ChangeBgCard, handler);
}

}  // namespace
}  // namespace tessavel
