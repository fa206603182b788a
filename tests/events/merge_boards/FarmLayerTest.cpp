// The farm board's layer on the shipped farm board over the test's own record: rows 0 to 3 open
// (area 1), rows 4, 5 and 6 under clouds (areas 2, 3 and 4), a default layout of ten rows whose
// rows 7, 8 and 9 are areas 5, 6 and 7, and one key level per area from 5 (area 2) to 10 (area 7).
// Rows that come in (and what leaves for the stash while they do), areas opened at the board's
// start and after a jump past key levels, the area analytics, the clouds and their blink, the lock,
// the keys on the strip, the stash button, the seed at four plots and the cow's four milks.
#include "BoardFixture.h"
#include "events/merge_boards/farm/NewMergeView.h"
#include "framework/EventManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/seams/AppServices.h"
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace tessavel::testing {
namespace {

// Keeps every tip key in the order shown, repeats included, so a test can compare the whole list
// and notice one tip too many. Network tips are dropped.
class KeptTips final : public ITips {
public:
    std::vector<int> keys;
    void ShowTip(int key, TipShowTime) override { keys.push_back(key); }
    void ShowNetworkTip(float, float) override {}
};

constexpr int kMilk = NewMergeView::kMilkId;

// Cells are numbered from the bottom row up, seven to a row. The first 28 are area 1, then each
// row is its own area: cell 30 gives 2 + 2/7 = 2, cell 40 gives 2 + 12/7 = 3, and the layout's
// last cell, 69, gives 2 + 41/7 = 7.
int AreaOf(int i) {
    return i < 28 ? 1 : 2 + (i - 28) / 7;
}

// The constructor fills the record and Open() builds the board from it, so a test that needs
// another start changes Raw() or Merge() between the two. After that the tests compare the record,
// the stash and the views with one another.
class FarmLayerTest : public MergeBoardTest {
protected:
    FarmLayerTest() : MergeBoardTest(20000, 49, 28) {
        // Each of these panels gets a simple replacement before a board can ask for it. The lambda
        // copies name because it runs after the loop variable has gone.
        for (const char* name : {MergeBoardPanel::kIgnoreTouchPanel, MergeBoardPanel::kSingleHandGuide,
                                 MergeBoardPanel::kForceGuidePanel, MergeBoardPanel::kBookPanel,
                                 MergeBoardPanel::kBuyBoxPanel})
            engine::AssetStore::Instance().RegisterTemplate(
                std::string("Main/") + name, [name](engine::Transform* parent) { return BuildStandIn(parent, name); });
        // Seventy cells make ten rows. The first 49 go both into the live record and into the
        // layout, the other 21 into the layout only, where they wait to come in.
        auto layout = std::make_unique<NewMergeManager::CellTable>();
        for (int i = 0; i < 70; ++i) {
            // Below cell 49 the ids repeat as 1, 2, 3, -1, with -1 for an empty cell. From there
            // on a whole row holds one id, 5 for row 7, 6 for row 8 and 7 for row 9, so a row that
            // came in is known by its item.
            NewMergeCellData cell = Cell(i < 49 ? (i % 4 == 3 ? -1 : i % 4 + 1) : 5 + (i - 49) / 7, AreaOf(i));
            if (i < 49) Raw(i) = cell;
            layout->push_back(cell);
        }
        Merge().SetDefaultCellsForTests(std::move(layout));
        auto keys = std::make_unique<NewMergeManager::AreaUnlockTable>();
        // Maps a key level to the area it opens: 5 to 2, 6 to 3, and so on up to 10 to 7.
        for (int area = 2; area <= 7; ++area) (*keys)[area + 3] = area;
        Merge().SetAreaUnlockForTests(std::move(keys));
        Merge().SetEarthCount(1);
        // The services take plain pointers to members of this fixture, so the destructor has to
        // take them out again.
        AppServices::Instance().SetAnalytics(&analytics_);
        GameDataServices::Instance().SetTips(&tips_);
    }
    // The services are singletons and outlive the fixture. The pointers are cleared here because
    // the members are destroyed before the base class destructor runs, and nothing may reach them
    // from then on.
    ~FarmLayerTest() override {
        AppServices::Instance().SetAnalytics(nullptr);
        GameDataServices::Instance().SetTips(nullptr);
    }
    // Only area 1 starts unlocked. A cell of any other area is under a cloud until its area opens.
    static NewMergeCellData Cell(int id, int area) {
        NewMergeCellData c;
        c.AreaId = area;
        c.Unlock = area == 1;
        c.ItemId = id;
        return c;
    }
    // Every cell open: no cloud left on the board.
    static void OpenAll() {
        // Area and lock flag change together, since a cell counts as open by both. The items stay
        // as they were.
        for (int i = 0; i < 49; ++i) {
            Raw(i).AreaId = 1;
            Raw(i).Unlock = true;
        }
    }
    // Callable several times in one test: the help panel is shown only when it is not up already.
    // Only 0.1 s passes, so a row that starts to come in at opening is still moving when this
    // returns, and callers wait for rowMoving() to end.
    NewMergeView* Open() {
        if (!Shown("HelpGameUIPanel")) UIManager::Instance().ShowPanel("HelpGameUIPanel", {}, false);
        NewMergeView* board = OpenAs<NewMergeView>(NewMergeView::kPanelName);
        Advance(0.1f);
        return board;
    }
    // The cast gives null when the view is not the farm's own item class; the callers use the
    // result directly.
    static NewMergeItem* At(NewMergeView* b, int i) { return dynamic_cast<NewMergeItem*>(b->newMergeItems[size_t(i)].get()); }
    // Returns a copy, so a list taken before a move can be compared with the record after it.
    static std::vector<int> Ids() {
        std::vector<int> ids;
        for (const NewMergeCellData& c : Merge().GetCells()) ids.push_back(c.ItemId);
        return ids;
    }
    // Lists the stash from its front, which is the order in which it is handed out.
    static std::vector<int> StashIds() {
        std::vector<int> ids;
        for (const NewMergeCellData& c : Merge().GetSaveCellData()) ids.push_back(c.ItemId);
        return ids;
    }
    // Gives an empty string when there is no graphic or nothing plays on track 0, so a comparison
    // fails with a readable message instead of a crash.
    static std::string Playing(engine::SkeletonGraphic* g) {
        auto e = g ? g->AnimationState().GetCurrent(0) : nullptr;
        return e ? e->animationName() : std::string();
    }
    // The area events sent, as "zone/sickle_count".
    std::vector<std::string> Zones() const {
        // Other events are skipped. Both parameters are read with at(), which throws if one was
        // not sent, so an incomplete event fails the test.
        std::vector<std::string> zones;
        for (const auto& sent : analytics_.sent())
            if (sent.name == NewMergeView::kZoneEvent)
                zones.push_back(sent.parameters.at("zone") + "/" + sent.parameters.at("sickle_count"));
        return zones;
    }
    KeptAnalytics analytics_;
    KeptTips tips_;
};

TEST_F(FarmLayerTest, RowsSevenEightAndNineComeInOneByOneWithTheBoardLockedThenNoMore) {
    OpenAll();
    NewMergeView* board = Open();
    ASSERT_TRUE(board);
    // Opening must not have brought in a row by itself, or the loop below would start one row too
    // late.
    ASSERT_EQ(Merge().ShowLineIndex(), 7);
    for (int line = 7; line <= 9; ++line) {
        // Both snapshots must be taken before AddNewCell, which changes the record at once.
        const std::vector<int> before = Ids();
        const std::vector<int> stashBefore = StashIds();
        bool called = false;
        // The callback writes to a local by reference. The wait further down ends only once it has
        // run, so it cannot fire after the variable has gone.
        board->AddNewCell([&] { called = true; });
        EXPECT_FALSE(board->CanTouchAndDrag()) << line;
        EXPECT_TRUE(Shown(MergeBoardPanel::kIgnoreTouchPanel)) << line;
        // The new row is appended at once, 49 + 7 = 56, while the leaving row still sits at the
        // front of the list.
        ASSERT_EQ(Merge().GetCellCount(), 56);
        // The bottom row's flights land before the move ends: each leaving cell is empty by then
        // and its item is in the stash once, while the board still takes no touch.
        Advance(0.8f);
        EXPECT_FALSE(called);
        EXPECT_FALSE(board->CanTouchAndDrag()) << line;
        // A row can hold the same id twice, so a multiset is needed to count every item. Empty
        // cells (-1) park nothing: row 0 holds 1, 2, 3, -1, 1, 2, 3 and sends six items, rows 1
        // and 2 send five each.
        std::multiset<int> parked;
        for (int j = 0; j < 7; ++j) {
            EXPECT_EQ(Raw(j).ItemId, -1) << "line " << line << " cell " << j;
            if (before[size_t(j)] >= 0) parked.insert(before[size_t(j)]);
        }
        const std::vector<int> stash = StashIds();
        // The stash must already be complete here, before the callback, and must grow by the items
        // alone, not by seven.
        EXPECT_EQ(stash.size(), stashBefore.size() + parked.size()) << line;
        ASSERT_TRUE(StepUntil([&] { return called; }, 2.0f));
        EXPECT_EQ(Merge().ShowLineIndex(), line + 1);
        ASSERT_EQ(Merge().GetCellCount(), 49);
        const std::vector<int> after = Ids();
        // The seven front cells are gone, so every index drops by a row: the item of cell 7 is now
        // in cell 0, that of cell 48 in cell 41.
        for (int i = 0; i < 42; ++i) EXPECT_EQ(after[size_t(i)], before[size_t(i + 7)]) << line << " " << i;
        for (int j = 0; j < 7; ++j) {
            EXPECT_EQ(after[size_t(42 + j)], 5 + (line - 7)) << line;
            // The view has to show what the record says, not only the record be right.
            EXPECT_EQ(board->newMergeItems[size_t(42 + j)]->GetId(), 5 + (line - 7));
        }
        EXPECT_FALSE(Shown(MergeBoardPanel::kIgnoreTouchPanel));
        EXPECT_FALSE(board->_moveCopyTarget->gameObject()->activeSelf());
        // The touch panel is gone as soon as the callback has run, but touch itself is only
        // expected back a little later.
        Advance(0.2f);
        EXPECT_TRUE(board->CanTouchAndDrag());
    }
    const std::vector<int> full = Ids();
    bool called = false;
    // The layout ends with row 9, so index 10 has nothing to bring. The callback must still run,
    // and before the call returns, or a caller waiting for it would hang.
    board->AddNewCell([&] { called = true; });
    EXPECT_TRUE(called) << "past row 9 only the callback runs";
    EXPECT_EQ(Merge().ShowLineIndex(), 10);
    EXPECT_EQ(Ids(), full);
}

TEST_F(FarmLayerTest, AMoveCutShortIsFinishedWhenTheBoardNextOpens) {
    OpenAll();
    // Id 9 occurs nowhere else in the record, so finding it once in the stash proves that the
    // bottom row was parked, and parked only once.
    Raw(3).ItemId = 9;
    Raw(4).ItemId = -1;
    // Seven cells beyond the 49 are what a move leaves in the record when it stops halfway: the
    // new row is appended and the old one not yet removed. Id 6 marks the new row.
    for (int j = 0; j < 7; ++j) Merge().AddNewCellData(Cell(6, 1));
    NewMergeView* board = Open();
    ASSERT_TRUE(board);
    // Only the 0.1 s of Open() has passed, far less than an animated move takes, so the clean-up
    // happens as the board is built.
    EXPECT_EQ(Merge().GetCellCount(), 49);
    EXPECT_EQ(Merge().ShowLineIndex(), 8);
    const std::vector<int> stash = StashIds();
    EXPECT_EQ(std::count(stash.begin(), stash.end(), 9), 1);
    // The first appended cell was number 49 and has dropped by one row to 42.
    EXPECT_EQ(Raw(42).ItemId, 6);
}

struct OpenCase {
    // Written to LevelIndex before the board opens. The key levels run from 5 to 10, so 4 and 11
    // test both sides of the range.
    int level;
    int openArea;  // HaveUnlockAreaId after the start
    int line;      // ShowLineIndex once a row that had to come has come
};

// Each case starts from a fresh record and a new board. The areas are checked before the wait for
// the row, the row itself after it.
TEST_F(FarmLayerTest, TheBoardOpensEveryAreaUpToTheHighestKeyLevelReachedWithoutAnimation) {
    const OpenCase cases[] = {
        {4, 1, 7},   // below the first key level: nothing opens
        {5, 2, 7},   // key level 5: row 4; clouds are left, no row comes
        {6, 3, 7},   // key level 5 jumped over: rows 4 and 5
        {7, 4, 8},   // no cloud left: row 7 comes in at once (under its cloud)
        {11, 7, 8},  // past the last key level: everything up to area 7, row 7 comes in open
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.level);
        // An earlier case may have opened cells and shifted rows, so the whole record is written
        // again, together with the open area and the next row.
        for (int i = 0; i < 49; ++i) Raw(i) = Cell(i % 4 == 3 ? -1 : i % 4 + 1, AreaOf(i));
        Merge().SetHaveUnlockAreaId(1);
        Merge().SetShowLineIndex(7);
        Merge().SetLevelIndex(c.level);
        NewMergeView* board = Open();
        ASSERT_TRUE(board);
        for (int i = 0; i < 49; ++i) {
            // This has to run before the row has finished moving: once it has, cell i holds what
            // was in cell i + 7 and AreaOf(i) no longer fits.
            EXPECT_EQ(Raw(i).Unlock, AreaOf(i) <= c.openArea) << i;
            EXPECT_FALSE(At(board, i)->_cloudAnim->gameObject()->activeSelf()) << "no puff at the start " << i;
        }
        EXPECT_EQ(Merge().HaveUnlockAreaId(), c.openArea);
        // Returns at once when no row is coming, so the same line serves the cases that stay at 7.
        ASSERT_TRUE(StepUntil([&] { return !board->rowMoving(); }, 2.0f));
        EXPECT_EQ(Merge().ShowLineIndex(), c.line);
        if (c.line == 8) {
            // The row that came in is the layout's row 7 (area 5), open only when area 5 is.
            for (int j = 42; j < 49; ++j) {
                EXPECT_EQ(Raw(j).ItemId, 5);
                EXPECT_EQ(Raw(j).Unlock, c.openArea >= 5);
                EXPECT_EQ(board->_clouds[size_t(j)]->gameObject()->activeSelf(), c.openArea < 5);
            }
        }
        // The next case needs a board built from its own record, so this one is removed and given
        // time to go.
        UIManager::Instance().RemovePanel(NewMergeView::kPanelName);
        Advance(0.1f);
    }
}

TEST_F(FarmLayerTest, AreaEventsStartWithZoneOneThenOnePerOpenedAreaWithTheBoxesSpentSince) {
    // Opening the board sends the event for zone 1 with this count and sets the count back to
    // zero.
    Merge().SetCurrStageUseMagnetWandCount(2);
    NewMergeView* board = Open();
    ASSERT_TRUE(board);
    EXPECT_EQ(Zones(), (std::vector<std::string>{"1/2"}));
    EXPECT_EQ(Merge().CurrStageUseMagnetWandCount(), 0);
    // Three boxes spent in zone 1 belong to the event sent when area 2 opens, hence "2/3".
    Merge().SetCurrStageUseMagnetWandCount(3);
    Merge().SetLevelIndex(5);
    bool called = false;
    board->UpdateKeyShow(true, [&] { called = true; });
    EXPECT_EQ(Zones(), (std::vector<std::string>{"1/2", "2/3"}));
    // Opened with the puff, and the board's redraw half a second later.
    EXPECT_TRUE(At(board, 30)->_cloudAnim->gameObject()->activeSelf());
    EXPECT_FALSE(called);
    Advance(0.55f);
    EXPECT_TRUE(called);
    Merge().SetCurrStageUseMagnetWandCount(1);
    // The jump from 5 to 7 opens two areas in one call. The first event takes the one box spent
    // and resets the count, so the second reports 0: "3/1", then "4/0".
    Merge().SetLevelIndex(7);
    board->UpdateKeyShow(true, {});
    EXPECT_EQ(Zones(), (std::vector<std::string>{"1/2", "2/3", "3/1", "4/0"}));
    board->UpdateKeyShow(false, {});
    EXPECT_EQ(Zones().size(), 4u) << "an area opened before sends nothing again";
}

TEST_F(FarmLayerTest, TheNextAreasCloudsFlashFromGreyOnTheFirstSpriteAndFartherOnesStayWhite) {
    NewMergeView* board = Open();
    ASSERT_TRUE(board);
    auto texture = std::make_shared<engine::PixelTexture>(8, 8);
    auto light = engine::Sprite::Create(texture);
    auto far = engine::Sprite::Create(texture);
    // Two different sprites are put in, so the test can tell by address which one a cloud uses:
    // the first for the next area, the second for the areas beyond it.
    board->_cloudSprites = {light.get(), far.get()};
    board->UpdateUI();
    // Early enough to catch the flash. The red value must lie between 0xD6 / 255, about 0.84, and
    // white; after another 0.25 s it must be exactly white.
    Advance(0.06f);
    // Cell 30 is in area 2, the next to open, and cell 40 in area 3, one farther.
    engine::Image* next = board->_clouds[30].get();
    engine::Image* beyond = board->_clouds[40].get();
    ASSERT_TRUE(next->gameObject()->activeSelf());
    EXPECT_EQ(next->sprite(), light.get());
    EXPECT_LT(next->color().r, 0.99f) << "still flashing from #D6D6D6";
    EXPECT_GE(next->color().r, 0xD6 / 255.0f - 0.01f);
    EXPECT_EQ(beyond->sprite(), far.get());
    EXPECT_FLOAT_EQ(beyond->color().r, 1.0f);
    EXPECT_FALSE(board->_clouds[10]->gameObject()->activeSelf()) << "open cells have no cloud";
    Advance(0.25f);
    EXPECT_FLOAT_EQ(next->color().r, 1.0f);
    // Lower rows' clouds over the higher rows', each over its cell.
    EXPECT_EQ(board->_clouds[0]->transform()->GetSiblingIndex(), 48);
    EXPECT_EQ(board->_clouds[48]->transform()->GetSiblingIndex(), 0);
    const engine::Vector3 cloud = next->transform()->position(), cell = At(board, 30)->transform()->position();
    EXPECT_NEAR(cloud.x, cell.x, 0.01f);
    EXPECT_GT(cloud.y, cell.y) << "a little above, over the cell's top edge";
    EXPECT_LT(cloud.y, cell.y + 20.0f);
    // The lock stands over the middle of the next area (row 4), showing key level 5's item.
    ASSERT_TRUE(board->_lockTransform->gameObject()->activeSelf());
    // Row 4 is cells 28 to 34, so cell 31 is its middle.
    EXPECT_NEAR(board->_lockTransform->position().x, At(board, 31)->transform()->position().x, 0.5f);
    EXPECT_GT(board->_lockTransform->position().y, At(board, 31)->transform()->position().y);
}

TEST_F(FarmLayerTest, TappingACloudOfTheNextAreaBlinksThatAreaTwiceAndShowsTheTip) {
    NewMergeView* board = Open();
    ASSERT_TRUE(board);
    // A tap on a farther area must give neither tip nor blink. Two steps are run so that a late
    // tip would still be noticed.
    At(board, 40)->OnClick();  // area 3: beyond the next one
    Step();
    Step();
    EXPECT_TRUE(tips_.keys.empty());
    At(board, 30)->OnClick();
    Step();
    Step();
    EXPECT_EQ(tips_.keys, (std::vector<int>{NewMergeView::kLockTip}));
    // One tap makes all seven cells of area 2 blink, 28 to 34, and none of the rows above.
    for (int i = 28; i < 49; ++i) EXPECT_EQ(At(board, i)->blinking(), AreaOf(i) == 2) << i;
    // Caught during the blink, when the cloud is tinted to 230 / 255, about 0.9. By 1.2 s the
    // blinking is over and the cloud is white again.
    Advance(0.3f);
    EXPECT_NEAR(board->_clouds[30]->color().r, 230 / 255.0f, 0.02f);
    Advance(0.9f);
    EXPECT_FALSE(At(board, 30)->blinking());
    EXPECT_FLOAT_EQ(board->_clouds[30]->color().r, 1.0f);
}

struct KeyCase {
    // Reaching a key level makes the next one the target: at level 5 the strip shows the key of
    // level 6, index 6 - 5 = 1. At 9 it shows index 5, and from 10 on there is no next key.
    int level;
    int shown;  // the key animation shown (its key level - 5), -1 for none
};

TEST_F(FarmLayerTest, TheStripShowsTheKeyOfTheNextKeyLevelAndNoneAfterTheLast) {
    NewMergeView* board = Open();
    ASSERT_TRUE(board);
    // One graphic for each key level from 5 to 10.
    ASSERT_EQ(board->_keySkeletonGraphics.size(), 6u);
    EXPECT_EQ(board->shownKeyIndex(), 0);
    // A key with its animations, so that its "active" lasts.
    std::string error;
    std::shared_ptr<const engine::SkeletonData> key = engine::SkeletonData::FromJson(
        R"({"name": "farm_key", "animations": [{"name": "idle", "duration": 0.7, "loop": true},
            {"name": "active", "duration": 0.5}]})",
        {}, &error);
    ASSERT_TRUE(key) << error;
    // All six graphics share one set of animation data.
    for (auto& g : board->_keySkeletonGraphics) g->SetSkeletonData(key);
    // The levels only rise, since an area once opened stays open for the cases that follow.
    const KeyCase cases[] = {{5, 1}, {7, 3}, {9, 5}, {10, -1}, {11, -1}};
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.level);
        Merge().SetLevelIndex(c.level);
        board->UpdateKeyShow(false, {});
        EXPECT_EQ(board->shownKeyIndex(), c.shown);
        if (c.shown >= 0) {
            EXPECT_EQ(Playing(board->_keySkeletonGraphics[size_t(c.shown)].get()), "active") << "it comes into view";
        }
        // "active" lasts 0.5 s, so after 0.6 s the key must have gone over to the looping "idle".
        Advance(0.6f);
        if (c.shown >= 0) {
            EXPECT_EQ(Playing(board->_keySkeletonGraphics[size_t(c.shown)].get()), "idle");
        }
        // A row may come in after a level change. It must be finished before the next case, or two
        // moves would overlap.
        ASSERT_TRUE(StepUntil([&] { return !board->rowMoving(); }, 2.0f));
    }
}

