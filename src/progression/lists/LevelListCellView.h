#pragma once
// One picture of a picture list's row: the level's little picture (with the dark cover and the
// loading spinner until it arrives), the badge of its state (main-path number, finished with its
// piece count, finished with a perfect combo and its shine, in progress with a percentage, new,
// priced) and the selection mark of the delete mode. A tap selects the level in delete mode and
// starts it otherwise.
//
// Cells are reused by the lists: every SetLevelData replaces the picture and cancels the shine's
// repeat of the level shown before. Progress answers come later than the fill and are matched by
// level id, so the answer for a level the cell no longer shows is ignored. Main thread only.
#include <functional>
#include <optional>
#include <string>

#include "board/core/LevelFlow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShineSweep.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "level/finish/LevelPictureSlot.h"
#include "gamedata/records/LevelRecords.h"

namespace tessavel {

class LevelListCellView : public BaseMonoBehaviour {
public:
    static constexpr const char* kShineInvoke = "PlayKingComboSaoGuang";
    static constexpr float kShineRepeatSeconds = 5.0f;
    static constexpr float kShineSeconds = 1.0f;
    static constexpr float kProgressFadeSeconds = 0.2f;
    static constexpr float kMinScale = 0.8f, kMaxScale = 1.0f;
    static constexpr float kProgressBadgeScale = 1.3f, kFinishBadgeScale = 0.5f;
    // What a priced collection level costs to unlock.
    static constexpr const char* kPriceText = "50";

    // The template's parts; the builder hands them over once.
    struct Views {
        engine::GameObject* visibleRoot = nullptr;
        engine::RawImage* bg = nullptr;
        engine::Button* btn = nullptr;
        engine::CanvasGroup* bgDarkCanvasGroup = nullptr;
        engine::GameObject* newTag = nullptr;
        engine::RectTransform* loadingState = nullptr;
        engine::GameObject* cost = nullptr;
        LocalizationText* costText = nullptr;
        engine::GameObject* finishBg = nullptr;
        engine::GameObject* finishNormalBg = nullptr;
        LocalizationText* finishNormalTotalCount = nullptr;
        engine::GameObject* finishComboBg = nullptr;
        LocalizationText* finishComboTotalCount = nullptr;
        engine::GameObject* finishComboCount = nullptr;
        engine::GameObject* progressBg = nullptr;
        engine::Image* progress = nullptr;
        LocalizationText* progressText = nullptr;
        engine::CanvasGroup* progressCanvasGroup = nullptr;
        engine::ShineSweep* kingComboShinyEffectForUgui = nullptr;
        engine::Button* toggleSelectLevel = nullptr;
        engine::RectTransform* toggleSelectState = nullptr;
        engine::CanvasGroup* canvasGroup = nullptr;
        engine::GameObject* indexBg = nullptr;
        LocalizationText* indexText = nullptr;
    };
    void Assign(const Views& views);

    // Alpha 1 and taps, or alpha 0 and no taps; an unavailable cell gives its picture back.
    void SetAvailable(bool available);
    // `ignoreFavorite` is not read. Without a level (or with `myPhotoNull`) the tap area and the
    // selection toggle are hidden and no picture is shown.
    void SetLevelData(const LevelInfoBaseData* levelInfoBaseData, bool newLevel, bool ignoreFavorite,
                      bool myPhotoNull, bool isInEditDeleteLevel, float scale);
    void SetClickCallback(std::function<void(int)> callback) { _clickCallback = std::move(callback); }

    void UpdateImage(bool withFade);
    void UpdateState();
    void UpdateSelectLevel();
    // The picture reference goes back to the texture manager (with the spinner and the cover's fade).
    void DestroyTexture();
    void RecycleAnim();
    // Cancels the shine's repeat.
    void StopSchedule();
    // One sweep of light over the perfect-combo badge.
    void PlayKingComboSaoGuang();

    void OnTextureLoadSuccess(const EventObject& path);
    void OnLevelSaveDataProgress(const LevelSaveDataProgress& data);

    // The tap on the cell and on the selection toggle, as the buttons call them.
    void OnClick();
    void OnToggleSelectClick();

    // A combo record "{best}/{highest}" whose two numbers are equal (and not 0).
    static bool IsPerfectCombo(const std::string& comboRecord);
    // The progress badge's fill for `current` of `total` pieces in place: at least 0.01, and 0.99 at
    // most until the board is complete.
    static float ProgressFill(int current, int total);
    // "floor(fill × 100)%".
    static std::string ProgressLabel(float fill);

    // Inspection.
    Views views() const;
    const std::optional<LevelInfoBaseData>& level() const { return mLevelInfoBaseData; }
    bool pictureShown() const { return _picture.shown(); }
    bool spinning() const { return _picture.spinning(); }
    bool inEditDeleteLevel() const { return _isInEditDeleteLevel; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    LevelPictureSlot::Views PictureViews() const;
    void ToggleSelection();
    void ShowFinished(bool perfect, int pieces, bool withCount);
    static void Show(engine::GameObject* go, bool shown) {
        if (go) go->SetActive(shown);
    }
    static void SetScale(engine::GameObject* go, float s);

    // The parts as weak handles: a part destroyed under the cell reads as gone.
    engine::Ref<engine::GameObject> _visibleRoot, _new, _cost, _finishBg, _finishNormalBg, _finishComboBg,
        _finishComboCount, _progressBg, _indexBg;
    engine::Ref<engine::RawImage> _bg;
    engine::Ref<engine::Button> _btn, _toggleSelectLevel;
    engine::Ref<engine::CanvasGroup> _bgDarkCanvasGroup, _progressCanvasGroup, _canvasGroup;
    engine::Ref<engine::RectTransform> _loadingState, _toggleSelectState;
    engine::Ref<LocalizationText> _costText, _finishNormalTotalCount, _finishComboTotalCount, _progressText,
        _indexText;
    engine::Ref<engine::Image> _progress;
    engine::Ref<engine::ShineSweep> _kingComboShinyEffectForUgui;

    // The little picture this cell holds a reference to, with the spinner meanwhile.
    LevelPictureSlot _picture;
    std::optional<LevelInfoBaseData> mLevelInfoBaseData;
    bool _newLevel = false;
    bool _isInEditDeleteLevel = false;
    std::function<void(int)> _clickCallback;
};

}  // namespace tessavel
