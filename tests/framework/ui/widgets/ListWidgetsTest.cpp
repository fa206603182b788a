/*
 * Exercises a recycling grid, a list that reuses clones, a draggable two-state switch and a mover
 * with an arrow. The grid tests set the content's position by hand, call OnScroll and compare the
 * items in view with the indices last given to the fill callback. The switch tests feed pointer
 * events in the switch's own coordinates and then step frames, because a drag reports its new
 * state only when the knob's tween has ended. Expected positions are worked out from the sizes set
 * in the fixtures.
 */
#include "framework/ui/widgets/ListWidgets.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "engine/ui/RectTransformUtility.h"

namespace {

using tessavel::InfiniteScrollView;

// The cast holds only for objects created with a RectTransform, as those passed in here are.
engine::RectTransform* RectOf(engine::GameObject* go) {
    return static_cast<engine::RectTransform*>(go->transform());
}

class ListWidgetsTest : public widgettest::WidgetTest {
protected:
    // A 400 x 300 view (3 columns of 100 with gaps of 10) and a cell template.
    InfiniteScrollView* Grid(float topY = 0.0f) {
        auto* view = engine::GameObject::CreateWith<engine::RectTransform>("Grid", canvasObject->transform());
        RectOf(view)->SetSizeDelta({400, 300});
        content = engine::GameObject::CreateWith<engine::RectTransform>("Content", view->transform());
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->SetContent(RectOf(content));
        scroll->SetViewport(RectOf(view));
        // Unrestricted movement keeps the scroll rect from pulling the content back from the
        // positions that the tests set.
        scroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
        // The template hangs on the canvas and not in the view, so destroying a grid leaves it
        // behind. Tests that build a grid in a loop destroy both.
        cell = engine::GameObject::CreateWith<engine::RectTransform>("Cell", canvasObject->transform());
        RectOf(cell)->SetSizeDelta({100, 100});
        cell->AddComponent<engine::Image>();
        cell->SetActive(false);
        auto* grid = view->AddComponent<InfiniteScrollView>();
        grid->TopY = topY;
        return grid;
    }
    void Fill(InfiniteScrollView* grid, int count, int start, bool centered) {
        // The keys are raw pointers to items, so entries from an earlier grid must go before new
        // items are filled. Each call of the callback overwrites the entry, which leaves the
        // latest index for a recycled item.
        shownIndex.clear();
        grid->SetData(
            count, cell, [this](int index, engine::GameObject* item, bool) { shownIndex[item] = index; },
            start, centered);
    }
    // The data index each shown item holds; a hidden item is scaled to zero.
    std::multiset<int> Shown(InfiniteScrollView* grid) {
        // A multiset, so that an index shown by two items is seen as a duplicate rather than
        // merged.
        std::multiset<int> out;
        for (auto& row : grid->VisibleMap)
            for (auto& item : row)
                if (item && item->transform()->localScale().x > 0) out.insert(shownIndex.at(item.get()));
        return out;
    }
    engine::GameObject* ItemFor(int index) {
        for (auto& [item, i] : shownIndex)
            if (i == index && item->transform()->localScale().x > 0) return item;
        return nullptr;
    }

