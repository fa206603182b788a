/*
 * Changes and repairs the player's record in memory and asks RecordServices for the writes. Most
 * mutators change a member, mark the cloud copy dirty where the change should travel, then request
 * a delayed or immediate save; ClearAllItems and AddPaidOrder leave saving to their caller. The
 * optional containers may be absent, so readers treat that as empty and writers create them first.
 * Timed ownership is granted and expired against the same network clock, with UpdateTime doing the
 * sweep.
 */
#include "gamedata/records/UserData.h"

#include <algorithm>
#include <limits>

#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/NetClock.h"
#include "framework/TimeUtility.h"
#include "persistence/PlayerIds.h"
#include "gamedata/records/RecordServices.h"

namespace tessavel {

namespace {

void SaveLater() {
    RecordServices::Instance().saves().SaveUserData(false);
}
// Used for item changes and the ad switch; the other setters go through SaveLater.
void SaveNow() {
    RecordServices::Instance().saves().SaveUserData(true);
}

// Grant and UpdateTime both read this clock, so stored end times and the time they are compared
// with share one unit and origin.
int64_t NetNowMs() { return NetClock::Instance().Now().Milliseconds(); }

// Coins, hints and previews travel with the cloud copy.
bool IsCloudItem(ItemType type) {
    // Relies on the integer values of ItemType: renumbering the enum changes which items mark the
    // cloud copy.
    int v = static_cast<int>(type);
    return (v >= 0 && v <= 3) || type == ItemType::MonoTypeFree;
}

int32_t ClampToInt(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

UserData::UserData() : FristLoginTime(TimeUtility::GetTodayStartTimestamp()) {}

// The returned change is measured on the stored balance after clamping, so it can be smaller than
// `count`: adding 100 to 2147483600 stores 2147483647 and returns 47.
int UserData::UpdateItemCount(ItemType itemType, int count, bool withNotify, bool autoSave, float delayNotifyTime) {
    if (!ItemMap) ItemMap.emplace();
    const int key = static_cast<int>(itemType);
    int change = 0;
    auto it = ItemMap->find(key);
    if (it != ItemMap->end()) {
        const int32_t old = it->second;
        // Widened so that a huge grant saturates instead of wrapping.
        it->second = std::max<int32_t>(0, ClampToInt(int64_t{old} + count));
        change = it->second - old;
    } else {
        // An absent item counts as 0. Taking from it stores a 0 entry and returns 0, after which
        // CheckContainsItem answers true.
        const int32_t value = std::max(count, 0);
        ItemMap->emplace(key, value);
        change = value;
    }

    if (IsCloudItem(itemType)) records::MarkCloudDirty();

    // Coin tasks hear of the change at once and only when the balance really moved; the event goes
    // out after the delay even for a change of 0.
    if (withNotify) {
        if (itemType == ItemType::Gold) {
            ICoinTasks& tasks = RecordServices::Instance().coinTasks();
            if (change > 0) tasks.CheckGetCoinCountTask(change);
            if (change < 0) tasks.CheckUseCoinCountTask(-change);
        }
        // The lambda holds the item type and not the count, so a listener that reads the balance
        // sees the one current when the event fires.
        DelayTaskManager::Instance().DelayToDo(delayNotifyTime, [itemType] {
            EventManager::Instance().FireValueEvent(EventName::UpdateItemCount, itemType);
        });
    }
    // With autoSave false the caller must save, which lets several changes go into one write.
    if (autoSave) SaveNow();
    return change;
}

// Unlike UpdateItemCount, this neither clamps the count, marks the cloud copy dirty nor notifies
// anyone.
void UserData::SetItemCount(ItemType itemType, int count) {
    if (!ItemMap) ItemMap.emplace();
    (*ItemMap)[static_cast<int>(itemType)] = count;
    SaveLater();
}

int UserData::GetItemCount(ItemType itemType) const {
    if (!ItemMap) return 0;
    auto it = ItemMap->find(static_cast<int>(itemType));
    return it == ItemMap->end() ? 0 : it->second;
}

// Tests for the key, not the amount: an item whose count is 0 is still contained.
bool UserData::CheckContainsItem(ItemType itemType) const {
    return ItemMap && ItemMap->count(static_cast<int>(itemType)) > 0;
}

void UserData::ClearAllItems() {
    if (ItemMap) ItemMap->clear();
}

void UserData::Grant(std::vector<HeadFrameSaveData>& list, int id, int64_t time) {
    // Removing the old entry first keeps a single entry per id, so a re-grant cannot leave two end
    // times behind.
    auto it = std::find_if(list.begin(), list.end(), [id](const HeadFrameSaveData& e) { return e.HeadFrameId == id; });
    if (it != list.end()) list.erase(it);
    // -1 must skip the addition, or it would become a moment just past and the next sweep would
    // drop the entry. A length of 5000 granted at 20000 ends at 25000.
    const int64_t endTime = time == -1 ? -1 : time + NetNowMs();
    list.insert(list.begin(), HeadFrameSaveData{id, endTime});
    records::MarkCloudDirty();
    SaveLater();
}

void UserData::AddHead(int id, int64_t time) {
    if (!HeadOwnList) HeadOwnList.emplace();
    Grant(*HeadOwnList, id, time);
}

void UserData::AddHeadFrame(int id, int64_t time) {
    if (!HeadFrameOwnList) HeadFrameOwnList.emplace();
    Grant(*HeadFrameOwnList, id, time);
}

// Looks at the id only; an entry past its end time counts as owned until UpdateTime drops it.
bool UserData::CheckHaveHead(int id) const {
    return HeadOwnList && std::any_of(HeadOwnList->begin(), HeadOwnList->end(),
                                      [id](const HeadFrameSaveData& e) { return e.HeadFrameId == id; });
}

bool UserData::ContainHeadFrame(int id) const {
    return HeadFrameOwnList && std::any_of(HeadFrameOwnList->begin(), HeadFrameOwnList->end(),
                                           [id](const HeadFrameSaveData& e) { return e.HeadFrameId == id; });
}

bool UserData::DropExpired(std::vector<HeadFrameSaveData>& list, int64_t now, int32_t& chosen, int32_t fallback) {
    bool removed = false;
    // The index moves on only past a kept entry, because erasing shifts the next one into the same
    // position.
    for (size_t i = 0; i < list.size();) {
        const HeadFrameSaveData& e = list[i];
        // The end time itself is already expired: with EndTime 5000 the entry stays at 4999 and
        // goes at 5000.
        if (e.EndTime == -1 || now < e.EndTime) {
            ++i;
            continue;
        }
        // Must come before the erase, since `e` refers to the element being removed.
        if (e.HeadFrameId == chosen) chosen = fallback;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        records::MarkCloudDirty();
        removed = true;
    }
    return removed;
}

void UserData::UpdateTime() {
    // One reading serves both lists, so frames and avatars are judged at the same moment.
    const int64_t now = NetNowMs();
    bool removed = false;
    if (HeadFrameOwnList) removed |= DropExpired(*HeadFrameOwnList, now, HeadFrameId, DefaultHeadFrameId);
    if (HeadOwnList) removed |= DropExpired(*HeadOwnList, now, HeadId, 0);
    // Without a removal there is no event and no save, so repeated calls cost only the scan.
    if (!removed) return;
    EventManager::Instance().PostNameEvent(EventName::UpdateHeadFrameList);
    SaveLater();
}

void UserData::ChangeGameBgIndex(int index) {
    GameBgIndex = index;
    EventManager::Instance().FireValueEvent(EventName::ChangeBgCard, index);
    SaveLater();
}

// `canSyncData` decides only the cloud mark; the local save is scheduled either way. UpdateHeadId
// and UpdateHeadFrameId work the same.
void UserData::UpdateUserName(const std::string& userName, bool canSyncData) {
    UserName = userName;
    if (canSyncData) records::MarkCloudDirty();
    SaveLater();
}

void UserData::UpdateHeadId(int headId, bool canSyncData) {
    HeadId = headId;
    if (canSyncData) records::MarkCloudDirty();
    SaveLater();
}

void UserData::UpdateHeadFrameId(int headFrameId, bool canSyncData) {
    HeadFrameId = headFrameId;
    if (canSyncData) records::MarkCloudDirty();
    SaveLater();
}

void UserData::SetShowAd(bool showAd, bool canSyncData) {
    ShowAd = showAd;
    if (canSyncData) records::MarkCloudDirty();
    SaveNow();
}

bool UserData::HasPaidOrder(const std::string& orderId) const {
    return PaidOrderIds && std::find(PaidOrderIds->begin(), PaidOrderIds->end(), orderId) != PaidOrderIds->end();
}

void UserData::AddPaidOrder(const std::string& orderId) {
    // A repeated order keeps its first position and is not stored twice; an empty id is ignored.
    if (orderId.empty() || HasPaidOrder(orderId)) return;
    if (!PaidOrderIds) PaidOrderIds.emplace();
    PaidOrderIds->push_back(orderId);
    // Trims from the front, where the oldest are: at 201 entries one goes, and a longer list is
    // cut to the limit in one step.
    if (PaidOrderIds->size() > kMaxPaidOrders)
        PaidOrderIds->erase(PaidOrderIds->begin(), PaidOrderIds->end() - kMaxPaidOrders);
}

void UserData::SetDeviceId(const std::string& value) {
    DeviceId = value;
    SaveLater();
}

std::string UserData::GetDeviceId() {
    // An empty id counts as missing. The new one is stored and saved so that later calls return
    // the same id.
    if (!DeviceId || DeviceId->empty()) {
        DeviceId = GameTools::NewDeviceId();
        SaveLater();
    }
    return *DeviceId;
}

void UserData::CheckData() {
    if (!ItemMap) ItemMap.emplace();
    if (!EvaluationData) {
        // A default EvaluationData has CanAutoShow false, which would keep CanShow false for good.
        EvaluationData.emplace();
        EvaluationData->CanAutoShow = true;
    }
    if (!HeadFrameOwnList) HeadFrameOwnList.emplace();
    if (!HeadOwnList) HeadOwnList.emplace();

    if (HeadOwnList->empty()) {
        auto& services = RecordServices::Instance();
        IDecorationProgress& story = services.decorationProgress();
        const int shownChapter = story.GetShowSceneId(-1);
        const int total = story.GetScenceTotalDecorationCount(-1);
        const int done = story.GetHadDecoratedCount();
        for (const HeadData& head : services.avatarTable().HeadDataList()) {
            if (head.UnlockType != HeadUnlockTypeChapter) continue;
            // Chapters before the shown one count as finished; the shown one counts only when
            // fully decorated. With chapter 3 shown and 4 of 5 decorations done, avatars for 1 and
            // 2 are granted; at 5 of 5, the one for 3 as well.
            if (head.UnlockValue < shownChapter || (head.UnlockValue == shownChapter && total == done))
                AddHead(head.Id, -1);
        }
    }

    if (!UserName || UserName->empty()) {
        UserName = RecordServices::Instance().defaultPlayerName().GetRandowmName();
    }
    if (!UserId || UserId->empty()) UserId = GameTools::GetRandomId();
    // 0 means no frame chosen and is replaced here, whereas a HeadId of 0 is left as it is.
    if (HeadFrameId == 0) HeadFrameId = DefaultHeadFrameId;
}

}  // namespace tessavel
