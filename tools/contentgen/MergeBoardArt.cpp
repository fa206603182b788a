// The merge boards' art, which travels in each theme's bundle: the backdrop behind the board in the
// theme's motif (the farm's fields, hearts, a garden, a meadow, a party, a pastry shop), the
// header plate, the two cover pictures (a light and a heavy one), the high-state star, the
// selection frame, the merge lights with their skeletons, the reward light, the book star, the
// bubble over timed items, the gold light and the bubble tip's plate.
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "Art.h"
#include "MergeThemeContent.h"

namespace contentgen {

namespace {

using art::Colour;

// The scenery mixes fractions of this size with fixed pixels (the sun at 430, 130, the barn at x
// 70, the motif's steps of 140 and 160), so a new size would move only part of the picture.
constexpr int kBgWidth = 540, kBgHeight = 960;
// Cover's plank spacing of 33 is tied to this side: four boards from 4 to 136 fill the crate
// between its 4 pixel margins.
constexpr int kCoverSide = 140;

// Colours are 0xRRGGBB for art::Hex. The ribbon colour is not held here; header, frame, ring,
// bubble and tip plate take it from MergeRibbonColour.
struct BoardTheme {
    int theme;
    unsigned skyTop, skyBottom, ground, groundDark, wood;
    const char* motif;  // an emoji scattered over the sky
};

// The first row doubles as the fallback of Of, so its place matters; the other rows are found by
// id alone.
constexpr BoardTheme kThemes[] = {
    {20000, 0x9fd6f2, 0xfbe6c2, 0xc9a04e, 0x8d6b2f, 0x9c6b3c, "\U0001F33E"},
    {20001, 0xffc4dc, 0xffe6ef, 0xf3a1c0, 0xd1668f, 0xb5656f, "\U0001F497"},
    {20002, 0xbfe3c0, 0xf4f9d9, 0x8fc46a, 0x5f8f43, 0xc9a46b, "\U0001F337"},
    {20003, 0xa9dcf5, 0xeaf7d6, 0x9ccf5a, 0x6a9c39, 0x8d6e63, "\U0001F33C"},
    {20004, 0xf8c9dc, 0xfff0e6, 0xf1b1c8, 0xc9708f, 0xa1887f, "\U0001F496"},
    {20005, 0x9cc8f5, 0xe6f0ff, 0x8fb3e8, 0x5a7fc0, 0x7e8fa6, "\U0001F388"},
    {20006, 0xffe0b8, 0xfff5e6, 0xf0c38e, 0xc48c55, 0xb08968, "\U0001F9C1"},
};

// An unknown id gets the first row instead of an error. Backdrop tests the id it was given, not
// the row's, so such a theme has the farm's colours and motif but no furrows.
const BoardTheme& Of(int theme) {
    for (const BoardTheme& t : kThemes)
        if (t.theme == theme) return t;
    return kThemes[0];
}

// Ends in a slash so that callers append a bare picture name: 20001 gives
// "Textures/Texture/NewMerge/20001/". The id is used as given, without the fallback of Of.
std::string Folder(int theme) {
    return "Textures/Texture/NewMerge/" + std::to_string(theme) + "/";
}

// Rolling ground across the lower part, lighter at the back.
void Hills(cairo_t* cr, const BoardTheme& t) {
    // Back to front: each layer starts lower and paints over the foot of the one before, so the
    // order of the loop is what gives the depth.
    for (int layer = 0; layer < 3; ++layer) {
        // The bases are 499.2, 633.6 and 768 of the 960 pixels.
        const double base = kBgHeight * (0.52 + 0.14 * layer);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, base);
        // The step divides the width evenly, so the last point falls on the right edge and the
        // outline closes straight down to the corners.
        for (int x = 0; x <= kBgWidth; x += 10)
            cairo_line_to(cr, x, base - 26 * std::sin((x + layer * 130) / 90.0) - 14 * std::sin(x / 37.0 + layer));
        cairo_line_to(cr, kBgWidth, kBgHeight);
        cairo_line_to(cr, 0, kBgHeight);
        cairo_close_path(cr);
        const Colour g = art::Lighten(art::Hex(t.ground), 0.35 - 0.15 * layer);
        // The two waves add up to at most 26 + 14 = 40 pixels, so base - 40 is the highest a crest
        // can reach and the gradient starts there. The top colour is lightened by 0.35, 0.2 and
        // 0.05 from back to front.
        art::FillVertical(cr, g, art::Shade(art::Hex(t.groundDark), 1.0 + 0.1 * (2 - layer)), base - 40, kBgHeight);
        cairo_new_path(cr);
    }
}

// The farm's crop rows: furrows converging on the horizon.
void Furrows(cairo_t* cr, const BoardTheme& t) {
    // At 556.8 the horizon lies between the bases of the back and the middle hill, so the field
    // starts on the back hill and runs over the nearer ones.
    const double horizon = kBgHeight * 0.58;
    cairo_set_line_width(cr, 3);
    // Seventeen lines fan out from x 174 to 366 at the horizon to -450 to 990 at the bottom; the
    // parts beyond the picture are clipped, which fills the lower corners with furrows.
    for (int i = -8; i <= 8; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, kBgWidth / 2.0 + i * 12, horizon);
        cairo_line_to(cr, kBgWidth / 2.0 + i * 90, kBgHeight);
        art::Set(cr, art::Hex(t.groundDark, 0.45));
        cairo_stroke(cr);
    }
    // A wooden fence along the field's edge.
    const double fy = horizon + 70;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Both rails climb 8 pixels from left to right; the posts below follow the same slope.
    for (int rail = 0; rail < 2; ++rail) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, fy - 22 + rail * 18);
        cairo_line_to(cr, kBgWidth, fy - 30 + rail * 18);
        cairo_set_line_width(cr, 6);
        art::Set(cr, art::Hex(0xf1e3c8));
        cairo_stroke(cr);
    }
    for (int x = 12; x < kBgWidth; x += 46) {
        // The rails' slope again, so at any x the rails cross a post at y - 22 and y - 4, within
        // its span of y - 42 to y + 6. Change the slope in both places or the posts drift off the
        // rails.
        const double y = fy - 8.0 * x / kBgWidth;
        art::RoundRect(cr, x - 5, y - 42, 10, 48, 4);
        art::FillVertical(cr, art::Hex(0xfff4de), art::Hex(0xd8c3a0), y - 42, y + 6);
        cairo_set_line_width(cr, 1.5);
        art::Set(cr, art::Hex(0x9c7b50));
        // Strokes the post's own outline, which has to be still the current path after the
        // gradient fill.
        cairo_stroke(cr);
    }
    // The cap is state of the context and would carry over into later strokes, so it goes back to
    // cairo's default.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // A red barn on the left hill.
    const double bx = 70, by = horizon - 40;
    cairo_new_path(cr);
    cairo_rectangle(cr, bx, by, 70, 50);
    art::Set(cr, art::Hex(0xb23a2e));
    cairo_fill(cr);
    cairo_new_path(cr);
    // The roof overhangs the 70 pixel wall by 6 on each side, with its ridge over the middle at
    // 35.
    cairo_move_to(cr, bx - 6, by);
    cairo_line_to(cr, bx + 35, by - 30);
    cairo_line_to(cr, bx + 76, by);
    cairo_close_path(cr);
    art::Set(cr, art::Hex(0x7a2219));
    cairo_fill(cr);
    cairo_new_path(cr);
    // The door is centred (25 + 20 + 25 = 70) and ends on the barn's floor (22 + 28 = 50).
    cairo_rectangle(cr, bx + 25, by + 22, 20, 28);
    art::Set(cr, art::Hex(0xf4e3c1));
    cairo_fill(cr);
}

