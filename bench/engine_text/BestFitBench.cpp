// Best fit over sizes 20-80 for one label (goal: 1 ms in release).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/text/TextGenerator.h"

namespace {

void BM_BestFitLabel(benchmark::State& state) {
    const std::string text = "Collect all the pieces to finish today's puzzle!";
    engine::TextGenerationSettings s;
    s.font = engine::Font::CreateFromName("Noto Sans", "en");
    s.fontSize = 80;
    s.generationExtents = {420, 130};
    s.textAnchor = engine::TextAnchor::MiddleCenter;
    s.resizeTextForBestFit = true;
    s.resizeTextMinSize = 20;
    s.resizeTextMaxSize = 80;
    engine::TextGenerator gen;
    gen.Populate(text, s);
    gen.verts();
    for (auto _ : state) {
        gen.Invalidate();  // include shaping: the label's text is new each time
        gen.Populate(text, s);
        benchmark::DoNotOptimize(gen.verts().data());
    }
    state.counters["size"] = gen.fontSizeUsedForBestFit();
}
BENCHMARK(BM_BestFitLabel)->Unit(benchmark::kMicrosecond);

}  // namespace
