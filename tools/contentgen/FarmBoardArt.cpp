// The farm board's own art, which travels in the farm theme's bundle: the two clouds over the
// areas still closed (a bright puffy one for the next area, a greyer one beyond), the lock marker
// (a golden padlock plate with a window for the key level's item, shut and open, and its glow), the
// key, the earth plot (bare tilled soil, a sprout, a ripe row of wheat), the sickle, the cow in its
// five moods with its heart and milk counter, the stash basket and the cow's no-milk tip; with the
// skeletons that name them.
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "Art.h"
#include "MergeThemeContent.h"

namespace contentgen {

namespace {

using art::Colour;

// Both public functions build their keys from this prefix, so a skeleton's image key matches a
// picture's key exactly. The slash at the end is part of it because file names are appended
// directly: theme 3 gives "Textures/Texture/NewMerge/3/".
std::string Folder(int theme) {
    return "Textures/Texture/NewMerge/" + std::to_string(theme) + "/";
}

// Only lays down the circle; the caller sets a colour and fills or strokes it. It starts a new
// path, so anything still pending on the context is dropped, and shapes that must be painted
// together cannot be gathered by calling it repeatedly.
void Disc(cairo_t* cr, double x, double y, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * art::kPi);
}

// A puffy cloud of overlapping discs over a flat base, shaded from the top.
engine::PixelImage Cloud(bool near) {
    constexpr int w = 200, h = 180;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    const double puffs[][3] = {{52, 112, 40}, {96, 84, 50}, {146, 102, 42}, {74, 128, 38}, {124, 132, 40},
                               {164, 134, 30}, {36, 140, 28}, {100, 116, 46}};
    // The flag changes colours and opacities only; both clouds share the same puffs and picture
    // size, so one can stand in for the other at the same spot.
    const Colour top = near ? art::Hex(0xffffff) : art::Hex(0xe3e7ee);
    const Colour bottom = near ? art::Hex(0xdcebfb) : art::Hex(0xb3bccb);
    // A soft shadow first, then the body.
    for (const auto& p : puffs) Disc(cr, p[0] + 3, p[1] + 6, p[2]);
    art::Set(cr, {0.25, 0.32, 0.45, near ? 0.18 : 0.22});
    cairo_fill(cr);
    // The body gathers all the puffs into one path before filling, so a single gradient runs from
    // y 30 to 170 across the whole cloud and the overlaps merge instead of showing as separate
    // balls.
    cairo_new_path(cr);
    for (const auto& p : puffs) {
        // Without a new sub-path cairo would draw a straight line from the end of the previous arc
        // to the start of this one.
        cairo_new_sub_path(cr);
        cairo_arc(cr, p[0], p[1], p[2], 0, 2 * art::kPi);
    }
    art::FillVertical(cr, top, bottom, 30, 170);
    cairo_new_path(cr);
    // Highlights on the upper puffs.
    for (int i = 0; i < 3; ++i) {
        // The first three entries of the puff list get a highlight, so their order matters. It
        // sits up and to the left in proportion to the puff: the first, at (52, 112) with radius
        // 40, gets a disc at (40.8, 98) with radius 16.8.
        const auto& p = puffs[i];
        Disc(cr, p[0] - p[2] * 0.28, p[1] - p[2] * 0.35, p[2] * 0.42);
        art::Set(cr, {1, 1, 1, near ? 0.75 : 0.35});
        cairo_fill(cr);
    }
    return s.Image();
}

// Draws the plate around (cx, cy), reaching from 30 above to 62 below. Padlock passes (65, 78),
// which puts it at x 13 to 117 and y 48 to 140 of a 130 x 150 picture. The outline stroke depends
// on FillVertical leaving the path in place.
void PadlockBody(cairo_t* cr, double cx, double cy) {
    art::RoundRect(cr, cx - 52, cy - 30, 104, 92, 18);
    art::FillVertical(cr, art::Hex(0xffe082), art::Hex(0xd4941e), cy - 30, cy + 62);
    cairo_set_line_width(cr, 5);
    art::Set(cr, art::Hex(0x9a6212));
    cairo_stroke(cr);
    // The window the key level's item shows through.
    Disc(cr, cx, cy + 14, 33);
    art::Set(cr, art::Hex(0xfff8e6));
    // Keeps the circle so that the rim below is stroked along the same path.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    art::Set(cr, art::Hex(0xb77a18));
    cairo_stroke(cr);
}

engine::PixelImage Padlock(bool open) {
    constexpr int w = 130, h = 150;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    const double cx = w / 2.0, cy = 78;
    // The shackle, raised and turned aside when open.
    cairo_save(cr);
    if (open) {
        // Read from the last call to the first: the shackle is lifted by 18, then turned about 29
        // degrees counter-clockwise around (95, 48), close to its right foot. That foot moves from
        // (97, 48) to about (88, 31), clear of the plate, while the left one goes from (33, 48) to
        // about (32, 62) and stays hidden behind it.
        cairo_translate(cr, cx + 30, cy - 30);
        cairo_rotate(cr, -0.5);
        cairo_translate(cr, -(cx + 30), -(cy - 30) - 18);
    }
    cairo_new_path(cr);
    // With y pointing down, the angles from pi to 2 pi trace the upper half of the circle, leaving
    // both feet at y 48, the top edge of the plate.
    cairo_arc(cr, cx, cy - 30, 32, art::kPi, 2 * art::kPi);
    cairo_set_line_width(cr, 15);
    art::Set(cr, art::Hex(0x7d8591));
    // The arc is stroked twice: a wide dark band, then a narrow light one on the preserved path,
    // which reads as a shine along the metal.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 6);
    art::Set(cr, art::Hex(0xc9d0da));
    cairo_stroke(cr);
    // Undoes the tilt before the plate is drawn. The plate must come after the shackle so that it
    // covers the feet.
    cairo_restore(cr);
    PadlockBody(cr, cx, cy);
    if (open) {
        for (int i = 0; i < 3; ++i) {
            art::Star(cr, 20 + i * 45, 22 + (i % 2) * 12, 9, 3.5, 4);
            art::Set(cr, art::Hex(0xfff59d));
            cairo_fill(cr);
        }
    }
    return s.Image();
}

// A round light of one 0xRRGGBB colour. Opacity is 0.85 up to radius 10, 0.4 at radius 52.5 and
// zero at radius 95, half the side, so the glow fades out at the picture's edges and its corners
// stay clear.
engine::PixelImage Glow(unsigned colour) {
    constexpr int side = 190;
    art::Surface s(side, side);
    cairo_t* cr = s.cr();
    const Colour c = art::Hex(colour);
    cairo_pattern_t* g = cairo_pattern_create_radial(side / 2.0, side / 2.0, 10, side / 2.0, side / 2.0, side / 2.0);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 0.5, c.r, c.g, c.b, 0.4);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context holds its own reference to the pattern once it is the source, so this releases
    // only the one obtained at creation.
    cairo_pattern_destroy(g);
    return s.Image();
}

