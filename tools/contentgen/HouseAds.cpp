// The house ad network's creatives, drawn with cairo in the game's palette: six full-screen
// promotions of the game's own features (1080x1920, with a headline), four banner strips
// (1280x200), four native pictures (1080x1080), the overlay's badge, countdown ring and close
// icon, and the catalogue "Ads/House/Creatives.json" that names each creative's source and value.
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "Generators.h"
#include "Raster.h"

namespace contentgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Channels are fractions from 0 to 1, as cairo takes them, not bytes.
struct Rgb3 {
    double r, g, b;
};

// The game's palette.
constexpr Rgb3 kNavy{0.16, 0.18, 0.30};
constexpr Rgb3 kCream{0.99, 0.96, 0.90};
constexpr Rgb3 kCoral{0.85, 0.35, 0.25};
constexpr Rgb3 kGreen{0.25, 0.68, 0.29};
constexpr Rgb3 kGold{0.96, 0.71, 0.16};
constexpr Rgb3 kSky{0.55, 0.72, 0.86};
constexpr Rgb3 kPurple{0.62, 0.36, 0.70};
constexpr Rgb3 kBlue{0.20, 0.34, 0.62};
constexpr Rgb3 kPink{0.91, 0.45, 0.60};
constexpr Rgb3 kWhite{1, 1, 1};

// Scales towards black. Factors up to 1 keep the channels in range: kCoral at 0.7 becomes 0.595,
// 0.245, 0.175.
Rgb3 Shade(Rgb3 c, double f) {
    return {c.r * f, c.g * f, c.b * f};
}
// Moves each channel the fraction `t` of its way to 1, so 0 leaves the colour alone and 1 gives
// white. The green of kCoral at 0.3 goes from 0.35 to 0.545.
Rgb3 Lighten(Rgb3 c, double t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t};
}

// Changes only the source and leaves the current path alone, which is why callers can build a path
// first, then call this, then fill or stroke.
void Set(cairo_t* cr, Rgb3 c, double a = 1) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

// Owns one cairo image and the context that draws on it, both released together. Each Render
// function makes its own, so line widths, caps and fonts left set on a context cannot reach
// another picture.
class Surface {
public:
    Surface(int w, int h)
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), cr_(cairo_create(surface_)) {
        // Cairo reports a failed allocation through the surface's status and not through a null
        // pointer, so this is where a bad size or lack of memory shows up.
        if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("cairo: no surface");
        cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
    }
    ~Surface() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    // A copy would hold the same two handles and destroy them a second time.
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    cairo_t* cr() { return cr_; }

    // Cairo keeps premultiplied native-endian ARGB; the engine takes straight RGBA.
    engine::PixelImage Image() {
        // Cairo may still have drawing pending, so the flush has to come before the pixels are
        // read.
        cairo_surface_flush(surface_);
        const int w = cairo_image_surface_get_width(surface_);
        const int h = cairo_image_surface_get_height(surface_);
        const int stride = cairo_image_surface_get_stride(surface_);
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        engine::PixelImage out = engine::PixelImage::Blank(w, h);
        for (int y = 0; y < h; ++y) {
            // Rows are found by the stride, which may be wider than w * 4. Reading whole 32-bit
            // words lets the shifts below pick out the channels whatever the machine's byte order.
            const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
            for (int x = 0; x < w; ++x) {
                const uint32_t p = row[x];
                const uint32_t a = p >> 24;
                // Undoes the premultiplying, with a / 2 added to round to nearest. A stored 64 at
                // alpha 128 gives (16320 + 64) / 128 = 128. Alpha 0 yields 0 and avoids dividing
                // by zero, and the cap keeps the result within a byte.
                auto un = [a](uint32_t c) {
                    return a ? static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)) : 0;
                };
                uint8_t* o = &out.data[(static_cast<size_t>(y) * w + x) * 4];
                o[0] = un((p >> 16) & 255);
                o[1] = un((p >> 8) & 255);
                o[2] = un(p & 255);
                o[3] = static_cast<uint8_t>(a);
            }
        }
        return out;
    }

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Only builds the path; the caller fills it or clips to it. The radius is cut to half the shorter
// side, since larger corner arcs would overlap. A radius of h / 2 on a wide box gives a capsule.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min(r, std::min(w, h) / 2);
    // Text leaves a current point behind, and a pill is drawn straight after text. Without a new
    // sub-path, cairo would join that point to the first corner with a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Ten points 36 degrees apart, starting straight up, with even ones on the outer radius and odd