TEST_F(FarmLayerTest, AKeyLevelFliesItsKeyIntoTheLockAndCallsBackAfterTheUnlock) {
    Merge().SetLevelIndex(5);
    NewMergeView* board = Open();
    ASSERT_TRUE(board);
    bool called = false;
    // 4 is not in the key table, so there is nothing to unlock and the callback runs inside the
    // call.
    Merge().SetLevelIndex(4);
    board->UnlockNewArea([&] { called = true; });
    EXPECT_TRUE(called) << "no key level: at once";
    called = false;
    Merge().SetLevelIndex(5);
    engine::SkeletonGraphic* key = board->_keySkeletonGraphics[0].get();
    board->UnlockNewArea([&] { called = true; });
    // The key is hung under the lock for its flight. Once it has arrived it is hidden and taken
    // out from under the lock again.
    EXPECT_EQ(key->transform()->parent(), board->_lockTransform.get());
    Advance(0.7f + 0.52f);
    EXPECT_FALSE(key->gameObject()->activeSelf());
    EXPECT_NE(key->transform()->parent(), board->_lockTransform.get());
    EXPECT_EQ(Playing(board->_lockAnim.get()), "ani_unlock");
    // The callback waits for the lock's own animation, not only for the key to arrive.
    EXPECT_FALSE(called);
    Advance(1.2f);
    EXPECT_TRUE(called);
}