    engine::GameObject* content = nullptr;
    engine::GameObject* cell = nullptr;
    std::map<engine::GameObject*, int> shownIndex;
};

TEST_F(ListWidgetsTest, SevenItemsInThreeColumns) {
    for (bool centered : {true, false}) {
        SCOPED_TRACE(centered ? "centred" : "left");
        InfiniteScrollView* grid = Grid();
        Fill(grid, 7, 0, centered);
        // Three columns take 3 * 100 + 2 * 10 = 320 of the 400 units, and a fourth would need 430.
        // The 80 left over give a margin of 40 on each side, and 7 items fill two rows and start a
        // third.
        EXPECT_EQ(grid->ColNum, 3);
        EXPECT_FLOAT_EQ(grid->leftAndRightOffset, 40.0f);
        EXPECT_EQ(grid->RowNum, 3);
        EXPECT_EQ(Shown(grid), (std::multiset<int>{0, 1, 2, 3, 4, 5, 6}));
        engine::GameObject* last = ItemFor(6);
        ASSERT_NE(last, nullptr);
        // The short last row: one item, centred with gap (400 − 100) / 2, or at the left margin.
        EXPECT_FLOAT_EQ(last->transform()->localPosition().x, centered ? 150.0f + 50.0f : 40.0f + 50.0f);
        // Half a cell plus two row steps of 100 + 10, downwards from the top edge: 50 + 220 = 270.
        EXPECT_FLOAT_EQ(last->transform()->localPosition().y, -(50.0f + 2 * 110.0f));
        // Index 4 is the second item of row 2. Full rows keep the left margin even when centring
        // is on, so x is 200 in both passes.
        EXPECT_FLOAT_EQ(ItemFor(4)->transform()->localPosition().x, 40.0f + 50.0f + 110.0f);
        engine::DestroyImmediate(grid->gameObject());
        engine::DestroyImmediate(cell);
    }
}

TEST_F(ListWidgetsTest, AStartIndexPutsItsRowAtTheTop) {
    struct StartCase {
        int count;
        int start;
        float y;
    };
    // 30 items: row 3 at the top (220); 9 items: the content (320) stops at 320 − 300.
    for (const StartCase& c :
         {StartCase{30, 7, 220.0f}, StartCase{9, 7, 20.0f}, StartCase{30, 99, 990.0f - 200.0f}}) {
        SCOPED_TRACE(c.count * 1000 + c.start);
        InfiniteScrollView* grid = Grid();
        // Index 7 has two rows above it, hence 2 * 110 = 220. An index beyond the count ends at
        // the bottom: 30 items make 10 rows, 10 * 110 − 10 = 1090 high, and 1090 − 300 = 790.
        Fill(grid, c.count, c.start, false);
        EXPECT_FLOAT_EQ(RectOf(content)->anchoredPosition().y, c.y);
        engine::DestroyImmediate(grid->gameObject());
        engine::DestroyImmediate(cell);
    }
}

TEST_F(ListWidgetsTest, TheFirstVisibleRowCountsTheTopMargin) {
    InfiniteScrollView* grid = Grid(40.0f);
    Fill(grid, 30, 0, false);
    // With 40 units on top, row 1 spans 40 to 140 and its gap ends at 150. At 150 exactly one row
    // step has gone by, (150 − 40) / 110 = 1, so row 2 is first.
    RectOf(content)->SetAnchoredPosition({0, 150});
    EXPECT_EQ(grid->FirstVisibleRow(), 2);
    // The argument is empty, so the row can come only from the content's position. FillItems
    // afterwards must keep that row and not go back to the first.
    grid->OnScroll({});
    EXPECT_EQ(grid->CurrentFirstRow, 2);
    grid->FillItems();
    EXPECT_EQ(grid->CurrentFirstRow, 2);
}

TEST_F(ListWidgetsTest, ScrollingBothWaysShowsEveryVisibleIndexOnce) {
    InfiniteScrollView* grid = Grid();
    Fill(grid, 100, 0, false);
    // 33 full rows and a last one that holds index 99 alone.
    const int rows = grid->RowNum;  // 34
    auto check = [&](int firstRow) {
        SCOPED_TRACE(firstRow);
        std::multiset<int> shown = Shown(grid);
        for (int i : shown) EXPECT_EQ(shown.count(i), 1u) << i;
        // Every index on the rows in view is shown, by an item placed on its row and column.
        for (int r = firstRow; r < firstRow + 3 && r <= rows; ++r)
            for (int c = 0; c < 3; ++c) {
                const int index = (r - 1) * 3 + c;
                // Row 34 would also ask for 100 and 101, which do not exist.
                if (index >= 100) continue;
                engine::GameObject* item = ItemFor(index);
                ASSERT_NE(item, nullptr) << index;
                EXPECT_FLOAT_EQ(item->transform()->localPosition().y,
                                -(50.0f + 110.0f * static_cast<float>(r - 1)));
                // 90 is the margin of 40 plus half a cell.
                EXPECT_FLOAT_EQ(item->transform()->localPosition().x, 90.0f + 110.0f * static_cast<float>(c));
            }
        // Rows are recycled by sibling order: the content's children run row by row in display order
        // (within a row recycled upwards the columns come reversed, each made the first sibling).
        std::vector<int> order;
        for (int i = 0; i < content->transform()->childCount(); ++i) {
            auto* item = content->transform()->GetChild(i)->gameObject();
            // Dividing by the 3 columns leaves only the row, so a reversed row still counts as
            // sorted. Hidden items are left out because their index is out of date.
            if (item->transform()->localScale().x > 0) order.push_back(shownIndex.at(item) / 3);
        }
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    };
    // Stops at row 32, the last one with two more rows below it: the view is 300 high and shows
    // rows 32, 33 and 34.
    for (int row = 1; row <= rows - 2; ++row) {
        RectOf(content)->SetAnchoredPosition({0, 110.0f * static_cast<float>(row - 1)});
        grid->OnScroll({});
        ASSERT_EQ(grid->CurrentFirstRow, row);
        check(row);
    }
    // Goes 32, 30 and so on down to 2, so that each OnScroll has to move two rows of items and not
    // just one.
    for (int row = rows - 2; row >= 1; row -= 2) {  // up two rows at a time
        RectOf(content)->SetAnchoredPosition({0, 110.0f * static_cast<float>(row - 1)});
        grid->OnScroll({});
        check(row);
    }
}

TEST_F(ListWidgetsTest, DynamicItemListKeepsItsSpareClones) {
    auto* parent = engine::GameObject::CreateWith<engine::RectTransform>("Dots", canvasObject->transform());
    auto* templ = engine::GameObject::CreateWith<engine::RectTransform>("Dot", canvasObject->transform());
    auto* image = templ->AddComponent<engine::Image>();
    tessavel::DynamicItemList<engine::Image, int> list(image, parent->transform());
    std::vector<int> setup, teardown;
    auto onSetup = [&](engine::Image* item, int index, const int& data) {
        // The item must already be in the list, at the index passed along, when the setup callback
        // runs.
        EXPECT_EQ(list.itemList()[static_cast<size_t>(index)].get(), item);
        setup.push_back(data);
    };
    auto onTeardown = [&](engine::Image* item) {
        for (size_t i = 0; i < list.itemList().size(); ++i)
            if (list.itemList()[i].get() == item) teardown.push_back(static_cast<int>(i));
    };
    list.SetData({10, 11, 12, 13, 14, 15, 16, 17}, onSetup, onTeardown);
    EXPECT_EQ(setup, (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17}));
    EXPECT_EQ(parent->transform()->childCount(), 8);
    setup.clear();
    // Five values for eight clones: the first five are set up again, while clones 5, 6 and 7 are
    // torn down and switched off but stay in the list.
    list.SetData({20, 21, 22, 23, 24}, onSetup, onTeardown);
    EXPECT_EQ(setup, (std::vector<int>{20, 21, 22, 23, 24}));
    EXPECT_EQ(teardown, (std::vector<int>{5, 6, 7}));
    ASSERT_EQ(list.itemList().size(), 8u);
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(list.itemList()[i]->gameObject()->activeSelf(), i < 5) << i;
    // Reaches the spare clones too, not just the five that hold data.
    list.SetActiveAll(true);
    EXPECT_TRUE(list.itemList()[7]->gameObject()->activeSelf());
    list.DestroyAll();
    EXPECT_TRUE(list.itemList().empty());
    // The list is empty at once, but the clones leave the parent only when a frame has passed.
    frames.Step();
    EXPECT_EQ(parent->transform()->childCount(), 0);
}

