#pragma once
// `tessavel --demo topbar`: once the game's data has started, a new Six list-puzzle level made
// current (no board is built) with the in-level top bar over it and the progress bar under it;
// both props open, two hints and 500 coins owned, so the badges, the preview's payment and the
// milestones' markers show.
#include <functional>

namespace tessavel {

struct TopBarDemoOptions {
    // The gallery level whose model is made.
    int levelId = 900001;
    // Whether the data start-up is over.
    std::function<bool()> ready;
};

void BuildTopBarDemo(TopBarDemoOptions options);

}  // namespace tessavel
