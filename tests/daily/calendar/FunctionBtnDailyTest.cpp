// The calendar's home button: its two red dots under both rule sets, and the day number that
// changes within a frame when the network clock crosses midnight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "daily/calendar/CalendarContent.h"
#include "daily/calendar/FunctionBtnDaily.h"
#include "engine/assets/Template.h"
#include "gameui/FunctionUnlcokManager.h"
#include "gameui/HomeFeatureButtons.h"
#include "gameui/shell/AppUiTemplates.h"
#include "level/finish/DifficultyFixture.h"
#include "support/MainPathDoubles.h"

namespace tessavel::testing {
namespace {

// Places the calendar's home button on a test canvas and reads its child nodes back by name, with
// the date, the month's levels and the finished days all set by the test. The fixture feeds the
// network clock from a field, so assigning that field moves time with no real waiting. One test
// rewrites the saved state and asks for the dots directly, and the other only steps frames and
// lets the button notice the new date. Level ids are built from the date in two places that must
// agree, or a finished day would not match its level.
LevelInfoDailyGroupData CalendarMonth(int year, int month, int days) {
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
// Must stay the same formula as in CalendarMonth: 8 April 2026 gives 300000000 + 20260000 + 400 +
// 8 = 320260408.
int CalendarId(int year, int month, int day) { return 300000000 + year * 10000 + month * 100 + day; }

class FunctionBtnDailyTest : public DifficultyFixture {
protected:
    void SetUp() override {
        DifficultyFixture::SetUp();
        RegisterAppUiTemplates(engine::AssetStore::Instance());
        RegisterDailyCalendarTemplates(engine::AssetStore::Instance());
        StartData();
        // The config has to be written before LoadConfig below reads it.
        WriteContent("Config/FunctionUnlock.txt", R"({"9": {"ShowLevel": 1, "UnlockLevel": 2}})");
        FunctionUnlcokManager::Instance().ResetForTests();
        // The manager gets a pointer to path_, not a number, so the index set further down counts
        // without another call.
        FunctionUnlcokManager::Instance().SetMainPathIndex(&path_);
        bool loaded = false;
        // The load reports back through its callback, so frames are stepped until the flag turns.
        FunctionUnlcokManager::Instance().LoadConfig([&] { loaded = true; });
        ASSERT_TRUE(StepUntil([&] { return loaded; }));
        // Index 6 lies past both the show level 1 and the unlock level 2 written above.
        path_.index = 6;
        gdm().KeepGameData.SetHaveInternet(true);
        // The first-time guides have run.
        gdm().FragmentData->HaveShowDailyIconUnlockAnim = true;
        gdm().FragmentData->NewDailyHaveShowDailyIconUnlockAnim = true;
        // The source reads now_ on each call, which is why a test can turn the day by assigning
        // the field.
        NetClock::Instance().SetSource([this] { return now_; });
    }
    void TearDown() override {
        // The clock source captures this fixture and the manager points at path_, so both are let
        // go before the fixture ends.
        NetClock::Instance().SetSource({});
        FunctionUnlcokManager::Instance().ResetForTests();
        DifficultyFixture::TearDown();
    }

    // Returns null when the template or the component is missing. EXPECT is used because ASSERT
    // cannot return from a function with a result, so callers assert the pointer. The one frame
    // stepped here is enough for the day number to be readable on return.
    FunctionBtnDaily* Place() {
        auto tpl = engine::AssetStore::Instance().Load<engine::Template>(HomeFeatureButtonKey(FunctionType::Daily));
        EXPECT_TRUE(tpl);
        engine::GameObject* go = tpl ? tpl->Instantiate(canvas, false) : nullptr;
        frames_.Step(1.0f / 60.0f);
        return go ? go->GetComponent<FunctionBtnDaily>() : nullptr;
    }
    // Reads the node's own flag, not its parents', and a child that is not found counts as not
    // shown.
    static bool Shown(FunctionBtnDaily* b, const char* name) {
        engine::Transform* t = b->transform()->Find(name);
        return t && t->gameObject()->activeSelf();
    }
    static std::string DayText(FunctionBtnDaily* b) {
        engine::Transform* t = b->transform()->Find("DayText");
        auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : std::string("<none>");
    }

    TestMainPathIndex path_{};
    DateTime now_{2026, 4, 8, 10};
};

// One button serves all the cases, so each case must set everything the dots depend on before it
// asks for them.
TEST_F(FunctionBtnDailyTest, RedDotsUnderBothRuleSets) {
    struct Case {
        const char* name;
        DateTime now;
        int days;  // levels in the month's table
        std::vector<int> done;
        bool entered;
        // Expected state of RedPoint and RedPointStatic; no case expects both at once.
        bool red, still;
    };
    const Case cases[] = {
        // New rules (from April 2026): the month as a whole.
        {"new: today open", {2026, 4, 8, 10}, 30, {1, 2, 3}, true, true, false},
        {"new: today done, the 3rd still open", {2026, 4, 8, 10}, 30, {1, 2, 4, 5, 6, 7, 8}, true, false, true},
        {"new: every day up to today done", {2026, 4, 8, 10}, 30, {1, 2, 3, 4, 5, 6, 7, 8}, true, false, false},
        {"new: no level today", {2026, 4, 8, 10}, 5, {}, false, false, false},
        {"new: never entered makes no dot", {2026, 4, 8, 10}, 30, {1, 2, 3, 4, 5, 6, 7, 8}, false, false, false},
        // Old rules (before April 2026): today's level, and the first visit.
        {"old: never entered, today done", {2026, 3, 10, 10}, 31, {10}, false, true, false},
        {"old: entered, today open", {2026, 3, 10, 10}, 31, {9}, true, true, false},
        {"old: entered, today done, earlier days open", {2026, 3, 10, 10}, 31, {10}, true, false, false},
        {"old: entered, no level today", {2026, 3, 10, 10}, 5, {}, true, false, false},
        {"old: never entered, no level today", {2026, 3, 10, 10}, 5, {}, false, true, false},
    };
    FunctionBtnDaily* b = Place();
    ASSERT_TRUE(b);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        now_ = c.now;
        // A table of 5 days with the clock on the 8th or the 10th is how the cases without a level
        // today are made.
        gdm().dailyDataMgr()->SetMonths({CalendarMonth(c.now.Year(), c.now.Month(), c.days)});
        // Cases share a month, so earlier completions are wiped first: the first case finishes the
        // 3rd, which the second needs open. All 31 ids are cleared, whatever the length of the
        // table.
        for (int day = 1; day <= 31; ++day)
            gdm().RemoveCompleteLevelList(CalendarId(c.now.Year(), c.now.Month(), day), false);
        for (int day : c.done)
            gdm().levelSaveDataMgr()->DebugSetDailyLevelComplete(CalendarId(c.now.Year(), c.now.Month(), day));
        gdm().FragmentData->HaveEnterDaily = c.entered;
        // Called directly, so the dots are checked without stepping a frame.
        b->UpdateRedPoint();
        EXPECT_EQ(Shown(b, "RedPoint"), c.red);
        EXPECT_EQ(Shown(b, "RedPointStatic"), c.still);
    }
}

TEST_F(FunctionBtnDailyTest, TheDayNumberTurnsAtMidnightWithinAFrame) {
    // Both months are listed, since the clock crosses from one to the other.
    gdm().dailyDataMgr()->SetMonths({CalendarMonth(2026, 3, 31), CalendarMonth(2026, 4, 30)});
    now_ = DateTime(2026, 3, 31, 23, 59, 59);
    FunctionBtnDaily* b = Place();
    ASSERT_TRUE(b);
    EXPECT_EQ(DayText(b), "31");
    // A frame with the clock unchanged must leave the number alone.
    frames_.Step(1.0f / 60.0f);
    EXPECT_EQ(DayText(b), "31") << "still the 31st";
    now_ = DateTime(2026, 4, 1, 0, 0, 0);
    frames_.Step(1.0f / 60.0f);
    EXPECT_EQ(b->day(), 1);
    EXPECT_EQ(DayText(b), "1") << "the first frame after midnight";
    // A second change of day, this time inside a month, shows that the button keeps watching the
    // clock after its first turn.
    now_ = DateTime(2026, 4, 2, 0, 0, 1);
    frames_.Step(1.0f / 60.0f);
    EXPECT_EQ(DayText(b), "2");
}

}  // namespace
}  // namespace tessavel::testing
