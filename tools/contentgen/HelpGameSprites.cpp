// The story's speakers: a half-length figure per role on a transparent ground, for the chapter
// dialogues ("Res/Textures/NotAtlas/HelpGameRoles/<name>"); the plain white shapes the
// decoration buttons and the scene screen tint ("Sprites/HelpGame/<shape>"); and the photograph's
// flash ("Sprites/HelpGame/PhotoFlash").
#include <cmath>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Art.h"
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
    // White shapes the templates tint, drawn with cairo at the largest size they are shown.
    std::vector<WelcomeSprite> sprites;
    {
        art::Surface disc(256, 256);
        cairo_arc(disc.cr(), 128, 128, 127, 0, 2 * art::kPi);
        art::Set(disc.cr(), {1, 1, 1, 1});
        cairo_fill(disc.cr());
        sprites.push_back({"Sprites/HelpGame/Disc", disc.Image()});
    }
    {
        // A ring a tenth of the disc wide.
        art::Surface ring(256, 256);
        cairo_arc(ring.cr(), 128, 128, 127, 0, 2 * art::kPi);
        cairo_arc_negative(ring.cr(), 128, 128, 104, 2 * art::kPi, 0);
        art::Set(ring.cr(), {1, 1, 1, 1});
        cairo_fill(ring.cr());
        sprites.push_back({"Sprites/HelpGame/Ring", ring.Image()});
    }
    {
        art::Surface pill(448, 168);
        art::RoundRect(pill.cr(), 0, 0, 448, 168, 84);
        art::Set(pill.cr(), {1, 1, 1, 1});
        cairo_fill(pill.cr());
        sprites.push_back({"Sprites/HelpGame/Pill", pill.Image()});
    }
    {
        // A raised button plate with rounded corners, tinted by the button it backs.
        art::Surface plate(176, 156);
        art::Plate(plate.cr(), 4, 4, 168, 148, 36, {1, 1, 1, 1});
        sprites.push_back({"Sprites/HelpGame/Plate", plate.Image()});
    }
    {
        // A soft round glow, opaque at the centre and gone at the edge.
        // Large enough for the widest light that turns behind a picture (900 across).
        art::Surface glow(768, 768);
        cairo_pattern_t* g = cairo_pattern_create_radial(384, 384, 0, 384, 384, 384);
        for (int i = 0; i <= 8; ++i) {
            const double d = i / 8.0;
            cairo_pattern_add_color_stop_rgba(g, d, 1, 1, 1, std::max(0.0, 1.0 - d * d));
        }
        cairo_set_source(glow.cr(), g);
        cairo_paint(glow.cr());
        cairo_pattern_destroy(g);
        sprites.push_back({"Sprites/HelpGame/Glow", glow.Image()});
    }
    {
        // The photograph's flash over the screen: a sharp white rim, a bright burst in the middle
        // and a faint haze between; the shutter fades its blurred copy in over it. Drawn at the
        // screen's size over 1.25.
        constexpr double kW = 864, kH = 1536, kRim = 26;
        art::Surface flash{int(kW), int(kH)};
        cairo_t* cr = flash.cr();
        cairo_rectangle(cr, 0, 0, kW, kH);
        cairo_rectangle(cr, kRim, kH - kRim, kW - 2 * kRim, -(kH - 2 * kRim));
        art::Set(cr, {1, 1, 1, 1});
        cairo_fill(cr);
        cairo_rectangle(cr, kRim, kRim, kW - 2 * kRim, kH - 2 * kRim);
        art::Set(cr, {1, 1, 1, 0.22});
        cairo_fill(cr);
        const double cx = kW / 2, cy = kH * 0.44;
        for (int ray = 0; ray < 8; ++ray) {
            const double a = ray * art::kPi / 4, b = a + 0.12, c = a - 0.12;
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + 384 * std::cos(b), cy + 384 * std::sin(b));
            cairo_line_to(cr, cx + 422 * std::cos(a), cy + 422 * std::sin(a));
            cairo_line_to(cr, cx + 384 * std::cos(c), cy + 384 * std::sin(c));
            cairo_close_path(cr);
            art::Set(cr, {1, 1, 1, 0.67});
            cairo_fill(cr);
        }
        cairo_arc(cr, cx, cy, 108, 0, 2 * art::kPi);
        art::Set(cr, {1, 1, 1, 1});
        cairo_fill(cr);
        sprites.push_back({"Sprites/HelpGame/PhotoFlash", flash.Image()});
    }
    return sprites;
}

}  // namespace contentgen
