// The shop's and the sale's rules: the shared countdown text with its one added hour, the sale
// button's five-day rule, the sale's window by the network clock with both ends inside, and the
// split of the sale's headline.
#include <gtest/gtest.h>

#include <string>

#include "base/const/AppConst.h"
#include "framework/NetClock.h"
#include "framework/TimeUtility.h"
#include "gamedata/game/GameDataServices.h"
#include "monetization/ui/ShopRules.h"

namespace tessavel::testing {
namespace {

constexpr const char* kDaysHours = "{0} days {1} hours";
constexpr std::int64_t kHour = 3'600'000;
constexpr std::int64_t kDay = 86'400'000;

TEST(ShopRulesTest, CountdownTextsOfTheOffersThePanelAndTheButton) {
    struct Case {
        std::int64_t remaining;
        const char* offer;   // the shop's offer and the sale's panel
        const char* button;  // the sale's home button
        bool dayScale;
    };
    const Case cases[] = {
        {90'000'000, "1 days 2 hours", "1 days 2 hours", true},  // 25 h: one hour added before the split
        {kDay, "24:00:00", "24:00:00", false},                   // exactly a day: the hours text
        {kDay + 1, "1 days 1 hours", "1 days 1 hours", true},
        {2 * kHour + 30 * 60'000, "02:30:00", "02:30:00", false},
        {1'000, "00:00:01", "00:00:01", false},
        {5 * kDay + 10 * kHour, "5 days 11 hours", "5 days 0 hours", true},  // the button's five days
        {5 * kDay - 2 * kHour, "4 days 23 hours", "4 days 23 hours", true},
        {4 * kDay + 14 * kHour, "4 days 15 hours", "4 days 15 hours", true},
        {6 * kDay, "6 days 1 hours", "6 days 1 hours", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remaining);
        const shop::LeftTime offer = shop::LeftTimeText(c.remaining, kDaysHours);
        EXPECT_EQ(offer.text, c.offer);
        EXPECT_EQ(offer.dayScale, c.dayScale);
        const shop::LeftTime button = shop::Black5ButtonText(c.remaining, kDaysHours);
        EXPECT_EQ(button.text, c.button);
        EXPECT_EQ(button.dayScale, c.dayScale);
    }
}

struct Unlocks final : IFeatureUnlocks {
    bool unlocked = true;
    bool CheckCanShow(FunctionType) const override { return true; }
    bool CheckCanUnlock(FunctionType type) const override { return type == FunctionType::Black5 && unlocked; }
};

class Black5WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameDataServices::Instance().SetFeatureUnlocks(&unlocks);
        NetClock::Instance().SetSource([this] { return TimeUtility::GetTargetDateDateTime(now); });
    }
    void TearDown() override {
        NetClock::Instance().SetSource({});
        GameDataServices::Instance().ResetForTests();
    }
    Unlocks unlocks;
    std::int64_t now = 0;
};

TEST_F(Black5WindowTest, TheNetworkClockDecidesWithBothEndsInside) {
    struct Case {
        std::int64_t at;
        bool open;
    };
    const Case cases[] = {
        {AppConst::Black5StartTime - 1, false},
        {AppConst::Black5StartTime, true},
        {TimeUtility::GetTargetDataTimestamp(DateTime(2025, 11, 28, 10, 0, 0)), true},
        {AppConst::Black5EndTime, true},
        {AppConst::Black5EndTime + 1, false},
    };
    // The device clock stands elsewhere (today's date); only the network clock counts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        now = c.at;
        EXPECT_EQ(shop::InBlack5Window(c.at), c.open);
        EXPECT_EQ(GameTools::CheckBlack5Open(), c.open);
    }
}

TEST_F(Black5WindowTest, ALockedSaleIsClosedInsideItsWindowToo) {
    now = AppConst::Black5StartTime + kDay;
    unlocks.unlocked = false;
    EXPECT_FALSE(GameTools::CheckBlack5Open());
}

TEST(ShopRulesTest, TheHeadlineSplitsAtItsFirstBracedPart) {
    struct Case {
        const char* text;
        bool match;
        const char* highlight;
        const char* rest;
    };
    const Case cases[] = {
        {"{Black Friday}Sale", true, "Black Friday", "Sale"},
        {"Big {Black Friday} sale {now}", true, "Black Friday", " sale {now}"},
        {"{}", true, "", ""},
        {"No highlight here", false, "", ""},
        {"", false, "", ""},
        {"{unclosed sale", false, "", ""},
        {"{a\n{b}c\nnext", true, "b", "c"},  // a part never reaches over a line's end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<shop::Headline> h = shop::SplitHeadline(c.text);
        ASSERT_EQ(h.has_value(), c.match);
        if (!h) continue;
        EXPECT_EQ(h->highlight, c.highlight);
        EXPECT_EQ(h->rest, c.rest);
    }
}

}  // namespace
}  // namespace tessavel::testing
