// The daily bonus's own pictures: its home button's icon (a gift box with a gold coin on a sky-blue
// tile), the video marker the button shows while only its video gifts wait ("Sprites/Home/…"), and
// the three holiday title pictures under the ribbon ("Textures/Texture/DailyBonus/<theme>_bonus_img_title",
// asked for with the "Assets/" prefix the store drops).
#include <string>
#include <vector>

#include "Art.h"
#include "Generators.h"

namespace contentgen {

namespace {

using art::Colour;
using art::Hex;

void Disc(cairo_t* cr, double cx, double cy, double r, Colour top, Colour bottom) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * art::kPi);
    art::FillVertical(cr, top, bottom, cy - r, cy + r);
    cairo_new_path(cr);
}

void Coin(cairo_t* cr, double cx, double cy, double r) {
    Disc(cr, cx, cy + r * 0.08, r, Hex(0xb77a0c), Hex(0x8a5a06));
    Disc(cr, cx, cy, r, Hex(0xffe27a), Hex(0xf0b21c));
    Disc(cr, cx, cy, r * 0.74, Hex(0xf7c838), Hex(0xffdd5c));
    art::Text(cr, "$", cx, cy + r * 0.04, r * 1.05, Hex(0xc98a0a), {0, 0, 0, 0}, 1e9, true);
}

engine::PixelImage DrawButtonIcon() {
    constexpr int kSide = 192;
    art::Surface s(kSide, kSide);
    cairo_t* cr = s.cr();
    // The tile.
    art::SoftShadow(cr, 14, 18, 164, 160, 40, 6, 0.25);
    art::RoundRect(cr, 12, 12, 168, 162, 40);
    art::FillVertical(cr, Hex(0x7fd3ff), Hex(0x2f8fe0), 12, 174);
    cairo_new_path(cr);
    art::RoundRect(cr, 20, 18, 152, 62, 30);
    art::Set(cr, {1, 1, 1, 0.22});
    cairo_fill(cr);
    // The gift box: its body, lid and ribbon.
    art::RoundRect(cr, 46, 92, 100, 70, 10);
    art::FillVertical(cr, Hex(0xff6f7d), Hex(0xd63449), 92, 162);
    cairo_new_path(cr);
    art::RoundRect(cr, 38, 72, 116, 30, 10);
    art::FillVertical(cr, Hex(0xff8a95), Hex(0xe5465a), 72, 102);
    cairo_new_path(cr);
    art::Set(cr, Hex(0xffd84a));
    cairo_rectangle(cr, 87, 72, 18, 90);
    cairo_fill(cr);
    // The bow.
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, 96 + side * 20, 62);
        cairo_scale(cr, 1.0, 0.62);
        cairo_arc(cr, 0, 0, 20, 0, 2 * art::kPi);
        cairo_restore(cr);
        art::Set(cr, Hex(0xffc928));
        cairo_fill_preserve(cr);
        art::Set(cr, Hex(0xd89a0e));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    Disc(cr, 96, 64, 10, Hex(0xffe27a), Hex(0xe0a414));
    // The coin in front.
    Coin(cr, 140, 138, 30);
    return s.Image();
}

engine::PixelImage DrawVideoMarker() {
    constexpr int kSide = 64;
    art::Surface s(kSide, kSide);
    cairo_t* cr = s.cr();
    Disc(s.cr(), 32, 33, 29, Hex(0x1f8a3a), Hex(0x146a2a));
    Disc(s.cr(), 32, 31, 27, Hex(0x5fdc6e), Hex(0x26a83d));
    cairo_move_to(cr, 25, 19);
    cairo_line_to(cr, 46, 31);
    cairo_line_to(cr, 25, 43);
    cairo_close_path(cr);
    art::Set(cr, {1, 1, 1, 1});
    cairo_fill(cr);
    return s.Image();
}

// A wide scalloped banner under the title ribbon, in the theme's colours.
engine::PixelImage DrawTitleBottom(Colour face, Colour rim, Colour dots) {
    constexpr int kW = 760, kH = 150;
    art::Surface s(kW, kH);
    cairo_t* cr = s.cr();
    art::SoftShadow(cr, 20, 20, kW - 40, kH - 34, 40, 5, 0.22);
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 20);
    cairo_line_to(cr, kW - 20, 20);
    cairo_line_to(cr, kW - 20, kH - 50);
    for (int i = 0; i < 8; ++i) {
        const double x1 = kW - 20 - (i + 1) * (kW - 40) / 8.0;
        cairo_curve_to(cr, x1 + (kW - 40) / 16.0 + 30, kH - 14, x1 + (kW - 40) / 16.0 - 30, kH - 14, x1,
                       kH - 50);
    }
    cairo_close_path(cr);
    art::FillVertical(cr, art::Lighten(face, 0.15), art::Shade(face, 0.88), 20, kH);
    art::Set(cr, rim);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    for (int i = 0; i < 9; ++i) {
        art::Star(cr, 60 + i * (kW - 120) / 8.0, 52, 12, 5);
        art::Set(cr, dots);
        cairo_fill(cr);
    }
    return s.Image();
}

}  // namespace

std::vector<WelcomeSprite> DailyBonusSprites() {
    std::vector<WelcomeSprite> sprites;
    sprites.push_back({"Sprites/Home/DailyBonusIcon", DrawButtonIcon()});
    sprites.push_back({"Sprites/Home/VideoMarker", DrawVideoMarker()});
    const std::string title = "Textures/Texture/DailyBonus/";
    sprites.push_back(
        {title + "summer_bonus_img_title", DrawTitleBottom(Hex(0x3cc6e8), Hex(0x128cbf), Hex(0xfff3a0))});
    sprites.push_back(
        {title + "father_bonus_img_title", DrawTitleBottom(Hex(0x3aa36a), Hex(0x006438), Hex(0xfff6d0))});
    sprites.push_back(
        {title + "cup_bonus_img_title", DrawTitleBottom(Hex(0x3a7fd0), Hex(0x166087), Hex(0xffffff))});
    return sprites;
}

}  // namespace contentgen
