// The leaderboard's pictures, drawn with cairo: the row plates, medals, zone bubbles, tier headers,
// list backgrounds and trophies of "SpriteAtlas/Rank", the podium chests of "SpriteAtlas/Common",
// the open panel's cups ("Texture/Rank/ranking_img_cup_0N"), the home button's glinting trophy
// ("Spines/RankBtnSkeleton", one picture per tier) and the rise's light strip ("Rank/rise_light").
#include "RankArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "../contentgen/Art.h"

namespace atlasgen {

namespace art = contentgen::art;

namespace {

// Bronze (copper), Silver (steel blue), Gold, Supreme (violet): light, face, dark.
struct Metal {
    // Each colour is one 0xRRGGBB number that art::Hex turns into a drawing colour. Bowls and
    // header plates fade from light at the top to face at the bottom, while dark draws rims,
    // handles and outlines.
    unsigned light, face, dark;
};
// Indexed by the zero-based tier that Tier returns, so the order of the rows is fixed: reordering
// them would recolour the trophies, headers and list backgrounds alike.
constexpr Metal kMetal[4] = {
    {0xf6c8a8, 0xc8794a, 0x7a3d1c},
    {0xd8ecf8, 0x7fa9c9, 0x35597a},
    {0xfff1a0, 0xf2b632, 0x9a6a0c},
    {0xead2ff, 0xa46ae0, 0x5a2a8a},
};

// Reads the last character alone and turns it into a zero-based tier: "ranking_icon_trophy_03"
// gives 3, so 2. A last character that is no digit, or a digit outside 1 to 4, falls back to 0
// instead of failing. The name must not be empty, which the callers ensure by matching a prefix
// first.
int Tier(const std::string& name) {
    const int n = std::atoi(name.c_str() + name.size() - 1);
    return n >= 1 && n <= 4 ? n - 1 : 0;
}

// With a start position of 0, rfind can match only at the beginning, so this is a prefix test that
// doesn't search the rest of the name.
bool Starts(const std::string& name, const char* prefix) {
    return name.rfind(prefix, 0) == 0;
}

// A glossy rounded plate with a rim of `rim` and a gradient face.
engine::PixelImage Plate(int w, int h, double r, unsigned rim, unsigned top, unsigned bottom) {
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    // The rim is a full plate inset by 2 that the face then covers at an inset of 7, which leaves
    // a border 5 wide. The face's corner radius is 5 smaller for the same reason: it keeps the
    // border even round the corners.
    art::RoundRect(cr, 2, 2, w - 4, h - 4, r);
    art::Set(cr, art::Hex(rim));
    cairo_fill(cr);
    art::RoundRect(cr, 7, 7, w - 14, h - 14, r - 5);
    art::FillVertical(cr, art::Hex(top), art::Hex(bottom), 7, h - 7);
    // The gloss starts from an empty path, so its translucent white covers only its own strip and
    // not the whole face.
    cairo_new_path(cr);
    // The strip's height follows the plate's: for h = 138 it is 118 * 0.38, about 45, so it ends
    // near y = 55 and leaves the lower part matt.
    art::RoundRect(cr, 14, 10, w - 28, (h - 20) * 0.38, r * 0.6);
    art::Set(cr, art::Hex(0xffffff, 0.28));
    cairo_fill(cr);
    return s.Image();
}

// Draws two mirrored branches of six leaves each. The leaves climb from the bottom outwards and up
// the sides, and each one is filled separately.
void Laurel(cairo_t* cr, double cx, double cy, double radius, art::Colour leaf) {
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < 6; ++k) {
            // The angle runs from 0.62 pi to 1.07 pi, where the cosine is negative; the factor -1
            // below makes the offset positive, so side alone picks left or right. In Medal (centre
            // 80, 84, radius 66) the right branch goes from about (104, 136) to (144, 64).
            const double a = art::kPi * (0.62 + 0.09 * k);
            const double x = cx + side * radius * std::cos(a) * -1, y = cy + radius * std::sin(a) * 0.95 - 6;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, side * (a - art::kPi / 2));
            // Squashes the circle into a leaf of 13 by about 6, turned by the rotation before it.
            // The restore comes before the fill because cairo keeps the path across a restore but
            // would drop a colour set inside the save.
            cairo_scale(cr, 1, 0.45);
            cairo_arc(cr, 0, 0, 13, 0, 2 * art::kPi);
            cairo_restore(cr);
            art::Set(cr, leaf);
            cairo_fill(cr);
        }
}

