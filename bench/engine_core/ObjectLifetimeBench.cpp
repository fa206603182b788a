// Creating and destroying 10,000 objects, as a scene change or a big board reset does.
#include <benchmark/benchmark.h>

#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"

namespace {

constexpr int kObjects = 10000;

struct Idle : engine::Behaviour {
    void Update() override {}
};

void SetCounters(benchmark::State& state) {
    // Seconds per object created and destroyed (printed with an SI prefix, "700n" = 700 ns).
    state.counters["per_object"] = benchmark::Counter(
        kObjects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Root objects, each destroyed on its own with Destroy and freed at the frame's end.
void BM_CreateDestroyRoots(benchmark::State& state) {
    engine::testing::FrameStepper frames;
    const bool withBehaviour = state.range(0) != 0;
    std::vector<engine::GameObject*> made(kObjects);
    for (auto _ : state) {
        for (int i = 0; i < kObjects; ++i) {
            made[i] = engine::GameObject::Create("piece");
            if (withBehaviour) made[i]->AddComponent<Idle>();
        }
        for (auto* go : made) engine::Destroy(go);
        frames.Step();
    }
    SetCounters(state);
}
BENCHMARK(BM_CreateDestroyRoots)->Arg(0)->Arg(1)->ArgName("behaviour")->Unit(benchmark::kMillisecond);

// Children of one parent, destroyed one by one at once, newest first and oldest first.
void BM_CreateDestroyChildren(benchmark::State& state) {
    engine::testing::FrameStepper frames;
    const bool oldestFirst = state.range(0) != 0;
    auto* parent = engine::GameObject::Create("board");
    std::vector<engine::GameObject*> made(kObjects);
    for (auto _ : state) {
        for (int i = 0; i < kObjects; ++i) {
            made[i] = engine::GameObject::Create("piece", parent->transform());
            made[i]->AddComponent<Idle>();
        }
        if (oldestFirst)
            for (auto* go : made) engine::DestroyImmediate(go);
        else
            for (auto it = made.rbegin(); it != made.rend(); ++it) engine::DestroyImmediate(*it);
    }
    SetCounters(state);
}
BENCHMARK(BM_CreateDestroyChildren)->Arg(0)->Arg(1)->ArgName("oldestFirst")->Unit(benchmark::kMillisecond);

// A whole subtree freed by destroying its parent.
void BM_CreateDestroySubtree(benchmark::State& state) {
    engine::testing::FrameStepper frames;
    for (auto _ : state) {
        auto* parent = engine::GameObject::Create("board");
        for (int i = 1; i < kObjects; ++i)
            engine::GameObject::Create("piece", parent->transform())->AddComponent<Idle>();
        engine::Destroy(parent);
        frames.Step();
    }
    SetCounters(state);
}
BENCHMARK(BM_CreateDestroySubtree)->Unit(benchmark::kMillisecond);

}  // namespace