// The key is laid out along the x axis around the origin, then turned about 43 degrees
// counter-clockwise, so the bow ends up at the lower left and the tip at the upper right.
// Coordinates and gradient limits inside the save and restore are in the key's own space.
engine::PixelImage Key(bool shine) {
    constexpr int side = 96;
    art::Surface s(side, side);
    cairo_t* cr = s.cr();
    cairo_save(cr);
    cairo_translate(cr, side / 2.0, side / 2.0);
    cairo_rotate(cr, -0.75);
    // The bow, the shaft and two bits.
    cairo_new_path(cr);
    cairo_arc(cr, -22, 0, 17, 0, 2 * art::kPi);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, -22, 0, 8, 2 * art::kPi, 0);
    cairo_rectangle(cr, -6, -6, 46, 12);
    cairo_rectangle(cr, 24, 4, 7, 13);
    cairo_rectangle(cr, 34, 4, 7, 10);
    // Under the even-odd rule a point inside the inner circle is enclosed twice and stays
    // unfilled, which opens the hole in the bow.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    art::FillVertical(cr, art::Hex(0xfff176), art::Hex(0xe09b12), -18, 18);
    cairo_set_line_width(cr, 3);
    art::Set(cr, art::Hex(0x9a6212));
    cairo_stroke(cr);
    cairo_restore(cr);
    if (shine) {
        // Drawn after the restore, so these are plain picture coordinates. The tip of the shaft,
        // (40, 0) before turning, lands near (77, 21), and the star sits beside it.
        art::Star(cr, 72, 22, 12, 4, 4);
        art::Set(cr, {1, 1, 1, 0.95});
        cairo_fill(cr);
    }
    return s.Image();
}

