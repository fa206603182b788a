#pragma once
// "GetHeadAndFrameUIPanel": presents an avatar or a frame the player was just given. The item is
// granted (and written) the moment "UpdateGetHeadAndFrameData" arrives, so the panel keeps it
// however it closes; the player leaves with the use button (the item becomes the current one) or
// the claim button (kept for later). The first chapter avatar has one button that does not put it
// on and queues the new-head guide instead. The back key does nothing; the opener's close callback
// runs just before the panel removes itself.
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIPanel.h"
#include "framework/widgets/CircleOutline.h"
#include "framework/widgets/GameToolsUi.h"
#include "gameui/giftbox/FlyRewardGiftBoxAndOpen.h"

namespace tessavel {

class GetHeadAndFrameUIPanel : public UIPanel {
public:
    engine::Ref<engine::RectTransform> _titleRoot;
    engine::Ref<LocalizationText> _titleText;
    engine::Ref<engine::CanvasGroup> _bgCanvasGroup;
    engine::Ref<engine::CanvasGroup> _titleCanvasGroup;
    engine::Ref<CircleOutline> _titleCircleOutline;
    engine::Ref<engine::RectTransform> _headRoot;
    engine::Ref<engine::GameObject> _headParticle;
    engine::Ref<engine::RectTransform> _headRotateLight;
    engine::Ref<engine::Image> _headImage;
    engine::Ref<engine::Image> _headFrameImage;
    engine::Ref<engine::Image> _headFramePieceImage;
    engine::Ref<engine::Button> _useBtn;
    engine::Ref<engine::Button> _claimBtn;
    engine::Ref<engine::RectTransform> _tipTransform;
    engine::Ref<LocalizationText> _tipText;

    // The close: with the use button (useNow) or the claim button; later taps are ignored.
    void ClosePanel(bool useNow);

    const GetHeadAndFrameData& data() const { return _getHeadAndFrameData; }
    bool hasData() const { return _hasData; }
    bool inAnim() const { return _inAnim; }
    bool granted() const { return _granted; }
    // The first chapter avatar: the claim button alone, in the use button's place.
    bool singleButton() const { return _singleButton; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Leaving is only by the two buttons.
    void DoKeyBack(int64_t) override {}

private:
    void OnData(const GetHeadAndFrameData& data);
    void PlayEntrance();
    void MakeSingleButton();
    void Finish(bool useNow);

    GetHeadAndFrameData _getHeadAndFrameData;
    bool _hasData = false;
    bool _granted = false;
    bool _inAnim = false;
    bool _singleButton = false;
    bool _pulsing = false;
    BubbleAnimData _bubbleAnimData;
    engine::Ref<engine::Transform> _chosen;
    engine::AssetHandle<engine::Asset> _spriteHandle;
};

}  // namespace tessavel
