// The merge board's state as the boards and panels change it: cells, the stash, the jump list,
// areas and doors, the event's time checks, the guide lists and the door light.
#include <algorithm>
#include <deque>
#include <limits>

#include "base/const/AppConst.h"
#include "engine/assets/Template.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/loop_merge/NewMergeThemeRules.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel {

namespace {

// Board and stash edits work directly on lists inside the save record, and do nothing when that
// record is absent. Most of them end with SaveData; reads by index hand out copies instead, with a
// fallback entry for a missing list or a bad index. Stash changes can also schedule a red point
// refresh for the next frame. Asking for the sorted lists first turns stashed boxes into counters,
// so that query changes the save too. Door questions combine the area table with the current level
// and unlocked area. InitHandles must have loaded the light before one can be instantiated.
constexpr int kBoxItemId = 1;
constexpr int kFarmMilkItemId = 18;

int CurrentThemeId() {
    return LoopActivityManager::Instance().GetThemeId();
}

// Returns a copy, so a changed cell has to be written back through SetCellData. A null list, a
// negative index and an index past the end all give the fallback entry; the sign is tested before
// the cast, which would turn -1 into a huge number.
NewMergeCellData At(const NewMergeCellList* list, int index) {
    if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return NewMergeCellData::Fallback();
    return (*list)[static_cast<size_t>(index)];
}

// Equal as the stash compares entries: the container flag is not part of an entry's identity.
bool SameEntry(const NewMergeCellData& a, const NewMergeCellData& b) {
    return a.AreaId == b.AreaId && a.CoverCount == b.CoverCount && a.ItemId == b.ItemId &&
           a.Unlock == b.Unlock && a.Time == b.Time && a.GetAwardCount == b.GetAwardCount &&
           a.WaitJumpCount == b.WaitJumpCount;
}

// The delay matters to callers that run this before SaveData: the event fires only after they have
// finished their change.
void RefreshRedPointNextFrame() {
    DelayTaskManager::Instance().DoNextFrame([] {
        EventManager::Instance().FireValueEvent<FunctionType>(EventName::UpdateFunctionBtnRedPoint,
                                                              FunctionType::NewMerge);
    });
}

// Sorted by item id, then walked: runs of two or more equal ids go to `runs`, single entries to
// `singles`, both in walk order.
void SplitRuns(std::vector<NewMergeCellData>& group, std::vector<NewMergeCellData>& runs,
               std::vector<NewMergeCellData>& singles) {
    // A stable sort keeps entries with the same item id in their stash order. The group itself is
    // reordered.
    std::stable_sort(group.begin(), group.end(), [](const NewMergeCellData& a, const NewMergeCellData& b) {
        return a.ItemId < b.ItemId;
    });
    size_t i = 0;
    while (i < group.size()) {
        // Starting at i + 1 makes a run at least one long, so the outer loop always advances. Ids
        // 3, 1, 3, 2 sort to 1, 2, 3, 3: the entries 1 and 2 go to `singles` and both 3s to
        // `runs`.
        size_t end = i + 1;
        while (end < group.size() && group[end].ItemId == group[i].ItemId) ++end;
        auto& to = end - i >= 2 ? runs : singles;
        // Appends without clearing, so a caller that reuses the output lists must empty them
        // between calls.
        to.insert(to.end(), group.begin() + static_cast<std::ptrdiff_t>(i),
                  group.begin() + static_cast<std::ptrdiff_t>(end));
        i = end;
    }
}

}  // namespace

// ---- Board cells -----------------------------------------------------------------------------------

NewMergeCellData NewMergeManager::GetCellData(int index) const {
    // The list is optional in the save record, so it is tested before being dereferenced; an
    // absent one reads as the fallback entry.
    return At(_newMergeSaveData && _newMergeSaveData->Cells ? &*_newMergeSaveData->Cells : nullptr, index);
}

void NewMergeManager::SetCellData(int index, const NewMergeCellData& data) {
    if (!_newMergeSaveData) return;
    NewMergeCellList& cells = GetCells();
    // A bad index is ignored without saving; the board is not grown to fit. New cells come in
    // through AddNewCellData.
    if (index < 0 || static_cast<size_t>(index) >= cells.size()) return;
    cells[static_cast<size_t>(index)] = data;
    SaveData();
}

void NewMergeManager::AddNewCellData(const NewMergeCellData& cellData) {
    if (!_newMergeSaveData) return;
    GetCells().push_back(cellData);
    if (AppConst::LogOpen) LogUtility::Log("添加2");
    SaveData();
}

