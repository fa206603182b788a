/*
 * Builds a small scroll view in engine objects, runs a RingList on it and checks where items lie,
 * which cells are shown, and what jumps, glides, drags and selections do. MakeList sets up the
 * view, Init receives the Factory callable that creates counting cells, and the test then moves
 * the content or calls the list and steps frames by hand. Expected numbers mostly follow from
 * 100-unit cells with a gap of 10, so item i starts at 110 x i. The fixture's pointers refer to
 * the latest list, so loops destroy the view before building another.
 */
#include "home/storymap/RingList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/assets/UiComponents.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "home/storymap/RingListComponents.h"

namespace {

using tessavel::RingCell;
using tessavel::RingList;

// The cast is unchecked, so it is valid only for objects created with a RectTransform as their
// transform, as CreateWith does here.
engine::RectTransform* RectOf(engine::GameObject* go) { return static_cast<engine::RectTransform*>(go->transform()); }

class CountingRingCell : public RingCell {
public:
    int refreshes = 0;
    // Holds the answers in call order, so the last entry is the cell's current state. Reading
    // back() needs at least one earlier SetSelect.
    std::vector<bool> selects;
    void Refresh() override { ++refreshes; }
    void SetSelect(bool on) override { selects.push_back(on); }
};

// A 300 x 400 view over a content anchored at its top, with a "template" child of 100 x 100
// (cellSpace 10 between rows).
class RingListTest : public ::testing::Test {
protected:
    // Runs anew for each test while the component registry is a shared instance, hence the lookup
    // before the UI components are registered.
    RingListTest() {
        if (!engine::ComponentRegistry::Instance().Find("RectTransform")) engine::RegisterUiComponents();
        tessavel::RegisterRingListComponents();
    }

    // Overwrites view, content, tpl and scroll, so the previous view has to be destroyed first or
    // its pointer is lost. The list is not filled yet: tests set further fields and then call
    // Init.
    RingList* MakeList(RingList::Movement movement = RingList::Movement::Vertical, engine::Vector2 cell = {100, 100}) {
        view = engine::GameObject::CreateWith<engine::RectTransform>("List");
        RectOf(view)->SetSizeDelta({300, 400});
        content = engine::GameObject::CreateWith<engine::RectTransform>("Content", view->transform());
        tpl = engine::GameObject::CreateWith<engine::RectTransform>("template", content->transform());
        // With anchors and pivot at the top left, a cell's anchored position is its top left
        // corner: x grows to the right and y falls from 0 downwards. This lets tests compare it
        // directly with startX and startY.
        RectOf(tpl)->SetAnchorMin({0, 1});
        RectOf(tpl)->SetAnchorMax({0, 1});
        RectOf(tpl)->SetPivot({0, 1});
        RectOf(tpl)->SetSizeDelta(cell);
        scroll = view->AddComponent<engine::ScrollRect>();
        scroll->SetContent(RectOf(content));
        scroll->SetViewport(RectOf(view));
        scroll->SetVertical(movement == RingList::Movement::Vertical);
        scroll->SetHorizontal(movement == RingList::Movement::Horizontal);
        // Inertia would let the content drift on after a drag, while the tests expect exact
        // positions.
        scroll->SetInertia(false);
        RingList* list = view->AddComponent<RingList>();
        list->mMovement = movement;
        list->cellSpace = 10;
        // Anchors and pivot come first because the size delta and anchored position set below are
        // measured against them.
        list->SetArchorAndPivot();
        if (movement == RingList::Movement::Vertical)
            RectOf(content)->SetSizeDelta({0, 400});
        else
            RectOf(content)->SetSizeDelta({300, 0});
        RectOf(content)->SetAnchoredPosition({0, 0});
        return list;
    }

    // Each call of the returned function adds one object to made, so the size of made is the
    // number of cells ever created. The function captures the fixture and must not outlive it.
    RingList::SetRingCellData Factory() {
        return [this](engine::GameObject* go) {
            made.emplace_back(go);
            return go->AddComponent<CountingRingCell>();
        };
    }

