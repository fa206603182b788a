// A chapter scene is a room being done up: a drawn room (papered wall, window with curtains, light
// across a wooden floor) and three decoration points that match the task table's rows of the
// chapter (point 1 the clean-up with a broom: rubbish, then a rug; point 2 a piece of furniture:
// the old one under a dust sheet, then the new one; point 3 the resident's new clothes). Each point has its old and its new look, each
// look a picture loaded by its binder (or, for the resident of chapters 1 and 2, a skeleton piece
// the game provides), a red highlight round the spot and a buy button. The talk point's bubble
// stands beside the resident.
//
// Node names carry the binders' keys: "Decoration_<n>/<Item>/Look/Picture" (the points are children
// of the scene's root) loads
// "Res/Textures/NotAtlas/HelpScene/HelpScene_<id>/<Item>_Picture".
#include "HelpSceneBundle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "../contentgen/Art.h"
#include "../contentgen/Decorations.h"
#include "engine/assets/ImageCodec.h"

namespace bundlegen {

namespace {

using nlohmann::json;

// Palette colours are kept as 8-bit channels because both halves of the program use them. C turns
// them into doubles for drawing, and the JSON helper further down turns them into floats for node
// colours.
struct Rgb {
    uint8_t r, g, b;
};

// --- pictures ----------------------------------------------------------------------------------

namespace art = contentgen::art;
using art::Colour;

// Copies the encoded bytes into a std::string, the form in which the file list carries its
// contents. The string may hold zero bytes, so its length counts and not a terminator.
std::string Png(art::Surface& s) {
    auto encoded = engine::ImageCodec::EncodePng(s.Image());
    return {encoded.bytes.begin(), encoded.bytes.end()};
}

// Maps 0..255 to the 0..1 range the drawing code works in, so 236 becomes about 0.925. Opacity is
// a separate argument because Rgb has no alpha.
Colour C(Rgb c, double a = 1) {
    return {c.r / 255.0, c.g / 255.0, c.b / 255.0, a};
}

// The chapter's palette: wall, floor and an accent, turning with the id.
struct Palette {
    // One accent serves the curtains, rug, furniture and new clothes, so a chapter's pictures
    // match as long as they are drawn with the same Palette.
    Rgb wall, floor, accent;
};
// Ids count from 1. An id of 0 would give -1 % 4 = -1, an index in front of the table, so callers
// must pass 1 or more.
Palette PaletteOf(int id) {
    static const Palette palettes[] = {
        {{236, 214, 182}, {158, 108, 68}, {70, 130, 180}},
        {{206, 228, 214}, {140, 100, 72}, {200, 90, 80}},
        {{226, 206, 232}, {120, 92, 80}, {230, 170, 60}},
        {{214, 222, 240}, {150, 120, 90}, {90, 160, 100}},
    };
    // The palettes repeat after four chapters: id 4 takes index 3, and id 5 takes index 0 again.
    // The 4 has to follow the length of the table.
    return palettes[(id - 1) % 4];
}

// cairo_fill also clears the current path, so the next shape starts from nothing and needs no
// cairo_new_path first.
void Fill(cairo_t* cr, Colour c) {
    art::Set(cr, c);
    cairo_fill(cr);
}

// A soft elliptical shadow on the floor under an object.
void FloorShadow(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Scaling by rx and ry turns a unit circle into the wanted ellipse and stretches the gradient
    // with it. The path is not part of what cairo_save keeps, so the caller must come here with an
    // empty path, or its shape would be filled with the shadow.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * art::kPi);
    // Cairo ties a pattern to the coordinates in force when it becomes the source, so this must
    // happen while the scale is still set.
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so dropping this one here is right and
    // leaves nothing to leak.
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// The room the scene furnishes, 1080 x 1920: a papered wall lit from the window, the window with
// its curtains, a skirting board and a wooden floor, darker towards the corners.
std::string RoomPicture(Palette pal) {
    // Later shapes cover earlier ones, so the order below matters: wall, window, curtains, floor,
    // skirting board, then the shade over everything. The wall takes y 0 to 1160 and the floor the
    // 760 pixels under it.
    constexpr int W = 1080, H = 1920, kFloorTop = 1160;
    art::Surface s(W, H);
    cairo_t* cr = s.cr();
    const Colour wall = C(pal.wall), floor = C(pal.floor), accent = C(pal.accent);
    cairo_rectangle(cr, 0, 0, W, kFloorTop);
    art::FillVertical(cr, art::Shade(wall, 0.86), wall, 0, kFloorTop);
    cairo_new_path(cr);
    // Each 90-pixel step holds one 30-pixel stripe set in by 30, so the first runs from x 30 to 60
    // and the last from 1020 to 1050.
    for (int x = 0; x < W; x += 90) {  // wallpaper stripes
        cairo_rectangle(cr, x + 30, 0, 30, kFloorTop);
        Fill(cr, art::Shade(wall, 0.95));
    }
    // The window, its sky and sill.
    const double wx = 640, wy = 260, ww = 320, wh = 420;
    // The frame is painted as a full slab 18 pixels larger than the glass on each side. The sky
    // then covers its middle and leaves the border.
    art::RoundRect(cr, wx - 18, wy - 18, ww + 36, wh + 36, 10);
    Fill(cr, Colour{0.98, 0.97, 0.94, 1});
    cairo_rectangle(cr, wx, wy, ww, wh);
    art::FillVertical(cr, Colour{0.45, 0.68, 0.92, 1}, Colour{0.80, 0.90, 0.98, 1}, wy, wy + wh);
    cairo_new_path(cr);
    cairo_arc(cr, wx + 90, wy + wh - 40, 120, art::kPi, 2 * art::kPi);  // a hill outside
    Fill(cr, Colour{0.55, 0.76, 0.45, 1});
    // The two glazing bars are 16 thick and centred on the glass, crossing at (800, 470). They
    // share one path and one fill.
    cairo_rectangle(cr, wx + ww / 2 - 8, wy, 16, wh);
    cairo_rectangle(cr, wx, wy + wh / 2 - 8, ww, 16);
    Fill(cr, Colour{0.98, 0.97, 0.94, 1});
    art::RoundRect(cr, wx - 40, wy + wh + 14, ww + 80, 26, 8);
    Fill(cr, Colour{0.93, 0.91, 0.86, 1});
    // Curtains in the accent colour, gathered at the sides.
    for (int side = 0; side < 2; ++side) {
        // One outline serves both curtains: x0 is the outer edge and dir points towards the
        // window. On the left x0 is 560 and the top edge ends at 700; on the right x0 is 1040 and
        // it ends at 900.
        const double x0 = side == 0 ? wx - 80 : wx + ww + 80, dir = side == 0 ? 1 : -1;
        cairo_move_to(cr, x0, wy - 50);
        cairo_line_to(cr, x0 + dir * 140, wy - 50);
        cairo_curve_to(cr, x0 + dir * 70, wy + 200, x0 + dir * 40, wy + 300, x0 + dir * 90, wy + wh + 60);
        cairo_line_to(cr, x0, wy + wh + 60);
        cairo_close_path(cr);
        art::FillVertical(cr, art::Lighten(accent, 0.15), art::Shade(accent, 0.8), wy, wy + wh);
        cairo_new_path(cr);
    }
    art::RoundRect(cr, wx - 110, wy - 62, ww + 220, 18, 9);  // the rod
    Fill(cr, Colour{0.45, 0.32, 0.22, 1});
    // Light falling from the window across the wall and the floor.
    cairo_move_to(cr, wx, wy + wh);
    cairo_line_to(cr, wx + ww, wy + wh);
    cairo_line_to(cr, wx + ww - 120, H);
    cairo_line_to(cr, wx - 520, H);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 0.98, 0.85, 0.10);
    cairo_fill(cr);
    // A picture rail and a frame on the wall.
    cairo_rectangle(cr, 0, 150, W, 12);
    Fill(cr, art::Shade(wall, 0.75));
    // The floor: boards in perspective, darker at the front.
    cairo_rectangle(cr, 0, kFloorTop, W, H - kFloorTop);
    art::FillVertical(cr, art::Lighten(floor, 0.12), art::Shade(floor, 0.75), kFloorTop, H);
    cairo_new_path(cr);
    cairo_set_line_width(cr, 3);
    // Seventeen board seams fan out from the wall, 70 pixels apart at the back and 190 at the
    // front, which gives the perspective. They are stroked as one path, so the translucent black
    // is laid down once even where lines come close.
    for (int i = -8; i <= 8; ++i) {
        cairo_move_to(cr, W / 2.0 + i * 70, kFloorTop);
        cairo_line_to(cr, W / 2.0 + i * 190, H);
    }
    cairo_set_source_rgba(cr, 0, 0, 0, 0.16);
    cairo_stroke(cr);
    for (int i = 1; i < 7; ++i) {
        // The squared step makes the gaps grow towards the viewer: i = 1 lands near y 1175.5 and i
        // = 6 near 1718.4. The seventh would fall exactly on the bottom edge, so the loop stops
        // before it.
        const double y = kFloorTop + (H - kFloorTop) * (i * i) / 49.0;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, W, y);
    }
    cairo_set_source_rgba(cr, 0, 0, 0, 0.07);
    cairo_stroke(cr);
    // The skirting board and its shadow.
    cairo_rectangle(cr, 0, kFloorTop - 34, W, 40);
    // The board spans y 1126 to 1166, reaching 6 pixels over the floor to hide the seam with the
    // wall. It has to be drawn after the floor, or the floor would cut off its lower edge.
    art::FillVertical(cr, Colour{0.99, 0.98, 0.95, 1}, Colour{0.86, 0.84, 0.80, 1}, kFloorTop - 34, kFloorTop + 6);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, kFloorTop + 6, W, 24);
    art::FillVertical(cr, Colour{0, 0, 0, 0.22}, Colour{0, 0, 0, 0}, kFloorTop + 6, kFloorTop + 30);
    cairo_new_path(cr);
    // Corners in shade.
    cairo_pattern_t* v = cairo_pattern_create_radial(W / 2.0, H * 0.45, 300, W / 2.0, H * 0.45, 1250);
    // The gradient is clear up to 300 pixels from its centre at (540, 864) and reaches 35% black
    // at 1250. The bottom corners lie about 1186 away and so get about 33%; the top corners, about
    // 1019 away, get about 27%.
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.35);
    cairo_set_source(cr, v);
    // cairo_paint covers the whole surface and takes no path, so the shade lies over everything
    // drawn so far.
    cairo_paint(cr);
    cairo_pattern_destroy(v);
    // The room fills its whole rectangle, so it can do without the alpha channel that the cut-out
    // pictures get from Png. The file name in HelpSceneFiles ends in .jpg to match this encoder.
    auto encoded = engine::ImageCodec::EncodeJpeg(s.Image(), 88);
    return {encoded.bytes.begin(), encoded.bytes.end()};
}

