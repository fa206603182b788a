/*
 * Turns remaining milliseconds into countdown texts, tests the sale's window and splits its
 * headline. The one-argument text functions fetch the localized days-and-hours pattern and pass it
 * to their two-argument forms, which choose the format. CheckBlack5Open passes NowMs to
 * InBlack5Window, so the clock and the window's bounds must use the same local millisecond scale.
 */
#include "monetization/ui/ShopRules.h"

#include "base/const/AppConst.h"
#include "framework/NetClock.h"
#include "framework/StringFormat.h"
#include "framework/TimeUtility.h"
#include "framework/localization/LocalizationManager.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel {

namespace shop {

DaysHours SplitDaysHours(std::int64_t remaining) {
    const std::int64_t s = remaining / 1000 + 3600;
    return {s / 86400, (s % 86400) / 3600};
}

namespace {

LeftTime Days(std::string_view daysHours, DaysHours dh) {
    return {Format(daysHours, dh.days, dh.hours), true};
}

std::string DaysHoursText() {
    return LocalizationManager::Instance().GetLocalizationString(kDaysHoursKey);
}

}  // namespace

LeftTime LeftTimeText(std::int64_t remaining, std::string_view daysHours) {
    // Exactly one day still takes the clock form; one millisecond more gives 90,000 s after the
    // added hour and reads 1 day 1 hour.
    if (remaining > kOneDayMs) return Days(daysHours, SplitDaysHours(remaining));
    return {TimeUtility::FormatTime1(remaining / 1000), false};
}

LeftTime LeftTimeText(std::int64_t remaining) {
    return LeftTimeText(remaining, DaysHoursText());
}

LeftTime Black5ButtonText(std::int64_t remaining, std::string_view daysHours) {
    if (remaining <= kOneDayMs) return LeftTimeText(remaining, daysHours);
    DaysHours dh = SplitDaysHours(remaining);
    // The added hour would turn a full 432,000,000 ms into 5 days 1 hour. The hours are cleared
    // for any remainder that splits to five days, so the text holds from 4 days 23 hours upwards.
    if (dh.days == kFiveDays) dh.hours = 0;
    return Days(daysHours, dh);
}

LeftTime Black5ButtonText(std::int64_t remaining) {
    return Black5ButtonText(remaining, DaysHoursText());
}

bool InBlack5Window(std::int64_t nowMs) {
    return nowMs >= AppConst::Black5StartTime && nowMs <= AppConst::Black5EndTime;
}

std::int64_t NowMs() {
    return TimeUtility::GetTargetDataTimestamp(NetClock::Instance().Now());
}

std::int64_t TodayStartMs() {
    return TimeUtility::GetTargetStartTimeStamp(NetClock::Instance().Now());
}

// The first match of "(\{.*?\})(.*)": the leftmost "{" with a "}" after it on its line, the
// shortest such part, and the rest of that line.
std::optional<Headline> SplitHeadline(const std::string& text) {
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const size_t close = text.find_first_of("}\n", open + 1);
        // A brace that meets a line end first is skipped and the next one tried: "{a\n{b} c" gives
        // "b" and " c".
        if (close == std::string::npos || text[close] != '}') continue;
        const size_t end = text.find('\n', close + 1);
        return Headline{
            text.substr(open + 1, close - open - 1),
            text.substr(close + 1, end == std::string::npos ? std::string::npos : end - close - 1)};
    }
    return std::nullopt;
}

}  // namespace shop

bool GameTools::CheckBlack5Open() {
    if (!shop::InBlack5Window(shop::NowMs())) return false;
    return GameDataServices::Instance().featureUnlocks().CheckCanUnlock(FunctionType::Black5);
}

}  // namespace tessavel
