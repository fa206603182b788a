#pragma once
// The merge event's core: the player's record (NewMergeSaveData, saved a second after the last
// change while a merge event runs), its reset for each new event, the six tables of the running
// theme (loaded together, joined into one answer, the starting board copied into an empty save)
// and the theme's remote bundles (the gate before every merge view, the once-per-run check for a
// newer bundle, one download at a time). Main thread only; file work and parsing run on the
// task queue's worker.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/data/CollectionCaches.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"
#include "events/loop_merge/NewMergeData.h"
#include "framework/Singleton.h"
#include "gamedata/records/SavedRecord.h"

namespace tessavel {

class NewMergeManager final : public Singleton<NewMergeManager> {
public:
    static constexpr float kSaveDelay = 1.0f;
    // The new record's and each new event's counts.
    static constexpr int kStartBoxCount = 3;
    static constexpr int kStartShowLineIndex = 7;
    static constexpr const char* kPictureFolder = "Textures/Texture/NewMerge/";

    using ItemTable = std::unordered_map<std::int32_t, NewMergeItemData>;
    using AreaUnlockTable = std::unordered_map<std::int32_t, std::int32_t>;
    using RewardTable = std::unordered_map<std::int32_t, std::vector<ItemData>>;
    using CellTable = std::vector<NewMergeCellData>;
    using BookTable = std::vector<NewMergeBookTypeData>;
    using ProgressTable = std::vector<NewMergeProgressGiftData>;
    using Answer = std::function<void(bool)>;

    ~NewMergeManager();

    // ---- Record --------------------------------------------------------------------------------
    // The root behaviour that runs this manager's routines.
    void Init(engine::Behaviour* host);
    engine::Behaviour* bindGameObject() const { return _bindGameObject.get(); }
    // Loads the record on the worker; `callback` once it is in place (a new one when there is no
    // readable file).
    void LoadNewMergeData(std::function<void()> callback);
    bool loaded() const { return _newMergeSaveData != nullptr; }
    const NewMergeSaveData* record() const { return _newMergeSaveData.get(); }
    // The frame step: the save countdown, which stands still unless a merge event is current.
    void Update();
    void Update(float dt);
    // Arms the save (written a second after the last change).
    void SaveData() { saveRecord_.Save(false); }
    // Queues the write of the record as it is now.
    void SaveRankInSubThread() { saveRecord_.Write(); }
    // A save still pending is written now, whatever event runs (the event ends, the app pauses).
    void FlushPendingSave() { saveRecord_.FlushPendingSave(); }
    bool HasPendingSave() const { return saveRecord_.HasPendingSave(); }
    float saveLeftTime() const { return saveRecord_.leftTime(); }
    // A new merge event begins: its progress, the tables and the entry flags start over; the
    // guides, the skip flag and the downloaded themes stay.
    void ClearLoopData();