    // Keeps the order in which the list holds its cells, so a comparison with Range also checks
    // that the order is ascending without gaps.
    std::vector<int> Shown(RingList& list) const {
        std::vector<int> out;
        for (RingCell* c : list.ShownCells()) out.push_back(c->scrollDataIndex());
        return out;
    }
    // Both ends are included, and a range whose end lies before its start is empty.
    static std::vector<int> Range(int from, int to) {
        std::vector<int> out;
        for (int i = from; i <= to; ++i) out.push_back(i);
        return out;
    }
    float ContentY() const { return RectOf(content)->anchoredPosition().y; }
    float ContentX() const { return RectOf(content)->anchoredPosition().x; }

    // Every cell made so far still lives.
    bool NoneDestroyed() const {
        for (const auto& ref : made)
            if (!ref) return false;
        return true;
    }

    engine::testing::FrameStepper frames;
    engine::GameObject* view = nullptr;
    engine::GameObject* content = nullptr;
    engine::GameObject* tpl = nullptr;
    engine::ScrollRect* scroll = nullptr;
    // Refs rather than raw pointers, so that a destroyed cell can be detected instead of leaving a
    // dangling pointer.
    std::vector<engine::Ref<engine::GameObject>> made;
};

TEST_F(RingListTest, LaysOutRowsOfCellItemCount) {
    struct Case {
        int cellItemCount;
        std::vector<engine::Vector2> starts;  // items 0 .. 3
        float contentHeight;
    };
    const std::vector<engine::Vector2> oneARow{{0, 0}, {0, -110}, {0, -220}, {0, -330}};
    // Counts of -1 and 0 act like 1: four rows give 4 x 100 + 3 x 10 = 430. With three in a row,
    // item 3 opens the second row at -110 and the height is 2 x 100 + 10 = 210, with no gap after
    // the last row.
    for (const Case& c : {Case{-1, oneARow, 430}, Case{0, oneARow, 430}, Case{1, oneARow, 430},
                          Case{3, {{0, 0}, {110, 0}, {220, 0}, {0, -110}}, 210}}) {
        SCOPED_TRACE(c.cellItemCount);
        RingList* list = MakeList();
        list->cellItemCount = c.cellItemCount;
        list->cellItemSpace = 10;
        list->Init(4, Factory(), 3);
        for (int i = 0; i < 4; ++i) {
            const RingList::CachePosition* e = list->getCacheInfo(i);
            ASSERT_NE(e, nullptr) << i;
            EXPECT_FLOAT_EQ(e->startX, c.starts[size_t(i)].x) << i;
            EXPECT_FLOAT_EQ(e->startY, c.starts[size_t(i)].y) << i;
            EXPECT_FLOAT_EQ(e->endX - e->startX, 100) << i;
            EXPECT_FLOAT_EQ(e->startY - e->endY, 100) << i;
            EXPECT_EQ(e->dataIndex, i);
        }
        // Both neighbours of the valid range 0 .. 3 give null rather than the nearest item.
        EXPECT_EQ(list->getCacheInfo(-1), nullptr);
        EXPECT_EQ(list->getCacheInfo(4), nullptr);
        EXPECT_FLOAT_EQ(RectOf(content)->rect().height, c.contentHeight);
        engine::Destroy(view);
        // Destroy takes effect as the frame runs, so this step clears the old list away before the
        // next one is built.
        frames.Step();
    }
}

// In a horizontal list cellItemCount is the number of items in a column. Item 1 lies below item 0
// at -(100 + 5), and item 2 opens the next column at 20 + 100 + 10 = 130. The width of 130 + 100 =
// 230 therefore includes firstOffset.
TEST_F(RingListTest, HorizontalRowsStackDownwardsAndColumnsRunRight) {
    RingList* list = MakeList(RingList::Movement::Horizontal);
    list->cellItemCount = 2;
    list->cellItemSpace = 5;
    list->firstOffset = 20;
    list->Init(3, Factory(), 3);
    const RingList::CachePosition* e0 = list->getCacheInfo(0);
    const RingList::CachePosition* e1 = list->getCacheInfo(1);
    const RingList::CachePosition* e2 = list->getCacheInfo(2);
    EXPECT_FLOAT_EQ(e0->startX, 20);
    EXPECT_FLOAT_EQ(e0->startY, 0);
    EXPECT_FLOAT_EQ(e1->startX, 20);
    EXPECT_FLOAT_EQ(e1->startY, -105);
    EXPECT_FLOAT_EQ(e2->startX, 130);
    EXPECT_FLOAT_EQ(RectOf(content)->rect().width, 230);
}

TEST_F(RingListTest, ATemplateBelowFiveIsLaidOutAsFive) {
    RingList* list = MakeList(RingList::Movement::Vertical, {2, 3});
    // Without a gap the positions show the raised size alone: item 1 runs from -5 to -10.
    list->cellSpace = 0;
    list->Init(2, Factory(), 3);
    const RingList::CachePosition* e1 = list->getCacheInfo(1);
    ASSERT_NE(e1, nullptr);
    EXPECT_FLOAT_EQ(e1->endX - e1->startX, 5);
    EXPECT_FLOAT_EQ(e1->startY, -5);
    EXPECT_FLOAT_EQ(e1->endY, -10);
}

TEST_F(RingListTest, FillsOnlyTheViewAndReusesCellsWhileScrolling) {
    RingList* list = MakeList();
    list->Init(60, Factory(), 3);
    frames.Step();
    // Item 3 starts at 330, inside the view of 400, and item 4 would start at 440, below it.
    EXPECT_EQ(Shown(*list), Range(0, 3));
    for (RingCell* c : list->ShownCells()) {
        const RingList::CachePosition* e = list->getCacheInfo(c->scrollDataIndex());
        EXPECT_EQ(c->GetPointXY(), engine::Vector2(e->startX, e->startY));
    }

    // Item 30 centred: (100 - 400) / 2 + 3300 = 3150; 28 .. 32 overlap the view.
    list->SkipToIndex(30);
    EXPECT_FLOAT_EQ(ContentY(), 3150);
    // The view covers 3150 to 3550. Item 28 ends at 3180 and item 32 starts at 3520, so both are
    // partly visible, while item 27 has already ended at 3070.
    EXPECT_EQ(Shown(*list), Range(28, 32));
    EXPECT_EQ(list->currentShowIndex(), 30);
    ASSERT_NE(list->GetItemAt(30), nullptr);
    EXPECT_EQ(list->GetItemAt(27), nullptr);

    // Spare cells are parked far away and kept active.
    for (const auto& ref : made) {
        RingCell* c = ref->GetComponent<RingCell>();
        // A negative data index marks a cell that holds no item at the moment.
        if (c->scrollDataIndex() >= 0) continue;
        EXPECT_EQ(c->GetPointXY(), engine::Vector2(10000, 10000));
        EXPECT_TRUE(ref->activeSelf());
    }

    // Steps of 37 are shorter than the row pitch of 110 and do not divide it, so the view stops at
    // many partial offsets. The last step lands on 5, which is why the top is set explicitly after
    // the loop.
    for (float y = 3150; y >= 0; y -= 37) {
        RectOf(content)->SetAnchoredPosition({0, y});
        frames.Step();
        const std::vector<int> shown = Shown(*list);
        ASSERT_FALSE(shown.empty());
        for (size_t k = 1; k < shown.size(); ++k) EXPECT_EQ(shown[k], shown[k - 1] + 1);
    }
    RectOf(content)->SetAnchoredPosition({0, 0});
    frames.Step();
    EXPECT_EQ(Shown(*list), Range(0, 3));
    // A view of 400 can touch five rows at most, so the bound leaves room for two more cells.
    // Without reuse the scroll through 33 items would create far more.
    EXPECT_LE(made.size(), 7u);
    // A cell is either shown or spare; the sum would differ if one were lost or counted twice.
    EXPECT_EQ(list->GetShowCount() + list->SpareCount(), int(made.size()));
    EXPECT_TRUE(NoneDestroyed());
    EXPECT_FALSE(tpl->activeSelf());
}

TEST_F(RingListTest, AHorizontalListCentresAndFillsAlongX) {
    RingList* list = MakeList(RingList::Movement::Horizontal);
    list->Init(40, Factory(), 3);
    // Item 10 starts at 1100: (100 - 300) x -0.5 - 1100.
    list->SkipToIndex(10);
    EXPECT_FLOAT_EQ(ContentX(), -1000);
    // The view covers 1000 to 1300: item 9 ends at 1090, item 11 starts at 1210 and item 12 only
    // at 1320.
    EXPECT_EQ(Shown(*list), Range(9, 11));
    list->SkipToIndex(0);
    // Centring item 0 would give +100, which would leave a gap before the first item, so the
    // position is held at 0.
    EXPECT_FLOAT_EQ(ContentX(), 0);
    EXPECT_EQ(Shown(*list), Range(0, 2));
    // The far end: 40 x 110 - 10 - 300.
    list->SkipToIndex(39);
    EXPECT_FLOAT_EQ(ContentX(), -4090);
    EXPECT_EQ(list->EndIndex(), 39);
}

TEST_F(RingListTest, ARowIsNeverHalfShown) {
    RingList* list = MakeList();
    list->cellItemCount = 3;
    list->cellItemSpace = 10;
    list->Init(30, Factory(), 3);
    // These offsets cut rows at different points. At 160, for example, the row from 110 to 210 is
    // half above the view, yet its three cells must all be shown.
    for (float y : {0.0f, 55.0f, 160.0f, 333.0f, 600.0f}) {
        SCOPED_TRACE(y);
        RectOf(content)->SetAnchoredPosition({0, y});
        frames.Step();
        const std::vector<int> shown = Shown(*list);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front() % 3, 0);
        // Holds for the last row too because 30 items fill ten rows completely.
        EXPECT_EQ(shown.back() % 3, 2);
    }
}

