// A chapter scene's buy button in a canvas, over the shipped decoration tables and atlas: its icon
// and price, the affordable look appearing and going with the balance (the effects at their child
// indices), frozen updates, a missing row, and the pulse, vanish and appear animations.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/EventName.h"
#include "home/HomeButtonsTestSupport.h"
#include "home/scene/DecorateBtnContent.h"
#include "home/scene/HGDecorateBtn.h"

namespace tessavel::testing {
namespace {

class HGDecorateBtnTest : public HomeButtonsTest {
protected:
    HGDecorateBtnTest() {
        RegisterDecorateBtnTemplates(engine::AssetStore::Instance());
        EXPECT_TRUE(LoadShippedTasks());
        template_ = engine::AssetStore::Instance().Load<engine::Template>(kDecorateBtnTemplate);
    }
    HGDecorateBtn* MakeButton(int decorationId) {
        if (!template_) return nullptr;
        engine::GameObject* go = template_->Instantiate(canvasRect);
        auto* btn = go->GetComponent<HGDecorateBtn>();
        Step();
        btn->InitViewByDecorateId(1, decorationId);
        return btn;
    }
    static int IndexOf(engine::Transform* parent, engine::GameObject* child) {
        for (int i = 0; i < parent->childCount(); ++i)
            if (parent->GetChild(i)->gameObject() == child) return i;
        return -1;
    }
    static void ShowStars(int stars) {
        SetStars(stars, stars);
        EventManager::Instance().FireNameEvent(QVObserver::Star_ShowChange);
    }

    std::shared_ptr<engine::Template> template_;
};

TEST_F(HGDecorateBtnTest, IconAndPriceComeFromTheTaskRow) {
    ASSERT_NE(DecorationTaskCFG::getVo(2002), nullptr) << "the shipped task table";
    HGDecorateBtn* btn = MakeButton(2002);
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->costCount(), DecorationTaskCFG::getVo(2002)->CostStarNumber);
    EXPECT_EQ(btn->priceText->text(), std::to_string(btn->costCount()));
    ASSERT_NE(btn->iconImg->sprite(), nullptr) << "drawn into the HelpGame atlas";
    EXPECT_EQ(btn->sprPath, "SpriteAtlas/HelpGame/deco_2002");

    // No row: no icon, price 0, so any balance counts as affording it.
    HGDecorateBtn* unknown = MakeButton(777001);
    ShowStars(0);
    EXPECT_EQ(unknown->costCount(), 0);
    EXPECT_EQ(unknown->iconImg->sprite(), nullptr);
    EXPECT_TRUE(unknown->affordableLook());
}

TEST_F(HGDecorateBtnTest, AffordableLookAppearsAndGoesWithTheBalance) {
    SetStars(0, 0);
    HGDecorateBtn* btn = MakeButton(2002);
    ASSERT_NE(btn, nullptr);
    const int price = btn->costCount();
    ASSERT_GT(price, 1);
    struct Step {
        int stars;
        bool affordable;
    };
    for (const Step s : {Step{price - 1, false}, Step{price, true}, Step{price + 4, true}, Step{price - 1, false}}) {
        SCOPED_TRACE(s.stars);
        ShowStars(s.stars);
        this->Step();
        EXPECT_EQ(btn->affordableLook(), s.affordable);
        if (!s.affordable) continue;
        engine::Transform* root = btn->rootTransform.get();
        engine::Transform* bg1 = root->Find("BG1");
        EXPECT_EQ(IndexOf(root, btn->bgParticle()), 1);
        EXPECT_EQ(IndexOf(root, bg1->gameObject()), 2);
        EXPECT_EQ(IndexOf(root, root->Find("BG2")->gameObject()), 3);
        EXPECT_EQ(IndexOf(bg1, btn->bgOutline()), 0);
        EXPECT_EQ(IndexOf(bg1, bg1->Find("Icon")->gameObject()), 1);
        EXPECT_EQ(bg1->childCount(), 3) << "one outline, however often it refreshes";
    }
    // Frozen: the look stays as it was whatever the balance does.
    btn->SetCanUpdateShow(false);
    ShowStars(price + 1);
    EXPECT_FALSE(btn->affordableLook());
}

TEST_F(HGDecorateBtnTest, PulseVanishAndAppear) {
    HGDecorateBtn* btn = MakeButton(2001);
    ASSERT_NE(btn, nullptr);
    btn->PlayDisAppear(HGDecorateBtn::kPulseTrigger);
    Advance(5.0f / 60.0f);
    EXPECT_NEAR(btn->GetRootScaleVal(), 0.6f, 0.02f);
    Advance(9.0f / 60.0f);
    EXPECT_NEAR(btn->GetRootScaleVal(), 1.0f, 0.01f);
    EXPECT_TRUE(btn->gameObject()->activeSelf());

    btn->PlayDisAppear("disappear_2");
    EXPECT_EQ(btn->playIdex, 2);
    // From scale 1: down to 0.6 in 5/60 s, up to 1.3 in 13/60 s, away in 10/60 s.
    Advance(0.05f + 13.0f / 60.0f);
    EXPECT_GT(btn->GetRootScaleVal(), 1.1f);
    Advance(0.22f);
    EXPECT_FALSE(btn->gameObject()->activeSelf()) << "the vanish ends with the button hidden";

    btn->gameObject()->SetActive(true);
    btn->PlayAppear();
    EXPECT_NEAR(btn->GetRootScaleVal(), 0.0f, 0.01f);
    Advance(0.52f);
    EXPECT_NEAR(btn->GetRootScaleVal(), 1.0f, 0.01f);
}

}  // namespace
}  // namespace tessavel::testing
