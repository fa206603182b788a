/*
 * Draws the Christmas event's artwork in code and describes the small animations that show it.
 * Each picture function makes its own art::Surface, paints from back to front with cairo and
 * returns the finished pixels, so the pictures share no state and can be made in any order.
 * Circle, Fill, Stroke and the motif painters such as Die, Holly, Tree and Gift draw into a
 * caller's context. Pictures and BoardPictures pair each result with an asset path. IconSkeleton
 * and BoardSkeletons write JSON whose "image" entries repeat those paths, so a renamed picture has
 * to be renamed in both places.
 */
#include "ChristmasArt.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>
#include <nlohmann/json.hpp>

#include "Art.h"

namespace contentgen::christmas {

namespace {

namespace art = contentgen::art;
using art::Hex;

constexpr double kPi = art::kPi;

// Only adds the circle to the path; the caller then fills, strokes or clips it. Under a scaled
// context the same call gives an ellipse, which is how the coins, shadows and glows are made.
void Circle(cairo_t* cr, double x, double y, double r) {
    // Without a new sub-path, cairo_arc would draw a straight line from the current point to the
    // start of the arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
}

// Fills the path with a vertical gradient and uses it up. y0 and y1 are usually the shape's own
// top and bottom: the disc of radius 112 around y = 128 in EventIcon passes 16 and 240.
void Fill(cairo_t* cr, art::Colour top, art::Colour bottom, double y0, double y1) {
    art::FillVertical(cr, top, bottom, y0, y1);
    // FillVertical keeps the path, so it is dropped here; otherwise the next shape would be added
    // to this one and both painted again. For the same reason a caller that wants an outline too
    // builds the path a second time.
    cairo_new_path(cr);
}

// Strokes and consumes the current path with round caps and joins. Colour, width, cap and join
// stay set on the context afterwards. The width is measured in the coordinates in force at this
// call, so a squashed context gives an uneven line unless it is restored first.
void Stroke(cairo_t* cr, art::Colour c, double width) {
    art::Set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A six-armed snowflake with side twigs.
void Snowflake(cairo_t* cr, double cx, double cy, double r, art::Colour c, double width) {
    for (int i = 0; i < 6; ++i) {
        // Arm 0 points straight up, because y grows downwards and -kPi / 2 is therefore the top;
        // the others follow every 60 degrees.
        const double a = i * kPi / 3 - kPi / 2;
        const double ex = cx + r * std::cos(a), ey = cy + r * std::sin(a);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, ex, ey);
        // Twigs leave each arm at 45% and 70% of its length, one to each side at 45 degrees. With
        // r = 96 they start 43.2 and 67.2 from the centre and are about 21 long.
        for (double f : {0.45, 0.7}) {
            const double bx = cx + r * f * std::cos(a), by = cy + r * f * std::sin(a);
            for (double side : {-1.0, 1.0}) {
                const double b = a + side * kPi / 4;
                cairo_move_to(cr, bx, by);
                cairo_line_to(cr, bx + r * 0.22 * std::cos(b), by + r * 0.22 * std::sin(b));
            }
        }
    }
    // All six arms are stroked as one path, so a translucent colour covers each pixel once.
    // Stroking arm by arm would build up a denser spot where they cross in the centre.
    Stroke(cr, c, width);
}

// A die seen a little from above: the top face lighter, the front face with five pips.
void Die(cairo_t* cr, double cx, double cy, double side, double angle) {
    // From here on the origin is the middle of the die and the axes turn with it, so everything
    // below is given as fractions of `side`. A positive angle turns clockwise on screen. The
    // matching restore keeps the caller's coordinates untouched.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    const double h = side / 2;
    art::SoftShadow(cr, -h, -h + side * 0.06, side, side, side * 0.2, side * 0.06, 0.25);
    art::RoundRect(cr, -h, -h, side, side, side * 0.2);
    Fill(cr, Hex(0xf0453c), Hex(0xa5131a), -h, h);
    art::RoundRect(cr, -h + side * 0.06, -h + side * 0.05, side * 0.88, side * 0.42, side * 0.16);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_fill(cr);
    art::RoundRect(cr, -h, -h, side, side, side * 0.2);
    Stroke(cr, Hex(0x7a0c10), side * 0.035);
    const double p = side * 0.27, r = side * 0.085;
    // The first entry is spelled std::pair because it fixes the element type of the list; the bare
    // braces after it are converted to that type.
    for (auto [x, y] : {std::pair{-p, -p}, {p, -p}, {0.0, 0.0}, {-p, p}, {p, p}}) {
        // A grey disc one hundredth of `side` lower goes under the white pip, leaving a thin grey
        // crescent at its lower edge that makes the pip look sunk in.
        Circle(cr, x, y + side * 0.01, r);
        art::Set(cr, Hex(0xd9d9d9));
        cairo_fill(cr);
        Circle(cr, x, y, r);
        art::Set(cr, Hex(0xffffff));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// A holly sprig: two leaves and three berries.
void Holly(cairo_t* cr, double cx, double cy, double s) {
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // The left leaf is the right one mirrored. Scaling before the rotation mirrors the tilt as
        // well, so both tips rise: a tip ends about 1.03 s to the side of (cx, cy) and 0.38 s
        // above it.
        cairo_scale(cr, side, 1);
        cairo_rotate(cr, -0.35);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, s * 0.3, -s * 0.35, s * 0.8, -s * 0.35, s * 1.1, 0);
        cairo_curve_to(cr, s * 0.8, s * 0.3, s * 0.3, s * 0.3, 0, 0);
        cairo_close_path(cr);
        Fill(cr, Hex(0x3aa35a), Hex(0x1b6b34), -s * 0.35, s * 0.3);
        cairo_move_to(cr, s * 0.05, 0);
        cairo_line_to(cr, s * 1.0, 0);
        Stroke(cr, Hex(0x145127), s * 0.04);
        cairo_restore(cr);
    }
    // The berries come after both leaves to cover the point where they meet. Their gradient is
    // given in the caller's coordinates, since the leaves' transform has been restored.
    for (auto [dx, dy] : {std::pair{-0.16, -0.1}, {0.16, -0.1}, {0.0, 0.12}}) {
        Circle(cr, cx + dx * s, cy + dy * s, s * 0.17);
        Fill(cr, Hex(0xff5a4f), Hex(0xb5121b), cy + dy * s - s * 0.17, cy + dy * s + s * 0.17);
        Circle(cr, cx + dx * s - s * 0.05, cy + dy * s - s * 0.05, s * 0.05);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
        cairo_fill(cr);
    }
}

// A decorated tree: three tiers, a star, baubles and a trunk.
void Tree(cairo_t* cr, double cx, double base, double height) {
    // `base` is the ground line and cx the trunk's middle; sizes follow from `height`, apart from
    // a few fixed pixel offsets that weigh more on a small tree. The star's gradient reaches 1.05
    // heights above `base` and the trunk 0.02 below it, so a surface needs that room.
    const double w = height * 0.62;
    art::RoundRect(cr, cx - w * 0.09, base - height * 0.12, w * 0.18, height * 0.14, 4);
    Fill(cr, Hex(0x8a5a34), Hex(0x5a3a1e), base - height * 0.12, base);
    for (int tier = 0; tier < 3; ++tier) {
        // The tiers overlap and the lower ones are painted later, over the hem of the one above.
        // For a height of 400 they run from 380 to 220, 280 to 140 and 180 to 60 above `base`,
        // with half widths of about 69, 97 and 124.
        const double top = base - height * (0.95 - tier * 0.25);
        const double bottom = base - height * (0.55 - tier * 0.2);
        const double half = w * (0.28 + tier * 0.11);
        cairo_move_to(cr, cx, top);
        cairo_curve_to(cr, cx + half * 0.4, top + (bottom - top) * 0.5, cx + half * 0.8, bottom - 8, cx + half, bottom);
        cairo_curve_to(cr, cx + half * 0.3, bottom + 10, cx - half * 0.3, bottom + 10, cx - half, bottom);
        cairo_curve_to(cr, cx - half * 0.8, bottom - 8, cx - half * 0.4, top + (bottom - top) * 0.5, cx, top);
        cairo_close_path(cr);
        Fill(cr, Hex(0x3fae5e), Hex(0x1a6e36), top, bottom);
    }
    // A garland across each tier and the baubles on it.
    const art::Colour baubles[] = {Hex(0xe8373b), Hex(0xffcf3f), Hex(0x3f8df0), Hex(0xffffff)};
    // Counts on across the tiers, so the colours don't restart on each garland: the three rows
    // take colours 0 1 2, then 3 0 1, then 2 3 0.
    int n = 0;
    for (int tier = 0; tier < 3; ++tier) {
        const double y = base - height * (0.62 - tier * 0.21);
        const double half = w * (0.22 + tier * 0.11);
        cairo_move_to(cr, cx - half, y - 10);
        cairo_curve_to(cr, cx - half * 0.3, y + 12, cx + half * 0.3, y + 12, cx + half, y - 10);
        Stroke(cr, Hex(0xffd95a, 0.9), 4);
        for (double f : {-0.6, 0.0, 0.6}) {
            // The middle bauble hangs lower than the outer two, following the sag of the garland:
            // y + 8 for f = 0, y + 6.56 for f = 0.6.
            const double bx = cx + half * f, by = y + 4 + (1 - f * f) * 4;
            Circle(cr, bx, by, height * 0.028);
            art::Set(cr, baubles[n++ % 4]);
            cairo_fill(cr);
            Circle(cr, bx - 2, by - 2, height * 0.009);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
            cairo_fill(cr);
        }
    }
    art::Star(cr, cx, base - height * 0.97, height * 0.08, height * 0.035);
    Fill(cr, Hex(0xffe67a), Hex(0xf0a81e), base - height * 1.05, base - height * 0.89);
}

// A wrapped gift box with a ribbon and a bow.
void Gift(cairo_t* cr, double cx, double base, double w, double h, art::Colour box, art::Colour ribbon) {
    // `base` is the bottom edge of the box and cx its middle. The lid adds 0.12 h above the box
    // and the bow's loops about 0.2 h more, so a gift takes up roughly 1.3 h in height and 1.1 w
    // in width.
    art::RoundRect(cr, cx - w / 2, base - h, w, h, w * 0.08);
    Fill(cr, art::Lighten(box, 0.15), art::Shade(box, 0.75), base - h, base);
    art::RoundRect(cr, cx - w * 0.55, base - h - h * 0.12, w * 1.1, h * 0.28, w * 0.07);
    Fill(cr, art::Lighten(box, 0.3), art::Shade(box, 0.85), base - h - h * 0.12, base - h + h * 0.16);
    // The band starts at the top of the lid and ends at the bottom of the box, 0.12 h + h, and is
    // painted after both so that it crosses them.
    cairo_rectangle(cr, cx - w * 0.08, base - h - h * 0.12, w * 0.16, h * 1.12);
    Fill(cr, art::Lighten(ribbon, 0.2), art::Shade(ribbon, 0.8), base - h, base);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, cx, base - h - h * 0.12);
        // Each loop starts and ends at the same point on the lid, so the curve closes by itself;
        // the knot drawn afterwards hides where the two loops meet.
        cairo_curve_to(cr, cx + side * w * 0.45, base - h - h * 0.6, cx + side * w * 0.5, base - h - h * 0.05, cx,
                       base - h - h * 0.12);
        Fill(cr, art::Lighten(ribbon, 0.25), art::Shade(ribbon, 0.8), base - h - h * 0.5, base - h);
    }
    Circle(cr, cx, base - h - h * 0.12, w * 0.08);
    art::Set(cr, art::Shade(ribbon, 0.85));
    cairo_fill(cr);
}

