/*
 * Maps stored format codes to pixel layouts, works out picture sizes and rearranges pixel bytes. A
 * code becomes a format, the format gives the bytes per pixel, and that sizes the buffers used
 * here. Conversion goes through RGBA32, so a format needs one way in and one way out rather than a
 * case for each pair of formats. The functions keep no state between calls.
 */
#include "engine/assets/TextureFormat.h"

#include <limits>

namespace engine {

// Only the listed numbers get through. A plain cast would also accept a code such as 2 and hand
// later switches a value that no case matches.
std::optional<TextureFormat> TextureFormatFromCode(int32_t code) {
    switch (code) {
        case 1:
            return TextureFormat::Alpha8;
        case 3:
            return TextureFormat::RGB24;
        case 4:
            return TextureFormat::RGBA32;
        case 5:
            return TextureFormat::ARGB32;
        case 14:
            return TextureFormat::BGRA32;
        default:
            return std::nullopt;
    }
}

int BytesPerPixel(TextureFormat format) {
    switch (format) {
        case TextureFormat::Alpha8:
            return 1;
        case TextureFormat::RGB24:
            return 3;
        case TextureFormat::RGBA32:
        case TextureFormat::ARGB32:
        case TextureFormat::BGRA32:
            return 4;
    }
    return 4;
}

std::string_view TextureFormatName(TextureFormat format) {
    switch (format) {
        case TextureFormat::Alpha8:
            return "Alpha8";
        case TextureFormat::RGB24:
            return "RGB24";
        case TextureFormat::RGBA32:
            return "RGBA32";
        case TextureFormat::ARGB32:
            return "ARGB32";
        case TextureFormat::BGRA32:
            return "BGRA32";
    }
    return "?";
}

std::optional<size_t> PixelDataSize(int width, int height, TextureFormat format) {
    if (width <= 0 || height <= 0) return std::nullopt;
    // The product is formed in 64 bits, where even two sides of 2^31 - 1 at 4 bytes a pixel stay
    // just below 2^64, so it cannot wrap before the limit is tested. For example, 1920 x 1080 in
    // RGB24 gives 6,220,800 bytes.
    uint64_t n = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) *
                 static_cast<uint64_t>(BytesPerPixel(format));
    if (n > std::numeric_limits<size_t>::max() / 2) return std::nullopt;
    return static_cast<size_t>(n);
}

// A zero or negative side counts as no pixels, so the data stays empty, while the width and height
// fields keep the values passed in.
PixelImage PixelImage::Blank(int width, int height, Color32 fill) {
    PixelImage image;
    image.width = width;
    image.height = height;
    size_t n = static_cast<size_t>(width > 0 ? width : 0) * static_cast<size_t>(height > 0 ? height : 0);
    image.data.resize(n * 4);
    for (size_t i = 0; i < n; ++i) {
        uint8_t* p = &image.data[i * 4];
        p[0] = fill.r, p[1] = fill.g, p[2] = fill.b, p[3] = fill.a;
    }
    return image;
}

// Unpacks to RGBA32 first, then packs from it. An ARGB32 pixel 128, 10, 20, 30 becomes 10, 20, 30,
// 128 in the hub and 30, 20, 10, 128 as BGRA32.
std::vector<uint8_t> ConvertPixels(const uint8_t* src, size_t pixelCount, TextureFormat from,
                                   TextureFormat to) {
    if (from == to) return {src, src + pixelCount * static_cast<size_t>(BytesPerPixel(from))};
    std::vector<uint8_t> rgba;
    const uint8_t* hub = src;
    if (from != TextureFormat::RGBA32) {
        rgba.resize(pixelCount * 4);
        for (size_t i = 0; i < pixelCount; ++i) {
            uint8_t* d = &rgba[i * 4];
            switch (from) {
                case TextureFormat::Alpha8:
                    d[0] = d[1] = d[2] = 255, d[3] = src[i];
                    break;
                case TextureFormat::RGB24:
                    d[0] = src[i * 3], d[1] = src[i * 3 + 1], d[2] = src[i * 3 + 2], d[3] = 255;
                    break;
                case TextureFormat::ARGB32: {
                    const uint8_t* s = &src[i * 4];
                    d[0] = s[1], d[1] = s[2], d[2] = s[3], d[3] = s[0];
                    break;
                }
                case TextureFormat::BGRA32: {
                    const uint8_t* s = &src[i * 4];
                    d[0] = s[2], d[1] = s[1], d[2] = s[0], d[3] = s[3];
                    break;
                }
                case TextureFormat::RGBA32:
                    break;
            }
        }
        // The second loop reads through this pointer, so rgba has to live until the end of the
        // function. An RGBA32 source skips the unpacking and is read in place.
        hub = rgba.data();
        if (to == TextureFormat::RGBA32) return rgba;
    }
    std::vector<uint8_t> out(pixelCount * static_cast<size_t>(BytesPerPixel(to)));
    for (size_t i = 0; i < pixelCount; ++i) {
        const uint8_t* s = &hub[i * 4];
        switch (to) {
            case TextureFormat::Alpha8:
                out[i] = s[3];
                break;
            case TextureFormat::RGB24:
                out[i * 3] = s[0], out[i * 3 + 1] = s[1], out[i * 3 + 2] = s[2];
                break;
            case TextureFormat::ARGB32: {
                uint8_t* d = &out[i * 4];
                d[0] = s[3], d[1] = s[0], d[2] = s[1], d[3] = s[2];
                break;
            }
            case TextureFormat::BGRA32: {
                uint8_t* d = &out[i * 4];
                d[0] = s[2], d[1] = s[1], d[2] = s[0], d[3] = s[3];
                break;
            }
            case TextureFormat::RGBA32: {
                uint8_t* d = &out[i * 4];
                d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = s[3];
                break;
            }
        }
    }
    return out;
}

}  // namespace engine