// ones on the inner. It leaves the path for the caller to fill.
void Star(cairo_t* cr, double cx, double cy, double outer, double inner) {
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5;
        const double r = i % 2 ? inner : outer;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// A jigsaw piece with tabs out on the top and right, blanks on the bottom and left.
void Piece(cairo_t* cr, double cx, double cy, double s) {
    // `s` is the body without its tabs. A tab's centre sits 0.6 t outside the edge, so it sticks
    // out 1.6 t, about 0.27 s; callers need to leave that room at the top and right.
    const double h = s / 2, t = s * 0.17;
    cairo_move_to(cr, cx - h, cy - h);
    cairo_line_to(cr, cx - t, cy - h);
    // The arc sweeps clockwise over the top. Its ends are 0.59 t below its centre, almost exactly
    // on the edge, and cairo adds the short lines that join them to the sides.
    cairo_arc(cr, cx, cy - h - t * 0.6, t, kPi * 0.8, kPi * 2.2);
    cairo_line_to(cr, cx + h, cy - h);
    cairo_line_to(cr, cx + h, cy - t);
    cairo_arc(cr, cx + h + t * 0.6, cy, t, -kPi * 0.7, kPi * 0.7);
    cairo_line_to(cr, cx + h, cy + h);
    cairo_line_to(cr, cx + t, cy + h);
    // The negative arc sweeps the other way, up into the body, and so cuts a blank. A plain
    // cairo_arc between the same angles would take the short way round below.
    cairo_arc_negative(cr, cx, cy + h - t * 0.6, t, kPi * 0.2, kPi * 0.8);
    cairo_line_to(cr, cx - h, cy + h);
    cairo_line_to(cr, cx - h, cy + t);
    cairo_arc_negative(cr, cx - h + t * 0.6, cy, t, kPi * 0.7, -kPi * 0.7);
    cairo_close_path(cr);
}

// Text centred on cx with its baseline at y, shrunk to fit `maxWidth`.
void Text(cairo_t* cr, const std::string& text, double cx, double y, double size, bool bold, Rgb3 c,
          double maxWidth, bool left = false) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Width grows about linearly with font size, so one correction is enough: 92 with a measured
    // width of 1200 and a limit of 960 becomes 73.6. Measuring again is needed because the
    // centring below uses the new width. Text that already fits is never enlarged.
    if (e.x_advance > maxWidth) {
        cairo_set_font_size(cr, size * maxWidth / e.x_advance);
        cairo_text_extents(cr, text.c_str(), &e);
    }
    // With `left` set, cx is the left edge of the text and not its middle.
    cairo_move_to(cr, left ? cx : cx - e.x_advance / 2, y);
    Set(cr, c);
    cairo_show_text(cr, text.c_str());
}

// A darker copy 8 pixels lower is painted first and shows as the button's thickness, so the
// drawing reaches 8 pixels below cy + h / 2.
void Pill(cairo_t* cr, double cx, double cy, double w, double h, Rgb3 c, const std::string& label,
          double size) {
    RoundRect(cr, cx - w / 2, cy - h / 2 + 8, w, h, h / 2);
    Set(cr, Shade(c, 0.7));
    cairo_fill(cr);
    RoundRect(cr, cx - w / 2, cy - h / 2, w, h, h / 2);
    Set(cr, c);
    cairo_fill(cr);
    // The baseline sits 0.36 of the font size under the middle, which centres capitals by eye. The
    // limit w - h keeps the label between the round ends: 560 x 150 leaves 410.
    Text(cr, label, cx, cy + size * 0.36, size, true, kWhite, w - h);
}

// Covers the whole canvas, so it has to be drawn before anything else. The same seed and size give
// the same circles.
void Background(cairo_t* cr, int w, int h, Rgb3 top, Rgb3 bottom, uint64_t seed) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Random rng(seed);
    for (int i = 0; i < 14; ++i) {
        // Radii follow the width alone: on a 1280 wide strip they run from about 38 to 154, so
        // circles can spill over its 200 rows. Four numbers are drawn per circle, in this order,
        // and an extra draw would shift the ones after it.
        const double x = rng.Uniform(0, w), y = rng.Uniform(0, h), r = rng.Uniform(w * 0.03, w * 0.12);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        Set(cr, kWhite, rng.Uniform(0.04, 0.10));
        cairo_fill(cr);
    }
}

