/*
 * Generates the data tables and the cairo-drawn pictures for four seasonal sticker-digging themes.
 * TableFiles turns the sticker ids into item lists, packs them into level grids with a seeded
 * generator and dumps the result as JSON, while ShippedPictures and StickerPictures draw the art
 * for the same themes and ids. The two halves meet only in strings: a sticker id such as "3.2"
 * fixes its footprint, its place in a level and its picture key, and the animation entries name
 * pictures by path, so both sides have to change together. The entry points share only constants
 * and can be called in any order. Inside TableFiles, though, the order of random draws decides
 * every grid.
 */
#include "WaBaoContent.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <nlohmann/json.hpp>

#include "Art.h"

namespace contentgen::wabao {

namespace {

using json = nlohmann::json;

// Arrangement places its motifs in these pixels with literal coordinates, so changing the cell
// size alone would leave the motifs off centre or cut off.
constexpr int kCell = 200;  // sticker pixels a cell
// Must equal the id of the matching kThemeList row. It selects the special cases: the hand-drawn
// shovel, the map-style album, the second wand animation name and the extra reward picture.
constexpr int kWaBaoSummer = 10003;

// One row drives tables and art alike. The drawing functions switch on the id and most of them
// treat an unlisted id as the summer theme, so a new row also needs a case in each of those
// switches.
struct Theme {
    // Also used as folder name in the output paths, as random seed and, less 10000, as offset for
    // item keys.
    int id;
    const char* name;
    // 0xRRGGBB, turned into a colour by art::Hex wherever it is used.
    unsigned colour;
    // Entry 0 doubles as the theme's emblem on icons, books and cards; stickers mix all three.
    // MotifImage draws its own starfish for an entry without text, and several other places test
    // for that before drawing.
    const char* motifs[3];  // the stickers' pictures: emoji of the colour icon font
    // Counts the fixed first level too: TableFiles generates levels 2 up to and including this
    // number.
    int levels;
};

// Output files and pictures follow this order, and the first row is also what ThemeOf returns for
// an id it does not find.
const Theme kThemeList[] = {
    {10000, "Halloween", 0xf07f22, {"\U0001F383", "\U0001F987", "\U0001F47B"}, 15},  // pumpkins, bats, ghosts
    {10001, "Winter", 0x4aa3df, {"\u26C4", "\U0001F9E4", "\U0001F427"}, 15},         // snowmen, mittens, penguins
    {10002, "Spring", 0x6cbf4f, {"\U0001F337", "\U0001F98B", "\U0001F41D"}, 15},     // tulips, butterflies, bees
    {10003, "Summer", 0xf2b84b, {"\U0001F41A", "", "\U0001F980"}, 13},               // shells, starfish, crabs
};

const Theme& ThemeOf(int id) {
    // A linear search is enough for a handful of rows. The reference points into the static table,
    // so it stays valid for the whole run.
    for (const Theme& t : kThemeList)
        if (t.id == id) return t;
    // An unknown id is not an error: the caller gets the first theme, including that theme's id
    // for building paths.
    return kThemeList[0];
}

// Stickers by cell count: 12 of one cell, 10 of two (in a row), 8 of three (in a row), 6 of four
// (two by two); the id is "cells.n".
constexpr int kPerSize[] = {0, 12, 10, 8, 6};

// A gradient fill that leaves no path behind for the next shape.
void Fill(cairo_t* cr, art::Colour top, art::Colour bottom, double y0, double y1) {
    // y0 and y1 are the ends of the gradient, not a clip; the area filled is the current path.
    art::FillVertical(cr, top, bottom, y0, y1);
    // Cairo keeps adding to the current path, so without this the next shape would be filled
    // together with this one. Code that strokes the same outline after filling calls
    // art::FillVertical directly instead.
    cairo_new_path(cr);
}

// A small deterministic generator, so every build makes the same tables.
struct Rng {
    // The state must never be zero, because shifting and xoring zero gives zero again for ever.
    // The seeds used here are non-zero.
    std::uint32_t s;
    std::uint32_t Next() {
        // The three shifts of a 32-bit xorshift. Their amounts and order fix the sequence, so
        // touching them changes every generated level and every scattered star.
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    // Returns 0 to n - 1; n must be positive, as zero would divide by zero. Below(1) always gives
    // 0 but still advances the state.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
};

// The sticker's footprint in cells (columns, rows).
std::pair<int, int> Footprint(int cells) {
    // Four cells form a square, anything else a single row: 3 gives {3, 1}, 4 gives {2, 2}.
    // Callers unpack the pair as width, then height.
    if (cells == 4) return {2, 2};
    return {cells, 1};
}

int CellsOf(const std::string& id) {
    // Reads the digit before the dot, so "3.2" gives 3, and sizes above nine cannot be expressed.
    // The empty-cell id "0" would give 0, and callers filter it out first.
    return id.empty() ? 1 : id[0] - '0';
}

json CellJson(const std::string& id, int covers) {
    // nlohmann turns a braced list of pairs that each start with a string into an object, not an
    // array.
    return {{"ID", id}, {"CoverCount", covers}};
}

// A grid of sticker ids. A sticker over several cells repeats its id in each of them, so the
// number of stickers is the number of distinct ids, not of filled cells.
struct Layout {
    int rows, cols;
    // Row by row, index r * cols + c. While Pack works, an empty string marks an undecided cell; a
    // finished layout holds a sticker id or "0" for nothing.
    std::vector<std::string> cells;
};

// Packs stickers into a grid: larger shapes first where they fit, single cells elsewhere, a few
// cells left empty. Each sticker once in a level.
Layout Pack(int rows, int cols, Rng& rng, const std::vector<std::string>& ids) {
    // Both sides must be at least 3, or the widest sticker would ask Below for a number from an
    // empty range.
    Layout l{rows, cols, std::vector<std::string>(static_cast<size_t>(rows * cols), "")};
    std::vector<std::string> pool = ids;
    // Fisher-Yates shuffle: position i - 1 swaps with a random one from 0 to i - 1. It decides
    // which shapes are tried first and also the order in which the single stickers are handed out
    // later.
    for (size_t i = pool.size(); i > 1; --i) std::swap(pool[i - 1], pool[static_cast<size_t>(rng.Below(int(i)))]);
    // Returns a reference, so the same helper both tests and fills a cell.
    auto at = [&](int r, int c) -> std::string& { return l.cells[static_cast<size_t>(r * cols + c)]; };
    // Shapes come in shuffled order, not by size. Each id is visited once, which is what keeps a
    // sticker from appearing twice.
    for (const std::string& id : pool) {
        const auto [w, h] = Footprint(CellsOf(id));
        // Single-cell stickers wait for the second pass; placed now, they could block the larger
        // shapes.
        if (w == 1 && h == 1) continue;
        // A handful of tries at a free place.
        for (int attempt = 0; attempt < 6; ++attempt) {
            // The ranges keep the whole footprint inside the grid. A three-cell row in a grid of
            // three columns gets Below(1), so it can only start at column 0.
            const int r = rng.Below(rows - h + 1), c = rng.Below(cols - w + 1);
            bool free = true;
            // Every cell under the footprint has to be undecided; one taken cell spoils the
            // attempt.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) free = free && at(r + y, c + x).empty();
            if (!free) continue;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) at(r + y, c + x) = id;
            // Leaves the attempts after a success, otherwise the same sticker would be laid down
            // again. If all six tries fail, the sticker is simply missing from this level.
            break;
        }
        // Recounted after each larger sticker, whether or not it found a place.
        int used = 0;
        for (const std::string& cell : l.cells) used += !cell.empty();
        // Stops once half the grid is covered, to leave room for single stickers. On a 3 x 3 grid
        // four cells give 8 < 9 and packing goes on; five give 10 and it ends.
        if (used * 2 >= rows * cols) break;
    }
    // Taken from the shuffled pool, so walking this list from the front already gives a random
    // choice.
    std::vector<std::string> singles;
    for (const std::string& id : pool)
        if (CellsOf(id) == 1) singles.push_back(id);
    size_t next = 0;
    for (std::string& cell : l.cells) {
        if (!cell.empty()) continue;
        // About one open cell in four stays empty, as does every cell left after the singles run
        // out. The draw stands first in the test, so each open cell consumes one number either
        // way; swapping the two conditions would shift the sequence for later levels.
        if (rng.Below(4) == 0 || next >= singles.size())
            cell = "0";
        else
            cell = singles[next++];
    }
    return l;
}

// Writes one level: the cells with their cover counts, and one page position per distinct sticker.
// With singleCovers set it draws nothing from rng, so the fixed first level leaves the sequence
// for the others untouched.
json LevelJson(int level, const Layout& l, Rng& rng, json awards, bool singleCovers) {
    json cells = json::array();
    json placed = json::object();
    int order = 0;
    int stickers = 0;
    {
        // Distinct stickers are counted before anything is placed, because the number of columns
        // and the centring depend on the total.
        std::vector<std::string> seen;
        for (const std::string& id : l.cells)
            if (id != "0" && std::find(seen.begin(), seen.end(), id) == seen.end()) seen.push_back(id);
        stickers = static_cast<int>(seen.size());
    }
    // Up to four stickers in two roomy columns, up to nine in three, more in four; the rows
    // centred on the page, every row inside the page's printed frame.
    const int columns = stickers <= 4 ? 2 : stickers <= 9 ? 3 : 4;
    // Division rounded up: 7 stickers in 3 columns give (7 + 2) / 3 = 3 rows. A level without
    // stickers gives 0 rows and an empty TieZhiDic.
    const int rows = (stickers + columns - 1) / columns;
    const float columnStep = columns == 2 ? 280.0f : columns == 3 ? 220.0f : 165.0f;
    const float rowStep = columns == 2 ? 300.0f : columns == 3 ? 200.0f : 165.0f;
    // Enlarges stickers on a sparse page and shrinks them on a crowded one; it multiplies the
    // per-size scale below.
    const double grow = columns == 2 ? 1.6 : columns == 3 ? 1.15 : 0.85;
    for (const std::string& id : l.cells) {
        // Every cell gets 1 to 3 covers, empty cells included. The draw sits before the skip
        // below, so each cell uses exactly one number.
        cells.push_back(CellJson(id, singleCovers ? 1 : 1 + rng.Below(3)));
        // Empty cells have no place on the page, and a sticker over several cells is entered only
        // at the first of them.
        if (id == "0" || placed.contains(id)) continue;
        // The book page holds the level's stickers slightly turned, each about 160 units high
        // (grown in few columns, shrunk in four) in a frame of 620 x 840.
        static constexpr double kScale[] = {0, 0.8, 0.4, 0.26, 0.4};
        // Offsets from the page's centre: three columns give -220, 0 and 220, two give -140 and
        // 140.
        const float x = columnStep * (static_cast<float>(order % columns) - static_cast<float>(columns - 1) / 2.0f);
        // Earlier rows get the larger Y. With 7 stickers in 3 rows, the fifth (order 4) has row 1
        // and lands at 200 * (1 - 1) = 0.
        const float y = rowStep * (static_cast<float>(rows - 1) / 2.0f - static_cast<float>(order / columns));
        // The tilt cycles through -6, 0 and 6. The scale evens out the picture heights: 200 * 0.8
        // and 400 * 0.4 both give 160, and 600 * 0.26 gives 156, before grow is applied. A single
        // sticker in two columns ends at 0.8 * 1.6 = 1.28.
        placed[id] = {{"X", x}, {"Y", y}, {"rotation", (order % 3 - 1) * 6}, {"scale", kScale[CellsOf(id)] * grow}};
        ++order;
    }
    // RowCount and ColumnCount are needed to read CellList, which is a flat row-by-row list.
    return {{"Level", level},     {"RowCount", l.rows},   {"ColumnCount", l.cols},
            {"CellList", cells}, {"AwardList", awards}, {"TieZhiDic", placed}};
}

json Award(int item, int value) {
    return {{"ID", item}, {"Value", value}};
}

// The sticker's art: its motifs on a die-cut white edge.
engine::PixelImage MotifImage(const Theme& t, int motif, int size) {
    // A motif without text falls through to the starfish drawn below.
    if (t.motifs[motif][0] != '\0') return art::Emoji(t.motifs[motif], size, size / 12);
    // The starfish: a plump five-armed star with a light rim and dots.
    art::Surface s(size, size);
    cairo_t* cr = s.cr();
    // All measurements below are fractions of size, because the same motif is drawn at several
    // sizes, from 120 to 170 pixels.
    const double c = size / 2.0;
    art::Star(cr, c, c, size * 0.46, size * 0.2, 5);
    Fill(cr, art::Hex(0xff9a52), art::Hex(0xe8603c), size * 0.05, size * 0.95);
    art::Set(cr, art::Hex(0xb8452a));
    cairo_set_line_width(cr, size * 0.025);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    art::Set(cr, art::Hex(0xffe0c0));
    // Three dots along each of five arms. The first angle is -90 degrees, which points up because
    // cairo's y grows downwards, and the others follow 72 degrees apart.
    for (int i = 0; i < 5; ++i) {
        const double a = -art::kPi / 2 + i * 2 * art::kPi / 5;
        for (double d : {0.12, 0.24, 0.34}) {
            cairo_arc(cr, c + std::cos(a) * size * d, c + std::sin(a) * size * d, size * 0.022, 0, 2 * art::kPi);
            cairo_fill(cr);
        }
    }
    return s.Image();
}

// `picture` with its alpha as white (or `tint`), for the die-cut edge.
engine::PixelImage Silhouette(const engine::PixelImage& picture, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // Works on a copy, since the caller still paints the original motif over its own silhouette.
    engine::PixelImage out = picture;
    // Four bytes a pixel; the fourth, alpha, is left alone and carries the shape. The i + 3 bound
    // stops before an incomplete last pixel.
    for (size_t i = 0; i + 3 < out.data.size(); i += 4) {
        out.data[i] = r;
        out.data[i + 1] = g;
        out.data[i + 2] = b;
    }
    return out;
}

// Stamps the silhouette around a circle of `radius`: a round outline of that width.
void Outline(art::Surface& s, const engine::PixelImage& silhouette, double x, double y, double w, double h,
             double radius) {
    // 24 stamps are 15 degrees apart. At the radius of 9 used here that is about 2.4 pixels
    // between neighbours, close enough for the ring to look continuous.
    for (int i = 0; i < 24; ++i) {
        const double a = i * 2 * art::kPi / 24;
        s.Paint(silhouette, x + std::cos(a) * radius, y + std::sin(a) * radius, w, h);
    }
    // The unshifted stamp fills the middle of the ring.
    s.Paint(silhouette, x, y, w, h);
}

// A motif index into Theme::motifs and its square: x and y are the top left corner in sticker
// pixels, y down.
struct Placed {
    int motif;
    double x, y, size;
};

// Lays out the motifs of one sticker. The result depends only on its arguments, so Sticker can
// call it for each pass and get identical positions.
std::vector<Placed> Arrangement(int cells, int minor) {
    // The number after the dot picks the leading motif in turn: 1, 2, 3 give 0, 1, 2, and 4 starts
    // again at 0. The other motifs follow from it modulo 3.
    const int m = (minor - 1) % 3;
    switch (cells) {
        // 160 of 200 pixels leaves 20 on each side, enough for the 9 pixel outline. The larger
        // arrangements keep at least that much room too.
        case 1: return {{m, 20, 20, 160}};
        // Standing: one above the other.
        case 2: return {{m, 20, 30, 160}, {(m + 1) % 3, 28, 215, 150}};
        // Three squares down a 200 x 600 picture. The lowest ends at 430 + 145 = 575, or 584 with
        // its outline.
        case 3: return {{(m + 2) % 3, 30, 25, 145}, {m, 14, 222, 165}, {(m + 1) % 3, 30, 430, 145}};
        // Four cells, 400 x 400. List order is painting order, so the large leading motif goes
        // down first and the four smaller ones overlap its corners.
        default:
            return {{m, 110, 100, 170}, {(m + 1) % 3, 20, 20, 140}, {(m + 2) % 3, 245, 240, 140},
                    {(m + 1) % 3, 250, 25, 120}, {(m + 2) % 3, 25, 255, 120}};
    }
}

// The sticker (white die-cut edge) and its frame (the same outline in grey, for the book's
// empty place).
std::pair<engine::PixelImage, engine::PixelImage> Sticker(const Theme& t, const std::string& id) {
    const int cells = CellsOf(id);
    // Skips the single digit and the dot: "2.10" gives 10. The id therefore has to be at least two
    // characters long.
    const int minor = std::atoi(id.c_str() + 2);
    // Stickers of a row of cells are drawn standing (one cell wide): the dig screen turns a sticker
    // lying across more columns than rows by a quarter turn onto its cells.
    const auto [w, h] = Footprint(cells);
    // Width and height are swapped on purpose: a three-cell row has footprint {3, 1} and becomes a
    // picture 200 wide and 600 high.
    const int width = h * kCell, height = w * kCell;
    art::Surface sticker(width, height), frame(width, height);
    // All outlines go down before any motif. In a single pass the white edge of a later motif
    // would cut across the one painted before it.
    for (const Placed& p : Arrangement(cells, minor)) {
        const engine::PixelImage motif = MotifImage(t, p.motif, static_cast<int>(p.size));
        Outline(sticker, Silhouette(motif, 255, 255, 255), p.x, p.y, p.size, p.size, 9);
        Outline(frame, Silhouette(motif, 150, 150, 150), p.x, p.y, p.size, p.size, 9);
    }
    // Second pass: the motifs themselves at the same positions, on the sticker only.
    for (const Placed& p : Arrangement(cells, minor)) {
        const engine::PixelImage motif = MotifImage(t, p.motif, static_cast<int>(p.size));
        sticker.Paint(motif, p.x, p.y, p.size, p.size);
    }
    // The frame: the outline's silhouette, hollowed so only the grey edge and a faint inside remain.
    art::Surface hollow(width, height);
    hollow.Paint(frame.Image(), 0, 0, width, height);
    cairo_t* cr = hollow.cr();
    // From here on painting erases: the destination loses opacity by the alpha of what is drawn,
    // and its colour no longer matters.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    for (const Placed& p : Arrangement(cells, minor)) {
        const engine::PixelImage motif = MotifImage(t, p.motif, static_cast<int>(p.size));
        // At 0.8 a fifth of the grey stays inside each motif, and only 0.2 * 0.2 = 4 percent where
        // two overlap. The edge outside the motifs is not touched and keeps its full strength.
        hollow.Paint(Silhouette(motif, 0, 0, 0), p.x, p.y, p.size, p.size, 0.8);
    }
    return {sticker.Image(), hollow.Image()};
}

// A white sheen that fades from 55 percent at the top to nothing at the bottom. It fills the
// current path, so no unfinished path may be pending when it is called.
void Gloss(cairo_t* cr, double x, double y, double w, double h) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference while the pattern is its source; this releases the one
    // from the create call, which would otherwise leak.
    cairo_pattern_destroy(p);
}

