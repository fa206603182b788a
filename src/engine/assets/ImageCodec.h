#pragma once
// PNG and JPEG decoding and encoding on plain Images. Every function is safe on any thread; the
// Async forms run on a thread of their own and hand the result back through a future.
//
// Decoding reads the picture's size from its header first and refuses pictures beyond the limits
// before a single pixel is decoded. Damaged or truncated data gives an error, never a half picture.
#include <cstdint>
#include <future>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/TextureFormat.h"

namespace engine {

enum class ImageFileType { Unknown, Png, Jpeg };

struct ImageInfo {
    ImageFileType type = ImageFileType::Unknown;
    int width = 0;
    int height = 0;
};

struct DecodeLimits {
    int maxWidth = 8192;
    int maxHeight = 8192;
    uint64_t maxPixels = 50'000'000;  // a 48-megapixel phone photo still fits
};

struct DecodeResult {
    PixelImage image;        // RGBA32
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

struct EncodeResult {
    std::vector<uint8_t> bytes;
    std::string error;
    bool ok() const { return error.empty(); }
};

class ImageCodec {
public:
    static ImageFileType Sniff(std::span<const uint8_t> bytes);
    // Type and size from the header alone.
    static std::optional<ImageInfo> ReadInfo(std::span<const uint8_t> bytes, std::string* error = nullptr);

    static DecodeResult Decode(std::span<const uint8_t> bytes, const DecodeLimits& limits = {});
    static std::future<DecodeResult> DecodeAsync(std::vector<uint8_t> bytes, DecodeLimits limits = {});

    // Takes RGBA32, RGB24 or Alpha8 images; JPEG drops alpha. Quality is clamped to 1..100.
    static EncodeResult EncodeJpeg(const PixelImage& image, int quality = 75);
    static EncodeResult EncodePng(const PixelImage& image);
    static std::future<EncodeResult> EncodeJpegAsync(PixelImage image, int quality = 75);
    static std::future<EncodeResult> EncodePngAsync(PixelImage image);
};

}  // namespace engine
