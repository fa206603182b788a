// The board view's content: the masks over a locked area ("Area/<id>_<k>") for every difficulty
// split into areas, the finish light sweep's animator and the border ribbon's skeleton.
#include <string>
#include <vector>

#include "Generators.h"
#include "board/core/GridTemplate.h"

namespace contentgen {

std::vector<AreaMaskSpec> AreaMasks() {
    std::vector<AreaMaskSpec> out;
    for (const tessavel::gridtemplate::Difficulty& d : tessavel::gridtemplate::Difficulties()) {
        if (d.id < 2 || d.id > 6) continue;
        const int areas = d.areaRow * d.areaColumn;
        for (int k = 1; k <= areas; ++k) out.push_back({d.id, d.size, d.areaRow, d.areaColumn, k});
    }
    return out;
}

engine::PixelImage RenderAreaMask(const AreaMaskSpec& spec) {
    // RowCount cells of floor(2048 / RowCount) pixels a side; areas numbered from the top left,
    // row by row, each a band of whole cells.
    const int cell = 2048 / spec.rows;
    const int side = spec.rows * cell;
    engine::PixelImage image = engine::PixelImage::Blank(side, side);
    const int areaRow = (spec.area - 1) / spec.areaColumns, areaColumn = (spec.area - 1) % spec.areaColumns;
    const int top = areaRow * spec.rows / spec.areaRows * cell;
    const int bottom = (areaRow + 1) * spec.rows / spec.areaRows * cell;
    const int left = areaColumn * spec.rows / spec.areaColumns * cell;
    const int right = (areaColumn + 1) * spec.rows / spec.areaColumns * cell;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) image.Set(x, y, engine::Color32(255, 255, 255, 255));
    return image;
}

std::vector<TextFile> BoardViewFiles() {
    return {
        {"Game/CompleteLight.json",
         R"({"name": "CompleteLight", "layers": [{"name": "Base", "default": "Idle", "states": [)"
         R"({"name": "Idle", "duration": 1.0, "loop": true},)"
         R"({"name": "ani_completelight", "duration": 1.2, "next": "Idle", "changes": [)"
         R"({"path": "Light", "property": "localPosition", "keys": [[0, -700, 0, 0], [1.2, 700, 0, 0]]},)"
         R"({"property": "alpha", "keys": [[0, 0], [0.3, 1], [0.9, 1], [1.2, 0]]}]}]}]})"
         "\n"},
        {"Game/BorderRibbon.json",
         R"({"name": "ribbon", "animations": [)"
         R"({"name": "active", "duration": 1.5, "loop": false, "image": "Sprites/Game/Ribbon"}]})"
         "\n"},
    };
}

}  // namespace contentgen
