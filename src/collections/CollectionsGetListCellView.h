#pragma once
// The My Puzzles collections tab's row of one unlocked group: the group's cover picture in its
// mask, the finished frame, the progress bar and count, the name, sized after a frame to the
// picture's height, and the light that sweeps across it on request. A tap sorts the group's levels
// and opens its detail panel. CollectionBottomView is the list's empty closing row.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RecyclingList.h"
#include "gamedata/game/LevelInfoData.h"
#include "level/finish/LevelPictureSlot.h"

namespace tessavel {

class CollectionsGetListCellView : public RecyclingListCell {
public:
    static constexpr float kSweepSeconds = 0.5f, kSweepEndX = 1254.0f;
    static constexpr float kBaseHeight = 420.0f, kMaskWidth = 500.0f, kBarWidth = 408.0f, kNameWidth = 358.0f;

    engine::Ref<engine::Button> _btn;
    engine::Ref<engine::GameObject> _selectBg;
    engine::Ref<engine::RectTransform> _loadingState;
    engine::Ref<engine::RawImage> _icon;
    engine::Ref<engine::CanvasGroup> _bgDarkCanvasGroup;
    engine::Ref<engine::RectTransform> _progressBg;
    engine::Ref<engine::RectTransform> _progress;
    engine::Ref<engine::Text> _progressText;
    engine::Ref<LocalizationText> _name;
    engine::Ref<engine::RectTransform> _maskImageRectTransform;
    engine::Ref<engine::GameObject> _saoguangRoot;
    engine::Ref<engine::RectTransform> _saoguangTransform;
    float _progressMinLength = 0.0f;

    void SetData(const LevelInfoCollectionsGroupData& group);
    void PlaySaoguangAnim();
    void WillRecycle();
    int collectionType() const { return _collectionType; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Calculate();
    void ShowPicture(bool withFade);
    void OnTextureLoadSuccess(const EventObject& data);
    LevelPictureSlot::Views Views() const { return {_icon.get(), _bgDarkCanvasGroup.get(), _loadingState.get()}; }

    int _collectionType = 0;
    int _completed = 0, _total = 0;
    bool _hasGroup = false;
    LevelPictureSlot _picture;
};

class CollectionBottomView : public RecyclingListCell {};

}  // namespace tessavel