// Scatters white dots over the area from (0, 0) to (w, h) with a small generator of its own, so
// the same seed gives the same snow on every run. Dots may overlap or hang over the edge; callers
// that need a clean border clip first.
void SnowDots(cairo_t* cr, double w, double h, unsigned seed, int count, double alpha) {
    unsigned x = seed;
    for (int i = 0; i < count; ++i) {
        // Unsigned arithmetic wraps around by definition, which the generator relies on. Each dot
        // takes three steps in a fixed order (x, y, radius), so an added or removed step moves all
        // the dots that follow.
        x = x * 1664525u + 1013904223u;
        // The low 8 bits are dropped because they repeat in short cycles. The remainder is taken
        // before the division by 10000.0, giving a fraction from 0 up to but not including 1. With
        // seed 17 and w = 820, x becomes 1042201148, the shifted value ends in 1098, and px is
        // about 90.
        const double px = (x >> 8) % 10000 / 10000.0 * w;
        x = x * 1664525u + 1013904223u;
        const double py = (x >> 8) % 10000 / 10000.0 * h;
        x = x * 1664525u + 1013904223u;
        // A whole radius from 2 to 6 pixels.
        const double r = 2 + (x >> 8) % 5;
        Circle(cr, px, py, r);
        cairo_set_source_rgba(cr, 1, 1, 1, alpha);
        cairo_fill(cr);
    }
}

engine::PixelImage EventIcon() {
    art::Surface s(256, 256);
    cairo_t* cr = s.cr();
    // The snowflake badge: an icy disc with a white snowflake, a ring of gold.
    Circle(cr, 128, 128, 112);
    Fill(cr, Hex(0x7cc8ff), Hex(0x2a6fcf), 16, 240);
    Circle(cr, 128, 128, 112);
    Stroke(cr, Hex(0xffd95a), 8);
    Snowflake(cr, 128, 128, 96, {1, 1, 1, 0.85}, 9);
    Die(cr, 132, 140, 124, -0.18);
    return s.Image();
}

engine::PixelImage GiftIcon() {
    art::Surface s(256, 256);
    cairo_t* cr = s.cr();
    Circle(cr, 128, 136, 110);
    // The glow's outer radius equals the circle's, and its alpha reaches 0 there, so the disc has
    // no visible edge.
    cairo_pattern_t* glow = cairo_pattern_create_radial(128, 136, 10, 128, 136, 110);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.6, 0.8);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.85, 0.3, 0);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so ours can be released once it has been
    // used; without this call the pattern would leak.
    cairo_pattern_destroy(glow);
    Gift(cr, 128, 226, 150, 118, Hex(0xe23b3b), Hex(0xffd24a));
    Snowflake(cr, 92, 180, 20, {1, 1, 1, 0.9}, 4);
    Snowflake(cr, 168, 196, 16, {1, 1, 1, 0.9}, 4);
    return s.Image();
}

engine::PixelImage DieIcon() {
    art::Surface s(160, 160);
    Die(s.cr(), 80, 80, 128, -0.12);
    return s.Image();
}

engine::PixelImage Coins() {
    art::Surface s(160, 160);
    cairo_t* cr = s.cr();
    // Stacks four coins from the bottom up, their centres at y = 128, 108, 88 and 68, each painted
    // over the one below.
    for (int i = 0; i < 4; ++i) {
        const double y = 128 - i * 20;
        cairo_save(cr);
        cairo_translate(cr, 80, y);
        cairo_scale(cr, 1, 0.42);
        Circle(cr, 0, 0, 58);
        cairo_restore(cr);
        // The scale is already undone here. The path keeps its squashed shape, because its points
        // are stored transformed, while the gradient is given in plain pixels: 58 * 0.42 is about
        // 24 above and below the centre.
        Fill(cr, Hex(0xffd64a), Hex(0xc98a0c), y - 24, y + 24);
        cairo_save(cr);
        cairo_translate(cr, 80, y - 4);
        cairo_scale(cr, 1, 0.42);
        Circle(cr, 0, 0, 46);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 1, 0.95, 0.65, 0.55);
        cairo_fill(cr);
    }
    // The topmost coin's inner ring is centred on 68 - 4 = 64, so the star sits in its middle.
    art::Star(cr, 80, 64, 18, 8);
    art::Set(cr, Hex(0xc98a0c));
    cairo_fill(cr);
    return s.Image();
}

engine::PixelImage ClockFace() {
    art::Surface s(160, 160);
    cairo_t* cr = s.cr();
    Circle(cr, 80, 80, 72);
    Fill(cr, Hex(0xff5a4a), Hex(0xb3161c), 8, 152);
    Circle(cr, 80, 80, 58);
    Fill(cr, Hex(0xffffff), Hex(0xeae3d8), 22, 138);
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        // Every third tick starts further in and is therefore longer: 11 pixels at the quarter
        // positions, 6 at the others. All end at radius 53, just inside the white face's 58.
        const double r0 = i % 3 == 0 ? 42 : 47;
        cairo_move_to(cr, 80 + r0 * std::cos(a), 80 + r0 * std::sin(a));
        cairo_line_to(cr, 80 + 53 * std::cos(a), 80 + 53 * std::sin(a));
    }
    Stroke(cr, Hex(0x6b4a3a), 4);
    Holly(cr, 80, 14, 26);
    return s.Image();
}

// Uses the same 160 x 160 canvas and centre (80, 80) as ClockFace, so that laid over it at the
// same place the hub falls on the middle of the dial. The rest stays transparent.
engine::PixelImage ClockHand() {
    art::Surface s(160, 160);
    cairo_t* cr = s.cr();
    cairo_move_to(cr, 80, 84);
    cairo_line_to(cr, 80, 34);
    Stroke(cr, Hex(0x3b2a22), 7);
    cairo_move_to(cr, 80, 80);
    cairo_line_to(cr, 104, 80);
    Stroke(cr, Hex(0x3b2a22), 6);
    Circle(cr, 80, 80, 8);
    art::Set(cr, Hex(0xb3161c));
    cairo_fill(cr);
    return s.Image();
}

engine::PixelImage Card() {
    art::Surface s(360, 360);
    cairo_t* cr = s.cr();
    art::RoundRect(cr, 4, 4, 352, 352, 64);
    Fill(cr, Hex(0xd8433c), Hex(0xa8211f), 4, 356);
    art::RoundRect(cr, 22, 22, 316, 316, 50);
    Fill(cr, Hex(0xfffaf0), Hex(0xf6ead6), 22, 338);
    art::RoundRect(cr, 34, 34, 292, 292, 42);
    art::Set(cr, Hex(0xe0b24a, 0.8));
    cairo_set_line_width(cr, 4);
    // A dash count of 0 means a solid line.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_stroke(cr);
    return s.Image();
}