TEST_F(FarmLayerTest, TheStashGivesMilkFirstIntoAnyEmptyCellAlsoCloudedOrCoveredAndHidesWhenEmpty) {
    OpenAll();
    // Fills every cell, so the two emptied below are the only places a stashed item can go.
    for (int i = 0; i < 49; ++i) Raw(i).ItemId = 1 + i % 3;
    Raw(5).ItemId = -1;
    Raw(5).CoverCount = 1;
    Raw(30).ItemId = -1;
    Raw(30).AreaId = 2;
    Raw(30).Unlock = false;
    // A new entry goes to the front, except that milk stays ahead of the others: 1, then milk,
    // then 2 gives milk, 2, 1.
    for (int id : {1, kMilk, 2}) Merge().AddSaveCellData(Cell(id, 1), false);
    ASSERT_EQ(StashIds(), (std::vector<int>{kMilk, 2, 1}));
    NewMergeView* board = Open();
    ASSERT_TRUE(board);
    ASSERT_TRUE(board->_saveCellBtn->gameObject()->activeSelf());
    EXPECT_EQ(board->_saveCellCountText->text(), "3");
    board->OnClickSave();
    board->OnClickSave();
    // Compared as sets because it does not matter which item went into which cell. The 1 left in
    // the stash shows that milk and 2 were taken first.
    EXPECT_EQ((std::set<int>{Raw(5).ItemId, Raw(30).ItemId}), (std::set<int>{kMilk, 2}));
    EXPECT_EQ(StashIds(), (std::vector<int>{1}));
    board->OnClickSave();
    EXPECT_EQ(tips_.keys, (std::vector<int>{MergeBoardPanel::kNoFreeCellTip}));
    EXPECT_EQ(StashIds(), (std::vector<int>{1})) << "no free cell: nothing taken";
    // Empties cell 0 on the open board, so the next tap has exactly one place to go.
    At(board, 0)->ItemInit();
    board->OnClickSave();
    EXPECT_EQ(Raw(0).ItemId, 1);
    EXPECT_TRUE(StashIds().empty());
    EXPECT_EQ(Playing(board->_saveCellAnim.get()), "Disappear");
    // The button is hidden only when its closing animation has run: still there after 0.3 s, gone
    // after 0.4 s.
    Advance(0.3f);
    EXPECT_TRUE(board->_saveCellBtn->gameObject()->activeSelf());
    Advance(0.1f);
    EXPECT_FALSE(board->_saveCellBtn->gameObject()->activeSelf());
}

