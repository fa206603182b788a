#pragma once
// "Widgets/GetPropItem": the "+ n" pop-up with an item icon shown where an item is gained. It pops
// (1.2, 0.9, 1 times its base scale), holds 0.2 s, then over 1 s rises 200 units, fades out and
// fades its text outline to transparent white, and destroys itself. The creator places the copy
// and fills its children "Image_icon" (with "Image_unLimit" under it) and "Text_count"; the
// animation starts by itself on the copy's first frame. Shared by every screen that grants items.
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/BaseMonoBehaviour.h"

namespace tessavel {

class CircleOutline;

class GetPropItem : public BaseMonoBehaviour {
public:
    static constexpr const char* kTemplateKey = "Widgets/GetPropItem";
    static constexpr const char* kIconName = "Image_icon";
    static constexpr const char* kUnLimitName = "Image_unLimit";
    static constexpr const char* kCountName = "Text_count";
    static constexpr float kPopUp = 1.2f, kPopDown = 0.9f;
    static constexpr float kPopUpSeconds = 0.05f, kPopDownSeconds = 0.075f, kPopBackSeconds = 0.075f;
    static constexpr float kHoldSeconds = 0.2f;
    static constexpr float kRiseSeconds = 1.0f;
    static constexpr float kRise = 200.0f;

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<CircleOutline> _circleOutline;

    // Both must be called before the first frame. The scale mode doubles the base scale.
    void SetScaleMode() { _scaleMode = true; }
    void SetBaseScale(float scale) { _baseScale = scale; }

    bool scaleMode() const { return _scaleMode; }
    // The base scale the animation uses (doubled once the scale mode has been applied).
    float baseScale() const { return _baseScale; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool _scaleMode = false;
    float _baseScale = 1.0f;
    std::vector<engine::Sequence> _sequenceList;
};

// Registers the code-built template "Widgets/GetPropItem".
void RegisterGetPropItemTemplate(engine::AssetStore& store);

}  // namespace tessavel
