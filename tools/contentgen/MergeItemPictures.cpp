// The merge themes' item pictures: 160 x 160, drawn with cairo, one family per chain growing in
// size, detail and colour with its level, in the theme's palette and motif.
#include <cmath>
#include <map>
#include <string>

#include "Art.h"
#include "MergeItems.h"
#include "MergeThemeContent.h"

namespace contentgen {

using namespace mergeitems;

namespace {

// Colours are plain 0xRRGGBB numbers that art::Hex turns into cairo colours at the point of use.
// The motif number selects the case in Motif, where 1 and 4 share the heart's outline and 6 is
// reached through default.
struct Palette {
    unsigned main, second, accent, wood;
    int motif;  // 0 leaf, 1 heart, 2 tulip, 3 flower, 4 lipstick, 5 balloon, 6 candy
};

// A theme without a case of its own gets the default palette with motif 6, so an unknown number
// still draws a complete picture.
Palette PaletteOf(int theme) {
    switch (theme) {
        case 20000: return {0xd9822b, 0x8bb83f, 0xc0392b, 0x9c6b3c, 0};
        case 20001: return {0xe84a7f, 0xf7a8c4, 0xc2185b, 0xb5656f, 1};
        case 20002: return {0xa678de, 0x9ad47a, 0xffd54f, 0xc9a46b, 2};
        case 20003: return {0x4caf50, 0xffc83d, 0xff7043, 0x8d6e63, 3};
        case 20004: return {0xd4a23c, 0xf48fb1, 0x8e244d, 0xa1887f, 4};
        case 20005: return {0x3f8ee8, 0xffca28, 0xef5350, 0x7e8fa6, 5};
        default: return {0xe0a96d, 0xf8bbd0, 0x8d5524, 0xb08968, 6};
    }
}

using art::Colour;

// Straight-line mix of all four channels: t = 0 gives a, t = 1 gives b. t is not clamped, so
// callers keep it within 0 to 1.
Colour Blend(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Drops any path still pending before adding the circle, because cairo_arc would otherwise join it
// to the current point with a line. The fill consumes the path, so nothing is left for the caller
// to stroke.
void Disc(cairo_t* cr, double x, double y, double r, Colour c) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * art::kPi);
    art::Set(cr, c);
    cairo_fill(cr);
}

// Strokes whatever path is current and then clears it. Code that wants a shape both filled and
// outlined therefore builds the path again between the two steps.
void Outline(cairo_t* cr, Colour c, double width) {
    art::Set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// The theme's small emblem at (x, y), `r` across.
void Motif(cairo_t* cr, int motif, double x, double y, double r, const Palette& p) {
    // Shapes reach roughly r to either side of (x, y), so an emblem drawn with r = 14 takes up
    // about 28 units.
    const Colour accent = art::Hex(p.accent), second = art::Hex(p.second);
    cairo_save(cr);
    switch (motif) {
        case 0:  // a leaf
            cairo_new_path(cr);
            cairo_move_to(cr, x - r, y + r * 0.6);
            cairo_curve_to(cr, x - r * 0.6, y - r, x + r * 0.8, y - r, x + r, y - r * 0.8);
            cairo_curve_to(cr, x + r * 0.6, y + r * 0.6, x - r * 0.2, y + r, x - r, y + r * 0.6);
            art::Set(cr, art::Hex(p.second));
            cairo_fill(cr);
            break;
        case 1:  // a heart
        case 4:  // a kiss mark
            cairo_new_path(cr);
            cairo_move_to(cr, x, y + r);
            cairo_curve_to(cr, x - r * 1.6, y - r * 0.2, x - r * 0.5, y - r * 1.3, x, y - r * 0.4);
            cairo_curve_to(cr, x + r * 0.5, y - r * 1.3, x + r * 1.6, y - r * 0.2, x, y + r);
            // The heart takes the theme's accent, while the kiss mark has a fixed colour of its
            // own and ignores the palette.
            art::Set(cr, motif == 1 ? accent : art::Hex(0xc2185b));
            cairo_fill(cr);
            break;
        case 2:  // a tulip
            Disc(cr, x, y - r * 0.2, r * 0.6, accent);
            for (int i = -1; i <= 1; i += 2) Disc(cr, x + i * r * 0.45, y - r * 0.45, r * 0.35, accent);
            cairo_rectangle(cr, x - r * 0.08, y + r * 0.3, r * 0.16, r * 0.7);
            art::Set(cr, art::Hex(0x5a9b3a));
            cairo_fill(cr);
            break;
        case 3:  // a flower
            // Five petals sit 0.55 r from the centre with radius 0.42 r, so the flower ends at
            // 0.97 r. Neighbouring centres are about 0.65 r apart, less than a petal's width, so
            // the petals overlap without gaps.
            for (int i = 0; i < 5; ++i) {
                const double a = i * 2 * art::kPi / 5;
                Disc(cr, x + std::cos(a) * r * 0.55, y + std::sin(a) * r * 0.55, r * 0.42, accent);
            }
            Disc(cr, x, y, r * 0.35, art::Hex(0xfff176));
            break;
        case 5:  // a balloon
            cairo_new_path(cr);
            // The squeeze to 0.8 applies just while the arc is added. Cairo keeps the path across
            // a restore, so the ellipse is filled afterwards in normal coordinates.
            cairo_save(cr);
            cairo_translate(cr, x, y - r * 0.2);
            cairo_scale(cr, 0.8, 1);
            cairo_arc(cr, 0, 0, r * 0.8, 0, 2 * art::kPi);
            cairo_restore(cr);
            art::Set(cr, accent);
            cairo_fill(cr);
            // The ellipse is centred 0.2 r above y and is 0.8 r tall from its centre, so its
            // lowest point is y + 0.6 r, where the string begins.
            cairo_move_to(cr, x, y + r * 0.6);
            cairo_line_to(cr, x + r * 0.1, y + r);
            Outline(cr, art::Hex(0x555555), 1.5);
            break;
        default:  // a wrapped sweet
            Disc(cr, x, y, r * 0.5, accent);
            for (int i = -1; i <= 1; i += 2) {
                cairo_new_path(cr);
                cairo_move_to(cr, x + i * r * 0.45, y);
                cairo_line_to(cr, x + i * r, y - r * 0.45);
                cairo_line_to(cr, x + i * r, y + r * 0.45);
                cairo_close_path(cr);
                art::Set(cr, second);
                cairo_fill(cr);
            }
            break;
    }
    // Gives the caller back its source colour and line width. The path is not part of the saved
    // state, but the fills and strokes above have already used it up.
    cairo_restore(cr);
}

// t: 0 for the first of a family, 1 for its last.
void DrawChain(cairo_t* cr, double t, const Palette& p) {
    // All sizes follow from t: the trunk grows from 6 x 30 to 18 x 75 and the crown radius from 14
    // to 38. The crown is placed from the trunk's top, and at t = 1 its highest puff still ends
    // about 11 units below the picture's upper edge, so larger factors soon get clipped.
    const double s = kMergeItemPictureSize;
    const double trunk = 6 + 12 * t, height = 30 + 45 * t;
    const double ground = s * 0.86;
    // Soil.
    cairo_save(cr);
    // A circle flattened to 0.28 of its height makes the mound. The transform is undone before the
    // fill, which leaves the flattened path intact.
    cairo_translate(cr, s / 2, ground);
    cairo_scale(cr, 1, 0.28);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 26 + 30 * t, 0, 2 * art::kPi);
    cairo_restore(cr);
    art::Set(cr, art::Shade(art::Hex(p.wood), 0.8));
    cairo_fill(cr);
    // Trunk.
    art::RoundRect(cr, s / 2 - trunk / 2, ground - height, trunk, height, trunk / 3);
    art::FillVertical(cr, art::Hex(p.wood), art::Shade(art::Hex(p.wood), 0.7), ground - height, ground);
    // Crown: more leaves, and fruit from the middle of the chain on.
    const int puffs = 1 + int(t * 6);
    // The puffs stand in a ring around the centre, and the lighter disc drawn after them covers
    // the middle where they meet.
    const double crownR = 14 + 24 * t;
    const double cy = ground - height - crownR * 0.4;
    for (int i = 0; i < puffs; ++i) {
        const double a = i * 2 * art::kPi / puffs;
        Disc(cr, s / 2 + std::cos(a) * crownR * 0.5, cy + std::sin(a) * crownR * 0.35, crownR * 0.6,
             art::Shade(art::Hex(p.second), 0.8 + 0.2 * ((i % 2) ? 1 : 0)));
    }
    Disc(cr, s / 2, cy, crownR * 0.65, art::Lighten(art::Hex(p.second), 0.15));
    // The cast cuts off the fraction: t = 0.35 gives int(0.5) = 0, t = 0.5 gives 2 and t = 1 gives
    // 7. With no fruit the loop does not run, so the division by fruit inside it is never reached
    // with zero.
    const int fruit = t < 0.35 ? 0 : int((t - 0.3) * 10);
    for (int i = 0; i < fruit; ++i) {
        // Turning by the golden angle, about 137.5 degrees, and taking the square root for the
        // distance spreads the fruit evenly over the crown for any count, without rows or a
        // crowded centre.
        const double a = i * 2.39996;
        const double d = crownR * 0.55 * std::sqrt((i + 0.5) / fruit);
        Disc(cr, s / 2 + std::cos(a) * d, cy + std::sin(a) * d * 0.8, 4 + 3 * t, art::Hex(p.main));
    }
    // Marks the family's last item, whose t is exactly 1. The one before it would reach 0.99 only
    // in a family of 101 or more.
    if (t >= 0.99) Motif(cr, p.motif, s * 0.8, s * 0.2, 14, p);
}

// Blades are spread evenly from left to right and lean outwards in proportion to their distance
// from the middle. At t = 0 there are three, rooted at x = 65, 80 and 95; at t = 1 there are
// twelve over a width of 80, with tips up to 20 units outside their roots.
void DrawTuft(cairo_t* cr, double t, const Palette& p) {
    const double s = kMergeItemPictureSize;
    const int blades = 3 + int(t * 9);
    const double h = 36 + 70 * t, base = s * 0.88;
    for (int i = 0; i < blades; ++i) {
        const double u = blades == 1 ? 0.5 : double(i) / (blades - 1);
        const double x = s / 2 + (u - 0.5) * (30 + 50 * t);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 4, base);
        cairo_curve_to(cr, x - 2, base - h * 0.6, x + (u - 0.5) * 30, base - h * 0.9, x + (u - 0.5) * 40, base - h);
        cairo_curve_to(cr, x + (u - 0.5) * 26, base - h * 0.8, x + 3, base - h * 0.5, x + 4, base);
        cairo_close_path(cr);
        art::Set(cr, Blend(art::Hex(p.second), art::Hex(p.main), t * 0.8));
        cairo_fill(cr);
    }
    if (t > 0.5) {  // tied into a sheaf
        art::RoundRect(cr, s / 2 - 30 * t, base - h * 0.35, 60 * t, 9, 3);
        art::Set(cr, art::Hex(p.accent));
        cairo_fill(cr);
    }
}

