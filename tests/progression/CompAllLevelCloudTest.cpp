// The stage mode's cloud model: the nine keys it uploads, a restore of the keys present (stages
// replaced whole, or refused when a stage does not hold nine ids) and the map's return.
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "progression/CompAllLevelServiceModel.h"
#include "progression/CompAllLevelTestSupport.h"

namespace tessavel::testing {
namespace {

using Json = nlohmann::json;

// Checks the cloud model against the shared stage-mode manager it is built over: a test starts a
// run, then either collects the upload map and compares it whole, or feeds in a map of keys and
// reads the manager back. Keys are applied independently, so a missing or refused one leaves its
// local value while the others take effect.
class CompAllLevelCloudTest : public CompAllLevelTest {
protected:
    CompAllLevelServiceModel model_{CompAllLevelGamePlayManager::Instance()};
};

// Nine ids in a row, the length a restore accepts: Stage(100) holds 100 to 108.
std::vector<int> Stage(int first) {
    std::vector<int> ids;
    for (int i = 0; i < 9; ++i) ids.push_back(first + i);
    return ids;
}

TEST_F(CompAllLevelCloudTest, TheModelUploadsNineKeysWithTheStagesAsLists) {
    StartRun(22, 0, 6);
    WinFirst(9);
    ASSERT_TRUE(manager().EnterNextState());
    manager().SetInGamePlay(true);
    manager().SetGuideStep(1);
    manager().SetLastCompleteLevelId(IdAt(9));
    manager().SetResDownloadOver(true);

    ServiceModelMap map = model_.GetNeedSaveToServiceDictAllModelVersion();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->size(), std::size(CompAllLevelServiceModel::kKeys));
    // Stage 1 used rows 0 to 8, so stage 2 starts at index 9. The maps are compared whole, so an
    // extra key fails just as a missing one does.
    const std::unordered_map<std::string, Json> want = {
        {"CompAllLevel.InGamePlay", true},
        {"CompAllLevel.HaveShowEntranceGuide", false},
        {"CompAllLevel.GuideStep", 1},
        {"CompAllLevel.CurrStage", 2},
        {"CompAllLevel.LevelStartIndex", 9},
        {"CompAllLevel.LevelIds", Json{Stage(IdAt(0)), Stage(IdAt(9))}},
        {"CompAllLevel.LastCompleteLevelId", IdAt(9)},
        {"CompAllLevel.HaveShowNewMainLevel", false},
        {"CompAllLevel.HaveGetStepAward", false},
    };
    EXPECT_EQ(*map, want) << "the loop and the bundle flag stay on the device";
    model_.RecycleData(std::move(map));
}

TEST_F(CompAllLevelCloudTest, ARestoreAppliesThePresentKeysAndReplacesTheStages) {
    StartRun(22, 0, 2);
    manager().SetResDownloadOver(true);
    // Lets work left from the setup settle before the count is taken, so that the pending save and
    // the dirty count checked below tell of the restore alone.
    frames_.StepSeconds(1.05f);
    const int dirty = cloud_.dirtyCount();
    // Values may arrive in another JSON type than the field's: the text "3" must become 3, 18.0
    // the integer 18, and the number 1 true.
    const std::unordered_map<std::string, Json> cloud = {
        {"CompAllLevel.InGamePlay", true},
        {"CompAllLevel.CurrStage", "3"},
        {"CompAllLevel.LevelStartIndex", 18.0},
        {"CompAllLevel.LevelIds", Json{Stage(100), Stage(200), Stage(300)}},
        {"CompAllLevel.HaveGetStepAward", 1},
    };
    model_.SaveServiceDataToLocalAllModelVersion(cloud);
    const CompAllLevelGamePlaySaveData& s = *manager().GetSaveData();
    EXPECT_TRUE(s.InGamePlay);
    EXPECT_EQ(s.CurrStage, 3);
    EXPECT_EQ(s.LevelStartIndex, 18);
    EXPECT_TRUE(s.HaveGetStepAward);
    EXPECT_EQ(s.LevelIds, (std::vector<std::vector<int>>{Stage(100), Stage(200), Stage(300)}));
    // Absent keys and the device's own fields stay.
    EXPECT_EQ(s.GuideStep, 0);
    EXPECT_EQ(s.LoopIndex, 2);
    EXPECT_TRUE(s.ResDownloadOver);
    EXPECT_TRUE(manager().HasPendingSave());
    EXPECT_EQ(cloud_.dirtyCount(), dirty) << "a restore does not upload again";
}

// Stages of other than nine ids would break the counts and read rows past the loop table.
TEST_F(CompAllLevelCloudTest, AStageListThatIsNotNineIdsPerStageIsRefused) {
    struct Case {
        const char* name;
        Json value;
        bool kept;
    };
    // The first stage is valid and the second is not: the whole list must be refused, not cut down
    // to its good part.
    const Json short_stage = Json{Stage(100), Json{1, 2, 3}};
    const Json long_stage = Json::array({Json(Stage(100)), Json{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}});
    // Json::array keeps the outer list explicit, because braces around a single Json value can be
    // taken as a copy of that value.
    const Json text_id = Json::array({Json{1, 2, 3, 4, 5, 6, 7, 8, "x"}});
    const Case cases[] = {
        {"a stage of three", short_stage, true},
        {"a stage of ten", long_stage, true},
        {"an id that is no number", text_id, true},
        {"not a list", Json("9001"), true},
        {"a stage that is no list", Json::array({7}), true},
        {"no stages", Json::array(), false},
        {"ids as text", Json::array({Json{"1", "2", "3", "4", "5", "6", "7", "8", "9"}}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager is shared by the cases, so it starts afresh each time; otherwise stage 5 and
        // the restored list would carry over into the next case.
        manager().ResetForTests();
        StartRun(22, 0);
        const auto before = manager().GetAllLevels();
        model_.SaveServiceDataToLocalAllModelVersion({{"CompAllLevel.LevelIds", c.value},
                                                      {"CompAllLevel.CurrStage", 5}});
        EXPECT_EQ(manager().CurrStage(), 5) << "the other keys still apply";
        if (c.kept) {
            EXPECT_EQ(manager().GetAllLevels(), before);
        } else {
            EXPECT_NE(manager().GetAllLevels(), before);
        }
    }
}

TEST_F(CompAllLevelCloudTest, CloudDataWithoutStagesLeavesTheLocalOnes) {
    StartRun(22, 0);
    const auto before = manager().GetAllLevels();
    // An absent key is not an empty list: the table above lets an empty list replace the stages,
    // while absence must leave them alone.
    model_.SaveServiceDataToLocalAllModelVersion({{"CompAllLevel.GuideStep", 2}});
    EXPECT_EQ(manager().GetAllLevels(), before);
    EXPECT_EQ(manager().GuideStep(), 2);
}

}  // namespace
}  // namespace tessavel::testing
