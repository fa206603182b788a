#pragma once
// The level pass's cloud model: the round under "LevelPromotion.<field>", with the period's id and
// round and the order that paid it. A restore applies the round only to the same period on this
// device (a document without the period's id restores as it always did); a downloaded purchase
// counts only once its order verifies. Main thread only.
#include <string>
#include <unordered_map>

#include "gamedata/game/ServiceModel.h"

namespace tessavel {

class LevelPromotionManager;

class LevelPromotionServiceModel final : public IServiceModel {
public:
    static constexpr const char* kTotalCompleteLevelCount = "LevelPromotion.TotalCompleteLevelCount";
    static constexpr const char* kHaveCharged = "LevelPromotion.HaveCharged";
    static constexpr const char* kDataRefreshTime = "LevelPromotion.DataRefreshTime";
    static constexpr const char* kRoundEnd = "LevelPromotion.RoundEnd";
    static constexpr const char* kAllEnd = "LevelPromotion.AllEnd";
    static constexpr const char* kFlagExtraAward = "LevelPromotion.FlagExtraAward";
    static constexpr const char* kGetAwardIndexList = "LevelPromotion.GetAwardIndexList";
    static constexpr const char* kId = "LevelPromotion.Id";
    static constexpr const char* kRoundIndex = "LevelPromotion.RoundIndex";
    static constexpr const char* kChargeOrderId = "LevelPromotion.ChargeOrderId";

    explicit LevelPromotionServiceModel(LevelPromotionManager& manager) : manager_(manager) {}

    ServiceModelMap GetNeedSaveToServiceDictAllModelVersion() override;
    void SaveServiceDataToLocalAllModelVersion(
        const std::unordered_map<std::string, nlohmann::json>& map) override;
    void RecycleData(ServiceModelMap map) override;

private:
    LevelPromotionManager& manager_;
};

}  // namespace tessavel
