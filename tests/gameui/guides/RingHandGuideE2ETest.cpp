// `tessavel --demo ring` with the real first-level hand: on a fresh player the ring kind's guide
// speaks first, and once it is closed the ring board asks for its hand, the hand goes back and forth
// over the ring to turn, and closing it by a touch switches the level's automatic hint off.
#include <gtest/gtest.h>

#include <string>

#include "board/modes/RingFixture.h"
#include "demos/RingDemo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/ui/UIManager.h"
#include "gameui/guides/FirstLevelHandGuideUIPanel.h"
#include "gameui/guides/GuideContent.h"
#include "gameui/guides/GuideTypes.h"
#include "level/screen/GameScreenServices.h"

namespace tessavel {
namespace {

class RingHandGuideE2ETest : public testing::RingFixture {
protected:
    void SetUp() override {
        RingFixture::SetUp();
        placeRings = false;
        RegisterGuideTemplates(engine::AssetStore::Instance());
        TukuaiModeServices::Instance().SetHandGuide(&opener);
        engine::PlayerPrefs::DeleteAll();
        // A fresh player: no level kind's first-entry guide shown yet.
        GameScreenServices::Instance().SetKindGuides(&freshGuides);
    }
    void TearDown() override {
        engine::Input::Device::SetMouseButton(0, false);
        RingFixture::TearDown();
    }
    RunKindGuides freshGuides;
    static bool Shown(const char* name) { return UIManager::Instance().CheckPanelIsShow(name); }

    FirstLevelHandGuideOpener opener;
};

TEST_F(RingHandGuideE2ETest, TheGuideShowsOnEntryAndClosingItByATouchStopsTheAutomaticHint) {
    // The entry opens the in-level screen the guide stands over.
    int built = -1;
    BuildRingDemo({.rings = 6, .seed = 7u, .ready = nullptr, .done = [&](bool ok) { built = ok ? 1 : 0; }});
    ASSERT_TRUE(StepUntil([] { return Shown(guides::kSingleHandPanelName); })) << "the ring kind's guide";
    frames_.StepSeconds(1.0f);
    EXPECT_FALSE(Shown(guides::kFirstLevelHandPanelName)) << "the hand waits for it";
    engine::Input::Device::SetMousePosition({540, 300});
    engine::Input::Device::SetMouseButton(0, true);
    frames_.Step();
    engine::Input::Device::SetMouseButton(0, false);
    ASSERT_TRUE(StepUntil([] { return !Shown(guides::kSingleHandPanelName); }));
    ASSERT_TRUE(StepUntilBuilt(built));
    ASSERT_EQ(built, 1);
    LevelGameData* level = CurrentLevelGameData();
    ASSERT_TRUE(level);
    ASSERT_TRUE(StepUntil([] { return Shown(guides::kFirstLevelHandPanelName); }));
    auto* guide = dynamic_cast<FirstLevelHandGuideUIPanel*>(
        UIManager::Instance().FindPanel(guides::kFirstLevelHandPanelName));
    ASSERT_TRUE(guide);
    level->CanAutoHint = true;
    ASSERT_TRUE(StepUntil([&] { return guide->canClose(); }));
    frames_.StepSeconds(1.5f);
    ASSERT_TRUE(Shown(guides::kFirstLevelHandPanelName)) << "stays while nothing touches";
    EXPECT_TRUE(level->CanAutoHint);
    engine::Input::Device::SetMousePosition({540, 300});
    engine::Input::Device::SetMouseButton(0, true);
    frames_.Step();
    engine::Input::Device::SetMouseButton(0, false);
    ASSERT_TRUE(StepUntil([] { return !Shown(guides::kFirstLevelHandPanelName); }));
    ASSERT_TRUE(StepUntil([&] { return !level->CanAutoHint; }));
}

}  // namespace
}  // namespace tessavel
