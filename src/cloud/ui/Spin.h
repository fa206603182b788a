#pragma once
// The turning of the account panels' loading marks: a step of 45 degrees clockwise every 0.1 s,
// for ever, until the returned sequence is killed (or its owner destroyed).
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace tessavel::accountui {

engine::Sequence StartSpin(engine::Transform* mark, engine::Object* owner);
// The mark back upright.
void StopSpin(engine::Sequence& spin, engine::Transform* mark);

}  // namespace tessavel::accountui
