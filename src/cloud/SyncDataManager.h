#pragma once
// The cloud save's document side: where a signed-in player's two documents live, the models the
// account registers once sign-in starts, and the AllModel document assembled from the models of
// the installed cloud save (and applied back to them) in slot order. The complete-all-levels
// mode's model keeps its slot but stays out of the document. Main thread only.
//
//   "AllUsers/<user id>/Data/AllModel"  every synchronised key, "SaveData.TimeStamp" added last
//   "AllUsers/<user id>/Data/Device"    "Device.Id" of the device that claimed the account
//
// A user id is 1 to 64 letters and digits; any other id names no document (refused and logged),
// so no request is ever made for it.
#include <cstdint>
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
#include "gamedata/game/ServiceModel.h"

namespace tessavel {

class SyncDataManager final : public Singleton<SyncDataManager>, public ICloudAccountData {
public:
    static constexpr const char* kTimeStamp = "SaveData.TimeStamp";
    static constexpr const char* kDeviceId = "Device.Id";
    static constexpr int kDocumentCapacity = 512;
    static constexpr size_t kMaxUserIdLength = 64;

    // The models that stay out of the document, though registered.
    static bool InDocument(ServiceModelSlot slot) { return slot != ServiceModelSlot::CompAllLevel; }
    static bool IsValidUserId(std::string_view userId);

    // The signed-in player's documents (AccountLoginManager's user id); none for an id that
    // cannot name one.
    std::optional<std::string> AllModelDocumentPath() const;
    std::optional<std::string> DeviceDocumentPath() const;
    static std::optional<std::string> AllModelDocumentPath(std::string_view userId);
    static std::optional<std::string> DeviceDocumentPath(std::string_view userId);

    // Registers the player's and the flags' models in the installed cloud save; once per process.
    void InitData() override;
    // The account's documents go with the cloud sync; until then nothing is deleted.
    void DeleteServiceDataInOneDoc(std::function<void(bool)> finish) override;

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

    UserDataServiceModel& userDataModel() { return userData_; }
    FragmentDataServiceModel& fragmentDataModel() { return fragmentData_; }
    bool initialised() const { return initialised_; }
    // A new process's manager: the models unregistered from the cloud save.
    void ResetForTests();

private:
    friend class Singleton<SyncDataManager>;
    SyncDataManager() = default;

    UserDataServiceModel userData_;
    FragmentDataServiceModel fragmentData_;
    bool initialised_ = false;
};

}  // namespace tessavel