// Below t = 0.6 this is a row of loose coins, from there on a chest. The number of coins comes
// from the level itself and not from t, so level 1 shows two coins and the chest shows 5 + level.
void DrawCoin(cairo_t* cr, double t, const Palette& p, int level) {
    const double s = kMergeItemPictureSize;
    if (t < 0.6) {
        const int coins = 1 + level;
        // Runs from the last coin to the first, so the leftmost lies on top. Subtracting (coins -
        // 1) / 2 centres the row: two coins land at x = 70 and 90, the second one 10 higher.
        for (int i = coins - 1; i >= 0; --i) {
            const double x = s / 2 + (i - (coins - 1) / 2.0) * 20, y = s * 0.6 - (i % 2) * 10;
            Disc(cr, x, y, 22 + 6 * t, art::Hex(0xb8860b));
            // The face is 3 smaller and shifted up by 2, which leaves the dark disc showing as a
            // rim that is thicker at the bottom.
            Disc(cr, x, y - 2, 19 + 6 * t, art::Hex(0xffd54f));
            art::Text(cr, "$", x, y - 2, 20, art::Hex(0xb8860b));
        }
        return;
    }
    // A chest, fuller for the last.
    art::Plate(cr, 28, 70, 104, 62, 10, art::Hex(p.wood));
    art::RoundRect(cr, 24, 52, 112, 30, 12);
    art::FillVertical(cr, art::Lighten(art::Hex(p.wood), 0.2), art::Hex(p.wood), 52, 82);
    // Steps of 17 wrapped at 80 keep the coins between x = 40 and 119 however many there are: 40,
    // 57, 74, 91, 108, then 45. They are drawn after the lid and so lie over it.
    for (int i = 0; i < 5 + level; ++i) Disc(cr, 40 + (i * 17) % 80, 56 - (i % 3) * 6, 9, art::Hex(0xffd54f));
    art::RoundRect(cr, 72, 74, 16, 20, 4);
    art::Set(cr, art::Hex(0xffc107));
    cairo_fill(cr);
    Motif(cr, p.motif, s * 0.5, s * 0.66, 8, p);
}