// The illustrations, centred on (cx, cy) and `s` wide.
void DrawCalendar(cairo_t* cr, double cx, double cy, double s) {
    const double x = cx - s / 2, y = cy - s / 2;
    RoundRect(cr, x, y + 14, s, s, s * 0.08);
    Set(cr, kNavy, 0.25);
    cairo_fill(cr);
    RoundRect(cr, x, y, s, s, s * 0.08);
    Set(cr, kCream);
    cairo_fill(cr);
    cairo_save(cr);
    // The clip gives the square-cornered header band the page's rounded top corners. The restore
    // after it lifts the clip, which would otherwise cut off the rings that rise above the page.
    RoundRect(cr, x, y, s, s, s * 0.08);
    cairo_clip(cr);
    cairo_rectangle(cr, x, y, s, s * 0.22);
    Set(cr, kCoral);
    cairo_fill(cr);
    cairo_restore(cr);
    for (int i = 0; i < 2; ++i) {
        RoundRect(cr, x + s * (0.25 + 0.42 * i), y - s * 0.06, s * 0.08, s * 0.16, s * 0.04);
        Set(cr, kNavy);
        cairo_fill(cr);
    }
    // Three cells and two gaps take 0.68 s, leaving 0.16 s on either side. The rows run from 0.29
    // s to 0.97 s, clear of the header, which ends at 0.22 s.
    const double cell = s * 0.2, gap = s * 0.04, gx = x + (s - 3 * cell - 2 * gap) / 2, gy = y + s * 0.29;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            RoundRect(cr, gx + c * (cell + gap), gy + r * (cell + gap), cell, cell, cell * 0.15);
            Set(cr, r == 1 && c == 1 ? Lighten(kGold, 0.6) : Lighten(kSky, 0.55));
            cairo_fill(cr);
        }
    // One and a half cells plus one gap from the grid's corner is the middle of the centre cell,
    // the one tinted gold above.
    Piece(cr, gx + 1.5 * cell + gap, gy + 1.5 * cell + gap, cell * 0.6);
    Set(cr, kGold);
    cairo_fill(cr);
}

// Positions are fractions of `s` from the room's top left corner, and later shapes cover earlier
// ones. The floor starts at 0.72, so things standing on it must end below that line.
void DrawRoom(cairo_t* cr, double cx, double cy, double s) {
    const double x = cx - s / 2, y = cy - s / 2;
    RoundRect(cr, x, y, s, s, s * 0.06);
    Set(cr, Lighten(kPink, 0.55));
    cairo_fill(cr);
    cairo_rectangle(cr, x, y + s * 0.72, s, s * 0.28);
    Set(cr, Shade(kGold, 0.75));
    cairo_fill(cr);
    // The window with its sky.
    RoundRect(cr, x + s * 0.56, y + s * 0.12, s * 0.32, s * 0.30, s * 0.03);
    Set(cr, kSky);
    cairo_fill(cr);
    cairo_arc(cr, x + s * 0.80, y + s * 0.20, s * 0.05, 0, 2 * kPi);
    Set(cr, kGold);
    cairo_fill(cr);
    cairo_set_line_width(cr, s * 0.02);
    Set(cr, kCream);
    cairo_move_to(cr, x + s * 0.72, y + s * 0.12);
    cairo_line_to(cr, x + s * 0.72, y + s * 0.42);
    cairo_stroke(cr);
    // A framed picture.
    RoundRect(cr, x + s * 0.12, y + s * 0.14, s * 0.26, s * 0.20, s * 0.02);
    Set(cr, kNavy);
    cairo_fill(cr);
    cairo_move_to(cr, x + s * 0.14, y + s * 0.32);
    cairo_line_to(cr, x + s * 0.22, y + s * 0.20);
    cairo_line_to(cr, x + s * 0.29, y + s * 0.27);
    cairo_line_to(cr, x + s * 0.36, y + s * 0.18);
    cairo_line_to(cr, x + s * 0.36, y + s * 0.32);
    cairo_close_path(cr);
    Set(cr, kGreen);
    cairo_fill(cr);
    // The sofa.
    RoundRect(cr, x + s * 0.10, y + s * 0.50, s * 0.56, s * 0.20, s * 0.05);
    Set(cr, kBlue);
    cairo_fill(cr);
    // The seat overlaps the back painted just before it and is wider by 0.04 s on each side. It
    // ends at 0.76, past the floor line.
    RoundRect(cr, x + s * 0.06, y + s * 0.56, s * 0.64, s * 0.20, s * 0.06);
    Set(cr, Lighten(kBlue, 0.2));
    cairo_fill(cr);
    // The lamp.
    cairo_rectangle(cr, x + s * 0.80, y + s * 0.50, s * 0.02, s * 0.24);
    Set(cr, kNavy);
    cairo_fill(cr);
    cairo_move_to(cr, x + s * 0.74, y + s * 0.52);
    cairo_line_to(cr, x + s * 0.88, y + s * 0.52);
    cairo_line_to(cr, x + s * 0.84, y + s * 0.42);
    cairo_line_to(cr, x + s * 0.78, y + s * 0.42);
    cairo_close_path(cr);
    Set(cr, kGold);
    cairo_fill(cr);
    // A sparkle: the room just decorated.
    Star(cr, x + s * 0.46, y + s * 0.10, s * 0.06, s * 0.025);
    Set(cr, kWhite);
    cairo_fill(cr);
}

