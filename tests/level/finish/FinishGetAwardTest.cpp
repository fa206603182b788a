// The coin-award panel: what a finished level pays and shows, the double through the video (free on
// one path level, locked with its feature), the purchase award, the coin task's count, the end
// interstitial and the developer switch.
#include <gtest/gtest.h>

#include "FinishFixture.h"
#include "base/const/AppConst.h"
#include "board/core/LevelFlowServices.h"
#include "level/finish/FinishAwardRules.h"
#include "level/finish/FinishServices.h"
#include "gamedata/game/DifficultyTables.h"

namespace tessavel::testing {
namespace {

using finishaward::AwardRoot;

// ---- Rules --------------------------------------------------------------------------------------

TEST(FinishAwardRulesTest, AwardAndLabelByKind) {
    // The path level's 25 coins and 3 pieces differ so that the two can't be mixed up: the award
    // must be 25 while the label reads "+3".
    LevelDifficultyData row;
    row.NormalAward = 40;
    row.RotateAward = 80;
    LevelInfoActivityData path;
    path.CoinAward = 25;
    path.PieceAward = 3;
    // `in` is filled by position: new player, level type, difficulty row, rotation, path level. A
    // changed field order in AwardInputs would shift the meaning of the rows below.
    struct Case {
        const char* name;
        finishaward::AwardInputs in;
        int award;
        std::string label;
    } cases[] = {
        {"list level", {false, ActivityLevelType::Normal, &row, false, nullptr}, 40, "+40"},
        {"list level with rotation", {false, ActivityLevelType::Normal, &row, true, nullptr}, 80, "+80"},
        {"main-path level", {false, ActivityLevelType::Canju, nullptr, false, &path}, 25, "+3"},
        {"main-path ring level", {false, ActivityLevelType::Ring, nullptr, false, &path}, 25, "+3"},
        {"stage level", {false, ActivityLevelType::CompAllLevelGamePlayRing, nullptr, false, &path}, 0, "+1"},
        {"new player", {true, ActivityLevelType::Normal, &row, false, nullptr}, 200, "+200"},
        {"list level without its row", {false, ActivityLevelType::Normal, nullptr, false, nullptr}, 0, "+0"},
    };
    // The award is worked out first and then handed to the label, as the label of a list level is
    // built from it. A new player gets 200 even though the row says 40, a stage level pays 0 but
    // reads "+1", and a missing row gives 0 and "+0".
    for (const Case& c : cases) {
        const int award = finishaward::AwardFor(c.in);
        EXPECT_EQ(award, c.award) << c.name;
        EXPECT_EQ(finishaward::LabelFor(c.in.type, award, c.in.pathLevel), c.label) << c.name;
    }
}

// For the dig and merge events the loop id and the open flag must agree: the dig being open while
// Merge is the running loop still shows the coin. The board game's flag is enough without a loop
// id, and a list level ignores it.
TEST(FinishAwardRulesTest, DisplayRootFromThePayloadAndTheOpenEvents) {
    struct Case {
        const char* name;
        LevelType type;
        LoopActvityId loop;
        bool waBao, merge, christmas;
        AwardRoot root;
    } cases[] = {
        {"list level", LevelType::Others, LoopActvityId::None, false, false, true, AwardRoot::Coin},
        {"main path", LevelType::Activity, LoopActvityId::None, false, false, false, AwardRoot::Piece},
        {"stage, nothing open", LevelType::CompAllLevelGamePlay, LoopActvityId::None, false, false, false,
         AwardRoot::Coin},
        {"stage, board game open", LevelType::CompAllLevelGamePlay, LoopActvityId::None, false, false, true,
         AwardRoot::EventItem},
        {"stage, dig running and open", LevelType::CompAllLevelGamePlay, LoopActvityId::Wabao, true, false, false,
         AwardRoot::EventItem},
        {"stage, dig open but merge running", LevelType::CompAllLevelGamePlay, LoopActvityId::Merge, true, false,
         false, AwardRoot::Coin},
        {"stage, merge running and open", LevelType::CompAllLevelGamePlay, LoopActvityId::Merge, false, true, false,
         AwardRoot::EventItem},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(finishaward::DisplayRootFor(int(c.type), {c.loop, c.waBao, c.merge, c.christmas}), c.root)
            << c.name;
    }
}

TEST(FinishAwardRulesTest, ButtonsAdsAndReports) {
    // The free double: one level before the unlock level, on the main path only.
    EXPECT_TRUE(finishaward::FreeDouble(ActivityLevelType::Canju, 4, 2));
    // The index counts from zero and the unlock level from one. With an unlock at 4, index 2 is
    // the third level and doubles for free, while index 3 is the unlock level itself and does not.
    EXPECT_FALSE(finishaward::FreeDouble(ActivityLevelType::Canju, 4, 3));
    // Index 0 does lie one level before an unlock at 2, so only the level type can turn this one
    // down.
    EXPECT_FALSE(finishaward::FreeDouble(ActivityLevelType::Normal, 2, 0));
    // The pulse: the take button only on the main path's first level.
    EXPECT_FALSE(finishaward::PrefersDouble(ActivityLevelType::Canju, 0));
    EXPECT_TRUE(finishaward::PrefersDouble(ActivityLevelType::Canju, 1));
    // Index 0 matters only on the main path; a list level or a stage level with the same index
    // still prefers the double.
    EXPECT_TRUE(finishaward::PrefersDouble(ActivityLevelType::Normal, 0));
    EXPECT_TRUE(finishaward::PrefersDouble(ActivityLevelType::CompAllLevelGamePlayBlank, 0));
    // The end interstitial's rule.
    EXPECT_TRUE(finishaward::EndInterstitialRule(ActivityLevelType::Normal, false, false).allowed);
    // A list level is allowed with both flags off, while a main-path level needs both of them on.
    // These three lines show that neither flag is enough by itself.
    EXPECT_FALSE(finishaward::EndInterstitialRule(ActivityLevelType::Canju, false, true).allowed);
    EXPECT_TRUE(finishaward::EndInterstitialRule(ActivityLevelType::Canju, true, true).allowed);
    EXPECT_FALSE(finishaward::EndInterstitialRule(ActivityLevelType::Canju, true, false).allowed);
    // The developer switch needs a developer run.
    EXPECT_FALSE(HonourRvJumpOver(true, false));
    EXPECT_TRUE(HonourRvJumpOver(true, true));
    EXPECT_FALSE(HonourRvJumpOver(false, true));
    // "level_doublecoins" goes with a free double even when taken single; "test" only for 0 and 1.
    auto free = finishaward::AwardReportFor({ActivityLevelType::Canju, false, true, 4, 9, 2}, {});
    ASSERT_TRUE(free);
    EXPECT_EQ(free->name, "level_doublecoins");
    // The report counts levels from one, so index 4 is sent as "5". The test value 2 given here
    // leaves out the "test" parameter, which comparing the whole map confirms.
    EXPECT_EQ(free->parameters, (EventParameters{{"level_num", "5"}, {"max_combo", "9"}}));
    auto tested = finishaward::AwardReportFor({ActivityLevelType::Canju, true, false, 0, 1, 1}, {});
    ASSERT_TRUE(tested);
    EXPECT_EQ(tested->parameters.at("test"), "1");
    // A list level taken single sends no report, and on the next line a stage level sends none
    // even with both flags on.
    EXPECT_FALSE(finishaward::AwardReportFor({ActivityLevelType::Normal, false, false, 0, 0, 2}, {}));
    EXPECT_FALSE(finishaward::AwardReportFor({ActivityLevelType::CompAllLevelGamePlayBlank, true, true, 0, 0, 2}, {}));
}

// ---- The panel ----------------------------------------------------------------------------------

class FinishGetAwardTest : public FinishFixture {};

// A list level won at Eight (award 40), taken single or doubled through the neutral ads' test
// video: gold before the win + 40 or + 80 in all, the daily coin task told only what was gained.
TEST_F(FinishGetAwardTest, ListLevelAwardSingleAndDoubled) {
    // `gained` is the whole gain over the gold before the win, including the 40 the win has
    // already credited, so the panel itself adds 0 or 40.
    struct Case {
        const char* name;
        bool doubled;
        int gained;
        int videos;
    } cases[] = {{"single", false, 40, 0}, {"doubled", true, 80, 1}};
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run in one fixture, so everything they count is put back by hand: the daily
        // tasks, the finish services, the video count and `continued`. The coin task is connected
        // again after the reset, in the same order as in SetUp.
        PlayCountServices::Instance().ResetForTests();
        RecordServices::Instance().SetCoinTasks(&PlayCountServices::Instance().countedDailyTasks());
        FinishServices::Instance().ResetForTests();
        AppServices::Instance().testVideos() = TestRewardedVideos{};
        continued = 0;
        InPlay(ActivityLevelType::Normal);
        // The gold has to be read before WinCredits, which stores this balance in
        // PreRecordGoldCount and then adds 40.
        const int before = Gold();
        WinCredits(40);
        // -1 can't be a real balance here, so it also shows whether the event was fired at all.
        int coinBarFrom = -1;
        auto bar = EventManager::ValueHandler<int>::From([&](const int& v) { coinBarFrom = v; });
        // The handler must be registered before the panel opens or it could miss the event. It
        // holds a reference to a local of this pass and is therefore unregistered again further
        // down.
        EventManager::Instance().RegisterEvent<int>(EventName::UpdateCoinBarShow, bar);

        FinishGetAwardUIPanel* panel = OpenListAward();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->willGetAward(), 40);
        EXPECT_EQ(panel->shownRoot(), AwardRoot::Coin);
        EXPECT_EQ(panel->_getCoins->GetText(), "+40");
        EXPECT_EQ(panel->_doubleCount->GetText(), "80");
        EXPECT_EQ(panel->_singleCount->GetText(), "40");
        EXPECT_EQ(panel->_discount->GetText(), "x2");
        // Beside the double button the take button grows in only after a delay, so waiting for it
        // also means the opening has played out.
        ASSERT_TRUE(StepUntil([&] { return Ready(panel->_singleBtn.get()); }));
        EXPECT_EQ(coinBarFrom, before) << "the coin bars start from the gold before the win's award";
        EventManager::Instance().UnRegisterEvent<int>(EventName::UpdateCoinBarShow, bar);

