// The merge boards' overlay art, which travels in each theme's bundle: the how-to sheet's step
// pictures ("<prefix>_img_illustrate_0N": tap the box and items come out, drag two equal items
// together, a bigger item appears, and on the farm plant a seed), composed from the theme's own
// item pictures with arrows and a pointing hand; the bubble dialogs' cards ("…_frame_cm_01") and
// the frames round the bubbled item ("…merge_frame_props").
#include <cmath>
#include <string>

#include "Art.h"
#include "MergeThemeContent.h"

namespace contentgen {

namespace {

using art::Colour;

constexpr int kSide = 320;
constexpr const char* kHand = "\U0001F446";

struct DialogTheme {
    int theme;
    const char* base;   // the card's and the pictures' name
    const char* props;  // the frame's name under the folder
    const char* emblem;
};

constexpr DialogTheme kThemes[] = {
    {20000, "thanksgiving", "merge_frame_props", "\U0001F33E"},
    {20001, "Valentine", "merge_frame_props", "\U0001F49D"},
    {20002, "Easter", "merge_frame_props", "\U0001F95A"},
    {20003, "Garden", "merge_frame_props", "\U0001F33B"},
    {20004, "Beauty", "", "\U0001F484"},
    {20005, "celebration", "celebration_merge_frame_props", "\U0001F389"},
    {20006, "dessert", "dessert_merge_frame_props", "\U0001F370"},
};

const DialogTheme& Of(int theme) {
    for (const DialogTheme& t : kThemes)
        if (t.theme == theme) return t;
    return kThemes[0];
}

std::string Folder(int theme) {
    return "Textures/Texture/NewMerge/" + std::to_string(theme) + "/";
}

int BoxId(int theme) {
    return theme == 20000 ? 32 : 22;
}

// A soft round backdrop in the theme's colour behind a step.
void Backdrop(art::Surface& s, int theme) {
    cairo_t* cr = s.cr();
    const Colour c = art::Hex(MergeRibbonColour(theme));
    cairo_pattern_t* glow = cairo_pattern_create_radial(kSide / 2.0, kSide / 2.0, 20, kSide / 2.0, kSide / 2.0, kSide / 2.0);
    cairo_pattern_add_color_stop_rgba(glow, 0, c.r, c.g, c.b, 0.28);
    cairo_pattern_add_color_stop_rgba(glow, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
}

// A curved arrow from (x0, y0) to (x1, y1), bulging by `bend`.
void Arrow(cairo_t* cr, double x0, double y0, double x1, double y1, double bend) {
    const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2 - bend;
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, mx, my, mx, my, x1, y1);
    art::Set(cr, art::Hex(0x9a5a12));
    cairo_set_line_width(cr, 13);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    art::Set(cr, art::Hex(0xffd54f));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    const double a = std::atan2(y1 - my, x1 - mx);
    cairo_move_to(cr, x1 + 14 * std::cos(a), y1 + 14 * std::sin(a));
    cairo_line_to(cr, x1 + 20 * std::cos(a + 2.3), y1 + 20 * std::sin(a + 2.3));
    cairo_line_to(cr, x1 + 20 * std::cos(a - 2.3), y1 + 20 * std::sin(a - 2.3));
    cairo_close_path(cr);
    art::Set(cr, art::Hex(0xffd54f));
    cairo_fill_preserve(cr);
    art::Set(cr, art::Hex(0x9a5a12));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void Sparkle(cairo_t* cr, double x, double y, double r) {
    art::Star(cr, x, y, r, r * 0.35, 4);
    art::Set(cr, {1, 0.97, 0.7, 0.95});
    cairo_fill(cr);
}

// Tap the box: the box with the first items leaping out of it, and the hand on it.
engine::PixelImage TapBox(int theme) {
    art::Surface s(kSide, kSide);
    Backdrop(s, theme);
    cairo_t* cr = s.cr();
    s.Paint(MergeItemPicture(theme, BoxId(theme)), 80, 110, 170, 170);
    const engine::PixelImage first = MergeChainPicture(theme, 1);
    s.Paint(first, 40, 30, 86, 86);
    s.Paint(first, 200, 20, 86, 86);
    Arrow(cr, 150, 120, 95, 80, 18);
    Arrow(cr, 175, 115, 230, 75, -18);
    art::DrawEmoji(s, kHand, 238, 258, 92);
    return s.Image();
}

// Drag two equal items together: two second-level items, the arrow from one to the other, the hand.
engine::PixelImage DragTwo(int theme) {
    art::Surface s(kSide, kSide);
    Backdrop(s, theme);
    cairo_t* cr = s.cr();
    const engine::PixelImage item = MergeChainPicture(theme, 2);
    s.Paint(item, 18, 110, 130, 130);
    s.Paint(item, 172, 110, 130, 130);
    Arrow(cr, 90, 105, 230, 105, 60);
    art::DrawEmoji(s, kHand, 96, 262, 90);
    return s.Image();
}

// A bigger item appears: the third-level item large, in a burst of light and sparkles.
engine::PixelImage Bigger(int theme) {
    art::Surface s(kSide, kSide);
    Backdrop(s, theme);
    cairo_t* cr = s.cr();
    for (int i = 0; i < 12; ++i) {
        const double a = i * art::kPi / 6;
        cairo_move_to(cr, 160, 160);
        cairo_line_to(cr, 160 + 150 * std::cos(a - 0.12), 160 + 150 * std::sin(a - 0.12));
        cairo_line_to(cr, 160 + 150 * std::cos(a + 0.12), 160 + 150 * std::sin(a + 0.12));
        cairo_close_path(cr);
    }
    art::Set(cr, {1, 0.93, 0.55, 0.35});
    cairo_fill(cr);
    s.Paint(MergeChainPicture(theme, 3), 55, 55, 210, 210);
    Sparkle(cr, 60, 60, 22);
    Sparkle(cr, 262, 86, 16);
    Sparkle(cr, 250, 258, 20);
    return s.Image();
}

// Plant a seed: the seed bag, the sprout it gives, the hand on the bag.
engine::PixelImage PlantSeed(int theme) {
    art::Surface s(kSide, kSide);
    Backdrop(s, theme);
    cairo_t* cr = s.cr();
    s.Paint(MergeItemPicture(theme, 0), 30, 120, 150, 150);
    s.Paint(MergeChainPicture(theme, 1), 180, 40, 120, 120);
    Arrow(cr, 120, 120, 210, 110, 40);
    art::DrawEmoji(s, kHand, 150, 262, 88);
    return s.Image();
}

// The dialog card: a rounded face in the theme's gradient with its emblem faint in the corners.
engine::PixelImage Card(int theme) {
    const int w = 600, h = 628;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    const Colour c = art::Hex(MergeRibbonColour(theme));
    art::RoundRect(cr, 6, 6, w - 12, h - 12, 44);
    art::FillVertical(cr, art::Lighten(c, 0.82), art::Lighten(c, 0.5), 0, h);
    cairo_new_path(cr);
    art::RoundRect(cr, 6, 6, w - 12, h - 12, 44);
    art::Set(cr, art::Shade(c, 0.8));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    art::RoundRect(cr, 18, 18, w - 36, h - 36, 34);
    art::Set(cr, {1, 1, 1, 0.6});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const engine::PixelImage emblem = art::Emoji(Of(theme).emblem, 64, 4);
    for (auto [x, y] : {std::pair{60.0, 560.0}, {540.0, 560.0}, {60.0, 250.0}, {540.0, 250.0}})
        s.Paint(emblem, x - 28, y - 28, 56, 56, 0.25);
    return s.Image();
}

// The frame round the bubbled item: a ring in the theme's colour with its emblem at four points.
engine::PixelImage Props(int theme) {
    const int side = 380;
    art::Surface s(side, side);
    cairo_t* cr = s.cr();
    const Colour c = art::Hex(MergeRibbonColour(theme));
    cairo_arc(cr, side / 2.0, side / 2.0, 170, 0, 2 * art::kPi);
    cairo_arc_negative(cr, side / 2.0, side / 2.0, 146, 2 * art::kPi, 0);
    art::FillVertical(cr, art::Lighten(c, 0.45), art::Shade(c, 0.85), 10, side - 10);
    cairo_new_path(cr);
    cairo_arc(cr, side / 2.0, side / 2.0, 160, 0, 2 * art::kPi);
    art::Set(cr, {1, 1, 1, 0.5});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        const double a = art::kPi / 4 + i * art::kPi / 2;
        art::DrawEmoji(s, Of(theme).emblem, side / 2.0 + 158 * std::cos(a), side / 2.0 + 158 * std::sin(a), 64);
    }
    return s.Image();
}

void Illustrations(std::vector<MergePicture>& out, int theme, int folder, const char* base, int first, int last) {
    for (int step = first; step <= last; ++step) {
        engine::PixelImage picture = step == 1   ? TapBox(theme)
                                     : step == 2 ? DragTwo(theme)
                                     : step == 3 ? Bigger(theme)
                                                 : PlantSeed(theme);
        out.push_back({Folder(folder) + base + "_img_illustrate_0" + std::to_string(step), std::move(picture)});
    }
}

}  // namespace

std::vector<MergePicture> MergeDialogPictures(int theme) {
    std::vector<MergePicture> pictures;
    const DialogTheme& t = Of(theme);
    if (theme == 20004) {
        // The beauty theme's sheet and dialogs wear the sweetheart theme's, its own last step aside.
        Illustrations(pictures, 20001, 20001, "Valentine", 1, 2);
        Illustrations(pictures, 20004, 20004, "Beauty", 3, 3);
        pictures.push_back({Folder(20001) + "Valentine_frame_cm_01", Card(20001)});
        pictures.push_back({Folder(20001) + "merge_frame_props", Props(20001)});
        return pictures;
    }
    Illustrations(pictures, theme, theme, t.base, 1, theme == 20000 ? 4 : 3);
    pictures.push_back({Folder(theme) + t.base + "_frame_cm_01", Card(theme)});
    pictures.push_back({Folder(theme) + t.props, Props(theme)});
    return pictures;
}

}  // namespace contentgen
