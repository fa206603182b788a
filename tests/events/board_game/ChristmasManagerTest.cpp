// The manager: the load chain and a new record, the debounced save, a stored ring read back
// linked, the ring built from a map with gaps and rows it cannot place, tables that close the
// event, the window, and the daily ad dice.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "BoardGameFixture.h"
#include "events/board_game/ChristmasSaveTasks.h"
#include "gamedata/records/RecordFileLoader.h"
#include "persistence/FileUtility.h"
#include "persistence/SaveRegistry.h"
#include "support/LogCapture.h"

namespace tessavel::testing {
namespace {

// Every slot's next is the next index and its previous the one before, all the way round.
void ExpectLinkedRing(const std::vector<std::unique_ptr<MonopolyBaseSlotData>>& ring) {
    // The fatal assertion leaves this helper before the loop indexes a ring that is too short. It
    // does not end the calling test, which goes on with its next line.
    ASSERT_EQ(ring.size(), 24u);
    for (int i = 0; i < 24; ++i) {
        const MonopolyBaseSlotData& slot = *ring[static_cast<size_t>(i)];
        EXPECT_EQ(slot.Index, i);
        EXPECT_EQ(slot.NextSlot, ring[static_cast<size_t>((i + 1) % 24)].get()) << i;
        // Adding 23 steps back by one without a negative remainder: slot 0 gives 23 % 24 = 23, and
        // slot 5 gives 28 % 24 = 4.
        EXPECT_EQ(slot.PreSlot, ring[static_cast<size_t>((i + 23) % 24)].get()) << i;
    }
}

using ManagerTest = BoardGameTest;

// Follows one record through its whole first life: defaults in memory, the ring built from map 0,
// the delayed write, and a second start that reads the file instead of making the record anew.
TEST_F(ManagerTest, AFirstStartMakesANewRecordWithItsRingAndWritesItASecondLater) {
    WriteTables();
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Manager().loaded());
    EXPECT_FALSE(Manager().Closed());
    // These counts, and the 150 below, come from the tables WriteTables put in place, so they show
    // that the load chain really read both of them.
    EXPECT_EQ(Manager().GetMapCount(), 2);
    EXPECT_EQ(Manager().GetPassCount(), 3);
    EXPECT_EQ(Manager().GetPassData(1).TargetNum, 150);

    const ChristmasSaveData& r = Record();
    EXPECT_EQ(r.DiceCount, 3);
    EXPECT_EQ(r.DiceShowCount, 3);
    EXPECT_TRUE(r.EndCanShowIcon);
    for (int v : {r.CurMonoPolyMoney, r.CurLevel, r.GetPassRewardCount, r.LastEventType, r.RollIndex,
                  r.LastGameType, r.UseDiceCount, r.GuideStep, r.WatchRvGetDiceCount})
        EXPECT_EQ(v, 0);
    EXPECT_FALSE(r.HaveShowNoticePop || r.HaveShowEnd || r.IsMaxLevel || r.HaveDoubleCard);
    ExpectLinkedRing(Ring());
    // Both references point at a slot of the ring from the first moment. A stored record that
    // lacks either one is treated as damaged, so a new record must never be written without them.
    EXPECT_EQ(r.CurSlot, Slot(0));
    EXPECT_EQ(r.LastSlot, Slot(0));
    // The classes follow map 0's types.
    EXPECT_NE(dynamic_cast<MonopolyStartPosSlotData*>(Slot(0)), nullptr);
    EXPECT_EQ(static_cast<MonopolyStartPosSlotData*>(Slot(0))->RewardNum, 30);
    EXPECT_NE(dynamic_cast<MonopolyEventSlotData*>(Slot(9)), nullptr);
    EXPECT_NE(dynamic_cast<MonopolyGameSlotData*>(Slot(14)), nullptr);
    EXPECT_EQ(static_cast<MonopolyNoramlRewardSlotData*>(Slot(4))->RewardNum, 100);
    // A plain slot needs the exact type. A dynamic_cast to the base class would succeed for every
    // derived slot too and so prove nothing.
    EXPECT_EQ(typeid(*Slot(2)), typeid(MonopolyBaseSlotData));

