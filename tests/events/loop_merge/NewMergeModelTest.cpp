// The merge board's state as the boards change it (cells, stash, jump list, areas, doors, time
// checks, guide lists) and the bookkeeping around it (bubbles, obtained items, book rewards, what
// is owed at the end, the pass's claimable count), on a loaded record and tables set by the test.
#include <algorithm>
#include <vector>

#include "NewMergeFixture.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "gamedata/seams/AppServices.h"

namespace tessavel::testing {
namespace {

// Drives the shared merge manager directly and checks its state, the events it posts and the
// analytics it sends. Tests build cells with the helper below, put them on the board or in the
// stash, and compare item ids in order. An item's type comes from the table installed in SetUp, so
// sorting, counting and rewards depend on it. Events posted by the manager arrive on the next
// frame, which is why many checks step a frame before reading the counters. The reward tests
// extend the same fixture with a schedule row and book pages.
NewMergeCellData Cell(int item, std::int64_t time = 0, int area = 1) {
    NewMergeCellData c;
    c.ItemId = item;
    c.Time = time;
    c.AreaId = area;
    c.Unlock = true;
    return c;
}

// Keeps order and duplicates but drops every other field, so two entries with the same item need a
// separate check on Time to be told apart.
std::vector<int> Items(const NewMergeCellList& list) {
    std::vector<int> ids;
    for (const NewMergeCellData& c : list) ids.push_back(c.ItemId);
    return ids;
}

// The flag can be flipped while the services still hold the object, so one test sees the feature
// locked and then unlocked.
class LockedFeatures final : public IFeatureUnlocks {
public:
    bool locked = true;
    bool CheckCanShow(FunctionType) const override { return true; }
    bool CheckCanUnlock(FunctionType f) const override { return !(locked && f == FunctionType::NewMerge); }
};

class NewMergeModelTest : public NewMergeTest {
protected:
    // The record is loaded and its save drained before analytics and handlers are attached, so the
    // counters start at zero for what the test itself does. The item table goes in last, for the
    // theme 20000 that the base fixture runs.
    void SetUp() override {
        NewMergeTest::SetUp();
        FreshRecord();
        AppServices::Instance().SetAnalytics(&analytics_);
        EventManager& events = EventManager::Instance();
        events.RegisterEvent(EventName::UpdateNewMergeItemCount,
                             EventManager::Handler::From([this](const EventObject&) { ++itemCountEvents_; }));
        events.RegisterEvent<FunctionType>(
            EventName::UpdateFunctionBtnRedPoint,
            EventManager::ValueHandler<FunctionType>::From([this](const FunctionType&) { ++redPoints_; }));
        events.RegisterEvent<std::int32_t>(EventName::RefreshProgressAwardCount,
                                           EventManager::ValueHandler<std::int32_t>::From(
                                               [this](const std::int32_t& n) { passCounts_.push_back(n); }));
        SetItems(20000);
    }
    // The analytics object is a member of this fixture, so the pointer to it is cleared before the
    // fixture goes away.
    void TearDown() override {
        AppServices::Instance().SetAnalytics(nullptr);
        GameDataServices::Instance().SetFeatureUnlocks(nullptr);
        NewMergeTest::TearDown();
    }
    // Items 0..33 typed by the theme's ranges, without reward lists.
    static void SetItems(int theme) { Merge().SetItemsForTests(ItemsFor(theme)); }
    // Returns the table without installing it, so a test can change a row, such as giving item 28
    // a reward list, before handing it over. Ids above 33 have no row, which the tests use for the
    // unknown-item case with 99.
    static std::unique_ptr<NewMergeManager::ItemTable> ItemsFor(int theme) {
        auto items = std::make_unique<NewMergeManager::ItemTable>();
        for (int id = 0; id <= 33; ++id) {
            NewMergeItemData row;
            row.Id = id;
            row.Type = newmerge::ItemType(theme, id);
            (*items)[id] = row;
        }
        return items;
    }
    void Theme(int theme) {
        RunMerge(theme);
        SetItems(theme);
    }
    // One frame with no time passing: it delivers what was posted for the next frame without
    // moving any timer forward.
    void NextFrame() { frames_.StepFrames(1, 0.0f); }
    std::vector<std::string> Sent() const { return analytics_.SentNames(); }
    std::string Param(size_t i, const std::string& key) const {
        return analytics_.sent().at(i).parameters.at(key);
    }

