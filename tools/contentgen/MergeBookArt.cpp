// The merge themes' collection book art, which travels in each theme's bundle (the beauty theme's
// book wears the sweetheart theme's pictures): the album ("<prefix>frame": a paper page inside a
// cover in the theme's colour, stitched at the edge), the top plate of the big rewards ("01"), the
// page block ("02", cut for nine-slicing), the cell plates of an item not made and made ("box_03",
// "box_03_get"), the arrows between cells ("box_04", "box_04_get"), the title ribbon ("title"), and
// the cell's coin: its two pictures and the skeleton naming them for "idle", "idle2", "click" and
// "click2".
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "Art.h"
#include "MergeThemeContent.h"

namespace contentgen {

namespace {

using art::Colour;

struct BookTheme {
    int theme;
    const char* prefix;
    unsigned cover;   // the album's cover and the blocks' rims
    unsigned paper;   // the pages
    unsigned accent;  // the made cell's plate and the arrows
};

constexpr BookTheme kBooks[] = {
    {20000, "thanksgiving_picture_", 0xab4f25, 0xfff2d6, 0xf0a03a},
    {20001, "Valentine_picture_", 0xbe2e6e, 0xffeef4, 0xff7aa8},
    {20002, "Easter_picture_", 0xa14b0e, 0xfdf3dc, 0x8fcf5a},
    {20003, "Garden_picture_", 0x2a5e2e, 0xf1f8e4, 0xf2a93b},
    {20005, "celebration_picture_", 0x950100, 0xfff1e2, 0xffb02e},
    {20006, "dessert_picture_", 0x950100, 0xfff0f5, 0xff8fb8},
};

const BookTheme& Of(int theme) {
    const int folder = theme == 20004 ? 20001 : theme;
    for (const BookTheme& t : kBooks)
        if (t.theme == folder) return t;
    return kBooks[0];
}

std::string Folder(int theme) {
    return "Textures/Texture/NewMerge/" + std::to_string(theme) + "/";
}

void Stitches(cairo_t* cr, double x, double y, double w, double h, double r, Colour c) {
    art::RoundRect(cr, x, y, w, h, r);
    art::Set(cr, c);
    cairo_set_line_width(cr, 4);
    const double dash[] = {14, 10};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

// The album: the cover round a paper page, with a ribbon bookmark down the right.
engine::PixelImage Album(const BookTheme& t) {
    const int w = 1000, h = 1640;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    const Colour cover = art::Hex(t.cover);
    art::SoftShadow(cr, 20, 24, w - 40, h - 40, 56, 16, 0.35);
    art::RoundRect(cr, 12, 12, w - 24, h - 24, 56);
    art::FillVertical(cr, art::Lighten(cover, 0.18), art::Shade(cover, 0.82), 12, h - 12);
    cairo_new_path(cr);
    Stitches(cr, 30, 30, w - 60, h - 60, 44, art::Lighten(cover, 0.55));
    const Colour paper = art::Hex(t.paper);
    art::RoundRect(cr, 48, 190, w - 96, h - 240, 36);
    art::FillVertical(cr, art::Lighten(paper, 0.4), paper, 190, h - 50);
    cairo_new_path(cr);
    // Faint ruled lines on the paper.
    art::Set(cr, {art::Shade(paper, 0.85).r, art::Shade(paper, 0.85).g, art::Shade(paper, 0.85).b, 0.35});
    cairo_set_line_width(cr, 2);
    for (double y = 240; y < h - 80; y += 64) {
        cairo_move_to(cr, 80, y);
        cairo_line_to(cr, w - 80, y);
    }
    cairo_stroke(cr);
    // The bookmark.
    const Colour mark = art::Hex(t.accent);
    cairo_move_to(cr, w - 150, 12);
    cairo_line_to(cr, w - 90, 12);
    cairo_line_to(cr, w - 90, 170);
    cairo_line_to(cr, w - 120, 145);
    cairo_line_to(cr, w - 150, 170);
    cairo_close_path(cr);
    art::FillVertical(cr, art::Lighten(mark, 0.2), art::Shade(mark, 0.85), 12, 170);
    cairo_new_path(cr);
    return s.Image();
}

// The plate of the big rewards: a soft card with three round sockets.
engine::PixelImage TopPlate(const BookTheme& t) {
    const int w = 940, h = 330;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    art::Plate(cr, 6, 6, w - 12, h - 12, 40, art::Lighten(art::Hex(t.accent), 0.35));
    for (int i = 0; i < 3; ++i) {
        const double cx = w / 2.0 - 290 + 290 * i, cy = h / 2.0 + 30;
        cairo_arc(cr, cx, cy, 112, 0, 2 * M_PI);
        art::Set(cr, {1, 1, 1, 0.45});
        cairo_fill(cr);
    }
    return s.Image();
}

// A page block: a paper card with a rim in the cover's colour (nine-sliced at 60 pixels).
engine::PixelImage Block(const BookTheme& t) {
    const int side = 200;
    art::Surface s(side, side);
    cairo_t* cr = s.cr();
    const Colour cover = art::Hex(t.cover);
    art::RoundRect(cr, 4, 4, side - 8, side - 8, 40);
    art::Set(cr, art::Lighten(cover, 0.3));
    cairo_fill(cr);
    art::RoundRect(cr, 12, 12, side - 24, side - 24, 32);
    art::FillVertical(cr, art::Hex(0xffffff), art::Hex(t.paper), 12, side - 12);
    cairo_new_path(cr);
    art::RoundRect(cr, 12, 12, side - 24, 56, 32);
    art::Set(cr, {cover.r, cover.g, cover.b, 0.12});
    cairo_fill(cr);
    return s.Image();
}

engine::PixelImage Cell(const BookTheme& t, bool made) {
    const int side = 150;
    art::Surface s(side, side);
    cairo_t* cr = s.cr();
    if (made) {
        art::Plate(cr, 4, 4, side - 8, side - 8, 30, art::Lighten(art::Hex(t.accent), 0.45));
    } else {
        art::RoundRect(cr, 6, 6, side - 12, side - 12, 28);
        art::Set(cr, art::Hex(0xdcd6d0));
        cairo_fill_preserve(cr);
        art::Set(cr, art::Hex(0xb9b0a8));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        art::Text(cr, "?", side / 2.0, side / 2.0, 70, art::Hex(0xc2b9b0));
    }
    return s.Image();
}

engine::PixelImage Arrow(const BookTheme& t, bool made) {
    const int w = 52, h = 88;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    cairo_move_to(cr, 8, 10);
    cairo_line_to(cr, w - 8, h / 2.0);
    cairo_line_to(cr, 8, h - 10);
    cairo_close_path(cr);
    const Colour c = made ? art::Hex(t.accent) : art::Hex(0xc9c1b9);
    art::Set(cr, art::Shade(c, 0.8));
    cairo_set_line_width(cr, 8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    art::Set(cr, c);
    cairo_fill(cr);
    return s.Image();
}

// The title ribbon in the cover's colour with folded ends.
engine::PixelImage Ribbon(const BookTheme& t) {
    const int w = 780, h = 170;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    const Colour c = art::Hex(t.cover);
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? 10 : w - 130;
        cairo_move_to(cr, x, 50);
        cairo_line_to(cr, x + 120, 50);
        cairo_line_to(cr, x + 120, 150);
        cairo_line_to(cr, x, 150);
        cairo_line_to(cr, side == 0 ? x + 40 : x + 80, 100);
        cairo_close_path(cr);
        art::Set(cr, art::Shade(c, 0.7));
        cairo_fill(cr);
    }
    art::RoundRect(cr, 70, 20, w - 140, 120, 24);
    art::FillVertical(cr, art::Lighten(c, 0.3), art::Shade(c, 0.9), 20, 140);
    cairo_new_path(cr);
    art::RoundRect(cr, 90, 30, w - 180, 36, 16);
    art::Set(cr, {1, 1, 1, 0.25});
    cairo_fill(cr);
    return s.Image();
}

// The cell's coin, face on; with `shine`, caught mid-turn with a sparkle.
engine::PixelImage Coin(bool shine) {
    const int side = 132;
    art::Surface s(side, side);
    cairo_t* cr = s.cr();
    const double cx = side / 2.0, cy = side / 2.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, shine ? 0.55 : 1.0, 1.0);
    cairo_arc(cr, 0, 0, 54, 0, 2 * M_PI);
    art::Set(cr, art::Hex(0xc98a12));
    cairo_fill(cr);
    cairo_arc(cr, 0, -2, 48, 0, 2 * M_PI);
    art::FillVertical(cr, art::Hex(0xffe27a), art::Hex(0xf0a81c), -50, 46);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -2, 34, 0, 2 * M_PI);
    art::Set(cr, art::Hex(0xe49a14));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_restore(cr);
    if (!shine) art::Text(cr, "1", cx, cy - 2, 46, art::Hex(0xb86e0a));
    if (shine) {
        art::Star(cr, cx + 34, cy - 36, 22, 6, 4);
        art::Set(cr, {1, 1, 0.9, 0.95});
        cairo_fill(cr);
    }
    return s.Image();
}

}  // namespace

