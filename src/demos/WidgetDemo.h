#pragma once
// A demo scene of the widgets: a gradient title, a five-page carousel, a TextPro label with two
// inline pictures, an underlined link and a recycling grid of 100 cells. The pictures are the
// placeholder sprites "Sprites/Common/Coin" and "Sprites/Common/Star" from the asset store.
namespace engine {
class GameObject;
}

namespace tessavel {

// Builds the scene and returns the canvas object.
engine::GameObject* BuildWidgetDemo();

}  // namespace tessavel