// Must run before Hills, which then cover whatever part of the glow reaches them.
void Sun(cairo_t* cr) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(430, 130, 10, 430, 130, 110);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.96, 0.7, 0.95);
    cairo_pattern_add_color_stop_rgba(glow, 0.35, 1, 0.9, 0.55, 0.6);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.9, 0.55, 0);
    cairo_set_source(cr, glow);
    // Paints the whole surface without a path. Beyond radius 110 the gradient keeps its last stop,
    // whose alpha is 0, so the rest of the sky stays as it was.
    cairo_paint(cr);
    // Drops only this function's reference; the context holds its own until another source is set.
    cairo_pattern_destroy(glow);
}

engine::PixelImage Backdrop(int theme) {
    const BoardTheme& t = Of(theme);
    art::Surface s(kBgWidth, kBgHeight);
    cairo_t* cr = s.cr();
    cairo_rectangle(cr, 0, 0, kBgWidth, kBgHeight);
    // The sky may end at 576 because the back hill's outline never dips below 499.2 + 40 = 539.2,
    // so the ground hides everything from there down.
    art::FillVertical(cr, art::Hex(t.skyTop), art::Hex(t.skyBottom), 0, kBgHeight * 0.6);
    cairo_new_path(cr);
    Sun(cr);
    Hills(cr, t);
    if (theme == 20000) Furrows(cr, t);
    // The motif, scattered in a loose grid over the sky and the ground.
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 4; ++column) {
            // Odd rows shift by half a column: 60, 200, 340, 480 against 130, 270, 410, 550. The
            // last of these is centred just past the right edge and shows only in part.
            const double x = 60 + column * 140 + (row % 2) * 70, y = 70 + row * 160;
            // On the farm the rows at 70, 230 and 390 drop out and those at 550, 710 and 870 stay,
            // so the motif stands on the field and not in the sky.
            if (theme == 20000 && y < kBgHeight * 0.5) continue;
            // The emoji brings its own colours, so it is drawn opaque on a small surface first and
            // then faded as a whole to 0.35. The offset of 26 is half the pasted size and centres
            // it on (x, y).
            art::Surface dot(72, 72);
            art::DrawEmoji(dot, t.motif, 36, 36, 60);
            s.Paint(dot.Image(), x - 26, y - 26, 52, 52, 0.35);
        }
    return s.Image();
}

