/*
 * Works out what a finished leaderboard run earns and pays it. The reward, tier and text rules
 * depend only on place and tier, so a screen can preview them before the claim. The claim reads
 * the ended run from RankManager and moves the tier and closes the run inside the payment's mark
 * callback.
 */
#include "events/leaderboard/RankEnd.h"

#include <algorithm>

#include "events/leaderboard/RankManager.h"
#include "events/leaderboard/RankRules.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/Payment.h"
#include "gamedata/records/UserData.h"

namespace tessavel::rank {

// Places 1 to 3 have their own lists, so place 2 reads index 1; later places up to the promotion
// limit share one item.
std::vector<ItemStableData> EndRewards(int place, int tier) {
    if (tier < 0 || tier > kTopTier || place < 1 || place > kPromotionPlace) return {};
    const auto type = static_cast<RankType>(tier);
    if (place <= 3) {
        const auto it = AppConst::RankAwardDataMap.find(type);
        if (it == AppConst::RankAwardDataMap.end() || std::size_t(place) > it->second.size()) return {};
        return it->second[std::size_t(place - 1)];
    }
    const auto it = AppConst::RankPromotionAwardMap.find(type);
    if (it == AppConst::RankPromotionAwardMap.end()) return {};
    return {it->second};
}

// The clamp holds both ends: place 5 at tier 3 gives 4 and stays 3, place 80 at tier 0 gives -1
// and stays 0.
int EndTier(int place, int tier) {
    int next = tier;
    if (place >= 1 && place <= kPromotionPlace) next = tier + 1;
    if (place > kDemotionPlace && place <= 100) next = tier - 1;
    return std::clamp(next, 0, kTopTier);
}

// Compares tiers, not places, so a promotion place at the top tier counts as kept. Falling from
// tier 1 shows trophies 1 and 2, the old one on the right.
EndTip EndTipFor(int place, int tier) {
    tier = std::clamp(tier, 0, kTopTier);
    const int next = EndTier(place, tier);
    EndTip tip;
    if (next > tier) {
        tip.firstKey = kEndUpKey;
        tip.leftTrophy = tier + 1;
        tip.rightTrophy = tier + 2;
        tip.up = true;
    } else if (next < tier) {
        tip.firstKey = kEndDownKey;
        tip.leftTrophy = tier;
        tip.rightTrophy = tier + 1;
        tip.down = true;
    } else {
        tip.firstKey = tier == kTopTier ? kEndTopKeepKey : kEndKeepKey;
        tip.leftTrophy = tier + 1;
    }
    tip.secondKey = tip.firstKey + 1;
    return tip;
}

std::vector<ItemStableData> ClaimRunEnd(int place) {
    RankManager& rank = RankManager::Instance();
    if (!rank.RunEnded()) return {};
    const int tier = rank.RankType();
    std::vector<ItemStableData> paid = EndRewards(place, tier);
    // The rewards, the tier move and the closed run are one payment, written before anything is
    // shown: a stop at any moment leaves the run open and unpaid, or closed and paid once.
    Payment payment;
    payment.what = "leaderboard run end";
    // The coin bar and the slots tell what was paid as the payout shows it.
    payment.showItems = false;
    // The Count of a head or frame is its id, not an amount, so mark adds those to the user's
    // record instead.
    for (const ItemStableData& item : paid)
        if (item.Id != ItemType::HeadFrame && item.Id != ItemType::Head)
            payment.items.push_back({int(item.Id), item.Count, 0});
    payment.mark = [&rank, &paid, place, tier](PaidRecords& records) {
        GameDataManager& game = GameDataManager::Instance();
        if (game.UserData) {
            for (const ItemStableData& item : paid) {
                if (item.Id == ItemType::HeadFrame) game.UserData->AddHeadFrame(item.Count, kPodiumFrameMs);
                if (item.Id == ItemType::Head) game.UserData->AddHead(item.Count, kPodiumFrameMs);
            }
        }
        // The tier and the close come before RecordForPayment, so the record is taken with both
        // changes made.
        rank.SetRankType(EndTier(place, tier));
        rank.RankEnd();
        records.Flags();
        records.Add(rank.RecordForPayment());
    };
    // A payment that does not go through looks the same to the caller as a place without rewards.
    if (!GameDataManager::Instance().Pay(std::move(payment))) return {};
    return paid;
}

}  // namespace tessavel::rank
