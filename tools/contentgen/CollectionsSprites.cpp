// The collections' own pictures: the home button's icon (three stacked framed pictures on a violet
// tile, "Sprites/Home/CollectionsIcon") and the cells' ribbon badge for a new group
// ("Sprites/Collections/NewBadge"); the My Puzzles home button's icon ("Sprites/Home/MyPuzzleIcon");
// the photo crop's four tool icons ("Sprites/Photo/...") and the watermark stamped into a saved
// picture ("Sprites/Photo/WaterMark", the game's name on a soft-edged badge, 400 x 100).
#include <cmath>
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

// A white tool glyph on a round dark-teal button, 128 px.
template <class Draw>
engine::PixelImage ToolIcon(Draw draw) {
    constexpr int kSide = 128;
    art::Surface s(kSide, kSide);
    cairo_t* cr = s.cr();
    art::SoftShadow(cr, 10, 14, 108, 108, 54, 5, 0.3);
    cairo_new_path(cr);
    cairo_arc(cr, 64, 62, 54, 0, 2 * art::kPi);
    art::FillVertical(cr, Hex(0x3fb7b0), Hex(0x1d7f86), 8, 116);
    cairo_new_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    art::Set(cr, Hex(0xffffff));
    draw(cr);
    return s.Image();
}

// Two solid arrowheads pointing away from a dashed mirror line (vertical for left-right).
void FlipGlyph(cairo_t* cr, bool vertical) {
    cairo_save(cr);
    cairo_translate(cr, 64, 62);
    if (!vertical) cairo_rotate(cr, art::kPi / 2);
    const double dash[] = {7, 6};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, 0, -34);
    cairo_line_to(cr, 0, 34);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, side * 8, -22);
        cairo_line_to(cr, side * 36, 0);
        cairo_line_to(cr, side * 8, 22);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// A round arrow: drawn anticlockwise on the picture (the reset), or mirrored into a clockwise one
// (the turn).
void RoundArrow(cairo_t* cr, bool clockwise) {
    cairo_save(cr);
    cairo_translate(cr, 64, 62);
    if (!clockwise) cairo_scale(cr, -1, 1);
    cairo_set_line_width(cr, 9);
    cairo_arc(cr, 0, 0, 28, -art::kPi * 0.95, art::kPi * 0.55);
    cairo_stroke(cr);
    // The head at the arc's start, pointing along it.
    const double a = -art::kPi * 0.95;
    const double x = 28 * std::cos(a), y = 28 * std::sin(a);
    cairo_move_to(cr, x - 15, y + 2);
    cairo_line_to(cr, x + 15, y + 2);
    cairo_line_to(cr, x, y - 17);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The watermark: the game's name in white with a dark outline on a half-clear rounded badge whose
// edges fade out, so the stamp blends into any picture.
engine::PixelImage DrawWaterMark() {
    constexpr int kW = 400, kH = 100;
    art::Surface s(kW, kH);
    cairo_t* cr = s.cr();
    art::SoftShadow(cr, 10, 12, kW - 20, kH - 22, 36, 8, 0.35);
    cairo_new_path(cr);
    art::RoundRect(cr, 14, 14, kW - 28, kH - 28, 36);
    art::FillVertical(cr, {0.16, 0.55, 0.58, 0.62}, {0.08, 0.32, 0.4, 0.62}, 14, kH - 14);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 62, kH / 2.0);
    art::Piece(cr, 0, 0, 44);
    art::Set(cr, Hex(0xffd54a));
    cairo_fill(cr);
    cairo_restore(cr);
    art::Text(cr, "Tessavel", 232, kH / 2.0, 50, Hex(0xffffff), {0.05, 0.2, 0.25, 0.9}, 270);
    return s.Image();
}

std::vector<WelcomeSprite> PhotoSprites() {
    return {{"Sprites/Photo/WaterMark", DrawWaterMark()},
            {"Sprites/Photo/FlipLeftRight", ToolIcon([](cairo_t* cr) { FlipGlyph(cr, true); })},
            {"Sprites/Photo/FlipUpDown", ToolIcon([](cairo_t* cr) { FlipGlyph(cr, false); })},
            {"Sprites/Photo/RotateRight", ToolIcon([](cairo_t* cr) { RoundArrow(cr, false); })},
            {"Sprites/Photo/Reset", ToolIcon([](cairo_t* cr) { RoundArrow(cr, true); })}};
}

}  // namespace

std::vector<WelcomeSprite> CollectionsSprites() {
    std::vector<WelcomeSprite> sprites{{"Sprites/Home/CollectionsIcon", DrawButtonIcon()},
                                       {"Sprites/Collections/NewBadge", DrawNewBadge()},
                                       {"Sprites/Home/MyPuzzleIcon", DrawMyPuzzleIcon()}};
    for (auto& sprite : PhotoSprites()) sprites.push_back(std::move(sprite));
    return sprites;
}

}  // namespace contentgen