engine::PixelImage Banner() {
    art::Surface s(900, 200);
    cairo_t* cr = s.cr();
    // The folded ends behind, then the ribbon's arc.
    for (double side : {-1.0, 1.0}) {
        // The tails start at x = 120 and 780, inside the main ribbon's 90 to 810, so the ribbon
        // painted afterwards hides their inner ends. The middle point is 30 pixels further in than
        // the corners and makes the swallowtail notch.
        const double x = 450 + side * 330;
        cairo_move_to(cr, x, 70);
        cairo_line_to(cr, x + side * 110, 70);
        cairo_line_to(cr, x + side * 80, 115);
        cairo_line_to(cr, x + side * 110, 160);
        cairo_line_to(cr, x, 160);
        cairo_close_path(cr);
        Fill(cr, Hex(0xb8211f), Hex(0x7e1213), 70, 160);
    }
    cairo_move_to(cr, 90, 56);
    cairo_curve_to(cr, 300, 20, 600, 20, 810, 56);
    cairo_line_to(cr, 810, 146);
    // The lower edge is the upper one moved down by 90 and traced backwards, which keeps the
    // ribbon equally tall along the arc.
    cairo_curve_to(cr, 600, 110, 300, 110, 90, 146);
    cairo_close_path(cr);
    Fill(cr, Hex(0xf0564a), Hex(0xc22a25), 30, 146);
    cairo_move_to(cr, 100, 66);
    cairo_curve_to(cr, 300, 32, 600, 32, 800, 66);
    Stroke(cr, Hex(0xffd95a), 5);
    cairo_move_to(cr, 100, 136);
    cairo_curve_to(cr, 300, 100, 600, 100, 800, 136);
    Stroke(cr, Hex(0xffd95a), 5);
    // Snow along the top, holly in the middle, little dice at the sides.
    cairo_move_to(cr, 96, 56);
    for (int i = 0; i <= 12; ++i) {
        const double x = 96 + i * 59;
        // Lifts the snow's bumps along the ribbon's arc: at i = 6, y is 56 - 36 * 0.9 = 23.6, a
        // little above the ribbon's own top edge of 29 there.
        const double y = 56 - 36 * std::sin(kPi * i / 12.0) * 0.9;
        cairo_curve_to(cr, x + 10, y - 16, x + 40, y - 16, x + 59, y - 2);
    }
    cairo_line_to(cr, 810, 62);
    cairo_curve_to(cr, 600, 34, 300, 34, 96, 62);
    cairo_close_path(cr);
    art::Set(cr, Hex(0xffffff));
    cairo_fill(cr);
    Holly(cr, 450, 30, 58);
    Die(cr, 190, 92, 56, -0.3);
    Die(cr, 710, 92, 56, 0.3);
    Snowflake(cr, 300, 84, 20, {1, 1, 1, 0.9}, 4);
    Snowflake(cr, 600, 84, 20, {1, 1, 1, 0.9}, 4);
    return s.Image();
}

engine::PixelImage NoticeScene() {
    art::Surface s(820, 560);
    cairo_t* cr = s.cr();
    // A night sky window with snow, the snowy ground.
    art::RoundRect(cr, 10, 10, 800, 540, 40);
    Fill(cr, Hex(0x2f5fa8), Hex(0x8ec4f0), 10, 550);
    art::RoundRect(cr, 10, 10, 800, 540, 40);
    // The outline is built again because Fill emptied the path. This clip stays in force until the
    // surface is finished, so all that follows is cut to the window's rounded shape.
    cairo_clip(cr);
    // Placed before the ground, which then covers the dots that fall below its edge.
    SnowDots(cr, 820, 380, 17, 70, 0.8);
    cairo_move_to(cr, 0, 420);
    cairo_curve_to(cr, 200, 380, 560, 400, 820, 380);
    cairo_line_to(cr, 820, 560);
    cairo_line_to(cr, 0, 560);
    cairo_close_path(cr);
    Fill(cr, Hex(0xffffff), Hex(0xdbe9f6), 380, 560);
    // The board on the snow: a ring of squares round a green field, a die on it.
    cairo_save(cr);
    cairo_translate(cr, 500, 420);
    // Halving the height lays the square board flat on the snow, and the part up to the restore is
    // drawn as if seen from straight above. The dice come after the restore so that they stand
    // upright and aren't squashed.
    cairo_scale(cr, 1, 0.5);
    art::RoundRect(cr, -200, -200, 400, 400, 36);
    art::Set(cr, Hex(0x8a5a34));
    cairo_fill(cr);
    art::RoundRect(cr, -188, -188, 376, 376, 28);
    art::Set(cr, Hex(0xfff4dd));
    cairo_fill(cr);
    const art::Colour squares[] = {Hex(0xe8453c), Hex(0x3faa5c), Hex(0xffcf3f), Hex(0x3f8df0)};
    for (int i = 0; i < 24; ++i) {
        const int side = i / 6, k = i % 6;
        double x = -180 + k * 60, y = -180;
        if (side == 1) x = 120, y = -180 + k * 60;
        if (side == 2) x = 120 - k * 60, y = 120;
        if (side == 3) x = -180, y = 120 - k * 60;
        art::RoundRect(cr, x + 3, y + 3, 54, 54, 10);
        art::Set(cr, squares[i % 4]);
        cairo_fill(cr);
    }
    art::RoundRect(cr, -116, -116, 232, 232, 20);
    art::Set(cr, Hex(0x2f8a4a));
    cairo_fill(cr);
    cairo_restore(cr);
    Die(cr, 480, 400, 80, 0.25);
    Die(cr, 560, 392, 64, -0.4);
    // The tree beside the board, gifts under it.
    Tree(cr, 170, 480, 400);
    Gift(cr, 110, 500, 70, 54, Hex(0x3f8df0), Hex(0xffffff));
    Gift(cr, 250, 506, 84, 62, Hex(0xe8453c), Hex(0xffd24a));
    Snowflake(cr, 700, 90, 34, {1, 1, 1, 0.9}, 5);
    Snowflake(cr, 360, 70, 24, {1, 1, 1, 0.85}, 4);
    return s.Image();
}

engine::PixelImage Padlock() {
    art::Surface s(420, 420);
    cairo_t* cr = s.cr();
    Circle(cr, 210, 220, 190);
    cairo_pattern_t* glow = cairo_pattern_create_radial(210, 220, 20, 210, 220, 190);
    cairo_pattern_add_color_stop_rgba(glow, 0, 0.75, 0.9, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1, 0.55, 0.8, 1, 0);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    // The shackle, then the body with a snowflake and the keyhole.
    cairo_arc(cr, 210, 170, 80, kPi, 2 * kPi);
    cairo_line_to(cr, 290, 210);
    Stroke(cr, Hex(0x8d96a3), 34);
    // The left leg is a separate stroke in the same opaque colour, so the joint with the arc
    // doesn't show. Both legs end at y = 210, behind the body that starts at 200 and is painted
    // next.
    cairo_move_to(cr, 130, 210);
    cairo_line_to(cr, 130, 170);
    Stroke(cr, Hex(0x8d96a3), 34);
    cairo_arc(cr, 210, 170, 80, kPi, 1.4 * kPi);
    Stroke(cr, Hex(0xd8dee6), 10);
    art::RoundRect(cr, 95, 200, 230, 180, 34);
    Fill(cr, Hex(0xffd95a), Hex(0xd08a12), 200, 380);
    art::RoundRect(cr, 110, 212, 200, 50, 22);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_fill(cr);
    Snowflake(cr, 210, 290, 46, Hex(0xfff6d0), 7);
    Circle(cr, 210, 286, 16);
    art::Set(cr, Hex(0x6b4300));
    cairo_fill(cr);
    // The slot below the round hole is filled with the colour still set for the circle, so nothing
    // that changes the source may come between the two fills.
    cairo_move_to(cr, 203, 290);
    cairo_line_to(cr, 198, 330);
    cairo_line_to(cr, 222, 330);
    cairo_line_to(cr, 217, 290);
    cairo_close_path(cr);
    cairo_fill(cr);
    Holly(cr, 300, 212, 56);
    return s.Image();
}

// The corner radius of 48 is half of the 96 pixel height, which makes both ends full half circles.
engine::PixelImage Plate() {
    art::Surface s(200, 100);
    cairo_t* cr = s.cr();
    art::RoundRect(cr, 2, 2, 196, 96, 48);
    Fill(cr, Hex(0xf3e4cc), Hex(0xe6d2b0), 2, 98);
    art::RoundRect(cr, 2, 2, 196, 96, 48);
    Stroke(cr, Hex(0xc9a46a), 3);
    return s.Image();
}