// The bottom edge stays at 0.9 of the picture while the size grows from 60 x 44 to 120 x 88, so
// the container gets bigger upwards and outwards.
void DrawCrate(cairo_t* cr, double t, const Palette& p, bool basket) {
    const double s = kMergeItemPictureSize;
    const double w = 60 + 60 * t, h = 44 + 44 * t;
    const double x = (s - w) / 2, y = s * 0.9 - h;
    if (basket) {
        cairo_new_path(cr);
        // With y pointing down, the angles from pi to 2 pi give the upper half circle. The handle
        // comes before the body so that the body covers its ends.
        cairo_arc(cr, s / 2, y + 6, w * 0.42, art::kPi, 2 * art::kPi);
        Outline(cr, art::Shade(art::Hex(p.wood), 0.7), 5);
        art::RoundRect(cr, x, y, w, h, h * 0.3);
        art::FillVertical(cr, art::Lighten(art::Hex(p.wood), 0.25), art::Hex(p.wood), y, y + h);
        for (int i = 1; i < 4; ++i) {
            cairo_move_to(cr, x + 4, y + h * i / 4);
            cairo_line_to(cr, x + w - 4, y + h * i / 4);
        }
        Outline(cr, art::Shade(art::Hex(p.wood), 0.75), 2);
    } else {
        art::Plate(cr, x, y, w, h, 6, art::Hex(p.wood));
        cairo_move_to(cr, x + 4, y + 4);
        cairo_line_to(cr, x + w - 4, y + h - 4);
        cairo_move_to(cr, x + w - 4, y + 4);
        cairo_line_to(cr, x + 4, y + h - 4);
        Outline(cr, art::Shade(art::Hex(p.wood), 0.7), 3 + 2 * t);
    }
    // What it holds peeks out, more of it later in the chain.
    const int goods = 1 + int(t * 4);
    for (int i = 0; i < goods; ++i)
        Disc(cr, x + w * (i + 1) / (goods + 1), y - 2, 7 + 5 * t, i % 2 ? art::Hex(p.main) : art::Hex(p.accent));
    if (t > 0.7) Motif(cr, p.motif, s / 2, y + h / 2, 12, p);
}

