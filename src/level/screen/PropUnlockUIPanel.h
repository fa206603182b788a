#pragma once
// "PropUnlockUIPanel": the once-per-player dialog that announces the hint or the preview prop as
// unlocked. The opener calls UnlockProp with Hint or MonoType once the panel is created and passes
// a close callback (the top bar then plays the padlock's unlock on that button). The claim button
// or the back key closes it once: the close callback runs first, exactly once, then the panel goes.
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIPanel.h"
#include "base/data/ItemType.h"

namespace tessavel {

class PropUnlockUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "PropUnlockUIPanel";
    static constexpr const char* kSound = "SoundCommon/CollectTicket";
    static constexpr const char* kIconAtlas = "SpriteAtlas/Common";
    static constexpr const char* kIconPrefix = "IconProp_";
    static constexpr int kHintTitle = 2000035, kHintContent = 2000003;
    static constexpr int kPreviewTitle = 2000034, kPreviewContent = 2000004;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kPopDelay = 0.3f;
    static constexpr float kPopSeconds = 0.5f;

    engine::Ref<engine::CanvasGroup> _fadeBg;
    engine::Ref<engine::RectTransform> _tittleRoot;
    engine::Ref<engine::CanvasGroup> _tittleCanvasGroup;
    engine::Ref<LocalizationText> _titleText;
    engine::Ref<LocalizationText> _content;
    engine::Ref<engine::CanvasGroup> _contentCanvasGroup;
    engine::Ref<engine::RectTransform> _propIconRoot;
    engine::Ref<engine::Image> _propIconImage;
    engine::Ref<engine::Button> _claimBtn;
    engine::Ref<engine::GameObject> _particle;
    engine::Ref<engine::RectTransform> _rotateLight;
    engine::Ref<engine::RectTransform> _centerTransform;

    // Texts and icon of the prop, and the entrance.
    void UnlockProp(ItemType itemType);
    // Once: the close callback, then the panel's removal with its closing effect.
    void ClosePanel();

    bool inAnim() const { return _inAnim; }
    ItemType itemType() const { return _itemType; }

protected:
    void Start() override;
    void DoKeyBack(int64_t deltaTime) override;
    void OnDestroy() override;

private:
    bool _inAnim = false;
    ItemType _itemType = ItemType::Gold;
    std::vector<engine::Sequence> _totalSequenceList;
};

// Registers the panel's code-built template "Main/PropUnlockUIPanel".
void RegisterPropUnlockUIPanelTemplate(engine::AssetStore& store);

}  // namespace tessavel
