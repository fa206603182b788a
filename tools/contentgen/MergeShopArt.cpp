// The merge themes' box shop art, which travels in each theme's bundle (the beauty theme's shop
// wears the sweetheart theme's title strip and top frame): the title strip (a ribbon with folded
// ends), the top frame over the free offers, each pack card's background (a framed card in the
// theme's colour, the bigger packs brighter), and each pack's icon: a small, a bigger and a heaped
// pile of the theme's boxes with coins.
#include <cmath>
#include <string>

#include "Art.h"
#include "MergeThemeContent.h"

namespace contentgen {

namespace {

using art::Colour;

struct ShopTheme {
    int theme;
    const char* prefix;  // the card and icon names' start
    const char* strip;   // the title strip under the theme's folder (empty: the common atlas's)
    const char* frame;   // the top frame
    const char* box;     // the theme's box, as the event's icon shows it
    unsigned colour;
    int packs;  // 2: starter and deluxe; 3 with the ultimate pack
};

constexpr ShopTheme kShops[] = {
    // The harvest's orange ribbon comes with its announcement's art.
    {20000, "thanksgiving", "", "thanksgiving_bonus_frame_01", "\U0001F33E", 0xe0892f, 2},
    {20001, "Valentine", "cm_ribbon_pink02", "Valentine_bonus_frame_01", "\U0001F380", 0xe65c8f, 2},
    {20002, "Easter", "cm_ribbon_pink02", "Easter_bonus_frame_01", "\U0001F58D", 0xb57be0, 2},
    {20003, "Garden", "cm_ribbon_green03", "Garden_bonus_frame_01", "\U0001F337", 0x5faa4a, 2},
    {20004, "Beauty", "", "", "\U0001F380", 0xe0a83a, 3},
    {20005, "celebration", "cm_ribbon_red", "celebration_bonus_frame_01", "\U0001F58D", 0x3d86d6, 3},
    {20006, "dessert", "", "dessert_bonus_frame_01", "\U0001F9C1", 0xd9739a, 3},
};

std::string Folder(int theme) {
    return "Textures/Texture/NewMerge/" + std::to_string(theme) + "/";
}

// A ribbon banner: a wide band with its two ends folded back behind it.
engine::PixelImage Ribbon(Colour c) {
    const int w = 900, h = 200;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    for (int side = 0; side < 2; ++side) {
        const double x0 = side == 0 ? 0 : w - 150;
        cairo_move_to(cr, side == 0 ? x0 : x0 + 150, 60);
        cairo_line_to(cr, side == 0 ? x0 + 150 : x0, 60);
        cairo_line_to(cr, side == 0 ? x0 + 150 : x0, 190);
        cairo_line_to(cr, side == 0 ? x0 : x0 + 150, 190);
        cairo_line_to(cr, side == 0 ? x0 + 50 : x0 + 100, 125);
        cairo_close_path(cr);
        art::Set(cr, art::Shade(c, 0.7));
        cairo_fill(cr);
    }
    art::RoundRect(cr, 80, 20, w - 160, 150, 30);
    art::FillVertical(cr, art::Lighten(c, 0.25), art::Shade(c, 0.88), 20, 170);
    cairo_new_path(cr);
    art::RoundRect(cr, 100, 30, w - 200, 40, 18);
    art::Set(cr, {1, 1, 1, 0.25});
    cairo_fill(cr);
    return s.Image();
}

// The frame over the free offers: a rounded plate with a scalloped upper edge.
engine::PixelImage TopFrame(Colour c) {
    const int w = 980, h = 320;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    art::SoftShadow(cr, 10, 30, w - 20, h - 40, 40, 10, 0.3);
    for (int i = 0; i < 9; ++i) {
        cairo_arc(cr, 70 + i * 105.0, 40, 42, 0, 2 * M_PI);
        art::Set(cr, art::Lighten(c, 0.15));
        cairo_fill(cr);
    }
    art::RoundRect(cr, 10, 30, w - 20, h - 40, 40);
    art::FillVertical(cr, art::Lighten(c, 0.2), art::Shade(c, 0.85), 30, h - 10);
    cairo_new_path(cr);
    art::RoundRect(cr, 40, 70, w - 80, h - 110, 28);
    art::Set(cr, {1, 1, 1, 0.18});
    cairo_fill(cr);
    return s.Image();
}

// A pack card: a frame in the theme's colour round a warm inner page with a glow behind the pile.
engine::PixelImage Card(Colour c, int tier) {
    const int w = 820, h = 760;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    const Colour rim = tier == 0 ? art::Shade(c, 0.9) : art::Lighten(c, 0.08 * tier);
    art::SoftShadow(cr, 10, 14, w - 20, h - 24, 48, 10, 0.3);
    art::RoundRect(cr, 8, 8, w - 16, h - 16, 48);
    art::FillVertical(cr, art::Lighten(rim, 0.2), art::Shade(rim, 0.8), 8, h - 8);
    cairo_new_path(cr);
    art::RoundRect(cr, 34, 34, w - 68, h - 68, 34);
    art::FillVertical(cr, art::Hex(0xfff6e4), art::Hex(0xf8dcb0), 34, h - 34);
    cairo_new_path(cr);
    cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2.0, 260, 20, w / 2.0, 260, 300);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.85, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 0.85, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, w / 2.0, 260, 300, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    for (int i = 0; i <= tier; ++i) {
        art::Star(cr, 90 + i * 46.0, 84, 20, 8);
        art::Set(cr, art::Hex(0xffc93a));
        cairo_fill(cr);
    }
    return s.Image();
}

void CoinAt(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    art::Set(cr, art::Hex(0xc98a12));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy - 2, r * 0.88, 0, 2 * M_PI);
    art::FillVertical(cr, art::Hex(0xffe27a), art::Hex(0xf0a81c), cy - r, cy + r);
    cairo_new_path(cr);
}

