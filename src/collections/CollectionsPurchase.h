#pragma once
// Buying a collection group for 3000 gold, shared by the detail panel's unlock button and the
// unlock panel's confirm button: the gold check, then the group looked up among today's listed
// groups, then the gold taken together with the unlock (the group at the front of the owned list,
// every level of the group unlocked, the new-collection mark for My Puzzles) as one payment, so a
// kill at any moment leaves the player either unpaid and locked or paid and unlocked.
#include <vector>

#include "gamedata/game/LevelInfoData.h"

namespace tessavel::collections {

inline constexpr const char* kUnlockPanelName = "UnLockCollectionsUIPanel";
inline constexpr const char* kShopPanelName = "ShopUIPanel";
inline constexpr const char* kDifficultyPanelName = "SelectDifficultyUIPanel";

enum class BuyResult {
    Bought,         // the gold taken and the group unlocked
    AlreadyOwned,   // nothing taken: the group was unlocked before
    NotEnoughGold,  // nothing taken
    NotListed,      // nothing taken: no group of that type is listed today (logged)
    NotPaid,        // nothing taken: the records are not loaded or the payment was refused (logged)
};

// The listed group of that type, or null.
LevelInfoCollectionsGroupData* FindListedGroup(int collectionType);
// Whether the player owns the group.
bool IsUnlocked(int collectionType);
// Buys the group of that type for ConstData::CollectionsUnlockCost gold.
BuyResult BuyCollection(int collectionType);
// Not enough gold: opens the shop (its daily-bonus and task checks posted once it exists; while
// there is no shop the open fails, logged) and sends "collection_buy_fail".
void OpenShopForCollection(int collectionType);

}  // namespace tessavel::collections
