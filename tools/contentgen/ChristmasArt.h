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

// The board screen's pictures under "Sprites/ChristmasBoard/": the snowy night, the isometric
// tiles (plain, start, event, game), the token and its glow, six die faces, the dice button's
// faces and glow, the reward icons, the bar, the box's two faces and the chest, one tree per
// decoration level (a bare fir to a lit star), the award box, the double card, the guide's hole
// and hand and the help page's steps.
std::vector<Picture> BoardPictures();
// Their skeletons under "Spines/ChristmasBoard/", one picture per animation.
std::vector<File> BoardSkeletons();

}  // namespace contentgen::christmas
