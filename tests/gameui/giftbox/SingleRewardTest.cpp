// The gift-box view: drawing by the table onto its parts, paying once per request (a redraw pays
// nothing more), 16 and 17 drawn but not paid, the normal kinds flying off and the box kind hidden.
#include "gameui/giftbox/SingleReward.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/EventName.h"
#include "gameui/giftbox/GiftBoxContent.h"
#include "gameui/giftbox/RewardTips.h"
#include "gameui/giftbox/RewardViewServices.h"
#include "gameui/rewards/RewardTestSupport.h"

namespace tessavel::testing {
namespace {

// Draws rewards on one gift-box view built from the registered template and reads back the view's
// parts, the stored item counts and the dig count. A request goes in through the SetData overload
// taking a RewardConfig pointer, while the overload taking an item and a count stands for a redraw
// or a direct drawing. The same view is kept through a test, so later draws also show what earlier
// ones left behind. Neutral view services are installed before the view is built and again on
// teardown, so a count set by one test does not reach the next.
class SingleRewardTest : public RewardTest {
protected:
    SingleRewardTest() {
        RewardViewServices::Instance().InstallNeutral();
        RegisterGiftBoxTemplates(engine::AssetStore::Instance());
        // Collects the item types announced through UpdateItemCount from construction on, so a
        // test that expects the list to be empty also covers its own setup.
        EventManager::Instance().RegisterEvent<ItemType>(
            EventName::UpdateItemCount,
            EventManager::ValueHandler<ItemType>::From([this](const ItemType& t) { notified.push_back(t); }));
        auto tpl = engine::AssetStore::Instance().Load<engine::Template>(kSingleRewardKey);
        engine::GameObject* go = tpl ? tpl->Instantiate(canvasRect, false) : nullptr;
        if (tpl) engine::AssetStore::Instance().Release(tpl);
        // Stays null when the template does not load or lacks the component. A fatal assertion
        // cannot be used in a constructor, so each test asserts the view first.
        view = go ? go->GetComponent<SingleReward>() : nullptr;
        Step();
    }
    ~SingleRewardTest() override { RewardViewServices::Instance().InstallNeutral(); }
    int Item(ItemType t) const { return GameDataManager::Instance().UserData->GetItemCount(t); }
    // Reads x alone, so a scale differing between the axes would go unnoticed here.
    float IconScale() const { return view->itemIconImg->transform()->localScale().x; }

