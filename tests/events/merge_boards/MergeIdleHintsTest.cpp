// The idle hints: the search over seeded boards of each variant (which rule wins and what the
// hand points at), the result that restarts the egg and door boards' count, and the boards
// themselves — the egg board's wait for 10 s after its tutorial before a drag hint, the early hint
// at 3 s, the box button's hint without a padlock, the farm's stash button on a full board and its
// cow, the hand's close letting the count run again.
#include <optional>
#include <utility>

#include "BoardFixture.h"
#include "board/core/BoardSession.h"
#include "events/merge_boards/MergeBoardIdleHints.h"
#include "events/merge_boards/door/OpenDoorMergeView.h"
#include "events/merge_boards/egg/EasterMergeView.h"
#include "events/merge_boards/farm/NewMergeView.h"
#include "framework/TimeUtility.h"

namespace tessavel::testing {
namespace {

using mergeboard::BoxPadlock;
using mergeboard::IdleBoard;
using mergeboard::IdleCell;
using mergeboard::IdleHint;
using mergeboard::IdleRule;
using mergeboard::IdleTarget;
using mergeboard::Variant;

// An item put on a seeded board.
struct Put {
    // The defaults describe a plain uncovered Normal in the unlocked area, so a row names the
    // leading values it needs and stops: {0, 5} is cell 0 holding item 5. Position decides the
    // meaning, so {15, 6, 1, false, 1} has to spell out type and highest just to reach the one
    // cover. An id of -1 makes the cell empty, while 0 is a real item.
    int cell = 0;
    int id = 0;
    int type = 1;
    bool highest = false;
    int cover = 0;
    bool bubble = false;
    int area = 1;
    bool full = false;  // egg: the container holds its egg
};

// The rows are filled by position, so a new field belongs at the end with a default, or the
// existing rows shift. A hint that points at one cell fills `from` alone; a drag fills both `from`
// and `to`; the button, cow and no-hint rows leave both at -1.
struct HintCase {
    const char* name;
    Variant variant;
    std::vector<Put> items;
    // Every other cell empty, or (full) holding an item under two covers that plays no part.
    bool fullBoard = false;
    std::function<void(IdleBoard&)> extras;
    IdleRule rule;
    IdleTarget target;
    int from = -1;
    int to = -1;
    // Door: a small gold at this cell the board class refuses.
    int refusedGold = -1;
};

// Builds one board from a case and owns the storage that the search reads through a bare pointer.
// Items go in first, then the refused gold, and the case's `extras` come last so that they can
// override the defaults set here.
class SeededBoard {
public:
    // The board size follows the variant: 49 cells for the farm, 48 for the egg, 25 for the door.
    // Cell numbers in a case must stay below that, as nothing here checks them before indexing.
    SeededBoard(const HintCase& c) {
        const int count = c.variant == Variant::Farm ? 49 : c.variant == Variant::Egg ? 48 : 25;
        cells_.assign(size_t(count), IdleCell{});
        // The fillers get ids from 200 upwards, each different, and two covers, so they form no
        // pair and take no drop while still leaving no empty cell. Items of the case then
        // overwrite their own cells.
        if (c.fullBoard)
            for (int i = 0; i < count; ++i) cells_[size_t(i)] = IdleCell{200 + i, 1, 2, false, true, 1};
        for (const Put& p : c.items) {
            IdleCell& cell = cells_[size_t(p.cell)];
            // The whole record is replaced, so a filler's covers do not survive under a listed
            // item. This is also why the refused gold is marked after this loop: marked earlier,
            // the flag would be overwritten here.
            cell = IdleCell{p.id, p.area, p.cover, p.bubble, true, p.type, p.highest, p.full};
        }
        board_.variant = c.variant;
        // This points into `cells_`, so the vector must not grow or be reassigned afterwards, and
        // a copied SeededBoard would still look at the cells of the one it was copied from. Later
        // writes through `cells_` are seen by the search because the storage is the same.
        board_.cells = cells_.data();
        board_.cellCount = count;
        // Area 1 is the open one, which is the default area of a Put. Cases with area 2 or 3
        // therefore stand in a locked area on the boards that test areas.
        board_.haveUnlockAreaId = 1;
        // Past the tutorial and idle long enough for every rule.
        board_.idle = 10.0f;
        // Idle time equal to the needed time already counts as reached: 10.0 against 10.0 lets the
        // pair rules run, while the case that lowers idle to 9.9 gets Wait.
        board_.needTime = 10.0f;
        if (c.refusedGold >= 0) cells_[size_t(c.refusedGold)].unMaxGold = false;
        if (c.extras) c.extras(board_);
    }
    IdleBoard& board() { return board_; }
    // The two lists are working space handed to the search, kept as members so that the caller
    // supplies the storage. The hint itself comes back by value.
    IdleHint Find() { return mergeboard::FindIdleHint(board_, candidates_, covered_); }

private:
    std::vector<IdleCell> cells_;
    std::vector<int> candidates_, covered_;
    IdleBoard board_;
};

constexpr int kGold = 4;

// Many rows seed two rules at once to pin down their order: the expected rule is the winner and
// the other items are the bait. A row expecting None or a later rule shows a condition that blocks
// the earlier one. When the order of the rules changes, these rows tell which pairings moved.
const HintCase kCases[] = {
    // Farm.
    {"the cow's tutorial taps come first, even before a pair", Variant::Farm, {{0, 5}, {1, 5}}, false,
     [](IdleBoard& b) { b.guideCowLeftCount = 1; }, IdleRule::CowFirst, IdleTarget::Cow},
    {"the cow's taps need an empty cell", Variant::Farm, {{0, 5}, {1, 5}}, true,
     [](IdleBoard& b) { b.guideCowLeftCount = 1; }, IdleRule::EqualPair, IdleTarget::Drag, 0, 1},
    {"a seed before a top gold", Variant::Farm, {{3, 31, kGold, true}, {9, 0, 0}}, false, {}, IdleRule::Seed,
     IdleTarget::Cell, 9},
    {"the last top gold in cell order", Variant::Farm, {{3, 31, kGold, true}, {9, 31, kGold, true}}, false, {},
     IdleRule::HighestGold, IdleTarget::Cell, 9},
    {"a box item wants an empty cell", Variant::Farm, {{4, 32, 5}}, false, {}, IdleRule::BoxItem, IdleTarget::Cell, 4},
    {"the top grass while the cow is empty", Variant::Farm, {{6, 17, 2, true}, {0, 5}, {1, 5}}, false, {},
     IdleRule::GrassForCow, IdleTarget::Cell, 6},
    {"the top grass waits while the cow has milk: the pair", Variant::Farm, {{6, 17, 2, true}, {0, 5}, {1, 5}},
     false, [](IdleBoard& b) { b.cowHaveItemCount = 2; }, IdleRule::EqualPair, IdleTarget::Drag, 0, 1},
    {"the higher pair of two: id 8", Variant::Farm, {{0, 5}, {10, 8}, {20, 5}, {30, 8}}, false, {},
     IdleRule::EqualPair, IdleTarget::Drag, 10, 30},
    {"a top Normal is no candidate", Variant::Farm, {{0, 12, 1, true}, {1, 12, 1, true}}, false, {}, IdleRule::None,
     IdleTarget::None},
    {"onto a single cover", Variant::Farm, {{2, 6}, {15, 6, 1, false, 1}}, false, {}, IdleRule::OntoCover,
     IdleTarget::Drag, 2, 15},
    {"not onto a double cover", Variant::Farm, {{2, 6}, {15, 6, 1, false, 2}}, false, {}, IdleRule::None,
     IdleTarget::None},
    {"a bubble is never one of a pair", Variant::Farm, {{2, 6}, {15, 6, 1, false, 0, true}}, false, {},
     IdleRule::None, IdleTarget::None},
    {"a bubble is never dragged onto a cover", Variant::Farm, {{2, 6, 1, false, 0, true}, {15, 6, 1, false, 1}},
     false, {}, IdleRule::None, IdleTarget::None},
    {"a locked area's items are left out", Variant::Farm, {{2, 6}, {40, 6, 1, false, 0, false, 2}, {41, 0, 0, false, 0, false, 2}},
     false, {}, IdleRule::None, IdleTarget::None},
    {"a locked area's empty cell still counts as empty", Variant::Farm, {{48, -1, -1, false, 0, false, 2}}, true,
     [](IdleBoard& b) { b.guideCowLeftCount = 1; }, IdleRule::CowFirst, IdleTarget::Cow},
    {"the stash button on a full board", Variant::Farm, {}, true,
     [](IdleBoard& b) {
         // Both a stash entry and boxes are present, so the row also proves that the stash button
         // is chosen ahead of the box button when no cell is empty.
         b.stashCount = 1;
         b.boxCount = 3;
     },
     IdleRule::Stash, IdleTarget::StashButton},
    {"the cow again with milk left", Variant::Farm, {}, false,
     [](IdleBoard& b) {
         // The boxes would earn the box button's hint by themselves, as a later row shows; with
         // milk left and empty cells on the board the cow comes before them.
         b.cowHaveItemCount = 1;
         b.boxCount = 3;
     },
     IdleRule::CowAgain, IdleTarget::Cow},
    {"the farm's box button needs no empty cell", Variant::Farm, {}, true, [](IdleBoard& b) { b.boxCount = 1; },
     IdleRule::BoxButton, IdleTarget::BoxButton},
    {"the book last", Variant::Farm, {}, true, [](IdleBoard& b) { b.bookHasReward = true; }, IdleRule::Book,
     IdleTarget::BookButton},
    // Egg.
    {"a full container first", Variant::Egg, {{0, 5}, {1, 5}, {7, 22, 3, false, 0, false, 1, true}}, false, {},
     IdleRule::FullContainer, IdleTarget::Cell, 7},
    {"an egg and an empty container: the container, the egg nudged", Variant::Egg, {{3, 21, 0}, {7, 22, 3}}, false,
     {}, IdleRule::EggIntoContainer, IdleTarget::Cell, 7, 3},
    {"the top carrot before the top Normal", Variant::Egg, {{3, 12, 1, true}, {7, 20, 2, true}}, false, {},
     IdleRule::TopProducer, IdleTarget::Cell, 7},
    {"the top producers want an empty cell", Variant::Egg, {{3, 12, 1, true}, {4, 5}, {5, 5}}, true, {},
     IdleRule::EqualPair, IdleTarget::Drag, 4, 5},
    {"no pair before the idle time is reached", Variant::Egg, {{4, 5}, {5, 5}}, false,
     [](IdleBoard& b) { b.idle = 9.9f; }, IdleRule::Wait, IdleTarget::None},
    {"the higher id first", Variant::Egg, {{4, 5}, {5, 5}, {30, 9}, {47, 9}}, false, {}, IdleRule::EqualPair,
     IdleTarget::Drag, 30, 47},
    {"the box button without a padlock", Variant::Egg, {}, false, [](IdleBoard& b) { b.boxCount = 1; },
     IdleRule::BoxButton, IdleTarget::BoxButton},
    {"the box button with its padlock hidden, for the stash", Variant::Egg, {}, false,
     [](IdleBoard& b) {
         // The box count is left alone here, so the stash entry by itself is what makes the button
         // worth pointing at once the padlock is hidden.
         b.stashCount = 1;
         b.padlock = BoxPadlock::Hidden;
     },
     IdleRule::BoxButton, IdleTarget::BoxButton},
    {"no box button while the padlock shows", Variant::Egg, {}, false,
     [](IdleBoard& b) {
         // The same box count without a padlock gives the button's hint two rows up, so the shown
         // padlock is the one thing that turns this result into None.
         b.boxCount = 1;
         b.padlock = BoxPadlock::Shown;
     },
     IdleRule::None, IdleTarget::None},
    {"no box button on a full board: the last small gold", Variant::Egg, {{10, 27, kGold}, {20, 28, kGold}}, true,
     [](IdleBoard& b) { b.boxCount = 1; }, IdleRule::FullBoard, IdleTarget::Cell, 20},
    {"the pass's rewards last", Variant::Egg, {}, false, [](IdleBoard& b) { b.progressAwardCount = 1; },
     IdleRule::ProgressGift, IdleTarget::ProgressGiftButton},
    {"the egg board tests no area", Variant::Egg, {{2, 6, 1, false, 0, false, 3}, {3, 6, 1, false, 0, false, 3}},
     false, {}, IdleRule::EqualPair, IdleTarget::Drag, 2, 3},
    // Door.
    {"the door once its key level is reached", Variant::Door, {{0, 0, 0}, {5, 31, kGold, true}}, false,
     [](IdleBoard& b) { b.doorUnlock = true; }, IdleRule::Door, IdleTarget::Cell, 0},
    {"the door waits for its key level", Variant::Door, {{0, 0, 0}, {5, 31, kGold, true}}, false, {},
     IdleRule::HighestGold, IdleTarget::Cell, 5},
    {"the top Cosmetics before the top Gift and Normal", Variant::Door,
     {{1, 13, 1, true}, {2, 26, 3, true}, {4, 21, 2, true}}, false, {}, IdleRule::TopProducer, IdleTarget::Cell, 4},
    {"the top Gift before the top Normal", Variant::Door, {{1, 13, 1, true}, {2, 26, 3, true}}, false, {},
     IdleRule::TopProducer, IdleTarget::Cell, 2},
    {"the Gift pair before the Normal pair", Variant::Door, {{1, 4}, {2, 4}, {10, 23, 3}, {20, 23, 3}}, false, {},
     IdleRule::EqualPair, IdleTarget::Drag, 10, 20},
    {"within a type the lower id first", Variant::Door, {{1, 24, 3}, {2, 24, 3}, {10, 23, 3}, {20, 23, 3}}, false,
     {}, IdleRule::EqualPair, IdleTarget::Drag, 10, 20},
    {"the candidate with the higher type goes onto its cover", Variant::Door,
     {{1, 4}, {3, 23, 3}, {8, 4, 1, false, 1}, {9, 23, 3, false, 1}}, false, {}, IdleRule::OntoCover, IdleTarget::Drag,
     3, 9},
    {"a small gold the board class refuses is not pointed at", Variant::Door, {{10, 27, kGold}}, true, {},
     IdleRule::None, IdleTarget::None, -1, -1, 10},
};

// Each row gets its own SeededBoard, so nothing carries over between cases. The checks are EXPECTs
// labelled with the row's name, which lets one run report all the rows that differ instead of
// stopping at the first.
TEST(MergeIdleHintsRules, EachSeededBoardGetsItsHint) {
    for (const HintCase& c : kCases) {
        SeededBoard seeded(c);
        const IdleHint hint = seeded.Find();
        EXPECT_EQ(hint.rule, c.rule) << c.name;
        EXPECT_EQ(hint.target, c.target) << c.name;
        EXPECT_EQ(hint.from, c.from) << c.name;
        EXPECT_EQ(hint.to, c.to) << c.name;
    }
}

// The result is the idle time at which the count restarts: the five early rules give 3 whatever
// was passed in, and the others hand back the needed time, here 10. Wait belongs to the second
// group, so a search that finds a pair too early does not cut the count short.
TEST(MergeIdleHintsRules, EarlyHintsRestartTheCountAtThreeSeconds) {
    struct {
        IdleRule rule;
        float result;
    } const rows[] = {{IdleRule::FullContainer, 3}, {IdleRule::EggIntoContainer, 3}, {IdleRule::Door, 3},
                      {IdleRule::HighestGold, 3},   {IdleRule::TopProducer, 3},      {IdleRule::Wait, 10},
                      {IdleRule::EqualPair, 10},    {IdleRule::BoxButton, 10},       {IdleRule::None, 10}};
    for (const auto& row : rows) {
        IdleHint hint;
        hint.rule = row.rule;
        EXPECT_FLOAT_EQ(mergeboard::IdleHintResult(hint, 10.0f), row.result) << int(row.rule);
    }
    // The needed time changes between 4 and 5: up to the first value tested the wait is 3 s, from
    // the second it is 10 s. Testing both neighbours catches a comparison that is off by one.
    EXPECT_FLOAT_EQ(mergeboard::IdleNeedTime(4), 3.0f);
    EXPECT_FLOAT_EQ(mergeboard::IdleNeedTime(5), 10.0f);
}

TEST(MergeIdleHintsRules, TheScanSortsItsCandidatesAndKeepsSingleCoversApart) {
    // Egg: ids descending; a covered item, a bubble, a top item, a container and an egg are no
    // candidates; the single cover goes to the covered list, the double one nowhere.
    HintCase c{"", Variant::Egg,
               {{0, 3}, {1, 9}, {2, 3, 1, false, 1}, {3, 4, 1, false, 2}, {4, 7, 1, false, 0, true}, {5, 12, 1, true},
                {6, 22, 3}, {7, 21, 0}, {8, 9}},
               false, {}, IdleRule::None, IdleTarget::None};
    // The rule and target given above are placeholders that this test does not read; it calls the
    // scan and the sort themselves rather than the full search.
    SeededBoard seeded(c);
    std::vector<int> candidates, covered;
    const mergeboard::IdleScan scan = mergeboard::ScanIdleBoard(seeded.board(), candidates, covered);
    // The scan gathers cells in board order and the sort is a separate step. Cells 0, 1 and 8 hold
    // ids 3, 9 and 9, so ids descending puts the two nines first, with cell 1 ahead of cell 8, and
    // the three last: {1, 8, 0}.
    mergeboard::SortIdleCandidates(seeded.board(), candidates);
    EXPECT_EQ(candidates, (std::vector<int>{1, 8, 0}));
    EXPECT_EQ(covered, std::vector<int>{2});
    EXPECT_TRUE(scan.hasEmpty);
    // Cell 7 holds the egg, the item of type 0. Cell 6 is the container whose `full` flag is
    // unset, and the `highest` array is indexed by item type, so the top Normal in cell 5 appears
    // under index 1.
    EXPECT_EQ(scan.first, 7);
    EXPECT_EQ(scan.emptyContainer, 6);
    EXPECT_EQ(scan.highest[1], 5);
}

// ---- On the boards -------------------------------------------------------------------------------

class IdleBoardTest : public MergeBoardTest {
protected:
    IdleBoardTest(int theme, int cells) : MergeBoardTest(theme, cells, cells) {
        engine::AssetStore::Instance().RegisterTemplate(
            std::string("Main/") + MergeBoardPanel::kSingleHandGuide,
            [](engine::Transform* parent) { return BuildStandIn(parent, MergeBoardPanel::kSingleHandGuide); });
        for (int i = 0; i < cells; ++i) Raw(i).ItemId = -1;
        // Today's pass pop-up has been seen.
        Merge().SetLastShowProgressGiftTime(TimeUtility::GetTodayStartTimestamp());
        // The handlers are members with initialisers, so they already exist when the constructor's
        // body registers them. They record where the hand was sent, which is how a test tells a
        // tap hint from a drag hint.
        EventManager::Instance().RegisterEvent<engine::Vector3>(EventName::SingleHandGuidePositionAlwaysTouch, onTap_);
        EventManager::Instance().RegisterEvent<FirstLevelGuidePositions>(EventName::DragNewMergeItem, onDrag_);
    }
    // The event manager outlives the fixture and the handlers capture `this`, so they have to be
    // taken out here; a later event would otherwise write into a destroyed test.
    ~IdleBoardTest() override {
        EventManager::Instance().UnRegisterEvent<engine::Vector3>(EventName::SingleHandGuidePositionAlwaysTouch, onTap_);
        EventManager::Instance().UnRegisterEvent<FirstLevelGuidePositions>(EventName::DragNewMergeItem, onDrag_);
    }
    // Opens the board, lets its opening run for 0.6 s and then zeroes the idle count, so the times
    // in a test are measured from the return of this call. The result can be null, and the tests
    // assert on it.
    template <class B>
    B* OpenOverHome(const std::string& name) {
        UIManager::Instance().ShowPanel("HelpGameUIPanel", {}, false);
        B* board = OpenAs<B>(name);
        Advance(0.6f);
        // Counted from here.
        if (board) board->ResetIdleTime();
        return board;
    }
    // The board's own frames of `seconds` in steps of `dt`, then one engine frame for what the
    // hint hands on to the next frame.
    void Idle(MergeBoardPanel* board, float seconds, float dt = 0.25f) {
        // The half-step margin keeps rounding in `t` from adding or losing a step: 2.75 s at 0.25
        // s makes 11 steps, 3.25 s makes 13. Small steps matter, since the board searches within
        // its own frames and one large step would blur when a hint came.
        for (float t = 0; t < seconds - dt / 2; t += dt) board->Step(dt);
        Step();
    }
    // Gives the cell's world position, not its view, because that is what the hint events carry
    // and what the tests compare with.
    static engine::Vector3 At(MergeBoardPanel* b, int i) { return b->newMergeItems[size_t(i)]->transform()->position(); }
    static bool HandShown() { return Shown(MergeBoardPanel::kSingleHandGuide); }
    // The hand closes at the player's touch, running its close action.
    void CloseHand() {
        // The assertions in this helper leave the helper alone, not the test that called it. The
        // wait at the end matters for what follows: until the hand has really gone, a check that
        // no new hand is shown would see the old one.
        UIPanel* hand = UIManager::Instance().GetPanel(MergeBoardPanel::kSingleHandGuide);
        ASSERT_TRUE(hand);
        ASSERT_TRUE(hand->CloseCallback) << "the board's close action";
        // The action is taken off the panel before it runs, so the panel no longer holds it when
        // it is removed and it cannot run a second time.
        std::exchange(hand->CloseCallback, nullptr)();
        UIManager::Instance().RemovePanel(MergeBoardPanel::kSingleHandGuide, {}, false);
        ASSERT_TRUE(StepUntil([] { return !HandShown(); }, 1.0f));
    }

