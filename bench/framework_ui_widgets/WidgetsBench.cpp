// A best-fit TextPro label of 200 characters with two inline pictures over sizes 20-80 (goal: 1 ms
// a rebuild in release), by the scan of every size and by bisection; and a 1,000-item recycling
// grid scrolled one row a frame (goal: 0.2 ms a frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/assets/UiComponents.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/widgets/ListWidgets.h"
#include "framework/ui/widgets/TextWidgets.h"

namespace {

// The cast is unchecked, so this is only for objects created with a RectTransform, as every caller
// here does.
engine::RectTransform* Rect(engine::GameObject* go) {
    return static_cast<engine::RectTransform*>(go->transform());
}

void BM_TextProBestFit(benchmark::State& state) {
    // Argument 1 selects the scan of every size and 0 the bisection; the rest of the set-up is
    // identical, so the two timings and fitted sizes can be compared directly.
    const bool scan = state.range(0) != 0;
    engine::testing::FrameStepper frames;
    auto* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* node = engine::GameObject::CreateWith<engine::RectTransform>("Label", canvas->transform());
    Rect(node)->SetSizeDelta({700, 260});
    auto* pro = node->AddComponent<tessavel::TextPro>();
    pro->SetFontSize(80);
    pro->SetAlignment(engine::TextAnchor::MiddleCenter);
    pro->SetResizeTextForBestFit(true);
    pro->SetResizeTextMinSize(20);
    pro->SetResizeTextMaxSize(80);
    pro->SetScanBestFit(scan);
    auto* quad = node->AddComponent<tessavel::TextProQuad>();
    // The sprites are owned here and the quad receives raw pointers, so the canvas is destroyed at
    // the end of the function, before these locals are released.
    auto coin = engine::Sprite::Create(std::make_shared<engine::PixelTexture>(96, 96));
    auto star = engine::Sprite::Create(std::make_shared<engine::PixelTexture>(96, 96));
    coin->SetName("Coin");
    star->SetName("Star");
    quad->AddSprite("Coin", coin.get());
    quad->AddSprite("Star", star.get());
    std::string text = "Finish today's puzzle to collect [Coin] coins and [Star] stars; ";
    while (text.size() < 200) text += "every piece you place brings the picture closer. ";
    // The loop appends whole sentences and overshoots, so the text is cut to exactly 200
    // characters. Both picture markers stand in the opening sentence, out of reach of the cut.
    text.resize(200);
    quad->SetTextProText(text);
    // Builds the mesh once untimed, so first-use costs stay out of the measurement.
    pro->GetMesh();
    for (auto _ : state) {
        // Marks the mesh stale before each request, so that every iteration asks for a rebuild and
        // not for the finished mesh.
        pro->SetVerticesDirty();
        benchmark::DoNotOptimize(pro->GetMesh().vertices().data());
    }
    state.counters["size"] = pro->lastFitSize();
    state.counters["chars"] = static_cast<double>(pro->text().size());
    engine::DestroyImmediate(canvas);
}
BENCHMARK(BM_TextProBestFit)->Arg(1)->Arg(0)->ArgName("scan")->Unit(benchmark::kMicrosecond);

void BM_RecyclingGridScroll(benchmark::State& state) {
    engine::RegisterUiComponents();
    engine::testing::FrameStepper frames;
    auto* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* view = engine::GameObject::CreateWith<engine::RectTransform>("Grid", canvas->transform());
    Rect(view)->SetSizeDelta({1000, 900});
    auto* content = engine::GameObject::CreateWith<engine::RectTransform>("Content", view->transform());
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetContent(Rect(content));
    scroll->SetViewport(Rect(view));
    // Lets the loop place the content at any offset without the scroll view pulling it back.
    scroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    auto* cell = engine::GameObject::CreateWith<engine::RectTransform>("Cell", canvas->transform());
    Rect(cell)->SetSizeDelta({180, 180});
    cell->AddComponent<engine::Image>();
    // The cell serves as the template handed to SetData and is kept inactive so that it does not
    // appear on the canvas itself.
    cell->SetActive(false);
    auto* grid = view->AddComponent<tessavel::InfiniteScrollView>();
    // 180 plus a gap of 20 makes a pitch of 200, the distance the loop scrolls for one row.
    // Changing the size or the spacing means changing that factor too.
    grid->ItemWidth = grid->ItemHeight = 180;
    grid->SpaceX = grid->SpaceY = 20;
    int shown = 0;
    // The callback holds a reference to the local counter, so the grid must be gone before this
    // function returns; destroying the canvas sees to that.
    grid->SetData(
        1000, cell, [&shown](int, engine::GameObject*, bool) { ++shown; }, 0, true);
    const int rows = grid->RowNum;
    int row = 0;
    for (auto _ : state) {
        // Moves down one row per frame and jumps back to the top before the last five rows. With
        // 200 rows it would run from 0 to 194 and then return to 0. The grid must have more than
        // five rows, or the divisor is not positive.
        row = (row + 1) % (rows - 5);
        Rect(content)->SetAnchoredPosition({0, 200.0f * static_cast<float>(row)});  // fires OnScroll
        frames.Step();
    }
    // Read after the loop: the number of cells the grid works with, to set against the 1,000 items
    // in its data.
    state.counters["items"] = static_cast<double>(grid->VisibleRaw * grid->ColNum);
    state.counters["rows"] = rows;
    engine::DestroyImmediate(canvas);
}
BENCHMARK(BM_RecyclingGridScroll)->Unit(benchmark::kMicrosecond);

}  // namespace
