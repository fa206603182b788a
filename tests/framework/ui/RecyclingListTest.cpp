/*
 * Tests a scrolling list that keeps cells only for the part in view and reuses them. The fixture
 * is the list's data source: `sizes` gives the number and length of the cells, `asked` logs the
 * data indices the list requests, and `made` counts the cells the template really built, which
 * tells reuse from creation. A test fills `sizes`, makes a list, calls ReloadData and then looks
 * at the cells shown. The view is 400 x 300, so four cells of 100 fill it horizontally.
 */
#include "framework/ui/RecyclingList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "PanelTestSupport.h"
#include "engine/ui/ScrollRect.h"

namespace {

using tessavel::RecyclingList;
using tessavel::RecyclingListCell;

// Counts the calls to the refresh hook, so a test can see both that a cell was reached and how
// often.
class CountingCell : public RecyclingListCell {
public:
    int refreshes = 0;
    void RefreshCellView() override { ++refreshes; }
};

// An unchecked cast: only for objects created with a RectTransform.
engine::RectTransform* Rect(engine::GameObject* go) {
    return static_cast<engine::RectTransform*>(go->transform());
}

class RecyclingListTest : public paneltest::PanelTest, public tessavel::IRecyclingListDataSource {
protected:
    RecyclingListTest() {
        // Runs once for each cell built, not for each cell shown, so `made` stays the same when
        // the list hands out a recycled one. The builder uses `this`, so it must not be used after
        // the fixture is gone.
        cellTemplate = engine::MakeBuilderTemplate([this](engine::Transform* parent) {
            ++made;
            auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Cell", parent);
            // Both values differ from the cell sizes in the tests. The list sets the length along
            // the scroll direction and leaves the other one alone, so 80 or 50 remains as the
            // cross size.
            Rect(go)->SetSizeDelta({50, 80});
            go->AddComponent<CountingCell>();
            return go;
        });
    }

    // A view of 400 x 300 over a content that the list lays out.
    RecyclingList* MakeList(RecyclingList::Direction direction) {
        auto* view = engine::GameObject::CreateWith<engine::RectTransform>("List", canvasObject->transform());
        Rect(view)->SetSizeDelta({400, 300});
        auto* content = engine::GameObject::CreateWith<engine::RectTransform>("Content", view->transform());
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->SetContent(Rect(content));
        scroll->SetViewport(Rect(view));
        scroll->SetHorizontal(direction == RecyclingList::Direction::Horizontal);
        scroll->SetVertical(direction == RecyclingList::Direction::Vertical);
        // Added once the ScrollRect has its content and viewport, and given its direction before
        // the data source, so the list starts from a complete setup.
        auto* list = view->AddComponent<RecyclingList>();
        list->direction = direction;
        list->SetDataSource(this);
        return list;
    }

    int GetNumberOfCells(RecyclingList&) override { return int(sizes.size()); }
    float GetCellViewSize(RecyclingList&, int i) override { return sizes[size_t(i)]; }
    // The index is logged before the cell is fetched, so a request counts even when no cell comes
    // of it.
    RecyclingListCell* GetCellView(RecyclingList& list, int dataIndex, int) override {
        asked.push_back(dataIndex);
        return list.GetCellView(cellTemplate);
    }

    // Skips empty entries and cells switched off, so cells kept for reuse do not count as shown.
    // The set gives a fixed order whatever the order of the active cells.
    std::set<int> ShownIndices(const RecyclingList& list) const {
        std::set<int> out;
        for (auto& c : list.activeCells())
            if (c && c->gameObject()->activeSelf()) out.insert(c->dataIndex);
        return out;
    }

