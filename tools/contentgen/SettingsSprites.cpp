// The pictures of the settings, rating and system dialogs: avatars and avatar frames, the cloud-save
// icons, the switch states, the rating faces, stars and rate icons, the spinner and the guide hand
// with its skeleton description.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Art.h"
#include "Generators.h"
#include "Raster.h"

namespace contentgen {
namespace {

// The avatar and frame ids of the game's avatar table (AppConst); a test of the game checks that
// every id of the table has its pictures.
const int kHeadIds[] = {0,   1,   2,   100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112,
                        113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128,
                        129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 144, 145,
                        146, 147, 148, 149, 151, 152, 154, 155, 156, 157, 158, 159, 160, 161, 202};
const int kHeadFrameIds[] = {1000, 1001, 1002, 1003, 1004, 1005, 1100, 1101, 1102, 1103,
                             1104, 1105, 1106, 1107, 1108, 1109, 1110, 1111, 1202, 1301};

engine::Color32 Rgb(uint32_t rgb, uint8_t a = 255) {
    return engine::Color32(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                           static_cast<uint8_t>(rgb), a);
}

// A colour per id, spread around the hue circle.
engine::Color32 IdColour(int id) {
    const float h = std::fmod(static_cast<float>(id) * 0.618034f, 1.0f) * 6.0f;
    const float x = 1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f);
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
        case 0:
            r = 1, g = x;
            break;
        case 1:
            r = x, g = 1;
            break;
        case 2:
            g = 1, b = x;
            break;
        case 3:
            g = x, b = 1;
            break;
        case 4:
            r = x, b = 1;
            break;
        default:
            r = 1, b = x;
            break;
    }
    auto c = [](float v) { return static_cast<uint8_t>(70 + v * 150); };
    return engine::Color32(c(r), c(g), c(b), 255);
}

void Ring(Canvas& canvas, float cx, float cy, float inner, float outer, engine::Color32 c) {
    for (int y = 0; y < canvas.image().height; ++y)
        for (int x = 0; x < canvas.image().width; ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            const float a = std::clamp(std::min(d - inner, outer - d) + 0.5f, 0.0f, 1.0f);
            if (a > 0) canvas.Blend(x, y, c, a);
        }
}

// An avatar: a face of the colour icon font on a disc of the id's colour.
engine::PixelImage Head(int id) {
    static const char* const kFaces[] = {"\U0001F600", "\U0001F60A", "\U0001F60E", "\U0001F973", "\U0001F431",
                                         "\U0001F436", "\U0001F98A", "\U0001F43C", "\U0001F430", "\U0001F438"};
    const engine::Color32 c = IdColour(id);
    art::Surface s(256, 256);
    cairo_arc(s.cr(), 128, 128, 120, 0, 2 * art::kPi);
    const art::Colour face{c.r / 255.0, c.g / 255.0, c.b / 255.0, 1};
    art::FillVertical(s.cr(), art::Lighten(face, 0.3), art::Shade(face, 0.85), 8, 248);
    cairo_new_path(s.cr());
    art::DrawEmoji(s, kFaces[static_cast<unsigned>(id) % 10], 128, 132, 168);
    return s.Image();
}

