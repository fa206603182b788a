/*
 * Checks the direct path for drawing textured or plain rectangles against SDL's own renderer,
 * pixel for pixel. Helpers build the same rectangle in different triangle layouts, which steer it
 * to the direct path, to the renderer's scaled copy or to its triangles. Render turns a list into
 * a Frame with the direct path on or off, and Differences compares two frames. Further tests cover
 * which triangle pairs are recognised as rectangles, the drawing order when rectangles and
 * triangles mix, and when a texture upload can be skipped.
 */
#include "engine/render/SoftwareQuads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

using engine::BlendMode;
using engine::ClipRect;
using engine::Color32;
using engine::DrawList;
using engine::DrawVertex;
using engine::Material;
using engine::SoftwareQuad;
using engine::Vector2;

namespace {

// The target is small enough to compare whole. Some cases reach past its edges on purpose, such as
// a rectangle ending at (72, 56).
constexpr int kWidth = 64, kHeight = 48;

// Corners top left, top right, bottom right, bottom left.
struct Corners {
    Vector2 p[4];
    // Texture coordinates in the same corner order as p. So uv[1] - uv[0] is the change across the
    // rectangle and uv[3] - uv[0] the change down it, which AsShown relies on.
    Vector2 uv[4];
};

// Takes at most four texture coordinates, one a corner; the copy into c.uv does not check the
// count.
Corners Rect(float x0, float y0, float x1, float y1, std::initializer_list<Vector2> uv) {
    Corners c{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, {}};
    std::copy(uv.begin(), uv.end(), c.uv);
    return c;
}
const std::initializer_list<Vector2> kUpright = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
// The top left corner shows the picture's bottom left, and its top left appears at the top right:
// a quarter turn clockwise.
const std::initializer_list<Vector2> kQuarter = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
const std::initializer_list<Vector2> kHalf = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
const std::initializer_list<Vector2> kThreeQuarters = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
const std::initializer_list<Vector2> kMirroredU = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
const std::initializer_list<Vector2> kMirroredV = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
// Half the width and the lower half of the height: columns 2 to 5 and rows 4 to 7 of the 8 x 8
// checker.
const std::initializer_list<Vector2> kInnerPart = {{0.25f, 0.5f}, {0.75f, 0.5f}, {0.75f, 1}, {0.25f, 1}};

std::vector<DrawVertex> Vertices(const Corners& c, Color32 colour) {
    std::vector<DrawVertex> v;
    for (int i = 0; i < 4; ++i) v.push_back({c.p[i], colour, c.uv[i]});
    return v;
}
// As the UI makes them: the two triangles share the bottom-left to top-right diagonal.
const uint32_t kQuadIndices[6] = {3, 0, 1, 1, 2, 3};

// The quad as one rectangle the direct path takes.
void AddQuad(DrawList& list, const Corners& c, Color32 colour, const engine::ITexture* tex, ClipRect clip,
             BlendMode blend, const Material& m) {
    const auto v = Vertices(c, colour);
    list.AddTriangles(v.data(), v.size(), kQuadIndices, 6, tex, clip, blend, m);
}

// The quad with the triangles over the top-left to bottom-right diagonal, which SDL's renderer
// draws with its scaled copy when the picture is upright and the colour white.
void AddCopied(DrawList& list, const Corners& c, const engine::ITexture* tex, ClipRect clip, BlendMode blend,
               const Material& m) {
    const auto v = Vertices(c, Color32(255, 255, 255));
    const uint32_t idx[6] = {0, 1, 2, 2, 3, 0};
    list.AddTriangles(v.data(), v.size(), idx, 6, tex, clip, blend, m);
}

// The same two triangles without shared vertices: nothing sees a rectangle, so SDL's software
// triangles draw them.
void AddTriangles(DrawList& list, const Corners& c, Color32 colour, const engine::ITexture* tex,
                  ClipRect clip, BlendMode blend, const Material& m) {
    const auto v = Vertices(c, colour);
    std::vector<DrawVertex> apart;
    // Corners 1 and 3 are in both triangles and are stored twice, giving six separate vertices.
    for (uint32_t i : kQuadIndices) apart.push_back(v[i]);
    const uint32_t idx[6] = {0, 1, 2, 3, 4, 5};
    list.AddTriangles(apart.data(), apart.size(), idx, 6, tex, clip, blend, m);
}

// 8 x 8 texels, each its own colour; `alpha` makes them partly transparent (and one clear).
std::shared_ptr<engine::PixelTexture> Checker(bool alpha) {
    auto tex = std::make_shared<engine::PixelTexture>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tex->SetPixel(x, y,
                          Color32(uint8_t(x * 32 + 10), uint8_t(y * 32 + 5), uint8_t(200 - x * 10 - y * 9),
                                  alpha ? uint8_t(x == 3 && y == 3 ? 0 : 30 + x * 20 + y * 7) : 255));
    tex->Apply();
    return tex;
}

// Pixels row by row from the top left, so (x, y) is at y * kWidth + x. Differences, the clip mask
// and the order test depend on this layout.
struct Frame {
    std::vector<Color32> pixels;
};

// Each call makes a new backend, so no texture carries over between frames and the upload count
// covers this list alone.
Frame Render(const DrawList& list, bool direct, size_t* uploaded = nullptr) {
    engine::OffscreenBackend out(kWidth, kHeight);
    // EXPECT and not ASSERT, because gtest's fatal checks return without a value and cannot be
    // used in a function that returns a Frame.
    EXPECT_TRUE(out.valid());
    out.SetDirectQuads(direct);
    out.Render(list);
    if (uploaded) *uploaded = out.uploadedTextureCount();
    Frame f;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) f.pixels.push_back(out.ReadPixel(x, y));
    return f;
}

