// The decoration buttons together on the offscreen screen: the entrance with its red point and a
// part-filled progress bar, the star counter, and a buy button in its affordable look. The
// picture is checked where each shows its colour, and saved when TESSAVEL_SCREENSHOT_DIR is set.
#include <gtest/gtest.h>

#include "engine/ui/RectTransformUtility.h"
#include "home/HelpBtnRoot.h"
#include "home/HomeButtonsTestSupport.h"
#include "home/HomeDecorationContent.h"
#include "home/MainBtn_Help.h"
#include "home/PieceBar.h"
#include "home/scene/DecorateBtnContent.h"
#include "home/scene/HGDecorateBtn.h"

namespace tessavel::testing {
namespace {

class HomeButtonsPictureTest : public HomeButtonsTest {
protected:
    engine::GameObject* Place(const char* key, engine::Vector2 at) {
        auto made = engine::AssetStore::Instance().Load<engine::Template>(key);
        EXPECT_NE(made, nullptr) << key;
        if (!made) return nullptr;
        engine::GameObject* go = made->Instantiate(canvasRect);
        static_cast<engine::RectTransform*>(go->transform())->SetAnchoredPosition(at);
        kept_.push_back(made);
        return go;
    }
    // The screen pixel `offset` screen pixels from an object's place (y grows upwards).
    engine::Color32 At(engine::Transform* t, engine::Vector2 offset = {0, 0}) const {
        const engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(nullptr, t->position()) + offset;
        return offscreen->ReadPixel(int(p.x), kHeight - 1 - int(p.y));
    }
    std::vector<std::shared_ptr<engine::Template>> kept_;
};

TEST_F(HomeButtonsPictureTest, EntranceCounterAndAffordableBuyButton) {
    ASSERT_TRUE(LoadShippedTasks());
    RegisterHomeDecorationTemplates(engine::AssetStore::Instance());
    RegisterDecorateBtnTemplates(engine::AssetStore::Instance());
    SceneOneSells({2, 2, 3, 5});
    Progress().mHadDecoratedIdList = std::vector<std::int32_t>{1004};
    SetStars(5, 5);
    Save().HaveShowEntranceGuide = true;

    engine::GameObject* entrance = Place(kHelpBtnRootTemplate, {-250, 300});
    engine::GameObject* bar = Place(kPieceBarTemplate, {250, 700});
    engine::GameObject* buy = Place(kDecorateBtnTemplate, {250, 250});
    ASSERT_TRUE(entrance && bar && buy);
    Step();
    buy->GetComponent<HGDecorateBtn>()->InitViewByDecorateId(1, 1001);
    Advance(0.6f);

    MainBtn_Help* view = entrance->GetComponent<HelpBtnRoot>()->mainBtn_Help.get();
    ASSERT_TRUE(view->_redPoint->activeSelf());
    EXPECT_EQ(view->_redPointText->text(), "2");
    EXPECT_EQ(view->_progressText->text(), "1/4");
    auto* btn = buy->GetComponent<HGDecorateBtn>();
    ASSERT_TRUE(btn->affordableLook());
    EXPECT_EQ(bar->GetComponent<PieceBar>()->_coinCountAnim->currentCount(), 5);
    frames.Step(0.0f);
    Shot("home-decoration-buttons.png");

    // The red point is red (beside its number), the progress fill green, the glow round the buy
    // button's plate warmer than the ground.
    const engine::Color32 red = At(view->_redPoint->transform(), {-22, 0});
    EXPECT_GT(red.r, 180);
    EXPECT_LT(red.g, 120);
    engine::RectTransform* fill = view->_progressFront.get();
    const engine::Vector2 fillLeft = engine::RectTransformUtility::WorldToScreenPoint(nullptr, fill->position());
    const engine::Color32 green =
        offscreen->ReadPixel(int(fillLeft.x + fill->sizeDelta().x / 2), kHeight - 1 - int(fillLeft.y));
    EXPECT_GT(green.g, green.r);
    EXPECT_GT(green.g, green.b);
    const engine::Color32 glow = At(btn->bgParticle()->transform(), {-100, 0});
    const engine::Color32 ground = At(btn->bgParticle()->transform(), {-200, 0});
    EXPECT_LT(int(glow.b) + 30, int(ground.b));
    EXPECT_GE(int(glow.r) + 10, int(ground.r));
}

}  // namespace
}  // namespace tessavel::testing
