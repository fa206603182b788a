#pragma once
// The area choice of the in-level screen: an overlay with one button per area over a board split
// into areas; choosing one locks play to it and the overlay goes.
namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace tessavel {

class LevelGameData;

namespace AreaChoice {

// The overlay over `board` when the level has two areas or more and none is chosen; else null.
engine::GameObject* AddTo(engine::RectTransform* board, const LevelGameData& level);

}  // namespace AreaChoice
}  // namespace tessavel