        panel->OnKeyBack(0);
        frames_.Step(1.0f / 60.0f);
        EXPECT_TRUE(UIManager::Instance().CheckPanelIsShow(FinishGetAwardUIPanel::kPanelName))
            << "the back key does nothing while the award waits";
        (c.doubled ? panel->_doubleBtn : panel->_singleBtn)->Press();
        if (c.doubled) {
            ASSERT_TRUE(StepUntil([&] { return panel->inAnim(); }));
            // The label counts from 40 up to 80 while the button slides down.
            ASSERT_TRUE(StepUntil([&] { return panel->_getCoins->GetText() == "+80"; }));
        }
        // The 40 here is the win's own credit. A doubled award is not paid when the label reaches
        // "+80" but later, with the coins.
        EXPECT_EQ(Gold(), before + 40) << "nothing more before the first coin lands";
        ASSERT_TRUE(StepUntilClosed());
        EXPECT_EQ(Gold(), before + c.gained);
        // WinCredits kept the 40 from the daily task, so the panel has to report it: 40 when taken
        // single, 80 when doubled, the same sum the gold rose by.
        EXPECT_EQ(TaskHeard(), c.gained);
        // The stored balance is back to 0 once the award is done, so it no longer serves as a
        // starting point for the coin bars.
        EXPECT_EQ(user().PreRecordGoldCount, 0);
        EXPECT_EQ(continued, 1);
        EXPECT_EQ(AppServices::Instance().testVideos().videos, c.videos);
        if (c.doubled) {
            EXPECT_EQ(AppServices::Instance().testVideos().lastTag, "FinishGetCoin");
            EXPECT_EQ(AppServices::Instance().testVideos().lastPoint, "get_doublecoins");
            const auto names = analytics.SentNames();
            EXPECT_NE(std::find(names.begin(), names.end(), "puzzle_doublecoins"), names.end());
        }
        // The analytics live as long as the fixture; clearing them keeps one case's reports out of
        // the next one's search.
        analytics.Clear();
    }
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The double-coin feature locked: only the take button, in the double button's colour, growing at
// once; with the feature open it waits a second behind the double button.
TEST_F(FinishGetAwardTest, LockedDoubleCoinLeavesOnlyTheTakeButton) {
    Start();
    for (bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "locked" : "open");
        // The panel's feature check goes through a pointer to this local object. It is set before
        // the panel opens and taken back at the end of the pass, before the object is gone.
        SomeFeaturesLocked unlocks;
        if (locked) unlocks.locked = {FunctionType::RVDoubleCoin};
        GameDataServices::Instance().SetFeatureUnlocks(&unlocks);
        InPlay(ActivityLevelType::Normal);
        FinishGetAwardUIPanel* panel = OpenListAward();
        ASSERT_TRUE(panel);
        // 0.4 s lies between the two timings: long enough for a button that grows at once, too
        // short for one that waits a second.
        Wait(0.4f);
        // The double button is hidden through its parent object, so the parent's own active flag
        // is checked, not the button's.
        EXPECT_EQ(panel->_doubleBtn->transform()->parent()->gameObject()->activeSelf(), !locked);
        EXPECT_EQ(Ready(panel->_singleBtn.get()), locked) << "the take button grows after 1 s only beside the double";
        auto* single = dynamic_cast<engine::Image*>(panel->_singleBtn->targetGraphic());
        auto* twin = dynamic_cast<engine::Image*>(panel->_doubleBtn->targetGraphic());
        EXPECT_EQ(single->color() == twin->color(), locked);
        // Press is called on the button directly and works before it has grown in, which is the
        // state in the open case.
        panel->_singleBtn->Press();
        ASSERT_TRUE(StepUntilClosed());
        GameDataServices::Instance().SetFeatureUnlocks(nullptr);
    }
}

