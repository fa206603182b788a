// The shop's and the sale's pictures: the ad-free card's icon ("Sprites/Shop/NoAds"), the limited
// ad-free offer's home button ("Sprites/Shop/RemoveAdsIcon"), the ad-free sign over coins
// ("Sprites/Shop/AdFreeCoins"), the offer panel's tick ("Sprites/Shop/Check"), the sale's
// home button icon ("Sprites/Shop/SaleIcon"), the coin card's shine ("Sprites/Shop/Shine"), and the
// sale panel's two skeletons ("Spines/Black5Title", "Spines/Black5Coins", each with "active" and
// "idle") with their pictures ("Shop/Black5Title", "Shop/Black5Coins").
#include <cmath>
#include <string>
#include <vector>

#include "Art.h"
#include "Generators.h"

namespace contentgen {

namespace {

using art::Colour;
using art::Hex;

// Paths are cleared on both sides of the fill. Cairo would otherwise join the arc to a leftover
// current point with a straight line, and FillVertical keeps the path, so the circle would still
// be there for the caller's next fill or stroke.
void Disc(cairo_t* cr, double cx, double cy, double r, Colour top, Colour bottom) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * art::kPi);
    art::FillVertical(cr, top, bottom, cy - r, cy + r);
    cairo_new_path(cr);
}

// A gold coin with a rim and a star.
void Coin(cairo_t* cr, double cx, double cy, double r) {
    // Painted from back to front. The dark disc sits 0.08 r lower, so a crescent of it shows under
    // the coin as its thickness; for r = 40 that is 3.2 pixels, and the coin reaches 43.2 below
    // its centre.
    Disc(cr, cx, cy + r * 0.08, r, Hex(0xb36b00), Hex(0x7a4500));
    Disc(cr, cx, cy, r, Hex(0xffe27a), Hex(0xf0a81c));
    Disc(cr, cx, cy, r * 0.78, Hex(0xffd24a), Hex(0xffb21c));
    art::Star(cr, cx, cy, r * 0.5, r * 0.22);
    art::Set(cr, Hex(0xfff4c0));
    cairo_fill(cr);
}

// The layers go shadow, plate, gloss, letters and then the red sign, each over the one before.
// With its 20-wide stroke the ring reaches 102 from its centre at (110, 104), so it runs from 8 to
// 212 across and from 2 to 206 down, just inside the 220-pixel surface.
engine::PixelImage DrawNoAds() {
    art::Surface s(220, 220);
    cairo_t* cr = s.cr();
    art::SoftShadow(cr, 24, 30, 172, 150, 30, 6, 0.25);
    art::RoundRect(cr, 20, 26, 180, 150, 30);
    art::FillVertical(cr, Hex(0x5ec8ff), Hex(0x2a7fe0), 26, 176);
    // Drops the plate's outline, which FillVertical keeps, so that the gloss is filled by itself.
    cairo_new_path(cr);
    art::RoundRect(cr, 30, 32, 160, 50, 24);
    art::Set(cr, {1, 1, 1, 0.22});
    cairo_fill(cr);
    art::Text(cr, "AD", 110, 102, 78, {1, 1, 1, 1}, Hex(0x1b4f9a));
    // The red ring with its bar across.
    cairo_new_path(cr);
    cairo_set_line_width(cr, 20);
    art::Set(cr, Hex(0xe8312e));
    cairo_arc(cr, 110, 104, 92, 0, 2 * art::kPi);
    cairo_stroke(cr);
    // 65 is 92 * cos 45°, rounded, so the bar ends on the middle of the ring's stroke and its
    // square ends are lost in the red.
    cairo_move_to(cr, 110 - 65, 104 - 65);
    cairo_line_to(cr, 110 + 65, 104 + 65);
    cairo_stroke(cr);
    return s.Image();
}

