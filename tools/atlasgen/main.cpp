// Writes the sprite atlases (colour icons of the emoji font, plates drawn with cairo), their single sprites and the shader descriptions into the
// default content folder:
//
//   SpriteAtlas/<atlas>.atlas.json, SpriteAtlas/<atlas>.png   one packed page per atlas
//   ResourcesAssets/Textures/Atlas/<atlas>/<sprite>.png       each sprite on its own
//   Shaders/<name>.json                                       material effects standing in for shaders
//
// Usage: tessavel_atlasgen --out DIR
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "../contentgen/Art.h"
#include "../contentgen/Decorations.h"
#include "../contentgen/Raster.h"
#include "BoardGameArt.h"
#include "RankArt.h"
#include "WaBaoArt.h"
#include "engine/assets/ImageCodec.h"

namespace fs = std::filesystem;
namespace art = contentgen::art;

namespace {

enum class Shape { Icon, Button, Panel };

struct SpriteDef {
    std::string name;
    Shape shape;
    // A fixed colour instead of the one hashed from the name.
    std::optional<contentgen::Rgb> tint = std::nullopt;
    // A fixed face colour for a plate, a ribbon or a medallion (drawn as such, unlike a tint).
    std::optional<contentgen::Rgb> face = std::nullopt;
    // A nine-slice border (left, bottom, right, top), for plates shown larger than drawn.
    std::optional<std::array<int, 4>> border = std::nullopt;
};

struct AtlasDef {
    std::string name;
    std::vector<SpriteDef> sprites;
};

std::vector<SpriteDef> Icons(std::initializer_list<const char*> names, Shape shape = Shape::Icon) {
    std::vector<SpriteDef> out;
    for (const char* n : names) out.push_back({n, shape});
    return out;
}

std::vector<SpriteDef> Icons(const std::vector<std::string>& names, Shape shape = Shape::Icon) {
    std::vector<SpriteDef> out;
    for (const std::string& n : names) out.push_back({n, shape});
    return out;
}

std::vector<SpriteDef> Numbered(const std::string& pattern, int from, int to, Shape shape = Shape::Icon) {
    std::vector<SpriteDef> out;
    for (int i = from; i <= to; ++i) {
        std::string name = pattern;
        name.replace(name.find("{0}"), 3, std::to_string(i));
        out.push_back({name, shape});
    }
    return out;
}

std::vector<SpriteDef> Bordered(std::vector<SpriteDef> sprites, std::array<int, 4> border) {
    for (SpriteDef& s : sprites) s.border = border;
    return sprites;
}

// The board backgrounds' strip colours (GameTools::GetGameBgColor), so that each picture and
// its strip belong together.
constexpr unsigned char kGameBgRgb[8][3] = {{250, 250, 250}, {235, 238, 243}, {226, 247, 228},
                                            {252, 240, 228}, {93, 122, 162},  {153, 95, 84},
                                            {87, 51, 35},    {61, 59, 60}};

std::vector<SpriteDef> GameBackgrounds(const std::string& prefix) {
    std::vector<SpriteDef> out;
    for (int i = 1; i <= 8; ++i) {
        const unsigned char* c = kGameBgRgb[i - 1];
        out.push_back({prefix + std::to_string(i), Shape::Panel,
                       contentgen::Rgb{c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f}});
    }
    return out;
}

// Plates, ribbons and medallions of a fixed colour.
std::vector<SpriteDef> Faced(std::initializer_list<std::pair<const char*, unsigned>> named, Shape shape,
                             std::optional<std::array<int, 4>> border = std::nullopt) {
    std::vector<SpriteDef> out;
    for (const auto& [name, rgb] : named)
        out.push_back({name, shape, std::nullopt,
                       contentgen::Rgb{((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f},
                       border});
    return out;
}

// The daily bonus's holiday sets: the card, its bottom, a slot's card and the inner panel
// (frame_01 to _04), the bar's trough and the ladder's point, in each theme's colours.
std::vector<SpriteDef> DailyBonusTheme(const std::string& prefix, unsigned card, unsigned bottom, unsigned slot,
                                       unsigned inner, unsigned trough, unsigned point) {
    auto rgb = [](unsigned c) {
        return contentgen::Rgb{((c >> 16) & 0xff) / 255.0f, ((c >> 8) & 0xff) / 255.0f, (c & 0xff) / 255.0f};
    };
    const std::array<int, 4> frame{56, 56, 56, 56}, bar{36, 0, 36, 0};
    return {{prefix + "_bonus_frame_01", Shape::Panel, std::nullopt, rgb(card), frame},
            {prefix + "_bonus_frame_02", Shape::Panel, std::nullopt, rgb(bottom), frame},
            {prefix + "_bonus_frame_03", Shape::Panel, std::nullopt, rgb(slot), frame},
            {prefix + "_bonus_frame_04", Shape::Panel, std::nullopt, rgb(inner), frame},
            {prefix + "_bonus_progress_01", Shape::Button, std::nullopt, rgb(trough), bar},
            {prefix + "_bonus_progress_04", Shape::Icon, std::nullopt, rgb(point)}};
}

std::vector<SpriteDef> Join(std::initializer_list<std::vector<SpriteDef>> parts) {
    std::vector<SpriteDef> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

const std::vector<AtlasDef>& Atlases() {
    static const std::vector<AtlasDef> atlases = {
        {"Common",
         Join({Icons({"Coin", "IconGold_05", "IconPicture", "IconPicture_02", "IconZoom", "icon_BowTie",
                      "sticker_icon_magic", "spring_icon_magic", "dice_icon_dice_01", "home_btn_mask"}),
               // The live events' items by theme (the merge boxes' items and the dig themes' tools).
               Icons({"icon_sickle", "icon_Crayon", "icon_Crayon1", "icon_flower", "icon_dessert",
                      "winter_icon_magic", "summer_icon_magic"}),
               Numbered("IconProp_{0}", 1, 9), Icons({"IconProp_12", "IconProp_14"}), Numbered("Icon{0}", 1, 5),
               // The combo bar's coin piles, one coin more each cycle (IconGold_05 above is the fifth).
               Numbered("IconGold_0{0}", 1, 4),
               // The leaderboard's podium chests.
               Numbered("ranking_icon_box_0{0}", 1, 3),
               // The reward tooltips' small item icons.
               Numbered("GamePropIconLittle{0}", 1, 9),
               // The loading screen's tip icons (IconZoom above is the fifth).
               Icons({"IconClear", "IconChangeBgUnSelected", "PropIcon1", "PropIcon3"}),
               // The task board's kinds, by TaskType + 1.
               Numbered("task_icon_dec_{0}", 1, 9),
               // The in-level top bar's pause button.
               Icons({"IconPause"}),
               // The next-level button of My Puzzles by the level's difficulty: normal, hard, super hard;
               // and the stage mode's, in blue.
               Faced({{"cm_btn_special_g", 0x43b649}, {"cm_btn_special_p", 0x9a5ae0}, {"cm_btn_special_r", 0xe2434b},
                      {"cm_btn_special_b", 0x2f8fd8}},
                     Shape::Button, std::array<int, 4>{40, 40, 40, 40}),
               // The common buttons in the colours their names give, and the holiday title ribbons.
               Faced({{"cm_btn_green", 0x4cb84f}, {"cm_btn_yellow", 0xf7b928}, {"cm_btn_ash", 0xa3a7ad}}, Shape::Button,
                     std::array<int, 4>{40, 40, 40, 40}),
               Faced({{"cm_ribbon_orange", 0xf5892a}, {"cm_ribbon_blue02", 0x3a86d8}, {"cm_ribbon_pink02", 0xe8679b}},
                     Shape::Button)})},
        {"Game",
         Join({Icons({"triangle_select", "ChangeBgCard"}), Icons({"GameBg", "TriangleBg"}, Shape::Panel),
               // The combo count's badges (1 to 5 and more) and the combo bar's magnet.
               Numbered("ranking_combo_eff_0{0}", 1, 5), Icons({"combo_magnet"}),
               GameBackgrounds("GameBg"), GameBackgrounds("TriangleBg")})},
        // The leaderboard: row plates (1 to 3 the podium highlights, 4 the player, 5 the card),
        // medals, tier headers and list backgrounds, trophies, zone bubbles and the rules' steps.
        {"Rank", Join({Numbered("ranking_badge_0{0}", 1, 4), Numbered("ranking_icon_badge_0{0}", 1, 3),
                       Numbered("ranking_icon_trophy_0{0}", 1, 4),
                       Bordered(Numbered("ranking_frame_bg_0{0}", 1, 5), {48, 48, 48, 48}),
                       Bordered(Numbered("ranking_frame_top_0{0}", 1, 4), {60, 60, 60, 60}),
                       Bordered(Numbered("ranking_frame_second_0{0}", 1, 4), {50, 50, 50, 50}),
                       Bordered(Numbered("ranking_tips_0{0}", 1, 3), {50, 40, 50, 40}),
                       Bordered(Icons({"ranking_combo_bg"}), {36, 30, 36, 30}),
                       Icons({"ranking_icon_arrow", "ranking_arrow_downgrade", "ranking_icon_tick",
                              "ranking_icon_clock"}),
                       Numbered("ranking_tip_step_0{0}", 1, 3)})},
        // The dig screen: page arrows, wand plates, tools, ribbons and titles of the four themes.
        {"WaBao", Icons(atlasgen::WaBaoSpriteNames())},
        // "dice_icon_0" + count: the decoration rewards' icons, as the reward views name them.
        {"Christmas", Join({Icons({"dice", "dice_icon_little"}), Numbered("dice_icon_{0}", 0, 6),
                            Numbered("dice_icon_0{0}", 1, 6),
                            // The pass ladder's number badges (done, current, locked, the last
                            // level's star) and the current row's frame.
                            Icons({"dice_circle_01", "dice_circle_02", "dice_circle_03", "dice_circle_05"}),
                            Bordered(Icons({"dice_frame_illustrate_03"}), {48, 48, 48, 48}),
                            // The board's event cards: three point cards, the clock of Back, the dice.
                            Numbered("dice_card_img_0{0}", 1, 5)})},
        // The board's special slots: the bubble game's cash, the treasure house's treasures, bars and plates.
        {"BoardGame", Join({Numbered("cash_0{0}", 1, 4), Numbered("treasure_0{0}", 1, 3),
                            Icons({"point_icon", "clock_icon", "tip_arrow"}),
                            Bordered(Icons({"shoot_time_bg", "shoot_time_fill"}), {28, 0, 28, 0}),
                            Bordered(Icons({"shoot_score_plate", "treasure_line_bg", "treasure_line_done",
                                            "card_panel_bg"}),
                                     {40, 40, 40, 40})})},
        {"Christmast", Icons({"dice", "dice_icon_little"})},
        {"Daily", Icons({"IconFragments_02"})},
        // The task board: its button's icon, the star, the clock, the done mark, the milestone
        // chests (coins, then the three boxes), and the holiday sets' front frames and bar troughs.
        {"DailyTask",
         Join({Icons({"task_icon", "task_star", "task_clock", "task_done", "task_box_coin", "task_box_01",
                      "task_box_02", "task_box_03"}),
               Faced({{"summer_task_frame_02", 0x7fd6e8}, {"father_task_frame_02", 0x6cbf8a},
                      {"cup_task_frame_02", 0x6aa6e6}},
                     Shape::Panel, std::array<int, 4>{56, 56, 56, 56}),
               Faced({{"task_progress_01", 0x2a8fb8}, {"father_task_progress_01", 0x1f6b45},
                      {"cup_task_progress_01", 0x1e5a9e}},
                     Shape::Button, std::array<int, 4>{36, 0, 36, 0})})},
        {"DailyBonus",
         Join({Icons({"bonus_icon", "bonus_video", "bonus_lock", "bonus_wait", "bonus_done"}),
               Icons({"title_bg"}, Shape::Button),
               DailyBonusTheme("summer", 0xffe7b0, 0x7fd6e8, 0xfff6dc, 0xfff0c8, 0x2a8fb8, 0xffb03a),
               DailyBonusTheme("father", 0xd9efd9, 0x6cbf8a, 0xf4fbef, 0xe8f5e2, 0x1f6b45, 0x2f9a5c),
               DailyBonusTheme("cup", 0xd8e8fb, 0x6aa6e6, 0xf2f7ff, 0xe4efff, 0x1e5a9e, 0x2f7fd0)})},
        // The buy buttons' icons are named by the decoration table.
        {"HelpGame", Join({Icons({"role_icon"}), Icons(contentgen::DecorationIcons())})},
        // The profile grid's frame plates (the first frame's in a warmer colour), its lock covers,
        // the name's pencil and the expiring frames' clock.
        {"ModifyUserInfo",
         Join({Faced({{"head_img_01", 0xfff3df}, {"head_img_02", 0xffdca0}}, Shape::Panel,
                     std::array<int, 4>{48, 48, 48, 48}),
               Icons({"head_lock", "head_pencil", "head_time"})})},
        {"CompAllLevelGamePlay",
         Join({Icons({"stage_icon"}), Icons({"stage_frame_board_mask"}, Shape::Panel)})},
        {"SelectDifficulty", Numbered("difficulty_{0}", 0, 3, Shape::Button)},
        {"Achievement", Icons({"achievement_icon"})},
    };
    return atlases;
}

uint32_t Hash(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// The combo sprites: a star badge per count in the count's colour, a pile of n coins, a magnet.
std::optional<engine::PixelImage> RenderCombo(const std::string& name) {
    auto rgba = [](unsigned rgb, uint8_t a = 255) {
        return engine::Color32(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), a);
    };
    const std::string badge = "ranking_combo_eff_0", pile = "IconGold_0";
    if (name.rfind(badge, 0) == 0) {
        static const unsigned kRim[5] = {0x1f9e4a, 0x4a5fd0, 0x9a2fd6, 0xe0651a, 0xe02fb8};
        static const unsigned kCore[5] = {0x8cf0a0, 0xa8b8ff, 0xd9a0ff, 0xffc07a, 0xff9ee6};
        const int i = std::clamp(std::atoi(name.c_str() + badge.size()), 1, 5) - 1;
        contentgen::Canvas c(160, 160);
        auto star = [&](float outer, float inner, engine::Color32 colour) {
            std::vector<std::pair<float, float>> pts;
            for (int k = 0; k < 24; ++k) {
                const float r = (k % 2 == 0 ? outer : inner);
                const float a = -1.5707963f + float(k) * 3.14159265f / 12;
                pts.push_back({80 + r * std::cos(a), 80 + r * std::sin(a)});
            }
            c.FillPolygon(pts, colour);
        };
        star(79, 52, rgba(kRim[i]));
        star(66, 44, rgba(kCore[i]));
        c.FillCircle(80, 80, 38, rgba(kRim[i]));
        c.FillCircle(80, 80, 30, rgba(0xffffff));
        c.DrawLabel(std::to_string(i + 1) + (i == 4 ? "+" : ""), 80, 80, 6, rgba(kRim[i]));
        return c.image();
    }
    if (name.rfind(pile, 0) == 0) {
        const int n = std::clamp(std::atoi(name.c_str() + pile.size()), 1, 5);
        contentgen::Canvas c(96, 96);
        // Coins stacked from the bottom, each a gold disc seen from the side.
        for (int k = 0; k < n; ++k) {
            const float cx = 48 + float((k % 2) * 2 - 1) * (n > 1 ? 6.0f : 0.0f);
            const float cy = 80 - float(k) * 12;
            c.FillRoundedRect(cx - 30, cy - 9, cx + 30, cy + 9, 9, rgba(0xa8700c));
            c.FillRoundedRect(cx - 28, cy - 10, cx + 28, cy + 5, 8, rgba(0xf5c518));
        }
        c.FillCircle(48, 80 - float(n) * 12 - 4, 18, rgba(0xa8700c));
        c.FillCircle(48, 80 - float(n) * 12 - 4, 14, rgba(0xffdc4a));
        return c.image();
    }
    if (name == "combo_magnet") {
        contentgen::Canvas c(96, 96);
        // A horseshoe: the outer arc out and the inner arc back, the legs up to silver tips.
        std::vector<std::pair<float, float>> u = {{84, 8}};
        for (int k = 0; k <= 16; ++k) {
            const float a = float(k) * 3.14159265f / 16;
            u.push_back({48 + 36 * std::cos(a), 50 + 36 * std::sin(a)});
        }
        u.push_back({12, 8});
        u.push_back({30, 8});
        for (int k = 16; k >= 0; --k) {
            const float a = float(k) * 3.14159265f / 16;
            u.push_back({48 + 18 * std::cos(a), 50 + 18 * std::sin(a)});
        }
        u.push_back({66, 8});
        c.FillPolygon(u, rgba(0xc62828));
        c.FillRoundedRect(12, 2, 30, 18, 2, rgba(0xdfe6ee));
        c.FillRoundedRect(66, 2, 84, 18, 2, rgba(0xdfe6ee));
        return c.image();
    }
    return std::nullopt;
}

// The emoji of the colour icon font each icon shows, by the icon's name (the first entry whose
// name the icon's begins with). Icons without one are drawn with cairo below.
struct EmojiIcon {
    const char* prefix;
    const char* emoji;
};
constexpr EmojiIcon kEmojiIcons[] = {
    {"Coin", "\U0001FA99"}, {"IconGold_05", "\U0001F4B0"}, {"IconPicture", "\U0001F5BC"},
    {"IconZoom", "\U0001F50D"}, {"icon_BowTie", "\U0001F380"}, {"sticker_icon_magic", "\U0001FA84"},
    {"spring_icon_magic", "\U0001FA84"}, {"dice", "\U0001F3B2"},
    // Items by ItemType: 1 hint, 2 free hint, 3 preview, 4 free area, 5 area, 6 free preview, 7 photo,
    // 8 double coins, 9 magnet, 12 magic wand, 14 mystery box.
    {"IconProp_12", "\U0001FA84"}, {"IconProp_14", "\U0001F381"}, {"IconProp_1", "\U0001F4A1"},
    {"IconProp_2", "\U0001F4A1"}, {"IconProp_3", "\U0001F441"}, {"IconProp_4", "\U0001F532"},
    {"IconProp_5", "\U0001F532"}, {"IconProp_6", "\U0001F441"}, {"IconProp_7", "\U0001F4F7"},
    {"IconProp_8", "\U0001F4B0"}, {"IconProp_9", "\U0001F9F2"}, {"GamePropIconLittle1", "\U0001F4A1"},
    {"GamePropIconLittle2", "\U0001F4A1"}, {"GamePropIconLittle3", "\U0001F441"},
    {"GamePropIconLittle4", "\U0001F532"}, {"GamePropIconLittle5", "\U0001F532"},
    {"GamePropIconLittle6", "\U0001F441"}, {"GamePropIconLittle7", "\U0001F4F7"},
    {"GamePropIconLittle8", "\U0001F4B0"}, {"GamePropIconLittle9", "\U0001F9F2"},
    // The gift-box rewards' coin piles, smallest to largest.
    {"Icon1", "\U0001FA99"}, {"Icon2", "\U0001FA99"}, {"Icon3", "\U0001F4B0"}, {"Icon4", "\U0001F4B0"},
    {"Icon5", "\U0001F48E"}, {"IconClear", "\U0001F9F9"}, {"IconChangeBgUnSelected", "\U0001F3A8"},
    {"IconPause", "\u23F8\uFE0F"},
    {"PropIcon1", "\U0001F4A1"}, {"PropIcon3", "\U0001F441"}, {"ChangeBgCard", "\U0001F3A8"},
    {"combo_magnet", "\U0001F9F2"}, {"ranking_badge_0", "\U0001F3C5"}, {"ranking_icon_badge_0", "\U0001F396"},
    {"ranking_icon_box_0", "\U0001F381"}, {"ranking_icon_trophy_0", "\U0001F3C6"},
    {"spring_icon_book", "\U0001F4D6"}, {"sticker_btn_arrow", "\u27A1"}, {"winter_btn_arrow", "\u27A1"},
    {"sticker_frame_dec_01", "\u2728"}, {"sticker_bg_dec_01", "\U0001F338"}, {"sticker_bg_dec_02", "\U0001F33C"},
    {"IconFragments_02", "\U0001F9E9"}, {"task_star", "\u2B50"},
    {"task_clock", "\u23F0"}, {"task_done", "\u2705"}, {"task_box_coin", "\U0001F4B0"},
    {"task_box_01", "\U0001F381"}, {"task_box_02", "\U0001F48E"}, {"task_box_03", "\U0001F3C6"}, {"bonus_icon", "\U0001F4C5"},
    {"bonus_video", "\U0001F3AC"}, {"bonus_lock", "\U0001F512"}, {"bonus_wait", "\u23F3"}, {"bonus_done", "\u2705"},
    // The task kinds: login, levels, pieces, daily pictures, combos, chapters, decorations, coins gained and spent.
    {"task_icon_dec_1", "\U0001F4C5"}, {"task_icon_dec_2", "\U0001F3C1"}, {"task_icon_dec_3", "\U0001F9E9"},
    {"task_icon_dec_4", "\U0001F5BC"}, {"task_icon_dec_5", "\U0001F525"}, {"task_icon_dec_6", "\U0001F4D6"},
    {"task_icon_dec_7", "\U0001F6CB"}, {"task_icon_dec_8", "\U0001FA99"}, {"task_icon_dec_9", "\U0001F6CD"},
    // After the kinds' icons, whose names begin with it.
    {"task_icon", "\U0001F4CB"},
    {"head_lock", "\U0001F512"}, {"head_pencil", "\u270F\uFE0F"},
    {"head_time", "\u23F3"},
    {"role_icon", "\U0001F469"}, {"stage_icon", "\U0001F5FA"}, {"achievement_icon", "\U0001F3C6"},
    // The live events' items: a crayon (and the party's red one), a tulip, a cupcake, the winter pick.
    {"icon_Crayon1", "\U0001F58D"}, {"icon_Crayon", "\U0001F58D"}, {"icon_flower", "\U0001F337"},
    {"icon_dessert", "\U0001F9C1"}, {"winter_icon_magic", "\u26CF\uFE0F"},
};
// The avatars of the profile, one face each.
constexpr const char* kHeads[] = {"\U0001F600", "\U0001F60A", "\U0001F60E", "\U0001F973",
                                  "\U0001F431", "\U0001F436", "\U0001F98A", "\U0001F43C"};

// A buy button's icon shows what the decoration is: the broom of a clean-up, the new outfit of the
// resident, and for furniture the object the scene draws at that point.
std::optional<std::string> DecorationEmoji(const std::string& name) {
    for (const contentgen::ChapterSpec& chapter : contentgen::Chapters())
        for (const contentgen::DecorationSpec& d : chapter.decorations) {
            if (contentgen::DecorationIcon(contentgen::DecorationId(chapter, d)) != name) continue;
            if (d.type == 3) return std::string("\U0001F9F9");
            if (d.type == 2) return std::string("\U0001F457");
            return contentgen::FurnitureEmoji(contentgen::FurnitureOf(chapter.id, d.number));
        }
    return std::nullopt;
}

std::optional<std::string> EmojiOf(const std::string& name) {
    if (auto deco = DecorationEmoji(name)) return deco;
    const std::string head = "head_img_0";
    if (name.rfind(head, 0) == 0) return std::string(kHeads[(std::atoi(name.c_str() + head.size()) + 7) % 8]);
    for (const EmojiIcon& icon : kEmojiIcons)
        if (name == icon.prefix || (name.rfind(icon.prefix, 0) == 0 && !std::isdigit(static_cast<unsigned char>(
                                                                          name[std::strlen(icon.prefix)]))))
            return std::string(icon.emoji);
    for (const EmojiIcon& icon : kEmojiIcons)
        if (name.rfind(icon.prefix, 0) == 0) return std::string(icon.emoji);
    return std::nullopt;
}

constexpr int kIconSide = 170;

// A title ribbon: a banner with its ends folded back behind it, in `rgb`.
engine::PixelImage RenderRibbon(contentgen::Rgb rgb) {
    constexpr int kW = 520, kH = 150;
    const art::Colour face{rgb.r, rgb.g, rgb.b, 1};
    art::Surface s(kW, kH);
    cairo_t* cr = s.cr();
    for (int side : {-1, 1}) {
        // The tail behind each end, with its swallow-tail notch, and the fold's shadow.
        const double x0 = side < 0 ? 4 : kW - 4, x1 = side < 0 ? 96 : kW - 96;
        cairo_move_to(cr, x0, 44);
        cairo_line_to(cr, x1, 44);
        cairo_line_to(cr, x1, 136);
        cairo_line_to(cr, x0, 136);
        cairo_line_to(cr, x0 + side * -30, 90);
        cairo_close_path(cr);
        art::FillVertical(cr, art::Shade(face, 0.78), art::Shade(face, 0.62), 44, 136);
        cairo_new_path(cr);
        cairo_move_to(cr, x1, 116);
        cairo_line_to(cr, x1 + side * -34, 116);
        cairo_line_to(cr, x1, 136);
        cairo_close_path(cr);
        art::Set(cr, art::Shade(face, 0.45));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 62, 16);
    cairo_curve_to(cr, 200, 4, 320, 4, kW - 62, 16);
    cairo_line_to(cr, kW - 62, 116);
    cairo_curve_to(cr, 320, 104, 200, 104, 62, 116);
    cairo_close_path(cr);
    art::FillVertical(cr, art::Lighten(face, 0.25), art::Shade(face, 0.9), 6, 116);
    art::Set(cr, art::Shade(face, 0.7));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_move_to(cr, 76, 30);
    cairo_curve_to(cr, 200, 20, 320, 20, kW - 76, 30);
    art::Set(cr, {1, 1, 1, 0.35});
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    return s.Image();
}

// The event tools the icon font has no picture of: the harvest's sickle and the beach's shovel.
std::optional<engine::PixelImage> RenderEventTool(const std::string& name) {
    const bool sickle = name == "icon_sickle";
    if (!sickle && name != "summer_icon_magic") return std::nullopt;
    art::Surface s(kIconSide, kIconSide);
    cairo_t* cr = s.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const art::Colour wood = art::Hex(0xa0622d), woodDark = art::Hex(0x6b3f1d);
    if (sickle) {
        // The crescent blade: an outer arc and an inner one, steel with a bright edge.
        cairo_new_path(cr);
        cairo_arc(cr, 92, 78, 58, art::kPi * 0.95, art::kPi * 2.25);
        cairo_arc_negative(cr, 100, 70, 42, art::kPi * 2.2, art::kPi * 1.0);
        cairo_close_path(cr);
        art::FillVertical(cr, art::Hex(0xeef3f7), art::Hex(0x8d9aa6), 20, 130);
        art::Set(cr, art::Hex(0x56616b));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        // The handle, down to the left, with its ferrule.
        cairo_move_to(cr, 44, 92);
        cairo_line_to(cr, 22, 152);
        art::Set(cr, woodDark);
        cairo_set_line_width(cr, 20);
        cairo_stroke(cr);
        cairo_move_to(cr, 44, 92);
        cairo_line_to(cr, 22, 152);
        art::Set(cr, wood);
        cairo_set_line_width(cr, 13);
        cairo_stroke(cr);
        cairo_move_to(cr, 46, 86);
        cairo_line_to(cr, 40, 102);
        art::Set(cr, art::Hex(0xc9a227));
        cairo_set_line_width(cr, 16);
        cairo_stroke(cr);
    } else {
        // A beach shovel: a yellow shaft with a grip and a red scoop.
        cairo_move_to(cr, 118, 24);
        cairo_line_to(cr, 74, 104);
        art::Set(cr, art::Hex(0xc98a00));
        cairo_set_line_width(cr, 16);
        cairo_stroke(cr);
        cairo_move_to(cr, 118, 24);
        cairo_line_to(cr, 74, 104);
        art::Set(cr, art::Hex(0xffd23c));
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
        cairo_move_to(cr, 104, 18);
        cairo_line_to(cr, 134, 34);
        art::Set(cr, art::Hex(0x2f86d6));
        cairo_set_line_width(cr, 14);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 66, 92);
        cairo_curve_to(cr, 92, 104, 98, 120, 84, 142);
        cairo_curve_to(cr, 70, 162, 40, 160, 26, 146);
        cairo_curve_to(cr, 14, 132, 24, 110, 42, 96);
        cairo_close_path(cr);
        art::FillVertical(cr, art::Hex(0xff6b57), art::Hex(0xc62828), 90, 160);
        art::Set(cr, art::Hex(0x8e1b1b));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_move_to(cr, 40, 112);
        cairo_curve_to(cr, 50, 104, 62, 102, 70, 104);
        art::Set(cr, {1, 1, 1, 0.55});
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    return s.Image();
}

engine::PixelImage Render(const SpriteDef& def) {
    if (auto rank = atlasgen::RenderRank(def.name)) return *rank;
    if (auto board = atlasgen::RenderBoardGame(def.name)) return *board;
    if (auto combo = RenderCombo(def.name)) return *combo;
    if (auto dig = atlasgen::RenderWaBao(def.name)) return *dig;
    if (auto tool = RenderEventTool(def.name)) return *tool;
    // The spotlights' hole shapes: only their alpha counts. The home button is a rounded square
    // with a tab below, the stage frame a rounded board with a notch at the top.
    struct Round {
        float x0, y0, x1, y1, radius;
    };
    struct Mask {
        const char* name;
        int width, height;
        std::vector<Round> parts;
    };
    static const Mask masks[] = {
        {"home_btn_mask", 192, 192, {{4, 4, 188, 164, 44}, {60, 140, 132, 188, 20}}},
        {"stage_frame_board_mask", 240, 192, {{4, 20, 236, 188, 30}, {80, 4, 160, 40, 14}}},
    };
    for (const Mask& m : masks) {
        if (def.name != m.name) continue;
        contentgen::Canvas mask(m.width, m.height);
        for (const Round& r : m.parts)
            mask.FillRoundedRect(r.x0, r.y0, r.x1, r.y1, r.radius, engine::Color32(255, 255, 255, 255));
        return mask.image();
    }
    // The selection rim of a triangle tile (apex up), drawn behind the tile: a plain triangle.
    if (def.name == "triangle_select") {
        contentgen::Canvas rim(192, 168);
        rim.FillPolygon({{0, 167}, {191, 167}, {96, 0}}, engine::Color32(255, 214, 51, 255));
        return rim.image();
    }
    if (def.shape == Shape::Icon && !def.face) {
        if (auto emoji = EmojiOf(def.name)) return art::Emoji(*emoji, kIconSide, 8);
    }
    if (def.name.rfind("cm_ribbon_", 0) == 0 && def.face) return RenderRibbon(*def.face);
    contentgen::Rgb rgb =
        contentgen::FromHsv(static_cast<float>(Hash(def.name) % 360) / 360.0f, 0.55f, 0.85f);
    if (def.tint) rgb = *def.tint;
    if (def.face) rgb = *def.face;
    const art::Colour face{rgb.r, rgb.g, rgb.b, 1};
    // The board backgrounds: the strip's colour, a faint light from the top, nothing drawn on it.
    if (def.tint) {
        art::Surface s(192, 192);
        cairo_rectangle(s.cr(), 0, 0, 192, 192);
        art::FillVertical(s.cr(), art::Lighten(face, 0.06), art::Shade(face, 0.97), 0, 192);
        return s.Image();
    }
    const int w = def.shape == Shape::Button ? 240 : def.shape == Shape::Panel ? 192 : kIconSide;
    const int h = def.shape == Shape::Icon ? kIconSide : def.shape == Shape::Button ? 96 : 192;
    art::Surface s(w, h);
    if (def.shape == Shape::Icon) {
        // An icon with no emoji: a coloured medallion with a star.
        cairo_arc(s.cr(), w / 2.0, h / 2.0, w / 2.0 - 6, 0, 2 * art::kPi);
        art::FillVertical(s.cr(), art::Lighten(face, 0.3), art::Shade(face, 0.8), 0, h);
        cairo_new_path(s.cr());
        art::Star(s.cr(), w / 2.0, h / 2.0, w * 0.3, w * 0.13);
        art::Set(s.cr(), {1, 1, 1, 0.9});
        cairo_fill(s.cr());
    } else {
        art::Plate(s.cr(), 2, 2, w - 4, h - 6, std::min(w, h) * 0.22, face);
    }
    return s.Image();
}

bool WriteFile(const fs::path& path, const std::string& bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    fs::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return std::cerr << "atlasgen: cannot write " << temp << "\n", false;
    }
    fs::rename(temp, path, ec);
    if (ec) return std::cerr << "atlasgen: cannot write " << path << ": " << ec.message() << "\n", false;
    return true;
}

bool WritePng(const fs::path& path, const engine::PixelImage& image) {
    auto result = engine::ImageCodec::EncodePng(image);
    if (!result.ok()) return std::cerr << "atlasgen: " << path << ": " << result.error << "\n", false;
    return WriteFile(path, std::string(result.bytes.begin(), result.bytes.end()));
}

// Shelf packing into a page 1024 wide; rects come out with the origin at the page's bottom left.
bool WriteAtlas(const fs::path& root, const AtlasDef& atlas) {
    constexpr int kPageWidth = 1024, kPad = 2;
    std::vector<engine::PixelImage> images;
    for (const auto& s : atlas.sprites) images.push_back(Render(s));
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    int x = 0, y = 0, shelf = 0;
    for (const auto& img : images) {
        if (x + img.width > kPageWidth) x = 0, y += shelf + kPad, shelf = 0;
        places.push_back({x, y});
        x += img.width + kPad;
        shelf = std::max(shelf, img.height);
    }
    int pageHeight = y + shelf;
    contentgen::Canvas page(kPageWidth, std::max(1, pageHeight));
    nlohmann::json sprites = nlohmann::json::array();
    bool ok = true;
    for (size_t i = 0; i < images.size(); ++i) {
        const auto& img = images[i];
        for (int row = 0; row < img.height; ++row)
            std::copy_n(img.data.begin() + static_cast<ptrdiff_t>(row) * img.width * 4, img.width * 4,
                        page.image().data.begin() +
                            (static_cast<ptrdiff_t>(places[i].y + row) * kPageWidth + places[i].x) * 4);
        int bottom = pageHeight - places[i].y - img.height;
        nlohmann::json sprite = {{"name", atlas.sprites[i].name}, {"rect", {places[i].x, bottom, img.width, img.height}}};
        if (const auto& b = atlas.sprites[i].border) sprite["border"] = {(*b)[0], (*b)[1], (*b)[2], (*b)[3]};
        sprites.push_back(std::move(sprite));
        ok &= WritePng(
            root / "ResourcesAssets/Textures/Atlas" / atlas.name / (atlas.sprites[i].name + ".png"), img);
    }
    ok &= WritePng(root / "SpriteAtlas" / (atlas.name + ".png"), page.image());
    nlohmann::json doc = {{"texture", "SpriteAtlas/" + atlas.name + ".png"}, {"sprites", sprites}};
    return ok && WriteFile(root / "SpriteAtlas" / (atlas.name + ".atlas.json"), doc.dump(1));
}

}  // namespace

int main(int argc, char** argv) {
    fs::path root;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc)
            root = argv[++i];
        else
            return std::cerr << "usage: tessavel_atlasgen --out DIR\n", 2;
    }
    if (root.empty()) return std::cerr << "usage: tessavel_atlasgen --out DIR\n", 2;
    bool ok = true;
    for (const auto& atlas : Atlases()) ok &= WriteAtlas(root, atlas);
    for (const auto& [key, image] : atlasgen::RankPictures()) ok &= WritePng(root / (key + ".png"), image);
    ok &= WriteFile(root / "Spines/RankBtnSkeleton.json", atlasgen::RankButtonSkeleton());
    for (const auto& [key, image] : atlasgen::BoardGamePictures()) ok &= WritePng(root / (key + ".png"), image);
    for (const auto& [path, json] : atlasgen::BoardGameSkeletons()) ok &= WriteFile(root / path, json);
    ok &= WriteFile(root / "Shaders/ImageGrey.json", R"({"effect": "grey", "amount": 1})");
    // Hidden, so the asset store does not index it.
    ok &= ok && WriteFile(root / "SpriteAtlas/.stamp", "");
    return ok ? 0 : 1;
}