    // Nothing is written before the quiet second is over; then the file holds the new record.
    EXPECT_FALSE(Saved());
    // The two steps stand on either side of the one-second delay: 0.9 s is too early, and 0.9 +
    // 0.2 = 1.1 s is past it. Draining before each look keeps a write that is still under way from
    // passing for no write.
    frames_.StepSeconds(0.9f);
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(Saved());
    frames_.StepSeconds(0.2f);
    ASSERT_TRUE(Drain());
    ASSERT_TRUE(Saved());
    auto stored = ReadChristmasSaveFile(SavePath());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->DiceCount, 3);
    // Compared by address: after reading, the current slot has to be the ring's own first element.
    // An equal slot outside the ring would cut the player's position off from the board.
    EXPECT_EQ(stored->CurSlot, (*stored->MapSlotData)[0].get());

    // The next start finds it and keeps it.
    Manager().ResetForTests();
    // Only the manager was reset. The tables and the save file are still on disk, so this load
    // takes the path of a returning player.
    ASSERT_TRUE(Load());
    EXPECT_EQ(Record().DiceCount, 3);
    EXPECT_FALSE(Manager().saveLeftTime() > 0) << "a stored record is not written again at once";
}

// Each change starts the full second again. The dice change at 0 s would be due at 1.0 s, but the
// money change at 0.5 s moves that to 1.5 s; the looks at 1.4 s and 1.6 s fall on either side of
// it.
TEST_F(ManagerTest, ChangesHalfASecondApartMakeOneWriteASecondAfterTheLast) {
    NewBoard();
    Manager().SetDiceCount(5);
    frames_.StepSeconds(0.5f);
    Manager().SetCurMonoPolyMoney(42);
    // 1 s after the first change, half a second after the second: nothing yet.
    frames_.StepSeconds(0.9f);
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(Saved());
    frames_.StepSeconds(0.2f);
    ASSERT_TRUE(Drain());
    ASSERT_TRUE(Saved());
    auto stored = ReadChristmasSaveFile(SavePath());
    ASSERT_TRUE(stored);
    // The single write carries both changes, so it takes the record as it stands when the delay
    // runs out and not as it was when the first setter armed it.
    EXPECT_EQ(stored->DiceCount, 5);
    EXPECT_EQ(stored->CurMonoPolyMoney, 42);
    // The time left is above zero only while a save is waiting, so this says that the write left
    // nothing armed behind it.
    EXPECT_FALSE(Manager().saveLeftTime() > 0);
}