// Tilled soil: a rounded bed with furrows; a sprout or a ripe row on it.
engine::PixelImage Plot(int stage) {
    // Stage 0, like any value other than 1 and 2, leaves the bare bed; the soil is drawn the same
    // way for all stages, so only the crop changes between the pictures.
    constexpr int w = 190, h = 104;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, 70);
    cairo_scale(cr, 1.0, 0.42);
    Disc(cr, 0, 0, 90);
    // Cairo keeps a path in device space, so the squashed circle survives the restore. Restoring
    // before the fill means that colours, gradients and later strokes are not squashed with it.
    cairo_restore(cr);
    art::Set(cr, art::Hex(0x5b3a1e, 0.35));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, 64);
    cairo_scale(cr, 1.0, 0.4);
    Disc(cr, 0, 0, 86);
    cairo_restore(cr);
    // The limits are picture coordinates again: the bed is centred at y 64 with a half height of
    // 86 x 0.4 = 34.4, so it spans about 30 to 98.
    art::FillVertical(cr, art::Hex(0x9a6a3e), art::Hex(0x6e4523), 30, 100);
    // Drops the bed's outline, which would otherwise be stroked together with the furrows.
    cairo_new_path(cr);
    cairo_set_line_width(cr, 4);
    for (int i = -2; i <= 2; ++i) {
        // Furrows shorten away from the middle to stay within the oval: the middle one, at y 64,
        // reaches 62 to either side, and the outermost, at y 44 and 84, reach 46.
        cairo_move_to(cr, w / 2.0 - 62 + std::abs(i) * 8, 64 + i * 10);
        cairo_line_to(cr, w / 2.0 + 62 - std::abs(i) * 8, 64 + i * 10);
    }
    art::Set(cr, art::Hex(0x4e3018, 0.7));
    cairo_stroke(cr);
    if (stage == 1) {
        // A sprout with two leaves in the middle, and sparkles.
        cairo_new_path(cr);
        cairo_move_to(cr, w / 2.0, 62);
        cairo_curve_to(cr, w / 2.0 - 2, 48, w / 2.0 + 2, 38, w / 2.0, 28);
        cairo_set_line_width(cr, 5);
        art::Set(cr, art::Hex(0x4f8a2a));
        cairo_stroke(cr);
        // The sign mirrors one leaf to both sides of the stem, with tips at x 61 and 129.
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, w / 2.0, 34);
            cairo_curve_to(cr, w / 2.0 + side * 10, 14, w / 2.0 + side * 30, 18, w / 2.0 + side * 34, 28);
            cairo_curve_to(cr, w / 2.0 + side * 24, 38, w / 2.0 + side * 8, 40, w / 2.0, 34);
            art::FillVertical(cr, art::Hex(0xa8e063), art::Hex(0x5fa83a), 14, 40);
        }
        for (int i = 0; i < 3; ++i) {
            art::Star(cr, 40 + i * 55, 20 + (i % 2) * 18, 7, 2.5, 4);
            art::Set(cr, art::Hex(0xfff59d));
            cairo_fill(cr);
        }
    } else if (stage == 2) {
        // A ripe row of wheat across the bed.
        for (int i = 0; i < 5; ++i) {
            // Five stalks 28 apart, at x 39, 67, 95, 123 and 151, centred on the bed.
            const double x = w / 2.0 - 56 + i * 28;
            cairo_new_path(cr);
            cairo_move_to(cr, x, 66);
            cairo_line_to(cr, x + 2, 24);
            cairo_set_line_width(cr, 3);
            art::Set(cr, art::Hex(0xb8862b));
            cairo_stroke(cr);
            for (int k = 0; k < 4; ++k)
                for (int side = -1; side <= 1; side += 2) {
                    cairo_save(cr);
                    // The transforms apply to the disc in reverse order: it is stretched into a
                    // grain first, then tilted outward, then moved beside the stalk. Stretching
                    // after the tilt would skew it. Four pairs per stalk sit at y 14, 22, 30 and
                    // 38.
                    cairo_translate(cr, x + 2 + side * 5, 14 + k * 8);
                    cairo_rotate(cr, side * 0.5);
                    cairo_scale(cr, 1.0, 1.9);
                    Disc(cr, 0, 0, 3.6);
                    cairo_restore(cr);
                    art::Set(cr, art::Hex(k % 2 ? 0xf2c14e : 0xe8a93a));
                    cairo_fill(cr);
                }
        }
    }
    return s.Image();
}