// `angle` is in radians, positive turning clockwise on screen. The card is drawn round the origin
// after moving and turning the context, so its shadow turns with it.
void DrawPhoto(cairo_t* cr, double cx, double cy, double w, double angle, Rgb3 sky, Rgb3 hill) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    const double h = w * 0.78;
    RoundRect(cr, -w / 2, -h / 2 + 12, w, h, w * 0.04);
    Set(cr, kNavy, 0.3);
    cairo_fill(cr);
    RoundRect(cr, -w / 2, -h / 2, w, h, w * 0.04);
    Set(cr, kWhite);
    cairo_fill(cr);
    const double m = w * 0.06;
    // The border is 0.06 w with another 0.1 w along the bottom, leaving a picture 0.88 w by 0.56
    // w.
    cairo_rectangle(cr, -w / 2 + m, -h / 2 + m, w - 2 * m, h - 2 * m - w * 0.1);
    // cairo_paint floods everything it may touch, and the hill runs to the card's edges, so the
    // clip must come first. The restore at the end drops both the clip and the rotation.
    cairo_clip(cr);
    Set(cr, sky);
    cairo_paint(cr);
    cairo_arc(cr, w * 0.2, -h * 0.18, w * 0.08, 0, 2 * kPi);
    Set(cr, kGold);
    cairo_fill(cr);
    cairo_move_to(cr, -w / 2, h * 0.3);
    cairo_curve_to(cr, -w * 0.2, -h * 0.1, w * 0.05, h * 0.25, w * 0.5, -h * 0.02);
    cairo_line_to(cr, w / 2, h / 2);
    cairo_line_to(cr, -w / 2, h / 2);
    cairo_close_path(cr);
    Set(cr, hill);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Painted back to front: the two tilted photos first, then the upright one over their inner
// halves, then the star.
void DrawCollections(cairo_t* cr, double cx, double cy, double s) {
    DrawPhoto(cr, cx - s * 0.18, cy + s * 0.05, s * 0.62, -0.22, Lighten(kPurple, 0.4), kPurple);
    DrawPhoto(cr, cx + s * 0.18, cy + s * 0.02, s * 0.62, 0.18, Lighten(kCoral, 0.45), Shade(kCoral, 0.8));
    DrawPhoto(cr, cx, cy - s * 0.06, s * 0.66, 0.0, kSky, kGreen);
    Star(cr, cx + s * 0.34, cy - s * 0.36, s * 0.08, s * 0.035);
    Set(cr, kGold);
    cairo_fill(cr);
}

