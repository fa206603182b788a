// The shipped name list through the asset store, as the game loads it.
#include <gtest/gtest.h>

#include <set>

#include "RankFixture.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/FrameStepper.h"

namespace tessavel::testing {
namespace {

TEST_F(RankTest, TheShippedNamesAreAHundredAndFiftyDifferentOnes) {
    engine::testing::FrameStepper frames;
    engine::AssetStore::Instance().AddRoot(std::string(TESSAVEL_BINARY_DIR) + "/content");
    Rank().SetNameSourceForTests({});
    std::optional<std::vector<std::string>> names;
    Rank().GetNickNameList([&](std::vector<std::string> list) { names = std::move(list); });
    ASSERT_TRUE(frames.StepUntil([&] { return names.has_value(); }));
    EXPECT_EQ(names->size(), 150u);
    const std::set<std::string> unique(names->begin(), names->end());
    EXPECT_EQ(unique.size(), 150u);
    for (const std::string& name : *names) {
        EXPECT_GE(name.size(), 3u) << name;
        EXPECT_LE(name.size(), 9u) << name;
    }
    // And so the robots of a new run.
    Rank().InitRobotData({}, true);
    ASSERT_TRUE(frames.StepUntil([] { return RankManager::Instance().record()->InitRobotInfoOver; }));
    EXPECT_EQ(Robots().size(), 99u);
}

}  // namespace
}  // namespace tessavel::testing