    SingleReward* view = nullptr;
    std::vector<ItemType> notified;
};

TEST_F(SingleRewardTest, GoldInTheNormalLookShowsCoinAndPaysSilently) {
    ASSERT_TRUE(view);
    // Starting from 10 rather than 0 shows that the reward is added to the balance: 10 + 250 =
    // 260.
    SetGold(10);
    const RewardConfig gold(0, 250);
    view->SetData(&gold, SingleRewardType::Box, {}, 0, false);
    EXPECT_EQ(view->drawing().icon, (RewardIcon{kCommonAtlas, "Coin"}));
    EXPECT_FLOAT_EQ(IconScale(), 1.4f);
    EXPECT_EQ(view->itemNumText->text(), "+250");
    EXPECT_TRUE(view->itemNumText->gameObject()->activeSelf());
    EXPECT_EQ(Item(ItemType::Gold), 260);
    EXPECT_TRUE(notified.empty()) << "the coin burst announces the gold, not the view";
    EXPECT_FALSE(view->root->gameObject()->activeSelf()) << "a box view waits for its panel";
}

TEST_F(SingleRewardTest, ARequestPaysOnceHoweverOftenItIsRedrawn) {
    ASSERT_TRUE(view);
    const RewardConfig hints(1, 3);
    view->SetData(&hints, SingleRewardType::Box, {}, 0, false);
    // The overload without a request finds 1 x 3 already paid by the request above, so the count
    // stays at 3 through both redraws.
    view->SetData(1, 3, 0, 0);  // a redraw of the same reward
    view->SetData(1, 3, 0, 0);
    EXPECT_EQ(Item(ItemType::Hint), 3);
    // Another request is paid again; so is another reward drawn directly.
    view->SetData(&hints, SingleRewardType::Box, {}, 0, false);
    // The same config object sent as a new request pays again, 3 + 3 = 6, so the request decides
    // and not the contents.
    EXPECT_EQ(Item(ItemType::Hint), 6);
    // 9 x 2 differs from the reward last drawn, so it is paid although no request came with it.
    view->SetData(9, 2, 0, 0);
    EXPECT_EQ(Item(ItemType::Magnet), 2);
}

TEST_F(SingleRewardTest, DecorationsAndDailyPiecesAreDrawnButNotPaid) {
    ASSERT_TRUE(view);
    struct Case {
        int item;
        ItemType type;
        const char* text;
        bool countShown;
    };
    // Both cases carry a count of 4, yet 16 shows no text. Since the view is reused, the second
    // case also needs the count hidden by the first to be switched on again.
    for (const Case& c :
         {Case{16, ItemType::ChristmasDecoration, "", false}, Case{17, ItemType::DailyPiece, "+4", true}}) {
        const RewardConfig r(c.item, 4);
        view->SetData(&r, SingleRewardType::Spin, {}, 0, false);
        EXPECT_EQ(Item(c.type), 0) << c.item;
        EXPECT_EQ(view->itemNumText->text(), c.text) << c.item;
        EXPECT_EQ(view->itemNumText->gameObject()->activeSelf(), c.countShown) << c.item;
        EXPECT_TRUE(view->itemObj->activeSelf()) << c.item;
        EXPECT_TRUE(view->root->gameObject()->activeSelf()) << "a spin view shows at once";
    }
}

TEST_F(SingleRewardTest, WandGoesToTheDigEventCount) {
    ASSERT_TRUE(view);
    // The dig event keeps its own wand count, so 4 + 3 must become 7 there while the user's
    // MagicWand count stays at 0.
    RewardViewServices::Instance().neutralDig().count = 4;
    const RewardConfig wand(12, 3);
    view->SetData(&wand, SingleRewardType::Box, {}, 0, false);
    EXPECT_EQ(RewardViewServices::Instance().neutralDig().count, 7);
    EXPECT_EQ(Item(ItemType::MagicWand), 0);
    EXPECT_EQ(view->itemNumText->text(), "+3");
}

TEST_F(SingleRewardTest, ChristmasScalesAndTheCountRaisedOnce) {
    ASSERT_TRUE(view);
    struct Case {
        int item, gold;
        float scale;
        float textRise;
    };
    auto* text = dynamic_cast<engine::RectTransform*>(view->itemNumText->transform());
    // Taken before the first draw, so each rise is measured from the layout's place and not from
    // the previous case.
    const float before = text->anchoredPosition().y;
    // Drawn one after another: the count is raised from the layout's place each time, not again.
    for (const Case& c :
         {Case{0, 1, 0.8f, 20}, Case{0, 3, 0.7f, 20}, Case{5, 0, 1.0f, 20}, Case{5, 0, 0.8f, 0}}) {
        // The look follows from the expected rise: 20 means Christmas and 0 means normal.
        const bool christmas = c.textRise != 0;
        RewardConfig r(c.item, 2);
        r.goldIconIndex = c.gold;
        view->SetData(&r, SingleRewardType::Box, {}, 0, christmas);
        EXPECT_FLOAT_EQ(IconScale(), c.scale) << c.item << "/" << c.gold;
        if (christmas) {
            EXPECT_EQ(view->itemNumText->fontSize(), 90);
        }
        EXPECT_FLOAT_EQ(text->anchoredPosition().y - before, c.textRise);
    }
}

TEST_F(SingleRewardTest, CountsAreDrawnWholeNotCutByTheirBox) {
    ASSERT_TRUE(view);
    // The count's line is taller than its box, the Christmas look's more so: drawn all the same.
    for (bool christmas : {false, true}) {
        const RewardConfig gold(0, 250);
        // Spin is used because its root shows at once, while a box view's root stays hidden until
        // its panel shows it.
        view->SetData(&gold, SingleRewardType::Spin, {}, 0, christmas);
        Step();
        // Text that is cut away for not fitting leaves no vertices, so a count above zero proves
        // that something is drawn.
        EXPECT_GT(view->itemNumText->GetMesh().currentVertCount(), 0) << "christmas " << christmas;
    }
    auto tpl = engine::AssetStore::Instance().Load<engine::Template>(kOneRewardTipKey);
    ASSERT_TRUE(tpl);
    engine::GameObject* go = tpl->Instantiate(canvasRect, false);
    engine::AssetStore::Instance().Release(tpl);
    auto* row = go->GetComponent<OneRewardTip>();
    ASSERT_TRUE(row);
    for (bool christmas : {false, true}) {
        row->Init(RewardConfig(1, 3), 0, {}, christmas);
        Step();
        // The tip row has a separate text for each look, and the one in use must be active before
        // its mesh says anything.
        engine::Text* shown = christmas ? row->countOutLineText.get() : row->countText.get();
        ASSERT_TRUE(shown->gameObject()->activeInHierarchy()) << "christmas " << christmas;
        EXPECT_GT(shown->GetMesh().currentVertCount(), 0) << "christmas " << christmas;
    }
}

TEST_F(SingleRewardTest, NoRequestOnlyResets) {
    ASSERT_TRUE(view);
    // Spin would show the root at once for a real reward, so a hidden root here comes from the
    // null request.
    view->SetData(nullptr, SingleRewardType::Spin, {}, 0, false);
    EXPECT_FALSE(view->root->gameObject()->activeSelf());
    EXPECT_FALSE(view->itemObj->activeSelf());
    EXPECT_EQ(Item(ItemType::Gold), 0);
}

TEST_F(SingleRewardTest, BoxClickedFliesToThePointAndFades) {
    ASSERT_TRUE(view);
    const RewardConfig hints(1, 1);
    view->SetData(&hints, SingleRewardType::Box, {}, 0, false);
    // A box view keeps its root hidden until its panel shows it, and no panel is present here.
    view->root->gameObject()->SetActive(true);
    // The flight takes a world point. Converting (300, -200) from the parent's space lets the end
    // be checked against the same numbers as a local position.
    const engine::Vector3 target = view->transform()->parent()->TransformPoint({300, -200, 0});
    view->BoxClicked(target);
    Advance(0.14f);
    EXPECT_FLOAT_EQ(view->transform()->localPosition().x, 0.0f) << "it waits 0.15 s";
    // 0.14 + 0.53 = 0.67 s in all, by which time the 0.15 s wait, the flight and the fade must be
    // over.
    Advance(0.53f);
    EXPECT_NEAR(view->transform()->localPosition().x, 300.0f, 0.5f);
    EXPECT_NEAR(view->transform()->localPosition().y, -200.0f, 0.5f);
    EXPECT_FLOAT_EQ(view->canvasGroup->alpha(), 0.0f);
}

}  // namespace
}  // namespace tessavel::testing
