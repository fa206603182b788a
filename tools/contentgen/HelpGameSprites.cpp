// The story's speakers: a half-length figure per role on a transparent ground, for the chapter
// dialogues ("Res/Textures/NotAtlas/HelpGameRoles/<name>"); the plain white shapes the
// decoration buttons and the scene screen tint ("Sprites/HelpGame/<shape>"); and the photograph's
// flash ("Sprites/HelpGame/PhotoFlash").
#include <cmath>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Decorations.h"
#include "Generators.h"
#include "Raster.h"

namespace contentgen {

namespace {

struct RoleLook {
    engine::Color32 skin, hair, shirt;
    bool longHair;
};

engine::PixelImage DrawRole(const RoleLook& look) {
    constexpr int kSize = 256;
    Canvas canvas(kSize, kSize);
    // The canvas's rows run downwards: the shoulders at the bottom, the head above them.
    canvas.FillRoundedRect(48, 146, 208, 256, 46, look.shirt);
    canvas.FillRoundedRect(108, 126, 148, 164, 10, look.skin);  // neck
    if (look.longHair) canvas.FillRoundedRect(70, 66, 186, 186, 40, look.hair);
    canvas.FillCircle(128, 96, 58, look.skin);
    // Hair over the forehead.
    canvas.FillPolygon({{70, 86}, {82, 42}, {128, 28}, {174, 42}, {186, 86}, {150, 60}, {104, 60}}, look.hair);
    // Eyes and a smile.
    const engine::Color32 ink(52, 36, 28, 255);
    canvas.FillCircle(106, 96, 7, ink);
    canvas.FillCircle(150, 96, 7, ink);
    canvas.FillPolygon({{108, 124}, {128, 132}, {148, 124}, {128, 128}}, ink);
    // Cheeks.
    canvas.FillCircle(94, 116, 9, engine::Color32(236, 140, 130, 140));
    canvas.FillCircle(162, 116, 9, engine::Color32(236, 140, 130, 140));
    return canvas.image();
}

}  // namespace

std::vector<WelcomeSprite> HelpGameRoleSprites() {
    const RoleLook looks[] = {
        {engine::Color32(246, 208, 176, 255), engine::Color32(120, 66, 40, 255), engine::Color32(226, 94, 88, 255), true},
        {engine::Color32(214, 168, 128, 255), engine::Color32(40, 34, 30, 255), engine::Color32(70, 130, 196, 255), false},
        {engine::Color32(250, 220, 196, 255), engine::Color32(232, 190, 96, 255), engine::Color32(110, 176, 96, 255), true},
    };
    std::vector<WelcomeSprite> sprites;
    const std::vector<std::string> roles = DialogRoles();
    for (size_t i = 0; i < roles.size(); ++i)
        sprites.push_back({"Res/Textures/NotAtlas/HelpGameRoles/" + roles[i], DrawRole(looks[i % std::size(looks)])});
    return sprites;
}

std::vector<WelcomeSprite> HelpGameShapeSprites() {
    const engine::Color32 white(255, 255, 255, 255);
    std::vector<WelcomeSprite> sprites;
    {
        Canvas disc(128, 128);
        disc.FillCircle(64, 64, 63, white);
        sprites.push_back({"Sprites/HelpGame/Disc", disc.image()});
    }
    {
        // A ring a tenth of the disc wide: the outer disc, its inside cleared.
        Canvas ring(128, 128);
        ring.FillCircle(64, 64, 63, white);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                const float d = std::hypot(x + 0.5f - 64.0f, y + 0.5f - 64.0f);
                if (d < 52.0f) {
                    uint8_t* p = ring.image().data.data() + (static_cast<size_t>(y) * 128 + x) * 4;
                    const float keep = std::clamp(d - 51.0f, 0.0f, 1.0f);
                    p[3] = static_cast<uint8_t>(p[3] * keep);
                }
            }
        sprites.push_back({"Sprites/HelpGame/Ring", ring.image()});
    }
    {
        Canvas pill(256, 96);
        pill.FillRoundedRect(0, 0, 256, 96, 47, white);
        sprites.push_back({"Sprites/HelpGame/Pill", pill.image()});
    }
    {
        // A soft round glow, opaque at the centre and gone at the edge.
        Canvas glow(128, 128);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                const float d = std::hypot(x + 0.5f - 64.0f, y + 0.5f - 64.0f) / 64.0f;
                glow.Blend(x, y, white, std::clamp(1.0f - d * d, 0.0f, 1.0f));
            }
        sprites.push_back({"Sprites/HelpGame/Glow", glow.image()});
    }
    {
        // The photograph's flash, a quarter of the screen: a sharp white rim, a bright burst in the
        // middle and a faint haze between; the shutter fades its blurred copy in over it.
        constexpr int kW = 270, kH = 480, kRim = 8;
        Canvas flash(kW, kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const bool rim = x < kRim || y < kRim || x >= kW - kRim || y >= kH - kRim;
                flash.Blend(x, y, white, rim ? 1.0f : 0.22f);
            }
        const float cx = kW / 2.0f, cy = kH * 0.44f;
        for (int ray = 0; ray < 8; ++ray) {
            const float a = ray * 3.14159265f / 4.0f, b = a + 0.12f, c = a - 0.12f;
            flash.FillPolygon({{cx, cy},
                               {cx + 120.0f * std::cos(b), cy + 120.0f * std::sin(b)},
                               {cx + 132.0f * std::cos(a), cy + 132.0f * std::sin(a)},
                               {cx + 120.0f * std::cos(c), cy + 120.0f * std::sin(c)}},
                              engine::Color32(255, 255, 255, 170));
        }
        flash.FillCircle(cx, cy, 34, white);
        sprites.push_back({"Sprites/HelpGame/PhotoFlash", flash.image()});
    }
    return sprites;
}

}  // namespace contentgen