// A small alarm clock: the face, the two bells and the hands at ten to two.
void AlarmClock(cairo_t* cr, double cx, double cy, double r) {
    // The bells come first so that the red body covers their lower parts; side mirrors the one on
    // the left to the right.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_arc(cr, cx + side * r * 0.62, cy - r * 0.78, r * 0.34, 0, 2 * art::kPi);
        art::Set(cr, Hex(0xf0a81c));
        cairo_fill(cr);
    }
    Disc(cr, cx, cy + r * 0.06, r, Hex(0xd6392f), Hex(0x9c1f1a));
    Disc(cr, cx, cy, r * 0.8, Hex(0xffffff), Hex(0xe9eef5));
    // Cap, line width and colour are not saved here and stay set on the context after the return.
    // The one caller draws the clock last, so nothing picks them up.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, r * 0.14);
    art::Set(cr, Hex(0x2b2f3a));
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx - r * 0.34, cy - r * 0.22);
    // A second move starts a new subpath, so one stroke draws both hands from the centre.
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.28, cy - r * 0.5);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r * 0.1, 0, 2 * art::kPi);
    cairo_fill(cr);
}

// The limited ad-free offer's home button: the ad-free sign with an alarm clock at its foot.
engine::PixelImage DrawRemoveAdsIcon() {
    // The sign is DrawNoAds' at a smaller scale, moved to the upper left to leave room for the
    // clock. The bar's 52 is again the ring's radius, 74, times cos 45°.
    art::Surface s(200, 200);
    cairo_t* cr = s.cr();
    art::SoftShadow(cr, 18, 24, 150, 132, 28, 6, 0.25);
    art::RoundRect(cr, 14, 20, 156, 132, 28);
    art::FillVertical(cr, Hex(0x5ec8ff), Hex(0x2a7fe0), 20, 152);
    cairo_new_path(cr);
    art::RoundRect(cr, 24, 26, 136, 42, 20);
    art::Set(cr, {1, 1, 1, 0.22});
    cairo_fill(cr);
    art::Text(cr, "AD", 92, 88, 64, {1, 1, 1, 1}, Hex(0x1b4f9a));
    cairo_new_path(cr);
    cairo_set_line_width(cr, 16);
    art::Set(cr, Hex(0xe8312e));
    cairo_arc(cr, 92, 88, 74, 0, 2 * art::kPi);
    cairo_stroke(cr);
    cairo_move_to(cr, 92 - 52, 88 - 52);
    cairo_line_to(cr, 92 + 52, 88 + 52);
    cairo_stroke(cr);
    // Drawn last because it overlaps the ring and the plate's corner. With r = 40 it reaches 190
    // across and 192.4 down, within the 200-pixel surface.
    AlarmClock(cr, 150, 150, 40);
    return s.Image();
}

// The ad-free sign over a heap of coins: the offers that add coins.
engine::PixelImage DrawAdFreeCoins() {
    art::Surface s(360, 300);
    cairo_t* cr = s.cr();
    // The glow fades to zero alpha at radius 170, the radius of the circle filled with it, so the
    // circle shows no edge. Changing one radius means changing the other.
    cairo_pattern_t* glow = cairo_pattern_create_radial(180, 160, 10, 180, 160, 170);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.6, 0.8);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.85, 0.4, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, 180, 160, 170, 0, 2 * art::kPi);
    cairo_fill(cr);
    // The context holds its own reference to its source, so this gives up ours; without it the
    // pattern would leak.
    cairo_pattern_destroy(glow);
    // Each row is centre x, centre y and radius. Order is depth: the bottom row comes first and
    // the coins above it overlap it.
    const double heap[][3] = {{70, 250, 40}, {140, 262, 42}, {220, 262, 42}, {290, 250, 40},
                              {105, 214, 40}, {255, 214, 40}, {320, 206, 30}, {40, 206, 30}};
    for (const auto& c : heap) Coin(cr, c[0], c[1], c[2]);
    cairo_save(cr);
    // Shifts the coordinates of DrawNoAds, so its numbers serve here unchanged: the ring's centre
    // lands at (180, 114), in the middle of the width. The sign comes after the heap to stand in
    // front of it, and leaves out the gloss.
    cairo_translate(cr, 70, 10);
    art::SoftShadow(cr, 24, 30, 172, 150, 30, 6, 0.25);
    art::RoundRect(cr, 20, 26, 180, 150, 30);
    art::FillVertical(cr, Hex(0x5ec8ff), Hex(0x2a7fe0), 26, 176);
    cairo_new_path(cr);
    art::Text(cr, "AD", 110, 102, 78, {1, 1, 1, 1}, Hex(0x1b4f9a));
    cairo_new_path(cr);
    cairo_set_line_width(cr, 20);
    art::Set(cr, Hex(0xe8312e));
    cairo_arc(cr, 110, 104, 92, 0, 2 * art::kPi);
    cairo_stroke(cr);
    cairo_move_to(cr, 110 - 65, 104 - 65);
    cairo_line_to(cr, 110 + 65, 104 + 65);
    cairo_stroke(cr);
    cairo_restore(cr);
    return s.Image();
}

