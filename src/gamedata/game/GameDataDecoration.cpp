// The facade's decoration-story values, the device-id report and the routines it runs for others.
#include <memory>
#include <utility>

#include "engine/routine/Routine.h"
#include "framework/LogUtility.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

// ---- Decoration story ---------------------------------------------------------------------------

template <class F>
bool GameDataManager::ChangeHelpSave(const char* what, F&& change, bool now) {
    // The setters of the decoration save share this path. Without a loaded save, `change` is not
    // run at all, so its side effects are skipped too, and the result is false; `what` serves only
    // the log line.
    HelpGameSaveData* save = helpSave();
    if (!save) {
        LogUtility::LogWarning("装饰存档尚未加载，忽略修改 {0}", what);
        return false;
    }
    // The change comes before the save request, so even an immediate write holds the new value.
    change(*save);
    HelpGameDataMgr->SaveData(now);
    return true;
}

const tessavel::HelpGameData* GameDataManager::HelpGameData() const {
    const HelpGameSaveData* save = helpSave();
    // Null means either that the save has not loaded or that it holds no story record. The pointer
    // leads into the save itself, not to a copy, which lets RecordOwner::SaveHelpGameData
    // recognise the live record by its address.
    return save && save->HelpGameData ? &*save->HelpGameData : nullptr;
}

void GameDataManager::SetHelpGameData(const tessavel::HelpGameData& data) {
    ChangeHelpSave("HelpGameData", [&](HelpGameSaveData& save) { save.HelpGameData = data; });
}

int GameDataManager::HadShowHelpSceneTalk() const {
    // Before the save has loaded, the getters here answer 0 or false, which a caller cannot tell
    // from a stored 0 or false.
    return helpSave() ? helpSave()->HadShowHelpSceneTalk : 0;
}
void GameDataManager::SetHadShowHelpSceneTalk(int value) {
    ChangeHelpSave("HadShowHelpSceneTalk",
                   [&](HelpGameSaveData& save) { save.HadShowHelpSceneTalk = value; });
}

int GameDataManager::StarCount() const {
    return helpSave() ? helpSave()->StarCount : 0;
}
void GameDataManager::SetStarCount(int value) {
    ChangeHelpSave("StarCount", [&](HelpGameSaveData& save) { save.StarCount = value; });
}

void GameDataManager::AddStarCount(int count, bool now) {
    // The cloud copy is marked dirty inside the change, so a call ignored for want of a loaded
    // save does not mark it.
    auto add = [count](HelpGameSaveData& save) {
        save.StarCount += count;
        GameDataServices::Instance().cloudSave().SetDirty();
    };
    ChangeHelpSave("StarCount", add, now);
}

int GameDataManager::ShowStarCount() const {
    return helpSave() ? helpSave()->ShowStarCount : 0;
}
void GameDataManager::SetShowStarCount(int value) {
    ChangeHelpSave("ShowStarCount", [&](HelpGameSaveData& save) { save.ShowStarCount = value; });
}

bool GameDataManager::IsHadPlayedHGScrollMapUnlockAni() const {
    return helpSave() && helpSave()->IsHadPlayedHGScrollMapUnlockAni;
}
void GameDataManager::SetIsHadPlayedHGScrollMapUnlockAni(bool value) {
    ChangeHelpSave("IsHadPlayedHGScrollMapUnlockAni",
                   [&](HelpGameSaveData& save) { save.IsHadPlayedHGScrollMapUnlockAni = value; });
}

bool GameDataManager::HaveShowEntranceGuide() const {
    return helpSave() && helpSave()->HaveShowEntranceGuide;
}
void GameDataManager::SetHaveShowEntranceGuide(bool value) {
    ChangeHelpSave("HaveShowEntranceGuide",
                   [&](HelpGameSaveData& save) { save.HaveShowEntranceGuide = value; });
}

void GameDataManager::SetDownloadScene(int id, bool isInit) {
    // Without the manager the download calls do nothing and log nothing, and the matching queries
    // answer false.
    if (HelpGameDataMgr) HelpGameDataMgr->SetDownloadScene(id, isInit);
}
void GameDataManager::RemoveDownloadScene(int id) {
    if (HelpGameDataMgr) HelpGameDataMgr->RemoveDownloadScene(id);
}
bool GameDataManager::IsSceneDownloaded(int id) const {
    return HelpGameDataMgr && HelpGameDataMgr->IsSceneDownloaded(id);
}
void GameDataManager::SetDownloadScrollMapImage(int id, bool isInit) {
    if (HelpGameDataMgr) HelpGameDataMgr->SetDownloadScrollMapImage(id, isInit);
}
void GameDataManager::RemoveDownloadScrollMapImage(int id) {
    if (HelpGameDataMgr) HelpGameDataMgr->RemoveDownloadScrollMapImage(id);
}
bool GameDataManager::IsScrollMapImageDownload(int id) const {
    return HelpGameDataMgr && HelpGameDataMgr->IsScrollMapImageDownload(id);
}
bool GameDataManager::IsAllSceneDownloaded() const {
    return HelpGameDataMgr && HelpGameDataMgr->IsAllSceneDownloaded(HelpGameSceneCount);
}
int GameDataManager::GetShowSceneId(int id) const {
    // Without a manager the requested id itself is the scene to show.
    return HelpGameDataMgr ? HelpGameDataMgr->GetShowSceneId(id) : id;
}

