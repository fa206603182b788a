#pragma once
// A leaderboard run for the benchmarks: the clock held on 8 April 2026, the random draws seeded,
// 150 opponent names at hand and a run started with 40 combos shown.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "events/leaderboard/RankManager.h"
#include "framework/DateTime.h"
#include "framework/NetClock.h"
#include "framework/RandomU.h"

namespace benchrun {

// The started run's record; `prepare` sets it up before the run starts.
inline tessavel::RankSaveData& StartRun(int seed,
                                        const std::function<void(tessavel::RankSaveData&)>& prepare = {}) {
    const tessavel::DateTime now(2026, 4, 8, 15, 0, 0);
    tessavel::NetClock::Instance().SetSource([now] { return now; });
    tessavel::RandomU::Seed(seed);
    tessavel::RankManager& rank = tessavel::RankManager::Instance();
    rank.ResetForTests();
    rank.SetNameSourceForTests([](tessavel::RankManager::NamesCallback ok, std::function<void()>) {
        std::vector<std::string> names;
        for (int i = 0; i < 150; ++i) names.push_back("Opponent" + std::to_string(i));
        ok(std::move(names));
    });
    rank.SetRecordForTests(std::make_unique<tessavel::RankSaveData>());
    auto& record = const_cast<tessavel::RankSaveData&>(*rank.record());
    record.ShowComboCount = record.TotalComboCount = 40;
    if (prepare) prepare(record);
    rank.StartRankCutDown();
    return record;
}

}  // namespace benchrun
