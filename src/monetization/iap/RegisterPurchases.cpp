/*
 * Puts the purchase manager behind two seams, the game's purchase calls and the ad stack's store
 * start, and undoes this when the composition is taken down. The manager is a singleton that
 * outlives a composition, so its state is reset at both ends.
 */
#include "monetization/iap/RegisterPurchases.h"

#include "framework/Composition.h"
#include "gamedata/seams/AppServices.h"
#include "monetization/GameAds.h"
#include "monetization/iap/IapManager.h"
#include "monetization/iap/IapSeams.h"

namespace tessavel {

namespace {
class IapStart final : public IPurchaseStart {
public:
    void Init(engine::Behaviour* root) override { IapManager::Instance().Init(root); }
};
}  // namespace

void RegisterPurchases(Composition& c) {
    c.Subsystem("purchases");
    IapManager& iap = IapManager::Instance();
    iap.ResetForTests();
    AppServices::Instance().SetPurchases(&iap);
    AdStackServices::Instance().SetPurchaseStart(&c.Make<IapStart>());
    // No event sells its packs yet: their orders wait, unconfirmed, for the event.
    IapServices::Instance().InstallNeutral();
    // Captures nothing: the singletons are looked up again when it runs.
    c.OnDecompose([] {
        AppServices::Instance().SetPurchases(nullptr);
        AdStackServices::Instance().InstallNeutral();
        IapManager::Instance().ResetForTests();
    });
}

}  // namespace tessavel
