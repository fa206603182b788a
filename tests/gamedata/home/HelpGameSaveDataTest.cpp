/*
 * Exercises the saved record: repairing it, keeping its two download lists, choosing the chapter
 * to show and counting decorations. CheckData comes first for a new record, because it creates the
 * progress part and fills the lists. It returns whether the record must be saved, and so do the
 * calls that set or remove a download. Most tests work on a record in memory; the count by chapter
 * also needs loaded tables and therefore uses the content fixture.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gamedata/home/DecorationConfig.h"
#include "gamedata/home/HelpGameSaveData.h"
#include "gamedata/home/HomeDataTestSupport.h"

namespace tessavel::testing {
namespace {

using IdList = std::vector<std::int32_t>;

// CheckData has to run first because the progress part does not exist before it, and the last
// assignment reaches into it. The given list then replaces the seeded one, and no second check
// follows, so an empty list stays empty.
HelpGameSaveData WithScenes(IdList scenes, int currentChapter = 1) {
    HelpGameSaveData data;
    data.CheckData();
    data.HadDownloadedSceneList = std::move(scenes);
    data.HelpGameData->mCurrentHelpSceneId = currentChapter;
    return data;
}

// The star counts have their values from construction, while the progress part is absent until
// CheckData creates it. The second call must return false, or an unchanged record would be saved
// again after every check.
TEST(HelpGameSaveDataCheckTest, NewRecordGetsItsPartsAndTheShippedChapters) {
    HelpGameSaveData data;
    EXPECT_EQ(data.StarCount, 1);
    EXPECT_EQ(data.ShowStarCount, 1);
    EXPECT_FALSE(data.HelpGameData.has_value());

    EXPECT_TRUE(data.CheckData()) << "seeded lists must be saved";
    ASSERT_TRUE(data.HelpGameData.has_value());
    const HelpGameData& progress = *data.HelpGameData;
    EXPECT_EQ(progress.mCurrentHelpSceneId, 1);
    EXPECT_EQ(progress.mMaxFinishHelpSceneId, 0);
    EXPECT_EQ(progress.mMaxVideoPlayedSceneId, 1);
    EXPECT_EQ(progress.mGuideStep, HelpGameGuideStep::HelpGameGuideStep_None);
    EXPECT_EQ(progress.mHadDecoratedIdList, IdList{});
    EXPECT_EQ(data.HadDownloadedSceneList, (IdList{1, 2}));
    EXPECT_EQ(data.HadDownloadScrollMapImageList, (IdList{1, 2}));

    EXPECT_FALSE(data.CheckData()) << "a repaired record needs nothing more";
}

TEST(HelpGameSaveDataCheckTest, RepairsOnlyWhatIsMissingOrEmpty) {
    struct Case {
        const char* name;
        std::optional<IdList> scenes, maps;
        bool hasProgress;
        IdList expectedScenes, expectedMaps;
        bool mustSave;
    };
    // A list is seeded with 1 and 2 when it is absent or empty. A filled list is left alone,
    // including its order, as {3, 1, 2} shows. Creating missing progress does not ask for a save
    // by itself; seeding a list does.
    const Case cases[] = {
        {"both filled", IdList{1, 2, 3}, IdList{1, 2}, true, {1, 2, 3}, {1, 2}, false},
        {"scenes empty", IdList{}, IdList{1, 2, 4}, true, {1, 2}, {1, 2, 4}, true},
        {"maps absent", IdList{3, 1, 2}, std::nullopt, true, {3, 1, 2}, {1, 2}, true},
        {"progress absent", IdList{1, 2}, IdList{1, 2}, false, {1, 2}, {1, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HelpGameSaveData data;
        data.HadDownloadedSceneList = c.scenes;
        data.HadDownloadScrollMapImageList = c.maps;
        if (c.hasProgress) {
            data.HelpGameData.emplace().mCurrentHelpSceneId = 9;
            // The bought list inside existing progress is repaired too: it must come back empty
            // but present, with chapter 9 untouched. The "both filled" row shows that this repair
            // alone needs no save.
            data.HelpGameData->mHadDecoratedIdList.reset();
        }
        EXPECT_EQ(data.CheckData(), c.mustSave);
        EXPECT_EQ(data.HadDownloadedSceneList, c.expectedScenes);
        EXPECT_EQ(data.HadDownloadScrollMapImageList, c.expectedMaps);
        ASSERT_TRUE(data.HelpGameData.has_value());
        EXPECT_EQ(data.HelpGameData->mCurrentHelpSceneId, c.hasProgress ? 9 : 1);
        EXPECT_EQ(data.HelpGameData->mHadDecoratedIdList, IdList{});
    }
}

// Both download lists behave alike; each case runs on each.
TEST(HelpGameSaveDataDownloadTest, SetAndRemove) {
    // Pointers to members let one set of cases run on both lists. The calls below need the extra
    // parentheses, because a function call binds tighter than the .* operator.
    struct Lists {
        const char* name;
        std::optional<IdList> HelpGameSaveData::*list;
        bool (HelpGameSaveData::*set)(int, bool);
        bool (HelpGameSaveData::*remove)(int);
        bool (HelpGameSaveData::*has)(int) const;
    };
    const Lists kinds[] = {
        {"scenes", &HelpGameSaveData::HadDownloadedSceneList, &HelpGameSaveData::SetDownloadScene,
         &HelpGameSaveData::RemoveDownloadScene, &HelpGameSaveData::IsSceneDownloaded},
        {"maps", &HelpGameSaveData::HadDownloadScrollMapImageList,
         &HelpGameSaveData::SetDownloadScrollMapImage, &HelpGameSaveData::RemoveDownloadScrollMapImage,
         &HelpGameSaveData::IsScrollMapImageDownload},
    };
    struct Case {
        const char* name;
        IdList before;
        int id;
        bool isInit;
        IdList after;
        bool mustSave;
    };
    // While starting, an id is appended without sorting and no save is asked for. The next normal
    // call sorts the whole list, so {1, 2, 5, 3} with 4 added becomes {1, 2, 3, 4, 5}. A normal
    // call asks for a save even when the id was already there.
    const Case sets[] = {
        {"new id", {1, 2}, 5, false, {1, 2, 5}, true},
        {"new id while starting: unsorted, unsaved", {1, 2, 5}, 3, true, {1, 2, 5, 3}, false},
        {"new id sorts", {1, 2, 5, 3}, 4, false, {1, 2, 3, 4, 5}, true},
        {"present id still sorts and saves", {2, 1}, 1, false, {1, 2}, true},
        {"present id while starting", {2, 1}, 2, true, {2, 1}, false},
    };
    for (const Lists& kind : kinds) {
        for (const Case& c : sets) {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.name);
            HelpGameSaveData data;
            data.*kind.list = c.before;
            EXPECT_EQ((data.*kind.set)(c.id, c.isInit), c.mustSave);
            EXPECT_EQ(data.*kind.list, c.after);
            EXPECT_TRUE((data.*kind.has)(c.id));
        }
        SCOPED_TRACE(kind.name);
        // A fresh record, so the removals start from a known list and not from what the last set
        // case left.
        HelpGameSaveData data;
        data.*kind.list = IdList{1, 2, 5};
        EXPECT_FALSE((data.*kind.remove)(3)) << "nothing to remove, nothing to save";
        EXPECT_TRUE((data.*kind.remove)(2));
        EXPECT_EQ(data.*kind.list, (IdList{1, 5}));
        EXPECT_FALSE((data.*kind.has)(2));
        EXPECT_TRUE((data.*kind.has)(5));
    }
}

TEST(HelpGameSaveDataDownloadTest, AllScenesDownloadedCountsTheList) {
    IdList all;
    for (int id = 1; id <= 59; ++id) all.push_back(id);
    HelpGameSaveData data = WithScenes(all);
    EXPECT_TRUE(data.IsAllSceneDownloaded(59));
    EXPECT_FALSE(data.IsAllSceneDownloaded(60));
    // Leaves 58 ids with 59 still the highest, so a check that looked at the last id instead of
    // the number of ids would fail here.
    data.RemoveDownloadScene(30);
    EXPECT_FALSE(data.IsAllSceneDownloaded(59));
}

TEST(HelpGameSaveDataShowSceneTest, HighestDownloadedChapterUpToTheAskedOne) {
    struct Case {
        IdList downloaded;
        int current;
        int asked;
        int shown;
    };
    // The result is the highest downloaded id that is not above the asked one, so asking for 4
    // gives 2. The current chapter matters when the asked id is below 1; it is no upper limit,
    // since 12 gives 9 although the current chapter is 7.
    const Case cases[] = {
        {{1, 2, 5, 9}, 7, 0, 5},   // the current chapter is not on the device: the highest below it
        {{1, 2, 5, 9}, 7, -4, 5},  // below 1 also stands for the current chapter
        {{1, 2, 5, 9}, 7, 7, 5},
        {{1, 2, 5, 9}, 7, 9, 9},
        {{1, 2, 5, 9}, 7, 4, 2},
        {{1, 2, 5, 9}, 7, 12, 9},
        {{1, 2, 5, 9}, 9, 0, 9},
        {{5, 9}, 7, 3, 3},  // none below: the id itself
        {{}, 7, 0, 7},
        {{1, 2, 5, 9, 3, 4}, 7, 0, 5},  // seeded without sorting: still the highest, not the last one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("current " + std::to_string(c.current) + ", asked " + std::to_string(c.asked));
        EXPECT_EQ(WithScenes(c.downloaded, c.current).GetShowSceneId(c.asked), c.shown);
    }
}

// CheckData is left out here, so there is neither progress nor a list. The current chapter falls
// back to 1, and with nothing downloaded the shown chapter is that id itself.
TEST(HelpGameSaveDataShowSceneTest, CurrentChapterWithoutProgressIsOne) {
    HelpGameSaveData data;
    EXPECT_EQ(data.CurrentHelpSceneId(), 1);
    EXPECT_EQ(data.GetShowSceneId(0), 1);
}

// No table is loaded, so the count comes from the length of the list alone.
TEST(HelpGameDataTest, BoughtCount) {
    HelpGameData progress;
    EXPECT_EQ(progress.GetHadDecoratedCount(), 0);
    progress.mHadDecoratedIdList = IdList{7001, 7003};
    EXPECT_EQ(progress.GetHadDecoratedCount(), 2);
}

// Adds nothing to its base; it gives the table test the stepped frames and table reset that the
// plain tests above do without.
class HelpGameDataTableTest : public HomeDataTest {};

TEST_F(HelpGameDataTableTest, TotalDecorationCountByChapter) {
    // Scene 7 has four rows but counts 3: the row of type 4 is left out, while type 0 counts.
    // Scene 8 has no rows at all.
    WriteContent("Config/Decoration/DecorationTask.txt", R"([
      {"DecorateId":7001,"DecoorateType":1},{"DecorateId":7002,"DecoorateType":2},
      {"DecorateId":7003,"DecoorateType":0},{"DecorateId":7004,"DecoorateType":4},
      {"DecorateId":1001,"DecoorateType":3}])");
    WriteContent("Config/Decoration/DecorationChapter.txt",
                 R"([{"Id":1,"SceneId":7},{"Id":2,"SceneId":1},{"Id":3,"SceneId":8}])");
    HelpGameConfig config;
    bool done = false;
    // The chapters load after the tasks, and the indexes are built from both, so each step starts
    // in the callback of the one before. The config is later passed to the count directly, which
    // is why no owner is registered here.
    DecorationTaskCFG::Instance().LoadConfig([&] {
        DecorationChapterCFG::Instance().LoadConfig([&] { config.ReloadConfig([&] { done = true; }); });
    });
    ASSERT_TRUE(StepUntil([&] { return done; }));

    HelpGameData progress;
    progress.mCurrentHelpSceneId = 1;
    struct Case {
        int id;
        int count;
    };
    // -1: the current chapter (developer scene 7); 0 and 60 have no row and count scene 1.
    const Case cases[] = {{-1, 3}, {1, 3}, {0, 1}, {2, 1}, {60, 1}, {3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("chapter " + std::to_string(c.id));
        EXPECT_EQ(progress.GetScenceTotalDecorationCount(c.id, config), c.count);
    }
    // A chapter with a row whose scene is empty counts 0. The fallback to scene 1 is for chapters
    // without a row, so -1 must not reach it here.
    progress.mCurrentHelpSceneId = 3;
    EXPECT_EQ(progress.GetScenceTotalDecorationCount(-1, config), 0);
}

}  // namespace
}  // namespace tessavel::testing
