#pragma once
// The desktop's stand-in for what a phone's system shows over the app: full-screen ads, the banner,
// the consent form (and the store's and the sign-in sheets). One root "PlatformOverlay", a canvas
// sorted above every game canvas and touch blocker and kept across scene loads; scripts reach its
// objects by path ("PlatformOverlay/HouseAd/Close").
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace platform {

class PlatformOverlay {
public:
    static constexpr const char* kRootName = "PlatformOverlay";
    static constexpr int kSortingOrder = 30000;
    // The reference size of the overlay's canvas, scaled to the screen's width.
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    // The root rect, made on first use (again after the world was reset).
    engine::RectTransform* Root();
    // Screen pixels per overlay unit.
    static float PixelsPerUnit();

    // Helpers for the overlay's own views.
    static engine::RectTransform* Node(const std::string& name, engine::Transform* parent);
    // Anchored across the whole parent.
    static engine::RectTransform* Fill(const std::string& name, engine::Transform* parent);
    static engine::Image* Panel(const std::string& name, engine::Transform* parent, engine::Color color);
    static engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text,
                               int fontSize, engine::Color color);

private:
    engine::Ref<engine::GameObject> root_;
};

// Keeps the sprites of one overlay view for the view's life; a missing picture becomes a plain tile
// of `fallback`, with a warning, so the view still reads.
class OverlaySprites : public engine::Behaviour {
public:
    engine::Sprite* Load(const std::string& key, engine::Color32 fallback);

private:
    std::vector<std::unique_ptr<engine::Sprite>> sprites_;
};

}  // namespace platform