// Point 1 before its clean-up: a box, dust heaps, scraps of paper and a broken plank.
std::string Rubbish() {
    // The surface has the w and h that HelpSceneFiles gives point 1. Rubbish and rug share that
    // rect, so changing one size means changing the other picture and the table too.
    art::Surface s(560, 260);
    cairo_t* cr = s.cr();
    FloorShadow(cr, 280, 225, 260, 30);
    // The cardboard box with its flaps open.
    cairo_move_to(cr, 40, 110), cairo_line_to(cr, 210, 110), cairo_line_to(cr, 220, 232), cairo_line_to(cr, 34, 232);
    cairo_close_path(cr);
    art::FillVertical(cr, Colour{0.78, 0.62, 0.42, 1}, Colour{0.62, 0.47, 0.30, 1}, 110, 232);
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 110), cairo_line_to(cr, 10, 70), cairo_line_to(cr, 100, 84), cairo_line_to(cr, 120, 110);
    cairo_close_path(cr);
    Fill(cr, Colour{0.70, 0.55, 0.36, 1});
    cairo_move_to(cr, 210, 110), cairo_line_to(cr, 248, 66), cairo_line_to(cr, 170, 80), cairo_line_to(cr, 130, 110);
    cairo_close_path(cr);
    Fill(cr, Colour{0.66, 0.51, 0.33, 1});
    cairo_rectangle(cr, 90, 150, 80, 16);
    Fill(cr, Colour{0.85, 0.80, 0.62, 0.9});  // tape
    // Dust heaps, grey and fluffy.
    const double heaps[][3] = {{310, 214, 58}, {396, 224, 42}, {474, 230, 30}};
    // A heap is {centre x, ground y, radius}. The half circle is flattened to 0.55 of its height,
    // so the first one, with radius 58, rises about 32 pixels above y 214.
    for (const auto& h : heaps) {
        cairo_save(cr);
        cairo_translate(cr, h[0], h[1]);
        cairo_scale(cr, 1, 0.55);
        cairo_arc(cr, 0, 0, h[2], art::kPi, 2 * art::kPi);
        // The path survives cairo_restore with its flattened points, while the coordinates go back
        // to plain pixels. That is why the gradient below works out the heap's top as h[1] - h[2]
        // * 0.55 itself.
        cairo_restore(cr);
        cairo_close_path(cr);
        art::FillVertical(cr, Colour{0.72, 0.71, 0.68, 1}, Colour{0.52, 0.51, 0.49, 1}, h[1] - h[2] * 0.55, h[1]);
        cairo_new_path(cr);
    }
    // Crumpled paper.
    art::Star(cr, 260, 170, 22, 14, 7);
    Fill(cr, Colour{0.96, 0.95, 0.90, 1});
    art::Star(cr, 440, 180, 16, 10, 6);
    Fill(cr, Colour{0.93, 0.93, 0.96, 1});
    // A broken plank leaning over it all.
    cairo_save(cr);
    cairo_translate(cr, 330, 120);
    // With y pointing down, a negative angle turns the plank anticlockwise and lifts its right end
    // by about 27 pixels. The plank and its splintered tip are both drawn around the plank's own
    // centre, so they turn together.
    cairo_rotate(cr, -0.25);
    art::RoundRect(cr, -110, -14, 220, 28, 5);
    art::FillVertical(cr, Colour{0.55, 0.38, 0.24, 1}, Colour{0.40, 0.27, 0.17, 1}, -14, 14);
    cairo_new_path(cr);
    // The tip is left open here, since cairo_fill closes an open outline itself.
    cairo_move_to(cr, 110, -14), cairo_line_to(cr, 124, -4), cairo_line_to(cr, 110, 14);
    Fill(cr, Colour{0.40, 0.27, 0.17, 1});
    cairo_restore(cr);
    return Png(s);
}

