// The photo puzzle script's pictures:
//   tessavel_photo_tool write OUT.jpg
//     writes the test photo: 3000 x 2000, its quadrants red (top left), green (top right), blue
//     (bottom left) and yellow (bottom right);
//   tessavel_photo_tool check FOLDER
//     checks the one picture saved under FOLDER/Tessavel: a 2048 x 2048 JPEG whose bottom-right
//     400 x 100 corner carries the watermark (its badge differs from the picture beside it, which
//     is one plain colour) and whose other corners are untouched.
// Exit 0 when written or passed, 1 when a check fails (each failure printed), 2 on bad arguments.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/ImageCodec.h"
#include "engine/io/File.h"

namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
};

int Write(const std::string& out) {
    constexpr int kW = 3000, kH = 2000;
    engine::PixelImage image = engine::PixelImage::Blank(kW, kH);
    const engine::Color32 quadrant[4] = {{220, 40, 40, 255}, {40, 180, 60, 255}, {40, 80, 220, 255}, {240, 200, 40, 255}};
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) image.Set(x, y, quadrant[(y >= kH / 2) * 2 + (x >= kW / 2)]);
    const engine::EncodeResult encoded = engine::ImageCodec::EncodeJpeg(image, 95);
    if (!encoded.ok()) {
        std::fprintf(stderr, "cannot encode the test photo: %s\n", encoded.error.c_str());
        return 2;
    }
    std::string error;
    if (!engine::File::WriteAtomic(out, encoded.bytes, &error)) {
        std::fprintf(stderr, "%s: %s\n", out.c_str(), error.c_str());
        return 2;
    }
    return 0;
}

int Check(const std::string& folder) {
    std::vector<fs::path> saved;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(folder) / "Tessavel", ec))
        if (entry.path().extension() == ".jpg") saved.push_back(entry.path());
    if (saved.size() != 1) {
        std::printf("%s/Tessavel holds %zu saved pictures, not one\n", folder.c_str(), saved.size());
        return 1;
    }
    std::string error;
    auto bytes = engine::File::ReadAllBytes(saved.front().string(), &error);
    if (!bytes) {
        std::printf("%s: %s\n", saved.front().c_str(), error.c_str());
        return 1;
    }
    const engine::DecodeResult decoded = engine::ImageCodec::Decode(*bytes);
    if (!decoded.ok()) {
        std::printf("%s: not a picture: %s\n", saved.front().c_str(), decoded.error.c_str());
        return 1;
    }
    const engine::PixelImage& image = decoded.image;
    if (image.width != 2048 || image.height != 2048) {
        std::printf("%s is %d x %d, not 2048 x 2048\n", saved.front().c_str(), image.width, image.height);
        return 1;
    }
    const int channels = image.format == engine::TextureFormat::RGB24 ? 3 : 4;
    auto at = [&](int x, int y) {
        const uint8_t* p = image.data.data() + (size_t(y) * size_t(image.width) + size_t(x)) * size_t(channels);
        return Rgb{p[0], p[1], p[2]};
    };
    auto differ = [](Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); };
    int failures = 0;
    // Beside the stamp, left of it and above it: the corner's plain colour.
    const Rgb plain = at(1600, 2000), above = at(1900, 1900);
    if (differ(plain, above) > 30) {
        std::printf("the picture beside the corner is not one colour: #%02X%02X%02X and #%02X%02X%02X\n", plain.r,
                    plain.g, plain.b, above.r, above.g, above.b);
        ++failures;
    }
    // The badge's body, left of the name, and a point in the name's letters' band.
    int stamped = 0;
    for (int x = 1680; x < 2040; x += 8)
        for (int y = 1968; y < 2032; y += 8) stamped += differ(at(x, y), plain) > 60;
    if (stamped < 40) {
        std::printf("the bottom-right corner carries no watermark (%d stamped samples)\n", stamped);
        ++failures;
    }
    // The other corners carry no stamp: each is one plain colour.
    for (auto [x, y] : {std::pair{8, 8}, std::pair{2040, 8}, std::pair{8, 2040}}) {
        const Rgb c = at(x, y), inner = at(x < 1024 ? x + 300 : x - 300, y < 1024 ? y + 60 : y - 60);
        if (differ(c, inner) > 30) {
            std::printf("the corner at %d,%d is not plain: #%02X%02X%02X beside #%02X%02X%02X\n", x, y, c.r, c.g, c.b,
                        inner.r, inner.g, inner.b);
            ++failures;
        }
    }
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "write") return Write(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "check") return Check(argv[2]);
    std::fprintf(stderr, "usage: tessavel_photo_tool write OUT.jpg | check FOLDER\n");
    return 2;
}
