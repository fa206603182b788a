// The live events' date table ("Config/LoopActivity/LoopActivity": 12-day windows two days apart,
// the merge themes and the dig themes in turn, from 2 June 2025 to the end of 2031) and each
// theme's event avatar and frame ("Head/head_<id>", "Head/headFrame_<id>").
#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "Art.h"
#include "Generators.h"

namespace contentgen {

namespace {

constexpr std::int64_t kDayMs = 86'400'000;
constexpr int kWindowDays = 12;
constexpr int kGapDays = 2;

std::int64_t DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct EventTheme {
    int theme;
    int kind;  // 1 dig, 2 merge
    const char* emoji;
    unsigned colour;
};

// The turn: seven merge themes with a dig theme after every second one or so.
constexpr std::array<EventTheme, 11> kTurn = {{
    {20000, 2, "\U0001F33E", 0xe8a33d},  // Thanksgiving: a sheaf
    {10000, 1, "\U0001F383", 0xf07f22},  // Halloween: a pumpkin lantern
    {20001, 2, "\U0001F49D", 0xf06292},  // Valentine: a heart with a ribbon
    {20002, 2, "\U0001F95A", 0xc792ea},  // Easter: an egg
    {10001, 1, "\u26C4", 0x6fb6e8},      // Winter: a snowman
    {20003, 2, "\U0001F33B", 0x7cc05a},  // Garden: a sunflower
    {20004, 2, "\U0001F484", 0xe8b84a},  // Beauty time: a lipstick
    {10002, 1, "\U0001F337", 0xf2c94c},  // Spring: a tulip
    {20005, 2, "\U0001F389", 0x4a9be8},  // Celebration: a party popper
    {20006, 2, "\U0001F370", 0xe8c27a},  // Dessert: a cake
    {10003, 1, "\U0001F3D6", 0x52c7cf},  // Summer: a beach
}};

}  // namespace

std::vector<TextFile> MergeButtonIconSkeletons() {
    std::vector<TextFile> files;
    for (const EventTheme& t : kTurn) {
        if (t.kind != 2) continue;
        const std::string name = "Icon_" + std::to_string(t.theme);
        nlohmann::ordered_json skeleton = {
            {"name", name},
            {"animations", nlohmann::ordered_json::array({{{"name", "idle"}, {"duration", 1.6}, {"loop", true},
                                                           {"image", "Sprites/NewMerge/" + name}}})}};
        files.push_back({"Spines/NewMerge/" + name + ".json", skeleton.dump()});
    }
    return files;
}

std::vector<WelcomeSprite> MergeButtonIconSprites() {
    std::vector<WelcomeSprite> sprites;
    for (const EventTheme& t : kTurn) {
        if (t.kind != 2) continue;
        // The merge button's badge: a domed disc of the theme's colour in a golden rim, a soft
        // highlight, the theme's item in the middle and two sparkles.
        const art::Colour c = art::Hex(t.colour);
        art::Surface s(256, 256);
        cairo_t* cr = s.cr();
        cairo_arc(cr, 128, 134, 112, 0, 2 * art::kPi);
        art::Set(cr, {0, 0, 0, 0.18});
        cairo_fill(cr);
        cairo_arc(cr, 128, 126, 112, 0, 2 * art::kPi);
        art::FillVertical(cr, art::Hex(0xffe27a), art::Hex(0xc98a1c), 14, 238);
        cairo_new_path(cr);
        cairo_arc(cr, 128, 126, 98, 0, 2 * art::kPi);
        art::FillVertical(cr, art::Lighten(c, 0.45), art::Shade(c, 0.8), 28, 224);
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, 128, 84);
        cairo_scale(cr, 1.0, 0.45);
        cairo_arc(cr, 0, 0, 70, 0, 2 * art::kPi);
        cairo_restore(cr);
        art::Set(cr, {1, 1, 1, 0.28});
        cairo_fill(cr);
        art::DrawEmoji(s, t.emoji, 128, 130, 132);
        for (auto [x, y, r] : {std::tuple{196.0, 58.0, 13.0}, {62.0, 190.0, 9.0}}) {
            cairo_move_to(cr, x, y - r * 2);
            cairo_curve_to(cr, x, y - r * 0.4, x + r * 0.4, y, x + r * 2, y);
            cairo_curve_to(cr, x + r * 0.4, y, x, y + r * 0.4, x, y + r * 2);
            cairo_curve_to(cr, x, y + r * 0.4, x - r * 0.4, y, x - r * 2, y);
            cairo_curve_to(cr, x - r * 0.4, y, x, y - r * 0.4, x, y - r * 2);
            cairo_close_path(cr);
            art::Set(cr, {1, 1, 0.92, 0.95});
            cairo_fill(cr);
        }
        sprites.push_back({"Sprites/NewMerge/Icon_" + std::to_string(t.theme), s.Image()});
    }
    // The how-to sheet's arrow between two steps: a thick curved arrow pointing right, golden with
    // a dark rim and a light edge.
    {
        art::Surface s(220, 130);
        cairo_t* cr = s.cr();
        cairo_move_to(cr, 20, 100);
        cairo_curve_to(cr, 60, 30, 120, 24, 160, 50);
        cairo_line_to(cr, 150, 18);
        cairo_line_to(cr, 204, 72);
        cairo_line_to(cr, 136, 96);
        cairo_line_to(cr, 146, 70);
        cairo_curve_to(cr, 112, 54, 70, 60, 44, 110);
        cairo_close_path(cr);
        art::FillVertical(cr, art::Hex(0xffe27a), art::Hex(0xf2a22a), 18, 110);
        art::Set(cr, art::Hex(0x9a5a12));
        cairo_set_line_width(cr, 5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        sprites.push_back({"Sprites/NewMerge/TipArrow", s.Image()});
    }
    return sprites;
}

int LoopEventHeadId(int theme) {
    return theme < 20000 ? 300 + (theme - 10000) : 310 + (theme - 20000);
}

int LoopEventHeadFrameId(int theme) {
    return theme < 20000 ? 1400 + (theme - 10000) : 1410 + (theme - 20000);
}

TextFile LoopActivityTableFile() {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    const std::int64_t last = DaysFromCivil(2032, 1, 1) * kDayMs;
    int id = 1;
    for (std::int64_t start = DaysFromCivil(2025, 6, 2) * kDayMs; start + kWindowDays * kDayMs <= last;
         start += (kWindowDays + kGapDays) * kDayMs, ++id) {
        const EventTheme& t = kTurn[static_cast<size_t>(id - 1) % kTurn.size()];
        rows.push_back({{"ID", id},
                        {"StartTime", start},
                        {"EndTime", start + kWindowDays * kDayMs},
                        {"ActivityId", t.kind},
                        {"ThemeId", t.theme},
                        {"HeadId", LoopEventHeadId(t.theme)},
                        {"HeadFrameId", LoopEventHeadFrameId(t.theme)},
                        // A gallery picture, a different one each window.
                        {"PictureId", 1 + (id * 7) % 30},
                        {"ThemeKey", t.theme},
                        {"UnlockType", t.kind == 1 ? 4 : 5}});
    }
    return {"Config/LoopActivity/LoopActivity.json", rows.dump(1) + "\n"};
}

std::vector<WelcomeSprite> LoopActivitySprites() {
    std::vector<WelcomeSprite> sprites;
    for (const EventTheme& t : kTurn) {
        const art::Colour c = art::Hex(t.colour);
        {
            // The avatar: the theme's emblem on a disc of its colour.
            art::Surface s(256, 256);
            cairo_arc(s.cr(), 128, 128, 120, 0, 2 * art::kPi);
            art::FillVertical(s.cr(), art::Lighten(c, 0.35), art::Shade(c, 0.85), 8, 248);
            cairo_new_path(s.cr());
            art::DrawEmoji(s, t.emoji, 128, 132, 168);
            sprites.push_back({"Head/head_" + std::to_string(LoopEventHeadId(t.theme)), s.Image()});
        }
        {
            // The frame: a ring in the theme's colour with a light inner rim and the emblem on top.
            art::Surface s(256, 256);
            cairo_t* cr = s.cr();
            cairo_arc(cr, 128, 128, 119, 0, 2 * art::kPi);
            art::Set(cr, art::Shade(c, 0.9));
            cairo_set_line_width(cr, 16);
            cairo_stroke(cr);
            cairo_arc(cr, 128, 128, 107, 0, 2 * art::kPi);
            art::Set(cr, {1, 1, 1, 0.8});
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            cairo_arc(cr, 128, 22, 22, 0, 2 * art::kPi);
            art::Set(cr, art::Lighten(c, 0.5));
            cairo_fill(cr);
            art::DrawEmoji(s, t.emoji, 128, 22, 34);
            sprites.push_back({"Head/headFrame_" + std::to_string(LoopEventHeadFrameId(t.theme)), s.Image()});
        }
    }
    return sprites;
}

}  // namespace contentgen