// Pixels that differ, with the first named.
int Differences(const Frame& a, const Frame& b, std::string* first) {
    int n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const Color32 p = a.pixels[i], q = b.pixels[i];
        if (p == q) continue;
        if (n++ == 0) {
            std::ostringstream s;
            s << "at (" << i % kWidth << ", " << i / kWidth << "): " << p << " against " << q;
            *first = s.str();
        }
    }
    return n;
}

// Counts pixels that are not exactly the background, which shows whether anything was drawn at
// all.
int Drawn(const Frame& f, Color32 background) {
    return int(
        std::count_if(f.pixels.begin(), f.pixels.end(), [&](Color32 c) { return !(c == background); }));
}

// The picture as the quad shows it, turned and mirrored into an upright one of the same size.
std::shared_ptr<engine::PixelTexture> AsShown(const engine::PixelTexture& tex, const Corners& c) {
    const int side = tex.width();
    auto out = std::make_shared<engine::PixelTexture>(side, side);
    for (int b = 0; b < side; ++b)
        for (int a = 0; a < side; ++a) {
            // Working from texel centres keeps the truncation below away from texel borders. With
            // kQuarter and side 8, texel (0, 0) has s = t = 0.0625, so u = 0.0625 and v = 1 -
            // 0.0625 = 0.9375, which picks texel (0, 7), the bottom left.
            const float s = (a + 0.5f) / side, t = (b + 0.5f) / side;
            const float u = c.uv[0].x + (c.uv[1].x - c.uv[0].x) * s + (c.uv[3].x - c.uv[0].x) * t;
            const float v = c.uv[0].y + (c.uv[1].y - c.uv[0].y) * s + (c.uv[3].y - c.uv[0].y) * t;
            out->SetPixel(a, b, tex.GetPixel(int(u * side), int(v * side)));
        }
    out->Apply();
    return out;
}

// Works on its own copy, so the case keeps its turned coordinates for the direct drawing.
Corners Upright(Corners c) {
    std::copy(kUpright.begin(), kUpright.end(), c.uv);
    return c;
}