class DragChangeStateTest : public widgettest::WidgetTest {
protected:
    // Built in the constructor, so canvasObject has to exist once the base class is constructed.
    // The markers at 50 and −50 set the two resting places, and the middle lies at 0.
    DragChangeStateTest() {
        auto* root =
            engine::GameObject::CreateWith<engine::RectTransform>("Switch", canvasObject->transform());
        RectOf(root)->SetSizeDelta({200, 60});
        auto make = [&](const char* name, float x) {
            auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, root->transform());
            RectOf(go)->SetSizeDelta({40, 40});
            go->transform()->SetLocalPosition({x, 0, 0});
            return go;
        };
        sw = root->AddComponent<tessavel::DragChangeState>();
        sw->mRightPosition = RectOf(make("RightMark", 50));
        sw->mLeftPosition = RectOf(make("LeftMark", -50));
        sw->mRightImage = make("RightKnob", 0);
        sw->mLeftImage = make("LeftKnob", 0);
        sw->mRightImage->AddComponent<engine::Image>();
        sw->mLeftImage->AddComponent<engine::Image>();
        // Comes last because it places the knob at its marker, which needs the markers and both
        // knobs to be assigned. The callback gets true for right and false for left.
        sw->InitState(true, true, true, [this](bool v) { calls.push_back(v); });
    }
    engine::PointerEventData At(float localX) {
        engine::PointerEventData e;
        // Goes from local to world to screen, with no camera, so the tests can speak in units of
        // the switch whatever the canvas scale is.
        e.position = engine::RectTransformUtility::WorldToScreenPoint(
            nullptr, sw->transform()->TransformPoint({localX, 0, 0}));
        return e;
    }
    tessavel::DragChangeState* sw = nullptr;
    std::vector<bool> calls;
};

