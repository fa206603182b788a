// Feeds arbitrary bytes to the PNG/JPEG decoder. A picture it decodes must have the size its header
// gives, lie within the limits and re-encode to PNG with the same pixels; the header reader must
// agree with the sniffer; anything else must be refused with a reason.
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <zlib.h>

#include "engine/assets/ImageCodec.h"
#include "support/FuzzSupport.h"

namespace {

using engine::ImageCodec;
using engine::PixelImage;

// Small limits keep each run fast and let the fuzzer reach the refusal path with small headers.
constexpr engine::DecodeLimits kLimits{256, 256, 32768};

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// Our encoder writes only 8-bit RGBA, RGB and grey; the fuzzer cannot reach the decoder's other
// colour types by mutation, since libpng checks every chunk's CRC. So a few are written by hand.
void Chunk(std::string& png, const char* type, const std::string& body) {
    auto be32 = [&png](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>((v >> shift) & 0xFF));
    };
    be32(static_cast<uint32_t>(body.size()));
    std::string typed = std::string(type, 4) + body;
    png += typed;
    be32(static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

// `rows` are the filtered scanlines (each with its filter byte), as they go into IDAT.
std::string Png(uint32_t w, uint32_t h, int depth, int colourType, bool interlaced, const std::string& rows,
                const std::vector<std::pair<const char*, std::string>>& extra = {}) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) ihdr.push_back(static_cast<char>((v >> shift) & 0xFF));
    ihdr += {static_cast<char>(depth), static_cast<char>(colourType), 0, 0, static_cast<char>(interlaced)};
    Chunk(png, "IHDR", ihdr);
    for (const auto& [type, body] : extra) Chunk(png, type, body);
    std::vector<uint8_t> packed(compressBound(static_cast<uLong>(rows.size())));
    uLongf packedSize = static_cast<uLongf>(packed.size());
    compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(rows.data()), static_cast<uLong>(rows.size()));
    Chunk(png, "IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize));
    Chunk(png, "IEND", "");
    return png;
}

std::string Raw(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out.push_back(static_cast<char>(b));
    return out;
}

PixelImage Pattern(int w, int h) {
    PixelImage image = PixelImage::Blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.Set(x, y, engine::Color32(uint8_t(x * 40), uint8_t(y * 60), uint8_t(x ^ y), uint8_t(255 - x)));
    return image;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::SilenceLog();
    fuzz_support::WriteSeedsIfAsked({
        {"pattern.png", Bytes(ImageCodec::EncodePng(Pattern(5, 3)).bytes)},
        {"pixel.png", Bytes(ImageCodec::EncodePng(Pattern(1, 1)).bytes)},
        {"pattern.jpg", Bytes(ImageCodec::EncodeJpeg(Pattern(9, 7), 90).bytes)},
        {"pixel.jpg", Bytes(ImageCodec::EncodeJpeg(Pattern(1, 1), 20).bytes)},
        {"grey1.png", Png(3, 2, 1, 0, false, Raw({0, 0xA0, 1, 0x40}))},
        {"grey16.png", Png(2, 2, 16, 0, false, Raw({0, 1, 2, 3, 4, 2, 5, 6, 7, 8}))},
        {"palette4.png", Png(2, 2, 4, 3, false, Raw({0, 0x01, 0, 0x10}),
                             {{"PLTE", Raw({255, 0, 0, 0, 255, 0})}, {"tRNS", Raw({128})}})},
        {"greyalpha.png", Png(2, 1, 8, 4, false, Raw({0, 10, 20, 30, 40}))},
        {"rgb16-interlaced.png", Png(1, 1, 16, 2, true, Raw({0, 1, 2, 3, 4, 5, 6}))},
        {"rgba-text.png", Png(1, 1, 8, 6, false, Raw({0, 9, 8, 7, 6}), {{"tEXt", std::string("k\0v", 3)}})},
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const uint8_t> bytes(data, size);
    std::string infoError;
    auto info = ImageCodec::ReadInfo(bytes, &infoError);
    if (info && info->type != ImageCodec::Sniff(bytes)) std::abort();

    auto decoded = ImageCodec::Decode(bytes, kLimits);
    if (!decoded.ok()) return 0;
    const PixelImage& image = decoded.image;
    // Whatever decodes has a header the header reader accepts, and its size.
    if (!info || image.width != info->width || image.height != info->height) std::abort();
    if (image.width <= 0 || image.height <= 0 || image.width > kLimits.maxWidth ||
        image.height > kLimits.maxHeight ||
        uint64_t(image.width) * uint64_t(image.height) > kLimits.maxPixels)
        std::abort();
    if (image.format != engine::TextureFormat::RGBA32 ||
        image.data.size() != size_t(image.width) * size_t(image.height) * 4)
        std::abort();

    auto png = ImageCodec::EncodePng(image);
    if (!png.ok()) std::abort();
    auto again = ImageCodec::Decode(png.bytes, kLimits);
    if (!again.ok() || again.image.width != image.width || again.image.height != image.height ||
        again.image.data != image.data)
        std::abort();
    return 0;
}
