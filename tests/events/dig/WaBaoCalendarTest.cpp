// The dig event's calendar: the countdowns, the end check's answers, the idle hint's cells and
// the popups' looks as rules; then the screen's guide chain, idle hint, countdown and end check,
// and the notice, open and end popups, on the stepped clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "WaBaoFixture.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "board/core/ForceGuideData.h"
#include "events/dig/WaBaoCalendarRules.h"
#include "events/dig/WaBaoEventPanels.h"
#include "events/dig/WaBaoPopups.h"
#include "events/dig/WaBaoScreenContent.h"
#include "events/dig/WaBaoUIPanel.h"
#include "framework/EventName.h"
#include "framework/TimeUtility.h"
#include "framework/assets/AssetTypeOf.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "gamedata/records/UserData.h"
#include "gameui/giftbox/GiftBoxContent.h"
#include "gameui/guides/GuideContent.h"
#include "gameui/rewards/RewardContent.h"
#include "level/launch/LaunchServices.h"
#include "support/PanelTestStage.h"

namespace tessavel::testing {
namespace calendartest {

constexpr std::int64_t kHour = 3'600'000;

// Expected texts come from the same localization table the panels read, so the tests check which
// key and arguments are used and not the wording of a language.
std::string Text(int key) {
    return LocalizationManager::Instance().GetLocalizationString(key);
}

// Builds cells in grid order from pairs of sticker id and cover count. A count of 0 means
// uncovered, and the id "0" marks a cell without a sticker.
std::vector<WaBaoCellData> Cells(std::vector<std::pair<const char*, int>> cells) {
    std::vector<WaBaoCellData> out;
    for (auto [id, covers] : cells) out.push_back({id, covers});
    return out;
}

// Compares red, green and blue within 0.01, which absorbs rounding from the hex conversion. Alpha
// is left out, so a difference in opacity goes unnoticed here.
bool SameColour(engine::Color a, const char* hex) {
    const engine::Color b = wabao::HexColour(hex);
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
}

// ---- Rules -----------------------------------------------------------------------------------------------

TEST(DigCalendarRules, CountdownToTheEnd) {
    struct Case {
        const char* what;
        std::int64_t remaining;
        wabao::CountdownKind kind;
    };
    // The edges matter most: exactly 24 hours is still the clock form and one second more switches
    // to days and hours, while zero and negative time both count as ended.
    const Case cases[] = {
        {"over", 0, wabao::CountdownKind::Ended},
        {"past", -5 * kHour, wabao::CountdownKind::Ended},
        {"a millisecond", 1, wabao::CountdownKind::Clock},
        {"exactly a day", 24 * kHour, wabao::CountdownKind::Clock},
        {"a day and a second", 24 * kHour + 1000, wabao::CountdownKind::DaysHours},
        {"two days and five hours", 53 * kHour, wabao::CountdownKind::DaysHours},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(wabao::EndCountdownKind(c.remaining), c.kind);
    }
    EXPECT_EQ(wabao::EndCountdownText(0), Text(wabao::kEndedKey));
    // The remaining time is in milliseconds but FormatTime1 takes seconds, hence 3 * 3600 on the
    // expected side.
    EXPECT_EQ(wabao::EndCountdownText(3 * kHour), TimeUtility::FormatTime1(3 * 3600));
    // Days and hours as the clock rounds them: 2 d 4 h 30 min reads two days, five hours.
    EXPECT_EQ(wabao::EndCountdownText(52 * kHour + kHour / 2),
              LocalizationManager::FormatLocalized(Text(wabao::kDaysHoursKey), 2, 5));
    // The notice counts hours past a day and is due at the start.
    EXPECT_EQ(wabao::NoticeCountdown(30 * kHour).clock, "30:00:00");
    // Due flips at zero and not during the last second: with 1 ms left the clock has no whole
    // second to show, yet the notice must still wait.
    EXPECT_FALSE(wabao::NoticeCountdown(1).due);
    EXPECT_TRUE(wabao::NoticeCountdown(0).due);
}

TEST(DigCalendarRules, EndCases) {
    struct Case {
        bool ended;
        int wands;
        bool canUseLeft;
        wabao::EndCase expected;
    };
    // The inputs are weighed in order. A running event gives Running whatever the other two are;
    // once ended, no wands gives Summary whatever canUseLeft is; with wands left, canUseLeft picks
    // between LastChance and KeepDigging.
    const Case cases[] = {
        {false, 0, true, wabao::EndCase::Running},
        {false, 4, false, wabao::EndCase::Running},
        {true, 0, true, wabao::EndCase::Summary},
        {true, 0, false, wabao::EndCase::Summary},
        {true, 4, true, wabao::EndCase::LastChance},
        {true, 4, false, wabao::EndCase::KeepDigging},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ended) + " " + std::to_string(c.wands) + " " + std::to_string(c.canUseLeft));
        EXPECT_EQ(wabao::EndCaseFor(c.ended, c.wands, c.canUseLeft), c.expected);
    }
}

