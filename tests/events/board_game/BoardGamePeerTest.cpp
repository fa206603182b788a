// The save record against the runtime's own formatter: the peer's file read by us field for field,
// and our file of the same record read by the peer to the same dump (and the same bytes).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/nrbf/MonoPeer.h"
#include "events/board_game/ChristmasSaveTasks.h"
#include "persistence/FileUtility.h"
#include "persistence/FileTestSupport.h"

namespace tessavel {
namespace {

#ifdef TESSAVEL_BOARD_PEER
// The interpreter and the peer program come from the build's settings; both tests ask here first
// and skip when the peer cannot run.
bool BoardPeerAvailable() {
    return testing::MonoPeerAvailable(TESSAVEL_MONO, TESSAVEL_BOARD_PEER);
}
std::string RunBoardPeer(const std::string& arguments) {
    return testing::RunMonoPeer(TESSAVEL_MONO, TESSAVEL_BOARD_PEER, arguments);
}
#else
// Built without the peer: the tests still compile, and skip when run.
bool BoardPeerAvailable() {
    return false;
}
// Exists so that the callers compile; with the check above returning false, its empty output is
// not reached.
std::string RunBoardPeer(const std::string&) {
    return {};
}
#endif

// The slot kinds by ring index. The casts below depend on it: 9 and 17 hold type 6, the event
// slots, and 14 and 20 hold type 7, the game slots. Changing an entry means changing those indices
// too.
constexpr int kPeerTypes[24] = {8, 2, 0, 2, 1, 9, 0, 2, 3, 6, 1, 0, 2, 10, 7, 1, 4, 6, 2, 0, 7, 1, 9, 2};

// The record BoardGamePeer.cs writes, built the same way.
ChristmasSaveData PeerRecord() {
    // Fields not set here, such as HaveShowEnd and IsMaxLevel, stay at their defaults, and the
    // read test checks some of those as well.
    ChristmasSaveData r;
    r.HaveShowNoticePop = true;
    // The times are too large for 32 bits, so a field read or written too narrowly would show.
    r.LastShowOpenTime = 1765756800000;
    r.DiceCount = 7;
    r.DiceShowCount = 5;
    r.AutoShowChristmasGiftTime = 1765843200000;
    r.CurMonoPolyMoney = 35;
    r.CurLevel = 2;
    r.GetPassRewardCount = 2;
    r.LastEventType = 4;
    r.RollIndex = 3;
    r.LastGameType = 2;
    r.UseDiceCount = 11;
    r.HaveDoubleCard = true;
    r.GuideStep = 4;
    r.LastWatchRvGetDiceDayStartTime = 1765929600000;
    r.LastWatchRvGetDiceLastTime = 1765933200000;
    r.WatchRvGetDiceCount = 2;
    r.CanWatchAdGetDice = true;
    r.EndCanShowIcon = true;
    r.LastAutoShowBuyDiceTime = 1765929600000;
    auto& ring = r.MapSlotData.emplace();
    // Each slot gets ten times its index as its amount, so slot 4 carries 40 and a slot read out
    // of place is noticed. The ring is filled before it is linked, because a slot points at ones
    // that come after it.
    for (int i = 0; i < 24; ++i) ring.push_back(MakeRingSlot(i, {i, kPeerTypes[i], 10 * i}));
    for (int i = 0; i < 24; ++i) {
        ring[i]->NextSlot = ring[(i + 1) % 24].get();
        // Adding 23 instead of subtracting 1 keeps the index from going negative: slot 0 gets slot
        // 23 as its predecessor.
        ring[i]->PreSlot = ring[(i + 23) % 24].get();
    }
    // The casts here are unchecked, so the slot at each index must really be of the class named.
    static_cast<MonopolyEventSlotData&>(*ring[17]).hadBack = true;
    // A link across the ring, besides the neighbour links, so that the file has to carry a
    // reference to a slot already in use elsewhere.
    static_cast<MonopolyEventSlotData&>(*ring[9]).LastData = ring[4].get();
    auto& game = static_cast<MonopolyGameSlotData&>(*ring[14]);
    game.InGame = true;
    game.GameType = MonoPolyGameType::FlipBoard;
    // These point into the ring, not at copies. The slots live on the heap, so the pointers stay
    // good when the record is returned.
    r.CurSlot = ring[14].get();
    r.LastSlot = ring[9].get();
    return r;
}

TEST(BoardGamePeer, ThePeersFileReadsFieldForField) {
    if (!BoardPeerAvailable()) GTEST_SKIP() << "mono and mcs are not installed";
    testing::TempFolder scratch;
    const std::string out = scratch.path();
    // The peer writes christmas.bin into the scratch folder. The quotes keep a path with spaces as
    // one argument.
    std::string output = RunBoardPeer("write '" + out + "'");
    // The peer reports failure in its text, so the output is searched before its file is trusted
    // to exist.
    ASSERT_EQ(output.find("ERROR"), std::string::npos) << output;
    auto read = ReadChristmasSaveFile(out + "/christmas.bin");
    ASSERT_TRUE(read) << "the peer's file is a sound record";
    const ChristmasSaveData want = PeerRecord();
    EXPECT_TRUE(read->HaveShowNoticePop);
    EXPECT_EQ(read->LastShowOpenTime, want.LastShowOpenTime);
    EXPECT_EQ(read->DiceCount, 7);
    EXPECT_EQ(read->DiceShowCount, 5);
    EXPECT_EQ(read->AutoShowChristmasGiftTime, want.AutoShowChristmasGiftTime);
    // Not set in the record: a default has to survive the trip too.
    EXPECT_FALSE(read->HaveShowEnd);
    EXPECT_EQ(read->CurMonoPolyMoney, 35);
    EXPECT_EQ(read->CurLevel, 2);
    EXPECT_EQ(read->GetPassRewardCount, 2);
    EXPECT_EQ(read->LastEventType, 4);
    EXPECT_EQ(read->RollIndex, 3);
    EXPECT_EQ(read->LastGameType, 2);
    EXPECT_EQ(read->MonopolyGetBigReward, 0);
    EXPECT_FALSE(read->IsMaxLevel);
    EXPECT_EQ(read->UseDiceCount, 11);
    EXPECT_TRUE(read->HaveDoubleCard);
    EXPECT_EQ(read->GuideStep, 4);
    EXPECT_EQ(read->LastWatchRvGetDiceDayStartTime, want.LastWatchRvGetDiceDayStartTime);
    EXPECT_EQ(read->LastWatchRvGetDiceLastTime, want.LastWatchRvGetDiceLastTime);
    EXPECT_EQ(read->WatchRvGetDiceCount, 2);
    EXPECT_TRUE(read->CanWatchAdGetDice);
    EXPECT_TRUE(read->EndCanShowIcon);
    EXPECT_EQ(read->LastAutoShowBuyDiceTime, want.LastAutoShowBuyDiceTime);
    const auto& ring = *read->MapSlotData;
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        const MonopolyBaseSlotData& slot = *ring[i];
        EXPECT_EQ(slot.Index, i);
        EXPECT_EQ(static_cast<int>(slot.SlotType), kPeerTypes[i]);
        // The type number and the class built for it are separate things, and a reader could get
        // one right without the other.
        EXPECT_TRUE(SlotClassMatchesType(slot));
        // Compared by address: the link must lead to the ring's own slot, not to an equal copy.
        EXPECT_EQ(slot.NextSlot, ring[(i + 1) % 24].get());
        EXPECT_EQ(slot.PreSlot, ring[(i + 23) % 24].get());
        // Only some classes carry an amount. The cast picks them out, and slots of other kinds
        // pass without this check.
        if (auto* reward = dynamic_cast<const MonopolyNoramlRewardSlotData*>(&slot)) {
            EXPECT_EQ(reward->RewardNum, 10 * i);
        }
        // The start slot keeps its amount in a class of its own, so the check above does not cover
        // it.
        if (auto* start = dynamic_cast<const MonopolyStartPosSlotData*>(&slot)) {
            EXPECT_EQ(start->RewardNum, 10 * i);
        }
    }
    // The two event slots are set opposite ways, 17 with hadBack and no link, 9 with a link and no
    // hadBack, so mixing them up cannot pass.
    EXPECT_TRUE(static_cast<const MonopolyEventSlotData&>(*ring[17]).hadBack);
    EXPECT_FALSE(static_cast<const MonopolyEventSlotData&>(*ring[9]).hadBack);
    EXPECT_EQ(static_cast<const MonopolyEventSlotData&>(*ring[9]).LastData, ring[4].get());
    EXPECT_EQ(static_cast<const MonopolyEventSlotData&>(*ring[17]).LastData, nullptr);
    const auto& game = static_cast<const MonopolyGameSlotData&>(*ring[14]);
    EXPECT_TRUE(game.InGame);
    EXPECT_EQ(game.GameType, MonoPolyGameType::FlipBoard);
    // Slot 20 was left as it was made, so this is the default game type, next to the one set by
    // hand on slot 14.
    EXPECT_EQ(static_cast<const MonopolyGameSlotData&>(*ring[20]).GameType, MonoPolyGameType::CutFruits);
    EXPECT_EQ(read->CurSlot, ring[14].get());
    EXPECT_EQ(read->LastSlot, ring[9].get());
}

TEST(BoardGamePeer, OurFileReadsInThePeerAsItsOwn) {
    if (!BoardPeerAvailable()) GTEST_SKIP() << "mono and mcs are not installed";
    testing::TempFolder scratch;
    const std::string out = scratch.path();
    // The peer's own file comes first, as the yardstick for both comparisons below.
    ASSERT_EQ(RunBoardPeer("write '" + out + "'").find("ERROR"), std::string::npos);
    const std::string ours = out + "/ours.bin";
    ASSERT_TRUE(FileUtility::SerializeBinaryToFile(PeerRecord(), ours));
    std::string theirs = RunBoardPeer("dump '" + out + "/christmas.bin'");
    std::string mine = RunBoardPeer("dump '" + ours + "'");
    ASSERT_EQ(mine.find("ERROR"), std::string::npos) << mine;
    // The same graph, one line per field, apart from the file name heading each dump.
    theirs.erase(0, theirs.find('\n'));
    // The heading names the file and would differ between the two dumps, so each is cut back to
    // its first line break.
    mine.erase(0, mine.find('\n'));
    EXPECT_EQ(mine, theirs);
    // Stricter than the dumps: two files can hold the same graph and still lay out its records
    // differently.
    EXPECT_EQ(testing::ReadFile(ours), testing::ReadFile(out + "/christmas.bin")) << "byte for byte";
}

}  // namespace
}  // namespace tessavel
