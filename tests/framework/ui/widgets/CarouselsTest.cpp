/*
 * Checks two paged carousels, one that drives a separate ScrollRect and one that is a scroll rect
 * itself, along with the page arithmetic in tessavel::carousel. Each case builds a view, feeds it
 * drag events or page requests, steps frames and looks at the page, the normalized position and
 * the reported events. Pages are numbered from 1, but OnValueChanged reports an index from 0, so
 * page 2 arrives as 1. The cases share one fixture, and the loop at the end clears the canvas, the
 * events and the errors between them.
 */
#include "framework/ui/widgets/Carousels.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "engine/ui/GridLayoutGroup.h"

namespace {

using tessavel::ScrollRect_AutoAdsorption;
using tessavel::ScrollRect_AutoAdsorption_Inertia;
using tessavel::ScrollRectType;

// Gives a grid child the IAutoAdsorptionBase interface. Offsets are kept in the order they arrive,
// and the position handed out is the world position of the transform.
class TestPage : public engine::Behaviour, public tessavel::IAutoAdsorptionBase {
public:
    std::vector<float> offsets;
    void SetOffset(float o) override { offsets.push_back(o); }
    engine::Vector3 GetPosition() override { return transform()->position(); }
};

engine::RectTransform* Rect(engine::GameObject* go) {
    return static_cast<engine::RectTransform*>(go->transform());
}

// The members are public because the case lambdas reach them through a plain CarouselTest
// reference, which would not open protected members even to the derived test class.
class CarouselTest : public widgettest::WidgetTest {
public:
    // Viewport and page share this size, so n pages leave (n − 1) * 400 units to scroll. With 5
    // pages, each page is 400 / 1600 = 0.25 of the normalized range.
    static constexpr float kCell = 400.0f;

    // A view of one page with `n` pages in a grid; the carousel is added by the caller, then the
    // view is activated.
    engine::GameObject* View(int n, bool pages = true) {
        auto* view = engine::GameObject::CreateWith<engine::RectTransform>("View", canvasObject->transform());
        // Kept inactive while it is being put together, so that the carousel first becomes active
        // with its content, type and callback in place.
        view->SetActive(false);
        Rect(view)->SetSizeDelta({kCell, kCell});
        content = engine::GameObject::CreateWith<engine::RectTransform>("Content", view->transform());
        Rect(content)->SetAnchorMin({0, 0.5f});
        Rect(content)->SetAnchorMax({1, 0.5f});
        auto* grid = content->AddComponent<engine::GridLayoutGroup>();
        grid->SetCellSize({kCell, kCell});
        grid->SetSpacing({0, 0});
        for (int i = 0; i < n; ++i) {
            auto* page = engine::GameObject::CreateWith<engine::RectTransform>("Page", content->transform());
            Rect(page)->SetSizeDelta({kCell, kCell});
            if (pages) page->AddComponent<TestPage>();
        }
        return view;
    }

    ScrollRect_AutoAdsorption_Inertia* Inertia(int n, ScrollRectType type, bool sensitive = true) {
        engine::GameObject* view = View(n);
        // This carousel is its own scroll rect, so content, viewport and movement type are set on
        // it directly, unlike in Paged.
        auto* c = view->AddComponent<ScrollRect_AutoAdsorption_Inertia>();
        c->scrollRectType = type;
        c->_dragSensitively = sensitive;
        c->SetContent(Rect(content));
        c->SetViewport(Rect(view));
        c->SetMovementType(engine::ScrollRect::MovementType::Clamped);
        c->OnValueChanged = [this](int i) { events.push_back(i); };
        view->SetActive(true);
        return c;
    }

    ScrollRect_AutoAdsorption* Paged(int n, ScrollRectType type, bool grid = true) {
        engine::GameObject* view = View(n, false);
        // Removed at once rather than at the end of the frame, so that the grid is already gone
        // when Init looks for it.
        if (!grid) engine::DestroyImmediate(content->GetComponent<engine::GridLayoutGroup>());
        scroll = view->AddComponent<engine::ScrollRect>();
        scroll->SetContent(Rect(content));
        scroll->SetViewport(Rect(view));
        auto* c = view->AddComponent<ScrollRect_AutoAdsorption>();
        c->scrollRectType = type;
        c->OnValueChanged = [this](int i) { events.push_back(i); };
        view->SetActive(true);
        c->Init();
        return c;
    }

