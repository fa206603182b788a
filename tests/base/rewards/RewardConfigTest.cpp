/*
 * Tests reward records and sets: reading and writing their text, the constructors, merging, and
 * reuse through the pool. Most set tests build their input with ParseStr, merge, and compare the
 * result through Flat, so they depend on the parsing rules checked first. Flat carries four fields
 * per record; goldIconIndex is checked separately where it matters.
 */
#include "base/rewards/RewardConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/data/RecordCaches.h"

namespace tessavel {
namespace {

// The four values that text can carry, in the order of the four-argument constructor, so a case
// can be written as a short brace list.
struct Expected {
    int item;
    int count;
    long long time;
    int weight;
};

// Keeps the order of the list, so comparing the result also checks where each record stands.
std::vector<Expected> Flat(const RewardConfigSet& set) {
    std::vector<Expected> out;
    for (const auto& r : set.rewardConfigList)
        out.push_back({r.itemId, r.rewardCount, r.rewardTime, r.weight});
    return out;
}

bool operator==(const Expected& a, const Expected& b) {
    return a.item == b.item && a.count == b.count && a.time == b.time && a.weight == b.weight;
}

// Found by GoogleTest through the namespace of Expected; without it a failed comparison would
// print the raw bytes of the struct.
void PrintTo(const Expected& e, std::ostream* os) {
    *os << "{" << e.item << ", " << e.count << ", " << e.time << ", " << e.weight << "}";
}

struct TextCase {
    const char* text;
    std::vector<Expected> rewards;
};

class RewardTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(RewardTextTest, ReadsTheFieldsByTheTextRules) {
    const TextCase& c = GetParam();
    EXPECT_EQ(Flat(RewardConfigSet::ParseStr(c.text)), c.rewards) << "text: \"" << c.text << "\"";
}

// Records are split at "|" and fields at "_", as item, count, time, weight. A piece with fewer
// than two fields gives no record, and a fifth field is ignored. Time is kept only beside a count
// of 0: "3_0_600" keeps 600, while "3_2_600" reads as time 0. Weight is kept in both cases. Spaces
// around a number and one leading sign are accepted, but "+-2" reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, RewardTextTest,
    ::testing::Values(
        TextCase{"0_100", {{0, 100, 0, 0}}},
        TextCase{"0_100|1_3|10_5", {{0, 100, 0, 0}, {1, 3, 0, 0}, {10, 5, 0, 0}}},
        TextCase{"2_0_1800", {{2, 0, 1800, 0}}}, TextCase{"14_2_0_30", {{14, 2, 0, 30}}}, TextCase{"", {}},
        TextCase{"|", {}}, TextCase{"0_5||", {{0, 5, 0, 0}}}, TextCase{"||0_5|", {{0, 5, 0, 0}}},
        TextCase{"7", {}}, TextCase{"abc_5", {{0, 5, 0, 0}}}, TextCase{"3_0_600", {{3, 0, 600, 0}}},
        TextCase{"3_2_600", {{3, 2, 0, 0}}}, TextCase{"3_0", {{3, 0, 0, 0}}},
        TextCase{"3_2_600_40", {{3, 2, 0, 40}}}, TextCase{"3_0_600_40", {{3, 0, 600, 40}}},
        TextCase{"3_2_600_40_9", {{3, 2, 0, 40}}},
        // Fields that are not 32-bit integers read as 0: empty, letters, trailing junk, overflow.
        TextCase{"_5", {{0, 5, 0, 0}}}, TextCase{"3_", {{3, 0, 0, 0}}}, TextCase{"3_4x", {{3, 0, 0, 0}}},
        TextCase{"3_2147483648", {{3, 0, 0, 0}}}, TextCase{"3_2147483647", {{3, 2147483647, 0, 0}}},
        TextCase{"3_-2147483648", {{3, -2147483648LL, 0, 0}}}, TextCase{"3_0_99999999999", {{3, 0, 0, 0}}},
        TextCase{"-1_+7", {{-1, 7, 0, 0}}}, TextCase{" 4 _ 6 ", {{4, 6, 0, 0}}},
        TextCase{"1_+-2", {{1, 0, 0, 0}}}, TextCase{"1_2|abc|5_6", {{1, 2, 0, 0}, {5, 6, 0, 0}}}));

TEST(RewardConfigTest, OneRewardNeedsTwoFields) {
    EXPECT_FALSE(RewardConfig::ParseStr("7").has_value());
    EXPECT_FALSE(RewardConfig::ParseStr("").has_value());
    // The lone separator makes two empty fields, each read as 0, so a record exists. The check is
    // fatal because the next line dereferences the result.
    ASSERT_TRUE(RewardConfig::ParseStr("_").has_value());
    EXPECT_EQ(*RewardConfig::ParseStr("_"), RewardConfig(0, 0));
}

TEST(RewardConfigTest, ConstructorsLeaveUnnamedFieldsAtZero) {
    const RewardConfig none;
    const RewardConfig two(3, 4), three(3, 4, 5), four(3, 4, 5, 6);
    EXPECT_EQ(Expected({none.itemId, none.rewardCount, none.rewardTime, none.weight}),
              Expected({0, 0, 0, 0}));
    EXPECT_EQ(Expected({two.itemId, two.rewardCount, two.rewardTime, two.weight}), Expected({3, 4, 0, 0}));
    EXPECT_EQ(Expected({three.itemId, three.rewardCount, three.rewardTime, three.weight}),
              Expected({3, 4, 5, 0}));
    EXPECT_EQ(Expected({four.itemId, four.rewardCount, four.rewardTime, four.weight}),
              Expected({3, 4, 5, 6}));
    // No constructor used here takes the icon index, so even the four-argument form leaves it at
    // 0.
    EXPECT_EQ(four.goldIconIndex, 0);
}

TEST(RewardConfigTest, WrittenForm) {
    struct Case {
        RewardConfig reward;
        const char* text;
    };
    // Weight is not written, and time appears only when positive: 600 is written even beside a
    // count of 2, while -5 is dropped.
    const Case cases[] = {
        {RewardConfig(3, 2, 0, 40), "3_2"},   {RewardConfig(3, 0, 600), "3_0_600"},
        {RewardConfig(3, 2, 600), "3_2_600"}, {RewardConfig(3, 0, -5), "3_0"},
        {RewardConfig(-1, -2), "-1_-2"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.reward.ToStr(), c.text);
    // A count with a time reads back without its time.
    EXPECT_EQ(RewardConfig::ParseStr(RewardConfig(3, 2, 600).ToStr())->rewardTime, 0);
}

TEST(RewardConfigTest, RecordMergeAddsOnlyTheSameItem) {
    RewardConfig gold(0, 100, 10, 7);
    gold.goldIconIndex = 2;
    // Count and time add up, 100 + 50 and 10 + 5, while weight stays 7 and does not take the
    // incoming 99.
    gold.MeregeRewardConfig(RewardConfig(0, 50, 5, 99));
    EXPECT_EQ(Expected({gold.itemId, gold.rewardCount, gold.rewardTime, gold.weight}),
              Expected({0, 150, 15, 7}));
    EXPECT_EQ(gold.goldIconIndex, 2);
    // A different item changes nothing here; appending new items is the work of the set's merge.
    gold.MeregeRewardConfig(RewardConfig(1, 3, 3));
    EXPECT_EQ(gold.rewardCount, 150);
    EXPECT_EQ(gold.rewardTime, 15);
}

TEST(RewardConfigSetTest, MergingSetsAddsByItemInFirstOrder) {
    RewardConfigSet a = RewardConfigSet::ParseStr("0_100|1_2");
    // The incoming order 1, 0, 5 does not reorder the target: items 0 and 1 grow in place to 150
    // and 5, and item 5 goes to the end.
    a.MeregeRewardConfigSet(RewardConfigSet::ParseStr("1_3|0_50|5_1"));
    EXPECT_EQ(Flat(a), (std::vector<Expected>{{0, 150, 0, 0}, {1, 5, 0, 0}, {5, 1, 0, 0}}));
}

TEST(RewardConfigSetTest, MergingANewItemAppendsAnEqualRecord) {
    RewardConfigSet set = RewardConfigSet::ParseStr("0_100");
    RewardConfig wand(12, 3, 0, 8);
    // Set by hand because the constructor has no argument for it.
    wand.goldIconIndex = 4;
    set.MeregeRewardConfig(wand);
    ASSERT_EQ(set.rewardConfigList.size(), 2u);
    EXPECT_EQ(set.rewardConfigList[1], wand);
    // The first same-item entry keeps its weight and icon index.
    RewardConfig more(12, 2, 0, 1);
    set.MeregeRewardConfig(more);
    EXPECT_EQ(set.rewardConfigList[1].rewardCount, 5);
    EXPECT_EQ(set.rewardConfigList[1].weight, 8);
    EXPECT_EQ(set.rewardConfigList[1].goldIconIndex, 4);
}

// A table's cached set merged into a running total must stay as loaded, however often it is merged.
TEST(RewardConfigSetTest, MergesCopyRecordsSoTheSourceNeverGrows) {
    const RewardConfigSet cached = RewardConfigSet::ParseStr("0_10|1_1");
    RewardConfigSet total;
    // The first pass appends to an empty total and the next two add to those entries. If the
    // append shared records with the source, the later passes would change `cached` too.
    for (int i = 0; i < 3; ++i) total.MeregeRewardConfigSet(cached);
    EXPECT_EQ(Flat(total), (std::vector<Expected>{{0, 30, 0, 0}, {1, 3, 0, 0}}));
    EXPECT_EQ(Flat(cached), (std::vector<Expected>{{0, 10, 0, 0}, {1, 1, 0, 0}}));

    RewardConfig one(7, 1);
    RewardConfigSet other;
    other.MeregeRewardConfig(one);
    // The second merge adds to the entry in `other`, giving 2, and must leave `one` at 1.
    other.MeregeRewardConfig(one);
    EXPECT_EQ(one.rewardCount, 1);
    EXPECT_EQ(other.rewardConfigList[0].rewardCount, 2);
}

TEST(RewardConfigSetTest, MergingASetIntoItselfDoublesIt) {
    RewardConfigSet set = RewardConfigSet::ParseStr("0_10|1_1");
    // Source and target are the same list here. Each item finds its own entry, so nothing is
    // appended and each count is added once: 10 becomes 20 and 1 becomes 2.
    set.MeregeRewardConfigSet(set);
    EXPECT_EQ(Flat(set), (std::vector<Expected>{{0, 20, 0, 0}, {1, 2, 0, 0}}));
}

TEST(RewardConfigSetTest, MergeDuplicateSumsAtTheFirstPlaceAndLeavesCopiesAlone) {
    RewardConfigSet set = RewardConfigSet::ParseStr("0_10|1_1|0_5");
    // Copied before the merge, then compared with a fresh parse, to show that summing 10 + 5 in
    // the set does not reach records copied out earlier.
    const std::vector<RewardConfig> before = set.rewardConfigList;
    set.MergeDuplicate();
    EXPECT_EQ(Flat(set), (std::vector<Expected>{{0, 15, 0, 0}, {1, 1, 0, 0}}));
    EXPECT_EQ(before, RewardConfigSet::ParseStr("0_10|1_1|0_5").rewardConfigList);

    // Both records of item 2 have count 0, so their times survive parsing and add up to 90.
    RewardConfigSet timed = RewardConfigSet::ParseStr("2_0_60|2_0_30|3_1");
    timed.MergeDuplicate();
    EXPECT_EQ(Flat(timed), (std::vector<Expected>{{2, 0, 90, 0}, {3, 1, 0, 0}}));
}

TEST(RewardConfigSetTest, DictionaryByItem) {
    RewardConfigSet set = RewardConfigSet::ParseStr("0_10|1_1|12_4");
    const auto dic = set.GetRewardConfigDic();
    // Fatal, so a wrong number of entries stops the test before at(), which throws on a missing
    // key.
    ASSERT_EQ(dic.size(), 3u);
    EXPECT_EQ(dic.at(0).rewardCount, 10);
    EXPECT_EQ(dic.at(1).rewardCount, 1);
    EXPECT_EQ(dic.at(12).rewardCount, 4);
}

// The pool hands a record back as its last user left it: the taker sets every field.
TEST(RewardConfigTest, PooledRecordHasEveryFieldSet) {
    // Every field gets 9, so one that TakePooled fails to set would differ from the fresh record
    // below.
    auto used = std::make_unique<RewardConfig>(9, 9, 9, 9);
    used->goldIconIndex = 9;
    // Ownership passes to the cache here, so `used` must not be read afterwards.
    SaveDataCache::RecycleData(std::move(used));
    auto taken = RewardConfig::TakePooled(0, 100);
    EXPECT_EQ(*taken, RewardConfig(0, 100));
    // The cache is reached through static calls and outlives this test, so it is cleared for the
    // tests that follow.
    SaveDataCache::Clear();
}

}  // namespace
}  // namespace tessavel
