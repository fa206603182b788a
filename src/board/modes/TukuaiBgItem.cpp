/*
 * Dresses the background of one slot from the difficulty row and template of the tile passed in.
 * LoadData sets size, turn and place, while the background sprite is set in SetVisible, so an item
 * that was only loaded has no new sprite yet. Both read the level through the handle taken in
 * Awake, which LoadData takes again if it is still empty.
 */
#include "board/modes/TukuaiBgItem.h"

#include "board/core/LevelGameData.h"
#include "board/modes/TukuaiPiece.h"
#include "board/core/GameBgTools.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {
// An index outside the list reads as 0, so a short table row gives a zero size and not an
// out-of-range read.
int At(const std::vector<std::int32_t>& list, int i) {
    return i >= 0 && i < int(list.size()) ? list[size_t(i)] : 0;
}
void Turn(engine::Transform* t, float degrees) {
    if (t) t->SetLocalEulerAngles({0, 0, degrees});
}
}  // namespace

void TukuaiBgItem::Awake() {
    LevelGameData* current = CurrentLevelGameData();
    _levelGameData = current ? current->Handle() : LevelHandle();
}

// The level's shape picks the prefix and the player's record the number: background 3 on a
// triangle level gives "TriangleBg3". Without a level the prefix is "GameBg", without a user
// record the number is 1.
std::string TukuaiBgItem::SpriteName() const {
    const LevelGameData* lv = _levelGameData.get();
    const bool triangle = lv && lv->LevelGameSaveData &&
                          lv->LevelGameSaveData->TukuaiLevelType == int(TukuaiType::EquilateralTriangle);
    const UserData* user = GameDataManager::Instance().UserData.get();
    return std::string(triangle ? "TriangleBg" : "GameBg") + std::to_string(user ? user->GameBgIndex : 1);
}

// The sprite is looked up on each call, hiding included, so a changed GameBgIndex shows from the
// next call on.
void TukuaiBgItem::SetVisible(bool visible) {
    if (engine::Image* bg = _bgImage.get())
        bg->SetSprite(SpriteAtlasDataManager::Instance().GetSprite(GameTools::kGameAtlas, SpriteName()));
    gameObject()->SetActive(visible);
}

// Reads the tile's _templateIndex, which the tile works out in its own LoadPiece, so the tile has
// to be loaded first. Without a tile or a rectangle to size, nothing is changed.
void TukuaiBgItem::LoadData(int, engine::Vector3 rootLocalPosition, const TukuaiPiece* tukuaiPiece) {
    // The item may be made before the level it serves is in play.
    if (!_levelGameData) Awake();
    const LevelGameData* lv = _levelGameData.get();
    engine::RectTransform* item = _rectTrans ? _rectTrans.get() : static_cast<engine::RectTransform*>(transform());
    engine::RectTransform* bg = _bgImage ? _bgImage->rectTransform() : nullptr;
    if (!tukuaiPiece || !item) return;
    const TukuaiDifficultyData& row = tukuaiPiece->difficultyRow();
    const int t = tukuaiPiece->_templateIndex;
    const engine::Vector2 size(float(At(row.TouchSizeWidth, t)), float(At(row.TouchSizeHeight, t)));
    item->SetSizeDelta(size);
    // -1 matches no shape, so without a save record the item gets its size and position but no
    // turn.
    const int shape = lv && lv->LevelGameSaveData ? lv->LevelGameSaveData->TukuaiLevelType : -1;
    const std::string name = t >= 0 && t < int(row.TemplateName.size()) ? row.TemplateName[size_t(t)] : "";
    const int code = TukuaiTemplateCode(name);
    switch (shape) {
        case int(TukuaiType::EquilateralTriangle):
            if (_tukuaiImage && tukuaiPiece->rawIcon) {
                _tukuaiImage->SetTexture(tukuaiPiece->rawIcon->sharedTexture());
                _tukuaiImage->rectTransform()->SetSizeDelta(tukuaiPiece->GetSize());
                _tukuaiImage->gameObject()->SetActive(true);
            }
            if (bg) switch (code) {
                    case 1: Turn(bg, 0), bg->SetSizeDelta(size); break;
                    case 2: Turn(bg, 180), bg->SetSizeDelta(size); break;
                    // A quarter turn swaps width and height, so the size is given swapped: for a
                    // 100 x 80 slot the background is set to 80 x 100 and covers 100 x 80 once
                    // turned.
                    case 3: Turn(bg, -90), bg->SetSizeDelta({size.y, size.x}); break;
                    case 4: Turn(bg, 90), bg->SetSizeDelta({size.y, size.x}); break;
                    default: break;
                }
            break;
        case int(TukuaiType::Rectangle):
            Turn(item, code == 3 ? 45.0f : code == 4 ? 135.0f : 0.0f);
            if (bg) bg->SetSizeDelta(size);
            break;
        case int(TukuaiType::Square):
            Turn(item, row.Rotate);
            // The comma keeps both calls under the null check. For a background under the turned
            // item the opposite angle cancels the item's turn: 45 and -45 leave it upright.
            if (bg) bg->SetSizeDelta(size), Turn(bg, -row.Rotate);
            break;
        default:
            break;
    }
    if (bg) bg->SetLocalPosition({0, 0, 0});
    item->SetLocalPosition(rootLocalPosition);
}

}  // namespace tessavel