    engine::PointerEventData At(float x, float y = 0) {
        engine::PointerEventData e;
        // Press point and position are equal, so a single event shows no travel. The length of a
        // drag can come only from the two events given to OnBeginDrag and OnEndDrag.
        e.position = e.pressPosition = {x, y};
        return e;
    }

    // Both pointers belong to the view of the current case and are stale once the loop has cleared
    // the canvas. A case must build its view before it reads content, and must use Paged before it
    // reads scroll.
    engine::GameObject* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
    std::vector<int> events;
};

struct CarouselCase {
    const char* name;
    std::function<void(CarouselTest&)> run;
};

TEST_F(CarouselTest, EdgeCases) {
    const std::vector<CarouselCase> cases = {
        {"page tables by repeated addition, ties to the lower page",
         [](CarouselTest&) {
             auto h = tessavel::carousel::PageTable(5, ScrollRectType::Horizontal);
             auto v = tessavel::carousel::PageTable(5, ScrollRectType::Vertical);
             // Four steps of 0.25 are exact in binary, so the floats can be compared for equality.
             // The vertical table runs downwards because 1 is the top of a scroll rect, and a
             // single vertical page sits at that top.
             EXPECT_EQ(h, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
             EXPECT_EQ(v, (std::vector<float>{1.0f, 0.75f, 0.5f, 0.25f, 0.0f}));
             EXPECT_EQ(tessavel::carousel::PageTable(1, ScrollRectType::Vertical), std::vector<float>{1.0f});
             const std::vector<float> three{0.0f, 0.5f, 1.0f};
             // 0.25 lies midway between pages 1 and 2 and goes to page 1, while 0.8 is 0.2 from
             // page 3 and 0.3 from page 2. An empty table still gives page 1.
             EXPECT_EQ(tessavel::carousel::FindNearlyPage(three, 0.25f), 1);
             EXPECT_EQ(tessavel::carousel::FindNearlyPage(three, 0.75f), 2);
             EXPECT_EQ(tessavel::carousel::FindNearlyPage(three, 0.8f), 3);
             EXPECT_EQ(tessavel::carousel::FindNearlyPage({}, 0.3f), 1);
         }},
        {"a drag across three pages turns one",
         [](CarouselTest& t) {
             auto* c = t.Paged(5, ScrollRectType::Horizontal);
             auto e = t.At(800);
             c->OnBeginDrag(e);
             t.scroll->SetHorizontalNormalizedPosition(0.75f);  // page 4 nearest
             e = t.At(100);
             c->OnEndDrag(e);
             // The nearest page only tells that a turn is due; the turn itself is one page towards
             // the drag. The page and its event change on release, before the content has eased
             // there.
             EXPECT_EQ(c->curPage(), 2);
             EXPECT_EQ(t.events, std::vector<int>{1});
             t.frames.StepSeconds(1.0f);
             EXPECT_NEAR(t.scroll->horizontalNormalizedPosition(), 0.25f, 1e-3f);  // eased onto page 2
         }},
        {"a drag released on the current page turns none",
         [](CarouselTest& t) {
             auto* c = t.Paged(5, ScrollRectType::Horizontal);
             auto e = t.At(500);
             c->OnBeginDrag(e);
             // 0.1 is nearer to page 1 at 0 than to page 2 at 0.25, so 100 pixels of finger travel
             // alone do not turn the page.
             t.scroll->SetHorizontalNormalizedPosition(0.1f);
             e = t.At(400);
             c->OnEndDrag(e);
             EXPECT_EQ(c->curPage(), 1);
             EXPECT_TRUE(t.events.empty());
         }},
        {"a right drag on page 1 stays there",
         [](CarouselTest& t) {
             auto* c = t.Paged(5, ScrollRectType::Horizontal);
             auto e = t.At(100);
             c->OnBeginDrag(e);
             // 0.3 is nearest to page 2, so a turn is due, but a finger moving right asks for the
             // page before, and there is none below 1.
             t.scroll->SetHorizontalNormalizedPosition(0.3f);
             e = t.At(300);
             c->OnEndDrag(e);
             EXPECT_EQ(c->curPage(), 1);
             EXPECT_TRUE(t.events.empty());
         }},
        {"40 vs 41 pixels on the last page",
         [](CarouselTest& t) {
             auto* c = t.Inertia(5, ScrollRectType::Horizontal);
             c->SetPage(5, true);
             t.events.clear();
             auto e = t.At(500);
             c->OnBeginDrag(e);
             // 500 − 460 = 40 pixels is not yet a swipe, and the target stays at −1, which means
             // no travel. One pixel more is a swipe; the page after 5 is held at 5, so the event
             // follows on the next frame with no distance to cover.
             e = t.At(460);
             c->OnEndDrag(e);
             EXPECT_EQ(c->scrollTargetPage(), -1);
             e = t.At(500);
             c->OnBeginDrag(e);
             e = t.At(459);
             c->OnEndDrag(e);
             EXPECT_EQ(c->scrollTargetPage(), 5);
             EXPECT_TRUE(t.events.empty());
             t.frames.Step();
             EXPECT_EQ(t.events, std::vector<int>{4});
             EXPECT_EQ(c->scrollTargetPage(), -1);
             EXPECT_FLOAT_EQ(c->horizontalNormalizedPosition(), 1.0f);
         }},
        {"SetPage to the shown page still reports",
         [](CarouselTest& t) {
             auto* c = t.Inertia(5, ScrollRectType::Horizontal);
             t.frames.Step();
             // Drops whatever was reported during start-up, so that the event below can come only
             // from SetPage.
             t.events.clear();
             c->SetPage(1, true);
             EXPECT_EQ(t.events, std::vector<int>{0});
             EXPECT_EQ(c->Index(), 0);
         }},
        {"5 vertical pages sent to page 2 rest at 0.75, horizontal at 0.25",
         [](CarouselTest& t) {
             auto* v = t.Inertia(5, ScrollRectType::Vertical);
             v->SetPage(2, true);
             // Checked before the second carousel is built, since both report into the same
             // vector.
             EXPECT_EQ(t.events, std::vector<int>{1});
             auto* h = t.Inertia(5, ScrollRectType::Horizontal);
             h->SetPage(2, true);
             t.frames.StepSeconds(0.5f);
             EXPECT_NEAR(v->verticalNormalizedPosition(), 0.75f, 1e-4f);
             EXPECT_NEAR(h->horizontalNormalizedPosition(), 0.25f, 1e-4f);
         }},
        {"a vertical last page swiped up keeps its page and does not move",
         [](CarouselTest& t) {
             auto* c = t.Inertia(5, ScrollRectType::Vertical);
             c->SetPage(5, true);
             t.events.clear();
             // A finger moving up asks for the next page. Page 5 has none, so the target is held
             // at 5, and 0 is the bottom of the vertical range.
             auto e = t.At(0, 100);
             c->OnBeginDrag(e);
             e = t.At(0, 200);
             c->OnEndDrag(e);
             EXPECT_EQ(c->scrollTargetPage(), 5);
             t.frames.Step();
             EXPECT_EQ(t.events, std::vector<int>{4});
             EXPECT_NEAR(c->verticalNormalizedPosition(), 0.0f, 1e-5f);
         }},
        {"a sensitive swipe travels to the next page and reports it once",
         [](CarouselTest& t) {
             auto* c = t.Inertia(5, ScrollRectType::Horizontal);
             t.frames.Step();
             auto e = t.At(500);
             c->OnBeginDrag(e);
             e = t.At(400);  // finger to the left: next page
             c->OnEndDrag(e);
             EXPECT_EQ(c->scrollTargetPage(), 2);
             // Unlike the other carousel, this one reports on arrival: the target is known on
             // release, the event comes only after the travel.
             EXPECT_TRUE(t.events.empty());
             t.frames.StepSeconds(0.7f);
             EXPECT_EQ(t.events, std::vector<int>{1});
             EXPECT_NEAR(c->horizontalNormalizedPosition(), 0.25f, 1e-3f);
         }},
        {"drags are ignored while travelling",
         [](CarouselTest& t) {
             auto* c = t.Inertia(5, ScrollRectType::Horizontal);
             t.frames.Step();
             c->SetPage(3, false);
             EXPECT_EQ(c->scrollTargetPage(), 3);
             auto e = t.At(500);
             // The whole drag is dropped, not just its start: the matching end, 400 pixels further
             // on, must not alter the target either.
             c->OnBeginDrag(e);
             EXPECT_FALSE(c->isDragging());
             EXPECT_FALSE(c->IsMove());
             e = t.At(100);
             c->OnEndDrag(e);
             EXPECT_EQ(c->scrollTargetPage(), 3);
             t.frames.StepSeconds(0.7f);
             EXPECT_EQ(t.events, std::vector<int>{2});  // pages passed on the way are not reported
             EXPECT_EQ(c->scrollTargetPage(), -1);
         }},
        {"dynamic scale 1, 0.7 and 0.3",
         [](CarouselTest& t) {
             auto* c = t.Paged(3, ScrollRectType::Horizontal);
             c->transform()->SetLocalPosition({0, 0, 0});
             t.content->transform()->SetLocalPosition({0, 0, 0});
             const float at[] = {0.0f, 1.0f, 5.0f};
             // Placed by hand at 0, 400 and 2000 units, with no frame before UpdateScale, so that
             // the grid cannot lay the pages out again. One cell away gives 0.7, and five cells
             // away gives 0.3.
             for (int i = 0; i < 3; ++i)
                 t.content->transform()->GetChild(i)->SetLocalPosition({at[i] * kCell, 0, 0});
             c->UpdateScale();
             const float want[] = {1.0f, 0.7f, 0.3f};
             for (int i = 0; i < 3; ++i)
                 EXPECT_NEAR(t.content->transform()->GetChild(i)->localScale().x, want[i], 1e-4f) << i;
         }},
        {"a content without a grid is logged and does nothing",
         [](CarouselTest& t) {
             t.Paged(3, ScrollRectType::Horizontal, false);
             ASSERT_EQ(t.errors.size(), 1u);
             EXPECT_EQ(t.errors[0], ScrollRect_AutoAdsorption::kNoGridError);
             // Cleared so that the check in the loop covers the three frames that follow, in which
             // nothing more may be logged.
             t.errors.clear();
             t.frames.StepFrames(3);
         }},
        {"an inertia carousel counts its pages once they are active",
         [](CarouselTest& t) {
             engine::GameObject* view = t.View(3);
             // Built here instead of through Inertia because the pages have to be inactive before
             // the carousel starts. Of the three pages two are switched on later, and the next
             // frame counts those two.
             for (int i = 0; i < 3; ++i) t.content->transform()->GetChild(i)->gameObject()->SetActive(false);
             auto* c = view->AddComponent<ScrollRect_AutoAdsorption_Inertia>();
             c->SetContent(Rect(t.content));
             c->SetViewport(Rect(view));
             view->SetActive(true);
             t.frames.Step();
             EXPECT_EQ(c->totalPage(), 0);
             t.content->transform()->GetChild(0)->gameObject()->SetActive(true);
             t.content->transform()->GetChild(2)->gameObject()->SetActive(true);
             t.frames.Step();
             EXPECT_EQ(c->totalPage(), 2);
         }},
    };
    for (const CarouselCase& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        c.run(*this);
        EXPECT_TRUE(errors.empty());
        errors.clear();
        // From last to first, because each removal shifts the later children down and counting
        // upwards would skip every second one.
        for (int i = canvasObject->transform()->childCount() - 1; i >= 0; --i)
            engine::DestroyImmediate(canvasObject->transform()->GetChild(i)->gameObject());
    }
}

}  // namespace