engine::PixelImage Sickle() {
    constexpr int side = 130;
    art::Surface s(side, side);
    cairo_t* cr = s.cr();
    // The curved blade.
    cairo_new_path(cr);
    cairo_arc(cr, 70, 58, 42, -2.9, 0.5);
    // The inner edge runs backwards on a smaller circle with a shifted centre, so the two arcs
    // enclose a crescent. There is deliberately no new sub-path here: cairo's joining line forms
    // one end of the blade, and closing the path forms the other.
    cairo_arc_negative(cr, 80, 54, 30, 0.55, -2.7);
    cairo_close_path(cr);
    art::FillVertical(cr, art::Hex(0xf2f5f8), art::Hex(0x9aa6b2), 14, 90);
    cairo_set_line_width(cr, 3);
    art::Set(cr, art::Hex(0x5f6b78));
    cairo_stroke(cr);
    // The wooden handle.
    cairo_new_path(cr);
    cairo_move_to(cr, 104, 86);
    cairo_line_to(cr, 118, 120);
    cairo_set_line_width(cr, 14);
    // The round cap extends the handle by 7, half its width, at both ends, so its top reaches the
    // blade's lower right end near (107, 78).
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    art::Set(cr, art::Hex(0x8d5a2b));
    cairo_stroke(cr);
    return s.Image();
}

// A grassy mound under the cow.
void Meadow(cairo_t* cr, double w, double h) {
    // The mound is a flattened circle near the bottom. For the cow's 280 x 230 picture it is
    // centred at (140, 200), 132 wide to either side and about 37 high, so its lowest part is cut
    // off by the picture's edge.
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h - 30);
    cairo_scale(cr, 1.0, 0.28);
    Disc(cr, 0, 0, w / 2.0 - 8);
    cairo_restore(cr);
    art::FillVertical(cr, art::Hex(0x9ed36a), art::Hex(0x5b9b37), h - 70, h);
    cairo_new_path(cr);
    cairo_set_line_width(cr, 3);
    for (int i = 0; i < 9; ++i) {
        // Nine tufts are spread evenly from x 30 to w - 30, 27.5 apart at width 280. Their blades
        // are collected in one path and stroked once after the loop.
        const double x = 30 + i * (w - 60) / 8.0;
        cairo_move_to(cr, x, h - 26);
        cairo_line_to(cr, x - 4, h - 42);
        cairo_move_to(cr, x + 5, h - 26);
        cairo_line_to(cr, x + 8, h - 40);
    }
    art::Set(cr, art::Hex(0x4c8a2c));
    cairo_stroke(cr);
}

// Two mirrored curves run from the bottom point at cy + r to the notch at cy - 0.45 r and back.
// The control points lie outside the shape; the heart itself reaches only about 0.92 r to either
// side, roughly 20 for a radius of 22.
void Heart(cairo_t* cr, double cx, double cy, double r, Colour c) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy + r);
    cairo_curve_to(cr, cx - r * 1.6, cy - r * 0.1, cx - r * 0.8, cy - r * 1.3, cx, cy - r * 0.45);
    cairo_curve_to(cr, cx + r * 0.8, cy - r * 1.3, cx + r * 1.6, cy - r * 0.1, cx, cy + r);
    cairo_close_path(cr);
    art::FillVertical(cr, art::Lighten(c, 0.35), c, cy - r, cy + r);
    cairo_set_line_width(cr, 2.5);
    art::Set(cr, art::Shade(c, 0.7));
    cairo_stroke(cr);
}