engine::PixelImage Header(int theme) {
    const BoardTheme& t = Of(theme);
    art::Surface s(500, 115);
    cairo_t* cr = s.cr();
    // A margin of 10 pixels stays clear on all four sides.
    art::Plate(cr, 10, 10, 480, 95, 40, art::Hex(MergeRibbonColour(theme)));
    (void)t;
    return s.Image();
}

// A wooden crate over the cell; the heavy one has iron bands and a padlock.
engine::PixelImage Cover(int theme, bool heavy) {
    const BoardTheme& t = Of(theme);
    art::Surface s(kCoverSide, kCoverSide);
    cairo_t* cr = s.cr();
    // The heavy crate's darker wood is the base of every later shade, so planks, brace and rim
    // darken with it.
    const Colour wood = heavy ? art::Shade(art::Hex(t.wood), 0.8) : art::Hex(t.wood);
    art::RoundRect(cr, 4, 4, kCoverSide - 8, kCoverSide - 8, 14);
    art::FillVertical(cr, art::Lighten(wood, 0.2), art::Shade(wood, 0.85), 4, kCoverSide - 4);
    // Without this the crate's outline would be stroked along with the plank lines.
    cairo_new_path(cr);
    cairo_set_line_width(cr, 3);
    for (int i = 1; i < 4; ++i) {
        // The seams fall at 37, 70 and 103.
        cairo_move_to(cr, 10, 4 + i * 33);
        cairo_line_to(cr, kCoverSide - 10, 4 + i * 33);
    }
    art::Set(cr, art::Shade(wood, 0.6));
    cairo_stroke(cr);
    // The diagonal brace.
    cairo_set_line_width(cr, 12);
    cairo_move_to(cr, 16, kCoverSide - 16);
    cairo_line_to(cr, kCoverSide - 16, 16);
    art::Set(cr, art::Lighten(wood, 0.1));
    cairo_stroke(cr);
    if (heavy) {
        cairo_set_line_width(cr, 10);
        // The bands stand at 34 and 106, mirrored about the middle, and come after the brace so
        // that they cross over it.
        for (double x : {34.0, kCoverSide - 34.0}) {
            cairo_move_to(cr, x, 6);
            cairo_line_to(cr, x, kCoverSide - 6);
        }
        art::Set(cr, art::Hex(0x6d7480));
        cairo_stroke(cr);
        art::RoundRect(cr, kCoverSide / 2.0 - 18, kCoverSide / 2.0 - 8, 36, 30, 6);
        art::Set(cr, art::Hex(0xe2b33c));
        cairo_fill(cr);
        cairo_new_path(cr);
        // With y pointing down, the angles from pi to 2 pi trace the upper half circle. Its centre
        // is on the top edge of the lock's body, so the shackle rises out of it.
        cairo_arc(cr, kCoverSide / 2.0, kCoverSide / 2.0 - 8, 11, art::kPi, 2 * art::kPi);
        cairo_set_line_width(cr, 5);
        art::Set(cr, art::Hex(0xb58a22));
        cairo_stroke(cr);
    }
    // The rim comes last to frame the finished crate; 4 wide and centred 4 pixels in, it meets the
    // bands, which start at 6.
    art::RoundRect(cr, 4, 4, kCoverSide - 8, kCoverSide - 8, 14);
    cairo_set_line_width(cr, 4);
    art::Set(cr, art::Shade(wood, 0.5));
    cairo_stroke(cr);
    return s.Image();
}

