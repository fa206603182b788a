// The task row: its sentence key by kind and target, its bar, and the looks SetData gives each state.
#include <gtest/gtest.h>

#include "TaskBoardFixture.h"
#include "daily/tasks/DailyTaskItem.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "framework/widgets/WidgetTemplates.h"

namespace tessavel::testing {
namespace {

// Tests the task row in two layers. The sentence key and bar width are static functions checked
// from tables without a scene. The looks and the claim need a real row, so the fixture
// instantiates one from its template, binds tasks to it with SetData and reads back which parts
// are active. The tasks are locals of each test, and the row writes a claim into the bound task,
// so a test can read the result there.
struct SentenceCase {
    TaskType type;
    int target;
    int key;
};

TEST(DailyTaskItemSentence, KeysFollowKindAndTarget) {
    // For decorations the last digit decides, not the size: 12 shares its key with 3, while 21
    // shares its key with 5 and 10. A kind without a sentence, such as Max, gives 0.
    const SentenceCase cases[] = {
        {TaskType::LoginCount, 1, 4020009},          {TaskType::LoginCount, 3, 4020010},
        {TaskType::LoginCount, 7, 4020011},          {TaskType::CompleteLevelCount, 1, 4020012},
        {TaskType::CompleteDailyLevelCount, 1, 4020014}, {TaskType::CompleteDailyLevelCount, 4, 4020015},
        {TaskType::CompleteDailyLevelCount, 5, 4020016}, {TaskType::ComplteHelpChapterCount, 2, 4020019},
        {TaskType::DecorationCount, 3, 4020021},     {TaskType::DecorationCount, 5, 4020022},
        {TaskType::DecorationCount, 12, 4020021},    {TaskType::DecorationCount, 10, 4020022},
        {TaskType::DecorationCount, 21, 4020022},    {TaskType::GetCoinCount, 100, 4020023},
        {TaskType::UseCoinCount, 1, 4020024},        {TaskType::Max, 1, 0},
    };
    for (const SentenceCase& c : cases)
        EXPECT_EQ(DailyTaskItem::SentenceKey(int(c.type), c.target), c.key)
            << "kind " << int(c.type) << " target " << c.target;
}

// One of five already shows 110, while no progress shows nothing. A target of zero gives 0 instead
// of dividing by it.
TEST(DailyTaskItemSentence, TheBarGrowsFromItsMinimumToItsFullLength) {
    EXPECT_EQ(DailyTaskItem::BarWidth(0, 5), 0);
    EXPECT_EQ(DailyTaskItem::BarWidth(1, 5), 110);
    EXPECT_EQ(DailyTaskItem::BarWidth(5, 5), DailyTaskItem::ProgressMaxLength);
    EXPECT_EQ(DailyTaskItem::BarWidth(1, 0), 0);
}

class DailyTaskItemTest : public TaskBoardTest {
protected:
    // The templates must be registered before the row's can be loaded. The board is unlocked
    // because a row's look depends on which day is today and which days are open.
    void SetUp() override {
        TaskBoardTest::SetUp();
        DailyTaskItem::RegisterTemplate(engine::AssetStore::Instance());
        RegisterWidgetTemplates(engine::AssetStore::Instance());
        auto tpl = engine::AssetStore::Instance().Load<engine::Template>(DailyTaskItem::kTemplateKey);
        ASSERT_TRUE(tpl);
        row_ = tpl->Instantiate(nullptr, false);
        item_ = row_->GetComponent<DailyTaskItem>();
        Unlock();
        // Today's unlock animation was shown on the board.
        Tasks().SetCanShowStar(3);
    }
    // The row was instantiated without a parent, so nothing else destroys it. It goes before the
    // base fixture is torn down, and it may be null if SetUp stopped at its assertion.
    void TearDown() override {
        if (row_) engine::DestroyImmediate(row_);
        TaskBoardTest::TearDown();
    }
    // An unset reference counts as hidden. Only the object's own active flag is read, so a part
    // under an inactive parent still counts as shown.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    static bool Shown(const engine::Ref<engine::RectTransform>& rt) { return rt && rt->gameObject()->activeSelf(); }
    static std::string TextOf(const engine::Ref<LocalizationText>& t) {
        return t->gameObject()->GetComponent<engine::Text>()->text();
    }