// Removes from the front of the list and leaves saving to the caller.
void NewMergeManager::RemoveTopCellData(int count) {
    if (!_newMergeSaveData || count <= 0) return;
    NewMergeCellList& cells = GetCells();
    // A count above the board size empties the board: 10 asked of 6 cells removes 6. Zero and
    // negative counts have returned already, since the cast would turn a negative one into a huge
    // count.
    const size_t n = std::min(cells.size(), static_cast<size_t>(count));
    cells.erase(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(n));
}

// Rebuilds the board from the default cells of the unlocked area, in their default order. Whatever
// was on the board is lost, and without defaults it ends up empty. SaveData is not called here.
void NewMergeManager::UpdateCells() {
    if (!_newMergeSaveData) return;
    NewMergeCellList& cells = GetCells();
    cells.clear();
    if (_defaultAllCells) {
        const int area = _newMergeSaveData->HaveUnlockAreaId;
        for (const NewMergeCellData& cell : *_defaultAllCells)
            if (cell.AreaId == area) cells.push_back(cell);
    }
    if (AppConst::LogOpen) LogUtility::Log("添加4");
}

// ---- Stash -----------------------------------------------------------------------------------------

void NewMergeManager::AddSaveCellData(const NewMergeCellData& data, bool notify) {
    if (!_newMergeSaveData) return;
    const int theme = CurrentThemeId();
    NewMergeCellList& stash = GetSaveCellData();
    if (theme == newmerge::kFarmTheme) {
        // A new farm entry goes to the front, then the milk is lifted out and put before it. With
        // ids 18, 5 in the stash, adding 7 gives 7, 18, 5 and finally 18, 7, 5.
        stash.insert(stash.begin(), data);
        // The milk stays in front of everything else.
        std::vector<NewMergeCellData> milk;
        for (auto it = stash.begin(); it != stash.end();) {
            if (it->ItemId == kFarmMilkItemId) {
                milk.push_back(*it);
                // erase returns the iterator to the next entry; the old one is invalid afterwards,
                // which is why only the other branch advances.
                it = stash.erase(it);
            } else {
                ++it;
            }
        }
        for (const NewMergeCellData& m : milk) stash.insert(stash.begin(), m);
    } else if (theme > newmerge::kFarmTheme && theme <= newmerge::kLastTheme) {
        // Later themes keep arrival order, oldest first, so RemoveFirstSaveCellData takes the
        // oldest entry there.
        stash.push_back(data);
    }
    if (notify) RefreshRedPointNextFrame();
    SaveData();
}

void NewMergeManager::RemoveSaveCellData(const NewMergeCellData& data) {
    if (!_newMergeSaveData) return;
    NewMergeCellList& stash = GetSaveCellData();
    // Matches by content, not position, and removes only the first match, so equal duplicates keep
    // their other copies. With no match the stash stays as it is, but the refresh and save still
    // happen.
    auto it = std::find_if(stash.begin(), stash.end(),
                           [&](const NewMergeCellData& e) { return SameEntry(e, data); });
    if (it != stash.end()) stash.erase(it);
    RefreshRedPointNextFrame();
    SaveData();
}

void NewMergeManager::RemoveFirstSaveCellData() {
    if (!_newMergeSaveData) return;
    NewMergeCellList& stash = GetSaveCellData();
    if (!stash.empty()) stash.erase(stash.begin());
    RefreshRedPointNextFrame();
    SaveData();
}

NewMergeCellData NewMergeManager::GetSaveCellData(int index) const {
    return At(
        _newMergeSaveData && _newMergeSaveData->SaveCellData ? &*_newMergeSaveData->SaveCellData : nullptr,
        index);
}

// Turns stashed boxes into counters: ids 1, 5, 1 become just 5, and both box counters rise by 2.
// The boxes are counted before the erase, as the number is gone afterwards. Does not call
// SaveData.
void NewMergeManager::SortSaveCellData() {
    if (!_newMergeSaveData) return;
    NewMergeCellList& stash = GetSaveCellData();
    const auto boxes = std::count_if(stash.begin(), stash.end(),
                                     [](const NewMergeCellData& e) { return e.ItemId == kBoxItemId; });
    if (boxes == 0) return;
    std::erase_if(stash, [](const NewMergeCellData& e) { return e.ItemId == kBoxItemId; });
    _newMergeSaveData->BoxCount += static_cast<int>(boxes);
    _newMergeSaveData->BoxShowCount += static_cast<int>(boxes);
}

