// The pictures of the settings, rating and system dialogs: avatars and avatar frames, the cloud-save
// icons, the switch states, the rating faces, stars and rate icons, the spinner and the guide hand
// with its skeleton description.
#include <algorithm>
#include <cmath>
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

engine::PixelImage HeadFrame(int id) {
    Canvas canvas(256, 256);
    const engine::Color32 c = id == 1301                ? Rgb(0x3a7bd5)
                              : id >= 1100 && id < 1200 ? Rgb(0xd4a017)
                                                        : IdColour(id);
    Ring(canvas, 128, 128, 112, 127, c);
    Ring(canvas, 128, 128, 104, 110, Rgb(0xffffff, 200));
    if (id == 1301) canvas.FillCircle(128, 18, 16, Rgb(0xffd700));
    return canvas.image();
}

engine::PixelImage Cloud(bool signedIn) {
    Canvas canvas(128, 128);
    const engine::Color32 c = signedIn ? Rgb(0x3a7bd5) : Rgb(0x9aa3ad);
    canvas.FillCircle(44, 72, 26, c);
    canvas.FillCircle(70, 58, 32, c);
    canvas.FillCircle(92, 76, 22, c);
    canvas.FillRoundedRect(22, 72, 112, 98, 12, c);
    if (signedIn) {
        canvas.FillPolygon({{48, 78}, {58, 70}, {66, 80}, {86, 58}, {94, 66}, {66, 94}}, Rgb(0xffffff));
    } else {
        canvas.DrawLabel("+", 66, 80, 6, Rgb(0xffffff));
    }
    return canvas.image();
}

engine::PixelImage Switch(bool on) {
    Canvas canvas(180, 90);
    canvas.FillRoundedRect(0, 0, 180, 90, 45, on ? Rgb(0x2e8b3d) : Rgb(0x7d7d7d));
    canvas.FillRoundedRect(4, 4, 176, 86, 41, on ? Rgb(0x4cc35e) : Rgb(0xb0b0b0));
    return canvas.image();
}

// Faces from sad (1) to delighted (5): the mouth bends from down to up.
engine::PixelImage Face(int stars) {
    Canvas canvas(240, 240);
    canvas.FillCircle(120, 120, 116, Rgb(0xe0a800));
    canvas.FillCircle(120, 120, 108, Rgb(0xffd23f));
    canvas.FillCircle(84, 96, 14, Rgb(0x4a3000));
    canvas.FillCircle(156, 96, 14, Rgb(0x4a3000));
    const float bend = (static_cast<float>(stars) - 3.0f) * 14.0f;  // positive: a smile
    for (int i = 0; i <= 40; ++i) {
        const float t = static_cast<float>(i) / 40.0f * 2.0f - 1.0f;
        const float x = 120 + t * 52;
        const float y =
            160 + bend * (1.0f - t * t) * (stars == 3 ? 0.0f : 1.0f) - (stars == 3 ? 0.0f : bend * 0.3f);
        canvas.FillCircle(x, y, 6, Rgb(0x4a3000));
    }
    return canvas.image();
}

engine::PixelImage Star(bool on) {
    Canvas canvas(128, 128);
    std::vector<std::pair<float, float>> points;
    for (int i = 0; i < 10; ++i) {
        const float r = (i % 2 == 0 ? 60.0f : 25.0f);
        const float a = -1.5707963f + static_cast<float>(i) * 3.14159265f / 5;
        points.push_back({64 + r * std::cos(a), 66 + r * std::sin(a)});
    }
    canvas.FillPolygon(points, on ? Rgb(0xffc107) : Rgb(0xc9c2b8));
    return canvas.image();
}

// The rate button's three decorations: waiting (a grey star), fewer than five (a pencil), five (a heart).
engine::PixelImage RateIcon(int kind) {
    Canvas canvas(96, 96);
    if (kind == 1) {
        canvas.FillCircle(48, 48, 40, Rgb(0x8a8a8a));
        canvas.DrawLabel("?", 48, 48, 8, Rgb(0xffffff));
    } else if (kind == 2) {
        canvas.FillPolygon({{20, 76}, {24, 60}, {64, 20}, {76, 32}, {36, 72}}, Rgb(0xffffff));
    } else {
        canvas.FillCircle(34, 38, 18, Rgb(0xff4d6d));
        canvas.FillCircle(62, 38, 18, Rgb(0xff4d6d));
        canvas.FillPolygon({{17, 44}, {79, 44}, {48, 80}}, Rgb(0xff4d6d));
    }
    return canvas.image();
}

engine::PixelImage Spinner() {
    Canvas canvas(96, 96);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 4;
        const uint8_t alpha = static_cast<uint8_t>(60 + i * 24);
        canvas.FillCircle(48 + 34 * std::cos(a), 48 + 34 * std::sin(a), 9, Rgb(0x3a7bd5, alpha));
    }
    return canvas.image();
}

engine::PixelImage Hand() {
    Canvas canvas(128, 128);
    canvas.FillRoundedRect(50, 8, 74, 70, 12, Rgb(0xffe0c0));       // the pointing finger
    canvas.FillRoundedRect(34, 56, 98, 118, 22, Rgb(0xffe0c0));     // the palm
    canvas.FillRoundedRect(54, 12, 70, 30, 6, Rgb(0xffffff, 180));  // the nail
    return canvas.image();
}

}  // namespace

std::vector<WelcomeSprite> UiPanelSprites() {
    std::vector<WelcomeSprite> sprites;
    for (int id : kHeadIds) sprites.push_back({"Head/head_" + std::to_string(id), Head(id)});
    for (int id : kHeadFrameIds) sprites.push_back({"Head/headFrame_" + std::to_string(id), HeadFrame(id)});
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