TEST_F(RingListTest, AnEmptyListShowsNothingAndKeepsTheContentSize) {
    RingList* list = MakeList();
    // An arbitrary height that differs from the one set by MakeList, so any resizing by Init would
    // be noticed.
    RectOf(content)->SetSizeDelta({0, 777});
    list->Init(0, Factory(), 3);
    frames.Step();
    list->SkipToIndex(3);
    EXPECT_EQ(list->GetShowCount(), 0);
    EXPECT_TRUE(made.empty());
    EXPECT_FLOAT_EQ(RectOf(content)->rect().height, 777);
    EXPECT_EQ(list->StartIndex(), 0);
    // With a start of 0, an end of -1 makes end - start + 1 come to zero items.
    EXPECT_EQ(list->EndIndex(), -1);
}

TEST_F(RingListTest, FewerItemsThanTheViewAreAllShownAndCentringClampsToTheStart) {
    // Three items take 320 of the 400 available, so there is nothing to scroll. Four would need
    // 430.
    for (int size : {1, 2, 3}) {
        SCOPED_TRACE(size);
        RingList* list = MakeList();
        list->Init(size, Factory(), 3);
        for (int i = 0; i < size; ++i) {
            list->SkipToIndex(i);
            EXPECT_FLOAT_EQ(ContentY(), 0);
            EXPECT_EQ(Shown(*list), Range(0, size - 1));
        }
        engine::Destroy(view);
        frames.Step();
    }
}