// A leaderboard prize (1100 + 3 × tier + podium place − 1): a ring in the tier's metal, copper,
// steel blue, gold or violet, with three, two or one gems on top for places 1, 2 and 3.
engine::PixelImage PrizeFrame(int id) {
    static constexpr std::uint32_t kLight[4] = {0xf6c8a8, 0xd8ecf8, 0xfff1a0, 0xead2ff};
    static constexpr std::uint32_t kFace[4] = {0xc8794a, 0x7fa9c9, 0xf2b632, 0xa46ae0};
    static constexpr std::uint32_t kDark[4] = {0x7a3d1c, 0x35597a, 0x9a6a0c, 0x5a2a8a};
    static constexpr std::uint32_t kGem[4] = {0x2fb3a0, 0xe2434b, 0x3a86d8, 0xffd23c};
    const int tier = (id - 1100) / 3, gems = 3 - (id - 1100) % 3;
    art::Surface s(256, 256);
    cairo_t* cr = s.cr();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_arc(cr, 128, 128, 126, 0, 2 * art::kPi);
    cairo_arc(cr, 128, 128, 102, 0, 2 * art::kPi);
    art::Set(cr, art::Hex(kDark[tier]));
    cairo_fill(cr);
    cairo_arc(cr, 128, 128, 121, 0, 2 * art::kPi);
    cairo_arc(cr, 128, 128, 106, 0, 2 * art::kPi);
    art::FillVertical(cr, art::Hex(kLight[tier]), art::Hex(kFace[tier]), 6, 250);
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (int g = 0; g < gems; ++g) {
        const double a = -art::kPi / 2 + (g - (gems - 1) / 2.0) * 0.42;
        const double x = 128 + 114 * std::cos(a), y = 128 + 114 * std::sin(a);
        cairo_move_to(cr, x, y - 20);
        cairo_line_to(cr, x + 15, y);
        cairo_line_to(cr, x, y + 20);
        cairo_line_to(cr, x - 15, y);
        cairo_close_path(cr);
        art::FillVertical(cr, art::Lighten(art::Hex(kGem[tier]), 0.45), art::Hex(kGem[tier]), y - 20, y + 20);
        art::Set(cr, art::Hex(kDark[tier]));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_arc(cr, x - 4, y - 7, 3.5, 0, 2 * art::kPi);
        art::Set(cr, art::Hex(0xffffff, 0.9));
        cairo_fill(cr);
    }
    return s.Image();
}

engine::PixelImage HeadFrame(int id) {
    if (id >= 1100 && id <= 1111) return PrizeFrame(id);
    Canvas canvas(256, 256);
    const engine::Color32 c = id == 1301                ? Rgb(0x3a7bd5)
                              : id >= 1100 && id < 1200 ? Rgb(0xd4a017)
                                                        : IdColour(id);
    Ring(canvas, 128, 128, 112, 127, c);
    Ring(canvas, 128, 128, 104, 110, Rgb(0xffffff, 200));
    if (id == 1301) canvas.FillCircle(128, 18, 16, Rgb(0xffd700));
    return canvas.image();
}

// The puzzle piece laid on the plate behind a granted frame, white for the panel to tint: a square
// with a tab out at the top and right and a blank in at the bottom and left.
engine::PixelImage FramePiece() {
    art::Surface s(256, 256);
    cairo_t* cr = s.cr();
    const double l = 68, t = 68, r = 188, b = 188, tab = 22;
    cairo_move_to(cr, l, t);
    cairo_line_to(cr, 110, t);
    cairo_arc(cr, 128, t - 8, tab, art::kPi * 0.8, art::kPi * 2.2);
    cairo_line_to(cr, r, t);
    cairo_line_to(cr, r, 110);
    cairo_arc(cr, r + 8, 128, tab, art::kPi * 1.3, art::kPi * 2.7);
    cairo_line_to(cr, r, b);
    cairo_line_to(cr, 146, b);
    cairo_arc_negative(cr, 128, b - 8, tab, art::kPi * 0.2, art::kPi * -1.2);
    cairo_line_to(cr, l, b);
    cairo_line_to(cr, l, 146);
    cairo_arc_negative(cr, l + 8, 128, tab, art::kPi * 0.7, art::kPi * -0.7);
    cairo_close_path(cr);
    art::Set(cr, art::Hex(0xffffff));
    cairo_fill_preserve(cr);
    art::Set(cr, art::Hex(0xffffff, 0.55));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    return s.Image();
}

