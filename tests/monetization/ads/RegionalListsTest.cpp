// The regional unit lists: their network order and lengths, the debug entries the developer
// switches put first, and one list object per process.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "monetization/regional/AdsIdData.h"
#include "monetization/regional/BaseAds.h"

namespace tessavel::testing {
namespace {

struct ListCase {
    const char* name;
    // Hands back a reference, which lets a test compare the address of the list and not just its
    // contents.
    std::function<const std::vector<RecordAdsIdData>&()> list;
    AdsType type;
    const char* order;  // the fixed part's networks
};

// Holds the functions and not their lists, so nothing is built before a test calls them with its
// switches in place.
const ListCase kLists[] = {
    {"banner", AdsIdData::BannerAdsIds, AdsType::Banner, "YBYMYMYBYMYBMYBYBYMY"},
    {"interstitial", AdsIdData::InterstitialAdsIds, AdsType::Interstitial, "YBYBYMBYMYBYBYMYBYMYBY"},
    {"rewarded", AdsIdData::RVAdsIds, AdsType::Reward, "YBYBYMBYMYBYBYMYBYMYBY"},
};

// Whatever is neither Yandex nor Bigo becomes M.
char Letter(AdsChannel c) { return c == AdsChannel::Yandex ? 'Y' : c == AdsChannel::Bigo ? 'B' : 'M'; }

// from skips leading debug entries: with three of them, 3 yields the fixed part alone.
std::string Order(const std::vector<RecordAdsIdData>& list, std::size_t from = 0) {
    std::string out;
    for (std::size_t i = from; i < list.size(); ++i) out += Letter(list[i].AdsChannel);
    return out;
}

class UnitListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lists live as long as the process. Without this a test would see the ones built
        // under an earlier test's switches.
        AdsIdData::ResetForTests();
        RegionalAdEnv::Get().switches = [this] { return switches; };
    }
    void TearDown() override {
        RegionalAdEnv::Get().Reset();
        AdsIdData::ResetForTests();
    }
    RegionalDebugSwitches switches;
};

TEST_F(UnitListsTest, WithoutSwitchesEachListHoldsItsFixedEntriesInTheTablesNetworkOrder) {
    for (const ListCase& c : kLists) {
        SCOPED_TRACE(c.name);
        const auto& list = c.list();
        // Comparing the whole string checks the lengths too: 20 banner entries and 22 in each of
        // the other two.
        EXPECT_EQ(Order(list), c.order);
        // Text units for networks Y and B, slot numbers for network M; every cell distinct.
        std::vector<std::string> seen;
        for (const RecordAdsIdData& e : list) {
            EXPECT_EQ(std::holds_alternative<std::uint32_t>(e.AdsId), e.AdsChannel == AdsChannel::MyTarget);
            // Turns numbers and texts into one form, so that a single list of seen ids covers all
            // networks.
            const std::string id = AdsIdText(e.AdsId);
            EXPECT_EQ(std::count(seen.begin(), seen.end(), id), 0) << id;
            seen.push_back(id);
        }
    }
}

TEST_F(UnitListsTest, AllThreeSwitchesPutTheDebugEntriesFirstWithMsOnItsFirstFixedSlot) {
    switches = {true, true, true};
    for (const ListCase& c : kLists) {
        SCOPED_TRACE(c.name);
        const auto& list = c.list();
        // That makes 23 banner entries and 25 in each of the others.
        ASSERT_EQ(list.size(), std::string(c.order).size() + 3);
        EXPECT_EQ(Order(list).substr(0, 3), "YBM");
        EXPECT_EQ(Order(list, 3), c.order);
        // Starts after the debug entries. From the beginning it would find the debug entry at 2
        // and compare it with itself.
        const auto firstFixedM = std::find_if(list.begin() + 3, list.end(), [](const RecordAdsIdData& e) {
            return e.AdsChannel == AdsChannel::MyTarget;
        });
        ASSERT_NE(firstFixedM, list.end());
        EXPECT_EQ(list[2].AdsId, firstFixedM->AdsId);
        // The debug units of networks Y and B are their own, not the fixed part's.
        EXPECT_NE(list[0].AdsId, list[3].AdsId);
        // Every fixed part starts with Y and B, so positions 3 and 4 hold the first fixed units of
        // those networks.
        EXPECT_NE(list[1].AdsId, list[4].AdsId);
    }
}

TEST_F(UnitListsTest, OneSwitchAddsOnlyItsEntry) {
    // Must be set before the list is first asked for, as that call builds it.
    switches.bigo = true;
    const auto& list = AdsIdData::InterstitialAdsIds();
    // 22 fixed entries and one debug entry.
    ASSERT_EQ(list.size(), 23u);
    EXPECT_EQ(list[0].AdsChannel, AdsChannel::Bigo);
    EXPECT_EQ(Order(list, 1), kLists[1].order);
}

TEST_F(UnitListsTest, AListIsBuiltOnceAndASwitchChangedLaterDoesNotRebuildIt) {
    for (const ListCase& c : kLists) {
        SCOPED_TRACE(c.name);
        switches = {};
        const std::vector<RecordAdsIdData>* first = &c.list();
        switches = {true, true, true};
        // A list refilled in place would keep its address, so the size is checked as well.
        EXPECT_EQ(&c.list(), first);
        EXPECT_EQ(c.list().size(), std::string(c.order).size());
    }
}

}  // namespace
}  // namespace tessavel::testing