void DrawTrophy(cairo_t* cr, double cx, double cy, double s) {
    // The scraps go down first so that the cup covers those that fall behind it. They lie 0.38 s
    // to 0.55 s from the centre, so the drawing is a little wider than `s`.
    Random rng(77);
    for (int i = 0; i < 26; ++i) {
        const double a = rng.Uniform(0, 2 * kPi), r = rng.Uniform(s * 0.38, s * 0.55);
        cairo_save(cr);
        cairo_translate(cr, cx + r * std::cos(a), cy + r * std::sin(a) * 0.9);
        // Half a turn is enough range, since a rectangle looks the same after 180 degrees.
        cairo_rotate(cr, rng.Uniform(0, kPi));
        cairo_rectangle(cr, -s * 0.015, -s * 0.03, s * 0.03, s * 0.06);
        const Rgb3 colors[] = {kCoral, kGreen, kSky, kPurple, kGold, kPink};
        Set(cr, colors[i % 6]);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    const Rgb3 deep = Shade(kGold, 0.78);
    // Handles.
    cairo_set_line_width(cr, s * 0.05);
    Set(cr, deep);
    // Both handles start at the bottom and end at the top. The left arc turns clockwise to bulge
    // left; the right one needs the negative arc to bulge right.
    cairo_arc(cr, cx - s * 0.22, cy - s * 0.12, s * 0.1, kPi * 0.5, kPi * 1.5);
    cairo_stroke(cr);
    cairo_arc_negative(cr, cx + s * 0.22, cy - s * 0.12, s * 0.1, kPi * 0.5, -kPi * 0.5);
    cairo_stroke(cr);
    // Cup.
    cairo_move_to(cr, cx - s * 0.24, cy - s * 0.26);
    cairo_line_to(cr, cx + s * 0.24, cy - s * 0.26);
    cairo_curve_to(cr, cx + s * 0.24, cy + s * 0.02, cx + s * 0.12, cy + s * 0.10, cx, cy + s * 0.10);
    cairo_curve_to(cr, cx - s * 0.12, cy + s * 0.10, cx - s * 0.24, cy + s * 0.02, cx - s * 0.24,
                   cy - s * 0.26);
    cairo_close_path(cr);
    Set(cr, kGold);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - s * 0.04, cy + s * 0.08, s * 0.08, s * 0.14);
    Set(cr, deep);
    cairo_fill(cr);
    RoundRect(cr, cx - s * 0.16, cy + s * 0.20, s * 0.32, s * 0.08, s * 0.02);
    Set(cr, kNavy);
    cairo_fill(cr);
    Star(cr, cx, cy - s * 0.10, s * 0.09, s * 0.04);
    Set(cr, kWhite);
    cairo_fill(cr);
}

void DrawCoins(cairo_t* cr, double cx, double cy, double s) {
    auto coin = [&](double x, double y, double r) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Squashing y to 0.45 makes the circles below lie flat. The coin's edge, set r * 0.25
        // lower, therefore shows only about 0.11 r down on the canvas.
        cairo_scale(cr, 1, 0.45);
        cairo_arc(cr, 0, r * 0.25, r, 0, 2 * kPi);
        Set(cr, Shade(kGold, 0.7));
        cairo_fill(cr);
        cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
        Set(cr, kGold);
        cairo_fill(cr);
        cairo_arc(cr, 0, 0, r * 0.7, 0, 2 * kPi);
        Set(cr, Lighten(kGold, 0.35));
        cairo_fill(cr);
        cairo_restore(cr);
    };
    // Stacks are built from the bottom up, each coin 0.06 s higher, so its face covers the back of
    // the one beneath.
    for (int i = 0; i < 6; ++i) coin(cx - s * 0.22, cy + s * 0.28 - i * s * 0.06, s * 0.16);
    for (int i = 0; i < 4; ++i) coin(cx + s * 0.22, cy + s * 0.30 - i * s * 0.06, s * 0.16);
    // A gem above them.
    const double gx = cx + s * 0.02, gy = cy - s * 0.20, g = s * 0.22;
    cairo_move_to(cr, gx - g, gy - g * 0.3);
    cairo_line_to(cr, gx - g * 0.55, gy - g * 0.75);
    cairo_line_to(cr, gx + g * 0.55, gy - g * 0.75);
    cairo_line_to(cr, gx + g, gy - g * 0.3);
    cairo_line_to(cr, gx, gy + g);
    cairo_close_path(cr);
    Set(cr, kSky);
    cairo_fill(cr);
    cairo_move_to(cr, gx - g, gy - g * 0.3);
    cairo_line_to(cr, gx + g, gy - g * 0.3);
    cairo_line_to(cr, gx, gy + g);
    cairo_close_path(cr);
    Set(cr, Shade(kSky, 0.75));
    cairo_fill(cr);
    cairo_move_to(cr, gx - g * 0.4, gy - g * 0.3);
    cairo_line_to(cr, gx, gy - g * 0.75);
    cairo_line_to(cr, gx + g * 0.4, gy - g * 0.3);
    cairo_close_path(cr);
    Set(cr, Lighten(kSky, 0.5));
    cairo_fill(cr);
}

