// The dig screen's atlas pictures, per theme prefix ("sticker" purple night, "winter" blue snow,
// "spring" green meadow, "summer" teal beach): the page arrows, the wand area's plate, the dig
// tools (a star wand, an ice pick, garden shears; the beach shovel is drawn with the event tools),
// the infinity ribbon of the pages past the numbered ones and the titles; and the shared book
// icon, done mark and rocket.
#include "WaBaoArt.h"

#include <cmath>
#include <tuple>
#include <utility>

#include "../contentgen/Art.h"

namespace atlasgen {

namespace art = contentgen::art;

namespace {

// One theme's colours and title. The strings are literals, so the pointers stay valid for the
// whole run.
struct Look {
    const char* prefix;
    // Colours as 0xRRGGBB: dark for rims, outlines and shadows, face for the main surface, light
    // for highlights, and accent for the stars on the title.
    unsigned dark, face, light, accent;
    const char* title;
};

// The order here is also the order in which WaBaoSpriteNames lists the themes. A new row gets its
// arrow, plate, ribbon and title from the shared drawings, but its tool needs a case of its own in
// RenderWaBao.
const Look kLooks[] = {
    {"sticker", 0x3b1f6e, 0x7a3fc8, 0xc9a0ff, 0xffb13b, "Sticker Hunt"},
    {"winter", 0x1b4f8f, 0x3f8fd8, 0xcdeaff, 0xffffff, "Snow Dig"},
    {"spring", 0x22632f, 0x49a84f, 0xc8f0b0, 0xffd84d, "Meadow Dig"},
    {"summer", 0x12626e, 0x2aa6b8, 0xb8f1f2, 0xffcf5a, "Beach Dig"},
};

// Finds the theme by prefix plus underscore, so "winter_title" matches while "winterly" doesn't.
// The result points into the static table and is null when no theme fits.
const Look* LookOf(const std::string& name) {
    for (const Look& l : kLooks)
        if (name.rfind(std::string(l.prefix) + "_", 0) == 0) return &l;
    return nullptr;
}

// Compares the whole name, not just its start, so a longer name with the same beginning isn't
// taken for this picture.
bool Is(const std::string& name, const Look& l, const char* suffix) {
    return name == std::string(l.prefix) + "_" + suffix;
}

// Lays a white shine over a shape: half opaque at y and gone at y + h, so its lower edge can't be
// seen. Both callers reach it with an empty path, after a cairo_new_path or a stroke.
void Gloss(cairo_t* cr, double x, double y, double w, double h, double r) {
    art::RoundRect(cr, x, y, w, h, r);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.5);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A round button in the theme's colour with a white chevron pointing right.
engine::PixelImage Arrow(const Look& l) {
    art::Surface s(128, 128);
    cairo_t* cr = s.cr();
    // The dark disc and the lit one both start at y = 8, but the dark one ends at 124 and the face
    // at 116. The dark rim is therefore thickest at the bottom, which gives the button its depth.
    cairo_arc(cr, 64, 66, 58, 0, 2 * art::kPi);
    art::Set(cr, art::Hex(l.dark));
    cairo_fill(cr);
    cairo_arc(cr, 64, 62, 54, 0, 2 * art::kPi);
    art::FillVertical(cr, art::Hex(l.light), art::Hex(l.face), 8, 116);
    cairo_new_path(cr);
    Gloss(cr, 26, 14, 76, 40, 20);
    cairo_move_to(cr, 50, 34);
    cairo_line_to(cr, 84, 62);
    cairo_line_to(cr, 50, 90);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    art::Set(cr, art::Hex(l.dark, 0.6));
    cairo_set_line_width(cr, 20);
    // Keeps the chevron's path so that the white stroke follows the same line. With widths of 20
    // and 13, the translucent dark one shows 3.5 on each side.
    cairo_stroke_preserve(cr);
    art::Set(cr, art::Hex(0xffffff));
    cairo_set_line_width(cr, 13);
    cairo_stroke(cr);
    return s.Image();
}

// The wand area's plate: a rounded pill with a rim, its face in the theme's colour.
engine::PixelImage WandPlate(const Look& l) {
    art::Surface s(300, 170);
    cairo_t* cr = s.cr();
    // The dark shape ends at y = 166 and the face at 152, so 14 of it stays visible below as the
    // plate's thickness.
    art::RoundRect(cr, 4, 8, 292, 158, 60);
    art::Set(cr, art::Hex(l.dark));
    cairo_fill(cr);
    art::RoundRect(cr, 10, 6, 280, 146, 54);
    art::FillVertical(cr, art::Lighten(art::Hex(l.face), 0.25), art::Hex(l.face), 6, 152);
    cairo_new_path(cr);
    // The face's outline is laid down again for the light border. A stroke is centred on its path,
    // so half of its 5 falls inside the face and half outside.
    art::RoundRect(cr, 10, 6, 280, 146, 54);
    art::Set(cr, art::Hex(l.light, 0.9));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    Gloss(cr, 30, 12, 240, 56, 28);
    return s.Image();
}

// A star wand: a dark stick with a gold star and sparks.
engine::PixelImage StarWand() {
    art::Surface s(170, 170);
    cairo_t* cr = s.cr();
    // The stick is stroked twice along the same line, 18 wide in the dark colour and then 11 in
    // purple, which leaves an outline of 3.5 on each side. The round caps apply to both and to the
    // highlight.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 30, 150);
    cairo_line_to(cr, 104, 70);
    art::Set(cr, art::Hex(0x2a1640));
    cairo_set_line_width(cr, 18);
    cairo_stroke(cr);
    cairo_move_to(cr, 30, 150);
    cairo_line_to(cr, 104, 70);
    art::Set(cr, art::Hex(0x6a3fb5));
    cairo_set_line_width(cr, 11);
    cairo_stroke(cr);
    cairo_move_to(cr, 38, 142);
    cairo_line_to(cr, 52, 127);
    art::Set(cr, art::Hex(0xffffff, 0.8));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    // The star comes after the stick and covers its upper end at (104, 70). The gradient spans the
    // star's full height, 58 - 48 = 10 to 106.
    art::Star(cr, 112, 58, 48, 21, 5);
    art::FillVertical(cr, art::Hex(0xfff3a0), art::Hex(0xf5a623), 10, 106);
    art::Set(cr, art::Hex(0xb86e0a));
    cairo_set_line_width(cr, 4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    art::Set(cr, art::Hex(0xfffbe0));
    // Each entry is a centre and a size, which gives a star of radii 1.8 and 0.6 times the size: 7
    // becomes 12.6 and 4.2. The first entry names std::tuple because that fixes the element type
    // for the braced ones after it.
    for (auto [x, y, r] : {std::tuple{40.0, 40.0, 7.0}, {150.0, 118.0, 6.0}, {62.0, 86.0, 4.0}, {156.0, 26.0, 5.0}}) {
        art::Star(cr, x, y, r * 1.8, r * 0.6, 4);
        cairo_fill(cr);
    }
    return s.Image();
}

// An ice pick: a wooden handle and a steel head with a pointed end.
engine::PixelImage IcePick() {
    art::Surface s(170, 170);
    cairo_t* cr = s.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The same double stroke as the wand's stick: 20 in dark wood, then 12 in light wood, for an
    // edge of 4 on each side.
    cairo_move_to(cr, 40, 150);
    cairo_line_to(cr, 112, 52);
    art::Set(cr, art::Hex(0x5a3417));
    cairo_set_line_width(cr, 20);
    cairo_stroke(cr);
    cairo_move_to(cr, 40, 150);
    cairo_line_to(cr, 112, 52);
    art::Set(cr, art::Hex(0xb0773f));
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    // The head across the top of the handle.
    cairo_new_path(cr);
    // The upper curve runs from the blunt end at x = 60 to the point at (156, 86), and the lower
    // one comes back beneath it, so the head narrows to the right.
    cairo_move_to(cr, 60, 22);
    cairo_curve_to(cr, 100, 28, 130, 44, 156, 86);
    cairo_line_to(cr, 138, 80);
    cairo_curve_to(cr, 116, 58, 92, 50, 60, 46);
    cairo_close_path(cr);
    art::FillVertical(cr, art::Hex(0xf4f8fb), art::Hex(0x8d9aa6), 20, 90);
    art::Set(cr, art::Hex(0x4d5964));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The blue collar is painted over the place where the handle's end at (112, 52) meets the
    // head, and so hides the joint.
    art::RoundRect(cr, 98, 34, 30, 30, 8);
    art::Set(cr, art::Hex(0x3f8fd8));
    cairo_fill(cr);
    art::Set(cr, art::Hex(0xdff3ff, 0.9));
    for (auto [x, y] : {std::pair{40.0, 70.0}, {150.0, 130.0}, {30.0, 30.0}}) {
        art::Star(cr, x, y, 10, 3, 6);
        cairo_fill(cr);
    }
    return s.Image();
}

// Garden shears: two blades crossing at a pivot and two green handles.
engine::PixelImage Shears() {
    art::Surface s(170, 170);
    cairo_t* cr = s.cr();
    for (int side : {-1, 1}) {
        // Each half is drawn upright about the pivot and then turned by 0.32 radians, about 18
        // degrees, to its own side. For side 1 the blade's tip lands about 27 right of the pivot
        // and the handle's end about 11 left of it, which makes the halves cross.
        cairo_save(cr);
        cairo_translate(cr, 85, 92);
        cairo_rotate(cr, side * 0.32);
        // The blade, up from the pivot.
        cairo_new_path(cr);
        cairo_move_to(cr, -side * 4.0, 0);
        cairo_curve_to(cr, -side * 16.0, -30, -side * 10.0, -62, side * 2.0, -80);
        cairo_curve_to(cr, side * 8.0, -60, side * 10.0, -30, side * 6.0, 0);
        cairo_close_path(cr);
        // The blade lies above the pivot, so the gradient runs over negative y, from the tip at
        // -80 to 0.
        art::FillVertical(cr, art::Hex(0xf4f8fb), art::Hex(0x9aa6b0), -80, 0);
        art::Set(cr, art::Hex(0x56616b));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // The handle, down from the pivot.
        cairo_move_to(cr, 0, 4);
        cairo_line_to(cr, side * 10.0, 66);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        art::Set(cr, art::Hex(0x1f5e26));
        cairo_set_line_width(cr, 20);
        cairo_stroke(cr);
        cairo_move_to(cr, 0, 4);
        cairo_line_to(cr, side * 10.0, 66);
        art::Set(cr, art::Hex(0x49a84f));
        cairo_set_line_width(cr, 12);
        cairo_stroke(cr);
        // Undoes the shift and the turn; without it the second half would be placed relative to
        // the first.
        cairo_restore(cr);
    }
    // The pivot is drawn last, outside the turned coordinates, so that it covers the crossing of
    // both halves. The fill keeps the path for the outline that follows.
    cairo_arc(cr, 85, 92, 9, 0, 2 * art::kPi);
    art::Set(cr, art::Hex(0xffd84d));
    cairo_fill_preserve(cr);
    art::Set(cr, art::Hex(0x8a6a10));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return s.Image();
}

// The infinity ribbon: a banner with an infinity sign.
engine::PixelImage Unlimited(const Look& l) {
    art::Surface s(200, 80);
    cairo_t* cr = s.cr();
    // The ribbon's ends are notched 14 deep at y = 44, halfway between its top at 16 and its
    // bottom at 72.
    cairo_move_to(cr, 4, 16);
    cairo_line_to(cr, 196, 16);
    cairo_line_to(cr, 182, 44);
    cairo_line_to(cr, 196, 72);
    cairo_line_to(cr, 4, 72);
    cairo_line_to(cr, 18, 44);
    cairo_close_path(cr);
    art::FillVertical(cr, art::Lighten(art::Hex(l.face), 0.2), art::Hex(l.dark), 16, 72);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 100, 44);
    cairo_move_to(cr, 0, 0);
    // Four curves trace the sign: the right loop out over the top and back underneath, then the
    // left loop the same way. The control points on either side of the middle lie on one straight
    // line, so the strokes cross there without a kink.
    cairo_curve_to(cr, 14, -22, 38, -22, 38, 0);
    cairo_curve_to(cr, 38, 22, 14, 22, 0, 0);
    cairo_curve_to(cr, -14, -22, -38, -22, -38, 0);
    cairo_curve_to(cr, -38, 22, -14, 22, 0, 0);
    cairo_restore(cr);
    art::Set(cr, art::Hex(0xffffff));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    return s.Image();
}

// The title: the theme's name on a ribbon with folded ends.
engine::PixelImage Title(const Look& l) {
    art::Surface s(760, 230);
    cairo_t* cr = s.cr();
    for (int side : {-1, 1}) {
        // The tails mirror each other about x = 380 and reach the picture's sides: 380 + 300 + 80
        // = 760 and 380 - 300 - 80 = 0. Their darker shade sets them back from the banner.
        const double x = 380 + side * 300;
        cairo_move_to(cr, x, 90);
        cairo_line_to(cr, x + side * 80, 90);
        cairo_line_to(cr, x + side * 56, 130);
        cairo_line_to(cr, x + side * 80, 170);
        cairo_line_to(cr, x, 170);
        cairo_close_path(cr);
        art::Set(cr, art::Shade(art::Hex(l.face), 0.7));
        cairo_fill(cr);
    }
    cairo_move_to(cr, 90, 60);
    // The top edge bows up from y = 60 at the ends to 42 in the middle. The bottom edge is the
    // same curve 100 lower, so the banner keeps one height all along.
    cairo_curve_to(cr, 250, 36, 510, 36, 670, 60);
    cairo_line_to(cr, 670, 160);
    cairo_curve_to(cr, 510, 136, 250, 136, 90, 160);
    cairo_close_path(cr);
    art::FillVertical(cr, art::Lighten(art::Hex(l.face), 0.3), art::Hex(l.face), 40, 160);
    cairo_new_path(cr);
    // The path was cleared after the fill, so the same outline is traced again for the dark
    // stroke. A change to the banner's shape has to be made in both places.
    cairo_move_to(cr, 90, 60);
    cairo_curve_to(cr, 250, 36, 510, 36, 670, 60);
    cairo_line_to(cr, 670, 160);
    cairo_curve_to(cr, 510, 136, 250, 136, 90, 160);
    cairo_close_path(cr);
    art::Set(cr, art::Hex(l.dark));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    art::Text(cr, l.title, 380, 100, 64, art::Hex(0xffffff), art::Hex(l.dark), 540);
    for (int side : {-1, 1}) {
        art::Star(cr, 380 + side * 250, 100, 16, 7, 5);
        art::Set(cr, art::Hex(l.accent));
        cairo_fill(cr);
    }
    return s.Image();
}

// A closed sticker book: a cover with a star sticker and pages showing at the edge.
engine::PixelImage Book(unsigned cover) {
    art::Surface s(170, 170);
    cairo_t* cr = s.cr();
    // The pages go first and the cover is laid over them shifted to the left: the pages reach x =
    // 150 and the cover 138, so a strip 12 wide stays visible at the right.
    art::RoundRect(cr, 38, 22, 112, 136, 12);
    art::Set(cr, art::Hex(0xfff6e0));
    cairo_fill(cr);
    art::Set(cr, art::Hex(0xd9c7a0));
    cairo_set_line_width(cr, 2);
    // Eight short page lines, at y = 40 to 138 in steps of 14. Each move_to starts a separate
    // piece, so a single stroke after the loop draws them all.
    for (int y = 40; y < 150; y += 14) {
        cairo_move_to(cr, 144, y);
        cairo_line_to(cr, 150, y);
    }
    cairo_stroke(cr);
    art::RoundRect(cr, 24, 16, 114, 140, 14);
    art::FillVertical(cr, art::Lighten(art::Hex(cover), 0.25), art::Hex(cover), 16, 156);
    cairo_new_path(cr);
    // The spine is a plain rectangle, so its square corners replace the cover's rounded ones on
    // the left.
    cairo_rectangle(cr, 24, 16, 16, 140);
    art::Set(cr, art::Shade(art::Hex(cover), 0.7));
    cairo_fill(cr);
    art::RoundRect(cr, 52, 44, 72, 72, 14);
    art::Set(cr, art::Hex(0xffffff));
    cairo_fill(cr);
    art::Star(cr, 88, 80, 28, 12, 5);
    art::FillVertical(cr, art::Hex(0xfff3a0), art::Hex(0xf5a623), 52, 108);
    return s.Image();
}

// A green disc with a white rim and tick. The circle's path must outlast the gradient fill for the
// rim's stroke, and the tick sets no colour because it goes on with the rim's white.
engine::PixelImage Done() {
    art::Surface s(128, 128);
    cairo_t* cr = s.cr();
    cairo_arc(cr, 64, 64, 56, 0, 2 * art::kPi);
    art::FillVertical(cr, art::Hex(0x7ee07a), art::Hex(0x2f9a3c), 8, 120);
    art::Set(cr, art::Hex(0xffffff));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_move_to(cr, 36, 66);
    cairo_line_to(cr, 56, 86);
    cairo_line_to(cr, 94, 44);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    return s.Image();
}

// A firework rocket with its fins and a spark at the tail.
engine::PixelImage Rocket() {
    art::Surface s(150, 150);
    cairo_t* cr = s.cr();
    // The rocket is drawn upright round the origin and turned 45 degrees clockwise as a whole,
    // which takes the nose from (0, -62) to about (119, 31), the upper right. The transform isn't
    // undone, as nothing else is drawn on this surface.
    cairo_translate(cr, 75, 75);
    cairo_rotate(cr, art::kPi / 4);
    cairo_move_to(cr, 0, -62);
    cairo_curve_to(cr, 24, -40, 24, 10, 18, 36);
    cairo_line_to(cr, -18, 36);
    cairo_curve_to(cr, -24, 10, -24, -40, 0, -62);
    cairo_close_path(cr);
    art::FillVertical(cr, art::Hex(0xff7a6b), art::Hex(0xc62828), -62, 36);
    art::Set(cr, art::Hex(0x7a1616));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_arc(cr, 0, -18, 9, 0, 2 * art::kPi);
    art::Set(cr, art::Hex(0xbfe8ff));
    cairo_fill(cr);
    // The fins are mirrored through side and painted after the body, over its lower edges.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, side * 16.0, 14);
        cairo_line_to(cr, side * 34.0, 44);
        cairo_line_to(cr, side * 14.0, 38);
        cairo_close_path(cr);
        art::Set(cr, art::Hex(0xffc83d));
        cairo_fill(cr);
    }
    // The spark sits just behind the tail, which ends at y = 36; its gradient covers the star's
    // own height, 54 - 18 = 36 to 72.
    art::Star(cr, 0, 54, 18, 7, 6);
    art::FillVertical(cr, art::Hex(0xfff3a0), art::Hex(0xff9a2a), 36, 72);
    return s.Image();
}

}  // namespace

