#pragma once
// The egg board (themes 20002, 20005, 20006; "EasterMergeView", "EasterMergeView2",
// "EasterMergeView3"): 48 cells, 6 × 8, on the theme's checkerboard (reversed while area 2 is the
// last open), with the Container's egg markers on its items.
#include "events/merge_boards/MergeBoardPanel.h"
#include "events/merge_boards/MergeItemView.h"
#include "engine/anim/Animator.h"

namespace tessavel {

class EggBoardStrategy final : public MergeBoardStrategy {
public:
    mergeboard::Variant variant() const override { return mergeboard::Variant::Egg; }
    mergeboard::Grid grid() const override { return mergeboard::kEggGrid; }
    engine::Color TileColour(int k) const override;
    bool NewPageOpens(int itemId) const override { return mergeboard::EggNewPageOpens(itemId); }
    std::string CloseName(const std::string& opened) const override { return opened; }
};

class EasterMergeItem final : public MergeItemView {
public:
    static constexpr const char* kComponentName = "EasterMergeItem";
    static constexpr const char* kWaitEggName = "Image";
    static constexpr int kContainerType = 3;
    EasterMergeItem() : MergeItemView(ItemTraits{mergeboard::Variant::Egg, true, true, {12, 20}}) {}
    // Shows the stored state again (writes nothing: nothing changed).
    void UpdateIconShow() { ChangeIcon(GetId(), GetQiPaoTime(), false, GetWaitJumpCount(), HaveContainer()); }
    // The next item of the chain, saved.
    void ChangeNextIcon() { ChangeIcon(GetId() + 1, GetQiPaoTime(), false, GetWaitJumpCount(), HaveContainer()); }
    engine::Transform* waitEggMarker() const;

protected:
    bool ShowsHighState(const NewMergeItemData& row) const override;
    bool KeepsGlow(int id) const override;
    void AfterChangeIcon() override { UpdateContainInfo(); }

private:
    void UpdateContainInfo();
};

class EasterMergeView final : public MergeBoardPanel {
public:
    static constexpr const char* kPanelNames[3] = {"EasterMergeView", "EasterMergeView2", "EasterMergeView3"};
    // The step's move: two incoming rows start this high above the board's centre and both roots
    // come down by this much.
    static constexpr float kCopyStartY = 676.0f;
    static constexpr float kStepMove = 273.0f;
    static constexpr float kStepTime = 1.5f;
    static constexpr int kStepCells = 12;
    static constexpr int kLastStepArea = 3;
    static constexpr float kEggTipOffset = 61.0f;
    static constexpr float kEggTipShows = 2.0f;

    EasterMergeView() : MergeBoardPanel(std::make_unique<EggBoardStrategy>()) {}
    // The theme's two checkerboard colours.
    virtual void GetBgColors(engine::Color& bgColor1, engine::Color& bgColor2) const;

    // ---- Set by the template: the step's roots and the egg hint --------------------------------
    // The clip mask over the board (on only while a step runs), the root that shakes, the root of
    // the 48 cells and their tiles, the incoming rows' root with its 12 views (cell order) and
    // their tiles under its child "Bg".
    engine::Ref<engine::Behaviour> _rectMask;
    engine::Ref<engine::RectTransform> _shakeRoot, _moveRoot, _moveCopyTarget;
    engine::Ref<engine::RectTransform> _eggTip;
    engine::Ref<engine::Animator> _eggTipAnim;
    engine::Ref<engine::GameObject> _eggTipEgg, _eggTipContainer;

    void VisitFields(engine::FieldVisitor& v) override;

    // Whether `id` opens an area beyond the open ones: as a key level itself, or because a key
    // level the chain has already passed still waits for its step.
    bool CheckUnlockNewArea(int id) override;
    // The board climbs two rows: the bottom two go to the stash, two rows of the layout come in.
    // Nothing happens past area 3 or while a step runs.
    void OnEnterNextStep();
    bool stepRunning() const { return _stepRunning; }
    void ShowEggTip(bool showEgg, engine::Vector3 position) override;
    void HideEggTip();
    bool eggTipShown() const;
    // The egg and its container lean toward each other now and every 3 s until a touch.
    void LoopGuide(MergeItemView* firstItem, MergeItemView* secondItem) override;
    bool loopGuide() const { return _loopGuide; }

protected:
    void OnEnterNextStepNow() override { OnEnterNextStep(); }
    // The idle hint: answers 3 after an early hint, else `needTime`.
    using MergeBoardPanel::CheckAutoGuide;
    float CheckAutoGuide(float currTime, float needTime) override;
    void OnScreenTouched() override { _loopGuide = false; }
    // A climb cut short (the game stopped before its rows had gone) is finished before the board
    // is laid out: the leaving rows' items still on the board are parked and the rows dropped.
    void InitVariant() override;

    void OnStartDelayedCheck() override;
    // The pass's events: its claimable count and the arrival of claimed rewards.
    void RegisterVariantEvents() override;
    void UnRegisterVariantEvents() override;

private:
    void HearCheckShowGetProgressAward(const EventObject&) { OnCheckShowGetProgressAward(); }
    void HearRefreshProgressAwardCount(const int& count) { OnRefreshProgressAwardCount(count); }
    void HearEnterNextStep(const EventObject&) {
        if (gameObject()->activeInHierarchy()) OnEnterNextStep();
    }
    void StepOutCells(int from, int to);
    void EndStep();
    // The incoming rows' item views, in cell order (read from the copy root).
    std::vector<MergeItemView*> CopyItems() const;
    engine::Routine LoopGuideRoutine(engine::Ref<MergeItemView> firstItem, engine::Ref<MergeItemView> secondItem);
    bool _loopGuide = false;
    engine::RoutineHandle _loopGuideRoutine;
    bool _stepRunning = false;
    int _eggTipSerial = 0;
};

}  // namespace tessavel
