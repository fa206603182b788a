#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask2D.h"

using engine::Color;
using engine::EventSystem;
using engine::GameObject;
using engine::PointerEventData;
using engine::RaycastResult;
using engine::Vector2;

namespace {

std::vector<std::string> HitNames(Vector2 p) {
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAllAt(p, hits);
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.gameObject->name());
    return names;
}

TEST(Raycast, TopmostFirstHonouringGroupsMasksFiltersAndTargets) {
    uitest::UIFixture ui;
    auto* back = ui.MakeImage("Back", nullptr, {0, 0}, {500, 500});
    auto* front = ui.MakeImage("Front", nullptr, {100, 100}, {300, 300});
    ui.MakeImage("Child", front->transform(), {0, 0}, {100, 100});
    using V = std::vector<std::string>;
    EXPECT_EQ(HitNames({150, 150}), (V{"Child", "Front", "Back"}));
    EXPECT_EQ(HitNames({450, 450}), (V{"Back"}));
    EXPECT_EQ(HitNames({600, 600}), V{});

    // A group that does not block raycasts hides its whole subtree from hits.
    auto* group = front->gameObject()->AddComponent<engine::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(HitNames({150, 150}), (V{"Back"}));
    group->SetBlocksRaycasts(true);

    front->SetRaycastTarget(false);
    EXPECT_EQ(HitNames({150, 150}), (V{"Child", "Back"}));
    front->SetRaycastTarget(true);

    // A custom filter: only the left half of Back answers.
    back->SetHitFilter([](Vector2 p, const engine::Camera*) { return p.x < 250; });
    EXPECT_EQ(HitNames({300, 50}), V{});
    EXPECT_EQ(HitNames({200, 50}), (V{"Back"}));

    // A mask cuts hits on children outside it; padding grows a hit area.
    auto* viewport = ui.MakeRect("Viewport", nullptr, {600, 600}, {100, 100});
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    auto* big = ui.MakeImage("Big", viewport, {-50, -50}, {300, 300});
    EXPECT_EQ(HitNames({650, 650}), (V{"Big"}));
    EXPECT_EQ(HitNames({780, 780}), V{});
    big->SetRaycastPadding({0, 0, -100, 0});
    ui.MakeImage("Small", nullptr, {900, 900}, {50, 50})->SetRaycastPadding({-20, -20, -20, -20});
    EXPECT_EQ(HitNames({885, 885}), (V{"Small"}));

    // Nested canvases that override sorting go by their order.
    auto* overlay = ui.MakeRect("Overlay", nullptr, {0, 0}, {1080, 1920});
    auto* nested = overlay->gameObject()->AddComponent<engine::Canvas>();
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(-1);
    ui.MakeImage("Under", overlay, {0, 0}, {1080, 1920});
    EXPECT_EQ(HitNames({450, 450}).back(), "Under");
    nested->SetSortingOrder(5);
    EXPECT_EQ(HitNames({450, 450}).front(), "Under");
}

TEST(Raycast, GraphicRaycastersSwitchCanvasesOffAndChooseOnReversedGraphics) {
    uitest::UIFixture ui;
    using V = std::vector<std::string>;
    auto* raycaster = ui.canvasObject->AddComponent<engine::GraphicRaycaster>();
    ui.MakeImage("Plain", nullptr, {0, 0}, {100, 100});
    auto* panel = ui.MakeRect("Panel", nullptr, {200, 0}, {100, 100});
    panel->gameObject()->AddComponent<engine::Canvas>();
    ui.MakeImage("InPanel", panel, {0, 0}, {100, 100});
    auto* flipped = ui.MakeImage("Flipped", nullptr, {400, 0}, {100, 100});
    flipped->transform()->SetLocalEulerAngles({0, 180, 0});
    EXPECT_EQ(HitNames({50, 50}), (V{"Plain"}));
    EXPECT_EQ(HitNames({250, 50}), (V{"InPanel"}));
    EXPECT_EQ(HitNames({350, 50}), V{});  // seen from behind
    raycaster->SetIgnoreReversedGraphics(false);
    EXPECT_EQ(HitNames({350, 50}), (V{"Flipped"}));

    // Off: touches go through its canvas and the nested one it serves, not one with its own.
    raycaster->SetEnabled(false);
    EXPECT_EQ(HitNames({50, 50}), V{});
    EXPECT_EQ(HitNames({250, 50}), V{});
    panel->gameObject()->AddComponent<engine::GraphicRaycaster>();
    EXPECT_EQ(HitNames({250, 50}), (V{"InPanel"}));
    engine::DestroyImmediate(raycaster);
    EXPECT_EQ(HitNames({50, 50}), (V{"Plain"}));
}

// Records the events one object receives.
class Recorder : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IInitializePotentialDragHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    std::vector<std::string> log;
    GameObject* handOverTo = nullptr;  // on the first drag step
    Vector2 lastDelta;
    bool sawDragging = false;

    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(PointerEventData& e) override {
        log.push_back("click");
        sawDragging = e.dragging;
    }
    void OnPointerEnter(PointerEventData&) override { log.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { log.push_back("exit"); }
    void OnInitializePotentialDrag(PointerEventData&) override { log.push_back("init"); }
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData& e) override {
        log.push_back("drag");
        lastDelta = e.delta;
        if (handOverTo) {
            GameObject* to = handOverTo;
            handOverTo = nullptr;
            EventSystem::HandOverDrag(e, to);
        }
    }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

using Log = std::vector<std::string>;