// Lists 24 names: five for each of the four themes, then four shared ones. A name added here needs
// a matching case in RenderWaBao, and "summer_icon_magic" is listed although RenderWaBao returns
// none for it.
std::vector<std::string> WaBaoSpriteNames() {
    std::vector<std::string> names;
    for (const Look& l : kLooks)
        for (const char* suffix : {"btn_arrow", "frame_dec_01", "icon_magic", "unlimited_01", "title"})
            names.push_back(std::string(l.prefix) + "_" + suffix);
    for (const char* shared : {"sticker_icon_book", "spring_icon_book", "sticker_icon_done", "sticker_icon_rocket"})
        names.emplace_back(shared);
    return names;
}

// The shared pictures also start with a theme's prefix, such as "sticker_icon_done", so they are
// matched by full name before the theme is looked up.
std::optional<engine::PixelImage> RenderWaBao(const std::string& name) {
    if (name == "sticker_icon_book") return Book(0x7a3fc8);
    if (name == "spring_icon_book") return Book(0x49a84f);
    if (name == "sticker_icon_done") return Done();
    if (name == "sticker_icon_rocket") return Rocket();
    const Look* l = LookOf(name);
    // A name without a known theme ends here, so l can be dereferenced in all the checks below.
    if (!l) return std::nullopt;
    if (Is(name, *l, "btn_arrow")) return Arrow(*l);
    if (Is(name, *l, "frame_dec_01")) return WandPlate(*l);
    if (Is(name, *l, "unlimited_01")) return Unlimited(*l);
    if (Is(name, *l, "title")) return Title(*l);
    // The tools are compared by full name because each theme has its own drawing, with its own
    // fixed colours, instead of one shape tinted by the look.
    if (name == "sticker_icon_magic") return StarWand();
    if (name == "winter_icon_magic") return IcePick();
    if (name == "spring_icon_magic") return Shears();
    // The beach shovel is one of the event tools.
    return std::nullopt;
}

}  // namespace atlasgen
