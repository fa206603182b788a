// The board event's special-slot pictures, drawn with cairo and the colour icon font: the bubble
// game's cash (a coin, a stack, a purse, a chest), bubbles, character, captions' burst and tap hint;
// the treasure house's card back and faces, treasures, slot and line effects, house and title; the
// event cards "dice_card_img_01" to "_05" (three point cards, the clock of Back, the dice); the
// burst of the flights; and the skeletons that show one picture per animation.
#include "BoardGameArt.h"

#include <cmath>
#include <string>

#include "../contentgen/Art.h"

namespace atlasgen {

namespace art = contentgen::art;

namespace {

constexpr const char* kCoin = "\U0001FA99";
constexpr const char* kPurse = "\U0001F45B";
constexpr const char* kRing = "\U0001F48D";
constexpr const char* kGem = "\U0001F48E";
constexpr const char* kCrown = "\U0001F451";
constexpr const char* kDice = "\U0001F3B2";
constexpr const char* kClock = "\u23F0";
constexpr const char* kHand = "\U0001F446";
constexpr const char* kPenguinFace = "\U0001F427";
constexpr const char* kKey = "\U0001F5DD";

// An emoji of any size: drawn at the font's own strike and scaled with cairo.
void BigEmoji(art::Surface& s, const char* emoji, double cx, double cy, double box) {
    // Boxes up to 150 go straight to DrawEmoji. A larger one takes the 150 picture from art::Emoji
    // and paints it into a box centred on (cx, cy), so the mascot's 220 face is enlarged about
    // 1.47 times.
    if (box <= 150) return art::DrawEmoji(s, emoji, cx, cy, box);
    s.Paint(art::Emoji(emoji, 150), cx - box / 2, cy - box / 2, box, box);
}

// Builds a circular path and leaves it current, so the caller decides whether to fill, stroke or
// transform it. The new path matters: cairo_arc otherwise joins any existing current point to the
// start of the arc with a straight line.
void Circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * art::kPi);
}

// A treasure chest with gold bands, a lid and a lock, coins peeking out when `open`.
void Chest(art::Surface& s, double x, double y, double w, double h, bool open) {
    cairo_t* cr = s.cr();
    // The seam between lid and body lies lidH below y, and the other parts are placed from it.
    // With h = 118, as in ChestPicture, lidH is 44.84 and the body takes the remaining 73.16.
    const double lidH = h * 0.38;
    if (open)
        for (int i = 0; i < 3; ++i) art::DrawEmoji(s, kCoin, x + w * (0.3 + 0.2 * i), y + lidH * 0.9, w * 0.3);
    art::RoundRect(cr, x, y + lidH, w, h - lidH, w * 0.06);
    // The stroke below adds no path of its own, so the outline depends on FillVertical leaving the
    // rounded rectangle current. cairo_stroke then clears it. The same fill, set colour, stroke
    // sequence recurs in the other pictures.
    art::FillVertical(cr, art::Hex(0xb5652b), art::Hex(0x6e3512), y + lidH, y + h);
    art::Set(cr, art::Hex(0x4a220a));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + lidH);
    // The two control points sit above y, but a cubic curve only approaches them. At its middle
    // the lid reaches y + 0.175 * lidH, so for y = 30 and lidH = 44.84 the top is near 37.8.
    cairo_curve_to(cr, x, y - lidH * 0.1, x + w, y - lidH * 0.1, x + w, y + lidH);
    cairo_close_path(cr);
    art::FillVertical(cr, art::Hex(0xc97a3a), art::Hex(0x8a4419), y, y + lidH);
    art::Set(cr, art::Hex(0x4a220a));
    // The lid's outline reuses the width of 4 set for the body, because cairo keeps the line width
    // after a stroke.
    cairo_stroke(cr);
    for (double bx : {x + w * 0.18, x + w * 0.82}) {
        // The height gives back the 0.15 * lidH by which the band starts lower, so both bands end
        // exactly at the chest's bottom, y + h.
        cairo_rectangle(cr, bx - w * 0.05, y + lidH * 0.15, w * 0.1, h - lidH * 0.15);
        art::FillVertical(cr, art::Hex(0xffe27a), art::Hex(0xd39a16), y, y + h);
    }
    art::RoundRect(cr, x + w * 0.42, y + lidH * 0.8, w * 0.16, h * 0.26, 6);
    art::FillVertical(cr, art::Hex(0xfff1a8), art::Hex(0xc98a00), y + lidH * 0.8, y + lidH * 0.8 + h * 0.26);
    // Circle starts a new path, which drops the lock's outline. Without that, the dark fill below
    // could cover the whole lock instead of just the keyhole.
    Circle(cr, x + w * 0.5, y + lidH * 0.8 + h * 0.11, w * 0.025);
    art::Set(cr, art::Hex(0x4a220a));
    cairo_fill(cr);
}

