// The draw list leaves out graphics that land wholly off the screen or outside their clip; hit
// tests still see every graphic.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIRenderer.h"

namespace {

using engine::Vector2;

// The distinct red channels of the drawn vertices: each test graphic has its own.
std::set<int> DrawnReds() {
    engine::DrawList list;
    engine::UIRenderer::Instance().BuildDrawList(list);
    std::set<int> reds;
    for (const auto& v : list.vertices()) reds.insert(v.color.r);
    return reds;
}

struct CullCase {
    const char* name;
    Vector2 bottomLeft;  // fractions of the screen
    Vector2 size;        // pixels
    bool drawn;
};

TEST(UICulling, GraphicsOffTheScreenAreLeftOut) {
    const std::vector<CullCase> cases = {
        {"inside", {0.4f, 0.4f}, {100, 100}, true},
        {"over the left edge", {0.0f, 0.5f}, {100, 100}, true},
        {"wholly left", {-0.2f, 0.5f}, {100, 100}, false},
        {"wholly right", {1.01f, 0.5f}, {100, 100}, false},
        {"wholly above", {0.5f, 1.01f}, {100, 100}, false},
        {"wholly below", {0.5f, -0.2f}, {100, 100}, false},
        {"wider than the screen, across it", {-0.5f, 0.2f}, {5000, 50}, true},
    };
    for (const CullCase& c : cases) {
        SCOPED_TRACE(c.name);
        uitest::UIFixture ui;
        ui.frames.Step();
        const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
        ui.MakeImage("Probe", nullptr, {c.bottomLeft.x * w, c.bottomLeft.y * h}, c.size,
                     engine::Color32(200, 0, 0, 255));
        ui.frames.Step();
        EXPECT_EQ(DrawnReds().count(200), c.drawn ? 1u : 0u);
    }
}

TEST(UICulling, ZoomedGraphicIsDrawnWhileAnyPartIsOnScreen) {
    uitest::UIFixture ui;
    ui.frames.Step();
    auto* image = ui.MakeImage("Zoomed", nullptr, {10, 10}, {50, 50}, engine::Color32(90, 0, 0, 255));
    ui.frames.Step();
    // Scaled about its corner so that it covers the screen: drawn, though its corners lie off it.
    image->transform()->SetLocalScale({400, 400, 1});
    image->transform()->SetLocalPosition({-5000, -5000, 0});
    EXPECT_EQ(DrawnReds().count(90), 1u);
    // Moved so that even the scaled rectangle misses the screen.
    image->transform()->SetLocalPosition({-30000, -5000, 0});
    EXPECT_EQ(DrawnReds().count(90), 0u);
}

TEST(UICulling, GraphicsOutsideTheirClipAreLeftOut) {
    uitest::UIFixture ui;
    ui.frames.Step();
    auto* viewport = ui.MakeRect("Viewport", nullptr, {100, 100}, {200, 200});
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    ui.MakeImage("Inside", viewport, {20, 20}, {50, 50}, engine::Color32(10, 0, 0, 255));
    ui.MakeImage("Across", viewport, {180, 20}, {50, 50}, engine::Color32(20, 0, 0, 255));
    // On the screen but beyond the viewport.
    ui.MakeImage("Beyond", viewport, {400, 20}, {50, 50}, engine::Color32(30, 0, 0, 255));
    ui.frames.Step();
    const std::set<int> reds = DrawnReds();
    EXPECT_EQ(reds.count(10), 1u);
    EXPECT_EQ(reds.count(20), 1u);
    EXPECT_EQ(reds.count(30), 0u);
}

TEST(UICulling, RaycastsStillSeeGraphicsLeftOutOfTheDraw) {
    uitest::UIFixture ui;
    ui.frames.Step();
    const float w = float(engine::Screen::width());
    // Mostly off the right edge: drawn; hit on its visible part.
    auto* edge = ui.MakeImage("Edge", nullptr, {w - 20, 100}, {200, 100}, engine::Color32(40, 0, 0, 255));
    auto* off = ui.MakeImage("Off", nullptr, {w + 10, 300}, {100, 100}, engine::Color32(50, 0, 0, 255));
    ui.frames.Step();
    EXPECT_EQ(DrawnReds().count(50), 0u);
    std::vector<engine::RaycastResult> hits;
    engine::UIRenderer::Instance().Raycast({w - 10, 150}, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().graphic.get(), edge);
    // The left-out graphic keeps its place in the draw order that hits are ranked by.
    const auto order = engine::UIRenderer::Instance().GraphicsInOrder();
    EXPECT_NE(std::find(order.begin(), order.end(), off), order.end());
}

}  // namespace
