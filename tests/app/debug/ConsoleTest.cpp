// The on-screen error console on its own: which messages it takes, Close and Clear, and messages
// from another thread.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <thread>

#include "app/debug/ErrorLogOnGUIMyTools.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"

namespace tessavel {
namespace {

// Drives the error console without the composed game. The fixture mutes the log output, installs a
// fresh UI system, builds the console and steps one frame so that its Start runs. The tests then
// log through engine::Debug and step a frame before they look, because an error reaches the
// console's entries on a frame and not at the log call. Teardown destroys what the test made while
// the frame stepper still exists, then resets the UI system.
class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The errors logged here are deliberate, so the sink in place drops them. SetSink hands
        // back the one it replaces, which teardown needs.
        previous_ = engine::Debug::SetSink([](engine::LogType, std::string_view) {});
        engine::UISystem::Instance().ResetForTests();
        engine::UISystem::Instance().Install();
        frames_.emplace();
        console_ = BuildErrorConsole();
        frames_->Step();  // Start: the console listens from here on
    }
    void TearDown() override {
        for (engine::GameObject* go : engine::SceneManager::GetRootGameObjects())
            engine::DestroyImmediate(go);
        frames_.reset();
        engine::UISystem::Instance().ResetForTests();
        // Put back last, so that anything logged while the objects are destroyed is still dropped.
        engine::Debug::SetSink(previous_);
    }
    ErrorLogOnGUIMyTools* console() const { return console_.get(); }
    engine::GameObject* Window() const { return engine::GameObject::Find("ErrorLogOnGUIMyTools/Console"); }
    void Press(const char* button) {
        engine::GameObject* b =
            engine::GameObject::Find(std::string("ErrorLogOnGUIMyTools/Console/") + button);
        // A failed ASSERT returns from this helper only, so it prevents the null access below but
        // does not stop the calling test.
        ASSERT_TRUE(b) << button;
        b->GetComponent<engine::Button>()->Press();
    }

    std::optional<engine::testing::FrameStepper> frames_;
    // A Ref and not a plain pointer: it tests false once the console is destroyed, which the last
    // test relies on.
    engine::Ref<ErrorLogOnGUIMyTools> console_;
    engine::Debug::Sink previous_;
};

TEST_F(ConsoleTest, TakesErrorsAndExceptionsOnly) {
    engine::Debug::Log("a message");
    engine::Debug::LogWarning("a warning");
    frames_->Step();
    EXPECT_FALSE(console()->isVisible()) << "warnings and messages do not open it";
    EXPECT_TRUE(console()->logEntries().empty());
    EXPECT_FALSE(Window()) << "no window is made before the first error";

    engine::Debug::LogException(std::make_exception_ptr(std::runtime_error("boom")), "load");
    engine::Debug::LogError("broken");
    frames_->Step();
    ASSERT_TRUE(console()->isVisible());
    ASSERT_EQ(console()->logEntries().size(), 2u);
    const std::string& first = console()->logEntries()[0];
    // rfind with position 0 can match only at the very start, so comparing it with 0 is a prefix
    // test. The text after the prefix is the stack, which differs from run to run.
    ASSERT_EQ(first.rfind("load: boom\n", 0), 0u) << "the message, a line break, then the stack: " << first;
    EXPECT_GT(first.size(), std::string("load: boom\n").size()) << "a stack trace follows";
    EXPECT_EQ(console()->logEntries()[1].rfind("broken\n", 0), 0u);
    ASSERT_TRUE(Window());
    EXPECT_TRUE(Window()->activeInHierarchy());
    const engine::Rect r = console()->windowRect();
    EXPECT_EQ(r.width, static_cast<float>(engine::Screen::width())) << "the window covers the screen";
    EXPECT_EQ(r.height, static_cast<float>(engine::Screen::height()));
}

TEST_F(ConsoleTest, ReopensAfterCloseWithEveryEntryAndClearEmptiesIt) {
    engine::Debug::LogError("first");
    frames_->Step();
    // Held across Close, so that the check below looks at this same window and shows that it is
    // switched off, not destroyed.
    engine::Ref<engine::GameObject> window = Window();
    ASSERT_TRUE(window);
    Press("Close");
    EXPECT_FALSE(console()->isVisible());
    EXPECT_FALSE(window->activeSelf());
    EXPECT_EQ(console()->logEntries().size(), 1u) << "Close keeps the entries";

    engine::Debug::LogError("second");
    frames_->Step();
    EXPECT_TRUE(console()->isVisible()) << "the next error opens it again";
    ASSERT_EQ(console()->logEntries().size(), 2u);
    EXPECT_EQ(console()->logEntries()[0].rfind("first\n", 0), 0u);
    EXPECT_EQ(engine::GameObject::Find("ErrorLogOnGUIMyTools/Console/ScrollView/Content")
                  ->transform()
                  ->childCount(),
              2)
        << "one red row per entry";

    Press("Clear");
    EXPECT_TRUE(console()->logEntries().empty());
    EXPECT_EQ(engine::GameObject::Find("ErrorLogOnGUIMyTools/Console/ScrollView/Content")
                  ->transform()
                  ->childCount(),
              0);
}

TEST_F(ConsoleTest, AWorkerThreadsErrorArrivesOnTheMainThread) {
    std::thread worker([] { engine::Debug::LogError("from the worker"); });
    // Joined before anything is checked: the error has certainly been logged by then, so the empty
    // list below means it is waiting for a frame and not that the worker was slow.
    worker.join();
    EXPECT_TRUE(console()->logEntries().empty()) << "nothing is touched from the worker";
    EXPECT_FALSE(console()->isVisible());
    frames_->Step();
    ASSERT_EQ(console()->logEntries().size(), 1u);
    EXPECT_EQ(console()->logEntries()[0].rfind("from the worker\n", 0), 0u);
    EXPECT_TRUE(console()->isVisible());
}

TEST_F(ConsoleTest, StopsListeningWhenDestroyed) {
    engine::DestroyImmediate(console()->gameObject());
    engine::Debug::LogError("after");
    // Gives a delivery that is still queued its chance to run against the destroyed console.
    frames_->Step();
    EXPECT_FALSE(console_) << "gone, and the log goes on without it";
}

}  // namespace
}  // namespace tessavel
