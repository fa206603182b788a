#include "framework/ui/BaseMonoBehaviour.h"

#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "engine/ui/Image.h"
#include "framework/ui/ButtonClick.h"

namespace {

using paneltest::PanelTest;
using tessavel::BaseMonoBehaviour;

class Probe : public BaseMonoBehaviour {};

class BaseMonoBehaviourTest : public PanelTest {
protected:
    Probe* MakeProbe(const char* name = "Probe") {
        return engine::GameObject::Create(name)->AddComponent<Probe>();
    }
};

TEST_F(BaseMonoBehaviourTest, OwnedDelayedWorkIsCancelledOnDestroyWhileOthersRun) {
    std::vector<std::string> ran;
    Probe* doomed = MakeProbe();
    Probe* kept = MakeProbe("Kept");
    for (Probe* p : {doomed, kept}) {
        std::string who = p == doomed ? "doomed" : "kept";
        p->DelayTimeToDo(0.1f, [&ran, who] { ran.push_back(who + ".time"); });
        p->DelayFrameToDo(2, [&ran, who] { ran.push_back(who + ".frames"); });
        p->DoNextFrame([&ran, who] { ran.push_back(who + ".next"); });
    }
    tessavel::DelayTaskManager::Instance().DelayToDo(0.1f, [&ran] { ran.push_back("unowned"); });
    engine::DestroyImmediate(doomed->gameObject());
    frames.StepFrames(10, 0.05f);
    std::sort(ran.begin(), ran.end());
    EXPECT_EQ(ran, (std::vector<std::string>{"kept.frames", "kept.next", "kept.time", "unowned"}));
}

TEST_F(BaseMonoBehaviourTest, DelayToDoRunsAfterItsTimeUnlessTheComponentGoesFirst) {
    int calls = 0;
    Probe* doomed = MakeProbe();
    Probe* kept = MakeProbe("Kept");
    doomed->DelayToDo(0.5f, [&] { calls += 100; });
    kept->DelayToDo(0.5f, [&] { ++calls; });
    frames.StepFrames(4, 0.05f);
    engine::Destroy(doomed->gameObject());
    frames.StepFrames(4, 0.05f);  // 0.4 s
    EXPECT_EQ(calls, 0);
    frames.StepFrames(3, 0.05f);  // 0.55 s
    EXPECT_EQ(calls, 1);
    // A stopped handle drops its callback.
    auto handle = kept->DelayToDo(0.1f, [&] { calls += 10; });
    kept->StopCoroutine(handle);
    frames.StepFrames(5, 0.05f);
    EXPECT_EQ(calls, 1);
}

TEST_F(BaseMonoBehaviourTest, UnloadPathsAreReleasedOnceOnDestroyAndAtOnceAfterIt) {
    struct Case {
        std::vector<std::string> before;  // added while alive
        std::vector<std::string> releasedOnDestroy;
    };
    const Case cases[] = {
        {{"A", "B"}, {"A", "B"}},
        {{"A", "A"}, {"A"}},
        {{"", "C"}, {"C"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        released.clear();
        Probe* p = MakeProbe();
        for (const auto& key : c.before) p->AddNeedUnloadPath(key);
        EXPECT_TRUE(released.empty());
        engine::Ref<Probe> ref(p);
        engine::DestroyImmediate(p->gameObject());
        EXPECT_EQ(released, c.releasedOnDestroy);
    }
}

// A behaviour that, like a panel loading late, registers a key from its own destroy clean-up.
class LateLoader : public BaseMonoBehaviour {
protected:
    void OnDestroy() override {
        BaseMonoBehaviour::OnDestroy();
        EXPECT_TRUE(IsDestroyed());
        AddNeedUnloadPath("Late");
        AddNeedUnloadPath("");
    }
};

TEST_F(BaseMonoBehaviourTest, AKeyAddedAfterDestroyIsReleasedAtOnce) {
    auto* p = engine::GameObject::Create("L")->AddComponent<LateLoader>();
    EXPECT_FALSE(p->IsDestroyed());
    engine::DestroyImmediate(p->gameObject());
    EXPECT_EQ(released, std::vector<std::string>{"Late"});
}

TEST_F(BaseMonoBehaviourTest, EachClickListenerPlaysTheClickSoundThenItsCallback) {
    Probe* p = MakeProbe();
    auto* btnObject = engine::GameObject::CreateWith<engine::RectTransform>("Btn", canvasRect);
    btnObject->AddComponent<engine::Image>();
    auto* btn = btnObject->AddComponent<engine::Button>();
    std::vector<std::string> order;
    uiServices.onPlay = [&](const std::string& key, bool loop) {
        EXPECT_FALSE(loop);
        order.push_back(key);
    };
    p->AddButtonClick(btn, [&] { order.push_back("first"); });
    p->AddButtonClick(btn, [&] { order.push_back("second"); });
    p->AddButtonClick(btn, nullptr);
    btn->Press();
    EXPECT_EQ(order, (std::vector<std::string>{"SoundCommon/Click", "first", "SoundCommon/Click", "second",
                                               "SoundCommon/Click"}));

    order.clear();
    p->RemoveButtonClick(btn);
    btn->Press();
    EXPECT_TRUE(order.empty());

    // A listener ends with its component.
    p->AddButtonClick(btn, [&] { order.push_back("late"); });
    engine::DestroyImmediate(p->gameObject());
    btn->Press();
    EXPECT_TRUE(order.empty());
}

TEST_F(BaseMonoBehaviourTest, ToggleListenerPlaysTheSoundAndPassesTheNewValue) {
    Probe* p = MakeProbe();
    auto* toggle = engine::GameObject::CreateWith<engine::RectTransform>("T", canvasRect)
                       ->AddComponent<engine::Toggle>();
    std::vector<bool> values;
    p->AddToggleClick(toggle, [&](bool on) { values.push_back(on); });
    toggle->SetIsOn(true);
    toggle->SetIsOn(false);
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
    EXPECT_EQ(sounds, (std::vector<std::string>{"SoundCommon/Click", "SoundCommon/Click"}));
}

TEST_F(BaseMonoBehaviourTest, RegisterHelpersReachTheButtonComponentsOrLogWithout) {
    Probe* p = MakeProbe();
    auto* bare = engine::GameObject::CreateWith<engine::RectTransform>("Bare", canvasRect)
                     ->AddComponent<engine::Button>();
    p->RegisterLongPress(
        bare, [] {}, 1.0f);
    p->RegisterEventLongPress(
        bare, [] {}, 1.0f);
    p->RegisterEventTouchDown(bare, [] {});
    p->RegisterEventTouchUp(bare, [] {});
    p->RegisterLongPress(
        nullptr, [] {}, 1.0f);
    EXPECT_EQ(errors.size(), 5u);

    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Btn", canvasRect);
    auto* btn = go->AddComponent<engine::Button>();
    auto* events = go->AddComponent<tessavel::ButtonClickEvent>();
    std::vector<std::string> got;
    p->RegisterEventTouchDown(btn, [&] { got.push_back("down1"); });
    p->RegisterEventTouchDown(btn, [&] { got.push_back("down2"); });  // replaces
    p->RegisterEventTouchUp(btn, [&] { got.push_back("up"); });
    engine::PointerEventData e;
    events->OnPointerDown(e);
    events->OnPointerUp(e);
    EXPECT_EQ(got, (std::vector<std::string>{"down2", "up"}));
}

}  // namespace
