#pragma once
// "ShowHeadAndFrameUIPanel": previews an avatar or a frame an event offers; it changes nothing. The
// how-to-get tip hides for an item the player owns already; a frame takes the colours of the event
// that runs now (white with none), not those of the data. The confirm button and the back key
// close it; the opener's close callback runs when it is destroyed.
#include "engine/assets/AssetStore.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIPanel.h"
#include "gameui/giftbox/FlyRewardGiftBoxAndOpen.h"

namespace tessavel {

class ShowHeadAndFrameUIPanel : public UIPanel {
public:
    engine::Ref<engine::CanvasGroup> _bgCanvasGroup;
    engine::Ref<engine::RectTransform> _headRoot;
    engine::Ref<engine::GameObject> _headParticle;
    engine::Ref<engine::Image> _headImage;
    engine::Ref<engine::Image> _headFramePieceImage;
    engine::Ref<engine::Image> _headFrameImage;
    engine::Ref<engine::Button> _confirmBtn;
    engine::Ref<LocalizationText> _titleText;
    engine::Ref<engine::CanvasGroup> _titleCanvasGroup;
    engine::Ref<engine::CanvasGroup> _tipCanvasGroup;
    engine::Ref<engine::CanvasGroup> _btnTextCanvasGroup;

    void DoCloseAnim();

    const GetHeadAndFrameData& data() const { return _getHeadAndFrameData; }
    bool inAnim() const { return _inAnim; }
    // Whether the how-to-get tip shows (the item is not owned).
    bool tipShown() const { return _tipCanvasGroup && _tipCanvasGroup->gameObject()->activeSelf(); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { DoCloseAnim(); }

private:
    void OnData(const GetHeadAndFrameData& data);
    void BuyOver();

    GetHeadAndFrameData _getHeadAndFrameData;
    bool _hasData = false;
    bool _inAnim = false;
    engine::AssetHandle<engine::Asset> _spriteHandle;
};

}  // namespace tessavel