// The event button's icons: a pumpkin lantern; a snow globe; a flower basket; a beach pail.
engine::PixelImage EventIcon(const Theme& t) {
    art::Surface s(256, 256);
    cairo_t* cr = s.cr();
    switch (t.id) {
        case 10000: {
            // The lantern's warm glow, then the pumpkin.
            cairo_pattern_t* glow = cairo_pattern_create_radial(128, 136, 20, 128, 136, 124);
            cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.8, 0.3, 0.75);
            cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.55, 0.1, 0);
            // The circle has the same radius as the gradient's outer end, where alpha reaches 0,
            // so the glow has no visible rim.
            cairo_arc(cr, 128, 136, 124, 0, 2 * art::kPi);
            cairo_set_source(cr, glow);
            cairo_fill(cr);
            cairo_pattern_destroy(glow);
            art::DrawEmoji(s, t.motifs[0], 128, 136, 170);
            break;
        }
        case 10001: {
            // The snow globe: a wooden base, the glass ball, the snowman and flakes inside.
            art::RoundRect(cr, 58, 196, 140, 44, 14);
            Fill(cr, art::Hex(0xa0643a), art::Hex(0x6b3f22), 196, 240);
            // Drawn after the base: the ball reaches down to y = 210 and overlaps the base, whose
            // top is at 196, so it appears to sit in it.
            cairo_arc(cr, 128, 118, 92, 0, 2 * art::kPi);
            Fill(cr, art::Hex(0xd8f0ff), art::Hex(0x7fc0ea), 26, 210);
            art::DrawEmoji(s, t.motifs[0], 128, 134, 118);
            art::Set(cr, {1, 1, 1, 0.9});
            for (auto [x, y] : {std::pair{80, 80}, {170, 70}, {150, 110}, {95, 140}, {180, 150}, {120, 60}}) {
                cairo_arc(cr, x, y, 5, 0, 2 * art::kPi);
                cairo_fill(cr);
            }
            // The circle has to be built again, as Fill dropped the path, and it is stroked last
            // so that the rim lies over the snowman and the flakes.
            cairo_arc(cr, 128, 118, 92, 0, 2 * art::kPi);
            art::Set(cr, {1, 1, 1, 0.8});
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            // A quarter arc from 180 to 270 degrees, which is the upper left with y pointing down:
            // the reflection on the glass.
            cairo_arc(cr, 96, 80, 26, art::kPi, 1.5 * art::kPi);
            cairo_set_line_width(cr, 8);
            cairo_stroke(cr);
            break;
        }
        case 10002: {
            // The flower basket: tulips standing in a woven basket.
            art::DrawEmoji(s, t.motifs[0], 88, 92, 100);
            art::DrawEmoji(s, t.motifs[0], 168, 92, 100);
            art::DrawEmoji(s, t.motifs[0], 128, 70, 110);
            // The basket comes after the tulips so that it hides their lower ends.
            cairo_move_to(cr, 40, 130);
            cairo_line_to(cr, 216, 130);
            cairo_line_to(cr, 192, 232);
            cairo_line_to(cr, 64, 232);
            cairo_close_path(cr);
            Fill(cr, art::Hex(0xd9a35c), art::Hex(0x9c6a2e), 130, 232);
            art::Set(cr, art::Hex(0x7a4f1e, 0.7));
            cairo_set_line_width(cr, 4);
            for (int y = 150; y < 232; y += 20) {
                // The weave follows the slanting sides, which move in 24 pixels over a height of
                // 102, about 0.24 a pixel. At y = 190 a line starts at 44 + 14.4 = 58.4, just
                // inside the edge.
                cairo_move_to(cr, 44 + (y - 130) * 0.24, y);
                cairo_line_to(cr, 212 - (y - 130) * 0.24, y);
            }
            cairo_stroke(cr);
            art::RoundRect(cr, 32, 120, 192, 20, 10);
            Fill(cr, art::Hex(0xe8b878), art::Hex(0xb07a3a), 120, 140);
            break;
        }
        default: {
            // The beach pail: a tapered bucket with its handle, a shell on its side.
            cairo_arc(cr, 128, 96, 86, art::kPi, 2 * art::kPi);
            art::Set(cr, art::Hex(0x555555));
            cairo_set_line_width(cr, 8);
            cairo_stroke(cr);
            // The bucket is painted over the ends of the handle, which was stroked before it.
            cairo_move_to(cr, 46, 96);
            cairo_line_to(cr, 210, 96);
            cairo_line_to(cr, 188, 236);
            cairo_line_to(cr, 68, 236);
            cairo_close_path(cr);
            Fill(cr, art::Hex(0x3fa9e0), art::Hex(0x1f6fb0), 96, 236);
            art::RoundRect(cr, 40, 88, 176, 20, 8);
            Fill(cr, art::Hex(0xffd34d), art::Hex(0xe0a020), 88, 108);
            Gloss(cr, 70, 110, 30, 110);
            art::DrawEmoji(s, t.motifs[0], 140, 170, 84);
            break;
        }
    }
    return s.Image();
}

