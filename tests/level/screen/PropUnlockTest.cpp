// The prop unlock panel, the get-item pop-up and the top bar's padlock unlock on the composed game.
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "gameui/FunctionUnlcokManager.h"
#include "level/launch/LaunchFixture.h"
#include "level/screen/GameTopBar.h"
#include "level/screen/GetItemTip.h"
#include "level/screen/GetPropItem.h"
#include "level/screen/PropUnlockUIPanel.h"

namespace tessavel::testing {
namespace {

// A panel standing for the hand guide, which has not landed.
class HandGuideStandIn final : public UIPanel {};

// Each test drives the real panel classes on the composed game; the counters below belong to one
// test and are not reset between two calls of Open.
class PropUnlockTest : public LaunchTest {
protected:
    static PropUnlockUIPanel* Panel() {
        UIPanel* p = UIManager::Instance().FindPanel(PropUnlockUIPanel::kPanelName);
        // Null both when no such panel is open and when the panel found is of another type, so a
        // caller's null check covers both.
        return p ? dynamic_cast<PropUnlockUIPanel*>(p) : nullptr;
    }
    // Opens the panel as the entry sequence does; the close callback counts its runs and whether
    // the panel was still there.
    PropUnlockUIPanel* Open(ItemType item) {
        UIManager::Instance().ShowPanelAsync(
            PropUnlockUIPanel::kPanelName, {}, true, {},
            [this] {
                // Panel() is looked up inside the callback: a non-null result shows that the
                // callback ran before the panel was taken out of the manager.
                ++closes;
                closedWhileOpen = Panel() != nullptr;
            },
            [item](UIPanel* p) { static_cast<PropUnlockUIPanel*>(p)->UnlockProp(item); });
        if (!StepUntil([] { return Panel() != nullptr; })) return nullptr;
        return Panel();
    }
    int closes = 0;
    bool closedWhileOpen = false;
};

TEST_F(PropUnlockTest, EachPropGetsItsTextsAndIcon) {
    struct Case {
        ItemType item;
        int title, content;
    };
    for (const Case& c : {Case{ItemType::Hint, 2000035, 2000003}, Case{ItemType::MonoType, 2000034, 2000004}}) {
        PropUnlockUIPanel* panel = Open(c.item);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->_titleText->GetKey(), c.title);
        EXPECT_EQ(panel->_content->GetKey(), c.content);
        ASSERT_NE(panel->_propIconImage->sprite(), nullptr);
        // The icon is found by the item's number, so a changed ItemType value would also need a
        // renamed sprite.
        EXPECT_EQ(panel->_propIconImage->sprite()->name(), "IconProp_" + std::to_string(int(c.item)));
        UIManager::Instance().RemovePanel(PropUnlockUIPanel::kPanelName, {}, false);
        // The old panel has to be gone before the next case; otherwise Open would find it at once
        // and return the previous item's panel.
        ASSERT_TRUE(StepUntil([] { return Panel() == nullptr; }));
    }
}

TEST_F(PropUnlockTest, TheCloseCallbackRunsOnceBeforeThePanelGoesWhateverIsPressedAfter) {
    PropUnlockUIPanel* panel = Open(ItemType::Hint);
    ASSERT_NE(panel, nullptr);
    StepSeconds(1.0f);
    panel->ClosePanel();
    // These two come with no frame stepped since the first close, so the panel is still there and
    // has to ignore them itself.
    panel->ClosePanel();
    panel->OnKeyBack(1000);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(closedWhileOpen);
    ASSERT_TRUE(StepUntil([] { return Panel() == nullptr; }));
    // Asked again after the removal, since the panel's going must not run the callback a second
    // time.
    EXPECT_EQ(closes, 1);

    // The back key alone closes it too, once.
    panel = Open(ItemType::MonoType);
    ASSERT_NE(panel, nullptr);
    // The counter goes on from the first panel: one run there plus one here makes 2, although the
    // key is pressed twice.
    panel->OnKeyBack(1000);
    panel->OnKeyBack(1000);
    EXPECT_EQ(closes, 2);
}

TEST_F(PropUnlockTest, AScaledGetItemPopUpPeaksAt24TimesRestsAt2AndRemovesItself) {
    auto tpl = engine::AssetStore::Instance().Load<engine::Template>(GetPropItem::kTemplateKey);
    ASSERT_TRUE(tpl);
    engine::GameObject* go = tpl->Instantiate(UIManager::Instance().rootCanvas(), false);
    ASSERT_NE(go, nullptr);
    // The reference turns empty when the object is destroyed, which is how the end of the test
    // sees that the pop-up removed itself.
    engine::Ref<engine::GameObject> alive(go);
    // The pop-up's parts are looked up by name, so the template must keep these names.
    ASSERT_NE(go->transform()->Find(GetPropItem::kIconName), nullptr);
    ASSERT_NE(go->transform()->Find(GetPropItem::kCountName), nullptr);
    go->GetComponent<GetPropItem>()->SetScaleMode();
    float peak = 0;
    // Twelve frames of 1/60 s cover the first 0.2 s. The peak lies somewhere inside, so the scale
    // is read after every frame and the largest kept; 2.4 is 1.2 times the resting 2.
    for (int i = 0; i < 12; ++i) {
        frames_->Step(1.0f / 60.0f);
        peak = std::max(peak, go->transform()->localScale().x);
    }
    EXPECT_NEAR(peak, 2.4f, 0.05f);
    StepSeconds(0.2f);
    EXPECT_NEAR(go->transform()->localScale().x, 2.0f, 0.01f);
    // 0.2 + 0.2 + 1.2 = 1.6 s after the start the pop-up must have destroyed itself.
    StepSeconds(1.2f);
    EXPECT_FALSE(alive) << "gone after its rise";
}

TEST_F(PropUnlockTest, ThePadlockUnlockOpensTheBadgesAndTheHandGuideOnThatButton) {
    ASSERT_NE(MakeLevel({}), nullptr);
    // Hint unlocked by the rules but its unlock not yet shown: still padlocked.
    class Done final : public IMainPathIndex {
        int GetCurrentCanPlayIndex() const override { return -1; }
    } done;
    FunctionUnlcokManager::Instance().SetMainPathIndex(&done);
    // One flag false and the other true give a padlocked hint and an open preview on the same bar,
    // so both paths can be tried in turn.
    gdm().FragmentData->HaveShowPropHintUnlockAnim = false;
    gdm().FragmentData->HaveShowPropPreviewUnlockAnim = true;
    // With two hints owned, the hidden badge below is due to the padlock and not to an empty
    // count.
    gdm().UserData->SetItemCount(ItemType::Hint, 2);
    GameTopBar* bar = AddGameTopBar(UIManager::Instance().rootCanvas());
    frames_->Step(1.0f / 60.0f);
    // The bar takes its padlock state from the flags here, so they must be set before this call.
    bar->ResetTopBar(0);
    ASSERT_TRUE(bar->hintLocked());
    EXPECT_FLOAT_EQ(bar->_hintIconCanvasGroup->alpha(), GameTopBar::kLockedAlpha);
    EXPECT_FALSE(bar->_hintNormal->gameObject()->activeSelf()) << "no badge while padlocked";
    ASSERT_FALSE(bar->previewLocked());
    // The preview has no padlock to open: nothing happens, no guide.
    bar->PlayPreviewSpineUnlockAnim();
    StepSeconds(1.0f);
    // The guide opens asynchronously, so a panel that is still loading would count as opened too.
    EXPECT_FALSE(UIManager::Instance().IsLoading(GameTopBar::kHandGuidePanel) ||
                 UIManager::Instance().CheckPanelIsShow(GameTopBar::kHandGuidePanel));
    engine::AssetStore::Instance().RegisterTemplate(
        std::string(UIManager::kTemplatePrefix) + GameTopBar::kHandGuidePanel, [](engine::Transform* parent) {
            auto* go = engine::GameObject::CreateWith<engine::RectTransform>(GameTopBar::kHandGuidePanel, parent);
            go->AddComponent<HandGuideStandIn>();
            return go;
        });
    std::vector<engine::Vector3> guided;
    int flips = 0;
    // Both handlers write to locals by reference, so they are unregistered at the end of the test
    // before those locals go.
    auto onGuide = EventManager::ValueHandler<engine::Vector3>::From([&](const engine::Vector3& p) { guided.push_back(p); });
    auto onFlip = EventManager::Handler::From([&](const EventObject&) { ++flips; });
    EventManager::Instance().RegisterEvent<engine::Vector3>(EventName::SingleHandGuidePosition, onGuide);
    EventManager::Instance().RegisterEvent(EventName::ShowFlipHand, onFlip);
    // The entry sequence sets the flag when the unlock panel is created, then plays the unlock.
    gdm().FragmentData->HaveShowPropHintUnlockAnim = true;
    bar->PlayHintSpineUnlockAnim();
    // The icon is at full alpha within the call itself, while the padlock stays until its
    // animation has played.
    EXPECT_FLOAT_EQ(bar->_hintIconCanvasGroup->alpha(), 1.0f);
    // The sequence by time: still locked at 0.5 s, open with its badge at 0.8 s, the hand guide up
    // at 1.0 s.
    StepSeconds(0.5f);
    EXPECT_TRUE(bar->hintLocked());
    StepSeconds(0.3f);
    EXPECT_FALSE(bar->hintLocked());
    EXPECT_TRUE(bar->_hintNormal->gameObject()->activeSelf());
    StepSeconds(0.2f);
    EXPECT_TRUE(UIManager::Instance().CheckPanelIsShow(GameTopBar::kHandGuidePanel));
    EXPECT_EQ(flips, 1);
    ASSERT_EQ(guided.size(), 1u) << "the hand guide is told where the hint button is";
    // Both are world positions, so the comparison holds wherever the bar lies in the canvas.
    EXPECT_LT((guided[0] - bar->_hintBtn->transform()->position()).magnitude(), 0.01f);
    EventManager::Instance().UnRegisterEvent<engine::Vector3>(EventName::SingleHandGuidePosition, onGuide);
    EventManager::Instance().UnRegisterEvent(EventName::ShowFlipHand, onFlip);
}

TEST_F(PropUnlockTest, AGetItemEventShowsThePopUpAndAddsTheCoinsHalfASecondLater) {
    ASSERT_NE(MakeLevel({}), nullptr);
    GameTopBar* bar = AddGameTopBar(UIManager::Instance().rootCanvas());
    frames_->Step(1.0f / 60.0f);
    // The test needs only the difference, so it does not depend on how much gold the player starts
    // with.
    const int gold = gdm().UserData->GetItemCount(ItemType::Gold);
    EventManager::Instance().FireObjectEvent(EventName::GameGetItemSuccess, ItemType::Gold);
    // Found without stepping a frame: the pop-up is made inside the event call, already in scale
    // mode.
    GetPropItem* item = bar->GetComponentInChildren<GetPropItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->scaleMode());
    auto* count = item->transform()->Find(GetPropItem::kCountName)->gameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(count->text(), "+ 20");
    // No coins at 0.45 s and all 20 at 0.55 s, which pins the payment to half a second after the
    // event.
    StepSeconds(0.45f);
    EXPECT_EQ(gdm().UserData->GetItemCount(ItemType::Gold), gold);
    StepSeconds(0.1f);
    EXPECT_EQ(gdm().UserData->GetItemCount(ItemType::Gold), gold + 20);
}