TEST_F(RingListTest, AJumpOutOfRangeCentresTheLastItem) {
    // A negative index also leads to the last item, not to the first. Centring item 59 would need
    // 6490 - 150 = 6340, which is beyond the end of the content.
    for (int index : {-1, 60, 99}) {
        SCOPED_TRACE(index);
        RingList* list = MakeList();
        list->Init(60, Factory(), 3);
        list->SkipToIndex(index);
        // Clamped: 59 x 110 + 100 - 400.
        EXPECT_FLOAT_EQ(ContentY(), 6190);
        EXPECT_EQ(list->EndIndex(), 59);
        EXPECT_EQ(list->currentShowIndex(), 59);
        engine::Destroy(view);
        frames.Step();
    }
}

TEST_F(RingListTest, AGlideOutOfRangeIsDroppedOnTheNextFrame) {
    for (int index : {-3, 60}) {
        SCOPED_TRACE(index);
        RingList* list = MakeList();
        list->Init(60, Factory(), 3);
        frames.Step();
        // The callbacks refer to these vectors, so the list has to be gone before the iteration
        // ends.
        std::vector<int> started, completed;
        list->SetMoveStartCallback([&](int i) { started.push_back(i); });
        list->SetMoveCompleteCallback([&](int i) { completed.push_back(i); });
        // Unlike a jump, a glide does not correct the index: the request is accepted, the start
        // callback gets the raw value, and the target is looked at only when a frame runs.
        EXPECT_TRUE(list->MoveToIndex(index, false));
        EXPECT_EQ(started, std::vector<int>{index});
        EXPECT_EQ(list->scrollToIndex(), index);
        frames.Step();
        // No glide runs towards it (a negative target is left as it is).
        EXPECT_EQ(list->scrollToIndex(), index < 0 ? index : -1);
        EXPECT_FLOAT_EQ(ContentY(), 0);
        // Gives a glide that wrongly went on time to move the content or to report its completion.
        frames.StepFrames(5);
        EXPECT_TRUE(completed.empty());
        EXPECT_FALSE(list->isMoving());
        engine::Destroy(view);
        frames.Step();
    }
}

