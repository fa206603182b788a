// The boards' overlays opened by name as the boards open them: the how-to sheet's close gate (a tap
// only after its hint has faded in, the back key at once) and its beauty layout; the guide's
// touch blocker (down once the bubble has spoken, at once for farm step 104, kept for a step the
// theme does not have), its skip and the lifted element's return; the bubble dialogs' buy at the
// exact price, the shop when short, and closing, the back key and the bubble's expiry never running
// the board's action.
#include <gtest/gtest.h>

#include <memory>

#include "base/data/ItemType.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/loop_merge/ui/NewMergeBoardPanels.h"
#include "events/loop_merge/ui/NewMergeBoardPanelsContent.h"
#include "framework/EventName.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "gameui/guides/GuideContent.h"
#include "gameui/rewards/RewardTestSupport.h"
#include "support/PanelTestStage.h"

namespace tessavel::testing {
namespace {

// Opens the overlays by name, drives them with the events and button clicks they react to, and
// reads their state between steps of the test clock. The schedule record carries the theme, which
// decides the sheet's layout and the guide's steps; the fixture starts with 20001, and a test that
// needs another theme sets it before opening a panel. Both managers are singletons, so they are
// reset after a test. NewMergeBubbleTest builds on the same setup and adds an item and a counter
// for the board's action.
class NewMergeBoardPanelsTest : public RewardTest {
protected:
    NewMergeBoardPanelsTest() {
        LoadPanelStore(engine::AssetStore::Instance());
        RegisterGuideComponents();
        RegisterNewMergeBoardPanelTemplates(engine::AssetStore::Instance());
        Theme(20001);
        // Reset first, then given an empty record, so guide progress from an earlier test cannot
        // leak in.
        NewMergeManager::Instance().ResetForTests();
        NewMergeManager::Instance().SetRecordForTests(std::make_unique<NewMergeSaveData>());
    }
    ~NewMergeBoardPanelsTest() override {
        NewMergeManager::Instance().ResetForTests();
        LoopActivityManager::Instance().ResetForTests();
    }
    // Replaces the whole schedule record, so it can be called again after the constructor to
    // switch theme; the manager takes ownership of the new one.
    static void Theme(int theme) {
        auto record = std::make_unique<LoopActivitySaveData>();
        record->ID = 7;
        record->ActivityId = int(LoopActvityId::Merge);
        record->ThemeId = theme;
        LoopActivityManager::Instance().SetRecordForTests(std::move(record));
    }
    // Shows a panel and waits for its callback. A panel of another type makes the cast give null,
    // so the wait runs out, the expectation fails and null is returned; callers assert on it. One
    // more step follows, so the panel has been through a frame before the test looks at it.
    template <class P>
    P* Open(const char* name, std::function<void()> closed = {}) {
        P* made = nullptr;
        UIManager::Instance().ShowPanelAsync(name, {}, false, {}, std::move(closed),
                                             [&](UIPanel* p) { made = dynamic_cast<P*>(p); });
        EXPECT_TRUE(StepUntil([&] { return made != nullptr; }));
        Step();
        return made;
    }
    static bool Shown(const char* name) { return UIManager::Instance().CheckPanelIsShow(name); }
    // Delivered during the call: the tests read the guide's blocker and mask right after it,
    // without a step between.
    static void Fire(int step, float scale = 1) {
        HelpGameGuideData data;
        data.Step = step;
        data.Scale = scale;
        EventManager::Instance().FireValueEvent(EventName::NotifyNewMergePosition, data);
    }
};

TEST_F(NewMergeBoardPanelsTest, TheSheetClosesOnATapOnlyOnceItsHintIsInAndOnTheBackKeyAtOnce) {
    // The tap pass runs first and the back key pass second; both end with the sheet gone, so the
    // next Open gets a new one.
    for (bool back : {false, true}) {
        NewMergeTipView* sheet = Open<NewMergeTipView>(NewMergeTipView::kPanelName);
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->layoutShown(), 20001);
        if (back) {
            // No time is advanced first, so this happens well inside the 1.1 s in which a tap is
            // ignored.
            PressBack();
            ASSERT_TRUE(StepUntil([] { return !Shown(NewMergeTipView::kPanelName); }, 0.5f));
            continue;
        }
        Advance(1.0f);
        EXPECT_FALSE(sheet->tapCloses()) << "a tap inside the first 1.1 s does nothing";
        // 1.0 s plus 0.15 s is 1.15 s, just past the 1.1 s gate, so the two checks enclose the
        // moment it opens.
        Advance(0.15f);
        EXPECT_TRUE(sheet->tapCloses());
        // Invokes the button's handler directly; the tap does not depend on where the pointer
        // would land.
        sheet->_maskBtn->onClick().Invoke();
        ASSERT_TRUE(StepUntil([] { return !Shown(NewMergeTipView::kPanelName); }, 1.0f));
    }
}

TEST_F(NewMergeBoardPanelsTest, TheBeautySheetUsesTheSweetheartLayoutWithItsTitle) {
    // Overrides the 20001 set by the fixture. The layout number 20001 expected below therefore
    // comes from the sheet's own mapping and is not simply the current theme.
    Theme(20004);
    NewMergeTipView* sheet = Open<NewMergeTipView>(NewMergeTipView::kPanelName);
    ASSERT_TRUE(sheet && sheet->layout());
    EXPECT_EQ(sheet->layoutShown(), 20001);
    EXPECT_TRUE(sheet->_layouts[1].content->gameObject()->activeSelf());
    // The layouts sit side by side in one panel, so showing one also means the others must be off.
    EXPECT_FALSE(sheet->_layouts[2].content->gameObject()->activeSelf());
    auto* title = sheet->_layouts[1].content->GetChild(0)->gameObject()->GetComponent<LocalizationText>();
    ASSERT_TRUE(title);
    // Compares the localisation key, not the displayed text, so the check does not depend on a
    // language.
    EXPECT_EQ(title->key(), "4070040");
    // Its layout has no fourth step: nothing to animate there.
    EXPECT_FALSE(sheet->layout()->steps[3]);
}

TEST_F(NewMergeBoardPanelsTest, TheGuideBlocksTouchesUntilItsBubbleHasSpoken) {
    auto* guide = Open<NewMergeForceGuideUIPanel>(NewMergeForceGuideUIPanel::kPanelName);
    ASSERT_TRUE(guide);
    Fire(1);
    EXPECT_TRUE(guide->forbidShown());
    // Step 1 uses the round mask, step 2 below the side-by-side one; maskShown tells which was
    // chosen.
    EXPECT_EQ(guide->maskShown(), guide->_circleMask.get());
    // The blocker's release follows the bubble and not the mask: at 0.9 s it is still up, and it
    // has to come down within the following second.
    Advance(0.9f);
    EXPECT_TRUE(guide->forbidShown()) << "the mask has arrived, the bubble is still coming";
    ASSERT_TRUE(StepUntil([&] { return !guide->forbidShown(); }, 1.0f));
    // Step 2 of the door group: the side-by-side mask and its drag demonstration.
    Fire(2, 0.9f);
    // A new step raises the blocker again, although step 1 had already released it.
    EXPECT_TRUE(guide->forbidShown());
    EXPECT_EQ(guide->maskShown(), guide->_mergeHMask.get());
    ASSERT_TRUE(StepUntil([&] { return !guide->forbidShown(); }, 2.0f));
    EXPECT_EQ(guide->dragLoops(), 1);
    // The scale sent with the step ends up on the mask itself.
    EXPECT_NEAR(guide->_mergeHMask->rect()->localScale().x, 0.9f, 1e-4);
    // A step the door group does not have keeps the blocker up.
    Fire(101);
    // Three seconds is longer than either step above was allowed for its release, so a blocker
    // still up now is being held and not just late.
    Advance(3.0f);
    EXPECT_TRUE(guide->forbidShown());
}

TEST_F(NewMergeBoardPanelsTest, FarmStep104ReleasesTouchesOnceTheMaskHasArrived) {
    // Step 104 belongs to the farm group, so the theme changes before the guide is opened.
    Theme(20000);
    auto* guide = Open<NewMergeForceGuideUIPanel>(NewMergeForceGuideUIPanel::kPanelName);
    ASSERT_TRUE(guide);
    Fire(104);
    EXPECT_FALSE(guide->_guideNodeTransform->gameObject()->activeSelf()) << "no bubble on step 104";
    // The release is enclosed between 0.45 s and 0.55 s: still blocked at the first check, free at
    // the second. With no bubble on this step there is nothing further to wait for.
    Advance(0.45f);
    EXPECT_TRUE(guide->forbidShown());
    Advance(0.1f);
    EXPECT_FALSE(guide->forbidShown());
}

TEST_F(NewMergeBoardPanelsTest, TheSkipEndsTheGuideAtStepFiveAndTheLiftedElementGoesBack) {
    // Starts at step 1 so that the 5 found at the end can only come from the skip.
    NewMergeManager::Instance().SetGuideStep(1);
    bool closed = false;
    auto* guide = Open<NewMergeForceGuideUIPanel>(NewMergeForceGuideUIPanel::kPanelName, [&] { closed = true; });
    ASSERT_TRUE(guide);
    // Parent and widget both have non-zero positions, so a move to another parent that lost the
    // offset would show up in the comparison.
    engine::RectTransform* home = RectNode("BoardBox", canvasRect, {100, 100}, {200, 300});
    engine::RectTransform* widget = RectNode("Widget", home, {60, 60}, {10, 20});
    // The world position, which must stay the same through both changes of parent even though the
    // local one may differ.
    const engine::Vector3 where = widget->position();
    // The event carries the widget as a plain Transform, hence the cast before it is wrapped.
    EventManager::Instance().FireObjectEvent(EventName::NotifyNewMergeShowTopWidget, EventObject(static_cast<engine::Transform*>(widget)));
    EXPECT_EQ(widget->parent(), guide->_topShow.get());
    EXPECT_EQ(widget->position(), where);
    Fire(1);
    // The skip is pressed after the blocker is down, as a player could first reach it then.
    ASSERT_TRUE(StepUntil([&] { return !guide->forbidShown(); }, 2.0f));
    guide->_guideNode->InvokeJumpCallback();
    EXPECT_TRUE(NewMergeManager::Instance().JumpOverGuide());
    EXPECT_EQ(NewMergeManager::Instance().GuideStep(), 5);
    // The widget's return is checked once the panel has reported its closing, since that is when
    // it must be back under its old parent.
    ASSERT_TRUE(StepUntil([&] { return closed; }, 1.0f));
    EXPECT_EQ(widget->parent(), home);
    EXPECT_EQ(widget->position(), where);
}

class NewMergeBubbleTest : public NewMergeBoardPanelsTest {
protected:
    // Shows a bubble dialog and posts its item from the show callback. The item may arrive later
    // than the panel, so the wait is for both; without that a test could press the button on a
    // dialog with no price. The callback given to ShowPanelAsync stands for the board's action and
    // counts into `ran`.
    template <class P>
    P* OpenWithItem(const char* name, std::string_view event, int gold) {
        // Cleared on each opening, so a test that opens several dialogs counts them separately.
        ran = 0;
        P* made = nullptr;
        NewMergeItemData item;
        item.Id = 4;
        item.Icon = "chain_4";
        item.Gold = gold;
        UIManager::Instance().ShowPanelAsync(name, {}, false, {}, [this] { ++ran; }, [&, item, event](UIPanel* p) {
            made = dynamic_cast<P*>(p);
            EventManager::Instance().PostObjectEvent(event, item);
        });
        EXPECT_TRUE(StepUntil([&] { return made && made->item(); }));
        return made;
    }
    int ran = 0;
};

TEST_F(NewMergeBubbleTest, AnExactPriceBuysTheItemAndLeavesNoCoins) {
    // The lowest balance that still buys: 25 coins for a price of 25, leaving 0.
    SetGold(25);
    auto* buy = OpenWithItem<NewMergeBuyBubbleUIPanel>(NewMergeBuyBubbleUIPanel::kPanelName, EventName::UpdateMergeBuyData, 25);
    ASSERT_TRUE(buy);
    EXPECT_EQ(buy->item()->Gold, 25);
    buy->_actionBtn->onClick().Invoke();
    // Read straight after the click, without a step: the coins are taken at once and not when the
    // dialog has closed.
    EXPECT_EQ(GameDataManager::Instance().UserData->GetItemCount(ItemType::Gold), 0);
    ASSERT_TRUE(StepUntil([] { return !Shown(NewMergeBuyBubbleUIPanel::kPanelName); }, 1.0f));
    // Checked after the dialog is gone, because the action is passed as its closing callback.
    EXPECT_EQ(ran, 1);
}

TEST_F(NewMergeBubbleTest, ShortOfCoinsTheShopOpensAndNothingIsTaken) {
    // One coin short of the price, the nearest balance that must be refused.
    SetGold(24);
    bool shopAsked = false;
    // A bare template under the shop's name is enough: building it sets the flag, which proves the
    // dialog asked for the shop without needing the shop's real content.
    engine::AssetStore::Instance().RegisterTemplate("Main/ShopUIPanel", [&shopAsked](engine::Transform* parent) {
        shopAsked = true;
        auto* root = StretchedRectNode("ShopUIPanel", parent);
        root->gameObject()->AddComponent<IgnoreTouchPanel>();
        return root->gameObject();
    });
    auto* buy = OpenWithItem<NewMergeBuyBubbleUIPanel>(NewMergeBuyBubbleUIPanel::kPanelName, EventName::UpdateMergeBuyData, 25);
    ASSERT_TRUE(buy);
    buy->_actionBtn->onClick().Invoke();
    ASSERT_TRUE(StepUntil([&] { return shopAsked; }, 1.0f));
    EXPECT_EQ(GameDataManager::Instance().UserData->GetItemCount(ItemType::Gold), 24);
    EXPECT_TRUE(Shown(NewMergeBuyBubbleUIPanel::kPanelName)) << "the dialog stays under the shop";
    // The board must not hand over the item, since nothing was paid.
    EXPECT_EQ(ran, 0);
}

TEST_F(NewMergeBubbleTest, CloseBackAndExpiryNeverRunTheBoardsAction) {
    SetGold(100);
    enum class Way { Close, Back, Expiry };
    // Two dialogs times three ways out gives six cases, all on the same 100 coins.
    for (bool buyPanel : {true, false})
        for (Way way : {Way::Close, Way::Back, Way::Expiry}) {
            const char* name = buyPanel ? NewMergeBuyBubbleUIPanel::kPanelName : NewMergePopBubbleUIPanel::kPanelName;
            // The two panel types need their common base here, for the conditional to have one
            // type and the close button to be reached the same way.
            NewMergeBubbleUIBase* panel =
                buyPanel ? static_cast<NewMergeBubbleUIBase*>(OpenWithItem<NewMergeBuyBubbleUIPanel>(
                               name, EventName::UpdateMergeBuyData, 25))
                         : OpenWithItem<NewMergePopBubbleUIPanel>(name, EventName::UpdateMergePopData, 25);
            ASSERT_TRUE(panel);
            if (way == Way::Close) panel->_closeBtn->onClick().Invoke();
            if (way == Way::Back) PressBack();
            // The expiry comes from outside the dialog, as an event and not as a press.
            if (way == Way::Expiry) EventManager::Instance().FireNameEvent(EventName::ForceCloseBubbleAlert);
            ASSERT_TRUE(StepUntil([name] { return !Shown(name); }, 1.0f)) << int(way);
            // Time for an action that would only run after the panel has gone, so that it cannot
            // slip past the check.
            Advance(0.2f);
            EXPECT_EQ(ran, 0) << (buyPanel ? "buy " : "pop ") << int(way);
        }
    // Checked once after all six cases: a single charge of 25 in any of them would leave less than
    // 100.
    EXPECT_EQ(GameDataManager::Instance().UserData->GetItemCount(ItemType::Gold), 100);
    // The pop itself runs it once and costs nothing.
    auto* pop = OpenWithItem<NewMergePopBubbleUIPanel>(NewMergePopBubbleUIPanel::kPanelName, EventName::UpdateMergePopData, 25);
    // Carries the same Gold value of 25 as the buy dialog, yet the balance below stays at 100.
    ASSERT_TRUE(pop);
    pop->_actionBtn->onClick().Invoke();
    ASSERT_TRUE(StepUntil([] { return !Shown(NewMergePopBubbleUIPanel::kPanelName); }, 1.0f));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(GameDataManager::Instance().UserData->GetItemCount(ItemType::Gold), 100);
}

}  // namespace
}  // namespace tessavel::testing