// The pack's pile: 3, 6 or 10 of the theme's boxes heaped on a bed of coins.
engine::PixelImage PackIcon(const ShopTheme& t, int tier) {
    const int w = 480, h = 400;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    const int coins = 3 + tier * 3;
    for (int i = 0; i < coins; ++i) {
        const double x = w / 2.0 + (i - (coins - 1) / 2.0) * (300.0 / coins) + (i % 2) * 8;
        CoinAt(cr, x, h - 60 - (i % 3) * 10, 34);
    }
    struct Spot {
        double x, y, side;
    };
    static const Spot kSmall[] = {{-80, 250, 150}, {80, 250, 150}, {0, 160, 170}};
    static const Spot kMiddle[] = {{-140, 270, 130}, {0, 270, 140}, {140, 270, 130},
                                   {-70, 170, 150},  {70, 170, 150}, {0, 80, 150}};
    static const Spot kHeap[] = {{-170, 290, 110}, {-60, 290, 120}, {60, 290, 120}, {170, 290, 110},
                                 {-120, 200, 125}, {0, 200, 130},  {120, 200, 125}, {-60, 115, 130},
                                 {60, 115, 130},   {0, 40, 120}};
    const Spot* spots = tier == 0 ? kSmall : tier == 1 ? kMiddle : kHeap;
    const int n = tier == 0 ? 3 : tier == 1 ? 6 : 10;
    for (int i = 0; i < n; ++i) art::DrawEmoji(s, t.box, w / 2.0 + spots[i].x, spots[i].y, spots[i].side);
    return s.Image();
}

// The gift packs' backdrop: a tall page in the theme's colour with soft rays from the top.
engine::PixelImage GiftBackdrop(Colour c) {
    const int w = 1000, h = 1640;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    art::SoftShadow(cr, 16, 20, w - 32, h - 36, 56, 14, 0.35);
    art::RoundRect(cr, 10, 10, w - 20, h - 20, 56);
    art::FillVertical(cr, art::Lighten(c, 0.25), art::Shade(c, 0.8), 10, h - 10);
    cairo_new_path(cr);
    for (int i = 0; i < 12; ++i) {
        const double a0 = M_PI * (0.05 + i * 0.075), a1 = a0 + 0.035;
        cairo_move_to(cr, w / 2.0, 120);
        cairo_line_to(cr, w / 2.0 + std::cos(a0) * 1600, 120 + std::sin(a0) * 1600);
        cairo_line_to(cr, w / 2.0 + std::cos(a1) * 1600, 120 + std::sin(a1) * 1600);
        cairo_close_path(cr);
    }
    art::Set(cr, {1, 1, 1, 0.08});
    cairo_fill(cr);
    art::RoundRect(cr, 40, 300, w - 80, h - 360, 40);
    art::Set(cr, {1, 0.97, 0.9, 0.35});
    cairo_fill(cr);
    return s.Image();
}

