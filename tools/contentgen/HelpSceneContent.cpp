// A chapter scene's separately loaded pieces for chapters 1 and 2: the binders' pictures
// ("Res/Textures/NotAtlas/HelpScene/HelpScene_<id>/<element>_Picture"), the skeletons the binders'
// skeleton pieces play ("Res/Spines/HelpScene/HelpScene_<id>/<name>", each with "active" and
// "idle"), and the decoration pictures' appear and disappear animator.
#include <cmath>
#include <string>
#include <vector>

#include "Generators.h"
#include "Raster.h"

namespace contentgen {

namespace {

// Splits a packed 0xRRGGBB value by shifting; the uint8_t casts drop the higher bits, so 0x7a4a2a
// gives red 122, green 74, blue 42. Alpha is passed apart and defaults to opaque.
engine::Color32 Rgb(uint32_t rgb, uint8_t a = 255) {
    return engine::Color32(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), a);
}

// Painted from back to front: frame, glass, sun, bars. The rectangles take left, top, right,
// bottom and then a corner radius, not a width and height.
engine::PixelImage Window() {
    Canvas c(256, 320);
    c.FillRoundedRect(8, 8, 248, 312, 24, Rgb(0x7a4a2a));
    c.FillRoundedRect(24, 24, 232, 296, 16, Rgb(0x9fd4f5));
    c.FillCircle(180, 80, 30, Rgb(0xfff1a8));
    // The two 16-pixel bars cross at (128, 160), the middle of the 256 by 320 canvas; they come
    // after the glass, which would otherwise cover them.
    c.FillRoundedRect(120, 24, 136, 296, 2, Rgb(0x7a4a2a));
    c.FillRoundedRect(24, 152, 232, 168, 2, Rgb(0x7a4a2a));
    return c.image();
}

engine::PixelImage Rug() {
    Canvas c(320, 200);
    c.FillRoundedRect(0, 0, 320, 200, 40, Rgb(0xb8324a));
    c.FillRoundedRect(20, 20, 300, 180, 28, Rgb(0xe8b04a));
    c.FillRoundedRect(44, 44, 276, 156, 18, Rgb(0x2f6f8f));
    // Centres fall at x = 90, 137, 184 and 231, so with radius 14 the dots span 76 to 245 and stay
    // inside the blue panel (44 to 276).
    for (int i = 0; i < 4; ++i) c.FillCircle(90.0f + 47.0f * float(i), 100, 14, Rgb(0xf4e4c1));
    return c.image();
}

engine::PixelImage Bench() {
    Canvas c(320, 200);
    c.FillRoundedRect(10, 40, 310, 80, 8, Rgb(0x8b5a2b));
    c.FillRoundedRect(10, 100, 310, 130, 8, Rgb(0xa0522d));
    // The legs start at y = 130, exactly where the seat ends, so moving the seat means moving them
    // too.
    c.FillRoundedRect(30, 130, 50, 196, 4, Rgb(0x3b3b3b));
    c.FillRoundedRect(270, 130, 290, 196, 4, Rgb(0x3b3b3b));
    return c.image();
}

engine::PixelImage Tree() {
    Canvas c(256, 320);
    // The trunk goes first: its top at y = 190 lies under the big crown circle, which reaches down
    // to 206, so no gap shows between them.
    c.FillRoundedRect(112, 190, 144, 316, 6, Rgb(0x6b4423));
    c.FillCircle(128, 110, 96, Rgb(0x3f8f3f));
    c.FillCircle(84, 140, 56, Rgb(0x4fa64f));
    c.FillCircle(176, 136, 60, Rgb(0x4fa64f));
    c.FillCircle(150, 70, 14, Rgb(0xe04a4a));
    c.FillCircle(96, 104, 12, Rgb(0xe04a4a));
    return c.image();
}

// A sitting cat; the active pose lifts its tail.
engine::PixelImage Cat(bool active) {
    // Both poses share one canvas size and the same body and head, so only the tail changes when
    // the animation switches picture.
    Canvas c(300, 300);
    const engine::Color32 fur = Rgb(0xe89a4a), dark = Rgb(0x9a5a2a);
    c.FillCircle(150, 200, 80, fur);
    c.FillCircle(150, 100, 56, fur);
    c.FillPolygon({{104, 70}, {116, 24}, {140, 58}}, fur);
    c.FillPolygon({{196, 70}, {184, 24}, {160, 58}}, fur);
    c.FillCircle(130, 96, 8, dark);
    c.FillCircle(170, 96, 8, dark);
    // Either tail overlaps the body's edge, so it looks attached. Its radius is half its thickness
    // (12 of 24, 11 of 22), which makes the ends fully round.
    if (active)
        c.FillRoundedRect(220, 90, 244, 230, 12, dark);
    else
        c.FillRoundedRect(200, 250, 290, 272, 11, dark);
    return c.image();
}

// A small bird; the active pose spreads its wings.
engine::PixelImage Bird(bool active) {
    Canvas c(300, 300);
    const engine::Color32 body = Rgb(0x4a90d9), wing = Rgb(0x2a5f9f);
    c.FillCircle(150, 170, 70, body);
    c.FillCircle(150, 100, 44, body);
    c.FillPolygon({{188, 96}, {228, 108}, {188, 116}}, Rgb(0xf0b429));
    c.FillCircle(160, 92, 7, Rgb(0x1a1a1a));
    // The spread wings mirror each other about x = 150, the body's centre: 10 pairs with 290, and
    // 80 with 220. At rest a single wing lies folded over the body.
    if (active) {
        c.FillPolygon({{90, 150}, {10, 80}, {80, 200}}, wing);
        c.FillPolygon({{210, 150}, {290, 80}, {220, 200}}, wing);
    } else {
        c.FillPolygon({{100, 150}, {70, 210}, {140, 200}}, wing);
    }
    return c.image();
}

// Both arguments go into the JSON unescaped, and `folder` must end with a slash. "Cat" with
// ".../HelpScene_1/" yields the image ".../HelpScene_1/Cat_active".
std::string Skeleton(const std::string& name, const std::string& folder) {
    return R"({"name": ")" + name + R"(", "animations": [)" R"({"name": "active", "duration": 0.8, "loop": false, "image": ")" +
           folder + name + R"(_active"}, )" R"({"name": "idle", "duration": 1.2, "loop": true, "image": ")" + folder +
           name + R"(_idle"}]})" "\n";
}

}  // namespace

