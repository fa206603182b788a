/*
 * Collects the current player data, memory readings and build switches and hands them to the
 * functions of the same names in the outer namespace, which decide.
 */
#include "monetization/ads/AdGates.h"

#include "base/const/AppConst.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/services/DeviceTools.h"
#include "platform/DeviceInfo.h"

namespace tessavel::GameTools {

bool CanShowAd() {
    const GameDataManager& data = GameDataManager::Instance();
    // The qualified name is needed, since the function being defined hides the outer one. Missing
    // user data gives false for both arguments.
    return tessavel::CanShowAd(data.UserData != nullptr, data.UserData && data.UserData->ShowAd);
}

bool CanDoAdLogic(int minMemoryType) {
    const AdMemoryQueries queries{
        .total = [] { return platform::Device::Current().SystemMemorySize(); },
        // The device tools answer their fallbacks (1,024 and -1) when the bridge has no value.
        .available = [] { return static_cast<int>(GetAvailMemory()); },
        .process = [] { return static_cast<int>(GetProcessPssMB()); },
    };
    return tessavel::CanDoAdLogic(GameDataManager::Instance().KeepGameData.ADConfig, queries, minMemoryType,
                                  AppConst::DebugMode, AppConst::LogOpen);
}

}  // namespace tessavel::GameTools
