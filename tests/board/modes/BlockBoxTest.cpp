// The block box's hint, magnet and guide and the slot drag area: which block or loose piece a
// hint takes, what it costs and locks, how a magnet spends its two placements, when a slot drag
// reaches the block and how the slot's bottom follows the board background.
#include <gtest/gtest.h>

#include <optional>

#include "BlockFixture.h"
#include "gamedata/seams/AppServices.h"
#include "board/core/LevelFlow.h"
#include "board/core/GameBgTools.h"
#include "engine/ui/Image.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {
namespace {

using engine::Vector2;
using Cells = std::vector<Vector2>;

// Drives the box through posted events and records the answers in members, so a test fires one
// event and then compares lists, counters and item counts. The recorders belong to the fixture
// object, so they start empty for a new test but carry over between the cases of a loop inside one
// test.
class BlockBoxTest : public testing::BlockFixture {
protected:
    void SetUp() override {
        BlockFixture::SetUp();
        // The address of a fixture member is handed out here, so TearDown resets the services
        // before this object is destroyed.
        AppServices::Instance().SetAnalytics(&analytics);
        // The handlers capture this and are kept as members because UnRegisterEvent is given the
        // same handler that was registered. A handler left registered past TearDown would write
        // into a destroyed fixture.
        hintOver = EventManager::ValueHandler<bool>::From([this](const bool& given) { hintResults.push_back(given); });
        gold = EventManager::ValueHandler<int>::From([this](const int& change) { goldChanges.push_back(change); });
        checkWin = EventManager::Handler::From([this](const EventObject&) { ++wins; });
        guidePositions = EventManager::ValueHandler<FirstLevelGuidePositions>::From(
            [this](const FirstLevelGuidePositions& p) { guideAt = p; });
        EventManager& e = EventManager::Instance();
        e.RegisterEvent(EventName::HintOver, hintOver);
        e.RegisterEvent(EventName::CostRefreshGold, gold);
        e.RegisterEvent(EventName::CheckWin, checkWin);
        e.RegisterEvent(EventName::FirstLevelHandGuidePosition, guidePositions);
    }
    void TearDown() override {
        EventManager& e = EventManager::Instance();
        e.UnRegisterEvent(EventName::HintOver, hintOver);
        e.UnRegisterEvent(EventName::CostRefreshGold, gold);
        e.UnRegisterEvent(EventName::CheckWin, checkWin);
        e.UnRegisterEvent(EventName::FirstLevelHandGuidePosition, guidePositions);
        AppServices::Instance().ResetForTests();
        BlockFixture::TearDown();
    }

    UserData& User() { return *GameDataManager::Instance().UserData; }
    void SetItems(int hintFree, int hint, int goldCount) {
        // UpdateItemCount takes a change, not a total, so the current count is subtracted first:
        // with 3 free hints held and 1 wanted, the change is -2. This makes the result independent
        // of what an earlier case left behind.
        User().UpdateItemCount(ItemType::HintFree, hintFree - User().GetItemCount(ItemType::HintFree), false, false);
        User().UpdateItemCount(ItemType::Hint, hint - User().GetItemCount(ItemType::Hint), false, false);
        User().UpdateItemCount(ItemType::Gold, goldCount - User().GetItemCount(ItemType::Gold), false, false);
    }
    // Deals the slots (slot order by rank) and lays them out.
    void Deal() {
        GameTools::UpdateBlockSuggestList();
        GameTools::UpdateBlockShow();
    }
    // The undealt block holding `cell` is laid on the board as a loose group.
    Piece* MakeLoose(LevelGameData& level, Vector2 cell) {
        auto& list = *level.BlockBoxList;
        for (size_t i = 0; i < list.size(); ++i) {
            // The match is against the front piece of a block, so `cell` has to be the block's
            // first cell; for a later cell of a block the search ends in nullptr.
            if (list[i]->front()->TemplateData.Pos != cell) continue;
            Piece* first = list[i]->front().get();
            for (auto& p : *list[i]) {
                // The piece changes tables: it leaves the undealt table and enters the board
                // table, which is how the box tells a piece on the board from one still to deal.
                // The reference stored in PieceTable also keeps the returned raw pointer valid
                // once the block's list is erased below.
                level.BlockPieceTable->erase(p->TemplateData.Pos);
                (*level.PieceTable)[p->TemplateData.Pos] = p;
                p->transform()->SetParent(level.ScaleRoot.get(), false);
                p->gameObject()->SetActive(true);
            }
            // Erasing shifts the later blocks down, so the index is not used again and the method
            // returns at once.
            list.erase(list.begin() + std::ptrdiff_t(i));
            return first;
        }
        return nullptr;
    }
    // False for a null piece and for a piece without LevelData, so callers can pass a lookup
    // result straight in.
    static bool Home(const Piece* p) {
        return p && p->LevelData && p->LevelData->PieceState == int(PieceStateID::Complete);
    }
    // True for an empty list, so a caller needs a block known to hold pieces for this to prove
    // anything.
    bool AllHome(const BlockPieces& pieces) {
        return std::all_of(pieces.begin(), pieces.end(), [](const engine::Ref<Piece>& p) { return Home(p.get()); });
    }
    BlockBoxDrag* DragArea(int slot) {
        // The path is relative to the box, such as "Slot2/DragArea" for slot 2. The result of Find
        // is dereferenced unchecked, so the slot number must be one the box really has.
        return box->transform()->Find("Slot" + std::to_string(slot) + "/DragArea")->gameObject()->GetComponent<BlockBoxDrag>();
    }

