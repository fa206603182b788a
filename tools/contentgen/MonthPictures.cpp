// The daily calendar's month pictures (level 500yyyymm, one a month from April 2026): a bright
// landscape composed for the season of its month, with something only that month has (a rainbow,
// tulips, a sailboat, a beach, sunflowers, hay bales, pumpkins, a windmill, a snowman, a frozen
// lake), drawn with cairo at any size. A month's picture
// is the same at every size and in every build (its shapes come from a generator seeded by the
// month).
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Art.h"
#include "Generators.h"

namespace contentgen {

namespace {

using art::Colour;
using art::Hex;

// The season picks the palette, the tree shape and the ground dressing; the month then varies
// colours and adds its own feature on top.
enum class Season { Spring, Summer, Autumn, Winter };

// December, January and February reach the last return, and so does a number outside 1 to 12,
// which therefore draws as winter.
Season SeasonOf(int month) {
    if (month >= 3 && month <= 5) return Season::Spring;
    if (month >= 6 && month <= 8) return Season::Summer;
    if (month >= 9 && month <= 11) return Season::Autumn;
    return Season::Winter;
}

// PaletteOf fills this by position, so the order of the fields is part of its meaning: moving one
// shifts the colours in all four seasons. The far, mid and near colours belong to the three hill
// bands, from back to front.
struct Palette {
    Colour skyTop, skyBottom, sun, far, mid, near, trunk, crown, accent;
};

// Only the crown depends on the month: April's blossom is a deeper pink than that of March and
// May, and October's leaves are redder than those of September and November.
Palette PaletteOf(Season s, int month) {
    switch (s) {
        case Season::Spring:
            return {Hex(0x7cc6f2), Hex(0xfde2ec), Hex(0xfff4b0), Hex(0xa8d8a0), Hex(0x7cc46c), Hex(0x58a84a),
                    Hex(0x8a5a3c), month == 4 ? Hex(0xf7a8c8) : Hex(0xfbd0e0), Hex(0xfff07a)};
        case Season::Summer:
            return {Hex(0x2f8fe0), Hex(0xa8e6ff), Hex(0xffe066), Hex(0x5fb8c8), Hex(0x4cb860), Hex(0x2f9a48),
                    Hex(0x7a4a2c), Hex(0x3fae4a), Hex(0xff6f61)};
        case Season::Autumn:
            return {Hex(0xf59e5a), Hex(0xffe0a8), Hex(0xfff0c0), Hex(0xd8a060), Hex(0xc8783c), Hex(0xa85a2c),
                    Hex(0x6a3a22), month == 10 ? Hex(0xe85a2a) : Hex(0xf2a030), Hex(0xf7c948)};
        case Season::Winter:
            return {Hex(0x5a8fd8), Hex(0xdcecff), Hex(0xfffbe8), Hex(0xc8dcf0), Hex(0xe6f0fa), Hex(0xffffff),
                    Hex(0x5a3e2e), Hex(0x2f7a5a), Hex(0xe84a4a)};
    }
    // Each season returns inside the switch, so this is reached only by a value outside the enum.
    return {};
}

// A hill band from the left edge to the right at `base` (a fraction of the height from the top),
// waving by `amp`, filled with a gradient towards its foot.
void Hill(cairo_t* cr, double size, double base, double amp, double phase, double waves, Colour top, Colour foot) {
    // An old path would be filled together with the hill, so it is dropped first. The outline then
    // runs from the bottom left corner, along the crest and down to the bottom right one.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, size);
    for (int i = 0; i <= 64; ++i) {
        const double u = i / 64.0;
        // The second, weaker sine keeps the crest from looking regular. Together they stray at
        // most 1.4 * amp from the base: with base 0.5 and amp 0.04 the crest stays between 0.444
        // and 0.556 of the height. Lower hills and the rainbow's feet rely on such ranges, so
        // check them when changing a base or an amp.
        const double y = size * (base + amp * std::sin(u * waves * art::kPi + phase) + amp * 0.4 * std::sin(u * 7.3 + phase * 2));
        cairo_line_to(cr, u * size, y);
    }
    cairo_line_to(cr, size, size);
    cairo_close_path(cr);
    art::FillVertical(cr, top, foot, size * (base - amp), size);
    // The next shape must start from an empty path, because cairo_arc joins itself by a line to
    // any current point.
    cairo_new_path(cr);
}

// Here (x, y) is the foot of the trunk and h the approximate height; everything is measured
// upwards from y in parts of h. Winter trees return before taking a number from rng, while the
// others take ten for the crown, and spring and summer ones eighteen more for the dots.
void Tree(cairo_t* cr, double x, double y, double h, const Palette& p, Season s, std::mt19937& rng) {
    std::uniform_real_distribution<double> jitter(-0.12, 0.12);
    art::Set(cr, p.trunk);
    cairo_rectangle(cr, x - h * 0.05, y - h * 0.45, h * 0.1, h * 0.45);
    cairo_fill(cr);
    if (s == Season::Winter) {
        // A pine with snow on its tiers.
        for (int tier = 0; tier < 3; ++tier) {
            // Tiers go from the bottom up, so each overlaps the one beneath. Their half widths are
            // 0.42, 0.32 and 0.22 of h, and the last tip ends at 1.08 * h above the foot.
            const double ty = y - h * (0.3 + tier * 0.22), w = h * (0.42 - tier * 0.1);
            cairo_move_to(cr, x - w, ty);
            cairo_line_to(cr, x + w, ty);
            cairo_line_to(cr, x, ty - h * 0.34);
            cairo_close_path(cr);
            art::Set(cr, p.crown);
            cairo_fill(cr);
            // The snow cap starts halfway up the tier, where the green is half of w to each side;
            // 0.45 leaves a thin green edge around it.
            cairo_move_to(cr, x - w * 0.45, ty - h * 0.17);
            cairo_line_to(cr, x + w * 0.45, ty - h * 0.17);
            cairo_line_to(cr, x, ty - h * 0.34);
            cairo_close_path(cr);
            art::Set(cr, Hex(0xffffff));
            cairo_fill(cr);
        }
        return;
    }
    // A round crown of a few overlapping balls, lighter on top.
    for (int b = 0; b < 5; ++b) {
        // The balls sit at -0.24 to 0.24 of h around the trunk before the jitter. Odd ones are
        // raised by 0.08 * h and drawn darker, which gives the crown its depth.
        const double bx = x + h * (b - 2) * 0.12 + h * jitter(rng), by = y - h * (0.62 + 0.08 * (b % 2)) + h * jitter(rng);
        cairo_arc(cr, bx, by, h * 0.24, 0, 2 * art::kPi);
        art::Set(cr, b % 2 ? art::Shade(p.crown, 0.88) : p.crown);
        cairo_fill(cr);
    }
    cairo_arc(cr, x - h * 0.08, y - h * 0.78, h * 0.12, 0, 2 * art::kPi);
    art::Set(cr, art::Lighten(p.crown, 0.35));
    cairo_fill(cr);
    if (s == Season::Spring || s == Season::Summer) {
        // Blossoms or fruit dotted over the crown.
        std::uniform_real_distribution<double> spot(-0.3, 0.3);
        for (int k = 0; k < 9; ++k) {
            // The dots spread wider than they are tall, up to 0.39 * h sideways and 0.3 * h up or
            // down, to follow the shape of the crown.
            cairo_arc(cr, x + h * spot(rng) * 1.3, y - h * 0.66 + h * spot(rng), h * 0.035, 0, 2 * art::kPi);
            art::Set(cr, s == Season::Spring ? Hex(0xffffff) : p.accent);
            cairo_fill(cr);
        }
    }
}

// The point (x, y) is the middle of the doorstep and w the width of the walls. The roof starts at
// 0.52 * w, a little below the walls' top at 0.55 * w, so no gap shows between them.
void Cottage(cairo_t* cr, double x, double y, double w, Season s, const Palette& p) {
    art::SoftShadow(cr, x - w / 2, y - w * 0.55, w, w * 0.55, 6, w * 0.04, 0.18);
    art::Set(cr, Hex(0xfff5e6));
    cairo_rectangle(cr, x - w / 2, y - w * 0.55, w, w * 0.55);
    cairo_fill(cr);
    cairo_move_to(cr, x - w * 0.62, y - w * 0.52);
    cairo_line_to(cr, x + w * 0.62, y - w * 0.52);
    cairo_line_to(cr, x, y - w * 1.0);
    cairo_close_path(cr);
    art::Set(cr, s == Season::Winter ? Hex(0xffffff) : Hex(0xd8553a));
    cairo_fill(cr);
    art::Set(cr, Hex(0x8a5a3c));
    cairo_rectangle(cr, x - w * 0.1, y - w * 0.3, w * 0.2, w * 0.3);
    cairo_fill(cr);
    for (int side : {-1, 1}) {
        art::Set(cr, Hex(0xffd76a));
        cairo_rectangle(cr, x + side * w * 0.3 - w * 0.08, y - w * 0.42, w * 0.16, w * 0.14);
        cairo_fill(cr);
    }
    (void)p;
}

// The flowers stay in the lowest 14 percent of the picture, on the near hill. Colours go round by
// index, 14 flowers each; in spring the accent equals the yellow in the list, so 28 of the 70 are
// yellow.
void Flowers(cairo_t* cr, double size, const Palette& p, std::mt19937& rng) {
    std::uniform_real_distribution<double> ux(0, 1), uy(0.86, 0.99);
    const Colour petals[] = {Hex(0xff7aa8), Hex(0xfff07a), Hex(0xffffff), Hex(0xb58cff), p.accent};
    for (int k = 0; k < 70; ++k) {
        const double x = ux(rng) * size, y = uy(rng) * size, r = size * 0.009;
        art::Set(cr, petals[k % 5]);
        for (int leaf = 0; leaf < 5; ++leaf) {
            const double a = leaf * 2 * art::kPi / 5;
            // Neighbouring petals are about 1.18 * r apart and 1.5 * r across, so they overlap
            // into a closed ring, and the yellow centre covers the middle.
            cairo_arc(cr, x + std::cos(a) * r, y + std::sin(a) * r, r * 0.75, 0, 2 * art::kPi);
            cairo_fill(cr);
        }
        art::Set(cr, Hex(0xffb02e));
        cairo_arc(cr, x, y, r * 0.55, 0, 2 * art::kPi);
        cairo_fill(cr);
    }
}

void Leaves(cairo_t* cr, double size, std::mt19937& rng) {
    std::uniform_real_distribution<double> u(0, 1);
    const Colour tones[] = {Hex(0xe85a2a), Hex(0xf2a030), Hex(0xc8402a), Hex(0xf7c948)};
    for (int k = 0; k < 60; ++k) {
        cairo_save(cr);
        cairo_translate(cr, u(rng) * size, (0.35 + u(rng) * 0.64) * size);
        cairo_rotate(cr, u(rng) * 2 * art::kPi);
        cairo_scale(cr, size * 0.014, size * 0.007);
        cairo_arc(cr, 0, 0, 1, 0, 2 * art::kPi);
        // The path is not part of what cairo_save keeps, so the turned ellipse survives the
        // restore and is filled afterwards. Without the restore, each leaf would add its move,
        // turn and scale to the next one's.
        cairo_restore(cr);
        art::Set(cr, tones[k % 4]);
        cairo_fill(cr);
    }
}

// The flakes cover the whole height, sky and ground alike, with radii from 0.003 to 0.008 of the
// size.
void Snow(cairo_t* cr, double size, std::mt19937& rng) {
    std::uniform_real_distribution<double> u(0, 1);
    for (int k = 0; k < 160; ++k) {
        cairo_arc(cr, u(rng) * size, u(rng) * size, size * (0.003 + u(rng) * 0.005), 0, 2 * art::kPi);
        art::Set(cr, Hex(0xffffff, 0.85));
        cairo_fill(cr);
    }
}

// The band is 0.12 of the height, with the wave strokes in three rows inside it. MonthPicture
// draws it between the far and the middle hill, so the middle hill's crest overlaps its lower
// part.
void Sea(cairo_t* cr, double size, double top) {
    cairo_rectangle(cr, 0, size * top, size, size * 0.12);
    art::FillVertical(cr, Hex(0x29a3d8), Hex(0x7fd6f0), size * top, size * (top + 0.12));
    cairo_new_path(cr);
    art::Set(cr, Hex(0xffffff, 0.6));
    for (int k = 0; k < 12; ++k) {
        cairo_rectangle(cr, size * (0.04 + k * 0.085), size * (top + 0.03 + (k % 3) * 0.03), size * 0.04, size * 0.006);
        cairo_fill(cr);
    }
}

void Disc(cairo_t* cr, double x, double y, double r, Colour c) {
    cairo_arc(cr, x, y, r, 0, 2 * art::kPi);
    art::Set(cr, c);
    cairo_fill(cr);
}

// The foot of the lowest ball rests on y. The balls overlap slightly (they span 0 to 0.44, 0.42 to
// 0.74 and 0.73 to 0.95 of h), the scarf hides the upper joint, and the hat reaches 1.04 * h.
void Snowman(cairo_t* cr, double x, double y, double h) {
    Disc(cr, x, y - h * 0.22, h * 0.22, Hex(0xffffff));
    Disc(cr, x, y - h * 0.58, h * 0.16, Hex(0xffffff));
    Disc(cr, x, y - h * 0.84, h * 0.11, Hex(0xffffff));
    art::Set(cr, Hex(0xe84a4a));
    cairo_rectangle(cr, x - h * 0.13, y - h * 0.74, h * 0.26, h * 0.05);
    cairo_fill(cr);
    art::Set(cr, Hex(0x2a2a3a));
    cairo_rectangle(cr, x - h * 0.1, y - h * 1.04, h * 0.2, h * 0.12);
    cairo_fill(cr);
    cairo_move_to(cr, x, y - h * 0.84);
    cairo_line_to(cr, x + h * 0.12, y - h * 0.82);
    cairo_line_to(cr, x, y - h * 0.8);
    cairo_close_path(cr);
    art::Set(cr, Hex(0xf29d38));
    cairo_fill(cr);
    for (int side : {-1, 1}) Disc(cr, x + side * h * 0.04, y - h * 0.88, h * 0.015, Hex(0x2a2a3a));
}

void Rainbow(cairo_t* cr, double z) {
    const unsigned bands[] = {0xff6b6b, 0xffa94d, 0xffe066, 0x8ce99a, 0x74c0fc, 0xb197fc};
    cairo_set_line_width(cr, z * 0.018);
    for (int b = 0; b < 6; ++b) {
        // The radius shrinks by exactly the line width, so the bands touch without overlapping; as
        // they are half transparent, an overlap would show as a darker stripe. The angles from pi
        // to 2 pi give the upper half, since y grows downwards. The feet at 0.62 lie below the far
        // hill's lowest crest at 0.556, so that hill hides them.
        cairo_arc(cr, z * 0.5, z * 0.62, z * (0.42 - b * 0.018), art::kPi, 2 * art::kPi);
        art::Set(cr, Hex(bands[b], 0.55));
        cairo_stroke(cr);
    }
}

void Tulips(cairo_t* cr, double z) {
    for (int k = 0; k < 26; ++k) {
        const double x = z * (0.03 + k * 0.038), y = z * (0.9 + (k % 3) * 0.025);
        art::Set(cr, Hex(0x3f8f3a));
        cairo_rectangle(cr, x - z * 0.002, y - z * 0.05, z * 0.004, z * 0.05);
        cairo_fill(cr);
        // The cup has a rounded bottom from the curve and three points on top, the middle one
        // slightly higher, with notches between them.
        cairo_move_to(cr, x - z * 0.012, y - z * 0.07);
        cairo_line_to(cr, x - z * 0.012, y - z * 0.045);
        cairo_curve_to(cr, x - z * 0.012, y - z * 0.035, x + z * 0.012, y - z * 0.035, x + z * 0.012, y - z * 0.045);
        cairo_line_to(cr, x + z * 0.012, y - z * 0.07);
        cairo_line_to(cr, x + z * 0.004, y - z * 0.06);
        cairo_line_to(cr, x, y - z * 0.072);
        cairo_line_to(cr, x - z * 0.004, y - z * 0.06);
        cairo_close_path(cr);
        art::Set(cr, k % 2 ? Hex(0xff4f6d) : Hex(0xffc93c));
        cairo_fill(cr);
    }
}

void Sailboat(cairo_t* cr, double z) {
    // The hull lies at 0.575 to 0.595 of the height, inside the sea band of 0.52 to 0.64. The boat
    // does not follow the sea by itself: moving the one means moving the other.
    const double x = z * 0.62, y = z * 0.575;
    cairo_move_to(cr, x - z * 0.06, y);
    cairo_line_to(cr, x + z * 0.06, y);
    cairo_line_to(cr, x + z * 0.045, y + z * 0.02);
    cairo_line_to(cr, x - z * 0.045, y + z * 0.02);
    cairo_close_path(cr);
    art::Set(cr, Hex(0xd8553a));
    cairo_fill(cr);
    cairo_move_to(cr, x, y - z * 0.11);
    cairo_line_to(cr, x, y - z * 0.005);
    cairo_line_to(cr, x + z * 0.05, y - z * 0.005);
    cairo_close_path(cr);
    art::Set(cr, Hex(0xffffff));
    cairo_fill(cr);
    cairo_move_to(cr, x - z * 0.004, y - z * 0.09);
    cairo_line_to(cr, x - z * 0.004, y - z * 0.005);
    cairo_line_to(cr, x - z * 0.04, y - z * 0.005);
    cairo_close_path(cr);
    art::Set(cr, Hex(0xfff3b0));
    cairo_fill(cr);
}

void BeachUmbrella(cairo_t* cr, double z) {
    // The sand goes first because the pole stands on it. It covers the near hill along the bottom
    // edge.
    cairo_move_to(cr, 0, z * 0.93);
    cairo_curve_to(cr, z * 0.3, z * 0.86, z * 0.7, z * 0.9, z, z * 0.86);
    cairo_line_to(cr, z, z);
    cairo_line_to(cr, 0, z);
    cairo_close_path(cr);
    art::Set(cr, Hex(0xf7dca0));
    cairo_fill(cr);
    const double x = z * 0.72, y = z * 0.9;
    art::Set(cr, Hex(0x7a4a2c));
    cairo_rectangle(cr, x - z * 0.004, y - z * 0.16, z * 0.008, z * 0.16);
    cairo_fill(cr);
    for (int seg = 0; seg < 4; ++seg) {
        // Each wedge spans 45 degrees of the rim. The wedges meet 0.05 * z above the arc's centre,
        // so the underside of the canopy rises from the rim to the middle instead of being flat.
        cairo_move_to(cr, x, y - z * 0.17);
        cairo_arc(cr, x, y - z * 0.12, z * 0.1, art::kPi + seg * art::kPi / 4, art::kPi + (seg + 1) * art::kPi / 4);
        cairo_close_path(cr);
        art::Set(cr, seg % 2 ? Hex(0xffffff) : Hex(0xff6f61));
        cairo_fill(cr);
    }
}

void Sunflowers(cairo_t* cr, double z) {
    for (int k = 0; k < 9; ++k) {
        const double x = z * (0.06 + k * 0.11), y = z * (0.86 + (k % 2) * 0.04), r = z * 0.035;
        art::Set(cr, Hex(0x3f8f3a));
        // The stem is 0.14 * z long, so even the higher flowers at 0.86 reach the bottom edge; for
        // the lower ones the rest falls outside the picture.
        cairo_rectangle(cr, x - z * 0.003, y, z * 0.006, z * 0.14);
        cairo_fill(cr);
        for (int p = 0; p < 12; ++p) {
            const double a = p * 2 * art::kPi / 12;
            Disc(cr, x + std::cos(a) * r, y + std::sin(a) * r, r * 0.45, Hex(0xffc21a));
        }
        Disc(cr, x, y, r * 0.7, Hex(0x6a3a22));
    }
}

void HayBales(cairo_t* cr, double z) {
    for (int k = 0; k < 3; ++k) {
        const double x = z * (0.2 + k * 0.3), y = z * (0.86 + (k % 2) * 0.03), r = z * 0.05;
        Disc(cr, x, y, r, Hex(0xe8b84a));
        cairo_arc(cr, x, y, r * 0.6, 0, 2 * art::kPi);
        cairo_set_line_width(cr, z * 0.004);
        art::Set(cr, Hex(0xb8862a));
        cairo_stroke(cr);
    }
}

void Pumpkins(cairo_t* cr, double z) {
    for (int k = 0; k < 5; ++k) {
        const double x = z * (0.12 + k * 0.19), y = z * (0.91 + (k % 2) * 0.03), r = z * (0.035 + (k % 3) * 0.006);
        // The lobes are drawn from left to right, so the lighter middle one overlaps the left and
        // the right one overlaps the middle. The ellipse is made by scaling a unit circle, as for
        // the leaves.
        for (int lobe : {-1, 0, 1}) {
            cairo_save(cr);
            cairo_translate(cr, x + lobe * r * 0.45, y);
            cairo_scale(cr, r * 0.7, r);
            cairo_arc(cr, 0, 0, 1, 0, 2 * art::kPi);
            cairo_restore(cr);
            art::Set(cr, lobe == 0 ? Hex(0xf28c28) : Hex(0xe0701a));
            cairo_fill(cr);
        }
        art::Set(cr, Hex(0x4a7a2a));
        cairo_rectangle(cr, x - r * 0.08, y - r * 1.25, r * 0.16, r * 0.35);
        cairo_fill(cr);
    }
}

void Windmill(cairo_t* cr, double z) {
    const double x = z * 0.82, y = z * 0.66;
    cairo_move_to(cr, x - z * 0.035, y);
    cairo_line_to(cr, x + z * 0.035, y);
    cairo_line_to(cr, x + z * 0.018, y - z * 0.16);
    cairo_line_to(cr, x - z * 0.018, y - z * 0.16);
    cairo_close_path(cr);
    art::Set(cr, Hex(0xfff5e6));
    cairo_fill(cr);
    for (int b = 0; b < 4; ++b) {
        cairo_save(cr);
        cairo_translate(cr, x, y - z * 0.16);
        // The blades start at the hub and stand 90 degrees apart; the extra 22.5 degrees keeps
        // them from forming an upright cross.
        cairo_rotate(cr, art::kPi / 8 + b * art::kPi / 2);
        cairo_rectangle(cr, 0, -z * 0.012, z * 0.11, z * 0.024);
        cairo_restore(cr);
        art::Set(cr, Hex(0x8a5a3c));
        cairo_fill(cr);
    }
    Disc(cr, x, y - z * 0.16, z * 0.01, Hex(0x5a3a22));
}

void FrozenLake(cairo_t* cr, double z) {
    cairo_save(cr);
    cairo_translate(cr, z * 0.5, z * 0.9);
    cairo_scale(cr, z * 0.36, z * 0.06);
    cairo_arc(cr, 0, 0, 1, 0, 2 * art::kPi);
    // The gradient below is given in picture coordinates, so the scaling must be undone before the
    // fill. The ellipse reaches from 0.84 to 0.96 of the height, which are the gradient's ends.
    cairo_restore(cr);
    art::FillVertical(cr, Hex(0xb8e0f8), Hex(0x8cc8ee), z * 0.84, z * 0.96);
    cairo_new_path(cr);
    art::Set(cr, Hex(0xffffff, 0.7));
    for (int k = 0; k < 3; ++k) {
        cairo_rectangle(cr, z * (0.3 + k * 0.14), z * (0.88 + (k % 2) * 0.02), z * 0.07, z * 0.005);
        cairo_fill(cr);
    }
}

void Lights(cairo_t* cr, double z, std::mt19937& rng) {
    std::uniform_real_distribution<double> u(0, 1);
    const unsigned tones[] = {0xff5a5a, 0xffd24a, 0x5ad2ff, 0x8cff7a};
    for (int k = 0; k < 24; ++k) Disc(cr, z * (0.05 + u(rng) * 0.9), z * (0.55 + u(rng) * 0.25), z * 0.006, Hex(tones[k % 4]));
}

// What only this month's picture has.
void MonthFeature(cairo_t* cr, double z, int month, std::mt19937& rng) {
    // Runs after the hills, trees and ground dressing, so its shapes lie over them. Only December
    // takes numbers from rng here, which also shifts the snow that follows.
    switch (month) {
        case 1: FrozenLake(cr, z); break;
        case 2: Snowman(cr, z * 0.5, z * 0.97, z * 0.24); break;
        case 3:
        case 4: break;  // the rainbow, behind the hills
        case 5: Tulips(cr, z); break;
        case 6: Sailboat(cr, z); break;
        case 7: BeachUmbrella(cr, z); break;
        case 8: Sunflowers(cr, z); break;
        case 9: HayBales(cr, z); break;
        case 10: Pumpkins(cr, z); break;
        case 11: Windmill(cr, z); break;
        case 12:
            // The lights come first so that the snowman stands in front of any that fall on him.
            Lights(cr, z, rng);
            Snowman(cr, z * 0.5, z * 0.97, z * 0.22);
            break;
        default: break;
    }
}

}  // namespace

// A month is listed when its first day is among the days, so one that begins later in the list is
// left out. The order is that of the days, and a repeated first day would give a repeated month.
std::vector<std::pair<int, int>> MonthPictureMonths(const std::vector<DailyDay>& days) {
    std::vector<std::pair<int, int>> months;
    for (const DailyDay& d : days)
        if (d.day == 1 && (d.year > 2026 || (d.year == 2026 && d.month >= 4))) months.emplace_back(d.year, d.month);
    return months;
}

engine::PixelImage MonthPicture(int year, int month, int size) {
    const Season season = SeasonOf(month);
    const Palette p = PaletteOf(season, month);
    // April 2026 seeds with 202604. All random shapes take their numbers from this one generator
    // in drawing order, so an added, removed or moved draw changes everything random after it. The
    // number of draws never depends on size, which keeps the composition the same when scaled.
    std::mt19937 rng(static_cast<uint32_t>(year * 100 + month));
    art::Surface s(size, size);
    cairo_t* cr = s.cr();
    const double z = size;

    cairo_rectangle(cr, 0, 0, z, z);
    art::FillVertical(cr, p.skyTop, p.skyBottom, 0, z * 0.6);
    cairo_new_path(cr);

    // The sun with its glow, left or right by the month.
    const double sunX = z * (month % 2 ? 0.76 : 0.24), sunY = z * 0.2;
    // The four discs shrink from 0.21 to 0.105 of the side and lie over each other, so the glow
    // thickens towards the sun: about 12 percent at the rim and 40 percent where all four overlap.
    for (int ring = 4; ring >= 1; --ring) {
        cairo_arc(cr, sunX, sunY, z * (0.07 + ring * 0.035), 0, 2 * art::kPi);
        art::Set(cr, Colour{p.sun.r, p.sun.g, p.sun.b, 0.12});
        cairo_fill(cr);
    }
    cairo_arc(cr, sunX, sunY, z * 0.075, 0, 2 * art::kPi);
    art::Set(cr, p.sun);
    cairo_fill(cr);

    // Soft clouds.
    std::uniform_real_distribution<double> u(0, 1);
    for (int c = 0; c < 3; ++c) {
        const double cx = z * (0.12 + c * 0.33 + u(rng) * 0.08), cy = z * (0.1 + u(rng) * 0.12);
        for (int b = 0; b < 4; ++b) {
            cairo_arc(cr, cx + z * (b - 1.5) * 0.035, cy - z * 0.012 * (b % 2), z * 0.035, 0, 2 * art::kPi);
            art::Set(cr, Hex(0xffffff, 0.9));
            cairo_fill(cr);
        }
    }

    // Has to come before the first hill, which covers its feet; that is why MonthFeature leaves
    // March and April empty.
    if (month == 3 || month == 4) Rainbow(cr, z);
    // One random phase serves all three hills; the fixed offsets below keep their crests from
    // lining up.
    const double phase = u(rng) * 3;
    Hill(cr, z, 0.5, 0.04, phase, 2.2, art::Lighten(p.far, 0.2), p.far);
    if (season == Season::Summer) Sea(cr, z, 0.52);
    Hill(cr, z, 0.64, 0.045, phase + 1.7, 1.6, art::Lighten(p.mid, 0.15), p.mid);
    // The cottage stands on the side away from the sun: in odd months the sun is at 0.76 and the
    // cottage at 0.34, in even months at 0.24 and 0.66. It is drawn before the near hill, so it
    // belongs to the middle one.
    Cottage(cr, z * (month % 2 ? 0.34 : 0.66), z * 0.7, z * 0.16, season, p);
    Hill(cr, z, 0.8, 0.035, phase + 0.6, 1.2, art::Lighten(p.near, 0.1), art::Shade(p.near, 0.85));

    // Trees across the middle ground, larger in front.
    const double spots[] = {0.08, 0.2, 0.52, 0.86, 0.95};
    for (int t = 0; t < 5; ++t) {
        // Even trees are 0.28 of the side tall with their foot at 0.8, odd ones 0.22 with their
        // foot at 0.84. They are painted from left to right, so a crown overlaps its left
        // neighbour.
        const double h = z * (t % 2 ? 0.22 : 0.28);
        Tree(cr, z * spots[t], z * (0.8 + (t % 2) * 0.04), h, p, season, rng);
    }

    switch (season) {
        case Season::Spring:
            // May has its tulips in the same strip, and July and August their beach and
            // sunflowers, so these months get no loose flowers.
            if (month != 5) Flowers(cr, z, p, rng);
            break;
        case Season::Summer:
            if (month == 6) Flowers(cr, z, p, rng);
            break;
        case Season::Autumn: Leaves(cr, z, rng); break;
        case Season::Winter: break;
    }
    MonthFeature(cr, z, month, rng);
    // The snow is last, so it falls in front of the snowman, the lights and the lake.
    if (season == Season::Winter) Snow(cr, z, rng);
    return s.Image();
}


engine::PixelImage NewMonthPicture(int year, int month, int size) {
    static const char* const kNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    const Palette p = PaletteOf(SeasonOf(month), month);
    art::Surface s(size, size);
    cairo_t* cr = s.cr();
    const double z = size;
    // A white photo frame with a soft shadow, the month's landscape inside it.
    art::SoftShadow(cr, z * 0.04, z * 0.05, z * 0.92, z * 0.9, z * 0.05, z * 0.02, 0.25);
    art::RoundRect(cr, z * 0.04, z * 0.03, z * 0.92, z * 0.9, z * 0.05);
    art::Set(cr, Hex(0xffffff));
    cairo_fill(cr);
    const double inset = z * 0.08, side = z * 0.84;
    cairo_save(cr);
    art::RoundRect(cr, inset, inset - z * 0.01, side, side * 0.86, z * 0.03);
    cairo_clip(cr);
    // The square landscape is as wide as the window, but the window is only 0.86 of its height.
    // Shifting it up by 0.07 of its side cuts the same strip off the top and the bottom.
    s.Paint(MonthPicture(year, month, size), inset, inset - z * 0.01 - side * 0.07, side, side);
    // The clip has to end here, because the ribbon reaches beyond the window on both sides and
    // below it.
    cairo_restore(cr);
    // The month's name and year on a ribbon across the frame's foot.
    const double ribbonY = z * 0.78, ribbonH = z * 0.14;
    // The points at 0.94 and 0.06, halfway down the ends, cut the swallowtail notches. The ribbon
    // starts at 0.78 and the window ends at about 0.792, so it covers the landscape's lower edge.
    cairo_move_to(cr, z * 0.02, ribbonY);
    cairo_line_to(cr, z * 0.98, ribbonY);
    cairo_line_to(cr, z * 0.94, ribbonY + ribbonH / 2);
    cairo_line_to(cr, z * 0.98, ribbonY + ribbonH);
    cairo_line_to(cr, z * 0.02, ribbonY + ribbonH);
    cairo_line_to(cr, z * 0.06, ribbonY + ribbonH / 2);
    cairo_close_path(cr);
    art::FillVertical(cr, art::Lighten(p.accent, 0.1), art::Shade(p.accent, 0.85), ribbonY, ribbonY + ribbonH);
    cairo_new_path(cr);
    // Month 1 gives index 0 and month 12 gives 23 % 12 = 11. The remainder also keeps 0 and 13
    // inside the list, as December and January.
    const std::string name = std::string(kNames[(month + 11) % 12]) + " " + std::to_string(year);
    art::Text(cr, name, z * 0.5, ribbonY + ribbonH / 2, z * 0.075, Hex(0xffffff), Hex(0x5a3a22), z * 0.8);
    return s.Image();
}

}  // namespace contentgen
