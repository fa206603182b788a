#pragma once
// The flags record's cloud model: twelve one-time flags, the end of the limited ad-free time and
// the unlocked collections under "FragmentData.<field>". A restore applies the keys present in the
// order of kKeys through the record's setters with the mark false, rebuilds the collections through
// RefreshCollectionType, and saves the flags record in every case. Main thread only.
#include <functional>
#include <string>
#include <unordered_map>

#include "gamedata/game/ServiceModel.h"

namespace tessavel {

class FragmentData;

class FragmentDataServiceModel final : public IServiceModel {
public:
    static constexpr const char* kLimitRemoveAdEndTime = "FragmentData.LimitRemoveAdEndTime";
    static constexpr const char* kUnlockCollectionIdList = "FragmentData.UnlockCollectionIdList";
    static constexpr const char* kKeys[] = {
        "FragmentData.HaveShowMyPuzzleIconUnlockAnim",
        "FragmentData.HaveEnterMyPuzzle",
        "FragmentData.HaveShowCollectionsIconUnlockAnim",
        "FragmentData.HaveEnterCollections",
        "FragmentData.HaveShowDailyIconUnlockAnim",
        "FragmentData.HaveEnterDaily",
        "FragmentData.WaitCheckCompleteDailyAllGuide",
        "FragmentData.PhotosHaveUnlock",
        "FragmentData.HaveShowPropHintUnlockAnim",
        "FragmentData.HaveShowPropPreviewUnlockAnim",
        kLimitRemoveAdEndTime,
        "FragmentData.HaveShowLevelPromotionIconUnlockAnim",
        "FragmentData.HaveShowNewMergeIconGuide",
        kUnlockCollectionIdList,
    };

    static constexpr int kMapCapacity = 512;
    static constexpr int kIntListCapacity = 512;

    // `record` answers the live flags record (null while none is loaded); unset: the game data's.
    explicit FragmentDataServiceModel(std::function<FragmentData*()> record = {});

    ServiceModelMap GetNeedSaveToServiceDictAllModelVersion() override;
    void SaveServiceDataToLocalAllModelVersion(const std::unordered_map<std::string, nlohmann::json>& map) override;
    void RecycleData(ServiceModelMap map) override;

private:
    FragmentData* Record() const;

    std::function<FragmentData*()> record_;
};

}  // namespace tessavel
