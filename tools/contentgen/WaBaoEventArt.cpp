// The dig event's calendar popups' art, shipped for the four themes: the cards of the notice, the
// open popup and the end popup ("<prefix>_frame_img_01/02/03": an ornate frame round the theme's
// sky with three reward wells and a clock badge), the borders ("<prefix>_frame_01"), the title
// ribbons with the theme's name ("<prefix>_header_01") and the countdown strips ("_header_02"),
// the message plate "christmas_frame_img_03", the summer theme's picture "10003/500000010", and the
// end popup's books (an open book with empty slots and a full one with its ribbon).
#include <cmath>
#include <string>

#include "Art.h"
#include "WaBaoContent.h"

namespace contentgen::wabao {

namespace {

struct PopupTheme {
    int id;
    const char* prefix;
    const char* name;
    unsigned top, bottom;  // the card's sky
    unsigned dark, face, light, accent;
    const char* motifs[3];
};

constexpr PopupTheme kPopupThemes[] = {
    {10000, "sticker", "Sticker Hunt", 0x2a1458, 0x7a3fc8, 0x3b1f6e, 0x7a3fc8, 0xc9a0ff, 0xffb13b,
     {"\U0001F383", "\U0001F987", "\U0001F47B"}},
    {10001, "winter", "Snow Dig", 0x2f6fb8, 0xbfe3fa, 0x1b4f8f, 0x3f8fd8, 0xcdeaff, 0xffffff,
     {"\u26C4", "\u2744", "\U0001F427"}},
    {10002, "spring", "Meadow Dig", 0x5fb0d8, 0xd7f2c4, 0x22632f, 0x49a84f, 0xc8f0b0, 0xffd84d,
     {"\U0001F337", "\U0001F98B", "\U0001F41D"}},
    {10003, "summer", "Beach Dig", 0x38b7cc, 0xf5e2b0, 0x12626e, 0x2aa6b8, 0xb8f1f2, 0xffcf5a,
     {"\U0001F41A", "\U0001F980", "\u2600"}},
};

art::Colour Alpha(art::Colour c, double a) {
    c.a = a;
    return c;
}

std::string Folder(int theme) {
    return "Textures/Texture/Wabao/" + std::to_string(theme) + "/";
}

// A wreath of the theme's motifs and gold beads round the card's edge.
void Ornaments(art::Surface& s, const PopupTheme& t, double w, double h) {
    cairo_t* cr = s.cr();
    for (int i = 0; i < 28; ++i) {
        const double u = i / 28.0;
        double x, y;
        if (u < 0.25) x = 30 + (w - 60) * u * 4, y = 28;
        else if (u < 0.5) x = w - 28, y = 30 + (h - 60) * (u - 0.25) * 4;
        else if (u < 0.75) x = w - 30 - (w - 60) * (u - 0.5) * 4, y = h - 28;
        else x = 28, y = h - 30 - (h - 60) * (u - 0.75) * 4;
        cairo_arc(cr, x, y, 5, 0, 2 * art::kPi);
        art::Set(cr, art::Hex(0xffe27a));
        cairo_fill(cr);
    }
    for (auto [x, y] : {std::pair{64.0, 64.0}, {w - 64.0, 64.0}, {64.0, h - 64.0}, {w - 64.0, h - 64.0}})
        art::DrawEmoji(s, t.motifs[int(x + y) % 3], x, y, 70);
}

// The card: the theme's sky in a gold-edged frame, the motifs scattered faintly over it, a clock
// badge with the countdown's strip, and three reward wells on a lighter shelf. `bright` lights the
// open popup's card with a band of light; the end popup's own card has no badge and no wells.
engine::PixelImage Card(const PopupTheme& t, bool bright, bool rewards = true) {
    const int w = 600, h = 880;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    art::RoundRect(cr, 4, 4, w - 8, h - 8, 46);
    art::FillVertical(cr, art::Hex(t.top), art::Hex(t.bottom), 0, h);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2.0, h * 0.3, 30, w / 2.0, h * 0.3, w * 0.8);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, bright ? 0.5 : 0.32);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 4; ++col) {
            const engine::PixelImage motif = art::Emoji(t.motifs[(row + col) % 3], 56, 4);
            s.Paint(motif, 75 + col * 150 + (row % 2) * 75 - 28, 70 + row * 130 - 28, 56, 56, 0.12);
        }
    if (bright) {
        cairo_save(cr);
        cairo_translate(cr, w / 2.0, h * 0.3);
        cairo_rotate(cr, -0.35);
        cairo_rectangle(cr, -w, -40, 2 * w, 80);
        cairo_restore(cr);
        art::Set(cr, {1, 1, 1, 0.16});
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The frame's gold edge.
    art::RoundRect(cr, 10, 10, w - 20, h - 20, 42);
    art::Set(cr, art::Hex(0xf4c24a));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    art::RoundRect(cr, 22, 22, w - 44, h - 44, 34);
    art::Set(cr, {1, 1, 1, 0.5});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    Ornaments(s, t, w, h);
    if (!rewards) {
        // A soft light where the book and the message sit.
        art::RoundRect(cr, 50, h * 0.36, w - 100, h * 0.4, 36);
        art::Set(cr, {1, 1, 1, 0.14});
        cairo_fill(cr);
        return s.Image();
    }
    // The clock badge and the countdown's strip (the layout's dial sits on the badge).
    const double cy = h * 0.27;
    art::RoundRect(cr, w / 2.0 - 150, cy - 32, 300, 64, 32);
    art::Set(cr, Alpha(art::Hex(0xfff6e4), 0.88));
    cairo_fill_preserve(cr);
    art::Set(cr, art::Hex(t.dark));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_arc(cr, w / 2.0 - 113, cy, 40, 0, 2 * art::kPi);
    art::FillVertical(cr, art::Hex(0xffe9a0), art::Hex(0xe0a030), cy - 40, cy + 40);
    cairo_new_path(cr);
    cairo_arc(cr, w / 2.0 - 113, cy, 40, 0, 2 * art::kPi);
    art::Set(cr, art::Hex(t.dark));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The shelf and its three wells: a picture card, a frame ring and an avatar.
    const double shelf = h * 0.62;
    art::RoundRect(cr, 36, shelf - 95, w - 72, 190, 30);
    art::Set(cr, {1, 1, 1, 0.3});
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        const double x = w * (0.22 + 0.28 * i);
        cairo_arc(cr, x, shelf, 76, 0, 2 * art::kPi);
        art::Set(cr, Alpha(art::Hex(t.dark), 0.35));
        cairo_fill(cr);
        cairo_arc(cr, x, shelf, 76, 0, 2 * art::kPi);
        art::Set(cr, art::Hex(0xf4c24a));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    return s.Image();
}