// A medal: a disc in the place's metal inside laurels, with its number.
engine::PixelImage Medal(int place) {
    // Both tables are indexed by place - 1, so place must be 1 to 3. RenderRank clamps it before
    // calling.
    static constexpr unsigned kFace[3] = {0xf2b632, 0xb9c7d3, 0xd08a52};
    static constexpr unsigned kRim[3] = {0x9a6a0c, 0x6c7f8f, 0x7a3d1c};
    art::Surface s(160, 160);
    cairo_t* cr = s.cr();
    // The laurels go first so that the disc, 52 in radius, covers the inner parts of the leaves.
    Laurel(cr, 80, 84, 66, art::Hex(0x3f9a45));
    cairo_arc(cr, 80, 78, 52, 0, 2 * art::kPi);
    art::Set(cr, art::Hex(kRim[place - 1]));
    cairo_fill(cr);
    cairo_arc(cr, 80, 78, 44, 0, 2 * art::kPi);
    // The gradient spans exactly the inner disc, 78 - 44 = 34 to 78 + 44 = 122, so the whole range
    // of shades shows.
    art::FillVertical(cr, art::Lighten(art::Hex(kFace[place - 1]), 0.35), art::Hex(kFace[place - 1]), 34,
                      122);
    cairo_new_path(cr);
    art::Text(cr, std::to_string(place), 80, 80, 52, art::Hex(0xffffff), art::Hex(kRim[place - 1]));
    return s.Image();
}

