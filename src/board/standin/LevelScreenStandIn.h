#pragma once
// The in-level screen's picture preview, background and area choice until level play's screen
// lands: a preview button (the top bar's: it toggles the preview window and records that the level
// has opened it), a background button that shows the picker, the board background picture and the
// strip under the board in the player's background colours, kept current on "ChangeBgCard", and
// the area overlay with one button per area of a board split into areas.
namespace engine {
class Transform;
class RectTransform;
}  // namespace engine

namespace tessavel {

class LevelGameData;
class GamePreviewWidget;

namespace LevelScreenStandIn {

// How far above the board the preview may open (the top bar's share of the screen).
inline constexpr float kPreviewFitHeight = 100.0f;

// Under `parent` (the in-level panel's board root), over the board rectangle `board`. The preview
// opens at once when the level was left with it open.
void Add(engine::Transform* parent, engine::RectTransform* board, LevelGameData& level);

// The preview window of the screen under `parent`; null before Add.
GamePreviewWidget* Preview(engine::Transform* parent);

}  // namespace LevelScreenStandIn
}  // namespace tessavel
