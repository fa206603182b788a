#pragma once
// The analytics senders behind GameTools::PreSendEvent, LogNameEvent and LogNameValueEvent: each
// event is queued for the analytics service (GoogleSDKManager) and, unless it is for analytics only,
// by name for the attribution service (AppsFlyerManager); both queue only while AppConst::SendEvent
// is set. In a developer run every event is also entered in KeepGameData.DevelopEventData.
#include <string>
#include <string_view>
#include <vector>

#include "framework/Signal.h"
#include "gamedata/seams/AppServices.h"
#include "platform/AnalyticsPlatform.h"

namespace tessavel {

class AnalyticsSenders final : public IAnalytics {
public:
    // Starts the chain: GoogleSDKManager::Init.
    void StartServices(engine::Behaviour* root) override;
    void LogEvent(std::string_view name, const EventParameters& parameters, bool analyticsOnly) override;

    // The analytics parameters of an event: text, except "value" of "ad_impression", "onPaidEvent"
    // and "IAPrevenue", which is a number (kept as text when it does not read as one).
    static std::vector<platform::AnalyticsParameter> Parameters(std::string_view name,
                                                                const EventParameters& parameters);
};

// Every event the senders hear, queued or not (AppConst::SendEvent off), with its parameters and
// whether it is for analytics only.
Signal<std::string, EventParameters, bool>& AnalyticsHeard();

}  // namespace tessavel

namespace tessavel::GameTools {

// Adds the revenue of one paid ad impression, in US dollars: once the unreported sum reaches 0.01
// and analytics can take events, it leaves as one "Total_Ads_Revenue_001" event; until then it is
// kept in BaseData.TaichiTroasCache. The settings are saved either way.
void SendTaiChi30Event(double value);

}  // namespace tessavel::GameTools
