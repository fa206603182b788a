// Reads back the leaderboard record of a data folder, as the next start of the game would:
//   tessavel_rank_record DATA_DIR [--claim]
// prints "tier=T total=C shown=S robots=R caught-up=U": the tier, both combo counts, the robots kept
// and whether the shown count has caught up with the total (1 or 0). A missing record prints "none".
// With --claim it prints what a run's end pays and closes: "tier=T started=S gold=G", the tier,
// whether a run is still held (1 or 0) and the player's gold.
#include <cstdio>
#include <string>

#include "engine/core/Application.h"
#include "events/leaderboard/RankData.h"
#include "gamedata/records/RecordFileLoader.h"
#include "persistence/FileConfig.h"
#include "persistence/SaveFolder.h"
#include "support/RecordReadback.h"

int main(int argc, char** argv) {
    const bool claim = argc == 3 && std::string(argv[2]) == "--claim";
    if (argc != 2 && !claim) {
        std::fprintf(stderr, "usage: tessavel_rank_record DATA_DIR [--claim]\n");
        return 2;
    }
    std::string error;
    if (!tessavel::SaveFolder::Prepare(argv[1], &error)) {
        std::fprintf(stderr, "tessavel_rank_record: %s\n", error.c_str());
        return 1;
    }
    engine::Application::Instance().SetPersistentDataPath(argv[1]);
    auto record = tessavel::records::LoadRecordFile<tessavel::RankSaveData>(
        tessavel::FileConfig::GetRankSaveDataPath(true));
    if (!record) {
        std::printf("none\n");
        return 0;
    }
    if (claim) {
        std::printf("tier=%d started=%d gold=%d\n", record->RankType, record->EndTime != 0 ? 1 : 0,
                    tessavel::testing::SavedGold());
        return 0;
    }
    size_t robots = 0;
    for (const auto& [type, list] : record->RankData) robots += list.size();
    std::printf("tier=%d total=%d shown=%d robots=%zu caught-up=%d\n", record->RankType,
                record->TotalComboCount, record->ShowComboCount, robots,
                record->ShowComboCount == record->TotalComboCount ? 1 : 0);
    return 0;
}
