// One frame of the tween engine with 10,000 running tweens: half on transforms, half on plain floats.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace {

void BM_UpdateRunningTweens(benchmark::State& state) {
    engine::testing::FrameStepper frames;
    engine::detail::TweenManager::Instance().ResetForTests();
    const int count = static_cast<int>(state.range(0));
    engine::Tween::SetTweensCapacity(count, 50);
    // Sized once and not grown afterwards: the tweens below keep raw pointers to its elements,
    // which a reallocation would leave dangling.
    std::vector<float> values(static_cast<size_t>(count / 2));
    std::vector<engine::Transform*> nodes;
    for (int i = 0; i < count / 2; ++i) nodes.push_back(engine::GameObject::Create("n")->transform());
    // Each pass starts two tweens, so an argument of 10000 takes 5000 passes; an odd count would
    // lose one.
    for (int i = 0; i < count / 2; ++i) {
        // Endless loops keep the load constant. A one-second tween played once would be over after
        // about 60 of the timed ticks.
        engine::Tween::DOLocalMove(nodes[static_cast<size_t>(i)], {100, 50, 0}, 1.0f)
            ->SetLoops(-1, engine::LoopType::Yoyo);
        float* v = &values[static_cast<size_t>(i)];
        engine::Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f)
            ->SetEase(engine::Ease::InOutSine)
            ->SetLoops(-1, engine::LoopType::Yoyo);
    }
    auto& manager = engine::detail::TweenManager::Instance();
    // A tick of zero time keeps the work of starting the tweens out of the timed loop.
    manager.Tick(0.0f, 0.0f);  // start them all
    for (auto _ : state) manager.Tick(1.0f / 60.0f, 1.0f / 60.0f);
    state.counters["tweens"] = static_cast<double>(engine::Tween::TotalActiveTweens());
    manager.ResetForTests();
}
BENCHMARK(BM_UpdateRunningTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
