// The calendar's month list, month grid and new month's announcement on stepped frames: the list's
// months, height, placement and scroll by calendar, its taps and closes; the grid's rows, blanks,
// grey future days, marks, month steps and day tap; the announcement's picture and texts by month,
// its answers and the close button's move.
#include <gtest/gtest.h>

#include <optional>

#include "daily/calendar/CalendarProgressFixture.h"
#include "daily/calendar/DailyCalendarNewUIPanel.h"
#include "daily/calendar/DailyNewMonthUIPanel.h"
#include "daily/calendar/DailySelectMonthUIPanel.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/assets/SpriteKeeper.h"

namespace tessavel::testing {
namespace {

// Opens the month list, the month grid and the new month's notice one at a time, and drives them
// by calling their buttons and handlers directly. What a panel sends out lands in the fixture's
// fields: months and days through event handlers, closes and answers through the callbacks given
// at opening. Panels open and close over several frames, so each helper steps frames before it
// returns, and a test steps a few more before it expects a panel gone. The lists and counts add up
// over a whole test, so expected values include earlier openings.
class PickerPanelTest : public CalendarProgressFixture {
protected:
    void SetUp() override {
        CalendarProgressFixture::SetUp();
        // The handlers are fields so that TearDown can hand the very same objects back when it
        // unregisters them.
        EventManager::Instance().RegisterEvent<MonthItem>(EventName::SelectMonth, selectHandler_);
        EventManager::Instance().RegisterEvent<SelectDailyData>(EventName::SelectDailyDayAndJump, jumpHandler_);
    }
    void TearDown() override {
        EventManager::Instance().UnRegisterEvent<MonthItem>(EventName::SelectMonth, selectHandler_);
        EventManager::Instance().UnRegisterEvent<SelectDailyData>(EventName::SelectDailyDayAndJump, jumpHandler_);
        // A test stopped by a failed ASSERT can leave its panel open, so all three are removed by
        // name here. The frames after it let the removal finish while the fixture's fields, which
        // the callbacks write to, still exist.
        for (const char* name : {DailySelectMonthUIPanel::kPanelName, DailyCalendarNewUIPanel::kPanelName,
                                 DailyNewMonthUIPanel::kPanelName})
            UIManager::Instance().RemovePanel(name, {}, false);
        Frames(3);
        CalendarProgressFixture::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) frames_.Step(kFrame);
    }
    // Steps whole frames until the time is covered. The small margin keeps a rounding error in the
    // sum from adding one frame too many.
    void Wait(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) frames_.Step(kFrame);
    }

    // The month list opened as the calendar opens it, on `shown`, under a button at `at`.
    DailySelectMonthUIPanel* OpenList(MonthItem shown, engine::Vector3 at = {0, 0, 0}) {
        // Stays null until the opening callback has run, which is what the wait below looks for.
        DailySelectMonthUIPanel* opened = nullptr;
        UIManager::Instance().ShowPanelAsync(
            DailySelectMonthUIPanel::kPanelName, {}, false, {}, [this] { ++listClosed; },
            [&opened, shown, at](UIPanel* panel) {
                // The event is fired from the opening callback, once the panel exists to hear it.
                // It carries the opener's position and the month shown, which the list needs for
                // its place and its scroll.
                opened = dynamic_cast<DailySelectMonthUIPanel*>(panel);
                EventManager::Instance().FireObjectEvent(EventName::ShowSelectMonth, SelectMonthData{at, shown});
            });
        EXPECT_TRUE(StepUntil([&] { return opened != nullptr; }));
        Frames(3);  // its start, then the scroll a frame later
        return opened;
    }
    // Unlike the other two panels the grid opens within the call and takes its month as an
    // argument. A failed cast returns null, and callers assert on that.
    DailyCalendarNewUIPanel* OpenGrid(MonthItem month) {
        auto* panel = dynamic_cast<DailyCalendarNewUIPanel*>(
            UIManager::Instance().ShowPanel(DailyCalendarNewUIPanel::kPanelName, {}, false, month));
        EXPECT_TRUE(panel);
        Frames(2);
        return panel;
    }
    DailyNewMonthUIPanel* OpenNotice() {
        DailyNewMonthUIPanel* opened = nullptr;
        UIManager::Instance().ShowPanelAsync(
            DailyNewMonthUIPanel::kPanelName, {}, false, {}, {},
            [&opened](UIPanel* panel) { opened = dynamic_cast<DailyNewMonthUIPanel*>(panel); },
            [this](bool confirmed) { answers.push_back(confirmed); });
        EXPECT_TRUE(StepUntil([&] { return opened != nullptr; }));
        Frames(1);
        return opened;
    }
    // The list holds views only for rows near the screen, so a null result means that the row is
    // not on screen.
    static DailySelectMonthItem* Row(DailySelectMonthUIPanel* panel, int index) {
        return dynamic_cast<DailySelectMonthItem*>(panel->views().list->GetCellViewAtDataIndex(index));
    }
    static std::string Label(const DailyButton* cell) { return cell->dayText()->text(); }