// A green tick for a check box.
engine::PixelImage DrawCheck() {
    art::Surface s(96, 96);
    cairo_t* cr = s.cr();
    // Round caps and joins add half the line width, 8 pixels, around the points, so the tick spans
    // 10 to 88 across and 14 to 80 down.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 16);
    art::Set(cr, Hex(0x2f9e3a));
    cairo_move_to(cr, 18, 50);
    cairo_line_to(cr, 40, 72);
    cairo_line_to(cr, 80, 22);
    cairo_stroke(cr);
    return s.Image();
}

// A price tag with "%" and a coin at its hole.
engine::PixelImage DrawSaleIcon() {
    art::Surface s(192, 192);
    cairo_t* cr = s.cr();
    cairo_save(cr);
    // The tag is laid out around its own origin and then tilted by 0.35 radians, about 20 degrees,
    // which lifts its pointed end. The gradient, hole and percent sign tilt with it.
    cairo_translate(cr, 96, 100);
    cairo_rotate(cr, -0.35);
    cairo_new_path(cr);
    cairo_move_to(cr, -70, -44);
    cairo_line_to(cr, 40, -44);
    cairo_line_to(cr, 78, 0);
    cairo_line_to(cr, 40, 44);
    cairo_line_to(cr, -70, 44);
    cairo_close_path(cr);
    art::FillVertical(cr, Hex(0x3a3a46), Hex(0x15151c), -44, 44);
    // FillVertical has kept the outline, so the gold edge follows the same path; the stroke then
    // clears it for the hole.
    cairo_set_line_width(cr, 6);
    art::Set(cr, Hex(0xffc21c));
    cairo_stroke(cr);
    cairo_arc(cr, 44, 0, 9, 0, 2 * art::kPi);
    art::Set(cr, Hex(0xffe27a));
    cairo_fill(cr);
    art::Text(cr, "%", -16, 0, 70, Hex(0xffd24a), Hex(0x7a4500));
    cairo_restore(cr);
    // After the restore these are plain picture coordinates, and the coins stay upright.
    Coin(cr, 150, 148, 30);
    Coin(cr, 40, 40, 22);
    return s.Image();
}

// A soft diagonal band of light, as tall as a coin card, swept across it.
engine::PixelImage DrawShine() {
    art::Surface s(240, 600);
    cairo_t* cr = s.cr();
    // The gradient runs straight across while the shape leans by 90 pixels. Its peak at x = 120 is
    // thus 30 from the left edge at the top and 30 from the right edge at the bottom.
    cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, 240, 0);
    cairo_pattern_add_color_stop_rgba(band, 0, 1, 1, 0.9, 0);
    cairo_pattern_add_color_stop_rgba(band, 0.5, 1, 1, 0.92, 0.75);
    cairo_pattern_add_color_stop_rgba(band, 1, 1, 1, 0.9, 0);
    cairo_set_source(cr, band);
    cairo_move_to(cr, 90, 0);
    cairo_line_to(cr, 240, 0);
    cairo_line_to(cr, 150, 600);
    cairo_line_to(cr, 0, 600);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
    art::Star(cr, 130, 260, 34, 6, 4);
    art::Set(cr, {1, 1, 0.95, 0.9});
    cairo_fill(cr);
    return s.Image();
}

