/*
 * Small calculations on the arguments alone, with no game data read and nothing stored.
 */
#include "collections/CollectionsRules.h"

#include <cmath>

namespace tessavel::collections {

namespace {
// Splits 0xRRGGBB into fractions: 0x943100 gives red 148/255, green 49/255, blue 0, alpha 1.
engine::Color Rgb(unsigned rgb) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1.0f};
}
}  // namespace

const LevelInfoCollectionsGroupData* FirstNewGroup(const std::vector<LevelInfoCollectionsGroupData>& list) {
    for (const auto& group : list)
        if (group.Version == group.MaxVersion) return &group;
    return nullptr;
}

bool ShowRedPoint(const std::vector<LevelInfoCollectionsGroupData>& list, bool unlockShown, int lastNewType) {
    if (!unlockShown) return false;
    const LevelInfoCollectionsGroupData* group = FirstNewGroup(list);
    return group && group->CollectionType != lastNewType;
}

// A canvas of 1080 gives 1040 × 0.5 / 1.25 = 416.
float RowHeight(float canvasWidth) {
    return std::nearbyint((canvasWidth - 20.0f - 20.0f) * 0.5f / 1.25f);  // the default mode: half to even
}

// Rounds up: 5 groups give (5 + 2 - 1) / 2 = 3 rows.
int RowCount(int groupCount) { return groupCount <= 0 ? 0 : (groupCount + kPerRowCount - 1) / kPerRowCount; }

NameColours NameColoursFor(bool allComplete) {
    return allComplete ? NameColours{Rgb(0x943100), Rgb(0xfffcc8)} : NameColours{Rgb(0x664409), Rgb(0xffdcb2)};
}

}  // namespace tessavel::collections
