/*
 * Tests the path from a draw list to pixels, and the screen's size and safe area. Quads go into a
 * DrawList, which merges neighbours with equal state into commands; an OffscreenBackend renders
 * the list, and single pixels are read back and compared. Sample points are kept away from edges
 * and colour borders, so the checks do not hang on exact rasterising or filtering. The list is
 * given bare texture pointers, so a texture has to stay alive until Render is done.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"

using engine::Color32;
using engine::DrawList;
using engine::DrawVertex;
using engine::Material;

namespace {

// A quad from (x0, y0) to (x1, y1) in screen pixels (top left origin).
void Quad(DrawList& list, float x0, float y0, float x1, float y1, Color32 c,
          const engine::ITexture* tex = nullptr, engine::ClipRect clip = {}, Material m = {}) {
    DrawVertex v[4] = {
        {{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {1, 0}}, {{x1, y1}, c, {1, 1}}, {{x0, y1}, c, {0, 1}}};
    // Indices count from this quad's own first vertex; the list shifts them when it appends.
    uint32_t idx[6] = {0, 1, 2, 2, 3, 0};
    list.AddTriangles(v, 4, idx, 6, tex, clip, engine::BlendMode::Alpha, m);
}

TEST(DrawList, MergesCommandsOnlyWhenTheStateMatches) {
    DrawList list;
    engine::PixelTexture tex(2, 2);
    Quad(list, 0, 0, 1, 1, {255, 0, 0});
    Quad(list, 1, 0, 2, 1, {0, 255, 0});
    Quad(list, 2, 0, 3, 1, {0, 0, 255}, &tex);
    Quad(list, 3, 0, 4, 1, {0, 0, 255}, &tex, {true, 0, 0, 2, 2});
    Quad(list, 4, 0, 5, 1, {0, 0, 255}, &tex, {true, 0, 0, 2, 2}, Material::Grey());
    // The first two quads share all state and merge. After them the texture, the clip and the
    // material change in turn, each starting a new command: 5 quads, 4 commands.
    ASSERT_EQ(list.commands().size(), 4u);
    EXPECT_EQ(list.commands()[0].indexCount, 12u);
    // Four vertices come before the second quad, so its local index 0 is stored as 4.
    EXPECT_EQ(list.indices()[6], 4u);  // the second quad's indices are rebased
    // The last quad follows four others of 6 indices each, so it starts at 24.
    EXPECT_EQ(list.commands()[3].firstIndex, 24u);
    list.Clear();
    EXPECT_TRUE(list.commands().empty());
}

TEST(OffscreenBackend, DrawsClipsAndReuploadsChangedTextures) {
    engine::OffscreenBackend out(40, 20);
    ASSERT_TRUE(out.valid());
    auto tex = std::make_shared<engine::PixelTexture>(1, 1, Color32(255, 0, 0));
    DrawList list;
    list.clearColor = engine::Color::black();
    Quad(list, 0, 0, 20, 20, {255, 255, 255}, tex.get());
    // The quad spans x 20 to 40 but the clip starts at x 30, so pixel 25 stays background and 35
    // turns green.
    Quad(list, 20, 0, 40, 20, {0, 255, 0}, nullptr, {true, 30, 0, 10, 20});
    out.Render(list);
    EXPECT_EQ(out.ReadPixel(10, 10), Color32(255, 0, 0));
    EXPECT_EQ(out.ReadPixel(25, 10), Color32(0, 0, 0));  // clipped away
    EXPECT_EQ(out.ReadPixel(35, 10), Color32(0, 255, 0));

    // The same list is rendered again with only the texels changed, so a backend that kept its
    // first upload would still show red.
    tex->Fill({0, 0, 255});
    out.Render(list);
    EXPECT_EQ(out.ReadPixel(10, 10), Color32(0, 0, 255));
    // Coordinates outside the target give clear black instead of failing.
    EXPECT_EQ(out.ReadPixel(-1, 500), Color32(0, 0, 0, 0));
}

TEST(OffscreenBackend, AdditiveBlendAddsColours) {
    engine::OffscreenBackend out(10, 10);
    ASSERT_TRUE(out.valid());
    DrawList list;
    list.clearColor = engine::Color::black();
    Quad(list, 0, 0, 10, 10, {255, 0, 0});
    // The long side runs along x + y = 20, so the triangle covers the whole 10 x 10 target. Green
    // added to red gives yellow; an alpha blend would leave plain green.
    DrawVertex v[3] = {
        {{0, 0}, {0, 255, 0}, {0, 0}}, {{20, 0}, {0, 255, 0}, {0, 0}}, {{0, 20}, {0, 255, 0}, {0, 0}}};
    uint32_t idx[3] = {0, 1, 2};
    list.AddTriangles(v, 3, idx, 3, nullptr, {}, engine::BlendMode::Additive, {});
    out.Render(list);
    EXPECT_EQ(out.ReadPixel(2, 2), Color32(255, 255, 0));
}

TEST(OffscreenBackend, AlphaClipDropsFaintPixels) {
    engine::OffscreenBackend out(20, 10);
    ASSERT_TRUE(out.valid());
    engine::PixelTexture tex(2, 1, Color32(255, 255, 255, 40));
    tex.SetPixel(1, 0, {255, 255, 255, 200});
    DrawList list;
    list.clearColor = engine::Color::black();
    // Alpha 40 is about 0.16 and falls below the 0.5 limit, while 200 is about 0.78 and passes.
    // Each texel covers 10 pixels across, and x = 3 and x = 17 lie on the outer sides of the two
    // texel centres, where neighbours do not mix.
    Quad(list, 0, 0, 20, 10, {255, 255, 255}, &tex, {}, Material::AlphaClip(0.5f));
    out.Render(list);
    EXPECT_EQ(out.ReadPixel(3, 5), Color32(0, 0, 0));
    Color32 kept = out.ReadPixel(17, 5);
    // White at alpha 200 over black comes out near 200; the looser bound leaves room for rounding
    // and filtering.
    EXPECT_GT(kept.r, 150);
}

TEST(Screen, SafeAreaStaysInsideTheScreen) {
    // Screen keeps static state, so it is reset before the test and again at its end.
    engine::Screen::ResetForTests();
    EXPECT_EQ(engine::Screen::safeArea(), engine::Rect(0, 0, 1080, 1920));
    engine::Screen::SetSize(1080, 2400);
    engine::Screen::SetSafeArea({0, 0, 1080, 2310});
    EXPECT_EQ(engine::Screen::safeArea(), engine::Rect(0, 0, 1080, 2310));
    engine::Screen::SetSafeArea({-10, 50, 5000, 5000});
    // The area is cut to the screen: the left edge moves from -10 to 0, the width ends at 1080,
    // and the height is 2400 - 50 = 2350.
    EXPECT_EQ(engine::Screen::safeArea(), engine::Rect(0, 50, 1080, 2350));
    engine::Screen::SetSize(0, -5);
    // Sizes below one are raised to 1.
    EXPECT_EQ(engine::Screen::width(), 1);
    engine::Screen::ResetForTests();
}

}  // namespace

namespace {

// A picture revealed along a direction: with the front before the picture nothing shows, past it
// all of it, and half way the first half along the direction shows and the rest is clear.
TEST(OffscreenBackend, FillRevealsThePictureAlongItsDirection) {
    engine::OffscreenBackend out(40, 40);
    ASSERT_TRUE(out.valid());
    auto tex = std::make_shared<engine::PixelTexture>(40, 40, Color32(255, 0, 0));
    struct Case {
        const char* name;
        // The front is a position along the direction, and values below 0 or above 1 are allowed.
        // dirY points up, while y below counts pixels downwards, so a bottom-up fill shows y = 34
        // before y = 6.
        float front, dirX, dirY;
        int x, y;
        bool shown;
    };
    const Case cases[] = {
        {"before the start", -0.307f, 1, 0, 2, 20, false},
        {"past the end", 1.207f, 1, 0, 38, 20, true},
        {"half way left to right: left", 0.6f, 1, 0, 6, 20, true},
        {"half way left to right: right", 0.6f, 1, 0, 34, 20, false},
        {"half way right to left: right", 0.6f, -1, 0, 34, 20, true},
        {"half way right to left: left", 0.6f, -1, 0, 6, 20, false},
        {"half way bottom up: bottom", 0.6f, 0, 1, 20, 34, true},
        {"half way bottom up: top", 0.6f, 0, 1, 20, 6, false},
        {"diagonal: the first corner", 0.5f, 1, 1, 3, 37, true},
        {"diagonal: the last corner", 0.5f, 1, 1, 37, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        list.clearColor = engine::Color::black();
        // With the front at 0.6 going right, pixel 6 lies at about 0.16 and shows, while pixel 34
        // at about 0.86 does not. Going left the positions are counted from the right edge, so the
        // two swap.
        Quad(list, 0, 0, 40, 40, {255, 255, 255}, tex.get(), {}, Material::Fill(c.front, c.dirX, c.dirY));
        out.Render(list);
        EXPECT_EQ(out.ReadPixel(c.x, c.y), c.shown ? Color32(255, 0, 0) : Color32(0, 0, 0));
    }
    // The effect is cached per front: moving it on shows more of the same picture.
    DrawList list;
    list.clearColor = engine::Color::black();
    Quad(list, 0, 0, 40, 40, {255, 255, 255}, tex.get(), {}, Material::Fill(0.3f));
    out.Render(list);
    // The centre pixel lies at about 0.51: beyond a front of 0.3, but behind one of 0.9. Both
    // draws use the same backend, so an effect wrongly reused from the first would leave it black.
    EXPECT_EQ(out.ReadPixel(20, 20), Color32(0, 0, 0));
    list.Clear();
    Quad(list, 0, 0, 40, 40, {255, 255, 255}, tex.get(), {}, Material::Fill(0.9f));
    out.Render(list);
    EXPECT_EQ(out.ReadPixel(20, 20), Color32(255, 0, 0));
}

}  // namespace