void DrawPass(cairo_t* cr, double cx, double cy, double s) {
    // The route's corners as fractions of `s` from the centre, bottom first because y grows
    // downwards. The first four carry stops and the fifth the gift.
    const double pts[5][2] = {{-0.30, 0.38}, {0.22, 0.20}, {-0.18, 0.0}, {0.26, -0.18}, {-0.02, -0.36}};
    cairo_set_line_width(cr, s * 0.07);
    // Width, cap and join stay set on the context after this returns; there is no save here. The
    // shapes drawn afterwards are fills, which ignore them.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int i = 0; i < 5; ++i) {
        const double x = cx + pts[i][0] * s, y = cy + pts[i][1] * s;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    Set(cr, kCream, 0.9);
    cairo_stroke(cr);
    // The stops come after the stroke so that they sit on the road. The lower two are green with
    // gold stars, the upper two blue.
    for (int i = 0; i < 4; ++i) {
        const double x = cx + pts[i][0] * s, y = cy + pts[i][1] * s;
        cairo_arc(cr, x, y, s * 0.08, 0, 2 * kPi);
        Set(cr, i < 2 ? kGreen : kBlue);
        cairo_fill(cr);
        Star(cr, x, y, s * 0.05, s * 0.022);
        Set(cr, i < 2 ? kGold : Lighten(kBlue, 0.5));
        cairo_fill(cr);
    }
    // The gift at the top.
    const double gx = cx + pts[4][0] * s, gy = cy + pts[4][1] * s, g = s * 0.22;
    RoundRect(cr, gx - g / 2, gy - g / 2, g, g, g * 0.1);
    Set(cr, kCoral);
    cairo_fill(cr);
    // Both ribbon bands go into one path. They run in the same direction, so cairo's default
    // winding rule fills their crossing too.
    cairo_rectangle(cr, gx - g * 0.08, gy - g / 2, g * 0.16, g);
    cairo_rectangle(cr, gx - g / 2, gy - g * 0.08, g, g * 0.16);
    Set(cr, kGold);
    cairo_fill(cr);
}

using Illustration = void (*)(cairo_t*, double, double, double);

// `id` names the picture's path, forms the catalogue id and seeds the background, so it must be
// unique within its table, and changing it moves the background circles. `subline` and `cta` are
// only painted; the catalogue leaves them out.
struct FullScreen {
    const char* id;
    const char* source;
    std::int64_t micros;
    const char* headline;
    const char* subline;
    const char* cta;
    Rgb3 top, bottom;
    Illustration draw;
};

const FullScreen kFullScreens[] = {
    {"daily", "House · Daily puzzle", 1230000, "A new puzzle every day",
     "Keep your streak going on the calendar", "Play today's", kCoral, Shade(kPurple, 0.7), DrawCalendar},
    {"story", "House · Decoration story", 1100000, "Decorate the story rooms",
     "Spend your pieces on sofas, lamps and more", "Decorate", kPink, Shade(kBlue, 0.8), DrawRoom},
    {"collections", "House · Collections", 950000, "Collect every picture",
     "New albums of pictures to complete", "See albums", kPurple, Shade(kNavy, 0.9), DrawCollections},
    {"events", "House · Events", 1350000, "Join this week's event",
     "Win trophies and rewards against the clock", "Join now", kBlue, Shade(kNavy, 0.8), DrawTrophy},
    {"shop", "House · Shop", 1500000, "Coins for every hint", "Coin packs and no-ads offers in the shop",
     "Open shop", Shade(kGreen, 0.85), Shade(kNavy, 0.85), DrawCoins},
    {"pass", "House · Level pass", 1200000, "Climb the level pass", "Every level won moves you up to a gift",
     "See the pass", Shade(kSky, 0.85), Shade(kBlue, 0.7), DrawPass},
};

// One colour is enough here, because RenderStrip derives both ends of its gradient from it. The
// button's label is fixed there as well.
struct Strip {
    const char* id;
    const char* source;
    std::int64_t micros;
    const char* headline;
    Rgb3 color;
    Illustration icon;
};

const Strip kStrips[] = {
    {"daily", "House · Daily puzzle", 52000, "Today's daily puzzle is ready", kCoral, DrawCalendar},
    {"story", "House · Decoration story", 48000, "Decorate the next story room", kPink, DrawRoom},
    {"events", "House · Events", 61000, "This week's event is on", kBlue, DrawTrophy},
    {"shop", "House · Shop", 75000, "Coins and hints in the shop", Shade(kGreen, 0.85), DrawCoins},
};

// `title` and `cta` are not painted into the picture. They go to the catalogue as text.
struct Native {
    const char* id;
    const char* source;
    std::int64_t micros;
    const char* title;
    const char* cta;
    Rgb3 top, bottom;
    Illustration draw;
};

const Native kNatives[] = {
    {"daily", "House · Daily puzzle", 820000, "Your daily puzzle is waiting", "Play now",
     Lighten(kCoral, 0.3), kCoral, DrawCalendar},
    {"story", "House · Decoration story", 760000, "A new room to decorate", "Decorate", Lighten(kPink, 0.3),
     kPink, DrawRoom},
    {"collections", "House · Collections", 690000, "Finish an album of pictures", "See albums",
     Lighten(kPurple, 0.3), kPurple, DrawCollections},
    {"pass", "House · Level pass", 880000, "Gifts along the level pass", "See the pass", Lighten(kSky, 0.2),
     kBlue, DrawPass},
};