// The "_idle" and "_active" endings must match those Skeleton() writes, since its JSON refers to
// these pictures by path.
std::vector<WelcomeSprite> HelpSceneSprites() {
    const std::string pictures = "Res/Textures/NotAtlas/HelpScene/";
    const std::string spines = "Res/Spines/HelpScene/";
    return {
        {pictures + "HelpScene_1/Window_Picture", Window()},
        {pictures + "HelpScene_1/Rug_Picture", Rug()},
        {pictures + "HelpScene_2/Bench_Picture", Bench()},
        {pictures + "HelpScene_2/Tree_Picture", Tree()},
        {spines + "HelpScene_1/Cat_idle", Cat(false)},
        {spines + "HelpScene_1/Cat_active", Cat(true)},
        {spines + "HelpScene_2/Bird_idle", Bird(false)},
        {spines + "HelpScene_2/Bird_active", Bird(true)},
    };
}

// In the controller, Appear overshoots to 1.06 at 0.45 s before settling at 1, and is opaque by
// 0.35 s. Disappear leads to Hidden, whose lone key keeps alpha at 0.
std::vector<TextFile> HelpSceneFiles() {
    const std::string spines = "Res/Spines/HelpScene/";
    return {
        {spines + "HelpScene_1/Cat.json", Skeleton("Cat", spines + "HelpScene_1/")},
        {spines + "HelpScene_2/Bird.json", Skeleton("Bird", spines + "HelpScene_2/")},
        // A picture grows in while it turns opaque, and fades out; it rests shown.
        {"ResourcesAssets/Animations/HelpScene/Common/5012SGDecorateImageAppearClip/SGDecorateImageInOutController.json",
         R"({"name": "SGDecorateImageInOutController", "layers": [{"name": "Base", "default": "Shown",)"
         R"( "any": [{"trigger": "RunAppearAction", "to": "Appear"}, {"trigger": "RunDisappearAction", "to": "Disappear"}],)"
         R"( "states": [)"
         R"({"name": "Shown", "duration": 1.0, "loop": true},)"
         R"({"name": "Appear", "duration": 0.7, "next": "Shown", "changes": [)"
         R"({"property": "localScale", "keys": [[0, 0.8, 0.8, 1], [0.45, 1.06, 1.06, 1], [0.7, 1, 1, 1]]},)"
         R"({"property": "color", "keys": [[0, 1, 1, 1, 0], [0.35, 1, 1, 1, 1]]}]},)"
         R"({"name": "Disappear", "duration": 0.5, "next": "Hidden", "changes": [)"
         R"({"property": "color", "keys": [[0, 1, 1, 1, 1], [0.5, 1, 1, 1, 0]]}]},)"
         R"({"name": "Hidden", "duration": 1.0, "loop": true, "changes": [)"
         R"({"property": "color", "keys": [[0, 1, 1, 1, 0]]}]}]}]})"
         "\n"},
    };
}

}  // namespace contentgen