    std::vector<float> sizes;
    std::vector<int> asked;
    int made = 0;
    std::shared_ptr<engine::Template> cellTemplate;
};

TEST_F(RecyclingListTest, OnlyTheCellsInViewAreAskedForAndScrollingReusesThem) {
    sizes.assign(20, 100.0f);
    RecyclingList* list = MakeList(RecyclingList::Direction::Horizontal);
    list->ReloadData(0);
    // Cell 4 starts at 400, exactly at the edge of the view, and does not count as visible, so it
    // is neither shown nor asked for.
    EXPECT_EQ(ShownIndices(*list), (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(list->GetCellViewAtDataIndex(4), nullptr);
    EXPECT_EQ(list->GetCellViewAtDataIndex(-1), nullptr);

    // 250 .. 650 covers cells 2 (partly) to 6 (partly).
    list->SetScrollPosition(250);
    EXPECT_EQ(ShownIndices(*list), (std::set<int>{2, 3, 4, 5, 6}));
    // Cell 0 ended at 100, so it is out of view now; a valid index without a cell on screen gives
    // null, as an index out of range does.
    EXPECT_EQ(list->GetCellViewAtDataIndex(0), nullptr);
    ASSERT_NE(list->GetCellViewAtDataIndex(6), nullptr);
    EXPECT_EQ(list->GetCellViewAtDataIndex(6)->dataIndex, 6);

    // A sweep to the end and back makes no more cells than fit in the view at once.
    for (float p = 250; p <= 1600; p += 37) list->SetScrollPosition(p);
    // The end is at 2000 - 400 = 1600. Steps of 37 and 41 stop at many different offsets within a
    // cell. No frame is stepped, so the reuse has to happen inside SetScrollPosition.
    for (float p = 1600; p >= 0; p -= 41) list->SetScrollPosition(p);
    list->SetScrollPosition(0);
    // A view of 400 can touch five cells of 100 at once, as at 250, so the limit of 6 allows one
    // spare.
    EXPECT_LE(made, 6);
    EXPECT_EQ(ShownIndices(*list), (std::set<int>{0, 1, 2, 3}));
}

TEST_F(RecyclingListTest, CellsFollowTheirSizesSpacingAndPadding) {
    struct Case {
        RecyclingList::Direction direction;
        const char* name;
    };
    for (Case c : {Case{RecyclingList::Direction::Horizontal, "horizontal"},
                   Case{RecyclingList::Direction::Vertical, "vertical"}}) {
        SCOPED_TRACE(c.name);
        sizes = {60, 120, 30, 90};
        RecyclingList* list = MakeList(c.direction);
        list->padding = {15, 25};
        list->spacing = 10;
        list->ReloadData(0);
        // Each start is the previous start plus its size plus the spacing, after a leading padding
        // of 15: 15 + 60 + 10 = 85, 85 + 120 + 10 = 215, 215 + 30 + 10 = 255. All four cells are
        // in view in both directions, as 255 is below 300.
        const float starts[] = {15, 85, 215, 255};
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(list->GetCellPosition(i), starts[i]) << i;
            RecyclingListCell* cell = list->GetCellViewAtDataIndex(i);
            ASSERT_NE(cell, nullptr) << i;
            const engine::Rect r = Rect(cell->gameObject())->rect();
            const engine::Vector2 at = Rect(cell->gameObject())->anchoredPosition();
            if (c.direction == RecyclingList::Direction::Horizontal) {
                EXPECT_FLOAT_EQ(r.width, sizes[size_t(i)]) << i;
                EXPECT_FLOAT_EQ(r.height, 80) << "the cross size is the cell's own";
                // The anchored position is the middle of the cell: the first one lies at 15 + 60 /
                // 2 = 45.
                EXPECT_FLOAT_EQ(at.x, starts[i] + sizes[size_t(i)] / 2) << i;
            } else {
                EXPECT_FLOAT_EQ(r.height, sizes[size_t(i)]) << i;
                EXPECT_FLOAT_EQ(r.width, 50);
                // Going down the list means negative y, so the same middle appears with its sign
                // turned.
                EXPECT_FLOAT_EQ(at.y, -(starts[i] + sizes[size_t(i)] / 2)) << i;
            }
        }
        // The start of the last cell, its size and the trailing padding; there is no spacing after
        // the last cell.
        EXPECT_FLOAT_EQ(list->contentLength(), 255 + 90 + 25);
        // 370 of content in a 400 (or 300) view.
        EXPECT_FLOAT_EQ(list->ScrollSize(),
                        c.direction == RecyclingList::Direction::Horizontal ? 0.0f : 70.0f);
        // Destroy takes effect with the frame stepped after it, so the list is gone before the
        // other direction builds its own.
        engine::Destroy(list->gameObject());
        frames.Step();
    }
}

TEST_F(RecyclingListTest, NormalizedPositionsAreClampedAndZeroWhenNothingScrolls) {
    sizes.assign(10, 100.0f);  // 1000 in a 400 view: 600 to scroll
    RecyclingList* list = MakeList(RecyclingList::Direction::Horizontal);
    struct Case {
        float asked, position, normalized;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The argument is a fraction of the 600 that can scroll: 0.5 gives 300. Values outside 0 to 1
    // end at the nearer limit, infinity included, and NaN counts as 0 so that it cannot spread
    // into the layout.
    for (Case c : {Case{0, 0, 0}, Case{0.5f, 300, 0.5f}, Case{1, 600, 1}, Case{1.7f, 600, 1},
                   Case{-0.2f, 0, 0}, Case{nan, 0, 0}, Case{INFINITY, 600, 1}}) {
        SCOPED_TRACE(c.asked);
        list->ReloadData(c.asked);
        EXPECT_FLOAT_EQ(list->ScrollPosition(), c.position);
        EXPECT_FLOAT_EQ(list->NormalizedScrollPosition(), c.normalized);
    }
    // Dragged past the end, the normalized position still reads 1.
    list->SetScrollPosition(700);
    EXPECT_FLOAT_EQ(list->NormalizedScrollPosition(), 1.0f);

    // 200 of content fits into the view of 400, so the scroll size is 0 and even a request for the
    // end stays at 0. The normalized position must not come from a division by that 0.
    sizes.assign(2, 100.0f);
    list->ReloadData(1);
    EXPECT_FLOAT_EQ(list->ScrollSize(), 0.0f);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 0.0f);
    EXPECT_FLOAT_EQ(list->NormalizedScrollPosition(), 0.0f);
}

// Four cells are on screen when the data shrinks to two and then to none. Cells 0 and 1 are asked
// for again although they were already shown, since their data may have changed.
TEST_F(RecyclingListTest, ReloadAsksAgainAndDropsIndicesThatAreGone) {
    sizes.assign(6, 100.0f);
    RecyclingList* list = MakeList(RecyclingList::Direction::Horizontal);
    list->ReloadData(0);
    sizes.assign(2, 100.0f);
    asked.clear();
    list->ReloadData(0);
    EXPECT_EQ(ShownIndices(*list), (std::set<int>{0, 1}));
    EXPECT_EQ(asked, (std::vector<int>{0, 1}));
    sizes.clear();
    list->ReloadData(0);
    EXPECT_TRUE(ShownIndices(*list).empty());
    // The first load built four cells; later loads need fewer and must take them from those.
    EXPECT_LE(made, 4);
}

// A count of exactly 1 also shows that ReloadData does not call the hook by itself.
TEST_F(RecyclingListTest, TheRefreshHookReachesEveryCellOnScreen) {
    sizes.assign(10, 100.0f);
    RecyclingList* list = MakeList(RecyclingList::Direction::Horizontal);
    list->ReloadData(0);
    list->RefreshActiveCellViews();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(static_cast<CountingCell*>(list->GetCellViewAtDataIndex(i))->refreshes, 1) << i;
}

TEST_F(RecyclingListTest, AScrollRectDragBringsNewCellsIntoView) {
    sizes.assign(10, 100.0f);
    RecyclingList* list = MakeList(RecyclingList::Direction::Horizontal);
    list->ReloadData(0);
    // The content moved by the scroll view (as a drag or inertia does) is followed the next frame.
    engine::RectTransform* content = list->scrollRect()->content();
    // Moves the content without telling the list. 520 to the left puts 520 to 920 in view, from
    // cell 5 (500 to 600) to cell 9 (900 to 1000).
    content->SetAnchoredPosition({-520, content->anchoredPosition().y});
    frames.Step();
    EXPECT_EQ(ShownIndices(*list), (std::set<int>{5, 6, 7, 8, 9}));
}

TEST_F(RecyclingListTest, ATemplateWithoutACellGivesNoneAndLogs) {
    sizes.assign(1, 100.0f);
    RecyclingList* list = MakeList(RecyclingList::Direction::Horizontal);
    // Replaces the fixture's template before the first load; GetCellView reads the member at each
    // request, so the list meets an object without a cell component.
    cellTemplate = engine::MakeBuilderTemplate([](engine::Transform* parent) {
        return engine::GameObject::CreateWith<engine::RectTransform>("Plain", parent);
    });
    list->ReloadData(0);
    EXPECT_EQ(list->GetCellViewAtDataIndex(0), nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("RecyclingListCell"), std::string::npos);
    // Not asked again every frame: one error, and the tree made for it is gone.
    const size_t logged = errors.size();
    frames.StepFrames(3);
    EXPECT_EQ(errors.size(), logged);
    EXPECT_EQ(list->scrollRect()->content()->childCount(), 0);
}

}  // namespace
