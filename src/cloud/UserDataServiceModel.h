#pragma once
// The player record's cloud model: the name, five item counts, the chosen avatar and frame, the
// owned avatars and frames with their expiry, and the ad switch under "UserData.<field>", plus the
// app's version as "AppVersion" (written, never read back). A restore applies the keys present in
// the order of kKeys through the record's quiet setters, so it never marks the cloud copy dirty;
// "UserData.ShowAd" is applied only when it turns ads off. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/data/CollectionCaches.h"
#include "gamedata/game/ServiceModel.h"

namespace tessavel {

class UserData;

class UserDataServiceModel final : public IServiceModel {
public:
    static constexpr const char* kNickName = "UserData.NickName";
    static constexpr const char* kGold = "UserData.Gold";
    static constexpr const char* kHintFree = "UserData.HintFree";
    static constexpr const char* kHint = "UserData.Hint";
    static constexpr const char* kMonoTypeFree = "UserData.MonoTypeFree";
    static constexpr const char* kMonoType = "UserData.MonoType";
    static constexpr const char* kHeadId = "UserData.HeadId";
    static constexpr const char* kHeadFrameId = "UserData.HeadFrameId";
    static constexpr const char* kAppVersion = "AppVersion";
    static constexpr const char* kHeadFrameList = "UserData.HeadFrameList";
    static constexpr const char* kHeadList = "UserData.HeadList";
    static constexpr const char* kShowAd = "UserData.ShowAd";
    static constexpr const char* kKeys[] = {kNickName, kGold,       kHintFree,     kHint,     kMonoTypeFree, kMonoType,
                                            kHeadId,   kHeadFrameId, kAppVersion, kHeadFrameList, kHeadList, kShowAd};
    // An element of the two head lists.
    static constexpr const char* kElementId = "HeadFrameId";
    static constexpr const char* kElementEndTime = "EndTime";

    static constexpr int kMapCapacity = 512;
    static constexpr int kObjectListCapacity = 128;

    // `record` answers the live player record (null while none is loaded); unset: the game data's.
    explicit UserDataServiceModel(std::function<UserData*()> record = {});

    ServiceModelMap GetNeedSaveToServiceDictAllModelVersion() override;
    void SaveServiceDataToLocalAllModelVersion(const std::unordered_map<std::string, nlohmann::json>& map) override;
    void RecycleData(ServiceModelMap map) override;

private:
    UserData* Record() const;

    std::function<UserData*()> record_;
};

}  // namespace tessavel
