/*
 * Decides how the egg board looks by theme, open area and item state. Tile colours are worked out
 * from the current theme and last open area at each call. After an icon change the item's hook
 * sets its egg marker and glow, which take turns on a container: the marker while it is empty, the
 * glow once it is filled.
 */
#include "events/merge_boards/egg/EasterMergeView.h"

#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/NewMergeManager.h"

namespace tessavel {

namespace {

NewMergeManager& Merge() {
    return NewMergeManager::Instance();
}

int Theme() {
    return LoopActivityManager::Instance().GetThemeId();
}

}  // namespace

engine::Color EggBoardStrategy::TileColour(int k) const {
    return mergeboard::EggTileColour(k, Theme(), Merge().HaveUnlockAreaId());
}

engine::Transform* EasterMergeItem::waitEggMarker() const {
    return childTransform() ? childTransform()->Find(kWaitEggName) : nullptr;
}

// A container's answer comes from the saved record of its cell, not from the table row, so two
// containers with the same id can differ.
bool EasterMergeItem::ShowsHighState(const NewMergeItemData& row) const {
    if (row.Type == kContainerType) return Merge().GetCellData(gridID()).HaveContainInfo;
    if (row.Id == 12 || row.Id == 20) return true;
    return row.Highest;
}

bool EasterMergeItem::KeepsGlow(int id) const {
    const NewMergeItemData* row = Merge().GetMergeItemData(id);
    if (row && row->Type == kContainerType) return HaveContainer();
    return id == 12 || id == 20;
}

void EasterMergeItem::UpdateContainInfo() {
    engine::Transform* marker = waitEggMarker();
    if (!marker) return;
    const NewMergeItemData* row = GetId() >= 0 ? itemData() : nullptr;
    if (!row || row->Type != kContainerType) {
        marker->gameObject()->SetActive(false);
        return;
    }
    // Just filled: a visible marker shrinks away first and is switched off at the end, while the
    // glow comes on at once.
    if (HaveContainer()) {
        if (marker->gameObject()->activeSelf()) {
            engine::Ref<engine::Transform> held(marker);
            engine::Tween::DOScale(marker, 0.0f, 0.2f)
                .OnComplete([held] {
                    if (engine::Transform* t = held.get()) t->gameObject()->SetActive(false);
                })
                .SetLink(marker->gameObject());
        }
        if (highState()) highState()->gameObject()->SetActive(true);
        return;
    }
    // An earlier shrink may still be running or have left the scale at 0, so it is stopped and the
    // full size restored.
    engine::Tween::Kill(marker);
    marker->gameObject()->SetActive(true);
    marker->SetLocalScale({1, 1, 1});
    if (highState()) highState()->gameObject()->SetActive(false);
}

void EasterMergeView::GetBgColors(engine::Color& bgColor1, engine::Color& bgColor2) const {
    const mergeboard::BgColors c = mergeboard::GetBgColors(mergeboard::Variant::Egg, Theme());
    bgColor1 = c.first;
    bgColor2 = c.second;
}

void EasterMergeView::OnStartDelayedCheck() {
    MergeBoardPanel::OnStartDelayedCheck();
    Merge().CheckRemoveUnusedQipao();
}

}  // namespace tessavel