TEST_F(RingListTest, AGlideStopsMovingWithinFiveAndArrivesWithinATenth) {
    RingList* list = MakeList();
    list->Init(60, Factory(), 3);
    frames.Step();
    std::vector<int> completed;
    list->SetMoveCompleteCallback([&](int i) { completed.push_back(i); });
    list->MoveToIndex(30, false);
    EXPECT_TRUE(list->isMoving());
    const float target = 3150;
    float lastDistance = target;
    int frame = 0;
    // From 3150, with a tenth of the gap closed per frame, the distance falls below 5 after about
    // 62 frames and below 0.1 after about 99. The limit of 600 ends the loop if completion never
    // comes.
    for (; frame < 600 && completed.empty(); ++frame) {
        frames.Step();
        const float d = std::fabs(target - ContentY());
        // The gap must shrink in each frame, which rules out overshooting as well as standing
        // still.
        EXPECT_LT(d, lastDistance);
        EXPECT_EQ(list->isMoving(), d >= 5) << d;
        // As long as completion has not been reported, the gap must still exceed a tenth;
        // otherwise the report came late.
        if (completed.empty()) {
            EXPECT_GT(d, 0.1f);
        }
        lastDistance = d;
    }
    ASSERT_EQ(completed, std::vector<int>{30});
    EXPECT_LE(std::fabs(target - ContentY()), 0.1f);
    EXPECT_EQ(list->scrollToIndex(), -1);
    // At 60 frames a second and rate 6 each frame closes a tenth of the gap: not at once.
    EXPECT_GT(frame, 20);
    EXPECT_NE(list->GetItemAt(30), nullptr);
}

class RingListTipsTest : public RingListTest {
protected:
    RingList* MakeListWithTips() {
        RingList* list = MakeList();
        // The tips hang on the view, not on the content, so they stay in place while the items
        // scroll. They start inactive, so a tip found active was switched on by the list.
        minIcon = engine::GameObject::CreateWith<engine::RectTransform>("MinTip", view->transform());
        maxIcon = engine::GameObject::CreateWith<engine::RectTransform>("MaxTip", view->transform());
        minIcon->SetActive(false);
        maxIcon->SetActive(false);
        list->mMinScrollIcon = minIcon;
        list->mMaxScrollIcon = maxIcon;
        return list;
    }
    // Moves the content directly, as scrolling would, and runs one frame in which the list can
    // react.
    void Nudge(float y) {
        RectOf(content)->SetAnchoredPosition({0, y});
        frames.Step();
    }
    engine::GameObject* minIcon = nullptr;
    engine::GameObject* maxIcon = nullptr;
};

TEST_F(RingListTipsTest, TipsAreFrozenForASecondAfterInitThenFollowThePosition) {
    RingList* list = MakeListWithTips();
    list->Init(60, Factory(), 3);
    frames.Step();
    Nudge(200);
    frames.StepSeconds(0.5f);
    Nudge(300);
    EXPECT_FALSE(minIcon->activeSelf());
    EXPECT_FALSE(maxIcon->activeSelf());
    // About 0.55 seconds have passed since Init at the checks above; this brings the total to
    // about 1.15, past the freeze.
    frames.StepSeconds(0.6f);
    Nudge(400);
    // Away from both ends: both tips.
    EXPECT_TRUE(minIcon->activeSelf());
    EXPECT_TRUE(maxIcon->activeSelf());
    Nudge(0);
    // At the top nothing lies before the view.
    EXPECT_FALSE(minIcon->activeSelf());
    EXPECT_TRUE(maxIcon->activeSelf());
}

