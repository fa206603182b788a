// The guide mask under stepped time: its eight-vertex frame around a target and the plain
// rectangle without one, the hit test both ways, both forms of showing (a zero and a non-zero
// target), hiding and resetting, the finger's mirroring and its tap, drag and point-list loops.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/assets/SkeletonFromStore.h"
#include "gameui/guides/GuideMask.h"
#include "gameui/guides/GuideTestSupport.h"
#include "gameui/guides/GuideTypes.h"

namespace tessavel::testing {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Builds an 800 x 1200 mask with a target and a finger as its children, then checks the mesh it
// generates, the touches it catches and how it changes as time is stepped. The fixture is made
// anew for each test, so a test starts from the same 200 x 100 hole and an inactive finger. Tests
// call the mask, advance the clock and read sizes, colours and positions back. Timed samples sit a
// little before or after the moment of a change, so that the length of a step can't flip a check.
constexpr Vector2 kMaskSize{800, 1200};
// With the mask's pivot at its centre, this position and the size below put the hole at x 0 to 200
// and y 150 to 250, the numbers the mesh test expects.
constexpr Vector2 kTargetAt{100, 200};
constexpr Vector2 kTargetSize{200, 100};

class GuideMaskTest : public GuideTest {
protected:
    GuideMaskTest() {
        engine::RectTransform* rt = RectNode("GuideMask", canvasRect, kMaskSize);
        mask = rt->gameObject()->AddComponent<GuideMask>();
        // Target and finger are children of the mask, so their local positions are in the mask's
        // own space and compare directly with its vertices.
        target = RectNode("Target", rt, kTargetSize, kTargetAt);
        engine::RectTransform* fingerRect = RectNode("Finger", rt, {100, 100});
        finger = fingerRect->gameObject()->AddComponent<engine::SkeletonGraphic>();
        SetSkeletonFromStore(finger, guides::kFingerSkeletonKey);
        fingerRect->gameObject()->SetActive(false);
        mask->_target = target;
        mask->mFinger = finger;
        // Runs last, once the nodes are in place, so that the rects are laid out before a test
        // first reads the mesh.
        engine::UISystem::Instance().UpdateLayout();
    }
    // Copies the positions out of the mesh. After changing the pivot or the stored corners, a test
    // calls SetVerticesDirty before coming here, so that the mesh is built again from the new
    // values.
    std::vector<Vector3> Vertices() {
        std::vector<Vector3> out;
        for (const auto& v : mask->GetMesh().vertices()) out.push_back(v.position);
        return out;
    }
    // Takes a point measured from the mask's centre. The mask sits at the middle of the canvas, so
    // ScreenOf's shift is enough: (100, 200) is asked for as screen point (640, 1160).
    bool Catches(Vector2 local) const { return mask->Raycast(ScreenOf(local), nullptr); }
    Vector3 FingerAt() const { return finger->transform()->localPosition(); }
    float FingerAlpha() const { return finger->color().a; }
    std::string FingerPlaying() const {
        auto entry = finger->AnimationState().GetCurrent(0);
        return entry ? entry->animationName() : std::string();
    }
    // Compares x and y within Near's default of 0.5 units and ignores z.
    static bool At(Vector3 a, Vector3 b) { return Near(a.x, b.x) && Near(a.y, b.y); }