// The border: a golden ring with gems in the theme's colour at the corners and the sides' middles.
engine::PixelImage Border(const PopupTheme& t) {
    const int w = 627, h = 907;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    art::RoundRect(cr, 6, 6, w - 12, h - 12, 54);
    art::RoundRect(cr, 24, 24, w - 48, h - 48, 40);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    art::FillVertical(cr, art::Hex(0xffe58a), art::Hex(0xc98a1c), 0, h);
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    art::RoundRect(cr, 13, 13, w - 26, h - 26, 48);
    art::Set(cr, {1, 1, 1, 0.55});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const std::pair<double, double> gems[] = {{28, 28},    {w - 28.0, 28}, {28, h - 28.0}, {w - 28.0, h - 28.0},
                                              {w / 2.0, 15}, {w / 2.0, h - 15.0}, {15, h / 2.0}, {w - 15.0, h / 2.0}};
    for (auto [x, y] : gems) {
        art::Star(cr, x, y, 20, 10, 4);
        art::FillVertical(cr, art::Lighten(art::Hex(t.face), 0.5), art::Hex(t.face), y - 20, y + 20);
        cairo_new_path(cr);
        cairo_arc(cr, x - 4, y - 5, 4, 0, 2 * art::kPi);
        art::Set(cr, {1, 1, 1, 0.8});
        cairo_fill(cr);
    }
    return s.Image();
}

