#pragma once
// Owner of the decoration save: loads it through the worker, saves it (a SavedRecord) one second
// after the last change (or at once), and keeps the two effect templates of an affordable decoration
// button. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Template.h"
#include "gamedata/home/HelpGameSaveData.h"
#include "persistence/FileConfig.h"
#include "gamedata/records/SavedRecord.h"

namespace tessavel {

class HelpGameDataMgr {
public:
    static constexpr float SaveDelay = 1.0f;
    static constexpr const char* BgParticleKey = "Prefabs/DecorationBtnBgParticle";
    static constexpr const char* OutLineKey = "Prefabs/DecorationBtnOutLine";

    // Null until the load has called back.
    std::unique_ptr<tessavel::HelpGameSaveData> HelpGameSaveData;

    // The live progress record; null before the load.
    tessavel::HelpGameData* LiveHelpGameData() {
        return HelpGameSaveData && HelpGameSaveData->HelpGameData ? &*HelpGameSaveData->HelpGameData : nullptr;
    }

    void LoadData(std::function<void()> callback);
    // now: cancels the countdown and queues the save at once; else (re)starts the 1 s countdown.
    void SaveData(bool now);
    void Update();
    void Update(float dt);
    // Queues a save of a private copy; nothing before the record is loaded.
    void SaveDataInSubThread();
    bool HasPendingSave() const { return save_.HasPendingSave(); }
    // The record as it is now, as one part of a payment; empty before the load.
    JournalPart SnapshotForPayment() { return save_.Snapshot(); }
    // Saves at once when a countdown is running (pause and quit).
    void FlushPendingSave() { save_.FlushPendingSave(); }

    // Forwarded to the live record; each change arms the save as the record asks. Before the load
    // the queries answer false (GetShowSceneId: the id) and changes do nothing.
    void SetDownloadScene(int id, bool isInit);
    void RemoveDownloadScene(int id);
    void SetDownloadScrollMapImage(int id, bool isInit);
    void RemoveDownloadScrollMapImage(int id);
    bool IsSceneDownloaded(int id) const;
    bool IsScrollMapImageDownload(int id) const;
    bool IsAllSceneDownloaded(int maxCount) const;
    int GetShowSceneId(int id) const;
    int GetCurrHelpSceneId() const;

    // The effect templates, loaded by key on first use and kept; null when the key cannot load.
    std::shared_ptr<engine::Template> GetBgParticleGameObject();
    std::shared_ptr<engine::Template> GetOutLineGameObject();
    // Releases both; the next request loads again.
    void ReleaseAllGameObject();

    float saveDataLeftTime() const { return save_.leftTime(); }

private:
    // Decoration mode and the guide finger are run-time state: the file always carries false.
    static void DropRunTimeState(tessavel::HelpGameSaveData& copy);

    SavedRecord<tessavel::HelpGameSaveData> save_{
        &FileConfig::GetHelpGameSaveDataFilePersistentPath, [this] { return HelpGameSaveData.get(); },
        SaveDelay, SavedRecord<tessavel::HelpGameSaveData>::Options().BeforeWrite(&DropRunTimeState)};
    std::shared_ptr<engine::Template> _bgParticle;
    std::shared_ptr<engine::Template> _bgOutline;
};

}  // namespace tessavel
