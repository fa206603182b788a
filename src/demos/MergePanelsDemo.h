#pragma once
// `tessavel --demo merge-panels [--theme ID]`: until the merge boards exist, the composed game with
// a merge theme under way with its tables loaded (the running event's theme, or ID) and a
// list of buttons that open the boards' overlays as the boards will: the how-to sheet, each step of
// the forced guide over a pair of the theme's items, the two bubble dialogs with a theme item, and
// the end pop-up in both states.
#include <functional>

namespace tessavel {

void BuildMergePanelsDemo(int themeId, std::function<bool()> ready);

}  // namespace tessavel
