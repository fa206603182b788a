// The six tables of the running merge theme: loaded together and joined into one answer, the
// starting board copied into an empty save, and the lookups on them.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "base/const/AppConst.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/loop_merge/NewMergeThemeRules.h"
#include "framework/LogUtility.h"
#include "gamedata/tables/ConfigTableLoader.h"
#include "persistence/FileConfig.h"
#include "persistence/FileTasks.h"
#include "persistence/TaskManager.h"

namespace tessavel {

namespace {

// Loads the theme's six tables side by side, keeps each in its own member and serves lookups from
// them. A table goes from text loading to a parsing task, is prepared if needed, and is then
// stored and answered for; LoadNewMergeConfig gathers the six answers into one. A table that is
// present is not loaded again, whatever theme is asked for, so DropTables has to come before
// loading another theme. The generation number ties a running load to the set of tables it was
// started for. Lookups give null, an empty result or a fallback while their table is absent.
int CurrentTheme() {
    return LoopActivityManager::Instance().GetThemeId();
}

// Item rows whose picture name could not be an asset key are dropped (logged): the name is joined
// into a key under the theme's picture folder.
void DropUnsafeIcons(int themeId, NewMergeManager::ItemTable& items) {
    // Only the branch that keeps a row steps forward, since erase already returns the next one. A
    // name such as "a|b" passes in a door theme and is dropped in the others.
    for (auto it = items.begin(); it != items.end();) {
        if (newmerge::ValidIcon(themeId, it->second.Icon)) {
            ++it;
            continue;
        }
        LogUtility::LogError("NewMergeItem_" + std::to_string(themeId) + ": item " + std::to_string(it->first) +
                             " dropped, its Icon is not a picture name");
        it = items.erase(it);
    }
}

}  // namespace

// Pointers handed out by GetMergeItemData and GetRewardListWithType end here, as they point into
// these tables.
void NewMergeManager::DropTables() {
    _items.reset();
    _areaUnlock.reset();
    _defaultAllCells.reset();
    _rewardMap.reset();
    _bookTypeData.reset();
    _progressGiftData.reset();
    // Loads still running carry the old number: one started at 3 finds 4 when it finishes, answers
    // false and stores nothing.
    ++generation_;
}

bool NewMergeManager::AllTablesLoaded() const {
    return _items && _areaUnlock && _defaultAllCells && _rewardMap && _bookTypeData && _progressGiftData;
}

// The callback gets true only if all six succeeded, and it waits for the last table even after an
// early failure. When all tables are already present, it runs before this method returns.
void NewMergeManager::LoadNewMergeConfig(int themeId, Answer callback) {
    constexpr int kTables = 6;
    // Shared by the six handlers and kept alive by them, because the answers can arrive after this
    // method has returned and in any order.
    struct Join {
        bool over[kTables] = {};
        bool success[kTables] = {};
        Answer callback;
    };
    auto join = std::make_shared<Join>();
    join->callback = std::move(callback);
    auto handler = [join](int table) {
        return [join, table](bool ok) {
            // Being over is kept apart from success, so a failed table still counts as answered
            // and cannot hold up the joined answer.
            join->over[table] = true;
            join->success[table] = ok;
            if (!std::all_of(std::begin(join->over), std::end(join->over), [](bool b) { return b; })) return;
            const bool all = std::all_of(std::begin(join->success), std::end(join->success), [](bool b) { return b; });
            // Taking the callback out of the join before calling it means it runs once at most; an
            // empty callback is skipped.
            if (Answer answer = std::exchange(join->callback, {})) answer(all);
        };
    };
    LoadNewMergeItemList(themeId, handler(0));
    LoadNewMergeDefaultCellList(themeId, [this, themeId, h = handler(1)](bool ok) {
        // The board is filled before this table reports, so the joined callback finds the cells in
        // place. It also happens when the table was already loaded, which serves a save that is
        // still empty.
        if (ok) CopyStartingBoard(themeId);
        h(ok);
    });
    LoadNewMergeAreaUnlockData(themeId, handler(2));
    LoadNewMergeRewardData(themeId, handler(3));
    LoadNewMergeBookTypeData(themeId, handler(4));
    LoadNewMergeProgressGiftData(themeId, handler(5));
}

template <class Table, class Task>
void NewMergeManager::LoadTable(int themeId, std::string key, const char* name,
                                std::unique_ptr<Table> NewMergeManager::*table, Answer callback,
                                std::function<void(Table&)> prepare) {
    // The answer comes directly within this call if the table is present.
    if (this->*table) {
        if (callback) callback(true);
        return;
    }
    // The generation is copied when the load starts, to be compared when it ends. The lambda is
    // mutable so that callback and prepare can be moved on into the parsing task.
    ConfigTableLoader::LoadText(key, [this, generation = generation_, themeId, name, table,
                                      callback = std::move(callback),
                                      prepare = std::move(prepare)](std::string text, bool ok) mutable {
        // The table stays null after a failure, so a later call tries to load it again.
        if (!ok) {
            LogUtility::LogError(std::to_string(themeId) + " " + name + " 加载失败");
            if (callback) callback(false);
            return;
        }
        TaskManager::Instance().AddThreadTask(std::make_shared<Task>(
            std::move(text), [this, generation, table, callback = std::move(callback),
                              prepare = std::move(prepare)](std::unique_ptr<Table> parsed) {
                // The tables were dropped (a new event) while this one loaded: it is not theirs.
                if (generation != generation_) {
                    if (callback) callback(false);
                    return;
                }
                // Text that could not be parsed leaves an empty table, which counts as loaded and
                // answers true.
                if (!parsed) parsed = std::make_unique<Table>();
                // The rows are prepared before the table is stored, so a lookup cannot meet one
                // that is about to be dropped.
                if (prepare) prepare(*parsed);
                this->*table = std::move(parsed);
                if (callback) callback(true);
            }));
    });
}

// The one table with a prepare step. A dropped item has no row, so GetMergeItemData gives null for
// it.
void NewMergeManager::LoadNewMergeItemList(int themeId, Answer callback) {
    LoadTable<ItemTable, LoadDictionaryTDataWithTextTask<std::int32_t, NewMergeItemData>>(
        themeId, FileConfig::GetAssetBundleNewMergeItemConfigPath(themeId), "NewMergeItem", &NewMergeManager::_items,
        std::move(callback), [themeId](ItemTable& items) { DropUnsafeIcons(themeId, items); });
}

void NewMergeManager::LoadNewMergeDefaultCellList(int themeId, Answer callback) {
    LoadTable<CellTable, LoadListTDataWithTextTask<NewMergeCellData>>(
        themeId, FileConfig::GetAssetBundleNewMergeCellListPath(themeId), "NewMergeCellList",
        &NewMergeManager::_defaultAllCells, std::move(callback));
}

void NewMergeManager::LoadNewMergeAreaUnlockData(int themeId, Answer callback) {
    LoadTable<AreaUnlockTable, LoadDictionaryTDataWithTextTask<std::int32_t, std::int32_t>>(
        themeId, FileConfig::GetAssetBundleNewMergeAreaUnlockDataPath(themeId), "NewMergeAreaUnlockData",
        &NewMergeManager::_areaUnlock, std::move(callback));
}

void NewMergeManager::LoadNewMergeRewardData(int themeId, Answer callback) {
    LoadTable<RewardTable, LoadDictionaryTDataWithTextTask<std::int32_t, std::vector<ItemData>>>(
        themeId, FileConfig::GetAssetBundleNewMergeRewardListPath(themeId), "NewMergeRewardList",
        &NewMergeManager::_rewardMap, std::move(callback));
}

void NewMergeManager::LoadNewMergeBookTypeData(int themeId, Answer callback) {
    LoadTable<BookTable, LoadListTDataWithTextTask<NewMergeBookTypeData>>(
        themeId, FileConfig::GetAssetBundleNewMergeBookTypeDataPath(themeId), "BookTypeData",
        &NewMergeManager::_bookTypeData, std::move(callback));
}

void NewMergeManager::LoadNewMergeProgressGiftData(int themeId, Answer callback) {
    LoadTable<ProgressTable, LoadListTDataWithTextTask<NewMergeProgressGiftData>>(
        themeId, FileConfig::GetAssetBundleNewMergeProgressGiftDataPath(themeId), "NewMergeProgressGiftData",
        &NewMergeManager::_progressGiftData, std::move(callback));
}

void NewMergeManager::CopyStartingBoard(int themeId) {
    if (!_newMergeSaveData || !_defaultAllCells) return;
    NewMergeCellList& cells = GetCells();
    // A board that already has cells is left as it is, so the repeated calls from
    // LoadNewMergeConfig do not undo the player's progress.
    if (!cells.empty()) return;
    // The smaller number wins: a door theme takes 25 cells from a table of 60, but 20 from a table
    // of 20, which is also logged. Outside the merge themes the number is 0 and nothing is copied.
    const size_t count = std::min<size_t>(static_cast<size_t>(newmerge::StartingCells(themeId)),
                                          _defaultAllCells->size());
    if (count < static_cast<size_t>(newmerge::StartingCells(themeId)))
        LogUtility::LogError("NewMergeCellList_" + std::to_string(themeId) + " holds only " +
                             std::to_string(_defaultAllCells->size()) + " cells");
    // Not saved by itself: the board is written with the next change.
    cells.assign(_defaultAllCells->begin(), _defaultAllCells->begin() + static_cast<std::ptrdiff_t>(count));
}

// ---- Lookups -----------------------------------------------------------------------------------------

const NewMergeItemData* NewMergeManager::GetMergeItemData(int id) const {
    if (!_items) return nullptr;
    auto it = _items->find(id);
    return it == _items->end() ? nullptr : &it->second;
}

// Selects by the Type in the table row, not by the id ranges that GetItemType uses.
ListCache::List<int> NewMergeManager::GetIdsWithType(int type) const {
    ListCache::List<int> ids = ListCache::GetFreeList<int>(64);
    if (!_items) return ids;
    for (const auto& [id, row] : *_items)
        if (row.Type == type) ids->push_back(id);
    // The map keeps no order of its own; the table lists its items by id.
    std::sort(ids->begin(), ids->end());
    return ids;
}

// Counts the items that belong in the book: an item whose type has no entry in the reward map is
// left out.
int NewMergeManager::GetIdsCount() const {
    if (!_items || !_rewardMap) return 0;
    int count = 0;
    for (const auto& [id, row] : *_items)
        if (_rewardMap->count(row.Type)) ++count;
    return count;
}

// Null means that the table is not loaded or the type has no page.
const std::vector<ItemData>* NewMergeManager::GetRewardListWithType(int type) const {
    if (!_rewardMap) return nullptr;
    auto it = _rewardMap->find(type);
    return it == _rewardMap->end() ? nullptr : &it->second;
}

NewMergeCellData NewMergeManager::GetDefualtCellData(int index) const {
    // The negative test comes first because the index is then cast to an unsigned type.
    if (!_defaultAllCells || index < 0 || static_cast<size_t>(index) >= _defaultAllCells->size())
        return NewMergeCellData::Fallback();
    return (*_defaultAllCells)[static_cast<size_t>(index)];
}

std::string NewMergeManager::GetItemSpriteKey(int id, bool open) const {
    const NewMergeItemData* row = GetMergeItemData(id);
    if (!row) return {};
    std::string_view icon = row->Icon;
    // The part before the bar is the closed look and the part after it the open one: "a|b" with
    // open set in theme 20001 ends in "20001/b". Without a bar, open makes no difference.
    if (const size_t bar = icon.find('|'); bar != std::string_view::npos)
        icon = open ? icon.substr(bar + 1) : icon.substr(0, bar);
    return std::string(kPictureFolder) + std::to_string(CurrentTheme()) + "/" + std::string(icon);
}

// The same id can differ by theme: 21 is type 3 in the farm theme, 2 in a door theme and 0 in an
// egg theme.
int NewMergeManager::GetItemType(int id) const {
    return newmerge::ItemType(CurrentTheme(), id);
}

std::string NewMergeManager::GetMainViewName() const {
    return std::string(newmerge::MainViewName(CurrentTheme()));
}

int NewMergeManager::GetMaxLevel() const {
    return newmerge::MaxLevel(CurrentTheme());
}

// The first two pages swap between themes: index 0 is type 2 in the farm theme and 3 in the other
// merge themes, and index 1 the reverse. Any other index gives 1.
int NewMergeManager::GetRewardType(int index) const {
    return newmerge::RewardType(CurrentTheme(), index);
}

}  // namespace tessavel
