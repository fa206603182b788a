/*
 * Answers the daily bonus's questions from a flags record and the arguments given: what is
 * collectable, how long is left, how a slot looks. The record functions change only the record
 * passed in and don't save it, so the caller must do that. The two checks at the end fetch the
 * live record, clock and video state and pass them to the same rules.
 */
#include "daily/bonus/DailyBonusRules.h"

#include <algorithm>

#include "framework/NetClock.h"
#include "framework/StringFormat.h"
#include "framework/TimeUtility.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/seams/AppServices.h"

namespace tessavel {
namespace dailybonus {

namespace {
constexpr float kFills[kSlotCount] = {0.0f, 0.299f, 0.595f, 0.89f};
}

float ProgressFill(int claimed) {
    if (claimed < 0) return 0.0f;
    return claimed < kSlotCount ? kFills[claimed] : 1.0f;
}

int SlotAmount(int index) {
    const auto& amounts = ConstData::DailyRvItemCount;
    if (index < 0 || index >= static_cast<int>(amounts.size())) return 0;
    return amounts[static_cast<size_t>(index)];
}

bool SlotPaysHint(int index) {
    return index == kSlotCount - 1;
}

bool HourlyCollectable(const FragmentData& flags, int64_t now) {
    return now >= flags.DailyNextCollectionTime;
}

// The extra millisecond keeps a full span from showing its own length: 43,200,000 ms left gives
// 43,199 s, or 11:59:59. The last 1,000 ms all read 0.
int64_t CountdownSeconds(int64_t end, int64_t now) {
    if (end <= now) return 0;
    return (end - now - 1) / 1000;
}

std::string HourlyCountdown(int64_t end, int64_t now) {
    const int64_t s = CountdownSeconds(end, now);
    return Format("{0:00}:{1:00}", static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
}

std::string CycleCountdown(const std::string& pattern, int64_t end, int64_t now) {
    const int64_t s = CountdownSeconds(end, now);
    return Format(pattern.empty() ? std::string("{0:00}:{1:00}:{2:00}") : pattern, static_cast<int>(s / 3600),
                  static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
}

void RecordHourly(FragmentData& flags, int64_t now, int64_t dayStart) {
    flags.DailyNextCollectionTime = now + kHourlyWaitMs;
    if (flags.DailyDayStartTime == dayStart) {
        ++flags.DailyRewardGetCount;
    } else {
        flags.DailyDayStartTime = dayStart;
        flags.DailyRewardGetCount = 1;
    }
}

// Two counters move here: DailyRvItemCount is the ladder position and carries on across days,
// while DailyRvGetCount restarts when the stored day start differs.
void RecordRvClaim(FragmentData& flags, int64_t dayStart) {
    ++flags.DailyRvItemCount;
    if (flags.DailyRvDayStartTime == dayStart) {
        ++flags.DailyRvGetCount;
    } else {
        flags.DailyRvDayStartTime = dayStart;
        flags.DailyRvGetCount = 1;
    }
}

// Zero means that no cycle was started. An end already past is not zero, so it is left alone and
// returns false.
bool StartCycleIfNone(FragmentData& flags, int64_t now) {
    if (flags.DailyNextRvRefreshTime != 0) return false;
    flags.DailyNextRvRefreshTime = now + kCycleMs;
    return true;
}

bool HaveBonus(int type, const FragmentData& flags, int64_t now, bool videoReady) {
    const bool a = HourlyCollectable(flags, now) || (flags.DailyRvItemCount < kSlotCount && videoReady);
    const bool b = flags.DailyRvItemCount <= kSlotCount && videoReady;
    switch (type) {
        case 0:
            return a;
        case 1:
            return b;
        case 2:
            return a || b;
        default:
            return false;
    }
}

// Coins win when both wait. Past the first check without coins, a slot must be left with a video
// ready.
RedPoint RedPointFor(const FragmentData& flags, int64_t now, bool videoReady) {
    if (!HaveBonus(0, flags, now, videoReady)) return RedPoint::None;
    return HourlyCollectable(flags, now) ? RedPoint::Coins : RedPoint::Video;
}

// With 2 claimed, slots 0 and 1 look claimed, slot 2 is the next one and slot 3 is locked. Slot 2
// shows either the video or the waiting icon, depending on videoReady.
SlotLook SlotLookFor(int index, int claimed, bool videoReady) {
    SlotLook look;
    look.next = index == claimed;
    look.claimed = index < claimed;
    look.video = index == claimed && videoReady;
    look.lock = index > claimed;
    look.waiting = index == claimed && !videoReady;
    look.interactable = index == claimed;
    look.buttonSprite = index > claimed ? "cm_btn_ash" : "cm_btn_yellow";
    return look;
}

}  // namespace dailybonus

namespace GameTools {

int64_t DailyBonusNow() {
    return TimeUtility::GetTargetDateTimestamp(NetClock::Instance().Now());
}

bool CheckHaveDailyBonusOnline() {
    const FragmentData* flags = GameDataManager::Instance().FragmentData.get();
    return flags && dailybonus::HourlyCollectable(*flags, DailyBonusNow());
}

bool CheckHaveDailyBonus(int type) {
    const FragmentData* flags = GameDataManager::Instance().FragmentData.get();
    if (!flags) return false;
    const bool ready = AppServices::Instance().rewardedVideos().CheckRvAdReady(false);
    return dailybonus::HaveBonus(type, *flags, DailyBonusNow(), ready);
}

}  // namespace GameTools
}  // namespace tessavel