// The gift button's icon: a gift box in the theme's colour with its emblem on the ribbon's knot.
engine::PixelImage GiftIcon(const Theme& t) {
    art::Surface s(256, 256);
    cairo_t* cr = s.cr();
    const art::Colour c = art::Hex(t.colour);
    art::RoundRect(cr, 40, 104, 176, 132, 14);
    Fill(cr, art::Lighten(c, 0.2), art::Shade(c, 0.75), 104, 236);
    art::RoundRect(cr, 28, 78, 200, 44, 12);
    Fill(cr, art::Lighten(c, 0.35), art::Shade(c, 0.9), 78, 122);
    art::Set(cr, art::Hex(0xfff3d6));
    cairo_rectangle(cr, 114, 78, 28, 158);
    // The ribbon's upright band crosses both box and lid, so it can only be drawn once they are
    // filled.
    cairo_fill(cr);
    cairo_rectangle(cr, 28, 92, 200, 16);
    cairo_fill(cr);
    // The bow.
    for (int side : {-1, 1}) {
        cairo_save(cr);
        // The translate and scale turn a circle into a flat loop of about 34 x 22 pixels radius,
        // left and right of the knot. The path is not part of the saved state, so it survives
        // cairo_restore and is filled after it.
        cairo_translate(cr, 128 + side * 36, 62);
        cairo_scale(cr, 1.4, 0.9);
        cairo_arc(cr, 0, 0, 24, 0, 2 * art::kPi);
        cairo_restore(cr);
        art::Set(cr, art::Hex(0xfff3d6));
        cairo_fill(cr);
    }
    cairo_arc(cr, 128, 70, 30, 0, 2 * art::kPi);
    art::Set(cr, art::Hex(0xffffff));
    cairo_fill(cr);
    // The emblem is left out, and the plain white knot stays, when the theme has no first motif.
    if (t.motifs[0][0] != '\0') art::DrawEmoji(s, t.motifs[0], 128, 70, 52);
    Gloss(cr, 52, 124, 40, 100);
    return s.Image();
}

// A cell's back: a crate, a block of ice, a patch of soil or a sand tile.
engine::PixelImage CellBack(const Theme& t, bool effect) {
    art::Surface s(200, 200);
    cairo_t* cr = s.cr();
    // This path is shared by all the cases, and each begins by filling it. A case that built
    // another path first would fill both together.
    art::RoundRect(cr, 2, 2, 196, 196, 16);
    switch (t.id) {
        case 10000:
            Fill(cr, art::Hex(0xb57a45), art::Hex(0x7c4d27), 6, 194);
            art::Set(cr, art::Hex(0x5a3518, 0.8));
            cairo_set_line_width(cr, 5);
            for (int y : {52, 100, 148}) {
                cairo_move_to(cr, 12, y);
                cairo_line_to(cr, 188, y);
            }
            // A diagonal brace, stroked in one go with the three plank gaps.
            cairo_move_to(cr, 20, 20);
            cairo_line_to(cr, 180, 180);
            cairo_stroke(cr);
            // Cobwebs spun across two corners.
            for (auto [cx, cy, sx, sy] : {std::tuple{10.0, 10.0, 1.0, 1.0}, {190.0, 190.0, -1.0, -1.0}}) {
                art::Set(cr, {0.95, 0.95, 1, 0.85});
                cairo_set_line_width(cr, 2.2);
                // Five threads over a quarter turn, 22.5 degrees apart. sx and sy mirror the web,
                // so the same angles open into the tile from either corner.
                for (int i = 0; i <= 4; ++i) {
                    const double a = i * art::kPi / 8;
                    cairo_move_to(cr, cx, cy);
                    cairo_line_to(cr, cx + sx * std::cos(a) * 70, cy + sy * std::sin(a) * 70);
                }
                for (double r : {22.0, 42.0, 62.0}) {
                    for (int i = 0; i < 4; ++i) {
                        const double a0 = i * art::kPi / 8, a1 = (i + 1) * art::kPi / 8, am = (a0 + a1) / 2;
                        cairo_move_to(cr, cx + sx * std::cos(a0) * r, cy + sy * std::sin(a0) * r);
                        // Both control points sit on the middle angle at 0.82 of the radius, which
                        // makes the thread sag towards the corner between two spokes.
                        cairo_curve_to(cr, cx + sx * std::cos(am) * r * 0.82, cy + sy * std::sin(am) * r * 0.82,
                                       cx + sx * std::cos(am) * r * 0.82, cy + sy * std::sin(am) * r * 0.82,
                                       cx + sx * std::cos(a1) * r, cy + sy * std::sin(a1) * r);
                    }
                }
                cairo_stroke(cr);
            }
            break;
        case 10001:
            Fill(cr, art::Hex(0xe6f6ff), art::Hex(0x8fd0f2), 6, 194);
            Gloss(cr, 20, 16, 160, 60);
            break;
        case 10002:
            Fill(cr, art::Hex(0x9a6b45), art::Hex(0x5f3d22), 6, 194);
            art::Set(cr, art::Hex(0x3f2814, 0.5));
            for (auto [x, y] : {std::pair{40, 50}, {120, 40}, {150, 120}, {60, 140}, {100, 95}}) {
                cairo_arc(cr, x, y, 7, 0, 2 * art::kPi);
                cairo_fill(cr);
            }
            break;
        default:
            Fill(cr, art::Hex(0xf6dfa4), art::Hex(0xd9b56a), 6, 194);
            art::Set(cr, art::Hex(0xb8934a, 0.5));
            cairo_set_line_width(cr, 3);
            for (int y : {60, 110, 160}) {
                cairo_move_to(cr, 20, y);
                cairo_curve_to(cr, 70, y - 14, 130, y + 14, 180, y);
            }
            cairo_stroke(cr);
            break;
    }
    // Fill has already dropped the tile's path, so the rim needs its own. Its 8 pixel stroke at an
    // inset of 8 covers 4 to 12 pixels from the picture's edge and is not cut off.
    if (effect) {
        // The lit form: the same back with a light rim.
        art::RoundRect(cr, 8, 8, 184, 184, 16);
        art::Set(cr, {1, 1, 0.85, 0.9});
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    }
    return s.Image();
}