TEST_F(DragChangeStateTest, InitPlacesTheKnobWithoutACall) {
    EXPECT_TRUE(sw->mRightImage->activeSelf());
    EXPECT_FALSE(sw->mLeftImage->activeSelf());
    EXPECT_FLOAT_EQ(sw->mRightImage->transform()->localPosition().x, 50.0f);
    EXPECT_TRUE(calls.empty());
    engine::PointerEventData e;
    // A click needs no drag and no frame: state, callback and sound are all checked right after
    // it.
    sw->OnPointerClick(e);
    EXPECT_EQ(calls, std::vector<bool>{false});
    EXPECT_TRUE(sw->mLeftImage->activeSelf());
    EXPECT_EQ(sounds, std::vector<std::string>{tessavel::BaseMonoBehaviour::kClickSound});
}

TEST_F(DragChangeStateTest, DraggingTheKnobAcrossTheMiddleChangesTheState) {
    auto e = At(50);
    sw->OnBeginDrag(e);
    EXPECT_TRUE(sw->inDrag());
    e = At(20);
    sw->OnDrag(e);
    EXPECT_NEAR(sw->mRightImage->transform()->localPosition().x, 20.0f, 0.01f);
    e = At(90);
    sw->OnDrag(e);
    EXPECT_NEAR(sw->mRightImage->transform()->localPosition().x, 50.0f, 0.01f);  // no further than its marker
    // Below 0 the drag is over, although the finger is still down. The callback waits for the
    // tween, so there is no call until the frames below have run.
    e = At(-10);
    sw->OnDrag(e);  // across the middle: the tween starts at once
    EXPECT_FALSE(sw->inDrag());
    EXPECT_TRUE(calls.empty());
    engine::PointerEventData click;
    sw->OnPointerClick(click);  // a click during the drag is ignored
    EXPECT_TRUE(calls.empty());
    frames.StepSeconds(0.3f);
    EXPECT_EQ(calls, std::vector<bool>{false});
    EXPECT_FALSE(sw->isRight());
    e = At(-10);
    // The release still arrives after the tween has finished and must not report the change a
    // second time.
    sw->OnEndDrag(e);
    EXPECT_EQ(calls, std::vector<bool>{false});
}

TEST_F(DragChangeStateTest, ReleasedOnItsOwnSideTheKnobReturns) {
    auto e = At(50);
    sw->OnBeginDrag(e);
    // 10 is still on the right of the middle, so the knob goes back to 50 and nothing is reported.
    e = At(10);
    sw->OnDrag(e);
    sw->OnEndDrag(e);
    frames.StepSeconds(0.3f);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(sw->isRight());
    EXPECT_FLOAT_EQ(sw->mRightImage->transform()->localPosition().x, 50.0f);
    // Released past the middle (without crossing during the drag): over to the other side.
    e = At(50);
    sw->OnBeginDrag(e);
    // OnDrag never sees this point, so the release has to judge the side from its own event: −20
    // is on the left.
    e = At(-20);
    sw->OnEndDrag(e);
    frames.StepSeconds(0.3f);
    EXPECT_EQ(calls, std::vector<bool>{false});
}

TEST_F(ListWidgetsTest, UIMoveGoesBackAndForthWithItsArrow) {
    auto* mover = engine::GameObject::CreateWith<engine::RectTransform>("Mover", canvasObject->transform());
    auto* arrow = engine::GameObject::CreateWith<engine::RectTransform>("Arrow", mover->transform());
    auto* move = mover->AddComponent<tessavel::UIMove>();
    move->direct = arrow->transform();
    move->directImage = arrow->AddComponent<engine::Image>();
    frames.Step();
    move->SetMove({100, 0, 0}, 1.0f, engine::LoopType::Yoyo);
    EXPECT_NEAR(arrow->transform()->localEulerAngles().z, 180.0f, 0.01f);
    // A yoyo of 1 s is at 100 after the first second and back at 0 after the second. The tolerance
    // of 1 unit allows for the 0.05 s frames.
    frames.StepSeconds(1.0f, 0.05f);
    EXPECT_NEAR(mover->transform()->localPosition().x, 100.0f, 1.0f);
    frames.StepSeconds(1.0f, 0.05f);
    EXPECT_NEAR(mover->transform()->localPosition().x, 0.0f, 1.0f);
    EXPECT_TRUE(engine::Tween::IsTweening(arrow->transform()));
    mover->SetActive(false);  // the arrow stops; the move goes on
    EXPECT_FALSE(engine::Tween::IsTweening(arrow->transform()));
    EXPECT_TRUE(engine::Tween::IsTweening(mover->transform()));
}

}  // namespace
