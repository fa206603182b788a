#pragma once
// The parts every board's template is built from: the backdrop and header of the running theme,
// the background tiles, the cells (each tagged "Grid", with its slot, its icon object
// "MergeIcon" carrying the picture, the item animator and the high-state marker "Image (1)", and
// the cover over it), the buttons, the box button and the coin bar.
#include <functional>
#include <string>

#include "engine/core/Vector.h"
#include "engine/ui/RectTransform.h"
#include "events/merge_boards/MergeBoardPanel.h"
#include "framework/assets/SpriteKeeper.h"

namespace tessavel::boardparts {

// The item animator: "add", "click", "rewardClick", "create", "rewardCreate" (both end at full
// size) and "die".
extern const char* const kItemAnimator;

// The places of the theme's drawn backdrop behind the board and of its header, with the title.
void Backdrop(MergeBoardPanel* panel, engine::RectTransform* root, int titleKey);
// One background tile per cell under a new `_moveBgRoot` of `board`, `side` across, at `at(k)`.
void Tiles(MergeBoardPanel* panel, engine::RectTransform* board, int count, float side,
           const std::function<engine::Vector2(int)>& at);
// A cell's rectangle "Grid_<index>" (tag "Grid") under `cells`; the caller adds its item view.
engine::RectTransform* CellRect(engine::RectTransform* cells, int index, engine::Vector2 position, float side);
// The cell's button, slot, icon object with its marker and animator, and cover.
void DressCell(engine::RectTransform* cell, SpriteKeeper* keeper, MergeItemView* view, float side);
// The close, help, book and gift buttons, the box button with its count and the countdown.
void Buttons(MergeBoardPanel* panel, engine::RectTransform* root, SpriteKeeper* keeper, int boxItemId);
// The coin bar, the selection frame and the glow copied under boxes.
void Overlays(MergeBoardPanel* panel, engine::RectTransform* root, engine::RectTransform* board,
              SpriteKeeper* keeper, float side);

// The selection frame's animator, the merge and reward lights, the book star and the cover puffs.
void MoveEffects(MergeBoardPanel* panel, engine::RectTransform* root, engine::RectTransform* board,
                 SpriteKeeper* keeper, float side);

// The wood of the theme's covers, which their puffs scatter.
engine::Color CoverPuffColour(int theme);

}  // namespace tessavel::boardparts
