// The tile-swap content: the difficulty table ("Config/Levels/TukuaiDifficulty"), one row per
// slot layout of board/tables/TukuaiSlots.h, and one mask per distinct template name.
//
// Sizes are multiples of 12 (every slot corner is then exact) and the largest that keep every slot
// box inside the 1024 x 1024 picture, measured through the slot lookups themselves.
// - Squares fill their box; a layout whose boxes would overlap as upright squares is a diamond
//   layout: its tiles are squares turned 45 degrees inside the box (Rotate 45). A diamond size
//   never equals an upright size, so each "square_<S>" names one mask.
// - Rectangles: one template is a brick of the largest width and height; with two templates the
//   first lies (2a x a, code 1) and the second stands (a x 2a, code 2). Layouts of dominoes turned
//   45 and 135 degrees (codes 3, 4) use square boxes with the 2:1 rectangle drawn diagonally.
// - Triangles: two templates of one size, apex up and down (codes 1, 2) or right and left
//   (3, 4), the box about as high as an equilateral triangle of its width (or the reverse).
//
// Masks: red 255 wherever the tile's shape covers the pixel, alpha the covered part (a 4 x 4
// sample), green minus blue the edge bevel: light along edges facing the top left, dark along
// those facing the bottom right, fading over a few pixels; the rest is 0. Rows run from the top.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Generators.h"
#include "gamedata/board/tables/TukuaiSlots.h"

