/*
 * Runs the purchase checks in a fixed order and, once they pass, hands the price and the unlock to
 * GameDataManager::Pay as a single Payment. A refusal before that point returns with the player's
 * records untouched. BuyCollection only reports its result and opens no panel; on NotEnoughGold
 * the caller can go on to OpenShopForCollection.
 */
#include "collections/CollectionsPurchase.h"

#include <string>
#include <utility>

#include "base/data/ConstData.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/LevelSaveDataMgr.h"
#include "gamedata/game/Payment.h"
#include "gamedata/seams/AppServices.h"

namespace tessavel::collections {

// The pointer leads into the data manager's own list, so use it at once and look the group up
// again later instead of keeping it.
LevelInfoCollectionsGroupData* FindListedGroup(int collectionType) {
    GameDataManager& data = GameDataManager::Instance();
    if (!data.collectionsDataMgr()) return nullptr;
    for (LevelInfoCollectionsGroupData& group : data.GetCollectionsLevelList(false))
        if (group.CollectionType == collectionType) return &group;
    return nullptr;
}

bool IsUnlocked(int collectionType) {
    const GameDataManager& data = GameDataManager::Instance();
    return data.FragmentData && data.FragmentData->CheckCollectionTypeUnlock(collectionType);
}

BuyResult BuyCollection(int collectionType) {
    GameDataManager& data = GameDataManager::Instance();
    const std::string what = "collection " + std::to_string(collectionType);
    if (!data.UserData || !data.FragmentData || !data.levelSaveDataMgr()) {
        LogUtility::LogError(what + ": the player's records are not loaded, nothing bought");
        return BuyResult::NotPaid;
    }
    // Ownership comes before the gold check, so an owner with little gold gets AlreadyOwned and is
    // not sent to the shop.
    if (IsUnlocked(collectionType)) return BuyResult::AlreadyOwned;
    const int cost = ConstData::CollectionsUnlockCost;
    if (data.UserData->GetItemCount(ItemType::Gold) < cost) return BuyResult::NotEnoughGold;
    const LevelInfoCollectionsGroupData* group = FindListedGroup(collectionType);
    if (!group) {
        LogUtility::LogError(what + " is not listed today: no gold taken");
        return BuyResult::NotListed;
    }
    // Only the IDs go into the payment's mark, which therefore does not rely on the group pointer
    // staying valid.
    std::vector<int> levelIds;
    for (const LevelInfoCollectionsData& level : group->LevelList) levelIds.push_back(level.ID);

    Payment payment;
    payment.what = what;
    // Items are changes to the stock, so the price goes in negative: a cost of 3000 is entered as
    // -3000.
    payment.items = {{static_cast<int>(ItemType::Gold), -cost}};
    payment.mark = [collectionType, levelIds = std::move(levelIds)](PaidRecords& paid) {
        GameDataManager& d = GameDataManager::Instance();
        d.FragmentData->AddCollectionType(collectionType);
        d.FragmentData->HaveGetNewCollection = true;
        for (int id : levelIds) d.AddUnlockLevelToList(id);
        paid.Flags();
        // Taken after the loop, so the snapshot includes the levels just added.
        paid.Add(d.levelSaveDataMgr()->SnapshotUnlockLevelList());
    };
    if (!data.Pay(std::move(payment))) return BuyResult::NotPaid;
    return BuyResult::Bought;
}

void OpenShopForCollection(int collectionType) {
    UIManager::Instance().ShowPanelAsync(
        kShopPanelName, {}, true, {}, {},
        [](UIPanel*) {
            EventManager& events = EventManager::Instance();
            events.PostNameEvent(EventName::CheckDailyBonus);
            events.PostNameEvent(EventName::ShopCheckTask);
        },
        {}, [] { LogUtility::LogWarning("collections: the shop \"ShopUIPanel\" could not be opened"); });
    // Sent as soon as the shop is requested, whether or not it then opens.
    AppServices::Instance().analytics().LogEvent("collection_buy_fail",
                                                 {{"collection_num", std::to_string(collectionType)}}, false);
}

}  // namespace tessavel::collections
