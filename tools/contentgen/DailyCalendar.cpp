// The daily calendar's table ("Config/Levels/LevelList_2"): a month group a month from October
// 2025 to twelve months after the day the content is made, a level a day. Each day shows a gallery
// picture again under its own id (300000000 + yyyymmdd), linked on the content server.
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "Generators.h"

namespace contentgen {

// Lays out the calendar's days, writes them as month groups and checks that they have titles in
// three text tables. The day list is built first, in date order, and then handed to the table
// writer and the title check. The writer depends on that order, because it opens a new month group
// whenever it meets a day 1.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Century years are leap only when divisible by 400: 2000 is, 2100 is not. The month must be 1
    // to 12, as it indexes the table directly.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

std::vector<DailyDay> DailyDays(int madeYear, int madeMonth) {
    std::vector<DailyDay> days;
    // The last month is included whole: content made in April 2026 runs through 30 April 2027. The
    // index counts on across months from 0.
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
        // Rows join the newest group, so the list must begin on a day 1; otherwise there is no
        // group to add to.
        groups.back()["levelList"].push_back(row);
    }
    return {"Config/Levels/LevelList_2.txt", groups.dump(1) + "\n"};
}

std::string UntitledDailyDays(const std::vector<DailyDay>& days, const std::string& textsFolder) {
    for (const char* table : {"English", "ChineseSimplified", "Arabic"}) {
        const std::string path = textsFolder + "/" + table + ".txt";
        std::ifstream in(path);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // With exceptions off, broken JSON comes back as a discarded value, which the next line
        // reports like a file that did not open.
        const nlohmann::json rows = nlohmann::json::parse(text, nullptr, false);
        if (!in || rows.is_discarded() || !rows.is_array()) return std::string(table) + ": cannot read " + path;
        std::set<int> keys;
        for (const auto& row : rows)
            if (row.is_object() && row.contains("Key") && row["Key"].is_number_integer()) keys.insert(row["Key"].get<int>());
        for (const DailyDay& d : days) {
            // 5 April 2026 gives 2000000 + 260000 + 400 + 5 = 2260405. The first missing key ends
            // the check; an empty result means that every day has its title.
            const int key = 2000000 + (d.year % 100) * 10000 + d.month * 100 + d.day;
            if (!keys.count(key)) return std::string(table) + ": no title " + std::to_string(key);
        }
    }
    return {};
}

}  // namespace contentgen