    // Counts closes over all openings in one test, which is why the expected number climbs 1, 2,
    // 3.
    int listClosed = 0;
    std::vector<MonthItem> selected;
    std::vector<SelectDailyData> jumps;
    std::vector<bool> answers;

private:
    EventManager::ValueHandler<MonthItem> selectHandler_ =
        EventManager::ValueHandler<MonthItem>::From([this](const MonthItem& m) { selected.push_back(m); });
    EventManager::ValueHandler<SelectDailyData> jumpHandler_ =
        EventManager::ValueHandler<SelectDailyData>::From([this](const SelectDailyData& d) { jumps.push_back(d); });
};

// Each case sets the calendar and the clock first and opens the list afterwards, then removes it
// so that the next case starts from a new panel.
TEST_F(PickerPanelTest, TheMonthListByCalendar) {
    struct Case {
        const char* name;
        std::vector<LevelInfoDailyGroupData> months;
        DateTime now;
        MonthItem shown;
        size_t rows;
        MonthItem first, last;
        float height;  // 0: the template's eight rows
        int scrolledTo;
    };
    // A row takes 170 and the frame 60, so one month gives 230. Growth stops at eight rows, 1420,
    // and the 17 months of the long calendar get that same height.
    const float full = 8 * 170 + 60;
    std::vector<LevelInfoDailyGroupData> long_;
    // k counts months from zero: 2024 * 12 + 10 gives year 2024 and month 10 + 1, November, and
    // 2026 * 12 + 2 gives March 2026. That makes 17 months, with June 2025 at index 7.
    for (int k = 2024 * 12 + 10; k <= 2026 * 12 + 2; ++k) long_.push_back(ProgressMonth(k / 12, k % 12 + 1, 28));
    // A month that is not listed leaves the list at its top, row 0, and a calendar without months
    // still yields one row for the current month.
    const Case cases[] = {
        {"a calendar starting this month", {ProgressMonth(2026, 4, 30)}, {2026, 4, 20, 10}, {2026, 4}, 1,
         {2026, 4}, {2026, 4}, 230, 0},
        {"November two years back, now in March", long_, {2026, 3, 10, 10}, {2025, 6}, 17, {2024, 11},
         {2026, 3}, full, 7},
        {"the opener's month not listed", long_, {2026, 3, 10, 10}, {2023, 1}, 17, {2024, 11}, {2026, 3}, full, 0},
        {"an empty calendar shows the current month alone", {}, {2026, 4, 20, 10}, {2026, 4}, 1, {2026, 4},
         {2026, 4}, 230, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gdm().dailyDataMgr()->SetMonths(c.months);
        now_ = c.now;
        DailySelectMonthUIPanel* panel = OpenList(c.shown);
        ASSERT_TRUE(panel);
        const auto& months = panel->months();
        ASSERT_EQ(months.size(), c.rows);
        EXPECT_EQ(months.front().Year, c.first.Year);
        EXPECT_EQ(months.front().Month, c.first.Month);
        EXPECT_EQ(months.back().Year, c.last.Year);
        EXPECT_EQ(months.back().Month, c.last.Month);
        EXPECT_FLOAT_EQ(panel->views().scrollRoot->sizeDelta().y, c.height);
        RecyclingList* list = panel->views().list;
        // The wanted scroll is held between the two ends of the list. The inner max keeps the
        // upper bound from going below zero when the rows fit the view, as std::clamp needs its
        // bounds in order.
        const float expected = std::clamp(calendar::MonthListScroll(c.scrolledTo, list->viewportLength()), 0.0f,
                                          std::max(0.0f, list->ScrollSize()));
        EXPECT_NEAR(list->ScrollPosition(), expected, 0.5f);
        // The expected value comes from the same rule the calendar uses, so this checks on its own
        // that the list really moved.
        if (c.scrolledTo > 0) {
            EXPECT_GT(list->ScrollPosition(), 0.0f) << "scrolled to the shown month";
        }
        // The row scrolled to is on screen, named by its month.
        const MonthItem& at = months[size_t(c.scrolledTo)];
        if (DailySelectMonthItem* row = Row(panel, c.scrolledTo)) {
            // Month names are texts numbered from 2040001, so April is 2040004, followed by the
            // year.
            EXPECT_EQ(row->text()->text(), Text(2040000 + at.Month) + " " + std::to_string(at.Year));
            EXPECT_FALSE(row->highlight()->activeSelf());
        } else {
            // Records the failure without leaving the loop, so the panel is still removed and the
            // next case still runs.
            ADD_FAILURE() << "row " << c.scrolledTo << " not on screen";
        }
        UIManager::Instance().RemovePanel(DailySelectMonthUIPanel::kPanelName, {}, false);
        Frames(3);
    }
}

// Opened away from the origin, so a list that ignored its opener's position would show up.
TEST_F(PickerPanelTest, TheListStandsUnderItsOpener) {
    DailySelectMonthUIPanel* panel = OpenList({2026, 4}, {120, 300, 0});
    ASSERT_TRUE(panel);
    // No UI camera here: the world point is the screen point, and the canvas's own space.
    const engine::Vector3 at = panel->views().scrollRoot->localPosition();
    // localPosition is measured in the parent's space, so the expected point has to be converted
    // into that same rectangle.
    const auto* parent = dynamic_cast<const engine::RectTransform*>(panel->views().scrollRoot->parent());
    ASSERT_TRUE(parent);
    engine::Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, {120, 300}, nullptr, local);
    EXPECT_NEAR(at.x, local.x, 0.01f);
    // The list hangs 45 units below the opener's point.
    EXPECT_NEAR(at.y, local.y - 45, 0.01f);
}