// Of the three families drawn here, t affects just the box, whose bow grows from radius 12 to 18;
// seed bag and egg look the same at any level. A family without a case leaves the picture
// transparent.
void DrawMaker(cairo_t* cr, Family f, double t, const Palette& p) {
    const double s = kMergeItemPictureSize;
    switch (f) {
        case Family::Seed:
            art::RoundRect(cr, 44, 46, 72, 90, 14);
            art::FillVertical(cr, art::Hex(0xe8d3a5), art::Hex(0xc9a66b), 46, 136);
            for (int i = 0; i < 5; ++i) Disc(cr, 60 + i * 10, 40 - (i % 2) * 6, 5, art::Hex(0x7b5a2b));
            Motif(cr, p.motif, s / 2, 92, 20, p);
            break;
        case Family::Box:
            art::Plate(cr, 30, 58, 100, 80, 10, art::Hex(p.main));
            art::RoundRect(cr, 74, 58, 12, 80, 2);
            art::Set(cr, art::Hex(p.accent));
            cairo_fill(cr);
            Disc(cr, 80, 54, 12 + 6 * t, art::Hex(p.accent));
            break;
        case Family::Egg:
            cairo_save(cr);
            cairo_translate(cr, s / 2, s * 0.55);
            cairo_scale(cr, 0.78, 1);
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, 56, 0, 2 * art::kPi);
            // Restored before the fill so that the gradient's 20 and 140 count in picture
            // coordinates and not in the egg's shifted and squeezed ones.
            cairo_restore(cr);
            art::FillVertical(cr, art::Lighten(art::Hex(p.main), 0.4), art::Hex(p.main), 20, 140);
            for (int i = 0; i < 3; ++i) Motif(cr, p.motif, 56 + i * 24, 88 + (i % 2) * 10, 9, p);
            break;
        default:
            break;
    }
}