engine::PixelImage HighStar() {
    art::Surface s(64, 64);
    cairo_t* cr = s.cr();
    art::Star(cr, 32, 33, 28, 12);
    art::FillVertical(cr, art::Hex(0xfff3a0), art::Hex(0xf0a81c), 4, 60);
    cairo_set_line_width(cr, 3);
    art::Set(cr, art::Hex(0xb8700e));
    // Outlines the star with the path that the gradient fill left in place.
    cairo_stroke(cr);
    return s.Image();
}

engine::PixelImage SelectFrame(int theme) {
    art::Surface s(148, 148);
    cairo_t* cr = s.cr();
    // The 8 pixel stroke runs from 1 to 9 pixels in, so it is not cut at the image's edge, and the
    // middle stays clear for the cell to show through.
    art::RoundRect(cr, 5, 5, 138, 138, 20);
    cairo_set_line_width(cr, 8);
    art::Set(cr, art::Lighten(art::Hex(MergeRibbonColour(theme)), 0.3));
    cairo_stroke(cr);
    return s.Image();
}

// A radial glow: `inner` at the centre fading to clear at the rim.
void Glow(cairo_t* cr, double c, double r, Colour inner, double innerAlpha) {
    // One value serves as both x and y, so the centre always lies on the diagonal of the surface.
    // The alpha of `inner` is ignored in favour of `innerAlpha`.
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, r);
    cairo_pattern_add_color_stop_rgba(g, 0, inner.r, inner.g, inner.b, innerAlpha);
    cairo_pattern_add_color_stop_rgba(g, 0.55, inner.r, inner.g, inner.b, innerAlpha * 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, inner.r, inner.g, inner.b, 0);
    cairo_set_source(cr, g);
    // cairo_arc would draw a line from an existing current point, so callers have to arrive with
    // an empty path; the fill leaves it empty again.
    cairo_arc(cr, c, c, r, 0, 2 * art::kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// The merge partner's ring: a bright band with a soft halo, in the theme's ribbon colour.
engine::PixelImage LightRing(int theme) {
    constexpr int side = 220;
    art::Surface s(side, side);
    cairo_t* cr = s.cr();
    const Colour tint = art::Lighten(art::Hex(MergeRibbonColour(theme)), 0.45);
    // The strokes narrow from 30 to 5 while their alpha rises from 0.08 to 0.33. Lying on one
    // circle, they add up towards its middle, which makes the soft halo; the widest reaches 88 +
    // 15 = 103 of the 110 pixels available.
    for (int i = 0; i < 6; ++i) {
        cairo_arc(cr, side / 2.0, side / 2.0, 88, 0, 2 * art::kPi);
        cairo_set_line_width(cr, 30 - i * 5);
        art::Set(cr, {tint.r, tint.g, tint.b, 0.08 + i * 0.05});
        cairo_stroke(cr);
    }
    cairo_arc(cr, side / 2.0, side / 2.0, 88, 0, 2 * art::kPi);
    cairo_set_line_width(cr, 5);
    art::Set(cr, {1, 0.98, 0.86, 0.95});
    cairo_stroke(cr);
    return s.Image();
}

// The soft glow under the partner while the finger stays over it.
engine::PixelImage LightGlow() {
    constexpr int side = 220;
    art::Surface s(side, side);
    Glow(s.cr(), side / 2.0, side / 2.0 - 4, art::Hex(0xfff2a8), 0.75);
    return s.Image();
}

// The reward light of a merge: rays round a bright core.
engine::PixelImage RewardLight() {
    constexpr int side = 260;
    art::Surface s(side, side);
    cairo_t* cr = s.cr();
    const double c = side / 2.0;
    // Twelve wedges, 30 degrees apart and about 13 wide, gather in one path so that a single
    // gradient fills them all.
    for (int i = 0; i < 12; ++i) {
        const double a = i * art::kPi / 6, w = art::kPi / 28;
        cairo_move_to(cr, c, c);
        cairo_line_to(cr, c + std::cos(a - w) * c, c + std::sin(a - w) * c);
        cairo_line_to(cr, c + std::cos(a + w) * c, c + std::sin(a + w) * c);
        cairo_close_path(cr);
    }
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 10, c, c, c);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.7, 0.8);
    // The alpha reaches 0 exactly at the rays' tips, which touch the edge of the image, so no hard
    // end shows.
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.85, 0.4, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Laid over the point where the wedges meet, which hides their sharp joint.
    Glow(cr, c, 70, art::Hex(0xfffbe0), 0.9);
    return s.Image();
}

