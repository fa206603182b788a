// The frame pictures of the stage mode's new-content notice: "stage_frame_img_01" (a fresh start:
// a warm card) and "stage_frame_img_02" (a run with progress: a cool card with a ribbon band),
// asked for as "Assets/Textures/Texture/CompAllLevelGamePlay/…" and stored without "Assets/".
#include <string>
#include <vector>

#include "Generators.h"
#include "Raster.h"

namespace contentgen {

namespace {

engine::Color32 Rgb(uint32_t rgb, uint8_t a = 255) {
    return engine::Color32(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), a);
}

// A rounded card with a darker rim, a lighter face and a band across its top.
engine::PixelImage Card(uint32_t rim, uint32_t face, uint32_t band) {
    constexpr int w = 440, h = 320;
    Canvas canvas(w, h);
    canvas.FillRoundedRect(0, 0, w, h, 36, Rgb(rim));
    canvas.FillRoundedRect(12, 12, w - 12, h - 12, 28, Rgb(face));
    canvas.FillRoundedRect(12, 12, w - 12, 70, 28, Rgb(band));
    for (int x = 40; x < w - 30; x += 60) canvas.FillCircle(float(x), 41, 7, Rgb(face));
    return canvas.image();
}

}  // namespace

std::vector<WelcomeSprite> StageNoticeSprites() {
    const std::string folder = "Textures/Texture/CompAllLevelGamePlay/";
    return {
        {folder + "stage_frame_img_01", Card(0xc9803a, 0xfff3dc, 0xf0a845)},
        {folder + "stage_frame_img_02", Card(0x3a6fb0, 0xe6f1ff, 0x5b93d6)},
    };
}

}  // namespace contentgen