TEST_F(RingListTipsTest, TipsHideAfterTheRestTimeThroughTheCallbackWhenSet) {
    for (bool withCallback : {false, true}) {
        SCOPED_TRACE(withCallback);
        RingList* list = MakeListWithTips();
        std::vector<engine::GameObject*> disabled;
        if (withCallback) list->SetTipDisableCallback([&](engine::GameObject* icon) { disabled.push_back(icon); });
        // The last argument is the rest time in seconds. With 2, the tips must still be there 1.9
        // seconds after the nudge and be gone after 2.1.
        list->Init(60, Factory(), 2);
        frames.StepSeconds(1.1f);
        Nudge(400);
        ASSERT_TRUE(maxIcon->activeSelf());
        frames.StepSeconds(1.9f);
        EXPECT_TRUE(maxIcon->activeSelf());
        EXPECT_TRUE(disabled.empty());
        frames.StepSeconds(0.2f);
        if (withCallback) {
            // With a callback set, the list only hands over both icons, the min icon first, and
            // leaves them active; hiding them is then up to the callback.
            EXPECT_EQ(disabled, (std::vector<engine::GameObject*>{minIcon, maxIcon}));
            EXPECT_TRUE(maxIcon->activeSelf());
        } else {
            EXPECT_FALSE(minIcon->activeSelf());
            EXPECT_FALSE(maxIcon->activeSelf());
        }
        engine::Destroy(view);
        frames.Step();
    }
}

TEST_F(RingListTipsTest, AnAutomaticGlideFreezesTheTipsForASecond) {
    RingList* list = MakeListWithTips();
    list->Init(60, Factory(), 3);
    // Outlasts the freeze started by Init, so tips hidden after the glide begins can only be due
    // to the glide.
    frames.StepSeconds(1.1f);
    list->MoveToIndex(20, true);
    frames.StepSeconds(0.9f);
    EXPECT_GT(ContentY(), 1000);
    EXPECT_FALSE(minIcon->activeSelf());
    EXPECT_FALSE(maxIcon->activeSelf());
    // The glide still runs past the second, and the tips then follow it.
    frames.StepSeconds(0.2f);
    // Confirms that the glide has not arrived. Item 20 is centred at 2050, and after about 66
    // frames a gap of roughly 2 remains, still above the tenth needed for completion.
    ASSERT_EQ(list->scrollToIndex(), 20);
    EXPECT_TRUE(minIcon->activeSelf());
    EXPECT_TRUE(maxIcon->activeSelf());
}

TEST_F(RingListTipsTest, PressingATipGlidesToTheSelectionFirstThenToTheEnd) {
    RingList* list = MakeListWithTips();
    list->Init(60, Factory(), 3);
    list->SetSeletedIndex(30);
    list->SkipToIndex(0);
    std::vector<int> started;
    list->SetMoveStartCallback([&](int i) { started.push_back(i); });
    // No frame is stepped between the presses, so the second one cannot rely on the content having
    // reached item 30. It must go on to the end because the selection is already the target.
    list->OnScrollDownPress(maxIcon);
    list->OnScrollDownPress(maxIcon);
    list->OnScrollDownPress(minIcon);
    EXPECT_EQ(started, (std::vector<int>{30, 59, 0}));
}

TEST_F(RingListTest, PagingDragsGlideAndLeaveTheScrollViewAsTheEffectSays) {
    struct Case {
        RingList::DragEffect effect;
        int dragMoveItemCount;
        float stepY;
        int target;  // -1: no glide
        bool scrollOnAfter;
    };
    // All cases start at item 10. Paging by three leads to 13 or 7 depending on the sign of the
    // step, and OneByOne ignores the count and goes to 11. A page of 60 would lead to 70, beyond
    // the last item, so no glide starts, yet the scroll view stays disabled.
    for (const Case& c : {Case{RingList::DragEffect::PageByPage, 3, 12, 13, false},
                          Case{RingList::DragEffect::PageByPage, 3, -12, 7, false},
                          Case{RingList::DragEffect::OneByOne, 3, 12, 11, true},
                          Case{RingList::DragEffect::PageByPage, 60, 12, -1, false},
                          Case{RingList::DragEffect::Spring, 3, 12, -1, true}}) {
        SCOPED_TRACE(int(c.effect));
        SCOPED_TRACE(c.stepY);
        RingList* list = MakeList();
        list->mDragEffect = c.effect;
        list->dragMoveItemCount = c.dragMoveItemCount;
        list->Init(60, Factory(), 3);
        list->SkipToIndex(10);
        int begins = 0;
        list->SetBeginDragCallback([&] { ++begins; });
        engine::PointerEventData e;
        e.delta = {0, c.stepY};
        list->OnBeginDrag(e);
        list->OnDrag(e);
        list->OnEndDrag(e);
        EXPECT_EQ(begins, 1);
        // Read before any frame runs, so it is the target set by the end of the drag.
        EXPECT_EQ(list->scrollToIndex(), c.target);
        EXPECT_EQ(scroll->enabled(), c.scrollOnAfter);
        if (c.effect == RingList::DragEffect::Spring) {
            // A free drag leaves no item as the current one, so the 10 from the jump is cleared.
            EXPECT_EQ(list->currentShowIndex(), -1);
        }
        engine::Destroy(view);
        frames.Step();
    }
}

