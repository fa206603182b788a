#pragma once
// The farm board (theme 20000, "NewMergeView"): 49 cells, 7 × 7, over a field backdrop, with its
// fixed checkerboard by the line shown. On top of the shell it has its own layer: areas of the
// board under clouds that open at key levels (a lock marker over the next one, a key per key
// level on the strip), whole rows that come in at the top once no cloud is left (the bottom row
// going to the stash), the stash button that gives parked items back, the earth plots that seeds
// are planted into, and the cow that eats a top grass and gives four milks.
#include <array>
#include <memory>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/routine/Routine.h"
#include "events/merge_boards/MergeBoardPanel.h"
#include "events/merge_boards/MergeItemView.h"

namespace tessavel {

class FarmBoardStrategy final : public MergeBoardStrategy {
public:
    mergeboard::Variant variant() const override { return mergeboard::Variant::Farm; }
    mergeboard::Grid grid() const override { return mergeboard::kFarmGrid; }
    engine::Color TileColour(int k) const override;
    bool NewPageOpens(int itemId) const override;
    std::string CloseName(const std::string&) const override { return "NewMergeView"; }
};

class NewMergeItem final : public MergeItemView {
public:
    static constexpr const char* kComponentName = "NewMergeItem";
    static constexpr float kBlinkStep = 0.3f;
    static constexpr float kCloudPuffTime = 1.0f;
    NewMergeItem() : MergeItemView(ItemTraits{}) {}

    // Set by the template: the puff shown as the cell's cloud goes.
    engine::Ref<engine::RectTransform> _cloudAnim;
    void VisitFields(engine::FieldVisitor& v) override;

    // The cell's cloud from its record: gone when the cell is open, else the next area's light
    // cloud or a farther one; a box's glow shows only on an open cell.
    void UpdateCloud(const NewMergeCellData& cellData, bool canShowParticle);
    void PlayRemoveCloudAnim();
    void HideCloudAnim();
    // The cell's cloud greys and whitens twice (1.2 s).
    void PlayBlinkAnim();
    void StopBlinkAnim();
    bool blinking() const { return _blinkSquenece.IsActive(); }

protected:
    void AfterInitCover(const NewMergeCellData& cell) override;
    void OnDestroy() override;

private:
    engine::Sequence _blinkSquenece;
};

class NewMergeView final : public MergeBoardPanel {
public:
    static constexpr const char* kPanelName = "NewMergeView";
    static constexpr int kCloudCount = 49;
    static constexpr int kRowCells = 7;
    static constexpr int kPlots = 4;
    static constexpr int kMilkCharges = 4;
    static constexpr int kMilkId = 18;
    static constexpr int kCowFoodIcon = 17;
    static constexpr int kSeedId = 0;
    static constexpr int kFirstKeyLevel = 5;
    static constexpr int kLastRowLine = 9;
    static constexpr float kCloudLayoutDelay = 0.05f;
    // One row of this board's cells (140 apart): the contents move down by it as a row comes in,
    // and the selection frame goes with them unless that puts it below the bottom row.
    static constexpr float kRowMove = 140.0f;
    static constexpr float kRowMoveTime = 1.0f;
    static constexpr float kRowStartY = 532.0f;
    static constexpr float kFrameHideBelow = -490.0f;
    static constexpr float kKeyWait = 0.7f;
    static constexpr float kKeyFlight = 0.5f;
    static constexpr float kUnlockCallback = 1.167f;
    static constexpr float kUnlockSound = 0.5f;
    static constexpr float kOpenDelay = 0.5f;
    static constexpr float kStashHide = 0.367f;
    static constexpr float kSeedFlight = 0.5f;
    static constexpr float kSeedingTime = 3.333f;
    static constexpr int kLockTip = 4050027;
    static constexpr const char* kZoneEvent = "thanksgiving_zone_unlock";
    static constexpr const char* kUnlockSoundKey = "SoundCommon/UnlockPuzzle";
    static constexpr const char* kCowSound = "SoundGame/GameFinish";
    static constexpr const char* kCloudLight = "#D6D6D6";

    NewMergeView() : MergeBoardPanel(std::make_unique<FarmBoardStrategy>()) {}
    // The idle hint, every 3 s untouched (the per-frame step calls it).
    using MergeBoardPanel::CheckAutoGuide;
    void CheckAutoGuide() override;

    // The seed, grass and box guides, the first time each matters, then the star.
    void OnClickNewContinue(int itemId, engine::Vector3 position, std::function<void()> callback) override;


