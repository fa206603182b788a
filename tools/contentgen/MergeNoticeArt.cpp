// The merge themes' announcement art, which travels in each theme's bundle: the card backgrounds
// ("<base>_frame_img_01" for the notice, "_02" for the opening), the borders, the title ribbons and
// countdown plates, the dessert theme's header and fixed reward picture, the rising hearts and the
// garden's petal title. Cards in the theme's palette with its emblem scattered faintly over them.
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "Art.h"
#include "MergeThemeContent.h"

namespace contentgen {

namespace {

using art::Colour;

struct NoticeTheme {
    int theme;
    const char* base;      // "<theme>/<base>"
    const char* emblem;    // the theme's emblem
    unsigned top, bottom;  // the card's gradient
    unsigned ribbon;       // the title ribbon and the plates
};

constexpr NoticeTheme kNoticeThemes[] = {
    {20000, "thanksgiving", "\U0001F33E", 0xfbe3b8, 0xe39b4c, 0xe8772e},
    {20001, "Valentine", "\U0001F49D", 0xffd6e4, 0xe86a97, 0xd23c6f},
    {20002, "Easter", "\U0001F95A", 0xeadcff, 0xa98ad8, 0x8c62c9},
    {20003, "Garden", "\U0001F33B", 0xe3f6d2, 0x7cbf5a, 0x4f9a3a},
    {20004, "Beauty", "\U0001F484", 0xffe8cf, 0xd9a24a, 0xc2185b},
    {20005, "celebration", "\U0001F389", 0xd9ebff, 0x4a8fe0, 0x2f6fc4},
    {20006, "dessert", "\U0001F370", 0xfff0da, 0xe8b97a, 0xc47a3a},
};

const NoticeTheme& Of(int theme) {
    for (const NoticeTheme& t : kNoticeThemes)
        if (t.theme == theme) return t;
    return kNoticeThemes[0];
}

std::string Folder(int theme) {
    return "Textures/Texture/NewMerge/" + std::to_string(theme) + "/";
}

// The card: a gradient face with a soft inner glow, the emblem scattered faintly in rows, and a
// lighter panel where the rewards sit; the opening's card carries a brighter band of light.
engine::PixelImage Card(const NoticeTheme& t, bool open) {
    const int w = 600, h = 880;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    art::RoundRect(cr, 0, 0, w, h, 46);
    art::FillVertical(cr, art::Hex(t.top), art::Hex(t.bottom), 0, h);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2.0, h * 0.38, 40, w / 2.0, h * 0.38, w * 0.75);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, open ? 0.55 : 0.4);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    const engine::PixelImage emblem = art::Emoji(t.emblem, 64, 4);
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 4; ++col) {
            const double x = 75 + col * 150 + (row % 2) * 75, y = 70 + row * 130;
            s.Paint(emblem, x - 32, y - 32, 64, 64, 0.13);
        }
    if (open) {
        cairo_save(cr);
        cairo_translate(cr, w / 2.0, h * 0.3);
        cairo_rotate(cr, -0.35);
        cairo_rectangle(cr, -w, -38, 2 * w, 76);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
        cairo_fill(cr);
    }
    art::RoundRect(cr, 40, h * 0.52, w - 80, 210, 28);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.32);
    cairo_fill(cr);
    return s.Image();
}

// The border: a golden ring round the card with corner gems in the ribbon colour.
engine::PixelImage Border(const NoticeTheme& t) {
    const int w = 627, h = 907;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    art::RoundRect(cr, 8, 8, w - 16, h - 16, 52);
    art::RoundRect(cr, 26, 26, w - 52, h - 52, 40);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    art::FillVertical(cr, art::Hex(0xffe58a), art::Hex(0xc98a1c), 0, h);
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    art::RoundRect(cr, 14, 14, w - 28, h - 28, 48);
    art::Set(cr, {1, 1, 1, 0.55});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (auto [x, y] : {std::pair{30.0, 30.0}, {w - 30.0, 30.0}, {30.0, h - 30.0}, {w - 30.0, h - 30.0}}) {
        cairo_arc(cr, x, y, 20, 0, 2 * art::kPi);
        art::FillVertical(cr, art::Lighten(art::Hex(t.ribbon), 0.4), art::Hex(t.ribbon), y - 20, y + 20);
        cairo_new_path(cr);
        cairo_arc(cr, x - 6, y - 6, 6, 0, 2 * art::kPi);
        art::Set(cr, {1, 1, 1, 0.7});
        cairo_fill(cr);
    }
    return s.Image();
}

