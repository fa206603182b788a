// The account panels' pictures ("SaveData/…"): the cloud, the sign-in button's account icon and its
// loading spinner, the result badges, the inline warning of the success text, the two columns'
// device and cloud, the clock of a progress' time, the cloud blocker's loading mark, and the
// deletion's and close-game questions' icons.
#include <cmath>
#include <string>
#include <vector>

#include "Art.h"
#include "Generators.h"

namespace contentgen {
namespace {

using art::Colour;
using art::Hex;

// A cloud of five overlapping discs over a flat base, filling a box of w x h at (x, y).
void CloudPath(cairo_t* cr, double x, double y, double w, double h) {
    const double base = y + h * 0.78;
    cairo_new_path(cr);
    cairo_arc(cr, x + w * 0.26, base - h * 0.22, h * 0.24, 0, 2 * art::kPi);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w * 0.47, base - h * 0.40, h * 0.36, 0, 2 * art::kPi);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w * 0.70, base - h * 0.30, h * 0.28, 0, 2 * art::kPi);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w * 0.82, base - h * 0.14, h * 0.17, 0, 2 * art::kPi);
    cairo_new_sub_path(cr);
    art::RoundRect(cr, x + w * 0.08, base - h * 0.30, w * 0.86, h * 0.30, h * 0.15);
}

engine::PixelImage Cloud(int w, int h) {
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // A soft shadow below, then the rim, then the face with its light from above.
    cairo_save(cr);
    cairo_translate(cr, 0, h * 0.04);
    CloudPath(cr, w * 0.03, h * 0.02, w * 0.94, h * 0.94);
    art::Set(cr, Hex(0x1d4f91, 0.25));
    cairo_fill(cr);
    cairo_restore(cr);
    CloudPath(cr, w * 0.03, h * 0.02, w * 0.94, h * 0.94);
    art::Set(cr, Hex(0x4f8fe0));
    cairo_fill(cr);
    const double inset = std::max(4.0, w * 0.022);
    CloudPath(cr, w * 0.03 + inset, h * 0.02 + inset, w * 0.94 - 2 * inset, h * 0.94 - 2 * inset);
    art::FillVertical(cr, Hex(0xffffff), Hex(0xcfe3fb), h * 0.05, h * 0.8);
    cairo_new_path(cr);
    // A gleam on the big disc.
    cairo_arc(cr, w * 0.40, h * 0.30, h * 0.07, 0, 2 * art::kPi);
    art::Set(cr, Hex(0xffffff, 0.9));
    cairo_fill(cr);
    return s.Image();
}

// The account's person on the sign-in button's white disc.
engine::PixelImage Account() {
    art::Surface s(96, 96);
    cairo_t* cr = s.cr();
    cairo_arc(cr, 48, 34, 17, 0, 2 * art::kPi);
    art::FillVertical(cr, Hex(0x5a9bea), Hex(0x2f6cc4), 17, 51);
    cairo_new_path(cr);
    cairo_move_to(cr, 18, 82);
    cairo_curve_to(cr, 18, 58, 33, 54, 48, 54);
    cairo_curve_to(cr, 63, 54, 78, 58, 78, 82);
    cairo_close_path(cr);
    art::FillVertical(cr, Hex(0x5a9bea), Hex(0x2f6cc4), 54, 82);
    cairo_new_path(cr);
    return s.Image();
}

// Eight dots round a circle, fading behind the brightest: turned step by step it seems to spin.
engine::PixelImage Spinner(int size, Colour colour, double dot) {
    art::Surface s(size, size);
    cairo_t* cr = s.cr();
    const double c = size / 2.0, r = size / 2.0 - dot - 2;
    for (int i = 0; i < 8; ++i) {
        const double a = -art::kPi / 2 + i * art::kPi / 4;
        cairo_arc(cr, c + r * std::cos(a), c + r * std::sin(a), dot * (0.6 + 0.05 * i), 0, 2 * art::kPi);
        Colour k = colour;
        k.a = 0.25 + 0.75 * i / 7.0;
        art::Set(cr, k);
        cairo_fill(cr);
    }
    return s.Image();
}

// A round badge: a white rim, a face of `face` lit from above, and its mark drawn in white.
engine::PixelImage Badge(unsigned face, bool tick) {
    art::Surface s(150, 150);
    cairo_t* cr = s.cr();
    cairo_arc(cr, 75, 79, 68, 0, 2 * art::kPi);
    art::Set(cr, Hex(0x000000, 0.18));
    cairo_fill(cr);
    cairo_arc(cr, 75, 74, 68, 0, 2 * art::kPi);
    art::Set(cr, Hex(0xffffff));
    cairo_fill(cr);
    cairo_arc(cr, 75, 74, 58, 0, 2 * art::kPi);
    art::FillVertical(cr, art::Lighten(Hex(face), 0.25), art::Shade(Hex(face), 0.85), 16, 132);
    cairo_new_path(cr);
    art::Set(cr, Hex(0xffffff));
    cairo_set_line_width(cr, 15);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (tick) {
        cairo_move_to(cr, 47, 76);
        cairo_line_to(cr, 67, 96);
        cairo_line_to(cr, 104, 55);
    } else {
        cairo_move_to(cr, 53, 52);
        cairo_line_to(cr, 97, 96);
        cairo_move_to(cr, 97, 52);
        cairo_line_to(cr, 53, 96);
    }
    cairo_stroke(cr);
    return s.Image();
}

// The blocker's mark: twelve rounded white spokes, the leading one brightest.
engine::PixelImage Loading() {
    art::Surface s(140, 140);
    cairo_t* cr = s.cr();
    cairo_arc(cr, 70, 70, 66, 0, 2 * art::kPi);
    art::Set(cr, Hex(0x1f2a3a, 0.55));
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 11);
    for (int i = 0; i < 12; ++i) {
        const double a = -art::kPi / 2 + i * art::kPi / 6;
        cairo_move_to(cr, 70 + 26 * std::cos(a), 70 + 26 * std::sin(a));
        cairo_line_to(cr, 70 + 50 * std::cos(a), 70 + 50 * std::sin(a));
        art::Set(cr, Hex(0xffffff, 0.2 + 0.8 * i / 11.0));
        cairo_stroke(cr);
    }
    return s.Image();
}

}  // namespace

std::vector<WelcomeSprite> AccountSprites() {
    return {
        {"SaveData/Cloud", Cloud(300, 230)},
        {"SaveData/CloudSmall", Cloud(150, 116)},
        {"SaveData/SignIn_Idle", Account()},
        {"SaveData/SignIn_Loading", Spinner(96, Hex(0x2f6cc4), 9)},
        {"SaveData/Result_Success", Badge(0x3fae49, true)},
        {"SaveData/Result_Fail", Badge(0xe0463c, false)},
        {"SaveData/Warn", art::Emoji("\u26A0\uFE0F", 64, 2)},
        {"SaveData/Device", art::Emoji("\U0001F4BB", 150, 4)},
        {"SaveData/Clock", art::Emoji("\U0001F552", 72, 3)},
        {"SaveData/Loading", Loading()},
        {"SaveData/Delete", art::Emoji("\U0001F5D1\uFE0F", 160, 6)},
        {"SaveData/CloseGame", art::Emoji("\U0001F6AA", 160, 6)},
    };
}

}  // namespace contentgen