TEST(DigCalendarRules, IdleHintPointsAtTheFirstPartlyUncoveredSticker) {
    struct Case {
        const char* what;
        std::vector<WaBaoCellData> cells;
        std::vector<int> expected;
    };
    // The first uncovered cell with a sticker picks the id, and the answer is the indices of that
    // id's covered cells. In "half of a", index 1 is uncovered, so a's covered cells 0 and 3 are
    // returned and b at 2 is ignored. In the last row b at 0 wins, so the result is 3 although a
    // is half uncovered too.
    const Case cases[] = {
        {"nothing uncovered", Cells({{"a", 1}, {"a", 2}, {"0", 1}}), {}},
        {"an empty cell uncovered", Cells({{"0", 0}, {"a", 1}}), {}},
        {"half of a", Cells({{"a", 2}, {"a", 0}, {"b", 1}, {"a", 1}}), {0, 3}},
        // The first uncovered sticker is complete: no hint, though b is half uncovered.
        {"a complete first", Cells({{"a", 0}, {"b", 0}, {"b", 3}}), {}},
        {"b first in grid order", Cells({{"b", 0}, {"a", 0}, {"a", 1}, {"b", 2}}), {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(wabao::IdleHintCells(c.cells), c.expected);
    }
}

TEST(DigCalendarRules, LooksByTheme) {
    struct Case {
        int theme;
        const char* notice;
        const char* open;
        const char* lastChance;
        const char* summary;
        int tipKey;
    };
    // In these four themes the last chance popup shares the open popup's background, while the
    // summary's varies: it equals the notice's for 10001 and 10002 and has its own picture for
    // 10000 and 10003. Themes 10002 and 10003 share a tip key.
    const Case cases[] = {
        {10000, "sticker_frame_img_01", "sticker_frame_img_02", "sticker_frame_img_02", "sticker_frame_img_03", 4040024},
        {10001, "winter_frame_img_01", "winter_frame_img_02", "winter_frame_img_02", "winter_frame_img_01", 4040064},
        {10002, "spring_frame_img_01", "spring_frame_img_02", "spring_frame_img_02", "spring_frame_img_01", 4040100},
        {10003, "summer_frame_img_01", "summer_frame_img_01", "summer_frame_img_01", "summer_frame_img_02", 4040100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        const wabao::EventPopupLook* look = wabao::FindEventPopupLook(c.theme);
        // The lookup returns null for a theme it does not know, as 20000 shows below, so the
        // pointer is checked before its fields are read.
        ASSERT_NE(look, nullptr);
        EXPECT_STREQ(look->noticeBg, c.notice);
        EXPECT_STREQ(look->openBg, c.open);
        EXPECT_STREQ(look->lastChanceBg, c.lastChance);
        EXPECT_STREQ(look->summaryBg, c.summary);
        EXPECT_EQ(look->lastChanceTipKey, c.tipKey);
    }
    EXPECT_EQ(wabao::FindEventPopupLook(20000), nullptr);
    EXPECT_EQ(wabao::EventArtKey(10001, "winter_frame_01"), "Assets/Textures/Texture/Wabao/10001/winter_frame_01");
}

// ---- The screen ----------------------------------------------------------------------------------------

struct FakeMainPath final : ILaunchMainPath {
    bool can = true;
    // Counts the calls, which lets a test tell a notice that starts the next level from one that
    // just closes.
    int entered = 0;
    bool CheckCanEnterNextLevel() override { return can; }
    void EnterNextLevel() override { ++entered; }
};

// The home panel the screen opens over: a bare panel, so the open panels read as the home and
// the screen.
engine::GameObject* BuildHome(engine::Transform* parent) {
    engine::RectTransform* root = StretchedRectNode("HelpGameUIPanel", parent);
    root->gameObject()->AddComponent<UIPanel>();
    return root->gameObject();
}

// Runs the real panels under UIManager. SetUp registers the templates, prepares the record and
// tables and shows the home; a test then sets the record and the event time with At, opens a panel
// and steps frames. Stepping frames does not move the event time: three hours left still reads
// 03:00:00 after more than a second of frames. A test that needs a later moment must call At again
// and then step long enough for the panel to notice.
class DigCalendarTest : public WaBaoTest {
protected:
    // The order counts: the base fixture comes first, templates are registered before any panel is
    // shown, and the record and tables are filled before the home opens at the end.
    void SetUp() override {
        WaBaoTest::SetUp();
        engine::AssetStore& store = engine::AssetStore::Instance();
        LoadPanelStore(store);
        RegisterRewardTemplates(store);
        RegisterGiftBoxTemplates(store);
        RegisterGiftBoxPanelTemplates(store);
        RegisterGuideTemplates(store);
        RegisterWaBaoScreenTemplates(store);
        RegisterWaBaoPopupTemplates(store);
        RegisterWaBaoEventPanelTemplates(store);
        store.RegisterTemplate("Main/HelpGameUIPanel", &BuildHome);
        canvas_ = MakePanelCanvas();
        GameDataManager::Instance().UserData = std::make_unique<UserData>();
        // LaunchServices gets the address of a fixture member, so TearDown resets it before the
        // fixture is destroyed.
        LaunchServices::Instance().SetMainPath(&mainPath_);
        // Step 3 is where the guide chain ends, so tests about other things open the screen
        // without guides in their way. The guide tests lower it again.
        Record().GuideStep = 3;
        Record().JumpOverGuide = false;
        Record().LastAutoShowBuyMagicWandTime = WaBaoManager::TodayStartMs();
        // A 3 × 3 grid of single covers over one sticker of three cells and one of four.
        Dig().SetTablesForTests(Items({"3.2", "4.1"}), {Level(1), Level(2)}, {Level(100)});
        UIManager::Instance().ShowPanel("HelpGameUIPanel", {}, false);
    }
    // Undoes SetUp from the panels down. An empty keep list removes the home too, and the three
    // frames let the removals finish before the manager is reset and the canvas they hang under is
    // destroyed. The base fixture goes last.
    void TearDown() override {
        UIManager::Instance().RemoveAllPsnelExcept(std::vector<std::string>{});
        Frames(3);
        UIManager::Instance().ResetForTests();
        LaunchServices::Instance().ResetForTests();
        if (canvas_) engine::DestroyImmediate(canvas_->gameObject());
        WaBaoTest::TearDown();
    }
    // Grid order is row by row: 3.2 fills cells 0 to 2, 4.1 fills the square 4, 5, 7, 8, and cells
    // 3 and 6 hold no sticker. Tests rely on these indices, for instance when they tap cell 3 or
    // expect a hint on cell 1 or 2.
    static WaBaoLevelData Level(int level) {
        return Row(level, 3, 3, Cells({{"3.2", 1}, {"3.2", 1}, {"3.2", 1}, {"0", 1}, {"4.1", 1}, {"4.1", 1}, {"0", 1},
                                       {"4.1", 1}, {"4.1", 1}}),
                   {{0, 50}});
    }
    // Shows the screen and steps until the grid has a cell size, since the cells are laid out
    // after ShowPanel returns. The result can be null, so callers assert on it before use. It does
    // not wait for the touch blocker; that is what Settle is for.
    WaBaoUIPanel* Open() {
        screen_ = dynamic_cast<WaBaoUIPanel*>(UIManager::Instance().ShowPanel(WaBaoUIPanel::kPanelName, {}, false));
        if (!screen_) return nullptr;
        StepUntil([&] { return screen_ && screen_->cellSize() > 0; });
        Frames(2);
        return screen_.get();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) frames_.Step(1.0f / 60.0f);
    }
    // Turns seconds into sixtieth-of-a-second frames. The added half rounds to the nearest frame;
    // without it a product such as 32.9999 would be cut to 32 and a wait could end one frame
    // early.
    void Seconds(float s) { Frames(int(s * 60.0f + 0.5f)); }
    static bool Shown(const char* panel) { return UIManager::Instance().CheckPanelIsShow(panel); }
    // Sends the cell index straight through the event manager, with no touch position or hit test
    // involved.
    void Tap(int index) { EventManager::Instance().FireValueEvent<int>(EventName::ClickCell, index); }
    // Waits until the panel that blocks touches is gone, then two frames more. Call it before
    // acting on a freshly opened panel or after an action that starts an animation.
    void Settle() {
        StepUntil([] { return !Shown("IgnoreTouchPanel"); });
        Frames(2);
    }
    // Gives null both when no such panel exists and when it is of another type, so callers assert
    // before they use it.
    template <class T>
    T* Panel(const char* name) {
        return dynamic_cast<T*>(UIManager::Instance().FindPanel(name));
    }
    // Reads what the player would see, from the text component on the countdown's node, and not
    // the rule's result. A missing node gives an empty string, which fails the comparison instead
    // of crashing the test.
    std::string CountdownOf(WaBaoUIPanel* screen) {
        const auto* text = screen->_cutdownText ? screen->_cutdownText->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : std::string();
    }
    engine::Color CountdownColour(WaBaoUIPanel* screen) {
        const auto* text = screen->_cutdownText ? screen->_cutdownText->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->color() : engine::Color{};
    }
    bool ScreenOpen() const { return Shown(WaBaoUIPanel::kPanelName); }

    engine::RectTransform* canvas_ = nullptr;
    engine::Ref<WaBaoUIPanel> screen_;
    // A new one for each test, so its entry count starts at zero.
    FakeMainPath mainPath_;
};

TEST_F(DigCalendarTest, TheFirstVisitGuidesChainTipGridAndBookOnce) {
    // Step 0 starts the chain at the rules tip. From there the count is expected to go to 1 with
    // the tip, 2 with the grid guide and 3 with the hand on the book.
    Record().GuideStep = 0;
    Record().MagicWandCount = 3;
    // The handlers copy each event's data into these lists, so the tests below can check how many
    // times it was sent as well as its content.
    std::vector<GameForceGuideData> grid, book;
    struct Catcher {
        std::vector<GameForceGuideData>* grid;
        std::vector<GameForceGuideData>* book;
        void Grid(const GameForceGuideData& d) { grid->push_back(d); }
        void Book(const GameForceGuideData& d) { book->push_back(d); }
    } catcher{&grid, &book};
    EventManager& e = EventManager::Instance();
    e.RegisterEvent(EventName::NotifyWaBaoGuidePositionAndSize, &catcher, &Catcher::Grid);
    e.RegisterEvent(EventName::WaBaoGuide, &catcher, &Catcher::Book);

    ASSERT_NE(Open(), nullptr);
    // 0.5 s behind the blocker, then the rules tip; its step counts once it has opened.
    EXPECT_TRUE(Shown("IgnoreTouchPanel"));
    EXPECT_FALSE(Shown("WaBaoTipView"));
    Seconds(0.55f);
    StepUntil([] { return Shown("WaBaoTipView"); });
    // A separate wait, because the step is counted after the panel already reads as shown.
    StepUntil([this] { return Record().GuideStep == 1; });
    EXPECT_FALSE(Shown("GameForceGuideUIPanel"));
    // Closed the way its close button closes it.
    auto* tip = Panel<WaBaoTipView>("WaBaoTipView");
    ASSERT_NE(tip, nullptr);
    tip->ClosePanel();
    StepUntil([] { return !Shown("WaBaoTipView"); });
    // 0.2 s later the grid guide, its step counted when shown, the grid's rectangle sent.
    EXPECT_FALSE(Shown("GameForceGuideUIPanel"));
    // Just past the 0.2 s delay. The check before it shows that the guide does not open in the
    // same moment the tip closes.
    Seconds(0.25f);
    EXPECT_TRUE(Shown("GameForceGuideUIPanel"));
    EXPECT_EQ(Record().GuideStep, 2);
    // An assert and not an expect, as the next lines index the first element.
    ASSERT_EQ(grid.size(), 1u);
    EXPECT_GT(grid[0].Size.x, 0);
    EXPECT_GT(grid[0].Size.y, 0);
    // The first tap removes it; 1.5 s later the hand on the book, its data the next frame.
    Tap(0);
    Frames(2);
    EXPECT_FALSE(Shown("GameForceGuideUIPanel"));
    // With the two frames above this makes about 1.43 s since the tap, still short of 1.5 s; the
    // 0.2 s that follows carries it to about 1.63 s.
    Seconds(1.4f);
    EXPECT_FALSE(Shown("SingleHandGuideUIPanel"));
    Seconds(0.2f);
    StepUntil([] { return Shown("SingleHandGuideUIPanel"); });
    EXPECT_EQ(Record().GuideStep, 3);
    Frames(2);
    ASSERT_EQ(book.size(), 1u);
    EXPECT_EQ(book[0].Size, screen_->_bookGuideNode->rect().size());
    // The manager was given the address of a local object, so both handlers are removed before it
    // goes out of scope.
    e.UnRegisterEvent(EventName::NotifyWaBaoGuidePositionAndSize, &catcher, &Catcher::Grid);
    e.UnRegisterEvent(EventName::WaBaoGuide, &catcher, &Catcher::Book);

    // The next opening shows none.
    UIManager::Instance().RemoveAllPsnelExcept(std::string("HelpGameUIPanel"));
    // The old screen must be gone before the next Open, or ScreenOpen and the guide checks could
    // still see it.
    StepUntil([this] { return !ScreenOpen(); });
    ASSERT_NE(Open(), nullptr);
    // Longer than the chain's waits of 0.5, 0.2 and 1.5 s together, yet below the roughly three
    // seconds after which the idle hint may open the same hand panel.
    Seconds(2.5f);
    for (const char* guide : {"WaBaoTipView", "GameForceGuideUIPanel", "SingleHandGuideUIPanel"}) EXPECT_FALSE(Shown(guide));
}

TEST_F(DigCalendarTest, ASkippedGuideShowsNoFurtherStep) {
    // At step 1 the grid guide would be next. JumpOverGuide holds it back, and the step must stay
    // at 1, so skipping does not count steps as seen.
    Record().GuideStep = 1;
    Record().JumpOverGuide = true;
    ASSERT_NE(Open(), nullptr);
    Seconds(1.0f);
    EXPECT_FALSE(Shown("GameForceGuideUIPanel"));
    EXPECT_FALSE(Shown("SingleHandGuideUIPanel"));
    EXPECT_EQ(Record().GuideStep, 1);
}

TEST_F(DigCalendarTest, TheIdleHintPointsABeginnerAtACoveredCellOfAHalfFoundSticker) {
    // The row's first cell is uncovered; its two others are covered.
    struct Case {
        const char* what;
        int used;
        bool tip;
        bool hint;
    };
    const Case cases[] = {
        {"a beginner", 0, false, true},
        {"a player who has used a wand", 1, false, false},
        {"while the firework tip shows", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record outlives a pass of the loop, so the wand counts and the cells are set again
        // for each case.
        Record().UseMagnetWandCount = c.used;
        Record().MagicWandCount = 2;
        Record().Cells = Level(1).CellList;
        // Uncovering cell 0 makes 3.2 the first sticker found, with cells 1 and 2 still covered.
        // That is the half-found state the hint needs; the three cases differ in the wand use and
        // the tip.
        Record().Cells[0].CoverCount = 0;
        std::vector<engine::Vector3> at;
        struct Catcher {
            std::vector<engine::Vector3>* at;
            void On(const engine::Vector3& w) { at->push_back(w); }
        } catcher{&at};
        EventManager::Instance().RegisterEvent(EventName::SingleHandGuidePosition, &catcher, &Catcher::On);
        WaBaoUIPanel* screen = Open();
        ASSERT_NE(screen, nullptr);
        Settle();
        if (c.tip) screen->_fireworksTip->gameObject()->SetActive(true);
        // The two waits bracket the hint's delay: nothing may show after 2.8 s, and after 3.2 s it
        // shows for the beginner alone.
        Seconds(2.8f);
        EXPECT_FALSE(Shown("SingleHandGuideUIPanel"));
        Seconds(0.4f);
        EXPECT_EQ(Shown("SingleHandGuideUIPanel"), c.hint);
        if (c.hint) {
            ASSERT_EQ(at.size(), 1u);
            // Either covered cell of the sticker is a valid target, so the test accepts both
            // positions and does not depend on which one is picked.
            const bool onCovered = at[0] == screen->_cellItems[1]->transform()->position() ||
                                   at[0] == screen->_cellItems[2]->transform()->position();
            EXPECT_TRUE(onCovered);
        } else {
            EXPECT_TRUE(at.empty());
        }
        // The catcher is local to this pass, so it is removed here and the next case registers its
        // own.
        EventManager::Instance().UnRegisterEvent(EventName::SingleHandGuidePosition, &catcher, &Catcher::On);
        if (c.tip) screen->_fireworksTip->gameObject()->SetActive(false);
        UIManager::Instance().RemoveAllPsnelExcept(std::string("HelpGameUIPanel"));
        StepUntil([this] { return !ScreenOpen(); });
    }
}

TEST_F(DigCalendarTest, TheCountdownReadsDaysThenTheClockThenTheEnd) {
    Record().MagicWandCount = 2;
    At(loop_.end - 53 * kHour);
    WaBaoUIPanel* screen = Open();
    ASSERT_NE(screen, nullptr);
    // 53 hours is exactly 2 days and 5 hours, yet the text reads 6: the hour in progress is added
    // even when the rest is a full hour. The 52.5 hours in the rules test read 2 and 5 by the same
    // count, 4 + 1.
    EXPECT_EQ(CountdownOf(screen), LocalizationManager::FormatLocalized(Text(wabao::kDaysHoursKey), 2, 6));
    EXPECT_TRUE(SameColour(CountdownColour(screen), wabao::kNormalTimeColour));
    // Kept from before the wait, to show that the pointer turns while the event runs. At the end
    // it must return to 0.
    const float turn = screen->_timePointer->localEulerAngles().z;
    At(loop_.end - 3 * kHour);
    Seconds(1.3f);
    EXPECT_EQ(CountdownOf(screen), "03:00:00");
    EXPECT_TRUE(SameColour(CountdownColour(screen), wabao::kLastDayColour));
    EXPECT_NE(screen->_timePointer->localEulerAngles().z, turn);
    ASSERT_TRUE(screen->_magicWandBtn);
    EXPECT_TRUE(screen->_magicWandBtn->interactable());
    // Exactly at the end, with no time left, the event already counts as over. The open screen has
    // to pick this up by itself: the text changes, the wand button stops responding, and the buy
    // icon is hidden.
    At(loop_.end);
    Seconds(1.1f);
    EXPECT_EQ(CountdownOf(screen), Text(wabao::kEndedKey));
    EXPECT_FALSE(screen->_magicWandBtn->interactable());
    EXPECT_FALSE(screen->_magicWandBuyIcon->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(screen->_timePointer->localEulerAngles().z, 0);
    // Wands left and no player leaving: nothing opens, the icon flag is down.
    EXPECT_TRUE(screen->endPopupsOpened().empty());
    EXPECT_FALSE(Record().EndCanShowIcon);
    EXPECT_TRUE(loop_.mergeEndIcon);
}

TEST_F(DigCalendarTest, TheEndOfTheEvent) {
    struct Case {
        const char* what;
        int wands;
        // Chooses what triggers the end check. The back key means the player is leaving, so a
        // popup may open; the end of a tap with wands left must not interrupt the digging.
        bool back;                 // the back key, else the end of a tap
        // One entry per popup opened, in order: true for the last chance, false for the summary.
        std::vector<bool> first;   // the popups the leaving opens
        bool answerStart;          // the first popup closed with its start button
        std::vector<bool> after;   // all popups once the first is closed
        bool screenStays;
    };
    // With four wands the back key opens the last chance popup first. Its start button keeps the
    // player on the screen, so the list stays {true}. Closing it brings the summary, giving {true,
    // false}, and then the screen goes. Without wands the summary comes at once.
    const Case cases[] = {
        {"no wands, back key", 0, true, {false}, false, {false}, false},
        {"four wands, back key, start", 4, true, {true}, true, {true}, true},
        {"four wands, back key, close", 4, true, {true}, false, {true, false}, false},
        {"a tap that leaves wands", 4, false, {}, false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Record().MagicWandCount = c.wands;
        Record().Cells = Level(1).CellList;
        loop_.ended = 0;
        // The screen is opened an hour before the end and the time is then moved an hour past it,
        // so the event ends while the player is on the screen.
        At(loop_.end - kHour);
        WaBaoUIPanel* screen = Open();
        ASSERT_NE(screen, nullptr);
        Settle();
        At(loop_.end + kHour);
        if (c.back) {
            screen->OnKeyBack(0);
        } else {
            // Cell 3 holds no sticker, so the tap cannot complete one and the case stays about the
            // end check alone.
            Tap(3);
            StepUntil([&] { return !screen->tapRunning(); });
        }
        Settle();
        EXPECT_EQ(screen->endPopupsOpened(), c.first);
        if (!c.first.empty()) {
            auto* popup = Panel<WaBaoEndUIPanel>(WaBaoEndUIPanel::kPanelName);
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->lastChance(), c.first.front());
            // The argument is the answer: true for the start button, false for close.
            popup->ClosePanel(c.answerStart);
            StepUntil([] { return !Shown(WaBaoEndUIPanel::kPanelName); });
            Frames(3);
            // A second entry means that another popup must follow, so the test waits for it and
            // closes it too. Otherwise it would stay open into the next case.
            if (c.after.size() > 1) {
                StepUntil([] { return Shown(WaBaoEndUIPanel::kPanelName); });
                Settle();
                auto* summary = Panel<WaBaoEndUIPanel>(WaBaoEndUIPanel::kPanelName);
                ASSERT_NE(summary, nullptr);
                EXPECT_FALSE(summary->lastChance());
                summary->ClosePanel(false);
                StepUntil([] { return !Shown(WaBaoEndUIPanel::kPanelName); });
            }
            Frames(5);
        }
        // The screen pointer is read only while the panel is still open, since a closed panel may
        // already be destroyed.
        if (ScreenOpen()) {
            EXPECT_EQ(screen->endPopupsOpened(), c.after);
        }
        EXPECT_EQ(ScreenOpen(), c.screenStays);
        // The end is reported once, when the screen leaves after the event is over, and not while
        // the player stays to use the wands.
        EXPECT_EQ(loop_.ended, c.screenStays ? 0 : 1);
        UIManager::Instance().RemoveAllPsnelExcept(std::string("HelpGameUIPanel"));
        StepUntil([this] { return !ScreenOpen(); });
    }
}

TEST_F(DigCalendarTest, BackWhileTheEventRunsClosesAtOnce) {
    // Wands are left on purpose: after the end, leaving with four would open the last chance
    // popup, so this shows that a running event skips the end check.
    Record().MagicWandCount = 4;
    WaBaoUIPanel* screen = Open();
    ASSERT_NE(screen, nullptr);
    Settle();
    screen->OnKeyBack(0);
    StepUntil([this] { return !ScreenOpen(); });
    EXPECT_FALSE(Shown(WaBaoEndUIPanel::kPanelName));
    EXPECT_EQ(loop_.ended, 0);
    EXPECT_TRUE(Record().EndCanShowIcon);
}

// ---- The popups -------------------------------------------------------------------------------------------

TEST_F(DigCalendarTest, TheNoticeCountsHoursPastADayAndStartsTheNextLevelAtTheStart) {
    // Not unlocked yet, which is the case where the notice leads on to the next level when the
    // event starts.
    unlocks_.open = false;
    At(loop_.start - 30 * kHour);
    auto* notice = dynamic_cast<WaBaoNoticeUIPanel*>(UIManager::Instance().ShowPanel(WaBaoNoticeUIPanel::kPanelName, {}, false));
    ASSERT_NE(notice, nullptr);
    Frames(2);
    EXPECT_EQ(notice->countdownShown(), "30:00:00");
    EXPECT_EQ(mainPath_.entered, 0);
    At(loop_.start);
    Seconds(1.1f);
    StepUntil([] { return !Shown(WaBaoNoticeUIPanel::kPanelName); });
    EXPECT_EQ(mainPath_.entered, 1);

    // Unlocked already: the notice only closes.
    unlocks_.open = true;
    At(loop_.start - kHour);
    ASSERT_NE(UIManager::Instance().ShowPanel(WaBaoNoticeUIPanel::kPanelName, {}, false), nullptr);
    Frames(2);
    At(loop_.start + 1000);
    Seconds(1.1f);
    StepUntil([] { return !Shown(WaBaoNoticeUIPanel::kPanelName); });
    // The count carries over from the first half, so 1 here means that the second notice added no
    // entry.
    EXPECT_EQ(mainPath_.entered, 1);
}

TEST_F(DigCalendarTest, TheOpenPopupCountsDaysMarksWonRewardsAndClosesAtTheEnd) {
    // Level 4 of the list carries the gallery picture: past it, slot 0 is won.
    std::vector<WaBaoLevelData> levels{Level(1), Level(2), Level(3), Level(4), Level(5)};
    levels[3].AwardList.push_back({static_cast<int>(ItemType::Gallery), 1});
    Dig().SetTablesForTests(Items({"3.2", "4.1"}), levels, {Level(100)});
    // The index counts from zero: at 4 the player is past levels[3], the row that was given the
    // gallery award, and slot 0 must read as won.
    Record().LevelIndex = 4;
    At(loop_.end - 30 * kHour);
    auto* open = dynamic_cast<WaBaoOpenUIPanel*>(UIManager::Instance().ShowPanel(WaBaoOpenUIPanel::kPanelName, {}, false));
    ASSERT_NE(open, nullptr);
    Frames(2);
    // 30 hours is 1 day and 6 hours, read as 7 with the hour in progress added.
    EXPECT_EQ(open->countdownShown(), LocalizationManager::FormatLocalized(Text(wabao::kDaysHoursKey), 1, 7));
    EXPECT_TRUE(open->_rewardGetOver[0]->gameObject()->activeSelf());
    // A won reward is dimmed to 0.7 and carries its mark; slots 1 and 2 keep full opacity and show
    // no mark.
    EXPECT_FLOAT_EQ(open->_rewardCanvasGroup[0]->alpha(), 0.7f);
    for (std::size_t i : {1u, 2u}) {
        EXPECT_FALSE(open->_rewardGetOver[i]->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(open->_rewardCanvasGroup[i]->alpha(), 1.0f);
    }
    At(loop_.end - 2 * kHour);
    Seconds(1.1f);
    EXPECT_EQ(open->countdownShown(), "02:00:00");
    EXPECT_TRUE(SameColour(open->countdownColour(), wabao::kLastDayColour));
    At(loop_.end);
    Seconds(1.1f);
    StepUntil([] { return !Shown(WaBaoOpenUIPanel::kPanelName); });
    EXPECT_FALSE(Shown(WaBaoOpenUIPanel::kPanelName));
}

TEST_F(DigCalendarTest, TheEndPopupsSummaryAndBackgroundsByState) {
    // Forty stickers exist and twelve are collected, which gives the 12 of 40 that the summary
    // must report.
    std::vector<std::string> ids;
    for (int i = 1; i <= 40; ++i) ids.push_back("1." + std::to_string(i));
    Dig().SetTablesForTests(Items(ids), {Level(1)}, {Level(100)});
    for (int i = 1; i <= 12; ++i) Dig().AddColletTieZhi("1." + std::to_string(i));
    struct Case {
        int theme;
        bool lastChance;
        const char* background;
    };
    const Case cases[] = {
        {10003, false, "summer_frame_img_02"},
        {10003, true, "summer_frame_img_01"},
        {10001, false, "winter_frame_img_01"},
        {10001, true, "winter_frame_img_02"},
    };
    engine::AssetStore& store = engine::AssetStore::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.theme) + (c.lastChance ? " last chance" : " summary"));
        loop_.theme = c.theme;
        // The answer starts as true, so a false at the end can only come from the close callback.
        bool reported = false, confirm = true;
        // The first callback runs with the panel up and sends the state by event, which is how the
        // popup learns whether it is the last chance or the summary. The second receives the
        // answer on closing. Both capture locals of this pass by reference, so the popup has to be
        // closed before the pass ends.
        UIManager::Instance().ShowPanelAsync(
            WaBaoEndUIPanel::kPanelName, {}, false, {}, {},
            [&](UIPanel*) { EventManager::Instance().FireValueEvent<bool>(EventName::WaBaoEndShowState, c.lastChance); },
            [&](bool answer) {
                reported = true;
                confirm = answer;
            });
        StepUntil([] { return Shown(WaBaoEndUIPanel::kPanelName); });
        Frames(2);
        auto* popup = Panel<WaBaoEndUIPanel>(WaBaoEndUIPanel::kPanelName);
        ASSERT_NE(popup, nullptr);
        // Loads the expected sprite through the same store, so equal pointers mean the same
        // picture. The Release below pairs with this Load.
        auto expected = store.Load(wabao::EventArtKey(c.theme, c.background), AssetTypeOf<engine::Sprite>::type);
        ASSERT_TRUE(expected);
        EXPECT_EQ(popup->backgroundShown(), dynamic_cast<engine::Sprite*>(expected->object()));
        store.Release(wabao::EventArtKey(c.theme, c.background), AssetTypeOf<engine::Sprite>::type);
        if (!c.lastChance) {
            EXPECT_EQ(popup->messageShown(), wabao::SummaryMessage(12, 40));
        }
        EXPECT_TRUE(GameDataManager::Instance().KeepGameData.CheckWaBaoRes);
        // The back key answers as the close button.
        popup->OnKeyBack(0);
        StepUntil([] { return !Shown(WaBaoEndUIPanel::kPanelName); });
        Frames(2);
        EXPECT_TRUE(reported);
        EXPECT_FALSE(confirm);
    }
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the message begins with the collected line and leaves whatever follows it open.
    EXPECT_EQ(wabao::SummaryMessage(12, 40).rfind(LocalizationManager::FormatLocalized(Text(wabao::kCollectedKey), 12, 40), 0), 0u);
}

}  // namespace calendartest
}  // namespace tessavel::testing
