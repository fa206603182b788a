// The level strip, the countdown, the book and pass counters and the end of the event on the
// board: the plain tables, then boards opened by name over a record of the test's own on a pinned
// clock (the strip's place and slider, the new level's sequence and its guides, the countdown's
// texts and colours, the counters, the pass rewards' arrival) and the end's pop-up rounds with the
// event they report.
#include "BoardFixture.h"
#include "events/merge_boards/MergeBoardStripRules.h"
#include "events/merge_boards/door/OpenDoorMergeView.h"
#include "events/merge_boards/egg/EasterMergeView.h"
#include "events/merge_boards/farm/NewMergeView.h"

#include <map>

#include "board/core/ForceGuideData.h"
#include "framework/DateTime.h"
#include "framework/NetClock.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/widgets/ImageWidgets.h"
#include "gamedata/seams/AppServices.h"

namespace tessavel::testing {
namespace {

using mergeboard::Variant;

// ---- Plain tables ----------------------------------------------------------------------------

TEST(MergeStripRules, SliderValuesAndStripPlacesByVariant) {
    // The rows cover the edges as well as the middle: a level outside a variant's range gives 0
    // instead of the nearest value, as farm level 13 and door levels 0 and 14 do.
    struct Case {
        Variant variant;
        int level;
        float slider;
    } cases[] = {
        {Variant::Farm, 1, 1.6f},   {Variant::Farm, 12, 12.0f}, {Variant::Farm, 13, 0.0f},
        {Variant::Egg, 1, 0.0f},    {Variant::Egg, 5, 5.08f},   {Variant::Egg, 12, 11.88f},
        {Variant::Door, 1, 0.0f},   {Variant::Door, 13, 12.0f}, {Variant::Door, 0, 0.0f},
        {Variant::Door, 14, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(mergeboard::SliderValue(c.variant, c.level), c.slider) << int(c.variant) << " level " << c.level;

    // The level aimed at: the one reached below the top, else the one before the top.
    EXPECT_EQ(mergeboard::StripLevel(5, 12), 5);
    // At the top there is no next level to aim at, so the strip stays on the one before: 12 of 12
    // gives 11. The door board opened at level 13 therefore stands at the place listed below for
    // 12, which is -761.9.
    EXPECT_EQ(mergeboard::StripLevel(12, 12), 11);
    EXPECT_EQ(mergeboard::StripLevel(13, 13), 12);
    // These rows feed StripTableX with the level StripLevel has already worked out, not with the
    // raw level. Both ends of each table give 0, and the farm gets 0 here since its strip is
    // placed by measuring.
    struct Place {
        Variant variant;
        int L;
        float x;
    } places[] = {{Variant::Egg, 1, 0.0f},        {Variant::Egg, 5, -47.64f},   {Variant::Egg, 11, -460.4f},
                  {Variant::Door, 3, 0.0f},       {Variant::Door, 4, -45.2f},   {Variant::Door, 12, -761.9f},
                  {Variant::Door, 14, 0.0f},      {Variant::Farm, 5, 0.0f}};
    for (const Place& p : places)
        EXPECT_FLOAT_EQ(mergeboard::StripTableX(p.variant, p.L), p.x) << int(p.variant) << " L " << p.L;
    // The measured strips stop at 0 going right and at their far end going left.
    EXPECT_FLOAT_EQ(mergeboard::MeasuredStripX(Variant::Farm, -100, 300), 0.0f);
    // The two numbers are added and the sum is held within the strip: -100 + 50 gives -50 as it
    // is, -100 + 300 = 200 is held at 0, and -600 - 400 = -1000 is held at the farm's far end,
    // -777. The egg has a far end of its own, so -700 becomes -508.14.
    EXPECT_FLOAT_EQ(mergeboard::MeasuredStripX(Variant::Farm, -100, 50), -50.0f);
    EXPECT_FLOAT_EQ(mergeboard::MeasuredStripX(Variant::Farm, -600, -400), -777.0f);
    EXPECT_FLOAT_EQ(mergeboard::MeasuredStripX(Variant::Egg, -300, -400), -508.14f);
    // The farm's index is taken as it is, while the egg's is one lower (5 gives 4) but does not
    // drop below 0, so it can still index the icon list.
    EXPECT_EQ(mergeboard::StripIconIndex(Variant::Farm, 11), 11);
    EXPECT_EQ(mergeboard::StripIconIndex(Variant::Egg, 0), 0);
    EXPECT_EQ(mergeboard::StripIconIndex(Variant::Egg, 5), 4);
}

// The switch between the two texts lies just above one day: exactly 86,400,000 ms still shows a
// clock reading 24:00:00, and one millisecond more shows days and hours. Zero and anything below
// it count as ended.
TEST(MergeStripRules, TheCountdownByTimeLeftAndVariant) {
    using Kind = mergeboard::CountdownShow::Kind;
    // The hours shown are the full hours past the last whole day plus one: 1 ms over a day reads 1
    // day 1 hour, and 90,000,000 ms (25 hours) reads 1 day 2 hours. The clock instead drops part
    // seconds, so 3,599,999 ms is 00:59:59.
    struct Case {
        Variant variant;
        std::int64_t left;
        Kind kind;
        const char* clock;
        int days, hours;
        const char* colour;
    } cases[] = {
        {Variant::Farm, 86'400'000, Kind::Clock, "24:00:00", 0, 0, "#ee3939"},
        {Variant::Door, 86'400'000, Kind::Clock, "24:00:00", 0, 0, "#ee3939"},
        {Variant::Egg, 86'400'000, Kind::Clock, "24:00:00", 0, 0, "#ad0a0d"},
        {Variant::Farm, 86'400'001, Kind::DaysHours, "", 1, 1, "#404040"},
        {Variant::Egg, 90'000'000, Kind::DaysHours, "", 1, 2, "#404040"},
        {Variant::Egg, 3'599'999, Kind::Clock, "00:59:59", 0, 0, "#ad0a0d"},
        {Variant::Door, 3'599'999, Kind::Clock, "00:59:59", 0, 0, "#ee3939"},
        {Variant::Farm, 0, Kind::Ended, "", 0, 0, "#404040"},
        {Variant::Door, -5'000, Kind::Ended, "", 0, 0, "#404040"},
    };
    for (const Case& c : cases) {
        const mergeboard::CountdownShow show = mergeboard::Countdown(c.variant, c.left);
        const std::string what = std::to_string(int(c.variant)) + " left " + std::to_string(c.left);
        EXPECT_EQ(show.kind, c.kind) << what;
        EXPECT_EQ(show.clock, c.clock) << what;
        // In the other rows the zeros for days and hours are only fillers, so they are not
        // compared.
        if (c.kind == Kind::DaysHours) {
            EXPECT_EQ(show.days, c.days) << what;
            EXPECT_EQ(show.hours, c.hours) << what;
        }
        const engine::Color want = mergeboard::Hex(c.colour);
        // The three expected colours already differ in red (ee, ad and 40), so these channels tell
        // a wrong choice of colour apart.
        EXPECT_NEAR(show.colour.r, want.r, 1e-4) << what;
        EXPECT_NEAR(show.colour.g, want.g, 1e-4) << what;
    }
}

TEST(MergeStripRules, TipLinesAndWhatCountsAsLeftAtTheEnd) {
    // The farm has no tip line, which is told by key 0. The egg changes its line on reaching the
    // top level. The door does so at its top level too, but also earlier, when the last argument
    // goes from 3 to 4.
    EXPECT_EQ(mergeboard::TipKey(Variant::Farm, 3, 12, 1), 0);
    EXPECT_EQ(mergeboard::TipKey(Variant::Egg, 11, 12, 1), 4080005);
    EXPECT_EQ(mergeboard::TipKey(Variant::Egg, 12, 12, 1), 4050026);
    EXPECT_EQ(mergeboard::TipKey(Variant::Door, 5, 13, 3), 4070003);
    EXPECT_EQ(mergeboard::TipKey(Variant::Door, 5, 13, 4), 4050026);
    EXPECT_EQ(mergeboard::TipKey(Variant::Door, 13, 13, 1), 4050026);

    // Two separate answers are checked for each row. EndSomethingLeft decides whether a last
    // chance is offered and is not even given the stash; EndHaveBox takes the stash into account
    // for the egg. Two stashed egg items alone thus give false for the first and true for the
    // second, and the farm counts neither stash nor claimable rewards.
    struct Left {
        Variant variant;
        int boxes, stash, claimable;
        bool left, haveBox;
    } cases[] = {
        {Variant::Farm, 2, 0, 0, true, true},   {Variant::Farm, 0, 3, 2, false, false},
        {Variant::Egg, 0, 2, 0, false, true},   {Variant::Egg, 0, 0, 2, true, true},
        {Variant::Door, 1, 0, 0, true, true},   {Variant::Door, 0, 0, 0, false, false},
    };
    for (const Left& c : cases) {
        EXPECT_EQ(mergeboard::EndSomethingLeft(c.variant, c.boxes, c.claimable), c.left) << int(c.variant);
        EXPECT_EQ(mergeboard::EndHaveBox(c.variant, c.boxes, c.stash, c.claimable), c.haveBox) << int(c.variant);
    }
}

TEST(MergeStripRules, TheEndEventsKeysInOrder) {
    using Keys = std::vector<std::pair<std::string, std::string>>;
    // The keys are pairs in a vector, so a missing, extra or reordered key fails the comparison.
    // Door level 0 is reported as main level 1 with zone 0 even though showArea is 1, and egg
    // level 15 is capped at 12. The side key is left out when maxSide is -1 for the door or 0 for
    // the egg.
    struct Case {
        Variant variant;
        int level, maxLevel, lockAreas, showArea, maxSide;
        const char* name;
        Keys keys;
    } cases[] = {
        {Variant::Farm, 7, 12, 3, 1, 15, "thanksgiving_event_end", {{"total_zone", "3"}}},
        {Variant::Door, 0, 13, 0, 1, -1, "valentine_event_end", {{"main_num", "1"}, {"total_zone", "0"}}},
        {Variant::Door, 0, 13, 0, 1, 14, "valentine_event_end",
         {{"main_num", "1"}, {"total_zone", "0"}, {"side_num", "1"}}},
        {Variant::Door, 7, 13, 0, 4, -1, "valentine_event_end", {{"main_num", "7"}, {"total_zone", "4"}}},
        {Variant::Egg, 15, 12, 0, 1, 13, "easter_event_end", {{"main_num", "12"}, {"side_num", "12"}}},
        {Variant::Egg, 4, 12, 0, 1, 0, "easter_event_end", {{"main_num", "4"}}},
    };
    for (const Case& c : cases) {
        const mergeboard::EndEvent event =
            mergeboard::BuildEndEvent(c.variant, c.level, c.maxLevel, c.lockAreas, c.showArea, c.maxSide);
        EXPECT_EQ(event.name, c.name);
        EXPECT_EQ(event.keys, c.keys) << c.name << " level " << c.level;
    }
    // Theme 20004 with area 5 open shows room 4.
    EXPECT_EQ(mergeboard::DoorShowAreaId(20004, 5), 4);
}

// ---- Boards on a pinned clock ----------------------------------------------------------------

// The end pop-up as the board sees it: told its state once created, answering its bool close.
class EndPopupStandIn final : public UIPanel {
public:
    // Keeps each state heard, in order. While it is empty the pop-up exists but has not been told
    // its round yet, which is what the waits below look for.
    std::vector<bool> states;
    // Held from Answer until OnDestroy passes it on; a pop-up removed without an answer reports
    // false.
    bool answer = false;
    // Only stores the answer and asks for the panel's removal. The board hears the answer when the
    // panel is destroyed, so a test must step time on before it looks for the effect.
    void Answer(bool useLeft) {
        answer = useLeft;
        UIManager::Instance().RemovePanel("NewMergeEndUIPanel", {}, false);
    }

protected:
    // The handler is registered with a raw pointer to this object, so it must be taken off again
    // in OnDisable with the same event, object and method; otherwise a later event would call into
    // a destroyed pop-up.
    void OnEnable() override {
        UIPanel::OnEnable();
        EventManager::Instance().RegisterEvent(EventName::NewMergeEndShowState, this, &EndPopupStandIn::Heard);
    }
    void OnDisable() override {
        EventManager::Instance().UnRegisterEvent(EventName::NewMergeEndShowState, this, &EndPopupStandIn::Heard);
        UIPanel::OnDisable();
    }
    // The callback is moved into a local before the call, so it does not depend on the member
    // while it runs, and the board can react to the answer, even with another pop-up, from inside
    // it.
    void OnDestroy() override {
        if (auto close = std::move(BoolCloseCallback)) close(answer);
        UIPanel::OnDestroy();
    }

private:
    void Heard(const bool& lastChance) { states.push_back(lastChance); }
};

template <int Theme, int Cells, int Open>
class StripBoardTest : public MergeBoardTest {
protected:
    StripBoardTest() : MergeBoardTest(Theme, Cells, Open) {
        // The order matters: the clock is pinned before NowMs is read, and now_ must hold that
        // time before SetLeft adds to it. With the time standing still, the time left changes only
        // when a test calls SetLeft.
        NetClock::Instance().SetSource([] { return DateTime(2026, 5, 10, 10, 0, 0); });
        now_ = LoopActivityManager::NowMs();
        // Five days left by default, so that a test which does not care about the end runs well
        // before it.
        SetLeft(5 * 86'400'000LL);
        engine::AssetStore& store = engine::AssetStore::Instance();
        // The registry is a singleton that outlives a single test, while this constructor runs for
        // each one, so the component is registered only if it is not there yet.
        if (!engine::ComponentRegistry::Instance().Find("EndPopupStandIn"))
            engine::ComponentRegistry::Instance().Register<EndPopupStandIn>("EndPopupStandIn");
        store.RegisterTemplate("Main/NewMergeEndUIPanel", [](engine::Transform* parent) {
            engine::RectTransform* root = StretchedRectNode("NewMergeEndUIPanel", parent);
            root->gameObject()->AddComponent<EndPopupStandIn>();
            return root->gameObject();
        });
        // The name is captured by value because the store keeps the lambda after the loop has
        // ended. The pointer itself stays good, as it points to a string literal.
        for (const char* name : {"SingleHandGuideUIPanel", "NewMergeBuyBoxUIPanel", "NewMergeProgressGiftUIPanel"})
            store.RegisterTemplate(std::string("Main/") + name,
                                   [name](engine::Transform* parent) { return BuildStandIn(parent, name); });
        AppServices::Instance().SetAnalytics(&analytics);
        // The day's pass offer is done already.
        Merge().SetLastShowProgressGiftTime(now_ + 86'400'000LL);
    }
    // This body runs before the members are destroyed, so the service lets go of the analytics
    // object while it still exists. The clock source is emptied too, or the pinned time would
    // carry over into later tests.
    ~StripBoardTest() override {
        AppServices::Instance().SetAnalytics(nullptr);
        NetClock::Instance().SetSource({});
    }
    // Puts the event's end the given number of milliseconds from the pinned now: 1 is just before
    // the end, 0 exactly at it and -1 just after it. The record is copied, so its other fields
    // stay as they were. A record must already be set, as it is dereferenced.
    void SetLeft(std::int64_t left) {
        auto schedule = std::make_unique<LoopActivitySaveData>(*LoopActivityManager::Instance().record());
        schedule->EndTime = now_ + left;
        LoopActivityManager::Instance().SetRecordForTests(std::move(schedule));
    }
    // Gives null when no pop-up is up. Each round creates a new pop-up, so tests look it up again
    // instead of keeping a pointer past an answer.
    static EndPopupStandIn* Popup() {
        return dynamic_cast<EndPopupStandIn*>(UIManager::Instance().FindPanel("NewMergeEndUIPanel"));
    }
    // Waits until the pop-up has heard its state and the touch blocker is gone, so the result can
    // be answered at once. On a timeout the expectation fails but the call still returns, possibly
    // with null, which is why callers assert on the pointer.
    EndPopupStandIn* WaitPopup() {
        EXPECT_TRUE(StepUntil([] { return Popup() && !Popup()->states.empty() && !Shown("IgnoreTouchPanel"); }, 3.0f));
        return Popup();
    }
    std::vector<std::string> Sent() const { return analytics.SentNames(); }
    std::int64_t now_ = 0;
    KeptAnalytics analytics;
};

using FarmStripTest = StripBoardTest<20000, 49, 21>;
using EggStripTest = StripBoardTest<20002, 48, 12>;
using DoorStripTest = StripBoardTest<20001, 25, 25>;

TEST_F(FarmStripTest, AtTheTopLevelTheSliderIsFullAndTheStripAtItsFarEnd) {
    // The level is set before the board opens, so these checks are about the placement done on
    // opening, without a new-level sequence.
    Merge().SetLevelIndex(12);
    NewMergeView* board = OpenAs<NewMergeView>(NewMergeView::kPanelName);
    ASSERT_TRUE(board && board->slider && board->content);
    EXPECT_FLOAT_EQ(board->slider->value(), 12.0f);
    // The same far end at which MeasuredStripX stops for the farm in the plain table.
    EXPECT_FLOAT_EQ(board->content->anchoredPosition().x, -777.0f);
    ASSERT_EQ(board->levelIcons.size(), 12u);
    // Every level reached shows its coloured look.
    for (const auto& icon : board->levelIcons)
        EXPECT_EQ(icon->image->sprite(), icon->SpriteArray[1].get());
}

TEST_F(EggStripTest, TheEggStripIsPlacedAfterItsLayoutStep) {
    // Level 5 is below the top, so StripLevel keeps it at 5 and both expected numbers are the
    // egg's table entries for 5.
    for (auto [level, x, value] : {std::tuple{1, 0.0f, 0.0f}, std::tuple{5, -47.64f, 5.08f}}) {
        Merge().SetLevelIndex(level);
        EasterMergeView* board = OpenAs<EasterMergeView>("EasterMergeView");
        ASSERT_TRUE(board && board->content);
        // The strip gets its place only after a layout step, so its position is read once a little
        // time has passed.
        Advance(0.1f);
        EXPECT_FLOAT_EQ(board->slider->value(), value) << level;
        EXPECT_FLOAT_EQ(board->content->anchoredPosition().x, x) << level;
        // Not reached yet: the grey look.
        EXPECT_EQ(board->levelIcons[5]->image->sprite(), board->levelIcons[5]->SpriteArray[0].get());
        // Both levels lie below the egg's top level 12, so the tip is the same in both rounds.
        EXPECT_EQ(board->_tipText->key(), "4080005");
        // The next round needs a newly opened board that reads the new level, so this one must be
        // fully gone first.
        UIManager::Instance().RemovePanel("EasterMergeView", {}, false);
        ASSERT_TRUE(StepUntil([] { return !Shown("EasterMergeView"); }, 1.0f));
    }
}

TEST_F(DoorStripTest, TheDoorStripAtTheTopLevelAndItsTip) {
    // Level 13 is the door's top: the slider is at 12, the strip stands at the place for
    // StripLevel(13, 13) = 12, and the tip is the top-level line.
    Merge().SetLevelIndex(13);
    OpenDoorMergeView* board = OpenAs<OpenDoorMergeView>(OpenDoorMergeView::kPanelName);
    ASSERT_TRUE(board && board->content);
    EXPECT_FLOAT_EQ(board->slider->value(), 12.0f);
    EXPECT_FLOAT_EQ(board->content->anchoredPosition().x, -761.9f);
    EXPECT_EQ(board->levelIcons.size(), 13u);
    EXPECT_EQ(board->_tipText->key(), "4050026");
}

// The localized lines as the loaded tables give them.
std::string OverLine() {
    return LocalizationManager::Instance().GetLocalizationString(mergeboard::kCountdownOverKey);
}
// Builds the expected text from the loaded tables, so the tests do not depend on the wording or
// the language.
std::string DaysLine(int days, int hours) {
    return LocalizationManager::FormatLocalized(
        LocalizationManager::Instance().GetLocalizationString(mergeboard::kCountdownDaysKey), days, hours);
}

// Checks each countdown text the board has against one expected text and colour. The farm board
// carries one such text, the egg and door boards three, so unset fields are skipped and the caller
// states how many must be there.
template <class Board>
void ExpectCountdown(Board* board, const std::string& text, const char* colour, int texts) {
    int seen = 0;
    for (engine::Text* t : {board->_cutdownText.get(), board->_giftCutdownText.get(), board->_progressGiftCutdownText.get()}) {
        if (!t) continue;
        ++seen;
        EXPECT_EQ(t->text(), text);
        EXPECT_NEAR(t->color().r, mergeboard::Hex(colour).r, 1e-4) << text;
        EXPECT_NEAR(t->color().g, mergeboard::Hex(colour).g, 1e-4) << text;
    }
    // Without this count, a board with none of its texts set would pass with nothing checked.
    EXPECT_EQ(seen, texts);
}

TEST_F(FarmStripTest, TheCountdownTurnsItsHandEachSecondAndStopsAtTheEnd) {
    // Two seconds above a day, so the board starts in the days and hours form and can then be
    // taken across the limit.
    SetLeft(86'400'000LL + 2'000);
    NewMergeView* board = OpenAs<NewMergeView>(NewMergeView::kPanelName);
    ASSERT_TRUE(board && board->_timePointer);
    ExpectCountdown(board, DaysLine(1, 1), "#404040", 1);
    Advance(0.3f);
    // The hand turns backwards: -90 degrees reads as 270 in the range from 0 to 360.
    EXPECT_NEAR(board->_timePointer->localEulerAngles().z, 270.0f, 0.5f) << "a quarter turn back";
    // The clock is pinned, so time left is changed by moving the end. One second of stepping then
    // lets the board's next tick pick up the new value.
    SetLeft(86'400'000LL);
    Advance(1.0f);
    ExpectCountdown(board, "24:00:00", "#ee3939", 1);
    SetLeft(0);
    Advance(1.0f);
    ExpectCountdown(board, OverLine(), "#404040", 1);
    // Once ended, the gift and box buttons go away and the hand is put back upright.
    EXPECT_FALSE(board->_giftBtn->gameObject()->activeSelf());
    EXPECT_FALSE(board->_buyBoxBtn->gameObject()->activeSelf());
    EXPECT_FALSE(board->_buyBoxIcon->activeSelf());
    EXPECT_FLOAT_EQ(board->_timePointer->localEulerAngles().z, 0.0f);
    // Stopped: a later end time is not read any more.
    SetLeft(3'599'999);
    // Two seconds would hold at least one more tick if the countdown were still running, and the
    // text would then turn to 00:59:59 in red.
    Advance(2.0f);
    ExpectCountdown(board, OverLine(), "#404040", 1);
}

TEST_F(EggStripTest, TheEggShowsItsThreeCountdownsInItsOwnRed) {
    SetLeft(3'599'999);
    EasterMergeView* board = OpenAs<EasterMergeView>("EasterMergeView");
    ASSERT_TRUE(board);
    ExpectCountdown(board, "00:59:59", "#ad0a0d", 3);
}

TEST_F(DoorStripTest, ADoorBoardOpenedAfterTheEndShowsTheEndedState) {
    // The end lies in the past before the board opens, so the ended look must come from the
    // opening itself and not from a tick that crosses the end.
    SetLeft(-1);
    OpenDoorMergeView* board = OpenAs<OpenDoorMergeView>(OpenDoorMergeView::kPanelName);
    ASSERT_TRUE(board);
    ExpectCountdown(board, OverLine(), "#404040", 3);
    EXPECT_FALSE(board->_giftBtn->gameObject()->activeSelf());
}

// The book counts what each variant counts: the farm everything found, the egg neither gold nor
// eggs, the door no gold.
TEST_F(FarmStripTest, TheBookCounterByVariant) {
    // A new table for each round, because SetRewardsForTests takes ownership of the one it is
    // given.
    auto rewards = [] {
        auto t = std::make_unique<NewMergeManager::RewardTable>();
        (*t)[1] = {};
        (*t)[2] = {};
        return t;
    };
    // The same six ids are unlocked in each round, and only the theme decides how many count: all
    // six for the farm, three for the egg, four for the door.
    struct Case {
        int theme;
        const char* panel;
        int found;
    } cases[] = {{20000, "NewMergeView", 6}, {20002, "EasterMergeView", 3}, {20001, "OpenDoorMergeView", 4}};
    for (const Case& c : cases) {
        // The fixture starts with the farm's theme; changing only ThemeId in a copy of the record
        // lets one test go through all three boards.
        auto schedule = std::make_unique<LoopActivitySaveData>(*LoopActivityManager::Instance().record());
        schedule->ThemeId = c.theme;
        LoopActivityManager::Instance().SetRecordForTests(std::move(schedule));
        Merge().SetRewardsForTests(rewards());
        auto items = std::make_unique<NewMergeManager::ItemTable>();
        // The types come from the theme's own rule, so an id can be of a different kind in each
        // round. That is what makes the counts differ.
        for (int id = 0; id <= 33; ++id) {
            NewMergeItemData row;
            row.Id = id;
            row.Type = newmerge::ItemType(c.theme, id);
            row.Icon = "item_" + std::to_string(id);
            (*items)[id] = row;
        }
        Merge().SetItemsForTests(std::move(items));
        // Starts from exactly these six ids, whatever was unlocked before.
        Merge().GetUnlockIds().clear();
        for (int id : {1, 2, 14, 21, 27, 28}) Merge().AddNewUnlockId(id);
        UIManager::Instance().ShowPanel(c.panel, {}, false);
        Advance(0.1f);
        auto* board = dynamic_cast<MergeBoardPanel*>(UIManager::Instance().FindPanel(c.panel));
        ASSERT_TRUE(board && board->_bookProgressText) << c.panel;
        // Only the found part is fixed by the table above; the total is asked of the manager, as
        // it depends on the theme and the items.
        EXPECT_EQ(board->_bookProgressText->text(), std::to_string(c.found) + "/" + std::to_string(Merge().GetIdsCount()))
            << c.panel;
        EXPECT_EQ(board->_bookRedPoint->activeSelf(), Merge().CheckHaveReward()) << c.panel;
        UIManager::Instance().RemovePanel(c.panel, {}, false);
        ASSERT_TRUE(StepUntil([&] { return !Shown(c.panel); }, 1.0f));
    }
}

// ---- The new level ---------------------------------------------------------------------------

TEST_F(FarmStripTest, ANewLevelFillsTheSliderLockedThenScrollsTheStrip) {
    // The board opens at level 6 and the level is raised afterwards, since the sequence runs only
    // from the explicit SetSliderPosX call. Counted from that call, the checks fall at 0.15, 0.5,
    // 0.75, 1.1 and 2.1 seconds.
    Merge().SetLevelIndex(6);
    NewMergeView* board = OpenAs<NewMergeView>(NewMergeView::kPanelName);
    ASSERT_TRUE(board);
    const float before = board->content->anchoredPosition().x;
    Merge().SetLevelIndex(7);
    board->SetSliderPosX(true, false, false);
    EXPECT_FALSE(board->CanTouchAndDrag());
    EXPECT_FALSE(board->contentRect->enabled());
    Advance(0.15f);
    EXPECT_NEAR(board->slider->value(), mergeboard::SliderValue(Variant::Farm, 6), 1e-4) << "waits 0.2 s";
    // At 0.5 s the 0.2 s wait is over and the fill is under way, so the value lies strictly
    // between the two levels.
    Advance(0.35f);
    EXPECT_GT(board->slider->value(), mergeboard::SliderValue(Variant::Farm, 6));
    EXPECT_LT(board->slider->value(), mergeboard::SliderValue(Variant::Farm, 7));
    // At 0.75 s the fill is done: the strip can be dragged again and level 7, at index 6, has its
    // coloured look, while the board's own input is still locked.
    Advance(0.25f);
    EXPECT_FLOAT_EQ(board->slider->value(), mergeboard::SliderValue(Variant::Farm, 7));
    EXPECT_TRUE(board->contentRect->enabled());
    EXPECT_EQ(board->levelIcons[6]->image->sprite(), board->levelIcons[6]->SpriteArray[1].get());
    EXPECT_FALSE(board->CanTouchAndDrag()) << "the 1 s lock still runs";
    Advance(0.35f);
    EXPECT_TRUE(board->CanTouchAndDrag());
    EXPECT_FLOAT_EQ(board->content->anchoredPosition().x, before) << "the strip waits a second";
    // At 2.1 s the strip has moved left, towards the higher levels. The fill and the scroll are
    // separate steps, the second starting later.
    Advance(1.0f);
    EXPECT_LT(board->content->anchoredPosition().x, before);
    EXPECT_FALSE(Shown("SingleHandGuideUIPanel"));
}

TEST_F(FarmStripTest, AFarmBoardClosedWithinTheNewLevelsSecondDropsItsStep) {
    Merge().SetLevelIndex(6);
    std::vector<std::string> heard;
    const auto onHome = EventManager::ValueHandler<bool>::From([&](const bool&) { heard.push_back("home"); });
    NewMergeView* board = OpenAs<NewMergeView>(NewMergeView::kPanelName);
    ASSERT_TRUE(board);
    Merge().SetLevelIndex(7);
    board->SetSliderPosX(true, false, false);
    // This moment lies between the end of the input lock and the delayed scroll step, so a player
    // could really close the board here.
    Advance(0.9f);
    ASSERT_TRUE(board->CanTouchAndDrag()) << "input is free again while the step waits";
    board->ClosePanel();
    ASSERT_TRUE(StepUntil([] { return !Shown(NewMergeView::kPanelName); }, 1.0f));
    // Registered only once the board is gone, so events sent while it opened or closed are not
    // counted, just those from the 1.5 s that follow.
    EventManager::Instance().RegisterEvent(EventName::UpdateHelpGameVisibleState, onHome);
    // The step went with the board: nothing runs on it (the sanitizers see any use of it).
    Advance(1.5f);
    // The handler refers to the local list, so it must be taken off before the test ends.
    EventManager::Instance().UnRegisterEvent(EventName::UpdateHelpGameVisibleState, onHome);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(Shown(NewMergeView::kPanelName));
}

TEST_F(FarmStripTest, TheSmallGoldGuideShowsOnceInsteadOfTheBubbleGuide) {
    // The guide needs the small gold on the board, so it is put into cell 0 before the board
    // opens.
    Raw(0).ItemId = mergeboard::kSmallGoldGuideId;
    Merge().SetLevelIndex(3);
    NewMergeView* board = OpenAs<NewMergeView>(NewMergeView::kPanelName);
    ASSERT_TRUE(board);
    int guides = 0;
    const auto heard = EventManager::ValueHandler<GameForceGuideData>::From([&](const GameForceGuideData& d) {
        ++guides;
        EXPECT_FLOAT_EQ(d.Scale, 0.0f);
    });
    EventManager::Instance().RegisterEvent(EventName::NewMergeLittleGoldGuide, heard);
    // Two new levels in a row: the first may bring the guide and the second must not. Two seconds
    // cover a whole sequence, and the hand is removed so that it does not stand in the way of the
    // next round.
    for (int level : {4, 5}) {
        Merge().SetLevelIndex(level);
        board->SetSliderPosX(true, false, false);
        Advance(2.0f);
        UIManager::Instance().RemovePanel("SingleHandGuideUIPanel", {}, false);
        Advance(0.1f);
    }
    EventManager::Instance().UnRegisterEvent(EventName::NewMergeLittleGoldGuide, heard);
    EXPECT_EQ(guides, 1);
    EXPECT_TRUE(Merge().GuideLittleGoldOver());
}

TEST_F(EggStripTest, UnderTheSliderGuideTheBlockerAndTheGuideReplaceTheScroll) {
    Merge().SetLevelIndex(6);
    EasterMergeView* board = OpenAs<EasterMergeView>("EasterMergeView");
    ASSERT_TRUE(board);
    Advance(0.1f);
    const float before = board->content->anchoredPosition().x;
    // The guide step is set after the board has opened, so the opening itself is not affected, and
    // before the call that reads it.
    Merge().SetGuideStep(mergeboard::kSliderGuideStep);
    Merge().SetLevelIndex(7);
    board->SetSliderPosX(true, false, true);
    Advance(0.8f);
    EXPECT_TRUE(Shown("IgnoreTouchPanel")) << "the pop-up's item 2 leads to the slider guide";
    Advance(1.2f);
    // The guide's own scroll to the strip's far end instead of the move to the new level.
    EXPECT_NE(board->content->anchoredPosition().x, before);
    // A normalized position of 1 is the strip's far end. The usual move for level 7 of 12 would
    // aim at that level's own place, so this value tells the two apart.
    EXPECT_FLOAT_EQ(board->contentRect->horizontalNormalizedPosition(), 1.0f) << "the guide, not the move";
    EXPECT_TRUE(StepUntil([] { return Shown("SingleHandGuideUIPanel"); }, 0.5f)) << "the hand on the strip";
}

// After a new item's page: a main-chain item moves the strip on (the egg board as its star sets
// off, the farm once the star reached the book); an item off the main chain does not.
TEST_F(EggStripTest, AMainChainItemsStarStartsTheNewLevelAtOnce) {
    Merge().SetLevelIndex(6);
    EasterMergeView* board = OpenAs<EasterMergeView>("EasterMergeView");
    ASSERT_TRUE(board);
    // Lets the opening settle, so that the slider value kept next is the resting one for level 6.
    Advance(0.7f);
    const float level6 = board->slider->value();
    int continued = 0;
    Merge().SetLevelIndex(7);
    // No time passes between this call and the next check, so the callback must run within the
    // call itself.
    board->OnClickNewContinue(7, board->transform()->position(), [&] { ++continued; });
    EXPECT_EQ(continued, 1) << "the egg board goes on as the star sets off";
    EXPECT_FALSE(board->CanTouchAndDrag());
    Advance(0.5f);
    EXPECT_GT(board->slider->value(), level6) << "the slider fills without waiting for the star";
    Advance(2.0f);
    const float level7 = board->slider->value();
    // Item 27 is off the main chain and the level stays at 7, so the slider must not move. The
    // empty callback also shows that the caller need not pass one.
    board->OnClickNewContinue(27, board->transform()->position(), {});
    Advance(2.0f);
    EXPECT_FLOAT_EQ(board->slider->value(), level7) << "gold is no new level";
}

TEST_F(FarmStripTest, TheFarmsStripMovesOnOnceTheStarReachedTheBook) {
    Merge().SetLevelIndex(6);
    NewMergeView* board = OpenAs<NewMergeView>(NewMergeView::kPanelName);
    ASSERT_TRUE(board);
    Advance(0.1f);
    const float level6 = board->slider->value();
    Merge().SetLevelIndex(7);
    board->OnClickNewContinue(7, board->transform()->position(), {});
    // Here the fill starts only after the star has landed, while the egg board would already be
    // filling at this point.
    Advance(0.5f);
    EXPECT_FLOAT_EQ(board->slider->value(), level6) << "the star is still on its way (and the fill waits 0.2 s)";
    // At 0.9 s in all, both the star's flight and the 0.2 s wait must be over, so the star has to
    // land in less than 0.7 s.
    Advance(0.4f);
    EXPECT_GT(board->slider->value(), level6);
}

TEST_F(DoorStripTest, AKeyLevelSetsTheDoorCheck) {
    // The table is keyed by level, so 4 is the only key level here. It is set before the board
    // opens.
    auto table = std::make_unique<NewMergeManager::AreaUnlockTable>();
    (*table)[4] = 2;
    Merge().SetAreaUnlockForTests(std::move(table));
    Merge().SetLevelIndex(3);
    OpenDoorMergeView* board = OpenAs<OpenDoorMergeView>(OpenDoorMergeView::kPanelName);
    ASSERT_TRUE(board);
    board->SetSliderPosX(true, false, false);
    // The check is set by the new level's sequence, so each level gets enough time for the slider
    // to fill.
    Advance(0.8f);
    EXPECT_FALSE(board->checkDoorUnlock()) << "level 3 is no key level";
    Merge().SetLevelIndex(4);
    board->SetSliderPosX(true, false, false);
    Advance(0.8f);
    EXPECT_TRUE(board->checkDoorUnlock());
}

// The strip runs to its far end when the next key level's icon is out of view, and only then lets
// the caller go on; a key level in view goes on at once.
TEST_F(DoorStripTest, TheStripScrollsToAKeyLevelOutOfViewBeforeGoingOn) {
    // One key level on each side of the view's edge. With the strip at its start, level 12's icon
    // is out of view and level 4's is in view.
    struct Case {
        int keyLevel;
        bool scrolls;
    };
    for (const Case c : {Case{12, true}, Case{4, false}}) {
        auto table = std::make_unique<NewMergeManager::AreaUnlockTable>();
        (*table)[c.keyLevel] = 2;
        Merge().SetAreaUnlockForTests(std::move(table));
        Merge().SetLevelIndex(3);
        OpenDoorMergeView* board = OpenAs<OpenDoorMergeView>(OpenDoorMergeView::kPanelName);
        ASSERT_TRUE(board);
        Advance(0.7f);
        // The board places its strip by level on opening, so it is moved to the start by hand to
        // give both cases the same view.
        board->contentRect->SetHorizontalNormalizedPosition(0.0f);
        int done = 0;
        board->JumpToKeyPosition([&] { ++done; });
        // Checked before any time passes: with a scroll ahead the callback must not have run yet,
        // and without one it must have run inside the call.
        EXPECT_EQ(done, c.scrolls ? 0 : 1) << c.keyLevel;
        Advance(0.4f);
        // Exactly one call in both cases: the scroll ends within 0.4 s, and the direct case does
        // not call a second time.
        EXPECT_EQ(done, 1) << c.keyLevel;
        if (c.scrolls) {
            EXPECT_NEAR(board->contentRect->horizontalNormalizedPosition(), 1.0f, 1e-3f);
        }
        board->ClosePanel();
        ASSERT_TRUE(StepUntil([] { return !Shown(OpenDoorMergeView::kPanelName); }, 1.0f));
    }
}

// ---- Pass counters ---------------------------------------------------------------------------

TEST_F(EggStripTest, PassRewardsArriveWithOneEffectAndTheRedPointCounts) {
    EasterMergeView* board = OpenAs<EasterMergeView>("EasterMergeView");
    ASSERT_TRUE(board);
    Advance(0.7f);
    EventManager::Instance().FireValueEvent<std::int32_t>(EventName::RefreshProgressAwardCount, 2);
    EXPECT_EQ(board->canGetProgressAwardCount(), 2);
    EXPECT_TRUE(board->_progressGiftRedPoint->activeSelf());
    EXPECT_EQ(board->_progressGiftCanGetAwardCountText->text(), "2");
    EventManager::Instance().FireValueEvent<std::int32_t>(EventName::RefreshProgressAwardCount, 0);
    EXPECT_FALSE(board->_progressGiftRedPoint->activeSelf());
    EXPECT_EQ(board->_progressGiftCanGetAwardCountText->text(), "2") << "keeps its last count";

    // Only the difference is checked, so effects played earlier, for example on opening, do not
    // matter.
    const int before = board->receiveAnimCount();
    // Three rewards are waiting and the event is fired twice. The first firing plays one effect
    // for all three and sets the count to 0, so the second finds nothing to show.
    Merge().SetProgressAwardCount(3);
    EventManager::Instance().FireNameEvent(EventName::CheckShowGetProgressAward);
    EventManager::Instance().FireNameEvent(EventName::CheckShowGetProgressAward);
    EXPECT_EQ(board->receiveAnimCount() - before, 1);
    EXPECT_EQ(Merge().ProgressAwardCount(), 0);
}

// ---- The end of the event --------------------------------------------------------------------

TEST_F(DoorStripTest, BeforeAndAtTheEndTheBoardClosesAsUsual) {
    // One millisecond before the end and exactly at it. At 0 the countdown already reads as ended,
    // but the closing rounds begin only once the end has passed, so CheckActivityEnd still gives
    // false.
    for (std::int64_t left : {1LL, 0LL}) {
        SetLeft(left);
        // Set to false first, so that finding it true afterwards shows that the board has set it.
        Merge().SetEndCanShowIcon(false);
        OpenDoorMergeView* board = OpenAs<OpenDoorMergeView>(OpenDoorMergeView::kPanelName);
        ASSERT_TRUE(board);
        EXPECT_FALSE(board->CheckActivityEnd(true)) << left;
        EXPECT_TRUE(Merge().EndCanShowIcon()) << left;
        board->ClosePanel();
        ASSERT_TRUE(StepUntil([] { return !Shown(OpenDoorMergeView::kPanelName); }, 1.0f));
    }
}

TEST_F(FarmStripTest, AfterTheEndTheBoxesLeftOfferTheLastChanceUntilThePlayerGivesUp) {
    // The two boxes are what earns the last chance, and the three locked areas come back as
    // total_zone in the event reported at the end.
    Merge().SetBoxCount(2);
    Merge().SetEndCanShowIcon(true);
    Merge().SetLockAreaCount(3);
    NewMergeView* board = OpenAs<NewMergeView>(NewMergeView::kPanelName);
    ASSERT_TRUE(board);
    // An idle hint's hand is up.
    UIManager::Instance().ShowPanel("SingleHandGuideUIPanel", {}, false);
    // Puts the board in the state of a running idle hint, so that the end has both a flag and a
    // hand to clear.
    board->SetInAutoGuide(true);
    SetLeft(-1);
    ASSERT_TRUE(board->CheckActivityEnd(true));
    EXPECT_FALSE(Merge().EndCanShowIcon()) << "the farm hides its icon at once";
    EXPECT_FALSE(board->inAutoGuide());
    EXPECT_TRUE(StepUntil([] { return !Shown("SingleHandGuideUIPanel"); }, 1.0f)) << "the hand goes";
    EndPopupStandIn* popup = WaitPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->states, std::vector<bool>{true});
    popup->Answer(true);
    // Looks the panel up anew, as the old pointer is dead once the pop-up has been destroyed.
    ASSERT_TRUE(StepUntil([] { return !Popup(); }, 1.0f));
    EXPECT_TRUE(Shown(NewMergeView::kPanelName)) << "going on keeps the board";
    Advance(0.2f);
    EXPECT_TRUE(board->CanTouchAndDrag());
    // Accepting the last chance is not the end for this player, so nothing may be reported yet.
    EXPECT_TRUE(Sent().empty());

    // The boxes are still there, so a second check offers the same round again and this time the
    // player declines.
    ASSERT_TRUE(board->CheckActivityEnd(true));
    popup = WaitPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->states, std::vector<bool>{true}) << "the last chance again";
    popup->Answer(false);
    // The declined pop-up may still be found for a moment, with true as its state, so the wait
    // looks for one that was told false.
    ASSERT_TRUE(StepUntil([] { return Popup() && !Popup()->states.empty() && !Popup()->states[0]; }, 2.0f))
        << "the final pop-up";
    ASSERT_EQ(Sent(), std::vector<std::string>{"thanksgiving_event_end"});
    EXPECT_EQ(analytics.sent().back().parameters.at("total_zone"), "3");
    EXPECT_TRUE(Shown(NewMergeView::kPanelName));
    // In the final round the answer makes no difference: the board closes after true here and
    // after false in the egg's test below.
    Popup()->Answer(true);
    ASSERT_TRUE(StepUntil([] { return !Shown(NewMergeView::kPanelName); }, 2.0f));
    EXPECT_EQ(LoopActivityManager::Instance().GetId(), 0) << "the schedule moved on";
    EXPECT_EQ(Sent().size(), 1u) << "reported once";
}

TEST_F(EggStripTest, StashedItemsAloneDoNotCountTheFinalPopUpShowsAtOnce) {
    // No boxes and no claimable rewards, just two stashed items. EndSomethingLeft ignores the
    // stash, so there is no last chance and the final round comes first.
    Merge().SetBoxCount(0);
    Merge().AddSaveCellData(NewMergeCellData{}, false);
    Merge().AddSaveCellData(NewMergeCellData{}, false);
    Merge().SetEndCanShowIcon(true);
    EasterMergeView* board = OpenAs<EasterMergeView>("EasterMergeView");
    ASSERT_TRUE(board);
    Advance(0.7f);
    SetLeft(-1);
    ASSERT_TRUE(board->CheckActivityEnd(true));
    // The final round stops the board's updates; the last chance leaves them running, as the
    // claimable rewards test checks.
    EXPECT_TRUE(board->stopUpdate());
    EXPECT_FALSE(Merge().EndCanShowIcon());
    // The event is sent within CheckActivityEnd, before the pop-up has been answered.
    EXPECT_EQ(Sent(), std::vector<std::string>{"easter_event_end"});
    EndPopupStandIn* popup = WaitPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->states, std::vector<bool>{false});
    popup->Answer(false);
    ASSERT_TRUE(StepUntil([] { return !Shown("EasterMergeView"); }, 2.0f));
}

TEST_F(EggStripTest, WhileTheFinalPopUpOwesRewardsTheIconKeepsTheEventForTheNextStart) {
    Merge().SetBoxCount(0);
    // Item 27 is placed before the board opens. It is neither a box nor a claimable reward, so the
    // final round still comes at once, but its worth is owed to the player.
    Raw(0).ItemId = 27;
    Merge().SetEndCanShowIcon(true);
    ASSERT_FALSE(Merge().GetWaitGetRewardList()->empty()) << "the gold left on the board is owed";
    EasterMergeView* board = OpenAs<EasterMergeView>("EasterMergeView");
    ASSERT_TRUE(board);
    Advance(0.7f);
    SetLeft(-1);
    ASSERT_TRUE(board->CheckActivityEnd(true));
    EndPopupStandIn* popup = WaitPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->states, std::vector<bool>{false});
    // In the test above nothing was owed and the icon went at once. Here it must stay, or the owed
    // rewards could not be reached after a restart.
    EXPECT_TRUE(Merge().EndCanShowIcon()) << "only the pop-up's payment takes the icon";
}

TEST_F(EggStripTest, ClaimablePassRewardsOfferTheLastChance) {
    auto steps = std::make_unique<NewMergeManager::ProgressTable>();
    NewMergeProgressGiftData step;
    // One pass step that needs two: unlocking id 2 meets it, which makes exactly one reward
    // claimable.
    step.Target = 2;
    steps->push_back(step);
    Merge().SetProgressGiftsForTests(std::move(steps));
    Merge().AddNewUnlockId(2);
    // With no boxes, the claimable reward is the only thing that can bring the last chance.
    Merge().SetBoxCount(0);
    EasterMergeView* board = OpenAs<EasterMergeView>("EasterMergeView");
    ASSERT_TRUE(board);
    // The end check relies on the board's own count, so the test waits until the board has taken
    // in the reward before the event ends.
    ASSERT_TRUE(StepUntil([&] { return board->canGetProgressAwardCount() == 1; }, 2.0f));
    SetLeft(-1);
    ASSERT_TRUE(board->CheckActivityEnd(true));
    EndPopupStandIn* popup = WaitPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->states, std::vector<bool>{true});
    EXPECT_FALSE(board->stopUpdate());
}

TEST_F(DoorStripTest, TheDoorReportsItsMainLevelAndNoRoomBelowLevelThree) {
    // The same case as the door's first row in the end event table: level 0 is reported as main
    // level 1 in zone 0.
    Merge().SetLevelIndex(0);
    Merge().SetBoxCount(0);
    OpenDoorMergeView* board = OpenAs<OpenDoorMergeView>(OpenDoorMergeView::kPanelName);
    ASSERT_TRUE(board);
    Advance(0.7f);
    SetLeft(-1);
    ASSERT_TRUE(board->CheckActivityEnd(true));
    // An assert and not an expectation, because back() on an empty list in the next line would be
    // undefined.
    ASSERT_EQ(Sent(), std::vector<std::string>{"valentine_event_end"});
    const EventParameters& p = analytics.sent().back().parameters;
    EXPECT_EQ(p.at("main_num"), "1");
    EXPECT_EQ(p.at("total_zone"), "0");
    // Asked with count, since at() would throw for a key that is meant to be absent.
    EXPECT_EQ(p.count("side_num"), 0u);
}

}  // namespace
}  // namespace tessavel::testing