TEST_F(PickerPanelTest, ARowTapSendsOnlyAnotherMonthAndEveryCloseCallsBack) {
    // Listed: February to April 2026, April shown.
    DailySelectMonthUIPanel* panel = OpenList({2026, 4});
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->months().size(), 3u);
    DailySelectMonthItem* april = Row(panel, 2);
    ASSERT_TRUE(april);
    // A tap on the month already shown sends no event but still closes the list.
    april->OnTap();
    EXPECT_TRUE(selected.empty()) << "the month shown sends nothing";
    EXPECT_TRUE(IsOpen(DailySelectMonthUIPanel::kPanelName)) << "the close comes on the next frame";
    Frames(3);
    EXPECT_FALSE(IsOpen(DailySelectMonthUIPanel::kPanelName));
    EXPECT_EQ(listClosed, 1);

    panel = OpenList({2026, 4});
    ASSERT_TRUE(panel);
    DailySelectMonthItem* february = Row(panel, 0);
    ASSERT_TRUE(february);
    // The press lights the row after 0.1 s; letting go puts it out.
    february->OnPress();
    // 0.05 s is short of the delay; with the next 0.1 s the press has lasted about 0.15 s and the
    // row lights.
    Wait(0.05f);
    EXPECT_FALSE(february->highlight()->activeSelf());
    Wait(0.1f);
    EXPECT_TRUE(february->highlight()->activeSelf());
    february->OnRelease();
    EXPECT_FALSE(february->highlight()->activeSelf());
    february->OnPress();
    february->OnRelease();
    // Waits past the 0.1 s delay, so a timer that outlived the release would light the row and be
    // caught.
    Wait(0.2f);
    EXPECT_FALSE(february->highlight()->activeSelf()) << "a cancelled press lights nothing";
    february->OnTap();
    // The month is sent in the tap itself, before any frame is stepped.
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].Year, 2026);
    EXPECT_EQ(selected[0].Month, 2);
    Frames(3);
    EXPECT_FALSE(IsOpen(DailySelectMonthUIPanel::kPanelName));
    EXPECT_EQ(listClosed, 2);

    // The close button and the back key close it too, once.
    panel = OpenList({2026, 4});
    ASSERT_TRUE(panel);
    // Both closes are asked for before a frame passes, and the callback may still run only once.
    panel->views().closeBtn->Press();
    panel->OnKeyBack(1000);
    Frames(3);
    EXPECT_FALSE(IsOpen(DailySelectMonthUIPanel::kPanelName));
    EXPECT_EQ(listClosed, 3);
    // Still the single month from February's tap: closing by button or key selects nothing.
    EXPECT_EQ(selected.size(), 1u);
}

