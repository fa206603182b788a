#pragma once
// One avatar of the older avatar chooser ("ChangeHeadUIPanel"), which the game no longer opens: a
// tap makes its avatar the player's at once and closes the chooser; its mark shows on the avatar
// in use. Kept for layouts that still carry it; nothing in the game makes one.
#include "engine/assets/AssetStore.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/EventManager.h"
#include "framework/ui/BaseMonoBehaviour.h"

namespace tessavel {

class ChooseHeadItem : public BaseMonoBehaviour {
public:
    static constexpr const char* kPanelName = "ChangeHeadUIPanel";

    int _index = 0;  // the avatar id, set in the layout
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::GameObject> _selectImage;

    void OnClick();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnUpdateHead(const EventObject&);

    engine::AssetHandle<engine::Asset> _spriteHandle;
};

}  // namespace tessavel
