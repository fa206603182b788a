#pragma once
// "ShowGalleryUIPanel": previews a gallery picture an event offers; it changes nothing. A picture
// the player owns shows its caption and no how-to-get tip; one not owned the tip and no caption.
// The confirm button and the back key close it; the opener's close callback runs when it is
// destroyed.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIPanel.h"
#include "level/finish/LevelPictureSlot.h"

namespace tessavel {

class ShowGalleryUIPanel : public UIPanel {
public:
    engine::Ref<engine::CanvasGroup> _bgCanvasGroup;
    engine::Ref<engine::RectTransform> _maskBg;
    engine::Ref<engine::RawImage> _icon;
    engine::Ref<engine::CanvasGroup> _iconRootCanvasGroup;
    engine::Ref<engine::CanvasGroup> _bgDarkCanvasGroup;
    engine::Ref<engine::RectTransform> _loadingState;
    engine::Ref<engine::Button> _confirmBtn;
    engine::Ref<engine::CanvasGroup> _titleCanvasGroup;
    engine::Ref<engine::CanvasGroup> _tipCanvasGroup;
    engine::Ref<engine::CanvasGroup> _btnTextCanvasGroup;
    engine::Ref<engine::RectTransform> _iconRoot;
    engine::Ref<LocalizationText> _overTipText;
    engine::Ref<engine::CanvasGroup> _overTipCanvasGroup;

    void DoCloseAnim();
    // Gives the spinner back to its pool.
    void RecycleAnim();

    int levelId() const { return _levelId; }
    bool owned() const { return _owned; }
    bool inAnim() const { return _inAnim; }
    bool pictureShown() const { return _picture.shown(); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { DoCloseAnim(); }

private:
    void OnLevelId(const int& id);
    void OnTextureLoadSuccess(const EventObject& data);
    void UpdateImage(bool withFade);
    void BuyOver();
    LevelPictureSlot::Views PictureViews() const;

    int _levelId = 0;
    bool _owned = false;
    bool _inAnim = false;
    LevelPictureSlot _picture;
};

}  // namespace tessavel