TEST(PointerEvents, TapGivesDownUpClickAndNoDrag) {
    uitest::UIFixture ui;
    auto* rec =
        ui.MakeImage("Target", nullptr, {100, 100}, {200, 200})->gameObject()->AddComponent<Recorder>();
    ui.Finger({150, 150}, true);
    ui.Finger({153, 151}, true);  // under the drag threshold
    ui.Finger({153, 151}, false);
    EXPECT_EQ(rec->log, (Log{"enter", "down", "init", "up", "click", "exit"}));
}

TEST(PointerEvents, LongDragBeginsPastTheThresholdAndStillClicksTheSameObject) {
    uitest::UIFixture ui;
    ui.events->SetPixelDragThreshold(10);
    auto* rec = ui.MakeImage("Target", nullptr, {0, 0}, {1000, 1000})->gameObject()->AddComponent<Recorder>();
    ui.Finger({100, 100}, true);
    ui.Finger({105, 100}, true);
    EXPECT_EQ(rec->log, (Log{"enter", "down", "init"}));
    for (int i = 1; i <= 20; ++i) ui.Finger({105.0f + i * 20, 100}, true);
    EXPECT_EQ(rec->lastDelta, Vector2(20, 0));
    ui.Finger({505, 100}, false);
    Log expected{"enter", "down", "init", "begin"};
    for (int i = 0; i < 20; ++i) expected.push_back("drag");
    for (const char* s : {"up", "click", "end", "exit"}) expected.push_back(s);
    EXPECT_EQ(rec->log, expected);
    EXPECT_TRUE(rec->sawDragging);
}

TEST(PointerEvents, DragHandedToAnotherObjectMidGesture) {
    uitest::UIFixture ui;
    auto* first = ui.MakeImage("First", nullptr, {0, 0}, {400, 400})->gameObject()->AddComponent<Recorder>();
    auto* second =
        ui.MakeImage("Second", nullptr, {600, 600}, {100, 100})->gameObject()->AddComponent<Recorder>();
    first->handOverTo = second->gameObject();
    ui.Finger({100, 100}, true);
    ui.Finger({150, 100}, true);  // begin + first drag, handed over
    ui.Finger({200, 100}, true);
    ui.Finger({200, 100}, false);
    EXPECT_EQ(first->log, (Log{"enter", "down", "init", "begin", "drag", "end", "up", "exit"}));
    EXPECT_EQ(second->log, (Log{"init", "begin", "drag", "end"}));
}

TEST(PointerEvents, ReleaseOverAnotherObjectGivesNoClick) {
    uitest::UIFixture ui;
    auto* a = ui.MakeImage("A", nullptr, {0, 0}, {100, 100})->gameObject()->AddComponent<engine::Button>();
    ui.MakeImage("B", nullptr, {500, 0}, {100, 100});
    int clicks = 0;
    a->onClick().AddListener([&] { ++clicks; });
    ui.Finger({50, 50}, true);
    ui.Finger({550, 50}, true);
    ui.Finger({550, 50}, false);
    EXPECT_EQ(clicks, 0);
    ui.Finger({50, 50}, true);
    ui.Finger({50, 50}, false);
    EXPECT_EQ(clicks, 1);
}

TEST(PointerEvents, CanceledTouchesAndADisabledSystemGiveNoClick) {
    uitest::UIFixture ui;
    auto* rec = ui.MakeImage("Target", nullptr, {0, 0}, {100, 100})->gameObject()->AddComponent<Recorder>();
    ui.Finger({50, 50}, true);
    engine::Input::Device::CancelAll();
    ui.frames.Step();
    EXPECT_EQ(rec->log, (Log{"enter", "down", "init", "up", "exit"}));
    rec->log.clear();
    ui.Finger({50, 50}, true);
    ui.events->SetEnabled(false);
    EXPECT_EQ(rec->log, (Log{"enter", "down", "init", "up", "exit"}));
}

TEST(PointerEvents, TwoFingersAreSeparatePointers) {
    uitest::UIFixture ui;
    auto* a = ui.MakeImage("A", nullptr, {0, 0}, {100, 100})->gameObject()->AddComponent<Recorder>();
    auto* b = ui.MakeImage("B", nullptr, {500, 0}, {100, 100})->gameObject()->AddComponent<Recorder>();
    engine::Input::Device::SetFinger(0, {50, 50}, true);
    engine::Input::Device::SetFinger(1, {550, 50}, true);
    ui.frames.Step();
    EXPECT_EQ(engine::Input::touchCount(), 2);
    engine::Input::Device::SetFinger(0, {50, 50}, false);
    engine::Input::Device::SetFinger(1, {550, 50}, false);
    ui.frames.Step();
    EXPECT_EQ(a->log, (Log{"enter", "down", "init", "up", "click", "exit"}));
    EXPECT_EQ(b->log, a->log);
}

TEST(PointerEvents, HandlerErrorsAreLoggedAndDestroyedTargetsAreSkipped) {
    uitest::UIFixture ui;
    auto* button =
        ui.MakeImage("A", nullptr, {0, 0}, {100, 100})->gameObject()->AddComponent<engine::Button>();
    int after = 0;
    button->onClick().AddListener([] { throw std::runtime_error("boom"); });
    button->onClick().AddListener([&] { ++after; });
    std::vector<std::string> errors;
    auto old = engine::Debug::SetSink([&](engine::LogType t, std::string_view m) {
        if (t != engine::LogType::Log) errors.emplace_back(m);
    });
    ui.Finger({50, 50}, true);
    ui.Finger({50, 50}, false);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(errors.empty());

    // Destroyed between press and release: nothing is called on it, nothing crashes.
    ui.Finger({50, 50}, true);
    engine::DestroyImmediate(button->gameObject());
    ui.Finger({50, 50}, false);
    engine::Debug::SetSink(old);
    EXPECT_EQ(after, 1);
}

}  // namespace
