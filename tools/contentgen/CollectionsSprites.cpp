// The collections' own pictures: the home button's icon (three stacked framed pictures on a violet
// tile, "Sprites/Home/CollectionsIcon") and the cells' ribbon badge for a new group
// ("Sprites/Collections/NewBadge"); the My Puzzles home button's icon ("Sprites/Home/MyPuzzleIcon").
#include <vector>

#include "Art.h"
#include "Generators.h"

namespace contentgen {

namespace {

using art::Colour;
using art::Hex;

// A framed picture: a white mount with a little landscape (sky, sun, two hills).
void Picture(cairo_t* cr, double cx, double cy, double w, double h, double angle, Colour sky, Colour hill) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    art::SoftShadow(cr, -w / 2 + 2, -h / 2 + 4, w, h, 8, 5, 0.3);
    art::RoundRect(cr, -w / 2, -h / 2, w, h, 8);
    art::Set(cr, Hex(0xfffdf7));
    cairo_fill(cr);
    const double m = 8;
    cairo_rectangle(cr, -w / 2 + m, -h / 2 + m, w - 2 * m, h - 2 * m);
    cairo_clip(cr);
    art::FillVertical(cr, art::Lighten(sky, 0.35), sky, -h / 2 + m, h / 2 - m);
    cairo_new_path(cr);
    cairo_arc(cr, w * 0.18, -h * 0.14, h * 0.12, 0, 2 * art::kPi);
    art::Set(cr, Hex(0xffd54a));
    cairo_fill(cr);
    cairo_move_to(cr, -w / 2, h / 2);
    cairo_curve_to(cr, -w * 0.3, -h * 0.05, -w * 0.1, -h * 0.05, w * 0.1, h / 2);
    cairo_close_path(cr);
    art::Set(cr, art::Shade(hill, 0.85));
    cairo_fill(cr);
    cairo_move_to(cr, -w * 0.2, h / 2);
    cairo_curve_to(cr, 0, h * 0.02, w * 0.3, h * 0.02, w / 2, h / 2);
    cairo_close_path(cr);
    art::Set(cr, hill);
    cairo_fill(cr);
    cairo_reset_clip(cr);
    cairo_restore(cr);
}

engine::PixelImage DrawButtonIcon() {
    constexpr int kSide = 192;
    art::Surface s(kSide, kSide);
    cairo_t* cr = s.cr();
    art::SoftShadow(cr, 14, 18, 164, 160, 40, 6, 0.25);
    art::RoundRect(cr, 12, 12, 168, 162, 40);
    art::FillVertical(cr, Hex(0xc9a4ff), Hex(0x7a48d8), 12, 174);
    cairo_new_path(cr);
    art::RoundRect(cr, 20, 18, 152, 62, 30);
    art::Set(cr, {1, 1, 1, 0.22});
    cairo_fill(cr);
    Picture(cr, 78, 88, 84, 70, -0.28, Hex(0xff9e7a), Hex(0x4f9d5b));
    Picture(cr, 118, 84, 84, 70, 0.24, Hex(0x7ec8ff), Hex(0x3f8f4e));
    Picture(cr, 96, 112, 96, 78, 0.0, Hex(0x6fb8ff), Hex(0x52b35f));
    art::Star(cr, 150, 142, 20, 9);
    art::Set(cr, Hex(0xffd23c));
    cairo_fill_preserve(cr);
    art::Set(cr, Hex(0xd08a0a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return s.Image();
}

// A red ribbon tag with a small star; the cell writes "New" over it.
engine::PixelImage DrawNewBadge() {
    constexpr int kW = 180, kH = 76;
    art::Surface s(kW, kH);
    cairo_t* cr = s.cr();
    art::SoftShadow(cr, 6, 8, kW - 12, kH - 16, 18, 4, 0.3);
    cairo_move_to(cr, 6, 6);
    cairo_line_to(cr, kW - 6, 6);
    cairo_line_to(cr, kW - 24, kH / 2.0);
    cairo_line_to(cr, kW - 6, kH - 8);
    cairo_line_to(cr, 6, kH - 8);
    cairo_close_path(cr);
    art::FillVertical(cr, Hex(0xff6a5a), Hex(0xd8262e), 6, kH - 8);
    cairo_new_path(cr);
    cairo_rectangle(cr, 6, 8, kW - 40, 10);
    art::Set(cr, {1, 1, 1, 0.25});
    cairo_fill(cr);
    return s.Image();
}

// The My Puzzles button: a framed photo leaning on a warm tile, a blue jigsaw piece in front.
engine::PixelImage DrawMyPuzzleIcon() {
    constexpr int kSide = 192;
    art::Surface s(kSide, kSide);
    cairo_t* cr = s.cr();
    art::SoftShadow(cr, 14, 18, 164, 160, 40, 6, 0.25);
    art::RoundRect(cr, 12, 12, 168, 162, 40);
    art::FillVertical(cr, Hex(0xffc46b), Hex(0xf0772a), 12, 174);
    cairo_new_path(cr);
    art::RoundRect(cr, 20, 18, 152, 62, 30);
    art::Set(cr, {1, 1, 1, 0.22});
    cairo_fill(cr);
    Picture(cr, 84, 82, 104, 86, -0.16, Hex(0x86d0ff), Hex(0x4caf50));
    cairo_save(cr);
    cairo_translate(cr, 126, 124);
    cairo_rotate(cr, 0.12);
    art::Piece(cr, 0, 0, 58);
    cairo_path_t* outline = cairo_copy_path(cr);
    art::FillVertical(cr, Hex(0x7fb8ff), Hex(0x2f6fd6), -40, 40);
    cairo_new_path(cr);
    cairo_append_path(cr, outline);
    cairo_path_destroy(outline);
    art::Set(cr, Hex(0x1d4fa8));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_restore(cr);
    return s.Image();
}

}  // namespace

std::vector<WelcomeSprite> CollectionsSprites() {
    return {{"Sprites/Home/CollectionsIcon", DrawButtonIcon()},
            {"Sprites/Collections/NewBadge", DrawNewBadge()},
            {"Sprites/Home/MyPuzzleIcon", DrawMyPuzzleIcon()}};
}

}  // namespace contentgen