// Point 1 after: a patterned rug with fringes.
std::string Rug(Palette pal) {
    art::Surface s(560, 260);
    cairo_t* cr = s.cr();
    const Colour accent = C(pal.accent), cream{0.96, 0.91, 0.80, 1};
    FloorShadow(cr, 280, 140, 270, 110);
    cairo_save(cr);
    cairo_translate(cr, 280, 130);
    // The rug is designed as a 500 x 500 square and squashed to 210 pixels high so that it seems
    // to lie on the floor. The star, the circles and the rounded corners are squashed with it.
    cairo_scale(cr, 1, 0.42);
    art::RoundRect(cr, -250, -250, 500, 500, 60);
    Fill(cr, accent);
    // Each smaller slab covers the middle of the one before and leaves a band of it showing: 28
    // units of accent, then 30 of cream.
    art::RoundRect(cr, -222, -222, 444, 444, 46);
    Fill(cr, cream);
    art::RoundRect(cr, -192, -192, 384, 384, 34);
    Fill(cr, art::Shade(accent, 0.85));
    art::Star(cr, 0, 0, 130, 60, 8);
    Fill(cr, cream);
    cairo_arc(cr, 0, 0, 44, 0, 2 * art::kPi);
    Fill(cr, accent);
    for (int i = 0; i < 4; ++i) {
        // The four dots sit on the diagonals, starting at 45 degrees and a quarter turn apart, 150
        // units from the centre; the first is near (106, 106) before the squash.
        const double a = art::kPi / 4 + i * art::kPi / 2;
        cairo_arc(cr, 150 * std::cos(a), 150 * std::sin(a), 18, 0, 2 * art::kPi);
        Fill(cr, cream);
    }
    // The fringes are drawn in plain pixels again. Cairo shapes its pen by the scale in force at
    // the stroke, so under the 0.42 scale the lines would come out flattened.
    cairo_restore(cr);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 15; ++i) {
        // Fifteen threads run from y 44 to 219, inside the rug's 25 to 235 and clear of its
        // rounded corners. They start at its side edges, x 30 and 530, and stick out 16 pixels.
        const double y = 44 + i * 12.5;
        cairo_move_to(cr, 30, y), cairo_line_to(cr, 14, y);
        cairo_move_to(cr, 530, y), cairo_line_to(cr, 546, y);
    }
    art::Set(cr, cream);
    cairo_stroke(cr);
    return Png(s);
}

