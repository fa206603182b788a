#pragma once
// The complete-all-levels stage mode's record: whether a run is active, its guides, the current
// stage with its first row in the stage level list, the nine level ids of every stage of the run
// (oldest first, the last one is the current stage), the level won last and not yet celebrated,
// the award and notice flags, the loop of the current stage and whether the board's bundle is
// current. Saved whole as CompleteAllLevelGamePlaySaveData.bin in the account folder; members keep
// their stored names and order. Also the loop table's row.
#include <cstdint>
#include <vector>

#include "base/nrbf/Nrbf.h"
#include "gamedata/records/RecordTasks.h"

namespace tessavel {

// The stage board's guide progress.
enum class CompGuideStep : std::int32_t { Reward = 0, Level = 1, Max = 2 };

class CompAllLevelGamePlaySaveData {
public:
    bool InGamePlay = false;
    bool HaveShowEntranceGuide = false;
    std::int32_t GuideStep = 0;
    std::int32_t CurrStage = 0;
    std::int32_t LevelStartIndex = 0;
    std::vector<std::vector<std::int32_t>> LevelIds;
    std::int32_t LastCompleteLevelId = 0;
    bool HaveShowNewMainLevel = false;
    bool HaveGetStepAward = false;
    std::int32_t LoopIndex = 0;
    bool ResDownloadOver = false;

    bool operator==(const CompAllLevelGamePlaySaveData&) const = default;

    static constexpr auto NrbfLayout() {
        using S = CompAllLevelGamePlaySaveData;
        return nrbf::Class<S>(
            "CompAllLevelGamePlaySaveData", nrbf::Member("InGamePlay", &S::InGamePlay),
            nrbf::Member("HaveShowEntranceGuide", &S::HaveShowEntranceGuide), nrbf::Member("GuideStep", &S::GuideStep),
            nrbf::Member("CurrStage", &S::CurrStage), nrbf::Member("LevelStartIndex", &S::LevelStartIndex),
            nrbf::Member("LevelIds", &S::LevelIds), nrbf::Member("LastCompleteLevelId", &S::LastCompleteLevelId),
            nrbf::Member("HaveShowNewMainLevel", &S::HaveShowNewMainLevel),
            nrbf::Member("HaveGetStepAward", &S::HaveGetStepAward), nrbf::Member("LoopIndex", &S::LoopIndex),
            nrbf::Member("ResDownloadOver", &S::ResDownloadOver));
    }
};

// A missing, empty or unreadable file gives a new record, and the callback hears it is new.
class LoadCompAllLevelGamePlaySaveDataTask : public records::FlaggedRecordLoadTask<CompAllLevelGamePlaySaveData> {
    using FlaggedRecordLoadTask::FlaggedRecordLoadTask;
};

// One row of the loop table: row (loop * 9 + position) sets up the level at that position of a
// stage of that loop. Only a loop's first row names the stage award.
struct CompLoopLevelConfig {
    std::int32_t AwardId = 0;
    // The board variant (20 or 21 for stage levels).
    std::int32_t ActivityLevelType = 0;
    // A LevelDifficultyType value.
    std::int32_t LevelDifficulty = 0;
    // A GameMode value.
    std::int32_t GameMode = 0;

    bool operator==(const CompLoopLevelConfig&) const = default;
    static constexpr auto NrbfLayout() {
        using C = CompLoopLevelConfig;
        return nrbf::Struct<C>("CompLoopLevelConfig", nrbf::Member("AwardId", &C::AwardId),
                               nrbf::Member("ActivityLevelType", &C::ActivityLevelType),
                               nrbf::Member("LevelDifficulty", &C::LevelDifficulty),
                               nrbf::Member("GameMode", &C::GameMode));
    }
};

}  // namespace tessavel
