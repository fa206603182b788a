#pragma once
// The merge event's side of the purchase flow: the boxes of a bought pack and the paid progress
// pass, each applied once per store order and written at once with the order's id, so a purchase
// delivered again (the store retries until it is confirmed) adds nothing, and a kill after the
// grant keeps it. Also the running theme's products and its "item got" analytics name, from the
// schedule's theme table.
#include <string>

#include "monetization/iap/IapSeams.h"

namespace tessavel {

class MergeBoxGrants final : public IMergeBoxGrants {
public:
    // A merge event runs and its record is loaded.
    bool Available() const override;
    bool HasOrder(const std::string& orderId) const override;
    int Count() const override;
    int ShowCount() const override;
    void SetShowCount(int count) override;
    bool Add(const std::string& orderId, int count, bool notify) override;
    void NotifyCount() override;
    std::string GetMainViewName() const override;
    bool BuyProgressPass(const std::string& orderId) override;
    bool HasProgressPassOrder(const std::string& orderId) const override;
};

class ScheduleThemeProducts final : public IEventThemeProducts {
public:
    std::string WandProduct(WandTier tier) const override;
    std::string MergeProduct(MergeTier tier) const override;
    std::string MergeItemGetEvent() const override;
};

// The analytics names of the box shop by theme group: sent when it opens, and when boxes are got.
std::string MergeBoxNotEnoughEvent(int themeId);
std::string MergeBoxGetEvent(int themeId);

}  // namespace tessavel
