// The daily calendar's table ("Config/Levels/LevelList_2"): a month group a month from October
// 2025 to twelve months after the day the content is made, a level a day. Each day shows a gallery
// picture again under its own id (300000000 + yyyymmdd), linked on the content server.
#include <nlohmann/json.hpp>

#include "Generators.h"

namespace contentgen {

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

std::vector<DailyDay> DailyDays(int madeYear, int madeMonth) {
    std::vector<DailyDay> days;
    int lastYear = madeYear + 1, lastMonth = madeMonth;
    int index = 0;
    for (int year = kDailyFirstYear, month = kDailyFirstMonth;
         year < lastYear || (year == lastYear && month <= lastMonth);) {
        for (int day = 1; day <= DaysInMonth(year, month); ++day) days.push_back({year, month, day, index++});
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return days;
}

TextFile DailyCalendarFile(const std::vector<DailyDay>& days) {
    nlohmann::ordered_json groups = nlohmann::ordered_json::array();
    for (const DailyDay& d : days) {
        if (d.day == 1) {
            nlohmann::ordered_json group;
            group["Year"] = d.year;
            group["Month"] = d.month;
            group["levelList"] = nlohmann::ordered_json::array();
            groups.push_back(group);
        }
        nlohmann::ordered_json row;
        row["ID"] = DailyLevelId(d.year, d.month, d.day);
        row["LevelType"] = 2;
        row["Charge"] = 0;
        row["ImageBuildIn"] = 0;
        row["Weight"] = 0;
        row["Year"] = d.year;
        row["Month"] = d.month;
        row["Day"] = d.day;
        groups.back()["levelList"].push_back(row);
    }
    return {"Config/Levels/LevelList_2.txt", groups.dump(1) + "\n"};
}

}  // namespace contentgen