TEST_F(RingListTest, DragEndReportsPullsPastTheFarEnd) {
    struct Case {
        float y;  // the range is 6190
        bool dragMore, toEnd;
    };
    // Half a unit before the end already counts as reaching it. A pull of 40 past the end reports
    // only the end, while one of 60 also asks for more; the drag-back callback comes each time.
    for (const Case& c : {Case{6000, false, false}, Case{6189.5f, false, true}, Case{6230, false, true},
                          Case{6250, true, true}}) {
        SCOPED_TRACE(c.y);
        RingList* list = MakeList();
        list->Init(60, Factory(), 3);
        int more = 0, end = 0, back = 0;
        list->SetDragMoreCallback([&] { ++more; });
        list->SetDragToEndCallback([&] { ++end; });
        list->SetDragBackCallback([&] { ++back; });
        // No frame runs before the drag calls, so the content is still past its end when they read
        // the position.
        RectOf(content)->SetAnchoredPosition({0, c.y});
        engine::PointerEventData e;
        e.delta = {0, -4};
        list->OnDrag(e);
        list->OnEndDrag(e);
        EXPECT_EQ(more, c.dragMore ? 1 : 0);
        EXPECT_EQ(end, c.toEnd ? 1 : 0);
        EXPECT_EQ(back, 1);
        engine::Destroy(view);
        frames.Step();
    }
}

TEST_F(RingListTest, PressScrollMovesByItsSpeedWhileAFlagIsSet) {
    RingList* list = MakeList();
    list->mPressMoveOpen = true;
    list->Init(60, Factory(), 3);
    list->SkipToIndex(30);
    // The normalized position is 1 at the top and 0 at the far end, so with item 30 centred it is
    // 1 - 3150 / 6190, about 0.49.
    const float before = list->verticalNormalizedPosition();
    list->mIsMaxScrollDown = true;
    frames.Step();
    // 8 per frame over the range 6190, towards the far end (vertically 0).
    EXPECT_NEAR(list->verticalNormalizedPosition(), before - 8.0f / 6190.0f, 1e-5f);
    // Releasing clears the flag and needs no icon, so the next frame must leave the position
    // alone.
    list->OnScrollUpPress(nullptr);
    const float held = list->verticalNormalizedPosition();
    frames.Step();
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), held);
}

TEST_F(RingListTest, TheDragForMoreMarkerSitsAtTheLastItemsEnd) {
    RingList* list = MakeList();
    auto* marker = engine::GameObject::CreateWith<engine::RectTransform>("More", content->transform());
    list->mDragMoreTips = RectOf(marker);
    list->Init(60, Factory(), 3);
    list->ShowMoreTips(true);
    EXPECT_TRUE(marker->activeSelf());
    // The last item starts at 59 x 110 = 6490 and ends 100 further down.
    EXPECT_FLOAT_EQ(RectOf(marker)->anchoredPosition().y, -6590);
    list->ShowMoreTips(false);
    EXPECT_FALSE(marker->activeSelf());
    // Nothing to scroll: no marker.
    list->Init(2, Factory(), 3);
    list->ShowMoreTips(true);
    EXPECT_FALSE(marker->activeSelf());
}