// A translucent soap bubble of radius r with a rim, a tint and two highlights.
void Bubble(cairo_t* cr, double cx, double cy, double r, double alpha) {
    // The inner circle is shifted up and left to make the shading lopsided, yet stays within the
    // outer one: its offset is about 0.46r and its radius 0.1r. The stops go from faint in the
    // middle to strong at the edge, and alpha scales them all, so one argument fades the whole
    // bubble.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.85, 0.97, 1, 0.15 * alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.75, 0.55, 0.85, 1, 0.25 * alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.35, 0.6, 0.95, 0.75 * alpha);
    Circle(cr, cx, cy, r);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // cairo_set_source takes its own reference to the pattern, so this releases only the reference
    // held by this function.
    cairo_pattern_destroy(g);
    // The rim is 3 wide and centred on r - 2, so its outer edge stays half a unit inside the
    // bubble. The radius must therefore be above 2; the smallest bubble drawn here has 12.
    Circle(cr, cx, cy, r - 2);
    art::Set(cr, {1, 1, 1, 0.7 * alpha});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The transform applies while the circle is added, turning it into a tilted ellipse of 0.22r
    // by 0.11r. Restoring before the fill is fine because cairo's saved state does not include the
    // path, which keeps its transformed shape.
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.42, cy - r * 0.45);
    cairo_rotate(cr, -0.7);
    cairo_scale(cr, 1, 0.5);
    Circle(cr, 0, 0, r * 0.22);
    cairo_restore(cr);
    art::Set(cr, {1, 1, 1, 0.85 * alpha});
    cairo_fill(cr);
    Circle(cr, cx + r * 0.45, cy + r * 0.45, r * 0.07);
    art::Set(cr, {1, 1, 1, 0.6 * alpha});
    cairo_fill(cr);
}

// A burst of rays and dots in `c`, `rays` points around the centre.
void Burst(cairo_t* cr, double cx, double cy, double r, art::Colour c, int rays) {
    for (int i = 0; i < rays; ++i) {
        // Rays are spread evenly from the right-hand side. Each has a fixed half-width of 0.09
        // radians at its base, whatever the count, so more rays narrow the gaps but not the rays.
        // Twelve rays are 0.52 radians apart, against a base of 0.18.
        const double a = 2 * art::kPi * i / rays;
        cairo_new_path(cr);
        cairo_move_to(cr, cx + std::cos(a - 0.09) * r * 0.3, cy + std::sin(a - 0.09) * r * 0.3);
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        cairo_line_to(cr, cx + std::cos(a + 0.09) * r * 0.3, cy + std::sin(a + 0.09) * r * 0.3);
        cairo_close_path(cr);
        art::Set(cr, c);
        cairo_fill(cr);
        // Half a step, kPi / rays, puts the dot midway between this ray and the next. It is filled
        // with the colour already set for the ray.
        Circle(cr, cx + std::cos(a + art::kPi / rays) * r * 0.7, cy + std::sin(a + art::kPi / rays) * r * 0.7, r * 0.05);
        cairo_fill(cr);
    }
    // The star's points reach 0.4r, past the rays' base at 0.3r, so the rays seem to grow out of
    // it. It has to be drawn last to lie on top of them.
    art::Star(cr, cx, cy, r * 0.4, r * 0.18, 8);
    art::Set(cr, art::Lighten(c, 0.6));
    cairo_fill(cr);
}

