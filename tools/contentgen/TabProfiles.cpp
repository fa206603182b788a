#include "TabProfiles.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace contentgen::tabs {

namespace {

struct Point {
    double s, n;  // along the edge from its start, and outwards from the piece
};

struct Cubic {
    Point c1, c2, end;
};

// Tab 1: a round knob on a narrow neck, centred. Tab 2: a taller, narrower knob set a little
// off centre, so that the two read apart at a glance. Both start at (0, 0) and end at (1, 0) and
// stay below n = 0.25.
const std::vector<Cubic>& Profile(int tab) {
    static const std::vector<Cubic> one = {
        {{0.25, 0.00}, {0.42, 0.02}, {0.40, 0.08}},
        {{0.37, 0.17}, {0.42, 0.235}, {0.50, 0.235}},
        {{0.58, 0.235}, {0.63, 0.17}, {0.60, 0.08}},
        {{0.58, 0.02}, {0.75, 0.00}, {1.00, 0.00}},
    };
    static const std::vector<Cubic> two = {
        {{0.30, 0.00}, {0.47, 0.03}, {0.44, 0.10}},
        {{0.40, 0.19}, {0.46, 0.24}, {0.53, 0.24}},
        {{0.60, 0.24}, {0.66, 0.19}, {0.62, 0.10}},
        {{0.59, 0.03}, {0.72, 0.00}, {1.00, 0.00}},
    };
    return tab == 2 ? two : one;
}

// The edge as a polyline from well before the cell to well after it; holes mirror their tab.
struct Outline {
    std::vector<Point> points;
    double sMin = 0, sMax = 0, nMin = 0, nMax = 0;  // bounds of the curved part
};

Outline MakeOutline(int type) {
    Outline o;
    o.points.push_back({-1.0, 0.0});
    o.points.push_back({0.0, 0.0});
    int tab = std::abs(type);
    if (tab == 1 || tab == 2) {
        double sign = type > 0 ? 1.0 : -1.0;
        Point p0{0.0, 0.0};
        o.sMin = o.nMin = 1e9;
        o.sMax = o.nMax = -1e9;
        constexpr int kSteps = 48;
        for (const Cubic& c : Profile(tab)) {
            for (int k = 1; k <= kSteps; ++k) {
                double t = double(k) / kSteps, u = 1.0 - t;
                double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
                Point p{b0 * p0.s + b1 * c.c1.s + b2 * c.c2.s + b3 * c.end.s,
                        sign * (b0 * p0.n + b1 * c.c1.n + b2 * c.c2.n + b3 * c.end.n)};
                o.points.push_back(p);
                o.sMin = std::min(o.sMin, p.s), o.sMax = std::max(o.sMax, p.s);
                o.nMin = std::min(o.nMin, p.n), o.nMax = std::max(o.nMax, p.n);
            }
            p0 = c.end;
        }
    } else {
        o.points.push_back({1.0, 0.0});
    }
    o.points.push_back({2.0, 0.0});
    return o;
}

const Outline& OutlineOf(int type) {
    static const std::array<Outline, 5> outlines = {MakeOutline(0), MakeOutline(1), MakeOutline(2),
                                                    MakeOutline(-1), MakeOutline(-2)};
    int offset = TypeOffset(type);
    return outlines[size_t(offset < 0 ? 0 : offset)];
}

// Signed distance from the boundary, positive on the piece's side (n below the outline).
double SignedDistance(const Outline& o, Point q, double band) {
    // Away from the curved part the edge is the straight line n = 0.
    if (o.sMax < o.sMin || q.s < o.sMin - band || q.s > o.sMax + band || q.n < o.nMin - band ||
        q.n > o.nMax + band)
        return -q.n;
    double best = 1e9;
    bool inside = false;
    // The piece is everything below the outline, which spans the whole quad: a ray upwards from
    // a point inside crosses it an odd number of times.
    const size_t count = o.points.size();
    for (size_t i = 0; i + 1 < count; ++i) {
        Point a = o.points[i], b = o.points[i + 1];
        double ds = b.s - a.s, dn = b.n - a.n;
        double len2 = ds * ds + dn * dn;
        double t = len2 > 0 ? std::clamp(((q.s - a.s) * ds + (q.n - a.n) * dn) / len2, 0.0, 1.0) : 0.0;
        double es = a.s + t * ds - q.s, en = a.n + t * dn - q.n;
        best = std::min(best, es * es + en * en);
        // Crossings of a ray from q towards n = +infinity with the outline.
        if ((a.s <= q.s) != (b.s <= q.s)) {
            double n = a.n + (q.s - a.s) / ds * dn;
            if (n > q.n) inside = !inside;
        }
    }
    double d = std::sqrt(best);
    return inside ? d : -d;
}

// The point in the side's edge frame: s along the edge, n outwards.
Point ToEdgeFrame(Side side, double x, double y) {
    switch (side) {
        case Side::Up:
            return {x, y - 1.0};
        case Side::Down:
            return {x, -y};
        case Side::Left:
            return {y, -x};
        case Side::Right:
            return {y, x - 1.0};
    }
    return {x, y};
}

}  // namespace

int TypeOffset(int type) {
    switch (type) {
        case 0:
            return 0;
        case 1:
            return 1;
        case 2:
            return 2;
        case -1:
            return 3;
        case -2:
            return 4;
        default:
            return -1;
    }
}

float SideCoverage(Side side, int type, double x, double y, double pixel) {
    const Outline& outline = OutlineOf(type);
    double d = SignedDistance(outline, ToEdgeFrame(side, x, y), pixel);
    return static_cast<float>(std::clamp(0.5 + d / pixel, 0.0, 1.0));
}

std::vector<uint8_t> RenderSideMask(Side side, int type, int width, int height, double margin) {
    std::vector<uint8_t> out(size_t(std::max(width, 0)) * size_t(std::max(height, 0)));
    if (width <= 0 || height <= 0) return out;
    double span = 1.0 + 2.0 * margin;
    double pixel = span / std::max(width, height);
    for (int j = 0; j < height; ++j) {
        double y = span * (1.0 - (j + 0.5) / height) - margin;  // rows from the top, y up
        for (int i = 0; i < width; ++i) {
            double x = span * (i + 0.5) / width - margin;
            float c = SideCoverage(side, type, x, y, pixel);
            out[size_t(j) * size_t(width) + size_t(i)] = static_cast<uint8_t>(std::lround(c * 255.0f));
        }
    }
    return out;
}

engine::PixelImage RenderUnitArray(int size) {
    engine::PixelImage strip;
    strip.width = size;
    strip.height = size * 20;
    strip.data.assign(size_t(strip.width) * size_t(strip.height) * 4, 255);
    for (int side = 0; side < 4; ++side)
        for (int type : kTypes) {
            int slice = 5 * side + TypeOffset(type);
            std::vector<uint8_t> mask = RenderSideMask(static_cast<Side>(side), type, size, size, 0.25);
            uint8_t* base = strip.data.data() + size_t(slice) * size_t(size) * size_t(size) * 4;
            for (size_t p = 0; p < mask.size(); ++p) base[p * 4 + 3] = mask[p];
        }
    return strip;
}

}  // namespace contentgen::tabs