    EventManager::ValueHandler<bool> hintOver;
    EventManager::ValueHandler<int> gold;
    EventManager::Handler checkWin;
    EventManager::ValueHandler<FirstLevelGuidePositions> guidePositions;
    // One entry per HintOver event, so the size shows how many answers came and the value whether
    // a hint was given.
    std::vector<bool> hintResults;
    // Signed changes, negative when gold is spent.
    std::vector<int> goldChanges;
    // Counts CheckWin posts, which ask for a check; it does not mean that the level was won.
    int wins = 0;
    // Stays empty until the guide posts its positions, which tells "never posted" from a position
    // at the origin.
    std::optional<FirstLevelGuidePositions> guideAt;
    KeptAnalytics analytics;
};

// Slot 0: a border pair (0,2)-(0,3); slot 1: an inner pair (2,2)-(2,3); slot 2: the corner (5,5).
TEST_F(BlockBoxTest, AHintTakesTheBlockOfTheRightSlotOrALoosePieceAndPays) {
    // A row sets up the slots, the items and the request, then gives the expected target, the
    // counts left over and the analytics events in the order sent.
    struct Case {
        const char* name;
        int hintFree, hint, goldCount;
        HintData request;
        bool innerSlot;      // slot 1 holds the inner pair (else a border block)
        bool emptyContainer; // slot 1's container shows nothing
        bool loose;          // a loose piece (4,4) lies on the board
        Vector2 hinted;      // a cell of the hinted block or piece; (-1, -1): none
        int freeLeft, hintLeft, goldLeft;
        std::vector<std::string> events;
        bool pictureLevel = false;  // a daily picture level instead of a main-path one
    };
    // Rows one and two differ in hintFree alone: with a free hint the inner pair in slot 1 is
    // taken and the hint item is kept, without one the item is spent on slot 0. In the fourth row
    // slot 0 still shows its border pair, yet the loose piece is taken: an empty preferred slot
    // does not fall back to another slot. Gold goes from 1000 to 650, a price of 350.
    const Case cases[] = {
        {"a free hint prefers the block without a border piece", 1, 1, 0, {.UseItem = true}, true, false, false,
         {2, 2}, 0, 1, 0, {"level_use_hint"}},
        {"a hint item takes the first filled slot", 0, 1, 0, {.UseItem = true}, true, false, false, {0, 2}, 0, 0, 0,
         {"level_use_hint"}},
        {"a free hint with border blocks only takes the first slot", 1, 0, 0, {.UseItem = true}, false, false,
         false, {0, 2}, 0, 0, 0, {"level_use_hint"}},
        {"the preferred slot shows nothing: a loose piece", 1, 0, 0, {.UseItem = true}, true, true, true, {4, 4},
         0, 0, 0, {"level_use_hint"}},
        {"gold pays the price", 0, 0, 1000, {.UseGold = true}, true, false, false, {0, 2}, 0, 0, 650,
         {"get_hint", "level_use_hint"}},
        {"a repeated free hint pays nothing", 0, 0, 0, {}, true, false, false, {0, 2}, 0, 0, 0, {}},
        {"nothing to hint: refused, nothing paid", 1, 1, 1000, {.UseItem = true}, true, true, false, {-1, -1}, 1,
         1, 1000, {}},
        {"a daily picture level reports the picture hint", 0, 1, 0, {.UseItem = true}, true, false, false, {0, 2},
         0, 0, 0, {"puzzle_use_hint"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cells slot1 = c.innerSlot ? Cells{{2, 2}, {2, 3}} : Cells{{5, 2}, {5, 3}};
        LevelGameData* level = MakeLevel({{{0, 2}, {0, 3}}, slot1});
        ASSERT_TRUE(level);
        // Every block first gets the same late rank, then three get 1, 2 and 3, so these three
        // fill slots 0, 1 and 2 and the rest wait as refills.
        RankAll(*level, 10);
        Rank(*level, {0, 2}, 1);
        Rank(*level, slot1.front(), 2);
        Rank(*level, {5, 5}, 3);
        // Must come before Deal, so that (4,4) has left the undealt list and cannot be dealt into
        // a slot or used as a refill.
        Piece* loose = c.loose ? MakeLoose(*level, {4, 4}) : nullptr;
        Deal();
        ASSERT_TRUE(SlotHolds(*level, 1, slot1.front()));
        if (c.emptyContainer) {
            // Moves the pieces out of the container but leaves BlockShowMap as it is, so the map
            // still lists a block while the slot shows nothing. The hint has to go by what the
            // container shows.
            for (auto& p : **level->BlockShowMap->find(1)) p->transform()->SetParent(pool, false);
            if (c.hinted.x < 0) {
                // Every container empty and no loose piece.
                for (int s : {0, 2})
                    for (auto& p : **level->BlockShowMap->find(s)) p->transform()->SetParent(pool, false);
            }
        }
        SetItems(c.hintFree, c.hint, c.goldCount);
        // Replaces the level's kind after the build, so the board and slots are the same as in the
        // other rows and just the report differs.
        if (c.pictureLevel) {
            level->LevelGameSaveData->ActivityLevelType = 0;
            level->LevelInfoBaseData =
                std::make_shared<LevelInfoBaseData>(LevelInfoBaseData{.ID = 3, .LevelType = int(LevelType::Daily)});
        }
        // Cleared after the set-up, so that whatever building, dealing and SetItems posted is not
        // counted as the hint's doing.
        analytics.Clear();
        hintResults.clear();
        goldChanges.clear();
        wins = 0;

        // The answer, the payment and the report are all checked before a frame is stepped, so
        // they have to happen inside this call. The gold refresh event is the exception and
        // follows a frame later.
        EventManager::Instance().FireValueEvent(EventName::HintPiece, c.request);
        ASSERT_EQ(hintResults.size(), 1u);
        EXPECT_EQ(User().GetItemCount(ItemType::HintFree), c.freeLeft);
        EXPECT_EQ(User().GetItemCount(ItemType::Hint), c.hintLeft);
        EXPECT_EQ(User().GetItemCount(ItemType::Gold), c.goldLeft);
        EXPECT_EQ(analytics.SentNames(), c.events);
        if (!c.events.empty()) {
            // The last report is the use of the hint; with gold, a get_hint report precedes it.
            const auto& report = analytics.sent().back().parameters;
            EXPECT_EQ(report.at("way"), c.request.UseGold ? "1" : "0");
            if (c.pictureLevel) {
                EXPECT_EQ(report.at("type"), "calendar");
                EXPECT_EQ(report.at("date").size(), 8u);
                EXPECT_EQ(report.at("pieces_num"), std::to_string(GameTools::GetPieceShowCount(level)));
            } else {
                EXPECT_EQ(report.at("level_num"), "1");
            }
        }
        if (c.hinted.x < 0) {
            EXPECT_FALSE(hintResults[0]);
            EXPECT_FALSE(level->IsPlayAnim) << "no lock";
            // A frame is stepped first because a gold change would be posted a frame late; without
            // it the empty list would prove nothing.
            frames_.Step();
            EXPECT_TRUE(goldChanges.empty());
            Leave();
            continue;
        }
        EXPECT_TRUE(hintResults[0]);
        ASSERT_TRUE(level->PutPiece);
        EXPECT_TRUE(GroupHolds(level->PutPiece.get(), c.hinted)) << "hinted the block of " << c.hinted;
        EXPECT_EQ(level->PutBackBorderPiece.get(), level->PutPiece.get());
        EXPECT_TRUE(level->IsPlayAnim) << "input locked while it flies";
        // Read before stepping, as the countdown runs with the frames. The waits below are
        // measured from it, with a margin for the placement to finish.
        const float lock = BoardPlayServices::Instance().countdownLock().leftTime();
        frames_.Step();
        if (c.request.UseGold) {
            EXPECT_EQ(goldChanges, std::vector<int>{-350}) << "one frame later";
        } else {
            EXPECT_TRUE(goldChanges.empty());
        }
        EXPECT_GE(lock, 0.5f);
        if (loose) {
            EXPECT_EQ(level->CurrPiecePos, loose->TemplateData.Pos);
            frames_.StepSeconds(lock + 0.2f);
            EXPECT_TRUE(Home(loose));
            EXPECT_TRUE(SlotHolds(*level, 1, slot1.front())) << "the slots are left alone";
        } else {
            Piece* hinted = level->PutPiece.get();
            // Collected while the block still waits in its slot, so the same pieces can be checked
            // after the flight. The list goes back to ListCache at the end.
            GameTools::PieceList block = GameTools::GetPieceJoinPieces(hinted);
            frames_.StepSeconds(lock + 0.8f);
            EXPECT_TRUE(AllHome(*block));
            for (auto& p : *block) {
                // Placing a block moves its pieces from the undealt table to the board table; a
                // piece must not be left in both.
                EXPECT_TRUE(level->PieceTable->contains(p->TemplateData.Pos));
                EXPECT_FALSE(level->BlockPieceTable->contains(p->TemplateData.Pos));
            }
            // Its slot was refilled from the undealt blocks and "CheckWin" was posted.
            const int slot = c.hinted == Vector2(0, 2) ? 0 : 1;
            EXPECT_FALSE(SlotHolds(*level, slot, c.hinted));
            EXPECT_NE(SlotCell(*level, slot), Vector2(-1, -1));
            EXPECT_EQ(wins, 1);
            EXPECT_FALSE(level->IsPlayAnim);
            ListCache::RecycleList(std::move(block));
        }
        Leave();
    }
}

TEST_F(BlockBoxTest, AMagnetPlacesTheSlotBlockThenALoosePieceHalfASecondLater) {
    // Only one block is left to deal, and one loose piece lies on the board.
    Cells placed;
    // Fills the board except (2,2), (2,3) and (4,4). The pair becomes the one block to deal and
    // (4,4) is taken out as the loose piece, so the magnet's second placement finds no slot block
    // and has to use the board.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (!((x == 2 && (y == 2 || y == 3)) || (x == 4 && y == 4))) placed.push_back({float(x), float(y)});
    LevelGameData* level = MakeLevel({{{2, 2}, {2, 3}}}, placed);
    ASSERT_TRUE(level);
    Piece* loose = MakeLoose(*level, {4, 4});
    ASSERT_TRUE(loose);
    Deal();
    ASSERT_TRUE(SlotHolds(*level, 0, {2, 2}));
    EXPECT_FALSE(level->BlockShowMap->contains(1));
    // Taken before the magnet fires, because slot 0 is empty as soon as the event returns.
    GameTools::PieceList block = GameTools::GetPieceJoinPieces(BlockBox::SlotPiece(*level, 0));

    EventManager::Instance().FireObjectEvent(EventName::MagnetHint, EventObject{});
    EXPECT_TRUE(AllHome(*block)) << "the slot block at once";
    EXPECT_FALSE(Home(loose));
    EXPECT_NEAR(BoardPlayServices::Instance().countdownLock().leftTime(), 1.0f, 1e-4f);
    EXPECT_FALSE(level->BlockShowMap->contains(0)) << "the slot emptied";
    // Checks at 0.4 s and 0.6 s enclose the second placement at 0.5 s. At 0.6 s the first lock
    // alone would have about 0.4 s left, so a reading near 1.0 shows that the lock was set again.
    frames_.StepSeconds(0.4f);
    EXPECT_FALSE(Home(loose)) << "not before 0.5 s";
    frames_.StepSeconds(0.2f);
    EXPECT_TRUE(Home(loose));
    EXPECT_EQ(level->CurrPiecePos, Vector2(4, 4));
    EXPECT_NEAR(BoardPlayServices::Instance().countdownLock().leftTime(), 1.0f, 0.1f) << "a second lock";
    frames_.StepSeconds(1.5f);
    EXPECT_GE(wins, 1);
    ListCache::RecycleList(std::move(block));
}

TEST_F(BlockBoxTest, TheGuideMovesTheHandFromTheFirstFilledSlotToItsBlocksPlace) {
    LevelGameData* level = MakeLevel({{{2, 2}, {3, 2}}});
    ASSERT_TRUE(level);
    // Fired before Deal, so the slots are empty and the guide must stay closed; the same event
    // after dealing opens it once.
    EventManager::Instance().FireObjectEvent(EventName::ShowBlockClickGuide, EventObject{});
    EXPECT_EQ(guide.opened, 0) << "no slot holds a block";
    RankAll(*level, 10);
    Rank(*level, {2, 2}, 1);
    Deal();
    EventManager::Instance().FireObjectEvent(EventName::ShowBlockClickGuide, EventObject{});
    EXPECT_EQ(guide.opened, 1);
    ASSERT_TRUE(guideAt);
    EXPECT_EQ(guideAt->StartPosition, Container(*level, 0)->position());
    // The hand ends at the middle of the block, not at its first piece: cells (2,2) and (3,2)
    // average to (2.5, 2). The board position is then turned into world space to compare with the
    // posted one.
    const Vector2 centre = GameTools::Pos2LocalPosition(*level, {2.5f, 2});
    EXPECT_EQ(guideAt->EndPosition, level->ScaleRoot->TransformPoint({centre.x, centre.y, 0}));
}

TEST_F(BlockBoxTest, ASlotDragReachesTheBlockOnlyWithOneFingerUnlockedOnAFilledSlot) {
    // The first row is the one that gets through; each other row changes a single condition, so a
    // failure names the check that is broken.
    struct Case {
        const char* name;
        bool secondFinger, locked, buttonsLocked, emptySlot;
        bool reached;
    };
    const Case cases[] = {
        {"one finger on a filled slot", false, false, false, false, true},
        {"two fingers", true, false, false, false, false},
        {"input locked", false, true, false, false, false},
        {"buttons locked", false, false, true, false, false},
        {"an empty slot", false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelGameData* level = MakeLevel({{{2, 2}, {2, 3}}});
        ASSERT_TRUE(level);
        RankAll(*level, 10);
        Rank(*level, {2, 2}, 1);
        Deal();
        if (c.emptySlot) {
            // Puts the block back among the undealt ones before its slot entry is erased, so the
            // map no longer has slot 0.
            level->BlockBoxList->push_back(std::move(*level->BlockShowMap->find(0)));
            level->BlockShowMap->erase(0);
        }
        BlockBoxDrag* area = DragArea(0);
        const Vector2 at = ScreenOf(area->transform());
        Finger(at, true);
        if (c.secondFinger) Finger(at + Vector2(200, 0), true, 1);
        // Both locks are set after the fingers are down and before the drag begins, so it is
        // OnBeginDrag that has to refuse.
        level->IsPlayAnim = c.locked;
        GameDataManager::Instance().KeepGameData.LockButtonClick = c.buttonsLocked;
        engine::PointerEventData e;
        e.position = at + Vector2(0, 40);
        Piece* first = c.emptySlot ? nullptr : (*level->BlockShowItemRootParentlist)[0]->GetChild(0)->gameObject()->GetComponent<Piece>();
        area->OnBeginDrag(e);
        EXPECT_EQ(area->firstPiece() != nullptr, c.reached);
        // A refused drag must also leave the piece's state untouched; the empty slot has no piece
        // to ask.
        if (!c.emptySlot) {
            EXPECT_EQ(In<PieceStateDrag>(first), c.reached);
        }
        if (c.reached) {
            // Locked meanwhile: moves stay, the end still reaches the block, which goes back.
            level->IsPlayAnim = true;
            const engine::Vector3 before = first->transform()->position();
            // A jump of 300 is far enough that an unchanged position can only mean the move was
            // ignored.
            e.position = at + Vector2(0, 300);
            area->OnDrag(e);
            EXPECT_EQ(first->transform()->position(), before);
            area->OnEndDrag(e);
            EXPECT_FALSE(area->firstPiece());
            EXPECT_FALSE(In<PieceStateDrag>(first)) << "the drag ended";
            level->IsPlayAnim = false;
        }
        // Fingers and the button lock live outside the level, so they are reset by hand; otherwise
        // the next row would start with a finger down or the buttons locked.
        engine::Input::ResetForTests();
        frames_.Step();
        GameDataManager::Instance().KeepGameData.LockButtonClick = false;
        Leave();
    }
}

TEST_F(BlockBoxTest, TheSlotBottomTakesTheBoardBackgroundColour) {
    LevelGameData* level = MakeLevel({});
    ASSERT_TRUE(level);
    // One frame lets the drag area start and take its first colour from the saved background
    // index.
    frames_.Step();
    BlockBoxDrag* area = DragArea(2);
    ASSERT_TRUE(area->_bottomBg);
    EXPECT_EQ(area->_bottomBg->color(), GameTools::GetGameBgColor(User().GameBgIndex)) << "at start";
    // Two different indices in a row, with no frame between post and check, so the colour has to
    // follow the event's value at once rather than the saved index.
    for (int index : {2, 3}) {
        EventManager::Instance().FireValueEvent(EventName::ChangeBgCard, index);
        EXPECT_EQ(area->_bottomBg->color(), GameTools::GetGameBgColor(index));
    }
}

}  // namespace
}  // namespace tessavel