// The card's back: a violet frame with a lattice of diamonds and a gold seal.
engine::PixelImage CardBack(bool glow) {
    art::Surface s(240, 320);
    cairo_t* cr = s.cr();
    if (glow) {
        // Six faint layers shrink from the full 240x320 surface to 220x300. They overlap towards
        // the card, so opacity builds up from 0.12 at the outer edge to about 0.54 beside the
        // frame, where 1 - 0.88^6 = 0.536.
        for (int i = 6; i > 0; --i) {
            art::RoundRect(cr, 12 - i * 2, 12 - i * 2, 216 + i * 4, 296 + i * 4, 30);
            art::Set(cr, art::Hex(0xfff2a0, 0.12));
            cairo_fill(cr);
        }
    }
    art::RoundRect(cr, 14, 14, 212, 292, 24);
    art::FillVertical(cr, art::Hex(0x8b5cf6), art::Hex(0x4c1d95), 14, 306);
    art::Set(cr, art::Hex(0xf6c945));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // A cairo clip can only be narrowed, so the save and restore pair is what lets the seal be
    // drawn unclipped later. cairo_clip also consumes the path, leaving none for the first
    // diamond.
    cairo_save(cr);
    art::RoundRect(cr, 30, 30, 180, 260, 14);
    cairo_clip(cr);
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 7; ++col) {
            // Odd rows move right by half a column to interlock the diamonds. The grid starts on
            // the clip's own edge, so the border diamonds are cut: the first is centred at (30,
            // 30), the clip's corner. In odd rows the last column, at x = 225, falls wholly
            // outside.
            const double cx = 30 + col * 30 + (row % 2) * 15, cy = 30 + row * 32;
            cairo_new_path(cr);
            cairo_move_to(cr, cx, cy - 12);
            cairo_line_to(cr, cx + 10, cy);
            cairo_line_to(cr, cx, cy + 12);
            cairo_line_to(cr, cx - 10, cy);
            cairo_close_path(cr);
            art::Set(cr, art::Hex(0xc4b5fd, 0.35));
            cairo_fill(cr);
        }
    cairo_restore(cr);
    Circle(cr, 120, 160, 40);
    art::FillVertical(cr, art::Hex(0xfff1a8), art::Hex(0xd39a16), 120, 200);
    art::Set(cr, art::Hex(0x8a5a00));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    art::Star(cr, 120, 160, 26, 11);
    art::Set(cr, art::Hex(0xffffff, 0.9));
    cairo_fill(cr);
    return s.Image();
}

// The card seen edge-on halfway through its turn.
engine::PixelImage CardTurning() {
    art::Surface s(240, 320);
    cairo_t* cr = s.cr();
    cairo_new_path(cr);
    // The left edge runs from 20 to 300 and the right one from 40 to 280. This difference in
    // height gives the narrow card its perspective.
    cairo_move_to(cr, 96, 20);
    cairo_line_to(cr, 150, 40);
    cairo_line_to(cr, 150, 280);
    cairo_line_to(cr, 96, 300);
    cairo_close_path(cr);
    art::FillVertical(cr, art::Hex(0xa78bfa), art::Hex(0x5b21b6), 20, 300);
    art::Set(cr, art::Hex(0xf6c945));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        // The left end moves 8 per line and the right end only 4, so the streaks shorten from 30
        // to 14 as they go down and lean towards the card.
        cairo_move_to(cr, 40 + i * 8, 60 + i * 50);
        cairo_line_to(cr, 70 + i * 4, 60 + i * 50);
        art::Set(cr, art::Hex(0xfff6c8, 0.8));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    return s.Image();
}

// The card's face: cream with a gold frame, its treasure shown on top by the game; `win` glows.
engine::PixelImage CardFace(bool win) {
    art::Surface s(240, 320);
    cairo_t* cr = s.cr();
    // Drawn before the card, which then hides the burst's star and dots. Just the ray tips at the
    // sides stay visible: they reach 130 from the centre, while the card's half-width is 106.
    if (win) Burst(cr, 120, 160, 130, art::Hex(0xffd54a, 0.55), 14);
    art::RoundRect(cr, 14, 14, 212, 292, 24);
    art::FillVertical(cr, art::Hex(0xfffaf0), art::Hex(0xf3dcb0), 14, 306);
    art::Set(cr, win ? art::Hex(0xf59e0b) : art::Hex(0xc9a227));
    cairo_set_line_width(cr, win ? 9 : 6);
    cairo_stroke(cr);
    Circle(cr, 120, 160, 78);
    art::Set(cr, art::Hex(0xffe9b0, 0.8));
    cairo_fill(cr);
    return s.Image();
}

// An event card: a framed plate in `face` with its emblem.
engine::PixelImage EventCard(art::Colour face, const char* emoji, int points) {
    art::Surface s(300, 300);
    cairo_t* cr = s.cr();
    // The shadow goes down first and starts 4 lower than the plate, so it shows mainly along the
    // bottom.
    art::SoftShadow(cr, 20, 24, 260, 260, 40, 10, 0.25);
    art::RoundRect(cr, 20, 20, 260, 260, 40);
    art::FillVertical(cr, art::Lighten(face, 0.35), art::Shade(face, 0.8), 20, 280);
    art::Set(cr, art::Shade(face, 0.55));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    art::RoundRect(cr, 40, 36, 220, 70, 30);
    art::Set(cr, art::Hex(0xffffff, 0.22));
    cairo_fill(cr);
    // A positive score selects the star with its number and leaves emoji unread, which is why the
    // point cards may pass nullptr. With zero points, emoji must be a real string.
    if (points > 0) {
        art::Star(cr, 150, 150, 108, 52, 5);
        art::FillVertical(cr, art::Hex(0xfff3a0), art::Hex(0xf2a516), 40, 260);
        art::Set(cr, art::Hex(0x9a5a00));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        art::Text(cr, std::to_string(points), 150, 160, 58, art::Hex(0xffffff), art::Hex(0x9a5a00), 140);
    } else {
        BigEmoji(s, emoji, 150, 156, 170);
    }
    return s.Image();
}

