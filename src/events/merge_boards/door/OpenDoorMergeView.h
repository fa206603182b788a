#pragma once
// The door board (themes 20001, 20003, 20004): one room at a time, rebuilt from a pool of 42 views
// by the room shown (`ShowAreaId`: 25, 30, 36 or 42 cells). `OpenDoorMergeViewBase` is abstract;
// "OpenDoorMergeView" (20001) and "OpenDoorMergeView2"/"OpenDoorMergeView3" (20003, 20004) differ
// in the gold of an ended bubble, when the new-item page opens and the box tap's lock. The board's
// handlers dispatch through its virtual operations, so the concrete class's override runs.
#include "events/merge_boards/MergeBoardPanel.h"
#include "events/merge_boards/MergeItemView.h"

namespace tessavel {

class OpenDoorMergeViewBase;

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

    // The door layer's steps, reached through the events the board hears.
    virtual void OnEnterNextStep() {}
    virtual void OnEnterNextStep2() {}
    virtual void OnRotateKey() {}
    // Whether the full-board hint may point at this small gold (the board class's rule).
    virtual bool CanSetUnMaxGold(const NewMergeCellData& cell) const;
    // The tutorial's cells: the first merge's pair is 0 and 1, the second's 1 and 2 (by class).
    virtual int GuideIndex0() const = 0;
    virtual int GuideIndex1() const = 0;
    virtual int GuideIndex2() const = 0;
    // The strip's keys (the door layer's): the first key animation, shown (hidden again after a
    // while with `autoHide`) and hidden.
    virtual engine::Transform* FirstKeyAnim() const;
    virtual void ShowKeyAnim(bool autoHide);
    virtual void HideKeyAnim();

protected:
    OpenDoorMergeViewBase() : MergeBoardPanel(std::make_unique<DoorBoardStrategy>(this)) {}
    void Awake() override;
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
    int GuideIndex0() const override { return 6; }
    int GuideIndex1() const override { return 7; }
    int GuideIndex2() const override { return 12; }
};

class OpenDoorMergeView2 final : public OpenDoorMergeViewBase {
public:
    static constexpr const char* kPanelNames[2] = {"OpenDoorMergeView2", "OpenDoorMergeView3"};
    int DoorGoldId() const override { return mergeboard::kEggGoldId; }
    bool CanShowNewPage(int itemId) const override;
    float LockTouchTime() const override;
    int FirstItemIndex() const override { return 7; }
    int GuideIndex0() const override { return 7; }
    int GuideIndex1() const override { return 8; }
    int GuideIndex2() const override { return 13; }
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