engine::PixelImage PackCard() {
    art::Surface s(400, 620);
    cairo_t* cr = s.cr();
    art::SoftShadow(cr, 8, 14, 384, 600, 36, 8, 0.3);
    art::RoundRect(cr, 8, 8, 384, 600, 36);
    Fill(cr, Hex(0x3aa35a), Hex(0x176333), 8, 608);
    art::RoundRect(cr, 8, 8, 384, 600, 36);
    Stroke(cr, Hex(0xffd95a), 8);
    SnowDots(cr, 400, 620, 5, 40, 0.35);
    // A ribbon across the top corner and a bow.
    cairo_save(cr);
    // The ribbon is drawn across the whole width and trimmed by this clip to the card's rounded
    // outline. The restore lifts the clip before the holly is drawn.
    art::RoundRect(cr, 8, 8, 384, 600, 36);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 96, 400, 26);
    Fill(cr, Hex(0xf0564a), Hex(0xb8211f), 96, 122);
    cairo_restore(cr);
    Holly(cr, 200, 100, 44);
    return s.Image();
}

engine::PixelImage GreenButton() {
    art::Surface s(240, 136);
    // The namespace is needed here: an unqualified Plate would find the function above, which
    // takes no arguments and hides the shared one.
    art::Plate(s.cr(), 4, 4, 232, 128, 56, Hex(0x4cc35a));
    return s.Image();
}

// The shop's video offer: a play sign, a waiting ring and the page dots.
engine::PixelImage PlayIcon() {
    art::Surface s(96, 96);
    cairo_t* cr = s.cr();
    Circle(cr, 48, 48, 44);
    Fill(cr, Hex(0xffffff), Hex(0xdfe8f2), 4, 92);
    // The corners average to about (48.7, 48), so the triangle looks centred in the disc although
    // its left edge is nearer to the middle than its tip.
    cairo_move_to(cr, 38, 28);
    cairo_line_to(cr, 70, 48);
    cairo_line_to(cr, 38, 68);
    cairo_close_path(cr);
    art::Set(cr, Hex(0x2e9b3a));
    cairo_fill(cr);
    return s.Image();
}

engine::PixelImage Spinner() {
    art::Surface s(96, 96);
    cairo_t* cr = s.cr();
    for (int i = 0; i < 8; ++i) {
        const double a = i * 3.14159265 / 4;
        // The dots grow and become denser clockwise, from radius 5 and alpha 0.3 to 11.3 and 0.93,
        // so the ring reads as a trail behind its largest dot. The outermost reach is 34 + 11.3 =
        // 45.3 from the centre, inside the 48 available.
        Circle(cr, 48 + 34 * std::cos(a), 48 + 34 * std::sin(a), 5 + i * 0.9);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.3 + i * 0.09);
        cairo_fill(cr);
    }
    return s.Image();
}

engine::PixelImage Dot() {
    art::Surface s(40, 40);
    cairo_t* cr = s.cr();
    Circle(cr, 20, 20, 17);
    Fill(cr, Hex(0xffffff), Hex(0xffe7a0), 3, 37);
    return s.Image();
}

// The ladder's avatar backing, a frame for the frame preview, the earned tick and a soft glow.
engine::PixelImage HeadBg() {
    art::Surface s(160, 160);
    cairo_t* cr = s.cr();
    Circle(cr, 80, 80, 74);
    Fill(cr, Hex(0xbfe3ff), Hex(0x5b9bd5), 6, 154);
    Circle(cr, 80, 62, 26);
    art::Set(cr, Hex(0xffffff, 0.85));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 80, 128);
    // Squashed to 0.6, the circle becomes a pair of shoulders with its top near y = 102. The head
    // ends at 88, so the two translucent shapes don't overlap and both keep the same tone.
    cairo_scale(cr, 1, 0.6);
    Circle(cr, 0, 0, 44);
    cairo_restore(cr);
    art::Set(cr, Hex(0xffffff, 0.85));
    cairo_fill(cr);
    return s.Image();
}

engine::PixelImage HeadFrame() {
    art::Surface s(200, 200);
    cairo_t* cr = s.cr();
    // Only the ring is stroked, so the middle stays transparent out to a radius of 80.
    Circle(cr, 100, 100, 88);
    Stroke(cr, Hex(0xf5b92a), 16);
    for (int i = 0; i < 8; ++i) {
        const double a = i * 3.14159265 / 4;
        art::Star(cr, 100 + 88 * std::cos(a), 100 + 88 * std::sin(a), 14, 6);
        art::Set(cr, Hex(0xfff3a0));
        cairo_fill(cr);
    }
    return s.Image();
}

engine::PixelImage Check() {
    art::Surface s(96, 96);
    cairo_t* cr = s.cr();
    Circle(cr, 48, 48, 42);
    Fill(cr, Hex(0x7ee07a), Hex(0x2e9b3a), 6, 90);
    Circle(cr, 48, 48, 42);
    Stroke(cr, Hex(0xffffff), 5);
    cairo_move_to(cr, 28, 50);
    cairo_line_to(cr, 42, 64);
    cairo_line_to(cr, 70, 34);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Stroke(cr, Hex(0xffffff), 10);
    return s.Image();
}

engine::PixelImage Glow() {
    art::Surface s(200, 200);
    cairo_t* cr = s.cr();
    cairo_pattern_t* g = cairo_pattern_create_radial(100, 100, 10, 100, 100, 98);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.6, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.6, 0);
    cairo_set_source(cr, g);
    // Paints the whole surface without a path. Beyond the outer radius a gradient carries on with
    // its last stop, here fully transparent, so the corners stay empty.
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    return s.Image();
}

engine::PixelImage CloseButton() {
    art::Surface s(104, 104);
    cairo_t* cr = s.cr();
    // A slightly larger dark disc, 4 pixels lower, shows as a thick lower rim under the button's
    // face.
    Circle(cr, 52, 54, 46);
    art::Set(cr, Hex(0x7e1213));
    cairo_fill(cr);
    Circle(cr, 52, 50, 44);
    Fill(cr, Hex(0xff6a5a), Hex(0xc42a25), 6, 94);
    Circle(cr, 52, 50, 44);
    Stroke(cr, Hex(0xffffff), 4);
    cairo_move_to(cr, 36, 34);
    cairo_line_to(cr, 68, 66);
    cairo_move_to(cr, 68, 34);
    cairo_line_to(cr, 36, 66);
    Stroke(cr, Hex(0xffffff), 11);
    return s.Image();
}

// The end panel's backgrounds: the same card, a lit tree and dice for the last chance, a quiet
// snowy night with the board put away for the real end.
engine::PixelImage EndFrame(bool lastChance) {
    // `lastChance` chooses the sky, the snow's seed and what lies beside the tree. Frame, hills
    // and tree are the same in both, so the two backgrounds line up when one replaces the other.
    art::Surface s(940, 1180);
    cairo_t* cr = s.cr();
    art::RoundRect(cr, 6, 6, 928, 1168, 70);
    Fill(cr, Hex(0xd8433c), Hex(0xa8211f), 6, 1174);
    art::RoundRect(cr, 28, 28, 884, 1124, 54);
    Fill(cr, Hex(0xfffaf0), Hex(0xf6ead6), 28, 1152);
    // The picture window in the upper half.
    cairo_save(cr);
    art::RoundRect(cr, 70, 70, 800, 560, 40);
    // The preserving form keeps the path, which the sky's Fill right after it needs; a plain
    // cairo_clip would leave that Fill nothing to paint.
    cairo_clip_preserve(cr);
    if (lastChance)
        Fill(cr, Hex(0x3068b8), Hex(0x9bd0f4), 70, 630);
    else
        Fill(cr, Hex(0x141d3d), Hex(0x3b4f86), 70, 630);
    SnowDots(cr, 940, 560, lastChance ? 11u : 23u, 80, 0.85);
    if (!lastChance) {
        Circle(cr, 730, 170, 52);
        art::Set(cr, Hex(0xfff3c4));
        cairo_fill(cr);
        // A second disc in the tone of the night sky covers part of the moon and leaves a
        // crescent. If the sky's colours change, this one has to follow, or the covering disc
        // becomes visible.
        Circle(cr, 752, 154, 46);
        art::Set(cr, Hex(0x1b2750));
        cairo_fill(cr);
    }
    cairo_move_to(cr, 70, 520);
    cairo_curve_to(cr, 300, 470, 600, 500, 870, 470);
    cairo_line_to(cr, 870, 630);
    cairo_line_to(cr, 70, 630);
    cairo_close_path(cr);
    Fill(cr, Hex(0xffffff), Hex(0xd6e4f2), 470, 630);
    Tree(cr, 260, 590, 420);
    if (lastChance) {
        Die(cr, 560, 520, 110, -0.3);
        Die(cr, 690, 540, 92, 0.35);
        art::Star(cr, 620, 400, 40, 17);
        Fill(cr, Hex(0xffe67a), Hex(0xf0a81e), 360, 440);
    } else {
        Gift(cr, 600, 580, 150, 110, Hex(0x3f8df0), Hex(0xffffff));
        Gift(cr, 740, 590, 100, 76, Hex(0xe8453c), Hex(0xffd24a));
    }
    // The clip has to go before the gold frame is stroked. Its 8 pixel line is centred on the
    // window's edge, so the clip would cut away the outer half, and the upper part of the holly
    // too.
    cairo_restore(cr);
    art::RoundRect(cr, 70, 70, 800, 560, 40);
    Stroke(cr, Hex(0xe0b24a), 8);
    Holly(cr, 470, 70, 70);
    return s.Image();
}

