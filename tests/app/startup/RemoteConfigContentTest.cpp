// The generated remote configuration (RemoteConfig/remote-config.json, served by tessavel-server)
// holds every key the start-up reads, at the value the game keeps when no fetch succeeds, so a
// fetch of the untouched file changes nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/startup/DeviceHelper.h"
#include "gamedata/records/KeepGameData.h"

namespace tessavel {
namespace {

TEST(RemoteConfigContentTest, EveryKeyAtItsNoFetchValue) {
    std::ifstream in(TESSAVEL_BINARY_DIR "/content/RemoteConfig/remote-config.json");
    ASSERT_TRUE(in) << "the content is generated with the build";
    // The ordered variant keeps the keys as they stand in the file; the plain json type would sort
    // them, and the comparison below could not check their order. With exceptions off, a malformed
    // file parses to a discarded value, which the is_object assertion reports as a plain failure.
    nlohmann::ordered_json config = nlohmann::ordered_json::parse(in, nullptr, false);
    ASSERT_TRUE(config.is_object());

    std::vector<std::string> keys;
    for (const auto& [key, value] : config.items()) keys.push_back(key);
    const std::vector<std::string> expected = {"ShowAdAtGameEnd",
                                               "ShowMainLevelGuideBtn",
                                               "ShowMainNextLevel",
                                               "UseNewComboData",
                                               "IsRussia",
                                               "UseLowQualityAdLoadOptimization",
                                               "top50Threshold",
                                               "top40Threshold",
                                               "top30Threshold",
                                               "top20Threshold",
                                               "top10Threshold",
                                               "ADConfig",
                                               "UseUnitPieceTemplateABTest",
                                               "UseUnitPieceTemplate",
                                               "SpecialDevices"};
    // Whole lists are compared, so a missing, an extra or a moved key fails.
    EXPECT_EQ(keys, expected);

    EXPECT_EQ(config["ShowAdAtGameEnd"], true);
    EXPECT_EQ(config["UseLowQualityAdLoadOptimization"], true);
    for (const char* off : {"ShowMainLevelGuideBtn", "ShowMainNextLevel", "UseNewComboData", "IsRussia"})
        EXPECT_EQ(config[off], false) << off;
    EXPECT_EQ(config["UseUnitPieceTemplateABTest"], 2);
    EXPECT_EQ(config["UseUnitPieceTemplate"], true);

    // The thresholds rise from the top 50 % to the top 10 %.
    double previous = 0;
    // n from 5 down to 1 gives top50Threshold to top10Threshold. The comparison is strict and
    // starts from 0, so the first threshold must be positive and equal neighbours fail.
    for (int n = 5; n >= 1; --n) {
        const auto& t = config["top" + std::to_string(n) + "0Threshold"];
        ASSERT_TRUE(t.is_number());
        EXPECT_GT(t.get<double>(), previous);
        previous = t.get<double>();
    }

    // The same limits and low-end models the game has built in.
    std::string limits;
    // Joins the numbers with bare commas, so limits of 3 and 5 would read "3,5". The text is
    // compared as it stands: a space or a trailing comma in the file fails.
    for (int v : KeepGameData::DefaultADConfig) limits += (limits.empty() ? "" : ",") + std::to_string(v);
    EXPECT_EQ(config["ADConfig"], limits);
    DeviceHelper::ResetForTests();
    // Copied before ParseDevices runs, so that the parsed list is compared with the built-in one
    // and not with itself. The resets around this keep the static device list from leaking between
    // tests.
    const std::vector<std::string> builtIn = DeviceHelper::SpecialDeviceModels();
    DeviceHelper::ParseDevices(config["SpecialDevices"].get<std::string>());
    EXPECT_EQ(DeviceHelper::SpecialDeviceModels(), builtIn);
    DeviceHelper::ResetForTests();
}

}  // namespace
}  // namespace tessavel
