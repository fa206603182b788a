// The banner: rows of tasks finished in one frame drop in 0.1 s apart and stack below each other,
// each completion announced once, a finished login never, and the rows leave again.
#include <gtest/gtest.h>

#include "TaskBoardFixture.h"
#include "daily/tasks/DailySimpleTaskRoot.h"
#include "daily/tasks/DailyTaskItem.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "framework/EventName.h"
#include "framework/widgets/WidgetTemplates.h"

namespace tessavel::testing {
namespace {

class DailySimpleTaskRootTest : public TaskBoardTest {
protected:
    void SetUp() override {
        TaskBoardTest::SetUp();
        DailyTaskItem::RegisterTemplate(engine::AssetStore::Instance());
        RegisterWidgetTemplates(engine::AssetStore::Instance());
        root_ = DailySimpleTaskRoot::Build();
        layer_ = root_->transform()->parent()->gameObject();
        Unlock();
        Tasks().SetGuideIsOver(true);
    }
    void TearDown() override {
        if (layer_) engine::DestroyImmediate(layer_);
        TaskBoardTest::TearDown();
    }
    void Announce() {
        EventManager::Instance().FireNameEvent(EventName::DailyTaskOver);
        stepper_.Step();
    }
    std::vector<float> RowYs() const {
        std::vector<float> ys;
        for (const auto& row : root_->inShowList())
            if (row) ys.push_back(row->localPosition().y);
        return ys;
    }

    engine::testing::FrameStepper stepper_;
    DailySimpleTaskRoot* root_ = nullptr;
    engine::GameObject* layer_ = nullptr;
};

TEST_F(DailySimpleTaskRootTest, RowsOfOneFrameStackAndLeaveAgain) {
    Tasks().CheckLoginCountTask();  // finished, never announced
    for (int kind : {1, 2, 7}) {
        TaskShowData& task = Find(3, kind);
        task.PreCount = 0;
        task.Count = task.TargetCount;
    }
    Announce();
    ASSERT_EQ(root_->inShowList().size(), 3u);
    for (int kind : {1, 2, 7}) EXPECT_TRUE(Find(3, kind).haveChangeCompleteState);
    EXPECT_TRUE(PopQueueManager::Instance().HavePopType(PopType::DailyNewTask));
    const float h = DailyTaskItem::kRowHeight;
    // All start above the screen; 0.05 s in, only the first has begun to move.
    stepper_.StepSeconds(0.05f);
    std::vector<float> ys = RowYs();
    EXPECT_LT(ys[0], h / 2);
    EXPECT_FLOAT_EQ(ys[1], h / 2);
    // Settled: one slot each, from 100 below the top.
    stepper_.StepSeconds(1.0f);
    ys = RowYs();
    ASSERT_EQ(ys.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(ys[size_t(i)], -DailySimpleTaskRoot::kTopGap - h / 2 - i * h, 0.5f) << i;
    // Announced once: another event brings no row for them.
    Announce();
    EXPECT_EQ(root_->inShowList().size(), 3u);
    // Lifted out and gone.
    stepper_.StepSeconds(3.0f);
    EXPECT_TRUE(RowYs().empty());
    EXPECT_EQ(root_->transform()->childCount(), 0);
}

TEST_F(DailySimpleTaskRootTest, ALaterRowStacksBelowTheNewestOnScreen) {
    TaskShowData& level = Find(3, 1);
    level.Count = level.TargetCount;
    Announce();
    stepper_.StepSeconds(1.0f);
    TaskShowData& coins = Find(3, 7);
    coins.Count = coins.TargetCount;
    Announce();
    stepper_.StepSeconds(0.5f);
    const std::vector<float> ys = RowYs();
    ASSERT_EQ(ys.size(), 2u);
    EXPECT_NEAR(ys[1], ys[0] - DailyTaskItem::kRowHeight, 0.5f);
}

}  // namespace
}  // namespace tessavel::testing
