// The tray's hint and clear: who pays what (an item, HintFree first; gold with the next frame's
// gold refresh; nothing for a repeated free hint), which piece goes home (the leftmost tray piece;
// with an empty tray a loose board piece, never one being dragged or already home, a border
// piece first when asked), and the clear that sends the loose single pieces of the playable
// area back into the tray, border pieces after the tray's border run.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "TrayFixture.h"
#include "base/const/AppConst.h"
#include "level/standin/TrayStandIn.h"
#include "framework/EventName.h"

namespace tessavel::testing {
namespace {

using engine::Vector2;

// Both tests drive the tray only through the HintPiece event and watch what comes back. The two
// handlers append to `overs` and `goldChanges`, so a test that runs several cases must clear them
// before each hint.
class PieceBoxHintTest : public TrayFixture {
protected:
    void SetUp() override {
        TrayFixture::SetUp();
        // SetItems and Count dereference the user data, so it has to exist before any item is
        // counted.
        if (!gdm().UserData) gdm().UserData = std::make_unique<UserData>();
        // The handlers are members because TearDown must hand the same two objects back to
        // UnRegisterEvent.
        hintOver =
            EventManager::ValueHandler<bool>::From([this](const bool& given) { overs.push_back(given); });
        gold = EventManager::ValueHandler<int>::From(
            [this](const int& change) { goldChanges.push_back(change); });
        EventManager::Instance().RegisterEvent(EventName::HintOver, hintOver);
        EventManager::Instance().RegisterEvent(EventName::CostRefreshGold, gold);
    }
    void TearDown() override {
        // The handlers capture `this` and the event manager outlives the fixture, so they are
        // unregistered before the fixture goes away.
        EventManager::Instance().UnRegisterEvent(EventName::HintOver, hintOver);
        EventManager::Instance().UnRegisterEvent(EventName::CostRefreshGold, gold);
        // This flag is static and would otherwise carry a case's border-first choice into the next
        // test.
        AppConst::CueBorderFirst = false;
        TrayFixture::TearDown();
    }
    // UpdateItemCount takes a change, not a total, so each call passes the wanted count less the
    // present one: with 3 held and 1 wanted it passes -2.
    void SetItems(int hintFree, int hint, int goldCount) {
        UserData& user = *gdm().UserData;
        user.UpdateItemCount(ItemType::HintFree, hintFree - user.GetItemCount(ItemType::HintFree), false,
                             false, 0);
        user.UpdateItemCount(ItemType::Hint, hint - user.GetItemCount(ItemType::Hint), false, false, 0);
        user.UpdateItemCount(ItemType::Gold, goldCount - user.GetItemCount(ItemType::Gold), false, false, 0);
    }
    int Count(ItemType item) const { return gdm().UserData->GetItemCount(item); }
    // The tests read counts, lists and `overs` straight after this call, without a frame step, so
    // the hint has to be handled within the event itself.
    void Hint(HintData h) { EventManager::Instance().FireValueEvent(EventName::HintPiece, h); }

