// Compares two screenshots: `image_near A B TOLERANCE ALLOWED [ROWS]` exits 0 when both have one
// size and at most ALLOWED pixels differ by more than TOLERANCE in a channel, 1 otherwise (2 on bad
// use). With ROWS only the top ROWS rows of pixels are compared (a tray dealt anew below them).
// The software raster cuts each piece into an atlas in the order the pieces are first drawn, so a
// board drawn after play and the same board drawn fresh after a restart differ by a level or two
// in places, and along a joined seam.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/assets/ImageCodec.h"
#include "engine/io/File.h"

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: image_near A B TOLERANCE ALLOWED [ROWS]\n");
        return 2;
    }
    engine::PixelImage images[2];
    for (int i = 0; i < 2; ++i) {
        std::string error;
        auto bytes = engine::File::ReadAllBytes(argv[1 + i], &error);
        if (!bytes) {
            std::fprintf(stderr, "%s: %s\n", argv[1 + i], error.c_str());
            return 2;
        }
        auto decoded = engine::ImageCodec::Decode(*bytes);
        if (!decoded.ok()) {
            std::fprintf(stderr, "%s: %s\n", argv[1 + i], decoded.error.c_str());
            return 2;
        }
        images[i] = std::move(decoded.image);
    }
    const int tolerance = std::atoi(argv[3]);
    const long allowed = std::atol(argv[4]);
    const engine::PixelImage& a = images[0];
    const engine::PixelImage& b = images[1];
    if (a.width != b.width || a.height != b.height) {
        std::printf("sizes differ: %dx%d, %dx%d\n", a.width, a.height, b.width, b.height);
        return 1;
    }
    const long rows = argc == 6 ? std::atol(argv[5]) : long(a.height);
    if (rows < 1 || rows > long(a.height)) {
        std::fprintf(stderr, "ROWS %s is not within 1..%d\n", argv[5], a.height);
        return 2;
    }
    const size_t compared = std::min(a.data.size(), size_t(rows) * size_t(a.width) * 4);
    long differing = 0;
    for (size_t i = 0; i < compared; i += 4) {
        int most = 0;
        for (size_t c = 0; c < 4; ++c)
            most = std::max(most, std::abs(int(a.data[i + c]) - int(b.data[i + c])));
        if (most > tolerance) ++differing;
    }
    std::printf("%ld pixels differ by more than %d (%ld allowed)\n", differing, tolerance, allowed);
    return differing <= allowed ? 0 : 1;
}
