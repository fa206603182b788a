// The dice, points and pass rules and the slots' draws, on a new ring with a seeded random source.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "BoardGameFixture.h"

namespace tessavel::testing {
namespace {

using RulesTest = BoardGameTest;

// Reduces a walk to its ring positions, so one comparison checks the slots visited, their order
// and the length of the walk.
std::vector<int> Indexes(const std::vector<MonopolySlotReward>& steps) {
    std::vector<int> out;
    for (const auto& s : steps) out.push_back(s.index);
    return out;
}

// The scripted start is over, so throws are drawn (or forced in a developer build).
void PastTheScript() {
    // Two throws of a new ring bring the index to 3, as the first test shows. Setting it directly
    // skips the scripted throws without moving the token, spending dice or paying slots.
    ChristmasManager::Instance().SetRollIndex(3);
}

// Both settings are needed, because the number is ignored while DebugMode is off. A throw that
// uses the number resets it to 0, so a test calls this again before each throw it wants to fix.
// DebugMode stays on afterwards.
void Force(int n) {
    AppConst::DebugMode = true;
    GameDataManager::Instance().KeepGameData.MonopolyNextDiceNum = n;
}

TEST_F(RulesTest, TheFirstTwoThrowsOfANewRingAreFourAndFiveAndTheCardAfterThemGivesDice) {
    NewBoard();
    std::vector<MonopolySlotReward> steps;
    int told = 0;
    ASSERT_TRUE(GameTools::UseDice(steps, [&](int n) { told = n; }));
    EXPECT_EQ(told, 4);
    EXPECT_EQ(Indexes(steps), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(steps.back().moveState, MonoPolyPlayerMoveState::Stop);
    // Written as i + 1 < size() because size() is unsigned: size() - 1 would wrap round to a huge
    // bound on an empty list.
    for (size_t i = 0; i + 1 < steps.size(); ++i) EXPECT_EQ(steps[i].moveState, MonoPolyPlayerMoveState::PassBy);
    // Slot 4's points complete level 0.
    EXPECT_EQ(Manager().CurLevel(), 1);
    // Slot 4 pays 100 against a first target of 100, so the level goes up and 100 - 100 leaves
    // nothing over.
    EXPECT_EQ(Manager().CurMonoPolyMoney(), 0);
    EXPECT_EQ(Manager().DiceCount(), 2);
    EXPECT_EQ(Manager().DiceShowCount(), 2);
    EXPECT_EQ(Manager().UseDiceCount(), 1);
    // LastSlot is where the walk began, not the slot before the one it stopped on. A Back card
    // depends on this.
    EXPECT_EQ(Manager().LastSlot(), Slot(0));
    EXPECT_EQ(Manager().RollIndex(), 1);

    ASSERT_TRUE(GameTools::UseDice(steps));
    // The second walk starts from slot 4, so a 5 covers 5 to 9 and stops on the event slot at 9.
    EXPECT_EQ(Indexes(steps), (std::vector<int>{5, 6, 7, 8, 9}));
    // An ASSERT rather than an EXPECT, since the next lines dereference the reward and must not
    // run without one.
    ASSERT_TRUE(steps.back().reward);
    EXPECT_EQ(steps.back().reward->slotType, MonopolySlotType::Event);
    EXPECT_EQ(steps.back().reward->eventType, MonoPolyEventType::GetDice);
    EXPECT_EQ(steps.back().reward->num, 3) << "level 1's dice, not yet added";
    // Three dice less two throws. The card's 3 dice are only reported in the step, so whoever
    // handles the steps has to add them.
    EXPECT_EQ(Manager().DiceCount(), 1);
    EXPECT_EQ(Manager().RollIndex(), 3);
    EXPECT_EQ(Manager().GuideStep(), static_cast<int>(ChristmasGuideStep::LongPress));
    EXPECT_EQ(Manager().LastEventType(), static_cast<int>(MonoPolyEventType::GetDice));
}

TEST_F(RulesTest, NoThrowWithoutADieOrWhileAGameIsPending) {
    NewBoard();
    Manager().SetDiceCount(0);
    // Starts with one element in the list, so the check below proves that a refused throw empties
    // the caller's list and does not merely leave it unfilled.
    std::vector<MonopolySlotReward> steps{{}};
    EXPECT_FALSE(GameTools::UseDice(steps));
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(Manager().UseDiceCount(), 0);

    Manager().SetDiceCount(2);
    auto* game = static_cast<MonopolyGameSlotData*>(Slot(14));
    // Sets up by hand what landing on a game slot leaves behind: the slot marked InGame, its game
    // chosen, and the token standing on it. UseDice refuses in that state even with dice in hand,
    // and takes none.
    game->InGame = true;
    game->GameType = MonoPolyGameType::CutFruits;
    Manager().SetCurrSlot(game);
    EXPECT_FALSE(GameTools::UseDice(steps));
    EXPECT_EQ(Manager().DiceCount(), 2);
    // The pending game is asked again instead.
    std::optional<MonopolyExcuteReward> asked;
    GameTools::ExcuteSlot([&](const std::optional<MonopolyExcuteReward>& r) { asked = r; });
    ASSERT_TRUE(asked);
    // For a game slot, num carries the game's type as an integer, not an amount.
    EXPECT_EQ(asked->num, static_cast<int>(MonoPolyGameType::CutFruits));
    EXPECT_EQ(asked->slotType, MonopolySlotType::Game);

    // Once the game has begun the player may leave, and ExcuteSlot does nothing.
    game->GameOver();
    bool called = false;
    GameTools::ExcuteSlot([&](const std::optional<MonopolyExcuteReward>&) { called = true; });
    EXPECT_FALSE(called);
}

// Covers the rule that keeps early throws off game slots. A throw that would stop on one is
// shortened by a step, so 3 from 11 stops at 13 instead of 14. A 1 cannot be shortened to 0 and is
// lengthened instead, so 1 from 13 passes 14 and stops at 15.
TEST_F(RulesTest, TheFirstFiveThrowsStepAroundAGameSlot) {
    // Game slots at 14 and 20; each case stands at `from` and throws `n`.
    struct Case {
        const char* name;
        // Throws made before this one, so 0 to 4 fall under the rule and 5 is the first value that
        // does not.
        int usedBefore;
        int from;
        int n;
        int steps;
    } cases[] = {
        {"first throw, 3 onto a game slot", 0, 11, 3, 2},
        {"fifth throw, 6 onto a game slot", 4, 8, 6, 5},
        {"a 1 onto a game slot becomes 2", 2, 13, 1, 2},
        {"sixth throw lands on the game slot", 5, 11, 3, 3},
        {"a throw that misses the game slot", 0, 11, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewBoard();
        PastTheScript();
        // Set after NewBoard, which starts a fresh count. The rule looks at this counter and not
        // at the script's roll index, so the two are set separately.
        Manager().SetUseDiceCount(c.usedBefore);
        Manager().SetCurrSlot(Slot(c.from));
        Force(c.n);
        std::vector<MonopolySlotReward> steps;
        int told = 0;
        ASSERT_TRUE(GameTools::UseDice(steps, [&](int n) { told = n; }));
        // The callback gets the adjusted number, so a die shown from it agrees with the steps
        // walked and not with the number forced.
        EXPECT_EQ(told, c.steps);
        EXPECT_EQ(static_cast<int>(steps.size()), c.steps);
        EXPECT_EQ(Manager().CurrSlot(), Slot((c.from + c.steps) % 24));
        EXPECT_EQ(GameDataManager::Instance().KeepGameData.MonopolyNextDiceNum, 0) << "used once";
    }
}

TEST_F(RulesTest, AForcedThrowIsReadOnlyInADeveloperBuild) {
    NewBoard();
    PastTheScript();
    // Past the first five throws, so no result is altered to keep off a game slot.
    Manager().SetUseDiceCount(10);
    // Each throw must be accepted for the count to mean anything. The dice are refilled to 5 every
    // time, and a game just landed on is ended, since a pending one would make the next UseDice
    // return false. The dynamic_cast gives null on other kinds of slot, which then need nothing.
    auto throwOnce = [] {
        std::vector<MonopolySlotReward> steps;
        int told = 0;
        ChristmasManager::Instance().SetDiceCount(5);
        EXPECT_TRUE(GameTools::UseDice(steps, [&](int n) { told = n; }));
        if (auto* game = dynamic_cast<MonopolyGameSlotData*>(ChristmasManager::Instance().CurrSlot())) game->GameOver();
        return told;
    };
    AppConst::DebugMode = false;
    GameDataManager::Instance().KeepGameData.MonopolyNextDiceNum = 6;
    std::set<int> seen;
    for (int i = 0; i < 20; ++i) seen.insert(throwOnce());
    EXPECT_GT(seen.size(), 1u) << "drawn, not forced";
    EXPECT_EQ(GameDataManager::Instance().KeepGameData.MonopolyNextDiceNum, 6) << "left alone";

    // Only the flag changes here. The 6 set before the twenty drawn throws is still waiting, and
    // this throw takes it and clears it.
    AppConst::DebugMode = true;
    EXPECT_EQ(throwOnce(), 6);
    EXPECT_EQ(GameDataManager::Instance().KeepGameData.MonopolyNextDiceNum, 0) << "used once";
}

TEST_F(RulesTest, AThrowOfThreeFromTwentyTwoWrapsRoundTheStartAndPaysIt) {
    NewBoard();
    PastTheScript();
    Manager().SetUseDiceCount(10);
    Manager().SetCurrSlot(Slot(22));
    Force(3);
    std::vector<MonopolySlotReward> steps;
    ASSERT_TRUE(GameTools::UseDice(steps));
    EXPECT_EQ(Indexes(steps), (std::vector<int>{23, 0, 1}));
    EXPECT_EQ(steps[0].moveState, MonoPolyPlayerMoveState::PassBy);
    EXPECT_EQ(steps[1].moveState, MonoPolyPlayerMoveState::PassBy);
    EXPECT_EQ(steps[2].moveState, MonoPolyPlayerMoveState::Stop);
    // Passing coins pays nothing; passing the start pays its points and asks for the slider.
    EXPECT_FALSE(steps[0].reward);
    ASSERT_TRUE(steps[1].reward);
    EXPECT_EQ(steps[1].reward->slotType, MonopolySlotType::StartPos);
    EXPECT_EQ(steps[1].reward->num, 30);
    // Just the start's 30. The 50 from the last slot are coins, a separate currency, so the total
    // is unchanged after the stop as well.
    EXPECT_EQ(Manager().CurMonoPolyMoney(), 30);
    EXPECT_TRUE(Manager().NeedShowProgressAnim);
    // Stopping on coins reports them; the coins are the view's to grant.
    ASSERT_TRUE(steps[2].reward);
    EXPECT_EQ(steps[2].reward->slotType, MonopolySlotType::Gold);
    EXPECT_EQ(steps[2].reward->num, 50);
    EXPECT_EQ(Manager().CurMonoPolyMoney(), 30);
}

TEST_F(RulesTest, PointsCompleteTheLevelsTheyFill) {
    // Levels count from 0 and there are four targets, so level 4 means the whole ladder is done.
    // In the three-level case, 10 + 445 = 455 pays 100, 150 and 200 and leaves 5 at level 3.
    struct Case {
        const char* name;
        int level;
        int money;
        int add;
        int wantLevel;
        int wantMoney;
        int wantCompleted;
        bool wantMax;
    } cases[] = {
        {"short of the target", 0, 0, 99, 0, 99, 0, false},
        {"exactly the target", 0, 0, 100, 1, 0, 1, false},
        {"three levels in one call", 0, 10, 100 + 150 + 200 + 5 - 10, 3, 5, 3, false},
        {"the last level twice its target", 3, 0, 2 * 300, 4, 300, 1, true},
        {"past the top, a step back first", 4, 300, 0, 4, 0, 1, true},
        {"past the top, short of the target", 4, 100, 50, 3, 150, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new board for each case also puts the completed count back to 0, so wantCompleted is
        // the count for that one call.
        NewBoard(BoardTypes(), {100, 150, 200, 300});
        Manager().SetCurLevel(c.level);
        Manager().SetCurMonoPolyMoney(c.money);
        // From level 4 the call first steps back to level 3 and then adds. That is why adding 0 to
        // a waiting 300 completes the level again, while 100 + 50 stays at level 3 with 150.
        GameTools::AddMonoPolyMoney(c.add);
        EXPECT_EQ(Manager().CurLevel(), c.wantLevel);
        EXPECT_EQ(Manager().CurMonoPolyMoney(), c.wantMoney);
        EXPECT_EQ(Manager().GetPassRewardCount(), c.wantCompleted);
        EXPECT_EQ(Manager().IsMaxLevel(), c.wantMax);
    }
    EXPECT_EQ(GameTools::GetMonopolyNextTargetNum(3), 300);
    // One past the last target gives -1, so callers must check for it before using the result as a
    // bar's maximum. Without an argument the current level is used.
    EXPECT_EQ(GameTools::GetMonopolyNextTargetNum(4), -1);
    Manager().SetCurLevel(1);
    EXPECT_EQ(GameTools::GetMonopolyNextTargetNum(), 150);
}

TEST_F(RulesTest, TheDoubleCardWalksTheThrowAgainWithoutADie) {
    NewBoard();
    PastTheScript();
    Manager().SetUseDiceCount(10);
    Manager().SetCurrSlot(Slot(1));
    Force(6);
    std::vector<MonopolySlotReward> first;
    ASSERT_TRUE(GameTools::UseDice(first));
    EXPECT_EQ(Manager().CurrSlot(), Slot(7));
    // Taken after the first walk, so the comparisons below show that the second walk spends no
    // die, counts as no throw and does not advance the script.
    const int dice = Manager().DiceCount(), used = Manager().UseDiceCount(), roll = Manager().RollIndex();
    std::vector<MonopolySlotReward> second;
    GameTools::UseDoubleCard(6, [&](std::vector<MonopolySlotReward> steps) { second = std::move(steps); });
    EXPECT_EQ(Indexes(second), (std::vector<int>{8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(second.back().moveState, MonoPolyPlayerMoveState::Stop);
    EXPECT_EQ(Manager().LastSlot(), Slot(7)) << "the second walk's own start";
    EXPECT_EQ(Manager().DiceCount(), dice);
    EXPECT_EQ(Manager().UseDiceCount(), used);
    EXPECT_EQ(Manager().RollIndex(), roll);
}

// One seed per card kind: the seed whose first event draw is that kind.
std::map<MonoPolyEventType, unsigned> SeedsByFirstDraw() {
    std::map<MonoPolyEventType, unsigned> seeds;
    // Stops as soon as all five kinds have a seed. The limit of 1000 keeps the loop finite if a
    // kind never comes up, and the caller then fails on the size.
    for (unsigned seed = 1; seeds.size() < 5 && seed < 1000; ++seed) {
        RandomU::Seed(seed);
        // The source is reseeded before each draw, so a seed stands for its first draw alone.
        // emplace leaves an existing key untouched, which keeps the lowest seed for each kind.
        seeds.emplace(MonopolyEventSlotData::RandomEvent(), seed);
    }
    return seeds;
}

TEST_F(RulesTest, ACardThatRepeatsTheLastOneIsShiftedToTheNext) {
    const auto seeds = SeedsByFirstDraw();
    ASSERT_EQ(seeds.size(), 5u);
    using E = MonoPolyEventType;
    // The shifts do not form a closed ring: GetDice goes to the 20 points card, so a shift never
    // produces the 40 points card.
    const std::map<E, E> next = {{E::GetMonoPolyMoney40, E::GetMonoPolyMoney30},
                                 {E::GetMonoPolyMoney30, E::GetMonoPolyMoney20},
                                 {E::GetMonoPolyMoney20, E::Back},
                                 {E::Back, E::GetDice},
                                 {E::GetDice, E::GetMonoPolyMoney20}};
    for (const auto& [drawn, seed] : seeds) {
        SCOPED_TRACE(static_cast<int>(drawn));
        for (bool repeat : {false, true}) {
            NewBoard();
            PastTheScript();
            Manager().SetCurLevel(1);
            // A Back card returns the token to LastSlot, so this fixes its destination, and the
            // num it reports, at 3.
            Manager().SetLastSlot(Slot(3));
            Manager().SetCurrSlot(Slot(9));
            // Not the drawn kind, or exactly it.
            Manager().SetLastEventType(repeat ? static_cast<int>(drawn) : 0);
            // Must come directly before Move. Any other draw in between would use up the seed's
            // first value and the card would no longer be the expected kind.
            RandomU::Seed(seed);
            MonopolySlotReward step = Slot(9)->Move(true);
            ASSERT_TRUE(step.reward);
            const E want = repeat ? next.at(drawn) : drawn;
            EXPECT_EQ(step.reward->eventType, want);
            // The shifted kind is remembered, not the drawn one, so the next card is compared with
            // what the player really got.
            EXPECT_EQ(Manager().LastEventType(), static_cast<int>(want));
            const auto* event = static_cast<MonopolyEventSlotData*>(Slot(9));
            EXPECT_EQ(event->hadBack, want == E::Back);
            // Level 1's amounts: 40, 30, 20 points; Back to where the walk began; 3 dice.
            const std::map<E, int> num = {{E::GetMonoPolyMoney40, 40}, {E::GetMonoPolyMoney30, 30},
                                          {E::GetMonoPolyMoney20, 20}, {E::Back, 3}, {E::GetDice, 3}};
            EXPECT_EQ(step.reward->num, num.at(want));
            if (want == E::Back) {
                EXPECT_EQ(Manager().CurrSlot(), Slot(3));
                EXPECT_EQ(Manager().CurMonoPolyMoney(), 0) << "the slot returned to pays nothing";
            } else if (want != E::GetDice) {
                EXPECT_EQ(Manager().CurMonoPolyMoney(), num.at(want));
            }
        }
    }
}

TEST_F(RulesTest, PastTheRewardTablesTheirLastRowIsRead) {
    using E = MonoPolyEventType;
    struct Case {
        int level;
        // The 40, 30 and 20 in the kinds' names are the points at level 1 only: the same cards pay
        // 20, 15 and 10 at level 0. Levels 9, 10 and 25 give equal results because the row stops
        // advancing at 9.
        int p40, p30, p20, dice;
    } cases[] = {{0, 20, 15, 10, 3}, {1, 40, 30, 20, 3}, {9, 200, 150, 100, 5}, {10, 200, 150, 100, 5}, {25, 200, 150, 100, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(GameTools::EventRewardPoints(c.level, E::GetMonoPolyMoney40), c.p40);
        EXPECT_EQ(GameTools::EventRewardPoints(c.level, E::GetMonoPolyMoney30), c.p30);
        EXPECT_EQ(GameTools::EventRewardPoints(c.level, E::GetMonoPolyMoney20), c.p20);
        EXPECT_EQ(GameTools::EventRewardDice(c.level), c.dice);
    }
}

TEST_F(RulesTest, AGameDrawnDuringTheScriptIsTheCardGameAndNeverRepeatsOtherwise) {
    NewBoard();
    auto* game = static_cast<MonopolyGameSlotData*>(Slot(14));
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        RandomU::Seed(seed);
        Manager().SetRollIndex(2);
        // Makes the card game the last one played, so the no-repeat rule alone would exclude it.
        // Getting it anyway shows that the script takes precedence.
        Manager().SetLastGameType(static_cast<int>(MonoPolyGameType::FlipBoard));
        MonopolySlotReward step = game->Move(true);
        EXPECT_EQ(game->GameType, MonoPolyGameType::FlipBoard);
        EXPECT_TRUE(game->InGame);
        ASSERT_TRUE(step.reward);
        EXPECT_EQ(step.reward->num, static_cast<int>(MonoPolyGameType::FlipBoard));
        game->GameOver();
        Manager().SetRollIndex(3);
        // Read after the scripted draw and before the next Move, which may replace it.
        const int last = Manager().LastGameType();
        game->Move(true);
        EXPECT_NE(static_cast<int>(game->GameType), last);
        game->GameOver();
        EXPECT_FALSE(game->Move(false).reward) << "passing a game slot starts nothing";
    }
}

TEST_F(RulesTest, ASlotsCopyKeepsItsOwnFieldsButNoLinks) {
    NewBoard();
    auto* event = static_cast<MonopolyEventSlotData*>(Slot(9));
    event->hadBack = true;
    event->LastData = Slot(4);
    auto copy = CopySlotForSave(*event);
    // The argument is passed as a slot of a derived kind, and this checks that the copy is of that
    // kind too, which the static_cast below relies on.
    ASSERT_NE(dynamic_cast<MonopolyEventSlotData*>(copy.get()), nullptr);
    auto* eventCopy = static_cast<MonopolyEventSlotData*>(copy.get());
    EXPECT_TRUE(eventCopy->hadBack);
    EXPECT_EQ(eventCopy->LastData, nullptr);
    EXPECT_EQ(eventCopy->Index, 9);
    EXPECT_EQ(eventCopy->NextSlot, nullptr);
    EXPECT_EQ(eventCopy->PreSlot, nullptr);

    auto* game = static_cast<MonopolyGameSlotData*>(Slot(14));
    game->InGame = true;
    // Differs from the CutFruits a cleared record holds, so the checks after recycling can tell a
    // reset record from one still carrying old values.
    game->GameType = MonoPolyGameType::FlipBoard;
    auto gameCopy = CopySlotForSave(*game);
    auto* g = dynamic_cast<MonopolyGameSlotData*>(gameCopy.get());
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->InGame);
    EXPECT_EQ(g->GameType, MonoPolyGameType::FlipBoard);
    // A recycled record comes back from its pool cleared.
    RecycleSlot(std::move(gameCopy));
    auto again = SaveDataCache::GetFreeData<MonopolyGameSlotData>();
    EXPECT_FALSE(again->InGame);
    EXPECT_EQ(again->GameType, MonoPolyGameType::CutFruits);
    EXPECT_EQ(again->Index, 0);

    // The whole record's copy links the copies to each other, never to the live slots.
    Manager().SetCurrSlot(Slot(9));
    auto record = CopyChristmasForSave(*Manager().record());
    ASSERT_TRUE(record->MapSlotData);
    const auto& ring = *record->MapSlotData;
    EXPECT_TRUE(CheckChristmasRing(*record).empty()) << CheckChristmasRing(*record);
    EXPECT_EQ(record->CurSlot, ring[9].get());
    // Slot 9 still has LastData pointing at slot 4 from above. A single slot's copy drops that
    // link, but the record's copy sets it again to the copied slot 4, since both ends are in the
    // new ring.
    EXPECT_EQ(static_cast<MonopolyEventSlotData&>(*ring[9]).LastData, ring[4].get());
    for (int i = 0; i < 24; ++i) EXPECT_NE(ring[static_cast<size_t>(i)].get(), Slot(i));
    // Hands the copies back, so ring, which refers into the record, must not be used after this.
    ReturnToPools(std::move(record));
}

}  // namespace
}  // namespace tessavel::testing
