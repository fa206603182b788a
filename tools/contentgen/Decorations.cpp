#include "Decorations.h"

#include <algorithm>

namespace contentgen {

namespace {

// The chapters whose scenes the placeholder bundles carry.
constexpr int kBundledChapters = 6;
const char* const kRoles[] = {"Mira", "Tomas", "Odile"};

// Stars the path pays over a chapter's five levels: 1 a level, 2 for every fifth level (hard) and
// 3 for every tenth (super hard): 6 for an odd chapter, 7 for an even one.
int ChapterPay(int chapter) {
    return chapter % 2 == 1 ? 6 : 7;
}

// Prices that add up to what the chapter's levels pay; the later points cost more. Chapter 1
// starts from the new player's one star: its first decoration costs exactly that, and its second
// what the first level pays, so every early step buys something.
std::vector<int> Prices(int chapter, int count) {
    // An even split of `total` over `parts` prices starting at `from`, cheapest first.
    auto split = [](std::vector<int>& prices, int from, int parts, int total) {
        for (int i = 0; i < parts; ++i) prices[from + i] = (total * (i + 1)) / parts - (total * i) / parts;
        std::sort(prices.begin() + from, prices.end());
    };
    std::vector<int> prices(count, 0);
    if (chapter == 1) {
        prices[0] = 1;  // the new player's star
        prices[1] = 1;  // the first level's star; the other levels pay the rest
        split(prices, 2, count - 2, ChapterPay(chapter) - 1);
    } else {
        split(prices, 0, count, ChapterPay(chapter));
    }
    return prices;
}

ChapterSpec MakeChapter(int id, int& dialogLine) {
    ChapterSpec c;
    c.id = id;
    // Past the bundled chapters the scene ids run in the hundreds, so a chapter id used where a
    // scene id belongs finds nothing.
    c.sceneId = id <= kBundledChapters ? id : 100 + id;
    c.startLevel = (id - 1) * kLevelsPerChapter + 1;
    c.endLevel = id * kLevelsPerChapter;
    c.textBefore = kChapterTextBase + 2 * (id - 1);
    c.textAfter = c.textBefore + 1;
    c.reward = "0_" + std::to_string(100 + 25 * (id - 1)) + "|1_" + std::to_string(1 + id / 10);
    const int count = id <= kBundledChapters ? 3 : 3 + id % 3;
    const std::vector<int> prices = Prices(id, count);
    for (int n = 1; n <= count; ++n) {
        // The first point is the clean-up, every third a costume, the rest furniture.
        const int type = n == 1 ? 3 : n % 3 == 0 ? 2 : 1;
        c.decorations.push_back({n, type, prices[n - 1]});
    }
    c.ambient = id % 4 == 1;
    // The first three chapters open and close with a few lines.
    if (id <= 3) {
        c.opening = {kRoles[(id - 1) % 3], kRoleNameBase + (id - 1) % 3, {dialogLine, dialogLine + 1}};
        dialogLine += 2;
        c.closing = {kRoles[id % 3], kRoleNameBase + id % 3, {dialogLine}};
        dialogLine += 1;
    }
    return c;
}

}  // namespace

const std::vector<ChapterSpec>& Chapters() {
    static const std::vector<ChapterSpec> chapters = [] {
        std::vector<ChapterSpec> list;
        int dialogLine = kDialogLineBase;
        for (int id = 1; id <= kStoryChapterCount; ++id) list.push_back(MakeChapter(id, dialogLine));
        return list;
    }();
    return chapters;
}

std::vector<std::string> DecorationIcons() {
    std::vector<std::string> icons;
    for (const ChapterSpec& chapter : Chapters())
        for (const DecorationSpec& decoration : chapter.decorations)
            icons.push_back(DecorationIcon(DecorationId(chapter, decoration)));
    return icons;
}

std::string BubbleTalkIds(const ChapterSpec& chapter, const DecorationSpec& decoration) {
    if (BubbleLineKey(chapter, decoration) == 0) return {};
    const std::string talk = std::to_string(TalkId(chapter));
    return decoration.number == 2 ? talk : talk + "|" + std::to_string(TalkId(chapter) + 1);
}

int BubbleLineKey(const ChapterSpec& chapter, const DecorationSpec& decoration) {
    if (chapter.opening.image.empty() || decoration.number < 2 || decoration.number > 3) return 0;
    return kBubbleLineKeys[decoration.number - 2];
}

std::vector<std::string> DialogRoles() {
    return {std::begin(kRoles), std::end(kRoles)};
}

}  // namespace contentgen