// A point's furniture before it is bought: the old piece under a dust sheet, a cobweb above.
std::string DustSheet(int w, int h) {
    // The outline is given mostly as fractions of w and h, so the sheet fits whatever box the
    // point has. The hem uses fixed offsets from the bottom, so its waves keep their depth at
    // every size.
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    FloorShadow(cr, w / 2.0, h - 24, w * 0.46, 22);
    cairo_move_to(cr, w * 0.08, h - 22);
    cairo_curve_to(cr, w * 0.02, h * 0.6, w * 0.12, h * 0.34, w * 0.34, h * 0.30);
    cairo_curve_to(cr, w * 0.45, h * 0.18, w * 0.62, h * 0.20, w * 0.70, h * 0.30);
    cairo_curve_to(cr, w * 0.92, h * 0.34, w * 0.98, h * 0.62, w * 0.93, h - 22);
    cairo_curve_to(cr, w * 0.75, h - 8, w * 0.6, h - 30, w * 0.5, h - 14);
    cairo_curve_to(cr, w * 0.38, h - 2, w * 0.22, h - 28, w * 0.08, h - 22);
    cairo_close_path(cr);
    art::FillVertical(cr, Colour{0.90, 0.89, 0.86, 1}, Colour{0.68, 0.67, 0.64, 1}, h * 0.2, h);
    cairo_new_path(cr);
    // Folds.
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // A fold is {top x, top y, bottom x, bottom y} as fractions of the box. In a 380 x 420 box the
    // first runs from (114, 168) to about (84, 378).
    const double folds[][4] = {{0.30, 0.40, 0.22, 0.90}, {0.52, 0.30, 0.50, 0.85}, {0.72, 0.40, 0.80, 0.92}};
    for (const auto& f : folds) {
        cairo_move_to(cr, w * f[0], h * f[1]);
        cairo_curve_to(cr, w * (f[0] + 0.05), h * 0.6, w * (f[2] - 0.05), h * 0.7, w * f[2], h * f[3]);
    }
    cairo_set_source_rgba(cr, 0.35, 0.34, 0.32, 0.35);
    cairo_stroke(cr);
    // Dust specks and a cobweb in the top corner.
    for (int i = 0; i < 14; ++i) {
        // Arithmetic stands in for random numbers, so every run draws the same picture. The term
        // (i * 7) % 5 goes 0, 2, 4, 1, 3 and repeats, which scatters the specks over five heights
        // while x moves on evenly.
        cairo_arc(cr, w * (0.2 + 0.045 * i), h * (0.45 + 0.03 * ((i * 7) % 5)), 3, 0, 2 * art::kPi);
        cairo_set_source_rgba(cr, 0.45, 0.44, 0.40, 0.5);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgba(cr, 0.35, 0.35, 0.35, 0.6);
    // Five threads leave the corner point (w - 4, 4) at steps of 22.5 degrees, from straight left
    // to straight down, each 90 pixels long.
    for (int i = 0; i <= 4; ++i) {
        const double a = i * art::kPi / 8;
        cairo_move_to(cr, w - 4, 4), cairo_line_to(cr, w - 4 - 90 * std::cos(a), 4 + 90 * std::sin(a));
    }
    for (int r = 1; r <= 3; ++r) {
        // Starts a ring without a current point, so its first cairo_line_to acts as a move.
        // Without this, each ring would be tied by a stray line to the end of the one before. The
        // rings sit at 28, 56 and 84, inside the 90-pixel threads.
        cairo_new_sub_path(cr);
        for (int i = 0; i <= 4; ++i) {
            const double a = i * art::kPi / 8;
            cairo_line_to(cr, w - 4 - 28 * r * std::cos(a), 4 + 28 * r * std::sin(a));
        }
    }
    cairo_stroke(cr);
    return Png(s);
}

// Point 2 after: the piece of furniture itself, standing on the floor of a w x h box.
std::string FurniturePicture(contentgen::Furniture kind, Palette pal, int w, int h) {
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    const Colour accent = C(pal.accent), wood{0.55, 0.36, 0.20, 1}, lightWood{0.76, 0.56, 0.34, 1};
    // Every piece stands on base, 20 pixels above the bottom edge, which leaves room for the
    // shadow; at h = 420 it is 400. Most heights are fixed pixels measured up from it, so a much
    // smaller box would cut the taller pieces off.
    const double fw = w, fh = h, base = fh - 20;
    FloorShadow(cr, fw / 2, base, fw * 0.46, 20);
    // There is no default branch: a kind without a case of its own would come out as a bare floor
    // shadow, without an error. A new kind therefore needs a case here.
    switch (kind) {
        case contentgen::Furniture::Sofa: {
            art::RoundRect(cr, 30, base - 250, fw - 60, 150, 40);  // the back
            art::FillVertical(cr, art::Lighten(accent, 0.2), accent, base - 250, base - 100);
            cairo_new_path(cr);
            art::RoundRect(cr, 50, base - 140, fw - 100, 90, 24);  // the seat
            art::FillVertical(cr, art::Lighten(accent, 0.3), art::Shade(accent, 0.85), base - 140, base - 50);
            cairo_new_path(cr);
            for (int side = 0; side < 2; ++side) {
                // The arms are drawn after the back and the seat so that they overlap both ends.
                // At 80 wide, starting at 10 and at fw - 90, each stops 10 pixels from its edge.
                art::RoundRect(cr, side ? fw - 90 : 10, base - 180, 80, 150, 30);  // arms
                art::FillVertical(cr, art::Lighten(accent, 0.1), art::Shade(accent, 0.75), base - 180, base - 30);
                cairo_new_path(cr);
                art::RoundRect(cr, side ? fw - 80 : 40, base - 34, 22, 34, 5);  // legs
                Fill(cr, wood);
            }
            art::RoundRect(cr, fw / 2 - 70, base - 220, 110, 90, 24);  // a cushion
            Fill(cr, Colour{0.98, 0.90, 0.62, 1});
            cairo_move_to(cr, fw / 2, base - 140), cairo_line_to(cr, fw / 2, base - 60);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            break;
        }
        case contentgen::Furniture::Shelf: {
            art::RoundRect(cr, 40, 20, fw - 80, base - 20, 10);
            art::FillVertical(cr, lightWood, wood, 20, base);
            cairo_new_path(cr);
            // Three equal rows share what is left of the height. With base 400 a row is about
            // 106.7 high, and its dark recess is 20 less, the gap being the board between rows.
            const double inner = fw - 120, rowH = (base - 80) / 3;
            for (int row = 0; row < 3; ++row) {
                const double top = 44 + row * rowH;
                cairo_rectangle(cr, 60, top, inner, rowH - 20);
                Fill(cr, art::Shade(wood, 0.6));
                double x = 70;
                // Books are added until the next one would start within 30 pixels of the recess's
                // right edge. The number per row follows from their widths: at fw 380 the top row
                // has widths 22, 29, 36, 27, 34, 25 and 32, ending at x 299 where the recess ends
                // at 320.
                for (int b = 0; x < 60 + inner - 30; ++b) {
                    // The remainders give widths of 22 to 37 and take 0 to 23 off the height,
                    // differing by row and book yet equal on every run.
                    const double bw = 22 + (b * 7 + row * 3) % 16, bh = rowH - 34 - (b * 11 + row) % 24;
                    const Colour book = b % 3 == 0 ? accent : b % 3 == 1 ? Colour{0.90, 0.76, 0.35, 1}
                                                                         : Colour{0.78, 0.36, 0.32, 1};
                    // The top of a book is measured up from the bottom of the recess, so books of
                    // any height stand on the board.
                    art::RoundRect(cr, x, top + rowH - 20 - bh, bw, bh, 3);
                    art::FillVertical(cr, art::Lighten(book, 0.15), art::Shade(book, 0.85), top, top + rowH);
                    cairo_new_path(cr);
                    x += bw + 4;
                }
            }
            break;
        }
        case contentgen::Furniture::Lamp: {
            art::RoundRect(cr, fw / 2 - 60, base - 26, 120, 26, 12);  // the foot
            Fill(cr, Colour{0.30, 0.28, 0.26, 1});
            cairo_rectangle(cr, fw / 2 - 6, 150, 12, base - 170);
            Fill(cr, Colour{0.36, 0.33, 0.30, 1});
            // The glow is painted over the pole but before the shade, which then covers its bright
            // middle. It fades to the same colour at zero alpha exactly at the circle's edge, so
            // no rim shows.
            cairo_pattern_t* glow = cairo_pattern_create_radial(fw / 2, 140, 10, fw / 2, 140, fw * 0.5);
            cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.7, 0.7);
            cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.95, 0.7, 0);
            cairo_set_source(cr, glow);
            cairo_arc(cr, fw / 2, 140, fw * 0.5, 0, 2 * art::kPi);
            cairo_fill(cr);
            cairo_pattern_destroy(glow);
            cairo_move_to(cr, fw / 2 - 70, 40), cairo_line_to(cr, fw / 2 + 70, 40);
            cairo_line_to(cr, fw / 2 + 120, 170), cairo_line_to(cr, fw / 2 - 120, 170);
            cairo_close_path(cr);
            art::FillVertical(cr, art::Lighten(accent, 0.45), art::Lighten(accent, 0.15), 40, 170);
            cairo_new_path(cr);
            break;
        }
        case contentgen::Furniture::Plant: {
            const Colour leaf{0.30, 0.62, 0.30, 1};
            for (int i = 0; i < 9; ++i) {
                // Nine leaves fan out 0.3 radians apart around the upright one, i = 4, up to 1.2
                // radians to each side. Their lengths cycle through 0.42, 0.54 and 0.48 of the
                // height, about 176, 227 and 202 pixels at 420.
                const double a = -art::kPi / 2 + (i - 4) * 0.3, len = fh * (0.42 + 0.06 * ((i * 5) % 3));
                cairo_save(cr);
                cairo_translate(cr, fw / 2, base - 150);
                cairo_rotate(cr, a + art::kPi / 2);
                cairo_move_to(cr, 0, 0);
                cairo_curve_to(cr, 40, -len * 0.3, 30, -len * 0.8, 0, -len);
                cairo_curve_to(cr, -30, -len * 0.8, -40, -len * 0.3, 0, 0);
                // The gradient runs along the leaf, from -len to 0 in its own turned coordinates,
                // so the fill has to come before cairo_restore.
                art::FillVertical(cr, art::Lighten(leaf, 0.25), art::Shade(leaf, 0.8), -len, 0);
                cairo_new_path(cr);
                cairo_restore(cr);
            }
            // The pot comes after the leaves and hides their common root, which lies 10 pixels
            // below its top edge.
            cairo_move_to(cr, fw / 2 - 80, base - 160), cairo_line_to(cr, fw / 2 + 80, base - 160);
            cairo_line_to(cr, fw / 2 + 60, base), cairo_line_to(cr, fw / 2 - 60, base);
            cairo_close_path(cr);
            art::FillVertical(cr, Colour{0.86, 0.50, 0.34, 1}, Colour{0.66, 0.36, 0.24, 1}, base - 160, base);
            cairo_new_path(cr);
            art::RoundRect(cr, fw / 2 - 90, base - 172, 180, 26, 8);
            Fill(cr, Colour{0.78, 0.44, 0.30, 1});
            break;
        }
        case contentgen::Furniture::Painting: {
            // A framed landscape on an easel.
            cairo_set_line_width(cr, 14);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            // The three easel legs start from one point at the top and are stroked before the
            // picture, which then covers their upper part.
            cairo_move_to(cr, fw / 2, 40), cairo_line_to(cr, fw / 2 - 120, base);
            cairo_move_to(cr, fw / 2, 40), cairo_line_to(cr, fw / 2 + 120, base);
            cairo_move_to(cr, fw / 2, 40), cairo_line_to(cr, fw / 2, base - 10);
            art::Set(cr, wood);
            cairo_stroke(cr);
            const double px = 40, py = 60, pw = fw - 80, ph = fh * 0.5;
            art::RoundRect(cr, px, py, pw, ph, 6);
            art::FillVertical(cr, Colour{0.92, 0.74, 0.36, 1}, Colour{0.70, 0.50, 0.20, 1}, py, py + ph);
            cairo_new_path(cr);
            // The canvas is set in by 20 pixels, leaving that much of the gilt slab as the frame.
            cairo_rectangle(cr, px + 20, py + 20, pw - 40, ph - 40);
            art::FillVertical(cr, Colour{0.98, 0.80, 0.55, 1}, Colour{0.65, 0.80, 0.95, 1}, py, py + ph);
            cairo_new_path(cr);
            cairo_arc(cr, px + pw * 0.7, py + ph * 0.35, 26, 0, 2 * art::kPi);
            Fill(cr, Colour{1, 0.95, 0.75, 1});
            // The hill begins and ends on the canvas's inner edges, so it does not spill onto the
            // frame, which is already painted.
            cairo_move_to(cr, px + 20, py + ph - 20);
            cairo_curve_to(cr, px + pw * 0.3, py + ph * 0.4, px + pw * 0.5, py + ph * 0.5, px + pw - 20, py + ph * 0.6);
            cairo_line_to(cr, px + pw - 20, py + ph - 20);
            cairo_close_path(cr);
            Fill(cr, Colour{0.36, 0.60, 0.36, 1});
            art::RoundRect(cr, px - 10, py + ph - 6, pw + 20, 18, 6);
            Fill(cr, wood);
            break;
        }
        case contentgen::Furniture::Bed: {
            art::RoundRect(cr, 20, base - 300, 60, 300, 16);  // head board
            art::FillVertical(cr, lightWood, wood, base - 300, base);
            cairo_new_path(cr);
            art::RoundRect(cr, fw - 70, base - 170, 50, 170, 14);  // foot board
            art::FillVertical(cr, lightWood, wood, base - 170, base);
            cairo_new_path(cr);
            // The mattress overlaps each bed board by 10 pixels, so no gap shows between them. It
            // is drawn after both boards for that reason.
            art::RoundRect(cr, 70, base - 150, fw - 130, 100, 20);  // mattress and cover
            art::FillVertical(cr, art::Lighten(accent, 0.35), accent, base - 150, base - 50);
            cairo_new_path(cr);
            art::RoundRect(cr, 90, base - 200, 120, 62, 26);  // the pillow
            art::FillVertical(cr, Colour{1, 1, 1, 1}, Colour{0.86, 0.88, 0.92, 1}, base - 200, base - 138);
            cairo_new_path(cr);
            cairo_rectangle(cr, 70, base - 50, fw - 130, 24);
            Fill(cr, wood);
            break;
        }
        case contentgen::Furniture::Table: {
            art::RoundRect(cr, 20, base - 200, fw - 40, 30, 10);  // the top
            art::FillVertical(cr, lightWood, wood, base - 200, base - 170);
            cairo_new_path(cr);
            // The values are the left edges of legs 30 wide, so both legs stand 50 pixels in from
            // the sides. The first is written 50.0 because the elements of such a list must share
            // one type, and fw is a double.
            for (double x : {50.0, fw - 80}) {
                cairo_rectangle(cr, x, base - 172, 30, 172);
                art::FillVertical(cr, wood, art::Shade(wood, 0.7), base - 172, base);
                cairo_new_path(cr);
            }
            // A vase of flowers and a cup on it.
            cairo_move_to(cr, fw / 2 - 30, base - 200), cairo_line_to(cr, fw / 2 - 40, base - 270);
            cairo_line_to(cr, fw / 2 + 40, base - 270), cairo_line_to(cr, fw / 2 + 30, base - 200);
            cairo_close_path(cr);
            art::FillVertical(cr, art::Lighten(accent, 0.3), accent, base - 270, base - 200);
            cairo_new_path(cr);
            const Colour petals[] = {{0.95, 0.45, 0.50, 1}, {1, 0.82, 0.3, 1}, {0.95, 0.6, 0.8, 1}};
            for (int i = 0; i < 3; ++i) {
                // The flowers stand 34 pixels apart, and i % 2 lifts the middle one by 30. Each
                // stem is stroked before its blossom so that the flower covers the stem's end.
                const double x = fw / 2 + (i - 1) * 34, y = base - 320 - (i % 2) * 30;
                cairo_move_to(cr, fw / 2, base - 265), cairo_line_to(cr, x, y);
                cairo_set_source_rgb(cr, 0.3, 0.55, 0.3);
                cairo_set_line_width(cr, 5);
                cairo_stroke(cr);
                art::Star(cr, x, y, 24, 12, 6);
                Fill(cr, petals[i]);
                cairo_arc(cr, x, y, 8, 0, 2 * art::kPi);
                Fill(cr, Colour{1, 0.95, 0.7, 1});
            }
            break;
        }
    }
    return Png(s);
}

