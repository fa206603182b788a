// The end pop-up opened by name and told its state as the home's end notice does: the last
// chance's two buttons (nothing paid, the strip hidden), the real end's strip placed two frames
// later, one coin reward through the coin award with icon 2, several rewards (and a single one that
// is not coins) through the gift box titled 2000010, and the record marking what was paid so that
// nothing is owed afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "base/data/ItemType.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/loop_merge/NewMergeThemeRules.h"
#include "events/loop_merge/ui/NewMergeEndContent.h"
#include "events/loop_merge/ui/NewMergeEndUIPanel.h"
#include "framework/EventName.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "gameui/giftbox/FlyRewardGiftBoxAndOpen.h"
#include "gameui/giftbox/GiftBoxContent.h"
#include "gameui/rewards/RewardTestSupport.h"
#include "level/finish/FinishEvents.h"
#include "support/PanelTestStage.h"

namespace tessavel::testing {
namespace {

// Stands for the coin award panel: keeps the award it is told.
class CoinAwardDouble : public UIPanel {
public:
    // Being static, this outlives the panel that heard the award and also the test, so the fixture
    // empties it before each test. An empty value means that no award was announced.
    static inline std::optional<GetCoinRewardData> heard;
    // The handler is registered while the panel is enabled and removed with the same handler_
    // object when it is disabled, so a closed double hears no later award.
    void OnEnable() override {
        EventManager::Instance().RegisterEvent<GetCoinRewardData>(EventName::GetAward, handler_);
    }
    void OnDisable() override { EventManager::Instance().UnRegisterEvent<GetCoinRewardData>(EventName::GetAward, handler_); }
    // As the award panel does when it goes.
    void OnDestroy() override {
        // The callback is moved into a local before it is called, so it survives the call whatever
        // the call does to this panel. Without this step the end panel would never learn that the
        // award had closed, and the tests that wait for its answer would fail.
        if (auto closed = std::move(CloseCallback)) closed();
        UIPanel::OnDestroy();
    }

private:
    EventManager::ValueHandler<GetCoinRewardData> handler_ =
        EventManager::ValueHandler<GetCoinRewardData>::From([](const GetCoinRewardData& d) { heard = d; });
};

// The fixture drives the real end panel and the real managers, and replaces just the coin award
// panel. The managers are singletons, so state is set in the constructor and cleared in the
// destructor; otherwise one test's record would leak into the next.
class NewMergeEndUIPanelTest : public RewardTest {
protected:
    NewMergeEndUIPanelTest() {
        // The built content: the box animation, the gift box's chest, the touch blocker.
        LoadPanelStore(engine::AssetStore::Instance());
        RegisterNewMergeEndTemplates(engine::AssetStore::Instance());
        RegisterGiftBoxTemplates(engine::AssetStore::Instance());
        // The registry is shared by the whole test program while this constructor runs once per
        // test, hence the check before registering.
        if (!engine::ComponentRegistry::Instance().Find("CoinAwardDouble"))
            engine::ComponentRegistry::Instance().Register<CoinAwardDouble>("CoinAwardDouble");
        // The end panel opens the award by this name, so the name has to lead to the double. A
        // bare stretched node with the component on it is enough, as the tests look only at the
        // award it heard.
        engine::AssetStore::Instance().RegisterTemplate("Main/FinishGetAwardUIPanel", [](engine::Transform* parent) {
            auto* root = StretchedRectNode("FinishGetAwardUIPanel", parent);
            root->gameObject()->AddComponent<CoinAwardDouble>();
            return root->gameObject();
        });
        CoinAwardDouble::heard.reset();
        auto record = std::make_unique<LoopActivitySaveData>();
        record->ID = 7;
        record->ActivityId = int(LoopActvityId::Merge);
        record->ThemeId = 20000;
        LoopActivityManager::Instance().SetRecordForTests(std::move(record));
        NewMergeManager& merge = NewMergeManager::Instance();
        merge.ResetForTests();
        // The new save comes after the reset, which would otherwise wipe it. It starts empty, so
        // each test adds exactly the cells, level and unlocked items it needs.
        merge.SetRecordForTests(std::make_unique<NewMergeSaveData>());
        auto items = std::make_unique<NewMergeManager::ItemTable>();
        // Ids 0 to 33 are all given a row, with the type worked out by the same rule the game uses
        // for theme 20000. The pages' rewards depend on those types.
        for (int id = 0; id <= 33; ++id) {
            NewMergeItemData row;
            row.Id = id;
            row.Type = newmerge::ItemType(20000, id);
            (*items)[id] = row;
        }
        merge.SetItemsForTests(std::move(items));
        // The seed page (type 5: items 32, 33) pays 40 coins, two hints and an avatar.
        merge.SetRewardsForTests(std::make_unique<NewMergeManager::RewardTable>(NewMergeManager::RewardTable{
            {5, {{int(ItemType::Gold), 40, 0}, {int(ItemType::Hint), 2, 0}, {int(ItemType::Head), 1, 0}}}}));
        // The coin checks below count from this 100: it stays 100 when nothing is paid and becomes
        // 102 after a payment of two.
        SetGold(100);
    }
    // Closing a panel can still call back into answers, a member of this fixture, so the panel
    // goes while that member exists. The managers are reset last, after the frames in which the
    // closing panel may still read them.
    ~NewMergeEndUIPanelTest() override {
        // A panel still open goes before the answers it would report to.
        UIManager::Instance().RemovePanel(NewMergeEndUIPanel::kPanelName, {}, false);
        Advance(0.1f);
        NewMergeManager::Instance().ResetForTests();
        LoopActivityManager::Instance().ResetForTests();
    }

