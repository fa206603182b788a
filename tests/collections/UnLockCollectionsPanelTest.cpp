// The unlock panel, both ways there: from a tap on a locked collection level (the price shown, the
// purchase made in the panel, then its button leads to the level's difficulty) and from the detail
// panel that has paid already (the bought state at once, the button closes). The bought state's
// delays and texts, the analytics order and count, the level's whole group unlocked, the shop for
// too little gold, a level of a group not listed (nothing taken), the back key during the closing
// animation, and a kill right after paying.
#include <gtest/gtest.h>

#include <algorithm>
#include "CollectionsBuyFixture.h"

#include "gamedata/game/LevelSaveDataMgr.h"
#include "gamedata/records/UserData.h"

namespace tessavel::testing {
namespace {

class UnLockCollectionsPanelTest : public CollectionsBuyFixture {
protected:
    // The panel as the common level start opens it for the group's level `n`.
    UnLockCollectionsUIPanel* OpenFromLevel(int type, int n = 2) {
        const LevelInfoCollectionsData& level = gdm().GetGroupData(type)->LevelList[size_t(n - 1)];
        LevelInfoBaseData tapped;
        tapped.ID = level.ID;
        tapped.LevelType = level.LevelType;
        tapped.Charge = level.Charge;
        GameManager::Instance().StartNewLevel(tapped, {});
        StepUntil([] { return UnlockPanel() && UnlockPanel()->level().ID != 0; });
        return UnlockPanel();
    }
    // The panel as the detail panel's unlock button opens it, after paying.
    UnLockCollectionsUIPanel* OpenFromDetail(int type) {
        CollectionsSubUIPanel* detail = OpenDetail(type);
        if (!detail) return nullptr;
        detail->OnUnlockAll();
        StepUntil([] { return UnlockPanel() && UnlockPanel()->buyOver(); });
        return UnlockPanel();
    }
    static std::string ButtonKey(UnLockCollectionsUIPanel* panel) { return panel->_unLockText->key(); }
};

TEST_F(UnLockCollectionsPanelTest, BothWaysBuyTheGroupOnce) {
    const struct {
        const char* name;
        bool fromDetail;
        int buttonKey;
        float tipAlphaAt01;  // the tip fades in after d2: 0 s, or 0.2 s
    } ways[] = {
        {"bought in the panel", false, collections::kPlayKey, 0.05f},
        {"bought in the detail panel", true, collections::kOkKey, 0.0f},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        Groups({CollectionGroup(1, 1, 4), CollectionGroup(7, 1, 2)});
        flags().UnlockCollectionIdList->clear();
        flags().AddCollectionType(7);
        flags().HaveGetNewCollection = false;
        SetGold(3000);
        refreshSingle = myPuzzleRedPoints = puzzleListRefreshes = 0;
        analytics.Clear();

        UnLockCollectionsUIPanel* panel = way.fromDetail ? OpenFromDetail(1) : OpenFromLevel(1);
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->level().CollectionType, 1) << "the catalogue's record, with its group";
        EXPECT_EQ(panel->level().LocalizationKey, gdm().GetGroupData(1)->LevelList.front().LocalizationKey);
        if (!way.fromDetail) {
            EXPECT_FALSE(panel->buyOver());
            EXPECT_EQ(ButtonKey(panel), std::to_string(collections::kUnlockButtonKey));
            EXPECT_TRUE(Shown(panel->_costText->gameObject()));
            EXPECT_EQ(panel->_costText->text(), "3000");
            EXPECT_EQ(Gold(), 3000) << "nothing taken before the confirm";
            Wait(0.5f);
            panel->OnConfirm();
        }
        EXPECT_TRUE(panel->buyOver());
        EXPECT_EQ(Gold(), 0);
        EXPECT_TRUE(AllLevelsUnlocked(*gdm().GetGroupData(1)));
        EXPECT_EQ(flags().UnlockCollectionIdList->front(), 1) << "newest first";
        EXPECT_TRUE(flags().HaveGetNewCollection);
        EXPECT_EQ(ButtonKey(panel), std::to_string(way.buttonKey));
        EXPECT_FALSE(Shown(panel->_costText->gameObject()));
        EXPECT_FALSE(Shown(panel->_goldIcon->gameObject()));
        EXPECT_TRUE(Shown(panel->_unLockSkeletonGraphic.get()));
        EXPECT_TRUE(panel->sweeping());
        Wait(0.1f);
        if (way.tipAlphaAt01 > 0)
            EXPECT_GT(panel->_tipCanvasGroup->alpha(), way.tipAlphaAt01);
        else
            EXPECT_EQ(panel->_tipCanvasGroup->alpha(), 0.0f);
        Wait(1.0f);
        EXPECT_EQ(panel->_tipCanvasGroup->alpha(), 1.0f);
        EXPECT_EQ(panel->_iconRoot->anchoredPosition(), (engine::Vector2{0, 197}));
        EXPECT_FALSE(panel->sweeping()) << "the sweep is gone once it has passed";
        EXPECT_EQ(refreshSingle, 1);
        EXPECT_EQ(myPuzzleRedPoints, 1);
        EXPECT_EQ(puzzleListRefreshes, 1);
        EXPECT_EQ(CollectionEvents(), (std::vector<std::string>{"get_collection", "collection_buy_success"}));
        EXPECT_EQ(LastEvent("collection_buy_success")->parameters.at("count"), "2");
        EXPECT_EQ(LastEvent("get_collection")->parameters.at("collection_num"), "1");

        // A second press pays nothing more.
        selectedLevel.reset();
        panel->OnConfirm();
        Wait(0.5f);
        EXPECT_EQ(Gold(), 0);
        EXPECT_FALSE(UnlockPanel());
        if (way.fromDetail) {
            EXPECT_FALSE(Open("SelectDifficultyUIPanel")) << "already paid: the button closes";
        } else {
            EXPECT_TRUE(Open("SelectDifficultyUIPanel")) << "bought here: on to the difficulty";
            ASSERT_TRUE(selectedLevel);
            EXPECT_EQ(selectedLevel->ID, gdm().GetGroupData(1)->LevelList[1].ID);
            UIManager::Instance().RemovePanel("SelectDifficultyUIPanel", {}, false);
        }
        UIManager::Instance().RemovePanel(collections::kSubPanelName, {}, false);
        Wait(0.5f);
    }
}

TEST_F(UnLockCollectionsPanelTest, EveryLevelOfTheBoughtGroupGoesStraightToItsDifficulty) {
    Groups({CollectionGroup(1, 1, 3)});
    SetGold(4000);
    UnLockCollectionsUIPanel* panel = OpenFromLevel(1, 1);
    ASSERT_TRUE(panel);
    panel->OnConfirm();
    panel->StartCloseAnim();
    Wait(0.5f);
    ASSERT_FALSE(UnlockPanel());
    for (const auto& level : gdm().GetGroupData(1)->LevelList) {
        selectedLevel.reset();
        GameManager::Instance().StartNewLevel(level, {});
        Wait(0.2f);
        EXPECT_FALSE(UnlockPanel()) << level.ID;
        ASSERT_TRUE(selectedLevel) << level.ID;
        EXPECT_EQ(selectedLevel->ID, level.ID);
        UIManager::Instance().RemovePanel("SelectDifficultyUIPanel", {}, false);
        Wait(0.1f);
    }
    EXPECT_EQ(Gold(), 1000);
}

TEST_F(UnLockCollectionsPanelTest, NothingIsTakenWithoutEnoughGoldOrAListedGroup) {
    LevelInfoCollectionsGroupData later = CollectionGroup(9, 1, 2);
    later.OpenYear = 2027;  // in the catalogue, not listed today
    Groups({CollectionGroup(1, 1, 2), later});
    const struct {
        const char* name;
        int type, gold;
        bool shop;
    } cases[] = {
        {"2999 gold", 1, 2999, true},
        {"a group not listed", 9, 3000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetGold(c.gold);
        analytics.Clear();
        const LevelInfoCollectionsData level =
            gdm().collectionsDataMgr()->GetLevelData(401000001 + c.type * 100)
                ? *gdm().collectionsDataMgr()->GetLevelData(401000001 + c.type * 100)
                : LevelInfoCollectionsData{};
        ASSERT_EQ(level.CollectionType, c.type);
        GameManager::Instance().StartNewLevel(level, {});
        ASSERT_TRUE(StepUntil([] { return UnlockPanel() != nullptr; }));
        Wait(0.5f);
        UnlockPanel()->OnConfirm();
        Wait(0.3f);
        EXPECT_EQ(Gold(), c.gold);
        EXPECT_FALSE(flags().CheckCollectionTypeUnlock(c.type));
        EXPECT_FALSE(gdm().CheckUnLock(level.ID));
        ASSERT_TRUE(UnlockPanel());
        EXPECT_FALSE(UnlockPanel()->buyOver());
        EXPECT_EQ(LastEvent("collection_buy_fail") != nullptr, c.shop);
        EXPECT_EQ(CollectionEvents().size(), c.shop ? 1u : 0u);
        UIManager::Instance().RemovePanel(collections::kUnlockPanelName, {}, false);
        Wait(0.1f);
    }
}

TEST_F(UnLockCollectionsPanelTest, TheBackKeyDuringTheClosingAnimationDoesNothingMore) {
    Groups({CollectionGroup(1, 1, 2)});
    SetGold(3000);
    UnLockCollectionsUIPanel* panel = OpenFromDetail(1);
    ASSERT_TRUE(panel);
    Wait(1.0f);
    panel->OnKeyBack(1000);
    EXPECT_TRUE(panel->inAnim());
    Wait(0.25f);  // past the in-back curve's swell
    const float half = panel->_iconRoot->localScale().x;
    EXPECT_LT(half, 1.0f);
    panel->OnKeyBack(1000);
    panel->OnConfirm();
    Wait(0.02f);
    EXPECT_LE(panel->_iconRoot->localScale().x, half + 1e-4f) << "the animation goes on, not again";
    EXPECT_EQ(panel->_titleRoot->parent(), panel->_iconRoot.get()) << "the title shrinks with the picture";
    Wait(0.3f);
    EXPECT_FALSE(UnlockPanel());
    EXPECT_FALSE(Open("SelectDifficultyUIPanel"));
}

// The gold and the unlock go into one payment: killed as soon as it is written, before any
// record's own one-second save, the next start finds both.
TEST_F(UnLockCollectionsPanelTest, AKillRightAfterPayingKeepsTheGoldAndTheUnlockTogether) {
    Groups({CollectionGroup(1, 1, 3)});
    SetGold(3500);
    gdm().FlushPendingSaves();
    ASSERT_TRUE(Drain());
    std::vector<int> ids;
    for (const auto& level : gdm().GetGroupData(1)->LevelList) ids.push_back(level.ID);
    ASSERT_EQ(collections::BuyCollection(1), collections::BuyResult::Bought);
    // Frames without time: no record's own second passes, only the payment lands.
    ASSERT_TRUE(Drain());
    EXPECT_EQ(gdm().paymentsInFlight(), 0);
    auto user = ReadRecord<UserData>(FileConfig::GetUserDataFilePersistentPath(true));
    auto owned = ReadRecord<FragmentData>(FileConfig::GetFragmentDataFilePersistentPath(true));
    auto unlocked = ReadRecord<std::vector<int>>(FileConfig::GetUnlockLevelListFilePersistentPath(true));
    ASSERT_TRUE(user && owned && unlocked);
    EXPECT_EQ(user->GetItemCount(ItemType::Gold), 500);
    EXPECT_TRUE(owned->CheckCollectionTypeUnlock(1));
    EXPECT_TRUE(owned->HaveGetNewCollection);
    for (int id : ids) EXPECT_NE(std::find(unlocked->begin(), unlocked->end(), id), unlocked->end()) << id;
}

}  // namespace
}  // namespace tessavel::testing