// Weeks start on Sunday and the rows follow from blanks plus days: April 2026 has 3 + 30 = 33
// cells, so 5 rows, while August has 6 + 31 = 37 and needs all 6.
TEST_F(PickerPanelTest, TheGridByMonth) {
    struct Case {
        const char* name;
        MonthItem month;
        int rows;
        int blanks;      // before day 1
        // The steps stop at the ends of the listed months. August lies past the last one, so it
        // can only step back.
        bool previous;   // enabled
        bool next;
    };
    // Listed: February to April 2026 (now 20 April).
    const Case cases[] = {
        {"a 28-day February from a Sunday, the first month", {2026, 2}, 4, 0, false, true},
        {"March", {2026, 3}, 5, 0, true, true},
        {"April, the last listed month", {2026, 4}, 5, 3, true, false},
        {"August, from a Saturday", {2026, 8}, 6, 6, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DailyCalendarNewUIPanel* panel = OpenGrid(c.month);
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->views().dateText->text(), Text(2040000 + c.month.Month) + " " + std::to_string(c.month.Year));
        // Rows in use come first and the remaining ones are hidden, so a four-row February hides
        // rows 4 and 5.
        for (int r = 0; r < 6; ++r) EXPECT_EQ(panel->rowShown(r), r < c.rows) << "row " << r;
        // A blank cell hides its number and takes no tap.
        for (int i = 0; i < c.blanks; ++i) {
            EXPECT_FALSE(panel->cell(0, i)->dayText()->gameObject()->activeSelf());
            EXPECT_FALSE(panel->cell(0, i)->tappable());
        }
        // Day 1 directly after the blanks proves that there are no more of them than expected.
        EXPECT_EQ(Label(panel->cell(0, c.blanks)), "1");
        EXPECT_EQ(panel->views().previousBtn->interactable(), c.previous);
        // A step that is not available is drawn at half strength as well as disabled.
        EXPECT_FLOAT_EQ(panel->views().previousGroup->alpha(), c.previous ? 1.0f : 0.5f);
        EXPECT_EQ(panel->views().nextBtn->interactable(), c.next);
        EXPECT_FLOAT_EQ(panel->views().nextGroup->alpha(), c.next ? 1.0f : 0.5f);
        UIManager::Instance().RemovePanel(DailyCalendarNewUIPanel::kPanelName, {}, false);
        Frames(3);
    }
}

TEST_F(PickerPanelTest, TodayIsMarkedAndTappableTomorrowGreyAndInert) {
    SetDone(2026, 4, 20);  // days 1 to 20 done
    DailyCalendarNewUIPanel* panel = OpenGrid({2026, 4});
    ASSERT_TRUE(panel);
    // 1 April 2026 is a Wednesday: day d stands at index 2 + d.
    auto at = [&](int day) { return panel->cell((2 + day) / 7, (2 + day) % 7); };
    DailyButton* today = at(20);
    DailyButton* tomorrow = at(21);
    EXPECT_EQ(today->day(), 20);
    EXPECT_TRUE(today->tappable());
    EXPECT_TRUE(today->completeMark()->activeSelf());
    // Days up to today use the dark grey 0x33, future days the lighter 0x97. The extra parentheses
    // keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(today->dayText()->color(), (engine::Color{0x33 / 255.0f, 0x33 / 255.0f, 0x33 / 255.0f, 1}));
    EXPECT_EQ(tomorrow->day(), 21);
    EXPECT_FALSE(tomorrow->tappable());
    EXPECT_FALSE(tomorrow->completeMark()->activeSelf());
    EXPECT_EQ(tomorrow->dayText()->color(), (engine::Color{0x97 / 255.0f, 0x97 / 255.0f, 0x97 / 255.0f, 1}));
    EXPECT_FLOAT_EQ(tomorrow->background()->color().a, 0.0f);
    // Calls the handler directly, so the cell itself has to refuse a future day even when a click
    // reaches it.
    tomorrow->OnClick();
    EXPECT_TRUE(jumps.empty()) << "a future day does nothing";

    // A step back to March and forward again redraws the month.
    panel->PreviousMonth();
    EXPECT_EQ(panel->selectMonth(), 3);
    // In March this cell is the 1st, which was not completed: only April's days were set above.
    EXPECT_FALSE(panel->cell(0, 0)->completeMark()->activeSelf());
    panel->NextMonth();
    EXPECT_EQ(panel->selectMonth(), 4);

    DailyButton* tenth = at(10);
    // One tap does three things checked below: it sends the date, keeps it in the game data and
    // closes the grid.
    tenth->OnClick();
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_EQ(jumps[0].Year, 2026);
    EXPECT_EQ(jumps[0].Month, 4);
    EXPECT_EQ(jumps[0].Day, 10);
    const SelectDailyData& kept = gdm().KeepGameData.SelectDailyData;
    // Folding year, month and day into one number compares the whole date at once.
    EXPECT_EQ(kept.Year * 10000 + kept.Month * 100 + kept.Day, 20260410);
    Frames(3);
    EXPECT_FALSE(IsOpen(DailyCalendarNewUIPanel::kPanelName)) << "the jump closes the grid";
}

