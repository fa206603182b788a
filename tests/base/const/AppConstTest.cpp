// The constant table against its definition: starting switches, the tables' order and gaps, the
// screen-relative points and the checked award reads.
#include "base/const/AppConst.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Screen.h"

namespace tessavel {
namespace {

// Taken together these checks fix the literal defaults, so changing a switch in the table on
// purpose means changing its line here too.
TEST(AppConstTest, StartingSwitches) {
    EXPECT_FALSE(AppConst::DebugMode);
    EXPECT_FALSE(AppConst::LogOpen);
    EXPECT_TRUE(AppConst::SendEvent);
    EXPECT_TRUE(AppConst::UseRawDataTexture);
    EXPECT_FALSE(AppConst::CueBorderFirst);
    EXPECT_EQ(AppConst::ItemMagnetHintCount, 5);
    EXPECT_EQ(AppConst::MagnetCutDownTime, 180);
    EXPECT_EQ(AppConst::SaveDataRewardHeafFrameId, 1301);
}

TEST(AppConstTest, CharList) {
    // The table runs 0-9, a-z, A-Z, one text per entry: 10 + 25 = 35 reaches z and 36 + 25 = 61
    // reaches Z, so a missing or extra entry shifts one of these reads.
    EXPECT_EQ(AppConst::CharList[0], "0");
    EXPECT_EQ(AppConst::CharList[10], "a");
    EXPECT_EQ(AppConst::CharList[35], "z");
    EXPECT_EQ(AppConst::CharList[36], "A");
    EXPECT_EQ(AppConst::CharList[61], "Z");
}

TEST(AppConstTest, TimestampsAreLocalMidnights) {
    // 86,400,000 ms make a day, so a zero remainder means a whole number of days since the epoch;
    // a stamp shifted by eight hours would leave 28,800,000.
    for (std::int64_t t : {AppConst::Black5StartTime, AppConst::Black5EndTime, AppConst::ChristmasStartTime,
                           AppConst::ChristmasEndTime})
        EXPECT_EQ(t % 86400000, 0) << t;
    EXPECT_EQ((AppConst::Black5EndTime - AppConst::Black5StartTime) / 86400000, 6);
    EXPECT_EQ((AppConst::ChristmasEndTime - AppConst::ChristmasStartTime) / 86400000, 14);
}

TEST(AppConstTest, AvatarTablesKeepTheirOrderAndGaps) {
    const auto& heads = AppConst::HeadDataList;
    ASSERT_EQ(heads.size(), 63u);
    EXPECT_EQ(heads.front().Id, 0);
    EXPECT_EQ(heads.back().Id, 202);
    // A plain scan by Id that gives the list's size, 63, when no entry matches. The gap checks
    // below rely on that; the later lookups need ids that exist.
    auto indexOf = [&](int id) {
        return std::find_if(heads.begin(), heads.end(), [id](const AppHeadData& h) { return h.Id == id; }) -
               heads.begin();
    };
    for (int missing : {143, 150, 153}) EXPECT_EQ(indexOf(missing), 63) << missing;
    // 145 stands before 144, so the list isn't sorted by Id and a binary search on it would go
    // wrong.
    EXPECT_LT(indexOf(145), indexOf(144));
    EXPECT_EQ(heads[indexOf(145)].UnlockValue, 44);
    EXPECT_EQ(std::count_if(heads.begin(), heads.end(),
                            [](const AppHeadData& h) { return h.UnlockType == HeadUnlockType::Chapter; }),
              59);
    ASSERT_EQ(AppConst::HeadFrameDataList.size(), 20u);
    EXPECT_EQ(AppConst::HeadFrameDataList[6].Id, 1301);
    EXPECT_EQ(AppConst::HeadFrameDataList[6].UnlockType, HeadFrameUnlockType::BandAccount);
    EXPECT_EQ(AppConst::HeadFrameDataList.back().Id, 1202);
}

TEST(AppConstTest, RewardTables) {
    // count() asks about the gap without the exception that at() throws for an absent key.
    EXPECT_EQ(AppConst::ChristmasGiftMap.count(2), 0u) << "no pack 2";
    EXPECT_EQ(AppConst::WaBaoGiftMap.at(2).at(ItemType::MagicWand), 50);
    EXPECT_EQ(AppConst::MonopolyEventRewardMap.at(9), (std::vector<int>{100, 150, 200}));
    EXPECT_EQ(AppConst::MergeBoxCountPerDifficulty.at(5), 10);
    for (const auto& [key, counts] : AppConst::RobotCountMap) {
        int sum = 0;
        for (const auto& [type, count] : counts) sum += count;
        EXPECT_EQ(sum, 99) << "key " << key;
    }
    EXPECT_EQ(AppConst::RankAwardDataMap.at(RankType::Gold)[1].back().Count, 1107);
    EXPECT_EQ(AppConst::RankPromotionAwardMap.at(RankType::Supreme).Count, 180);
    EXPECT_EQ(AppConst::DailyDayRewardDataList[3].size(), 4u);
}

TEST(AppConstTest, CheckedAwardReadsAnswerZeroForMissingKeys) {
    struct Case {
        int key;
        int mainLevel;
        int normalLevel;
    };
    // Keys 3 and -2 give 0 in the first table but not in the second, so a key has to be judged per
    // table; 5 and -1 give 0 in both instead of an exception.
    for (Case c :
         {Case{0, 1, 1}, Case{2, 3, 3}, Case{3, 0, 6}, Case{5, 0, 0}, Case{-1, 0, 0}, Case{-2, 0, 1}}) {
        EXPECT_EQ(AppConst::AwardForMainLevel(AppConst::WaBaoMagicWandAwardForMainLevel, c.key), c.mainLevel)
            << c.key;
        EXPECT_EQ(AppConst::AwardForNormalLevel(AppConst::ChristmasDiceAwardForNormalLevel, c.key),
                  c.normalLevel)
            << c.key;
    }
}

TEST(AppConstTest, ScreenPoints) {
    // The screen size is shared static state, so it is saved here and put back at the end. The
    // EXPECT checks in between don't return early, so the restore runs even when one fails.
    const int w = engine::Screen::width(), h = engine::Screen::height();
    engine::Screen::SetSize(1080, 2400);
    EXPECT_FLOAT_EQ(AppConst::ScreenCenter().x, 540);
    EXPECT_FLOAT_EQ(AppConst::ScreenCenter().y, 1200);
    EXPECT_FLOAT_EQ(AppConst::FinishGetCoinTipCenter().x, 540);
    EXPECT_FLOAT_EQ(AppConst::FinishGetCoinTipCenter().y, 960);
    engine::Screen::SetSize(w, h);
}

}  // namespace
}  // namespace tessavel
