#pragma once
// "GameGuideTipUIPanel": the help card opened from the pause panel. It shows how a level is
// played (the clear tip only on picture levels); its close button and the back key remove it.
// Holding two fingers on it for 10 s opens the developer panel, in developer builds only
// (AppConst::DebugMode). Without a level in play it closes on its first frame. Main thread only.
#include <cstdint>

#include "engine/assets/AssetStore.h"
#include "engine/core/Object.h"
#include "framework/ui/UIPanel.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace tessavel {

class GameGuideTipUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "GameGuideTipUIPanel";
    static constexpr const char* kDebugPanel = "DebugUIPanel";
    static constexpr float kHoldSeconds = 10.0f;

    void Assign(engine::Button* close, engine::GameObject* clear);
    void ClosePanel();
    float waitTime() const { return _waitTime; }

protected:
    void Start() override;
    void Update() override;
    void DoKeyBack(int64_t deltaTime) override;

private:
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::GameObject> _clearGameObject;
    float _waitTime = kHoldSeconds;
    bool closing_ = false;
};

// Registers the card's code-built template "Main/GameGuideTipUIPanel".
void RegisterGameGuideTipTemplate(engine::AssetStore& store);

}  // namespace tessavel