    // ---- Set by the template ------------------------------------------------------------------
    // Clouds: one per cell over the cells, the two pictures (the next area's, the farther ones')
    // put in at the start, one per view of the incoming row.
    std::vector<engine::Ref<engine::Image>> _clouds;
    std::array<engine::Ref<engine::Sprite>, 2> _cloudSprites;
    std::vector<engine::Ref<engine::Image>> _specialClouds;
    // The rows: the mask clipping the board while a row comes in, the board's contents that move
    // down, and the incoming row (7 views and a child "Bg" with 7 tiles).
    engine::Ref<engine::Behaviour> _rectMask;
    engine::Ref<engine::RectTransform> _moveRoot, _moveCopyTarget;
    // The lock marker over the next area with its two animations and the key level's picture;
    // the key animations, entry k for key level k + 5 (none for a level that opens nothing).
    engine::Ref<engine::RectTransform> _lockTransform;
    engine::Ref<engine::SkeletonGraphic> _lockAnim, _locUnlockAnim;
    engine::Ref<engine::Image> _lockUnlockImage;
    std::vector<engine::Ref<engine::SkeletonGraphic>> _keySkeletonGraphics;
    // The key copied onto the strip over each key level's icon when the board starts.
    engine::Ref<engine::GameObject> _keyTemplate;
    // The stash button (the shell's `_saveCellBtn`): its first entry's picture, the count, its
    // animation and sparkle.
    engine::Ref<engine::Image> _saveCellFirstImage;
    engine::Ref<engine::Text> _saveCellCountText;
    engine::Ref<engine::SkeletonGraphic> _saveCellAnim;
    engine::Ref<engine::GameObject> _saveParticle;
    // The plots, their container and its parent, and the sickle the box tap swings.
    std::array<engine::Ref<engine::SkeletonGraphic>, kPlots> _earthGraphics;
    engine::Ref<engine::RectTransform> _earthRoot, _earthRootParent;
    engine::Ref<engine::SkeletonGraphic> _sickleAnim;
    // The cow: its button, the cow, the heart, the milk counter, the no-milk tip and the point the
    // tutorial's hand aims at.
    engine::Ref<engine::Button> _cowBtn;
    engine::Ref<engine::SkeletonGraphic> _cowAnim, _heartAnim, _milkAnim;
    engine::Ref<engine::RectTransform> _cowTip, _cowRoot;

    void VisitFields(engine::FieldVisitor& v) override;

    // ---- Clouds and the lock ------------------------------------------------------------------
    void UpdateNormalCloud(int index, bool unlock, bool light);
    void UpdateSpecialCloud(int index, bool unlock);
    void RefreshLockPosition();
    void OnMergeLockClick(const EventObject&);
    // ---- Keys, areas and rows ------------------------------------------------------------------
    void UnlockNewArea(std::function<void()> callback) override;
    void UpdateKeyShow(bool withAnim, std::function<void()> callback) override;
    void AddNewCell(std::function<void()> callback);
    bool rowMoving() const { return _rowMoving; }
    // The key animation shown now (its key level − 5), −1 when none.
    int shownKeyIndex() const;
    // ---- The stash button -----------------------------------------------------------------------
    void UpdateSaveCell(bool init) override;
    void OnClickSave();
    void HideSaveCellBtn();
    // ---- Plots and seeds ---------------------------------------------------------------------
    void UpdateEarthCount(bool withAnim);
    void OnUpdateEarthCount(const EventObject&) { UpdateEarthCount(true); }
    void UseSeed(engine::Vector3 position) override;
    // ---- The cow --------------------------------------------------------------------------------
    void InitCow();
    void FeedCow(engine::Vector3 position) override;
    void GenerateMilk();
    void OnClickCow();
    void ShowCowTip();
    void StopCowTipAnim();
    void OnGuideCowClick(const EventObject&);

protected:
    // The first frame's farm steps (a row move cut short by a stop is finished first).
    void InitVariant() override;
    void AfterUpdateUI() override;
    void OnClickBox() override;
    void RegisterVariantEvents() override;
    void UnRegisterVariantEvents() override;
    void OnDestroy() override;
    mergeboard::IdleBoard IdleSnapshot(float idle, float needTime) override;
    // The tutorial's circle goes round the earth once the farm has one.
    engine::Transform* TutorialFirstTarget() const override;
    void AfterFarmBoxPlaced() override;

private:
    void DressFarmPictures();
    void OnSeedGuideClosed();
    void OnGrassGuideClosed();
    void CloudLayoutStep();
    void OpenAreas(int upTo, bool withAnim, bool& opened);
    bool CloudLeft() const;
    void PlaceKeys();
    void FinishCutRowMove();
    void SendZoneEvent();
    void ShowKeys();
    void EndRowMove(std::function<void()> callback);
    void ParkLeavingCell(int index);
    void PlayOnce(engine::SkeletonGraphic* g, const char* name, bool loop = false);
    // The stash basket plays `name` once and then rests.
    void PlayStash(const char* name);
    engine::Routine WaitEarthIdle(int plot, float time);
    engine::Routine WaitMilkLoop(int index, std::function<void()> callback);
    void LoadIcon(int id, engine::Image* into, std::shared_ptr<engine::Asset>& handle, std::string& key);
    void ReleaseIcon(std::shared_ptr<engine::Asset>& handle, std::string& key);
    MergeItemView* View(int i) const {
        return i >= 0 && size_t(i) < newMergeItems.size() ? newMergeItems[size_t(i)].get() : nullptr;
    }

    std::array<engine::RoutineHandle, kPlots> _earthGraphicsCoroutine;
    engine::RoutineHandle _generateMilkCoroutine;
    engine::Sequence _cowTipAnimSequence;
    std::shared_ptr<engine::Asset> _lockSpriteHandle, _saveCellSpriteHandle;
    std::string _lockSpriteKey, _saveCellSpriteKey;
    std::vector<bool> _keyShown;
    bool _firstFrameDone = false;
    bool _rowMoving = false;
    bool _farmListening = false;
};

}  // namespace tessavel
