#pragma once
// The door board (themes 20001, 20003, 20004): one room at a time, rebuilt from a pool of 42 views
// by the room shown (`ShowAreaId`: 25, 30, 36 or 42 cells). `OpenDoorMergeViewBase` is abstract;
// "OpenDoorMergeView" (20001) and "OpenDoorMergeView2"/"OpenDoorMergeView3" (20003, 20004) differ
// in the gold of an ended bubble, when the new-item page opens and the box tap's lock. The board's
// handlers dispatch through its virtual operations, so the concrete class's override runs.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "events/merge_boards/MergeBoardPanel.h"
#include "events/merge_boards/MergeItemView.h"

namespace tessavel {

class OpenDoorMergeViewBase;

namespace doorboard {
// The room's step text from the format's pattern: (room, 4), or (4, room) in Arabic.
std::string StepText(std::string_view pattern, int room, bool arabic);
}  // namespace doorboard

class DoorBoardStrategy final : public MergeBoardStrategy {
public:
    explicit DoorBoardStrategy(const OpenDoorMergeViewBase* board) : _board(board) {}
    mergeboard::Variant variant() const override { return mergeboard::Variant::Door; }
    mergeboard::Grid grid() const override;
    engine::Color TileColour(int k) const override;
    bool NewPageOpens(int itemId) const override;
    int GoldId() const override;
    std::string CloseName(const std::string& opened) const override { return opened; }

private:
    const OpenDoorMergeViewBase* _board;
};

class OpenDoorMergeItem final : public MergeItemView {
public:
    static constexpr const char* kComponentName = "OpenDoorMergeItem";
    OpenDoorMergeItem() : MergeItemView(ItemTraits{mergeboard::Variant::Door, true, false, {21, 26}}) {}
    void UpdateIconShow() { ChangeIcon(GetId(), GetQiPaoTime(), false, GetWaitJumpCount()); }
    void CheckShowDoorLight();
    engine::GameObject* doorLight() const { return _doorLittleLight.get(); }

protected:
    std::string GetIconName() const override;
    bool ShowsHighState(const NewMergeItemData& row) const override { return row.Highest && row.Id != 0; }
    void AfterChangeIcon() override { CheckShowDoorLight(); }
    void AfterRemoveCover1() override;

private:
    engine::Ref<engine::GameObject> _doorLittleLight;
};

class OpenDoorMergeViewBase : public MergeBoardPanel {
public:
    // The pool of views and tiles the rooms are built from.
    std::vector<engine::Ref<MergeItemView>> poolNewMergeItems;
    std::vector<engine::Ref<engine::RectTransform>> poolNewMergeItemsBg;
    engine::Ref<engine::RectTransform> _mergeItemsContent;
    // The frame behind the room's tiles, 50 larger than the room each way.
    engine::Ref<engine::RectTransform> _roomFrame;

    // The gold an ended bubble becomes.
    virtual int DoorGoldId() const = 0;
    virtual bool CanShowNewPage(int itemId) const = 0;
    // The lock after a box tap.
    virtual float LockTouchTime() const = 0;
    // The tutorial's cell for the first box tap.
    virtual int FirstItemIndex() const = 0;
    int ShowAreaId() const;
    bool ReverseColor() const;
    void UpdateUI() override;

    // ---- Rooms, keys and padlocks: set by the template ------------------------------------------
    static constexpr const char* kHideKeyAnim = "HideKeyAnim";
    static constexpr const char* kHideAllKey = "HideAllKey";
    static constexpr const char* kKeyAnimation = "active";
    static constexpr const char* kUnlockSound = "SoundCommon/UnlockPuzzle";
    static constexpr int kStepTextKey = 4070030;
    static constexpr float kFullStripWidth = 1464.0f;
    static constexpr float kNoKeyMaskWidth = 1435.0f;
    // The strip's three keys (by spine index), their clip, the padlock template and the padlocks
    // placed over the levels the next doors free (one group per door, nearest first).
    std::array<engine::Ref<engine::SkeletonGraphic>, 3> _keySkeletonGraphics;
    engine::Ref<engine::RectTransform> _keyRectMask2d;
    engine::Ref<engine::GameObject> _lockAnimPrefab;
    std::vector<std::vector<engine::Ref<LockAnim>>> _lockAnimList;
    // The row scroll: the clip over the room (on only while rows come in), the root that shakes,
    // the room's item root and the incoming rows' root (12 views and a child "Bg" of 12 tiles).
    engine::Ref<engine::Behaviour> _rectMask;
    engine::Ref<engine::RectTransform> _shakeRoot, _moveRoot, _moveCopyTarget;
    // "Room n/4".
    engine::Ref<engine::Text> _stepText;
    // The template's strip units per unit of the widths below (the strip is drawn at its own size).
    float stripUnit = 1.0f;

