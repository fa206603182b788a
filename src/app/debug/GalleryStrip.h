#pragma once
// Developer builds carry the gallery's pictures on the home as a strip of cells
// ("HomeView/Card/Gallery_<id>"), each a tap away from its level, until the picture lists land.
namespace engine {
class GameObject;
}

namespace tessavel {

// Adds the strip to a home panel just made.
void AddGalleryStrip(engine::GameObject* home);

}  // namespace tessavel
