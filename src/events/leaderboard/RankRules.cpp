/*
 * Computes, from tier, place, time left and list height, the values that leaderboard widgets
 * display, keeping no state between calls. The countdown functions share one formatter for times
 * above a day and differ in colours and in one special case. CellAt and ListGeometry::Extra must
 * agree on where the taller zone borders stand, because scroll distances are built on that layout.
 * PlanRise ties the geometry together: it takes the centre rank, lets RiseCaseFor pick a case,
 * then turns move distances into timed scroll legs.
 */
#include "events/leaderboard/RankRules.h"

#include <algorithm>
#include <cmath>

#include "framework/StringFormat.h"
#include "framework/TimeUtility.h"

namespace tessavel::rank {

namespace {

std::string Numbered(const char* prefix, int n) {
    return std::string(prefix) + std::to_string(n);
}

// Takes milliseconds but formats whole seconds. With the flag set, 5 days 7 hours reads as 5 and
// 0; other day counts keep their hours.
std::string DaysHours(const std::string& format, std::int64_t remainingMs, bool fiveDaysShowZeroHours) {
    const DayHourData d = TimeUtility::FormatTime3(remainingMs / 1000);
    const int hours = fiveDaysShowZeroHours && d.Day == 5 ? 0 : d.Hour;
    return Format(format, d.Day, hours);
}

}  // namespace

// The online flag matters only without a tier; a real tier keeps its own name offline too.
int ButtonNameKey(int tier, bool online) {
    if (tier == -1) return online ? kNoTierNameKey : kOfflineKey;
    if (tier >= 0 && tier <= 3) return kTierNameKey + tier;
    return 0;
}

std::string SkeletonAnimation(int tier) {
    // Tiers outside the range are clamped rather than rejected: 2 gives idle2, 7 gives idle1.
    return tier == -1 ? "idle4" : Numbered("idle", 4 - std::clamp(tier, 0, 3));
}

std::string CupPictureKey(int tier) {
    return Numbered("Texture/Rank/ranking_img_cup_0", tier == -1 ? 1 : std::clamp(tier, 0, 3) + 1);
}

int OpenTitleKey(int tier) {
    if (tier == -1) return kOpenNoTierTitleKey;
    if (tier >= 0 && tier <= 3) return kOpenTierTitleKey + tier;
    return 0;
}

Countdown ButtonCountdown(std::int64_t remainingMs, const std::string& daysHours,
                          const std::string& runOver) {
    if (remainingMs < 1) return {runOver, kBlue, false};
    // Exactly one day left already takes the clock form below. In the last 999 ms the division
    // yields 0 seconds, yet the label still counts as running.
    if (remainingMs > kDayMs) return {DaysHours(daysHours, remainingMs, true), kBlue, true};
    return {TimeUtility::FormatTime1(remainingMs / 1000), kButtonRed, true};
}

std::string InternetCountdown(std::int64_t remainingMs, const std::string& daysHours,
                              const std::string& runOver) {
    if (remainingMs < 1) return runOver;
    if (remainingMs <= kDayMs) return TimeUtility::FormatTime1(remainingMs / 1000);
    return DaysHours(daysHours, remainingMs, false);
}

Countdown ScreenCountdown(std::int64_t leftMs, const std::string& daysHours, const std::string& runOver) {
    if (leftMs < 1) return {runOver, kScreenGrey, false};
    if (leftMs > kDayMs) return {DaysHours(daysHours, leftMs, false), kScreenGrey, true};
    return {TimeUtility::FormatTime1(leftMs / 1000), kScreenRed, true};
}

int CellCount(int rows) {
    // Row r ends at cell 2r − 8, so 100 rows give 193 cells. Three rows or fewer would go
    // negative, hence the floor at 0.
    return std::max(0, 2 * rows - 7);
}

Cell CellAt(int c, bool haveLevelUp, bool haveLevelUpDown) {
    if (c % 2 == 0) return {CellKind::Row, c / 2 + 4, kRowSize};
    const int above = (c - 1) / 2 + 4;
    // Cell 53 lies below place 30 and cell 133 below place 70; without the matching flag they fall
    // through to an ordinary line.
    if (above == kPromotionPlace && haveLevelUp) return {CellKind::Zone, kPromotionPlace, kZoneSize};
    if (above == kDemotionPlace && haveLevelUpDown) return {CellKind::Zone, kDemotionPlace, kZoneSize};
    return {CellKind::Line, above, kLineSize};
}

float ListGeometry::Extra(int rank) const {
    // A zone border replaces a line, so it adds only the difference, 44. With both flags set,
    // place 31 shifts by 44 and place 71 by 88.
    const float zone = kZoneSize - kLineSize;
    return (rank >= kPromotionPlace + 1 && haveLevelUp ? zone : 0) +
           (rank >= kDemotionPlace + 1 && haveLevelUpDown ? zone : 0);
}

float ListGeometry::GetMoveDistance(int rank) const {
    if (rank < 4) return 0;
    // Scroll offset that puts the row's centre at mid-list: 549 makes place 4's centre 75, half a
    // row. At h = 1000, place 10 gives 1560 − 549 − 500 = 511. Only the top is clamped; the list's
    // end is not considered here.
    return std::max(0.0f, kPitch * float(rank) + Extra(rank) - 549 - h / 2);
}

float ListGeometry::GetTopShowDistance(int rank) const {
    return std::max(0.0f, kPitch * float(rank) + Extra(rank) - 624);
}

float ListGeometry::GetBottomShowDistance(int rank) const {
    // The row's bottom edge minus the list height. Negative means the row already fits with the
    // list at its top.
    return kPitch * float(rank) + Extra(rank) - 624 - h + kRowSize;
}

float ListGeometry::TargetItemLocalY(int rank) const {
    return h / 2 - (kPitch * float(rank) - 549);
}

int ListGeometry::GetCenterRank() const {
    // Finds the first place whose centre lies below mid-list: h = 1000 gives 7, centred at 543.
    // Zone borders can be ignored because the search stops before place 31.
    for (int i = 4; i <= 22; ++i)
        if (h / 2 < 75 + kPitch * float(i - 4)) return i;
    return 4;
}

int ListGeometry::GetMaxShowRankListCount() const {
    if (!(h > 0)) return 0;
    return int(std::ceil(h / kPitch));
}

RowLook LookForRow(int index, const RankShowData& record, bool inRank, bool showLittleIndex, bool normalData,
                   const std::vector<RankShowData>* list, int tier, int promotionCoins) {
    RowLook look;
    look.index = index;
    look.data = record;
    look.self = record.Id == -1;
    if (!look.self && showLittleIndex) {
        // The player's own row never gets here, so its number and record stay as passed. For
        // others, only the four fields below are replaced; the rest, Id included, still comes from
        // the passed record.
        look.index = normalData ? index : index - 1;
        // The list is by place − 1: the record of place index + 1 when it exists.
        if (list && look.index >= 0 && look.index < int(list->size())) {
            const RankShowData& other = (*list)[std::size_t(look.index)];
            look.data.Name = other.Name;
            look.data.HeadId = other.HeadId;
            look.data.HeadFrameId = other.HeadFrameId;
            look.data.ComboCount = other.ComboCount;
        }
    }
    if (look.index < 4) {
        if (look.self) {
            look.bgSprite = Numbered("ranking_frame_bg_0", index);
            look.comboTint = look.index == 1   ? Hex(0xcc831e)
                             : look.index == 2 ? Hex(0x7aa0b0)
                                               : Hex(0xc67562);
        } else {
            static constexpr std::uint32_t kTierTint[4] = {0xe1af9b, 0xaaccda, 0xeabe81, 0xdfbaea};
            if (tier >= 0 && tier <= 3)
                look.comboTint = Hex(kTierTint[tier]);
            else
                look.keepComboTint = true;
        }
        look.badgeSprite = Numbered("ranking_icon_badge_0", look.index);
        look.boxSprite = Numbered("ranking_icon_box_0", look.index);
    } else {
        look.showRankText = true;
        if (look.self) {
            look.bgSprite = "ranking_frame_bg_04";
            look.comboTint = Hex(0x4baf5b);
        } else {
            look.comboTint = Hex(0xdadce0);
        }
        if (look.index <= kPromotionPlace) {
            look.showCoins = true;
            look.coinsText = std::to_string(promotionCoins);
        }
    }
    // The player's row is made fully transparent, not removed, so its cell still takes up space.
    look.alpha = inRank && look.self ? 0.0f : 1.0f;
    return look;
}

bool LineTint(int index, int tier, engine::Color* tint) {
    if (index > 3) {
        *tint = Hex(0xd5d8dd);
        return true;
    }
    static constexpr std::uint32_t kPodium[4] = {0xdca18f, 0x9fc3d1, 0xe3b373, 0xd6aee4};
    if (tier < 0 || tier > 3) return false;
    *tint = Hex(kPodium[tier]);
    return true;
}

ZoneLook LookForZone(int index) {
    // Callers pass the place above the border, 30 or 70, so any split between them would tell the
    // two apart.
    if (index <= 49) return {kZoneUpKey, Hex(0x0fac1b), 0};
    return {kZoneDownKey, Hex(0xe04646), 180};
}

TipLook LookForTip(int place) {
    if (place <= kPromotionPlace) return {"ranking_tips_01", kTipUpKey};
    if (place <= kDemotionPlace) return {"ranking_tips_03", kTipKeepKey};
    return {"ranking_tips_02", kTipDownKey};
}

RiseCase RiseCaseFor(int oldPlace, int newPlace, int centerRank) {
    // The old place is tested first, so with centre rank 7 a climb from 5 to 2 is A, not D. For B1
    // the bound mirrors the centre rank from the list's end: 7 pairs with 97, so 96 is B1 and 97
    // is B2.
    if (oldPlace < centerRank) return RiseCase::A;
    if (newPlace <= 3) return RiseCase::D;
    if (newPlace < centerRank) return RiseCase::C;
    return newPlace < 104 - centerRank ? RiseCase::B1 : RiseCase::B2;
}

RisePlan PlanRise(const ListGeometry& g, int o, int n, float s, float podiumWait) {
    RisePlan plan;
    plan.kind = RiseCaseFor(o, n, g.GetCenterRank());
    switch (plan.kind) {
        case RiseCase::A:
            break;
        case RiseCase::B1:
        case RiseCase::B2: {
            const float t = g.GetMoveDistance(n);
            // Beyond 12 row pitches, a quick linear leg covers all but the last 6 pitches (936),
            // then the eased leg finishes. The copy's 1.468 s is the sum of both legs, so the two
            // arrive together.
            const bool far = s - t > 1872;
            plan.copyTime = far ? 1.468f : 1.0f;
            plan.countTo = n;
            plan.targetPlace = n;
            // B2 returns no legs; the wait stands in for them and lasts as long as the copy's
            // move.
            if (plan.kind == RiseCase::B2) {
                plan.target = RiseTarget::PlaceRow;
                plan.wait = plan.copyTime;
                break;
            }
            plan.target = RiseTarget::ListCentre;
            if (far) plan.legs.push_back({t + 936, 0.468f, engine::Ease::Linear});
            plan.legs.push_back({t, 1.0f, engine::Ease::OutQuad});
            break;
        }
        case RiseCase::C: {
            const float t = g.GetMoveDistance(n);
            const bool far = s - t >= 468;
            plan.copyTime = far ? 1.468f : 1.0f;
            plan.countTo = n;
            plan.target = RiseTarget::PlaceSpot;
            plan.targetPlace = n;
            if (far) plan.legs.push_back({t + 468, 0.468f, engine::Ease::Linear});
            plan.legs.push_back({t, 1.0f, engine::Ease::OutQuart});
            break;
        }
        case RiseCase::D: {
            // Place 4 is the scroll goal whatever n is, and the count stops at 4 too. The offset
            // is 0 once h reaches 150.
            const float t = g.GetMoveDistance(4);
            const bool linear = s - t >= 468;
            // Without the linear leg the first leg stays where the list is going (it lasts 0 s
            // once the list is a row high).
            const float l = linear ? std::min((s - 468) / 1000, 1.0f) : t / 1000;
            // This equals the second leg's time below, so copyTime matches the legs' total. From s
            // = 968 with t = 0: 0.5 s linear plus 1 s eased, 1.5 s in all. From s = 300 with
            // podiumWait 1.4: 0 plus 1.4.
            const float w = !linear && podiumWait > 1 ? podiumWait : 1.0f;
            const float after = linear ? 1.0f : std::max(1.0f, podiumWait);
            plan.copyTime = l + w;
            plan.countTo = 4;
            plan.target = RiseTarget::PlaceSpot;
            plan.targetPlace = 4;
            plan.legs.push_back({linear ? t + 468 : t, l, engine::Ease::Linear});
            plan.legs.push_back({t, after, engine::Ease::OutSine});
            break;
        }
    }
    return plan;
}

}  // namespace tessavel::rank