// ---- The board screen -----------------------------------------------------------------------------

engine::PixelImage BoardNight() {
    art::Surface s(1080, 1920);
    cairo_t* cr = s.cr();
    cairo_rectangle(cr, 0, 0, 1080, 1920);
    Fill(cr, Hex(0x0b1a3f), Hex(0x2c5b8f), 0, 1920);
    // Stars, a moon and the falling snow.
    unsigned x = 7;
    for (int i = 0; i < 70; ++i) {
        // The same generator step as in SnowDots, with its own seed and two steps per star. The
        // remainders are used directly as pixels: 0 to 1079 across and 0 to 699 down, well above
        // the hills.
        x = x * 1664525u + 1013904223u;
        const double px = (x >> 8) % 1080;
        x = x * 1664525u + 1013904223u;
        const double py = (x >> 8) % 700;
        // Outer radius and opacity cycle with the index, 5 to 8 pixels and 0.5 to 0.9. The cycles
        // have lengths 4 and 5, so a combination returns only after 20 stars.
        art::Star(cr, px, py, 5 + i % 4, 2);
        cairo_set_source_rgba(cr, 1, 0.97, 0.8, 0.5 + (i % 5) * 0.1);
        cairo_fill(cr);
    }
    Circle(cr, 880, 230, 70);
    cairo_set_source_rgba(cr, 1, 0.98, 0.85, 0.95);
    cairo_fill(cr);
    Circle(cr, 905, 215, 62);
    // The disc that cuts the moon to a crescent has its own gradient, close to the sky's tones at
    // this height.
    Fill(cr, Hex(0x0f2350), Hex(0x163066), 150, 280);
    // Snow hills.
    cairo_move_to(cr, 0, 1350);
    cairo_curve_to(cr, 300, 1250, 700, 1330, 1080, 1240);
    cairo_line_to(cr, 1080, 1920);
    cairo_line_to(cr, 0, 1920);
    cairo_close_path(cr);
    Fill(cr, Hex(0xdce9f7), Hex(0xa9c4e2), 1240, 1920);
    cairo_move_to(cr, 0, 1560);
    cairo_curve_to(cr, 400, 1480, 760, 1600, 1080, 1520);
    cairo_line_to(cr, 1080, 1920);
    cairo_line_to(cr, 0, 1920);
    cairo_close_path(cr);
    Fill(cr, Hex(0xffffff), Hex(0xd2e2f3), 1480, 1920);
    // The far hill rises to the right, from 1350 to 1240, so the two right-hand trees stand 40
    // pixels higher than the left ones.
    for (double tx : {70.0, 170.0, 930.0, 1020.0}) Tree(cr, tx, 1330 + (tx > 500 ? -40 : 0), 180);
    // Comes last so that the snow falls in front of hills and trees.
    SnowDots(cr, 1080, 1920, 42, 160, 0.55);
    return s.Image();
}

// An isometric tile: a diamond top of `top` colour over a thicker side, with a frosted rim.
void TileShape(cairo_t* cr, double w, double h, double depth, art::Colour top, art::Colour side) {
    // The drawing fills a box w wide and h + depth high from the current origin. For 200 x 116
    // with depth 24 that is 200 x 140, which with Tile's offset of (10, 4) fits its 220 x 150
    // surface.
    const double cx = w / 2, cy = h / 2;
    cairo_move_to(cr, 0, cy);
    cairo_line_to(cr, cx, h);
    cairo_line_to(cr, w, cy);
    cairo_line_to(cr, w, cy + depth);
    cairo_line_to(cr, cx, h + depth);
    cairo_line_to(cr, 0, cy + depth);
    cairo_close_path(cr);
    // The side is painted first. Its upper edge runs along the lower edges of the diamond, so the
    // top face drawn next meets it without a gap.
    Fill(cr, side, art::Shade(side, 0.7), cy, h + depth);
    cairo_move_to(cr, cx, 0);
    cairo_line_to(cr, w, cy);
    cairo_line_to(cr, cx, h);
    cairo_line_to(cr, 0, cy);
    cairo_close_path(cr);
    Fill(cr, art::Lighten(top, 0.35), top, 0, h);
    // The rim lies 3 to 4 pixels inside the diamond, so that its 4 pixel line stays on the top
    // face.
    cairo_move_to(cr, cx, 3);
    cairo_line_to(cr, w - 4, cy);
    cairo_line_to(cr, cx, h - 3);
    cairo_line_to(cr, 4, cy);
    cairo_close_path(cr);
    Stroke(cr, Hex(0xffffff, 0.85), 4);
    // Snow on the far edges.
    cairo_move_to(cr, 10, cy - 2);
    cairo_curve_to(cr, cx * 0.5, cy * 0.4, cx * 0.8, 6, cx, 4);
    cairo_curve_to(cr, cx * 1.2, 6, cx * 1.5, cy * 0.4, w - 10, cy - 2);
    Stroke(cr, Hex(0xffffff, 0.6), 6);
}

// `emoji` and `text` may each be null, which leaves that decoration out; with both null the result
// is a plain tile.
engine::PixelImage Tile(art::Colour top, art::Colour side, const char* emoji, const char* text) {
    art::Surface s(220, 150);
    cairo_t* cr = s.cr();
    cairo_translate(cr, 10, 4);
    TileShape(cr, 200, 116, 24, top, side);
    // Back to surface coordinates. The diamond's middle is then (10 + 100, 4 + 58) = (110, 62),
    // where the emoji is centred.
    cairo_identity_matrix(cr);
    if (emoji) art::DrawEmoji(s, emoji, 110, 62, 70);
    // The null check has to stay in front of the call: Text takes a std::string, and one can't be
    // built from a null pointer.
    if (text) art::Text(cr, text, 110, 64, 66, Hex(0xfff3a0), Hex(0x4c1d95));
    return s.Image();
}

// The start tile: an arrow along the way round.
engine::PixelImage StartTile() {
    art::Surface s(220, 150);
    cairo_t* cr = s.cr();
    cairo_translate(cr, 10, 4);
    TileShape(cr, 200, 116, 24, Hex(0xe8453c), Hex(0x9c1b1d));
    cairo_identity_matrix(cr);
    cairo_save(cr);
    cairo_translate(cr, 110, 62);
    // 0.58 is the tile's own ratio, 116 / 200. Points are rotated first and squashed afterwards,
    // although the calls stand the other way round, so the arrow lies in the tile's plane and
    // points to the upper right. Its tip (50, 0) lands at about (145, 41).
    cairo_scale(cr, 1, 0.58);
    cairo_rotate(cr, -kPi / 4);
    cairo_move_to(cr, -46, -14);
    cairo_line_to(cr, 10, -14);
    cairo_line_to(cr, 10, -36);
    cairo_line_to(cr, 50, 0);
    cairo_line_to(cr, 10, 36);
    cairo_line_to(cr, 10, 14);
    cairo_line_to(cr, -46, 14);
    cairo_close_path(cr);
    // Restoring keeps the finished path but ends the squashing, so the gradient's 30 to 100 are
    // surface pixels.
    cairo_restore(cr);
    Fill(cr, Hex(0xfff6c8), Hex(0xffcf3f), 30, 100);
    art::Text(cr, "GO", 110, 36, 26, Hex(0xffffff), Hex(0x7a0c10));
    return s.Image();
}

engine::PixelImage TokenPicture() {
    art::Surface s(140, 170);
    cairo_t* cr = s.cr();
    cairo_save(cr);
    cairo_translate(cr, 70, 150);
    cairo_scale(cr, 1, 0.4);
    Circle(cr, 0, 0, 48);
    cairo_restore(cr);
    // The shadow goes down before the figure. The figure's box reaches y = 82 + 64 = 146 and so
    // covers the shadow's upper part, which starts near 131.
    cairo_set_source_rgba(cr, 0.05, 0.1, 0.25, 0.35);
    cairo_fill(cr);
    art::DrawEmoji(s, "\u2603", 70, 82, 128);
    return s.Image();
}

engine::PixelImage TokenGlow() {
    art::Surface s(200, 110);
    cairo_t* cr = s.cr();
    cairo_save(cr);
    cairo_translate(cr, 100, 55);
    cairo_scale(cr, 1, 0.55);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 10, 0, 0, 95);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.55, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.85, 0.3, 0);
    Circle(cr, 0, 0, 95);
    // The pattern takes on the scale in force when it becomes the source, so the round gradient
    // turns into the same ellipse as the path. Set after the restore, it would be a circle and no
    // longer fit.
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Circle(cr, 0, 0, 70);
    cairo_restore(cr);
    Stroke(cr, Hex(0xfff3a0, 0.9), 4);
    return s.Image();
}

