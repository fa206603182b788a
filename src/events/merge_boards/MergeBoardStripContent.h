#pragma once
// The strip above the cells every board's template gets: the scroll of the main chain's level
// icons over the slider bar with its shine, the countdown's clock hand, the book button's counter
// plate and red point, the box button's buy badge; the farm's box-shop button; the egg's and the
// door's tip line, pass button (red point with the claimable count) and the countdowns under the
// gift and pass buttons. The board moves down and shrinks to leave the strip its band.
#include "engine/ui/RectTransform.h"
#include "events/merge_boards/MergeBoardPanel.h"
#include "events/merge_boards/MergeBoardRules.h"
#include "framework/assets/SpriteKeeper.h"

namespace tessavel::boardparts {

// After `Buttons`: `root` is the panel's root, `board` the board under the cells.
void Strip(MergeBoardPanel* panel, engine::RectTransform* root, engine::RectTransform* board, SpriteKeeper* keeper,
           mergeboard::Variant variant);

}  // namespace tessavel::boardparts
