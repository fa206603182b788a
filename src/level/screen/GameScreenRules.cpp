/*
 * Answers the screen's questions from plain inputs: lookups by level kind for trays, heights,
 * spacers and guides, the slice and area-lock tests, and three clocks stepped once a frame with
 * the frame's time. Only the clocks keep state between calls.
 */
#include "level/screen/GameScreenRules.h"

#include "framework/EventName.h"

namespace tessavel::GameScreenRules {

using T = ActivityLevelType;

TrayKind TrayOf(ActivityLevelType type) {
    switch (type) {
        case T::Normal:
        case T::Canju:
        case T::Blank:
        case T::CompAllLevelGamePlayBlank:
            return TrayKind::Piece;
        case T::Block:
        case T::CanjuBlock:
            return TrayKind::Block;
        case T::Tukuai:
            return TrayKind::Tukuai;
        default:
            return TrayKind::None;
    }
}

// Zero and none differ: 0 is a bar without height, none leaves the height alone. There is no
// default case, so a new kind gets none until it is listed.
std::optional<float> BottomBarHeight(ActivityLevelType type) {
    switch (type) {
        case T::Normal:
        case T::Canju:
        case T::Blank:
        case T::CompAllLevelGamePlayBlank:
            return 200.0f;
        case T::Tukuai:
        case T::Ring:
        case T::CompAllLevelGamePlayRing:
            return 0.0f;
        case T::Block:
        case T::CanjuBlock:
            return 367.0f;
    }
    return std::nullopt;
}

bool BottomBarResizes(ActivityLevelType type) {
    const std::optional<float> height = BottomBarHeight(type);
    return height && *height > 0.0f;
}

// With the feature open the top is always set: 200, or 220 with the new combo.
Spacers ComboSpacers(const SpacerInput& in) {
    Spacers out;
    if (!in.rankOpen) return out;
    const float add = in.newCombo ? kNewComboTopFitAdd : 0.0f;
    out.top = kComboFitTopHeight + add;
    switch (in.type) {
        case T::Normal:
        case T::Blank:
        case T::CompAllLevelGamePlayBlank:
            // A 1 by 1 board gets 50. A 1 by 2 board gets 110, or 130 with the new combo, unless
            // its difficulty ID is 2, when the bottom stays unset.
            if (in.areaRow <= 1 && in.areaColumn < 2)
                out.bottom = 50.0f;
            else if (in.difficultyId != 2)
                out.bottom = kComboFitBottomHeight + add;
            break;
        case T::Tukuai:
        case T::Ring:
        case T::CompAllLevelGamePlayRing:
            out.bottom = in.pad ? 110.0f : 200.0f;
            break;
        case T::Block:
        case T::CanjuBlock:
            out.bottom = in.longScreen && !in.pad ? 200.0f : 50.0f;
            break;
        default:
            out.bottom = 50.0f;
            break;
    }
    return out;
}

std::string_view ClickGuideEvent(ActivityLevelType type) {
    switch (type) {
        case T::Normal:
        case T::Canju:
            return EventName::ShowFirstLevelClickGuide;
        case T::Tukuai:
            return EventName::ShowTukuaiClickGuide;
        case T::Block:
        case T::CanjuBlock:
            return EventName::ShowBlockClickGuide;
        case T::Blank:
        case T::CompAllLevelGamePlayBlank:
            return EventName::ShowBlankClickGuide;
        case T::Ring:
        case T::CompAllLevelGamePlayRing:
            return EventName::ShowRingClickGuide;
    }
    return {};
}

std::string_view RoundClickGuideEvent() { return EventName::ShowFirstLevelClickGuide; }

// With a period of 0.033 s, 0.017 s of loading still leaves room (0.032), while 0.019 s ends the
// slice (0.034).
bool SliceIsFull(float useTime, float maxTime) { return useTime + kSliceMargin > maxTime; }

bool LocksToArea(ActivityLevelType type, int areaRow, int areaColumn) {
    const bool kind = type == T::Normal || type == T::Blank || type == T::CompAllLevelGamePlayBlank;
    return kind && (areaRow > 1 || areaColumn > 1);
}

// Looks one area ahead at most. Saved 2 stays 2 while incomplete, becomes 3 when only 2 is
// complete, and stays 2 with endLock when both are. A saved 0 is kept as 0.
AreaResume ResumeLockedArea(int savedIndex, const std::function<bool(int area)>& areaComplete) {
    AreaResume out;
    out.index = savedIndex < 0 ? 1 : savedIndex;
    if (!areaComplete || !areaComplete(out.index)) return out;
    if (areaComplete(out.index + 1))
        out.endLock = true;
    else
        out.index += 1;
    return out;
}

// A touch on an unsolved board refills the 5 s; on a solved one it reports without refilling. Idle
// frames of 0.5 s report on the tenth.
bool IdleWinClock::Step(bool touching, bool solved, float deltaTime) {
    if (touching) {
        if (solved) return true;
        left_ = kPeriod;
        return false;
    }
    left_ -= deltaTime;
    if (left_ > 0.0f) return false;
    left_ = kPeriod;
    return true;
}

// A touch pauses the countdown without refilling it.
bool FirstClickClock::Step(bool touching, float deltaTime) {
    if (!armed_ || touching) return false;
    left_ -= deltaTime;
    if (left_ > 0.0f) return false;
    armed_ = false;
    return true;
}

// A frame of 2.5 s reports once and keeps 1.5, so the next frame reports again.
bool PlayTimeClock::Step(float deltaTime) {
    pending_ += deltaTime;
    if (pending_ < 1.0f) return false;
    pending_ -= 1.0f;
    return true;
}

}  // namespace tessavel::GameScreenRules
