/*
 * Creates the desktop analytics, attribution and review objects, installs them for the composed
 * game, and updates the first two once per frame. The holder made through the composition is
 * captured by reference in both the frame hook and the teardown, so the hook has to be gone before
 * the holder is. Separately, a subscription passes each event heard to the kept log.
 */
#include "app/compose/AnalyticsServices.h"

#include <memory>

#include "app/compose/StillToCome.h"
#include "engine/core/Application.h"
#include "framework/Composition.h"
#include "framework/LogUtility.h"
#include "gamedata/seams/AppServices.h"
#include "gameui/shell/AppUiServices.h"
#include "monetization/AnalyticsSenders.h"
#include "platform/AnalyticsPlatform.h"
#include "platform/Attribution.h"
#include "platform/ReviewClient.h"
#include "platform/desktop/DesktopAnalytics.h"

namespace tessavel {

namespace {

struct DesktopAnalyticsServices {
    // The review client gets a function instead of a fixed string, so the host is read when the
    // function is called, not at registration. An empty host gives an empty string, not a link
    // with a hole in it.
    explicit DesktopAnalyticsServices(const platform::DesktopServicesSettings& settings)
        : analytics(settings), attribution(settings), review([] {
              const std::string& host = AppUiServices::Instance().settings().storeHost;
              return host.empty() ? std::string() : "https://" + host + "/app/tessavel";
          }) {}
    platform::DesktopAnalytics analytics;
    platform::DesktopAttribution attribution;
    platform::DesktopReviewClient review;
    engine::Application::HookId frameHook = 0;
};

}  // namespace

void RegisterAnalyticsServices(Composition& c) {
    c.Subsystem("analytics services");
    platform::DesktopServicesSettings settings;
    settings.saveFolder = engine::Application::Instance().persistentDataPath();
    settings.log = [](const std::string& line) { LogUtility::LogWarning(line); };
    auto& s = c.Make<DesktopAnalyticsServices>(settings);
    platform::AnalyticsPlatform::Install(&s.analytics);
    platform::Attribution::Install(&s.attribution);
    platform::ReviewClient::Install(&s.review);
    s.frameHook = engine::Application::Instance().AddFrameHook(engine::FramePhase::Update, [&s] {
        s.analytics.Update();
        s.attribution.Update();
    });
    c.OnDecompose([&s] {
        // The hook goes first, since it calls into the analytics and attribution objects; the
        // access points are then cleared in reverse order of installation.
        engine::Application::Instance().RemoveFrameHook(s.frameHook);
        platform::ReviewClient::Install(nullptr);
        platform::Attribution::Install(nullptr);
        platform::AnalyticsPlatform::Install(nullptr);
    });

    // The tests' kept log hears every event the senders hear.
    c.Subscribe(AnalyticsHeard(),
                [](const std::string& name, const EventParameters& parameters, bool analyticsOnly) {
                    // The log is looked up for each event, so an event that arrives while there is
                    // none is simply dropped here.
                    if (KeptAnalytics* kept = StillToComeAnalytics())
                        kept->LogEvent(name, parameters, analyticsOnly);
                });
}

}  // namespace tessavel
