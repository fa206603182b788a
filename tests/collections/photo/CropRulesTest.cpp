// The crop's rules on their own: the picture's placement, the corner drag tables and the shrink
// scale, the zoom into the frame, the view's flips and turns, the cut's corner colours of a
// quadrant photo in every state, the next free photo id, and the watermark's stamp and path.
#include <gtest/gtest.h>

#include <cmath>

#include "collections/photo/CropRules.h"

namespace tessavel::testing {
namespace {

using engine::Color32;
using engine::PixelImage;
using engine::Vector2;
using photo::CropDragCornerType;
using C = CropDragCornerType;

// Any two of these colours differ by 150 or more in at least one channel, so a swapped corner
// can't slip through the tolerance of 3 in ExpectNear.
constexpr Color32 kRed{220, 30, 30, 255}, kGreen{30, 200, 40, 255}, kBlue{30, 50, 220, 255},
    kYellow{240, 220, 20, 255};

// A w x h picture: red top-left, green top-right, blue bottom-left, yellow bottom-right.
PixelImage Quadrants(int w, int h) {
    // Row 0 is the top row. Integer halves set the borders, so 300 x 200 changes colour at x = 150
    // and y = 100, and an odd side gives its extra pixel to the right or bottom colour.
    PixelImage img = PixelImage::Blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.Set(x, y, y < h / 2 ? (x < w / 2 ? kRed : kGreen) : (x < w / 2 ? kBlue : kYellow));
    return img;
}

// Reads three bytes per pixel with no row padding, so the picture must be RGB24 and x and y must
// lie inside it. The cast comes before the multiplication so that the index is computed in size_t
// and not in int. The 255 alpha is a filler, because the picture stores none.
Color32 RgbAt(const PixelImage& img, int x, int y) {
    const uint8_t* p = &img.data[(static_cast<size_t>(y) * img.width + x) * 3];
    return {p[0], p[1], p[2], 255};
}

// Alpha is left out because RgbAt makes it up. The 3 levels of slack per channel leave room for
// the rounding of the resampling.
void ExpectNear(Color32 got, Color32 want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 3) << what;
    EXPECT_NEAR(got.g, want.g, 3) << what;
    EXPECT_NEAR(got.b, want.b, 3) << what;
}

TEST(CropRulesTest, ThePictureIsPlacedWithItsShorterSideAcrossTheFrame) {
    struct Case {
        int w, h;
        // Source pixels of the shorter side per unit of the 1024 frame. For 3000 x 2000 that is
        // 2000 / 1024 = 1.953, and the longer side follows as 3000 / 1.953 = 1536.
        float sizeFactor;
        Vector2 size;
    };
    const Case cases[] = {
        {3000, 2000, 2000.0f / 1024.0f, {1536, 1024}},
        {2000, 3000, 2000.0f / 1024.0f, {1024, 1536}},
        {512, 512, 0.5f, {1024, 1024}},
    };
    for (const Case& c : cases) {
        const auto p = photo::PlacePicture(c.w, c.h);
        ASSERT_TRUE(p) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(p->sizeFactor, c.sizeFactor) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(p->size.x, c.size.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(p->size.y, c.size.y) << c.w << "x" << c.h;
    }
    // A side of zero or less gives an empty optional, so callers have to test the result before
    // they read the size.
    EXPECT_FALSE(photo::PlacePicture(0, 100));
    EXPECT_FALSE(photo::PlacePicture(100, -1));
}

TEST(CropRulesTest, EachCornerPivotsOnItsOppositeAndIgnoresStepsBeyondIt) {
    // The y axis points up here: the top corners have y = 700 and the bottom ones y = 200.
    const Vector2 size{1024, 1024}, min{100, 200}, max{600, 700};
    struct Case {
        C corner;
        C opposite;
        // The pivot is the opposite corner in 0..1 coordinates, and the shift is (pivot - 0.5) *
        // size, which makes up for moving the pivot so that the frame stays in place. LeftTop has
        // pivot (1, 0), so the shift is (0.5 * 1024, -0.5 * 1024) = (512, -512).
        Vector2 pivot, shift, anchor;
        Vector2 ignored, kept;  // a step beyond the anchor on both axes, and one beyond on one axis
    };
    const Case cases[] = {
        {C::LeftTop, C::RightBottom, {1, 0}, {512, -512}, {600, 200}, {601, 199}, {601, 250}},
        {C::RightTop, C::LeftBottom, {0, 0}, {-512, -512}, {100, 200}, {99, 199}, {99, 250}},
        {C::RightBottom, C::LeftTop, {0, 1}, {-512, 512}, {100, 700}, {99, 701}, {150, 701}},
        {C::LeftBottom, C::RightTop, {1, 1}, {512, 512}, {600, 700}, {601, 701}, {601, 650}},
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.corner);
        EXPECT_EQ(photo::OppositeCorner(c.corner), c.opposite) << n;
        const auto begin = photo::BeginCornerDrag(c.corner, size);
        EXPECT_EQ(begin.pivot, c.pivot) << n;
        EXPECT_EQ(begin.shift, c.shift) << n;
        EXPECT_EQ(photo::CornerAnchor(c.corner, min, max), c.anchor) << n;
        // A step is dropped only when it passes the anchor on both axes. For LeftTop the anchor is
        // (600, 200): (601, 199) is past it in x and y and is ignored, while (601, 250) is past it
        // in x alone and still counts.
        EXPECT_TRUE(photo::IgnoredDragStep(c.corner, c.ignored, min, max)) << n;
        EXPECT_FALSE(photo::IgnoredDragStep(c.corner, c.kept, min, max)) << n;
        // The frame's centre lies on the near side of all four anchors, so no corner may ignore
        // it.
        EXPECT_FALSE(photo::IgnoredDragStep(c.corner, {350, 450}, min, max)) << n;
    }
}

TEST(CropRulesTest, TheFrameShrinksWithTheDragBetweenATenthAndFull) {
    const float maxDistance = 1000.0f;
    struct Case {
        float distance, scale;
    };
    // The scale is distance / maxDistance held between 0.1 and 1: 2000 would give 2 and is cut to
    // 1, 20 would give 0.02 and is raised to 0.1.
    const Case cases[] = {{2000, 1}, {1000, 1}, {500, 0.5f}, {100, 0.1f}, {20, 0.1f}, {0, 0.1f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(photo::FrameScaleForDistance(c.distance, maxDistance), c.scale) << c.distance;
    // A corner dragged onto its opposite zooms the picture by 10; a release without a move keeps it.
    EXPECT_FLOAT_EQ(photo::ZoomForFrameScale(photo::FrameScaleForDistance(0, maxDistance)), 10.0f);
    // The zoom is the reciprocal of the frame scale. The floor of 0.1 is what keeps a distance of
    // 0 from becoming a division by zero.
    EXPECT_FLOAT_EQ(photo::ZoomForFrameScale(1.0f), 1.0f);
}

TEST(CropRulesTest, TheZoomPivotKeepsTheAnchorWhereItIs) {
    const Vector2 size{1536, 1024};
    struct Case {
        // The point p is where the new pivot has to sit, in the same coordinates as localPosition;
        // the other values describe the picture before the change.
        Vector2 p, localPosition, pivot;
        float scale;
    };
    const Case cases[] = {
        {{512, -512}, {0, 0}, {0.5f, 0.5f}, 1.0f},
        {{-300, 200}, {40, -70}, {0.2f, 0.9f}, 2.5f},
    };
    for (const Case& c : cases) {
        // In the second case the centre is (40 + 1152, -70 - 1024) = (1192, -1094), and the scaled
        // size is 3840 x 2560. The pivot then comes out near (0.11, 1.005), so a pivot outside
        // 0..1 is a valid answer and must not be clamped.
        const Vector2 pivot = photo::ZoomPivot(c.p, c.localPosition, c.pivot, c.scale, size);
        // The picture's centre m, then the point under the new pivot at the current scale.
        const Vector2 m{c.localPosition.x - c.scale * (c.pivot.x - 0.5f) * size.x,
                        c.localPosition.y - c.scale * (c.pivot.y - 0.5f) * size.y};
        EXPECT_NEAR(m.x + (pivot.x - 0.5f) * size.x * c.scale, c.p.x, 1e-3f);
        EXPECT_NEAR(m.y + (pivot.y - 0.5f) * size.y * c.scale, c.p.y, 1e-3f);
    }
}

TEST(CropRulesTest, AQuarterTurnIsClockwiseOnScreenInEveryFlipState) {
    struct Case {
        const char* what;
        void (*flips)(photo::ViewTurn&);
    };
    const Case cases[] = {
        {"none", [](photo::ViewTurn&) {}},
        {"left-right", [](photo::ViewTurn& t) { t.FlipLeftRight(); }},
        {"up-down", [](photo::ViewTurn& t) { t.FlipUpDown(); }},
        {"both", [](photo::ViewTurn& t) { t.FlipLeftRight(); t.FlipUpDown(); }},
        {"left-right after a reset", [](photo::ViewTurn& t) { t.FlipLeftRight(); t.Reset(); }},
    };
    for (const Case& c : cases) {
        photo::ViewTurn t;
        c.flips(t);
        // A picture point on screen to the right of the centre moves below it.
        const Vector2 point = t.Inverse({1, 0});
        // Going back through Inverse picks whichever picture point is shown at (1, 0) in this flip
        // state. A turn applied underneath a single flip would carry that point up instead of
        // down.
        const Vector2 before = t.Apply(point);
        t.TurnClockwise();
        const Vector2 after = t.Apply(point);
        EXPECT_EQ(before, Vector2(1, 0)) << c.what;
        EXPECT_EQ(after, Vector2(0, -1)) << c.what;
        // Two unequal coordinates make a swap of the axes in Inverse visible, which a point on the
        // diagonal would hide.
        EXPECT_EQ(t.Apply(t.Inverse({3, 5})), Vector2(3, 5)) << c.what;
    }
}

TEST(CropRulesTest, TheCutShowsTheQuadrantPhotoAsTheFrameSeesIt) {
    const PixelImage source = Quadrants(300, 200);
    const auto placed = photo::PlacePicture(300, 200);
    ASSERT_TRUE(placed);
    struct Case {
        const char* what;
        void (*act)(photo::CropPlacement&);
        // The colours run clockwise from the top left and not row by row, so a clockwise quarter
        // turn moves each one to the next field: red, green, yellow, blue becomes blue, red,
        // green, yellow.
        Color32 topLeft, topRight, bottomRight, bottomLeft;
    };
    const Case cases[] = {
        {"as placed", [](photo::CropPlacement&) {}, kRed, kGreen, kYellow, kBlue},
        {"flipped left-right", [](photo::CropPlacement& p) { p.turn.FlipLeftRight(); }, kGreen, kRed, kBlue, kYellow},
        {"flipped up-down", [](photo::CropPlacement& p) { p.turn.FlipUpDown(); }, kBlue, kYellow, kGreen, kRed},
        {"turned", [](photo::CropPlacement& p) { p.turn.TurnClockwise(); }, kBlue, kRed, kGreen, kYellow},
        {"flipped and turned",
         [](photo::CropPlacement& p) {
             // The order matters. Flipping gives green, red, blue, yellow clockwise, and the turn
             // shifts that to yellow, green, red, blue. Turning first and flipping afterwards
             // would give red, blue, yellow, green.
             p.turn.FlipLeftRight();
             p.turn.TurnClockwise();
         },
         kYellow, kGreen, kRed, kBlue},
        {"reset",
         [](photo::CropPlacement& p) {
             // Reset has to drop the flip and the turn together, so the expected colours are those
             // of the untouched placement.
             p.turn.FlipUpDown();
             p.turn.TurnClockwise();
             p.turn.Reset();
         },
         kRed, kGreen, kYellow, kBlue},
        // The right-bottom corner dragged to half the frame: the zoom of 2 about it leaves the
        // picture's centre at the frame's top-left corner, so the frame shows yellow alone.
        {"zoomed into the right-bottom quarter",
         [](photo::CropPlacement& p) {
             // At zoom 2 the picture measures 3072 x 2048 and spans x from -2048 to 1024 and y
             // from -512 to 1536. Its right-bottom quarter therefore covers the whole frame, which
             // spans -512 to 512 on both axes.
             p.zoom = 2.0f;
             p.centre = {-512, 512};
         },
         kYellow, kYellow, kYellow, kYellow},
    };
    const int side = 64;
    for (const Case& c : cases) {
        photo::CropPlacement placement;
        placement.size = placed->size;
        c.act(placement);
        const PixelImage cut = photo::CutSquare(source, placement, side);
        ASSERT_EQ(cut.width, side) << c.what;
        ASSERT_EQ(cut.height, side) << c.what;
        ASSERT_EQ(cut.format, engine::TextureFormat::RGB24) << c.what;
        // The samples sit two pixels in from the edges, clear of the blending at the borders
        // between colours.
        ExpectNear(RgbAt(cut, 2, 2), c.topLeft, c.what);
        ExpectNear(RgbAt(cut, side - 3, 2), c.topRight, c.what);
        ExpectNear(RgbAt(cut, side - 3, side - 3), c.bottomRight, c.what);
        ExpectNear(RgbAt(cut, 2, side - 3), c.bottomLeft, c.what);
    }
}

TEST(CropRulesTest, TheCutIsBlackWhereThePictureDoesNotReachAndRefusesNonsense) {
    const PixelImage source = Quadrants(300, 200);
    photo::CropPlacement placement;
    placement.size = {1536, 1024};
    placement.centre = {1024, 0};  // the picture's left edge at the frame's centre
    const PixelImage cut = photo::CutSquare(source, placement, 32);
    ASSERT_FALSE(cut.empty());
    // The picture spans x from 1024 - 768 = 256 to 1792, which starts at column 24 of a 32-pixel
    // cut. Column 2 is therefore black, and column 29 shows the picture's top-left colour.
    ExpectNear(RgbAt(cut, 2, 2), {0, 0, 0, 255}, "left of the picture");
    ExpectNear(RgbAt(cut, 29, 2), kRed, "on the picture");

    // A side of zero, an empty source and a zoom of zero each give an empty picture. The zoom
    // comes last because it spoils the shared placement for the checks before it.
    EXPECT_TRUE(photo::CutSquare(source, placement, 0).empty());
    EXPECT_TRUE(photo::CutSquare(PixelImage{}, placement, 32).empty());
    placement.zoom = 0.0f;
    EXPECT_TRUE(photo::CutSquare(source, placement, 32).empty());
}

TEST(CropRulesTest, AShrunkCutAveragesItsSourcePixels) {
    // One-pixel black and white stripes cut five times smaller average to grey instead of aliasing.
    PixelImage stripes = PixelImage::Blank(1000, 1000);
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 1000; ++x) stripes.Set(x, y, x % 2 ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 255});
    photo::CropPlacement placement;
    placement.size = photo::PlacePicture(1000, 1000)->size;
    const PixelImage cut = photo::CutSquare(stripes, placement, 200);
    // Each cut pixel covers 1000 / 200 = 5 source columns, of which 2 or 3 are white, so the mean
    // is 102 or 153 and lies within 128 +/- 40. Taking a single source pixel would give 0 or 255
    // and fail.
    for (int x : {3, 50, 101, 150, 197}) EXPECT_NEAR(RgbAt(cut, x, 100).r, 128, 40) << x;
}

TEST(CropRulesTest, TheNextPhotoIdIsTheFirstFreeOne) {
    EXPECT_EQ(photo::NextPhotoLevelId({}), 410000000);
    // A gap is filled before the range grows, and the next case shows that the ids may come in any
    // order.
    EXPECT_EQ(photo::NextPhotoLevelId({410000000, 410000002}), 410000001);
    EXPECT_EQ(photo::NextPhotoLevelId({410000001, 410000000}), 410000002);
    EXPECT_EQ(photo::NextPhotoLevelId({410000005}), 410000000);
}

TEST(CropRulesTest, TheWatermarkChangesOnlyTheBottomRightCorner) {
    const Color32 base{10, 20, 30, 255};
    PixelImage picture = PixelImage::Blank(2048, 2048, base);
    PixelImage mark = PixelImage::Blank(400, 100, Color32{250, 240, 230, 255});
    mark.Set(0, 0, Color32{1, 2, 3, 0});          // alpha 0: the picture pixel stays
    mark.Set(1, 0, Color32{200, 100, 50, 128});  // half way
    ASSERT_TRUE(photo::AddWaterMark(picture, mark));
    for (int y = 0; y < 2048; ++y)
        for (int x = 0; x < 2048; ++x) {
            // The mark sits flush with the right and bottom edges: 2048 - 400 = 1648 and 2048 -
            // 100 = 1948.
            const bool inside = x >= 1648 && y >= 1948;
            const Color32 got = picture.At(x, y);
            if (!inside) {
                ASSERT_EQ(got, base) << x << "," << y;
            } else if (x == 1648 && y == 1948) {
                EXPECT_EQ(got, base);
            } else if (x == 1649 && y == 1948) {
                // Alpha 128 weighs the mark by 128 / 255 = 0.502, so red is 10 + 0.502 * 190,
                // about 105. The tolerance of 1 allows for either way of rounding.
                EXPECT_NEAR(got.r, 105, 1);
                EXPECT_NEAR(got.g, 60, 1);
                EXPECT_NEAR(got.b, 40, 1);
            } else {
                // The fatal form stops at the first wrong pixel; otherwise one misplaced mark
                // could report thousands of failures.
                ASSERT_EQ(got, (Color32{250, 240, 230, 255})) << x << "," << y;
            }
        }
    PixelImage grey;
    grey.width = grey.height = 4;
    grey.format = engine::TextureFormat::Alpha8;
    grey.data.assign(16, 0);
    EXPECT_FALSE(photo::AddWaterMark(grey, mark));
}

TEST(CropRulesTest, TheWatermarkedCopyReplacesOnlyTheExtension) {
    struct Case {
        const char* path;
        const char* water;
    };
    // Only a final .jpg that follows a non-empty name is replaced. The one in a folder name stays,
    // .jpgs is a different extension, and a file called just .jpg has no name in front of it, so
    // the last two get the suffix appended whole.
    const Case cases[] = {
        {"/cache/410000000.jpg", "/cache/410000000_water.jpg"},
        {"/a.jpg.d/pic.jpg", "/a.jpg.d/pic_water.jpg"},
        {"/cache/x.jpgs", "/cache/x.jpgs_water.jpg"},
        {"/cache/.jpg", "/cache/.jpg_water.jpg"},
    };
    for (const Case& c : cases) EXPECT_EQ(photo::WaterMarkPath(c.path), c.water) << c.path;
}

}  // namespace
}  // namespace tessavel::testing