// A title ribbon: a wide band with folded tails, a light top edge and the emblem at each end.
engine::PixelImage Ribbon(const NoticeTheme& t, unsigned colour) {
    const int w = 820, h = 230;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    const Colour c = art::Hex(colour);
    for (int side : {-1, 1}) {
        const double x0 = w / 2.0 + side * 330, x1 = w / 2.0 + side * 405;
        cairo_move_to(cr, x0, 90);
        cairo_line_to(cr, x1, 90);
        cairo_line_to(cr, x1 - side * 30, 140);
        cairo_line_to(cr, x1, 190);
        cairo_line_to(cr, x0, 190);
        cairo_close_path(cr);
        art::Set(cr, art::Shade(c, 0.72));
        cairo_fill(cr);
    }
    cairo_move_to(cr, 70, 60);
    cairo_curve_to(cr, w / 2.0 - 150, 30, w / 2.0 + 150, 30, w - 70, 60);
    cairo_line_to(cr, w - 70, 170);
    cairo_curve_to(cr, w / 2.0 + 150, 140, w / 2.0 - 150, 140, 70, 170);
    cairo_close_path(cr);
    art::FillVertical(cr, art::Lighten(c, 0.3), art::Shade(c, 0.85), 30, 170);
    cairo_new_path(cr);
    cairo_move_to(cr, 82, 70);
    cairo_curve_to(cr, w / 2.0 - 150, 42, w / 2.0 + 150, 42, w - 82, 70);
    art::Set(cr, {1, 1, 1, 0.45});
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    art::DrawEmoji(s, t.emblem, 120, 112, 70);
    art::DrawEmoji(s, t.emblem, w - 120, 112, 70);
    return s.Image();
}

// A countdown plate: a glossy pill in the ribbon colour.
engine::PixelImage CountdownPlate(unsigned colour) {
    art::Surface s(420, 90);
    art::Plate(s.cr(), 4, 4, 412, 82, 40, art::Hex(colour));
    return s.Image();
}

engine::PixelImage Heart() {
    art::Surface s(64, 64);
    cairo_t* cr = s.cr();
    cairo_move_to(cr, 32, 56);
    cairo_curve_to(cr, 4, 36, 4, 10, 20, 10);
    cairo_curve_to(cr, 27, 10, 31, 15, 32, 20);
    cairo_curve_to(cr, 33, 15, 37, 10, 44, 10);
    cairo_curve_to(cr, 60, 10, 60, 36, 32, 56);
    cairo_close_path(cr);
    art::FillVertical(cr, art::Hex(0xffb3cc), art::Hex(0xe84a7f), 10, 56);
    cairo_new_path(cr);
    cairo_arc(cr, 21, 21, 5, 0, 2 * art::kPi);
    art::Set(cr, {1, 1, 1, 0.7});
    cairo_fill(cr);
    return s.Image();
}

// The garden's title crown: a fan of petals round a golden heart.
engine::PixelImage PetalCrown() {
    art::Surface s(860, 300);
    cairo_t* cr = s.cr();
    const unsigned colours[] = {0xff8a65, 0xffc83d, 0xf06292, 0xba68c8, 0x4fc3f7};
    for (int i = 0; i < 13; ++i) {
        const double a = art::kPi * (0.08 + 0.84 * i / 12.0);
        const double cx = 430 - std::cos(a) * 330, cy = 280 - std::sin(a) * 190;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, a - art::kPi / 2);
        cairo_scale(cr, 1.0, 1.8);
        cairo_arc(cr, 0, 0, 26, 0, 2 * art::kPi);
        cairo_restore(cr);
        const Colour c = art::Hex(colours[i % 5]);
        art::FillVertical(cr, art::Lighten(c, 0.35), c, cy - 45, cy + 45);
        cairo_new_path(cr);
    }
    art::DrawEmoji(s, "\U0001F33C", 430, 120, 110);
    return s.Image();
}

