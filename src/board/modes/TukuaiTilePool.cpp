/*
 * Strips a tile or ring of what ties it to the ended level (running tweens, textures, its save
 * entry, its board layer) and only then parks the object in its pool; an empty reference is
 * ignored.
 */
#include "board/modes/TukuaiTilePool.h"

#include "board/modes/RingPiece.h"
#include "board/modes/TukuaiPiece.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/assets/ObjectPoolManager.h"

namespace tessavel {

void TukuaiTilePool::ReturnToPool(const engine::Ref<TukuaiPiece>& tile) {
    TukuaiPiece* t = tile.get();
    if (!t) return;
    t->StopHintBlink();
    engine::Tween::Kill(t->transform());
    // The level's textures go with it: the parked tile shows none.
    for (engine::RawImage* image : {t->rawIcon.get(), t->_clickMask.get()})
        if (image) image->SetTexture(nullptr);
    if (engine::RectTransform* glow = t->_imgBlink.get())
        if (auto* glowImage = glow->gameObject()->GetComponent<engine::RawImage>()) glowImage->SetTexture(nullptr);
    // The level's save record owns this entry, so a pointer kept while the tile waits in the pool
    // could outlive it.
    t->LevelData = nullptr;
    t->RectParent = {};
    ObjectPoolManager::Instance().RecycleObj(t->gameObject(), kTukuaiPiecePool);
}

void TukuaiTilePool::ReturnToPool(const engine::Ref<RingPiece>& ring) {
    RingPiece* r = ring.get();
    if (!r) return;
    engine::Tween::Kill(r->transform());
    // The opacity group is a tween target of its own; killing the transform's tweens does not name
    // it.
    if (r->canvasGroup) engine::Tween::Kill(r->canvasGroup.get());
    // The level's texture goes with it: the parked ring shows none.
    if (r->rawIcon) r->rawIcon->SetTexture(nullptr);
    r->LevelData = nullptr;
    r->RectParent = {};
    ObjectPoolManager::Instance().RecycleObj(r->gameObject(), kRingPiecePool);
}

}  // namespace tessavel