// A white die face with `pips` red pips.
engine::PixelImage DieFace(int pips) {
    art::Surface s(160, 160);
    cairo_t* cr = s.cr();
    art::SoftShadow(cr, 12, 16, 136, 136, 28, 5, 0.3);
    art::RoundRect(cr, 12, 10, 136, 136, 28);
    Fill(cr, Hex(0xffffff), Hex(0xdfe6ee), 10, 146);
    art::RoundRect(cr, 12, 10, 136, 136, 28);
    Stroke(cr, Hex(0xa9b6c6), 4);
    // `c` is the middle column and c - 2 = 78 the middle row, since the face runs from y = 10 to
    // 146. `d` is the distance of the outer pips from the centre.
    const double c = 80, d = 36;
    std::vector<std::pair<double, double>> at;
    switch (pips) {
        case 1: at = {{0, 0}}; break;
        case 2: at = {{-d, -d}, {d, d}}; break;
        case 3: at = {{-d, -d}, {0, 0}, {d, d}}; break;
        case 4: at = {{-d, -d}, {d, -d}, {-d, d}, {d, d}}; break;
        case 5: at = {{-d, -d}, {d, -d}, {0, 0}, {-d, d}, {d, d}}; break;
        // Six pips. Any value other than 1 to 5 ends up here as well; BoardPictures passes 1 to 6.
        default: at = {{-d, -d}, {d, -d}, {-d, 0}, {d, 0}, {-d, d}, {d, d}}; break;
    }
    for (auto [x, y] : at) {
        // A single pip is drawn larger, radius 20 instead of 14. The gradient spans 20 each way in
        // both cases.
        Circle(cr, c + x, c - 2 + y, pips == 1 ? 20 : 14);
        Fill(cr, Hex(0xf0453c), Hex(0xa5131a), c - 2 + y - 20, c - 2 + y + 20);
        Circle(cr, c + x - 4, c - 6 + y, 4);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
        cairo_fill(cr);
    }
    return s.Image();
}

// The round dice button: red, pressed darker, glowing gold in auto mode.
engine::PixelImage DiceButton(int look) {
    art::Surface s(280, 280);
    cairo_t* cr = s.cr();
    // `look` is 0 for the normal button, 1 for pressed and 2 for auto mode, as BoardPictures names
    // them.
    if (look == 2)
        for (int i = 8; i > 0; --i) {
            // Eight faint discs from radius 138 down to 120.5 lie on top of each other, so the
            // glow grows denser towards the button. The largest just fits the surface's half width
            // of 140.
            Circle(cr, 140, 140, 118 + i * 2.5);
            art::Set(cr, Hex(0xfff08a, 0.06));
            cairo_fill(cr);
        }
    // Pressing moves everything but the dark base down by 8. The base is centred at 150, so the
    // face's offset from it shrinks from 10 to 2 and the button looks pushed in.
    const double down = look == 1 ? 8 : 0;
    Circle(cr, 140, 150, 116);
    art::Set(cr, Hex(0x6d0b0f));
    cairo_fill(cr);
    Circle(cr, 140, 140 + down, 112);
    Fill(cr, look == 2 ? Hex(0xffd24a) : Hex(0xff6a55), look == 2 ? Hex(0xe07b00) : Hex(0xc4161c), 28, 252);
    Circle(cr, 140, 140 + down, 112);
    Stroke(cr, Hex(0xffffff, 0.85), 6);
    Snowflake(cr, 140, 140 + down, 96, Hex(0xffffff, 0.18), 5);
    Die(cr, 140, 124 + down, 92, -0.2);
    art::Text(cr, "GO!", 140, 214 + down, 44, Hex(0xffffff), Hex(0x7a0c10));
    return s.Image();
}

engine::PixelImage GlowRing(art::Colour c, int size) {
    art::Surface s(size, size);
    cairo_t* cr = s.cr();
    cairo_pattern_t* g = cairo_pattern_create_radial(size / 2.0, size / 2.0, size * 0.2, size / 2.0, size / 2.0, size / 2.0);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.0);
    // The stop at 0.7 lies between the radii 0.2 and 0.5 of `size`, so the ring is brightest at
    // 0.2 + 0.7 * 0.3 = 0.41. For 540 pixels that is about 221, and the sparkles at 0.42 sit on it
    // at about 227. The colour's own alpha isn't used.
    cairo_pattern_add_color_stop_rgba(g, 0.7, c.r, c.g, c.b, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    Circle(cr, size / 2.0, size / 2.0, size / 2.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        art::Star(cr, size / 2.0 + std::cos(a) * size * 0.42, size / 2.0 + std::sin(a) * size * 0.42, size * 0.03, size * 0.012, 4);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_fill(cr);
    }
    return s.Image();
}

// A gold star on a red medallion: a board point.
engine::PixelImage PointMedal() {
    art::Surface s(120, 120);
    cairo_t* cr = s.cr();
    Circle(cr, 60, 60, 54);
    Fill(cr, Hex(0xff6b57), Hex(0xb71c1c), 6, 114);
    Circle(cr, 60, 60, 54);
    Stroke(cr, Hex(0xffe27a), 5);
    art::Star(cr, 60, 63, 40, 18);
    Fill(cr, Hex(0xfff3a0), Hex(0xf5a300), 22, 100);
    return s.Image();
}

engine::PixelImage CoinStack() {
    art::Surface s(120, 120);
    cairo_t* cr = s.cr();
    for (int i = 3; i >= 0; --i) {
        cairo_save(cr);
        // Odd coins shift right by 6 and even ones left by 4, so the stack looks uneven. The same
        // transform is repeated for the outline below and the two have to stay equal.
        cairo_translate(cr, 60 + (i % 2 ? 6 : -4), 88 - i * 16);
        cairo_scale(cr, 1, 0.45);
        Circle(cr, 0, 0, 40);
        cairo_restore(cr);
        Fill(cr, Hex(0xffe27a), Hex(0xd39a16), 60 - i * 16, 110 - i * 16);
        cairo_save(cr);
        cairo_translate(cr, 60 + (i % 2 ? 6 : -4), 88 - i * 16);
        cairo_scale(cr, 1, 0.45);
        Circle(cr, 0, 0, 40);
        cairo_restore(cr);
        // The path had to be built again after Fill, and the scale is undone before the stroke, so
        // the outline has the same 3 pixel width all round.
        Stroke(cr, Hex(0x9a6a00), 3);
    }
    art::Text(cr, "$", 58, 40, 30, Hex(0xb07800));
    return s.Image();
}

engine::PixelImage DoubleCard() {
    art::Surface s(150, 190);
    cairo_t* cr = s.cr();
    art::SoftShadow(cr, 14, 18, 122, 160, 18, 5, 0.3);
    art::RoundRect(cr, 14, 12, 122, 160, 18);
    Fill(cr, Hex(0x8b5cf6), Hex(0x4c1d95), 12, 172);
    art::RoundRect(cr, 14, 12, 122, 160, 18);
    Stroke(cr, Hex(0xf6c945), 6);
    Die(cr, 58, 70, 52, -0.25);
    Die(cr, 92, 84, 52, 0.25);
    art::Text(cr, "x2", 75, 140, 46, Hex(0xfff3a0), Hex(0x4c1d95));
    return s.Image();
}

engine::PixelImage BarBack() {
    art::Surface s(120, 60);
    cairo_t* cr = s.cr();
    art::RoundRect(cr, 2, 2, 116, 56, 28);
    Fill(cr, Hex(0x0c2146), Hex(0x1b3a6b), 2, 58);
    art::RoundRect(cr, 2, 2, 116, 56, 28);
    Stroke(cr, Hex(0xffffff, 0.9), 4);
    return s.Image();
}

