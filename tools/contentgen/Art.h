#pragma once
// Vector drawing for the generated content: a cairo surface that hands back the engine's straight
// RGBA picture, a few shapes every sprite family shares (rounded frames, stars, jigsaw pieces,
// gradients, soft shadows, outlined text), the colour icon font's pictures and the small SVG
// sources kept under assets/art/.
#include <cairo.h>

#include <string>

#include "engine/assets/TextureFormat.h"

namespace contentgen::art {

inline constexpr double kPi = 3.14159265358979323846;

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
};
// 0xRRGGBB with an opacity.
Colour Hex(unsigned rgb, double a = 1);
Colour Shade(Colour c, double factor);   // darker below 1
Colour Lighten(Colour c, double towardsWhite);

// An anti-aliased ARGB drawing surface, transparent at the start.
class Surface {
public:
    Surface(int width, int height);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    cairo_t* cr() { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Cairo keeps premultiplied native-endian ARGB; the engine takes straight RGBA.
    engine::PixelImage Image();
    // Draws `picture` (straight RGBA) into the box, scaled with cairo's best filter.
    void Paint(const engine::PixelImage& picture, double x, double y, double w, double h, double alpha = 1);

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void Set(cairo_t* cr, Colour c);
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5);
// A jigsaw piece with tabs out on the top and right, blanks on the bottom and left.
void Piece(cairo_t* cr, double cx, double cy, double side);
// Fills the current path with a top-to-bottom gradient between y0 and y1 (the path is kept).
void FillVertical(cairo_t* cr, Colour top, Colour bottom, double y0, double y1);
// A soft shadow under a rounded rectangle: a few widening translucent copies.
void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, double alpha);
// A glossy rounded plate: a shadow, a darker rim, a gradient face and a light band across its top.
void Plate(cairo_t* cr, double x, double y, double w, double h, double r, Colour face);
// Text centred on (cx, cy) in the sans face, shrunk to `maxWidth`; an outline when `outline.a` > 0.
void Text(cairo_t* cr, const std::string& text, double cx, double cy, double size, Colour fill,
          Colour outline = {0, 0, 0, 0}, double maxWidth = 1e9, bool bold = true);

// One emoji of the colour icon font (the UTF-8 of one code point; a trailing U+FE0F is allowed),
// fitted into a transparent square of `size` pixels with `margin` pixels free on each side.
// The font's strike is 136 pixels; it is scaled down with cairo, and a request that would enlarge
// it more than 1.25 times fails. Throws std::runtime_error when the font or the glyph is missing.
engine::PixelImage Emoji(const std::string& utf8, int size, int margin = 0);
// Draws the emoji into a box of `box` pixels centred on (cx, cy).
void DrawEmoji(Surface& s, const std::string& utf8, double cx, double cy, double box);

// An SVG source of assets/art/ (the name without ".svg") rendered to width x height.
engine::PixelImage Svg(const std::string& name, int width, int height);

}  // namespace contentgen::art