// The star that flies to the book: gold with a white sparkle.
engine::PixelImage BookStar() {
    art::Surface s(90, 90);
    cairo_t* cr = s.cr();
    // Drawn first so that the star lies on top of its glow.
    Glow(cr, 45, 44, art::Hex(0xfff3b0), 0.6);
    art::Star(cr, 45, 47, 32, 14);
    art::FillVertical(cr, art::Hex(0xfff7b8), art::Hex(0xf2a516), 12, 80);
    cairo_set_line_width(cr, 3);
    art::Set(cr, art::Hex(0xc07a0c));
    cairo_stroke(cr);
    art::Star(cr, 62, 26, 8, 2.5, 4);
    art::Set(cr, {1, 1, 1, 0.95});
    cairo_fill(cr);
    return s.Image();
}

// The bubble over a timed item: a clear sphere with a rim in the theme's colour, a soft inner
// glow and two highlights.
engine::PixelImage Bubble(int theme) {
    constexpr int kSide = 160;
    art::Surface s(kSide, kSide);
    cairo_t* cr = s.cr();
    const double c = kSide / 2.0, r = kSide / 2.0 - 4;
    const Colour tint = art::Lighten(art::Hex(MergeRibbonColour(theme)), 0.45);
    // Within 0.55 of the radius the first stop applies unchanged, so the middle is nearly clear at
    // 0.05 and the item stays visible; the tint gathers towards the rim at 0.6.
    cairo_pattern_t* body = cairo_pattern_create_radial(c, c, r * 0.55, c, c, r);
    cairo_pattern_add_color_stop_rgba(body, 0, tint.r, tint.g, tint.b, 0.05);
    cairo_pattern_add_color_stop_rgba(body, 0.8, tint.r, tint.g, tint.b, 0.28);
    cairo_pattern_add_color_stop_rgba(body, 1, tint.r, tint.g, tint.b, 0.6);
    cairo_arc(cr, c, c, r, 0, 2 * art::kPi);
    cairo_set_source(cr, body);
    // Keeps the circle as the current path for the white rim stroked below.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_line_width(cr, 3);
    art::Set(cr, {1, 1, 1, 0.75});
    cairo_stroke(cr);
    // The shine: a large soft crescent at the top left and a small dot beside it.
    cairo_save(cr);
    // The steps act on the circle in reverse: it is flattened to 0.45 of its height, turned about
    // 40 degrees anticlockwise, then moved to the top left.
    cairo_translate(cr, c - r * 0.38, c - r * 0.45);
    cairo_rotate(cr, -0.7);
    cairo_scale(cr, 1.0, 0.45);
    cairo_arc(cr, 0, 0, r * 0.32, 0, 2 * art::kPi);
    // The path was fixed when the arc was added, so the ellipse keeps its shape, while the next
    // highlights are placed in plain pixels again.
    cairo_restore(cr);
    art::Set(cr, {1, 1, 1, 0.7});
    cairo_fill(cr);
    cairo_arc(cr, c - r * 0.05, c - r * 0.68, r * 0.07, 0, 2 * art::kPi);
    art::Set(cr, {1, 1, 1, 0.85});
    cairo_fill(cr);
    cairo_arc(cr, c + r * 0.45, c + r * 0.5, r * 0.1, 0, 2 * art::kPi);
    art::Set(cr, {1, 1, 1, 0.35});
    cairo_fill(cr);
    return s.Image();
}