// The resident, in work clothes or dressed up.
std::string Resident(Palette pal, bool dressed) {
    // Both looks share the pose and the size of point 3's rect, so swapping one for the other does
    // not move the figure. HelpSceneFiles asks for the plain look in every chapter, and for the
    // dressed one where no skeleton piece takes its place.
    art::Surface s(260, 400);
    cairo_t* cr = s.cr();
    const Colour skin{0.96, 0.80, 0.66, 1}, hair{0.36, 0.24, 0.16, 1};
    const Colour cloth = dressed ? C(pal.accent) : Colour{0.58, 0.55, 0.48, 1};
    FloorShadow(cr, 130, 388, 90, 12);
    // Legs and shoes.
    for (double x : {92.0, 140.0}) {
        // The legs start at y 300, and the body drawn next reaches down to 316, so their tops stay
        // hidden under the hem.
        art::RoundRect(cr, x, 300, 30, 86, 12);
        Fill(cr, dressed ? Colour{0.22, 0.24, 0.32, 1} : Colour{0.36, 0.38, 0.44, 1});
        art::RoundRect(cr, x - 6, 372, 44, 20, 10);
        Fill(cr, Colour{0.25, 0.18, 0.14, 1});
    }
    // The body: a dress or a smock.
    cairo_move_to(cr, 84, 150), cairo_line_to(cr, 176, 150);
    cairo_curve_to(cr, 196, 220, 210, 280, 214, 316);
    cairo_line_to(cr, 46, 316);
    cairo_curve_to(cr, 50, 280, 64, 220, 84, 150);
    cairo_close_path(cr);
    art::FillVertical(cr, art::Lighten(cloth, 0.2), art::Shade(cloth, 0.85), 150, 316);
    cairo_new_path(cr);
    if (dressed) {
        cairo_move_to(cr, 100, 150), cairo_line_to(cr, 130, 186), cairo_line_to(cr, 160, 150);
        cairo_close_path(cr);
        Fill(cr, Colour{1, 0.98, 0.94, 1});
        for (int i = 0; i < 3; ++i) {
            art::Star(cr, 96.0 + i * 34, 262, 12, 5);
            Fill(cr, Colour{1, 0.9, 0.4, 1});
        }
    } else {
        art::RoundRect(cr, 98, 220, 64, 56, 8);  // the smock's pocket
        Fill(cr, art::Shade(cloth, 0.8));
        cairo_arc(cr, 112, 200, 9, 0, 2 * art::kPi);  // a smudge
        cairo_set_source_rgba(cr, 0.3, 0.26, 0.2, 0.4);
        cairo_fill(cr);
    }
    // Arms.
    for (int side = 0; side < 2; ++side) {
        // As with the curtains, dir mirrors one curve for both arms. The shoulders are 56 pixels
        // either side of the middle at x 130. The hand is drawn last and covers the round end of
        // the sleeve.
        const double x = side ? 186 : 74, dir = side ? 1 : -1;
        cairo_move_to(cr, x, 160);
        cairo_curve_to(cr, x + dir * 30, 200, x + dir * 32, 240, x + dir * 24, 270);
        cairo_set_line_width(cr, 24);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        art::Set(cr, cloth);
        cairo_stroke(cr);
        cairo_arc(cr, x + dir * 24, 276, 13, 0, 2 * art::kPi);
        Fill(cr, skin);
    }
    // Head, hair and face.
    cairo_rectangle(cr, 118, 126, 24, 30);
    Fill(cr, skin);
    // The hair is a larger disc behind the face, whose centre lies 10 pixels lower. That leaves 18
    // pixels of hair above the forehead and none under the chin.
    cairo_arc(cr, 130, 86, 54, 0, 2 * art::kPi);
    Fill(cr, hair);
    cairo_arc(cr, 130, 96, 46, 0, 2 * art::kPi);
    Fill(cr, skin);
    cairo_move_to(cr, 80, 90);
    cairo_curve_to(cr, 90, 40, 170, 34, 182, 90);
    cairo_curve_to(cr, 150, 70, 110, 66, 80, 90);
    Fill(cr, hair);
    for (double x : {112.0, 148.0}) {
        cairo_arc(cr, x, 100, 5, 0, 2 * art::kPi);
        Fill(cr, Colour{0.2, 0.16, 0.14, 1});
    }
    // With y pointing down, angles between 0 and pi lie in the lower half of the circle, so this
    // arc curves as a smile.
    cairo_arc(cr, 130, 112, 16, 0.15 * art::kPi, 0.85 * art::kPi);
    cairo_set_line_width(cr, 4);
    cairo_set_source_rgb(cr, 0.55, 0.25, 0.22);
    cairo_stroke(cr);
    if (dressed) {
        art::Star(cr, 160, 50, 16, 7);  // a flower in the hair
        Fill(cr, Colour{1, 0.55, 0.6, 1});
    } else {
        art::RoundRect(cr, 84, 46, 92, 22, 10);  // a head scarf
        Fill(cr, Colour{0.75, 0.70, 0.55, 1});
    }
    return Png(s);
}

