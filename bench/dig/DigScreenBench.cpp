// The dig screen's grid rebuilt for a 5 × 5 level from warm pools: the cells and sticker bases
// given back, InitCells (25 cells bound to their records) and the sticker bases placed under them.
// Goal: at most 2 ms a build, and no allocation after the first build.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/UiComponents.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "events/dig/DigLoopEvent.h"
#include "events/dig/WaBaoManager.h"
#include "events/dig/WaBaoScreenContent.h"
#include "events/dig/WaBaoUIPanel.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/assets/AssetTypeOf.h"
#include "framework/assets/SpriteAssetLoaders.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/WidgetTemplates.h"

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// Counts calls to the replaced operator new below for the whole process, on whichever thread they
// happen. Readers take differences between two loads, so it is never reset. Relaxed order is
// enough because no other data is published through it.
std::atomic<long> g_allocations{0};
}

// Replaces the global operator new, so containers and strings are counted too. The default array
// form forwards here; over-aligned new and direct malloc calls are not counted. malloc(0) may
// return null, which would look like a failure, so a zero size asks for one byte.
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Counted like the throwing form, but a failure is reported by returning null.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
// Memory from both forms above comes from malloc, so it has to go back through free.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace tessavel;

// Theme 10000 running, the schedule's other answers neutral.
struct BenchLoop final : IDigLoopEvent {
    LoopActvityId GetLoopActvityId() const override { return LoopActvityId::Wabao; }
    // The same 10000 appears in the sticker folder and in the held picture keys of RunGridRebuild;
    // change them together.
    int GetThemeId() const override { return 10000; }
    std::int64_t GetStartTime() const override { return 0; }
    std::int64_t GetEndTime() const override { return 1; }
    int PictureId() const override { return 0; }
    int HeadId() const override { return 0; }
    int HeadFrameId() const override { return 0; }
    void SetCurrentLoopActivityEnd() override {}
    bool MergeEndCanShowIcon() const override { return false; }
    void SetMergeEndCanShowIcon(bool) override {}
    void FrameColours(int, engine::Color& plate, engine::Color& piece) const override {
        plate = piece = engine::Color::white();
    }
    std::string WandSpriteKey() const override { return {}; }
};

WaBaoLevelData FiveByFive() {
    WaBaoLevelData row;
    row.Level = 1;
    row.RowCount = row.ColumnCount = 5;
    const char* ids[25] = {"3.1", "3.1", "3.1", "0",   "1.1", "0",   "4.1", "4.1", "2.1", "2.1", "0",   "4.1", "4.1",
                           "1.2", "0",   "3.2", "3.2", "3.2", "0",   "1.3", "0",   "2.2", "2.2", "0",   "0"};
    for (const char* id : ids) row.CellList.push_back({id, 2});
    // A sticker over several cells writes the same entry again, so 4.1 with its four cells still
    // ends up as one.
    for (const WaBaoCellData& c : row.CellList)
        if (c.Id() != "0") row.TieZhiDic[c.Id()] = {0, 0, 0, 0.5f};
    row.AwardList = {{0, 100}, {12, 2}};
    return row;
}