    GuideMask* mask = nullptr;
    engine::RectTransform* target = nullptr;
    engine::SkeletonGraphic* finger = nullptr;
};

TEST_F(GuideMaskTest, TheMeshFramesTheTargetWithFourBands) {
    const std::vector<Vector3> v = Vertices();
    ASSERT_EQ(v.size(), 8u);
    // Outer corners come first, clockwise from the top left, then the hole's corners in the same
    // order, so vertex i + 4 is the hole's counterpart of vertex i.
    const Vector3 expected[8] = {{-400, 600, 0}, {400, 600, 0}, {400, -600, 0}, {-400, -600, 0},
                                 {0, 250, 0},    {200, 250, 0}, {200, 150, 0},  {0, 150, 0}};
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(At(v[size_t(i)], expected[i])) << "vertex " << i;
    // Two triangles to a band, in the order top, right, bottom, left: 4 0 1 and 4 1 5 fill the
    // strip between the upper edges of mask and hole. No triangle is made of hole corners alone,
    // so the target itself stays uncovered.
    const std::vector<uint32_t> triangles{4, 0, 1, 4, 1, 5, 5, 1, 2, 5, 2, 6, 6, 2, 3, 6, 3, 7, 7, 3, 0, 7, 0, 4};
    EXPECT_EQ(mask->GetMesh().indices(), triangles);
    // The hole's corners are also kept in these fields; the next test depends on them once there
    // is no target.
    EXPECT_TRUE(At(mask->_targetBoundsMin, {0, 150, 0}));
    EXPECT_TRUE(At(mask->_targetBoundsMax, {200, 250, 0}));

    // A pivot off the centre moves the outer corners, not the hole.
    mask->rectTransform()->SetPivot({0, 0});
    engine::UISystem::Instance().UpdateLayout();
    mask->SetVerticesDirty();
    const std::vector<Vector3> moved = Vertices();
    ASSERT_EQ(moved.size(), 8u);
    // Vertices are measured from the pivot. With it at the bottom left the mask runs from 0 to 800
    // and 0 to 1200, where it ran from -400 to 400 and -600 to 600 before.
    EXPECT_TRUE(At(moved[0], {0, 1200, 0}));
    EXPECT_TRUE(At(moved[2], {800, 0, 0}));
    EXPECT_TRUE(At(moved[4], {400, 850, 0})) << "the target, now 400 right and 600 up of the pivot";
}

TEST_F(GuideMaskTest, WithoutATargetTheStoredCornersDecideAndZeroCornersDrawThePlainRectangle) {
    // The target has to go first: while one is set, the corners follow its rect, as the test above
    // shows, and values written by hand would not decide the hole.
    mask->_target = nullptr;
    mask->_targetBoundsMin = {-50, -50, 0};
    mask->_targetBoundsMax = {50, 50, 0};
    mask->SetVerticesDirty();
    std::vector<Vector3> v = Vertices();
    ASSERT_EQ(v.size(), 8u) << "the stored hole";
    EXPECT_TRUE(At(v[4], {-50, 50, 0}));

    mask->_targetBoundsMin = {0, 0, 0};
    mask->_targetBoundsMax = {0, 0, 0};
    mask->SetVerticesDirty();
    v = Vertices();
    ASSERT_EQ(v.size(), 4u) << "a full dark rectangle";
    EXPECT_EQ(mask->GetMesh().indices().size(), 6u);
}

TEST_F(GuideMaskTest, TheHitTestPassesTheHoleUnlessEverythingIsCaught) {
    struct Case {
        bool canClickUnCover;
        Vector2 at;
        bool caught;
    };
    // Despite its name, the flag set to true makes the mask catch touches inside the hole as well.
    // Of the four combinations just one lets a touch through: flag off and the point in the hole.
    for (const Case& c : {Case{false, kTargetAt, false}, Case{false, {-300, -400}, true},
                          Case{true, kTargetAt, true}, Case{true, {-300, -400}, true}}) {
        mask->CanClickUnCover = c.canClickUnCover;
        EXPECT_EQ(Catches(c.at), c.caught) << c.canClickUnCover << " at " << c.at.x;
    }
    // The flag is still true from the last case, so this shows that catching everything ends at
    // the mask's own edge, 400 from the centre.
    EXPECT_FALSE(Catches({500, 0})) << "outside the mask";
}

TEST_F(GuideMaskTest, AZeroTargetShowsAtOnceWithTheRaycastChoice) {
    // A target of zero size is what sends DoShow down the path without animation; the flag then
    // takes the raycast argument at once, with no time stepped.
    target->SetSizeDelta({0, 0});
    for (bool raycast : {true, false}) {
        mask->DoShow(raycast, true);
        EXPECT_EQ(mask->CanClickUnCover, raycast);
        EXPECT_TRUE(mask->gameObject()->activeSelf());
        EXPECT_EQ(target->sizeDelta().x, 0.0f) << "no hole animation";
    }
}

TEST_F(GuideMaskTest, ATargetsHoleShrinksFromTheMaskIn08SecondsCatchingEveryTouchMeanwhile) {
    mask->gameObject()->SetActive(false);
    mask->DoShow(false, true);
    EXPECT_TRUE(mask->gameObject()->activeSelf());
    // The argument was false, yet the flag starts as true: raycast is applied when the hole has
    // finished shrinking, and until then no tap may slip through the moving hole.
    EXPECT_TRUE(mask->CanClickUnCover);
    EXPECT_TRUE(Near(target->sizeDelta().x, kMaskSize.x) && Near(target->sizeDelta().y, kMaskSize.y));
    EXPECT_EQ(mask->color().a, 0.0f) << "transparent black to begin with";
    EXPECT_TRUE(Catches(kTargetAt));
    Advance(0.55f);
    EXPECT_EQ(mask->color().a, 0.0f) << "the dark waits 0.6 s";
    EXPECT_TRUE(Catches(kTargetAt));
    // Now 0.85 s in, past the end of the shrink. The darkening only has to have begun here; its
    // full value is checked at 0.95 s.
    Advance(0.3f);
    EXPECT_TRUE(Near(target->sizeDelta().x, kTargetSize.x) && Near(target->sizeDelta().y, kTargetSize.y));
    EXPECT_FALSE(mask->CanClickUnCover) << "raycast false: the hole lets taps through";
    EXPECT_FALSE(Catches(kTargetAt));
    EXPECT_GT(mask->color().a, 0.0f);
    Advance(0.1f);
    EXPECT_NEAR(mask->color().a, mask->TargetColor.a, 0.01f);

    // raycast true: afterwards the whole mask catches.
    target->SetSizeDelta(kTargetSize);
    // The first showing left the mask dark, so the zero alpha below also proves that a showing
    // without darkening clears the old colour.
    mask->DoShow(true, false);
    Advance(0.9f);
    EXPECT_TRUE(mask->CanClickUnCover);
    EXPECT_EQ(mask->color().a, 0.0f) << "no dark asked for";
}

TEST_F(GuideMaskTest, ShowingWithAColourImmediatelyAndHiding) {
    int clicks = 0;
    engine::RectTransform* btnRect = RectNode("Btn", mask->rectTransform(), {100, 100});
    mask->mBtn = btnRect->gameObject()->AddComponent<engine::Button>();
    mask->AddClickListener([&] { ++clicks; });

    mask->DoShow(true, true, Color{0.2f, 0.1f, 0, 0.5f}, 0.4f);
    EXPECT_TRUE(mask->CanClickUnCover);
    // Just past the 0.4 s given as the duration, so the colour must have arrived.
    Advance(0.45f);
    EXPECT_NEAR(mask->color().a, 0.5f, 0.01f);
    EXPECT_NEAR(mask->color().r, 0.2f, 0.01f);

    // The flag was true from the showing above, so the false checked next is this call's doing.
    mask->DoShowImmde();
    EXPECT_FALSE(mask->CanClickUnCover);
    EXPECT_TRUE(mask->gameObject()->activeSelf());

    mask->ShowContinueTip({0, -300, 0});
    mask->ShowFinger(false, {-100, 0, 0}, {-100, 0, 0}, {0, 0, 0}, engine::Quaternion::identity());
    mask->DoHide(0.3f, true);
    EXPECT_FALSE(mask->IsFingerShowing());
    // Invoked before any time is stepped: the listeners are gone from the start of the fade, not
    // from its end, so a click during the fade does nothing.
    mask->mBtn->onClick().Invoke();
    EXPECT_EQ(clicks, 0) << "listeners removed";
    Advance(0.2f);
    EXPECT_TRUE(mask->gameObject()->activeSelf());
    Advance(0.15f);
    EXPECT_FALSE(mask->gameObject()->activeSelf()) << "closed at the end of the fade";
    EXPECT_NEAR(mask->color().a, mask->OriginalColor.a, 0.01f);

    // Brings the closed mask back, with the target at zero size. DoShow would then take the path
    // without animation, so a caller who wants the hole has to size the target again.
    mask->ResetUI();
    EXPECT_TRUE(mask->gameObject()->activeSelf());
    EXPECT_EQ(target->sizeDelta().x, 0.0f);
    EXPECT_EQ(mask->color().a, mask->OriginalColor.a);
}

TEST_F(GuideMaskTest, TheFingerIsMirroredByTheSignOfItsStartAndOffsetAccordingly) {
    struct Case {
        Vector3 start;
        Vector3 offset;
        float scaleX;
        Vector3 at;
    };
    // A negative start x keeps the finger's scale at 1 and shifts it by +10, so -100 becomes -90;
    // zero or a positive x mirrors it and shifts it by -10, so 120 becomes 110. An offset that
    // isn't zero replaces that shift: -100 with 30 gives -70, not -60.
    for (const Case& c : {Case{{-100, 50, 0}, {0, 0, 0}, 1, {-90, 50, 0}}, Case{{0, 50, 0}, {0, 0, 0}, -1, {-10, 50, 0}},
                          Case{{120, 50, 0}, {0, 0, 0}, -1, {110, 50, 0}},
                          Case{{-100, 50, 0}, {30, 5, 0}, 1, {-70, 55, 0}}}) {
        SCOPED_TRACE(c.start.x);
        mask->ShowFinger(false, c.start, c.start, c.offset, engine::Quaternion::identity());
        EXPECT_EQ(finger->transform()->localScale().x, c.scaleX);
        EXPECT_TRUE(At(FingerAt(), c.at));
        EXPECT_TRUE(mask->IsFingerShowing());
    }
    mask->HideFinger();
    EXPECT_FALSE(mask->IsFingerShowing());
}

TEST_F(GuideMaskTest, ATapFadesInAfter08SecondsAndTapsOnALoop) {
    mask->ShowFinger(false, {-100, 0, 0}, {-100, 0, 0}, {0, 0, 0}, engine::Quaternion::identity());
    EXPECT_EQ(FingerAlpha(), 0.0f);
    // The samples at 0.75 s and 1.05 s bracket the fade, and the tap animation is looked for at
    // 1.1 s, once the finger is fully visible.
    Advance(0.75f);
    EXPECT_EQ(FingerAlpha(), 0.0f);
    Advance(0.3f);
    EXPECT_EQ(FingerAlpha(), 1.0f);
    Advance(0.05f);
    EXPECT_EQ(FingerPlaying(), GuideMask::kFingerTap);
}

TEST_F(GuideMaskTest, ADragMovesTheFingerToTheEndAndRepeatsEvery31Seconds) {
    mask->ShowFinger(true, {-100, 0, 0}, {-100, 300, 0}, {0, 0, 0}, engine::Quaternion::identity());
    EXPECT_EQ(FingerPlaying(), GuideMask::kFingerDrag);
    const double start = now;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const double t0 = start + round * 3.1;
        // Each wait is worked out from the starting time instead of adding fixed lengths, so step
        // rounding doesn't pile up over the rounds. The second round's first sample falls at 3.15
        // s, with the finger back at the start and invisible.
        Advance(float(t0 + 0.05 - now));
        EXPECT_TRUE(At(FingerAt(), {-90, 0, 0}));
        EXPECT_EQ(FingerAlpha(), 0.0f);
        Advance(float(t0 + 1.05 - now));
        EXPECT_EQ(FingerAlpha(), 1.0f);
        Advance(float(t0 + 2.55 - now));
        EXPECT_TRUE(At(FingerAt(), {-90, 300, 0})) << "the end moved by the offset too";
        Advance(float(t0 + 2.75 - now));
        EXPECT_EQ(FingerAlpha(), 0.0f);
    }
}

