#pragma once
// "GetGalleryUIPanel": presents a picture that just joined the player's gallery (the calendar's
// month picture, an event's picture). The picture is granted (and written) the moment
// "GalleryLevelId" arrives; the very first grant queues the gallery guide. An event picture granted
// during the dig event's snow or dandelion theme on a high-quality device brings its seasonal
// effect. The confirm button and the back key close it; the opener's close callback runs when it
// is destroyed.
#include <memory>

#include "engine/assets/Template.h"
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

class GetGalleryUIPanel : public UIPanel {
public:
    engine::Ref<engine::CanvasGroup> _bgCanvasGroup;
    engine::Ref<engine::RectTransform> _titleRoot;
    engine::Ref<engine::RectTransform> _maskBg;
    engine::Ref<engine::RawImage> _icon;
    engine::Ref<engine::CanvasGroup> _iconRootCanvasGroup;
    engine::Ref<engine::CanvasGroup> _bgDarkCanvasGroup;
    engine::Ref<engine::RectTransform> _loadingState;
    engine::Ref<engine::CanvasGroup> _particlesCanvasGroup;
    engine::Ref<engine::CanvasGroup> _rotateLightCanvasGroup;
    engine::Ref<engine::CanvasGroup> _confirmBtnCanvasGroup;
    engine::Ref<engine::Button> _confirmBtn;
    engine::Ref<engine::GameObject> _unLockSkeletonGraphic;
    engine::Ref<engine::CanvasGroup> _tipCanvasGroup;
    engine::Ref<LocalizationText> _tipText;
    engine::Ref<engine::RectTransform> _iconRoot;

    void DoCloseAnim();
    void ClosePanel();
    // Gives the spinner back to its pool.
    void RecycleAnim();

    int levelId() const { return _levelId; }
    bool inAnim() const { return _inAnim; }
    bool granted() const { return _granted; }
    bool pictureShown() const { return _picture.shown(); }
    // The seasonal effect shown, or null.
    engine::GameObject* seasonalEffect() const { return _snow.get(); }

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
    void PlaySweep();
    void ShowSeasonalEffect();
    LevelPictureSlot::Views PictureViews() const;

    int _levelId = 0;
    bool _inAnim = false;
    bool _granted = false;
    LevelPictureSlot _picture;
    std::shared_ptr<engine::Template> _loaderUnlockHande;
    std::shared_ptr<engine::Template> _snowHandle;
    engine::Ref<engine::GameObject> _snow;
    engine::Ref<engine::CanvasGroup> _snowCanvasGroup;
};

}  // namespace tessavel
