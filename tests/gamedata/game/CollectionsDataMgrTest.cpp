// The collection catalogue: listing by network date (today, tomorrow, a later month of an earlier
// year, the clock going back), the id index, the group and level scores and their orders, the
// cached list, and the table loaded through the facade.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "GameDataFixture.h"
#include "framework/DateTime.h"
#include "framework/NetClock.h"
#include "gamedata/game/CollectionsDataMgr.h"
#include "gamedata/records/RecordServices.h"

namespace tessavel::testing {
namespace {

// Replaces the clock for the whole process with a fixed 10:00 on the given day. Calling it again
// moves the date, forwards or backwards, while the manager under test stays the same.
void SetDay(int year, int month, int day) {
    NetClock::Instance().SetSource([=] { return DateTime(year, month, day, 10); });
}

LevelInfoCollectionsGroupData Group(int type, int version, int year, int month, int day, int levels = 3) {
    LevelInfoCollectionsGroupData group;
    group.CollectionType = type;
    group.Version = version;
    group.OpenYear = year;
    group.OpenMonth = month;
    group.OpenDay = day;
    for (int n = 1; n <= levels; ++n) {
        LevelInfoCollectionsData level;
        // The id encodes type and position: type 3, level 1 gives 401000301. Ids of different
        // groups stay apart as long as a group has fewer than 100 levels.
        level.ID = 401000000 + type * 100 + n;
        level.LevelType = 3;
        level.Charge = 1;
        level.CollectionType = type;
        group.LevelList.push_back(level);
    }
    // A group may be built with no levels, and front() on an empty vector is undefined, so the
    // face id falls back to 0.
    group.FaceLevelIds = {group.LevelList.empty() ? 0 : group.LevelList.front().ID};
    return group;
}

// Keeps the list's order, so tests can check sorting as well as membership.
std::vector<int> Types(const std::vector<LevelInfoCollectionsGroupData>& list) {
    std::vector<int> types;
    for (const auto& g : list) types.push_back(g.CollectionType);
    return types;
}

// A catalogue on its own; the test holds the player's progress.
class CollectionsCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The functions read the fixture's maps at call time, so a test may change progress after
        // this point and the manager sees it at its next query. An index of -1 means the level has
        // no such state. The count() check comes first because operator[] would insert a missing
        // id and make it look started or completed.
        CollectionProgress p;
        p.isComplete = [this](int id) { return complete_.count(id) != 0; };
        p.completeIndex = [this](int id) { return complete_.count(id) ? complete_[id] : -1; };
        p.inProgress = [this](int id) { return inProgress_.count(id) != 0; };
        p.inProgressIndex = [this](int id) { return inProgress_.count(id) ? inProgress_[id] : -1; };
        p.unlockIndex = [this](int id) { return unlocked_.count(id) ? unlocked_[id] : -1; };
        p.isGroupUnlocked = [this](int type) { return bought_.count(type) != 0; };
        mgr_.SetProgress(p);
    }
    // The clock source outlives a test, so it is cleared to keep the fixed day from reaching the
    // next one.
    void TearDown() override { NetClock::Instance().SetSource({}); }
    // Looks the group up in the current listing, so the day must be set beforehand; a group that
    // is not listed gives -1.
    int Score(int type) {
        for (const auto& g : mgr_.GetLevelList(false))
            if (g.CollectionType == type) return mgr_.GroupScore(g, mgr_.TempFor(g));
        return -1;
    }
    CollectionsDataMgr mgr_;
    std::map<int, int> complete_, inProgress_, unlocked_;
    std::set<int> bought_;
};

