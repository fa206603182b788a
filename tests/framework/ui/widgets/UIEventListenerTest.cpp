/*
 * Plays the engine's part by calling a UIEventListener's pointer methods directly (down, move, up,
 * click), while the fixture's frames object moves time forward in fixed steps. Counters and time
 * lists captured by the callbacks show which ones fired and when. The timing rules run from a
 * table with a fresh object for each row; the destroy hook, the alpha threshold and clicks marked
 * as dragging have tests of their own. The last test covers GlobalEventListener, whose static
 * handlers outlive a test and are therefore reset at its start and end.
 */
#include "framework/ui/widgets/UIEventListener.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "engine/core/Time.h"

namespace {

using tessavel::UIEventListener;

class UIEventListenerTest : public widgettest::WidgetTest {
protected:
    // Hangs the object under the fixture's canvas with an Image on it; the alpha test reads its
    // threshold back from that Image.
    engine::GameObject* Element() {
        auto* go =
            engine::GameObject::CreateWith<engine::RectTransform>("Element", canvasObject->transform());
        go->AddComponent<engine::Image>();
        return go;
    }
};

// One press of the script: wait `gap`, press, optionally move, hold `hold`, release; the engine
// then sends the click.
struct Press {
    // Zero presses at once, without stepping a frame first.
    float gap = 0.0f;
    float hold = 0.1f;
    bool moved = false;
};

// The rows below fill these fields by position, so a field added or moved here changes the meaning
// of every row.
struct TimingCase {
    const char* name;
    bool longPress = true;
    bool breakClickAfterLongPress = false;
    float clickCd = 0.0f;
    bool breakClickWhileDrag = false;
    // A negative value leaves the listener's own start time alone.
    float longPressStart = -1.0f;  // ChangeLogPressTime when set
    std::vector<Press> presses;
    int clicks = 0;
    // Empty means that the long-press callback must not fire at all.
    std::vector<float> longPressAt;  // seconds after the (first) down
};

TEST_F(UIEventListenerTest, TimingUnderSteppedTime) {
    // Cooldown is judged between clicks, which come at release. With a gap of 0.2 and a hold of
    // 0.1 the clicks lie 0.3 s apart, inside the 0.5 s cooldown, so one counts; a gap of 0.5 makes
    // it 0.6 s and both count. A held press fires at 0.4 s and then every 0.1 s, so the 0.2 s tap
    // ends before the first firing. In the last row the hold of 1.15 s ends after the firing at
    // 1.1 s and before one could follow at 1.2 s.
    const std::vector<TimingCase> cases = {
        {"tap", true, false, 0.0f, false, -1.0f, {{0, 0.2f}}, 1, {}},
        {"hold one second",
         true,
         false,
         0.0f,
         false,
         -1.0f,
         {{0, 1.0f}},
         1,
         {0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f}},
        {"hold with breakClickAfterLongPress",
         true,
         true,
         0.0f,
         false,
         -1.0f,
         {{0, 1.0f}},
         0,
         {0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f}},
        {"clickCd 0.5, taps 0.3 s apart", false, false, 0.5f, false, -1.0f, {{0, 0.1f}, {0.2f, 0.1f}}, 1, {}},
        {"clickCd 0.5, taps 0.6 s apart", false, false, 0.5f, false, -1.0f, {{0, 0.1f}, {0.5f, 0.1f}}, 2, {}},
        {"moved press with breakClickWhileDrag", false, false, 0.0f, true, -1.0f, {{0, 0.1f, true}}, 0, {}},
        {"moved press without breakClickWhileDrag",
         false,
         false,
         0.0f,
         false,
         -1.0f,
         {{0, 0.1f, true}},
         1,
         {}},
        {"ChangeLogPressTime(1)", true, false, 0.0f, false, 1.0f, {{0, 1.15f}}, 1, {1.1f}},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        frames.Step(0.05f);
        engine::GameObject* go = Element();
        UIEventListener* l = UIEventListener::Get(go);
        ASSERT_EQ(UIEventListener::Get(go), l);  // one listener per object
        l->breakClickAfterLongPress = c.breakClickAfterLongPress;
        l->clickCd = c.clickCd;
        l->breakClickWhileDrag = c.breakClickWhileDrag;
        if (c.longPressStart >= 0) l->ChangeLogPressTime(c.longPressStart);
        int clicks = 0;
        std::vector<float> longs;
        // Negative until the first press, so that later presses in a row do not move the origin of
        // the long-press times.
        double firstDown = -1;
        l->onClick = [&](engine::GameObject* g) {
            EXPECT_EQ(g, go);
            ++clicks;
        };
        if (c.longPress)
            l->onLongPress = [&](engine::GameObject*) {
                // Subtracts as double and narrows only the small difference, which keeps precision
                // however long the test run has lasted.
                longs.push_back(static_cast<float>(engine::Time::timeAsDouble() - firstDown));
            };
        for (const Press& p : c.presses) {
            if (p.gap > 0) frames.StepSeconds(p.gap, 0.05f);
            engine::PointerEventData e;
            l->OnPointerDown(e);
            if (firstDown < 0) firstDown = engine::Time::timeAsDouble();
            if (p.moved) {
                // A nonzero delta makes this a moved press. The event's dragging flag stays
                // untouched, so the row tests breakClickWhileDrag alone.
                e.delta = {12, 0};
                l->OnPointerMove(e);
            }
            frames.StepSeconds(p.hold, 0.05f);
            l->OnPointerUp(e);
            l->OnPointerClick(e);
        }
        EXPECT_EQ(clicks, c.clicks);
        // Has to stop the test on a mismatch, because the loop below indexes both lists with one
        // counter.
        ASSERT_EQ(longs.size(), c.longPressAt.size());
        // The tolerance is just over half of a 0.05 s step: a firing one whole frame late, say at
        // 0.45 instead of 0.4, fails.
        for (size_t i = 0; i < longs.size(); ++i) EXPECT_NEAR(longs[i], c.longPressAt[i], 0.026f) << i;
        // Nothing more after the release.
        frames.StepSeconds(0.5f, 0.05f);
        EXPECT_EQ(longs.size(), c.longPressAt.size());
        // The callbacks hold references to locals of this iteration, so the listener goes before
        // they do.
        engine::DestroyImmediate(go);
    }
}

TEST_F(UIEventListenerTest, AClickTheEngineMarksAsDraggingIsIgnored) {
    UIEventListener* l = UIEventListener::Get(Element());
    int clicks = 0;
    l->onClick = [&](engine::GameObject*) { ++clicks; };
    engine::PointerEventData e;
    l->OnPointerDown(e);
    l->OnPointerUp(e);
    // Set only after the release, so the click itself has to look at the flag; down and up saw an
    // ordinary press.
    e.dragging = true;
    l->OnPointerClick(e);
    EXPECT_EQ(clicks, 0);
}

// Runs the hook on an object that stays alive, so that its callbacks can still be inspected
// afterwards.
class DestroyProbe : public UIEventListener {
public:
    void RunDestroyHook() { OnDestroy(); }
};

TEST_F(UIEventListenerTest, TheDestroyHookDropsThePressCallbacks) {
    auto* l = Element()->AddComponent<DestroyProbe>();
    auto noop = [](engine::GameObject*) {};
    l->onClick = l->onDown = l->onUp = l->onLongPress = noop;
    l->onEnter = l->onExit = l->onBeginDrag = l->onDrag = l->onEndDrag = noop;
    l->RunDestroyHook();
    EXPECT_FALSE(l->onClick);
    EXPECT_FALSE(l->onDown);
    EXPECT_FALSE(l->onUp);
    EXPECT_FALSE(l->onLongPress);
    // The hook clears four callbacks only; the enter, exit and drag ones must survive it.
    EXPECT_TRUE(l->onEnter && l->onExit && l->onBeginDrag && l->onDrag && l->onEndDrag);
}

TEST_F(UIEventListenerTest, AlphaHitSetsTheImageThreshold) {
    engine::GameObject* go = Element();
    UIEventListener::Get(go)->IsAlphaHit = true;
    // The flag is a plain field, and the Image's threshold is checked only after a frame has run.
    frames.Step();
    EXPECT_FLOAT_EQ(go->GetComponent<engine::Image>()->alphaHitTestMinimumThreshold(), 0.1f);
}

TEST_F(UIEventListenerTest, GlobalDispatchLogsAFailingHandlerAndGoesOn) {
    tessavel::GlobalEventListener::ResetForTests();
    std::vector<int> seen;
    // The plus sign turns the captureless lambda into a plain function pointer; the capturing one
    // below goes through Handler::From instead.
    tessavel::GlobalEventListener::Handler failing =
        +[](const std::any&) { throw std::runtime_error("boom"); };
    tessavel::GlobalEventListener::AddListenter(7, failing);
    // Registered after the failing handler, so it records 5 only if dispatch carries on past the
    // exception. any_cast needs exactly an int in the event and would throw for another type.
    tessavel::GlobalEventListener::AddListenter(
        7, tessavel::GlobalEventListener::Handler::From(
               [&seen](const std::any& a) { seen.push_back(std::any_cast<int>(a)); }));
    tessavel::GlobalEventListener::DispatchEvent(7, std::any(5));
    EXPECT_EQ(seen, std::vector<int>{5});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    // The global click relays.
    engine::GameObject* hit = nullptr;
    tessavel::GlobalEventListener::SetOnClickEveEventLister([&](engine::GameObject* g) { hit = g; });
    engine::GameObject* go = Element();
    tessavel::GlobalEventListener::DispatchEveClickEventLister(go);
    tessavel::GlobalEventListener::DispatchEndClickEventLister(go);  // none set: nothing
    EXPECT_EQ(hit, go);
    // The handlers capture seen and hit by reference; left registered, they would point to dead
    // locals in later tests.
    tessavel::GlobalEventListener::ResetForTests();
}

}  // namespace
