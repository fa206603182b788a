// The decoration tables the game ships (generated into the content folder), read the way the game
// reads them: the whole story's chapters with their own scene ids, every decoration in a chapter's
// scene, rewards the game can show, and level ranges that follow the path from its first level on.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "gamedata/home/DecorationConfig.h"
#include "gamedata/home/HelpGameSaveData.h"
#include "gamedata/home/HomeDataTestSupport.h"

namespace tessavel::testing {
namespace {

const std::string kShippedContent = std::string(TESSAVEL_BINARY_DIR) + "/content";

// Counts the rows of the shipped level list. Parsing runs with exceptions off, so a missing or
// broken file gives a value that is not an array and the result is 0, which the caller turns into
// a test failure.
int ShippedPathLength() {
    std::ifstream in(kShippedContent + "/Config/Levels/LevelList_6.txt");
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json rows = nlohmann::json::parse(text.str(), nullptr, false);
    return rows.is_array() ? static_cast<int>(rows.size()) : 0;
}

// Writes no tables of its own, so the load chain reads the shipped ones.
class ShippedDecorationTablesTest : public HomeDataTest {
protected:
    void SetUp() override {
        HomeDataTest::SetUp();
        // The content root must be added before the chain runs, or the loaders would not look in
        // that folder.
        engine::AssetStore::Instance().AddRoot(kShippedContent);
        ASSERT_TRUE(LoadChain(config_));
    }
    HelpGameConfig config_;
};

TEST_F(ShippedDecorationTablesTest, FiftyNineChaptersWithTheirOwnScenes) {
    const auto& chapters = DecorationChapterCFG::items();
    ASSERT_EQ(chapters.size(), 59u);
    // insert reports false for a value already present, which is how a scene used by two chapters
    // is found.
    std::set<int> scenes;
    bool someDiffer = false;
    for (int id = 1; id <= 59; ++id) {
        const DecorationChapterVo* vo = DecorationChapterCFG::getVo(id);
        ASSERT_NE(vo, nullptr) << id;
        EXPECT_TRUE(scenes.insert(vo->SceneId).second) << "scene " << vo->SceneId << " used twice";
        someDiffer = someDiffer || vo->SceneId != id;
        EXPECT_EQ(config_.GetIndexSceneIdByDeveloperSceneId(vo->SceneId), id);
        // The chapter id is given explicitly, so empty progress is enough. Going from chapter to
        // scene to decorations also fails when a chapter points at a scene without any.
        const int total = HelpGameData{}.GetScenceTotalDecorationCount(id, config_);
        EXPECT_GE(total, 3) << "chapter " << id;
        EXPECT_LE(total, 5) << "chapter " << id;
    }
    EXPECT_TRUE(someDiffer) << "a scene id always equal to its chapter hides a mix-up of the two";
}

TEST_F(ShippedDecorationTablesTest, EveryTaskBelongsToAChapterScene) {
    std::set<int> scenes;
    for (const DecorationChapterVo* vo : DecorationChapterCFG::items()) scenes.insert(vo->SceneId);
    int talkPoints = 0;
    for (const DecorationTaskVo* vo : DecorationTaskCFG::items()) {
        // A decoration id carries its scene in the thousands: 7004 / 1000 is 7. The prerequisite
        // check below relies on the same rule.
        EXPECT_TRUE(scenes.count(vo->DecorateId / 1000)) << vo->DecorateId;
        if (vo->DecoorateType == static_cast<int>(HelpGameDecorateType::Talk)) ++talkPoints;
        else EXPECT_GT(vo->CostStarNumber, 0) << vo->DecorateId;
        // Every prerequisite is a decoration of the same scene.
        std::stringstream parts(vo->Precedence);
        // Splits at '&', so "7001&7002" gives 7001 and 7002. "0" names no decoration, and an empty
        // part must be skipped because std::stoi throws on it.
        for (std::string part; std::getline(parts, part, '&');) {
            if (part == "0" || part.empty()) continue;
            const int need = std::stoi(part);
            EXPECT_NE(DecorationTaskCFG::getVo(need), nullptr) << vo->DecorateId << " needs " << need;
            EXPECT_EQ(need / 1000, vo->DecorateId / 1000) << vo->DecorateId;
        }
    }
    // Checks the total over all scenes, not that each scene has exactly one.
    EXPECT_EQ(talkPoints, 59);
    // A new player's one star buys the first decoration.
    const HelpGameDecorationConfig* first = config_.getScencefCfgBySceneId(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->helpGameDecorationVoList.front()->CostStarNumber, 1);
}

TEST_F(ShippedDecorationTablesTest, EveryRewardParsesIntoItems) {
    for (const DecorationChapterVo* vo : DecorationChapterCFG::items()) {
        SCOPED_TRACE(vo->Id);
        const RewardConfigSet* reward = config_.getHelpGameRewardConfigset(vo->Id);
        ASSERT_NE(reward, nullptr);
        // One more than the number of separators: "0_100|1_1" has one '|' and must give two items.
        // An item the parser dropped makes the parsed list shorter than this.
        const size_t pieces = std::count(vo->Reward.begin(), vo->Reward.end(), '|') + 1;
        ASSERT_EQ(reward->rewardConfigList.size(), pieces) << vo->Reward;
        for (const RewardConfig& item : reward->rewardConfigList) EXPECT_GT(item.rewardCount, 0);
    }
}

TEST_F(ShippedDecorationTablesTest, LevelRangesFollowThePathWithoutGaps) {
    const int pathLength = ShippedPathLength();
    ASSERT_GT(pathLength, 0);
    // The level at which the next chapter has to start. A range of 1 to 10 makes it 11, so a gap
    // and an overlap both fail the comparison.
    int next = 1;
    for (int id = 1; id <= 59; ++id) {
        const LevelDecorationData range = config_.GetLevelDecorationData(id);
        EXPECT_EQ(range.StartLevel, next) << "chapter " << id;
        EXPECT_GE(range.EndLevel, range.StartLevel) << "chapter " << id;
        next = range.EndLevel + 1;
    }
    // next is already one past the last range, so the check holds once that range reaches the
    // path's end: with 100 levels, an EndLevel of 100 gives 101 and passes.
    EXPECT_GT(next, pathLength) << "the last chapter ends past the path's last level";
}

}  // namespace
}  // namespace tessavel::testing
