// Shaped-piece templates and their masks. The picture of a difficulty is cut into rows by wavy
// horizontal curves and each row into pieces by wavy vertical curves, each curve with one rounded
// tab, so the pieces tile the picture exactly. Masks are anti-aliased by 4x4 supersampling, with
// the same samples for every piece, so neighbours' coverages add up to the whole pixel.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Generators.h"
#include "board/core/GridTemplate.h"

namespace contentgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// splitmix64: a fixed sequence per seed on every machine.
struct Rng {
    uint64_t state;
    uint64_t Next() {
        uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    double Uniform(double lo, double hi) {
        return lo + (hi - lo) * double(Next() >> 11) / double(1ull << 53);
    }
    double Sign() { return (Next() & 1) ? 1.0 : -1.0; }
};

// A curve offset from a straight base: a gentle wave plus one tab (a Gaussian bump).
struct Curve {
    double base, waveAmp, waveFreq, wavePhase, tabCentre, tabAmp, tabWidth;
    double At(double t) const {
        const double d = (t - tabCentre) / tabWidth;
        return base + waveAmp * std::sin(waveFreq * t + wavePhase) + tabAmp * std::exp(-d * d);
    }
};

struct Layout {
    int size = 0;
    std::vector<int> columns;              // pieces per row, bottom row first
    std::vector<Curve> rowCurves;          // y = f(x) between row r-1 and r, for r = 1..rows-1
    std::vector<std::vector<Curve>> cuts;  // x = g(y) inside each row, left to right
    std::vector<int> firstPiece;           // index of each row's first piece

    int rows() const { return static_cast<int>(columns.size()); }
    int pieces() const { return firstPiece.back() + columns.back(); }

    // The piece owning the point (x, y), y up from the bottom-left corner.
    int Owner(double x, double y) const {
        int row = 0;
        while (row + 1 < rows() && y >= rowCurves[row].At(x)) ++row;
        int column = 0;
        const auto& rowCuts = cuts[row];
        while (column < static_cast<int>(rowCuts.size()) && x >= rowCuts[column].At(y)) ++column;
        return firstPiece[row] + column;
    }
};

Layout MakeLayout(int difficulty, int size, const std::vector<int>& columns) {
    Layout layout;
    layout.size = size;
    layout.columns = columns;
    Rng rng{0x5eed0000ull + static_cast<uint64_t>(difficulty)};
    const int rows = layout.rows();
    const double rowHeight = double(size) / rows;
    for (int r = 1; r < rows; ++r) {
        Curve c;
        c.base = rowHeight * (r + rng.Uniform(-0.1, 0.1));
        c.waveAmp = rowHeight * rng.Uniform(0.02, 0.05);
        c.waveFreq = 2 * kPi * rng.Uniform(1.0, 2.5) / size;
        c.wavePhase = rng.Uniform(0, 2 * kPi);
        // The tab sits on the middle of one of the lower row's pieces.
        const int below = columns[r - 1];
        const int piece = static_cast<int>(rng.Next() % static_cast<uint64_t>(below));
        c.tabCentre = (piece + 0.5 + rng.Uniform(-0.1, 0.1)) * size / below;
        c.tabAmp = rowHeight * rng.Uniform(0.14, 0.2) * rng.Sign();
        c.tabWidth = double(size) / below * 0.12;
        layout.rowCurves.push_back(c);
    }
    int first = 0;
    for (int r = 0; r < rows; ++r) {
        layout.firstPiece.push_back(first);
        first += columns[r];
        const double cellWidth = double(size) / columns[r];
        std::vector<Curve> rowCuts;
        for (int k = 1; k < columns[r]; ++k) {
            Curve c;
            c.base = cellWidth * (k + rng.Uniform(-0.12, 0.12));
            c.waveAmp = cellWidth * rng.Uniform(0.02, 0.05);
            c.waveFreq = 2 * kPi * rng.Uniform(1.0, 2.5) / size;
            c.wavePhase = rng.Uniform(0, 2 * kPi);
            c.tabCentre = rowHeight * (r + 0.5 + rng.Uniform(-0.12, 0.12));
            c.tabAmp = cellWidth * rng.Uniform(0.14, 0.2) * rng.Sign();
            c.tabWidth = rowHeight * 0.12;
            rowCuts.push_back(c);
        }
        layout.cuts.push_back(std::move(rowCuts));
    }
    return layout;
}

constexpr int kSamples = 4;  // per axis
constexpr int kFull = kSamples * kSamples;

// Coverage of every pixel: most pixels belong to one piece; pixels on a cut list their shares.
struct Coverage {
    struct Share {
        int pixel;
        int piece;
        int count;  // of kFull samples
    };
    std::vector<int> owner;  // -1 for a shared pixel
    std::vector<Share> shares;
};

Coverage Measure(const Layout& layout) {
    const int n = layout.size;
    Coverage cov;
    cov.owner.assign(static_cast<size_t>(n) * n, -1);
    // Owners at pixel corners and centres: a pixel whose five points agree is whole.
    const int grid = 2 * n + 1;
    std::vector<int> points(static_cast<size_t>(grid) * grid);
    for (int j = 0; j < grid; ++j)
        for (int i = 0; i < grid; ++i)
            points[static_cast<size_t>(j) * grid + i] =
                layout.Owner(std::clamp(i * 0.5, 0.0, n - 1e-9), std::clamp(j * 0.5, 0.0, n - 1e-9));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            auto at = [&](int i, int j) { return points[static_cast<size_t>(j) * grid + i]; };
            const int c = at(2 * x + 1, 2 * y + 1);
            if (at(2 * x, 2 * y) == c && at(2 * x + 2, 2 * y) == c && at(2 * x, 2 * y + 2) == c &&
                at(2 * x + 2, 2 * y + 2) == c) {
                cov.owner[static_cast<size_t>(y) * n + x] = c;
                continue;
            }
            std::map<int, int> counts;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    ++counts[layout.Owner(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples)];
            if (counts.size() == 1) {
                cov.owner[static_cast<size_t>(y) * n + x] = counts.begin()->first;
                continue;
            }
            for (auto [piece, count] : counts) cov.shares.push_back({y * n + x, piece, count});
        }
    return cov;
}