TEST_F(CollectionsCatalogueTest, GroupsAreListedFromTheirOpeningDay) {
    mgr_.SetGroups({Group(1, 1, 2025, 12, 20), Group(2, 1, 2026, 4, 8), Group(3, 2, 2026, 4, 9),
                    Group(4, 1, 2026, 5, 1)});
    struct Case {
        int year, month, day;
        // A set, because this test is about which groups appear and not about their order.
        std::set<int> listed;
    };
    const Case cases[] = {
        {2026, 4, 7, {1}},        // last December's group, though its month is later than April
        {2026, 4, 8, {1, 2}},     // the group opening today
        {2026, 4, 9, {1, 2, 3}},  // tomorrow's, once the date changes, without a reload
        {2026, 5, 1, {1, 2, 3, 4}},
        {2025, 12, 19, {}},
    };
    for (const Case& c : cases) {
        SetDay(c.year, c.month, c.day);
        // No re-sort is requested, so a change of date alone must be enough to rebuild the list.
        // The last case steps back to the day before the first opening and must empty it again.
        const auto types = Types(mgr_.GetLevelList(false));
        EXPECT_EQ(std::set<int>(types.begin(), types.end()), c.listed) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST_F(CollectionsCatalogueTest, TheHighestVersionIsKeptWhenTheClockGoesBack) {
    mgr_.SetGroups({Group(1, 1, 2026, 1, 1), Group(2, 3, 2026, 4, 15)});
    SetDay(2026, 4, 15);
    // Called for its effect: listing on the 15th, when group 2 opens, raises the maximum version
    // to 3.
    mgr_.GetLevelList(false);
    EXPECT_EQ(mgr_.maxVersion(), 3);
    SetDay(2026, 4, 10);
    const auto& list = mgr_.GetLevelList(false);
    ASSERT_EQ(Types(list), std::vector<int>{1});
    EXPECT_EQ(mgr_.maxVersion(), 3);
    EXPECT_EQ(list[0].MaxVersion, 3) << "the sort writes the kept maximum";
    // A group counts as new when its version equals the maximum. With the maximum kept at 3, group
    // 1 with version 1 does not become new just because group 2 has left the list.
    EXPECT_NE(list[0].Version, list[0].MaxVersion) << "no listed group is new";
}

TEST_F(CollectionsCatalogueTest, TheIndexCoversTheWholeTableAndKeepsTheFirstOfAnId) {
    auto first = Group(1, 1, 2026, 1, 1, 2);
    auto later = Group(2, 1, 2030, 1, 1, 2);
    // Both groups now claim id 401000101. The CollectionType of the level found below tells which
    // group won: 1, the earlier one in the table.
    later.LevelList[0].ID = first.LevelList[0].ID;
    later.LevelList[0].Order = 7;
    later.LevelList[1].ID = 0;
    mgr_.SetGroups({first, later});
    SetDay(2026, 4, 8);
    const LevelInfoCollectionsData* level = mgr_.GetLevelData(first.LevelList[0].ID);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->CollectionType, 1);
    // The second level of the later group has id 0, yet a lookup of 0 finds nothing, so 0 works as
    // "no level".
    EXPECT_EQ(mgr_.GetLevelData(0), nullptr);
    EXPECT_EQ(mgr_.GetGroupData(2), nullptr) << "a group not yet open is not given";
    // The group is found although the test has not asked for a listing before.
    ASSERT_NE(mgr_.GetGroupData(1), nullptr);
}

// The type number is added to each score and so breaks ties. Being new adds 10000, being unlocked
// with nothing played starts from 100002, and being finished subtracts 1000000. Group 6 thus
// scores 110008 and group 7 scores -999994. Groups 5 and 6 are new because 2 is the highest
// version listed.
TEST_F(CollectionsCatalogueTest, GroupScores) {
    mgr_.SetGroups({Group(1, 1, 2026, 1, 1), Group(2, 1, 2026, 1, 1), Group(5, 2, 2026, 1, 1),
                    Group(6, 2, 2026, 1, 1), Group(7, 1, 2026, 1, 1, 0)});
    bought_ = {2, 6};
    SetDay(2026, 4, 8);
    struct Case {
        int type;
        int score;
    };
    const Case cases[] = {
        {1, 1},                   // locked
        {5, 5 + 10000},           // locked, new
        {2, 100002 + 2},          // unlocked, nothing played
        {6, 100002 + 6 + 10000},  // unlocked, nothing played, new
        {7, -1 - 1000000 + 7},    // locked without levels: finished
    };
    for (const Case& c : cases) EXPECT_EQ(Score(c.type), c.score) << c.type;
}

TEST_F(CollectionsCatalogueTest, ListOrderFollowsProgress) {
    mgr_.SetGroups({Group(1, 1, 2026, 1, 1), Group(2, 1, 2026, 1, 1), Group(3, 1, 2026, 1, 1),
                    Group(4, 2, 2026, 1, 1), Group(5, 1, 2026, 1, 1, 0), Group(6, 1, 2026, 1, 1)});
    bought_ = {2, 3, 6};
    inProgress_[401000000 + 300 + 1] = 0;  // group 3 has a level in progress
    // Group 6 has the default three levels, and the loop must cover them all for it to count as
    // finished.
    for (int n = 1; n <= 3; ++n) complete_[401000000 + 600 + n] = n;  // group 6 is finished
    SetDay(2026, 4, 8);
    // Higher scores come first. Group 3 leads with a level in progress, then come unlocked group 2
    // with 100004, new but locked group 4 with 10004 and locked group 1 with 1. The finished group
    // 6 and the empty group 5 close the list.
    EXPECT_EQ(Types(mgr_.GetLevelList(false)), (std::vector<int>{3, 2, 4, 1, 6, 5}));
}

TEST_F(CollectionsCatalogueTest, TheListIsCachedUntilAResortIsAsked) {
    mgr_.SetGroups({Group(1, 1, 2026, 1, 1), Group(2, 1, 2026, 1, 1)});
    SetDay(2026, 4, 8);
    const auto* first = &mgr_.GetLevelList(false);
    EXPECT_EQ(Types(*first), (std::vector<int>{2, 1}));
    // Unlocking lifts group 1 from 1 to 100003, above group 2 with its score of 2, but the cached
    // order holds until a re-sort is asked for.
    bought_ = {1};
    const auto* again = &mgr_.GetLevelList(false);
    EXPECT_EQ(first, again);
    EXPECT_EQ(Types(*again), (std::vector<int>{2, 1})) << "not re-sorted";
    EXPECT_EQ(Types(mgr_.GetLevelList(true)), (std::vector<int>{1, 2}));
}

TEST_F(CollectionsCatalogueTest, LevelOrderInsideAGroup) {
    auto group = Group(1, 1, 2026, 1, 1, 6);
    // Matches the ids that Group() builds for type 1, so base + n is the nth level.
    const int base = 401000100;
    complete_[base + 1] = 0;     // completed most recently
    complete_[base + 2] = 1;     // completed earlier
    inProgress_[base + 3] = 1;   // in progress, played earlier
    inProgress_[base + 4] = 0;   // in progress, played last
    unlocked_[base + 6] = 0;     // unlocked, never started
    // Sorts the given group in place; it does not have to be part of the catalogue.
    mgr_.SortCollectionData(group);
    std::vector<int> ids;
    for (const auto& level : group.LevelList) ids.push_back(level.ID - base);
    // Levels in progress come first, the last played leading, then unlocked, then untouched level
    // 5. Completed ones go to the end in reverse, so the most recently completed is last.
    EXPECT_EQ(ids, (std::vector<int>{4, 3, 6, 5, 2, 1}));
}

// Through the facade: the table loaded from the content at start-up.
class CollectionsTableLoadTest : public GameDataTest {};

TEST_F(CollectionsTableLoadTest, TheTableLoadsAndABrokenOneIsEmpty) {
    // Written before StartUp(), which is when the table is read.
    WriteContent("Config/Levels/LevelList_3.txt",
                 R"([{"CollectionType":1,"LocalizationKey":5,"Version":1,"FaceLevelIds":[401000101],)"
                 R"("SingleFaceId":401000101,"OpenYear":2024,"OpenMonth":1,"OpenDay":1,)"
                 R"("LevelList":[{"ID":401000101,"LevelType":3,"Charge":1,"CollectionType":1}]}])");
    StartUp();
    SetDay(2026, 4, 8);
    ASSERT_EQ(gdm().GetCollectionsLevelList(false).size(), 1u);
    // The level is reached through the manager's id index, the check above through the date
    // listing.
    EXPECT_NE(gdm().GetLevelInfoData(LevelType::Collections, 401000101), nullptr);
    const auto levels = RecordServices::Instance().collectionLevels().GetCollectionGroupLevels(1);
    ASSERT_TRUE(levels.has_value()) << "the records' cloud restore sees the listed group";
    EXPECT_EQ(*levels, std::vector<int>{401000101});
}

TEST_F(CollectionsTableLoadTest, ABrokenTableIsEmptyAndStartUpGoesOn) {
    // The text breaks off after a key, so parsing fails as a whole and no group can be kept.
    WriteContent("Config/Levels/LevelList_3.txt", "[{\"CollectionType\":");
    StartUp();  // fails when the list load never calls back
    SetDay(2026, 4, 8);
    // Even a forced re-sort has to cope with a catalogue that holds no groups.
    EXPECT_TRUE(gdm().GetCollectionsLevelList(true).empty());
    EXPECT_EQ(gdm().GetGroupData(1), nullptr);
}

}  // namespace
}  // namespace tessavel::testing
