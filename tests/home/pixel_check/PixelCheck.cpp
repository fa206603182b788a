// Checks pixels of a screenshot:
//   tessavel_pixel_check FILE.png X,Y,#RRGGBB,TOL ...
// exit 0 when every listed pixel (top-left origin) is within TOL of its colour on every channel,
// 1 when one is not (each miss printed), 2 on bad arguments or an unreadable picture.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/assets/ImageCodec.h"
#include "engine/io/File.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: tessavel_pixel_check FILE.png X,Y,#RRGGBB,TOL ...\n");
        return 2;
    }
    std::string error;
    auto bytes = engine::File::ReadAllBytes(argv[1], &error);
    if (!bytes) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 2;
    }
    auto decoded = engine::ImageCodec::Decode(*bytes);
    if (!decoded.ok() || decoded.image.format != engine::TextureFormat::RGBA32) {
        std::fprintf(stderr, "%s: not an RGBA picture %s\n", argv[1], decoded.error.c_str());
        return 2;
    }
    const engine::PixelImage& image = decoded.image;
    int misses = 0;
    for (int i = 2; i < argc; ++i) {
        int x = 0, y = 0, tolerance = 0;
        unsigned rgb = 0;
        if (std::sscanf(argv[i], "%d,%d,#%6x,%d", &x, &y, &rgb, &tolerance) != 4 || x < 0 || y < 0 ||
            x >= image.width || y >= image.height) {
            std::fprintf(stderr, "bad pixel check '%s'\n", argv[i]);
            return 2;
        }
        const uint8_t* p = image.data.data() + (static_cast<size_t>(y) * image.width + x) * 4;
        const int want[3] = {int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF)};
        bool near = true;
        for (int c = 0; c < 3; ++c) near = near && std::abs(p[c] - want[c]) <= tolerance;
        if (!near) {
            std::printf("%s: pixel %d,%d is #%02X%02X%02X, not #%06X (tolerance %d)\n", argv[1], x, y, p[0], p[1], p[2],
                        rgb, tolerance);
            ++misses;
        }
    }
    return misses ? 1 : 0;
}
