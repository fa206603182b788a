// Feeds arbitrary bytes to the PNG/JPEG decoder. A picture it decodes must have the size its header
// gives, lie within the limits and re-encode to PNG with the same pixels; the header reader must
// agree with the sniffer; anything else must be refused with a reason.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/assets/ImageCodec.h"
#include "support/FuzzSupport.h"

namespace {

using engine::ImageCodec;
using engine::PixelImage;

// Small limits keep each run fast and let the fuzzer reach the refusal path with small headers.
constexpr engine::DecodeLimits kLimits{256, 256, 32768};

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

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
