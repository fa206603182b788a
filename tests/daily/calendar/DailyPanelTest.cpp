// The calendar panel opened on stepped frames: its layout on a long screen and on a usual one, and
// a month's end passing while it is open (the cards it binds afterwards still read its month).
#include <gtest/gtest.h>

#include "daily/calendar/CalendarContent.h"
#include "daily/calendar/CalendarRules.h"
#include "daily/calendar/DailyUIPanel.h"
#include "engine/render/Screen.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Sprite.h"
#include "framework/assets/AssetTypeOf.h"
#include "gameui/shell/AppUiTemplates.h"
#include "level/finish/DifficultyFixture.h"

namespace tessavel::testing {
namespace {

LevelInfoDailyGroupData PanelMonth(int year, int month, int days) {
    LevelInfoDailyGroupData group{year, month, {}};
    for (int day = 1; day <= days; ++day) {
        LevelInfoDailyData level;
        level.ID = 300000000 + year * 10000 + month * 100 + day;
        level.LevelType = 2;
        level.Year = year;
        level.Month = month;
        level.Day = day;
        group.levelList.push_back(level);
    }
    return group;
}

class DailyPanelTest : public DifficultyFixture {
protected:
    void SetUp() override {
        DifficultyFixture::SetUp();
        RegisterAppUiTemplates(engine::AssetStore::Instance());
        RegisterDailyCalendarTemplates(engine::AssetStore::Instance());
        StartData();
        gdm().dailyDataMgr()->SetMonths({PanelMonth(2026, 2, 28), PanelMonth(2026, 3, 31), PanelMonth(2026, 4, 30)});
        NetClock::Instance().SetSource([this] { return now_; });
    }
    void TearDown() override {
        NetClock::Instance().SetSource({});
        engine::Screen::ResetForTests();
        DifficultyFixture::TearDown();
    }
    // The panel opened, its deck played out.
    DailyUIPanel* Open() {
        auto* panel = dynamic_cast<DailyUIPanel*>(UIManager::Instance().ShowPanel(DailyUIPanel::kPanelName, {}, false));
        EXPECT_TRUE(panel);
        if (!panel) return nullptr;
        EXPECT_TRUE(StepUntil([] { return UIManager::Instance().CheckPanelIsShow(DailyUIPanel::kRefreshPanel); }));
        EXPECT_TRUE(StepUntil([] { return !UIManager::Instance().CheckPanelIsShow(DailyUIPanel::kRefreshPanel); }));
        for (int i = 0; i < 10; ++i) frames_.Step(1.0f / 60.0f);
        return panel;
    }

    DateTime now_{2026, 3, 10, 10};
};

TEST_F(DailyPanelTest, ALongScreenLowersTheTitleAndShowsTheFillers) {
    struct Case {
        const char* name;
        int width, height;
        bool longScreen;
    };
    const Case cases[] = {{"9:16", 1080, 1920, false}, {"9:19.5", 1080, 2340, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Screen::SetSize(c.width, c.height);
        DailyUIPanel* panel = Open();
        ASSERT_TRUE(panel);
        const DailyPanelViews& v = panel->views();
        ASSERT_TRUE(v.titleRoot && v.topFiller && v.extraTopFiller && v.extraBottomFiller);
        EXPECT_NEAR(v.titleRoot->localPosition().y, c.longScreen ? DailyUIPanel::kLongScreenTitleY : -10.0f, 1e-3);
        EXPECT_FLOAT_EQ(v.topFiller->minHeight(), c.longScreen ? DailyUIPanel::kLongScreenTopFiller : 0.0f);
        EXPECT_EQ(v.extraTopFiller->activeSelf(), c.longScreen);
        EXPECT_EQ(v.extraBottomFiller->activeSelf(), c.longScreen);
        // The column gives the fillers their height (the frame's layout pass, which stepped frames
        // leave out): the carousel starts that much lower.
        engine::LayoutRebuilder::RebuildPending();
        const auto* filler = static_cast<const engine::RectTransform*>(v.topFiller->transform());
        EXPECT_NEAR(filler->rect().height, c.longScreen ? DailyUIPanel::kLongScreenTopFiller : 0.0f, 0.5f);
        UIManager::Instance().RemovePanel(DailyUIPanel::kPanelName, {}, false);
        for (int i = 0; i < 5; ++i) frames_.Step(1.0f / 60.0f);
    }
}

TEST_F(DailyPanelTest, AMonthsEndWhileOpenLeavesItsMonthReadable) {
    now_ = DateTime(2026, 3, 31, 23, 59, 50);
    DailyUIPanel* panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->selectMonth().Month, 3);
    DailyCarousel* list = panel->views().list;
    ASSERT_TRUE(list);
    ASSERT_EQ(list->itemCount(), 31);
    // Midnight: the first query of April lists it anew (the home button's red dot, here).
    now_ = DateTime(2026, 4, 1, 0, 0, 1);
    ASSERT_EQ(gdm().GetDailyLevelList().size(), 3u);
    // Scrolling to the month's other end binds cards from the month the panel holds.
    list->MoveToItem(2);
    frames_.Step(1.0f / 60.0f);
    ASSERT_NE(list->ShownCard(2), nullptr);
    EXPECT_EQ(list->ShownCard(2)->day().Day, 3);
    EXPECT_EQ(list->ShownCard(2)->day().Month, 3);
    list->MoveToItem(28);
    frames_.Step(1.0f / 60.0f);
    ASSERT_NE(list->ShownCard(30), nullptr);
    EXPECT_EQ(list->ShownCard(30)->day().ID, 320260331);
}

// Each holiday theme's card frame is found in the shipped content under the key the panel keeps.
TEST_F(DailyPanelTest, EveryHolidayThemeFindsItsCardFrame) {
    for (int theme : {11, 12, 13}) {
        SCOPED_TRACE(theme);
        const char* key = calendar::ThemedCardKey(theme);
        ASSERT_TRUE(key);
        EXPECT_TRUE(engine::AssetStore::Instance().Exists(key, AssetTypeOf<engine::Sprite>::type)) << key;
    }
}

}  // namespace
}  // namespace tessavel::testing
