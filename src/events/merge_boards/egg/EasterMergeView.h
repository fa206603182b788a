#pragma once
// The egg board (themes 20002, 20005, 20006; "EasterMergeView", "EasterMergeView2",
// "EasterMergeView3"): 48 cells, 6 × 8, on the theme's checkerboard (reversed while area 2 is the
// last open), with the Container's egg markers on its items.
#include "events/merge_boards/MergeBoardPanel.h"
#include "events/merge_boards/MergeItemView.h"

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
    EasterMergeView() : MergeBoardPanel(std::make_unique<EggBoardStrategy>()) {}
    // The theme's two checkerboard colours.
    virtual void GetBgColors(engine::Color& bgColor1, engine::Color& bgColor2) const;

protected:
    void OnStartDelayedCheck() override;
    // The pass's events: its claimable count and the arrival of claimed rewards.
    void RegisterVariantEvents() override;
    void UnRegisterVariantEvents() override;

private:
    void HearCheckShowGetProgressAward(const EventObject&) { OnCheckShowGetProgressAward(); }
    void HearRefreshProgressAwardCount(const int& count) { OnRefreshProgressAwardCount(count); }
};

}  // namespace tessavel