// A milk bottle, full or an empty outline.
void Bottle(cairo_t* cr, double cx, double cy, double scale, bool full) {
    // The bottle is drawn around its own origin, from -27 at the cap to 26 at the base. Strokes
    // are made before the restore, so line widths scale too: 2.5 becomes about 2 in the counter
    // and 3 beside the cow.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    cairo_new_path(cr);
    cairo_move_to(cr, -7, -22);
    cairo_line_to(cr, 7, -22);
    cairo_line_to(cr, 7, -12);
    cairo_curve_to(cr, 14, -8, 14, -4, 14, 0);
    cairo_line_to(cr, 14, 20);
    cairo_curve_to(cr, 14, 24, 12, 26, 8, 26);
    cairo_line_to(cr, -8, 26);
    cairo_curve_to(cr, -12, 26, -14, 24, -14, 20);
    cairo_line_to(cr, -14, 0);
    cairo_curve_to(cr, -14, -4, -14, -8, -7, -12);
    cairo_close_path(cr);
    if (full) {
        art::FillVertical(cr, art::Hex(0xffffff), art::Hex(0xe3eef7), -22, 26);
        cairo_set_line_width(cr, 2.5);
        art::Set(cr, art::Hex(0x6a8fb5));
        cairo_stroke(cr);
        cairo_rectangle(cr, -8, -27, 16, 6);
        art::Set(cr, art::Hex(0x3e88d8));
        cairo_fill(cr);
        cairo_rectangle(cr, -14, 2, 28, 9);
        art::Set(cr, art::Hex(0x3e88d8));
        cairo_fill(cr);
    } else {
        // The empty bottle is mostly transparent and has no cap or label, so whatever was drawn
        // beneath shows through.
        art::Set(cr, {1, 1, 1, 0.25});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2.5);
        art::Set(cr, {0.35, 0.45, 0.55, 0.55});
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// The milk counter: a plate with four bottles, `full` of them filled; `pop` lights bottle `full`.
engine::PixelImage MilkCounter(int full, bool pop, bool sparkle) {
    constexpr int w = 190, h = 56;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    art::RoundRect(cr, 3, 3, w - 6, h - 6, 24);
    art::FillVertical(cr, art::Hex(0xfff7e0), art::Hex(0xf3d9a4), 3, h - 3);
    cairo_set_line_width(cr, 3);
    art::Set(cr, art::Hex(0xb07a33));
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        const double x = 32 + i * 42;
        // Bottles count from 0, so index `full` is the first empty one: with full = 2 the third
        // bottle is lit. With full = 4 nothing is lit, since the loop ends at 3. The light goes
        // down before the bottle so that it stays behind it.
        if (pop && i == full) {
            Disc(cr, x, h / 2.0, 22);
            art::Set(cr, art::Hex(0xfff59d, 0.8));
            cairo_fill(cr);
        }
        Bottle(cr, x, h / 2.0 + 1, 0.82, i < full);
    }
    if (sparkle)
        for (int i = 0; i < 3; ++i) {
            art::Star(cr, 20 + i * 75, 10 + (i % 2) * 34, 8, 3, 4);
            art::Set(cr, art::Hex(0xffe066));
            cairo_fill(cr);
        }
    return s.Image();
}

