// The board-game event's two home buttons on pinned clocks: visibility, the name or countdown
// with its colour, the red point and the pop-ups queued when they show; the taps; the switch at
// the start without a new home; the unlock guide; the pulse; the notice reaching the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ChristmasHomeFixture.h"
#include "events/board_game/ChristmasButtonRules.h"
#include "events/board_game/ChristmasPanels.h"
#include "level/session/LevelSession.h"
#include "progression/ActivityManager.h"
#include "support/FakeDeviceInfo.h"
#include "framework/localization/LocalizationManager.h"
#include "engine/assets/Template.h"
#include "engine/text/Text.h"
#include "gameui/FunctionUnlcokManager.h"
#include "gameui/HomeFeatureButtons.h"
#include "gameui/guides/GuideTypes.h"

namespace tessavel::testing::christmas_buttons {
namespace {

// Milliseconds, like nowMs_ and the two event times below, so offsets can be added to them
// directly.
constexpr std::int64_t kHour = 3'600'000;
constexpr std::int64_t S = AppConst::ChristmasStartTime;
constexpr std::int64_t E = AppConst::ChristmasEndTime;

// Exact comparison of all four channels: a colour still partway through a blend would fail,
// however close it is.
bool SameColor(engine::Color a, engine::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A guide panel that, like the real one, runs its opener's close callback when it goes.
class GuideStandIn final : public UIPanel {
protected:
    void OnDestroy() override {
        // The callback is moved into a local before it runs, so it stays alive whatever it does to
        // the panel's own field. An empty one is skipped, and the base clean-up comes last.
        if (auto close = std::move(CloseCallback)) close();
        UIPanel::OnDestroy();
    }
};

// The path's place the unlock table reads: the feature unlocks at 7 levels won.
struct PathIndex final : IMainPathIndex {
    int index = 10;
    int GetCurrentCanPlayIndex() const override { return index; }
};

class ChristmasButtonTest : public ChristmasHomeTest {
protected:
    void SetUp() override {
        ChristmasHomeTest::SetUp();
        // Both entries carry the same levels, so a single path index decides them together. The
        // table has to be written before LoadConfig runs.
        WriteContent("Config/FunctionUnlock.txt",
                     "{\"25\":{\"ShowLevel\":6,\"UnlockLevel\":7},\"26\":{\"ShowLevel\":6,\"UnlockLevel\":7}}");
        FunctionUnlcokManager& unlocks = FunctionUnlcokManager::Instance();
        unlocks.ResetForTests();
        // The manager gets the address of a fixture member, so Unlocked() can change the index
        // later without loading the table again; TearDown resets the manager while path_ is still
        // alive.
        unlocks.SetMainPathIndex(&path_);
        bool loaded = false;
        unlocks.LoadConfig([&] { loaded = true; });
        ASSERT_TRUE(StepUntil([&] { return loaded; }, 0.0f));
        GameDataServices::Instance().SetFeatureUnlocks(&unlocks);
    }
    void TearDown() override {
        // The home is a child of the canvas, so it has to go before the base TearDown destroys the
        // canvas; afterwards home_ would point at a destroyed object.
        if (home_) engine::DestroyImmediate(home_);
        FunctionUnlcokManager::Instance().ResetForTests();
        ChristmasHomeTest::TearDown();
    }
    // The two sides of the unlock boundary: 7 just meets UnlockLevel, while 6 is one short of it
    // but already meets ShowLevel.
    void Unlocked(bool yes) { path_.index = yes ? 7 : 6; }

    // Both buttons on a home of their own, as the home places them.
    void Home() {
        // Clock, flags and unlock state must be set before this call, since the buttons settle
        // what they show and queue while they come up in the three frames at the end. The pointer
        // to an earlier home is simply overwritten, so a loop must destroy that home first.
        home_ = engine::GameObject::CreateWith<engine::RectTransform>("FeatureIcons");
        home_->transform()->SetParent(canvas_->transform(), false);
        // Drops the buttons noted for an earlier home before the new pair is noted below.
        ForgetHomeFeatureButtons();
        engine::GameObject* main = engine::AssetStore::Instance()
                                       .Load<engine::Template>(HomeFeatureButtonKey(FunctionType::Christmas))
                                       ->Instantiate(home_->transform(), false);
        engine::GameObject* gift = engine::AssetStore::Instance()
                                       .Load<engine::Template>(HomeFeatureButtonKey(FunctionType::ChristmasGift))
                                       ->Instantiate(home_->transform(), false);
        main_ = main->GetComponent<FunctionBtnChristmas>();
        gift_ = gift->GetComponent<FunctionBtnChristmasGift>();
        NoteHomeFeatureButton(FunctionType::Christmas, main_.get());
        NoteHomeFeatureButton(FunctionType::ChristmasGift, gift_.get());
        Frames(3);
    }
    std::string GiftName() const {
        // A missing child or Text gives an empty string, so a wrong layout shows up as a failed
        // comparison rather than a crash.
        engine::Transform* t = gift_->transform()->Find("Image/Text");
        auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : std::string();
    }
    engine::Color MainColor() const {
        engine::Transform* t = main_->transform()->Find("Image/Text");
        return t->gameObject()->GetComponent<engine::Text>()->color();
    }
    bool RedPointShown() const {
        engine::Transform* t = main_->transform()->Find("RedPoint");
        // activeSelf is the point's own switch and ignores hidden parents, so the answer means
        // something only while the button itself is shown.
        return t && t->gameObject()->activeSelf();
    }
    void Tap(FunctionBtnBase* button) {
        button->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
        Frames(4);
    }

    PathIndex path_;
    engine::GameObject* home_ = nullptr;
    engine::Ref<FunctionBtnChristmas> main_;
    engine::Ref<FunctionBtnChristmasGift> gift_;
};

// Expected countdowns are formatted from the loaded texts instead of being spelled out, so a
// change of wording in the assets does not break the cases.
std::string DaysHours(int days, int hours) {
    return LocalizationManager::FormatLocalized(LocalizationManager::Instance().GetLocalizationString(1000031), days,
                                                hours);
}

TEST_F(ChristmasButtonTest, WhatTheButtonsShowAndQueueOnAPinnedClock) {
    const std::string over = LocalizationManager::Instance().GetLocalizationString(1000030);
    const std::string name = LocalizationManager::Instance().GetLocalizationString(FunctionBtnChristmas::kNameKey);
    const engine::Color kNetworkName = FunctionBtnBase::kNetworkNameColor;
    // One row is one moment of the event with the player's state. An empty mainName skips both the
    // name and the colour check, an empty giftName skips the gift's text, and redPoint counts only
    // when mainShown is true. The queued list is exact for the four event pop-ups: those left out
    // must be absent.
    struct Case {
        const char* name;
        std::int64_t now;
        bool unlocked, entered;
        int diceShown;
        bool mainShown, giftShown;
        std::string mainName;  // "" : not checked (the layout's name)
        engine::Color mainColor;
        std::string giftName;
        bool redPoint;
        std::vector<PopType> queued;
    };
    // The rows walk the clock from before the start to after the end. With 5 days and 10 minutes
    // left the two buttons must differ, the main one reading 5 days 1 hour and the gift one 5 days
    // 0 hours, so each has its own expected text. With exactly one hour left both switch to
    // 01:00:00 and the main one turns red. The red point needs a player who has entered and a dice
    // count above zero, and it stays after the end.
    const Case cases[] = {
        {"two days before", S - 2 * kBoardDayMs, true, false, 3, false, false, "", {}, "", false, {}},
        {"23 hours before, unlocked", S - 23 * kHour, true, false, 3, true, false, name, kNetworkName, "", false,
         {PopType::ChristmasNotice}},
        {"running, locked", S + kHour, false, false, 3, true, false, DaysHours(14, 0), christmas::kButtonBlue, "",
         false, {PopType::ChristmasOpen}},
        {"running, unlocked, not entered", S + kHour, true, false, 3, true, true, DaysHours(14, 0),
         christmas::kButtonBlue, DaysHours(14, 0), false, {PopType::ChristmasUnlock}},
        {"running, entered, 3 dice", S + kHour, true, true, 3, true, true, DaysHours(14, 0), christmas::kButtonBlue,
         DaysHours(14, 0), true, {PopType::ChristmasUnlock}},
        {"entered, no dice shown", S + kHour, true, true, 0, true, true, DaysHours(14, 0), christmas::kButtonBlue,
         DaysHours(14, 0), false, {PopType::ChristmasUnlock}},
        {"5 days and 10 minutes left", E - 5 * 24 * kHour - 10 * 60'000, true, true, 3, true, true, DaysHours(5, 1),
         christmas::kButtonBlue, DaysHours(5, 0), true, {PopType::ChristmasUnlock}},
        {"the last hour", E - kHour, true, true, 3, true, true, "01:00:00", christmas::kButtonRed, "01:00:00", true,
         {PopType::ChristmasUnlock}},
        {"after the end, entered", E + kHour, true, true, 3, true, false, over, christmas::kButtonBlue, "", true,
         {PopType::ChristmasEnd}},
        {"after the end, never entered", E + kHour, true, false, 3, false, false, "", {}, "", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nowMs_ = c.now;
        Unlocked(c.unlocked);
        // Wipes whatever the previous case's buttons wrote into the flags, before setting the one
        // flag this case needs.
        Flags() = FragmentData{};
        Flags().HaveEnterChristmas = c.entered;
        Manager().SetDiceShowCount(c.diceShown);
        // Put back to true for each case, because a home built after the end for a player who
        // never entered turns it off, as checked at the bottom of the loop.
        Manager().SetEndCanShowIcon(true);
        // These two clear the manager's memory of pop-ups already shown, so no case is quieted by
        // the one before it.
        Manager().SetHaveShowNoticePop(false);
        Manager().SetLastShowOpenTime(0);
        // Must come before Home(), as building the buttons is what fills the queue.
        PopQueueManager::Instance().ResetForTests();
        Home();
        EXPECT_EQ(main_->gameObject()->activeSelf(), c.mainShown);
        EXPECT_EQ(gift_->gameObject()->activeSelf(), c.giftShown);
        if (!c.mainName.empty()) {
            EXPECT_EQ(main_->nameShown(), c.mainName);
            EXPECT_TRUE(SameColor(MainColor(), c.mainColor));
        }
        if (!c.giftName.empty()) {
            EXPECT_EQ(GiftName(), c.giftName);
        }
        if (c.mainShown) {
            EXPECT_EQ(RedPointShown(), c.redPoint);
        }
        // Goes through all four types instead of only the expected ones, so an extra pop-up fails
        // the case as well.
        for (PopType type : {PopType::ChristmasUnlock, PopType::ChristmasNotice, PopType::ChristmasOpen,
                             PopType::ChristmasEnd}) {
            const bool want = std::find(c.queued.begin(), c.queued.end(), type) != c.queued.end();
            EXPECT_EQ(Queued(type), want) << int(type);
        }
        // Past the end, a hidden button must also have recorded in the manager that its icon is
        // finished; before the start, being hidden records nothing that is checked.
        if (!c.mainShown && c.now >= E) {
            EXPECT_FALSE(Manager().EndCanShowIcon());
        }
        engine::DestroyImmediate(home_);
        // Cleared so that TearDown does not destroy the same home a second time.
        home_ = nullptr;
    }
}

// The rows fix which condition wins. Being offline gives only the network tip, even when the event
// is running and unlocked. Before the start the notice opens whether or not the feature is
// unlocked, and the lock matters only once the event runs.
TEST_F(ChristmasButtonTest, TapsOpenWhatTheDayCallsFor) {
    struct Case {
        const char* name;
        std::int64_t now;
        bool online, unlocked;
        int networkTips;
        const char* opens;  // the dialog requested, "" for none
        // Expected only for the dialog shown to a locked player; the notice opens without it.
        bool blocker;       // the touch blocker while it opens
        bool entered;
    };
    const Case cases[] = {
        {"offline", S + kHour, false, true, 1, "", false, false},
        {"before the start", S - kHour, true, true, 0, FunctionBtnChristmas::kNoticePanel, false, false},
        {"before the start, locked", S - kHour, true, false, 0, FunctionBtnChristmas::kNoticePanel, false, false},
        {"running, locked", S + kHour, true, false, 0, FunctionBtnChristmas::kOpenPanel, true, false},
        // The board screen is not built yet: its open fails (logged) and nothing stays open.
        {"running", S + kHour, true, true, 0, "", false, true},
        {"after the end", E + kHour, true, true, 0, "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nowMs_ = c.now;
        Unlocked(c.unlocked);
        Flags() = FragmentData{};
        // Shown after the end only for a player who entered.
        Flags().HaveEnterChristmas = c.now >= E;
        Manager().SetEndCanShowIcon(true);
        GameDataManager::Instance().KeepGameData.SetHaveInternet(true);
        tips_.networkTips = 0;
        Home();
        ASSERT_TRUE(main_->gameObject()->activeSelf());
        // Cleared again once the button is up, so a true value at the end of the case can only
        // come from the tap.
        Flags().HaveEnterChristmas = false;
        // The network goes off only after the home was built online, so the offline row tests the
        // tap and not the button's visibility.
        GameDataManager::Instance().KeepGameData.SetHaveInternet(c.online);
        // Invoked directly because Tap() would run four frames first, and the blocker has to be
        // read right after the click; six frames later it must be gone.
        main_->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
        EXPECT_EQ(Open(FunctionBtnChristmas::kIgnoreTouchPanel), c.blocker);
        Frames(6);
        EXPECT_EQ(tips_.networkTips, c.networkTips);
        // Each panel is compared with the row's name by content, so at most one may be open, and
        // an empty name means none of the three.
        for (const char* panel : {FunctionBtnChristmas::kNoticePanel, FunctionBtnChristmas::kOpenPanel,
                                  FunctionBtnChristmas::kBoardPanel})
            EXPECT_EQ(Open(panel), std::string(c.opens) == panel) << panel;
        EXPECT_FALSE(Open(FunctionBtnChristmas::kIgnoreTouchPanel));
        // The flag is set by a tap that heads for the board, even though the board does not open.
        EXPECT_EQ(Flags().HaveEnterChristmas, c.entered);
        // Dialogs left open would count as opened by the next row's tap, so both are removed
        // whichever one was shown.
        UIManager::Instance().RemovePanel(FunctionBtnChristmas::kNoticePanel, {}, false);
        UIManager::Instance().RemovePanel(FunctionBtnChristmas::kOpenPanel, {}, false);
        Frames(2);
        engine::DestroyImmediate(home_);
        home_ = nullptr;
    }
}

TEST_F(ChristmasButtonTest, AtTheStartTheButtonTurnsToTheEventWithoutANewHome) {
    nowMs_ = S - 3'000;
    Unlocked(true);
    Home();
    ASSERT_TRUE(main_->gameObject()->activeSelf());
    EXPECT_FALSE(gift_->gameObject()->activeSelf());
    EXPECT_FALSE(Queued(PopType::ChristmasUnlock));
    // Only the clock moves, by 3.5 seconds across the start; the home is the same object. The wait
    // lasts a little over a second, so a refresh made once a second is sure to fall within it.
    nowMs_ = S + 500;
    Wait(1.1f);
    EXPECT_EQ(main_->nameShown(), DaysHours(14, 0));
    EXPECT_TRUE(gift_->gameObject()->activeSelf());
    EXPECT_TRUE(Queued(PopType::ChristmasUnlock));
}

// The notice still open when the start comes: its countdown to the start runs out, the hand goes
// back to twelve and it acts as its start button, which takes a player below the event's level
// into the next path level and only closes for the others; offline without the level's files the
// path's check refuses (with its own tip) and the notice closes all the same.
TEST_F(ChristmasButtonTest, TheNoticeAtTheStartTakesAPlayerBelowTheLevelIntoTheNextLevel) {
    std::string rows = "[";
    // Builds a JSON array of ten rows with IDs 900 to 909; the comma goes before every row but the
    // first.
    for (int i = 0; i < 10; ++i)
        rows += std::string(i ? "," : "") + "{\"ID\":" + std::to_string(900 + i) + ",\"LevelType\":6}";
    WriteContent("Config/Levels/LevelList_6.txt", rows + "]");
    ActivityManager& levels = ActivityManager::Instance();
    levels.ResetForTests();
    bool loaded = false;
    levels.LoadData(nullptr, [&] { loaded = true; });
    ASSERT_TRUE(StepUntil([&] { return loaded; }));
    // The index here and the path index of the locked cases are both 6, and the start label
    // expected for those cases carries 7.
    levels.SetCurIndex(6);
    // Installs itself for the length of the test and uninstalls in its destructor, so an ASSERT
    // that leaves early does not keep a pointer to a dead local.
    struct InstalledDevice : platform::testing::FakeDeviceInfo {
        InstalledDevice() { platform::Device::Install(this); }
        ~InstalledDevice() { platform::Device::Install(nullptr); }
    } device;
    // A bare panel under the loading screen's name: entering a level then shows up as an open
    // panel.
    engine::AssetStore::Instance().RegisterTemplate(
        std::string("Main/") + LevelSession::kActivityLoadingPanel, [](engine::Transform* parent) {
            auto* root = StretchedRectNode(LevelSession::kActivityLoadingPanel, parent);
            root->gameObject()->AddComponent<UIPanel>();
            return root->gameObject();
        });
    const std::string level7 = LocalizationManager::FormatLocalized(
        LocalizationManager::Instance().GetLocalizationString(2000000), 7);
    const std::string ok = LocalizationManager::Instance().GetLocalizationString(1000017);
    struct Case {
        const char* name;
        bool unlocked, online;
        std::string startLabel;
        bool entersLevel;
        int networkTips;
    };
    const Case cases[] = {
        {"below the level", false, true, level7, true, 0},
        {"at the level", true, true, ok, false, 0},
        {"below the level, offline without its files", false, false, level7, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Unlocked(c.unlocked);
        // Offline here means the device's own reachability; the saved internet flag stays on from
        // SetUp.
        device.f.reach = c.online ? platform::NetworkReachability::ReachableViaLocalAreaNetwork
                                  : platform::NetworkReachability::NotReachable;
        tips_.networkTips = 0;
        // Two days and five seconds before the start, which the countdown has to show as 48:00:05.
        nowMs_ = S - 2 * kBoardDayMs - 5'000;
        auto* notice = dynamic_cast<ChristmasNoticeUIPanel*>(
            UIManager::Instance().ShowPanel(ChristmasNoticeUIPanel::kPanelName, {}, false));
        // Fails both when nothing was opened and when the panel is of another type.
        ASSERT_TRUE(notice);
        Frames(2);
        // Hours, minutes and seconds whatever is left: the hours are not wrapped at a day.
        EXPECT_EQ(notice->_cutdownText->gameObject()->GetComponent<engine::Text>()->text(), "48:00:05");
        EXPECT_EQ(notice->_startText->gameObject()->GetComponent<engine::Text>()->text(), c.startLabel);
        Wait(1.1f);
        // A little over a second later the hand must have left twelve, where its angle is zero.
        EXPECT_NE(notice->_timePointer->localEulerAngles().z, 0.0f);
        // Exactly the start, so no time is left. The notice closes during the wait, so from here
        // on it is looked up by name and the pointer is not used again.
        nowMs_ = S;
        Wait(1.1f);
        EXPECT_FALSE(Open(ChristmasNoticeUIPanel::kPanelName));
        EXPECT_EQ(Open(LevelSession::kActivityLoadingPanel), c.entersLevel);
        EXPECT_EQ(tips_.networkTips, c.networkTips);
        UIManager::Instance().RemovePanel(LevelSession::kActivityLoadingPanel, {}, false);
        Frames(2);
    }
    // The level list lives in a singleton, so the ten rows would otherwise reach later tests.
    levels.ResetForTests();
}

TEST_F(ChristmasButtonTest, TheUnlockGuidePointsAtTheButtonAndItsPopUpGoesASecondAfter) {
    nowMs_ = S + kHour;
    Unlocked(true);
    engine::AssetStore::Instance().RegisterTemplate(
        std::string("Main/") + FunctionBtnBase::kForceGuidePanel, [](engine::Transform* parent) {
            auto* root = StretchedRectNode(FunctionBtnBase::kForceGuidePanel, parent);
            root->gameObject()->AddComponent<GuideStandIn>();
            return root->gameObject();
        });
    // Gives the queue its Update on each driver frame, with the same step Wait uses. It is cleared
    // at the end of the test so that later tests do not inherit it.
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::PopQueueManager,
                                           [] { PopQueueManager::Instance().Update(kFrame); });
    HelpGameGuideData told;
    // The handler writes into a local, so it must be unregistered before the test returns; it is
    // kept in a variable because UnRegisterEvent takes the same handler.
    const auto guide =
        EventManager::ValueHandler<HelpGameGuideData>::From([&](const HelpGameGuideData& d) { told = d; });
    EventManager::Instance().RegisterEvent<HelpGameGuideData>(EventName::NotifyHelpGuidePosition, guide);
    Home();
    ASSERT_TRUE(Queued(PopType::ChristmasUnlock));
    // No frame runs between this event and the checks below, so the flag, the guide's position
    // message and the panel must all follow within the call.
    EventManager::Instance().FireNameEvent(EventName::ShowChristmasUnlockGuide);
    EXPECT_TRUE(Flags().HaveShowChristmasIconGuide);
    EXPECT_EQ(told.Step, 16);
    EXPECT_FLOAT_EQ(told.Scale, 0.0f);
    ASSERT_TRUE(Open(FunctionBtnBase::kForceGuidePanel));
    // Destroying the guide runs its close callback, and the one-second delay is counted from
    // there.
    UIManager::Instance().RemovePanel(FunctionBtnBase::kForceGuidePanel, {}, false);
    // Brackets the delay: the pop-up is still queued after 0.5 s and must be gone after 1.2 s in
    // all.
    Wait(0.5f);
    EXPECT_TRUE(Queued(PopType::ChristmasUnlock));
    Wait(0.7f);
    EXPECT_FALSE(Queued(PopType::ChristmasUnlock));
    EventManager::Instance().UnRegisterEvent<HelpGameGuideData>(EventName::NotifyHelpGuidePosition, guide);
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::PopQueueManager, {});
}

TEST_F(ChristmasButtonTest, EachLandingDiePulsesTheIconBackToFullSize) {
    nowMs_ = S + kHour;
    Unlocked(true);
    Home();
    engine::Transform* icon = main_->transform()->Find("ImageIcon/Skeleton");
    ASSERT_TRUE(icon);
    EventManager::Instance().FireNameEvent(EventName::FireChristmasBtnSmallBigAnim);
    // Three frames, about 0.1 s, which lands in the shrinking part of the pulse.
    Wait(0.07f);
    EXPECT_LT(icon->localScale().x, 1.0f);
    // A second die mid-pulse: it catches up and pulses again.
    EventManager::Instance().FireNameEvent(EventName::FireChristmasBtnSmallBigAnim);
    Wait(1.0f);
    // The second pulse began while the icon was small, so this also proves that the reduced size
    // was not taken as the new full size. The tolerance allows for float error in the tween.
    EXPECT_NEAR(icon->localScale().x, 1.0f, 1e-4);
}

}  // namespace
}  // namespace tessavel::testing::christmas_buttons