// One main-path level before the double-coin unlock level doubles without a video and has no ad
// mark; "level_doublecoins" is sent.
TEST_F(FinishGetAwardTest, FreeDoubleOnTheLevelBeforeTheUnlock) {
    Start();
    // The UnlockLevel of 3 in this file is reported as 4 by GetUnlockLevel, as asserted below. The
    // free level is therefore the third one, index 2.
    WriteContent("Config/FunctionUnlock.txt", R"({"6": {"ShowLevel": 0, "UnlockLevel": 3}})");
    bool loaded = false;
    FunctionUnlcokManager::Instance().LoadConfig([&] { loaded = true; });
    // The config arrives through a callback, so frames are stepped until it has run; opening the
    // panel earlier could find no unlock level.
    ASSERT_TRUE(StepUntil([&] { return loaded; }));
    ASSERT_EQ(FunctionUnlcokManager::Instance().GetUnlockLevel(FunctionType::RVDoubleCoin), 4);

    // The index of the level in play must match the path level handed to the panel below, here
    // both 2, because the free double depends on it.
    InPlay(ActivityLevelType::Canju, 2);
    const int before = Gold();
    WinCredits(25);
    // The full path data is copied, not the plain Level() of the fixture, since that one carries
    // only an id and a type and not the 25 coins and 3 pieces.
    auto level = std::make_shared<LevelInfoActivityData>(path.levels[2]);
    FinishGetAwardUIPanel* panel = OpenAward(level);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->freeWatchRvAd());
    EXPECT_FALSE(panel->_doubleBtnAd->activeSelf());
    EXPECT_EQ(panel->willGetAward(), 25);
    EXPECT_EQ(panel->shownRoot(), AwardRoot::Piece);
    EXPECT_EQ(panel->_getCoins->GetText(), "+3") << "a path level shows its pieces";
    EXPECT_FALSE(panel->needPlayIntAd()) << "the neutral ads keep the interstitial locked";
    ASSERT_TRUE(StepUntil([&] { return Ready(panel->_doubleBtn.get()); }));
    panel->_doubleBtn->Press();
    ASSERT_TRUE(StepUntilClosed());
    EXPECT_EQ(AppServices::Instance().testVideos().videos, 0);
    // 25 from the win and 25 from the free double. The daily task hears the same 50, because the
    // win's part was kept from it.
    EXPECT_EQ(Gold(), before + 50);
    EXPECT_EQ(TaskHeard(), 50);
    const auto names = analytics.SentNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "level_doublecoins"), names.end());
}