// The cloud save: a cloud of the icon font, with a green tick once signed in and a plus before.
engine::PixelImage Cloud(bool signedIn) {
    art::Surface s(128, 128);
    art::DrawEmoji(s, "\u2601\uFE0F", 64, 60, 116);
    cairo_t* cr = s.cr();
    cairo_arc(cr, 94, 94, 24, 0, 2 * art::kPi);
    art::Set(cr, signedIn ? art::Hex(0x3fae49) : art::Hex(0x3a7bd5));
    cairo_fill_preserve(cr);
    art::Set(cr, art::Hex(0xffffff));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (signedIn) {
        cairo_move_to(cr, 83, 95);
        cairo_line_to(cr, 91, 103);
        cairo_line_to(cr, 106, 86);
    } else {
        cairo_move_to(cr, 94, 82);
        cairo_line_to(cr, 94, 106);
        cairo_move_to(cr, 82, 94);
        cairo_line_to(cr, 106, 94);
    }
    cairo_stroke(cr);
    return s.Image();
}

// The switch's track: a rimmed pill, green while on and grey while off, with a soft inner shade.
engine::PixelImage Switch(bool on) {
    art::Surface s(180, 90);
    cairo_t* cr = s.cr();
    const art::Colour face = on ? art::Hex(0x4cc35e) : art::Hex(0xb0b0b0);
    art::RoundRect(cr, 0, 0, 180, 90, 45);
    art::Set(cr, art::Shade(face, 0.72));
    cairo_fill(cr);
    art::RoundRect(cr, 4, 4, 172, 82, 41);
    art::FillVertical(cr, art::Shade(face, 0.88), art::Lighten(face, 0.18), 4, 86);
    cairo_new_path(cr);
    return s.Image();
}

// Faces from sad (1) to delighted (5): a gold disc with a soft light, the mouth bending from down
// to up.
engine::PixelImage Face(int stars) {
    art::Surface s(240, 240);
    cairo_t* cr = s.cr();
    cairo_arc(cr, 120, 120, 116, 0, 2 * art::kPi);
    art::Set(cr, art::Hex(0xe0a800));
    cairo_fill(cr);
    cairo_arc(cr, 120, 120, 108, 0, 2 * art::kPi);
    art::FillVertical(cr, art::Hex(0xffe27a), art::Hex(0xffc21f), 12, 228);
    cairo_new_path(cr);
    const art::Colour ink = art::Hex(0x4a3000);
    art::Set(cr, ink);
    cairo_arc(cr, 84, 96, 14, 0, 2 * art::kPi);
    cairo_fill(cr);
    cairo_arc(cr, 156, 96, 14, 0, 2 * art::kPi);
    cairo_fill(cr);
    const double bend = (stars - 3) * 22.0;  // positive: a smile
    cairo_set_line_width(cr, 12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 68, 160 - bend * 0.3);
    cairo_curve_to(cr, 100, 160 + bend, 140, 160 + bend, 172, 160 - bend * 0.3);
    cairo_stroke(cr);
    if (stars >= 4) {
        // Rosy cheeks.
        art::Set(cr, art::Hex(0xff7a6b, 0.45));
        cairo_arc(cr, 60, 134, 16, 0, 2 * art::kPi);
        cairo_fill(cr);
        cairo_arc(cr, 180, 134, 16, 0, 2 * art::kPi);
        cairo_fill(cr);
    }
    return s.Image();
}