// --- the prefab --------------------------------------------------------------------------------

json Rect(float w, float h, float x = 0, float y = 0) {
    // Gives a node a size and an offset and writes no anchors; Stretch below is the variant that
    // does.
    return {{"sizeDelta", {w, h}}, {"anchoredPosition", {x, y}}};
}
// The anchors sit on the parent's opposite corners and sizeDelta adds nothing, so the node takes
// exactly its parent's size. No width or height has to be kept in step with the parent.
json Stretch() {
    return {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
}
// From here on the plain name Colour means this function and hides the drawing type brought in
// above. Drawing code placed below would have to write art::Colour.
json Colour(Rgb c, float a = 1) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, a};
}
// A plain coloured area without a sprite. raycast is off by default, so decoration does not take
// touches; the button nodes pass true.
json Image(json colour, bool raycast = false) {
    return {{"type", "Image"}, {"fields", {{"color", colour}, {"raycastTarget", raycast}}}};
}
// Empty lists leave their key out altogether, which keeps the prefab short. Callers wrap even a
// single component or child in json::array, because a brace list holding one json value can be
// read as that value and not as a list.
json Node(const std::string& name, json rect, json components = json::array(), json children = json::array()) {
    json n = {{"name", name}, {"rect", std::move(rect)}};
    if (!components.empty()) n["components"] = std::move(components);
    if (!children.empty()) n["children"] = std::move(children);
    return n;
}
// Writes a list of node references as flat keys, the count first. "decorationList" with three
// paths gives "decorationList.Count" = 3, then "decorationList.0" = "Decoration_1" and so on. An
// empty list writes a count of 0 and nothing more.
void RefList(json& fields, const std::string& name, const std::vector<std::string>& paths) {
    fields[name + ".Count"] = int(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) fields[name + "." + std::to_string(i)] = paths[i];
}

// "<Item>/Look/Picture": the look's holder (shown in one look only), the picture and its binder.
json PictureLook(const std::string& item, const std::string& at, float w, float h, float x, float y, bool active) {
    // The binder refers to the very node that carries it by its path from the scene root, such as
    // "Decoration_1/Rubbish/Look/Picture". The nodes below must keep these names in this nesting,
    // and Decoration builds the same path again for its lists.
    const std::string picture = at + "/" + item + "/Look/Picture";
    json components = json::array({{{"type", "RawImage"}, {"fields", {{"raycastTarget", false}}}},
                                   {{"type", "Animator"}},
                                   {{"type", "BindHelpSceneRawImage"}, {"fields", {{"rawImage", picture}}}}});
    json look = Node("Look", Rect(w, h), json::array(), json::array({Node("Picture", Rect(w, h), components)}));
    json holder = Node(item, Rect(w, h, x, y), json::array(), json::array({look}));
    // The flag sits on the outermost node, so the look, its picture and its binder are switched on
    // and off together.
    holder["active"] = active;
    return holder;
}

// A skeleton piece the game provides under "HelpSceneRes/HelpScene_<id>/<Item>_Spine".
json SpineLook(const std::string& item, const std::string& at, float x, float y) {
    const std::string spine = at + "/" + item + "/Look/Spine";
    // The node name "Spine" and its place under "Look" are what the spine lists in Decoration
    // point to.
    json components = json::array({{{"type", "BindHelpSceneSpine"}}, {{"type", "HGSingleSpine"}}});
    json look = Node("Look", Rect(300, 300), json::array(), json::array({Node("Spine", Rect(300, 300), components)}));
    json holder = Node(item, Rect(300, 300, x, y), json::array(), json::array({look}));
    // Decoration uses a skeleton piece as a new look and not as an old one, so it starts hidden
    // and takes no flag.
    holder["active"] = false;
    return holder;
}

// An asset reference is an object with its key and its type, unlike a node reference, which is
// mostly a plain path string.
json Sprite(const char* key) {
    return {{"asset", key}, {"type", "sprite"}};
}
// A drawn image that lets touches through, so pictures on top of a button do not take its taps. A
// null sprite leaves the field out; preserveAspect is likewise written when it is true and omitted
// otherwise.
json Picture(json colour, const char* sprite, bool preserveAspect = false) {
    json fields = {{"color", std::move(colour)}, {"raycastTarget", false}};
    if (sprite) fields["sprite"] = Sprite(sprite);
    if (preserveAspect) fields["preserveAspect"] = true;
    return {{"type", "Image"}, {"fields", fields}};
}

