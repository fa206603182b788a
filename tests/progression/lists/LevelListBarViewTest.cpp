// The row: cells per row from the screen's shape, and which level each cell of each fill shows.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "LevelListFixture.h"

namespace tessavel::testing {
namespace {

// Most tests fill a row and compare it with the codes of Shown: a level id, 0 for an available
// cell without a level, -1 for a hidden cell and -2 for one not in use.
class LevelListBarViewTest : public LevelListFixture {};

TEST_F(LevelListBarViewTest, CellsPerRowFollowTheScreenShapeAndTheTemplate) {
    // The ratio of width to height decides the count: 1080 × 1800 is 0.6 and gives four cells, 720
    // × 1600 is 0.45 and gives two.
    struct Case {
        int width, height, perRow;
    };
    // 1080 × 1920 is exactly 0.5625: two cells.
    for (const Case c : {Case{1080, 1920, 2}, Case{1080, 1800, 4}, Case{720, 1600, 2}, Case{1200, 1600, 4}}) {
        engine::Screen::SetSize(c.width, c.height);
        // Init works the count out again from the screen, replacing the four set by the fixture.
        // It must therefore follow SetSize and come before MakeRow, since a row drops its surplus
        // cells when it is made.
        gdm().KeepGameData.Init(gdm().BaseData.get());
        EXPECT_EQ(gdm().KeepGameData.ListPerRowCount, c.perRow) << c.width << "x" << c.height;
        LevelListBarView* row = MakeRow();
        ASSERT_TRUE(row);
        EXPECT_EQ(row->perRowCount(), c.perRow);
        // The cells beyond the row's count are gone, their entries cleared.
        for (int i = 0; i < LevelListBarView::kTemplateCellCount; ++i)
            EXPECT_EQ(bool(row->cells()[size_t(i)]), i < c.perRow) << i;
        // Each screen shape needs a newly made row, because a row keeps the number of cells it was
        // built with.
        engine::DestroyImmediate(row->gameObject());
    }
}

// The first argument is the wanted count and the second the cells the template has. The floor of
// one wins over the cap: 4 wanted from 0 cells is cut to 0, then raised to 1.
TEST_F(LevelListBarViewTest, PerRowCountIsCutToTheTemplateAndAtLeastOne) {
    EXPECT_EQ(LevelListBarView::PerRowCount(6, 4), 4);
    EXPECT_EQ(LevelListBarView::PerRowCount(0, 4), 1);
    EXPECT_EQ(LevelListBarView::PerRowCount(2, 4), 2);
    EXPECT_EQ(LevelListBarView::PerRowCount(4, 0), 1);
}

// With four cells the fixed gaps take 125 units of the row's width: 25 at each end and three of 25
// between cells.
TEST_F(LevelListBarViewTest, TheRowLaysItsCellsOutWithTheListSpacing) {
    LevelListBarView* row = MakeRow();
    ASSERT_TRUE(row);
    const auto* layout = row->gameObject()->GetComponent<engine::HorizontalLayoutGroup>();
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->padding().left, 25);
    EXPECT_EQ(layout->padding().right, 25);
    EXPECT_FLOAT_EQ(layout->spacing(), 25.0f);
}

TEST_F(LevelListBarViewTest, TheMainPathTabShowsTheNewestFirstWithAHiddenFourthCellAtTheEnd) {
    const auto& path = ActivityManager::Instance().GetCurrentThemeLevelList();
    // Seven levels are reached, so the newest has index 6. A cell's index is 7 - 1 - row × 4 -
    // cell: row 1, cell 2 gives 0, the first level of the path, and cell 3 gives -1, which hides
    // the cell.
    ActivityManager::Instance().SetCurIndex(7);
    LevelListBarView* first = MakeRow();
    LevelListBarView* second = MakeRow();
    ASSERT_TRUE(first && second);
    first->SetData(0, 7, 1.0f);
    second->SetData(1, 7, 1.0f);
    auto id = [&](int index) { return path[size_t(index)].ID; };
    EXPECT_EQ(Shown(*first), (std::vector<int>{id(6), id(5), id(4), id(3)}));
    EXPECT_EQ(Shown(*second), (std::vector<int>{id(2), id(1), id(0), -1}));
    // Numbered by their place on the path.
    EXPECT_EQ(TextOf(first->cells()[0]->views().indexText), "7");
    EXPECT_EQ(TextOf(second->cells()[2]->views().indexText), "1");
    EXPECT_TRUE(Active(second->cells()[2]->views().indexBg));

    // The hidden cell takes no tap.
    LevelListCellView* hidden = second->cells()[3].get();
    // The cell itself is still active. Its canvas group is what stops the tap, so the check asks
    // the group about the button and not the button alone.
    EXPECT_FALSE(engine::CanvasGroup::AllowsRaycasts(hidden->views().btn->gameObject()));
    EXPECT_TRUE(engine::CanvasGroup::AllowsRaycasts(second->cells()[0]->views().btn->gameObject()));
}

// One fill of a row with four cells, and what its cells show.
struct FillCase {
    const char* name;
    // The fills take different arguments, so each is wrapped in a call that needs only the row.
    // The wrappers refer to the test's local lists, which must outlive the cases.
    std::function<void(LevelListBarView&)> fill;
    // One entry per template cell, in the codes that Shown returns.
    std::vector<int> shown;
};

TEST_F(LevelListBarViewTest, EveryFillReadsItsOwnIndices) {
    // Six items for four cells a row leave row 0 full, row 1 half filled and row 2 past the end.
    std::vector<LevelInfoCollectionsData> collection(6);
    for (int i = 0; i < 6; ++i) {
        collection[size_t(i)].ID = 900 + i;
        collection[size_t(i)].LevelType = int(LevelType::Collections);
    }
    std::vector<LevelInfoDailyData> daily(6);
    for (int i = 0; i < 6; ++i) daily[size_t(i)].ID = 800 + i;
    std::vector<int> gallery{1, 2, 3, 4, 5, 6};
    std::vector<LevelInfoBaseData> photos;
    for (int id : gallery) photos.push_back({id, int(LevelType::Others), 0, 0, 0});
    std::vector<LevelGameSimpleData> records;
    for (int id : gallery) records.push_back({id, int(LevelType::Others)});
    std::vector<std::pair<int, int>> pairs;
    for (int id : gallery) pairs.emplace_back(id, int(LevelType::Others));

    // Most fills start reading at row × 4, so row 1 begins with the fifth item. The daily fill
    // starts at the given level itself, so 3 shows 803 to 805 and hides the last cell. An empty
    // record list still leaves the first cell available without a level, while a row before the
    // start or past the end hides all four. On the main path row 2 would begin at index 7 - 1 - 8
    // = -2, so nothing is shown.
    const std::vector<FillCase> cases = {
        {"collection row 0",
         [&](LevelListBarView& r) { r.SetData(0, collection, 1.0f); },
         {900, 901, 902, 903}},
        {"collection row 1",
         [&](LevelListBarView& r) { r.SetData(1, collection, 1.0f); },
         {904, 905, -1, -1}},
        {"photos row 1",
         [&](LevelListBarView& r) { r.SetMyPhotoData(1, photos, false, 1.0f); },
         {5, 6, -1, -1}},
        {"gallery row 0", [&](LevelListBarView& r) { r.SetGalleryData(0, gallery, 1.0f); }, {1, 2, 3, 4}},
        {"gallery row 2", [&](LevelListBarView& r) { r.SetGalleryData(2, gallery, 1.0f); }, {-1, -1, -1, -1}},
        // The daily fill counts levels, not rows.
        {"daily from level 3", [&](LevelListBarView& r) { r.SetData(3, daily); }, {803, 804, 805, -1}},
        {"records row 1", [&](LevelListBarView& r) { r.SetData(1, records, 1.0f); }, {5, 6, -1, -1}},
        {"no records",
         [&](LevelListBarView& r) { r.SetData(0, std::vector<LevelGameSimpleData>{}, 1.0f); },
         {0, -1, -1, -1}},
        {"pairs row 1", [&](LevelListBarView& r) { r.SetData(1, pairs, false, 1.0f); }, {5, 6, -1, -1}},
        {"pairs before the start",
         [&](LevelListBarView& r) { r.SetData(-1, pairs, false, 1.0f); },
         {-1, -1, -1, -1}},
        {"main path past its start", [&](LevelListBarView& r) { r.SetData(2, 7, 1.0f); }, {-1, -1, -1, -1}},
    };
    // One row serves all the cases in turn, so each fill must also undo what the one before it
    // left, such as the hidden cells.
    LevelListBarView* row = MakeRow();
    ASSERT_TRUE(row);
    for (const FillCase& c : cases) {
        c.fill(*row);
        EXPECT_EQ(Shown(*row), c.shown) << c.name;
    }
}

TEST_F(LevelListBarViewTest, OnlyThePhotoAndPairFillsPassTheDeleteMode) {
    std::vector<LevelInfoBaseData> photos{{1, int(LevelType::Others), 0, 0, 0}};
    std::vector<std::pair<int, int>> pairs{{2, int(LevelType::Others)}};
    LevelListBarView* row = MakeRow();
    ASSERT_TRUE(row);
    LevelListCellView* cell = row->cells()[0].get();
    row->SetMyPhotoData(0, photos, true, 1.0f);
    EXPECT_TRUE(cell->inEditDeleteLevel());
    EXPECT_TRUE(Active(cell->views().toggleSelectLevel->gameObject()));
    // The gallery fill has no delete argument and must switch the mode off, or a reused cell would
    // keep its toggle from the photo list.
    row->SetGalleryData(0, {1}, 1.0f);
    EXPECT_FALSE(cell->inEditDeleteLevel());
    EXPECT_FALSE(Active(cell->views().toggleSelectLevel->gameObject()));
    // The pair fill switches the mode on again in the same cell.
    row->SetData(0, pairs, true, 1.0f);
    EXPECT_TRUE(cell->inEditDeleteLevel());
}

TEST_F(LevelListBarViewTest, TwoCellsPerRowReadTwoLevelsARow) {
    // Set before MakeRow, because the count is taken when the row is made.
    gdm().KeepGameData.ListPerRowCount = 2;
    LevelListBarView* row = MakeRow();
    ASSERT_TRUE(row);
    // Row 1 starts at item 1 × 2, so it shows 3 and 4. The last two entries read -2 because those
    // cells are not in use, unlike the -1 of a hidden cell.
    row->SetGalleryData(1, {1, 2, 3, 4, 5}, 1.0f);
    EXPECT_EQ(Shown(*row), (std::vector<int>{3, 4, -2, -2}));
    row->SetGalleryData(2, {1, 2, 3, 4, 5}, 1.0f);
    EXPECT_EQ(Shown(*row), (std::vector<int>{5, -1, -2, -2}));
}

TEST_F(LevelListBarViewTest, RecycleAllGivesBackEveryPictureAndShine) {
    for (int id : {1, 2}) CopyPicture(id, true);
    // A perfect combo on level 1 gives the first cell a repeating shine, so there is a pending
    // call for RecycleAll to cancel.
    Finish(1, 36, 36);
    LevelListBarView* row = MakeRow();
    ASSERT_TRUE(row);
    row->SetGalleryData(0, {1, 2}, 1.0f);
    LevelListCellView* a = row->cells()[0].get();
    LevelListCellView* b = row->cells()[1].get();
    // The pictures load over several frames, and recycling is worth checking only once both cells
    // hold one.
    ASSERT_TRUE(StepUntil([&] { return a->pictureShown() && b->pictureShown(); }));
    EXPECT_TRUE(a->IsInvoking(LevelListCellView::kShineInvoke));
    // The view exposes its texture as a const interface, while the manager's count is asked for
    // with a non-const reference, hence the two casts.
    auto* texture =
        const_cast<engine::Texture2D*>(dynamic_cast<const engine::Texture2D*>(a->views().bg->texture()));
    ASSERT_TRUE(texture);
    // One cell shows this picture, so the manager counts one holder.
    EXPECT_EQ(TextureLoadManager::Instance().RefCount(engine::Ref<engine::Texture2D>(texture)), 1);

    // Giving the pictures back must clear the cell's texture as well as the manager's count, or
    // the cell would go on showing a picture it no longer holds.
    row->RecycleAll();
    EXPECT_FALSE(a->pictureShown());
    EXPECT_FALSE(b->pictureShown());
    EXPECT_FALSE(a->views().bg->texture());
    EXPECT_FALSE(a->IsInvoking(LevelListCellView::kShineInvoke));
    // Both pictures wait in the cache for a quick return, held by nobody.
    EXPECT_EQ(TextureLoadManager::Instance().HeldCount(), 0u);
    EXPECT_EQ(TextureLoadManager::Instance().ParkedCount(), 2u);
}

}  // namespace
}  // namespace tessavel::testing