// A rating star: gold with a darker rim when lit, pale grey when not.
engine::PixelImage Star(bool on) {
    art::Surface s(128, 128);
    cairo_t* cr = s.cr();
    const art::Colour face = on ? art::Hex(0xffc107) : art::Hex(0xd2ccc3);
    art::Star(cr, 64, 67, 60, 27);
    art::FillVertical(cr, art::Lighten(face, 0.3), face, 6, 124);
    art::Set(cr, art::Shade(face, 0.75));
    cairo_set_line_width(cr, 4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    return s.Image();
}

// The rate button's three decorations, from the icon font: waiting (a question mark), fewer than
// five (a pencil), five (a heart).
engine::PixelImage RateIcon(int kind) {
    static const char* const kIcons[] = {"\u2753", "\u270F\uFE0F", "\u2764\uFE0F"};
    return art::Emoji(kIcons[std::clamp(kind, 1, 3) - 1], 96, 4);
}

engine::PixelImage Spinner() {
    art::Surface s(96, 96);
    cairo_t* cr = s.cr();
    for (int i = 0; i < 8; ++i) {
        const double a = i * art::kPi / 4;
        cairo_arc(cr, 48 + 34 * std::cos(a), 48 + 34 * std::sin(a), 9, 0, 2 * art::kPi);
        art::Set(cr, art::Hex(0x3a7bd5, (60 + i * 24) / 255.0));
        cairo_fill(cr);
    }
    return s.Image();
}

// What an avatar holder shows under a frame before any avatar is chosen: a soft disc with a
// faint head-and-shoulders outline.
engine::PixelImage HeadFrameBg() {
    art::Surface s(256, 256);
    cairo_t* cr = s.cr();
    cairo_arc(cr, 128, 128, 116, 0, 2 * art::kPi);
    art::FillVertical(cr, art::Hex(0xe9e4f5), art::Hex(0xcfc6e6), 12, 244);
    cairo_new_path(cr);
    cairo_arc(cr, 128, 104, 40, 0, 2 * art::kPi);
    art::Set(cr, art::Hex(0xffffff, 0.7));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_arc(cr, 128, 128, 116, 0, 2 * art::kPi);
    cairo_clip(cr);
    cairo_translate(cr, 128, 212);
    cairo_scale(cr, 1, 0.62);
    cairo_arc(cr, 0, 0, 78, 0, 2 * art::kPi);
    cairo_restore(cr);
    art::Set(cr, art::Hex(0xffffff, 0.7));
    cairo_fill(cr);
    return s.Image();
}

// The guide's pointing hand, from the icon font.
engine::PixelImage Hand() {
    return art::Emoji("\U0001F446", 128, 4);
}

}  // namespace

std::vector<WelcomeSprite> UiPanelSprites() {
    std::vector<WelcomeSprite> sprites;
    for (int id : kHeadIds) sprites.push_back({"Head/head_" + std::to_string(id), Head(id)});
    for (int id : kHeadFrameIds) sprites.push_back({"Head/headFrame_" + std::to_string(id), HeadFrame(id)});
    sprites.push_back({"Head/head_frame_bg", HeadFrameBg()});
    sprites.push_back({"RewardShow/FramePiece", FramePiece()});
    sprites.push_back({"Settings/SaveData_0", Cloud(false)});
    sprites.push_back({"Settings/SaveData_1", Cloud(true)});
    sprites.push_back({"Settings/Switch_On", Switch(true)});
    sprites.push_back({"Settings/Switch_Off", Switch(false)});
    sprites.push_back({"Settings/Spinner", Spinner()});
    for (int n = 1; n <= 5; ++n) sprites.push_back({"Evaluation/Face_" + std::to_string(n), Face(n)});
    for (int n = 1; n <= 3; ++n) sprites.push_back({"Evaluation/RateIcon_" + std::to_string(n), RateIcon(n)});
    sprites.push_back({"Evaluation/Star_On", Star(true)});
    sprites.push_back({"Evaluation/Star_Off", Star(false)});
    sprites.push_back({"Guide/Hand", Hand()});
    return sprites;
}

TextFile HandSkeletonFile() {
    return {
        "Guide/HandSkeleton.json",
        R"({"name": "hand", "animations": [)"
        R"({"name": "01", "duration": 1.0, "loop": true, "image": "Guide/Hand"}, )"
        R"({"name": "03", "duration": 0.6, "loop": false, "image": "Guide/Hand", "events": [{"name": "tap", "time": 0.3}]}]})"
        "\n"};
}

TextFile FingerSkeletonFile() {
    return {
        "Guide/FingerSkeleton.json",
        R"({"name": "finger", "animations": [)"
        R"({"name": "play", "duration": 0.8, "loop": true, "image": "Guide/Hand", "events": [{"name": "tap", "time": 0.4}]}, )"
        R"({"name": "stop", "duration": 1.0, "loop": true, "image": "Guide/Hand"}]})"
        "\n"};
}

}  // namespace contentgen
