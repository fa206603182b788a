// The merge event's answers to the purchase flow: a pack's boxes and the paid pass applied once per
// order and written at once with it, nothing taken while another event runs, and the running
// theme's products and analytics names.
#include <gtest/gtest.h>

#include <string>

#include "NewMergeFixture.h"
#include "events/loop_merge/LoopActivityThemeAssets.h"
#include "events/loop_merge/NewMergeBoxGrants.h"

namespace tessavel::testing {
namespace {

// Orders go in through grants, and the outcome is read from grants, from the running manager and
// from the saved record.
class MergeBoxGrantsTest : public NewMergeTest {
protected:
    MergeBoxGrants grants;
};

// A fresh record starts with 3 boxes: order-1 makes 13, its second delivery changes nothing, and
// order-2 makes 33.
TEST_F(MergeBoxGrantsTest, AnOrderDeliveredTwiceAddsItsBoxesOnceAndIsWrittenAtOnce) {
    FreshRecord();
    ASSERT_TRUE(grants.Available());
    EXPECT_FALSE(grants.HasOrder("order-1"));
    EXPECT_TRUE(grants.Add("order-1", 10, false));
    EXPECT_FALSE(grants.Add("order-1", 10, false)) << "the store delivers an unconfirmed order again";
    EXPECT_EQ(grants.Count(), 13);
    EXPECT_TRUE(grants.HasOrder("order-1"));
    // Killed now: what the worker has written is what the next start reads, with no second waited.
    ASSERT_TRUE(Drain());
    // Read only after Drain, since the worker does the writing.
    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->BoxCount, 13);
    ASSERT_TRUE(saved->PaidOrderIds);
    // Comparing the whole list also shows that the refused second delivery left no duplicate id.
    EXPECT_EQ(*saved->PaidOrderIds, (std::vector<std::string>{"order-1"}));
    EXPECT_TRUE(grants.Add("order-2", 20, true));
    EXPECT_EQ(grants.Count(), 33);
    EXPECT_FALSE(grants.Add("", 5, false)) << "an order without an id is never applied";
    EXPECT_EQ(grants.Count(), 33);
}

TEST_F(MergeBoxGrantsTest, AnOrderSurvivesTheNextEventAndNothingIsTakenWhileAnotherEventRuns) {
    FreshRecord();
    ASSERT_TRUE(grants.Add("order-1", 10, false));
    // Clearing puts the box count back to its start value but keeps the paid order ids, which is
    // why order-1 is still refused below.
    Merge().ClearLoopData();
    EXPECT_EQ(grants.Count(), NewMergeManager::kStartBoxCount);
    EXPECT_FALSE(grants.Add("order-1", 10, false)) << "an old order delivered in a later event";
    RunDig();
    EXPECT_FALSE(grants.Available());
    EXPECT_FALSE(grants.Add("order-3", 10, false));
    EXPECT_FALSE(grants.BuyProgressPass("order-4"));
    // A refused order isn't recorded, so the refusal doesn't mark it as delivered.
    EXPECT_FALSE(grants.HasOrder("order-3"));
    EXPECT_EQ(grants.Count(), NewMergeManager::kStartBoxCount);
}

// The pass keeps its order id in a field of its own, apart from the list of box orders.
TEST_F(MergeBoxGrantsTest, ThePaidPassIsSetOncePerOrderAndWrittenAtOnce) {
    FreshRecord();
    EXPECT_FALSE(grants.HasProgressPassOrder("pass-1"));
    EXPECT_TRUE(grants.BuyProgressPass("pass-1"));
    EXPECT_FALSE(grants.BuyProgressPass("pass-1"));
    EXPECT_TRUE(grants.HasProgressPassOrder("pass-1"));
    EXPECT_TRUE(Merge().HaveBuyProgressVip());
    ASSERT_TRUE(Drain());
    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->HaveBuyProgressVip);
    EXPECT_EQ(saved->ProgressPassOrderId, std::optional<std::string>("pass-1"));
    EXPECT_EQ(grants.GetMainViewName(), "NewMergeView");
}

TEST_F(MergeBoxGrantsTest, TheRunningThemesProductsAndAnalyticsNames) {
    struct Case {
        int theme;
        const char* notEnough;
        const char* got;
    } cases[] = {{20000, "thanksgiving_sickle_notenough", "thanksgiving_sickle_get"},
                 {20001, "valentine_item_notenough", "valentine_item_get"},
                 {20004, "valentine_item_notenough", "valentine_item_get"},
                 {20002, "easter_item_notenough", "easter_item_get"},
                 {20006, "easter_item_notenough", "easter_item_get"}};
    // Made before any theme runs and used for every case, so its answers must follow each
    // RunMerge.
    ScheduleThemeProducts products;
    using Tier = IEventThemeProducts::MergeTier;
    for (const Case& c : cases) {
        RunMerge(c.theme);
        // The two free functions take the theme id, while products goes by the running event; both
        // ways must give the same name.
        EXPECT_EQ(MergeBoxNotEnoughEvent(c.theme), c.notEnough);
        EXPECT_EQ(MergeBoxGetEvent(c.theme), c.got);
        EXPECT_EQ(products.MergeItemGetEvent(), c.got);
        // Only tiers that all five themes sell are asked. Item3 is left out because 20000 has no
        // product for it.
        for (Tier tier : {Tier::Item1, Tier::Item2, Tier::Item2Pre}) {
            const std::string id = products.MergeProduct(tier);
            EXPECT_FALSE(id.empty()) << c.theme;
            // The cast goes by number, so both tier enums must keep the same order. If a tier is
            // inserted in just one of them, the products compared here no longer match.
            EXPECT_EQ(id, LoopActivityThemeAssets::GetMergeIap(
                              static_cast<LoopActivityThemeAssets::MergeIapTier>(tier)));
        }
    }
    // 10001 is a dig theme, so it has no merge name and the answer is empty.
    EXPECT_EQ(MergeBoxGetEvent(10001), "");
}

}  // namespace
}  // namespace tessavel::testing
