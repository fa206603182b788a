/*
 * Keeps the stage game's progress: stages of nine level ids cut in order from a level list, with a
 * separate loop table giving each position its difficulty, mode and award. The save data holds the
 * stages, their start index and the loop index, while completion of a level is asked of
 * GameDataManager. The save must be loaded before stages can be built, and the three tables before
 * levels can be entered. Tables and the board bundle load asynchronously, partly in coroutines on
 * a bound host object, and a generation number lets late results be dropped after a reset.
 */
#include "progression/CompAllLevelGamePlayManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/const/AppConst.h"
#include "board/core/LevelFlow.h"
#include "engine/assets/AssetBundles.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Time.h"
#include "framework/EventManager.h"
#include "framework/LogUtility.h"
#include "framework/RandomU.h"
#include "framework/assets/DownloadSimpleManager.h"
#include "framework/assets/DownloadTaskData.h"
#include "framework/assets/TextureLoadManager.h"
#include "persistence/FileUtility.h"
#include "persistence/TaskManager.h"
#include "base/data/CollectionCaches.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "persistence/FileTasks.h"
#include "platform/DeviceInfo.h"
#include "level/session/LevelSession.h"

namespace tessavel {

CompAllLevelGamePlayManager::CompAllLevelGamePlayManager() = default;
CompAllLevelGamePlayManager::~CompAllLevelGamePlayManager() = default;

namespace {

constexpr int kPrefetchCount = 10;
constexpr int kStageListRoom = 512;
constexpr const char* kImageDownloadSuccess = "ImageDownloadSuccess";
constexpr const char* kImageDownloadFailed = "ImageDownloadFailed";

engine::AssetBundles& Bundles() {
    return engine::AssetStore::Instance().bundles();
}

// Steps the loop index and wraps from the last loop to 0, so the loop table repeats for as long as
// the level list lasts.
int NextLoop(int loop) {
    const int next = loop + 1;
    return next >= CompAllLevelGamePlayManager::kLoopCount ? 0 : next;
}

// Queues one picture with retry on. The named argument decides whether the task carries the
// success and failure notify names.
void QueueImage(int id, bool little, bool named) {
    std::shared_ptr<DownloadImageTask> task = DownloadTaskPools::GetFreeDownloadImageTask();
    DownloadTaskData& d = task->Data;
    d.Link = FileConfig::GetLevelImageDownloadLink(id, little);
    d.SaveFilePath = FileConfig::GetLevelImagePersistentPath(id, little);
    d.Retry = true;
    d.SuccessNotifyName = named ? kImageDownloadSuccess : "";
    d.FailedNotifyName = named ? kImageDownloadFailed : "";
    DownloadSimpleManager::Instance().InsertTask(std::move(task));
}

}  // namespace

// ---- Loading and saving ----------------------------------------------------------------------------

void CompAllLevelGamePlayManager::LoadCompAllLevelGamePlayData(std::function<void()> callback) {
    TaskManager::Instance().AddThreadTask(std::make_shared<LoadCompAllLevelGamePlaySaveDataTask>(
        FileConfig::GetCompAllLevelGamePlaySaveDataPath(true),
        [this, generation = generation_, callback = std::move(callback)](
            std::unique_ptr<CompAllLevelGamePlaySaveData> data, bool isNew) {
            // A reset since the request makes this result stale. It is dropped whole, and the
            // caller's callback is not called either.
            if (generation != generation_) return;
            _compAllLevelGamePlaySaveData = data ? std::move(data) : std::make_unique<CompAllLevelGamePlaySaveData>();
            // A new record starts without stages and is saved at once; building the first stage is
            // left to CheckLevels.
            if (isNew) {
                _compAllLevelGamePlaySaveData->LevelIds.clear();
                SaveData();
            }
            // The data is in place before the callback runs, so the callback may read or change
            // it. Updates of the save start only after it has returned.
            if (callback) callback();
            _canCheckLogic = true;
        }));
}

void CompAllLevelGamePlayManager::Update() {
    Update(engine::Time::deltaTime());
}

void CompAllLevelGamePlayManager::Update(float dt) {
    // Holds back the save's updates until the load has finished.
    if (!_canCheckLogic) return;
    save_.Update(dt);
}

void CompAllLevelGamePlayManager::SaveData() {
    save_.Save(false);
}

void CompAllLevelGamePlayManager::SaveDataInSubThread() {
    save_.Write();
}

// Before the load this gives a shared empty list, so callers need no null check. Otherwise it
// refers into the save data and must not be kept across a change of stages.
const std::vector<std::vector<int>>& CompAllLevelGamePlayManager::GetAllLevels() const {
    static const std::vector<std::vector<int>> kNone;
    return _compAllLevelGamePlaySaveData ? _compAllLevelGamePlaySaveData->LevelIds : kNone;
}

void CompAllLevelGamePlayManager::MarkDirty() {
    GameDataServices::Instance().cloudSave().SetDirty();
}

void CompAllLevelGamePlayManager::SetTablesForTests(std::unique_ptr<LevelList> levels, std::unique_ptr<LoopTable> loops,
                                                   std::unique_ptr<AwardMap> awards) {
    _levelsConfig = std::move(levels);
    _loopConfigConfig = std::move(loops);
    _awardConfig = std::move(awards);
}

void CompAllLevelGamePlayManager::ResetForTests() {
    // Raised first, so that loads still under way find a different number when they report and
    // leave the cleared state alone.
    ++generation_;
    save_.Cancel();
    _levelsConfig.reset();
    _loopConfigConfig.reset();
    _awardConfig.reset();
    _compAllLevelGamePlaySaveData.reset();
    _bindGameObject = nullptr;
    _canCheckLogic = false;
}

// ---- Stages and levels -------------------------------------------------------------------------------

const std::vector<int>* CompAllLevelGamePlayManager::CurrentStage() const {
    // The current stage is the last list stored, whatever CurrStage says. The pointer goes into
    // the save data and is void once stages are added or dropped.
    if (!_compAllLevelGamePlaySaveData || _compAllLevelGamePlaySaveData->LevelIds.empty()) return nullptr;
    return &_compAllLevelGamePlaySaveData->LevelIds.back();
}

bool CompAllLevelGamePlayManager::IsComplete(int levelId) const {
    return GameDataManager::Instance().CheckLevelIsComplete(levelId);
}

// Adds stages until as many are stored as CurrStage asks for, cutting them from LevelStartIndex
// on. With one stage stored, CurrStage 2 and start 9, it adds rows 9 to 17. The start index must
// therefore already point at the first missing stage.
void CompAllLevelGamePlayManager::CheckLevels() {
    CompAllLevelGamePlaySaveData* data = _compAllLevelGamePlaySaveData.get();
    if (!data) return;
    if (!_levelsConfig) {
        LogUtility::LogError("全通关玩法关卡列表未加载");
        return;
    }
    const int length = int(_levelsConfig->size());
    int a = data->LevelStartIndex;
    while (int(data->LevelIds.size()) < data->CurrStage) {
        // A stage is built whole or not at all. In a list of 20 rows a start of 11 still fits, as
        // 11 + 9 is 20, but 12 does not.
        if (a < 0 || a + kStageLevelCount > length) {
            LogUtility::LogWarning("全通关玩法关卡不足一关: 起点 {0}, 共 {1}", a, length);
            return;
        }
        ListCache::List<int> stage = ListCache::GetFreeIntList(kStageListRoom);
        for (int i = 0; i < kStageLevelCount; ++i) stage->push_back((*_levelsConfig)[size_t(a + i)].ID);
        data->LevelIds.push_back(std::move(*stage));
        SaveData();
        a += kStageLevelCount;
    }
}

// Searches the list from the front. The pointer goes into the loaded table and lasts as long as
// that table; null means no table or no such level.
const LevelInfoBaseData* CompAllLevelGamePlayManager::GetLevelInfo(int levelId) const {
    if (!_levelsConfig) return nullptr;
    auto it = std::find_if(_levelsConfig->begin(), _levelsConfig->end(),
                           [levelId](const LevelInfoBaseData& row) { return row.ID == levelId; });
    return it == _levelsConfig->end() ? nullptr : &*it;
}

// A row outside the table, or a table not loaded, is logged and answered with a default row, so
// callers get a usable value without checking.
CompLoopLevelConfig CompAllLevelGamePlayManager::LoopRow(int row) const {
    if (!_loopConfigConfig || row < 0 || row >= int(_loopConfigConfig->size())) {
        LogUtility::LogError("全通关玩法循环配置没有第 " + std::to_string(row) + " 行");
        return {};
    }
    return (*_loopConfigConfig)[size_t(row)];
}

CompLoopLevelConfig CompAllLevelGamePlayManager::GetLevelConfig(int levelId) {
    const std::vector<int>* stage = CurrentStage();
    if (!stage) return LoopRow(0);
    auto it = std::find(stage->begin(), stage->end(), levelId);
    if (it == stage->end()) return LoopRow(0);
    // An index past the last loop goes back to 0 in the loaded data, without a save being asked
    // for here.
    if (_compAllLevelGamePlaySaveData->LoopIndex >= kLoopCount) _compAllLevelGamePlaySaveData->LoopIndex = 0;
    // The row is the loop's block plus the position in the stage: loop 2 and the fifth level give
    // 2 * 9 + 4, row 22. A level outside the current stage was answered with row 0 above.
    return LoopRow(_compAllLevelGamePlaySaveData->LoopIndex * kStageLevelCount + int(it - stage->begin()));
}

std::optional<CompAllLevelGamePlayManager::LevelEntry> CompAllLevelGamePlayManager::GetNextLevelEntry() {
    const std::vector<int>* stage = CurrentStage();
    if (!stage) return std::nullopt;
    // Takes the first unfinished level in stage order, so a gap left earlier is played before
    // later levels.
    auto it = std::find_if(stage->begin(), stage->end(), [this](int id) { return !IsComplete(id); });
    if (it == stage->end()) return std::nullopt;
    const LevelInfoBaseData* info = GetLevelInfo(*it);
    if (!info) {
        LogUtility::LogError("全通关玩法关卡不在列表中: " + std::to_string(*it));
        return std::nullopt;
    }
    const CompLoopLevelConfig row = GetLevelConfig(*it);
    // The level type belongs to the level itself and comes from the level list. Difficulty, mode
    // and activity type belong to the position in the loop, so the same level can play differently
    // there.
    return LevelEntry{*it, LevelType(info->LevelType), LevelDifficultyType(row.LevelDifficulty), GameMode(row.GameMode),
                      ActivityLevelType(row.ActivityLevelType)};
}

void CompAllLevelGamePlayManager::GotoNextLevel() {
    const std::optional<LevelEntry> entry = GetNextLevelEntry();
    if (!entry) return;
    LevelSession::Instance().WaitEnterGame(entry->levelId, entry->levelType, entry->difficulty, false, entry->gameMode, false,
                             entry->activityLevelType);
}

// Without a stage the answer is false, so callers do not take missing data for a finished stage.
bool CompAllLevelGamePlayManager::CheckCurStageAllOver() const {
    const std::vector<int>* stage = CurrentStage();
    return stage && std::all_of(stage->begin(), stage->end(), [this](int id) { return IsComplete(id); });
}

// Counts levelId as finished whether or not it is recorded yet, so this can be asked while that
// level is still being settled. With eight of nine finished and the ninth passed in, the answer is
// true.
bool CompAllLevelGamePlayManager::CheckIsLastLevel(int levelId) const {
    const std::vector<int>* stage = CurrentStage();
    return stage &&
           std::all_of(stage->begin(), stage->end(), [&](int id) { return id == levelId || IsComplete(id); });
}

bool CompAllLevelGamePlayManager::HaveProgress() const {
    const std::vector<std::vector<int>>& stages = GetAllLevels();
    if (stages.empty()) return false;
    // Having a second stage counts as progress by itself; with a single stage, one level finished
    // or begun is enough.
    if (stages.size() >= 2) return true;
    const GameDataManager& facade = GameDataManager::Instance();
    return std::any_of(stages.front().begin(), stages.front().end(), [&](int id) {
        return facade.CheckLevelIsComplete(id) || facade.CheckLevelInProgress(id);
    });
}

int CompAllLevelGamePlayManager::GetCompleteLevelCount() const {
    const std::vector<int>* stage = CurrentStage();
    if (!stage) return 0;
    return int(std::count_if(stage->begin(), stage->end(), [this](int id) { return IsComplete(id); }));
}

int CompAllLevelGamePlayManager::GetAllStageCompleteLevelCount() const {
    const int stages = int(GetAllLevels().size());
    if (stages == 0) return 0;
    // Stages before the current one count as full without being checked. Three stages with 4
    // levels finished in the last give 2 * 9 + 4, that is 22.
    return (stages - 1) * kStageLevelCount + GetCompleteLevelCount();
}

bool CompAllLevelGamePlayManager::EnterNextState() {
    CompAllLevelGamePlaySaveData* data = _compAllLevelGamePlaySaveData.get();
    // Both refusals come before the first change, so a false result leaves the save data as it
    // was.
    if (!data || !_levelsConfig) return false;
    // The next stage needs all nine of its levels after the current stage's nine.
    if (data->LevelStartIndex < 0 ||
        data->LevelStartIndex + 2 * kStageLevelCount > int(_levelsConfig->size()))
        return false;
    // The step award belongs to one stage, so its mark is cleared for the new one.
    data->HaveGetStepAward = false;
    data->CurrStage += 1;
    data->LevelStartIndex += kStageLevelCount;
    data->LoopIndex = NextLoop(data->LoopIndex);
    // Must follow the changes above: CheckLevels adds a stage only when CurrStage exceeds the
    // number stored, and cuts it from the new LevelStartIndex.
    CheckLevels();
    SaveData();
    // Posted once the new stage is stored, so listeners find it through CurrentStage's list.
    EventManager::Instance().PostNameEvent(kRefreshCompStage);
    MarkDirty();
    return true;
}

// Moves the start past the finished levels of the current stage: start 18 with 4 finished becomes
// 22. The count is read from the stored stage, so this has to come before ClearData, which drops
// the stages.
void CompAllLevelGamePlayManager::SyncStartIndex() {
    CompAllLevelGamePlaySaveData* data = _compAllLevelGamePlaySaveData.get();
    if (!data) return;
    data->LevelStartIndex += GetCompleteLevelCount();
    data->LoopIndex = NextLoop(data->LoopIndex);
    SaveData();
}

// Hands the lists' storage back to the pool by moving each one out, then removes the emptied
// entries. The save data must exist; both callers check that first.
void CompAllLevelGamePlayManager::DropStages() {
    for (std::vector<int>& stage : _compAllLevelGamePlaySaveData->LevelIds)
        ListCache::RecycleIntList(std::make_unique<std::vector<int>>(std::move(stage)));
    _compAllLevelGamePlaySaveData->LevelIds.clear();
}

// Copies the given stages into pooled lists in place of the stored ones. CurrStage and the indexes
// stay as they are, and no save is asked for, so both are up to the caller.
void CompAllLevelGamePlayManager::ReplaceStages(std::vector<std::vector<int>> stages) {
    if (!_compAllLevelGamePlaySaveData) return;
    DropStages();
    for (const std::vector<int>& ids : stages) {
        ListCache::List<int> stage = ListCache::GetFreeIntList(kStageListRoom);
        stage->assign(ids.begin(), ids.end());
        _compAllLevelGamePlaySaveData->LevelIds.push_back(std::move(*stage));
    }
}

void CompAllLevelGamePlayManager::ClearData() {
    CompAllLevelGamePlaySaveData* data = _compAllLevelGamePlaySaveData.get();
    if (!data) return;
    // LevelStartIndex and LoopIndex are left out of the clearing, so the next run goes on in the
    // level list and the loop table from where they stand.
    data->InGamePlay = false;
    data->CurrStage = 1;
    DropStages();
    data->LastCompleteLevelId = 0;
    data->HaveShowNewMainLevel = false;
    data->HaveGetStepAward = false;
    SaveData();
}

std::vector<ItemData> CompAllLevelGamePlayManager::AwardOfLoop(int loop) const {
    // The award of a loop is read from the first row of its block: loop 2 reads row 18. An award
    // id that is not in the map gives an empty list.
    const CompLoopLevelConfig row = LoopRow(loop * kStageLevelCount);
    if (!_awardConfig) return {};
    auto it = _awardConfig->find(row.AwardId);
    return it == _awardConfig->end() ? std::vector<ItemData>{} : it->second;
}

std::vector<ItemData> CompAllLevelGamePlayManager::GetAwards() {
    if (!_compAllLevelGamePlaySaveData) return {};
    if (_compAllLevelGamePlaySaveData->LoopIndex >= kLoopCount) _compAllLevelGamePlaySaveData->LoopIndex = 0;
    return AwardOfLoop(_compAllLevelGamePlaySaveData->LoopIndex);
}

std::vector<ItemData> CompAllLevelGamePlayManager::GetAwardsWithStage(int stage) const {
    // Counts loops back or forward from the current stage. With CurrStage 3 and LoopIndex 0, stage
    // 2 gives -1. The remainder keeps its sign in C++, so kLoopCount is added to reach the last
    // loop.
    int k = stage - CurrStage() + LoopIndex();
    k %= kLoopCount;
    if (k < 0) k += kLoopCount;
    return AwardOfLoop(k);
}

int CompAllLevelGamePlayManager::GetTargetStageLastCompleteLevelConfigIndex(int stage) const {
    const std::vector<std::vector<int>>& stages = GetAllLevels();
    // How many stages the asked one lies behind the newest: 0 for the current stage, negative for
    // one not reached yet.
    const int d = int(stages.size()) - stage;
    // Stage numbers start at 1: anything outside the run has no row.
    if (d < 0 || stage < 1) return RandomU::randomInt(1, 19);
    int l = LoopIndex() - d;
    if (l < 0) l = 9;
    const std::vector<int>& ids = stages[size_t(stage - 1)];
    // Walks from the end to find the last finished level, whatever gaps lie before it. The result
    // is a loop table row counted from 1: loop 3 with position 5 gives 3 * 9 + 5 + 1, that is 33.
    for (int p = int(ids.size()) - 1; p >= 0; --p)
        if (IsComplete(ids[size_t(p)])) return l * kStageLevelCount + p + 1;
    return l * kStageLevelCount + 1;
}

// ---- Pictures ----------------------------------------------------------------------------------------

int CompAllLevelGamePlayManager::GetCurrentDownloadStartLevelConfigIndex() const {
    if (!_levelsConfig) return -1;
    int start = LevelStartIndex();
    if (const std::vector<int>* stage = CurrentStage(); stage && !stage->empty()) {
        auto it = std::find_if(stage->begin(), stage->end(), [this](int id) { return !IsComplete(id); });
        // With start 9 and the third level unfinished first, this gives 11. When the whole stage
        // is finished the search ends past its last level, and the result is the first row of the
        // next stage.
        start += int(it - stage->begin());
    }
    // A position outside the list becomes -1, which the caller takes as nothing to download.
    return start >= 0 && start < int(_levelsConfig->size()) ? start : -1;
}

void CompAllLevelGamePlayManager::DownloadNeededConfig() {
    if (!_levelsConfig || !_compAllLevelGamePlaySaveData) return;
    const int start = GetCurrentDownloadStartLevelConfigIndex();
    if (start == -1) return;
    // Covers up to ten levels from the next one to play and may run on into the following stage.
    // It stops early at the end of the list.
    for (int i = 0; i < kPrefetchCount && start + i < int(_levelsConfig->size()); ++i) {
        const int id = (*_levelsConfig)[size_t(start + i)].ID;
        // Pictures already on the device are not queued again, so this can be called repeatedly.
        if (!FileUtility::FileExisted(FileConfig::GetLevelImagePersistentPath(id, false))) {
            LogUtility::Log("全通关玩法，下载 => " + std::to_string(id));
            // Only the level to play next reports its big picture.
            QueueImage(id, false, i == 0);
        }
        if (!GameTools::LevelLittleImageExisted(id)) QueueImage(id, true, true);
    }
}

void CompAllLevelGamePlayManager::CheckDownloadNewLevelsTexture() {
    const std::vector<int>* stage = CurrentStage();
    if (!stage) return;
    for (int id : *stage) TextureLoadManager::Instance().CheckDownloadTexture(id, true);
}

void CompAllLevelGamePlayManager::CheckDownloadNextLevelsTexture() {
    if (!_levelsConfig) return;
    const int next = LevelStartIndex() + kStageLevelCount;
    for (int i = 0; i < kStageLevelCount; ++i) {
        const int index = next + i;
        // Rows past the end are skipped one by one, so a short tail of the list is still asked for
        // even though it cannot form a stage.
        if (index < 0 || index >= int(_levelsConfig->size())) continue;
        TextureLoadManager::Instance().CheckDownloadTexture((*_levelsConfig)[size_t(index)].ID, true);
    }
}

// ---- Resources ---------------------------------------------------------------------------------------

bool CompAllLevelGamePlayManager::StartOnHost(engine::Routine routine, const char* what) {
    // The coroutines need an active, enabled host. Without one nothing starts, and the false
    // result tells the caller to answer its own callback.
    engine::Behaviour* host = _bindGameObject.get();
    // Asked before starting: a routine that ends in its first step leaves an empty handle too.
    if (!host || !host->isActiveAndEnabled()) {
        LogUtility::LogError(std::string("全通关玩法没有可运行的根节点: ") + what);
        return false;
    }
    host->StartCoroutine(std::move(routine));
    return true;
}

void CompAllLevelGamePlayManager::LoadConfigAndCheckRes(std::function<void(bool)> callback) {
    // With everything already there the answer comes at once, inside this call, so callers must be
    // ready for the callback before it returns.
    if (ResDownloadOver() && _levelsConfig && _loopConfigConfig && _awardConfig) {
        if (callback) callback(true);
        return;
    }
    // The routine takes its own copy: without a host the caller still hears the refusal.
    if (!StartOnHost(LoadConfigAndCheckResCoroutine(callback), "LoadConfigAndCheckRes") && callback) callback(false);
}

engine::Routine CompAllLevelGamePlayManager::LoadConfigAndCheckResCoroutine(std::function<void(bool)> callback) {
    // Shared with the callbacks, which may run after this routine is stopped.
    struct Flags {
        bool loadConfigOver = false, loadConfigSuccess = false;
        bool resDonwloadOver = false, resDonwloadSuccess = false;
    };
    auto flags = std::make_shared<Flags>();
    // The tables and the bundle are started together, and either may answer before its call
    // returns. That is why the flags exist before both calls.
    LoadCompAllLevelGamePlayConfig([flags](bool ok) {
        flags->loadConfigOver = true;
        flags->loadConfigSuccess = ok;
    });
    CheckDownloadBaseRes([flags](bool ok) {
        flags->resDonwloadOver = true;
        flags->resDonwloadSuccess = ok;
    });
    // Puts the answer off by at least a frame, even when both parts were ready at once.
    co_await engine::Wait::NextFrame();
    // The plain pointer is good for the whole wait, as the shared flags stay in this coroutine's
    // frame.
    Flags* f = flags.get();
    auto over = engine::Wait::Until([f] { return f->loadConfigOver && f->resDonwloadOver; });
    co_await over;
    // A failure also counts as over, so the wait ends either way and one failed part makes the
    // whole answer false.
    if (callback) callback(flags->loadConfigSuccess && flags->resDonwloadSuccess);
}

// Starts the three tables side by side. Whichever reports last triggers the single answer, which
// is true only if all three succeeded.
void CompAllLevelGamePlayManager::LoadCompAllLevelGamePlayConfig(std::function<void(bool)> callback) {
    struct Flags {
        bool loadLevelListOver = false, loadLevelListSuccess = false;
        bool loadLoopOver = false, loadLoopSuccess = false;
        bool loadAwardListOver = false, loadAwardListSuccess = false;
        std::function<void(bool)> callback;
        void Check() {
            if (!loadLevelListOver || !loadLoopOver || !loadAwardListOver || !callback) return;
            // Once only, even if a load reported twice.
            std::function<void(bool)> done = std::move(callback);
            // Emptied before the call, so a further report arriving during the callback finds
            // nothing left to call.
            callback = nullptr;
            done(loadLevelListSuccess && loadLoopSuccess && loadAwardListSuccess);
        }
    };
    // Each of the three callbacks holds a share of the flags, so they live until the last load
    // lets go of them.
    auto flags = std::make_shared<Flags>();
    flags->callback = std::move(callback);
    LoadLeveList([flags](bool ok) {
        flags->loadLevelListOver = true;
        flags->loadLevelListSuccess = ok;
        flags->Check();
    });
    LoadLoopConfigList([flags](bool ok) {
        flags->loadLoopOver = true;
        flags->loadLoopSuccess = ok;
        flags->Check();
    });
    LoadAwardList([flags](bool ok) {
        flags->loadAwardListOver = true;
        flags->loadAwardListSuccess = ok;
        flags->Check();
    });
}

// Loads one table in two steps, first the text asset by key and then a parse as a task, and stores
// the result in the member that the table argument points to. The callback hears true or false,
// except after a reset, when it is dropped.
template <class Table, class Task>
void CompAllLevelGamePlayManager::LoadTable(const char* key, const char* failure,
                                            std::unique_ptr<Table> CompAllLevelGamePlayManager::*table,
                                            std::function<void(bool)> callback) {
    auto report = [](const std::function<void(bool)>& cb, bool ok) {
        if (cb) cb(ok);
    };
    // A table already loaded is kept and reported at once, so a retry after a partial failure
    // loads only what is still missing.
    if (this->*table) {
        report(callback, true);
        return;
    }
    auto handle = engine::AssetStore::Instance().LoadAsync<engine::TextAsset>(key);
    if (!handle.IsValid()) {
        // An invalid handle brings no completion.
        LogUtility::LogError(failure);
        report(callback, false);
        return;
    }
    handle.Completed([this, generation = generation_, failure, table, report,
                      callback = std::move(callback)](engine::AssetHandle<engine::TextAsset> h) {
        const bool ok = h.Succeeded() && h.Result();
        std::string text = ok ? h.Result()->text() : std::string();
        // The parse works on its own copy of the text.
        h.Release();
        // Checked after the release, so a stale load still gives its handle back.
        if (generation != generation_) return;
        if (!ok) {
            LogUtility::LogError(failure);
            report(callback, false);
            return;
        }
        TaskManager::Instance().AddThreadTask(std::make_shared<Task>(
            std::move(text), [this, generation, table, report, callback](std::unique_ptr<Table> parsed) {
                // Checked a second time, because a reset can also fall between the start of the
                // parse and its result. Storing it then would refill a table just cleared.
                if (generation != generation_) return;
                // Text that does not parse gives an empty table, which counts as loaded.
                this->*table = parsed ? std::move(parsed) : std::make_unique<Table>();
                report(callback, true);
            }));
    });
}

void CompAllLevelGamePlayManager::LoadLeveList(std::function<void(bool)> callback) {
    LoadTable<LevelList, LoadListTDataWithTextTask<LevelInfoBaseData>>(
        kLevelListKey, "关通关玩法关卡配置 加载失败", &CompAllLevelGamePlayManager::_levelsConfig, std::move(callback));
}

void CompAllLevelGamePlayManager::LoadLoopConfigList(std::function<void(bool)> callback) {
    LoadTable<LoopTable, LoadListTDataWithTextTask<CompLoopLevelConfig>>(
        kLoopConfigKey, "关通关玩法循环配置 加载失败", &CompAllLevelGamePlayManager::_loopConfigConfig,
        std::move(callback));
}

void CompAllLevelGamePlayManager::LoadAwardList(std::function<void(bool)> callback) {
    LoadTable<AwardMap, LoadDictionaryTDataWithTextTask<int, std::vector<ItemData>>>(
        kRewardMapKey, "关通关玩法奖励配置 加载失败", &CompAllLevelGamePlayManager::_awardConfig, std::move(callback));
}

void CompAllLevelGamePlayManager::CheckDownloadBaseRes(std::function<void(bool)> downloadCallback) {
    if (ResDownloadOver()) {
        if (downloadCallback) downloadCallback(true);
        return;
    }
    auto downloaded = [this, generation = generation_, downloadCallback](bool ok) {
        // The mark is set only when no reset has come in between, but the caller is answered in
        // both cases.
        if (ok && generation == generation_) SetResDownloadOver(true);
        if (downloadCallback) downloadCallback(ok);
    };
    if (!StartOnHost(DownloadResCoroutine(kBoardBundleKey, downloaded), "CheckDownloadBaseRes") && downloadCallback)
        downloadCallback(false);
}

// The path and the callback are taken by value, so they live in the coroutine's frame and outlast
// the caller's own copies across the waits.
engine::Routine CompAllLevelGamePlayManager::DownloadResCoroutine(std::string path,
                                                                  std::function<void(bool)> downloadCallback) {
    // Refers to the callback kept in this frame, so it stays good after each wait.
    auto answer = [&downloadCallback](bool ok) {
        if (downloadCallback) downloadCallback(ok);
    };
    auto size = Bundles().GetDownloadSize(path);
    // Named: a temporary in a co_await expression is mis-destroyed by g++ 12.
    auto sizeDone = engine::Wait::Until([&size] { return size.IsDone(); });
    co_await sizeDone;
    // Three outcomes: a failed size query is a failure, a size of 0 means nothing is left to fetch
    // and counts as success, and a larger size starts the download.
    if (!size.Succeeded()) {
        answer(false);
    } else if (size.Result() <= 0) {
        answer(true);
    } else {
        if (AppConst::LogOpen) LogUtility::Log("Comp资源 {0} 大小 {1}", path, size.Result());
        auto download = Bundles().Download(path);
        auto downloadDone = engine::Wait::Until([&download] { return download.IsDone(); });
        co_await downloadDone;
        if (!download.Succeeded()) {
            // The error text is read here because the handle is released further down.
            LogUtility::LogError("Comp资源 " + path + " 下载失败" + download.Error());
            answer(false);
        } else {
            if (AppConst::LogOpen) LogUtility::Log("Comp资源 {0} 下载完毕{1}", path, download.IsDone());
            answer(true);
        }
        download.Release();
    }
    // Reached on all three branches, so the size handle is given back whatever the outcome.
    size.Release();
}

engine::Routine CompAllLevelGamePlayManager::CheckNeedRemoveRes(std::string path, std::function<void(bool)> callback) {
    auto size = Bundles().GetDownloadSize(path);
    auto sizeDone = engine::Wait::Until([&size] { return size.IsDone(); });
    co_await sizeDone;
    // A failed query counts as nothing owed, so a bad connection does not cause the cached bundle
    // to be thrown away.
    const bool owed = size.Succeeded() && size.Result() > 0;
    if (callback) callback(owed);
    size.Release();
}

engine::Routine CompAllLevelGamePlayManager::CheckRemoveOldAndDownloadNew(std::function<void()> callback) {
    auto finish = [&callback] {
        if (callback) callback();
    };
    // The device's own answer: the facade's network flag is only set a second into the start-up.
    if (platform::Device::Current().InternetReachability() == platform::NetworkReachability::NotReachable) {
        finish();
        co_return;
    }
    co_await engine::Wait::NextFrame();
    if (ResDownloadOver()) {
        // Lives in this frame while the awaited routine runs, and that routine calls back before
        // it ends, so the value is set when the wait returns.
        bool newer = false;
        co_await CheckNeedRemoveRes(kBoardBundleKey, [&newer](bool owed) { newer = owed; });
        if (newer) {
            Bundles().ClearCache(kBoardBundleKey).Release();
            // Clearing the mark sends the run into the download below, so the old bundle is
            // replaced in the same pass.
            SetResDownloadOver(false);
        }
    }
    if (!ResDownloadOver()) {
        bool downloaded = false;
        co_await DownloadResCoroutine(kBoardBundleKey, [&downloaded](bool ok) { downloaded = ok; });
        // After a failed download the mark stays off, and the next CheckDownloadBaseRes tries
        // again.
        if (downloaded) SetResDownloadOver(true);
    }
    // Called on success and failure alike. It says only that the check is over, and the outcome is
    // read from ResDownloadOver.
    finish();
}

}  // namespace tessavel