namespace contentgen {

namespace {

using tessavel::TukuaiDifficultyData;
using tessavel::TukuaiType;

constexpr int kHalfPicture = 512;
constexpr int kSizeStep = 12;
constexpr double kSqrt2 = 1.41421356237309504880;
constexpr double kHeightOfWidth = 0.86602540378443864676;  // an equilateral triangle's height / side

// Orientation codes of the rectangle and triangle templates, per layout (ID, LayoutType); a
// layout not listed here uses the default of its shape.
struct LayoutCodes {
    int id, layoutType;
    std::vector<int> codes;
};

// Dominoes turned 45 degrees (3) and 135 degrees (4); a single template lying (1) or standing (2).
const std::vector<LayoutCodes>& RectangleCodes() {
    static const std::vector<LayoutCodes> codes{
        {0, 0, {3, 4}}, {1, 0, {1}}, {2, 1, {2}}, {3, 0, {2}}, {3, 1, {3, 4}}, {3, 3, {3}},
    };
    return codes;
}

// Right and left pointing pairs (3, 4); every other triangle layout is an up and down pair (1, 2).
const std::vector<LayoutCodes>& TriangleCodes() {
    static const std::vector<LayoutCodes> codes{
        {0, 0, {3, 4}},  {2, 0, {3, 4}},  {4, 0, {3, 4}},  {8, 1, {3, 4}},  {8, 3, {3, 4}},
        {10, 2, {3, 4}}, {10, 3, {3, 4}}, {11, 0, {3, 4}}, {12, 0, {3, 4}},
    };
    return codes;
}

std::vector<int> CodesOf(TukuaiType shape, int id, int layoutType, size_t templates) {
    const auto& list = shape == TukuaiType::Rectangle ? RectangleCodes() : TriangleCodes();
    for (const LayoutCodes& c : list)
        if (c.id == id && c.layoutType == layoutType) {
            if (c.codes.size() != templates) throw std::runtime_error("tile codes do not match the layout");
            return c.codes;
        }
    if (templates != 2) throw std::runtime_error("a layout without codes needs two templates");
    return {1, 2};
}

// Every slot box of the row lies inside the picture.
bool Fits(TukuaiType shape, const TukuaiDifficultyData& row, const std::vector<int>& counts) {
    for (size_t t = 0; t < counts.size(); ++t)
        for (int j = 0; j < counts[t]; ++j) {
            const engine::Vector2Int c =
                tessavel::GameTools::GetTukuaiTargetLocalPosition(shape, row, static_cast<int>(t), j);
            if (c.x < -kHalfPicture || c.y < -kHalfPicture || c.x + row.ImageSizeWidth[t] > kHalfPicture ||
                c.y + row.ImageSizeHeight[t] > kHalfPicture)
                return false;
        }
    return true;
}

int RoundToStep(double v) {
    return std::max(kSizeStep, static_cast<int>(std::lround(v / kSizeStep)) * kSizeStep);
}

// The largest unit (a multiple of 12, from 1020 down) for which `sizes(unit)` fits.
template <class Sizes>
int LargestUnit(TukuaiType shape, TukuaiDifficultyData row, const std::vector<int>& counts, Sizes sizes,
                const std::set<int>& avoid = {}) {
    for (int unit = 1020; unit >= kSizeStep; unit -= kSizeStep) {
        if (avoid.count(unit)) continue;
        sizes(unit, row.ImageSizeWidth, row.ImageSizeHeight);
        if (Fits(shape, row, counts)) return unit;
    }
    throw std::runtime_error("a tile layout does not fit the picture");
}

// Any two upright boxes of the layout overlap.
bool UprightBoxesOverlap(const TukuaiDifficultyData& row, int count) {
    std::vector<engine::Vector2Int> corners;
    for (int j = 0; j < count; ++j)
        corners.push_back(tessavel::GameTools::GetSquareTukuaiTargetLocalPosition(row, j));
    const int s = row.ImageSizeWidth[0];
    for (size_t a = 0; a < corners.size(); ++a)
        for (size_t b = a + 1; b < corners.size(); ++b)
            if (std::abs(corners[a].x - corners[b].x) < s && std::abs(corners[a].y - corners[b].y) < s)
                return true;
    return false;
}

struct Point {
    double x, y;
};

// The tile's outline inside its w x h box, counter-clockwise, y up from the box's bottom edge.
std::vector<Point> Outline(TukuaiType shape, int code, bool diamond, double w, double h) {
    if (shape == TukuaiType::Square) {
        if (diamond) return {{w / 2, 0}, {w, h / 2}, {w / 2, h}, {0, h / 2}};
        return {{0, 0}, {w, 0}, {w, h}, {0, h}};
    }
    if (shape == TukuaiType::Rectangle) {
        if (code == 1 || code == 2) return {{0, 0}, {w, 0}, {w, h}, {0, h}};
        // A 2:1 rectangle whose long side runs along the box's diagonal, touching all four sides.
        const double thick = w * kSqrt2 / 3, length = 2 * thick;
        const double ux = code == 3 ? 1 / kSqrt2 : -1 / kSqrt2, uy = 1 / kSqrt2;  // long axis
        const double vx = -uy, vy = ux;                                           // across
        const double cx = w / 2, cy = h / 2;
        auto corner = [&](double a, double b) {
            return Point{cx + ux * length / 2 * a + vx * thick / 2 * b,
                         cy + uy * length / 2 * a + vy * thick / 2 * b};
        };
        return {corner(1, -1), corner(1, 1), corner(-1, 1), corner(-1, -1)};
    }
    switch (code) {
        case 1:
            return {{0, 0}, {w, 0}, {w / 2, h}};
        case 2:
            return {{w / 2, 0}, {w, h}, {0, h}};
        case 3:
            return {{0, 0}, {w, h / 2}, {0, h}};
        default:
            return {{w, 0}, {w, h}, {0, h / 2}};
    }
}

// Signed distance of p from the edge a -> b, positive inside a counter-clockwise outline.
double EdgeDistance(Point p, Point a, Point b) {
    const double ex = b.x - a.x, ey = b.y - a.y;
    return (ex * (p.y - a.y) - ey * (p.x - a.x)) / std::hypot(ex, ey);
}

engine::PixelImage RenderMask(const std::vector<Point>& outline, int w, int h) {
    engine::PixelImage image = engine::PixelImage::Blank(w, h);
    const double bevel = std::clamp(std::min(w, h) / 32.0, 3.0, 6.0);
    constexpr int kSamples = 4;
    const double lightX = -1 / kSqrt2, lightY = 1 / kSqrt2;  // towards the top left
    const size_t edges = outline.size();
    for (int row = 0; row < h; ++row) {
        for (int x = 0; x < w; ++x) {
            const double yUp = h - row;  // the pixel's top edge, in y-up box units
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    Point p{x + (sx + 0.5) / kSamples, yUp - (sy + 0.5) / kSamples};
                    bool in = true;
                    for (size_t e = 0; e < edges && in; ++e)
                        in = EdgeDistance(p, outline[e], outline[(e + 1) % edges]) >= 0;
                    inside += in;
                }
            if (inside == 0) continue;
            Point centre{x + 0.5, yUp - 0.5};
            double nearest = 1e9;
            size_t edge = 0;
            for (size_t e = 0; e < edges; ++e) {
                double d = EdgeDistance(centre, outline[e], outline[(e + 1) % edges]);
                if (d < nearest) {
                    nearest = d;
                    edge = e;
                }
            }
            int shade = 0;
            if (nearest < bevel) {
                const Point a = outline[edge], b = outline[(edge + 1) % edges];
                const double len = std::hypot(b.x - a.x, b.y - a.y);
                const double outX = (b.y - a.y) / len, outY = -(b.x - a.x) / len;  // outward normal
                const double facing = outX * lightX + outY * lightY;
                shade = static_cast<int>(std::lround(80 * facing * (1 - std::max(0.0, nearest) / bevel)));
            }
            const auto alpha = static_cast<uint8_t>(std::lround(255.0 * inside / (kSamples * kSamples)));
            image.Set(x, row,
                      engine::Color32(255, static_cast<uint8_t>(std::max(shade, 0)),
                                      static_cast<uint8_t>(std::max(-shade, 0)), alpha));
        }
    }
    return image;
}

struct Template {
    std::string name;
    int code = 0;
    bool diamond = false;
    int width = 0, height = 0, touchWidth = 0, touchHeight = 0;
};

std::string Sized(int code, int w, int h) {
    return std::to_string(code) + "_" + std::to_string(w) + "x" + std::to_string(h);
}

// The templates of one layout: sizes, names and touch areas.
std::vector<Template> Templates(const tessavel::TukuaiLayoutKey& key, const std::vector<int>& counts,
                                const std::set<int>& uprightSquares, bool* diamond) {
    TukuaiDifficultyData row;
    row.ID = key.ID;
    row.LayoutType = key.LayoutType;
    const size_t n = counts.size();
    std::vector<Template> out(n);
    if (key.Shape == TukuaiType::Square) {
        auto square = [](int u, std::vector<int>& ws, std::vector<int>& hs) {
            ws = {u};
            hs = {u};
        };
        int s = LargestUnit(key.Shape, row, counts, square);
        square(s, row.ImageSizeWidth, row.ImageSizeHeight);
        *diamond = UprightBoxesOverlap(row, counts[0]);
        if (*diamond) s = LargestUnit(key.Shape, row, counts, square, uprightSquares);
        // A turned square's side is the box's side over root 2; an upright one fills its box.
        const int touch = *diamond ? static_cast<int>(s / kSqrt2) : s;
        out[0] = {"square_" + std::to_string(s), 0, *diamond, s, s, touch, touch};
        return out;
    }
    std::vector<int> codes = CodesOf(key.Shape, key.ID, key.LayoutType, n);
    std::vector<int> w(n), h(n);
    if (key.Shape == TukuaiType::Rectangle) {
        if (codes[0] >= 3) {
            int s =
                LargestUnit(key.Shape, row, counts, [n](int u, std::vector<int>& ws, std::vector<int>& hs) {
                    ws.assign(n, u);
                    hs.assign(n, u);
                });
            w.assign(n, s);
            h.assign(n, s);
        } else if (n == 1) {
            // Width and height each as large as the layout allows.
            int width =
                LargestUnit(key.Shape, row, counts, [](int u, std::vector<int>& ws, std::vector<int>& hs) {
                    ws = {u};
                    hs = {kSizeStep};
                });
            int height = LargestUnit(key.Shape, row, counts,
                                     [width](int u, std::vector<int>& ws, std::vector<int>& hs) {
                                         ws = {width};
                                         hs = {u};
                                     });
            w = {width};
            h = {height};
            if ((codes[0] == 1) != (width > height))
                throw std::runtime_error("a brick's code does not fit its size");
        } else {
            int a =
                LargestUnit(key.Shape, row, counts, [](int u, std::vector<int>& ws, std::vector<int>& hs) {
                    ws = {2 * u, u};
                    hs = {u, 2 * u};
                });
            w = {2 * a, a};
            h = {a, 2 * a};
        }
        for (size_t t = 0; t < n; ++t) {
            out[t] = {Sized(codes[t], w[t], h[t]), codes[t], false, w[t], h[t], w[t], h[t]};
            if (codes[t] >= 3) {
                // The touch area is the diagonal rectangle itself, turned with the tile.
                const int thick = static_cast<int>(w[t] * kSqrt2 / 3);
                out[t].touchWidth = 2 * thick;
                out[t].touchHeight = thick;
            }
        }
        return out;
    }
    const bool upDown = codes[0] <= 2;
    int u =
        LargestUnit(key.Shape, row, counts, [upDown](int side, std::vector<int>& ws, std::vector<int>& hs) {
            int across = RoundToStep(side * kHeightOfWidth);
            ws.assign(2, upDown ? side : across);
            hs.assign(2, upDown ? across : side);
        });
    const int other = RoundToStep(u * kHeightOfWidth);
    for (size_t t = 0; t < n; ++t) {
        const int tw = upDown ? u : other, th = upDown ? other : u;
        out[t] = {Sized(codes[t], tw, th), codes[t], false, tw, th, tw, th};
    }
    return out;
}

std::string MaskPath(TukuaiType shape, const std::string& name) {
    switch (shape) {
        case TukuaiType::Square:
            return "MaskTukuai/0/" + name + ".png";
        case TukuaiType::Rectangle:
            return "MaskTukuai/1/rectangle_" + name + ".png";
        case TukuaiType::EquilateralTriangle:
            return "MaskTukuai/2/triangle_" + name + ".png";
    }
    return {};
}

}  // namespace