// Coins are drawn from the bottom up, each overlapping the one before, and swing 6 to either side
// of x = 85: centres (79, 122), (91, 98), (79, 74), (91, 50). The lone coin comes last, so it lies
// in front of the stack.
engine::PixelImage CashStack() {
    art::Surface s(170, 170);
    for (int i = 0; i < 4; ++i) art::DrawEmoji(s, kCoin, 85 + (i % 2 ? 6 : -6), 122 - i * 24, 90);
    art::DrawEmoji(s, kCoin, 40, 130, 72);
    return s.Image();
}

engine::PixelImage ChestPicture(bool open) {
    art::Surface s(170, 170);
    Chest(s, 14, 30, 142, 118, open);
    return s.Image();
}

// Both variants use the same canvas and outline, so the fill can be laid over the background
// without shifting. A corner radius of 27, half the height of 54, makes the ends semicircles.
// Changing the shape for one variant alone would break the match.
engine::PixelImage Bar(bool fill) {
    art::Surface s(560, 60);
    cairo_t* cr = s.cr();
    art::RoundRect(cr, 3, 3, 554, 54, 27);
    if (fill) {
        art::FillVertical(cr, art::Hex(0x8ef07a), art::Hex(0x2f9e44), 3, 57);
        art::RoundRect(cr, 14, 8, 532, 16, 8);
        art::Set(cr, art::Hex(0xffffff, 0.4));
        cairo_fill(cr);
    } else {
        art::FillVertical(cr, art::Hex(0x1e3a5f), art::Hex(0x2b5583), 3, 57);
        art::Set(cr, art::Hex(0xffffff, 0.85));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    return s.Image();
}

// The three colours are 0xRRGGBB values. The 5-wide rim is centred on an outline inset by 3, so it
// ends half a unit inside the canvas and is not cut off.
engine::PixelImage Plate(unsigned top, unsigned bottom, unsigned rim) {
    art::Surface s(240, 96);
    cairo_t* cr = s.cr();
    art::RoundRect(cr, 3, 3, 234, 90, 36);
    art::FillVertical(cr, art::Hex(top), art::Hex(bottom), 3, 93);
    art::Set(cr, art::Hex(rim));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    art::RoundRect(cr, 16, 9, 208, 28, 14);
    art::Set(cr, art::Hex(0xffffff, 0.3));
    cairo_fill(cr);
    return s.Image();
}

// The ready board's mascot: a round penguin waving (active) or resting (idle).
engine::PixelImage Mascot(bool waving) {
    art::Surface s(360, 400);
    cairo_t* cr = s.cr();
    Bubble(cr, 180, 200, 170, 0.6);
    BigEmoji(s, kPenguinFace, 180, 215, 220);
    if (waving) {
        art::DrawEmoji(s, "\U0001F44B", 300, 120, 100);
        // The bubbles rise to the right while growing, from radius 14 at (50, 80) to 23 at (128,
        // 26). The last one tops out at y = 3, so a further step would leave the canvas.
        for (int i = 0; i < 4; ++i) Bubble(cr, 50 + i * 26, 80 - i * 18, 14 + i * 3, 1);
    } else {
        art::DrawEmoji(s, kCoin, 300, 320, 80);
    }
    return s.Image();
}

engine::PixelImage ManyBubbles() {
    art::Surface s(540, 540);
    cairo_t* cr = s.cr();
    // Each row is centre x, centre y and radius. The order counts where bubbles overlap, since
    // later ones are painted over earlier ones.
    const double spots[][3] = {{270, 270, 80}, {140, 160, 50}, {400, 150, 60}, {120, 380, 44}, {420, 400, 56},
                               {270, 90, 34},  {270, 460, 40}, {60, 260, 30},  {480, 270, 34}, {200, 330, 24},
                               {350, 220, 26}, {330, 350, 30}};
    for (const auto& b : spots) Bubble(cr, b[0], b[1], b[2], 1);
    return s.Image();
}

// The house's doors swinging open on a golden glow, or the title ribbon with its key.
engine::PixelImage House() {
    art::Surface s(720, 720);
    cairo_t* cr = s.cr();
    // The glow has to come first, because the roof, walls and doors are painted over it.
    Burst(cr, 360, 380, 340, art::Hex(0xffe08a, 0.6), 18);
    cairo_new_path(cr);
    cairo_move_to(cr, 120, 300);
    cairo_line_to(cr, 360, 110);
    cairo_line_to(cr, 600, 300);
    cairo_close_path(cr);
    art::FillVertical(cr, art::Hex(0xe05a47), art::Hex(0x9c2f22), 110, 300);
    art::RoundRect(cr, 160, 290, 400, 330, 18);
    art::FillVertical(cr, art::Hex(0xf6d7a7), art::Hex(0xd9a86a), 290, 620);
    cairo_rectangle(cr, 270, 400, 180, 220);
    art::FillVertical(cr, art::Hex(0xfff6c8), art::Hex(0xffc93c), 400, 620);
    // side mirrors the door: the left one runs from its hinge at 270 out to 200, the right one
    // from 450 to 520. The free edge is 260 high and the hinge edge 220, so the doors appear to
    // swing towards the viewer.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        const double hinge = side < 0 ? 270 : 450;
        cairo_move_to(cr, hinge, 400);
        cairo_line_to(cr, hinge + side * 70, 380);
        cairo_line_to(cr, hinge + side * 70, 640);
        cairo_line_to(cr, hinge, 620);
        cairo_close_path(cr);
        art::FillVertical(cr, art::Hex(0x9a5b2b), art::Hex(0x5f3415), 380, 640);
    }
    Chest(s, 300, 500, 120, 100, true);
    return s.Image();
}

