// Rows in a vertical recycling list over the shipped gallery, with the generated thumbnails, and a
// row drawn offscreen with a finished, a perfect, an in-progress and a new cell.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LevelListFixture.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"
#include "framework/ui/RecyclingList.h"

namespace tessavel::testing {
namespace {

// The fixture is its own list's data source: the list calls back into GetNumberOfCells,
// GetCellViewSize and GetCellView, which read `ids` and `rowTemplate`. A test therefore fills
// `ids` first, then calls MakeList and ReloadData, and reads the outcome through Rows,
// AllPicturesShown or the pixels.
class LevelListScrollTest : public LevelListFixture, public IRecyclingListDataSource {
protected:
    void TearDown() override {
        // The list holds a pointer to this fixture, so it is detached before the UI and the base
        // fixture are taken down. `list` is null when a test stopped before MakeList.
        if (list) list->SetDataSource(nullptr);
        engine::UISystem::Instance().ResetForTests();
        LevelListFixture::TearDown();
    }

    // A full-width list of `height` at the top of the screen over the gallery's levels.
    RecyclingList* MakeList(float height) {
        // Loaded before the list gets its data source, because GetCellView needs it for each row.
        // The member keeps the template alive for rows made later while scrolling.
        rowTemplate = engine::AssetStore::Instance().Load<engine::Template>(LevelListBarView::kTemplateKey);
        auto* view = RectNode("List", canvas.get(), {LevelListBarView::kRowWidth, height}, {0, -height / 2},
                              {0.5f, 1});
        auto* content = engine::GameObject::CreateWith<engine::RectTransform>("Content", view);
        auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
        scroll->SetContent(static_cast<engine::RectTransform*>(content->transform()));
        scroll->SetViewport(view);
        scroll->SetHorizontal(false);
        scroll->SetVertical(true);
        list = view->gameObject()->AddComponent<RecyclingList>();
        list->direction = RecyclingList::Direction::Vertical;
        list->spacing = 0;
        list->SetDataSource(this);
        return list.get();
    }

    // A list cell is a whole row of levels, so the count is rounded up: 24 ids at 4 per row give
    // 27 / 4 = 6, 5 ids give 8 / 4 = 2, and no ids give 0.
    int GetNumberOfCells(RecyclingList&) override {
        const int per = LevelListBarView::PerRowCount(gdm().KeepGameData.ListPerRowCount, 4);
        return (int(ids.size()) + per - 1) / per;
    }
    // Rows share one height, taken from the same setting as the row count. The tests size their
    // views with RowHeight(4), so their numbers hold only while that setting is 4.
    float GetCellViewSize(RecyclingList&, int) override {
        return LevelListBarView::RowHeight(gdm().KeepGameData.ListPerRowCount);
    }
    RecyclingListCell* GetCellView(RecyclingList& l, int dataIndex, int) override {
        auto* row = l.GetCellView<LevelListBarView>(rowTemplate);
        if (!row) return nullptr;
        // A row from the list may have served another index, so its old cells are given back
        // before it is filled. `dataIndex` counts rows, not levels: the row gets the whole of
        // `ids` and shows its own slice, 9 to 12 for row 2.
        row->RecycleAll();
        row->SetGalleryData(dataIndex, ids, 1.0f);
        return row;
    }