engine::PixelImage BarFill() {
    art::Surface s(120, 48);
    cairo_t* cr = s.cr();
    // The radius of 22 is half of the height of 44, as 28 is half of 56 in BarBack, so both bars
    // have fully round ends.
    art::RoundRect(cr, 2, 2, 116, 44, 22);
    Fill(cr, Hex(0x9cf06a), Hex(0x2f9e3a), 2, 46);
    art::RoundRect(cr, 10, 6, 100, 12, 6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    return s.Image();
}

// A treasure chest, shut or thrown open with light.
engine::PixelImage Chest(bool open) {
    art::Surface s(200, 180);
    cairo_t* cr = s.cr();
    if (open) {
        for (int i = 0; i < 9; ++i) {
            // Nine rays fan out evenly about straight up, 0.28 radians apart and 0.12 wide at the
            // tip. They are painted before the chest, which hides their lower ends.
            const double a = -kPi / 2 + (i - 4) * 0.28;
            cairo_move_to(cr, 100, 80);
            cairo_line_to(cr, 100 + std::cos(a - 0.06) * 95, 80 + std::sin(a - 0.06) * 95);
            cairo_line_to(cr, 100 + std::cos(a + 0.06) * 95, 80 + std::sin(a + 0.06) * 95);
            cairo_close_path(cr);
            art::Set(cr, Hex(0xfff3a0, 0.6));
            cairo_fill(cr);
        }
    }
    art::RoundRect(cr, 30, 80, 140, 80, 10);
    Fill(cr, Hex(0xb5652b), Hex(0x6e3512), 80, 160);
    if (open) {
        // The open lid is a flat slab from y = 30 to 70, leaving a gap of 10 above the body. The
        // shut one is a dome whose foot at 84 overlaps the body by 4, so no seam shows.
        art::RoundRect(cr, 30, 30, 140, 40, 10);
    } else {
        cairo_move_to(cr, 30, 84);
        cairo_curve_to(cr, 30, 30, 170, 30, 170, 84);
        cairo_close_path(cr);
    }
    Fill(cr, Hex(0xc97a3a), Hex(0x8a4419), 30, 84);
    for (double bx : {52.0, 148.0}) {
        // Both cases end at y = 160, the bottom of the body: 30 + 130 and 44 + 116.
        cairo_rectangle(cr, bx - 8, open ? 30 : 44, 16, open ? 130 : 116);
        Fill(cr, Hex(0xffe27a), Hex(0xd39a16), 30, 160);
    }
    art::RoundRect(cr, 88, 86, 24, 30, 5);
    Fill(cr, Hex(0xfff1a8), Hex(0xc98a00), 86, 116);
    return s.Image();
}

// The tree with the decorations of `level` completed levels: a bare fir first, then a ribbon,
// lights, gingerbread men, snowflakes, stockings, bells, a star, the lit star and its glow.
engine::PixelImage DecoratedTree(int level) {
    art::Surface s(360, 440);
    cairo_t* cr = s.cr();
    // The tree has the proportions used in Tree, written out again because the baubles and
    // garlands differ; a change of shape has to be made in both. With these numbers the star's tip
    // comes to y = 21 and the trunk ends near 428 of 440.
    const double cx = 180, base = 420, height = 380, w = height * 0.62;
    // The highest level's glow is tested first because it has to lie behind the tree. The other
    // checks go upwards, and each level keeps the decorations of those before it.
    if (level >= 9)
        for (int i = 10; i > 0; --i) {
            Circle(cr, cx, base - height * 0.5, 120 + i * 8);
            art::Set(cr, Hex(0xfff1a0, 0.04));
            cairo_fill(cr);
        }
    art::RoundRect(cr, cx - w * 0.09, base - height * 0.12, w * 0.18, height * 0.14, 4);
    Fill(cr, Hex(0x8a5a34), Hex(0x5a3a1e), base - height * 0.12, base);
    for (int tier = 0; tier < 3; ++tier) {
        const double top = base - height * (0.95 - tier * 0.25);
        const double bottom = base - height * (0.55 - tier * 0.2);
        const double half = w * (0.28 + tier * 0.11);
        cairo_move_to(cr, cx, top);
        cairo_curve_to(cr, cx + half * 0.4, top + (bottom - top) * 0.5, cx + half * 0.8, bottom - 8, cx + half, bottom);
        cairo_curve_to(cr, cx + half * 0.3, bottom + 10, cx - half * 0.3, bottom + 10, cx - half, bottom);
        cairo_curve_to(cr, cx - half * 0.8, bottom - 8, cx - half * 0.4, top + (bottom - top) * 0.5, cx, top);
        cairo_close_path(cr);
        Fill(cr, Hex(0x3fae5e), Hex(0x1a6e36), top, bottom);
        // Snow on each tier's tips.
        cairo_move_to(cr, cx - half * 0.9, bottom - 4);
        cairo_curve_to(cr, cx - half * 0.3, bottom + 6, cx + half * 0.3, bottom + 6, cx + half * 0.9, bottom - 4);
        Stroke(cr, Hex(0xffffff, 0.8), 5);
    }
    // Row height and half width on each tier, shared by the decorations below. Tiers 0, 1 and 2
    // give y = 184.4, 264.2 and 344, and half widths of about 52, 78 and 104, so the stockings at
    // tierY(2) + 32 hang at y = 376.
    auto tierY = [&](int tier) { return base - height * (0.62 - tier * 0.21); };
    auto tierHalf = [&](int tier) { return w * (0.22 + tier * 0.11); };
    if (level >= 1)  // a ribbon
        for (int tier = 0; tier < 3; ++tier) {
            const double y = tierY(tier), half = tierHalf(tier);
            cairo_move_to(cr, cx - half, y - 12);
            cairo_curve_to(cr, cx - half * 0.3, y + 12, cx + half * 0.3, y + 12, cx + half, y - 12);
            Stroke(cr, Hex(0xe8373b), 7);
        }
    if (level >= 2)  // lights
        for (int tier = 0; tier < 3; ++tier)
            for (int i = 0; i < 5; ++i) {
                const double f = -0.8 + i * 0.4, half = tierHalf(tier);
                // Five lights at -0.8 to 0.8 of the half width, the middle ones up to 6 pixels
                // lower so that the row sags.
                Circle(cr, cx + half * f, tierY(tier) - 22 + (1 - f * f) * 6, 5);
                art::Set(cr, i % 2 ? Hex(0xfff27a) : Hex(0x7ad0ff));
                cairo_fill(cr);
            }
    if (level >= 3)  // gingerbread men
        for (auto [x, y] : {std::pair{cx - 50, tierY(2) + 10}, {cx + 44, tierY(1) + 12}}) {
            Circle(cr, x, y - 12, 8);
            art::RoundRect(cr, x - 9, y - 5, 18, 22, 6);
            art::Set(cr, Hex(0xc07a3a));
            cairo_fill(cr);
            cairo_move_to(cr, x - 16, y);
            cairo_line_to(cr, x + 16, y);
            Stroke(cr, Hex(0xc07a3a), 6);
        }
    if (level >= 4)  // snowflakes
        for (auto [x, y] : {std::pair{cx + 60, tierY(2) + 4}, {cx - 40, tierY(1) + 4}, {cx + 20, tierY(0) + 6}})
            Snowflake(cr, x, y, 12, Hex(0xffffff), 2.5);
    if (level >= 5)  // stockings
        for (double x : {cx - 90.0, cx + 80.0}) {
            const double y = tierY(2) + 32;
            cairo_move_to(cr, x - 7, y - 14);
            cairo_line_to(cr, x + 7, y - 14);
            cairo_line_to(cr, x + 7, y + 4);
            cairo_line_to(cr, x + 16, y + 8);
            cairo_line_to(cr, x + 12, y + 16);
            cairo_line_to(cr, x - 7, y + 12);
            cairo_close_path(cr);
            art::Set(cr, Hex(0xd81e2a));
            cairo_fill(cr);
            cairo_rectangle(cr, x - 8, y - 18, 16, 6);
            art::Set(cr, Hex(0xffffff));
            cairo_fill(cr);
        }
    if (level >= 6)  // bells
        for (auto [x, y] : {std::pair{cx - 20, tierY(2) + 20}, {cx + 28, tierY(0) + 14}}) {
            cairo_move_to(cr, x - 10, y + 8);
            cairo_curve_to(cr, x - 10, y - 14, x + 10, y - 14, x + 10, y + 8);
            cairo_close_path(cr);
            Fill(cr, Hex(0xffe27a), Hex(0xd39a16), y - 12, y + 8);
        }
    if (level >= 7) {  // the star
        art::Star(cr, cx, base - height * 0.97, height * 0.08, height * 0.035);
        // At level 7 the star is a dull gold, and from level 8 on it takes bright colours together
        // with the rays below.
        Fill(cr, level >= 8 ? Hex(0xfff6a8) : Hex(0xd8c070), level >= 8 ? Hex(0xffb020) : Hex(0xa08a40),
             base - height * 1.05, base - height * 0.89);
    }
    if (level >= 8)  // lit
        for (int i = 0; i < 8; ++i) {
            const double a = i * kPi / 4, sy = base - height * 0.97;
            cairo_move_to(cr, cx + std::cos(a) * 34, sy + std::sin(a) * 34);
            cairo_line_to(cr, cx + std::cos(a) * 52, sy + std::sin(a) * 52);
            Stroke(cr, Hex(0xfff3a0, 0.9), 4);
        }
    return s.Image();
}

// The guide's cut-out: a clear disc in a dark square that the overlay continues around.
engine::PixelImage GuideHole() {
    art::Surface s(256, 256);
    cairo_t* cr = s.cr();
    cairo_rectangle(cr, 0, 0, 256, 256);
    // Starts the circle apart from the rectangle; otherwise a line would join the rectangle's
    // corner to the arc and become part of the shape.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 128, 128, 120, 2 * kPi, 0);
    // Under the even-odd rule a point inside both the rectangle and the circle counts as outside,
    // so the disc stays fully transparent and only the surround is tinted.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgba(cr, 0.02, 0.04, 0.1, 0.72);
    cairo_fill(cr);
    return s.Image();
}

engine::PixelImage HelpButton() {
    art::Surface s(110, 110);
    cairo_t* cr = s.cr();
    Circle(cr, 55, 57, 48);
    art::Set(cr, Hex(0x0f2f80));
    cairo_fill(cr);
    Circle(cr, 55, 53, 46);
    Fill(cr, Hex(0x6fb1ff), Hex(0x1d4ed8), 7, 99);
    art::Text(cr, "?", 55, 55, 64, Hex(0xffffff), Hex(0x0f2f80));
    return s.Image();
}

engine::PixelImage Ladder() {
    art::Surface s(130, 130);
    cairo_t* cr = s.cr();
    art::RoundRect(cr, 6, 8, 118, 116, 26);
    Fill(cr, Hex(0x6fd38a), Hex(0x1d7a3e), 8, 124);
    art::RoundRect(cr, 6, 8, 118, 116, 26);
    Stroke(cr, Hex(0xffffff, 0.9), 4);
    Gift(cr, 65, 104, 66, 52, Hex(0xe8453c), Hex(0xffd24a));
    return s.Image();
}

}  // namespace