TEST_F(FarmLayerTest, ASeedAtFourPlotsStaysAndBelowThatFliesIntoTheNewPlot) {
    OpenAll();
    Raw(10).ItemId = NewMergeView::kSeedId;
    Merge().SetEarthCount(4);
    NewMergeView* board = Open();
    ASSERT_TRUE(board);
    // With four plots the tap must change nothing, and the selection frame must not appear either.
    At(board, 10)->OnClick();
    Advance(0.6f);
    EXPECT_EQ(Raw(10).ItemId, NewMergeView::kSeedId) << "no plot left: the seed stays";
    EXPECT_EQ(Merge().EarthCount(), 4);
    EXPECT_FALSE(board->side->activeSelf());
    Merge().SetEarthCount(3);
    // Plots are indexed from 0, so with a count of three the fourth plot, index 3, is hidden.
    board->UpdateEarthCount(false);
    EXPECT_FALSE(board->_earthGraphics[3]->gameObject()->activeSelf());
    At(board, 10)->OnClick();
    // The record changes at the tap, before the flight lands, so the seed is neither lost nor
    // planted twice if the board closes in between.
    EXPECT_EQ(Raw(10).ItemId, -1);
    EXPECT_EQ(Merge().EarthCount(), 4);
    EXPECT_FALSE(board->CanTouchAndDrag()) << "touch waits for the seed's flight";
    Advance(0.55f);
    EXPECT_TRUE(board->_earthGraphics[3]->gameObject()->activeSelf());
    EXPECT_EQ(Playing(board->_earthGraphics[3].get()), "seeding");
    Advance(3.4f);
    EXPECT_EQ(Playing(board->_earthGraphics[3].get()), "idle");
}