std::shared_ptr<engine::Template> GameDataManager::GetHelpGameBgParticleGameObject() {
    return HelpGameDataMgr ? HelpGameDataMgr->GetBgParticleGameObject() : nullptr;
}
std::shared_ptr<engine::Template> GameDataManager::GetHelpGameOutLineGameObject() {
    return HelpGameDataMgr ? HelpGameDataMgr->GetOutLineGameObject() : nullptr;
}
void GameDataManager::ReleaseHelpGameAllGameObject() {
    if (HelpGameDataMgr) HelpGameDataMgr->ReleaseAllGameObject();
}

// ---- Device-id report -----------------------------------------------------------------------------

void GameDataManager::SendDeviceInfoToServer(std::function<void()> callback) {
    // With no root bound there is nothing to run the routine on: the error is logged and the
    // callback is never called.
    engine::Behaviour* root = _bindGameObject.get();
    if (!root) {
        LogUtility::LogError("设备id上报失败: 未绑定根节点");
        return;
    }
    // Only one report runs at a time. A new request stops the running one, whose callback is then
    // dropped, and starts over with its own.
    if (_sendDeviceIdCoroutine.IsRunning()) root->StopCoroutine(_sendDeviceIdCoroutine);
    _sendDeviceIdCoroutine = root->StartCoroutine(CheckSendDeviceId(std::move(callback)));
}

void GameDataManager::StopSendDeviceInfoToServer() {
    engine::Behaviour* root = _bindGameObject.get();
    if (root && _sendDeviceIdCoroutine.IsRunning()) root->StopCoroutine(_sendDeviceIdCoroutine);
}

engine::Routine GameDataManager::CheckSendDeviceId(std::function<void()> callback) {
    // `came` is kept apart from `success` so that a quick refusal can be told from no answer yet.
    struct Answer {
        bool came = false;
        bool success = false;
    };
    // The first send waits a frame, so the callback cannot run inside the SendDeviceInfoToServer
    // call that started the routine.
    co_await engine::Wait::NextFrame();
    while (true) {
        // A fresh record per send, so a late answer to an earlier send changes nothing.
        auto answer = std::make_shared<Answer>();
        // The lambda shares ownership of the record, so an answer arriving after the loop has
        // moved on, or after the routine was stopped, still writes to live memory.
        GameDataServices::Instance().cloudSave().SendDeviceIdToServer([answer](bool success) {
            answer->came = true;
            answer->success = success;
        });
        // An answer given during the call skips this wait. A prompt refusal is therefore retried
        // after 1 second, while a send without an answer is repeated after 1 + 1 = 2 seconds.
        if (!answer->came) co_await engine::Wait::Seconds(1.0f);
        // Success is the only way out of the loop; otherwise it goes on until
        // StopSendDeviceInfoToServer or a new request stops it.
        if (answer->success) {
            if (callback) callback();
            co_return;
        }
        co_await engine::Wait::Seconds(1.0f);
    }
}

// ---- Routines run for others ------------------------------------------------------------------------

engine::Routine GameDataManager::GetLevelDifficultyMaskData(
    LevelDifficultyType difficulty, std::function<void(std::unique_ptr<PieceMaskTable>)> callback) {
    // The routine ends when the GameTools routine does; the table reaches the caller through the
    // callback, which owns it from then on.
    co_await GameTools::GetLevelDifficultyMaskConfig(static_cast<int>(difficulty), std::move(callback));
}

engine::Routine GameDataManager::GetLevelDifficultyMaskForRoundConfig(
    LevelDifficultyType difficulty, std::function<void(std::unique_ptr<PieceMaskTableForRound>)> callback) {
    co_await GameTools::GetLevelDifficultyMaskForRoundConfig(static_cast<int>(difficulty),
                                                             std::move(callback));
}

engine::Routine GameDataManager::CheckMergeShowEnd() {
    // This is a fixed pause that checks no state; a caller waiting on it goes on after 0.3
    // seconds.
    co_await engine::Wait::Seconds(0.3f);
}
engine::Routine GameDataManager::CheckMonopolyShowEnd() {
    co_await engine::Wait::Seconds(0.3f);
}
engine::Routine GameDataManager::CheckLoopActivityReOpen() {
    // Takes one frame and checks no state.
    co_await engine::Wait::NextFrame();
}

}  // namespace tessavel
