// The home pop-ups' opening protocol: the touch blocker held until the pop-up has opened, and a
// pop-up that cannot appear (no panel, or a guide nobody listens for) leaving the queue at once.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "framework/EventManager.h"
#include "framework/ui/PopQueueManager.h"
#include "home/HomeButtonsTestSupport.h"
#include "home/HomePopPanels.h"

namespace tessavel::testing {
namespace {

class HomePopPanelsTest : public HomeButtonsTest {
protected:
    HomePopPanelsTest() {
        PopQueueManager::Instance().ResetForTests();
        engine::AssetStore::Instance().RegisterTemplate("Main/PopTestPanel", [](engine::Transform* parent) {
            engine::RectTransform* rt = StretchedRectNode("PopTestPanel", parent);
            rt->gameObject()->AddComponent<PlainTestPanel>();
            return rt->gameObject();
        });
    }
    ~HomePopPanelsTest() override { PopQueueManager::Instance().ResetForTests(); }
    static bool Queued(PopType type) { return PopQueueManager::Instance().HavePopType(type); }
};

TEST_F(HomePopPanelsTest, TheBlockerHoldsUntilThePopUpHasOpened) {
    PopQueueManager::Instance().AddPopType(PopType::DailyTask);
    bool created = false, shown = false, failed = false;
    homepop::PopPanelRequest request;
    request.panel = "PopTestPanel";
    request.type = PopType::DailyTask;
    request.created = [&](UIPanel*) { created = true; };
    request.shown = [&] { shown = true; };
    request.failed = [&] { failed = true; };
    homepop::OpenPopPanel(std::move(request));
    EXPECT_TRUE(Shown(homepop::kIgnoreTouchPanel));
    ASSERT_TRUE(StepUntil([&] { return shown; }));
    EXPECT_TRUE(created);
    EXPECT_FALSE(failed);
    EXPECT_FALSE(Shown(homepop::kIgnoreTouchPanel));
    EXPECT_TRUE(Shown("PopTestPanel"));
    // The type leaves with the pop-up's own close, not with its opening.
    EXPECT_TRUE(Queued(PopType::DailyTask));
}

TEST_F(HomePopPanelsTest, APopUpThatCannotOpenDropsItsBlockerAndItsType) {
    PopQueueManager::Instance().AddPopType(PopType::DailyTask);
    bool created = false, failed = false;
    homepop::PopPanelRequest request;
    request.panel = "NoSuchPopUpPanel";
    request.type = PopType::DailyTask;
    request.created = [&](UIPanel*) { created = true; };
    request.failed = [&] { failed = true; };
    homepop::OpenPopPanel(std::move(request));
    ASSERT_TRUE(StepUntil([&] { return failed; }));
    EXPECT_FALSE(created);
    EXPECT_FALSE(Shown(homepop::kIgnoreTouchPanel));
    EXPECT_FALSE(Queued(PopType::DailyTask));
    EXPECT_FALSE(errors.empty());
}

TEST_F(HomePopPanelsTest, AGuideNobodyHearsLeavesTheQueue) {
    PopQueueManager::Instance().AddPopType(PopType::RankUnlock);
    EXPECT_FALSE(homepop::FireGuideEvent("ShowRankUnlockGuide", PopType::RankUnlock));
    EXPECT_FALSE(Queued(PopType::RankUnlock));

    PopQueueManager::Instance().AddPopType(PopType::RankUnlock);
    Count("ShowRankUnlockGuide");
    EXPECT_TRUE(homepop::FireGuideEvent("ShowRankUnlockGuide", PopType::RankUnlock));
    EXPECT_EQ(fired["ShowRankUnlockGuide"].size(), 1u);
    // A heard guide leaves the queue only when its button has shown it.
    EXPECT_TRUE(Queued(PopType::RankUnlock));
}

}  // namespace
}  // namespace tessavel::testing