// A cover: cobwebs, frost, leaves or a heap of sand; the second form thinner (the last layer).
engine::PixelImage Cover(const Theme& t, bool thin) {
    art::Surface s(200, 200);
    cairo_t* cr = s.cr();
    // The thin form is more transparent throughout; some cases also use a lighter base or smaller
    // shapes.
    const double alpha = thin ? 0.6 : 0.95;
    switch (t.id) {
        case 10000: {
            art::RoundRect(cr, 6, 6, 188, 188, 18);
            art::Set(cr, {0.25, 0.22, 0.3, thin ? 0.35 : 0.6});
            cairo_fill(cr);
            art::Set(cr, {0.95, 0.95, 1, alpha});
            cairo_set_line_width(cr, 3);
            for (int i = 0; i < 8; ++i) {
                const double a = i * art::kPi / 4;
                cairo_move_to(cr, 100, 100);
                cairo_line_to(cr, 100 + std::cos(a) * 96, 100 + std::sin(a) * 96);
            }
            // Four rings across eight spokes, with the threads between spokes pulled in to 0.85 of
            // the radius.
            for (double r : {24.0, 48.0, 72.0, 92.0}) {
                for (int i = 0; i < 8; ++i) {
                    const double a0 = i * art::kPi / 4, a1 = (i + 1) * art::kPi / 4;
                    const double x0 = 100 + std::cos(a0) * r, y0 = 100 + std::sin(a0) * r;
                    const double x1 = 100 + std::cos(a1) * r, y1 = 100 + std::sin(a1) * r;
                    const double am = (a0 + a1) / 2;
                    cairo_move_to(cr, x0, y0);
                    cairo_curve_to(cr, 100 + std::cos(am) * r * 0.85, 100 + std::sin(am) * r * 0.85,
                                   100 + std::cos(am) * r * 0.85, 100 + std::sin(am) * r * 0.85, x1, y1);
                }
            }
            cairo_stroke(cr);
            break;
        }
        case 10001:
            art::RoundRect(cr, 6, 6, 188, 188, 18);
            Fill(cr, {0.95, 0.98, 1, alpha}, {0.78, 0.9, 0.98, alpha}, 6, 194);
            art::Set(cr, {1, 1, 1, 0.9});
            cairo_set_line_width(cr, 4);
            for (auto [x, y] : {std::pair{50, 50}, {140, 60}, {100, 130}, {60, 150}, {160, 150}}) {
                // Three strokes through one centre, 60 degrees apart, make a six-armed flake.
                for (int i = 0; i < 3; ++i) {
                    const double a = i * art::kPi / 3;
                    cairo_move_to(cr, x - std::cos(a) * 14, y - std::sin(a) * 14);
                    cairo_line_to(cr, x + std::cos(a) * 14, y + std::sin(a) * 14);
                }
            }
            cairo_stroke(cr);
            break;
        case 10002:
            art::RoundRect(cr, 6, 6, 188, 188, 18);
            art::Set(cr, {0.33, 0.6, 0.25, thin ? 0.5 : 0.85});
            cairo_fill(cr);
            for (auto [x, y] : {std::pair{60, 60}, {140, 60}, {100, 110}, {60, 150}, {145, 150}})
                art::DrawEmoji(s, "\U0001F343", x, y, thin ? 60 : 84);
            break;
        default:
            cairo_move_to(cr, 6, 194);
            // Both control points share one height, so the crest lies at a quarter of 194 plus
            // three quarters of it: 78.5 for the full heap, 131 for the thin one.
            cairo_curve_to(cr, 20, thin ? 110 : 40, 180, thin ? 110 : 40, 194, 194);
            cairo_close_path(cr);
            Fill(cr, {0.98, 0.88, 0.62, alpha}, {0.85, 0.7, 0.42, alpha}, 40, 194);
            art::Set(cr, {0.7, 0.55, 0.3, 0.6});
            for (auto [x, y] : {std::pair{70, 150}, {110, 120}, {140, 160}, {95, 175}}) {
                cairo_arc(cr, x, y, 3, 0, 2 * art::kPi);
                cairo_fill(cr);
            }
            break;
    }
    return s.Image();
}

// The plate behind a cell: a faint inset tile with a light rim, so an open cell shows the sticker
// lying under it.
engine::PixelImage BackPlate(const Theme& t) {
    // 220 pixels, a little larger than the 200 pixel backs and covers.
    art::Surface s(220, 220);
    cairo_t* cr = s.cr();
    art::RoundRect(cr, 6, 6, 208, 208, 24);
    const art::Colour c = art::Hex(t.colour);
    art::Colour fill = art::Lighten(c, 0.75);
    fill.a = 0.18;
    art::Set(cr, fill);
    // Keeps the path, since the rim is stroked along the same outline. Both colours are mostly
    // transparent, so whatever lies behind the plate shows through.
    cairo_fill_preserve(cr);
    art::Colour rim = art::Lighten(c, 0.5);
    rim.a = 0.55;
    art::Set(cr, rim);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    return s.Image();
}

// The start of the file names, not the theme's display name: theme 10000 uses "sticker". Every
// picture key built from it changes if a string here does.
const char* CellPrefix(int theme) {
    switch (theme) {
        case 10000: return "sticker";
        case 10001: return "winter";
        case 10002: return "spring";
        default: return "summer";
    }
}

// ---- The dig screen's panel art ---------------------------------------------------------------

struct PanelLook {
    // 0xRRGGBB colours. PanelLookOf fills the struct by position, so reordering these fields would
    // silently swap colours in every theme.
    unsigned skyTop, skyBottom, ground, dark, face, light;
    // Emoji for the left and right corner decorations; the right one also stands in on the books
    // when a theme has no first motif.
    const char* decLeft;
    const char* decRight;
};

PanelLook PanelLookOf(int theme) {
    switch (theme) {
        case 10000: return {0x140a2e, 0x4a2380, 0x2a1450, 0x3b1f6e, 0x7a3fc8, 0xc9a0ff, "\U0001F987", "\U0001F319"};
        case 10001: return {0x1b4f8f, 0x9fd2f4, 0xf4fbff, 0x1b4f8f, 0x3f8fd8, 0xcdeaff, "\u2744", "\u26C4"};
        case 10002: return {0x7cc8e8, 0xc8ecf6, 0x5fb25a, 0x22632f, 0x49a84f, 0xc8f0b0, "\U0001F338", "\U0001F33C"};
        default: return {0x52c6d8, 0xbdeef2, 0xf2d9a0, 0x12626e, 0x2aa6b8, 0xb8f1f2, "\u2600", "\U0001F334"};
    }
}

// The side background: the theme's sky over its ground, half the screen wide (the screen shows it
// mirrored on the right).
engine::PixelImage SideBackground(const Theme& t) {
    const PanelLook l = PanelLookOf(t.id);
    // 540 is half of a 1080 wide screen. The hills and the sea run out to both side edges, so the
    // mirrored half meets this one without a gap.
    art::Surface s(540, 1920);
    cairo_t* cr = s.cr();
    cairo_rectangle(cr, 0, 0, 540, 1920);
    // The sky gradient ends at 1500, about where the ground takes over; below that the ground
    // painted later hides it.
    Fill(cr, art::Hex(l.skyTop), art::Hex(l.skyBottom), 0, 1500);
    // A generator of its own, so changing the scenery never shifts the numbers that TableFiles
    // draws. The seed depends only on the theme, so each build scatters the same stars.
    Rng rng{static_cast<std::uint32_t>(t.id) * 7919u};
    switch (t.id) {
        case 10000:
            // Stars, a far castle hill and the pumpkin field.
            for (int i = 0; i < 70; ++i) {
                const double x = rng.Below(540), y = rng.Below(1300), r = 1.5 + rng.Below(3);
                // Opacity between 0.40 and 0.89, so that the stars differ in brightness as well as
                // size.
                art::Set(cr, {1, 0.95, 0.8, 0.4 + rng.Below(50) / 100.0});
                cairo_arc(cr, x, y, r, 0, 2 * art::kPi);
                cairo_fill(cr);
            }
            cairo_move_to(cr, 0, 1500);
            cairo_curve_to(cr, 160, 1380, 360, 1440, 540, 1400);
            cairo_line_to(cr, 540, 1920);
            cairo_line_to(cr, 0, 1920);
            cairo_close_path(cr);
            Fill(cr, art::Hex(0x3a1d6a), art::Hex(l.ground), 1380, 1920);
            break;
        case 10001:
            for (int i = 0; i < 60; ++i) {
                const double x = rng.Below(540), y = rng.Below(1500), r = 2 + rng.Below(5);
                art::Set(cr, {1, 1, 1, 0.5 + rng.Below(40) / 100.0});
                cairo_arc(cr, x, y, r, 0, 2 * art::kPi);
                cairo_fill(cr);
            }
            // The snow field follows the flakes and covers those that fell below its edge; flakes
            // are scattered down to y = 1499.
            cairo_move_to(cr, 0, 1480);
            cairo_curve_to(cr, 200, 1400, 380, 1460, 540, 1420);
            cairo_line_to(cr, 540, 1920);
            cairo_line_to(cr, 0, 1920);
            cairo_close_path(cr);
            Fill(cr, art::Hex(0xffffff), art::Hex(0xcfe6f7), 1400, 1920);
            break;
        case 10002:
            for (auto [x, y, w] : {std::tuple{90.0, 220.0, 180.0}, {380.0, 520.0, 220.0}, {160.0, 900.0, 160.0}}) {
                art::Set(cr, {1, 1, 1, 0.85});
                for (int k = 0; k < 3; ++k) {
                    // Three overlapping circles make a cloud. For w = 180 they have radius 45 and
                    // stand 60 apart, the middle one 20 higher.
                    cairo_arc(cr, x + k * w / 3, y - (k == 1 ? 20 : 0), w / 4, 0, 2 * art::kPi);
                    cairo_fill(cr);
                }
            }
            cairo_move_to(cr, 0, 1440);
            cairo_curve_to(cr, 180, 1360, 360, 1420, 540, 1380);
            cairo_line_to(cr, 540, 1920);
            cairo_line_to(cr, 0, 1920);
            cairo_close_path(cr);
            Fill(cr, art::Hex(0x8fd06a), art::Hex(0x3f8f3a), 1360, 1920);
            for (int i = 0; i < 14; ++i)
                art::DrawEmoji(s, i % 2 ? "\U0001F337" : "\U0001F33C", 30 + rng.Below(480), 1500 + rng.Below(380), 56);
            break;
        default:
            // The sea, its waves and the beach.
            cairo_rectangle(cr, 0, 1100, 540, 400);
            Fill(cr, art::Hex(0x2aa6b8), art::Hex(0x1f7f9a), 1100, 1500);
            art::Set(cr, {1, 1, 1, 0.7});
            cairo_set_line_width(cr, 5);
            for (int y = 1140; y < 1480; y += 60) {
                cairo_move_to(cr, 0, y);
                // Nine crests of 60 pixels each, every one starting where the last ended, span the
                // 540 pixels exactly.
                for (int x = 0; x < 540; x += 60) cairo_curve_to(cr, x + 15, y - 12, x + 45, y - 12, x + 60, y);
                cairo_stroke(cr);
            }
            // The beach is drawn over the lower end of the sea, so its curved edge forms the
            // shoreline.
            cairo_move_to(cr, 0, 1480);
            cairo_curve_to(cr, 200, 1440, 360, 1500, 540, 1460);
            cairo_line_to(cr, 540, 1920);
            cairo_line_to(cr, 0, 1920);
            cairo_close_path(cr);
            Fill(cr, art::Hex(l.ground), art::Hex(0xd9b56a), 1440, 1920);
            break;
    }
    return s.Image();
}

// A corner decoration: a cluster of the theme's motifs on a soft glow.
engine::PixelImage Decoration(const Theme& t, bool left) {
    const PanelLook l = PanelLookOf(t.id);
    art::Surface s(340, 340);
    cairo_t* cr = s.cr();
    cairo_pattern_t* glow = cairo_pattern_create_radial(170, 170, 20, 170, 170, 170);
    const art::Colour c = art::Hex(l.light);
    cairo_pattern_add_color_stop_rgba(glow, 0, c.r, c.g, c.b, 0.45);
    // Fades to the same colour at alpha 0, not to black, so the glow keeps its tint to the end.
    cairo_pattern_add_color_stop_rgba(glow, 1, c.r, c.g, c.b, 0);
    cairo_arc(cr, 170, 170, 170, 0, 2 * art::kPi);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    const char* motif = left ? l.decLeft : l.decRight;
    art::DrawEmoji(s, motif, 170, 160, 170);
    art::DrawEmoji(s, motif, 70, 270, 80);
    // Falls back to the side's own motif when the theme has no first one.
    art::DrawEmoji(s, t.motifs[0][0] ? t.motifs[0] : motif, 270, 270, 90);
    return s.Image();
}

