// The stage mode's record: its file, the load (a new record when the file gives nothing), the
// debounce that only runs once the record is loaded, the cloud marks of the setters, the flush on
// pause and a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Application.h"
#include "persistence/FileUtility.h"
#include "progression/CompAllLevelTestSupport.h"

namespace tessavel::testing {
namespace {

// Checks when a change to the stage record reaches the file and when it marks the cloud copy.
// Changes go through the manager, the frame clock is stepped to either side of the one-second
// delay, and the file is then read back directly, so that disk and memory can be compared. The
// write does not finish within the frame step, so Drain has to come before a look at the file.
std::string StageSavePath() {
    return FileConfig::GetCompAllLevelGamePlaySaveDataPath(true);
}

// Reads the file without going through the manager, so it shows what was written and not what is
// in memory. Callers check the pointer before using it.
std::unique_ptr<CompAllLevelGamePlaySaveData> StageSaved() {
    return FileUtility::DeSerializeBinaryFromFile<CompAllLevelGamePlaySaveData>(StageSavePath());
}

class CompAllLevelSaveTest : public CompAllLevelTest {};

// Pins the names and the order of the stored fields: renaming, moving or adding one fails here.
TEST_F(CompAllLevelSaveTest, TheFileHoldsTheElevenFieldsInOrder) {
    const std::vector<std::string_view> want = {
        "InGamePlay",          "HaveShowEntranceGuide", "GuideStep",        "CurrStage",
        "LevelStartIndex",     "LevelIds",              "LastCompleteLevelId", "HaveShowNewMainLevel",
        "HaveGetStepAward",    "LoopIndex",             "ResDownloadOver"};
    std::vector<std::string_view> names;
    // The comma fold runs from left to right, so the names are collected in the order of the
    // layout's members.
    std::apply([&](const auto&... m) { (names.push_back(m.name), ...); },
               CompAllLevelGamePlaySaveData::NrbfLayout().members);
    EXPECT_EQ(names, want);
    EXPECT_EQ(std::filesystem::path(StageSavePath()).filename(), "CompleteAllLevelGamePlaySaveData.bin");
}

TEST_F(CompAllLevelSaveTest, AMissingOrDamagedFileGivesANewRecordSavedASecondLater) {
    for (bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "missing");
        manager().ResetForTests();
        std::filesystem::remove(StageSavePath());
        // Four bytes that do not form a record; the load has to treat them like a missing file and
        // later replace them.
        if (damaged) WriteFile(StageSavePath(), std::vector<uint8_t>{0x00, 0x01, 0x02, 0xff});
        EXPECT_EQ(manager().GetSaveData(), nullptr);
        ASSERT_TRUE(Load());
        ASSERT_NE(manager().GetSaveData(), nullptr);
        EXPECT_EQ(*manager().GetSaveData(), CompAllLevelGamePlaySaveData{});
        EXPECT_TRUE(manager().canCheckLogic());
        // The new record is itself a pending change, so a file appears even if no setter is
        // called.
        EXPECT_TRUE(manager().HasPendingSave());
        frames_.StepSeconds(1.05f);
        ASSERT_TRUE(Drain());
        auto saved = StageSaved();
        ASSERT_TRUE(saved);
        EXPECT_EQ(*saved, CompAllLevelGamePlaySaveData{});
    }
}

// Setters and ClearData are dropped before the load, not kept for later: CurrStage stays 0 after
// SetCurrStage(4), and two seconds, twice the delay, bring no file.
TEST_F(CompAllLevelSaveTest, NothingIsCountedDownOrChangedBeforeTheLoad) {
    manager().SetInGamePlay(true);
    manager().SetCurrStage(4);
    manager().ClearData();
    EXPECT_FALSE(manager().InGamePlay());
    EXPECT_EQ(manager().CurrStage(), 0);
    EXPECT_FALSE(manager().HasPendingSave());
    frames_.StepSeconds(2.0f);
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(std::filesystem::exists(StageSavePath()));

    // The caller hears of the record before the frame step starts working on it.
    bool called = false;
    // Inside the callback the record is already there while canCheckLogic is still false; it has
    // turned true by the time StepUntil returns.
    manager().LoadCompAllLevelGamePlayData([&] {
        called = true;
        EXPECT_NE(manager().GetSaveData(), nullptr);
        EXPECT_FALSE(manager().canCheckLogic());
    });
    ASSERT_TRUE(StepUntil([&] { return called; }));
    EXPECT_TRUE(manager().canCheckLogic());
}

TEST_F(CompAllLevelSaveTest, SettersArmTheSaveAndAllButTheBundleFlagMarkTheCloudCopy) {
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<bool(const CompAllLevelGamePlaySaveData&)> stored;
        bool marks;
    };
    // These are the ten fields with a setter; LevelIds is filled by building stages. A setter
    // stores its value as given: 27 is accepted as a start row although no level list is loaded.
    const Case cases[] = {
        {"InGamePlay", [] { manager().SetInGamePlay(true); }, [](auto& s) { return s.InGamePlay; }, true},
        {"HaveShowEntranceGuide", [] { manager().SetHaveShowEntranceGuide(true); },
         [](auto& s) { return s.HaveShowEntranceGuide; }, true},
        {"GuideStep", [] { manager().SetGuideStep(2); }, [](auto& s) { return s.GuideStep == 2; }, true},
        {"CurrStage", [] { manager().SetCurrStage(6); }, [](auto& s) { return s.CurrStage == 6; }, true},
        {"LevelStartIndex", [] { manager().SetLevelStartIndex(27); },
         [](auto& s) { return s.LevelStartIndex == 27; }, true},
        {"LastCompleteLevelId", [] { manager().SetLastCompleteLevelId(9004); },
         [](auto& s) { return s.LastCompleteLevelId == 9004; }, true},
        {"HaveShowNewMainLevel", [] { manager().SetHaveShowNewMainLevel(true); },
         [](auto& s) { return s.HaveShowNewMainLevel; }, true},
        {"HaveGetStepAward", [] { manager().SetHaveGetStepAward(true); },
         [](auto& s) { return s.HaveGetStepAward; }, true},
        {"LoopIndex", [] { manager().SetLoopIndex(7); }, [](auto& s) { return s.LoopIndex == 7; }, true},
        {"ResDownloadOver", [] { manager().SetResDownloadOver(true); },
         [](auto& s) { return s.ResDownloadOver; }, false},
    };
    ASSERT_TRUE(Load());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wait out the save armed by the load or by the case before, so that a pending save after
        // c.set() belongs to this setter.
        frames_.StepSeconds(1.05f);
        ASSERT_FALSE(manager().HasPendingSave());
        const int dirty = cloud_.dirtyCount();
        c.set();
        EXPECT_TRUE(c.stored(*manager().GetSaveData()));
        EXPECT_TRUE(manager().HasPendingSave());
        EXPECT_EQ(cloud_.dirtyCount(), dirty + (c.marks ? 1 : 0));
    }
}