TEST_F(ManagerTest, AStoredRingComesBackLinkedWithItsReferencesAndPendingGame) {
    NewBoard();
    auto* event = static_cast<MonopolyEventSlotData*>(Slot(9));
    // This reference leads from one ring slot to another. The stored form has to keep it as a
    // reference, or the loaded event slot would hold a slot that is no part of the board.
    event->LastData = Slot(3);
    event->hadBack = true;
    auto* game = static_cast<MonopolyGameSlotData*>(Slot(14));
    // A game that was entered but not finished, on the slot that becomes the current one below.
    // Both facts must survive together for the loaded board to know that the player is still held
    // there.
    game->InGame = true;
    game->GameType = MonoPolyGameType::FlipBoard;
    Manager().SetCurrSlot(Slot(14));
    Manager().SetLastSlot(Slot(9));
    Manager().SetDiceCount(7);
    // Saves at once instead of waiting out the delay. The drain that follows lets the write finish
    // before the manager is reset and the file is read.
    Manager().SaveRankInSubThread();
    ASSERT_TRUE(Drain());
    // Saving changed nothing of the live ring.
    EXPECT_EQ(event->LastData, Slot(3));
    ExpectLinkedRing(Ring());

    // The event and game pointers belong to the record from before the reset. From here on the
    // slots are looked up again through Slot(), and the old pointers must not be used.
    Manager().ResetForTests();
    WriteTables();
    ASSERT_TRUE(Load());
    EXPECT_EQ(Record().DiceCount, 7) << "the stored record, not a new one";
    ExpectLinkedRing(Ring());
    EXPECT_EQ(Manager().CurrSlot(), Slot(14));
    EXPECT_EQ(Manager().LastSlot(), Slot(9));
    auto* loadedEvent = dynamic_cast<MonopolyEventSlotData*>(Slot(9));
    ASSERT_NE(loadedEvent, nullptr);
    EXPECT_EQ(loadedEvent->LastData, Slot(3)) << "the very ring record, not a copy";
    EXPECT_TRUE(loadedEvent->hadBack);
    auto* loadedGame = dynamic_cast<MonopolyGameSlotData*>(Slot(14));
    ASSERT_NE(loadedGame, nullptr);
    EXPECT_TRUE(loadedGame->InGame);
    EXPECT_EQ(loadedGame->GameType, MonoPolyGameType::FlipBoard);
    // The current slot is 14 and its game is still pending, so the player may not move on. This
    // ties the restored flag to the restored position.
    EXPECT_FALSE(GameTools::CurSlotCanMove());
}

TEST_F(ManagerTest, MissingPrisonAndUnknownRowsOfMapZeroBecomePlainSlots) {
    // Rows only for some indexes, a prison at 5 and an unknown type at 6.
    std::vector<MonoPolyMapTableData> rows = {{0, 8, 30}, {4, 1, 100}, {5, 5, 0},
                                              {6, 12, 0}, {9, 6, 0},   {14, 7, 0}};
    // Hands over one map and one pass level directly and sets a record that has no ring yet, so
    // the call to CheckInitMapSlotData below does the building alone, without files or the load
    // chain.
    Manager().SetTablesForTests({rows}, BoardPass({100}));
    Manager().SetRecordForTests(std::make_unique<ChristmasSaveData>());
    // Opened just before the ring is built, so the counts below hold only what the building itself
    // reports.
    engine::testing::LogCapture log(engine::testing::LogCapture::ErrorsOnly);
    Manager().CheckInitMapSlotData();
    ExpectLinkedRing(Ring());
    // Only these rows have a type the ring can place. Slots 5 and 6 also have rows, but they are
    // left out of this set because they must end up as plain as the slots with no row at all.
    const std::set<int> placed = {0, 4, 9, 14};
    for (int i = 0; i < 24; ++i) {
        if (placed.contains(i)) continue;
        SCOPED_TRACE(i);
        EXPECT_EQ(Slot(i)->SlotType, MonopolySlotType::None);
        EXPECT_EQ(typeid(*Slot(i)), typeid(MonopolyBaseSlotData));
        EXPECT_FALSE(Slot(i)->Move(true).reward) << "a plain slot pays nothing";
    }
    // A count and not a mere search: each row that cannot be placed is reported exactly once.
    EXPECT_EQ(log.Texts("slot 5 of map 0").size(), 1u);
    EXPECT_EQ(log.Texts("slot 6 of map 0").size(), 1u);
    EXPECT_FALSE(log.Has("slot 7 of map 0")) << "a missing row is expected, not an error";
    // A row of an unusable type costs only its own slot. It does not close the event, unlike the
    // tables in the next test.
    EXPECT_FALSE(Manager().Closed());
}