// A trophy cup of the tier's metal on a stepped foot, with a star; `glint` adds a sparkle.
void DrawTrophy(cairo_t* cr, double cx, double top, double scale, int tier, bool glint) {
    // The cup is drawn in its own units round x = 0: about 77 to each side with the handles, and
    // from about y = 6 down to 146. The scale also applies to line widths, so the outline of 4
    // becomes 9.6 pixels at scale 2.4. The tier must be 0 to 3.
    const Metal m = kMetal[tier];
    cairo_save(cr);
    cairo_translate(cr, cx, top);
    cairo_scale(cr, scale, scale);
    // Handles.
    cairo_set_line_width(cr, 10);
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        // Cairo's angles grow clockwise on screen, so the left handle sweeps from 90 to 270
        // degrees and the right one from -90 to 90. Each is thus the half circle facing away from
        // the bowl.
        cairo_arc(cr, side * 52, 38, 20, side < 0 ? art::kPi * 0.5 : -art::kPi * 0.5,
                  side < 0 ? art::kPi * 1.5 : art::kPi * 0.5);
        art::Set(cr, art::Hex(m.dark));
        cairo_stroke(cr);
    }
    // Bowl.
    cairo_new_path(cr);
    cairo_move_to(cr, -56, 8);
    cairo_line_to(cr, 56, 8);
    cairo_curve_to(cr, 56, 70, 30, 92, 0, 96);
    cairo_curve_to(cr, -30, 92, -56, 70, -56, 8);
    cairo_close_path(cr);
    // The bowl's path has to survive this fill, because the stroke below outlines the same shape
    // in the dark metal.
    art::FillVertical(cr, art::Hex(m.light), art::Hex(m.face), 8, 96);
    art::Set(cr, art::Hex(m.dark));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Stem and foot.
    art::RoundRect(cr, -10, 94, 20, 22, 4);
    art::Set(cr, art::Hex(m.face));
    cairo_fill(cr);
    // The stem, the upper step and the wooden base overlap by 2 units each (the stem ends at 116,
    // this step starts at 114), so no gap opens between them when the cup is scaled.
    art::RoundRect(cr, -36, 114, 72, 16, 5);
    art::FillVertical(cr, art::Hex(m.face), art::Hex(m.dark), 114, 130);
    art::RoundRect(cr, -46, 128, 92, 18, 6);
    art::FillVertical(cr, art::Hex(0x6b4a2e), art::Hex(0x3f2a18), 128, 146);
    cairo_new_path(cr);
    art::Star(cr, 0, 44, 22, 10);
    art::Set(cr, art::Hex(0xffffff, 0.9));
    cairo_fill(cr);
    // The sparkle is a thin four-pointed star near the bowl's upper right, painted last so that
    // nothing covers it.
    if (glint) {
        cairo_new_path(cr);
        art::Star(cr, 34, 22, 16, 3, 4);
        art::Set(cr, art::Hex(0xffffff));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Scales the cup to a square of the given side, with 170 as its natural size. At side 170 the
// scale is 1 and the cup's top offset 13.6, so the base ends at 159.6; at side 160 the scale is
// about 0.94 and the base ends near 150.
engine::PixelImage Trophy(int tier, int side, bool glint) {
    art::Surface s(side, side);
    DrawTrophy(s.cr(), side / 2.0, side * 0.08, side / 170.0, tier, glint);
    return s.Image();
}

// A treasure chest for a podium place, its lid banded in the place's metal.
engine::PixelImage Chest(int place) {
    // Indexed by place - 1, so place must be 1 to 3, as RenderRank's clamp ensures.
    static constexpr unsigned kBand[3] = {0xf2b632, 0xb9c7d3, 0xd08a52};
    art::Surface s(160, 160);
    cairo_t* cr = s.cr();
    art::RoundRect(cr, 22, 70, 116, 70, 10);
    art::FillVertical(cr, art::Hex(0xb5652a), art::Hex(0x7a3d1c), 70, 140);
    cairo_new_path(cr);
    // The lid is 4 wider than the body on each side and reaches down to y = 80, 10 below the
    // body's top, so it overhangs the body without a gap.
    art::RoundRect(cr, 18, 34, 124, 46, 20);
    art::FillVertical(cr, art::Hex(0xd27a38), art::Hex(0x9a4f22), 34, 80);
    cairo_new_path(cr);
    for (double x : {40.0, 112.0}) {
        // The bands run from y = 34 to 140, the lid's top to the body's bottom. They come after
        // both so that they cross the seam, and the clasp and keyhole are laid over them in turn.
        art::RoundRect(cr, x - 8, 34, 16, 106, 4);
        art::Set(cr, art::Hex(kBand[place - 1]));
        cairo_fill(cr);
    }
    art::RoundRect(cr, 64, 66, 32, 30, 6);
    art::Set(cr, art::Hex(kBand[place - 1]));
    cairo_fill(cr);
    cairo_arc(cr, 80, 80, 5, 0, 2 * art::kPi);
    art::Set(cr, art::Hex(0x3f2a18));
    cairo_fill(cr);
    art::Text(cr, std::to_string(place), 80, 114, 30, art::Hex(0xffffff), art::Hex(0x5a2a10));
    return s.Image();
}

// A speech bubble with its tail down, in the zone's colour, with an arrow or a bar.
engine::PixelImage Bubble(unsigned face, int kind) {
    art::Surface s(240, 110);
    cairo_t* cr = s.cr();
    art::RoundRect(cr, 4, 4, 232, 80, 36);
    // The tail is added to the plate's path instead of being filled on its own, so one gradient
    // from y = 4 to 104 runs through both without a visible joint.
    cairo_move_to(cr, 106, 82);
    cairo_line_to(cr, 120, 104);
    cairo_line_to(cr, 134, 82);
    art::FillVertical(cr, art::Lighten(art::Hex(face), 0.2), art::Hex(face), 4, 104);
    cairo_new_path(cr);
    art::RoundRect(cr, 14, 10, 212, 24, 12);
    art::Set(cr, art::Hex(0xffffff, 0.25));
    cairo_fill(cr);
    (void)kind;
    return s.Image();
}

// A plain white arrow pointing up, mirrored about x = 32: the head is 52 wide at y = 34 and the
// shaft 20 wide below it.
engine::PixelImage Arrow() {
    art::Surface s(64, 64);
    cairo_t* cr = s.cr();
    cairo_move_to(cr, 32, 6);
    cairo_line_to(cr, 58, 34);
    cairo_line_to(cr, 42, 34);
    cairo_line_to(cr, 42, 58);
    cairo_line_to(cr, 22, 58);
    cairo_line_to(cr, 22, 34);
    cairo_line_to(cr, 6, 34);
    cairo_close_path(cr);
    art::Set(cr, art::Hex(0xffffff));
    cairo_fill(cr);
    return s.Image();
}

// The end view's place badge: a scalloped rosette over two V-cut ribbon tails. 1 to 3 in gold,
// silver and bronze with the place on it; 4 a blue rosette whose centre stays clear for the place
// the view writes over it.
engine::PixelImage RibbonBadge(int place) {
    static constexpr unsigned kFace[4] = {0xf2b632, 0xb9c7d3, 0xd08a52, 0x4f8fe0};
    static constexpr unsigned kRim[4] = {0x9a6a0c, 0x5f7385, 0x7a3d1c, 0x24579c};
    static constexpr unsigned kRibbon[4] = {0xe2434b, 0x3a86d8, 0x43a047, 0x8a5ae0};
    // The clamp guards only the colour tables; the number drawn at the end uses place as it came.
    // RenderRank passes Tier + 1, which is 1 to 4.
    const int i = std::clamp(place, 1, 4) - 1;
    art::Surface s(212, 212);
    cairo_t* cr = s.cr();
    // Tails, each cut into a V at its end.
    for (int side = -1; side <= 1; side += 2) {
        const double x = 106 + side * 34;
        cairo_move_to(cr, x - 24, 112);
        cairo_line_to(cr, x + 24, 112);
        cairo_line_to(cr, x + 24 + side * 16, 206);
        cairo_line_to(cr, x + side * 8, 186);
        cairo_line_to(cr, x - 24 + side * 16, 206);
        cairo_close_path(cr);
        art::FillVertical(cr, art::Hex(kRibbon[i]), art::Shade(art::Hex(kRibbon[i]), 0.75), 112, 206);
        cairo_new_path(cr);
    }
    // The rosette: sixteen bumps round a disc.
    for (int k = 0; k < 16; ++k) {
        const double a = k * art::kPi / 8;
        cairo_arc(cr, 106 + 72 * std::cos(a), 92 + 72 * std::sin(a), 16, 0, 2 * art::kPi);
        // Without a new sub-path cairo would join the end of each bump to the start of the next
        // with a straight line. The bumps and the central disc share a single fill in the rim
        // colour.
        cairo_new_sub_path(cr);
    }
    cairo_arc(cr, 106, 92, 74, 0, 2 * art::kPi);
    art::Set(cr, art::Hex(kRim[i]));
    cairo_fill(cr);
    // The face is 8 smaller in radius than the rim's disc, which leaves the rim and the sixteen
    // bumps showing round it.
    cairo_arc(cr, 106, 92, 66, 0, 2 * art::kPi);
    art::FillVertical(cr, art::Lighten(art::Hex(kFace[i]), 0.4), art::Hex(kFace[i]), 26, 158);
    cairo_new_path(cr);
    cairo_arc(cr, 106, 92, 52, 0, 2 * art::kPi);
    cairo_set_line_width(cr, 4);
    art::Set(cr, art::Hex(0xffffff, 0.55));
    cairo_stroke(cr);
    // The shine across the top.
    cairo_save(cr);
    cairo_translate(cr, 106, 70);
    // Flattens the circle to an ellipse of 44 by about 20. The transform is undone before the
    // fill, which is fine because the path is already placed.
    cairo_scale(cr, 1, 0.45);
    cairo_arc(cr, 0, 0, 44, 0, 2 * art::kPi);
    cairo_restore(cr);
    art::Set(cr, art::Hex(0xffffff, 0.3));
    cairo_fill(cr);
    // Place 4 gets no number, which keeps its centre free.
    if (place <= 3) art::Text(cr, std::to_string(place), 106, 94, 70, art::Hex(0xffffff), art::Hex(kRim[i]));
    return s.Image();
}

// The end view's arrow for a fall: red, pointing down.
engine::PixelImage DowngradeArrow() {
    art::Surface s(64, 64);
    cairo_t* cr = s.cr();
    cairo_move_to(cr, 32, 58);
    cairo_line_to(cr, 58, 30);
    cairo_line_to(cr, 42, 30);
    cairo_line_to(cr, 42, 6);
    cairo_line_to(cr, 22, 6);
    cairo_line_to(cr, 22, 30);
    cairo_line_to(cr, 6, 30);
    cairo_close_path(cr);
    art::FillVertical(cr, art::Hex(0xff7a6e), art::Hex(0xd8323a), 6, 58);
    return s.Image();
}

// A green disc with a white tick. The round caps soften the tick's two ends; both points of the
// fill before it matter, since cairo_fill also empties the path and the tick starts anew.
engine::PixelImage Tick() {
    art::Surface s(64, 64);
    cairo_t* cr = s.cr();
    cairo_arc(cr, 32, 32, 29, 0, 2 * art::kPi);
    art::Set(cr, art::Hex(0x2fa84f));
    cairo_fill(cr);
    cairo_move_to(cr, 18, 33);
    cairo_line_to(cr, 28, 43);
    cairo_line_to(cr, 47, 22);
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    art::Set(cr, art::Hex(0xffffff));
    cairo_stroke(cr);
    return s.Image();
}

// The dark disc of radius 29 shows as a ring 5 wide round the white one of radius 24. Twelve dots
// mark the hours at 30 degree steps; the face has no hands.
engine::PixelImage Clock() {
    art::Surface s(64, 64);
    cairo_t* cr = s.cr();
    cairo_arc(cr, 32, 32, 29, 0, 2 * art::kPi);
    art::Set(cr, art::Hex(0x404040));
    cairo_fill(cr);
    cairo_arc(cr, 32, 32, 24, 0, 2 * art::kPi);
    art::Set(cr, art::Hex(0xffffff));
    cairo_fill(cr);
    for (int k = 0; k < 12; ++k) {
        const double a = k * art::kPi / 6;
        cairo_arc(cr, 32 + 19 * std::cos(a), 32 + 19 * std::sin(a), 1.8, 0, 2 * art::kPi);
        art::Set(cr, art::Hex(0x404040));
        cairo_fill(cr);
    }
    return s.Image();
}

// The rules' three steps: a puzzle piece (play levels), a burst with "x3" (combos), a podium (climb).
engine::PixelImage Step(int step) {
    art::Surface s(200, 200);
    cairo_t* cr = s.cr();
    cairo_arc(cr, 100, 100, 94, 0, 2 * art::kPi);
    art::FillVertical(cr, art::Hex(0xfff0c8), art::Hex(0xffd98a), 6, 194);
    cairo_new_path(cr);
    // Steps 1 and 2 have their own pictures and any other number gets the podium, so a name ending
    // in 4 draws the same as one ending in 3.
    if (step == 1) {
        art::Piece(cr, 100, 104, 96);
        art::FillVertical(cr, art::Hex(0x6fc3ff), art::Hex(0x2f86d6), 50, 150);
        cairo_new_path(cr);
    } else if (step == 2) {
        art::Star(cr, 100, 100, 80, 48, 12);
        art::FillVertical(cr, art::Hex(0xffc07a), art::Hex(0xe0651a), 20, 180);
        cairo_new_path(cr);
        art::Text(cr, "x3", 100, 102, 56, art::Hex(0xffffff), art::Hex(0x9a3a0a));
    } else {
        // The columns run left to right as second, first and third place. All stand on y = 160, so
        // the tops come from 160 minus the height: the gold one starts at 60, just below the green
        // climbing triangle that ends at 52.
        const double heights[3] = {70, 100, 50};
        const unsigned faces[3] = {0xb9c7d3, 0xf2b632, 0xd08a52};
        for (int k = 0; k < 3; ++k) {
            art::RoundRect(cr, 34 + k * 46, 160 - heights[k], 42, heights[k], 6);
            art::FillVertical(cr, art::Lighten(art::Hex(faces[k]), 0.3), art::Hex(faces[k]), 160 - heights[k],
                              160);
            cairo_new_path(cr);
        }
        cairo_move_to(cr, 100, 28);
        cairo_line_to(cr, 122, 52);
        cairo_line_to(cr, 78, 52);
        cairo_close_path(cr);
        art::Set(cr, art::Hex(0x0fac1b));
        cairo_fill(cr);
    }
    return s.Image();
}

}  // namespace

