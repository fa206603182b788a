/*
 * Writes small JSON tables, runs the decoration load chain over them and checks the resulting
 * rows, scene lists, chapter lookups and level ranges. Most tests follow one path: WriteTables
 * puts the three texts in place, LoadChain steps the loads to their final callback, then the
 * static table classes and config_ are queried. Rows are reached through the static
 * DecorationTaskCFG and DecorationChapterCFG, while config_ holds the indexes built from them, so
 * both tables have to be loaded before ReloadConfig for the indexes to fill. Further tests cover
 * broken tables, the reward index, single scene lists and dialog colours.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "gamedata/home/DecorationConfig.h"
#include "gamedata/home/HomeDataTestSupport.h"
#include "gamedata/home/StoryTableRows.h"

namespace tessavel::testing {
namespace {

// Scene 7: 7003 before 7001 before 7002 in the table; 7004 is a talk point and 7005 of the second
// kind, so neither is for sale. 7001 appears twice. Scene 9 has no chapter row.
constexpr const char* kTasks = R"([
  {"DecorateId":7003,"DecoorateType":1,"Precedence":"7001&7002","Icon":"Sofa","CostStarNumber":4,
   "TalkId":"t1|t2","Dialog":"a|b","SceneSoundBefore":"s1&s2","IsLoopBefore":"1&0",
   "SoundBeginTImeBefore":"0&1.5","SoundLoopTImeBefore":"2&3","SceneSoundAfter":"s3","IsLoopAfter":"1",
   "SoundBeginTImeAfter":"0.5","SoundLoopTImeAfter":"4","SoundAppear":"pop","SoundAppear2":"ding",
   "SoundAppear2Delay":"0.25"},
  {"DecorateId":7001,"DecoorateType":0,"Precedence":"0","CostStarNumber":2},
  {"DecorateId":7004,"DecoorateType":4},
  {"DecorateId":7002,"DecoorateType":3,"CostStarNumber":3},
  {"DecorateId":7005,"DecoorateType":5},
  {"DecorateId":1001,"DecoorateType":2},
  {"DecorateId":7001,"DecoorateType":1,"Icon":"Second"},
  {"DecorateId":9001,"DecoorateType":1}
])";

// Chapters 1 and 3 share developer scene 7; chapter 2 is developer scene 1.
constexpr const char* kChapters = R"([
  {"Id":1,"SceneId":7,"TextBefore":101,"TextAfter":102,"Reward":"1001_50","CharacterImage":"Girl",
   "CharacterName":"n1","Dialog":"x|y","EndCharacterImage":"Boy","EndCharacterName":"n2","EndDialog":"z",
   "MidRewardIndex":"2","MidReward":"1002_1"},
  {"Id":2,"SceneId":1},
  {"Id":3,"SceneId":7},
  {"Id":2,"SceneId":5}
])";

// Only keys 1 and 12 exist, so asking for 2 exercises the answer for a missing key, {0, 0}, even
// though it lies between them.
constexpr const char* kLevels =
    R"({"1":{"StartLevel":1,"EndLevel":20},"12":{"StartLevel":121,"EndLevel":140}})";

// A null scene gives an empty list, so a missing scene and a scene without rows compare equal
// here. Tests that need to tell them apart compare the pointer itself.
std::vector<int> Ids(const HelpGameDecorationConfig* scene) {
    std::vector<int> ids;
    if (scene)
        for (const DecorationTaskVo* vo : scene->helpGameDecorationVoList) ids.push_back(vo->DecorateId);
    return ids;
}

// gtest builds a new fixture object for each test, so config_ starts without indexes every time.
class DecorationConfigTest : public HomeDataTest {
protected:
    // The qualified call is required: this overload hides the base name, and an unqualified
    // LoadChain(config_) would not compile.
    bool LoadChain() { return HomeDataTest::LoadChain(config_); }

    HelpGameConfig config_;
};

TEST_F(DecorationConfigTest, RowsAreReadByFieldName) {
    WriteTables(kTasks, kChapters, kLevels);
    ASSERT_TRUE(LoadChain());

    const DecorationTaskVo* task = DecorationTaskCFG::getVo(7003);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->DecoorateType, 1);
    // Packed values are expected as raw text: "7001&7002", "t1|t2" and even the numeric "0&1.5"
    // come back unsplit and unconverted.
    EXPECT_EQ(task->Precedence, "7001&7002");
    EXPECT_EQ(task->Icon, "Sofa");
    EXPECT_EQ(task->CostStarNumber, 4);
    EXPECT_EQ(task->TalkId, "t1|t2");
    EXPECT_EQ(task->Dialog, "a|b");
    EXPECT_EQ(task->SceneSoundBefore, "s1&s2");
    EXPECT_EQ(task->IsLoopBefore, "1&0");
    EXPECT_EQ(task->SoundBeginTImeBefore, "0&1.5");
    EXPECT_EQ(task->SoundLoopTImeBefore, "2&3");
    EXPECT_EQ(task->SceneSoundAfter, "s3");
    EXPECT_EQ(task->IsLoopAfter, "1");
    EXPECT_EQ(task->SoundBeginTImeAfter, "0.5");
    EXPECT_EQ(task->SoundLoopTImeAfter, "4");
    EXPECT_EQ(task->SoundAppear, "pop");
    EXPECT_EQ(task->SoundAppear2, "ding");
    EXPECT_EQ(task->SoundAppear2Delay, "0.25");

    const DecorationChapterVo* chapter = DecorationChapterCFG::getVo(1);
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(chapter->SceneId, 7);
    EXPECT_EQ(chapter->TextBefore, 101);
    EXPECT_EQ(chapter->TextAfter, 102);
    EXPECT_EQ(chapter->Reward, "1001_50");
    EXPECT_EQ(chapter->CharacterImage, "Girl");
    EXPECT_EQ(chapter->CharacterName, "n1");
    EXPECT_EQ(chapter->Dialog, "x|y");
    EXPECT_EQ(chapter->EndCharacterImage, "Boy");
    EXPECT_EQ(chapter->EndCharacterName, "n2");
    EXPECT_EQ(chapter->EndDialog, "z");
    EXPECT_EQ(chapter->MidRewardIndex, "2");
    EXPECT_EQ(chapter->MidReward, "1002_1");
}

TEST_F(DecorationConfigTest, RepeatedKeysKeepTheFirstRowWithAWarning) {
    WriteTables(kTasks, kChapters, kLevels);
    // Capture has to begin before LoadChain, because the warning is raised while the tables load.
    LogCapture log;
    ASSERT_TRUE(LoadChain());

    ASSERT_NE(DecorationTaskCFG::getVo(7001), nullptr);
    // The two 7001 rows differ in type, 0 in the first and 1 in the second, so 0 tells which one
    // was kept.
    EXPECT_EQ(DecorationTaskCFG::getVo(7001)->DecoorateType, 0);
    // Eight rows are written and one repeats an id, which leaves 7; the chapter table goes from
    // four rows to 3 in the same way.
    EXPECT_EQ(DecorationTaskCFG::items().size(), 7u);
    EXPECT_EQ(DecorationChapterCFG::getVo(2)->SceneId, 1);
    EXPECT_EQ(DecorationChapterCFG::items().size(), 3u);
    EXPECT_TRUE(log.HasWarning("7001")) << "a repeated decoration id is reported";
    // The argument is a chapter id, not a developer scene id: chapter 1 leads to scene 7, whose
    // list is then returned.
    EXPECT_EQ(Ids(config_.getScencefCfgBySceneId(1)), (std::vector<int>{7003, 7001, 7002}))
        << "the repeated row does not enter the scene list either";
}

TEST_F(DecorationConfigTest, ItemsKeepTableOrder) {
    WriteTables(kTasks, kChapters, kLevels);
    ASSERT_TRUE(LoadChain());
    std::vector<int> taskIds;
    for (const DecorationTaskVo* vo : DecorationTaskCFG::items()) taskIds.push_back(vo->DecorateId);
    // 7003 stands before 7001 and 1001 near the end, so a container sorted by id would fail here.
    EXPECT_EQ(taskIds, (std::vector<int>{7003, 7001, 7004, 7002, 7005, 1001, 9001}));
    std::vector<int> chapterIds;
    for (const DecorationChapterVo* vo : DecorationChapterCFG::items()) chapterIds.push_back(vo->Id);
    EXPECT_EQ(chapterIds, (std::vector<int>{1, 2, 3}));
}

TEST_F(DecorationConfigTest, SceneListsHoldOnlyBuyableRowsInTableOrder) {
    WriteTables(kTasks, kChapters, kLevels);
    ASSERT_TRUE(LoadChain());

    // Talk points and the second kind are found by id, but never offered or counted.
    ASSERT_NE(DecorationTaskCFG::getVo(7004), nullptr);
    ASSERT_NE(DecorationTaskCFG::getVo(7005), nullptr);
    // Types 1, 0 and 3 make the list in that order, while 7004 (type 4) and 7005 (type 5) are left
    // out. Task rows carry no scene field; the id places them, as 7003 falls in scene 7.
    EXPECT_EQ(Ids(config_.getScencefCfgBySceneId(1)), (std::vector<int>{7003, 7001, 7002}));
    EXPECT_EQ(Ids(config_.getScencefCfgBySceneId(3)), (std::vector<int>{7003, 7001, 7002}));
    EXPECT_EQ(config_.getScencefCfgBySceneId(1)->sceneId, 7);

    // A scene without a chapter row is indexed but reached only by decoration id.
    ASSERT_EQ(config_.helpGameSceneDecoratrionConfigDic.count(9), 1u);
    // This map is keyed by developer scene id. The count check above has to come first, since at()
    // throws on a missing key.
    EXPECT_EQ(Ids(&config_.helpGameSceneDecoratrionConfigDic.at(9)), (std::vector<int>{9001}));
}

TEST_F(DecorationConfigTest, ChapterAndSceneIdLookups) {
    WriteTables(kTasks, kChapters, kLevels);
    ASSERT_TRUE(LoadChain());

    struct Case {
        int chapterId;
        int developerSceneId;
        std::vector<int> decorations;
    };
    // A chapter without a row (0, 60, -1) stands for developer scene 1.
    const Case cases[] = {
        {1, 7, {7003, 7001, 7002}},
        {2, 1, {1001}},
        {3, 7, {7003, 7001, 7002}},
        {0, 1, {1001}},
        {60, 1, {1001}},
        {-1, 1, {1001}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("chapter " + std::to_string(c.chapterId));
        EXPECT_EQ(config_.GetDeveloperSceneIdByIndexSceneId(c.chapterId), c.developerSceneId);
        EXPECT_EQ(Ids(config_.getScencefCfgBySceneId(c.chapterId)), c.decorations);
    }

    // The two lookups are not inverses: chapter 3 maps to scene 7, but scene 7 maps back to
    // chapter 1.
    EXPECT_EQ(config_.GetIndexSceneIdByDeveloperSceneId(7), 1) << "the first chapter of the scene";
    EXPECT_EQ(config_.GetIndexSceneIdByDeveloperSceneId(1), 2);
    EXPECT_EQ(config_.GetIndexSceneIdByDeveloperSceneId(5), 1) << "only the repeated row used scene 5";
    // An unknown scene also answers 1, so the result alone cannot tell a miss from a real match
    // with chapter 1.
    EXPECT_EQ(config_.GetIndexSceneIdByDeveloperSceneId(42), 1);
}

TEST_F(DecorationConfigTest, LevelRanges) {
    WriteTables(kTasks, kChapters, kLevels);
    // WriteTables only puts the texts in place; until ReloadConfig has finished, the level lookup
    // answers {0, 0} even for a key that exists.
    EXPECT_EQ(config_.GetLevelDecorationData(12), (LevelDecorationData{0, 0})) << "before anything is loaded";

    bool done = false;
    // The loads are nested because each step needs the one before: ReloadConfig indexes the rows
    // that both tables hold at the moment it is called. The lambdas capture done by reference, so
    // the test has to keep stepping until the last callback has run.
    DecorationTaskCFG::Instance().LoadConfig([&] {
        DecorationChapterCFG::Instance().LoadConfig([&] {
            config_.ReloadConfig([&] { done = true; });
            // The scene index is there at once; the level table is still on its way.
            EXPECT_EQ(Ids(config_.getScencefCfgBySceneId(2)), (std::vector<int>{1001}));
            EXPECT_EQ(config_.GetLevelDecorationData(12), (LevelDecorationData{0, 0}));
        });
    });
    ASSERT_TRUE(StepUntil([&] { return done; }));

    EXPECT_EQ(config_.GetLevelDecorationData(1), (LevelDecorationData{1, 20}));
    EXPECT_EQ(config_.GetLevelDecorationData(12), (LevelDecorationData{121, 140}));
    EXPECT_EQ(config_.GetLevelDecorationData(2), (LevelDecorationData{0, 0}));
}

TEST_F(DecorationConfigTest, ReloadBeforeTheTablesBuildsEmptyIndexes) {
    WriteTables(nullptr, nullptr, kLevels);
    bool done = false;
    // ReloadConfig is called without loading the other two tables first. The empty results also
    // depend on the static tables holding no rows from an earlier test.
    config_.ReloadConfig([&] { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    EXPECT_TRUE(config_.helpGameSceneDecoratrionConfigDic.empty());
    // Chapter 1 has no row and falls back to developer scene 1, which has no list either, hence
    // null rather than an empty scene.
    EXPECT_EQ(config_.getScencefCfgBySceneId(1), nullptr);
    EXPECT_EQ(config_.GetDeveloperSceneIdByIndexSceneId(1), 1);
    // ReloadConfig loads the level table itself, so the ranges are right even when the other two
    // tables are absent.
    EXPECT_EQ(config_.GetLevelDecorationData(12), (LevelDecorationData{121, 140}));
}

TEST_F(DecorationConfigTest, ReloadReplacesTheSceneIndex) {
    WriteTables(kTasks, kChapters, kLevels);
    ASSERT_TRUE(LoadChain());
    bool done = false;
    // A second reload over the same rows has to give the same three ids in the same order, not a
    // doubled list.
    config_.ReloadConfig([&] { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    EXPECT_EQ(Ids(config_.getScencefCfgBySceneId(1)), (std::vector<int>{7003, 7001, 7002}));
}

// Tables that are not JSON or not there: empty, logged, and the chain still calls back.
struct BrokenTables {
    // Becomes part of the test name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // A null text stands for a table that is absent, here and in the next two fields.
    const char* tasks;
    const char* chapters;
    const char* levels;
    // Text the logged error has to contain: the parse message for bad JSON, the table path for an
    // absent table.
    const char* error;
};

// gtest finds this through the namespace of BrokenTables and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const BrokenTables& c, std::ostream* os) {
    *os << c.name;
}

// The parameter comes in through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in a second copy of that base.
class BrokenTablesTest : public DecorationConfigTest, public ::testing::WithParamInterface<BrokenTables> {};

TEST_P(BrokenTablesTest, LookupsMissAndTheChainStillCallsBack) {
    const BrokenTables& c = GetParam();
    WriteTables(c.tasks, c.chapters, c.levels);
    LogCapture log;
    ASSERT_TRUE(LoadChain());
    EXPECT_TRUE(log.HasError(c.error));

    // These compare addresses, not text. A table counts as intact only if the case passes the very
    // constant; an equal copy of the text would be taken for a broken one.
    const bool tasksOk = c.tasks == kTasks;
    const bool chaptersOk = c.chapters == kChapters;
    const bool levelsOk = c.levels == kLevels;
    EXPECT_EQ(DecorationTaskCFG::getVo(7003) != nullptr, tasksOk);
    EXPECT_EQ(DecorationChapterCFG::getVo(1) != nullptr, chaptersOk);
    EXPECT_EQ(DecorationChapterCFG::items().empty(), !chaptersOk);
    const LevelDecorationData chapter12 = levelsOk ? LevelDecorationData{121, 140} : LevelDecorationData{};
    EXPECT_EQ(config_.GetLevelDecorationData(12), chapter12);
    // Without chapter rows every chapter maps to developer scene 1.
    EXPECT_EQ(config_.GetDeveloperSceneIdByIndexSceneId(1), chaptersOk ? 7 : 1);
    // With rows, scene 1 belongs to chapter 2; without them the lookup falls back to 1.
    EXPECT_EQ(config_.GetIndexSceneIdByDeveloperSceneId(1), chaptersOk ? 2 : 1);
    // With both tables, chapter 1 leads to scene 7. With tasks alone it falls back to scene 1,
    // which holds 1001. Without tasks there is nothing to list, and Ids turns a null scene into
    // the same empty vector.
    const std::vector<int> expected = tasksOk && chaptersOk ? std::vector<int>{7003, 7001, 7002}
                                      : tasksOk             ? std::vector<int>{1001}
                                                            : std::vector<int>{};
    EXPECT_EQ(Ids(config_.getScencefCfgBySceneId(1)), expected);
}

// Each case breaks one table and leaves the others intact, except the last, which drops all three
// but looks only for the task table's error.
INSTANTIATE_TEST_SUITE_P(
    Tables, BrokenTablesTest,
    ::testing::Values(
        BrokenTables{"ChaptersNotJson", kTasks, "not json [", kLevels, "JSON 解析失败"},
        BrokenTables{"TasksNotJson", "{oops", kChapters, kLevels, "JSON 解析失败"},
        BrokenTables{"LevelsNotJson", kTasks, kChapters, "[1,2", "JSON 解析失败"},
        BrokenTables{"LevelsMissing", kTasks, kChapters, nullptr, "Config/Decoration/DecorationLevel"},
        BrokenTables{"ChaptersMissing", kTasks, nullptr, kLevels, "Config/Decoration/DecorationChapter"},
        BrokenTables{"AllMissing", nullptr, nullptr, nullptr, "Config/Decoration/DecorationTask"}),
    [](const ::testing::TestParamInfo<BrokenTables>& info) { return std::string(info.param.name); });

// Neither row is given an id, yet both stay and only the second &a is dropped, so a repeat is
// recognised by address. The list holds plain pointers, which means the rows must outlive the
// scene.
TEST(HelpGameDecorationConfigTest, AddsARowOnce) {
    DecorationTaskVo a, b;
    HelpGameDecorationConfig scene(7);
    scene.AddDecorationConfigVo(&a);
    scene.AddDecorationConfigVo(&b);
    scene.AddDecorationConfigVo(&a);
    EXPECT_EQ(scene.sceneId, 7);
    EXPECT_EQ(scene.helpGameDecorationVoList, (std::vector<const DecorationTaskVo*>{&a, &b}));
}

}  // namespace
}  // namespace tessavel::testing

namespace tessavel::testing {
namespace {

TEST_F(DecorationConfigTest, RewardIndexIsKeyedByDeveloperScene) {
    WriteTables(kTasks, kChapters, kLevels);
    ASSERT_TRUE(LoadChain());
    // Chapters 1 and 3 share scene 7: the later row replaces the earlier one's reward.
    ASSERT_EQ(config_.helpGameRewardConfigsetDic.count(7), 1u);
    EXPECT_EQ(config_.getHelpGameRewardConfigset(1), config_.getHelpGameRewardConfigset(3));
    // Chapter 1 has the reward "1001_50" and chapter 3 has none, so an empty list shows that the
    // row of chapter 3 won.
    EXPECT_TRUE(config_.getHelpGameRewardConfigset(1)->rewardConfigList.empty());
    ASSERT_NE(config_.getHelpGameRewardConfigset(2), nullptr) << "chapter 2 is developer scene 1";
    EXPECT_NE(config_.getHelpGameRewardConfigset(60), nullptr) << "no row: developer scene 1 too";
    config_.helpGameRewardConfigsetDic.clear();
    // With the map cleared the lookup gives null instead of adding an entry, so callers have to
    // check the result.
    EXPECT_EQ(config_.getHelpGameRewardConfigset(1), nullptr);
}

TEST(DialogTableDataTest, ColourOrOpaqueWhite) {
    struct Case {
        const char* text;
        engine::Color expected;
    };
    // Six digits give an opaque colour and eight carry alpha last: 80 in hex is 128, so alpha is
    // 128/255, about 0.5. Lower-case digits are accepted, and text that is no colour gives white.
    const Case cases[] = {{"#FF0000", engine::Color::red()},
                          {"#00ff0080", engine::Color(0, 1, 0, 128.0f / 255.0f)},
                          {"not a colour", engine::Color::white()},
                          {"", engine::Color::white()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DialogTableData row;
        row.DialogColor = c.text;
        EXPECT_EQ(row.GetDialogColor(), c.expected);
    }
}

}  // namespace
}  // namespace tessavel::testing
