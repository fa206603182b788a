/*
 * Turns the pass's numbers into what its panel and home button show, in free functions that keep
 * no state between calls; the countdown also fetches localized texts.
 */
#include "daily/pass/LevelPassRules.h"

#include <cctype>

#include "framework/StringFormat.h"
#include "framework/TimeUtility.h"
#include "framework/localization/LocalizationManager.h"

namespace tessavel::levelpass {

int BarWidth(int p, int count, int maxLength) {
    if (count <= 0 || p <= 0) return 0;
    // Multiplying before dividing keeps the precision: 2 of 5 levels on a bar of 406 gives 2 x 369
    // / 5 + 37 = 184. Nothing caps the result, so progress above the goal comes out wider than
    // maxLength.
    return p * (maxLength - static_cast<int>(kProgressMinLength)) / count +
           static_cast<int>(kProgressMinLength);
}

namespace {

std::string TrimEnd(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    return s;
}

std::string TrimStart(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

}  // namespace

// The first "<color=X>{0}</color>" with a non-empty X free of '>': what stands before it (trailing
// blanks dropped), the highlight, and what follows (leading blanks dropped).
std::optional<Headline> SplitHeadline(const std::string& text, int amount) {
    static constexpr std::string_view kOpen = "<color=";
    static constexpr std::string_view kClose = ">{0}</color>";
    for (size_t at = text.find(kOpen); at != std::string::npos; at = text.find(kOpen, at + 1)) {
        const size_t end = text.find('>', at + kOpen.size());
        if (end == std::string::npos) break;
        // An empty colour, or a tag that wraps something other than {0}, is passed over, and the
        // search goes on one character after its start.
        if (end == at + kOpen.size() || text.compare(end, kClose.size(), kClose) != 0) continue;
        const size_t after = end + kClose.size();
        return Headline{TrimEnd(text.substr(0, at)), Format(text.substr(at, after - at), amount),
                        TrimStart(text.substr(after))};
    }
    return std::nullopt;
}

RedPoint RedPointFor(int waiting, bool bought) {
    RedPoint r;
    if (waiting <= 0) return r;
    if (waiting == 1 && !bought) {
        r.anim = true;
        return r;
    }
    r.point = true;
    r.number = std::to_string(waiting);
    return r;
}

Countdown CountdownFor(std::int64_t left) {
    LocalizationManager& texts = LocalizationManager::Instance();
    if (left < 1) return {texts.GetLocalizationString(kEndedKey), false, true};
    // Exactly one day still takes the clock format, and the last 999 ms are formatted as 0 seconds
    // while the countdown counts as running.
    if (left > TimeUtility::OneDayTime) {
        const DayHourData dh = TimeUtility::FormatTime3(left / 1000);
        return {Format(texts.GetLocalizationString(kDaysHoursKey), dh.Day, dh.Hour), true, true};
    }
    return {TimeUtility::FormatTime1(left / 1000), true, false};
}

}  // namespace tessavel::levelpass
