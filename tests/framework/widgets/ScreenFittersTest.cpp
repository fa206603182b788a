/*
 * Checks the safe-area fitters, the screen pixel helpers, the aspect scale fitter and the small
 * transform, component and sprite helpers against worked numbers. A fitter test sets a screen and
 * safe area, builds rects, adds the component and only then steps a frame, so that anything set
 * after AddComponent is in place when the fitter acts. Screen, UIRoot and the cached notch height
 * are shared static state, so loops that build a new root for each case reset it and install the
 * UISystem again. The aspect tests go through a Fit helper that keeps one root and makes a new
 * parent and child per call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

#include "WidgetTestSupport.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "framework/widgets/AspectScaleFitter.h"
#include "framework/widgets/Extensions.h"
#include "framework/widgets/ScreenFitters.h"

namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using namespace tessavel;
using widgettest::WidgetTest;

// The three kinds of phone the fitters must handle, on a 1080 × 2400 screen.
struct Device {
    const char* name;
    Rect safe;
    float top;    // the band above the safe area
    float bands;  // top and bottom bands together
};
// The safe rect's y counts from the bottom of the screen, so the top band is 2400 − (y + height):
// 2400 − 2310 = 90 for the notch and 2400 − (60 + 2340) = 0 for the bottom band. At 1080 pixels
// across, one pixel is one canvas unit, so these values compare directly with rect sizes.
const Device kDevices[] = {
    {"notch", {0, 0, 1080, 2310}, 90, 90},
    {"bottom band only", {0, 60, 1080, 2340}, 0, 60},
    {"full safe area", {0, 0, 1080, 2400}, 0, 0},
};

class FittersTest : public WidgetTest {};

// The root scales by width alone; the height ratio 3200 / 1920 would give 30.24 units instead. The
// layout replaces the old top padding rather than adding to it, and drops the fraction: 5 becomes
// 37, not 42 or 38.
TEST_F(FittersTest, TopHeightUsesTheHorizontalFactor) {
    // 1440 wide: 0.75 canvas units per pixel; a 50.4 px band is 37.8 units.
    MakeRoot(1440, 3200, Rect(0, 0, 1440, 3149.6f));
    EXPECT_NEAR(GameTools::GetSafeAreaTopHeight(), 37.8f, 1e-3f);
    auto* rect = MakeRect("List", root, {600, 800});
    auto* group = rect->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    group->SetPadding({1, 2, 5, 4});
    rect->gameObject()->AddComponent<SafeAreaVerticalLayout>();
    frames.Step();
    EXPECT_EQ(group->padding().top, 37);
    EXPECT_EQ(group->padding().left, 1);
    EXPECT_EQ(group->padding().bottom, 4);
}

// The screen has a 90-pixel band, yet with no UIRoot the answer is 0 rather than raw pixels.
TEST_F(FittersTest, WithoutARootTheTopHeightIsZero) {
    engine::Screen::SetSize(1080, 2400);
    engine::Screen::SetSafeArea(Rect(0, 0, 1080, 2310));
    EXPECT_EQ(GameTools::GetSafeAreaTopHeight(), 0.0f);
}

// Each fitter's change as a function of the top band t: local y, height, the children's local y.
struct FitterCase {
    const char* name;
    std::function<void(engine::GameObject*)> add;
    // Multiplied by the device's top band, so −1 on the notch is −90. A dy of ±0.5 with a dHeight
    // of ±1 moves only the top edge of a centre-pivoted rect: for +0.5 and +1 the centre goes from
    // 300 to 345 and the height from 200 to 290, so the bottom edge stays at 200.
    float dy, dHeight, childDy;  // per unit of t
};

// The device with only a bottom band has top 0, so it shows that these fitters ignore the lower
// band: position, height and child all stay where they started.
TEST_F(FittersTest, EachFitterActsOnceAtStartOnEveryDevice) {
    const FitterCase fitters[] = {
        {"FitAnchorPosition", [](auto* g) { g->template AddComponent<SafeAreaFitAnchorPosition>(); }, -1, 0,
         0},
        {"FitBg", [](auto* g) { g->template AddComponent<SafeAreaFitBg>(); }, 0, 1, 0},
        {"FitContent", [](auto* g) { g->template AddComponent<SafeAreaFitContent>(); }, -1, -1, 0},
        {"FitPosition", [](auto* g) { g->template AddComponent<SafeAreaFitPosition>(); }, -1, 0, 0},
        {"FitPositionBg", [](auto* g) { g->template AddComponent<SafeAreaFitPositionBg>(); }, -1, 1, 0},
        {"FitPositionBgAdd", [](auto* g) { g->template AddComponent<SafeAreaFitPositionBgAdd>(); }, 0.5f, 1,
         0},
        {"FitPositionBgSub", [](auto* g) { g->template AddComponent<SafeAreaFitPositionBgSub>(); }, -0.5f, -1,
         0},
        {"FitTop", [](auto* g) { g->template AddComponent<SafeAreaFitTop>(); }, 0, 1, -1},
    };
    for (const Device& d : kDevices) {
        for (const FitterCase& f : fitters) {
            SCOPED_TRACE(std::string(d.name) + " / " + f.name);
            engine::testing::FrameStepper fresh;
            // The reset clears the UISystem along with the last case's root and screen, so Install
            // must follow it, and MakeRoot must come after both.
            widgettest::ResetWidgetSingletons();
            engine::UISystem::Instance().Install();
            MakeRoot(1080, 2400, d.safe);
            auto* rect = MakeRect("Bar", root, {400, 200});
            rect->SetAnchoredPosition({0, 300});
            auto* child = MakeRect("Child", rect, {10, 10});
            // A start other than 0 tells a shift from an overwrite: on the notch FitTop takes 20
            // to −70, not to −90.
            child->SetLocalPosition({0, 20, 0});
            f.add(rect->gameObject());
            fresh.Step();
            fresh.Step();  // a second frame changes nothing more
            EXPECT_FLOAT_EQ(rect->localPosition().y, 300 + f.dy * d.top);
            EXPECT_FLOAT_EQ(rect->rect().height, 200 + f.dHeight * d.top);
            EXPECT_FLOAT_EQ(child->localPosition().y, 20 + f.childDy * d.top);
        }
    }
}

// The minimum height grows by the top band, 100 + 90 = 190, and the child, which starts at 0,
// drops by the same 90.
TEST_F(FittersTest, LayoutElementGrowsAndChildrenMoveDown) {
    MakeRoot(1080, 2400, kDevices[0].safe);
    auto* rect = MakeRect("Header", root, {400, 200});
    auto* element = rect->gameObject()->AddComponent<engine::LayoutElement>();
    element->SetMinHeight(100);
    auto* child = MakeRect("Child", rect, {10, 10});
    rect->gameObject()->AddComponent<SafeAreaFitTopLayoutElement>();
    frames.Step();
    EXPECT_FLOAT_EQ(element->minHeight(), 190);
    EXPECT_FLOAT_EQ(child->localPosition().y, -90);
}

// The canvas has no UIRoot, though the screen still has its 90-pixel band. The fitters can share
// one object because each must change nothing; under a root the minimum height of 50 would become
// 140.
TEST_F(FittersTest, RootlessFittersLeaveTheirObjectAlone) {
    engine::Screen::SetSize(1080, 2400);
    engine::Screen::SetSafeArea(kDevices[0].safe);
    auto* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* rect = MakeRect("Content", canvas->transform(), {400, 200});
    auto* child = MakeRect("Child", rect, {10, 10});
    rect->gameObject()->AddComponent<SafeAreaFitContent>();
    rect->gameObject()->AddComponent<SafeAreaFitTop>();
    rect->gameObject()->AddComponent<engine::LayoutElement>()->SetMinHeight(50);
    rect->gameObject()->AddComponent<SafeAreaFitTopLayoutElement>();
    frames.Step();
    EXPECT_FLOAT_EQ(rect->rect().height, 200);
    EXPECT_FLOAT_EQ(rect->localPosition().y, 0);
    EXPECT_FLOAT_EQ(child->localPosition().y, 0);
    EXPECT_FLOAT_EQ(rect->gameObject()->GetComponent<engine::LayoutElement>()->minHeight(), 50);
}

// Unlike the fitters above, this one also reacts to a band at the bottom alone. In move mode the
// notch lowers y by 90 + 10, from 100 to 0, and the bottom band by 60 + 10, from 100 to 30.
TEST_F(FittersTest, SafeAreaFitterUsesBothBandsPlusItsOffset) {
    for (const Device& d : kDevices) {
        for (bool drag : {false, true}) {
            SCOPED_TRACE(std::string(d.name) + (drag ? " / drag" : " / move"));
            engine::testing::FrameStepper fresh;
            widgettest::ResetWidgetSingletons();
            engine::UISystem::Instance().Install();
            MakeRoot(1080, 2400, d.safe);
            auto* rect = MakeRect("Panel", root, {400, 200});
            rect->SetAnchoredPosition({0, 100});
            auto* fitter = rect->gameObject()->AddComponent<SafeAreaFitter>();
            fitter->drag = drag;
            fitter->offset = 10;
            fresh.Step();
            // No band: nothing at all, the offset included.
            float d2 = d.bands > 0 ? d.bands + 10 : 0;
            if (drag) {
                // Drag overwrites sizeDelta.y with the sum instead of adding to it: 200 becomes
                // 100 on the notch and 70 with the bottom band.
                EXPECT_FLOAT_EQ(rect->sizeDelta().y, d.bands > 0 ? d2 : 200);
                EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 100);
            } else {
                EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 100 - d2);
                EXPECT_FLOAT_EQ(rect->sizeDelta().y, 200);
            }
        }
    }
}

// The first call stores its result in the static NotchHeight, so later changes of the safe area go
// unseen. A value of −1 means not yet computed; the marker has to be negative because 0 is a real
// answer for a full safe area.
TEST_F(FittersTest, NotchHeightIsComputedOnce) {
    engine::Screen::SetSize(1080, 2400);
    engine::Screen::SetSafeArea(Rect(0, 0, 1080, 2310));
    EXPECT_EQ(ScreenU::GetNotchHeight(), 63);
    engine::Screen::SetSafeArea(Rect(0, 0, 1080, 2000));
    EXPECT_EQ(ScreenU::GetNotchHeight(), 63);
    ScreenU::NotchHeight = -1;
    engine::Screen::SetSafeArea(Rect(0, 0, 1080, 2400));
    EXPECT_EQ(ScreenU::GetNotchHeight(), 0);
    engine::Screen::SetSafeArea(Rect(0, 0, 1080, 2310));
    EXPECT_EQ(ScreenU::GetNotchHeight(), 0);  // the 0 is cached too
}

// Pixels convert to a 1080-wide design by the width ratio: 3200 × 1080 / 1440 = 2400 and 100 ×
// 1080 / 1440 = 75. Floats lose their fraction too: 100.5 gives 75.375, so 75, and −3 gives −2.25,
// so −2 where rounding down would give −3.
TEST_F(FittersTest, DesignPixels) {
    engine::Screen::SetSize(1440, 3200);
    EXPECT_EQ(ScreenU::DsHeight(), 2400);
    EXPECT_EQ(ScreenU::GetDSValue(100), 75);
    EXPECT_EQ(ScreenU::GetDSValue(101), 75);  // integer arithmetic: 75.75 drops its fraction
    EXPECT_EQ(ScreenU::GetDSValue(100.5f), 75);
    EXPECT_EQ(ScreenU::GetDSValue(-3.0f), -2);  // truncated toward zero
}

class AspectScaleFitterTest : public WidgetTest {
protected:
    // A parent of the given size under the root, and a child with a fitter in `mode`.
    AspectScaleFitter* Fit(Vector2 parentSize, AspectScaleFitter::AspectMode mode, bool design, bool best,
                           Vector2 ownSize = {500, 500}) {
        // One root serves the whole test, so a loop over cases has to destroy each parent itself.
        // The 1080-wide screen gives one unit per pixel.
        if (!root) MakeRoot(1080, 1920, Rect(0, 0, 1080, 1920));
        parent = MakeRect("Parent", root, parentSize);
        child = MakeRect("Child", parent, ownSize);
        auto* f = child->gameObject()->AddComponent<AspectScaleFitter>();
        // The flags go in before the mode because SetAspectMode updates the fitter at once, and
        // that update must already see them.
        f->m_UseDesignSize = design;
        f->m_UseBestSize = best;
        f->SetAspectMode(mode);
        frames.Step();
        return f;
    }
    // Both pointers refer to the pair from the latest Fit call; once a test destroys that pair
    // they dangle until Fit runs again.
    engine::RectTransform* parent = nullptr;
    engine::RectTransform* child = nullptr;
};

TEST_F(AspectScaleFitterTest, ModesAndRounding) {
    using M = AspectScaleFitter::AspectMode;
    struct Case {
        Vector2 parent;
        M mode;
        bool design, best;
        float scale;
        Vector2 sizeDelta;  // the child's size afterwards
    };
    // Against the design size of 1080 × 1920 the scale rounds up at the second decimal, and 1242 /
    // 1080 = 1.15 stays as it is. Best size rounds up at the fourth, 2000 / 2400 = 0.83333 to
    // 0.8334, and also writes the child's size: 2400 high, or 2600 under the 2600-high parent.
    // Against its own size the child is not enlarged: 1000 / 500 would be 2 but gives 1.
    // EnvelopeParent takes the larger axis ratio, so 1.57 wins over 1000 / 1080.
    const Case cases[] = {
        {{1242, 2000}, M::WidthControlsHeight, true, false, 1.15f, {500, 500}},
        {{1000, 2000}, M::WidthControlsHeight, true, false, 0.93f, {500, 500}},  // 0.9259… rounded up
        {{1000, 2000}, M::WidthControlsHeight, true, true, 0.93f, {500, 500}},   // the design size wins
        {{1080, 2600}, M::HeightControlsWidth, false, true, 1.0f, {1080, 2600}},
        {{1080, 2000}, M::HeightControlsWidth, false, true, 0.8334f, {1080, 2400}},
        {{1080, 1000}, M::HeightControlsWidth, false, false, 1.0f, {500, 500}},  // own size left alone
        {{1080, 250}, M::HeightControlsWidth, false, false, 0.5f, {500, 500}},
        {{1000, 3000}, M::EnvelopeParent, true, false, 1.57f, {500, 500}},  // 3000 / 1920, rounded up
        {{3000, 1000}, M::EnvelopeParent, true, false, 2.78f, {500, 500}},  // 3000 / 1080
        {{1000, 1000}, M::None, true, false, 1.0f, {500, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "parent " << c.parent.x << "x" << c.parent.y << " mode " << int(c.mode));
        auto* f = Fit(c.parent, c.mode, c.design, c.best);
        EXPECT_NEAR(child->localScale().x, c.scale, 1e-5f);
        EXPECT_EQ(child->localScale().x, child->localScale().z);
        EXPECT_NEAR(child->sizeDelta().x, c.sizeDelta.x, 1e-3f);
        EXPECT_NEAR(child->sizeDelta().y, c.sizeDelta.y, 1e-3f);
        // A scale that comes out as 1 still counts as driven; None alone leaves it free.
        EXPECT_EQ(f->driven().scale, c.mode != M::None);
        // Fit keeps the same root, so this case's parent goes before the next one is built under
        // it.
        engine::DestroyImmediate(parent->gameObject());
    }
}

// HeightControlsWidth with best size drives both scale and sizeDelta. WidthControlsHeight drives
// scale alone although m_UseBestSize is still on, so the switch must drop the old sizeDelta flag.
// No frame runs after Fit, so enabling, disabling and changing the mode must update the record at
// once.
TEST_F(AspectScaleFitterTest, DrivenRecordFollowsWhatItSetsAndClearsOnDisable) {
    auto* f = Fit({1080, 2000}, AspectScaleFitter::AspectMode::HeightControlsWidth, false, true);
    EXPECT_TRUE(f->driven().scale);
    EXPECT_TRUE(f->driven().sizeDelta);
    f->SetEnabled(false);
    EXPECT_TRUE(f->driven().empty());
    f->SetEnabled(true);
    f->SetAspectMode(AspectScaleFitter::AspectMode::WidthControlsHeight);
    EXPECT_TRUE(f->driven().scale);
    EXPECT_FALSE(f->driven().sizeDelta);
}

// A size of 5000 × 1 has a ratio of 5000, which is held to 1000. The scale does not use the held
// ratio: it is parent width over own width, 1000 / 5000 = 0.2.
TEST_F(AspectScaleFitterTest, OwnSizeReferenceRatioIsClamped) {
    auto* f = Fit({1000, 1000}, AspectScaleFitter::AspectMode::WidthControlsHeight, false, false, {5000, 1});
    EXPECT_FLOAT_EQ(f->aspectRatio(), 1000.0f);
    EXPECT_NEAR(child->localScale().x, 0.2f, 1e-6f);
}

// The fitter sits on the root itself, so Fit cannot be used. It must be disabled by the end of the
// first frame, with the canvas's scale untouched.
TEST_F(AspectScaleFitterTest, OnTheRootScreenCanvasItTurnsItselfOff) {
    MakeRoot(1080, 1920, Rect(0, 0, 1080, 1920));
    auto* f = root->gameObject()->AddComponent<AspectScaleFitter>();
    f->m_UseDesignSize = true;
    f->SetAspectMode(AspectScaleFitter::AspectMode::WidthControlsHeight);
    frames.Step();
    EXPECT_FALSE(f->enabled());
    EXPECT_EQ(root->localScale(), Vector3(1, 1, 1));
    EXPECT_FALSE(f->IsComponentValidOnObject());
}

// EnvelopeParent needs a parent's size to cover. IsAspectModeValid answers before any frame, and
// by the end of the first step the component is disabled and the scale still 1.
TEST_F(AspectScaleFitterTest, EnvelopeWithoutParentTurnsItselfOff) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Alone");
    auto* f = go->AddComponent<AspectScaleFitter>();
    f->SetAspectMode(AspectScaleFitter::AspectMode::EnvelopeParent);
    EXPECT_FALSE(f->IsAspectModeValid());
    frames.Step();
    EXPECT_FALSE(f->enabled());
    EXPECT_EQ(go->transform()->localScale(), Vector3(1, 1, 1));
}

// The result is the wanted size minus what the anchors already span. Horizontally they span half
// of 1000, so 700 − 500 = 200; vertically all of 800, so 700 − 800 = −100. Axis 0 is horizontal
// and 1 vertical; the indices just outside that range throw.
TEST_F(AspectScaleFitterTest, SizeDeltaToProduceSizeRefusesOtherAxes) {
    auto* f = Fit({1000, 800}, AspectScaleFitter::AspectMode::None, false, false);
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({0.5f, 1});
    EXPECT_FLOAT_EQ(f->GetSizeDeltaToProduceSize(700, 0), 200);
    EXPECT_FLOAT_EQ(f->GetSizeDeltaToProduceSize(700, 1), -100);
    EXPECT_THROW(f->GetSizeDeltaToProduceSize(700, 2), std::out_of_range);
    EXPECT_THROW(f->GetSizeDeltaToProduceSize(700, -1), std::out_of_range);
}

// The callback is set after Fit, so the updates made there are not counted. No frame follows, so
// both calls must update synchronously, and SetDirty reports even in mode None, where nothing is
// scaled.
TEST_F(AspectScaleFitterTest, UpdateCallbackRunsAfterEveryUpdate) {
    auto* f = Fit({1000, 1000}, AspectScaleFitter::AspectMode::None, false, false);
    int calls = 0;
    f->updateCallback = [&] { ++calls; };
    f->SetDirty();
    f->SetAspectMode(AspectScaleFitter::AspectMode::WidthControlsHeight);
    EXPECT_EQ(calls, 2);
}

class ExtensionsTest : public WidgetTest {};

// The scale applies before the limits: 400 × 200 at 0.5 is 200 × 100, which already fits, whereas
// limits first would end at 100 × 50. A null sprite gives a zero size.
TEST_F(ExtensionsTest, RatioSizeByMax) {
    struct Case {
        float w, h, maxW, maxH, scale;
        Vector2 expected;
    };
    const Case cases[] = {
        {400, 200, 300, 100, 1, {200, 100}},  // width first: 300 × 150, then 200 × 100
        {200, 400, 100, 300, 1, {100, 200}},  // height first: 150 × 300, then 100 × 200
        {50, 20, 300, 100, 1, {50, 20}},      // never enlarged
        {400, 200, 300, 100, 0.5f, {200, 100}}, {100, 100, 80, 200, 1, {80, 80}},
    };
    // As wide as the widest case and as high as the tallest, so each sprite rect lies within it.
    auto texture = std::make_shared<engine::PixelTexture>(400, 400);
    for (const Case& c : cases) {
        auto sprite = engine::Sprite::Create(texture, Rect(0, 0, c.w, c.h));
        Vector2 got = SpriteExtensions::GetRatioSizeByMax(sprite.get(), c.maxW, c.maxH, c.scale);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f) << c.w << "x" << c.h;
        EXPECT_NEAR(got.y, c.expected.y, 1e-4f) << c.w << "x" << c.h;
    }
    EXPECT_EQ(SpriteExtensions::GetRatioSizeByMax(nullptr, 10, 10, 1), Vector2());
}

// The offset runs from the pivot to the rect's centre, (0.5 − pivot) × size: pivot (0, 1) on 200 ×
// 100 gives (100, −50). Null, or a transform that is not a RectTransform, gives zero.
TEST_F(ExtensionsTest, PivotOffsetAndAnchoredPosition) {
    auto* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    auto* rect = MakeRect("R", canvas->transform(), {200, 100});
    struct Case {
        Vector2 pivot, expected;
    };
    const Case cases[] = {
        {{0, 1}, {100, -50}}, {{0.5f, 0.5f}, {0, 0}}, {{1, 0}, {-100, 50}}, {{0.5f, 0}, {0, 50}}};
    for (const Case& c : cases) {
        rect->SetPivot(c.pivot);
        EXPECT_EQ(RectTransformEx::PivotOffset(rect), c.expected) << c.pivot.x << "," << c.pivot.y;
        // The cast hides the rect behind its base type, so the helper has to find the
        // RectTransform itself.
        EXPECT_EQ(RectTransformEx::PivotOffset(static_cast<engine::Transform*>(rect)), c.expected);
    }
    EXPECT_EQ(RectTransformEx::PivotOffset(static_cast<const engine::RectTransform*>(nullptr)), Vector2());
    auto* plain = engine::GameObject::Create("Plain");
    EXPECT_EQ(RectTransformEx::PivotOffset(plain->transform()), Vector2());
    rect->SetAnchoredPosition({12, 34});
    EXPECT_EQ(RectTransformEx::AnchoredPosition(rect->gameObject()->transform()), Vector2(12, 34));
    EXPECT_EQ(RectTransformEx::AnchoredPosition(static_cast<const engine::Component*>(nullptr)), Vector2());
    EXPECT_EQ(RectTransformEx::AnchoredPosition(plain->transform()), Vector2());
}

// The null calls must do nothing. TryAddCompenent hands back the LayoutElement already there
// instead of adding a second, which the count of 1 confirms.
TEST_F(ExtensionsTest, ActivationAndAddOrGet) {
    auto* go = engine::GameObject::Create("Thing");
    TransformEx::SetActive(go->transform(), false);
    EXPECT_FALSE(go->activeSelf());
    TransformEx::SetActive(nullptr, true);
    ComponentEx::SetActive(go->transform(), true);
    EXPECT_TRUE(go->activeSelf());
    ComponentEx::SetActive(nullptr, false);
    auto* a = TransformEx::TryAddCompenent<engine::LayoutElement>(go->transform());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(TransformEx::TryAddCompenent<engine::LayoutElement>(go->transform()), a);
    EXPECT_EQ(go->GetComponents<engine::LayoutElement>().size(), 1u);
    EXPECT_EQ(TransformEx::TryAddCompenent<engine::LayoutElement>(nullptr), nullptr);
}

// The last argument is scaled, then rotated, then moved: (1, 0, 0) becomes (2, 0, 0), a 90° turn
// about z makes it (0, 2, 0), and adding (10, 0, 0) gives (10, 2, 0). The rotation may be Euler
// degrees or a quaternion.
TEST_F(ExtensionsTest, TransformPos) {
    Vector3 p = TransformEx::GetTransformPos({10, 0, 0}, Vector3(0, 0, 90), {2, 2, 2}, {1, 0, 0});
    EXPECT_NEAR(p.x, 10, 1e-4f);
    EXPECT_NEAR(p.y, 2, 1e-4f);
    EXPECT_NEAR(p.z, 0, 1e-4f);
    Vector3 q =
        TransformEx::GetTransformPos({0, 5, 0}, engine::Quaternion::Euler(0, 0, 0), {3, 1, 1}, {1, 1, 0});
    EXPECT_NEAR(q.x, 3, 1e-4f);
    EXPECT_NEAR(q.y, 6, 1e-4f);
}

}  // namespace