// Each case is drawn as one rectangle through the direct path and compared, pixel for pixel, with
// what SDL's renderer draws for it: the rectangle given to the renderer's scaled copy (upright white
// pictures), the picture turned beforehand and copied upright (turned and mirrored ones), or the
// two triangles apart on a one-colour picture or none (colour and blending; the renderer's
// triangles sample a picture slightly differently, never reaching its last row and column).
TEST(SoftwareQuads, DrawWhatTheRendererDraws) {
    const auto checker = Checker(false);
    const auto faint = Checker(true);
    const auto orange = std::make_shared<engine::PixelTexture>(4, 4, Color32(200, 100, 50, 255));
    // One colour at half alpha: where in the picture the renderer's triangles sample makes no
    // difference, so only tinting and blending are compared.
    const auto veil = std::make_shared<engine::PixelTexture>(4, 4, Color32(200, 100, 50, 128));
    enum class Reference { Copy, TurnedCopy, Triangles };
    const Color32 white(255, 255, 255);
    struct Case {
        const char* name;
        Corners corners;
        Reference reference;
        Color32 colour = Color32(255, 255, 255);
        const engine::PixelTexture* tex = nullptr;
        ClipRect clip = {};
        BlendMode blend = BlendMode::Alpha;
        Material material = {};
    };
    // The rectangles vary scale as well as position. The one from (-12, -8) to (20, 24) shows 8
    // texels over 32 pixels, 4 pixels each, so the screen edge cuts off 3 columns and 2 rows. With
    // uneven edges, 4.3 becomes 4, 6.8 becomes 6.5, 37.6 becomes 37.5 and 30.2 becomes 30.
    const Case cases[] = {
        {"one texel a pixel", Rect(10, 12, 18, 20, kUpright), Reference::Copy, white, checker.get()},
        {"stretched", Rect(4, 6, 44, 30, kUpright), Reference::Copy, white, checker.get()},
        {"part of the texture", Rect(5, 5, 37, 37, kInnerPart), Reference::Copy, white, checker.get()},
        {"half-pixel edges", Rect(4.5f, 6.5f, 36.5f, 30.5f, kUpright), Reference::Copy, white, checker.get()},
        // Corners snap down to half pixels, as the renderer's triangles put them.
        {"uneven edges", Rect(4.3f, 6.8f, 37.6f, 30.2f, kMirroredU), Reference::Triangles, white,
         orange.get()},
        {"see-through texels", Rect(4, 6, 44, 38, kUpright), Reference::Copy, white, faint.get()},
        {"partly off the top left", Rect(-12, -8, 20, 24, kUpright), Reference::Copy, white, checker.get()},
        {"clipped",
         Rect(4, 6, 44, 38, kUpright),
         Reference::Copy,
         white,
         checker.get(),
         {true, 12, 14, 15, 9}},
        {"greyed",
         Rect(4, 6, 44, 38, kUpright),
         Reference::Copy,
         white,
         checker.get(),
         {},
         BlendMode::Alpha,
         Material::Grey(0.7f)},
        {"turned a quarter", Rect(4, 6, 36, 38, kQuarter), Reference::TurnedCopy, white, checker.get()},
        {"turned a half", Rect(4, 6, 36, 38, kHalf), Reference::TurnedCopy, white, checker.get()},
        {"turned three quarters", Rect(4, 6, 36, 38, kThreeQuarters), Reference::TurnedCopy, white,
         checker.get()},
        {"mirrored across", Rect(4, 6, 44, 38, kMirroredU), Reference::TurnedCopy, white, checker.get()},
        {"mirrored down", Rect(4, 6, 44, 38, kMirroredV), Reference::TurnedCopy, white, faint.get()},
        {"turned, off the bottom right", Rect(40, 24, 72, 56, kQuarter), Reference::TurnedCopy, white,
         checker.get()},
        {"turned and clipped",
         Rect(4, 6, 36, 38, kThreeQuarters),
         Reference::TurnedCopy,
         white,
         checker.get(),
         {true, 10, 3, 17, 20}},
        {"tinted", Rect(4, 6, 44, 38, kQuarter), Reference::Triangles, Color32(200, 100, 50), orange.get()},
        {"faded", Rect(4, 6, 44, 38, kUpright), Reference::Triangles, Color32(255, 255, 255, 128),
         orange.get()},
        {"alpha blended", Rect(4, 6, 44, 38, kUpright), Reference::Triangles, white, veil.get()},
        {"tinted and faded", Rect(4, 6, 44, 38, kHalf), Reference::Triangles, Color32(90, 255, 180, 140),
         veil.get()},
        {"additive",
         Rect(4, 6, 44, 38, kUpright),
         Reference::Triangles,
         Color32(255, 255, 255, 200),
         veil.get(),
         {},
         BlendMode::Additive},
        {"plain colour", Rect(4, 6, 44, 38, kUpright), Reference::Triangles, Color32(30, 200, 90, 170)},
        {"opaque plain colour", Rect(4, 6, 44, 38, kUpright), Reference::Triangles,
         Color32(30, 200, 90, 255)},
        {"plain colour added",
         Rect(-4, 6, 44, 58, kUpright),
         Reference::Triangles,
         Color32(30, 200, 90, 170),
         nullptr,
         {},
         BlendMode::Additive},
        {"tinted, added and clipped",
         Rect(4, 6, 44, 38, kUpright),
         Reference::Triangles,
         Color32(30, 200, 90, 170),
         veil.get(),
         {true, 0, 0, 30, 30},
         BlendMode::Additive},
    };
    // A mid-range colour that is not opaque, so blending can move each channel up or down. It has
    // to survive the trip through engine::Color unchanged, because the clip mask and Drawn compare
    // with this exact value.
    const Color32 background(51, 102, 153, 128);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The renderer's copy shifts the picture where it clips it, so the reference is drawn
        // whole and the clip applied to it here.
        const ClipRect none;
        DrawList quad, reference;
        for (DrawList* l : {&quad, &reference}) l->clearColor = engine::Color(background);
        AddQuad(quad, c.corners, c.colour, c.tex, c.clip, c.blend, c.material);
        // Declared outside the branches because the list is given only the bare pointer: the
        // turned picture must live until the reference has been rendered.
        std::shared_ptr<engine::PixelTexture> shown;
        if (c.reference == Reference::Copy) {
            AddCopied(reference, c.corners, c.tex, none, c.blend, c.material);
        } else if (c.reference == Reference::TurnedCopy) {
            shown = AsShown(*c.tex, c.corners);
            AddCopied(reference, Upright(c.corners), shown.get(), none, c.blend, c.material);
        } else {
            AddTriangles(reference, c.corners, c.colour, c.tex, none, c.blend, c.material);
        }
        const Frame direct = Render(quad, true);
        Frame expected = Render(reference, false);
        if (c.clip.enabled)
            for (size_t i = 0; i < expected.pixels.size(); ++i) {
                const int x = int(i % kWidth), y = int(i / kWidth);
                // The right and bottom edges are exclusive: a clip of {12, 14, 15, 9} keeps x 12
                // to 26 and y 14 to 22.
                if (x < c.clip.x || y < c.clip.y || x >= c.clip.x + c.clip.width ||
                    y >= c.clip.y + c.clip.height)
                    expected.pixels[i] = background;
            }
        std::string first;
        EXPECT_EQ(Differences(direct, expected, &first), 0) << first;
        // Two blank frames would also be equal, so the reference must have drawn something for the
        // match to mean anything.
        EXPECT_GT(Drawn(expected, background), 0) << "the reference draws something";
    }
}