    // The rows on screen by data index, with what their cells show.
    std::vector<std::pair<int, std::vector<int>>> Rows() const {
        std::vector<std::pair<int, std::vector<int>>> out;
        for (const auto& ref : list->activeCells())
            if (auto* row = dynamic_cast<LevelListBarView*>(ref.get()))
                out.emplace_back(row->dataIndex, Shown(*row));
        // Sorting pairs orders them by data index first, so the callers can take the front as the
        // top row and the back as the bottom one, whatever order the active cells are in.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Empty cells and cells without a level don't count against it, and a list with no rows gives
    // true. The tests check the row count first so that waiting on this means something.
    bool AllPicturesShown() const {
        for (const auto& ref : list->activeCells())
            if (auto* row = dynamic_cast<LevelListBarView*>(ref.get()))
                for (const auto& cell : row->cells())
                    if (cell && cell->level() && !cell->pictureShown()) return false;
        return true;
    }

    // The screen pixel at `local` in the rectangle's own space: the canvas fills the screen.
    engine::Color32 PixelAt(engine::OffscreenBackend& screen, const engine::RectTransform* rt,
                            engine::Vector2 local) {
        // The point goes from the rectangle to the world, then to the canvas, then to a fraction
        // of the canvas, and last to pixels. It must lie inside the canvas.
        const engine::Vector3 world = rt->TransformPoint({local.x, local.y, 0});
        const engine::Vector3 inCanvas = canvas->InverseTransformPoint(world);
        const engine::Rect area = canvas->rect();
        const float x = (inCanvas.x - area.x) / area.width * float(screen.width());
        const float yUp = (inCanvas.y - area.y) / area.height * float(screen.height());
        // The canvas counts y upwards and the picture counts rows from the top, hence the flip: on
        // a screen 1800 high, yUp 0 is row 1799 and yUp 1799 is row 0.
        return screen.ReadPixel(int(x), screen.height() - 1 - int(yUp));
    }
    // `towards` is a share of the rectangle's size, measured from its centre: {-0.3, 0} on a width
    // of 100 is 30 left of the centre, so 20 in from the left edge. An edge is at 0.5. The object
    // must have a RectTransform.
    engine::Color32 CentreOf(engine::OffscreenBackend& screen, const engine::GameObject* go,
                             engine::Vector2 towards = {}) {
        const auto* rt = static_cast<const engine::RectTransform*>(go->transform());
        const engine::Rect r = rt->rect();
        return PixelAt(screen, rt, r.center() + engine::Vector2{towards.x * r.width, towards.y * r.height});
    }

    std::vector<int> ids;
    std::shared_ptr<engine::Template> rowTemplate;
    engine::Ref<RecyclingList> list;
};

TEST_F(LevelListScrollTest, RowsFillAndRecycleOverTheGalleryWithItsThumbnails) {
    for (int id = 1; id <= 24; ++id) {
        ASSERT_TRUE(Gallery(id));
        ids.push_back(id);
        CopyPicture(id, true);
    }
    const float rowHeight = LevelListBarView::RowHeight(4);
    // Two and a half rows high, so that rows 0 and 1 are whole, row 2 is cut by the edge and still
    // has to be active, and row 3 is out of view.
    MakeList(rowHeight * 2.5f);
    list->ReloadData();
    // Six rows of four: the first three are in view.
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].second, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(rows[2].second, (std::vector<int>{9, 10, 11, 12}));
    ASSERT_TRUE(StepUntil([&] { return AllPicturesShown(); }));

