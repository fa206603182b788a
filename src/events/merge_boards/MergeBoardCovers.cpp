// Covers after a merge: the merged cell's own, one of two from each neighbour (no row wrap, locked
// areas kept), the puff that marks each removal, the egg board's eggs and containers freed at once,
// and the second door board's removal of every cover before a room change.
#include "engine/routine/Routine.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/merge_boards/MergeBoardMoveRules.h"
#include "events/merge_boards/MergeBoardPanel.h"

namespace tessavel {

namespace {

NewMergeManager& Merge() {
    return NewMergeManager::Instance();
}

}  // namespace

void MergeBoardPanel::CheckRemoveCover1(MergeItemView* item) {
    if (!item) return;
    // `RemoveCover1` must stay first in the condition: the cover has to go on boards without
    // pooled puffs too.
    if (item->RemoveCover1() && PoolsCoverPuffs()) ShowPooledPuff(item->transform()->position());
}

void MergeBoardPanel::CheckRemoveCover2(int index) {
    const mergeboard::Variant variant = _strategy->variant();
    const int count = int(newMergeItems.size());
    // `n.slot` names the fixed puff that belongs to this neighbour; boards with pooled puffs need
    // only the position.
    for (const mergeboard::CoverNeighbour& n : mergeboard::CoverNeighbours(index, _strategy->grid(), count)) {
        MergeItemView* item = newMergeItems[size_t(n.index)].get();
        // No puff appears for a neighbour from which nothing was removed.
        if (!item || !item->RemoveCover2()) continue;
        const engine::Vector3 at = item->transform()->position();
        if (variant == mergeboard::Variant::Farm) {
            ShowCoverPuff(n.slot, at, false);
        } else if (PoolsCoverPuffs()) {
            ShowPooledPuff(at);
        } else {
            ShowCoverPuff(n.slot, at, true);
            if (variant == mergeboard::Variant::Egg) CheckGoonRemoveCover1(item);
        }
    }
}

void MergeBoardPanel::CheckGoonRemoveCover1(MergeItemView* item) {
    // A negative id means the cell has no item to free.
    if (!item || item->GetId() < 0) return;
    const int type = Merge().GetItemType(item->GetId());
    if (type != mergeboard::eggtype::Egg && type != mergeboard::eggtype::Container) return;
    item->RemoveCover1();
    const int id = item->itemData() ? item->itemData()->Id : item->GetId();
    // An item uncovered this way may be one the player has not had yet; its id is then queued with
    // the place where it appeared.
    if (!Merge().CheckUnlock(id)) QueueUnlockId(id, item->transform()->position());
}

// With `restart` the puff begins again at the new place and gets a fresh hide time. Without it a
// puff already showing is moved but plays on.
void MergeBoardPanel::ShowCoverPuff(int slot, engine::Vector3 position, bool restart) {
    if (slot < 0 || slot >= int(_removeCoverParticles.size())) return;
    engine::GameObject* puff = _removeCoverParticles[size_t(slot)].get();
    if (!puff) return;
    const bool wasShowing = puff->activeSelf();
    if (restart && wasShowing) puff->SetActive(false);
    puff->transform()->SetPosition(position);
    puff->SetActive(true);
    if (restart || !wasShowing) RestartParticles(puff);
    if (restart) {
        // The slot's earlier hide is dropped: it hides a second after this removal.
        StopCoroutine(_removeCoverParticlesCoroutine[size_t(slot)]);
        _removeCoverParticlesCoroutine[size_t(slot)] = StartCoroutine(HideRemoveCoverParticle(slot));
    } else {
        // No handle is kept here, so hides add up: if a second removal comes 0.4 s after the
        // first, the first one's hide still ends the puff.
        StartCoroutine(HideRemoveCoverParticle(slot));
    }
}

engine::Routine MergeBoardPanel::HideRemoveCoverParticle(int slot) {
    co_await engine::Wait::Seconds(mergeboard::kCoverParticleTime);
    // The reference is read again after the wait, as the puff may be gone by then. `ShowCoverPuff`
    // has already checked the slot.
    if (engine::GameObject* puff = _removeCoverParticles[size_t(slot)].get()) puff->SetActive(false);
}

bool MergeBoardPanel::particleShowing(int slot) const {
    if (slot < 0 || slot >= int(_removeCoverParticles.size())) return false;
    engine::GameObject* puff = _removeCoverParticles[size_t(slot)].get();
    return puff && puff->activeSelf();
}

engine::GameObject* MergeBoardPanel::GetFreeCoverParticle() {
    return _coverParticlePool.Get();
}

void MergeBoardPanel::RecycleCoverParticle(engine::GameObject* particle) {
    _coverParticlePool.Recycle(particle);
}

void MergeBoardPanel::ShowPooledPuff(engine::Vector3 position) {
    engine::GameObject* puff = GetFreeCoverParticle();
    if (!puff) return;
    puff->transform()->SetPosition(position);
    RestartParticles(puff);
    // Both are held as references that can turn empty, so a late call finds a missing panel or
    // puff instead of a dangling pointer.
    engine::Ref<MergeBoardPanel> self(this);
    engine::Ref<engine::GameObject> held(puff);
    DelayTimeToDo(mergeboard::kCoverParticleTime, [self, held] {
        if (MergeBoardPanel* p = self.get()) p->RecycleCoverParticle(held.get());
    });
}

// Clears a cover of any depth in one step, without looking at neighbours or areas.
void MergeBoardPanel::RemoveAllCovers() {
    for (const auto& ref : newMergeItems) {
        MergeItemView* item = ref.get();
        if (!item) continue;
        NewMergeCellData cell = Merge().GetCellData(item->gridID());
        if (cell.CoverCount < 1) continue;
        ShowPooledPuff(item->transform()->position());
        cell.CoverCount = 0;
        item->UpdateCover(cell);
        // `cell` is a copy: `UpdateCover` gets the new state for the view, and this call writes it
        // back to the manager's data.
        Merge().SetCellData(item->gridID(), cell);
    }
}

}  // namespace tessavel
