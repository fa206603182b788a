/*
 * Checks how textured triangles are made ready for a software blit that can take only so much area
 * times texels, first on index and vertex lists, then on drawn pixels. A list goes through
 * SoftwareTriangles in order: Begin takes the vertices, Prepare takes the indices, texture size
 * and clip, and results are read from indices(), runs() and vertices(). Small input comes back as
 * it was, a large upright rectangle gets new indices for a plain copy, and other large triangles
 * are split until they fit. The last test draws through OffscreenBackend and samples colours, so a
 * lost turn or flip shows.
 */
#include "engine/render/SoftwareTriangles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

using engine::ClipRect;
using engine::Color32;
using engine::DrawList;
using engine::DrawVertex;
using engine::SoftwareTriangles;

namespace {

// Matches the 1080 by 1920 the drawing test gives its backend, so the list checks and the pixel
// checks work to the same bounds.
const ClipRect kScreen{true, 0, 0, 1080, 1920};

// The UI's rectangle: bottom left, top left, top right, bottom right (screen y down), triangles
// sharing the bottom-left to top-right diagonal.
std::vector<DrawVertex> UiRect(float x0, float y0, float x1, float y1, float u0 = 0, float v0 = 0,
                               float u1 = 1, float v1 = 1) {
    // One colour on all four corners matters: the "other colours" case below changes a single
    // corner, and that alone turns a reordered rectangle into a split one.
    const Color32 c(255, 255, 255);
    return {
        {{x0, y1}, c, {u0, v1}}, {{x0, y0}, c, {u0, v0}}, {{x1, y0}, c, {u1, v0}}, {{x1, y1}, c, {u1, v1}}};
}
// Reads as bottom left, top left, top right, then top right, bottom right, bottom left, so the
// shared diagonal is 0-2.
const std::vector<uint32_t> kUiIndices = {0, 1, 2, 2, 3, 0};

// A square of side `side` centred at (cx, cy), turned by `degrees`, texture corners in order.
std::vector<DrawVertex> Turned(float cx, float cy, float side, float degrees) {
    // The corners are offsets from the centre, so the turn is about (cx, cy). At 0 degrees vertex
    // 0 is the top left and the order runs top right, bottom right, bottom left, which differs
    // from UiRect's order.
    const float a = degrees * 3.14159265f / 180.0f, h = side / 2;
    const float corners[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}},
                uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<DrawVertex> v;
    for (int i = 0; i < 4; ++i)
        v.push_back({{cx + corners[i][0] * std::cos(a) - corners[i][1] * std::sin(a),
                      cy + corners[i][0] * std::sin(a) + corners[i][1] * std::cos(a)},
                     Color32(255, 255, 255),
                     {uvs[i][0], uvs[i][1]}});
    return v;
}

// Half the absolute cross product of two edges. Dropping the sign lets parts of either winding add
// up instead of cancelling.
float Area(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    return std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                     (b.position.y - a.position.y) * (c.position.x - a.position.x)) /
           2;
}

// Every prepared triangle fits the blit for a texture of `side` texels; returns their total area.
float CheckAllFit(const SoftwareTriangles& st, const std::vector<uint32_t>& out, int side) {
    const auto& v = st.vertices();
    float total = 0;
    // Three indices make one triangle; writing the bound as i + 2 also copes with an empty list,
    // where size() - 2 would wrap round.
    for (size_t i = 0; i + 2 < out.size(); i += 3) {
        const DrawVertex &a = v[out[i]], &b = v[out[i + 1]], &c = v[out[i + 2]];
        // The limit is judged on the bounding box, not on the triangle's own area, so a thin
        // slanted triangle counts as much as the box around it.
        const float w = std::max({a.position.x, b.position.x, c.position.x}) -
                        std::min({a.position.x, b.position.x, c.position.x});
        const float h = std::max({a.position.y, b.position.y, c.position.y}) -
                        std::min({a.position.y, b.position.y, c.position.y});
        float texel = 0;
        // Takes the largest texel coordinate reached on either axis, not the span. A part covering
        // u from 0.75 to 1 of a 520 texture counts as 520, not 130.
        for (const DrawVertex* p : {&a, &b, &c}) texel = std::max({texel, p->uv.x * side, p->uv.y * side});
        EXPECT_TRUE(SoftwareTriangles::FitsBlit(w, h, texel)) << "triangle " << i / 3;
        total += Area(a, b, c);
    }
    return total;
}

