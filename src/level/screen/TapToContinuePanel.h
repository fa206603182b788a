#pragma once
// "TapToContinuePanel": over a won level while the butterflies fly, a button that covers the
// screen and a "Tap to continue" line. The win sequence places the line each frame with the value
// event "TapToContinuePos" (a world point between the board and the bottom bar); each new place
// restarts its pop-in, so the line grows to full size 0.5 s after the last one. A tap runs the
// panel's close callback (the win sequence's tap handler) and removes the panel. Main thread only.
#include "engine/assets/AssetStore.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIPanel.h"

namespace tessavel {

class TapToContinuePanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "TapToContinuePanel";
    // "Tap to continue".
    static constexpr int kTextKey = 4010060;
    static constexpr float kPopInSeconds = 0.5f;

    // Scene references (set by the template).
    engine::Ref<engine::Button> _btn;
    engine::Ref<engine::RectTransform> _textTransform;

    // The button's handler.
    void ClosePanel();
    // The value event's handler: the line moves to the world point and pops in again.
    void OnTapToContinuePos(const engine::Vector3& position);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    bool closing_ = false;
};

// Registers the code-built template "Main/TapToContinuePanel".
void RegisterTapToContinueTemplate(engine::AssetStore& store);

}  // namespace tessavel
