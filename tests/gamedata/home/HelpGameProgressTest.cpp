/*
 * Checks how a player's decoration progress moves through the chapters, using small tables that
 * the fixture writes and loads before each test. The progress methods take no config argument.
 * They reach the tables through an owner registered with a process-wide service, and saves go to
 * that same owner. Cloud marks go to a second registered counter, so a test can tell a change that
 * is saved from one that is only marked for the cloud. Both registrations have to be in place
 * before a test calls into the progress data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "gamedata/home/DecorationConfig.h"
#include "gamedata/home/HelpGameProgressOwner.h"
#include "gamedata/home/HelpGameSaveData.h"
#include "gamedata/home/HomeDataTestSupport.h"
#include "gamedata/records/RecordServices.h"

namespace tessavel::testing {
namespace {

// Chapter 1 is developer scene 7, chapter 2 scene 8, chapter 3 scene 9 (no decorations). Scene 7:
// 7001, 7002 and 7003 are buyable at once ("0", "", and "0&7009", whose leading 0 ends the check),
// 7004 needs both 7001 and 7002; 7005 is a talk point. Scene 1 (for chapters without a row) has two.
constexpr const char* kProgressTasks = R"([
  {"DecorateId":7001,"DecoorateType":1,"Precedence":"0","CostStarNumber":4},
  {"DecorateId":7002,"DecoorateType":1,"Precedence":"","CostStarNumber":8},
  {"DecorateId":7003,"DecoorateType":2,"Precedence":"0&7009","CostStarNumber":3},
  {"DecorateId":7004,"DecoorateType":3,"Precedence":"7001&7002","CostStarNumber":2},
  {"DecorateId":7005,"DecoorateType":4,"Precedence":"0","CostStarNumber":1},
  {"DecorateId":8001,"DecoorateType":1,"Precedence":"0","CostStarNumber":2},
  {"DecorateId":8002,"DecoorateType":1,"Precedence":"8001","CostStarNumber":2},
  {"DecorateId":1001,"DecoorateType":1,"Precedence":"0","CostStarNumber":1},
  {"DecorateId":1002,"DecoorateType":1,"Precedence":"0","CostStarNumber":1}
])";
// No chapter here shares its number with its scene, so code that mixes up the two ids finds other
// decorations and the counts fail. The '|' in chapter 1's reward separates two items, which the
// reward test counts.
constexpr const char* kProgressChapters = R"([
  {"Id":1,"SceneId":7,"Reward":"0_100|1_1"},
  {"Id":2,"SceneId":8,"Reward":"0_150"},
  {"Id":3,"SceneId":9,"Reward":""}
])";

// The facade's part: the loaded tables, and the saves counted.
class CountingProgressOwner final : public IHelpGameProgressOwner {
public:
    // Returns the member itself, so level ranges that a test puts into config after loading are
    // seen by the next progress call.
    const HelpGameConfig& DecorationConfig() const override { return config; }
    // The data is ignored and nothing is written; tests look at how often a save was requested.
    void SaveHelpGameData(const HelpGameData&) override { ++saves; }
    HelpGameConfig config;
    int saves = 0;
};

// Counts marks separately from saves because the two differ: recording the same id twice gives two
// saves but one mark.
class CountedCloudCopy final : public ICloudCopy {
public:
    void SetDirty() override { ++dirty; }
    int dirty = 0;
};

// Lends pointers to its own members to two process-wide services, so it must take them back before
// those members are destroyed.
class HelpGameProgressTest : public HomeDataTest {
protected:
    void SetUp() override {
        HomeDataTest::SetUp();
        HelpGameProgressServices::Instance().SetOwner(&owner_);
        RecordServices::Instance().SetCloudCopy(&cloud_);
        // The empty level table gives no ranges; the re-derivation test puts its own into the
        // config.
        WriteTables(kProgressTasks, kProgressChapters, "{}");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on
        // half-loaded tables.
        ASSERT_TRUE(LoadChain(owner_.config));
    }
    void TearDown() override {
        // Both services outlive the fixture and would otherwise keep pointers to destroyed objects
        // into the next test.
        HelpGameProgressServices::Instance().ResetForTests();
        RecordServices::Instance().SetCloudCopy(nullptr);
        HomeDataTest::TearDown();
    }

    // Progress standing in one chapter. The bought list is set even when it is empty, so tests may
    // dereference the optional without checking it.
    static HelpGameData At(int chapter, std::vector<std::int32_t> bought = {}) {
        HelpGameData data;
        data.mCurrentHelpSceneId = chapter;
        data.mHadDecoratedIdList = std::move(bought);
        return data;
    }
    // Keeps the order in which the progress returns the decorations, so comparing with an expected
    // vector also pins that order.
    static std::vector<int> BuyableIds(const HelpGameData& data) {
        std::vector<int> ids;
        for (const DecorationTaskVo* vo : data.GetCurrentNeedDecorationConfigList()) ids.push_back(vo->DecorateId);
        return ids;
    }

    CountingProgressOwner owner_;
    CountedCloudCopy cloud_;
};

TEST_F(HelpGameProgressTest, BuyableListFollowsBoughtIdsAndPrerequisites) {
    struct Case {
        const char* name;
        int chapter;
        std::vector<std::int32_t> bought;
        std::vector<int> buyable;
    };
    // Talk point 7005 has the prerequisite "0" yet is in no expected list, because talk points are
    // not for sale. 7009 is neither bought nor in the table, so 7003 would be missing from these
    // lists if the parts after its leading 0 were checked.
    const Case cases[] = {
        {"nothing bought: 7004 waits for 7001 and 7002", 1, {}, {7001, 7002, 7003}},
        {"one of two prerequisites", 1, {7001}, {7002, 7003}},
        {"both prerequisites", 1, {7001, 7002}, {7003, 7004}},
        {"a leading 0 needs nothing", 1, {7001, 7002, 7004}, {7003}},
        {"a chain in another chapter", 2, {8001}, {8002}},
        {"a chapter without decorations", 3, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BuyableIds(At(c.chapter, c.bought)), c.buyable);
    }
}

// The count is how many decorations the budget buys when the cheapest go first. With 10 stars, 3
// and 4 make 7, and adding 8 would need 15. The budget is inclusive, so exactly 15 buys all three.
TEST_F(HelpGameProgressTest, RedPointCountsTheCheapestThatFit) {
    struct Case {
        const char* name;
        HelpGameData data;
        int budget;
        int expected;
    };
    HelpGameData allFinished = At(1);
    allFinished.mMaxFinishHelpSceneId = 59;
    // Chapter 60 has no row, and totals for such a chapter come from scene 1, whose two
    // decorations cost 1 each. The expected 0 with 100 stars shows that the red point does not
    // count those.
    HelpGameData pastTheStory = At(60);
    const Case cases[] = {
        {"prices 4, 8, 3 with 10: 3 and 4 fit", At(1), 10, 2},
        {"exactly the three", At(1), 15, 3},
        {"not even the cheapest", At(1), 2, 0},
        {"every chapter finished", allFinished, 100, 0},
        {"a chapter past the story", pastTheStory, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.data.GetRedPointCount(c.budget), c.expected);
    }
}

// Place decides first: a chapter below the current one is complete and one above it is not,
// whatever was bought. For the current chapter the bought ids are compared with its decorations.
TEST_F(HelpGameProgressTest, ChapterCompleteByPlaceAndList) {
    struct Case {
        const char* name;
        HelpGameData data;
        int asked;
        bool complete;
    };
    HelpGameData allFinished = At(2);
    allFinished.mMaxFinishHelpSceneId = 59;
    // Asking for 0 means the current chapter here. The bought ids may come in any order, and
    // chapter 3 counts as complete because it has nothing to buy. With 59 as the highest finished
    // chapter, even chapter 5, above the current 2, is complete.
    const Case cases[] = {
        {"below the current chapter", At(2), 1, true},
        {"above it", At(2), 3, false},
        {"current, partly bought", At(2, {8001}), 0, false},
        {"current, all bought", At(2, {8002, 8001}), 0, true},
        {"current by its id", At(2, {8001, 8002}), 2, true},
        {"current without a list", At(3), 0, true},
        {"every chapter finished", allFinished, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.data.IsCurSceneHadDecoratedFinished(c.asked), c.complete);
    }
}

TEST_F(HelpGameProgressTest, CountsTellChapterIdsFromScenes) {
    // 9999 belongs to no table row and must not raise the bought count, which stays at 2 for 7001
    // and 7004.
    const HelpGameData data = At(1, {7001, 7004, 9999});
    // For totals, 0 is looked up as a chapter id and -1 stands for the current chapter. The
    // completeness check above differs: there 0 is the current chapter.
    EXPECT_EQ(data.GetScenceTotalDecorationCount(0), 2) << "chapter 0 has no row: developer scene 1";
    EXPECT_EQ(data.GetScenceTotalDecorationCount(-1), 4) << "the current chapter: scene 7 without its talk point";
    EXPECT_EQ(data.GetScenceTotalDecorationCount(3), 0);
    EXPECT_EQ(data.GetCurSceneHadDecoratedFinishedCount(1), 2) << "ids of other chapters do not count";
    EXPECT_EQ(data.GetCurSceneHadDecoratedFinishedCount(3), 0);
    ASSERT_NE(data.GetScenceRewardConfigSet(), nullptr);
    EXPECT_EQ(data.GetScenceRewardConfigSet()->rewardConfigList.size(), 2u);
    // Compares pointers, so the progress must return the very set the config holds for chapter 2,
    // not an equal copy.
    EXPECT_EQ(At(2).GetScenceRewardConfigSet(), owner_.config.getHelpGameRewardConfigset(2));
}

TEST_F(HelpGameProgressTest, DecorationFinishedOnceBoughtOrEverythingDone) {
    HelpGameData data = At(1, {7001});
    EXPECT_TRUE(data.IsDecorationFinished(7001));
    EXPECT_FALSE(data.IsDecorationFinished(7002));
    // 59 does not come from the loaded tables, which hold three chapters. Once it is reached, a
    // decoration that was never bought counts as finished too; 58 is not enough.
    data.mMaxFinishHelpSceneId = 59;
    EXPECT_TRUE(data.IsAllScencesHadDecoratedFinished());
    EXPECT_TRUE(data.IsDecorationFinished(7002));
    data.mMaxFinishHelpSceneId = 58;
    EXPECT_FALSE(data.IsAllScencesHadDecoratedFinished());
}

TEST_F(HelpGameProgressTest, RecordingTwiceStoresOncePostsOnceSavesTwice) {
    int posts = 0;
    // Kept in a variable because unregistering needs the same handler. It refers to the local
    // counter, so it has to be unregistered before the test returns.
    const auto count = EventManager::Handler::From([&posts](const EventObject&) { ++posts; });
    EventManager::Instance().RegisterEvent(EventName::RefreshDecorationProgress, count);
    HelpGameData data = At(1);
    data.RecordHadDecoratedId(7001);
    data.RecordHadDecoratedId(7001);
    EXPECT_EQ(posts, 0) << "posted, so delivered on the next frame";
    // More frames than one delivery needs, so a second event would be counted as well.
    for (int frame = 0; frame < 3; ++frame) frames_.Step(1.0f / 60.0f);
    EventManager::Instance().UnRegisterEvent(EventName::RefreshDecorationProgress, count);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(*data.mHadDecoratedIdList, std::vector<std::int32_t>{7001});
    // The second call finds 7001 already in the list. It adds nothing, posts nothing and leaves
    // the cloud mark alone, but it still saves.
    EXPECT_EQ(owner_.saves, 2);
    EXPECT_EQ(cloud_.dirty, 1);
}

// Unlocking moves on by one chapter, drops the old chapter's bought ids and the guide finger flag,
// and saves once for all of it. Ids kept from chapter 1 would otherwise stay in the list while the
// player is in chapter 2.
TEST_F(HelpGameProgressTest, UnlockAdvancesWithAnEmptyList) {
    HelpGameData data = At(1, {7001, 7002});
    data.mHasShowGuideFinger = true;
    data.UnlockNewHelpScene();
    EXPECT_EQ(data.mCurrentHelpSceneId, 2);
    EXPECT_TRUE(data.mHadDecoratedIdList->empty());
    EXPECT_FALSE(data.mHasShowGuideFinger);
    EXPECT_EQ(owner_.saves, 1);
    EXPECT_EQ(cloud_.dirty, 1);

    // Finishing a chapter is a separate step with its own save, which brings the total to two.
    data.FinishHelpGameScene(2);
    EXPECT_EQ(data.mMaxFinishHelpSceneId, 2);
    EXPECT_EQ(owner_.saves, 2);
}

TEST_F(HelpGameProgressTest, StartUpUnlocksOnlyAFinishedCurrentChapter) {
    struct Case {
        const char* name;
        int chapter, shown;
        std::vector<std::int32_t> bought;
        int maxFinished;
        int chapterAfter;
        // The chapter whose reward was last recorded as granted.
        int rewarded;
    };
    // Moving on takes more than a full list. The first two rows have both decorations bought, but
    // the second has chapter 2 as finished with only chapter 1's reward recorded, and it stays. A
    // shown chapter below the current one also changes nothing, and neither does a finished story.
    const Case cases[] = {
        {"current and complete", 2, 2, {8001, 8002}, 1, 3, 2},
        {"current and complete, its reward never paid", 2, 2, {8001, 8002}, 2, 2, 1},
        {"current, partly bought", 2, 2, {8001}, 1, 2, 1},
        {"shown below the current: its scene is missing", 3, 2, {}, 2, 3, 2},
        {"every chapter finished", 2, 2, {8001, 8002}, 59, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HelpGameData data = At(c.chapter, c.bought);
        data.mMaxFinishHelpSceneId = c.maxFinished;
        data.mHadGetFinishBoxSceneId = c.rewarded;
        // The return value tells whether the chapter moved, so it has to agree with the chapter
        // found afterwards.
        EXPECT_EQ(data.UnlockWhenShownSceneFinished(c.shown), c.chapterAfter != c.chapter);
        EXPECT_EQ(data.mCurrentHelpSceneId, c.chapterAfter);
    }
}

// The silent variant stores the step without marking the cloud copy, so the mark count stays at 1
// after both calls. Neither variant saves.
TEST_F(HelpGameProgressTest, GuideStepMarksTheCloudButDoesNotSave) {
    HelpGameData data = At(1);
    data.SetGuideStep(HelpGameGuideStep::HelpGameGuideStep_3);
    EXPECT_EQ(data.GuideStep(), HelpGameGuideStep::HelpGameGuideStep_3);
    EXPECT_EQ(cloud_.dirty, 1);
    data.SetGuideStepSilence(HelpGameGuideStep::HelpGameGuideStep_4);
    EXPECT_EQ(data.GuideStep(), HelpGameGuideStep::HelpGameGuideStep_4);
    EXPECT_EQ(cloud_.dirty, 1);
    EXPECT_EQ(owner_.saves, 0);
}

TEST_F(HelpGameProgressTest, ReDerivationTakesTheHighestChapterHoldingThePlace) {
    // Ranges 12 and 40 overlap on purpose of the check: place 130 lies in both 121-140 and 130-135
    // and must give 40, while 125 lies in 12 alone. Place 200 is in no range.
    owner_.config.helpGameLevelDecorationDataDic.emplace(std::unordered_map<int, LevelDecorationData>{
        {11, {101, 120}}, {12, {121, 140}}, {40, {130, 135}}});
    struct Case {
        int place;
        int chapter;  // 0: unchanged
    };
    for (const Case c : {Case{130, 40}, Case{125, 12}, Case{101, 11}, Case{200, 0}}) {
        SCOPED_TRACE(c.place);
        HelpGameData data = At(60, {7001});
        // Starts from values that fit none of the ranges, so a leftover shows up. Place 130 must
        // turn chapter 60 and finished 3 into 40 and 39 with an empty list; place 200 must leave
        // all three as they were.
        data.mMaxFinishHelpSceneId = 3;
        EXPECT_EQ(data.ReDeriveSceneFromPath(c.place), c.chapter);
        if (c.chapter == 0) {
            EXPECT_EQ(data.mCurrentHelpSceneId, 60);
            EXPECT_EQ(data.mMaxFinishHelpSceneId, 3);
            EXPECT_EQ(data.mHadDecoratedIdList->size(), 1u);
        } else {
            EXPECT_EQ(data.mCurrentHelpSceneId, c.chapter);
            EXPECT_EQ(data.mMaxFinishHelpSceneId, c.chapter - 1);
            EXPECT_TRUE(data.mHadDecoratedIdList->empty());
        }
    }
    // Re-derivation changes the progress in memory and requests no save in any of the four runs.
    EXPECT_EQ(owner_.saves, 0);
}

}  // namespace
}  // namespace tessavel::testing