TukuaiContent BuildTukuaiContent() {
    TukuaiContent content;
    const std::vector<tessavel::TukuaiLayoutKey> layouts = tessavel::TukuaiListedLayouts();
    // Upright square sizes first: a diamond layout keeps clear of them.
    std::set<int> uprightSquares;
    for (const auto& key : layouts) {
        if (key.Shape != TukuaiType::Square) continue;
        bool diamond = false;
        auto counts = tessavel::TukuaiLayoutSlotCounts(key.Shape, key.ID, key.LayoutType);
        auto t = Templates(key, counts, {}, &diamond);
        if (!diamond) uprightSquares.insert(t[0].width);
    }
    nlohmann::ordered_json table = nlohmann::ordered_json::object();
    std::set<std::string> masks;
    for (const auto& key : layouts) {
        const std::vector<int> counts = tessavel::TukuaiLayoutSlotCounts(key.Shape, key.ID, key.LayoutType);
        bool diamond = false;
        const std::vector<Template> templates = Templates(key, counts, uprightSquares, &diamond);
        nlohmann::ordered_json row;
        row["ID"] = key.ID;
        row["LayoutType"] = key.LayoutType;
        row["Rotate"] = diamond ? 45 : 0;
        int total = 0;
        for (int c : counts) total += c;
        row["TotalCount"] = total;
        row["MinScale"] = 1.0;
        row["MaxScale"] = 2.0;
        auto list = [&](auto field) {
            nlohmann::ordered_json values = nlohmann::ordered_json::array();
            for (const Template& t : templates) values.push_back(field(t));
            return values;
        };
        row["TemplateName"] = list([](const Template& t) { return t.name; });
        row["ImageSizeWidth"] = list([](const Template& t) { return t.width; });
        row["ImageSizeHeight"] = list([](const Template& t) { return t.height; });
        row["TouchSizeWidth"] = list([](const Template& t) { return t.touchWidth; });
        row["TouchSizeHeight"] = list([](const Template& t) { return t.touchHeight; });
        row["UseTemplatePieceCount"] = counts;
        table[std::to_string(static_cast<int>(key.Shape))].push_back(row);
        for (const Template& t : templates) {
            const std::string path = MaskPath(key.Shape, t.name);
            if (!masks.insert(path).second) continue;
            content.masks.push_back(
                {path,
                 RenderMask(Outline(key.Shape, t.code, t.diamond, t.width, t.height), t.width, t.height)});
        }
    }
    content.table = {"Config/Levels/TukuaiDifficulty.json", table.dump(1) + "\n"};
    return content;
}

}  // namespace contentgen