// The cow on its meadow: 0 waiting, 1 eating the grass, 2 glad with a full pail, 3 full,
// 4 its last milk given.
engine::PixelImage Cow(int mood) {
    constexpr int w = 280, h = 230;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    // Later drawing covers earlier drawing, so the order is meadow, glow, cow, then whatever the
    // mood adds. The cow itself is the same in all five moods; mood 0 adds nothing to it.
    Meadow(cr, w, h);
    if (mood == 2 || mood == 3) {
        // A glow behind a cow with milk to give.
        cairo_pattern_t* g = cairo_pattern_create_radial(140, 120, 20, 140, 120, 130);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.97, 0.75, mood == 2 ? 0.75 : 0.45);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.97, 0.75, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    art::DrawEmoji(s, "\U0001F404", 140, 120, 170);
    if (mood == 1) art::DrawEmoji(s, "\U0001F33F", 58, 170, 62);
    if (mood == 2 || mood == 3) art::DrawEmoji(s, "\U0001F95B", 236, 168, 58);
    if (mood == 2)
        for (int i = 0; i < 4; ++i) {
            art::Star(cr, 40 + i * 66, 28 + (i % 2) * 26, 10, 4, 4);
            art::Set(cr, art::Hex(0xffe066));
            cairo_fill(cr);
        }
    if (mood == 4) {
        // The empty bottle takes almost the same place as the glass of milk in moods 2 and 3, so
        // the milk appears to have been used up.
        Bottle(cr, 236, 172, 1.2, false);
    }
    return s.Image();
}

engine::PixelImage HeartPicture() {
    art::Surface s(64, 58);
    Heart(s.cr(), 32, 30, 22, art::Hex(0xe53950));
    // A small white star on the upper left lobe serves as the heart's shine.
    art::Star(s.cr(), 24, 20, 5, 2, 4);
    art::Set(s.cr(), {1, 1, 1, 0.9});
    cairo_fill(s.cr());
    return s.Image();
}

// The stash: a wicker basket; `glow` while an item drops in, `faded` as it goes.
engine::PixelImage Basket(bool glow, bool faded) {
    constexpr int side = 120;
    art::Surface s(side, side);
    cairo_t* cr = s.cr();
    // The glow is painted before the group is opened, so `faded` has no effect on it.
    if (glow) {
        cairo_pattern_t* g = cairo_pattern_create_radial(60, 60, 10, 60, 60, 60);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.6, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.6, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    // The basket is built on a separate layer and painted once at the end. Applying the opacity to
    // individual parts instead would let the handle and body show through where they overlap. The
    // group must be popped before the image is taken.
    cairo_push_group(cr);
    // The handle.
    cairo_new_path(cr);
    cairo_arc(cr, 60, 52, 38, art::kPi * 1.05, art::kPi * 1.95);
    cairo_set_line_width(cr, 8);
    art::Set(cr, art::Hex(0x8d5a2b));
    cairo_stroke(cr);
    // The body, woven.
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 54);
    cairo_line_to(cr, 106, 54);
    cairo_line_to(cr, 94, 106);
    cairo_curve_to(cr, 92, 110, 90, 112, 86, 112);
    cairo_line_to(cr, 34, 112);
    cairo_curve_to(cr, 30, 112, 28, 110, 26, 106);
    cairo_close_path(cr);
    art::FillVertical(cr, art::Hex(0xd9a25f), art::Hex(0x9c6633), 54, 112);
    cairo_set_line_width(cr, 3);
    art::Set(cr, art::Hex(0x6b4220));
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2);
    for (int i = 1; i < 4; ++i) {
        // Bands at y 68, 82 and 96 pull in by 3 at both ends per step, following the sides as the
        // basket narrows.
        cairo_move_to(cr, 16 + i * 3, 54 + i * 14);
        cairo_line_to(cr, 104 - i * 3, 54 + i * 14);
    }
    for (int i = 1; i < 6; ++i) {
        // Five staves divide the body into six strips. The top is 92 wide and the bottom 68, so
        // the spacing is about 15.3 above and 11.4 below, and the staves lean inward with the
        // sides.
        cairo_move_to(cr, 14 + i * 15.3, 56);
        cairo_line_to(cr, 26 + i * 11.4, 110);
    }
    art::Set(cr, art::Hex(0x7a4b22, 0.8));
    cairo_stroke(cr);
    // The rim comes after the weave and covers the body's top edge at y 54.
    art::RoundRect(cr, 10, 48, 100, 12, 6);
    art::FillVertical(cr, art::Hex(0xe8b877), art::Hex(0xb07a40), 48, 60);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, faded ? 0.45 : 1.0);
    return s.Image();
}

