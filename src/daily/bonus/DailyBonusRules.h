#pragma once
// The daily bonus's rules, apart from its screens: when the hourly coins can be collected, what a
// collection and a ladder claim record in the flags record, the ladder's cycle, the countdown
// texts, the bar's fill, a slot's look and the home button's red points. Times are local
// milliseconds of the network clock (DateTime::Milliseconds of NetClock's now).
#include <cstdint>
#include <string>

#include "base/data/ConstData.h"

namespace tessavel {

class FragmentData;

namespace dailybonus {

inline constexpr int kSlotCount = 4;
// The hourly coins wait one millisecond less than the hour.
inline constexpr int64_t kHourlyWaitMs = ConstData::DailyFreeBaseCointCDTime - 1;
inline constexpr int64_t kCycleMs = ConstData::DailyRvItemCDTime;
inline constexpr const char* kPanelName = "DailyBonusUIPanel";
inline constexpr const char* kAtlas = "SpriteAtlas/DailyBonus";
inline constexpr const char* kCommonAtlas = "SpriteAtlas/Common";
inline constexpr const char* kRvTag = "DailyBonus";
inline constexpr const char* kRvPoint = "get_daliybonus";
inline constexpr int kCycleTextKey = 4000002;

// The bar's fill with `claimed` slots of the cycle claimed: 0, 0.299, 0.595, 0.89, then 1.
float ProgressFill(int claimed);
// The slot's amount: +20, +30, +40 gold, then +1 hint.
int SlotAmount(int index);
// Slot 3 pays hints, the others gold.
bool SlotPaysHint(int index);

bool HourlyCollectable(const FragmentData& flags, int64_t now);
// The whole seconds still to run after the current one, so a fresh hour reads 59:59 and a fresh
// cycle 11:59:59; 0 once the end has come.
int64_t CountdownSeconds(int64_t end, int64_t now);
// "mm:ss": the minutes within the hour and the seconds.
std::string HourlyCountdown(int64_t end, int64_t now);
// `pattern` (the text of kCycleTextKey, "… {0:00}:{1:00}:{2:00}") with the hours (not wrapped),
// minutes and seconds; just the time for an empty pattern.
std::string CycleCountdown(const std::string& pattern, int64_t end, int64_t now);

// The hourly collection: the next collection an hour less a millisecond on, and the day's count
// (restarted on a new day).
void RecordHourly(FragmentData& flags, int64_t now, int64_t dayStart);
// A ladder claim: one more slot claimed, and the day's count (restarted on a new day).
void RecordRvClaim(FragmentData& flags, int64_t dayStart);
// Starts a 12 h cycle from `now` when none runs; true when it started one.
bool StartCycleIfNone(FragmentData& flags, int64_t now);

// GameTools.CheckHaveDailyBonus for a type: 0 the hourly coins or a slot left with a video ready,
// 1 a video ready (with at most four slots claimed), 2 either; any other type false.
bool HaveBonus(int type, const FragmentData& flags, int64_t now, bool videoReady);

// The home button's marks: the base red point for collectable coins, the video marker when only
// the ladder waits.
enum class RedPoint { None, Coins, Video };
RedPoint RedPointFor(const FragmentData& flags, int64_t now, bool videoReady);

// How slot `index` looks with `claimed` slots claimed.
struct SlotLook {
    bool next = false;     // the next-slot marker
    bool claimed = false;  // claimed mark and label, faded background, no button
    bool video = false;    // the video icon on the button
    bool lock = false;     // the lock icon
    bool waiting = false;  // the waiting icon (no video ready yet)
    bool interactable = false;
    const char* buttonSprite = "cm_btn_yellow";
};
SlotLook SlotLookFor(int index, int claimed, bool videoReady);

}  // namespace dailybonus

namespace GameTools {
// Now by the network clock, as the bonus compares it.
int64_t DailyBonusNow();
// The hourly coins can be collected now.
bool CheckHaveDailyBonusOnline();
// dailybonus::HaveBonus on the live flags record, the network clock and the installed videos.
bool CheckHaveDailyBonus(int type);
}  // namespace GameTools

}  // namespace tessavel
