/*
 * Applies store purchases to the merge event's record and answers which products and analytics
 * names belong to the running theme. The grant calls hold no state of their own: they go through
 * the NewMergeManager singleton, which owns the record. A grant first checks that the event and
 * record are there and the order is new, then changes the record in memory, then queues one write
 * holding both the goods and the order id.
 */
#include "events/loop_merge/NewMergeBoxGrants.h"

#include <algorithm>

#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/LoopActivityThemeAssets.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/loop_merge/NewMergeThemeRules.h"
#include "framework/LogUtility.h"

namespace tessavel {

namespace {

NewMergeManager& Merge() {
    return NewMergeManager::Instance();
}

// A missing record and a record without an order list both answer false, so false alone does not
// prove the order was never paid.
bool Listed(const NewMergeSaveData* record, const std::string& orderId) {
    return record && record->PaidOrderIds &&
           std::find(record->PaidOrderIds->begin(), record->PaidOrderIds->end(), orderId) !=
               record->PaidOrderIds->end();
}

}  // namespace

bool MergeBoxGrants::Available() const {
    const LoopActivityManager& schedule = LoopActivityManager::Instance();
    return Merge().loaded() && schedule.loaded() && schedule.GetLoopActvityId() == LoopActvityId::Merge;
}

bool MergeBoxGrants::HasOrder(const std::string& orderId) const {
    return Listed(Merge().record(), orderId);
}

int MergeBoxGrants::Count() const {
    return Merge().BoxCount();
}

int MergeBoxGrants::ShowCount() const {
    return Merge().BoxShowCount();
}

void MergeBoxGrants::SetShowCount(int count) {
    Merge().SetBoxShowCount(count);
}

// False covers an empty id, no running event and a repeated order alike; HasOrder tells the last
// one apart. With 3 boxes held, a pack of 10 stores 13. BoxShowCount is left as it was.
bool MergeBoxGrants::Add(const std::string& orderId, int count, bool notify) {
    if (orderId.empty() || !Available() || HasOrder(orderId)) return false;
    NewMergeManager& merge = Merge();
    merge.AddPaidOrder(orderId);
    if (notify)
        merge.SetBoxCount(merge.BoxCount() + count);
    else
        merge.UpdateBoxCountWithoutNotify(merge.BoxCount() + count);
    // The boxes and their order are written now, not a second later.
    merge.SaveRankInSubThread();
    LogUtility::Log("NewMerge: order " + orderId + " adds " + std::to_string(count) + " boxes");
    return true;
}

// Storing the same count again is deliberate: SetBoxCount does not compare values, so the event
// goes out and the cloud save is marked after an Add made with notify false.
void MergeBoxGrants::NotifyCount() {
    Merge().SetBoxCount(Merge().BoxCount());
}

std::string MergeBoxGrants::GetMainViewName() const {
    return Merge().GetMainViewName();
}

bool MergeBoxGrants::BuyProgressPass(const std::string& orderId) {
    if (orderId.empty() || !Available() || HasProgressPassOrder(orderId)) return false;
    NewMergeManager& merge = Merge();
    merge.SetProgressPassOrder(orderId);
    merge.SaveRankInSubThread();
    merge.CheckCanGetProgressAwardCount(false);
    return true;
}

// One pass order is remembered, and ClearLoopData leaves it in place, so the same order is still
// recognised in the next event.
bool MergeBoxGrants::HasProgressPassOrder(const std::string& orderId) const {
    const NewMergeSaveData* record = Merge().record();
    return record && !orderId.empty() && record->ProgressPassOrderId == orderId;
}

// The tier is cast by number, so WandTier and WabaoIapTier must keep matching values; MergeProduct
// relies on the same between its two enums.
std::string ScheduleThemeProducts::WandProduct(WandTier tier) const {
    return LoopActivityThemeAssets::GetWabaoIap(static_cast<LoopActivityThemeAssets::WabaoIapTier>(tier));
}

std::string ScheduleThemeProducts::MergeProduct(MergeTier tier) const {
    return LoopActivityThemeAssets::GetMergeIap(static_cast<LoopActivityThemeAssets::MergeIapTier>(tier));
}

std::string ScheduleThemeProducts::MergeItemGetEvent() const {
    return MergeBoxGetEvent(LoopActivityManager::Instance().GetThemeId());
}

// A theme in none of the three groups gets an empty name.
std::string MergeBoxNotEnoughEvent(int themeId) {
    if (themeId == newmerge::kFarmTheme) return "thanksgiving_sickle_notenough";
    if (newmerge::IsDoorTheme(themeId)) return "valentine_item_notenough";
    if (newmerge::IsEggTheme(themeId)) return "easter_item_notenough";
    return {};
}

std::string MergeBoxGetEvent(int themeId) {
    if (themeId == newmerge::kFarmTheme) return "thanksgiving_sickle_get";
    if (newmerge::IsDoorTheme(themeId)) return "valentine_item_get";
    if (newmerge::IsEggTheme(themeId)) return "easter_item_get";
    return {};
}

}  // namespace tessavel
