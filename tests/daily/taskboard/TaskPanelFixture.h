#pragma once
// The task board's panel on stepped frames over the game-data fixture: the facade's records loaded,
// a canvas, the generated atlases and sprites, the coin bar and reward effects (without the trail,
// whose bundle a fresh start lacks), the gift-box panel, the row and the board's own templates, the
// board's week made on a pinned Wednesday from a small table of its own, and analytics in memory.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/const/AppConst.h"
#include "daily/tasks/DailyTaskBoardContent.h"
#include "daily/tasks/DailyTaskGetStarUIPanel.h"
#include "daily/tasks/DailyTaskItem.h"
#include "daily/tasks/DailyTaskManager.h"
#include "daily/tasks/DailyTaskSingleAwardUIPanel.h"
#include "daily/tasks/DailyTaskUIPanel.h"
#include "daily/tasks/TaskBoardFixture.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/UiComponents.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/NetClock.h"
#include "framework/assets/SpriteAssetLoaders.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/WidgetTemplates.h"
#include "gamedata/game/GameDataFixture.h"
#include "gamedata/seams/AppServices.h"
#include "gameui/giftbox/GiftBoxContent.h"
#include "gameui/rewards/RewardContent.h"
#include "persistence/FileConfig.h"
#include "persistence/PaymentJournal.h"
#include "support/PanelTestStage.h"

namespace tessavel::testing {

class TaskPanelFixture : public GameDataTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        GameDataTest::SetUp();
        engine::Tween::ResetForTests();
        engine::AssetStore& store = engine::AssetStore::Instance();
        LoadPanelStore(store);
        store.AddRoot(std::string(TESSAVEL_SOURCE_DIR) + "/assets");
        RegisterRewardTemplates(store, false);
        RegisterGiftBoxPanelTemplates(store);
        DailyTaskItem::RegisterTemplate(store);
        RegisterDailyTaskBoardTemplates(store);

        canvas = MakePanelCanvas();

        AppServices::Instance().SetAnalytics(&analytics);
        NetClock::Instance().SetSource([this] { return now; });
        StartUp();
        ASSERT_TRUE(gdm().UserData && gdm().FragmentData && gdm().BaseData);
        gdm().UserData->NewPlayer = false;

        DailyTaskManager& tasks = Tasks();
        tasks.ResetForTests();
        tasks.SetProgressForTests(&progress);
        tasks.SetTableForTests(FixtureTable());
        tasks.SetRecordForTests(std::make_unique<TaskSaveData>(TaskSaveData::Fresh()));
        tasks.CheckUnlock();
        ASSERT_EQ(tasks.GetTaskListWithDay(3)->size(), 5u);
    }
    void TearDown() override {
        PaymentJournal::StopAfterJournalForTests(false);
        UIManager::Instance().ResetForTests();
        PopQueueManager::Instance().ResetForTests();
        SpriteAtlasDataManager::Instance().ResetForTests();
        Tasks().ResetForTests();
        AppServices::Instance().ResetForTests();
        AppConst::DebugMode = false;
        GameDataTest::TearDown();
    }

    static DailyTaskManager& Tasks() { return DailyTaskManager::Instance(); }
    std::vector<TaskShowData>& Day(int day) { return *Tasks().GetTaskListWithDay(day); }
    int Gold() { return gdm().UserData->GetItemCount(ItemType::Gold); }
    // Finishes the day's task at `index` (0-based in the day's list) without claiming it.
    void Finish(int day, int index) {
        TaskShowData& task = Day(day)[size_t(index)];
        task.Count = task.TargetCount;
    }
    // Marks `n` tasks claimed, from Monday on and leaving today alone, as earlier claims would have.
    void Claimed(int n) {
        for (int day = 1; day <= 7 && n > 0; ++day)
            for (TaskShowData& task : Day(day)) {
                if (day == 3) break;
                if (n == 0) break;
                if (task.HaveReceiveAward) continue;
                task.Count = task.TargetCount;
                task.HaveReceiveAward = true;
                --n;
            }
    }

    void Wait(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) frames_.Step(kFrame);
    }
    bool WaitUntil(const std::function<bool()>& done, float limit = 10.0f) {
        for (float t = 0; t < limit; t += kFrame) {
            if (done()) return true;
            frames_.Step(kFrame);
        }
        return done();
    }
    static bool IsOpen(const char* panel) { return UIManager::Instance().CheckPanelIsShow(panel); }

    DailyTaskUIPanel* Open() {
        auto* panel = dynamic_cast<DailyTaskUIPanel*>(
            UIManager::Instance().ShowPanel(DailyTaskUIPanel::kPanelName, {}, false));
        EXPECT_TRUE(panel);
        frames_.Step(kFrame);  // its Start
        return panel;
    }
    // Opens the board and waits for its opening to end.
    DailyTaskUIPanel* OpenSettled() {
        DailyTaskUIPanel* panel = Open();
        EXPECT_TRUE(WaitUntil([panel] { return panel->canClose(); }, 5));
        return panel;
    }
    // The row of the panel bound to the task `id`, or null.
    static DailyTaskItem* RowOf(DailyTaskUIPanel* panel, int id) {
        for (auto& row : panel->_dailyTaskItems)
            if (row && row->gameObject()->activeSelf() && row->taskShowData() && row->taskShowData()->TaskId == id)
                return row.get();
        return nullptr;
    }
    void TapClaim(DailyTaskUIPanel* panel, int id) {
        DailyTaskItem* row = RowOf(panel, id);
        ASSERT_TRUE(row) << "no row for task " << id;
        row->GetAward();
    }
    // Taps the award panel's claim once it shows, and waits for it to go.
    void CollectAward() {
        ASSERT_TRUE(WaitUntil([] { return IsOpen(DailyTaskSingleAwardUIPanel::kPanelName); }));
        auto* award = dynamic_cast<DailyTaskSingleAwardUIPanel*>(
            UIManager::Instance().FindPanel(DailyTaskSingleAwardUIPanel::kPanelName));
        ASSERT_TRUE(award);
        Wait(0.8f);
        // Shown in full by then: the coin and its count.
        EXPECT_FLOAT_EQ(award->_itemIcon->localScale().x, 1.1f);
        EXPECT_FLOAT_EQ(award->_itemCountGroup->alpha(), 1.0f);
        award->PlayGetCoinAnim();
        // A second claim, as the back key during the closing, does nothing more.
        award->PlayGetCoinAnim();
        ASSERT_TRUE(WaitUntil([] { return !IsOpen(DailyTaskSingleAwardUIPanel::kPanelName); }));
    }
    std::unique_ptr<TaskSaveData> TasksOnDisk() {
        return FileUtility::DeSerializeBinaryFromFile<TaskSaveData>(FileConfig::GetTaskSaveDataPath(true));
    }
    std::unique_ptr<UserData> UserOnDisk() {
        return FileUtility::DeSerializeBinaryFromFile<UserData>(FileConfig::GetUserDataFilePersistentPath(true));
    }

    DateTime now{2026, 4, 8, 10, 0, 0};
    PinnedProgress progress;
    KeptAnalytics analytics;
    engine::RectTransform* canvas = nullptr;
};

}  // namespace tessavel::testing
