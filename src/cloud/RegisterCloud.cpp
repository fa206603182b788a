#include "cloud/RegisterCloud.h"

#include "cloud/AccountLoginManager.h"
#include "cloud/SyncDataManager.h"
#include "engine/core/Time.h"
#include "framework/Composition.h"
#include "framework/ManagerFrameDriver.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/seams/AppServices.h"

namespace tessavel {

void RegisterCloud(Composition& c) {
    c.Subsystem("cloud");
    AccountLoginManager& accounts = AccountLoginManager::Instance();
    accounts.ResetForTests();
    SyncDataManager& sync = SyncDataManager::Instance();
    sync.ResetForTests();
    // The cloud save: it keeps the models the subsystems before it registered, and every later one
    // registers with it directly.
    GameDataServices& data = GameDataServices::Instance();
    sync.TakeOverModels(data.cloudSave());
    data.SetCloudSave(&sync);
    AppServices::Instance().SetCloudStartCheck(&sync);
    // Sign-in registers the cloud models when it starts, and deletes the documents with the account.
    accounts.SetCloudData(&sync);
    AppServices::Instance().SetSignIn(&accounts);
    ManagerFrameDriver& frames = ManagerFrameDriver::Instance();
    frames.SetStep(ManagerSlot::SyncDataManager,
                   [] { SyncDataManager::Instance().Update(engine::Time::deltaTime()); });
    frames.SetStep(ManagerSlot::AccountLoginManager, [] { AccountLoginManager::Instance().Update(); });
    c.OnDecompose([] {
        ManagerFrameDriver::Instance().SetStep(ManagerSlot::AccountLoginManager, nullptr);
        ManagerFrameDriver::Instance().SetStep(ManagerSlot::SyncDataManager, nullptr);
        AppServices::Instance().SetSignIn(nullptr);
        AppServices::Instance().InstallNeutralCloudStartCheck();
        AccountLoginManager::Instance().ResetForTests();
        SyncDataManager::Instance().ResetForTests();
        AccountLoginManager::Instance().InstallNeutralCloudData();
        GameDataServices::Instance().InstallNeutralCloudSave();
    });
}

}  // namespace tessavel
