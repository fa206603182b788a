// The discover screen's tab, bottom spacer and adventure banner, on small trees of their own.
#include <string>
#include <vector>

#include "LevelListFixture.h"
#include "engine/text/Text.h"
#include "framework/ui/RectNodes.h"
#include "progression/lists/DiscoverBannerAdventure.h"
#include "progression/lists/DiscoverTabBtn.h"
#include "progression/lists/DiscoverTabViewBottom.h"

namespace tessavel::testing {
namespace {

// Adds only a tab builder to the list fixture. The spacer and the banner are built inside their
// own tests, on the same canvas.
class DiscoverComponentsTest : public LevelListFixture {
protected:
    // The label is a child of the tab, which is why the tests find it with GetComponentInChildren.
    // The component under test is added last and given its button and text through Assign, so
    // every tab handed back is ready for SetTabData. The width passed in is what GetWidth later
    // reports.
    DiscoverTabBtn* MakeTab(float width) {
        auto* rt = RectNode("Tab", canvas.get(), {width, 90}, {120, 0});
        auto* button = rt->gameObject()->AddComponent<engine::Button>();
        auto* label = RectNode("Name", rt, {width, 90});
        label->gameObject()->AddComponent<engine::Text>();
        auto* text = label->gameObject()->AddComponent<LocalizationText>();
        auto* tab = rt->gameObject()->AddComponent<DiscoverTabBtn>();
        tab->Assign(button, text);
        return tab;
    }
};

TEST_F(DiscoverComponentsTest, TheChosenTabIsGreenAndCannotBeTappedAgain) {
    DiscoverTabBtn* tab = MakeTab(200);
    auto* button = tab->gameObject()->GetComponent<engine::Button>();
    auto* text = tab->gameObject()->GetComponentInChildren<LocalizationText>();
    // Starts at a value no tab here has as its type, so the later check for 3 proves that the
    // callback ran.
    int chosen = -1;
    engine::Vector3 at{};
    // The tab's type and the current type are both 3, which makes it the chosen one. The key of -1
    // leaves the label's text key alone.
    tab->SetTabData(
        3, -1, 3, [&](int type) { chosen = type; }, [&](engine::Vector3 p) { at = p; }, true);
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(text->Color(), DiscoverTabBtn::kSelectedColor);
    EXPECT_EQ(tab->GetBtnType(), 3);
    EXPECT_TRUE(tab->showTop());
    EXPECT_FLOAT_EQ(tab->GetWidth(), 200.0f);

    // Another type becomes current, so the same tab is released without being filled again.
    tab->UpdateTabState(1);
    EXPECT_TRUE(button->interactable());
    EXPECT_EQ(text->Color(), DiscoverTabBtn::kNormalColor);

    // One tap reports twice: the type goes to the first callback and the tab's position to the
    // second.
    tab->OnTabClick();
    EXPECT_EQ(chosen, 3);
    EXPECT_EQ(at, tab->transform()->position());
}

TEST_F(DiscoverComponentsTest, ATabKeyIsAppliedAndANegativeKeyKeepsTheTextsOwn) {
    DiscoverTabBtn* tab = MakeTab(200);
    auto* text = tab->gameObject()->GetComponentInChildren<LocalizationText>();
    // The key goes in as a number and is read back as text, hence "11" below.
    text->SetKey(11);
    tab->SetTabData(0, -1, 1, {}, {}, false);
    EXPECT_EQ(text->key(), "11");
    tab->SetTabData(0, 12, 1, {}, {}, false);
    EXPECT_EQ(text->key(), "12");
}

TEST_F(DiscoverComponentsTest, TheBottomSpacerTakesItsChildPlusMarginAndSpacing) {
    auto* spacer = RectNode("Bottom", canvas.get(), {1080, 10});
    auto* child = RectNode("Child", spacer, {1000, 200});
    // The spacer starts 10 high and is resized only when Start runs, so the frame step has to come
    // before the checks.
    spacer->gameObject()->AddComponent<DiscoverTabViewBottom>();
    frames_.Step(1.0f / 60);  // Start
    // 255 in all: 30 above the child, 200 for the child and 25 left below it.
    const float height = 200 + 30 + 25;
    EXPECT_FLOAT_EQ(spacer->rect().height, height);
    // Measured from the spacer's centre: 127.5 up to the top edge, less the 30 margin and half the
    // child's height, gives -2.5.
    EXPECT_FLOAT_EQ(child->anchoredPosition().y, height / 2 - 30 - 100);
    // The child's top edge sits 30 below the spacer's.
    EXPECT_FLOAT_EQ(spacer->rect().yMax() - (child->anchoredPosition().y + 100), 30.0f);
}

TEST_F(DiscoverComponentsTest, TheBannerScalesItsTitlesToItsWidth) {
    auto* banner = RectNode("Banner", canvas.get(), {1030, 400});
    auto* button = banner->gameObject()->AddComponent<engine::Button>();
    auto* title = RectNode("Title", banner, {600, 80}, {-100, 60});
    title->gameObject()->AddComponent<engine::Text>();
    auto* subTitle = RectNode("SubTitle", banner, {500, 120}, {-50, -40});
    subTitle->gameObject()->AddComponent<engine::Text>();
    auto* view = banner->gameObject()->AddComponent<DiscoverBannerAdventure>();
    view->Assign(button, title, subTitle);

    // Half of 1030, so sizes, positions and font limits all halve: 40 becomes 20 and 70 becomes
    // 35.
    view->CheckItemWidth(515);
    EXPECT_EQ(title->sizeDelta(), (engine::Vector2{300, 40}));
    EXPECT_EQ(title->anchoredPosition(), (engine::Vector2{-50, 30}));
    EXPECT_EQ(subTitle->sizeDelta(), (engine::Vector2{250, 60}));
    EXPECT_EQ(subTitle->anchoredPosition(), (engine::Vector2{-25, -20}));
    EXPECT_EQ(title->gameObject()->GetComponent<engine::Text>()->resizeTextMaxSize(), 20);
    EXPECT_EQ(subTitle->gameObject()->GetComponent<engine::Text>()->resizeTextMaxSize(), 35);
    // Whole numbers, truncated: 600 / 1030 × 40 = 23.3, × 70 = 40.8.
    view->CheckItemWidth(600);
    // The factor applies to the full-size limit of 40, not to the 20 left by the previous call, so
    // repeated calls do not compound.
    EXPECT_EQ(title->gameObject()->GetComponent<engine::Text>()->resizeTextMaxSize(), 23);
    EXPECT_EQ(subTitle->gameObject()->GetComponent<engine::Text>()->resizeTextMaxSize(), 40);
}

TEST_F(DiscoverComponentsTest, TheBannerTapAsksForTheAdventurePanelAndItsFailureIsLogged) {
    auto* banner = RectNode("Banner", canvas.get(), {1030, 400});
    auto* button = banner->gameObject()->AddComponent<engine::Button>();
    auto* view = banner->gameObject()->AddComponent<DiscoverBannerAdventure>();
    // The titles may be null here because the tap path does not use them.
    view->Assign(button, nullptr, nullptr);
    view->OnBgClick();
    // The panel request runs over several frames, so its outcome can be read only once loading has
    // ended.
    ASSERT_TRUE(
        StepUntil([&] { return !UIManager::Instance().IsLoading(DiscoverBannerAdventure::kPanelName); }));
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(DiscoverBannerAdventure::kPanelName));
    bool logged = false;
    // The fixture clears its errors at the end of SetUp, so a match comes from this test. Only the
    // panel's name is looked for, which leaves the message wording free.
    for (const std::string& e : errors)
        logged = logged || e.find(DiscoverBannerAdventure::kPanelName) != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace tessavel::testing
