/*
 * Hands out one shared services object, built on the first Instance() call, so an event owner
 * installed by one caller is what the others get.
 */
#include "gameui/giftbox/RewardViewServices.h"

namespace tessavel {

RewardViewServices& RewardViewServices::Instance() {
    static RewardViewServices services;
    return services;
}

void RewardViewServices::InstallNeutral() {
    dig_ = nullptr;
    merge_ = nullptr;
    daily_ = nullptr;
    digGuide_ = nullptr;
    neutralDig_ = InMemoryDigEventWands();
    neutralMerge_ = InMemoryMergeEventBoxes();
    neutralDaily_ = InMemoryDailyCoinTask();
    neutralDigGuide_ = InMemoryDigGuideSkip();
}

}  // namespace tessavel