std::vector<Picture> BoardPictures() {
    // The same prefix is written again in BoardSkeletons, whose animations refer to these pictures
    // by full path.
    const std::string root = "Sprites/ChristmasBoard/";
    std::vector<Picture> p;
    p.push_back({root + "Night", BoardNight()});
    p.push_back({root + "TileNormal", Tile(Hex(0xbfe0ff), Hex(0x4d7fb8), nullptr, nullptr)});
    p.push_back({root + "TileStart", StartTile()});
    p.push_back({root + "TileEvent", Tile(Hex(0xb48cff), Hex(0x5b2fa8), nullptr, "?")});
    p.push_back({root + "TileGame", Tile(Hex(0x8ee6a0), Hex(0x2e8a4a), "\U0001F579", nullptr)});
    p.push_back({root + "Token", TokenPicture()});
    p.push_back({root + "TokenGlow", TokenGlow()});
    for (int face = 1; face <= 6; ++face) p.push_back({root + "Die" + std::to_string(face), DieFace(face)});
    p.push_back({root + "DiceButton", DiceButton(0)});
    p.push_back({root + "DiceButtonPressed", DiceButton(1)});
    p.push_back({root + "DiceButtonAuto", DiceButton(2)});
    p.push_back({root + "AutoGlow", GlowRing(Hex(0xffd24a), 540)});
    p.push_back({root + "DiceLight", GlowRing(Hex(0x9fe4ff), 300)});
    p.push_back({root + "Points", PointMedal()});
    p.push_back({root + "Coins", CoinStack()});
    p.push_back({root + "DoubleCard", DoubleCard()});
    p.push_back({root + "BarBack", BarBack()});
    p.push_back({root + "BarFill", BarFill()});
    p.push_back({root + "ChestShut", Chest(false)});
    p.push_back({root + "ChestOpen", Chest(true)});
    // The number in the name is the count of completed levels, 0 to 9, and also the index into
    // kTree in BoardSkeletons.
    for (int level = 0; level < 10; ++level) p.push_back({root + "Tree" + std::to_string(level), DecoratedTree(level)});
    p.push_back({root + "GuideHole", GuideHole()});
    p.push_back({root + "Help", HelpButton()});
    p.push_back({root + "Ladder", Ladder()});
    {
        art::Surface gift(140, 140);
        Gift(gift.cr(), 70, 126, 96, 76, Hex(0x3f8df0), Hex(0xffffff));
        p.push_back({root + "BoxGift", gift.Image()});
    }
    // The same drawing as "Coins", stored under a second name.
    p.push_back({root + "BoxGold", CoinStack()});
    // 136 is the font's own strike size, so no enlargement is asked for. Emoji throws when the
    // font or glyph is missing, and then no list is returned at all.
    p.push_back({root + "Hand", art::Emoji("\U0001F446", 136)});
    return p;
}

std::vector<File> BoardSkeletons() {
    // One animation: its name, how long it runs, whether it repeats, and the single picture it
    // shows.
    struct Anim {
        const char* name;
        double duration;
        bool loop;
        std::string image;
    };
    const std::string pics = "Sprites/ChristmasBoard/";
    // Builds one JSON file from a list of animations. `name` serves both as the file name and as
    // the "name" inside the file, so the two can't drift apart.
    auto skeleton = [](const std::string& name, const std::vector<Anim>& anims) {
        nlohmann::json list = nlohmann::json::array();
        for (const Anim& a : anims)
            list.push_back({{"name", a.name}, {"duration", a.duration}, {"loop", a.loop}, {"image", a.image}});
        const nlohmann::json json = {{"name", name}, {"animations", list}};
        return File{"Spines/ChristmasBoard/" + name + ".json", json.dump()};
    };
    std::vector<Anim> tree;
    // The order matters: entry i is shown with the picture Tree<i>. "ani_star" at index 7, for
    // instance, gets the tree on which level 7 has just added the star.
    static const char* kTree[] = {"idle",          "ani_ribbon",    "ani_light", "ani_gingerbreadmen", "ani_snowflakes",
                                  "ani_stockings", "ani_bells",     "ani_star",  "ani_lightupstar",    "ani_lightupstar_idle"};
    // Only the last entry loops, the lit star's idle; the first nine, "idle" included, play once.
    for (int i = 0; i < 10; ++i) tree.push_back({kTree[i], 1.0, i == 9, pics + "Tree" + std::to_string(i)});
    return {
        skeleton("DiceButton", {{"Press", 0.15, false, pics + "DiceButtonPressed"},
                                {"Bounce", 0.25, false, pics + "DiceButton"},
                                {"LongPress", 0.4, false, pics + "DiceButtonAuto"},
                                {"idle_long", 1.0, true, pics + "DiceButtonAuto"},
                                {"Obtain", 0.4, false, pics + "DiceButton"}}),
        skeleton("AutoGlow", {{"LongPress", 0.4, false, pics + "AutoGlow"}, {"idle_long", 1.0, true, pics + "AutoGlow"}}),
        skeleton("Tree", tree),
        skeleton("Chest", {{"idle", 1.0, true, pics + "ChestShut"}, {"active", 0.5, false, pics + "ChestOpen"}}),
        skeleton("AwardBox", {{"active", 0.5, false, pics + "ChestOpen"}, {"idle", 1.0, true, pics + "ChestShut"}}),
        skeleton("DoubleCard", {{"Appear", 0.6, false, pics + "DoubleCard"}, {"idle", 1.0, true, pics + "DoubleCard"}}),
        skeleton("Hint", {{"03", 1.2, false, pics + "Hand"}}),
        skeleton("TokenGlow", {{"play", 0.3, false, pics + "TokenGlow"}, {"idle", 1.0, true, pics + "TokenGlow"}}),
        skeleton("BuyDice", {{"Press1", 0.3, false, pics + "Die5"}, {"Press2", 0.3, false, pics + "Die6"}}),
        skeleton("GuideHand", {{"01", 0.6, false, pics + "Hand"}}),
    };
}

std::vector<Picture> Pictures() {
    std::vector<Picture> p;
    p.push_back({"Sprites/Christmas/Icon", EventIcon()});
    p.push_back({"Sprites/Christmas/GiftIcon", GiftIcon()});
    p.push_back({"Sprites/Christmas/Die", DieIcon()});
    p.push_back({"Sprites/Christmas/Coins", Coins()});
    p.push_back({"Sprites/Christmas/ClockFace", ClockFace()});
    p.push_back({"Sprites/Christmas/ClockHand", ClockHand()});
    p.push_back({"Sprites/Christmas/Card", Card()});
    p.push_back({"Sprites/Christmas/Banner", Banner()});
    p.push_back({"Sprites/Christmas/NoticeScene", NoticeScene()});
    p.push_back({"Sprites/Christmas/Padlock", Padlock()});
    p.push_back({"Sprites/Christmas/Plate", Plate()});
    p.push_back({"Sprites/Christmas/PackCard", PackCard()});
    p.push_back({"Sprites/Christmas/GreenButton", GreenButton()});
    p.push_back({"Sprites/Christmas/CloseButton", CloseButton()});
    p.push_back({"Sprites/Christmas/PlayIcon", PlayIcon()});
    p.push_back({"Sprites/Christmas/Spinner", Spinner()});
    p.push_back({"Sprites/Christmas/Dot", Dot()});
    p.push_back({"Sprites/Christmas/HeadBg", HeadBg()});
    p.push_back({"Sprites/Christmas/HeadFrame", HeadFrame()});
    p.push_back({"Sprites/Christmas/Check", Check()});
    p.push_back({"Sprites/Christmas/Glow", Glow()});
    // `true` gives the last chance picture under number 01, `false` the final end under 02.
    p.push_back({"Christmas/christmas_frame_img_01", EndFrame(true)});
    p.push_back({"Christmas/christmas_frame_img_02", EndFrame(false)});
    return p;
}

// The event icon's animation: one looping "idle" that shows the picture Pictures stores as
// "Sprites/Christmas/Icon".
File IconSkeleton() {
    const nlohmann::json skeleton = {
        {"name", "Icon"},
        {"animations", nlohmann::json::array({{{"name", "idle"}, {"duration", 1.5}, {"loop", true},
                                                {"image", "Sprites/Christmas/Icon"}}})}};
    return {"Spines/Christmas/Icon.json", skeleton.dump()};
}

}  // namespace contentgen::christmas
