// The main level path's level files: the preset board of every row ("Level_<id>.txt", read as a
// board record by the path's loading screen) on the content server, and the first rows' files
// again in the app package folder "StreamingAssets/DownLoad/...", where the path copies them from.
// Small grids come first; afterwards the grid follows the row's difficulty. Blank levels start
// with every piece in the tray; every third level is an endgame (Canju) with a seeded share of
// its pieces already home.
#include <nlohmann/json.hpp>

#include <random>
#include <string>
#include <vector>

#include "Generators.h"

namespace contentgen {

namespace {

constexpr int kBlank = 4;
constexpr int kCanju = 1;
constexpr int kInBox = 4;
constexpr int kComplete = 5;
constexpr int kActivityLevelType = 6;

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

std::string PresetBoard(int index) {
    const Grid grid = GridOf(index, MainPathRowDifficulty(index));
    const bool canju = index % 3 == 1;
    std::mt19937 random(unsigned(MainPathLevelId(index)));
    nlohmann::ordered_json pieces = nlohmann::ordered_json::object();
    for (int y = 0; y < grid.side; ++y)
        for (int x = 0; x < grid.side; ++x) {
            const std::string cell = std::to_string(x) + "_" + std::to_string(y);
            // An endgame has about two pieces in five home; the rest wait in the tray.
            const bool home = canju && random() % 5 < 2;
            pieces[cell] = {{"Position", home ? cell : "0_0"}, {"PieceState", home ? kComplete : kInBox}};
        }
    nlohmann::ordered_json board;
    board["LevelDifficultyType"] = grid.id;
    board["LevelState"] = 1;
    board["LevelType"] = kActivityLevelType;
    board["PreSelctAreaIndex"] = -1;
    board["GameMode"] = 0;
    board["ActivityLevelType"] = canju ? kCanju : kBlank;
    board["PieceDataMap"] = pieces;
    return board.dump() + "\n";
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
