/*
 * Turns one saved number, CurrIndex, into answers about progress along the level list, and applies
 * the changes to it. LoadData fills the list first and the record second; until the record is
 * there the setters do nothing and GetCurrentCanPlayIndex answers -1. CurrIndex is both the count
 * of levels won and the index of the row to play, so it equals the list size once the last row is
 * won. Changes are written to the record and then handed to save_, which Update counts down. The
 * prefetch and the entry both start from GetCurrentCanPlayIndex and stop when it gives no row.
 */
#include "progression/ActivityManager.h"

#include <algorithm>
#include <utility>

#include "base/const/AppConst.h"
#include "board/core/LevelFlow.h"
#include "engine/core/Time.h"
#include "framework/LogUtility.h"
#include "framework/assets/DownloadSimpleManager.h"
#include "framework/assets/DownloadTaskData.h"
#include "persistence/FileUtility.h"
#include "persistence/TaskManager.h"
#include "base/data/CollectionCaches.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/tables/ConfigTableLoader.h"
#include "platform/DeviceInfo.h"
#include "level/session/LevelSession.h"

namespace tessavel {

ActivityManager::ActivityManager() = default;
ActivityManager::~ActivityManager() = default;

namespace {

constexpr const char* kImageDownloadSuccess = "ImageDownloadSuccess";
constexpr const char* kImageDownloadFailed = "ImageDownloadFailed";
constexpr const char* kConfigDownloadSuccess = "ActivityConfigDownloadSuccess";
constexpr const char* kConfigDownloadFailed = "ActivityConfigDownloadFailed";

bool Online() {
    return platform::Device::Current().InternetReachability() != platform::NetworkReachability::NotReachable;
}

// Puts a download at the head of the queue; the manager skips a file that is already queued.
template <class Task>
void Queue(std::shared_ptr<Task> task, std::string link, std::string path, bool named, const char* success,
           const char* failed) {
    // A reference into the task itself, so each field has to be set before the task is moved into
    // the queue on the last line.
    DownloadTaskData& d = task->Data;
    d.Link = std::move(link);
    d.SaveFilePath = std::move(path);
    d.Retry = true;
    d.SuccessNotifyName = named ? success : "";
    d.FailedNotifyName = named ? failed : "";
    DownloadSimpleManager::Instance().InsertTask(std::move(task));
}

}  // namespace

// ---- Loading and saving ----------------------------------------------------------------------------

void ActivityManager::LoadData(std::function<void()> callback) {
    LoadData(_bindGameObject.get(), std::move(callback));
}

void ActivityManager::LoadData(engine::Behaviour* behaviour, std::function<void()> callback) {
    _bindGameObject = behaviour;
    // The generation is captured at the call and compared in both callbacks. A ResetForTests in
    // between raises generation_, and the late result is dropped without touching the list or the
    // record and without running the caller's callback.
    ConfigTableLoader::Load<LevelInfoActivityData>(
        kLevelListKey, [this, generation = generation_, callback = std::move(callback)](
                           std::unique_ptr<std::vector<LevelInfoActivityData>> rows) mutable {
            if (generation != generation_) return;
            // A list that did not load becomes an empty one and the load goes on to the record, so
            // the callback still runs.
            _levelList = rows ? std::move(*rows) : std::vector<LevelInfoActivityData>{};
            if (_levelList.empty()) LogUtility::LogWarning("主线关卡列表为空: {0}", kLevelListKey);
            TaskManager::Instance().AddThreadTask(std::make_shared<LoadActivityDataTask>(
                FileConfig::GetActivityDataFilePersistentPath(true),
                [this, generation, callback = std::move(callback)](std::unique_ptr<ActivitySaveData> data) {
                    if (generation != generation_) return;
                    // Without a stored record a default one takes its place; from here until a
                    // reset the setters have something to write to.
                    _activitySaveData = data ? std::move(data) : std::make_unique<ActivitySaveData>();
                    if (callback) callback();
                }));
        });
}

void ActivityManager::Update() {
    Update(engine::Time::deltaTime());
}

void ActivityManager::Update(float dt) {
    save_.Update(dt);
}

void ActivityManager::SaveDataInSubThread() {
    save_.Write();
}

void ActivityManager::SaveData() {
    save_.Save(false);
}

// The pending save is cancelled along with the record, because save_ reads the record through a
// pointer that is null after this.
void ActivityManager::ResetForTests() {
    ++generation_;
    save_.Cancel();
    _levelList.clear();
    _activitySaveData.reset();
    _bindGameObject = nullptr;
}

// ---- Queries -----------------------------------------------------------------------------------------

const LevelInfoActivityData* ActivityManager::GetLevelInfo(int index) const {
    // A negative index gives null, so the -1 of GetCurrentCanPlayIndex can be passed straight in.
    // The pointer leads into _levelList and holds only until a load or reset replaces the rows;
    // copy the row to keep it longer.
    if (index < 0 || index >= int(_levelList.size())) return nullptr;
    return &_levelList[size_t(index)];
}

int ActivityManager::GetCurrentCanPlayIndex() const {
    if (!_activitySaveData) return -1;
    const int index = _activitySaveData->CurrIndex;
    // Past the last row there is nothing to play: with 100 rows, CurrIndex 99 gives 99 and
    // CurrIndex 100 gives -1. A stored -1 comes back as -1 too.
    return index < int(_levelList.size()) ? index : -1;
}

int ActivityManager::GetCurrentMaxCompleteLevelCount() const {
    return _activitySaveData ? _activitySaveData->CurrIndex : 0;
}

int ActivityManager::GetCompleteLevelCount() const {
    // The record has no upper limit, so a CurrIndex beyond the list is cut to the number of rows.
    return std::min(GetCurrentMaxCompleteLevelCount(), int(_levelList.size()));
}

int ActivityManager::GetEmailShowLevel() const {
    return GetCompleteLevelCount();
}

int ActivityManager::GetTotalLevelCount() const {
    return int(_levelList.size());
}

int ActivityManager::GetLastLevelIndex() const {
    return int(_levelList.size()) - 1;
}

bool ActivityManager::CheckAllOver() const {
    const int index = GetCurrentMaxCompleteLevelCount();
    // Uses the raw CurrIndex rather than the playable index, so a stored -1 counts as finished.
    // With no record the index reads 0, which is finished only when the list is empty.
    return index == -1 || index >= int(_levelList.size());
}

bool ActivityManager::CurrLevelIsInProgress() const {
    const LevelInfoActivityData* row = GetLevelInfo(GetCurrentCanPlayIndex());
    // The board save is looked up by the row's ID, which is not the same thing as its index on the
    // path.
    return row && GameDataManager::Instance().CheckHaveLevelSaveData(row->ID);
}

int ActivityManager::GetShowLevel(int level) const {
    // Turns a zero-based index into the number shown to the player without passing the total: with
    // 100 rows, 99 shows as 100 and 100 stays 100.
    return level < int(_levelList.size()) ? level + 1 : level;
}

// Counts how many levels from the current one on must be won to collect pieceCount pieces. With
// awards of 2 each, 5 pieces go 3, 1, -1 and give 3 levels, while 4 go 2, 0 and give 2. If the
// rows run out first, the result is the number of rows left. On an unfinished path it is at least
// 1, even for a count of 0.
int ActivityManager::GetLevelCountWithPieceCount(int pieceCount) const {
    if (CheckAllOver()) return 0;
    int count = 0;
    for (int i = std::max(0, GetCurrentMaxCompleteLevelCount()); i < int(_levelList.size()); ++i) {
        pieceCount -= _levelList[size_t(i)].PieceAward;
        ++count;
        if (pieceCount < 1) break;
    }
    return count;
}

bool ActivityManager::CanShowMainNextLevel() const {
    return GameDataManager::Instance().KeepGameData.CanShowMainNextLevel && GetCurrentCanPlayIndex() > 10;
}

int ActivityManager::GetLevelDifficulty(int index) const {
    const LevelInfoActivityData* row = GetLevelInfo(index);
    return row ? row->LevelDifficulty : -1;
}

// ---- Changes -----------------------------------------------------------------------------------------

void ActivityManager::CompleteLevel() {
    if (!_activitySaveData) return;
    // May step past the last row; that is how the path becomes finished. Calling it twice for one
    // win would skip a level, as nothing here checks which level was won.
    ++_activitySaveData->CurrIndex;
    GameDataServices::Instance().cloudSave().SetDirty();
    save_.Save(true);
}

void ActivityManager::SetCurIndex(int index) {
    if (!_activitySaveData) return;
    // -1 is accepted and reads as a finished path; anything lower is logged and leaves the record
    // as it was. There is no check against the list size.
    if (index < -1) {
        LogUtility::LogWarning("主线关卡进度无效，已忽略: {0}", index);
        return;
    }
    _activitySaveData->CurrIndex = index;
    SaveData();
}

void ActivityManager::SetFlag(bool ActivitySaveData::*field, bool value, bool markDirty) {
    if (!_activitySaveData) return;
    // unique_ptr has no ->* operator, hence the get().
    _activitySaveData.get()->*field = value;
    if (markDirty) GameDataServices::Instance().cloudSave().SetDirty();
    SaveData();
}

namespace {
// Maps a level kind to its flag in the record. A kind without a case here yields null, which makes
// HaveShown answer false and SetShown do nothing.
bool ActivitySaveData::*GuideFlag(LevelKindGuide guide) {
    switch (guide) {
        case LevelKindGuide::Canju:
            return &ActivitySaveData::HaveShowCanjuGuide;
        case LevelKindGuide::CanjuScale:
            return &ActivitySaveData::HaveShowCanjuScaleGuide;
        case LevelKindGuide::Tukuai:
            return &ActivitySaveData::HaveShowtukuaiGuide;
        case LevelKindGuide::Blank:
            return &ActivitySaveData::HaveShowBlankGuide;
        case LevelKindGuide::Ring:
            return &ActivitySaveData::HaveShowRingGuide;
        case LevelKindGuide::Block:
            return &ActivitySaveData::HaveShowBlockGuide;
        case LevelKindGuide::Count:
            break;
    }
    return nullptr;
}
}  // namespace

bool ActivityManager::HaveShown(LevelKindGuide guide) const {
    bool ActivitySaveData::*field = GuideFlag(guide);
    // The null test has to come first, since reading through a null member pointer is undefined.
    return field && Flag(field);
}

void ActivityManager::SetShown(LevelKindGuide guide) {
    if (bool ActivitySaveData::*field = GuideFlag(guide)) SetFlag(field, true, true);
}

// ---- Files -------------------------------------------------------------------------------------------

void ActivityManager::DownloadNeededConfig() {
    const int p = GetCurrentCanPlayIndex();
    // Leaves before the pooled list is taken. Below that point the loop uses break, not return, so
    // that the list gets back to the pool.
    if (p == -1) return;
    ListCache::List<int> builtIn = ListCache::GetFreeIntList(AppConst::PreDownloadActivityLevelCount);
    for (int i = 0; i < AppConst::PreDownloadActivityLevelCount; ++i) {
        const int index = p + i;
        // Rows that ship in the package are only collected here, not downloaded. With ten such
        // rows and p at 8, indices 8 and 9 are collected and the queue gets 10 onwards.
        if (index < AppConst::ActiityInsideLevelCount) {
            builtIn->push_back(index);
            continue;
        }
        const LevelInfoActivityData* row = GetLevelInfo(index);
        // The window reaches past the end of the path; the later indices have no rows either.
        if (!row) break;
        const int id = row->ID;
        // Only the level to play next names its picture and configuration events.
        const bool next = i == 0;
        if (!FileUtility::FileExisted(FileConfig::GetLevelImagePersistentPath(id, false)))
            Queue(DownloadTaskPools::GetFreeDownloadImageTask(), FileConfig::GetLevelImageDownloadLink(id, false),
                  FileConfig::GetLevelImagePersistentPath(id, false), next, kImageDownloadSuccess,
                  kImageDownloadFailed);
        // The thumbnail is checked apart from the full picture and names its events for each
        // level, not just for the next one.
        if (!GameTools::LevelLittleImageExisted(id))
            Queue(DownloadTaskPools::GetFreeDownloadImageTask(), FileConfig::GetLevelImageDownloadLink(id, true),
                  FileConfig::GetLevelImagePersistentPath(id, true), true, kImageDownloadSuccess,
                  kImageDownloadFailed);
        if (!FileUtility::FileExisted(FileConfig::GetActivityLevelConfigPersistentPath(id)))
            Queue(DownloadTaskPools::GetFreeDownloadFileTask(), FileConfig::GetActivitiesConfigDownloadLink(id),
                  FileConfig::GetActivityLevelConfigPersistentPath(id), next, kConfigDownloadSuccess,
                  kConfigDownloadFailed);
    }
    if (!builtIn->empty()) {
        // Only the first collected row is copied in this call. The copy is a routine and needs a
        // behaviour to run on; without one it is logged and skipped.
        if (_bindGameObject)
            _bindGameObject->StartCoroutine(GameTools::CopyAssetFromStreamingAssets(builtIn->front(), {}));
        else
            LogUtility::LogError("ActivityManager: no behaviour runs the package copy");
    }
    ListCache::RecycleIntList(std::move(builtIn));
}

// Takes the level's ID, not its path index; both are plain ints, so a mix-up would delete another
// level's files.
void ActivityManager::RemoveUnusedImageAndConfig(int levelId) {
    FileUtility::RemoveFile(FileConfig::GetActivityLevelConfigPersistentPath(levelId));
    FileUtility::RemoveFile(FileConfig::GetLevelImagePersistentPath(levelId, false));
    GameDataManager::Instance().RemoveLevelSaveDataFile(levelId);
}

// ---- Entry -------------------------------------------------------------------------------------------

bool ActivityManager::CheckCanEnterNextLevel() {
    const LevelInfoActivityData* row = GetLevelInfo(GetCurrentCanPlayIndex());
    if (!row) return false;
    // Being online is enough, whatever is on disk, because the loading screen can fetch what is
    // missing.
    if (Online()) return true;
    if (FileUtility::FileExisted(FileConfig::GetLevelImagePersistentPath(row->ID, false)) &&
        FileUtility::FileExisted(FileConfig::GetActivityLevelConfigPersistentPath(row->ID)))
        return true;
    GameDataServices::Instance().tips().ShowNetworkTipAtCentre();
    return false;
}

void ActivityManager::EnterNextLevel() {
    const int index = GetCurrentCanPlayIndex();
    const LevelInfoActivityData* row = GetLevelInfo(index);
    if (!row) return;
    // Works on a copy, so the path index is filled in for this entry without changing the shared
    // list row.
    LevelInfoActivityData entry = *row;
    entry.ActivityLevelIndex = index;
    StartEnter(entry);
}

void ActivityManager::StartEnter(const LevelInfoActivityData& row) {
    LevelSession::Instance().EnterActivityLevel(row);
}

bool GameTools::CheckCanEnterNextLevel() {
    return ActivityManager::Instance().CheckCanEnterNextLevel();
}

}  // namespace tessavel
