// The day card on stepped frames over the difficulty dialog's fixture: the gold unlock at 150 and
// 149 coins, the depth look it takes from the carousel, and the reveal's touch blocker when the card
// goes while the reveal runs.
#include <gtest/gtest.h>

#include <algorithm>

#include "daily/calendar/CalendarContent.h"
#include "daily/calendar/DailyDayItem.h"
#include "engine/assets/Template.h"
#include "gameui/shell/AppUiTemplates.h"
#include "level/finish/DifficultyFixture.h"

namespace tessavel::testing {
namespace {

class DayCardTest : public DifficultyFixture {
protected:
    void SetUp() override {
        DifficultyFixture::SetUp();
        RegisterAppUiTemplates(engine::AssetStore::Instance());
        RegisterDailyCalendarTemplates(engine::AssetStore::Instance());
        StartData();
        gdm().dailyDataMgr()->SetMonths({March()});
        NetClock::Instance().SetSource([] { return DateTime(2026, 3, 10, 10); });
    }
    static LevelInfoDailyGroupData March() {
        LevelInfoDailyGroupData march{2026, 3, {}};
        for (int day = 1; day <= 31; ++day) {
            LevelInfoDailyData level;
            level.ID = 320260300 + day;
            level.LevelType = 2;
            level.Year = 2026;
            level.Month = 3;
            level.Day = day;
            march.levelList.push_back(level);
        }
        return march;
    }
    static const LevelInfoDailyData& Day(int day) { return *gdm().GetTargetLevelInfo(2026, 3, day); }
    DailyDayItem* Card(int day, bool useRv) {
        auto tpl = engine::AssetStore::Instance().Load<engine::Template>(DailyDayItem::kTemplate);
        EXPECT_TRUE(tpl);
        engine::GameObject* go = tpl ? tpl->Instantiate(canvas, false) : nullptr;
        DailyDayItem* card = go ? go->GetComponent<DailyDayItem>() : nullptr;
        EXPECT_TRUE(card);
        if (card) card->SetData(nullptr, day - 1, Day(day), useRv);
        frames_.Step(1.0f / 60.0f);
        return card;
    }
    static bool Unlocked(int id) {
        const auto& list = gdm().FragmentData->DailyLevelVideoUnlockList;
        return list && std::find(list->begin(), list->end(), id) != list->end();
    }
};

TEST_F(DayCardTest, AMissedDayCostsOneHundredFiftyCoins) {
    struct Case {
        int gold;
        bool unlocks;
        int goldAfter;
    };
    const Case cases[] = {{150, true, 0}, {149, false, 149}, {500, true, 350}};
    int day = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        user().UpdateItemCount(ItemType::Gold, c.gold - user().GetItemCount(ItemType::Gold), false, false);
        DailyDayItem* card = Card(day, false);
        ASSERT_TRUE(card);
        ASSERT_EQ(card->state(), calendar::CardState::LockedPast);
        EXPECT_TRUE(card->views().startGoldState->activeSelf()) << "the gold face";
        card->OnStartClick();
        frames_.Step(1.0f / 60.0f);
        EXPECT_EQ(user().GetItemCount(ItemType::Gold), c.goldAfter);
        EXPECT_EQ(Unlocked(Day(day).ID), c.unlocks);
        UIManager::Instance().RemovePanel("SelectDifficultyUIPanel", {}, false);
        engine::Destroy(card->gameObject());
        frames_.Step(1.0f / 60.0f);
        ++day;
    }
}

TEST_F(DayCardTest, DepthByDistanceFromTheCentre) {
    DailyDayItem* card = Card(10, true);
    ASSERT_TRUE(card);
    card->transform()->SetLocalPosition({2880, 0, 0});
    struct Case {
        float distance, alpha, yScale;
    };
    for (const Case& c : {Case{300, 1, 1}, Case{720, 0.75f, 0.95f}, Case{960, 0.5f, 0.9f}}) {
        card->SetOffset(2880 + c.distance);
        EXPECT_NEAR(card->Alpha(), c.alpha, 1e-5) << c.distance;
        EXPECT_NEAR(card->transform()->localScale().y, c.yScale, 1e-5) << c.distance;
        EXPECT_NEAR(card->Scale().y, 1.0f, 1e-5) << "the card itself scales, not its root";
    }
}

TEST_F(DayCardTest, ACardDestroyedDuringItsRevealFreesTheScreen) {
    gdm().levelSaveDataMgr()->DebugSetDailyLevelComplete(Day(5).ID);
    DailyDayItem* card = Card(5, true);
    ASSERT_TRUE(card);
    ASSERT_EQ(card->state(), calendar::CardState::Solved);
    bool called = false;
    card->ShowPolariodAnim([&] { called = true; });
    frames_.Step(1.0f / 60.0f);
    ASSERT_TRUE(UIManager::Instance().CheckPanelIsShow("IgnoreTouchPanel"));
    for (int i = 0; i < 30; ++i) frames_.Step(1.0f / 60.0f);
    engine::Destroy(card->gameObject());
    frames_.Step(1.0f / 60.0f);
    for (int i = 0; i < 300; ++i) frames_.Step(1.0f / 60.0f);
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow("IgnoreTouchPanel"));
    EXPECT_FALSE(called) << "a card that is gone does not finish its reveal";
}

TEST_F(DayCardTest, TheRevealEndsStampedAndCallsBack) {
    gdm().levelSaveDataMgr()->DebugSetDailyLevelComplete(Day(5).ID);
    DailyDayItem* card = Card(5, true);
    ASSERT_TRUE(card);
    bool called = false;
    card->ShowPolariodAnim([&] { called = true; });
    ASSERT_TRUE(StepUntil([&] { return called; }));
    EXPECT_TRUE(card->views().finishBg->activeSelf());
    EXPECT_TRUE(card->views().downloadBtn->gameObject()->activeSelf());
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow("IgnoreTouchPanel"));
}

}  // namespace
}  // namespace tessavel::testing
