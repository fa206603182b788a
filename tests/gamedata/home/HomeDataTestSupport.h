/*
 * Lets a test write decoration tables into the content folder and load them through stepped
 * frames. WriteTables has to come before LoadChain, which reads the files.
 */
#pragma once
// The stepped content fixture with the decoration tables and the keyed loader reset.
#include <gtest/gtest.h>

#include "framework/assets/ResU.h"
#include "gamedata/home/DecorationConfig.h"
#include "gamedata/records/SteppedContentTest.h"

namespace tessavel::testing {

class HomeDataTest : public SteppedContentTest {
protected:
    void WriteTables(const char* tasks, const char* chapters, const char* levels) {
        // A null text leaves that file unwritten.
        if (tasks) WriteContent("Config/Decoration/DecorationTask.txt", tasks);
        if (chapters) WriteContent("Config/Decoration/DecorationChapter.txt", chapters);
        if (levels) WriteContent("Config/Decoration/DecorationLevel.txt", levels);
    }
    // The start-up chain: tasks, then chapters, then the derived indexes.
    bool LoadChain(HelpGameConfig& config) {
        bool done = false;
        DecorationTaskCFG::Instance().LoadConfig([&] {
            DecorationChapterCFG::Instance().LoadConfig([&] { config.ReloadConfig([&] { done = true; }); });
        });
        // The callbacks run while frames are stepped, so done must stay alive until here.
        return StepUntil([&] { return done; });
    }

    void SetUp() override {
        SteppedContentTest::SetUp();
        ResetTables();
    }
    void TearDown() override {
        // The tables are process-wide, so their rows would carry over into the next test.
        ResetTables();
        SteppedContentTest::TearDown();
    }

private:
    static void ResetTables() {
        ResU::ResetForTests();
        DecorationTaskCFG::Instance().ResetForTests();
        DecorationChapterCFG::Instance().ResetForTests();
    }
};

}  // namespace tessavel::testing
