/*
 * Keeps the dig event's saved record, its sticker and level tables, the download state of its
 * themes and the art of its cells. LoadWaBaoData supplies the record, and LoadConfigAndCheckRes is
 * the way in after that: it runs an owed update check, downloads a missing theme or loads the
 * tables. GetWabaoCells then draws a level into the record, digging changes those cells, and
 * CurrentLevelOver clears them so that the next level is drawn. Table loads carry the value of
 * generation_ they started with, so results arriving after ClearLoopData are dropped.
 */
#include "events/dig/WaBaoManager.h"

#include <algorithm>
#include <utility>

#include "base/const/AppConst.h"
#include "engine/assets/AssetBundles.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Asset.h"
#include "engine/core/Time.h"
#include "events/dig/DigLoopEvent.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/NetClock.h"
#include "framework/RandomU.h"
#include "framework/assets/AssetTypeOf.h"
#include "framework/TimeUtility.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/records/RecordTasks.h"
#include "persistence/FileConfig.h"
#include "persistence/FileTasks.h"
#include "persistence/TaskManager.h"
#include "platform/DeviceInfo.h"

namespace tessavel {

namespace {

engine::AssetBundles& Bundles() {
    return engine::AssetStore::Instance().bundles();
}

// Lets callers pass an empty callback; the table loads and downloads answer through this.
void Report(const WaBaoManager::BoolCallback& callback, bool ok) {
    if (callback) callback(ok);
}

void Verbose(const std::string& line) {
    if (AppConst::LogOpen) LogUtility::Log(line);
}

KeepGameData& Keep() {
    return GameDataManager::Instance().KeepGameData;
}

// The special rewards by index: gallery picture, avatar frame, avatar.
int RewardItemOf(int index) {
    // Turns a reward index into the ID carried by a level's AwardList, so index 1 gives 11. For
    // other indexes the -1 makes CheckGetReward answer false while the level list is still being
    // played.
    switch (index) {
        case 0: return 13;
        case 1: return 11;
        case 2: return 10;
        default: return -1;
    }
}

// One theme's cell art. The picture names are completed with kPanelArtPrefix, while effect is a
// whole key that InitHandles loads as it stands.
struct CellArt {
    int theme;
    const char* back0;
    const char* back1;
    const char* cover0;
    const char* cover1;
    const char* plate;
    const char* effect;  // null: the theme has none
};

// A theme missing from this table gets no cell art: InitHandles then loads nothing, and the sprite
// getters return null.
constexpr CellArt kCellArt[] = {
    {10000, "10000/sticker_box_01", "10000/sticker_box_01_eff", "10000/sticker_cobweb_01", "10000/sticker_cobweb_02",
     "10000/sticker_box_02", nullptr},
    {10001, "10001/winter_box_01", "10001/winter_box_01_eff", "10001/winter_cobweb_01", "10001/winter_cobweb_02",
     "10001/winter_box_02", "Assets/AssetBundles/Wabao/10001/ShakeParticle"},
    {10002, "10002/spring_box_01", "10002/spring_box_01_eff", "10002/spring_cobweb_01", "10002/spring_cobweb_02",
     "10002/spring_box_02", nullptr},
    {10003, "10003/summer_box_01", "10003/summer_box_01_eff", "10003/summer_cobweb_01", "10003/summer_cobweb_02",
     "10003/summer_box_02", "Assets/AssetBundles/Wabao/10003/ani_sticker_summer_remove_sand"},
};

}  // namespace

// The save record gets its data through a lambda that reads the member each time. It thus follows
// when TakeRecord puts in another record, and gives null while there is none.
WaBaoManager::WaBaoManager()
    : saveRecord_(&FileConfig::GetWaBaoSaveDataPath,
                  [this]() -> const WaBaoSaveData* { return _waBaoSaveData.get(); }, kSaveDelay,
                  SavedRecordOptions<WaBaoSaveData>{}.Capacity(64)) {
    _cellItemBgSprites.reserve(2);
    _cellItemCoverSprites.reserve(2);
}

WaBaoManager::~WaBaoManager() = default;

void WaBaoManager::ResetForTests() {
    // The pending save is cancelled before the record it would write is dropped.
    saveRecord_.Cancel();
    _waBaoSaveData.reset();
    _waBaoItemMap.clear();
    _waBaoConfigLevelList.reset();
    _waBaoConfigLibraryList.reset();
    ++generation_;
    UnLoadHandles();
    if (host_ && _checkRemoveOldResCourotine) host_->StopCoroutine(_checkRemoveOldResCourotine);
    _checkRemoveOldResCourotine = {};
    host_ = nullptr;
    _poolRoot = nullptr;
    _checkRemoveOldResCallback = {};
    _isDownloading = false;
    MaxLevelCount = kDefaultLevelCount;
}

void WaBaoManager::SetTablesForTests(std::vector<WaBaoItemData> items, std::vector<WaBaoLevelData> levels,
                                     std::vector<WaBaoLevelData> library) {
    _waBaoItemMap.clear();
    for (WaBaoItemData& item : items) _waBaoItemMap.emplace(item.ID, std::move(item));
    _waBaoConfigLevelList = std::make_unique<LevelList>(std::move(levels));
    _waBaoConfigLibraryList = std::make_unique<LevelList>(std::move(library));
}

// ---- Record and save --------------------------------------------------------------------------------

void WaBaoManager::Init(engine::Behaviour* host) {
    host_ = host;
    _poolRoot = nullptr;
    if (!host) return;
    // An existing pool child is used again, so a second Init on the same host does not add
    // another.
    engine::Transform* pool = host->transform()->Find(kPoolRootName);
    if (!pool) {
        engine::GameObject* go = engine::GameObject::Create(kPoolRootName);
        go->transform()->SetParent(host->transform(), false);
        pool = go->transform();
    }
    _poolRoot = pool->gameObject();
}

void WaBaoManager::LoadWaBaoData(std::function<void()> callback) {
    // The record is read by a task, so the manager may have none for a while after this returns.
    // The callback comes after TakeRecord and can rely on the record.
    TaskManager::Instance().AddThreadTask(std::make_shared<records::FlaggedRecordLoadTask<WaBaoSaveData>>(
        FileConfig::GetWaBaoSaveDataPath(true),
        [this, callback = std::move(callback)](std::unique_ptr<WaBaoSaveData> record, bool isNew) {
            TakeRecord(std::move(record), isNew);
            if (callback) callback();
        }));
}

void WaBaoManager::TakeRecord(std::unique_ptr<WaBaoSaveData> record, bool isNew) {
    _waBaoSaveData = std::move(record);
    // A load that gave nothing still leaves a default record here, so the pointer is not null
    // afterwards. The starting wands depend on isNew, not on whether a record was missing.
    if (!_waBaoSaveData) _waBaoSaveData = std::make_unique<WaBaoSaveData>();
    if (isNew) {
        _waBaoSaveData->MagicWandCount = AppConst::DefaultMagicWandCount;
        _waBaoSaveData->MagicWandShowCount = AppConst::DefaultMagicWandCount;
        _waBaoSaveData->EndCanShowIcon = true;
        SaveData();
    }
}

void WaBaoManager::Update() {
    Update(engine::Time::deltaTime());
}

void WaBaoManager::Update(float dt) {
    // Counted down whichever loop event is current: a wand pack paid after the loop ended is
    // written all the same.
    saveRecord_.Update(dt);
}

void WaBaoManager::ClearLoopData() {
    // Resets the record for a new loop. PaidOrderIds and ThemeDownloadResList are left as they
    // are: an order already granted must not be granted again, and a downloaded theme stays ready.
    if (_waBaoSaveData) {
        WaBaoSaveData& r = *_waBaoSaveData;
        r.HaveShowNoticePop = false;
        r.HaveShowOpenPop = false;
        SetMagicWandCount(AppConst::DefaultMagicWandCount);
        // Takes the count set just above, so the order matters: the other way round, the shown
        // count would keep the old loop's number.
        SetMagicWandShowCount(MagicWandCount());
        r.AutoShowWaBaoGiftTime = 0;
        r.HaveShowEnd = false;
        r.LevelIndex = 0;
        r.CellDataIndex = 0;
        r.Cells.clear();
        r.UseLibraryIndexs.clear();
        r.HistoryLevelData.clear();
        r.CollectTieZhis.clear();
        r.LastWatchRvGetMagicDayStartTime = 0;
        r.LastWatchRvGetMagicLastTime = 0;
        r.WatchRvGetMagicCount = 0;
        r.CurrStageTieZhiCount = 0;
        r.FireworkBouquetProgressCount = 0;
        r.FireworkBouquetLeftCount = 0;
        r.UseMagnetWandCount = 0;
        r.CurrStageUseMagnetWandCount = 0;
        r.LastAutoShowBuyMagicWandTime = 0;
        r.CanWatchAdGetMagicWand = true;
        r.EndCanShowIcon = true;
        SaveData();
    }
    // The loaders return early while a table is held, whichever theme it came from. The tables
    // must go here, or the next theme would be played with the old ones.
    _waBaoItemMap.clear();
    _waBaoConfigLevelList.reset();
    _waBaoConfigLibraryList.reset();
    // Loads still under way hold the old number and find out by it that they are stale.
    ++generation_;
    GameDataManager& game = GameDataManager::Instance();
    if (FragmentData* flags = game.FragmentData.get()) {
        flags->HaveEnterWaBao = false;
        flags->HaveShowWaBaoIconGuide = false;
        game.SaveFragmentData();
    }
}

// ---- Tables -----------------------------------------------------------------------------------------

bool WaBaoManager::TablesHeld() const {
    return !_waBaoItemMap.empty() && _waBaoConfigLevelList && _waBaoConfigLibraryList;
}

void WaBaoManager::LoadWaBaoConfig(int themeId, BoolCallback callback) {
    // Shared by the copies of done that the three loads hold. A table already held answers at
    // once, inside the calls below; the flags of the others are still false then, so the result
    // waits for the last of the three.
    struct Join {
        bool over[3] = {false, false, false};
        bool success[3] = {false, false, false};
        bool reported = false;
    };
    auto join = std::make_shared<Join>();
    auto done = [this, join, callback = std::move(callback)](int which, bool ok) {
        join->over[which] = true;
        join->success[which] = ok;
        if (join->reported || !join->over[0] || !join->over[1] || !join->over[2]) return;
        join->reported = true;
        bool all = join->success[0] && join->success[1] && join->success[2];
        // Only now are the stickers known that the rows name.
        if (all) {
            // Both lists are filtered before the results are combined. Joining the two calls with
            // && would leave the library unfiltered whenever the level list fails.
            const bool levels = KeepUsableRows(_waBaoConfigLevelList, "WaBaoLevelList");
            const bool library = KeepUsableRows(_waBaoConfigLibraryList, "WaBaoLibraryList");
            all = levels && library;
        }
        Report(callback, all);
    };
    LoadWaBaoItemList(themeId, [done](bool ok) { done(0, ok); });
    LoadWaBaoLevelList(themeId, [done](bool ok) { done(1, ok); });
    LoadWaBaoLibraryList(themeId, [done](bool ok) { done(2, ok); });
}

void WaBaoManager::LoadWaBaoItemList(int themeId, BoolCallback callback) {
    if (!_waBaoItemMap.empty()) {
        Report(callback, true);
        return;
    }
    const std::string key = kItemListPrefix + std::to_string(themeId);
    auto fail = [themeId, callback] {
        LogUtility::LogError(std::to_string(themeId) + " WaBaoItemList 加载失败");
        Report(callback, false);
    };
    auto handle = engine::AssetStore::Instance().LoadAsync<engine::TextAsset>(key);
    if (!handle.IsValid()) {
        fail();
        return;
    }
    handle.Completed([this, generation = generation_, themeId, fail,
                      callback](engine::AssetHandle<engine::TextAsset> h) {
        const bool ok = h.Succeeded() && h.Result();
        // The text is copied out before the release, because the asset may go away with its last
        // handle.
        std::string text = ok ? h.Result()->text() : std::string();
        h.Release();
        if (generation != generation_) {
            // The tables were dropped meanwhile (a new loop): this load answers, and keeps nothing.
            Report(callback, false);
            return;
        }
        if (!ok) {
            fail();
            return;
        }
        TaskManager::Instance().AddThreadTask(std::make_shared<LoadListTDataWithTextTask<WaBaoItemData>>(
            std::move(text), [this, generation, themeId, callback](std::unique_ptr<std::vector<WaBaoItemData>> rows) {
                // Tested a second time because parsing is one more wait, during which
                // ClearLoopData may have run.
                if (generation != generation_) {
            // The tables were dropped meanwhile (a new loop): this load answers, and keeps nothing.
            Report(callback, false);
            return;
        }
                // Text that does not parse gives no rows: a book without stickers cannot be shown.
                if (!rows || rows->empty()) {
                    LogUtility::LogError(std::to_string(themeId) + " WaBaoItemList 没有贴纸");
                    Report(callback, false);
                    return;
                }
                _waBaoItemMap.clear();
                for (WaBaoItemData& row : *rows) {
                    // "0" marks a cell without a sticker, so it cannot be a sticker's ID. Of two
                    // rows with the same ID the first stays, as emplace does not overwrite.
                    if (row.ID.empty() || row.ID == "0") continue;
                    _waBaoItemMap.emplace(row.ID, std::move(row));
                }
                // Every row may have been skipped above, so success is judged by the map and not
                // by the number of rows.
                Report(callback, !_waBaoItemMap.empty());
            }));
    });
}

void WaBaoManager::LoadWaBaoLevelList(int themeId, BoolCallback callback) {
    LoadLevelTable(kLevelListPrefix, "WaBaoLevelList", themeId, &WaBaoManager::_waBaoConfigLevelList,
                   std::move(callback));
}

void WaBaoManager::LoadWaBaoLibraryList(int themeId, BoolCallback callback) {
    LoadLevelTable(kLibraryPrefix, "WaBaoLibraryList", themeId, &WaBaoManager::_waBaoConfigLibraryList,
                   std::move(callback));
}

void WaBaoManager::LoadLevelTable(const char* prefix, const char* name, int themeId,
                                  std::unique_ptr<LevelList> WaBaoManager::*held, BoolCallback callback) {
    // held names the member to fill, so the level list and the library share this one path. A list
    // already there is kept without a look at themeId.
    if (this->*held) {
        Report(callback, true);
        return;
    }
    const std::string key = prefix + std::to_string(themeId);
    auto fail = [themeId, name, callback](const char* why) {
        LogUtility::LogError(std::to_string(themeId) + " " + name + " " + why);
        Report(callback, false);
    };
    auto handle = engine::AssetStore::Instance().LoadAsync<engine::TextAsset>(key);
    if (!handle.IsValid()) {
        fail("加载失败");
        return;
    }
    handle.Completed([this, generation = generation_, held, name, fail,
                      callback](engine::AssetHandle<engine::TextAsset> h) {
        const bool ok = h.Succeeded() && h.Result();
        std::string text = ok ? h.Result()->text() : std::string();
        h.Release();
        if (generation != generation_) {
            // The tables were dropped meanwhile (a new loop): this load answers, and keeps nothing.
            Report(callback, false);
            return;
        }
        if (!ok) {
            fail("加载失败");
            return;
        }
        TaskManager::Instance().AddThreadTask(std::make_shared<LoadListTDataWithTextTask<WaBaoLevelData>>(
            std::move(text), [this, generation, held, name, fail, callback](std::unique_ptr<LevelList> rows) {
                if (generation != generation_) {
            // The tables were dropped meanwhile (a new loop): this load answers, and keeps nothing.
            Report(callback, false);
            return;
        }
                if (!rows || rows->empty()) {
                    fail("没有关卡");
                    return;
                }
                // A row whose cells do not fill its grid cannot be laid out.
                std::erase_if(*rows, [name](const WaBaoLevelData& row) {
                    // A row of 3 by 3 needs exactly 9 cells. The product is taken in long long, so
                    // large counts from the text cannot overflow int and match the cell count by
                    // accident.
                    const bool fits = row.RowCount > 0 && row.ColumnCount > 0 &&
                                      static_cast<long long>(row.RowCount) * row.ColumnCount ==
                                          static_cast<long long>(row.CellList.size());
                    if (!fits)
                        LogUtility::LogError(std::string(name) + " 关卡 " + std::to_string(row.Level) + " 格子数不对");
                    return !fits;
                });
                if (rows->empty()) {
                    fail("没有关卡");
                    return;
                }
                // Stored only with usable rows left. A held list makes later loads return early,
                // so keeping an empty one would block another attempt.
                this->*held = std::move(rows);
                Report(callback, true);
            }));
    });
}

bool WaBaoManager::KeepUsableRows(std::unique_ptr<LevelList>& list, const char* name) {
    if (!list) return false;
    // Drops a level as soon as one of its cells names a sticker missing from the item map; "0"
    // cells are blank and pass. It has to run after the stickers are loaded, since an empty map
    // would cost every row that holds a sticker.
    std::erase_if(*list, [this, name](const WaBaoLevelData& row) {
        for (const WaBaoCellData& cell : row.CellList) {
            const std::string id = cell.Id();
            if (id == "0" || _waBaoItemMap.count(id)) continue;
            LogUtility::LogError(std::string(name) + " 关卡 " + std::to_string(row.Level) + " 没有贴纸 " + id);
            return true;
        }
        return false;
    });
    if (!list->empty()) return true;
    // Loaded again at the next attempt.
    list.reset();
    return false;
}

WaBaoItemData WaBaoManager::GetItemData(const std::string& id) const {
    // An unknown ID gives a default item instead of an error, and a known one is returned as a
    // copy.
    auto it = _waBaoItemMap.find(id);
    return it == _waBaoItemMap.end() ? WaBaoItemData{} : it->second;
}

int WaBaoManager::GetCollectTieZhiSetCount() const {
    return _waBaoSaveData ? static_cast<int>(_waBaoSaveData->CollectTieZhis.size()) : 0;
}

std::string WaBaoManager::GetBookProgress() const {
    return std::to_string(GetCollectTieZhiSetCount()) + "/" + std::to_string(GetTieZhiTotalCount());
}

float WaBaoManager::GetPercent() const {
    const int total = GetTieZhiTotalCount();
    // Without known stickers there is nothing to divide by. With 5 of 20 collected the result is
    // 0.25.
    if (total == 0) return 0.0f;
    return static_cast<float>(GetCollectTieZhiSetCount()) / static_cast<float>(total);
}

// ---- Levels -----------------------------------------------------------------------------------------

const WaBaoLevelData* WaBaoManager::ListRow(int index) const {
    // The pointer leads into the held vector, so do not keep it across ClearLoopData or another
    // load.
    if (!_waBaoConfigLevelList || index < 0 || index >= static_cast<int>(_waBaoConfigLevelList->size()))
        return nullptr;
    return &(*_waBaoConfigLevelList)[index];
}

const WaBaoLevelData* WaBaoManager::LibraryRow(int index) const {
    if (!_waBaoConfigLibraryList || index < 0 || index >= static_cast<int>(_waBaoConfigLibraryList->size()))
        return nullptr;
    return &(*_waBaoConfigLibraryList)[index];
}

std::vector<WaBaoCellData>& WaBaoManager::GetWabaoCells() {
    // Returned when there is no record. It is emptied each time because callers can write through
    // the reference they were given.
    static std::vector<WaBaoCellData> none;
    if (!_waBaoSaveData) {
        none.clear();
        return none;
    }
    WaBaoSaveData& r = *_waBaoSaveData;
    // Cells in the record mean that the level is under way, and they are returned with the digging
    // done so far. Empty cells mean that the level has yet to be drawn.
    if (!r.Cells.empty()) return r.Cells;
    const int level = r.LevelIndex;
    const int listSize = _waBaoConfigLevelList ? static_cast<int>(_waBaoConfigLevelList->size()) : 0;
    const WaBaoLevelData* row = nullptr;
    // With a list of 10 rows, levels 0 to 9 use their own rows, and level 10 is the first taken
    // from the library.
    if (level < listSize) {
        r.CellDataIndex = level;
        row = ListRow(level);
    } else {
        const int librarySize = _waBaoConfigLibraryList ? static_cast<int>(_waBaoConfigLibraryList->size()) : 0;
        if (librarySize == 0) return r.Cells;
        std::vector<int> unused;
        // Gathers the rows not yet used, so that none comes twice before all have had a turn. With
        // 3 rows and 0 and 2 used, unused is {1}, and the draw from 0 to 0 picks row 1. Once all
        // are used, the marks are cleared and the draw covers the whole library again.
        for (int i = 0; i < librarySize; ++i)
            if (std::find(r.UseLibraryIndexs.begin(), r.UseLibraryIndexs.end(), i) == r.UseLibraryIndexs.end())
                unused.push_back(i);
        int pick;
        if (!unused.empty()) {
            pick = unused[RandomU::randomInt(0, static_cast<int>(unused.size()) - 1)];
        } else {
            r.UseLibraryIndexs.clear();
            pick = RandomU::randomInt(0, librarySize - 1);
        }
        r.CellDataIndex = pick;
        r.UseLibraryIndexs.push_back(pick);
        row = LibraryRow(pick);
    }
    if (!row) return r.Cells;
    // Copied, because digging changes the cells while the table row has to stay as loaded.
    r.Cells = row->CellList;
    // Added once for each level drawn, so that entry n describes level n. AddColletTieZhi and the
    // history getters look entries up by level and depend on this.
    r.HistoryLevelData.push_back({level >= listSize, r.CellDataIndex, {}});
    SaveData();
    return r.Cells;
}

std::vector<WaBaoCellData>& WaBaoManager::GetWabaoCells_Level1_D1() {
    static std::vector<WaBaoCellData> none;
    if (!_waBaoSaveData) {
        none.clear();
        return none;
    }
    std::vector<WaBaoCellData>& cells = _waBaoSaveData->Cells;
    // Each call overwrites the current cells, including any digging done in them. All nine cells
    // get one cover: sticker 3.2 lies in cells 0 to 2, sticker 4.1 in cells 4, 5, 7 and 8, and
    // cells 3 and 6 are blank.
    cells.clear();
    for (const char* id : {"3.2", "3.2", "3.2", "0", "4.1", "4.1", "0", "4.1", "4.1"}) cells.push_back({id, 1});
    SaveData();
    return cells;
}

const WaBaoLevelData* WaBaoManager::GetCurrLevelData() const {
    // GetWabaoCells sets CellDataIndex, so ask after it has drawn the level. Right after
    // CurrentLevelOver the index still belongs to the level before.
    return CheckUseLibrary() ? LibraryRow(CellDataIndex()) : ListRow(CellDataIndex());
}

bool WaBaoManager::HaveHistoryData(int levelIndex) const {
    return _waBaoSaveData && levelIndex >= 0 &&
           levelIndex < static_cast<int>(_waBaoSaveData->HistoryLevelData.size());
}

WaBaoHistoryLevelData WaBaoManager::GetHistoryData(int levelIndex) const {
    return HaveHistoryData(levelIndex) ? _waBaoSaveData->HistoryLevelData[levelIndex] : WaBaoHistoryLevelData{};
}

const WaBaoLevelData* WaBaoManager::GetHistoryLevelData(int levelIndex) const {
    if (HaveHistoryData(levelIndex)) {
        const WaBaoHistoryLevelData& entry = _waBaoSaveData->HistoryLevelData[levelIndex];
        // Level in an entry is a row index, and UseLibrary tells which of the two lists it counts
        // in.
        return entry.UseLibrary ? LibraryRow(entry.Level) : ListRow(entry.Level);
    }
    const int listSize = _waBaoConfigLevelList ? static_cast<int>(_waBaoConfigLevelList->size()) : 0;
    // A level without an entry is previewed from its own list row; a negative index also ends here
    // and gives null. With 10 list rows and 4 library rows, level 15 gives (15 - 10) % 4, library
    // row 1. GetWabaoCells still draws the real library row at random when the level starts.
    if (levelIndex < listSize) return ListRow(levelIndex);
    const int librarySize = _waBaoConfigLibraryList ? static_cast<int>(_waBaoConfigLibraryList->size()) : 0;
    if (librarySize == 0) return nullptr;
    // Future library levels, counted from the end of the list over the library the theme has.
    return LibraryRow((levelIndex - listSize) % librarySize);
}

void WaBaoManager::CurrentLevelOver() {
    if (!_waBaoSaveData) return;
    // Empty cells are what makes the next GetWabaoCells draw a level, and LevelIndex tells it
    // which one. Both change before the save, so they are written together.
    _waBaoSaveData->Cells.clear();
    ++_waBaoSaveData->LevelIndex;
    SaveData();
}

bool WaBaoManager::CheckUseLibrary() const {
    // Ask with the tables held: without a list the size is 0, and level 0 already counts as a
    // library level.
    const int listSize = _waBaoConfigLevelList ? static_cast<int>(_waBaoConfigLevelList->size()) : 0;
    return LevelIndex() >= listSize;
}

void WaBaoManager::SetLevel(int index) {
    if (!_waBaoSaveData) return;
    WaBaoSaveData& r = *_waBaoSaveData;
    r.LevelIndex = index;
    r.Cells.clear();
    // Fills the gap so that an entry's position still equals its level. Jumping to level 5 with 2
    // entries adds entries for 2, 3 and 4, and drawing level 5 then appends entry 5.
    for (int i = static_cast<int>(r.HistoryLevelData.size()); i < index; ++i)
        r.HistoryLevelData.push_back({false, i, {}});
}

// ---- Cells and stickers -----------------------------------------------------------------------------

WaBaoCellData WaBaoManager::GetCellData(int index) const {
    // An index out of range gives a default cell. The result is a copy, so changing it does not
    // change the record.
    if (!_waBaoSaveData || index < 0 || index >= static_cast<int>(_waBaoSaveData->Cells.size())) return {};
    return _waBaoSaveData->Cells[index];
}

void WaBaoManager::RemoveCover(int index) {
    if (!_waBaoSaveData || index < 0 || index >= static_cast<int>(_waBaoSaveData->Cells.size())) return;
    WaBaoCellData& cell = _waBaoSaveData->Cells[index];
    // Held at 0, so digging again in an open cell cannot push the count below zero and spoil the
    // sum in GetAllCoverCount.
    cell.CoverCount = std::max(0, cell.CoverCount - 1);
    SaveData();
}

int WaBaoManager::GetAllCoverCount() const {
    int sum = 0;
    if (_waBaoSaveData)
        for (const WaBaoCellData& cell : _waBaoSaveData->Cells) sum += cell.CoverCount;
    return sum;
}

bool WaBaoManager::CheckIdCoverEqualZero(const std::string& id) const {
    if (!_waBaoSaveData) return true;
    // A sticker can lie in several cells and is free when none of them has a cover left. Sticker
    // 4.1 in cells 4, 5, 7 and 8 needs all four open. An ID found in no cell also gives true.
    for (const WaBaoCellData& cell : _waBaoSaveData->Cells)
        if (cell.Id() == id && cell.CoverCount >= 1) return false;
    return true;
}

void WaBaoManager::ResetCellDataWithId(const std::string& id) {
    if (!_waBaoSaveData) return;
    // Blanks all cells of the sticker at once, covers included. CheckAllOver counts on the "0"
    // written here to see that the level is finished.
    for (WaBaoCellData& cell : _waBaoSaveData->Cells)
        if (cell.Id() == id) cell = {"0", 0};
    SaveData();
}

bool WaBaoManager::CheckAllOver() const {
    if (!_waBaoSaveData) return true;
    // Covers are not looked at: blank cells that are still covered do not hold the level open. A
    // level without cells counts as over too, since all_of is true for an empty range.
    return std::all_of(_waBaoSaveData->Cells.begin(), _waBaoSaveData->Cells.end(),
                       [](const WaBaoCellData& cell) { return cell.Id() == "0"; });
}

bool WaBaoManager::CheckHaveCollectTieZhi(const std::string& id) const {
    if (!_waBaoSaveData) return false;
    const auto& ids = _waBaoSaveData->CollectTieZhis;
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void WaBaoManager::AddColletTieZhi(const std::string& id) {
    if (!_waBaoSaveData) return;
    WaBaoSaveData& r = *_waBaoSaveData;
    // The book holds a sticker once, while the level's history entry and the stage counter take it
    // again on each find. GetCollectTieZhiSetCount therefore counts different stickers, not finds.
    if (!CheckHaveCollectTieZhi(id)) r.CollectTieZhis.push_back(id);
    if (HaveHistoryData(r.LevelIndex))
        r.HistoryLevelData[r.LevelIndex].CollectTieZhi.push_back(id);
    else
        LogUtility::LogError("WaBao: no history entry for level " + std::to_string(r.LevelIndex));
    ++r.CurrStageTieZhiCount;
    SaveData();
}

bool WaBaoManager::CheckGetReward(int index) const {
    const int item = RewardItemOf(index);
    // Once the list has been played through, each index is answered with true and the awards are
    // not searched.
    if (CheckUseLibrary()) return true;
    if (LevelIndex() <= 0 || item < 0) return false;
    // Searches finished levels only. At level 3 it looks at rows 0, 1 and 2, so an award of the
    // level being played does not count yet.
    for (int i = 0; i < LevelIndex(); ++i) {
        const WaBaoLevelData* row = ListRow(i);
        if (!row) continue;
        for (const WaBaoAwardData& award : row->AwardList)
            if (award.ID == item) return true;
    }
    return false;
}

// ---- Wands ------------------------------------------------------------------------------------------

void WaBaoManager::SetMagicWandCount(int count) {
    if (!_waBaoSaveData) return;
    _waBaoSaveData->MagicWandCount = count;
    // Posted after the new count is stored, so listeners that read the count get the new one.
    EventManager::Instance().PostNameEvent(EventName::UpdateMagicWandCount);
    SaveData();
}

void WaBaoManager::UpdateMagicWandCountWithoutNotify(int count) {
    // For changes that must not announce themselves; NotifyCount can post the event later.
    SetField(&WaBaoSaveData::MagicWandCount, count);
}

void WaBaoManager::SetMagicWandShowCount(int count) {
    if (!_waBaoSaveData) return;
    _waBaoSaveData->MagicWandShowCount = count;
    EventManager::Instance().FireValueEvent<FunctionType>(EventName::UpdateFunctionBtnRedPoint, FunctionType::WaBao);
    SaveData();
}

bool WaBaoManager::HasOrder(const std::string& orderId) const {
    if (!_waBaoSaveData || orderId.empty()) return false;
    const auto& orders = _waBaoSaveData->PaidOrderIds;
    // PaidOrderIds is optional and may be unset, which counts as no orders.
    return orders && std::find(orders->begin(), orders->end(), orderId) != orders->end();
}

bool WaBaoManager::Add(const std::string& orderId, int count, bool notify) {
    // False means that nothing was granted: there is no record, the ID is empty or the order was
    // seen before. An order delivered twice thus adds its wands once.
    if (!_waBaoSaveData || orderId.empty() || HasOrder(orderId)) return false;
    WaBaoSaveData& r = *_waBaoSaveData;
    auto& orders = r.PaidOrderIds;
    if (!orders) orders.emplace();
    orders->push_back(orderId);
    // The oldest IDs go first: one above the limit takes one from the front. HasOrder knows an
    // order only as long as its ID is among those kept.
    if (orders->size() > WaBaoSaveData::kMaxPaidOrders)
        orders->erase(orders->begin(), orders->begin() + std::ptrdiff_t(orders->size() - WaBaoSaveData::kMaxPaidOrders));
    r.MagicWandCount += count;
    if (notify) EventManager::Instance().PostNameEvent(EventName::UpdateMagicWandCount);
    // The wands and their order in one write, queued now.
    SaveRankInSubThread();
    return true;
}

void WaBaoManager::NotifyCount() {
    EventManager::Instance().PostNameEvent(EventName::UpdateMagicWandCount);
}

// ---- Window -----------------------------------------------------------------------------------------

std::int64_t WaBaoManager::TodayStartMs() {
    return TimeUtility::GetTargetStartTimeStamp(NetClock::Instance().Now());
}

std::int64_t WaBaoManager::NowMs() {
    return TimeUtility::GetTargetDataTimestamp(NetClock::Instance().Now());
}

bool WaBaoManager::CheckInTime() const {
    const IDigLoopEvent& loop = DigServices::Instance().loopEvent();
    const std::int64_t now = NowMs();
    // The start belongs to the window and the end does not. With a start of 1000 and an end of
    // 2000, the times 1000 to 1999 are inside.
    return loop.GetStartTime() <= now && now < loop.GetEndTime();
}

bool WaBaoManager::CheckIsOpen() const {
    return CheckInTime() && GameDataServices::Instance().featureUnlocks().CheckCanUnlock(FunctionType::WaBao);
}

bool WaBaoManager::DigEventCurrent() {
    return DigServices::Instance().loopEvent().GetLoopActvityId() == LoopActvityId::Wabao;
}

// ---- Theme resources --------------------------------------------------------------------------------

std::string WaBaoManager::ProbeKey(int themeId) {
    // One sticker's key stands for the whole theme in size checks, cache clearing and downloads.
    // Theme 10001 gives the sticker prefix followed by "10001/1.1".
    return std::string(kStickerPrefix) + std::to_string(themeId) + "/1.1";
}

bool WaBaoManager::IsReady(int themeId) const {
    // The theme's entry alone is not enough; the base flag, which CheckRoutine sets, has to be
    // there as well.
    if (!_waBaoSaveData || !_waBaoSaveData->BaseResDownloadOver) return false;
    const auto& themes = _waBaoSaveData->ThemeDownloadResList;
    return std::find(themes.begin(), themes.end(), themeId) != themes.end();
}

void WaBaoManager::LoadConfigAndCheckRes(int themeId, BoolCallback callback) {
    // Answers true only when the theme's resources and its tables are both there. An owed update
    // check comes first and, when it succeeds, calls this method again. After that, held tables
    // answer at once, missing tables are loaded, and a missing theme is downloaded.
    KeepGameData& keep = Keep();
    if (keep.CheckWaBaoRes) {
        Verbose("需要检测资源是否需要更新");
        if (!keep.InCheckWaBaoRes) {
            Verbose("目前没有检测，需要检测一下");
            if (!_checkRemoveOldResCallback) {
                _checkRemoveOldResCallback = [this, themeId, callback](bool ok) {
                    // Emptied first, so that another caller can register. The call below does not
                    // come back into this block, because a check that succeeded has cleared
                    // CheckWaBaoRes.
                    _checkRemoveOldResCallback = {};
                    Verbose("资源检测结束");
                    if (ok)
                        LoadConfigAndCheckRes(themeId, callback);
                    else
                        Report(callback, false);
                };
            } else {
                // Another receiver waits for this check; this caller is answered now, not never.
                Report(callback, false);
            }
            CheckRemoveOldAndDownloadNewWithThemeId(themeId);
            return;
        }
        Verbose("资源已经在检测中了，等待结果");
        Report(callback, false);
        return;
    }
    Verbose("不需要更新资源");
    if (IsReady(themeId) && TablesHeld()) {
        Report(callback, true);
    } else if (IsReady(themeId)) {
        LoadWaBaoConfig(themeId, callback);
    } else {
        // The caller does not wait for the download: it gets false now, and a later call finds the
        // theme ready once the download has been recorded.
        Report(callback, false);
        CheckDownloadThemeRes(themeId, {});
    }
}

bool WaBaoManager::StartOnHost(engine::Routine routine) {
    // Without an active host the routine would not run and its receiver would wait for nothing, so
    // the caller is told at once and can answer false.
    engine::Behaviour* host = host_.get();
    if (!host || !host->isActiveAndEnabled()) {
        LogUtility::LogError("WaBaoManager: no host to run its routines on");
        return false;
    }
    _checkRemoveOldResCourotine = host->StartCoroutine(std::move(routine));
    return true;
}

void WaBaoManager::CheckRemoveOldAndDownloadNewWithThemeId(int themeId) {
    // The earlier check is stopped before its slot is used again, since a lost handle could no
    // longer be stopped.
    if (host_ && _checkRemoveOldResCourotine) host_->StopCoroutine(_checkRemoveOldResCourotine);
    _checkRemoveOldResCourotine = {};
    if (!StartOnHost(CheckRoutine(themeId))) ReportCheck(false);
}

void WaBaoManager::ReportCheck(bool ok) {
    // The receiver empties the slot itself; it is copied so that it may.
    if (BoolCallback receiver = _checkRemoveOldResCallback) receiver(ok);
}

engine::Routine WaBaoManager::CheckRoutine(int themeId) {
    // Offline, the check ends before InCheckWaBaoRes is set and leaves CheckWaBaoRes as it is, so
    // a later call can try again.
    if (platform::Device::Current().InternetReachability() == platform::NetworkReachability::NotReachable) {
        ReportCheck(false);
        co_return;
    }
    KeepGameData& keep = Keep();
    keep.InCheckWaBaoRes = true;
    co_await engine::Wait::NextFrame();
    // Has to come before the IsReady test below, which is false without this flag.
    SetBaseResDownloadOver(true);
    const std::string probe = ProbeKey(themeId);
    bool changed = false;
    co_await CheckNeedRemoveRes(probe, [&changed](bool owed) { changed = owed; });
    // Something left to download means that the cached copy is missing or out of date. The cache
    // and the theme's entry go together: IsReady then turns false, and the download below is not
    // skipped.
    if (changed) {
        Bundles().ClearCache(probe).Release();
        RemoveThemDownloadRes(themeId);
    }
    if (IsReady(themeId)) {
        Verbose("wabao资源不需要更新");
        // Both flags change before the report, because the receiver calls LoadConfigAndCheckRes at
        // once. With the old values it would take the check for still running and answer false.
        keep.InCheckWaBaoRes = false;
        keep.CheckWaBaoRes = false;
        ReportCheck(true);
        co_return;
    }
    bool downloaded = false;
    co_await DownloadResCoroutine(probe, [&downloaded](bool ok) { downloaded = ok; });
    if (downloaded) AddThemeDownloadRes(themeId);
    // Cleared after success and failure alike. After a failure CheckWaBaoRes stays set, so the
    // next LoadConfigAndCheckRes starts a new check.
    keep.InCheckWaBaoRes = false;
    if (IsReady(themeId)) {
        Verbose("wabao资源更新成功");
        keep.CheckWaBaoRes = false;
        ReportCheck(true);
    } else {
        Verbose("wabao资源更新失败");
        ReportCheck(false);
    }
}

void WaBaoManager::CheckDownloadThemeRes(int themeId, BoolCallback downloadCallback) {
    if (_waBaoSaveData) {
        const auto& themes = _waBaoSaveData->ThemeDownloadResList;
        if (std::find(themes.begin(), themes.end(), themeId) != themes.end()) {
            Report(downloadCallback, true);
            return;
        }
    }
    auto downloaded = [this, themeId, downloadCallback](bool ok) {
        // The theme is entered before the callback runs, so a receiver that asks IsReady already
        // sees it.
        if (ok) AddThemeDownloadRes(themeId);
        Report(downloadCallback, ok);
    };
    engine::Behaviour* host = host_.get();
    if (!host || !host->isActiveAndEnabled()) {
        LogUtility::LogError("WaBaoManager: no host to run its routines on");
        Report(downloadCallback, false);
        return;
    }
    // Not started through StartOnHost, which would put this routine into the slot that the update
    // check stops and overwrites.
    host->StartCoroutine(DownloadResCoroutine(ProbeKey(themeId), downloaded));
}

engine::Routine WaBaoManager::DownloadResCoroutine(std::string path, BoolCallback downloadCallback) {
    // One download at a time: a second request gets false at once and is not queued.
    if (_isDownloading) {
        Report(downloadCallback, false);
        co_return;
    }
    _isDownloading = true;
    auto size = Bundles().GetDownloadSize(path);
    // Named: a temporary in a co_await expression is mis-destroyed by g++ 12.
    auto sizeDone = engine::Wait::Until([&size] { return size.IsDone(); });
    co_await sizeDone;
    bool ok = false;
    if (!size.Succeeded()) {
        ok = false;
    } else if (size.Result() <= 0) {
        // Nothing left to fetch counts as success, since the bundle is already in the cache.
        ok = true;
    } else {
        if (AppConst::LogOpen) LogUtility::Log("挖宝资源 {0} 大小 {1}", path, size.Result());
        auto download = Bundles().Download(path);
        auto downloadDone = engine::Wait::Until([&download] { return download.IsDone(); });
        co_await downloadDone;
        if (!download.Succeeded()) {
            LogUtility::LogError("挖宝资源 " + path + " 下载失败" + download.Error());
        } else {
            if (AppConst::LogOpen) LogUtility::Log("挖宝资源 {0} 下载完毕{1}", path, true);
            ok = true;
        }
        download.Release();
    }
    size.Release();
    // Cleared before the report, so that the receiver can start another download from its
    // callback.
    _isDownloading = false;
    Report(downloadCallback, ok);
}

engine::Routine WaBaoManager::CheckNeedRemoveRes(std::string path, BoolCallback callback) {
    auto size = Bundles().GetDownloadSize(path);
    auto sizeDone = engine::Wait::Until([&size] { return size.IsDone(); });
    co_await sizeDone;
    // A failed query counts as nothing owed, so a network error does not make CheckRoutine throw
    // away a cached theme. A size of 0 gives false, 1 or more gives true.
    const bool owed = size.Succeeded() && size.Result() >= 1;
    size.Release();
    Report(callback, owed);
}

void WaBaoManager::AddThemeDownloadRes(int themeId) {
    if (!_waBaoSaveData) return;
    auto& themes = _waBaoSaveData->ThemeDownloadResList;
    // Entered once at most, however often the theme is downloaded.
    if (std::find(themes.begin(), themes.end(), themeId) == themes.end()) themes.push_back(themeId);
    SaveData();
}

void WaBaoManager::RemoveThemDownloadRes(int themeId) {
    if (!_waBaoSaveData) return;
    std::erase(_waBaoSaveData->ThemeDownloadResList, themeId);
    SaveData();
}

void WaBaoManager::ClearThemeDownloadResList() {
    if (!_waBaoSaveData) return;
    _waBaoSaveData->ThemeDownloadResList.clear();
    SaveData();
}

// ---- Cell art ---------------------------------------------------------------------------------------

WaBaoManager::SpriteHandle WaBaoManager::LoadSprite(const std::string& key) {
    SpriteHandle handle;
    handle.key = key;
    handle.asset = engine::AssetStore::Instance().Load(key, AssetTypeOf<engine::Sprite>::type);
    handle.sprite = handle.asset ? dynamic_cast<engine::Sprite*>(handle.asset->object()) : nullptr;
    // An asset of another type is given back at once. ReleaseSprite also empties the handle, so
    // the caller gets a null sprite and has nothing to release.
    if (handle.asset && !handle.sprite) ReleaseSprite(handle);
    return handle;
}

void WaBaoManager::ReleaseSprite(SpriteHandle& handle) {
    // The release goes by key and type, so both must be the ones LoadSprite used. An emptied
    // handle has no asset, and a second call gives nothing back twice.
    if (handle.asset) engine::AssetStore::Instance().Release(handle.key, AssetTypeOf<engine::Sprite>::type);
    handle = {};
}

void WaBaoManager::InitHandles() {
    // The previous art goes first. Otherwise the new sprites would be added behind the old ones,
    // and indexes 0 and 1 would still show the old theme.
    UnLoadHandles();
    const int theme = DigServices::Instance().loopEvent().GetThemeId();
    for (const CellArt& art : kCellArt) {
        if (art.theme != theme) continue;
        auto sprite = [](const char* name) { return LoadSprite(std::string(kPanelArtPrefix) + name); };
        _cellItemBgSprites.push_back(sprite(art.back0));
        _cellItemBgSprites.push_back(sprite(art.back1));
        _cellItemCoverSprites.push_back(sprite(art.cover0));
        _cellItemCoverSprites.push_back(sprite(art.cover1));
        _cellItemBgBgSpriteHandle = sprite(art.plate);
        if (art.effect) _shakeParticleHandle = engine::AssetStore::Instance().Load<engine::Template>(art.effect);
    }
}

void WaBaoManager::UnLoadHandles() {
    for (SpriteHandle& h : _cellItemBgSprites) ReleaseSprite(h);
    for (SpriteHandle& h : _cellItemCoverSprites) ReleaseSprite(h);
    _cellItemBgSprites.clear();
    _cellItemCoverSprites.clear();
    ReleaseSprite(_cellItemBgBgSpriteHandle);
    // Destroys the particles lying in the pool, before their template is given back. Those handed
    // out by GetShakeParticle are not in the pool and stay with their user.
    for (engine::Ref<engine::GameObject>& obj : _shakeParticlePool)
        if (obj) engine::Destroy(obj.get());
    _shakeParticlePool.clear();
    // The template's load took a reference on it: give it back with the handle.
    if (_shakeParticleHandle) engine::AssetStore::Instance().Release(_shakeParticleHandle);
    _shakeParticleHandle.reset();
}

engine::Sprite* WaBaoManager::GetCellItemBgSprite(int index) const {
    // Also covers the time before InitHandles and a theme without cell art, when the vector is
    // empty; callers must expect null.
    if (index < 0 || index >= static_cast<int>(_cellItemBgSprites.size())) return nullptr;
    return _cellItemBgSprites[index].sprite;
}

engine::Sprite* WaBaoManager::GetCellItemCoverSprite(int index) const {
    if (index < 0 || index >= static_cast<int>(_cellItemCoverSprites.size())) return nullptr;
    return _cellItemCoverSprites[index].sprite;
}

engine::Sprite* WaBaoManager::GetCellItemBgBgSprite() const {
    return _cellItemBgBgSpriteHandle.sprite;
}

engine::GameObject* WaBaoManager::GetShakeParticle() {
    // A pooled object may have been destroyed meanwhile, which leaves an empty Ref; such entries
    // are dropped until a live one turns up. It comes out inactive, as RecycleShakeParticle left
    // it, so the caller has to switch it on.
    while (!_shakeParticlePool.empty()) {
        engine::Ref<engine::GameObject> obj = _shakeParticlePool.back();
        _shakeParticlePool.pop_back();
        if (obj) return obj.get();
    }
    // Null for a theme without an effect, such as 10000, and when the template did not load.
    if (!_shakeParticleHandle) return nullptr;
    return _shakeParticleHandle->Instantiate(_poolRoot ? _poolRoot->transform() : nullptr, false);
}

void WaBaoManager::RecycleShakeParticle(engine::GameObject* obj) {
    if (!obj) return;
    // Moved back under the pool root, so that it does not go down with the parent it was shown
    // under. Recycle an object once per use: a second push would hand the same one to two users.
    if (_poolRoot) obj->transform()->SetParent(_poolRoot->transform(), false);
    obj->SetActive(false);
    _shakeParticlePool.push_back(obj);
}

}  // namespace tessavel
