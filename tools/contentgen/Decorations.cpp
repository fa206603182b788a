#include "Decorations.h"

namespace contentgen {

// A new player starts with one star, so the first decoration costs one: the decoration tutorial
// buys it straight away. Later prices add up to about one star per level of the chapter.
const std::vector<ChapterSpec>& Chapters() {
    static const std::vector<ChapterSpec> chapters = {
        {1, 1, 1, 10, 1100001, 1100002, "0_100|1_1", {{1, 3, 1}, {2, 1, 4}, {3, 2, 5}}},
        {2, 2, 11, 24, 1100003, 1100004, "0_150|1_1", {{1, 3, 4}, {2, 1, 4}, {3, 1, 6}}},
        {3, 3, 25, 40, 1100005, 1100006, "0_200|1_2", {{1, 3, 4}, {2, 1, 5}, {3, 1, 7}}},
        {4, 4, 41, 58, 1100007, 1100008, "0_250|1_2", {{1, 3, 5}, {2, 1, 6}, {3, 2, 7}}},
        {5, 5, 59, 78, 1100009, 1100010, "0_300|1_3", {{1, 3, 6}, {2, 1, 6}, {3, 1, 8}}},
        {6, 6, 79, 100, 1100011, 1100012, "0_400|1_3", {{1, 3, 6}, {2, 1, 7}, {3, 1, 9}}},
    };
    return chapters;
}

std::vector<std::string> DecorationIcons() {
    std::vector<std::string> icons;
    for (const ChapterSpec& chapter : Chapters())
        for (const DecorationSpec& decoration : chapter.decorations)
            icons.push_back(DecorationIcon(DecorationId(chapter, decoration)));
    return icons;
}

}  // namespace contentgen