// The sale's title: a dark ribbon with gold edges and sparkles (the panel writes the words).
engine::PixelImage DrawBlack5Title() {
    art::Surface s(900, 300);
    cairo_t* cr = s.cr();
    // The two tails, mirrored by side. Each starts at an end of the ribbon, x = 90 or 810, reaches
    // 80 further out, and is notched back to 52 at half its height.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        const double x = 450 + side * 360;
        cairo_move_to(cr, x, 120);
        cairo_line_to(cr, x + side * 80, 120);
        cairo_line_to(cr, x + side * 52, 170);
        cairo_line_to(cr, x + side * 80, 220);
        cairo_line_to(cr, x, 220);
        cairo_close_path(cr);
        art::Set(cr, Hex(0x2a0d18));
        cairo_fill(cr);
    }
    art::SoftShadow(cr, 94, 74, 712, 170, 36, 8, 0.3);
    art::RoundRect(cr, 90, 70, 720, 170, 36);
    art::FillVertical(cr, Hex(0x3b3b4a), Hex(0x0f0f16), 70, 240);
    cairo_set_line_width(cr, 8);
    art::Set(cr, Hex(0xffc21c));
    cairo_stroke(cr);
    cairo_new_path(cr);
    art::RoundRect(cr, 104, 80, 692, 44, 22);
    art::Set(cr, {1, 1, 1, 0.12});
    cairo_fill(cr);
    const double xs[5] = {150, 300, 450, 600, 750};
    for (int i = 0; i < 5; ++i) {
        // The middle sparkle is the large one: centred at y = 40 with radius 30, it just touches
        // the ribbon's top edge at 70.
        art::Star(cr, xs[i], i % 2 == 0 ? 40 : 30, i == 2 ? 30 : 18, i == 2 ? 10 : 6, 4);
        art::Set(cr, Hex(0xffe27a));
        cairo_fill(cr);
    }
    return s.Image();
}

// A heap of coins.
engine::PixelImage DrawBlack5Coins() {
    art::Surface s(520, 360);
    cairo_t* cr = s.cr();
    // As in DrawAdFreeCoins, the gradient ends at the filled circle's radius, here 250; the
    // surface cuts the circle off on all four sides except where it fits the width.
    cairo_pattern_t* glow = cairo_pattern_create_radial(260, 200, 10, 260, 200, 250);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.9, 0.5, 0.7);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.8, 0.3, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, 260, 200, 250, 0, 2 * art::kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    // Rows of four, three, two and one coins build the heap upwards, each row overlapping the one
    // below; two smaller coins at the sides come last and lie in front.
    const double heap[][3] = {{120, 290, 52}, {200, 300, 56}, {290, 298, 56}, {380, 292, 52},
                              {160, 240, 54}, {250, 246, 58}, {340, 240, 54}, {205, 188, 54},
                              {300, 186, 54}, {255, 134, 56}, {420, 250, 44}, {90, 246, 42}};
    for (const auto& c : heap) Coin(cr, c[0], c[1], c[2]);
    // The figure is painted into the picture, so another percentage needs a new picture.
    art::Text(cr, "+20%", 400, 90, 76, Hex(0xffe27a), Hex(0x7a1020));
    return s.Image();
}

// Both animations show the same still image: "active" runs once for 0.6 seconds and "idle" loops
// every 2. The arguments are pasted in without escaping, so they must hold no quotes or
// backslashes.
std::string SkeletonJson(const std::string& name, const std::string& image) {
    return R"({"name": ")" + name + R"(", "animations": [)" +
           R"({"name": "active", "duration": 0.6, "loop": false, "image": ")" + image + R"("}, )" +
           R"({"name": "idle", "duration": 2.0, "loop": true, "image": ")" + image + R"("}]})" + "\n";
}

}  // namespace

// Every call draws all the pictures again. The last two names are repeated as image names in
// ShopFiles, so they must be renamed together.
std::vector<WelcomeSprite> ShopSprites() {
    return {{"Sprites/Shop/NoAds", DrawNoAds()},
            {"Sprites/Shop/SaleIcon", DrawSaleIcon()},
            {"Sprites/Shop/Shine", DrawShine()},
            {"Sprites/Shop/RemoveAdsIcon", DrawRemoveAdsIcon()},
            {"Sprites/Shop/AdFreeCoins", DrawAdFreeCoins()},
            {"Sprites/Shop/Check", DrawCheck()},
            {"Shop/Black5Title", DrawBlack5Title()},
            {"Shop/Black5Coins", DrawBlack5Coins()}};
}

std::vector<TextFile> ShopFiles() {
    return {{"Spines/Black5Title.json", SkeletonJson("black5title", "Shop/Black5Title")},
            {"Spines/Black5Coins.json", SkeletonJson("black5coins", "Shop/Black5Coins")}};
}

}  // namespace contentgen