TEST(SoftwareQuads, OnlyRectanglesWithAnAffinePictureMatch) {
    const Color32 white(255, 255, 255);
    // The base rectangle runs from (2, 3) to (12, 9), which gives the positions checked at the end
    // of the test.
    auto rect = [&](std::initializer_list<Vector2> uv) { return Vertices(Rect(2, 3, 12, 9, uv), white); };
    struct Case {
        const char* name;
        std::vector<DrawVertex> vertices;
        std::vector<uint32_t> indices;
        bool matches;
    };
    // Each refusal breaks one condition. The triangles must meet on a diagonal, not on the top
    // edge, and use all four corners. An affine picture fixes the last corner as uv[1] + uv[3] -
    // uv[0], here (1, 1) where the case has (0.5, 1). Coordinates may not leave the texture, and
    // index 4 is out of range with four vertices.
    std::vector<Case> cases = {
        {"upright", rect(kUpright), {3, 0, 1, 1, 2, 3}, true},
        {"other diagonal", rect(kUpright), {0, 1, 2, 2, 3, 0}, true},
        {"turned picture", rect(kQuarter), {3, 0, 1, 1, 2, 3}, true},
        {"two triangles over one edge", rect(kUpright), {0, 1, 2, 0, 1, 3}, false},
        {"a corner twice", rect(kUpright), {0, 1, 2, 2, 2, 0}, false},
        {"picture not affine", rect({{0, 0}, {1, 0}, {0.5f, 1}, {0, 1}}), {3, 0, 1, 1, 2, 3}, false},
        {"outside the texture", rect({{0, 0}, {2, 0}, {2, 1}, {0, 1}}), {3, 0, 1, 1, 2, 3}, false},
        {"index past the vertices", rect(kUpright), {3, 0, 1, 1, 2, 4}, false},
    };
    auto coloured = rect(kUpright);
    coloured[2].color = Color32(255, 0, 0);
    cases.push_back({"two colours", coloured, {3, 0, 1, 1, 2, 3}, false});
    auto leaning = rect(kUpright);
    // Moves only the top right corner, from x 12 to 13, so the right edge slants.
    leaning[1].position.x += 1;
    cases.push_back({"not axis-aligned", leaning, {3, 0, 1, 1, 2, 3}, false});
    auto flat = rect(kUpright);
    // Puts all corners on the top edge, leaving a rectangle with no area.
    for (auto& v : flat) v.position.y = 3;
    cases.push_back({"no height", flat, {3, 0, 1, 1, 2, 3}, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoftwareQuad q;
        EXPECT_EQ(SoftwareQuad::Match(c.vertices.data(), c.vertices.size(), c.indices.data(), &q), c.matches);
    }
    SoftwareQuad q;
    const auto turned = rect(kQuarter);
    ASSERT_TRUE(SoftwareQuad::Match(turned.data(), turned.size(), kQuadIndices, &q));
    EXPECT_EQ(q.left, 2);
    EXPECT_EQ(q.bottom, 9);
    EXPECT_EQ(q.u0, 0);
    EXPECT_EQ(q.v0, 1);
    // The steps span the whole rectangle, not one pixel: v falls from 1 to 0 from left to right,
    // and u rises from 0 to 1 from top to bottom.
    EXPECT_EQ(q.vAcrossX, -1);
    EXPECT_EQ(q.uDownY, 1);
}

// A white picture, so the renderer's own copy of rectangles draws what the direct path does.
TEST(SoftwareQuads, KeepTheDrawingOrderWithTheRenderersTriangles) {
    const Color32 white(255, 255, 255), green(0, 255, 0), blue(0, 0, 255);
    auto tex = std::make_shared<engine::PixelTexture>(4, 4, white);
    DrawList list;
    list.clearColor = engine::Color::black();
    const Corners under = Rect(0, 0, 40, 40, kUpright), over = Rect(20, 20, 60, 44, kUpright);
    // One command: a white rectangle, a green triangle over it, a blue rectangle over both.
    std::vector<DrawVertex> v = Vertices(under, white);
    // Vertices 0 to 3 are the white rectangle, 4 to 7 the blue one and 8 to 10 the triangle. The
    // triangle comes last here but second in the indices, and the index order decides what covers
    // what.
    for (const DrawVertex& d : Vertices(over, blue)) v.push_back(d);
    v.push_back({{0, 0}, green, {0, 0}});
    v.push_back({{60, 0}, green, {0, 0}});
    v.push_back({{0, 46}, green, {0, 0}});
    const std::vector<uint32_t> idx = {3, 0, 1, 1, 2, 3, 8, 9, 10, 7, 4, 5, 5, 6, 7};
    list.AddTriangles(v.data(), v.size(), idx.data(), idx.size(), tex.get(), {}, BlendMode::Alpha, {});
    // A single command means the order has to be kept inside it, where the direct path and the
    // renderer's triangles take turns.
    ASSERT_EQ(list.commands().size(), 1u);
    size_t uploaded = 0;
    const Frame direct = Render(list, true, &uploaded), reference = Render(list, false);
    std::string first;
    EXPECT_EQ(Differences(direct, reference, &first), 0) << first;
    auto at = [&](int x, int y) { return direct.pixels[size_t(y) * kWidth + x]; };
    // The triangle's long side runs from (60, 0) to (0, 46). Pixel (10, 39) lies just outside it
    // but still within the white rectangle, which ends at y 40.
    EXPECT_EQ(at(10, 39), white) << "the first rectangle alone";
    EXPECT_EQ(at(5, 5), green) << "the triangle over it";
    // This point is inside all three shapes, so it shows blue only if the last rectangle is drawn
    // after the triangle.
    EXPECT_EQ(at(25, 21), blue) << "the last rectangle over both";
    EXPECT_EQ(at(30, 35), blue);
    // Below the blue rectangle, which ends at y 44, and outside the triangle, so the background
    // remains.
    EXPECT_EQ(at(50, 46), Color32(0, 0, 0));
    EXPECT_EQ(uploaded, 1u) << "the triangle needs the renderer's copy";
}

TEST(SoftwareQuads, RectanglesAloneNeedNoCopyOfThePicture) {
    auto tex = Checker(false);
    DrawList list;
    AddQuad(list, Rect(4, 6, 44, 38, kQuarter), Color32(255, 255, 255), tex.get(), {}, BlendMode::Alpha, {});
    // A triangle no rectangle path takes, but clear at every corner: it changes nothing.
    const DrawVertex clear[3] = {{{2, 2}, Color32(255, 255, 255, 0), {0, 0}},
                                 {{60, 9}, Color32(255, 255, 255, 0), {1, 0}},
                                 {{9, 40}, Color32(255, 255, 255, 0), {0, 1}}};
    const uint32_t one[3] = {0, 1, 2};
    list.AddTriangles(clear, 3, one, 3, tex.get(), {}, BlendMode::Alpha, {});
    size_t uploaded = 0;
    const Frame direct = Render(list, true, &uploaded);
    // The rectangle is drawn without an upload, and the clear triangle must not cause one either,
    // although it names the same texture.
    EXPECT_EQ(uploaded, 0u);
    const Frame reference = Render(list, false, &uploaded);
    EXPECT_EQ(uploaded, 1u);
    // Only the number of drawn pixels is compared: the reference draws the turned picture with the
    // renderer's triangles, which sample it slightly differently.
    EXPECT_EQ(Drawn(direct, Color32(0, 0, 0)), Drawn(reference, Color32(0, 0, 0)));
}

}  // namespace
