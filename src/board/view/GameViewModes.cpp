// The board view's share of tile levels: the slot backgrounds, the finished tiles of a reopened
// level, and taking tiles onto the board layer.
#include "board/core/LevelGameData.h"
#include "board/modes/TukuaiBgItem.h"
#include "board/modes/TukuaiTiles.h"
#include "board/view/GameView.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/LogUtility.h"

namespace tessavel {

namespace {

// Hangs the tile under `layer` where it stands on screen.
void MoveUnder(TukuaiPiece* t, engine::RectTransform* layer) {
    if (!t || !layer) return;
    t->RectParent = layer;
    if (t->transform()->parent() != layer) t->transform()->SetParent(layer, true);
}

}  // namespace

void GameView::LoadTukuaiBg() {
    LevelGameData* level = _levelGameData.get();
    engine::RectTransform* slots = _rectTukuaiBg.get();
    if (!level || !level->TukuaiPieceTable || !slots) return;
    if (!_tukuaiBgItemHandle) {
        _tukuaiBgItemHandle = engine::AssetStore::Instance().Load<engine::Template>(kTukuaiBgItemTemplate);
        if (!_tukuaiBgItemHandle)
            LogUtility::LogError(std::string("The slot background ") + kTukuaiBgItemTemplate + " did not load");
    }
    ForEachTile(level, [&](TukuaiPiece* t) {
        if (t->IsComplete()) {
            t->gameObject()->SetActive(false);
            return;
        }
        engine::GameObject* go = _tukuaiBgItemHandle ? _tukuaiBgItemHandle->Instantiate(slots, false) : nullptr;
        TukuaiBgItem* item = go ? go->GetComponent<TukuaiBgItem>() : nullptr;
        if (!item) return;
        item->LoadData(t->Index, t->transform()->localPosition(), t);
        item->SetVisible(false);
        (*level->TukuaiBgMap)[t->Slot()] = item;
    });
}

void GameView::OnPlaceTukuaiGameView(const engine::Ref<TukuaiPiece>& tile) {
    MoveUnder(tile.get(), _rectLayerDown.get());
}

}  // namespace tessavel