    // ---- Properties (a write arms the save) -----------------------------------------------------
    int BoxCount() const { return _newMergeSaveData ? _newMergeSaveData->BoxCount : 0; }
    // Also posts "UpdateNewMergeItemCount" and marks the cloud save dirty.
    void SetBoxCount(int value);
    // Writes the count and arms the save, nothing else.
    void UpdateBoxCountWithoutNotify(int count);
    int BoxShowCount() const { return _newMergeSaveData ? _newMergeSaveData->BoxShowCount : 0; }
    // Also fires "UpdateFunctionBtnRedPoint" with the merge feature.
    void SetBoxShowCount(int value);

#define TESSAVEL_NEWMERGE_PROPERTY(Type, Name)                                                    \
    Type Name() const { return _newMergeSaveData ? _newMergeSaveData->Name : Type{}; }           \
    void Set##Name(Type value) {                                                                 \
        if (!_newMergeSaveData) return;                                                          \
        _newMergeSaveData->Name = value;                                                         \
        SaveData();                                                                              \
    }
    TESSAVEL_NEWMERGE_PROPERTY(bool, HaveShowNoticePop)
    TESSAVEL_NEWMERGE_PROPERTY(std::int64_t, LastShowOpenTime)
    TESSAVEL_NEWMERGE_PROPERTY(std::int64_t, AutoShowNewMergeGiftTime)
    TESSAVEL_NEWMERGE_PROPERTY(std::int64_t, LastShowProgressGiftTime)
    TESSAVEL_NEWMERGE_PROPERTY(bool, HaveShowEnd)
    TESSAVEL_NEWMERGE_PROPERTY(int, LevelIndex)
    TESSAVEL_NEWMERGE_PROPERTY(int, HaveUnlockAreaId)
    TESSAVEL_NEWMERGE_PROPERTY(int, ShowLineIndex)
    TESSAVEL_NEWMERGE_PROPERTY(int, EarthCount)
    TESSAVEL_NEWMERGE_PROPERTY(int, CowHaveItemCount)
    TESSAVEL_NEWMERGE_PROPERTY(int, GuideStep)
    TESSAVEL_NEWMERGE_PROPERTY(bool, GuideSeedOver)
    TESSAVEL_NEWMERGE_PROPERTY(bool, InGuideSeed)
    TESSAVEL_NEWMERGE_PROPERTY(bool, GuideGrassOver)
    TESSAVEL_NEWMERGE_PROPERTY(bool, InGuideGrass)
    TESSAVEL_NEWMERGE_PROPERTY(bool, InGuideCow)
    TESSAVEL_NEWMERGE_PROPERTY(bool, GuideBoxOver)
    TESSAVEL_NEWMERGE_PROPERTY(bool, InGuideBox)
    TESSAVEL_NEWMERGE_PROPERTY(bool, GuideLittleGoldOver)
    TESSAVEL_NEWMERGE_PROPERTY(bool, GuideBigGoldOver)
    TESSAVEL_NEWMERGE_PROPERTY(bool, InGuideBigGold)
    TESSAVEL_NEWMERGE_PROPERTY(bool, GuideQipaoOver)
    TESSAVEL_NEWMERGE_PROPERTY(bool, InGuideQipao)
    TESSAVEL_NEWMERGE_PROPERTY(bool, EndCanShowIcon)
    TESSAVEL_NEWMERGE_PROPERTY(int, CurrStageUseMagnetWandCount)
    TESSAVEL_NEWMERGE_PROPERTY(int, LockAreaCount)
    TESSAVEL_NEWMERGE_PROPERTY(int, GuideCowLeftCount)
    TESSAVEL_NEWMERGE_PROPERTY(bool, HaveBuyProgressVip)
    TESSAVEL_NEWMERGE_PROPERTY(int, ProgressAwardCount)
    TESSAVEL_NEWMERGE_PROPERTY(bool, HaveShowSaveOverBuyBox)
    TESSAVEL_NEWMERGE_PROPERTY(std::int64_t, LastAutoShowBuyBoxTime)
    TESSAVEL_NEWMERGE_PROPERTY(bool, TuJiangClickGuide)
    TESSAVEL_NEWMERGE_PROPERTY(bool, EggMergeGuide)
    TESSAVEL_NEWMERGE_PROPERTY(bool, BaseResDownloadOver)
    TESSAVEL_NEWMERGE_PROPERTY(bool, JumpOverGuide)
#undef TESSAVEL_NEWMERGE_PROPERTY

    // ---- Store orders (each applied once; the caller writes the record) ---------------------------
    void AddPaidOrder(const std::string& orderId);
    // The paid progress pass, bought with `orderId`.
    void SetProgressPassOrder(const std::string& orderId);