// A paper page, cream, shaded toward the fold; the right page with a thin printed frame.
engine::PixelImage Paper(bool leftPage, bool framed) {
    art::Surface s(470, 540);
    cairo_t* cr = s.cr();
    art::RoundRect(cr, 0, 0, 470, 540, 12);
    // The gradient runs from the outer edge to the fold, so it flips with the page: the left
    // page's fold is its right edge.
    cairo_pattern_t* p = cairo_pattern_create_linear(leftPage ? 0 : 470, 0, leftPage ? 470 : 0, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.975, 0.92);
    // The shade stays nearly flat up to 85 percent; the darkening is confined to the last 70 or so
    // of 470 pixels.
    cairo_pattern_add_color_stop_rgb(p, 0.85, 0.98, 0.94, 0.85);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.88, 0.82, 0.7);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    if (framed) {
        art::RoundRect(cr, 22, 22, 426, 496, 10);
        art::Set(cr, art::Hex(0xd9c39a, 0.8));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    return s.Image();
}

// A half of the book: leather in the theme's colour with a stitched rim, the spine on the side of
// the fold, and the cream page lying on it (what shows where the book has no page of its own).
engine::PixelImage BookCover(const Theme& t, bool left) {
    const PanelLook l = PanelLookOf(t.id);
    art::Surface s(500, 600);
    cairo_t* cr = s.cr();
    // The shape runs past the picture on the fold side, to x = 530 on the left half and from -30
    // on the right. Its rounding is cut off there, and the two halves meet in a straight line.
    art::RoundRect(cr, left ? 4 : -30, 4, 526, 592, 30);
    Fill(cr, art::Lighten(art::Hex(l.face), 0.1), art::Shade(art::Hex(l.face), 0.7), 4, 596);
    // The same overhang for the stitching, so that no seam runs down the fold.
    art::RoundRect(cr, left ? 20 : -14, 20, 494, 560, 22);
    art::Set(cr, art::Hex(l.light, 0.8));
    const double dash[] = {14, 10};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The dash pattern belongs to the context and would apply to any later stroke.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_rectangle(cr, left ? 470 : 0, 0, 30, 600);
    cairo_pattern_t* spine = cairo_pattern_create_linear(left ? 470 : 30, 0, left ? 500 : 0, 0);
    cairo_pattern_add_color_stop_rgba(spine, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(spine, 1, 0, 0, 0, 0.45);
    cairo_set_source(cr, spine);
    cairo_fill(cr);
    cairo_pattern_destroy(spine);
    // The page touches the fold and leaves 30 pixels of cover on the other three sides. Only the
    // right half asks for the printed frame.
    s.Paint(Paper(left, !left), left ? 30 : 0, 30, 470, 540);
    return s.Image();
}

// The sticker page's ground: a slightly darker panel with dotted guides and the theme's motif
// faint in its middle.
engine::PixelImage StickerGround(const Theme& t) {
    const PanelLook l = PanelLookOf(t.id);
    art::Surface s(430, 490);
    cairo_t* cr = s.cr();
    art::RoundRect(cr, 4, 4, 422, 482, 18);
    art::Set(cr, art::Hex(0xf6e7c8, 0.9));
    cairo_fill_preserve(cr);
    art::Set(cr, art::Hex(l.face, 0.35));
    const double dash[] = {4, 8};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // Drawn on its own surface first, so that it can be painted as a whole at 10 percent opacity.
    // The offsets centre it: (430 - 220) / 2 = 105 and (490 - 220) / 2 = 135.
    art::Surface motif(220, 220);
    art::DrawEmoji(motif, t.motifs[0][0] ? t.motifs[0] : l.decRight, 110, 110, 170);
    s.Paint(motif.Image(), 105, 135, 220, 220, 0.1);
    return s.Image();
}

// The book icon of the themes that bring their own: a closed sticker book.
engine::PixelImage BookIcon(const Theme& t) {
    const PanelLook l = PanelLookOf(t.id);
    art::Surface s(170, 170);
    cairo_t* cr = s.cr();
    // The pages go first and reach 12 pixels further right than the cover, so their edge shows
    // beside it.
    art::RoundRect(cr, 38, 22, 112, 136, 12);
    art::Set(cr, art::Hex(0xfff6e0));
    cairo_fill(cr);
    art::RoundRect(cr, 24, 16, 114, 140, 14);
    Fill(cr, art::Lighten(art::Hex(l.face), 0.25), art::Hex(l.face), 16, 156);
    cairo_rectangle(cr, 24, 16, 16, 140);
    art::Set(cr, art::Shade(art::Hex(l.face), 0.7));
    cairo_fill(cr);
    art::RoundRect(cr, 52, 44, 72, 72, 14);
    art::Set(cr, art::Hex(0xffffff));
    cairo_fill(cr);
    art::DrawEmoji(s, t.motifs[0][0] ? t.motifs[0] : l.decRight, 88, 80, 60);
    return s.Image();
}

// The bottom bar: a deep plate in the theme's colour with a light rim along its top.
engine::PixelImage BottomBar(const Theme& t) {
    const PanelLook l = PanelLookOf(t.id);
    art::Surface s(1080, 320);
    cairo_t* cr = s.cr();
    cairo_move_to(cr, 0, 40);
    cairo_curve_to(cr, 300, 10, 780, 10, 1080, 40);
    cairo_line_to(cr, 1080, 320);
    cairo_line_to(cr, 0, 320);
    cairo_close_path(cr);
    Fill(cr, art::Hex(l.face), art::Hex(l.dark), 20, 320);
    // The top curve is traced again as an open line: Fill dropped the path, and stroking the
    // closed shape would put the rim round the sides and bottom too.
    cairo_move_to(cr, 0, 40);
    cairo_curve_to(cr, 300, 10, 780, 10, 1080, 40);
    art::Set(cr, art::Hex(l.light, 0.9));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    return s.Image();
}

// The rocket bar's trough.
engine::PixelImage RocketBar(const Theme& t) {
    const PanelLook l = PanelLookOf(t.id);
    art::Surface s(560, 90);
    cairo_t* cr = s.cr();
    art::RoundRect(cr, 2, 4, 556, 84, 42);
    art::Set(cr, art::Hex(l.light));
    cairo_fill(cr);
    // Two nested pills: each corner radius is half the height (42 of 84, 33 of 66), and the light
    // one shows as a rim around the dark trough.
    art::RoundRect(cr, 10, 12, 540, 66, 33);
    Fill(cr, art::Shade(art::Hex(l.dark), 0.6), art::Hex(l.dark), 12, 78);
    return s.Image();
}

// The wand tap's picture: the theme's tool swinging down with a trail of sparks.
engine::PixelImage WandSwing(const Theme& t) {
    art::Surface s(320, 320);
    cairo_t* cr = s.cr();
    art::Set(cr, {1, 0.95, 0.6, 0.8});
    cairo_set_line_width(cr, 10);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cr, 160, 200, 120, art::kPi * 1.15, art::kPi * 1.6);
    cairo_stroke(cr);
    for (auto [x, y, r] : {std::tuple{70.0, 120.0, 16.0}, {110.0, 84.0, 12.0}, {150.0, 70.0, 9.0}, {250.0, 230.0, 14.0}}) {
        art::Star(cr, x, y, r, r * 0.4, 4);
        art::Set(cr, art::Hex(0xfff3a0));
        cairo_fill(cr);
    }
    static const char* kTool[] = {"\U0001FA84", "\u26CF", "\u2702"};
    // Summer has to be taken out before the lookup: its index would be 3 % 3 = 0, the first
    // theme's wand.
    if (t.id != kWaBaoSummer) {
        art::DrawEmoji(s, kTool[(t.id - 10000) % 3], 190, 170, 170);
        return s.Image();
    }
    // The beach shovel: a yellow shaft with a grip and a red scoop.
    cairo_move_to(cr, 250, 60);
    cairo_line_to(cr, 170, 200);
    art::Set(cr, art::Hex(0xc98a00));
    cairo_set_line_width(cr, 26);
    cairo_stroke(cr);
    // The same line again, 16 wide over 26, leaves a darker border of 5 pixels on each side. The
    // round caps set for the arc still apply.
    cairo_move_to(cr, 250, 60);
    cairo_line_to(cr, 170, 200);
    art::Set(cr, art::Hex(0xffd23c));
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    cairo_move_to(cr, 226, 48);
    cairo_line_to(cr, 276, 74);
    art::Set(cr, art::Hex(0x2f86d6));
    cairo_set_line_width(cr, 22);
    cairo_stroke(cr);
    cairo_move_to(cr, 158, 186);
    cairo_curve_to(cr, 200, 206, 210, 236, 186, 270);
    cairo_curve_to(cr, 162, 300, 112, 296, 92, 274);
    cairo_curve_to(cr, 74, 252, 90, 214, 120, 192);
    cairo_close_path(cr);
    Fill(cr, art::Hex(0xff6b57), art::Hex(0xc62828), 186, 300);
    return s.Image();
}


