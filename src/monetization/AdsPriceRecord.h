#pragma once
// The day's ad revenue: every paid impression's value is added to one record of the calendar day
// (device clock), kept in the engine's preferences under "RecordAdsDataKey", and a one-day
// lifetime-value event is sent the first time the day's total reaches each of the five remote
// thresholds (KeepGameData.TaiChi25Values: top 50 % first, top 10 % last). Main thread only.
#include <array>
#include <string>

namespace tessavel {

struct RecordAdsData {
    int DayNum = 0;  // day of the year, 1 to 366
    double TotalAdsValue = 0;
    int RecordPriceCount = 0;
    std::string RecordAllPriceStr;
    std::array<bool, 5> IsSendFirebase{};
    // The year of DayNum: a record of the same day number in another year is another day. 0 in a
    // record written before the year was kept, which therefore starts a new day.
    int Year = 0;
};

class AdsPriceRecord {
public:
    static constexpr const char* RecordAdsDataKey = "RecordAdsDataKey";

    static AdsPriceRecord& Instance();

    // Today's record: the stored one when it is of today, else a new one (stored at once).
    RecordAdsData AdsData();
    void SetAdsData(const RecordAdsData& data);

    void RecordDailyAdsValue(double adsPrice);
    // 0 below the first threshold (or without thresholds) up to 5 at or past the last one present.
    int GetIndex(double totalPrice) const;
    void RecordDataByEvent(int index);

    // The event of a threshold index: "AdLTV_OneDay_Top50Percent" ... "AdLTV_OneDay_Top10Percent".
    static std::string EventName(int index);

private:
    AdsPriceRecord() = default;
};

}  // namespace tessavel
