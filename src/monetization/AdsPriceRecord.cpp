/*
 * Keeps a running total of the day's ad revenue as JSON text in the preferences and reports each
 * threshold the total passes. RecordDailyAdsValue does the whole cycle: it loads today's record
 * through AdsData, adds the value, asks GetIndex how many thresholds are reached, sends the events
 * not yet sent and stores the record again. The record is passed by value, so a change lasts only
 * once SetAdsData has written it.
 */
#include "monetization/AdsPriceRecord.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "base/const/AppConst.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/DateTime.h"
#include "framework/LogUtility.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/seams/GameToolsEvents.h"

namespace tessavel {

namespace {

using Json = nlohmann::ordered_json;

std::string ToJson(const RecordAdsData& d) {
    Json j;
    j["DayNum"] = d.DayNum;
    j["TotalAdsValue"] = d.TotalAdsValue;
    j["RecordPriceCount"] = d.RecordPriceCount;
    j["RecordAllPriceStr"] = d.RecordAllPriceStr;
    j["IsSendFirebase"] = d.IsSendFirebase;
    j["Year"] = d.Year;
    return j.dump();
}

// Nothing when the text is not such a record.
std::optional<RecordAdsData> FromJson(const std::string& text) {
    // With exceptions turned off, bad text gives a discarded value, which the next line catches.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    RecordAdsData d;
    try {
        // DayNum is the one required key: at() throws without it and the record is refused. The
        // other keys fall back to defaults, but a value of the wrong type still throws.
        d.DayNum = j.at("DayNum").get<int>();
        d.TotalAdsValue = j.value("TotalAdsValue", 0.0);
        d.RecordPriceCount = j.value("RecordPriceCount", 0);
        d.RecordAllPriceStr = j.value("RecordAllPriceStr", std::string());
        if (j.contains("IsSendFirebase")) {
            const Json& flags = j["IsSendFirebase"];
            // Bounded by both sizes: a shorter stored list leaves the remaining flags false, and
            // extra entries are ignored.
            for (size_t i = 0; i < d.IsSendFirebase.size() && i < flags.size(); ++i)
                d.IsSendFirebase[i] = flags[i].get<bool>();
        }
        d.Year = j.value("Year", 0);
    } catch (const Json::exception&) {
        return std::nullopt;
    }
    return d;
}

// The value's default text form.
std::string ValueText(double value) {
    std::ostringstream out;
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 reads as 0.3.
    out.precision(15);
    out << value;
    return out.str();
}

}  // namespace

AdsPriceRecord& AdsPriceRecord::Instance() {
    static AdsPriceRecord instance;
    return instance;
}

RecordAdsData AdsPriceRecord::AdsData() {
    // The clock is read once so that day and year belong to the same moment, even at midnight on
    // New Year's Eve.
    const DateTime now = DateTime::Now();
    const int today = now.DayOfYear();
    const int year = now.Year();
    if (engine::PlayerPrefs::HasKey(RecordAdsDataKey)) {
        std::optional<RecordAdsData> stored = FromJson(engine::PlayerPrefs::GetString(RecordAdsDataKey));
        if (stored && stored->DayNum == today && stored->Year == year) return *stored;
        engine::PlayerPrefs::DeleteKey(RecordAdsDataKey);
        engine::PlayerPrefs::Save();
    }
    RecordAdsData fresh;
    fresh.DayNum = today;
    fresh.Year = year;
    SetAdsData(fresh);
    return fresh;
}

void AdsPriceRecord::SetAdsData(const RecordAdsData& data) {
    engine::PlayerPrefs::SetString(RecordAdsDataKey, ToJson(data));
    engine::PlayerPrefs::Save();
}

void AdsPriceRecord::RecordDailyAdsValue(double adsPrice) {
    RecordAdsData data = AdsData();
    data.TotalAdsValue += adsPrice;
    data.RecordPriceCount += 1;
    // Appends to the day's list: values 0.5 and then 0.02 leave "1:0.5|2:0.02|".
    data.RecordAllPriceStr += std::to_string(data.RecordPriceCount) + ":" + ValueText(adsPrice) + "|";
    if (AppConst::LogOpen)
        LogUtility::Log("天数 => " + std::to_string(data.DayNum) + " 当天全部广告价值 => " +
                        ValueText(data.TotalAdsValue) + " 记录次数 => " +
                        std::to_string(data.RecordPriceCount));
    const int k = GetIndex(data.TotalAdsValue);
    // k counts the thresholds reached, so k - 1 is the highest one's flag. One large value can
    // pass several at once: with thresholds 1, 2, 3, 4, 5, a total going from 1.5 to 3.5 gives k =
    // 3, and the loop skips flag 0 and sends 1 and 2.
    if (k >= 1 && !data.IsSendFirebase[k - 1]) {
        for (int i = 0; i < k; ++i) {
            if (data.IsSendFirebase[i]) continue;
            RecordDataByEvent(i);
            data.IsSendFirebase[i] = true;
        }
    }
    SetAdsData(data);
}

int AdsPriceRecord::GetIndex(double totalPrice) const {
    const std::vector<double>& thresholds = GameDataManager::Instance().KeepGameData.TaiChi25Values;
    // Only the thresholds present count (the remote configuration normally gives all five).
    const size_t n = std::min<size_t>(thresholds.size(), 5);
    int index = 0;
    // Stops at the first threshold not reached, so the list has to be in ascending order. For 1,
    // 2, 3 a total of 2 gives 2.
    for (size_t i = 0; i < n; ++i)
        if (totalPrice >= thresholds[i])
            index = static_cast<int>(i) + 1;
        else
            break;
    return index;
}

std::string AdsPriceRecord::EventName(int index) {
    static const char* const names[] = {"AdLTV_OneDay_Top50Percent", "AdLTV_OneDay_Top40Percent",
                                        "AdLTV_OneDay_Top30Percent", "AdLTV_OneDay_Top20Percent",
                                        "AdLTV_OneDay_Top10Percent"};
    // An index outside 0 to 4 is clamped to the nearest name.
    return names[index < 0 ? 0 : index > 4 ? 4 : index];
}

void AdsPriceRecord::RecordDataByEvent(int index) {
    const std::string name = EventName(index);
    GameTools::PreSendEvent(
        [&name](EventParameters&, StringBuilder&) { GameTools::LogNameEvent(name, false); });
}

}  // namespace tessavel
