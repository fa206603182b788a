// The farm board on the null backend with the theme's shipped bundle mounted (its item table and
// pictures), all 49 cells holding items of the main chain, the event running.
//
// BM_FarmBoardFrame: one frame of that board at rest (the countdown's hand, the cells, the strip).
// BM_FarmBoardOpenToFirstFrame: the board opened by name (its template built, the first frame's
// steps) to its first drawn frame.
// BM_FarmBoardIdleHintNone: the idle hint's search (CheckAutoGuide) over a full board that has no
// hint to give — every cell's item a candidate of its own or a lone item under one cover, so both
// pair searches run to their ends — the work the egg and door boards repeat every frame for up to
// 7 s of idleness.
// Goals (release): a frame at rest at most 1 ms, the open at most 100 ms, the search at most 20 µs.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchRuns.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/BundleArchive.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/merge_boards/farm/FarmBoardContent.h"
#include "events/merge_boards/MergeBoardMoveRules.h"
#include "events/merge_boards/farm/NewMergeView.h"
#include "framework/EventManager.h"
#include "framework/ManagerFrameDriver.h"
#include "framework/NetClock.h"
#include "framework/TimeUtility.h"
#include "framework/assets/SpriteAssetLoaders.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/records/UserData.h"
#include "gameui/rewards/RewardContent.h"
#include "persistence/FileConfig.h"
#include "persistence/FormatDataUtility.h"

namespace {

using namespace tessavel;

constexpr int kTheme = 20000;
constexpr const char* kBundle = "newmerge_20000";

// The farm theme running with a full board, the canvas and the panels' store; torn down with it.
class FarmBoardStage {
public:
    // `dress` may change the record before it is handed to the event (the item table is there).
    explicit FarmBoardStage(const std::function<void(NewMergeSaveData&)>& dress = {}) {
        EventManager::Instance().Destroy();
        // 10 May 2026, 10:00: the event runs for days yet.
        NetClock::Instance().SetSource([] { return DateTime(2026, 5, 10, 10, 0, 0); });
        ManagerFrameDriver& driver = ManagerFrameDriver::Instance();
        driver.ClearSteps();
        ManagerFrameDriver::AddFrameworkSteps();
        driver.Install();
        engine::Tween::ResetForTests();
        engine::AssetStore& store = engine::AssetStore::Instance();
        store.AddRoot(TESSAVEL_BINARY_DIR "/content");
        engine::Texture2D::RegisterAssetLoader(store);
        RegisterSpriteAssetLoaders(store);
        RegisterRewardTemplates(store);
        RegisterFarmBoard(store);
        store.RegisterTemplate("Main/IgnoreTouchPanel", [](engine::Transform* parent) {
            auto* rt = StretchedRectNode("IgnoreTouchPanel", parent);
            rt->gameObject()->AddComponent<IgnoreTouchPanel>();
            return rt->gameObject();
        });
        auto archive = std::make_shared<engine::BundleArchive>();
        if (!archive->Open(TESSAVEL_BINARY_DIR "/content/Tessavel/AssetBundle/Release/1/" + std::string(kBundle) + ".bundle",
                           error_))
            return;
        store.MountBundle(kBundle, archive);
        canvas_ = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas_->AddComponent<engine::Canvas>();
        auto* scaler = canvas_->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        UIManager::Instance().SetRootCanvas(static_cast<engine::RectTransform*>(canvas_->transform()));
        GameDataManager::Instance().UserData = std::make_unique<UserData>();

        auto schedule = std::make_unique<LoopActivitySaveData>();
        schedule->ID = 25;
        schedule->ActivityId = int(LoopActvityId::Merge);
        schedule->ThemeId = kTheme;
        schedule->EndTime = LoopActivityManager::NowMs() + 5 * 86'400'000LL;
        LoopActivityManager::Instance().SetRecordForTests(std::move(schedule));
        NewMergeManager& merge = NewMergeManager::Instance();
        merge.ResetForTests();
        const std::string key = FileConfig::GetAssetBundleNewMergeItemConfigPath(kTheme);
        auto table = store.Load<engine::TextAsset>(key);
        auto items = table ? FormatDataUtility::ConvertJsonToDataInSub<NewMergeManager::ItemTable>(table->text()) : nullptr;
        if (!items || items->empty()) {
            error_ = "no item table at " + key;
            return;
        }
        merge.SetItemsForTests(std::move(items));
        auto record = std::make_unique<NewMergeSaveData>();
        record->GuideStep = 5;
        record->HaveUnlockAreaId = 9;
        record->ShowLineIndex = 7;
        record->LevelIndex = 6;
        record->BoxCount = 20;
        NewMergeCellList cells;
        for (int i = 0; i < 49; ++i) {
            NewMergeCellData cell;
            cell.AreaId = 1;
            cell.Unlock = true;
            cell.ItemId = 1 + i % 11;
            cells.push_back(cell);
        }
        record->Cells = std::move(cells);
        if (dress) dress(*record);
        merge.SetRecordForTests(std::move(record));
    }
    ~FarmBoardStage() {
        UIManager::Instance().ResetForTests();
        if (canvas_) engine::DestroyImmediate(canvas_.get());
        GameDataManager::Instance().UserData.reset();
        NewMergeManager::Instance().ResetForTests();
        LoopActivityManager::Instance().ResetForTests();
        NetClock::Instance().SetSource({});
        ManagerFrameDriver::Instance().Uninstall();
        ManagerFrameDriver::Instance().ClearSteps();
        EventManager::Instance().Destroy();
        engine::AssetStore::Instance().ResetForTests();
    }

