/*
 * Loads small scenes by name and checks what lives, dies and is logged around each load. SetUp
 * registers the scenes as functions that build their objects, with a Recorder writing life-cycle
 * calls to the fixture's log. LoadScene only asks for a load, so each test steps a frame before it
 * looks at the result.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/Scene.h"

namespace {

using coretest::CallLog;
using coretest::Recorder;
using engine::GameObject;
using engine::SceneManager;

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        // The false leaves Update and LateUpdate out of the log, so the expected strings hold just
        // the one-off calls. The builder captures the fixture and may only run while that lives.
        SceneManager::RegisterScene(
            "Home", [this] { GameObject::Create("HomeRoot")->AddComponent<Recorder>(log, "H", false); });
        SceneManager::RegisterScene("Level", [this] {
            auto* root = GameObject::Create("LevelRoot");
            root->AddComponent<Recorder>(log, "L", false);
            GameObject::Create("Board", root->transform());
        });
    }
    CallLog log;  // outlives the stepper, which frees the recorders
    engine::testing::FrameStepper frames;
};

TEST_F(Scenes, LoadHappensAtTheEndOfTheFrame) {
    std::vector<std::string> loaded;
    SceneManager::AddSceneLoadedListener([&](const std::string& n) { loaded.push_back(n); });
    SceneManager::LoadScene("Home");
    // The load is still waiting, so none of its objects exist yet.
    EXPECT_EQ(GameObject::Find("HomeRoot"), nullptr);
    frames.Step();
    ASSERT_NE(GameObject::Find("HomeRoot"), nullptr);
    EXPECT_EQ(SceneManager::activeSceneName(), "Home");
    EXPECT_EQ(log.Take(), "H.Awake H.OnEnable");

    SceneManager::LoadScene("Level");
    frames.Step();
    // Home was built at the end of the last frame, so it starts in this one. At this frame's end
    // the old scene is torn down first, and then the new one is built.
    EXPECT_EQ(log.Take(), "H.Start H.OnDisable H.OnDestroy L.Awake L.OnEnable");
    EXPECT_EQ(GameObject::Find("HomeRoot"), nullptr);
    EXPECT_NE(GameObject::Find("LevelRoot/Board"), nullptr);
    frames.Step();
    EXPECT_EQ(log.Take(), "L.Start") << "objects of a new scene start in the next frame";
    EXPECT_EQ(loaded, (std::vector<std::string>{"Home", "Level"}));
}

TEST_F(Scenes, DontDestroyOnLoadKeepsTheWholeRoot) {
    SceneManager::LoadScene("Home");
    frames.Step();
    auto* keeper = GameObject::Create("Keeper");
    auto* child = GameObject::Create("Child", keeper->transform());
    engine::DontDestroyOnLoad(child->AddComponent<Recorder>(log, "K", false));  // marks its root
    auto* loose = GameObject::Create("Loose");
    // A Ref turns false once its object is destroyed, where the plain pointer would dangle.
    engine::Ref<GameObject> looseRef(loose);
    log.Take();

    SceneManager::LoadScene("Level");
    frames.Step();
    EXPECT_EQ(GameObject::Find("Keeper/Child"), child);
    EXPECT_FALSE(looseRef);
    EXPECT_EQ(SceneManager::GetRootGameObjects().size(), 2u);  // Keeper and LevelRoot
}

TEST_F(Scenes, UnknownSceneIsLoggedAndIgnored) {
    std::vector<std::string> errors;
    // In place before the good load too, so the single error expected also proves that loading
    // Home logs nothing.
    auto old = engine::Debug::SetSink([&](engine::LogType, std::string_view m) { errors.emplace_back(m); });
    SceneManager::LoadScene("Home");
    frames.Step();
    SceneManager::LoadScene("Nowhere");
    frames.Step();
    engine::Debug::SetSink(old);
    EXPECT_EQ(errors.size(), 1u);
    // A failed load leaves the current scene and its objects as they were.
    EXPECT_EQ(SceneManager::activeSceneName(), "Home");
    EXPECT_NE(GameObject::Find("HomeRoot"), nullptr);
    EXPECT_FALSE(SceneManager::HasScene("Nowhere"));
}

TEST_F(Scenes, PendingDestroysAreDoneBeforeTheLoad) {
    SceneManager::LoadScene("Home");
    frames.Step();
    auto* keeper = GameObject::Create("Keeper");
    engine::DontDestroyOnLoad(keeper);
    engine::Ref<GameObject> ref(keeper);
    // The mark to survive loads does not cancel a destroy already asked for, so LevelRoot is the
    // one root left.
    engine::Destroy(keeper);
    SceneManager::LoadScene("Level");
    frames.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(SceneManager::GetRootGameObjects().size(), 1u);
}

}  // namespace
