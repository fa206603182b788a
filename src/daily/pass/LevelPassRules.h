#pragma once
// The level pass's small display rules, apart from its screens: a row's bar width, the split of
// the headline text around its highlighted amount, the home button's red point and the countdown
// texts of the panel and the button.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Color.h"

namespace tessavel::levelpass {

inline constexpr const char* kPanelName = "LevelPromotitonUIPanel";
inline constexpr const char* kCommonAtlas = "SpriteAtlas/Common";
inline constexpr const char* kTitleSpritePrefix = "Texture/LevelPromotiton/bonanza_title_";
inline constexpr const char* kIconKey = "Assets/Prefabs/LevelPromotionIcon";
inline constexpr int kHeadlineKey = 1030033;
inline constexpr int kHeadlineAmount = 5000;
inline constexpr int kTipBeforeKey = 1030034;
inline constexpr int kTipBoughtKey = 1030035;
inline constexpr int kTipReachedLockedKey = 1030037;
inline constexpr int kTipLockedKey = 1030038;
inline constexpr int kTipBoughtNotReachedKey = 1030039;
inline constexpr int kTipRoundOverKey = 1030040;
inline constexpr int kPurchasedTitleKey = 1030007;
inline constexpr int kPurchasedTextKey = 1030008;
inline constexpr int kOkKey = 1000017;
inline constexpr int kRowTextKey = 4020012;
inline constexpr int kDiscountKey = 4070048;
inline constexpr int kEndedKey = 1000030;
inline constexpr int kDaysHoursKey = 1000031;
inline constexpr int kOfflineKey = 1000025;
inline constexpr float kProgressMinLength = 37;

// The bar's width for progress `p` of a milestone of `count` levels, `maxLength` wide when full:
// 0 for no progress, else p x (max - 37) / count + 37 in whole numbers.
int BarWidth(int p, int count, int maxLength);

// Text 1030033 split around its "<color=…>{0}</color>": what stands before, the highlight with the
// amount, and what follows; none when the text has no such highlight.
struct Headline {
    std::string before, amount, after;
};
std::optional<Headline> SplitHeadline(const std::string& text, int amount);

// The home button's marks for `waiting` claimable milestones.
struct RedPoint {
    bool point = false;  // the red point with its number
    std::string number;
    bool anim = false;  // the red-point animation
};
RedPoint RedPointFor(int waiting, bool bought);

// The countdown for `left` ms: ended, days and hours, or hh:mm:ss.
struct Countdown {
    std::string text;
    bool running = false;
    bool dayScale = false;
};
Countdown CountdownFor(std::int64_t left);

}  // namespace tessavel::levelpass