// Picks the drawing by name. Numbered names are matched by a prefix ending in 0 and their last
// digit chooses the variant, while single pictures need the exact name.
std::optional<engine::PixelImage> RenderRank(const std::string& name) {
    if (Starts(name, "ranking_frame_bg_0")) {
        // 1 gold, 2 silver, 3 bronze highlights, 4 the green player plate, 5 the plain card.
        static constexpr unsigned kRim[5] = {0xd49a1c, 0x8fa7b8, 0xb0643a, 0x3f9a4c, 0xdcdfe4};
        static constexpr unsigned kTop[5] = {0xffe9a0, 0xeef6fb, 0xf8d2b8, 0x9fe3a4, 0xffffff};
        static constexpr unsigned kBottom[5] = {0xf7c948, 0xc7d8e4, 0xe09a6c, 0x5fc16a, 0xf4f5f7};
        // 18 is the length of "ranking_frame_bg_0", so the parse starts at the digit after it:
        // "ranking_frame_bg_03" gives index 2. Unlike Tier, a number outside 1 to 5 yields no
        // picture instead of a fallback.
        const int i = std::atoi(name.c_str() + 18) - 1;
        if (i < 0 || i > 4) return std::nullopt;
        return Plate(240, 138, 34, kRim[i], kTop[i], kBottom[i]);
    }
    // There are only three medals, so the four tiers are clamped: a name ending in 4 draws the
    // third medal. The chests below do the same.
    if (Starts(name, "ranking_icon_badge_0")) return Medal(std::clamp(Tier(name) + 1, 1, 3));
    if (Starts(name, "ranking_badge_0")) return RibbonBadge(Tier(name) + 1);
    if (name == "ranking_arrow_downgrade") return DowngradeArrow();
    if (Starts(name, "ranking_icon_box_0")) return Chest(std::clamp(Tier(name) + 1, 1, 3));
    if (Starts(name, "ranking_icon_trophy_0")) return Trophy(Tier(name), 170, false);
    if (Starts(name, "ranking_frame_top_0")) {
        const Metal m = kMetal[Tier(name)];
        return Plate(240, 200, 40, m.dark, m.light, m.face);
    }
    if (Starts(name, "ranking_frame_second_0")) {
        const Metal m = kMetal[Tier(name)];
        // The list background has no rim and fills the picture to its edges. It uses a much paler
        // version of the tier's light colour, so it goes with the header plate above.
        art::Surface s(240, 200);
        art::RoundRect(s.cr(), 0, 0, 240, 200, 30);
        art::FillVertical(s.cr(), art::Lighten(art::Hex(m.light), 0.55), art::Lighten(art::Hex(m.light), 0.8),
                          0, 200);
        return s.Image();
    }
    if (name == "ranking_tips_01") return Bubble(0x2fa84f, 0);
    if (name == "ranking_tips_02") return Bubble(0xe04646, 2);
    if (name == "ranking_tips_03") return Bubble(0x8a8f99, 1);
    if (name == "ranking_combo_bg") return Plate(160, 72, 34, 0xffffff, 0xffffff, 0xf2f2f2);
    if (name == "ranking_icon_arrow") return Arrow();
    if (name == "ranking_icon_tick") return Tick();
    if (name == "ranking_icon_clock") return Clock();
    if (Starts(name, "ranking_tip_step_0")) return Step(Tier(name) + 1);
    return std::nullopt;
}

