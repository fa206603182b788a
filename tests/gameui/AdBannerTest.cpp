// The banner spacer: its height from the banner's (or, ad-free, the stored one), the board views
// told once when it changes, and its logo shown exactly while no paid banner is on screen.
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/UiComponents.h"
#include "engine/ui/LayoutElement.h"
#include "framework/EventName.h"
#include "framework/ManagerFrameDriver.h"
#include "framework/widgets/WidgetTestSupport.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/seams/AppServices.h"
#include "gameui/AdBanner.h"

namespace tessavel::testing {
namespace {

class HeightAds final : public IAds {
public:
    float height = 0;
    void Init(engine::Behaviour*) override {}
    bool CanPlayIntAd() const override { return false; }
    void CheckAdTimeOut() override {}
    void SetBannerShow(bool) override {}
    float BannerHeight() const override { return height; }
    void DestroyBannerAndInt() override {}
    void Destroy() override {}
    void UpdateAppMuted() override {}
    void CheckLoadBanner() override {}
    void CheckLoadInt() override {}
    void CheckLoadRv() override {}
};

class AdBannerTest : public widgettest::WidgetTest {
protected:
    void SetUp() override {
        MakeRoot(1080, 1920, {0, 0, 1080, 1920});
        engine::RegisterUiComponents();
        // Posted events are delivered by the framework's frame steps.
        ManagerFrameDriver::AddFrameworkSteps();
        ManagerFrameDriver::Instance().Install();
        GameDataManager& data = GameDataManager::Instance();
        data.ResetForTests();
        data.UserData = std::make_unique<UserData>();
        data.UserData->ShowAd = true;
        data.BaseData = std::make_unique<BaseData>();
        AppServices::Instance().SetAds(&ads);
        EventManager::Instance().RegisterEvent(EventName::UpdateViewHeight,
                                               EventManager::Handler::From([this](const EventObject&) { ++viewHeights; }));
    }
    void TearDown() override {
        ManagerFrameDriver::Instance().Uninstall();
        ManagerFrameDriver::Instance().ClearSteps();
        AppServices::Instance().ResetForTests();
        GameDataManager::Instance().ResetForTests();
    }
    AdBanner* Build() {
        AdBanner* banner = BuildAdBanner(root);
        frames.Step();
        frames.Step();
        return banner;
    }
    float RectHeight(AdBanner* banner) const { return banner->_rectTransform->rect().height; }

    HeightAds ads;
    int viewHeights = 0;
};

TEST(AdBannerHeight, FollowsTheBannerOrTheStoredHeight) {
    struct Case {
        bool showAd;
        float banner, stored, target;
    } cases[] = {
        {true, 0, 0, 172},      // no banner height known yet
        {true, 0, 141, 172},    // the stored height is only for ad-free mode
        {true, 137, 0, 141},    // the banner and 4 units
        {false, 137, 0, 172},   // ad-free with nothing stored
        {false, 0, 141, 145},   // ad-free: the last measured banner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.showAd << " " << c.banner << " " << c.stored);
        EXPECT_EQ(AdBannerTargetHeight(c.showAd, c.banner, c.stored), c.target);
    }
}

TEST_F(AdBannerTest, StartsAt172AndTakesTheMeasuredHeightOnce) {
    AdBanner* banner = Build();
    EXPECT_FLOAT_EQ(banner->Height(), 172);
    EXPECT_FLOAT_EQ(RectHeight(banner), 172);
    EXPECT_EQ(viewHeights, 0) << "nothing changed, nothing to refit";

    ads.height = 137;
    EventManager::Instance().FireNameEvent(EventName::AdBannerHeightUpdate);
    EventManager::Instance().FireNameEvent(EventName::AdBannerHeightUpdate);
    frames.Step();
    frames.Step();
    EXPECT_FLOAT_EQ(banner->Height(), 141);
    EXPECT_FLOAT_EQ(RectHeight(banner), 141);
    EXPECT_EQ(viewHeights, 1) << "one refit for one change";
    // Its bottom stays on the screen's bottom; its top centre is where reward effects end.
    const engine::Vector3 top = banner->GetTopCenterPosition();
    const engine::Vector3 bottom = banner->_rectTransform->TransformPoint({0, 0, 0});
    EXPECT_GT(top.y, bottom.y);
}

TEST_F(AdBannerTest, AdFreeUsesTheStoredHeight) {
    GameDataManager::Instance().UserData->ShowAd = false;
    GameDataManager::Instance().BaseData->AdBannerHeight = 141;
    ads.height = 300;  // a live banner does not count in ad-free mode
    AdBanner* banner = Build();
    EXPECT_FLOAT_EQ(banner->Height(), 145);
    EXPECT_EQ(viewHeights, 1);
}

TEST_F(AdBannerTest, LogoShowsWhileNoPaidBannerIsOnScreen) {
    AdBanner* banner = Build();
    engine::GameObject* logo = banner->_logo.get();
    ASSERT_TRUE(logo);
    EXPECT_TRUE(logo->activeSelf());
    GameDataManager::Instance().SetBannerState(true);
    EXPECT_FALSE(logo->activeSelf()) << "a paid banner covers the band";
    EventManager::Instance().FireValueEvent<bool>(EventName::UpdateBannerInfoVisible, true);
    EXPECT_TRUE(logo->activeSelf()) << "the bool event sets it directly";
    GameDataManager::Instance().SetBannerState(false);
    EXPECT_TRUE(logo->activeSelf());
    // Disabled, it hears nothing.
    banner->gameObject()->SetActive(false);
    GameDataManager::Instance().SetBannerState(true);
    EXPECT_TRUE(logo->activeSelf());
}

}  // namespace
}  // namespace tessavel::testing