// Uses fixed coordinates for a 160-unit picture; DrawPanelDoor gets its larger door by scaling the
// context first. The leaf is inset 8 from the frame at the top and sides and flush with it at the
// bottom.
void DrawDoor(cairo_t* cr, bool open, const Palette& p) {
    const double s = kMergeItemPictureSize;
    art::RoundRect(cr, 30, 18, 100, 130, 40);
    art::Set(cr, art::Shade(art::Hex(p.wood), 0.6));
    cairo_fill(cr);
    if (open) {
        art::RoundRect(cr, 38, 26, 84, 122, 34);
        art::FillVertical(cr, art::Hex(0xfff3c4), art::Hex(p.second), 26, 148);
        cairo_new_path(cr);
        // The open leaf is a narrow four-sided shape along the left edge. Its free side runs from
        // 30 to 150 and its hinge side from 40 to 146, so it seems to swing towards the viewer.
        cairo_move_to(cr, 38, 40);
        cairo_line_to(cr, 62, 30);
        cairo_line_to(cr, 62, 150);
        cairo_line_to(cr, 38, 146);
        cairo_close_path(cr);
        art::Set(cr, art::Hex(p.main));
        cairo_fill(cr);
        Motif(cr, p.motif, s * 0.62, s * 0.55, 18, p);
    } else {
        art::RoundRect(cr, 38, 26, 84, 122, 34);
        art::FillVertical(cr, art::Lighten(art::Hex(p.main), 0.2), art::Hex(p.main), 26, 148);
        Disc(cr, 106, 92, 6, art::Hex(0xffd54f));
        Motif(cr, p.motif, s / 2, 60, 14, p);
    }
}

// A golden key lying on its side: a ring with the theme's emblem, the shaft and two teeth.
// The key panels show their door and key large: drawn at twice the item size.
constexpr int kPanelPictureScale = 2;