// `warmArt`: the stickers' pictures are held outside the grid (as while the book shows them), so
// the store keeps them decoded; else every build loads them again, since a recycled sticker gives
// its pictures back.
void RunGridRebuild(benchmark::State& state, bool warmArt) {
    // Static because only its address is handed over, and the benchmark library may call this
    // function several times.
    static BenchLoop loop;
    DigServices::Instance().SetLoopEvent(&loop);
    engine::AssetStore& store = engine::AssetStore::Instance();
    const std::string content = std::string(TESSAVEL_BINARY_DIR) + "/content";
    store.AddRoot(content);
    // The stickers' pictures come in the theme's download; a folder of the bench's own holds one
    // picture under each sticker's keys.
    const std::filesystem::path art = std::filesystem::temp_directory_path() / "tessavel-bench-dig";
    const std::filesystem::path stickers = art / "Textures/Texture/WaBaoItem/10000";
    std::filesystem::create_directories(stickers);
    // Eight ids with two suffixes make 16 files. Overwriting matters because the folder may
    // already hold them from an earlier call, and copy_file would otherwise throw.
    for (const char* id : {"1.1", "1.2", "1.3", "2.1", "2.2", "3.1", "3.2", "4.1"})
        for (const char* suffix : {"", "_frame"})
            std::filesystem::copy_file(content + "/Textures/Texture/Wabao/10000/sticker_box_01.png",
                                       stickers / (std::string(id) + suffix + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
    store.AddRoot(art.string());
    engine::Texture2D::RegisterAssetLoader(store);
    RegisterSpriteAssetLoaders(store);
    // The registry outlives one call of this function, so the components are registered only when
    // they are not there yet.
    if (!engine::ComponentRegistry::Instance().Find("RectTransform")) engine::RegisterUiComponents();
    RegisterWidgetTemplates(store);
    RegisterWaBaoScreenTemplates(store);
    WaBaoManager& dig = WaBaoManager::Instance();
    dig.ResetForTests();
    std::vector<WaBaoItemData> items;
    // The digit before the dot becomes a number: "3.1" gives 3, which is also how many cells that
    // sticker covers in FiveByFive.
    for (const char* id : {"1.1", "1.2", "1.3", "2.1", "2.2", "3.1", "3.2", "4.1"})
        items.push_back({id, id[0] - '0', 1.0f, 0, 1, 7000});
    dig.SetTablesForTests(items, {FiveByFive()}, {FiveByFive()});
    auto record = std::make_unique<WaBaoSaveData>();
    record->MagicWandCount = 3;
    record->GuideStep = 3;
    dig.SetRecordForTests(std::move(record));

    engine::testing::FrameStepper frames;
    auto* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    auto tpl = store.Load<engine::Template>(std::string(UIManager::kTemplatePrefix) + WaBaoUIPanel::kPanelName);
    engine::GameObject* go = tpl ? tpl->Instantiate(canvasObject->transform(), false) : nullptr;
    auto* panel = go ? go->GetComponent<WaBaoUIPanel>() : nullptr;
    // One fixed 1/60 s frame followed by the delayed tasks and the events, which are updated by
    // hand here.
    auto step = [&frames] {
        frames.Step(1.0f / 60.0f);
        DelayTaskManager::Instance().Update();
        EventManager::Instance().Update();
    };
    // The panel gets three frames to build its grid. The null test must come first, since the
    // template may not have loaded; past this check the panel can be used freely.
    for (int i = 0; i < 3; ++i) step();
    if (!panel || panel->_cellItems.size() != 25 || panel->stickerCount() != 8) {
        state.SkipWithError("the grid was not built");
        return;
    }
    std::vector<std::string> held;
    if (warmArt)
        for (const char* id : {"1.1", "1.2", "1.3", "2.1", "2.2", "3.1", "3.2", "4.1"}) {
            // The key is kept so that the release at the end names exactly what was loaded.
            held.push_back(std::string(WaBaoManager::kStickerPrefix) + "10000/" + id);
            store.Load(held.back(), tessavel::AssetTypeOf<engine::Sprite>::type);
        }
    // Recycling comes first so that the old cells and bases are back in the pools before new ones
    // are taken. The timed loop repeats these calls in the same order.
    auto rebuild = [panel] {
        panel->RecycleGrid();
        panel->InitCells();
        panel->PlaceCellBgTieZhi(panel->cellSize());
    };
    // The first builds fill the pools and the lists.
    for (int i = 0; i < 3; ++i) rebuild();
    // Read after the warm-up builds, so their allocations stay out of the figures.
    const long before = g_allocations.load();
    long recycle = 0, cells = 0, bases = 0;
    for (auto _ : state) {
        // The mark is moved before each of the three calls, so every allocation is charged to the
        // step that made it. With 100 iterations and 200 allocations inside InitCells,
        // allocs_cells reports 2.
        long mark = g_allocations.load();
        panel->RecycleGrid();
        recycle += g_allocations.load() - mark;
        mark = g_allocations.load();
        panel->InitCells();
        cells += g_allocations.load() - mark;
        mark = g_allocations.load();
        panel->PlaceCellBgTieZhi(panel->cellSize());
        bases += g_allocations.load() - mark;
    }
    // Must be read before the counters are filled in: inserting them into their map allocates as
    // well and would make the warm run fail.
    const long during = g_allocations.load() - before;
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs_per_build"] = static_cast<double>(during) / n;
    state.counters["allocs_recycle"] = static_cast<double>(recycle) / n;
    state.counters["allocs_cells"] = static_cast<double>(cells) / n;
    state.counters["allocs_bases"] = static_cast<double>(bases) / n;
    // Confirms that the repeated rebuilds still end in a full grid, so the timing is not that of
    // an empty one.
    if (panel->_cellItems.size() != 25 || panel->stickerCount() != 8) state.SkipWithError("the grid was lost");
    // From warm pools with the pictures held, a rebuild allocates nothing.
    if (warmArt && during != 0) state.SkipWithError("a warm rebuild allocated");
    for (const std::string& key : held) store.Release(key, tessavel::AssetTypeOf<engine::Sprite>::type);
    // The canvas takes the panel with it, and one more step runs before the template it was made
    // from is released. The managers are reset after that.
    engine::DestroyImmediate(canvasObject);
    step();
    if (tpl) store.Release(tpl);
    dig.ResetForTests();
    DigServices::Instance().ResetForTests();
    std::error_code ignored;
    // The error_code overload keeps a failed clean-up from throwing.
    std::filesystem::remove_all(art, ignored);
}
// The strict variant: with the pictures held, a single allocation in the timed loop turns the run
// into an error.
void BM_DigGridRebuild5x5(benchmark::State& state) {
    RunGridRebuild(state, true);
}
// Here allocations are only reported, because loading the pictures again is part of what is
// measured.
void BM_DigGridRebuild5x5_ArtReloaded(benchmark::State& state) {
    RunGridRebuild(state, false);
}
BENCHMARK(BM_DigGridRebuild5x5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DigGridRebuild5x5_ArtReloaded)->Unit(benchmark::kMicrosecond);

}  // namespace

