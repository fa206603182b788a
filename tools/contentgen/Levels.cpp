// The level tables: a grid piece template per shipped difficulty ("Config/Mask/<id>") and the
// difficulty table ("Config/Levels/LevelDifficulty"), both from the one size list the board core
// keeps (board/core/GridTemplate.h).
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Generators.h"
#include "board/core/GridTemplate.h"

namespace contentgen {

namespace {
namespace grid = tessavel::gridtemplate;

// The comma goes before every value but the first, so there is no trailing one; an empty list
// gives an empty string.
std::string Joined(const std::vector<int>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
    return out;
}

// Builds the four progress lists in one loop, so entry i of each describes the same milestone.
nlohmann::ordered_json DifficultyRow(const grid::Difficulty& d) {
    const int pieces = d.size * d.size;
    // Small boards have fewer milestones; the last one is the whole board.
    const int milestones = d.size <= 4 ? 2 : d.size <= 6 ? 3 : d.size <= 8 ? 4 : 5;
    std::vector<int> percent, counts, normal, rotate;
    for (int i = 1; i <= milestones; ++i) {
        // Integer division rounds down: three milestones give 33, 66 and 100.
        percent.push_back(100 * i / milestones);
        // Counts round down as well, with the last set to the full board: a side of 5 gives 8, 16
        // and 25 pieces.
        counts.push_back(i == milestones ? pieces : pieces * i / milestones);
        normal.push_back(d.size * i);
        rotate.push_back(d.size * i * 2);
    }
    nlohmann::ordered_json row;
    row["ID"] = d.id;
    row["Name"] = d.name;
    row["RowCount"] = d.size;
    row["ColumnCount"] = d.size;
    row["MinScale"] = 1.0;
    // Finer grids may be zoomed further: sides up to 8 get 2, up to 15 get 3, larger ones 4.
    row["MaxScale"] = d.size <= 8 ? 2.0 : d.size <= 15 ? 3.0 : 4.0;
    row["NormalAward"] = d.size * 5;
    row["RotateAward"] = d.size * 10;
    row["ImageWidth"] = 2048;
    row["ImageHeight"] = 2048;
    row["AreaRow"] = d.areaRow;
    row["AreaColumn"] = d.areaColumn;
    row["Progress"] = Joined(percent);
    row["ProgressNormalAward"] = Joined(normal);
    row["ProgressRotateAward"] = Joined(rotate);
    row["ProgressPieceCount"] = Joined(counts);
    return row;
}
}  // namespace

// Rows keep the order of the list passed in.
TextFile DifficultyTableFile(const std::vector<grid::Difficulty>& difficulties) {
    nlohmann::ordered_json table = nlohmann::ordered_json::array();
    for (const grid::Difficulty& d : difficulties) table.push_back(DifficultyRow(d));
    return {"Config/Levels/LevelDifficulty.json", table.dump(1) + "\n"};
}

std::vector<TextFile> LevelFiles() {
    std::vector<TextFile> files;
    // The template's seed comes from the id alone, and maskatlas::Build uses the same size and
    // seed for its cells. Changing either on one side only would make the drawn mask edges
    // disagree with these files.
    for (const grid::Difficulty& d : grid::Difficulties())
        files.push_back(
            {"Config/Mask/" + std::to_string(d.id) + ".txt", grid::Json(d.size, d.size, grid::SeedOf(d.id))});
    files.push_back(DifficultyTableFile(grid::Difficulties()));
    return files;
}

}  // namespace contentgen