// A new player: 200, no double button, the title on key 153, the new player's hint.
TEST_F(FinishGetAwardTest, NewPlayerTakesTwoHundred) {
    Start();
    // Start() marks the player as past the first level, so the flag has to be set after it.
    user().NewPlayer = true;
    InPlay(ActivityLevelType::Canju, 0);
    // The level data holds no award of its own; the 200 comes from the player being new, whatever
    // the level pays.
    FinishGetAwardUIPanel* panel = OpenAward(Level(5000, LevelType::Activity));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->willGetAward(), 200);
    EXPECT_FALSE(panel->_doubleBtn->transform()->parent()->gameObject()->activeSelf());
    EXPECT_TRUE(panel->_newPlayerTip1->activeSelf());
    for (LocalizationText* text : panel->_tittleRoot->gameObject()->GetComponentsInChildren<LocalizationText>(true))
        EXPECT_EQ(text->key(), "153");
}

// A purchase of 1,000: credited at once, counted 0 to 1000 without buttons, the task told 1,000
// when the first coin lands, no interstitial, "ContinueGoonNextStep" on close.
TEST_F(FinishGetAwardTest, PurchaseAwardOfAThousand) {
    Start();
    const int before = Gold();
    // The panel is opened without OpenAward, which would fire FinishLevelInfo and make it a
    // level's award. GetAward below makes it a purchase instead.
    auto* panel = dynamic_cast<FinishGetAwardUIPanel*>(
        UIManager::Instance().ShowPanel(FinishGetAwardUIPanel::kPanelName, {}, false));
    ASSERT_TRUE(panel);
    EventManager::Instance().FireValueEvent(EventName::GetAward, GetCoinRewardData{1000, 2});
    // No frame has been stepped yet, so the gold is credited by the event itself and doesn't
    // depend on the animation finishing.
    EXPECT_EQ(Gold(), before + 1000);
    EXPECT_EQ(TaskHeard(), 0) << "the task hears of it when the coins land";
    EXPECT_FALSE(panel->_singleBtn->gameObject()->activeSelf());
    EXPECT_FALSE(panel->_doubleBtn->gameObject()->activeSelf());
    EXPECT_FALSE(panel->_tittleRoot->gameObject()->activeSelf());
    EXPECT_FALSE(panel->needPlayIntAd());
    ASSERT_TRUE(StepUntil([&] { return panel->_getCoins->GetText() == "+1000"; }));
    ASSERT_TRUE(StepUntilClosed());
    // The landing coins must not credit the purchase a second time: the balance is still 1000
    // above the start, and only the daily task has moved.
    EXPECT_EQ(Gold(), before + 1000);
    EXPECT_EQ(TaskHeard(), 1000);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(FinishServices::Instance().neutralInterstitial().interstitials, 0);
}

