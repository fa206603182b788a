// The mode's box: a hint paid with an item, with coins or not at all, or refused when no tile
// can be completed; the magnet's pairs (never two tiles in each other's places) and its two
// swaps a frame apart; the hand guide's two tiles and its panel.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TukuaiFixture.h"
#include "base/data/ConstData.h"

namespace tessavel {
namespace {

using engine::Vector2;
using testing::TukuaiFixture;

class TukuaiBoxTest : public TukuaiFixture {
protected:
    TukuaiBox* MakeBox() {
        auto* box = engine::GameObject::Create("TukuaiBox")->AddComponent<TukuaiBox>();
        frames_.Step();
        return box;
    }
    template <class T>
    std::vector<T>& Listen(std::string_view name, std::vector<T>& into) {
        auto handler = EventManager::ValueHandler<T>::From([&into](const T& v) { into.push_back(v); });
        EventManager::Instance().RegisterEvent(name, handler);
        removers.push_back([name, handler] { EventManager::Instance().UnRegisterEvent(name, handler); });
        return into;
    }
    void TearDown() override {
        for (auto& remove : removers) remove();
        TukuaiFixture::TearDown();
    }
    std::vector<std::function<void()>> removers;
};

TEST_F(TukuaiBoxTest, AHintCompletesTheFirstTileAndIsPaidAsAsked) {
    struct Case {
        const char* name;
        HintData hint;
        int hintFree, hints, gold;
        int hintFreeAfter, hintsAfter, goldAfter;
        bool goldEvent;
    };
    const int price = ConstData::ItemBuyCostMap.at(ItemType::Hint);
    const std::vector<Case> cases = {
        {"a free hint item first", {.UseItem = true}, 1, 2, 1000, 0, 2, 1000, false},
        {"a hint item", {.UseItem = true}, 0, 2, 1000, 0, 1, 1000, false},
        {"coins", {.UseGold = true}, 1, 2, 1000, 1, 2, 1000 - price, true},
        {"nothing to pay", {}, 1, 2, 1000, 1, 2, 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserData& user = *gdm().UserData;
        user.SetItemCount(ItemType::HintFree, c.hintFree);
        user.SetItemCount(ItemType::Hint, c.hints);
        user.SetItemCount(ItemType::Gold, c.gold);
        // Tile 0 is complete; tile 1 is the first unfinished one and tile 4 stands in its slot.
        LevelGameData* lv = MakeLevel(TukuaiType::Square, SquareRow(), {0, 2, 3, 5, 1, 6, 7, 8, 4});
        ASSERT_TRUE(lv);
        lv->CanAutoHint = true;
        TukuaiBox* box = MakeBox();
        std::vector<bool> over;
        std::vector<int> refresh;
        Listen(EventName::HintOver, over);
        Listen(EventName::CostRefreshGold, refresh);
        EventManager::Instance().FireValueEvent(EventName::HintPiece, c.hint);
        EXPECT_EQ(over, std::vector<bool>{true});
        EXPECT_FALSE(lv->CanAutoHint);
        EXPECT_TRUE(refresh.empty()) << "a frame later";
        frames_.Step();
        EXPECT_EQ(refresh, c.goldEvent ? std::vector<int>{-price} : std::vector<int>{});
        StepSeconds(1.0f);
        EXPECT_TRUE(Complete(1));
        EXPECT_EQ(SlotOf(4), 2) << "the tile from tile 1's home took its slot";
        EXPECT_EQ(user.GetItemCount(ItemType::HintFree), c.hintFreeAfter);
        EXPECT_EQ(user.GetItemCount(ItemType::Hint), c.hintsAfter);
        EXPECT_EQ(user.GetItemCount(ItemType::Gold), c.goldAfter);
        for (auto& remove : removers) remove();
        removers.clear();
        engine::DestroyImmediate(box->gameObject());
        Leave();
    }
}

TEST_F(TukuaiBoxTest, AHintWithNoTileToCompleteAnswersFalseAndTakesNothing) {
    UserData& user = *gdm().UserData;
    user.SetItemCount(ItemType::Hint, 3);
    // Every tile home: no tile is left to complete.
    LevelGameData* lv = MakeLevel(TukuaiType::Square, SquareRow(), {0, 1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_TRUE(lv);
    MakeBox();
    std::vector<bool> over;
    Listen(EventName::HintOver, over);
    EventManager::Instance().FireValueEvent(EventName::HintPiece, HintData{.UseItem = true});
    EXPECT_EQ(over, std::vector<bool>{false});
    EXPECT_EQ(user.GetItemCount(ItemType::Hint), 3);
}

TEST_F(TukuaiBoxTest, TheMagnetPairsEachTileWithTheOneInItsHomeButNeverAMutualPair) {
    struct Case {
        const char* name;
        std::vector<int> slotOf;
        std::optional<int> p1, p2, p3, p4;
    };
    const std::vector<Case> cases = {
        // A ring: 0 in 1, 1 in 2, ..., 8 in 0. Tile 1's home holds tile 0, which comes before it.
        {"one ring", {1, 2, 3, 4, 5, 6, 7, 8, 0}, 0, 8, 1, std::nullopt},
        // 0 and 1 in each other's places: P2 is not taken; P3 is tile 1 and its home holds tile 0,
        // which is P1: a tile after P3 is wanted, none qualifies.
        {"a mutual pair first", {1, 0, 3, 4, 2, 6, 7, 8, 5}, 0, std::nullopt, 1, std::nullopt},
        // 0 in 2 and 2 in 0 (mutual), 1 in 3, 3 in 1 (mutual): nothing is paired.
        {"two mutual pairs", {2, 3, 0, 1, 4, 5, 6, 7, 8}, 0, std::nullopt, 1, std::nullopt},
        // 0 in 1, 1 in 0 mutual; 2 in 3, 3 in 4, 4 in 2: P3 is 1 (first after P1), no P4 for it.
        {"a mutual pair and a ring", {1, 0, 3, 4, 2, 5, 6, 7, 8}, 0, std::nullopt, 1, std::nullopt},
        // 0 home; 1 in 2, 2 in 3, 3 in 1; 4 in 5, 5 in 6, 6 in 4.
        {"two rings", {0, 2, 3, 1, 5, 6, 4, 7, 8}, 1, 3, 2, std::nullopt},
        // 0 in 3, 1 in 0, 2 in 1, 3 in 2: both pairs.
        {"a ring of four", {3, 0, 1, 2, 5, 6, 4, 8, 7}, 0, 1, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelGameData* lv = MakeLevel(TukuaiType::Square, SquareRow(), c.slotOf);
        ASSERT_TRUE(lv);
        const TukuaiBox::MagnetPairs m = TukuaiBox::FindMagnetPairs(lv);
        auto index = [](const TukuaiPiece* t) { return t ? std::optional<int>(t->Index) : std::nullopt; };
        EXPECT_EQ(index(m.p1), c.p1);
        EXPECT_EQ(index(m.p2), c.p2);
        EXPECT_EQ(index(m.p3), c.p3);
        EXPECT_EQ(index(m.p4), c.p4);
        Leave();
    }
}

TEST_F(TukuaiBoxTest, TheMagnetSwapsItsSecondPairAFrameAfterTheFirst) {
    // 0 in 3, 1 in 0, 2 in 1, 3 in 2: P1 0 with P2 1 (in slot 0), P3 2 with P4 3 (in slot 2).
    LevelGameData* lv = MakeLevel(TukuaiType::Square, SquareRow(), {3, 0, 1, 2, 5, 6, 4, 8, 7});
    ASSERT_TRUE(lv);
    const TukuaiBox::MagnetPairs m = TukuaiBox::FindMagnetPairs(lv);
    ASSERT_TRUE(m.p1 && m.p2 && m.p3 && m.p4);
    EXPECT_EQ(m.p1->Index, 0);
    EXPECT_EQ(m.p2->Index, 1);
    EXPECT_EQ(m.p3->Index, 2);
    EXPECT_EQ(m.p4->Index, 3);
    MakeBox();
    EventManager::Instance().FireNameEvent(EventName::MagnetHint);
    // The first swap starts at once, the second a frame later, while the first still moves.
    EXPECT_TRUE(lv->IsPlayAnim);
    EXPECT_TRUE(engine::Tween::IsTweening(Tile(0)->transform()));
    EXPECT_FALSE(engine::Tween::IsTweening(Tile(2)->transform()));
    frames_.Step();
    EXPECT_TRUE(engine::Tween::IsTweening(Tile(2)->transform()));
    EXPECT_TRUE(engine::Tween::IsTweening(Tile(0)->transform()));
    StepSeconds(1.5f);
    EXPECT_TRUE(Complete(0));
    EXPECT_TRUE(Complete(2));
    EXPECT_FALSE(Complete(1));
    EXPECT_FALSE(Complete(3));
    EXPECT_EQ(SlotOf(1), 3) << "tile 1 took tile 0's old slot";
    EXPECT_EQ(SlotOf(3), 1);
}

TEST_F(TukuaiBoxTest, TheHandGuidePointsFromTileFourToThreeOnAFreshLevel) {
    struct Case {
        const char* name;
        std::vector<int> slotOf;
        bool fingerDown;
        int opened, closed;
        std::optional<std::pair<int, int>> gesture;  // from tile, to tile
    };
    const std::vector<Case> cases = {
        {"a fresh level", {1, 2, 0, 4, 5, 3, 7, 8, 6}, false, 1, 0, std::pair{4, 3}},
        {"a finger on the screen", {1, 2, 0, 4, 5, 3, 7, 8, 6}, true, 1, 1, std::nullopt},
        // Tile 0 complete: first unfinished is 1, tile 4 stands in slot 1.
        {"a level under way", {0, 2, 3, 5, 1, 6, 7, 8, 4}, false, 1, 0, std::pair{1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guide = {};
        LevelGameData* lv = MakeLevel(TukuaiType::Square, SquareRow(), c.slotOf);
        ASSERT_TRUE(lv);
        TukuaiBox* box = MakeBox();
        std::vector<FirstLevelGuidePositions> gestures;
        Listen(EventName::FirstLevelHandGuidePosition, gestures);
        if (c.fingerDown) {
            engine::Input::Device::SetFinger(0, {10, 10}, true);
            frames_.Step();
        }
        EventManager::Instance().FireNameEvent(EventName::ShowTukuaiClickGuide);
        engine::Input::Device::SetFinger(0, {10, 10}, false);
        frames_.Step();
        EXPECT_EQ(guide.opened, c.opened);
        EXPECT_EQ(guide.closed, c.closed);
        ASSERT_EQ(gestures.size(), c.gesture ? 1u : 0u);
        if (c.gesture) {
            const engine::Vector3 from = Tile(c.gesture->first)->transform()->position();
            const engine::Vector3 to = Tile(c.gesture->second)->transform()->position();
            EXPECT_EQ(gestures[0].StartPosition, from);
            EXPECT_EQ(gestures[0].EndPosition, to);
        }
        for (auto& remove : removers) remove();
        removers.clear();
        engine::DestroyImmediate(box->gameObject());
        Leave();
    }
}

TEST_F(TukuaiBoxTest, NoGuideOpensWhenTileFourOrThreeIsMissing) {
    TukuaiDifficultyData row = SquareRow();
    row.TotalCount = 4;
    row.UseTemplatePieceCount = {4};
    LevelGameData* lv = MakeLevel(TukuaiType::Square, row, {1, 2, 3, 0});
    ASSERT_TRUE(lv);
    MakeBox();
    EventManager::Instance().FireNameEvent(EventName::ShowTukuaiClickGuide);
    EXPECT_EQ(guide.opened, 0);
}

}  // namespace
}  // namespace tessavel
