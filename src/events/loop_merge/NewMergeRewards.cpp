// The merge event's bookkeeping around the board: bubbles, obtained items, the collection book's
// rewards, what is still owed when the event ends, and the progress pass's claimable count.
#include <algorithm>
#include <string>

#include "base/data/ItemType.h"
#include "engine/assets/AssetStore.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/loop_merge/NewMergeThemeRules.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "persistence/FileConfig.h"
#include "persistence/FormatDataUtility.h"

namespace tessavel {

namespace {

// Keeps the player's event record in _newMergeSaveData and works out from it what has been
// obtained, claimed and is still owed. Methods that change the record do nothing without a save,
// edit its lists in place and then call SaveData. Obtaining an item feeds two other parts: the
// book offers a reward for it, and a progress step that targets it becomes claimable. The book's
// answers join the save with the item and reward tables, so there are no pages until the reward
// table is loaded. When the event ends, GetWaitGetRewardList has to be read before
// RecordWaitRewardsPaid marks the same rewards as settled.
int CurrentThemeId() {
    return LoopActivityManager::Instance().GetThemeId();
}

// The analytics name prefix of the running theme's group; empty outside the merge themes.
std::string ThemeEventPrefix() {
    const int theme = CurrentThemeId();
    if (theme == newmerge::kFarmTheme) return "thanksgiving";
    if (newmerge::IsDoorTheme(theme)) return "valentine";
    if (newmerge::IsEggTheme(theme)) return "easter";
    return {};
}

// The suffix brings its own underscore: "_item_unlock" in theme 20002 is sent as
// "easter_item_unlock". A theme without a prefix sends nothing.
void SendThemeEvent(const char* suffix, std::initializer_list<std::pair<const char*, int>> values) {
    const std::string prefix = ThemeEventPrefix();
    if (prefix.empty()) return;
    const std::string name = prefix + suffix;
    // The lambda holds name and values by reference, and values refers to a temporary array of the
    // caller, so it has to run before this function returns.
    GameTools::PreSendEvent([&](EventParameters& parameters, StringBuilder&) {
        for (const auto& [key, value] : values) parameters[key] = std::to_string(value);
        GameTools::LogNameValueEvent(name, parameters, false);
    });
}

// The same id range applies in each theme. Other bubbles are stored and removed alike, only
// without an event.
bool BubbleIsReported(int id) {
    return id >= 4 && id <= 7;
}

// A list that was not created yet counts as empty.
bool Contains(const std::optional<NewMergeIdList>& list, int id) {
    return list && std::find(list->begin(), list->end(), id) != list->end();
}

// The item id alone is not enough: a cell with the same item but a Time of 0 does not count as
// holding the bubble.
bool HoldsBubble(const std::optional<NewMergeCellList>& cells, int id) {
    return cells && std::any_of(cells->begin(), cells->end(),
                                [id](const NewMergeCellData& c) { return c.ItemId == id && c.Time >= 1; });
}

}  // namespace

// ---- Bubbles ---------------------------------------------------------------------------------------

void NewMergeManager::AddQipao(int id) {
    // Refusing an id that is already listed keeps the list free of duplicates, so RemoveQipao
    // needs to erase one match only.
    if (!_newMergeSaveData || ContainQipao(id)) return;
    GetQipaoIds().push_back(id);
    SaveData();
    if (BubbleIsReported(id)) SendThemeEvent("_show_bubble", {{"type", id}});
}

bool NewMergeManager::ContainQipao(int id) const {
    return _newMergeSaveData && Contains(_newMergeSaveData->QipaoIds, id);
}

int NewMergeManager::GetQipaoCount() const {
    return _newMergeSaveData && _newMergeSaveData->QipaoIds
               ? static_cast<int>(_newMergeSaveData->QipaoIds->size())
               : 0;
}

// The way goes into the event and has no influence on the removal; CheckRemoveUnusedQipao passes
// 2.
void NewMergeManager::RemoveQipao(int id, int way) {
    // This also covers a missing save, and it guarantees that the find below hits, since erasing
    // at end() is undefined.
    if (!ContainQipao(id)) return;
    NewMergeIdList& ids = GetQipaoIds();
    ids.erase(std::find(ids.begin(), ids.end(), id));
    SaveData();
    if (BubbleIsReported(id)) SendThemeEvent("_get_bubble", {{"type", id}, {"way", way}});
}

// An id stays while either the board cells or SaveCellData still hold its bubble. Each id removed
// here is saved and reported on its own.
void NewMergeManager::CheckRemoveUnusedQipao() {
    if (!_newMergeSaveData) return;
    NewMergeIdList& ids = GetQipaoIds();
    size_t i = 0;
    // The size is read on each pass because RemoveQipao shortens this same list. With {4, 5, 6}
    // and only 5 unheld, the list becomes {4, 6} while i stays 1, so 6 is tested next.
    while (i < ids.size()) {
        const int id = ids[i];
        if (HoldsBubble(_newMergeSaveData->Cells, id) || HoldsBubble(_newMergeSaveData->SaveCellData, id)) {
            ++i;
            continue;
        }
        // The next id moves into this place.
        RemoveQipao(id, 2);
    }
}

// ---- Obtained items ----------------------------------------------------------------------------------

void NewMergeManager::AddNewUnlockId(int id) {
    // An item counts as obtained once; later calls with the same id neither save nor report.
    if (!_newMergeSaveData || CheckUnlock(id)) return;
    GetUnlockIds().push_back(id);
    SaveData();
    // This runs after the id is in the list, so the new count includes a step that targets this
    // item. With false, an unloaded progress table is left alone instead of starting a load.
    CheckCanGetProgressAwardCount(false);
    SendThemeEvent("_item_unlock", {{"num", id}});
}

bool NewMergeManager::CheckUnlock(int id) const {
    return _newMergeSaveData && Contains(_newMergeSaveData->UnlockIds, id);
}

int NewMergeManager::GetUnlockCount() const {
    return _newMergeSaveData && _newMergeSaveData->UnlockIds
               ? static_cast<int>(_newMergeSaveData->UnlockIds->size())
               : 0;
}

// The type comes from the theme's fixed id ranges through GetItemType, so the count does not
// depend on the item table.
int NewMergeManager::GetUnlockCountExcept(int type) const {
    if (!_newMergeSaveData || !_newMergeSaveData->UnlockIds) return 0;
    return static_cast<int>(std::count_if(_newMergeSaveData->UnlockIds->begin(),
                                          _newMergeSaveData->UnlockIds->end(),
                                          [&](int id) { return GetItemType(id) != type; }));
}

int NewMergeManager::GetUnlockCountExcept(int type1, int type2) const {
    if (!_newMergeSaveData || !_newMergeSaveData->UnlockIds) return 0;
    return static_cast<int>(std::count_if(_newMergeSaveData->UnlockIds->begin(),
                                          _newMergeSaveData->UnlockIds->end(), [&](int id) {
                                              const int t = GetItemType(id);
                                              return t != type1 && t != type2;
                                          }));
}

// Unlike the counts above, this compares the Type in the item's table row. Ids without a row are
// passed over, so the result is -1 until the item table is loaded, even if items were obtained.
int NewMergeManager::GetMaxUnlockIdWithType(int itemType) const {
    if (!_newMergeSaveData || !_newMergeSaveData->UnlockIds) return -1;
    int best = -1;
    for (int id : *_newMergeSaveData->UnlockIds) {
        const NewMergeItemData* row = GetMergeItemData(id);
        if (row && row->Type == itemType && id > best) best = id;
    }
    return best;
}

// ---- Collection book -----------------------------------------------------------------------------------

void NewMergeManager::RecordGetRewardWithId(int id) {
    if (!_newMergeSaveData) return;
    // Recording an id twice leaves one entry, though the save is still written.
    if (!CheckGetUnlockReward(id)) GetGetAwardIds().push_back(id);
    SaveData();
}

bool NewMergeManager::CheckGetUnlockReward(int id) const {
    return _newMergeSaveData && Contains(_newMergeSaveData->GetAwardIds, id);
}

// Page rewards have their own list, keyed by item type, apart from the rewards of the single
// items.
void NewMergeManager::RecordGetRewardWithType(int type) {
    if (!_newMergeSaveData) return;
    if (!CheckGetRewardWithType(type)) GetGetAwardTypes().push_back(type);
    SaveData();
}

bool NewMergeManager::CheckGetRewardWithType(int type) const {
    return _newMergeSaveData && Contains(_newMergeSaveData->GetAwardTypes, type);
}

// Tests that the reward of each item of the type was taken; having obtained the items is not
// enough. Whether the page's own reward was already taken is left to CheckGetRewardWithType.
bool NewMergeManager::CheckCanGetTypeReward(int type) const {
    ListCache::List<int> ids = GetIdsWithType(type);
    return std::all_of(ids->begin(), ids->end(), [this](int id) { return CheckGetUnlockReward(id); });
}

// The pages are the keys of the reward map, so an item type without an entry there has no page.
std::vector<int> NewMergeManager::BookPages() const {
    std::vector<int> pages;
    if (!_rewardMap) return pages;
    for (const auto& [type, rewards] : *_rewardMap) pages.push_back(type);
    // The map keeps no order of its own; the table lists its pages by type.
    std::sort(pages.begin(), pages.end());
    return pages;
}

bool NewMergeManager::CheckHaveReward() const {
    for (int page : BookPages()) {
        ListCache::List<int> ids = GetIdsWithType(page);
        bool allTaken = true;
        for (int id : *ids) {
            const bool obtained = CheckUnlock(id);
            const bool taken = CheckGetUnlockReward(id);
            // One obtained item with an open reward settles the answer, whatever the rest of the
            // page looks like.
            if (obtained && !taken) return true;
            if (!obtained || !taken) allTaken = false;
        }
        // The page reward is reported only after the item rewards: with two items obtained and one
        // taken, the loop has already returned true for the other.
        if (allTaken && !CheckGetRewardWithType(page)) return true;
    }
    return false;
}

// Only computes the list and changes nothing in the save, so asking twice gives the same rewards
// until RecordWaitRewardsPaid runs.
ListCache::List<ItemData> NewMergeManager::GetWaitGetRewardList() const {
    ListCache::List<ItemData> list = ListCache::GetFreeList<ItemData>(8);
    if (!_newMergeSaveData) return list;
    int coins = 0, hints = 0, previews = 0;
    std::vector<ItemData> own;

    // Gold left on the board.
    int countedGold = 0;
    if (_newMergeSaveData->Cells)
        for (const NewMergeCellData& cell : *_newMergeSaveData->Cells) {
            if (GetItemType(cell.ItemId) != static_cast<int>(NewMergeItemType::Gold)) continue;
            const NewMergeItemData* row = GetMergeItemData(cell.ItemId);
            // A gold item whose row names a reward pays that amount; gold without one is only
            // counted and converted below.
            if (row && row->Reward && !row->Reward->empty()) {
                for (const ItemData& r : *row->Reward) coins += r.itemNum;
            } else {
                ++countedGold;
            }
        }
    // Two such pieces make one coin, with an odd one rounded up: 3 pieces give 2 coins, 1 gives 1
    // and none gives 0.
    coins += (countedGold + 1) / 2;

    // The book: one coin per unclaimed item, and each completed page's unclaimed reward.
    const LoopActivityData* row = LoopActivityManager::Instance().GetLoopActivityData();
    for (int page : BookPages()) {
        ListCache::List<int> ids = GetIdsWithType(page);
        bool allObtained = true;
        for (int id : *ids) {
            const bool obtained = CheckUnlock(id);
            // This coin is owed even if the page is incomplete, so it is added before the page
            // test below.
            if (obtained && !CheckGetUnlockReward(id)) ++coins;
            if (!obtained) allObtained = false;
        }
        // Here obtaining all items is enough, while CheckCanGetTypeReward wants their rewards
        // taken too: those still open are paid in this same list.
        if (!allObtained || CheckGetRewardWithType(page)) continue;
        const std::vector<ItemData>* rewards = GetRewardListWithType(page);
        if (!rewards) continue;
        for (const ItemData& r : *rewards) {
            switch (static_cast<ItemType>(r.itemId)) {
                case ItemType::Gold:
                    coins += r.itemNum;
                    break;
                case ItemType::Hint:
                    hints += r.itemNum;
                    break;
                case ItemType::MonoType:
                    previews += r.itemNum;
                    break;
                case ItemType::Head:
                    // The page's entry only says which kind is given; the activity row supplies
                    // the id, placed where the summed entries carry their amount. Without a row
                    // the table's entry is passed on as it is.
                    own.push_back(row ? ItemData{r.itemId, row->HeadId, 0} : r);
                    break;
                case ItemType::HeadFrame:
                    own.push_back(row ? ItemData{r.itemId, row->HeadFrameId, 0} : r);
                    break;
                case ItemType::Gallery:
                    own.push_back(row ? ItemData{r.itemId, row->PictureId, 0} : r);
                    break;
                default:
                    break;
            }
        }
    }
    // Coins, hints and previews are merged into one entry each and left out at zero; the collected
    // own entries follow them.
    if (coins > 0) list->push_back(ItemData{static_cast<int>(ItemType::Gold), coins, 0});
    if (hints > 0) list->push_back(ItemData{static_cast<int>(ItemType::Hint), hints, 0});
    if (previews > 0) list->push_back(ItemData{static_cast<int>(ItemType::MonoType), previews, 0});
    list->insert(list->end(), own.begin(), own.end());
    return list;
}

// Settles what GetWaitGetRewardList counts, using the same page and item tests. A change to what
// is owed there needs its counterpart here, or a reward could be listed again.
void NewMergeManager::RecordWaitRewardsPaid() {
    if (!_newMergeSaveData) return;
    if (_newMergeSaveData->Cells)
        for (NewMergeCellData& cell : *_newMergeSaveData->Cells)
            if (cell.ItemId > 0 && GetItemType(cell.ItemId) == static_cast<int>(NewMergeItemType::Gold)) {
                // Clearing the cell takes the gold off the board, so it is not counted a second
                // time.
                cell.ItemId = -1;
                cell.GetAwardCount = 0;
                cell.Time = 0;
            }
    for (int page : BookPages()) {
        ListCache::List<int> ids = GetIdsWithType(page);
        bool allObtained = true;
        for (int id : *ids) {
            if (!CheckUnlock(id)) {
                allObtained = false;
                continue;
            }
            // The lists are filled directly, not through RecordGetRewardWithId, which would save
            // for each item; one SaveData at the end covers them all.
            if (!CheckGetUnlockReward(id)) GetGetAwardIds().push_back(id);
        }
        if (allObtained && !CheckGetRewardWithType(page)) GetGetAwardTypes().push_back(page);
    }
    SaveData();
}

// ---- Progress pass ---------------------------------------------------------------------------------------

void NewMergeManager::CheckCanGetProgressAwardCount(bool canLoadConfig) {
    // The count is taken now and fired on the next frame, so listeners get the value from the time
    // of this call. Two calls in one frame fire two events.
    if (_progressGiftData) {
        const int count = CalcCanGetProgressAwardCount();
        DelayTaskManager::Instance().DoNextFrame([count] {
            EventManager::Instance().FireValueEvent<std::int32_t>(EventName::RefreshProgressAwardCount,
                                                                  count);
        });
        return;
    }
    if (!canLoadConfig) return;
    LoadNewMergeConfig(CurrentThemeId(), [this](bool ok) {
        // Passing false prevents a second round of loading. If the load fails, no event is fired.
        if (ok) CheckCanGetProgressAwardCount(false);
    });
}

// Counts steps, not rewards: a reached step with both its normal and its VIP reward open adds 1.
// Without VIP, a step whose normal reward is taken adds nothing.
int NewMergeManager::CalcCanGetProgressAwardCount() const {
    if (!_progressGiftData || !_newMergeSaveData) return 0;
    int count = 0;
    const bool vip = HaveBuyProgressVip();
    for (const NewMergeProgressGiftData& step : *_progressGiftData) {
        if (!CheckUnlock(step.Target)) continue;
        const NewMergeProgressGetAwardData claim = GetProgressGiftDataSaveData(step.Target);
        if (!claim.NormalGetAward || (vip && !claim.VipGetAward)) ++count;
    }
    return count;
}

// Answers at once, so a missing progress table is loaded while the caller waits. A failed load or
// parse stores nothing, and the next call tries again.
int NewMergeManager::GetCanGetProgressAwardCount() {
    if (!_progressGiftData) {
        const std::string key = FileConfig::GetAssetBundleNewMergeProgressGiftDataPath(CurrentThemeId());
        auto handle = engine::AssetStore::Instance().LoadAsync<engine::TextAsset>(key);
        if (!handle.IsValid()) return 0;
        handle.WaitForCompletion();
        const bool ok = handle.Succeeded() && handle.Result();
        // The text is copied out before the handle is released, as the asset belongs to the
        // handle.
        std::string text = ok ? handle.Result()->text() : std::string();
        handle.Release();
        if (!ok) {
            LogUtility::LogError("NewMergeProgressGiftData 加载失败: " + key);
            return 0;
        }
        auto parsed = FormatDataUtility::ConvertJsonToDataInMain<ProgressTable>(text);
        if (!parsed) return 0;
        _progressGiftData = std::move(parsed);
    }
    return CalcCanGetProgressAwardCount();
}

bool NewMergeManager::CheckHaveAwardData(int id) const {
    return _newMergeSaveData && _newMergeSaveData->ProgressGiftGetAwardData &&
           _newMergeSaveData->ProgressGiftGetAwardData->count(id) > 0;
}

NewMergeProgressGetAwardData NewMergeManager::GetProgressGiftDataSaveData(int id) const {
    // This test keeps at() from throwing; a step without a record gives a default-built one.
    if (!CheckHaveAwardData(id)) return {};
    return _newMergeSaveData->ProgressGiftGetAwardData->at(id);
}

// Replaces the whole record of the step, so to change one flag, read the record with
// GetProgressGiftDataSaveData, alter it and pass it back.
void NewMergeManager::UpdateProgressGiftSave(int id, const NewMergeProgressGetAwardData& data) {
    if (!_newMergeSaveData) return;
    GetNewMergeProgressGetAwardDataMap()[id] = data;
    SaveData();
}

}  // namespace tessavel
