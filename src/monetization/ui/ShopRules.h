#pragma once
// The shop's and the sale's small rules, apart from their screens: the countdown text the shop's
// offers, the sale's button and its panel share, the sale's window, the coin packs' table and the
// split of the sale's headline.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace tessavel {

namespace shop {

inline constexpr const char* kShopPanel = "ShopUIPanel";
inline constexpr const char* kBlack5Panel = "Black5UIPanel";
inline constexpr const char* kDailyBonusPanel = "DailyBonusUIPanel";
inline constexpr const char* kCommonAtlas = "SpriteAtlas/Common";
inline constexpr int kEndedKey = 1000030;
inline constexpr int kDaysHoursKey = 1000031;
inline constexpr int kOfflineKey = 1000025;
inline constexpr int kHeadlineKey = 1030023;
inline constexpr int kFooterKey = 1030024;
inline constexpr std::int64_t kOneDayMs = 86'400'000;
inline constexpr std::int64_t kFiveDays = 5;

// The days and hours of `remaining` ms, one hour added before the split (59 minutes left show as
// one hour).
struct DaysHours {
    std::int64_t days = 0;
    std::int64_t hours = 0;
};
DaysHours SplitDaysHours(std::int64_t remaining);

// The running countdown's text: above one day `daysHours` (text 1000031, "{0}" the days and "{1}"
// the hours), else "hh:mm:ss".
struct LeftTime {
    std::string text;
    bool dayScale = false;
};
LeftTime LeftTimeText(std::int64_t remaining, std::string_view daysHours);
LeftTime LeftTimeText(std::int64_t remaining);
// The sale button's text: as LeftTimeText, except that exactly five days show no hours.
LeftTime Black5ButtonText(std::int64_t remaining, std::string_view daysHours);
LeftTime Black5ButtonText(std::int64_t remaining);

// Whether `nowMs` (local milliseconds) lies inside the sale's window, both ends included.
bool InBlack5Window(std::int64_t nowMs);

// The network clock's now and the start of its day, in local milliseconds.
std::int64_t NowMs();
std::int64_t TodayStartMs();

// A coin pack card of the shop: its three coin texts, its default price and the catalogue rows
// (0-based) it buys outside and during the sale.
struct GoldPack {
    const char* gold;
    const char* goldNew;
    const char* goldPre;
    const char* price;
    int normalRow;
    int saleRow;
};
inline constexpr std::array<GoldPack, 4> kGoldPacks{{
    {"1000", "1200", "1000", "$1.99", 0, 4},
    {"5000", "6000", "5000", "$7.99", 1, 5},
    {"12000", "14400", "12000", "$14.99", 2, 6},
    {"25000", "30000", "25000", "$29.99", 3, 7},
}};
// The ad-free offers' default texts and rows.
inline constexpr const char* kRemoveAdPrePrice = "$6.99";
inline constexpr const char* kRemoveAdLimitPrice = "$4.99";
inline constexpr const char* kRemoveAdLimitGold = "500";
inline constexpr int kRemoveNormalRow = 8;
inline constexpr int kRemoveLimitRow = 9;
inline constexpr int kRemoveOldPlayerRow = 10;
// The limited ad-free offer runs five days from the first moment its home button may show.
inline constexpr std::int64_t kLimitRemoveAdLengthMs = 432'000'000;

// The sale's headline: the text's first "{…}" (braces dropped) and what follows it; none when the
// text has no such part.
struct Headline {
    std::string highlight;
    std::string rest;
};
std::optional<Headline> SplitHeadline(const std::string& text);

// The countdown colours.
inline constexpr engine::Color kButtonBlue{0x00 / 255.0f, 0x67 / 255.0f, 0xa3 / 255.0f, 1};
inline constexpr engine::Color kButtonRed{0xad / 255.0f, 0x0a / 255.0f, 0x0d / 255.0f, 1};
inline constexpr engine::Color kPanelGrey{0x40 / 255.0f, 0x40 / 255.0f, 0x40 / 255.0f, 1};
inline constexpr engine::Color kPanelRed{0xee / 255.0f, 0x39 / 255.0f, 0x39 / 255.0f, 1};
// The limited ad-free offer's panel: white above a day, this red below.
inline constexpr engine::Color kLimitPanelRed{0xee / 255.0f, 0x48 / 255.0f, 0x48 / 255.0f, 1};

}  // namespace shop

namespace GameTools {
// Whether the seasonal sale runs now: the network clock inside its window and the sale unlocked.
bool CheckBlack5Open();
}  // namespace GameTools

}  // namespace tessavel
