// The task board's holiday backgrounds ("Textures/Texture/DailyTask/<theme>_task_frame_01", asked
// for with the "Assets/" prefix the store drops): a rounded card in the theme's colours, lighter at
// the top, with a row of small stars under the title and a rim.
#include <string>
#include <vector>

#include "Art.h"
#include "Generators.h"

namespace contentgen {

namespace {

using art::Colour;
using art::Hex;

engine::PixelImage DrawBoardCard(Colour top, Colour bottom, Colour rim, Colour stars) {
    constexpr int kW = 510, kH = 800;
    art::Surface s(kW, kH);
    cairo_t* cr = s.cr();
    art::SoftShadow(cr, 8, 8, kW - 16, kH - 16, 40, 4, 0.2);
    art::RoundRect(cr, 8, 8, kW - 16, kH - 16, 40);
    art::FillVertical(cr, top, bottom, 8, kH - 8);
    art::Set(cr, rim);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    for (int i = 0; i < 7; ++i) {
        art::Star(cr, 60 + i * (kW - 120) / 6.0, 96, 9, 4);
        art::Set(cr, stars);
        cairo_fill(cr);
    }
    return s.Image();
}

}  // namespace

std::vector<WelcomeSprite> DailyTaskSprites() {
    const std::string folder = "Textures/Texture/DailyTask/";
    return {{folder + "summer_task_frame_01", DrawBoardCard(Hex(0xfff4d6), Hex(0xbfe9f5), Hex(0x2a8fb8), Hex(0xffb03a))},
            {folder + "father_task_frame_01", DrawBoardCard(Hex(0xf0f9ec), Hex(0xcfe9d2), Hex(0x1f6b45), Hex(0x2f9a5c))},
            {folder + "cup_task_frame_01", DrawBoardCard(Hex(0xf2f7ff), Hex(0xcfe0f8), Hex(0x1e5a9e), Hex(0x2f7fd0))}};
}

}  // namespace contentgen
