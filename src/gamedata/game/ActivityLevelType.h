#pragma once
// The board variant of a level, below the level descriptors that carry it.
#include <cstdint>

namespace tessavel {

// The board variant of a level. Every value but Normal marks an activity level.
enum class ActivityLevelType : std::int32_t {
    Normal = 0,
    Canju = 1,
    Tukuai = 2,  // tile swap
    Block = 3,
    Blank = 4,
    CanjuBlock = 5,
    Ring = 6,
    CompAllLevelGamePlayBlank = 20,
    CompAllLevelGamePlayRing = 21,
};

}  // namespace tessavel
