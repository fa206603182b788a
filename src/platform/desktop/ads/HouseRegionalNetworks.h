#pragma once
// The three regional networks on a desktop, each a channel of the house network: its own network
// object with its own latency over the shared platform overlay and plan, and its own name on the
// badge of every ad it shows ("Network Y", "B", "M"). Network B reports its start-up finished 2 s
// of game time after it was asked. Network M's units are its slot numbers as text in the plan.
#include <memory>
#include <string>
#include <vector>

#include "platform/RegionalAdNetworks.h"
#include "platform/desktop/ads/AdPlan.h"
#include "platform/desktop/ads/HouseAdNetwork.h"

namespace platform {

class PlatformOverlay;

struct HouseRegionalSettings {
    AdPlan plan;
    float dpi = 0;
    double yandexLatency = 0.8;
    double bigoLatency = 1.0;
    double myTargetLatency = 1.2;
    double bigoStartSeconds = 2.0;
    // Empty: the content's catalogue.
    std::vector<HouseCreative> creatives;
    std::function<void(const std::string& key, float volume)> playSound;
};

class HouseRegionalNetworks {
public:
    static constexpr const char* kYandexBadge = "Network Y";
    static constexpr const char* kBigoBadge = "B";
    static constexpr const char* kMyTargetBadge = "M";
    static constexpr const char* kBadgeName = "Badge";

    HouseRegionalNetworks(PlatformOverlay& overlay, HouseRegionalSettings settings);
    ~HouseRegionalNetworks();
    HouseRegionalNetworks(const HouseRegionalNetworks&) = delete;
    HouseRegionalNetworks& operator=(const HouseRegionalNetworks&) = delete;

    IBigoAds& bigo();
    IYandexAds& yandex();
    IMyTargetAds& myTarget();

    // What network B was told at its start-up; none before.
    const BigoConsent* bigoConsent() const;
    bool yandexAgeRestricted() const;

    struct Channels;

private:
    std::unique_ptr<Channels> channels_;
};

}  // namespace platform
