#pragma once
// Marks a scene object that only devices of high quality show: when created it is set active
// exactly when the game's quality type is High.
#include "engine/core/Behaviour.h"

namespace tessavel {

class QualityCheck final : public engine::Behaviour {
protected:
    void Awake() override;
};

}  // namespace tessavel