TEST(SoftwareTriangles, BlitLimitFollowsAreaTimesTexel) {
    // Going by width x height x texel, the largest product accepted here is 700 x 700 x 520 =
    // 254,800,000 and the smallest refused is 1080 x 1920 x 256 = 530,841,600. A zero product fits
    // however large the texel value is.
    struct Case {
        float w, h, texel;
        bool fits;
    } cases[] = {
        {100, 100, 2048, true},   {700, 700, 520, true},   {1040, 1040, 520, false}, {1500, 1500, 257, false},
        {1080, 1920, 256, false}, {1080, 1920, 100, true}, {0, 0, 100000, true},     {4000, 4000, 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SoftwareTriangles::FitsBlit(c.w, c.h, c.texel), c.fits)
            << c.w << " x " << c.h << " @ " << c.texel;
}

TEST(SoftwareTriangles, SmallOrUntexturedTrianglesPassUnchanged) {
    SoftwareTriangles st;
    const auto verts = UiRect(10, 10, 200, 120);
    st.Begin(verts);
    st.Prepare(kUiIndices.data(), kUiIndices.size(), 64, 64, kScreen);
    EXPECT_EQ(st.indices(), kUiIndices);
    // Both triangles share one run of six indices; split parts get a run each instead.
    ASSERT_EQ(st.runs().size(), 1u);
    EXPECT_EQ(st.runs()[0].count, 6u);
    EXPECT_EQ(st.vertices().size(), verts.size());

    const auto big = UiRect(0, 0, 1080, 1920);
    st.Begin(big);
    // The 0 by 0 size means no texture. The same area is refused at 256 texels in the limit test,
    // so unchanged indices here show that size alone does not trigger any work.
    st.Prepare(kUiIndices.data(), kUiIndices.size(), 0, 0, kScreen);
    EXPECT_EQ(st.indices(), kUiIndices) << "no texture, no limit";
}

TEST(SoftwareTriangles, LargeRectangleIsReorderedForTheCopy) {
    SoftwareTriangles st;
    // 1040 x 1040 x 520 is one of the products the limit test refuses, so the rectangle cannot
    // pass through as it is. It is upright, unmirrored and of one colour, which lets new indices
    // do without new vertices.
    st.Begin(UiRect(0, 0, 1040, 1040));
    st.Prepare(kUiIndices.data(), kUiIndices.size(), 520, 520, kScreen);
    const auto& out = st.indices();
    // Top left (1), top right (2), bottom right (3), bottom left (0): both share the 1-3 diagonal.
    EXPECT_EQ(out, (std::vector<uint32_t>{1, 2, 3, 3, 0, 1}));
    EXPECT_EQ(st.vertices().size(), 4u) << "nothing split";
}

TEST(SoftwareTriangles, LargeTrianglesTheCopyCannotTakeAreSplitUntilTheyFit) {
    struct Case {
        const char* name;
        std::vector<DrawVertex> verts;
        std::vector<uint32_t> indices;
    } cases[] = {
        {"turned", Turned(540, 960, 1040, 30), {0, 1, 2, 2, 3, 0}},
        {"flipped", UiRect(0, 0, 1040, 1040, 1, 0, 0, 1), kUiIndices},
        {"other colours",
         [] {
             // "flipped" above swaps u0 and u1 to mirror the picture, and this one gives the top
             // right corner its own colour. Each departs in one way from the rectangle that is
             // merely reordered.
             auto v = UiRect(0, 0, 1040, 1040);
             v[2].color = Color32(255, 0, 0);
             return v;
         }(),
         kUiIndices},
        {"one triangle", UiRect(0, 0, 1040, 1040), {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoftwareTriangles st;
        st.Begin(c.verts);
        st.Prepare(c.indices.data(), c.indices.size(), 520, 520, kScreen);
        const std::vector<uint32_t> out = st.indices();
        EXPECT_EQ(st.runs().size(), out.size() / 3) << "each part drawn alone";
        ASSERT_GT(out.size(), c.indices.size());
        float expected = 0;
        // Only the triangles passed in count: both halves of the 1040 square give 1,081,600, the
        // single triangle 540,800. A gap or an overlap between parts would move the sum beyond the
        // tolerance of one part in ten thousand. The turned square reaches about 710 from its
        // centre, past both sides of the screen, so parts that merely cross the edge must stay
        // whole.
        for (size_t i = 0; i < c.indices.size(); i += 3)
            expected += Area(c.verts[c.indices[i]], c.verts[c.indices[i + 1]], c.verts[c.indices[i + 2]]);
        EXPECT_NEAR(CheckAllFit(st, out, 520), expected, expected * 1e-4) << "the parts cover the whole";
    }
}

TEST(SoftwareTriangles, PartsOutsideTheTargetAreDropped) {
    SoftwareTriangles st;
    auto verts = Turned(0, 0, 1500, 10);  // three quarters off the top-left corner
    st.Begin(verts);
    const std::vector<uint32_t> indices = {0, 1, 2, 2, 3, 0};
    st.Prepare(indices.data(), indices.size(), 512, 512, kScreen);
    const std::vector<uint32_t> out = st.indices();
    ASSERT_FALSE(out.empty());
    // The halves of a square are equal, so twice one of them is the whole: 1500 x 1500 =
    // 2,250,000. About a quarter, 562,500, is on screen, and the limit of half leaves room for
    // parts that straddle the edge.
    const float whole = Area(verts[0], verts[1], verts[2]) * 2;
    EXPECT_LT(CheckAllFit(st, out, 512), whole * 0.5f);
    for (uint32_t i : out) {
        // No corner is further than 750 x 1.414, about 1061, from the centre at (0, 0), so a
        // vertex past -1500 could not have come from splitting this square.
        EXPECT_GT(st.vertices()[i].position.x, -1500.0f);
        EXPECT_GT(st.vertices()[i].position.y, -1500.0f);
    }
}

// A texture whose left half is red and right half blue.
std::shared_ptr<engine::PixelTexture> HalfAndHalf(int side) {
    auto tex = std::make_shared<engine::PixelTexture>(side, side, Color32(255, 0, 0));
    for (int y = 0; y < side; ++y)
        for (int x = side / 2; x < side; ++x) tex->SetPixel(x, y, Color32(0, 0, 255));
    tex->Apply();
    return tex;
}

// These drew through the renderer's overflowing blit and crashed (or read garbage) before.
TEST(SoftwareTriangles, StretchedAndTurnedPicturesDrawOffscreen) {
    engine::OffscreenBackend out(1080, 1920);
    ASSERT_TRUE(out.valid());
    auto tex = HalfAndHalf(520);
    // A small upright square whose texture is turned a quarter: the copy would lose the turn.
    const Color32 white(255, 255, 255);
    // 40 x 40 x 520 is only 832,000, far below the limit, so this case turns on texture direction
    // and not on size. Here u grows downwards, which puts red in the top half and blue in the
    // bottom half.
    const std::vector<DrawVertex> quarter = {{{100, 100}, white, {0, 1}},
                                             {{140, 100}, white, {0, 0}},
                                             {{140, 140}, white, {1, 0}},
                                             {{100, 140}, white, {1, 1}}};
    struct Case {
        const char* name;
        std::vector<DrawVertex> verts;
        std::vector<uint32_t> indices;
    } cases[] = {
        {"stretched", UiRect(20, 100, 1060, 1140), kUiIndices},
        {"turned", Turned(540, 960, 1040, 30), kUiIndices},
        {"upright square turned by 180", Turned(540, 960, 1040, 180), kUiIndices},
        {"texture turned a quarter", quarter, {0, 1, 2, 2, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        // Black is neither of the texture's colours, so a sample that was never drawn cannot pass
        // for red or blue.
        list.clearColor = engine::Color::black();
        list.AddTriangles(c.verts.data(), c.verts.size(), c.indices.data(), c.indices.size(), tex.get(), {},
                          engine::BlendMode::Alpha, {});
        out.Render(list);
        // Along the picture's own x axis: a quarter in is red, three quarters in is blue.
        auto at = [&](float fx, float fy) {
            const auto& v = c.verts;
            // Bilinear between the corners in the order the texture's (0,0), (1,0), (1,1), (0,1) sit.
            auto corner = [&](float u, float w) {
                // Exact float comparison works because the corners carry the literal values 0 and
                // 1.
                for (const DrawVertex& d : v)
                    if (d.uv.x == u && d.uv.y == w) return d.position;
                return engine::Vector2{};
            };
            const engine::Vector2 p00 = corner(0, 0), p10 = corner(1, 0), p01 = corner(0, 1),
                                  p11 = corner(1, 1);
            // For the quarter turn, (0,0) sits at (140,100), (1,0) at (140,140), (0,1) at
            // (100,100) and (1,1) at (100,140). So at(0.25, 0.5) gives x = 120 and y = 110, in the
            // red half, and at(0.75, 0.5) gives (120, 130), in the blue half.
            const float x = (1 - fy) * ((1 - fx) * p00.x + fx * p10.x) + fy * ((1 - fx) * p01.x + fx * p11.x);
            const float y = (1 - fy) * ((1 - fx) * p00.y + fx * p10.y) + fy * ((1 - fx) * p01.y + fx * p11.y);
            return out.ReadPixel(int(x), int(y));
        };
        EXPECT_EQ(at(0.25f, 0.5f), Color32(255, 0, 0));
        EXPECT_EQ(at(0.75f, 0.5f), Color32(0, 0, 255));
        // The last two samples leave the middle row, one on each side of the diagonal, so both
        // triangles are looked at.
        EXPECT_EQ(at(0.25f, 0.75f), Color32(255, 0, 0));
        EXPECT_EQ(at(0.75f, 0.25f), Color32(0, 0, 255));
    }
}

}  // namespace