    KeptAnalytics analytics_;
    int itemCountEvents_ = 0;
    int redPoints_ = 0;
    // Keeps each posted value in order, so a test can check both the number sent and how often it
    // was sent.
    std::vector<std::int32_t> passCounts_;
};

// ---- Cells -------------------------------------------------------------------------------------

TEST_F(NewMergeModelTest, CellReadsAreCopiesAndOutOfRangeGivesTheFallbackCell) {
    Merge().AddNewCellData(Cell(4));
    Merge().AddNewCellData(Cell(5));
    NewMergeCellData copy = Merge().GetCellData(0);
    copy.ItemId = 9;
    EXPECT_EQ(Merge().GetCellData(0).ItemId, 4) << "a read must not hand out the live cell";
    Merge().SetCellData(0, copy);
    EXPECT_EQ(Merge().GetCellData(0).ItemId, 9);
    // The board holds two cells, so 2 is the first index past the end. The fallback cell has item
    // -1 and is unlocked, so callers must test the item id, not Unlock, to notice a missing cell.
    for (int index : {-1, 2, 100}) {
        const NewMergeCellData c = Merge().GetCellData(index);
        EXPECT_EQ(c.ItemId, -1) << index;
        EXPECT_TRUE(c.Unlock) << index;
        EXPECT_EQ(c.Time, 0) << index;
    }
    // Writes outside the board change nothing.
    Merge().SetCellData(-1, Cell(7));
    Merge().SetCellData(2, Cell(7));
    EXPECT_EQ(Items(Merge().GetCells()), (std::vector<int>{9, 5}));
    // The argument is a count taken from the front: 1 turns {9, 5} into {5}. A count larger than
    // the board, as with 5 below, empties it.
    Merge().RemoveTopCellData(1);
    EXPECT_EQ(Items(Merge().GetCells()), (std::vector<int>{5}));
    Merge().RemoveTopCellData(5);
    EXPECT_TRUE(Merge().GetCells().empty());
}

TEST_F(NewMergeModelTest, UpdateCellsRefillsTheBoardWithTheUnlockedAreasLayoutCells) {
    auto layout = std::make_unique<NewMergeManager::CellTable>();
    // Items 0 to 5 get areas 1, 2, 3, 1, 2, 3, so area 2 owns items 1 and 4.
    for (int i = 0; i < 6; ++i) layout->push_back(Cell(i, 0, i % 3 + 1));
    Merge().SetDefaultCellsForTests(std::move(layout));
    // A cell already on the board, to show that the refill replaces the old contents instead of
    // adding to them.
    Merge().AddNewCellData(Cell(30));
    Merge().SetHaveUnlockAreaId(2);
    Merge().UpdateCells();
    // Items 0 and 3 of area 1 are absent: the refill takes the cells of exactly the area last
    // unlocked, not of all areas up to it.
    EXPECT_EQ(Items(Merge().GetCells()), (std::vector<int>{1, 4}));
}

// ---- Stash -------------------------------------------------------------------------------------

TEST_F(NewMergeModelTest, StashInsertionFollowsTheTheme) {
    constexpr int M = 18;  // the farm's milk
    // Theme 20000 puts the new item 9 in front and then pulls every milk entry ahead of it. Themes
    // 20001, 20002 and 20006 append it, and 10001 leaves the stash as it was.
    struct Case {
        int theme;
        std::vector<int> before;
        std::vector<int> after;
    } cases[] = {
        {20000, {4, 5}, {9, 4, 5}}, {20000, {4, M, 5, M}, {M, M, 9, 4, 5}},
        {20001, {4, 5}, {4, 5, 9}}, {20002, {4, 5}, {4, 5, 9}},
        {20006, {4, 5}, {4, 5, 9}}, {10001, {4, 5}, {4, 5}},
    };
    for (const Case& c : cases) {
        RunMerge(c.theme);
        // The stash belongs to the shared manager and survives a change of theme, so each case has
        // to empty it.
        Merge().ClearSaveCellData();
        for (size_t i = 0; i < c.before.size(); ++i)
            Merge().AddSimpleSaveCellData(Cell(c.before[i], static_cast<std::int64_t>(i)));
        Merge().AddSaveCellData(Cell(9), false);
        EXPECT_EQ(Items(Merge().GetSaveCellData()), c.after) << c.theme;
    }
    // The milk entries come out in the reverse of their earlier order: M2 (Time 3) before M1 (Time 1).
    RunMerge(20000);
    Merge().ClearSaveCellData();
    // The count is read before the entry is added, giving Times 0, 1, 2, 3. That is the one thing
    // that distinguishes the two milk entries, at Times 1 and 3.
    for (int item : {4, M, 5, M}) Merge().AddSimpleSaveCellData(Cell(item, Merge().GetSaveCellDataCount()));
    Merge().AddSaveCellData(Cell(9), false);
    EXPECT_EQ(Merge().GetSaveCellData(0).Time, 3);
    EXPECT_EQ(Merge().GetSaveCellData(1).Time, 1);
}

TEST_F(NewMergeModelTest, StashChangesRefreshTheRedPointOnTheNextFrameAndArmTheSave) {
    Merge().AddSaveCellData(Cell(4), false);
    NextFrame();
    EXPECT_EQ(redPoints_, 0) << "a quiet add must not refresh the red point";
    // The fixture has already written the first save, so this pending one was armed by the quiet
    // add: the flag silences the refresh, not the save.
    EXPECT_TRUE(Merge().HasPendingSave());
    Merge().AddSaveCellData(Cell(5), true);
    EXPECT_EQ(redPoints_, 0) << "the refresh waits for the next frame";
    NextFrame();
    EXPECT_EQ(redPoints_, 1);
    // A removal that matches nothing still refreshes.
    Merge().RemoveSaveCellData(Cell(30));
    NextFrame();
    EXPECT_EQ(redPoints_, 2);
    EXPECT_EQ(Merge().GetSaveCellDataCount(), 2);
    // Three removals on two entries: the last one meets an empty stash and must do no harm. Each
    // posts its own refresh, none are merged, so the count goes from 2 to 5.
    Merge().RemoveFirstSaveCellData();
    Merge().RemoveFirstSaveCellData();
    Merge().RemoveFirstSaveCellData();
    NextFrame();
    EXPECT_EQ(redPoints_, 5);
    EXPECT_EQ(Merge().GetSaveCellDataCount(), 0);
    // An empty stash answers with a fallback cell whose item is -1.
    EXPECT_EQ(Merge().GetGirstSaveCellData().ItemId, -1);
}

TEST_F(NewMergeModelTest, RemoveSaveCellDataIgnoresTheContainerFlagButNothingElse) {
    NewMergeCellData stored = Cell(6, 42);
    stored.HaveContainInfo = true;
    Merge().AddSimpleSaveCellData(stored);
    NewMergeCellData other = Cell(6, 43);
    Merge().RemoveSaveCellData(other);
    EXPECT_EQ(Merge().GetSaveCellDataCount(), 1) << "a different Time is a different entry";
    // Equal to the stored entry in everything but the container flag, so the removal below
    // succeeds only if that flag is left out of the comparison.
    NewMergeCellData probe = Cell(6, 42);
    probe.HaveContainInfo = false;
    Merge().RemoveSaveCellData(probe);
    EXPECT_EQ(Merge().GetSaveCellDataCount(), 0);
}

TEST_F(NewMergeModelTest, StashBoxesBecomeBoxesWithoutTheCountEvent) {
    // The two entries of item 1 are the boxes; item 5 has to stay in the stash.
    for (int item : {1, 1, 5}) Merge().AddSimpleSaveCellData(Cell(item));
    const int boxes = Merge().BoxCount();
    const int shown = Merge().BoxShowCount();
    NewMergeCellList first, second;
    // Sorting has a side effect: it first takes the boxes out of the stash and adds them to the
    // box count. The shown count rises by the same 2, so these boxes do not appear as newly won
    // ones.
    Merge().GetSortList(first, second);
    EXPECT_EQ(Items(Merge().GetSaveCellData()), (std::vector<int>{5}));
    EXPECT_EQ(Merge().BoxCount(), boxes + 2);
    EXPECT_EQ(Merge().BoxShowCount(), shown + 2);
    // The count event would arrive a frame late, so checking without this step would prove
    // nothing.
    NextFrame();
    EXPECT_EQ(itemCountEvents_, 0);
}

TEST_F(NewMergeModelTest, GetSortListPutsBoxKinRunsFirstOnlyWhileFewBoxesAreLeft) {
    // 4 and 7 are of type 1; 13 and 14 of type 2.
    struct Case {
        int boxCount;
        std::vector<int> first;
        std::vector<int> second;
    } cases[] = {
        {1, {4, 4}, {7, 13, 13, 14}},
        {2, {}, {4, 4, 7, 13, 13, 14}},
    };
    for (const Case& c : cases) {
        Merge().ClearSaveCellData();
        for (int item : {13, 7, 14, 4, 13, 4}) Merge().AddSimpleSaveCellData(Cell(item));
        // Set after the stash is filled. No item 1 is in it, so GetSortList does not change the
        // count the case depends on.
        Merge().UpdateBoxCountWithoutNotify(c.boxCount);
        // Both lists start with a stray cell that must be gone afterwards: the call replaces their
        // contents rather than appending.
        NewMergeCellList first = {Cell(30)}, second = {Cell(31)};
        Merge().GetSortList(first, second);
        EXPECT_EQ(Items(first), c.first) << c.boxCount;
        EXPECT_EQ(Items(second), c.second) << c.boxCount;
    }
    // An item without a row sorts with the others of group B.
    Merge().ClearSaveCellData();
    // Item 99 has no row in the table. It must neither be lost nor break the sort, and it ends up
    // after 7.
    for (int item : {99, 7}) Merge().AddSimpleSaveCellData(Cell(item));
    NewMergeCellList first, second;
    Merge().GetSortList(first, second);
    EXPECT_EQ(Items(second), (std::vector<int>{7, 99}));
}

// ---- Jump list ---------------------------------------------------------------------------------

TEST_F(NewMergeModelTest, TheJumpListIsLastInFirstOut) {
    EXPECT_EQ(Merge().GetFirstAutoJumpCellData().ItemId, -1);
    Merge().AddAutoJumpCellData(Cell(4));
    Merge().AddAutoJumpCellData(Cell(5));
    EXPECT_EQ(Merge().GetFirstAutoJumpCellData().ItemId, 5);
    Merge().RemoveFirstAutoJumpCellData();
    EXPECT_EQ(Merge().GetFirstAutoJumpCellData().ItemId, 4);
    Merge().RemoveFirstAutoJumpCellData();
    // One removal more than there are entries: on an empty list it does nothing.
    Merge().RemoveFirstAutoJumpCellData();
    EXPECT_EQ(Merge().GetAutoJumpCellDataCount(), 0);
}

// ---- Areas and doors ---------------------------------------------------------------------------

TEST_F(NewMergeModelTest, KeyIndexLookupsFollowTheAreaTable) {
    // Each pair is the level that acts as a key and the area it opens. GetUnlockArea reads it
    // forwards, 6 to 3, and GetIdWithUnlockArea backwards, 4 to 9; both give -1 when nothing
    // matches.
    Merge().SetAreaUnlockForTests(std::make_unique<NewMergeManager::AreaUnlockTable>(
        NewMergeManager::AreaUnlockTable{{3, 2}, {6, 3}, {9, 4}, {12, 5}}));
    EXPECT_EQ(Merge().GetUnlockArea(6), 3);
    EXPECT_EQ(Merge().GetUnlockArea(5), -1);
    EXPECT_EQ(Merge().GetIdWithUnlockArea(4), 9);
    EXPECT_EQ(Merge().GetIdWithUnlockArea(8), -1);
    EXPECT_TRUE(Merge().checkIsKeyIndex(9));
    EXPECT_FALSE(Merge().checkIsKeyIndex(10));
    // The recent key is the first one strictly above the level, and the previous key is the last
    // one at or below it: level 3 gives 6 and 3. The next key is the first above the recent one.
    // At level 9 there is no recent key, so it is -1, and the first key above -1 is 3.
    struct Case {
        int level, recent, next, pre;
    } cases[] = {
        // The farm's chain has 12 levels: key 12 is never the recent one.
        {0, 3, 6, -1},
        {3, 6, 9, 3},
        {7, 9, -1, 6},
        {9, -1, 3, 9},
    };
    for (const Case& c : cases) {
        Merge().SetLevelIndex(c.level);
        EXPECT_EQ(Merge().GetRecentKeyIndex(), c.recent) << c.level;
        EXPECT_EQ(Merge().GetRecentNextKeyIndex(), c.next) << c.level;
        EXPECT_EQ(Merge().GetPreKeyIndex(), c.pre) << c.level;
    }
    // Without a table the lookups answer as if no key matched, and there is no door.
    Merge().SetAreaUnlockForTests(nullptr);
    EXPECT_EQ(Merge().GetUnlockArea(6), -1);
    EXPECT_FALSE(Merge().HaveDoor());
}

TEST_F(NewMergeModelTest, DoorsAskForTheNextAreaWhichSkipsFourInTheThirdDoorTheme) {
    // Area 4 has no key; area 5 opens at level 8.
    Merge().SetAreaUnlockForTests(
        std::make_unique<NewMergeManager::AreaUnlockTable>(NewMergeManager::AreaUnlockTable{{5, 3}, {8, 5}}));
    // Area 3 is open, so the next door would be area 4. Theme 20004 asks for 5 instead, which has
    // a key at level 8, so a door exists. The other two themes ask for 4, which has no key, and so
    // have none.
    Merge().SetHaveUnlockAreaId(3);
    struct Case {
        int theme;
        int nextArea;
        bool haveDoor;
    } cases[] = {{20004, 5, true}, {20001, 4, false}, {20003, 4, false}};
    for (const Case& c : cases) {
        RunMerge(c.theme);
        EXPECT_EQ(Merge().NextDoorArea(), c.nextArea) << c.theme;
        EXPECT_EQ(Merge().HaveDoor(), c.haveDoor) << c.theme;
    }
    RunMerge(20004);
    Merge().SetLevelIndex(7);
    EXPECT_FALSE(Merge().CheckDoorUnlock());
    // Reaching the key level is enough: 7 is still closed, 8 opens.
    Merge().SetLevelIndex(8);
    EXPECT_TRUE(Merge().CheckDoorUnlock());
}

// ---- Time --------------------------------------------------------------------------------------

TEST_F(NewMergeModelTest, CheckIsOpenNeedsTheWindowAndTheUnlockedFeature) {
    // The event was set in SetUp and its window is fixed from then on, so the loop can move the
    // clock without shifting these bounds.
    const std::int64_t start = nowMs_ - kDayMs, end = nowMs_ + 5 * kDayMs;
    struct Case {
        std::int64_t now;
        bool inTime;
    } cases[] = {{start - 1, false}, {start, true}, {end - 1, true}, {end, false}};
    for (const Case& c : cases) {
        nowMs_ = c.now;
        EXPECT_EQ(Merge().CheckInTime(), c.inTime) << c.now - start;
        EXPECT_EQ(Merge().CheckIsOpen(), c.inTime) << c.now - start;
    }
    LockedFeatures locked;
    GameDataServices::Instance().SetFeatureUnlocks(&locked);
    // The loop left the clock at the end of the window. It has to be back inside, or CheckIsOpen
    // would be false for the time and not for the lock.
    nowMs_ = start + kHourMs;
    EXPECT_TRUE(Merge().CheckInTime());
    EXPECT_FALSE(Merge().CheckIsOpen());
    locked.locked = false;
    EXPECT_TRUE(Merge().CheckIsOpen());
}

// ---- Guide lists -------------------------------------------------------------------------------

TEST_F(NewMergeModelTest, GuideListsAddOnceAndInGuideRemoves) {
    Merge().SetBigGuideOver(3);
    // The repeated call must not add a second entry; the size check below counts one.
    Merge().SetBigGuideOver(3);
    EXPECT_TRUE(Merge().CheckBigGuideOver(3));
    EXPECT_EQ(Merge().GetBigGuideOverList().size(), 1u);
    Merge().SetBigInGuide(4, true);
    Merge().SetBigInGuide(4, true);
    EXPECT_EQ(Merge().GetBigInGuideList(), (NewMergeIdList{4}));
    Merge().SetBigInGuide(4, false);
    EXPECT_FALSE(Merge().CheckBigInGuide(4));
    // An unchanged list arms nothing.
    Merge().Update(1.0f);
    // Writes out the save the earlier changes armed, so a pending save afterwards could come only
    // from the last call, which removes an id that is no longer listed.
    ASSERT_TRUE(Drain());
    Merge().SetBigInGuide(4, false);
    EXPECT_FALSE(Merge().HasPendingSave());
}

// ---- Door light --------------------------------------------------------------------------------

TEST_F(NewMergeModelTest, TheDoorLightIsLoadedInDoorThemesOnlyAndReleased) {
    const char* key = NewMergeManager::kLittleDoorLightKey;
    // Registers a template under the light's key, so the load can succeed and its references can
    // be counted.
    engine::AssetStore::Instance().RegisterTemplate(
        key, [key](engine::Transform* parent) { return engine::GameObject::Create(key, parent); });
    RunMerge(20002);
    Merge().InitHandles();
    EXPECT_FALSE(Merge().HasLittleDoorLight()) << "an egg theme loads no light";
    EXPECT_EQ(engine::AssetStore::Instance().RefCount(key, engine::AssetType::Template), 0);
    RunMerge(20001);
    Merge().InitHandles();
    Merge().InitHandles();  // a second start releases the first load
    ASSERT_TRUE(Merge().HasLittleDoorLight());
    // Two starts, yet one reference: without the release of the first load this would be 2 and the
    // asset would stay loaded after UnLoadHandles.
    EXPECT_EQ(engine::AssetStore::Instance().RefCount(key, engine::AssetType::Template), 1);
    engine::GameObject* light = Merge().GetLittleDoorLight();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->name(), key);
    // The test destroys the instance it was given before the template behind it is released.
    engine::DestroyImmediate(light);
    Merge().UnLoadHandles();
    // The second release must not lower the count again; it stays at 0.
    Merge().UnLoadHandles();
    EXPECT_FALSE(Merge().HasLittleDoorLight());
    EXPECT_EQ(engine::AssetStore::Instance().RefCount(key, engine::AssetType::Template), 0);
    EXPECT_EQ(Merge().GetLittleDoorLight(), nullptr);
}

// ---- Bubbles -----------------------------------------------------------------------------------

TEST_F(NewMergeModelTest, BubblesRegisterOnceAndOnlyIdsFourToSevenAreReported) {
    // Bubble 5 is added twice but listed and reported once. Bubble 9 is listed too, yet sends
    // nothing because its id lies outside 4 to 7.
    Merge().AddQipao(5);
    Merge().AddQipao(5);
    Merge().AddQipao(9);
    EXPECT_EQ(Merge().GetQipaoIds(), (NewMergeIdList{5, 9}));
    EXPECT_EQ(Sent(), std::vector<std::string>{"thanksgiving_show_bubble"});
    EXPECT_EQ(Param(0, "type"), "5");
    Merge().RemoveQipao(6, 1);
    EXPECT_EQ(Sent().size(), 1u) << "an unregistered bubble sends nothing";
    Merge().RemoveQipao(5, 1);
    // Bubble 9 leaves the list silently, so the only removal reported is that of 5, with the
    // second argument as its "way".
    Merge().RemoveQipao(9, 0);
    EXPECT_EQ(Merge().GetQipaoCount(), 0);
    ASSERT_EQ(Sent(), (std::vector<std::string>{"thanksgiving_show_bubble", "thanksgiving_get_bubble"}));
    EXPECT_EQ(Param(1, "type"), "5");
    EXPECT_EQ(Param(1, "way"), "1");
}

TEST_F(NewMergeModelTest, CheckRemoveUnusedQipaoKeepsBubblesStillOnTheBoardOrInTheStash) {
    // Of the four bubbles registered below, 4 is on the board with Time 0, 5 is nowhere, 6 is on
    // the board with time left and 7 is in the stash with time left. So 4 and 5 are dropped and 6
    // and 7 kept.
    RunMerge(20002);
    Merge().AddCell(Cell(4, 0));                  // its bubble ran out
    Merge().AddCell(Cell(6, 5000));               // on the board
    Merge().AddSimpleSaveCellData(Cell(7, 900));  // put aside
    for (int id : {4, 5, 6, 7}) Merge().AddQipao(id);
    // Drops the show events of the four registrations, leaving the list to the removals alone.
    analytics_.Clear();
    Merge().CheckRemoveUnusedQipao();
    EXPECT_EQ(Merge().GetQipaoIds(), (NewMergeIdList{6, 7}));
    ASSERT_EQ(Sent(), (std::vector<std::string>{"easter_get_bubble", "easter_get_bubble"}));
    EXPECT_EQ(Param(0, "type"), "4");
    EXPECT_EQ(Param(1, "type"), "5");
    // Bubbles dropped by this cleanup are reported with way 2.
    EXPECT_EQ(Param(1, "way"), "2");
}

// ---- Obtained items ----------------------------------------------------------------------------

TEST_F(NewMergeModelTest, ANewItemIsRecordedOnceAndReportedUnderItsThemeGroup) {
    struct Case {
        int theme;
        const char* name;
    } cases[] = {{20000, "thanksgiving_item_unlock"},
                 {20003, "valentine_item_unlock"},
                 {20005, "easter_item_unlock"},
                 {10001, nullptr}};
    for (const Case& c : cases) {
        RunMerge(c.theme);
        // The list is shared by all cases; without clearing it, item 12 would be new in the first
        // theme only.
        Merge().GetUnlockIds().clear();
        analytics_.Clear();
        Merge().AddNewUnlockId(12);
        Merge().AddNewUnlockId(12);
        EXPECT_EQ(Merge().GetUnlockIds(), (NewMergeIdList{12})) << c.theme;
        if (!c.name) {
            // In theme 10001 the item is still recorded, as checked above, but no event is sent.
            EXPECT_TRUE(Sent().empty()) << c.theme;
            continue;
        }
        ASSERT_EQ(Sent(), std::vector<std::string>{c.name}) << c.theme;
        EXPECT_EQ(Param(0, "num"), "12");
    }
}

TEST_F(NewMergeModelTest, ObtainedCountsByType) {
    // Pushing straight into the list skips AddNewUnlockId, so no analytics event and no recount of
    // the pass follow.
    for (int id : {2, 3, 14, 19, 28, 99}) Merge().GetUnlockIds().push_back(id);
    // Farm types: 2, 3 → 1; 14 → 2; 19 → 3; 28 → 4; 99 → 1 by the theme's ranges.
    EXPECT_EQ(Merge().GetUnlockCountExcept(1), 3);
    // Leaving out types 1 and 4 drops 2, 3, 99 and 28, so 14 and 19 remain.
    EXPECT_EQ(Merge().GetUnlockCountExcept(1, 4), 2);
    EXPECT_EQ(Merge().GetMaxUnlockIdWithType(1), 3) << "an id without a row is skipped";
    EXPECT_EQ(Merge().GetMaxUnlockIdWithType(5), -1);
}

// ---- Book and end rewards ----------------------------------------------------------------------

class NewMergeRewardTest : public NewMergeModelTest {
protected:
    // The schedule row carries 41, which replaces the table's 1 as the avatar's number in the owed
    // list. The rewards are keyed by page type, each entry beginning with the item id and its
    // amount.
    void SetUp() override {
        NewMergeModelTest::SetUp();
        Schedule().SetRowsForTests(
            {EventRow(kMergeRow, nowMs_ - kDayMs, nowMs_ + 5 * kDayMs, LoopActvityId::Merge, 20000, 41, 42)});
        // Page 5 (items 32, 33) pays coins, hints, a preview and an avatar; page 2 (13..17) a frame.
        Merge().SetRewardsForTests(
            std::make_unique<NewMergeManager::RewardTable>(NewMergeManager::RewardTable{
                {5, {{0, 50, 0}, {1, 3, 0}, {3, 2, 0}, {10, 1, 0}, {7, 9, 0}}},
                {2, {{11, 1, 0}}},
            }));
    }
    static void Obtain(std::initializer_list<int> ids) {
        for (int id : ids) Merge().GetUnlockIds().push_back(id);
    }
    // Copies the list into plain pairs that can be compared directly. Asking what is owed does not
    // mark it as paid, so tests can call this repeatedly.
    static std::vector<std::pair<int, int>> Owed() {
        ListCache::List<ItemData> list = Merge().GetWaitGetRewardList();
        std::vector<std::pair<int, int>> out;
        for (const ItemData& i : *list) out.emplace_back(i.itemId, i.itemNum);
        return out;
    }
};

TEST_F(NewMergeRewardTest, NothingOwedGivesAnEmptyList) {
    EXPECT_TRUE(Owed().empty());
    EXPECT_FALSE(Merge().CheckHaveReward());
}

TEST_F(NewMergeRewardTest, GoldLeftOnTheBoardPaysHalfACoinEachRoundedUp) {
    // The gold is added up before halving: 3 cells are 1.5 coins and pay 2, where rounding each
    // cell by itself would pay 3.
    struct Case {
        int cells;
        int coins;
    } cases[] = {{1, 1}, {3, 2}, {4, 2}};
    for (const Case& c : cases) {
        Merge().GetCells().clear();
        for (int i = 0; i < c.cells; ++i) Merge().AddCell(Cell(27));
        // An item that is not gold must add nothing to the coins.
        Merge().AddCell(Cell(4));
        EXPECT_EQ(Owed(), (std::vector<std::pair<int, int>>{{0, c.coins}})) << c.cells;
    }
    // A gold item with a reward list pays the list instead.
    auto items = ItemsFor(20000);
    (*items)[28].Reward = std::vector<ItemData>{{0, 7, 0}, {0, 3, 0}};
    Merge().SetItemsForTests(std::move(items));
    Merge().GetCells().clear();
    Merge().AddCell(Cell(28));
    Merge().AddCell(Cell(27));
    // Item 28 pays its list, 7 + 3 = 10, and the single 27 pays half a coin rounded up to 1. All
    // coins are joined into one entry of 11.
    EXPECT_EQ(Owed(), (std::vector<std::pair<int, int>>{{0, 11}}));
}

TEST_F(NewMergeRewardTest, ACompletedPagePaysEachItemAndItsRewardInOrder) {
    Obtain({32, 33, 13});
    // Items 32, 33 and 13: a coin each; page 5 complete: 50 coins, 3 hints, 2 previews and the
    // schedule row's avatar; the unknown reward id 7 is left out; page 2 is not complete.
    EXPECT_EQ(Owed(), (std::vector<std::pair<int, int>>{{0, 53}, {1, 3}, {3, 2}, {10, 41}}));
    EXPECT_TRUE(Merge().CheckHaveReward());
    // Item rewards and page rewards are recorded separately: claiming all three items leaves page
    // 5 claimable.
    Merge().RecordGetRewardWithId(32);
    Merge().RecordGetRewardWithId(33);
    Merge().RecordGetRewardWithId(13);
    EXPECT_TRUE(Merge().CheckCanGetTypeReward(5));
    EXPECT_FALSE(Merge().CheckCanGetTypeReward(2));
    EXPECT_TRUE(Merge().CheckHaveReward()) << "page 5's own reward is still owed";
    Merge().RecordGetRewardWithType(5);
    EXPECT_FALSE(Merge().CheckHaveReward());
    EXPECT_TRUE(Owed().empty());
    // Without a schedule row the avatar entry is the table's own.
    Merge().GetGetAwardTypes().clear();
    Schedule().SetRowsForTests({});
    EXPECT_EQ(Owed().back(), (std::pair<int, int>{10, 1}));
}

TEST_F(NewMergeRewardTest, MarkingTheEndRewardsPaidLeavesNothingOwedAndKeepsTheRest) {
    Obtain({32, 33, 13});
    Merge().AddCell(Cell(27));
    Merge().AddCell(Cell(27));
    Merge().AddCell(Cell(4));
    ASSERT_FALSE(Owed().empty());
    // Settles everything Owed() lists in one step: obtained items, completed pages and the gold on
    // the board.
    Merge().RecordWaitRewardsPaid();
    EXPECT_TRUE(Owed().empty());
    EXPECT_FALSE(Merge().CheckHaveReward());
    // The obtained items and the completed page are claimed, the incomplete page is not; the gold
    // is off the board, the other item stays.
    for (int id : {32, 33, 13}) EXPECT_TRUE(Merge().CheckGetUnlockReward(id)) << id;
    EXPECT_TRUE(Merge().CheckGetRewardWithType(5));
    EXPECT_FALSE(Merge().CheckGetRewardWithType(2));
    std::vector<int> board;
    for (const NewMergeCellData& cell : Merge().GetCells()) board.push_back(cell.ItemId);
    // Gold cells are emptied to item -1 in place rather than erased, so the remaining cell keeps
    // its index.
    EXPECT_EQ(board, (std::vector<int>{-1, -1, 4}));
    EXPECT_TRUE(Merge().HasPendingSave());
    // A second marking changes nothing.
    Merge().RecordWaitRewardsPaid();
    EXPECT_EQ(Merge().GetGetAwardIds().size(), 3u);
    EXPECT_EQ(Merge().GetGetAwardTypes().size(), 1u);
}

// ---- Progress pass -----------------------------------------------------------------------------

TEST_F(NewMergeModelTest, PassCountsFreeRewardsAndPaidOnesOnceTheTierIsBought) {
    // Three steps with targets 3, 6 and 9, each with a free and a paid reward.
    Merge().SetProgressGiftsForTests(std::make_unique<NewMergeManager::ProgressTable>(
        NewMergeManager::ProgressTable{{3, 1, 1, 2, 1}, {6, 1, 1, 2, 1}, {9, 1, 1, 2, 1}}));
    Merge().GetUnlockIds() = {3, 6};
    // Targets 3 and 6 are obtained, 9 is not. With the paid tier not bought, the free rewards
    // alone count.
    EXPECT_EQ(Merge().CalcCanGetProgressAwardCount(), 2);
    Merge().UpdateProgressGiftSave(3, {true, false, false});
    EXPECT_EQ(Merge().CalcCanGetProgressAwardCount(), 1);
    Merge().SetHaveBuyProgressVip(true);
    // The count is of steps, not of single rewards: step 3 has its paid one left and step 6 has
    // both, which makes 2. Once both of step 3 are taken, only step 6 remains.
    EXPECT_EQ(Merge().CalcCanGetProgressAwardCount(), 2);
    Merge().UpdateProgressGiftSave(3, {true, true, false});
    EXPECT_EQ(Merge().CalcCanGetProgressAwardCount(), 1);
    EXPECT_FALSE(Merge().CheckHaveAwardData(9));
    // A step without saved data reads as a default entry with nothing claimed.
    EXPECT_EQ(Merge().GetProgressGiftDataSaveData(9), NewMergeProgressGetAwardData{});
    // A newly obtained target recounts, and the count arrives on the next frame.
    Merge().AddNewUnlockId(9);
    EXPECT_TRUE(passCounts_.empty());
    NextFrame();
    EXPECT_EQ(passCounts_, (std::vector<std::int32_t>{2}));
}

TEST_F(NewMergeModelTest, CheckCanGetProgressAwardCountLoadsTheTablesThenFiresOnce) {
    WriteTables(20000);
    // The written step table has targets 3 and 6, so one step is claimable.
    Merge().GetUnlockIds() = {3};
    Merge().CheckCanGetProgressAwardCount(false);
    NextFrame();
    EXPECT_TRUE(passCounts_.empty()) << "without the table and without leave to load, nothing";
    Merge().CheckCanGetProgressAwardCount(true);
    // The load takes an unknown number of frames, so the test steps until the count arrives
    // instead of assuming one.
    ASSERT_TRUE(StepUntil([&] { return !passCounts_.empty(); }));
    // Further frames in which a second event would show up if loading had posted more than one.
    frames_.StepFrames(3);
    EXPECT_EQ(passCounts_, (std::vector<std::int32_t>{1}));
}

TEST_F(NewMergeModelTest, GetCanGetProgressAwardCountLoadsTheStepTableAtOnce) {
    Merge().GetUnlockIds() = {3, 6};
    // A failed load is not remembered: after the files are written, the same call tries again and
    // succeeds.
    EXPECT_EQ(Merge().GetCanGetProgressAwardCount(), 0) << "no table shipped: 0, and the table stays absent";
    EXPECT_EQ(Merge().GetProgressGiftList(), nullptr);
    WriteTables(20000);
    // No frame is stepped before this check, so the table must be read within the call itself.
    EXPECT_EQ(Merge().GetCanGetProgressAwardCount(), 2);
    ASSERT_NE(Merge().GetProgressGiftList(), nullptr);
    EXPECT_EQ(Merge().GetProgressGiftList()->size(), 2u);
}

}  // namespace
}  // namespace tessavel::testing
