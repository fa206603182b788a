#include "engine/text/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

std::vector<uint8_t> Filled(int w, int h, uint8_t value) {
    return std::vector<uint8_t>(size_t(w) * h, value);
}

uint8_t At(const GlyphAtlas& atlas, int x, int y) {
    return atlas.coverage(x, y);
}

TEST(GlyphAtlas, StoresGlyphsWithoutOverlap) {
    GlyphAtlas atlas;
    std::vector<const AtlasGlyph*> glyphs;
    for (uint64_t k = 0; k < 40; ++k) {
        auto pixels = Filled(30, 40, static_cast<uint8_t>(k + 1));
        glyphs.push_back(atlas.Add(k, 30, 40, 1, 35, pixels.data()));
        ASSERT_NE(glyphs.back(), nullptr);
    }
    for (uint64_t k = 0; k < 40; ++k) {
        const AtlasGlyph* g = atlas.Find(k);
        ASSERT_EQ(g, glyphs[k]);
        // Every pixel still holds the glyph's own value: nothing was written over it.
        EXPECT_EQ(At(atlas, g->x, g->y), k + 1);
        EXPECT_EQ(At(atlas, g->x + 29, g->y + 39), k + 1);
        EXPECT_EQ(g->left, 1);
        EXPECT_EQ(g->top, 35);
    }
}

TEST(GlyphAtlas, GrowingKeepsPixelsAndBumpsLayoutVersion) {
    GlyphAtlas atlas;
    auto big = Filled(600, 600, 7);
    atlas.Add(1, 600, 600, 0, 0, big.data());
    const AtlasGlyph first = *atlas.Find(1);
    const uint64_t layout = atlas.layoutVersion();
    EXPECT_EQ(atlas.width(), GlyphAtlas::kInitialSize);
    atlas.Add(2, 600, 600, 0, 0, big.data());
    EXPECT_GT(atlas.width(), GlyphAtlas::kInitialSize);
    EXPECT_GT(atlas.layoutVersion(), layout);
    EXPECT_EQ(atlas.Find(1)->x, first.x);
    EXPECT_EQ(At(atlas, first.x + 599, first.y + 599), 7);
    EXPECT_EQ(atlas.pixels()[((size_t(first.y) + 599) * atlas.width() + first.x + 599) * 4 + 3], 7);
    // The room the page grew by is clear, beside the old rows and below them.
    const size_t side = size_t(atlas.width());
    for (const auto& [x, y] : {std::pair<size_t, size_t>{side - 10, 10}, {10, side - 300}, {side - 1, side - 1}}) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        EXPECT_EQ(atlas.pixels()[(y * atlas.width() + x) * 4 + 3], 0);
    }
    EXPECT_EQ(atlas.clearCount(), 0u);
}

// Drawn bilinearly, a glyph's quad reaches one texel past its pixels on every side: all of them
// white, so no other colour bleeds into the glyph's edges, also after the page has grown (and away
// from the page's edge, where sampling is clamped).
TEST(GlyphAtlas, EveryTexelAGlyphsQuadSamplesIsWhite) {
    GlyphAtlas atlas;
    auto tall = Filled(5, 40, 90);
    auto shortOne = Filled(5, 30, 60);
    atlas.Add(1, 5, 40, 0, 0, tall.data());
    // On the same shelf, below whose top the shorter glyph leaves room the shelf's next row reaches.
    const AtlasGlyph* g = atlas.Add(2, 5, 30, 0, 0, shortOne.data());
    auto big = Filled(1000, 1000, 3);
    atlas.Add(3, 1000, 1000, 0, 0, big.data());
    ASSERT_GT(atlas.width(), GlyphAtlas::kInitialSize);
    auto last = Filled(4, 4, 200);
    const AtlasGlyph* inner = atlas.Add(4, 4, 4, 0, 0, last.data());
    for (const AtlasGlyph* glyph : {g, inner}) {
        ASSERT_NE(glyph, nullptr);
        for (int y = std::max(0, glyph->y - 1); y <= glyph->y + glyph->height; ++y)
            for (int x = std::max(0, glyph->x - 1); x <= glyph->x + glyph->width; ++x) {
                const uint8_t* p = atlas.pixels() + (size_t(y) * atlas.width() + size_t(x)) * 4;
                ASSERT_EQ(p[0] & p[1] & p[2], 255) << x << ", " << y;
            }
        EXPECT_EQ(atlas.coverage(glyph->x, glyph->y), glyph == g ? 60 : 200);
    }
}

TEST(GlyphAtlas, FullPageIsClearedAndRefilled) {
    GlyphAtlas atlas;
    auto huge = Filled(3000, 3000, 1);
    atlas.Add(1, 3000, 3000, 0, 0, huge.data());
    atlas.Add(2, 3000, 3000, 0, 0, huge.data());
    EXPECT_EQ(atlas.clearCount(), 1u);
    EXPECT_EQ(atlas.Find(1), nullptr);
    EXPECT_NE(atlas.Find(2), nullptr);
    EXPECT_EQ(atlas.width(), GlyphAtlas::kMaxSize);
}

TEST(GlyphAtlas, RejectsAGlyphLargerThanAPage) {
    GlyphAtlas atlas;
    auto pixels = Filled(GlyphAtlas::kMaxSize + 1, 1, 1);
    EXPECT_EQ(atlas.Add(1, GlyphAtlas::kMaxSize + 1, 1, 0, 0, pixels.data()), nullptr);
}

TEST(GlyphAtlas, InklessGlyphsTakeNoSpace) {
    GlyphAtlas atlas;
    const AtlasGlyph* space = atlas.Add(5, 0, 0, 0, 0, nullptr);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->width, 0);
    EXPECT_EQ(atlas.width(), 0);
    EXPECT_EQ(atlas.version(), 0u);
    EXPECT_EQ(atlas.pixels(), nullptr);
    EXPECT_EQ(atlas.coverage(0, 0), 0);
}

TEST(GlyphAtlas, RgbaMirrorsCoverageAsWhite) {
    GlyphAtlas atlas;
    auto pixels = Filled(2, 2, 200);
    const AtlasGlyph* g = atlas.Add(1, 2, 2, 0, 0, pixels.data());
    const uint8_t* rgba = atlas.pixels();
    ASSERT_NE(rgba, nullptr);
    size_t i = (size_t(g->y) * atlas.width() + g->x) * 4;
    EXPECT_EQ(rgba[i], 255);
    EXPECT_EQ(rgba[i + 3], 200);
    auto more = Filled(2, 2, 9);
    const AtlasGlyph* h = atlas.Add(2, 2, 2, 0, 0, more.data());
    EXPECT_EQ(atlas.pixels()[(size_t(h->y) * atlas.width() + h->x) * 4 + 3], 9);
    // Past the page's sides there is no ink, rather than a read beyond it.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {atlas.width(), 0}, {0, atlas.height()}})
        EXPECT_EQ(atlas.coverage(x, y), 0) << x << ", " << y;
}

}  // namespace
}  // namespace engine
