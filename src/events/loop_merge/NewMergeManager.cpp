/*
 * Keeps the merge event's record in memory from load through changes and delayed saves to the
 * reset for a new event. A worker task reads the file and TakeRecord installs the result, filling
 * in collections that are absent. Setters change the live record and arm saveRecord_, whose
 * countdown Update advances while a merge event is current. ClearLoopData returns the progress to
 * its starting values but keeps the store orders. Setters ignore calls made before the load, while
 * the raw collection getters need a loaded record.
 */
#include "events/loop_merge/NewMergeManager.h"

#include <algorithm>
#include <utility>

#include "base/const/AppConst.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/records/RecordTasks.h"
#include "persistence/FileConfig.h"
#include "persistence/TaskManager.h"

namespace tessavel {

// The record is fetched through the lambda at the time of use, so saving follows _newMergeSaveData
// when a load or reset replaces it.
NewMergeManager::NewMergeManager()
    : saveRecord_(&FileConfig::GetNewMergeSaveDataPath,
                  [this]() -> const NewMergeSaveData* { return _newMergeSaveData.get(); }, kSaveDelay,
                  // Room for the id lists; the cell lists are smaller still.
                  SavedRecordOptions<NewMergeSaveData>{}.Capacity(512).BeforeWrite([](NewMergeSaveData& copy) {
                      // A collection the live record lacks is written empty.
                      for (auto* list : {&copy.Cells, &copy.SaveCellData, &copy.AutoJumpCellData})
                          if (!*list) list->emplace();
                      // PaidOrderIds and ProgressPassOrderId are not filled here: they stay absent
                      // until a first order is stored.
                      for (auto* list : {&copy.UnlockIds, &copy.GetAwardIds, &copy.GetAwardTypes, &copy.UnlockAllIds,
                                         &copy.QipaoIds, &copy.ThemeDownloadResList, &copy.BigGuideOverList,
                                         &copy.BigInGuideList})
                          if (!*list) list->emplace();
                      if (!copy.ProgressGiftGetAwardData) copy.ProgressGiftGetAwardData.emplace();
                  })) {}

NewMergeManager::~NewMergeManager() = default;

// The pending save is cancelled before the record goes, and the routine is stopped while its host
// pointer is still set. Raising generation_ cuts off loads and checks that are still running.
void NewMergeManager::ResetForTests() {
    saveRecord_.Cancel();
    if (_bindGameObject && _checkRemoveOldResCourotine) _bindGameObject->StopCoroutine(_checkRemoveOldResCourotine);
    _checkRemoveOldResCourotine = {};
    _newMergeSaveData.reset();
    DropTables();
    _bindGameObject = nullptr;
    _canCheckLogic = false;
    _checkRemoveOldResCallback = nullptr;
    _isDownloading = false;
    ++generation_;
}

void NewMergeManager::Init(engine::Behaviour* host) {
    _bindGameObject = host;
}

// ---- Load and save ---------------------------------------------------------------------------------

void NewMergeManager::LoadNewMergeData(std::function<void()> callback) {
    // The callback may be empty. It runs with the record in place but before _canCheckLogic turns
    // true.
    TaskManager::Instance().AddThreadTask(std::make_shared<records::FlaggedRecordLoadTask<NewMergeSaveData>>(
        FileConfig::GetNewMergeSaveDataPath(true),
        [this, callback = std::move(callback)](std::unique_ptr<NewMergeSaveData> record, bool isNew) {
            TakeRecord(std::move(record), isNew);
            if (callback) callback();
            _canCheckLogic = true;
        }));
}

// A null record counts as new even when isNew is false, so loaded() is true after this returns. If
// isNew comes with a record, that object is kept and given the starting values.
void NewMergeManager::TakeRecord(std::unique_ptr<NewMergeSaveData> record, bool isNew) {
    const bool fresh = isNew || !record;
    _newMergeSaveData = record ? std::move(record) : std::make_unique<NewMergeSaveData>();
    if (AppConst::LogOpen) LogUtility::Log("重新赋值了");
    NewMergeSaveData& r = *_newMergeSaveData;
    // A new player starts with 3 boxes, all 3 already counted as shown, area 1 unlocked and line
    // index 7. Cells stays empty, which is what lets the theme's starting board be copied in
    // later.
    if (fresh) {
        r.Cells.emplace();
        r.SaveCellData.emplace();
        r.UnlockIds.emplace();
        r.GetAwardIds.emplace();
        r.GetAwardTypes.emplace();
        r.UnlockAllIds.emplace();
        r.QipaoIds.emplace();
        r.EarthCount = 1;
        r.HaveUnlockAreaId = 1;
        r.ShowLineIndex = kStartShowLineIndex;
        r.BoxCount = kStartBoxCount;
        r.BoxShowCount = kStartBoxCount;
        r.EndCanShowIcon = true;
        SaveData();
    }
    // Files written before these collections existed lack them.
    Ensure(r.AutoJumpCellData);
    // These additions arm no save, since the step before each write fills absent collections
    // anyway.
    Ensure(r.ProgressGiftGetAwardData);
    Ensure(r.BigGuideOverList);
    Ensure(r.BigInGuideList);
    if (!r.ThemeDownloadResList) {
        r.ThemeDownloadResList.emplace();
        SaveData();
    }
}

// The schedule must be loaded before its activity id is asked for.
bool NewMergeManager::MergeIsCurrent() const {
    const LoopActivityManager& schedule = LoopActivityManager::Instance();
    return schedule.loaded() && schedule.GetLoopActvityId() == LoopActvityId::Merge;
}

void NewMergeManager::Update() {
    Update(engine::Time::deltaTime());
}

void NewMergeManager::Update(float dt) {
    // While another event runs the countdown stands still.
    if (!MergeIsCurrent()) return;
    // A save armed while another event runs stays pending until a merge event is current again or
    // FlushPendingSave is called.
    saveRecord_.Update(dt);
}

// ---- Properties ------------------------------------------------------------------------------------

void NewMergeManager::SetBoxCount(int value) {
    if (!_newMergeSaveData) return;
    _newMergeSaveData->BoxCount = value;
    // Sent after the count is stored, so a listener that reads BoxCount gets the new value. It is
    // sent even when the value did not change, which MergeBoxGrants::NotifyCount depends on.
    EventManager::Instance().PostNameEvent(EventName::UpdateNewMergeItemCount);
    GameDataServices::Instance().cloudSave().SetDirty();
    SaveData();
}

// The list is created with the first order. A known id is not added twice, though the save is
// armed either way. The boxes themselves are added separately by the caller.
void NewMergeManager::AddPaidOrder(const std::string& orderId) {
    if (!_newMergeSaveData || orderId.empty()) return;
    std::vector<std::string>& orders = Ensure(_newMergeSaveData->PaidOrderIds);
    if (std::find(orders.begin(), orders.end(), orderId) == orders.end()) orders.push_back(orderId);
    SaveData();
}

// The flag opens the paid tier for this event; the id outlives it, because ClearLoopData resets
// only the flag.
void NewMergeManager::SetProgressPassOrder(const std::string& orderId) {
    if (!_newMergeSaveData) return;
    _newMergeSaveData->HaveBuyProgressVip = true;
    _newMergeSaveData->ProgressPassOrderId = orderId;
    GameDataServices::Instance().cloudSave().SetDirty();
    SaveData();
}

// The cloud save is not marked here either, so a caller that skips the notification needs a later
// SetBoxCount for that.
void NewMergeManager::UpdateBoxCountWithoutNotify(int count) {
    if (!_newMergeSaveData) return;
    _newMergeSaveData->BoxCount = count;
    SaveData();
}

void NewMergeManager::SetBoxShowCount(int value) {
    if (!_newMergeSaveData) return;
    _newMergeSaveData->BoxShowCount = value;
    EventManager::Instance().FireValueEvent<FunctionType>(EventName::UpdateFunctionBtnRedPoint, FunctionType::NewMerge);
    SaveData();
}

// Needs a loaded record, as GetCells dereferences it unchecked. No save is armed, so the caller
// does that after its last cell.
void NewMergeManager::AddCell(const NewMergeCellData& cell) {
    GetCells().push_back(cell);
    if (AppConst::LogOpen) LogUtility::Log("添加1");
}

// ---- A new event -----------------------------------------------------------------------------------

void NewMergeManager::ClearLoopData() {
    // The getters used below do not check for a missing record, so the reset has to stop here
    // without one.
    if (!_newMergeSaveData) {
        LogUtility::LogError("NewMergeManager.ClearLoopData before the record is loaded");
        return;
    }
    NewMergeSaveData& r = *_newMergeSaveData;
    r.HaveShowNoticePop = false;
    r.LastShowOpenTime = 0;
    // Setters are used instead of plain writes so that the item count and the red point refresh
    // and the cloud save is marked. BoxCount() is already 3 on the next line, so no box counts as
    // unseen.
    SetBoxCount(kStartBoxCount);
    SetBoxShowCount(BoxCount());
    r.LevelIndex = 0;
    r.AutoShowNewMergeGiftTime = 0;
    r.LastShowProgressGiftTime = 0;
    r.HaveShowEnd = false;
    // Left empty on purpose: the new theme's layout is copied only into an empty board.
    GetCells().clear();
    r.HaveUnlockAreaId = 1;
    // Seven rows of seven cells: what a new farm board starts with.
    r.ShowLineIndex = kStartShowLineIndex;
    GetSaveCellData().clear();
    GetAutoJumpCellData().clear();
    r.EarthCount = 1;
    GetUnlockIds().clear();
    GetGetAwardIds().clear();
    GetGetAwardTypes().clear();
    Ensure(r.UnlockAllIds).clear();
    r.CowHaveItemCount = 0;
    r.EndCanShowIcon = true;
    GetQipaoIds().clear();
    r.CurrStageUseMagnetWandCount = 0;
    r.LockAreaCount = 0;
    r.GuideCowLeftCount = 0;
    r.LastAutoShowBuyBoxTime = 0;
    // The pass ends with its event, but PaidOrderIds and ProgressPassOrderId are not touched, so
    // an old order delivered late is still refused.
    r.HaveBuyProgressVip = false;
    GetNewMergeProgressGetAwardDataMap().clear();
    r.ProgressAwardCount = 0;
    r.HaveShowSaveOverBuyBox = false;
    // Unlike the single guide flags, which survive the reset, these two lists start over with each
    // event.
    GetBigGuideOverList().clear();
    GetBigInGuideList().clear();
    // The held tables belong to the theme that ended. Dropping them also makes loads started
    // earlier answer nobody.
    DropTables();
    GameDataManager& data = GameDataManager::Instance();
    // The entry flags live in a different record with its own save, and are skipped when that
    // record is absent.
    if (FragmentData* flags = data.FragmentData.get()) {
        flags->HaveEnterNewMerge = false;
        flags->HaveShowNewMergeIconGuide = false;
        data.SaveFragmentData();
    }
    // The plain assignments above arm nothing themselves, so this call makes sure they reach the
    // file.
    SaveData();
}

}  // namespace tessavel
