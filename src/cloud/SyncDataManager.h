#pragma once
// The cloud save: a signed-in player's progress kept as two documents in the cloud document store,
// uploaded behind a device check, fetched and summarised for the player's choice, restored on
// request, and deleted with the account. Main thread only.
//
//   "AllUsers/<user id>/Data/AllModel"  every synchronised key, "SaveData.TimeStamp" added last
//   "AllUsers/<user id>/Data/Device"    "Device.Id" of the device that claimed the account
//
// Features mark the save dirty (SetDirty); the first mark starts a countdown of SYNC_MAX_TIME
// seconds which, once started, restarts at every tick for the rest of the run. A tick with a mark
// checks the Device document and, when this device may upload, writes the whole AllModel document
// (replacing what was there). Uploads are enabled only once this run has claimed the account or
// found it unclaimed or its own; another device's id switches them off for the run while marks
// keep accumulating. The mark is cleared when the document is assembled and set again when the
// upload fails, so a failed upload is tried again at the next tick and a change made while an
// upload is in flight goes with the next one.
//
// A user id is 1 to 64 letters and digits; any other id names no document (refused and logged),
// so no request is ever made for it.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cloud/AccountLoginManager.h"
#include "cloud/FragmentDataServiceModel.h"
#include "cloud/UserDataServiceModel.h"
#include "framework/Singleton.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/game/ServiceModel.h"
#include "gamedata/seams/AppServices.h"
#include "platform/CloudDocumentStore.h"