// The dessert theme's fixed reward picture: a layered cake on a stand before a soft window light.
engine::PixelImage DessertPicture() {
    art::Surface s(256, 256);
    cairo_t* cr = s.cr();
    cairo_rectangle(cr, 0, 0, 256, 256);
    art::FillVertical(cr, art::Hex(0xfff3e0), art::Hex(0xf6c89f), 0, 256);
    cairo_new_path(cr);
    cairo_arc(cr, 128, 100, 105, 0, 2 * art::kPi);
    art::Set(cr, {1, 1, 1, 0.35});
    cairo_fill(cr);
    art::RoundRect(cr, 48, 214, 160, 12, 6);
    art::Set(cr, art::Hex(0xb0806a));
    cairo_fill(cr);
    art::DrawEmoji(s, "\U0001F382", 128, 140, 150);
    art::DrawEmoji(s, "\U0001F353", 44, 50, 44);
    art::DrawEmoji(s, "\U0001F36A", 212, 56, 44);
    return s.Image();
}

}  // namespace

std::vector<MergePicture> MergeNoticePictures(int theme) {
    std::vector<MergePicture> pictures;
    const NoticeTheme& t = Of(theme);
    const std::string own = Folder(theme) + t.base;
    if (theme == 20006) {
        pictures.push_back({own + "_frame_img_01", Card(t, false)});
        pictures.push_back({own + "_frame_01", Border(t)});
        pictures.push_back({own + "_header_01", Ribbon(t, t.ribbon)});
        pictures.push_back({own + "_header_02", CountdownPlate(t.ribbon)});
        pictures.push_back({Folder(theme) + "500000011", DessertPicture()});
        return pictures;
    }
    pictures.push_back({own + "_frame_img_01", Card(t, false)});
    pictures.push_back({own + "_frame_img_02", Card(t, true)});
    switch (theme) {
        case 20000:
            pictures.push_back({own + "_frame_01", Border(t)});
            pictures.push_back({Folder(theme) + "cm_ribbon_orange", Ribbon(t, 0xe8772e)});
            break;
        case 20004: {
            // The beauty theme wears the sweetheart theme's title, plate and border.
            const NoticeTheme& v = Of(20001);
            const std::string valentine = Folder(20001) + v.base;
            pictures.push_back({valentine + "_header_01", Ribbon(v, v.ribbon)});
            pictures.push_back({valentine + "_header_02", CountdownPlate(v.ribbon)});
            pictures.push_back({valentine + "_frame_01", Border(v)});
            pictures.push_back({Folder(20001) + "heart_particle", Heart()});
            break;
        }
        default:
            pictures.push_back({own + "_frame_01", Border(t)});
            pictures.push_back({own + "_header_01", Ribbon(t, t.ribbon)});
            pictures.push_back({own + "_header_02", CountdownPlate(t.ribbon)});
            break;
    }
    if (theme == 20001) pictures.push_back({Folder(20001) + "heart_particle", Heart()});
    if (theme == 20003) pictures.push_back({Folder(20003) + "flowermerge_title", PetalCrown()});
    return pictures;
}

std::vector<MergeTableFile> MergeNoticeFiles(int theme) {
    std::vector<MergeTableFile> files;
    if (theme == 20003) {
        const nlohmann::json skeleton = {
            {"name", "ani_flowermerge_title"},
            {"animations", nlohmann::json::array({{{"name", "idle"}, {"duration", 2.0}, {"loop", true},
                                                   {"image", "Textures/Texture/NewMerge/20003/flowermerge_title"}}})}};
        files.push_back({"Spines/NewMerge/ani_flowermerge_title.json", skeleton.dump()});
    }
    return files;
}

engine::PixelImage MergeCardPicture(int theme, bool bright) {
    return Card(Of(theme), bright);
}

unsigned MergeRibbonColour(int theme) {
    return Of(theme).ribbon;
}

}  // namespace contentgen