TEST_F(ManagerTest, TablesThatCannotRunTheEventCloseItAndTheChainStillCallsBack) {
    const std::string map = MapJson({BoardMap(BoardTypes())});
    std::vector<MonoPolyMapTableData> twice = BoardMap(BoardTypes());
    // A full, valid map with one more row for slot 3, so the repeated index is the only thing
    // wrong with it.
    twice.push_back({3, 1, 10});
    struct Case {
        const char* name;
        const char* mapText;  // null: no file
        // Holds map text that is built at run time, where mapText holds literals. At most one of
        // the two is set in a case; with mapText null and this one empty, no map file is written.
        std::string mapOwn;
        const char* passText;
    } cases[] = {
        {"no map table", nullptr, "", "[{\"TargetNum\":100,\"Rewards\":[]}]"},
        {"an empty map table", "[]", "", "[{\"TargetNum\":100,\"Rewards\":[]}]"},
        {"a map table that does not parse", "[[{", "", "[{\"TargetNum\":100,\"Rewards\":[]}]"},
        {"map 0 without rows", "[[]]", "", "[{\"TargetNum\":100,\"Rewards\":[]}]"},
        {"map 0 with a slot twice", nullptr, MapJson({twice}), "[{\"TargetNum\":100,\"Rewards\":[]}]"},
        {"no pass table", nullptr, map, nullptr},
        {"an empty pass table", nullptr, map, "[]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from nothing: the manager is reset, and the tables and the save of the
        // case before are deleted. A leftover table would hide the one this case leaves out, and a
        // leftover record would be loaded instead of a new one.
        Manager().ResetForTests();
        std::filesystem::remove_all(std::filesystem::path(content_.path()) / "Config");
        std::filesystem::remove(SavePath());
        if (c.mapText) WriteContent("Config/Christmas/ChristmasMap.json", c.mapText);
        if (!c.mapOwn.empty()) WriteContent("Config/Christmas/ChristmasMap.json", c.mapOwn);
        if (c.passText) WriteContent("Config/Christmas/ChristmasPass.json", c.passText);
        // Has to come after the files are deleted and written, so that the asset store works from
        // this case's folder and not from the last one's.
        engine::AssetStore::Instance().Refresh();
        engine::testing::LogCapture log(engine::testing::LogCapture::ErrorsOnly);
        ASSERT_TRUE(Load()) << "the callback runs";
        EXPECT_TRUE(Manager().Closed());
        EXPECT_FALSE(Manager().CheckInTime());
        EXPECT_FALSE(Manager().CheckIsOpen());
        EXPECT_TRUE(log.Has("the event is closed"));
        // The record still loads, without a ring to walk: no throw is possible.
        ASSERT_TRUE(Manager().loaded());
        EXPECT_EQ(Manager().DiceCount(), 3);
        EXPECT_EQ(Manager().MapSlotData(), nullptr);
        std::vector<MonopolySlotReward> steps;
        // The record has three dice, so the refusal does not come from an empty purse. UseDice has
        // to turn the throw down because there is no ring to walk.
        EXPECT_FALSE(GameTools::UseDice(steps));
    }
}

TEST_F(ManagerTest, FewerMapsThanPassLevelsReadTheLastMapAndARewardlessPassLevelIsLogged) {
    // Two maps for three pass levels; level 1 pays nothing.
    WriteContent("Config/Christmas/ChristmasMap.json",
                 MapJson({BoardMap(BoardTypes()), BoardMap(BoardTypes(), 1)}));
    // Only the middle level has an empty reward list. That is why the log below must hold exactly
    // one such message, and why it must name level 1.
    WriteContent("Config/Christmas/ChristmasPass.json",
                 "[{\"TargetNum\":100,\"Rewards\":[{\"itemId\":0,\"itemNum\":100,\"lastTime\":0}]},"
                 "{\"TargetNum\":150,\"Rewards\":[]},"
                 "{\"TargetNum\":200,\"Rewards\":[{\"itemId\":0,\"itemNum\":100,\"lastTime\":0}]}]");
    engine::AssetStore::Instance().Refresh();
    engine::testing::LogCapture log;
    ASSERT_TRUE(Load());
    // A level without rewards is logged but still playable, whereas a pass table with no levels at
    // all closes the event.
    EXPECT_FALSE(Manager().Closed());
    EXPECT_EQ(log.Texts("pays nothing").size(), 1u);
    EXPECT_TRUE(log.Has("pass level 1 pays nothing"));
    // Map 1's coin slot pays 10 more than map 0's; reads past the last map stay on map 1.
    const int lastMapCoins = Manager().GetMapItem(1).at(0).RewardNum;
    EXPECT_NE(Manager().GetMapItem(0).at(0).RewardNum, lastMapCoins);
    for (int index : {2, 3, 100}) {
        SCOPED_TRACE(index);
        // Comparing addresses shows that the index is clamped to an existing map and that no copy
        // is made: 2, 3 and 100 all give map 1, and -1 below gives map 0.
        EXPECT_EQ(&Manager().GetMapItem(index), &Manager().GetMapItem(1));
        EXPECT_EQ(Manager().GetMapItem(index).at(0).RewardNum, lastMapCoins);
    }
    EXPECT_EQ(&Manager().GetMapItem(-1), &Manager().GetMapItem(0));
}

TEST_F(ManagerTest, TheWindowOpensAtTheStartAndClosesAtTheEnd) {
    NewBoard();
    // The window includes its start and excludes its end: start and end - 1 are inside, start - 1
    // and end are outside.
    const std::int64_t start = AppConst::ChristmasStartTime, end = AppConst::ChristmasEndTime;
    struct Case {
        const char* name;
        std::int64_t now;
        bool unlocked;
        bool inTime;
        bool open;
    } cases[] = {
        {"before the start", start - 1, true, false, false},
        {"at the start", start, true, true, true},
        {"the last millisecond", end - 1, true, true, true},
        {"at the end", end, true, false, false},
        {"running but locked", start + kBoardDayMs, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clock and unlock state are both changed before the checks. CheckInTime looks at the
        // clock alone, while CheckIsOpen also needs the unlock, which is why the locked case is in
        // time but not open.
        nowMs_ = c.now;
        unlocks_.christmas = c.unlocked;
        EXPECT_EQ(Manager().CheckInTime(), c.inTime);
        EXPECT_EQ(Manager().CheckIsOpen(), c.open);
    }
}

TEST_F(ManagerTest, TheAdDiceResetOnANewDayAndComeBackAfterTheCoolDown) {
    int refreshes = 0;
    EventManager::Instance().RegisterEvent(
        EventName::RefreshChristmasGetDice,
        EventManager::Handler::From([&](const EventObject&) { ++refreshes; }));
    const std::int64_t start = AppConst::ChristmasStartTime;
    // The daily reset works in a wider span than the event itself. It begins exactly one day
    // before the start, with that millisecond included, and stops at the end, which is excluded.
    struct Case {
        const char* name;
        std::int64_t now;
        bool reset;
    } cases[] = {
        {"a day before the start", start - kBoardDayMs, true},
        {"a new day in the window", start + 2 * kBoardDayMs + 5 * 3'600'000, true},
        {"just before a day before the start", start - kBoardDayMs - 1, false},
        {"at the end", AppConst::ChristmasEndTime, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewBoard();
        nowMs_ = c.now;
        Manager().SetWatchRvGetDiceCount(4);
        // Every case stores the day before its own, so a new day is due in all of them. Where no
        // reset happens, the span is the reason and not the date.
        Manager().SetLastWatchRvGetDiceDayStartTime(
            TimeUtility::GetTargetStartTimeStamp(TimeUtility::GetTargetDateDateTime(c.now)) - kBoardDayMs);
        // Five seconds ago is far inside the ten-minute cool-down, so the cool-down cannot be what
        // makes an ad die available here. Only the daily reset can.
        Manager().SetLastWatchRvGetDiceLastTime(c.now - 5000);
        refreshes = 0;
        Manager().Update(1.0f / 60.0f);
        EXPECT_EQ(refreshes, c.reset ? 1 : 0);
        EXPECT_EQ(Manager().WatchRvGetDiceCount(), c.reset ? 0 : 4);
        EXPECT_EQ(Manager().CanWatchAdGetDice(), c.reset);
        EXPECT_EQ(Manager().LastWatchRvGetDiceLastTime(), c.reset ? 0 : c.now - 5000);
        // Once reset, the same day does not reset again.
        Manager().Update(1.0f / 60.0f);
        // The first update stored the new day, so the second finds nothing to do and the count
        // stays at 1. In the cases without a reset it stays at 0.
        EXPECT_EQ(refreshes, c.reset ? 1 : 0);
    }

    // The cool-down: strictly more than ten minutes after the last ad die.
    NewBoard();
    // Noon of a day inside the window, so the one millisecond added later cannot cross into
    // another day. The clock is set before TodayStartMs is asked for the day it belongs to.
    nowMs_ = start + kBoardDayMs + 12 * 3'600'000;
    Manager().SetLastWatchRvGetDiceDayStartTime(ChristmasManager::TodayStartMs());
    Manager().SetCanWatchAdGetDice(false);
    Manager().SetWatchRvGetDiceCount(1);
    // Ten minutes are 600,000 ms. The first update sees a gap of exactly that and does nothing;
    // one millisecond later the gap is 600,001 and the die is back.
    Manager().SetLastWatchRvGetDiceLastTime(nowMs_ - 600'000);
    refreshes = 0;
    Manager().Update(0.0f);
    EXPECT_FALSE(Manager().CanWatchAdGetDice()) << "exactly ten minutes is not enough";
    EXPECT_EQ(refreshes, 0);
    nowMs_ += 1;
    // A frame of zero length is enough, because the cool-down is measured on the clock and not by
    // adding up frame times.
    Manager().Update(0.0f);
    EXPECT_TRUE(Manager().CanWatchAdGetDice());
    // The cool-down sets the time to now, whereas the daily reset sets it to 0.
    EXPECT_EQ(Manager().LastWatchRvGetDiceLastTime(), nowMs_);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(ManagerTest, EverySetterArmsTheSaveAndTheDiceTellTheirListeners) {
    NewBoard();
    int diceEvents = 0;
    // The values are collected instead of counted, so one comparison later checks both how often
    // the event fired and which function it named.
    std::vector<FunctionType> redPoints;
    EventManager::Instance().RegisterEvent(
        EventName::UpdateChristmasDiceCount,
        EventManager::Handler::From([&](const EventObject&) { ++diceEvents; }));
    EventManager::Instance().RegisterEvent<FunctionType>(
        EventName::UpdateFunctionBtnRedPoint, EventManager::ValueHandler<FunctionType>::From(
                                                  [&](const FunctionType& f) { redPoints.push_back(f); }));
    ChristmasManager& m = Manager();
    // Each row pairs a setter with a check of its getter. EndCanShowIcon is set to false because a
    // new record starts with true, so true would show nothing.
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<bool()> holds;
    } cases[] = {
        {"HaveShowNoticePop", [&] { m.SetHaveShowNoticePop(true); }, [&] { return m.HaveShowNoticePop(); }},
        {"LastShowOpenTime", [&] { m.SetLastShowOpenTime(11); }, [&] { return m.LastShowOpenTime() == 11; }},
        {"AutoShowChristmasGiftTime", [&] { m.SetAutoShowChristmasGiftTime(12); },
         [&] { return m.AutoShowChristmasGiftTime() == 12; }},
        {"HaveShowEnd", [&] { m.SetHaveShowEnd(true); }, [&] { return m.HaveShowEnd(); }},
        {"CurMonoPolyMoney", [&] { m.SetCurMonoPolyMoney(13); }, [&] { return m.CurMonoPolyMoney() == 13; }},
        {"CurLevel", [&] { m.SetCurLevel(2); }, [&] { return m.CurLevel() == 2; }},
        {"CurrSlot", [&] { m.SetCurrSlot(Slot(5)); }, [&] { return m.CurrSlot() == Slot(5); }},
        {"LastSlot", [&] { m.SetLastSlot(Slot(6)); }, [&] { return m.LastSlot() == Slot(6); }},
        {"GetPassRewardCount", [&] { m.SetGetPassRewardCount(3); },
         [&] { return m.GetPassRewardCount() == 3; }},
        {"LastEventType", [&] { m.SetLastEventType(4); }, [&] { return m.LastEventType() == 4; }},
        {"RollIndex", [&] { m.SetRollIndex(2); }, [&] { return m.RollIndex() == 2; }},
        {"LastGameType", [&] { m.SetLastGameType(1); }, [&] { return m.LastGameType() == 1; }},
        {"IsMaxLevel", [&] { m.SetIsMaxLevel(true); }, [&] { return m.IsMaxLevel(); }},
        {"UseDiceCount", [&] { m.SetUseDiceCount(9); }, [&] { return m.UseDiceCount() == 9; }},
        {"HaveDoubleCard", [&] { m.SetHaveDoubleCard(true); }, [&] { return m.HaveDoubleCard(); }},
        {"GuideStep", [&] { m.SetGuideStep(4); }, [&] { return m.GuideStep() == 4; }},
        {"WatchRvGetDiceCount", [&] { m.SetWatchRvGetDiceCount(2); },
         [&] { return m.WatchRvGetDiceCount() == 2; }},
        {"CanWatchAdGetDice", [&] { m.SetCanWatchAdGetDice(true); }, [&] { return m.CanWatchAdGetDice(); }},
        {"EndCanShowIcon", [&] { m.SetEndCanShowIcon(false); }, [&] { return !m.EndCanShowIcon(); }},
        {"LastAutoShowBuyDiceTime", [&] { m.SetLastAutoShowBuyDiceTime(14); },
         [&] { return m.LastAutoShowBuyDiceTime() == 14; }},
        {"DiceCount", [&] { m.SetDiceCount(8); }, [&] { return m.DiceCount() == 8; }},
        {"DiceShowCount", [&] { m.SetDiceShowCount(6); }, [&] { return m.DiceShowCount() == 6; }},
        {"UpdateDiceCountWithoutNotify", [&] { m.UpdateDiceCountWithoutNotify(20); },
         [&] { return m.DiceCount() == 20; }},
    };
    m.Update(0.0f);  // the day's ad-dice reset, which arms the save itself, is done
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the save armed by the case before would still be waiting, and a setter that
        // arms nothing could pass.
        m.SaveRankInSubThread();  // nothing left pending
        ASSERT_TRUE(Drain());
        EXPECT_FALSE(m.saveLeftTime() > 0);
        diceEvents = 0;
        redPoints.clear();
        c.set();
        EXPECT_TRUE(c.holds());
        // No frame runs between the setter and this check, so the full second must still be left.
        EXPECT_FLOAT_EQ(m.saveLeftTime(), 1.0f) << "the save is armed";
        // The dice count is posted for the next frame; the shown count fires at once.
        const bool dice = std::string(c.name) == "DiceCount";
        const bool shown = std::string(c.name) == "DiceShowCount";
        EXPECT_EQ(redPoints,
                  shown ? std::vector<FunctionType>{FunctionType::Christmas} : std::vector<FunctionType>{});
        EXPECT_EQ(diceEvents, 0);
        // One frame of zero length delivers what was posted without using up any of the save
        // delay. UpdateDiceCountWithoutNotify changes the same count as SetDiceCount but must
        // leave the event count at 0.
        frames_.StepFrames(1, 0.0f);
        EXPECT_EQ(diceEvents, dice ? 1 : 0);
    }
    // Pause and quit flush a pending save.
    m.SetDiceCount(17);
    // No time passes after the setter, so the delay cannot have run out. The loop has already
    // written the file many times, so it is the value 17 that proves the flush and not the file's
    // existence.
    SaveRegistry::Instance().FlushPendingSaves();
    ASSERT_TRUE(Drain());
    auto stored = ReadChristmasSaveFile(SavePath());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->DiceCount, 17);
}

// A sound stream whose ring the game cannot walk is damaged: moved aside, and a new record in its
// place, so the next save never overwrites the only copy.
TEST_F(ManagerTest, ADamagedRingIsMovedAsideAndANewRecordTakesItsPlace) {
    struct Case {
        const char* name;
        std::function<void(ChristmasSaveData&)> damage;
    } cases[] = {
        {"23 slots",
         [](ChristmasSaveData& r) {
             // Takes out slot 23 and joins slot 22 to slot 0 in both directions. The links form a
             // whole ring again, so the number of slots is the only thing wrong.
             r.MapSlotData->pop_back();
             r.MapSlotData->back()->NextSlot = (*r.MapSlotData)[0].get();
             (*r.MapSlotData)[0]->PreSlot = r.MapSlotData->back().get();
         }},
        {"an index twice", [](ChristmasSaveData& r) { (*r.MapSlotData)[5]->Index = 4; }},
        {"an index past the ring", [](ChristmasSaveData& r) { (*r.MapSlotData)[5]->Index = 24; }},
        {"a link skipping a slot",
         [](ChristmasSaveData& r) { (*r.MapSlotData)[2]->NextSlot = (*r.MapSlotData)[4].get(); }},
        {"a one-way link",
         [](ChristmasSaveData& r) { (*r.MapSlotData)[3]->PreSlot = (*r.MapSlotData)[0].get(); }},
        {"no current slot", [](ChristmasSaveData& r) { r.CurSlot = nullptr; }},
        {"no last slot", [](ChristmasSaveData& r) { r.LastSlot = nullptr; }},
        {"a type the ring does not hold",
         [](ChristmasSaveData& r) { (*r.MapSlotData)[2]->SlotType = MonopolySlotType::Prison; }},
        {"a type in another class",
         [](ChristmasSaveData& r) { (*r.MapSlotData)[2]->SlotType = MonopolySlotType::Event; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewBoard();
        Manager().SetDiceCount(9);
        // The damage is done to a copy, so the live board stays whole. The edits use the copy's
        // own slots, which keeps its links inside the record that gets written.
        auto copy = CopyChristmasForSave(*Manager().record());
        c.damage(*copy);
        // Makes sure that the ring check itself objects to this damage, so a case cannot pass
        // further down for some other reason.
        EXPECT_FALSE(CheckChristmasRing(*copy).empty());
        // Clears out the file that the case before had moved aside; otherwise the check for a
        // moved file below would be true before this load did anything.
        std::filesystem::remove_all(std::filesystem::path(SavePath()).parent_path());
        ASSERT_TRUE(FileUtility::SerializeBinaryToFile(*copy, SavePath()));
        // With no backup next to it, the damaged file is the only stored copy and the load cannot
        // fall back on an older one.
        std::filesystem::remove(SavePath() + ".bak");

        Manager().ResetForTests();
        WriteTables();
        engine::testing::LogCapture log(engine::testing::LogCapture::ErrorsOnly);
        ASSERT_TRUE(Load());
        // The damaged record was stored with 9 dice, so 3 can only come from a new one.
        EXPECT_EQ(Manager().DiceCount(), 3) << "a new record";
        ExpectLinkedRing(Ring());
        // The new record waits out its own save delay, so right after the load the path is empty.
        // The damaged data is found under the other name.
        EXPECT_FALSE(Saved()) << "moved aside";
        EXPECT_TRUE(std::filesystem::exists(records::DamagedPath(SavePath())));
        EXPECT_TRUE(log.Has("board-game ring"));
    }
}

}  // namespace
}  // namespace tessavel::testing