    engine::GameObject* row_ = nullptr;
    DailyTaskItem* item_ = nullptr;
};

// One task state and the parts expected to be visible for it. A bar of -1 skips the width check,
// since the in-progress bar is hidden in those states.
struct LookCase {
    const char* name;
    int count;
    bool claimed;
    int dayIndex;  // today is 2
    int bar;       // width, for an unfinished task
    bool inProgress, overProgress, waiting, claimedLook, star, stamp, dark, lock;
};

TEST_F(DailyTaskItemTest, EachStateHasItsLook) {
    const LookCase cases[] = {
        {"empty", 0, false, 2, 0, true, false, false, false, true, false, false, false},
        {"one of five", 1, false, 2, 110, true, false, false, false, true, false, false, false},
        {"finished", 5, false, 2, -1, false, true, false, false, true, false, false, false},
        {"claimed earlier", 5, true, 1, -1, false, false, false, true, false, true, true, false},
        {"finished ahead", 5, false, 4, -1, false, true, false, false, false, false, true, true},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        TaskShowData task{1, 77, c.claimed, c.count, 5, false, 0};
        // The same row is rebound for each case, so SetData must also switch off whatever the
        // previous case switched on.
        item_->SetData(&task, c.dayIndex, true, true, false, false);
        DailyTaskItem::Parts& p = item_->parts();
        EXPECT_EQ(Shown(p.inProgressTransform), c.inProgress);
        EXPECT_EQ(Shown(p.overProgressTransform), c.overProgress);
        EXPECT_EQ(Shown(p.waitGetAwardTransform), c.waiting);
        EXPECT_EQ(Shown(p.completeTransform), c.claimedLook);
        EXPECT_EQ(Shown(p.starTransform), c.star);
        EXPECT_EQ(Shown(p.completeStateTransform), c.stamp);
        EXPECT_EQ(Shown(p.darkTransform), c.dark);
        // The lock animation is checked by its presence: the row holds one only for a day that is
        // still locked.
        EXPECT_EQ(item_->lockAnim() != nullptr, c.lock);
        if (c.bar >= 0) {
            EXPECT_EQ(p.inProgressProgressTransform->sizeDelta().x, float(c.bar));
            EXPECT_EQ(TextOf(p.inProgressProgressText), std::to_string(c.count) + "/5");
        } else if (c.overProgress) {
            EXPECT_EQ(TextOf(p.overProgressProgressText), "5/5");
        }
        // A finished task of today or before plays the claim animation; one ahead never does.
        EXPECT_EQ(item_->claimAnimShown(), c.count == 5 && !c.claimed && c.dayIndex <= 2);
        // The button ignores the day: the task finished ahead, at index 4, keeps it interactable
        // although its claim animation stays off.
        EXPECT_EQ(p.claimBtn->interactable(), c.count == 5 && !c.claimed);
    }
}

// A claimed task of an earlier day gets the dark cover on the board, as "claimed earlier" shows.
// With the banner's flags the cover stays off and the stamp remains.
TEST_F(DailyTaskItemTest, TheBannerLookHasNoCover) {
    TaskShowData task{1, 77, true, 5, 5, true, 0};
    item_->SetData(&task, 0, true, false, true, true);
    EXPECT_FALSE(Shown(item_->parts().darkTransform));
    EXPECT_TRUE(Shown(item_->parts().completeStateTransform));
}

TEST_F(DailyTaskItemTest, AClaimTakesOnceAndOnlyAFinishedTask) {
    TaskShowData task{1, 77, false, 4, 5, false, 0};
    item_->SetData(&task, 2, true, true, true, false);
    item_->GetAward();
    EXPECT_FALSE(task.HaveReceiveAward);
    task.Count = 5;
    // The count was changed behind the row's back, so the task is bound again to refresh the row
    // before the claim.
    item_->SetData(&task, 2, true, true, true, false);
    item_->GetAward();
    EXPECT_TRUE(task.HaveReceiveAward);
    EXPECT_FALSE(item_->claimAnimShown());
    EXPECT_FALSE(item_->parts().claimBtn->interactable());
}

}  // namespace
}  // namespace tessavel::testing