// Returns nine pictures: a cup and a button trophy for each of the four tiers, then the light
// strip. The keys carry tier + 1, so "01" is Bronze and "04" Supreme.
std::vector<std::pair<std::string, engine::PixelImage>> RankPictures() {
    std::vector<std::pair<std::string, engine::PixelImage>> out;
    for (int tier = 0; tier < 4; ++tier) {
        // The open panel's cup: the tier's trophy, large, on a soft halo.
        art::Surface s(512, 512);
        cairo_arc(s.cr(), 256, 256, 240, 0, 2 * art::kPi);
        // The gradient reaches zero opacity at radius 240, the same as the circle it fills, so the
        // halo has no visible edge.
        cairo_pattern_t* g = cairo_pattern_create_radial(256, 256, 0, 256, 256, 240);
        const art::Colour light = art::Hex(kMetal[tier].light);
        cairo_pattern_add_color_stop_rgba(g, 0, light.r, light.g, light.b, 0.7);
        cairo_pattern_add_color_stop_rgba(g, 1, light.r, light.g, light.b, 0);
        cairo_set_source(s.cr(), g);
        cairo_fill(s.cr());
        // Cairo's context holds its own reference to a source pattern, so ours must be released
        // here or it would leak.
        cairo_pattern_destroy(g);
        // At this scale the cup spans about y = 84 to 420 and 185 to each side of the middle,
        // which keeps it inside the halo.
        DrawTrophy(s.cr(), 256, 70, 2.4, tier, true);
        out.emplace_back("Texture/Rank/ranking_img_cup_0" + std::to_string(tier + 1), s.Image());
        // The button's trophy with its glint, one per tier ("idle4" Bronze .. "idle1" Supreme).
        out.emplace_back("Rank/btn_trophy_0" + std::to_string(tier + 1), Trophy(tier, 160, true));
    }
    // The light strips above and below the rising row: a band bright in its middle that fades out
    // towards both ends and both edges.
    {
        const int w = 1200, h = 64;
        art::Surface s(w, h);
        cairo_t* cr = s.cr();
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_pattern_t* along = cairo_pattern_create_linear(0, 0, w, 0);
        cairo_pattern_add_color_stop_rgba(along, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(along, 0.2, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(along, 0.8, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(along, 1, 1, 1, 1, 0);
        cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgba(across, 0, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(across, 0.5, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(across, 1, 0, 0, 0, 0);
        cairo_set_source(cr, along);
        // The mask multiplies the two opacities: at x = 120 and y = 16 each is 0.5, so the strip
        // is 0.25 there. Only the mask's alpha counts, hence its black colour. Full brightness
        // lies on the middle line from x = 240 to 960.
        cairo_mask(cr, across);
        cairo_pattern_destroy(along);
        cairo_pattern_destroy(across);
        out.emplace_back("Rank/rise_light", s.Image());
    }
    return out;
}

// Builds the JSON by hand; the comma goes before each entry but the first, since JSON allows none
// after the last. The image paths must stay equal to the keys that RankPictures writes.
std::string RankButtonSkeleton() {
    std::string json = R"({"name": "rank_btn", "animations": [)";
    for (int idle = 1; idle <= 4; ++idle) {
        if (idle > 1) json += ", ";
        // The numbering runs against the tiers: 5 - idle sends "idle1" to btn_trophy_04, the
        // Supreme cup, and "idle4" to btn_trophy_01, the Bronze one.
        json += R"({"name": "idle)" + std::to_string(idle) +
                R"(", "duration": 1.2, "loop": true, "image": "Rank/btn_trophy_0)" +
                std::to_string(5 - idle) + R"("})";
    }
    return json + "]}\n";
}

}  // namespace atlasgen
