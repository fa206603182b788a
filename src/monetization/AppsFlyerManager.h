#pragma once
// The start-up chain of the outside services, second half: starts the attribution service once,
// then the ad facade (0.1 s later on a high-tier device, 1 s on others). Owns the attribution
// queue: one event leaves every sixth frame once the service has started. Main thread only.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "framework/Singleton.h"

namespace engine {
class Behaviour;
}

namespace tessavel {

struct AppsFlayerData {
    std::string Name;
    std::optional<std::map<std::string, std::string>> Data;
};

// The build's settings of the attribution service; handed to the service at start and to nothing
// else (never logged, never sent to the collector).
struct AttributionKeys {
    std::string developerKey;
    std::string storeAppId;
};
// The keys this build was configured with.
AttributionKeys BuildAttributionKeys();

class AppsFlyerManager : public Singleton<AppsFlyerManager> {
public:
    static constexpr int MAX_DELAY_FRAME_COUNT = 5;
    static constexpr float kHighTierAdsDelay = 0.1f;
    static constexpr float kLowTierAdsDelay = 1.0f;

    ~AppsFlyerManager();

    void Init(engine::Behaviour* go);
    void Update();
    void SendEvent(std::string_view eventName,
                   std::optional<std::map<std::string, std::string>> extraInfos = {});
    void BindUserId();

    bool initOver() const { return _initOver; }
    const std::deque<AppsFlayerData>& queued() const { return _waitSendData; }
    void SetKeys(AttributionKeys keys) { keys_ = std::move(keys); }
    void ResetForTests();

private:
    friend class Singleton<AppsFlyerManager>;
    AppsFlyerManager();

    engine::Behaviour* host_ = nullptr;
    bool _initOver = false;
    std::deque<AppsFlayerData> _waitSendData;
    int _sendEventLeftFrameCount = 0;
    AttributionKeys keys_;
    int run_ = 0;
};

}  // namespace tessavel