TEST_F(PickerPanelTest, TheNewMonthByMonth) {
    struct Case {
        const char* name;
        DateTime now;
        bool picture;
        // 0 stands for a month without that text, whose field must then be empty.
        int title, tip;
    };
    const Case cases[] = {
        {"April 2026", {2026, 4, 8, 10}, true, 2260400, 2260431},
        {"August 2026", {2026, 8, 1, 10}, true, 2260800, 2260832},
        {"September 2026: its picture, no texts", {2026, 9, 2, 10}, true, 0, 0},
        {"a month without a picture keeps the frame", {2031, 5, 2, 10}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        now_ = c.now;
        DailyNewMonthUIPanel* panel = OpenNotice();
        ASSERT_TRUE(panel);
        // The key follows from the date alone, so it is set even for a month whose picture does
        // not load.
        EXPECT_EQ(panel->pictureKey(), calendar::NewMonthPictureKey(c.now.Year(), c.now.Month()));
        EXPECT_EQ(panel->pictureLoaded(), c.picture);
        // Without its picture the template's frame stays.
        const engine::Sprite* frame = nullptr;
        // The panel's keeper holds its sprites by key; the frame is found there so that it can be
        // compared by address with the one on show.
        for (const auto& [key, asset] : panel->GetComponent<SpriteKeeper>()->kept())
            if (key == "Daily/CardFrame") frame = dynamic_cast<const engine::Sprite*>(asset->object());
        ASSERT_TRUE(frame);
        ASSERT_TRUE(panel->views().bgImage->sprite());
        // Checks both directions: the frame must be on show without a picture and must be gone
        // with one.
        EXPECT_EQ(panel->views().bgImage->sprite() == frame, !c.picture);
        EXPECT_EQ(panel->views().titleText->text(), c.title ? Text(c.title) : "");
        EXPECT_EQ(panel->views().tipText->text(), c.tip ? Text(c.tip) : "");
        if (c.tip) {
            // Without this an id with no text would give two empty strings, and the comparison
            // above would pass.
            EXPECT_FALSE(Text(c.tip).empty());
        }
        EXPECT_GE(sounds.Count(DailyNewMonthUIPanel::kPopSound), 1);
        panel->views().confirmBtn->Press();
        Frames(3);
        EXPECT_FALSE(IsOpen(DailyNewMonthUIPanel::kPanelName));
    }
    // One yes for each of the four cases; a confirm that answered twice would make the list
    // longer.
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true, true}));
}

TEST_F(PickerPanelTest, TheNewMonthsCloseAnswersNoAndTheBackKeyStopsTheMove) {
    now_ = DateTime(2026, 4, 8, 10);
    DailyNewMonthUIPanel* panel = OpenNotice();
    ASSERT_TRUE(panel);
    engine::Transform* close = panel->views().closeBtn->transform();
    // A copy, so it keeps the starting place while the button moves.
    const engine::Vector3 start = close->position();
    // 0.3 s falls in the middle of the move, so the back key arrives while it is still running.
    Wait(0.3f);
    EXPECT_FALSE(panel->closeMoved());
    panel->OnKeyBack(1000);
    // The second press comes before the panel has gone and must not answer again.
    panel->OnKeyBack(1000);
    EXPECT_EQ(answers, (std::vector<bool>{false})) << "answered once, no";
    // Runs well past the time the move would have taken, so anything still moving the button after
    // the close would have its chance to act.
    Wait(1.0f);
    EXPECT_FALSE(IsOpen(DailyNewMonthUIPanel::kPanelName));

    panel = OpenNotice();
    ASSERT_TRUE(panel);
    close = panel->views().closeBtn->transform();
    // A second opening starts the button from the same height as the first, although the earlier
    // move was cut short.
    EXPECT_EQ(close->position().y, start.y) << "it starts away from its place";
    // By 0.6 s the move is over and the button stands on its target.
    Wait(0.6f);
    EXPECT_TRUE(panel->closeMoved());
    const engine::Vector3 target = panel->views().closePositionTarget->position();
    EXPECT_NEAR(close->position().x, target.x, 0.01f);
    EXPECT_NEAR(close->position().y, target.y, 0.01f);
    panel->views().closeBtn->Press();
    Frames(3);
    // The close button answers no, just as the back key did, and adds one answer to the one from
    // the first opening.
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_FALSE(IsOpen(DailyNewMonthUIPanel::kPanelName));
}

}  // namespace
}  // namespace tessavel::testing