// A tall card strip of the celebration and dessert gift cards, brighter by tier.
engine::PixelImage GiftStrip(Colour c, int tier) {
    const int w = 296, h = 1130;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    const Colour rim = art::Lighten(c, 0.1 * tier);
    art::RoundRect(cr, 4, 4, w - 8, h - 8, 36);
    art::FillVertical(cr, art::Lighten(rim, 0.25), art::Shade(rim, 0.8), 4, h - 4);
    cairo_new_path(cr);
    art::RoundRect(cr, 20, 20, w - 40, h - 40, 26);
    art::FillVertical(cr, art::Hex(0xfff6e4), art::Hex(0xf8dcb0), 20, h - 20);
    cairo_new_path(cr);
    for (int i = 0; i <= tier; ++i) {
        art::Star(cr, w / 2.0 + (i - tier / 2.0) * 44, 60, 18, 7);
        art::Set(cr, art::Hex(0xffc93a));
        cairo_fill(cr);
    }
    return s.Image();
}

}  // namespace

std::vector<MergePicture> MergeShopPictures(int theme) {
    std::vector<MergePicture> pictures;
    const ShopTheme* t = nullptr;
    for (const ShopTheme& s : kShops)
        if (s.theme == theme) t = &s;
    if (!t) return pictures;
    const Colour c = art::Hex(t->colour);
    const std::string own = Folder(theme);
    // The beauty theme's shop wears the sweetheart theme's strip and frame.
    const ShopTheme& dress = theme == 20004 ? kShops[1] : *t;
    if (*dress.strip) pictures.push_back({Folder(dress.theme) + dress.strip, Ribbon(art::Hex(dress.colour))});
    if (*dress.frame) pictures.push_back({Folder(dress.theme) + dress.frame, TopFrame(art::Hex(dress.colour))});
    // The two- and three-pack themes name their cards alike: the starter pack's "_02", the
    // bigger ones "_03" and "_04"; the first two themes' bigger packs share one card.
    const bool early = theme == 20000 || theme == 20001;
    if (early) {
        // Their other card is the shared "frame_wand_01" the game ships.
        pictures.push_back({own + t->prefix + "_frame_wand_02", Card(c, theme == 20000 ? 0 : 1)});
    } else {
        for (int tier = 0; tier < t->packs; ++tier)
            pictures.push_back({own + t->prefix + "_frame_wand_0" + std::to_string(tier + 2), Card(c, tier)});
    }
    for (int tier = 0; tier < t->packs; ++tier)
        pictures.push_back({own + t->prefix + "_pack_icon_0" + std::to_string(tier + 1), PackIcon(*t, tier)});
    // The gift packs: the backdrop, and the celebration and dessert cards' own strips.
    pictures.push_back({own + t->prefix + "_pack_bg", GiftBackdrop(c)});
    if (theme == 20005 || theme == 20006)
        for (int tier = 0; tier < 3; ++tier)
            pictures.push_back({own + t->prefix + "_pack_strip_0" + std::to_string(tier + 1), GiftStrip(c, tier)});
    return pictures;
}

// The countdowns' clock hand, pointing up from its hub: a tapered blade with a lighter edge and
// a round hub with a pin. The hub's centre sits a fifth of the way up, where the hand turns.
engine::PixelImage ClockHand() {
    const int w = 48, h = 120;
    const double hubX = w / 2.0, hubY = h * 0.8, hub = 11;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    const Colour dark = art::Hex(0x4a2a14), light = art::Hex(0x8a5a34);
    cairo_move_to(cr, hubX, 4);
    cairo_curve_to(cr, hubX + 5, 30, hubX + 9, hubY - 30, hubX + 8, hubY);
    cairo_line_to(cr, hubX - 8, hubY);
    cairo_curve_to(cr, hubX - 9, hubY - 30, hubX - 5, 30, hubX, 4);
    cairo_close_path(cr);
    art::FillVertical(cr, light, dark, 4, hubY);
    cairo_new_path(cr);
    cairo_move_to(cr, hubX, 10);
    cairo_curve_to(cr, hubX - 3, 34, hubX - 6, hubY - 30, hubX - 5, hubY - 6);
    art::Set(cr, {1, 1, 1, 0.3});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, hubX, hubY, hub, 0, 2 * art::kPi);
    art::FillVertical(cr, light, dark, hubY - hub, hubY + hub);
    cairo_new_path(cr);
    cairo_arc(cr, hubX, hubY, 4, 0, 2 * art::kPi);
    art::Set(cr, art::Hex(0xf2c14e));
    cairo_fill(cr);
    return s.Image();
}

std::vector<MergePicture> MergeShopSharedPictures() {
    return {{"Textures/Texture/NewMerge/frame_wand_01", Card(art::Hex(0xd9a441), 1)},
            {"Textures/Texture/NewMerge/clock_hand", ClockHand()}};
}

}  // namespace contentgen