// A striped rocket pointing up with its fins and a flame under it (140 x 280).
engine::PixelImage Rocket() {
    art::Surface s(140, 280);
    cairo_t* cr = s.cr();
    // The flame: an outer orange tongue and an inner yellow one.
    cairo_move_to(cr, 46, 196);
    cairo_curve_to(cr, 40, 236, 60, 256, 70, 278);
    cairo_curve_to(cr, 80, 256, 100, 236, 94, 196);
    cairo_close_path(cr);
    art::FillVertical(cr, art::Hex(0xffb03a), art::Hex(0xff5a1f, 0.2), 196, 278);
    cairo_new_path(cr);
    cairo_move_to(cr, 56, 196);
    cairo_curve_to(cr, 54, 222, 64, 238, 70, 252);
    cairo_curve_to(cr, 76, 238, 86, 222, 84, 196);
    cairo_close_path(cr);
    art::FillVertical(cr, art::Hex(0xfff6b0), art::Hex(0xffd23c, 0.4), 196, 252);
    cairo_new_path(cr);
    // The fins.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, 70 + side * 26, 140);
        cairo_line_to(cr, 70 + side * 52, 196);
        cairo_line_to(cr, 70 + side * 52, 210);
        cairo_line_to(cr, 70 + side * 22, 192);
        cairo_close_path(cr);
        art::FillVertical(cr, art::Hex(0x2f86d6), art::Hex(0x1b4f8f), 140, 210);
        cairo_new_path(cr);
    }
    // The body with its red and white bands, and the nose.
    cairo_move_to(cr, 70, 10);
    cairo_curve_to(cr, 104, 40, 100, 120, 96, 196);
    cairo_line_to(cr, 44, 196);
    cairo_curve_to(cr, 40, 120, 36, 40, 70, 10);
    cairo_close_path(cr);
    cairo_save(cr);
    // The body outline becomes the clip and stays as the path for the white fill. The bands below
    // can then be plain rectangles, cut to the rocket's curve.
    cairo_clip_preserve(cr);
    art::FillVertical(cr, art::Hex(0xffffff), art::Hex(0xe4e8f0), 10, 196);
    cairo_new_path(cr);
    for (double y : {20.0, 96.0, 150.0}) {
        // The band that starts at 20 is the nose and is 40 high; the other two are 22.
        cairo_rectangle(cr, 0, y, 140, y < 30 ? 40 : 22);
        art::Set(cr, art::Hex(0xe53935));
        cairo_fill(cr);
    }
    // Removes the clip. The outline stroked next would otherwise lose the half of its width that
    // lies outside the body.
    cairo_restore(cr);
    cairo_move_to(cr, 70, 10);
    cairo_curve_to(cr, 104, 40, 100, 120, 96, 196);
    cairo_line_to(cr, 44, 196);
    cairo_curve_to(cr, 40, 120, 36, 40, 70, 10);
    cairo_close_path(cr);
    art::Set(cr, art::Hex(0x7a1a1a));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The window.
    cairo_arc(cr, 70, 74, 15, 0, 2 * art::kPi);
    art::Set(cr, art::Hex(0x1b4f8f));
    cairo_fill_preserve(cr);
    art::Set(cr, art::Hex(0xbfe3ff));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_arc(cr, 65, 69, 5, 0, 2 * art::kPi);
    art::Set(cr, {1, 1, 1, 0.8});
    cairo_fill(cr);
    return s.Image();
}

// The rocket's hit: an eight-pointed golden star over a soft ring of rays (220 x 220).
engine::PixelImage StarBurst() {
    art::Surface s(220, 220);
    cairo_t* cr = s.cr();
    cairo_pattern_t* glow = cairo_pattern_create_radial(110, 110, 10, 110, 110, 108);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.96, 0.7, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.7, 0.2, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, 110, 110, 108, 0, 2 * art::kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    // Twelve rays, 30 degrees apart. They start at radius 30, under the star painted afterwards,
    // so only their outer parts show.
    for (int i = 0; i < 12; ++i) {
        const double a = i * art::kPi / 6;
        cairo_move_to(cr, 110 + 30 * std::cos(a), 110 + 30 * std::sin(a));
        cairo_line_to(cr, 110 + 100 * std::cos(a), 110 + 100 * std::sin(a));
    }
    art::Set(cr, {1, 0.95, 0.75, 0.8});
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    art::Star(cr, 110, 110, 70, 28, 8);
    // Called directly and not through Fill, because the star's path is still needed for the stroke
    // below.
    art::FillVertical(cr, art::Hex(0xfff7c2), art::Hex(0xffb300), 40, 180);
    art::Set(cr, art::Hex(0xc77800));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return s.Image();
}

// A small four-pointed spark (64 x 64).
engine::PixelImage Spark() {
    art::Surface s(64, 64);
    cairo_t* cr = s.cr();
    art::Star(cr, 32, 32, 30, 8, 4);
    art::FillVertical(cr, art::Hex(0xffffff), art::Hex(0xffd54f), 2, 62);
    return s.Image();
}

// A bouquet of fireworks bursting: three coloured bursts of sparks over one another (220 x 220).
engine::PixelImage FireworkBouquet() {
    art::Surface s(220, 220);
    cairo_t* cr = s.cr();
    struct Burst {
        double x, y, r;
        unsigned colour;
    };
    for (const Burst& b : {Burst{70, 80, 56, 0xff5c8a}, Burst{150, 70, 50, 0x4fc3f7}, Burst{112, 140, 62, 0xffd54f}}) {
        // Fourteen trails, each from a quarter of the radius to its full length with a lighter dot
        // at the tip. Colour and width are set inside the loop, as the dot changes the source.
        for (int i = 0; i < 14; ++i) {
            const double a = i * 2 * art::kPi / 14;
            const double x0 = b.x + b.r * 0.25 * std::cos(a), y0 = b.y + b.r * 0.25 * std::sin(a);
            const double x1 = b.x + b.r * std::cos(a), y1 = b.y + b.r * std::sin(a);
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x1, y1);
            art::Set(cr, art::Hex(b.colour, 0.85));
            cairo_set_line_width(cr, 5);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            cairo_arc(cr, x1, y1, 5, 0, 2 * art::kPi);
            art::Set(cr, art::Lighten(art::Hex(b.colour), 0.5));
            cairo_fill(cr);
        }
        art::Star(cr, b.x, b.y, 12, 5, 4);
        art::Set(cr, art::Hex(0xffffff));
        cairo_fill(cr);
    }
    return s.Image();
}

// The rules tip's pictures (240 x 240): a tap on a cell, a sticker found, the book, the rockets.
engine::PixelImage Illustration(const Theme& t, int n) {
    // n picks one of the tips 1 to 4; any number outside 1 to 3 gives the rockets.
    const PanelLook l = PanelLookOf(t.id);
    art::Surface s(240, 240);
    cairo_t* cr = s.cr();
    art::RoundRect(cr, 6, 6, 228, 228, 36);
    art::FillVertical(cr, art::Lighten(art::Hex(l.light), 0.35), art::Hex(l.light), 6, 234);
    cairo_new_path(cr);
    switch (n) {
        case 1: {
            // Composed from the same functions that draw the real cell, cover and tool, so the tip
            // follows when those change. The order matters: the cover lies on the back and the
            // tool on both.
            s.Paint(CellBack(t, false), 40, 70, 130, 130);
            s.Paint(Cover(t, false), 40, 70, 130, 130);
            s.Paint(WandSwing(t), 90, 10, 150, 150);
            break;
        }
        case 2: {
            auto [sticker, frame] = Sticker(t, "1.1");
            art::Star(cr, 120, 120, 110, 60, 12);
            art::Set(cr, {1, 0.95, 0.6, 0.6});
            cairo_fill(cr);
            s.Paint(sticker, 45, 45, 150, 150);
            break;
        }
        case 3: {
            s.Paint(BookIcon(t), 30, 30, 180, 180);
            break;
        }
        default: {
            // Rendered once and painted three times, the middle one higher.
            const engine::PixelImage rocket = Rocket();
            s.Paint(rocket, 30, 60, 60, 120);
            s.Paint(rocket, 90, 30, 60, 120);
            s.Paint(rocket, 150, 60, 60, 120);
            s.Paint(StarBurst(), 120, 130, 100, 100);
            break;
        }
    }
    return s.Image();
}

// ---- The wand shop, the gift offer and the album ------------------------------------------------

// The theme's tool (the wand, ice pick, shears or shovel) as the shop draws it.
const char* ToolEmoji(int theme) {
    switch (theme) {
        // The trailing U+FE0F asks for the colour form of a character that also exists as a plain
        // text symbol.
        case 10001: return "\u26CF\uFE0F";
        case 10002: return "\u2702\uFE0F";
        case 10003: return "\U0001F41A";
        default: return "\U0001FA84";
    }
}

// A title ribbon: a wide band with folded tails and a light top edge.
engine::PixelImage ShopRibbon(unsigned colour) {
    const int w = 820, h = 200;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    const art::Colour c = art::Hex(colour);
    // The tails come first so that the band covers their inner ends: they start at x = 80 and 740,
    // and the band spans 70 to 750.
    for (int side : {-1, 1}) {
        const double x0 = w / 2.0 + side * 330, x1 = w / 2.0 + side * 405;
        cairo_move_to(cr, x0, 80);
        cairo_line_to(cr, x1, 80);
        cairo_line_to(cr, x1 - side * 30, 125);
        cairo_line_to(cr, x1, 170);
        cairo_line_to(cr, x0, 170);
        cairo_close_path(cr);
        art::Set(cr, art::Shade(c, 0.7));
        cairo_fill(cr);
    }
    cairo_move_to(cr, 70, 50);
    cairo_curve_to(cr, w / 2.0 - 150, 22, w / 2.0 + 150, 22, w - 70, 50);
    cairo_line_to(cr, w - 70, 150);
    // The lower edge repeats the upper curve 100 pixels further down, so the band keeps one height
    // along its bend.
    cairo_curve_to(cr, w / 2.0 + 150, 122, w / 2.0 - 150, 122, 70, 150);
    cairo_close_path(cr);
    art::FillVertical(cr, art::Lighten(c, 0.3), art::Shade(c, 0.85), 22, 150);
    cairo_new_path(cr);
    cairo_move_to(cr, 82, 60);
    cairo_curve_to(cr, w / 2.0 - 150, 34, w / 2.0 + 150, 34, w - 82, 60);
    art::Set(cr, {1, 1, 1, 0.45});
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    return s.Image();
}

// The shop's top frame: an arched plate in the theme's colours with its motifs along the rim.
engine::PixelImage BonusFrame(const Theme& t) {
    const int w = 1040, h = 420;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    const art::Colour c = art::Hex(t.colour);
    art::SoftShadow(cr, 20, 40, w - 40, h - 60, 60, 14, 0.25);
    cairo_move_to(cr, 20, h - 20);
    cairo_line_to(cr, 20, 140);
    cairo_curve_to(cr, 20, 30, w / 2.0 - 200, 20, w / 2.0, 20);
    cairo_curve_to(cr, w / 2.0 + 200, 20, w - 20, 30, w - 20, 140);
    cairo_line_to(cr, w - 20, h - 20);
    cairo_close_path(cr);
    // Keeps the arch's path, which the light rim is stroked along next.
    art::FillVertical(cr, art::Lighten(c, 0.25), art::Shade(c, 0.7), 20, h - 20);
    cairo_set_line_width(cr, 10);
    art::Set(cr, art::Lighten(c, 0.65));
    cairo_stroke(cr);
    // The light inner field the offers stand on.
    art::RoundRect(cr, 50, 170, w - 100, h - 210, 36);
    art::Set(cr, {1, 1, 1, 0.22});
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        const double x = 150 + i * 185.0;
        // Cycles through the three motifs and raises every second one by 18 pixels; a motif
        // without text is replaced by the first.
        art::DrawEmoji(s, t.motifs[i % 3][0] ? t.motifs[i % 3] : t.motifs[0], x, 95 - (i % 2) * 18, 76);
    }
    return s.Image();
}