// Mixes in one byte at a time by xor and multiply; the unsigned overflow wraps by definition. The
// cast keeps bytes above 127 from being sign-extended. An id used in several tables gives the same
// seed in each.
uint64_t Seed(const char* id) {
    uint64_t h = 1469598103934665603ull;
    for (const char* p = id; *p; ++p) h = (h ^ static_cast<unsigned char>(*p)) * 1099511628211ull;
    return h;
}

// Painted from back to front: the backdrop, the pale disc, the illustration on it, then the words
// and the button. The 960 limit leaves at least 60 pixels on either side of the centred lines.
engine::PixelImage RenderFullScreen(const FullScreen& f) {
    Surface s(1080, 1920);
    cairo_t* cr = s.cr();
    Background(cr, 1080, 1920, f.top, f.bottom, Seed(f.id));
    Text(cr, "TESSAVEL", 540, 330, 54, true, kCream, 900);
    cairo_arc(cr, 540, 840, 430, 0, 2 * kPi);
    Set(cr, kWhite, 0.14);
    cairo_fill(cr);
    f.draw(cr, 540, 840, 620);
    Text(cr, f.headline, 540, 1420, 92, true, kWhite, 960);
    Text(cr, f.subline, 540, 1510, 46, false, kCream, 960);
    Pill(cr, 540, 1680, 560, 150, kGreen, f.cta, 58);
    return s.Image();
}

engine::PixelImage RenderStrip(const Strip& st) {
    Surface s(1280, 200);
    cairo_t* cr = s.cr();
    Background(cr, 1280, 200, Lighten(st.color, 0.15), Shade(st.color, 0.8), Seed(st.id));
    cairo_arc(cr, 110, 100, 82, 0, 2 * kPi);
    Set(cr, kCream);
    cairo_fill(cr);
    // A 110 square reaches about 78 from its centre to a corner, which fits the disc's radius of
    // 82.
    st.icon(cr, 110, 102, 110);
    // Left-aligned at 220 and limited to 740, the headline ends by 960. The button starts at 1120
    // - 115 = 1005, so the two cannot meet.
    Text(cr, st.headline, 220, 118, 54, true, kWhite, 740, true);
    Pill(cr, 1120, 96, 230, 110, kGreen, "Play", 48);
    return s.Image();
}

engine::PixelImage RenderNative(const Native& n) {
    Surface s(1080, 1080);
    cairo_t* cr = s.cr();
    Background(cr, 1080, 1080, n.top, n.bottom, Seed(n.id));
    n.draw(cr, 540, 560, 700);
    return s.Image();
}

engine::PixelImage RenderBadge() {
    Surface s(132, 72);
    cairo_t* cr = s.cr();
    RoundRect(cr, 2, 2, 128, 68, 34);
    Set(cr, kGold);
    cairo_fill(cr);
    Text(cr, "Ad", 66, 50, 42, true, kNavy, 110);
    return s.Image();
}

// Both versions share the centre, the radius of 100 and the width of 18, so the gold ring lies
// exactly over the pale track when the pictures are stacked. Change them together.
engine::PixelImage RenderRing(bool back) {
    Surface s(256, 256);
    cairo_t* cr = s.cr();
    if (back) {
        cairo_arc(cr, 128, 128, 124, 0, 2 * kPi);
        Set(cr, kNavy, 0.85);
        cairo_fill(cr);
        cairo_arc(cr, 128, 128, 100, 0, 2 * kPi);
        cairo_set_line_width(cr, 18);
        Set(cr, kWhite, 0.18);
        cairo_stroke(cr);
    } else {
        cairo_arc(cr, 128, 128, 100, 0, 2 * kPi);
        cairo_set_line_width(cr, 18);
        Set(cr, kGold);
        cairo_stroke(cr);
    }
    return s.Image();
}

engine::PixelImage RenderClose() {
    Surface s(128, 128);
    cairo_t* cr = s.cr();
    cairo_arc(cr, 64, 64, 60, 0, 2 * kPi);
    Set(cr, kNavy, 0.85);
    cairo_fill(cr);
    cairo_arc(cr, 64, 64, 58, 0, 2 * kPi);
    cairo_set_line_width(cr, 4);
    Set(cr, kWhite, 0.6);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 11);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Two separate strokes in one path, each 44 across and centred on 64.
    cairo_move_to(cr, 42, 42);
    cairo_line_to(cr, 86, 86);
    cairo_move_to(cr, 86, 42);
    cairo_line_to(cr, 42, 86);
    Set(cr, kWhite);
    cairo_stroke(cr);
    return s.Image();
}

}  // namespace

