// The leaderboard's board on stepped frames: its list of 193 cells reloaded at the top and scrolled
// to the bottom one frame at a time (a frame: the scroll step, the cells coming into view, the
// pinned-row check). Goal: at most 2 ms a frame, the cells reused (a screenful made, not 193).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchRun.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "events/leaderboard/RankContent.h"
#include "events/leaderboard/RankManager.h"
#include "events/leaderboard/RankUIPanel.h"
#include "framework/DateTime.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/NetClock.h"
#include "framework/RandomU.h"
#include "framework/ui/UIManager.h"

namespace {

using tessavel::RankManager;

void BM_RankListReloadAndScroll(benchmark::State& state) {
    RankManager& rank = RankManager::Instance();
    tessavel::RankSaveData& record = benchrun::StartRun(11, [](tessavel::RankSaveData& r) {
        r.HaveShowGuideTip = r.HaveShowOtherGuide1 = r.HaveShowOtherGuide2 = true;
        r.HaveShowModifyUserInfo = true;
    });
    record.RankType = 1;

    engine::testing::FrameStepper frames;
    engine::AssetStore& store = engine::AssetStore::Instance();
    tessavel::RegisterLeaderboardTemplates(store);
    auto* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    auto tpl =
        store.Load<engine::Template>(std::string(tessavel::UIManager::kTemplatePrefix) + "RankUIPanel");
    engine::GameObject* go = tpl ? tpl->Instantiate(canvasObject->transform(), false) : nullptr;
    auto* panel = go ? go->GetComponent<tessavel::RankUIPanel>() : nullptr;
    if (!panel || rank.GetRankShowDataList().size() != 100) {
        state.SkipWithError("the board was not built");
        return;
    }
    auto step = [&frames] {
        frames.Step(1.0f / 60.0f);
        tessavel::DelayTaskManager::Instance().Update();
        tessavel::EventManager::Instance().Update();
    };
    // The guides (all seen) and the first scroll settle.
    for (int i = 0; i < 90; ++i) step();
    tessavel::RecyclingList& list = *panel->_scroller;
    int frameCount = 0;
    for (auto _ : state) {
        if (list.ScrollPosition() >= list.ScrollSize()) {
            list.ReloadData(0);
        } else {
            list.SetScrollPosition(list.ScrollPosition() + 120.0f);
        }
        step();
        ++frameCount;
    }
    const engine::Transform* content = list.transform()->Find("Content");
    state.counters["cells_made"] = content ? static_cast<double>(content->childCount()) : -1.0;
    state.counters["frames"] = frameCount;
    engine::DestroyImmediate(canvasObject);
    tessavel::UIManager::Instance().ResetForTests();
    rank.ResetForTests();
    tessavel::NetClock::Instance().SetSource({});
}
BENCHMARK(BM_RankListReloadAndScroll)->Unit(benchmark::kMicrosecond);

}  // namespace