std::string FloatText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;
    return std::string(buffer, end);
}

// The float's shortest decimal text as a double, so the JSON holds 0.8178914 rather than the
// float's exact binary expansion.
double FloatJson(float value) {
    return std::stod(FloatText(value));
}

struct Piece {
    std::string id;
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // window, inclusive, y up
    bool left = false, top = false, right = false, bottom = false;
    std::map<int, int> contact;  // neighbour -> length of the shared cut in pixels
    int w() const { return x1 - x0 + 1; }
    int h() const { return y1 - y0 + 1; }
    int imageX() const { return x0 + w() / 2; }
    int imageY() const { return y0 + h() / 2; }
};

// Cuts shorter than this are corners where pieces only touch: no link.
constexpr int kMinContact = 4;

// The side of a shaped board in board units (template positions span it).
constexpr int kShapedAreaMaskSide = 1024;

// How many areas the difficulty table splits a board of this id into.
int ShapedAreaCount(int difficulty) {
    for (const tessavel::gridtemplate::Difficulty& d : tessavel::gridtemplate::Difficulties())
        if (d.id == difficulty) return d.areaRow * d.areaColumn;
    return 0;
}

// A layout-sized coverage map (samples per pixel, y up) boxed down to side x side pixels, white
// with the coverage as alpha; PNG rows run from the top.
engine::PixelImage ShrinkCoverage(const std::vector<int>& covered, int n, int side) {
    engine::PixelImage image = engine::PixelImage::Blank(side, side);
    for (int Y = 0; Y < side; ++Y)
        for (int X = 0; X < side; ++X) {
            const int x0 = X * n / side, x1 = std::max(x0 + 1, (X + 1) * n / side);
            const int y0 = Y * n / side, y1 = std::max(y0 + 1, (Y + 1) * n / side);
            long sum = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) sum += covered[static_cast<size_t>(y) * n + x];
            const long full = long(kFull) * (x1 - x0) * (y1 - y0);
            const int alpha = int((sum * 255 + full / 2) / full);
            image.Set(X, side - 1 - Y, engine::Color32(255, 255, 255, static_cast<uint8_t>(alpha)));
        }
    return image;
}

}  // namespace