// The title: the theme's name on a ribbon with folded tails and a motif at each end.
engine::PixelImage Ribbon(const PopupTheme& t) {
    const int w = 820, h = 230;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    const art::Colour c = art::Hex(t.face);
    for (int side : {-1, 1}) {
        const double x0 = w / 2.0 + side * 330, x1 = w / 2.0 + side * 405;
        cairo_move_to(cr, x0, 90);
        cairo_line_to(cr, x1, 90);
        cairo_line_to(cr, x1 - side * 30, 140);
        cairo_line_to(cr, x1, 190);
        cairo_line_to(cr, x0, 190);
        cairo_close_path(cr);
        art::Set(cr, art::Shade(c, 0.7));
        cairo_fill(cr);
    }
    cairo_move_to(cr, 70, 60);
    cairo_curve_to(cr, w / 2.0 - 150, 30, w / 2.0 + 150, 30, w - 70, 60);
    cairo_line_to(cr, w - 70, 170);
    cairo_curve_to(cr, w / 2.0 + 150, 140, w / 2.0 - 150, 140, 70, 170);
    cairo_close_path(cr);
    art::FillVertical(cr, art::Lighten(c, 0.3), art::Shade(c, 0.85), 30, 170);
    cairo_new_path(cr);
    cairo_move_to(cr, 70, 60);
    cairo_curve_to(cr, w / 2.0 - 150, 30, w / 2.0 + 150, 30, w - 70, 60);
    cairo_line_to(cr, w - 70, 170);
    cairo_curve_to(cr, w / 2.0 + 150, 140, w / 2.0 - 150, 140, 70, 170);
    cairo_close_path(cr);
    art::Set(cr, art::Hex(t.dark));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    art::Text(cr, t.name, w / 2.0, 102, 62, art::Hex(0xffffff), art::Hex(t.dark), 520);
    art::DrawEmoji(s, t.motifs[0], 118, 112, 76);
    art::DrawEmoji(s, t.motifs[2], w - 118, 112, 76);
    return s.Image();
}

// A countdown strip: a glossy pill in the theme's dark colour with a light rim.
engine::PixelImage Strip(const PopupTheme& t) {
    art::Surface s(460, 96);
    art::Plate(s.cr(), 4, 4, 452, 88, 42, art::Hex(t.dark));
    return s.Image();
}

// The message plate: a cream card with a ribbon of stitches and a star at each top corner.
engine::PixelImage MessagePlate() {
    const int w = 520, h = 200;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    art::SoftShadow(cr, 10, 12, w - 20, h - 22, 26, 8, 0.25);
    art::RoundRect(cr, 10, 8, w - 20, h - 22, 26);
    art::FillVertical(cr, art::Hex(0xfffaf0), art::Hex(0xf3e2c0), 8, h - 14);
    cairo_new_path(cr);
    art::RoundRect(cr, 22, 20, w - 44, h - 46, 18);
    art::Set(cr, art::Hex(0xc9a56a));
    const double dash[] = {10, 7};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    for (double x : {34.0, w - 34.0}) {
        art::Star(cr, x, 22, 18, 8, 5);
        art::FillVertical(cr, art::Hex(0xfff3a0), art::Hex(0xf5a623), 4, 40);
        cairo_new_path(cr);
    }
    return s.Image();
}

// The summer theme's reward picture: a beach at noon with a sand castle, shells and a crab.
engine::PixelImage SummerPicture() {
    art::Surface s(256, 256);
    cairo_t* cr = s.cr();
    cairo_rectangle(cr, 0, 0, 256, 256);
    art::FillVertical(cr, art::Hex(0x7fd6ea), art::Hex(0xd8f4f8), 0, 130);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 110, 256, 40);
    art::FillVertical(cr, art::Hex(0x2aa6b8), art::Hex(0x5cc8d4), 110, 150);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 150);
    cairo_curve_to(cr, 80, 136, 170, 160, 256, 142);
    cairo_line_to(cr, 256, 256);
    cairo_line_to(cr, 0, 256);
    cairo_close_path(cr);
    art::FillVertical(cr, art::Hex(0xf7e1a8), art::Hex(0xe3bd72), 140, 256);
    cairo_new_path(cr);
    cairo_arc(cr, 206, 46, 26, 0, 2 * art::kPi);
    art::Set(cr, art::Hex(0xfff2a0));
    cairo_fill(cr);
    art::DrawEmoji(s, "\U0001F3F0", 118, 176, 110);
    art::DrawEmoji(s, "\U0001F41A", 40, 220, 44);
    art::DrawEmoji(s, "\U0001F980", 212, 214, 52);
    return s.Image();
}