// An ad stack whose video is not ready (or held until the test pays it out), and whose
// interstitial may play.
class HeldAds final : public IRewardedVideos, public IInterstitialAds {
public:
    // By default a video is ready and the interstitial may play. A test that wants no video at all
    // sets `ready` to false before the panel opens.
    bool ready = true;
    bool canPlayInt = true;
    int videos = 0, interstitials = 0;
    bool CheckRvAdReady(bool) override { return ready; }
    // The call is only counted and nothing is paid out, so the panel stays waiting until PayOut()
    // is called.
    void ShowRvAd(std::any, std::string_view, std::string_view, std::string_view) override { ++videos; }
    bool CheckIntAdUnlock() const override { return true; }
    bool CanPlayIntAd(bool) const override { return canPlayInt; }
    // The arguments are checked on every call, so any test that lets an interstitial play also
    // proves which panel and point it was shown for.
    void ShowIntAd(std::string_view data, std::string_view point) override {
        ++interstitials;
        EXPECT_EQ(data, "FinishGetAwardUIPanel");
        EXPECT_EQ(point, "puzzle_pass");
    }
    // The payout reaches the panel as an event, not through the ads object, which is why a test
    // can send it at any moment, even too late.
    static void PayOut() { EventManager::Instance().FireObjectEvent(EventName::FinishGetCoinRVLoadSuccess, {}); }
    // As the video and the interstitial, or back to the neutral answers.
    static void Install(HeldAds* ads) {
        // One object serves both seams. The services are given its address, so a test calls
        // Install(nullptr) before its local HeldAds goes out of scope.
        AppServices::Instance().SetRewardedVideos(ads);
        FinishServices::Instance().SetInterstitial(ads);
    }
};