// The cow's tip without milk: a speech bubble asking for a top grass.
engine::PixelImage CowTip() {
    constexpr int w = 240, h = 150;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    art::RoundRect(cr, 6, 6, w - 12, h - 40, 34);
    // The tail is added to the bubble's path, so one fill and one stroke serve both. The bubble
    // ends at y 116 and the tail starts at y 115, so the two meet.
    cairo_move_to(cr, w / 2.0 - 18, h - 35);
    cairo_line_to(cr, w / 2.0 + 10, h - 6);
    cairo_line_to(cr, w / 2.0 + 20, h - 35);
    cairo_close_path(cr);
    art::FillVertical(cr, art::Hex(0xffffff), art::Hex(0xeef6e6), 6, h - 6);
    cairo_set_line_width(cr, 4);
    art::Set(cr, art::Hex(0x6a9b3c));
    cairo_stroke(cr);
    art::DrawEmoji(s, "\U0001F33F", 78, 58, 70);
    // The arrow between the two emoji, as two open lines: the shaft and the head. It reads left to
    // right, grass in and milk out.
    cairo_new_path(cr);
    cairo_move_to(cr, 122, 58);
    cairo_line_to(cr, 148, 58);
    cairo_move_to(cr, 138, 48);
    cairo_line_to(cr, 150, 58);
    cairo_line_to(cr, 138, 68);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    art::Set(cr, art::Hex(0x6a9b3c));
    cairo_stroke(cr);
    art::DrawEmoji(s, "\U0001F95B", 184, 58, 62);
    return s.Image();
}

// One soft round puff of the cloud blowing away (a particle's picture).
engine::PixelImage Puff() {
    constexpr int side = 64;
    art::Surface s(side, side);
    cairo_t* cr = s.cr();
    // The outer radius is 31, one less than half the side, which leaves a clear border so that the
    // puff has no hard edge. It stays nearly solid to about radius 18 and fades from there.
    cairo_pattern_t* g = cairo_pattern_create_radial(side / 2.0, side / 2.0, 2, side / 2.0, side / 2.0, side / 2.0 - 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.55, 1, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    return s.Image();
}

// One animation entry of a skeleton. The JSON library turns the nested braces into an object
// because its inner pairs start with a string. `image` is a picture key without an extension and
// has to be one that MergeFarmPictures produces.
nlohmann::json Anim(const std::string& name, double duration, bool loop, const std::string& image) {
    return {{"name", name}, {"duration", duration}, {"loop", loop}, {"image", image}};
}

}  // namespace

// Renders all 31 pictures of the theme on every call. The theme number affects only the keys, not
// the drawings. The names are repeated in MergeFarmFiles, so a rename must be made in both; the
// clouds, the cow's tip and the puff are not used by any skeleton there.
std::vector<MergePicture> MergeFarmPictures(int theme) {
    const std::string f = Folder(theme);
    std::vector<MergePicture> pictures = {
        {f + "farm_cloud_near", Cloud(true)},
        {f + "farm_cloud_far", Cloud(false)},
        {f + "farm_lock", Padlock(false)},
        {f + "farm_lock_open", Padlock(true)},
        {f + "farm_lock_glow", Glow(0xfff1a8)},
        {f + "farm_key", Key(false)},
        {f + "farm_key_shine", Key(true)},
        {f + "farm_plot_idle", Plot(0)},
        {f + "farm_plot_seeding", Plot(1)},
        {f + "farm_plot_gains", Plot(2)},
        {f + "farm_sickle", Sickle()},
        {f + "farm_cow_idle", Cow(0)},
        {f + "farm_cow_eat", Cow(1)},
        {f + "farm_cow_glad", Cow(2)},
        {f + "farm_cow_full", Cow(3)},
        {f + "farm_cow_end", Cow(4)},
        {f + "farm_heart", HeartPicture()},
        {f + "farm_milk_born", MilkCounter(4, false, true)},
        {f + "farm_milk_end", MilkCounter(0, true, false)},
        {f + "farm_stash", Basket(false, false)},
        {f + "farm_stash_collect", Basket(true, false)},
        {f + "farm_stash_gone", Basket(false, true)},
        {f + "farm_cow_tip", CowTip()},
        {f + "farm_puff", Puff()},
    };
    for (int n = 1; n <= 4; ++n) pictures.push_back({f + "farm_milk_" + std::to_string(n), MilkCounter(n, false, false)});
    // Stops at 3 because the lit bottle is the one after the filled ones, and with four filled
    // there is none left. The case of zero filled is farm_milk_end above.
    for (int n = 1; n <= 3; ++n)
        pictures.push_back({f + "farm_milk_active_" + std::to_string(n), MilkCounter(n, true, true)});
    return pictures;
}