std::vector<MergePicture> MergeBookPictures(int theme) {
    std::vector<MergePicture> pictures;
    const BookTheme& t = Of(theme);
    const std::string own = Folder(theme);
    pictures.push_back({own + "book_coin_01", Coin(false)});
    pictures.push_back({own + "book_coin_02", Coin(true)});
    // The beauty theme's bundle carries the sweetheart book it wears.
    const std::string base = Folder(t.theme) + t.prefix;
    pictures.push_back({base + "frame", Album(t)});
    pictures.push_back({base + "01", TopPlate(t)});
    pictures.push_back({base + "02", Block(t)});
    pictures.push_back({base + "box_03", Cell(t, false)});
    pictures.push_back({base + "box_03_get", Cell(t, true)});
    pictures.push_back({base + "box_04", Arrow(t, false)});
    pictures.push_back({base + "box_04_get", Arrow(t, true)});
    pictures.push_back({base + "title", Ribbon(t)});
    return pictures;
}

std::vector<MergeTableFile> MergeBookFiles(int theme) {
    const std::string folder = Folder(theme);
    nlohmann::json animations = nlohmann::json::array();
    for (const char* idle : {"idle", "idle2"})
        animations.push_back(
            {{"name", idle}, {"duration", 1.2}, {"loop", true}, {"image", folder + "book_coin_01"}});
    for (const char* click : {"click", "click2"})
        animations.push_back(
            {{"name", click}, {"duration", 0.367}, {"loop", false}, {"image", folder + "book_coin_02"}});
    const nlohmann::json skeleton = {{"name", "ani_book_coin"}, {"animations", animations}};
    return {{"Spines/NewMerge/" + std::to_string(theme) + "/ani_book_coin.json", skeleton.dump()}};
}

}  // namespace contentgen