// The picture names built here are built again in HouseAdCatalogueFile from the same tables. A
// change to a folder name has to be made in both.
std::vector<WelcomeSprite> HouseAdSprites() {
    std::vector<WelcomeSprite> out;
    for (const FullScreen& f : kFullScreens)
        out.push_back({std::string("Ads/House/FullScreen/") + f.id, RenderFullScreen(f)});
    for (const Strip& s : kStrips) out.push_back({std::string("Ads/House/Banner/") + s.id, RenderStrip(s)});
    for (const Native& n : kNatives)
        out.push_back({std::string("Ads/House/Native/") + n.id, RenderNative(n)});
    out.push_back({"Ads/House/Badge", RenderBadge()});
    out.push_back({"Ads/House/Ring", RenderRing(false)});
    out.push_back({"Ads/House/RingBack", RenderRing(true)});
    out.push_back({"Ads/House/Close", RenderClose()});
    return out;
}

// The kind is put before each id because tables share ids: "daily" becomes fullscreen-daily,
// banner-daily and native-daily. The badge, rings and close icon are not listed, as they are not
// creatives.
TextFile HouseAdCatalogueFile() {
    nlohmann::json list = nlohmann::json::array();
    for (const FullScreen& f : kFullScreens)
        list.push_back({{"id", std::string("fullscreen-") + f.id},
                        {"kind", "fullscreen"},
                        {"picture", std::string("Ads/House/FullScreen/") + f.id},
                        {"source", f.source},
                        {"valueMicros", f.micros},
                        {"headline", f.headline}});
    for (const Strip& s : kStrips)
        list.push_back({{"id", std::string("banner-") + s.id},
                        {"kind", "banner"},
                        {"picture", std::string("Ads/House/Banner/") + s.id},
                        {"source", s.source},
                        {"valueMicros", s.micros},
                        {"headline", s.headline}});
    for (const Native& n : kNatives)
        list.push_back({{"id", std::string("native-") + n.id},
                        {"kind", "native"},
                        {"picture", std::string("Ads/House/Native/") + n.id},
                        {"source", n.source},
                        {"valueMicros", n.micros},
                        {"headline", n.title},
                        {"cta", n.cta}});
    // The inner pair starts with a string, so the braces make an object with one key. dump throws
    // on text that is not valid UTF-8, so the dot in the source names must be compiled as UTF-8.
    return {"Ads/House/Creatives.json", nlohmann::json{{"creatives", list}}.dump(1)};
}

// The banner spacer's logo: the game's wordmark beside a jigsaw piece, on a transparent ground,
// for the band that waits at the bottom of the level screen while no banner is on show.
std::vector<WelcomeSprite> AdBannerSprites() {
    constexpr int kW = 720, kH = 140;
    // A new cairo image starts fully transparent, and Background is not called here, so what the
    // shapes leave uncovered stays clear.
    Surface s(kW, kH);
    cairo_t* cr = s.cr();
    // The piece, with a soft drop under it.
    Piece(cr, 92, 76, 74);
    Set(cr, Shade(kCoral, 0.7), 0.35);
    cairo_fill(cr);
    Piece(cr, 88, 70, 74);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 30, 0, 110);
    cairo_pattern_add_color_stop_rgb(g, 0, Lighten(kCoral, 0.25).r, Lighten(kCoral, 0.25).g, Lighten(kCoral, 0.25).b);
    cairo_pattern_add_color_stop_rgb(g, 1, Shade(kCoral, 0.85).r, Shade(kCoral, 0.85).g, Shade(kCoral, 0.85).b);
    cairo_set_source(cr, g);
    // The path is kept after the fill so that the white outline can stroke the same shape.
    // Destroying the pattern next only drops this function's reference.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    Set(cr, kWhite, 0.9);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The wordmark, navy with a gold underline.
    Text(cr, "Tessavel", 170, 92, 84, true, kNavy, kW - 190, true);
    // The underline has a fixed length of 300 and does not follow the measured width of the
    // wordmark above it.
    RoundRect(cr, 172, 108, 300, 10, 5);
    Set(cr, kGold);
    cairo_fill(cr);
    return {{"Sprites/AdBanner/Logo", s.Image()}};
}

}  // namespace contentgen
