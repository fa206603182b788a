// The home screen's pictures: its backdrop (a warm sky over rolling hills, a cottage with a garden
// path, a few trees) and the cloud its transition draws ("Sprites/Home/<name>").
#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "Art.h"
#include "Generators.h"
#include "Raster.h"

namespace contentgen {

namespace {

// Draws in the backdrop's own 540 x 960 units on a cairo surface scaled to the picture's size.
class Pen {
public:
    // The scale goes onto the context's matrix, so coordinates and radii passed later are all in
    // drawing units. cairo_scale multiplies, so a second Pen on the same surface would compound
    // it. The pen only borrows the context.
    Pen(art::Surface& s, double scale) : cr_(s.cr()) { cairo_scale(cr_, scale, scale); }
    void Colour(engine::Color32 c) { cairo_set_source_rgba(cr_, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0); }
    // cairo_fill clears the path, which is what lets the next shape start empty. With a point left
    // over, cairo_arc would first draw a line from it to the circle.
    void Circle(double x, double y, double r, engine::Color32 c) {
        cairo_arc(cr_, x, y, r, 0, 2 * art::kPi);
        Colour(c);
        cairo_fill(cr_);
    }
    void Rounded(double x0, double y0, double x1, double y1, double r, engine::Color32 c) {
        art::RoundRect(cr_, x0, y0, x1 - x0, y1 - y0, r);
        Colour(c);
        cairo_fill(cr_);
    }
    // The first cairo_line_to acts as a move because the path is empty at that moment. Points left
    // behind by an earlier call would join the outline.
    void Polygon(const std::vector<std::pair<double, double>>& points, engine::Color32 c) {
        for (const auto& [x, y] : points) cairo_line_to(cr_, x, y);
        cairo_close_path(cr_);
        Colour(c);
        cairo_fill(cr_);
    }
    cairo_t* cr() { return cr_; }

private:
    cairo_t* cr_;
};

constexpr double kW = 540, kH = 960;

// A hill: everything below a sine-shaped ridge at `base` (rows run downwards).
void Hill(Pen& p, double base, double amplitude, double period, double phase, engine::Color32 colour) {
    // The outline runs from the bottom left corner along the ridge to the bottom right. Steps of 4
    // divide 540 exactly, so the last sample lands on the right edge. `period` divides x in
    // radians: 70 gives a wave about 440 units long.
    cairo_move_to(p.cr(), 0, kH);
    for (int x = 0; x <= int(kW); x += 4) cairo_line_to(p.cr(), x, base - amplitude * std::sin(x / period + phase));
    cairo_line_to(p.cr(), kW, kH);
    cairo_close_path(p.cr());
    p.Colour(colour);
    cairo_fill(p.cr());
}

// `x` is the trunk's middle and `ground` its foot. The crown reaches 0.7 + 0.38 = 1.08 of `size`
// above the ground, so a size of 120 stands about 130 units tall.
void Tree(Pen& p, double x, double ground, double size) {
    p.Rounded(x - size * 0.08, ground - size * 0.5, x + size * 0.08, ground, 3, engine::Color32(120, 80, 50, 255));
    p.Circle(x, ground - size * 0.7, size * 0.38, engine::Color32(76, 150, 84, 255));
    p.Circle(x - size * 0.2, ground - size * 0.55, size * 0.26, engine::Color32(88, 166, 92, 255));
    p.Circle(x + size * 0.22, ground - size * 0.58, size * 0.24, engine::Color32(70, 140, 78, 255));
}

// The home's backdrop, drawn at the screen's 1080 x 1920.
engine::PixelImage DrawBackdrop() {
    art::Surface s{int(kW * 2), int(kH * 2)};
    Pen p(s, 2);
    cairo_rectangle(p.cr(), 0, 0, kW, kH);
    // The gradient ends at 560, the far hill's base. Its ridge dips to 586 at most, and cairo
    // extends the last colour over the strip between.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 560);
    cairo_pattern_add_color_stop_rgb(sky, 0, 120 / 255.0, 196 / 255.0, 236 / 255.0);
    cairo_pattern_add_color_stop_rgb(sky, 1, 1, 226 / 255.0, 190 / 255.0);
    cairo_set_source(p.cr(), sky);
    cairo_fill(p.cr());
    cairo_pattern_destroy(sky);
    // The sun and its halo.
    for (int r = 110; r > 60; r -= 10) p.Circle(410, 200, r, engine::Color32(255, 244, 200, 40));
    p.Circle(410, 200, 56, engine::Color32(255, 236, 160, 255));
    // Soft clouds.
    for (auto [cx, cy, k] : std::vector<std::tuple<double, double, double>>{{110, 150, 1.0}, {300, 300, 0.7}, {80, 390, 0.6}}) {
        const engine::Color32 w(255, 255, 255, 210);
        // The puffs are drawn opaque into a group and then painted once at 210 / 255. Drawn
        // translucent one by one, they would show denser patches where they overlap.
        cairo_push_group(p.cr());
        p.Circle(cx, cy, 34 * k, engine::Color32(255, 255, 255, 255));
        p.Circle(cx + 36 * k, cy - 12 * k, 40 * k, engine::Color32(255, 255, 255, 255));
        p.Circle(cx + 76 * k, cy, 30 * k, engine::Color32(255, 255, 255, 255));
        p.Rounded(cx - 30 * k, cy, cx + 104 * k, cy + 26 * k, 13 * k, engine::Color32(255, 255, 255, 255));
        cairo_pop_group_to_source(p.cr());
        cairo_paint_with_alpha(p.cr(), w.a / 255.0);
    }
    // Hills, far to near.
    Hill(p, 560, 26, 70, 0.5, engine::Color32(150, 206, 140, 255));
    Hill(p, 620, 34, 95, 2.0, engine::Color32(118, 188, 110, 255));
    // The cottage on the middle hill.
    const double hx = 300, ground = 640;
    p.Rounded(hx - 70, ground - 110, hx + 70, ground, 6, engine::Color32(250, 236, 210, 255));
    p.Polygon({{hx - 92, ground - 104}, {hx, ground - 190}, {hx + 92, ground - 104}}, engine::Color32(214, 92, 74, 255));
    p.Rounded(hx + 36, ground - 200, hx + 58, ground - 150, 3, engine::Color32(150, 84, 66, 255));
    p.Rounded(hx - 20, ground - 62, hx + 20, ground, 8, engine::Color32(140, 90, 60, 255));
    for (double wx : {hx - 52, hx + 30}) p.Rounded(wx, ground - 92, wx + 24, ground - 66, 3, engine::Color32(120, 190, 230, 255));
    Tree(p, 130, 650, 120);
    Tree(p, 460, 660, 100);
    Hill(p, 720, 30, 120, 4.0, engine::Color32(96, 170, 92, 255));
    // The garden path winding down from the door.
    std::vector<std::pair<double, double>> path;
    // The left edge is listed downwards. At y = 800, t is 0.5, the centre is about 360 and the
    // half width 14 + 45 = 59, so the path spans roughly 301 to 419.
    for (double y = ground; y <= kH; y += 8) {
        const double t = (y - ground) / (kH - ground);
        path.push_back({hx + 60 * std::sin(t * 3.0) - (14 + t * 90), y});
    }
    // The right edge goes back upwards so that the outline closes round the path. Listed downwards
    // too, it would cross itself.
    for (double y = kH; y >= ground; y -= 8) {
        const double t = (y - ground) / (kH - ground);
        path.push_back({hx + 60 * std::sin(t * 3.0) + (14 + t * 90), y});
    }
    p.Polygon(path, engine::Color32(236, 206, 150, 255));
    // Flowers on the near hill.
    Random rng(67);
    const engine::Color32 petals[] = {engine::Color32(250, 120, 150, 255), engine::Color32(255, 214, 90, 255),
                                      engine::Color32(255, 255, 255, 255)};
    for (int i = 0; i < 60; ++i) {
        const double x = rng.Range(0, int(kW) - 1), y = rng.Range(760, int(kH) - 10);
        p.Circle(x, y, 5, petals[i % 3]);
    }
    return s.Image();
}

// The curtain's cloud, at the 520 x 330 the curtain shows it.
engine::PixelImage DrawCloud() {
    // 520 / 256 is 2.03125, so the 325 rows hold 160 units and the shapes below are laid out on
    // 256 x 160.
    art::Surface s(520, 325);
    Pen p(s, 520.0 / 256.0);
    const engine::Color32 w(255, 255, 255, 255);
    p.Circle(70, 96, 52, w);
    p.Circle(128, 70, 64, w);
    p.Circle(190, 96, 50, w);
    p.Rounded(20, 90, 236, 150, 30, w);
    return s.Image();
}

}  // namespace

std::vector<WelcomeSprite> HomeSprites() {
    return {{"Sprites/Home/Backdrop", DrawBackdrop()}, {"Sprites/Home/Cloud", DrawCloud()}};
}

}  // namespace contentgen