// Fills both lists for display from a stash already free of boxes. Type 1 runs lead the first list
// while there are fewer than two boxes; otherwise they open the second. The second then continues
// with type 1 singles, the other runs and the other singles.
void NewMergeManager::GetSortList(NewMergeCellList& firstList, NewMergeCellList& secondList) {
    SortSaveCellData();
    // Cleared before the save check, so callers get empty lists rather than old content when there
    // is no save.
    firstList.clear();
    secondList.clear();
    if (!_newMergeSaveData) return;
    // Read after SortSaveCellData, so boxes that were still in the stash count towards the limit
    // of two.
    const int boxCount = BoxCount();
    ListCache::List<NewMergeCellData> groupA = ListCache::GetFreeList<NewMergeCellData>(16);
    ListCache::List<NewMergeCellData> groupB = ListCache::GetFreeList<NewMergeCellData>(16);
    for (const NewMergeCellData& e : GetSaveCellData()) {
        // An item without a table row falls into the second group together with the other types,
        // so it is still listed.
        const NewMergeItemData* row = GetMergeItemData(e.ItemId);
        (row && row->Type == 1 ? *groupA : *groupB).push_back(e);
    }
    ListCache::List<NewMergeCellData> runs = ListCache::GetFreeList<NewMergeCellData>(16);
    ListCache::List<NewMergeCellData> singles = ListCache::GetFreeList<NewMergeCellData>(16);
    SplitRuns(*groupA, *runs, *singles);
    NewMergeCellList& runsTo = boxCount < 2 ? firstList : secondList;
    runsTo.insert(runsTo.end(), runs->begin(), runs->end());
    secondList.insert(secondList.end(), singles->begin(), singles->end());
    // SplitRuns appends, so without this the type 1 entries would be listed a second time with the
    // other group.
    runs->clear();
    singles->clear();
    SplitRuns(*groupB, *runs, *singles);
    secondList.insert(secondList.end(), runs->begin(), runs->end());
    secondList.insert(secondList.end(), singles->begin(), singles->end());
}

// ---- Jump list -------------------------------------------------------------------------------------

void NewMergeManager::AddAutoJumpCellData(const NewMergeCellData& data) {
    if (!_newMergeSaveData) return;
    NewMergeCellList& jumps = GetAutoJumpCellData();
    // Inserting at the front makes the list last in, first out: after adding A and then B,
    // GetFirstAutoJumpCellData gives B, and A follows once B is removed.
    jumps.insert(jumps.begin(), data);
    SaveData();
}

NewMergeCellData NewMergeManager::GetFirstAutoJumpCellData() const {
    return At(_newMergeSaveData && _newMergeSaveData->AutoJumpCellData ? &*_newMergeSaveData->AutoJumpCellData
                                                                       : nullptr,
              0);
}

void NewMergeManager::RemoveFirstAutoJumpCellData() {
    if (!_newMergeSaveData) return;
    NewMergeCellList& jumps = GetAutoJumpCellData();
    if (jumps.empty()) return;
    jumps.erase(jumps.begin());
    SaveData();
}

// ---- Areas, chain levels and doors -----------------------------------------------------------------
// The area table keeps no order of its own; its keys are taken in ascending order.

int NewMergeManager::GetUnlockArea(int index) const {
    // The table maps a key index to the area it unlocks. A missing table and an unknown key both
    // give -1.
    if (!_areaUnlock) return -1;
    auto it = _areaUnlock->find(index);
    return it == _areaUnlock->end() ? -1 : it->second;
}

// The reverse lookup. Several keys may name one area, and the smallest wins: with 9 and 4 both
// mapped to area 2, area 2 gives 4. The whole table is scanned because its iteration order says
// nothing about key size.
int NewMergeManager::GetIdWithUnlockArea(int area) const {
    if (!_areaUnlock) return -1;
    int best = -1;
    for (const auto& [key, value] : *_areaUnlock)
        if (value == area && (best == -1 || key < best)) best = key;
    return best;
}

bool NewMergeManager::checkIsKeyIndex(int index) const {
    return _areaUnlock && _areaUnlock->count(index) > 0;
}

namespace {
// The smallest key of `table` above `above` and below `below`, or -1.
int SmallestKeyBetween(const NewMergeManager::AreaUnlockTable* table, int above, int below) {
    // Both bounds are exclusive. With keys 3, 7 and 12, a search above 3 and below 12 gives 7.
    if (!table) return -1;
    int best = -1;
    for (const auto& [key, area] : *table)
        if (key > above && key < below && (best == -1 || key < best)) best = key;
    return best;
}
}  // namespace

int NewMergeManager::GetRecentKeyIndex() const {
    // The next key still ahead: a key equal to the current level is already reached and does not
    // count, nor does one at the maximum level.
    return SmallestKeyBetween(_areaUnlock.get(), LevelIndex(), GetMaxLevel());
}

int NewMergeManager::GetRecentNextKeyIndex() const {
    const int recent = GetRecentKeyIndex();
    // Continues from the key found above. At level 4 with keys 3, 7, 12 and a maximum of 20, the
    // recent key is 7 and this gives 12.
    return SmallestKeyBetween(_areaUnlock.get(), recent == -1 ? 0 : recent, GetMaxLevel());
}

