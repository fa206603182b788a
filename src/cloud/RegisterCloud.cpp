#include "cloud/RegisterCloud.h"

#include "cloud/AccountLoginManager.h"
#include "cloud/SyncDataManager.h"
#include "framework/Composition.h"
#include "framework/ManagerFrameDriver.h"
#include "gamedata/seams/AppServices.h"

namespace tessavel {

void RegisterCloud(Composition& c) {
    c.Subsystem("cloud");
    AccountLoginManager& accounts = AccountLoginManager::Instance();
    accounts.ResetForTests();
    SyncDataManager::Instance().ResetForTests();
    // Sign-in registers the cloud models when it starts.
    accounts.SetCloudData(&SyncDataManager::Instance());
    AppServices::Instance().SetSignIn(&accounts);
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::AccountLoginManager,
                                           [] { AccountLoginManager::Instance().Update(); });
    c.OnDecompose([] {
        ManagerFrameDriver::Instance().SetStep(ManagerSlot::AccountLoginManager, nullptr);
        AppServices::Instance().SetSignIn(nullptr);
        AccountLoginManager::Instance().ResetForTests();
        SyncDataManager::Instance().ResetForTests();
        AccountLoginManager::Instance().InstallNeutralCloudData();
    });
}

}  // namespace tessavel