    static NewMergeManager& Merge() { return NewMergeManager::Instance(); }
    // Puts the given number of cells with item 27 on the board, on top of those already there. The
    // coins owed are not one per cell: three cells come to two coins.
    static void GoldOnBoard(int cells) {
        for (int i = 0; i < cells; ++i) Merge().AddCell({1, 0, 27, true, 0, 0, 0, false});
    }
    static int Gold() { return GameDataManager::Instance().UserData->GetItemCount(ItemType::Gold); }
    static bool Shown(const char* name) { return UIManager::Instance().CheckPanelIsShow(name); }

    // The state is fired from inside the creation callback, since the panel has to exist before it
    // can hear the event. The other callback notes the panel's answer on closing. The locals are
    // captured by reference, which holds because the wait below does not return before the panel
    // is made, unless it has failed.
    NewMergeEndUIPanel* Open(bool lastChance) {
        NewMergeEndUIPanel* made = nullptr;
        UIManager::Instance().ShowPanelAsync(
            NewMergeEndUIPanel::kPanelName, {}, false, {}, {},
            [&, lastChance](UIPanel* p) {
                made = dynamic_cast<NewMergeEndUIPanel*>(p);
                EventManager::Instance().FireValueEvent(EventName::NewMergeEndShowState, lastChance);
            },
            [this](bool confirm) { answers.push_back(confirm); });
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. On
        // failure the result is null, so callers assert it themselves.
        EXPECT_TRUE(StepUntil([&] { return made != nullptr; }));
        // The strip is placed two frames after the state is told, so these extra frames must pass
        // before a test reads its position.
        Advance(0.1f);
        return made;
    }
    // A failed assertion here leaves this helper alone and not the test that called it.
    void Press(engine::Button* button) {
        ASSERT_TRUE(button);
        button->onClick().Invoke();
    }