    const std::string& error() const { return error_; }
    NewMergeView* Open() {
        return dynamic_cast<NewMergeView*>(UIManager::Instance().ShowPanel(NewMergeView::kPanelName, {}, false));
    }
    void Close() {
        UIManager::Instance().RemovePanel(NewMergeView::kPanelName, {}, false);
        for (int i = 0; i < 10 && UIManager::Instance().CheckPanelIsShow(NewMergeView::kPanelName); ++i) Step();
        Step();
    }
    void Step() { frames_.Step(1.0f / 60.0f); }
    void StepSeconds(float seconds) { frames_.StepSeconds(seconds); }
    static int DrawnItems(NewMergeView* board) {
        int drawn = 0;
        for (const auto& item : board->newMergeItems)
            if (item && item->childTransform() && item->childTransform()->gameObject()->activeInHierarchy()) ++drawn;
        return drawn;
    }

private:
    std::string error_;
    engine::testing::FrameStepper frames_;
    engine::Ref<engine::GameObject> canvas_;
};

void BM_FarmBoardFrame(benchmark::State& state) {
    FarmBoardStage stage;
    if (!stage.error().empty()) return state.SkipWithError(stage.error().c_str());
    NewMergeView* board = stage.Open();
    if (!board) return state.SkipWithError("the farm board did not open");
    // The coin bar's slide and the first countdown ticks are over.
    stage.StepSeconds(2.0f);
    if (FarmBoardStage::DrawnItems(board) != 49) return state.SkipWithError("the board does not show its 49 items");
    for (auto _ : state) stage.Step();
}
BENCHMARK(BM_FarmBoardFrame)->Unit(benchmark::kMicrosecond)->Iterations(BenchRuns(2000));

void BM_FarmBoardOpenToFirstFrame(benchmark::State& state) {
    FarmBoardStage stage;
    if (!stage.error().empty()) return state.SkipWithError(stage.error().c_str());
    for (auto _ : state) {
        NewMergeView* board = stage.Open();
        stage.Step();
        state.PauseTiming();
        const bool shown = board && FarmBoardStage::DrawnItems(board) == 49;
        stage.Close();
        state.ResumeTiming();
        if (!shown) return state.SkipWithError("the board's first frame did not show its 49 items");
    }
}
BENCHMARK(BM_FarmBoardOpenToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(BenchRuns(30));

// No hint to give: every item that can merge once on the board, the other cells holding a seed
// or a box under one cover (waiting for a twin that is not there), no boxes, no stash, no cow.
int g_loners = 0;
void DressBoardWithoutHint(NewMergeSaveData& record) {
    NewMergeManager& merge = NewMergeManager::Instance();
    record.BoxCount = 0;
    if (!record.Cells) return;
    NewMergeCellList& cells = *record.Cells;
    std::vector<int> loners;
    for (int id = 1; id < 100 && loners.size() < cells.size(); ++id) {
        const NewMergeItemData* row = merge.GetMergeItemData(id);
        const int type = row ? merge.GetItemType(id) : -1;
        if (row && !row->Highest && type != mergeboard::farmtype::Seed && type != mergeboard::farmtype::Box)
            loners.push_back(id);
    }
    g_loners = int(loners.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        NewMergeCellData& cell = cells[i];
        cell.CoverCount = i < loners.size() ? 0 : 1;
        cell.ItemId = i < loners.size() ? loners[i] : (i % 2 ? 0 : 32);
    }
}

void BM_FarmBoardIdleHintNone(benchmark::State& state) {
    FarmBoardStage stage(DressBoardWithoutHint);
    if (!stage.error().empty()) return state.SkipWithError(stage.error().c_str());
    NewMergeView* board = stage.Open();
    if (!board) return state.SkipWithError("the farm board did not open");
    stage.StepSeconds(1.0f);
    if (FarmBoardStage::DrawnItems(board) != 49) return state.SkipWithError("the board does not show its 49 items");
    if (board->RunIdleHint(3.0f, 3.0f).rule != mergeboard::IdleRule::None)
        return state.SkipWithError("the board has a hint to give");
    for (auto _ : state) board->CheckAutoGuide();
    state.counters["candidates"] = g_loners;
    if (board->inAutoGuide() || UIManager::Instance().CheckPanelIsShow(MergeBoardPanel::kSingleHandGuide))
        state.SkipWithError("a hint was shown");
}
BENCHMARK(BM_FarmBoardIdleHintNone)->Unit(benchmark::kMicrosecond)->Iterations(BenchRuns(20000));

}  // namespace