// The buy button as the code-built template "HelpScene/HGDecorateBtn" (src/home/scene/
// DecorateBtnContent.cpp) builds it: a round icon plate "BG1" (its first child the "Icon", then the
// rim) over a shadow, and the price tag "BG2" with the piece icon and the "Price", all under the
// scaled "Root". The content test holds the two to one tree.
json BuyButtonRoot() {
    // The icon has no sprite in the prefab. HGDecorateBtn gets a reference to this node through
    // iconImg, just as it does to the empty price text.
    json icon = Node("Icon", Rect(112, 112), json::array({Picture({1, 1, 1, 1}, nullptr, true)}));
    json rim = Node("Rim", Rect(160, 160), json::array({Picture({0.62, 0.40, 0.22, 1}, "Sprites/HelpGame/Ring")}));
    json bg1 = Node("BG1", Rect(160, 160, 0, 22), json::array({Picture({1.0, 0.97, 0.90, 1}, "Sprites/HelpGame/Disc")}),
                    json::array({icon, rim}));
    json shadow = Node("Shadow", Rect(170, 170, 0, 14), json::array({Picture({0, 0, 0, 0.25}, "Sprites/HelpGame/Disc")}));
    json price = Node("Price", Rect(70, 50, 18, 0),
                      json::array({{{"type", "Text"},
                                    {"fields", {{"text", ""}, {"fontSize", 38}, {"color", {1, 1, 1, 1}},
                                                {"alignment", 4}, {"verticalOverflow", 1}, {"raycastTarget", false}}}}}));
    json piece = Node("Piece", Rect(44, 44, -36, 2), json::array({Picture({1, 1, 1, 1}, "Sprites/Common/Piece")}));
    json bg2 = Node("BG2", Rect(130, 56, 0, -82), json::array({Picture({0.36, 0.24, 0.15, 0.92}, "Sprites/HelpGame/Pill")}),
                    json::array({piece, price}));
    // Siblings are listed from back to front: the shadow lies under the plate, and the price tag
    // comes last, over the plate's lower edge. The names down to "Icon" and "Price" are part of
    // the paths that BuyButton writes.
    return Node("Root", Rect(180, 220), json::array(), json::array({shadow, bg1, bg2}));
}

json BuyButton(const std::string& at, float x, float y) {
    const std::string self = at + "/DecorateBtn";
    // The button's own image is fully transparent but takes raycasts, so the whole 180 x 220 area
    // reacts to a tap although nothing of it is seen. Nothing under Root takes touches. These
    // paths must follow the names used in BuyButtonRoot.
    json btn = Node("DecorateBtn", Rect(180, 220, x, y),
                    json::array({Image({1, 1, 1, 0}, true),
                                 {{"type", "Button"}, {"fields", {{"targetGraphic", {{"path", self}, {"component", "Image"}}}}}},
                                 {{"type", "HGDecorateBtn"},
                                  {"fields", {{"rootTransform", self + "/Root"},
                                              {"iconImg", self + "/Root/BG1/Icon"},
                                              {"priceText", self + "/Root/BG2/Price"}}}}}),
                    json::array({BuyButtonRoot()}));
    // The button starts hidden; the point refers to it through its decorationBtn field.
    btn["active"] = false;
    return btn;
}

json RedHighlight(float w, float h, float x, float y) {
    // A soft red glow round the spot, not a box over it.
    json red = Node("Red", Rect(w + 80, h + 80, x, y), json::array({Picture({0.95, 0.2, 0.15, 0.55}, "Sprites/HelpGame/Glow")}));
    // The glow reaches 40 pixels past the spot on every side. It starts hidden and is listed under
    // redRawImageList.
    red["active"] = false;
    return red;
}

// One decoration point as HelpSceneFiles describes it. Both its nodes in the prefab and its
// references are made from these values.
struct Point {
    // Names the node "Decoration_<number>" and ends the decoration id, so it must be unique within
    // a scene.
    int number;
    int type;  // as in the task table: 3 broom, 1 furniture, 2 clothes
    // These are node names and, for looks that are pictures, also the start of the file name. A
    // changed name here needs the same change in the list of files.
    std::string oldItem, newItem;
    // The offset of the point in the scene, and the size its looks are shown at. Pictures are
    // drawn at this same size so that they are not stretched.
    float x, y, w, h;
    // Chooses a "Spine" node over a "Picture" node for the new look, and with it which lists
    // Decoration fills.
    bool newIsSpine;
};

// Builds the point's nodes first and then the component that refers to them by path. The argument
// at has to equal the name given to the node at the end, "Decoration_<number>", or none of the
// paths would lead anywhere.
json Decoration(int sceneId, const Point& p, const std::string& at) {
    json children = json::array();
    // A point starts undecorated: the old look is the one child left active, and everything added
    // after it is hidden.
    children.push_back(PictureLook(p.oldItem, at, p.w, p.h, 0, 0, true));
    children.push_back(p.newIsSpine ? SpineLook(p.newItem, at, 0, 0) : PictureLook(p.newItem, at, p.w, p.h, 0, 0, false));
    children.push_back(RedHighlight(p.w, p.h, 0, 0));
    // A glint on the finished piece: the fuller one on high-tier devices.
    json sparkles = json::array();
    for (const char* tier : {"Sparkle_high", "Sparkle_low"}) {
        // "Sparkle_" has eight characters, so index 8 is the first letter of the tier, 'h' or 'l'.
        // A renamed tier has to keep that prefix.
        const bool high = tier[8] == 'h';
        json dots = json::array();
        // The dots start at -0.4 of the width and go on in steps of 0.2. On the 560-wide rug the
        // high tier has them at -224, -112, 0, 112 and 224, and the low tier keeps just the first
        // two.
        for (int i = 0; i < (high ? 5 : 2); ++i)
            dots.push_back(Node("Dot", Rect(18, 18, -p.w * 0.4f + float(i) * p.w * 0.2f, p.h * 0.45f),
                                json::array({Image({1, 0.95, 0.6, 0.9})})));
        json s = Node(tier, Rect(p.w, p.h), json::array(), dots);
        s["active"] = false;
        children.push_back(s);
    }
    // Added last so that it is drawn over the looks and the glow. Its centre lies 40 above the
    // rect's lower edge: for the rug, 260 high, at y = -130 + 40 = -90.
    children.push_back(BuyButton(at, 0, -p.h / 2 + 40));
    // The id joins scene and point: point 2 of scene 3 is 3 * 1000 + 2 = 3002. Numbers have to
    // stay below 1000, and 90 is taken by the talk point.
    json fields = {{"decorateType", p.type}, {"sceneId", sceneId}, {"decorationid", sceneId * 1000 + p.number},
                   {"decorationBtn", at + "/DecorateBtn"}};
    const std::string oldPicture = at + "/" + p.oldItem + "/Look/Picture";
    const std::string newLook = at + "/" + p.newItem;
    // The same path goes into both lists because that one node carries both the image and the
    // binder.
    RefList(fields, "oldImageList", {oldPicture});
    RefList(fields, "oldBindRawImageList", {oldPicture});
    // Just one pair of lists is written, matching the kind of node created above; the keys of the
    // other kind are left out.
    if (p.newIsSpine) {
        RefList(fields, "newSpineList", {newLook + "/Look/Spine"});
        RefList(fields, "newBindSpineList", {newLook + "/Look/Spine"});
    } else {
        RefList(fields, "newImageList", {newLook + "/Look/Picture"});
        RefList(fields, "newBindRawImageList", {newLook + "/Look/Picture"});
    }
    RefList(fields, "redRawImageList", {at + "/Red"});
    RefList(fields, "notDecoratedObjs", {at + "/" + p.oldItem});
    // Both sparkle tiers are listed beside the new look, so they belong to the finished state
    // whichever of them is shown.
    RefList(fields, "hadDecoratedObjs", {newLook, at + "/Sparkle_high", at + "/Sparkle_low"});
    return Node("Decoration_" + std::to_string(p.number), Rect(p.w, p.h, p.x, p.y),
                json::array({{{"type", "HGSingleDecoration"}, {"fields", fields}}}), children);
}

