// The gift-box chest: its pictures (closed, opening, the glow over it and open with light rays), the
// skeleton description naming them for the animations "active", "Open", "Open_1" and "light", and
// the state animation whose trigger "GiftBoxDisAppear" shrinks and fades it.
#include <cmath>
#include <string>
#include <vector>

#include "Generators.h"
#include "Raster.h"

namespace contentgen {

namespace {

constexpr int kSide = 320;
constexpr const char* kFolder = "MainScene/GiftChest/";

engine::Color32 Rgb(uint32_t rgb, uint8_t a = 255) {
    return engine::Color32(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), a);
}

// A soft round glow of `rgb` fading out to `radius`.
void Glow(Canvas& canvas, float cx, float cy, float radius, uint32_t rgb, float strength) {
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const float d = std::hypot(float(x) - cx, float(y) - cy) / radius;
            if (d < 1) canvas.Blend(x, y, Rgb(rgb), strength * (1 - d) * (1 - d));
        }
}

void Rays(Canvas& canvas, float cx, float cy, float length) {
    for (int i = 0; i < 9; ++i) {
        const float a = 3.14159265f * (0.1f + 0.8f * float(i) / 8.0f);
        const float w = 0.07f;
        canvas.FillPolygon({{cx, cy},
                            {cx - length * std::cos(a - w), cy - length * std::sin(a - w)},
                            {cx - length * std::cos(a + w), cy - length * std::sin(a + w)}},
                           Rgb(0xfff2a8, 150));
    }
}

// The body: a red chest with gold bands and a lock plate. `lidOpen` draws the lid raised behind;
// `lift` raises the whole chest (the reward box's hop).
engine::PixelImage Chest(bool lidOpen, bool light, int lift = 0) {
    Canvas canvas(kSide, kSide + lift);
    if (light) {
        Glow(canvas, 160, 150, 160, 0xffe680, 0.8f);
        Rays(canvas, 160, 150, 160);
    }
    if (lidOpen) {
        canvas.FillRoundedRect(62, 70, 258, 150, 26, Rgb(0x8a2a1c));  // the lid's inside, raised
        canvas.FillRoundedRect(72, 80, 248, 146, 20, Rgb(0x5a1a10));
        canvas.FillCircle(120, 160, 26, Rgb(0xf5c518));  // coins in the chest
        canvas.FillCircle(165, 152, 30, Rgb(0xffd84a));
        canvas.FillCircle(205, 162, 24, Rgb(0xf5c518));
    } else {
        canvas.FillRoundedRect(50, 96, 270, 176, 34, Rgb(0x6e1f14));  // the lid
        canvas.FillRoundedRect(56, 100, 264, 170, 30, Rgb(0xc8402c));
        canvas.FillRoundedRect(142, 96, 178, 176, 4, Rgb(0xf0b429));  // its band
    }
    canvas.FillRoundedRect(56, 164, 264, 284, 18, Rgb(0x6e1f14));  // the body
    canvas.FillRoundedRect(62, 168, 258, 278, 14, Rgb(0xd44a33));
    canvas.FillRoundedRect(56, 164, 264, 182, 6, Rgb(0xf0b429));   // rim band
    canvas.FillRoundedRect(142, 164, 178, 284, 4, Rgb(0xf0b429));  // middle band
    canvas.FillRoundedRect(138, 186, 182, 232, 8, Rgb(0xfff0b0));  // lock plate
    canvas.FillCircle(160, 206, 7, Rgb(0x6e1f14));
    if (lift == 0) return canvas.image();
    // Drawn one lift taller; the top kSide rows hold the chest raised by `lift`.
    engine::PixelImage full = canvas.image();
    Canvas raised(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) raised.image().Set(x, y, full.At(x, y + lift));
    return raised.image();
}

engine::PixelImage GlowPicture() {
    Canvas canvas(kSide, kSide);
    Glow(canvas, 160, 170, 160, 0xfff6c0, 1.0f);
    return canvas.image();
}