// The last key already reached. Unlike the searches ahead, it includes the current level: with
// keys 3, 7 and 12, level 7 gives 7, and level 2 gives -1.
int NewMergeManager::GetPreKeyIndex() const {
    if (!_areaUnlock) return -1;
    int best = -1;
    const int level = LevelIndex();
    for (const auto& [key, area] : *_areaUnlock)
        if (key >= 1 && key <= level && key > best) best = key;
    return best;
}

int NewMergeManager::NextDoorArea() const {
    const int area = HaveUnlockAreaId();
    // In this theme area 3 is followed by area 5, so door checks there look up area 5 and skip 4.
    if (CurrentThemeId() == 20004 && area == 3) return 5;
    return area + 1;
}

bool NewMergeManager::HaveDoor() const {
    return GetIdWithUnlockArea(NextDoorArea()) != -1;
}

bool NewMergeManager::CheckDoorUnlock() const {
    const int key = GetIdWithUnlockArea(NextDoorArea());
    // The -1 test must come first, as a level of 0 or more would pass the comparison with -1 and
    // report a door that has no key.
    return key != -1 && LevelIndex() >= key;
}

// ---- Event time --------------------------------------------------------------------------------------

bool NewMergeManager::CheckInTime() const {
    const LoopActivityManager& schedule = LoopActivityManager::Instance();
    const std::int64_t now = LoopActivityManager::NowMs();
    // The start belongs to the event and the end does not: for a run from 1000 to 5000, 1000 is in
    // time and 5000 is over. The clock is read once, so both comparisons use the same moment.
    return schedule.GetStartTime() <= now && now < schedule.GetEndTime();
}

bool NewMergeManager::CheckIsOpen() const {
    return CheckInTime() &&
           GameDataServices::Instance().featureUnlocks().CheckCanUnlock(FunctionType::NewMerge);
}

// ---- Guide lists -----------------------------------------------------------------------------------

bool NewMergeManager::CheckBigGuideOver(int id) const {
    if (!_newMergeSaveData || !_newMergeSaveData->BigGuideOverList) return false;
    const auto& list = *_newMergeSaveData->BigGuideOverList;
    return std::find(list.begin(), list.end(), id) != list.end();
}

void NewMergeManager::SetBigGuideOver(int id) {
    if (!_newMergeSaveData) return;
    // Checked first so that an id is stored once however often its guide is reported over. The
    // save runs either way.
    if (!CheckBigGuideOver(id)) GetBigGuideOverList().push_back(id);
    SaveData();
}

bool NewMergeManager::CheckBigInGuide(int id) const {
    if (!_newMergeSaveData || !_newMergeSaveData->BigInGuideList) return false;
    const auto& list = *_newMergeSaveData->BigInGuideList;
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Works as a switch: true adds the id if absent, false removes it if present. Repeating the
// current state changes nothing and skips the save.
void NewMergeManager::SetBigInGuide(int id, bool inGuide) {
    if (!_newMergeSaveData) return;
    NewMergeIdList& list = GetBigInGuideList();
    auto it = std::find(list.begin(), list.end(), id);
    if (inGuide && it == list.end()) {
        list.push_back(id);
        SaveData();
    } else if (!inGuide && it != list.end()) {
        list.erase(it);
        SaveData();
    }
}

// ---- Door light --------------------------------------------------------------------------------------

void NewMergeManager::InitHandles() {
    // Released first, so calling this again does not leave an earlier handle behind. A theme
    // without a door therefore ends with an empty handle.
    UnLoadHandles();
    if (!newmerge::IsDoorTheme(CurrentThemeId())) return;
    _littleDoorLightHandle = GameTools::GetGameObject(kLittleDoorLightKey);
}

// The order of the tests matters: the result is read only from a valid handle whose load
// succeeded, and it must also be a Template. Check this before asking for a light.
bool NewMergeManager::HasLittleDoorLight() const {
    return _littleDoorLightHandle.IsValid() && _littleDoorLightHandle.Succeeded() &&
           engine::AssetCast<engine::Template>(_littleDoorLightHandle.Result()) != nullptr;
}

// Gives an instance placed under `parent`, or null with an error log when the light is not loaded,
// so callers must handle null.
engine::GameObject* NewMergeManager::GetLittleDoorLight(engine::Transform* parent) const {
    if (!HasLittleDoorLight()) {
        LogUtility::LogError("NewMergeManager.GetLittleDoorLight without a loaded light");
        return nullptr;
    }
    return engine::AssetCast<engine::Template>(_littleDoorLightHandle.Result())->Instantiate(parent);
}

void NewMergeManager::UnLoadHandles() {
    GameTools::ReleaseGameObject(_littleDoorLightHandle);
    // Resetting the handle makes HasLittleDoorLight false and keeps the released one from being
    // released again.
    _littleDoorLightHandle = {};
}

}  // namespace tessavel
