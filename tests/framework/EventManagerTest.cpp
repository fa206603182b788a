/*
 * Drives the event manager in its two ways of sending: Fire runs the handlers inside the call, and
 * Post queues the event until a frame step delivers it. The rules are table rows that register
 * listeners, send events and compare a trace in which a bar marks the start of a step, so the text
 * shows which step a handler ran in. The tests after the table cover delivery against a
 * behaviour's Update, destroyed targets, logging and payload copies, and the last one checks that
 * the event names are unique.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>

#include "FrameworkFixture.h"
#include "engine/core/GameObject.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"

namespace {

using tessavel::EventManager;
using tessavel::EventObject;

struct EventTrace {
    std::string text;
    void Add(const std::string& s) { text += (text.empty() ? "" : " ") + s; }
};

// A plain listener: its methods are the handlers, so identity is (object, method).
struct Listener {
    EventTrace* trace;
    std::string id;
    // Tells three payloads apart: none gives "A", the string x gives "A:x", and a value of another
    // type gives "A:?".
    void OnObject(const EventObject& data) {
        const std::string* s = std::any_cast<std::string>(&data);
        trace->Add(id + (data.has_value() ? ":" + (s ? *s : std::string("?")) : ""));
    }
    void OnBool(bool v) { trace->Add(id + (v ? ":true" : ":false")); }
    void OnInt(int v) { trace->Add(id + ":" + std::to_string(v)); }
};

// A handler target that can be destroyed with its game object, unlike the plain Listener.
class Handlerish : public engine::Behaviour {
public:
    EventTrace* trace = nullptr;
    void OnObject(const EventObject&) { trace->Add("behaviour"); }
};

class PosterBehaviour : public engine::Behaviour {
public:
    // One-shot switch: the next Update posts once and turns it off again.
    bool post = false;

protected:
    void Update() override {
        if (post) EventManager::Instance().PostNameEvent("E");
        post = false;
    }
};

struct Bus {
    EventTrace trace;
    // Has no default; the test body sets it before the case runs.
    engine::testing::FrameStepper* frames;
    // The listeners keep the address of this bus's trace, so a copied bus would still write into
    // the first one's text.
    Listener a{&trace, "A"}, b{&trace, "B"}, c{&trace, "C"};
    EventManager& em = EventManager::Instance();

    void Frame() {
        trace.Add("|");
        frames->Step(0.1f);
    }
    void Reg(Listener& l, const char* name = "E") { em.RegisterEvent(name, &l, &Listener::OnObject); }
    // Builds the handler anew from the same object and method; the manager finds the registered
    // one by equality.
    void Unreg(Listener& l, const char* name = "E") { em.UnRegisterEvent(name, &l, &Listener::OnObject); }
    // A one-off handler running `fn` under `name`.
    void On(const char* name, std::function<void()> fn) {
        // The handler is not kept, so a case cannot unregister it on its own later.
        em.RegisterEvent(name, EventManager::Handler::From([fn](const EventObject&) { fn(); }));
    }
};

struct BusCase {
    const char* name;
    std::function<void(Bus&)> run;
    const char* expected;
};
void PrintTo(const BusCase& c, std::ostream* os) { *os << c.name; }

const BusCase kBusCases[] = {
    {"fire runs handlers at once in registration order",
     [](Bus& b) {
         // B goes first so that the result cannot be mistaken for an order by listener name.
         b.Reg(b.b), b.Reg(b.a);
         b.em.FireNameEvent("E");
         b.Frame();
     },
     "B A |"},
    {"post before the step is delivered in the same frame",
     [](Bus& b) {
         b.Reg(b.a);
         b.em.PostObjectEvent("E", std::string("x"));
         b.trace.Add("posted");
         b.Frame();
         // The second frame shows that a post is delivered once and then forgotten.
         b.Frame();
     },
     "posted | A:x |"},
    {"keepSingle drops a second post and keeps the first payload",
     [](Bus& b) {
         b.Reg(b.a);
         b.em.PostObjectEvent("E", std::string("1"), true);
         b.em.PostObjectEvent("E", std::string("2"), true);
         b.Frame();
     },
     "| A:1"},
    {"without keepSingle both posts are delivered in order",
     [](Bus& b) {
         b.Reg(b.a);
         b.em.PostObjectEvent("E", std::string("1"));
         b.em.PostObjectEvent("E", std::string("2"), false);
         // It is this post's own flag that counts: "E" is already waiting, so 3 is dropped,
         // although the two before it were queued without the flag.
         b.em.PostObjectEvent("E", std::string("3"), true);
         b.Frame();
     },
     "| A:1 A:2"},
    {"a post from a handler during the step waits for the next frame",
     [](Bus& b) {
         b.On("First", [&b] {
             b.trace.Add("first");
             // Held back for the next step, so a handler that posts its own event cannot keep one
             // step going without end.
             b.em.PostNameEvent("E");
         });
         b.Reg(b.a);
         b.em.PostNameEvent("First");
         b.Frame();
         b.Frame();
     },
     "| first | A"},
    {"a keepSingle post of the event being delivered is queued again",
     [](Bus& b) {
         int n = 0;
         b.On("E", [&b, n]() mutable {
             b.trace.Add("e");
             // The event being delivered no longer counts as waiting, so the flag does not drop
             // this post. The third frame stays quiet only because `n` keeps its value from one
             // delivery to the next.
             if (n++ == 0) b.em.PostNameEvent("E", true);
         });
         b.em.PostNameEvent("E", true);
         b.Frame();
         b.Frame();
         b.Frame();
     },
     "| e | e |"},
    {"a post inside a fire is not delivered inside it",
     [](Bus& b) {
         b.On("Fired", [&b] { b.em.PostNameEvent("E"); });
         b.Reg(b.a);
         b.em.FireNameEvent("Fired");
         b.trace.Add("fired");
         b.Frame();
     },
     "fired | A"},
    {"a handler added during a fire runs from the next fire",
     [](Bus& b) {
         // The second fire registers C once more, but that one too would start with the next fire,
         // so C shows up once.
         b.On("E", [&b] { b.Reg(b.c); });
         b.em.FireNameEvent("E");
         b.trace.Add("/");
         b.em.FireNameEvent("E");
     },
     "/ C"},
    {"a later handler unregistered during a fire still runs in it, not after",
     [](Bus& b) {
         b.Reg(b.a);
         // Registered between A and B, so B is still to come when it is removed. The running fire
         // keeps to the handlers it began with: "A B", then "A".
         b.On("E", [&b] { b.Unreg(b.b); });
         b.Reg(b.b);
         b.em.FireNameEvent("E");
         b.trace.Add("/");
         b.em.FireNameEvent("E");
     },
     "A B / A"},
    {"a handler registered twice runs twice; one unregister leaves one",
     [](Bus& b) {
         b.Reg(b.a), b.Reg(b.b), b.Reg(b.a);
         b.em.FireNameEvent("E");
         b.trace.Add("/");
         // Takes away the later of the two entries: "A B" is left, where removing the first would
         // leave "B A".
         b.Unreg(b.a);
         b.em.FireNameEvent("E");
     },
     "A B A / A B"},
    {"unregistering the last handler removes the name",
     [](Bus& b) {
         b.Reg(b.a);
         b.Unreg(b.a);
         b.Unreg(b.b);  // not registered: no effect
         b.trace.Add(b.em.HasObjectEvent("E") ? "kept" : "removed");
         // Firing a name that has no entry does nothing.
         b.em.FireNameEvent("E");
     },
     "removed"},
    {"a handler equal by method but on another object is not removed",
     [](Bus& b) {
         b.Reg(b.a);
         b.Unreg(b.b);
         b.em.FireNameEvent("E");
     },
     "A"},
    {"a post with no payload reaches handlers as none",
     [](Bus& b) {
         b.Reg(b.a);
         // An empty payload shows as a bare "A"; a colon would mean that the handler had been
         // given a value.
         b.em.PostObjectEvent("E", EventObject());
         b.Frame();
     },
     "| A"},
    {"value and object tables are apart",
     [](Bus& b) {
         b.em.RegisterEvent("V", &b.a, &Listener::OnBool);
         b.Reg(b.b, "O");
         b.em.FireValueEvent("V", 5);       // int on bool handlers: nothing
         b.em.FireNameEvent("V");           // only value handlers: nothing
         b.em.FireValueEvent("O", true);    // object handlers never see values
         // A posted event reaches object handlers only, so nothing follows the bar until the value
         // is fired below.
         b.em.PostNameEvent("V");
         b.Frame();
         b.em.FireValueEvent("V", true);
         b.em.FireObjectEvent("O", std::string("o"));
     },
     "| A:true B:o"},
    {"a value handler of another type under the name is refused",
     [](Bus& b) {
         b.em.RegisterEvent("V", &b.a, &Listener::OnBool);
         // The bool handler has fixed the type for this name, so the int handler does not get in.
         // Firing 7 then reaches nobody, and once A is unregistered the name is gone, which shows
         // that B was never stored.
         b.em.RegisterEvent("V", &b.b, &Listener::OnInt);
         b.em.FireValueEvent("V", 7);
         b.em.FireValueEvent("V", false);
         b.em.UnRegisterEvent("V", &b.a, &Listener::OnBool);
         b.trace.Add(b.em.HasValueEvent("V") ? "kept" : "removed");
     },
     "A:false removed"},
    {"a throwing handler neither stops the fire nor the frame's deliveries",
     [](Bus& b) {
         b.On("Bad", [] { throw std::runtime_error("boom"); });
         // Comes after the throwing handler under the same name, while B hangs on the next posted
         // event, so the two words cover both halves of the rule.
         b.Reg(b.a, "Bad");
         b.Reg(b.b);
         b.em.PostNameEvent("Bad");
         b.em.PostNameEvent("E");
         b.Frame();
     },
     "| A B"},
    {"Destroy from a handler ends the step's delivery",
     [](Bus& b) {
         b.On("Stop", [&b] {
             b.trace.Add("stop");
             b.em.Destroy();
             // Registered again after the Destroy so that a surviving post of "E" would show up as
             // "A". The empty second frame proves that the queue was dropped as well.
             b.Reg(b.a);
         });
         b.em.PostNameEvent("Stop");
         b.em.PostNameEvent("E");
         b.Frame();
         b.Frame();
     },
     "| stop |"},
    {"registering none under a new name stores an empty entry",
     [](Bus& b) {
         // An empty handler still creates the entry for its name, and firing that entry must do no
         // harm.
         b.em.RegisterEvent("E", EventManager::Handler());
         b.trace.Add(b.em.HasObjectEvent("E") ? "present" : "absent");
         b.em.FireNameEvent("E");
     },
     "present"},
};

class EventBusTest : public frameworktest::FrameworkTest, public ::testing::WithParamInterface<BusCase> {};

TEST_P(EventBusTest, DeliversAsSpecified) {
    Bus bus;
    bus.frames = &frames;
    GetParam().run(bus);
    EXPECT_EQ(bus.trace.text, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, EventBusTest, ::testing::ValuesIn(kBusCases));

using EventManagerTest = frameworktest::FrameworkTest;

TEST_F(EventManagerTest, PostFromBehaviourUpdateArrivesNextFrame) {
    EventTrace trace;
    Listener a{&trace, "A"};
    EventManager::Instance().RegisterEvent("E", &a, &Listener::OnObject);
    auto* poster = engine::GameObject::Create("poster")->AddComponent<PosterBehaviour>();
    frames.Step(0.1f);
    poster->post = true;
    // The behaviour's Update runs after this step's events have gone out, so the post has to wait
    // for the next step. A post made before the step would still have been delivered in it.
    frames.Step(0.1f);
    EXPECT_EQ(trace.text, "");
    frames.Step(0.1f);
    EXPECT_EQ(trace.text, "A");
}

TEST_F(EventManagerTest, HandlerOfDestroyedBehaviourIsSkipped) {
    EventTrace trace;
    auto* h = engine::GameObject::Create("h")->AddComponent<Handlerish>();
    h->trace = &trace;
    auto& em = EventManager::Instance();
    em.RegisterEvent("E", h, &Handlerish::OnObject);
    em.FireNameEvent("E");
    // The handler is not unregistered, so the second fire has to notice by itself that its target
    // is gone; one "behaviour" in the trace means that it did.
    engine::DestroyImmediate(h->gameObject());
    em.FireNameEvent("E");
    EXPECT_EQ(trace.text, "behaviour");
}

TEST_F(EventManagerTest, ThrowingHandlerIsLoggedAsError) {
    EventManager::Instance().RegisterEvent(
        "E", EventManager::Handler::From([](const EventObject&) { throw std::runtime_error("boom"); }));
    EventManager::Instance().FireNameEvent("E");
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    // The log entry must carry the exception's own text, not just the fact that something failed.
    EXPECT_NE(log.Joined().find("boom"), std::string::npos);
}

TEST_F(EventManagerTest, ValueHandlersGetTheirOwnCopy) {
    struct Mutator {
        std::vector<int> seen;
        void Take(std::vector<int> v) {
            // Changes the handler's own parameter. If both handlers shared one vector, the second
            // would see the first one's 9 and end with 1, 9, 9.
            v.push_back(9);
            seen = v;
        }
    } m1, m2;
    auto& em = EventManager::Instance();
    em.RegisterEvent("V", &m1, &Mutator::Take);
    em.RegisterEvent("V", &m2, &Mutator::Take);
    em.FireValueEvent("V", std::vector<int>{1});
    EXPECT_EQ(m2.seen, (std::vector<int>{1, 9}));
}

TEST(EventNameTest, NamesAreDistinctAcrossBothTables) {
    std::set<std::string_view> all(tessavel::EventName::All.begin(), tessavel::EventName::All.end());
    // A set drops repeats, so one name used twice, within a list or across both, would make the
    // size smaller than the sum of the two lists.
    all.insert(tessavel::QVObserver::All.begin(), tessavel::QVObserver::All.end());
    EXPECT_EQ(all.size(), tessavel::EventName::All.size() + tessavel::QVObserver::All.size());
    EXPECT_EQ(tessavel::EventName::TextureLoadSuccess, "TextureLoadSuccess");
    EXPECT_EQ(tessavel::QVObserver::System_Escape, "System_Escape");
}

}  // namespace