// A reward box: the chest's pictures under the gift box's animation names.
std::string BoxSkeleton(const std::string& name) {
    return R"({"name": ")" + name + R"(", "animations": [)"
           R"({"name": "active", "duration": 0.4, "loop": false, "image": "MainScene/GiftChest/Chest_Closed"}, )"
           R"({"name": "Open", "duration": 0.3, "loop": false, "image": "MainScene/GiftChest/Chest_Open"}, )"
           R"({"name": "Open_1", "duration": 0.5, "loop": false, "image": "MainScene/GiftChest/Chest_Glow"}, )"
           R"({"name": "light", "duration": 1.2, "loop": true, "image": "MainScene/GiftChest/Chest_Light"}]})"
           "\n";
}

}  // namespace

std::vector<WelcomeSprite> GiftChestSprites() {
    const std::string f = kFolder;
    return {{f + "Chest_Closed", Chest(false, false)},
            {f + "Chest_Open", Chest(true, false)},
            {f + "Chest_Glow", GlowPicture()},
            {f + "Chest_Light", Chest(true, true)},
            {f + "Chest_Jump", Chest(false, false, 36)}};
}

std::vector<TextFile> GiftChestFiles() {
    const std::string f = kFolder;
    return {
        {f + "GiftChestSkeleton.json",
         R"({"name": "GiftChest", "animations": [)"
         R"({"name": "active", "duration": 0.4, "loop": false, "image": "MainScene/GiftChest/Chest_Closed"}, )"
         R"({"name": "Open", "duration": 0.3, "loop": false, "image": "MainScene/GiftChest/Chest_Open"}, )"
         R"({"name": "Open_1", "duration": 0.5, "loop": false, "image": "MainScene/GiftChest/Chest_Glow"}, )"
         R"({"name": "light", "duration": 1.2, "loop": true, "image": "MainScene/GiftChest/Chest_Light"}]})"
         "\n"},
        // The decoration scene's chapter reward box: the chest's animations and its hop "jump".
        {"MainScene/GiftBoxSpine4/GiftBoxSpine4Skeleton.json",
         R"({"name": "GiftBoxSpine4", "animations": [)"
         R"({"name": "idle", "duration": 1.0, "loop": true, "image": "MainScene/GiftChest/Chest_Closed"}, )"
         R"({"name": "jump", "duration": 0.5, "loop": false, "image": "MainScene/GiftChest/Chest_Jump"}, )"
         R"({"name": "active", "duration": 0.4, "loop": false, "image": "MainScene/GiftChest/Chest_Closed"}, )"
         R"({"name": "Open", "duration": 0.3, "loop": false, "image": "MainScene/GiftChest/Chest_Open"}, )"
         R"({"name": "Open_1", "duration": 0.5, "loop": false, "image": "MainScene/GiftChest/Chest_Glow"}, )"
         R"({"name": "light", "duration": 1.2, "loop": true, "image": "MainScene/GiftChest/Chest_Light"}]})"
         "\n"},
        // The task board's three box milestones fly these chests into the gift box.
        {"MergeResources/Prefabs/Animations/MergeBox1.json", BoxSkeleton("MergeBox1")},
        {"MergeResources/Prefabs/Animations/MergeBox3.json", BoxSkeleton("MergeBox3")},
        {"MergeResources/Prefabs/Animations/MergeBox4.json", BoxSkeleton("MergeBox4")},
        {f + "GiftChestState.json",
         R"({"name": "GiftChest", "layers": [{"name": "Base", "default": "Idle",)"
         R"( "any": [{"trigger": "GiftBoxDisAppear", "to": "Disappear"}], "states": [)"
         R"({"name": "Idle", "duration": 1.0, "loop": true},)"
         R"({"name": "Disappear", "duration": 0.3, "changes": [)"
         R"({"property": "localScale", "keys": [[0, 1, 1, 1], [0.3, 0.2, 0.2, 0.2]]},)"
         R"({"property": "alpha", "keys": [[0, 1], [0.3, 0]]},)"
         R"({"property": "active", "keys": [[0, 1], [0.3, 0]]}]}]}]})"
         "\n"},
    };
}

}  // namespace contentgen
