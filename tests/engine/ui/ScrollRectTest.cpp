/*
 * Drives a scroll view with simulated finger input and checks how its content moves. ScrollFixture
 * builds the viewport and content, its Drag turns a gesture into one frame per finger position,
 * and the tests then read the content's anchored y, the normalized position and the velocity. The
 * content is 800 taller than the viewport, so anchored y runs from 0 at the top to 800 at the
 * bottom, while the normalized position runs from 1 down to 0. Drag leaves the finger down, so a
 * test that needs a release sends it itself.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"

using engine::ScrollRect;
using engine::Vector2;

namespace {

// A 400x400 viewport at (100, 100) with content 400 wide and 1200 tall, top-aligned.
struct ScrollFixture : uitest::UIFixture {
    ScrollFixture() {
        view = MakeRect("Scroll", nullptr, {100, 100}, {400, 400});
        // Gives the viewport a graphic for the finger to hit, as the content is a bare rectangle.
        view->gameObject()->AddComponent<engine::Image>();
        view->gameObject()->AddComponent<engine::RectMask2D>();
        content = MakeRect("Content", view, {0, 0}, {400, 1200});
        // With anchors and pivot at the top left, the anchored y is simply how far the content has
        // been scrolled up.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 1});
        content->SetAnchoredPosition({0, 0});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
    }
    // Presses at the start, then moves in equal steps, each its own frame. The step count sets the
    // speed and also how much travel is spent on crossing the drag threshold.
    void Drag(Vector2 from, Vector2 to, int steps) {
        Finger(from, true);
        for (int i = 1; i <= steps; ++i) Finger(from + (to - from) * (float(i) / steps), true);
    }
    engine::RectTransform* view;
    engine::RectTransform* content;
    ScrollRect* scroll;
};

TEST(ScrollRect, DragMovesContentAndNormalizedPositionFollows) {
    ScrollFixture f;
    EXPECT_FLOAT_EQ(f.scroll->verticalNormalizedPosition(), 1.0f);
    f.Drag({300, 200}, {300, 600}, 8);  // finger up by 400: content up
    // The step that crosses the drag threshold starts the drag; the content follows from there.
    EXPECT_NEAR(f.content->anchoredPosition().y, 400 - 50, 0.5f);
    f.Finger({300, 600}, false);
    f.scroll->SetVelocity({});
    f.scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(f.content->anchoredPosition().y, 800, 0.01f);
    EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    f.scroll->SetNormalizedPosition({0, 0.5f});
    // Halfway through the range of 800.
    EXPECT_NEAR(f.content->anchoredPosition().y, 400, 0.01f);
}

TEST(ScrollRect, ElasticPullBackAfterDraggingPastTheEdge) {
    ScrollFixture f;
    f.Drag({300, 500}, {300, 100}, 8);  // pull down past the top
    float pulled = f.content->anchoredPosition().y;
    // Below 0 the content's top hangs under the viewport's top, which only the elastic movement
    // type lets happen.
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -390);  // rubber band: less than the finger travelled
    f.Finger({300, 100}, false);
    f.frames.StepSeconds(0.1f);
    float mid = f.content->anchoredPosition().y;
    // Part of the way back: the return is spread over frames, not a jump on release.
    EXPECT_GT(mid, pulled);
    EXPECT_LT(mid, 0);
    f.frames.StepSeconds(1.0f);
    EXPECT_NEAR(f.content->anchoredPosition().y, 0, 0.5f);
    // The spring has to come to rest with no velocity left, not creep on towards the edge.
    EXPECT_FLOAT_EQ(f.scroll->velocity().y, 0);
}

TEST(ScrollRect, InertiaDeceleratesAndClampedStopsAtTheEnd) {
    ScrollFixture f;
    f.scroll->SetVelocity({0, 1000});
    f.frames.Step(0.1f);
    float after1 = f.content->anchoredPosition().y;
    // Undamped, 1000 a second over 0.1 seconds would give 100; the bound leaves room for the
    // slowing within the first step.
    EXPECT_GT(after1, 50);
    f.frames.Step(0.1f);
    float step2 = f.content->anchoredPosition().y - after1;
    EXPECT_LT(step2, after1);  // slower
    EXPECT_LT(f.scroll->velocity().y, 1000);

    f.scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // Fast enough to overshoot the range many times over in half a second, so only the clamp can
    // leave the content at 800.
    f.scroll->SetVelocity({0, 100000});
    f.frames.StepSeconds(0.5f);
    EXPECT_NEAR(f.content->anchoredPosition().y, 800, 0.01f);

    // Without inertia a velocity set by hand must not move the content; otherwise this step would
    // add about 50 to the 400.
    f.scroll->SetInertia(false);
    f.scroll->SetVerticalNormalizedPosition(0.5f);
    f.scroll->SetVelocity({0, 500});
    f.frames.Step(0.1f);
    EXPECT_NEAR(f.content->anchoredPosition().y, 400, 0.01f);
}

TEST(ScrollRect, ReleasedDragKeepsItsVelocityAndReportsChanges) {
    ScrollFixture f;
    int changes = 0;
    f.scroll->onValueChanged().AddListener([&](Vector2) { ++changes; });
    f.Drag({300, 200}, {300, 400}, 10);
    // Read while the finger is still down: the drag itself measures the velocity that carries the
    // content on after the release.
    EXPECT_GT(f.scroll->velocity().y, 100);
    f.Finger({300, 400}, false);
    float released = f.content->anchoredPosition().y;
    f.frames.StepSeconds(0.2f);
    EXPECT_GT(f.content->anchoredPosition().y, released);
    EXPECT_GT(changes, 5);
}

TEST(ScrollRect, DraggingFromAButtonInTheListScrollsInsteadOfClicking) {
    ScrollFixture f;
    auto* img = f.MakeImage("Item", f.content, {0, 0}, {400, 100});
    img->rectTransform()->SetAnchorMin({0, 1});
    img->rectTransform()->SetAnchorMax({0, 1});
    // MakeRect left the pivot at the bottom left, so -200 places the item's lower edge and its top
    // is 100 below the content's top.
    img->rectTransform()->SetAnchoredPosition({0, -200});
    auto* button = img->gameObject()->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    // 100 to 200 below the content's top: 300..400 on screen at the start.
    f.Drag({300, 350}, {300, 450}, 4);
    f.Finger({300, 450}, false);
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(f.content->anchoredPosition().y, 50);
    // Once the drag begins, the button must let go of its press, or it would stay pressed after
    // the list took over the finger.
    EXPECT_FALSE(button->isPointerDown());
    // Stops the glide left by the drag, so that the item stays where it is measured during the
    // press and release that follow.
    f.scroll->StopMovement();
    engine::Vector2 itemCentre =
        engine::RectTransformUtility::WorldToScreenPoint(nullptr, img->rectTransform()->position());
    // The measured position is the item's pivot, its bottom-left corner, so adding (10, 50) lands
    // 10 in from the left and halfway up.
    f.Finger(itemCentre + Vector2(10, 50), true);
    f.Finger(itemCentre + Vector2(10, 50), false);
    EXPECT_EQ(clicks, 1);
}

TEST(ScrollRect, RubberDeltaGivesLessThanThePull) {
    EXPECT_FLOAT_EQ(ScrollRect::RubberDelta(0, 400), 0);
    float d = ScrollRect::RubberDelta(400, 400);
    EXPECT_GT(d, 0);
    EXPECT_LT(d, 400);
    // The band is symmetric: a pull the other way gives the same distance with the sign turned.
    EXPECT_FLOAT_EQ(ScrollRect::RubberDelta(-400, 400), -d);
    // A second argument of 0 must give 0, not a division by zero.
    EXPECT_FLOAT_EQ(ScrollRect::RubberDelta(100, 0), 0);
}

}  // namespace
