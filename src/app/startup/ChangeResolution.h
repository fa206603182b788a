#pragma once
// A developer widget: its button toggles the render size between the size at start and the
// tier's size, and its text shows the current size.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"

namespace tessavel {

class ChangeResolution final : public engine::Behaviour {
public:
    engine::Ref<engine::Button> changeResolutionButton;
    engine::Ref<engine::Text> text;

protected:
    void Start() override;
    void Update() override;
};

// The widget as a small button with its text in the bottom-left corner of `parent`.
engine::GameObject* BuildChangeResolution(engine::Transform* parent);

}  // namespace tessavel
