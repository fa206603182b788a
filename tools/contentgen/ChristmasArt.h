#pragma once
// The dice board event's drawn pictures: the home buttons' icons (a red die on a snowflake badge,
// a ribboned gift box), the dialogs' card, banner, clock, countdown plate, buttons, the notice's
// tree by the board, the open dialog's padlock, the gift packs' card, die and coins, and the end
// panel's two backgrounds; and the event button's skeleton.
#include <string>
#include <vector>

#include "engine/assets/TextureFormat.h"

namespace contentgen::christmas {

struct Picture {
    std::string key;  // relative, without extension
    engine::PixelImage image;
};
std::vector<Picture> Pictures();

// "Spines/Christmas/Icon.json": the icon's picture as the skeleton's looping "idle".
struct File {
    std::string path;
    std::string text;
};
File IconSkeleton();

}  // namespace contentgen::christmas