    // Empty until the matching event fires. A test that expects a second hint, or none, must reset
    // it first, as the earlier position otherwise stays.
    std::optional<engine::Vector3> tapped;
    std::optional<FirstLevelGuidePositions> dragged;

private:
    // Kept as a member because unregistering needs the same handler that was registered.
    EventManager::ValueHandler<engine::Vector3> onTap_ =
        EventManager::ValueHandler<engine::Vector3>::From([this](const engine::Vector3& at) { tapped = at; });
    EventManager::ValueHandler<FirstLevelGuidePositions> onDrag_ =
        EventManager::ValueHandler<FirstLevelGuidePositions>::From(
            [this](const FirstLevelGuidePositions& p) { dragged = p; });
};

class EggIdleTest : public IdleBoardTest {
protected:
    EggIdleTest() : IdleBoardTest(20002, 48) {}
};

class DoorIdleTest : public IdleBoardTest {
protected:
    DoorIdleTest() : IdleBoardTest(20001, 25) {}
};

class FarmIdleTest : public IdleBoardTest {
protected:
    FarmIdleTest() : IdleBoardTest(20000, 49) {}
};

// A pair is the only thing to hint at, so no early rule can fire. After 9 s there is no hand and
// the count still stands above 8.5, which shows that the searches made from 3 s on did not restart
// it. Another 1.25 s takes it past 10 and the drag hint appears.
TEST_F(EggIdleTest, AfterTheTutorialTheDragHintWaitsForTenSecondsIdle) {
    Raw(10).ItemId = 5;
    Raw(30).ItemId = 5;
    EasterMergeView* board = OpenOverHome<EasterMergeView>("EasterMergeView");
    ASSERT_TRUE(board);
    Idle(board, 9.0f);
    EXPECT_FALSE(HandShown()) << "searched every frame from 3 s, nothing before 10 s";
    EXPECT_GT(board->timeDown(), 8.5f) << "the count runs on while the search waits";
    Idle(board, 1.25f);
    ASSERT_TRUE(HandShown());
    EXPECT_TRUE(board->inAutoGuide());
    ASSERT_TRUE(dragged);
    EXPECT_EQ(dragged->StartPosition, At(board, 10));
    EXPECT_EQ(dragged->EndPosition, At(board, 30));
    EXPECT_FALSE(tapped);
    EXPECT_FLOAT_EQ(board->timeDown(), 0.0f);
    // A full second passes with the hand up and the count stays at zero. Closing the hand runs the
    // board's close action, which is what clears `inAutoGuide` and lets the next half second
    // count.
    board->Step(1.0f);
    EXPECT_FLOAT_EQ(board->timeDown(), 0.0f) << "no count while the hand is up";
    // The player's touch closes the hand; the count runs again.
    CloseHand();
    EXPECT_FALSE(board->inAutoGuide());
    board->Step(0.5f);
    EXPECT_GT(board->timeDown(), 0.4f);
}

// The board around the producer is empty, which the top-producer rule needs. The two checks at
// 2.75 s and 3.25 s enclose the 3 s mark with one step to spare on either side.
TEST_F(EggIdleTest, ATopProducerIsPointedAtAfterThreeSecondsAndTheCountStartsOver) {
    Raw(7).ItemId = 12;  // the top of the main chain
    EasterMergeView* board = OpenOverHome<EasterMergeView>("EasterMergeView");
    ASSERT_TRUE(board);
    Idle(board, 2.75f);
    EXPECT_FALSE(HandShown());
    Idle(board, 0.5f);
    ASSERT_TRUE(HandShown());
    ASSERT_TRUE(tapped);
    EXPECT_EQ(*tapped, At(board, 7));
    EXPECT_FLOAT_EQ(board->timeDown(), 0.0f);
}

// The hand can point at one place, so it goes to the container in cell 20 while the egg in cell 8
// and the container nudge together to show that they belong to each other.
TEST_F(EggIdleTest, AnEggAndAnEmptyContainerNudgeEachOtherUnderTheHand) {
    Raw(8).ItemId = 21;   // the egg
    Raw(20).ItemId = 22;  // a container without its egg
    EasterMergeView* board = OpenOverHome<EasterMergeView>("EasterMergeView");
    ASSERT_TRUE(board);
    Idle(board, 3.25f);
    ASSERT_TRUE(tapped);
    EXPECT_EQ(*tapped, At(board, 20)) << "the hand on the container";
    EXPECT_TRUE(board->newMergeItems[8]->guiding());
    EXPECT_TRUE(board->newMergeItems[20]->guiding());
}

// First half: with no padlock ever made, two boxes are enough for the button's hint after 10 s.
// Second half: the same board with the padlock put up stays quiet for just as long.
TEST_F(EggIdleTest, TheBoxButtonIsPointedAtThoughTheBoardNeverMadeAPadlock) {
    Merge().SetBoxCount(2);
    EasterMergeView* board = OpenOverHome<EasterMergeView>("EasterMergeView");
    ASSERT_TRUE(board);
    ASSERT_FALSE(board->boxBtnLockAnim()) << "the egg board has no padlock";
    Idle(board, 10.25f);
    ASSERT_TRUE(tapped) << "the box button's hint";
    EXPECT_EQ(*tapped, board->_boxBtn->transform()->position());
    // With the padlock up the button is not pointed at.
    CloseHand();
    board->UpdateBoxBtnLocked(true);
    ASSERT_TRUE(board->boxBtnLockAnim());
    // The first hint's position has to be cleared, or the check below would see it. The hand was
    // also closed before this, because the count stands still while a hand is up and the second
    // wait would then prove nothing.
    tapped.reset();
    Idle(board, 10.25f);
    EXPECT_FALSE(tapped);
    EXPECT_FALSE(HandShown());
}

// The first wait shows the early rule winning over the pair that is already on the board. With the
// top item gone, the pair has to wait its full time: nothing at 9.75 s, the drag from cell 10 to
// cell 20 at 10.25 s.
TEST_F(DoorIdleTest, TheDoorBoardPointsAtItsTopItemAfterThreeSecondsAndAtAPairAfterTen) {
    Raw(4).ItemId = 12;  // the top of the main chain
    Raw(10).ItemId = 23;
    Raw(20).ItemId = 23;
    OpenDoorMergeViewBase* board = OpenOverHome<OpenDoorMergeViewBase>(OpenDoorMergeView::kPanelName);
    ASSERT_TRUE(board);
    ASSERT_EQ(board->newMergeItems.size(), 25u);
    Idle(board, 3.25f);
    ASSERT_TRUE(tapped);
    EXPECT_EQ(*tapped, At(board, 4));
    EXPECT_FALSE(dragged);
    CloseHand();
    // The top item gone, the pair waits for 10 s.
    board->newMergeItems[4]->ItemInit();
    tapped.reset();
    Idle(board, 9.75f);
    EXPECT_FALSE(HandShown());
    Idle(board, 0.5f);
    ASSERT_TRUE(dragged);
    EXPECT_EQ(dragged->StartPosition, At(board, 10));
    EXPECT_EQ(dragged->EndPosition, At(board, 20));
}

// The ids run from 1 to 11 and repeat, so equal items are plentiful, but two covers on each keep
// them out of the pair and cover rules. With no empty cell and one entry in the stash, the stash
// button is what remains.
TEST_F(FarmIdleTest, AFullBoardPointsAtTheStashButtonEveryThreeSeconds) {
    for (int i = 0; i < 49; ++i) {
        Raw(i).ItemId = 1 + i % 11;
        Raw(i).CoverCount = 2;
    }
    Merge().AddSimpleSaveCellData(NewMergeCellData{1, 0, 4, true});
    NewMergeView* board = OpenOverHome<NewMergeView>(NewMergeView::kPanelName);
    ASSERT_TRUE(board);
    // The stash button the farm layer shows.
    auto* stash = StretchedRectNode("SaveCellBtn", board->transform());
    // The board takes the button from this field when it points at it, so the field is set after
    // opening and before the idle time runs.
    board->_saveCellBtn = stash;
    Idle(board, 2.75f);
    EXPECT_FALSE(HandShown());
    Idle(board, 0.5f);
    ASSERT_TRUE(tapped);
    EXPECT_EQ(*tapped, stash->position());
    EXPECT_TRUE(board->inAutoGuide());
}

// The pair in cells 0 and 1 is there to lose: one cow tap is still owed and there are empty cells.
// The board answers by firing an event in place of showing the hand, so `inAutoGuide` stays false
// and no drag is sent.
TEST_F(FarmIdleTest, TheCowsHintLeavesTheHandToTheFarmLayer) {
    Raw(0).ItemId = 5;
    Raw(1).ItemId = 5;
    Merge().SetGuideCowLeftCount(1);
    NewMergeView* board = OpenOverHome<NewMergeView>(NewMergeView::kPanelName);
    ASSERT_TRUE(board);
    // Counting has to start before the idle time, since the event is fired during it.
    Count(EventName::GuideCowClick);
    Idle(board, 3.25f);
    EXPECT_EQ(fired[std::string(EventName::GuideCowClick)].size(), 1u);
    EXPECT_FALSE(dragged) << "the cow before the pair";
    EXPECT_FALSE(board->inAutoGuide()) << "no hand of this board's";
}

}  // namespace
}  // namespace tessavel::testing
