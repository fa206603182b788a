#pragma once
// The decoration story's content for the chapters the placeholder bundles carry (tools/bundlegen
// writes their scenes: 1 and 2 shipped, 3 to 6 as bundles, each with the points "Decoration_1" to
// "Decoration_3"). One list feeds the three decoration tables and the buy-button icons of the
// "HelpGame" atlas (tools/atlasgen), so the tables never name an icon that is not drawn.
#include <string>
#include <vector>

namespace contentgen {

struct DecorationSpec {
    int number;  // the point within the scene, 1-based
    int type;    // HelpGameDecorateType: 1 Normal, 2 RoleCloth, 3 Besom
    int cost;    // stars
};

struct ChapterSpec {
    int id;       // chapter id: the order the player meets it
    int sceneId;  // developer scene id: names the scene and is the thousands part of its decorations
    int startLevel, endLevel;   // main-path levels of the chapter, 1-based, inclusive
    int textBefore, textAfter;  // story-map text keys (in the shipped text tables)
    std::string reward;         // reward set paid when the chapter is finished
    std::vector<DecorationSpec> decorations;
};

const std::vector<ChapterSpec>& Chapters();

inline int DecorationId(const ChapterSpec& chapter, const DecorationSpec& decoration) {
    return chapter.sceneId * 1000 + decoration.number;
}
// The buy button's sprite in the "HelpGame" atlas.
inline std::string DecorationIcon(int decorateId) {
    return "deco_" + std::to_string(decorateId);
}
std::vector<std::string> DecorationIcons();

}  // namespace contentgen
