/*
 * Checks small value records and constant tables through their public members: pair types by
 * index, equality and hash, fixed tables by key, and version texts by their order. Each test
 * builds its own values and leaves nothing behind for the others, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <unordered_set>

#include "base/data/ConfigData.h"
#include "base/data/ConstData.h"
#include "base/data/SerializeVector2.h"

namespace {

using namespace tessavel;

TEST(SerializeVector2Test, IndexTextEqualityAndHash) {
    SerializeVector2 v(3, 4);
    EXPECT_EQ(v.ToString(), "3,4");
    EXPECT_EQ(SerializeVector2(-1, 20).ToString(), "-1,20");
    v[1] = 9;
    EXPECT_EQ(v.y, 9);
    EXPECT_EQ(v[0], 3);
    try {
        v[2] = 1;
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Invalid SerializeVector2 index!");
    }
    EXPECT_TRUE(SerializeVector2(1, 2) == SerializeVector2(1, 2));
    EXPECT_TRUE(SerializeVector2(1, 2) != SerializeVector2(2, 1));
    EXPECT_EQ(SerializeVector2(1, 2).GetHashCode(), SerializeVector2(1, 2).GetHashCode());
    // Inserting 1,2 twice leaves one entry, which needs equal hashes as well as ==; 2,1 stays
    // apart, so three inserts give 2.
    std::unordered_set<SerializeVector2> set{{1, 2}, {1, 2}, {2, 1}};
    EXPECT_EQ(set.size(), 2u);
}

TEST(SerializeVector2Test, StringAndFloatPairs) {
    SerializeStrVector2 s("a", "b");
    EXPECT_EQ(s[1], "b");
    EXPECT_THROW(s[-1], std::out_of_range);
    EXPECT_EQ(s, SerializeStrVector2("a", "b"));
    EXPECT_NE(s, SerializeStrVector2("b", "a"));
    EXPECT_EQ(s.GetHashCode(), SerializeStrVector2("a", "b").GetHashCode());

    SerializeFloatVector2 f(1.5f, 2.5f);
    f[1] = 7.0f;
    EXPECT_FLOAT_EQ(f.x, 1.5f);
    EXPECT_FLOAT_EQ(f.y, 7.0f);
    EXPECT_THROW(f[2] = 0.0f, std::out_of_range);
}

TEST(ConstDataTest, Tables) {
    EXPECT_EQ(ConstData::ItemBuyCostMap.size(), 2u);
    EXPECT_EQ(ConstData::ItemBuyCostMap.at(ItemType::Hint), 350);
    EXPECT_EQ(ConstData::ItemBuyCostMap.at(ItemType::MonoType), 200);
    EXPECT_EQ(ConstData::ItemBaseCountMap.at(ItemType::Gold), 200);
    EXPECT_FLOAT_EQ(ConstData::DailyRateMap.at(3).y, 99.99f);
    // The product is 432,000,000 and fits a 32-bit int; written this way it would overflow from 25
    // days on.
    EXPECT_EQ(ConstData::LimitRemoveAdTotalTime, 5 * 24 * 3600 * 1000);
}

TEST(ConfigDataTest, VersionsCompareAsNumbers) {
    // outOfDate is true only when app ranks below configured. An absent part counts as 0, leading
    // zeros don't matter, an empty configured version makes nothing out of date, and 1.2 ranks
    // below 1.2b.
    struct Case {
        const char* app;
        const char* configured;
        bool outOfDate;
    } cases[] = {
        {"1.9.3", "1.10.0", true},  // by text, "1.9.3" would count as newer
        {"1.10.0", "1.9.3", false},
        {"2.0", "2.0.0", false},
        {"2.0.0", "2.0.1", true},
        {"1.02", "1.2", false},
        {"1.2.3", "", false},
        {"1.2", "1.2b", true},
        {"10.0", "9.99.99", false},
    };
    for (const auto& c : cases) {
        PlatformData p;
        p.Version = c.configured;
        EXPECT_EQ(p.IsAppOutOfDate(c.app), c.outOfDate) << c.app << " vs " << c.configured;
    }
    EXPECT_EQ(CompareVersions("1.2.3", "1.2.3"), 0);
}

}  // namespace