const std::vector<RoundDifficultySpec>& RoundDifficulties() {
    static const std::vector<RoundDifficultySpec> specs = {
        {0, 1252, {6, 5, 6, 5, 6}},
        {1, 1656, {7, 8, 7, 7, 8, 7}},
        {2, 2048, {8, 8, 8, 8, 8, 8, 8, 8}},
    };
    return specs;
}

std::string RoundMaskFolder(int difficulty, const std::string& id) {
    auto begins = [&id](const char* prefix) { return id.rfind(prefix, 0) == 0; };
    for (const char* p : {"A1", "A2", "A3", "B1", "B2", "B3", "C1", "C2", "C3", "D1", "D2", "D3"})
        if (begins(p)) return "Base";
    if (difficulty == 0) return "0";
    if (difficulty == 1 || difficulty == 2) {
        for (const char* p : {"A4", "B4", "C4", "D4"})
            if (begins(p)) return "Common1";
        return std::to_string(difficulty);
    }
    return "";
}

RoundTemplateContent BuildRoundTemplate(const RoundDifficultySpec& spec) {
    const Layout layout = MakeLayout(spec.difficulty, spec.layoutSize, spec.columns);
    const Coverage cov = Measure(layout);
    const int n = layout.size;
    std::vector<Piece> pieces(static_cast<size_t>(layout.pieces()));
    auto grow = [&](int piece, int x, int y) {
        Piece& p = pieces[piece];
        if (p.x1 < p.x0) {
            p.x0 = p.x1 = x, p.y0 = p.y1 = y;
        } else {
            p.x0 = std::min(p.x0, x), p.x1 = std::max(p.x1, x);
            p.y0 = std::min(p.y0, y), p.y1 = std::max(p.y1, y);
        }
        p.left |= x == 0, p.right |= x == n - 1, p.bottom |= y == 0, p.top |= y == n - 1;
    };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (int o = cov.owner[static_cast<size_t>(y) * n + x]; o >= 0) grow(o, x, y);
    for (const auto& s : cov.shares) grow(s.piece, s.pixel % n, s.pixel / n);

    // Neighbours: pixel centres on either side of a cut.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int a = layout.Owner(x + 0.5, y + 0.5);
            if (x + 1 < n) {
                const int b = layout.Owner(x + 1.5, y + 0.5);
                if (a != b) ++pieces[a].contact[b], ++pieces[b].contact[a];
            }
            if (y + 1 < n) {
                const int b = layout.Owner(x + 0.5, y + 1.5);
                if (a != b) ++pieces[a].contact[b], ++pieces[b].contact[a];
            }
        }

    // Names: B and C (area 1) on the left half, A and D (area 2) on the right; the second letter
    // keeps every name out of the folders shared between difficulties.
    for (size_t i = 0; i < pieces.size(); ++i) {
        Piece& p = pieces[i];
        const bool leftHalf = 2 * p.imageX() < n, upperHalf = 2 * p.imageY() >= n;
        const char letter = leftHalf ? (upperHalf ? 'B' : 'C') : (upperHalf ? 'A' : 'D');
        char index[24];
        std::snprintf(index, sizeof index, "%02zu", i + 1);
        p.id = std::string(1, letter) + "S" + std::to_string(spec.difficulty) + "_" + index;
    }

    RoundTemplateContent out;
    out.path = "Config/RoundMask/" + std::to_string(spec.difficulty) + ".txt";
    const float scale = 1024.0f / float(n);
    auto homeText = [&](const Piece& p) {
        const float hx = float((p.imageX() - n / 2.0) * 1024.0 / n);
        const float hy = float((p.imageY() - n / 2.0) * 1024.0 / n);
        return FloatText(hx) + "_" + FloatText(hy);
    };
    auto cellText = [](const Piece& p) {
        return std::to_string(p.imageX()) + "_" + std::to_string(p.imageY());
    };
    nlohmann::ordered_json table = nlohmann::ordered_json::object();
    std::set<std::string> cells;
    for (const Piece& p : pieces) {
        nlohmann::ordered_json links = nlohmann::ordered_json::array(), linkPoses = links, linkCells = links;
        for (auto [other, length] : p.contact) {
            if (length < kMinContact) continue;
            links.push_back(pieces[other].id);
            linkPoses.push_back(homeText(pieces[other]));
            linkCells.push_back(cellText(pieces[other]));
        }
        nlohmann::ordered_json row;
        row["Id"] = p.id;
        row["Pos"] = homeText(p);
        row["ImagePos"] = cellText(p);
        row["linkIds"] = links;
        row["LinkPoses"] = linkPoses;
        row["LinkImagePoses"] = linkCells;
        row["LeftBorder"] = p.left;
        row["TopBorder"] = p.top;
        row["RightBorder"] = p.right;
        row["BottomBorder"] = p.bottom;
        row["Scale"] = FloatJson(scale);
        row["width"] = p.w();
        row["height"] = p.h();
        if (!cells.insert(cellText(p)).second)
            throw std::runtime_error("two shaped pieces on image cell " + cellText(p));
        table[cellText(p)] = std::move(row);
    }
    out.json = table.dump(1);

    // Masks: R 255 marks the piece, alpha is its coverage, G = B leaves the picture's colour.
    std::vector<engine::PixelImage> masks;
    for (const Piece& p : pieces) masks.push_back(engine::PixelImage::Blank(p.w(), p.h()));
    auto paint = [&](int piece, int x, int y, int count) {
        const Piece& p = pieces[piece];
        const int alpha = (count * 255 + kFull / 2) / kFull;
        // PNG rows run from the top.
        masks[piece].Set(x - p.x0, p.y1 - y, engine::Color32(255, 128, 128, static_cast<uint8_t>(alpha)));
    };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (int o = cov.owner[static_cast<size_t>(y) * n + x]; o >= 0) paint(o, x, y, kFull);
    for (const auto& s : cov.shares) paint(s.piece, s.pixel % n, s.pixel / n, s.count);
    for (size_t i = 0; i < pieces.size(); ++i)
        out.masks.push_back(
            {"MaskForRound/" + RoundMaskFolder(spec.difficulty, pieces[i].id) + "/" + pieces[i].id + ".png",
             std::move(masks[i])});

    // Area masks, for a difficulty the level model splits into its two areas: B and C pieces make
    // area 1, A and D area 2 (as the model splits them). Each is the whole board at its own size in
    // board units, since the shaped view draws them at scale 1: opaque on the area's pieces, clear
    // elsewhere.
    if (ShapedAreaCount(spec.difficulty) == 2) {
        std::vector<int> areaOf(pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i)
            areaOf[i] = pieces[i].id[0] == 'B' || pieces[i].id[0] == 'C' ? 1 : 2;
        for (int area = 1; area <= 2; ++area) {
            // The area's coverage of each layout pixel, in samples.
            std::vector<int> covered(static_cast<size_t>(n) * n, 0);
            for (size_t p = 0; p < covered.size(); ++p)
                if (int o = cov.owner[p]; o >= 0 && areaOf[o] == area) covered[p] = kFull;
            for (const auto& s : cov.shares)
                if (areaOf[s.piece] == area) covered[s.pixel] += s.count;
            out.masks.push_back(
                {"Area/" + std::to_string(spec.difficulty) + "_" + std::to_string(area) + "_l.png",
                 ShrinkCoverage(covered, n, kShapedAreaMaskSide)});
        }
    }
    return out;
}

}  // namespace contentgen