TEST_F(GuideMaskTest, APointListCyclesThroughEachPointEvery19Seconds) {
    const std::vector<Vector2> points{{-200, 0}, {0, 100}, {200, -100}};
    const Vector3 end{0, -400, 0};
    mask->ShowFinger(points, end);
    EXPECT_EQ(FingerPlaying(), GuideMask::kFingerDrag);
    // This form applies no sideways shift: the finger stands on the point itself, where the drag
    // above turned -100 into -90.
    EXPECT_TRUE(At(FingerAt(), {-200, 0, 0}));
    const double start = now;
    for (int cycle = 0; cycle < 2; ++cycle)
        for (size_t i = 0; i < points.size(); ++i) {
            SCOPED_TRACE(std::to_string(cycle) + "/" + std::to_string(i));
            // A leg takes 1.9 s and three points make a cycle of 5.7 s, so the last leg of the
            // second cycle starts at 5.7 + 3.8 = 9.5 s. The legs share one end point.
            const double t0 = start + cycle * 5.7 + double(i) * 1.9;
            Advance(float(t0 + 0.55 - now));
            EXPECT_TRUE(At(FingerAt(), {points[i].x, points[i].y, 0})) << "jumped to the point";
            Advance(float(t0 + 0.95 - now));
            EXPECT_EQ(FingerAlpha(), 1.0f);
            Advance(float(t0 + 1.72 - now));
            EXPECT_TRUE(At(FingerAt(), end)) << "moved to the end";
        }
}

}  // namespace
}  // namespace tessavel::testing