TEST_F(FarmLayerTest, AFedCowGivesFourMilksWithTheCountersAnimationsAndTheFirstAdvancesTheBook) {
    OpenAll();
    for (int i = 0; i < 49; ++i) Raw(i).ItemId = 1 + i % 3;
    // Exactly as many free cells as the cow gives milks. The covered and the clouded cell below
    // must stay empty, although the stash button would use both.
    for (int i : {2, 11, 17, 40}) Raw(i).ItemId = -1;  // the free cells
    Raw(6).ItemId = -1;                                // covered
    Raw(6).CoverCount = 1;
    Raw(44).ItemId = -1;  // clouded
    Raw(44).AreaId = 2;
    Raw(44).Unlock = false;
    NewMergeView* board = Open();
    ASSERT_TRUE(board);
    board->OnClickCow();
    Advance(0.35f);
    EXPECT_NEAR(board->_cowTip->localScale().x, 0.8f, 0.05f) << "no milk: the tip";
    board->FeedCow(At(board, 20)->transform()->position());
    // The four milks are recorded as soon as the cow is fed, while its button stays off until the
    // animations have ended.
    EXPECT_EQ(Merge().CowHaveItemCount(), 4);
    EXPECT_FALSE(board->_cowBtn->interactable());
    // Covers the 2.467 s that pass before the cow can be tapped.
    Advance(0.5f + 1.267f + 0.7f);
    EXPECT_TRUE(board->_cowBtn->interactable());
    EXPECT_EQ(Playing(board->_milkAnim.get()), "milk_idle4");
    ASSERT_TRUE(board->_bookProgressText);
    const std::string book = board->_bookProgressText->text();
    // The animation after each tap is named for the milks left, 3, 2, 1, and the last tap plays
    // the end.
    const char* counter[] = {"milk_active3", "milk_active2", "milk_active1", "milk(end)"};
    for (int tap = 0; tap < 4; ++tap) {
        board->OnClickCow();
        EXPECT_EQ(Merge().CowHaveItemCount(), 3 - tap);
        Step();
        EXPECT_EQ(Playing(board->_milkAnim.get()), counter[tap]) << tap;
        // Only the first milk is new to the book, so the progress text is compared after this tap
        // alone.
        if (tap == 0) {
            EXPECT_TRUE(Merge().CheckUnlock(kMilk));
            Step();
            ASSERT_TRUE(board->_bookProgressText);
            EXPECT_NE(board->_bookProgressText->text(), book);
        }
        Advance(0.6f);
    }
    EXPECT_EQ(Playing(board->_cowAnim.get()), "milk(end)");
    EXPECT_FALSE(board->_heartAnim->gameObject()->activeSelf());
    for (int i : {2, 11, 17, 40}) EXPECT_EQ(Raw(i).ItemId, kMilk) << i;
    EXPECT_EQ(Raw(6).ItemId, -1);
    EXPECT_EQ(Raw(44).ItemId, -1);
    Advance(1.1f);
    EXPECT_EQ(Playing(board->_cowAnim.get()), "idle");
    EXPECT_FALSE(board->_milkAnim->gameObject()->activeSelf());
}

TEST_F(FarmLayerTest, TheSelectionFrameFollowsTheRowDownAndHidesBelowTheBoard) {
    OpenAll();
    NewMergeView* board = Open();
    ASSERT_TRUE(board);
    board->SetSide(true, At(board, 22));
    const float y = board->side->transform()->localPosition().y;
    board->AddNewCell({});
    // The frame has to move with the row: down by one row height, from cell 22 to cell 15, where
    // the selected item now is.
    ASSERT_TRUE(StepUntil([&] { return !board->rowMoving(); }, 2.0f));
    EXPECT_TRUE(board->side->activeSelf());
    EXPECT_NEAR(board->side->transform()->localPosition().y, y - NewMergeView::kRowMove, 0.5f);
    EXPECT_NEAR(board->side->transform()->position().y, At(board, 15)->transform()->position().y, 0.5f);
    // Cell 3 is in the bottom row and leaves the board with the next move, so the frame has
    // nothing left to mark.
    board->SetSide(true, At(board, 3));
    board->AddNewCell({});
    ASSERT_TRUE(StepUntil([&] { return !board->rowMoving(); }, 2.0f));
    EXPECT_FALSE(board->side->activeSelf());
}

}  // namespace
}  // namespace tessavel::testing
