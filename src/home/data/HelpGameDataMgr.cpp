/*
 * Owns the live decoration save and moves it to and from disk through background tasks. Changes go
 * to the live record and arm a countdown, which Update runs down before a copy is handed to a save
 * task. Until a load has filled the record, queries give fallback values and changes are dropped.
 * The two effect templates are held here as well, from first use until they are released together.
 */
#include "home/data/HelpGameDataMgr.h"

#include <utility>

#include "engine/core/Time.h"
#include "framework/assets/ResU.h"
#include "home/data/HelpGameDataTasks.h"
#include "persistence/FileConfig.h"
#include "persistence/TaskManager.h"
#include "persistence/base/RecordCaches.h"
#include "persistence/records/RecordPools.h"

namespace tessavel {

namespace {

// Not a limit on what is saved: the assign in CopyList takes the whole source list, whatever its
// length.
constexpr int kListCapacity = 512;

// An absent list stays absent in the copy.
void CopyList(std::optional<std::vector<std::int32_t>>& into,
              const std::optional<std::vector<std::int32_t>>& from) {
    if (!from) {
        into.reset();
        return;
    }
    records::TakeList(into, kListCapacity);
    into->assign(from->begin(), from->end());
}

// A load that gives nothing leaves the slot empty, so the next call tries again.
std::shared_ptr<engine::Template> LoadKept(std::shared_ptr<engine::Template>& held, const char* key) {
    if (!held) held = ResU::LoadAsset<engine::Template>(key);
    return held;
}

void ReleaseKept(std::shared_ptr<engine::Template>& held, const char* key) {
    // The test pairs each unload with a load that succeeded; a second release does nothing.
    if (!held) return;
    ResU::UnloadAsset(key);
    held.reset();
}

}  // namespace

void ReturnToPools(std::unique_ptr<HelpGameSaveData> data) {
    if (!data) return;
    // The list must be taken out before the reset below, which destroys the progress record
    // together with what it still holds.
    if (data->HelpGameData) records::RecycleList(data->HelpGameData->mHadDecoratedIdList);
    data->HelpGameData.reset();
    records::RecycleList(data->HadDownloadedSceneList);
    records::RecycleList(data->HadDownloadScrollMapImageList);
    SaveDataCache::RecycleData(std::move(data));
}

void HelpGameDataMgr::LoadData(std::function<void()> callback) {
    TaskManager::Instance().AddThreadTask(std::make_shared<LoadHelpGameTask>(
        FileConfig::GetHelpGameSaveDataFilePersistentPath(true),
        [this, callback = std::move(callback)](std::unique_ptr<tessavel::HelpGameSaveData> data) {
            // From here on the live record is never null, even when the task delivers nothing. It
            // is in place before the callback runs, so the callback can use it.
            HelpGameSaveData = data ? std::move(data) : std::make_unique<tessavel::HelpGameSaveData>();
            if (HelpGameSaveData->CheckData()) SaveData(false);
            if (callback) callback();
        }));
}

// Each delayed request starts the countdown afresh, so a burst of changes ends in one write. An
// immediate save clears the countdown, or the same data would be written again when it ran out.
void HelpGameDataMgr::SaveData(bool now) {
    if (!now) {
        _saveDataLeftTime = SaveDelay;
        return;
    }
    _saveDataLeftTime = 0;
    SaveDataInSubThread();
}

void HelpGameDataMgr::Update() {
    Update(engine::Time::deltaTime());
}

void HelpGameDataMgr::Update(float dt) {
    // Zero or less means that no save is waiting. With 0.02 left and a step of 0.03 the countdown
    // falls to -0.01, is set back to 0 and the save goes out once.
    if (_saveDataLeftTime <= 0) return;
    _saveDataLeftTime -= dt;
    if (_saveDataLeftTime > 0) return;
    _saveDataLeftTime = 0;
    SaveDataInSubThread();
}

// Writes at once only if a delayed save is waiting; otherwise there is nothing to flush.
void HelpGameDataMgr::FlushPendingSave() {
    if (_saveDataLeftTime > 0) SaveData(true);
}

// The task gets its own copy, so the live record can go on changing while the file is written.
// Fields are copied one by one: a new saved field needs a line here, or its live value never
// reaches the file.
void HelpGameDataMgr::SaveDataInSubThread() {
    if (!HelpGameSaveData) return;
    const tessavel::HelpGameSaveData& live = *HelpGameSaveData;
    auto copy = SaveDataCache::GetFreeData<tessavel::HelpGameSaveData>();
    if (live.HelpGameData) {
        const tessavel::HelpGameData& from = *live.HelpGameData;
        tessavel::HelpGameData& to = copy->HelpGameData.emplace();
        // Decoration mode and the guide finger are run-time state: the file always carries false.
        to.mHelpModule = false;
        to.mHasShowGuideFinger = false;
        to.mCurrentHelpSceneId = from.mCurrentHelpSceneId;
        to.mHadGetFinishBoxSceneId = from.mHadGetFinishBoxSceneId;
        to.mGuideStep = from.mGuideStep;
        CopyList(to.mHadDecoratedIdList, from.mHadDecoratedIdList);
        to.mLastLevelWinStarCount = from.mLastLevelWinStarCount;
        to.mMaxFinishHelpSceneId = from.mMaxFinishHelpSceneId;
        to.mMaxVideoPlayedSceneId = from.mMaxVideoPlayedSceneId;
    } else {
        // The copy comes from a cache, so an absent progress record is cleared explicitly.
        copy->HelpGameData.reset();
    }
    CopyList(copy->HadDownloadedSceneList, live.HadDownloadedSceneList);
    CopyList(copy->HadDownloadScrollMapImageList, live.HadDownloadScrollMapImageList);
    copy->IsHadPlayedHGScrollMapUnlockAni = live.IsHadPlayedHGScrollMapUnlockAni;
    copy->StarCount = live.StarCount;
    copy->ShowStarCount = live.ShowStarCount;
    copy->HaveShowEntranceGuide = live.HaveShowEntranceGuide;
    copy->HadShowHelpSceneTalk = live.HadShowHelpSceneTalk;
    TaskManager::Instance().AddThreadTask(std::make_shared<SaveHelpGameDataTask>(std::move(copy)));
}

// ---- Forwarded to the live record --------------------------------------------------------------

void HelpGameDataMgr::SetDownloadScene(int id, bool isInit) {
    // The record's result decides whether a save is armed, so a call that reports no change costs
    // no write.
    if (HelpGameSaveData && HelpGameSaveData->SetDownloadScene(id, isInit)) SaveData(false);
}

void HelpGameDataMgr::RemoveDownloadScene(int id) {
    if (HelpGameSaveData && HelpGameSaveData->RemoveDownloadScene(id)) SaveData(false);
}

void HelpGameDataMgr::SetDownloadScrollMapImage(int id, bool isInit) {
    if (HelpGameSaveData && HelpGameSaveData->SetDownloadScrollMapImage(id, isInit)) SaveData(false);
}

void HelpGameDataMgr::RemoveDownloadScrollMapImage(int id) {
    if (HelpGameSaveData && HelpGameSaveData->RemoveDownloadScrollMapImage(id)) SaveData(false);
}

bool HelpGameDataMgr::IsSceneDownloaded(int id) const {
    return HelpGameSaveData && HelpGameSaveData->IsSceneDownloaded(id);
}

bool HelpGameDataMgr::IsScrollMapImageDownload(int id) const {
    return HelpGameSaveData && HelpGameSaveData->IsScrollMapImageDownload(id);
}

bool HelpGameDataMgr::IsAllSceneDownloaded(int maxCount) const {
    return HelpGameSaveData && HelpGameSaveData->IsAllSceneDownloaded(maxCount);
}

int HelpGameDataMgr::GetShowSceneId(int id) const {
    // Before the load the id is handed back as it came.
    return HelpGameSaveData ? HelpGameSaveData->GetShowSceneId(id) : id;
}

int HelpGameDataMgr::GetCurrHelpSceneId() const {
    return HelpGameSaveData ? HelpGameSaveData->CurrentHelpSceneId() : 1;
}

// ---- Effect templates --------------------------------------------------------------------------

std::shared_ptr<engine::Template> HelpGameDataMgr::GetBgParticleGameObject() {
    return LoadKept(_bgParticle, BgParticleKey);
}

std::shared_ptr<engine::Template> HelpGameDataMgr::GetOutLineGameObject() {
    return LoadKept(_bgOutline, OutLineKey);
}

// Both slots end up empty, and the next request for either template loads it again.
void HelpGameDataMgr::ReleaseAllGameObject() {
    ReleaseKept(_bgParticle, BgParticleKey);
    ReleaseKept(_bgOutline, OutLineKey);
}

}  // namespace tessavel