// The key is built lying along the x axis, with the ring's centre at -30 and the shaft ending at
// 66, and the rotation by -45 degrees then points the shaft to the upper right. The coordinates
// stay in 160 units, and the scale doubles them to fill the larger surface.
engine::PixelImage DrawKey(int theme) {
    const Palette p = PaletteOf(theme);
    art::Surface surface(kMergeItemPictureSize * kPanelPictureScale, kMergeItemPictureSize * kPanelPictureScale);
    cairo_t* cr = surface.cr();
    cairo_scale(cr, kPanelPictureScale, kPanelPictureScale);
    const Colour gold = art::Hex(0xffc83d), deep = art::Hex(0xc98a12), light = art::Hex(0xfff1b0);
    cairo_save(cr);
    cairo_translate(cr, 80, 80);
    cairo_rotate(cr, -art::kPi / 4);
    // The shaft and teeth, outlined, under the ring.
    art::RoundRect(cr, -8, -9, 74, 18, 8);
    art::FillVertical(cr, light, gold, -9, 9);
    // Clears the path before the shape is added again, so that the outline follows this shape
    // alone.
    cairo_new_path(cr);
    art::RoundRect(cr, -8, -9, 74, 18, 8);
    Outline(cr, deep, 3);
    for (int k = 0; k < 2; ++k) {
        // The teeth start at y = 6, inside the shaft's lower edge at 9, so no gap shows. The first
        // is 20 long and the second, nearer the tip, 14.
        art::RoundRect(cr, 38 + k * 16, 6, 11, 20 - k * 6, 3);
        art::FillVertical(cr, gold, deep, 6, 26);
        cairo_new_path(cr);
        art::RoundRect(cr, 38 + k * 16, 6, 11, 20 - k * 6, 3);
        Outline(cr, deep, 2.5);
    }
    cairo_new_path(cr);
    cairo_arc(cr, -30, 0, 30, 0, 2 * art::kPi);
    art::FillVertical(cr, light, gold, -30, 30);
    cairo_new_path(cr);
    cairo_arc(cr, -30, 0, 30, 0, 2 * art::kPi);
    Outline(cr, deep, 3.5);
    // The ring's opening is a painted pale disc, not a transparent hole; its radius of 17 leaves
    // room for the emblem's 13.
    Disc(cr, -30, 0, 17, art::Lighten(art::Hex(p.second), 0.55));
    Motif(cr, p.motif, -30, 0, 13, p);
    // A shine along the ring's top.
    cairo_new_path(cr);
    cairo_arc(cr, -30, 0, 24, art::kPi * 1.1, art::kPi * 1.45);
    art::Set(cr, art::Hex(0xffffff, 0.75));
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
    return surface.Image();
}

// The door in its frame for the key panels: closed, or lifted (ajar with light behind it).
engine::PixelImage DrawPanelDoor(int theme, bool lifted) {
    const Palette p = PaletteOf(theme);
    art::Surface surface(kMergeItemPictureSize * kPanelPictureScale, kMergeItemPictureSize * kPanelPictureScale);
    cairo_t* cr = surface.cr();
    cairo_scale(cr, kPanelPictureScale, kPanelPictureScale);
    if (lifted) {
        // Painted before the door, so that it shows around the frame. The glow fades to nothing at
        // radius 78, and cairo extends a gradient with its last stop, so the area beyond stays
        // transparent.
        cairo_pattern_t* glow = cairo_pattern_create_radial(80, 84, 10, 80, 84, 78);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.7, 0.9);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.9, 0.6, 0);
        cairo_set_source(cr, glow);
        cairo_paint(cr);
        cairo_pattern_destroy(glow);
    }
    DrawDoor(cr, lifted, p);
    // A keyhole plate on the closed door, a golden rim on both.
    if (!lifted) {
        // Centred on x = 106 like the knob that DrawDoor puts at y = 92, so the plate hangs
        // directly below it. It has to come after DrawDoor, which would paint over it.
        art::RoundRect(cr, 98, 96, 16, 26, 6);
        art::Set(cr, art::Hex(0xffd54f));
        cairo_fill(cr);
        Disc(cr, 106, 104, 3.5, art::Hex(0x5d4037));
        art::RoundRect(cr, 104.5, 104, 3, 10, 1.5);
        art::Set(cr, art::Hex(0x5d4037));
        cairo_fill(cr);
    }
    // Retraces the outer frame with the same numbers as DrawDoor; a change to one needs the same
    // change in the other.
    art::RoundRect(cr, 30, 18, 100, 130, 40);
    Outline(cr, art::Hex(0xe0a526), 3);
    return surface.Image();
}

engine::PixelImage Render(const Item& item, int theme, bool open, int familySize) {
    const Palette p = PaletteOf(theme);
    art::Surface surface(kMergeItemPictureSize, kMergeItemPictureSize);
    cairo_t* cr = surface.cr();
    // Chain levels count from 0 in the egg themes and from 1 otherwise. Taking off the right start
    // makes the first item come out at t = 0 and the last at t = 1.
    const int first = item.family == Family::Chain && rules::IsEggTheme(theme) ? 0 : 1;
    // Level 3 in a family of five that starts at 1 gives (3 - 1) / 4 = 0.5. A family of one, or an
    // empty count, takes t = 1, which avoids dividing by zero and draws the fullest form.
    const double t = familySize <= 1 ? 1.0 : double(item.level - first) / double(familySize - 1);
    switch (item.family) {
        case Family::Chain: DrawChain(cr, t, p); break;
        case Family::Tuft: DrawTuft(cr, t, p); break;
        case Family::Coin: DrawCoin(cr, t, p, item.level); break;
        case Family::Crate: DrawCrate(cr, t, p, false); break;
        case Family::Basket: DrawCrate(cr, t, p, true); break;
        case Family::Door: DrawDoor(cr, open, p); break;
        default: DrawMaker(cr, item.family, t, p); break;
    }
    return surface.Image();
}

}  // namespace