// The end popup's books: open, with the theme's stickers on the left page and dashed empty slots
// on the right (the wands left can still fill them), or full, every slot filled, under a ribbon.
engine::PixelImage EndBook(const PopupTheme& t, bool full) {
    const int w = 440, h = 300;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    art::SoftShadow(cr, 20, 40, w - 40, h - 60, 24, 10, 0.3);
    art::RoundRect(cr, 16, 34, w - 32, h - 56, 22);
    art::FillVertical(cr, art::Lighten(art::Hex(t.face), 0.15), art::Shade(art::Hex(t.face), 0.8), 34, h - 22);
    cairo_new_path(cr);
    for (int side : {0, 1}) {
        const double x = side == 0 ? 30 : w / 2.0 + 4;
        art::RoundRect(cr, x, 46, w / 2.0 - 34, h - 82, 12);
        art::FillVertical(cr, art::Hex(0xfffaf0), art::Hex(0xf1e4c8), 46, h - 36);
        cairo_new_path(cr);
    }
    cairo_move_to(cr, w / 2.0, 44);
    cairo_line_to(cr, w / 2.0, h - 36);
    art::Set(cr, art::Shade(art::Hex(0xf1e4c8), 0.75));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        const int page = i / 4, slot = i % 4;
        const double x = (page == 0 ? 30 : w / 2.0 + 4) + 28 + (slot % 2) * 92;
        const double y = 62 + (slot / 2) * 96;
        const bool filled = full || page == 0;
        if (filled) {
            art::DrawEmoji(s, t.motifs[i % 3], x + 36, y + 38, 72);
        } else {
            art::RoundRect(cr, x, y, 72, 76, 12);
            art::Set(cr, art::Hex(0xc9a56a));
            const double dash[] = {7, 5};
            cairo_set_dash(cr, dash, 2, 0);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            cairo_set_dash(cr, nullptr, 0, 0);
            art::Text(cr, "?", x + 36, y + 38, 36, art::Hex(0xd8c094));
        }
    }
    if (full) {
        art::RoundRect(cr, w / 2.0 - 110, 6, 220, 52, 20);
        art::FillVertical(cr, art::Hex(0xff7a6a), art::Hex(0xd8332a), 6, 58);
        cairo_new_path(cr);
        for (double x : {w / 2.0 - 140, w / 2.0 + 140}) {
            art::Star(cr, x, 30, 24, 10, 5);
            art::FillVertical(cr, art::Hex(0xfff3a0), art::Hex(0xf5a623), 6, 54);
            cairo_new_path(cr);
        }
        art::Star(cr, w / 2.0, 32, 18, 8, 5);
        art::Set(cr, art::Hex(0xfff3a0));
        cairo_fill(cr);
    } else {
        art::DrawEmoji(s, "\U0001FA84", w - 56, h - 58, 84);
    }
    return s.Image();
}

}  // namespace

std::vector<Picture> EventPopupPictures() {
    std::vector<Picture> out;
    for (const PopupTheme& t : kPopupThemes) {
        const std::string p = Folder(t.id) + t.prefix;
        out.push_back({p + "_frame_img_01", Card(t, false)});
        out.push_back({p + "_frame_img_02", Card(t, true)});
        if (t.id == 10000) out.push_back({p + "_frame_img_03", Card(t, false, false)});
        out.push_back({p + "_frame_01", Border(t)});
        out.push_back({p + "_header_01", Ribbon(t)});
        if (t.id != 10000) out.push_back({p + "_header_02", Strip(t)});
        if (t.id != 10000) out.push_back({Folder(t.id) + "christmas_frame_img_03", MessagePlate()});
        out.push_back({"Sprites/WaBao/EndBookEmpty_" + std::to_string(t.id), EndBook(t, false)});
        out.push_back({"Sprites/WaBao/EndBookFull_" + std::to_string(t.id), EndBook(t, true)});
    }
    out.push_back({Folder(10003) + "500000010", SummerPicture()});
    return out;
}

}  // namespace contentgen::wabao
