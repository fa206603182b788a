// The level pass's cloud model: its keys, and a restore's cases: the same period, another period
// or a fresh device, an older document without the period, the purchase through its order.
#include <gtest/gtest.h>

#include <unordered_map>

#include "LevelPassFixture.h"
#include "daily/pass/LevelPromotionServiceModel.h"

namespace tessavel::testing {
namespace {

using S = LevelPromotionServiceModel;
using Map = std::unordered_map<std::string, nlohmann::json>;

// Adds the cloud model to the level pass fixture. Tests build a document, restore it through the
// model and read the outcome from the manager's record.
class LevelPassCloudTest : public LevelPassTest {
protected:
    // A document of period `id`, round 0, with eight wins and milestone 0 claimed.
    static Map Document(std::optional<int> id, bool charged, std::string order) {
        Map map{{S::kTotalCompleteLevelCount, 8},
                {S::kHaveCharged, charged},
                {S::kDataRefreshTime, 0},
                {S::kRoundEnd, false},
                {S::kAllEnd, false},
                {S::kFlagExtraAward, true},
                {S::kGetAwardIndexList, {0}}};
        // The period's ID, round and order go in together or not at all. Without an ID the order
        // argument is ignored, which gives the older form of document.
        if (id) {
            map[S::kId] = *id;
            map[S::kRoundIndex] = 0;
            map[S::kChargeOrderId] = order;
        }
        return map;
    }
    void Restore(const Map& map) {
        model_.SaveServiceDataToLocalAllModelVersion(map);
        Frame();  // the store's verification answers on a later frame
        Frame();
    }
    S model_{LevelPromotionManager::Instance()};
};

TEST_F(LevelPassCloudTest, UploadsTheRoundWithItsPeriodAndOrder) {
    Start();
    // Four wins pass the first milestone at 3, so the claim of milestone 0 below is a real one.
    Win(4);
    ASSERT_TRUE(Pass().OnPurchaseVerified("order-7"));
    Pass().AddGetAwardIndex(0);
    ServiceModelMap map = model_.GetNeedSaveToServiceDictAllModelVersion();
    EXPECT_EQ((*map)[S::kTotalCompleteLevelCount], 4);
    EXPECT_EQ((*map)[S::kHaveCharged], true);
    EXPECT_EQ((*map)[S::kGetAwardIndexList], nlohmann::json::array({0}));
    EXPECT_EQ((*map)[S::kId], 1);
    EXPECT_EQ((*map)[S::kRoundIndex], 0);
    EXPECT_EQ((*map)[S::kChargeOrderId], "order-7");
    EXPECT_EQ((*map)[S::kAllEnd], false);
    // The map goes back to the model by move, so this has to stay after the last read.
    model_.RecycleData(std::move(map));
}

// Progress is taken when the document names the running period or names none. The purchase needs
// more: the same period and an order that the store verifies.
TEST_F(LevelPassCloudTest, RestoreCases) {
    struct Case {
        const char* name;
        bool startHere;
        std::optional<int> cloudId;
        bool charged;
        std::string order;
        int wantCount;
        bool wantCharged;
        int wantId;
        bool wantAllEnd;
    };
    // The only order the store will confirm in this table; any other is answered as not real.
    store_.real = {"order-real"};
    const Case cases[] = {
        {"same period, unbought", true, 1, false, "", 8, false, 1, false},
        {"same period, a verified order", true, 1, true, "order-real", 8, true, 1, false},
        {"same period, an order that does not verify", true, 1, true, "order-forged", 8, false, 1, false},
        {"same period, bought without an order", true, 1, true, "", 8, false, 1, false},
        {"another period leaves this round alone", true, 9, true, "order-real", 0, false, 1, false},
        {"a fresh device keeps its own start", false, 1, true, "order-real", 0, false, 0, true},
        // An older document restores as before, and the pass can still start again.
        {"an older document on a fresh device", false, std::nullopt, true, "", 8, false, 0, true},
        {"an older document on a running period", true, std::nullopt, true, "", 8, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pass().SetRecordForTests(std::make_unique<LevelPromotionSaveData>());
        // The start has to come before the restore, because the document's ID is compared with the
        // period running at that time.
        if (c.startHere) Start();
        Restore(Document(c.cloudId, c.charged, c.order));
        // Document() holds eight wins, so 8 means the round was taken and 0 that it was left
        // alone.
        EXPECT_EQ(Record().TotalCompleteLevelCount, c.wantCount);
        EXPECT_EQ(Record().HaveCharged, c.wantCharged);
        EXPECT_EQ(Record().Id, c.wantId);
        // Every document here says AllEnd is false, yet a device with no period expects true.
        // Taking over the false would leave ID 0 looking like a running period.
        EXPECT_EQ(Record().AllEnd, c.wantAllEnd);
        EXPECT_EQ(Record().RoundIndex, 0);
    }
}

TEST_F(LevelPassCloudTest, ARestoredClaimListReplacesTheDevicesAndRefusesBadIndexes) {
    Start();
    Win(35);
    // Milestone 3 is claimed only on the device; its absence after the restore shows that the
    // lists are not merged.
    Pass().AddGetAwardIndex(3);
    Map map{{S::kGetAwardIndexList, {1, 0, 1}}};
    Restore(map);
    // {1, 0, 1} becomes {1, 0}: the repeat is dropped and the order kept.
    EXPECT_EQ(Record().GetAwardIndexList, (std::vector<std::int32_t>{1, 0}));
    Restore(Map{{S::kGetAwardIndexList, {2, 99}}});
    // One bad index refuses the whole list: 99 is out of range, so the valid 2 is not taken
    // either.
    EXPECT_EQ(Record().GetAwardIndexList, (std::vector<std::int32_t>{1, 0}));
    Restore(Map{{S::kGetAwardIndexList, "not a list"}});
    EXPECT_EQ(Record().GetAwardIndexList, (std::vector<std::int32_t>{1, 0}));
}

TEST_F(LevelPassCloudTest, AnOrderVerifiedAfterTheRoundMovedOnPaysNothing) {
    store_.real = {"order-real"};
    Start();
    // Calls the model directly because Restore() would run the frames at once, leaving no gap in
    // which to end the period.
    model_.SaveServiceDataToLocalAllModelVersion(Document(1, true, "order-real"));
    // The period ends before the store answers.
    Pass().EndPromotion();
    Frame();
    Frame();
    // The order itself is real, so only a second look at the round when the answer arrives can
    // keep the purchase out.
    EXPECT_FALSE(Record().HaveCharged);
}

}  // namespace
}  // namespace tessavel::testing