TEST_F(PropUnlockTest, AGetItemTipShowsUpToItsSlotsAndRemovesItselfAfterItsPhases) {
    struct Case {
        int count;
        int shown;
        float gone;  // seconds: 0.5 fade-in, 0.2 per sprite beyond the first, 0.5 to the end
    };
    // With five slots, 8 items show 5 sprites and last 0.5 + 4 * 0.2 + 0.5 = 1.8 s; 3 items last
    // 1.4 s. With 0 items nothing is added for sprites, which leaves 1.0 s.
    for (const Case& c : {Case{0, 0, 1.0f}, Case{3, 3, 1.4f}, Case{8, 5, 1.8f}}) {
        SCOPED_TRACE(c.count);
        GetItemTip* tip = AddGetItemTip(UIManager::Instance().rootCanvas(), 5);
        ASSERT_NE(tip, nullptr);
        engine::Ref<engine::GameObject> alive(tip->gameObject());
        tip->ShowGetItemTip("Piece", c.count, ItemType::Hint, {0, 0, 0}, 40);
        EXPECT_EQ(tip->activeSprites(), c.shown);
        // The text gives the full count even when the slots cut the sprites short: 8 reads "+8"
        // beside 5 sprites.
        EXPECT_EQ(tip->_getItemTipText->GetText(), "+" + std::to_string(c.count));
        EXPECT_EQ(tip->itemType(), ItemType::Hint);
        // The tip is checked 0.1 s before and 0.1 s after its expected end.
        StepSeconds(c.gone - 0.1f);
        EXPECT_TRUE(alive) << "still in its phases";
        StepSeconds(0.2f);
        EXPECT_FALSE(alive);
    }
}

}  // namespace
}  // namespace tessavel::testing
