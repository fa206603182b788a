// The collections' home button: its red point by the unlock and the panel's record, the unlock
// guide queued once and again while its second step is owed, the first step's guide, the tap that
// opens the panel (with the second step when the guide brought the player), "EnterCollectionPanel"
// on a locked button, and no panel without network.
#include <gtest/gtest.h>

#include <algorithm>

#include "CollectionsFixture.h"
#include "collections/FunctionBtnCollections.h"
#include "gameui/HomeFeatureButtons.h"

namespace tessavel::testing {
namespace {

class FunctionBtnCollectionsTest : public CollectionsFixture {
protected:
    FunctionBtnCollections* Place() {
        auto tpl = engine::AssetStore::Instance().Load<engine::Template>(HomeFeatureButtonKey(FunctionType::Collections));
        EXPECT_TRUE(tpl);
        engine::GameObject* go = tpl ? tpl->Instantiate(canvas, false) : nullptr;
        frames_.Step(kFrame);
        return go ? go->GetComponent<FunctionBtnCollections>() : nullptr;
    }
    static bool RedPoint(FunctionBtnCollections* b) {
        engine::Transform* t = b->transform()->Find("RedPoint");
        return t && t->gameObject()->activeSelf();
    }
    static bool PanelOpen() { return UIManager::Instance().CheckPanelIsShow(collections::kPanelName); }
};

TEST_F(FunctionBtnCollectionsTest, RedPointFollowsTheNewestGroupSeen) {
    Groups({CollectionGroup(1, 1), CollectionGroup(2, 2)});
    const struct {
        const char* name;
        int pathIndex;
        bool unlockShown;
        int lastNew;
        bool red;
    } cases[] = {
        {"still locked, whatever the versions", 9, false, 0, false},
        {"a new group the panel has not shown", 12, true, 1, true},
        {"the new group seen in the panel", 12, true, 2, false},
    };
    for (const auto& c : cases) {
        path.index = c.pathIndex;
        flags().HaveShowCollectionsIconUnlockAnim = c.unlockShown;
        flags().LastNewCollectionType = c.lastNew;
        FunctionBtnCollections* b = Place();
        ASSERT_TRUE(b);
        b->UpdateRedPoint();
        EXPECT_EQ(RedPoint(b), c.red) << c.name;
        engine::DestroyImmediate(b->gameObject());
    }
}

TEST_F(FunctionBtnCollectionsTest, TheUnlockGuideIsQueuedUntilItsSecondStep) {
    Groups({CollectionGroup(1, 1)});
    path.index = 10;
    FunctionBtnCollections* b = Place();
    ASSERT_TRUE(b);
    EXPECT_TRUE(PopQueueManager::Instance().HavePopType(PopType::CollectionsUnlock));
    EXPECT_TRUE(flags().WaitCheckCompleteCollectionsAllGuide);
    EXPECT_TRUE(flags().HaveShowCollectionsIconUnlockAnim) << "the unlock moment is taken";
    const auto names = analytics.SentNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "collection_unlock"), names.end());

    // A new home screen before the second step: owed again.
    engine::DestroyImmediate(b->gameObject());
    PopQueueManager::Instance().ResetForTests();
    b = Place();
    EXPECT_TRUE(PopQueueManager::Instance().HavePopType(PopType::CollectionsUnlock));

    // The first step, then the tap: the panel opens and the second step is posted.
    int step2 = 0;
    auto hook = EventManager::Handler::From([&](const EventObject&) { ++step2; });
    EventManager::Instance().RegisterEvent(EventName::ShowCollectionsUnlockGuideStep2, hook);
    EventManager::Instance().FireNameEvent(EventName::ShowCollectionsUnlockGuide);
    EXPECT_TRUE(b->inUnlockGuide());
    b->ButtonClick();
    EXPECT_TRUE(StepUntil([&] { return step2 > 0; })) << "the second step, once the panel is open";
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(step2, 1);
    EXPECT_FALSE(b->inUnlockGuide());
    EXPECT_TRUE(flags().HaveEnterCollections);
    Wait(0.5f);
    EXPECT_FALSE(flags().WaitCheckCompleteCollectionsAllGuide) << "the panel ran the second step";
    EventManager::Instance().UnRegisterEvent(EventName::ShowCollectionsUnlockGuideStep2, hook);

    // Guide done: a new home screen queues nothing.
    engine::DestroyImmediate(b->gameObject());
    PopQueueManager::Instance().ResetForTests();
    Place();
    EXPECT_FALSE(PopQueueManager::Instance().HavePopType(PopType::CollectionsUnlock));
}

TEST_F(FunctionBtnCollectionsTest, EnterCollectionPanelOpensEvenWhileLocked) {
    Groups({CollectionGroup(1, 1)});
    path.index = 9;  // shown, still locked
    ASSERT_TRUE(Place());
    EventManager::Instance().FireNameEvent(EventName::EnterCollectionPanel);
    Wait(0.5f);
    EXPECT_TRUE(PanelOpen());
}

TEST_F(FunctionBtnCollectionsTest, WithoutNetworkTheTapOpensNothing) {
    Groups({CollectionGroup(1, 1)});
    path.index = 12;
    FunctionBtnCollections* b = Place();
    ASSERT_TRUE(b);
    gdm().KeepGameData.SetHaveInternet(false);
    b->ButtonClick();
    Wait(0.5f);
    EXPECT_FALSE(PanelOpen());
}

}  // namespace
}  // namespace tessavel::testing
