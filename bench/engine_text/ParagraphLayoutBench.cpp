// Laying out a 1,000-character paragraph once its glyphs are in the atlas (goal: 0.5 ms in release).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/text/TextGenerator.h"

namespace {

std::string Paragraph() {
    const std::string sentence =
        "Drag each piece to its place, turn it with a tap and watch the <color=#ffcc00>picture</color> "
        "grow. ";
    std::string text;
    while (text.size() < 1000) text += sentence;
    text.resize(1000);
    return text;
}

engine::TextGenerationSettings Settings() {
    engine::TextGenerationSettings s;
    s.font = engine::Font::CreateFromName("Noto Sans", "en");
    s.fontSize = 36;
    s.generationExtents = {900, 1600};
    s.textAnchor = engine::TextAnchor::UpperLeft;
    return s;
}

// Shaping, line breaking, placement and vertices, as after any change of the text.
void BM_ParagraphFromScratch(benchmark::State& state) {
    const std::string text = Paragraph();
    const auto settings = Settings();
    engine::TextGenerator gen;
    gen.Populate(text, settings);
    gen.verts();  // warms the atlas
    for (auto _ : state) {
        gen.Invalidate();
        gen.Populate(text, settings);
        benchmark::DoNotOptimize(gen.verts().data());
    }
}
BENCHMARK(BM_ParagraphFromScratch)->Unit(benchmark::kMicrosecond);

// The same text in a resized rectangle: the shaping is reused.
void BM_ParagraphRelayout(benchmark::State& state) {
    const std::string text = Paragraph();
    auto settings = Settings();
    engine::TextGenerator gen;
    gen.Populate(text, settings);
    gen.verts();
    float width = 900;
    for (auto _ : state) {
        width = width == 900 ? 901 : 900;
        settings.generationExtents.x = width;
        gen.Populate(text, settings);
        benchmark::DoNotOptimize(gen.verts().data());
    }
}
BENCHMARK(BM_ParagraphRelayout)->Unit(benchmark::kMicrosecond);

}  // namespace
