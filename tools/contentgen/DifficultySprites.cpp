// The difficulty dialog's pictures: the frame around the level's picture for each difficulty
// ("BorderLine/<id>", and "-l" on shaped boards with a notched corner), and the three holiday
// skins' backgrounds, top decorations and strip borders (asked for as "Assets/Textures/Texture/…",
// stored without the dropped "Assets/" prefix).
#include <string>
#include <vector>

#include "Generators.h"
#include "Raster.h"

namespace contentgen {

namespace {

engine::Color32 Rgb(uint32_t rgb, uint8_t a = 255) {
    return engine::Color32(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), a);
}

// A frame with a transparent middle: a rounded band `edge` pixels wide.
engine::PixelImage Frame(uint32_t rgb, bool shaped) {
    constexpr int side = 256;
    constexpr float edge = 10;
    Canvas canvas(side, side);
    canvas.FillRoundedRect(0, 0, side, side, 20, Rgb(rgb));
    engine::PixelImage& image = canvas.image();
    // Cut the middle out again, leaving the band.
    for (int y = int(edge); y < side - int(edge); ++y)
        for (int x = int(edge); x < side - int(edge); ++x) image.Set(x, y, engine::Color32(0, 0, 0, 0));
    if (shaped)
        for (int i = 0; i < 4; ++i) {
            const float cx = i % 2 ? side - 18.0f : 18.0f, cy = i / 2 ? side - 18.0f : 18.0f;
            canvas.FillCircle(cx, cy, 14, Rgb(0xffffff));
            canvas.FillCircle(cx, cy, 9, Rgb(rgb));
        }
    return image;
}

engine::PixelImage Plain(int w, int h, uint32_t rgb, uint32_t dots) {
    Canvas canvas(w, h, Rgb(rgb));
    for (int y = 16; y < h; y += 48)
        for (int x = (y / 48) % 2 ? 40 : 16; x < w; x += 48)
            canvas.FillCircle(float(x), float(y), 6, Rgb(dots));
    return canvas.image();
}

}  // namespace

std::vector<WelcomeSprite> DifficultySprites() {
    // One colour per difficulty id 0 … 6.
    static const uint32_t colours[] = {0x6cbf5b, 0x4fa3d9, 0xe0a02f, 0xd9604f, 0x9b63c9, 0x3a8f86, 0xc9508f};
    std::vector<WelcomeSprite> sprites;
    for (int id = 0; id <= 6; ++id) {
        sprites.push_back({"BorderLine/" + std::to_string(id), Frame(colours[id], false)});
        sprites.push_back({"BorderLine/" + std::to_string(id) + "-l", Frame(colours[id], true)});
    }
    struct Theme {
        const char* prefix;
        uint32_t bg, dots, top, border;
    };
    for (const Theme& t : {Theme{"summer", 0xfff6d8, 0xffd36e, 0x36b8a0, 0xf0b23c},
                           Theme{"father", 0xe9fbff, 0x9fd8e6, 0x2a7fb8, 0x57a9c9},
                           Theme{"cup", 0xf2fff0, 0xa8dca0, 0x1f8a4c, 0xe6c23a}}) {
        const std::string p = t.prefix;
        sprites.push_back({"Textures/Texture/" + p + "_bg_01", Plain(256, 256, t.bg, t.dots)});
        sprites.push_back({"Textures/Texture/" + p + "_dec_03", Plain(512, 96, t.top, t.dots)});
        sprites.push_back({"Textures/Texture/SelectDifficulty/" + p + "_SelectDifficultyBorder",
                           Plain(32, 256, t.border, t.dots)});
    }
    return sprites;
}

}  // namespace contentgen