// The talk point's bubble beside the resident: "HelpSceneTalk/Root" is what shows while it speaks.
json TalkBubble(int sceneId, float x, float y) {
    const std::string at = "Talk";
    // Room for three lines at the loud size (46) the scene speaks its lines in.
    json text = Node("Text", Rect(500, 180),
                     json::array({{{"type", "Text"},
                                   {"fields", {{"text", ""}, {"fontSize", 34}, {"color", {0.2, 0.16, 0.12, 1}},
                                               {"alignment", 4}, {"raycastTarget", false}}}},
                                  {{"type", "LocalizationText"}}}));
    // The bubble is raised 190 above the talk point. Its 560 x 220 panel leaves the text a margin
    // of 30 at the sides and 20 above and below.
    json root = Node("Root", Rect(560, 220, -60, 190),
                     json::array({Picture({1, 1, 1, 0.96}, "Sprites/Common/Panel_Bg")}), json::array({text}));
    json talk = Node("HelpSceneTalk", Rect(340, 150), json::array(), json::array({root}));
    // A transparent area that takes the taps. It is a sibling of the bubble and not inside it, so
    // hiding the bubble's Root leaves it in place.
    json button = Node("TalkButton", Rect(200, 300), json::array({Image({1, 1, 1, 0}, true), {{"type", "HGSceneTalkButton"}}}));
    // The talk point has the same three id fields as a decoration, with 90 in place of a point
    // number: scene 3 gives 3090. Its paths start at "Talk", so it must remain a direct child of
    // the root.
    return Node("Talk", Rect(340, 300, x, y),
                json::array({{{"type", "HGSceneTalk"},
                              {"fields", {{"decorateType", 4}, {"sceneId", sceneId}, {"decorationid", sceneId * 1000 + 90},
                                          {"clickBtn", at + "/TalkButton"}, {"content", at + "/HelpSceneTalk/Root/Text"},
                                          {"root", at + "/HelpSceneTalk/Root"}}}}}),
                json::array({talk, button}));
}

// Needs at least one point, with the resident last, because the last entry sets where the talk
// bubble goes and which decoration counts as the role's.
std::string ScenePrefab(int id, const std::vector<Point>& points) {
    const Palette pal = PaletteOf(id);
    // The room is one drawn picture ("Room_Picture"), over the wall's colour while it loads.
    json backdrop = Node("Backdrop", Stretch(), json::array(),
                         json::array({Node("Picture", Stretch(),
                                           json::array({{{"type", "RawImage"}, {"fields", {{"raycastTarget", false}}}},
                                                        {{"type", "BindHelpSceneRawImage"},
                                                         {"fields", {{"rawImage", "Room/Backdrop/Picture"}}}}}))}));
    // The flat wall colour comes first and the picture over it. The binder above holds the path
    // "Room/Backdrop/Picture", which depends on the names given here.
    json room = json::array({Node("Wall", Stretch(), json::array({Image(Colour(pal.wall))})), backdrop});
    // The decoration points are the root's own children, after the room they furnish.
    json children = json::array({Node("Room", Stretch(), json::array(), room)});
    std::vector<std::string> paths;
    for (const Point& p : points) {
        // The same string names the node inside Decoration and goes into decorationList, so the
        // list follows the order of the points.
        const std::string at = "Decoration_" + std::to_string(p.number);
        children.push_back(Decoration(id, p, at));
        paths.push_back(at);
    }
    const Point& resident = points.back();
    // The talk point is placed relative to the resident: one at (250, -150) puts it at (190, 110).
    children.push_back(TalkBubble(id, resident.x - 60, resident.y + 260));
    // An empty node that marks the resident's place, for roleChangeParticleList to refer to.
    children.push_back(Node("RoleAnchor", Rect(10, 10, resident.x, resident.y)));

    // "." stands for the node that carries the manager, here the scene's root; the other paths are
    // given from that root.
    json fields = {{"DecorateRootNode", "."}, {"roleSingleDecoration", paths.back()}};
    RefList(fields, "decorationList", paths);
    RefList(fields, "talkList", {"Talk"});
    RefList(fields, "roleChangeParticleList", {"RoleAnchor"});
    json root = {{"name", "HelpScene_" + std::to_string(id)},
                 {"rect", Stretch()},
                 {"components", json::array({{{"type", "HGDecorateManager"}, {"fields", fields}}})},
                 {"children", children}};
    // The json type keeps object keys sorted, so the text does not depend on the order in which
    // fields were set, and the same input gives the same file. The 1 asks for line breaks with one
    // space of indent.
    return root.dump(1);
}

}  // namespace

// Returns the prefab and the pictures its binders name. The same palette, piece name and points go
// into both, which is what keeps paths, sizes and colours in agreement. sceneId must be 1 or more,
// as PaletteOf requires.
std::vector<SceneFile> HelpSceneFiles(int sceneId) {
    const Palette pal = PaletteOf(sceneId);
    // Chapters 1 and 2 dress their resident as the game's own skeleton pieces ("Cat", "Bird").
    const std::string spine = sceneId == 1 ? "Cat" : sceneId == 2 ? "Bird" : "";
    // The kind of furniture is looked up for point 2 of this scene and not chosen here. Its name
    // then makes the node names, the "Old" variant and both file names.
    const contentgen::Furniture furniture = contentgen::FurnitureOf(sceneId, 2);
    const std::string piece = contentgen::FurnitureName(furniture);
    // The resident has to stay last, since ScenePrefab takes points.back() for him. The sizes
    // repeat those of the drawn surfaces: 560 x 260, 380 x 420 and 260 x 400.
    const std::vector<Point> points = {
        {1, 3, "Rubbish", "Carpet", 0, -620, 560, 260, false},
        {2, 1, "Old" + piece, piece, -250, -80, 380, 420, false},
        {3, 2, "Resident", spine.empty() ? "Dressed" : spine, 250, -150, 260, 400, !spine.empty()},
    };
    // The folder and the "<Item>_Picture" names below must match what the binders load. In scene 3
    // the rubbish is ".../HelpScene_3/Rubbish_Picture.png".
    const std::string folder = "Res/Textures/NotAtlas/HelpScene/HelpScene_" + std::to_string(sceneId) + "/";
    std::vector<SceneFile> files = {
        {"Res/Prefabs/UI/HelpScene/Scenes/HelpScene_" + std::to_string(sceneId) + ".prefab.json",
         ScenePrefab(sceneId, points)},
        {folder + "Room_Picture.jpg", RoomPicture(pal)},
        {folder + "Rubbish_Picture.png", Rubbish()},
        {folder + "Carpet_Picture.png", Rug(pal)},
        {folder + "Old" + piece + "_Picture.png", DustSheet(380, 420)},
        {folder + piece + "_Picture.png", FurniturePicture(furniture, pal, 380, 420)},
        {folder + "Resident_Picture.png", Resident(pal, false)},
    };
    // Chapters with a skeleton piece have no "Dressed" node, so the picture would have nothing to
    // load it. The test is the same one that sets newIsSpine above, and the two must change
    // together.
    if (spine.empty()) files.push_back({folder + "Dressed_Picture.png", Resident(pal, true)});
    return files;
}

}  // namespace bundlegen
