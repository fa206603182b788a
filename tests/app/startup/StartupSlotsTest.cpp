// The start-up's named slots: a filled slot runs its load, a declared empty one completes on the
// next frame, and a name neither filled nor declared is an error that still completes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup/StartupSlots.h"
#include "engine/core/Debug.h"
#include "framework/DelayTaskManager.h"

namespace tessavel {
namespace {

class StartupSlotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartupSlots::Instance().ResetForTests();
        // The sink's lambda holds this fixture's address, so TearDown puts the previous sink back
        // before the two lists are destroyed. Errors go to one list; any other type, warnings
        // included, goes to logs.
        previous_ = engine::Debug::SetSink([this](engine::LogType type, std::string_view message) {
            (type == engine::LogType::Error ? errors : logs).emplace_back(message);
        });
    }
    void TearDown() override {
        engine::Debug::SetSink(previous_);
        StartupSlots::Instance().ResetForTests();
        DelayTaskManager::Instance().Destroy();
    }
    std::vector<std::string> errors, logs;
    engine::Debug::Sink previous_;
};

TEST_F(StartupSlotsTest, AnUndeclaredNameIsAnErrorAndStillCompletes) {
    struct Case {
        const char* name;
        const char* slot;
        bool fill;
        bool error;
    } cases[] = {
        {"filled", "Anything.Load", true, false},
        {"neither", "WaBaoManager.LoadWaBaoDta", false, true},
        {"the object pools' old slot", "ObjectPoolManager.Bind", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        StartupSlots& slots = StartupSlots::Instance();
        // StartupSlots is one instance for the whole process: without this reset a filled slot, or
        // a name already logged, would carry over from one case to the next.
        slots.ResetForTests();
        int loads = 0, done = 0;
        if (c.fill)
            slots.Set(c.slot, [&](StartupSlots::Done d) {
                ++loads;
                // The second Run below passes {} and so may hand over an empty Done; it is tested
                // before the call.
                if (d) d();
            });
        slots.Run(c.slot, [&] { ++done; });
        // A filled slot has completed by the time Run returns, with done and loads both at 1. An
        // empty slot leaves done at 0 until the Update, which stands for the next frame, takes it
        // to 1 with loads still 0.
        if (!c.fill) {
            EXPECT_EQ(done, 0) << "an empty slot completes on the next frame";
            DelayTaskManager::Instance().Update();
        }
        EXPECT_EQ(done, 1);
        EXPECT_EQ(loads, c.fill ? 1 : 0);
        loads = 0;
        ASSERT_EQ(errors.size(), c.error ? 1u : 0u);
        if (c.error) {
            EXPECT_NE(errors[0].find(c.slot), std::string::npos) << errors[0];
        }
        // Logged once a name.
        slots.Run(c.slot, {});
        DelayTaskManager::Instance().Update();
        EXPECT_EQ(errors.size(), c.error ? 1u : 0u);
    }
    EXPECT_FALSE(StartupSlots::IsDeclared("WaBaoManager.LoadWaBaoData")) << "the dig event loads itself";
    EXPECT_FALSE(StartupSlots::IsDeclared("ChristmasManager.LoadChristmasData")) << "the board game loads itself";
    EXPECT_FALSE(StartupSlots::IsDeclared("RankManager.LoadRankData"));
    EXPECT_FALSE(StartupSlots::IsDeclared("ChapterAvatars"));
    EXPECT_FALSE(StartupSlots::IsDeclared("ObjectPoolManager.Bind"));
}

}  // namespace
}  // namespace tessavel
