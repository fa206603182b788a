// The merge event's progress pass art, which travels in each theme's bundle: the pass card
// ("…_frame_02"), the purchase's box frame (the names the game asks for, odd ones included), the
// column ribbons and the row strip. The title header ("…_header_01") is the announcements'
// ribbon (MergeNoticeArt.cpp) and a step's target picture ("merge<k>_progress_get_<id>") the end
// pop-up's reached level icon (MergeEndArt.cpp). The home's gift and pass buttons'
// icons (a wrapped pack, a ladder of stars over the theme's colours), each a skeleton looping
// "idle", travel with the game.
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "Art.h"
#include "Generators.h"
#include "MergeThemeContent.h"

namespace contentgen {

namespace {

using art::Colour;

struct PassTheme {
    int theme;
    const char* base;
    const char* boxFrame;
};

constexpr PassTheme kPassThemes[] = {
    {20001, "Valentine", "Valentine_frame_01 1"},   {20002, "Easter", "Easter_frame_01 1"},
    {20003, "Garden", "Garden_frame_01 1"},         {20005, "celebration", "celebration_frame_01_blue"},
    {20006, "dessert", "dessert_frame_01_magenta"},
};

std::string Folder(int theme) {
    return "Textures/Texture/NewMerge/" + std::to_string(theme) + "/";
}

// A rounded card in the theme's gradient with a darker rim and a light inner line.
engine::PixelImage Card(int theme, int w, int h, double radius, double light, double dark) {
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    const Colour c = art::Hex(MergeRibbonColour(theme));
    art::SoftShadow(cr, 8, 12, w - 16, h - 16, radius, 8, 0.25);
    art::RoundRect(cr, 6, 6, w - 12, h - 12, radius);
    art::FillVertical(cr, art::Lighten(c, light), art::Lighten(c, dark), 0, h);
    cairo_new_path(cr);
    art::RoundRect(cr, 6, 6, w - 12, h - 12, radius);
    art::Set(cr, art::Shade(c, 0.75));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    art::RoundRect(cr, 18, 18, w - 36, h - 36, radius - 10);
    art::Set(cr, {1, 1, 1, 0.55});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return s.Image();
}

// A banner with folded tails, in the theme's colour.
engine::PixelImage Banner(int theme, int w, int h, double shade) {
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    const Colour c = art::Shade(art::Hex(MergeRibbonColour(theme)), shade);
    const double tail = h * 0.45;
    for (int side : {0, 1}) {
        const double x0 = side ? w - tail * 1.6 : 0;
        cairo_move_to(cr, x0, h * 0.25);
        cairo_line_to(cr, x0 + tail * 1.6, h * 0.25);
        cairo_line_to(cr, x0 + tail * 1.6, h * 0.95);
        cairo_line_to(cr, x0, h * 0.95);
        cairo_line_to(cr, side ? x0 + tail * 1.1 : x0 + tail * 0.5, h * 0.6);
        cairo_close_path(cr);
        art::Set(cr, art::Shade(c, 0.7));
        cairo_fill(cr);
    }
    art::RoundRect(cr, tail, 4, w - 2 * tail, h * 0.8, h * 0.18);
    art::FillVertical(cr, art::Lighten(c, 0.35), c, 4, h * 0.84);
    cairo_new_path(cr);
    art::RoundRect(cr, tail, 4, w - 2 * tail, h * 0.8, h * 0.18);
    art::Set(cr, art::Shade(c, 0.65));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    art::RoundRect(cr, tail + 10, 12, w - 2 * tail - 20, h * 0.22, h * 0.1);
    art::Set(cr, {1, 1, 1, 0.25});
    cairo_fill(cr);
    return s.Image();
}

// The row strip: a light plate with a dotted path between the columns.
engine::PixelImage Strip(int theme) {
    const int w = 870, h = 220;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    const Colour c = art::Hex(MergeRibbonColour(theme));
    art::RoundRect(cr, 4, 4, w - 8, h - 8, 36);
    art::FillVertical(cr, art::Lighten(c, 0.9), art::Lighten(c, 0.72), 0, h);
    cairo_new_path(cr);
    art::RoundRect(cr, 4, 4, w - 8, h - 8, 36);
    art::Set(cr, art::Lighten(c, 0.3));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    art::RoundRect(cr, 300, 14, 540, h - 28, 28);
    art::Set(cr, {1, 1, 1, 0.45});
    cairo_fill(cr);
    return s.Image();
}

}  // namespace

std::vector<MergePicture> MergePassPictures(int theme) {
    std::vector<MergePicture> pictures;
    if (theme < 20001 || theme > 20006) return pictures;
    for (const PassTheme& t : kPassThemes) {
        if (t.theme != theme) continue;
        const std::string f = Folder(theme), b = t.base;
        pictures.push_back({f + b + "_frame_02", Card(theme, 960, 1500, 56, 0.7, 0.45)});
        pictures.push_back({f + t.boxFrame, Card(theme, 900, 250, 40, 0.86, 0.66)});
        pictures.push_back({f + b + "_ribbon_01", Banner(theme, 900, 110, 0.85)});
        pictures.push_back({f + b + "_ribbon_02", Banner(theme, 230, 80, 1.15)});
        pictures.push_back({f + b + "_strip_01", Strip(theme)});
    }
    return pictures;
}

std::vector<WelcomeSprite> MergeGiftButtonIconSprites() {
    std::vector<WelcomeSprite> sprites;
    for (int theme : kMergeThemes) {
        const Colour c = art::Hex(MergeRibbonColour(theme));
        {
            // The gift button: a wrapped pack in the theme's colour with a golden bow.
            art::Surface s(256, 256);
            cairo_t* cr = s.cr();
            art::SoftShadow(cr, 40, 92, 176, 140, 22, 8, 0.22);
            art::RoundRect(cr, 40, 100, 176, 126, 18);
            art::FillVertical(cr, art::Lighten(c, 0.35), art::Shade(c, 0.8), 100, 226);
            cairo_new_path(cr);
            art::RoundRect(cr, 28, 74, 200, 46, 14);
            art::FillVertical(cr, art::Lighten(c, 0.55), c, 74, 120);
            cairo_new_path(cr);
            cairo_rectangle(cr, 112, 74, 32, 152);
            art::FillVertical(cr, art::Hex(0xffe27a), art::Hex(0xd99a22), 74, 226);
            cairo_new_path(cr);
            for (int side : {-1, 1}) {
                cairo_move_to(cr, 128, 74);
                cairo_curve_to(cr, 128 + side * 30, 20, 128 + side * 86, 36, 128 + side * 40, 74);
                cairo_close_path(cr);
                art::FillVertical(cr, art::Hex(0xfff1a0), art::Hex(0xe0a02a), 24, 74);
            cairo_new_path(cr);
            }
            cairo_arc(cr, 128, 72, 14, 0, 2 * art::kPi);
            art::Set(cr, art::Hex(0xf2b530));
            cairo_fill(cr);
            sprites.push_back({"Sprites/NewMerge/GiftIcon_" + std::to_string(theme), s.Image()});
        }
        {
            // The pass button: a ladder of three stars rising over a disc of the theme's colours.
            art::Surface s(256, 256);
            cairo_t* cr = s.cr();
            cairo_arc(cr, 128, 132, 110, 0, 2 * art::kPi);
            art::FillVertical(cr, art::Lighten(c, 0.5), art::Shade(c, 0.8), 22, 242);
            cairo_new_path(cr);
            cairo_new_path(cr);
            cairo_arc(cr, 128, 132, 110, 0, 2 * art::kPi);
            art::Set(cr, art::Hex(0xd99a22));
            cairo_set_line_width(cr, 10);
            cairo_stroke(cr);
            const double at[3][3] = {{70, 188, 34}, {128, 138, 42}, {186, 80, 52}};
            for (auto& p : at) {
                art::Star(cr, p[0], p[1], p[2], p[2] * 0.45);
                art::FillVertical(cr, art::Hex(0xfff1a0), art::Hex(0xf2a22a), p[1] - p[2], p[1] + p[2]);
            cairo_new_path(cr);
                art::Star(cr, p[0], p[1], p[2], p[2] * 0.45);
                art::Set(cr, art::Hex(0x9a5a12));
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
            }
            sprites.push_back({"Sprites/NewMerge/PassIcon_" + std::to_string(theme), s.Image()});
        }
    }
    return sprites;
}

std::vector<TextFile> MergeGiftButtonIconSkeletons() {
    std::vector<TextFile> files;
    for (int theme : kMergeThemes)
        for (const char* kind : {"GiftIcon_", "PassIcon_"}) {
            const std::string name = kind + std::to_string(theme);
            nlohmann::ordered_json skeleton = {
                {"name", name},
                {"animations", nlohmann::ordered_json::array({{{"name", "idle"}, {"duration", 1.6}, {"loop", true},
                                                               {"image", "Sprites/NewMerge/" + name}}})}};
            files.push_back({"Spines/NewMerge/" + name + ".json", skeleton.dump()});
        }
    return files;
}

}  // namespace contentgen
