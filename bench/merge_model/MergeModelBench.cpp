// The merge record's save copy on the main thread: a 151-cell board (the largest theme's), a full
// stash and jump list, the id lists and the pass map, copied into pooled parts and given back as
// the save task does. Goal: at most 0.1 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "events/loop_merge/NewMergeData.h"
#include "gamedata/records/RecordCopy.h"
#include "gamedata/records/RecordPools.h"

namespace {

tessavel::NewMergeSaveData FullRecord() {
    using namespace tessavel;
    NewMergeSaveData r;
    r.Cells.emplace();
    for (int i = 0; i < 151; ++i) r.Cells->push_back({i / 25 + 1, i % 3, i % 33, i < 25, i * 1000LL, i % 4, i % 2, i % 5 == 0});
    r.SaveCellData.emplace(40, NewMergeCellData{1, 0, 7, true, 0, 0, 0, false});
    r.AutoJumpCellData.emplace(40, NewMergeCellData{1, 0, 3, true, 0, 0, 0, false});
    for (auto* list : {&r.UnlockIds, &r.GetAwardIds, &r.GetAwardTypes, &r.UnlockAllIds, &r.QipaoIds,
                       &r.ThemeDownloadResList, &r.BigGuideOverList, &r.BigInGuideList}) {
        list->emplace();
        for (int id = 0; id < 34; ++id) (*list)->push_back(id);
    }
    r.ProgressGiftGetAwardData.emplace();
    for (int step = 0; step < 14; ++step) (*r.ProgressGiftGetAwardData)[step] = {step % 2 == 0, step % 3 == 0, true};
    return r;
}

void BM_MergeSaveCopy(benchmark::State& state) {
    const tessavel::NewMergeSaveData live = FullRecord();
    for (auto _ : state) {
        auto copy = tessavel::records::CopyForSave(live, 512);
        benchmark::DoNotOptimize(copy.get());
        tessavel::records::ReturnToPools(std::move(copy));
    }
}
BENCHMARK(BM_MergeSaveCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
