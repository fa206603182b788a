#pragma once
// The effects some themes play round a panel's title picture: hearts rising behind it (the
// sweetheart themes) or a crown of petals above it (the garden). Each panel makes its effect from
// the shared template and keeps the template until it goes.
#include <memory>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
class Sprite;
}

namespace tessavel::newmergetitle {

inline constexpr const char* kHeartKey = "Assets/5Effects/Prefabs/ani_valentine_heart/ani_valentine_heart";
inline constexpr const char* kFlowerKey = "Assets/Prefabs/ani_flowermerge_title";
// The hearts' picture, in the sweetheart theme's folder.
inline constexpr const char* kHeartPicture = "20001/heart_particle";
// Where the hearts start, over their title picture.
inline constexpr float kHeartY = 100.0f;

enum class Effect { None, Hearts, Flowers };

// Makes `effect` from its template into `handle` and places it at scale 1 as the first child: the
// hearts under `title` at (0, 100), drawn with `heart` when given; the petals under the title's
// parent at (0, flowerY). Null for None, or when the template or the parent is missing.
engine::GameObject* AddTitleEffect(Effect effect, engine::Transform* title, float flowerY, engine::Sprite* heart,
                                   std::shared_ptr<engine::Template>& handle);

// Moves the hearts out of their title picture to the front of its parent's children, where they
// stay in place but are drawn behind the title. Nothing for a missing effect or parent.
void MoveBehindTitle(engine::GameObject* hearts);

}  // namespace tessavel::newmergetitle