// A pack page's background: a card in the theme's colour with a ray burst behind the pack.
engine::PixelImage WandFrame(const Theme& t, int n) {
    const int w = 1000, h = 760;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    const art::Colour c = art::Hex(t.colour);
    // Each further pack page is 8 percent darker: 1.0 for the first, 0.76 for the fourth.
    const double shade = 1.0 - 0.08 * (n - 1);
    art::Plate(cr, 20, 20, w - 40, h - 40, 48, art::Shade(art::Lighten(c, 0.55), shade));
    cairo_save(cr);
    art::RoundRect(cr, 40, 40, w - 80, h - 80, 40);
    // The rays are drawn 900 long, further than any corner of the card, and this clip trims them
    // to its inside.
    cairo_clip(cr);
    for (int i = 0; i < 16; ++i) {
        // Sixteen wedges, each half as wide as the step between them, so that rays and gaps are
        // equal.
        const double a0 = i * art::kPi / 8, a1 = a0 + art::kPi / 16;
        cairo_move_to(cr, 270, 400);
        cairo_line_to(cr, 270 + 900 * std::cos(a0), 400 + 900 * std::sin(a0));
        cairo_line_to(cr, 270 + 900 * std::cos(a1), 400 + 900 * std::sin(a1));
        cairo_close_path(cr);
        art::Set(cr, {1, 1, 1, 0.16});
        cairo_fill(cr);
    }
    // Lifts the clip again before the price panel is drawn.
    cairo_restore(cr);
    // The price side's panel.
    art::RoundRect(cr, 530, 120, 420, 560, 36);
    art::Set(cr, {1, 1, 1, 0.5});
    cairo_fill(cr);
    return s.Image();
}

// The packs: a bundle of ten tools tied with a ribbon, a sack of twenty, a chest of fifty with
// coins spilling.
engine::PixelImage PackIcon(const Theme& t, int n) {
    const int w = 440, h = 400;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    const art::Colour c = art::Hex(t.colour);
    const char* tool = ToolEmoji(t.id);
    auto coin = [&](double x, double y, double r) {
        // Cairo joins an arc to the current point with a line if there is one, so each coin starts
        // from an empty path.
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * art::kPi);
        art::FillVertical(cr, art::Hex(0xffe27a), art::Hex(0xe0a020), y - r, y + r);
        cairo_new_path(cr);
        cairo_set_line_width(cr, 3);
        art::Set(cr, art::Hex(0xb07810));
        cairo_stroke(cr);
        cairo_arc(cr, x - r * 0.3, y - r * 0.3, r * 0.3, 0, 2 * art::kPi);
        art::Set(cr, {1, 1, 1, 0.6});
        cairo_fill(cr);
    };
    // n is 1 or 2 for the two smaller packs; every other number gets the chest.
    if (n == 1) {
        for (int i = 0; i < 5; ++i) art::DrawEmoji(s, tool, 150 + i * 35.0, 190 - std::abs(i - 2) * 10.0, 150);
        art::RoundRect(cr, 130, 215, 180, 40, 14);
        art::FillVertical(cr, art::Hex(0xff6f91), art::Hex(0xd43a62), 215, 255);
        cairo_new_path(cr);
        for (double x : {120.0, 300.0}) coin(x, 320, 34);
    } else if (n == 2) {
        cairo_move_to(cr, 120, 130);
        cairo_curve_to(cr, 40, 200, 50, 360, 220, 370);
        cairo_curve_to(cr, 390, 360, 400, 200, 320, 130);
        cairo_close_path(cr);
        art::FillVertical(cr, art::Hex(0xd9a86c), art::Hex(0x9a6a34), 130, 370);
        cairo_new_path(cr);
        art::RoundRect(cr, 140, 112, 160, 34, 12);
        art::Set(cr, art::Shade(c, 0.8));
        cairo_fill(cr);
        for (int i = 0; i < 4; ++i) art::DrawEmoji(s, tool, 150 + i * 45.0, 80, 120);
        coin(220, 270, 46);
        coin(330, 340, 30);
    } else {
        // The chest: its lid open, the tools standing out of it, coins spilling over the front.
        art::RoundRect(cr, 60, 190, 320, 170, 24);
        art::FillVertical(cr, art::Hex(0xb5652e), art::Hex(0x7a3c18), 190, 360);
        cairo_new_path(cr);
        cairo_move_to(cr, 60, 200);
        cairo_curve_to(cr, 60, 90, 380, 90, 380, 200);
        cairo_close_path(cr);
        art::FillVertical(cr, art::Hex(0xc8763a), art::Hex(0x8a4820), 100, 200);
        cairo_new_path(cr);
        for (int i = 0; i < 5; ++i) art::DrawEmoji(s, tool, 110 + i * 55.0, 150, 110);
        art::RoundRect(cr, 60, 230, 320, 24, 6);
        art::Set(cr, art::Hex(0xf2c440));
        cairo_fill(cr);
        art::RoundRect(cr, 195, 250, 50, 60, 10);
        art::Set(cr, art::Hex(0xf2c440));
        cairo_fill(cr);
        for (auto [x, y, r] : {std::tuple{90.0, 350.0, 30.0}, {150.0, 372.0, 26.0}, {330.0, 356.0, 32.0}, {270.0, 380.0, 22.0}, {380.0, 380.0, 20.0}})
            coin(x, y, r);
    }
    return s.Image();
}

// The gift offer's background: a tall card in the theme's colours with its motifs in the corners.
engine::PixelImage PackBg(const Theme& t) {
    const int w = 1000, h = 1400;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    const art::Colour c = art::Hex(t.colour);
    art::Plate(cr, 20, 20, w - 40, h - 40, 60, art::Shade(c, 0.95));
    art::RoundRect(cr, 60, 260, w - 120, h - 340, 40);
    art::FillVertical(cr, art::Lighten(c, 0.75), art::Lighten(c, 0.5), 260, h - 80);
    cairo_new_path(cr);
    for (auto [x, y] : {std::pair{110.0, 110.0}, {890.0, 110.0}, {110.0, 1290.0}, {890.0, 1290.0}})
        art::DrawEmoji(s, t.motifs[0], x, y, 110);
    return s.Image();
}

// The album's frame: a scrapbook of pressed-flower pages (spring) or a beach map (summer).
engine::PixelImage AlbumFrame(const Theme& t) {
    const int w = 1000, h = 1500;
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    // Only the spring and summer themes have an album here, so a plain flag tells the two designs
    // apart.
    const bool summer = t.id == kWaBaoSummer;
    art::Plate(cr, 20, 20, w - 40, h - 40, 50, summer ? art::Hex(0x2aa6b8) : art::Hex(0x6cbf4f));
    art::RoundRect(cr, 60, 200, w - 120, h - 460, 30);
    art::FillVertical(cr, summer ? art::Hex(0xf7e4b0) : art::Hex(0xfff6e6),
                      summer ? art::Hex(0xe8c98a) : art::Hex(0xf2e6cc), 200, h - 260);
    cairo_new_path(cr);
    if (summer) {
        // The map's coast and a dotted route.
        cairo_new_path(cr);
        cairo_move_to(cr, 60, 900);
        cairo_curve_to(cr, 300, 820, 500, 1000, w - 60, 880);
        cairo_line_to(cr, w - 60, h - 260);
        cairo_line_to(cr, 60, h - 260);
        cairo_close_path(cr);
        art::Set(cr, art::Hex(0x7fd0e0, 0.6));
        cairo_fill(cr);
        const double dash[] = {14, 12};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_move_to(cr, 150, 320);
        cairo_curve_to(cr, 500, 500, 300, 700, 820, 760);
        cairo_set_line_width(cr, 6);
        art::Set(cr, art::Hex(0xc0392b, 0.7));
        cairo_stroke(cr);
        // Back to solid lines, so that the dashes do not carry over to later strokes on this
        // surface.
        cairo_set_dash(cr, nullptr, 0, 0);
    } else {
        for (auto [x, y] : {std::pair{150.0, 300.0}, {850.0, 420.0}, {170.0, 1050.0}, {820.0, 1100.0}})
            art::DrawEmoji(s, "\U0001F33C", x, y, 80);
    }
    art::DrawEmoji(s, t.motifs[0], 120, 110, 110);
    art::DrawEmoji(s, t.motifs[2][0] ? t.motifs[2] : t.motifs[0], w - 120, 110, 110);
    return s.Image();
}

// The album's book icon: a closed scrapbook with the theme's motif on its cover.
engine::PixelImage AlbumBook(const Theme& t) {
    art::Surface s(200, 200);
    cairo_t* cr = s.cr();
    art::Plate(cr, 30, 20, 140, 165, 18, art::Hex(t.colour));
    art::RoundRect(cr, 30, 20, 26, 165, 10);
    art::Set(cr, art::Shade(art::Hex(t.colour), 0.7));
    cairo_fill(cr);
    art::DrawEmoji(s, t.motifs[0], 108, 100, 90);
    return s.Image();
}

// Summer's fixed reward picture: a beach at noon.
engine::PixelImage BeachPicture() {
    art::Surface s(512, 512);
    cairo_t* cr = s.cr();
    cairo_rectangle(cr, 0, 0, 512, 300);
    art::FillVertical(cr, art::Hex(0x4fb7ea), art::Hex(0xbdeef2), 0, 300);
    cairo_rectangle(cr, 0, 260, 512, 90);
    art::FillVertical(cr, art::Hex(0x1f8fb8), art::Hex(0x52c6d8), 260, 350);
    cairo_rectangle(cr, 0, 340, 512, 172);
    art::FillVertical(cr, art::Hex(0xf7e0a0), art::Hex(0xe8c27a), 340, 512);
    art::DrawEmoji(s, "\u2600", 420, 80, 110);
    art::DrawEmoji(s, "\U0001F334", 110, 300, 150);
    art::DrawEmoji(s, "\U0001F41A", 330, 430, 80);
    art::DrawEmoji(s, "\U0001F980", 420, 450, 70);
    return s.Image();
}

