// Per-frame cost of the loop over idle behaviours spread through a hierarchy.
#include <benchmark/benchmark.h>

#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"

namespace {

struct Idle : engine::Behaviour {
    void Update() override {}
    void LateUpdate() override {}
};

// roots x children x grandchildren objects, one idle behaviour on each.
void BuildTree(int roots, int children, int grandchildren) {
    for (int r = 0; r < roots; ++r) {
        auto* root = engine::GameObject::Create("root");
        root->AddComponent<Idle>();
        for (int c = 0; c < children; ++c) {
            auto* child = engine::GameObject::Create("child", root->transform());
            child->AddComponent<Idle>();
            for (int g = 0; g < grandchildren; ++g)
                engine::GameObject::Create("leaf", child->transform())->AddComponent<Idle>();
        }
    }
}

void BM_FrameWithIdleBehaviours(benchmark::State& state) {
    engine::testing::FrameStepper frames;
    // 10 roots, 10 children each, 99 leaves under each child: 10 + 100 + 9900 = 10,010 behaviours.
    BuildTree(10, 10, 99);
    const int behaviours = 10 + 100 + 9900;
    frames.Step();  // Awake/Start are not part of the per-frame cost
    for (auto _ : state) frames.Step();
    state.counters["behaviours"] = behaviours;
    // Seconds per behaviour per frame (printed with an SI prefix, "7n" = 7 ns).
    state.counters["per_behaviour"] = benchmark::Counter(
        behaviours, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithIdleBehaviours)->Unit(benchmark::kMicrosecond);

// The same frame with no behaviours: the fixed cost the per-behaviour figure sits on.
void BM_EmptyFrame(benchmark::State& state) {
    engine::testing::FrameStepper frames;
    for (auto _ : state) frames.Step();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
