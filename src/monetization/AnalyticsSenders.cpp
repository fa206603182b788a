/*
 * Passes each game event on to its listeners, the analytics queue, the attribution queue and the
 * developer log, in that order. LogEvent is the general path and converts the text parameters
 * through Parameters. SendTaiChi30Event is a separate path that gathers small ad revenues in the
 * saved settings and builds its own event, which does not go to attribution.
 */
#include "monetization/AnalyticsSenders.h"

#include <charconv>

#include "base/const/AppConst.h"
#include "framework/LogUtility.h"
#include "gamedata/game/GameDataManager.h"
#include "monetization/AppsFlyerManager.h"
#include "monetization/GoogleSDKManager.h"

namespace tessavel {

namespace {

bool HasNumericValue(std::string_view name) {
    return name == "ad_impression" || name == "onPaidEvent" || name == "IAPrevenue";
}

void EnterInDevelopLog(const std::string& name, const EventParameters* parameters) {
    if (!AppConst::DebugMode) return;
    auto& log = GameDataManager::Instance().KeepGameData.DevelopEventData;
    if (!log) return;
    // Indexing creates the entry, so an event without parameters still shows up by name with an
    // empty list.
    auto& list = (*log)[name];
    if (parameters) list.push_back(*parameters);
}

std::string NumberText(double value) {
    char buffer[32];
    // This form of to_chars writes the shortest text that reads back as the same double, so 0.1
    // becomes "0.1".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

}  // namespace

Signal<std::string, EventParameters, bool>& AnalyticsHeard() {
    static Signal<std::string, EventParameters, bool> heard;
    return heard;
}

void AnalyticsSenders::StartServices(engine::Behaviour* root) {
    GoogleSDKManager::Instance().Init(root);
}

std::vector<platform::AnalyticsParameter> AnalyticsSenders::Parameters(std::string_view name,
                                                                       const EventParameters& parameters) {
    std::vector<platform::AnalyticsParameter> out;
    out.reserve(parameters.size());
    const bool numeric = HasNumericValue(name);
    for (const auto& [key, text] : parameters) {
        if (numeric && key == "value") {
            double number = 0;
            const char* first = text.data();
            const char* last = text.data() + text.size();
            auto [end, ec] = std::from_chars(first, last, number);
            // The whole text must be a number: "0.5" is sent as a number, while "0.5 USD" stops
            // early at the space and goes on as text.
            if (ec == std::errc() && end == last) {
                out.push_back({key, number});
                continue;
            }
            LogUtility::LogWarning(std::string(name) + ": value is not a number, sent as text");
        }
        out.push_back({key, text});
    }
    return out;
}

void AnalyticsSenders::LogEvent(std::string_view name, const EventParameters& parameters,
                                bool analyticsOnly) {
    const std::string event(name);
    // Listeners hear the event before either queue is asked, so whether it is queued makes no
    // difference to them.
    AnalyticsHeard().Emit(event, parameters, analyticsOnly);
    GoogleSDKManager& analytics = GoogleSDKManager::Instance();
    if (parameters.empty())
        analytics.LogEvent(event);
    else
        analytics.LogEvent(event, Parameters(name, parameters));
    if (!analyticsOnly) AppsFlyerManager::Instance().SendEvent(event);
    EnterInDevelopLog(event, parameters.empty() ? nullptr : &parameters);
}

}  // namespace tessavel

namespace tessavel::GameTools {

void SendTaiChi30Event(double value) {
    GameDataManager& data = GameDataManager::Instance();
    if (!data.BaseData) {
        LogUtility::LogError("ad revenue before the settings loaded: not recorded");
        return;
    }
    BaseData& base = *data.BaseData;
    // The cache is a float, but the addition and the threshold test are done in double.
    const double sum = static_cast<double>(base.TaichiTroasCache) + value;
    GoogleSDKManager& analytics = GoogleSDKManager::Instance();
    // The whole sum leaves, not just 0.01: a cache of 0.006 plus 0.003 is kept as 0.009, and a
    // further 0.004 sends 0.013 and empties the cache. While analytics cannot take events the sum
    // keeps growing.
    if (sum >= 0.01 && analytics.CanLogEvent()) {
        const std::string name = "Total_Ads_Revenue_001";
        // Listeners and the log take text parameters, while analytics gets the value as a number.
        // Both are built here because this event's name is not among those HasNumericValue
        // accepts.
        EventParameters heard{{"value", NumberText(sum)}, {"currency", "USD"}};
        AnalyticsHeard().Emit(name, heard, true);
        analytics.LogEvent(name, {{"value", sum}, {"currency", std::string("USD")}});
        base.TaichiTroasCache = 0;
        EnterInDevelopLog(name, &heard);
    } else {
        base.TaichiTroasCache = static_cast<float>(sum);
    }
    data.SaveCommonData();
}

}  // namespace tessavel::GameTools
