#pragma once
// The dog-rescue picture's ten steps by pass level: an old, ailing dog (a bee buzzing round it in
// the first steps) is treated with eye drops, ointment, insect spray, a brush and more until a new,
// healthy dog takes its place. The board shows its pass progress with the tree instead, so no screen
// calls these; they animate whatever skeletons and particle nodes a caller hands them. Main thread.
#include <functional>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace tessavel::GameTools {

// The particle nodes a treatment shows; any may be null.
struct SaveDogParticles {
    engine::GameObject* smallParticle = nullptr;
    engine::GameObject* bigParticle = nullptr;
    engine::GameObject* penwuParticle = nullptr;  // the spray
    engine::GameObject* sparkingParticle = nullptr;
    engine::GameObject* loveParticel = nullptr;
    engine::GameObject* hairParticle = nullptr;
    engine::GameObject* washParticle = nullptr;
    engine::GameObject* roleParticle = nullptr;
};

// The resting picture for the current pass level: levels 0–3 the bee and the old dog's "idle2" to
// "idle5", 4–8 the old dog's "idle6" to "idle10", any other the new dog's "idle". The bee's looping
// sequence, or an empty one.
engine::Sequence InitMonopolySaveDogSpineAnim(engine::SkeletonGraphic* beeAnim, engine::SkeletonGraphic* oldDogAnim,
                                              engine::SkeletonGraphic* newDowAnim);
// The bee shown looping "idle6" at (−120, 270), bobbing to y 310 and back, 0.5 s each way, for ever.
engine::Sequence InitMonopolyBeeSpineAnim(engine::SkeletonGraphic* beeAnim);

// World positions of `posRoot`'s named children for a show level; the origin where none is named.
engine::Vector3 GetMonopolySaveDogIconPosition(engine::Transform* posRoot, int showLevel);
engine::Vector3 GetMonopolySaveDogParticlePosition(engine::Transform* posRoot, int showLevel);
engine::Vector3 GetMonopolySaveDogPropPosition(engine::Transform* posRoot, int showLevel);

// Plays step `showLevel`'s treatment; `callback` gets the step's value at its moment (at once, when
// the prop's animation ends, when the bee's fall ends, or when the old dog's "active10" ends).
void PlayMonopolySaveDogAnim(engine::SkeletonGraphic* beeAnim, engine::Sequence* beeAnimSequence,
                             engine::SkeletonGraphic* oldDogAnim, engine::SkeletonGraphic* newDowAnim,
                             engine::SkeletonGraphic* propAnim, engine::Transform* posRoot,
                             const SaveDogParticles& particles, int showLevel, std::function<void(float)> callback);

}  // namespace tessavel::GameTools