engine::PixelImage Title() {
    art::Surface s(720, 200);
    cairo_t* cr = s.cr();
    // side mirrors the ribbon's tail. The middle point reaches out 40 and its neighbours 60, which
    // cuts the notch: on the left the tips are at x = 0 and the notch at x = 20.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        const double x = 360 + side * 300;
        cairo_move_to(cr, x, 70);
        cairo_line_to(cr, x + side * 60, 60);
        cairo_line_to(cr, x + side * 40, 110);
        cairo_line_to(cr, x + side * 60, 160);
        cairo_line_to(cr, x, 150);
        cairo_close_path(cr);
        art::Set(cr, art::Hex(0xa8321f));
        cairo_fill(cr);
    }
    art::RoundRect(cr, 70, 40, 580, 110, 30);
    art::FillVertical(cr, art::Hex(0xf26b4f), art::Hex(0xc13a22), 40, 150);
    art::Set(cr, art::Hex(0xffd54a));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    art::DrawEmoji(s, kKey, 360, 95, 90);
    for (int i = 0; i < 2; ++i) {
        art::Star(cr, 180 + i * 360, 95, 26, 11);
        art::Set(cr, art::Hex(0xfff3a0));
        cairo_fill(cr);
    }
    return s.Image();
}

// Draws five small stars in a zigzag when loop is set, otherwise three larger ones in a line.
// Dividing by count + 1 leaves equal space at both ends: three stars stand at 105, 210 and 315,
// five at 70 to 350. The spacing of 70 just exceeds the small stars' width of 68.
engine::PixelImage Stars(bool loop) {
    art::Surface s(420, 160);
    cairo_t* cr = s.cr();
    const int count = loop ? 5 : 3;
    for (int i = 0; i < count; ++i) {
        const double x = 420.0 * (i + 1) / (count + 1), y = loop ? (i % 2 ? 60 : 100) : 80;
        art::Star(cr, x, y, loop ? 34 : 46, loop ? 15 : 20);
        art::FillVertical(cr, art::Hex(0xfff3a0), art::Hex(0xf5a300), y - 40, y + 40);
        art::Set(cr, art::Hex(0xb86e00));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    return s.Image();
}

// Eight four-pointed stars alternate between two colours; the even count keeps neighbours
// different all the way round. The stars reach in to radius 52, exactly the outer edge of the
// ring, which is 8 wide around radius 48.
engine::PixelImage SparkleRing() {
    art::Surface s(200, 200);
    cairo_t* cr = s.cr();
    for (int i = 0; i < 8; ++i) {
        const double a = 2 * art::kPi * i / 8;
        art::Star(cr, 100 + std::cos(a) * 70, 100 + std::sin(a) * 70, 18, 7, 4);
        art::Set(cr, i % 2 ? art::Hex(0xfff3a0) : art::Hex(0xffffff));
        cairo_fill(cr);
    }
    Circle(cr, 100, 100, 48);
    art::Set(cr, art::Hex(0xffe9a0, 0.5));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    return s.Image();
}

// Droplets circle the centre at radius 88 with radii cycling through 12, 16 and 20, so they reach
// at most 108 of the available 120. The dashes stop at 66, short of the largest droplet's inner
// edge at 68.
engine::PixelImage Popped() {
    art::Surface s(240, 240);
    cairo_t* cr = s.cr();
    for (int i = 0; i < 10; ++i) {
        const double a = 2 * art::kPi * i / 10;
        Bubble(cr, 120 + std::cos(a) * 88, 120 + std::sin(a) * 88, 12 + (i % 3) * 4, 1);
        cairo_new_path(cr);
        cairo_move_to(cr, 120 + std::cos(a) * 40, 120 + std::sin(a) * 40);
        cairo_line_to(cr, 120 + std::cos(a) * 66, 120 + std::sin(a) * 66);
        art::Set(cr, art::Hex(0xbfe9ff, 0.9));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    return s.Image();
}

// A gold arrow pointing down, from one step to the next.
engine::PixelImage Arrow() {
    art::Surface s(100, 130);
    cairo_t* cr = s.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 32, 6);
    cairo_line_to(cr, 68, 6);
    cairo_line_to(cr, 68, 66);
    cairo_line_to(cr, 94, 66);
    cairo_line_to(cr, 50, 124);
    cairo_line_to(cr, 6, 66);
    cairo_line_to(cr, 32, 66);
    cairo_close_path(cr);
    // The gradient's limits, 6 and 124, are the arrow's own top and tip, so the full colour range
    // falls within the shape.
    art::FillVertical(cr, art::Hex(0xfff3a0), art::Hex(0xf5a300), 6, 124);
    art::Set(cr, art::Hex(0x9a5a00));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    return s.Image();
}

// The board point: a gold star on a red medallion.
engine::PixelImage PointIcon() {
    art::Surface s(170, 170);
    cairo_t* cr = s.cr();
    Circle(cr, 85, 85, 78);
    art::FillVertical(cr, art::Hex(0xff6b57), art::Hex(0xb71c1c), 7, 163);
    art::Set(cr, art::Hex(0x7f1010));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    art::Star(cr, 85, 88, 58, 26);
    // The limits are the star's centre plus and minus its outer radius, 88 - 58 = 30 and 88 + 58 =
    // 146. Moving or resizing the star means recomputing them; the star in Badge follows the same
    // rule.
    art::FillVertical(cr, art::Hex(0xfff3a0), art::Hex(0xf5a300), 30, 146);
    art::Set(cr, art::Hex(0x9a5a00));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return s.Image();
}

// The factor 0.86 leaves a margin of 7 percent on each side. It also decides the route through
// BigEmoji: size 170 gives a box of 146.2, drawn directly, while 200 gives 172, which is scaled up
// from the 150 picture.
engine::PixelImage Emojified(const char* emoji, int size) {
    art::Surface s(size, size);
    BigEmoji(s, emoji, size / 2.0, size / 2.0, size * 0.86);
    return s.Image();
}

// A ladder row's number badge: a round disc with a rim and a light on its top.
engine::PixelImage Badge(unsigned top, unsigned bottom, unsigned rim, bool star) {
    art::Surface s(120, 120);
    cairo_t* cr = s.cr();
    Circle(cr, 60, 60, 54);
    art::FillVertical(cr, art::Hex(top), art::Hex(bottom), 6, 114);
    art::Set(cr, art::Hex(rim));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // The circle is squashed to an ellipse of 34 by 15.3 while the scale is active. The state is
    // restored before the fill, as for the highlight in Bubble.
    cairo_save(cr);
    cairo_translate(cr, 60, 34);
    cairo_scale(cr, 1, 0.45);
    Circle(cr, 0, 0, 34);
    cairo_restore(cr);
    art::Set(cr, art::Hex(0xffffff, 0.28));
    cairo_fill(cr);
    if (star) {
        art::Star(cr, 60, 63, 40, 18);
        art::FillVertical(cr, art::Hex(0xfff6b0), art::Hex(0xf5a300), 23, 103);
        art::Set(cr, art::Hex(0x9a5a00));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    return s.Image();
}

// The current row's frame: a warm plate with a gold rim, sliced along its rounded corners.
engine::PixelImage RowFrame() {
    art::Surface s(240, 160);
    cairo_t* cr = s.cr();
    // The corners end 44 from the canvas edge, the inset of 4 plus the radius of 40. Slice margins
    // of at least 44 therefore keep them unstretched; the highlight below, ending at y = 42, also
    // fits within such a top slice.
    art::RoundRect(cr, 4, 4, 232, 152, 40);
    art::FillVertical(cr, art::Hex(0xfff4d6), art::Hex(0xffd98a), 4, 156);
    art::Set(cr, art::Hex(0xf0a020));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    art::RoundRect(cr, 14, 12, 212, 30, 15);
    art::Set(cr, art::Hex(0xffffff, 0.45));
    cairo_fill(cr);
    return s.Image();
}

}  // namespace

// Draws the picture afresh on each call, matching the name exactly. An unlisted name, such as
// "dice_circle_04", yields nullopt rather than a blank picture, so the caller can tell that
// nothing was drawn here.
std::optional<engine::PixelImage> RenderBoardGame(const std::string& name) {
    if (name == "dice_circle_01") return Badge(0x7ee07a, 0x2e9b3a, 0x1c6b26, false);
    if (name == "dice_circle_02") return Badge(0xffe07a, 0xf29a12, 0xa85e00, false);
    if (name == "dice_circle_03") return Badge(0xd2d6dc, 0x8b939e, 0x5b626b, false);
    if (name == "dice_circle_05") return Badge(0xff8a7a, 0xc62828, 0x7f1010, true);
    if (name == "dice_frame_illustrate_03") return RowFrame();
    if (name == "cash_01") return Emojified(kCoin, 170);
    if (name == "cash_02") return CashStack();
    if (name == "cash_03") return Emojified(kPurse, 170);
    if (name == "cash_04") return ChestPicture(true);
    if (name == "treasure_01") return Emojified(kRing, 170);
    if (name == "treasure_02") return Emojified(kGem, 170);
    if (name == "treasure_03") return Emojified(kCrown, 170);
    if (name == "point_icon") return PointIcon();
    if (name == "tip_arrow") return Arrow();
    if (name == "clock_icon") return Emojified(kClock, 170);
    if (name == "shoot_time_bg") return Bar(false);
    if (name == "shoot_time_fill") return Bar(true);
    if (name == "shoot_score_plate") return Plate(0xfff3c4, 0xf2c14e, 0xa86a00);
    if (name == "treasure_line_bg") return Plate(0xfff6e6, 0xf0d6a8, 0xb0742a);
    if (name == "treasure_line_done") return Plate(0xfff7a8, 0xffc93c, 0xe08a00);
    if (name == "card_panel_bg") return Plate(0x3b82f6, 0x1d4ed8, 0x0f2f80);
    if (name == "dice_card_img_01") return EventCard(art::Hex(0xd08a52), nullptr, 20);
    if (name == "dice_card_img_02") return EventCard(art::Hex(0x8fa9c0), nullptr, 30);
    if (name == "dice_card_img_03") return EventCard(art::Hex(0xf2b632), nullptr, 40);
    // Zero points makes EventCard draw the emblem instead of a numbered star.
    if (name == "dice_card_img_04") return EventCard(art::Hex(0x6aa6e6), kClock, 0);
    if (name == "dice_card_img_05") return EventCard(art::Hex(0x4cb84f), kDice, 0);
    return std::nullopt;
}

// Returns the pictures used by the animations, keyed by path. These keys must equal the
// "Monopoly/Art/" paths that BoardGameSkeletons writes, so renaming an entry means changing both
// functions.
std::vector<std::pair<std::string, engine::PixelImage>> BoardGamePictures() {
    const std::string root = "Monopoly/Art/";
    // The starting and looping bubbles share a 200x200 canvas and a centre, so switching between
    // them changes the size and opacity but not the position.
    art::Surface small(200, 200);
    Bubble(small.cr(), 100, 100, 60, 0.8);
    art::Surface big(200, 200);
    Bubble(big.cr(), 100, 100, 94, 1);
    art::Surface bomb(240, 240);
    Burst(bomb.cr(), 120, 120, 116, art::Hex(0xffc93c), 12);
    art::Surface question(300, 300);
    {
        cairo_t* cr = question.cr();
        art::RoundRect(cr, 20, 20, 260, 260, 40);
        art::FillVertical(cr, art::Hex(0x8b5cf6), art::Hex(0x4c1d95), 20, 280);
        art::Set(cr, art::Hex(0xf6c945));
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        art::Text(cr, "?", 150, 160, 170, art::Hex(0xfff3a0), art::Hex(0x8a5a00));
    }
    art::Surface frame(300, 300);
    {
        cairo_t* cr = frame.cr();
        Burst(cr, 150, 150, 150, art::Hex(0xfff3a0, 0.45), 16);
    }
    return {
        {root + "bubble_play", small.Image()},   {root + "bubble_loop", big.Image()},
        {root + "bubble_end", Popped()},         {root + "mascot_active", Mascot(true)},
        {root + "mascot_idle", Mascot(false)},   {root + "bubbles_burst", ManyBubbles()},
        {root + "tap_hint", Emojified(kHand, 200)}, {root + "bomb_active", bomb.Image()},
        {root + "card_light", CardBack(true)},   {root + "card_back", CardBack(false)},
        {root + "card_flip", CardTurning()},     {root + "card_get", CardFace(true)},
        {root + "card_get_idle", CardFace(false)}, {root + "slot_boom", SparkleRing()},
        {root + "star_play", Stars(false)},      {root + "star_loop", Stars(true)},
        {root + "house_open", House()},          {root + "house_title", Title()},
        {root + "event_card_play", question.Image()}, {root + "event_card_loop", frame.Image()},
    };
}

// Returns pairs of file path and JSON text. Each animation names one picture from
// BoardGamePictures, without the folder, which the lambda adds.
std::vector<std::pair<std::string, std::string>> BoardGameSkeletons() {
    struct Anim {
        const char* name;
        float duration;
        bool loop;
        const char* image;
    };
    // Builds the JSON by joining strings and escapes nothing, so names must not contain quotes or
    // backslashes. An empty list would still give a valid empty array.
    auto skeleton = [](const char* name, std::initializer_list<Anim> anims) {
        std::string json = std::string(R"({"name": ")") + name + R"(", "animations": [)";
        bool first = true;
        for (const Anim& a : anims) {
            // The separator goes before every entry except the first, since JSON allows no
            // trailing comma.
            if (!first) json += ", ";
            first = false;
            // std::to_string writes six decimals, so 0.5f becomes 0.500000. The parentheses around
            // the loop choice are needed because + binds tighter than ?:. For the bomb the entry
            // reads {"name": "active", "duration": 0.500000, "loop": false, "image":
            // "Monopoly/Art/bomb_active"}.
            json += std::string(R"({"name": ")") + a.name + R"(", "duration": )" + std::to_string(a.duration) +
                    R"(, "loop": )" + (a.loop ? "true" : "false") + R"(, "image": "Monopoly/Art/)" + a.image + R"("})";
        }
        return json + "]}\n";
    };
    const std::string dir = "Spines/BoardGame/";
    return {
        {dir + "Bubble.json", skeleton("bubble", {{"pp_play", 0.3f, false, "bubble_play"},
                                                  {"pp_loop", 1.0f, true, "bubble_loop"},
                                                  {"pp_end", 0.4f, false, "bubble_end"}})},
        {dir + "Mascot.json", skeleton("mascot", {{"active", 0.8f, false, "mascot_active"},
                                                  {"idle", 1.2f, true, "mascot_idle"}})},
        {dir + "BubblesBurst.json", skeleton("bubbles_burst", {{"active", 1.2f, false, "bubbles_burst"}})},
        {dir + "TapHint.json", skeleton("tap_hint", {{"idle", 1.0f, true, "tap_hint"}})},
        {dir + "Bomb.json", skeleton("bomb", {{"active", 0.5f, false, "bomb_active"}})},
        {dir + "TreasureCard.json", skeleton("treasure_card", {{"idle", 1.0f, true, "card_back"},
                                                               {"ani_cardlight", 1.0f, true, "card_light"},
                                                               {"ani_cardlflip", 0.35f, false, "card_flip"},
                                                               {"ani_getcard", 0.6f, false, "card_get"},
                                                               {"ani_getcard_idle", 1.0f, true, "card_get_idle"}})},
        {dir + "SlotBoom.json", skeleton("slot_boom", {{"boom", 0.5f, false, "slot_boom"}})},
        {dir + "LineStars.json", skeleton("line_stars", {{"star_play", 0.5f, false, "star_play"},
                                                         {"star_loop", 1.0f, true, "star_loop"}})},
        {dir + "HouseOpening.json", skeleton("house_opening", {{"play", 1.2f, false, "house_open"}})},
        {dir + "HouseTitle.json", skeleton("house_title", {{"play", 1.6f, false, "house_title"}})},
        {dir + "EventCard.json", skeleton("event_card", {{"play", 0.8f, false, "event_card_play"},
                                                         {"loop", 1.0f, true, "event_card_loop"}})},
    };
}

}  // namespace atlasgen
