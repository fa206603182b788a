// The feature-unlock rules over the table and the main-path index, and the table's load with its
// failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameui/FunctionUnlcokManager.h"
#include "gamedata/records/SteppedContentTest.h"
#include "support/MainPathDoubles.h"

namespace tessavel::testing {
namespace {

// Loads a small unlock table written by each test and asks the manager what is shown and unlocked
// as the main-path index changes. The index comes from `path_`, which the manager reads through a
// pointer, so changing `path_.index` is enough to move along the path. The manager is a singleton
// and is reset on both sides of each test. In SetUp the reset has to come before SetMainPathIndex.
// Load must have called back before any question is asked, as it finishes over stepped frames.
class FunctionUnlockTest : public SteppedContentTest {
protected:
    void SetUp() override {
        SteppedContentTest::SetUp();
        manager().ResetForTests();
        manager().SetMainPathIndex(&path_);
    }
    void TearDown() override {
        manager().ResetForTests();
        SteppedContentTest::TearDown();
    }
    static FunctionUnlcokManager& manager() { return FunctionUnlcokManager::Instance(); }

    // Loads the table and answers whether the callback ran.
    bool Load() {
        bool called = false;
        manager().LoadConfig([&] { called = true; });
        return StepUntil([&] { return called; });
    }

    TestMainPathIndex path_;
};

TEST_F(FunctionUnlockTest, ThresholdsAgainstTheMainPathIndex) {
    WriteContent("Config/FunctionUnlock.txt",
                 R"({"5": {"ShowLevel": 3, "UnlockLevel": 5}, "19": {"ShowLevel": 0, "UnlockLevel": 0}})");
    ASSERT_TRUE(Load());
    struct Case {
        FunctionType type;
        int p;
        bool shown;
        bool unlocked;
    };
    const std::vector<Case> cases{
        // No row: always open.
        {FunctionType::PropHint, 0, true, true},
        {FunctionType::PropHint, 40, true, true},
        // {ShowLevel 3, UnlockLevel 5}.
        {FunctionType::PropPreview, 0, false, false},
        {FunctionType::PropPreview, 1, false, false},
        {FunctionType::PropPreview, 2, false, false},
        {FunctionType::PropPreview, 3, true, false},
        {FunctionType::PropPreview, 4, true, false},
        {FunctionType::PropPreview, 5, true, true},
        {FunctionType::PropPreview, 6, true, true},
        {FunctionType::PropPreview, -1, true, true},  // the whole path is done
        // {0, 0}: open from the first launch.
        {FunctionType::Rank, 0, true, true},
    };
    for (const Case& c : cases) {
        path_.index = c.p;
        SCOPED_TRACE("type " + std::to_string(static_cast<int>(c.type)) + " at p " + std::to_string(c.p));
        EXPECT_EQ(manager().CheckCanShow(c.type), c.shown);
        EXPECT_EQ(manager().CheckCanUnlock(c.type), c.unlocked);
    }
    // The level shown to players is the threshold plus one: 5 gives 6, and 0 gives 1. A feature
    // without a row gives 0, which no row with a threshold of 0 or more can produce.
    EXPECT_EQ(manager().GetUnlockLevel(FunctionType::PropPreview), 6);
    EXPECT_EQ(manager().GetUnlockLevel(FunctionType::Rank), 1);
    EXPECT_EQ(manager().GetUnlockLevel(FunctionType::PropHint), 0);
}

// The row has no ShowLevel, so it reads 0 and the feature is shown at index 0. UnlockLevel 4 keeps
// it locked there and gives level 4 + 1 = 5.
TEST_F(FunctionUnlockTest, AMemberLeftOutOfARowReadsZero) {
    WriteContent("Config/FunctionUnlock.txt", R"({"19": {"UnlockLevel": 4}})");
    ASSERT_TRUE(Load());
    path_.index = 0;
    EXPECT_TRUE(manager().CheckCanShow(FunctionType::Rank));
    EXPECT_FALSE(manager().CheckCanUnlock(FunctionType::Rank));
    EXPECT_EQ(manager().GetUnlockLevel(FunctionType::Rank), 5);
}

TEST_F(FunctionUnlockTest, ATableThatCannotBeReadLeavesEveryFeatureOpenAndStillCallsBack) {
    struct Case {
        const char* name;
        const char* text;  // null: no table at all
    };
    // The missing table first: the others write it.
    const std::vector<Case> cases{
        {"missing", nullptr},
        {"malformed", R"({"5": {"ShowLevel": 3, )"},
        {"not an object", R"([1, 2, 3])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the table state of the case before, so HasConfig below speaks for this load. The
        // index is then installed again.
        manager().ResetForTests();
        manager().SetMainPathIndex(&path_);
        if (c.text) WriteContent("Config/FunctionUnlock.txt", c.text);
        path_.index = 0;
        ASSERT_TRUE(Load()) << "the start-up would wait for ever";
        // True after a failed load as well: it says that loading has finished, not that there are
        // rows.
        EXPECT_TRUE(manager().HasConfig());
        EXPECT_TRUE(manager().CheckCanShow(FunctionType::PropPreview));
        EXPECT_TRUE(manager().CheckCanUnlock(FunctionType::PropPreview));
        EXPECT_EQ(manager().GetUnlockLevel(FunctionType::PropPreview), 0);
    }
}

TEST_F(FunctionUnlockTest, WithoutAnInstalledIndexOnlyAFeatureWithoutARowAnswers) {
    WriteContent("Config/FunctionUnlock.txt", R"({"5": {"ShowLevel": 3, "UnlockLevel": 5}})");
    ASSERT_TRUE(Load());
    // Taken away only after the load, so the row for PropPreview is in place and the index alone
    // is missing.
    manager().SetMainPathIndex(nullptr);
    // A feature without a row never asks the path.
    EXPECT_TRUE(manager().CheckCanShow(FunctionType::Rank));
    EXPECT_TRUE(manager().CheckCanUnlock(FunctionType::Rank));
    // Answered from the row alone, 5 + 1, without the path.
    EXPECT_EQ(manager().GetUnlockLevel(FunctionType::PropPreview), 6);
    // A row's threshold needs the path's index, and there is no quiet answer for it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(manager().CheckCanShow(FunctionType::PropPreview),
                 "seam asked before anything was installed: FunctionUnlcokManager.mainPathIndex");
}

}  // namespace
}  // namespace tessavel::testing
