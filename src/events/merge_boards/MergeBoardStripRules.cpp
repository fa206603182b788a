/*
 * Turns a level, a time left or a few counts into the numbers, keys and texts the boards need, by
 * table lookup and plain branches, with no state kept between calls. For the strip, StripLevel
 * comes first; its result goes to StripTableX or to StripIconIndex, and the distance measured to
 * that icon then goes to MeasuredStripX.
 */
#include "events/merge_boards/MergeBoardStripRules.h"

#include <algorithm>
#include <array>

#include "framework/TimeUtility.h"

namespace tessavel::mergeboard {

namespace {

// Entry i belongs to level i + 1, so farm level 2 gives 2.58. The lists have 13 entries each so
// that At can take any of them; the farm and egg strips have 12 levels, and their last entry is 0.
constexpr std::array<float, 13> kFarmSlider{1.6f, 2.58f, 3.48f, 4.46f, 5.45f, 6.4f, 7.34f,
                                            8.28f, 9.22f, 10.16f, 11.14f, 12.0f, 0.0f};
constexpr std::array<float, 13> kEggSlider{0.0f, 2.15f, 3.12f, 4.15f, 5.08f, 6.11f, 7.08f,
                                           8.11f, 9.08f, 10.05f, 11.08f, 11.88f, 0.0f};
constexpr std::array<float, 13> kDoorSlider{0.0f, 2.04f, 2.92f, 3.85f, 4.73f, 5.66f, 6.59f,
                                            7.47f, 8.4f, 9.3f, 10.23f, 11.16f, 12.0f};
// The leading zeros keep the strip still until the egg's level 5 and the door's level 4. The
// repeated values, from the egg's level 9 and the door's level 11, hold it at its last place.
constexpr std::array<float, 13> kEggStrip{0.0f, 0.0f, 0.0f, 0.0f, -47.64f, -169.82f, -285.4f,
                                          -388.7f, -460.4f, -460.4f, -460.4f, -460.4f, 0.0f};
constexpr std::array<float, 13> kDoorStrip{0.0f, 0.0f, 0.0f, -45.2f, -155.64f, -260.9f, -384.5f,
                                           -495.5f, -603.0f, -722.5f, -761.9f, -761.9f, -761.9f};

float At(const std::array<float, 13>& table, int level) {
    return level >= 1 && level <= int(table.size()) ? table[size_t(level - 1)] : 0.0f;
}

}  // namespace

float SliderValue(Variant variant, int level) {
    switch (variant) {
        case Variant::Farm: return At(kFarmSlider, level);
        case Variant::Egg: return At(kEggSlider, level);
        case Variant::Door: return At(kDoorSlider, level);
    }
    return 0.0f;
}

int StripLevel(int levelIndex, int maxLevel) {
    return levelIndex < maxLevel ? levelIndex : maxLevel - 1;
}

float StripTableX(Variant variant, int stripLevel) {
    switch (variant) {
        case Variant::Egg: return At(kEggStrip, stripLevel);
        case Variant::Door: return At(kDoorStrip, stripLevel);
        case Variant::Farm: return 0.0f;
    }
    return 0.0f;
}

// Level 5 gives icon 5 on the farm, which is Level_6 in the strip, and icon 4 on the other boards.
int StripIconIndex(Variant variant, int stripLevel) {
    if (variant == Variant::Farm) return std::max(0, stripLevel);
    return std::max(0, stripLevel - 1);
}

float MeasuredStripX(Variant variant, float preX, float a) {
    const float farEnd = variant == Variant::Farm ? -777.0f : -508.14f;
    const float endX = preX + a;
    // Only the end being moved towards is checked. On the farm, preX -300 with a = -600 gives
    // -900, held at -777, while a = 400 gives 100, held at 0.
    if (a > 0) return std::min(endX, 0.0f);
    return std::max(endX, farEnd);
}

CountdownShow Countdown(Variant variant, std::int64_t leftMs) {
    CountdownShow show;
    const engine::Color plain = Hex("#404040");
    if (leftMs <= 0) {
        show.kind = CountdownShow::Kind::Ended;
        show.colour = plain;
        return show;
    }
    // Exactly 24 hours still shows as a clock; days begin one millisecond later.
    if (leftMs > 86'400'000) {
        const DayHourData dh = TimeUtility::FormatTime3(leftMs / 1000);
        show.kind = CountdownShow::Kind::DaysHours;
        show.days = dh.Day;
        show.hours = dh.Hour;
        show.colour = plain;
        return show;
    }
    show.kind = CountdownShow::Kind::Clock;
    // Whole seconds only, so the last 999 ms count as zero seconds before Ended takes over.
    show.clock = TimeUtility::FormatTime1(leftMs / 1000);
    show.colour = Hex(variant == Variant::Egg ? "#ad0a0d" : "#ee3939");
    return show;
}

int TipKey(Variant variant, int levelIndex, int maxLevel, int showAreaId) {
    switch (variant) {
        case Variant::Farm: return 0;
        case Variant::Egg: return levelIndex < maxLevel ? 4080005 : 4050026;
        // On the door board both must hold: below the top level but with showAreaId 4, the key is
        // already 4050026.
        case Variant::Door: return levelIndex < maxLevel && showAreaId < 4 ? 4070003 : 4050026;
    }
    return 0;
}

bool EndSomethingLeft(Variant variant, int boxCount, int claimableAwards) {
    if (variant == Variant::Farm) return boxCount != 0;
    return boxCount != 0 || claimableAwards != 0;
}

bool EndHaveBox(Variant variant, int boxCount, int stashCount, int claimableAwards) {
    if (variant == Variant::Farm) return boxCount > 0;
    return boxCount > 0 || stashCount > 0 || claimableAwards > 0;
}

EndEvent BuildEndEvent(Variant variant, int levelIndex, int maxLevel, int lockAreaCount, int showAreaId,
                       int maxSideId) {
    EndEvent event;
    if (variant == Variant::Farm) {
        event.name = "thanksgiving_event_end";
        event.keys.emplace_back("total_zone", std::to_string(lockAreaCount));
        return event;
    }
    // Level 0 is reported as 1 and anything above maxLevel as maxLevel. A door board at level 2
    // sends total_zone 0 whatever its area; from level 3 on the area itself is sent.
    int main = levelIndex == 0 ? 1 : levelIndex;
    if (main > maxLevel) main = maxLevel;
    const std::string mainText = std::to_string(main);
    event.name = variant == Variant::Egg ? "easter_event_end" : "valentine_event_end";
    event.keys.emplace_back("main_num", mainText);
    if (variant == Variant::Door) event.keys.emplace_back("total_zone", main >= 3 ? std::to_string(showAreaId) : "0");
    // The side chain's presence only decides whether the key is sent; it carries the main level.
    if (maxSideId > 0) event.keys.emplace_back("side_num", mainText);
    return event;
}

}  // namespace tessavel::mergeboard
