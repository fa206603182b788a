// The day's ad revenue record: thresholds reached in order and once a day, the day told apart by
// year and day, and a short threshold list.
#include "MonetizationFixture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/DateTime.h"
#include "framework/DeviceClock.h"
#include "monetization/AdsPriceRecord.h"

namespace tessavel::testing {
namespace {

// Runs the daily record against a device clock fixed at a chosen day and a preferences store
// emptied of the record's key. A test sets the thresholds in the fixture's keep, feeds amounts to
// the record, then reads back three things: the events queued in the SDK, the stored data, and the
// index of a total. The record is one shared instance, so isolation between tests rests on SetUp
// and TearDown deleting the key and releasing the clock.
class AdsPriceRecordTest : public MoneyTest {
protected:
    void SetUp() override {
        MoneyTest::SetUp();
        // The preferences of this test's folder.
        engine::PlayerPrefs::ResetForTests();
        engine::PlayerPrefs::DeleteKey(AdsPriceRecord::RecordAdsDataKey);
        SetDay(2026, 3, 10);
    }
    void TearDown() override {
        DeviceClock::Instance().SetForTests({}, {});
        engine::PlayerPrefs::DeleteKey(AdsPriceRecord::RecordAdsDataKey);
        engine::PlayerPrefs::ResetForTests();
        MoneyTest::TearDown();
    }
    // Noon leaves twelve hours to either midnight, so the instant falls clearly inside the day
    // asked for.
    static void SetDay(int year, int month, int day) {
        DeviceClock::Instance().SetFixedForTests(DateTime(year, month, day, 12).Milliseconds(), 0);
    }
    // Takes the whole queue in order, so a comparison with an exact list also shows that no other
    // event was queued.
    static std::vector<std::string> Sent() {
        std::vector<std::string> names;
        for (const auto& e : sdk().queued()) names.push_back(e.EventName);
        return names;
    }
    static AdsPriceRecord& record() { return AdsPriceRecord::Instance(); }
};

TEST_F(AdsPriceRecordTest, ThresholdsReachedAreSentOnceInAscendingOrder) {
    keep().TaiChi25Values = {1, 2, 3, 4, 5};
    record().RecordDailyAdsValue(0.5);
    EXPECT_TRUE(Sent().empty()) << "0.5 is below the first threshold";
    record().RecordDailyAdsValue(1.0);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"AdLTV_OneDay_Top50Percent"})) << "1.5 reaches the first";
    // The total goes from 1.5 to 5.1 and the index from 1 to 5, so this one call owes four events.
    record().RecordDailyAdsValue(3.6);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"AdLTV_OneDay_Top50Percent", "AdLTV_OneDay_Top40Percent",
                                                "AdLTV_OneDay_Top30Percent", "AdLTV_OneDay_Top20Percent",
                                                "AdLTV_OneDay_Top10Percent"}))
        << "5.1 passes the rest in one call, lower first";
    record().RecordDailyAdsValue(10);
    EXPECT_EQ(Sent().size(), 5u) << "each once a day";
    const RecordAdsData data = record().AdsData();
    EXPECT_EQ(data.RecordPriceCount, 4);
    EXPECT_DOUBLE_EQ(data.TotalAdsValue, 15.1);
    // Each entry is the running count and the single amount, not the total: the fourth reads 4:10,
    // although the total is then 15.1.
    EXPECT_EQ(data.RecordAllPriceStr, "1:0.5|2:1|3:3.6|4:10|");
    EXPECT_EQ(data.IsSendFirebase, (std::array<bool, 5>{true, true, true, true, true}));
}

TEST_F(AdsPriceRecordTest, TheIndexOfATotal) {
    keep().TaiChi25Values = {1, 2, 3, 4, 5};
    struct Case {
        double total;
        int index;
    };
    // The index counts the thresholds reached: 0 is none, 1.99 still gives 1, and 99 stays at 5
    // because there are no more.
    for (const Case& c :
         {Case{0.99, 0}, Case{1, 1}, Case{1.99, 1}, Case{2, 2}, Case{4, 4}, Case{5, 5}, Case{99, 5}}) {
        SCOPED_TRACE(c.total);
        EXPECT_EQ(record().GetIndex(c.total), c.index) << "a total equal to a threshold has reached it";
    }
    keep().TaiChi25Values.clear();
    EXPECT_EQ(record().GetIndex(99), 0) << "no thresholds yet";
}