    std::vector<bool> answers;
};

// Both buttons of the last chance are tried on a fresh panel, with gold on the board throughout.
// The rewards must stay owed, because the player may still go on; paying here would pay them
// before the real end.
TEST_F(NewMergeEndUIPanelTest, TheLastChanceStartsWithTrueClosesWithFalseAndPaysNothing) {
    GoldOnBoard(4);
    for (bool start : {true, false}) {
        NewMergeEndUIPanel* panel = Open(true);
        ASSERT_TRUE(panel);
        EXPECT_TRUE(panel->lastChance());
        EXPECT_FALSE(panel->realEnd());
        EXPECT_FALSE(panel->_progressRootTransform->gameObject()->activeSelf()) << "the strip stays hidden";
        EXPECT_FALSE(panel->_endTip->activeSelf());
        EXPECT_TRUE(panel->_lastChanceTip->activeSelf());
        const size_t before = answers.size();
        Press(start ? panel->_startBtn.get() : panel->_closeBtn.get());
        // The answer comes some frames after the press, so the test waits for the list to grow and
        // then reads its last entry.
        ASSERT_TRUE(StepUntil([&] { return answers.size() > before; }));
        EXPECT_EQ(answers.back(), start);
    }
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_EQ(Gold(), 100);
    EXPECT_FALSE(CoinAwardDouble::heard);
    EXPECT_FALSE(Shown(giftbox::kPanelName));
    EXPECT_FALSE(Merge().GetWaitGetRewardList()->empty()) << "the board's gold is still owed";
}

// Expected offsets match the strip's table for theme 20000: at level 7 it is -436 with rewards and
// -365 without, and at level 0 or 1 it is 0 with the slider at 1.
TEST_F(NewMergeEndUIPanelTest, TheRealEndPlacesTheStripTwoFramesLaterByTheLevelAndTheRewards) {
    struct Case {
        int level;
        bool rewards;
        float anchor, slider;
    } cases[] = {{7, true, -436, 7.03f}, {7, false, -365, 7.03f}, {0, true, 0, 1}, {1, false, 0, 1}};
    for (const Case& c : cases) {
        // The manager keeps its cells from row to row, so a row without rewards needs the board
        // emptied first.
        Merge().GetCells().clear();
        if (c.rewards) GoldOnBoard(2);
        Merge().SetLevelIndex(c.level);
        NewMergeEndUIPanel* panel = Open(false);
        ASSERT_TRUE(panel && panel->strip());
        EXPECT_TRUE(panel->realEnd());
        EXPECT_FLOAT_EQ(panel->strip()->content->anchoredPosition().x, c.anchor) << c.level;
        EXPECT_FLOAT_EQ(panel->strip()->slider->value(), c.slider) << c.level;
        EXPECT_EQ(panel->_progressRewardTransform->gameObject()->activeSelf(), c.rewards);
        // Icons up to the level reached show their coloured look.
        const auto& icons = panel->strip()->levelIcons;
        ASSERT_EQ(icons.size(), 12u);
        for (int i = 0; i < 12; ++i) {
            engine::Image* image = icons[size_t(i)]->image.get();
            // Icons count from 0 and levels from 1. Level 7 colours icons 0 to 6, level 1 colours
            // icon 0, and level 0 colours none, since no index is at or below -1.
            const bool reached = i <= c.level - 1;
            EXPECT_EQ(image->sprite(), icons[size_t(i)]->SpriteArray[reached ? 1 : 0].get()) << c.level << " icon " << i;
        }
        EXPECT_FALSE(panel->_strips[1].contentRect->gameObject()->activeSelf()) << "the other layouts' strips hide";
        Press(panel->_closeBtn.get());
        // With rewards, the press first opens the coin award, and the end panel stays until that
        // is removed. Without them no award appears, and waiting for one would fail.
        if (c.rewards) {
            ASSERT_TRUE(StepUntil([] { return Shown("FinishGetAwardUIPanel"); }));
        }
        UIManager::Instance().RemovePanel("FinishGetAwardUIPanel", {}, false);
        // The count is taken after the press and the removal, so the answer has to arrive in a
        // later step and not inside either call.
        const size_t before = answers.size();
        ASSERT_TRUE(StepUntil([&] { return answers.size() > before; }));
    }
}

// Follows one payment from start to end: the press credits the coins and marks the record, the
// award is shown, and the panel answers once the award has gone.
TEST_F(NewMergeEndUIPanelTest, OneCoinRewardIsPaidOnceThroughTheCoinAwardThenThePanelCloses) {
    GoldOnBoard(3);  // two coins
    Merge().SetEndCanShowIcon(true);  // the home kept the icon while the coins were owed
    NewMergeEndUIPanel* panel = Open(false);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->_progressRewardBox->activeSelf());
    EXPECT_TRUE(panel->_progressRewardSingle->activeSelf());
    Press(panel->_startBtn.get());
    // A second press while the award shows pays nothing more.
    Press(panel->_startBtn.get());
    ASSERT_TRUE(StepUntil([] { return CoinAwardDouble::heard.has_value(); }));
    EXPECT_EQ(CoinAwardDouble::heard->Coin, 2);
    EXPECT_EQ(CoinAwardDouble::heard->IconIndex, 2);
    // The gold already stands at 102 while the award is on screen. The flag tells the award panel
    // so, as adding the two coins again would pay them twice.
    EXPECT_TRUE(CoinAwardDouble::heard->AlreadyCredited);
    EXPECT_EQ(Gold(), 102);
    EXPECT_TRUE(Merge().GetWaitGetRewardList()->empty()) << "the record holds what was paid";
    EXPECT_FALSE(Merge().EndCanShowIcon()) << "the end is dealt with in the payment's write";
    EXPECT_TRUE(Shown(NewMergeEndUIPanel::kPanelName)) << "the panel waits for the award to close";
    UIManager::Instance().RemovePanel("FinishGetAwardUIPanel", {}, false);
    ASSERT_TRUE(StepUntil([&] { return !answers.empty(); }));
    // One answer although the button was pressed twice, and it is true because the start button
    // was used.
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    // Checked again after the award has closed, to show that closing it adds nothing.
    EXPECT_EQ(Gold(), 102);
}

// Both rows end in the gift box, for different reasons: the first has several rewards, and the
// second has a single one that is not coins.
TEST_F(NewMergeEndUIPanelTest, SeveralRewardsOrOneThatIsNotCoinsFlyTheBoxIntoTheGiftBox) {
    // Items 32 and 33 complete the seed page: 2 + 40 coins, the hints and the avatar; then an avatar
    // alone.
    struct Case {
        bool coins;
        size_t rewards;
    } cases[] = {{true, 3}, {false, 1}};
    for (const Case& c : cases) {
        // These getters hand out the manager's own lists, so assigning to them changes its state.
        // The claimed ids and types are emptied because the first row's payment fills them, and
        // the second row would otherwise start with rewards already marked as paid.
        Merge().GetUnlockIds() = {32, 33};
        Merge().GetGetAwardIds().clear();
        Merge().GetGetAwardTypes().clear();
        if (!c.coins) {
            // The items' coins claimed, and a page that pays the avatar alone.
            Merge().GetGetAwardIds() = {32, 33};
            Merge().SetRewardsForTests(std::make_unique<NewMergeManager::RewardTable>(
                NewMergeManager::RewardTable{{5, {{int(ItemType::Head), 1, 0}}}}));
        }
        // The first row has four payments but three rewards, as the items' 2 coins and the page's
        // 40 are merged into one entry.
        ASSERT_EQ(Merge().GetWaitGetRewardList()->size(), c.rewards);
        Merge().SetEndCanShowIcon(true);
        NewMergeEndUIPanel* panel = Open(false);
        ASSERT_TRUE(panel);
        ASSERT_TRUE(panel->loadedBox()) << "the box animation is loaded under the reward box root";
        if (c.rewards > 1) {
            EXPECT_FALSE(panel->_progressRewardSingle->activeSelf());
        }
        Press(panel->_closeBtn.get());
        FlyRewardGiftBoxAndOpen* box = nullptr;
        ASSERT_TRUE(StepUntil([&] {
            box = dynamic_cast<FlyRewardGiftBoxAndOpen*>(UIManager::Instance().FindPanel(giftbox::kPanelName));
            return box != nullptr;
        }));
        EXPECT_EQ(box->_titleText->text(), LocalizationManager::Instance().GetLocalizationString(2000010));
        EXPECT_TRUE(Shown(NewMergeEndUIPanel::kPanelName)) << "the end panel waits for the gift box";
        // The box is destroyed when it closes, and a raw pointer would then dangle. The Ref turns
        // false instead, which the wait below relies on.
        engine::Ref<FlyRewardGiftBoxAndOpen> alive(box);
        ASSERT_TRUE(StepUntil([&] { return alive && alive->stage() == FlyRewardGiftBoxAndOpen::Stage::Shown; }));
        EXPECT_TRUE(Merge().GetWaitGetRewardList()->empty()) << "paid with the record's mark as the rewards pop";
        EXPECT_FALSE(Merge().EndCanShowIcon()) << "the end is dealt with in the payment's write";
        const size_t before = answers.size();
        // The end panel answers after the gift box has been dismissed, so the count is taken
        // before this press and the wait gets its own limit of 20.
        alive->OnGetRewardBtnClick();
        ASSERT_TRUE(StepUntil([&] { return answers.size() > before; }, 20.0f));
        EXPECT_FALSE(Shown(giftbox::kPanelName));
        // A touch blocker left behind would keep the home from taking input, so it must be gone
        // along with the box.
        EXPECT_FALSE(Shown("IgnoreTouchPanel"));
        // The answer tells which button was pressed and not whether something was paid: the close
        // button gives false even after a full payment.
        EXPECT_EQ(answers.back(), false);
        EXPECT_TRUE(Merge().GetWaitGetRewardList()->empty()) << c.rewards;
        EXPECT_FALSE(CoinAwardDouble::heard) << "nothing went the coin award's way";
    }
}

}  // namespace
}  // namespace tessavel::testing