    // ---- Raw collections (for the cloud model; nothing armed, nothing fired) ----------------------
    NewMergeCellList& GetCells() { return Ensure(_newMergeSaveData->Cells); }
    NewMergeCellList& GetSaveCellData() { return Ensure(_newMergeSaveData->SaveCellData); }
    NewMergeCellList& GetAutoJumpCellData() { return Ensure(_newMergeSaveData->AutoJumpCellData); }
    NewMergeIdList& GetUnlockIds() { return Ensure(_newMergeSaveData->UnlockIds); }
    NewMergeIdList& GetGetAwardIds() { return Ensure(_newMergeSaveData->GetAwardIds); }
    NewMergeIdList& GetGetAwardTypes() { return Ensure(_newMergeSaveData->GetAwardTypes); }
    NewMergeIdList& GetQipaoIds() { return Ensure(_newMergeSaveData->QipaoIds); }
    NewMergeProgressMap& GetNewMergeProgressGetAwardDataMap() {
        return Ensure(_newMergeSaveData->ProgressGiftGetAwardData);
    }
    NewMergeIdList& GetBigGuideOverList() { return Ensure(_newMergeSaveData->BigGuideOverList); }
    NewMergeIdList& GetBigInGuideList() { return Ensure(_newMergeSaveData->BigInGuideList); }
    void AddCell(const NewMergeCellData& cell);
    void AddSimpleSaveCellData(const NewMergeCellData& data) { GetSaveCellData().push_back(data); }
    void AddSimpleAutoJumpCellData(const NewMergeCellData& data) { GetAutoJumpCellData().push_back(data); }
    void ClearSaveCellData() { GetSaveCellData().clear(); }
    void ClearAutoJumpCellData() { GetAutoJumpCellData().clear(); }
    int GetCellCount() const { return Count(_newMergeSaveData ? &_newMergeSaveData->Cells : nullptr); }
    int GetSaveCellDataCount() const {
        return Count(_newMergeSaveData ? &_newMergeSaveData->SaveCellData : nullptr);
    }
    int GetAutoJumpCellDataCount() const {
        return Count(_newMergeSaveData ? &_newMergeSaveData->AutoJumpCellData : nullptr);
    }

    // ---- Board, stash and jump list (reads are copies; a changed cell is written back) ---------
    NewMergeCellData GetCellData(int index) const;
    // Replaces cell `index` and arms the save; an index outside the board changes nothing.
    void SetCellData(int index, const NewMergeCellData& data);
    void AddNewCellData(const NewMergeCellData& cellData);
    // Drops the first `count` rows' cells; the caller appends the new ones (nothing armed here).
    void RemoveTopCellData(int count);
    // The board becomes the layout's cells of the unlocked area (nothing armed here).
    void UpdateCells();
    // Puts an item aside: the farm keeps new entries and its milk in front, the other themes
    // append. `notify` refreshes the feature button's red point on the next frame.
    void AddSaveCellData(const NewMergeCellData& data, bool notify);
    // Removes the first entry equal to `data` (its container flag aside).
    void RemoveSaveCellData(const NewMergeCellData& data);
    void RemoveFirstSaveCellData();
    NewMergeCellData GetGirstSaveCellData() const { return GetSaveCellData(0); }
    NewMergeCellData GetSaveCellData(int index) const;
    // Boxes put aside become boxes to open (plain writes: no event, nothing armed).
    void SortSaveCellData();
    // The stash in display order: runs of boxes' kin first when few boxes are left.
    void GetSortList(NewMergeCellList& firstList, NewMergeCellList& secondList);
    // The jump list is last in, first out.
    void AddAutoJumpCellData(const NewMergeCellData& data);
    NewMergeCellData GetFirstAutoJumpCellData() const;
    void RemoveFirstAutoJumpCellData();

    // ---- Areas, chain levels and doors ----------------------------------------------------------
    int GetUnlockArea(int index) const;
    int GetIdWithUnlockArea(int area) const;
    bool checkIsKeyIndex(int index) const;
    int GetRecentKeyIndex() const;
    int GetRecentNextKeyIndex() const;
    int GetPreKeyIndex() const;
    // The area behind the next door (theme 20004 skips from 3 to 5).
    int NextDoorArea() const;
    bool HaveDoor() const;
    bool CheckDoorUnlock() const;

    // ---- Event time ---------------------------------------------------------------------------
    // Now within the running event's window, start included, end excluded.
    bool CheckInTime() const;
    // In time and the merge feature unlocked.
    bool CheckIsOpen() const;

    // ---- Guide lists --------------------------------------------------------------------------
    bool CheckBigGuideOver(int id) const;
    void SetBigGuideOver(int id);
    bool CheckBigInGuide(int id) const;
    void SetBigInGuide(int id, bool inGuide);

    // ---- Door light (door themes) ---------------------------------------------------------------
    static constexpr const char* kLittleDoorLightKey =
        "Assets/5Effects/Prefabs/ani_valentine_unlock_light/ani_valentine_unlock_light";
    void InitHandles();
    // A new instance of the loaded light; null when none is loaded.
    engine::GameObject* GetLittleDoorLight(engine::Transform* parent = nullptr) const;
    void UnLoadHandles();
    bool HasLittleDoorLight() const;

