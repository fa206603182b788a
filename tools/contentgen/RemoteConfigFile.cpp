// The remote configuration the game-services server serves until its operator edits it: every key
// the game reads at start-up, at the value the game keeps when no fetch succeeds, and example
// ad-revenue thresholds (a day's total in US dollars that places a player in the top 50 % to 10 %).
#include <nlohmann/json.hpp>

#include "Generators.h"

namespace contentgen {

TextFile RemoteConfigFile() {
    nlohmann::ordered_json config;
    config["ShowAdAtGameEnd"] = true;
    config["ShowMainLevelGuideBtn"] = false;
    config["ShowMainNextLevel"] = false;
    config["UseNewComboData"] = false;
    config["IsRussia"] = false;
    config["UseLowQualityAdLoadOptimization"] = true;
    const double thresholds[] = {0.05, 0.08, 0.12, 0.2, 0.4};
    for (int n = 5; n >= 1; --n) config["top" + std::to_string(n) + "0Threshold"] = thresholds[5 - n];
    config["ADConfig"] = "3072,200,800,500,600,600,700,600,700";
    config["UseUnitPieceTemplateABTest"] = 2;
    config["UseUnitPieceTemplate"] = true;
    // The game's built-in low-end models.
    config["SpecialDevices"] =
        "moto e13,TECNO BG6m,GFY-LX3,GFY-LX2,GFY-LX2P,Infinix X6525D,Lenovo TB-X306F,Lenovo X606F,"
        "Lenovo X606X,Samsung SM-A022F,Samsung SM-A022M,Samsung SM-A022G,Samsung SM-M022F,"
        "Samsung SM-M022G,Samsung SM-M022M";
    return {"RemoteConfig/remote-config.json", config.dump(2) + "\n"};
}

}  // namespace contentgen
