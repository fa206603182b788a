#pragma once
// The live events' date table and the player's record of the running event. Times are local
// milliseconds since 1970 (TimeUtility::GetTargetDataTimestamp). The record is saved whole as
// LoopActivityNewSaveData.bin in the player's folder; members keep their stored names and order.
#include <cstdint>

#include "base/nrbf/Nrbf.h"

namespace tessavel {

enum class WabaoThemeId : std::int32_t { Halloween = 10000, Winter = 10001, Spring = 10002, Summer = 10003 };
enum class MergeThemeId : std::int32_t {
    Thanksgiving = 20000,
    Valentine = 20001,
    Easter = 20002,
    Garden = 20003,
    BeautyTime = 20004,
    Celebration = 20005,
    Dessert = 20006,
};

// A row of "Config/LoopActivity/LoopActivity": one event's window (end exclusive), its kind and
// theme, and what it awards (a picture, a frame, an avatar).
struct LoopActivityData {
    std::int32_t ID = 0;  // positive; 0 is the empty record's
    std::int64_t StartTime = 0;
    std::int64_t EndTime = 0;
    std::int32_t ActivityId = 0;  // a LoopActvityId
    std::int32_t ThemeId = 0;
    std::int32_t HeadId = 0;
    std::int32_t HeadFrameId = 0;
    std::int32_t PictureId = 0;
    // Stored as the registered avatar's or frame's unlock value.
    std::int32_t ThemeKey = 0;
    // The registered avatar's or frame's unlock type (4 dig, 5 merge).
    std::int32_t UnlockType = 0;

    bool operator==(const LoopActivityData&) const = default;
    static constexpr auto NrbfLayout() {
        using T = LoopActivityData;
        return nrbf::Class<T>(
            "LoopActivityData", nrbf::Member("ID", &T::ID), nrbf::Member("StartTime", &T::StartTime),
            nrbf::Member("EndTime", &T::EndTime), nrbf::Member("ActivityId", &T::ActivityId),
            nrbf::Member("ThemeId", &T::ThemeId), nrbf::Member("HeadId", &T::HeadId),
            nrbf::Member("HeadFrameId", &T::HeadFrameId), nrbf::Member("PictureId", &T::PictureId),
            nrbf::Member("ThemeKey", &T::ThemeKey), nrbf::Member("UnlockType", &T::UnlockType));
    }
};

// The running event: a copy of its row's window, kind and theme. All 0: no event.
struct LoopActivitySaveData {
    std::int32_t ID = 0;
    std::int32_t ActivityId = 0;
    std::int32_t ThemeId = 0;
    std::int64_t StartTime = 0;
    std::int64_t EndTime = 0;

    bool operator==(const LoopActivitySaveData&) const = default;
    static constexpr auto NrbfLayout() {
        using T = LoopActivitySaveData;
        return nrbf::Class<T>("LoopActivitySaveData", nrbf::Member("ID", &T::ID),
                              nrbf::Member("ActivityId", &T::ActivityId),
                              nrbf::Member("ThemeId", &T::ThemeId), nrbf::Member("StartTime", &T::StartTime),
                              nrbf::Member("EndTime", &T::EndTime));
    }
};

}  // namespace tessavel
