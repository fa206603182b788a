#pragma once
// A button whose one callback is set by code; its clicks play the common click sound.
#include <functional>

#include "engine/ui/Button.h"
#include "framework/ui/BaseMonoBehaviour.h"

namespace tessavel {

class CustomBtn : public BaseMonoBehaviour {
public:
    void SetCallback(std::function<void()> callback) { _callback = std::move(callback); }
    // Disabled buttons show no tint, so they do not look pressable.
    void SetInteractable(bool enable);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Button> _btn;
    std::function<void()> _callback;
};

}  // namespace tessavel
