#pragma once
// The builders' quick route to a grid level's piece texture: the picture composed with the mask
// atlas "Mask/<difficulty>" on the worker (PieceAtlas::Build), handed back as a texture the level
// can own. Kept apart from the piece shader's own atlas class of the same name.
#include <functional>
#include <memory>

namespace engine {
class ITexture;
class Texture2D;
}  // namespace engine

namespace tessavel::AtlasRoute {

// Main thread; `done` gets the texture, or null when the atlas could not be composed.
void Compose(const engine::ITexture& picture, int difficulty, int rows, int columns,
             std::function<void(std::unique_ptr<engine::Texture2D>)> done);

}  // namespace tessavel::AtlasRoute
