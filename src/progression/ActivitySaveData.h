#pragma once
// The player's progress on the main level path: the levels won (also the row of the level to play
// next) and the six variant guides seen. Saved whole as ActivitySaveData.bin in the account folder;
// members keep their stored names and order.
#include <cstdint>

#include "base/nrbf/Nrbf.h"
#include "gamedata/records/RecordTasks.h"

namespace tessavel {

// The badge of a path level in the level list.
enum class ActivityLevelDifficultyType : std::int32_t { Normal = 0, Hard = 1, SuperHard = 2 };

class ActivitySaveData {
public:
    std::int32_t CurrIndex = 0;
    bool HaveShowCanjuGuide = false;
    bool HaveShowBlockGuide = false;
    bool HaveShowtukuaiGuide = false;
    bool HaveShowCanjuScaleGuide = false;
    bool HaveShowBlankGuide = false;
    bool HaveShowRingGuide = false;

    bool operator==(const ActivitySaveData&) const = default;

    static constexpr auto NrbfLayout() {
        using S = ActivitySaveData;
        return nrbf::Class<S>("ActivitySaveData", nrbf::Member("CurrIndex", &S::CurrIndex),
                              nrbf::Member("HaveShowCanjuGuide", &S::HaveShowCanjuGuide),
                              nrbf::Member("HaveShowBlockGuide", &S::HaveShowBlockGuide),
                              nrbf::Member("HaveShowtukuaiGuide", &S::HaveShowtukuaiGuide),
                              nrbf::Member("HaveShowCanjuScaleGuide", &S::HaveShowCanjuScaleGuide),
                              nrbf::Member("HaveShowBlankGuide", &S::HaveShowBlankGuide),
                              nrbf::Member("HaveShowRingGuide", &S::HaveShowRingGuide));
    }
};

// A missing, empty or unreadable file gives a new record (index 0, no guide seen).
class LoadActivityDataTask
    : public records::RecordLoadTask<ActivitySaveData, records::Fallback::NewRecord> {
    using RecordLoadTask::RecordLoadTask;
};

}  // namespace tessavel
