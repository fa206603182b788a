// The decoration story's cloud model: the four keys it uploads and the restore in its order, with
// the chapter derived again from the main path when the restored one lies past the story.
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "home/HelpGameServiceModel.h"
#include "home/HomeButtonsTestSupport.h"
#include "support/MainPathDoubles.h"

namespace tessavel::testing {
namespace {

using CloudMap = std::unordered_map<std::string, nlohmann::json>;

// Runs the cloud model against the local progress records and a main path made for the test. One
// test reads the map built for upload; the other feeds in partial maps and checks what reaches the
// save. The fixture lends its path to GameDataServices and sets the chapter ranges before a test
// body runs, and its destructor withdraws the pointer because the path dies with the fixture.
class HelpGameServiceModelTest : public HomeButtonsTest {
protected:
    HelpGameServiceModelTest() {
        GameDataServices::Instance().SetMainLevelPath(&path);
        // Chapters 11 and 12 over levels 101 to 140.
        GameDataManager::Instance().HelpGameConfig->helpGameLevelDecorationDataDic.emplace(
            std::unordered_map<int, LevelDecorationData>{{11, {101, 120}}, {12, {121, 140}}});
    }
    ~HelpGameServiceModelTest() override { GameDataServices::Instance().SetMainLevelPath(nullptr); }

    TestMainLevelPath path;
    HelpGameServiceModel model;
};

TEST_F(HelpGameServiceModelTest, UploadsTheFourKeys) {
    // The true and shown balances differ on purpose, so uploading the wrong one would give 3
    // instead of 17.
    SetStars(17, 3);
    Progress().mCurrentHelpSceneId = 4;
    Progress().mHadDecoratedIdList = std::vector<std::int32_t>{4001, 4003};
    Progress().mGuideStep = HelpGameGuideStep::HelpGameGuideStep_5;
    Progress().mMaxFinishHelpSceneId = 3;
    ServiceModelMap map = model.GetNeedSaveToServiceDictAllModelVersion();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->size(), 4u) << "the shown balance, finished chapter and lists stay local";
    EXPECT_EQ((*map)["HelpGame.StarCount"], 17);
    EXPECT_EQ((*map)["HelpGame.CurrentHelpSceneId"], 4);
    EXPECT_EQ((*map)["HelpGame.HadDecorationIdList"], nlohmann::json({4001, 4003}));
    EXPECT_EQ((*map)["HelpGame.GuideStep"], 5);
    // The map is moved back to the model once it has been read, so nothing may use it after this
    // line.
    model.RecycleData(std::move(map));
}

// Place 130 lies in 121 to 140, so chapter 60 becomes 12, with 11 as highest finished and the
// restored purchases dropped. Place 11 lies in no range, so 60 stays. The text id "1001" is read
// as a number, and together with 1002 it completes chapter 6.
TEST_F(HelpGameServiceModelTest, RestoreAppliesWhatIsPresentInOrder) {
    struct Case {
        const char* name;
        CloudMap cloud;
        int canPlayIndex;  // -1: every level won, place = the path's length
        int completeCount;
        int stars, shown, chapter, maxFinished;
        std::vector<std::int32_t> bought;
        int guide;
    };
    SceneOneSells({1, 1});  // every chapter without a row: 1001 and 1002
    const Case cases[] = {
        {"past the story: derived from place 130",
         {{"HelpGame.CurrentHelpSceneId", 60}, {"HelpGame.HadDecorationIdList", {1001}}},
         129, 129, 1, 1, 12, 11, {}, 0},
        {"past the story, the path done: its length 121",
         {{"HelpGame.CurrentHelpSceneId", 75}}, -1, 121, 1, 1, 12, 11, {}, 0},
        {"past the story, no range holds the place", {{"HelpGame.CurrentHelpSceneId", 60}}, 10, 10, 1, 1, 60, 0, {}, 0},
        {"only the balance: the shown one follows", {{"HelpGame.StarCount", 23}}, 0, 0, 23, 23, 1, 0, {}, 0},
        {"a complete chapter becomes the highest finished",
         {{"HelpGame.CurrentHelpSceneId", 6}, {"HelpGame.HadDecorationIdList", {1002, "1001"}}},
         0, 0, 1, 1, 6, 6, {1002, 1001}, 0},
        {"chapter 0 is ignored", {{"HelpGame.CurrentHelpSceneId", 0}, {"HelpGame.GuideStep", 2}}, 0, 0, 1, 1, 1, 0, {}, 2},
        {"unreadable values are ignored",
         {{"HelpGame.StarCount", "many"}, {"HelpGame.HadDecorationIdList", "x"}}, 0, 0, 1, 1, 1, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Save() = HelpGameSaveData{};
        // After this reset the record holds 1 star, 1 shown star and chapter 1. These are the
        // values a row expects wherever a key is absent or ignored.
        Save().CheckData();
        path.SetLevels({}, c.completeCount, c.canPlayIndex);
        model.SaveServiceDataToLocalAllModelVersion(c.cloud);
        EXPECT_EQ(Save().StarCount, c.stars);
        EXPECT_EQ(Save().ShowStarCount, c.shown);
        EXPECT_EQ(Progress().mCurrentHelpSceneId, c.chapter);
        EXPECT_EQ(Progress().mMaxFinishHelpSceneId, c.maxFinished);
        EXPECT_EQ(*Progress().mHadDecoratedIdList, c.bought);
        EXPECT_EQ(static_cast<int>(Progress().mGuideStep), c.guide);
        // Expected in each row, even the one where no value could be read.
        EXPECT_TRUE(GameDataManager::Instance().HelpGameDataMgr->HasPendingSave()) << "the local save is armed";
    }
}

}  // namespace
}  // namespace tessavel::testing