namespace tessavel {

class SyncDataManager final : public Singleton<SyncDataManager>,
                              public ICloudSave,
                              public ICloudAccountData,
                              public ICloudStartCheck {
public:
    static constexpr const char* kTimeStamp = "SaveData.TimeStamp";
    static constexpr const char* kDeviceId = "Device.Id";
    static constexpr int kDocumentCapacity = 512;
    static constexpr int kSummaryCapacity = 16;
    static constexpr size_t kMaxUserIdLength = 64;
    static constexpr float SYNC_MAX_TIME = 300.0f;
    // What SetDirtyAndSyncNow leaves of the countdown: the upload starts on the next frame.
    static constexpr float kSyncNowTime = 0.01f;

    // A fetch's failure codes.
    static constexpr int kNotSignedIn = 5;
    static constexpr int kNoUserId = 6;
    static constexpr int kReadCancelled = 7;
    static constexpr int kReadFailed = 8;

    // The cloud summary: "Gold", "Level", "StarCount", "CurrentHelpSceneId", "TimeStamp" ("-1" when
    // missing) and "ShowAd" ("True"/"False", "true" when missing). A "TimeStamp" of "-1": no cloud
    // progress.
    using Summary = std::unordered_map<std::string, std::string>;
    // True applies the fetched document to the local records model by model; false drops it. Only
    // the latest fetch's decision applies anything, and only once.
    using Decision = std::function<void(bool useData)>;
    using FetchSuccess = std::function<void(const Summary& summary, Decision decision)>;
    using FetchFailure = std::function<void(int code, const std::string& message)>;

    // The models that stay out of the document, though registered.
    static bool InDocument(ServiceModelSlot slot) { return slot != ServiceModelSlot::CompAllLevel; }
    static bool IsValidUserId(std::string_view userId);

    // The signed-in player's documents (AccountLoginManager's user id); none for an id that
    // cannot name one.
    std::optional<std::string> AllModelDocumentPath() const;
    std::optional<std::string> DeviceDocumentPath() const;
    static std::optional<std::string> AllModelDocumentPath(std::string_view userId);
    static std::optional<std::string> DeviceDocumentPath(std::string_view userId);

    // ---- ICloudSave -------------------------------------------------------------------------------
    void SetDirty() override;
    void SetDirtyAndSyncNow() override;
    void SendDeviceIdToServer(Answer finish) override;
    void RegisterServiceModel(ServiceModelSlot slot, IServiceModel* model) override;
    IServiceModel* ServiceModelIn(ServiceModelSlot slot) const override;
    // Takes over every model registered with `from` (the cloud save installed before this one).
    void TakeOverModels(const ICloudSave& from);

    // ---- ICloudAccountData ------------------------------------------------------------------------
    // Registers the player's and the flags' models in the installed cloud save; once per process.
    void InitData() override;
    // Deletes the AllModel document, then the Device document; true only when both are gone (a
    // document that did not exist counts as gone). Answers once.
    void DeleteServiceDataInOneDoc(std::function<void(bool)> finish) override;

    // ---- ICloudStartCheck -------------------------------------------------------------------------
    void CheckSyncAccountData() override { CheckSyncAccountData(nullptr); }
    // The start-up check: fetch (a cloud "ShowAd" of false turns ads off, nothing else applied),
    // then the device's claim; `callback` (may be empty) runs once the claim has started.
    void CheckSyncAccountData(std::function<void()> callback);

    // The per-frame step: the countdown, `deltaTime` seconds on.
    void Update(float deltaTime);
    // What a countdown tick does: restarts it without a mark, else the device check and upload.
    void SendDataToServer();
    // Uploads the whole AllModel document; finish(true) once it is written. Takes no lock.
    void SaveToServiceInOneDoc(Answer finish);
    void GetDataFromServiceInOneDoc(FetchSuccess success, FetchFailure failure);
    // Reads the Device document; allowed(true) when it holds no id or this device's. Another id
    // answers false and, with `canForbidSyncData`, switches uploads off for the run.
    void CheckServerDevice(Answer allowed, bool canForbidSyncData);
    void DeleteDeviceId(Answer finish);
    void SetCanSyncData(bool enable) { _canSyncData = enable; }
    static std::string GetDataByDictinary(const std::unordered_map<std::string, std::string>& map,
                                          const std::string& key, const std::string& defaultValue);

    // The document in a pooled map (room for 512 keys), and each model's own map, kept for
    // RecycleDocument once the write is over.
    struct Document {
        ServiceModelMap fields;
        std::vector<std::pair<IServiceModel*, ServiceModelMap>> parts;
    };
    // Model by model in slot order, the first that writes a key keeping it; `timeStamp` (ms from
    // 1970 by the network clock's local time) is added last as "SaveData.TimeStamp".
    Document AssembleDocument(std::int64_t timeStamp) const;
    // The network clock's now as the upload stamps it.
    static std::int64_t UploadTimeStamp();
    // Every map back to its model and its pool.
    static void RecycleDocument(Document& document);
    // Applies a downloaded document to the models in slot order; absent keys leave their fields
    // alone.
    void RestoreDocument(const std::unordered_map<std::string, nlohmann::json>& fields) const;
    // The summary of a document's fields.
    static void Summarise(const platform::DocumentFields& fields, Summary& summary);

    UserDataServiceModel& userDataModel() { return userData_; }
    FragmentDataServiceModel& fragmentDataModel() { return fragmentData_; }
    bool initialised() const { return initialised_; }
    bool canSyncData() const { return _canSyncData; }
    bool lockSync() const { return _lockSync; }
    bool dayDirty() const { return _dayDirty; }
    float syncLeftTime() const { return _syncLeftTime; }
    // A new process's manager: nothing registered, no countdown, uploads off, answers still on
    // their way dropped.
    void ResetForTests();

private:
    friend class Singleton<SyncDataManager>;
    SyncDataManager() = default;

    // What every account operation tests first.
    static bool Reachable();
    static bool InLogin();
    static const std::string& UserId();
    static UserData* Player();

    void UploadAnswered(bool allowed);

    UserDataServiceModel userData_;
    FragmentDataServiceModel fragmentData_;
    bool initialised_ = false;

    std::array<IServiceModel*, size_t(ServiceModelSlot::Count)> _needSyncModelList{};
    // The restore actions of the latest fetch, and which fetch that was.
    struct Fetched;
    std::shared_ptr<Fetched> _syncDataList;
    float _syncLeftTime = 0;
    bool _lockSync = false;
    bool _dayDirty = false;
    bool _canSyncData = false;
    // Grows with each reset, so an answer meant for an earlier run is dropped.
    int run_ = 0;
};

}  // namespace tessavel
