#pragma once
// The farm board (theme 20000, "NewMergeView"): 49 cells, 7 × 7, over a field backdrop, with its
// fixed checkerboard by the line shown; the farm's own layer (cow, earth, clouds, lock, stash)
// hangs on the shell's steps.
#include <array>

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
    NewMergeItem() : MergeItemView(ItemTraits{}) {}
};

class NewMergeView final : public MergeBoardPanel {
public:
    static constexpr const char* kPanelName = "NewMergeView";
    NewMergeView() : MergeBoardPanel(std::make_unique<FarmBoardStrategy>()) {}
    // The idle hint, every 3 s untouched (the per-frame step calls it).
    using MergeBoardPanel::CheckAutoGuide;
    void CheckAutoGuide() override;

    // Set by the farm layer's template: the earth plots, their usual parent and the cow (the
    // guides lift them above their masks and put them back).
    engine::Ref<engine::Transform> _earthRoot, _earthRootParent, _cowRoot;
    // The seed, grass and box guides, the first time each matters, then the star.
    void OnClickNewContinue(int itemId, engine::Vector3 position, std::function<void()> callback) override;

protected:
    mergeboard::IdleBoard IdleSnapshot(float idle, float needTime) override;
    // The tutorial's circle goes round the earth once the farm has one.
    engine::Transform* TutorialFirstTarget() const override;
    void AfterFarmBoxPlaced() override;

private:
    void OnSeedGuideClosed();
    void OnGrassGuideClosed();
};

}  // namespace tessavel
