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

protected:
    mergeboard::IdleBoard IdleSnapshot(float idle, float needTime) override;
};

}  // namespace tessavel
