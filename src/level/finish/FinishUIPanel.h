#pragma once
// "FinishUIPanel": a completed level tapped in a picture list. Filled by the value event
// "FinishLevelInfo" (FinishLevelData) that level launch fires once the panel exists: the finished
// picture (the little image, a spinner under a dark cover until it has loaded), the level number of
// a main-path level, the piece-count badge or the all-combos badge with its shine every 5 s, the
// combo line, the save-picture button ("SaveImageUIPanel", then "NotifySaveImage") and a like
// prompt that plays 1 s after opening and every 3 s. The background, the close button and the back
// key close it. Main thread only.
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShineSweep.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIPanel.h"
#include "level/finish/FinishPictureRules.h"
#include "level/finish/LevelPictureSlot.h"
#include "gamedata/records/LevelRecords.h"

namespace tessavel {

struct FinishLevelData;

class FinishUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "FinishUIPanel";
    static constexpr const char* kSaveImagePanel = "SaveImageUIPanel";
    static constexpr const char* kLikeAnimation = "ani_taplikeicon";
    static constexpr const char* kLikeShow = "ShowWaitAddFavorite";
    static constexpr const char* kLikePlay = "PlayWaitAddFavorite";
    static constexpr const char* kLikeHide = "HideWaitAddFavorite";
    static constexpr const char* kShine = "PlayKingComboSaoGuang";
    static constexpr float kLikeFirstDelay = 1.0f, kLikeRepeat = 3.0f, kLikeHideDelay = 2.5f;
    static constexpr float kShineRepeat = 5.0f;

    engine::Ref<engine::Button> _bg;
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<LocalizationText> _subTitleText;
    engine::Ref<engine::RawImage> _icon;
    engine::Ref<engine::CanvasGroup> _bgDarkCanvasGroup;
    engine::Ref<engine::RectTransform> _loadingState;
    engine::Ref<engine::GameObject> _finishBg;
    engine::Ref<engine::GameObject> _finishNormalBg;
    engine::Ref<LocalizationText> _finishNormalTotalCount;
    engine::Ref<engine::GameObject> _finishComboBg;
    engine::Ref<LocalizationText> _finishComboTotalCount;
    engine::Ref<engine::GameObject> _finishComboCount;
    engine::Ref<engine::ShineSweep> _kingComboShinyEffectForUgui;
    engine::Ref<engine::GameObject> _dateBg;
    engine::Ref<engine::GameObject> _timeRoot;
    engine::Ref<engine::Button> _downloadBtn;
    engine::Ref<engine::Transform> _likeLittleParticleTransform;
    engine::Ref<engine::Animator> _likeBtnAnimator;
    engine::Ref<engine::RectTransform> _comboRoot;
    engine::Ref<LocalizationText> _comboText;

    void UpdateImage(bool withFade);
    void ShowWaitAddFavorite();
    void PlayWaitAddFavorite();
    void HideWaitAddFavorite();
    void PlayKingComboSaoGuang();
    void ClosePanel();
    void OnDownloadClick();

    const LevelInfoBaseData* levelInfo() const { return _levelInfoBaseData.get(); }
    bool pictureShown() const { return _picture.shown(); }
    bool spinnerShown() const { return _picture.spinning(); }
    int shineCount() const { return _shineCount; }
    int likePlays() const { return _likePlays; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { ClosePanel(); }

private:
    void OnFinishLevelInfo(const FinishLevelData& data);
    void OnTextureLoadSuccess(const EventObject& data);
    void OnChangeLanguage(const EventObject& data);
    void WriteLevelNumber();
    LevelPictureSlot::Views PictureViews() const {
        return {_icon.get(), _bgDarkCanvasGroup.get(), _loadingState.get()};
    }
    void ShowLikePrompt(bool shown);

    std::shared_ptr<const LevelInfoBaseData> _levelInfoBaseData;
    LevelPictureSlot _picture;
    int _shineCount = 0;
    int _likePlays = 0;
    bool _closing = false;
};

// Registers the code-built template "Main/FinishUIPanel".
void RegisterFinishUITemplate(engine::AssetStore& store);

}  // namespace tessavel
