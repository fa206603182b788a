/*
 * Test doubles stand in for the services that game code looks up through GameDataServices, and a
 * gtest fixture publishes them for the length of a test. SetUp hands the singleton pointers to
 * doubles the fixture owns; code under test reaches them through their interfaces, while the test
 * scripts answers or reads counters on the same objects. TearDown resets the singleton before the
 * base fixture goes down, so that it is not left pointing at destroyed doubles.
 */
#pragma once
// The stepped content fixture with test answers installed for what the level-save and game-data
// code asks of later subsystems (feature unlocks, tips, the main level path, the stage-mode levels,
// the cloud save); each test fills the ones it leans on.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "../records/SteppedContentTest.h"
#include "framework/DelayTaskManager.h"
#include "gamedata/game/GameDataServices.h"
#include "support/MainPathDoubles.h"

namespace tessavel::testing {

// Feature rows set by the test; a feature without a row shows and is unlocked.
class TestFeatureUnlocks final : public IFeatureUnlocks {
public:
    bool CheckCanShow(FunctionType functionType) const override {
        auto it = rows_.find(functionType);
        return it == rows_.end() || it->second.canShow;
    }
    bool CheckCanUnlock(FunctionType functionType) const override {
        auto it = rows_.find(functionType);
        return it == rows_.end() || it->second.canUnlock;
    }
    void SetLocked(FunctionType functionType, bool canShow, bool canUnlock) {
        // Replaces both flags of an earlier row; SetLocked(f, true, false) leaves f visible but
        // not unlockable.
        rows_[functionType] = Row{canShow, canUnlock};
    }

private:
    struct Row {
        bool canShow = true;
        bool canUnlock = true;
    };
    std::map<FunctionType, Row> rows_;
};

// Remembers the last tip and counts the no-network tips.
class TestTips final : public ITips {
public:
    void ShowTip(int localizationKey, TipShowTime) override { lastTipKey_ = localizationKey; }
    // Leaves lastTipKey_ alone, so a test can tell a network tip from a keyed one.
    void ShowNetworkTip(float, float) override { ++networkTipCount_; }
    // 0 means no keyed tip since construction or the last Clear.
    int lastTipKey() const { return lastTipKey_; }
    int networkTipCount() const { return networkTipCount_; }
    void Clear() {
        lastTipKey_ = 0;
        networkTipCount_ = 0;
    }

private:
    int lastTipKey_ = 0;
    int networkTipCount_ = 0;
};

class TestStageLevels final : public IStageLevels {
public:
    // The pointer aims into levels_, so it holds only until the next SetLevels. The first match
    // wins if ids repeat, and an unknown id gives null.
    const LevelInfoBaseData* GetLevelInfo(int levelId) const override {
        for (const auto& level : levels_)
            if (level.ID == levelId) return &level;
        return nullptr;
    }
    int LastCompleteLevelId() const override { return 0; }
    // Ignored: LastCompleteLevelId stays 0 whatever is set here.
    void SetLastCompleteLevelId(int) override {}
    int CurrStage() const override { return 0; }
    int GetAllStageCompleteLevelCount() const override { return 0; }
    void SetLevels(std::vector<LevelInfoBaseData> levels) { levels_ = std::move(levels); }

private:
    std::vector<LevelInfoBaseData> levels_;
};

// Counts SetDirty; a device-id report goes to the test's sender, or is refused at once without one.
class TestCloudSave final : public ICloudSave {
public:
    using Sender = std::function<void(Answer answer)>;
    void SetDirty() override { ++dirtyCount_; }
    // Counts as a dirty mark too: one SetDirty plus one call here gives dirtyCount 2 and
    // syncNowCount 1.
    void SetDirtyAndSyncNow() override {
        ++dirtyCount_;
        ++syncNowCount_;
    }
    int syncNowCount() const { return syncNowCount_; }
    // A sender takes over the callback and may keep it to answer later. Without one,
    // callback(false) runs before this returns, so the caller must be ready for an answer inside
    // its own call.
    void SendDeviceIdToServer(Answer callback) override {
        if (sender_) {
            sender_(std::move(callback));
        } else if (callback) {
            callback(false);
        }
    }
    void SetDeviceIdSender(Sender sender) { sender_ = std::move(sender); }
    void RegisterServiceModel(ServiceModelSlot slot, IServiceModel* model) override {
        // A slot at or beyond Count is dropped. The model is not owned, and a later registration
        // replaces it, null included.
        if (size_t(slot) < models_.size()) models_[size_t(slot)] = model;
    }
    IServiceModel* ServiceModelIn(ServiceModelSlot slot) const override {
        return size_t(slot) < models_.size() ? models_[size_t(slot)] : nullptr;
    }
    int dirtyCount() const { return dirtyCount_; }

private:
    std::array<IServiceModel*, size_t(ServiceModelSlot::Count)> models_{};
    Sender sender_;
    int dirtyCount_ = 0;
    int syncNowCount_ = 0;
};

struct TestGameDataServices {
    TestFeatureUnlocks unlocks;
    TestTips tips;
    TestMainLevelPath mainLevelPath;
    TestStageLevels stageLevels;
    TestCloudSave cloud;

    void Install() {
        auto& services = GameDataServices::Instance();
        services.SetFeatureUnlocks(&unlocks);
        services.SetTips(&tips);
        services.SetMainLevelPath(&mainLevelPath);
        services.SetStageLevels(&stageLevels);
        services.SetCloudSave(&cloud);
    }
    // Static because it clears the shared singleton, not one instance's doubles.
    static void Uninstall() { GameDataServices::Instance().ResetForTests(); }
};

class GameFolderTest : public SteppedContentTest {
protected:
    void SetUp() override {
        SteppedContentTest::SetUp();
        neighbours_.Install();
    }
    void TearDown() override {
        TestGameDataServices::Uninstall();
        SteppedContentTest::TearDown();
    }

    // The paused state lives in the TaskManager singleton, not in this fixture, so pair a true
    // with a false.
    static void ParkWorker(bool parked) { TaskManager::Instance().OnApplicationPause(parked); }
    static size_t Queued() { return TaskManager::Instance().PendingCount(); }

    // gtest builds a new fixture object for each test, so rows, levels and counters start empty.
    TestGameDataServices neighbours_;
};

}  // namespace tessavel::testing