    // ---- Bubbles --------------------------------------------------------------------------------
    void AddQipao(int id);
    bool ContainQipao(int id) const;
    int GetQipaoCount() const;
    // Ways: 0 given up, 1 bought, 2 expired or gone from the board.
    void RemoveQipao(int id, int way);
    // Drops every bubble whose item is gone from the board and the stash.
    void CheckRemoveUnusedQipao();

    // ---- Obtained items -------------------------------------------------------------------------
    void AddNewUnlockId(int id);
    bool CheckUnlock(int id) const;
    int GetUnlockCount() const;
    int GetUnlockCountExcept(int type) const;
    int GetUnlockCountExcept(int type1, int type2) const;
    int GetMaxUnlockIdWithType(int itemType) const;

    // ---- Collection book --------------------------------------------------------------------------
    void RecordGetRewardWithId(int id);
    bool CheckGetUnlockReward(int id) const;
    void RecordGetRewardWithType(int type);
    bool CheckGetRewardWithType(int type) const;
    bool CheckCanGetTypeReward(int type) const;
    bool CheckHaveReward() const;
    // What the book and the board's gold still owe when the event ends; records nothing.
    ListCache::List<ItemData> GetWaitGetRewardList() const;
    // Marks everything GetWaitGetRewardList owes as paid: the book's obtained items and its
    // completed pages claimed, the board's gold taken off its cells. The list is empty afterwards.
    void RecordWaitRewardsPaid();
    // The record as it is now, for a payment that writes it with the player's items.
    JournalPart RecordForPayment() { return saveRecord_.Snapshot(); }
    // The book's pages: the reward table's item types, in order.
    std::vector<int> BookPages() const;

    // ---- Progress pass ----------------------------------------------------------------------------
    void CheckCanGetProgressAwardCount(bool canLoadConfig);
    int CalcCanGetProgressAwardCount() const;
    // Loads the step table at once when it is absent (0 when that fails).
    int GetCanGetProgressAwardCount();
    bool CheckHaveAwardData(int id) const;
    NewMergeProgressGetAwardData GetProgressGiftDataSaveData(int id) const;
    void UpdateProgressGiftSave(int id, const NewMergeProgressGetAwardData& data);

    // ---- Tables of the running theme ----------------------------------------------------------------
    // Loads the six tables of `themeId` not held yet; `callback(true)` once when all six are held
    // (at once, within the call, when they already are), false when any failed to load.
    void LoadNewMergeConfig(int themeId, Answer callback);
    void LoadNewMergeItemList(int themeId, Answer callback);
    void LoadNewMergeDefaultCellList(int themeId, Answer callback);
    void LoadNewMergeAreaUnlockData(int themeId, Answer callback);
    void LoadNewMergeRewardData(int themeId, Answer callback);
    void LoadNewMergeBookTypeData(int themeId, Answer callback);
    void LoadNewMergeProgressGiftData(int themeId, Answer callback);
    bool AllTablesLoaded() const;

    const NewMergeItemData* GetMergeItemData(int id) const;
    bool CheckHaveId(int id) const { return GetMergeItemData(id) != nullptr; }
    // The item ids whose row Type is `type`, in id order; a pooled list the caller gives back.
    ListCache::List<int> GetIdsWithType(int type) const;
    // Entries of the whole collection book: items of every type the reward table has a page for.
    int GetIdsCount() const;
    const std::vector<ItemData>* GetRewardListWithType(int type) const;
    const BookTable* GetBookTypeList() const { return _bookTypeData.get(); }
    const ProgressTable* GetProgressGiftList() const { return _progressGiftData.get(); }
    const AreaUnlockTable* GetAreaUnlockTable() const { return _areaUnlock.get(); }
    // The layout's cell at `index`; the fallback cell outside the layout.
    NewMergeCellData GetDefualtCellData(int index) const;
    int GetDefaultCellCount() const { return _defaultAllCells ? int(_defaultAllCells->size()) : 0; }
    // The item's picture key ("Textures/Texture/NewMerge/<theme>/<Icon>"); empty for an unknown id.
    // A door's "closed|open" names its closed look unless `open`.
    std::string GetItemSpriteKey(int id, bool open = false) const;

    // The running theme's fixed facts (the schedule's theme).
    int GetItemType(int id) const;
    std::string GetMainViewName() const;
    int GetMaxLevel() const;
    int GetRewardType(int index) const;

