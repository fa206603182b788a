/*
 * Fills one reward widget from an item id and a count, skipping whichever of its scene references
 * are unset.
 */
#include "persistence/widgets/ItemNum.h"

#include "framework/assets/SpriteAtlasDataManager.h"

namespace tessavel {

std::string ItemNum::IconSpriteName(int itemId) {
    if (itemId == 0) return "Coin";
    // Unlimited ids share the limited item's icon: 1002 gives "GamePropIcon2", while 2 gives the
    // same name unchanged.
    return "GamePropIcon" + std::to_string(IsUnlimited(itemId) ? itemId - 1000 : itemId);
}

void ItemNum::SetData(int id, int num) {
    itemId = id;
    itemNumValue = num;
    if (itemIcon) {
        itemIcon->SetSprite(SpriteAtlasDataManager::Instance().GetSprite(IconAtlas, IconSpriteName(id)));
        itemIcon->SetNativeSize();
    }
    if (!IsUnlimited(id) && itemNumText) itemNumText->SetText("+" + std::to_string(num), false);
    if (unLimitState) unLimitState->SetActive(IsUnlimited(id));
}

}  // namespace tessavel
