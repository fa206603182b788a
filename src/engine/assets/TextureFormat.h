#pragma once
// Pixel formats and the plain pixel buffer shared by textures and codecs.
//
// Format codes are stored in raw picture files, so each keeps its number for good; add new ones
// with new numbers only. Rows run from the top (y = 0 is the first row) everywhere.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

enum class TextureFormat : int32_t {
    Alpha8 = 1,   // one byte: alpha; colour reads as white
    RGB24 = 3,    // r, g, b; alpha reads as opaque
    RGBA32 = 4,   // r, g, b, a
    ARGB32 = 5,   // a, r, g, b
    BGRA32 = 14,  // b, g, r, a
};

// The format for a stored code, nullopt for codes this engine does not know.
std::optional<TextureFormat> TextureFormatFromCode(int32_t code);
int BytesPerPixel(TextureFormat format);
std::string_view TextureFormatName(TextureFormat format);
// Bytes of a width x height picture in `format`; nullopt for sizes that do not fit in memory.
std::optional<size_t> PixelDataSize(int width, int height, TextureFormat format);

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A decoded picture: RGBA32 unless said otherwise. Plain data, safe to move between threads.
struct PixelImage {
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::RGBA32;
    std::vector<uint8_t> data;

    static PixelImage Blank(int width, int height, Color32 fill = Color32(0, 0, 0, 0));
    bool empty() const { return width <= 0 || height <= 0 || data.empty(); }
    // Only for RGBA32 images.
    Color32 At(int x, int y) const {
        const uint8_t* p =
            &data[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    void Set(int x, int y, Color32 c) {
        uint8_t* p =
            &data[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
};

// Converts pixel bytes between formats (RGBA32 is the hub). `src` must hold the whole picture.
std::vector<uint8_t> ConvertPixels(const uint8_t* src, size_t pixelCount, TextureFormat from,
                                   TextureFormat to);

}  // namespace engine
