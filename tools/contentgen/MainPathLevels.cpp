// The main level path's level files: the preset board of every row ("Level_<id>.txt", read as a
// board record by the path's loading screen) on the content server, and the first rows' files
// again in the app package folder "StreamingAssets/DownLoad/...", where the path copies them from.
//
// The first twelve levels are grids: small grids come first; afterwards the grid follows the
// row's difficulty. Blank levels start with every piece in the tray; every third level is an
// endgame (Canju) with a seeded share of its pieces already home.
//
// From level 13 on, every run of six levels brings each board the path has: a tile-swap level, a
// ring level, a grid, a block level (Block, and in every second run its endgame CanjuBlock), a
// shaped-piece level and a grid again. Each follows its row's difficulty (normal, hard, super
// hard): more tiles, more rings, a larger block grid, a larger shaped board.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "Generators.h"
#include "gamedata/board/tables/TukuaiSlots.h"

namespace contentgen {

namespace {

using tessavel::TukuaiType;

constexpr int kCanju = 1;
constexpr int kTukuai = 2;
constexpr int kBlock = 3;
constexpr int kBlank = 4;
constexpr int kCanjuBlock = 5;
constexpr int kRing = 6;
constexpr int kNormal = 0;
constexpr int kComplete = 5;
constexpr int kInBox = 4;
constexpr int kActivityLevelType = 6;
constexpr int kShapedMode = 1;
// Deal ranks of block levels: the ranked blocks come first, in rank order; the rest after.
constexpr int kUnranked = 10;

struct Grid {
    int id;
    int side;
};

Grid GridOf(int index, int rowDifficulty) {
    if (index < 2) return {-2, 4};
    if (index < 6) return {0, 6};
    switch (rowDifficulty) {
        case 1:
            return {2, 10};
        case 2:
            return {6, 12};
        default:
            return {1, 8};
    }
}

std::string Cell(int x, int y) { return std::to_string(x) + "_" + std::to_string(y); }

nlohmann::ordered_json Board(int difficulty, int activityType, int gameMode) {
    nlohmann::ordered_json board;
    board["LevelDifficultyType"] = difficulty;
    board["LevelState"] = 1;
    board["LevelType"] = kActivityLevelType;
    board["PreSelctAreaIndex"] = -1;
    board["GameMode"] = gameMode;
    board["ActivityLevelType"] = activityType;
    return board;
}

nlohmann::ordered_json GridBoard(int index, int rowDifficulty) {
    const Grid grid = GridOf(index, rowDifficulty);
    const bool canju = index % 3 == 1;
    std::mt19937 random(unsigned(MainPathLevelId(index)));
    nlohmann::ordered_json pieces = nlohmann::ordered_json::object();
    for (int y = 0; y < grid.side; ++y)
        for (int x = 0; x < grid.side; ++x) {
            // An endgame has about two pieces in five home; the rest wait in the tray.
            const bool home = canju && random() % 5 < 2;
            pieces[Cell(x, y)] = {{"Position", home ? Cell(x, y) : "0_0"}, {"PieceState", home ? kComplete : kInBox}};
        }
    nlohmann::ordered_json board = Board(grid.id, canju ? kCanju : kBlank, 0);
    board["PieceDataMap"] = pieces;
    return board;
}

struct TileLayout {
    TukuaiType shape;
    int id;
    int layoutType;
};

// Normal rows go round these; hard and super-hard rows take more tiles.
TileLayout TileLayoutOf(int run, int rowDifficulty) {
    static const std::vector<TileLayout> normal{
        {TukuaiType::Square, 5, 1},     {TukuaiType::Rectangle, 2, 1}, {TukuaiType::EquilateralTriangle, 4, 2},
        {TukuaiType::Square, 7, 0},     {TukuaiType::Rectangle, 4, 0}, {TukuaiType::EquilateralTriangle, 6, 2},
    };
    static const std::vector<TileLayout> hard{{TukuaiType::Square, 10, 0}, {TukuaiType::EquilateralTriangle, 8, 0}};
    static const std::vector<TileLayout> superHard{{TukuaiType::EquilateralTriangle, 11, 2},
                                                   {TukuaiType::EquilateralTriangle, 12, 0}};
    const std::vector<TileLayout>& list = rowDifficulty == 2 ? superHard : rowDifficulty == 1 ? hard : normal;
    return list[size_t(run) % list.size()];
}

// Every tile stands one slot on within its own template's slots (the last in the first), so no
// tile starts home and each swap of a tile into its home slot completes it.
nlohmann::ordered_json TileBoard(int run, int rowDifficulty) {
    const TileLayout layout = TileLayoutOf(run, rowDifficulty);
    const std::vector<int> counts = tessavel::TukuaiLayoutSlotCounts(layout.shape, layout.id, layout.layoutType);
    if (counts.empty()) throw std::runtime_error("a path tile level names a layout the slot tables lack");
    nlohmann::ordered_json pieces = nlohmann::ordered_json::object();
    int start = 0;
    for (int c : counts) {
        for (int k = 0; k < c; ++k) {
            const int tile = start + k, slot = start + (k + 1) % c;
            pieces[Cell(tile, tile)] = {{"Position", Cell(slot, slot)},
                                        {"PieceState", slot == tile ? kComplete : kNormal}};
        }
        start += c;
    }
    nlohmann::ordered_json board = Board(layout.id, kTukuai, 0);
    board["TukuaiLevelType"] = int(layout.shape);
    board["LayoutIndex"] = layout.layoutType;
    board["PieceDataMap"] = pieces;
    return board;
}

// The ring type follows the difficulty (6, 7 or 8 rings); the rings start at angles spread evenly
// round the circle, none upright, in a seeded order.
nlohmann::ordered_json RingBoard(int index, int rowDifficulty) {
    const int type = rowDifficulty;
    const auto& rows = RingRows();
    const auto row = std::find_if(rows.begin(), rows.end(), [type](const RingRowSpec& r) { return r.type == type; });
    if (row == rows.end()) throw std::runtime_error("a path ring level names a ring type the table lacks");
    const int rings = int(row->guideRadii.size());
    std::vector<int> angles;
    for (int k = 1; k <= rings; ++k) angles.push_back(360 * k / (rings + 1));
    std::mt19937 random(unsigned(MainPathLevelId(index)));
    std::shuffle(angles.begin(), angles.end(), random);
    nlohmann::ordered_json pieces = nlohmann::ordered_json::object();
    for (int i = 0; i < rings; ++i)
        pieces[Cell(i, i)] = {{"Position", Cell(0, angles[size_t(i)])}, {"PieceState", kInBox}};
    nlohmann::ordered_json board = Board(type, kRing, 0);
    board["PieceDataMap"] = pieces;
    return board;
}

// A grid cut into joined blocks; the blocks holding the board's corners are dealt first. In an
// endgame (CanjuBlock) about two blocks in five, never a corner one, start placed.
nlohmann::ordered_json BlockBoard(int index, int run, int rowDifficulty) {
    const Grid grid = rowDifficulty == 2 ? Grid{2, 10} : rowDifficulty == 1 ? Grid{1, 8} : Grid{0, 6};
    const bool endgame = run % 2 == 1;
    const int side = grid.side;
    int blocks = 0;
    const std::vector<int> blockOf = GrowBlocks(side, unsigned(MainPathLevelId(index)), blocks);
    auto blockAt = [&](int x, int y) { return blockOf[size_t(y * side + x)]; };
    std::vector<int> rank(size_t(blocks), kUnranked);
    const int cornerRanks[] = {-1, 1, 2, 3};
    const std::pair<int, int> corners[] = {{0, 0}, {side - 1, 0}, {0, side - 1}, {side - 1, side - 1}};
    for (int k = 0; k < 4; ++k) {
        int& r = rank[size_t(blockAt(corners[k].first, corners[k].second))];
        if (r == kUnranked) r = cornerRanks[k];
    }
    std::vector<bool> placed(size_t(blocks), false);
    std::mt19937 random(unsigned(MainPathLevelId(index)) + 1);
    if (endgame)
        for (int b = 0; b < blocks; ++b) placed[size_t(b)] = rank[size_t(b)] == kUnranked && random() % 5 < 2;
    nlohmann::ordered_json pieces = nlohmann::ordered_json::object();
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int b = blockAt(x, y);
            auto same = [&](int nx, int ny) {
                return nx >= 0 && ny >= 0 && nx < side && ny < side && blockAt(nx, ny) == b;
            };
            const bool home = placed[size_t(b)];
            pieces[Cell(x, y)] = {{"Position", home ? Cell(x, y) : "0_0"},
                                  {"PieceState", home ? kComplete : kNormal},
                                  {"IsUpJoint", same(x, y + 1)},
                                  {"IsLeftJoint", same(x - 1, y)},
                                  {"IsDownJoint", same(x, y - 1)},
                                  {"IsRightJoint", same(x + 1, y)},
                                  {"SuggestIndex", rank[size_t(b)]}};
        }
    nlohmann::ordered_json board = Board(grid.id, endgame ? kCanjuBlock : kBlock, 0);
    board["PieceDataMap"] = pieces;
    return board;
}

// Shaped pieces (difficulty 0, 1 or 2 of the shaped templates), every piece in the tray: the
// level builder places the frame pieces.
nlohmann::ordered_json ShapedBoard(int rowDifficulty) {
    nlohmann::ordered_json board = Board(rowDifficulty, kBlank, kShapedMode);
    board["PieceDataMap"] = nlohmann::ordered_json::object();
    return board;
}

std::string PresetBoard(int index) {
    const int difficulty = MainPathRowDifficulty(index);
    const int run = (index - kMainPathFirstVariantLevel) / 6;
    switch (MainPathBoardOf(index)) {
        case MainPathBoard::Tile:
            return TileBoard(run, difficulty).dump() + "\n";
        case MainPathBoard::Ring:
            return RingBoard(index, difficulty).dump() + "\n";
        case MainPathBoard::Block:
            return BlockBoard(index, run, difficulty).dump() + "\n";
        case MainPathBoard::Shaped:
            return ShapedBoard(difficulty).dump() + "\n";
        case MainPathBoard::Grid:
            break;
    }
    return GridBoard(index, difficulty).dump() + "\n";
}

}  // namespace

std::vector<TextFile> MainPathLevelFiles() {
    std::vector<TextFile> files;
    for (int index = 0; index < kMainPathLevelCount; ++index) {
        const std::string name = "Level_" + std::to_string(MainPathLevelId(index)) + ".txt";
        const std::string board = PresetBoard(index);
        files.push_back({"Tessavel/Config/Activities/" + name, board});
        if (index < kMainPathBuiltInLevels) files.push_back({"StreamingAssets/DownLoad/Activities/" + name, board});
    }
    return files;
}

}  // namespace contentgen