    // ---- Theme resources ----------------------------------------------------------------------------
    // The gate before any merge view: true once the theme's bundles are present and its tables held.
    void LoadConfigAndCheckRes(int themeId, Answer callback);
    bool IsReady(int themeId) const;
    // Downloads the theme when it is not downloaded yet; `downloadCallback` may be empty.
    void CheckDownloadThemeRes(int themeId, Answer downloadCallback = {});
    // Stops a running check and starts the once-per-run check of `themeId` on the bound behaviour.
    void CheckRemoveOldAndDownloadNewWithThemeId(int themeId);
    // The handler the running check reports to (one at a time; it unregisters itself).
    void SetRemoveOldResCallback(Answer callback) { _checkRemoveOldResCallback = std::move(callback); }
    bool HasRemoveOldResCallback() const { return static_cast<bool>(_checkRemoveOldResCallback); }
    void AddThemeDownloadRes(int themeId);
    void RemoveThemDownloadRes(int themeId);
    void ClearThemeDownloadResList();
    bool IsDownloading() const { return _isDownloading; }
    // The asset key a theme's bundles are asked for by.
    static std::string ThemeKey(int themeId);

    // ---- Test support -------------------------------------------------------------------------------
    void SetRecordForTests(std::unique_ptr<NewMergeSaveData> record) { _newMergeSaveData = std::move(record); }
    void SetItemsForTests(std::unique_ptr<ItemTable> items) { _items = std::move(items); }
    void SetAreaUnlockForTests(std::unique_ptr<AreaUnlockTable> t) { _areaUnlock = std::move(t); }
    void SetDefaultCellsForTests(std::unique_ptr<CellTable> t) { _defaultAllCells = std::move(t); }
    void SetRewardsForTests(std::unique_ptr<RewardTable> t) { _rewardMap = std::move(t); }
    void SetProgressGiftsForTests(std::unique_ptr<ProgressTable> t) { _progressGiftData = std::move(t); }
    void SetBookTypesForTests(std::unique_ptr<BookTable> t) { _bookTypeData = std::move(t); }
    void ResetForTests();

private:
    friend class Singleton<NewMergeManager>;
    NewMergeManager();

    template <class C>
    static C& Ensure(std::optional<C>& c) {
        if (!c) c.emplace();
        return *c;
    }
    static int Count(const std::optional<NewMergeCellList>* list) {
        return list && *list ? static_cast<int>((*list)->size()) : 0;
    }
    void TakeRecord(std::unique_ptr<NewMergeSaveData> record, bool isNew);
    bool MergeIsCurrent() const;
    void DropTables();
    template <class Table, class Task>
    void LoadTable(int themeId, std::string key, const char* name, std::unique_ptr<Table> NewMergeManager::*table,
                   Answer callback, std::function<void(Table&)> prepare = {});
    void CopyStartingBoard(int themeId);
    // Starts `routine` on the bound behaviour; false (logged) without an active one.
    bool StartOnHost(engine::Routine routine, const char* what, engine::RoutineHandle* handle = nullptr);
    engine::Routine CheckRemoveOldRoutine(int themeId);
    engine::Routine DownloadResCoroutine(std::string path, Answer downloadCallback);
    // Answers whether the cache is outdated; empty when the size query failed.
    engine::Routine CheckNeedRemoveRes(std::string path, std::function<void(std::optional<bool>)> callback);
    void Report(bool ok);

    std::unique_ptr<NewMergeSaveData> _newMergeSaveData;
    std::unique_ptr<ItemTable> _items;
    std::unique_ptr<AreaUnlockTable> _areaUnlock;
    std::unique_ptr<CellTable> _defaultAllCells;
    std::unique_ptr<RewardTable> _rewardMap;
    std::unique_ptr<BookTable> _bookTypeData;
    std::unique_ptr<ProgressTable> _progressGiftData;
    engine::Ref<engine::Behaviour> _bindGameObject;
    bool _canCheckLogic = false;
    Answer _checkRemoveOldResCallback;
    engine::RoutineHandle _checkRemoveOldResCourotine;
    bool _isDownloading = false;
    // Grows with every drop of the tables and every reset: a load or a check started before
    // answers nobody.
    int generation_ = 0;
    engine::AssetHandle<engine::Asset> _littleDoorLightHandle;
    SavedRecord<NewMergeSaveData> saveRecord_;
};

}  // namespace tessavel