// The glow under a top gold item as it collects itself.
engine::PixelImage GoldLight() {
    constexpr int kSide = 200;
    art::Surface s(kSide, kSide);
    cairo_t* cr = s.cr();
    const double c = kSide / 2.0;
    cairo_save(cr);
    cairo_translate(cr, c, c);
    for (int i = 0; i < 12; ++i) {
        // The turns add up, so each ray is drawn pointing straight up in its own frame, and twelve
        // steps of 30 degrees close the circle.
        cairo_rotate(cr, art::kPi / 6);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, -10, -c + 6);
        cairo_line_to(cr, 10, -c + 6);
        cairo_close_path(cr);
    }
    cairo_restore(cr);
    // The rays have one flat colour; the softness comes from the glow painted over their inner 70
    // pixels.
    art::Set(cr, art::Hex(0xffe27a, 0.55));
    cairo_fill(cr);
    cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, 0, c, c, c * 0.7);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.98, 0.8, 0.95);
    cairo_pattern_add_color_stop_rgba(glow, 0.6, 1, 0.85, 0.35, 0.5);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.8, 0.2, 0);
    cairo_arc(cr, c, c, c * 0.7, 0, 2 * art::kPi);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    return s.Image();
}

// The bubble tip's plate: a rounded card in the theme's colour with a pointer below.
engine::PixelImage TipPlate(int theme) {
    constexpr int kWidth = 400, kHeight = 190;
    art::Surface s(kWidth, kHeight);
    cairo_t* cr = s.cr();
    const Colour face = art::Lighten(art::Hex(MergeRibbonColour(theme)), 0.75);
    art::RoundRect(cr, 6, 6, kWidth - 12, kHeight - 40, 26);
    // The pointer joins the card's path, so one gradient runs from the card's top at 6 down to the
    // tip at 184, and one stroke outlines both.
    cairo_move_to(cr, kWidth / 2.0 - 22, kHeight - 36);
    cairo_line_to(cr, kWidth / 2.0, kHeight - 6);
    cairo_line_to(cr, kWidth / 2.0 + 22, kHeight - 36);
    cairo_close_path(cr);
    art::FillVertical(cr, art::Lighten(face, 0.3), face, 6, kHeight - 6);
    cairo_set_line_width(cr, 4);
    art::Set(cr, art::Shade(art::Hex(MergeRibbonColour(theme)), 0.8));
    cairo_stroke(cr);
    return s.Image();
}

}  // namespace

