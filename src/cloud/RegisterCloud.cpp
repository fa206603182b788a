#include "cloud/RegisterCloud.h"

#include "cloud/AccountLoginManager.h"
#include "framework/Composition.h"
#include "framework/ManagerFrameDriver.h"
#include "gamedata/seams/AppServices.h"

namespace tessavel {

void RegisterCloud(Composition& c) {
    c.Subsystem("cloud");
    AccountLoginManager& accounts = AccountLoginManager::Instance();
    accounts.ResetForTests();
    // Until the cloud save lands: no models to register, no documents to delete.
    accounts.InstallNeutralCloudData();
    AppServices::Instance().SetSignIn(&accounts);
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::AccountLoginManager,
                                           [] { AccountLoginManager::Instance().Update(); });
    c.OnDecompose([] {
        ManagerFrameDriver::Instance().SetStep(ManagerSlot::AccountLoginManager, nullptr);
        AppServices::Instance().SetSignIn(nullptr);
        AccountLoginManager::Instance().ResetForTests();
    });
}

}  // namespace tessavel
