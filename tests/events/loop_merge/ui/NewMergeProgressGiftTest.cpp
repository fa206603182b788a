// The merge event's progress pass: the row it opens on, the list offset, the lock's viewport test,
// the pictures' keys, the tips, the countdown and the home button's rules; the claims on a merge
// record (stash cells, claim record and the count of rewards to play, paid rewards only after the
// purchase); the panel opened by name, its reveal releasing the touch blocker and a claim tapped
// through its row; the pass button's badge.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/loop_merge/ui/FunctionBtnNewMergeGifts.h"
#include "events/loop_merge/ui/NewMergeNoticeContent.h"
#include "events/loop_merge/ui/NewMergeProgressGiftContent.h"
#include "events/loop_merge/ui/NewMergeProgressGiftRules.h"
#include "events/loop_merge/ui/NewMergeProgressGiftUIPanel.h"
#include "framework/EventName.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/WidgetTemplates.h"
#include "gameui/HomeFeatureButtons.h"
#include "gameui/rewards/RewardTestSupport.h"

namespace tessavel::testing {
namespace {

using newmergepass::RowState;

// ---- Rules --------------------------------------------------------------------------------------

TEST(NewMergeProgressGiftRules, OpensOnTheNewestRowToRevealElseToClaimElseAfterTheLastClaim) {
    // The four flags stand in the order unlocked, reached, free claimed, paid claimed; the empty
    // braces leave all of them false.
    const RowState locked{};
    const RowState fresh{true, false, false, false};     // unlocked, not reached
    const RowState open{true, true, false, false};       // reached, nothing claimed
    const RowState claimed{true, true, true, false};     // free claimed
    const RowState full{true, true, true, true};         // both claimed
    struct Case {
        const char* name;
        std::vector<RowState> rows;
        bool bought;
        int row;
        bool reveal;
    };
    // Rows 0 to 4 are claimed and the rest locked, so nothing is left to reveal or claim and the
    // pass opens one past the last claim, on row 5.
    std::vector<RowState> fiveClaimed(10, locked);
    for (int i = 0; i < 5; ++i) fiveClaimed[size_t(i)] = claimed;
    // One past the last claim would be row 10 of ten, so the expected row is held at 9, the last
    // valid index.
    std::vector<RowState> allClaimed(10, claimed);
    // Two rows are unlocked but not yet reached. The higher index wins, so the pass opens on 5
    // rather than 3, and reveal is set because that row still has its animation to play.
    std::vector<RowState> newAt3And5(10, locked);
    newAt3And5[0] = claimed;
    newAt3And5[3] = fresh;
    newAt3And5[5] = fresh;
    // Every free reward is taken and only row 2 has its paid one too. With the pass bought, row 5
    // is the last row still holding a paid reward, and it is also the end of the list.
    std::vector<RowState> paidLeft(6, claimed);
    paidLeft[2] = full;
    const Case cases[] = {
        {"rows 3 and 5 new", newAt3And5, false, 5, true},
        {"claims on 0 to 4 of 10", fiveClaimed, false, 5, false},
        {"every row claimed", allClaimed, false, 9, false},
        {"nothing at all", std::vector<RowState>(10, locked), false, 0, false},
        {"an unclaimed reached row", {claimed, open, locked}, false, 1, false},
        {"paid rewards left once bought", paidLeft, true, 5, false},
        {"no rows", {}, false, 0, false},
    };
    for (const Case& c : cases) {
        const newmergepass::Jump jump = newmergepass::ChooseJump(c.rows, c.bought);
        EXPECT_EQ(jump.row, c.row) << c.name;
        EXPECT_EQ(jump.reveal, c.reveal) << c.name;
    }
}

// The offers need both unlocked and reached, and each then goes away with its own claim flag
// alone. The purchase is no input here: the paid offer is shown before the pass is bought, and it
// is the claim that refuses.
TEST(NewMergeProgressGiftRules, ARowShowsItsOffersOnceUnlockedAndReachedUntilEachIsClaimed) {
    struct Case {
        newmergepass::RowState row;
        bool free, paid;
    } cases[] = {
        {{false, false, false, false}, false, false},  // locked
        {{true, false, false, false}, false, false},   // unlocked, its reveal still to come
        {{true, true, false, false}, true, true},
        {{true, true, true, false}, false, true},
        {{true, true, false, true}, true, false},
        {{true, true, true, true}, false, false},
    };
    for (const Case& c : cases) {
        const newmergepass::Offers shown = newmergepass::OffersShown(c.row);
        // The message prints the four flags in their declared order, which identifies the failing
        // row since the cases carry no name.
        EXPECT_EQ(shown.free, c.free) << c.row.unlocked << c.row.reached << c.row.normal << c.row.vip;
        EXPECT_EQ(shown.paid, c.paid) << c.row.unlocked << c.row.reached << c.row.normal << c.row.vip;
    }
}

// The offset is the row's top plus half a row, less half the viewport, held between 0 and the
// content height less the viewport height.
TEST(NewMergeProgressGiftRules, JumpOffsetCentresTheRowWithinTheContent) {
    // Ten rows of 234 in a 1000 tall viewport: content 2340, at most 1340.
    EXPECT_EQ(newmergepass::JumpOffset(0, 1000, 2340), 0.0f);
    // Row 1 has its centre at 234 + 117 = 351, which is above the middle of the viewport; 351 -
    // 500 is negative, so the list stays at the top.
    EXPECT_EQ(newmergepass::JumpOffset(1, 1000, 2340), 0.0f);
    // Row 4 can be centred exactly: 936 - 500 + 117 = 553, inside the range of 0 to 1340.
    EXPECT_FLOAT_EQ(newmergepass::JumpOffset(4, 1000, 2340), 4 * 234 - 500 + 117);
    // Centring row 9 would need 2106 - 500 + 117 = 1723, past the end of the content, so it stops
    // at 1340.
    EXPECT_FLOAT_EQ(newmergepass::JumpOffset(9, 1000, 2340), 1340);
    // Content shorter than the viewport never scrolls.
    EXPECT_EQ(newmergepass::JumpOffset(2, 1000, 702), 0.0f);
}

TEST(NewMergeProgressGiftRules, ALockIsInViewUntilItLiesWhollyOutside) {
    // A 1000 tall viewport: edges at ±500; the lock is 86 tall and read 9 lower.
    struct Case {
        float y;
        bool inside;
    };
    // Both limits count as inside. At y = -534 the lock's centre is read at -543, and its upper
    // edge, 43 higher, just touches -500; one unit further down it is out. At the top the same sum
    // gives 552 as the last y inside and 553 as the first outside.
    for (const Case c : {Case{0, true}, Case{-500 + 9 - 43, true}, Case{-500 + 9 - 44, false},
                         Case{500 + 9 + 43, true}, Case{500 + 9 + 44, false}})
        EXPECT_EQ(newmergepass::LockInViewport(c.y, 1000), c.inside) << c.y;
}

TEST(NewMergeProgressGiftRules, PicturesTipsAndCountdown) {
    // The row number is padded to two digits, so 7 ends the key as 07 while 12 stays as it is.
    EXPECT_EQ(newmergepass::TargetPictureKey(20001, 7), "Assets/Textures/Texture/NewMerge/20001/merge2_progress_get_07");
    EXPECT_EQ(newmergepass::TargetPictureKey(20006, 12), "Assets/Textures/Texture/NewMerge/20006/merge7_progress_get_12");
    EXPECT_EQ(newmergepass::TargetPictureKey(20000, 12), "");
    // A theme without a look gives null, so the pointer has to be tested before a field is read
    // through it.
    EXPECT_EQ(newmergepass::LookFor(20000), nullptr);
    ASSERT_NE(newmergepass::LookFor(20004), nullptr);
    // Theme 20004 takes its pictures from the 20001 folder but keeps a title key of its own, so
    // the folder must not be used to tell the two themes apart.
    EXPECT_EQ(newmergepass::LookFor(20004)->folder, 20001);
    EXPECT_EQ(newmergepass::LookFor(20004)->titleKey, 4070040);
    EXPECT_EQ(newmergepass::LookFor(20005)->closeUp, 68);
    EXPECT_STREQ(newmergepass::LookFor(20006)->boxFrame, "dessert_frame_01_magenta");

    // A zero first argument decides the tip by itself, whatever the flag says. Only with a nonzero
    // one does the flag choose between the other two keys.
    EXPECT_EQ(newmergepass::BuyTip(0, false), 4070025);
    EXPECT_EQ(newmergepass::BuyTip(0, true), 4070025);
    EXPECT_EQ(newmergepass::BuyTip(1, true), 4070024);
    EXPECT_EQ(newmergepass::BuyTip(1, false), 4070023);

    const engine::Color warning{1, 0, 0, 1};
    // Exactly 24 hours, 86'400'000 ms, still belongs to the clock form in the warning colour. One
    // millisecond more switches to days and hours in grey, so the limit is inclusive on the
    // clock's side.
    const auto day = newmergepass::PanelCountdown(86'400'000, warning);
    EXPECT_FALSE(day.daysHours);
    EXPECT_EQ(day.clock, "24:00:00");
    EXPECT_EQ(day.color, warning);
    const auto more = newmergepass::PanelCountdown(86'400'001, warning);
    EXPECT_TRUE(more.daysHours);
    EXPECT_EQ(more.color, newmergepass::kGrey);
    EXPECT_TRUE(newmergepass::PanelCountdown(0, warning).over);
}

// The end is fixed at 10, so now = 5 lies before it and now = 20 after it. Before the end the open
// flag decides, and boxes left over do not bring a closed button back. After the end the button
// needs the keep flag together with at least one box or one stashed item; either of them is
// enough, but without the flag neither counts.
TEST(NewMergeProgressGiftRules, ThePassButtonOutlivesTheEndWhileThereIsSomethingToPlay) {
    struct Case {
        const char* name;
        std::int64_t now;
        bool open, keep;
        int boxes, stash;
        bool shown;
    };
    const Case cases[] = {
        {"running", 5, true, false, 0, 0, true},
        {"before the end, closed", 5, false, true, 2, 0, false},
        {"after the end, 2 boxes", 20, false, true, 2, 0, true},
        {"after the end, stash only", 20, false, true, 0, 1, true},
        {"after the end, the last box used", 20, false, true, 0, 0, false},
        {"after the end, icon dropped", 20, false, false, 2, 3, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(newmergepass::PassButtonVisible(c.now, 10, c.open, c.keep, c.boxes, c.stash), c.shown) << c.name;
}

// ---- Claims and the panel -----------------------------------------------------------------------

class NewMergeProgressGiftTest : public RewardTest {
protected:
    // The managers are singletons that outlive a test, so the fixture puts its own schedule,
    // record and rows into them here and clears them again in the destructor. The templates have
    // to be registered before a test opens the panel by name.
    NewMergeProgressGiftTest() {
        RegisterNewMergeProgressGiftTemplates(engine::AssetStore::Instance());
        RegisterWidgetTemplates(engine::AssetStore::Instance());
        // The touch blocker: a bare panel, enough to tell when it is open.
        engine::AssetStore::Instance().RegisterTemplate("Main/IgnoreTouchPanel", [](engine::Transform* parent) {
            engine::GameObject* go = StretchedRectNode("IgnoreTouchPanel", parent)->gameObject();
            go->AddComponent<UIPanel>();
            return go;
        });
        auto schedule = std::make_unique<LoopActivitySaveData>();
        schedule->ActivityId = int(LoopActvityId::Merge);
        schedule->ThemeId = 20003;
        // The event began a day ago and ends in three days, so it is running for the whole test.
        schedule->StartTime = LoopActivityManager::NowMs() - 86'400'000;
        schedule->EndTime = LoopActivityManager::NowMs() + 3 * 86'400'000;
        LoopActivityManager::Instance().SetRecordForTests(std::move(schedule));
        // The reset comes before the record and the rows are set, so that nothing left by an
        // earlier test mixes with them.
        Merge().ResetForTests();
        auto record = std::make_unique<NewMergeSaveData>();
        // Targets 2 and 3 have been made. The table below also has a row for target 4, which
        // therefore stays locked in every test of this fixture.
        record->UnlockIds = NewMergeIdList{2, 3};
        Merge().SetRecordForTests(std::move(record));
        auto rows = std::make_unique<NewMergeManager::ProgressTable>();
        // A row reads target, free item and its amount, paid item and its amount: target 2 gives
        // three of item 40 free and five of item 41 once the pass is bought.
        rows->push_back({2, 40, 3, 41, 5});
        rows->push_back({3, 40, 1, 42, 2});
        rows->push_back({4, 40, 1, 42, 2});
        Merge().SetProgressGiftsForTests(std::move(rows));
        // The handler is kept in a member because the destructor needs the same one to unregister
        // it.
        recount = EventManager::ValueHandler<std::int32_t>::From([this](const std::int32_t& n) { counts.push_back(n); });
        EventManager::Instance().RegisterEvent(EventName::RefreshProgressAwardCount, recount);
    }
    ~NewMergeProgressGiftTest() override {
        // The handler writes into counts through this fixture, so it must be taken off the event
        // before the members are destroyed; a later recount would otherwise write to a dead
        // object.
        EventManager::Instance().UnRegisterEvent(EventName::RefreshProgressAwardCount, recount);
        Merge().ResetForTests();
        LoopActivityManager::Instance().ResetForTests();
    }
    static NewMergeManager& Merge() { return NewMergeManager::Instance(); }
    // The index is the place in the list, not the target id: Row(0) is the row for target 2. Calls
    // that take a target, such as GetProgressGiftDataSaveData, need 2, 3 or 4 instead.
    const NewMergeProgressGiftData& Row(int i) const { return (*Merge().GetProgressGiftList())[size_t(i)]; }
    int Stashed(int item) const {
        int n = 0;
        // Each stashed piece takes a cell of its own, so the amount is the number of unlocked
        // cells in area 1 holding the item. The comparison adds 0 or 1 per cell.
        for (const NewMergeCellData& c : Merge().GetSaveCellData()) n += c.ItemId == item && c.Unlock && c.AreaId == 1;
        return n;
    }
    static bool Blocked() { return UIManager::Instance().CheckPanelIsShow(NewMergeProgressGiftUIPanel::kIgnoreTouchPanel); }
    EventManager::ValueHandler<std::int32_t> recount;
    std::vector<std::int32_t> counts;
};

TEST_F(NewMergeProgressGiftTest, AFreeRewardOfThreeFillsTheStashAndTheCountOnce) {
    using newmergepass::Claim;
    // This counts claimable rewards, not pieces: the free ones of targets 2 and 3. The locked row
    // and the unbought paid rewards add nothing. ProgressAwardCount below counts pieces instead,
    // so one claim takes the first from 2 to 1 and brings the second to 3.
    EXPECT_EQ(Merge().CalcCanGetProgressAwardCount(), 2);
    // The third argument chooses the reward: false for the free one, true for the paid one.
    EXPECT_EQ(newmergepass::ClaimReward(Merge(), Row(0), false, false), Claim::Claimed);
    EXPECT_EQ(Stashed(40), 3);
    EXPECT_EQ(Merge().ProgressAwardCount(), 3);
    EXPECT_TRUE(Merge().GetProgressGiftDataSaveData(2).NormalGetAward);
    EXPECT_EQ(Merge().CalcCanGetProgressAwardCount(), 1);
    // A second tap pays nothing more.
    EXPECT_EQ(newmergepass::ClaimReward(Merge(), Row(0), false, false), Claim::AlreadyClaimed);
    EXPECT_EQ(Stashed(40), 3);
    EXPECT_EQ(Merge().ProgressAwardCount(), 3);
    // A row whose target was never made.
    EXPECT_EQ(newmergepass::ClaimReward(Merge(), Row(2), false, false), Claim::NotUnlocked);
    EXPECT_EQ(Stashed(40), 3);
}

TEST_F(NewMergeProgressGiftTest, PaidRewardsWaitForThePurchase) {
    using newmergepass::Claim;
    // A refused claim must leave no trace. Had it set the paid flag, the same claim after the
    // purchase would come back as AlreadyClaimed and the reward would be lost.
    EXPECT_EQ(newmergepass::ClaimReward(Merge(), Row(0), true, false), Claim::NotBought);
    EXPECT_EQ(Stashed(41), 0);
    EXPECT_FALSE(Merge().GetProgressGiftDataSaveData(2).VipGetAward);
    // The purchase is read from the manager at the moment of the claim, so the same row and
    // arguments succeed once this is set.
    Merge().SetHaveBuyProgressVip(true);
    EXPECT_EQ(newmergepass::ClaimReward(Merge(), Row(0), true, false), Claim::Claimed);
    EXPECT_EQ(Stashed(41), 5);
    EXPECT_EQ(Merge().ProgressAwardCount(), 5);
    EXPECT_EQ(newmergepass::ClaimReward(Merge(), Row(0), true, false), Claim::AlreadyClaimed);
    EXPECT_EQ(Stashed(41), 5);
}

TEST_F(NewMergeProgressGiftTest, OpeningRevealsTheNewRowsAndATapClaimsThroughTheRow) {
    NewMergeProgressGiftUIPanel* panel = nullptr;
    // The call returns before the panel exists; the callback fills in the pointer on a later
    // frame. The wait below has to succeed before the pointer is used.
    UIManager::Instance().ShowPanelAsync(newmergepass::kPanelName, {}, false, {}, {},
                                         [&](UIPanel* p) { panel = dynamic_cast<NewMergeProgressGiftUIPanel*>(p); });
    ASSERT_TRUE(StepUntil([&] { return panel != nullptr; }));
    // The reference turns false once the panel is destroyed, which lets the end of the test wait
    // for the close; the raw pointer would give no sign of it.
    engine::Ref<NewMergeProgressGiftUIPanel> alive(panel);
    // Every row got a record; rows 0 and 1 are new, so the pass opens on row 1 and reveals.
    EXPECT_TRUE(Merge().CheckHaveAwardData(4));
    // Index 1 is the row for target 3, the later of the two new ones.
    EXPECT_EQ(panel->jumpRow(), 1);
    EXPECT_TRUE(panel->reveal());
    EXPECT_TRUE(Blocked());
    // The reveal half a second in stores both rows reached; their animations then release the blocker.
    ASSERT_TRUE(StepUntil([] { return Merge().GetProgressGiftDataSaveData(3).ShowProgressOverAnim; }, 1.0f));
    // The record is written before the animations finish, so the stored flag does not mean that
    // touches are free again. Only the blocker's own state tells that.
    EXPECT_TRUE(Blocked());
    ASSERT_TRUE(StepUntil([this] { return !Blocked(); }, 5.0f));
    EXPECT_TRUE(Merge().GetProgressGiftDataSaveData(2).ShowProgressOverAnim);
    EXPECT_TRUE(Merge().GetProgressGiftDataSaveData(3).ShowProgressOverAnim);
    EXPECT_FALSE(Merge().GetProgressGiftDataSaveData(4).ShowProgressOverAnim);
    // The list may have no view for an index, and the cast of a null pointer is null too, so each
    // row is asserted before use.
    auto* row = dynamic_cast<NewMergeProgressGiftItem*>(panel->_list->GetCellViewAtDataIndex(0));
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->lock());
    Advance(0.3f);  // the offers' fade in after the reveal
    EXPECT_EQ(row->_normalGroup->alpha(), 1.0f);
    // The row whose target was never made keeps its offers hidden.
    auto* locked = dynamic_cast<NewMergeProgressGiftItem*>(panel->_list->GetCellViewAtDataIndex(2));
    ASSERT_TRUE(locked);
    EXPECT_EQ(locked->_normalGroup->alpha(), 0.0f);
    EXPECT_EQ(locked->_vipGroup->alpha(), 0.0f);
    EXPECT_EQ(locked->_lockGroup->alpha(), 0.0f);
    // The row's click handler is called directly, so this covers the path from the row to the
    // claim and its amount of three, without the touch input in front of it.
    row->OnNormalClick();
    EXPECT_EQ(Stashed(40), 3);
    EXPECT_EQ(Merge().ProgressAwardCount(), 3);
    // The recount on the next frame: row 1 still holds its free reward.
    ASSERT_TRUE(StepUntil([&] { return !counts.empty(); }));
    EXPECT_EQ(counts.back(), 1);
    // Closing takes some frames. Waiting for the panel to be gone keeps it from outliving the
    // record and schedule that the fixture clears next.
    panel->ClosePanel();
    ASSERT_TRUE(StepUntil([&] { return !alive; }));
}

// The title's effect by theme: the hearts start on title A and half a second in move, where they
// stand, to the front of the title group's children (drawn behind the title); the garden's petals
// stand over title C from the start.
TEST_F(NewMergeProgressGiftTest, TheTitleEffectFollowsTheTheme) {
    RegisterNewMergeNoticeTemplates(engine::AssetStore::Instance());
    struct Case {
        int theme;
        const char* effect;  // null for none
        const char* titleImage;
    } cases[] = {
        {20001, "ani_valentine_heart", "TitleA"},
        {20004, "ani_valentine_heart", "TitleA"},
        {20003, "ani_flowermerge_title", "TitleC"},
        {20002, nullptr, "TitleB"},
        {20006, nullptr, "TitleB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        // The theme comes from the schedule record, so each round replaces the fixture's record
        // before the panel is opened.
        auto schedule = std::make_unique<LoopActivitySaveData>();
        schedule->ActivityId = int(LoopActvityId::Merge);
        schedule->ThemeId = c.theme;
        schedule->StartTime = LoopActivityManager::NowMs() - 86'400'000;
        schedule->EndTime = LoopActivityManager::NowMs() + 3 * 86'400'000;
        LoopActivityManager::Instance().SetRecordForTests(std::move(schedule));
        NewMergeProgressGiftUIPanel* panel = nullptr;
        UIManager::Instance().ShowPanelAsync(newmergepass::kPanelName, {}, false, {}, {},
                                             [&](UIPanel* p) { panel = dynamic_cast<NewMergeProgressGiftUIPanel*>(p); });
        ASSERT_TRUE(StepUntil([&] { return panel != nullptr; }));
        engine::Ref<NewMergeProgressGiftUIPanel> alive(panel);
        Step();
        engine::GameObject* effect = panel->titleEffect();
        if (!c.effect) {
            EXPECT_EQ(effect, nullptr);
        } else {
            ASSERT_NE(effect, nullptr);
            EXPECT_EQ(effect->name(), c.effect);
            engine::Transform* group = panel->transform()->Find("Title");
            ASSERT_NE(group, nullptr);
            engine::Transform* title = group->Find(c.titleImage);
            ASSERT_NE(title, nullptr);
            const bool hearts = std::string(c.effect) == "ani_valentine_heart";
            // The hearts begin as a child of the title image, while the petals are placed straight
            // into the group. Both must end up in the group as its first child.
            EXPECT_EQ(effect->transform()->parent(), hearts ? title : group);
            EXPECT_EQ(effect->transform()->GetSiblingIndex(), 0);
            // The two heights are local to different parents, the title image for the hearts and
            // the group for the petals, so they cannot be compared with each other.
            EXPECT_FLOAT_EQ(effect->transform()->localPosition().y, hearts ? 100.0f : 726.0f);
            // The world position is taken before the hearts change parent. Waiting 0.6 seconds
            // gets past the move at half a second; the local position changes with the new parent,
            // so only the world position can show that the effect did not jump. The small
            // tolerance allows for rounding in that conversion.
            const engine::Vector3 at = effect->transform()->position();
            Advance(0.6f);
            EXPECT_EQ(effect->transform()->parent(), group);
            EXPECT_EQ(effect->transform()->GetSiblingIndex(), 0);
            EXPECT_NEAR(effect->transform()->position().y, at.y, 0.01f) << "it keeps its place";
        }
        // The next round opens the same panel name, so this one has to be destroyed first for the
        // round to get a fresh panel with its own theme.
        UIManager::Instance().RemovePanel(newmergepass::kPanelName, {}, false);
        ASSERT_TRUE(StepUntil([&] { return !alive; }));
    }
}

TEST_F(NewMergeProgressGiftTest, NothingToRevealReleasesTheBlockerAtOnce) {
    // The third flag marks the reveal as already shown, and the first two leave both rewards
    // unclaimed. The loop runs over target ids, not list indices. With no reveal left, the pass
    // falls back to the newest row to claim, again row 1.
    for (int target : {2, 3}) Merge().UpdateProgressGiftSave(target, {false, false, true});
    NewMergeProgressGiftUIPanel* panel = nullptr;
    UIManager::Instance().ShowPanelAsync(newmergepass::kPanelName, {}, false, {}, {},
                                         [&](UIPanel* p) { panel = dynamic_cast<NewMergeProgressGiftUIPanel*>(p); });
    ASSERT_TRUE(StepUntil([&] { return panel != nullptr; }));
    EXPECT_FALSE(panel->reveal());
    EXPECT_EQ(panel->jumpRow(), 1);
    // The blocker goes up on opening even when no row is new, and it comes down after about half a
    // second. The step of 0.55 seconds just passes that point, so a longer delay would fail here.
    EXPECT_TRUE(Blocked());
    Advance(0.55f);
    EXPECT_FALSE(Blocked());
}

}  // namespace
}  // namespace tessavel::testing

namespace tessavel::testing {
namespace {

TEST_F(NewMergeProgressGiftTest, ThePassBadgeShowsTheCountHeardFromOne) {
    RegisterNewMergeGiftButtonTemplates(engine::AssetStore::Instance());
    auto button = engine::AssetStore::Instance().Load<engine::Template>(HomeFeatureButtonKey(FunctionType::NewMergeProgressGift));
    ASSERT_TRUE(button);
    engine::GameObject* go = button->Instantiate(canvasRect, false);
    ASSERT_TRUE(go);
    auto* pass = go->GetComponent<FunctionBtnNewMergeProgressGift>();
    ASSERT_TRUE(pass);
    // The button gets a frame to start before the first event is fired at it.
    Step();
    engine::Transform* red = go->transform()->Find("RedPoint");
    ASSERT_TRUE(red);
    // The fixture's record holds two claimable rewards, so a badge reading 3 proves that the text
    // comes from the fired value and not from a count of the record. The check follows without a
    // frame between, so the badge has to change within the event call.
    EventManager::Instance().FireValueEvent<std::int32_t>(EventName::RefreshProgressAwardCount, 3);
    EXPECT_TRUE(red->gameObject()->activeSelf());
    const auto* text = red->Find("Count")->gameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(text->text(), "3");
    EventManager::Instance().FireValueEvent<std::int32_t>(EventName::RefreshProgressAwardCount, 0);
    EXPECT_FALSE(red->gameObject()->activeSelf());
    // The button is destroyed at once, not at the end of a frame, so it is gone before the fixture
    // clears the managers.
    engine::DestroyImmediate(go);
}

}  // namespace
}  // namespace tessavel::testing

namespace tessavel::testing {
namespace {

TEST_F(NewMergeProgressGiftTest, ThePurchaseUnlocksTheUnlockedRowsInViewUnderTheBlocker) {
    NewMergeProgressGiftUIPanel* panel = nullptr;
    UIManager::Instance().ShowPanelAsync(newmergepass::kPanelName, {}, false, {}, {},
                                         [&](UIPanel* p) { panel = dynamic_cast<NewMergeProgressGiftUIPanel*>(p); });
    ASSERT_TRUE(StepUntil([&] { return panel != nullptr; }));
    // The opening reveal has to be over first. It holds the same blocker as the purchase does, and
    // if it were still up, the check after the purchase would pass without proving anything.
    ASSERT_TRUE(StepUntil([] { return Merge().GetProgressGiftDataSaveData(3).ShowProgressOverAnim; }, 1.0f));
    ASSERT_TRUE(StepUntil([] { return !Blocked(); }, 5.0f));
    // The view is looked up again on every call, so the checks after the refresh read the view the
    // list holds then and not one kept from before.
    auto row = [&](int i) { return dynamic_cast<NewMergeProgressGiftItem*>(panel->_list->GetCellViewAtDataIndex(i)); };
    ASSERT_TRUE(row(0) && row(1) && row(2));
    // Before the purchase all three rows carry an active lock, even the two whose targets were
    // made: the lock stands for the unbought pass as well as for an unmade target.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(row(i)->lock() && row(i)->lock()->gameObject()->activeSelf()) << i;
    // The flag is set before the event is fired. The event carries no value, so the panel has to
    // find the purchase already stored when it refreshes.
    Merge().SetHaveBuyProgressVip(true);
    EventManager::Instance().FireNameEvent(EventName::RefreshNewMergeProgressGiftUI);
    // The blocker must be up as soon as the event call returns, with no frame between, so no tap
    // can reach a row while its lock is being removed.
    EXPECT_TRUE(Blocked());
    ASSERT_TRUE(StepUntil([] { return !Blocked(); }, 5.0f));
    // The two rows whose items were made drop their locks; the third keeps its own.
    EXPECT_FALSE(row(0)->lock()->gameObject()->activeSelf());
    EXPECT_FALSE(row(1)->lock()->gameObject()->activeSelf());
    EXPECT_TRUE(row(2)->lock()->gameObject()->activeSelf());
    EXPECT_EQ(panel->_buyTip->key(), std::to_string(newmergepass::kBoughtTipKey));
    // The paid reward now pays.
    row(0)->OnVipClick();
    EXPECT_EQ(Stashed(41), 5);
}

}  // namespace
}  // namespace tessavel::testing