// The skeletons refer to pictures by path without extension. The ring, glow and reward light named
// here must match the keys in MergeBoardPictures, so rename them in both.
std::vector<MergeTableFile> MergeBoardFiles(int theme) {
    const std::string folder = Folder(theme);
    nlohmann::json light = nlohmann::json::array();
    // Each inner pair starts with a string, which makes nlohmann::json read the braces as an
    // object. The three "active" clips share the ring and differ only in length, 0.5, 0.4 and 0.3;
    // "idle" alone loops, on the glow.
    light.push_back({{"name", "active0"}, {"duration", 0.5}, {"loop", false}, {"image", folder + "merge_light_ring"}});
    light.push_back({{"name", "active1"}, {"duration", 0.4}, {"loop", false}, {"image", folder + "merge_light_ring"}});
    light.push_back({{"name", "active2"}, {"duration", 0.3}, {"loop", false}, {"image", folder + "merge_light_ring"}});
    light.push_back({{"name", "idle"}, {"duration", 1.0}, {"loop", true}, {"image", folder + "merge_light_glow"}});
    nlohmann::json reward = nlohmann::json::array();
    reward.push_back({{"name", "active0"}, {"duration", 0.8}, {"loop", false}, {"image", folder + "merge_reward_light"}});
    const std::string spines = "Spines/NewMerge/" + std::to_string(theme) + "/";
    std::vector<MergeTableFile> files = {
        {spines + "merge_light.json", nlohmann::json{{"name", "merge_light"}, {"animations", light}}.dump()},
        {spines + "merge_reward_light.json",
         nlohmann::json{{"name", "merge_reward_light"}, {"animations", reward}}.dump()}};
    // The door boards' key on the level strip: "active" shows it (played backwards, it goes).
    if (theme == 20001 || theme == 20003 || theme == 20004) {
        // The outer test lets only three ids through, so the last branch can only be 20004. For
        // 20003 the key ends in "20003/Garden_icon_key".
        const std::string key = folder + (theme == 20001 ? "Valentine" : theme == 20003 ? "Garden" : "Beauty") + "_icon_key";
        nlohmann::json active = nlohmann::json::array();
        active.push_back({{"name", "active"}, {"duration", 0.4}, {"loop", false}, {"image", key}});
        // These themes therefore return three files, the others two.
        files.push_back({spines + "merge_key.json", nlohmann::json{{"name", "merge_key"}, {"animations", active}}.dump()});
    }
    return files;
}

// Every call draws all thirteen pictures afresh. The star, glow, reward light, book star and gold
// light take no theme, so they are the same in each bundle and differ only in folder.
std::vector<MergePicture> MergeBoardPictures(int theme) {
    const std::string folder = Folder(theme);
    return {{folder + "merge_board_bg", Backdrop(theme)},
            {folder + "merge_board_header", Header(theme)},
            {folder + "merge_cover_1", Cover(theme, false)},
            {folder + "merge_cover_2", Cover(theme, true)},
            {folder + "merge_high_state", HighStar()},
            {folder + "merge_select_frame", SelectFrame(theme)},
            {folder + "merge_light_ring", LightRing(theme)},
            {folder + "merge_light_glow", LightGlow()},
            {folder + "merge_reward_light", RewardLight()},
            {folder + "merge_book_star", BookStar()},
            {folder + "merge_bubble", Bubble(theme)},
            {folder + "merge_gold_light", GoldLight()},
            {folder + "merge_tip_bg", TipPlate(theme)}};
}

}  // namespace contentgen