// The developer switch grants the double without a video only in a developer run.
TEST_F(FinishGetAwardTest, RvJumpOverNeedsDebugMode) {
    Start();
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug mode" : "release");
        HeldAds ads;
        // With no video ready, a double can come only from the developer switch.
        ads.ready = false;
        HeldAds::Install(&ads);
        AppConst::DebugMode = debug;
        // The switch is on in both passes and only DebugMode changes, so any difference in the
        // result comes from the developer run.
        gdm().BaseData->RvJumpOver = true;
        InPlay(ActivityLevelType::Normal);
        // WinCredits is not called here, so the gold shows only what the panel adds: 40 for the
        // double, 0 for the single award.
        const int before = Gold();
        FinishGetAwardUIPanel* panel = OpenListAward();
        ASSERT_TRUE(StepUntil([&] { return Ready(panel->_singleBtn.get()); }));
        panel->_doubleBtn->Press();
        Wait(0.2f);
        EXPECT_EQ(panel->inAnim(), debug);
        // In the release pass the double press has no effect and the panel would stay open, so the
        // award is taken single to close it. In debug mode the double is already running.
        if (!debug) {
            EXPECT_TRUE(panel->_singleBtn->gameObject()->activeSelf()) << "still waiting for a choice";
            panel->_singleBtn->Press();
        }
        ASSERT_TRUE(StepUntilClosed());
        EXPECT_EQ(Gold(), before + (debug ? 40 : 0));
        HeldAds::Install(nullptr);
    }
}

// A video that pays out after the take button was pressed changes nothing; the interstitial follows
// only the take button.
TEST_F(FinishGetAwardTest, LateVideoPaysNothingAndTheInterstitialFollowsOnlyTheTakeButton) {
    Start();
    HeldAds ads;
    HeldAds::Install(&ads);
    InPlay(ActivityLevelType::Normal);
    // No win credit is made, so taking the award single must leave the gold exactly here.
    const int before = Gold();
    FinishGetAwardUIPanel* panel = OpenListAward();
    ASSERT_TRUE(StepUntil([&] { return Ready(panel->_singleBtn.get()); }));
    panel->_doubleBtn->Press();
    EXPECT_EQ(ads.videos, 1);
    EXPECT_FALSE(panel->inAnim()) << "the video has not paid out";
    panel->_singleBtn->Press();
    // The payout arrives after the take button has settled the award. If the panel still accepted
    // it, the gold would rise by 40 and the task would hear 80 instead of 40.
    HeldAds::PayOut();
    ASSERT_TRUE(StepUntilClosed());
    // The further 0.3 s after the close leaves time for a late credit or an interstitial to show
    // up before the counts are checked.
    Wait(0.3f);
    EXPECT_EQ(Gold(), before);
    EXPECT_EQ(TaskHeard(), 40);
    EXPECT_EQ(ads.interstitials, 1);

    // Doubled: no interstitial.
    InPlay(ActivityLevelType::Normal);
    // The same ads object is used again and its counts are not reset, so an interstitial count
    // that is still 1 at the end means the doubled award played none.
    panel = OpenListAward();
    ASSERT_TRUE(StepUntil([&] { return Ready(panel->_singleBtn.get()); }));
    panel->_doubleBtn->Press();
    HeldAds::PayOut();
    ASSERT_TRUE(StepUntilClosed());
    Wait(0.3f);
    // The balance from the first round was unchanged, so the 40 here is the double of this round
    // alone.
    EXPECT_EQ(Gold(), before + 40);
    EXPECT_EQ(ads.interstitials, 1);
    HeldAds::Install(nullptr);
}

}  // namespace
}  // namespace tessavel::testing