TEST_F(RingListTest, ReSelectingRaisesTheToggleOnlyWhenOpen) {
    for (bool open : {false, true}) {
        SCOPED_TRACE(open);
        RingList* list = MakeList();
        list->IsReSelectEventOpen = open;
        list->Init(60, Factory(), 3);
        list->SkipToIndex(0);
        std::vector<int> toggled;
        list->SetToggleCallback([&](int i) {
            toggled.push_back(i);
            return true;
        });
        RingCell* cell0 = list->GetItemAt(0);
        ASSERT_NE(cell0, nullptr);
        // Selecting the selected item again changes nothing in single mode, so the callback is the
        // only sign of it, and it comes only with the option open.
        cell0->OnSelectCallback();  // item 0 is already the selection
        EXPECT_EQ(toggled, open ? std::vector<int>{0} : std::vector<int>{});
        list->GetItemAt(2)->OnSelectCallback();
        EXPECT_EQ(list->GetSelectIndex(), 2);
        EXPECT_EQ(static_cast<CountingRingCell*>(list->GetItemAt(2))->selects.back(), true);
        // The former selection must be told that it is off. The pointer is still good because
        // nothing has scrolled since it was fetched.
        EXPECT_EQ(static_cast<CountingRingCell*>(cell0)->selects.back(), false);
        engine::Destroy(view);
        frames.Step();
    }
}

TEST_F(RingListTest, AToggleAnsweredFalseUndoesTheChange) {
    for (bool multi : {false, true}) {
        SCOPED_TRACE(multi);
        RingList* list = MakeList();
        list->SetMultiSelect(multi);
        list->Init(60, Factory(), 3);
        list->SkipToIndex(0);
        bool accept = true;
        // Refers to accept, so the same callback can agree to the first changes and refuse later
        // ones.
        list->SetToggleCallback([&](int) { return accept; });
        list->GetItemAt(1)->OnSelectCallback();
        list->GetItemAt(3)->OnSelectCallback();
        accept = false;
        list->GetItemAt(2)->OnSelectCallback();
        if (multi) {
            EXPECT_EQ(list->GetSelectIndexList(), (std::vector<int>{1, 3}));
            accept = true;
            // In multi mode, picking a selected item removes it, so {1, 3} becomes {3} and item 3
            // keeps its state.
            list->GetItemAt(1)->OnSelectCallback();
            EXPECT_EQ(list->GetSelectIndexList(), (std::vector<int>{3}));
            EXPECT_EQ(static_cast<CountingRingCell*>(list->GetItemAt(3))->selects.back(), true);
            EXPECT_EQ(static_cast<CountingRingCell*>(list->GetItemAt(1))->selects.back(), false);
        } else {
            // The refused change to 2 falls back to the previous selection, 3, rather than to
            // none.
            EXPECT_EQ(list->GetSelectIndex(), 3);
        }
        engine::Destroy(view);
        frames.Step();
    }
}

TEST_F(RingListTest, TheSelectedCellIsDrawnOnTopWhenSortingIsOn) {
    RingList* list = MakeList();
    list->mSortSiblingIndexOpen = true;
    list->Init(60, Factory(), 3);
    list->SkipToIndex(0);
    list->SetSelectIndex(1);
    engine::Transform* parent = content->transform();
    // Later siblings are drawn over earlier ones, so the selected cell must be the last child.
    // Item 1 lies among the shown items and would not come last by index order.
    EXPECT_EQ(parent->GetChild(parent->childCount() - 1), list->GetItemAt(1)->transform());
}

TEST_F(RingListTest, DestroyingTheListReturnsItsCollectionsToThePools) {
    // The pools are shared by all lists, so leftovers from earlier tests would spoil the counts
    // below.
    tessavel::ListCache::Clear();
    tessavel::LinkedListCache::Clear();
    tessavel::QueueCache::Clear();
    RingList* list = MakeList();
    list->Init(60, Factory(), 3);
    list->SkipToIndex(5);
    engine::Destroy(view);
    frames.Step();
    // One list of positions and one of ints come back, so each was returned exactly once.
    EXPECT_EQ(tessavel::ListCache::PooledCount<RingList::CachePosition>(), 1u);
    EXPECT_EQ(tessavel::ListCache::PooledCount<int>(), 1u);
    // A new list takes them again.
    RingList* again = MakeList();
    again->Init(3, Factory(), 3);
    // A count of zero shows that the new list took the pooled collection instead of allocating
    // another.
    EXPECT_EQ(tessavel::ListCache::PooledCount<RingList::CachePosition>(), 0u);
}

}  // namespace
