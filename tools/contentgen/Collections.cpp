// The picture collections' table ("Config/Levels/LevelList_3") and their covers. Each group's
// levels show gallery pictures again under their own ids (401000000 + type × 100 + n); a group's
// cover (400001000 + type) is a collage of four of its pictures.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "Generators.h"
#include "Resample.h"

namespace contentgen {

// Builds the collections' level table and their collage covers from one fixed list of groups, each
// holding its type, version, opening date and level count. The table and the face levels derive
// their ids from that list, while the picture lookup adds up the counts of the groups before the
// wanted one. Changing a count or the order therefore moves the pictures of later groups. The face
// levels are 1, 4 and 7, so a group needs at least seven levels.
const std::vector<CollectionGroup>& CollectionGroups() {
    static const std::vector<CollectionGroup> groups{
        {1, 1, 2024, 1, 1, 9},
        {2, 1, 2025, 6, 1, 10},
        {3, 2, 2026, 4, 1, 12},
        {4, 3, 2026, 4, 15, 11},
    };
    return groups;
}

// Groups take consecutive runs of the gallery, wrapping to picture 1 at its end. Type 2, level 1
// has offset 9 and gives 1 + 16 % pictures: 17 out of 40 pictures, but 7 out of 10. An empty
// gallery gives 0.
int CollectionPicture(int type, int n, int pictures) {
    if (pictures <= 0) return 0;
    int offset = 0;
    for (const CollectionGroup& g : CollectionGroups()) {
        if (g.type == type) break;
        offset += g.levels;
    }
    // Past the first pictures, which the main path opens with.
    return 1 + (7 + offset + n - 1) % pictures;
}

std::vector<int> CollectionFaceLevels(const CollectionGroup& group) {
    return {CollectionLevelId(group.type, 1), CollectionLevelId(group.type, 4), CollectionLevelId(group.type, 7)};
}

TextFile CollectionsFile() {
    nlohmann::ordered_json groups = nlohmann::ordered_json::array();
    for (const CollectionGroup& g : CollectionGroups()) {
        nlohmann::ordered_json group;
        group["CollectionType"] = g.type;
        group["LocalizationKey"] = CollectionNameKey(g.type);
        group["Version"] = g.version;
        group["MaxVersion"] = 0;
        group["FaceLevelIds"] = CollectionFaceLevels(g);
        group["SingleFaceId"] = CollectionLevelId(g.type, 1);
        group["OpenYear"] = g.year;
        group["OpenMonth"] = g.month;
        group["OpenDay"] = g.day;
        group["LevelList"] = nlohmann::ordered_json::array();
        for (int n = 1; n <= g.levels; ++n) {
            nlohmann::ordered_json row;
            row["ID"] = CollectionLevelId(g.type, n);
            row["LevelType"] = 3;
            row["Charge"] = 1;
            row["ImageBuildIn"] = 0;
            row["Weight"] = 0;
            row["CollectionType"] = g.type;
            row["Order"] = n;
            row["LocalizationKey"] = CollectionLevelNameKey(g.type, n);
            group["LevelList"].push_back(row);
        }
        groups.push_back(group);
    }
    return {"Config/Levels/LevelList_3.txt", groups.dump(1) + "\n"};
}

engine::PixelImage CollectionCover(const std::vector<engine::PixelImage>& pictures, int size) {
    engine::PixelImage cover = engine::PixelImage::Blank(size, size, engine::Color32(255, 250, 240, 255));
    if (pictures.empty()) return cover;
    const int gutter = std::max(2, size / 128);
    // Two cells and the gutter fill the side: 512 gives a gutter of 4 and cells of 254. An odd
    // remainder leaves a cream line at the right and bottom.
    const int cell = (size - gutter) / 2;
    for (int i = 0; i < 4; ++i) {
        // Fewer than four pictures repeat in turn, so two fill the cells as 0, 1, 0, 1.
        const engine::PixelImage part = SquareFit(pictures[static_cast<size_t>(i) % pictures.size()], cell);
        const int ox = (i % 2) * (cell + gutter), oy = (i / 2) * (cell + gutter);
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) cover.Set(ox + x, oy + y, part.At(x, y));
    }
    return cover;
}

}  // namespace contentgen