std::vector<MergePicture> MergeItemPictures(int theme) {
    const std::vector<Item> items = Items(theme);
    // Chain ids above MaxLevel are left out of the count because they would stretch the scale.
    // With ten levels and two such ids, the tenth would get 9 / 11 instead of 9 / 9 and miss the
    // emblem of the last level.
    std::map<Family, int> sizes;
    for (const Item& item : items)
        if (item.family != Family::Chain || item.id <= rules::MaxLevel(theme)) ++sizes[item.family];
    std::vector<MergePicture> pictures;
    const std::string folder = "Textures/Texture/NewMerge/" + std::to_string(theme) + "/";
    for (const Item& item : items) {
        // A door does not use its icon name but yields five pictures under fixed names. Themes
        // other than 20001 and 20003 take the Beauty prefix for the last three.
        if (item.family == Family::Door) {
            pictures.push_back({folder + "door_closed", Render(item, theme, false, 1)});
            pictures.push_back({folder + "door_open", Render(item, theme, true, 1)});
            // The key panels' door, lifted door and key.
            const std::string prefix = folder + (theme == 20001 ? "Valentine" : theme == 20003 ? "Garden" : "Beauty");
            pictures.push_back({prefix + "_icon_door", DrawPanelDoor(theme, false)});
            pictures.push_back({prefix + "_icon_door2", DrawPanelDoor(theme, true)});
            pictures.push_back({prefix + "_icon_key", DrawKey(theme)});
            continue;
        }
        // Main-chain ids past the chain's end (ids the theme counts as plain items) look like its top.
        Item shown = item;
        // Render works from the level, so that is the field to cap; the picture is still stored
        // under the item's own icon name. Uncapped, t would pass 1 and the tree would outgrow its
        // picture.
        if (item.family == Family::Chain && item.id > rules::MaxLevel(theme)) shown.level = rules::MaxLevel(theme);
        pictures.push_back({folder + item.icon, Render(shown, theme, false, sizes[item.family])});
    }
    return pictures;
}

// The level is compared with the item's id, not with its level field. The item list is built anew
// on each call.
engine::PixelImage MergeChainPicture(int theme, int level) {
    const std::vector<Item> items = Items(theme);
    int size = 0;
    // Counts the chain in the same way as MergeItemPictures, so a level drawn here for a pop-up or
    // a how-to step matches its picture on the board.
    for (const Item& item : items)
        if (item.family == Family::Chain && item.id <= rules::MaxLevel(theme)) ++size;
    for (const Item& item : items)
        if (item.family == Family::Chain && item.id == level) return Render(item, theme, false, size);
    // Reached when no chain item has the requested id. Render reads just the family and the level,
    // so the other fields can keep their defaults.
    Item top;
    top.family = Family::Chain;
    top.id = top.level = rules::MaxLevel(theme);
    return Render(top, theme, false, size);
}

// Finds an item of any family by id, such as the box and the seed bag in the how-to pictures; the
// first match in the list wins. A door comes out closed, and an id that is not in the list gives
// the picture of chain level 1.
engine::PixelImage MergeItemPicture(int theme, int id) {
    const std::vector<Item> items = Items(theme);
    std::map<Family, int> sizes;
    for (const Item& item : items)
        if (item.family != Family::Chain || item.id <= rules::MaxLevel(theme)) ++sizes[item.family];
    for (const Item& item : items)
        if (item.id == id) return Render(item, theme, false, sizes[item.family]);
    return MergeChainPicture(theme, 1);
}

}  // namespace contentgen