std::vector<MergeTableFile> MergeFarmFiles(int theme) {
    const std::string f = Folder(theme);
    const std::string spines = "Spines/NewMerge/" + std::to_string(theme) + "/";
    // Wraps a list of animations as one compact JSON file; for theme 3, "farm_key" becomes
    // "Spines/NewMerge/3/farm_key.json". The name is used both for the file and inside it, so the
    // two cannot drift apart.
    auto skeleton = [&](const char* name, nlohmann::json animations) {
        return MergeTableFile{spines + name + ".json", nlohmann::json{{"name", name}, {"animations", animations}}.dump()};
    };
    nlohmann::json sickle = nlohmann::json::array();
    // The four swings share one picture and differ only in length: 0.5, 0.6, 0.7 and 0.8.
    for (int n = 1; n <= 4; ++n) sickle.push_back(Anim("active" + std::to_string(n), 0.4 + 0.1 * n, false, f + "farm_sickle"));
    nlohmann::json milk = nlohmann::json::array({Anim("milk_born", 0.667, false, f + "farm_milk_born"),
                                                 Anim("milk(end)", 0.7, false, f + "farm_milk_end")});
    // The idle states loop and cover 1 to 4 bottles; the active ones below play once and cover 1
    // to 3, matching the pictures made for them.
    for (int n = 1; n <= 4; ++n) milk.push_back(Anim("milk_idle" + std::to_string(n), 1.0, true, f + "farm_milk_" + std::to_string(n)));
    for (int n = 1; n <= 3; ++n)
        milk.push_back(Anim("milk_active" + std::to_string(n), 0.5, false, f + "farm_milk_active_" + std::to_string(n)));
    // Animation and picture names do not always correspond: the cow's "milk(born)" shows
    // farm_cow_eat and its "milk(active)" shows farm_cow_glad. Several animations may also share a
    // picture, as the stash's "Appear" and "idle" do, so check the pairs here before replacing a
    // picture.
    return {
        skeleton("farm_plot", {Anim("idle", 1.0, true, f + "farm_plot_idle"), Anim("seeding", 3.333, false, f + "farm_plot_seeding"),
                               Anim("gains", 2.6, false, f + "farm_plot_gains")}),
        skeleton("farm_sickle", sickle),
        skeleton("farm_cow", {Anim("idle", 1.0, false, f + "farm_cow_idle"), Anim("milk(born)", 1.267, false, f + "farm_cow_eat"),
                              Anim("milk(active)", 1.533, false, f + "farm_cow_glad"),
                              Anim("milk(idle)", 1.0, true, f + "farm_cow_full"), Anim("milk(end)", 1.033, false, f + "farm_cow_end")}),
        skeleton("farm_heart", {Anim("eat", 0.8, true, f + "farm_heart")}),
        skeleton("farm_milk", milk),
        skeleton("farm_stash", {Anim("Appear", 0.4, false, f + "farm_stash"), Anim("collect", 0.3, false, f + "farm_stash_collect"),
                                Anim("Disappear", 0.367, false, f + "farm_stash_gone"), Anim("idle", 1.0, true, f + "farm_stash")}),
        skeleton("farm_lock", {Anim("idle", 1.0, true, f + "farm_lock"), Anim("ani_unlock", 1.167, false, f + "farm_lock_open")}),
        skeleton("farm_lock_glow", {Anim("idle", 0.6, false, f + "farm_lock_glow")}),
        skeleton("farm_key", {Anim("idle", 0.7, true, f + "farm_key"), Anim("active", 0.5, false, f + "farm_key_shine")}),
    };
}

}  // namespace contentgen
