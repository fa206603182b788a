#pragma once
// One group cell of the collections panel: its cover pictures as a slideshow (a new picture every
// 5 s, cross-faded in over 2 s; the veil and spinner while a picture is missing), its name in the
// colours of a finished or unfinished group, and either its price and new badge (locked) or its
// progress (unlocked). A tap sorts the group's levels and opens the group's detail panel.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "gamedata/game/LevelInfoData.h"
#include "level/finish/LevelPictureSlot.h"

namespace tessavel {

class CollectionsMainListCellView : public BaseMonoBehaviour {
public:
    static constexpr const char* kSlideInvoke = "Slideshow";

    engine::Ref<engine::Button> _btn;
    engine::Ref<engine::GameObject> _selectBg;
    engine::Ref<engine::RectTransform> _loadingState;
    engine::Ref<engine::RawImage> _icon;
    engine::Ref<engine::RawImage> _iconFade;
    engine::Ref<engine::CanvasGroup> _iconFadeGroup;
    engine::Ref<engine::CanvasGroup> _bgDarkCanvasGroup;
    engine::Ref<engine::GameObject> _newState;
    engine::Ref<engine::GameObject> _costBg;
    engine::Ref<engine::Text> _cost;
    engine::Ref<engine::RectTransform> _progressBg;
    engine::Ref<engine::RectTransform> _progress;
    engine::Ref<engine::Text> _progressText;
    engine::Ref<LocalizationText> _name;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    int _currFadeIndex = 0;
    float _progressMinLength = 0.0f;

    void SetData(const LevelInfoCollectionsGroupData& group);
    // Invisible and not tappable, its pictures given back.
    void SetUnavailable();
    void WillRecycle();

    int collectionType() const { return _collectionType; }
    bool available() const { return _available; }
    bool crossFading() const { return _crossFading; }
    bool waitingForNext() const { return _waitingNext; }
    int NextIndex() const;
    bool pictureShown() const { return _picture.shown(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    LevelPictureSlot::Views MainViews() const;
    void ShowPicture(bool withFade);
    void StartSlideshow();
    void CheckNext();
    void StartCrossFade();
    void EndCrossFade();
    void StopSlideshow();
    void UpdateProgressWidth();
    void OnClick();
    void OnTextureLoadSuccess(const EventObject& data);
    int CurrentId() const;

    int _collectionType = 0;
    bool _locked = true;
    std::vector<int> _faceLevelIds;
    bool _available = false;
    bool _crossFading = false;
    bool _waitingNext = false;
    int _completed = 0, _total = 0;
    LevelPictureSlot _picture;
    LevelPictureSlot _fadePicture;
};

}  // namespace tessavel
