/*
 * Connects the two service managers to a composition and registers the matching teardown. While
 * composed, the frame driver calls both Update methods, and the analytics and review seams lead to
 * objects made through the composition.
 */
#include "monetization/RegisterMonetization.h"

#include "framework/Composition.h"
#include "framework/ManagerFrameDriver.h"
#include "gamedata/seams/AppServices.h"
#include "gameui/shell/AppUiServices.h"
#include "monetization/AnalyticsSenders.h"
#include "monetization/AppsFlyerManager.h"
#include "monetization/GoogleSDKManager.h"

namespace tessavel {

namespace {
// The rating dialog's review prompt.
class SdkReview final : public IReviewService {
public:
    void Review() override { GoogleSDKManager::Instance().Review(); }
};
}  // namespace

void RegisterMonetization(Composition& c) {
    c.Subsystem("monetization");
    // The managers are singletons and outlive a composition, so flags, queued events and delayed
    // tasks of an earlier one are cleared before anything is connected.
    GoogleSDKManager::Instance().ResetForTests();
    AppsFlyerManager::Instance().ResetForTests();
    AppServices::Instance().SetAnalytics(&c.Make<AnalyticsSenders>());
    AppUiServices::Instance().SetReview(&c.Make<SdkReview>());
    ManagerFrameDriver& driver = ManagerFrameDriver::Instance();
    driver.SetStep(ManagerSlot::GoogleSDKManager, [] { GoogleSDKManager::Instance().Update(); });
    driver.SetStep(ManagerSlot::AppsFlyerManager, [] { AppsFlyerManager::Instance().Update(); });
    c.OnDecompose([] {
        // The frame steps are emptied before the managers are reset, so the driver holds no call
        // into them afterwards.
        ManagerFrameDriver& d = ManagerFrameDriver::Instance();
        d.SetStep(ManagerSlot::GoogleSDKManager, nullptr);
        d.SetStep(ManagerSlot::AppsFlyerManager, nullptr);
        GoogleSDKManager::Instance().ResetForTests();
        AppsFlyerManager::Instance().ResetForTests();
    });
}

}  // namespace tessavel