TEST_F(AdsPriceRecordTest, AShortThresholdListComparesOnlyWhatItHolds) {
    for (size_t n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        // The list is refilled before the cut because the last round shortened it. Resizing {1} to
        // two would give {1, 0}, and a zero threshold is reached by 0.5.
        keep().TaiChi25Values.assign({1, 2, 3, 4, 5});
        keep().TaiChi25Values.resize(n);
        EXPECT_EQ(record().GetIndex(0.5), 0);
        EXPECT_EQ(record().GetIndex(100), static_cast<int>(n));
    }
}

TEST_F(AdsPriceRecordTest, ANewDayStartsANewRecord) {
    keep().TaiChi25Values = {1, 2, 3, 4, 5};
    record().RecordDailyAdsValue(1.5);
    ASSERT_EQ(Sent().size(), 1u);
    struct Case {
        const char* name;
        int year, month, day;
    };
    // 2026-03-10 is day 69; so is 2025-03-10, and 2027-03-10.
    for (const Case& c : {Case{"the next day", 2026, 3, 11}, Case{"the same day a year later", 2027, 3, 10},
                          Case{"the same day number a year earlier", 2025, 3, 10}}) {
        SCOPED_TRACE(c.name);
        // Empties the queue so that Sent holds this case's events alone.
        sdk().ResetForTests();
        SetDay(2026, 3, 10);
        // The record is edited as a copy under the clock of 10 March, and reaches the store only
        // through SetAdsData.
        RecordAdsData today = record().AdsData();
        today.TotalAdsValue = 1.5;
        today.IsSendFirebase = {true, false, false, false, false};
        record().SetAdsData(today);
        SetDay(c.year, c.month, c.day);
        // Merged with the old record, the total would be 3.0 with the first flag already set, and
        // the events would start at Top40Percent instead.
        record().RecordDailyAdsValue(1.5);
        EXPECT_EQ(Sent(), (std::vector<std::string>{"AdLTV_OneDay_Top50Percent"}))
            << "sent again on the new day";
        const RecordAdsData data = record().AdsData();
        EXPECT_EQ(data.Year, c.year);
        EXPECT_EQ(data.DayNum, DateTime(c.year, c.month, c.day).DayOfYear());
        EXPECT_DOUBLE_EQ(data.TotalAdsValue, 1.5) << "never merged with the other day";
        EXPECT_EQ(data.RecordPriceCount, 1);
    }
}

TEST_F(AdsPriceRecordTest, ARecordWithoutItsYearStartsANewDay) {
    const int day = DateTime(2026, 3, 10).DayOfYear();
    // The day number matches the fixed clock and only the year is absent, so a zero total shows
    // that the day number alone is not enough to keep a record.
    engine::PlayerPrefs::SetString(AdsPriceRecord::RecordAdsDataKey,
                                   R"({"DayNum":)" + std::to_string(day) +
                                       R"(,"TotalAdsValue":7.0,"RecordPriceCount":3,"RecordAllPriceStr":"x",)"
                                       R"("IsSendFirebase":[true,true,true,true,true]})");
    const RecordAdsData data = record().AdsData();
    EXPECT_EQ(data.TotalAdsValue, 0);
    EXPECT_EQ(data.IsSendFirebase, (std::array<bool, 5>{}));
    EXPECT_EQ(data.Year, 2026);
    engine::PlayerPrefs::SetString(AdsPriceRecord::RecordAdsDataKey, "not json");
    EXPECT_EQ(record().AdsData().RecordPriceCount, 0) << "a damaged record starts afresh";
}

TEST_F(AdsPriceRecordTest, TheRecordIsStoredInThePreferencesFile) {
    keep().TaiChi25Values = {1, 2, 3, 4, 5};
    record().RecordDailyAdsValue(2.5);
    engine::PlayerPrefs::ResetForTests();  // as a restart: only the file remains
    const RecordAdsData data = record().AdsData();
    EXPECT_DOUBLE_EQ(data.TotalAdsValue, 2.5);
    // A total of 2.5 has reached 1 and 2 but not 3, hence two flags.
    EXPECT_EQ(data.IsSendFirebase, (std::array<bool, 5>{true, true, false, false, false}));
}

}  // namespace
}  // namespace tessavel::testing
