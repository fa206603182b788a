#include "MaskAtlas.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <map>
#include <utility>

#include "TabProfiles.h"

namespace contentgen::maskatlas {

namespace {

namespace grid = tessavel::gridtemplate;
using tabs::Side;

// The strongest highlight and shade, right at the rim; both fade to 0 a rim's width inside.
constexpr float kHighlight = 72.0f;
constexpr float kShade = 64.0f;

// The sides level play expects of each key: the grid divides each, and a cell is 1.5 picture
// cells of the picture scaled to two thirds of the side.
constexpr std::pair<int, int> kSides[] = {{-2, 1032}, {0, 1548}, {1, 1536}, {2, 1920},
                                          {3, 3060},  {4, 3060}, {5, 3050}, {6, 3060}};

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
}

// One side's coverage over a cell of the atlas, per (side, edge kind), drawn once per atlas.
class SideMasks {
public:
    SideMasks(int width, int height) : width_(width), height_(height) {}
    const std::vector<uint8_t>& Of(Side side, int type) {
        auto key = std::make_pair(static_cast<int>(side), type);
        auto it = masks_.find(key);
        if (it == masks_.end())
            it = masks_.emplace(key, tabs::RenderSideMask(side, type, width_, height_, 0.25)).first;
        return it->second;
    }

private:
    int width_, height_;
    std::map<std::pair<int, int>, std::vector<uint8_t>> masks_;
};

// Draws one piece into its cell, whose top-left pixel is `origin` in the image.
void DrawCell(const grid::Cell& cell, SideMasks& masks, int width, int height, int rim, uint8_t* origin,
              size_t stride, std::vector<float>& coverage) {
    const std::array<const std::vector<uint8_t>*, 4> sides = {
        &masks.Of(Side::Up, cell.up), &masks.Of(Side::Down, cell.down), &masks.Of(Side::Left, cell.left),
        &masks.Of(Side::Right, cell.right)};
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    coverage.resize(count);
    constexpr float kUnit = 1.0f / (255.0f * 255.0f * 255.0f * 255.0f);
    for (size_t p = 0; p < count; ++p)
        coverage[p] = float((*sides[0])[p]) * float((*sides[1])[p]) * float((*sides[2])[p]) *
                      float((*sides[3])[p]) * kUnit;
    // Beyond the cell there is no piece: a tab stops short of the quad's border.
    auto at = [&](int i, int j) {
        if (i < 0 || j < 0 || i >= width || j >= height) return 0.0f;
        return coverage[static_cast<size_t>(j) * static_cast<size_t>(width) + static_cast<size_t>(i)];
    };
    for (int j = 0; j < height; ++j) {
        uint8_t* row = origin + static_cast<size_t>(j) * stride;
        for (int i = 0; i < width; ++i) {
            const float c =
                coverage[static_cast<size_t>(j) * static_cast<size_t>(width) + static_cast<size_t>(i)];
            float light = 0, shade = 0;
            if (c > 0) {
                // The share of the steps towards the upper left (lower right) that leave the piece:
                // 1 on the rim, falling to 0 a rim's width inside.
                for (int k = 1; k <= rim; ++k) {
                    light += 1.0f - at(i - k, j - k);
                    shade += 1.0f - at(i + k, j + k);
                }
                light /= float(rim);
                shade /= float(rim);
            }
            uint8_t* px = row + static_cast<size_t>(i) * 4;
            px[0] = Byte(c * 255.0f);
            px[1] = Byte(kHighlight * c * light);
            px[2] = Byte(kShade * c * shade);
            px[3] = 255;
        }
    }
}

}  // namespace

// The smaller atlases of the finest grids, for devices that cannot hold the full ones.
constexpr int kLittleSide = 2040;
constexpr int kLittleIds[] = {3, 4, 6};

int AtlasSide(int difficultyId) {
    for (const auto& [id, side] : kSides)
        if (id == difficultyId) return side;
    return 0;
}

int LittleAtlasSide(int difficultyId) {
    for (int id : kLittleIds)
        if (id == difficultyId) return kLittleSide;
    return 0;
}

engine::PixelImage Render(const std::vector<grid::Cell>& cells, int columns, int rows, int side) {
    engine::PixelImage image;
    if (columns < 1 || rows < 1 || side < 1 || side / columns < 1 || side / rows < 1 ||
        cells.size() != static_cast<size_t>(columns) * static_cast<size_t>(rows))
        return image;
    image = engine::PixelImage::Blank(side, side, engine::Color32(0, 0, 0, 255));
    const int width = side / columns, height = side / rows;
    // The own cell is two thirds of the atlas cell; the rim is about a 24th of it.
    const int rim = std::max(2, static_cast<int>(std::lround(2.0 * std::min(width, height) / 3.0 / 24.0)));
    SideMasks masks(width, height);
    std::vector<float> coverage;
    const size_t stride = static_cast<size_t>(side) * 4;
    for (const grid::Cell& cell : cells) {
        if (cell.x < 0 || cell.y < 0 || cell.x >= columns || cell.y >= rows) return {};
        // Rows from the bottom in the grid, from the top in the image.
        const size_t top = static_cast<size_t>(side - (cell.y + 1) * height);
        uint8_t* origin = image.data.data() + top * stride + static_cast<size_t>(cell.x * width) * 4;
        DrawCell(cell, masks, width, height, rim, origin, stride, coverage);
    }
    return image;
}

engine::EncodeResult EncodeFastPng(const engine::PixelImage& image) {
    engine::EncodeResult result;
    if (image.empty() || image.format != engine::TextureFormat::RGBA32 ||
        image.data.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        result.error = "not an RGBA32 image";
        return result;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        result.error = "PNG encoder out of memory";
        return result;
    }
    std::vector<uint8_t>* out = &result.bytes;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        result.bytes.clear();
        result.error = "PNG encoding failed";
        return result;
    }
    png_set_write_fn(
        png, out,
        [](png_structp p, png_bytep data, png_size_t length) {
            auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    const size_t stride = static_cast<size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, const_cast<png_bytep>(image.data.data() + static_cast<size_t>(y) * stride));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return result;
}

AtlasFile Build(const grid::Difficulty& difficulty, bool little) {
    AtlasFile file;
    file.path = "Mask/" + std::to_string(difficulty.id) + (little ? "_little" : "") + ".png";
    const int side = little ? LittleAtlasSide(difficulty.id) : AtlasSide(difficulty.id);
    engine::PixelImage image =
        Render(grid::Cells(difficulty.size, difficulty.size, grid::SeedOf(difficulty.id)), difficulty.size,
               difficulty.size, side);
    if (image.empty()) {
        file.png.error = std::string("no ") + (little ? "little " : "") + "mask atlas side for difficulty " +
                         std::to_string(difficulty.id);
        return file;
    }
    file.png = EncodeFastPng(image);
    return file;
}

}  // namespace contentgen::maskatlas
