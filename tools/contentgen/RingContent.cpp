// The ring content: the ring difficulty table ("Config/Levels/RingDifficulty"), a row of 6, 7 and
// 8 rings under the ring types 0, 1 and 2, and one mask per ring under the level builder's keys.
//
// Each row's rings are laid round the radii the ring guide points at: ring 0's band runs from the
// centre to 98 and the last ring's from 430 to the picture's edge (512) in every row, so the two
// masks "MaskRing/Min" and "MaskRing/Max" serve all three; the bands between meet halfway between
// neighbouring guide radii. A ring's image is as wide (and high) as twice its outer radius.
//
// Masks: red 255 on the annulus, alpha the covered part (a 4 x 4 sample), green minus blue a
// bevel: light along the inner edge, dark along the outer, fading over a few pixels; 0 outside.
// Rows run from the top.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "Generators.h"

namespace contentgen {

namespace {

constexpr int kPictureRadius = 512;
constexpr int kMinOuter = 98;
constexpr int kMaxInner = 430;
constexpr double kBevel = 6.0;
constexpr int kBevelShade = 40;

// Band edges of each ring: edge k is ring k's inner radius and ring k - 1's outer.
std::vector<int> BandEdges(const std::vector<int>& radii) {
    const size_t n = radii.size();
    if (n < 3) throw std::runtime_error("a ring row needs an inner, an outer and a middle ring");
    std::vector<int> edges(n + 1);
    edges[0] = 0;
    edges[1] = kMinOuter;
    for (size_t k = 2; k + 1 < n; ++k) edges[k] = (radii[k - 1] + radii[k]) / 2;
    edges[n - 1] = kMaxInner;
    edges[n] = kPictureRadius;
    for (size_t i = 0; i < n; ++i)
        if (radii[i] < edges[i] || radii[i] > edges[i + 1] || edges[i] >= edges[i + 1])
            throw std::runtime_error("a guide radius falls outside its ring's band");
    return edges;
}

engine::PixelImage RenderRingMask(int inner, int outer) {
    const int side = 2 * outer;
    engine::PixelImage image = engine::PixelImage::Blank(side, side);
    const double c = side / 2.0;
    for (int row = 0; row < side; ++row)
        for (int x = 0; x < side; ++x) {
            int covered = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const double px = x + (sx + 0.5) / 4 - c, py = row + (sy + 0.5) / 4 - c;
                    const double d = std::sqrt(px * px + py * py);
                    covered += d >= inner && d <= outer;
                }
            if (covered == 0) continue;
            const double px = x + 0.5 - c, py = row + 0.5 - c;
            const double d = std::sqrt(px * px + py * py);
            const double fromInner = inner == 0 ? kBevel : d - inner, fromOuter = outer - d;
            int shade = 0;
            if (fromOuter < kBevel)
                shade = -int(std::lround(kBevelShade * (1 - std::max(fromOuter, 0.0) / kBevel)));
            else if (fromInner < kBevel)
                shade = int(std::lround(kBevelShade * (1 - std::max(fromInner, 0.0) / kBevel)));
            const auto alpha = static_cast<uint8_t>(std::min(255, covered * 255 / 16));
            image.Set(x, row,
                      engine::Color32(255, static_cast<uint8_t>(std::max(shade, 0)),
                                      static_cast<uint8_t>(std::max(-shade, 0)), alpha));
        }
    return image;
}

}  // namespace

const std::vector<RingRowSpec>& RingRows() {
    static const std::vector<RingRowSpec> rows{
        {0, {60, 136, 210, 291, 369, 451}},
        {1, {60, 128, 193, 254, 323, 393, 454}},
        {2, {60, 118, 176, 234, 290, 347, 400, 458}},
    };
    return rows;
}

RingContent BuildRingContent() {
    RingContent content;
    nlohmann::ordered_json table = nlohmann::ordered_json::object();
    bool sharedDone = false;
    for (const RingRowSpec& spec : RingRows()) {
        const std::vector<int> edges = BandEdges(spec.guideRadii);
        const int n = static_cast<int>(spec.guideRadii.size());
        nlohmann::ordered_json row;
        row["ID"] = spec.type;
        row["RingCount"] = n;
        std::vector<int> sizes, inner, outer;
        for (int i = 0; i < n; ++i) {
            sizes.push_back(2 * edges[size_t(i) + 1]);
            inner.push_back(edges[size_t(i)]);
            outer.push_back(edges[size_t(i) + 1]);
        }
        row["ImageWidth"] = sizes;
        row["ImageHeight"] = sizes;
        row["TouchMinSize"] = inner;
        row["TouchMaxSize"] = outer;
        table[std::to_string(spec.type)] = row;
        if (!sharedDone) {
            content.masks.push_back({"MaskRing/Min.png", RenderRingMask(edges[0], edges[1])});
            content.masks.push_back(
                {"MaskRing/Max.png", RenderRingMask(edges[size_t(n) - 1], edges[size_t(n)])});
            sharedDone = true;
        }
        for (int i = 1; i + 1 < n; ++i)
            content.masks.push_back(
                {"MaskRing/" + std::to_string(spec.type) + "/" + std::to_string(i + 1) + ".png",
                 RenderRingMask(edges[size_t(i)], edges[size_t(i) + 1])});
    }
    content.table = {"Config/Levels/RingDifficulty.json", table.dump(1) + "\n"};
    return content;
}

}  // namespace contentgen