    // ---- The two classes' values --------------------------------------------------------------
    virtual int KeyRectMaskWidth0() const = 0;
    virtual int KeyRectMaskWidth1() const = 0;
    virtual int KeyRectMaskWidth2() const = 0;
    virtual int GetSpineIndexFromKey(int keyIndex) const = 0;
    virtual int GetContentWidthForSpineIndex(int spineIndex) const = 0;
    virtual int LastKeyIndexOffset() const = 0;
    // The tutorial's cell pairs and the idle hints' gold rule (read by the guides and the hints).
    virtual int GuideIndex0() const = 0;
    virtual int GuideIndex1() const = 0;
    virtual int GuideIndex2() const = 0;
    virtual bool CanSetUnMaxGold(const NewMergeCellData& cell) const = 0;

    // ---- The door layer's steps ---------------------------------------------------------------
    // The door panel has swept the room away: every item but the door parked, the next room built
    // (areas 1, 2, 4 and 6 only; refused with a log when the layout has no such room).
    virtual void OnEnterNextStep();
    virtual void OnEnterNextStep2() { OnEnterNextStep2Core({}); }
    void OnEnterNextStep2Core(std::function<void()> callback) override;
    // The key of the next area is earned: the strip shows it and it flies into the door.
    void ShowUnlockNewStep();
    void ShowOpenDoor(MergeItemView* doorItem, bool autoClick) override;
    // Copies of the room's items (the door excluded) over their cells, which are hidden.
    std::vector<engine::GameObject*> GetLeftItems();
    void UpdateKeyShow(bool withAnim, std::function<void()> callback) override;
    void UpdateKeyRectMask2d(int keyIndex);
    void UpdateLockAnimPosition(int keyIndex);
    void ShowKeyAnim(bool autoHide);
    void HideKeyAnim();
    // The strip's first key animation (the tutorial lifts it above its mask), or none.
    engine::Transform* FirstKeyAnim() const;
    void HideAllKey();
    virtual void OnRotateKey();
    void UpdateStepText();
    // The first view holding the door, or none.
    MergeItemView* DoorItem() const;
    int currKeyIndex() const { return _currKeyIndex; }
    bool rowScrollRunning() const { return _rowScrollRunning; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    OpenDoorMergeViewBase() : MergeBoardPanel(std::make_unique<DoorBoardStrategy>(this)) {}
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool CheckDoorUnlockPending() override;
    void ShowOpenDoor() override { ShowOpenDoor(DoorItem(), false); }
    // A row scroll cut short is finished before the room is laid out.
    void InitVariant() override;
    void RegisterVariantEvents() override;
    void UnRegisterVariantEvents() override;
    bool StartsWithOpenDoor() override;
    // The box tap: refused while the room's door can open; its lock and tutorial cell by class; a
    // spent box counts for the stage.
    bool RefuseBoxTap() override;
    float BoxTapLock() const override { return LockTouchTime(); }
    int BoxTutorialCell() const override { return FirstItemIndex(); }
    void OnBoxSpent() override;
    // The idle hint: answers 3 after an early hint, else `needTime`.
    using MergeBoardPanel::CheckAutoGuide;
    float CheckAutoGuide(float currTime, float needTime) override;
    mergeboard::IdleBoard IdleSnapshot(float idle, float needTime) override;
    // The tutorial: its cells by class, and the first key lifted above the strip's hand.
    std::array<int, 2> TutorialCells(int guideStep) const override;
    void OnProgressGuideArrived() override;
    void OnProgressGuideShown() override;
    void OnProgressGuideClosed() override;

private:
    engine::Ref<engine::Transform> _guideKeyParent;
    void DoorOpened();
    void UnlockFirstLockGroup(int keyLevel);
    void ScrollRowOut(int row);
    void EndRowScroll(int rows, std::function<void()> callback);
    void SetStripWidth(float width);
    int _currKeyIndex = -1;
    engine::Tweener _keyRotateSequence;
    bool _rowScrollRunning = false;
    bool _doorOpening = false;
    // The key sequence holds the touch blocker until the key flight opens.
    bool _keySequenceRunning = false;
    void HearEnterNextStep(const EventObject&) { OnEnterNextStep(); }
    void HearEnterNextStep2(const EventObject&) { OnEnterNextStep2(); }
    void HearRotateKey(const EventObject&) { OnRotateKey(); }
    void HearCheckShowGetProgressAward(const EventObject&) { OnCheckShowGetProgressAward(); }
    void HearRefreshProgressAwardCount(const int& count) { OnRefreshProgressAwardCount(count); }
};

class OpenDoorMergeView final : public OpenDoorMergeViewBase {
public:
    static constexpr const char* kPanelName = "OpenDoorMergeView";
    int DoorGoldId() const override { return mergeboard::kFarmGoldId; }
    bool CanShowNewPage(int itemId) const override;
    float LockTouchTime() const override { return 0.5f; }
    int FirstItemIndex() const override { return 6; }
    int KeyRectMaskWidth0() const override { return 1030; }
    int KeyRectMaskWidth1() const override { return 1250; }
    int KeyRectMaskWidth2() const override { return 1358; }
    int GetSpineIndexFromKey(int keyIndex) const override { return keyIndex == 9 ? 0 : keyIndex == 11 ? 1 : 2; }
    int GetContentWidthForSpineIndex(int spineIndex) const override {
        return spineIndex == 0 ? 1095 : spineIndex == 1 ? 1311 : 1464;
    }
    int LastKeyIndexOffset() const override { return 1; }
    int GuideIndex0() const override { return 6; }
    int GuideIndex1() const override { return 7; }
    int GuideIndex2() const override { return 12; }
    bool CanSetUnMaxGold(const NewMergeCellData&) const override { return true; }
};

class OpenDoorMergeView2 final : public OpenDoorMergeViewBase {
public:
    static constexpr const char* kPanelNames[2] = {"OpenDoorMergeView2", "OpenDoorMergeView3"};
    int DoorGoldId() const override { return mergeboard::kEggGoldId; }
    bool CanShowNewPage(int itemId) const override;
    float LockTouchTime() const override;
    int FirstItemIndex() const override { return 7; }
    int KeyRectMaskWidth0() const override { return 940; }
    int KeyRectMaskWidth1() const override { return 1160; }
    int KeyRectMaskWidth2() const override { return 1272; }
    int GetSpineIndexFromKey(int keyIndex) const override { return keyIndex == 8 ? 0 : keyIndex == 10 ? 1 : 2; }
    int GetContentWidthForSpineIndex(int spineIndex) const override {
        return spineIndex == 0 ? 1005 : spineIndex == 1 ? 1221 : 1329;
    }
    int LastKeyIndexOffset() const override { return 2; }
    int GuideIndex0() const override { return 7; }
    int GuideIndex1() const override { return 8; }
    int GuideIndex2() const override { return 13; }
    bool CanSetUnMaxGold(const NewMergeCellData& cell) const override { return cell.ItemId != 27; }
    // The cover particles' event, heard only here: every cover comes off.
    virtual void OnOpenDoorRemoveCover() { RemoveAllCovers(); }
    bool PoolsCoverPuffs() const override { return true; }
    bool CheckHaveCover() const override;

protected:
    void OnStartDelayedCheck() override;
    void RegisterVariantEvents() override;
    void UnRegisterVariantEvents() override;

private:
    void HearOpenDoorRemoveCover(const EventObject&) { OnOpenDoorRemoveCover(); }
};

}  // namespace tessavel
