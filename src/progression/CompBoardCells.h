#pragma once
// The stage board's parts: a page per stage (CompItem) holding nine level cells (CompSubItem) in
// three rows, and the award cells of the board's header (CompAwardItem). They arrive in the board's
// downloaded prefab, so every field a prefab sets is declared in VisitFields and every component is
// registered by RegisterCompBoardComponents; the cell's skeleton is named by asset key only.
//
// A cell shows its level's little picture under a cover that tells a started from an unstarted
// level (an unstarted one shows no picture), enters its level when tapped in order, opens the
// won-level notice when tapped once won, and keeps its idle and shake animations going. Main thread
// only; the timed steps are named delayed calls on the cell and tween sequences.
#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShineSweep.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/ui/widgets/Carousels.h"
#include "level/finish/LevelPictureSlot.h"
#include "gamedata/records/ItemUtil.h"
#include "progression/CompShowCompleteLevelData.h"

namespace tessavel {

class CompSubItem : public BaseMonoBehaviour, public IStageLevelCell {
public:
    static constexpr const char* kCompleteNoticePanel = "CompShowCompleteLevelUIPanel";
    static constexpr std::string_view kCompleteNoticeEvent = EventName::CompShowCompleteLevelWithId;
    static constexpr const char* kCameraSound = "SoundCommon/Camera";
    static constexpr int kEarlierLevelOpenTip = 2000050;
    static constexpr const char* kIdleInvoke = "PlayIdleAnim";
    static constexpr const char* kShineInvoke = "LoopSaoGuang";
    static constexpr float kIdleSeconds = 2.667f, kIdle2Seconds = 5.667f, kShakeSeconds = 3.333f;
    static constexpr float kShineRepeatSeconds = 5.0f, kShineSeconds = 1.0f;
    static constexpr float kPolaroidDelay = 0.1f, kPolaroidIn = 0.1f, kPolaroidOut = 1.5f, kPolaroidShine = 1.0f;

    // ---- What the prefab sets --------------------------------------------------------------------
    engine::Ref<engine::SkeletonGraphic> _spineAnim;
    // The skeleton's asset key, loaded into _spineAnim when the cell wakes.
    std::string _spineKey;
    engine::Ref<engine::RawImage> _icon;
    engine::Ref<engine::ShineSweep> _shinyEffectForUgui;
    engine::Ref<engine::CanvasGroup> _bgDarkCanvasGroup;
    engine::Ref<engine::RectTransform> _loadingState;
    engine::Ref<engine::GameObject> _inProgressCover, _notStartCover;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::CanvasGroup> _polaroid;

    void VisitFields(engine::FieldVisitor& v) override;

    void SetLevelId(int curIndex, int levelId) override;
    // Shows the cover of the level's state: true when the level is started or won (it has a picture).
    bool UpdateState();
    void UpdateImage(bool withFade);
    void DestroyTexture();
    void OnTextureLoadSuccess(const EventObject& data);
    bool CheckComplete() const;
    bool CheckInProgress() const;
    bool CheckIsId(int id) const { return _levelId == id; }
    void ShowPolariodAnim(std::function<void()> callback);
    void PlayIdleAnim(float timeScale);
    void PlayInAnim(bool left, float timeScale);
    // The self-rescheduling idle (invoked by name).
    void PlayIdleAnim();
    void PlayLoopSaoGuang() override;
    void LoopSaoGuang();
    void ForbidTouch() override;
    void RecycleAnim();
    // The tap, as the button calls it.
    void OnClick();

    // Inspection.
    int levelId() const { return _levelId; }
    int curIndex() const { return _curIndex; }
    bool useRandomTimeScale() const { return _useRandomTimeScale; }
    bool shineMaterial() const { return _shineMaterial; }
    bool pictureShown() const { return _picture.shown(); }
    bool spinning() const { return _picture.spinning(); }
    // The idle's even-odds choice between the two idles; tests fix the seed.
    static void SeedIdleChoice(unsigned seed);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    LevelPictureSlot::Views PictureViews() const { return {_icon.get(), _bgDarkCanvasGroup.get(), _loadingState.get()}; }
    void SetShineMaterial(bool on);
    void PlayTrack(const char* name, float timeScale);

    LevelPictureSlot _picture;
    int _levelId = 0;
    int _curIndex = 0;
    bool _useRandomTimeScale = false;
    bool _shineMaterial = false;
    bool _touchForbidden = false;
};

class CompItem : public BaseMonoBehaviour, public IAutoAdsorptionBase {
public:
    static constexpr int kCells = 9, kColumns = 3;
    static constexpr float kRowDelay = 0.08f, kColumnDelay = 0.1f, kSlideSeconds = 0.5f;
    static constexpr float kLongScreenShift = 80.0f;
    // Speeds by cell position, row by row.
    static constexpr std::array<float, kCells> kShakeSpeeds = {1.0f, 0.8f, 0.9f, 0.9f, 1.0f, 0.8f, 1.0f, 0.8f, 0.9f};
    static constexpr std::array<float, kCells> kIdleSpeeds = {1.0f, 0.8f, 0.6f, 0.6f, 0.8f, 1.0f, 1.0f, 0.8f, 0.6f};
    static constexpr std::array<float, kColumns> kSlideSpeeds = {1.0f, 0.8f, 0.9f};

    // ---- What the prefab sets --------------------------------------------------------------------
    std::array<engine::Ref<engine::RectTransform>, 3> _lineItem;
    std::array<engine::Ref<CompSubItem>, kCells> compSubItems;

    void VisitFields(engine::FieldVisitor& v) override;

    void SetOffset(float) override {}
    engine::Vector3 GetPosition() override;

    void SetLevelIds(const std::vector<int>& ids);
    void PlayIdleAnim();
    void PlayInAnim(bool left);
    // The slide-in: every cell a screen width to the right at once, then back row by row.
    void PlayInAnim();
    void ShowPolariodAnim(int levelId, std::function<void()> callback);
    // The first cell in progress, else the first not started, else the zero vector.
    engine::Vector3 GetSuggestItemPosition() const;
    engine::Vector3 GetFirstItemPosition() const;
    CompSubItem* cell(int i) const { return i >= 0 && i < kCells ? compSubItems[i].get() : nullptr; }

protected:
    void Start() override;

private:
    engine::Routine PlayInAnimContinue();
    float ScreenWidth() const;
};

class CompAwardItem : public BaseMonoBehaviour {
public:
    static constexpr int kCoin = 0, kMagicWand = 12, kMergeBox = 14;
    static constexpr float kEventIconScale = 0.5f, kMarkScale = 0.7f;

    engine::Ref<engine::Image> _iconImage;
    engine::Ref<LocalizationText> _countText;
    engine::Ref<engine::CanvasGroup> _getCanvasGroup;

    void VisitFields(engine::FieldVisitor& v) override;

    void SetItemData(const ItemData& itemData);
    void SetGeted(bool visible, bool withAnim);
    const engine::Sprite* GetSprite() const;
    // The sprite key of an award's icon in "SpriteAtlas/Common" and its scale; the event items'
    // keys come from the running theme (empty when no theme names one).
    static std::string IconSpriteName(int itemId);
    static float IconScale(int itemId);
    int itemId() const { return _itemId; }

private:
    int _itemId = -1;
};

// Registers the board's cells and pages (and the skeleton graphic they hold) for prefabs.
void RegisterCompBoardComponents();

}  // namespace tessavel
