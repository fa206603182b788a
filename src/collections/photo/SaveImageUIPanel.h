#pragma once
// "SaveImageUIPanel": a finished level's picture full screen with two ways to keep it in the
// device gallery: free with the game's watermark in its bottom-right corner, or without it after a
// rewarded video. Opened by the level-finish panels and the day card, then told the level by
// "NotifySaveImage". The normal-size picture is downloaded first when it is not on the device; it
// is deleted again when the panel goes, unless it is a photo puzzle's own picture.
#include <memory>
#include <string>

#include "engine/assets/Template.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/ui/UIPanel.h"
#include "framework/widgets/GameToolsUi.h"
#include "level/finish/FinishEvents.h"
#include "level/finish/LevelPictureSlot.h"

namespace tessavel {

struct DownloadTaskData;

namespace photo {
inline constexpr const char* kSaveImagePanelName = "SaveImageUIPanel";
inline constexpr const char* kBlurBgKey = "Widgets/ContinueBlurBg";
inline constexpr const char* kWaterMarkKey = "Sprites/Photo/WaterMark";
inline constexpr const char* kSaveSound = "SoundGame/FinishSuccess";
inline constexpr const char* kRvTag = "SaveImageUIPanel";
inline constexpr const char* kRvPoint = "remove_logo";
inline constexpr float kSaveLockSeconds = 2.0f;
inline constexpr float kInLevelCloseDelay = 0.1f;
// Whether the level is one of the player's photo puzzles (its picture lives only on the device).
bool IsPhotoPuzzle(int levelId);
}  // namespace photo

class SaveImageUIPanel : public UIPanel {
public:
    engine::Ref<engine::RawImage> _icon, _bgRawImage, _waterImageBg;
    engine::Ref<engine::RectTransform> _iconTransform, _iconRoot, _animBgTop, _loadingState;
    engine::Ref<engine::Image> _bgMask;
    engine::Ref<engine::CanvasGroup> _bgDarkCanvasGroup, _titleCanvasGroup, _removeWaterMaskBtnCanvasGroup,
        _saveDirectoryBtnCanvasGroup;
    engine::Ref<engine::GameObject> _caidai, _blurBg;
    engine::Ref<engine::Button> _closeBtn, _tipBtn, _removeWaterMaskBtn, _saveDirectoryBtn;
    // The watermark, RGBA with its soft edges.
    std::shared_ptr<engine::Texture2D> _waterMaskTexture2d;

    int levelId() const { return _levelId; }
    bool saveDirectory() const { return _saveDirectory; }
    bool clickSave() const { return _clickSave; }
    bool buttonsLocked() const;
    // Which success look is on: 0 none, 1 watermarked, 2 plain.
    int savedLook() const { return _savedLook; }

    void OnSaveDirectoryClick();
    void OnRemoveWaterMaskClick();
    void StartCloseAnim();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { StartCloseAnim(); }

private:
    void OnNotifySaveImage(const SaveImageData& data);
    void OnNotifySaveImageObject(const EventObject& data);
    void OnTextureLoadSuccess(const EventObject& data);
    void OnDownloadSuccess(const DownloadTaskData& data);
    void OnDownloadFailed(const DownloadTaskData& data);
    void OnRvSuccess(const EventObject& data);

    void UpdateImage(bool withFade);
    void ShowBackdrop();
    void TryDownloadImage();
    void LockButtons();
    void SaveWithWaterMark(const std::string& file);
    void SavePlain(const std::string& file);
    void ShowSuccess(bool watermarked);
    std::string NormalPath() const;
    engine::PixelImage WaterMark() const;
    LevelPictureSlot::Views PictureViews() const;

    int _levelId = 0;
    bool _saveDirectory = false;
    bool _clickSave = false;
    bool _inAnim = false;
    bool _shown = false;
    int _savedLook = 0;
    double _unlockAt = 0.0;
    BubbleAnimData _bubbleAnimData;
    bool _bubbling = false;
    LevelPictureSlot _picture;
    engine::Ref<engine::Texture2D> _texture;  // the opener's full picture, when it gave one
    std::shared_ptr<engine::Template> _blurHande;
    engine::RoutineHandle _waterMarkRoutine;
};

}  // namespace tessavel
