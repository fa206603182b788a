/*
 * Keeps the decoration record in memory and routes each request for it. LoadData hands a task to
 * the TaskManager; its completion installs the record, repairs it and arms a save if the repair
 * asks for one. Later changes go to the live record, whose bool answer decides whether the save
 * countdown is armed, and the SavedRecord does the timing as Update passes it the frame time. The
 * effect templates are separate from the record and live in two kept pointers.
 */
#include "gamedata/home/HelpGameDataMgr.h"

#include <utility>

#include "engine/core/Time.h"
#include "framework/assets/ResU.h"
#include "gamedata/home/HelpGameDataTasks.h"
#include "persistence/FileConfig.h"
#include "persistence/TaskManager.h"

namespace tessavel {

namespace {

// A load that gives null leaves the holder empty, so the next request tries the key again.
std::shared_ptr<engine::Template> LoadKept(std::shared_ptr<engine::Template>& held, const char* key) {
    if (!held) held = ResU::LoadAsset<engine::Template>(key);
    return held;
}

// The unload runs only while a template is held, so a second release in a row does nothing.
void ReleaseKept(std::shared_ptr<engine::Template>& held, const char* key) {
    if (!held) return;
    ResU::UnloadAsset(key);
    held.reset();
}

}  // namespace

void HelpGameDataMgr::LoadData(std::function<void()> callback) {
    // The completion captures this, so the manager must outlive the queued task.
    TaskManager::Instance().AddThreadTask(std::make_shared<LoadHelpGameTask>(
        FileConfig::GetHelpGameSaveDataFilePersistentPath(true),
        [this, callback = std::move(callback)](std::unique_ptr<tessavel::HelpGameSaveData> data) {
            // The record is replaced whole, so pointers taken earlier from LiveHelpGameData do not
            // survive another load.
            HelpGameSaveData = data ? std::move(data) : std::make_unique<tessavel::HelpGameSaveData>();
            // The repair comes before the callback, so the callback sees filled lists.
            if (HelpGameSaveData->CheckData()) SaveData(false);
            if (callback) callback();
        }));
}

void HelpGameDataMgr::SaveData(bool now) {
    save_.Save(now);
}

void HelpGameDataMgr::Update() {
    Update(engine::Time::deltaTime());
}

void HelpGameDataMgr::Update(float dt) {
    save_.Update(dt);
}

void HelpGameDataMgr::SaveDataInSubThread() {
    save_.Write();
}

void HelpGameDataMgr::DropRunTimeState(tessavel::HelpGameSaveData& copy) {
    if (!copy.HelpGameData) return;
    copy.HelpGameData->mHelpModule = false;
    copy.HelpGameData->mHasShowGuideFinger = false;
}

// ---- Forwarded to the live record --------------------------------------------------------------

void HelpGameDataMgr::SetDownloadScene(int id, bool isInit) {
    // The null test comes first, so nothing is touched before the load. With isInit true the
    // record answers false and no save is armed.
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
    // Before the load even an id below 1 comes back unchanged; afterwards the record maps it to
    // the current chapter.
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

void HelpGameDataMgr::ReleaseAllGameObject() {
    ReleaseKept(_bgParticle, BgParticleKey);
    ReleaseKept(_bgOutline, OutLineKey);
}

}  // namespace tessavel