    // At the end the rows that left the view come back with the last levels.
    list->SetNormalizedScrollPosition(1.0f);
    // The rows are brought up to date here, before Rows reads them. Six rows less the 2.5 in view
    // leave an offset of 3.5, so the last row has index 5.
    list->RefreshVisibleCells();
    rows = Rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().first, 5);
    EXPECT_EQ(rows.back().second, (std::vector<int>{21, 22, 23, 24}));
    ASSERT_TRUE(StepUntil([&] { return AllPicturesShown(); }));
    // Only the cells on screen hold pictures.
    size_t shown = 0;
    for (const auto& row : rows) shown += row.second.size();
    // With three rows active the bound is 12, so the test fails if the pictures of rows that
    // scrolled away are still held.
    EXPECT_LE(TextureLoadManager::Instance().HeldCount(), shown);
}

TEST_F(LevelListScrollTest, ARowOfAFinishedAPerfectAnInProgressAndANewCellDrawsItsBadges) {
    engine::OffscreenBackend* screen = nullptr;
    {
        engine::Screen::SetSize(1080, 1800);
        engine::UISystem::Instance().ResetForTests();
        engine::UISystem::Instance().Install();
        auto backend = std::make_unique<engine::OffscreenBackend>(1080, 1800);
        // The raw pointer is taken before the move, which leaves `backend` empty. The UI system
        // owns the backend from then on, and the test only reads through `screen`.
        screen = backend.get();
        ASSERT_TRUE(screen->valid());
        engine::UISystem::Instance().SetBackend(std::move(backend));
    }
    for (int id : {11, 12, 13, 14, 15, 16, 17, 18}) CopyPicture(id, true);
    // Level 11 is one short of its full count and level 12 has all 36, which is what separates
    // finished from perfect below. Level 14 gets no progress at all.
    Finish(11, 35, 36);
    Finish(12, 36, 36);
    InProgress(13, 18);
    ids = {11, 12, 13, 14, 15, 16, 17, 18};
    MakeList(LevelListBarView::RowHeight(4) * 2);
    list->ReloadData();
    ASSERT_EQ(Rows().size(), 2u);
    auto* row = dynamic_cast<LevelListBarView*>(list->GetCellViewAtDataIndex(0));
    ASSERT_TRUE(row);
    LevelListCellView* fresh = row->cells()[3].get();
    // Cell 3 holds level 14. The test fills it again with flags of its own choosing, and the tag
    // read at the end belongs to this cell.
    fresh->SetLevelData(Gallery(14), true, false, false, false, 1.0f);
    LevelListCellView* progress = row->cells()[2].get();
    ASSERT_TRUE(StepUntil([&] { return AllPicturesShown() && Active(progress->views().progressBg); }));
    // One more second of frames, 60 steps of 1/60, runs after the pictures arrive and before the
    // first pixel is read.
    for (int i = 0; i < 60; ++i) frames_.Step(1.0f / 60);

    const std::string out = std::string(TESSAVEL_BINARY_DIR) + "/tests/progression/lists/level-list-row.png";
    // The image stays in the build directory for a person to look at. The checks below read the
    // backend itself, not this file.
    ASSERT_TRUE(screen->SavePng(out));
    const LevelListCellView* finished = row->cells()[0].get();
    const LevelListCellView* perfect = row->cells()[1].get();

    // Each cell shows its own generated picture where the cover was.
    std::set<std::uint32_t> pictures;
    for (const auto& ref : row->cells()) {
        const engine::Color32 c = CentreOf(*screen, ref->views().bg->gameObject(), {0, 0.1f});
        // A pixel counts as cover only when all three channels are within 5 of 204, 194, 179, so a
        // picture may share one or two of them.
        EXPECT_FALSE(std::abs(c.r - 204) < 6 && std::abs(c.g - 194) < 6 && std::abs(c.b - 179) < 6)
            << "cover still over level " << ref->level()->ID;
        // Red, green and blue are packed into one number, so (1, 2, 3) becomes 0x010203. Four
        // entries in the set mean that no two cells show the same colour.
        pictures.insert(std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b);
    }
    EXPECT_EQ(pictures.size(), 4u);

    const engine::Color32 green = CentreOf(*screen, finished->views().finishBg);
    EXPECT_GT(green.g, green.r + 40) << int(green.r) << "," << int(green.g) << "," << int(green.b);
    EXPECT_GT(green.g, green.b + 20);
    // The same finishBg node is read in both cells, so its colour alone tells a perfect level from
    // a finished one.
    const engine::Color32 gold = CentreOf(*screen, perfect->views().finishBg);
    EXPECT_GT(gold.r, 200);
    EXPECT_GT(gold.r, gold.b + 40) << int(gold.r) << "," << int(gold.g) << "," << int(gold.b);
    // The bar's filled half is green, its empty half dark.
    const engine::Color32 filled = CentreOf(*screen, progress->views().progressBg, {-0.3f, 0});
    // The two samples lie 20% and 85% along the bar, well to either side of its middle.
    const engine::Color32 empty = CentreOf(*screen, progress->views().progressBg, {0.35f, 0});
    EXPECT_GT(filled.g, filled.r + 40);
    EXPECT_LT(int(empty.g), 120);
    const engine::Color32 red = CentreOf(*screen, fresh->views().newTag, {-0.42f, 0});
    EXPECT_GT(red.r, 180);
    EXPECT_LT(red.g, 120);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace tessavel::testing
