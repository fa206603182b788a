/*
 * Answers the event's timing, end and hint questions from the values passed in, and looks up each
 * theme's popup art in one constant table. EndCountdownText picks its form through
 * EndCountdownKind, so the label and the kind change at the same instants. The art side goes from
 * a theme id to a row of kLooks, whose sprite names EventArtKey turns into asset keys and whose
 * colour strings HexColour parses.
 */
#include "events/dig/WaBaoCalendarRules.h"

#include "engine/text/RichText.h"
#include "framework/TimeUtility.h"
#include "framework/localization/LocalizationManager.h"

namespace tessavel::wabao {

CountdownKind EndCountdownKind(std::int64_t remainingMs) {
    if (remainingMs < 1) return CountdownKind::Ended;
    if (remainingMs > kDayMs) return CountdownKind::DaysHours;
    return CountdownKind::Clock;
}

std::string EndCountdownText(std::int64_t remainingMs) {
    LocalizationManager& texts = LocalizationManager::Instance();
    switch (EndCountdownKind(remainingMs)) {
        case CountdownKind::Ended: return texts.GetLocalizationString(kEndedKey);
        case CountdownKind::DaysHours: {
            const DayHourData left = TimeUtility::FormatTime3(remainingMs / 1000);
            return LocalizationManager::FormatLocalized(texts.GetLocalizationString(kDaysHoursKey), left.Day, left.Hour);
        }
        // The clock case leaves the switch for the return below it, which also gives the function
        // a result on every path.
        case CountdownKind::Clock: break;
    }
    return TimeUtility::FormatTime1(remainingMs / 1000);
}

NoticeTick NoticeCountdown(std::int64_t remainingMs) {
    if (remainingMs <= 0) return {true, {}};
    // The division drops the part second: with 1 to 999 ms left the notice is not yet due, but the
    // clock is given 0 seconds.
    return {false, TimeUtility::FormatTime1(remainingMs / 1000)};
}

EndCase EndCaseFor(bool ended, int wandsLeft, bool canUseLeft) {
    if (!ended) return EndCase::Running;
    // A count below zero is treated like no wands, so canUseLeft matters only when at least one is
    // left.
    if (wandsLeft <= 0) return EndCase::Summary;
    return canUseLeft ? EndCase::LastChance : EndCase::KeepDigging;
}

std::vector<int> IdleHintCells(const std::vector<WaBaoCellData>& cells) {
    std::vector<int> covered;
    for (const WaBaoCellData& cell : cells) {
        // Covered cells and cells without a sticker cannot start a hint. Id() reads a null ID as
        // "0", so those cells are passed over too.
        if (cell.CoverCount != 0 || cell.Id() == "0") continue;
        const std::string id = cell.Id();
        // Collects positions in the grid list, not sticker ids. With (id, covers) cells ("0",0),
        // ("a",0), ("b",1), ("a",2), the second cell starts the search and the result is {3}.
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i].CoverCount > 0 && cells[i].Id() == id) covered.push_back(static_cast<int>(i));
        // Only the first such sticker is looked at: a fully uncovered one gives no hint.
        return covered;
    }
    return covered;
}

namespace {

// Rows are found by id, so their order does not matter, but the values are positional and must
// follow the member order of EventPopupLook.
constexpr EventPopupLook kLooks[] = {
    {10000, 0, "sticker_header_01", "", "sticker_frame_img_01", "sticker_frame_img_02", "sticker_frame_01",
     kNormalTimeColour, "#38177E", Ambient::None, "sticker_frame_img_02", "sticker_frame_img_03", -1, 4040024},
    {10001, 1, "winter_header_01", "winter_header_02", "winter_frame_img_01", "winter_frame_img_02",
     "winter_frame_01", "#FFFFFF", "#000000", Ambient::Snow, "winter_frame_img_02", "winter_frame_img_01", 0, 4040064},
    {10002, 2, "spring_header_01", "spring_header_02", "spring_frame_img_01", "spring_frame_img_02",
     "spring_frame_01", "#FFFFFF", "#000000", Ambient::Dandelion, "spring_frame_img_02", "spring_frame_img_01", 1,
     4040100},
    {10003, -1, "", "", "summer_frame_img_01", "summer_frame_img_01", "summer_frame_01", "#FFFFFF", "#000000",
     Ambient::None, "summer_frame_img_01", "summer_frame_img_02", 2, 4040100},
};

}  // namespace

const EventPopupLook* FindEventPopupLook(int themeId) {
    // The loop variable must stay a reference: the returned address points into the constant table
    // and stays valid for the whole run.
    for (const EventPopupLook& look : kLooks)
        if (look.id == themeId) return &look;
    return nullptr;
}

std::string EventArtKey(int themeId, const std::string& name) {
    return std::string(kArtFolder) + std::to_string(themeId) + "/" + name;
}

engine::Color HexColour(const char* hex) {
    engine::Color32 parsed;
    // A null or unreadable colour string falls back to white, so callers get a usable colour for
    // every row.
    if (!hex || !engine::ParseHtmlColor(hex, parsed)) return engine::Color::white();
    return engine::Color(parsed);
}

std::string SummaryMessage(int collected, int total) {
    LocalizationManager& texts = LocalizationManager::Instance();
    // Only the first text goes through formatting; the tail is appended as it stands, so
    // placeholders in it would not be filled.
    return LocalizationManager::FormatLocalized(texts.GetLocalizationString(kCollectedKey), collected, total) + "\n" +
           texts.GetLocalizationString(kSummaryTailKey);
}

}  // namespace tessavel::wabao