// The shop's, the gift offer's and the album's pictures of a theme.
std::vector<Picture> OfferPictures(const Theme& t) {
    const std::string folder = "Textures/Texture/Wabao/" + std::to_string(t.id) + "/";
    const std::string p = folder + CellPrefix(t.id) + "_";
    std::vector<Picture> out;
    switch (t.id) {
        // The ribbon's file name carries its colour and no theme prefix. Themes without a case of
        // their own share one blue name, each in its own folder.
        case 10000: out.push_back({folder + "cm_ribbon_orange", ShopRibbon(0xf5892a)}); break;
        case 10002: out.push_back({folder + "cm_ribbon_pink02", ShopRibbon(0xe8609a)}); break;
        default: out.push_back({folder + "cm_ribbon_blue", ShopRibbon(0x3a86d8)}); break;
    }
    // The frame's name begins with "halloween" for theme 10000, where CellPrefix gives "sticker";
    // the other themes use their usual prefix.
    out.push_back({folder + (t.id == 10000 ? std::string("halloween") : std::string(CellPrefix(t.id))) + "_bonus_frame_01",
                   BonusFrame(t)});
    for (int n = 1; n <= 4; ++n) out.push_back({p + "frame_wand_0" + std::to_string(n), WandFrame(t, n)});
    for (int n = 1; n <= 3; ++n) out.push_back({p + "pack_icon_0" + std::to_string(n), PackIcon(t, n)});
    out.push_back({p + "pack_bg", PackBg(t)});
    if (t.id == 10002 || t.id == kWaBaoSummer) {
        out.push_back({p + "picture_frame", AlbumFrame(t)});
        out.push_back({p + "picture_book", AlbumBook(t)});
    }
    if (t.id == kWaBaoSummer) out.push_back({folder + "500000010", BeachPicture()});
    return out;
}

std::vector<Picture> PanelPictures(const Theme& t) {
    const std::string n = std::to_string(t.id);
    const std::string p = "Textures/Texture/Wabao/" + n + "/" + CellPrefix(t.id) + "_";
    std::vector<Picture> out;
    out.push_back({p + "bg_01", SideBackground(t)});
    out.push_back({p + "bg_dec_01", Decoration(t, true)});
    out.push_back({p + "bg_dec_02", Decoration(t, false)});
    // The numbering runs against the page order: book02 and book04 are the left half and left
    // page, book01 and book03 the right ones.
    out.push_back({p + "bg_book02", BookCover(t, true)});
    out.push_back({p + "bg_book01", BookCover(t, false)});
    out.push_back({p + "bg_book", StickerGround(t)});
    out.push_back({p + "bg_book04", Paper(true, false)});
    out.push_back({p + "bg_book03", Paper(false, true)});
    if (t.id == 10002 || t.id == 10003) out.push_back({p + "icon_book", BookIcon(t)});
    // The space before the last digit belongs to the key and must be kept for the lookup to match.
    out.push_back({p + "frame_01 1", BottomBar(t)});
    out.push_back({p + "progress_01", RocketBar(t)});
    // Must stay the same path as the one TableFiles writes into MagicWandAnim.json.
    out.push_back({"Sprites/WaBao/" + n + "/MagicWand", WandSwing(t)});
    for (int i = 1; i <= 4; ++i) out.push_back({p + "img_illustrate_0" + std::to_string(i), Illustration(t, i)});
    return out;
}

}  // namespace

// The theme is ignored: every theme has the same 12 + 10 + 8 + 6 = 36 ids. Items, levels and
// pictures all take them from here, in order of size, which keeps the three in step.
std::vector<std::string> StickerIds(int) {
    std::vector<std::string> ids;
    for (int cells = 1; cells <= 4; ++cells)
        for (int n = 1; n <= kPerSize[cells]; ++n) ids.push_back(std::to_string(cells) + "." + std::to_string(n));
    return ids;
}

std::vector<File> TableFiles() {
    std::vector<File> files;
    // The firework over the bar while rockets wait: "active", a bouquet bursting.
    files.push_back({"Spines/WaBao/Firework.json",
                     json{{"name", "Firework"},
                          {"animations", json::array({{{"name", "active"}, {"duration", 0.7}, {"loop", false},
                                                       {"image", "Sprites/WaBao/FireworkBouquet"}}})}}
                         .dump()});
    for (const Theme& t : kThemeList) {
        const std::string n = std::to_string(t.id);
        const std::vector<std::string> ids = StickerIds(t.id);
        json items = json::array();
        // Each theme owns a block of 1000 keys: theme 10001 starts at 7,001,001, as the counter is
        // raised before use. More than 999 stickers in a theme would run into the next block.
        int key = 7'000'000 + (t.id - 10000) * 1000;
        for (const std::string& id : ids) {
            const int cells = CellsOf(id);
            // IconRot is set for the rows of two and three cells, whose pictures Sticker draws
            // standing. Reordering the ids would give existing stickers other keys.
            items.push_back({{"ID", id},
                             {"CellCount", cells},
                             {"IconScale", cells == 1 ? 1.0 : (cells == 4 ? 0.6 : 0.5)},
                             {"IconRot", cells == 2 || cells == 3 ? 1 : 0},
                             {"ParticleScale", cells == 4 ? 2 : 1},
                             {"Key", ++key}});
        }
        // One generator serves all levels and then the library. An extra draw, or a change to an
        // earlier level, alters everything after it in this theme. The multiplier is odd, so a
        // non-zero id never yields the forbidden zero state.
        Rng rng{static_cast<std::uint32_t>(t.id) * 2654435761u};
        json levels = json::array();
        // The first grid: nine single covers, laid out again by the guide.
        levels.push_back(LevelJson(1, {3, 3, {"3.2", "3.2", "3.2", "0", "4.1", "4.1", "0", "4.1", "4.1"}}, rng,
                                   json::array({Award(0, 50)}), true));
        for (int level = 2; level <= t.levels; ++level) {
            // Levels 2 to 5 are 3 x 3, 6 to 10 are 4 x 4 and later ones 5 x 5.
            const int side = level <= 5 ? 3 : (level <= 10 ? 4 : 5);
            // The value grows by ten a level: 60 at level 2, 190 at level 15. json::array is
            // spelled out so that a single award is still written as a list.
            json awards = json::array({Award(0, 40 + level * 10)});
            // The gallery picture, the frame and the avatar come once each.
            if (level == 4) awards.push_back(Award(13, 1));
            if (level == 8) awards.push_back(Award(11, 1));
            // Tied to the theme's last level, which is 13 for summer and 15 for the others. The
            // tests are independent, so level 15 gets this award and the one for every third
            // level.
            if (level == t.levels) awards.push_back(Award(10, 1));
            if (level % 3 == 0) awards.push_back(Award(12, 2));
            // Pack has finished drawing before LevelJson starts, so the cover counts always follow
            // the layout in the sequence.
            levels.push_back(LevelJson(level, Pack(side, side, rng, ids), rng, awards, false));
        }
        json library = json::array();
        // Twelve further grids, numbered 100 to 111 to stay clear of the main levels, alternating
        // between 4 x 4 and 5 x 5.
        for (int row = 0; row < 12; ++row) {
            const int side = 4 + row % 2;
            library.push_back(LevelJson(100 + row, Pack(side, side, rng, ids), rng,
                                        json::array({Award(0, 120), Award(12, 1 + row % 2)}), false));
        }
        {
            // The wand tap: "active" (the summer theme's data names it "actve").
            const std::string wand = "Sprites/WaBao/" + n + "/MagicWand";
            json anims = json::array({{{"name", "active"}, {"duration", 0.8}, {"loop", false}, {"image", wand}}});
            if (t.id == kWaBaoSummer) anims.push_back({{"name", "actve"}, {"duration", 0.8}, {"loop", false}, {"image", wand}});
            files.push_back({"Spines/WaBao/" + n + "/MagicWandAnim.json",
                             json{{"name", "MagicWandAnim"}, {"animations", anims}}.dump()});
        }
        const std::string prefix = "Config/WaBao/";
        // The files are named .txt, but their content is JSON, indented by one space.
        files.push_back({prefix + "WaBaoItemList_" + n + ".txt", items.dump(1)});
        files.push_back({prefix + "WaBaoLevelList_" + n + ".txt", levels.dump(1)});
        files.push_back({prefix + "WaBaoLibrary_" + n + ".txt", library.dump(1)});
        // Icon animations are written for every theme except 10000, one for the event button and
        // one for the gift button. Their image paths must match the Icon_ and GiftIcon_ keys in
        // ShippedPictures.
        if (t.id != 10000)
            for (bool gift : {false, true}) {
                const std::string name = std::string(gift ? "GiftIcon_" : "Icon_") + n;
                const json skeleton = {
                    {"name", name},
                    {"animations", json::array({{{"name", "idle"}, {"duration", 1.5}, {"loop", true},
                                                 {"image", "Sprites/WaBao/" + name}}})}};
                files.push_back({"Spines/WaBao/" + name + ".json", skeleton.dump()});
            }
    }
    return files;
}

std::vector<Picture> ShippedPictures() {
    std::vector<Picture> pictures;
    pictures.push_back({"Sprites/WaBao/Rocket", Rocket()});
    pictures.push_back({"Sprites/WaBao/StarBurst", StarBurst()});
    pictures.push_back({"Sprites/WaBao/Spark", Spark()});
    // Firework.json refers to this key, so renaming one means renaming the other.
    pictures.push_back({"Sprites/WaBao/FireworkBouquet", FireworkBouquet()});
    for (const Theme& t : kThemeList) {
        const std::string n = std::to_string(t.id);
        pictures.push_back({"Sprites/WaBao/Icon_" + n, EventIcon(t)});
        pictures.push_back({"Sprites/WaBao/GiftIcon_" + n, GiftIcon(t)});
        const std::string cell = "Textures/Texture/Wabao/" + n + "/" + CellPrefix(t.id);
        pictures.push_back({cell + "_box_01", CellBack(t, false)});
        pictures.push_back({cell + "_box_01_eff", CellBack(t, true)});
        pictures.push_back({cell + "_box_02", BackPlate(t)});
        // The key says cobweb in every theme, whatever Cover draws there; 01 is the full cover and
        // 02 the thin last layer.
        pictures.push_back({cell + "_cobweb_01", Cover(t, false)});
        pictures.push_back({cell + "_cobweb_02", Cover(t, true)});
        // The returned vector lives until the loop ends, so its pictures can be moved out and
        // their pixel buffers are not copied.
        for (Picture& art : PanelPictures(t)) pictures.push_back(std::move(art));
        for (Picture& art : OfferPictures(t)) pictures.push_back(std::move(art));
    }
    return pictures;
}

std::vector<Picture> StickerPictures(int theme) {
    // An unknown theme gets the first theme's stickers, under that theme's folder, because the
    // path below uses t.id and not the argument.
    const Theme& t = ThemeOf(theme);
    std::vector<Picture> pictures;
    const std::string prefix = "Textures/Texture/WaBaoItem/" + std::to_string(t.id) + "/";
    for (const std::string& id : StickerIds(t.id)) {
        // Two pictures for each id, 72 a theme. The frame's key is the sticker's plus "_frame".
        auto [sticker, frame] = Sticker(t, id);
        pictures.push_back({prefix + id, std::move(sticker)});
        pictures.push_back({prefix + id + "_frame", std::move(frame)});
    }
    return pictures;
}

}  // namespace contentgen::wabao
