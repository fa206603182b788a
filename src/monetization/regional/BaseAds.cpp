/*
 * Supplies the regional ad code with its view of the device and game as replaceable functions,
 * plus logging and the banner height. Get builds one shared environment on first use, and Reset
 * fills in functions that read the game at each call, not once.
 */
#include "monetization/regional/BaseAds.h"

#include "base/const/AppConst.h"
#include "engine/render/Screen.h"
#include "framework/LogUtility.h"
#include "gamedata/game/GameDataManager.h"
#include "platform/ConsentPlatform.h"

namespace tessavel {

RegionalAdEnv& RegionalAdEnv::Get() {
    static RegionalAdEnv env;
    return env;
}

void RegionalAdEnv::Reset() {
    logOpen = [] { return AppConst::LogOpen; };
    switches = [] {
        const GameDataManager& data = GameDataManager::Instance();
        // Until the settings record exists, all debug switches read as off.
        if (!data.BaseData) return RegionalDebugSwitches{};
        return RegionalDebugSwitches{data.BaseData->Debug_Russia_UseYandex, data.BaseData->Debug_Russia_UseBigo,
                                     data.BaseData->Debug_Russia_UseMyTarget};
    };
    dpi = [] { return engine::Screen::dpi(); };
    screenWidth = [] { return engine::Screen::width(); };
    screenHeight = [] { return engine::Screen::height(); };
    safeAreaWidth = [] { return engine::Screen::safeArea().width; };
    // Only what the player agreed to in the consent form counts as given.
    consent = [] {
        // One answer fills all four consent flags; anything but Accepted, including no answer yet,
        // gives false.
        const bool given = platform::ConsentPlatform::Current().Answer() == platform::ConsentAnswer::Accepted;
        return platform::BigoConsent{given, given, given, given};
    };
    now = [] { return std::chrono::system_clock::now(); };
}

void RegionalLog(const std::string& message) {
    if (RegionalAdEnv::Get().LogOpen()) LogUtility::Log(message);
}

void RegionalLogError(const std::string& message) { LogUtility::LogError(message); }

// The result is cut, not rounded: 420 dpi gives 131.25, so 131.
int BannerHeightPixels(float dpi) {
    constexpr float kDp = 50.0f;
    if (dpi <= 0) return static_cast<int>(kDp);
    return static_cast<int>(kDp * dpi / 160.0f);
}

}  // namespace tessavel