    EventManager::ValueHandler<bool> hintOver;
    EventManager::ValueHandler<int> gold;
    std::vector<bool> overs;
    std::vector<int> goldChanges;
};

TEST_F(PieceBoxHintTest, EachWayOfPayingSpendsItsOwnAndTheLeftmostTrayPieceGoesHome) {
    // `events` lists the analytics names in sending order. `refresh` is the change carried by the
    // gold event, not the new total, and is empty when no such event may come.
    struct Case {
        const char* name;
        HintData hint;
        int hintFree, hintItems;
        int hintFreeAfter, hintAfter, goldAfter;
        std::vector<std::string> events;
        std::optional<int> refresh;
    };
    // With one HintFree and two Hint items, only the HintFree goes, leaving 0 and 2. Without one,
    // Hint falls from 2 to 1. Gold falls by 350, from 1000 to 650, and the refresh carries -350.
    // With neither flag set nothing is spent or reported, yet a piece still goes home.
    const Case cases[] = {
        {"an item, HintFree held", {.UseItem = true}, 1, 2, 0, 2, 1000, {"puzzle_use_hint"}, std::nullopt},
        {"an item, no HintFree", {.UseItem = true}, 0, 2, 0, 1, 1000, {"puzzle_use_hint"}, std::nullopt},
        {"gold", {.UseGold = true}, 0, 0, 0, 0, 650, {"get_hint", "puzzle_use_hint"}, -350},
        {"a repeated free hint", {}, 1, 1, 1, 1, 1000, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(BuildTray({{{1, 1}, Loose({0, 0})}}), nullptr);
        SetItems(c.hintFree, c.hintItems, 1000);
        // The logs are emptied after the board and the items are set up, so that the exact
        // comparisons below see the hint's own events only.
        analytics.Clear();
        overs.clear();
        goldChanges.clear();
        // This is a copy because the hint removes the front entry, which would leave a reference
        // dangling.
        const PieceMaskData first = level()->CurrInBoxPieceData->front();
        const size_t before = level()->CurrInBoxPieceData->size();
        Hint(c.hint);
        EXPECT_EQ(Count(ItemType::HintFree), c.hintFreeAfter);
        EXPECT_EQ(Count(ItemType::Hint), c.hintAfter);
        EXPECT_EQ(Count(ItemType::Gold), c.goldAfter);
        EXPECT_EQ(overs, std::vector<bool>{true});
        EXPECT_TRUE(goldChanges.empty()) << "the gold refresh comes on the next frame";
        frames_.Step();
        // Comparing whole vectors also catches a refresh that is sent twice, or one sent when no
        // gold was paid.
        EXPECT_EQ(goldChanges, c.refresh ? std::vector<int>{*c.refresh} : std::vector<int>{});
        EXPECT_EQ(analytics.SentNames(), c.events);
        // A repeated free hint sends no report, and `back()` on an empty list is undefined. For
        // gold the last report is puzzle_use_hint, as get_hint goes out before it.
        if (!c.events.empty()) {
            const auto& report = analytics.sent().back().parameters;
            EXPECT_EQ(report.at("way"), c.hint.UseGold ? "1" : "0");
            // Nine is every cell of the three by three board, the loose piece included, not the
            // number left in the tray.
            EXPECT_EQ(report.at("pieces_num"), "9");
        }
        // The leftmost tray piece left both lists and is on the board, on its way home.
        EXPECT_EQ(level()->CurrInBoxPieceData->size(), before - 1);
        EXPECT_EQ(std::count(level()->AllInBoxPieceData->begin(), level()->AllInBoxPieceData->end(), first),
                  0);
        EXPECT_EQ(level()->CurrPiecePos, first.Pos);
        // Asserted first, since the next comparison would also pass if both pointers were null.
        ASSERT_NE(PieceAt(first.Pos), nullptr);
        EXPECT_EQ(level()->PutPiece.get(), PieceAt(first.Pos));
        EXPECT_TRUE(level()->IsPlayAnim);
        Leave();
        // The tray's own objects are removed here so that the next case does not build beside
        // them. The climb of four parents depends on how the tray is nested and must change along
        // with that nesting.
        engine::DestroyImmediate(box->transform()->parent()->parent()->parent()->parent()->gameObject());
        frames_.Step();
    }
}

// A loose piece held over the tray keeps a slot with its template at the front; the hint takes
// the next tray piece, never a second board piece for the held one's cell.
TEST_F(PieceBoxHintTest, TheHintSkipsTheSlotKeptForAHeldPiece) {
    ASSERT_NE(BuildTray({{{1, 1}, Loose({0, 0})}}), nullptr);
    SetItems(1, 1, 1000);
    Piece* held = PieceAt({1, 1});
    ASSERT_NE(held, nullptr);
    // An x of 10 lies at the tray's left end, so the reserved slot becomes index 0, just where a
    // hint that simply took the front entry would pick it up.
    box->OpenGap(PieceDragInData{10.0f, held->TemplateData});
    ASSERT_TRUE(box->hasReservation());
    ASSERT_EQ(level()->CurrInBoxPieceData->front().Pos, held->TemplateData.Pos) << "the held piece's slot leads";
    // Index 1 is the first entry that belongs to a real tray piece, copied before the hint changes
    // the list.
    const PieceMaskData next = (*level()->CurrInBoxPieceData)[1];
    Hint({.UseItem = true});
    EXPECT_EQ(overs, std::vector<bool>{true});
    EXPECT_EQ(level()->CurrPiecePos, next.Pos);
    EXPECT_EQ(PieceAt({1, 1}), held) << "the held piece is still the one board piece of its cell";
    ASSERT_NE(PieceAt(next.Pos), nullptr);
}

// Every cell on the board: (0, 0) being dragged, (1, 0) and the rest home, and the loose ones of
// each case; the tray is empty.
TEST_F(PieceBoxHintTest, WithAnEmptyTrayALoosePieceGoesHomeBorderFirstWhenAsked) {
    struct Case {
        const char* name;
        bool cueBorderFirst;
        std::vector<Vector2> loose;
        std::optional<Vector2> hinted;
    };
    // On a three by three board (1, 1) is the only inner cell and (2, 2) is a corner. Table order
    // therefore gives (1, 1), while border first passes over it for (2, 2). The third case shows
    // that border first is a preference: with no loose border piece the inner one still goes.
    const Case cases[] = {
        {"the first loose piece in table order", false, {{1, 1}, {2, 2}}, Vector2(1, 1)},
        {"a border piece first", true, {{1, 1}, {2, 2}}, Vector2(2, 2)},
        {"border first with only the middle loose", true, {{1, 1}}, Vector2(1, 1)},
        {"nothing loose", false, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppConst::CueBorderFirst = c.cueBorderFirst;
        std::vector<std::pair<Vector2, PieceSpec>> records;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                const Vector2 cell{float(x), float(y)};
                // Later lines override earlier ones: home by default, then (0, 0) dragged, then
                // the case's loose cells. No case lists (0, 0), so it stays dragged and must never
                // be chosen.
                PieceSpec spec = InState(PieceStateID::Complete);
                if (x == 0 && y == 0) spec = InState(PieceStateID::Drag, {300, 300});
                if (std::count(c.loose.begin(), c.loose.end(), cell)) spec = Loose({200, -200});
                records.push_back({cell, spec});
            }
        ASSERT_NE(BuildTray(records), nullptr);
        // All nine cells have a record, so nothing is left for the tray, and the hint has to look
        // on the board.
        ASSERT_TRUE(level()->CurrInBoxPieceData->empty());
        SetItems(0, 3, 0);
        overs.clear();
        analytics.Clear();
        // No cell has this position, so a hint that chooses nothing can be told from one that
        // chose a piece.
        level()->CurrPiecePos = {-1, -1};
        Hint({.UseItem = true});
        if (c.hinted) {
            EXPECT_EQ(level()->CurrPiecePos, *c.hinted);
            // The field is set for whichever board piece is sent home, the inner (1, 1) included,
            // not for border pieces alone.
            EXPECT_EQ(level()->PutBackBorderPiece.get(), PieceAt(*c.hinted));
            EXPECT_EQ(overs, std::vector<bool>{true});
            EXPECT_EQ(Count(ItemType::Hint), 2);
        } else {
            EXPECT_EQ(level()->CurrPiecePos, Vector2(-1, -1));
            // HintOver fires even when no piece is found, with false, so a listener gets an answer
            // either way.
            EXPECT_EQ(overs, std::vector<bool>{false});
            EXPECT_EQ(Count(ItemType::Hint), 3) << "nothing is spent";
            EXPECT_TRUE(analytics.SentNames().empty()) << "nothing is reported";
        }
        Leave();
        engine::DestroyImmediate(box->transform()->parent()->parent()->parent()->parent()->gameObject());
        frames_.Step();
    }
}

class PieceBoxClearTest : public TrayFixture {
protected:
    // A Six board: loose border pieces (0, 0) and (5, 5), a loose inner piece (2, 2), a joined
    // pair (3, 3)-(4, 3) and a piece home at (1, 1); the tray's border pieces first.
    void BuildSix() {
        // The joined pair lies 100 apart, one cell of a 600 wide board with six columns, and each
        // record carries its own side of the joint.
        const std::vector<std::pair<Vector2, PieceSpec>> loose = {
            {{0, 0}, Loose({-100, 120})},
            {{5, 5}, Loose({60, -40})},
            {{2, 2}, Loose({140, 10})},
            {{3, 3}, Loose({0, 0}, true)},
            {{4, 3}, Loose({100, 0}, false, true)},
            {{1, 1}, InState(PieceStateID::Complete)},
        };
        ASSERT_NE(BuildTray(loose, LevelDifficultyType::Six), nullptr);
        auto& list = *level()->CurrInBoxPieceData;
        // Border pieces must form one unbroken run at the front, because the clear inserts
        // returning ones at its end. The stable form keeps the order inside both groups.
        std::stable_partition(list.begin(), list.end(), [](const PieceMaskData& t) { return t.IsBorder(); });
        // The list was reordered behind the tray's back, so the tray is reloaded to match it.
        box->ReloadData(false, 0, false);
        // As the run starts at index 0, its length is also the index where the first returning
        // border piece goes.
        borders =
            int(std::count_if(list.begin(), list.end(), [](const PieceMaskData& t) { return t.IsBorder(); }));
        before = list;
    }
    std::vector<PieceMaskData> before;
    int borders = 0;
};

TEST_F(PieceBoxClearTest, LooseSinglePiecesFlyBackBordersAfterTheBorderRun) {
    struct Case {
        const char* name;
        bool lockLeftHalf;
        std::vector<Vector2> bordersIn;  // inserted after the border run, in this order
        std::vector<Vector2> othersIn;   // appended
        std::vector<Vector2> stay;
    };
    const Case cases[] = {
        {"no locked area", false, {{0, 0}, {5, 5}}, {{2, 2}}, {{3, 3}, {4, 3}, {1, 1}}},
        {"the left half locked", true, {{0, 0}}, {{2, 2}}, {{5, 5}, {3, 3}, {4, 3}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildSix();
        // A failed ASSERT inside BuildSix only returns from BuildSix, so the test has to check for
        // it and stop by itself.
        if (HasFatalFailure()) return;
        if (c.lockLeftHalf) {
            std::vector<Vector2> left;
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 3; ++x) left.push_back({float(x), float(y)});
            // Area 1 is columns 0 to 2, and once it is locked the clear works inside it alone: (0,
            // 0) and (2, 2) fly, while the loose border piece (5, 5) stays on the board.
            level()->AreaData->SetAreaPoses(1, left);
            level()->AreaData->SetLockAreaIndex(1);
            level()->AreaData->SetLockArea(true);
        }
        // The pointers are gathered before the clear, because cleared pieces leave the piece table
        // and PieceAt would then return null.
        std::vector<Piece*> flying;
        for (Vector2 cell : c.bordersIn) flying.push_back(PieceAt(cell));
        for (Vector2 cell : c.othersIn) flying.push_back(PieceAt(cell));
        EventManager::Instance().FireObjectEvent(EventName::ClearPiece, EventObject{});

        std::vector<PieceMaskData> expected = before;
        // The insertion point moves on after each border piece, which keeps the case's order. With
        // a run of 18, (0, 0) lands at 18 and (5, 5) at 19, while (2, 2) goes to the very end.
        int at = borders;
        for (Vector2 cell : c.bordersIn)
            expected.insert(expected.begin() + at++, level()->LevelDifficultyMaskData->at(cell));
        for (Vector2 cell : c.othersIn) expected.push_back(level()->LevelDifficultyMaskData->at(cell));
        EXPECT_TRUE(*level()->CurrInBoxPieceData == expected);
        EXPECT_EQ(level()->AllInBoxPieceData->size(), expected.size());
        for (Piece* p : flying) {
            ASSERT_NE(p, nullptr);
            // The table and the lists change at once, while the piece's object is still in flight.
            // Its template stays readable, so its cell can still be looked up.
            EXPECT_FALSE(level()->PieceTable->contains(p->TemplateData.Pos));
            EXPECT_EQ(p->LevelData->PieceState, int(PieceStateID::InBox));
            EXPECT_NE(p->gameObject()->GetComponent<engine::Canvas>(), nullptr)
                << "its own layer while flying";
        }
        for (Vector2 cell : c.stay) EXPECT_NE(PieceAt(cell), nullptr) << cell;
        EXPECT_TRUE(tips.shown.empty());
        // The flight lasts at most 0.2 + 0.5 s; 0.7 s after the clear the tray reloads with them.
        frames_.StepSeconds(0.75f);
        // Pooled pieces are switched off rather than destroyed, so these pointers can still be
        // used here.
        for (Piece* p : flying) EXPECT_FALSE(p->gameObject()->activeSelf()) << "back in the pool";
        // The tray's own data catches up with the list only at this reload.
        EXPECT_EQ(box->Data.size(), expected.size());
        Leave();
        engine::DestroyImmediate(box->transform()->parent()->parent()->parent()->parent()->gameObject());
        frames_.Step();
    }
}

// Joined pieces and pieces at home are both passed over, so a board holding just these leaves the
// clear with no work.
TEST_F(PieceBoxClearTest, NothingToClearShowsTheToastAndChangesNothing) {
    const std::vector<std::pair<Vector2, PieceSpec>> loose = {
        {{3, 3}, Loose({0, 0}, true)},
        {{4, 3}, Loose({100, 0}, false, true)},
        {{1, 1}, InState(PieceStateID::Complete)},
    };
    ASSERT_NE(BuildTray(loose, LevelDifficultyType::Six), nullptr);
    const std::vector<PieceMaskData> shown = *level()->CurrInBoxPieceData;
    EventManager::Instance().FireObjectEvent(EventName::ClearPiece, EventObject{});
    // Comparing the whole list proves that the toast comes exactly once.
    EXPECT_EQ(tips.shown, std::vector<int>{PieceBox::kNothingToClearToast});
    EXPECT_TRUE(*level()->CurrInBoxPieceData == shown);
    EXPECT_NE(PieceAt({3, 3}), nullptr);
    EXPECT_NE(PieceAt({1, 1}), nullptr);
}

}  // namespace
}  // namespace tessavel::testing

namespace tessavel::testing {
namespace {

// The stand-in top bar's hint request: an item while one is held, else gold while the price is.
TEST(TrayStandInTest, TheHintButtonAsksForAnItemThenGoldThenNothing) {
    struct Case {
        const char* name;
        int hintFree, hint, gold;
        bool useItem, useGold, none;
    };
    // The second case shows that an item goes before gold even when there is plenty of it. The
    // last two mark the edge of the price: 350 is enough, 349 gives no request at all.
    const Case cases[] = {
        {"a free hint held", 1, 0, 0, true, false, false},
        {"a hint item held", 0, 2, 5000, true, false, false},
        {"the price in gold", 0, 0, 350, false, true, false},
        {"one gold short", 0, 0, 349, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserData user;
        user.UpdateItemCount(ItemType::HintFree, c.hintFree - user.GetItemCount(ItemType::HintFree), false,
                             false, 0);
        user.UpdateItemCount(ItemType::Hint, c.hint - user.GetItemCount(ItemType::Hint), false, false, 0);
        user.UpdateItemCount(ItemType::Gold, c.gold - user.GetItemCount(ItemType::Gold), false, false, 0);
        const std::optional<HintData> h = TrayStandIn::HintRequest(user);
        // This asserts whether a request came at all, so a missing one cannot slip past the
        // guarded checks below.
        ASSERT_EQ(!h, c.none);
        if (h) {
            EXPECT_EQ(h->UseItem, c.useItem);
            EXPECT_EQ(h->UseGold, c.useGold);
        }
    }
}

}  // namespace
}  // namespace tessavel::testing