TEST_F(CompAllLevelSaveTest, ChangesWithinTheSecondAreWrittenOnceASecondAfterTheLast) {
    StartRun(22, 0);
    frames_.StepSeconds(1.05f);
    ASSERT_TRUE(Drain());
    // Remove the file written so far, so that its existence below proves a new write.
    std::filesystem::remove(StageSavePath());

    manager().SetInGamePlay(true);
    frames_.StepSeconds(0.25f);
    manager().SetGuideStep(1);
    frames_.StepSeconds(0.25f);
    manager().SetLastCompleteLevelId(IdAt(3));
    // By now 1.4 s have passed since the first change but 0.9 s since the last. A delay counted
    // from the first change would have written already.
    frames_.StepSeconds(0.9f);
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(std::filesystem::exists(StageSavePath())) << "each change restarts the full second";
    // This makes 1.05 s since the last change, just past the delay.
    frames_.StepSeconds(0.15f);
    EXPECT_FALSE(manager().HasPendingSave());
    ASSERT_TRUE(Drain());
    auto saved = StageSaved();
    ASSERT_TRUE(saved);
    // The single write holds the whole record, so the earlier changes are in it along with the
    // last one.
    EXPECT_EQ(*saved, *manager().GetSaveData());
    EXPECT_TRUE(saved->InGamePlay);
    EXPECT_EQ(saved->LastCompleteLevelId, IdAt(3));
}

TEST_F(CompAllLevelSaveTest, APauseWritesThePendingChange) {
    StartRun(22, 0);
    manager().SetHaveGetStepAward(true);
    ASSERT_TRUE(manager().HasPendingSave());
    // No frame is stepped after the change, so the delay cannot run out and the write has to come
    // from the pause itself.
    engine::Application::Instance().SetPaused(true);
    // The application is a singleton, so it is resumed here and not left paused for later tests.
    engine::Application::Instance().SetPaused(false);
    EXPECT_FALSE(manager().HasPendingSave());
    ASSERT_TRUE(Drain());
    auto saved = StageSaved();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->HaveGetStepAward);
    ASSERT_EQ(saved->LevelIds.size(), 1u);
}

TEST_F(CompAllLevelSaveTest, ARestartReadsTheStagesBack) {
    StartRun(22, 0, 8);
    WinFirst(9);
    ASSERT_TRUE(manager().EnterNextState());
    manager().SetInGamePlay(true);
    manager().SetResDownloadOver(true);
    // Writes at once instead of waiting for the delay, so the file is complete before the reset
    // drops the record from memory.
    manager().SaveDataInSubThread();
    ASSERT_TRUE(Drain());
    const CompAllLevelGamePlaySaveData before = *manager().GetSaveData();
    ASSERT_EQ(before.LevelIds.size(), 2u);

    manager().ResetForTests();
    EXPECT_TRUE(manager().GetAllLevels().empty()) << "nothing before the load";
    SetTables(22);
    ASSERT_TRUE(Load());
    EXPECT_EQ(*manager().GetSaveData(), before);
    EXPECT_FALSE(manager().HasPendingSave()) << "a record read back is not saved again";
    EXPECT_EQ(manager().CurrStage(), 2);
    // The run began at loop 8, and entering stage 2 moved it to 9.
    EXPECT_EQ(manager().LoopIndex(), 9);
    // The record holds level ids but no wins. The nine wins are looked up elsewhere by those ids,
    // so the count is right only if the ids came back intact.
    EXPECT_EQ(manager().GetAllStageCompleteLevelCount(), 9);
}

}  // namespace
}  // namespace tessavel::testing
